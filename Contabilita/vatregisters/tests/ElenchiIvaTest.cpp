// The lists of the single VAT register window read back from their PDF: the deferred-VAT invoices of a register,
// the final settlements of the year; and the deletion of the year's final prints.
#include "Contabilita/vatregisters/ElenchiIva.h"
#include "Contabilita/vatregisters/Liquidazione.h"
#include "Contabilita/vatregisters/tests/FixtureIva.h"
#include "Mpu/tests/PrintTestSupport.h"

#include <QRegularExpression>
#include <QSet>

namespace {

using vatregisters_test::FixtureIva;

// Fixture for the list tests. Each test stores entries, prints a list on a PDF job through pagine,
// and compares the text read back by righe, so layout, order and amounts are checked as they come
// out on paper.
class ElenchiIva : public FixtureIva {
protected:
    // The pages of a list printed by `stampa` on a PDF job, at the list's pitch.
    QStringList pagine(const std::function<void(Mpu&)>& stampa, double passo) {
        // The counter rises before each print, giving elenco1.pdf, elenco2.pdf and so on. A test
        // that prints twice therefore can't read its first list again in place of the second.
        const QString pdf = company.workDir() + QStringLiteral("/elenco%1.pdf").arg(++stampe_);
        mpu_test::PdfJob job(pdf);
        EXPECT_TRUE(job.job.ConfermaStampa(false, &job.host));
        // The PDF is read while the job object still exists, so the list function must have
        // finished its output by the time it returns.
        stampa(job.job);
        return mpu_test::pdfPages(pdf, passo);
    }
    // Puts the lines of all pages into one list. Empty lines are kept, because some tests check
    // them, but page boundaries are lost. Trimming makes a line's length count from its first
    // printed character.
    static QStringList righe(const QStringList& pagine) {
        QStringList out;
        for (const QString& p : pagine)
            for (const QString& r : p.split(u'\n'))
                out << r.trimmed();
        return out;
    }
    int stampe_ = 0;
};

TEST_F(ElenchiIva, TheDeferredInvoiceListTakesPaidOrUnpaidInvoicesOfEveryYear) {
    // 1 January 1980 as the date paid marks an invoice as still open. DateFattSosp also gives this
    // date for both ends when it finds nothing.
    const QDate aperta(1980, 1, 1);
    // Entered in 2023 and still unpaid, with a higher protocol number than the 2024 ones: it shows
    // both that earlier years are taken and that the order follows the number, not the date.
    registra(QStringLiteral("V"), 12, QDate(2023, 11, 5), QStringLiteral("C01"), {{"22", "100", "22"}}, true, aperta,
             QStringLiteral("VECCHIA APERTA"));
    // Two VAT rows under one protocol number, so this invoice must come out as two printed rows.
    registra(QStringLiteral("V"), 2, QDate(kAnno, 2, 1), QStringLiteral("C01"),
             {{"22", "1000", "220"}, {"10", "50", "5"}}, true, aperta, QStringLiteral("DUE ALIQUOTE"));
    // The only paid one: entered on 9 February, paid on 15 March. The two dates differ so that the
    // checks can tell which of them is used.
    registra(QStringLiteral("V"), 3, QDate(kAnno, 2, 9), QStringLiteral("C01"), {{"22", "400", "88"}}, true,
             QDate(kAnno, 3, 15), QStringLiteral("GIA INCASSATA"));
    // Never listed: not deferred, another register.
    registra(QStringLiteral("V"), 4, QDate(kAnno, 2, 10), QStringLiteral("C01"), {{"22", "9", "1.98"}}, false, aperta,
             QStringLiteral("ORDINARIA"));
    registra(QStringLiteral("A"), 1, QDate(kAnno, 1, 3), QStringLiteral("F01"), {{"22", "7", "1.54"}}, true, aperta,
             QStringLiteral("ACQUISTO"));

    using vatregisters::DateFattSosp;
    // The pair holds the first and last entry date of the matching invoices: false looks at the
    // unpaid ones (numbers 12 and 2), true at the paid ones. With a single paid invoice both ends
    // are 9 February, its entry date and not its payment date.
    EXPECT_EQ(DateFattSosp(*db, QStringLiteral("V"), false), std::make_pair(QDate(2023, 11, 5), QDate(kAnno, 2, 1)));
    EXPECT_EQ(DateFattSosp(*db, QStringLiteral("V"), true), std::make_pair(QDate(kAnno, 2, 9), QDate(kAnno, 2, 9)));
    // Register C has no entries, so both ends fall back to 1 January 1980.
    EXPECT_EQ(DateFattSosp(*db, QStringLiteral("C"), true), std::make_pair(QDate(1980, 1, 1), QDate(1980, 1, 1)));

    // The range printed is the one DateFattSosp gave above for the unpaid invoices, with the same
    // false flag.
    const QStringList aperte = righe(pagine(
        [&](Mpu& st) {
            vatregisters::StampaElencoFattSosp(ge, *db, st, QStringLiteral("V"), QDate(2023, 11, 5), QDate(kAnno, 2, 1),
                                               false);
        },
        72.0 / 17));
    const QString testo = aperte.join(u'\n');
    EXPECT_TRUE(testo.contains(QStringLiteral("solo fatture non pagate"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("dal 05/11/23 al 01/02/24")));
    for (const char* mai : {"GIA INCASSATA", "ORDINARIA", "ACQUISTO"})
        EXPECT_FALSE(testo.contains(QString::fromLatin1(mai))) << mai;
    // Protocol order across the years: 2 (one line group per taxable row) before 12 of the year before; each row with
    // its amounts, and no date paid.
    const QStringList attese = {
        QStringLiteral("2024 01/02/24 1 2 2 1.000,00 220,00"),
        QStringLiteral("2024 01/02/24 1 2 2 50,00 5,00"),
        QStringLiteral("2023 05/11/23 1 12 12 100,00 22,00"),
    };
    // Matches from a four-digit year followed by a dd/mm/yy date to the end of the line. The range
    // in the heading has no such year before its dates and isn't picked up; anything printed to
    // the left of the year is dropped.
    static const QRegularExpression estremi(QStringLiteral("20\\d\\d +\\d\\d/\\d\\d/\\d\\d .*"));
    QStringList trovate;
    for (const QString& r : aperte)
        if (const auto m = estremi.match(r); m.hasMatch())
            trovate << m.captured().simplified();
    EXPECT_EQ(trovate, attese) << testo.toStdString();
    // The description is repeated on each taxable row, hence twice for the invoice with two rates.
    EXPECT_EQ(testo.count(QStringLiteral("DUE ALIQUOTE")), 2);
    const auto totali = std::find_if(aperte.begin(), aperte.end(),
                                     [](const QString& r) { return r.startsWith(QStringLiteral("totali")); });
    // Must stop the test here, since the next check dereferences the iterator.
    ASSERT_NE(totali, aperte.end());
    // Taxable 1000 + 50 + 100 = 1150, VAT 220 + 5 + 22 = 247: the total runs over both years.
    EXPECT_EQ(mpu_test::printedAmounts(*totali),
              (std::vector<Money>{vatregisters_test::euro("1150"), vatregisters_test::euro("247")}));

    const QString pagate =
        righe(pagine(
                  [&](Mpu& st) {
                      vatregisters::StampaElencoFattSosp(ge, *db, st, QStringLiteral("V"), QDate(kAnno, 2, 9),
                                                         QDate(kAnno, 2, 9), true);
                  },
                  72.0 / 17))
            .join(u'\n');
    EXPECT_TRUE(pagate.contains(QStringLiteral("solo fatture pagate"))) << pagate.toStdString();
    EXPECT_TRUE(pagate.contains(QStringLiteral("GIA INCASSATA")));
    // These lines are trimmed but not simplified, so the pattern allows for several spaces between
    // columns.
    EXPECT_TRUE(pagate.contains(QRegularExpression(QStringLiteral("400,00 +88,00 +15/03/24"))))
        << "the date paid in the last column";
    EXPECT_FALSE(pagate.contains(QStringLiteral("DUE ALIQUOTE")));
}

// Adds final prints to the fixture: January and February 2024 and December 2023, spread over the
// tables a final print fills, plus a VAT credit and a last page number. The 2023 rows are there to
// show that lists and reset keep to one year.
class ChiusureStampate : public ElenchiIva {
protected:
    // The base set-up goes first, because the lines below already use ge and db.
    void SetUp() override {
        ElenchiIva::SetUp();
        ge.DittaCorrente = QStringLiteral("VELPINO SRL");
        for (const auto& [anno, periodo, descrizione, impo] : {
                 // Spelling out the first tuple fixes the element type for the braced rows after
                 // it. Rows with amount 0 are titles and separators.
                 std::tuple{2024, "01", "Totali IVA  01   Gennaio 2024", "0"},
                 {2024, "01", "V Vendite", "380"},
                 {2024, "01", "--------------------------------------------------------------------------------", "0"},
                 {2024, "01", "IVA DA VERSARE", "110"},
                 {2024, "02", "Totali IVA  02   Febbraio 2024", "0"},
                 {2024, "02", "IVA A CREDITO", "198"},
                 {2023, "12", "IVA DELL'ANNO PRIMA", "55"},
             })
            db->Execute(QStringLiteral("INSERT INTO ChiusIva (ANNO, MeseTrimestre, R_Descrizione, R_Impo) VALUES "
                                       "(?, ?, ?, ?)"),
                        {anno, QString::fromLatin1(periodo), QString::fromLatin1(descrizione),
                         QVariant::fromValue(vatregisters_test::euro(impo))});
        // One row per period in each of the three tables; the TotaliIva row is marked final
        // through Definitivo = 1.
        for (const auto& [anno, periodo] : {std::pair{2024, "01"}, {2024, "02"}, {2023, "12"}}) {
            db->Execute(QStringLiteral("INSERT INTO ChiusureIva (ANNO, MeseTrimestre) VALUES (?, ?)"),
                        {anno, QString::fromLatin1(periodo)});
            db->Execute(QStringLiteral("INSERT INTO UltProtStRegIva (riva, ANNO, MeseTrimestre, ULTPROTST) VALUES "
                                       "('V', ?, ?, 3)"),
                        {anno, QString::fromLatin1(periodo)});
            db->Execute(QStringLiteral("INSERT INTO TotaliIva (Anno, Riva, CodIva, MeseTrimestre, Definitivo) VALUES "
                                       "(?, 'V', '', ?, 1)"),
                        {anno, QString::fromLatin1(periodo)});
        }
        db->Execute(QStringLiteral("INSERT INTO CreditoIva (Cod, CreditoIva) VALUES ('01', 198)"));
        // Page 7 is the value PaginaRegistro must return before a reset, or after one that failed.
        ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("RivaUnico2024"), QStringLiteral("7"),
                                      ge.dbx);
    }
    // Counts a table's rows for one year. The table name can't be a bound parameter, so it is
    // joined into the text; pass only literal names.
    int conta(const char* tabella, int anno) {
        return valore(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabella) +
                          QStringLiteral(" WHERE Anno = ?"),
                      {anno})
            .toInt();
    }
};

