// Sales statistics on a small fixture with ties: the rankings and percentages of each kind, the filters, the print
// read back from the PDF and the CSV parsed back.
#include "Contabilita/statistics/Statistiche.h"

#include "Contabilita/doclists/tests/RigheLette.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/items/tests/DittaAperta.h"
#include "Contabilita/shell/HostStampa.h"
#include "Corvasto/ProgressPanels.h"
#include "Mpu/XlsCls.h"
#include "platform/TextCodec.h"
#include "testing/RecordedPanels.h"

#include <QFile>

namespace {

using namespace statistics;

// The parsed value is dereferenced unchecked, so a literal must be a well-formed number. The empty
// text in the filter cases goes with an empty result and never gets here.
Money m(const char* t) {
    return *Money::parse(QString::fromLatin1(t));
}

// The fields of a CSV file as the export writes them: ';' between fields, quoted fields doubling their quotes.
QList<QStringList> leggeCsv(const QString& percorso) {
    // One pass over the decoded text, with virgolette telling whether the current character lies
    // inside quotes; the result holds one list of unquoted fields per record.
    QFile file(percorso);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString t = platform::fromWindows1252(file.readAll());
    // Starts with one empty record, so that righe.back() is valid before the first field is
    // complete.
    QList<QStringList> righe{{}};
    QString campo;
    bool virgolette = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (virgolette) {
            // A doubled quote must be tested before a closing one. The field "Verdi ""Casa"""
            // reads as Verdi "Casa": of the three quotes after Casa, the first two give one
            // character and the third closes the field.
            if (c == u'"' && i + 1 < t.size() && t[i + 1] == u'"') {
                campo += u'"';
                ++i;
            } else if (c == u'"') {
                virgolette = false;
            } else {
                // Inside quotes separators and line breaks are plain text: "Rossi; Srl" stays one
                // field, and a description on two lines stays in its record.
                campo += c;
            }
        } else if (c == u'"') {
            virgolette = true;
        } else if (c == u';') {
            righe.back() << campo;
            campo.clear();
        } else if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') {
            // Outside quotes a record ends on CR followed by LF. A blank line thus gives a record
            // of one empty field, so blank lines still count in the row indexes used by the CSV
            // test.
            righe.back() << campo;
            campo.clear();
            righe << QStringList();
            ++i;
        } else {
            // A lone CR or LF outside quotes also ends up here and stays in the field.
            campo += c;
        }
    }
    // Text without a final line break still delivers its last field. After "a;" the record already
    // holds a, so the empty second field is added as well.
    if (!campo.isEmpty() || !righe.back().isEmpty())
        righe.back() << campo;
    // After a final line break the record just opened has no fields and is dropped.
    if (righe.back().isEmpty())
        righe.pop_back();
    return righe;
}

