// The automatic quotas of a year and their removal on a small register, against figures worked out by hand; run
// twice they write nothing more, the removal takes every quota of the year, and an asset open on another workstation
// is left alone, so its save there loses nothing.
#include "Contabilita/assets/QuoteAutomatiche.h"
#include "Contabilita/assets/Cespite.h"
#include "Contabilita/assets/tests/CespitiFixture.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/FileMarkers.h"
#include "testing/OtherWorkstation.h"
#include "testing/ScriptedDialogs.h"

#include <QProcess>

namespace {

using assets::RisultatoQuote;
using assets_test::e;

// Runs creaQuote and eliminaQuote over a range of categories and compares their log, the quota
// rows and the completed flag with expected figures. The result comes grouped by category and
// log() flattens it by asset number; an asset missing from it was passed over without a message.
// quote2025 and completato read the tables back, so stored data is checked apart from the log. For
// the case of two workstations a second process runs the disabled test at the end, and marker
// files keep the two in step.
class QuoteAutomatiche : public assets_test::CespitiFixture {
protected:
    // The log of each asset, by number.
    static std::map<qint32, QString> log(const RisultatoQuote& r) {
        // A number that may be missing is to be checked with count, because operator[] on a map
        // adds the key with an empty text.
        std::map<qint32, QString> out;
        for (const auto& c : r.categorie)
            for (const auto& v : c.cespiti)
                out[v.NCesp] = v.log;
        return out;
    }
    // Gives each quota as amount|rate|estremi|position, joined with ";" and empty when there is
    // none, so a doubled quota shows up as a longer text. Money prints with a point here, 123.46,
    // where the log has 123,46.
    QString quote2025(qint32 n) {
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT Importo, P, Estremi, Posi FROM MovCesp_r WHERE NCesp = ? "
                                                   "AND Anno = 2025 AND Cau = '400' ORDER BY Posi"),
                                    QVariantList{n}, true);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(QStringLiteral("Importo")).value<Money>().toString() + u'|' +
                       rs->value(QStringLiteral("P")).value<Money>().toString() + u'|' +
                       rs->value(QStringLiteral("Estremi")).toString() + u'|' +
                       rs->value(QStringLiteral("Posi")).toString();
        rs->mClose();
        return out.join(u';');
    }
    bool completato(qint32 n) {
        return valore(QStringLiteral("SELECT AmmCompl AS v FROM Cespiti WHERE NCesp = ?"), {n}).toBool();
    }
};

