#pragma once
// What the stock tab of the item window shows about one item: the quantities by warehouse and the costs as text
// lines, its movement history with the running stock, the document rows that move no stock, and the sources of the
// delivery-note lists. Plain functions over the company database; the lists are written into the scratch table
// tmpmovmag of the window's scratch database, one line a row, numbered in order.

#include "Contabilita/items/SorgenteGriglia.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

class Mdb;

namespace items {

// One line of tmpmovmag.
struct RigaMovimento {
    QString Descrizione;
    QString Car_Scar;
    Money Q1, Q2, Q3, Prezzo;
    QString Descrizione2;
    QDate Dt;
    QString TipoDoc;
    qint32 NumDoc = 0;
    int Anno = 0;
    qint32 Posi = 0;
    QString Mag;
};

struct FiltroMovimenti {
    QString CodiceRiga;
    int Anno = 0;
    QDate DaDt, AaDt;
    QString SoloMag; // empty: every warehouse
    QString TipoDoc; // empty: every document type
    bool AnchePrezzi = false;
    // Of a history longer than 100 rows only the first 81 are read, and a notice line ends it.
    bool Limitato = false;
};

// The loads and unloads of the item in the year, by date, document type and number: the opening line (movements
// before DaDt, when there are any and a row falls in the range), one line a movement in the range with the stock
// after it, and the totals line (or the notice line when cut short).
std::vector<RigaMovimento> StoricoMovimenti(Mdb& ditta, const FiltroMovimenti& f);
// Rows of any year that carry the item and move no stock, at their discounted price.
std::vector<RigaMovimento> DocumentiSenzaMovimento(Mdb& ditta, const QString& codiceRiga);
// Empties tmpmovmag of `locale` and writes the lines in their order.
void ScriveMovimenti(Mdb& locale, const std::vector<RigaMovimento>& righe);

// The notice line's text: the history was cut short.
QString AvvisoMovimentiSuccessivi();

// Grid sources over tmpmovmag. With a document-type filter the running figure is the sum of that type's rows.
QString SorgenteStorico(bool perTipoDoc);
QString SorgenteStoricoVuota();
QString SorgenteSenzaMovimento();

// The loads of the item still to unload (all of them with `ancheScaricati`), on the company database.
SorgenteGriglia SorgenteDdt(const QString& codiceRiga, bool ancheScaricati);
// The unload rows that drew on the load numbered `progr`; none for a load never drawn on (0 or Null).
SorgenteGriglia SorgenteDettaglioDdt(const QVariant& progr);

// The two lists of the stock summary: existence by warehouse, total, ordered, committed and available; last and
// average cost and last load. `nuovo`: an item not saved yet, for which nothing is read.
struct RigheSituazione {
    QStringList quantita;
    QStringList costi;
};
RigheSituazione SituazionePerMagazzini(Mdb& ditta, int anno, const QString& codiceRiga, bool nuovo,
                                       const Maschere& maschere);

} // namespace items
