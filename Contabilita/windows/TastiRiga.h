#pragma once
// The keys of a row editor, for every window that edits its rows one at a time in a frame: Enter in a field confirms
// the row and opens the next one (on a button it presses it; in a look-up still to find its code it is the
// look-up's); Escape leaves the row, a stored one or a new one as it was opened without a word, a new one with data
// through Elimina Riga's question. Keys with a modifier are left to the field.

#include <functional>

class QEvent;
class QKeyEvent;
class QObject;
class QWidget;

namespace windows {

struct AzioniRiga {
    std::function<bool()> aperta;   // a row is open in the frame
    std::function<void()> conferma; // Conferma Riga
    std::function<void()> nuova;    // Nuova Riga
    std::function<bool()> intatta;  // the open row is a stored one, or a new one as it was opened
    std::function<void()> lascia;   // the row closed without a word
    std::function<void()> elimina;  // Elimina Riga, with its question
};

// `filtro` watches the key presses of the frame's text fields and buttons.
void filtraTastiRiga(QWidget* frame, QObject* filtro);
// True when `tasto`, pressed in `campo` of `frame`, was the row editor's and was acted on.
bool tastoRiga(const QWidget* frame, QWidget* campo, const QKeyEvent* tasto, const AzioniRiga& azioni);
// For a window's eventFilter: true when `evento`, sent to `osservato`, is a key press in `frame` that was the row
// editor's and was acted on. `azioni` is asked for only then.
bool tastoRigaFiltrato(const QWidget* frame, QObject* osservato, QEvent* evento,
                       const std::function<AzioniRiga()>& azioni);

} // namespace windows
