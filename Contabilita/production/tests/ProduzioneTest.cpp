// Production runs: the requirement list, the lots drawn, and the two documents a confirmed run writes.
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/production/StampaProduzione.h"
#include "Contabilita/production/tests/DittaProduzione.h"
#include "Corvasto/MEngine.h"
#include "Globale/TableLock.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using production_test::M;

// The fixture shares its name with the model production::Produzione, which the tests reach through
// the inherited `run`. GoogleTest builds a new fixture object for each test, and SetUp loads the
// three purchases first, so hand-written draws can name their lots as 1, 2 and 3.
class Produzione : public production_test::DittaProduzione {};

// Two runs: 12 of S from C and K, then 10 of P from S and C. Hand-computed:
//   run 1: C 36 from LC2 (expires first), K 12 from LK1; S valued (36 x 1.50 + 12 x 2.00) / 12 = 6.50
//   run 2: S 10 from the lot of run 1, C 5 from LC2;      P valued (10 x 6.50 + 5 x 1.50) / 10 = 7.25
TEST_F(Produzione, TenProductsFromATwoLevelBillLeaveStockLotsAndCostsAsComputedByHand) {
    prepara("S", "12", "S-1");
    run->scaricoAutomatico();
    ASSERT_EQ(run->conferma(), std::nullopt);
    const production::DocumentiProduzione primo = run->documenti();
    EXPECT_EQ(avvisi.last(), QStringLiteral("Scarico componenti n. 1 effettuato\nCarico produzione n. 1 effettuato\n"));

    // The second run relies on the first being confirmed: the load row S-1 it wrote is the one lot
    // of S that can be drawn here.
    prepara("P", "10", "P-1");
    run->scaricoAutomatico();
    ASSERT_EQ(run->conferma(), std::nullopt);
    const production::DocumentiProduzione secondo = run->documenti();
    EXPECT_EQ(secondo.NumCarico, 2);
    EXPECT_EQ(secondo.NumScarico, 2);

    // Ordering by NL1 puts the load row of each run before its unloads, the reverse of the order
    // in which the closing message names the two documents.
    auto rs = db->OpenRecordSet(
        QStringLiteral("SELECT TipoDoc, NumDoc, Posi, CodiceRiga, Quantita, Prezzo, Importo, Lotto, Mag, NL1, NL2, "
                       "NL3, CS FROM FattureCli_r WHERE TipoDoc IN ('PR', 'SP') ORDER BY NL1"),
        true);
    QStringList righe;
    for (; !rs->Eof(); rs->MoveNext())
        righe << QStringList{rs->value(QStringLiteral("TipoDoc")).toString(),
                             rs->value(QStringLiteral("NumDoc")).toString(),
                             rs->value(QStringLiteral("Posi")).toString(),
                             rs->value(QStringLiteral("CodiceRiga")).toString(),
                             rs->value(QStringLiteral("CS")).toString(),
                             ledger::ValoreImporto(rs->value(QStringLiteral("Quantita"))).toString(2),
                             ledger::ValoreImporto(rs->value(QStringLiteral("Prezzo"))).toString(2),
                             ledger::ValoreImporto(rs->value(QStringLiteral("Importo"))).toString(2),
                             rs->value(QStringLiteral("Lotto")).toString(),
                             rs->value(QStringLiteral("Mag")).toString(),
                             rs->value(QStringLiteral("NL1")).toString(),
                             rs->value(QStringLiteral("NL2")).toString(),
                             rs->value(QStringLiteral("NL3")).toString()}
                     .join(u'|');
    rs->mClose();
    // Lots 1-3 are the purchases; each run's lot is the next number, its unloads follow and name it.
    EXPECT_EQ(righe, (QStringList{
                         QStringLiteral("PR|1|1|S|C|12.00|6.50|78.00|S-1|01|4|0|0"),
                         QStringLiteral("SP|1|2|C|S|36.00|1.50|54.00||02|5|2|4"),
                         QStringLiteral("SP|1|4|K|S|12.00|2.00|24.00||01|6|3|4"),
                         QStringLiteral("PR|2|1|P|C|10.00|7.25|72.50|P-1|01|7|0|0"),
                         QStringLiteral("SP|2|2|S|S|10.00|6.50|65.00||01|8|4|7"),
                         QStringLiteral("SP|2|4|C|S|5.00|1.50|7.50||02|9|2|7"),
                     }));
    // The run reports the lot number given to its product, the same 4 and 7 that the unload rows
    // hold in NL3.
    EXPECT_EQ(primo.NL1, 4);
    EXPECT_EQ(secondo.NL1, 7);

    // LC1 is untouched because it expires after LC2. LC2 goes 50 - 36 - 5 = 9, LK1 30 - 12 = 18,
    // and S-1 12 - 10 = 2.
    EXPECT_EQ(rimanenza("LC1"), M("20"));
    EXPECT_EQ(rimanenza("LC2"), M("9"));
    EXPECT_EQ(rimanenza("LK1"), M("18"));
    EXPECT_EQ(rimanenza("S-1"), M("2"));
    EXPECT_EQ(rimanenza("P-1"), M("10"));
    // The stock by item must agree with the lots: C has 20 left in LC1 and 9 in LC2, hence 29,
    // although the two lots lie in different warehouses.
    items::SituazioneMagazzinoProdotto stock(*db, 2024);
    EXPECT_EQ(stock.Calcola(QStringLiteral("C")).Esistenza, M("29"));
    EXPECT_EQ(stock.Calcola(QStringLiteral("K")).Esistenza, M("18"));
    EXPECT_EQ(stock.Calcola(QStringLiteral("S")).Esistenza, M("2"));
    EXPECT_EQ(stock.Calcola(QStringLiteral("P")).Esistenza, M("10"));
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT Descrizione FROM FattureCli_r WHERE TipoDoc = 'SP' AND NumDoc = 1 "
                                         "AND Posi = 2"))
                  .toString(),
              QStringLiteral("Farina\r\nL.  LC2 scad. 30/06/2024"));
    // The unload header names no warehouse, while its rows carry those of the lots drawn, 02 for C
    // and 01 for K.
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT Mag FROM FattureCli WHERE TipoDoc = 'SP' AND NumDoc = 1")).toString(),
              QString());
}

