#pragma once
// What windows do with their field controls as a whole: the tab order by TabIndex and control arrays.

#include <QString>

class QObject;
class QWidget;

namespace brelano {

// Chains the tab order of Frm's widgets that carry a TabIndex (the field controls, and any widget given the
// property), lowest first; widgets with the same index keep their order of creation.
void ordinaTabIndex(QWidget* Frm);

// Copies the control's own properties (those its class declares, its value excepted), its enabled state and its
// size from `da` to `a`, which must be of the same class: a new element of a control array made from element 0.
void copiaProprieta(const QObject& da, QObject& a);

} // namespace brelano
