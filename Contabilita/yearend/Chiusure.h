#pragma once
// The year-end closings of the general ledger and the carry-over of the opening balances, as plain runs over open
// databases: no window, no message. Each run is one transaction under the "ARTICOLI" numbering lock of the database
// it writes; a refusal comes back with the user's text, a database error rolls everything back.
//
// One rule decides what is a balance-sheet account everywhere here: the account's own PatrEcon mark (an account
// without the mark is a revenue or cost account). contiDiscordi lists the accounts whose ledger group says otherwise,
// so the window can warn before any run.
//
// Balances are those of the year, whatever the entries' dates: opening lines (APE, APEX) included.

#include "Contabilita/ledger/AnnoChiuso.h"
#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Globale;
class Mdb;

namespace yearend {

inline const QString kCausaleApertura = QStringLiteral("APE");
inline const QString kCausaleAperturaProvvisoria = QStringLiteral("APEX");

// The settings of the closing window, kept in section config of the company INI file.
struct ImpostazioniChiusure {
    QString ContropartitaApertura, C_ProfittiPerdite, C_UtilePerdita, Cau_ProfittiPerdite, Cau_UtilePerdita, C_Chiusura,
        Cau_Chiusura;
};
// Every key read; a code the company database does not hold (account or causal) reads as empty.
ImpostazioniChiusure leggeImpostazioni(Globale& ge, Mdb& db);
// The INI key of each setting, by the window field's name.
QString chiaveImpostazione(const QString& campo);

// The first and last entry written by a run, 0 and 0 when none.
struct Numeri {
    qint32 primo = 0;
    qint32 ultimo = 0;
    void aggiunge(qint32 n) {
        if (primo == 0)
            primo = n;
        ultimo = n;
    }
    QString testo() const; // "da n.articolo <primo> a <ultimo>"
};

// One balance of a balance-sheet account or of a party under a customer or supplier summary account.
struct Saldo {
    QString cfp; // "P" account, "C" customer, "F" supplier
    QString cod;
    QString descrizione;
    Money saldo; // above zero: a debit balance
};

// Accounts whose PatrEcon mark differs from their ledger group's, as "code description" lines.
QStringList contiDiscordi(Mdb& db);
QString avvisoContiDiscordi(const QStringList& conti);

// The balance of an account or party in `anno`.
Money saldoChiusura(Globale& ge, Mdb& db, int anno, const QString& conto, const QString& cfp);

// The non-zero balances of `anno` of every balance-sheet account and of every party under a balance-sheet summary
// account, accounts in code order, each summary account's parties in code order after it.
std::vector<Saldo> saldiPatrimoniali(Globale& ge, Mdb& db, int anno);

// Closing of revenue and cost accounts to the profit-and-loss account (one entry per account with a balance).
struct GiroEconomici {
    QString contoProfittiPerdite, causale;
    QDate dt;
};
quendal::Esito controlla(const GiroEconomici& g);
quendal::Esito esegue(Globale& ge, Mdb& db, const GiroEconomici& g, Numeri& numeri);

// The profit-and-loss balance moved to the year's profit or loss (one entry); a zero balance writes nothing.
struct GiroUtilePerdita {
    QString contoProfittiPerdite, contoUtilePerdita, causale;
    QDate dt;
};
quendal::Esito controlla(const GiroUtilePerdita& g);
QString domanda(const GiroUtilePerdita& g, Money saldo);
quendal::Esito esegue(Globale& ge, Mdb& db, const GiroUtilePerdita& g, qint32& numero);

// Closing of the balance-sheet accounts and parties to the closing account (one entry each).
struct ChiusuraPatrimoniali {
    QString contoChiusura, causale;
    QDate dt;
};
quendal::Esito controlla(const ChiusuraPatrimoniali& c);
QString domanda(const ChiusuraPatrimoniali& c);
quendal::Esito esegue(Globale& ge, Mdb& db, const ChiusuraPatrimoniali& c, Numeri& numeri);

// The warnings on an account's mark (the run goes on): "il conto <code> non dovrebbe essere Patrimoniale" when a
// balance-sheet account is used where a revenue or cost one is expected, "... Economico" the other way round. Empty
// when the mark fits or the account does not exist.
QString avvisoNatura(Globale& ge, Mdb& db, const QString& conto, bool patrimonialeAtteso);

// Test hook: called inside every run's transaction just before its commit.
extern std::function<void()> primaDelCommit;

} // namespace yearend
