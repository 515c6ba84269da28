// The bill-of-materials walks on the three-level bill: explosion, cycles, where-used, requirements and roll-up.
#include "Contabilita/bom/RegoleDistinta.h"

#include "Contabilita/bom/tests/TreLivelli.h"

namespace {

using bom_test::M;

// Checks the walks over Db_r: explosion downwards, cycle search, where-used upwards, requirements
// net of availability, and cost roll-up. The tests add a few rows to the seeded bill and compare
// the results with figures worked out by hand. An explosion is a flat depth-first list in which a
// row points to its parent by index, and requirements refer to their rows by index too, so the
// order of the rows is part of what is checked. Valuation can also write costs back to the items,
// which makes the order of the codes matter.
struct Attesa {
    int livello;
    const char* cod;
    const char* componente;
    const char* totale;
    bool haDistinta;
};

void confronta(const bom::Esplosione& e, const std::vector<Attesa>& attese) {
    // A different size leaves this helper before the loop can index past the shorter list; the
    // calling test goes on.
    ASSERT_EQ(e.righe.size(), attese.size());
    for (size_t i = 0; i < attese.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e.righe[i].Livello, attese[i].livello);
        EXPECT_EQ(e.righe[i].Cod, QLatin1String(attese[i].cod));
        EXPECT_EQ(e.righe[i].Riga.CodiceRiga, QLatin1String(attese[i].componente));
        // The total is optional, so an empty one differs from every expected amount, zero
        // included.
        EXPECT_EQ(e.righe[i].QuantitaTotale, M(attese[i].totale));
        EXPECT_EQ(e.righe[i].HaDistinta, attese[i].haDistinta);
    }
}

class Esplosione : public bom_test::TreLivelli {};

TEST_F(Esplosione, EveryLevelDepthFirstWithTheQuantityPerUnitOfTheTopItem) {
    const bom::Esplosione e = bom::Esplodi(*db, QStringLiteral("P"), true);
    // Totals multiply down the path: A 2, X under A 2 x 4 = 8, C 2 x 0.5 = 1, X under C 1 x 2 = 2.
    // B and X on the first level keep their own 3 and 1.
    const std::vector<Attesa> attese{{1, "P", "A", "2", true},  {2, "A", "X", "8", false}, {2, "A", "C", "1", true},
                                     {3, "C", "X", "2", false}, {1, "P", "B", "3", false}, {1, "P", "X", "1", false}};
    confronta(e, attese);
    // Padre is an index into righe: row 3 points to row 2, and row 2 to row 0.
    EXPECT_EQ(e.righe[3].Padre, 2) << "X under C";
    EXPECT_EQ(e.righe[2].Padre, 0) << "C under A";
    EXPECT_EQ(e.troppiLivelli, 0);
}

// A walks twice through C here, so C's bill is read along both paths one after the other.
TEST_F(Esplosione, ABillReachedAlongSeveralPathsIsExplodedAlongEachWithItsOwnRows) {
    esegui({"INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('Q', 10, 'A', 1), ('Q', 20, 'a', 2)"});
    const bom::Esplosione e = bom::Esplodi(*db, QStringLiteral("Q"), true);
    // The second path doubles every total of the first: X 4 and 8, C 0.5 and 1, X under C 1 and 2.
    // The lower-case row finds A's bill, and its children carry the code as typed in the parent
    // row.
    const std::vector<Attesa> attese{{1, "Q", "A", "1", true},  {2, "A", "X", "4", false}, {2, "A", "C", "0.5", true},
                                     {3, "C", "X", "1", false}, {1, "Q", "a", "2", true},  {2, "a", "X", "8", false},
                                     {2, "a", "C", "1", true},  {3, "C", "X", "2", false}};
    confronta(e, attese);
}

TEST_F(Esplosione, TheFirstLevelOnlyWhenNotAllLevels) {
    const bom::Esplosione e = bom::Esplodi(*db, QStringLiteral("P"), false);
    // A is still marked as having a bill although its rows are not listed.
    confronta(e, {{1, "P", "A", "2", true}, {1, "P", "B", "3", false}, {1, "P", "X", "1", false}});
}

