// Two workstations saving unloads of loads never numbered, at once: two copies of this test program (the DISABLED_
// test below) each pick loads, one shared with the other and one of their own per document, and save. Every load
// ends with a number of its own, and every unload row carries the number of the load it took.
#include "Contabilita/documents/SelezioneCarico.h"
#include "Contabilita/documents/tests/SalvataggioFixture.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "testing/FileMarkers.h"

#include <QProcess>

namespace {

using testing_support::companyEnvironment;
using testing_support::otherMarkers;
using testing_support::startOtherWorkstation;

const char* const kChi = "LOADSAVE_CHI";
constexpr int kPerPostazione = 15;

// Loads 1 to kPerPostazione are picked by both workstations; A's own follow, then B's.
qint32 caricoProprio(const QString& chi, int i) {
    return (chi == u"A" ? kPerPostazione : 2 * kPerPostazione) + i + 1;
}

class DuePostazioniCarichi : public documents_test::SalvataggioFixture {
protected:
    void SetUp() override {
        SalvataggioFixture::SetUp();
        for (qint32 n = 1; n <= 3 * kPerPostazione; ++n)
            db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, "
                                       "Descrizione, Quantita, CS, CFP, CliFor, Progr) VALUES ('CF', ?, 2024, "
                                       "'2024-02-01', 100, 'A1', 'Articolo uno', 10, 'C', 'F', 'F1', 0)"),
                        {n});
    }
};

TEST_F(DuePostazioniCarichi, LoadsNumberedByTwoSavesAtOnceKeepDistinctNumbersTheirUnloadsShare) {
    ASSERT_EQ(testing_support::runTwoTogether(company, QStringLiteral("AltraPostazioneCarichi.DISABLED_Scarica"), kChi),
              "");

    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM FattureCli_r WHERE TipoDoc = 'SC'")).toInt(),
              4 * kPerPostazione);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(DISTINCT Progr) FROM FattureCli_r WHERE TipoDoc = 'CF' AND "
                                         "Progr <> 0"))
                  .toInt(),
              3 * kPerPostazione);
    // Each load is unloaded by its own rows only: twice when shared, once otherwise.
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT c.NumDoc, (SELECT COUNT(*) FROM FattureCli_r s WHERE "
                                               "s.TipoDoc = 'SC' AND s.Progr = c.Progr) AS n FROM FattureCli_r c "
                                               "WHERE c.TipoDoc = 'CF' ORDER BY c.NumDoc"),
                                true);
    for (; !rs->Eof(); rs->MoveNext())
        EXPECT_EQ(rs->value(QStringLiteral("n")).toInt(),
                  rs->value(QStringLiteral("NumDoc")).toInt() <= kPerPostazione ? 2 : 1)
            << rs->value(QStringLiteral("NumDoc")).toInt();
    rs->mClose();
}

// One workstation: per document, the shared load of its turn and one of its own, both never numbered when picked.
TEST(AltraPostazioneCarichi, DISABLED_Scarica) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    const QString chi = qEnvironmentVariable(kChi);
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        documents::Documento doc(ge, *db);
        doc.setInterlocutore({[](const QString&) { return true; }, [](const QString&) {}});
        ASSERT_TRUE(testing_support::readyThenWaitForTheStart(chi));
        for (int i = 0; i < kPerPostazione; ++i) {
            ASSERT_FALSE(doc.nuovo(QStringLiteral("SC")).has_value());
            doc.testata()[QStringLiteral("CliFor")] = QStringLiteral("C1");
            doc.testata()[QStringLiteral("Dt")] = QDate(2024, 3, 15);
            for (const qint32 carico : {i + 1, caricoProprio(chi, i)}) {
                documents::CaricoDaScaricare c;
                c.TipoDoc = QStringLiteral("CF");
                c.NumDoc = carico;
                c.Anno = 2024;
                c.Posi = 100;
                c.CodiceRiga = QStringLiteral("A1");
                c.Carichi = documents_test::M("10");
                doc.nuovaRiga(true);
                documents::ConfermaCarico(doc, c, false);
                doc.rigaAperta().Quantita = documents_test::M("1");
                doc.rigaAperta().CodIva = QStringLiteral("22");
                ASSERT_FALSE(doc.confermaRiga(true).has_value());
            }
            doc.calcolaTotali();
            const quendal::Esito e = doc.registra();
            ASSERT_FALSE(e.has_value()) << e->messaggio.toStdString();
        }
        doc.pulisci();
    }
    db->mClose();
}

} // namespace
