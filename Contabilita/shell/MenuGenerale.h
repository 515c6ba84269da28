#pragma once
// The main menu as data: its headings and, in menu order, every entry with the window it opens, the help topic and
// the rights level it passes, and what it does once the window is open.

#include <QString>
#include <QStringList>
#include <vector>

namespace shell::MenuGenerale {

struct Intestazione {
    QString nome; // "menu0".."menu5" for the top-level group
    QString caption;
    QString sotto; // empty: top level
};

enum class Azione {
    ApreFinestra,     // opens `finestra` through ApreForm
    SelezioneArchivi, // company selection
    AbUtenti,         // user-rights editor
    Nessuna,          // no action
};

struct Voce {
    QString sotto;
    QString nome;
    QString caption;
    QString scorciatoia; // key sequence text, empty for none
    QString finestra;
    int help = 0;
    int diritti = 0;
    Azione azione = Azione::ApreFinestra;
    // Once open: page of the window's tab control (`tab`, -1 none); with `soloFinestra` not empty the window may
    // only be open alone, else that message and it is closed again.
    QString tab;
    int pagina = -1;
    QString soloFinestra;
    QString cfp;                // value for the label window's code field CFP
    bool registroUnico = false; // offer of the single VAT register
};

const std::vector<Intestazione>& intestazioni();
const std::vector<Voce>& voci();
const Voce* voce(const QString& nome);

// The captions of one menu with an Alt letter each: the first letter of a word not yet taken, else any letter or
// digit not yet taken, else none. A caption's own "&" is kept as text.
QStringList conTastiAlt(const QStringList& captions);

} // namespace shell::MenuGenerale
