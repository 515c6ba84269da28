/*
 * Checks that a value saved under an application, a section and a key is read back unchanged, and
 * how names, removal, defaults and failed writes behave. The fixture points the static Settings
 * calls at an ini file in a temporary folder before a test runs, and drops that choice afterwards.
 * Several tests then replace, delete, block or re-permission the file on disk between calls, so
 * they prove that answers follow the file rather than a copy kept in memory.
 */
#include "platform/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Failure messages show QStrings as text. (Belongs in the shared test support once it has one.)
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using platform::Settings;

class SettingsTest : public ::testing::Test {
protected:
    // Runs before the test body, so even its first save lands in the temporary folder.
    void SetUp() override {
        store_ = dir_.filePath("settings.ini");
        Settings::setStoreFileForTests(store_);
    }
    // The chosen file is global state that outlives the fixture. It is reset here, while dir_
    // still exists, because the folder is deleted only when the fixture is destroyed.
    void TearDown() override { Settings::setStoreFileForTests({}); }

    // The framework builds a new fixture for each test, so no two tests share this folder.
    QTemporaryDir dir_;
    QString store_;
};

TEST_F(SettingsTest, ValuesComeBackAsSaved) {
    // Text that an ini file could alter: backslashes, separators and comment signs, outer spaces,
    // letters beyond ASCII, a leading @ and a word that looks like a boolean.
    const QString values[] = {"C:\\Dati\\W",
                              "/home/utente/dati",
                              "a=b;c #d",
                              "  spazi  ",
                              QString::fromUtf8("Città €"),
                              "@iniziale",
                              "true",
                              ""};
    // One key is reused, so each round also proves that the new value replaces the previous one.
    // The fallback "default" is not in the list, so a lost value cannot pass.
    for (const QString& value : values) {
        Settings::save("vorelta", "opz", "opz", value);
        EXPECT_EQ(Settings::get("vorelta", "opz", "opz", "default"), value) << value.toStdString();
    }
    EXPECT_TRUE(QFile::exists(store_)) << "the test's own store holds the values";
}

TEST_F(SettingsTest, NamesIgnoreCase) {
    Settings::save("Vorelta", "OPZ", "Opz", "x1");
    EXPECT_EQ(Settings::get("vorelta", "opz", "opz"), "x1");
    // Must overwrite x1 in the same entry. A second entry differing only in case could leave the
    // read below returning x1.
    Settings::save("vorelta", "opz", "OPZ", "x2");
    EXPECT_EQ(Settings::get("VORELTA", "Opz", "oPZ"), "x2");
}

TEST_F(SettingsTest, MissingGivesTheDefault) {
    // Each read below differs from this entry in one name only: first the key, then the section,
    // then the application.
    Settings::save("vorelta", "opz", "opz", "x");
    EXPECT_EQ(Settings::get("vorelta", "opz", "altro", "def"), "def");
    EXPECT_EQ(Settings::get("vorelta", "altra", "opz", "def"), "def");
    EXPECT_EQ(Settings::get("contabilita", "opz", "opz", "def"), "def");
}

TEST_F(SettingsTest, RemovesAKeyASectionOrAnApplication) {
    Settings::save("vorelta", "opz", "opz", "1");
    Settings::save("vorelta", "opz", "altro", "2");
    Settings::save("vorelta", "griglie", "clienti", "3");
    Settings::save("INI", "dirtxt", "dirtxt", "4");

    // With three names only that key goes: "altro" in the same section keeps its 2.
    Settings::remove("VORELTA", "OPZ", "OPZ");
    EXPECT_EQ(Settings::get("vorelta", "opz", "opz", "gone"), "gone");
    EXPECT_EQ(Settings::get("vorelta", "opz", "altro"), "2");

    // Put back so that the section holds two keys again, and its removal has to take both.
    Settings::save("vorelta", "opz", "opz", "1");
    Settings::remove("vorelta", "Opz");
    EXPECT_EQ(Settings::get("vorelta", "opz", "opz", "gone"), "gone");
    EXPECT_EQ(Settings::get("vorelta", "opz", "altro", "gone"), "gone");
    EXPECT_EQ(Settings::get("vorelta", "griglie", "clienti"), "3");

    // Takes what is left of this application, here the value 3 under griglie, while the 4 saved
    // under INI stays.
    Settings::remove("vorelta", "");
    EXPECT_EQ(Settings::get("vorelta", "griglie", "clienti", "gone"), "gone");
    EXPECT_EQ(Settings::get("ini", "dirtxt", "dirtxt"), "4");

    // Nothing matches these names. The test passes as long as the call returns normally.
    Settings::remove("vorelta", "missing", "missing");
}

