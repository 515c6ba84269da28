// The history of a customer or supplier: the tree built from due dates, movements, documents, orders and jobs, the
// keys its entries carry, and the window that shows it and runs the reports of its entries.
#include "Contabilita/parties/StoricoCliFor.h"
#include "Contabilita/parties/InterrCliFor.h"
#include "Contabilita/parties/tests/DittaParti.h"
#include "testing/BuildPaths.h"

namespace {

using parties::RamoStorico;

// The tree as lines: a branch as "key|text|image", each entry under it as "  key|text".
QStringList linee(const std::vector<RamoStorico>& rami) {
    // Only branches carry the piena/vuota field. Entry lines are told apart by their two leading
    // blanks, so one flat list comparison checks nesting, order and fill state together.
    QStringList out;
    for (const RamoStorico& r : rami) {
        // The third field comes from the branch's own flag, not from counting its entries. An
        // expected "vuota" with no entry lines after it therefore checks two separate facts.
        out << r.chiave + u'|' + r.testo + u'|' + (r.pieno ? QStringLiteral("piena") : QStringLiteral("vuota"));
        for (const auto& v : r.voci)
            out << QStringLiteral("  ") + v.chiave + u'|' + v.testo;
    }
    return out;
}

// Tests the tree without any window, against rows seeded to hit its edge cases: the same code used
// on both sides, open and closed due dates, movements before, in and after the year 2024, and
// documents, orders and offers that must land in different branches. Each test only reads, so the
// seed in SetUp fully determines the expected lists.
class PartyHistory : public parties_test::DittaParti {
protected:
    // The base set-up runs first because the inserts below need the databases it prepares. Code C1
    // appears on purpose as a customer and as a supplier, for example in document 9 of side "F",
    // which must stay out of the customer's FT branch. Rows without a reference to the other
    // party's document carry an empty number with the date 1980-01-01, and their text then shows
    // no "estremi doc." part.
    void SetUp() override {
        DittaParti::SetUp();
        // Side "C": invoices and delivery notes; side "F": loads.
        esegui({"INSERT INTO TipiFattureCli (Cod, Descrizione, CFP) VALUES ('FT', 'Fattura', 'C'), ('DT', 'Ddt', "
                "'C'), ('CA', 'Carico', 'F')",
                "INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, NumDocCarico, DtDocCarico, Chiave) "
                "VALUES (2024, 7, 'FT', '2024-03-05', 'C', 'C1', '', '1980-01-01', 'k7'), "
                "(2009, 1234, 'FT', '2009-05-04', 'C', 'C1', '', '1980-01-01', ''), "
                "(2024, 3, 'CA', '2024-02-01', 'F', 'F1', '55', '2024-01-30', ''), "
                "(2024, 9, 'FT', '2024-04-01', 'F', 'C1', '', '1980-01-01', '')",
                "INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor, Riferim, Chiave) VALUES "
                "('O', 12, '2024-02-10', 'C1', 'vs. ord. 4', ''), ('F', 3, '2024-01-20', 'C2', 'offerta', 'k3')",
                "INSERT INTO OrdiniFor (TipoDoc, NumDoc, Dt, CliFor, Riferim, Chiave) VALUES "
                "('F', 8, '2024-01-15', 'F1', 'richiesta', '')",
                "INSERT INTO Commesse (NumDoc, Dt, Cliente, RifInt, Riferim, Chiave) VALUES (4, '2024-01-02', 'C1', "
                "'nostro interno', 'cantiere', '')"});
        // One row per case: state 10 counts as open for customer C1, state 30 as closed for C2,
        // and the supplier row for C1 shows that side and code are matched together.
        scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Stato) VALUES ('C', 'C1', '10'), "
                                     "('C', 'C2', '30'), ('F', 'C1', '00')"));
        // C1 has one movement in 2024 and one in 2023, which fills both movement branches. The
        // 2024 balance must read 1220,5 and not 1320,5, since the 100 of 2023 stays out of it. C2
        // nets 300 - 300 = 0, and C3 moves only in 2025.
        movimento(2024, 1, "C", "C1", 1220.5, 0);
        movimento(2023, 1, "C", "C1", 100, 0);
        movimento(2024, 2, "C", "C2", 300, 0);
        movimento(2024, 3, "C", "C2", 0, 300);
        movimento(2025, 1, "C", "C3", 50, 0);
    }
    // Writes a header in Articoli and a single line in Movimenti sharing the same year, number and
    // date. The number doubles as the day of February, so it must stay between 1 and 28 to give a
    // valid date in every year.
    void movimento(int anno, int numDoc, const char* cfp, const char* conto, double dare, double avere) {
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt) VALUES (?, ?, ?)"),
                    {anno, numDoc, QDate(anno, 2, numDoc)});
        // The header is inserted before its line, and the line repeats year and number to link to
        // it. Amounts go in as bound values, so 1220.5 does not depend on how a decimal is written
        // in text.
        db->Execute(
            QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, CFP, Conto, ImpoDare, ImpoAvere) "
                           "VALUES (?, ?, 100, ?, ?, ?, ?, ?)"),
            {anno, numDoc, QDate(anno, 2, numDoc), QString::fromLatin1(cfp), QString::fromLatin1(conto), dare, avere});
    }
    // Every call builds a new tree from the two databases, so one test can ask for several parties
    // in turn without state left over from the previous one.
    QStringList albero(const char* cfp, const char* codice) {
        return linee(parties::StoricoCliFor(ge, *db, *scad, QString::fromLatin1(cfp), QString::fromLatin1(codice)));
    }
};

