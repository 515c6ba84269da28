// The customer and supplier windows as a user works them: the code proposed and its scheme question, a customer
// with destinations and an archived document created, changed and deleted, a refused save keeping what was typed,
// the VAT-number warnings, the steps to the next code, and the supplier twin's settings.
#include "Contabilita/parties/CliFor.h"
#include "Contabilita/parties/RegoleCliFor.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Mpu/PdfMailFrm.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "OCX/QvScanCtrl/QvScanCtrl.h"
#include "platform/IniFile.h"
#include "platform/pdf/PdfDocument.h"
#include "testing/TabOrder.h"
#include "testing/WindowDriver.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

using parties::CliFor;
using platform::Answer;
using shell_test::ShellTest;

const QString kGiaEsistente = QStringLiteral("GIA' ESISTENTE");
// Breaks off inside the parenthesis. The tests expect a telling part of a message, as with
// "proseguo" further down for a much longer question.
const QString kPivaErrata = QStringLiteral("PARTITA IVA ERRATA\n(oppure potrebbe trattarsi di codice fiscale o p.iva");

// A code can go without a proposal in two ways. 9999 and 12345 leave no room on four digits and
// set `esaurita`; A100, 1.5 and the six-digit 123456 give no proposal but do not set it. An empty
// table starts at 0001, and a short 999 leads to 1000.
TEST(PartyCodes, TheNextCodeFollowsTheHighestNumberOnFourDigits) {
    const struct {
        const char* ultimo;
        const char* proposto;
        bool esaurita;
    } casi[] = {
        {"", "0001", false}, {"0041", "0042", false}, {"999", "1000", false}, {"12345", "", true},
        {"9999", "", true},  {"A100", "", false},     {"123456", "", false},  {"1.5", "", false},
    };
    for (const auto& c : casi) {
        const parties::Proposta p = parties::PropostaCodice(QString::fromLatin1(c.ultimo));
        EXPECT_EQ(p.codice, QString::fromLatin1(c.proposto)) << c.ultimo;
        EXPECT_EQ(p.esaurita, c.esaurita) << c.ultimo;
    }
    // The scheme is exactly four digits. 00012 falls outside although its value would fit, and so
    // do a letter, a point and the empty code.
    for (const char* fuori : {"12", "00012", "A001", "1.23", ""})
        EXPECT_TRUE(parties::CodiceFuoriSchema(QString::fromLatin1(fuori))) << fuori;
    EXPECT_FALSE(parties::CodiceFuoriSchema(QStringLiteral("0012")));
}

