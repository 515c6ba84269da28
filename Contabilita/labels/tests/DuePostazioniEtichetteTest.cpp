// Two workstations and one label layout: while this program has the layout open, a copy of the test program (the
// other workstation, the DISABLED_ test below) cannot open it; once this one has saved it, the other opens the
// saved layout and deletes it.
#include "Contabilita/labels/EtichetteModello.h"

#include "Contabilita/labels/tests/DittaEtichette.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "testing/FileMarkers.h"
#include "testing/OtherWorkstation.h"

#include <QProcess>

namespace {

class DuePostazioni : public labels_test::DittaEtichette {};

TEST_F(DuePostazioni, ALayoutOpenHereCannotBeOpenedElsewhereUntilItIsSaved) {
    labels::ModelloEtichetta m(ge, *db);
    ASSERT_FALSE(m.apri(QStringLiteral("SCAFFALE")).has_value());
    m.testata().Descrizione = QStringLiteral("salvata qui");

    std::unique_ptr<QProcess> altra(testing_support::startOtherWorkstation(
        nullptr, QStringLiteral("OtherWorkstation.DISABLED_OpensTheLayoutOnceItIsSaved"),
        testing_support::companyEnvironment(company)));
    const QString cartella = company.workDir();
    ASSERT_TRUE(testing_support::waitForFile(cartella + QStringLiteral("/respinta"), 60000))
        << altra->readAll().toStdString();
    ASSERT_FALSE(m.salva().has_value());
    testing_support::touchFile(cartella + QStringLiteral("/salvata"));
    ASSERT_TRUE(altra->waitForFinished(120000));
    EXPECT_EQ(altra->exitCode(), 0) << altra->readAll().toStdString();
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM Etichette WHERE Cod = 'SCAFFALE'")).toInt(), 0)
        << "deleted there after the save here";
    EXPECT_EQ(righe("SCAFFALE"), 0);
}

// The other workstation: refused while the layout is open there, then opens what was saved and deletes it.
TEST(OtherWorkstation, DISABLED_OpensTheLayoutOnceItIsSaved) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    const QString cartella = testing_support::otherMarkers();
    {
        labels::ModelloEtichetta m(ge, *db);
        dialogs.expectMessage(QStringLiteral("Il record è bloccato"));
        const quendal::Esito e = m.apri(QStringLiteral("SCAFFALE"));
        ASSERT_TRUE(e.has_value());
        EXPECT_FALSE(m.aperta());
        testing_support::touchFile(cartella + QStringLiteral("/respinta"));
        ASSERT_TRUE(testing_support::waitForFile(cartella + QStringLiteral("/salvata"), 60000));
        ASSERT_FALSE(m.apri(QStringLiteral("SCAFFALE")).has_value());
        EXPECT_EQ(m.testata().Descrizione, QStringLiteral("salvata qui"));
        ASSERT_FALSE(m.elimina().has_value());
    }
    db->mClose();
    ge.ChiudeArchiviDitta();
}

} // namespace
