// The customer and supplier order situation on a small fixture: order rows delivered in part by two documents, one
// over-delivered, one balanced; figures, selections and orderings against hand-worked values, the prints read back
// with pdftotext and the spreadsheets read back from the workbook.
#include "Contabilita/status/SituazioneOrdini.h"

#include "Contabilita/labels/tests/ParolePdf.h"
#include "Contabilita/status/tests/DittaStampe.h"

namespace {

using namespace status;
using namespace status_test;

// The reader, the print and the export are tested on one set of orders. LeggeSituazioneOrdini
// picks the rows and works out what was delivered and what is left; stampa() and foglio() read
// again with the same options and hand the rows on, so a wrong figure in the reader shows up in
// all three.
class SituazioneOrdini : public DittaStampe {
protected:
    // Customer order 1 and supplier order 1 share number and position 10, and the documents naming
    // them lie in one table. CFP tells them apart: the DT rows with 'C' deliver 4 + 3 = 7 to the
    // customer, the CF rows with 'F' bring in 100 + 0.5 = 100.5 from the supplier. A reader that
    // ignored the side would mix the two.
    void SetUp() override {
        DittaStampe::SetUp();
        // Customer order 1 (C1, key K1): P1 10 for 50, delivered 4 + 3 by two notes at their own prices, and P2 4
        // for 40, delivered 5; a descriptive row. Order 2 (C2): P3 3 for 30, balanced, nothing delivered. Offer 1
        // (C1): P1 7 for 70. A supplier receipt naming order 1 is on the other side and counts for neither.
        esegui({
            "INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C1', 'Rossi Spa'), ('C2', 'Bianchi')",
            "INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F1', 'Mulino Nord')",
            "INSERT INTO CodiciRiga (Cod, Descrizione, CategoriaMag) VALUES ('P1', 'Farina', 'A'), "
            "('P2', 'Zucchero', 'B'), ('P3', 'Sale', 'A')",
            "INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor, Chiave) VALUES ('O', 1, '2024-03-01', 'C1', 'K1'), "
            "('O', 2, '2024-03-05', 'C2', ''), ('F', 1, '2024-02-01', 'C1', '')",
            "INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, Dt, CodiceRiga, Descrizione, CodPrCli, Quantita, Prezzo, "
            "Sc1, Importo, DataConsPrev, OrdineSaldato) VALUES "
            "('O', 1, 10, '2024-03-01', 'P1', 'Farina', 'RC-9', 10, 5, 0, 50, '2024-04-10', 0), "
            "('O', 1, 20, '2024-03-01', 'P2', 'Zucchero', '', 4, 10, 0, 40, '2024-04-01', 0), "
            "('O', 1, 30, '2024-03-01', '', 'consegna al mattino', '', 0, 0, 0, 0, '2024-04-01', 0), "
            "('O', 2, 10, '2024-03-05', 'P3', 'Sale', '', 3, 10, 0, 30, '2024-04-05', 1), "
            "('F', 1, 10, '2024-02-01', 'P1', 'Farina', '', 7, 10, 0, 70, '2024-05-01', 0)",
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, CFP, CliFor, CodiceRiga, Quantita, Importo, Ordine, "
            "PosiOrdine, OrdineSaldato, NumDocCarico) VALUES "
            "('DT', 1, 2024, '2024-03-20', 'C', 'C1', 'P1', 4, 20, 1, 10, 0, ''), "
            "('DT', 2, 2024, '2024-03-25', 'C', 'C1', 'P1', 3, 16.5, 1, 10, 0, ''), "
            "('DT', 2, 2024, '2024-03-25', 'C', 'C1', 'P2', 5, 50, 1, 20, 0, ''), "
            "('CF', 1, 2024, '2024-03-21', 'F', 'F1', 'P1', 100, 1, 1, 10, 0, 'B77'), "
            "('CF', 2, 2024, '2024-03-28', 'F', 'F1', 'P1', 0.5, 1, 1, 10, 1, 'B80')",
            // Supplier order 1 (F1): P1 2 at 100 less 10 and 5; a request for offer with the same number.
            "INSERT INTO OrdiniFor (TipoDoc, NumDoc, Dt, CliFor, Chiave) VALUES ('O', 1, '2024-03-02', 'F1', ''), "
            "('F', 1, '2024-03-02', 'F1', 'RICH')",
            "INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, Dt, CodiceRiga, Descrizione, Quantita, Prezzo, Sc1, Sc2, "
            "Sc3, DataConsPrev, OrdineSaldato) VALUES "
            "('O', 1, 10, '2024-03-02', 'P1', 'Farina', 2, 100, 10, 5, 0, '2024-03-30', 0), "
            "('F', 1, 10, '2024-03-02', 'P2', 'Zucchero', 9, 1, 0, 0, 0, '2024-03-30', 0)",
        });
    }