// Opens the accounting database on its own handle, beside the windows under test, to prepare rows
// and to check what was saved. The two customers are chosen with care: 999 and 1000 sort
// differently as text and as numbers, and of the two only 999 has a VAT number.
class PartyWindow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // Two summary accounts for customers and one for suppliers. A new customer is expected to
        // start with 110.010, the first of its side.
        db->Execute(QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('110.010', 'Clienti Italia', "
                                   "'C'), ('110.020', 'Clienti estero', 'C'), ('210.010', 'Fornitori', 'F')"));
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Piva, Conto) VALUES ('999', 'Rossi spa', "
                                   "'00743110157', '110.010'), ('1000', 'Bianchi srl', '', '110.010')"));
        // Each customer has a second row here with its code, side and name. The tests check that
        // the windows keep it in step when a party is created, renamed or deleted.
        db->Execute(QStringLiteral("INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('999', 'C', "
                                   "'Rossi spa'), ('1000', 'C', 'Bianchi srl')"));
    }
    void TearDown() override {
        db->mClose();
        ShellTest::TearDown();
    }
    // Writes one setting to the configuration file the program reads. The tests call it before
    // opening the window whose behaviour depends on it.
    void config(const QString& chiave, const QString& valore) {
        platform::IniFile(ge.dbx).write(QStringLiteral("config"), chiave, valore);
    }
    // Opens the window from the menu, as a user does. The result is null when no such window is
    // open or it is of another class, so callers assert on it first.
    CliFor* apre(const char* voce, const char* finestra) {
        general->Clicca(QString::fromLatin1(voce));
        QCoreApplication::processEvents();
        return dynamic_cast<CliFor*>(ge.FormAperta(QString::fromLatin1(finestra)));
    }
    // Null when the window has no control of that name. The supplier test relies on this to show
    // that a control was never created.
    template <class W = QWidget> W* controllo(QWidget* f, const char* nome) {
        return f->findChild<W*>(QString::fromLatin1(nome));
    }
    void digita(QWidget* f, const char* nome, const QString& testo) {
        testing_support::type(f, nome, testo, testing_support::Leave::LostFocus);
    }
    QString valore(QWidget* f, const char* nome) { return shell::valoreCampo(controllo(f, nome)).toString(); }
    void clicca(QWidget* f, const char* nome) { testing_support::click(f, nome); }
    void apriCodice(CliFor* f, const QString& codice) {
        shell::impostaValoreCampo(f->Rt1(), codice);
        clicca(f, "apri");
    }
    // The record counts as open when its tabs are not hidden and the outer tab is on page 1. A
    // successful save or deletion is recognised by this turning false.
    bool aperto(CliFor* f) { return f->SSTab2()->isVisibleTo(f) && f->SSTab1()->currentIndex() == 1; }
    // Adds one confirmed row to the destination list. The record must be open and its default
    // destination blank, otherwise the first click brings a refusal instead of a row.
    void destinazione(CliFor* f, const QString& ragSoc, const QString& localita) {
        clicca(f, "PNuovaRiga");
        digita(f, "RagSoc1Dest_R", ragSoc);
        digita(f, "LocalitaDest_R", localita);
        clicca(f, "ConfermaRiga");
    }
    // One string per row, columns joined by | in SELECT order. A null and an empty column both
    // show as nothing between the bars, as in "1002|".
    QStringList righe(const QString& sql) {
        auto rs = db->OpenRecordSet(sql, true);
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
    // A one-page PDF put where the archive window leaves the document the user attached.
    static void allega(const QString& percorso) {
        QPdfWriter pdf(percorso);
        // Declared after the writer, so it is destroyed first and ends the painting before the
        // writer goes. The file is therefore complete when the function returns.
        QPainter p(&pdf);
        p.drawText(100, 100, QStringLiteral("visura"));
    }
    // The file is named after the row's ID, not after its code, so the path stays the same when
    // the customer is renamed. Ask for it while the code exists: for an unknown code the ID part
    // would be empty.
    QString archivio(const QString& codice) {
        return company.companyDir() + QStringLiteral("/Tesmora/Clienti/") +
               righe(QStringLiteral("SELECT ID FROM Clienti WHERE Cod = '") + codice + u'\'').value(0) +
               QStringLiteral(".pdf");
    }

    std::unique_ptr<Mdb> db;
};

