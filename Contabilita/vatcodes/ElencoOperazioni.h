#pragma once
// The list of the year's registrations with customers or suppliers for the annual communication of operations:
// which registrations enter it by the threshold of the year and the kind of party, their totals in whole euros and
// the faults found in them. Built in memory, one list per caller: nothing is shared with another workstation.

#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Globale;
class Mdb;
class Mpu;

namespace vatcodes {

enum class ModoElenco {
    Tutto,          // every registration
    Solo3000,       // those of at least the threshold
    SoloContratto,  // those marked as part of a contract
    Contrassegnate, // with an operation kind, and of at least the threshold or marked as part of a contract
};

struct Operazione {
    bool err = false;
    qint32 art = 0;
    QString riva;
    qint32 NProt = 0, NFat = 0;
    QString Pi_cf; // "PI" by VAT number, "CF" by fiscal code only
    QString ClFo, CliFor, Ragsoc;
    QString Identificativo; // the VAT number, or the fiscal code for "CF"; empty when the party has neither
    QDate Dt, DtFat;
    Money Imponibile, Iva; // whole euros; for "CF" the taxable includes the VAT and Iva is 0
    QString Contropartita; // one line per taxable row counted: account and description
    bool Contratto = false;
    int T = 0;
    QString TipoOperaz;
    int CampoIva = 0;
    int CreatoInAutomatico = 0;
};

struct ElencoOperazioni {
    std::vector<Operazione> righe;
    // The faults to show the user, in order (only in mode Tutto and when not silent); `err` is set regardless.
    QStringList avvisi;
};

// The threshold of the year for a party known by its VAT number (`perCodiceFiscale` false) or by its fiscal code
// only; nullopt when such a party is not listed that year.
std::optional<Money> sogliaElenco(int anno, bool perCodiceFiscale);

// Builds the list of side "C" or "F" for the year. Amounts are compared with the threshold as the registration's
// exact sums, and kept rounded to the euro once per registration.
ElencoOperazioni costruisceElenco(Mdb& db, int anno, const QString& cfp, ModoElenco modo, bool silenzioso);

// The first account code of an operation's counter-account text (the text before its first blank).
QString primaContropartita(const Operazione& o);

// Marks the listed registration `art` with the operation kind `tipo` and the contract mark, on the registration and,
// for a registration made from a sales document, on that document; with `perContropartita` the kind alone also goes
// to every listed operation whose counter-account text begins with the same account code. One transaction. The rows
// of `elenco` follow. Returns a message for each operation whose sales document is not found: it is left as it was.
QStringList marcaOperazione(Mdb& db, int anno, ElencoOperazioni& elenco, qint32 art, int tipo, bool contratto,
                            bool perContropartita);

// The ";" line of one row for the telematic program (no line end): counter, VAT number or fiscal code, date as
// ddMMyyyy, taxable, VAT, list field, operation kind, 0.
QString rigaCsv(int contatore, const Operazione& o);

// Writes the rows as the telematic program reads them: one line each, Windows-1252, CR LF. The file is replaced
// whole or not at all; the error text when it cannot be written.
QString scriveCsv(const QString& percorso, const ElencoOperazioni& elenco);

// Prints the list with its page of explanations on a job whose output was chosen, and ends it. `lato` is the side's
// description ("Cliente", "Fornitore").
void stampaElencoOperazioni(Globale& ge, Mdb& db, Mpu& mpu, const QString& lato, const ElencoOperazioni& elenco);

} // namespace vatcodes
