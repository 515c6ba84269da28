#pragma once
// The window classes of the program that the menu and the shared procedures open by name. Each new window of the
// program is added here once.

namespace shell {
class General;
}
class Globale;

void RegistraFinestre(shell::General& general, Globale& ge);
