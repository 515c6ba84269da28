#pragma once
// Where an item stands in supplier orders, jobs, customer orders, customer offers and supplier offers, without any
// window: the query each panel of the item window gives its grid, the item code and the kind bound as parameters.
// The panels only read.

#include <QString>
#include <QVariantList>

namespace items {

enum class PannelloOrdini { OrdiniFornitore = 1, Commesse, OrdiniClienti, OfferteClienti, OfferteFornitori };

struct SorgenteOrdini {
    QString sql;
    QVariantList parametri;
    QString chiave; // the grid's search and return column
};

// The rows of panel `p` that carry item `codice` (never the rows without an item). `nuovoProdotto`: an item not yet
// confirmed, whose panels show nothing but the supplier offers of the code typed. `ancheChiuse`: closed orders, or
// jobs' rows whose material is used, are listed too.
SorgenteOrdini SorgentePannelloOrdini(PannelloOrdini p, const QString& codice, bool nuovoProdotto, bool ancheChiuse);

} // namespace items
