// The declarations window as a user works it from the menu: declaration lines with their linked VAT codes saved,
// renamed and left without saving; lines refused by their link kind; the regime options; an export asked first; the
// import of the links from another company of the installation, refused from the open company itself; the income
// links of an account, held against another workstation while they are edited.
#include "Contabilita/vatcodes/Righi.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/RecordLock.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "Mpu/XlsCls.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/IniFile.h"
#include "testing/FileMarkers.h"
#include "testing/UnattendedDialogs.h"
#include "testing/WindowDriver.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <functional>

namespace {

using platform::Answer;
using vatcodes::Righi;

// Name of the environment variable that carries the account code from the test to the process
// playing the other workstation. Both sides read it from here.
const char* const kConto = "VATCODES_CONTO";

// Opens the window through the menu, as a user would, and keeps a second connection to the same
// database to seed it and to check what was really stored. Expected dialogs have to be announced
// before the click that raises them, because the question comes while the click is being handled.
class DeclarationsWindow : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // The four lines cover the link kinds: VAT codes in mixed and in upper case, LIQ and
        // CATEGORIE. The description of VE1 has two lines because the tab title shows only the
        // first.
        for (const char* sql : {"INSERT INTO CodiciIva (Cod, Descrizione, Perc) VALUES ('22', 'Iva 22%', 22), "
                                "('10', 'Iva 10%', 10)",
                                "INSERT INTO Righi (Cod, Descrizione, Collegamento, VendAcq) VALUES "
                                "('VE1', 'vendite\r\nal 22', 'CodiciIva', 'V'), ('LQ', 'liquidazioni', 'LIQ', ''), "
                                "('UP', 'maiuscolo', 'CODICIIVA', ''), ('CAT1', 'merci', 'CATEGORIE', '')",
                                "INSERT INTO Righi_R (Cod, Posi, CodIva) VALUES ('VE1', 10, '22'), ('VE1', 20, '10')"})
            db->Execute(QString::fromLatin1(sql));
        // The data are in place before the window opens, so whatever it reads while loading
        // already includes them.
        general->Clicca(QStringLiteral("ApreRighi"));
        QCoreApplication::processEvents();
        // The cast gives null when the window is not open. The fatal check then stops the set-up,
        // and the test body does not run.
        f = dynamic_cast<Righi*>(ge.FormAperta(QStringLiteral("Righi")));
        ASSERT_NE(f, nullptr);
    }
    // The opposite order of SetUp: this connection is closed first, then the base fixture takes
    // down what it stood on.
    void TearDown() override {
        db->mClose();
        ShellTest::TearDown();
    }
    void clicca(const char* nome) { testing_support::click(f, nome); }
    void apri(const QString& codice) {
        shell::impostaValoreCampo(f->Rt1(), codice);
        clicca("apri");
    }
    void digita(const char* nome, const QString& testo) {
        testing_support::type(f, nome, testo, testing_support::Leave::Stay);
    }
    // Reads stored rows, each as its columns joined by a bar, so "10|22" is position 10 with code
    // 22. It is not the same as f->righe(), which gives the rows held by the window, confirmed or
    // not; comparing the two shows what has been saved.
    QStringList righe(const char* sql) {
        auto rs = db->OpenRecordSet(QString::fromLatin1(sql), true);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList valori;
            for (int i = 0; i < rs->mFields().Count(); ++i)
                valori << rs->mFields().Item(i).Value().toString();
            out << valori.join(u'|');
        }
        rs->mClose();
        return out;
    }
    // Back to the first tab, dropping what the open line holds.
    void lascia() {
        // Changing the tab is what raises the question, so the answer has to be ready before it.
        dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
        f->SSTab1()->setCurrentIndex(0);
    }
    QGroupBox* riquadro(const char* nome) { return f->campo<QGroupBox>(QString::fromLatin1(nome)); }

    std::unique_ptr<Mdb> db;
    // Belongs to the shell, not to the fixture. Once the window has been closed the pointer is no
    // longer valid and must be taken again from ge.
    Righi* f = nullptr;
};