TEST_F(Esplosione, AQuantityOutOfRangeIsReportedNotMadeZero) {
    // C's total, 2 x 900000000000, still fits; multiplied by 900000 for the X below it, it does
    // not. That row stays in the list with an empty total, so the list still has six rows.
    esegui({"UPDATE Db_r SET Quantita = 900000000000 WHERE Cod = 'A' AND CodiceRiga = 'C'",
            "UPDATE Db_r SET Quantita = 900000 WHERE Cod = 'C'"});
    const bom::Esplosione e = bom::Esplodi(*db, QStringLiteral("P"), true);
    ASSERT_EQ(e.righe.size(), 6u);
    EXPECT_EQ(e.righe[2].QuantitaTotale, M("1800000000000"));
    EXPECT_FALSE(e.righe[3].QuantitaTotale.has_value()) << "X under C: 1.8e12 x 900000 leaves the range";
}

TEST_F(Esplosione, AStoredCycleStopsAtTheLastLevelAndIsCounted) {
    // This closes the loop A > C > A, so levels alternate between the rows of A and those of C.
    // The walk does not detect the loop; only the level limit ends it. X is counted on the last
    // level although it has no bill.
    esegui({"INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('C', 20, 'A', 1)"});
    const bom::Esplosione e = bom::Esplodi(*db, QStringLiteral("A"), true);
    EXPECT_EQ(e.troppiLivelli, 2) << "each row on the last level: A's X and C";
    EXPECT_EQ(std::max_element(e.righe.begin(), e.righe.end(),
                               [](const auto& a, const auto& b) { return a.Livello < b.Livello; })
                  ->Livello,
              bom::kLivelliDistinta);
}

TEST_F(Esplosione, ARowOnTheLastLevelShowsWhetherItsComponentHasABill) {
    // L1 holds L2, ..., L20 holds L21: the explosion of L1 ends with L19's row for L20.
    for (int i = 1; i <= 20; ++i)
        db->Execute(QStringLiteral("INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES (?, 10, ?, 1)"),
                    {QStringLiteral("L%1").arg(i), QStringLiteral("L%1").arg(i + 1)});
    const bom::Esplosione e = bom::Esplodi(*db, QStringLiteral("L1"), true);
    // The chain gives one row per level, so the number of rows equals the level limit.
    ASSERT_EQ(e.righe.size(), size_t(bom::kLivelliDistinta));
    EXPECT_EQ(e.righe.back().Riga.CodiceRiga, QStringLiteral("L20"));
    // L20 holds L21, so the flag is true even though the walk stops before reading that bill.
    EXPECT_TRUE(e.righe.back().HaDistinta);
    EXPECT_EQ(e.troppiLivelli, 1);
}

TEST_F(Esplosione, ABillThatWouldContainItselfIsFound) {
    struct Caso {
        const char* prodotto;
        const char* componente;
        QStringList ciclo;
    };
    // The result is the path from the component down to the product, and an empty list means no
    // cycle. The first code keeps the case it was typed in, while the following ones come from the
    // stored rows, hence "a" and then "C".
    const std::vector<Caso> casi{
        {"P", "p", {"p"}},      {"C", "P", {"P", "A", "C"}}, // P into C: P holds A, which holds C
        {"C", "a", {"a", "C"}},                              // codes compare without regard to case
        {"B", "X", {}},         {"X", "B", {}},
        {"C", "B", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.prodotto) + " <- " + c.componente);
        EXPECT_EQ(bom::Ciclo(*db, QLatin1String(c.prodotto), QLatin1String(c.componente)), c.ciclo);
    }
    // The path is added only when it has more than one code, since a single code is the item
    // itself.
    EXPECT_EQ(bom::MessaggioCiclo({"P"}), QStringLiteral("non può contenere se stesso"));
    EXPECT_EQ(bom::MessaggioCiclo({"P", "A", "C"}), QStringLiteral("non può contenere se stesso: P > A > C"));
}

