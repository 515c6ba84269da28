#pragma once
// Keyboard work on a window in the order windows' tests: a button pressed with the space bar, a field typed over and
// left with Tab, as a user does it; the fields Tab walks on a page.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace orders_test {

inline void premi(QWidget* finestra, const char* nome) {
    auto* b = finestra->findChild<QPushButton*>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    ASSERT_TRUE(b->isEnabled()) << nome;
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
    QCoreApplication::processEvents();
}

inline void digita(QWidget* finestra, const char* nome, const QString& testo) {
    auto* campo = finestra->findChild<QWidget*>(QString::fromLatin1(nome));
    ASSERT_NE(campo, nullptr) << nome;
    auto* entry = campo->findChild<QLineEdit*>();
    ASSERT_NE(entry, nullptr) << nome;
    entry->setFocus();
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Backspace);
    QTest::keyClicks(entry, testo);
    QTest::keyClick(entry, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// The fields Tab reaches on `pagina`, in order, each by the name of its control (a look-up or data field, not its
// inner line).
inline QStringList campiTab(QWidget* pagina) {
    QStringList out;
    for (QWidget* w = pagina->nextInFocusChain(); w != pagina; w = w->nextInFocusChain()) {
        if (!pagina->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(pagina) ||
            !w->isEnabled())
            continue;
        QWidget* c = w;
        while (c != pagina && (c->objectName().isEmpty() || c->objectName() == u"Text1" ||
                               c->objectName() == u"Memo1" || c->objectName() == u"Check1"))
            c = c->parentWidget();
        if (out.isEmpty() || out.last() != c->objectName())
            out << c->objectName();
    }
    return out;
}

// Each page of `pagine` shown in turn: the fields Tab walks on it, as `attesi` lists them page by page.
inline void campiTabPagine(QTabWidget* pagine, const std::vector<const char*>& attesi) {
    ASSERT_EQ(pagine->count(), int(attesi.size()));
    for (int i = 0; i < pagine->count(); ++i) {
        pagine->setCurrentIndex(i);
        QCoreApplication::processEvents();
        EXPECT_EQ(campiTab(pagine->widget(i)).join(u' ').toStdString(), attesi[i]) << i;
    }
}

} // namespace orders_test
