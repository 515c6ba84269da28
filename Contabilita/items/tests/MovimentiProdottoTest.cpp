// The stock tab's lists of an item: the movement history with its running stock checked against plain sums, the
// row limit, the rows without stock movement, the delivery notes to unload, the stock summary lines, and the two
// prints read back with pdftotext.
#include "Contabilita/items/MovimentiProdotto.h"
#include "Contabilita/items/StampaMovimenti.h"
#include "testing/BuildPaths.h"

#include "Contabilita/items/tests/DittaAperta.h"
#include "Contabilita/labels/tests/ParolePdf.h"
#include "Mpu/tests/PrintTestSupport.h"

#include <QFile>

namespace {

using items::FiltroMovimenti;
using items::RigaMovimento;

Money M(const char* s) {
    return *Money::parse(QString::fromLatin1(s));
}

constexpr int kAnno = items_test::DittaAperta::anno;

// Holds one year of movements of ART1 around which the tests are worked out. In order of date,
// type and number the stock goes 10, 15.5, 16.5, 14.5, 11.5, 7.5, 6.5.
class Movimenti : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        // Some rows are there to catch one case each: a code in lower case, a time of day on the
        // last day of a range, an unload with no warehouse, a load of the year before, and two
        // invoices whose CS is empty or Null and so move no stock.
        esegui({
            "INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('ART1', 'vite a testa piana', 'PZ'), ('ART2', '', "
            "'')",
            "INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('CA', 'Carico da acquisto', 'C'),"
            " ('VE', 'Scarico per vendita', 'S')",
            // Two rows on 10 March: the type, then the number, give their order, not the insertion.
            "INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, TipoDoc, NumDoc, Posi, CS, Mag, Quantita, Prezzo, Sc1,"
            " CausaleMag, Descrizione) VALUES"
            " ('ART1', 2024, '2024-01-10', 'DDTF', 1, 10, 'C', '01', 10, 5, 0, 'CA', 'vite'),"
            " ('ART1', 2024, '2024-02-01', 'DDTF', 2, 10, 'C', '02', 5.5, 6, 10, 'CA', 'vite'),"
            " ('ART1', 2024, '2024-03-10', 'DDT', 7, 10, 'S', '01', 3, 9, 0, 'VE', 'vite'),"
            " ('art1', 2024, '2024-03-10', 'DDT', 4, 10, 'S', '02', 2, 9, 0, 'VE', 'vite'),"
            " ('ART1', 2024, '2024-03-10', 'BOL', 9, 10, 'C', '01', 1, 0, 0, 'CA', 'vite'),"
            " ('ART1', 2024, '2024-05-31 17:30:00', 'DDT', 8, 10, 'S', '02', 4, 9, 0, 'VE', 'vite'),"
            " ('ART1', 2024, '2024-06-01', 'DDT', 9, 10, 'S', NULL, 1, 9, 0, 'VE', 'vite'),"
            " ('ART1', 2023, '2023-12-01', 'DDTF', 3, 10, 'C', '01', 100, 5, 0, 'CA', 'vite'),"
            " ('ART2', 2024, '2024-01-05', 'DDTF', 1, 20, 'C', '01', 7, 5, 0, 'CA', 'dado'),"
            " ('ART1', 2024, '2024-04-01', 'FA', 5, 10, '', '01', 12, 10, 50, '', 'in omaggio'),"
            " ('ART1', 2022, '2022-04-01', 'FA', 2, 10, NULL, '01', 1, 8, 0, '', 'vecchia fattura')",
        });
    }

    // Covers the whole year unless a test narrows it. Warehouse, document type, prices and limit
    // stay as FiltroMovimenti sets them.
    FiltroMovimenti filtro(QDate da = QDate(kAnno, 1, 1), QDate aa = QDate(kAnno, 12, 31)) {
        FiltroMovimenti f;
        f.CodiceRiga = QStringLiteral("ART1");
        f.Anno = kAnno;
        f.DaDt = da;
        f.AaDt = aa;
        return f;
    }

    // The stock after a movement line, as the database sums it: every load less every unload of the year that comes
    // before it or is it, in the order of date, type and number.
    Money stockFinoA(const RigaMovimento& r, const FiltroMovimenti& f) {
        // Compares date, then type, then number, like a sort on three keys. It takes no account of
        // the start of the range, so it also checks that earlier movements are carried in. The
        // filter's TipoDoc is not used, so it fits only histories of all types.
        QString sql = QStringLiteral(
            "SELECT SUM(CASE WHEN CS = 'C' THEN Quantita ELSE -Quantita END) FROM FattureCli_r WHERE CodiceRiga = ? "
            "AND Anno = ? AND CS IN ('C', 'S') AND (date(Dt) < ? OR (date(Dt) = ? AND (TipoDoc < ? OR "
            "(TipoDoc = ? AND NumDoc <= ?))))");
        QVariantList p{f.CodiceRiga, f.Anno,  r.Dt.toString(Qt::ISODate), r.Dt.toString(Qt::ISODate), r.TipoDoc,
                       r.TipoDoc,    r.NumDoc};
        // With a warehouse filter the running stock is that warehouse's own, so the sum has to be
        // narrowed in the same way.
        if (!f.SoloMag.isEmpty()) {
            sql += QStringLiteral(" AND Mag = ?");
            p << f.SoloMag;
        }
        const QVariant v = primo(sql, p);
        return v.isNull() ? Money() : Money::fromDouble(v.toDouble());
    }

    // Labels each line by type and number. The totals line has no type and gives " 0"; the opening
    // line has type 0 and gives "0 0".
    static QStringList descrizioni(const std::vector<RigaMovimento>& righe) {
        QStringList d;
        for (const RigaMovimento& r : righe)
            d << r.TipoDoc + QLatin1Char(' ') + QString::number(r.NumDoc);
        return d;
    }
};