TEST_F(DeclarationsWindow, ANewLineGetsItsCodesAndTheRenameMovesThem) {
    clicca("Nuovo");
    // A new line starts as a link to VAT codes, and this is why the frame of its rows is enabled
    // at once.
    EXPECT_EQ(f->campo<Rt>(QStringLiteral("Collegamento"))->Value().toString(), QStringLiteral("CodiciIva"));
    EXPECT_TRUE(riquadro("FrameCodiciIva")->isEnabled());
    // Typed in lower case and stored as AC1, as the queries below show.
    digita("cod", QStringLiteral("ac1"));
    clicca("PNuovaRiga");
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("Posi"))->Value().toInt(), 10);
    // A row without code stays open.
    dialogs.expectMessage(QStringLiteral("manca codice iva"));
    clicca("ConfermaRiga");
    EXPECT_TRUE(riquadro("FrameRiga")->isVisible());
    shell::impostaValoreCampo(f->campo<Rt>(QStringLiteral("CodIva")), QStringLiteral("22"));
    clicca("ConfermaRiga");
    clicca("PNuovaRiga");
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("Posi"))->Value().toInt(), 20);
    shell::impostaValoreCampo(f->campo<Rt>(QStringLiteral("CodIva")), QStringLiteral("10"));
    // The proposed 20 is replaced by 10, which the first row already has. The row is refused but
    // stays open, so it can be moved to 30 without typing the code again.
    f->campo<IDati>(QStringLiteral("Posi"))->setValue(10);
    dialogs.expectMessage(QStringLiteral("posizione già esistente"));
    clicca("ConfermaRiga");
    f->campo<IDati>(QStringLiteral("Posi"))->setValue(30);
    clicca("ConfermaRiga");
    dialogs.expectMessage(QStringLiteral("memorizzato"));
    // Only this confirmation writes to the tables; confirming a row kept it in the window.
    clicca("Conferma");
    EXPECT_EQ(righe("SELECT Cod, Collegamento FROM Righi WHERE Cod = 'AC1'"), QStringList{"AC1|CodiciIva"});
    EXPECT_EQ(righe("SELECT Cod, Posi, CodIva FROM Righi_R WHERE Cod = 'AC1' ORDER BY Posi"),
              (QStringList{"AC1|10|22", "AC1|30|10"}));

    // Renamed: every row follows the line.
    apri(QStringLiteral("VE1"));
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("rigo VE1 vendite"));
    digita("cod", QStringLiteral("VE2"));
    dialogs.expectMessage(QStringLiteral("memorizzato"));
    clicca("Conferma");
    // Both codes are queried, so a row left behind under the old one, or copied instead of moved,
    // would show up.
    EXPECT_EQ(righe("SELECT Cod, Posi, CodIva FROM Righi_R WHERE Cod IN ('VE1', 'VE2') ORDER BY Posi"),
              (QStringList{"VE2|10|22", "VE2|20|10"}));
}

TEST_F(DeclarationsWindow, RowsDeletedButNotConfirmedStayStored) {
    apri(QStringLiteral("VE1"));
    // A fatal check, because front() on an empty list is undefined.
    ASSERT_EQ(f->righe().size(), 2u);
    f->GrigliaRighe_Trovato(f->righe().front().num);
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione RIGA ?"), Answer::Yes);
    // The deletion touches the window's rows only; the table changes when the whole line is
    // confirmed, which this test never does.
    clicca("EliminaRiga");
    EXPECT_EQ(f->righe().size(), 1u);
    // Another row chosen while one is open asks first; No leaves the open row as it is.
    clicca("PNuovaRiga");
    dialogs.expectMessage(QStringLiteral("APERTA : proseguo ?"), Answer::No);
    f->GrigliaRighe_Trovato(f->righe().front().num);
    // Row 10 was deleted and row 20 is left, so the new one was proposed at 30: the next position
    // follows the last one, not the number of rows. Still seeing 30 proves that the open row was
    // not replaced.
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("Posi"))->Value().toInt(), 30);
    lascia();
    EXPECT_EQ(righe("SELECT Posi, CodIva FROM Righi_R WHERE Cod = 'VE1' ORDER BY Posi"),
              (QStringList{"10|22", "20|10"}));
}

