#pragma once
// The automatic-invoicing panel of the document window: the notes' date limit, the invoices' date, the customer and
// note-type filters, the grouping and description options, and the run itself, printed into one job.

#include "Contabilita/deferred/FatturazioneAutomatica.h"
#include "Contabilita/documents/PannelloFatturazioneAutomatica.h"

#include <functional>

class Globale;
class IDati;
class Mdb;
class QCheckBox;
class Rt;

namespace deferred {

class PannelloFatturazione : public documents::PannelloFatturazioneAutomatica {
    Q_OBJECT
public:
    // `tipo` gives the invoice type chosen in the window; `chi` asks and tells through the window.
    PannelloFatturazione(Globale& ge, QWidget* parent = nullptr);

    // The company file and who answers; set once the window has opened it.
    void imposta(Mdb* db, rows::Interlocutore chi, std::function<QString()> tipo) override;
    // Shown on its first field, with the filters' look-ups on the company file.
    void apri() override;
    bool stampaDestinazione() const override;

    OpzioniFatturazione opzioni() const;

    // The "Conferma fatturazione automatica" button: the checks, the output once for the whole run, the run, then
    // the closing message. False when the run did not start.
    bool ConfermaFattAuto_Click();
    // "Consultare l'elenco ddt da fatturare": the list of documents by type, for level 99 only, on the first type
    // whose notes are invoiced later. False when the window did not open.
    bool Stampa5_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void DtFatture_LostFocus();

    Globale& ge_;
    Mdb* db_ = nullptr;
    rows::Interlocutore chi_;
    std::function<QString()> tipo_;
    IDati *bolleFinoADt_ = nullptr, *dtFatture_ = nullptr;
    Rt *soloCliente_ = nullptr, *soloTipoDoc_ = nullptr;
    QCheckBox *raggruppoDdt_ = nullptr, *dividoPerDestinazione_ = nullptr, *definitiva_ = nullptr,
              *stDestinazione_ = nullptr, *primaRiga_ = nullptr, *noDescrizione_ = nullptr;
};

} // namespace deferred
