#pragma once
// What the archives attribute to one job, in the order the summary lists it: each plan row with the supplier-order
// rows, arrivals and usages tied to it, then arrivals and usages outside the plan, then the journal rows naming the
// job; and the eight totals beside the list. Stock movements and journal rows are those dated in the range given;
// supplier-order rows are listed whatever their date. Only reads the company database.

#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <vector>

class Globale;
class Mdb;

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

// The document rows that bill the job (PosiCommessa 99999), whatever their date.
struct RigaFatturata {
    QString TipoDoc;
    qint32 NumDoc = 0;
    QString CliFor;
    QDate Dt;
    QString Descrizione;
    Money Quantita, Importo;
};
std::vector<RigaFatturata> righeFatturate(Mdb& db, qint32 numero);

} // namespace jobs