// Creation, a second run and the removal work on the same register in turn, so each stage relies
// on what the one before has left.
TEST_F(QuoteAutomatiche, TheQuotasOfAYearAndTheirRemoval) {
    // 1 enters service in 2025: first-year rate. 2 ordinary rate. 3 its quota reaches the residual exactly.
    // 4 capped at the residual. 5 a quota of 2023 missing. 6 no quota and no cost ever. 7 a 390 row of 2024.
    // 8 enters service in 2026. 9 disposed. 10 (other category) has a quota of 2025 typed by hand.
    cespite(1, "MAC", QDate(2025, 4, 1), 2025);
    // 10% of 1234.55 is 123.455, rounded to 123.46.
    riga(1, 10, 2025, "100", 1234.55);
    cespite(2, "MAC", QDate(2023, 1, 1), 2024);
    riga(2, 10, 2023, "100", 1000);
    riga(2, 20, 2023, "400", 100);
    riga(2, 30, 2024, "400", 200);
    cespite(3, "MAC", QDate(2021, 1, 1), 2024);
    riga(3, 10, 2021, "100", 1000);
    riga(3, 20, 2021, "390", 800);
    // A quota of 0 still closes 2024, so 2025 can follow. The residual is 1000 - 800 = 200, just
    // what 20% of the cost gives.
    riga(3, 30, 2024, "400", 0);
    cespite(4, "MAC", QDate(2021, 1, 1), 2024);
    riga(4, 10, 2021, "100", 300);
    // The residual is 300 - 250 = 50, less than the 60 that 20% would give; 50 on 300 is
    // 16.666...%, cut to 16.66.
    riga(4, 20, 2024, "390", 250);
    cespite(5, "MAC", QDate(2021, 1, 1), 2022);
    riga(5, 10, 2021, "100", 1000);
    // The quotas stop at 2022. The run for 2025 looks at the year just before it, so the log names
    // 2024 and not 2023.
    riga(5, 20, 2022, "400", 200);
    // Without rows both the cost and the quota of the year in service are missing, and the log has
    // a line for each.
    cespite(6, "MAC", QDate(2023, 6, 30), 2023);
    cespite(7, "MAC", QDate(2020, 1, 1), 2024);
    riga(7, 10, 2020, "100", 500);
    // There is no quota row here: the 390 row is enough for 2024 to count as done.
    riga(7, 20, 2024, "390", 100);
    cespite(8, "MAC", QDate(2026, 1, 1), 2024);
    riga(8, 10, 2026, "100", 500);
    cespite(9, "MAC", QDate(2020, 1, 1), 2024, true, true);
    riga(9, 10, 2020, "100", 500);
    riga(9, 20, 2024, "500", 100);
    cespite(10, "MOB", QDate(2024, 1, 1), 2025);
    riga(10, 10, 2024, "100", 1000);
    riga(10, 20, 2024, "400", 60);
    // The automatic flag is false, which is how quoteAMano later counts this quota as typed by
    // hand.
    riga(10, 30, 2025, "400", 70, 0, false, "a mano");

    // The range takes in both of its ends, MAC and MOB.
    const RisultatoQuote r = assets::creaQuote(ge, *db, 2025, QStringLiteral("MAC"), QStringLiteral("MOB"));
    ASSERT_EQ(r.categorie.size(), 2u);
    std::map<qint32, QString> l = log(r);
    const QString cr = QStringLiteral("\r\n");
    EXPECT_EQ(l[1], QStringLiteral("Quota ammortamento 123,46 (10 % del costo 1.234,55)") + cr);
    EXPECT_EQ(l[2], QStringLiteral("Quota ammortamento 200,00 (20 % del costo 1.000,00)") + cr);
    EXPECT_EQ(l[3], QStringLiteral("Quota ammortamento 200,00 (20 % del costo 1.000,00)") + cr +
                        QStringLiteral("Ammortamento completato") + cr);
    EXPECT_EQ(l[4], QStringLiteral("Quota ammortamento 50,00 (16,66 % del costo 300,00)") + cr +
                        QStringLiteral("Ammortamento completato") + cr);
    EXPECT_EQ(l[5], QStringLiteral("Manca ammortamento anno 2024") + cr);
    EXPECT_EQ(l[6], QStringLiteral("Manca registrazione del costo originario") + cr +
                        QStringLiteral("Manca ammortamento dell'anno della data entrata in funzione 30/06/2023") + cr);
    EXPECT_EQ(l[7], QStringLiteral("Quota ammortamento 100,00 (20 % del costo 500,00)") + cr);
    // Neither 8 nor 9 has an entry, not even an empty one. The lines above do not read them with
    // [], which would have created it.
    EXPECT_EQ(l.count(8), 0u);
    EXPECT_EQ(l.count(9), 0u);
    EXPECT_EQ(l[10], QStringLiteral("Ammortamento già registrato") + cr);

    // The position is the last one plus 10: asset 1 had 10 and gets 20, asset 2 had 30 and gets
    // 40.
    EXPECT_EQ(quote2025(1), QStringLiteral("123.46|10.00|10%|20"));
    EXPECT_EQ(quote2025(2), QStringLiteral("200.00|20.00|20%|40"));
    EXPECT_EQ(quote2025(4), QStringLiteral("50.00|16.66|16,66%|30"));
    EXPECT_EQ(quote2025(5), QString());
    EXPECT_EQ(quote2025(10), QStringLiteral("70.00|0.00|a mano|30"));
    EXPECT_FALSE(completato(2));
    EXPECT_TRUE(completato(3));
    EXPECT_TRUE(completato(4));
    // These are assets 1, 2, 3, 4 and 7. The seeded rows have an empty Cat, so the condition on it
    // shows that creaQuote fills it in.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) AS v FROM MovCesp_r WHERE Anno = 2025 AND Cau = '400' AND "
                                   "Cat = 'MAC' AND Automatica = 1")),
              5);

    // Run again: nothing more; the completed ones are no longer selected.
    l = log(assets::creaQuote(ge, *db, 2025, QStringLiteral("MAC"), QStringLiteral("MOB")));
    for (qint32 n : {1, 2, 7, 10})
        EXPECT_EQ(l[n], QStringLiteral("Ammortamento già registrato") + cr) << n;
    EXPECT_EQ(l.count(3), 0u);
    // The five written by the first run and the one typed by hand.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) AS v FROM MovCesp_r WHERE Anno = 2025 AND Cau = '400'")), 6);

    // The removal takes every quota of the year, the one typed by hand too, and its question says so.
    EXPECT_EQ(
        assets::domandaEliminazioneQuote(2025, QStringLiteral("MAC"), QStringLiteral("MOB"),
                                         assets::quoteAMano(*db, 2025, QStringLiteral("MAC"), QStringLiteral("MOB"))),
        QStringLiteral("Verrà eliminata la riga con la quota amm.to anno 2025\ndei cespiti da categoria MAC a "
                       "MOB\nnon dismessi\ncompresa 1 quota inserita a mano\nProseguo"));
    // Unlike creation, the removal also reaches assets marked as completed; 3 and 4 could not get
    // their residual back otherwise.
    l = log(assets::eliminaQuote(ge, *db, 2025, QStringLiteral("MAC"), QStringLiteral("MOB")));
    EXPECT_EQ(l[2], QStringLiteral("Eliminata Quota ammortamento 200,00 20%") + cr);
    // Asset 5 loses nothing: its last quota is not of the year being removed, and the log says so.
    EXPECT_EQ(l[5], QStringLiteral("L'ultimo anno ammortizzato 2022 e diverso da 2025") + cr);
    EXPECT_EQ(l[4], QStringLiteral("Eliminata Quota ammortamento 50,00 16,66%") + cr);
    EXPECT_EQ(l.count(6), 0u) << "no quota ever: skipped";
    EXPECT_EQ(l[10], QStringLiteral("Eliminata Quota ammortamento 70,00 a mano") + cr);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) AS v FROM MovCesp_r WHERE Anno = 2025 AND Cau = '400'")), 0);
    EXPECT_FALSE(completato(3)) << "a residual is left again";
    EXPECT_FALSE(completato(4));
    // The three seeded rows are left, the 390 row and the quota of 0 among them.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) AS v FROM MovCesp_r WHERE NCesp = 3")), 3);
}

