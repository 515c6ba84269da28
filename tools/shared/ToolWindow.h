#pragma once
// What the suite's small tools share: the registered working folder, the check for a running program, and the
// look of their one window.

#include <QString>

class QBoxLayout;
class QLineEdit;
class QWidget;

namespace tools {

// The working folder registered on this computer ("dirtxt" of the suite's settings); empty when there is none. Held
// by the file door from then on, as the main program holds it (platform::holdWorkingFolder).
QString registeredWorkFolder();
// False when the settings store could not be written: nothing was registered. The folder registered is held as the
// working folder in place of the one before.
bool saveRegisteredWorkFolder(const QString& folder);
// What the tools tell the user when the settings store cannot be written.
QString settingsNotWritten();

// True when a process of this computer runs a program of that name (matched without regard to case), as the
// process list shows it.
bool programRunning(const QString& name);

// The number and an Italian description of a system error (errno), as the tools show it: "13 permesso negato".
QString systemError(int errnum);

// The tools' light-blue face, fixed size from the window's measures in twips.
void setToolFace(QWidget* window, int widthTwips, int heightTwips);

} // namespace tools

namespace tools {

// Adds under `prompt` the new-folder field `NuovoDirIni` with its "sfoglia" button at its right, which fills the
// field from the folder browser or empties it when no folder is chosen.
QLineEdit* addFolderField(QWidget* window, QBoxLayout* layout, const QString& prompt);

} // namespace tools
