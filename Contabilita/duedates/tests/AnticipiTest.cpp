/*
 * Tests the rules for advances and due dates against the fixture's databases: storing an advance
 * with its accounting entry, the checks that refuse one, deducting advances from a due date, and
 * saving a due date by hand. Advances carry negative amounts throughout, while the due dates they
 * reduce are positive. Most steps read the stored rows back, so that what was written is tested
 * and not just what a call returned.
 */
#include "Contabilita/duedates/RegoleAnticipi.h"
#include "Contabilita/duedates/RegoleScadenze.h"
#include "Contabilita/duedates/tests/DueDateFixture.h"
#include "Contabilita/ledger/Creamov.h"

namespace {

using namespace duedates_test;
using duedates::Anticipo;
using duedates::RegoleAnticipi;
using duedates::RegoleScadenze;

class Advances : public DueDateFixture {
protected:
    // The base SetUp has to run first, because the inserts need the database it prepares. C002 is
    // the customer without a summary account, which one of the checks before saving relies on.
    void SetUp() override {
        DueDateFixture::SetUp();
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C001', 'Rossi', 'CLI')"));
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C002', 'Verdi', '')"));
        db->Execute(QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('F001', 'Neri', 'FOR')"));
    }
    // An advance that passes the checks when `importo` is negative and the party has its account.
    // Each test then spoils just the field it is about.
    Anticipo anticipo(const QString& cfp, const QString& conto, const char* importo) {
        Anticipo a = RegoleAnticipi::Nuovo(cfp, conto);
        a.Riga.Dt = QDateTime(QDate(2024, 2, 1), QTime(10, 0));
        a.Riga.ImportoE = M(importo);
        a.Causale = QStringLiteral("R");
        a.Contropartita = QStringLiteral("Q");
        return a;
    }
    // An open advance of the party, stored without an entry.
    qint32 aperto(const QString& conto, const char* importo) {
        Anticipo a = anticipo(QStringLiteral("C"), conto, importo);
        // Without an entry the advance leaves only its due-date row, which is all the deduction
        // test needs. The new row is found by the highest number. The check is an EXPECT because
        // an ASSERT cannot be used in a function that returns a value.
        a.RegistrazioneContabile = false;
        EXPECT_FALSE(RegoleAnticipi(ge).Salva(a, *db).Rifiuto);
        return valore(*scad, QStringLiteral("SELECT MAX(Numero) FROM Scadenze")).toInt();
    }
};

// The same -100 is mirrored between the sides: a customer's advance credits the party and debits
// the counterpart, a supplier's does the opposite. In the entry the amounts are positive; the sign
// survives only on the due date.
TEST_F(Advances, AnAdvanceIsStoredWithItsTwoRowEntry) {
    struct Caso {
        const char* cfp;
        const char* conto;
        const char* riga1; // party row: debit/credit
        const char* riga2;
        const char* testata; // debit side / credit side
    } casi[] = {
        {"C", "C001", "0.00/100.00", "100.00/0.00", "PQ/CC001"},
        {"F", "F001", "100.00/0.00", "0.00/100.00", "FF001/PQ"},
    };
    // Both cases save into the same database, so the entry numbers run on: 1 for the customer, 2
    // for the supplier.
    qint32 n = 0;
    for (const Caso& c : casi) {
        Anticipo a = anticipo(QString::fromLatin1(c.cfp), QString::fromLatin1(c.conto), "-100");
        a.DescrizioneCont = QStringLiteral("Anticipo ricevuto con bonifico del primo febbraio");
        const auto esito = RegoleAnticipi(ge).Salva(a, *db);
        ASSERT_FALSE(esito.Rifiuto);
        EXPECT_EQ(esito.Articolo, ++n);
        const auto r = righe(2024, n);
        // An ASSERT, because the lines below index both rows and must not run with fewer.
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0].conto, QString::fromLatin1(c.conto));
        EXPECT_EQ(r[0].dare.toString() + QLatin1Char('/') + r[0].avere.toString(), QString::fromLatin1(c.riga1));
        EXPECT_EQ(r[1].dare.toString() + QLatin1Char('/') + r[1].avere.toString(), QString::fromLatin1(c.riga2));
        EXPECT_EQ(r[0].descrizione, QStringLiteral("Anticipo ricevuto con bonifico")); // 30 characters
        const auto t = testata(n);
        EXPECT_EQ(t.cfp + t.conto + QLatin1Char('/') + t.cfpA + t.contoA, QString::fromLatin1(c.testata));
        EXPECT_EQ(t.creato, 22);
    }
    EXPECT_EQ(RegoleAnticipi::Resoconto(2), QStringLiteral("- anticipo inserito in scadenzario\r\n(quando verrà "
                                                           "registrata una fattura l'anticipo potrà essere dedotto)"
                                                           "\r\n- Creato articolo contabile 2"));
    // The lowest number belongs to the first case, the customer's advance.
    const auto s = RegoleScadenze(ge).Legge(valore(*scad, QStringLiteral("SELECT MIN(Numero) FROM Scadenze")).toInt());
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->Anticipo);
    EXPECT_EQ(s->Stato, QStringLiteral("01"));
    EXPECT_EQ(s->ImportoE, M("-100"));
    EXPECT_EQ(s->Descrizione, QStringLiteral("Anticipo su fatt.da emettere"));
}