// Follows a single customer from creation to deletion. Each stage starts from what the one before
// left in the window and in the tables, so the stages can't be reordered or run alone.
TEST_F(PartyWindow, ACustomerIsCreatedChangedAndDeletedWithItsDestinationsAndArchivedDocument) {
    config(QStringLiteral("CodficaCliFor"), QStringLiteral("1"));
    CliFor* f = apre("ApreClienti", "Clienti");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Archivio Clienti"));

    clicca(f, "Nuovo");
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo cliente"));
    // As text, 999 would come after 1000 and the proposal would be 1000, a code already taken.
    EXPECT_EQ(valore(f, "UltimoCodice"), QStringLiteral("1000")) << "codes compare as numbers";
    EXPECT_EQ(valore(f, "Cod"), QStringLiteral("1001"));
    EXPECT_EQ(valore(f, "Conto"), QStringLiteral("110.010"));
    EXPECT_EQ(valore(f, "Prezzi123"), QStringLiteral("1"));
    digita(f, "RagSoc1", QStringLiteral("Verdi & C. s.n.c."));
    digita(f, "Piva", QStringLiteral("12345678903"));

    // The list and the default destination exclude each other.
    digita(f, "RagSoc1Dest", QStringLiteral("Magazzino"));
    dialogs.expectMessage(QStringLiteral("per inserire nell'elenco destinazioni bisogna lasciare in bianco"));
    clicca(f, "PNuovaRiga");
    digita(f, "RagSoc1Dest", QString());
    destinazione(f, QStringLiteral("Deposito nord"), QStringLiteral("Torino"));
    destinazione(f, QStringLiteral("Deposito sud"), QStringLiteral("Bari"));
    dialogs.expectMessage(QStringLiteral("bisogna che elenco destinazioni sia vuoto"));
    digita(f, "CapDest", QStringLiteral("10100"));
    EXPECT_TRUE(valore(f, "CapDest").isEmpty());
    // The document is laid in the temporary place before the save, since the save is what should
    // carry it into the archive.
    allega(f->QvScanCtrl1()->NomeImmagineTmp);

    // A destination still open: No keeps everything on screen, Yes drops the row and saves.
    clicca(f, "PNuovaRiga");
    digita(f, "RagSoc1Dest_R", QStringLiteral("mai confermata"));
    dialogs.expectMessage(QStringLiteral("RIGA DESTINAZIONE APERTA : proseguo ?"), Answer::No);
    clicca(f, "Conferma");
    EXPECT_TRUE(aperto(f));
    dialogs.expectMessage(QStringLiteral("RIGA DESTINAZIONE APERTA : proseguo ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod 1001 memorizzato"));
    clicca(f, "Conferma");
    EXPECT_FALSE(aperto(f));
    EXPECT_EQ(righe(QStringLiteral("SELECT RagSoc1, Piva, Conto FROM Clienti WHERE Cod = '1001'")),
              QStringList{QStringLiteral("Verdi & C. s.n.c.|12345678903|110.010")});
    // Positions 1 and 2 belong to the confirmed rows. The row dropped by answering Yes has left no
    // trace.
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Posi, RagSoc1Dest_R, LocalitaDest_R FROM Destinazioni_R ORDER BY "
                                   "Posi")),
              (QStringList{QStringLiteral("1001|1|Deposito nord|Torino"), QStringLiteral("1001|2|Deposito sud|Bari")}));
    EXPECT_EQ(righe(QStringLiteral("SELECT Descrizione FROM ContiClientiFornitori WHERE Cod = '1001' AND CFP = 'C'")),
              QStringList{QStringLiteral("Verdi & C. s.n.c.")});
    const QString pdf = archivio(QStringLiteral("1001"));
    ASSERT_TRUE(QFile::exists(pdf));
    {
        // The inner block ends the reader's life before later stages work on the same file.
        platform::PdfDocument letto;
        ASSERT_GT(letto.load(pdf), 0);
        EXPECT_EQ(letto.info(platform::PdfDocument::Title), QStringLiteral("1001 Verdi & C. s.n.c."));
        EXPECT_EQ(letto.info(platform::PdfDocument::Subject), QStringLiteral("Archivio clienti"));
    }

    // Renamed, its first destination deleted: the rest moves to the new code, numbered as before.
    apriCodice(f, QStringLiteral("1001"));
    ASSERT_TRUE(aperto(f));
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("cliente 1001 Verdi & C. s.n.c."));
    EXPECT_TRUE(f->QvScanCtrl1()->visto());
    ASSERT_EQ(f->destinazioni().size(), 2u);
    // Selects the first row, Deposito nord, which is the one the delete button then acts on.
    f->GrigliaRighe_Trovato(0);
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione Destinazione ?"), Answer::Yes);
    clicca(f, "EliminaRiga");
    destinazione(f, QStringLiteral("Deposito est"), QStringLiteral("Udine"));
    digita(f, "Cod", QStringLiteral("1002"));
    dialogs.expectMessage(QStringLiteral("Cod 1002 memorizzato"));
    clicca(f, "Conferma");
    // Position 1 is left empty: Deposito sud keeps 2 and the new row takes 3. Both rows follow the
    // customer to its new code.
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Posi, RagSoc1Dest_R FROM Destinazioni_R ORDER BY Posi")),
              (QStringList{QStringLiteral("1002|2|Deposito sud"), QStringLiteral("1002|3|Deposito est")}));
    // The pattern takes any last character after 100, so a look-up row left behind under 1001
    // would show up here.
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod FROM ContiClientiFornitori WHERE CFP = 'C' AND Cod LIKE '100_'")),
              (QStringList{QStringLiteral("1000"), QStringLiteral("1002")}));
    EXPECT_TRUE(QFile::exists(pdf)) << "the row keeps its counter, and so its document";

    // A refused save changes nothing and leaves every typed value on screen.
    apriCodice(f, QStringLiteral("1002"));
    // One acceptable change together with a code already taken. The refusal has to hold back both,
    // not just the code.
    digita(f, "RagSoc2", QStringLiteral("seconda riga"));
    digita(f, "Cod", QStringLiteral("999"));
    dialogs.expectMessage(kGiaEsistente);
    clicca(f, "Conferma");
    EXPECT_TRUE(aperto(f));
    EXPECT_EQ(valore(f, "Cod"), QStringLiteral("999"));
    EXPECT_EQ(valore(f, "RagSoc2"), QStringLiteral("seconda riga"));
    EXPECT_EQ(f->destinazioni().size(), 2u);
    // The row is found by the highest ID because this customer was the last one inserted, whatever
    // code it has. Nothing after the bar means that the second name line was not written.
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, RagSoc2 FROM Clienti WHERE ID = (SELECT MAX(ID) FROM Clienti)")),
              QStringList{QStringLiteral("1002|")});

    // Deleted with its destinations, its look-up row and its document.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod 1002 eliminato"));
    clicca(f, "Elimina");
    EXPECT_FALSE(aperto(f));
    EXPECT_TRUE(righe(QStringLiteral("SELECT Cod FROM Clienti WHERE Cod = '1002'")).isEmpty());
    EXPECT_TRUE(righe(QStringLiteral("SELECT Cod FROM Destinazioni_R")).isEmpty());
    EXPECT_TRUE(righe(QStringLiteral("SELECT Cod FROM ContiClientiFornitori WHERE Cod = '1002'")).isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
}

