#pragma once
// The wiring of a window's help controls: the services object and the window, handed to every control whose name
// begins "QVHELP" (any case) as its properties "ge" and "Frm". ApreForm does it for the windows it opens; dialogs
// opened by other windows call it themselves.

class Globale;
class QWidget;

void SettaControlliHelp(Globale& ge, QWidget* frm);
