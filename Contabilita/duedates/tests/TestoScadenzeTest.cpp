// The due-date text of an invoice: items in instalment order, lines under 80 characters, whole items within 255.
#include "Contabilita/duedates/TestoScadenze.h"
#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"

#include <gtest/gtest.h>

namespace {

using ledger_test::M;

// Checks how the instalments of an invoice become one line-broken text, and how a stored text is
// adapted for printing. The first tests need no database: rate() gives the slots the same date and
// a zero amount except where a pair names the slot, counted from 0, and dieci() fills them all.
// The tests on TestoScadenzeDitta start from a payment code instead, so the instalments are
// calculated before the text is made.
duedates::RateScadenze rate(std::initializer_list<std::pair<int, const char*>> voci) {
    duedates::RateScadenze r;
    r.Date.fill(QDate(2024, 3, 5));
    r.Importi.fill(Money());
    for (const auto& [i, importo] : voci)
        r.Importi[static_cast<size_t>(i)] = M(importo);
    return r;
}

// Takes the dates from rate({}) and overwrites the amounts, so that the ten slots give ten items
// of equal length and line breaks can be counted.
duedates::RateScadenze dieci(const char* importo) {
    duedates::RateScadenze r = rate({});
    r.Importi.fill(M(importo));
    return r;
}

TEST(TestoScadenze, ItemsAndLines) {
    // An amount of 8 characters, a blank, a date of 8 and a separator of 3 make 20. Three items
    // take 60; a fourth would bring the line to 80, which is already too long.
    const QString venti = QStringLiteral("1.000,00 05.03.24 - "); // 20 characters
    const QString riga3 = venti + venti + venti;
    struct Caso {
        const char* nome;
        duedates::RateScadenze rate;
        // Slots with a zero amount give no item and leave no gap, so the second and fifth follow
        // each other directly. The test is on the amount before rounding: -0.004 still gives an
        // item, printed as 0,00 without a sign.
        QString atteso;
    } casi[] = {
        {"no instalment", rate({}), QString()},
        {"one instalment", rate({{0, "100"}}), QStringLiteral("100,00 05.03.24 - ")},
        {"three fit a line, the fourth breaks it", dieci("1000"),
         riga3 + QStringLiteral("\r\n") + riga3 + QStringLiteral("\r\n") + riga3 + QStringLiteral("\r\n") + venti},
        {"only the second and fifth", rate({{1, "10"}, {4, "20.5"}}),
         QStringLiteral("10,00 05.03.24 - 20,50 05.03.24 - ")},
        {"a credit note's amount reads with its minus in front", rate({{0, "-5"}, {1, "-0.5"}}),
         QStringLiteral("-5,00 05.03.24 - -0,50 05.03.24 - ")},
        {"a million or more prints whole", rate({{0, "1234567.891"}}), QStringLiteral("1.234.567,89 05.03.24 - ")},
        {"a negative million too", rate({{0, "-1234567.891"}}), QStringLiteral("-1.234.567,89 05.03.24 - ")},
        {"what rounds to no cent has no sign", rate({{0, "-0.004"}}), QStringLiteral("0,00 05.03.24 - ")},
    };
    for (const auto& c : casi)
        EXPECT_EQ(duedates::TestoRate(c.rate), c.atteso) << c.nome;
}

TEST(TestoScadenze, DatesPrintWithATwoDigitYear) {
    duedates::RateScadenze r = rate({{0, "1"}});
    r.Date[0] = QDate(2031, 12, 9);
    EXPECT_EQ(duedates::TestoRate(r), QStringLiteral("1,00 09.12.31 - "));
}

TEST(TestoScadenze, AnItemBeyondTheFieldIsLeftOutWhole) {
    // 26 characters an item, three a line: the tenth would end at 266.
    const QString t = duedates::TestoRate(dieci("123456789"));
    // Nine items of 26 are 234 and the two breaks add 4, so 238 in all. A tenth needs a break and
    // 26 more, past the limit of 255; the break is dropped together with the item, so none is left
    // at the end.
    EXPECT_EQ(t.size(), 9 * 26 + 2 * 2);
    EXPECT_TRUE(t.endsWith(QStringLiteral("123.456.789,00 05.03.24 - ")));
    EXPECT_EQ(t.count(QStringLiteral("123.456.789,00")), 9);
}

// Texts stored in the older form print with the minus in front; new texts and the user's own stay as they are.
TEST(TestoScadenze, AStoredTextPrintsItsAmountsWithTheMinusInFront) {
    // A minus moves to the front only where the amount is followed by a date with a two-digit year
    // and the separator. "saldo 5,00- alla consegna" has no date after it, and a four-digit year
    // does not match, so both stay as typed. Line breaks and positive items are kept.
    const struct {
        const char* nome;
        const char* testo;
        const char* stampato;
    } casi[] = {
        {"older items", "5,00- 05.03.24 - 1.234.567,89- 05.04.24 - \r\n10,00 05.05.24 - ",
         "-5,00 05.03.24 - -1.234.567,89 05.04.24 - \r\n10,00 05.05.24 - "},
        {"a text written now", "-5,00 05.03.24 - -0,50 05.04.24 - ", "-5,00 05.03.24 - -0,50 05.04.24 - "},
        {"the user's own", "30-60-90 gg d.f.f.m. - saldo 5,00- alla consegna",
         "30-60-90 gg d.f.f.m. - saldo 5,00- alla consegna"},
        {"a longer date is no item", "5,00- 05.03.2024", "5,00- 05.03.2024"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(duedates::TestoScadenzeStampa(QString::fromUtf8(c.testo)), QString::fromUtf8(c.stampato)) << c.nome;
}

// Adds nothing to the ledger fixture; it supplies the database and settings that TestoScadenze
// needs to look up a payment code.
class TestoScadenzeDitta : public ledger_test::LedgerFixture {};

TEST_F(TestoScadenzeDitta, TheTermsOfTheCodeGiveTheItems) {
    // These two codes yield no items, and the result is an empty text.
    EXPECT_EQ(duedates::TestoScadenze(ge, *db, QDate(2024, 3, 15), M("122"), QStringLiteral("NESSUNO"), {}), QString());
    EXPECT_EQ(duedates::TestoScadenze(ge, *db, QDate(2024, 3, 15), M("122"), QStringLiteral("CASSA"), {}), QString());
    const QString due = duedates::TestoScadenze(ge, *db, QDate(2024, 3, 15), M("122"), QStringLiteral("R2"), {});
    // Each item ends with one separator, so two separators mean two instalments. At this length
    // both fit on one line, hence no break.
    EXPECT_EQ(due.count(QStringLiteral(" - ")), 2) << due.toStdString();
    EXPECT_FALSE(due.contains(QStringLiteral("\r\n")));
}

// An automatic run hears the calculation's notice in the window's place; no dialog is shown.
TEST_F(TestoScadenzeDitta, TheCallerHearsTheCalculationsNotice) {
    // The code asks for 11 instalments, one more than the ten slots.
    db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, "
                               "GiornoSc, Mese) VALUES ('UNDICI', '03', 1, 0, 11, 1, 0, 0)"));
    ledger_test::Ascoltatore a;
    // Too many instalments give an empty text and not the first ten. The reason reaches the
    // listener passed as the last argument, which is how a caller can tell this case from a code
    // without due dates.
    EXPECT_EQ(duedates::TestoScadenze(ge, *db, QDate(2024, 3, 15), M("122"), QStringLiteral("UNDICI"), a.chi()),
              QString());
    EXPECT_EQ(a.sentito, QStringList{QStringLiteral("il codice pagamento UNDICI prevede 11 rate: al massimo ne sono "
                                                    "previste 10, scadenze non calcolate")});
    EXPECT_TRUE(dialogs.messages().empty());
}

} // namespace
