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
#include <functional>
#include <map>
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

// The rows of a stored order as its window opened them, against what other documents delivered and settled while it
// stayed open. The save reads both again under its lock (daChiedere): a settled flag the user left as it was takes
// the stored one, which a delivery may have set or a deleted delivery cleared meanwhile; a stored row the user lowered
// below what was delivered stops the save for the user's Yes, asked with no lock held (ripete), and is asked about
// again when more was delivered since.
//
//     consegne.ricorda(accoda(r), r.Posi, r.Quantita, r.OrdineSaldato);   // as each stored row is read
//     consegne.ripete([&] { return sottoBlocco(..., [&] {                   // the save
//         if (consegne.daChiedere(db, "OrdiniCli_R", numero, righe())) return quendal::Esito(quendal::Rifiuto{});
//         ... write each row with consegne.saldato(r.num, r.Posi, r.OrdineSaldato) ...
//     }); }, chiede);
class ConsegneOrdine {
public:
    explicit ConsegneOrdine(QString lato) : lato_(std::move(lato)) {} // "C" customer, "F" supplier
    void svuota();
    // A stored row, known by the model's `num`, as the document was opened.
    void ricorda(qint32 num, qint32 posi, const Money& quantita, bool saldato);

    // Inside the save, under its lock, before the stored rows go: the settled flags of stored order `numero` in
    // `tabellaRighe` and what the documents delivered of each of its rows read again; true when `righe` (each with
    // num, Posi and Quantita) hold a row to ask about first, and the save must stop.
    template <class Righe> bool daChiedere(Mdb& db, const QString& tabellaRighe, qint32 numero, const Righe& righe) {
        rilegge(db, tabellaRighe, numero);
        for (const auto& r : righe)
            aggiungeSeSotto(r.num, r.Posi, r.Quantita);
        return !sotto_.empty();
    }
    // The flag to store for a row: the stored one, unless the row is new or moved or its flag was changed here.
    bool saldato(qint32 num, qint32 posi, bool saldato) const;

    // `salva` run again for as long as it stops at daChiedere and `chiede` answers Yes to the rows it names; a No is
    // a refusal with an empty text, and nothing was written.
    quendal::Esito ripete(const std::function<quendal::Esito()>& salva,
                          const std::function<bool(const QString&)>& chiede);

private:
    struct Letta {
        qint32 Posi = 0;
        Money Quantita;
        bool Saldato = false;
    };
    struct Accettata {
        Money Quantita, Consegnato;
    };
    void rilegge(Mdb& db, const QString& tabellaRighe, qint32 numero);
    // A stored row lowered here below what was delivered, and not accepted at that: its line of the question.
    void aggiungeSeSotto(qint32 num, qint32 posi, const Money& quantita);

    QString lato_;
    qint32 numero_ = 0;
    std::map<qint32, Letta> lette_;         // by num
    std::map<qint32, Accettata> accettate_; // by num
    std::map<qint32, Accettata> sotto_;     // by num: the rows the save stopped at
    QStringList righeDomanda_;              // their lines, in row order
    std::map<qint32, bool> saldati_;        // by position, as stored now
    std::map<qint32, Money> consegnati_;    // by position
};

// The header of document `numero` of kind `tipo` in `tabella`, put in edit so that no other workstation can open it
// until the recordset is closed. Null when there is no such header or another workstation holds it (the library has
// said so).
std::unique_ptr<mRecordSet> tieneTestata(Mdb& db, const QString& tabella, const QString& tipo, qint32 numero);

// The header's fields `campi` (NumDoc and TipoDoc excluded) read from `rs`, empty fields as "".
QVariantMap leggeTestata(mRecordSet& rs, const QStringList& campi);

// Each stored row of document `numero` of kind `tipo` in `tabellaRighe`, by position.
void perRigaOrdine(Mdb& db, const QString& tabellaRighe, qint32 numero, const QString& tipo,
                   const std::function<void(mRecordSet&)>& riga);

// Inside a save: throws (so the save rolls back) unless `tabellaRighe` holds exactly `attese` rows of the document.
void verificaRigheScritte(Mdb& db, const QString& tabellaRighe, qint32 numero, const QString& tipo, qsizetype attese);

// Inside a save: the header's fields `campi` (NumDoc and TipoDoc excluded) from `testata`, inserted for a new
// document, else updated; dates stored as the archive's dates.
void scriveTestata(Mdb& db, const QString& tabella, bool nuovo, qint32 numero, const QString& tipo,
                   const QStringList& campi, const QVariantMap& testata);

// The highest number of kind `tipo` in `tabella` plus one, read under its lock.
qint32 numeroNuovo(Globale& ge, Mdb& db, const QString& tabella, const QString& tipo);

} // namespace orders
