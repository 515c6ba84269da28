#pragma once
// The makers of the controls windows build their pages from: buttons, typed fields (IDati) and code look-ups (Rt),
// named so that tests and the windows' handlers find them. What the options do not ask for stays the control's own.

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

class Grid;
class IDati;
class QObject;
class QPushButton;
class QScrollArea;
class QWidget;
class Rt;
namespace brelano {
class QvHelp;
}

namespace shell {

QPushButton* nuovoPulsante(QWidget* parent, const QString& nome, const QString& caption);
// A help control: the help of its key `tag`, or of "<window>-<nome>" without one.
brelano::QvHelp* nuovoHelp(QWidget* parent, const QString& nome, const QString& tag = {});

struct OpzioniCampo {
    int lunghezza = 0; // > 0 limits the text
    bool maiuscolo = false;
    int lunLabel = 0;    // > 0 fixes the width of the caption, in characters
    bool legato = false; // bound by its name to the record `tainte` of a master window
};

// A typed field of kind `tipo` (IDati types).
IDati* nuovoCampo(QWidget* parent, const QString& nome, const QString& caption, int tipo = 12,
                  const OpzioniCampo& o = {});

struct OpzioniRicerca {
    QString campoRicerca = QStringLiteral("Cod");   // the column the code is looked up by
    QString campoIngresso{};                        // the column the look-up window starts on; empty: the control's own
    QString descr1 = QStringLiteral("Descrizione"); // the column shown beside the code
    bool ancheNonEsistente = false;                 // a code that does not exist may be left in the field
    int lunCod = 0;                                 // > 0 fixes the width of the code, in characters
    int lunDescr = 0;                               // and of the description
    bool adattaColonne = false;                     // the look-up window fits its columns to their contents
    QString eventoLibero{};                         // the "..." button, with this tip; empty: none
    bool eventoBinocolo = false;                    // the binoculars only signal BinocoloClick
    bool legato = false;                            // as OpzioniCampo::legato
};

// A look-up of codes in `sorgente` (a table, stored query or SELECT), looked up as soon as a code is set.
Rt* nuovaRicerca(QWidget* parent, const QString& nome, const QString& caption, const QString& sorgente,
                 const OpzioniRicerca& o = {});

// `contenuto` in a frameless scroll area that gives it the whole width: a page taller than a small screen scrolls
// instead of making its window taller than the screen.
QScrollArea* scorrevole(QWidget* contenuto);

// Each amount column of `griglia` shows as many decimals as the field that edits it shows ("1.220,00", not "1220"):
// `colonne` pairs a column with its field; a field that is not an amount of 0 to 4 decimals is passed over.
using ColonnaCampo = std::pair<QString, const QObject*>;
void decimaliDaiCampi(Grid& griglia, const std::vector<ColonnaCampo>& colonne);
// The columns named as the typed fields inside `frame`.
void decimaliDaiCampi(Grid& griglia, const QWidget& frame);
// The columns `colonne` (column, name of its field inside `frame`).
void decimaliDaiCampi(Grid& griglia, const QWidget& frame,
                      std::initializer_list<std::pair<const char*, const char*>> colonne);

} // namespace shell
