/*
 * Registers the maker of the Ut window, which uses ge by reference.
 */
#include "Contabilita/shell/FinestreProgramma.h"

#include "Contabilita/shell/General.h"
#include "Contabilita/shell/Ut.h"

void RegistraFinestre(General& general, Globale& ge) {
    general.registraFinestra(QStringLiteral("Ut"), [&ge] { return new Ut(ge); });
}
