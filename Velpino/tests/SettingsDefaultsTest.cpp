// The settings a company's INI file receives, and the demo identity that only the demo company gets.
#include "Velpino/SettingsDefaults.h"
#include "Velpino/InstallFiles.h"
#include "Velpino/UpgradeSession.h"
#include "platform/IniFile.h"
#include "testing/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Makes the parent folders first, since QFile creates a file but no folder. The file is flushed
// and closed when f goes out of scope, so the code under test finds the whole content on disk.
QString writeIni(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

// A stored value survives, though its spelling may be put in order: "SI" and "1" both become "Si",
// while "no" stays in lower case. An empty value counts as missing, so "DecP=" ends up as "###".
TEST(SettingsDefaults, ModificaFileIniAddsWhatIsMissingAndKeepsTheCompanysChoices) {
    struct Case {
        const char* stored; // the line in [Config], empty for none
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"NuovoCliente=No", "NuovoCliente", "No"},
        {"NuovoCliente=no", "NuovoCliente", "no"},
        {"NuovoCliente=SI", "NuovoCliente", "Si"},
        {"NuovoCliente=1", "NuovoCliente", "Si"},
        {"", "NuovoCliente", "Si"},
        {"DecP=##", "DecP", "##"},
        {"DecP=", "DecP", "###"},
        {"", "DecQ", "####"},
        {"ArrotImporto=2", "ArrotImporto", "2"},
        {"", "DirectoryRiba", "/home/u/Documenti/"},
        {"RagSoc1=Rossi srl", "RagSoc1", "Rossi srl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SCOPED_TRACE(c.key);
        // A new folder for each case: a key added in one case would otherwise count as the
        // company's own choice in the next.
        QTemporaryDir dir;
        testing_support::ScriptedDialogs dialogs;
        // The stored line comes last so that it falls under [Config]; an empty one leaves just a
        // blank line there.
        const QString ini = writeIni(dir.filePath("Contabilita/Prova.ini"),
                                     QByteArray("[Archivi]\nContabilita=Cont32.Mdb\n[Config]\n") + c.stored + "\n");
        velpino::UpgradeSession s;
        velpino::InstallFiles f(s);
        // The documents folder is passed without a closing slash, and the DirectoryRiba row
        // expects it with one.
        velpino::SettingsDefaults d(s, f, "/home/u/Documenti", {});
        ASSERT_TRUE(d.ModificaFileIni(ini));
        EXPECT_EQ(platform::IniFile(ini).read("config", c.key), c.expected);
    }
}

// The demo identity goes by the INI file's name: a working folder or company folder named like the demo company
// changes nothing for the others.
TEST(SettingsDefaults, OnlyTheDemoCompanysOwnFileGetsTheDemoIdentity) {
    struct Case {
        const char* path;
        bool demo;
    };
    // The whole base name must be equal, without regard to case: "dittaesempio.INI" qualifies, a
    // name with something added before or after does not.
    const Case cases[] = {{"W/Contabilita/DittaEsempio.ini", true},
                          {"W/Contabilita/dittaesempio.INI", true},
                          {"DittaEsempio/Contabilita/Prova.ini", false},
                          {"W/Contabilita/DittaEsempio2.ini", false},
                          {"W/Contabilita/Copia DittaEsempio.ini", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        QTemporaryDir dir;
        testing_support::ScriptedDialogs dialogs;
        // Both values differ from the demo ones, so a kept value can be told from an overwritten
        // one.
        const QString ini = writeIni(dir.filePath(c.path), "[Config]\nRagSoc1=Rossi srl\nContoIvaErario=170.099\n");
        velpino::UpgradeSession s;
        velpino::InstallFiles f(s);
        ASSERT_TRUE(velpino::SettingsDefaults(s, f, {}, {}).ModificaFileIni(ini));
        const platform::IniFile read(ini);
        EXPECT_EQ(read.read("config", "RagSoc1"), c.demo ? "DITTA DI PROVA" : "Rossi srl");
        EXPECT_EQ(read.read("config", "ContoIvaErario"), c.demo ? "170.010" : "170.099");
    }
}

TEST(SettingsDefaults, IniIniKeepsTheLockWaitAndGetsTheVersionOnlyWhenStamped) {
    QTemporaryDir dir;
    testing_support::ScriptedDialogs dialogs;
    const QString ini = writeIni(dir.filePath("Ini.ini"), "[Tempo]\nSecondi=5\n[Ver]\nAggiornamentoContabilita=040\n");
    velpino::UpgradeSession s;
    velpino::InstallFiles f(s);
    velpino::SettingsDefaults d(s, f, {}, {});
    ASSERT_TRUE(d.ModificaFileIniPuntoIni(ini));
    // Opened before stampVersion and asked again after it: the last expectation holds only if a
    // read sees what the file contains at that moment.
    const platform::IniFile read(ini);
    EXPECT_EQ(read.read("Tempo", "Secondi"), "5");
    EXPECT_EQ(read.read("Ver", "Condiz"), "Si");
    EXPECT_EQ(read.read("Ver", "Pwd"), "SI");
    EXPECT_EQ(read.read("Ver", "AggiornamentoContabilita"), "040");
    ASSERT_TRUE(d.stampVersion(ini));
    EXPECT_EQ(read.read("Ver", "AggiornamentoContabilita"), "049.2");
}

} // namespace
