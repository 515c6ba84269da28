// The editor of one bill, the copy of a bill and the replacement of a component, on the three-level bill.
#include "Contabilita/bom/Distinta.h"

#include "Contabilita/bom/tests/TreLivelli.h"

namespace {

using bom_test::M;

// Runs the bill editor and the two bulk writes on a seeded company database, checking both the
// returned outcome and the rows left in Db_r. An outcome works as an optional: empty means done, a
// value means refused and carries the message. An editor is opened with apri, changed through
// confermaRiga or eliminaTutte, and reaches the database only at registra. For that reason the
// stored rows are read back with a separate query and not taken from the editor.
class Editor : public bom_test::TreLivelli {
protected:
    // The stored bill of `cod` as "position component quantity" lines.
    QStringList memorizzata(const char* cod) {
        QStringList out;
        // Sorting by Posi and then num gives rows that share a position a fixed order, so the
        // lists can be compared whole.
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT Posi, CodiceRiga, Quantita FROM Db_r WHERE Cod = ? "
                                                   "ORDER BY Posi, num"),
                                    {QString::fromLatin1(cod)}, true);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(QStringLiteral("Posi")).toString() + u' ' +
                       rs->value(QStringLiteral("CodiceRiga")).toString() + u' ' +
                       rs->value(QStringLiteral("Quantita")).value<Money>().toString(4);
        rs->mClose();
        return out;
    }
    // A num of 0 means a new row. With the num of a row already in the bill, confermaRiga replaces
    // that row instead of adding one.
    static bom::RigaLavoro riga(qint32 posi, const char* componente, const char* q = "1", qint32 num = 0) {
        bom::RigaLavoro r;
        r.num = num;
        r.Posi = posi;
        r.CodiceRiga = QString::fromLatin1(componente);
        r.Quantita = M(q);
        return r;
    }
    const std::function<bool(const QString&)> si = [](const QString&) { return true; };
};

TEST_F(Editor, RowsAreCheckedInOrderAndTheSaveReplacesTheStoredBill) {
    bom::Distinta d(ge, *db);
    ASSERT_FALSE(d.apri(QStringLiteral("A")).has_value());
    // The proposed position is the last one plus 10: 20 gives 30 here, and 35 gives 45 further
    // down, without rounding to a multiple of ten.
    EXPECT_EQ(d.posizioneNuova(), 30);
    struct Caso {
        bom::RigaLavoro riga;
        const char* rifiuto;
    };
    // Each row breaks a different rule: no code, the item itself, P which already holds A, and
    // position 10 which X occupies. The callback answers yes to any question, so no refusal here
    // comes from the user.
    const std::vector<Caso> casi{
        {riga(30, ""), "manca codice prodotto"},
        {riga(30, "A"), "non può contenere se stesso"},
        {riga(30, "P"), "non può contenere se stesso: P > A"},
        {riga(10, "B"), "posizione già esistente"},
    };
    for (const Caso& c : casi) {
        const quendal::Esito e = d.confermaRiga(c.riga, si);
        ASSERT_TRUE(e.has_value()) << c.rifiuto;
        EXPECT_EQ(e->messaggio, QString::fromUtf8(c.rifiuto));
    }
    EXPECT_FALSE(d.modificata());
    // With its num the row is recognised as X's own, so position 10 does not clash with itself,
    // whereas the new row for B at 10 was refused above.
    const qint32 numX = d.righe()[0].num;
    EXPECT_FALSE(d.confermaRiga(riga(10, "X", "5", numX), si).has_value()) << "its own position";
    EXPECT_FALSE(d.confermaRiga(riga(35, "B", "1.5"), si).has_value());
    EXPECT_EQ(d.posizioneNuova(), 45);
    QStringList domande;
    const auto no = [&](const QString& q) {
        domande << q;
        return false;
    };
    // The lower-case code matches the B just added at 35, so the question is asked. Answering no
    // still returns a value, because the row was not accepted, but with an empty message, so there
    // is nothing more to show the user.
    const quendal::Esito ripetuto = d.confermaRiga(riga(45, "b"), no);
    ASSERT_TRUE(ripetuto.has_value());
    EXPECT_TRUE(ripetuto->messaggio.isEmpty()) << "the user has answered";
    EXPECT_EQ(domande, QStringList{QStringLiteral("prodotto già inserito: lo inserisco ugualmente")});
    EXPECT_EQ(memorizzata("A"), (QStringList{"10 X 4.0000", "20 C 0.5000"})) << "nothing stored before the save";
    ASSERT_FALSE(d.registra().has_value());
    EXPECT_EQ(memorizzata("A"), (QStringList{"10 X 5.0000", "20 C 0.5000", "35 B 1.5000"}));
    EXPECT_EQ(memorizzata("P").size(), 3) << "other bills untouched";
}

