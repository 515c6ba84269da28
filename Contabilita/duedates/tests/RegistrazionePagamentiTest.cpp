/*
 * Puts payment batches through RegistrazionePagamenti and reads back what they leave in the ledger
 * and in the due dates. The tests fill a DatiRegistrazione through dati(), queue account rows with
 * AggiungeRiga and payments with PagaScadenza, then call Registra, which answers with a refusal or
 * an article number. Rows shape the ledger entry and payments change the due dates; the two lists
 * are queued separately and need not match one to one. A refused batch has to leave both databases
 * as they were, so those tests compare counts and states as well as the message.
 */
#include "Contabilita/duedates/RegistrazionePagamenti.h"
#include "Contabilita/duedates/tests/DueDateFixture.h"
#include "Contabilita/ledger/Creamov.h"

namespace {

using namespace duedates_test;
using duedates::DatiRegistrazione;
using duedates::RegistrazionePagamenti;

class PaymentEntry : public DueDateFixture {
protected:
    // Only the customer or supplier side varies here. A rounding account is already filled in, so
    // a row with a rounding amount passes the checks as it stands; tests that need a missing
    // account or no ledger entry change the returned copy before building the registration.
    DatiRegistrazione dati(const QString& cfp) {
        DatiRegistrazione d;
        d.Dt = QDate(2024, 5, 10);
        d.CFP = cfp;
        d.Causale = QStringLiteral("R");
        d.Contropartita = QStringLiteral("Q");
        d.DescrizioneContropartita = QStringLiteral("Incasso");
        d.ContoArrotondamenti = QStringLiteral("ARR");
        d.DescrizioneArrotondamenti = QStringLiteral("Abbuoni");
        d.CreatoInAutomatico = 21;
        return d;
    }
};

// A customer row is credited with amount plus rounding, the counter account is debited with the
// amount and the rounding account with the rest: 100 and 2 give 102 against 100 + 2. Suppliers
// swap the sides. Positions rise by 100, and the rounding row appears only when there is rounding.
TEST_F(PaymentEntry, RowsSidesAndHeaderOfEachLayout) {
    struct Riga {
        const char* conto;
        const char* importo;
        const char* arrotondamento;
    };
    struct Caso {
        const char* nome;
        const char* cfp;
        std::vector<Riga> righe;
        // expected rows as "posi cfp conto dare avere controp", and the header's debit and credit sides
        std::vector<QString> attese;
        // A side made of more than one payment row shows an empty cfp and the account DIVERSI,
        // even when the rows repeat the same account, as with the supplier paid twice. The counter
        // account's own row still names the first payment row's account.
        const char* dare;
        const char* avere;
    } casi[] = {
        {"customer with rounding",
         "C",
         {{"C001", "100", "2"}},
         {"100 C C001 0.00 102.00 P/Q", "200 P Q 100.00 0.00 C/C001", "300 P ARR 2.00 0.00 C/C001"},
         "P/Q",
         "C/C001"},
        {"supplier mirrored",
         "F",
         {{"F001", "100", "2"}},
         {"100 F F001 102.00 0.00 P/Q", "200 P Q 0.00 100.00 F/F001", "300 P ARR 0.00 2.00 F/F001"},
         "F/F001",
         "P/Q"},
        {"two customers, no rounding row",
         "C",
         {{"C001", "60", "0"}, {"C002", "40", "0"}},
         {"100 C C001 0.00 60.00 P/Q", "200 C C002 0.00 40.00 P/Q", "300 P Q 100.00 0.00 C/C001"},
         "P/Q",
         "/DIVERSI"},
        {"one supplier twice",
         "F",
         {{"F001", "60", "0"}, {"F001", "40", "0"}},
         {"100 F F001 60.00 0.00 P/Q", "200 F F001 40.00 0.00 P/Q", "300 P Q 0.00 100.00 F/F001"},
         "/DIVERSI",
         "P/Q"},
        {"negative amount keeps its side",
         "C",
         {{"C001", "-30", "0"}},
         {"100 C C001 0.00 -30.00 P/Q", "200 P Q -30.00 0.00 C/C001"},
         "P/Q",
         "C/C001"},
    };
    // The layouts share one ledger, so the expected article number runs on from 1 to 5 across the
    // loop instead of restarting for each case.
    qint32 atteso = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        RegistrazionePagamenti reg(ge, dati(QString::fromLatin1(c.cfp)));
        for (const Riga& r : c.righe)
            reg.AggiungeRiga(
                {QString::fromLatin1(r.conto), M(r.importo), M(r.arrotondamento), QStringLiteral("FT. 1")});
        const auto esito = reg.Registra(*db);
        ASSERT_FALSE(esito.Rifiuto) << esito.Rifiuto->messaggio.toStdString();
        EXPECT_EQ(esito.Articolo, ++atteso);
        std::vector<QString> scritte;
        for (const auto& r : righe(2024, esito.Articolo))
            scritte.push_back(
                QStringLiteral("%1 %2 %3 %4 %5 %6/%7")
                    .arg(r.posi)
                    .arg(r.cfp, r.conto, r.dare.toString(), r.avere.toString(), r.cfpControp, r.contoControp));
        // Comparing the whole vector fixes the order and the number of rows too, so an extra zero
        // rounding row would fail here.
        EXPECT_EQ(scritte, c.attese);
        expectBalanced(2024, esito.Articolo);
        const auto t = testata(esito.Articolo);
        EXPECT_EQ(t.cfp + QLatin1Char('/') + t.conto, QString::fromLatin1(c.dare));
        EXPECT_EQ(t.cfpA + QLatin1Char('/') + t.contoA, QString::fromLatin1(c.avere));
        EXPECT_EQ(t.creato, 21);
        EXPECT_EQ(t.dt, QDate(2024, 5, 10));
    }
}

