// The stock figures and costs of items in a company with loads, unloads, orders and jobs in two warehouses,
// checked against plain sums on the same database.
#include "Contabilita/items/Magazzino.h"

#include "Contabilita/items/tests/DittaAperta.h"

namespace {

using items::Costi;
using items::CostiProdotto;
using items::Situazione;
using items::SituazioneMagazzinoProdotto;

// Amounts are written as decimal text so that no binary fraction gets in. The text must parse,
// since the result is dereferenced without a check.
Money M(const char* s) {
    return *Money::parse(QString::fromLatin1(s));
}

constexpr int kAnno = items_test::DittaAperta::anno;

class Stock : public items_test::DittaAperta {
protected:
    // SUM over no rows gives Null in SQL, which becomes a zero amount here; without that, items
    // that have no rows could not be compared.
    Money somma(const QString& sql, const QVariantList& params = {}) {
        const QVariant v = primo(sql, params);
        return v.isNull() ? Money() : Money::fromDouble(v.toDouble());
    }
};

// ART1 moves in warehouses 01 and 02, once under a code typed in lower case; last year's load never counts.
// Customer order 1 row 10 (10 ordered, 12 delivered), row 20 (4, 1 delivered), a settled row and an offer;
// job 5 row 10 (6, 2 used) and a used-up row; supplier order 2 row 10 (20, 8 arrived).
class StockSituation : public Stock {
protected:
    void SetUp() override {
        Stock::SetUp();
        // One load has a time of day, to try the last day of a date limit. The order deliveries of
        // 12, 1 and 8 have an empty CS: they reduce what is still on order but move no stock.
        esegui({
            "INSERT INTO CodiciRiga (Cod) VALUES ('ART1'), ('ART2')",
            "INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, CS, Mag, Quantita) VALUES"
            " ('ART1', 2024, '2024-01-10', 'C', '01', 10),"
            " ('ART1', 2024, '2024-02-01', 'C', '02', 5.5),"
            " ('ART1', 2024, '2024-03-01 10:30:00', 'S', '01', 3),"
            " ('art1', 2024, '2024-03-15', 'S', '02', 2),"
            " ('ART1', 2023, '2023-12-01', 'C', '01', 100),"
            " ('ART2', 2024, '2024-01-05', 'C', '01', 7)",
            "INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, CodiceRiga, Quantita, OrdineSaldato) VALUES"
            " ('O', 1, 10, 'ART1', 10, 0), ('O', 1, 20, 'Art1', 4, 0), ('O', 1, 30, 'ART1', 50, 1),"
            " ('F', 3, 10, 'ART1', 70, 0)",
            "INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, CS, Mag, Quantita, Ordine, PosiOrdine, CFP) VALUES"
            " ('ART1', 2024, '2024-04-01', '', '01', 12, 1, 10, 'C'),"
            " ('ART1', 2024, '2024-04-01', '', '01', 1, 1, 20, 'C'),"
            " ('ART1', 2024, '2024-04-02', '', '01', 8, 2, 10, 'F')",
            "INSERT INTO Commesse_R (NumDoc, Posi, CodiceRiga, Quantita, Ut) VALUES"
            " (5, 10, 'ART1', 6, 0), (5, 20, 'ART1', 9, 1)",
            "INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, CS, Mag, Quantita, Commessa, PosiCommessa) VALUES"
            " ('ART1', 2024, '2024-05-01', 'S', '02', 2, 5, 10)",
            "INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, CodiceRiga, Quantita, OrdineSaldato) VALUES"
            " ('O', 2, 10, 'ART1', 20, 0)",
        });
    }