TEST_F(Esplosione, WhereUsedListsEveryBillHoldingTheComponent) {
    // A now holds X at 10 and 30, which must give two entries, while GONE has a bill but no record
    // in CodiciRiga.
    esegui({"INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('A', 30, 'X', 1), ('GONE', 10, 'X', 1)"});
    const std::vector<bom::Impiego> usi = bom::Implosione(*db, QStringLiteral("x"));
    ASSERT_EQ(usi.size(), 4u) << "the bill of an item missing from the items is left out";
    EXPECT_EQ(usi[0].Cod, QStringLiteral("A"));
    EXPECT_EQ(usi[0].Posi, 10);
    EXPECT_EQ(usi[1].Posi, 30) << "twice in the same bill";
    EXPECT_EQ(usi[2].Cod, QStringLiteral("C"));
    EXPECT_EQ(usi[3].Cod, QStringLiteral("P"));
    EXPECT_EQ(usi[3].Descrizione, QStringLiteral("Prodotto finito"));
    EXPECT_TRUE(bom::Implosione(*db, QStringLiteral("P")).empty());
}

// X is available for 10: each of its three rows (8, 2, 1) fits, their total of 11 does not.
class Fabbisogni : public bom_test::TreLivelli {
protected:
    void SetUp() override {
        // The base set-up opens the company and inserts the items, so it has to run before the
        // loads.
        TreLivelli::SetUp();
        // A and C get no load, so they are wholly short and their bills are exploded in full: X is
        // needed for 8 + 2 + 1.
        carico("X", "10");
        carico("B", "5");
    }
    bom::Fabbisogni calcola(bool tuttiLivelli) {
        bom::OpzioniFabbisogni o;
        o.Cod = QStringLiteral("P");
        o.Quantita = M("1");
        o.TuttiLivelli = tuttiLivelli;
        return bom::CalcolaFabbisogni(*db, anno, o);
    }
};

TEST_F(Fabbisogni, AComponentShortOnlyInTotalIsShort) {
    const bom::Fabbisogni f = calcola(true);
    const bom::ComponenteFabbisogno& x = f.componente(QStringLiteral("X"));
    EXPECT_EQ(x.Fabbisogno, M("11"));
    EXPECT_EQ(x.Disponibile, M("10"));
    EXPECT_EQ(x.Mancante, M("1"));
    ASSERT_EQ(x.righe.size(), 3u);
    // The rows draw on the 10 available in list order: 8 leaves 2, the next 2 leaves 0, and the
    // last row is short of its whole 1. Testing each row against the full 10 would show no
    // shortage.
    Money mancanteRighe;
    for (int i : x.righe)
        mancanteRighe += f.righe[size_t(i)].Mancante;
    EXPECT_EQ(mancanteRighe, M("1")) << "the availability is drawn once by the rows together";
    EXPECT_EQ(f.righe[size_t(x.righe.back())].Mancante, M("1"));
    // With 5 available for 3 needed the shortage is zero, not a negative amount.
    EXPECT_EQ(f.componente(QStringLiteral("B")).Mancante, Money());
}

TEST_F(Fabbisogni, OnlyWhatIsShortIsExplodedAndForWhatIsShort) {
    carico("A", "1.5"); // A short of 0.5: C is needed for 0.25, X through A for 2
    const bom::Fabbisogni f = calcola(true);
    EXPECT_EQ(f.componente(QStringLiteral("A")).Mancante, M("0.5"));
    EXPECT_EQ(f.componente(QStringLiteral("C")).Fabbisogno, M("0.25"));
    EXPECT_EQ(f.componente(QStringLiteral("X")).Fabbisogno, M("3.5")) << "2 + 0.5 + 1";
    EXPECT_EQ(f.componente(QStringLiteral("X")).Mancante, Money());
    // Without the lower levels X is needed only for P's own row, so its requirement falls from 3.5
    // to 1.
    const bom::Fabbisogni primo = calcola(false);
    EXPECT_EQ(primo.righe.size(), 3u);
    EXPECT_EQ(primo.componente(QStringLiteral("X")).Fabbisogno, M("1"));
}

TEST_F(Fabbisogni, ANegativeAvailabilityMakesTheShortageLargerThanTheRequirement) {
    // The open order for 7 exceeds the load of 5, leaving -2. One P needs 3 B, so the shortage is
    // 3 + 2 = 5.
    db->Execute(QStringLiteral("INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, CodiceRiga, Quantita, "
                               "OrdineSaldato) VALUES ('O', 1, 10, 'B', 7, 0)"));
    const bom::Fabbisogni f = calcola(false);
    EXPECT_EQ(f.componente(QStringLiteral("B")).Disponibile, M("-2"));
    EXPECT_EQ(f.componente(QStringLiteral("B")).Mancante, M("5"));
}

