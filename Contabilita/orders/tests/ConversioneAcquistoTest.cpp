// The tie between internal and purchase unit: a factor read as the fraction it rounds keeps whole boxes whole.
#include "Contabilita/orders/ConversioneAcquisto.h"

#include <gtest/gtest.h>

namespace {

Money M(const char* t) {
    return *Money::parse(QString::fromLatin1(t));
}

TEST(ConversioneAcquisto, QuantitiesAndPricesGoBothWaysWithoutDrift) {
    struct Caso {
        const char* fattore;
        const char* quantita; // internal unit
        const char* quantitaA;
        const char* prezzo; // per internal unit
        const char* prezzoA;
    };
    const Caso casi[] = {
        {"12", "2", "24", "72", "6"},       // a case of 12 bottles bought by the bottle
        {"0.1667", "30", "5", "0.5", "3"},  // pieces bought in boxes of 6
        {"0.0833", "36", "3", "0.25", "3"}, // boxes of 12
        {"0.4", "5", "2", "1", "2.5"},      // no whole number of pieces in a purchase unit
        {"0", "7", "7", "1.5", "1.5"},      // no factor: one unit
        {"0.3", "10", "3", "3", "10"},      // close to a third but not its rounding: taken as it is
    };
    for (const Caso& c : casi) {
        const orders::ConversioneAcquisto conv(M(c.fattore));
        EXPECT_EQ(conv.quantitaInAcquisto(M(c.quantita)), M(c.quantitaA)) << c.fattore;
        EXPECT_EQ(conv.quantitaInInterna(M(c.quantitaA)), M(c.quantita)) << c.fattore;
        EXPECT_EQ(conv.prezzoInAcquisto(M(c.prezzo)), M(c.prezzoA)) << c.fattore;
        EXPECT_EQ(conv.prezzoInInterno(M(c.prezzoA)), M(c.prezzo)) << c.fattore;
    }
}

} // namespace
