// The journal entry window as a user works it, opened from the menu: an entry typed line by line and saved, an
// unbalanced one refused, an entry opened again, changed and deleted, a new entry started from a model entry.
#include "Contabilita/journal/Movimenti.h"
#include "Contabilita/jobs/tests/SceltaCommessa.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvHelp/QvHelp.h"
#include "OCX/QvScanCtrl/QvScanCtrl.h"
#include "OCX/Rt/Rt.h"
#include "platform/pdf/PdfDocument.h"
#include "testing/TabOrder.h"
#include "testing/WindowDriver.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <functional>

namespace {

using journal::Movimenti;
using platform::Answer;

// Opens the entry window from the menu and drives its controls by name, while db is a handle of
// the test's own on the same accounting database. Through db the tests store entries beforehand
// and check what the window really wrote, independently of what it displays.
class FinestraMovimenti : public shell_test::ShellTest {
protected:
    // The two causals exist before the window opens. They differ in Ripete: GC repeats on the next
    // line with a balancing amount, SPB does not.
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO Causali (Cod, Descrizione, Ripete) VALUES ('GC', 'Giroconto', 1)"));
        db->Execute(QStringLiteral("INSERT INTO Causali (Cod, Descrizione, Ripete) VALUES ('SPB', 'Spese', 0)"));
        general->Clicca(QStringLiteral("ApreMovimenti"));
        // Lets the events posted by the opening run before the window is looked up.
        QCoreApplication::processEvents();
        f = dynamic_cast<Movimenti*>(ge.FormAperta(QStringLiteral("Movimenti")));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        db->mClose();
        ShellTest::TearDown();
    }

    void clicca(const char* nome) { testing_support::click(f, nome); }
    void digita(const char* nome, const QString& testo) {
        testing_support::type(f, nome, testo, testing_support::Leave::Stay);
    }
    // Sets the look-up field through the shell helper instead of simulating keystrokes.
    void scegli(const char* nome, const QString& codice) {
        shell::impostaValoreCampo(f->campo<Rt>(QString::fromLatin1(nome)), codice);
    }
    // The field must hold a Money: a variant that cannot be converted would give a default amount
    // here without any error.
    Money importo(const char* nome) { return f->campo<IDati>(QString::fromLatin1(nome))->Value().value<Money>(); }
    // A new line typed and confirmed; an empty amount is left as the line proposes it.
    void riga(const char* causale, const char* conto, const QString& dare, const QString& avere) {
        clicca("PNuovaRiga");
        scegli("Causale", QString::fromLatin1(causale));
        scegli("Conto", QString::fromLatin1(conto));
        if (!dare.isEmpty())
            digita("ImpoDare", dare);
        if (!avere.isEmpty())
            digita("ImpoAvere", avere);
        clicca("ConfermaRiga");
    }
    // Runs a query and gives each record as one string with its values joined by a bar, for
    // example "200|200.010|0|100". Dates come out as 2024-03-15, booleans as true or false, and
    // nulls as nothing between two bars. A query without records gives an empty list.
    QStringList righe(const QString& sql) {
        auto rs = db->OpenRecordSet(sql, true);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList valori;
            for (int i = 0; i < rs->mFields().Count(); ++i) {
                const QVariant v = rs->mFields().Item(i).Value();
                // The exact type is checked as well, since other values may be convertible to
                // Money without being amounts. Amounts are written without decimals, so 150 units
                // read "150".
                valori << (v.canConvert<Money>() && v.userType() == qMetaTypeId<Money>() ? v.value<Money>().toString(0)
                                                                                         : v.toString());
            }
            out << valori.join(u'|');
        }
        rs->mClose();
        return out;
    }
    // Opens a stored entry as the user does: its number goes in the field of the first tab, then
    // the button is clicked.
    void apri(int numero) {
        shell::impostaValoreCampo(f->Rt1(), numero);
        clicca("apri");
    }
    // An entry stored beforehand: debit 100 on 100.010, credit 100 on 200.010.
    void articolo(int numero, bool duplicabile) {
        // Only the header depends on duplicabile: true makes the entry a model that a new one can
        // start from. The ID is not given here, so a test that needs it reads it back.
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, CfpA, ContoA, "
                                   "Duplicabile, DescrArtDupl) VALUES (?, ?, ?, '', 0, 'P', '100.010', 'P', "
                                   "'200.010', ?, 'stipendi')"),
                    {ge.Anno, numero, QDate(ge.Anno, 2, 1), duplicabile});
        // Each of the two lines names the other's account as its counter-account, which lets the
        // tests see whether a later save keeps, copies or drops it.
        db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, Causale, CFP, Conto, Descrizione, "
                                   "ImpoDare, ImpoAvere, CFPControp, ContoControp) VALUES (?, ?, 100, 'GC', 'P', "
                                   "'100.010', 'febbraio', 100, 0, 'P', '200.010')"),
                    {ge.Anno, numero});
        db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, Causale, CFP, Conto, Descrizione, "
                                   "ImpoDare, ImpoAvere, CFPControp, ContoControp) VALUES (?, ?, 200, 'GC', 'P', "
                                   "'200.010', 'febbraio', 0, 100, 'P', '100.010')"),
                    {ge.Anno, numero});
    }

    // Another workstation opens entry 1 and saves it: "bloccato" when it must find it held, "libero" when not.
    void altraPostazione(const char* attesa) {
        QObject owner;
        // The other process shares no variables with this one, so the year and the expected
        // outcome travel in its environment, where the DISABLED_ test at the end reads them.
        auto env = testing_support::companyEnvironment(company);
        env.insert(QStringLiteral("JOURNAL_ANNO"), QString::number(ge.Anno));
        env.insert(QStringLiteral("JOURNAL_ATTESA"), QString::fromLatin1(attesa));
        QProcess* altra = testing_support::startOtherWorkstation(
            &owner, QStringLiteral("AltraPostazioneMovimenti.DISABLED_ApreEScriveArticoloUno"), env);
        // The exit code means something only once the process has ended. A failed check over there
        // gives a code other than zero, and its output is shown here. A failed assertion here
        // leaves just this helper; the calling test goes on.
        ASSERT_TRUE(altra->waitForFinished(120000)) << altra->readAll().toStdString();
        EXPECT_EQ(altra->exitCode(), 0) << altra->readAll().toStdString();
    }

    std::unique_ptr<Mdb> db;
    // Points to a window this fixture does not own: once a test closes the window, f must not be
    // used again.
    Movimenti* f = nullptr;
};

