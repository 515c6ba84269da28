#pragma once
// The "funzioni correlate" frame of a record window's first tab: flat links, two a row, each opening a window.

#include <QString>
#include <functional>
#include <span>

class Globale;
class QGroupBox;
class QWidget;

namespace windows {

// A link: the window it opens, its help topic and the rights it asks.
struct Collegamento {
    const char* nome;
    const char* caption;
    const char* finestra;
    int help;
    int diritti;
};

// The frame `nome` with one link a `collegamenti`; a window the program lacks leaves its link inactive. `aperta` gets
// the window a link opened, to set it up for the caller. What the caller adds goes into the frame's QGridLayout after
// the links.
QGroupBox* funzioniCorrelate(Globale& ge, QWidget* parent, const QString& nome,
                             std::span<const Collegamento> collegamenti,
                             const std::function<void(const QString& finestra, QWidget* aperta)>& aperta);

} // namespace windows
