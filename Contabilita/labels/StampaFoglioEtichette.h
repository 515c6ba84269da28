#pragma once
// The label-sheet print: a number of equal labels of one format (a row of Etichette and its elements in Etichette_r),
// all filled from one data record, laid on the sheet's grid row by row, a new page as each sheet fills. Everything
// is drawn through the caller's open print job; the caller confirms the output, opens the job and ends it.
//
// Grid: the label in row r, column c (from 1) has its corner at (MargLat + (c - 1) * PassoOriz,
// MargSup + (r - 1) * PassoVert), in millimetres.

#include <QString>
#include <memory>

class Globale;
class Mdb;
class Mpu;
class mRecordSet;

namespace labels {

// A label's place on the sheet: row and column from 1 and the top-left corner in millimetres.
struct PosizioneEtichetta {
    int riga = 1;
    int colonna = 1;
    double x = 0;
    double y = 0;
};

// One element of a format, as read from its Etichette_r row.
struct ElementoEtichetta {
    QString Campo; // "00" fixed text, "IM" image, "CO" frame, otherwise the campo of an EtichetteCampi row
    QString Scritta;
    QString FontName;
    double FontSize = 0;
    bool FontBold = false;
    double Left = 0, Top = 0, Width = 0, Height = 0; // mm from the label's corner
    double Sp = 0;                                   // frame line, mm
    int tipobarcode = 0;                             // 0 text, 1 EAN, 2 Code 39, 3 interleaved 2 of 5
    QString Maschera;
    QString FileImm;
};
ElementoEtichetta elementoDaRecord(mRecordSet& rs);

// The most lines a text element prints; further lines are left out.
constexpr int MaxRigheTesto = 30;

// The row of Etichette of `codice` in `formato` (left open for the caller) and `pos` on the label of row `primaRiga`,
// column `primaColonna`. False, with its message shown, when the format does not exist, when its counts or pitches
// cannot make a sheet, or when the sheet has no label at the wanted row or column.
bool LeggeFormatoEtichette(const QString& codice, PosizioneEtichetta& pos, std::unique_ptr<mRecordSet>& formato,
                           Mdb& db, int primaRiga = 1, int primaColonna = 1);

// Prints `copie` labels of format `codice` from the current row of `rs`, which is not moved, starting at the label of
// row `primaRiga`, column `primaColonna` (the first of the sheet unless asked otherwise). On return `pos` holds the
// label the next one would take. Problems are told to the user as they come; nothing is thrown for them.
void StampaFoglioEtichette(Globale& ge, const QString& codice, PosizioneEtichetta& pos, int copie, mRecordSet& rs,
                           Mpu& stampa, Mdb& db, int primaRiga = 1, int primaColonna = 1);

// Prints `testo` as element `el` of the label whose corner is (x, y): one line per CR LF, FontSize / 3 mm apart; a
// frame's caption is set in by 0.2 mm plus its line.
void StampaCampoEtichetta(const QString& testo, const ElementoEtichetta& el, double x, double y, Mpu& stampa);

} // namespace labels
