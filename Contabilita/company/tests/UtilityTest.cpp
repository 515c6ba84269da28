// The company administration window as the administrator works it, from the main menu.
#include "Contabilita/company/Utility.h"
#include "Contabilita/shell/tests/ShellFixture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/IniFile.h"
#include "testing/TabOrder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using platform::Answer;

class UtilityWindow : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
    }
    company::Utility* apre(const char* voce) {
        general->Clicca(QString::fromLatin1(voce));
        QCoreApplication::processEvents();
        auto* f = dynamic_cast<company::Utility*>(ge.FormAperta(QStringLiteral("Utility")));
        if (f)
            f->fineProgramma = [this] { ++fine; };
        return f;
    }
    void clicca(QWidget* f, const char* nome) { f->findChild<QPushButton*>(QLatin1String(nome))->click(); }
    void scrive(QWidget* f, const char* nome, const QString& testo) {
        f->findChild<QLineEdit*>(QLatin1String(nome))->setText(testo);
    }
    bool menuAbilitato() {
        for (QAction* a : general->menuBar()->actions())
            if (!a->isEnabled())
                return false;
        return true;
    }
    int fine = 0;
};

TEST_F(UtilityWindow, DuplicatesTheCompanyWithTheMenuDisabledMeanwhile) {
    auto* f = apre("ApreUtility1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->SSTab1()->currentIndex(), 1);
    EXPECT_FALSE(menuAbilitato());
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("DuplicaDitta"))->text(), QStringLiteral("Prova2"));

    scrive(f, "DuplicaDitta", QStringLiteral("Rossi & C."));
    dialogs.expectMessage(QStringLiteral("digitare un semplice nome ditta senza simboli & . "));
    clicca(f, "ConfermaDuplicazioneDitta");

    scrive(f, "DuplicaDitta", QStringLiteral("Copia"));
    dialogs.expectMessage(QStringLiteral("CONFERMA DUPLICAZIONE DITTA \nda Prova a Copia"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Copiati "));
    clicca(f, "ConfermaDuplicazioneDitta");
    EXPECT_TRUE(QFileInfo::exists(company.programIniDir() + QStringLiteral("/Copia.ini")));
    EXPECT_EQ(fine, 0);
    EXPECT_TRUE(ge.ApreArchiviDitta()) << "the company's archives are open again";

    f->parentWidget()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(menuAbilitato());
}

TEST_F(UtilityWindow, TabFollowsTheLayoutOnEveryPage) {
    for (const char* voce : {"ApreUtility0", "ApreUtility1", "ApreUtility2"}) {
        auto* f = apre(voce);
        ASSERT_NE(f, nullptr) << voce;
        for (int i = 0; i < f->SSTab4()->count(); ++i) {
            f->SSTab4()->setCurrentIndex(i);
            QCoreApplication::processEvents();
            EXPECT_EQ(testing_support::tabStepsAgainstLayout(f), QStringList()) << voce << " " << i;
        }
        f->parentWidget()->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(UtilityWindow, RenameAndDeletionNeedTheCurrentNameTypedAgain) {
    auto* f = apre("ApreUtility1");
    ASSERT_NE(f, nullptr);
    dialogs.expectMessage(QStringLiteral("CONFERMA ELIMINAZIONE DITTA Prova ?"), Answer::Yes);
    dialogs.expectInput(QStringLiteral("SE SEI SICURO DI ELIMINARE LA DITTA"), QStringLiteral("prova"));
    clicca(f, "CommandEliminazioneDitta");
    EXPECT_TRUE(QFileInfo::exists(company.companyDir()));

    scrive(f, "DittaX", QStringLiteral("Nuova"));
    dialogs.expectInput(QStringLiteral("Imposta quì il vecchio nome e premi OK"), QStringLiteral("Prova"));
    dialogs.expectMessage(QStringLiteral("nome ditta MODIFICATO"));
    clicca(f, "ModificaNome");
    EXPECT_EQ(fine, 1);
    EXPECT_TRUE(QFileInfo::exists(company.workDir() + QStringLiteral("/Nuova/Cont32.mdb")));
    EXPECT_FALSE(QFileInfo::exists(company.companyDir()));
}

TEST_F(UtilityWindow, VatCodeChangeTouchesSettingsAndMastersInOneGo) {
    {
        MEngine e;
        auto db = e.OpenDatabaseKey(company.accountingDbPath(), {});
        for (const char* sql : {"INSERT INTO CodiciIva (Cod, Descrizione) VALUES ('20', 'venti'), ('22', 'ventidue')",
                                "INSERT INTO CodiciRiga (Cod, CodIva) VALUES ('A1', '20'), ('A2', '20'), ('A3', '4')",
                                "INSERT INTO Clienti (Cod, CodIva) VALUES ('C1', '20')",
                                "INSERT INTO RegistriIva (Cod, CodIva) VALUES ('2', '20')"})
            db->Execute(QString::fromLatin1(sql));
        db->mClose();
    }
    auto* f = apre("ApreUtility1");
    ASSERT_NE(f, nullptr);
    scrive(f, "CodIvaVecchio", QStringLiteral("20"));
    dialogs.expectMessage(QStringLiteral("impostare codice iva vecchio e nuovo"));
    clicca(f, "CodIvaConferma");
    scrive(f, "CodIvaNuovo", QStringLiteral("99"));
    dialogs.expectMessage(QStringLiteral("codice iva 99 NON ESISTE"));
    clicca(f, "CodIvaConferma");
    scrive(f, "CodIvaNuovo", QStringLiteral("22"));
    dialogs.expectMessage(QStringLiteral("codice iva modificato"));
    clicca(f, "CodIvaConferma");
    QCoreApplication::processEvents();
    EXPECT_EQ(ge.FormAperta(QStringLiteral("Utility")), nullptr);
    EXPECT_TRUE(menuAbilitato());

    MEngine e;
    auto db = e.OpenDatabaseKey(company.accountingDbPath(), {});
    auto rs = db->OpenRecordSet(
        QStringLiteral("SELECT (SELECT group_concat(Cod || CodIva) FROM (SELECT * FROM CodiciRiga ORDER BY Cod)) || '|' "
                       "|| (SELECT CodIva FROM Clienti) || '|' || (SELECT CodIva FROM RegistriIva) AS r"),
        true);
    EXPECT_EQ(rs->value(QStringLiteral("r")).toString(), QStringLiteral("A122,A222,A34|22|22"));
    rs->mClose();
    db->mClose();
}

TEST_F(UtilityWindow, SettingsSaveAndAPeriodChangeSaysWhatItDiscards) {
    const int anno = ge.Anno;
    {
        MEngine e;
        auto db = e.OpenDatabaseKey(company.accountingDbPath(), {});
        db->Execute(QStringLiteral("INSERT INTO ChiusureIva (ANNO, MeseTrimestre) VALUES (?, '01'), (?, '12')"),
                    {anno, anno - 1});
        db->mClose();
    }
    auto* f = apre("ApreUtility1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->SSTab4()->currentIndex(), 0);
    scrive(f, "ragsoc1X", QStringLiteral("Rossi srl"));

    // Period unchanged: no warning, nothing discarded.
    dialogs.expectMessage(QStringLiteral("CONFERMA VARIAZIONE DATI DITTA Prova ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("VARIAZIONE EFFETTUATA"));
    clicca(f, "Command1VariazioneDitta");
    EXPECT_EQ(platform::IniFile(company.companyIniPath()).read(QStringLiteral("config"), QStringLiteral("RagSoc1")),
              QStringLiteral("Rossi srl"));

    f->findChild<QRadioButton*>(QStringLiteral("IVaTrimestraleX"))->setChecked(true);
    dialogs.expectMessage(QStringLiteral("CONFERMA VARIAZIONE DATI DITTA Prova ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("azzerato il credito IVA riportato"), Answer::No);
    clicca(f, "Command1VariazioneDitta");
    dialogs.expectMessage(QStringLiteral("CONFERMA VARIAZIONE DATI DITTA Prova ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("verranno eliminate le liquidazioni IVA dell'anno ") + QString::number(anno),
                          Answer::Yes);
    dialogs.expectMessage(QStringLiteral("VARIAZIONE EFFETTUATA"));
    clicca(f, "Command1VariazioneDitta");

    MEngine e;
    auto db = e.OpenDatabaseKey(company.accountingDbPath(), {});
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT (SELECT IvaTrimestrale FROM ANNI WHERE Anno = ?) || '|' || "
                                               "(SELECT group_concat(ANNO) FROM ChiusureIva) AS r"),
                                {anno}, true);
    EXPECT_EQ(rs->value(QStringLiteral("r")).toString(), QStringLiteral("1|") + QString::number(anno - 1));
    rs->mClose();
    db->mClose();
    EXPECT_EQ(platform::IniFile(company.companyIniPath())
                  .read(QStringLiteral("config"), QStringLiteral("RivaUnico") + QString::number(anno)),
              QStringLiteral("0"));
}

TEST(CompanySettings, FailedWritesAreNamed) {
    company::Impostazioni i;
    EXPECT_EQ(company::salvaImpostazioni(QStringLiteral("/cartella/che/non/esiste/Prova.ini"), i).size(), 9);
}

TEST_F(UtilityWindow, CompactsFromTheUtilitiesPage) {
    auto* f = apre("ApreUtility2");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->SSTab1()->currentIndex(), 2);
    dialogs.expectMessage(QStringLiteral("CONFERMA COMPATTAMENTO DATABASE DITTA Prova ?"), Answer::No);
    clicca(f, "CommandCompattamento");
    dialogs.expectMessage(QStringLiteral("CONFERMA COMPATTAMENTO DATABASE DITTA Prova ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("FINE LAVORO DITTA Prova"));
    clicca(f, "CommandCompattamento");
    dialogs.expectMessage(QStringLiteral("File tempranei eliminati"));
    clicca(f, "Command2");
}

} // namespace
