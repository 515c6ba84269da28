// The price lists without their window: the save and deletion of a list with its rows, the row checks, the
// automatic functions, the assignment to customers, and the print and export read back by outside readers.
#include "Contabilita/items/RegoleListini.h"
#include "Contabilita/items/StampaListino.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/items/tests/DittaAperta.h"
#include "Contabilita/ledger/Creamov.h"
#include "Mpu/XlsCls.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "Mpu/tests/XlsxReader.h"
#include "platform/Paths.h"

#include <QJsonArray>
#include <QTemporaryDir>

namespace {

using items::BaseVariazione;
using items::PrezzoProdotto;
using items::RigaListino;
using items::RigheListino;
using platform::Answer;

// Dereferences the parsed value directly, so only literals that parse may be passed.
Money M(const char* s) {
    return *Money::parse(QString::fromLatin1(s));
}

// Builds a row with just what the checks look at. A num of 0 means a row that is not stored yet,
// and the price can be left out where it plays no part.
RigaListino riga(qint32 num, qint32 posi, const char* cod, const char* prezzo = "0") {
    RigaListino r;
    r.num = num;
    r.Posi = posi;
    r.CodiceRiga = QString::fromLatin1(cod);
    r.Prezzo = M(prezzo);
    return r;
}

// Every test starts from the list L1 with two rows. The helpers save it the way the window does
// and read it back at two depths: righeDi() for the rows of one list, tutto() for the complete
// state of both tables.
class Listini : public items_test::DittaAperta {
protected:
    void SetUp() override {
        // The override hides the base class's SetUp, so it has to be called by hand, and before
        // the inserts that go to its database.
        DittaAperta::SetUp();
        esegui({"INSERT INTO Listini (Cod, Descrizione) VALUES ('L1', 'ingrosso')",
                "INSERT INTO Listini_R (Cod, Posi, CodiceRiga, Prezzo, Sc1) VALUES ('L1', 10, 'A1', 9.99, 10),"
                " ('L1', 20, 'A2', 5, 0)"});
    }
    // A header record of two fields. For the stored side salva() gives the code alone, and an
    // empty code stands for a list that does not exist yet.
    windows::Scheda scheda(const QString& cod, const QString& descrizione = {}) {
        return {{QStringLiteral("Cod"), cod}, {QStringLiteral("Descrizione"), descrizione}};
    }
    // Saves the list as the window does: the header row written through a record set of the table.
    quendal::Esito salva(const QString& prima, const QString& cod, const RigheListino& righe) {
        items::RegoleListini regole(ge, *db);
        // Opened on the stored code, so that a change of code edits the existing row. For a new
        // list the code is empty and AddNew() supplies the row.
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM Listini WHERE Cod = ?"), {prima});
        const bool nuovo = prima.isEmpty();
        // Closes the record set on every way out of salva(), including the exception that the
        // failing save test provokes.
        struct Chiude {
            mRecordSet& rs;
            ~Chiude() { rs.mClose(); }
        } chiude{*rs};
        // The header write is passed as a callback, so Salva decides when it happens in relation
        // to its checks and to the rows.
        return regole.Salva(scheda(prima), scheda(cod, QStringLiteral("nuova")), righe, [&] {
            if (nuovo)
                rs->AddNew();
            else
                rs->Edit();
            // On an edit this overwrites the key of the row itself: going from L1 to L9 leaves a
            // single header, now called L9.
            rs->setValue(QStringLiteral("Cod"), cod);
            rs->setValue(QStringLiteral("Descrizione"), QStringLiteral("nuova"));
            rs->Update();
        });
    }
    // Gives position, item and price at two decimals, as in "10 A1 9.99". The row number is left
    // out on purpose, since a save may give rows new ones.
    QStringList righeDi(const QString& cod) {
        QStringList out;
        for (const RigaListino& r : items::LeggeRigheListino(*db, cod))
            out << QStringLiteral("%1 %2 %3").arg(r.Posi).arg(r.CodiceRiga, r.Prezzo.toString(2));
        return out;
    }
    // The snapshot includes the row numbers, so rows deleted and written again with the same
    // values but new numbers would still show as a difference. That makes it fit for proving that
    // nothing was touched.
    QString tutto() {
        QStringList out;
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT Num, Cod, Posi, CodiceRiga, Prezzo FROM Listini_R "
                                                   "ORDER BY Num"),
                                    true);
        for (; !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1:%2:%3:%4:%5")
                       .arg(rs->value("Num").toString(), rs->value("Cod").toString(), rs->value("Posi").toString(),
                            rs->value("CodiceRiga").toString(), rs->value("Prezzo").toString());
        rs->mClose();
        auto h = db->OpenRecordSet(QStringLiteral("SELECT Cod, Descrizione FROM Listini ORDER BY Cod"), true);
        for (; !h->Eof(); h->MoveNext())
            out << h->value("Cod").toString() + QLatin1Char('=') + h->value("Descrizione").toString();
        h->mClose();
        return out.join(QLatin1Char(' '));
    }
};

