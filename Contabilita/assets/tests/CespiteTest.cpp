// The asset model without a window: the proposals of a new movement row, the confirmation checks, the deletion of
// a row, and the save and deletion of the asset.
#include "Contabilita/assets/Cespite.h"
#include "Contabilita/assets/tests/CespitiFixture.h"

#include <QStringList>

namespace {

using assets::Cespite;
using assets_test::e;

// Drives a Cespite in memory against a temporary company database and checks the open row, the
// returned Esito and the stored tables. Assets and rows are seeded with cespite() and riga(),
// which write SQL directly and so can store states the model would refuse. A test then opens an
// asset with apri and a row with nuovaRiga or modificaRiga, edits rigaAperta() in place, and goes
// on to confermaRiga, eliminaRiga or registra. An Esito with a value is a refusal carrying its
// message; an empty one is success. Questions and warnings end up in domande and avvisi.
class ModelloCespite : public assets_test::CespitiFixture {
protected:
    // The base runs first because it opens the database the model is built on; until then db is
    // null.
    void SetUp() override {
        CespitiFixture::SetUp();
        c = std::make_unique<Cespite>(ge, *db);
        // The first callback records the question and returns risposta as it is at that moment, so
        // a test can change the answer between two calls; the second records a warning. Both
        // capture this, so the model must not outlive the test object.
        c->setInterlocutore({[this](const QString& d) {
                                 domande << d;
                                 return risposta;
                             },
                             [this](const QString& t) { avvisi << t; }});
    }
    // The model goes before the base closes the database and the company archives it was built on.
    // Left to the destructor, it would still exist after mClose.
    void TearDown() override {
        c.reset();
        CespitiFixture::TearDown();
    }
    std::unique_ptr<Cespite> c;
    // Filled in call order and not emptied by the callbacks, so a test that counts the entries of
    // one step has to clear the list first.
    QStringList domande, avvisi;
    bool risposta = true;
};

// The cost comes first; after it a quota is proposed. Its year follows the latest closed year or
// is that of a later partial disposal, and its amount is the rate on the cost still held, limited
// to the residual.
TEST_F(ModelloCespite, ANewRowProposesCausalYearPercentageAndAmount) {
    struct Caso {
        const char* nome;
        QDate dal;
        std::vector<std::tuple<int, const char*, double, double>> righe; // anno, cau, importo, storno
        const char* cau;
        int anno;
        double p;
        double importo;
        const char* estremi;
    };
    // In the 2008 case the cost left is 1000 - 100 = 900 and 20% of it is 180; the year is that of
    // the disposal, not 2007. The 390 row of 2004 counts as a closed year, so 2005 follows. In the
    // capped case 20% of 300 would be 60, more than the 50 left. The first-year case costs 2000,
    // over the limit at which a question is asked, which keeps domande empty for the check after
    // the loop.
    const std::vector<Caso> casi = {
        {"no rows: the cost in the year of service", QDate(2024, 3, 1), {}, "100", 2024, 0, 0, ""},
        {"quotas up to 2005: the next year at the ordinary rate",
         QDate(2003, 1, 1),
         {{2003, "100", 1000, 0}, {2003, "400", 100, 0}, {2004, "400", 200, 0}, {2005, "400", 200, 0}},
         "400",
         2006,
         20,
         200,
         "20% ordinario"},
        {"a 390 row of 2004 and no quota",
         QDate(2002, 1, 1),
         {{2002, "100", 1000, 0}, {2004, "390", 300, 0}},
         "400",
         2005,
         20,
         200,
         "20% ordinario"},
        {"a partial disposal of 2008 after the last quota of 2006",
         QDate(2005, 1, 1),
         {{2005, "100", 1000, 0}, {2005, "400", 100, 0}, {2006, "400", 200, 0}, {2008, "300", 100, 50}},
         "400",
         2008,
         20,
         180,
         "20% ordinario"},
        {"first year at the first-year rate",
         QDate(2024, 1, 1),
         {{2024, "100", 2000, 0}},
         "400",
         2024,
         10,
         200,
         "10% primo anno"},
        // residual 50 on a cost of 300: the share 16.666...% cut to two decimals.
        {"capped at the residual",
         QDate(2020, 1, 1),
         {{2020, "100", 300, 0}, {2020, "400", 250, 0}},
         "400",
         2021,
         16.66,
         50,
         "16,66%"},
    };
    // The cases share one database, so a new asset number for each keeps their rows apart.
    qint32 n = 0;
    for (const Caso& k : casi) {
        ++n;
        cespite(n, "MAC", k.dal);
        // Ends at the position of the last seeded row, or stays 0 without rows. The proposal must
        // be 10 more: 50 after four rows, 10 for an asset with none.
        int posi = 0;
        for (const auto& [anno, cau, importo, storno] : k.righe)
            riga(n, posi += 10, anno, cau, importo, storno);
        // The row read below exists because both calls succeeded, so a refusal ends the test here.
        ASSERT_FALSE(c->apri(n).has_value()) << k.nome;
        ASSERT_FALSE(c->nuovaRiga().has_value()) << k.nome;
        const assets::MovimentoCespite& r = c->rigaAperta();
        EXPECT_EQ(r.Cau, QString::fromLatin1(k.cau)) << k.nome;
        EXPECT_EQ(r.Anno, k.anno) << k.nome;
        EXPECT_EQ(r.Posi, posi + 10) << k.nome;
        EXPECT_EQ(r.P, e(k.p)) << k.nome;
        EXPECT_EQ(r.Importo, e(k.importo)) << k.nome;
        EXPECT_EQ(r.Estremi, QString::fromUtf8(k.estremi)) << k.nome;
        // The proposed row is left unconfirmed; pulisci ends the work on this asset before the
        // next apri.
        c->pulisci();
    }
    EXPECT_TRUE(domande.isEmpty());

    // A disposed asset proposes nothing and warns.
    cespite(99, "MAC", QDate(2020, 1, 1), 2021, true, true);
    riga(99, 10, 2020, "100", 100);
    riga(99, 20, 2021, "500", 10);
    ASSERT_FALSE(c->apri(99).has_value());
    // The call is not refused: the row opens with an empty causal, and the warning tells the user
    // why.
    ASSERT_FALSE(c->nuovaRiga().has_value());
    EXPECT_TRUE(c->rigaAperta().Cau.isEmpty());
    EXPECT_TRUE(avvisi.contains(QStringLiteral("Attenzione alle variazioni: si tratta di un CESPITE DISMESSO")));
}

// The limit is inclusive: 516.46 asks, 516.47 does not. Yes turns the proposal into the whole cost
// at 100%; No falls back on the first-year 10%, where 51.646 and 51.647 both round to 51.65.
TEST_F(ModelloCespite, ASmallCostInItsFirstYearAsksToWriteItOffAtOnce) {
    struct Caso {
        double costo;
        bool risposta;
        // Kept apart from risposta because a cost over the limit must ask nothing, even when the
        // answer would be yes.
        bool chiesto;
        double p, importo;
        const char* estremi;
    };
    const std::vector<Caso> casi = {
        {516.46, true, true, 100, 516.46, "100% bene < €516.46"},
        {516.46, false, true, 10, 51.65, "10%"}, // No keeps the rate and writes no suffix
        {516.47, true, false, 10, 51.65, "10% primo anno"},
    };
    qint32 n = 0;
    for (const Caso& k : casi) {
        ++n;
        cespite(n, "MAC", QDate(2024, 5, 1));
        riga(n, 10, 2024, "100", k.costo);
        domande.clear();
        // Set before the calls below, as the callback reads it when the question is put.
        risposta = k.risposta;
        ASSERT_FALSE(c->apri(n).has_value());
        ASSERT_FALSE(c->nuovaRiga().has_value());
        EXPECT_EQ(domande.size(), k.chiesto ? 1 : 0) << k.costo;
        EXPECT_EQ(c->rigaAperta().P, e(k.p)) << k.costo;
        EXPECT_EQ(c->rigaAperta().Importo, e(k.importo)) << k.costo;
        EXPECT_EQ(c->rigaAperta().Estremi, QString::fromUtf8(k.estremi)) << k.costo;
        c->pulisci();
    }
}

// A refused case is built to break one rule while its other values are acceptable, so the message
// shows which check answered. The partial disposal in the year of the disposal, for example,
// carries a fund amount of 5; with 0 it would also break the rule on the missing fund amount.
TEST_F(ModelloCespite, ConfirmingARowRunsTheChecksInOrder) {
    // 1: in service, a partial disposal in 2024. 2: disposed in 2024. 3: no rows at all.
    cespite(1, "MAC", QDate(2022, 5, 1));
    riga(1, 10, 2022, "100", 1000);
    riga(1, 20, 2022, "400", 100);
    riga(1, 30, 2023, "400", 200);
    riga(1, 40, 2024, "300", 100, 30);
    cespite(2, "MAC", QDate(2022, 5, 1), 2024, true, true);
    riga(2, 10, 2022, "100", 1000);
    riga(2, 20, 2022, "400", 100);
    riga(2, 30, 2024, "500", 300);
    cespite(3, "MAC", QDate(2022, 5, 1));

    struct Caso {
        const char* nome;
        qint32 cespite;
        // The row is named by Posi because the seed fixes it, while modificaRiga wants Num.
        int modifica; // Posi of a stored row to change; 0 for a new row
        const char* cau;
        int anno;
        double importo, storno;
        int posi; // 0: as proposed
        // Empty when the row must be accepted.
        const char* rifiuto;
    };
    // The quotas of asset 1 end in 2023, so a disposal in 2022 has a later quota in its way and
    // one in 2025 has none. A disposal may be worth 0, unlike a quota. The second disposal of
    // asset 2 is tried in 2023, yet the message names 2024, the year of the stored one. Moving
    // that stored row itself to 2023 is accepted: the row being changed does not count as another
    // disposal.
    const std::vector<Caso> casi = {
        {"position taken", 1, 0, "400", 2025, 10, 0, 20, "posizione già esistente"},
        {"no causal", 1, 0, "", 2025, 10, 0, 0, "Inserire causale"},
        {"no year", 1, 0, "400", 0, 10, 0, 0, "Inserire anno"},
        {"no amount", 1, 0, "400", 2025, 0, 0, 0, "Inserire importo"},
        {"a cost of another year", 1, 0, "100", 2023, 10, 0, 0,
         "Il costo originario deve avere l'anno impostato nella 'data entrata in funzione'"},
        {"a partial disposal without fund", 1, 0, "300", 2025, 10, 0, 0, "Inserire l'importo da stornare da fondo'"},
        {"before the year in service", 1, 0, "400", 2021, 10, 0, 0, "Anno minore di 'data entrata in funzione'"},
        {"a disposal before a stored quota", 1, 0, "500", 2022, 10, 0, 0,
         "non si può inserire la dismissione perchè ci sono quote ammortamento di anni successivi al 2022"},
        {"a disposal in the year of a partial disposal", 1, 0, "500", 2024, 10, 0, 0,
         "c'è già una dismissione parziale sull'anno 2024"},
        {"a disposal at 0 is accepted", 1, 0, "500", 2025, 0, 0, 0, ""},
        {"a later year of a disposed asset", 2, 0, "400", 2025, 10, 0, 0,
         "Impossibile inserire perchè il cespite è già ammortizzato o è dismesso"},
        {"a quota in the year of the disposal", 2, 0, "400", 2024, 10, 0, 0,
         "non si può inserire una quota ammortamento perchè il cespite è già dismesso"},
        {"a partial disposal in the year of the disposal", 2, 0, "300", 2024, 10, 5, 0,
         "c'è già la dismissione totale sull'anno 2024"},
        {"a second disposal", 2, 0, "500", 2023, 10, 0, 0, "c'è già la dismissione totale sull'anno 2024"},
        {"the stored disposal moved to another year", 2, 30, "500", 2023, 300, 0, 0, ""},
        {"no cost row yet", 3, 0, "400", 2022, 10, 0, 0, "bisogna prima registrare il costo originale (causale 100)"},
    };
    for (const Caso& k : casi) {
        ASSERT_FALSE(c->apri(k.cespite).has_value()) << k.nome;
        if (k.modifica == 0) {
            ASSERT_FALSE(c->nuovaRiga().has_value()) << k.nome;
            // The causal is set first and the year and amounts after it, so the figures of the
            // case replace whatever was proposed.
            c->impostaCausale(QString::fromLatin1(k.cau));
        } else {
            qint32 num = 0;
            for (const auto& r : c->righe())
                if (r.Posi == k.modifica)
                    num = r.Num;
            ASSERT_FALSE(c->modificaRiga(num).has_value()) << k.nome;
        }
        // A reference to the model's own row: the edits below change it directly. It is not used
        // after confermaRiga, which closes the row when it accepts it.
        assets::MovimentoCespite& r = c->rigaAperta();
        r.Anno = k.anno;
        r.Importo = e(k.importo);
        r.StornoFondoDismParz = e(k.storno);
        if (k.posi != 0)
            r.Posi = k.posi;
        const quendal::Esito esito = c->confermaRiga();
        // An accepted row gives a null string here, which matches the empty rifiuto because null
        // and empty QStrings compare equal.
        EXPECT_EQ(esito ? esito->messaggio : QString(), QString::fromUtf8(k.rifiuto)) << k.nome;
        EXPECT_EQ(c->rigaInModifica(), esito.has_value()) << k.nome << ": a refused row stays open";
        c->pulisci();
    }
}

// A warning does not stop the confirmation, and amounts that a causal does not use are reset on
// the way. The 7 on the 390 row and the rate of 12 on the 200 row come back as zero, while the -20
// of the 200 row is kept, negative as it is.
TEST_F(ModelloCespite, AYearPastTheNextOneWarnsAndHiddenAmountsAreNotKept) {
    cespite(1, "MAC", QDate(2022, 5, 1));
    riga(1, 10, 2022, "100", 1000);
    riga(1, 20, 2022, "400", 100);
    ASSERT_FALSE(c->apri(1).has_value());
    ASSERT_FALSE(c->nuovaRiga().has_value());
    c->impostaCausale(QStringLiteral("390"));
    c->rigaAperta().Anno = 2024; // 390 rows open any year
    c->rigaAperta().Importo = e(50);
    c->rigaAperta().StornoFondoDismParz = e(7);
    ASSERT_FALSE(c->confermaRiga().has_value());
    // 2024 skips 2023, the year after the last quota, and a 390 row still gives no warning.
    EXPECT_TRUE(avvisi.isEmpty());

    ASSERT_FALSE(c->nuovaRiga().has_value());
    c->impostaCausale(QStringLiteral("200"));
    // Past the next year whether one counts from the quota of 2022 or from the 390 row of 2024,
    // which would give 2025.
    c->rigaAperta().Anno = 2026;
    c->rigaAperta().Importo = e(80);
    c->rigaAperta().P = e(12);
    c->rigaAperta().StornoFondoDismParz = e(-20);
    ASSERT_FALSE(c->confermaRiga().has_value());
    // The whole list is compared, so this is the one warning since the start of the test.
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("Anno superiore all'anno successivo a quello già chiuso")});
    for (const auto& r : c->righe()) {
        if (r.Cau == QStringLiteral("390")) {
            EXPECT_EQ(r.StornoFondoDismParz, Money());
        }
        if (r.Cau == QStringLiteral("200")) {
            EXPECT_EQ(r.P, Money());
            EXPECT_EQ(r.StornoFondoDismParz, e(-20));
        }
    }
}