// The number is examined on leaving the field, with nothing saved. Customer 1000 is used because
// it has no number of its own, so whatever is typed is new to it.
TEST_F(PartyWindow, TheVatFieldWarnsOfAWrongNumberAndOfOneStoredOnAnotherCode) {
    CliFor* f = apre("ApreClienti", "Clienti");
    ASSERT_NE(f, nullptr);
    apriCodice(f, QStringLiteral("1000"));
    // A number can fail its own check or be a duplicate, and the table has one reason at most per
    // line. 12345678904 differs from the valid 12345678903 in the last digit. The fiscal code in
    // small letters passes because the field has turned it into capitals before the check.
    const struct {
        const char* piva;
        bool errata;
        bool doppia;
    } casi[] = {
        {"12345678903", false, false},      // a valid VAT number
        {"RSSMRA85T10A562S", false, false}, // a valid fiscal code
        {"12345678904", true, false},       // wrong check digit
        {"1234567890A", true, false},       // a letter is no digit
        {"rssmra85t10a562s", false, false}, // the field writes capitals
        {"00743110157", false, true},       // stored on 999
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.piva);
        if (c.errata)
            dialogs.expectMessage(kPivaErrata);
        if (c.doppia)
            dialogs.expectMessage(QStringLiteral("partita iva già esistente su cod 999\nproseguo ugualmente"),
                                  Answer::No);
        digita(f, "Piva", QString::fromLatin1(c.piva));
        // Shows that the expected message did come. For the valid lines nothing was expected, so a
        // message there would fail the test.
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_EQ(valore(f, "Piva").isEmpty(), c.doppia) << "No empties the field";
    }
    // The No in the table emptied the field, so typing the same number asks again. Yes now leaves
    // it in place.
    dialogs.expectMessage(QStringLiteral("partita iva già esistente su cod 999"), Answer::Yes);
    digita(f, "Piva", QStringLiteral("00743110157"));
    EXPECT_EQ(valore(f, "Piva"), QStringLiteral("00743110157"));

    // The row's own number raises nothing (an unexpected message fails the test).
    apriCodice(f, QStringLiteral("999"));
    // The search for duplicates has to leave out the record being edited, or each visit to this
    // field would report 999 as a duplicate of itself.
    digita(f, "Piva", QStringLiteral("00743110157"));
    EXPECT_EQ(valore(f, "Piva"), QStringLiteral("00743110157"));
}

// Codes that are already alphanumeric, as the demo company's, leave no numbering to lose: nothing is asked.
TEST_F(PartyWindow, AnAlphanumericCodeAmongAlphanumericCodesIsSavedWithoutTheSchemeQuestion) {
    config(QStringLiteral("CodficaCliFor"), QStringLiteral("1"));
    // The numeric customers of the fixture have to go. With them in the table, C002 would break a
    // numbering in use and the question would be asked.
    db->Execute(QStringLiteral("DELETE FROM Clienti"));
    db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C001', 'Rossi spa', '110.010')"));
    CliFor* f = apre("ApreClienti", "Clienti");
    ASSERT_NE(f, nullptr);
    clicca(f, "Nuovo");
    digita(f, "Cod", QStringLiteral("C002"));
    digita(f, "RagSoc1", QStringLiteral("Verdi srl"));
    dialogs.expectMessage(QStringLiteral("Cod C002 memorizzato"));
    clicca(f, "Conferma");
    EXPECT_FALSE(aperto(f));
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(righe(QStringLiteral("SELECT RagSoc1 FROM Clienti WHERE Cod = 'C002'")),
              QStringList{QStringLiteral("Verdi srl")});
}