// The whole tree is compared as an ordered list, so a missing, extra or moved branch fails.
// Document types without documents still get their branch, marked empty. The 2009 invoice comes
// before the 2024 one although it was inserted after it, and a non-empty "Chiave" is appended to
// the text, as with "chiave k7".
TEST_F(PartyHistory, ACustomerSeesItsDueDatesMovementsDocumentsOrdersAndJobs) {
    // Entry keys start with a label padded to ten characters, followed by the identifier. For a
    // document that is four digits of year, six of number and then the type: 2009, 001234 and FT
    // give "2009001234FT". Order and job numbers are not padded.
    EXPECT_EQ(albero("C", "C1"), (QStringList{
                                     "xSCAD|SITUAZIONE SCADENZE PAGAMENTO|piena",
                                     "  SCAD      |Scadenze",
                                     "xMOVANNO2024|MOVIMENTI CONTABILI ANNO 2024   (SALDO 1220,5)|piena",
                                     "  MOVANNO   |Movimenti contabili",
                                     "xMOVPREC|MOVIMENTI CONTABILI ANCHE ANNI PRECEDENTI|piena",
                                     "  MOVPREC   |Movimenti contabili",
                                     "xDOCDT|DT Ddt|vuota",
                                     "xDOCEI|EI Esistenza iniziale|vuota", // the type every company has
                                     "xDOCFT|FT Fattura|piena",
                                     "  DOC       2009001234FT|n.1234 del 04/05/2009  (2009)",
                                     "  DOC       2024000007FT|n.7 del 05/03/2024  (2024) chiave k7",
                                     "xORDCLI|ORDINI CLIENTE|piena",
                                     "  ORDCLISIT |"
                                     " SITUAZIONE ORDINI",
                                     "  ORDCLI    12| n.12 del 10/02/2024 vs. ord. 4",
                                     "xOFFCLI|OFFERTE CLIENTE|vuota",
                                     "xCOMM|COMMESSA|piena",
                                     "  COMM      4| n.4 del 02/01/2024 cantiere",
                                 }));
}

