#include "testing/TabOrder.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace testing_support {

namespace {

bool reachable(const QWidget* w, const QWidget* window) {
    return w != window && w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
           !w->focusProxy();
}

QList<QWidget*> chain(QWidget* window) {
    QList<QWidget*> out;
    QWidget* w = window;
    for (int guard = 0; guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == window)
            break;
        if (window->isAncestorOf(w) && reachable(w, window) && !out.contains(w))
            out << w;
    }
    // The chain is a ring: read it from the field laid out first, top left.
    auto posizione = [window](const QWidget* w) {
        const QPoint p = w->mapTo(window, QPoint(0, 0));
        return std::pair{p.y(), p.x()};
    };
    qsizetype primo = 0;
    for (qsizetype i = 1; i < out.size(); ++i)
        if (posizione(out[i]) < posizione(out[primo]))
            primo = i;
    std::rotate(out.begin(), out.begin() + primo, out.end());
    return out;
}

QString name(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The nearest group box holding the widget, or the window: the container whose fields Tab should keep together.
const QWidget* container(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QGroupBox*>(p))
            return p;
    return window;
}

} // namespace

QStringList tabChain(QWidget* window) {
    QStringList out;
    for (const QWidget* w : chain(window))
        out << name(w);
    return out;
}

QStringList tabStepsAgainstLayout(QWidget* window) {
    QStringList out;
    const QList<QWidget*> widgets = chain(window);
    for (qsizetype i = 1; i < widgets.size(); ++i) {
        const QWidget* a = widgets[i - 1];
        const QWidget* b = widgets[i];
        if (container(a, window) != container(b, window))
            continue;
        const QRect ra(a->mapTo(window, QPoint(0, 0)), a->size());
        const QRect rb(b->mapTo(window, QPoint(0, 0)), b->size());
        const bool sameRow = rb.top() < ra.bottom() && ra.top() < rb.bottom();
        const bool above = rb.bottom() < ra.top();
        const bool leftOnRow = sameRow && rb.right() < ra.left();
        if (above || leftOnRow)
            out << name(a) + QStringLiteral(" -> ") + name(b);
    }
    return out;
}

QStringList duplicateAltLetters(QWidget* window) {
    QMap<QChar, QStringList> perLettera;
    const auto conta = [&](const QString& testo) {
        const QKeyCombination tasto = QKeySequence::mnemonic(testo)[0];
        if (tasto.key() != Qt::Key_unknown && tasto.toCombined() != 0)
            perLettera[QChar(tasto.key()).toUpper()] << testo;
    };
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        conta(b->text());
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (l->textFormat() != Qt::RichText && !l->text().startsWith(u'<'))
            conta(l->text());
    for (const QGroupBox* g : window->findChildren<QGroupBox*>())
        conta(g->title());
    QStringList out;
    for (auto it = perLettera.cbegin(); it != perLettera.cend(); ++it)
        if (it->size() > 1)
            out << QString(it.key()) + QStringLiteral(": ") + it->join(QStringLiteral(" | "));
    return out;
}

} // namespace testing_support
