#pragma once
// The printer fonts of the reports, on free fonts: the fixed-pitch device fonts of 10, 12 and 17 characters per inch
// become Liberation Mono at the size of that pitch; the usual Windows faces map to their metric-compatible twins.

#include <QColor>
#include <QString>
#include <QStringList>

namespace tamrisk {

// The family that stands for `name` here ("Courier New" -> "Liberation Mono", "Arial" -> "Liberation Sans" ...).
QString freeFamily(const QString& name);

// True when `name`, or the free family standing for it, is installed (letter case ignored).
bool fontInstalled(const QString& name);

// The fonts a layout may name: the installed families, and the usual office faces whose free twins are installed
// (layouts name them, and they print on the twins). At most 2000, with "troppi fonts installati" beyond.
QStringList fontStampante();

// Point size of the fixed-pitch font that prints `cpi` characters per inch; 0 for a pitch other than 10, 12, 17.
double pitchPointSize(int cpi);

// The 16-colour palette of texts, frames and rules. Throws std::out_of_range outside 0..15.
QColor paletteColour(int index);
// The Italian name of that colour, for legends. Throws std::out_of_range outside 0..15.
QString paletteName(int index);

} // namespace tamrisk
