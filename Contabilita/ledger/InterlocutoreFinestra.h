#pragma once
// The answers of a window to the questions and notices of the rules it runs: the dialog service, each box titled
// `caption`, a question with Yes and No, No the default. An automatic run hands in its own Interlocutore instead.

#include "Contabilita/rows/Interlocutore.h"

namespace ledger {

rows::Interlocutore InterlocutoreFinestra(const QString& caption = {});

} // namespace ledger
