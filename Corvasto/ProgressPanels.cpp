/*
 * Keeps one unowned, program-wide pointer, null until installed; a later install replaces it.
 */
#include "Corvasto/ProgressPanels.h"

namespace corvasto {
namespace {
ProgressPanels* installed = nullptr;
}
void installProgressPanels(ProgressPanels* panels) {
    installed = panels;
}
ProgressPanels* progressPanels() {
    return installed;
}
} // namespace corvasto
