// The menu table: the main window builds its menu from it in one pass, so every parent must be known by then.
#include "Contabilita/shell/MenuGenerale.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(MenuGenerale, EveryHeadingHangsUnderAHeadingDeclaredBeforeIt) {
    QSet<QString> declared;
    for (const MenuGenerale::Intestazione& h : MenuGenerale::intestazioni()) {
        SCOPED_TRACE(h.nome.toStdString());
        if (!h.sotto.isEmpty()) {
            EXPECT_TRUE(declared.contains(h.sotto.toUpper())) << "parent " << h.sotto.toStdString();
        }
        EXPECT_FALSE(declared.contains(h.nome.toUpper())) << "declared twice";
        declared.insert(h.nome.toUpper());
    }
}

TEST(MenuGenerale, EveryEntryHangsUnderAHeadingAndHasAUniqueName) {
    QSet<QString> headings;
    for (const MenuGenerale::Intestazione& h : MenuGenerale::intestazioni())
        headings.insert(h.nome.toUpper());
    QSet<QString> names;
    ASSERT_FALSE(MenuGenerale::voci().empty());
    for (const MenuGenerale::Voce& v : MenuGenerale::voci()) {
        SCOPED_TRACE(v.nome.toStdString());
        EXPECT_TRUE(headings.contains(v.sotto.toUpper())) << "parent " << v.sotto.toStdString();
        EXPECT_FALSE(names.contains(v.nome.toUpper())) << "two entries of that name";
        names.insert(v.nome.toUpper());
    }
}

} // namespace
