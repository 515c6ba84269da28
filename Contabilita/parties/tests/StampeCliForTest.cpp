// The customer and supplier print window and its actions: the export read back by a reader that is not the writer,
// the accounting situation printed to a PDF and read back, the list's levels, and the window's defaults.
#include "Contabilita/parties/StampeCliFor.h"
#include "Contabilita/parties/STCliFor.h"
#include "Contabilita/parties/tests/DittaParti.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"

#include "Mpu/XlsCls.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "Mpu/tests/XlsxReader.h"
#include "OCX/IDati/IDati.h"
#include "platform/Paths.h"
#include "testing/TabOrder.h"

#include <QDir>
#include <QJsonObject>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>

namespace {

using parties::Parte;
using parties::SelezioneCliFor;

// The quote in A'1 must not show up in the SQL text, which holds placeholders alone. The same
// selection gives four parameters for customers; for suppliers the agent condition disappears
// although an agent is set.
TEST(PartyPrintSelection, ValuesAreBoundAndTheAgentIsACustomerFilter) {
    SelezioneCliFor sel{QStringLiteral("A'1"), QStringLiteral("Z"), QStringLiteral("110.010"), QStringLiteral("AG"),
                        true};
    const auto c = parties::SqlSelezione(Parte{true}, QStringLiteral("zClientixls"), sel);
    EXPECT_EQ(c.sql, QStringLiteral("SELECT * FROM zClientixls WHERE COD >= ? AND COD <= ? AND CONTO = ? AND AGENTE "
                                    "= ? ORDER BY RAGSOC1"));
    EXPECT_EQ(c.parametri.size(), 4);
    const auto f = parties::SqlSelezione(Parte{false}, QStringLiteral("Fornitori"), sel);
    EXPECT_EQ(f.sql, QStringLiteral("SELECT * FROM Fornitori WHERE COD >= ? AND COD <= ? AND CONTO = ? ORDER BY "
                                    "RAGSOC1"));

    // A single leading line break is skipped, not two: the second text gives "seconda", while the
    // third, whose second line is empty as well, gives an empty cell.
    const std::pair<const char*, const char*> celle[] = {
        {"una\r\ndue", "una"}, {"\r\nseconda\r\nterza", "seconda"}, {"\r\n\r\nterza", ""}, {"sola", "sola"}};
    for (const auto& [testo, atteso] : celle)
        EXPECT_EQ(parties::PrimaRigaCella(QString::fromLatin1(testo)), QString::fromLatin1(atteso)) << testo;
}

// Adds three customers to the open company, records the paths of the sheets that would be opened,
// and offers helpers to post journal lines, print to a PDF and read the results back.
class PartyPrints : public parties_test::DittaParti {
protected:
    void SetUp() override {
        // The base comes first, because esegui needs the open database.
        DittaParti::SetUp();
        // The rows are picked for what an export can spoil: a name that looks like a formula, VAT
        // numbers with leading zeros, and notes that begin with a line break. Customer 0003 sits
        // on another account, so a filter on 110.010 leaves it out.
        esegui({"INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('110.010', 'Clienti Italia', 'C')",
                "INSERT INTO Clienti (Cod, RagSoc1, Piva, Conto, Agente, Note) VALUES "
                "('0001', '=1+1 Rossi', '01234567897', '110.010', 'A1', '\r\nseconda\r\nterza'), "
                "('0002', 'Bianchi', '00743110157', '110.010', '', ''), ('0003', 'Verdi', '', '110.020', '', '')"});
        // The opener is replaced by one that notes the path, so no spreadsheet program starts and
        // a test can count and read the files.
        XlsCls::setOpenerForTests([this](const QString& path) { aperti << path; });
    }
    void TearDown() override {
        // The hook is static and its lambda holds this fixture's address, so it is cleared before
        // the fixture goes away.
        XlsCls::setOpenerForTests({});
        DittaParti::TearDown();
    }
    QString cella(const QJsonObject& book, const char* ref) {
        const QJsonObject c = book["cells"].toObject()[QString::fromLatin1(ref)].toObject();
        return c.isEmpty() ? QStringLiteral("<none>") : c["type"].toString() + u':' + c["value"].toString();
    }
    // Journal line of a party in an entry of 2024 dated `dt`.
    void riga(int numDoc, QDate dt, const char* causale, const char* conto, double dare, double avere) {
        // The heading and its line share year and document number, which tie them together. Each
        // call uses its own number and writes a single line, so the entry has no counterpart on
        // another account.
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Causale) VALUES (2024, ?, ?, ?)"),
                    {numDoc, dt, QString::fromLatin1(causale)});
        db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, CFP, Conto, Causale, ImpoDare, "
                                   "ImpoAvere) VALUES (2024, ?, 100, 'C', ?, ?, ?, ?)"),
                    {numDoc, QString::fromLatin1(conto), QString::fromLatin1(causale), dare, avere});
    }
    // Runs one print with its output sent to a PDF and returns the lines read back, without blank
    // ones and page numbers. The argument passo is the character pitch in points that the reader
    // uses to rebuild columns, so it has to suit the print: 72.0 / 17 is about 4.24 points.
    QStringList stampa(const std::function<void()>& f, double passo) {
        const QString pdf = dir.filePath(QStringLiteral("stampa.pdf"));
        // The output choice and the answer to the question about opening the file must both be in
        // place before f runs, since f meets them while printing.
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        f();
        QStringList righe;
        // The same path serves each call, so the pages are read here, before another print can
        // replace them.
        for (const QString& pagina : mpu_test::pdfPages(pdf, passo))
            for (const QString& r : pagina.split(u'\n'))
                if (!r.trimmed().isEmpty() && !r.trimmed().startsWith(QLatin1String("Pag. ")))
                    righe << r.simplified(); // the PDF reader's column pitch is not the printer's
        return righe;
    }

    QStringList aperti;
    QTemporaryDir dir;
};

