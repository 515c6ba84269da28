#pragma once
// The rows of the documents of one type of one customer or supplier in the working year, within ranges of dates and
// item codes, printed with the totals of the loading and the unloading rows. Plain routines; no widget.

#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QVariantList>

class Globale;
class Mdb;
class Mpu;

namespace doclists {

struct SelezioneMovimenti {
    QString TipoDoc, DescrizioneTipo, CausaleTipo; // the type and its stock causal
    QString CFP;                                   // "C" or "F": the side the party is on
    QString CliFor, RagSoc;
    int Anno = 0;
    QDate Da, A;               // both included; an invalid date counts as 01/01/1980
    QString DaCodice, ACodice; // item codes compared as text, both included
    bool PerCodice = true;     // else by description
};

// SELECT of the rows, each value bound, in the order asked.
QString SqlMovimenti(const SelezioneMovimenti& s, QVariantList& parametri);

struct TotaliMovimenti {
    Money Carico, Scarico; // a row whose CS is not "C" (an unload, or a row that moves no stock) counts as unload
    int righe = 0;
};

// The print on `stampa` (confirmed, not opened); the caller ends it.
TotaliMovimenti StampaMovimentiCliFor(Globale& ge, Mdb& db, const SelezioneMovimenti& s,
                                      const QString& mascheraQuantita, Mpu& stampa);

} // namespace doclists
