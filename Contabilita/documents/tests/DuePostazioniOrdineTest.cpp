// One order row picked into a delivery note on two workstations at once: two copies of this test program (the
// DISABLED_ test below), many rounds, each round a new order row of 10. The save reads under its lock what the row
// still has to deliver and asks before delivering beyond it; answered No, the second note stays unsaved and open, so
// no order is ever delivered beyond what it holds.
#include "Contabilita/documents/tests/SalvataggioFixture.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "OCX/common/Tipi.h"

namespace {

using documents_test::riga;
using ledger_test::M;

const char* const kChi = "ORDINE_CHI";
constexpr int kGiri = 30;

class DuePostazioniOrdine : public documents_test::SalvataggioFixture {
protected:
    void SetUp() override {
        SalvataggioFixture::SetUp();
        for (int o = 1; o <= kGiri; ++o) {
            db->Execute(QStringLiteral("INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor) VALUES ('O', ?, "
                                       "'2024-03-01', 'C1')"),
                        {o});
            db->Execute(QStringLiteral("INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, CodiceRiga, Descrizione, "
                                       "Quantita, Prezzo) VALUES ('O', ?, 1, 'A1', 'articolo', 10, 10)"),
                        {o});
        }
    }
};

TEST_F(DuePostazioniOrdine, AnOrderRowIsNeverDeliveredBeyondItsQuantity) {
    ASSERT_EQ(testing_support::runTwoTogether(company, QStringLiteral("AltraPostazioneOrdine.DISABLED_Consegna"), kChi),
              "");
    for (int o = 1; o <= kGiri; ++o) {
        EXPECT_EQ(brelano::comeImporto(valore(*db,
                                              QStringLiteral("SELECT SUM(Quantita) FROM FattureCli_r WHERE CFP = 'C' "
                                                             "AND Ordine = ? AND PosiOrdine = 1"),
                                              {o})),
                  M("10"))
            << o;
        EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM FattureCli_r WHERE Ordine = ?"), {o}).toInt(), 1)
            << o;
    }
}

// What is left of the row decides, read at the save: within it nothing is asked; beyond it the question tells what
// is left, No leaves the note unsaved and open, Yes saves it. Order 1 of 10 has 6 delivered already.
TEST_F(DuePostazioniOrdine, DeliveringBeyondWhatIsLeftAsksFirst) {
    const auto nota = [&](const char* quantita) {
        documents::RigaDocumento r = riga("A1", quantita, "10");
        r.Ordine = 1;
        r.PosiOrdine = 1;
        nuovo("BC", "C1", {r});
    };
    nota("6");
    ASSERT_EQ(registra(), QString());
    struct Caso {
        const char* quantita;
        bool risposta;
        const char* domanda; // empty: not asked
        bool salvato;
    };
    const Caso casi[] = {
        {"5", false, "l'ordine 1 riga 1 ha ancora da consegnare 4: il documento ne consegna 5\nproseguo ?", false},
        {"4", false, "", true},
        {"1", true, "l'ordine 1 riga 1 ha ancora da consegnare 0: il documento ne consegna 1\nproseguo ?", true},
    };
    for (const Caso& c : casi) {
        const int prima = documenti("BC");
        nota(c.quantita);
        domande.clear();
        risposte = {c.risposta};
        registra();
        EXPECT_EQ(domande.join(u'|'), QString::fromUtf8(c.domanda)) << c.quantita;
        EXPECT_EQ(documenti("BC"), prima + (c.salvato ? 1 : 0)) << c.quantita;
        if (!c.salvato) {
            EXPECT_TRUE(doc->aperto() && doc->nuovoDocumento()) << c.quantita;
            EXPECT_EQ(doc->righe().size(), 1u) << c.quantita;
        }
    }
}

// One workstation: in each round a delivery note of the whole order row, saved; asked to deliver beyond the row, it
// answers No and the note must stay open, unsaved, with its row.
TEST(AltraPostazioneOrdine, DISABLED_Consegna) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        QStringList domande;
        documents::Documento doc(ge, *db);
        doc.setInterlocutore({[&](const QString& d) {
                                  domande << d;
                                  return false;
                              },
                              [](const QString&) {}});
        ASSERT_TRUE(testing_support::readyThenWaitForTheStart(qEnvironmentVariable(kChi)));
        for (int o = 1; o <= kGiri; ++o) {
            ASSERT_FALSE(doc.nuovo(QStringLiteral("BC")).has_value());
            doc.testata()[QStringLiteral("CliFor")] = QStringLiteral("C1");
            doc.testata()[QStringLiteral("Dt")] = QDate(2024, 3, 15);
            documents::RigaDocumento r = riga("A1", "10", "10");
            r.Ordine = o;
            r.PosiOrdine = 1;
            doc.aggiungiRighe({r});
            doc.calcolaTotali();
            domande.clear();
            const auto e = doc.registra();
            if (e) {
                // Refused only after asking about this very order row; the note stays as it was.
                ASSERT_EQ(domande.size(), 1) << o;
                EXPECT_EQ(domande.first(),
                          QStringLiteral("l'ordine %1 riga 1 ha ancora da consegnare 0: il documento ne consegna "
                                         "10\nproseguo ?")
                              .arg(o));
                EXPECT_TRUE(doc.aperto() && doc.nuovoDocumento()) << o;
                EXPECT_EQ(doc.righe().size(), 1u) << o;
            } else {
                EXPECT_TRUE(domande.isEmpty()) << o;
            }
            doc.pulisci();
        }
    }
    db->mClose();
}

} // namespace