TEST_F(SettingsTest, NestedSectionsKeepApart) {
    Settings::save("vorelta", "Griglie\\Clienti", "ordine", "1");
    Settings::save("vorelta", "Griglie\\Fornitori", "ordine", "2");
    EXPECT_EQ(Settings::get("vorelta", "griglie\\clienti", "ordine"), "1");
    EXPECT_EQ(Settings::get("vorelta", "griglie\\fornitori", "ordine"), "2");
    // A key of a nested section must not show through its parent, which has no "ordine" of its
    // own.
    EXPECT_EQ(Settings::get("vorelta", "griglie", "ordine", "none"), "none");
}

// Another program writing or removing the store between two reads: the next read sees the file as it is now.
TEST_F(SettingsTest, AReadSeesTheStoreAsAnotherProgramLeftIt) {
    // Keeps the file as it was with "breve", to be put back after a longer value has been saved
    // and read.
    const QString copia = dir_.filePath("copia.ini");
    Settings::save("vorelta", "opz", "opz", "breve");
    ASSERT_TRUE(QFile::copy(store_, copia));
    Settings::save("vorelta", "opz", "opz", "un valore più lungo");
    ASSERT_EQ(Settings::get("vorelta", "opz", "opz"), "un valore più lungo");

    // QFile::copy does not overwrite an existing file, so the store has to go first.
    ASSERT_TRUE(QFile::remove(store_));
    ASSERT_TRUE(QFile::copy(copia, store_));
    EXPECT_EQ(Settings::get("vorelta", "opz", "opz"), "breve");

    ASSERT_TRUE(QFile::remove(store_));
    EXPECT_EQ(Settings::get("vorelta", "opz", "opz", "nessuno"), "nessuno");
    // Saving an unrelated key creates the file again. Had old values stayed in memory, this write
    // would bring "breve" back.
    Settings::save("vorelta", "altra", "chiave", "1");
    EXPECT_EQ(Settings::get("vorelta", "opz", "opz", "nessuno"), "nessuno")
        << "a write keeps nothing of a removed file";
}

TEST_F(SettingsTest, EachTestStoreStartsEmpty) {
    Settings::save("vorelta", "opz", "opz", "x");
    QTemporaryDir other;
    Settings::setStoreFileForTests(other.filePath("other.ini"));
    EXPECT_EQ(Settings::get("vorelta", "opz", "opz", "none"), "none");
    // Going back to the first file finds x again: switching stores neither moves nor erases
    // values.
    Settings::setStoreFileForTests(store_);
    EXPECT_EQ(Settings::get("vorelta", "opz", "opz", "none"), "x");
}

TEST_F(SettingsTest, AStoreThatCannotBeWrittenSaysSoAndKeepsNothing) {
    // The store's folder is a file: no value can be written.
    QFile blocked(dir_.filePath("bloccato"));
    ASSERT_TRUE(blocked.open(QIODevice::WriteOnly));
    blocked.close();
    Settings::setStoreFileForTests(dir_.filePath("bloccato/settings.ini"));
    EXPECT_FALSE(Settings::save("vorelta", "opz", "opz", "x"));
    EXPECT_EQ(Settings::get("vorelta", "opz", "opz", "none"), "none") << "a value not written is not kept either";

    // Frees the name. The next save must then create the folder itself, since nothing here does.
    QFile::remove(dir_.filePath("bloccato"));
    EXPECT_TRUE(Settings::save("vorelta", "opz", "opz", "x")) << "the store works again once it can be written";
    EXPECT_EQ(Settings::get("vorelta", "opz", "opz"), "x");
}

TEST_F(SettingsTest, TheStoresFileIsReadableByItsOwnerOnly) {
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    // The folder "nuova" does not exist yet, so the save has to create both it and the file.
    store_ = dir_.filePath("nuova/settings.ini");
    Settings::setStoreFileForTests(store_);
    ASSERT_TRUE(Settings::save("orlevant", "servizio", "server", "backup.example"));
    EXPECT_EQ(QFileInfo(store_).permissions() & others, 0) << "a new store in a new folder";
    // Opens the file to group and others, so the next save has to tighten an existing store and
    // still keep its earlier value.
    ASSERT_TRUE(QFile::setPermissions(store_, QFileInfo(store_).permissions() | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(Settings::save("orlevant", "servizio", "porta", "2121"));
    EXPECT_EQ(QFileInfo(store_).permissions() & others, 0) << "a store an older version left open to others";
    EXPECT_EQ(Settings::get("orlevant", "servizio", "server"), "backup.example");
}

} // namespace