// A branch is full because it has entries, not because of its balance: C2's two movements cancel
// out, yet the 2024 branch stays full. Its offer is a row of the same table as the orders, and
// only the TipoDoc value F moves it to the offers branch, leaving the orders branch empty and
// without its status entry.
TEST_F(PartyHistory, EmptyBranchesZeroBalanceAndTheSupplierSide) {
    // Due dates in state 30 are closed; a year that nets to zero has no balance suffix; offers have no status entry.
    EXPECT_EQ(albero("C", "C2"), (QStringList{
                                     "xSCAD|SITUAZIONE SCADENZE PAGAMENTO|vuota",
                                     "xMOVANNO2024|MOVIMENTI CONTABILI ANNO 2024|piena",
                                     "  MOVANNO   |Movimenti contabili",
                                     "xMOVPREC|MOVIMENTI CONTABILI ANCHE ANNI PRECEDENTI|vuota",
                                     "xDOCDT|DT Ddt|vuota",
                                     "xDOCEI|EI Esistenza iniziale|vuota", // the type every company has
                                     "xDOCFT|FT Fattura|vuota",
                                     "xORDCLI|ORDINI CLIENTE|vuota",
                                     "xOFFCLI|OFFERTE CLIENTE|piena",
                                     "  OFFCLI    3| n.3 del 20/01/2024 offerta chiave k3",
                                     "xCOMM|COMMESSA|vuota",
                                 }));
    // Movements of a later year appear in neither branch.
    const QStringList futuro = albero("C", "C3");
    // C3's only movement is dated 2025, so the branch for 2024 must not pick it up.
    EXPECT_TRUE(futuro.contains(QStringLiteral("xMOVANNO2024|MOVIMENTI CONTABILI ANNO 2024|vuota")));
    // "Previous years" means earlier than the current one, not merely different from it; otherwise
    // the 2025 row would fill this branch.
    EXPECT_TRUE(futuro.contains(QStringLiteral("xMOVPREC|MOVIMENTI CONTABILI ANCHE ANNI PRECEDENTI|vuota")));

    // The supplier C1 is not the customer C1; a supplier has no jobs and no customer branches.
    EXPECT_EQ(albero("F", "C1"), (QStringList{
                                     "xSCAD|SITUAZIONE SCADENZE PAGAMENTO|piena",
                                     "  SCAD      |Scadenze",
                                     "xMOVANNO2024|MOVIMENTI CONTABILI ANNO 2024|vuota",
                                     "xMOVPREC|MOVIMENTI CONTABILI ANCHE ANNI PRECEDENTI|vuota",
                                     "xDOCCA|CA Carico|vuota",
                                     "xORDFOR|ORDINI FORNITORE|vuota",
                                     "xOFFFOR|OFFERTE FORNITORE|vuota",
                                 }));
    // F1 has a load and an offer but no order, which separates the cases below.
    const QStringList f1 = albero("F", "F1");
    // The load carries number 55 and date 30/01/2024 of the supplier's own document, so both are
    // added after the year.
    EXPECT_TRUE(f1.contains(QStringLiteral("  DOC       2024000003CA|n.3 del 01/02/2024  (2024)  estremi doc. "
                                           "55-30/01/2024")));
    // The key is the label OFFFOR padded to ten characters plus the number 8, while the text
    // begins with a blank of its own.
    EXPECT_TRUE(f1.contains(QStringLiteral("  OFFFOR    8| n.8 del 15/01/2024 richiesta")));
    // The status entry belongs to a filled orders branch. F1's only row in OrdiniFor is an offer,
    // so it must not bring that entry in.
    EXPECT_FALSE(f1.contains(QStringLiteral("  ORDFORSIT | SITUAZIONE ORDINI")));

    // Any other side: no document, order, offer or job branches.
    EXPECT_EQ(albero("", "C1"), (QStringList{"xSCAD|SITUAZIONE SCADENZE PAGAMENTO|vuota",
                                             "xMOVANNO2024|MOVIMENTI CONTABILI ANNO 2024|vuota",
                                             "xMOVPREC|MOVIMENTI CONTABILI ANCHE ANNI PRECEDENTI|vuota"}));
}