TEST_F(ChiusureStampate, TheListShowsEachPeriodOfTheYearUnderItsOwnRule) {
    const QStringList r = righe(pagine([&](Mpu& st) { vatregisters::StampaElencoChiusure(ge, *db, st); }, 6));
    const QString sotto(82, u'_');
    // Joins with one space because the printed lines are simplified before the comparison.
    auto riga = [](const char* d, const char* importo) {
        return QString::fromLatin1(d) + u' ' + QString::fromLatin1(importo);
    };
    // Heading, then per period a rule and an empty line; a separator is an empty line; a zero shows no amount.
    const QStringList attese = {
        QStringLiteral("ELENCO LIQUIDAZIONI IVA       VELPINO SRL"),
        QString(),
        QStringLiteral("importo"),
        sotto,
        QString(),
        QStringLiteral("Totali IVA 01 Gennaio 2024"),
        riga("V Vendite", "380,00"),
        QString(),
        riga("IVA DA VERSARE", "110,00"),
        sotto,
        QString(),
        QStringLiteral("Totali IVA 02 Febbraio 2024"),
        riga("IVA A CREDITO", "198,00"),
        sotto,
    };
    // Drops trailing blank lines and page numbers, so that the last line left is the closing rule.
    QStringList stampate = r;
    while (!stampate.isEmpty() && (stampate.back().isEmpty() || stampate.back().startsWith(QStringLiteral("Pag."))))
        stampate.pop_back();
    // Also guards the access to the first line below, which would fail on an empty print.
    ASSERT_GE(stampate.size(), attese.size()) << r.join(u'\n').toStdString();
    EXPECT_TRUE(stampate[0].startsWith(attese[0])) << stampate[0].toStdString();
    EXPECT_TRUE(stampate[0].endsWith(QStringLiteral("anno 2024")));
    QStringList semplici;
    // Collects the lengths of the lines ending in an amount. One single length means the amounts
    // end in the same column, which simplified text could no longer show.
    QSet<qsizetype> colonneImporto;
    for (const QString& l : stampate.mid(1)) {
        semplici << l.simplified();
        if (l.endsWith(QStringLiteral(",00")))
            colonneImporto << l.size();
    }
    // Comparing the whole list also proves that the December 2023 line is not printed.
    EXPECT_EQ(semplici, attese.mid(1)) << r.join(u'\n').toStdString();
    EXPECT_EQ(colonneImporto.size(), 1) << "the amounts in one column";
}

