// Balance sums, the accounts/customers/suppliers look-up table and the small text routines.
#include "Contabilita/ledger/Bas_Generico.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"

#include "Corvasto/ScopedTransaction.h"

#include <QLocale>

namespace {

using namespace ledger_test;

// Journal data chosen so that each filter of LeggeSommatorie changes the result: three years, two
// sides sharing code 100, two causals beginning with APE, and one line, numdoc 9, with no header
// in Articoli. That line's 77 appears in none of the expected sums.
class Sommatorie : public LedgerFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, as the inserts below need its database.
        LedgerFixture::SetUp();
        // (anno, numdoc, date) headers and their lines: (numdoc, cfp, conto, causale, dare, avere)
        for (const char* sql : {
                 "INSERT INTO Articoli (Anno, NumDoc, Dt) VALUES (2024, 1, '2024-01-01'), (2024, 2, '2024-03-10'), "
                 "(2024, 3, '2024-12-31'), (2023, 1, '2023-06-30'), (2031, 1, '2031-02-01')",
                 "INSERT INTO Movimenti (Anno, NumDoc, CFP, Conto, Causale, ImpoDare, ImpoAvere) VALUES "
                 "(2024, 1, 'P', '100', 'APE', 500, 0), (2024, 1, 'P', '100', 'APEX', 0, 20.5), "
                 "(2024, 2, 'P', '100', 'V', 0.1, 0), (2024, 2, 'P', '100', 'V', 0.2, 0), "
                 "(2024, 2, 'P', '100', 'G', 0, 7), (2024, 2, 'C', '100', 'V', 33, 0), "
                 "(2024, 3, 'P', '100', 'V', 0, 1.15), (2023, 1, 'P', '100', 'V', 1000, 0), "
                 "(2031, 1, 'P', '100', 'V', 9, 0), (2024, 9, 'P', '100', 'V', 77, 0)",
             })
            db->Execute(QString::fromLatin1(sql));
    }
    // Returns the three output amounts as one value, so a check can name the one it needs.
    ledger::Bas_Generico::Saldi leggi(bool tutti, bool ultima, const char* conto, const char* cfp, const char* causale,
                                      int anno, QDate da, QDate a) {
        ledger::Bas_Generico::Saldi s;
        bg.LeggeSommatorie(*db, tutti, ultima, QString::fromLatin1(conto), QString::fromLatin1(cfp),
                           QString::fromLatin1(causale), anno, da, a, s.apertura, s.dare, s.avere);
        return s;
    }
    // Each test gets a new fixture and so a new object, which is why calcoli() can be compared
    // with absolute numbers.
    ledger::Bas_Generico bg{ge};
};

