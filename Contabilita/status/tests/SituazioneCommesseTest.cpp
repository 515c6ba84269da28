// The job situation on a job with a plan, supplier orders (and a request for offer), arrivals, usages in and out of
// the plan, an invoice and journal rows: the eleven totals under both journal rules, the filters, the print read back
// with pdftotext with grouping on and off, and the spreadsheet read back from the workbook.
#include "Contabilita/status/SituazioneCommesse.h"

#include "Contabilita/labels/tests/ParolePdf.h"
#include "Contabilita/status/tests/DittaStampe.h"

namespace {

using namespace status;
using namespace status_test;

// The tests share one seeded company and differ in the options they pass. opzioni() gives a
// selection that finds job 1 alone, a test changes its copy, and leggi(), stampa() and foglio()
// carry it to the figures, the printed lines or the workbook. The three can therefore be held
// against the same hand-worked numbers.
class SituazioneCommesse : public DittaStampe {
protected:
    // PosiCommessa ties a row to the plan: rows with 10 belong to plan row 10, while the two P3
    // rows carry 88888 and the invoice 99999, positions that no plan row has. Changing a quantity,
    // an amount or a date here moves the expected values in several tests at once.
    void SetUp() override {
        // The base call comes first: it opens the company the inserts go into and copies the
        // layout templates into its Ini folder.
        DittaStampe::SetUp();
        // Job 1 of C1 (2 at 1,000.00 planned): plan rows P1 10 at 20 and P2 5 at 10 (category B). For row 10 an
        // order of 10 at 18 (and a request for offer that is no order), two arrivals 6 for 108 and 4 for 72 (one
        // more before the range) and a usage of 8 for 160 that used the row up. Outside the plan one P3 arrived
        // for 30 and one used for 30. An invoice of 1,500.00 to the customer. Journal: a sales registration (its
        // taxable row 1,500.00 credit, its party row 1,830.00 debit) and a plain row of 40.00 debit.
        esegui({
            "INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C1', 'Rossi Spa'), ('C2', 'Bianchi')",
            "INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F1', 'Mulino Nord')",
            "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('F1', 'F', 'Mulino Nord'), "
            "('C1', 'C', 'Rossi Spa'), ('RICAVI', 'P', 'Ricavi vendite'), ('BANCA', 'P', 'Banca')",
            "INSERT INTO Causali (Cod, Descrizione) VALUES ('GI', 'giroconto')",
            "INSERT OR REPLACE INTO StatoCommesse (Cod, Descrizione) VALUES ('10', 'in corso'), ('90', 'chiusa')",
            "INSERT INTO CodiciRiga (Cod, Descrizione, CategoriaMag) VALUES ('P1', 'Farina', 'A'), "
            "('P2', 'Zucchero', 'B'), ('P3', 'Sale', 'A')",
            "INSERT INTO Commesse (NumDoc, Dt, Cliente, Stato, RifInt, Note, Q, Prezzo, DtCons) VALUES "
            "(1, '2024-01-10', 'C1', '10', 'IMP-7', 'prima riga' || char(13,10) || 'seconda riga', 2, 1000, "
            "'2024-06-30'), (2, '2024-02-10', 'C2', '90', '', '', 0, 0, '2024-07-30')",
            "INSERT INTO Commesse_R (NumDoc, Posi, CodiceRiga, Descrizione, Quantita, Prezzo) VALUES "
            "(1, 10, 'P1', 'Farina', 10, 20), (1, 20, 'P2', 'Zucchero', 5, 10)",
            "INSERT INTO OrdiniFor (TipoDoc, NumDoc, Dt, CliFor) VALUES ('O', 4, '2024-01-15', 'F1'), "
            "('F', 4, '2024-01-12', 'F1')",
            "INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, Dt, CodiceRiga, Quantita, Prezzo, DataConsPrev, Commessa, "
            "PosiCommessa) VALUES ('O', 4, 10, '2024-01-15', 'P1', 10, 18, '2024-01-30', 1, 10), "
            "('F', 4, 10, '2024-01-12', 'P1', 99, 1, '2024-01-30', 1, 10)",
            "INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, CFP, CS, CliFor, CodiceRiga, Descrizione, "
            "Quantita, Importo, NumDocCarico, Dt, Commessa, PosiCommessa, Ut) VALUES "
            "(2024, 1, 'CF', 10, 'F', 'C', 'F1', 'P1', 'farina', 6, 108, 'B1', '2024-02-01', 1, 10, 0), "
            "(2024, 2, 'CF', 10, 'F', 'C', 'F1', 'P1', 'farina', 4, 72, '', '2024-02-10', 1, 10, 0), "
            "(2023, 9, 'CF', 10, 'F', 'C', 'F1', 'P1', 'farina', 1, 11, '', '2023-12-31', 1, 10, 0), "
            "(2024, 3, 'DT', 10, 'C', 'S', 'C1', 'P1', 'farina', 8, 160, '', '2024-03-01', 1, 10, 1), "
            "(2024, 4, 'CF', 10, 'F', 'C', 'F1', 'P3', 'sale grosso', 1, 30, '', '2024-03-02', 1, 88888, 0), "
            "(2024, 5, 'DT', 10, 'C', 'S', 'C1', 'P3', 'sale grosso', 1, 30, '', '2024-03-03', 1, 88888, 0), "
            "(2024, 6, 'FT', 10, 'C', '', 'C1', '', 'acconto impianto', 1, 1500, '', '2024-03-20', 1, 99999, 0)",
            "INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt) VALUES (2024, 1, '2024-03-20', 'V', 3), "
            "(2024, 2, '2024-03-25', '', 0)",
            "INSERT INTO Movimenti (Anno, NumDoc, Posi, Causale, Descrizione, CFP, Conto, ImpoDare, ImpoAvere, "
            "CFPControp, ContoControp, TIPORIGA, Commessa) VALUES "
            "(2024, 1, 1, '1V', 'fattura 6', 'C', 'C1', 1830, 0, 'P', 'RICAVI', 5, 1), "
            "(2024, 1, 2, '1V', 'fattura 6', 'P', 'RICAVI', 0, 1500, 'C', 'C1', 3, 1), "
            "(2024, 2, 1, 'GI', 'spese', 'P', 'BANCA', 40, 0, '', '', 0, 1)",
        });
    }

