// The VAT register archive: what a register needs, one register per deferred-VAT kind, and the journal causals
// written and removed with it.
#include "Contabilita/vatregisters/RegoleRegistriIva.h"
#include "Contabilita/vatregisters/tests/FixtureIva.h"

namespace {

using vatregisters_test::FixtureIva;
using windows::Scheda;

// Fixture for the rules on saving and deleting registers. The rules object checks a record and
// looks after the causals, while the caller supplies the actual write as a callback.
class ArchivioRegistri : public FixtureIva {
protected:
    // The account defaults to a valid one, so a test spells it out only when the account matters
    // or has to be missing.
    Scheda registro(const QString& cod, const QString& tipo, const QString& conto = QStringLiteral("IVAV")) {
        return {{QStringLiteral("Cod"), cod}, {QStringLiteral("Tipo"), tipo}, {QStringLiteral("Conto"), conto}};
    }
    // An empty memorizzata stands for a new register; a filled one is the record as it was before
    // the edit. The result holds a message when the save is refused and is empty when it went
    // through.
    quendal::Esito salva(vatregisters::RegoleRegistriIva& regole, const Scheda& memorizzata, const Scheda& s) {
        return regole.salva(memorizzata, s, [&] {
            // OR REPLACE lets the same helper serve a first save and a later one under the same
            // code. Only three columns are written, so the receipts accounts of a record are seen
            // by the rules but not stored here.
            db->Execute(
                QStringLiteral("INSERT OR REPLACE INTO RegistriIva (Cod, Tipo, Conto) VALUES (?, ?, ?)"),
                {s.value(QStringLiteral("Cod")), s.value(QStringLiteral("Tipo")), s.value(QStringLiteral("Conto"))});
        });
    }
    // The pattern is an SQL LIKE, where an underscore matches exactly one character: _8A finds
    // 18A, 28A and 38A, but not a code 8A.
    QStringList causali(const QString& like) {
        QStringList out;
        auto rs = db->OpenRecordSet(
            QStringLiteral("SELECT Cod, Descrizione FROM Causali WHERE Cod LIKE ? ORDER BY Cod"), {like}, true);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(QStringLiteral("Cod")).toString() + u'|' +
                       rs->value(QStringLiteral("Descrizione")).toString();
        rs->mClose();
        return out;
    }
};

TEST_F(ArchivioRegistri, ARegisterNeedsItsKindItsAccountAndForReceiptsTheirAccounts) {
    vatregisters::RegoleRegistriIva regole(ge, *db);
    struct Caso {
        const char* nome;
        Scheda scheda;
        QString messaggio;
    };
    // Cash and revenue accounts are present, so the missing causal is what has to trigger the
    // refusal.
    Scheda corrispettivi = registro(QStringLiteral("9"), QStringLiteral("09"));
    corrispettivi.insert(QStringLiteral("ContoCassa"), QStringLiteral("CASSA"));
    corrispettivi.insert(QStringLiteral("ContoRicaviCorrisp"), QStringLiteral("RIC"));
    // Each incomplete record lacks a single item, which ties every message to its own check. The
    // last one is complete but uses a lower-case v, and must still collide with the existing
    // register V.
    const std::vector<Caso> casi = {
        {"no code", registro({}, QStringLiteral("01")), QStringLiteral("inserire un codice")},
        {"no kind", registro(QStringLiteral("X"), {}), QStringLiteral("manca tipo registro iva")},
        {"no account", registro(QStringLiteral("X"), QStringLiteral("01"), {}), QStringLiteral("manca conto iva")},
        {"receipts without causal", corrispettivi, QStringLiteral("mancano dati")},
        {"code taken", registro(QStringLiteral("v"), QStringLiteral("01")), Globale::MsgGiaEsistente()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const quendal::Esito e = salva(regole, {}, c.scheda);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->messaggio, c.messaggio);
    }
}

TEST_F(ArchivioRegistri, SavingWritesItsThreeCausalsAndTheOpeningOnesAndDeletingTakesThemAway) {
    vatregisters::RegoleRegistriIva regole(ge, *db);
    db->Execute(QStringLiteral("DELETE FROM Causali WHERE Cod IN ('APE', 'APEX')"));
    // A causal already sitting on one of the three codes must be taken over: its description is
    // expected to change from avanzo to the register's own.
    db->Execute(QStringLiteral("INSERT INTO Causali (Cod, Descrizione) VALUES ('28A', 'avanzo')"));
    ASSERT_FALSE(salva(regole, {}, registro(QStringLiteral("8A"), QStringLiteral("08A"), QStringLiteral("IVAA"))));
    const QString d = QStringLiteral("Fatt.acq.iva differita pagate");
    EXPECT_EQ(causali(QStringLiteral("_8A")), (QStringList{"18A|" + d, "28A|" + d, "38A|" + d}));
    EXPECT_EQ(causali(QStringLiteral("APE%")),
              (QStringList{"APE|Riporto Saldi Apertura", "APEX|Saldi Apertura Provvisori"}));

    // Saved again as another kind: the causals follow it.
    ASSERT_FALSE(salva(regole, registro(QStringLiteral("8A"), QStringLiteral("08A")),
                       registro(QStringLiteral("8A"), QStringLiteral("03"), QStringLiteral("IVAA"))));
    EXPECT_EQ(causali(QStringLiteral("1_A")), QStringList{"18A|Fatture/Note cred.IVA Acquisti"});

    // Deletion removes the register's three causals but leaves the two opening ones, which do not
    // belong to a single register.
    ASSERT_FALSE(regole.elimina(registro(QStringLiteral("8A"), QStringLiteral("03")),
                                [&] { db->Execute(QStringLiteral("DELETE FROM RegistriIva WHERE Cod = '8A'")); }));
    EXPECT_TRUE(causali(QStringLiteral("_8A")).isEmpty());
    EXPECT_EQ(causali(QStringLiteral("APE%")).size(), 2);
}

// The limit holds per kind: P08 is in place when P08A is saved in the second round, and that save
// must succeed. The message has to name the register already there, not the one refused.
TEST_F(ArchivioRegistri, ASecondRegisterOfADeferredVatKindIsRefused) {
    vatregisters::RegoleRegistriIva regole(ge, *db);
    for (const char* tipo : {"08", "08A"}) {
        SCOPED_TRACE(tipo);
        const QString t = QString::fromLatin1(tipo);
        ASSERT_FALSE(salva(regole, {}, registro(QStringLiteral("P") + t, t)));
        const quendal::Esito e = salva(regole, {}, registro(QStringLiteral("Q") + t, t));
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->messaggio, QStringLiteral("esiste già il registro iva P") + t + QStringLiteral(" di tipo ") + t +
                                    QStringLiteral(": non se ne può creare un altro dello stesso tipo"));
        // The register itself saved again is no second one.
        EXPECT_FALSE(salva(regole, registro(QStringLiteral("P") + t, t), registro(QStringLiteral("P") + t, t)));
    }
}

TEST_F(ArchivioRegistri, ARegisterTheJournalUsesIsNotDeleted) {
    vatregisters::RegoleRegistriIva regole(ge, *db);
    registra(QStringLiteral("V"), 1, QDate(kAnno, 1, 10), QStringLiteral("C01"), {{"22", "100", "22"}});
    // The delete callback is empty because a refusal is expected; the test judges the returned
    // message, which must say where the register is used.
    const quendal::Esito e = regole.elimina(registro(QStringLiteral("V"), QStringLiteral("01")), [] {});
    ASSERT_TRUE(e.has_value());
    EXPECT_TRUE(e->messaggio.contains(QStringLiteral("Registrazioni contabili"))) << e->messaggio.toStdString();
}

} // namespace
