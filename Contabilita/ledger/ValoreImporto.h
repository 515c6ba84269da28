#pragma once
// Reading an amount or quantity out of a record, for every folder that reads stored rows.

#include "platform/Money.h"

#include <QVariant>

namespace ledger {

// A quantity or amount as a record holds it (Money, or a number the engine computed); Null is 0.
Money ValoreImporto(const QVariant& v);

} // namespace ledger
