#pragma once
// The retail chain's delivery file: for every delivery note invoiced to the chain in a period, one header record
// "01" and one record "02" per goods row; fixed-width 128-character records, Windows-1252, CR LF. Every field is
// checked before anything is written: a value that does not fit its field refuses the whole file, so the chain
// never receives a short or shifted record. A missing supplier or article code is written blank and reported.

#include "platform/Money.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Globale;
class Mdb;

namespace doclists {

struct RichiestaFilConad {
    QString TipoDoc;             // type of the invoices
    QString Cliente;             // the chain
    QDate Da, A;                 // invoice dates, both included
    bool AllDXCodArt = false;    // article codes right-aligned
    bool AllDXPuntoCons = false; // supplier and delivery-point codes right-aligned
};

struct EsitoFilConad {
    QByteArray contenuto; // the records; empty when refused
    QStringList rapporto; // the report list, line by line
    QStringList errori;   // values that do not fit: the file must not be written
    QStringList avvisi;   // codes missing, rows left out or rounded, invoices or notes without rows: still written
    QString rifiuto;      // why nothing could be built (no invoice in the period)
    int ddt = 0;          // delivery notes written
};

EsitoFilConad ComponeFilConad(Globale& ge, Mdb& db, const RichiestaFilConad& r);

// "Filconad_" type "_" customer "_" d-M-yyyy ".txt", keeping only letters, digits, '_' and '-' of type and customer.
QString NomeFileFilConad(const QString& tipoDoc, const QString& cliente, const QDate& giorno);
// The path of `nome` inside `cartella`: only the name's last part counts, so a typed name cannot leave the folder;
// empty when no usable name remains.
QString PercorsoFilConad(const QString& cartella, const QString& nome);
// Writes under a temporary name and renames it into place; false with `errore` set when it could not.
bool ScriveFilConad(const QString& percorso, const QByteArray& contenuto, QString& errore);

// Field formats of the records, for their checks.
// A whole number zero-filled to `larghezza`, a minus sign in front of its digits; nothing when it does not fit.
std::optional<QString> CampoNumerico(qint64 valore, int larghezza);
// Rounding of a rate to a whole number, halves to the even neighbour.
qint64 AliquotaIntera(Money perc);

} // namespace doclists
