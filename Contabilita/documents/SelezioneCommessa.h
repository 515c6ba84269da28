#pragma once
// The job picker's rules: the open row invoices a job (its text, quantity and the price still to invoice) or moves
// stock for a job outside its plan (the item, and for an unload its last cost). Closing the job is asked of the
// row, and done by the save that stores it, so a document dropped leaves the job open.

#include "Contabilita/documents/SelezioneCarico.h"

#include <functional>

namespace documents {

enum class ModoCommessa {
    Fatturare, // a job to invoice
    Carico,    // a load attributed to a job
    Scarico,   // an unload attributed to a job
};

// The markers of the rows that name a job without a row of its plan.
constexpr qint32 kPosiFatturaCommessa = 99999;
constexpr qint32 kPosiMovimentoCommessa = 88888;

// The jobs listed: every one, or those not closed.
Query QueryCommesse(bool ancheChiuse);

struct SceltaCommessa {
    qint32 commessa = 0;
    QString prodotto;    // the movement modes: the item moved, empty for a description only
    bool chiude = false; // a job to invoice: closed when the document is saved
};
// Fills the open row from the job. A refusal with a text is told; one without (a movement with no item not
// confirmed by `chiede`) keeps the picker open.
quendal::Esito ConfermaCommessa(Documento& doc, ModoCommessa modo, const SceltaCommessa& s,
                                const std::function<bool(const QString&)>& chiede);

} // namespace documents