// These keys are the only link between a node of the tree and the record to print, so the parsing
// functions must undo exactly what the tree builder writes. No database is needed here.
TEST(PartyHistoryKeys, AnEntryKeyNamesWhatItPrints) {
    // ORDCLISIT has nine letters, so its key ends with one padding blank, which the label must
    // lose.
    EXPECT_EQ(parties::EtichettaVoce(QStringLiteral("ORDCLISIT ")), QStringLiteral("ORDCLISIT"));
    EXPECT_EQ(parties::EtichettaVoce(QStringLiteral("DOC       2009001234FT")), QStringLiteral("DOC"));
    // The part after the tenth character is cut by position: "2009" is the year, "001234" the
    // number, read as 1234 without its leading zeros, and the rest is the type "FT".
    const parties::DocumentoVoce d = parties::DocumentoDaVoce(QStringLiteral("DOC       2009001234FT"));
    EXPECT_EQ(d.anno, 2009);
    EXPECT_EQ(d.numero, 1234);
    EXPECT_EQ(d.tipo, QStringLiteral("FT"));
    // The type comes from the first part of the label, ORD giving O and OFF giving F, and is the
    // same for customers and suppliers. The F here marks an offer and has nothing to do with side
    // "F". The three-digit 805 shows that the number is read up to the end of the key.
    const struct {
        const char* chiave;
        const char* tipo;
        qint64 numero;
    } ordini[] = {
        {"ORDCLI    12", "O", 12}, {"OFFCLI    3", "F", 3}, {"ORDFOR    805", "O", 805}, {"OFFFOR    8", "F", 8}};
    // The key is added to each failure message, since all rows share the same two checks.
    for (const auto& o : ordini) {
        const parties::OrdineVoce v = parties::OrdineDaVoce(QString::fromLatin1(o.chiave));
        EXPECT_EQ(v.tipo, QString::fromLatin1(o.tipo)) << o.chiave;
        EXPECT_EQ(v.numero, o.numero) << o.chiave;
    }
}

} // namespace

// ---- the window

#include "Contabilita/duedates/STScadenzePerConto.h"
#include "Contabilita/parties/CliFor.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "OCX/Rt/Rt.h"
#include "testing/TabOrder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Stands in for the print of due dates by party: it records the fields it was given when asked to print.
class FintaScadenzePerConto final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    // The child widgets bear the names by which the fields are set and read. A name changed here
    // must change in Stampa_Click too, where the result of findChild is used without a null check.
    FintaScadenzePerConto(Globale& ge, QStringList& stampe) : FinestraFiglia(ge, 0), stampe_(stampe) {
        setObjectName(QStringLiteral("STScadenzePerConto"));
        auto* l = new QVBoxLayout(this);
        for (const char* nome : {"CFP", "DaConto", "AaConto"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(nome));
            l->addWidget(e);
        }
        // Radio buttons with the same parent exclude one another, so checking PerCodice clears
        // PerDescrizione without further code.
        for (const char* nome : {"PerCodice", "PerDescrizione"}) {
            auto* o = new QRadioButton(this);
            o->setObjectName(QString::fromLatin1(nome));
            l->addWidget(o);
        }
        // Starts on the choice that the test does not expect, so a "si" recorded for PerCodice
        // proves that the caller selected it.
        findChild<QRadioButton*>(QStringLiteral("PerDescrizione"))->setChecked(true);
        // Left unchecked for the same reason: a recorded "si" can only come from the caller.
        auto* grafico = new QCheckBox(this);
        grafico->setObjectName(QStringLiteral("StGrafico"));
        l->addWidget(grafico);
    }
    // Q_INVOKABLE lets the method be called by name through Qt's meta-object, by code that does
    // not know this class.
    Q_INVOKABLE void Stampa_Click() {
        // The record is CFP|DaConto|AaConto|PerCodice|StGrafico. A print for customer C1 alone, by
        // code and with the graphic option, gives "C|C1|C1|si|si".
        QStringList v;
        for (const char* nome : {"CFP", "DaConto", "AaConto"})
            v << findChild<QLineEdit*>(QString::fromLatin1(nome))->text();
        for (const char* nome : {"PerCodice", "StGrafico"})
            v << (findChild<QAbstractButton*>(QString::fromLatin1(nome))->isChecked() ? QStringLiteral("si")
                                                                                      : QStringLiteral("no"));
        stampe_ << v.join(u'|');
    }

private:
    // A reference to a list owned by the fixture: the window may be closed right after its print,
    // and the record has to outlive it.
    QStringList& stampe_;
};

