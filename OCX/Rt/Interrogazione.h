#pragma once
// The hook through which a code field opens the look-up window. The window lives with the browse grid and
// registers itself here; a code field whose binoculars find no window registered does nothing.

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

namespace brelano {

// What the code field hands to the look-up window and its grid.
struct RichiestaRicerca {
    QString caption; // "Interrogazione " and the table searched
    bool DataOra = false;
    QString CampoRitorno; // the code field's CampoRicerca: the value handed back
    QString DatabaseName;
    QString RecordSource;
    QVariantList parametri; // bound values of RecordSource's placeholders
    bool Formattazione = false;
    QString CampoIngresso;
    bool AdattaColonne = false;
    QString testo1;                // for SettaText1DaRt
    std::optional<QString> testo2; // for SettaText2: a filtered look-up of a code that was not found
};

// Shows the look-up window modally over `opener` and gives back the value chosen (invalid when none was).
using FinestraRicerca = std::function<QVariant(const RichiestaRicerca&, QWidget* opener)>;

// One window at a time; an empty function removes it.
void registraFinestraRicerca(FinestraRicerca finestra);
// Opens the registered window and gives back the value chosen; nothing when no window is registered.
std::optional<QVariant> apriFinestraRicerca(const RichiestaRicerca& r, QWidget* opener);

} // namespace brelano