TEST_F(FinestraMovimenti, ABalancedEntryIsSavedWithItsSidesAndCounterAccounts) {
    clicca("Nuovo");
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo articolo contabile"));
    // No entry is stored yet, so the number announced is 1.
    EXPECT_EQ(f->campo<QLabel>(QStringLiteral("ProbabileNumDoc"))->text(), QStringLiteral("1"));
    EXPECT_TRUE(f->campo<QCheckBox>(QStringLiteral("ContropAutomatiche"))->isChecked());
    f->campo<IDati>(QStringLiteral("Dt"))->setValue(QDate(ge.Anno, 3, 15));

    // The first two lines leave debit 150 against credit 100, so 50 of credit is still missing.
    riga("GC", "100.010", QStringLiteral("150"), {});
    riga("GC", "200.010", {}, QStringLiteral("100"));
    // The repeating causal comes again with the amount that balances the lines.
    clicca("PNuovaRiga");
    EXPECT_EQ(f->campo<Rt>(QStringLiteral("Causale"))->Value().toString(), QStringLiteral("GC"));
    // 150 - 100 = 50, proposed on the credit side because debit is the larger.
    EXPECT_EQ(importo("ImpoAvere"), Money::fromUnits(50));
    EXPECT_EQ(f->campo<QLabel>(QStringLiteral("L_nuova_vecchiariga"))->text(), QStringLiteral("nuova riga"));
    // Positions go up by 100: after 100 and 200 comes 300.
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("Posi"))->Value().toInt(), 300);
    // Only the account is chosen; the proposed causal and amount are confirmed as they stand.
    scegli("Conto", QStringLiteral("200.020"));
    clicca("ConfermaRiga");
    EXPECT_EQ(importo("TotDare"), Money::fromUnits(150));
    EXPECT_EQ(importo("TotAvere"), Money::fromUnits(150));
    EXPECT_TRUE(importo("Sbilancio").isZero());

    dialogs.expectMessage(QStringLiteral("ARTICOLO CONTABILE 1 memorizzato\nannotare il numero"));
    clicca("Conferma");
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
    // One account on the debit side is named, while the two on the credit side become DIVERSI with
    // an empty CfpA, hence the two bars in a row.
    EXPECT_EQ(righe(QStringLiteral("SELECT NumDoc, Dt, CFP, Conto, CfpA, ContoA FROM Articoli")),
              QStringList{QStringLiteral("1|%1-03-15|P|100.010||DIVERSI").arg(ge.Anno)});
    // The debit line faces two accounts: it keeps the first, 200.010, and is flagged as having
    // several. Both credit lines face 100.010 alone, so their flag is false.
    EXPECT_EQ(righe(QStringLiteral("SELECT Posi, Conto, ImpoDare, ImpoAvere, ContoControp, DiversiControp FROM "
                                   "Movimenti ORDER BY Posi")),
              (QStringList{"100|100.010|150|0|200.010|true", "200|200.010|0|100|100.010|false",
                           "300|200.020|0|50|100.010|false"}));

    // The next entry proposes the date of the last one saved.
    clicca("Nuovo");
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("Dt"))->Value().toDate(), QDate(ge.Anno, 3, 15));
    EXPECT_EQ(f->campo<QLabel>(QStringLiteral("ProbabileNumDoc"))->text(), QStringLiteral("2"));
}

