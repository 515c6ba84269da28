#pragma once
// Delivery notes into an invoice: the check of a document type before a new document, the copy of a note's rows
// into the open invoice of a `documents::Documento`, the pick of a note by hand and the un-invoicing of the notes an
// invoice took. Plain rules over the model and the company file; questions and notices go to the model's
// Interlocutore.
//
//     deferred::BolleInFattura bolle(ge, db, doc);   // doc holds a new invoice of the customer
//     bolle.scegliBolla(doc.bolleDaFatturare()[0]);  // as a double click on the grid of notes to invoice

#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/ImprontaDdt.h"
#include "Globale/Esito.h"

#include <QStringList>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

class Globale;
class Mdb;

namespace deferred {

// A new document of type `tipo` may be begun: refused when the type is posted to a VAT register that names no VAT
// account (or does not exist).
quendal::Esito ControlloTipoDocumento(Globale& ge, Mdb& db, const QString& tipo);

// The reference text of a note: "DDT n." type/number " del " date, or the type's own text.
QString RiferimentoDdt(Globale& ge, Mdb& db, const QString& tipo, qint32 numero, const QDate& dt);

// What the reference text takes from the note's type: NonStTipo and NDdt.
struct ImpostazioniRiferimento {
    bool soloNumero = false;
    QString testo;
};
ImpostazioniRiferimento LeggeImpostazioniRiferimento(Globale& ge, Mdb& db, const QString& tipo);
QString RiferimentoDdt(const ImpostazioniRiferimento& tipoNota, const QString& tipo, qint32 numero, const QDate& dt);

class BolleInFattura {
public:
    BolleInFattura(Globale& ge, Mdb& db, documents::Documento& doc);

    // Options of the run (the window's check boxes).
    bool automatica = false;           // the automatic run: no header alignment, the description options apply
    bool stampaDestinazione = false;   // "Stampo destinazione dei ddt": a row with each new destination; the
                                       // document's option to begin with
    bool descrizioneProdotto = false;  // automatic: the item's description instead of the note's
    bool primaRigaDescrizione = false; // automatic: the description up to its first line break
    // The reference settings of the note types, by type code, read once for a whole automatic run: they only shape
    // the reference texts, and one run writes them all alike. Without it they are read for each note.
    std::map<QString, ImpostazioniRiferimento>* impostazioniRiferimento = nullptr;

    // Copies the note's rows into the open invoice after its reference row. False when the note is gone, has no
    // rows or a priced row lacks a price, VAT code or account; the reasons are told and kept in `motivi()`, and the
    // rows written stay (the automatic run drops the whole invoice).
    bool inserisceDdt(qint32 numero, const QString& tipo, int anno);
    // Reads the notes now, each as inserisceDdt copies it later: for a run that reads them inside the transaction in
    // which it takes them. The invoice keeps the mark of the file then, which spares its save a second reading while
    // nothing has been written since.
    void leggeNote(const std::vector<documents::Documento::BollaFatturata>& note);
    const QStringList& motivi() const { return motivi_; }

    // A note picked by hand: refused when the invoice already holds it; otherwise asks, copies it and lists it
    // among the notes the save marks. False when nothing was inserted.
    bool scegliBolla(const documents::BollaDaFatturare& bolla);

    // A new invoice: the destination rows start again.
    void nuovaFattura() {
        doc_.ultimaDestinazione().clear();
        riferimenti_.clear();
    }

    // Merges the invoice's rows that agree in everything but the quantity (lot, customer code and the two free
    // values are not carried), drops the "DDT n." reference rows this filler wrote and closes the invoice with one
    // block listing every note, three to a line. The rows are rebuilt whole before the invoice's are replaced.
    // False, with nothing changed, when the invoice has no rows.
    bool raggruppaRighe();

    // Appends one row after the invoice's last position, its amount computed from its quantity, price and discounts;
    // returns the row's Num.
    qint32 scriveRiga(documents::RigaDocumento r);

private:
    QString descrizioneDestinazione(const QVariantMap& nota) const;
    QString riferimento(const QString& tipo, qint32 numero, const QDate& dt);
    void avvisa(const QString& testo);

    Globale& ge_;
    Mdb& db_;
    documents::Documento& doc_;
    QStringList motivi_;
    std::vector<qint32> riferimenti_; // Num of the reference rows written, the only ones the merge drops
    bool arrotonda_;                  // the company's amount rounding, read once: every row of the invoice uses it
    documents::LettoreDdt lettore_;   // the notes, read with what their fingerprint takes in
    // Notes read ahead by leggeNote, until inserisceDdt copies them.
    std::map<std::tuple<QString, qint32, int>, std::optional<documents::LettoreDdt::Nota>> lette_;
};

// Un-invoicing: the customer's delivery notes of the year that invoice `numero` of type `tipoFattura` took are set
// back to be invoiced, in one transaction. Needs the rights level `kDirittiSfatturazione` and two confirmations.
inline constexpr int kDirittiSfatturazione = 50;
quendal::Esito Sfattura(Globale& ge, Mdb& db, const rows::Interlocutore& chi, const QString& tipoFattura,
                        qint32 numero);

} // namespace deferred