// Fixture for the calculation tests: SetUp fills the tables once per test and prepares f, a filter
// that each test uses as it is or copies and alters. The expected figures are tied to these few
// rows, so a change to one of them shifts totals, percentages and rankings in several tests at
// once.
class Statistiche : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        ge.Anno = anno;
        // P1 costs 4 from its load, P2 its typed 2, P3 nothing. Invoices, an accompanying invoice and a receipt count;
        // a delivery note, a supplier's invoice and a row of the year before do not. C2 has a row with an amount and
        // no quantity.
        esegui({
            "INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP) VALUES ('FT', 'FATTURA', 'C'), ('FA', 'FATTACC', 'C'), "
            "('SC', 'SCONTRINOSCARICO', 'C'), ('DT', 'BOLLA', 'C'), ('FF', 'FATTURA', 'F'), ('CF', 'MOVIMENTO', 'F')",
            "INSERT INTO Clienti (Cod, RagSoc1, RagSoc2) VALUES ('C1', 'Rossi; Srl', 'sede'), ('C2', 'Bianchi', ''), "
            "('C3', 'Verdi \"Casa\"', '')",
            "INSERT INTO CodiciRiga (Cod, Descrizione, CostoDigitato, CategoriaMag, GruppoMag) VALUES "
            "('P1', 'Farina' || char(13,10) || 'tipo 00', 0, 'A', 'G'), ('P2', 'Zucchero', 2, 'B', 'G'), "
            "('P3', 'Sale', 0, 'A', 'H')",
            "INSERT INTO FattureCli (Anno, TipoDoc, NumDoc, Dt, CFP, CliFor, Agente) VALUES "
            "(2024, 'FT', 1, '2024-02-01', 'C', 'C1', 'A1'), (2024, 'FT', 2, '2024-02-10', 'C', 'C2', 'A2'), "
            "(2024, 'FA', 1, '2024-03-01', 'C', 'C3', 'A1'), (2024, 'SC', 1, '2024-03-05', 'C', 'C3', ''), "
            "(2024, 'DT', 1, '2024-03-06', 'C', 'C1', 'A1'), (2024, 'FF', 1, '2024-03-07', 'F', 'C1', 'A1'), "
            "(2023, 'FT', 9, '2023-12-01', 'C', 'C1', 'A1')",
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CFP, CliFor, CodiceRiga, Quantita, Prezzo, "
            "Importo, CS) VALUES "
            "('CF', 1, 2024, '2024-01-05', 10, 'F', 'F1', 'P1', 10, 4, 40, 'C'), "
            "('FT', 1, 2024, '2024-02-01', 10, 'C', 'C1', 'P1', 5, 6, 30, 'S'), "
            "('FT', 1, 2024, '2024-02-01', 20, 'C', 'C1', 'P2', 10, 3, 30, 'S'), "
            "('FT', 2, 2024, '2024-02-10', 10, 'C', 'C2', 'P1', 5, 6, 30, 'S'), "
            "('FT', 2, 2024, '2024-02-10', 20, 'C', 'C2', 'P2', 0, 0, 10, ''), "
            "('FA', 1, 2024, '2024-03-01', 10, 'C', 'C3', 'P2', 5, 3, 15, 'S'), "
            "('SC', 1, 2024, '2024-03-05', 10, 'C', 'C3', 'P3', 1, 5, 5, 'S'), "
            "('DT', 1, 2024, '2024-03-06', 10, 'C', 'C1', 'P1', 100, 10, 1000, 'S'), "
            "('FF', 1, 2024, '2024-03-07', 10, 'F', 'C1', 'P1', 100, 10, 1000, ''), "
            "('FT', 9, 2023, '2023-12-01', 10, 'C', 'C1', 'P1', 100, 10, 1000, 'S')",
        });
        // The base filter spans the whole year and leaves tipo at its default, which yields one
        // row per customer.
        f.Anno = anno;
        f.Da = QDate(anno, 1, 1);
        f.A = QDate(anno, 12, 31);
        f.DaCodice = QStringLiteral("P1");
        // Above P3, the last product of the fixture, so the base range leaves none out.
        f.ACodice = QStringLiteral("P9");
        // Year end lies after the January load of P1, 10 pieces for 40, from which its unit cost
        // of 4 comes.
        f.CostiAl = QDate(anno, 12, 31);
    }
    // Reduces each row to its key: the customer code or, when that is empty, the product code.
    // Rows per product of one customer are expected to carry no customer code, so they too are
    // listed by product.
    QStringList codici(const std::vector<RigaStatistica>& righe) {
        QStringList c;
        for (const RigaStatistica& r : righe)
            c << (r.CliFor.isEmpty() ? r.CodiceRiga : r.CliFor);
        return c;
    }

    FiltriStatistica f;
};