TEST_F(PartyPrints, TheExportWritesTextsAsTextsAndIsReadBackByAnotherReader) {
    {
        // The inner block destroys xls before the checks, so the file is read after the writer has
        // finished with it.
        XlsCls xls(XlsCls::Modo::Foglio);
        ASSERT_TRUE(parties::EsportaXls(ge, *db, Parte{true},
                                        {QStringLiteral("0001"), QStringLiteral("0002"), {}, {}, false}, xls));
    }
    // Fatal on failure, because the first path is used right after.
    ASSERT_EQ(aperti.size(), 1);
    const QJsonObject book = mpu_test::readXlsx(aperti.first());
    ASSERT_FALSE(book.isEmpty()) << "python3 could not read " << aperti.first().toStdString();
    EXPECT_TRUE(cella(book, "A1").startsWith(QStringLiteral("s:ditta Ditta di prova     data stampa ")));
    EXPECT_EQ(cella(book, "A2"), QStringLiteral("s:CLIENTI da codice 0001 a 0002"));
    // Title, range, two empty rows, then the column names and one row per party; cells start from column B.
    EXPECT_EQ(cella(book, "B5"), QStringLiteral("s:COD"));
    EXPECT_EQ(cella(book, "J5"), QStringLiteral("s:Piva"));
    // The expected values show the leading zeros kept, the notes cut down to "seconda" by the
    // one-line rule for cells, and nothing in row 8, where a third party would stand.
    const std::pair<const char*, const char*> attese[] = {
        {"B6", "s:0001"}, {"C6", "s:=1+1 Rossi"},  {"J6", "s:01234567897"}, {"S6", "s:seconda"},
        {"B7", "s:0002"}, {"J7", "s:00743110157"}, {"B8", "<none>"},
    };
    for (const auto& [ref, atteso] : attese)
        EXPECT_EQ(cella(book, ref), QString::fromUtf8(atteso)) << ref;
    // The text alone does not prove it harmless to the value: a cell reading "=1+1 Rossi" must
    // also not be flagged as a formula.
    EXPECT_FALSE(book["cells"].toObject()["C6"].toObject()["formula"].toBool());

    // A filter that takes nobody opens nothing.
    XlsCls vuoto(XlsCls::Modo::Foglio);
    // The last code is empty, and no code is lower than or equal to it, so the range from 0001
    // takes nobody.
    EXPECT_FALSE(parties::EsportaXls(ge, *db, Parte{true}, {QStringLiteral("0001"), QString(), {}, {}, false}, vuoto));
}

