// The item window's panels without the window: the item's rows in the price lists, its supplier rows and the cost
// they give, its rows in orders, offers and jobs, and its bill of materials exploded and imploded.
#include "Contabilita/items/AlberoDistinta.h"
#include "Contabilita/items/FornitoriProdotto.h"
#include "Contabilita/items/ListiniProdotto.h"
#include "Contabilita/items/OrdiniProdotto.h"
#include "Contabilita/items/RegoleProdotti.h"
#include "Contabilita/items/tests/DittaAperta.h"

namespace {

using items::PannelloOrdini;
using items::RigaFornitore;
using platform::Answer;

// The result of Money::parse is dereferenced without a test, so a literal passed here has to be
// one that parses.
Money M(const char* s) {
    return *Money::parse(QString::fromLatin1(s));
}

// Adds a single query reader to the company fixture; ge, db, dialogs, esegui and primo, used
// throughout the tests, are inherited. Distinta below derives from it in turn, so the bill of
// materials tests get the same helpers.
class PannelliProdotto : public items_test::DittaAperta {
protected:
    // The values of a query's rows, one text a row, columns joined by blanks.
    QStringList righe(const QString& sql, const QVariantList& params = {}) {
        // Flattening each row to one text lets a test compare a whole result with one list. An
        // empty or null column becomes an empty text, so it shows as two blanks in a row, as in
        // "DET 10 A1 8.00 0.00  2020-01-01".
        QStringList out;
        auto rs = db->OpenRecordSet(sql, params, true);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList campi;
            // Columns are read by index, so any query can be passed, and their order in the text
            // is the order of its SELECT.
            for (int i = 0; i < rs->mFields().Count(); ++i)
                campi << rs->mFields().Item(i).Value().toString();
            out << campi.join(QLatin1Char(' '));
        }
        rs->mClose();
        return out;
    }
};

// ---- price lists

TEST_F(PannelliProdotto, AnItemInNoListLeavesEveryListToAddItTo) {
    // The codes go in as RIV, DET, ING and are expected back as DET, ING, RIV, which pins the
    // order by code rather than by insertion.
    esegui({"INSERT INTO Listini (Cod) VALUES ('RIV'), ('DET'), ('ING')",
            "INSERT INTO Listini_R (Cod, Posi, CodiceRiga) VALUES ('DET', 10, 'B1')"});
    EXPECT_EQ(items::ListiniSenzaProdotto(*db, QStringLiteral("A1")),
              (QStringList{QStringLiteral("DET"), QStringLiteral("ING"), QStringLiteral("RIV")}));
    // The item is stored as B1 and asked for as b1: DET must still drop out, so the comparison has
    // to ignore case.
    EXPECT_EQ(items::ListiniSenzaProdotto(*db, QStringLiteral("b1")),
              (QStringList{QStringLiteral("ING"), QStringLiteral("RIV")}));
    EXPECT_TRUE(righe(items::SorgenteListiniProdotto(), {QStringLiteral("A1")}).isEmpty());
}

TEST_F(PannelliProdotto, AnInsertTakesTheListsHighestPositionPlusTen) {
    // The row of VUO2 at position 500 belongs to a similar code. A maximum that took in more than
    // the exact list code would give VUO 510 instead of 10.
    esegui({"INSERT INTO Listini (Cod) VALUES ('VUO'), ('PIE')",
            "INSERT INTO Listini_R (Cod, Posi, CodiceRiga) VALUES ('PIE', 130, 'B1'), ('PIE', 20, 'B2'),"
            " ('VUO2', 500, 'B3')"});
    items::ValoriListino v{M("12.5"), M("10"), M("5"), M("0"), M("3"), QStringLiteral("RIF-9")};
    const QDate oggi(2024, 6, 3);
    // An empty Esito means success and a filled one carries the refusal, hence EXPECT_FALSE for an
    // operation that must go through.
    EXPECT_FALSE(items::InserisceRigaListino(ge, *db, QStringLiteral("VUO"), QStringLiteral("A1"), v, oggi));
    EXPECT_FALSE(items::InserisceRigaListino(ge, *db, QStringLiteral("PIE"), QStringLiteral("A1"), v, oggi));
    // VUO has no rows, so its first is 10; PIE has 130 and 20, so the new one is 130 + 10 = 140,
    // whatever order the rows were inserted in. The printf fixes the decimals, so the text does
    // not depend on how the column stores 12.5.
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Posi, printf('%.2f %.2f %.2f', Prezzo, Sc1, Prov), CodPrCli, Dt "
                                   "FROM Listini_R WHERE CodiceRiga = 'A1' ORDER BY Cod")),
              (QStringList{QStringLiteral("PIE 140 12.50 10.00 3.00 RIF-9 2024-06-03"),
                           QStringLiteral("VUO 10 12.50 10.00 3.00 RIF-9 2024-06-03")}));
    // Now in both lists: none is left to add it to, and a second insert is refused and writes nothing.
    EXPECT_TRUE(items::ListiniSenzaProdotto(*db, QStringLiteral("A1")).isEmpty());
    // The code is passed in lower case: the duplicate is found all the same, and the message
    // quotes it as it was typed.
    const quendal::Esito e = items::InserisceRigaListino(ge, *db, QStringLiteral("PIE"), QStringLiteral("a1"), v, oggi);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->messaggio, QStringLiteral("il prodotto a1 è già presente sul listino PIE"));
    // Three rows are the two of the setup, B1 and B2, and the single A1 inserted above.
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM Listini_R WHERE Cod = 'PIE'")).toInt(), 3);
}

