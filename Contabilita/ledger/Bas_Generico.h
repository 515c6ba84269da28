#pragma once
// Shared routines of the main program: the balance sums of an account (LeggeSommatorie), the look-up table of
// accounts, customers and suppliers (AggiornaContiClientiFornitori), the n-th field of a delimited line and the
// printable text of successive discounts.
//
// LeggeSommatorie: one object serves a series of calls. In all-accounts mode the sums of every account are computed
// by the first call and searched by the next ones until the last call; they are computed anew whenever a call asks
// for another database, year, date range or causal, so a series broken off never leaks into the next one.
// A null date leaves that end of the range open (balances up to any date: no fixed horizon).

#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <map>
#include <utility>

class Globale;
class Mdb;

namespace ledger {

class Bas_Generico {
public:
    explicit Bas_Generico(Globale& ge);

    struct Saldi {
        Money apertura; // debit minus credit of the opening entries (APE, APEX)
        Money dare;     // the period's debit, opening entries left out
        Money avere;
    };
    void LeggeSommatorie(Mdb& db, bool tuttiConti, bool ultimaChiamata, const QString& conto, const QString& cfp,
                         const QString& causaleEsclusa, int anno, const QDate& daData, const QDate& aData,
                         Money& apertura, Money& dare, Money& avere);
    // How many times the sums were computed (for the callers' checks of a series).
    int calcoli() const { return calcoli_; }

    // Keeps ContiClientiFornitori in step with a master row saved or deleted, on the caller's database and so in
    // the caller's transaction.
    void AggiornaContiClientiFornitori(Mdb& db, bool elimina, bool nuovo, const QString& codice,
                                       const QString& codicePrima, const QString& cfp, const QString& descrizione,
                                       const QString& descrizione2);

    // Field n (from 1) of the line; the separator is appended to `riga` when it does not end with it.
    static QString EstraeCampo(QString& riga, const QString& separatore, int n);
    // "10+5+2", centred in the picture's width; a warning when it does not fit.
    static QString StingaSconti(Money sconto1, Money sconto2, Money sconto3, const QString& figura);

private:
    struct Chiave {
        QString db;
        bool tutti;
        QString conto, cfp, causale;
        int anno;
        QDate da, a;
        bool operator==(const Chiave&) const = default;
    };
    void calcola(Mdb& db, const Chiave& k);

    Globale& ge_;
    bool aperte_ = false;
    Chiave chiave_{};
    std::map<std::pair<QString, QString>, Saldi> saldi_; // by (CFP, Conto) in capitals
    int calcoli_ = 0;
};

} // namespace ledger