// S is a semi-finished item without loads, R a part loaded at 5; the finished item F takes 3 S, S takes 2 R.
class Valorizzazione : public bom_test::TreLivelli {};

// The semi-finished item (typed cost 1) counts at its typed cost, not through its own bill (which gives 10); with the
// update, at the value written for it when its code comes first.
TEST_F(Valorizzazione, ASemiFinishedComponentCountsAtItsTypedCostOrAtTheOneWrittenBeforeIt) {
    struct Caso {
        const char* semilavorato;
        const char* finito;
        bool aggiorna;
        const char* valoreFinito;
    };
    // Two R at 5 make the semi-finished item worth 10, and the finished item takes three of it. At
    // the typed cost of 1 that gives 3; it gives 30 only when the update has already written 10,
    // which needs the semi-finished code to sort first.
    const Caso casi[] = {
        {"S-AAA", "S-ZZZ", false, "3"},
        {"S-ZZZ", "S-AAA", false, "3"},
        {"S-AAA", "S-ZZZ", true, "30"},
        {"S-ZZZ", "S-AAA", true, "3"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.semilavorato) + (c.aggiorna ? " with the update" : ""));
        // The cases share one database and the update changes typed costs, so the items, bills and
        // loads of the previous case are cleared first.
        db->Execute(QStringLiteral("DELETE FROM Db_r WHERE Cod LIKE 'S-%'"));
        db->Execute(QStringLiteral("DELETE FROM CodiciRiga WHERE Cod LIKE 'S-%' OR Cod = 'R'"));
        db->Execute(QStringLiteral("DELETE FROM FattureCli_r"));
        db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod, CostoDigitato) VALUES (?, 1), (?, 0), ('R', 0)"),
                    {QLatin1String(c.semilavorato), QLatin1String(c.finito)});
        db->Execute(QStringLiteral("INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES (?, 10, 'R', 2), "
                                   "(?, 10, ?, 3)"),
                    {QLatin1String(c.semilavorato), QLatin1String(c.finito), QLatin1String(c.semilavorato)});
        carico("R", "1", "5");
        bom::OpzioniValorizzazione o;
        // The range takes in both S- codes and leaves out R and the seeded items, so exactly two
        // values come back, sorted by code.
        o.DaCod = QStringLiteral("S-");
        o.ACod = QStringLiteral("S-ZZZZ");
        o.Aggiorna = c.aggiorna;
        const std::vector<bom::ValoreProdotto> v = bom::Valorizza(*db, anno, o);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_EQ(v[0].Cod, QStringLiteral("S-AAA"));
        const auto valore = [&](const char* cod) { return v[0].Cod == QLatin1String(cod) ? v[0].Valore : v[1].Valore; };
        EXPECT_EQ(valore(c.semilavorato), M("10"));
        EXPECT_EQ(valore(c.finito), M(c.valoreFinito));
    }
}

TEST_F(Valorizzazione, ASemiFinishedItemOutsideTheRunKeepsItsTypedCost) {
    // A has a bill of its own, yet counts at its typed 1.5. The 0.1 typed on B must give way to
    // the price of its load, while X has no load and falls back to its 0.1.
    esegui({"UPDATE CodiciRiga SET CostoDigitato = 1.5 WHERE Cod = 'A'", "UPDATE CodiciRiga SET CostoDigitato = 0.1 "
                                                                         "WHERE Cod IN ('B', 'X')"});
    carico("B", "1", "2");
    bom::OpzioniValorizzazione o;
    o.DaCod = QStringLiteral("P");
    o.ACod = QStringLiteral("P");
    o.CostoMedio = true;
    const std::vector<bom::ValoreProdotto> v = bom::Valorizza(*db, anno, o);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].Valore, M("9.1")) << "A 2 x 1.5 + B 3 x 2 (its load) + X 1 x 0.1";
}

} // namespace