TEST_F(Produzione, TheAutomaticUnloadTakesLotsExpiringFirstThenTheOldestAndSaysWhatIsShort) {
    // The date 1980-01-01 stands for no expiry. Sorted as a plain date it would come before the
    // real ones, and LX-OLD and LX-NEW would wrongly be drawn ahead of LX-SOON.
    carico(10, "X", "LX-OLD", "4", "1", "2024-01-10", "1980-01-01", "01");
    carico(11, "X", "LX-EMPTY", "5", "1", "2024-01-11", "2024-05-01", "01");
    carico(12, "X", "LX-SOON", "20", "1", "2024-03-20", "2024-05-02", "01");
    carico(13, "X", "LX-NEW", "4", "1", "2024-02-10", "1980-01-01", "01");
    // A draw is tied to its lot by NL2, which repeats the NL1 of the load. These 6 against the 5
    // of LX-EMPTY leave -1, so the lot that expires first has nothing to give.
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, CodiceRiga, Quantita, CS, NL2) "
                               "VALUES ('SC', 1, 2024, 1, 'X', 6, 'S', 11)"));
    prepara("P", "2", "P-2");
    ASSERT_EQ(run->aggiungiComponente(QStringLiteral("X"), M("22")), std::nullopt);
    run->scaricoAutomatico();
    // The lots are listed by load date, not in the order they are drawn. Of the 22 required,
    // LX-SOON gives its 20 and LX-OLD the remaining 2, so LX-NEW is not reached.
    QStringList presi;
    for (const production::RigaLotto& l : run->lottiDi(QStringLiteral("X"), true))
        presi << l.Lotto + u'=' + l.NuovoScarico.toString(0);
    // The over-drawn lot gives nothing; the dated lot first, then the undated by load date.
    EXPECT_EQ(presi, (QStringList{QStringLiteral("LX-OLD=2"), QStringLiteral("LX-EMPTY=0"), QStringLiteral("LX-NEW=0"),
                                  QStringLiteral("LX-SOON=20")}));

    // Preparing again while a run is open starts a fresh one with a new list: X has to be added
    // again and is not refused as already present.
    prepara("P", "2", "P-2");
    ASSERT_EQ(run->aggiungiComponente(QStringLiteral("X"), M("30")), std::nullopt);
    avvisi.clear();
    run->scaricoAutomatico();
    EXPECT_TRUE(avvisi.contains(QStringLiteral("X rimanenza insufficiente")));
    EXPECT_TRUE(avvisi.contains(QStringLiteral("non ci sono lotti caricati del prodotto S")));
    for (const production::RigaFabbisogno& c : run->componenti()) {
        // The lots with stock hold 4 + 20 + 4 = 28, and the -1 of LX-EMPTY is not subtracted. The
        // warning does not cancel the draw: 28 of the 30 stay chosen.
        if (c.CodiceRiga == u"X") {
            EXPECT_EQ(c.NuovoScarico, M("28"));
        }
    }
}

