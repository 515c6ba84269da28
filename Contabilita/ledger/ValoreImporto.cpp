/*
 * Returns a Money variant unchanged and converts other non-null values through double,
 * unconvertible text giving 0.
 */
#include "Contabilita/ledger/ValoreImporto.h"

namespace ledger {

Money ValoreImporto(const QVariant& v) {
    if (v.metaType().id() == qMetaTypeId<Money>())
        return v.value<Money>();
    return v.isNull() ? Money() : Money::fromDouble(v.toDouble());
}

} // namespace ledger
