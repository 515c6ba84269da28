/*
 * Exercises picking open due dates, checking each chosen row and registering the payment, against
 * real tables. A test writes due dates, has a RegolePagamenti object turn them into rows, then
 * calls Registra, which updates the due dates and, when asked, writes one accounting entry. The
 * second constructor argument selects the mode: false pays several parties at once, true pays a
 * single one. The rows live in the rules object between calls, so the order is NuovaRiga,
 * ControllaRiga, SalvaRiga, then Registra. Results are read back from the tables as well as from
 * the returned outcome.
 */
#include "Contabilita/duedates/RegolePagamenti.h"
#include "Contabilita/duedates/tests/DueDateFixture.h"

#include "Corvasto/mRecordSet.h"

namespace {

using namespace duedates_test;
using duedates::DatiPagamenti;
using duedates::RegolePagamenti;
using duedates::RigaPagamento;

class PaymentRules : public DueDateFixture {
protected:
    // The inherited SetUp has to come first, since the inserts go through the inherited db. C003
    // has an empty Conto on purpose: it drives the missing summary account messages. SENZA and
    // O'X, used further down, get no row here, which is what the look-up test relies on.
    void SetUp() override {
        DueDateFixture::SetUp();
        for (const char* sql : {
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C001', 'Rossi Srl', 'CLI')",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C002', 'Bianchi Spa', 'CLI')",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C003', 'Verdi', '')",
                 "INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('F001', 'Neri', 'FOR')",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C001', 'C', 'Rossi Srl')",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C002', 'C', 'Bianchi Spa')",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C003', 'C', 'Verdi')",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('F001', 'F', 'Neri')",
             })
            db->Execute(QString::fromLatin1(sql));
    }

    // Holds just what both modes share. CliFor and the two description fields stay unset, so a
    // one-party test fills them in before Registra. The 2024 date decides the year under which the
    // entry is later read.
    DatiPagamenti dati() {
        DatiPagamenti d;
        d.Dt = QDate(2024, 6, 3);
        d.CFP = QStringLiteral("C");
        d.Causale = QStringLiteral("R");
        d.Contropartita = QStringLiteral("Q");
        d.ContoArrotondamenti = QStringLiteral("ARR");
        d.Descrizione = QStringLiteral("Incassi giugno");
        return d;
    }

    // Picks the due date and stores its row as the user leaves it.
    RigaPagamento sceglie(RegolePagamenti& r, qint32 numero, bool saldata = true, const char* pagato = nullptr,
                          const char* arrotondamento = "0") {
        // An empty result from NuovaRiga or ControllaRiga means no refusal, hence EXPECT_FALSE.
        RigaPagamento riga;
        EXPECT_FALSE(r.NuovaRiga(numero, riga));
        riga.Saldata = saldata;
        // Without an explicit amount the row keeps the one NuovaRiga proposed, which is the whole
        // open amount: 60 for a due date of 100 with 40 already paid.
        if (pagato)
            riga.ImportoPagato = M(pagato);
        riga.Arrotondamento = M(arrotondamento);
        EXPECT_FALSE(RegolePagamenti::ControllaRiga(riga));
        r.SalvaRiga(riga);
        return riga;
    }

    // Runs the statement with its parameters bound and gathers one column as text, in the order
    // the query returns the rows.
    QStringList colonna(const QString& sql, const QVariantList& p, const QString& campo) {
        QStringList out;
        auto rs = scad->OpenRecordSet(sql, p, true);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(campo).toString();
        rs->mClose();
        return out;
    }
};