TEST_F(Produzione, AComponentTotalCountsEveryLotChosenListedOrNot) {
    // Draws the whole 20 of LC1, which leaves LC2 as the one lot of C with stock.
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, CodiceRiga, Quantita, CS, NL2) "
                               "VALUES ('SC', 1, 2024, 1, 'C', 20, 'S', 1)"));
    prepara("S", "5", "S-5");
    // Lots are confirmed by the `Num` of the requirement row and of the lot, not by their place in
    // the lists. C is also the first row, since the bill of S puts it at position 10.
    const qint32 c = numComponente("C");
    ASSERT_EQ(run->lottiDi(QStringLiteral("C"), false).size(), 1u);
    const std::vector<production::RigaLotto> lotti = run->lottiDi(QStringLiteral("C"), true);
    ASSERT_EQ(lotti.size(), 2u);
    // The exhausted LC1, chosen while exhausted lots are listed, then LC2 from the list of lots with stock. A draw
    // beyond what a lot holds, or beyond the requirement, is warned of and kept.
    EXPECT_EQ(run->propostaLotto(c, lotti[0].Num), Money());
    ASSERT_EQ(run->confermaLotto(c, lotti[0].Num, M("3")), std::nullopt);
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("Nuovo scarico superiore alla rimanenza del lotto LC1")});
    EXPECT_EQ(run->componenti()[0].NuovoScarico, M("3"));
    // A confirmed quantity replaces the earlier one on that lot, so zero takes the 3 back. The
    // proposal for LC2 is then the full requirement, 5 x 3 = 15, which its 50 can cover.
    ASSERT_EQ(run->confermaLotto(c, lotti[0].Num, Money()), std::nullopt);
    EXPECT_EQ(run->propostaLotto(c, lotti[1].Num), M("15"));
    avvisi.clear();
    // 60 exceeds both the 50 in the lot and the 15 required, hence two warnings; the 50 confirmed
    // next exceeds the requirement alone, hence one.
    ASSERT_EQ(run->confermaLotto(c, lotti[1].Num, M("60")), std::nullopt);
    EXPECT_EQ(avvisi, (QStringList{QStringLiteral("Nuovo scarico superiore alla rimanenza del lotto LC2"),
                                   QStringLiteral("Nuovo scarico superiore al fabbisogno")}));
    EXPECT_EQ(run->componenti()[0].NuovoScarico, M("60"));
    avvisi.clear();
    ASSERT_EQ(run->confermaLotto(c, lotti[1].Num, M("50")), std::nullopt);
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("Nuovo scarico superiore al fabbisogno")});
    EXPECT_EQ(run->componenti()[0].NuovoScarico, M("50"));
    // Once a lot has a quantity, the proposal no longer falls back to the requirement: it is 50
    // here, not 15.
    EXPECT_EQ(run->propostaLotto(c, lotti[1].Num), M("50"));
    ASSERT_EQ(run->confermaLotto(c, lotti[1].Num, M("12")), std::nullopt);
    EXPECT_EQ(run->componenti()[0].NuovoScarico, M("12"));
}

