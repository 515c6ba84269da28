#pragma once
// The prints of the job window: one stored job on its layout template (the shipped standard one, or a personal one
// chosen in the print settings), with its plan rows and what was ordered, arrived and used for each, the movements
// outside the plan, the journal rows by side, six totals and the invoice rows; and the journal rows attributed to
// any job within a range of dates. The print settings of the job print live in the company settings.

#include "Contabilita/jobs/RiepilogoCommessa.h"
#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Globale;
class Mdb;

namespace jobs {

// The job print's settings, section config of the company settings, read as they are stored (a file name keeps its
// case). Keys: LogoCommesse, CommesseTracciatoPersonal, CommessexTar, CommesseyTar, CommesseModulo, CommesseTipo.
struct ImpostazioniStampaCommessa {
    QString logo;              // letterhead image of the standard layout: a file of the company folder, or a full path
    bool personale = false;    // the personal layout instead of the standard one
    double xTar = 0, yTar = 0; // offsets of the standard layout, mm
    QString modulo;            // the personal layout: a layout of the Ini folder, without ".mod"
    QString tipo;              // the heading the user keeps with the settings; no print reads it

    static ImpostazioniStampaCommessa leggi(Globale& ge);
    bool scrivi(Globale& ge) const; // false when the settings could not be written
};

// Offsets above this many mm are warned about (and kept).
inline constexpr int kAllineamentoMassimo = 9;
inline const QString kAvvisoAllineamento = QStringLiteral("allineamento : valore max ammesso 9 mm");

// The six totals of one copy of the job print.
struct TotaliStampaCommessa {
    Money Previsto, Ordinato, Arrivato, Utilizzato, Dare, Avere;
};

// The stored job `numero`, `copie` times, each copy on its own pages numbered from 1. Arrivals, usages and journal
// rows are those dated from `dal` to `al`. A refusal with a text when the layout is missing or unreadable; with an
// empty text when nothing was printed (output not confirmed, no such job). `totali`: those of the last copy.
quendal::Esito StampaCommessa(Globale& ge, Mdb& db, qint32 numero, const QDate& dal, const QDate& al, int copie,
                              TotaliStampaCommessa* totali = nullptr);

// The journal rows naming a job, of entries dated from `dal` to `al`, in sections by side or, in the by-kind mode,
// invoice rows apart from plain rows. Returns the number of rows printed; nothing when the output was not confirmed.
std::optional<int> StampaRegistrazioniCommesse(Globale& ge, Mdb& db, const QDate& dal, const QDate& al,
                                               ModoContabile modo);

} // namespace jobs
