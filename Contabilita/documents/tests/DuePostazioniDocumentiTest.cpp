// Two workstations saving documents at once: two copies of this test program
// (the DISABLED_ test below) each save theirs through the model. Numbers stay
// distinct and gapless, a forced number is stored once, and rows saved under
// either numbering lock never share an identity.
#include "Contabilita/documents/tests/SalvataggioFixture.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "testing/FileMarkers.h"

#include <QProcess>
#include <QSet>

namespace {

using documents_test::riga;
using testing_support::companyEnvironment;
using testing_support::openOtherWorkstationCompany;
using testing_support::otherMarkers;
using testing_support::startOtherWorkstation;

// Environment variables that tell a started copy who it is, which type it saves and whether it
// forces its numbers. The parent sets them in corrono and the DISABLED_ test reads them back.
const char* const kChi = "DOCSAVE_CHI";
const char* const kTipo = "DOCSAVE_TIPO";
const char* const kForzati = "DOCSAVE_FORZATI";

// Used by both sides: the copies loop on it and the parent derives its expected counts from it.
constexpr int kPerPostazione = 40;
// With 40 documents each, both workstations force the numbers 101 to 140, well clear of what
// automatic numbering starts from.
constexpr qint32 kPrimoForzato = 101;

class DuePostazioniDocumenti : public documents_test::SalvataggioFixture {
protected:
    struct Postazione {
        const char* chi;
        const char* tipo;
        bool forzati = false;
    };
    // Starts the workstations together and waits for them to finish.
    void corrono(std::initializer_list<Postazione> postazioni) {
        // One entry per workstation: its name, then the variables set for that process alone.
        std::vector<std::pair<QString, QMap<QString, QString>>> insieme;
        for (const Postazione& p : postazioni)
            insieme.push_back(
                {QString::fromLatin1(p.chi),
                 {{QString::fromLatin1(kTipo), QString::fromLatin1(p.tipo)},
                  {QString::fromLatin1(kForzati), p.forzati ? QStringLiteral("1") : QStringLiteral("0")}}});
        ASSERT_EQ(testing_support::runTogether(company, QStringLiteral("AltraPostazioneDocumenti.DISABLED_Registra"),
                                               kChi, insieme),
                  "");
    }
    // Sorted by number, so a test can compare it with an ascending list and find gaps, duplicates
    // and strays in one check.
    QList<qint32> numeri(const char* tipo) {
        QList<qint32> out;
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT NumDoc FROM FattureCli WHERE TipoDoc = ? ORDER BY NumDoc"),
                                    {QString::fromLatin1(tipo)}, true);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(QStringLiteral("NumDoc")).toInt();
        rs->mClose();
        return out;
    }
    // COUNT(DISTINCT) leaves out nulls, so it equals the row count only when every row has an NL1
    // and no two are alike. A single row at 0 would still pass that, hence the second query.
    void righeDistinte() {
        EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(DISTINCT NL1) FROM FattureCli_r")).toInt(),
                  conta(*db, QStringLiteral("FattureCli_r")));
        EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM FattureCli_r WHERE NL1 = 0")).toInt(), 0);
    }
};

// Two workstations of 40 documents must leave exactly the numbers 1 to 80, each with its two rows,
// in whatever order the saves interleaved.
TEST_F(DuePostazioniDocumenti, NewDocumentsSavedAtOnceGetDistinctGaplessNumbers) {
    corrono({{"A", "BC"}, {"B", "BC"}});
    QList<qint32> attesi;
    for (qint32 n = 1; n <= 2 * kPerPostazione; ++n)
        attesi << n;
    EXPECT_EQ(numeri("BC"), attesi);
    for (qint32 n : attesi)
        EXPECT_EQ(righeDi("BC", n), 2) << n;
    righeDistinte();
}

// The two types are numbered apart, so each may use the same numbers; what must not collide is the
// rows' NL1. The expected 160 rows are 2 workstations by 40 documents by 2 rows.
TEST_F(DuePostazioniDocumenti, RegisteredAndUnregisteredSavesNeverShareARowIdentity) {
    corrono({{"A", "FT"}, {"B", "BC"}});
    EXPECT_EQ(numeri("FT").size(), kPerPostazione);
    EXPECT_EQ(numeri("BC").size(), kPerPostazione);
    EXPECT_EQ(conta(*db, QStringLiteral("FattureCli_r")), 4 * kPerPostazione);
    righeDistinte();
}

// For each number one save wins and the other is refused. Two rows per number, not four, show that
// the refused save left no rows behind.
TEST_F(DuePostazioniDocumenti, ANumberForcedAtOnceIsStoredOnce) {
    corrono({{"A", "BC", true}, {"B", "BC", true}});
    QList<qint32> attesi;
    for (qint32 n = kPrimoForzato; n < kPrimoForzato + kPerPostazione; ++n)
        attesi << n;
    EXPECT_EQ(numeri("BC"), attesi);
    for (qint32 n : attesi)
        EXPECT_EQ(righeDi("BC", n), 2) << n;
}

// One workstation: saves its documents one after another, new numbers or the
// forced ones in turn.
TEST(AltraPostazioneDocumenti, DISABLED_Registra) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(openOtherWorkstationCompany(ge));
    const QString chi = qEnvironmentVariable(kChi);
    const QString tipo = qEnvironmentVariable(kTipo);
    const bool forzati = qEnvironmentVariable(kForzati) == u"1";
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        // The inner block ends the model's life before mClose closes the database it works on.
        documents::Documento doc(ge, *db);
        doc.setInterlocutore({[](const QString&) { return true; }, [](const QString&) {}});
        // Placed after the company and the model are ready, so the slow start-up is over and the
        // saves of the two copies really overlap.
        ASSERT_TRUE(testing_support::readyThenWaitForTheStart(chi));
        for (int i = 0; i < kPerPostazione; ++i) {
            ASSERT_FALSE(doc.nuovo(tipo).has_value());
            doc.testata()[QStringLiteral("CliFor")] = QStringLiteral("C1");
            doc.testata()[QStringLiteral("Dt")] = QDate(2024, 3, 15);
            // Set after nuovo, which starts a fresh document in each round; round 0 forces 101,
            // round 39 forces 140.
            if (forzati)
                doc.testata()[QStringLiteral("NumDoc")] = kPrimoForzato + i;
            doc.aggiungiRighe({riga("A1", "1", "10"), riga("A1", "2", "10")});
            doc.calcolaTotali();
            const quendal::Esito e = doc.registra();
            // Which copy is refused depends on timing, so a refusal is accepted in a forced run,
            // but only with this message. In an unforced run any refusal ends the test.
            if (forzati && e)
                EXPECT_EQ(e->messaggio, QStringLiteral("è stato forzato un numero documento già esistente"));
            else
                ASSERT_FALSE(e.has_value()) << e->messaggio.toStdString();
        }
        doc.pulisci();
    }
    db->mClose();
}

} // namespace