TEST_F(Produzione, ARunIsStartedOnlyOnAProductionTypeAndAnExistingSupplier) {
    struct Caso {
        const char* tipo;
        const char* fornitore;
        const char* rifiuto;
    };
    // The type is checked before the supplier. FT exists but names no unload type, so it is
    // refused with a message of its own, while a blank supplier and an unknown one get the same
    // answer.
    for (const Caso& k : {
             Caso{"", "F1", "selezionare un tipo documento"},
             Caso{"FT", "F1",
                  "il tipo documento FT non indica un tipo documento di scarico distinta base esistente: selezionare "
                  "un tipo documento di produzione (modifica impostazioni tipo documento)"},
             Caso{"PR", "", "selezionare un fornitore"},
             Caso{"PR", "NOSUCH", "selezionare un fornitore"},
         }) {
        run->TipoDoc = QString::fromLatin1(k.tipo);
        run->CliFor = QString::fromLatin1(k.fornitore);
        const quendal::Esito e = run->nuovo();
        ASSERT_TRUE(e.has_value()) << k.tipo;
        EXPECT_EQ(e->messaggio, QString::fromUtf8(k.rifiuto));
        EXPECT_FALSE(run->inCorso());
    }
    // PR is proposed because it names SP as its unload type.
    EXPECT_EQ(production::TipoPreselezionato(*db), QStringLiteral("PR"));
}

TEST_F(Produzione, ThePassageChecksInOrderAndBuildsTheListOnce) {
    run->TipoDoc = QStringLiteral("PR");
    run->CliFor = QStringLiteral("F1");
    ASSERT_FALSE(run->nuovo().has_value());
    run->Prodotto = QStringLiteral("P");
    // `schedaProdotto` goes with refusals that concern the product tab. The quantity is still
    // missing here, so the passage stops before it asks about the lot.
    production::Passaggio p = run->passaAiComponenti();
    EXPECT_EQ(p.esito->messaggio, QStringLiteral("mancano codice prodotto o quantita"));
    EXPECT_TRUE(p.schedaProdotto);

    run->Quantita = M("2.5");
    // One scripted No, for the question about the missing lot. Once the list of answers is empty
    // the fixture replies Yes, so the later passages get past the same question.
    risposte = {false};
    p = run->passaAiComponenti();
    EXPECT_EQ(domande, QStringList{QStringLiteral("non è stato impostato il N.LOTTO\r\nproseguo ugualmente ")});
    EXPECT_TRUE(p.esito.has_value() && p.schedaProdotto);
    EXPECT_FALSE(run->elencoCostruito());

    // With the expiry required, its absence is a refusal and not a question, and this time
    // `schedaProdotto` stays false.
    run->LottoDtScad = true;
    p = run->passaAiComponenti();
    EXPECT_EQ(p.esito->messaggio, QStringLiteral("impostare data scadenza lotto\n(per non gestire la data scadenza > "
                                                 "modifica impostazioni ditta)"));
    EXPECT_FALSE(p.schedaProdotto);

    run->DtScad = QDate(2024, 9, 1);
    EXPECT_FALSE(run->passaAiComponenti().esito.has_value());
    // The requirement is the run quantity times the bill quantity: 2.5 x 1 of S and 2.5 x 0.5 =
    // 1.25 of C.
    ASSERT_EQ(run->componenti().size(), 2u);
    EXPECT_EQ(run->componenti()[0].Fabbisogno, M("2.5"));
    EXPECT_EQ(run->componenti()[1].Fabbisogno, M("1.25"));
    EXPECT_EQ(run->aggiungiComponente(QStringLiteral("P"), M("1"))->messaggio,
              QStringLiteral("non può contenere se stesso"));
    // Item codes are compared without regard to case, so `c` is the C already listed.
    EXPECT_EQ(run->aggiungiComponente(QStringLiteral("c"), M("1"))->messaggio, QStringLiteral("prodotto già inserito"));
    ASSERT_EQ(run->aggiungiComponente(QStringLiteral("K"), M("1")), std::nullopt);
    // A component added by hand goes 10 after the last position, here 20 + 10.
    EXPECT_EQ(run->componenti().back().Posi, 30);
    // Built once: a later passage leaves it as it is.
    run->Quantita = M("100");
    // A rebuild would drop the K added by hand and leave the two rows of the bill.
    EXPECT_FALSE(run->passaAiComponenti().esito.has_value());
    EXPECT_EQ(run->componenti().size(), 3u);
}

