#pragma once
// The help that F1 opens over a child window: that of the window's help control on the page shown, or the window's
// own key ("<window>-QvHelp1") where none shows. A window opened without a help topic has no help of its own and
// leaves F1 to the program's quick guide.

#include "OCX/QvHelp/QvHelp.h"

#include <optional>

class QWidget;

namespace shell {

std::optional<brelano::ChiaviHelp> HelpFinestra(const QWidget* finestra);

} // namespace shell
