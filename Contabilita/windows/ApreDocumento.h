#pragma once
// Opening a stored document in the document window from another window.

#include <QString>
#include <QVariant>

class Globale;
class QWidget;

namespace windows {

// The document window, when open on a document, is asked whether to drop it; a document dropped closes the window,
// which lets go of what it held. False when the user keeps it.
bool documentoLasciato(Globale& ge);

// The document window opened on document `numero` of type `tipo`, on its first tab; nullptr when the window is not
// part of the program or refuses to open.
QWidget* apreDocumento(Globale& ge, const QString& tipo, const QVariant& numero, int help, int diritti);

} // namespace windows