TEST_F(ModelloCespite, DeletingRowsKeepsTheCostWhileOtherRowsNeedIt) {
    cespite(1, "MAC", QDate(2022, 5, 1));
    riga(1, 10, 2022, "100", 1000);
    riga(1, 20, 2022, "400", 1000);
    ASSERT_FALSE(c->apri(1).has_value());
    // Finds Num by causal at the moment of the call; 0 means there is no such row. Both returns
    // must have the same type for the lambda to compile, and Num is a qint32 like the literal.
    const auto numDi = [&](const char* cau) {
        for (const auto& r : c->righe())
            if (r.Cau == QString::fromLatin1(cau))
                return r.Num;
        return 0;
    };
    // eliminaRiga takes no argument: it deletes the row that modificaRiga has opened.
    ASSERT_FALSE(c->modificaRiga(numDi("100")).has_value());
    const quendal::Esito costo = c->eliminaRiga();
    ASSERT_TRUE(costo.has_value());
    EXPECT_EQ(costo->messaggio,
              QStringLiteral("non si puo eliminare il costo originario quando già ci sono altre righe con quote o "
                             "dismissioni"));

    // The asset is completed: deleting the quota asks first.
    c->chiudeRiga();
    // The seed stored the completed flag as false although the quota of 1000 equals the cost;
    // after the recalculation it must be true.
    c->aggiornaStato();
    ASSERT_TRUE(c->dati().AmmCompl);
    ASSERT_FALSE(c->modificaRiga(numDi("400")).has_value());
    // With No the deletion returns a refusal and both rows remain. The row is still open, so the
    // next eliminaRiga needs no new modificaRiga.
    risposta = false;
    EXPECT_TRUE(c->eliminaRiga().has_value());
    EXPECT_EQ(c->righe().size(), 2u);
    risposta = true;
    ASSERT_FALSE(c->eliminaRiga().has_value());
    // aggiornaStato is not called here: the deletion itself must have reset the flag, as the
    // residual is 1000 again.
    EXPECT_FALSE(c->dati().AmmCompl);
    ASSERT_FALSE(c->modificaRiga(numDi("100")).has_value());
    EXPECT_FALSE(c->eliminaRiga().has_value()) << "the cost alone may go";
    EXPECT_TRUE(c->righe().empty());
}