// Tests the window on top of the running shell. The seed gives customer C1 one open due date and
// one invoice, and C2 nothing, so switching between them shows whether the tree was really
// rebuilt. Most tests open the window through storicoDi and then double-click an entry; what the
// report did is read from "stampe" or from the PDF it wrote.
class PartyHistoryWindow : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ge.RegistraForm(QStringLiteral("STScadenzePerConto"), [this] { return new FintaScadenzePerConto(ge, stampe); });
        // A failed load ends SetUp here, before any row is written.
        ASSERT_TRUE(general->Carica());
        // The rows go in through a connection of the fixture's own, closed again at once, so none
        // of the fixture's connections stays open while the windows work on the same files.
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C1', 'Rossi'), ('C2', 'Bianchi')"));
        db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, Descrizione, CFP) VALUES ('FT', 'Fattura', 'C')"));
        // The year is fixed at 2024 whatever year the shell is set to: the document branches cover
        // all years, so the invoice appears anyway.
        db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor) VALUES (2024, 1, "
                                   "'FT', '2024-01-10', 'C', 'C1')"));
        db->mClose();
        auto scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
        scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Stato) VALUES ('C', 'C1', '00')"));
        scad->mClose();
    }
    // Goes through the menu button as a user would, and lets pending events run before looking for
    // the window. The result is null if no window is open under that name or if it is of another
    // class.
    parties::CliFor* clienti() {
        general->Clicca(QStringLiteral("ApreClienti"));
        QCoreApplication::processEvents();
        return dynamic_cast<parties::CliFor*>(ge.FormAperta(QStringLiteral("Clienti")));
    }
    // Null while the window is closed, which the tests also use to check that nothing was opened.
    parties::InterrCliFor* storico() {
        return dynamic_cast<parties::InterrCliFor*>(ge.FormAperta(QStringLiteral("InterrCliFor")));
    }
    static QString campo(QWidget* f, const char* nome) {
        return shell::valoreCampo(f->findChild<QWidget*>(QString::fromLatin1(nome))).toString();
    }
    // The window opened from the menu, showing the history of customer `codice`.
    parties::InterrCliFor* storicoDi(const QString& codice) {
        // Reached this way the window has no party yet, so side and code are filled in by hand
        // before the search.
        ge.ApreForm(QStringLiteral("InterrCliFor"));
        parties::InterrCliFor* s = storico();
        if (!s)
            return nullptr;
        shell::impostaValoreCampo(s->findChild<QWidget*>(QStringLiteral("CFP")), QStringLiteral("C"));
        shell::impostaValoreCampo(s->findChild<QWidget*>(QStringLiteral("CliFor")), codice);
        // Side and code must both be set by now, because the search reads them from the fields.
        s->Cerca();
        return s;
    }
    // The top-level nodes as "text|image".
    static QStringList rami(parties::InterrCliFor* s) {
        // Shows only text and image, leaving out the keys and the entries, which the tests without
        // a window already check.
        QStringList out;
        for (int i = 0; i < s->TV1()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* n = s->TV1()->topLevelItem(i);
            out << n->text(0) + u'|' + parties::InterrCliFor::immagine(n);
        }
        return out;
    }
    // The handler receives no node, so it has to work from the tree's current item; without the
    // first call it would act on whichever node was selected before.
    static void doppioClick(parties::InterrCliFor* s, QTreeWidgetItem* n) {
        s->TV1()->setCurrentItem(n);
        s->TV1_DblClick();
    }

    // Collects one line per print across all windows of the test and is not cleared between double
    // clicks, so sizes checked later are running totals.
    QStringList stampe;
};

