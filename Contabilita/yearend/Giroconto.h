#pragma once
// What the closing and opening runs share: the two-line entry they all write and the lock-and-transaction frame
// every run goes through.

#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <functional>

class Globale;
class Mdb;

namespace yearend {

// An entry of two lines (Posi 100 the account, 200 the counter account, always a plain account) moving `importo`
// between them; the header names the debited line in CFP/Conto and the credited one in CfpA/ContoA.
struct Giroconto {
    int anno = 0;
    QDate dt;
    QString causale;
    QString descrizione;
    QString cfp;
    QString conto;
    QString contropartita;
    bool contoInDare = false;
    Money importo; // not negative
    int origine = 0;
};
// Numbered as the year's highest entry plus one: the caller holds the "ARTICOLI" lock.
qint32 scriveGiroconto(Globale& ge, Mdb& db, const Giroconto& g);

// Runs `lavoro` under the "ARTICOLI" lock of `db` and its transaction: committed when it returns no refusal,
// rolled back on a refusal or a database error (then refused with a text saying nothing was written).
quendal::Esito sottoBlocco(Globale& ge, Mdb& db, const std::function<quendal::Esito()>& lavoro);

} // namespace yearend