// A component the bill names twice, in either case, is one row with the whole requirement, its lots listed once.
TEST_F(Produzione, AComponentNamedTwiceByTheBillIsOneRow) {
    db->Execute(QStringLiteral("INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('Q', 10, 'C', 1), ('Q', 20, "
                               "'K', 1), ('Q', 30, 'c', 2)"));
    // The two quantities of C are summed before the run multiplies them: (1 + 2) x 2 = 6. The
    // merged row keeps the spelling met first.
    prepara("Q", "2", "Q-1");
    ASSERT_EQ(run->componenti().size(), 2u);
    EXPECT_EQ(run->componenti()[0].CodiceRiga, QStringLiteral("C"));
    EXPECT_EQ(run->componenti()[0].Quantita, M("3"));
    EXPECT_EQ(run->componenti()[0].Fabbisogno, M("6"));
    EXPECT_EQ(run->componenti()[1].Fabbisogno, M("2"));
    EXPECT_EQ(run->lottiDi(QStringLiteral("C"), true).size(), 2u);
}

TEST_F(Produzione, TheConfirmationAsksAboutComponentsShortOfTheirRequirementAndWritesNothingOnNo) {
    prepara("S", "10", "S-9");
    // With no lot chosen at all the confirmation is refused outright; the question about shortages
    // comes once something has been drawn.
    EXPECT_EQ(run->conferma()->messaggio, QStringLiteral("selezionare i lotti"));
    const std::vector<production::RigaLotto> lotti = run->lottiDi(QStringLiteral("C"), true);
    // C needs 30 and gets 2.5, K needs 10 and gets nothing. Both go into one question, with
    // quantities written to four decimals and a decimal comma.
    ASSERT_EQ(run->confermaLotto(numComponente("C"), lotti[0].Num, M("2.5")), std::nullopt);
    risposte = {false};
    EXPECT_TRUE(run->conferma().has_value());
    EXPECT_EQ(domande.last(), QStringLiteral("C nuovo scarico 2,5000 inferiore al fabbisogno\nK nuovo scarico 0,0000 "
                                             "inferiore al fabbisogno\nProseguo ugualmente"));
    EXPECT_EQ(documenti("PR") + documenti("SP"), 0);
    EXPECT_TRUE(run->inCorso());
}

// A failure while the unload rows are written: neither document stays, the numbering lock is free again and the run
// can be confirmed once the cause is gone.
TEST_F(Produzione, AFailureInTheMiddleOfARunLeavesNothing) {
    // The trigger fires on rows whose NL3 is set, which are the unloads naming their product lot.
    // The load row has NL3 at 0 and gets through, so the failure comes when part of the run is
    // already written.
    db->Execute(QStringLiteral("CREATE TRIGGER guasto BEFORE INSERT ON FattureCli_r WHEN NEW.NL3 <> 0 BEGIN SELECT "
                               "RAISE(ABORT, 'disco pieno'); END"));
    prepara("S", "4", "S-4");
    run->scaricoAutomatico();
    // The database error is shown in a dialog of its own, so the outcome returned below carries
    // just the sentence that nothing was recorded.
    dialogs.expectMessage(QStringLiteral("disco pieno"));
    const quendal::Esito e = run->conferma();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->messaggio, QStringLiteral("la produzione non è stata registrata"));
    EXPECT_EQ(documenti("PR") + documenti("SP"), 0);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM FattureCli_r WHERE TipoDoc IN ('PR', 'SP')")).toInt(),
              0);
    EXPECT_TRUE(run->inCorso());
    {
        // Taking the numbering lock here proves that the failed confirmation gave it back. The
        // inner block releases it again, since the next confirmation needs it.
        quendal::TableLock lock(ge, *db, QStringLiteral("FATTURECLI"), false);
        EXPECT_TRUE(lock.held());
    }

    db->Execute(QStringLiteral("DROP TRIGGER guasto"));
    // The lots chosen before the failure are still in the run, so it is confirmed without a new
    // automatic unload. The load gets number 1, so the failed attempt used none up, and LC2 ends
    // at 50 - 12 = 38.
    ASSERT_EQ(run->conferma(), std::nullopt);
    EXPECT_EQ(run->documenti().NumCarico, 1);
    EXPECT_EQ(rimanenza("LC2"), M("38"));
}