// Goes through three refusals and the two step buttons on the same window. Customer 12, saved in
// the first part, is needed by the stepping in the second.
TEST_F(PartyWindow, CodeSchemeQuestionStepsAndTheSummaryAccountOfAPartyInUse) {
    config(QStringLiteral("CodficaCliFor"), QStringLiteral("1"));
    CliFor* f = apre("ApreClienti", "Clienti");
    ASSERT_NE(f, nullptr);
    clicca(f, "Nuovo");
    // Two digits instead of four, while the existing codes are numeric: this brings the question.
    // No must leave the record open and unsaved.
    digita(f, "Cod", QStringLiteral("12"));
    dialogs.expectMessage(QStringLiteral("il programma non potrà più codificare automaticamente i prossimi clienti "
                                         "inseriti"),
                          Answer::No);
    clicca(f, "Conferma");
    EXPECT_TRUE(aperto(f));
    // A party needs a name.
    dialogs.expectMessage(QStringLiteral("proseguo"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("inserire la ragione sociale"));
    clicca(f, "Conferma");
    EXPECT_TRUE(aperto(f));
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM Clienti WHERE Cod = '12'")), QStringList{QStringLiteral("0")});
    digita(f, "RagSoc1", QStringLiteral("Neri"));
    dialogs.expectMessage(QStringLiteral("proseguo"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod 12 memorizzato"));
    clicca(f, "Conferma");

    // ">" saves quietly and shows the next code; at the end it stays on the list page.
    apriCodice(f, QStringLiteral("1000"));
    digita(f, "RagSoc2", QStringLiteral("filiale"));
    clicca(f, "Avanti");
    EXPECT_TRUE(aperto(f));
    // Stepping follows the codes as text, 1000, 12, 999, unlike the search for the last code,
    // which compares numbers. After 1000 therefore comes 12.
    EXPECT_EQ(valore(f, "Cod"), QStringLiteral("12"));
    EXPECT_EQ(righe(QStringLiteral("SELECT RagSoc2 FROM Clienti WHERE Cod = '1000'")),
              QStringList{QStringLiteral("filiale")});
    clicca(f, "Indietro");
    EXPECT_EQ(valore(f, "Cod"), QStringLiteral("1000"));
    // In that order 1000 is the lowest code, so a further step back closes the record.
    clicca(f, "Indietro");
    EXPECT_FALSE(aperto(f)) << "no code before the lowest";

    // A party named by a journal line keeps its summary account; a refused step stays on the record.
    db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, CFP, Conto) VALUES (2024, 1, 100, 'C', "
                               "'1000')"));
    apriCodice(f, QStringLiteral("1000"));
    // Typed along with the forbidden change, to show that the refusal puts back the account but
    // keeps the other text typed.
    digita(f, "RagSoc2", QStringLiteral("tenuto"));
    digita(f, "Conto", QString());
    // A step saves first. Since this save is refused, the window may not move on to the next code.
    dialogs.expectMessage(parties::MsgContoRiepilogativo());
    clicca(f, "Avanti");
    EXPECT_TRUE(aperto(f));
    EXPECT_EQ(valore(f, "Cod"), QStringLiteral("1000"));
    EXPECT_EQ(valore(f, "Conto"), QStringLiteral("110.010")) << "the account is put back";
    EXPECT_EQ(valore(f, "RagSoc2"), QStringLiteral("tenuto"));
    // The same journal line also prevents deletion. The confirmation is asked before the check,
    // hence two messages in this order.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Movimenti contabili"));
    clicca(f, "Elimina");
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod FROM Clienti WHERE Cod = '1000'")).size(), 1);
}

TEST_F(PartyWindow, TheSupplierTwinFollowsItsOwnSettings) {
    // With this setting at "no", both the button for a new supplier and the one for deletion are
    // expected to be disabled.
    config(QStringLiteral("NuovoFornitore"), QStringLiteral("no"));
    // A birthplace is stored so that the test can tell whether a field the window does not read
    // gets overwritten by its empty content.
    db->Execute(QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1, LuogoNascita) VALUES ('F1', 'Neri', 'Roma')"));
    db->Execute(QStringLiteral("INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('F1', 'F', 'Neri')"));
    CliFor* f = apre("ApreFornitori", "Fornitori");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Archivio Fornitori"));
    EXPECT_FALSE(controllo<QPushButton>(f, "Nuovo")->isEnabled());
    EXPECT_FALSE(controllo<QPushButton>(f, "Elimina")->isEnabled());
    EXPECT_EQ(controllo(f, "GrigliaRighe"), nullptr) << "suppliers have no destination list";
    apriCodice(f, QStringLiteral("F1"));
    ASSERT_TRUE(aperto(f));
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("fornitore F1 Neri"));
    EXPECT_FALSE(controllo(f, "FrameRitenuta")->isVisibleTo(f));
    EXPECT_TRUE(valore(f, "LuogoNascita").isEmpty()) << "not read without RITENUTAACCONTO";
    digita(f, "RagSoc2", QStringLiteral("sede"));
    dialogs.expectMessage(QStringLiteral("Cod F1 memorizzato"));
    clicca(f, "Conferma");
    // Roma is still there although the field was empty on screen, so the save left out the column
    // it had not read.
    EXPECT_EQ(righe(QStringLiteral("SELECT RagSoc2, LuogoNascita FROM Fornitori")),
              QStringList{QStringLiteral("sede|Roma")});
    // The look-up row is still a single one: saving an existing supplier has not added another.
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod FROM ContiClientiFornitori WHERE CFP = 'F'")),
              QStringList{QStringLiteral("F1")});
}

