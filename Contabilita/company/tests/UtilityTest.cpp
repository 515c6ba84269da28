// The company administration window as the administrator works it, from the main menu.
#include "Contabilita/company/Utility.h"
#include "Contabilita/shell/tests/ShellFixture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/IniFile.h"
#include "testing/TabOrder.h"
#include "testing/UnwritableFile.h"
#include "testing/WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

namespace {

using platform::Answer;

// Window tests share this fixture. Expected dialogs and their answers are queued in dialogs before
// the click that raises them, so an expectation placed after the click comes too late.
class UtilityWindow : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // main window that did not load.
        ASSERT_TRUE(general->Carica());
    }
    // Goes through the menu entry, as the administrator does, and returns null when no form named
    // Utility is open or it has another type. Callers assert on the result before using it.
    company::Utility* apre(const char* voce) {
        general->Clicca(QString::fromLatin1(voce));
        QCoreApplication::processEvents();
        auto* f = dynamic_cast<company::Utility*>(ge.FormAperta(QStringLiteral("Utility")));
        // Replaces the window's program-ending hook with a counter, so a test can check that the
        // end was requested and still inspect files afterwards. The lambda holds the fixture's
        // pointer, so the window must not call it after the fixture is gone.
        if (f)
            f->fineProgramma = [this] { ++fine; };
        return f;
    }
    void clicca(QWidget* f, const char* nome) { testing_support::click(f, nome); }
    // Tries the control types in turn: IDati, then Rt, then a plain line edit. The last lookup is
    // used unchecked, so the name must exist in the form. The value is set directly, without
    // moving the focus; tests about leaving a field use testing_support::type or emit LostFocus.
    void scrive(QWidget* f, const char* nome, const QString& testo) {
        if (auto* d = f->findChild<IDati*>(QLatin1String(nome)))
            d->setValue(testo);
        else if (auto* r = f->findChild<Rt*>(QLatin1String(nome)))
            r->setValue(testo);
        else
            f->findChild<QLineEdit*>(QLatin1String(nome))->setText(testo);
    }
    // The name must be that of an IDati child, because the lookup is used unchecked.
    QString valore(QWidget* f, const char* nome) {
        return f->findChild<IDati*>(QLatin1String(nome))->Value().toString();
    }
    QString ini(const char* chiave) {
        return platform::IniFile(company.companyIniPath()).read(QStringLiteral("config"), QLatin1String(chiave));
    }
    // One disabled top-level entry is enough for false, so a false result does not say that the
    // whole bar is disabled. An empty bar gives true.
    bool menuAbilitato() {
        for (QAction* a : general->menuBar()->actions())
            if (!a->isEnabled())
                return false;
        return true;
    }
    // The year's VAT period (1 quarterly) and the years of the stored settlements: "1|2025".
    QString periodoEChiusure(int anno) {
        // Joining with || yields null as soon as one side is null, so with no settlement left the
        // result is not "1|" but a null value. The years are concatenated in no stated order,
        // which is why the tests compare cases where one settlement remains.
        MEngine e;
        auto db = e.OpenDatabaseKey(company.accountingDbPath(), {});
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT (SELECT IvaTrimestrale FROM ANNI WHERE Anno = ?) || '|' || "
                                                   "(SELECT group_concat(ANNO) FROM ChiusureIva) AS r"),
                                    {anno}, true);
        const QString r = rs->value(QStringLiteral("r")).toString();
        rs->mClose();
        db->mClose();
        return r;
    }
    // Number of times the window asked for the program to end; 0 means that the program may go on
    // with the current company.
    int fine = 0;
};

