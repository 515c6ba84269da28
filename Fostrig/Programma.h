#pragma once
// What the designer program holds from its start to its end, for every window it opens: the shared state and the
// print library's output choice and screen preview, so that a test print offers the printer, the screen and a PDF
// as every print of the suite does, also on a computer without a printer.

#include "Fostrig/Stato.h"
#include "Mpu/PrintWindows.h"

namespace fostrig {

class Programma {
public:
    Programma();
    Stato stato;

private:
    tamrisk::StandardWindows finestreStampa_;
};

} // namespace fostrig