// Each help icon opens the help of its own key.
TEST_F(FinestraMovimenti, EachHelpIconHasItsOwnHelpFile) {
    // The loop goes through every icon with this name and keeps the one that has no grid among its
    // parents up to the window. Taking the first match could pick a grid's own icon.
    for (const char* icona : {"QvHelp1", "QvHelp2"}) {
        brelano::QvHelp* h = nullptr;
        for (auto* c : f->findChildren<brelano::QvHelp*>(QLatin1String(icona))) {
            bool inGriglia = false; // a grid carries a help icon of its own
            for (QWidget* p = c->parentWidget(); p && p != f; p = p->parentWidget())
                inGriglia = inGriglia || qobject_cast<Grid*>(p);
            if (!inGriglia)
                h = c;
        }
        ASSERT_NE(h, nullptr) << icona;
        // For QvHelp1 the key is Movimenti-QvHelp1, and the PDF has the same name.
        EXPECT_EQ(h->chiavi().fileKey, QStringLiteral("Movimenti-") + QLatin1String(icona));
        EXPECT_TRUE(h->chiavi().pdf.endsWith(QStringLiteral("/QvHelpPdf/Movimenti-") + QLatin1String(icona) +
                                             QStringLiteral(".pdf")));
    }
}

TEST_F(FinestraMovimenti, AnUnbalancedEntryIsRefusedAndNothingIsWritten) {
    clicca("Nuovo");
    // SPB does not repeat, so the lines carry only what is typed here.
    riga("SPB", "100.010", QStringLiteral("100"), {});
    riga("SPB", "200.010", {}, QStringLiteral("99,99"));
    // 100 - 99,99 leaves one cent, the smallest difference that can be typed with two decimals. In
    // raw units that is 100, a whole unit being 10000.
    EXPECT_EQ(importo("Sbilancio"), Money::fromRaw(100));
    dialogs.expectMessage(QStringLiteral("Sbilancio"));
    clicca("Conferma");
    // Header and lines are checked separately, since a save that stopped halfway could leave one
    // without the other.
    EXPECT_TRUE(righe(QStringLiteral("SELECT NumDoc FROM Articoli")).isEmpty());
    EXPECT_TRUE(righe(QStringLiteral("SELECT NumDoc FROM Movimenti")).isEmpty());
    EXPECT_EQ(f->SSTab1()->currentIndex(), 1) << "the entry stays open";

    // A line without account is refused, and so is a position already taken.
    clicca("PNuovaRiga");
    scegli("Causale", QStringLiteral("SPB"));
    // The causal is chosen but the account is not, and one of the two missing is enough to refuse
    // the line.
    dialogs.expectMessage(QStringLiteral("manca causale o conto"));
    clicca("ConfermaRiga");
    scegli("Conto", QStringLiteral("200.010"));
    // 100 is the position of the first line typed above. The account is now present, so the
    // position is the only thing left to refuse.
    digita("Posi", QStringLiteral("100"));
    dialogs.expectMessage(QStringLiteral("posizione già esistente"));
    clicca("ConfermaRiga");
    // Both refusals leave the line open, with what was typed still there to correct.
    EXPECT_TRUE(f->campo<QWidget>(QStringLiteral("FrameRiga"))->isVisibleTo(f));
}

