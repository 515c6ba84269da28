#pragma once
// The suppliers of an item, without any window: the rows the item window edits apart (one per supplier, with the
// supplier's code and description for the item, its price and three cascaded discounts), their checks, and the
// typed cost a row gives. The rows reach the company database only with the item's save, which replaces the
// stored ones in the same transaction.

#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

class Globale;
class Mdb;

namespace items {

struct RigaFornitore {
    qint32 num = 0; // tells the rows of the open item apart; 0 for a row not yet confirmed; never stored
    qint32 Posi = 0;
    QString Fornitore;
    QString Codprfor;
    QString Descrizione;
    Money Prezzo, Sc1, Sc2, Sc3;
    bool operator==(const RigaFornitore&) const = default;
};
using RigheFornitori = std::vector<RigaFornitore>;

// The stored rows of item `cod`, by position, numbered by their stored num.
RigheFornitori LeggeFornitori(Mdb& db, const QString& cod);
// Makes the scratch copy of Prodottifor_R in `percorsoLocale` and opens it; the copy holds the supplier's name
// beside each row for the grid.
std::unique_ptr<Mdb> ApreFornitoriLocali(Globale& ge, Mdb& ditta, const QString& percorsoLocale);
// Replaces every row of that copy by `righe`, under the item code `cod`, each with its supplier's name.
void ScriveFornitoriLocali(Mdb& locale, Mdb& ditta, const QString& cod, const RigheFornitori& righe);
// The grid's query on that copy.
QString SorgenteFornitoriLocali();
// The rows by column, as the item's save writes them.
QList<QVariantMap> SchedeFornitori(const RigheFornitori& righe);

// The position of a new row: the highest plus 10 (10 for the first).
qint32 NuovaPosizioneFornitore(const RigheFornitori& righe);
qint32 NuovoNumeroFornitore(const RigheFornitori& righe);
// Checks of "Conferma Riga" for `riga` among `righe`: no supplier, a position another row has, a supplier another
// row has.
quendal::Esito ControllaRigaFornitore(const RigaFornitore& riga, const RigheFornitori& righe);

// The typed cost a supplier row gives: its price less its three discounts, one after the other.
Money CostoDaFornitore(const RigaFornitore& riga);

} // namespace items
