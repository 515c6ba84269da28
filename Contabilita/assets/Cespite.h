#pragma once
// One asset of the register as the asset window edits it: the card, a working copy of its movement rows (in year,
// causal and position order) with one row open at a time (its proposals and checks), the schedule of those rows, and
// the save and the deletion. No widget:
// questions and notices go to the Interlocutore, refusals come back as quendal::Esito.
//
//     assets::Cespite c(ge, db);
//     c.apri(4);                        // the card stays held against other workstations until pulisci()
//     c.nuovaRiga();                    // proposes the causal, the year and, for a quota, the amount
//     c.rigaAperta().Importo = ...;
//     c.confermaRiga();                 // the checks; then the card's flags and the schedule are recomputed
//     c.registra();                     // rows and card in one transaction under the assets' lock

#include "Contabilita/assets/SchedaCespite.h"
#include "Contabilita/documents/Documento.h"
#include "Contabilita/rows/ModelloRighe.h"

#include <QDate>
#include <optional>

class Globale;
class Mdb;

namespace assets {

// The card (table Cespiti).
struct DatiCespite {
    qint32 NCesp = 0;
    QString Codice;
    QString Descrizione;
    QString Cat;
    QDate Dal; // invalid: not set
    bool Usato = false;
    QString sn;
    QString Ubicaz;
    qint32 CespCorr = 0;
    int Anno = 0; // last year of movements, kept by the program
    bool AmmCompl = false;
    bool Dismesso = false;
};

// The explanation of a causal shown beside the row editor; empty for an unknown code.
QString spiegazioneCausale(const QString& cau);

// The working rows, the open row, the held card and the row operations are the base's; the model adds the card, the
// proposals and checks of a row, the schedule and the save. Rows are told apart by their stored Num.
class Cespite final : public rows::ModelloRighe<MovimentoCespite, &MovimentoCespite::Num> {
public:
    Cespite(Globale& ge, Mdb& db);
    ~Cespite() override; // where the held card's type is known

    // ---- state
    bool aperto() const override { return aperto_; }
    bool nuovoCespite() const { return nuovo_; }
    DatiCespite& dati() { return dati_; }
    const DatiCespite& dati() const { return dati_; }
    // The card by column, as the window's fields show it: no date in service is an invalid date, no reference asset
    // an empty value.
    QVariantMap valoriTestata() const override;
    void impostaTestata(const QVariantMap& valori) override;
    // The schedule of the working rows up to the last year, as last computed.
    const SchedaCespite& scheda() const { return scheda_; }
    qint32 numeroSalvato() const override { return numeroSalvato_; }

    // ---- the card
    void nuovo(const QDate& dal = {});
    // The stored asset, held against other workstations while open. A refusal with an empty text: no such asset,
    // or held elsewhere (the library has said so).
    quendal::Esito apri(qint32 numero);
    // The number of the next (or previous) stored asset after `numero`; nullopt when there is none.
    std::optional<qint32> vicino(qint32 numero, bool successivo) const;
    void pulisci() override; // no asset; the stored card let go
    // The number a new asset is expected to take.
    qint32 numeroProposto() const;
    // The last year of the working rows, written into the card.
    int ultimoAnno();
    // The card's flags and last year from the working rows, the schedule recomputed; tells when depreciation is
    // complete or the residual is below zero.
    void aggiornaStato();
    // The warnings of the reference asset and of the date in service leaving their fields; empty when none.
    QString avvisoCespiteRiferimento() const;
    QString avvisoDataEntrata() const;

    // ---- the rows
    // A new row is refused without a date in service or a category.
    quendal::Esito controllaNuovaRiga() const;
    // After those checks; warns on a disposed or completed asset, then proposes the row.
    quendal::Esito nuovaRiga() override;
    // Warns on a disposed or completed asset. A refusal with an empty text: no such row.
    quendal::Esito modificaRiga(qint32 num) override;
    // The causal field's found event: on a new row the year, percentage and amount proposals.
    void impostaCausale(const QString& cau);
    // The amount field entered: on a new quota row the amount at the row's percentage, capped at the residual.
    void propostaQuota();
    // After the window's question; a new row is only dropped. A refusal with an empty text: the user said No.
    quendal::Esito eliminaRiga() override;

    // ---- save and deletion
    // Rows and card in one transaction under the assets' lock; refused, with nothing stored, when the stored rows
    // were changed meanwhile (automatic quotas). Leaves the asset closed.
    quendal::Esito registra() override;
    // Rows and card in one transaction; refused while another asset refers to this one. Leaves the asset closed.
    quendal::Esito elimina() override;

private:
    // The checks of confermaRiga after the position, in order; a refusal leaves the row open. The warning of a year
    // past the next one is told and the row is written all the same.
    quendal::Esito completaRiga(MovimentoCespite& r) override;
    void righeCambiate() override { aggiornaStato(); }
    // By year, causal and position.
    bool precede(const MovimentoCespite& a, const MovimentoCespite& b) const override;
    void avvisaVariazioni() const; // on a disposed or completed asset
    bool haCausale(const QString& cau, qint32 escluso = 0) const;
    Money percentualeCategoria(bool primoAnno) const;

    bool aperto_ = false;
    bool nuovo_ = false;
    DatiCespite dati_;
    MovimentiCespite righeLette_; // the stored rows as read at opening
    SchedaCespite scheda_;
    qint32 numeroSalvato_ = 0;
};

// The card of a stored asset, without holding it; nullopt when there is none.
std::optional<DatiCespite> leggeCespite(Mdb& db, qint32 numero);

} // namespace assets