TEST_F(FinestraMovimenti, AStoredEntryIsOpenedChangedAndDeleted) {
    articolo(1, false);
    apri(1);
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("articolo n. 1"));
    // Automatic counter-accounts are on for a new entry and off for a stored one, so saving does
    // not replace the counter-accounts already there.
    EXPECT_FALSE(f->campo<QCheckBox>(QStringLiteral("ContropAutomatiche"))->isChecked());
    EXPECT_EQ(importo("TotDare"), Money::fromUnits(100));

    // The second line picked in the grid: its credit becomes 70, and a new line takes the other 30.
    f->campo<Grid>(QStringLiteral("GrigliaRighe"))->DblClickAuto(1);
    // Grid rows count from 0, so row 1 is the line at position 200.
    EXPECT_EQ(f->campo<Rt>(QStringLiteral("Conto"))->Value().toString(), QStringLiteral("200.010"));
    EXPECT_EQ(f->campo<QLabel>(QStringLiteral("L_nuova_vecchiariga"))->text(), QStringLiteral("riga esistente"));
    clicca("VisSaldo");
    EXPECT_TRUE(f->campo<QLabel>(QStringLiteral("LabelTA"))->text().contains(QStringLiteral("100,00")));
    clicca("Command2");
    digita("ImpoAvere", QStringLiteral("70"));
    clicca("ConfermaRiga");
    // Both amounts are left empty: GC repeats, so the line proposes the missing 100 - 70 = 30 on
    // the credit side.
    riga("GC", "200.020", {}, {});
    EXPECT_EQ(importo("TotAvere"), Money::fromUnits(100));
    dialogs.expectMessage(QStringLiteral("ARTICOLO CONTABILE 1 memorizzato"));
    clicca("Conferma");
    // The header named 200.010 before; with 200.020 added the credit side has two accounts, so it
    // changes to DIVERSI.
    EXPECT_EQ(righe(QStringLiteral("SELECT ContoA FROM Articoli")), QStringList{"DIVERSI"});
    // The changed line keeps its counter-account. The added one has none, because the automatic
    // ones are off for this entry.
    EXPECT_EQ(righe(QStringLiteral("SELECT Posi, Conto, ImpoAvere, ContoControp FROM Movimenti ORDER BY Posi")),
              (QStringList{"100|100.010|0|200.010", "200|200.010|70|100.010", "300|200.020|30|"}))
        << "the stored counter-accounts stay";

    apri(1);
    // The first answer is No, and the entry must still be there and still open, since the second
    // click follows without opening it again.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione ARTICOLO CONTABILE ?"), Answer::No);
    clicca("Elimina");
    EXPECT_EQ(righe(QStringLiteral("SELECT NumDoc FROM Articoli")), QStringList{"1"});
    // The question comes first and the notice after the deletion; both are queued before the click
    // that runs them.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione ARTICOLO CONTABILE ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Articolo contabile 1 eliminato"));
    clicca("Elimina");
    EXPECT_TRUE(righe(QStringLiteral("SELECT NumDoc FROM Articoli")).isEmpty());
    // The lines must go with their header, or they would stay behind without an entry.
    EXPECT_TRUE(righe(QStringLiteral("SELECT NumDoc FROM Movimenti")).isEmpty());
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
}