// Three things must agree for each selection: the returned value, the number of sheets opened and
// the number of files left in the temporary folder.
TEST_F(PartyPrints, ASelectionThatTakesNobodyMakesNoExport) {
    // The spreadsheet check is answered by the test, so the result does not depend on the programs
    // installed on the machine.
    XlsCls::setSpreadsheetCheckForTests([] { return true; });
    // Counts the export files now in the folder. The loop compares this with the count taken just
    // before the call, so sheets from earlier cases do not disturb the result.
    const auto fogli = [] {
        return QDir(platform::privateTempDir()).entryList({QStringLiteral("Esportazione-*")}, QDir::Files).size();
    };
    const struct {
        SelezioneCliFor sel;
        bool esporta;
    } casi[] = {
        {{QStringLiteral("0001"), QString(), {}, {}, false}, false}, // no last code: nobody
        {{QStringLiteral("0004"), QStringLiteral("0009"), {}, {}, false}, false},
        {{QStringLiteral("0001"), QStringLiteral("0001"), {}, {}, false}, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.sel.daConto.toStdString() + "-" + c.sel.aConto.toStdString());
        aperti.clear();
        const auto prima = fogli();
        // No XlsCls is passed here, unlike in the test above, so the function has to provide its
        // own and leave nothing behind when the selection is empty.
        EXPECT_EQ(parties::EsportaXls(ge, *db, Parte{true}, c.sel), c.esporta);
        EXPECT_EQ(aperti.size(), c.esporta ? 1 : 0);
        EXPECT_EQ(fogli(), prima + (c.esporta ? 1 : 0)) << "a sheet left in the temporary folder";
    }
    // This hook is static too and the fixture's TearDown does not clear it, so it is put back
    // here.
    XlsCls::setSpreadsheetCheckForTests({});
}