TEST_F(PannelliProdotto, AChangeWritesEveryRowOfTheItemInThatListAndDatesItEvenUnchanged) {
    // Of these four rows only two may change when A1 is changed in RIV. The B1 row guards against
    // writing the whole list, and the DET row against writing the item in every list.
    esegui({"INSERT INTO Listini (Cod) VALUES ('RIV'), ('DET')",
            "INSERT INTO Listini_R (Cod, Posi, CodiceRiga, Prezzo, Sc1, CodPrCli, Dt) VALUES"
            " ('RIV', 10, 'A1', 5, 2, 'X', '2020-01-01'), ('RIV', 20, 'A1', 6, 0, '', '2020-01-01'),"
            " ('RIV', 30, 'B1', 7, 0, '', '2020-01-01'), ('DET', 10, 'A1', 8, 0, '', '2020-01-01')"});
    // The values replace the stored ones entirely: the first row's discount of 2 goes to 0 and its
    // reference X becomes empty.
    items::ValoriListino v{M("9.99"), M("0"), M("0"), M("0"), M("0"), QString()};
    EXPECT_FALSE(items::ModificaRigaListino(ge, *db, QStringLiteral("RIV"), QStringLiteral("A1"), v, {2024, 6, 3}));
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Posi, CodiceRiga, printf('%.2f %.2f', Prezzo, Sc1), CodPrCli, Dt "
                                   "FROM Listini_R ORDER BY Cod, Posi")),
              (QStringList{QStringLiteral("DET 10 A1 8.00 0.00  2020-01-01"),
                           QStringLiteral("RIV 10 A1 9.99 0.00  2024-06-03"),
                           QStringLiteral("RIV 20 A1 9.99 0.00  2024-06-03"),
                           QStringLiteral("RIV 30 B1 7.00 0.00  2020-01-01")}));
    // The grid's rows: by list, each with what the panel's editor starts from.
    EXPECT_EQ(righe(QStringLiteral("SELECT Listino, RiferimCli, printf('%.2f %.2f', Prezzo, Sc1), DataAgg FROM (%1)")
                        .arg(items::SorgenteListiniProdotto()),
                    {QStringLiteral("A1")}),
              (QStringList{QStringLiteral("DET  8.00 0.00 2020-01-01"), QStringLiteral("RIV  9.99 0.00 2024-06-03"),
                           QStringLiteral("RIV  9.99 0.00 2024-06-03")}));
    // The same values again still date the row.
    EXPECT_FALSE(items::ModificaRigaListino(ge, *db, QStringLiteral("DET"), QStringLiteral("A1"),
                                            {M("8"), {}, {}, {}, {}, {}}, {2024, 7, 1}));
    // The price of 8 and the absent discounts equal what DET already stores, so the date is the
    // only thing that can show the write took place.
    EXPECT_EQ(primo(QStringLiteral("SELECT Dt FROM Listini_R WHERE Cod = 'DET'")).toDate(), QDate(2024, 7, 1));
    // A row gone meanwhile (the list was saved without it) is reported, not changed into nothing.
    esegui({"DELETE FROM Listini_R WHERE Cod = 'DET'"});
    // The row was deleted just above, so nothing matches the list and item. The caller must get a
    // message here, since an update that touches no row is no error to the database.
    const quendal::Esito e = items::ModificaRigaListino(ge, *db, QStringLiteral("DET"), QStringLiteral("A1"), v, {});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->messaggio, QStringLiteral("il prodotto A1 non è più presente sul listino DET"));
}

