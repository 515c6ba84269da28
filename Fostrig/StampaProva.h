#pragma once
// The designer's test print of the open template and the millimetre grid, drawn by the print job on the output it
// opened (printer or PDF), in millimetres of the printable area.

class Mpu;

namespace fostrig {

class Modello;

// Every field (its name when `nomi`, else its sample text), frame and image that is not deleted.
void stampaModello(Mpu& job, const Modello& m, bool nomi);

// Frame, centimetre and half-centimetre ticks with their numbers, and a grid line every centimetre.
void stampaGriglia(Mpu& job);

} // namespace fostrig