// Paid money is 99.98 + 60 + 50 + 20 = 229.98. With the 0.02 rounding it equals the 230 credited
// to the customers, which is why the entry balances.
TEST_F(PaymentRules, ABatchForSeveralCustomersClosesTheirDueDatesInOneBalancedEntry) {
    const qint32 a = scadenza("C", "C001", M("100"), "00", {}, 11);
    const qint32 b = scadenza("C", "C002", M("100"), "10", M("40"), 12);
    const qint32 c = scadenza("C", "C003", M("50"), "00", {}, 13);
    const qint32 d = scadenza("C", "C001", M("70"), "01", {}, 14);
    RegolePagamenti r(ge, false);
    EXPECT_EQ(sceglie(r, a, true, "99.98", "0.02").Posi, 100);
    EXPECT_EQ(sceglie(r, b).Importo, M("60")); // what was still open
    sceglie(r, c);
    sceglie(r, d, false, "20");
    const auto tot = r.CalcolaTotali();
    EXPECT_EQ(tot.Pagato, M("229.98"));
    EXPECT_EQ(tot.Arrotondamento, M("0.02"));
    // In batch mode the missing summary account is a warning: the registration below still
    // succeeds. The one-party check refuses for the same reason.
    EXPECT_EQ(r.AvvisiContiRiepilogativi(QStringLiteral("C")),
              QStringList{QStringLiteral("sul cliente C003 manca conto riepilogativo")});

    const auto esito = r.Registra(dati(), *db);
    ASSERT_FALSE(esito.Rifiuto) << esito.Rifiuto->messaggio.toStdString();
    ASSERT_EQ(esito.Articolo, 1);
    EXPECT_EQ(RegolePagamenti::Resoconto(esito.Articolo),
              QStringLiteral("- Scadenzario aggiornato\n- Creato articolo contabile 1"));
    const auto mov = righe(2024, 1);
    // Four customer rows, one for each due date, then the counterpart and the rounding. C001
    // appears twice because its two due dates are not merged.
    ASSERT_EQ(mov.size(), 6u);
    EXPECT_EQ(mov[0].descrizione, QStringLiteral("FT. 11"));
    EXPECT_EQ(mov[0].avere, M("100"));
    EXPECT_EQ(mov[3].conto, QStringLiteral("C001"));
    EXPECT_EQ(mov[3].avere, M("20"));
    EXPECT_EQ(mov[4].conto, QStringLiteral("Q"));
    EXPECT_EQ(mov[4].dare, M("229.98"));
    EXPECT_EQ(mov[4].descrizione, QStringLiteral("Incassi giugno"));
    EXPECT_EQ(mov[5].conto, QStringLiteral("ARR"));
    EXPECT_EQ(mov[5].dare, M("0.02"));
    expectBalanced(2024, 1);
    EXPECT_EQ(testata(1).contoA, QStringLiteral("DIVERSI"));

    for (qint32 n : {a, b, c})
        EXPECT_EQ(letta(n).stato, QStringLiteral("30")) << n;
    EXPECT_EQ(letta(a).pagatoE, M("99.98")); // the rounding is not paid money
    EXPECT_EQ(letta(b).pagatoE, M("100"));
    // Paying 20 of 70 without the settled flag moves the due date from 01 to 10, so it stays open
    // for the remaining 50.
    EXPECT_EQ(letta(d).stato, QStringLiteral("10"));
    EXPECT_EQ(letta(d).pagatoE, M("20"));
    EXPECT_TRUE(r.Righe().empty()); // ready for the next registration
}

// A settled row must satisfy paid + rounding = amount: 99.98 + 0.02 = 100 passes, 99.98 + 0 does
// not. An unsettled row may pay part or nothing, but takes no rounding and may not pay the full
// amount. An empty message in the table stands for acceptance.
TEST_F(PaymentRules, RowChecks) {
    struct Caso {
        bool saldata;
        const char* importo;
        const char* pagato;
        const char* arrotondamento;
        const char* messaggio;
    } casi[] = {
        {true, "100", "99.98", "0.02", ""},
        {true, "100", "99.98", "0", "importo pagato+arrotondamento\ndiverso da importo da saldare"},
        {false, "100", "30", "0", ""},
        {false, "100", "0", "0", ""},
        {false, "100", "30", "1", "l'arrotondamento e'valido solo\nse la scadenza e'saldata"},
        {false, "100", "100", "0",
         "se l'importo pagato è uguale all'importo scadenza\ninserire spunta su 'scadenza saldata'"},
    };
    for (const Caso& c : casi) {
        RigaPagamento r;
        r.Saldata = c.saldata;
        r.Importo = M(c.importo);
        r.ImportoPagato = M(c.pagato);
        r.Arrotondamento = M(c.arrotondamento);
        const auto e = RegolePagamenti::ControllaRiga(r);
        EXPECT_EQ(e ? e->messaggio : QString(), QString::fromUtf8(c.messaggio)) << c.pagato << " " << c.saldata;
    }
    RigaPagamento r;
    r.Importo = M("100");
    r.ImportoPagato = M("99.98");
    r.Saldata = true;
    // The proposal is what is missing to the full amount, 100 - 99.98 = 0.02. Without the settled
    // flag it is zero, because ControllaRiga would refuse a rounding there.
    EXPECT_EQ(RegolePagamenti::PropostaArrotondamento(r), M("0.02"));
    r.Saldata = false;
    EXPECT_EQ(RegolePagamenti::PropostaArrotondamento(r), Money());
}