// The processes take turns. The other one opens asset 1 and writes "aperto"; this one runs the
// quotas and writes "via"; then the other one saves and ends.
TEST_F(QuoteAutomatiche, AnAssetOpenOnAnotherWorkstationIsLeftAloneAndItsSaveLosesNothing) {
    cespite(1, "MAC", QDate(2023, 1, 1), 2024);
    riga(1, 10, 2023, "100", 1000);
    riga(1, 20, 2024, "400", 200);
    cespite(2, "MAC", QDate(2023, 1, 1), 2024);
    riga(2, 10, 2023, "100", 1000);
    riga(2, 20, 2024, "400", 200);

    const QString cartella = company.workDir();
    QProcess* altra = testing_support::startOtherWorkstation(
        nullptr, QStringLiteral("OtherWorkstation.DISABLED_HoldsAsset1AndSavesIt"),
        testing_support::companyEnvironment(company));
    // The process is created without a parent, so this pointer owns it. If an ASSERT returns
    // early, its destruction kills the process instead of leaving it waiting.
    std::unique_ptr<QProcess> guardia(altra);
    // The marker appears after apri has succeeded over there, so asset 1 is held before the run
    // starts. On a timeout the output of the other process is added to the failure.
    ASSERT_TRUE(testing_support::waitForFile(cartella + QStringLiteral("/aperto"), 60000))
        << altra->readAll().toStdString();

    const auto l = log(assets::creaQuote(ge, *db, 2025, QStringLiteral("MAC"), QStringLiteral("MAC")));
    // at() works on the const map and throws if asset 1 is missing, so an asset passed over
    // without a message would fail here.
    EXPECT_EQ(l.at(1), QStringLiteral("Cespite aperto per modifiche in un'altra finestra o postazione: non "
                                      "trattato\r\n"));
    // Asset 2 gets its quota in the same run: one held asset does not stop the others.
    EXPECT_EQ(quote2025(2), QStringLiteral("200.00|20.00|20%|30"));

    // Comes after creaQuote, because it lets the other workstation save and release asset 1.
    testing_support::touchFile(cartella + QStringLiteral("/via"));
    ASSERT_TRUE(altra->waitForFinished(120000));
    // A test program exits with 0 when its tests pass, so the checks made in the other process
    // count here too.
    EXPECT_EQ(altra->exitCode(), 0) << altra->readAll().toStdString();
    EXPECT_EQ(valore(QStringLiteral("SELECT Descrizione AS v FROM Cespiti WHERE NCesp = 1")).toString(),
              QStringLiteral("dall'altra postazione"));
    // The two seeded rows. A quota written to asset 1 meanwhile would have added a third or made
    // the other save refuse.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) AS v FROM MovCesp_r WHERE NCesp = 1")), 2);

    // Once free, the next run treats it.
    EXPECT_EQ(log(assets::creaQuote(ge, *db, 2025, QStringLiteral("MAC"), QStringLiteral("MAC"))).at(1),
              QStringLiteral("Quota ammortamento 200,00 (20 % del costo 1.000,00)\r\n"));
    EXPECT_EQ(quote2025(1), QStringLiteral("200.00|20.00|20%|30"));
}

