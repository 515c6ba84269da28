#pragma once
// The four label prints of the label window: the checks of each print tab, the
// one record a print reads, and the print itself through the label-sheet
// printer. No widget: the window hands in what its fields hold.

#include "Globale/Esito.h"

#include <QDate>
#include <QString>
#include <QVariantList>

class Globale;
class Mdb;

namespace labels {

// The print tabs by the layout type they print.
enum class FonteEtichette { Movimenti, Prodotti, Ddt, Libere };

struct RichiestaStampa {
    FonteEtichette fonte = FonteEtichette::Prodotti;
    QString etichetta;  // the layout's code
    QVariant copie;     // as typed: empty, a number
    QString codiceRiga; // movements and items
    // movements: the chosen row; delivery notes: the document
    QString tipoDoc;
    qint32 numDoc = 0;
    int anno = 0;
    qint32 posi = 0;
};

// The layout type of a print tab.
QString TipoFonte(FonteEtichette f);

// The tab's checks, in its order, each with its text.
quendal::Esito ControllaStampa(const RichiestaStampa& r);

struct RecordStampa {
    QString sql;
    QVariantList parametri;
    QString nonTrovato; // the message when it finds no row
};
RecordStampa RecordDaStampare(const RichiestaStampa& r);

// Asks the output (printer or PDF), reads the record and prints that many
// labels of it from the first label of the sheet. Nothing is read when the
// output dialog is cancelled; a record not found is reported and no label
// printed. Refusals of the checks come back; the rest is told to the user as it
// comes.
quendal::Esito StampaEtichette(Globale& ge, Mdb& db, const RichiestaStampa& r);

// The number of labels proposed for a movement: one per unit moved (the checks
// refuse more than a print takes).
qint64 CopieDaMovimento(double carichi, double scarichi);

} // namespace labels