// Each case breaks one rule and expects that rule's message. The two C002 cases differ in whether
// an entry is made: the missing account matters only then, so the last case is accepted.
TEST_F(Advances, ChecksBeforeSaving) {
    struct Caso {
        const char* conto;
        const char* importo;
        bool registra;
        const char* contropartita;
        const char* messaggio;
    } casi[] = {
        {"C001", "0", true, "Q", "manca importo, tipo, stato"},
        {"C001", "10", true, "Q", "L'importo deve essere impostato con il segno meno"},
        {"C001", "-10", true, "", "manca contropartita"},
        {"C002", "-10", true, "Q", "sull'anagrafica del cliente/fornitore C002 non è inserito il conto riepilogativo"},
        {"C002", "-10", false, "", ""},
    };
    for (const Caso& c : casi) {
        Anticipo a = anticipo(QStringLiteral("C"), QString::fromLatin1(c.conto), c.importo);
        a.RegistrazioneContabile = c.registra;
        a.Contropartita = QString::fromLatin1(c.contropartita);
        const auto e = RegoleAnticipi(ge).Controlla(a);
        EXPECT_EQ(e ? e->messaggio : QString(), QString::fromUtf8(c.messaggio)) << c.conto << c.importo;
    }
    Anticipo senza = anticipo(QStringLiteral("C"), QStringLiteral("C001"), "-10");
    senza.DescrizioneCont.clear();
    EXPECT_EQ(RegoleAnticipi(ge).Controlla(senza)->messaggio, QStringLiteral("Manca la descrizione contabile"));
    // Controlla only judges; none of the calls above may have stored a row.
    EXPECT_EQ(conta(*scad, QStringLiteral("Scadenze")), 0);
}

