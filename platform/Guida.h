#pragma once
// The help documents of the suite: "<program folder>/QvHelpPdf/<key>.pdf", opened in the desktop's viewer.

class QString;

namespace platform {

// Opens the help document of `chiave`; one that is missing is named to the user in a message titled `titolo`. A key
// never names a file outside the help folder: such a key, or an empty one, opens nothing.
void apreGuida(const QString& cartellaProgramma, const QString& chiave, const QString& titolo);

} // namespace platform