// Follows one asset from an empty register to a second save. The category is asked for before the
// date in service, and a successful save closes the asset and leaves its number in numeroSalvato.
TEST_F(ModelloCespite, SavingNumbersTheAssetStoresItsRowsAndTheFlags) {
    c->nuovo();
    EXPECT_EQ(c->numeroProposto(), 1);
    EXPECT_EQ(c->registra()->messaggio, QStringLiteral("manca categoria"));
    c->dati().Cat = QStringLiteral("MAC");
    EXPECT_EQ(c->registra()->messaggio, QStringLiteral("manca data entrata in funzione"));
    c->dati().Dal = QDate(2024, 2, 1);
    c->dati().Descrizione = QStringLiteral("Tornio");
    c->dati().CespCorr = 7;
    // With the date set and no rows, the proposal is a cost of 2024, so the amount is what remains
    // to be entered.
    ASSERT_FALSE(c->nuovaRiga().has_value());
    c->rigaAperta().Importo = e(1000);
    c->rigaAperta().P = e(5); // not shown for a cost: not stored
    ASSERT_FALSE(c->confermaRiga().has_value());
    ASSERT_FALSE(c->nuovaRiga().has_value());
    // Raised from the proposed 100, which was 10% of 1000, while the rate stays on the row; the
    // residual falls to 0.
    c->rigaAperta().Importo = e(1000); // the whole cost at once: completed
    ASSERT_FALSE(c->confermaRiga().has_value());
    EXPECT_TRUE(avvisi.contains(QStringLiteral("l'ammortamento è stato completato")));
    ASSERT_FALSE(c->registra().has_value());
    EXPECT_EQ(c->numeroSalvato(), 1);
    EXPECT_FALSE(c->aperto());

    // Category and linked asset were set on the asset, not on its rows; a count of 2 shows that
    // registra copies them into both, together with the new number.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) AS v FROM MovCesp_r WHERE NCesp = 1 AND Cat = 'MAC' AND "
                                   "CespCorr = 7")),
              2);
    // The quota keeps its rate, while the 5 put on the cost has gone.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) AS v FROM MovCesp_r WHERE P <> 0")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) AS v FROM Cespiti WHERE NCesp = 1 AND Anno = 2024 AND "
                                   "AmmCompl = 1 AND Dismesso = 0")),
              1);

    // Reopened, a row removed and saved again: the stored rows are replaced.
    ASSERT_FALSE(c->apri(1).has_value());
    ASSERT_EQ(c->righe().size(), 2u);
    // Index 1 is the quota, the second row entered.
    ASSERT_FALSE(c->modificaRiga(c->righe()[1].Num).has_value());
    ASSERT_FALSE(c->eliminaRiga().has_value());
    ASSERT_FALSE(c->registra().has_value());
    // The row left is the cost: the deleted quota has gone from the table and the cost was not
    // stored a second time.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) AS v FROM MovCesp_r WHERE NCesp = 1")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT AmmCompl AS v FROM Cespiti WHERE NCesp = 1")), 0);

    // A row without its cost is refused.
    cespite(2, "MAC", QDate(2024, 2, 1));
    // riga() passes by the model's checks, which is how a quota without a cost gets stored. apri
    // accepts it and registra refuses it.
    riga(2, 10, 2024, "400", 10);
    ASSERT_FALSE(c->apri(2).has_value());
    EXPECT_EQ(c->registra()->messaggio, QStringLiteral("Manca la registrazione del costo originario"));
}