TEST_F(PartyHistoryWindow, OpenedFromTheCustomerItSearchesTheRecordShownOrWaitsForTheCodeTyped) {
    parties::CliFor* f = clienti();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->findChild<QPushButton*>(QStringLiteral("FunzCor03"))->isEnabled());
    EXPECT_TRUE(f->findChild<QPushButton*>(QStringLiteral("FunzCor02"))->isEnabled());
    EXPECT_TRUE(f->findChild<QPushButton*>(QStringLiteral("FunzCor04"))->isEnabled()) << "the sales statistics";

    // Expected messages are announced before the click that raises them, because the answer must
    // be ready when the dialog appears.
    dialogs.expectMessage(QStringLiteral("impostare un cliente"));
    f->findChild<QPushButton*>(QStringLiteral("FunzCor07"))->click();
    EXPECT_EQ(storico(), nullptr);

    // Opens C1 as a record first; the button there then starts the history with that code and
    // searches at once, without Command1 being pressed.
    shell::impostaValoreCampo(f->Rt1(), QStringLiteral("C1"));
    f->findChild<QPushButton*>(QStringLiteral("apri"))->click();
    f->findChild<QPushButton*>(QStringLiteral("CommandMovimenti"))->click();
    parties::InterrCliFor* s = storico();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Cerca movimenti e documenti per cliente o fornitore"));
    EXPECT_EQ(campo(s, "CFP"), QStringLiteral("C"));
    EXPECT_EQ(campo(s, "CliFor"), QStringLiteral("C1"));
    EXPECT_EQ(s->findChild<Rt*>(QStringLiteral("CliFor"))->Caption(), QStringLiteral("Cliente"));
    ASSERT_TRUE(s->TV1()->isVisibleTo(s));
    // Takes the year from the shell, as the tree does. No movement is seeded here, so the title
    // has no balance suffix in any year.
    const QString anno = QStringLiteral("MOVIMENTI CONTABILI ANNO %1|vuota").arg(ge.Anno);
    // This order also fixes the positions used by other tests: due dates are node 0 and the
    // invoices of type FT node 4.
    EXPECT_EQ(rami(s),
              (QStringList{"SITUAZIONE SCADENZE PAGAMENTO|piena", anno,
                           "MOVIMENTI CONTABILI ANCHE ANNI PRECEDENTI|vuota", "EI Esistenza iniziale|vuota",
                           "FT Fattura|piena", "ORDINI CLIENTE|vuota", "OFFERTE CLIENTE|vuota", "COMMESSA|vuota"}));
    EXPECT_EQ(parties::InterrCliFor::immagine(s->TV1()->topLevelItem(4)->child(0)), QStringLiteral("documento"));

    // The code typed on the list page, not the record shown; the tree of the other party goes, no search starts.
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), platform::Answer::Yes);
    // Leaving the open record for the list page is what raises the question announced above.
    f->SSTab1()->setCurrentIndex(0);
    shell::impostaValoreCampo(f->Rt1(), QStringLiteral("C2"));
    f->findChild<QPushButton*>(QStringLiteral("FunzCor07"))->click();
    // Read through the same pointer as before: the window already open takes the new code, and no
    // second one replaces it.
    EXPECT_EQ(campo(s, "CliFor"), QStringLiteral("C2"));
    EXPECT_FALSE(s->findChild<QWidget*>(QStringLiteral("Frame1"))->isVisibleTo(s));
    // Only this button starts the search for C2. Its first branch turns empty, since the only due
    // date belongs to C1, which proves that the old tree is gone.
    s->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(rami(s).first(), QStringLiteral("SITUAZIONE SCADENZE PAGAMENTO|vuota"));

    // Shown first so that the layout has given the widgets their positions, which the tab order is
    // then compared with. An empty list means no step goes against them.
    s->show();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(s), QStringList{});
}

TEST_F(PartyHistoryWindow, ADoubleClickRunsTheReportOfTheEntryForTheParty) {
    parties::InterrCliFor* s = storicoDi(QStringLiteral("C1"));
    ASSERT_NE(s, nullptr);

    doppioClick(s, s->TV1()->topLevelItem(0)); // a branch: nothing
    EXPECT_TRUE(stampe.isEmpty());
    doppioClick(s, s->TV1()->topLevelItem(0)->child(0));
    // The party is both the first and the last code of the range, which limits the report to it.
    EXPECT_EQ(stampe, QStringList{QStringLiteral("C|C1|C1|si|si")});
    EXPECT_EQ(ge.FormAperta(QStringLiteral("STScadenzePerConto")), nullptr) << "closed after its print";

    // A report window the user keeps open stays open; entries whose print the program lacks do nothing.
    ge.ApreForm(QStringLiteral("STScadenzePerConto"));
    doppioClick(s, s->TV1()->topLevelItem(0)->child(0));
    // The second print is added to the first, hence two. The window was already open before this
    // double click, so it must not be closed afterwards.
    EXPECT_EQ(stampe.size(), 2);
    EXPECT_NE(ge.FormAperta(QStringLiteral("STScadenzePerConto")), nullptr);
}

