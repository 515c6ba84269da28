// Two workstations and one bill: while this program edits the bill of A, a copy of the test program (the other
// workstation, the DISABLED_ test below) can neither open it nor replace a component in it; once this one has saved
// and closed, the other opens the saved bill.
#include "Contabilita/bom/Distinta.h"

#include "Contabilita/bom/tests/TreLivelli.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "testing/FileMarkers.h"
#include "testing/OtherWorkstation.h"

#include <QProcess>

namespace {

using bom_test::M;

QString marca(const char* nome) {
    return testing_support::otherMarkers() + u'/' + QLatin1String(nome);
}

class DuePostazioni : public bom_test::TreLivelli {};

TEST_F(DuePostazioni, ABillOpenHereCanBeNeitherOpenedNorChangedElsewhereUntilItIsSaved) {
    bom::Distinta d(ge, *db);
    ASSERT_FALSE(d.apri(QStringLiteral("A")).has_value());
    bom::RigaLavoro r;
    r.Posi = d.posizioneNuova();
    r.CodiceRiga = QStringLiteral("B");
    r.Quantita = M("7");
    ASSERT_FALSE(d.confermaRiga(r, [](const QString&) { return true; }).has_value());

    QProcess* altra = testing_support::startOtherWorkstation(
        nullptr, QStringLiteral("OtherWorkstation.DISABLED_TriesTheBillOfAWhileItIsEdited"),
        testing_support::companyEnvironment(company));
    std::unique_ptr<QProcess> tiene(altra);
    const QString cartella = company.workDir();
    ASSERT_TRUE(testing_support::waitForFile(cartella + QStringLiteral("/respinta"), 60000))
        << altra->readAll().toStdString();
    ASSERT_FALSE(d.registra().has_value());
    d.chiude();
    testing_support::touchFile(cartella + QStringLiteral("/chiusa"));
    ASSERT_TRUE(altra->waitForFinished(120000));
    EXPECT_EQ(altra->exitCode(), 0) << altra->readAll().toStdString();
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM Db_r WHERE Cod = 'A' AND CodiceRiga = 'X'")).toInt(), 1)
        << "the other workstation's replacement was refused whole";
}

// The other workstation: refused while the bill is edited there, then opens what was saved.
TEST(OtherWorkstation, DISABLED_TriesTheBillOfAWhileItIsEdited) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        bom::Distinta d(ge, *db);
        const quendal::Esito e = d.apri(QStringLiteral("A"));
        ASSERT_TRUE(e.has_value());
        EXPECT_TRUE(e->messaggio.contains(QStringLiteral("in modifica su un'altra postazione")));
        const quendal::Esito s = bom::SostituisciComponente(
            ge, *db, QStringLiteral("X"), QStringLiteral("B"), [](const bom::RigaImpiego&) { return true; },
            [](const QString&) {});
        ASSERT_TRUE(s.has_value());
        EXPECT_TRUE(s->messaggio.startsWith(QStringLiteral("la distinta base del prodotto A è in modifica")));
        testing_support::touchFile(marca("respinta"));
        ASSERT_TRUE(testing_support::waitForFile(marca("chiusa"), 60000));
        ASSERT_FALSE(d.apri(QStringLiteral("A")).has_value());
        ASSERT_EQ(d.righe().size(), 3u);
        EXPECT_EQ(d.righe().back().CodiceRiga, QStringLiteral("B"));
    }
    db->mClose();
    ge.ChiudeArchiviDitta();
}

} // namespace
