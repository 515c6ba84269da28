#pragma once
// The value of a field widget, read and written through its user property (the look-up field's Value, a line
// edit's text, a check box's state), so that shared procedures can fill fields of any window.

#include <QVariant>

class QWidget;

namespace shell {

QVariant valoreCampo(const QWidget* campo);
// False when the widget has no writable user property.
bool impostaValoreCampo(QWidget* campo, const QVariant& valore);

} // namespace shell