TEST_F(Listini, ASaveReplacesTheRowsAndTheTableNumbersThem) {
    // A copy of L1 carries L1's row numbers: the table gives the stored rows numbers of their own.
    RigheListino copia = items::LeggeRigheListino(*db, QStringLiteral("L1"));
    ASSERT_EQ(copia.size(), 2u);
    // An empty stored code makes this a new list, although its rows were read from L1.
    ASSERT_FALSE(salva(QString(), QStringLiteral("L2"), copia).has_value());
    EXPECT_EQ(righeDi(QStringLiteral("L2")), (QStringList{"10 A1 9.99", "20 A2 5.00"}));
    EXPECT_EQ(righeDi(QStringLiteral("L1")), (QStringList{"10 A1 9.99", "20 A2 5.00"})) << "the model is untouched";
    // Two rows of L1 and two of L2 must have four different numbers; reusing those carried by the
    // copy would leave two.
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(DISTINCT Num) FROM Listini_R")).toInt(), 4);

    // Unchanged code: the stored rows become the edited ones.
    RigheListino l1 = items::LeggeRigheListino(*db, QStringLiteral("L1"));
    // Drops A1 and adds A3 with num 0, so the save has to delete one row, keep one and insert one.
    l1.erase(l1.begin());
    l1.push_back(riga(0, 30, "A3", "7"));
    ASSERT_FALSE(salva(QStringLiteral("L1"), QStringLiteral("L1"), l1).has_value());
    EXPECT_EQ(righeDi(QStringLiteral("L1")), (QStringList{"20 A2 5.00", "30 A3 7.00"}));

    // A changed code takes the rows along.
    ASSERT_FALSE(salva(QStringLiteral("L1"), QStringLiteral("L9"), l1).has_value());
    EXPECT_EQ(righeDi(QStringLiteral("L9")), (QStringList{"20 A2 5.00", "30 A3 7.00"}));
    EXPECT_TRUE(righeDi(QStringLiteral("L1")).isEmpty());
    // The old header must be gone too, otherwise the change of code would have made a copy.
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM Listini WHERE Cod = 'L1'")).toInt(), 0);
}

TEST_F(Listini, ASaveIsRefusedForAnEmptyTakenOrReferencedCode) {
    // L2 is there to be a taken code, and customer C1 refers to L1, which blocks a change of that
    // code.
    esegui({"INSERT INTO Listini (Cod) VALUES ('L2')", "INSERT INTO Clienti (Cod, Listino) VALUES ('C1', 'L1')"});
    const QString prima = tutto();
    const RigheListino righe{riga(1, 10, "A9")};
    // A save that wrongly succeeds gives a marker text, so the failed comparison shows it instead
    // of reading an empty result.
    const auto rifiuto = [](const quendal::Esito& e) { return e ? e->messaggio : QStringLiteral("<salvato>"); };
    EXPECT_EQ(rifiuto(salva(QString(), QString(), righe)), QStringLiteral("inserire un codice"));
    // Typed as l2 against the stored L2: codes that differ only in case count as the same.
    EXPECT_EQ(rifiuto(salva(QString(), QStringLiteral("l2"), righe)), Globale::MsgGiaEsistente());
    EXPECT_TRUE(rifiuto(salva(QStringLiteral("L1"), QStringLiteral("L5"), righe)).contains(QStringLiteral("Clienti")))
        << "a customer uses L1";
    // None of the three refusals may have written anything, neither the header nor a row.
    EXPECT_EQ(tutto(), prima);
}

TEST_F(Listini, AFailingSaveLeavesTheStoredListAndItsRowsAsTheyWere) {
    // The table refuses one item, as a full disk or a broken file would refuse any write.
    esegui({"CREATE TRIGGER rifiuta BEFORE INSERT ON Listini_R WHEN NEW.CodiceRiga = 'ROTTO' "
            "BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END"});
    const QString prima = tutto();
    struct Caso {
        const char* nome;
        QString memorizzato, codice;
    };
    // The three ways a save can start: over the same code, with a change of code, and as a new
    // list. In each the header and the rows must go back together.
    const Caso casi[] = {{"same code", "L1", "L1"}, {"renamed", "L1", "L7"}, {"new list", "", "L8"}};
    for (const Caso& c : casi) {
        RigheListino righe = items::LeggeRigheListino(*db, QStringLiteral("L1"));
        // The refused row stands last, behind two that the table accepts.
        righe.push_back(riga(0, 30, "ROTTO"));
        // The error is both shown to the user and thrown on to the caller, so the message has to
        // be announced before the call.
        dialogs.expectMessage(QStringLiteral("riga rifiutata"));
        EXPECT_ANY_THROW(salva(c.memorizzato, c.codice, righe)) << c.nome;
        // As the snapshot holds the row numbers, this also shows that the old rows were restored
        // as they were and not written anew.
        EXPECT_EQ(tutto(), prima) << c.nome;
    }
    // The lock was let go: the next save goes through.
    ASSERT_FALSE(salva(QStringLiteral("L1"), QStringLiteral("L1"), {riga(1, 10, "A1", "3")}).has_value());
    EXPECT_EQ(righeDi(QStringLiteral("L1")), QStringList{"10 A1 3.00"});
}

