// The job model: numbering, the standard rows and their item codes, the rows written by the save, positions, the
// proposed cost, the duplicate-item question, the "all used" override and the deletion.
#include "Contabilita/jobs/tests/DittaCommesse.h"

namespace {

using jobs_test::M;

// Drives the job model through whole editing sessions, then checks both its work rows and the
// tables behind them. A session starts with nuova or apri, opens rows with nuovaRiga or
// modificaRiga, settles them with confermaRiga, chiudeRiga or eliminaRiga, and ends with registra,
// elimina or pulisci. Calls that can refuse return an empty result on success and a message
// otherwise. Questions are collected in domande and answered from risposte, while notices end up
// in avvisi, so the tests can check the dialogue as well as the data.
class Commesse : public jobs_test::DittaCommesse {};

TEST_F(Commesse, NumbersFollowTheHighestStoredJobWhateverTheYear) {
    EXPECT_EQ(salvata({}), 1);
    // The jump to 41 tells the rule apart from others: the first free number would be 2 and a
    // count of jobs plus one would be 3, while the highest plus one is 42. The 2019 date shows
    // that numbering does not restart by year.
    esegui({"INSERT INTO Commesse (NumDoc, Dt, Cliente, Stato) VALUES (41, '2019-05-01', 'C2', '90')"});
    EXPECT_EQ(salvata({}), 42);
    EXPECT_EQ(avvisi.last(), QStringLiteral("NumDoc 42 memorizzato"));
    EXPECT_EQ(primo(QStringLiteral("SELECT Stato FROM Commesse WHERE NumDoc = 42")).toString(), jobs::kStatoNuova);
    EXPECT_EQ(conta(QStringLiteral("SELECT Q FROM Commesse WHERE NumDoc = 42")), 1);
}

TEST_F(Commesse, StandardRowsCreateTheirItemsOnlyWhenTheJobIsSaved) {
    jobs::Commessa& c = commessa();
    c.nuova(true);
    // Asserted rather than expected, since the loop below indexes three rows.
    ASSERT_EQ(c.righe().size(), 3u);
    const struct {
        qint32 posi;
        const char* codice;
        const char* descrizione;
    } attese[] = {{10, "Z.MATV", "MATERIALE VARIO"}, {20, "Z.MDO", "MANODOPERA"}, {30, "Z.VARI", "ALTRI COSTI"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(c.righe()[i].Posi, attese[i].posi);
        EXPECT_EQ(c.righe()[i].CodiceRiga, QLatin1String(attese[i].codice));
        EXPECT_EQ(c.righe()[i].Descrizione, QLatin1String(attese[i].descrizione));
        EXPECT_EQ(c.righe()[i].Quantita, M("1"));
    }
    const QString articoliZ = QStringLiteral("SELECT COUNT(*) FROM CodiciRiga WHERE Cod LIKE 'Z.%'");
    // Abandoned: no item was created.
    c.pulisci();
    EXPECT_EQ(conta(articoliZ), 0);

    // "Z.MDO" already exists: it keeps its own description.
    esegui({"INSERT INTO CodiciRiga (Cod, Descrizione) VALUES ('Z.MDO', 'ore di lavoro')"});
    c.nuova(true);
    c.testata()[QStringLiteral("Cliente")] = QStringLiteral("C1");
    // Still 1, the item inserted above: nuova has put the three codes in the work rows without
    // touching the items table. The save then adds the two that are missing, which makes 3.
    EXPECT_EQ(conta(articoliZ), 1);
    ASSERT_FALSE(c.registra().has_value());
    EXPECT_EQ(conta(articoliZ), 3);
    EXPECT_EQ(primo(QStringLiteral("SELECT Descrizione FROM CodiciRiga WHERE Cod = 'Z.MDO'")).toString(),
              QStringLiteral("ore di lavoro"));
    EXPECT_EQ(primo(QStringLiteral("SELECT Descrizione FROM CodiciRiga WHERE Cod = 'Z.VARI'")).toString(),
              QStringLiteral("ALTRI COSTI"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Commesse_R WHERE NumDoc = 1")), 3);
}

TEST_F(Commesse, ASaveReplacesTheStoredRowsWithTheWorkRowsCarryingTheHeadersDateAndCustomer) {
    const qint32 n = salvata({{"TUBO", "3", "2.5"}, {"VITE", "100", "0.2"}, {"CAVO", "20", "1"}});
    jobs::Commessa& c = commessa();
    ASSERT_FALSE(c.apri(n).has_value());
    ASSERT_EQ(c.righe().size(), 3u);
    EXPECT_EQ(c.righe()[0].importo(), M("7.5"));
    // VITE dropped, a new row added, the customer and the date changed.
    ASSERT_FALSE(c.modificaRiga(c.righe()[1].num).has_value());
    c.eliminaRiga();
    // The new row gets 40, from the highest remaining position 30 plus 10; the 20 freed by VITE is
    // not reused.
    riga("", "2", "30");
    c.testata()[QStringLiteral("Cliente")] = QStringLiteral("C2");
    c.testata()[QStringLiteral("Dt")] = QDate(2024, 3, 9);
    ASSERT_FALSE(c.registra().has_value());
    EXPECT_FALSE(c.aperta());

    auto rs = db->OpenRecordSet(
        QStringLiteral("SELECT Posi, CodiceRiga, Cliente, Dt, CFP FROM Commesse_R WHERE NumDoc = ? ORDER BY Posi"),
        QVariantList{n}, true);
    QStringList righe;
    for (; !rs->Eof(); rs->MoveNext())
        righe << QStringList{rs->value(QStringLiteral("Posi")).toString(),
                             rs->value(QStringLiteral("CodiceRiga")).toString(),
                             rs->value(QStringLiteral("Cliente")).toString(),
                             rs->value(QStringLiteral("Dt")).toDate().toString(Qt::ISODate),
                             rs->value(QStringLiteral("CFP")).toString()}
                     .join(u'|');
    rs->mClose();
    // TUBO and CAVO were not edited, yet they carry the new customer and date: the save stamps the
    // header's values on all the rows it writes. The last row has an empty item code, which a plan
    // row may have.
    EXPECT_EQ(righe, QStringList({QStringLiteral("10|TUBO|C2|2024-03-09|C"), QStringLiteral("30|CAVO|C2|2024-03-09|C"),
                                  QStringLiteral("40||C2|2024-03-09|C")}));
    // Saving a reopened job keeps its number instead of adding a second job.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Commesse")), 1);
}

TEST_F(Commesse, AJobWithoutCustomerIsNotWritten) {
    jobs::Commessa& c = commessa();
    c.nuova(true);
    const auto esito = c.registra();
    ASSERT_TRUE(esito.has_value());
    EXPECT_EQ(esito->messaggio, QStringLiteral("manca Cliente"));
    // A refused save leaves the job open, so the customer can be filled in and the save repeated.
    EXPECT_TRUE(c.aperta());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Commesse")), 0);
    // The standard rows were in the plan, but a refused save must not leave their items behind.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CodiciRiga WHERE Cod LIKE 'Z.%'")), 0);
}

TEST_F(Commesse, NewRowsTakeTheHighestPositionPlusTenAndAPositionInUseIsRefused) {
    jobs::Commessa& c = commessa();
    c.nuova(false);
    c.nuovaRiga();
    EXPECT_EQ(c.rigaAperta().Posi, 10);
    EXPECT_EQ(c.rigaAperta().Quantita, M("1"));
    // Closing without confirming discards the row, so position 10 is free again for TUBO and VITE
    // takes 20.
    c.chiudeRiga();
    riga("TUBO", "1", "1");
    riga("VITE", "1", "1");
    c.nuovaRiga();
    // Replaces the proposed 30. The next proposal is 35 + 10 = 45, with no rounding to a multiple
    // of ten.
    c.rigaAperta().Posi = 35;
    ASSERT_FALSE(c.confermaRiga().has_value());
    c.nuovaRiga();
    EXPECT_EQ(c.rigaAperta().Posi, 45);
    // Position 20 belongs to VITE, so the confirmation is refused and the row stays open for
    // correction.
    c.rigaAperta().Posi = 20;
    const auto esito = c.confermaRiga();
    ASSERT_TRUE(esito.has_value());
    EXPECT_EQ(esito->messaggio, QStringLiteral("posizione già esistente"));
    EXPECT_TRUE(c.rigaInModifica());
    c.chiudeRiga();
    // A stored row keeps its own position.
    ASSERT_FALSE(c.modificaRiga(c.righe()[1].num).has_value());
    // The duplicate check has to leave out the row being edited, or confirming it unchanged would
    // clash with itself.
    EXPECT_FALSE(c.confermaRiga().has_value());
}

TEST_F(Commesse, TheProposedCostFollowsTheCompanyOption) {
    const struct {
        const char* opzione;
        const char* codice;
        const char* costo;
    } casi[] = {
        {"1", "TUBO", "4.5"},                        // the typed cost, though a last cost exists
        {"0", "TUBO", "6.25"},                       // the last cost
        {"", "TUBO", "6.25"},  {"0", "VITE", "0.2"}, // no last cost: the typed cost
        {"0", "CAVO", "0"},
    };
    jobs::Commessa& c = commessa();
    c.nuova(false);
    for (const auto& k : casi) {
        // Changed while the same job stays open, so impostaProdotto has to read the option at each
        // call and not keep the value it had when the job was started.
        config("PropongoCostoDigitato", k.opzione);
        c.nuovaRiga();
        c.impostaProdotto(QString::fromLatin1(k.codice));
        EXPECT_EQ(c.rigaAperta().Prezzo, M(k.costo)) << k.opzione << " " << k.codice;
        c.chiudeRiga();
    }
    // The unit and description come with a new row only; an existing row keeps its own.
    riga("TUBO", "2", "6");
    EXPECT_EQ(c.righe()[0].um, QStringLiteral("m"));
    EXPECT_EQ(c.righe()[0].Descrizione, QStringLiteral("tubo rame 12"));
    ASSERT_FALSE(c.modificaRiga(c.righe()[0].num).has_value());
    // The option is still "0", which would propose 0.2 for VITE on a new row. On an existing row
    // the code alone changes: the unit stays "m" and the cost stays 6.
    c.impostaProdotto(QStringLiteral("VITE"));
    EXPECT_EQ(c.rigaAperta().CodiceRiga, QStringLiteral("VITE"));
    EXPECT_EQ(c.rigaAperta().um, QStringLiteral("m"));
    EXPECT_EQ(c.rigaAperta().Prezzo, M("6"));
}

TEST_F(Commesse, AnItemPlannedTwiceIsAskedAboutAndAnEmptyCodeMatchesAnEmptyCode) {
    jobs::Commessa& c = commessa();
    c.nuova(false);
    riga("", "1", "10");
    // This second row also has no code, which counts as the same item as the first. No reply has
    // been queued, so the question is answered No.
    c.nuovaRiga();
    ASSERT_TRUE(c.confermaRiga().has_value()); // answered No: the row stays open
    EXPECT_EQ(domande, QStringList{jobs::kDomandaProdottoGiaInserito});
    EXPECT_TRUE(c.rigaInModifica());
    // The refused row is still open, so the same confirmation can be repeated; with Yes queued it
    // joins the plan as the second row.
    risposte = {true};
    EXPECT_FALSE(c.confermaRiga().has_value());
    EXPECT_EQ(c.righe().size(), 2u);
    // Confirming a stored row asks nothing.
    domande.clear();
    ASSERT_FALSE(c.modificaRiga(c.righe()[0].num).has_value());
    EXPECT_FALSE(c.confermaRiga().has_value());
    EXPECT_TRUE(domande.isEmpty());
}

TEST_F(Commesse, ForcingAllUsedOnAStoredRowIsNoticedAndLinkedRowsAreWarnedAbout) {
    const qint32 n = salvata({{"TUBO", "3", "2.5"}, {"VITE", "10", "0.2"}});
    // The usage names job 1 and position 20, which is VITE. The job as a whole therefore counts as
    // moved, while at row level VITE does and TUBO at position 10 does not.
    esegui({"INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, CFP, CS, CodiceRiga, Quantita, Commessa, "
            "PosiCommessa, Dt) VALUES (2024, 5, 'DT', 10, 'C', 'S', 'VITE', 4, 1, 20, '2024-03-01')"});
    jobs::Commessa& c = commessa();
    ASSERT_FALSE(c.apri(n).has_value());
    EXPECT_TRUE(c.commessaMovimentata());
    ASSERT_FALSE(c.modificaRiga(c.righe()[0].num).has_value());
    EXPECT_FALSE(c.rigaMovimentata());
    c.rigaAperta().Ut = true;
    // The override is noticed by comparing the open row with its stored copy: Ut is now true and
    // the stored value, which utMemorizzato reports, is still false.
    EXPECT_TRUE(c.utForzato());
    EXPECT_FALSE(c.utMemorizzato());
    // Opening another row moves the comparison to that row, whose Ut still equals what is stored.
    ASSERT_FALSE(c.modificaRiga(c.righe()[1].num).has_value());
    EXPECT_TRUE(c.rigaMovimentata());
    EXPECT_FALSE(c.utForzato());
    // A new row has nothing stored to differ from.
    c.nuovaRiga();
    c.rigaAperta().Ut = true;
    EXPECT_FALSE(c.utForzato());
    EXPECT_FALSE(c.rigaMovimentata());
}

TEST_F(Commesse, AJobNamedByDocumentsIsNotDeletedAndAFreeOneGoesWithItsRows) {
    const qint32 usata = salvata({{"TUBO", "3", "2.5"}});
    const qint32 libera = salvata({{"VITE", "10", "0.2"}});
    // One journal row naming job 1 is enough to block its deletion, and the refusal tells the user
    // which archive holds it.
    esegui({"INSERT INTO Movimenti (Anno, NumDoc, Posi, Conto, CFP, ImpoDare, Commessa) VALUES (2024, 1, 1, 'X', "
            "'P', 10, 1)"});
    jobs::Commessa& c = commessa();
    ASSERT_FALSE(c.apri(usata).has_value());
    const auto rifiuto = c.elimina();
    ASSERT_TRUE(rifiuto.has_value());
    EXPECT_TRUE(rifiuto->messaggio.contains(QStringLiteral("Movimenti contabili"))) << rifiuto->messaggio.toStdString();
    // The refusal comes before anything is removed: the plan row is still stored.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Commesse_R WHERE NumDoc = ?"), {usata}), 1);
    c.pulisci();

    ASSERT_FALSE(c.apri(libera).has_value());
    ASSERT_FALSE(c.elimina().has_value());
    EXPECT_EQ(avvisi.last(), QStringLiteral("NumDoc 2 eliminato"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Commesse_R WHERE NumDoc = ?"), {libera}), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Commesse WHERE NumDoc = ?"), {libera}), 0);

    // A job never saved: the notice with no number, nothing removed.
    c.nuova(true);
    ASSERT_FALSE(c.elimina().has_value());
    // The two spaces are expected: the number between them is empty for a job that was not saved.
    EXPECT_EQ(avvisi.last(), QStringLiteral("NumDoc  eliminato"));
    // The job left is the one whose deletion was refused.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Commesse")), 1);
}

} // namespace

namespace {

TEST_F(Commesse, ABillOfMaterialsIsAppendedToThePlanComponentByComponentWithItsCosts) {
    // The components are inserted as 20, 10, 30 on purpose: the copy must follow their Posi,
    // giving TUBO, VITE, MANCA. MANCA has no item behind it.
    esegui({"INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('KIT', 'kit impianto', 'nr')",
            "INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('KIT', 20, 'VITE', 4), "
            "('KIT', 10, 'TUBO', 1.5), ('KIT', 30, 'MANCA', 2)"});
    jobs::Commessa& c = commessa();
    c.nuova(false);
    c.testata()[QStringLiteral("Cliente")] = QStringLiteral("C1");
    riga("CAVO", "1", "1");
    c.nuovaRiga();
    c.rigaAperta().Posi = 35; // typed by hand
    c.impostaProdotto(QStringLiteral("CAVO"));
    // CAVO is already planned, so confirming this row raises the duplicate question and needs a
    // Yes.
    risposte = {true};
    ASSERT_FALSE(c.confermaRiga().has_value());
    // An empty code copies nothing and leaves the two rows as they are.
    c.copiaDistinta(QString());
    ASSERT_EQ(c.righe().size(), 2u);

    // Components do not keep the positions they have in the bill; they continue from the plan's
    // highest, so 35 gives 45, 55 and 65.
    c.copiaDistinta(QStringLiteral("KIT"));
    ASSERT_EQ(c.righe().size(), 5u);
    const struct {
        qint32 posi;
        const char *codice, *descrizione, *um, *quantita, *costo;
    } attese[] = {{45, "TUBO", "tubo rame 12", "m", "1.5", "6.25"}, // its last cost
                  {55, "VITE", "vite 4x40", "pz", "4", "0.2"},      // no load: its typed cost
                  {65, "MANCA", "", "", "2", "0"}};
    for (size_t i = 0; i < 3; ++i) {
        // Skips the two CAVO rows that were there before the copy.
        const jobs::RigaCommessa& r = c.righe()[i + 2];
        SCOPED_TRACE(attese[i].codice);
        EXPECT_EQ(r.Posi, attese[i].posi);
        EXPECT_EQ(r.CodiceRiga, QLatin1String(attese[i].codice));
        EXPECT_EQ(r.Descrizione, QLatin1String(attese[i].descrizione));
        EXPECT_EQ(r.um, QLatin1String(attese[i].um));
        EXPECT_EQ(r.Quantita, M(attese[i].quantita));
        EXPECT_EQ(r.Prezzo, M(attese[i].costo));
    }
    // Copied again: appended again, nothing merged.
    c.copiaDistinta(QStringLiteral("KIT"));
    ASSERT_EQ(c.righe().size(), 8u);
    // The second copy continues from 65 with 75, 85 and 95.
    EXPECT_EQ(c.righe().back().Posi, 95);
    ASSERT_FALSE(c.registra().has_value());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Commesse_R WHERE CodiceRiga = 'TUBO'")), 2);
    // Unlike the standard "Z." codes, which the save adds to the items when they are missing, an
    // unknown component stays a code in the plan.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CodiciRiga WHERE Cod = 'MANCA'")), 0)
        << "a component missing from the items is not created";
}

} // namespace
