#pragma once
// The pick-up of a job's plan rows into the document or supplier order open in the calling window, as a plain model.
// Rows go into the caller's work rows through a `Destinazione`; the caller saves them with its document. Leaving
// without confirming takes back exactly the rows made in this opening. Confirming with the job-state box ticked
// marks those rows so that the caller's save writes the state of their jobs ("10" ordered, "20" arrived, "30" used):
// nothing is written when the caller's document is abandoned.
//
//     jobs::DestinazioneDocumento dest(documento);  // or DestinazioneOrdineFornitore over a supplier order
//     jobs::PrelievoCommessa p(ge, db, jobs::ModoPrelievo::Scarico, dest);
//     auto righe = jobs::righePiano(db, 12);
//     if (!p.scegli(righe[0]))              // the job row chosen: refusals come back with their text
//         p.conferma(righe[0], rifInt, jobs::TestoCommessa::leggi(ge)); // with the row frame's proposal
//     p.chiude(true, true);                  // "Conferma" with the state box ticked

#include "Contabilita/jobs/Commessa.h"
#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QString>
#include <vector>

class Globale;
class Mdb;

namespace documents {
class Documento;
}
namespace orders {
class OrdineFornitore;
}

namespace jobs {

enum class ModoPrelievo { Ordine, Carico, Scarico }; // "O", "C", "S"
// The mode of the caller's code ("O", or the document's stock direction); nullopt for any other.
std::optional<ModoPrelievo> modoPrelievo(const QString& codice);
QString titoloPrelievo(ModoPrelievo modo);
QString statoPrelievo(ModoPrelievo modo);     // the job state it offers
QString rigaStatoPrelievo(ModoPrelievo modo); // how the check box names it

// A plan row with what was already ordered, arrived and used for it.
struct RigaPiano {
    qint32 NumDoc = 0, Posi = 0;
    QString CodiceRiga, Descrizione, um;
    Money Quantita, Ordinato, Arrivato, Utilizzato, CostoPrev;
    bool Ut = false;
};
std::vector<RigaPiano> righePiano(Mdb& db, qint32 commessa);

// The text a picked row carries after its description: the settings ScrittaCommessa, RifIntCommessa, NumCommessa.
struct TestoCommessa {
    QString scritta;
    bool rifInt = false, numero = false;
    static TestoCommessa leggi(Globale& ge);
    bool scrivi(Globale& ge) const;
    QString descrizione(const QString& descrizioneRiga, const QString& rifIntCommessa, qint32 commessa,
                        qint32 posi) const;
};

// A row of the caller's document as the pick-up sees it.
struct RigaDestinazione {
    qint32 num = 0, Posi = 0, Commessa = 0, PosiCommessa = 0;
    QString CodiceRiga, Descrizione;
};

// A row to write into the caller's document.
struct RigaPrelevata {
    qint32 Posi = 0;
    QString CodiceRiga, Descrizione, um;
    Money Quantita, Prezzo;
    qint32 Commessa = 0, PosiCommessa = 0;
    bool Ut = false;
};

// The caller's work rows.
class Destinazione {
public:
    virtual ~Destinazione() = default;
    virtual std::vector<RigaDestinazione> righe() const = 0;
    virtual qint32 aggiunge(const RigaPrelevata& r) = 0; // the new row's num
    virtual bool toglie(qint32 num) = 0;
    // The row's save is to set its job to `stato`.
    virtual void statoAllaRegistrazione(qint32 num, const QString& stato) = 0;
};

// The work rows of the model open in the calling window; only the new row is the model's own.
template <class Modello> class DestinazioneRighe : public Destinazione {
public:
    explicit DestinazioneRighe(Modello& m) : m_(m) {}
    std::vector<RigaDestinazione> righe() const override;
    bool toglie(qint32 num) override;
    void statoAllaRegistrazione(qint32 num, const QString& stato) override;

protected:
    Modello& m_;
};

class DestinazioneDocumento final : public DestinazioneRighe<documents::Documento> {
public:
    using DestinazioneRighe::DestinazioneRighe;
    qint32 aggiunge(const RigaPrelevata& r) override;
};

// The supplier order open in the supplier-order window: its rows are delivered today, in the item's purchase unit
// when it has one.
class DestinazioneOrdineFornitore final : public DestinazioneRighe<orders::OrdineFornitore> {
public:
    using DestinazioneRighe::DestinazioneRighe;
    qint32 aggiunge(const RigaPrelevata& r) override;
};

class PrelievoCommessa {
public:
    PrelievoCommessa(Globale& ge, Mdb& db, ModoPrelievo modo, Destinazione& dest);

    void setInterlocutore(rows::Interlocutore i) { chi_ = std::move(i); }
    ModoPrelievo modo() const { return modo_; }

    // The job row chosen: refused without item code, when already in the caller's document, or when all used.
    // Otherwise the row frame's proposal: what is still to order, to arrive or to use (never below 0), the planned
    // cost and the row's "all used".
    struct Proposta {
        Money Quantita, Prezzo;
        bool Ut = false;
    };
    quendal::Esito scegli(const RigaPiano& riga);
    const Proposta& proposta() const { return proposta_; }
    Proposta& proposta() { return proposta_; }
    // Unloads only: "all used" once what was used and this quantity reach the planned quantity.
    bool utilizzatoTotalmente(const RigaPiano& riga, const Money& quantita) const;
    // Writes the row with the proposal as the user left it; refuses quantity 0.
    quendal::Esito conferma(const RigaPiano& riga, const QString& rifIntCommessa, const TestoCommessa& testoCommessa);
    const std::vector<qint32>& righeCreate() const { return create_; }
    // A row of the summary chosen for deletion: only rows made in this opening, after kDomandaEliminaRiga.
    quendal::Esito elimina(qint32 num);
    // Leaving: `conferma` keeps the rows made (marking their jobs' state when `nuovoStato`); otherwise they are taken
    // back.
    void chiude(bool conferma, bool nuovoStato);

private:
    bool chiede(const QString& testo) const;
    void informa(const QString& testo) const;

    Globale& ge_;
    Mdb& db_;
    ModoPrelievo modo_;
    Destinazione& dest_;
    rows::Interlocutore chi_;
    Proposta proposta_;
    std::vector<qint32> create_; // nums of the rows made in this opening
};

} // namespace jobs
