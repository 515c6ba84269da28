#include "OCX/QvTab/QvTab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <utility>

QvTab::QvTab(QWidget* parent, const QString& name) : QTabWidget(parent) {
    if (!name.isEmpty())
        setObjectName(name);
    // Every caption stays in sight: the pages ask the room their tabs need rather than hide some behind arrows.
    setUsesScrollButtons(false);
    connect(this, &QTabWidget::currentChanged, this, [this](int i) {
        const int prima = precedente_;
        precedente_ = i;
        if (prima >= 0 && i >= 0)
            emit Click(prima);
    });
}

void QvTab::setTab(int i) {
    if (i < 0 || i >= count() || !isTabEnabled(i) || !isTabVisible(i))
        return;
    setCurrentIndex(i);
}

void QvTab::lasciaPaginaChiusa(int i) {
    if (i != currentIndex())
        return;
    for (int j = 0; j < count(); ++j)
        if (j != i && isTabEnabled(j) && isTabVisible(j)) {
            setCurrentIndex(j);
            return;
        }
}

void QvTab::setTabEnabled(int i, bool on) {
    QTabWidget::setTabEnabled(i, on);
    if (!on)
        lasciaPaginaChiusa(i);
}

void QvTab::setTabVisible(int i, bool on) {
    QTabWidget::setTabVisible(i, on);
    if (!on)
        lasciaPaginaChiusa(i);
}

void QvTab::keyPressEvent(QKeyEvent* e) {
    const bool avanti = e->key() == Qt::Key_PageDown;
    if (e->modifiers() != Qt::ControlModifier || (!avanti && e->key() != Qt::Key_PageUp)) {
        QTabWidget::keyPressEvent(e);
        return;
    }
    // A control of one open page has nothing to turn: the keys go on to the pages around it.
    int aperte = 0;
    for (int i = 0; i < count(); ++i)
        aperte += isTabEnabled(i) && isTabVisible(i) ? 1 : 0;
    if (aperte < 2) {
        e->ignore();
        return;
    }
    voltaPagina(avanti ? 1 : -1, this);
    e->accept();
}

void QvTab::voltaPagina(int passo, const QWidget* area) {
    for (int i = currentIndex() + passo; i >= 0 && i < count(); i += passo)
        if (isTabEnabled(i) && isTabVisible(i)) {
            const QWidget* fuoco = QApplication::focusWidget();
            const bool dentro = fuoco && area->isAncestorOf(fuoco);
            setCurrentIndex(i);
            // The page starts on its first field, never on the one an earlier document left the focus in: the same
            // keys then reach the same field whatever was keyed before.
            if (dentro)
                if (QWidget* primo = primoCampo(widget(i)))
                    primo->setFocus(Qt::TabFocusReason);
            return;
        }
}

QWidget* QvTab::primoCampo(QWidget* pagina) {
    for (QWidget* w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled() && w->isVisibleTo(pagina) &&
            pagina->isAncestorOf(w))
            return w;
    return nullptr;
}

// The next (`passo` 1) or previous widget after `da` that Tab stops on, inside `area`.
static QWidget* campoVicino(QWidget* da, int passo, const QWidget* area) {
    for (QWidget* w = passo > 0 ? da->nextInFocusChain() : da->previousInFocusChain(); w && w != da;
         w = passo > 0 ? w->nextInFocusChain() : w->previousInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled() && w->isVisible() &&
            area->isAncestorOf(w))
            return w;
    return nullptr;
}

void QvTab::paginePerCtrlTab(QWidget* area) {
    if (!area)
        area = this;
    // A shortcut is matched before the key reaches the workspace's own handling of Ctrl+Tab.
    for (const auto& [tasto, passo] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1}}) {
        auto* s = new QShortcut(tasto, area);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this, area, passo = passo] {
            QWidget* fuoco = QApplication::focusWidget();
            const bool memo =
                (qobject_cast<QPlainTextEdit*>(fuoco) && !static_cast<QPlainTextEdit*>(fuoco)->tabChangesFocus()) ||
                (qobject_cast<QTextEdit*>(fuoco) && !static_cast<QTextEdit*>(fuoco)->tabChangesFocus());
            if (memo) {
                if (QWidget* w = campoVicino(fuoco, passo, area))
                    w->setFocus(passo > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return;
            }
            voltaPagina(passo, area);
        });
    }
}