TEST_F(PartyWindow, TheEMailButtonHandsTheAddressOverWhole) {
    QTemporaryDir dir;
    // Declared after the directory it works in, so it is destroyed before the directory is
    // removed.
    mpu_test::FakeMailProgram posta(dir.path());
    CliFor* f = apre("ApreClienti", "Clienti");
    ASSERT_NE(f, nullptr);
    apriCodice(f, QStringLiteral("999"));
    // Text a shell would act on reaches the mail program as one argument, untouched.
    const QString indirizzo = QStringLiteral("rossi@example.it; touch x $(id) `id`");
    digita(f, "EMail", indirizzo);
    clicca(f, "InviaEmail");
    ASSERT_TRUE(posta.args());
    // Subject and body are a single blank each, and the address is the last argument, in one
    // piece. If a shell had split it or run its parts, the list would be longer or the text
    // changed.
    EXPECT_EQ(*posta.args(), (QStringList{"--utf8", "--subject", " ", "--body", " ", indirizzo}));

    // The program's own mail window, addressed to the field even when it is empty.
    controllo<QRadioButton>(f, "Semplice")->setChecked(true);
    digita(f, "EMail", QString());
    // A text that can't come from the field tells a window that never opened from one that opened
    // with an empty address.
    QString dest = QStringLiteral("mai aperta");
    // Looks for the modal window and, until there is one, puts itself back in the queue for the
    // next turn of the event loop. It captures itself by reference, so it has to stay alive until
    // the window has been found.
    std::function<void()> leggi = [&] {
        auto* frm = qobject_cast<tamrisk::PdfMailFrm*>(QApplication::activeModalWidget());
        if (!frm)
            return QTimer::singleShot(0, leggi);
        dest = frm->findChild<QLineEdit*>(QStringLiteral("dest"))->text();
        // Closes the mail window without sending. The click that opened it is waiting for this and
        // can't return before.
        frm->reject();
    };
    // Queued before the click, because the click does not come back while the modal window is
    // open. The timer then fires inside that window's own event loop.
    QTimer::singleShot(0, leggi);
    clicca(f, "InviaEmail");
    EXPECT_EQ(dest, QString());
}

// Stands in for a window the related links open: a few fields for their presets.
class FintaFinestra final : public quendal::FinestraFiglia {
public:
    FintaFinestra(Globale& ge, const QString& nome) : FinestraFiglia(ge, 0) {
        setObjectName(nome);
        auto* l = new QVBoxLayout(this);
        // Just the fields whose presets the test reads, found by these object names.
        for (const char* campo : {"CFP", "xTipoDoc", "DaConto"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(campo));
            l->addWidget(e);
        }
    }
};

TEST_F(PartyWindow, TheSupplierLinksPresetTheSideAndTheFirstSupplierDocumentType) {
    for (const char* nome : {"STMovimentiPerConto", "StMovxCliFor"})
        ge.RegistraForm(QString::fromLatin1(nome), [this, nome] { return new FintaFinestra(ge, nome); });
    // RF is inserted before CF, so the CF expected below shows that the first type is taken by
    // code and not by order of entry. FT belongs to customers and must be passed over.
    db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, CFP) VALUES ('FT', 'C'), ('RF', 'F'), ('CF', 'F')"));
    CliFor* f = apre("ApreFornitori", "Fornitori");
    ASSERT_NE(f, nullptr);
    clicca(f, "FunzCor02");
    QWidget* movimenti = ge.FormAperta(QStringLiteral("STMovimentiPerConto"));
    ASSERT_NE(movimenti, nullptr);
    EXPECT_EQ(valore(movimenti, "CFP"), QStringLiteral("F"));
    EXPECT_EQ(valore(movimenti, "DaConto"), QString()) << "the side only, not the code";
    clicca(f, "FunzCor06");
    QWidget* documenti = ge.FormAperta(QStringLiteral("StMovxCliFor"));
    ASSERT_NE(documenti, nullptr);
    EXPECT_EQ(valore(documenti, "xTipoDoc"), QStringLiteral("CF"));
}