// Positions go up by 100. Removing the row at 300 makes 300 available again; with 200 removed too,
// the next row takes 200 and the following position is 300 once more.
TEST_F(PaymentRules, RowsArePickedOnceAndNumberedByPosition) {
    const qint32 a = scadenza("C", "C001", M("10"));
    const qint32 b = scadenza("C", "C001", M("20"));
    const qint32 c = scadenza("C", "C001", M("30"));
    const qint32 pagata = scadenza("C", "C001", M("30"), "30", M("30"));
    RegolePagamenti r(ge, true);
    sceglie(r, a);
    const auto rb = sceglie(r, b);
    const auto rc = sceglie(r, c);
    EXPECT_EQ(rc.Posi, 300);
    RigaPagamento x;
    EXPECT_EQ(r.NuovaRiga(a, x)->messaggio, QStringLiteral("il pagamento e' gia stato selezionato"));
    EXPECT_EQ(r.NuovaRiga(pagata, x)->messaggio, QStringLiteral("la scadenza n. %1 non è più aperta").arg(pagata));
    // Deletion goes by Num, not by Posi.
    r.EliminaRiga(rc.Num);
    EXPECT_EQ(r.ProssimaPosi(), 300);
    r.EliminaRiga(rb.Num);
    sceglie(r, c);
    EXPECT_EQ(r.ProssimaPosi(), 300);
    EXPECT_EQ(r.Righe().size(), 2u);
    EXPECT_EQ(r.CalcolaTotali().Pagato, M("40"));
}

TEST_F(PaymentRules, OpenDueDatesOfEachWindow) {
    scadenza("C", "C001", M("10"), "00", {}, 5);
    scadenza("C", "C002", M("20"), "10", M("5"), 6);
    scadenza("C", "C001", M("30"), "30", M("30"), 7);
    scadenza("C", "SENZA", M("40"), "00", {}, 8); // no look-up row
    scadenza("F", "F001", M("50"), "00", {}, 9);
    scadenza("C", "O'X", M("60"), "00", {}, 10);
    RegolePagamenti molti(ge, false);
    RegolePagamenti::Filtro f;
    f.CFP = QStringLiteral("C");
    auto s = molti.ScadenzeAperte(f);
    // Left out are 7 (state 30), 8 and 10 (no look-up row) and 9 (a supplier). Invoice 6 is partly
    // paid and still open.
    EXPECT_EQ(colonna(s.testo, s.parametri, QStringLiteral("NFat")), (QStringList{"5", "6"}));
    f.NFat = 6;
    s = molti.ScadenzeAperte(f);
    EXPECT_EQ(colonna(s.testo, s.parametri, QStringLiteral("NFat")), (QStringList{"6"}));

    RegolePagamenti uno(ge, true);
    // Clears the invoice number 6 set above, so it does not carry over into the next query.
    f = {};
    f.CFP = QStringLiteral("C");
    f.CliFor = QStringLiteral("SENZA");
    s = uno.ScadenzeAperte(f);
    // With one party given by code the look-up row is not needed, so SENZA is found here though
    // the batch window leaves it out.
    EXPECT_EQ(colonna(s.testo, s.parametri, QStringLiteral("NFat")), (QStringList{"8"}));
    // The apostrophe must reach the query as a bound parameter; pasted into the text it would end
    // the string literal early.
    f.CliFor = QStringLiteral("O'X");
    s = uno.ScadenzeAperte(f);
    EXPECT_EQ(colonna(s.testo, s.parametri, QStringLiteral("NFat")), (QStringList{"10"}));
}