// Another save draws on the lot after the list was read, under another item code: the confirmation reads it again
// and refuses, showing the new balance. The user, now shown it, may still draw beyond it: warned, and written.
TEST_F(Produzione, ALotDrawnElsewhereSinceTheListWasReadIsOverDrawnOnlyByTheUsersChoice) {
    prepara("S", "10", "S-10");
    run->scaricoAutomatico(); // C 30 from LC2 (50), K 10 from LK1 (30)
    // The balance of a lot counts draws by NL2 whatever their item code, so 45 of C-SFUSA bring
    // LC2 from 50 down to 5.
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, CodiceRiga, Quantita, CS, NL2) "
                               "VALUES ('SC', 1, 2024, 1, 'C-SFUSA', 45, 'S', 2)"));
    const quendal::Esito e = run->conferma();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->messaggio, QStringLiteral("il lotto LC2 del prodotto C è stato scaricato da un'altra postazione: "
                                           "rimanenza 5,0000\nla produzione non è stata registrata"));
    EXPECT_EQ(documenti("PR"), 0);
    EXPECT_EQ(run->lottiDi(QStringLiteral("C"), true)[1].Rimanenza, M("5"));

    // The refusal has already refreshed the list, so the user now decides on a balance of 5.
    const qint32 lc2 = run->lottiDi(QStringLiteral("C"), true)[1].Num;
    avvisi.clear();
    ASSERT_EQ(run->confermaLotto(numComponente("C"), lc2, M("30")), std::nullopt);
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("Nuovo scarico superiore alla rimanenza del lotto LC2")});
    // The same 30 that was refused is now written, because the balance has not changed since it
    // was shown: 5 - 30 = -25.
    EXPECT_EQ(run->conferma(), std::nullopt);
    EXPECT_EQ(rimanenza("LC2"), M("-25"));
}

// Lots drawn 2, 3 and 5 at 1.00, 2.00 and no cost (the component's typed cost 4.00) value 10 products at 2.80; the
// cost basis of lots of no cost follows the option whether the product is valued or not.
TEST_F(Produzione, TheProductIsValuedFromTheLotsDrawn) {
    // The loads are dated 2023, so 2024 has no purchase of X to supply a last or average cost, and
    // the lot without a price falls back to the typed 4.00.
    carico(20, "X", "X1", "10", "1", "2023-01-10", "1980-01-01", "01");
    carico(21, "X", "X2", "10", "2", "2023-01-11", "1980-01-01", "01");
    carico(22, "X", "X3", "10", "0", "2023-01-12", "1980-01-01", "01");
    db->Execute(QStringLiteral("DELETE FROM Db_r WHERE Cod = 'P'"));
    db->Execute(QStringLiteral("INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('P', 10, 'X', 1)"));
    prepara("P", "10", "P-10");
    const qint32 c = numComponente("X");
    const std::vector<production::RigaLotto> lotti = run->lottiDi(QStringLiteral("X"), true);
    // The value is (2 x 1.00 + 3 x 2.00 + 5 x 4.00) / 10 = 2.80. The indexes follow the load
    // dates: X1, X2, X3.
    for (const auto& [i, q] : {std::pair{0, "2"}, {1, "3"}, {2, "5"}})
        ASSERT_EQ(run->confermaLotto(c, lotti[size_t(i)].Num, M(q)), std::nullopt);
    ASSERT_EQ(run->conferma(), std::nullopt);
    EXPECT_EQ(ledger::ValoreImporto(
                  valore(*db, QStringLiteral("SELECT Prezzo FROM FattureCli_r WHERE TipoDoc = 'PR' AND NumDoc = 1"))),
              M("2.8"));

    // This year's loads of X: last cost 1.00, average 2.00. Not valued, the lot of no cost still follows "Medio".
    carico(23, "X", "X4", "10", "3", "2024-01-15", "1980-01-01", "01");
    // The cheaper load comes last so that the two bases differ: the average is (10 x 3 + 10 x 1) /
    // 20 = 2.00 and the last cost 1.00.
    carico(24, "X", "X5", "10", "1", "2024-01-16", "1980-01-01", "01");
    prepara("P", "1", "P-11");
    // `prepara` sets Valorizzo to true, so the options have to be changed after it.
    run->Valorizzo = false;
    run->CostoMedio = true;
    ASSERT_EQ(run->lottiDi(QStringLiteral("X"), true)[2].Lotto, QStringLiteral("X3"));
    ASSERT_EQ(run->confermaLotto(numComponente("X"), run->lottiDi(QStringLiteral("X"), true)[2].Num, M("1")),
              std::nullopt);
    // An unvalued product is loaded at price zero, yet its unload row still gets a cost, 2 by the
    // average.
    ASSERT_EQ(run->conferma(), std::nullopt);
    EXPECT_EQ(ledger::ValoreImporto(
                  valore(*db, QStringLiteral("SELECT Prezzo FROM FattureCli_r WHERE TipoDoc = 'PR' AND NumDoc = 2"))),
              Money());
    EXPECT_EQ(ledger::ValoreImporto(
                  valore(*db, QStringLiteral("SELECT Prezzo FROM FattureCli_r WHERE TipoDoc = 'SP' AND NumDoc = 2"))),
              M("2"));
}