TEST_F(PartyWindow, ThePaymentFieldsButtonOpensThePaymentCodesOnTheCodeTyped) {
    db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Descrizione) VALUES ('RB30', 'Ri.Ba. 30 gg')"));
    CliFor* f = apre("ApreClienti", "Clienti");
    ASSERT_NE(f, nullptr);
    // A customer must be open for its payment field to be filled. The code typed there is not
    // saved; the button has to pass on what is on screen.
    apriCodice(f, QStringLiteral("999"));
    digita(f, "Pagamento", QStringLiteral("RB30"));
    // The button is looked up inside the payment field, not in the whole window, so that a button
    // of the same name in another field can't be picked.
    controllo(f, "Pagamento")->findChild<QToolButton*>(QStringLiteral("Libero"))->click();
    auto* codici = dynamic_cast<shell::SchedaArchivio*>(ge.FormAperta(QStringLiteral("CodiciPagamento")));
    ASSERT_NE(codici, nullptr);
    EXPECT_EQ(shell::valoreCampo(codici->Rt1()).toString(), QStringLiteral("RB30"));
    EXPECT_EQ(codici->SSTab1()->currentIndex(), 1) << "the code typed is open";
}

TEST_F(PartyWindow, TheBalanceBoxNeedsTheAccountantsLevel) {
    // The same code as the seeded customer, so that the loop can open 999 in both windows.
    db->Execute(QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('999', 'Verdi srl', '210.010')"));
    struct Case {
        int diritti;
        // Level 50 is enough for the window but not for the balance box. It is tried first, while
        // the box is still hidden; after a level that shows it, a refusal could no longer be told
        // by the box being hidden.
        bool mostrato;
    } const cases[] = {{50, false}, {99, true}};
    const std::pair<const char*, const char*> finestre[] = {{"ApreClienti", "Clienti"}, {"ApreFornitori", "Fornitori"}};
    for (const auto& [voce, finestra] : finestre) {
        // Raised for opening the window and the record, and lowered afterwards for the click, so
        // that the button's own check is what gets tested.
        ge.Diritti = 99;
        CliFor* f = apre(voce, finestra);
        ASSERT_NE(f, nullptr) << finestra;
        apriCodice(f, QStringLiteral("999"));
        ASSERT_TRUE(aperto(f)) << finestra;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << finestra << " level " << c.diritti);
            ge.Diritti = c.diritti; // the window itself asks only 30
            ge.UtenteVorelta = QStringLiteral("MARIO");
            if (!c.mostrato)
                dialogs.expectMessage(QStringLiteral("l'utente MARIO non ha i diritti per questa operazione"));
            clicca(f, "CommandSaldo");
            EXPECT_EQ(controllo(f, "FrameSaldo")->isVisibleTo(f), c.mostrato);
            EXPECT_EQ(dialogs.pending(), 0u);
        }
        ge.Diritti = 99;
    }
}

