#pragma once
// The tie between an item's internal unit and its purchase unit: the factor of the item master (purchase units in
// one internal unit, 0 read as 1), quantity in purchase unit = quantity x factor, price in purchase unit = price /
// factor. A factor below one held to four decimals is the rounded reciprocal of a whole number (boxes of 6 are
// 0.1667): it is read as that exact fraction, so 30 pieces are 5 boxes and 5 boxes 30 pieces.

#include "platform/Money.h"

namespace orders {

class ConversioneAcquisto {
public:
    ConversioneAcquisto() = default;
    explicit ConversioneAcquisto(Money fattore);

    Money fattore() const { return fattore_; }
    bool unitaria() const { return fattore_ == Money::fromUnits(1); }

    Money quantitaInAcquisto(Money quantita) const;
    Money quantitaInInterna(Money quantitaA) const;
    Money prezzoInAcquisto(Money prezzo) const;
    Money prezzoInInterno(Money prezzoA) const;

private:
    Money fattore_ = Money::fromUnits(1);
    // Internal units in one purchase unit when the factor is the rounded reciprocal of a whole number, else 0.
    std::int64_t divisore_ = 0;
};

} // namespace orders
