#pragma once
// What a customer order (`Ordine`) and a supplier order (`OrdineFornitore`) share over the rows base: the kind and
// number of the open document, the header of a new or stored one, the checks for rows taken up by deliveries, the
// deletion, and the hooks for the attached PDF and the print.

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/orders/ArchivioOrdini.h"
#include "Contabilita/rows/ModelloRighe.h"
#include "Globale/Esito.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Globale;
class Mdb;

namespace orders {

inline const QString kOrdine = ledger::kTipoOrdine.toString();
inline const QString kOfferta = ledger::kTipoOfferta.toString();
inline const QString kTrasformata = QStringLiteral("T"); // the state of an offer turned into an order

// What the window asks or tells on the way; the model only names the moment.
inline const QString kDomandaEliminaRiga = rows::kDomandaEliminaRiga;
inline const QString kDomandaEliminaDocumento = rows::kDomandaEliminaDocumento;
inline const QString kAvvisoRigaMovimentata =
    QStringLiteral("già movimentato: le variazioni o eliminazione della riga possono creare discordanze con la "
                   "movimentazione magazzino");
inline const QString kAvvisoOrdineMovimentato =
    QStringLiteral("ordine già movimentato: l'eliminazione può creare discordanze con la movimentazione magazzino");
inline const QString kDomandaSaldato =
    QStringLiteral("La casella 'ordine saldato' viene aggiornata automaticamente quando si registrano i movimenti di "
                   "scarico ordine\nsi vuole comunque forzarla");
inline const QString kDomandaTrasformata = QStringLiteral("passo l'offerta in stato T=trasformata in ordine");

// The side's tables: lato "C" or "F", the header and rows tables, the lock table.
struct TabelleOrdine {
    QString lato;
    QString testata;
    QString righe;
    QString blocco;
};

// Through free functions, so that this header needs none of what they read.
bool rigaOrdineMovimentata(Globale& ge, Mdb& db, const QString& lato, qint32 numero, qint32 posi);
bool ordineMovimentato(Globale& ge, Mdb& db, const QString& lato, qint32 numero);
void testataNuovoOrdine(Globale& ge, QVariantMap& testata, const QStringList& campi, const QString& lato,
                        const QString& tipo);
// Rows, links of an order and header in one transaction under the lock; refused while the document is in use.
quendal::Esito eliminaOrdine(Globale& ge, Mdb& db, const TabelleOrdine& t, qint32 numero, const QString& tipo);
bool testataEsiste(Globale& ge, Mdb& db, const TabelleOrdine& t, qint32 numero, const QString& tipo);
void eliminaRighe(Mdb& db, const TabelleOrdine& t, qint32 numero, const QString& tipo);
void chiudeScritturaOrdine(Mdb& db, const TabelleOrdine& t, bool nuovo, qint32 numero, const QString& tipo,
                           const QStringList& campiTestata, const QVariantMap& testata, qsizetype righe,
                           const QList<qint32>& posizioni);
// The header's fields `campi` of stored document `numero` of kind `tipo`, read to be copied into a new document;
// nothing when there is none (or `numero` is 0).
std::optional<QVariantMap> testataDaCopiare(Mdb& db, const TabelleOrdine& t, qint32 numero, const QString& tipo,
                                            const QStringList& campi);
// The attached PDF of a saved order: the header's ID it is filed under, its title, subject and keywords.
struct PdfOrdine {
    qint32 id = 0;
    QString titolo, soggetto, paroleChiave;
};
PdfOrdine pdfOrdine(Globale& ge, Mdb& db, const TabelleOrdine& t, qint32 numero, const QString& tipo,
                    const QVariantMap& testata);

template <class Riga> class DocumentoOrdine : public rows::ModelloRighe<Riga> {
public:
    const QString& tipo() const { return tipo_; } // kOrdine or kOfferta; empty while no document is open
    bool aperto() const override { return !tipo_.isEmpty(); }
    bool nuovoDocumento() const { return nuovo_; }
    qint32 numeroMemorizzato() const { return numeroMemorizzato_; }
    qint32 numeroSalvato() const override { return numeroSalvato_; } // the document last saved or deleted

    // The open stored row of an order was taken up by a delivery or invoice row (kAvvisoRigaMovimentata).
    bool rigaMovimentata() const {
        if (!this->rigaInModifica() || this->rigaNuova() || tipo_ != kOrdine || numeroMemorizzato_ == 0)
            return false;
        return rigaOrdineMovimentata(this->ge_, this->db_, tabelle_.lato, numeroMemorizzato_, this->posiApertura());
    }
    QString avvisoRiga() const override { return rigaMovimentata() ? kAvvisoRigaMovimentata : QString(); }
    // The stored order was taken up by a delivery or invoice row (kAvvisoOrdineMovimentato).
    bool ordineMovimentato() const {
        return tipo_ == kOrdine && numeroMemorizzato_ != 0 &&
               orders::ordineMovimentato(this->ge_, this->db_, tabelle_.lato, numeroMemorizzato_);
    }
    QString avvisoEliminazione() const override { return ordineMovimentato() ? kAvvisoOrdineMovimentato : QString(); }

    // After kDomandaEliminaDocumento: rows, links and header in one transaction; then `eliminaPdf`.
    quendal::Esito elimina() override {
        if (!aperto())
            return std::nullopt;
        if (nuovo_) {
            this->pulisci();
            return std::nullopt;
        }
        const qint32 numero = numeroMemorizzato_;
        if (const quendal::Esito esito = eliminaOrdine(this->ge_, this->db_, tabelle_, numero, tipo_))
            return esito;
        numeroSalvato_ = numero;
        if (eliminaPdf)
            eliminaPdf();
        this->informa(QStringLiteral("NumDoc ") + QString::number(numero) + QStringLiteral(" eliminato"));
        this->pulisci();
        return std::nullopt;
    }

    std::function<void()> eliminaPdf; // the archived PDF of a deleted document, after the commit
    // The attached PDF of the saved document filed under the header's ID, after the commit: its title, subject and
    // keywords.
    std::function<void(qint32 id, const QString& titolo, const QString& soggetto, const QString& paroleChiave)>
        archiviaPdf;
    // The print of the saved document, after the commit and the notice.
    std::function<void(qint32 numero, const QString& tipo)> stampa;

protected:
    DocumentoOrdine(Globale& ge, Mdb& db, const rows::CampiRiga<Riga>& campi, TabelleOrdine tabelle)
        : rows::ModelloRighe<Riga>(ge, db, campi), tabelle_(std::move(tabelle)), consegne_(tabelle_.lato) {}

    // No document: rows, header and the state of this base let go.
    void svuotaOrdine() {
        this->svuota();
        tipo_.clear();
        nuovo_ = false;
        numeroMemorizzato_ = 0;
        consegne_.svuota();
    }
    // The header of a new document of kind `tipo` (any case), dated today, with the kind's default closing notes.
    quendal::Esito nuovaTestata(const QString& tipo, const QStringList& campi) {
        const QString t = tipo.toUpper();
        if (t != kOrdine && t != kOfferta)
            return quendal::Rifiuto{QStringLiteral("tipo documento inesistente: ") + tipo};
        this->pulisci();
        tipo_ = t;
        nuovo_ = true;
        testataNuovoOrdine(this->ge_, this->testata(), campi, tabelle_.lato, t);
        if (!ultimaDtCons_.isValid())
            ultimaDtCons_ = QDate::currentDate();
        return std::nullopt;
    }
    // The stored header, held while the document is open; false when there is none or another workstation holds it
    // (the library has said so).
    bool apriTestata(const QString& tipo, qint32 numero, const QStringList& campi) {
        this->pulisci();
        auto rs = tieneTestata(this->db_, tabelle_.testata, tipo, numero);
        if (!rs)
            return false;
        this->testata() = leggeTestata(*rs, campi);
        this->testata()[QStringLiteral("NumDoc")] = numero;
        this->tiene(std::move(rs));
        tipo_ = this->testata().value(QStringLiteral("TipoDoc")).toString().toUpper();
        nuovo_ = false;
        numeroMemorizzato_ = numero;
        if (!ultimaDtCons_.isValid())
            ultimaDtCons_ = QDate::currentDate();
        return true;
    }

    // What stops a save or a fill of the document: none open (nothing to do), a row still open, or no party (refused
    // with `manca`). Nothing when it may go on.
    std::optional<quendal::Esito> impedimento(const QString& manca) const {
        if (!aperto())
            return quendal::Esito();
        if (this->rigaInModifica())
            return quendal::Rifiuto{rows::kRigaAperta};
        if (this->testata().value(QStringLiteral("CliFor")).toString().isEmpty())
            return quendal::Rifiuto{manca};
        return std::nullopt;
    }
    // Under the save's lock, before the rows are written: the number of a new document (`proposto` unless 0), or the
    // stored one once it is sure it still exists and no delivery question is pending; its stored rows deleted.
    quendal::Esito numeroInScrittura(qint32& numero, qint32 proposto, bool consegnabile) {
        if (nuovo_) {
            numero = proposto != 0 ? proposto : numeroNuovo(this->ge_, this->db_, tabelle_.testata, tipo_);
            return std::nullopt;
        }
        numero = numeroMemorizzato_;
        if (!testataEsiste(this->ge_, this->db_, tabelle_, numero, tipo_))
            return quendal::Rifiuto{QStringLiteral("il documento è stato eliminato da un'altra postazione")};
        if (consegnabile && consegne_.daChiedere(this->db_, tabelle_.righe, numero, this->righe()))
            return quendal::Rifiuto{}; // asked once the lock is let go
        eliminaRighe(this->db_, tabelle_, numero, tipo_);
        return std::nullopt;
    }
    // The end of a save's writing under the lock: every row checked there (nothing is committed otherwise), the links
    // of an order's rows, the header.
    void chiudeScrittura(qint32 numero, const QStringList& campiTestata) {
        chiudeScritturaOrdine(this->db_, tabelle_, nuovo_, numero, tipo_, campiTestata, this->testata(),
                              static_cast<qsizetype>(this->righe().size()), this->posizioni());
    }
    // The save: `scrive` (which sets the number it writes under) in one transaction under the lock, again for as long
    // as the delivery questions are answered Yes; once committed, `memorizzato`.
    quendal::Esito registraOrdine(const std::function<quendal::Esito(qint32& numero)>& scrive) {
        qint32 numero = 0;
        const quendal::Esito esito = consegne_.ripete(
            [&] {
                return this->sottoBlocco(
                    tabelle_.blocco, QStringLiteral("errore in memorizzazione: il documento non è stato memorizzato\n"),
                    [&] { return scrive(numero); });
            },
            [this](const QString& domanda) { return this->chiede(domanda); });
        if (esito)
            return esito;
        return memorizzato(numero);
    }
    // After the commit of document `numero`: its PDF filed, the notice, the print; then nothing is open.
    quendal::Esito memorizzato(qint32 numero) {
        numeroSalvato_ = numero;
        if (archiviaPdf) {
            const PdfOrdine pdf = pdfOrdine(this->ge_, this->db_, tabelle_, numero, tipo_, this->testata());
            archiviaPdf(pdf.id, pdf.titolo, pdf.soggetto, pdf.paroleChiave);
        }
        this->informa(QStringLiteral("NumDoc ") + QString::number(numero) + QStringLiteral(" memorizzato"));
        if (stampa)
            stampa(numero, tipo_);
        this->pulisci();
        return std::nullopt;
    }

    const TabelleOrdine tabelle_;
    QString tipo_;
    QDate ultimaDtCons_;
    bool nuovo_ = false;
    qint32 numeroMemorizzato_ = 0;
    qint32 numeroSalvato_ = 0;
    ConsegneOrdine consegne_;
};

} // namespace orders
