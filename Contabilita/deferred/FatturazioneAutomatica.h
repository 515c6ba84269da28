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
class Mpu;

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
    QStringList nonStampate;  // invoices saved but not printed, and why
    bool emailNegata = false; // the one PDF held several customers' invoices and is mailed to none
    QString messaggio;        // the closing message
};

// What comes before the run: refused when the type does not pass its check or the notes' date limit is after the
// invoices' date; an empty refusal when `chi` does not confirm the run.
quendal::Esito ControllaFatturazione(Globale& ge, Mdb& db, const OpzioniFatturazione& o,
                                     const rows::Interlocutore& chi);

// Whether the run finds a delivery note to invoice, of a customer whose card does not leave it out: the output of the
// invoices is asked only then.
bool CiSonoDdtDaFatturare(Mdb& db, const OpzioniFatturazione& o);

// A run whose output was not asked (nothing to invoice when it was looked at) that saved invoices all the same (notes
// another workstation saved meanwhile): each one named in the result as not printed.
void NessunaStampata(EsitoFatturazione& esito);

// The run itself, after its checks. With `stampa` (a job the caller has confirmed and opened, and ends after the run)
// every invoice is printed into it right after its save, the type as the root of the PDF outline and an entry per
// invoice; a trial run prints each one before rolling it back. `prepara` is called on each invoice's model before it
// is filled.
EsitoFatturazione EseguiFatturazione(Globale& ge, Mdb& db, const OpzioniFatturazione& o, const rows::Interlocutore& chi,
                                     Mpu* stampa = nullptr,
                                     const std::function<void(documents::Documento&)>& prepara = {});

// The checks, then the run.
std::variant<quendal::Rifiuto, EsitoFatturazione>
FatturaDdt(Globale& ge, Mdb& db, const OpzioniFatturazione& o, const rows::Interlocutore& chi, Mpu* stampa = nullptr,
           const std::function<void(documents::Documento&)>& prepara = {});

} // namespace deferred