TEST_F(Listini, ADeletionTakesTheRowsAndStopsAtAListInUse) {
    // L1 is used by a customer and L2 is not, so one deletion must be refused and the other go
    // through.
    esegui({"INSERT INTO Clienti (Cod, Listino) VALUES ('C1', 'L1')", "INSERT INTO Listini (Cod) VALUES ('L2')",
            "INSERT INTO Listini_R (Cod, Posi, CodiceRiga) VALUES ('L2', 10, 'A1')"});
    items::RegoleListini regole(ge, *db);
    // As in salva(), the header is deleted by a callback, and the rows are left to the rules.
    const auto elimina = [&](const char* cod) {
        return regole.elimina(scheda(QString::fromLatin1(cod)), [&] {
            db->Execute(QStringLiteral("DELETE FROM Listini WHERE Cod = ?"), {QString::fromLatin1(cod)});
        });
    };
    const quendal::Esito usato = elimina("L1");
    ASSERT_TRUE(usato.has_value());
    EXPECT_TRUE(usato->messaggio.contains(QStringLiteral("Clienti")));
    // The refusal has to come before any row is removed.
    EXPECT_EQ(righeDi(QStringLiteral("L1")).size(), 2);
    EXPECT_FALSE(elimina("L2").has_value());
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM Listini_R WHERE Cod = 'L2'")).toInt(), 0);
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM Listini WHERE Cod = 'L2'")).toInt(), 0);
}

TEST_F(Listini, ARowIsCheckedForItsPositionAndItsItem) {
    const RigheListino righe{riga(1, 10, "A1"), riga(2, 20, "B2"), riga(3, 35, "C3")};
    // The next position is the highest plus ten, 35 + 10 = 45, not the next multiple of ten. An
    // empty list starts at 10.
    EXPECT_EQ(items::NuovaPosizione(righe), 45);
    EXPECT_EQ(items::NuovaPosizione({}), 10);
    // Each candidate is checked against the three rows above. Its num tells which of them it
    // replaces, and 0 means none.
    struct Caso {
        const char* nome;
        RigaListino riga;
        const char* messaggio; // nullptr: accepted
    };
    const Caso casi[] = {
        {"a new row", riga(0, 45, "D4"), nullptr},
        {"an existing row, position kept", riga(2, 20, "B2"), nullptr},
        {"an existing row moved onto another's position", riga(2, 10, "B2"), "posizione già esistente"},
        {"a new row on a taken position", riga(0, 35, "D4"), "posizione già esistente"},
        {"no item", riga(0, 50, ""), "manca codice prodotto"},
        {"an item of another row", riga(0, 50, "a1"), "prodotto già inserito"},
        {"an existing row given another row's item", riga(3, 35, "B2"), "prodotto già inserito"},
    };
    for (const Caso& c : casi) {
        const QString atteso = QString::fromUtf8(c.messaggio ? c.messaggio : "<accettata>");
        // The row with the candidate's own num is not held against it: num 2 may stay on 20 with
        // B2, but is refused on 10, which num 1 holds. Items are compared without regard to case,
        // so a1 collides with A1.
        const quendal::Esito e = items::ControllaRigaListino(c.riga, righe);
        // Acceptance and refusal become one text each, so a single comparison covers both outcomes
        // and a failure shows what was returned.
        EXPECT_EQ(!e ? QStringLiteral("<accettata>") : e->messaggio, atteso) << c.nome;
    }

    RigheListino ordinate{riga(1, 10, "B"), riga(2, 20, "A"), riga(3, 25, "c")};
    // Sorting also renumbers in steps of ten: A moves from 20 to 10, B from 10 to 20, and c from
    // 25 to 30.
    items::OrdinaPerCodice(ordinate);
    EXPECT_EQ(ordinate[0].CodiceRiga, QStringLiteral("A"));
    EXPECT_EQ(ordinate[0].Posi, 10);
    EXPECT_EQ(ordinate[1].CodiceRiga, QStringLiteral("B"));
    EXPECT_EQ(ordinate[1].Posi, 20);
    EXPECT_EQ(ordinate[2].Posi, 30);
}