// Payments add to what was already paid. The first due date goes from 100 to 150 of 300 and
// becomes "10"; the second goes from 50 to 80 of 80 and becomes "30".
TEST_F(PaymentEntry, DueDatesTakeThePaymentInEitherCurrency) {
    const qint32 parziale = scadenza("C", "C001", M("300"), "00", M("100"));
    const qint32 saldata = scadenza("C", "C001", M("80"), "10", M("50"));
    RegistrazionePagamenti reg(ge, dati(QStringLiteral("C")));
    // One account row of 80 covers both payments below, 50 + 30.
    reg.AggiungeRiga({QStringLiteral("C001"), M("80"), {}, QStringLiteral("FT. 1")});
    reg.PagaScadenza({parziale, M("50"), false});
    reg.PagaScadenza({saldata, M("30"), true});
    ASSERT_FALSE(reg.Registra(*db).Rifiuto);

    const Scadenza p = letta(parziale);
    EXPECT_EQ(p.stato, QStringLiteral("10"));
    EXPECT_EQ(p.pagatoE, M("150"));
    // The lire figure is the conversion of the new total of 150, not the old lire plus a converted
    // 50, which could differ by rounding.
    EXPECT_EQ(p.pagatoLire, ledger::Creamov::EuroInLire(M("150"), true));
    EXPECT_EQ(p.importoE, M("300")); // the amount due is not touched
    EXPECT_EQ(p.dtPag, QDate(2024, 5, 10));
    EXPECT_EQ(letta(saldata).stato, QStringLiteral("30"));
    EXPECT_EQ(letta(saldata).pagatoE, M("80"));

    // A company in lire adds lire and gives the euro value of the new total.
    ge.Euro = false;
    const qint32 lire = scadenza("C", "C001", M("200000"), "00", M("100000"));
    RegistrazionePagamenti inLire(ge, dati(QStringLiteral("C")));
    inLire.AggiungeRiga({QStringLiteral("C001"), M("50000"), {}, {}});
    inLire.PagaScadenza({lire, M("50000"), false});
    ASSERT_FALSE(inLire.Registra(*db).Rifiuto);
    EXPECT_EQ(letta(lire).pagatoLire, M("150000"));
    // 100000 + 50000 = 150000 lire, which at 1936.27 lire to the euro is 77.4685, rounded to
    // 77.47.
    EXPECT_EQ(letta(lire).pagatoE, M("77.47"));
}