TEST_F(Sommatorie, PeriodAndOpeningSumsOfOneAccount) {
    struct Case {
        const char* name;
        const char* conto;
        const char* cfp;
        const char* causale;
        int anno;
        QDate da, a;
        // Expected amounts are text turned into Money by M, so 0.1 + 0.2 has to equal 0.3 exactly,
        // which doubles would not give.
        const char *apertura, *dare, *avere;
    } cases[] = {
        {"year 2024", "100", "P", "", 2024, QDate(2024, 1, 1), QDate(2024, 12, 31), "479.5", "0.3", "8.15"},
        {"causal left out", "100", "P", "G", 2024, QDate(2024, 1, 1), QDate(2024, 12, 31), "479.5", "0.3", "1.15"},
        {"no lines in range", "100", "P", "", 2024, QDate(2024, 4, 1), QDate(2024, 4, 30), "0", "0", "0"},
        {"customer with the same code", "100", "C", "", 2024, QDate(2024, 1, 1), QDate(2024, 12, 31), "0", "33", "0"},
        {"any year across two", "100", "P", "", 0, QDate(2023, 1, 1), QDate(2024, 12, 31), "479.5", "1000.3", "8.15"},
        {"open range, no horizon", "100", "P", "", 0, QDate(), QDate(), "479.5", "1009.3", "8.15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = leggi(false, false, c.conto, c.cfp, c.causale, c.anno, c.da, c.a);
        EXPECT_EQ(s.apertura, M(c.apertura));
        EXPECT_EQ(s.dare, M(c.dare));
        EXPECT_EQ(s.avere, M(c.avere));
    }
    // Six cases, six computations.
    EXPECT_EQ(bg.calcoli(), 6); // a single call never keeps its sums
}

// Follows a series through its life: the first call computes, the next ones reuse the sums even
// for another side, and the call with the second flag true closes it.
TEST_F(Sommatorie, AllAccountsSeriesComputesOnceAndABrokenSeriesNeverLeaks) {
    const QDate da(2024, 1, 1), a(2024, 12, 31);
    EXPECT_EQ(leggi(true, false, "100", "P", "", 2024, da, a).dare, M("0.3"));
    EXPECT_EQ(leggi(true, false, "100", "C", "", 2024, da, a).dare, M("33"));
    // An account with no lines reads as 0 and still serves as the closing call.
    EXPECT_EQ(leggi(true, true, "999", "P", "", 2024, da, a).dare, M("0"));
    EXPECT_EQ(bg.calcoli(), 1);
    // Same arguments as the first call, yet the count rises to 2, because the closed series kept
    // nothing. This call opens a new series and leaves it open.
    EXPECT_EQ(leggi(true, false, "100", "P", "", 2024, da, a).dare, M("0.3"));
    EXPECT_EQ(bg.calcoli(), 2);
    // The series above never ended; a call with another year gets that year's figures.
    EXPECT_EQ(leggi(true, true, "100", "P", "", 2023, QDate(2023, 1, 1), QDate(2023, 12, 31)).dare, M("1000"));
    // Kept 2024 sums were not used for 2023: the changed year forced a third computation.
    EXPECT_EQ(bg.calcoli(), 3);
}

class LookUp : public LedgerFixture {};

TEST_F(LookUp, AggiornaContiClientiFornitoriKeepsOneRowPerCodeAndSide) {
    ledger::Bas_Generico bg(ge);
    // Reads the whole table as "code|side|description|description2" rows, sorted by side and then
    // code, so a single comparison also catches extra or missing rows.
    const auto righeTabella = [&] {
        QStringList out;
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT Cod, CFP, Descrizione, Descrizione2 FROM "
                                                   "ContiClientiFornitori ORDER BY CFP, Cod"),
                                    true);
        for (; !rs->Eof(); rs->MoveNext())
            out << QStringList{rs->value(QStringLiteral("Cod")).toString(), rs->value(QStringLiteral("CFP")).toString(),
                               rs->value(QStringLiteral("Descrizione")).toString(),
                               rs->value(QStringLiteral("Descrizione2")).toString()}
                       .join(u'|');
        rs->mClose();
        return out;
    };
    // With the first flag false and the second true a row is added. C1 goes in twice, as a
    // customer and as an account, and both rows must survive.
    bg.AggiornaContiClientiFornitori(*db, false, true, QStringLiteral("C1"), {}, QStringLiteral("C"),
                                     QStringLiteral("Rossi"), QStringLiteral("S.r.l."));
    bg.AggiornaContiClientiFornitori(*db, false, true, QStringLiteral("C1"), {}, QStringLiteral("P"),
                                     QStringLiteral("Conto"), {});
    bg.AggiornaContiClientiFornitori(*db, false, true, QStringLiteral("F1"), {}, QStringLiteral("F"),
                                     QStringLiteral("Bianchi"), {});
    // With both flags false the row is found under the old code, the fifth argument, and
    // rewritten: F1 becomes F2 with a new second description.
    bg.AggiornaContiClientiFornitori(*db, false, false, QStringLiteral("F2"), QStringLiteral("F1"), QStringLiteral("F"),
                                     QStringLiteral("Bianchi"), QStringLiteral("due"));
    EXPECT_EQ(righeTabella(), (QStringList{"C1|C|Rossi|S.r.l.", "F2|F|Bianchi|due", "C1|P|Conto|"}));

    // Updating a code that is not there shows this message and then adds the row all the same, as
    // P9 in the final list proves.
    dialogs.expectMessage(QStringLiteral("funz.AggiornaContiClientiFornitori : Cod P9 non trovato"));
    bg.AggiornaContiClientiFornitori(*db, false, false, QStringLiteral("P9"), QStringLiteral("P9"), QStringLiteral("P"),
                                     QStringLiteral("Nuovo"), {});
    // The first flag true deletes, and only on the given side: C1 of the customers goes while
    // account C1 stays.
    bg.AggiornaContiClientiFornitori(*db, true, false, QStringLiteral("C1"), QStringLiteral("C1"), QStringLiteral("C"),
                                     {}, {});
    // Deleting a code that does not exist changes nothing and shows no message.
    bg.AggiornaContiClientiFornitori(*db, true, true, QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("C"), {},
                                     {});
    EXPECT_EQ(righeTabella(), (QStringList{"F2|F|Bianchi|due", "C1|P|Conto|", "P9|P|Nuovo|"}));

    // Written in the caller's transaction: a save given up takes the row with it.
    {
        // The transaction leaves its scope without a commit, so it is rolled back and C7 is not
        // among the 3 rows counted afterwards.
        corvasto::ScopedTransaction tx(ge.E());
        bg.AggiornaContiClientiFornitori(*db, false, true, QStringLiteral("C7"), {}, QStringLiteral("C"),
                                         QStringLiteral("Verdi"), {});
    }
    EXPECT_EQ(righeTabella().size(), 3);
}