    // Job 2 also falls within the customer and date ranges, so ACommessa alone keeps it out; a
    // test brings it in by raising that number to 2.
    OpzioniSituazioneCommesse opzioni() {
        OpzioniSituazioneCommesse o;
        o.DaCliente = QStringLiteral("C1");
        o.ACliente = QStringLiteral("C2");
        o.DaCommessa = 1;
        o.ACommessa = 1;
        o.DaDt = o.DaDtCons = QDate(2024, 1, 1);
        o.ADt = o.ADtCons = QDate(2024, 12, 31);
        // This second pair of dates bounds the movements and the journal entries, not the jobs.
        // Starting on 1 January 2024 it leaves out the arrival of 11 dated 31 December 2023.
        o.DaDtx = QDate(2024, 1, 1);
        o.ADtx = QDate(2024, 12, 31);
        o.MascheraQuantita = maschere().Quantita;
        o.MascheraPrezzo = maschere().Prezzo;
        return o;
    }
    // Needs options that select exactly one job. The count is an EXPECT because an ASSERT cannot
    // be used in a function that returns a value; the test on empty() then keeps front() off an
    // empty vector, and the caller gets a default situation to compare.
    MovimentazioneCommessa leggi(const OpzioniSituazioneCommesse& o) {
        const std::vector<TestataCommessa> c = LeggeCommesse(ge, *db, o);
        EXPECT_EQ(c.size(), 1u);
        return c.empty() ? MovimentazioneCommessa() : LeggeMovimentazioneCommessa(ge, *db, o, c.front());
    }
    // The PDF stays in the work folder as stampa.pdf after the call, where a test can open it
    // again; the next print deletes it first.
    QStringList stampa(const OpzioniSituazioneCommesse& o) {
        return pdf([&](Mpu& job) { return StampaSituazioneCommesse(ge, *db, o, job); });
    }
    // This overload hides the base's foglio, hence the qualified call. The base takes the
    // workbook's path out of `aperti`, so the list is empty again and a test can export twice.
    QJsonObject foglio(const OpzioniSituazioneCommesse& o) {
        return DittaStampe::foglio([&](XlsCls& xls) { EsportaSituazioneCommesse(ge, *db, o, xls); });
    }
};

// The first case by hand: planned 10 x 20 + 5 x 10 = 250, ordered 10 x 18 = 180, arrived for the
// plan 108 + 72 = 180, used for it 160, and 30 in and 30 out beside the plan.
TEST_F(SituazioneCommesse, TheElevenTotalsFollowTheJournalRuleTheCompanyChose) {
    struct Caso {
        const char* nome;
        std::function<void(OpzioniSituazioneCommesse&)> imposta;
        std::array<const char*, NumeroTotali> totali; // Prev Ord ArrP UtilP Arr Util Ftv Fta Dare Avere Fatt
    };
    // The journal cases share the same three rows. By default the sale gives its taxable 1,500 to
    // Ftv, its party row of 1,830 counts nowhere, and the plain 40 goes to Dare. With
    // VecchioSistema the side alone decides: 1,830 + 40 = 1,870 in Dare, 1,500 in Avere and
    // nothing in Ftv. Category B keeps only P2's 5 x 10 = 50 of the plan, because the order and
    // the movements are for P1 and P3, both of category A.
    const Caso casi[] = {
        {"taxable rows by the party's side, plain rows by side",
         [](auto&) {},
         {"250", "180", "180", "160", "30", "30", "1500", "0", "40", "0", "1500"}},
        {"every row by its side",
         [](auto& o) { o.VecchioSistema = true; },
         {"250", "180", "180", "160", "30", "30", "0", "0", "1870", "1500", "1500"}},
        {"a category leaves out a plan row with all placed for it; invoices and journal stay",
         [](auto& o) { o.prodotti.Categoria = QStringLiteral("B"); },
         {"50", "0", "0", "0", "0", "0", "1500", "0", "40", "0", "1500"}},
        {"movements and entries only in the date range",
         [](auto& o) {
             // The earlier start lets in the arrival of 11, so 11 + 108 + 72 = 191; the end in
             // February drops the usages, the off-plan rows and the journal, all dated in March.
             // Orders and issued invoices do not follow this range: 180 and 1,500 stay, though the
             // invoice is of 20 March.
             o.DaDtx = QDate(2023, 12, 1);
             o.ADtx = QDate(2024, 2, 28);
         },
         {"250", "180", "191", "0", "0", "0", "0", "0", "0", "0", "1500"}},
        {"sections not chosen read nothing",
         [](auto& o) { o.Previsioni = o.Fatture = o.RegCont = false; },
         {"0", "0", "0", "0", "30", "30", "0", "0", "0", "0", "0"}},
    };
    for (const Caso& c : casi) {
        // Fresh options for each case, so that one case's change does not reach the next.
        OpzioniSituazioneCommesse o = opzioni();
        c.imposta(o);
        const MovimentazioneCommessa mv = leggi(o);
        for (int t = 0; t < NumeroTotali; ++t)
            EXPECT_EQ(mv.totali[t], m(c.totali[t])) << c.nome << ", total " << t;
        // The sale value is 2 x 1,000 = 2,000 in these cases. What is left to invoice is 500 where
        // the invoice is read and the full 2,000 where the invoice section is off.
        EXPECT_EQ(mv.daFatturare(), m("2000") - m(c.totali[TFatt])) << c.nome;
    }
}

// The rules under a section's caption and after each group cross the page between two lines of text, touching
// neither.
TEST_F(SituazioneCommesse, TheSectionRulesRunBetweenTheRowsClearOfTheirLetters) {
    // Called for the file it leaves behind; the returned lines are not needed here.
    stampa(opzioni());
    const QString pdf = QDir(company.workDir()).filePath(QStringLiteral("stampa.pdf"));
    const mpu_test::RenderedPage pagina(pdf, company.workDir());
    ASSERT_FALSE(pagina.isNull());
    const std::vector<labels_test::Parola> parole = labels_test::parole(pdf);
    int regole = 0;
    // Walks down the rendered page in steps of 0.1 mm, looking for heights at which a rule runs.
    for (double y = 35; y < 200; y += 0.1) {
        // A rule is dark all along its run, from 40 to 193 mm.
        bool regola = true;
        // Twelve points are sampled, from 45 to 182.5 mm. Letters may darken some of them, but a
        // gap between words leaves at least one light, and the first light point ends the row.
        for (double x = 45; x <= 190 && regola; x += 12.5)
            regola = pagina.dark(x, y);
        if (!regola)
            continue;
        ++regole;
        for (const labels_test::Parola& p : parole)
            if (p.pagina == 1) {
                // The margin is 0.3 mm on both sides: a word from 50.0 to 52.5 mm fails for a rule
                // found between 49.7 and 52.8.
                EXPECT_FALSE(y > p.y - 0.3 && y < p.fondo + 0.3)
                    << "rule at " << y << " mm over " << p.testo.toStdString() << " (" << p.y << "-" << p.fondo << ")";
            }
        // With the loop's own step the next look is 0.6 mm lower, so the thickness of one rule is
        // not counted as several.
        y += 0.5; // past this rule's own thickness
    }
    // Without a minimum the test would pass on a page where no rule was recognised at all.
    EXPECT_GE(regole, 4) << "the captions' rules and the groups' rules";
}

TEST_F(SituazioneCommesse, ThePrintReadsBackRowByRowAndGroupedWithItsTotals) {
    const QStringList l = stampa(opzioni());
    using doclists_test::rigaCon;
    EXPECT_TRUE(ha(l, "1 10/01/2024 C1 Rossi Spa"));
    EXPECT_TRUE(l.contains(QStringLiteral("stato 10 in corso")));
    EXPECT_TRUE(l.contains(QStringLiteral("note prima riga")));
    EXPECT_TRUE(l.contains(QStringLiteral("seconda riga")));
    EXPECT_TRUE(ha(l, "Previsioni, ordini a fornitore e movim"));
    // Quantity, price and amount of the plan row, in printed order: 10 x 20 = 200.
    EXPECT_EQ(mpu_test::printedAmounts(rigaCon(l, QStringLiteral("P1 Farina Prev"))),
              (std::vector<Money>{m("10"), m("20"), m("200")}));
    EXPECT_TRUE(ha(l, "P1 n.ord.4 del 15/01/2024 dt.cons.prev.30/01/2024 Mulino Nord Ord 10,00 18,00 180,00"));
    // The request for offer has the same number, job and plan position as the order; only its
    // TipoDoc differs, and its quantity of 99 would show up here.
    EXPECT_FALSE(ha(l, "99,00")) << "a request for offer is no order";
    // Two and not three: the arrival of 31 December 2023 is outside the movement range.
    EXPECT_EQ(righeCon(l, QStringLiteral("P1 tipo/doc.CF/")).size(), 2) << "each arrival on its own row";
    // The fixture gives this arrival no price, only quantity and amount; the 18,00 is 108 / 6.
    EXPECT_TRUE(ha(l, "P1 tipo/doc.CF/1 del 01/02/2024 ddt B1 Mulino Nord Arr p 6,00 18,00 108,00"));
    // The asterisk marks the usage that used the plan row up, the one inserted with Ut 1.
    EXPECT_TRUE(rigaCon(l, QStringLiteral("Util p*")).contains(QStringLiteral("160,00")));
    EXPECT_TRUE(ha(l, "Fatture emesse a cliente"));
    // Off-plan and invoice rows: their own text, then the document on the next line with the figures.
    EXPECT_TRUE(l.contains(QStringLiteral("P3 sale grosso")));
    EXPECT_EQ(mpu_test::printedAmounts(rigaCon(l, QStringLiteral("tipo/doc.FT/6 del 20/03/2024 Rossi Spa Fatt"))),
              (std::vector<Money>{m("1"), m("1500"), m("1500")}));
    EXPECT_TRUE(ha(l, "Fatt.attive registrate in cont 1.500,00"));
    for (const auto& [didascalia, importo] :
         std::vector<std::pair<const char*, const char*>>{{"Previsioni", "250"},
                                                          {"Utilizzato su previsioni", "160"},
                                                          {"Importo vendita previsto", "2000"},
                                                          {"Fatture emesse", "1500"},
                                                          {"Differenza da fatturare", "500"}}) {
        const QStringList r = righeCon(l, QString::fromLatin1(didascalia));
        ASSERT_FALSE(r.isEmpty()) << didascalia;
        // The last match is taken because a caption can also open an earlier line: the section
        // heading "Previsioni, ordini a fornitore e movim" begins like the total "Previsioni".
        EXPECT_EQ(ultimo(mpu_test::printedAmounts(r.back())), m(importo)) << didascalia;
    }

    OpzioniSituazioneCommesse o = opzioni();
    // Grouping merges the two arrivals into one line: 6 + 4 = 10 pieces, 108 + 72 = 180, and so a
    // price of 180 / 10 = 18.
    o.Raggruppa = true;
    const QStringList g = stampa(o);
    EXPECT_TRUE(righeCon(g, QStringLiteral("P1 tipo/doc.CF/")).isEmpty());
    EXPECT_EQ(mpu_test::printedAmounts(rigaCon(g, QStringLiteral("P1 2 movimenti Arr p"))),
              (std::vector<Money>{m("10"), m("18"), m("180")}));
    // The blank after "Util p" stands where the ungrouped print has its asterisk, so the search
    // text itself checks that the mark is gone.
    EXPECT_TRUE(rigaCon(g, QStringLiteral("P1 1 movimenti Util p ")).contains(QStringLiteral("160,00")))
        << "no usage is marked used up once grouped";

    // Raggruppa is still set on these options. The rows disappear but the closing figures remain,
    // with 2,000 - 1,500 = 500 to invoice.
    o.SoloTotali = true;
    const QStringList t = stampa(o);
    EXPECT_FALSE(ha(t, "P1 Farina Prev"));
    // value(0) gives an empty string when the line is missing, so the comparison fails without
    // reading past the end of the list.
    EXPECT_EQ(ultimo(mpu_test::printedAmounts(righeCon(t, QStringLiteral("Differenza da fatturare")).value(0))),
              m("500"));
}

TEST_F(SituazioneCommesse, TheSpreadsheetPutsEachAmountInTheColumnOfItsKind) {
    OpzioniSituazioneCommesse o = opzioni();
    // Job 2 has no plan, orders or movements; it is included to show where a second job starts.
    o.ACommessa = 2;
    QJsonObject book = foglio(o);
    // Title, ten empty rows, headings on row 12, job 1 from row 13.
    EXPECT_TRUE(cella(book, 0, 1).contains(QStringLiteral(" COMMESSE\n da cliente C1 a C2"))) << "spread from A1";
    // The eleven totals take export columns 10 to 20 in the order of their index, so this is the
    // heading of the last one. cella() shifts by one column: 20 is sheet column U.
    EXPECT_EQ(cella(book, 20, 12), QStringLiteral("fatture"));
    EXPECT_EQ(cella(book, 1, 13), QStringLiteral("1"));
    EXPECT_EQ(cella(book, 2, 13), QStringLiteral("10 in corso"));
    // Plan row 10, then its order, two arrivals and the usage.
    const int colonne[] = {10, 11, 12, 12, 13};
    // One amount for each row from 14 to 18. Its column is 10 plus the index of the total it adds
    // to: planned 10, ordered 11, arrived 12 twice, used 13.
    const char* importi[] = {"200", "180", "108", "72", "160"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cella(book, colonne[i], 14 + i), QString::fromLatin1(importi[i])) << i;
        EXPECT_EQ(cella(book, 6, 14 + i), QStringLiteral("P1")) << i;
    }
    int totali = 0;
    // The totals row sits below however many movements the job has, so it is looked up by its
    // text; the search stops at the first match or at row 39.
    for (int r = 13; r < 40 && totali == 0; ++r)
        if (cella(book, 7, r) == u"totali commessa 1")
            totali = r;
    ASSERT_NE(totali, 0);
    const char* attesi[] = {"250", "180", "180", "160", "30", "30", "1500", "0", "40", "0", "1500"};
    // The same figures as the first case of the totals test, now one to a column.
    for (int i = 0; i < NumeroTotali; ++i)
        EXPECT_EQ(cella(book, 10 + i, totali), QString::fromLatin1(attesi[i])) << i;
    EXPECT_EQ(cella(book, 1, totali + 2), QStringLiteral("2")) << "an empty row between jobs";

    // With totals only, the job's number and its totals share a row, job 2 follows with no empty
    // row between, and the heading of the product column is blank.
    o.SoloTotali = true;
    book = foglio(o);
    EXPECT_EQ(cella(book, 6, 12), QString());
    EXPECT_EQ(cella(book, 1, 13), QStringLiteral("1"));
    EXPECT_EQ(cella(book, 7, 13), QStringLiteral("totali commessa 1"));
    EXPECT_EQ(cella(book, 10, 13), QStringLiteral("250"));
    EXPECT_EQ(cella(book, 7, 14), QStringLiteral("totali commessa 2")) << "one row a job";
}

} // namespace