// For 0001 the period opens on 1 April with 1000 + 500 = 1500 from the entries of January and
// March. June brings 200 in credit, leaving 1300.
TEST_F(PartyPrints, TheSituationCarriesTheMovementsBeforeThePeriodIntoTheOpeningBalance) {
    riga(1, QDate(2024, 1, 1), "APE", "0001", 1000, 0);
    riga(2, QDate(2024, 3, 10), "FV", "0001", 500, 0);
    riga(3, QDate(2024, 6, 10), "INC", "0001", 0, 200);
    // Dated on the last day of the period, this closing entry would bring the balance to zero if
    // counted. The causale CHI given in the period leaves it out, and 1300 remains.
    riga(4, QDate(2024, 12, 31), "CHI", "0001", 0, 1300);
    // The two movements of 0002 cancel out, 100 against 100, which makes it the zero balance that
    // the last flag of the period drops from the print.
    riga(5, QDate(2024, 5, 2), "FV", "0002", 100, 0);
    riga(6, QDate(2024, 5, 3), "INC", "0002", 0, 100);
    parties::PeriodoSituazione p{QDate(2024, 4, 1), QDate(2024, 12, 31), QStringLiteral("CHI"), true};
    const QStringList righe = stampa(
        [&] {
            parties::StampaSituazione(ge, *db, Parte{true},
                                      {QStringLiteral("0001"), QStringLiteral("0003"), {}, {}, false}, p);
        },
        72.0 / 17);
    const QString testo = righe.join(u'\n');
    EXPECT_TRUE(righe.contains(QStringLiteral("| 0001 =1+1 Rossi | 1.500,00 | 0,00 | 200,00 | 1.300,00 |")))
        << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("Bianchi"))) << "a zero balance is left out when asked";
    // The totals row equals the row of 0001, as no other party in the range contributes an amount.
    EXPECT_TRUE(righe.contains(QStringLiteral("| | 1.500,00 | 0,00 | 200,00 | 1.300,00 |"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Stampa situazione contabile clienti da 0001 a 0003")));
}

// "#" and "$" typed in a party's data, or in an account's or agent's name, are characters, not runs of a picture.
TEST_F(PartyPrints, TheListsAndTheSituationPrintHashAndDollarAsTyped) {
    // The signs are put in the account, the agent and the customer, because the prints take text
    // from all three.
    esegui({"UPDATE Conti SET Descrizione = 'Clienti #1 $a' WHERE Cod = '110.010'",
            "INSERT INTO Agenti (Cod, Nome) VALUES ('A1', 'Neri #2 $b')",
            "UPDATE Clienti SET RagSoc1 = 'Rossi #12 $x', Indirizzo = 'Via $ 5 #', VarieDdt1 = 'porto #$' WHERE Cod = "
            "'0001'"});
    // Account and agent are both set, so their names are also printed in the lines that state the
    // filters, not just beside the customer.
    const SelezioneCliFor sel{QStringLiteral("0001"), QStringLiteral("0001"), QStringLiteral("110.010"),
                              QStringLiteral("A1"), false};
    const auto lista = [&](parties::Livello livello) {
        // The level is captured by copy, since the parameter is gone by the time the print runs.
        // The other captures are references to objects that outlive the loop.
        return [&, livello] { parties::StampaAnagrafica(ge, *db, Parte{true}, sel, livello, 7); };
    };
    // Each case carries its own pitch, because the lists are read at 72.0 / 12 = 6 points per
    // character and the situation at 72.0 / 17.
    const struct {
        const char* nome;
        std::function<void()> stampa;
        double passo;
        QStringList attesi;
    } casi[] = {
        {"main data",
         lista(parties::Livello::DatiPrincipali),
         72.0 / 12,
         {"solo conto riepilog. 110.010 Clienti #1 $a", "Rossi #12 $x", "Via $ 5 #",
          "conto riep. 110.010 Clienti #1 $a", "agente A1 Neri #2 $b"}},
        {"all data", lista(parties::Livello::TuttiDati), 72.0 / 12, {"Rossi #12 $x", "scritte x ddt porto #$"}},
        {"accounting situation",
         [&] {
             parties::StampaSituazione(ge, *db, Parte{true}, sel,
                                       {QDate(2024, 1, 1), QDate(2024, 12, 31), QString(), false});
         },
         72.0 / 17,
         {"solo conto riepilog. 110.010 Clienti #1 $a", "solo agente A1 Neri #2 $b", "0001 Rossi #12 $x"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // The lines are joined and searched for fragments, so the rest of the layout can change
        // without breaking this test.
        const QString testo = stampa(c.stampa, c.passo).join(u'\n');
        for (const QString& a : c.attesi)
            EXPECT_TRUE(testo.contains(a)) << a.toStdString() << "\n" << testo.toStdString();
    }
}

// Works through the real menu and windows on top of the shell fixture, with three customers of
// which only 0002 has an e-mail address and a telephone number.
class PartyPrintWindow : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        // The rows are written through a separate connection, closed before a test opens the
        // window.
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, EMail, Telefono1) VALUES ('0001', 'Rossi', '', "
                                   "''), ('0002', 'Bianchi', 'info@bianchi.example', '02 555'), ('0003', 'Verdi', '', "
                                   "'')"));
        db->mClose();
    }
    QTemporaryDir dir;
};

