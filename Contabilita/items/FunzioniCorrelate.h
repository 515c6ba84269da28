#pragma once
// The links of the item window to the other windows that deal with items: each opens its window with the rights
// it asks, and some turn it to a page or fill it with the item shown. A window not in the program is named to the
// user instead of being opened.

#include <QString>
#include <vector>

class Globale;
class QWidget;

namespace items {

struct FunzioneCorrelata {
    const char* controllo; // the link's name
    const char* caption;
    const char* finestra;
    int help;
    int diritti;
    int paginaSSTab4 = -1; // the page of the window's SSTab4 to show; -1 leaves it
};

// The ten links of the "funzioni correlate" frame, in their order.
const std::vector<FunzioneCorrelata>& FunzioniCorrelate();

// Opens the window of a link and applies its page; the window, or nullptr when refused or not in the program.
QWidget* ApreFunzioneCorrelata(Globale& ge, const FunzioneCorrelata& f);

// The stock tab's two links: the lots of this item alone, shown at once; the tracing of this item.
void ApreEsistenzaPerLotto(Globale& ge, const QString& codice);
void ApreTracciabilita(Globale& ge, const QString& codice);

// The code table of an item's classification field, opened as it stands.
void ApreTabellaCodici(Globale& ge, const QString& finestra);

} // namespace items
