#pragma once
// The prints of the item window's movement lists on their layout templates: the movement history ("KjXProd") and
// the document rows without stock movement ("KjXProdNoMoivim"), both read from the scratch table tmpmovmag.

#include <QDate>
#include <QString>

class Globale;
class Mdb;
class Mpu;

namespace items {

struct Maschere;

enum class ElencoMovimenti { Storico, SenzaMovimento };

struct IntestazioneMovimenti {
    QString CodiceRiga, Descrizione, UM;
    QDate DaDt, AaDt;
    // The filters of the history, code and description; empty when not set.
    QString SoloMag, SoloTipoDoc;
    bool AnchePrezzi = false;
};

// Prints the lines of tmpmovmag in `locale`, in their order, on the list's template in the Ini folder, and ends the
// job, whose output the user has confirmed. When the template cannot be read (the job has said why) nothing is
// printed, the job is left unended and the result is false.
bool StampaMovimenti(Mpu& st, Globale& ge, Mdb& locale, ElencoMovimenti elenco, const IntestazioneMovimenti& i,
                     const Maschere& maschere);

} // namespace items
