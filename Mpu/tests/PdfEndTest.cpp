// The end of a PDF print: the outline of the finished file, opening it for the user and handing it to mailing.
#include "Mpu/Mpu.h"
#include "Mpu/PdfMailFrm.h"
#include "Mpu/PrintWindows.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "platform/Settings.h"
#include "testing/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

using mpu_test::FakeHost;
using mpu_test::FakeMailProgram;
using mpu_test::ScriptedOutput;

// Members are initialised in declaration order and build on each other: pdf needs dir, and output
// needs pdf, so the three must keep this order. GoogleTest makes a new fixture for each test, with
// its own directory.
class PdfEnd : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeHost host;
    QString pdf = dir.filePath(QStringLiteral("stampa.pdf"));
    ScriptedOutput output{mpu_test::pdfChoice(pdf)};
    testing_support::ScriptedDialogs dialogs;
    // Filled by the opener installed in SetUp. Tests compare the whole list, so opening the file
    // twice would fail as well.
    QStringList opened;

    void SetUp() override {
        host.documenti = dir.path();
        // The settings live in the temporary directory, so what one test saves does not reach the
        // next.
        platform::Settings::setStoreFileForTests(dir.filePath(QStringLiteral("settings.ini")));
        tamrisk::setDocumentOpener([this](const QString& p) { opened << p; });
    }
    void TearDown() override {
        // The opener captures this, and the fixture is destroyed after TearDown, so the hook must
        // not stay installed.
        tamrisk::setDocumentOpener({});
        platform::Settings::setStoreFileForTests({});
    }
    // Brings a job to the point where it can print. The default for nonApro keeps tests that are
    // not about opening free of the question. The ASSERT leaves only this helper: after a refused
    // confirmation Apri is skipped, but the calling test goes on.
    void confirm(Mpu& job, bool nonApro = true) {
        job.setNonAproPdf(nonApro);
        ASSERT_TRUE(job.ConfermaStampa(false, &host));
        job.Apri();
    }
};

// The entry passed with true is the root, and later entries hang under it even from other pages.
// Two NewPage calls lead from page 1 to page 3, so 28/02/2026 is expected there.
TEST_F(PdfEnd, OutlineHoldsEveryPageAndTheCallersIndexAndTheTextSurvives) {
    Mpu job;
    confirm(job);
    job.MPUVP(QStringLiteral("Registro giornale"));
    job.PdfIndice(QStringLiteral("Date registrazione"), true);
    job.PdfIndice(QStringLiteral("31/01/2026"));
    job.NewPage();
    job.NewPage();
    job.Xy(0, 100);
    job.PdfIndice(QStringLiteral("28/02/2026"));
    job.MPUVP(QStringLiteral("Totale generale"));
    job.EndDoc();

    EXPECT_TRUE(mpu_test::pdfSound(pdf));
    EXPECT_EQ(mpu_test::pdfPageCount(pdf), 3);
    // Two leading blanks mark a child entry, and the number after @ is its target page. The page
    // list comes ahead of the caller's index.
    EXPECT_EQ(mpu_test::pdfOutline(pdf), (QStringList{"Pagine@1", "  pag.1@1", "  pag.2@2", "  pag.3@3",
                                                      "Date registrazione@1", "  31/01/2026@1", "  28/02/2026@3"}));
    const QStringList pages = mpu_test::pdfPages(pdf);
    // Stops the test here if the count is wrong, because at() below needs pages 0 and 2 to exist.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages.at(0).simplified(), QStringLiteral("Registro giornale"));
    EXPECT_EQ(pages.at(2).simplified(), QStringLiteral("Totale generale"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(PdfEnd, OrientationFromTheDialogTurnsThePage) {
    struct Case {
        bool orizzontale;
        QString size; // A4 as pdfinfo gives it, in whole points
        double scaleHeight;
    };
    // The expected scale height is the vertical A4 side less 8: 289 upright, 202 when turned.
    const Case cases[] = {{false, "595 x 842", 297 - 8}, {true, "842 x 595", 210 - 8}};
    for (const Case& c : cases) {
        tamrisk::OutputChoice ch = mpu_test::pdfChoice(pdf);
        ch.orizzontale = c.orizzontale;
        // Created after the fixture's output and alive for one pass, so the job of this pass is
        // given this choice.
        ScriptedOutput turned{ch};
        Mpu job;
        confirm(job);
        EXPECT_NEAR(job.ScaleHeight(), c.scaleHeight, 0.01);
        job.MPUVP(QStringLiteral("riga"));
        job.EndDoc();
        // Runs after EndDoc because pdfinfo reads the finished file. The pattern also accepts
        // fractions, so a size such as 595.28 would be captured and then fail the comparison.
        // Without a match captured(1) is empty, which fails too.
        const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+) pts"))
                           .match(mpu_test::run(QStringLiteral("pdfinfo"), {pdf}));
        EXPECT_EQ(m.captured(1), c.size);
        EXPECT_TRUE(mpu_test::pdfSound(pdf));
    }
}

TEST_F(PdfEnd, IndexWithoutRootWarnsOnceAndItsFirstEntryBecomesTheParent) {
    Mpu job;
    confirm(job);
    // Registered before the call that raises the message. Only the first PdfIndice has no root to
    // go under; Rossi finds Clienti as its parent and must not warn again.
    dialogs.expectMessage(QStringLiteral("PdfIndice manca Root"));
    job.PdfIndice(QStringLiteral("Clienti"));
    job.PdfIndice(QStringLiteral("Rossi"));
    job.EndDoc();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("PdfIndice manca Root")});
    EXPECT_EQ(mpu_test::pdfOutline(pdf), (QStringList{"Pagine@1", "  pag.1@1", "Clienti@1", "  Rossi@1"}));
}

