#pragma once
// The item's place in the price lists, without any window: the lists that hold a row for it and those that do not,
// and the change or the insert of its row in one list. Both writes go straight to the company database in one
// transaction under the lists' lock, so they never cross the save of the price-list window; the position of an
// inserted row is read under that lock.

#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QStringList>

class Globale;
class Mdb;

namespace items {

// The rights a change to the price lists asks, from the price-list window or from the item window.
constexpr int kDirittiListini = 50;

// The item's rows in the lists, as the panel's grid shows them; its one parameter is the item code.
QString SorgenteListiniProdotto();
// The lists that hold no row for the item, by code.
QStringList ListiniSenzaProdotto(Mdb& db, const QString& codice);

struct ValoriListino {
    Money Prezzo, Sc1, Sc2, Sc3, Prov;
    QString CodPrCli;
};

// Gives every row of the item in list `listino` these values and the date `oggi`. Refused when the list no longer
// holds the item.
quendal::Esito ModificaRigaListino(Globale& ge, Mdb& db, const QString& listino, const QString& codice,
                                   const ValoriListino& v, const QDate& oggi);
// Adds the item to list `listino` at the highest position plus 10 (10 in an empty list), dated `oggi`. Refused when
// the list holds the item already.
quendal::Esito InserisceRigaListino(Globale& ge, Mdb& db, const QString& listino, const QString& codice,
                                    const ValoriListino& v, const QDate& oggi);

} // namespace items
