#pragma once
// What the customer and the supplier order windows share around their models: the "funzioni correlate" frame of
// tab 0, the header fields moved to and from the model's header, and the window's questions and notices.

#include "Globale/Esito.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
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

// The bound fields shown from `valori`, by column; read back into `valori` (number and kind are never typed).
void caricaCampi(const QHash<QString, QWidget*>& campi, const QVariantMap& valori);
void leggeCampi(const QHash<QString, QWidget*>& campi, QVariantMap& valori);

// Yes/No with No the default; true on Yes.
bool chiedeSiNo(Globale& ge, const QString& domanda);
// OK only; an empty text (the user was told already) shows nothing.
void avvisaOk(Globale& ge, const QString& testo);

// `opera` under the wait cursor; its refusal shown. True when it refused nothing.
bool eseguito(Globale& ge, const std::function<quendal::Esito()>& opera);

} // namespace orders