// A save replaces the stored rows, so it has to notice that they differ from those read by apri;
// otherwise it would delete a quota added in between.
TEST_F(ModelloCespite, ASaveRefusesWhenTheStoredRowsChangedMeanwhile) {
    cespite(1, "MAC", QDate(2023, 1, 1), 2023);
    riga(1, 10, 2023, "100", 1000);
    ASSERT_FALSE(c->apri(1).has_value());
    c->dati().Descrizione = QStringLiteral("cambiata");
    riga(1, 20, 2024, "400", 200, 0, true); // a quota written meanwhile
    const quendal::Esito esito = c->registra();
    ASSERT_TRUE(esito.has_value());
    EXPECT_TRUE(esito->messaggio.contains(QStringLiteral("non è stato memorizzato")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) AS v FROM MovCesp_r WHERE NCesp = 1")), 2) << "the quota stays";
    // The description is unchanged too, so the refusal covers the asset's own record as well as
    // its rows.
    EXPECT_EQ(valore(QStringLiteral("SELECT Descrizione AS v FROM Cespiti WHERE NCesp = 1")).toString(),
              QStringLiteral("cespite 1"));
    EXPECT_TRUE(c->aperto()) << "the asset stays open";
}

// The link is CespCorr: asset 2 names asset 1, and this blocks the deletion. Once the link is set
// to 0 and saved, the same deletion succeeds and takes the rows along with the asset.
TEST_F(ModelloCespite, AnAssetOthersReferToIsNotDeleted) {
    cespite(1, "MAC", QDate(2023, 1, 1), 2023);
    riga(1, 10, 2023, "100", 1000);
    cespite(2, "MAC", QDate(2023, 1, 1), 0, false, false, QStringLiteral("antifurto"), 1);
    ASSERT_FALSE(c->apri(1).has_value());
    const quendal::Esito esito = c->elimina();
    ASSERT_TRUE(esito.has_value());
    EXPECT_EQ(esito->messaggio,
              QStringLiteral("Non si può eliminare: ci sono altri cespiti che hanno il 'cespite di riferimento' 1"));
    c->pulisci();

    ASSERT_FALSE(c->apri(2).has_value());
    // Asset 2 points at itself. The check works on the number in memory and returns its warning as
    // text, before anything is saved.
    c->dati().CespCorr = 2;
    EXPECT_EQ(c->avvisoCespiteRiferimento(), QStringLiteral("Il 'cespite di riferimento' non può essere uguale al "
                                                            "'N.Cespite'"));
    c->dati().CespCorr = 0;
    // Asset 2 has no rows and is still saved: a missing cost is refused when there are other rows
    // that need it. The save must come before the second elimina, which has to find the link gone
    // from the table.
    ASSERT_FALSE(c->registra().has_value());
    ASSERT_FALSE(c->apri(1).has_value());
    ASSERT_FALSE(c->elimina().has_value());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) AS v FROM Cespiti WHERE NCesp = 1")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) AS v FROM MovCesp_r WHERE NCesp = 1")), 0);
}

} // namespace
