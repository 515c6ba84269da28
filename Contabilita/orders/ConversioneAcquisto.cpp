/*
 * Converts quantities and prices between an item's internal and purchase units. The constructor
 * chooses between an exact whole divisor and the plain factor, and the four conversions follow
 * that choice.
 */
#include "Contabilita/orders/ConversioneAcquisto.h"

namespace orders {

ConversioneAcquisto::ConversioneAcquisto(Money fattore) {
    if (fattore.isZero())
        fattore = Money::fromUnits(1);
    fattore_ = fattore;
    const Money uno = Money::fromUnits(1);
    if (fattore > Money() && fattore < uno) {
        // For 0.1667 the reciprocal 5.9988 rounds to 6, and 1/6 gives 0.1667 back, so the divisor
        // is 6. For 0.3 it rounds to 3, but 1/3 is 0.3333, so the factor stays.
        const Money reciproco = uno.dividedBy(fattore).rounded(0);
        const std::int64_t n = reciproco.raw() / Money::Scale;
        if (n > 1 && uno.dividedBy(Money::fromUnits(n)) == fattore)
            divisore_ = n;
    }
}

Money ConversioneAcquisto::quantitaInAcquisto(Money q) const {
    return divisore_ ? q.dividedBy(Money::fromUnits(divisore_)) : q.times(fattore_);
}

Money ConversioneAcquisto::quantitaInInterna(Money qa) const {
    return divisore_ ? qa * divisore_ : qa.dividedBy(fattore_);
}

Money ConversioneAcquisto::prezzoInAcquisto(Money p) const {
    return divisore_ ? p * divisore_ : p.dividedBy(fattore_);
}

Money ConversioneAcquisto::prezzoInInterno(Money pa) const {
    return divisore_ ? pa.dividedBy(Money::fromUnits(divisore_)) : pa.times(fattore_);
}

} // namespace orders
