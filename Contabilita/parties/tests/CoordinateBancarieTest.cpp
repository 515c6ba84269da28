// The one check of IBAN, ABI, CAB and account numbers that the bank and party windows and the bank files share.
#include "Contabilita/parties/CoordinateBancarie.h"

#include <gtest/gtest.h>

namespace {

using namespace parties;

// The verdicts fix the order of the checks. A wrong character wins over a wrong length: the
// 28-character case ending in a slash and the three-character IT6 both give Caratteri. Wrong check
// digits win over a wrong CIN: with 56 swapped to 65 the letter X is wrong too, yet the verdict is
// CifreControllo. Cin is therefore reached only with check digits that fit, as in IT64Y: turning X
// (33) into Y (34) lowers the remainder modulo 97 by 4, and 64 in place of 60 makes up for it.
TEST(CoordinateBancarie, IbanVerdicts) {
    struct Case {
        const char* iban;
        DifettoIban atteso;
    } cases[] = {
        {"IT60X0542811101000000123456", DifettoIban::Nessuno},
        {"it60 x054 2811 1010 0000 0123 456", DifettoIban::Nessuno}, // lower case, grouped as printed
        {"IT60-X054-2811-1010-0000-0123-456", DifettoIban::Nessuno},
        {"SM86U0322509800000000270100", DifettoIban::Nessuno},
        {"DE89370400440532013000", DifettoIban::Nessuno},
        {"FR1420041010050500013M02606", DifettoIban::Nessuno},
        {"GB82WEST12345698765432", DifettoIban::Nessuno},
        {"NL91ABNA0417164300", DifettoIban::Nessuno},
        {"NO9386011117947", DifettoIban::Nessuno}, // the shortest
        {"MT84MALT011000012345MTLCAST001S", DifettoIban::Nessuno},
        {"IT33Q0306905000000000004321", DifettoIban::Nessuno}, // the demo company's suppliers
        {"IT17L0200801600000012345678", DifettoIban::Nessuno},
        {"IT60X05428111010000001234", DifettoIban::Lunghezza},
        {"DE8937040044053201300", DifettoIban::Lunghezza},
        {"XX82WEST12345698765432", DifettoIban::Paese},
        {"US64SVBKUS6S3300958879", DifettoIban::Paese},
        {"IT60X0542811101000000123456/", DifettoIban::Caratteri},
        {"IT6", DifettoIban::Caratteri},
        {"IT6AX0542811101000000123456", DifettoIban::Formato}, // check digits not digits
        {"IT6000542811101000000123456", DifettoIban::Formato}, // a digit where the check letter goes
        {"GB82WEST1234569876543A", DifettoIban::Formato},
        {"IT61X0542811101000000123456", DifettoIban::CifreControllo},
        {"IT60X0542811101000000123465", DifettoIban::CifreControllo}, // two digits swapped
        {"IT64Y0542811101000000123456", DifettoIban::Cin},            // check digits right for a wrong letter
    };
    // The IBAN is streamed into the failure, since the assertion line is the same for the whole
    // table.
    for (const Case& c : cases)
        EXPECT_EQ(ControllaIban(QString::fromLatin1(c.iban)), c.atteso) << c.iban;
}

// The fault is passed in beside the text. The message shows the IBAN in capitals without its
// spaces, and the wrong-length wording adds the length due for that country: 25 characters were
// typed, 27 are expected.
TEST(CoordinateBancarie, MessagesNameTheFault) {
    EXPECT_EQ(MessaggioIban(QStringLiteral("it60 x054 2811 1010 0000 0123 4"), DifettoIban::Lunghezza),
              QStringLiteral("IBAN IT60X05428111010000001234 non valido (lunghezza errata: per il paese IT sono 27 "
                             "caratteri)"));
    EXPECT_EQ(MotivoIban(QStringLiteral("XX00"), DifettoIban::Paese), QStringLiteral("paese XX sconosciuto"));
    EXPECT_EQ(MotivoIban(QStringLiteral("IT64Y0542811101000000123456"), DifettoIban::Cin),
              QStringLiteral("CIN errato"));
    // QString compares a null and an empty string as equal, so either satisfies this check.
    EXPECT_EQ(MessaggioIban(QStringLiteral("IT60X0542811101000000123456"), DifettoIban::Nessuno), QString());
}

TEST(CoordinateBancarie, CodesAndAccountsInTheirStoredForm) {
    struct Case {
        const char* valore;
        // An empty string here means accepted and left empty, which differs from refused.
        const char* codice; // nullptr: refused
    } cases[] = {
        {"5428", "05428"},  {" 05428 ", "05428"}, {"1", "00001"},      {"", ""},
        {"0542A", nullptr}, {"054281", nullptr},  {"05 428", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> r = CodiceAbiCab(QString::fromLatin1(c.valore));
        // The null pointer is tested before any conversion, because fromLatin1 turns it into an
        // empty string and a refusal would then look like the accepted empty code.
        if (c.codice)
            EXPECT_EQ(r, QString::fromLatin1(c.codice)) << c.valore;
        else
            EXPECT_FALSE(r) << c.valore;
    }
    EXPECT_EQ(ContoIban(QStringLiteral("cc 4321 ")), QStringLiteral("000000CC4321"));
    // The account goes in already padded to twelve characters, since the letter depends on the
    // position of each digit.
    EXPECT_EQ(CinItaliano(QStringLiteral("05428"), QStringLiteral("11101"), QStringLiteral("000000123456")), u'X');
}

TEST(CoordinateBancarie, IbanFromAndToTheMastersParts) {
    // An Italian IBAN typed with a short ABI, lower case and a short account joins as the bank writes it.
    EXPECT_EQ(IbanDaParti({QStringLiteral("it60"), QStringLiteral("x"), QStringLiteral("5428"), QStringLiteral("11101"),
                           QStringLiteral("123456")}),
              QStringLiteral("IT60X0542811101000000123456"));
    // A foreign IBAN has its first four characters in the first part and the rest in the account,
    // with the three Italian parts empty.
    EXPECT_EQ(IbanDaParti({QStringLiteral("DE89"), {}, {}, {}, QStringLiteral("3704 0044 0532 0130 00")}),
              QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(IbanDaParti({}), QString());

    const std::optional<PartiIban> p = PartiDaIban(QStringLiteral("it60 x054 2811 1010 0000 0123 456"));
    // Fatal on failure, because the next check dereferences the optional.
    ASSERT_TRUE(p);
    EXPECT_EQ(QStringList({p->CinInt, p->Cin, p->Abi, p->Cab, p->Conto}),
              (QStringList{QStringLiteral("IT60"), QStringLiteral("X"), QStringLiteral("05428"),
                           QStringLiteral("11101"), QStringLiteral("000000123456")}));
    // This IBAN is valid, but it has no Italian parts to split into, so a foreign one joined above
    // does not come back through this function.
    EXPECT_FALSE(PartiDaIban(QStringLiteral("DE89370400440532013000")));
    EXPECT_FALSE(PartiDaIban(QStringLiteral("IT60X05428111010000001234")));
}

} // namespace