TEST_F(PartyPrintWindow, TheWindowProposesTheWholeRangeAndTheShortListPrintsEMailOnASecondLine) {
    general->Clicca(QStringLiteral("ApreStClienti"));
    // Lets pending events run before the window is looked up.
    QCoreApplication::processEvents();
    // The cast gives null both when no window has that name and when it is of another type, and
    // the assertion below stops the test in either case.
    auto* w = dynamic_cast<parties::STCliFor*>(ge.FormAperta(QStringLiteral("STClienti")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Stampa Clienti"));
    // The range was not typed: it comes from the first and last customer codes in the archive.
    EXPECT_EQ(w->selezione().daConto, QStringLiteral("0001"));
    EXPECT_EQ(w->selezione().aConto, QStringLiteral("0003"));
    auto* perPag = static_cast<IDati*>(w->controllo(QStringLiteral("PerPag")));
    // The visibility is asked relative to the window, so the answer does not depend on the window
    // being on screen.
    EXPECT_FALSE(perPag->isVisibleTo(w));
    static_cast<QRadioButton*>(w->controllo(QStringLiteral("OptDatiPrincipali")))->setChecked(true);
    EXPECT_TRUE(perPag->isVisibleTo(w));
    // The proposed number per page follows the level: 7 for the main data, 3 for the full data.
    // With the names alone the field is hidden again.
    EXPECT_EQ(perPag->Value().toInt(), 7);
    static_cast<QRadioButton*>(w->controllo(QStringLiteral("OptTuttiDati")))->setChecked(true);
    EXPECT_EQ(perPag->Value().toInt(), 3);
    static_cast<QRadioButton*>(w->controllo(QStringLiteral("OptRagSoc")))->setChecked(true);
    EXPECT_FALSE(perPag->isVisibleTo(w));

    const QString pdf = dir.filePath(QStringLiteral("elenco.pdf"));
    {
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        // The print runs while OptRagSoc is still checked, so the short list is what comes out.
        w->Stampa0_Click();
    }
    QStringList righe;
    // Pages are joined and blank lines dropped, so the checks below can rely on neighbouring
    // lines.
    for (const QString& r : mpu_test::pdfPages(pdf, 72.0 / 17).join(u'\n').split(u'\n'))
        if (!r.trimmed().isEmpty())
            righe << r.simplified();
    const qsizetype i = righe.indexOf(QStringLiteral("0002 Bianchi 02 555"));
    // A missing line gives -1 and stops the test here, before the positions i + 1 and i + 2 are
    // used.
    ASSERT_GE(i, 0) << righe.join(u'\n').toStdString();
    // value returns an empty string past the end, so a list that is too short fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(righe.value(i + 1), QStringLiteral("info@bianchi.example"));
    EXPECT_EQ(righe.value(i + 2), QStringLiteral("0003 Verdi")) << "no e-mail, no second line";
}

TEST_F(PartyPrintWindow, TabFollowsTheLayoutOfEveryPageOfBothWindows) {
    // The names are carried as pairs of menu entry and window, so the customer and supplier
    // windows go through the same steps.
    for (const auto& [voce, finestra] :
         {std::pair{"ApreStClienti", "STClienti"}, std::pair{"ApreStFornitori", "STFornitori"}}) {
        general->Clicca(QString::fromLatin1(voce));
        QCoreApplication::processEvents();
        QWidget* w = ge.FormAperta(QString::fromLatin1(finestra));
        ASSERT_NE(w, nullptr) << finestra;
        // The window is shown because the tab order is compared with the layout.
        w->show();
        // Every list level, the per-page field of the middle ones included.
        static_cast<QRadioButton*>(w->findChild<QWidget*>(QStringLiteral("OptDatiPrincipali")))->setChecked(true);
        auto* pagine = w->findChild<QTabWidget*>();
        for (int pagina = 0; pagina < pagine->count(); ++pagina) {
            // Each page is made current and its events processed before the check, so the fields
            // compared are those of the page in view.
            pagine->setCurrentIndex(pagina);
            QCoreApplication::processEvents();
            // The helper returns the steps that disagree with the layout. Comparing their joined
            // text with an empty string makes a failure print the steps themselves.
            EXPECT_EQ(testing_support::tabStepsAgainstLayout(w).join(QStringLiteral(", ")).toStdString(), "")
                << finestra << " " << pagine->tabText(pagina).toStdString();
        }
    }
}

} // namespace