    // The widest customer selection: both customers, numbers 1 and 2, balanced rows included.
    // `tipo` is "O" for orders or "F" for offers, whose numbers run separately, so offer 1 falls
    // in the same range.
    OpzioniSituazioneOrdini clienti(const char* tipo = "O") {
        OpzioniSituazioneOrdini o;
        o.Tipo = QString::fromLatin1(tipo);
        o.DaParte = QStringLiteral("C1");
        o.AParte = QStringLiteral("C2");
        o.DaNumero = 1;
        o.ANumero = 2;
        o.DaDtCons = QDate(2024, 1, 1);
        o.ADtCons = QDate(2024, 12, 31);
        o.AncheSaldati = true;
        o.MascheraQuantita = maschere().Quantita;
        o.MascheraPrezzo = maschere().Prezzo;
        return o;
    }
    // Starts from the customer options and changes the side and the party range; the type stays
    // "O", which leaves out the request for offer.
    OpzioniSituazioneOrdini fornitori() {
        OpzioniSituazioneOrdini o = clienti();
        o.Lato = QStringLiteral("F");
        o.DaParte = o.AParte = QStringLiteral("F1");
        return o;
    }
    // Writes each row as number/position, such as "1/20", so that one comparison checks which rows
    // were found and in which order.
    static QStringList chiavi(const std::vector<RigaSituazioneOrdine>& righe) {
        QStringList out;
        for (const RigaSituazioneOrdine& r : righe)
            out << QStringLiteral("%1/%2").arg(r.NumDoc).arg(r.Posi);
        return out;
    }
    // The folded lines of the print.
    QStringList stampa(const OpzioniSituazioneOrdini& o) {
        return pdf([&](Mpu& job) { return StampaSituazioneOrdini(ge, o, LeggeSituazioneOrdini(ge, *db, o), job); });
    }
    // Hides the base's foglio of the same name, hence the qualified call below.
    QJsonObject foglio(const OpzioniSituazioneOrdini& o) {
        return DittaStampe::foglio(
            [&](XlsCls& xls) { EsportaSituazioneOrdini(ge, o, LeggeSituazioneOrdini(ge, *db, o), xls); });
    }
};

TEST_F(SituazioneOrdini, DeliveredFiguresComeFromTheDocumentsThatNameEachOrderRow) {
    const std::vector<RigaSituazioneOrdine> righe = LeggeSituazioneOrdini(ge, *db, clienti());
    // This must stop the test when it fails: the loop below uses the row index on two tables of
    // three entries.
    ASSERT_EQ(chiavi(righe), QStringList({"1/10", "1/20", "2/10"})) << "the descriptive row never appears";
    struct Atteso {
        Money consegnato, importoCons, daConsegnare, importoDaCons;
    };
    // What is left is valued at the order's price, not as ordered less delivered: (10 - 7) x 5 =
    // 15, where 50 - 36.5 would give 13.5. For P2, (4 - 5) x 10 = -10. The third row has its 3
    // pieces undelivered, yet its balanced mark brings both figures to zero.
    const Atteso attesi[] = {
        {m("7"), m("36.5"), m("3"), m("15")}, // 4 + 3 at the notes' own prices; 3 left at the order's 5
        {m("5"), m("50"), m("-1"), m("-10")}, // over-delivered
        {m("0"), m("0"), m("0"), m("0")},     // balanced: nothing left
    };
    // Delivery documents attached to each row; the supplier receipts naming order 1 would raise
    // the first count to four.
    const int documenti[] = {2, 1, 0};
    for (size_t i = 0; i < righe.size(); ++i) {
        SCOPED_TRACE(chiavi(righe)[static_cast<qsizetype>(i)].toStdString());
        EXPECT_EQ(righe[i].Consegnato, attesi[i].consegnato);
        EXPECT_EQ(righe[i].ImportoCons, attesi[i].importoCons);
        EXPECT_EQ(righe[i].DaConsegnare, attesi[i].daConsegnare);
        EXPECT_EQ(righe[i].ImportoDaCons, attesi[i].importoDaCons);
        EXPECT_EQ(static_cast<int>(righe[i].consegne.size()), documenti[i]);
    }
    // The customer's own product code, when the row has one, is added to the description as a
    // second line.
    EXPECT_EQ(righe[0].Descrizione, QStringLiteral("Farina\r\nrif.cli RC-9"));
    const TotaliSituazioneOrdini t = TotaliOrdini(righe);
    // The balanced row still counts as ordered: 50 + 40 + 30 = 120.
    EXPECT_EQ(t.Ordinato, m("120"));
    // 36.5 + 50, from the documents' own amounts.
    EXPECT_EQ(t.Consegnato, m("86.5"));
    // 15 - 10 + 0 = 5: the over-delivery lowers the total, which therefore is not 120 - 86.5.
    EXPECT_EQ(t.DaConsegnare, m("5"));
}

TEST_F(SituazioneOrdini, TheSelectionFollowsRangesKeyBalanceProductFiltersAndOrdering) {
    struct Caso {
        const char* nome;
        std::function<void(OpzioniSituazioneOrdini&)> imposta;
        QStringList attese;
    };
    // Each case changes one thing in the widest selection. The key is compared whole, so "K" does
    // not find "K1". The date bounds are inclusive: from 5 April, row 2/10 of that day stays and
    // 1/20 of 1 April goes. Sorted by expected delivery the rows fall on 1, 5 and 10 April. The
    // "1/10" of the last case is the offer's row, not the order's.
    const Caso casi[] = {
        {"every row of both orders", [](auto&) {}, {"1/10", "1/20", "2/10"}},
        {"balanced rows left out", [](auto& o) { o.AncheSaldati = false; }, {"1/10", "1/20"}},
        {"one customer", [](auto& o) { o.AParte = QStringLiteral("C1"); }, {"1/10", "1/20"}},
        {"an empty 'to' number selects nothing", [](auto& o) { o.ANumero = 0; }, {}},
        {"the key", [](auto& o) { o.Chiave = QStringLiteral("K1"); }, {"1/10", "1/20"}},
        {"a key nobody has", [](auto& o) { o.Chiave = QStringLiteral("K"); }, {}},
        {"expected delivery range", [](auto& o) { o.DaDtCons = QDate(2024, 4, 5); }, {"1/10", "2/10"}},
        {"product range",
         [](auto& o) {
             o.prodotti.Tutti = false;
             // Lower case on purpose: the range has to ignore case, since in a plain character
             // comparison "P2" sorts before "p2" and no row would be found.
             o.prodotti.Da = QStringLiteral("p2");
             o.prodotti.A = QStringLiteral("P9");
         },
         {"1/20", "2/10"}},
        {"category, even with every product ticked",
         [](auto& o) { o.prodotti.Categoria = QStringLiteral("A"); },
         {"1/10", "2/10"}},
        {"category and group must both match",
         [](auto& o) {
             o.prodotti.Categoria = QStringLiteral("A");
             // No product of the fixture has a group. If either condition were enough, the two
             // rows of category A would come back.
             o.prodotti.Gruppo = QStringLiteral("G");
         },
         {}},
        {"by expected delivery", [](auto& o) { o.ordine = OrdinamentoOrdini::DataCons; }, {"1/20", "2/10", "1/10"}},
        {"by product", [](auto& o) { o.ordine = OrdinamentoOrdini::ProdottoNumero; }, {"1/10", "1/20", "2/10"}},
        {"offers", [](auto& o) { o.Tipo = QStringLiteral("F"); }, {"1/10"}},
    };
    for (const Caso& c : casi) {
        OpzioniSituazioneOrdini o = clienti();
        c.imposta(o);
        EXPECT_EQ(chiavi(LeggeSituazioneOrdini(ge, *db, o)), c.attese) << c.nome;
    }
    // Suppliers: the order only, never the request for offer with its number and key.
    EXPECT_EQ(chiavi(LeggeSituazioneOrdini(ge, *db, fornitori())), QStringList{"1/10"});
    // The key RICH belongs to the request for offer alone, so asking for it among the orders must
    // find nothing, even though an order with the same number exists.
    OpzioniSituazioneOrdini richiesta = fornitori();
    richiesta.Chiave = QStringLiteral("RICH");
    EXPECT_TRUE(LeggeSituazioneOrdini(ge, *db, richiesta).empty());
}

TEST_F(SituazioneOrdini, TheCustomerPrintListsEachDeliveryAndTheThreeTotals) {
    // Set before printing, because the heading shows this year under the print date.
    ge.Anno = 2024;
    OpzioniSituazioneOrdini o = clienti();
    o.DettaglioConsegne = true;
    const QStringList l = stampa(o);
    using doclists_test::rigaCon;
    EXPECT_TRUE(ha(l, "SITUAZIONE ORDINI da cliente C1 a C2"));
    // The page number beside the print date, the working year under it.
    const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(l.contains(oggi + QStringLiteral(" 1"))) << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("2024")));
    EXPECT_TRUE(rigaCon(l, QStringLiteral("Ord. N.1 del 01/03/2024")).contains(QStringLiteral("K1 C1 Rossi Spa")));
    // Quantity and amount as they stand on the delivery note.
    EXPECT_EQ(mpu_test::printedAmounts(rigaCon(l, QStringLiteral("Documento DT/1 del 20/03/2024"))),
              (std::vector<Money>{m("4"), m("20")}));
    // at(0) throws when the line is missing or has no amounts, so the test fails there and does
    // not read past the end.
    EXPECT_EQ(mpu_test::printedAmounts(rigaCon(l, QStringLiteral("Documento DT/2 del 25/03/2024"))).at(0), m("3"));
    // The row's figures go on the last line of its description.
    EXPECT_TRUE(ha(l, "rif.cli RC-9 ordinato"));
    const QString ordine2 = rigaCon(l, QStringLiteral("P3 Sale"));
    // The asterisk before the ordered figures marks a balanced row.
    EXPECT_TRUE(ordine2.contains(QStringLiteral("* ordinato"))) << ordine2.toStdString();
    // Over-delivery leaves a negative quantity and amount to deliver.
    QStringList daConsegnare;
    for (const QString& r : l)
        if (r.startsWith(QStringLiteral("da consegnare")))
            daConsegnare << r;
    ASSERT_EQ(daConsegnare.size(), 2) << "none for the balanced row";
    // The two lines come in row order, P1 and then P2, with the figures the reader gives: 10 - 7 =
    // 3 and 4 - 5 = -1.
    EXPECT_EQ(mpu_test::printedAmounts(daConsegnare[0]), (std::vector<Money>{m("3"), m("15")}));
    EXPECT_EQ(mpu_test::printedAmounts(daConsegnare[1]), (std::vector<Money>{m("-1"), m("-10")}));
    QStringList totali;
    for (const QString& r : l)
        if (r.startsWith(QStringLiteral("importo totale")))
            totali << r;
    // Compared as a whole list, so an additional total line or a different order of the three
    // fails as well.
    EXPECT_EQ(totali, QStringList({"importo totale ordinato 120,00", "importo totale consegnato 86,50",
                                   "importo totale da consegnare 5,00"}));

    // Without prices: no amounts and no totals; offers: no delivered lines and a single total.
    o.NoPrezzi = true;
    // The delivery details are still on: each document keeps its line and its quantity, and the
    // amount of 20 disappears from it.
    const QStringList senza = stampa(o);
    EXPECT_FALSE(senza.join(u'\n').contains(QStringLiteral("importo totale")));
    EXPECT_EQ(mpu_test::printedAmounts(rigaCon(senza, QStringLiteral("Documento DT/1"))), std::vector<Money>{m("4")});
    const QStringList offerte = stampa(clienti("F"));
    EXPECT_TRUE(ha(offerte, "Off. N.1 del 01/02/2024"));
    // The lines are joined so that one search covers the whole print, for the delivered and the
    // to-be-delivered wording alike.
    EXPECT_FALSE(offerte.join(u'\n').contains(QStringLiteral("consegna")));
    EXPECT_TRUE(offerte.contains(QStringLiteral("importo totale ordinato 70,00")));
}