// The new price by exact rational arithmetic: base x (100 + p) / 100 to four places (a half to even), then half up
// to `dec` places away from zero.
Money oracolo(Money base, Money p, int dec) {
    using i128 = __int128;
    // Amounts are whole numbers of ten-thousandths, so 100% is 1000000. For 9.99 and 5% this is
    // 99900 x 1050000 = 104895000000, that is 10.4895. The 128 bits keep the product exact where
    // 64 could overflow.
    const i128 n = i128(base.raw()) * (i128(1000000) + p.raw()); // value in 10^-10
    // Works on the absolute value and puts the sign back at the end, so negative prices round as
    // mirror images: -10.4895 gives -10.49 just as 10.4895 gives 10.49.
    const auto arrotonda = [](i128 v, i128 passo, bool pari) {
        const bool neg = v < 0;
        i128 a = neg ? -v : v;
        i128 q = a / passo, r = a % passo;
        // Above half rounds up. An exact half does so too, unless pari is set and the quotient is
        // already even.
        if (2 * r > passo || (2 * r == passo && (!pari || q % 2 == 1)))
            ++q;
        return neg ? -q : q;
    };
    // The two roundings cannot be merged into one. A value of 1.00499996 first becomes 1.0050 and
    // then 1.01 at two decimals, while rounding it once would give 1.00.
    const i128 quattro = arrotonda(n, 1000000, true); // in 10^-4
    // The step is 10 to the power 4 - dec: 100 for two decimals, and 1 for four, where the second
    // rounding changes nothing.
    i128 passo = 1;
    for (int i = dec; i < 4; ++i)
        passo *= 10;
    // Multiplying by the step returns to ten-thousandths: 104895 / 100 rounds to 1049, and 1049 x
    // 100 = 104900 is 10.49.
    return Money::fromRaw(static_cast<std::int64_t>(arrotonda(quattro, passo, false) * passo));
}

TEST_F(Listini, APercentageChangeRoundsHalfUpToThePriceDecimals) {
    struct Caso {
        const char* base;
        const char* perc;
        const char* decP;
        const char* atteso;
    };
    const Caso casi[] = {
        {"9.99", "5", "###", "10.49"},    {"10", "10", "###", "11"},        {"100", "-12.5", "###", "87.5"},
        {"10.1235", "0", "###", "10.12"}, {"10.1235", "0", "", "10.1235"},  {"-9.99", "5", "###", "-10.49"},
        {"0.05", "10", "##", "0.1"},      {"3.3333", "3", "####", "3.433"},
    };
    for (const Caso& c : casi) {
        // The decimals are one fewer than the marks of the mask: ### gives two, ## one and ####
        // three. An empty mask gives all four, so 10.1235 stays whole.
        const int dec = items::DecimaliPrezzo(QString::fromLatin1(c.decP));
        EXPECT_EQ(items::PrezzoVariato(M(c.base), M(c.perc), dec), M(c.atteso)) << c.base << " " << c.perc;
        // The oracle is first held to the same values worked out by hand; only then is it used to
        // judge the wider spread below.
        EXPECT_EQ(oracolo(M(c.base), M(c.perc), dec), M(c.atteso)) << "oracle " << c.base << " " << c.perc;
    }
    // A spread of prices and percentages against the oracle.
    for (std::int64_t b = -20011; b <= 200000; b += 3331)
        for (const char* p : {"5", "-7.25", "33.3333", "0.01", "100"})
            for (int dec = 1; dec <= 4; ++dec)
                EXPECT_EQ(items::PrezzoVariato(Money::fromRaw(b), M(p), dec), oracolo(Money::fromRaw(b), M(p), dec))
                    << b << " " << p << " " << dec;
}