TEST(Bas_GenericoText, EstraeCampoReadsDelimitedFields) {
    // Not const, because EstraeCampo changes the string it reads.
    QString riga = QStringLiteral("A12;5;L01");
    EXPECT_EQ(ledger::Bas_Generico::EstraeCampo(riga, QStringLiteral(";"), 2), QStringLiteral("5"));
    // The missing final delimiter has been added to the caller's string, and it stays there for
    // the calls that follow.
    EXPECT_EQ(riga, QStringLiteral("A12;5;L01;"));
    EXPECT_EQ(ledger::Bas_Generico::EstraeCampo(riga, QStringLiteral(";"), 3), QStringLiteral("L01"));
    // Fields count from 1; a number past the last field, like 0 below, gives an empty string.
    EXPECT_EQ(ledger::Bas_Generico::EstraeCampo(riga, QStringLiteral(";"), 4), QString());
    EXPECT_EQ(ledger::Bas_Generico::EstraeCampo(riga, QStringLiteral(";"), 0), QString());
    QString codice = QStringLiteral("A12");
    // Text without any delimiter is a single field, so 2 and 3 are empty.
    EXPECT_EQ(ledger::Bas_Generico::EstraeCampo(codice, QStringLiteral(";"), 2), QString());
    EXPECT_EQ(ledger::Bas_Generico::EstraeCampo(codice, QStringLiteral(";"), 3), QString());
    QString vuoto = QStringLiteral("A;;B");
    // Two delimiters in a row enclose an empty field; "B" is not moved up to second place.
    EXPECT_EQ(ledger::Bas_Generico::EstraeCampo(vuoto, QStringLiteral(";"), 2), QString());
    QString niente;
    EXPECT_EQ(ledger::Bas_Generico::EstraeCampo(niente, QStringLiteral(";"), 1), QString());
}

TEST(Bas_GenericoText, StingaScontiCentresTheDiscountsInTheColumn) {
    // The decimal comma expected in "7,5" comes from the default locale.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    testing_support::ScriptedDialogs dialogs;
    // "10+5" takes 4 of 10 positions, leaving 3 on each side.
    EXPECT_EQ(ledger::Bas_Generico::StingaSconti(M("10"), M("5"), M("0"), QString(10, u'#')),
              QStringLiteral("   10+5   "));
    // A zero discount is left out, but the plus sign of the second one remains.
    EXPECT_EQ(ledger::Bas_Generico::StingaSconti(M("0"), M("5"), M("0"), QString(6, u'#')), QStringLiteral("  +5  "));
    // Three spare positions split as 1 before and 2 after.
    EXPECT_EQ(ledger::Bas_Generico::StingaSconti(M("7.5"), M("0"), M("0"), QString(6, u'#')), QStringLiteral(" 7,5  "));
    // With a single spare position no padding is added, so the result is 4 characters long, not 5.
    EXPECT_EQ(ledger::Bas_Generico::StingaSconti(M("10"), M("5"), M("0"), QString(5, u'#')), QStringLiteral("10+5"));
    // Six characters do not fit in five: the message is shown and the text comes back whole, not
    // cut.
    dialogs.expectMessage(QStringLiteral("StingaSconti : Attenzione non c'è spazio sufficiente per stampare "
                                         "correttamante gli sconti"));
    EXPECT_EQ(ledger::Bas_Generico::StingaSconti(M("10"), M("5"), M("2"), QString(5, u'#')), QStringLiteral("10+5+2"));
    // The default locale belongs to the whole process, so it is set to C for the tests that
    // follow. EXPECT checks do not stop the test, so this line runs even after one fails.
    QLocale::setDefault(QLocale::c());
}

} // namespace
