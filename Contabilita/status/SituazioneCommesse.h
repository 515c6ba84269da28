#pragma once
// The situation of a range of jobs: each job's identity, plan rows with the supplier orders, arrivals and usages
// placed for them, arrivals and usages outside the plan, the invoices issued for it and the journal rows attributed
// to it, each row with its amount, and the job's eleven totals with the sale still to invoice. On the layout template
// KjSITCOMMESSE.mod or to a spreadsheet. Plain routines over the company database; nothing is written.

#include "Contabilita/status/FiltroProdotti.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

class Globale;
class Mdb;
class Mpu;
class XlsCls;

namespace status {

struct OpzioniSituazioneCommesse {
    QString Stato, DescrStato; // only jobs in this state; empty: all
    QString DaCliente, ACliente;
    qint32 DaCommessa = 0, ACommessa = 0;
    QDate DaDt, ADt, DaDtCons, ADtCons; // job date and expected delivery; none reads as 01/01/1980
    QDate DaDtx, ADtx;                  // movements and journal entries, both ends included
    bool Previsioni = true, Arrivato = true, Utilizzato = true, RegCont = true, Fatture = true;
    bool Raggruppa = false;      // movements of one product at one position summed into one row
    bool SaltoPagina = false;    // a new page before every job but the first
    bool SoloTotali = false;     // each job's totals only
    bool VecchioSistema = false; // journal rows by debit and credit (CommesseVecchioSistema), else by kind
    FiltroProdotti prodotti;
    QString MascheraQuantita, MascheraPrezzo;
};

// The eleven totals, in the order of their spreadsheet columns 10 to 20.
enum TotaleCommessa { TPrev, TOrd, TArrP, TUtilP, TArr, TUtil, TFtv, TFta, TDare, TAvere, TFatt, NumeroTotali };

struct RigaSituazioneCommessa {
    QString Codice;      // item or account
    QString Descrizione; // lines separated by CR LF
    QString Tipo;        // "Prev", "Ord", "Arr p", "Util p", "Util p*", "Arr", "Util", "ftv", "fta", "Dare", "Avere",
                         // "Fatt"
    Money Quantita, Prezzo, Importo;
};

// Rows that print together and end with a rule: a plan row with what was placed for it, or any other single row.
struct GruppoRighe {
    std::vector<RigaSituazioneCommessa> righe;
    bool pianificato = false;
};
// One section under its caption; a section without rows is not printed.
using SezioneCommessa = std::vector<GruppoRighe>;

struct MovimentazioneCommessa {
    std::vector<SezioneCommessa> sezioni;
    std::array<Money, NumeroTotali> totali{};
    Money VenditaPrevista; // Q x Prezzo of the job
    Money daFatturare() const { return VenditaPrevista - totali[TFatt]; }
};

struct TestataCommessa {
    qint32 NumDoc = 0;
    QDate Dt, DtCons;
    QString Cliente, RagSoc1, Stato, DescrStato, RifInt, SNmod, DescrInt, Note, Riferim, DescrFatt;
    qint32 Q = 0;
    Money Prezzo;
};

// The selected jobs by number.
std::vector<TestataCommessa> LeggeCommesse(Globale& ge, Mdb& db, const OpzioniSituazioneCommesse& o);
MovimentazioneCommessa LeggeMovimentazioneCommessa(Globale& ge, Mdb& db, const OpzioniSituazioneCommesse& o,
                                                   const TestataCommessa& c);

// The print on `stampa` (output confirmed, not opened); false, with nothing printed, when the template cannot be read.
bool StampaSituazioneCommesse(Globale& ge, Mdb& db, const OpzioniSituazioneCommesse& o, Mpu& stampa);
// The jobs to an opened spreadsheet: a title, the headings, then per job its heading cells, rows and totals.
void EsportaSituazioneCommesse(Globale& ge, Mdb& db, const OpzioniSituazioneCommesse& o, XlsCls& foglio);

} // namespace status