TEST_F(Listini, APercentageChangeOnCostsLeavesRowsWithoutACostAlone) {
    // A1 has a typed cost of 8, while A2 and A3 have none. A3 gets a purchase at 4.20 just below,
    // so it has a last cost but no typed one.
    esegui({"INSERT INTO CodiciRiga (Cod, CostoDigitato) VALUES ('A1', 8), ('A2', 0), ('A3', 0)"});
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, CS, Mag, Quantita, Prezzo) VALUES "
                               "('A3', ?, '2024-03-01', 'C', '01', 5, 4.20)"),
                {anno});
    // NESSUNO has no item record at all, so neither kind of cost can be found for it.
    const RigheListino prima{riga(1, 10, "A1", "20"), riga(2, 20, "A2", "30"), riga(3, 30, "A3", "40"),
                             riga(4, 40, "NESSUNO", "50")};
    RigheListino righe = prima;
    righe[0].Sc1 = M("10");
    righe[0].Prov = M("3");
    // The percentage is applied to the cost and not to the price in the list: 8 plus 50% is 12,
    // whatever the 20 was. The codes returned are those of the rows that had no cost and kept
    // their price.
    EXPECT_EQ(items::VariaPrezzi(*db, anno, BaseVariazione::CostoDigitato, M("50"), 2, righe),
              (QStringList{"A2", "A3", "NESSUNO"}));
    EXPECT_EQ(righe[0].Prezzo, M("12"));
    EXPECT_EQ(righe[0].Sc1, M("10")) << "discounts and commission stay";
    EXPECT_EQ(righe[0].Prov, M("3"));
    EXPECT_EQ(righe[1].Prezzo, M("30"));
    EXPECT_EQ(righe[3].Prezzo, M("50"));

    // Starting again from the untouched rows keeps the first change from carrying over into this
    // one.
    righe = prima;
    EXPECT_EQ(items::VariaPrezzi(*db, anno, BaseVariazione::CostoUltimo, M("10"), 2, righe),
              (QStringList{"A1", "A2", "NESSUNO"}));
    // The last cost of 4.20 plus 10% is 4.62. A1 is now among the rows left alone, since its typed
    // cost does not count here.
    EXPECT_EQ(righe[2].Prezzo, M("4.62"));
    EXPECT_EQ(righe[0].Prezzo, M("20"));

    righe = prima;
    // The current price needs nothing from the items table, so NESSUNO changes too: 50 less 12.5%
    // is 43.75, and no code is returned.
    EXPECT_TRUE(items::VariaPrezzi(*db, anno, BaseVariazione::PrezzoAttuale, M("-12.5"), 2, righe).isEmpty());
    EXPECT_EQ(righe[3].Prezzo, M("43.75"));
}

TEST_F(Listini, AnImportAddsTheItemsOfTheRangeAndAsksAboutThoseAlreadyThere) {
    // Each price of an item differs from its others, so a value read from the wrong column cannot
    // pass unnoticed.
    esegui({"INSERT INTO CodiciRiga (Cod, Prezzo, Prezzo2, PrezzoIva, Sc, Sc2, Prov) VALUES "
            "('A1', 1, 12.5, 15, 5, 10, 3), ('A2', 2, 22, 25, 0, 7.5, 0), ('A3', 3, 33, 35, 0, 0, 0),"
            " ('B1', 4, 44, 45, 0, 0, 0)"});
    const QDate oggi(2024, 5, 6);
    RigheListino righe;
    // Stands in for the question where none is due: being called at all fails the test, and the C
    // stops the import.
    const auto nessuna = [](const QString& cod) -> QChar {
        ADD_FAILURE() << "asked about " << cod.toStdString();
        return QLatin1Char('C');
    };
    // An empty lower bound means from the first item, and the upper bound is included, so the
    // range holds A1 and A2.
    EXPECT_EQ(
        items::ImportaDaProdotti(*db, QString(), QStringLiteral("A2"), PrezzoProdotto::Prezzo2, righe, oggi, nessuna),
        2);
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].Posi, 10);
    EXPECT_EQ(righe[0].CodiceRiga, QStringLiteral("A1"));
    EXPECT_EQ(righe[0].Prezzo, M("12.5"));
    // The second price brings its own discount: Sc2 of the item, 10, lands in the first discount
    // of the row and not in the second, which stays at zero.
    EXPECT_EQ(righe[0].Sc1, M("10"));
    EXPECT_EQ(righe[0].Sc2, Money());
    EXPECT_EQ(righe[0].Prov, M("3"));
    EXPECT_EQ(righe[0].Dt, oggi);
    EXPECT_EQ(righe[1].Posi, 20);
    EXPECT_EQ(righe[1].Sc1, M("7.5"));

    // A1 and A2 are there, A3 and B1 are not: "A" goes on asking, "B" goes on quietly, "C" stops at once.
    const struct {
        // Each answer with the codes that are asked about and the number of rows added. A and B
        // both add A3 and B1; they differ in whether A2 is asked about after A1.
        char scelta;
        QStringList chiesti;
        int aggiunte;
    } scelte[] = {{'A', {"A1", "A2"}, 2}, {'B', {"A1"}, 2}, {'C', {"A1"}, 0}};
    for (const auto& c : scelte) {
        SCOPED_TRACE(c.scelta);
        // Every answer starts from a fresh copy of the two imported rows, so the cases do not
        // build on one another.
        RigheListino prova = righe;
        QStringList chiesti;
        const auto risponde = [&chiesti, &c](const QString& cod) {
            chiesti << cod;
            return QLatin1Char(c.scelta);
        };
        EXPECT_EQ(items::ImportaDaProdotti(*db, QStringLiteral("A"), QStringLiteral("Z"), PrezzoProdotto::PrezzoIva,
                                           prova, oggi, risponde),
                  c.aggiunte);
        EXPECT_EQ(chiesti, c.chiesti);
        // Checked for one answer only, as the one that leaves duplicates behind without asking
        // again. The new rows go on from position 20, so they get 30 and 40.
        if (c.scelta == 'B') {
            ASSERT_EQ(prova.size(), 4u);
            EXPECT_EQ(prova[2].CodiceRiga, QStringLiteral("A3"));
            EXPECT_EQ(prova[2].Posi, 30);
            EXPECT_EQ(prova[2].Prezzo, M("35"));
            EXPECT_EQ(prova[2].Sc1, Money()) << "the price with VAT carries no discount";
            EXPECT_EQ(prova[3].Posi, 40);
        }
    }

    // The answers the question takes, in either case and with spaces; nothing else is an answer.
    EXPECT_EQ(items::SceltaGiaPresente(QStringLiteral(" b ")), QLatin1Char('B'));
    // AB is refused although A and B are both answers on their own: the reply has to be a single
    // letter.
    for (const char* r : {"", "x", "AB", "D"})
        EXPECT_FALSE(items::SceltaGiaPresente(QString::fromLatin1(r))) << r;

    // An empty upper bound holds no item.
    RigheListino vuota;
    // The two bounds are not alike: an empty lower one is open, as in the first import above,
    // while an empty upper one closes the range.
    EXPECT_EQ(items::ImportaDaProdotti(*db, QString(), QString(), PrezzoProdotto::Prezzo1, vuota, oggi, nessuna), 0);
}