TEST_F(Movimenti, EachLineCarriesTheStockAfterItAsTheDatabaseSumsIt) {
    struct Caso {
        const char* nome;
        QDate da, aa;
        const char* mag;
        QStringList righe; // type and number of the lines, opening and totals included
        Money apertura;    // Q3 of the opening line; none when zero
        Money totale;
    };
    // From March the stock opens at 10 + 5.5 = 15.5 and ends at 7.5, after the unload made at
    // 17:30 on the last day. Warehouse 02 alone goes below zero: 5.5 - 2 - 4 = -0.5.
    const Caso casi[] = {
        {"the whole year",
         QDate(kAnno, 1, 1),
         QDate(kAnno, 12, 31),
         "",
         {"DDTF 1", "DDTF 2", "BOL 9", "DDT 4", "DDT 7", "DDT 8", "DDT 9", " 0"},
         Money(),
         M("6.5")},
        {"from March: the earlier loads are the opening line",
         QDate(kAnno, 3, 10),
         QDate(kAnno, 5, 31),
         "",
         {"0 0", "BOL 9", "DDT 4", "DDT 7", "DDT 8", " 0"},
         M("15.5"),
         M("7.5")},
        {"warehouse 02 only",
         QDate(kAnno, 1, 1),
         QDate(kAnno, 12, 31),
         "02",
         {"DDTF 2", "DDT 4", "DDT 8", " 0"},
         Money(),
         M("-0.5")},
        {"nothing in the range: no opening line, zero totals",
         QDate(kAnno, 7, 1),
         QDate(kAnno, 7, 31),
         "",
         {" 0"},
         Money(),
         Money()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        FiltroMovimenti f = filtro(c.da, c.aa);
        f.SoloMag = QString::fromLatin1(c.mag);
        const std::vector<RigaMovimento> righe = items::StoricoMovimenti(*db, f);
        EXPECT_EQ(descrizioni(righe), c.righe);
        // Skips the opening and totals lines, whose number is 0 and which stand for no single
        // document.
        for (const RigaMovimento& r : righe)
            if (r.NumDoc != 0) {
                EXPECT_EQ(r.Q3, stockFinoA(r, f)) << r.TipoDoc.toStdString() << ' ' << r.NumDoc;
                EXPECT_EQ(r.Descrizione2, QStringLiteral("vite"));
            }
        // The totals line is there even when the range holds no movement, so back() has a line to
        // read in all these cases.
        const RigaMovimento& totali = righe.back();
        EXPECT_EQ(totali.Descrizione, QStringLiteral("totali"));
        EXPECT_EQ(totali.Q3, c.totale);
        // Q1 is the loaded and Q2 the unloaded quantity. Their difference must equal the stock in
        // Q3, with the opening line counted in.
        EXPECT_EQ(totali.Q1 - totali.Q2, c.totale);
        EXPECT_EQ(totali.Dt, c.aa);
        // A zero means that no opening line is expected; its absence has already been checked by
        // the list of labels.
        if (!c.apertura.isZero()) {
            EXPECT_EQ(righe.front().Descrizione, QStringLiteral("Movimentazione prima del 10/03/2024"));
            EXPECT_EQ(righe.front().Q3, c.apertura);
            EXPECT_EQ(righe.front().Dt, c.da);
        }
    }
}

// A row with no date, Null or the empty date, is neither before the range nor in it, whatever the range.
TEST_F(Movimenti, ARowWithNoDateIsLeftOut) {
    struct Caso {
        const char* nome;
        const char* dt; // of the load of 100
        QDate da;
        QStringList righe;
        Money apertura; // Q3 of the opening line; none when zero
        Money totale;
    };
    // Used as the start of the range, this date equals the one stored as empty, so a plain
    // comparison of dates would let that row in.
    const QDate vuota(1980, 1, 1); // an empty "dal" field
    const Caso casi[] = {
        {"Null, from February", nullptr, QDate(kAnno, 2, 1), {"0 0", "DDT 7", " 0"}, M("10"), M("7")},
        {"empty date, from February", "1980-01-01", QDate(kAnno, 2, 1), {"0 0", "DDT 7", " 0"}, M("10"), M("7")},
        {"Null, no first date", nullptr, vuota, {"DDTF 1", "DDT 7", " 0"}, Money(), M("7")},
        {"empty date, no first date", "1980-01-01", vuota, {"DDTF 1", "DDT 7", " 0"}, Money(), M("7")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty table, so the rows of the fixture and of the previous
        // case play no part.
        db->Execute(QStringLiteral("DELETE FROM FattureCli_r"));
        // The undated load is 100, far more than the others, so counting it anywhere would show at
        // once: the stock must end at 10 - 3 = 7.
        db->Execute(QStringLiteral("INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, TipoDoc, NumDoc, CS, Quantita) "
                                   "VALUES ('ART1', ?, '2024-01-10', 'DDTF', 1, 'C', 10), ('ART1', ?, ?, 'DDTF', 2, "
                                   "'C', 100), ('ART1', ?, '2024-03-10', 'DDT', 7, 'S', 3)"),
                    {kAnno, kAnno, c.dt ? QVariant(QString::fromLatin1(c.dt)) : QVariant(), kAnno});
        // From February the load of January moves into the opening line. With the empty first date
        // there is nothing before the range, so it is listed as a line of its own.
        const std::vector<RigaMovimento> righe = items::StoricoMovimenti(*db, filtro(c.da));
        EXPECT_EQ(descrizioni(righe), c.righe);
        if (!c.apertura.isZero()) {
            EXPECT_EQ(righe.front().Q3, c.apertura);
        }
        EXPECT_EQ(righe.back().Q3, c.totale);
    }
}

TEST_F(Movimenti, AMovementLineDescribesItsRowAndCarriesItsPriceOnlyWhenAsked) {
    FiltroMovimenti f = filtro();
    f.TipoDoc = QStringLiteral("DDTF");
    std::vector<RigaMovimento> righe = items::StoricoMovimenti(*db, f);
    // The two loads of type DDTF and the totals; the load of 2023 is outside the year.
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[1].Q1, M("5.5"));
    EXPECT_EQ(righe[1].Q2, Money());
    EXPECT_EQ(righe[1].Q3, M("15.5")) << "with a type filter, the sum of that type's rows";
    EXPECT_EQ(righe[1].Mag, QStringLiteral("02"));
    // The price stays zero until AnchePrezzi is set, although the row has one.
    EXPECT_EQ(righe[1].Prezzo, Money());
    EXPECT_TRUE(righe[1].Descrizione.startsWith(QStringLiteral("CA Carico da acquisto")))
        << righe[1].Descrizione.toStdString();
    f.AnchePrezzi = true;
    righe = items::StoricoMovimenti(*db, f);
    // 6 less the 10 % discount of the row.
    EXPECT_EQ(righe[1].Prezzo, M("5.4"));
    // With a type filter Q3 is a sum of that type's rows and not the stock, so the grid's source
    // names the column somma instead of esistenza.
    EXPECT_TRUE(items::SorgenteStorico(true).contains(QStringLiteral("q3 AS somma")));
    EXPECT_TRUE(items::SorgenteStorico(false).contains(QStringLiteral("q3 AS esistenza")));

    f = filtro();
    f.TipoDoc = QStringLiteral("DDT");
    f.SoloMag = QStringLiteral("01");
    righe = items::StoricoMovimenti(*db, f);
    ASSERT_EQ(righe.size(), 2u) << "an unload in another warehouse is not counted at all";
    // Only DDT 7 remains, an unload of 3. DDT 4 and 8 are in warehouse 02, and DDT 9 has no
    // warehouse.
    EXPECT_EQ(righe.back().Q3, M("-3"));
}

TEST_F(Movimenti, TheLimitedHistoryStopsAfterTheEightyFirstSourceRowOfMoreThanAHundred) {
    // Replaces all rows with the given number of loads of 1, one a day and numbered from 1, so
    // that a line's number is also its place in the source and the total equals the count.
    const auto carica = [&](int righe) {
        db->Execute(QStringLiteral("DELETE FROM FattureCli_r"));
        // Row i loads 1 on the i-th day after 1 January.
        db->Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                   "INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, TipoDoc, NumDoc, CS, Quantita) "
                                   "SELECT 'ART1', ?, date(?, '+' || i || ' days'), 'DDTF', i, 'C', 1 FROM n"),
                    {righe, kAnno, QDate(kAnno, 1, 1).toString(Qt::ISODate)});
    };
    struct Caso {
        int righe;
        QDate da;
        bool limitato;
        size_t linee;
        const char* ultima;
    };
    const QDate tutto(kAnno, 1, 1);
    // The limit takes effect only above 100 source rows, so 100 rows are read to the end and 101
    // stop after 81. In the last case the lines are the opening, the rows 50 to 81 and the notice:
    // 1 + 32 + 1 = 34.
    const Caso casi[] = {
        {101, tutto, true, 82, "notice"},  // 81 movements, then the notice
        {100, tutto, true, 101, "totali"}, // read to the end
        {101, tutto, false, 102, "totali"},
        // The limit counts the rows before the range too: 49 in the opening line, 32 shown.
        {101, QDate(kAnno, 2, 20), true, 34, "notice"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.righe) + (c.limitato ? " limited" : " all") + " from " +
                     c.da.toString(Qt::ISODate).toStdString());
        carica(c.righe);
        FiltroMovimenti f = filtro(c.da);
        f.Limitato = c.limitato;
        const std::vector<RigaMovimento> righe = items::StoricoMovimenti(*db, f);
        EXPECT_EQ(righe.size(), c.linee);
        const RigaMovimento& ultima = righe.back();
        if (QByteArray(c.ultima) == "notice") {
            EXPECT_EQ(ultima.Descrizione, items::AvvisoMovimentiSuccessivi());
            // The notice takes the place of the totals and carries no quantity, so a partial sum
            // is not shown as if it were the stock.
            EXPECT_EQ(ultima.Q3, Money());
            // The line just before the notice is source row 81, also when the first 49 rows went
            // into the opening line.
            EXPECT_EQ(righe[righe.size() - 2].NumDoc, 81);
        } else {
            EXPECT_EQ(ultima.Descrizione, QStringLiteral("totali"));
            // Each row loads 1, so the full history must end with as many pieces as there are
            // rows.
            EXPECT_EQ(ultima.Q3, Money::fromUnits(c.righe));
        }
    }
    EXPECT_EQ(items::AvvisoMovimentiSuccessivi(),
              QStringLiteral("\r\n      premere bottone REFRESH\r\n      per vedere tutti i   \r\n      movimenti "
                             "successivi   \r\n"));
}