    // The same figures as the database's plain sums give them.
    Situazione attesa(const QString& cod, const QString& mag, const QDate& finoAl) {
        // The warehouse and date conditions collected here go into the load and unload sums only.
        // What is ordered and committed is summed over all warehouses and dates.
        QString w = QStringLiteral(" FROM FattureCli_r WHERE CodiceRiga = ? AND Anno = ?");
        QVariantList p{cod, kAnno};
        if (!mag.isEmpty()) {
            w += QStringLiteral(" AND Mag = ?");
            p << mag;
        }
        if (finoAl.isValid()) {
            // date() cuts off the time. Compared as plain text, '2024-03-01 10:30:00' would come
            // after '2024-03-01' and the last day's unload would be lost.
            w += QStringLiteral(" AND date(Dt) <= ?");
            p << finoAl.toString(Qt::ISODate);
        }
        Situazione s;
        s.Caricato = somma(QStringLiteral("SELECT SUM(Quantita)") + w + QStringLiteral(" AND CS = 'C'"), p);
        s.Scaricato = somma(QStringLiteral("SELECT SUM(Quantita)") + w + QStringLiteral(" AND CS = 'S'"), p);
        s.Esistenza = s.Caricato - s.Scaricato;
        // Takes the quantity of the open rows less what was delivered against those same rows. The
        // difference is made on the totals, so an over-delivery lowers the result: 10 - 12 and 4 -
        // 1 give 1, not 3.
        const auto residuo = [&](const char* righe, const char* aperte, const char* evase) {
            const QString r = QString::fromLatin1(righe), a = QString::fromLatin1(aperte);
            return somma(QStringLiteral("SELECT SUM(r.Quantita) FROM %1 r WHERE r.CodiceRiga = ? AND %2").arg(r, a),
                         {cod}) -
                   somma(QStringLiteral("SELECT SUM(f.Quantita) FROM FattureCli_r f JOIN %1 r ON %3 "
                                        "WHERE r.CodiceRiga = ? AND %2")
                             .arg(r, a, QString::fromLatin1(evase)),
                         {cod});
        };
        // Customer orders and jobs add up. For ART1 that is (14 - 13) + (6 - 2) = 5, with the
        // settled row of 50, the used-up row of 9 and the offer of 70 left out.
        s.Impegnato =
            residuo("OrdiniCli_R", "r.OrdineSaldato = 0 AND r.TipoDoc = 'O'",
                    "f.Ordine = r.NumDoc AND f.PosiOrdine = r.Posi AND f.CFP = 'C'") +
            residuo("Commesse_R", "r.Ut = 0", "f.Commessa = r.NumDoc AND f.PosiCommessa = r.Posi AND f.CS = 'S'");
        s.OrdinatoFornitori = residuo("OrdiniFor_r", "r.OrdineSaldato = 0 AND r.TipoDoc = 'O'",
                                      "f.Ordine = r.NumDoc AND f.PosiOrdine = r.Posi AND f.CFP = 'F'");
        // Goods on order from suppliers count as available here but not in DisponibileReale, which
        // looks only at what is in stock.
        s.Disponibile = s.Esistenza + s.OrdinatoFornitori - s.Impegnato;
        s.DisponibileReale = s.Esistenza - s.Impegnato;
        return s;
    }
};

// Uses expectations throughout, so one run reports all the figures that differ. The caller's
// SCOPED_TRACE says which item, warehouse and date they belong to.
void expectUguali(const Situazione& a, const Situazione& b) {
    EXPECT_EQ(a.Esistenza, b.Esistenza);
    EXPECT_EQ(a.Impegnato, b.Impegnato);
    EXPECT_EQ(a.OrdinatoFornitori, b.OrdinatoFornitori);
    EXPECT_EQ(a.Disponibile, b.Disponibile);
    EXPECT_EQ(a.DisponibileReale, b.DisponibileReale);
    EXPECT_EQ(a.Caricato, b.Caricato);
    EXPECT_EQ(a.Scaricato, b.Scaricato);
}

TEST_F(StockSituation, FiguresEqualThePlainSumsForEveryWarehouseAndDate) {
    struct Caso {
        const char* cod;
        const char* mag;
        QDate finoAl;
    };
    // An empty warehouse stands for all of them and an invalid date for no limit. NESSUNO has no
    // rows at all, so its figures must come out as zero rather than fail.
    const Caso casi[] = {
        {"ART1", "", {}},
        {"ART1", "01", {}},
        {"ART1", "02", {}},
        {"ART1", "", {2024, 3, 1}},
        {"ART1", "01", {2024, 2, 29}},
        {"ART2", "", {}},
        {"NESSUNO", "", {}},
    };
    for (const Caso& c : casi) {
        const QString cod = QString::fromLatin1(c.cod), mag = QString::fromLatin1(c.mag);
        SCOPED_TRACE((cod + QLatin1Char('/') + mag + QLatin1Char('/') + c.finoAl.toString(Qt::ISODate)).toStdString());
        const Situazione attesi = attesa(cod, mag, c.finoAl);
        // Each case is worked out twice, once without the second argument and once with true, and
        // both ways have to agree with the plain sums.
        expectUguali(SituazioneMagazzinoProdotto(*db, kAnno, mag, c.finoAl).Calcola(cod), attesi);
        SituazioneMagazzinoProdotto giro(*db, kAnno, mag, c.finoAl);
        expectUguali(giro.Calcola(cod, true), attesi);
    }
}

// Only what was unloaded for a job row uses it up: a load that names the job (a return to stock) does not.
TEST_F(StockSituation, ALoadRowNamingAJobIsNotCountedAsUsed) {
    esegui({"INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, CS, Mag, Quantita, Commessa, PosiCommessa) VALUES"
            " ('ART1', 2024, '2024-05-02', 'C', '02', 3, 5, 10)"});
    // Customer orders 10 - 12 and 4 - 1, job row 6 - 2: the load of 3 leaves the job's 4 committed.
    const Money impegnato = Money::fromUnits(5);
    // If the load of 3 were taken as use of the job row, the committed quantity would drop from 5
    // to 2.
    EXPECT_EQ(SituazioneMagazzinoProdotto(*db, kAnno, {}, {}).Calcola(QStringLiteral("ART1")).Impegnato, impegnato);
    SituazioneMagazzinoProdotto giro(*db, kAnno, {}, {});
    EXPECT_EQ(giro.Calcola(QStringLiteral("ART1"), true).Impegnato, impegnato);
}

TEST_F(StockSituation, FiguresOfTheFixtureItem) {
    // Fixed numbers here guard against a mistake shared by the class and the plain sums above. The
    // item is asked for in lower case and must still be found.
    const Situazione s = SituazioneMagazzinoProdotto(*db, kAnno).Calcola(QStringLiteral("art1"));
    // The loads are 10 in warehouse 01 and 5.5 in 02.
    EXPECT_EQ(s.Caricato, M("15.5"));
    // 3 + 2 + 2, the last being the unload made for job 5.
    EXPECT_EQ(s.Scaricato, M("7")) << "the unload typed in lower case counts; last year's load does not";
    EXPECT_EQ(s.Esistenza, M("8.5"));
    EXPECT_EQ(s.Impegnato, M("5")) << "10-12 over-delivered, 4-1, job 6-2; settled rows and offers left out";
    // 20 ordered less 8 arrived.
    EXPECT_EQ(s.OrdinatoFornitori, M("12"));
    // 8.5 in stock + 12 on order - 5 committed; without the 12 the next line gives 3.5.
    EXPECT_EQ(s.Disponibile, M("15.5"));
    EXPECT_EQ(s.DisponibileReale, M("3.5"));
}

TEST_F(StockSituation, EachRunAnswersOnlyForItsOwnWarehouseAndDate) {
    SituazioneMagazzinoProdotto mag01(*db, kAnno, QStringLiteral("01"));
    SituazioneMagazzinoProdotto mag02(*db, kAnno, QStringLiteral("02"));
    SituazioneMagazzinoProdotto finoGennaio(*db, kAnno, {}, QDate(2024, 1, 31));
    // Three objects with different filters are asked in turn, twice over. If they shared stored
    // results, an answer would come back with another one's warehouse or date.
    for (int giro = 0; giro < 2; ++giro) {
        EXPECT_EQ(mag01.Calcola(QStringLiteral("ART1"), true).Esistenza, M("7"));
        // 5.5 loaded less the two unloads of 2, one of them typed in lower case.
        EXPECT_EQ(mag02.Calcola(QStringLiteral("ART1"), true).Esistenza, M("1.5"));
        EXPECT_EQ(finoGennaio.Calcola(QStringLiteral("ART1"), true).Esistenza, M("10"));
        EXPECT_EQ(mag01.Calcola(QStringLiteral("ART2"), true).Esistenza, M("7"));
    }
}

// ---- costs

class Costs : public Stock {
protected:
    // Adds one load row. Quantity, price and discount come as decimal text and are bound as Money;
    // the defaults give an undiscounted load of type FA in the current year.
    void carico(const char* cod, const char* dt, int num, const char* q, const char* prezzo, const char* sc1 = "0",
                const char* causale = "", const char* tipo = "FA", int anno = kAnno) {
        db->Execute(QStringLiteral("INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, TipoDoc, NumDoc, CS, Quantita, "
                                   "Prezzo, Sc1, Sc2, Sc3, CausaleMag) VALUES (?, ?, ?, ?, ?, 'C', ?, ?, ?, 0, 0, ?)"),
                    {QString::fromLatin1(cod), anno, QString::fromLatin1(dt), QString::fromLatin1(tipo), num,
                     QVariant::fromValue(M(q)), QVariant::fromValue(M(prezzo)), QVariant::fromValue(M(sc1)),
                     QString::fromLatin1(causale)});
    }
};

TEST_F(Costs, LastAndAverageCostOfTheYearsLoads) {
    esegui({"INSERT INTO TipiFattureCli (Cod, NoCosti) VALUES ('FA', 0), ('NC', 1)"});
    carico("A", "2024-01-10", 1, "10", "5");
    // 7 less 10 % is 6.3, the cost that counts. With the first load the average is (10 x 5 + 10 x
    // 6.3) / 20 = 5.65, and the value 113.
    carico("A", "2024-02-10", 2, "10", "7", "10");
    carico("A", "2024-03-10", 3, "99", "1", "0", "", "NC"); // a type that never counts
    carico("A", "2023-12-10", 9, "10", "50", "0", "", "FA", 2023);
    // The row with causale EI enters the average, (20 + 30) / 10 = 5, but not the value of the
    // loads, which is 30 for the second row alone.
    carico("E", "2024-01-01", 1, "5", "4", "0", "EI");
    carico("E", "2024-01-20", 2, "5", "6");
    carico("Z", "2024-01-10", 1, "10", "5");
    // A load at price zero leaves the last cost at 5 but still gives its date and number, and its
    // quantity halves the average: 50 / 20 = 2.5.
    carico("Z", "2024-02-10", 2, "10", "0");
    carico("N", "2024-01-10", 1, "5", "3");
    // The return of 5 brings the quantity to zero. The average is then expected as zero, with no
    // division, while the last cost stays 3.
    carico("N", "2024-02-10", 2, "-5", "3");
    carico("D", "2024-01-10", 1, "10", "5");
    // Lies one day past the limit of 9 June used for this item, so the first load alone decides
    // its figures.
    carico("D", "2024-06-10", 2, "10", "9");

    struct Caso {
        const char* cod;
        QDate finoAl;
        const char* ultimo;
        const char* medio;
        QDate data;
        std::optional<qint32> num;
        const char* valore; // ValoreCarichi after the call
    };
    // The item a repeats A in lower case. NESSUNO has no loads: its date is the empty date of 1
    // January 1980 and its document number has no value, which is not the same as zero.
    const Caso casi[] = {
        {"A", {}, "6.3", "5.65", {2024, 2, 10}, 2, "113"},
        {"E", {}, "6", "5", {2024, 1, 20}, 2, "30"},
        {"Z", {}, "5", "2.5", {2024, 2, 10}, 2, "50"},
        {"N", {}, "3", "0", {2024, 2, 10}, 2, "0"},
        {"D", {2024, 6, 9}, "5", "5", {2024, 1, 10}, 1, "50"},
        {"a", {}, "6.3", "5.65", {2024, 2, 10}, 2, "113"},
        {"NESSUNO", {}, "0", "0", {1980, 1, 1}, std::nullopt, "0"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cod);
        // A new object is made for each way of calculating, so the second result cannot come from
        // what the first one read.
        for (bool tutti : {false, true}) {
            CostiProdotto costi(*db, kAnno, c.finoAl);
            Money valore;
            const Costi k = costi.Calcola(QString::fromLatin1(c.cod), valore, tutti);
            EXPECT_EQ(k.CostoUltimo, M(c.ultimo));
            EXPECT_EQ(k.CostoMedio, M(c.medio));
            EXPECT_EQ(k.DataUltimoCarico, c.data);
            EXPECT_EQ(k.NumDocUltimo, c.num);
            EXPECT_EQ(valore, M(c.valore));
        }
    }
}

TEST_F(Costs, AverageAgreesWithThePlainSumsOfTheLoads) {
    carico("A", "2024-01-10", 1, "3", "1.1111", "12.5");
    carico("A", "2024-02-10", 2, "7.25", "2.3333", "3");
    carico("A", "2024-03-10", 3, "1", "9.99");
    // The discounted price is rounded to four decimals before it is multiplied by the quantity:
    // 1.1111 less 12.5 % is 0.9722125, counted as 0.9722. Rounding only the final sum would give
    // another value.
    const Money valore = somma(QStringLiteral("SELECT SUM(ROUND(Prezzo * (100 - Sc1) / 100, 4) * Quantita) FROM "
                                              "FattureCli_r WHERE CodiceRiga = 'A'"));
    const Money quantita = somma(QStringLiteral("SELECT SUM(Quantita) FROM FattureCli_r WHERE CodiceRiga = 'A'"));
    Money v;
    const Costi k = CostiProdotto(*db, kAnno).Calcola(QStringLiteral("A"), v);
    EXPECT_EQ(v, valore);
    // The rounding mode is named because the quotient need not end at the decimals Money keeps.
    EXPECT_EQ(k.CostoMedio, valore.dividedBy(quantita, Money::Rounding::HalfEven));
}

TEST_F(Costs, BillOfMaterialsAtAverageOrLastCostOrTypedCost) {
    // B has no loads and falls back on its typed cost of 1.2, while A is costed from its loads.
    // The 99 typed for P itself must not appear in the cost of its bill.
    esegui({"INSERT INTO CodiciRiga (Cod, CostoDigitato) VALUES ('P', 99), ('A', 0), ('B', 1.2)",
            "INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('P', 10, 'A', 2), ('P', 20, 'B', 1)"});
    carico("A", "2024-01-10", 1, "5", "2.5");
    carico("A", "2024-02-10", 2, "5", "3.5");
    // The average of A is (12.5 + 17.5) / 10 = 3, so the bill costs 2 x 3 + 1.2 = 7.2. With the
    // last cost, 3.5, it is 7 + 1.2 = 8.2.
    EXPECT_EQ(items::CostoDistintaBase(*db, kAnno, QStringLiteral("P"), true), M("7.2"));
    EXPECT_EQ(items::CostoDistintaBase(*db, kAnno, QStringLiteral("P"), false), M("8.2"));
    EXPECT_EQ(items::CostoDistintaBase(*db, kAnno, QStringLiteral("A"), true), Money()) << "no components";
}

TEST_F(Costs, ABillOfMaterialsLeavesTheCallersRunAlone) {
    esegui({"INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('P', 10, 'A', 1)"});
    carico("A", "2024-01-10", 1, "1", "2");
    carico("B", "2024-05-10", 1, "1", "4");
    // Kept alive across the bill calculation below, which has no date limit and must not change
    // the limit held here.
    CostiProdotto finoMarzo(*db, kAnno, QDate(2024, 3, 31));
    EXPECT_EQ(finoMarzo.Calcola(QStringLiteral("A"), true).CostoUltimo, M("2"));
    EXPECT_EQ(items::CostoDistintaBase(*db, kAnno, QStringLiteral("P"), false), M("2"));
    // The only load of B is in May, so a cost of 4 here would mean that the limit had been lost.
    EXPECT_EQ(finoMarzo.Calcola(QStringLiteral("B"), true).CostoUltimo, Money()) << "still up to March";
}

TEST(DiscountedPrice, CascadesThreeDiscountsToFourDecimals) {
    struct Caso {
        const char *prezzo, *sc1, *sc2, *sc3, *atteso;
    };
    // Expected values worked out in decimal by hand, each step rounded to four places, halves to even.
    const Caso casi[] = {
        {"100", "10", "5", "2", "83.79"},
        {"10", "0", "0", "0", "10"},
        {"10", "50", "50", "50", "1.25"},
        {"100", "100", "20", "0", "0"},
        {"100", "-10", "0", "0", "110"},
        {"0.0005", "50", "0", "0", "0.0003"}, // 0.00025 off: a half, to the even 0.0002
        {"0.0015", "50", "0", "0", "0.0007"}, // 0.00075 off: a half, to the even 0.0008
        {"33.3333", "33.3333", "0", "0", "22.2222"},
        {"-100", "10", "5", "2", "-83.79"},
        {"19.99", "7.5", "3.25", "1.1", "17.693"},
    };
    // Each discount is taken from what the one before has left: 100, 90, 85.5, 83.79. The part
    // taken off is what is rounded: 19.99 loses 1.4992, then 0.6010, then 0.1968, and 17.6930
    // remains. A negative discount raises the price.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.prezzo);
        EXPECT_EQ(items::PrezzoScontato(M(c.prezzo), M(c.sc1), M(c.sc2), M(c.sc3)), M(c.atteso));
    }
}

} // namespace
