// The sheet of a label layout: field limits, the new size's check, the scroll range and the rulers.
#include "Contabilita/labels/EtichetteFoglio.h"

#include <gtest/gtest.h>

namespace {

using labels::CampoFoglio;
using labels::Riquadro;

// LimitaCampoFoglio corrects one typed value according to its field. The two pitches are cut to
// 500 and have no lower limit, while the label counts and margins are raised to 1. The upper limit
// of the pitches does not extend to the margins, so a top margin of 900 comes back as it is.
TEST(Foglio, SheetFieldsKeepTheirLimitsOnLeaving) {
    struct Caso {
        CampoFoglio campo;
        double scritto, tenuto;
    };
    for (const Caso& c : std::vector<Caso>{
             {CampoFoglio::PassoOriz, 600, 500},
             {CampoFoglio::PassoVert, 500.5, 500},
             {CampoFoglio::PassoOriz, 0.5, 0.5}, // no lower limit here: the size's check refuses it
             {CampoFoglio::NumEtichetteVert, 0, 1},
             {CampoFoglio::NumEtichetteOriz, 40, 40},
             {CampoFoglio::MargLat, 0.5, 1},
             {CampoFoglio::MargSup, -3, 1},
             {CampoFoglio::MargSup, 900, 900},
         })
        EXPECT_EQ(labels::LimitaCampoFoglio(c.campo, c.scritto), c.tenuto) << c.scritto;
}

TEST(Foglio, ANewSizeMustHoldEveryElementOrTheOldOneStays) {
    // A refusal hands back the old size cut, not rounded, to four decimals: 100.123456 becomes
    // 100.1234, where rounding would give 100.1235.
    const labels::Dimensioni attuale{100.123456, 50};
    // Left, top, width and height. The first element reaches 10 + 70 = 80 mm across and the second
    // 30 + 15 = 45 mm down, so 80 x 45 is the smallest size that holds both. An edge that touches
    // the limit still fits.
    const std::vector<Riquadro> elementi{{10, 5, 70, 10}, {0, 30, 20, 15}};
    struct Caso {
        const char* nome;
        double oriz, vert;
        std::vector<Riquadro> elementi;
        const char* messaggio;
        double larghezza, altezza;
    };
    for (const Caso& c : std::vector<Caso>{
             {"fits", 80, 45, elementi, "", 80, 45},
             {"too narrow", 70, 45, elementi, "larghezza etichetta troppo piccola per i campi inseriti", 100.1234, 50},
             {"too short", 80, 44, elementi, "altezza etichetta troppo piccola per i campi inseriti", 100.1234, 50},
             {"both: the width only", 70, 10, elementi, "larghezza etichetta troppo piccola per i campi inseriti",
              100.1234, 50},
             {"no elements", 500, 500, {}, "", 500, 500},
             {"no width",
              0,
              45,
              {},
              "il passo orizzontale e quello verticale devono essere maggiori di zero",
              100.1234,
              50},
             {"negative height",
              80,
              -1,
              {},
              "il passo orizzontale e quello verticale devono essere maggiori di zero",
              100.1234,
              50},
         }) {
        const labels::EsitoDimensioni e = labels::ApplicaDimensioni(attuale, c.oriz, c.vert, c.elementi);
        EXPECT_EQ(e.messaggio, QString::fromUtf8(c.messaggio)) << c.nome;
        EXPECT_DOUBLE_EQ(e.tela.larghezza, c.larghezza) << c.nome;
        EXPECT_DOUBLE_EQ(e.tela.altezza, c.altezza) << c.nome;
    }
}

// A pitch of 95 gives ticks at 0, 10 up to 90, ten in all. A pitch of 100 has its last tick on the
// pitch itself.
TEST(Foglio, RulersTickEveryCentimetreUpToThePitch) {
    // Each tick becomes "mm:text@text position". On the horizontal ruler a one-digit number starts
    // 2 mm before its tick and a two-digit one 3 mm before, as in 90 to 88 and 100 to 97. On the
    // vertical ruler the offset is 3 mm for both.
    const auto ticks = [](double passo, bool oriz) {
        QStringList out;
        for (const labels::Tacca& t : labels::TaccheRighello(passo, oriz))
            out << QString::number(t.mm) + u':' + t.testo + u'@' + QString::number(t.testoMm);
        return out;
    };
    const QStringList a95 = ticks(95, true);
    ASSERT_EQ(a95.size(), 10);
    EXPECT_EQ(a95.first(), QStringLiteral("0:0@-2"));
    EXPECT_EQ(a95.last(), QStringLiteral("90:9@88"));
    EXPECT_EQ(ticks(100, true).last(), QStringLiteral("100:10@97"));
    EXPECT_EQ(ticks(20, false), (QStringList{"0:0@-3", "10:1@7", "20:2@17"}));
}

} // namespace