// With 70 open, the advance of 20 is used whole and leaves 50, which the advance of 80 covers with
// 30 to spare. The advances are taken in the order of the list.
TEST_F(Advances, DeductionStopsAtWhatTheDueDateStillHasOpen) {
    const qint32 fattura = scadenza("C", "C001", M("100"), "00", M("30")); // 70 still open
    const qint32 piccolo = aperto(QStringLiteral("C001"), "-20");
    const qint32 grande = aperto(QStringLiteral("C001"), "-80");

    EXPECT_EQ(RegoleScadenze(ge).DeduceAnticipi(fattura, {piccolo, grande}), M("70"));
    const auto f = RegoleScadenze(ge).Legge(fattura);
    EXPECT_EQ(f->ImportoPagatoE, M("100"));
    EXPECT_EQ(f->Stato, QStringLiteral("30"));
    // The lire amount is the conversion of the whole paid total of 100, not of the 70 just added.
    EXPECT_EQ(f->ImportoPagato, ledger::Creamov::EuroInLire(M("100"), true));
    EXPECT_EQ(RegoleScadenze(ge).Legge(piccolo)->Stato, QStringLiteral("30"));
    EXPECT_EQ(RegoleScadenze(ge).Legge(piccolo)->ImportoE, M("-20"));
    // 50 of the larger advance were used: that part is paid, the other 30 stay open for the next invoice.
    const auto resto = RegoleScadenze(ge).Legge(grande);
    EXPECT_EQ(resto->Stato, QStringLiteral("01"));
    EXPECT_EQ(resto->ImportoE, M("-30"));
    // The advances now stand at -20, -30 and -50. The sum comes back as a double and is turned
    // into Money to compare exactly.
    EXPECT_EQ(Money::fromDouble(
                  valore(*scad, QStringLiteral("SELECT SUM(ImportoE) FROM Scadenze WHERE Anticipo AND Conto = 'C001'"))
                      .toDouble()),
              M("-100")); // nothing of the advances lost
    // The used part is split off into a new row with a higher number, while the old number keeps
    // the open remainder.
    EXPECT_EQ(valore(*scad,
                     QStringLiteral("SELECT ImportoE FROM Scadenze WHERE Anticipo AND Stato = '30' AND Numero "
                                    "> ?"),
                     {grande})
                  .value<Money>(),
              M("-50"));

    // A smaller total leaves the due date partly paid; a paid advance is not deducted twice.
    const qint32 altra = scadenza("C", "C001", M("100"));
    // Only the remaining 30 can be deducted: `piccolo` is already paid and adds nothing, so 70 of
    // this due date stay open.
    EXPECT_EQ(RegoleScadenze(ge).DeduceAnticipi(altra, {piccolo, grande}), M("30"));
    EXPECT_EQ(RegoleScadenze(ge).Legge(altra)->Stato, QStringLiteral("10"));
    EXPECT_EQ(RegoleScadenze(ge).Legge(grande)->Stato, QStringLiteral("30"));
}

// Follows one due date from refusal to deletion. The amount of 5 is refused while the row is
// marked as an advance and accepted once it is not, so the sign rule applies to advances alone.
TEST_F(Advances, SavingADueDateByHand) {
    duedates::Scadenza s;
    s.CFP = QStringLiteral("C");
    s.Conto = QStringLiteral("C001");
    s.Stato = QStringLiteral("00");
    EXPECT_EQ(RegoleScadenze::Controlla(s)->messaggio, QStringLiteral("manca tipo o stato"));
    s.Tipo = QStringLiteral("01");
    s.Anticipo = true;
    s.ImportoE = M("5");
    EXPECT_TRUE(RegoleScadenze::Controlla(s));
    s.Anticipo = false;
    EXPECT_FALSE(RegoleScadenze::Controlla(s));
    const qint32 n = RegoleScadenze(ge).Salva(s);
    // Saved with state "00", the new due date reads back as "01"; the "10" set further down is
    // kept as given.
    EXPECT_EQ(RegoleScadenze(ge).Legge(n)->Stato, QStringLiteral("01"));
    // A copy of the stored row that carries its number, so the next Salva changes that row and the
    // same `n` finds it again.
    auto letta = *RegoleScadenze(ge).Legge(n);
    letta.Stato = QStringLiteral("10");
    RegoleScadenze(ge).Salva(letta);
    EXPECT_EQ(RegoleScadenze(ge).Legge(n)->Stato, QStringLiteral("10"));
    RegoleScadenze(ge).Elimina(n);
    EXPECT_FALSE(RegoleScadenze(ge).Legge(n));
}

} // namespace
