#pragma once
// The lot situation: the lots that arrived with what is left of each, and the search among loads or unloads, over
// every year of the company; its print on the layout template KjXProd.mod and its spreadsheet export.
//
// A lot is a load row (CS "C", NL1 not 0, any type but the opening stock "EI"); a row drawing on it carries its NL1
// in NL2. What was drawn from a lot counts every such unload row (CS "S"), whatever its item, side, type, date or year;
// a load naming a lot takes nothing from it.

#include "Contabilita/documents/Lotti.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <vector>

class Globale;
class Mdb;
class Mpu;
class XlsCls;

namespace lots {

// The filters of a tab; empty texts and invalid dates do not filter (the window gives 01/01/1980 for an empty date).
struct FiltriLotti {
    QDate Da{}, A{};
    QString CFP{}; // "C" customers, "F" suppliers
    QString CliFor{}, Prodotto{}, Lotto{};
};

enum class Ricerca {
    LottiArrivati, // the lots arrived, exhausted ones only when asked
    Carichi,       // every load that opened a lot
    Scarichi,      // the rows drawing on a lot; the lot filter looks at the lot's load
};

struct RigaLotti {
    QString CodiceRiga, DescrProdotto;
    QString Descrizione; // the movement's description, one line per CR LF
    QString Lotto;       // the lot's code, as its load bears it
    qint64 NL1 = 0;      // loads: the lot
    qint64 NL2 = 0;      // unloads: the lot drawn from
    Money Carico, Scarico, Rimanenza;
    QDate Dt;
    QString TipoDoc, Mag;
    qint64 NumDoc = 0;
    int Anno = 0;
};

// What the unload rows naming lot `nl1` in NL2 have drawn from it: the one balance every window shows.
using documents::ScaricatoDalLotto;

// Newest first.
std::vector<RigaLotti> CercaLotti(Mdb& db, Ricerca ricerca, const FiltriLotti& f, bool ancheEsauriti = true);

// What the print and the export say of the search besides its rows.
struct TestataLotti {
    Ricerca ricerca = Ricerca::LottiArrivati;
    FiltriLotti filtri;
    QString DescrProdotto, UM; // of the product filtered on, when it exists
    QString DescrCFP;          // of the side chosen
    QString RagSoc1;           // of the party chosen
};

QString TitoloLotti(Ricerca r);

// The rows on KjXProd.mod on an opened job choice; false when the template cannot be read (the engine has said so).
bool StampaLotti(Globale& ge, Mpu& st, const TestataLotti& t, const std::vector<RigaLotti>& righe,
                 const QString& mascheraQuantita);
// The heading, five empty rows, the column titles and one row per lot or movement into an opened export.
void EsportaLotti(Globale& ge, XlsCls& foglio, const TestataLotti& t, const std::vector<RigaLotti>& righe);

} // namespace lots