TEST_F(PartyWindow, TabFollowsTheLayoutOfEveryPageOfBothTwins) {
    db->Execute(QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F1', 'Neri')"));
    // Brings the withholding frame into the supplier window, so that its fields are part of the
    // order checked.
    config(QStringLiteral("RITENUTAACCONTO"), QStringLiteral("SI"));
    const auto controlla = [](CliFor* f, const QString& dove) {
        // Two passes: the layout asks for more room, then the window grows to it.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // The helper returns the steps that go against the layout. Joined into one text, they are
        // printed on failure; an empty text means there are none.
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(f).join(QStringLiteral(", ")).toStdString(), "")
            << dove.toStdString();
    };
    for (const auto& [voce, finestra, codice] :
         {std::tuple{"ApreClienti", "Clienti", "999"}, std::tuple{"ApreFornitori", "Fornitori", "F1"}}) {
        CliFor* f = apre(voce, finestra);
        ASSERT_NE(f, nullptr) << finestra;
        f->show();
        controlla(f, QStringLiteral("%1 list page").arg(QLatin1String(finestra)));
        apriCodice(f, QString::fromLatin1(codice));
        ASSERT_TRUE(aperto(f)) << finestra;
        // From the code to the name below it: the strip beside the code (previous, next, attached document) comes
        // once the page's fields are done.
        QWidget* fuoco = f->focusWidget();
        // The focus sits on a widget inside the code field rather than on the field itself, so the
        // test asks for an ancestor instead of comparing the two.
        ASSERT_TRUE(fuoco && controllo(f, "Cod")->isAncestorOf(fuoco)) << finestra;
        QTest::keyClick(fuoco, Qt::Key_Tab);
        EXPECT_TRUE(controllo(f, "RagSoc1")->isAncestorOf(f->focusWidget()))
            << finestra << ": Tab from the code to " << f->focusWidget()->objectName().toStdString();
        if (auto* indirizzi = controllo<QTabWidget>(f, "SSTab6")) {
            // The address pages turn from the keyboard all the same.
            QTest::keyClick(f->focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
            // The page is put back to the first afterwards, as the check of the record pages below
            // starts from there.
            EXPECT_EQ(indirizzi->currentIndex(), 1);
            indirizzi->setCurrentIndex(0);
        }
        auto* pagine = qobject_cast<QTabWidget*>(f->SSTab2());
        ASSERT_NE(pagine, nullptr);
        // Each page is brought to the front before it is checked, since the fields of a hidden
        // page take no part in the Tab order.
        for (int pagina = 0; pagina < pagine->count(); ++pagina) {
            pagine->setCurrentIndex(pagina);
            controlla(f, QStringLiteral("%1 %2").arg(QLatin1String(finestra), pagine->tabText(pagina)));
        }
        if (auto* indirizzi = controllo<QTabWidget>(f, "SSTab6")) {
            pagine->setCurrentIndex(0);
            // Starts at 1 because the first address page was already in view when the record's
            // first page was checked above.
            for (int pagina = 1; pagina < indirizzi->count(); ++pagina) {
                indirizzi->setCurrentIndex(pagina);
                controlla(f, indirizzi->tabText(pagina));
            }
        }
        // Holds for customers, as suppliers have no destination list. indexOf needs the page
        // widget itself, which is the grandparent of the grid. The row is then opened, so that its
        // fields are checked too.
        if (controllo(f, "PNuovaRiga")) {
            pagine->setCurrentIndex(pagine->indexOf(controllo(f, "GrigliaRighe")->parentWidget()->parentWidget()));
            clicca(f, "PNuovaRiga");
            controlla(f, QStringLiteral("destination row"));
        }
    }
}

// A customer imported with bank coordinates but no IBAN country is saved for a change of its name; a new account
// typed into it is checked as any IBAN typed.
TEST_F(PartyWindow, StoredCoordinatesWithoutAnIbanDoNotStopASave) {
    // Without a WHERE this reaches both customers, so the two cases start from the same
    // coordinates and neither has a country.
    db->Execute(QStringLiteral("UPDATE Clienti SET Abi = '05428', Cab = '11101', ContoBanca = '123456'"));
    // Customer 999 changes its name and leaves the coordinates alone, so they are not checked.
    // Customer 1000 gets another account, and the check then finds no country before 05428, 11101
    // and 654321.
    const struct {
        const char* cod;
        const char* campo;
        const char* valore;
        const char* messaggio;
        bool salvata;
    } casi[] = {
        {"999", "RagSoc1", "Rossi e figli spa", "Cod 999 memorizzato", true},
        {"1000", "ContoBanca", "654321", "IBAN 0542811101654321 non valido (manca il codice del paese)", false},
    };
    CliFor* f = apre("ApreClienti", "Clienti");
    ASSERT_NE(f, nullptr);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cod);
        apriCodice(f, QLatin1String(c.cod));
        ASSERT_TRUE(aperto(f));
        digita(f, c.campo, QLatin1String(c.valore));
        dialogs.expectMessage(QString::fromUtf8(c.messaggio));
        clicca(f, "Conferma");
        EXPECT_EQ(aperto(f), !c.salvata);
        if (!c.salvata) {
            // The stored account typed back makes the coordinates unchanged again, so the same
            // record can now be saved.
            digita(f, c.campo, QStringLiteral("123456"));
            dialogs.expectMessage(QStringLiteral("Cod ") + QLatin1String(c.cod) + QStringLiteral(" memorizzato"));
            clicca(f, "Conferma");
        }
    }
    // The change of name reached the table and the old account came through it untouched.
    EXPECT_EQ(righe(QStringLiteral("SELECT RagSoc1, ContoBanca FROM Clienti WHERE Cod = '999'")),
              QStringList{QStringLiteral("Rossi e figli spa|123456")});
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
