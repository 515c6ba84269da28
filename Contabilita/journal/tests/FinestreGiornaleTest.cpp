// The journal windows opened from the menu: the general journal print to PDF and its final-print question, and the
// causals window's rules.
#include "Contabilita/journal/RegoleCausali.h"
#include "Contabilita/journal/StGiornale.h"
#include "Contabilita/shell/General.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Mpu/OutputDialog.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "testing/BuildPaths.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>

namespace {

// The output dialog answered with a PDF file, or with a printer when no file is given.
class UscitaPdf final : public tamrisk::OutputDialog {
public:
    // Registers itself for the length of its own scope, so the object must be alive when the print
    // button is clicked. The destructor passes nullptr so that no pointer to a destroyed dialog
    // stays registered for the next print.
    explicit UscitaPdf(QString file) : file_(std::move(file)) { tamrisk::installOutputDialog(this); }
    ~UscitaPdf() override { tamrisk::installOutputDialog(nullptr); }
    tamrisk::OutputChoice choose(const tamrisk::OutputRequest&) override {
        tamrisk::OutputChoice c;
        // An empty file name gives 7, the printer, and any other gives 8, the PDF. Both names are
        // filled in either way, so scelta alone tells the two answers apart.
        c.scelta = file_.isEmpty() ? 7 : 8;
        c.nomePdf = file_;
        c.stampante = QStringLiteral("StampanteSpenta");
        return c;
    }

private:
    QString file_;
};

// Asks pdftotext to write to its standard output and squeezes all white space, line breaks
// included, to single blanks, so a phrase split over two lines still matches. If the tool does not
// start the text is empty, and the searches in it fail instead of passing unnoticed.
QString testoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

class FinestreGiornale : public shell_test::ShellTest {
protected:
    // The base set-up comes first because general, ge and company are used right after it. The
    // three entries are dated 1, 2 and 3 March, and each moves 10 from B to A, so the journal
    // totals 30 on each side.
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        // QFile::copy does not overwrite, so this also fails if the company folder already holds a
        // template.
        ASSERT_TRUE(QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KjGio.mod"),
                                company.iniDir() + QStringLiteral("/KjGio.mod")));
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        for (int i = 1; i <= 3; ++i) {
            db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt) VALUES (?, ?, ?, '', 0)"),
                        {ge.Anno, i, QDate(ge.Anno, 3, i)});
            db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, Causale, CFP, Conto, ImpoDare, "
                                       "ImpoAvere) VALUES (?, ?, 100, 'G', 'P', 'A', 10, 0)"),
                        {ge.Anno, i});
            db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, Causale, CFP, Conto, ImpoDare, "
                                       "ImpoAvere) VALUES (?, ?, 200, 'G', 'P', 'B', 0, 10)"),
                        {ge.Anno, i});
        }
    }
    // The database was opened through ge, so it is closed before the base class takes its own
    // set-up down.
    void TearDown() override {
        db->mClose();
        ShellTest::TearDown();
    }
    // Returns null when the window did not open or is of another class; callers assert on it
    // before use.
    journal::StGiornale* apreStGiornale() {
        general->Clicca(QStringLiteral("ApreStGiornale"));
        return dynamic_cast<journal::StGiornale*>(ge.FormAperta(QStringLiteral("StGiornale")));
    }
    // MAX over an empty table still yields one row, holding NULL, which becomes an invalid QDate.
    // An invalid result therefore means that no final print has been recorded.
    QDate ultimaData() {
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT MAX(dt) FROM UltimaDataLibro"), true);
        const QDate d = rs->mFields().Item(0).Value().toDate();
        rs->mClose();
        return d;
    }
    std::unique_ptr<Mdb> db;
};

TEST_F(FinestreGiornale, APdfPrintAsksForTheFinalPrintAndTheNextStartsTheDayAfter) {
    journal::StGiornale* f = apreStGiornale();
    ASSERT_NE(f, nullptr);
    // A company that never chose prints on the layout template, and keeps that choice.
    EXPECT_TRUE(f->campo(QStringLiteral("StGrafico"))->Value().toBool());
    // Read back from the ini file, not from the window, to show that just opening it stored the
    // choice.
    EXPECT_EQ(ge.readinifile(QStringLiteral("config"), QStringLiteral("StGiornale"), ge.dbx), QStringLiteral("1"));
    EXPECT_FALSE(f->findChild<QWidget*>(QStringLiteral("Frame2"))->isVisibleTo(f));
    // The proposed period runs from the first to the last entry set up, 1 to 3 March.
    EXPECT_EQ(f->campo(QStringLiteral("DaDt"))->Value().toDate(), QDate(ge.Anno, 3, 1));
    EXPECT_EQ(f->campo(QStringLiteral("AaDt"))->Value().toDate(), QDate(ge.Anno, 3, 3));

    const QString pdf = company.workDir() + QStringLiteral("/g.pdf");
    {
        UscitaPdf uscita(pdf);
        // The answers are queued before the click, because the whole print, questions included,
        // runs inside it.
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        dialogs.expectMessage(QStringLiteral("STAMPA DEFINITIVA ?"), platform::Answer::No);
        f->findChild<QPushButton*>(QStringLiteral("Stampa"))->click();
    }
    // The PDF exists at this point, yet no date is recorded: only the Yes answer closes the
    // period.
    EXPECT_FALSE(ultimaData().isValid()) << "answered No";
    EXPECT_TRUE(testoPdf(pdf).contains(QStringLiteral("GIORNALE DI CONTABILITA'")));
    // Three entries of 10 each make the 30,00 looked for.
    EXPECT_TRUE(testoPdf(pdf).contains(QStringLiteral("30,00")));
    {
        UscitaPdf uscita(pdf);
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        dialogs.expectMessage(QStringLiteral("STAMPA DEFINITIVA ?"), platform::Answer::Yes);
        f->findChild<QPushButton*>(QStringLiteral("Stampa"))->click();
    }
    EXPECT_EQ(ultimaData(), QDate(ge.Anno, 3, 3));

    // The window has to be built again to propose a new period. Closing its parent may only
    // schedule the deletion, so the pending deletions are delivered here by hand; the old f must
    // not be used after this.
    ge.FormAperta(QStringLiteral("StGiornale"))->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f = apreStGiornale();
    ASSERT_NE(f, nullptr);
    // The last final date is 3 March, so the proposal starts on 4 March, although no entry has
    // that date.
    EXPECT_EQ(f->campo(QStringLiteral("DaDt"))->Value().toDate(), QDate(ge.Anno, 3, 4));
}