// Asset 5 gives a message without a quota, and MOB has no assets, so the print is checked for both
// a warning and an empty category.
TEST_F(QuoteAutomatiche, TheLogIsPrintedByCategoryAndAsset) {
    cespite(2, "MAC", QDate(2023, 1, 1), 2024, false, false, QStringLiteral("Tornio"));
    riga(2, 10, 2023, "100", 1000);
    riga(2, 20, 2024, "400", 200);
    cespite(5, "MAC", QDate(2021, 1, 1), 2022, false, false, QStringLiteral("Fresa"));
    riga(5, 10, 2021, "100", 1000);
    riga(5, 20, 2022, "400", 200);
    const RisultatoQuote r = assets::creaQuote(ge, *db, 2025, QStringLiteral("MAC"), QStringLiteral("MOB"));
    const QString pdf = company.workDir() + QStringLiteral("/quote.pdf");
    mpu_test::PdfJob job(pdf);
    // The job has to be confirmed before stampaQuote writes into it.
    ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
    assets::stampaQuote(ge, job.job, r);
    // Blank lines are dropped and runs of spaces become one, so the indexes below count printed
    // lines and column widths do not matter.
    QStringList righe;
    for (const QString& p : mpu_test::pdfPages(pdf, 72.0 / 17))
        for (const QString& l : p.split(u'\n'))
            if (!l.simplified().isEmpty())
                righe << l.simplified();
    // Ends the test before the fixed indexes could run past the end, and shows the text that was
    // found.
    ASSERT_GE(righe.size(), 8) << righe.join(u'\n').toStdString();
    EXPECT_EQ(righe[1], QStringLiteral("AMMORTAMENTO AUTOMATICO CESPITI ANNO 2025 DA CATEGORIA MAC A MOB"));
    EXPECT_EQ(righe[2], QStringLiteral("CATEGORIA MAC Macchinari"));
    EXPECT_EQ(righe[3], QStringLiteral("2 Tornio Quota ammortamento 200,00 (20 % del costo 1.000,00)"));
    EXPECT_EQ(righe[4], QStringLiteral("5 Fresa Manca ammortamento anno 2024"));
    EXPECT_EQ(righe[5], QStringLiteral("CATEGORIA MOB Mobili"));
    // The dashes come right after the MOB heading, so nothing is listed under it.
    EXPECT_TRUE(righe[6].startsWith(QStringLiteral("-----"))) << righe.join(u'\n').toStdString();
    EXPECT_TRUE(mpu_test::pdfOutline(pdf).contains(QStringLiteral("  Categoria MACMacchinari@1")));
}

// The other workstation: holds asset 1 open in its model, then changes its description and saves it.
TEST(OtherWorkstation, DISABLED_HoldsAsset1AndSavesIt) {
    // Created first, so that a dialog raised while the company opens is already handled by script.
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        // The inner block destroys the model before the database it works on is closed.
        assets::Cespite c(ge, *db);
        ASSERT_FALSE(c.apri(1).has_value());
        // Written after apri, since the first process takes it to mean that asset 1 is held.
        testing_support::touchFile(testing_support::otherMarkers() + QStringLiteral("/aperto"));
        ASSERT_TRUE(testing_support::waitForFile(testing_support::otherMarkers() + QStringLiteral("/via"), 60000));
        // Changed once the quotas have been run elsewhere. The save must go through, because the
        // rows of asset 1 are still those read by apri.
        c.dati().Descrizione = QStringLiteral("dall'altra postazione");
        const quendal::Esito esito = c.registra();
        // EXPECT rather than ASSERT, so the database and the archives are still closed after a
        // refused save.
        EXPECT_FALSE(esito.has_value()) << (esito ? esito->messaggio.toStdString() : std::string());
    }
    db->mClose();
    ge.ChiudeArchiviDitta();
}

} // namespace