// Follows a document entry from the double click to the text of the printed file. The document
// type needs a print kind and the invoice needs a row, which the common seed does not provide.
TEST_F(PartyHistoryWindow, ADocumentEntryPrintsTheDocumentToAFile) {
    auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    for (const char* sql :
         {"UPDATE TipiFattureCli SET TipoStampa = 'FATTURA' WHERE Cod = 'FT'",
          "INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd) VALUES ('22', 'Iva 22%', 22, 0)",
          "INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, Descrizione, Quantita, Prezzo, Importo, CodIva) "
          "VALUES (2024, 1, 'FT', 10, 'trapano rosso', 1, 80, 80, '22')"})
        db->Execute(QString::fromLatin1(sql));
    db->mClose();
    // The print templates are taken from the build and copied to the Ini folder of the test's own
    // directory before the window prints.
    const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
    for (const QString& f : modelli.entryList({QStringLiteral("*.mod")}, QDir::Files))
        QFile::copy(modelli.filePath(f), ge.DirIni + QStringLiteral("/Ini/") + f);
    parties::InterrCliFor* s = storicoDi(QStringLiteral("C1"));
    ASSERT_NE(s, nullptr);
    QTreeWidgetItem* fatture = s->TV1()->topLevelItem(4);
    ASSERT_EQ(fatture->text(0), QStringLiteral("FT Fattura"));
    const QString pdf = company.workDir() + QStringLiteral("/FT1.pdf");
    // The output choice is scripted before the double click, so the print goes to this file
    // without waiting for a user.
    mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));
    // Answering No keeps the test from opening the finished PDF.
    dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
    doppioClick(s, fatture->child(0));
    // simplified() turns line breaks and runs of blanks into single blanks, so a phrase is found
    // even if the page splits it.
    const QString testo = mpu_test::pdfPages(pdf, 4.2).join(u'\n').simplified();
    EXPECT_TRUE(testo.contains(QStringLiteral("trapano rosso"))) << testo.toStdString();
    // 80,00 plus 22% of it, 17,60, makes 97,60. The figure is in no seeded row, so it shows that
    // the total was calculated.
    EXPECT_TRUE(testo.contains(QStringLiteral("97,60"))) << "80,00 and its VAT";
    EXPECT_TRUE(stampe.isEmpty());
}

TEST_F(PartyHistoryWindow, AnOpenDueDatePrintsThePartysDueDatesThroughTheProgramsOwnReport) {
    ge.RegistraForm(QStringLiteral("STScadenzePerConto"), [this] { return new duedates::STScadenzePerConto(ge); });
    auto scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
    // Removes the common due date, which has no amount or date, so that the total depends only on
    // the two rows below.
    scad->Execute(QStringLiteral("DELETE FROM Scadenze"));
    // Both rows fall in the shell's year and differ in party and amount: if the report ignored the
    // code, C2's 40,00 would show up in the text.
    scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, ImportoPagatoE, "
                                 "Anticipo, NFat) VALUES ('C', 'C1', ?, '01', '00', 25, 0, 0, 1), ('C', 'C2', ?, "
                                 "'01', '00', 40, 0, 0, 2)"),
                  {QDate(ge.Anno, 3, 1), QDate(ge.Anno, 4, 1)});
    scad->mClose();
    QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KjSPC.mod"),
                ge.DirIni + QStringLiteral("/Ini/KjSPC.mod"));
    parties::InterrCliFor* s = storicoDi(QStringLiteral("C1"));
    ASSERT_NE(s, nullptr);

    const QString pdf = company.workDir() + QStringLiteral("/C1.pdf");
    mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));
    dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
    doppioClick(s, s->TV1()->topLevelItem(0)->child(0));
    const QString testo = mpu_test::pdfPages(pdf, 4.2).join(u'\n').simplified();
    EXPECT_TRUE(testo.contains(QStringLiteral("SCADENZE PER CLIENTE/FORNITORE C1 "))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("totale periodo 25,00")));
    EXPECT_FALSE(testo.contains(QStringLiteral("40,00"))) << "only the party shown";
    EXPECT_EQ(ge.FormAperta(QStringLiteral("STScadenzePerConto")), nullptr);
}