TEST_F(DeclarationsWindow, LinkKindsDecideWhatOpensAndWhatRowsAreEdited) {
    // A line linked to categories is refused before its tab is enabled, so there is nothing to
    // leave afterwards and the next line can be opened directly.
    dialogs.expectMessage(QStringLiteral("Rigo CAT1 non modificabile\n(collegato con categorie)"));
    apri(QStringLiteral("CAT1"));
    EXPECT_FALSE(f->SSTab1()->isTabEnabled(1));
    apri(QStringLiteral("LQ"));
    // This line does open, but its rows cannot be edited because its link is not to VAT codes.
    EXPECT_FALSE(riquadro("FrameCodiciIva")->isEnabled());
    lascia();
    apri(QStringLiteral("UP"));
    EXPECT_TRUE(riquadro("FrameCodiciIva")->isEnabled()) << "an upper-case link kind is a link to VAT codes too";
    // A lower-case side is refused.
    digita("VendAcq", QStringLiteral("v"));
    dialogs.expectMessage(QStringLiteral("indicare V, A oppure niente"));
    clicca("Conferma");
    EXPECT_EQ(righe("SELECT VendAcq FROM Righi WHERE Cod = 'UP'"), QStringList{""});
}

TEST_F(DeclarationsWindow, TheRegimeFollowsTheKindOfTaxpayerAndAnExportIsAskedFirst) {
    auto* ord = f->campo<QRadioButton>(QStringLiteral("Ord"));
    auto* sempl = f->campo<QRadioButton>(QStringLiteral("Sempl"));
    EXPECT_TRUE(sempl->isChecked());
    f->campo<QRadioButton>(QStringLiteral("SocCap"))->click();
    // For this kind of taxpayer only one regime remains, so it is selected and its button locked.
    // Going back to the other kind frees the choice again but keeps the regime just set.
    EXPECT_TRUE(ord->isChecked());
    EXPECT_FALSE(ord->isEnabled());
    f->campo<QRadioButton>(QStringLiteral("PersFis"))->click();
    EXPECT_TRUE(ord->isChecked());
    EXPECT_TRUE(sempl->isEnabled());
    // The field name is put together from the kind of taxpayer and the regime chosen above, so it
    // has to follow both buttons.
    EXPECT_EQ(f->SettaNomiCampi()[1], QStringLiteral("PersFis_Irap_Ord"));

    // Answering No writes nothing and starts no export.
    db->Execute(QStringLiteral("UPDATE Righi_R SET Imponibile = 7"));
    // These two hooks stand in for the spreadsheet program: the first says that it is present, the
    // second collects the path instead of opening the file. The test therefore runs on a machine
    // without one.
    XlsCls::setSpreadsheetCheckForTests([] { return true; });
    QStringList aperti;
    XlsCls::setOpenerForTests([&](const QString& p) { aperti << p; });
    dialogs.expectMessage(QStringLiteral(" Proseguo ?"), Answer::No);
    clicca("Command3");
    EXPECT_TRUE(aperti.isEmpty());
    // Amount 7 was written to every row as a marker. DISTINCT gives one line only if all rows
    // agree, and the rounding hides the noise of floating-point values.
    EXPECT_EQ(righe("SELECT DISTINCT ROUND(Imponibile, 4) FROM Righi_R"), QStringList{"7"});
    dialogs.expectMessage(QStringLiteral(" Proseguo ?"), Answer::Yes);
    clicca("Command3");
    EXPECT_EQ(aperti.size(), 1);
    // The export rewrites the amounts before it opens the file, so the marker is gone after Yes.
    // That is why the question comes first.
    EXPECT_EQ(righe("SELECT DISTINCT ROUND(Imponibile, 4) FROM Righi_R"), QStringList{"0"});
    // The hooks are static and outlive the test, while the second holds a reference to the local
    // list; left in place, it would later write to a list that no longer exists.
    XlsCls::setOpenerForTests({});
    XlsCls::setSpreadsheetCheckForTests({});
}