TEST_F(Listini, ItemPricesAreTakenFromTheRows) {
    esegui({"INSERT INTO CodiciRiga (Cod, Prezzo, Sc, Prezzo2, Sc2, PrezzoIva) VALUES ('A1', 1, 1, 2, 2, 3),"
            " ('A2', 1, 1, 2, 2, 3)"});
    // SPARITO is missing from the items table, so its row can only produce a warning.
    RigheListino righe{riga(1, 10, "A1", "12.50"), riga(2, 20, "A2", "8"), riga(3, 30, "SPARITO", "1")};
    righe[0].Sc1 = M("10");
    righe[1].Sc1 = M("10");
    righe[1].Sc2 = M("5");
    const std::optional<QStringList> avvisi = items::AggiornaPrezziProdotti(ge, *db, righe, PrezzoProdotto::Prezzo2);
    ASSERT_TRUE(avvisi.has_value());
    // These are warnings and not refusals: A2 is written all the same, with its first discount of
    // 10, and the 5 is dropped.
    EXPECT_EQ(*avvisi, (QStringList{"La riga listino A2 contiene più di uno sconto\r\nsull'archivio prodotti viene "
                                    "preso in considerazione solo lo sconto 1",
                                    "non trovo il codice SPARITO sull'archivio prodotti"}));
    // Reads all the price columns involved at once, so a write to one that was not chosen shows up
    // as well.
    const auto valori = [&](const char* cod) {
        return primo(QStringLiteral("SELECT printf('%.2f %.2f %.2f %.2f %.2f', Prezzo, Sc, Prezzo2, Sc2, PrezzoIva) "
                                    "FROM CodiciRiga WHERE Cod = ?"),
                     {QString::fromLatin1(cod)})
            .toString();
    };
    // Only the third and fourth values move, the second price and its discount; the first price
    // and the price with VAT stay as inserted.
    EXPECT_EQ(valori("A1"), QStringLiteral("1.00 1.00 12.50 10.00 3.00"));
    EXPECT_EQ(valori("A2"), QStringLiteral("1.00 1.00 8.00 10.00 3.00"));

    // The same row goes to a price that has no discount column, so its discount of 10 is reported
    // and just the price is written.
    const std::optional<QStringList> iva =
        items::AggiornaPrezziProdotti(ge, *db, {righe[0]}, PrezzoProdotto::PrezzoIva);
    ASSERT_TRUE(iva.has_value());
    EXPECT_EQ(*iva, QStringList{"La riga listino A1 contiene gli sconti\r\nsull'archivio prodotti il prezzo con iva "
                                "non prevede lo sconto"});
    // The last value is now 12.50, and the second price keeps what the earlier update gave it.
    EXPECT_EQ(valori("A1"), QStringLiteral("1.00 1.00 12.50 10.00 12.50"));
}

