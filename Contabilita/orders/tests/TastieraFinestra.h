#pragma once
// Keyboard work on a window in the order windows' tests: a button pressed with the space bar, a field typed over and
// left with Tab, as a user does it.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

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

} // namespace orders_test