// A description's second line, and the delivered line under the ordered one, each clear of the line above.
TEST_F(SituazioneOrdini, TheLinesOfARowPrintOneUnderTheOtherWithoutTouching) {
    OpzioniSituazioneOrdini o = clienti();
    // Order 1 alone is enough: its first row has both a second description line and deliveries.
    o.DaNumero = o.ANumero = 1;
    stampa(o);
    const std::vector<labels_test::Parola> parole =
        labels_test::parole(QDir(company.workDir()).filePath(QStringLiteral("stampa.pdf")));
    labels_test::unaSottoLAltra(parole, {QStringLiteral("Farina"), QStringLiteral("rif.cli")});
    labels_test::unaSottoLAltra(parole, {QStringLiteral("ordinato"), QStringLiteral("consegnato")});
}

TEST_F(SituazioneOrdini, AmountsOfTensOfMillionsPrintWholeWhateverThePricesDecimals) {
    // 1,000 pieces at 12,000.00025 make 12,000,000.25, an amount with eight whole digits, two more
    // than the price picture used below can hold.
    esegui({"INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor) VALUES ('O', 3, '2024-03-01', 'C1')",
            "INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, Dt, CodiceRiga, Descrizione, Quantita, Prezzo, Importo, "
            "DataConsPrev) VALUES ('O', 3, 10, '2024-03-01', 'P1', 'Farina', 1000, 12000.00025, 12000000.25, "
            "'2024-04-10')"});
    OpzioniSituazioneOrdini o = clienti();
    // Only the new order is selected, so the total at the foot equals the amount of its single
    // row.
    o.DaNumero = o.ANumero = 3;
    // The company's default price picture: four decimals and so only six whole digits.
    o.MascheraPrezzo = items::MaschereDa({}, {}).Prezzo;
    const QStringList l = stampa(o);
    const QString riga = doclists_test::rigaCon(l, QStringLiteral("P1 Farina"));
    // The amount and the expected delivery date are looked for together: a figure cut short or
    // running into the date would not match.
    EXPECT_TRUE(riga.contains(QStringLiteral("12.000.000,25 10/04/2024"))) << riga.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("importo totale ordinato 12.000.000,25"))) << l.join(u'\n').toStdString();
}