// Runs the same path twice, once for a customer's order and once for a supplier's offer, to show
// that side and type both reach the right table and template.
TEST_F(PartyHistoryWindow, AnOrderEntryPrintsTheOrderForTheCustomerOrTheSupplier) {
    auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    for (const char* sql :
         {"INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F1', 'Ferramenta Nord')",
          "INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor) VALUES ('O', 12, '2024-02-10', 'C1')",
          "INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd) VALUES ('22', 'Iva 22%', 22, 0)",
          "INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, Descrizione, Quantita, Prezzo, Importo, CodIva) VALUES "
          "('O', 12, 10, 'trapano rosso', 1, 80, 80, '22')",
          "INSERT INTO OrdiniFor (TipoDoc, NumDoc, Dt, CliFor) VALUES ('F', 8, '2024-02-11', 'F1')",
          "INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, Descrizione, Quantita, QuantitaA) VALUES ('F', 8, 10, "
          "'bulloni zincati', 2, 24)"})
        db->Execute(QString::fromLatin1(sql));
    db->mClose();
    for (const char* modello : {"/KJORDCLI.mod", "/KJORDFOR.mod"})
        ASSERT_TRUE(QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR) + QLatin1String(modello),
                                ge.DirIni + QStringLiteral("/Ini") + QLatin1String(modello)));
    // The trailing blank in "ORDCLI " matters: the status entry's key begins with "ORDCLISIT" and
    // would match the bare label. Offers have no such entry, so "OFFFOR" needs no blank.
    struct Caso {
        const char *lato, *codice, *voce, *atteso;
    } casi[] = {{"C", "C1", "ORDCLI ", "trapano rosso"}, {"F", "F1", "OFFFOR", "bulloni zincati"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.voce);
        parties::InterrCliFor* s = storicoDi(QStringLiteral("C1"));
        ASSERT_NE(s, nullptr);
        // Replaces the customer set by storicoDi and searches again, so the supplier's case also
        // checks a change of side in a window that already shows a tree.
        shell::impostaValoreCampo(s->findChild<QWidget*>(QStringLiteral("CFP")), QString::fromLatin1(c.lato));
        shell::impostaValoreCampo(s->findChild<QWidget*>(QStringLiteral("CliFor")), QString::fromLatin1(c.codice));
        s->Cerca();
        QTreeWidgetItem* voce = nullptr;
        // Searches by key rather than by position, since the number of document branches differs
        // between the two sides. The loops run to the end and keep the last match; each case has
        // exactly one.
        for (int i = 0; i < s->TV1()->topLevelItemCount(); ++i)
            for (int j = 0; j < s->TV1()->topLevelItem(i)->childCount(); ++j)
                if (parties::InterrCliFor::chiave(s->TV1()->topLevelItem(i)->child(j))
                        .startsWith(QLatin1String(c.voce)))
                    voce = s->TV1()->topLevelItem(i)->child(j);
        ASSERT_NE(voce, nullptr);
        // The side gives the file its name, C.pdf or F.pdf, so the second case cannot read the
        // first one's print.
        const QString pdf = company.workDir() + u'/' + QLatin1String(c.lato) + QStringLiteral(".pdf");
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        doppioClick(s, voce);
        const QString testo = mpu_test::pdfPages(pdf, 4.2).join(u'\n').simplified();
        EXPECT_TRUE(testo.contains(QLatin1String(c.atteso))) << testo.toStdString();
    }
}

} // namespace

#include "StoricoCliForTest.moc"
