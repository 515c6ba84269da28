/*
 * Fills the shared state's printer font when the program object is built.
 */
#include "Fostrig/Programma.h"

namespace fostrig {

Programma::Programma() {
    stato.FontStampante = fontStampante();
}

} // namespace fostrig