// A second company beside this one: its links come in once its own password is given; the open company is refused.
TEST_F(DeclarationsWindow, TheLinksComeFromAnotherCompanyOfTheInstallation) {
    const QString dati = QFileInfo(ge.DirIni).path();
    ASSERT_TRUE(QDir(dati).mkpath(QStringLiteral("Altra")));
    // The other company starts as a full copy of this one and is then changed. The copy fails if
    // the target already exists.
    ASSERT_TRUE(QFile::copy(company.accountingDbPath(), dati + QStringLiteral("/Altra/Cont32.mdb")));
    {
        // The settings object has its own block, so it is gone before the other database is opened
        // and the window reads the folder.
        platform::IniFile ini(ge.DirIni + QStringLiteral("/Altra.ini"));
        ini.write(QStringLiteral("archivi"), QStringLiteral("contabilita"), QStringLiteral("Cont32.Mdb"));
    }
    {
        auto altra = ge.E().OpenDatabase(dati + QStringLiteral("/Altra/Cont32.mdb"), &ge);
        altra->Execute(QStringLiteral("DELETE FROM Righi_R"));
        // The single link points to a code that the open company does not have, so the import has
        // one row to read and nothing it can accept.
        altra->Execute(QStringLiteral("INSERT INTO Righi_R (Cod, Posi, CodIva) VALUES ('VE1', 10, 'XX')"));
        altra->mClose();
    }
    clicca("Command1");
    auto* file1 = f->campo<QListWidget>(QStringLiteral("File1"));
    ASSERT_GE(file1->count(), 2);
    dialogs.expectMessage(QStringLiteral("selezionare una ditta"));
    clicca("Command13");

    // The open company itself.
    file1->setCurrentItem(file1->findItems(ge.DittaCorrente + QStringLiteral(".ini"), Qt::MatchFixedString).value(0));
    // value(0) gives null when no name matches. Without this check a missing entry would look like
    // the case with no company selected, tested just above.
    ASSERT_NE(file1->currentItem(), nullptr);
    dialogs.expectMessage(QStringLiteral("verranno persi"), Answer::Yes);
    dialogs.expectSecret(QStringLiteral("password dell'archivio"), QString());
    dialogs.expectMessage(QStringLiteral("l'archivio scelto è quello della ditta in uso"));
    clicca("Command13");
    // The user had already agreed to lose the links, yet both are still there: the refusal comes
    // before anything is deleted.
    EXPECT_EQ(righe("SELECT COUNT(*) FROM Righi_R"), QStringList{"2"});

    file1->setCurrentItem(file1->findItems(QStringLiteral("Altra.ini"), Qt::MatchFixedString).value(0));
    dialogs.expectMessage(QStringLiteral("verranno persi"), Answer::Yes);
    dialogs.expectSecret(QStringLiteral("password dell'archivio"), QString());
    dialogs.expectMessage(QStringLiteral("Importazione eseguita.\nverificare i collegamenti"));
    clicca("Command13");
    // The list of errors starts with a heading, followed by the reason for the link left out.
    EXPECT_EQ(f->erroriImportazione().mid(0, 2),
              (QStringList{QStringLiteral("ERRORI DI IMPORTAZIONE COLLEGAM. CODICI IVA"),
                           QStringLiteral("Rigo VE1 manca il codice iva XX : collegamento non importato")}));
    // The old links were removed and the only incoming one was rejected, so 2 - 2 + 0 = 0 remain.
    // The declaration lines are not part of the import and stay four.
    EXPECT_EQ(righe("SELECT COUNT(*) FROM Righi_R"), QStringList{"0"});
    EXPECT_EQ(righe("SELECT COUNT(*) FROM Righi"), QStringList{"4"});
}