TEST_F(PaymentEntry, AMissingDueDateLeavesNothingOfTheRegistration) {
    const qint32 presente = scadenza("C", "C001", M("100"));
    int scritte = 0;
    RegistrazionePagamenti reg(ge, dati(QStringLiteral("C")));
    // The extra write leaves two traces: a row in Scadenze, which a rollback would remove, and a
    // counter in memory, which it would not. The counter therefore tells "never run" from "run and
    // undone".
    reg.AggiungeScrittura([&](Mdb& s) {
        s.Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Stato) VALUES ('C', 'C009', '01')"));
        ++scritte;
    });
    reg.AggiungeRiga({QStringLiteral("C001"), M("100"), {}, {}});
    reg.AggiungeRiga({QStringLiteral("C002"), M("20"), {}, {}});
    reg.PagaScadenza({presente, M("100"), true});
    // The existing due date is queued before the missing one, so a batch that updated while still
    // checking would already have touched it. Its state is compared with "00" below.
    reg.PagaScadenza({presente + 100, M("20"), true});
    const auto esito = reg.Registra(*db);
    ASSERT_TRUE(esito.Rifiuto);
    EXPECT_EQ(esito.Rifiuto->messaggio, RegistrazionePagamenti::MessaggioScadenzaMancante(presente + 100));
    EXPECT_EQ(esito.Articolo, 0);
    EXPECT_EQ(scritte, 0) << "every due date is checked before anything is written";
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 0);
    EXPECT_EQ(conta(*db, QStringLiteral("Movimenti")), 0);
    EXPECT_EQ(conta(*scad, QStringLiteral("Scadenze")), 1);
    EXPECT_EQ(letta(presente).stato, QStringLiteral("00"));
    // The refusal comes back as a value; showing it is left to the caller.
    EXPECT_TRUE(dialogs.messages().empty());

    // Nothing stays held: the next registration goes through and takes the first number.
    RegistrazionePagamenti dopo(ge, dati(QStringLiteral("C")));
    dopo.AggiungeRiga({QStringLiteral("C001"), M("100"), {}, {}});
    dopo.PagaScadenza({presente, M("100"), true});
    // Number 1 also shows that the refused batch used up no article number.
    EXPECT_EQ(dopo.Registra(*db).Articolo, 1);
}

// An empty expected message means Controlla accepts the data. The accounts matter only when an
// entry is to be written, and the rounding account only when some row carries rounding.
TEST_F(PaymentEntry, ChecksBeforeTheLock) {
    struct Caso {
        const char* nome;
        bool riga;
        const char* contropartita;
        const char* arrotondamento;
        const char* conto;
        bool articolo;
        const char* messaggio;
    } casi[] = {
        {"nothing to register", false, "Q", "0", "ARR", true, "non è stata selezionata alcuna scadenza"},
        {"no counter account", true, "", "0", "ARR", true, "manca contropartita"},
        {"rounding without its account", true, "Q", "1", "", true, "manca conto arrotondamenti"},
        {"due dates only need no accounts", true, "", "1", "", false, ""},
        {"no rounding, no rounding account needed", true, "Q", "0", "", true, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto d = dati(QStringLiteral("C"));
        d.Contropartita = QString::fromUtf8(c.contropartita);
        d.ContoArrotondamenti = QString::fromUtf8(c.conto);
        d.Articolo = c.articolo;
        RegistrazionePagamenti reg(ge, d);
        if (c.riga)
            reg.AggiungeRiga({QStringLiteral("C001"), M("10"), M(c.arrotondamento), {}});
        const auto r = reg.Controlla();
        EXPECT_EQ(r ? r->messaggio : QString(), QString::fromUtf8(c.messaggio));
        // Registra must refuse the same data by itself, without relying on the caller having run
        // Controlla. Accepted cases are not registered, so the ledger stays empty for the counts
        // of later cases.
        if (r) {
            EXPECT_TRUE(reg.Registra(*db).Rifiuto);
            EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 0);
        }
    }
}