TEST_F(ChiusureStampate, TheSeparateRegistersListEachSettlementWithItsRegistersAndAmounts) {
    // February adds up as -199 + 1 interest = -198. The update of TotaliIva has no condition, so
    // register V shows 380 in both months; register A is added for January only. March has no
    // register totals and carries its 2.20 forward.
    for (const char* sql : {
             "UPDATE ChiusureIva SET Periodo = 'Gennaio 2024', Importo1 = 110, Importo = 110 WHERE MeseTrimestre = "
             "'01'",
             "UPDATE ChiusureIva SET Periodo = 'Febbraio 2024', CreditoPrec = 50, Importo1 = -199, "
             "ImportoInteressi = 1, Importo = -198 WHERE MeseTrimestre = '02'",
             "UPDATE TotaliIva SET DaNProt = 1, AaNprot = 3, TotaleIva = 380",
             "INSERT INTO TotaliIva (Anno, Riva, CodIva, MeseTrimestre, DaNProt, AaNprot, TotaleIva) VALUES (2024, "
             "'A', '', '01', 1, 2, 270)",
             "INSERT INTO ChiusureIva (ANNO, MeseTrimestre, Periodo, CreditoPrec, Importo1, ImportoInteressi, Importo, "
             "DaRiportare) VALUES (2024, '03', 'Marzo 2024', 0, 2.2, 0, 2.2, 2.2)",
         })
        db->Execute(QString::fromLatin1(sql));
    const QStringList r =
        righe(pagine([&](Mpu& st) { vatregisters::StampaElencoChiusureEffettuate(ge, *db, st); }, 72.0 / 17));
    QStringList corpo;
    for (const QString& l : r)
        if (!l.isEmpty() && !l.startsWith(QStringLiteral("ELENCO")) && !l.startsWith(QStringLiteral("PERIODO")))
            corpo << l.simplified();
    const QString trattini(114, u'-');
    // Register A comes before V although it was inserted later. Negative amounts have the minus at
    // the end. The interest line appears only for February, and March's amount to carry forward
    // replaces the payment line.
    const QStringList attese = {
        trattini,
        QStringLiteral("01 Gennaio 2024 CREDITO PRECEDENTE 0,00"),
        QStringLiteral("A Acquisti 1 2 270,00"),
        QStringLiteral("V Vendite 1 3 380,00"),
        QStringLiteral("IVA DA VERSARE O A CREDITO 110,00"),
        QStringLiteral("VERSAMENTO/CREDITO 110,00"),
        trattini,
        QStringLiteral("02 Febbraio 2024 CREDITO PRECEDENTE 50,00"),
        QStringLiteral("V Vendite 1 3 380,00"),
        QStringLiteral("IVA DA VERSARE O A CREDITO 199,00-"),
        QStringLiteral("INTERESSI 1,00"),
        QStringLiteral("VERSAMENTO/CREDITO 198,00-"),
        trattini,
        QStringLiteral("03 Marzo 2024 CREDITO PRECEDENTE 0,00"),
        QStringLiteral("IVA DA VERSARE O A CREDITO 2,20"),
        QStringLiteral("RIPORTATO ALLA PROSSIMA CHIUSURA 2,20"),
        trattini,
    };
    EXPECT_EQ(corpo, attese) << r.join(u'\n').toStdString();
    // Checked apart, since the loop above leaves the heading out.
    EXPECT_TRUE(r.join(u'\n').contains(QStringLiteral("ELENCO CHIUSURE IVA EFFETTUATE")));
}