TEST_F(Listini, AListIsGivenToACustomerAfterItsQuestions) {
    // C0 has neither a list nor a price choice, C1 has the list being assigned and a choice, and
    // C2 has another list and a choice. Together they reach each question separately.
    esegui({"INSERT INTO Clienti (Cod, Listino, Prezzi123) VALUES ('C0', '', 0), ('C1', 'L1', 2), ('C2', 'LA', 2)"});
    struct Caso {
        const char* nome;
        const char* cliente;
        std::vector<bool> risposte; // one for each question, in order
        const char* atteso;         // Listino/Prezzi123 afterwards
    };
    // The order counts for C2: the No leaves it at LA/2, so the following case starts from the
    // same state, and the final Yes replaces the list and sets the choice to 0.
    const Caso casi[] = {
        {"no list, no price choice: no question", "C0", {}, "L1/0"},
        {"its own list: only the price choice is asked", "C1", {true}, "L1/0"},
        {"another list, No to the price choice", "C2", {true, false}, "LA/2"},
        {"another list, Yes to both", "C2", {true, true}, "L1/0"},
    };
    for (const Caso& c : casi) {
        size_t domande = 0;
        // The prepared answers are handed out one a question, and a question beyond them is
        // answered No.
        const quendal::Esito e =
            items::AssegnaListino(ge, *db, QStringLiteral("L1"), QString::fromLatin1(c.cliente),
                                  [&](const QString&) { return domande < c.risposte.size() && c.risposte[domande++]; });
        // Shows that every prepared answer was asked for; a skipped question would leave the count
        // short.
        EXPECT_EQ(domande, c.risposte.size()) << c.nome;
        EXPECT_EQ(primo(QStringLiteral("SELECT Listino || '/' || Prezzi123 FROM Clienti WHERE Cod = ?"),
                        {QString::fromLatin1(c.cliente)})
                      .toString(),
                  QString::fromLatin1(c.atteso))
            << c.nome;
    }
    // Agrees to everything, so a message can only come from the checks on the codes themselves.
    const auto rifiuto = [&](const char* listino, const char* cliente) {
        const auto e = items::AssegnaListino(ge, *db, QString::fromLatin1(listino), QString::fromLatin1(cliente),
                                             [](const QString&) { return true; });
        return e ? e->messaggio : QString();
    };
    EXPECT_EQ(rifiuto("", "C0"), QStringLiteral("impostare un codice listino"));
    EXPECT_EQ(rifiuto("L1", ""), QStringLiteral("impostare un codice cliente"));

    // C2 came out of the cases above with L1, so there is a list to take away; the customer record
    // itself stays.
    items::TogliListino(*db, QStringLiteral("C2"));
    EXPECT_EQ(primo(QStringLiteral("SELECT Listino || '/' || Prezzi123 FROM Clienti WHERE Cod = 'C2'")).toString(),
              QStringLiteral("/0"));
}

TEST_F(Listini, ThePrintShowsTheCustomersAndTheStoredRows) {
    ge.DittaCorrente = QStringLiteral("VELPINO SRL");
    // A2 gets no item record, so its line must print without a description. A1 has every optional
    // column filled.
    esegui({"INSERT INTO CodiciRiga (Cod, Descrizione) VALUES ('A1', 'vite a testa piana')",
            "INSERT INTO Clienti (Cod, RagSoc1, RagSoc2, Listino) VALUES ('C1', 'Rossi', 'Mario', 'L1')",
            "UPDATE Listini_R SET Sc2 = 5, Prov = 3, CodPrCli = 'RIF-9', Dt = '2024-04-30' WHERE CodiceRiga = 'A1'"});
    const QString pdf = company.workDir() + QStringLiteral("/listino.pdf");
    {
        // The job lives in a block of its own, so it is destroyed before the PDF is read back.
        mpu_test::PdfJob job(pdf);
        ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
        items::StampaListino(job.job, ge, *db, QStringLiteral("L1"), items::MaschereDa({}, {}).Prezzo);
    }
    // The pages are joined and cut into lines, then blank lines are dropped and runs of blanks
    // collapsed, so most checks do not depend on the layout.
    const QStringList righe = mpu_test::pdfPages(pdf, 4).join(QLatin1Char('\n')).split(QLatin1Char('\n'));
    QStringList semplici;
    for (const QString& r : righe)
        if (!r.trimmed().isEmpty())
            semplici << r.simplified();
    // The fixed indexes below go up to 7 and the closing rule comes after them, so fewer than nine
    // lines must end the test here.
    ASSERT_GE(semplici.size(), 9) << righe.join('\n').toStdString();
    EXPECT_TRUE(semplici[0].startsWith(QStringLiteral("VELPINO SRL ")));
    EXPECT_EQ(semplici[1], QString(121, QLatin1Char('-')));
    EXPECT_EQ(semplici[2], QStringLiteral("LISTINO L1 ingrosso"));
    EXPECT_EQ(semplici[3], QStringLiteral("Clienti soggetti al listino L1"));
    EXPECT_EQ(semplici[4], QStringLiteral("C1 Rossi Mario"));
    EXPECT_TRUE(semplici[5].startsWith(QStringLiteral("Codice prodotto Riferim.cliente Descrizione")));
    // The two discounts are joined as 10+5, followed by the commission of 3 and the date with a
    // two-digit year. The price shows four decimals because the mask comes from empty settings.
    EXPECT_EQ(semplici[6], QStringLiteral("A1 RIF-9 vite a testa piana 9,9900 10+5 3 30/04/24"));
    EXPECT_EQ(semplici[7], QStringLiteral("A2 5,0000 0"));
    EXPECT_EQ(semplici.last(), QString(121, QLatin1Char('-')));
    // The discounts sit centred in their eight columns.
    const QString a1 = righe.filter(QStringLiteral("RIF-9")).value(0);
    EXPECT_TRUE(a1.contains(QStringLiteral("  10+5  "))) << a1.toStdString();
}