// The unload document first, then the load on a page of its own, on one job.
TEST_F(Produzione, AWrittenRunPrintsItsTwoDocumentsOnOneJob) {
    // The print templates are copied from the build into the folder of the company's settings
    // before anything is printed.
    const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
    for (const QString& f : modelli.entryList({QStringLiteral("*.mod")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(modelli.filePath(f), QDir(company.iniDir()).filePath(f)));
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("produzione.pdf"));
    mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));
    // `conferma` calls this hook once the documents are written. The empty `chi` has no `avvisa`,
    // a case that StampaProduzione allows for.
    run->stampa = [this](const production::DocumentiProduzione& d) { production::StampaProduzione(ge, *db, d, {}); };
    prepara("S", "2", "S-P");
    run->scaricoAutomatico();
    // The offer to open the finished PDF is declined.
    dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
    ASSERT_EQ(run->conferma(), std::nullopt);
    const QStringList pagine = mpu_test::pdfPages(pdf, 4);
    ASSERT_EQ(pagine.size(), 2);
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("Farina")) && pagine[0].contains(QStringLiteral("LC2")))
        << pagine[0].toStdString();
    // Base is the product S, which belongs to the load alone; finding it on the first page would
    // mean that the load had not started a new one.
    EXPECT_FALSE(pagine[0].contains(QStringLiteral("Base")));
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("Base"))) << pagine[1].toStdString();
}

// Meanwhile LK1 was drawn down to 5 and LK2 loaded: the automatic unload reads the lots again and takes both.
TEST_F(Produzione, TheAutomaticUnloadSeesLotsLoadedAndDrawnSinceTheListWasRead) {
    prepara("S", "10", "S-N");
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, CodiceRiga, Quantita, CS, NL2) "
                               "VALUES ('SC', 1, 2024, 1, 'K', 25, 'S', 3)"));
    // LK2 has no expiry either, so the load date decides: LK1 gives its last 5 and LK2 the other 5
    // of the 10 required, which leaves 0 and 25.
    carico(4, "K", "LK2", "30", "2", "2024-03-01", "1980-01-01", "01");
    run->scaricoAutomatico();
    EXPECT_EQ(run->lottiDi(QStringLiteral("K"), true).size(), 2u);
    const auto k = std::find_if(run->componenti().begin(), run->componenti().end(),
                                [](const production::RigaFabbisogno& c) { return c.CodiceRiga == u"K"; });
    ASSERT_NE(k, run->componenti().end());
    EXPECT_EQ(k->NuovoScarico, M("10"));
    ASSERT_EQ(run->conferma(), std::nullopt);
    EXPECT_EQ(rimanenza("LK1"), Money());
    EXPECT_EQ(rimanenza("LK2"), M("25"));
}

// The same draw on LK1 made by another workstation: the unload sees it.
TEST_F(Produzione, TheAutomaticUnloadSeesADrawMadeElsewhereSinceTheListWasRead) {
    prepara("S", "10", "S-A");
    {
        // A second engine opens the same database, so the draw arrives through another connection
        // and not through the one the run reads with. It is closed before the unload starts.
        MEngine altra;
        auto d = altra.OpenDatabase(db->NomeDatabase());
        d->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, CodiceRiga, Quantita, CS, "
                                  "NL2) VALUES ('SC', 1, 2024, 1, 'K', 25, 'S', 3)"));
        d->mClose();
    }
    run->scaricoAutomatico();
    const std::vector<production::RigaLotto> k = run->lottiDi(QStringLiteral("K"), true);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].Rimanenza, M("5"));
    // K needs 10, but the unload takes only the 5 still there, not the 30 seen when the list was
    // read.
    EXPECT_EQ(k[0].NuovoScarico, M("5"));
}