TEST_F(Movimenti, RowsWithoutStockMovementComeFromEveryYearAtTheirDiscountedPrice) {
    const std::vector<RigaMovimento> righe = items::DocumentiSenzaMovimento(*db, QStringLiteral("ART1"));
    // Both an empty and a Null CS count as no movement, and the older document comes first. No
    // year is passed, so 2022 is listed with 2024.
    EXPECT_EQ(descrizioni(righe), (QStringList{"FA 2", "FA 5"}));
    EXPECT_EQ(righe[0].Anno, 2022);
    EXPECT_EQ(righe[1].Q3, M("12"));
    EXPECT_EQ(righe[1].Prezzo, M("5")) << "10 less 50%";
    EXPECT_EQ(righe[1].Descrizione2, QStringLiteral("in omaggio"));
    EXPECT_TRUE(items::DocumentiSenzaMovimento(*db, QString()).empty()) << "a new item";

    // Written to the scratch table in order, numbered from 1, and read back by the grid's source.
    const QString percorso = company.workDir() + QStringLiteral("/x1Prova.mdb");
    // The scratch table lives in a database file of its own in the work folder, apart from the
    // company's data.
    db->CreaRs(percorso, QStringLiteral("tmpmovmag"));
    auto locale = ge.E().OpenDatabase(percorso, &ge);
    items::ScriveMovimenti(*locale, righe);
    // Written twice on purpose: if the table were not emptied first, the reading below would find
    // four rows instead of two.
    items::ScriveMovimenti(*locale, righe); // emptied first
    auto rs = locale->OpenRecordSet(items::SorgenteSenzaMovimento() + QStringLiteral(" ORDER BY num"), true);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->value(QStringLiteral("num")).toInt(), 1);
    EXPECT_EQ(rs->value(QStringLiteral("Ndoc")).toInt(), 2);
    rs->MoveNext();
    EXPECT_EQ(rs->value(QStringLiteral("quant")).value<Money>(), M("12"));
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    // The record set is closed before the database it reads from.
    rs->mClose();
    locale->mClose();
}