TEST_F(PaymentRules, OnePartyChecksDescriptionsAndTheOptionalEntry) {
    const qint32 a = scadenza("C", "C003", M("100"), "00", {}, 12);
    const qint32 b = scadenza("C", "C003", M("50"), "00", {}, 15);
    RegolePagamenti r(ge, true);
    sceglie(r, a);
    sceglie(r, b, false, "20");
    const auto d = r.CreaDescrizioni();
    // A part payment gets the CTO. prefix, a settled one does not. The rounding text lists both
    // invoices without it.
    EXPECT_EQ(d.CliFor, QStringLiteral("Ft.12 CTO.Ft.15 "));
    EXPECT_EQ(d.Contropartita, d.CliFor);
    EXPECT_EQ(d.Arrotondamenti, QStringLiteral("Ft.12 Ft.15 "));

    DatiPagamenti p = dati();
    p.CliFor = QStringLiteral("C003");
    // Descriptions are checked before the summary account, so the second message appears only once
    // they are filled in.
    EXPECT_EQ(r.ControllaConferma(p)->messaggio, QStringLiteral("Mancano le descrizioni contabili"));
    p.DescrizioneCliFor = d.CliFor;
    p.DescrizioneContropartita = d.Contropartita;
    EXPECT_EQ(r.ControllaConferma(p)->messaggio,
              QStringLiteral("sull'anagrafica del cliente/fornitore C003 non è inserito il conto riepilogativo"));
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 0);

    // Without the entry the summary account does not matter: the due dates alone are written.
    p.RegistrazioneContabile = false;
    const auto esito = r.Registra(p, *db);
    ASSERT_FALSE(esito.Rifiuto);
    EXPECT_EQ(esito.Articolo, 0);
    EXPECT_EQ(RegolePagamenti::Resoconto(0), QStringLiteral("- Scadenzario aggiornato"));
    EXPECT_EQ(letta(a).stato, QStringLiteral("30"));
    EXPECT_EQ(letta(b).stato, QStringLiteral("10"));
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 0);
}

// Here the due dates are merged: 99 + 1 + 50 gives one debit of 150 on the supplier, against
// credits of 149 and 1. Debit and credit are swapped compared with customer receipts.
TEST_F(PaymentRules, OnePartyEntryHasOnePartyRowForTheTotal) {
    const qint32 a = scadenza("F", "F001", M("100"), "00", {}, 3);
    const qint32 b = scadenza("F", "F001", M("50"), "00", {}, 4);
    RegolePagamenti r(ge, true);
    sceglie(r, a, true, "99", "1");
    sceglie(r, b);
    DatiPagamenti p = dati();
    p.CFP = QStringLiteral("F");
    p.CliFor = QStringLiteral("F001");
    p.DescrizioneCliFor = QStringLiteral("Pagamento Ft.3 Ft.4");
    p.DescrizioneContropartita = QStringLiteral("Pagamento Neri");
    const auto esito = r.Registra(p, *db);
    ASSERT_EQ(esito.Articolo, 1);
    const auto mov = righe(2024, 1);
    ASSERT_EQ(mov.size(), 3u);
    EXPECT_EQ(mov[0].conto, QStringLiteral("F001"));
    EXPECT_EQ(mov[0].dare, M("150"));
    EXPECT_EQ(mov[1].avere, M("149"));
    EXPECT_EQ(mov[1].contoControp, QStringLiteral("F001"));
    EXPECT_EQ(mov[2].avere, M("1"));
    expectBalanced(2024, 1);
    const auto t = testata(1);
    EXPECT_EQ(t.creato, 22);
    // With a single party the header names the real accounts on both sides, where the batch entry
    // has DIVERSI.
    EXPECT_EQ(t.cfp + t.conto + QLatin1Char('/') + t.cfpA + t.contoA, QStringLiteral("FF001/PQ"));
}

} // namespace
