#pragma once
// The automatic invoicing of the delivery notes still to invoice: the notes are grouped by customer (and
// destination), payment, agent and cash discount, and each group becomes one invoice built and saved through the
// document model. A final run saves each invoice whole or not at all; a trial run saves and prints each one inside a
// transaction that is rolled back, so the company file stays as it was.

#include "Contabilita/documents/Documento.h"
#include "Globale/Esito.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <variant>
#include <vector>

class Globale;
class Mdb;

namespace deferred {

struct OpzioniFatturazione {
    QString tipo; // the invoice type
    QDate bolleFinoADt, dtFatture;
    QString soloCliente, soloTipoDoc; // empty: all
    bool raggruppoDdt = true;         // several notes per invoice
    bool dividoPerDestinazione = false;
    bool definitiva = false; // false: trial run
    bool stampaDestinazione = false;
    bool primaRigaDescrizione = false;
    bool descrizioneProdotto = false;
};

// A group of notes that gave no invoice, and why.
struct GruppoScartato {
    QString CliFor;
    QStringList bolle;  // "type/number" of each note of the group
    QStringList motivi; // the notes' faults, or the save's refusal
};

struct EsitoFatturazione {
    std::vector<qint32> fatture; // the numbers of the invoices saved (a trial run numbers them too)
    std::vector<GruppoScartato> scartati;
    QString messaggio; // the closing message
};

// The run. Refuses before anything is written when the type does not pass its check, the notes' date limit is after
// the invoices' date, or `chi` does not confirm. `prepara` is called on each invoice's model before it is filled
// (the window hands in the print there).
std::variant<quendal::Rifiuto, EsitoFatturazione>
FatturaDdt(Globale& ge, Mdb& db, const OpzioniFatturazione& o, const documents::Interlocutore& chi,
           const std::function<void(documents::Documento&)>& prepara = {});

} // namespace deferred