// The receipts are CF/1 with 100 pieces and CF/2 with 0.5, against an order of only 2.
TEST_F(SituazioneOrdini, TheSupplierPrintNetsTheDiscountsAndNamesEachReceiptsDeliveryNote) {
    OpzioniSituazioneOrdini o = fornitori();
    o.DettaglioConsegne = true;
    const QStringList l = stampa(o);
    using doclists_test::rigaCon;
    const QString riga = rigaCon(l, QStringLiteral("P1 Farina"));
    EXPECT_TRUE(riga.contains(QStringLiteral("10+5"))) << riga.toStdString();
    // The discounts apply one after the other: 100 becomes 90, then 85.50. Adding them up to 15
    // per cent would give 170.
    EXPECT_EQ(ultimo(mpu_test::printedAmounts(riga)), m("171")) << "100 less 10 and 5 is 85.50, twice";
    EXPECT_EQ(mpu_test::printedAmounts(rigaCon(l, QStringLiteral("Documento CF/1 del 21/03/2024 B77"))).at(0),
              m("100"));
    // The asterisk here comes from the receipt's own OrdineSaldato, not from the order row's.
    EXPECT_TRUE(rigaCon(l, QStringLiteral("Documento CF/2 del 28/03/2024 B80")).contains(u'*'));
    // 2 - 100.5 = -98.5. Unlike the mark on an order row, the one on a receipt does not bring the
    // remainder to zero.
    EXPECT_EQ(mpu_test::printedAmounts(rigaCon(l, QStringLiteral("da consegnare"))).at(0), m("-98.5"));
    // The supplier print closes with a single total whose caption lacks the word "ordinato"; the
    // match is on the entire line.
    EXPECT_TRUE(l.contains(QStringLiteral("importo totale 171,00")));
}

