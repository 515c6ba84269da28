#pragma once
// The window classes of the program that the menu and the shared procedures open by name. Each new window of the
// program is added here once.

class General;
class Globale;

void RegistraFinestre(General& general, Globale& ge);