TEST_F(FinestraMovimenti, AModelEntryStartsANewEntryWithItsLines) {
    // Stored as a model, so that it is offered in the list opened below.
    articolo(1, true);
    clicca("Sdoppia");
    EXPECT_TRUE(f->campo<QWidget>(QStringLiteral("FrameDupl"))->isVisibleTo(f));
    f->campo<Grid>(QStringLiteral("GridArtDup"))->DblClickAuto(0);
    EXPECT_FALSE(f->campo<QWidget>(QStringLiteral("FrameDupl"))->isVisibleTo(f));
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo articolo contabile"));
    // Off here too, as for a stored entry: the counter-accounts are to come from the model.
    EXPECT_FALSE(f->campo<QCheckBox>(QStringLiteral("ContropAutomatiche"))->isChecked());
    // The new entry does not inherit the flag, otherwise each copy would become one more model in
    // the list.
    EXPECT_FALSE(f->campo<IDati>(QStringLiteral("Duplicabile"))->Value().toBool());
    EXPECT_EQ(importo("TotDare"), Money::fromUnits(100));
    dialogs.expectMessage(QStringLiteral("ARTICOLO CONTABILE 2 memorizzato"));
    clicca("Conferma");
    // Lines, amounts and counter-accounts of entry 2 equal those of the model; only the number
    // differs.
    EXPECT_EQ(righe(QStringLiteral("SELECT Posi, Conto, ImpoDare, ImpoAvere, ContoControp FROM Movimenti WHERE "
                                   "NumDoc = 2 ORDER BY Posi")),
              (QStringList{"100|100.010|100|0|200.010", "200|200.010|0|100|100.010"}));
    EXPECT_EQ(righe(QStringLiteral("SELECT Duplicabile FROM Articoli WHERE NumDoc = 2")), QStringList{"false"});
}

TEST_F(FinestraMovimenti, TheScannedDocumentIsStoredShownAndRemovedWithTheEntry) {
    articolo(1, true);
    // The file is named after the ID of the entry, not its number, inside a folder for the year.
    // The ID is read from the database because the set-up did not choose it.
    const QString pdf = company.companyDir() + QStringLiteral("/Tesmora/PrimaNota/%1/").arg(ge.Anno) +
                        righe(QStringLiteral("SELECT ID FROM Articoli WHERE NumDoc = 1")).value(0) +
                        QStringLiteral(".pdf");
    // Looks the control up again at each use, so no pointer to it is kept from one opened entry to
    // the next.
    const auto scan = [this] { return f->campo<brelano::QvScanCtrl>(QStringLiteral("QvScanCtrl1")); };
    apri(1);
    ASSERT_NE(scan(), nullptr);
    EXPECT_FALSE(scan()->visto());
    {
        // A real one-page PDF written to the control's temporary path takes the place of the
        // scanner. The painter is destroyed before the writer at the end of the block, so the file
        // is complete before Conferma stores it.
        QPdfWriter scritto(scan()->NomeImmagineTmp);
        QPainter p(&scritto);
        p.drawText(100, 100, QStringLiteral("ricevuta"));
    }
    dialogs.expectMessage(QStringLiteral("ARTICOLO CONTABILE 1 memorizzato"));
    clicca("Conferma");
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    {
        platform::PdfDocument letto;
        ASSERT_GT(letto.load(pdf), 0);
        // The title is made of the accounts of the entry and the keywords carry its number, so
        // these come from the entry and not from the scanned page.
        EXPECT_EQ(letto.info(platform::PdfDocument::Title), QStringLiteral("100.010 200.010"));
        EXPECT_EQ(letto.info(platform::PdfDocument::Subject), QStringLiteral("Registrazione primanota"));
        EXPECT_EQ(letto.info(platform::PdfDocument::Keywords), QStringLiteral("Articolo n.: 1"));
    }
    apri(1);
    // On opening the entry again, the stored document is found and reported by the control.
    EXPECT_TRUE(scan()->visto());

    // A new entry from this model starts with no document of its own.
    clicca("Sdoppia");
    f->campo<Grid>(QStringLiteral("GridArtDup"))->DblClickAuto(0);
    // The control still showed the model's document a moment ago; it must be cleared, or saving
    // would file that document under entry 2 too.
    EXPECT_FALSE(scan()->visto());
    dialogs.expectMessage(QStringLiteral("ARTICOLO CONTABILE 2 memorizzato"));
    clicca("Conferma");
    // Files are counted in the whole folder, because a wrongly stored copy would have another ID
    // as its name.
    EXPECT_EQ(QDir(QFileInfo(pdf).path()).entryList({QStringLiteral("*.pdf")}).size(), 1);

    apri(1);
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione ARTICOLO CONTABILE ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Articolo contabile 1 eliminato"));
    clicca("Elimina");
    // Deleting the entry also removes its document from the disk.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(FinestraMovimenti, LeavingAnOpenEntryAsksFirstAndTabFollowsTheLayout) {
    clicca("Nuovo");
    clicca("PNuovaRiga");
    // The window is shown and its events processed first, because the tab order is compared with
    // where the controls lie.
    f->show();
    QCoreApplication::processEvents();
    // The steps are joined into text so that a failure prints the ones that stray from the layout.
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f).join(QStringLiteral(", ")).toStdString(), "");

    // Saving with a line open asks whether to go on; No keeps the line.
    dialogs.expectMessage(QStringLiteral("APERTA : proseguo ?"), Answer::No);
    clicca("Conferma");
    EXPECT_TRUE(f->campo<QWidget>(QStringLiteral("FrameRiga"))->isVisibleTo(f));

    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::No);
    // Changing the tab from code raises the same question as a click on it. On No the window puts
    // the second tab back.
    f->SSTab1()->setCurrentIndex(0);
    EXPECT_EQ(f->SSTab1()->currentIndex(), 1) << "No keeps the entry";
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
    f->SSTab1()->setCurrentIndex(0);
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
    // With no entry open the second tab is disabled, so it cannot be reached until an entry is
    // opened or started.
    EXPECT_FALSE(f->SSTab1()->isTabEnabled(1));
}