TEST_F(PdfEnd, IndexOnTheScreenDoesNothing) {
    ScriptedOutput screen{tamrisk::OutputChoice{6, {}, false, false, {}}};
    Mpu job;
    ASSERT_TRUE(job.ConfermaStampa(false, &host));
    job.Apri();
    // The same call without a root that warns in a PDF job. Here it must neither warn nor add an
    // entry to the job's index.
    job.PdfIndice(QStringLiteral("Date registrazione"));
    job.EndDoc();
    EXPECT_TRUE(job.indicePdf().empty());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// The job's own flag comes first: with nonApro set, nothing is asked or opened. Otherwise a
// missing setting or "0" asks and the answer decides, while "1" opens without a question.
TEST_F(PdfEnd, OpeningFollowsTheSettingAndTheAnswer) {
    struct Case {
        const char* name;
        bool nonApro;
        std::optional<QString> subito; // VisualizzoSubitoPDF; nothing: missing
        // Empty means that no question may appear, which the else branch at the end checks.
        std::optional<platform::Answer> answer;
        bool opens;
    };
    const Case cases[] = {
        {"not to be opened", true, std::nullopt, std::nullopt, false},
        {"missing setting asks, yes", false, std::nullopt, platform::Answer::Yes, true},
        {"0 asks, no", false, QStringLiteral("0"), platform::Answer::No, false},
        {"1 opens at once", false, QStringLiteral("1"), std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and is shared by the four passes, so each must start
        // with it empty.
        opened.clear();
        // Clears what an earlier pass saved, so that a case without a value finds the setting
        // missing whatever the order of the table.
        platform::Settings::remove(QStringLiteral("vorelta"), QStringLiteral("Mpu"));
        if (c.subito)
            platform::Settings::save(QStringLiteral("vorelta"), QStringLiteral("Mpu"),
                                     QStringLiteral("VisualizzoSubitoPDF"), *c.subito);
        // A new script for each pass keeps its messages apart from those of the other passes.
        testing_support::ScriptedDialogs answers;
        if (c.answer)
            answers.expectMessage(QStringLiteral("Apro ") + pdf, *c.answer);
        Mpu job;
        confirm(job, c.nonApro);
        job.EndDoc();
        EXPECT_EQ(opened, c.opens ? QStringList{pdf} : QStringList{});
        if (c.answer) {
            // An ASSERT, since front() on an empty list is undefined.
            ASSERT_EQ(answers.messages().size(), 1u);
            EXPECT_EQ(answers.messages().front().title, QStringLiteral("apro Acobat pdf per visualizzare la stampa"));
            EXPECT_EQ(answers.messages().front().buttons, platform::Buttons::YesNo);
        } else {
            EXPECT_TRUE(answers.texts().isEmpty());
        }
    }
}

// A desktop without a PDF viewer: the user is told where the print was saved.
TEST_F(PdfEnd, APdfNoViewerOpensIsToldWithWhereItWasSaved) {
    // With the fixture's opener removed, the job falls through to the desktop opener, which
    // reports failure here.
    tamrisk::setDocumentOpener({});
    tamrisk::setDesktopOpenerForTests([](const QString&) { return false; });
    // With "1" no question comes first, so the failure message is the only dialog expected.
    platform::Settings::save(QStringLiteral("vorelta"), QStringLiteral("Mpu"), QStringLiteral("VisualizzoSubitoPDF"),
                             QStringLiteral("1"));
    dialogs.expectMessage(QStringLiteral("Nessun programma ha aperto il file pdf: la stampa è salvata in\n") +
                          QDir::toNativeSeparators(pdf));
    Mpu job;
    confirm(job, false);
    job.EndDoc();
    // TearDown does not reset this hook, so the test has to do it.
    tamrisk::setDesktopOpenerForTests({});
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_TRUE(QFile::exists(pdf));
}

// Reads the mail window the job opens, then closes it.
struct MailWindowSeen {
    QString dest, oggetto, testo;
    QStringList allegati;
    bool shown = false;
};
// EndDoc blocks while the modal window is open, so the window is read from a timer that fires
// inside its event loop. If the mail window is not active yet, the function arms itself again. It
// therefore belongs only where a window is expected, and seen must outlive the wait.
void watchMailWindow(MailWindowSeen& seen) {
    QTimer::singleShot(0, [&seen] {
        auto* frm = qobject_cast<tamrisk::PdfMailFrm*>(QApplication::activeModalWidget());
        if (!frm)
            return watchMailWindow(seen);
        seen.shown = true;
        // Fields are looked up by object name, so these strings must match the names set in the
        // form.
        seen.dest = frm->findChild<QLineEdit*>(QStringLiteral("dest"))->text();
        seen.oggetto = frm->findChild<QLineEdit*>(QStringLiteral("oggetto"))->text();
        seen.testo = frm->findChild<QPlainTextEdit*>(QStringLiteral("MsgText"))->toPlainText();
        auto* list = frm->findChild<QComboBox*>(QStringLiteral("ComboAllegati"));
        for (int i = 0; i < list->count(); ++i)
            seen.allegati << list->itemText(i);
        // Closes the window and lets EndDoc return, so it has to come after all the reading.
        frm->reject();
    });
}

// A missing setting and "1" start the mail program, "-1" shows the window, and "2" does neither.
// The PDF must remain on disk in each case.
TEST_F(PdfEnd, MailingGoesTheWayTheSettingSays) {
    struct Case {
        std::optional<QString> way; // VoreltaMail; nothing: missing
        bool mailProgram, window;
    };
    const Case cases[] = {{std::nullopt, true, false},
                          {QStringLiteral("1"), true, false},
                          {QStringLiteral("-1"), false, true},
                          {QStringLiteral("2"), false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way.value_or(QStringLiteral("missing")).toStdString());
        QTemporaryDir bin;
        // A new directory and mailer for each pass, so args() has a value only if this pass
        // started the program.
        FakeMailProgram mailer(bin.path());
        platform::Settings::remove(QStringLiteral("Vorelta"), QStringLiteral("Mpu"));
        if (c.way)
            platform::Settings::save(QStringLiteral("Vorelta"), QStringLiteral("Mpu"), QStringLiteral("VoreltaMail"),
                                     *c.way);
        ScriptedOutput mailed{[&] {
            tamrisk::OutputChoice ch = mpu_test::pdfChoice(pdf);
            ch.email = true;
            return ch;
        }()};
        Mpu job;
        // The recipient is set before confirm, because the output dialog is asked there and its
        // mail box depends on it.
        job.setEmailIndirizzo(QStringLiteral("cliente@example.com"));
        job.setEmailOggetto(QStringLiteral("Fattura 12"));
        job.setEmailMessaggio(QStringLiteral("In allegato la fattura."));
        confirm(job); // not opened, still mailed
        EXPECT_TRUE(mailed.asked.inviaEmail) << "a job with a recipient ticks the mail box";
        MailWindowSeen seen;
        // Must be armed before EndDoc, which does not return until the window is closed.
        if (c.window)
            watchMailWindow(seen);
        job.EndDoc();

        EXPECT_EQ(mailer.args().has_value(), c.mailProgram);
        if (c.mailProgram) {
            EXPECT_EQ(*mailer.args(), (QStringList{"--utf8", "--subject", "Fattura 12", "--body",
                                                   "In allegato la fattura.", "--attach", pdf, "cliente@example.com"}));
        }
        EXPECT_EQ(seen.shown, c.window);
        if (c.window) {
            EXPECT_EQ(seen.dest, QStringLiteral("cliente@example.com"));
            EXPECT_EQ(seen.oggetto, QStringLiteral("Fattura 12"));
            EXPECT_EQ(seen.testo, QStringLiteral("In allegato la fattura."));
            EXPECT_EQ(seen.allegati, QStringList{pdf});
        }
        EXPECT_TRUE(QFile::exists(pdf));
    }
}

// An empty subject or text becomes one blank, and an empty file or address leaves out its
// argument. Leading line breaks and tabs of the text go, inner ones stay. In the subject argument
// CR and LF each turn into a blank, hence the two blanks after "Riga", while the caller's subject
// keeps its line break.
TEST_F(PdfEnd, MailProgramGetsTrimmedTextAndBlanksForEmptyValues) {
    struct Case {
        QString file, subject, text, address;
        QStringList args;
        QString subjectAfter, textAfter;
    };
    const Case cases[] = {
        {"", "", "", "", {"--utf8", "--subject", " ", "--body", " "}, " ", " "},
        {"/tmp/f.pdf",
         "Ordine",
         "\r\n\r\n\tCiao\r\nseconda riga",
         "a@example.com",
         {"--utf8", "--subject", "Ordine", "--body", "Ciao\r\nseconda riga", "--attach", "/tmp/f.pdf", "a@example.com"},
         "Ordine",
         "Ciao\r\nseconda riga"},
        {"",
         "Riga\r\nBcc: altri@example.com",
         "\r\n",
         "a@example.com",
         {"--utf8", "--subject", "Riga  Bcc: altri@example.com", "--body", " ", "a@example.com"},
         "Riga\r\nBcc: altri@example.com",
         " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject.toStdString());
        QTemporaryDir bin;
        FakeMailProgram mailer(bin.path());
        Mpu job;
        // Copies, because the call writes the adjusted subject and text back into its arguments.
        QString subject = c.subject, text = c.text;
        job.InviaMailMAPI(c.file, subject, text, c.address);
        ASSERT_TRUE(mailer.args());
        EXPECT_EQ(*mailer.args(), c.args);
        EXPECT_EQ(subject, c.subjectAfter);
        EXPECT_EQ(text, c.textAfter);
    }
}

// An address with a line break or a leading dash is refused before the program starts, so runs is
// false. The third address is accepted, but exit code 3 gives a different message.
TEST_F(PdfEnd, MailProgramFailuresAndUnsafeAddressesAreReported) {
    struct Case {
        QString address;
        int exitCode;
        QString message;
        bool runs;
    };
    const Case cases[] = {
        {"a@example.com\r\nBcc: b@example.com", 0,
         "Email non inviata\r\nindirizzo non valido: a@example.com  Bcc: b@example.com", false},
        {"--attach=/etc/passwd", 0, "Email non inviata\r\nindirizzo non valido: --attach=/etc/passwd", false},
        {"a@example.com", 3, "Email non inviata\r\nnessun programma di posta", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        QTemporaryDir bin;
        FakeMailProgram mailer(bin.path(), c.exitCode);
        testing_support::ScriptedDialogs answers;
        // Holds only the start shared by the three messages; the full text is compared after the
        // call.
        answers.expectMessage(QStringLiteral("Email non inviata"));
        Mpu job;
        QString subject = QStringLiteral("s"), text = QStringLiteral("t");
        job.InviaMailMAPI({}, subject, text, c.address);
        EXPECT_EQ(answers.texts(), QStringList{c.message});
        EXPECT_EQ(mailer.args().has_value(), c.runs);
    }
}

} // namespace