// ---- suppliers

RigaFornitore fornitore(qint32 num, qint32 posi, const char* cod) {
    // A num of 0 stands for a row not yet stored; the fields not set here keep the defaults of
    // RigaFornitore.
    RigaFornitore r;
    r.num = num;
    r.Posi = posi;
    r.Fornitore = QString::fromLatin1(cod);
    return r;
}

TEST_F(PannelliProdotto, SupplierRowChecks) {
    // Two existing rows, told apart by num. The candidates below reuse num 2 to act as an edit of
    // the second row, or carry 0 to act as a new one.
    const items::RigheFornitori righe{fornitore(1, 10, "F01"), fornitore(2, 30, "F02")};
    struct Caso {
        const char* nome;
        RigaFornitore riga;
        const char* messaggio; // nullptr: accepted
    } casi[] = {
        {"new row, next position", fornitore(0, items::NuovaPosizioneFornitore(righe), "F03"), nullptr},
        {"no supplier", fornitore(0, 40, "  "), "manca fornitore"},
        {"supplier of another row", fornitore(0, 40, "f01"), "fornitore già esistente"},
        {"row keeps its own supplier", fornitore(2, 30, "F02"), nullptr},
        {"row takes another row's supplier", fornitore(2, 30, "F01"), "fornitore già esistente"},
        {"row moved onto another row's position", fornitore(2, 10, "F02"), "posizione già esistente"},
        {"new row on a taken position", fornitore(0, 30, "F03"), "posizione già esistente"},
        {"row moved to a free position", fornitore(2, 20, "F02"), nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A row is compared with the others and not with the one of its own num. So num 2 may keep
        // position 30 and F02, but is refused at position 10 or with F01, which belong to num 1.
        // The supplier f01 is refused too, so case does not matter.
        const quendal::Esito e = items::ControllaRigaFornitore(c.riga, righe);
        // This has to be an ASSERT: the message is read next through e, and a wrong outcome must
        // end the test first.
        ASSERT_EQ(bool(e), c.messaggio != nullptr);
        if (e) {
            EXPECT_EQ(e->messaggio, QString::fromUtf8(c.messaggio));
        }
        EXPECT_EQ(dialogs.pending(), 0u);
    }
    // With no rows the numbering starts at 10. With 10 and 30 taken the answer is 30 + 10 = 40;
    // the free 20 is not filled in.
    EXPECT_EQ(items::NuovaPosizioneFornitore({}), 10);
    EXPECT_EQ(items::NuovaPosizioneFornitore(righe), 40);
}

TEST_F(PannelliProdotto, TheTypedCostIsThePriceLessItsDiscountsOneAfterTheOther) {
    // Each discount applies to what the previous one left: 100 less 10% is 90, and 90 less 5% is
    // 85.5, where adding the two percentages would give 85. The result is held to four decimals:
    // 12.3456 x 0.6667 = 8.23081152 becomes 8.2308.
    struct Caso {
        const char *prezzo, *sc1, *sc2, *sc3, *costo;
    } casi[] = {{"100", "10", "5", "0", "85.5"},
                {"100", "0", "0", "0", "100"},
                {"100", "0", "0", "50", "50"},
                {"12.3456", "33.33", "0", "0", "8.2308"},
                {"0", "10", "10", "10", "0"}};
    for (const Caso& c : casi) {
        RigaFornitore r;
        r.Prezzo = M(c.prezzo);
        r.Sc1 = M(c.sc1);
        r.Sc2 = M(c.sc2);
        r.Sc3 = M(c.sc3);
        EXPECT_EQ(items::CostoDaFornitore(r), M(c.costo)) << c.prezzo << ' ' << c.sc1;
    }
}

TEST_F(PannelliProdotto, SupplierRowsAreStoredWithTheItemAndReadBackByPosition) {
    // VECCHIO is a stored row of A1 that the save must replace, and ALTRO is a row of B1 that it
    // must leave alone.
    esegui({"INSERT INTO CodiciRiga (Cod, Descrizione) VALUES ('A1', 'vite')",
            "INSERT INTO Prodottifor_R (Cod, Posi, Fornitore) VALUES ('A1', 10, 'VECCHIO'), ('B1', 10, 'ALTRO')"});
    // The rows are given out of order, position 20 before 10, so that reading them back shows the
    // sort. Their numbers 7 and 3 are not expected to survive the save.
    RigaFornitore uno = fornitore(7, 20, "F02");
    uno.Codprfor = QStringLiteral("X-1");
    uno.Descrizione = QStringLiteral("vite inox");
    uno.Prezzo = M("1.2345");
    uno.Sc2 = M("5");
    const items::RigheFornitori scelte{uno, fornitore(3, 10, "F01")};
    // Both records carry the code A1, so the item is saved under the code it already has.
    const items::Scheda stored{{QStringLiteral("Cod"), QStringLiteral("A1")}, {QStringLiteral("ID"), 1}};
    items::Scheda typed{{QStringLiteral("Cod"), QStringLiteral("A1")}, {QStringLiteral("Descrizione"), QStringLiteral("v")}};
    // The supplier rows are turned into records and travel in the same call as the item, so one
    // save covers both.
    ASSERT_FALSE(items::RegoleProdotti(ge, *db).Salva(stored, typed, items::SchedeFornitori(scelte)));
    const items::RigheFornitori lette = items::LeggeFornitori(*db, QStringLiteral("A1"));
    ASSERT_EQ(lette.size(), 2u);
    EXPECT_EQ(lette[0].Fornitore, QStringLiteral("F01"));
    // The expected row takes over the stored num, so that the comparison as a whole covers the
    // remaining values, such as the supplier's code X-1, the price 1.2345 and the second discount.
    RigaFornitore atteso = uno;
    atteso.num = lette[1].num; // numbered by the table
    EXPECT_EQ(lette[1], atteso);
    EXPECT_EQ(items::LeggeFornitori(*db, QStringLiteral("B1")).size(), 1u);
}

// ---- orders, offers and jobs

TEST_F(PannelliProdotto, EachPanelListsTheRowsOfItsKindThatCarryTheItem) {
    // The type O marks orders and F offers in both tables. Suppliers FX and CX have no master
    // record, some rows have an empty item code, and closed rows have OrdineSaldato or Ut set to
    // 1. Each of these is there to be wrongly listed or wrongly dropped by a careless condition.
    esegui({"INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F01', 'Ferramenta Po')",
            "INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C01', 'Bianchi')",
            "INSERT INTO OrdiniFor (TipoDoc, NumDoc, CliFor) VALUES ('O', 1, 'F01'), ('O', 2, 'FX'), ('F', 3, 'F01')",
            "INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, CodiceRiga, Quantita, OrdineSaldato) VALUES"
            " ('O', 1, 10, 'A1', 10, 0), ('O', 2, 10, 'A1', 5, 1), ('O', 1, 20, '', 3, 0), ('F', 3, 10, 'A1', 7, 0),"
            " ('O', 1, 30, 'B1', 1, 0)",
            "INSERT INTO OrdiniCli (TipoDoc, NumDoc, CliFor) VALUES ('O', 5, 'C01'), ('F', 6, 'C01'), ('O', 7, 'CX')",
            "INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, CodiceRiga, Quantita, OrdineSaldato) VALUES"
            " ('O', 5, 10, 'A1', 4, 0), ('F', 6, 10, 'A1', 2, 0), ('O', 7, 10, 'a1', 1, 1), ('O', 7, 20, '', 1, 0)",
            "INSERT INTO Commesse_R (NumDoc, Posi, CodiceRiga, Quantita, Ut) VALUES (8, 10, 'A1', 2, 0),"
            " (9, 10, 'A1', 1, 1), (9, 20, '', 1, 0)",
            "INSERT INTO FattureCli_r (Ordine, PosiOrdine, CFP, Quantita) VALUES (1, 10, 'F', 4), (1, 10, 'F', 1),"
            " (1, 10, 'C', 9)"});
    // For an item flagged as new the panels tried here list nothing, except the supplier offers,
    // which still give 3. An empty code also gives nothing, although rows with an empty CodiceRiga
    // exist. The orders are identified by number and the jobs by item code, hence A1 twice for
    // jobs 8 and 9.
    struct Caso {
        PannelloOrdini p;
        const char* codice;
        bool nuovo, ancheChiuse;
        QStringList chiavi; // the key column of each row listed
    } casi[] = {
        {PannelloOrdini::OrdiniFornitore, "A1", false, false, {"1"}},
        {PannelloOrdini::OrdiniFornitore, "A1", false, true, {"1", "2"}},
        {PannelloOrdini::OrdiniFornitore, "A1", true, true, {}},
        {PannelloOrdini::OrdiniFornitore, "", false, true, {}},
        {PannelloOrdini::Commesse, "A1", false, false, {"A1"}},
        {PannelloOrdini::Commesse, "A1", false, true, {"A1", "A1"}},
        {PannelloOrdini::Commesse, "", false, true, {}},
        {PannelloOrdini::OrdiniClienti, "A1", false, false, {"5"}},
        {PannelloOrdini::OrdiniClienti, "A1", false, true, {"5", "7"}},
        {PannelloOrdini::OrdiniClienti, "A1", true, true, {}},
        {PannelloOrdini::OfferteClienti, "A1", false, false, {"6"}},
        {PannelloOrdini::OfferteClienti, "A1", true, false, {}},
        {PannelloOrdini::OfferteFornitori, "A1", false, false, {"3"}},
        {PannelloOrdini::OfferteFornitori, "A1", true, false, {"3"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << int(c.p) << ' ' << c.codice << c.nuovo << c.ancheChiuse);
        // The source brings its SQL, its parameters and the name of its key column together, so
        // the loop can read every panel without knowing its columns.
        const items::SorgenteOrdini s =
            items::SorgentePannelloOrdini(c.p, QString::fromLatin1(c.codice), c.nuovo, c.ancheChiuse);
        QStringList chiavi;
        auto rs = db->OpenRecordSet(s.sql, s.parametri, true);
        for (; !rs->Eof(); rs->MoveNext())
            chiavi << rs->value(s.chiave).toString();
        rs->mClose();
        EXPECT_EQ(chiavi, c.chiavi);
    }
    // What was delivered on the supplier order's row, and a party with no master record listed with no name.
    const items::SorgenteOrdini s = items::SorgentePannelloOrdini(PannelloOrdini::OrdiniFornitore,
                                                                   QStringLiteral("A1"), false, true);
    // Delivered on order 1, position 10, is 4 + 1 = 5: the row of 9 has CFP C and does not count.
    // For order 2 the double blank is the missing name of FX, and the blank at the end is an empty
    // Consegnato, since nothing was delivered.
    EXPECT_EQ(righe(QStringLiteral("SELECT ordine, Fornitore, RagSoc1, printf('%g', Quantita), Consegnato FROM (%1)").arg(s.sql),
                    s.parametri),
              (QStringList{QStringLiteral("1 F01 Ferramenta Po 10 5"), QStringLiteral("2 FX  5 ")}));
}

// ---- bill of materials

class Distinta : public PannelliProdotto {
protected:
    // Renders the exploded bill as text: the root first, then a line for each node, indented two
    // blanks a level. A node with a parent in the list ends in its index, so " <0" is a child of
    // the first node; components directly under the root have a negative padre and no suffix.
    QStringList albero(const QString& codice, int* troppi = nullptr) {
        const items::AlberoDistinta a = items::EsplodeDistinta(*db, codice, QStringLiteral("#####,##"));
        QStringList out{a.radice};
        for (const items::NodoDistinta& n : a.nodi)
            out << QString(n.livello * 2, QLatin1Char(' ')) + n.testo.simplified() +
                       (n.padre >= 0 ? QStringLiteral(" <") + QString::number(n.padre) : QString());
        if (troppi)
            *troppi = a.troppiLivelli;
        return out;
    }
};

TEST_F(Distinta, ComponentsComeByPositionEachSubtreeBeforeTheNextSibling) {
    // The rows of TAV are inserted as 20, 10, 30, so insertion order would fail. TAPPO has no item
    // record and must show just its quantity, and PIANO has an empty unit. VITE stands in two
    // bills, on different levels.
    esegui({"INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('TAV', 'tavolo', 'nr'), ('GAMBA', 'gamba', 'nr'),"
            " ('PIANO', 'piano in noce', ''), ('VITE', 'vite', 'pz')",
            "INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('TAV', 20, 'PIANO', 1), ('TAV', 10, 'GAMBA', 4),"
            " ('GAMBA', 10, 'VITE', 2), ('GAMBA', 20, 'TAPPO', 1), ('TAV', 30, 'VITE', 8)"});
    EXPECT_EQ(albero(QStringLiteral("TAV")),
              (QStringList{QStringLiteral("TAV"), QStringLiteral("  GAMBA gamba um nr q. 4,0"),
                           QStringLiteral("    VITE vite um pz q. 2,0 <0"), QStringLiteral("    TAPPO q. 1,0 <0"),
                           QStringLiteral("  PIANO piano in noce q. 1,0"), QStringLiteral("  VITE vite um pz q. 8,0")}));
    // The unit's text keeps its columns: an empty unit leaves blanks, not the previous row's unit.
    const items::AlberoDistinta a = items::EsplodeDistinta(*db, QStringLiteral("TAV"), QStringLiteral("#####,##"));
    // Node 3 is PIANO, after GAMBA and its two children VITE and TAPPO. The raw text is used here,
    // since albero() collapses the very blanks being checked.
    EXPECT_EQ(a.nodi[3].testo.mid(50, 8), QString(8, QLatin1Char(' ')));
    // Both nodes are on the first level, so their quantities must start in the same column whether
    // or not there is a unit.
    EXPECT_EQ(a.nodi[3].testo.indexOf(QStringLiteral(" q.")), a.nodi[0].testo.indexOf(QStringLiteral(" q.")));
    // An item with no bill gives no nodes; the message takes the place of the root's text.
    EXPECT_EQ(albero(QStringLiteral("VITE")), QStringList{QStringLiteral("VITE non ha la distinta base")});

    // Where used: one line a row, by containing item, twice when it stands twice in one bill.
    QStringList usi = items::ImplosioneDistinta(*db, QStringLiteral("vite"), QStringLiteral("#####,##"));
    // The lines are padded to columns; collapsing the blanks leaves the values to compare.
    for (QString& u : usi)
        u = u.simplified();
    EXPECT_EQ(usi, (QStringList{QStringLiteral("GAMBA gamba q. 2,0 10"), QStringLiteral("TAV tavolo q. 8,0 30")}));
    EXPECT_EQ(items::ImplosioneDistinta(*db, QStringLiteral("TAV"), QStringLiteral("#####,##")),
              QStringList{QStringLiteral("TAV non entra in nessuna distinta")});
}

TEST_F(Distinta, ABillThatContainsItselfStopsOnTheLastLevel) {
    // A contains B and B contains A, so only the level limit can end the explosion.
    esegui({"INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('A', 10, 'B', 1), ('B', 10, 'A', 1)"});
    int troppi = 0;
    const QStringList a = albero(QStringLiteral("A"), &troppi);
    // A single component on each level, plus the root's line.
    ASSERT_EQ(a.size(), 1 + items::kLivelliDistinta);
    // B stands on the odd levels and A on the even ones, so the 19th and last is B. With no item
    // record its text goes straight from code to quantity.
    EXPECT_TRUE(a.last().trimmed().startsWith(QLatin1String("B q."))) << a.last().toStdString();
    EXPECT_EQ(a.last().indexOf(QLatin1Char('B')), 2 * items::kLivelliDistinta);
    EXPECT_EQ(troppi, 1);

    // Exactly 19 levels deep: the components on the last level are counted even with no rows of their own.
    db->Execute(QStringLiteral("DELETE FROM Db_r"));
    // Builds the chain L0 to L19, where each item contains the next, so L19 stands on level 19.
    for (int i = 0; i < items::kLivelliDistinta; ++i)
        db->Execute(QStringLiteral("INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES (?, 10, ?, 1)"),
                    {QStringLiteral("L%1").arg(i), QStringLiteral("L%1").arg(i + 1)});
    db->Execute(QStringLiteral("INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('L18', 20, 'X', 1)"));
    // X is a second component of L18, so it shares the last level with L19: the root, 19 chained
    // lines and X make 21. Neither L19 nor X has a bill, yet both are counted in troppi.
    EXPECT_EQ(albero(QStringLiteral("L0"), &troppi).size(), 1 + items::kLivelliDistinta + 1);
    EXPECT_EQ(troppi, 2);
}

} // namespace
