#pragma once
// The list of the documents of one type of the working year: what a selection takes, the print in summary or with
// the rows, and the spreadsheet whose columns follow the type. Plain routines over the company database; no widget,
// no message box.

#include "Contabilita/items/TestiMagazzino.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

class Globale;
class Mdb;
class Mpu;
class XlsCls;

namespace doclists {

// The fields of a document type the list reads.
struct TipoElenco {
    QString Cod, Descrizione, CausaleMag, TipoStampa, CFP, Campo1, Campo2;
    bool Fatturo = false;
};
std::optional<TipoElenco> LeggeTipoElenco(Mdb& db, const QString& cod);

struct SelezioneElenco {
    TipoElenco tipo;
    int Anno = 0;
    QDate Da, A;                  // both included; an invalid date counts as 01/01/1980
    qint32 DaNum = 0, ANum = 0;   // both included
    QString CliFor, RagSocCliFor; // empty: every party
    QString Destinazione;         // the destination field's text; empty: every destination
    QString Chiave;               // empty: every key
    bool SoloDaFatturare = true;  // only with a type to invoice: the notes no invoice has taken yet
};

// The number a destination text begins with (0 when it does not begin with one).
qint32 NumeroDestinazione(const QString& testo);
// SELECT of the selected documents, each value bound, in order of date and number.
QString SqlElenco(const SelezioneElenco& s, QVariantList& parametri);

enum class ModoElenco { Sintesi, Dettaglio, Foglio };

// The heading labels of the spreadsheet for the type, in column order.
QStringList ColonneFoglioElenco(const TipoElenco& t);

// Writes the list to `stampa` (confirmed, not opened) in the summary or detailed mode, or to `foglio` (opened) in
// the spreadsheet mode. Returns the grand total: the sum of the rows' amounts in print, 0 in the spreadsheet.
Money ElencoDocumenti(Globale& ge, Mdb& db, const SelezioneElenco& s, ModoElenco modo, const items::Maschere& m,
                      Mpu* stampa, XlsCls* foglio);

} // namespace doclists