TEST_F(Movimenti, DeliveryNotesToUnloadAreTheLoadsNotYetFullyDrawnOn) {
    // Progr ties an unload to its load. Load 1 is used up by 4 + 6, load 2 has 5 left, and the FA
    // row shares Progr 6 but has an empty CS, so it draws nothing.
    esegui({
        "DELETE FROM FattureCli_r",
        // Load 1 (Progr 5): 10 loaded, 4 + 6 unloaded. Load 2 (Progr 6): 8 loaded, 3 unloaded. Load 3: never drawn.
        "INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, TipoDoc, NumDoc, CS, Quantita, Progr, DtDocCarico) VALUES"
        " ('ART1', 2024, '2024-01-10', 'DDTF', 1, 'C', 10, 5, '2024-01-09'),"
        " ('ART1', 2024, '2024-02-10', 'DDTF', 2, 'C', 8, 6, '2024-02-09'),"
        " ('ART1', 2024, '2024-03-10', 'DDTF', 3, 'C', 2, NULL, '2024-03-09'),"
        " ('ART1', 2024, '2024-01-20', 'DDT', 1, 'S', 4, 5, NULL),"
        " ('ART1', 2024, '2024-01-25', 'DDT', 2, 'S', 6, 5, NULL),"
        " ('ART1', 2024, '2024-02-20', 'DDT', 3, 'S', 3, 6, NULL),"
        " ('ART1', 2024, '2024-02-21', 'FA', 3, '', 3, 6, NULL),"
        " ('ART2', 2024, '2024-02-21', 'DDTF', 9, 'C', 3, 7, NULL)",
    });
    // Runs a grid source with the parameters that come with it and collects the document numbers
    // in the order returned, so the comparisons check the sorting too.
    const auto numeri = [&](const items::SorgenteGriglia& s) {
        QStringList n;
        auto rs = db->OpenRecordSet(s.sql, s.parametri, true);
        for (; !rs->Eof(); rs->MoveNext())
            n << rs->mFields().Item(QStringLiteral("NUMDOC")).Value().toString();
        rs->mClose();
        return n;
    };
    // With false the load that is fully drawn is left out; with true it is listed with the others.
    EXPECT_EQ(numeri(items::SorgenteDdt(QStringLiteral("ART1"), false)), (QStringList{"2", "3"}));
    EXPECT_EQ(numeri(items::SorgenteDdt(QStringLiteral("ART1"), true)), (QStringList{"1", "2", "3"}));
    // The figure would be 6 if the FA row were counted as an unload.
    EXPECT_EQ(primo(QStringLiteral("SELECT Scarichi FROM documenticaricati WHERE NUMDOC = 2")).toDouble(), 3.0);
    // An empty item code, as on a new item, must give no rows even when all loads are asked for.
    EXPECT_TRUE(numeri(items::SorgenteDdt(QString(), true)).isEmpty());

    // Takes a QVariant so that a Null can be passed as well as a number.
    const auto dettaglio = [&](const QVariant& progr) {
        QStringList d;
        const items::SorgenteGriglia s = items::SorgenteDettaglioDdt(progr);
        auto rs = db->OpenRecordSet(s.sql, s.parametri, true);
        for (; !rs->Eof(); rs->MoveNext())
            d << rs->value(QStringLiteral("tipo")).toString() + QLatin1Char(' ') +
                     rs->value(QStringLiteral("numdoc")).toString();
        rs->mClose();
        return d;
    };
    EXPECT_EQ(dettaglio(5), (QStringList{"DDT 1", "DDT 2"}));
    EXPECT_EQ(dettaglio(6), (QStringList{"DDT 3"})) << "only unload rows";
    // Load 3 has no Progr. A Null, like a zero, must find no unloads rather than gather the rows
    // that have none.
    EXPECT_TRUE(dettaglio(QVariant()).isEmpty());
    EXPECT_TRUE(dettaglio(0).isEmpty());
}

