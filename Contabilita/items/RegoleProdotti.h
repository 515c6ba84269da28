#pragma once
// The rules of the item window, without any window: the automatic code of a new item, its save, deletion and
// duplicate, and the settling of an item code in the other archives when the item is deleted or renamed.
//
// A save, a deletion and a code change run under the item table's lock in one transaction: the checks that read
// the table (a code taken, a barcode taken, a code in use) run inside it, and every archive the change touches is
// written in it, so a failure anywhere leaves every archive as it was. A refusal is returned, never shown.
//
// Records are handed over by column (`Scheda`): `memorizzata` as stored (empty for a new item), `digitata` as the
// fields hold it. Supplier rows are the item's rows of Prodottifor_R as edited in the window.

#include "Contabilita/windows/RegoleCodici.h"
#include "Globale/Esito.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class Globale;
class Mdb;

namespace items {

using Scheda = QVariantMap;
using quendal::Esito;
using quendal::Rifiuto;

// The code proposed for a new item when the company numbers items with `cifre` digits (0: none).
struct CodiceProposto {
    QString codice;  // empty: the user types the code
    QString rifiuto; // why no code could be proposed; empty when one was, or when no numbering is set
};
// Whether the highest stored code fits a numbering of `cifre` digits: empty when it does, else the refusal.
QString ControllaUltimoCodice(const QString& ultimo, int cifre);
CodiceProposto ProssimoCodiceAutomatico(Mdb& db, int cifre);
// The warning given when a numbering of `cifre` digits is stored while the highest code does not fit it; empty when
// it fits or there is no numbering.
QString AvvisoCodificaAutomatica(Mdb& db, int cifre);
// The next item code after `codice` (or the one before it), in the order of the codes; empty when there is none.
QString CodiceVicino(Mdb& db, const QString& codice, bool successivo);

// One use of an item code in another archive, as INDICI_R lists them.
struct Utilizzo {
    QString tabella;
    QString campo;
    QString descrizione;
    int righe = 0;
};

// The uses of an item code, one text line each under section headers, for the deletion and code-change list:
// document rows, customer and supplier order rows, price lists, jobs, customers' collection-charge item, bills of
// materials it enters and its own. `haDistintaBase` tells whether the item has a bill of materials of its own.
QStringList ListaUtilizziProdotto(Mdb& db, const QString& codice, bool* haDistintaBase = nullptr);

class RegoleProdotti {
public:
    RegoleProdotti(Globale& ge, Mdb& db);

    // The archives where `codice` is used, with the rows of each (those with none left out).
    QList<Utilizzo> Utilizzi(const QString& codice);

    // Saves `digitata` with its supplier rows. A changed code of an item in use is renamed in every archive in the
    // same transaction. `scrive` writes the item record (default: the typed values, by column).
    Esito Salva(const Scheda& memorizzata, const Scheda& digitata, const QList<QVariantMap>& fornitori,
                const std::function<void()>& scrive = {});
    // Deletes the stored item with its supplier rows; its code is cleared from documents, orders and jobs, and its
    // price-list and component rows go. An item that has its own bill of materials is refused.
    Esito Elimina(const Scheda& memorizzata, const std::function<void()>& cancella = {});

    // A new item copied from `modello`: every value but its identifier, so that nothing bound to the model (its
    // archived document) follows the copy; the code is the model's until the user changes it.
    static Scheda Sdoppia(const Scheda& modello);
    static QList<QVariantMap> SdoppiaFornitori(const QList<QVariantMap>& fornitori);

    // The barcode refusal, when the company keeps barcodes unique and another item than `codiceMemorizzato` has it.
    QString BarcodeUsato(const QString& barcode, const QString& codiceMemorizzato);
    // The question to ask before saving a barcode another item has, when the company keeps barcodes unique; empty
    // when no other item has it, when it is the one the item had, or when the user already chose to share it.
    QString DomandaBarcode(const Scheda& memorizzata, const Scheda& digitata);
    // The barcode the user chose to share with another item: the save lets it through.
    void AccettaBarcode(const QString& barcode) { barcodeAccettato_ = barcode; }

    // The steps of Salva and Elimina that precede the item's own write, for a caller that holds the item lock and
    // its transaction: the checks, then a changed code renamed in every archive (supplier rows included), or the
    // code cleared from them.
    Esito ControllaSalva(const Scheda& memorizzata, const Scheda& digitata);
    Esito PreparaEliminazione(const Scheda& memorizzata);
    // Replaces the stored supplier rows of item `codice` by `fornitori`, for a caller that holds the item lock.
    void ScriveFornitori(const QString& codice, const QList<QVariantMap>& fornitori);

private:
    Esito sottoLock(const std::function<Esito()>& lavoro);
    void cambiaCodice(const QString& vecchio, const QString& nuovo);
    void scriveScheda(const Scheda& memorizzata, const Scheda& digitata);
    QString barcodeDaChiedere(const Scheda& memorizzata, const Scheda& digitata);

    Globale& ge_;
    Mdb& db_;
    QString barcodeAccettato_;
};

// The item rules as the master-window base asks them: the item window's record is written by the window itself;
// `fornitori`, when given, gives the supplier rows each save stores with the item, in the same transaction;
// `barcodeAccettato`, the barcode the user chose to share with another item.
std::unique_ptr<windows::RegoleCodici> CreaRegoleCodiciRiga(Globale& ge, Mdb& db,
                                                            std::function<QList<QVariantMap>()> fornitori = {},
                                                            std::function<QString()> barcodeAccettato = {});

} // namespace items