// The line's job binoculars list a customer line's own jobs, and every open job on any other line; the chosen job
// comes back into the field with its reference.
TEST_F(FinestraMovimenti, TheLineJobIsPickedAmongTheCustomersJobs) {
    // One job belongs to C1 and two to C2, each in a different state, so the number of rows listed
    // tells the filtered list from the full one.
    db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C1', 'Rossi'), ('C2', 'Bianchi')"));
    db->Execute(QStringLiteral("INSERT INTO Commesse (NumDoc, Cliente, RifInt, Stato) VALUES (5, 'C1', 'cantiere', "
                               "'10'), (6, 'C2', 'officina', '00'), (7, 'C2', 'magazzino', '20')"));
    struct Caso {
        const char* cfp;
        const char* conto;
        const char* filtro;
        int elencate;
        int scelta; // the second row listed
    };
    clicca("Nuovo");
    clicca("PNuovaRiga");
    // For customer C2 the list is 6 and 7, so the second row is 7. For an account it is 5, 6 and
    // 7, and the second row is 6. Both cases use the same open line, so the filter must follow the
    // line as it changes.
    for (const Caso& c : {Caso{"C", "C2", "C2", 2, 7}, Caso{"P", "100.010", "", 3, 6}}) {
        scegli("CFP", QString::fromLatin1(c.cfp));
        scegli("Conto", QString::fromLatin1(c.conto));
        Rt* commessa = f->campo<Rt>(QStringLiteral("Commessa"));
        // Rows count from 0: 1 picks the second one.
        const auto scelta = jobs_test::scegliCommessa(commessa, 1);
        EXPECT_EQ(scelta.cliente.toStdString(), c.filtro) << c.cfp;
        EXPECT_EQ(scelta.elencate, c.elencate) << c.cfp;
        EXPECT_EQ(commessa->Value().toInt(), c.scelta) << c.cfp;
        EXPECT_FALSE(commessa->Descrizione()->text().isEmpty()) << c.cfp;
    }
}