TEST_F(PaymentEntry, WithoutAnEntryOnlyTheDueDatesChange) {
    const qint32 n = scadenza("F", "F001", M("100"));
    auto d = dati(QStringLiteral("F"));
    d.Articolo = false;
    RegistrazionePagamenti reg(ge, d);
    reg.AggiungeRiga({QStringLiteral("F001"), M("100"), {}, {}});
    reg.PagaScadenza({n, M("100"), true});
    const auto esito = reg.Registra(*db);
    EXPECT_FALSE(esito.Rifiuto);
    // Article 0 without a refusal means that no entry was asked for, so callers have to look at
    // Rifiuto, not at the number, to learn whether the batch failed.
    EXPECT_EQ(esito.Articolo, 0);
    EXPECT_EQ(letta(n).stato, QStringLiteral("30"));
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 0);
}

// With the closing entries of 2024 stored, a payment entry of 2024 asks first, with nothing held or written: No
// stores nothing, Yes stores it whole, and a caller with nobody to ask is refused and told why. Due dates alone (no
// entry) touch no balance and ask nothing.
TEST_F(PaymentEntry, AnEntryIntoAClosedYearAsksFirst) {
    const QString domanda = QStringLiteral(
        "Le scritture di chiusura dell'anno 2024 sono già state registrate: questa registrazione ne cambia i saldi e "
        "la chiusura dell'anno 2024 dovrà essere eseguita di nuovo.\nRegistro comunque ?");
    enum class Chi { Nessuno, No, Si };
    const struct {
        const char* nome;
        bool articolo;
        Chi chi;
        bool registrata;
        // An empty text is still a refusal: after the answer No, Rifiuto is set but has nothing to
        // say, while with nobody to ask it carries the explanation.
        const char* rifiuto; // nullptr: none
    } casi[] = {
        {"answer No", true, Chi::No, false, ""},
        {"answer Yes", true, Chi::Si, true, nullptr},
        {"nobody to ask", true, Chi::Nessuno, false,
         "Le scritture di chiusura dell'anno 2024 sono già state registrate: questa registrazione ne cambia i saldi e "
         "la chiusura dell'anno 2024 dovrà essere eseguita di nuovo.\nLa registrazione non è stata salvata."},
        {"due dates alone", false, Chi::Nessuno, true, nullptr},
    };
    // This single article is what makes 2024 a closed year for all the cases. It also counts as a
    // row, so the loop compares with the count taken at the start of each round: 1 before the Yes
    // case, 2 after it.
    db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, CREATOINAUTOMATICO) VALUES (2024, 1, "
                               "'2024-12-31', 94)"));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const int articoli = conta(*db, QStringLiteral("Articoli"));
        // Each round pays a due date of its own, since the one settled by an earlier case would
        // already be at "30".
        const qint32 n = scadenza("C", QStringLiteral("C001"), M("100"));
        DatiRegistrazione d = dati(QStringLiteral("C"));
        d.Articolo = c.articolo;
        RegistrazionePagamenti reg(ge, d);
        reg.AggiungeRiga({QStringLiteral("C001"), M("100"), {}, QStringLiteral("FT. 1")});
        reg.PagaScadenza({n, M("100"), true});
        QStringList chieste;
        // Left empty, the function stands for a caller with nobody to ask.
        std::function<bool(const QString&)> chiede;
        if (c.chi != Chi::Nessuno)
            chiede = [&](const QString& q) {
                chieste << q;
                return c.chi == Chi::Si;
            };
        const auto esito = reg.Registra(*db, chiede);
        // Where there is someone to ask, the question must come exactly once and with this exact
        // text.
        EXPECT_EQ(chieste, c.chi == Chi::Nessuno ? QStringList() : QStringList{domanda});
        // Stops the test on a mismatch, so the message below is read only from a refusal that
        // exists.
        ASSERT_EQ(bool(esito.Rifiuto), c.rifiuto != nullptr);
        if (c.rifiuto) {
            EXPECT_EQ(esito.Rifiuto->messaggio, QString::fromUtf8(c.rifiuto));
        }
        EXPECT_EQ(letta(n).stato, c.registrata ? QStringLiteral("30") : QStringLiteral("00"));
        // The count grows by one only for the answer Yes; due dates alone are registered without
        // adding an article.
        EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), articoli + (c.registrata && c.articolo ? 1 : 0));
    }
}

} // namespace