TEST_F(ChiusureStampate, DeletingTheFinalPrintsTakesOnlyThisYearAndStartsThePagesAgain) {
    vatregisters::EliminaStampeDefinitiveAnno(ge, *db, kAnno);
    for (const char* t : {"ChiusIva", "ChiusureIva", "UltProtStRegIva"}) {
        EXPECT_EQ(conta(t, kAnno), 0) << t;
        EXPECT_GT(conta(t, 2023), 0) << t << ": another year stays";
    }
    // Looks only for rows still marked final, so it holds whether the reset deletes the rows or
    // clears the mark.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TotaliIva WHERE Anno = 2024 AND Definitivo <> 0")).toInt(),
              0);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TotaliIva WHERE Anno = 2023 AND Definitivo <> 0")).toInt(),
              1);
    EXPECT_EQ(importo(QStringLiteral("SELECT CreditoIva FROM CreditoIva WHERE Cod = '01'")), Money());
    EXPECT_EQ(vatregisters::PaginaRegistro(ge, *db, QStringLiteral("RivaUnico2024")), 0);
    vatregisters::Liquidazione liq(ge, *db, {});
    EXPECT_EQ(liq.PeriodoProposto(), QStringLiteral("01")) << "no period of the year is final any more";

    // Without a credit row the reset still runs.
    db->Execute(QStringLiteral("DELETE FROM CreditoIva"));
    // The first reset emptied the year, so a new row is needed for this one to have something to
    // delete.
    db->Execute(QStringLiteral("INSERT INTO ChiusureIva (ANNO, MeseTrimestre) VALUES (2024, '03')"));
    vatregisters::EliminaStampeDefinitiveAnno(ge, *db, kAnno);
    EXPECT_EQ(conta("ChiusureIva", kAnno), 0);
}

// The trigger fires per updated row, so it depends on the credit row inserted in SetUp.
TEST_F(ChiusureStampate, AResetThatFailsHalfWayLeavesTheYearAsItWas) {
    // The last statement of the reset fails: everything before it must be undone and the pages kept.
    db->Execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE ON CreditoIva BEGIN SELECT RAISE(ABORT, "
                               "'no'); END"));
    // Taken after the trigger is created, so that any difference can come only from the reset.
    const QString conTrigger = dump();
    dialogs.expectMessage(QStringLiteral("Valore non valido"));
    EXPECT_ANY_THROW(vatregisters::EliminaStampeDefinitiveAnno(ge, *db, kAnno));
    EXPECT_EQ(dump(), conTrigger);
    // Still 7 and not 0: the page number may be reset only once the database changes have
    // succeeded.
    EXPECT_EQ(vatregisters::PaginaRegistro(ge, *db, QStringLiteral("RivaUnico2024")), 7);
}

} // namespace
