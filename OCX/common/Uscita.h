#pragma once
// Refusing an exit from a field. Qt cannot cancel a focus change, so a field that refuses one takes the focus back
// once the change is over; meanwhile no other field judges its own exit, or two bad fields would bounce the focus
// and their messages between them for ever.

class QFocusEvent;
class QWidget;

namespace brelano {

// True when `editor`, losing the focus, is really being left for another widget of its window: not for a dialog,
// another window or a popup, not while it is hidden or disabled, not while another field takes its focus back.
bool lasciato(QWidget* editor, const QFocusEvent* event);

// Gives `editor` the focus back as soon as the event loop is free again.
void riprendeFuoco(QWidget* editor);

// True while a field is taking its focus back.
bool fuocoInRipresa();

} // namespace brelano
