#pragma once
// The toolkit's own texts (printer and file dialogs, standard buttons, context menus) in Italian, like the rest of
// the suite. Every program of the suite calls this once, right after creating its application object.

namespace platform {

// False when the toolkit's Italian translations are not installed; the program then goes on in the toolkit's
// English.
bool installItalianTranslations();

} // namespace platform
