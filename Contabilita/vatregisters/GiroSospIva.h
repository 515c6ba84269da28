#pragma once
// Suspended-VAT invoices of register "6" once paid: the move to another register (the reversal of the invoice's
// entry, the same invoice registered again under a new protocol, the payment with its due date closed, the invoice
// marked as moved), all in one transaction under the journal's numbering lock (an invoice of another company's
// archive is marked in that archive's commit, which follows this company's and is completed from its record); and
// the print that compares the year's registers "6" and "7". Nothing here shows anything: refusals come back as
// quendal::Rifiuto, warnings as texts to show after the commit.
//
//     DatiGiro d{2024, 5, "7", QDate(2024, 6, 30), true, "PAG", "CASSA"};
//     auto esito = EseguiGiro(ge, db, db, *scadenzario, d);   // the invoice's archive may be the company's own
//     StampaConfronto(ge, db, job, true, avvisa);

#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <variant>
#include <vector>

class Globale;
class Mdb;
class Mpu;

namespace vatregisters {

// The register suspended-VAT invoices are registered in, and the one their VAT is proposed to move to.
inline const QString kRegistroSospeso = QStringLiteral("6");
inline const QString kRegistroPagate = QStringLiteral("7");

// The accounting archive of company `ditta`: the path its INI file names, taken inside the company's own folder
// when bare, and refused when it leads outside the installation's data folder.
std::variant<quendal::Rifiuto, QString> ArchivioContabileDitta(Globale& ge, const QString& ditta);

// An accounting archive an invoice to move may be read from.
struct ArchivioNoto {
    QString Ditta;
    QString Percorso;
};
// The company's own archive first, then those of the installation's other companies with its VAT number.
std::vector<ArchivioNoto> ArchiviNoti(Globale& ge);

struct DatiGiro {
    int AnnoFattura = 0; // the year the invoice is registered in, in its archive
    qint32 NProt = 0;    // its protocol in register "6"
    QString Riva = kRegistroPagate;
    QDate Dt; // the date of every entry written
    bool RegistrazionePagamento = true;
    QString Causale, Contropartita; // of the payment entry
};

struct EsitoGiro {
    qint32 Storno = 0, Registrazione = 0, Pagamento = 0; // entry numbers, 0 for none
    qint32 NProt = 0;                                    // protocol of the new registration
    bool ScadenzaAggiornata = false;
    QStringList Righe;  // the message, one line each
    QStringList Avvisi; // to show before it
};

// The checks before anything is read under the lock: an invoice picked, the payment's data, the register, and a date
// outside the periods printed in final form on it.
quendal::Esito ControllaGiro(Globale& ge, Mdb& db, const DatiGiro& d);

// Moves the invoice read from `origine` (the company's own archive or another known one, opened on the same
// engine) into the working year of `db`; `scadenzario` is the company's due-date archive. Everything is committed
// together or nothing is; from another company's archive, whose folder commits after this company's, the commit
// here decides: it records the move (GiriIva), and a program ended before the invoice's mark in its archive was
// committed leaves the mark to CompletaGiri, which every run from that archive calls first (its texts lead the
// result's), and an invoice whose move is recorded is refused. `primaDelCommit` is called with every write done,
// just before the commit. Under the
// journal's lock, which the final VAT prints and the closing runs also take first, a date in a period already printed
// in final form on the receiving register is refused as a document's is, and a working year whose closing entries
// exist asks `chiede` first, with nothing held (none: refused, and told why).
std::variant<quendal::Rifiuto, EsitoGiro> EseguiGiro(Globale& ge, Mdb& db, Mdb& origine, Mdb& scadenzario,
                                                     const DatiGiro& d,
                                                     const std::function<void()>& primaDelCommit = {},
                                                     const std::function<bool(const QString&)>& chiede = {});

// Completes the moves from another company's archive recorded in `db` whose invoice's mark there is not known to be
// committed: the invoice, still the one the registration holds and not marked, is marked as moved; one marked by
// this move only has it noted. `origine`: only the moves from that archive (a run or the list of the giro window);
// none: from each known archive that has any (the company's opening). Gives what to tell the user, one text each:
// each mark completed, and each move whose invoice is gone or marked by another registration (told once: it is noted
// as seen).
QStringList CompletaGiri(Globale& ge, Mdb& db, Mdb* origine = nullptr);

// Closes the invoice's open due date as paid: the first whose amount is the invoice's, otherwise all its open
// instalments when together they make it. False when none fits.
bool AggiornaScadenzaPagata(Mdb& scadenzario, const QString& cfp, const QString& conto, qint32 nFat, const QDate& dtFat,
                            Money importo);

// The year's invoices of register "6" against those of register "7", with the four totals; `dettaglio` lists
// every invoice. Prints on a job whose output is chosen and ends it.
void StampaConfronto(Globale& ge, Mdb& db, Mpu& st, bool dettaglio, const std::function<void(const QString&)>& avvisa);

} // namespace vatregisters