TEST_F(UtilityWindow, DuplicatesTheCompanyWithTheMenuDisabledMeanwhile) {
    auto* f = apre("ApreUtility1");
    ASSERT_NE(f, nullptr);
    // The digit in the menu entry is the index of the page it opens: ApreUtility1 gives tab 1, and
    // other tests check 2 and 3 in the same way.
    EXPECT_EQ(f->SSTab1()->currentIndex(), 1);
    EXPECT_FALSE(menuAbilitato());
    // The page proposes a name for the copy: for company Prova it is Prova2.
    EXPECT_EQ(valore(f, "DuplicaDitta"), QStringLiteral("Prova2"));

    // A name with symbols is refused with a single message. No confirmation is queued here, as the
    // refusal comes before it.
    scrive(f, "DuplicaDitta", QStringLiteral("Rossi & C."));
    dialogs.expectMessage(QStringLiteral("digitare un semplice nome ditta senza simboli & . "));
    clicca(f, "ConfermaDuplicazioneDitta");

    scrive(f, "DuplicaDitta", QStringLiteral("Copia"));
    dialogs.expectMessage(QStringLiteral("CONFERMA DUPLICAZIONE DITTA \nda Prova a Copia"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Copiati "));
    clicca(f, "ConfermaDuplicazioneDitta");
    EXPECT_TRUE(QFileInfo::exists(company.programIniDir() + QStringLiteral("/Copia.ini")));
    // Duplication leaves the program on the original company, unlike a rename, which asks for the
    // program to end.
    EXPECT_EQ(fine, 0);
    EXPECT_TRUE(ge.ApreArchiviDitta()) << "the company's archives are open again";

    // The form sits inside a container widget, so it is the parent that gets closed. The menu is
    // checked after the events are processed, to let the closing finish.
    f->parentWidget()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(menuAbilitato());
}

// What refuses a new company, a duplication or a new name is told before the confirmation is asked, naming its cause.
TEST_F(UtilityWindow, ARefusedCreationOrDuplicationIsToldBeforeTheConfirmation) {
    // A bare folder, with no settings file of its own, is enough for the name to count as taken,
    // for a new company, a duplicate and a rename alike.
    ASSERT_TRUE(QDir().mkpath(company.workDir() + QStringLiteral("/Esiste")));
    const QString cartella = QStringLiteral("La cartella ") + company.workDir() + QStringLiteral("/Esiste esiste già");
    const struct {
        const char* voce; // the page
        const char* pulsante;
        const char* campo;
        const char* valore;
        QString rifiuto;
    } casi[] = {
        {"ApreUtility0", "CommandNuovaDitta", "Ditta", "Esiste", cartella},
        {"ApreUtility0", "CommandNuovaDitta", "ragsoc1", "Rossi\nsrl",
         QStringLiteral("il campo 'ragione soc 1' non può contenere un ritorno a capo: scriverlo su una sola riga")},
        {"ApreUtility1", "ConfermaDuplicazioneDitta", "DuplicaDitta", "Esiste", cartella},
        {"ApreUtility1", "ModificaNome", "DittaX", "Esiste", QStringLiteral("la ditta Esiste esiste già")},
        {"ApreUtility1", "ConfermaDuplicazioneDitta", "DuplicaDitta", "Copia",
         QStringLiteral("Impossibile duplicare ditta: l'archivio contabilità della ditta è indicato nel file ")},
    };
    // The cases share one company and nothing is reset between them. The Copia case stays last
    // because it writes a key into the company's settings file that would still be there for any
    // case after it.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valore);
        // With the archive's path named in the settings file, the duplication is refused although
        // the name Copia itself is free.
        if (QLatin1String(c.valore) == QLatin1String("Copia")) {
            ASSERT_TRUE(
                platform::IniFile(company.companyIniPath())
                    .write(QStringLiteral("Archivi"), QStringLiteral("Contabilita"), company.accountingDbPath()));
        }
        auto* f = apre(c.voce);
        ASSERT_NE(f, nullptr);
        // The new company page gets a valid name and year first, so that the field under test is
        // the one reason for refusal.
        if (QLatin1String(c.voce) == QLatin1String("ApreUtility0")) {
            scrive(f, "Ditta", QStringLiteral("Nuova"));
            scrive(f, "Anno", QStringLiteral("2027"));
        }
        // Written after the defaults so that it wins: in the first case Ditta is set to Nuova and
        // then replaced by Esiste.
        scrive(f, c.campo, QString::fromUtf8(c.valore));
        dialogs.expectMessage(c.rifiuto);
        clicca(f, c.pulsante);
        // Taking last() of an empty list is not allowed, so the test stops here if no message was
        // shown.
        ASSERT_FALSE(dialogs.texts().isEmpty());
        // Compares the beginning, because the last case gives just the start of its message, up to
        // the point where the file is named.
        EXPECT_TRUE(dialogs.texts().last().startsWith(c.rifiuto)) << dialogs.texts().last().toStdString();
        f->parentWidget()->close();
        QCoreApplication::processEvents();
    }
    // Nuova is the name used by the case with the line break, Copia by the last one. Neither
    // refusal may leave a settings file behind.
    EXPECT_FALSE(QFileInfo::exists(company.programIniDir() + QStringLiteral("/Nuova.ini")));
    EXPECT_FALSE(QFileInfo::exists(company.programIniDir() + QStringLiteral("/Copia.ini")));
}

TEST_F(UtilityWindow, TabFollowsTheLayoutOnEveryPage) {
    for (const char* voce : {"ApreUtility0", "ApreUtility1", "ApreUtility2", "ApreUtility3"}) {
        auto* f = apre(voce);
        ASSERT_NE(f, nullptr) << voce;
        // The inner tabs are brought to the front one by one, so the tab order is measured on the
        // controls of the current one.
        for (int i = 0; i < f->SSTab4()->count(); ++i) {
            f->SSTab4()->setCurrentIndex(i);
            QCoreApplication::processEvents();
            // The helper returns the offending steps as a list. Comparing with an empty list makes
            // a failure print them.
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
    // The typed name differs from Prova just in its first letter's case, and that is enough to
    // stop the deletion even after the Yes.
    dialogs.expectInput(QStringLiteral("SE SEI SICURO DI ELIMINARE LA DITTA"), QStringLiteral("prova"));
    clicca(f, "CommandEliminazioneDitta");
    EXPECT_TRUE(QFileInfo::exists(company.companyDir()));

    scrive(f, "DittaX", QStringLiteral("Nuova"));
    dialogs.expectInput(QStringLiteral("Imposta quì il vecchio nome e premi OK"), QStringLiteral("Prova"));
    dialogs.expectMessage(QStringLiteral("nome ditta MODIFICATO"));
    clicca(f, "ModificaNome");
    // The count is 1 after both operations, so the refused deletion did not ask for the program to
    // end and the rename did.
    EXPECT_EQ(fine, 1);
    // The folder is moved rather than copied: the accounting archive is found under the new name
    // and the old folder no longer exists.
    EXPECT_TRUE(QFileInfo::exists(company.workDir() + QStringLiteral("/Nuova/Cont32.mdb")));
    EXPECT_FALSE(QFileInfo::exists(company.companyDir()));
}

TEST_F(UtilityWindow, ADeletionStoppedHalfWayEndsTheProgram) {
    auto* f = apre("ApreUtility1");
    ASSERT_NE(f, nullptr);
    // Removing this archive beforehand makes the deletion fail on a file it expects to find, after
    // the user has confirmed correctly.
    ASSERT_TRUE(QFile::remove(company.dueDateDbPath()));
    dialogs.expectMessage(QStringLiteral("CONFERMA ELIMINAZIONE DITTA Prova ?"), Answer::Yes);
    dialogs.expectInput(QStringLiteral("SE SEI SICURO DI ELIMINARE LA DITTA"), QStringLiteral("Prova"));
    dialogs.expectMessage(QStringLiteral("errore su eliminazione file :"));
    clicca(f, "CommandEliminazioneDitta");
    EXPECT_EQ(fine, 1);
    // The accounting archive is gone in spite of the error: a deletion that stops is not rolled
    // back.
    EXPECT_FALSE(QFileInfo::exists(company.accountingDbPath()));
}

TEST_F(UtilityWindow, LeavingTheNewCompanysNameWithSymbolsTellsThemAndKeepsTheFocusThere) {
    auto* f = apre("ApreUtility0");
    ASSERT_NE(f, nullptr);
    dialogs.expectMessage(QStringLiteral("digitare un semplice nome ditta senza simboli & . "));
    // Uses type instead of scrive because the name is checked when the field is left, which
    // setting the value would not bring about.
    testing_support::type(f, "Ditta", QStringLiteral("Rossi & C."));
    QCoreApplication::processEvents(); // the focus comes back once the move is over
    // Nothing pending means that the queued message was really shown.
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_NE(testing_support::focusPlace().find("Ditta"), std::string::npos) << testing_support::focusPlace();

    testing_support::type(f, "Ditta", QStringLiteral("Rossi e Bianchi"));
    QCoreApplication::processEvents();
    // With a valid name the focus may move on. The slash narrows the search, so a place whose name
    // merely begins with Ditta, such as DittaX, does not count as a match.
    EXPECT_EQ(testing_support::focusPlace().find("Ditta/"), std::string::npos) << testing_support::focusPlace();
}

TEST_F(UtilityWindow, VatCodeChangeTouchesSettingsAndMastersInOneGo) {
    {
        // The archive is filled and closed in its own block before the window opens. Lines A1 and
        // A2 carry code 20 and must change, while A3 carries 4 and must stay, which shows that the
        // update is selective.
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
    // With the old code alone the change is refused, since both codes are needed.
    scrive(f, "CodIvaVecchio", QStringLiteral("20"));
    dialogs.expectMessage(QStringLiteral("impostare codice iva vecchio e nuovo"));
    clicca(f, "CodIvaConferma");
    auto* vecchio = f->findChild<Rt*>(QStringLiteral("CodIvaVecchio"));
    EXPECT_EQ(vecchio->Descrizione()->text(), QStringLiteral("venti"));
    // An unknown code is flagged twice: beside the field as soon as it is set, and again by a
    // message when the change is confirmed.
    scrive(f, "CodIvaNuovo", QStringLiteral("99"));
    EXPECT_EQ(f->findChild<Rt*>(QStringLiteral("CodIvaNuovo"))->Descrizione()->text(), QStringLiteral("NON ESISTE"))
        << "a look-up of the VAT codes";
    dialogs.expectMessage(QStringLiteral("codice iva 99 NON ESISTE"));
    clicca(f, "CodIvaConferma");
    scrive(f, "CodIvaNuovo", QStringLiteral("22"));
    // A mistyped old code is refused: nothing would change.
    scrive(f, "CodIvaVecchio", QStringLiteral("21"));
    dialogs.expectMessage(QStringLiteral("codice iva 21 NON ESISTE"));
    clicca(f, "CodIvaConferma");
    // A refusal leaves the window open, so f is still valid for the next attempt.
    ASSERT_NE(ge.FormAperta(QStringLiteral("Utility")), nullptr);
    scrive(f, "CodIvaVecchio", QStringLiteral("20"));
    dialogs.expectMessage(QStringLiteral("codice iva modificato"));
    clicca(f, "CodIvaConferma");
    QCoreApplication::processEvents();
    // A successful change closes the window by itself, so f must not be used from here on.
    EXPECT_EQ(ge.FormAperta(QStringLiteral("Utility")), nullptr);
    EXPECT_TRUE(menuAbilitato());

    MEngine e;
    auto db = e.OpenDatabaseKey(company.accountingDbPath(), {});
    // The inner ORDER BY fixes the order of the concatenated lines. A1 with 22 gives A122, A2 with
    // 22 gives A222 and A3 with 4 gives A34; the customer and the register add 22 each.
    auto rs = db->OpenRecordSet(
        QStringLiteral(
            "SELECT (SELECT group_concat(Cod || CodIva) FROM (SELECT * FROM CodiciRiga ORDER BY Cod)) || '|' "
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
        // One settlement in the current year and one in the year before, to show that the change
        // discards the current year's and keeps the earlier one.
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

    // Changing the period adds a second question. It is answered No in the first round, and the
    // next click asks both again without the button being chosen anew, so a refusal keeps the
    // choice in the window.
    f->findChild<QRadioButton*>(QStringLiteral("IVaTrimestraleX"))->setChecked(true);
    dialogs.expectMessage(QStringLiteral("CONFERMA VARIAZIONE DATI DITTA Prova ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("azzerato il credito IVA riportato"), Answer::No);
    clicca(f, "Command1VariazioneDitta");
    dialogs.expectMessage(QStringLiteral("CONFERMA VARIAZIONE DATI DITTA Prova ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("verranno eliminate le liquidazioni IVA dell'anno ") + QString::number(anno),
                          Answer::Yes);
    dialogs.expectMessage(QStringLiteral("VARIAZIONE EFFETTUATA"));
    clicca(f, "Command1VariazioneDitta");

    // With 2025 as the current year the result is "1|2024": the period is now quarterly and the
    // 2025 settlement is gone.
    EXPECT_EQ(periodoEChiusure(anno), QStringLiteral("1|") + QString::number(anno - 1));
    EXPECT_EQ(platform::IniFile(company.companyIniPath())
                  .read(QStringLiteral("config"), QStringLiteral("RivaUnico") + QString::number(anno)),
              QStringLiteral("0"));
}

TEST_F(UtilityWindow, APeriodChangeWhoseSettingsFileCannotBeWrittenChangesNothingAndSaysSo) {
    const int anno = ge.Anno;
    {
        MEngine e;
        auto db = e.OpenDatabaseKey(company.accountingDbPath(), {});
        db->Execute(QStringLiteral("INSERT INTO ChiusureIva (ANNO, MeseTrimestre) VALUES (?, '01')"), {anno});
        db->mClose();
    }
    auto* f = apre("ApreUtility1");
    ASSERT_NE(f, nullptr);
    // Created after the window is open, so opening it is not affected, and kept until the end of
    // the test. The file is the one named by the error message below.
    const testing_support::UnwritableFile bloccato(ge.dbx);
    if (!bloccato.ok())
        GTEST_SKIP() << "this file system cannot keep the superuser from writing a file";
    f->findChild<QRadioButton*>(QStringLiteral("IVaTrimestraleX"))->setChecked(true);
    // Both questions are answered Yes, so what stops the change is the failed write and not the
    // user.
    dialogs.expectMessage(QStringLiteral("CONFERMA VARIAZIONE DATI DITTA"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("verranno eliminate le liquidazioni IVA"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("VARIAZIONE NON EFFETTUATA: impossibile scrivere nel file ") + ge.dbx +
                          QStringLiteral(" l'impostazione RivaUnico") + QString::number(anno));
    clicca(f, "Command1VariazioneDitta");

    // For 2025 this is "0|2025". The archive must not keep a new period that the settings file
    // does not reflect.
    EXPECT_EQ(periodoEChiusure(anno), QStringLiteral("0|") + QString::number(anno))
        << "the period and the year's settlements stay as they were";
}

TEST(CompanySettings, FailedWritesAreNamed) {
    company::Impostazioni i;
    // The folder does not exist, so no setting can be written, and the returned list has an entry
    // for each failure. The number has to follow when settings are added or removed.
    EXPECT_EQ(company::salvaImpostazioni(QStringLiteral("/cartella/che/non/esiste/Prova.ini"), i).size(), 24);
}

TEST(CompanySettings, FoldersAreStoredByTheirOwnNameInsideTheCompanyAndBrowsedFromTheirOwnFolder) {
    Globale ge;
    ge.DirDitta = QStringLiteral("/lavoro/Prova");
    company::Impostazioni i;
    // The folder is spelled prova here and Prova in DirDitta, yet the logo still counts as inside
    // the company: the comparison ignores case.
    i.logoOrdini = QStringLiteral("/lavoro/prova/Logo.bmp");
    i.directoryImm = QStringLiteral("/lavoro/Prova/immagini/foto");
    // A path outside the company is kept whole and just gains a closing separator.
    i.directoryDoc = QStringLiteral("/altrove/Documenti");
    company::percorsiDaSalvare(i, ge);
    EXPECT_EQ(i.logoOrdini, QStringLiteral("Logo.bmp"));
    EXPECT_EQ(i.directoryImm, QStringLiteral("foto/")) << "only the last folder is kept";
    EXPECT_EQ(i.directoryDoc, QStringLiteral("/altrove/Documenti/"));
    // The added separator follows the style of the path, so a path with backslashes gets a
    // backslash. An empty folder stays empty and does not become a lone separator.
    i.directoryImm = QStringLiteral("C:\\IMMAGINI");
    i.directoryDoc.clear();
    company::percorsiDaSalvare(i, ge);
    EXPECT_EQ(i.directoryImm, QStringLiteral("C:\\IMMAGINI\\"));
    EXPECT_EQ(i.directoryDoc, QString());

    // Columns are the field's text, the text after the call and the folder where browsing starts.
    // Empty text starts in the company folder. A closing separator is dropped, except for roots:
    // "/" stays, and "D:" becomes "D:\" because on Windows the bare letter means the drive's
    // current folder.
    const struct {
        const char* testo;
        const char* dopo;
        const char* inizio;
    } casi[] = {
        {"", "", "/lavoro/Prova"},
        {"/altrove/Documenti/", "/altrove/Documenti", "/altrove/Documenti"},
        {"IMMAGINI\\", "IMMAGINI", "IMMAGINI"},
        {"/", "/", "/"},
        {"D:", "D:\\", "D:\\"},
        {"D:\\", "D:\\", "D:\\"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        // A fresh copy per case, because inizioSfoglia changes the text passed to it. That is also
        // why the text is compared after the call.
        QString testo = QString::fromLatin1(c.testo);
        EXPECT_EQ(company::inizioSfoglia(testo, ge.DirDitta), QString::fromLatin1(c.inizio));
        EXPECT_EQ(testo, QString::fromLatin1(c.dopo));
    }
}

TEST(CompanySettings, DecimalsOutOfRangeAreRefused) {
    // p is the decimals of prices, from 2 to 4, and q those of quantities, from 0 to 4. The rows
    // take both limits and the values just outside them; an empty text means accepted.
    const struct {
        int p, q;
        const char* rifiuto;
    } casi[] = {
        {2, 0, ""},
        {4, 4, ""},
        {1, 3, "decimali prezzi: inserire valore da 2 a 4"},
        {5, 3, "decimali prezzi: inserire valore da 2 a 4"},
        {4, 5, "decimali quantità: inserire valore da 0 a 4"},
        {4, -1, "decimali quantità: inserire valore da 0 a 4"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(company::controllaDecimali(c.p, c.q), QString::fromUtf8(c.rifiuto)) << c.p << ' ' << c.q;
}

TEST_F(UtilityWindow, TheSettingsTabWritesTheWarehouseOptionsDecimalsAndPathsBack) {
    // Written before the window opens, since the fields are filled from this file.
    platform::IniFile f0(company.companyIniPath());
    f0.write(QStringLiteral("config"), QStringLiteral("DecP"), QStringLiteral("####"));
    f0.write(QStringLiteral("config"), QStringLiteral("BarcodeUnivoco"), QStringLiteral("1"));
    f0.write(QStringLiteral("config"), QStringLiteral("ListinoDdtSenzaPrezzi"), QStringLiteral("L1"));
    auto* f = apre("ApreUtility1");
    ASSERT_NE(f, nullptr);
    // The stored mask has one more # than there are decimals: "####" reads as 3, and further down
    // 2 is saved as "###" and 0 as "#".
    EXPECT_EQ(f->findChild<IDati*>(QStringLiteral("xDecP"))->Value().toInt(), 3);
    EXPECT_EQ(f->findChild<IDati*>(QStringLiteral("xDecQ"))->Value().toInt(), 3) << "missing: 3";
    EXPECT_TRUE(f->findChild<QCheckBox*>(QStringLiteral("BarcodeUnivoco"))->isChecked());
    EXPECT_EQ(f->findChild<Rt*>(QStringLiteral("Listino"))->Value().toString(), QStringLiteral("L1"));

    // The browser starts in the company folder; what it gives is stored by its own name.
    dialogs.expectFolder(company.companyDir() + QStringLiteral("/Immagini"));
    clicca(f, "Command4");
    EXPECT_EQ(valore(f, "DirectoryImm"), company.companyDir() + QStringLiteral("/Immagini"));
    // No folder stands for a browser that the user cancels.
    dialogs.expectFolder(std::nullopt);
    clicca(f, "Command5");
    f->findChild<QCheckBox*>(QStringLiteral("MagObbligatorio"))->setChecked(true);

    // 5 is just above the limit. The refusal comes before the confirmation question, and the
    // stored mask must stay as it was.
    scrive(f, "xDecP", QStringLiteral("5"));
    dialogs.expectMessage(QStringLiteral("decimali prezzi: inserire valore da 2 a 4"));
    clicca(f, "Command1VariazioneDitta");
    EXPECT_EQ(ini("DecP"), QStringLiteral("####")) << "nothing written";

    scrive(f, "xDecP", QStringLiteral("2"));
    scrive(f, "xDecQ", QStringLiteral("0"));
    dialogs.expectMessage(QStringLiteral("CONFERMA VARIAZIONE DATI DITTA Prova ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("VARIAZIONE EFFETTUATA"));
    clicca(f, "Command1VariazioneDitta");
    EXPECT_EQ(ini("DecP"), QStringLiteral("###"));
    EXPECT_EQ(ini("DecQ"), QStringLiteral("#"));
    EXPECT_EQ(ini("DirectoryImm"), QStringLiteral("Immagini/"));
    // Saving also rewrites the field: the full path chosen above is now shown in its stored form.
    EXPECT_EQ(valore(f, "DirectoryImm"), QStringLiteral("Immagini/"));
    EXPECT_EQ(ini("DirectoryDoc"), QStringLiteral("Documenti/")) << "a cancelled browser leaves the folder";
    EXPECT_EQ(ini("MagObbligatorio"), QStringLiteral("1"));
    EXPECT_EQ(ini("BarcodeUnivoco"), QStringLiteral("1"));
    // A box left unticked is stored as 0.
    EXPECT_EQ(ini("ArrotImporto"), QStringLiteral("0"));
    EXPECT_EQ(ini("ListinoDdtSenzaPrezzi"), QStringLiteral("L1"));
}

TEST_F(UtilityWindow, TheRegisterHeadingPageHasItsOwnMenuEntryAndTheCompanyHeadings) {
    platform::IniFile f0(company.companyIniPath());
    f0.write(QStringLiteral("config"), QStringLiteral("RagSoc1"), QStringLiteral("Rossi"));
    f0.write(QStringLiteral("config"), QStringLiteral("RagSoc2"), QStringLiteral("srl"));
    f0.write(QStringLiteral("config"), QStringLiteral("Piva"), QStringLiteral("01234567890"));
    auto* f = apre("ApreUtility3");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->SSTab1()->currentIndex(), 3);
    // The two company name lines are joined with a space and put in capitals: Rossi and srl become
    // ROSSI SRL.
    EXPECT_EQ(valore(f, "Inte1"), QStringLiteral("ROSSI SRL"));
    EXPECT_EQ(valore(f, "Inte3"), QStringLiteral("Partita IVA01234567890"));
}

TEST_F(UtilityWindow, DuplicationWarnsOfLogosOutsideTheCompanyFolder) {
    // Logos come from two places, the settings file and the invoice types in the archive. One path
    // outside the company folder is planted in each, so both warnings are raised.
    platform::IniFile(company.companyIniPath())
        .write(QStringLiteral("config"), QStringLiteral("LogoOrdini"), QStringLiteral("/altrove/logo.bmp"));
    {
        MEngine e;
        auto db = e.OpenDatabaseKey(company.accountingDbPath(), {});
        db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, Logo) VALUES ('FT', 'C:\\Loghi\\ft.bmp')"));
        db->mClose();
    }
    auto* f = apre("ApreUtility1");
    ASSERT_NE(f, nullptr);
    scrive(f, "DuplicaDitta", QStringLiteral("Copia"));
    // Yes to the first warning leads to the second, and No there abandons the duplication before
    // any confirmation. The path is shown in capitals although it is stored in lower case.
    dialogs.expectMessage(QStringLiteral("Il file dell' intestazione ditta per ordini ed altri documenti è "
                                         "/ALTROVE/LOGO.BMP"),
                          Answer::Yes);
    dialogs.expectMessage(
        QStringLiteral("Il file dell'intestazione ditta per fatture, ddt ed altri documenti potrebbe"), Answer::No);
    clicca(f, "ConfermaDuplicazioneDitta");
    // The parent of the company folder is where the copy would have appeared, next to the
    // original.
    EXPECT_FALSE(QFileInfo::exists(company.companyDir() + QStringLiteral("/../Copia")));
}

TEST_F(UtilityWindow, CompactsFromTheUtilitiesPage) {
    auto* f = apre("ApreUtility2");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->SSTab1()->currentIndex(), 2);
    // After a No nothing else is queued: the closing message belongs to the second round, answered
    // Yes.
    dialogs.expectMessage(QStringLiteral("CONFERMA COMPATTAMENTO DATABASE DITTA Prova ?"), Answer::No);
    clicca(f, "CommandCompattamento");
    dialogs.expectMessage(QStringLiteral("CONFERMA COMPATTAMENTO DATABASE DITTA Prova ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("FINE LAVORO DITTA Prova"));
    clicca(f, "CommandCompattamento");
    dialogs.expectMessage(QStringLiteral("File tempranei eliminati"));
    clicca(f, "Command2");
}

TEST_F(UtilityWindow, ANewCompanyIsRefusedSayingWhatIsMissingAndTheWindowClosesWithCtrlW) {
    auto* f = apre("ApreUtility0");
    ASSERT_NE(f, nullptr);
    // The confirm button stays in sight below the page, which scrolls.
    auto* conferma = f->findChild<QPushButton*>(QStringLiteral("CommandNuovaDitta"));
    ASSERT_NE(conferma, nullptr);
    // Climbs from the button to the form and fails on any scroll area in between. The loop ends
    // because f is an ancestor of the button, having found it as a child.
    for (QWidget* w = conferma; w != f; w = w->parentWidget())
        EXPECT_EQ(qobject_cast<QScrollArea*>(w), nullptr) << "the button scrolls with the page";
    // Each row has a single flaw, so its message can have just one cause. 1900 is a well-formed
    // year below the lower limit of 1980.
    const struct {
        const char* ditta;
        const char* anno;
        const char* rifiuto;
    } casi[] = {
        {"", "2027", "inserire un nome ditta"},
        {"Nuova", "", "manca l'anno di inizio della nuova ditta"},
        {"Nuova", "1900", "l'anno di inizio deve essere compreso tra 1980 e 2999"},
    };
    // The same window serves all the rows, since a refusal leaves it open.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.rifiuto);
        scrive(f, "Ditta", QString::fromUtf8(c.ditta));
        scrive(f, "Anno", QString::fromUtf8(c.anno));
        dialogs.expectMessage(QString::fromUtf8(c.rifiuto));
        conferma->click();
        EXPECT_EQ(dialogs.texts().last(), QString::fromUtf8(c.rifiuto));
    }
    EXPECT_FALSE(QFileInfo::exists(company.programIniDir() + QStringLiteral("/Nuova.ini")));

    // There is a focus widget only while a window of the application is active, and the key press
    // below needs one to be sent to.
    general->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    f->findChild<IDati*>(QStringLiteral("Ditta"))->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // The closing may take more than one round of events, so the test waits for it instead of
    // checking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ge.FormAperta(QStringLiteral("Utility")) == nullptr; }));
    EXPECT_TRUE(menuAbilitato());
}

} // namespace

namespace {

// The company's own VAT number, on the new company's page and on the company's data, is checked as a customer's.
TEST_F(UtilityWindow, TheCompanysOwnVatNumberIsCheckedAsACustomersIs) {
    auto* f = apre("ApreUtility1");
    ASSERT_NE(f, nullptr);
    // The new company's field and the current company's field are both found in the same form,
    // whichever page is in front.
    for (const char* campo : {"piva", "pivaX"}) {
        auto* piva = f->findChild<IDati*>(QLatin1String(campo));
        ASSERT_NE(piva, nullptr) << campo;
        // The last digit is a check digit. For 0123456789 the digits in odd places add up to 20
        // and the doubled ones in even places, less 9 when above 9, to 23; 43 needs 7 to reach 50.
        // So the number ending in 7 is right and the one ending in 0 is wrong. An empty number is
        // accepted.
        for (const auto& [numero, errato] : {std::pair{"01234567890", true}, {"01234567897", false}, {"", false}}) {
            piva->setValue(QString::fromLatin1(numero));
            if (errato)
                dialogs.expectMessage(QStringLiteral("PARTITA IVA ERRATA"));
            // Setting the value does not move the focus, so the signal that starts the check is
            // emitted by hand.
            emit piva->LostFocus();
            EXPECT_EQ(dialogs.pending(), 0u) << campo << ' ' << numero;
        }
    }
}

} // namespace
