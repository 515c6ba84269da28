#pragma once
// The toolkit's own texts (printer and file dialogs, standard buttons, context menus) in Italian, like the rest of
// the suite. A program calls useItalianLocale before creating its application object and installItalianTranslations
// right after.

class QFileInfo;
class QString;

namespace platform {

// The toolkit reads the system locale from the environment once, when the application object is made: the file
// dialog's dates and sizes then read as an Italian user expects, whatever the session's language.
void useItalianLocale();

// False when the toolkit's Italian translations are not installed; the program then goes on in the toolkit's
// English. Also keeps the C library's number format neutral, since file formats are written with it, and gives the
// environment back to the programs this one starts.
bool installItalianTranslations();

// The kind of a file as the file dialog lists it ("Cartella", "File pdf"): the toolkit's own names are English.
QString italianFileType(const QFileInfo& info);

} // namespace platform