TEST_F(SituazioneOrdini, TheSpreadsheetsReadBackWithTheirDeliveredColumns) {
    QJsonObject book = foglio(clienti());
    // Heading, six ended rows, the titles on row 7, the order rows from row 8.
    EXPECT_TRUE(cella(book, 0, 1).contains(QStringLiteral("Ordini clienti\nDa cliente C1 a C2"))) << "spread from A1";
    EXPECT_EQ(cella(book, 15, 7), QStringLiteral("Consegnato"));
    EXPECT_EQ(cella(book, 18, 7), QStringLiteral("ImportoDaCons"));
    // One line for each order row, in the reader's order. The balanced row shows 0 delivered,
    // while its two to-be-delivered cells are left empty and not written as zero.
    const char* attese[][6] = {
        {"1", "P1", "7", "36.5", "3", "15"}, {"1", "P2", "5", "50", "-1", "-10"}, {"2", "P3", "0", "0", "", ""}};
    for (int r = 0; r < 3; ++r) {
        // Export columns of the order number, the product and the four delivery figures; cella()
        // adds the sheet's unused first column.
        const int cols[] = {1, 5, 15, 16, 17, 18};
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(cella(book, cols[c], 8 + r), QString::fromLatin1(attese[r][c])) << r << ' ' << cols[c];
    }
    // Row 10 is the third order row, the balanced one, and column 7 says so.
    EXPECT_EQ(cella(book, 7, 10), QStringLiteral("SI"));

    // Offers keep the same column positions, with blank titles and cells where the delivery data
    // would be. Column 14 has no title but still holds a date.
    book = foglio(clienti("F"));
    EXPECT_EQ(cella(book, 1, 7), QStringLiteral("N.OFFERTA"));
    EXPECT_EQ(cella(book, 7, 7), QStringLiteral(""));
    EXPECT_EQ(cella(book, 14, 7), QStringLiteral(""));
    EXPECT_NE(cella(book, 14, 8), QStringLiteral("")) << "the validity date";
    EXPECT_EQ(cella(book, 15, 8), QStringLiteral(""));

    book = foglio(fornitori());
    // The net amount after both discounts, as in the supplier print.
    EXPECT_EQ(cella(book, 13, 8), QStringLiteral("171"));
    EXPECT_EQ(cella(book, 15, 8), QStringLiteral("100.5"));
    // Suppliers have no delivered amount, so the title of that column is blank; the quantities
    // around it, 100.5 received and 2 - 100.5 left, are still there.
    EXPECT_EQ(cella(book, 16, 7), QStringLiteral(""));
    EXPECT_EQ(cella(book, 17, 8), QStringLiteral("-98.5"));
}

} // namespace