// Checks every figure of the default grouping. The 5 that C3 spent on P3 is missing from its 15
// because P3 has no cost, and rows without cost are left out unless SoloCosto0 asks for them.
TEST_F(Statistiche, PerCustomerTheRankingsNumberTiesInTurnAndThePercentagesShareTheTotals) {
    const std::vector<RigaStatistica> righe = CalcolaStatistiche(*db, f);
    // An assertion rather than an expectation: the loop below indexes three rows and must not run
    // on fewer.
    ASSERT_EQ(codici(righe), (QStringList{"C1", "C2", "C3"}));
    // Amounts are texts for m(), percentages with four decimals: 60 of 115 is 52.1739. The two
    // progressive columns run down the rows, 60, then 60 + 40 = 100, then 115.
    struct Atteso {
        const char *fatturato, *costo, *ricarico, *percRel, *percFatt, *percRic, *progFatt, *progRic;
        int posFatt, posRic, posRel;
    };
    // C1: 30 + 30 for 5 x 4 + 10 x 2; C2: 30 + 10 without quantity for 5 x 4; C3: 15 for 5 x 2. Totals 115 and 45.
    // C1 and C2 tie on the markup, C1 and C3 on its percentage: they take the next position in their order.
    const Atteso attesi[] = {
        {"60", "40", "20", "50", "52.1739", "44.4444", "60", "20", 1, 1, 2},
        {"40", "20", "20", "100", "34.7826", "44.4444", "100", "40", 2, 2, 1},
        {"15", "10", "5", "50", "13.0435", "11.1111", "115", "45", 3, 3, 3},
    };
    for (size_t i = 0; i < 3; ++i) {
        const RigaStatistica& r = righe[i];
        const Atteso& a = attesi[i];
        EXPECT_EQ(r.Fatturato, m(a.fatturato)) << i;
        EXPECT_EQ(r.Costo, m(a.costo)) << i;
        EXPECT_EQ(r.Ricarico, m(a.ricarico)) << i;
        EXPECT_EQ(r.PercRicaricoRel, m(a.percRel)) << i;
        EXPECT_EQ(r.PercFatturatoSuTot, m(a.percFatt)) << i;
        EXPECT_EQ(r.PercRicaricoSuTot, m(a.percRic)) << i;
        EXPECT_EQ(r.FatturatoProg, m(a.progFatt)) << i;
        EXPECT_EQ(r.RicaricoProg, m(a.progRic)) << i;
        EXPECT_EQ(r.PosFatturato, a.posFatt) << i;
        EXPECT_EQ(r.PosRicarico, a.posRic) << i;
        EXPECT_EQ(r.PosRicaricoRel, a.posRel) << i;
    }
    EXPECT_EQ(righe[0].RagSoc1, QStringLiteral("Rossi; Srl"));
    std::vector<RigaStatistica> ordinate = righe;
    // Highest percentage first: C2 at 100, then C1 and C3, which tie at 50 and keep their order.
    Ordina(ordinate, Ordinamento::PercRicarico);
    EXPECT_EQ(codici(ordinate), (QStringList{"C2", "C1", "C3"}));
    // By name the order is Bianchi, Rossi, Verdi.
    Ordina(ordinate, Ordinamento::RagSoc1);
    EXPECT_EQ(codici(ordinate), (QStringList{"C2", "C1", "C3"}));
}

