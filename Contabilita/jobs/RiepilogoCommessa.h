#pragma once
// What the archives attribute to one job, in the order the summary lists it: each plan row with the supplier-order
// rows, arrivals and usages tied to it, then arrivals and usages outside the plan, then the journal rows naming the
// job; and the eight totals beside the list. Stock movements and journal rows are those dated in the range given;
// supplier-order rows are listed whatever their date. Only reads the company database.

#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

class Globale;
class Mdb;
class mRecordSet;

namespace jobs {

// How journal rows are listed: by debit and credit side, or invoice rows (row kind 5 of a VAT registration) apart
// from plain rows (row kind 0). The company option CommesseVecchioSistema other than 0 chooses the sides.
enum class ModoContabile { PerSezione, PerTipo };
ModoContabile modoContabile(Globale& ge);

struct RigaMovimento {
    QString OrdArrUt; // "Previsione", "Ordine ", "Arrivato", "Utilizzato", an account code, hyphens, or empty
    QString Descrizione, CodiceRiga, um;
    Money Quantita, Costo, Importo;
    QString Descrizione2; // the description on its own document (movements of a plan row)
    QDate Dt;             // invalid where the source has none
    QString TipoDoc;
    qint32 NumDoc = 0;
    int Anno = 0;
    qint32 Posi = 0;
    QString CS;

    // What the job print needs besides the summary's columns.
    enum class Genere { Altro, Previsione, Ordine, Arrivo, Utilizzo, Contabile };
    Genere genere = Genere::Altro; // Altro: a heading or separator of the summary
    bool fuoriPreventivo = false;
    bool avere = false;  // a journal row listed by its credit side
    bool Ut = false;     // a usage that used its plan row up
    QString umDocumento; // the unit on the order or document row
    QDate DtCons;        // an order row's expected delivery; invalid when it has none
    QString fornitore;   // an order row's supplier name
};

struct TotaliCommessa {
    Money Previsione, Ordinato, Arrivato, Utilizzato, Dare, Avere, FattVend, FattAcq;
};

struct RiepilogoCommessa {
    std::vector<RigaMovimento> righe;
    TotaliCommessa totali;
};

// Job 0 (a job not saved yet) gives no rows and zero totals.
RiepilogoCommessa riepilogoCommessa(Globale& ge, Mdb& db, qint32 numero, const QDate& dal, const QDate& al,
                                    ModoContabile modo);

// ---- the readers behind the summary, for the job situation print too

// The supplier-order rows placed for plan row `posi`, of every kind, in date order; TipoDoc is the order's kind.
std::vector<RigaMovimento> ordiniRigaCommessa(Globale& ge, Mdb& db, qint32 numero, qint32 posi);
// The stock movements of the job's position `posi` (a plan row, kPosiFuoriPreventivo) with direction `cs` ("C"
// arrived, "S" used) dated from `dal` to `al`, both included, in date order. Descrizione is the document reference
// (with the delivery-note number of an arrival) and the party; Descrizione2 the row's own text.
std::vector<RigaMovimento> movimentiCommessa(Globale& ge, Mdb& db, qint32 numero, qint32 posi, const QString& cs,
                                             const QDate& dal, const QDate& al);
// The journal rows attributed to the job whose entry is dated from `dal` to `al`, narrowed by `condizione` (" AND
// ..." on Movimenti m and Articoli a, its values in `valori`), in entry order. Importo is `importo` of the row's debit
// and credit; Descrizione has three lines: causal or counterpart, account, the row's text with protocol and entry.
std::vector<RigaMovimento> righeContabiliCommessa(Globale& ge, Mdb& db, qint32 numero, const QDate& dal,
                                                  const QDate& al, const QString& condizione,
                                                  const QVariantList& valori,
                                                  const std::function<Money(Money dare, Money avere)>& importo);

// The three lines of a journal row read with its entry (Riva, NProt, DtArticolo): the causal, or in a VAT
// registration the counterpart account; the row's account; the row's own text. For the summary and the job print the
// accounts are named by description and the third line adds the entry's protocol, number and date; for the `elenco`
// of journal rows the accounts carry their codes and the third line is the row's text alone.
QString DescriveRegistrazioneCommessa(Globale& ge, Mdb& db, mRecordSet& rs, bool elenco);

// The document rows that bill the job (PosiCommessa 99999), whatever their date.
struct RigaFatturata {
    QString TipoDoc;
    qint32 NumDoc = 0;
    QString CliFor;
    QDate Dt;
    QString Descrizione;
    Money Quantita, Importo;
    QString CodiceRiga, UM;
};
std::vector<RigaFatturata> righeFatturate(Mdb& db, qint32 numero);

} // namespace jobs