// The income links of the accounts, edited account by account from the grid of the chart of accounts.
class AccountLinks : public DeclarationsWindow {
protected:
    // The accounts are added after the window is open but before the button that shows their grid.
    void SetUp() override {
        DeclarationsWindow::SetUp();
        db->Execute(QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP, PersFis_StudiSet) VALUES ('610.001', "
                                   "'Merci', 'P', 'F01'), ('710.001', 'Ricavi', 'P', 'R01')"));
        clicca("Command7");
    }
    // Whether another holder of the file's locks, as another workstation would be, may take the account now.
    bool liberoAltrove(const QString& cod) {
        // Locks are taken on table and rowid, so the account code has to be translated first.
        const QStringList rowid =
            righe(qPrintable(QStringLiteral("SELECT rowid FROM Conti WHERE Cod = '%1'").arg(cod)));
        // A separate lock holder on the same file, which therefore competes with the window as
        // another process would. It is local: a lock it obtains must not outlast the call, or the
        // window could not take the account in the next pass.
        corvasto::RecordLocks altrove(company.accountingDbPath());
        return altrove.tryLock(QStringLiteral("Conti"), rowid.value(0));
    }
    IDati* studiSet() { return f->campo<IDati>(QStringLiteral("PersFis_StudiSet")); }
};