// Runs each case on a fresh copy of the base filter, so no change carries over to the next, and
// compares the keys and the first row's revenue.
TEST_F(Statistiche, FiltersAndKindsChooseTheRowsThatCount) {
    struct Caso {
        const char* nome;
        std::function<void(FiltriStatistica&)> cambia;
        QStringList codici;
        const char* fatturato; // of the first row
    };
    // P3 appears in none of the product lists, again for want of a cost. The agent case drops the
    // receipt, which has no agent, and the year case would show 1060 for C1 if the invoice of the
    // year before were counted.
    const Caso casi[] = {
        {"per product: a product sold to three customers is one row",
         [](FiltriStatistica& x) { x.tipo = TipoStatistica::PerProdotto; },
         {"P1", "P2"},
         "60"},
        {"per product of one customer",
         [](FiltriStatistica& x) {
             x.tipo = TipoStatistica::PerClienteProdotto;
             // C2 bought P1 for 30 and P2 for 10, so P1 leads.
             x.Cliente = QStringLiteral("C2");
         },
         {"P1", "P2"},
         "30"},
        {"one agent's documents", [](FiltriStatistica& x) { x.Agente = QStringLiteral("A1"); }, {"C1", "C3"}, "60"},
        {"only the rows whose cost is 0", [](FiltriStatistica& x) { x.SoloCosto0 = true; }, {"C3"}, "5"},
        {"one category", [](FiltriStatistica& x) { x.Categoria = QStringLiteral("A"); }, {"C1", "C2"}, "30"},
        {"one group, per product",
         [](FiltriStatistica& x) {
             x.tipo = TipoStatistica::PerProdotto;
             // Group G holds P1 and P2; P1 leads with 30 from C1 and 30 from C2.
             x.Gruppo = QStringLiteral("G");
         },
         {"P1", "P2"},
         "60"},
        {"an item range", [](FiltriStatistica& x) { x.ACodice = QStringLiteral("P1"); }, {"C1", "C2"}, "30"},
        {"a date range", [](FiltriStatistica& x) { x.A = QDate(anno, 2, 5); }, {"C1"}, "60"},
        {"a range reaching into the year before counts this year only",
         [](FiltriStatistica& x) { x.Da = QDate(anno - 1, 1, 1); },
         {"C1", "C2", "C3"},
         "60"},
        {"an agent typed with a quote stays a value",
         [](FiltriStatistica& x) { x.Agente = QStringLiteral("A1' OR '1'='1"); },
         {},
         ""},
    };
    for (const Caso& c : casi) {
        FiltriStatistica x = f;
        c.cambia(x);
        const std::vector<RigaStatistica> righe = CalcolaStatistiche(*db, x);
        EXPECT_EQ(codici(righe), c.codici) << c.nome;
        // The case that expects no rows has no first row to compare.
        if (!righe.empty()) {
            EXPECT_EQ(righe[0].Fatturato, m(c.fatturato)) << c.nome;
        }
    }
    // Per product: P2 sold 15 (the row without quantity adds none), its markup the highest.
    FiltriStatistica x = f;
    x.tipo = TipoStatistica::PerProdotto;
    const std::vector<RigaStatistica> prodotti = CalcolaStatistiche(*db, x);
    ASSERT_EQ(prodotti.size(), 2u);
    EXPECT_EQ(prodotti[1].Quantita, m("15"));
    EXPECT_EQ(prodotti[1].Costo, m("30"));
    // Revenue is 30 + 10 + 15 = 55 against a cost of 15 x 2 = 30: the markup is 25, and 25 / 30
    // gives 83.3333 %.
    EXPECT_EQ(prodotti[1].PercRicaricoRel, m("83.3333"));
    // P2 is second by revenue, 55 against 60, but first by markup, 25 against the 20 of P1.
    EXPECT_EQ(prodotti[1].PosRicarico, 1);
}

// The first argument is the cost and the divisor: (1000 - 800) / 800 is 25 %, (800 - 1000) / 1000
// is -20 %. A cost of zero gives no value instead of a division.
TEST_F(Statistiche, TheAverageMarkupIsLeftEmptyWithoutCost) {
    EXPECT_EQ(RicaricoMedio(m("800"), m("1000")), m("25"));
    EXPECT_EQ(RicaricoMedio(m("1000"), m("800")), m("-20"));
    EXPECT_FALSE(RicaricoMedio(Money(), m("800")).has_value());
}

// The grouped rows are read with the share passed shown in the status bar, from 0 to 100, the panel freed at the end.
TEST_F(Statistiche, TheReadingShowsItsProgressInTheStatusBar) {
    // The recorder is a local object installed through a plain pointer, so it is uninstalled
    // before the checks and before it goes out of scope.
    testing_support::RecordedPanels pannelli;
    corvasto::installProgressPanels(&pannelli);
    FiltriStatistica x = f;
    x.tipo = TipoStatistica::PerProdotto;
    const std::vector<RigaStatistica> righe = CalcolaStatistiche(*db, x);
    corvasto::installProgressPanels(nullptr);
    // The six groups read are C1 and C2 with P1 and P2, and C3 with P2 and P3; they merge into two
    // products once P3 is left out.
    EXPECT_EQ(righe.size(), 2u);
    // Six customer and product groups: a share at each move, the last one past the end.
    EXPECT_EQ(pannelli.shown, (QList<int>{0, 33, 50, 66, 83, 100, 100}));
    EXPECT_FALSE(pannelli.busy);
}