TEST_F(Editor, ABillIsEditedByOneEditorAtATime) {
    bom::Distinta prima(ge, *db);
    ASSERT_FALSE(prima.apri(QStringLiteral("A")).has_value());
    bom::Distinta seconda(ge, *db);
    // The lower-case code meets the same lock as A, and the message shows the code as A.
    const quendal::Esito e = seconda.apri(QStringLiteral("a"));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->messaggio, QStringLiteral("la distinta base del prodotto A è in modifica su un'altra postazione: "
                                           "riprovare quando sarà stata chiusa"));
    // Closing releases the bill, and the editor that was refused can then open it without being
    // created again.
    prima.chiude();
    EXPECT_FALSE(seconda.apri(QStringLiteral("A")).has_value());
}

TEST_F(Editor, DeletingTheWholeBillAndSavingRemovesIt) {
    bom::Distinta d(ge, *db);
    ASSERT_FALSE(d.apri(QStringLiteral("C")).has_value());
    d.eliminaTutte();
    ASSERT_FALSE(d.registra().has_value());
    EXPECT_TRUE(memorizzata("C").isEmpty());
    // A still has both rows, including the one that uses C as a component: only the rows where C
    // is the parent go.
    EXPECT_EQ(memorizzata("A").size(), 2);
}

TEST_F(Editor, TheCopyAppendsAfterTheLastPositionAndRefusesACycle) {
    // D ends at 25 so that the copied rows must land on 35 and 45, continuing from the last
    // position and not from P's own positions.
    esegui({"INSERT INTO CodiciRiga (Cod) VALUES ('D')",
            "INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('D', 10, 'B', 1), ('D', 25, 'X', 1)"});
    int chieste = 0;
    // Refuses only the second row offered, P's row for B. The skipped row uses up no position: A
    // goes to 35 and X to 45, although D already holds X at 25.
    const auto secondaNo = [&](const bom::RigaDistinta&) { return ++chieste != 2; };
    ASSERT_FALSE(bom::CopiaDistinta(ge, *db, QStringLiteral("P"), QStringLiteral("D"), secondaNo).has_value());
    EXPECT_EQ(memorizzata("D"), (QStringList{"10 B 1.0000", "25 X 1.0000", "35 A 2.0000", "45 X 1.0000"}));

    // A holds C: copying A's bill onto C would put C inside itself.
    const quendal::Esito e =
        bom::CopiaDistinta(ge, *db, QStringLiteral("A"), QStringLiteral("C"), [](const auto&) { return true; });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->messaggio, QStringLiteral("il prodotto C non può contenere se stesso\n"
                                           "la distinta base non è stata duplicata"));
    // A's first row, X, would be allowed in C by itself, but the row for C makes the whole copy
    // fail.
    EXPECT_EQ(memorizzata("C"), QStringList{"10 X 2.0000"}) << "nothing written";
}

TEST_F(Editor, TheReplacementLeavesABillThatWouldContainItselfAndWritesTheRest) {
    QStringList avvisi;
    const auto avvisa = [&](const QString& t) { avvisi << t; };
    // X by A everywhere: C's row would put A inside A's own bill (A holds C), A's own row too.
    ASSERT_FALSE(bom::SostituisciComponente(
                     ge, *db, QStringLiteral("X"), QStringLiteral("A"), [](const auto&) { return true; }, avvisa)
                     .has_value());
    // Skipped bills are reported through the callback while the call itself still succeeds. Only
    // P's row changes: it keeps position 30 and quantity 1, even though P already holds A at 10.
    EXPECT_EQ(avvisi,
              (QStringList{"il prodotto A non può contenere se stesso, quindi la sostituzione non viene effettuata",
                           "il prodotto C non può contenere se stesso, quindi la sostituzione non viene effettuata"}));
    EXPECT_EQ(memorizzata("P"), (QStringList{"10 A 2.0000", "20 B 3.0000", "30 A 1.0000"}));
    EXPECT_EQ(memorizzata("C"), QStringList{"10 X 2.0000"});

    ASSERT_FALSE(bom::SostituisciComponente(
                     ge, *db, QStringLiteral("X"), QString(), [](const auto&) { return true; }, avvisa)
                     .has_value());
    EXPECT_TRUE(memorizzata("C").isEmpty()) << "removed with the new item left empty";
    EXPECT_EQ(memorizzata("A"), QStringList{"20 C 0.5000"});
}

TEST_F(Editor, ABulkWriteOnABillOpenInAnEditorWritesNothing) {
    bom::Distinta aperta(ge, *db);
    ASSERT_FALSE(aperta.apri(QStringLiteral("C")).has_value());
    // X is used in A, C and P, and only C is open. That one lock is enough to refuse the call
    // before A, which nobody is editing, is changed.
    const quendal::Esito e = bom::SostituisciComponente(
        ge, *db, QStringLiteral("X"), QStringLiteral("B"), [](const auto&) { return true; }, [](const QString&) {});
    ASSERT_TRUE(e.has_value());
    EXPECT_TRUE(e->messaggio.startsWith(QStringLiteral("la distinta base del prodotto C è in modifica")));
    EXPECT_EQ(memorizzata("A"), (QStringList{"10 X 4.0000", "20 C 0.5000"})) << "all or nothing";
}

} // namespace
