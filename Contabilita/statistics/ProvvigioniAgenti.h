#pragma once
// The invoices of one sales agent in a range of dates of the working year, with the turnover and the commission of
// each and of the period, and on request each row with its commission percentage. Plain routines; no widget.

#include "platform/Money.h"

#include <QDate>
#include <QString>

class Globale;
class Mdb;
class Mpu;

namespace statistics {

// Amount x percentage / 100 to the cent, halves away from zero, the sign kept.
Money Provvigione(Money importo, Money percentuale);

struct SelezioneProvvigioni {
    QString Agente, NomeAgente;
    int Anno = 0;
    QDate Da, A; // both included
    bool Dettaglio = false;
};

struct TotaliProvvigioni {
    Money Fatturato, Provvigione;
    int documenti = 0;
};

// The print on `stampa` (confirmed, not opened); the caller ends it. A row counts when it has a quantity or an
// amount: a row that carries an amount without a quantity earns its commission too.
TotaliProvvigioni StampaProvvigioni(Globale& ge, Mdb& db, const SelezioneProvvigioni& s,
                                    const QString& mascheraQuantita, Mpu& stampa);

} // namespace statistics
