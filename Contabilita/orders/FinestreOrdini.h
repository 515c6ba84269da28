#pragma once
// What the customer and the supplier order windows share beside the row editor: the "funzioni correlate" frame of
// tab 0.

#include <QString>
#include <functional>
#include <span>

class Globale;
class QGroupBox;
class QWidget;

namespace orders {

// A link of the "funzioni correlate" frame: the window it opens, its help topic and the rights it asks.
struct Collegamento {
    const char* nome;
    const char* caption;
    const char* finestra;
    int help;
    int diritti;
};

// The frame with `collegamenti` and, last, "Personalizzazione del modello di stampa" (FunzCor08) running
// `impostazioni`. A window the program lacks leaves its link inactive. The document window opens on document type
// `tipoCarico` when the company has it; the status window on its tab `schedaStOrd`; the stock situation with its
// four quantity columns.
QGroupBox* funzioniCorrelate(Globale& ge, QWidget* parent, std::span<const Collegamento> collegamenti,
                             const QString& tipoCarico, int schedaStOrd, const std::function<void()>& impostazioni);

} // namespace orders
