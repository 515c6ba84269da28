#pragma once
// What the customer and the supplier orders share in their archives: stored values read into the models, the header
// held in edit while a document is open, and the parts of a save (the rows counted, the header written, the next
// number).

#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <vector>

class Globale;
class Mdb;
class mRecordSet;

namespace orders {

Money soldiDb(const QVariant& v);   // a currency field, 0 when empty
QString testoDb(const QVariant& v); // a text field, "" when empty
QDate dataDb(const QVariant& v);    // a date field; the empty date 01/01/1980 reads as none
QVariant dataPerDb(const QDate& d); // none is stored as the empty date

// A document row that delivers an order row: it names the order (Ordine), the row (PosiOrdine) and the side (CFP "C"
// customer, "F" supplier). NumDocCarico is the supplier's delivery-note number of a receipt.
struct ConsegnaOrdine {
    QString TipoDoc;
    qint32 NumDoc = 0;
    QDate Dt;
    QString NumDocCarico;
    Money Quantita, QuantitaA, Importo;
    bool Saldo = false; // this row closed the order row
};
// What the stored documents delivered of row `posi` of order `numero` of side `lato`, in document order: the order
// windows, the situation prints and their delivered figures all read it here.
std::vector<ConsegnaOrdine> consegneRigaOrdine(Mdb& db, const QString& lato, qint32 numero, qint32 posi);

// The header of document `numero` of kind `tipo` in `tabella`, put in edit so that no other workstation can open it
// until the recordset is closed. Null when there is no such header or another workstation holds it (the library has
// said so).
std::unique_ptr<mRecordSet> tieneTestata(Mdb& db, const QString& tabella, const QString& tipo, qint32 numero);

// The header's fields `campi` (NumDoc and TipoDoc excluded) read from `rs`, empty fields as "".
QVariantMap leggeTestata(mRecordSet& rs, const QStringList& campi);

// Inside a save: throws (so the save rolls back) unless `tabellaRighe` holds exactly `attese` rows of the document.
void verificaRigheScritte(Mdb& db, const QString& tabellaRighe, qint32 numero, const QString& tipo, qsizetype attese);

// Inside a save: the header's fields `campi` (NumDoc and TipoDoc excluded) from `testata`, inserted for a new
// document, else updated; dates stored as the archive's dates.
void scriveTestata(Mdb& db, const QString& tabella, bool nuovo, qint32 numero, const QString& tipo,
                   const QStringList& campi, const QVariantMap& testata);

// The highest number of kind `tipo` in `tabella` plus one, read under its lock.
qint32 numeroNuovo(Globale& ge, Mdb& db, const QString& tabella, const QString& tipo);

} // namespace orders
