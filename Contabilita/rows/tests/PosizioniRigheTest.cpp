// The positions of rows held apart: a position taken by another row is refused, the row's own is not; a new row
// goes 10 past the highest and gets a number no other row has.
#include "Contabilita/rows/PosizioniRighe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RigaTenuta {
    qint32 num;
    qint32 Posi;
};

TEST(RowPosition, ATakenPositionIsRefusedUnlessItIsTheRowsOwn) {
    EXPECT_FALSE(rows::ControllaPosizioneRiga(10, 10, {10, 20}));
    EXPECT_FALSE(rows::ControllaPosizioneRiga(30, 10, {10, 20}));
    EXPECT_FALSE(rows::ControllaPosizioneRiga(10, 0, {}));
    EXPECT_TRUE(rows::ControllaPosizioneRiga(20, 10, {10, 20}));
}

TEST(RowPosition, AHeldRowMayKeepItsPositionButNotTakeAnothers) {
    const std::vector<RigaTenuta> righe{{1, 10}, {2, 20}, {3, 30}};
    const struct {
        qint32 num, posi;
        bool rifiutata;
    } casi[] = {
        {0, 20, true},  // a new row on a taken position
        {0, 25, false}, // a new row on a free one
        {2, 20, false}, // a row kept where it is
        {2, 30, true},  // a row moved onto another
        {2, 15, false}, // a row moved to a free position
        {9, 10, true},  // a number not held is a new row
    };
    for (const auto& c : casi)
        EXPECT_EQ(rows::ControllaPosizioneRiga(c.num, c.posi, righe), c.rifiutata) << c.num << " -> " << c.posi;
}

TEST(RowPosition, ANewRowGoesTenPastTheHighestWithANumberOfItsOwn) {
    EXPECT_EQ(rows::PosizioneNuovaRiga(std::vector<RigaTenuta>{}), 10);
    EXPECT_EQ(rows::NumeroNuovaRiga(std::vector<RigaTenuta>{}), 1);
    const std::vector<RigaTenuta> righe{{4, 35}, {7, 10}, {2, 20}};
    EXPECT_EQ(rows::PosizioneNuovaRiga(righe), 45);
    EXPECT_EQ(rows::NumeroNuovaRiga(righe), 8);
}

} // namespace