TEST_F(FinestreGiornale, APrintThatDidNotComeOutIsNeverMadeFinal) {
    journal::StGiornale* f = apreStGiornale();
    ASSERT_NE(f, nullptr);
    // Both ways of printing are tried on the same window, as each must report the failure before
    // the final-print question.
    for (const bool grafica : {true, false}) {
        SCOPED_TRACE(grafica ? "template print" : "text print");
        f->campo(QStringLiteral("StGrafico"))->setValue(grafica);
        // No file name makes the dialog answer with the printer, and the print is then expected to
        // be cancelled.
        UscitaPdf stampante({});
        dialogs.expectMessage(QStringLiteral("la stampa verrà annullata"));
        f->findChild<QPushButton*>(QStringLiteral("Stampa"))->click();
        EXPECT_FALSE(dialogs.texts().contains(QStringLiteral("STAMPA DEFINITIVA ?")));
        EXPECT_FALSE(ultimaData().isValid()) << "the period stays open";
    }
}

TEST_F(FinestreGiornale, CausalsOfVatRegistersAndOpeningsAreNotTheUsers) {
    journal::RegoleCausali regole(ge, *db);
    // Given in lower case to show that the check ignores case.
    EXPECT_EQ(regole.rifiutaApertura(QStringLiteral("apex")),
              QStringLiteral("'APE' e 'APEX' sono predefinite e non si possono modificare"));
    struct Caso {
        const char* codice;
        QString messaggio;
    };
    // "01" marks the edge of the rule: only a first digit from 1 to 9 is reserved, so a leading
    // zero is accepted.
    const std::vector<Caso> casi = {
        {"", QStringLiteral("inserire un codice")},
        {"1V", QStringLiteral("le causali con codice che inizia con un numero (da 1 a 9) sono riservate alle "
                              "registrazioni iva")},
        {"9ZZZ", QStringLiteral("le causali con codice che inizia con un numero (da 1 a 9) sono riservate alle "
                                "registrazioni iva")},
        {"APE", QStringLiteral("'APE' e 'APEX' sono predefinite")},
        {"01", QString()},
        {"GC", QString()},
    };
    for (const Caso& c : casi) {
        const QString codice = QString::fromLatin1(c.codice);
        // The rules receive the fields to judge and, as a function, the write itself. A returned
        // value is a refusal with its message.
        const auto e = regole.salva({}, {{QStringLiteral("Cod"), codice}}, [&] {
            db->Execute(QStringLiteral("INSERT INTO Causali (Cod) VALUES (?)"), {codice});
        });
        EXPECT_EQ(e ? e->messaggio : QString(), c.messaggio) << c.codice;
    }
    general->Clicca(QStringLiteral("ApreCausali"));
    EXPECT_NE(ge.FormAperta(QStringLiteral("Causali")), nullptr);
}

TEST_F(FinestreGiornale, TheCausalsListShowsOnlyTheUsersCausals) {
    // Causals already in the company are removed, so the list can be compared with exactly the
    // codes inserted below.
    db->Execute(QStringLiteral("DELETE FROM Causali"));
    // Four codes start with a digit from 1 to 9 and two are the predefined ones, which leaves
    // three. APERTURA is there to show that APE is matched as a whole code and not as a prefix.
    for (const char* codice : {"1V", "2V", "3V", "9ZZ", "APE", "APEX", "01", "GC", "APERTURA"})
        db->Execute(QStringLiteral("INSERT INTO Causali (Cod, Descrizione) VALUES (?, ?)"),
                    {QString::fromLatin1(codice), QString::fromLatin1(codice)});
    general->Clicca(QStringLiteral("ApreCausali"));
    QWidget* f = ge.FormAperta(QStringLiteral("Causali"));
    ASSERT_NE(f, nullptr);
    auto* elenco = f->findChild<Grid*>(QStringLiteral("Elenco"));
    ASSERT_NE(elenco, nullptr);
    elenco->Refresh(true);
    QStringList codici;
    mRecordSet* rs = elenco->Rs();
    ASSERT_NE(rs, nullptr);
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        codici << rs->value(QStringLiteral("Cod")).toString();
    // Sorted so that the result does not depend on the order the grid uses.
    codici.sort();
    EXPECT_EQ(codici.join(u' '), QStringLiteral("01 APERTURA GC"));
}

} // namespace
