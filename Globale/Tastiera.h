#pragma once
// The keyboard in the program's child windows: each opens with its first field focused, and each of its buttons
// keeps an Alt letter of its own. Alt with a letter that a menu of the main window also has would be taken by
// neither (Qt finds the key ambiguous and only moves the focus), so a window's buttons never use the menus' letters.

#include <QChar>
#include <QSet>

class QWidget;

namespace quendal {

// The letters Alt gives to the menus of the main window's menu bar, in capitals.
QSet<QChar> LettereMenu(QWidget* finestraPrincipale);

// Gives every button (and every label with a buddy) of `frm` that has an Alt letter one that neither `riservate`
// nor another of them has: a letter is kept when free, else the first free initial of a word of the caption is
// taken, else any free letter of it; with none free the button is left without one.
void AssegnaTastiAlt(QWidget* frm, QSet<QChar> riservate);

// The letter Alt gives to `testo` ("&Conferma" -> 'C'), in capitals; a null character when it has none.
QChar LetteraAlt(const QString& testo);

// Puts the focus on the first field of `frm`'s Tab chain, unless one of its fields has it already.
void FocusPrimoCampo(QWidget* frm);

} // namespace quendal
