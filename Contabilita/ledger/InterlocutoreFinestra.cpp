/*
 * Builds the two callbacks through which rules that know no window can ask and notify by dialog
 * box.
 */
#include "Contabilita/ledger/InterlocutoreFinestra.h"

#include "platform/Dialogs.h"

namespace ledger {

rows::Interlocutore InterlocutoreFinestra(const QString& caption) {
    // Both lambdas copy the caption, because they outlive the reference passed in.
    return {[caption](const QString& domanda) {
                return platform::dialogs().message(domanda, caption, platform::Buttons::YesNo, platform::Icon::Question,
                                                   1) == platform::Answer::Yes;
            },
            [caption](const QString& testo) { platform::dialogs().message(testo, caption); }};
}

} // namespace ledger