class Situazione : public Movimenti {
protected:
    // Formats with the masks that two empty arguments give, so the expected lines below hold for
    // those masks alone.
    items::RigheSituazione righe(const QString& cod, bool nuovo = false) {
        return items::SituazionePerMagazzini(*db, kAnno, cod, nuovo, items::MaschereDa({}, {}));
    }
};

TEST_F(Situazione, WithoutWarehousesOnlyTheFiguresAreListed) {
    const items::RigheSituazione r = righe(QStringLiteral("ART1"));
    // The blanks belong to the expected text: the figures are aligned to the right and the
    // captions filled up to a fixed width, so that the lines stand in columns.
    EXPECT_EQ(r.quantita, (QStringList{
                              "       6,500  esistenza                ",
                              "       0,000  ordinato forn.           ",
                              "       0,000  impegn.cli/com.          ",
                              "       6,500  disponibile              ",
                              "       6,500  disponibile reale        ",
                              "",
                          }));
    ASSERT_EQ(r.costi.size(), 6);
    // The last cost is 6 less 10 %, from the February load. The load BOL 9 of 10 March has no
    // price and does not replace it, yet it gives the date and the document of the two lines
    // checked next.
    EXPECT_EQ(r.costi[0], QStringLiteral("Costo Ultimo         5,4000 "));
    EXPECT_EQ(r.costi[3], QStringLiteral("data ultimo carico 10/03/24 "));
    EXPECT_EQ(r.costi[4], QStringLiteral("ultimo movimento BOL-9-2024"));
    EXPECT_EQ(r.costi[5], QStringLiteral("           (tipo-Ndoc-anno)"));
}

