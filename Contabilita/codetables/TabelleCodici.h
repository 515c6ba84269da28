#pragma once
// The fourteen code tables as data: for each, its window, table, fields and captions, the rights level of its
// window, and which rules apply. One window class (FinestraCodici) serves them all.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class Globale;
class Mdb;

namespace windows {
class RegoleCodici;
}

namespace codetables {

// A data field of the record, bound to the column of the same name.
struct CampoCodici {
    QString nome; // control and column
    QString caption;
    int tipo = 12; // IDati type: 12 text, 10 whole number, 2 amount with two decimals
    bool maiuscolo = false;
    // A code field with look-up (Rt) instead of a typed field: its source, the table its "..." button opens, and
    // whether its binoculars open the account look-up window.
    QString sorgente;
    QString archivio;
    QString tooltipArchivio;
    bool cercaConti = false;

    bool codice() const { return !sorgente.isEmpty(); }
};

enum class Regole {
    Base,
    Magazzini,  // the warehouse "EI" opens read-only
    Categorie,  // fixed categories do not open
    CausaliMag, // load/unload flag, fixed causal "EI", own messages for codes in use
};

// A window related to the table, opened from a link on the first tab.
struct Correlata {
    QString testo;
    QString finestra;
    int help = 0;
    int diritti = 99;
};

struct TabellaCodici {
    QString finestra; // window class name
    QString caption;
    QString tabella;
    std::vector<CampoCodici> campi; // after the code field `cod`
    QString descr1;                 // look-up description columns of Rt1
    QString descr2;
    QString nuovo;         // caption of the data tab for a new record
    QString prefisso;      // caption of the data tab for an open record, before its code
    int diritti = 99;      // the level the window requires
    bool help = false;     // a help icon on tab 0
    bool helpDati = false; // and one beside the data fields
    Regole regole = Regole::Base;
    QString nota;        // hint shown above the data fields
    QString cornice;     // caption of the frame of the look-up fields
    Correlata correlata; // empty testo: none
};

const std::vector<TabellaCodici>& tabelleCodici();
// By window name, any case; nullptr when there is none.
const TabellaCodici* tabellaCodici(const QString& finestra);

// The rules a table's `regole` names.
std::unique_ptr<windows::RegoleCodici> creaRegole(Regole regole, Globale& ge, Mdb& db, const QString& tabella);

} // namespace codetables
