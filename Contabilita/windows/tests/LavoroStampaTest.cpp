// The print job of a window: what the output choice is asked, when the print runs, and who ends the job.
#include "Contabilita/windows/LavoroStampa.h"

#include "Globale/Globale.h"
#include "Mpu/PrintWindows.h"
#include "Mpu/tests/PrintTestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using mpu_test::ScriptedOutput;
using windows::OpzioniLavoro;

// Records what a screen preview would show. The object presents itself as the installed presenter
// for its lifetime and puts nullptr in its place when destroyed, so no pointer to a dead stack
// object stays behind.
class Anteprime final : public tamrisk::PreviewPresenter {
public:
    Anteprime() { tamrisk::installPreviewPresenter(this); }
    ~Anteprime() override { tamrisk::installPreviewPresenter(nullptr); }
    void show(const QStringList& r, int, double) override {
        righe = r;
        ++volte;
    }
    QStringList righe;
    int volte = 0;
};

// Replaces the document opener with one that does nothing, so a test that produces a PDF starts no
// viewer. The PDF path lies in a temporary directory that belongs to the single test.
class LavoroStampaTest : public ::testing::Test {
protected:
    LavoroStampaTest() {
        tamrisk::setDocumentOpener([](const QString&) {});
    }
    ~LavoroStampaTest() override { tamrisk::setDocumentOpener({}); }
    Globale ge;
    QTemporaryDir dir;
    QString pdf() const { return dir.filePath(QStringLiteral("lavoro.pdf")); }
};

TEST_F(LavoroStampaTest, TheOutputChoiceOffersWhatTheWindowAsks) {
    struct Caso {
        const char* nome;
        OpzioniLavoro o;
        bool video, stampante;
    } casi[] = {
        {"every output", {}, true, true},
        {"no screen", {.noVideo = true}, false, true},
        {"no printer", {.noStampante = true}, true, false},
        {"neither", {.noVideo = true, .noStampante = true}, false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Output 2 stands for a user who leaves the choice, so stampa returns false and the
        // callback does not run.
        ScriptedOutput uscita(mpu_test::choice(2));
        int stampe = 0;
        EXPECT_FALSE(windows::stampa(ge, c.o, [&](Mpu&) { ++stampe; }));
        EXPECT_EQ(uscita.calls, 1);
        EXPECT_EQ(uscita.asked.showScreen, c.video);
        EXPECT_EQ(uscita.asked.showPrinter, c.stampante);
        EXPECT_EQ(stampe, 0) << "the user left: nothing is printed";
    }
}

TEST_F(LavoroStampaTest, StraightToThePrinterAsksNothing) {
    ScriptedOutput uscita(mpu_test::choice(2));
    // Starts as Video so that finding Stampante later proves the callback ran and saw the job's
    // real output.
    Mpu::Uscita dove = Mpu::Uscita::Video;
    EXPECT_TRUE(windows::stampa(ge, {.suStampante = true}, [&](Mpu& job) { dove = job.uscita(); }));
    EXPECT_EQ(uscita.calls, 0);
    EXPECT_EQ(dove, Mpu::Uscita::Stampante);
    EXPECT_FALSE(ge.StampaInCorso) << "the job abandoned gives the printer back";
}

TEST_F(LavoroStampaTest, TheGraphicFormHoldsOnlyOffTheScreen) {
    struct Caso {
        // Output 6 ends in the preview and output 8 in a PDF, as the tests below show. A graphic
        // form asked for with 6 must come back false.
        int scelta;
        bool chiesto, atteso;
    } casi[] = {{6, true, false}, {8, true, true}, {8, false, false}, {6, false, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "output " << c.scelta << " graphic asked " << c.chiesto);
        ScriptedOutput uscita(mpu_test::choice(c.scelta, pdf()));
        // Starts empty, so a callback that did not run fails the comparison even where false is
        // expected.
        std::optional<bool> grafico;
        EXPECT_TRUE(windows::stampa(ge, {.grafico = c.chiesto}, [&](Mpu&, bool g) { grafico = g; }));
        EXPECT_EQ(grafico, c.atteso);
    }
}

TEST_F(LavoroStampaTest, AJobClosedHereIsEndedOnceAfterAPrintThatPrinted) {
    Anteprime anteprime;
    ScriptedOutput uscita(mpu_test::choice(6));
    EXPECT_TRUE(windows::stampa(ge, {.chiude = true}, [](Mpu& job) {
        job.Apri();
        job.MPUVP(QStringLiteral("riga"));
    }));
    // The callback opens the job and leaves it open, so this one preview comes from the chiude
    // option.
    EXPECT_EQ(anteprime.volte, 1);
    EXPECT_EQ(anteprime.righe, QStringList{QStringLiteral("riga")});

    // A print that ends its own job is not ended a second time.
    EXPECT_TRUE(windows::stampa(ge, {}, [](Mpu& job) {
        job.Apri();
        job.EndDoc();
    }));
    // The counter runs on from the first print: 1 before, 2 now, so the second print was shown
    // once.
    EXPECT_EQ(anteprime.volte, 2);
}

TEST_F(LavoroStampaTest, AJobWhosePrintRefusedIsAbandonedWithNoFileLeft) {
    ScriptedOutput uscita(mpu_test::choice(8, pdf()));
    // Builds a new LavoroStampa per call and destroys it on return, so the refused job is gone
    // before the file is looked for.
    const auto stampaUnaRiga = [&](bool riuscita) {
        windows::LavoroStampa lavoro(ge);
        lavoro.job().setNonAproPdf(true);
        return lavoro.esegui({.chiude = true}, [&](Mpu& job) {
            job.Apri();
            job.MPUVP(QStringLiteral("una riga"));
            return riuscita;
        });
    };
    // The result tells that the print was run: it is true even when the callback itself returned
    // false.
    EXPECT_TRUE(stampaUnaRiga(false));
    EXPECT_FALSE(QFileInfo::exists(pdf()));
    EXPECT_TRUE(stampaUnaRiga(true));
    EXPECT_GT(QFileInfo(pdf()).size(), 0);
}

TEST_F(LavoroStampaTest, TheJobIsSetBeforeTheOutputIsAsked) {
    ScriptedOutput uscita(mpu_test::choice(2));
    windows::LavoroStampa lavoro(ge);
    // These values go in before esegui, because the output choice is asked inside it and must
    // already see them.
    lavoro.job().setEmailIndirizzo(QStringLiteral("cliente@example.com"));
    lavoro.job().setProponiEmail(false);
    EXPECT_FALSE(lavoro.esegui({}, [](Mpu&) {}));
    EXPECT_TRUE(uscita.asked.inviaEmail);
    EXPECT_FALSE(uscita.asked.emailProposta);
    EXPECT_TRUE(uscita.asked.showPdf) << "the program's Globale is the job's host";
}

} // namespace