TEST_F(Situazione, EachWarehouseHasItsLineAndRowsOfNoKnownWarehouseCountOnlyInTheTotal) {
    esegui({"INSERT INTO Magazzini (Cod, Descrizione) VALUES ('01', 'sede'), ('02', 'deposito'), ('03', 'vuoto')"});
    const items::RigheSituazione r = righe(QStringLiteral("ART1"));
    ASSERT_GE(r.quantita.size(), 6);
    // Warehouse 01 has 10 + 1 - 3 = 8, and 02 has 5.5 - 2 - 4, written with the minus sign after
    // the figure. Less the 1 unloaded from no warehouse, the total is 6.5. A warehouse with no
    // movements still gets its line.
    EXPECT_EQ(r.quantita.mid(0, 6), (QStringList{
                                        "esistenza suddivisa per magazzini:",
                                        "       8,000  01 sede                  ",
                                        "       0,500- 02 deposito              ",
                                        "       0,000  03 vuoto                 ",
                                        "",
                                        "       6,500  esistenza totale         ",
                                    }))
        << "the row of no warehouse unloads 1 from the total only";
}

TEST_F(Situazione, ANewItemReadsNothingAndAnItemWithoutLoadsShowsTheEmptyDate) {
    esegui({"INSERT INTO Magazzini (Cod, Descrizione) VALUES ('01', 'sede')"});
    // ART1 has stock and costs, but the flag for a new item wins: nothing is read, the figures are
    // zero and the captions stay blank.
    items::RigheSituazione r = righe(QStringLiteral("ART1"), true);
    EXPECT_EQ(r.quantita.size(), 6) << "no warehouse lines";
    EXPECT_EQ(r.quantita[0], QStringLiteral("       0,000                           "));
    EXPECT_EQ(r.costi, (QStringList{"Costo Ultimo         0,0000 ", "Costo Medio          0,0000 ", "",
                                    "data ultimo carico 01/01/80 "}));
    // This item is read, but has no loads. The two lines on the last document are left out, which
    // makes four lines instead of six.
    r = righe(QStringLiteral("NESSUNO"));
    EXPECT_EQ(r.costi.size(), 4) << "no last document";
    EXPECT_EQ(r.costi.back(), QStringLiteral("data ultimo carico 01/01/80 "));
}