// Adds the round trip through a PDF: calculate, sort, print to a file in the work folder, then
// read its text lines back.
class StampaStatistiche : public Statistiche {
protected:
    QStringList stampa(const FiltriStatistica& x, const TestataStatistica& t) {
        std::vector<RigaStatistica> righe = CalcolaStatistiche(*db, x);
        // The rows are sorted here by the order the heading announces, before they are handed to
        // the print.
        Ordina(righe, t.ordine);
        const QString pdf = company.workDir() + QStringLiteral("/statistica.pdf");
        // A file left from an earlier print must not be read back as the result of this one.
        QFile::remove(pdf);
        mpu_test::PdfJob job(pdf);
        job.output.choice.orizzontale = true; // the user turns the page, as the window asks
        // The job is confirmed before anything is printed on it.
        EXPECT_TRUE(job.job.ConfermaStampa(false, &job.host));
        StampaStatistica(x, t, righe, &job.job, nullptr);
        // The document is closed before its file is read.
        job.job.EndDoc();
        return doclists_test::righeStampa(pdf);
    }
    // The order keeps its default, which the print names "% Fatturato su fatturato totale".
    TestataStatistica testata() {
        TestataStatistica t;
        t.Ditta = QStringLiteral("Ditta di prova");
        t.MascheraQuantita = items::MaschereDa(QString(), QString()).Quantita;
        return t;
    }
};

