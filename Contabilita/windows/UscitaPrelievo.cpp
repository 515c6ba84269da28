/*
 * Turns the answer to one question into a bool; Yes also returns false, after running `conferma`,
 * so false alone does not tell a confirmation from a cancel.
 */
#include "Contabilita/windows/UscitaPrelievo.h"

#include "platform/Dialogs.h"

namespace windows {

bool TogliereRighePrelievo(const QString& titolo, const std::function<void()>& conferma) {
    switch (platform::dialogs().message(kDomandaChiusuraPrelievo, titolo, platform::Buttons::YesNoCancel,
                                        platform::Icon::Question, 0)) {
    case platform::Answer::Yes:
        conferma();
        return false;
    case platform::Answer::No:
        return true;
    default:
        return false;
    }
}

} // namespace windows