// Adds what a print needs: a scratch table for the lines, the two templates and the company name.
// The class shares its name with the function it tests, which is therefore called with its
// namespace.
class StampaMovimenti : public Movimenti {
protected:
    void SetUp() override {
        Movimenti::SetUp();
        const QString percorso = company.workDir() + QStringLiteral("/x1Stampa.mdb");
        db->CreaRs(percorso, QStringLiteral("tmpmovmag"));
        locale = ge.E().OpenDatabase(percorso, &ge);
        ge.DittaCorrente = QStringLiteral("DITTA PROVA");
        ge.Anno = kAnno;
        // The templates are copied from the build into the company's own folder, where a test can
        // remove one without touching the build.
        for (const char* t : {"KjXProd.mod", "KjXProdNoMoivim.mod"})
            ASSERT_TRUE(QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR) + QLatin1Char('/') + QLatin1String(t),
                                    company.iniDir() + QLatin1Char('/') + QLatin1String(t)));
    }
    void TearDown() override {
        // Closed before the base class takes down the company whose work folder holds this file.
        locale->mClose();
        Movimenti::TearDown();
    }
    // The print of what tmpmovmag holds, as pdftotext lays it out; empty when nothing was printed.
    QStringList stampa(items::ElencoMovimenti elenco, const items::IntestazioneMovimenti& i) {
        const QString pdf = company.workDir() + QStringLiteral("/movimenti.pdf");
        // A file left from an earlier print must go first, or a print that failed could pass for a
        // good one.
        QFile::remove(pdf);
        mpu_test::PdfJob job(pdf);
        job.host.dirDitta = company.companyDir();
        job.host.dirIni = company.programIniDir();
        // The job has to be confirmed before anything is printed to it.
        EXPECT_TRUE(job.job.ConfermaStampa(false, &job.host, true));
        if (!items::StampaMovimenti(job.job, ge, *locale, elenco, i, items::MaschereDa({}, {})))
            return {};
        // The text is cut into pages and each page reduced to single spaces, so the tests can look
        // for a whole printed row as one piece of text.
        QStringList pagine = mpu_test::pdfPages(pdf, 4);
        for (QString& p : pagine)
            p = p.simplified();
        return pagine;
    }
    // These values only fill the page heading. The lines come from the scratch table, so a test
    // that changes the range must change it here and in its filter.
    items::IntestazioneMovimenti intestazione() {
        items::IntestazioneMovimenti i;
        i.CodiceRiga = QStringLiteral("ART1");
        i.Descrizione = QStringLiteral("vite a testa piana");
        i.UM = QStringLiteral("PZ");
        i.DaDt = QDate(kAnno, 3, 10);
        i.AaDt = QDate(kAnno, 5, 31);
        return i;
    }
    std::unique_ptr<Mdb> locale;
};

TEST_F(StampaMovimenti, TheHistoryPrintsItsHeaderLinesAndRunningStock) {
    items::FiltroMovimenti f = filtro(QDate(kAnno, 3, 10), QDate(kAnno, 5, 31));
    // The print reads tmpmovmag, so the history has to be written there before stampa is called.
    items::ScriveMovimenti(*locale, items::StoricoMovimenti(*db, f));
    items::IntestazioneMovimenti i = intestazione();
    // Set in the heading alone. The filter has no warehouse, so the lines of 01 are expected
    // beside those of 02.
    i.SoloMag = QStringLiteral("02 deposito");
    const QStringList pagine = stampa(items::ElencoMovimenti::Storico, i);
    ASSERT_EQ(pagine.size(), 1);
    const QString& p = pagine[0];
    // The row texts follow the running stock: 15.5, plus 1 is 16.5, less 2 is 14.5. The totals
    // count the opening quantity among the loads: 15.5 + 1 = 16.5, less 9 unloaded gives 7.5.
    for (const char* atteso : {"DITTA PROVA", "Movimentazione magazzino per prodotto", "ART1", "vite a testa piana",
                               "dal 10/03/2024", "al 31/05/2024", "Solo magazzino/deposito 02 deposito", "Esistenza",
                               "Prezzo/Costo", "Movimentazione prima del 10/03/2024 10/03/2024 0 0 15,500 0,000 15,500",
                               "01 10/03/2024 BOL 9 1,000 0,000 16,500", "02 10/03/2024 DDT 4 0,000 2,000 14,500",
                               "totali 31/05/2024 0 16,500 9,000 7,500"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(atteso))) << atteso << "\n" << p.toStdString();
    // No document type was given, so its heading line must be absent and not printed empty.
    EXPECT_FALSE(p.contains(QStringLiteral("Solo tipo documento")));
    // The PDF outline gives the title with its page after the @ sign, here page 1.
    EXPECT_TRUE(mpu_test::pdfOutline(company.workDir() + QStringLiteral("/movimenti.pdf"))
                    .contains(QStringLiteral("Movimentazione magazzino@1")));
}