// The printed percentages round the four-decimal values: 13.0435 becomes 13,044. The last three
// numbers of a row are its positions by revenue, markup and markup percentage. The average markup
// is (115 - 70) / 70, 64,29 %.
TEST_F(StampaStatistiche, ThePerCustomerPrintShowsTheFiguresRankingsAndTotals) {
    const QStringList righe = stampa(f, testata());
    const QStringList linee = doclists_test::lineePiegate(righe);
    const QString testo = righe.join(u'\n');
    for (const char* atteso : {"Statistica vendite per Cliente dal 01.01.24 al 31.12.24",
                               "ordinamento: % Fatturato su fatturato totale "
                               "da prodotto P1 a P9",
                               "Non considero i Prodotti con Costo=0",
                               "|C1 Rossi; Srl | 40,00 | 60,00 | 52,174 | 20,00 | 50,000 | 44,444 | 1 1 2 |",
                               "|C2 Bianchi | 20,00 | 40,00 | 34,783 | 20,00 | 100,000 | 44,444 | 2 2 1 |",
                               "|C3 Verdi \"Casa\" | 10,00 | 15,00 | 13,044 | 5,00 | 50,000 | 11,111 | 3 3 3 |",
                               "TOTALI Costo: 70,00 Fatturato: 115,00 Ricarico medio: 64,29"})
        EXPECT_TRUE(linee.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

TEST_F(StampaStatistiche, ThePerProductPrintSpreadsTheDescriptionAndLeavesUnitsBlankWithoutQuantity) {
    FiltriStatistica x = f;
    x.tipo = TipoStatistica::PerClienteProdotto;
    x.Cliente = QStringLiteral("C2");
    TestataStatistica t = testata();
    t.Cliente = QStringLiteral("C2 Bianchi ");
    t.ordine = Ordinamento::CodiceRiga;
    // Takes the quantity from the P1 row too, so both rows of C2 have none. Their cost becomes 0,
    // yet they are still printed, because each product has a unit cost of its own.
    db->Execute(
        QStringLiteral("UPDATE FattureCli_r SET Quantita = 0 WHERE TipoDoc = 'FT' AND NumDoc = 2 AND Posi = 10"));
    const QStringList linee = doclists_test::lineePiegate(stampa(x, t));
    for (const char* atteso :
         {"Statistica vendite Cliente suddivisa per Prodotti dal 01.01.24 al 31.12.24", "C2 Bianchi", "P1 Farina"})
        EXPECT_TRUE(linee.contains(QString::fromUtf8(atteso))) << atteso << "\n" << linee.join(u'\n').toStdString();
    // Without quantity: no unit cost or price, every other figure in its place on the description's last line.
    EXPECT_TRUE(linee.contains(QStringLiteral("tipo 00 0,000 0,00 30,00 75,000 30,00 0,000 75,000 1 1 1")))
        << linee.join(u'\n').toStdString();
    // 10 of the 40 that C2 spent is 25 %. The markup percentages tie at 0, so P2 takes the next
    // position there as well.
    EXPECT_TRUE(linee.contains(QStringLiteral("P2 Zucchero 0,000 0,00 10,00 25,000 10,00 0,000 25,000 2 2 2")));
}

TEST_F(StampaStatistiche, ThePerProductPrintGivesUnitCostAndPriceWithAQuantity) {
    FiltriStatistica x = f;
    x.tipo = TipoStatistica::PerProdotto;
    // P1 ranks first by revenue, 60 against 55, and second by markup, 20 against 25, and by markup
    // percentage, 50 against 83.333: hence the final 1 2 2.
    const QStringList linee = doclists_test::lineePiegate(stampa(x, testata()));
    // P1: 10 sold for 60 at a cost of 40: 4 and 6 a unit, 52.174 % of 115, markup 20 at 50 %, 44.444 % of 45.
    EXPECT_TRUE(linee.contains(QStringLiteral("tipo 00 10,000 4,00 40,00 6,00 60,00 52,174 20,00 50,000 44,444 1 2 2")))
        << linee.join(u'\n').toStdString();
}

TEST_F(Statistiche, TheCsvKeepsNamesWithSeparatorsAndLineBreaksInOneCell) {
    const QString csv = company.workDir() + QStringLiteral("/statistica.csv");
    // The answers to the file dialog and to the closing message are set up before the export that
    // asks for them.
    dialogs.expectSaveFile(csv);
    dialogs.expectMessage(QStringLiteral("Esportazione completata"));
    {
        // The sheet lives in an inner block, so it is destroyed before the file is read back.
        XlsCls xls(XlsCls::Modo::Csv);
        shell::HostStampa host(ge);
        xls.Apri(host);
        TestataStatistica t;
        t.Ditta = QStringLiteral("Ditta; di prova");
        FiltriStatistica x = f;
        x.tipo = TipoStatistica::PerProdotto;
        std::vector<RigaStatistica> righe = CalcolaStatistiche(*db, x);
        // With no print job and a sheet given, the same function exports. The second call, per
        // customer, continues below the first on the same sheet.
        StampaStatistica(x, t, righe, nullptr, &xls);
        std::vector<RigaStatistica> clienti = CalcolaStatistiche(*db, f);
        StampaStatistica(f, t, clienti, nullptr, &xls);
    }
    const QList<QStringList> righe = leggeCsv(csv);
    // Stops here on a short file, before the fixed indexes below.
    ASSERT_GE(righe.size(), 18);
    EXPECT_TRUE(righe[0][0].startsWith(QStringLiteral("ditta Ditta; di prova\nanno 2024")))
        << righe[0][0].toStdString();
    EXPECT_EQ(righe[6].size(), 14);
    // The accented letter also checks that the file is written in the encoding leggeCsv decodes.
    EXPECT_EQ(righe[6][2], QStringLiteral("Quantità"));
    // The line break inside the description is quoted, so it does not end the record.
    EXPECT_EQ(righe[7].mid(0, 3), (QStringList{"P1", "Farina\r\ntipo 00", "10"}));
    EXPECT_EQ(righe[8][0], QStringLiteral("P2"));
    // Then the per-customer export: eleven columns, the names whole in their cells.
    const qsizetype inizio =
        righe.indexOf(QStringList{"Cliente", "RagSoc", "Costo", "Fatturato", "%fatt.su tot", "Ricarico", "%ricarico",
                                  "%ricarico su tot.", "Pos.fatturato", "Pos.%su tot.ricarico", "Pos ricarico"});
    // indexOf compares the whole record and gives -1 when no row matches; the assertion stops the
    // test before that is used as an index.
    ASSERT_GT(inizio, 0);
    EXPECT_EQ(righe[inizio + 1].mid(0, 2), (QStringList{"C1", "Rossi; Srl"}));
    EXPECT_EQ(righe[inizio + 3].mid(0, 2), (QStringList{"C3", "Verdi \"Casa\""}));
    EXPECT_EQ(righe[inizio + 1].size(), 11);
}

} // namespace