// The print fails after both documents are written: the run is told as written, closed, and never written twice.
TEST_F(Produzione, APrintFailingAfterTheCommitLeavesTheRunWrittenOnce) {
    run->stampa = [](const production::DocumentiProduzione&) { throw std::runtime_error("stampante non pronta"); };
    prepara("S", "2", "S-F");
    run->scaricoAutomatico();
    // The documents are already committed when the print throws, so the confirmation still reports
    // success and the failure becomes a notice. Reporting an error would invite the user to
    // confirm the run again.
    ASSERT_EQ(run->conferma(), std::nullopt);
    EXPECT_FALSE(run->inCorso());
    ASSERT_FALSE(avvisi.isEmpty());
    EXPECT_EQ(avvisi.last(), QStringLiteral("stampante non pronta\n") + production::kStampaNonRiuscita);
    // The run is closed, so a second confirmation is refused and the count stays at one load and
    // one unload.
    EXPECT_TRUE(run->conferma().has_value());
    EXPECT_EQ(documenti("PR") + documenti("SP"), 2);
    EXPECT_EQ(rimanenza("LC2"), M("44"));
}

TEST_F(Produzione, TheExpiryIsProposedFromTheShelfLifeWhenTheUserAccepts) {
    prepara("P", "1", "P-E");
    // The first proposal is answered No and returns no date; the second finds no scripted answer
    // left, which counts as Yes, and sets DtScad to 10 April plus 30 days, 10 May.
    risposte = {false};
    EXPECT_EQ(run->propostaScadenza(), std::nullopt);
    EXPECT_EQ(domande.last(), QStringLiteral("prodotto P n.giorni scadenza 30\r\ncalcolo la data scadenza ?"));
    EXPECT_EQ(run->propostaScadenza(), QDate(2024, 5, 10));
    EXPECT_EQ(run->DtScad, QDate(2024, 5, 10));
    // No shelf life: nothing is asked.
    domande.clear();
    run->Prodotto = QStringLiteral("S");
    EXPECT_EQ(run->propostaScadenza(), std::nullopt);
    EXPECT_TRUE(domande.isEmpty());
}

TEST(NumeroLotto, IsMadeOfDateHourAndADrawAndNeverRepeatsAStoredNumber) {
    testing_support::TempCompany company(testing_support::TempCompany::Options().inYear(2024));
    Globale ge;
    ge.DirIni = company.programIniDir();
    ge.DirDitta = company.companyDir();
    ge.dbx = company.companyIniPath();
    ge.Anno = 2024;
    ASSERT_TRUE(ge.ApreArchiviDitta());
    auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    // The number is the day, a letter for the month, the year, a dot, a letter for the hour and
    // three digits. Letters count from `@` as zero: March is C, 14 is N, and the hour after
    // midnight is `@` itself.
    const QDateTime marzo(QDate(2024, 3, 5), QTime(14, 20));
    EXPECT_EQ(production::GeneraNumeroLotto(*db, marzo, [] { return 456; }), QStringLiteral("05C24.N456"));
    EXPECT_EQ(production::GeneraNumeroLotto(*db, QDateTime(QDate(2025, 1, 1), QTime(0, 30)), [] { return 7; }),
              QStringLiteral("01A25.@007"));

    // With 000 stored as well as 456, the search for a free number has to go on to 001.
    db->Execute(
        QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, Lotto) VALUES ('CF', 1, 2024, 1, "
                       "'05C24.N456'), ('CF', 1, 2024, 2, '05C24.N000')"));
    // Every draw falls on a stored number: the first free number of the hour.
    EXPECT_EQ(production::GeneraNumeroLotto(*db, marzo, [] { return 456; }), QStringLiteral("05C24.N001"));
    // Fills the hour with all the numbers from 000 to 999; `substr` with -3 keeps the last three
    // characters, so 7 becomes 007.
    db->Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999) INSERT "
                               "INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, Lotto) SELECT 'CF', 2, 2024, i, "
                               "'05C24.N' || substr('00' || i, -3) FROM n"));
    int tentativi = 0;
    // The draws differ each time here, yet at most 100 are made before the function gives up
    // drawing; with no number free it returns nothing rather than a duplicate.
    EXPECT_EQ(production::GeneraNumeroLotto(*db, marzo, [&tentativi] { return ++tentativi % 1000; }), std::nullopt);
    EXPECT_LE(tentativi, 100);
    db->mClose();
}

} // namespace