TEST_F(StampaMovimenti, ALongListGoesOnOverPagesAndRowsWithoutMovementPrintTheirPrice) {
    std::vector<RigaMovimento> righe;
    // Seventy descriptions of two lines each are more than a page holds, which forces at least one
    // page break.
    for (int n = 1; n <= 70; ++n) {
        RigaMovimento r;
        r.Descrizione = QStringLiteral("riga %1\r\nseconda parte").arg(n);
        r.Dt = QDate(kAnno, 4, 1);
        r.TipoDoc = QStringLiteral("FA");
        r.NumDoc = n;
        r.Q3 = Money::fromUnits(n);
        r.Prezzo = M("2.5");
        righe.push_back(r);
    }
    items::ScriveMovimenti(*locale, righe);
    const QStringList pagine = stampa(items::ElencoMovimenti::SenzaMovimento, intestazione());
    ASSERT_GE(pagine.size(), 2);
    // The title must come back on each page, not only on the first.
    for (const QString& p : pagine)
        EXPECT_TRUE(p.contains(QStringLiteral("Documenti senza movimentazione magazzino"))) << p.toStdString();
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("segue su pagina successiva")));
    const QString tutto = pagine.join(u' ');
    // The first and the last row are looked for, so that rows lost at a page break or at the end
    // are noticed. Quantities have three decimals and prices four.
    EXPECT_TRUE(tutto.contains(QStringLiteral("seconda parte 01/04/2024 FA 1 1,000 2,5000"))) << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("seconda parte 01/04/2024 FA 70 70,000 2,5000")));
    // The stock column belongs to the history; this list has no running stock to show.
    EXPECT_FALSE(tutto.contains(QStringLiteral("Esistenza")));
}

TEST_F(StampaMovimenti, TheLinesOfADescriptionPrintOneUnderTheOtherWithoutTouching) {
    RigaMovimento r;
    r.Descrizione = QStringLiteral("Alfa\r\nBravo\r\nCharlie");
    r.Dt = QDate(kAnno, 4, 1);
    r.TipoDoc = QStringLiteral("FA");
    r.NumDoc = 1;
    items::ScriveMovimenti(*locale, {r});
    // Stops here when nothing was printed, since the next check reads the PDF itself.
    ASSERT_FALSE(stampa(items::ElencoMovimenti::SenzaMovimento, intestazione()).isEmpty());
    // Works on the position of each word on the page. The extracted text alone would contain all
    // three words even if their lines were printed over one another.
    labels_test::unaSottoLAltra(labels_test::parole(company.workDir() + QStringLiteral("/movimenti.pdf")),
                                {QStringLiteral("Alfa"), QStringLiteral("Bravo"), QStringLiteral("Charlie")});
}

TEST_F(StampaMovimenti, WithoutItsTemplateNothingIsPrinted) {
    // Only the template of the history is removed, the one this print uses.
    QFile::remove(company.iniDir() + QStringLiteral("/KjXProd.mod"));
    dialogs.expectMessage(QStringLiteral("KjXProd"));
    // The user gets a message naming the template, and the empty result shows that the print
    // reported failure. No file may be left behind either.
    EXPECT_TRUE(stampa(items::ElencoMovimenti::Storico, intestazione()).isEmpty());
    EXPECT_FALSE(QFile::exists(company.workDir() + QStringLiteral("/movimenti.pdf")));
}

} // namespace