TEST_F(Listini, TheExportKeepsCodesAsTexts) {
    ge.DittaCorrente = QStringLiteral("VELPINO SRL");
    // Both 0041 and 007 look like numbers; written as such they would lose their leading zeros and
    // no longer match any code.
    esegui({"INSERT INTO CodiciRiga (Cod, Descrizione) VALUES ('0041', 'dado')",
            "INSERT INTO Listini_R (Cod, Posi, CodiceRiga, Prezzo, Sc1, CodPrCli, Dt) VALUES "
            "('L1', 30, '0041', 1.5, 2, '007', '2024-04-30')"});
    // The folder is deleted with its object, so it has to live until the workbook has been read.
    QTemporaryDir lavoro;
    platform::setPrivateTempDirForTests(lavoro.path());
    QStringList aperti;
    // The path handed over for opening is collected instead, which is how the test learns where
    // the workbook was written.
    XlsCls::setOpenerForTests([&aperti](const QString& p) { aperti << p; });
    {
        mpu_test::FakeHost host;
        XlsCls xls(XlsCls::Modo::Foglio);
        // The host is declared before the workbook, so it is destroyed after it and outlives every
        // use.
        xls.Apri(host);
        items::EsportaListino(xls, ge, *db, QStringLiteral("L1"));
    }
    // Both settings are global and the opener refers to a local list, so they are undone before
    // the first ASSERT, which could leave the test early.
    XlsCls::setOpenerForTests({});
    platform::setPrivateTempDirForTests(QString());
    ASSERT_EQ(aperti.size(), 1);
    const QJsonObject celle = mpu_test::readXlsx(aperti.first())["cells"].toObject();
    const auto cella = [&celle](const char* ref) {
        const QJsonObject c = celle[QString::fromLatin1(ref)].toObject();
        return c.isEmpty() ? QStringLiteral("<none>")
                           : c["type"].toString() + ':' + c["value"].toString() + (c["bold"].toBool() ? " bold" : "");
    };
    EXPECT_TRUE(cella("A1").startsWith(QStringLiteral("s:ditta VELPINO SRL    "))) << cella("A1").toStdString();
    EXPECT_TRUE(cella("A1").endsWith(QStringLiteral("\nLISTINO L1 ingrosso")));
    // Columns start at B, as every export of the suite does; the titles are on row 3.
    EXPECT_EQ(cella("B3"), QStringLiteral("s:codice prodotto"));
    EXPECT_EQ(cella("E3"), QStringLiteral("s:Prezzo bold"));
    EXPECT_EQ(cella("J3"), QStringLiteral("s:Data agg. bold"));
    EXPECT_EQ(cella("B4"), QStringLiteral("s:A1"));
    // Prices and discounts must arrive as numbers, so that the sheet can calculate with them.
    EXPECT_EQ(cella("E4"), QStringLiteral("n:9.99"));
    EXPECT_EQ(cella("F4"), QStringLiteral("n:10"));
    // Row 6 holds the third row of the list, after A1 on row 4 and A2 on row 5. The date is stored
    // as a day count: 1 January 2024 is 45292, and 30 April comes 120 days later, at 45412.
    const std::pair<const char*, const char*> riga6[] = {{"B6", "s:0041"}, {"C6", "s:007"}, {"D6", "s:dado"},
                                                         {"E6", "n:1.5"},  {"F6", "n:2"},   {"J6", "n:45412"}};
    for (const auto& [ref, atteso] : riga6)
        EXPECT_EQ(cella(ref), QString::fromLatin1(atteso)) << ref;
}

} // namespace
