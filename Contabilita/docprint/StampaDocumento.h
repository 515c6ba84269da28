#pragma once
// The print of a stored sales or warehouse document on its layout template: the page header on every page, the rows
// over as many pages as they need, the VAT summary, totals and withholdings, the transport block with the caption of
// each copy, the due-date text, and the mail fields of the job. The totals are those of the document model, so the
// printed invoice says what the posting says.
//
// A batch hands in its job (confirmed, and ended by the batch); the print joins it and starts every document but the
// first on a new page. Otherwise the print asks for the output and ends its own job.

#include "Contabilita/documents/Documento.h"
#include "Globale/Esito.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

class Globale;
class Mdb;
class Mpu;
namespace tamrisk {
struct LayoutTemplate;
}

namespace docprint {

struct TipoLetto;

// A job shared by the documents of a batch.
struct LavoroCondiviso {
    explicit LavoroCondiviso(Mpu& j) : job(j) {}
    Mpu& job;
    bool primoDocumento = true; // the next document starts on the page already open
    QString voceIndice;         // the PDF outline entry of the next document, on its first page
    QString modelloCaricato;    // the template the job holds, read again only for another one
    // The document types by code, read at the first document of each: the job prints its documents alike.
    std::map<QString, std::shared_ptr<const TipoLetto>> tipi;
};

struct RichiestaStampa {
    QString tipo;
    qint32 numero = 0;
    int anno = 0;
    int copie = 1;             // the copy questions of a delivery note may raise it
    bool senzaDomande = false; // a batch: no copy questions
    bool noStampante = false;  // the enquiry's print: the printer is not offered
};

// A record by column name without regard to case, as the tables declare them; missing columns read as empty.
class Record {
public:
    Record() = default;
    explicit Record(const QVariantMap& m);
    QVariant operator[](const QString& nome) const { return valori_.value(nome.toLower()); }
    QString testo(const QString& nome) const { return (*this)[nome].toString(); }
    Money importo(const QString& nome) const;
    bool vuoto() const { return valori_.isEmpty(); }

private:
    friend Record leggeRecord(Mdb& db, const QString& sql, const QVariantList& parametri);
    QHash<QString, QVariant> valori_; // by lower-case name
};

// The first row a bound query returns; empty when none.
Record leggeRecord(Mdb& db, const QString& sql, const QVariantList& parametri);

// The printed number of a document: five digits zero-filled unless `nonRiempio` (longer numbers in full), and the
// type in front ("B1/00023") for delivery notes, receipts and movements unless `nonStTipo`.
QString TestoNumeroDocumento(qint32 numero, const QString& tipoDoc, const QString& tipoStampa, bool nonRiempio,
                             bool nonStTipo);

// The lines of `testo` no longer than `larghezza` characters (no limit when 0): a longer line goes on at its last
// blank that fits, or is split where no blank does; nothing is left out.
QStringList RigheLarghe(const QString& testo, qsizetype larghezza);
// The characters of the layout's field `campo` (its picture's length); 0 when the layout has no such field.
qsizetype LarghezzaCampo(const tamrisk::LayoutTemplate& m, const QString& campo);

// The caption of the n-th copy of a transport document.
QString DidascaliaCopia(int copia);

class StampaDocumento {
public:
    StampaDocumento(Globale& ge, Mdb& db, rows::Interlocutore chi = {});

    // Prints the document of `r` (with `condiviso`, into the batch's job). A refusal with a text when this document
    // could not be printed (its template missing or unreadable, more VAT codes than the template summarises); with
    // an empty text when nothing was to be printed (the output not confirmed, no such document).
    quendal::Esito stampa(RichiestaStampa& r, LavoroCondiviso* condiviso = nullptr);

    // The mail fields the last document gave its job.
    QString emailIndirizzo() const { return emailIndirizzo_; }

private:
    struct Stato;
    struct SommeRighe;
    // The steps of one document's print.
    std::shared_ptr<const TipoLetto> tipoLetto(const QString& tipo, LavoroCondiviso* condiviso);
    quendal::Esito caricaModello(Stato& s, LavoroCondiviso* condiviso);
    quendal::Esito leggeCorpo(Stato& s, const RichiestaStampa& r, const documents::TipoDocumento& tipoDoc);
    void chiedeCopie(Stato& s, RichiestaStampa& r);
    void leggeParte(Stato& s, const QString& tipo);
    void apreLavoro(Stato& s, bool condiviso);
    void stampaRiga(Stato& s, const documents::RigaDocumento& riga, double& y, SommeRighe& somme);
    void stampaTotali(Stato& s, const SommeRighe& somme, double& y, int copia);
    void intestazione(Stato& s);
    void saltoPagina(Stato& s, double& y);
    void descrizione(Stato& s, const QString& testo, double& y);
    void trasporto(Stato& s, int copia);
    void riepilogoIva(Stato& s, const documents::TotaleIva& t, int indice);
    void campiEmail(Stato& s);
    void datiDitta(Mpu& job);
    QVariant voceTabella(const QString& tabella, const QString& codice, const QString& campo);

    Globale& ge_;
    Mdb& db_;
    rows::Interlocutore chi_;
    QString emailIndirizzo_;
    // What stays the same from one document to the next of a batch.
    std::map<QString, QString> fileModelli_;
    std::optional<std::pair<QString, QString>> maschere_; // quantity, price
    std::set<QString> logoAvvisati_;                      // logos told unusable, once each
    std::optional<QStringList> ditta_;                    // the seller's name, then the lines under it
    std::map<QString, QVariant> voci_;                    // of code tables, by table, code and field
};

} // namespace docprint
