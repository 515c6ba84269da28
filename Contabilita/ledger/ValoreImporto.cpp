#include "Contabilita/ledger/ValoreImporto.h"

namespace documents {

Money ValoreImporto(const QVariant& v) {
    if (v.metaType().id() == qMetaTypeId<Money>())
        return v.value<Money>();
    return v.isNull() ? Money() : Money::fromDouble(v.toDouble());
}

} // namespace documents
