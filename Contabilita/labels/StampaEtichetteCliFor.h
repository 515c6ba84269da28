#pragma once
// The address labels and envelopes of the customers or suppliers: one label of the layout for each chosen party, laid
// one after the other on the sheet's grid from a chosen first label. An envelope is a layout of one label a sheet.

#include "Contabilita/labels/ImpostazioneEtichetta.h"
#include "Contabilita/parties/StampeCliFor.h"

#include <QStringList>

class Mdb;
class Mpu;
class mRecordSet;

namespace labels {

// The parties of the side that the range and the filters choose, in code order: what the grid of the print page
// lists (COD and RAGSOC1).
parties::Interrogazione SqlPartiEtichette(bool clienti, const parties::SelezioneCliFor& sel);

// Why printing cannot start at row `daRiga`, column `daColonna` of the sheet; empty when it can.
QString RifiutoPrimaEtichetta(const ImpostazioneEtichetta& imp, int daRiga, int daColonna);

struct StampaIndirizzi {
    bool clienti = true;
    QStringList codici; // the parties, in the order their labels print
    int daRiga = 1, daColonna = 1;
    bool cornice = false; // the outline of every label
};

// What the labels print across the sheet against the printable width `larghezza` (mm): what a label prints is its
// items (data fields measured by their sample text) and, with `cornice`, its whole outline. When the last column
// runs beyond the width by no more than the left margin, `imp`'s margin is narrowed for this print and the message
// tells it; when it runs beyond it anyway, the print is refused with the message. Nothing to tell: empty message.
struct AdattamentoFoglio {
    QString messaggio;
    bool rifiutata = false;
};
AdattamentoFoglio AdattaAlFoglio(ImpostazioneEtichetta& imp, bool cornice, double larghezza);

// Prints a label for each code into the open job, which the caller ends. A code that no party has is left out and
// named in one message at the end; a label that would start below the printable height stops the print.
void StampaEtichetteCliFor(Mdb& db, const ImpostazioneEtichetta& imp, const StampaIndirizzi& s, Mpu& stampa);

// One label of the party in the current row of `rs`, its corner at (x, y).
void StampaEtichettaCliFor(mRecordSet& rs, const ImpostazioneEtichetta& imp, bool cornice, double x, double y,
                           Mpu& stampa);

} // namespace labels
