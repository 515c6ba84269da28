#pragma once
// The journal entry of a payment, an advance or a bank slip, written together with the due dates it settles: one
// row per party, one counter-account row and, when something is written off, one rounding row. The counter-account
// and rounding rows carry the sums of the party rows actually written, so the entry always balances.
//
//     duedates::RegistrazionePagamenti reg(ge, {.Dt = dt, .CFP = "C", .Causale = "R", .Contropartita = "CASSA",
//                                               .DescrizioneContropartita = "Incasso", .CreatoInAutomatico = 21});
//     reg.AggiungeRiga({.Conto = "C001", .Importo = importo, .Descrizione = "FT. 12"});
//     reg.PagaScadenza({.Numero = 7, .Importo = importo, .Saldata = true});
//     if (auto r = reg.Controlla()) { show r->messaggio; return; }  // every check before the lock
//     const auto esito = reg.Registra(db);  // lock, one transaction over both archives, commit
//
// Registra asks the user nothing but the closed-year question, through the caller's `chiede` and with nothing held:
// whatever it finds wrong under the lock rolls everything back and comes back as a refusal, shown by the caller once
// the lock is released.

#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class Globale;
class Mdb;

namespace duedates {

// A party row: the customer or supplier settled.
struct RigaPartita {
    QString Conto;
    Money Importo;        // settled through the counter account
    Money Arrotondamento; // written off on the rounding account
    QString Descrizione;
};

// A due date paid by the registration. The rounding is not added to it.
struct PagamentoScadenza {
    qint32 Numero = 0;
    Money Importo; // paid now, in the company's currency
    bool Saldata = false;
    // What was still open when the due date was chosen: under the lock the due date must still be open for just
    // that much, or another workstation has paid it meanwhile and the registration is refused.
    std::optional<Money> Aperto = std::nullopt;
};

struct DatiRegistrazione {
    QDate Dt;    // date of the entry and payment date of the due dates
    QString CFP; // side of the parties: "C" customers, credited; any other, debited
    QString Causale;
    QString Contropartita;
    QString DescrizioneContropartita;
    QString ContoArrotondamenti;
    QString DescrizioneArrotondamenti;
    int CreatoInAutomatico = 0;
    int Anno = 0;                // year of the entry; 0: the working year
    bool Articolo = true;        // false: the due dates alone, no entry
    bool BloccoScadenze = false; // also hold the due-date table lock (taken after the journal lock)
    bool Storno = false;         // the parties on the other side: an unpaid receipt charged back
};

struct EsitoRegistrazione {
    qint32 Articolo = 0;    // number of the entry written, 0 when none
    quendal::Esito Rifiuto; // set when nothing was written
};

class RegistrazionePagamenti {
public:
    RegistrazionePagamenti(Globale& ge, DatiRegistrazione dati);

    void AggiungeRiga(RigaPartita riga);
    void PagaScadenza(PagamentoScadenza pagamento);
    // Further writes on the due-date database (an advance's row, a slip's marks), done in the same transaction
    // before the due dates are paid.
    void AggiungeScrittura(std::function<void(Mdb& scadenzario)> scrittura);

    const DatiRegistrazione& Dati() const { return dati_; }
    Money TotaleArrotondamento() const;

    // What must hold before the lock is taken: something to register, then for an entry its counter account and,
    // when something is written off, the rounding account.
    quendal::Esito Controlla() const;

    // Through the journal's gate (ledger::Scrittura: "ARTICOLI" first, then the due-date table's lock when asked
    // for, one transaction over both archives), writes everything and commits. A due date no longer in the archive, or
    // paid or changed since it was chosen, refuses the whole registration. An entry into a year whose closing entries
    // exist asks `chiede` first, with nothing held (none: refused, and told why).
    EsitoRegistrazione Registra(Mdb& contabilita, const std::function<bool(const QString&)>& chiede = {});
    // The same writes for a caller inside a journal gate (ledger::Scrittura) on `contabilita`, the due-date file in
    // its transaction; throws ScadenzaMancante or ScadenzaNonPiuAperta (the caller's transaction then rolls back).
    // Every due date is checked before anything is written. Gives the entry number, 0 when none.
    qint32 Scrive(Mdb& contabilita, Mdb& scadenzario);

    struct ScadenzaMancante {
        qint32 Numero;
    };
    // Its text is the message for the user.
    struct ScadenzaNonPiuAperta : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    static QString MessaggioScadenzaMancante(qint32 numero);

private:
    void controlla(Mdb& scadenzario, const PagamentoScadenza& p) const;
    void paga(Mdb& scadenzario, const PagamentoScadenza& p) const;
    qint32 scriveArticolo(Mdb& contabilita) const;

    Globale& ge_;
    DatiRegistrazione dati_;
    std::vector<RigaPartita> righe_;
    std::vector<PagamentoScadenza> pagamenti_;
    std::vector<std::function<void(Mdb&)>> scritture_;
};

} // namespace duedates