// Another workstation, while the entry is shown here, can neither open it nor write it; once the window lets it go,
// it opens it.
TEST_F(FinestraMovimenti, AnEntryShownHereIsHeldFromTheOtherWorkstations) {
    articolo(1, false);
    apri(1);
    const auto prova = [this](const char* attesa) { altraPostazione(attesa); };
    // Nothing is changed or saved here yet; having the entry open in the window is enough to hold
    // it.
    prova("bloccato");
    EXPECT_EQ(righe(QStringLiteral("SELECT Descrizione FROM Movimenti ORDER BY Posi")),
              (QStringList{"febbraio", "febbraio"}))
        << "nothing written elsewhere";

    // Saved here as shown; the window then lets the entry go.
    dialogs.expectMessage(QStringLiteral("ARTICOLO CONTABILE 1 memorizzato"));
    clicca("Conferma");
    prova("libero");
    // Both lines now carry the other workstation's text, so it really wrote the entry and did not
    // merely open it.
    EXPECT_EQ(righe(QStringLiteral("SELECT Descrizione FROM Movimenti ORDER BY Posi")),
              (QStringList{"altra postazione", "altra postazione"}));
}

TEST_F(FinestraMovimenti, AnEntryLeftUnsavedIsLetGoForTheOtherWorkstations) {
    articolo(1, false);
    // The order matters: closing the window destroys what f points to, so that way has to be the
    // last one.
    const struct {
        const char* come;
        std::function<void()> lascia;
    } modi[] = {
        {"back to the first tab", [&] { f->SSTab1()->setCurrentIndex(0); }},
        {"closing the window",
         [&] {
             // The close is carried through by the events processed next, and only then is the
             // window expected to be gone. A failed assertion here leaves the lambda, not the
             // test.
             f->parentWidget()->close();
             QCoreApplication::processEvents();
             ASSERT_EQ(ge.FormAperta(QStringLiteral("Movimenti")), nullptr);
         }},
    };
    for (const auto& modo : modi) {
        SCOPED_TRACE(modo.come);
        // The second round can open the entry only if the other workstation has let it go in turn
        // after the first.
        apri(1);
        ASSERT_EQ(f->SSTab1()->currentIndex(), 1);
        // Both ways of leaving ask, even though nothing was changed in the entry.
        dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
        modo.lascia();
        altraPostazione("libero");
    }
    // No expected message is left over, which proves that the question was really asked both
    // times.
    EXPECT_EQ(dialogs.pending(), 0u);
}

// The other workstation: opens entry 1 as the window does, then saves it with new descriptions; "bloccato" when
// the entry must be held elsewhere (not opened, nothing saved), "libero" when both must succeed.
TEST(AltraPostazioneMovimenti, DISABLED_ApreEScriveArticoloUno) {
    testing_support::ScriptedDialogs dialogs;
    dialogs.abandonWaits = true; // a write that waits on the held entry gives up at once
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    const int anno = qEnvironmentVariable("JOURNAL_ANNO").toInt();
    const bool bloccato = qEnvironmentVariable("JOURNAL_ATTESA") == u"bloccato";
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        auto testata =
            db->OpenRecordSet(QStringLiteral("SELECT * FROM Articoli WHERE Anno = ? AND NumDoc = 1"), {anno});
        if (bloccato)
            dialogs.expectMessage(QStringLiteral("Il record è bloccato"));
        // True here means that the record could not be taken because it is held elsewhere; false
        // means that it was opened.
        EXPECT_EQ(testata->FindFirst(QStringLiteral("NumDoc = 1"), false, true), bloccato);
        // Closed before saving, so that this program's own hold on the record does not stand in
        // the way of Salva.
        testata->mClose();

        journal::RegolePrimaNota regole(ge, *db);
        journal::ArticoloPrimaNota a;
        // Reading must succeed in both cases: the hold stops opening for change and writing, not
        // loading.
        ASSERT_TRUE(regole.Carica(anno, 1, a));
        for (journal::RigaPrimaNota& r : a.Righe)
            r.Descrizione = QStringLiteral("altra postazione");
        // Starts as false because a refusal can come back as a value or as an exception, and the
        // exception skips the assignment. Both count as not saved.
        bool salvato = false;
        try {
            salvato = !regole.Salva(a).has_value();
        } catch (const std::exception&) {
        }
        EXPECT_EQ(salvato, !bloccato);
    }
    // The rules refer to db, so their block ends before it is closed.
    db->mClose();
}

} // namespace