// An account shown in the edit frame is held against other workstations until it is confirmed, closed, replaced by
// another or the window closes.
TEST_F(AccountLinks, TheAccountShownIsHeldUntilTheFrameLetsItGo) {
    // Each way out has a label for the trace and an action. The actions capture by reference and
    // read f when they run, so they also work on a window that has been reopened.
    struct Caso {
        const char* uscita;
        std::function<void()> esce;
    };
    const Caso casi[] = {
        {"confirmed", [&] { clicca("Command8"); }},
        {"closed", [&] { clicca("Command10"); }},
        {"another account chosen", [&] { f->GridConti_Trovato(QStringLiteral("710.001")); }},
        {"window closed",
         [&] {
             f->parentWidget()->close();
             // Closing only schedules the deletion, and processEvents() called from a test does
             // not carry it out. Sending the deferred deletions by hand destroys the window now,
             // before the lock is checked.
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.uscita);
        // After the case that closes the window, f points to a destroyed object. Opening it again
        // here lets that case stand at any place in the table.
        if (!ge.FormAperta(QStringLiteral("Righi"))) {
            general->Clicca(QStringLiteral("ApreRighi"));
            QCoreApplication::processEvents();
            f = dynamic_cast<Righi*>(ge.FormAperta(QStringLiteral("Righi")));
            ASSERT_NE(f, nullptr);
        }
        if (!riquadro("Frame7")->isVisible())
            clicca("Command7");
        // After the case that chose another account, 710.001 is still open; choosing this one
        // replaces it.
        f->GridConti_Trovato(QStringLiteral("610.001"));
        ASSERT_TRUE(riquadro("Frame8")->isVisible());
        EXPECT_EQ(riquadro("Frame8")->title(), QStringLiteral("610.001"));
        // Checked before leaving as well, otherwise a window that never took the lock would pass.
        EXPECT_FALSE(liberoAltrove(QStringLiteral("610.001")));
        c.esce();
        EXPECT_TRUE(liberoAltrove(QStringLiteral("610.001")));
    }
    // One of the exits confirmed without any edit: it must write back the same value.
    EXPECT_EQ(righe("SELECT PersFis_StudiSet FROM Conti WHERE Cod = '610.001'"), QStringList{"F01"});
}

// Two workstations on the same account: while the other edits its links this one cannot open them; once the other
// has confirmed, this one opens what the other stored, and its own confirmation keeps it.
TEST_F(AccountLinks, AnAccountOpenOnAnotherWorkstationIsNotOpenedHere) {
    QObject owner;
    auto ambiente = testing_support::companyEnvironment(company);
    ambiente.insert(QString::fromLatin1(kConto), QStringLiteral("610.001"));
    // The DISABLED_ prefix keeps the other side out of ordinary runs, where nobody would answer
    // its markers; here it is started by its full name.
    QProcess* altra = testing_support::startOtherWorkstation(
        &owner, QStringLiteral("AltraPostazioneCollegamenti.DISABLED_ModificaIlConto"), ambiente);
    const QString marche = company.workDir();
    // The two processes take turns through marker files. This one appears only once the account is
    // held, so the attempt below cannot come too early. The limit of 120,000 ms is two minutes.
    ASSERT_TRUE(testing_support::waitForFile(marche + QStringLiteral("/aperto"), 120000))
        << altra->readAll().toStdString();
    dialogs.abandonWaits = true; // an opening that waited would give up at once

    dialogs.expectMessage(QStringLiteral("Il record è bloccato"));
    f->GridConti_Trovato(QStringLiteral("610.001"));
    EXPECT_FALSE(riquadro("Frame8")->isVisible());
    // The lock covers a single account, not the whole table.
    f->GridConti_Trovato(QStringLiteral("710.001"));
    EXPECT_TRUE(riquadro("Frame8")->isVisible()) << "another account opens meanwhile";
    clicca("Command10");
    clicca("Command7");

    testing_support::touchFile(marche + QStringLiteral("/conferma"));
    // Waiting for the end of the process, not just for a marker, ensures that its values are
    // stored and its lock released before the account is opened here.
    ASSERT_TRUE(altra->waitForFinished(120000));
    EXPECT_EQ(altra->exitCode(), 0) << altra->readAll().toStdString();

    f->GridConti_Trovato(QStringLiteral("610.001"));
    ASSERT_TRUE(riquadro("Frame8")->isVisible());
    EXPECT_EQ(studiSet()->Value().toString(), QStringLiteral("SS9")) << "what the other workstation stored";
    // Only a different field is edited. The final check on both shows that confirming does not put
    // back the F01 that this window's database had at the start.
    testing_support::type(f, "PersFis_Parametri", QStringLiteral("P7"), testing_support::Leave::Stay);
    clicca("Command8");
    EXPECT_EQ(righe("SELECT PersFis_StudiSet, PersFis_Parametri FROM Conti WHERE Cod = '610.001'"),
              QStringList{"SS9|P7"});
}

// The other workstation: edits the account's links, holding it, until told to confirm them.
TEST(AltraPostazioneCollegamenti, DISABLED_ModificaIlConto) {
    // This process has its own dialogs and its own Globale and shares with the test only the
    // company's files, so the two meet through the database and its locks alone.
    testing_support::UnattendedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        // The object works on *db, so its block ends before the connection is closed.
        vatcodes::CollegamentiConto conto(*db);
        auto collegamenti = conto.Apre(qEnvironmentVariable(kConto));
        ASSERT_TRUE(collegamenti.has_value());
        const QString cartella = testing_support::otherMarkers();
        // Announced only after Apre() has succeeded; an earlier marker would let the first
        // workstation find the account still free.
        testing_support::touchFile(cartella + QStringLiteral("/aperto"));
        ASSERT_TRUE(testing_support::waitForFile(cartella + QStringLiteral("/conferma"), 120000));
        (*collegamenti)[QStringLiteral("PersFis_StudiSet")] = QStringLiteral("SS9");
        conto.Conferma(*collegamenti);
        // Confirming also lets the account go, without waiting for the object to be destroyed.
        EXPECT_FALSE(conto.aperto());
    }
    db->mClose();
}

} // namespace
