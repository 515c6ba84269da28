// The workbook is read back with Python's zipfile and XML parser, not with the library that wrote it; the CSV is
// checked byte for byte.
#include "Mpu/XlsCls.h"
#include "Mpu/PrintHost.h"
#include "Mpu/tests/XlsxReader.h"
#include "platform/Paths.h"
#include "testing/ScriptedDialogs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Answer;

namespace {

// Gives the exporter a documents folder and nothing else: the other two directories are empty, and
// the setter drops its value, so no print ever counts as running.
class Host final : public PrintHost {
public:
    QString documenti;
    QString DirDitta() const override { return {}; }
    QString DirIni() const override { return {}; }
    QString GetDirDocumenti() const override { return documenti; }
    bool StampaInCorso() const override { return false; }
    void setStampaInCorso(bool) override {}
};

// Takes over the process-wide settings the exporter depends on (default locale, private temp
// directory, opener of finished workbooks) and puts them back after each test. The paths handed to
// the opener collect in `opened`.
class XlsClsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected texts have decimal commas and day-first dates, which must not depend on the
        // locale of the machine.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        host.documenti = dir.path();
        platform::setPrivateTempDirForTests(work.path());
        XlsCls::setOpenerForTests([this](const QString& path) { opened << path; });
    }
    // The hooks are static and the opener holds `this`: left in place, a later export would call
    // into a destroyed fixture.
    void TearDown() override {
        XlsCls::setOpenerForTests({});
        XlsCls::setSpreadsheetCheckForTests({});
        platform::setPrivateTempDirForTests(QString());
        QLocale::setDefault(QLocale::c());
    }

    QJsonObject readXlsx(const QString& path) const { return mpu_test::readXlsx(path); }

    // The single workbook the exporter opened for the user, read back.
    QJsonObject opened1() {
        EXPECT_EQ(opened.size(), 1);
        return opened.isEmpty() ? QJsonObject() : readXlsx(opened.first());
    }

    QByteArray bytes(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QString cell(const QJsonObject& book, const QString& ref) const {
        const QJsonObject c = book["cells"].toObject()[ref].toObject();
        return c.isEmpty() ? QStringLiteral("<none>")
                           : c["type"].toString() + ":" + c["value"].toString() + (c["bold"].toBool() ? " bold" : "") +
                                 (c["formula"].toBool() ? " formula" : "");
    }

    testing_support::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    QTemporaryDir work; // where the workbooks are written
    Host host;
    QStringList opened;
};

TEST_F(XlsClsTest, WorkbookHoldsEachValueAsItsOwnKind) {
    {
        // No closing call is made: the workbook has to be complete and opened once the exporter is
        // destroyed at the end of the block, so it is read after it.
        XlsCls xls(XlsCls::Modo::Foglio);
        xls.Apri(host);
        // The third argument makes the text bold, the fourth makes it a title: a title in column 1
        // goes to A, an ordinary cell in column 1 to B.
        xls.ScriveCella(1, QStringLiteral("Elenco clienti"), true, true);
        xls.FineRiga();
        xls.ScriveCella(1, QStringLiteral("Rossi & C."));
        xls.ScriveCella(2, 1234.5);
        xls.ScriveCella(3, 42);
        // Date serials count days from the end of 1899: 1 January 2026 is 46023, so the 31st is
        // 46023 + 30 = 46053.
        xls.ScriveCella(4, QDate(2026, 1, 31));
        xls.ScriveCella(5, QStringLiteral("=HYPERLINK(\"http://x\";\"clic\")"));
        xls.ScriveCella(6, QStringLiteral("+39 055 123"));
        xls.ScriveCella(7, QStringLiteral("0012"));
        xls.ScriveCella(8, QStringLiteral("Totale"), true);
        xls.FineRiga();
    }
    const QJsonObject book = opened1();
    EXPECT_EQ(book["sheets"].toArray().first().toString(), "Foglio1");
    EXPECT_EQ(cell(book, "A1"), "s:Elenco clienti bold");
    EXPECT_EQ(book["merges"].toArray().first().toString(), "A1:Z1") << "a title spans columns A to Z";
    const std::pair<const char*, const char*> row2[] = {
        {"A2", "<none>"},
        {"B2", "s:Rossi & C."},
        {"C2", "n:1234.5"},
        {"D2", "n:42"},
        {"E2", "n:46053"},                             // a date is a date serial ...
        {"F2", "s:=HYPERLINK(\"http://x\";\"clic\")"}, // ... and a text is a text, even one that looks like a formula
        {"G2", "s:+39 055 123"},
        {"H2", "s:0012"},
        {"I2", "s:Totale bold"},
        {"A3", "s: "}, // the closing blank, on the row after the last
    };
    for (const auto& [ref, expected] : row2)
        EXPECT_EQ(cell(book, ref).toStdString(), expected) << ref;
    EXPECT_EQ(book["cells"].toObject()["E2"].toObject()["format"].toString(), "dd/mm/yyyy");
}

TEST_F(XlsClsTest, ColumnsAreNumberedFromBAndGoPastZ) {
    // Column n is the sheet's column n + 1, as A is left to the titles: 26 is the 27th, AA, and 79
    // is the 80th, CB.
    const std::pair<long, const char*> cases[] = {{1, "B"}, {25, "Z"}, {26, "AA"}, {52, "BA"}, {78, "CA"}, {79, "CB"}};
    {
        XlsCls xls(XlsCls::Modo::Foglio);
        for (const auto& [colonna, name] : cases) {
            xls.ScriveCella(colonna, QString::fromLatin1(name));
            xls.FineRiga();
        }
        xls.ScriveCella(1, QStringLiteral("primo"));
        // Queued before the call that raises it. Column 80 is the sheet's 81st, CC; the message
        // does not stop the value from being written.
        dialogs.expectMessage(QStringLiteral("troppe colonne"));
        xls.ScriveCella(80, QStringLiteral("oltre"));
        xls.FineRiga();
    }
    const QJsonObject book = opened1();
    int row = 1;
    for (const auto& [colonna, name] : cases) {
        const QString ref = QString::fromLatin1(name) + QString::number(row++);
        EXPECT_EQ(cell(book, ref), "s:" + QString::fromLatin1(name)) << colonna;
    }
    EXPECT_EQ(cell(book, "B7"), "s:primo");
    EXPECT_EQ(cell(book, "CC7"), "s:oltre") << "past the 80th column the value keeps its own column";
    EXPECT_EQ(cell(book, "A7"), "<none>") << "and column A is not overwritten";
}

TEST_F(XlsClsTest, RowsNotEndedAndEmptyRowsKeepTheirPlace) {
    {
        XlsCls xls(XlsCls::Modo::Foglio);
        xls.FineRiga();
        xls.ScriveCella(1, QStringLiteral("dopo una riga vuota"));
        xls.FineRiga();
        dialogs.expectMessage(QStringLiteral("colonna espansa diversa"));
        // A title belongs in column 1. In column 2 it raises the message, yet row 3 is still
        // merged from A to Z and the text stays in B3.
        xls.ScriveCella(2, QStringLiteral("titolo fuori posto"), false, true);
        xls.FineRiga();
        xls.ScriveCella(1, QStringLiteral("ultimo titolo"), false, true); // never ended
    }
    const QJsonObject book = opened1();
    EXPECT_EQ(cell(book, "B1"), "<none>");
    EXPECT_EQ(cell(book, "B2"), "s:dopo una riga vuota");
    EXPECT_EQ(cell(book, "B3"), "s:titolo fuori posto");
    EXPECT_EQ(book["merges"].toArray().first().toString(), "A3:Z3");
    EXPECT_EQ(cell(book, "A4"), "s:ultimo titolo") << "the closing blank does not replace a row left open";
    EXPECT_EQ(cell(book, "A5"), "s: ");
}

TEST_F(XlsClsTest, CsvRowsAreQuotedWhereNeededInTheWindowsCodePage) {
    dialogs.expectSaveFile(dir.filePath("clienti"));
    dialogs.expectMessage(QStringLiteral("Esportazione completata"));
    {
        XlsCls xls(XlsCls::Modo::Csv);
        xls.Apri(host);
        xls.ScriveCella(1, QStringLiteral("a"));
        xls.ScriveCella(2, 1.5);
        xls.ScriveCella(3, QStringLiteral("b"));
        xls.FineRiga();
        xls.FineRiga();
        // A semicolon, a quote or a line break inside a text puts the field in quotes, and inner
        // quotes are doubled. The comma of "€ 12,00" needs none, as semicolons part the fields.
        xls.ScriveCella(1, QStringLiteral("Rossi; Bianchi"));
        xls.ScriveCella(2, QStringLiteral("disse \"sì\""));
        xls.ScriveCella(3, QStringLiteral("riga uno\nriga due"));
        xls.ScriveCella(4, QStringLiteral("€ 12,00 più IVA"));
        xls.ScriveCella(5, QDate(2026, 1, 31));
        xls.ScriveCella(6, 1234567);
        xls.ScriveCella(7, -0.25);
        // A null value leaves an empty field, not a missing one, so the row ends with a semicolon
        // after -0,25.
        xls.ScriveCella(8, QVariant());
        xls.FineRiga();
        xls.ScriveCella(4, QStringLiteral("quarta")); // cells skipped or written out of order keep their columns
        // The row has to be held until it ends: columns 4 and 2 arrive in that order and come out
        // as ";seconda;;quarta".
        xls.ScriveCella(2, QStringLiteral("seconda"));
        xls.FineRiga();
        xls.ScriveCella(1, QStringLiteral("ultima riga, non chiusa"));
    }
    EXPECT_EQ(dialogs.messages().back().title, "esportazione csv");
    // A hex escape takes in any hex digits that follow it. Here \xec, \x80 and \xf9 are each
    // followed by another kind of character; split the literal if a change alters that.
    const QByteArray expected = "a;1,5;b\r\n"
                                "\r\n"
                                "\"Rossi; Bianchi\";\"disse \"\"s\xec\"\"\";\"riga uno\nriga due\";"
                                "\x80 12,00 pi\xf9 IVA;31/01/2026;1234567;-0,25;\r\n"
                                ";seconda;;quarta\r\n"
                                "ultima riga, non chiusa\r\n";
    EXPECT_EQ(bytes(dir.filePath("clienti.CSV")), expected);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(XlsClsTest, CsvTextThatWouldOpenAsAFormulaIsWrittenAsText) {
    dialogs.expectSaveFile(dir.filePath("formule"));
    dialogs.expectMessage(QStringLiteral("Esportazione completata"));
    {
        XlsCls xls(XlsCls::Modo::Csv);
        xls.Apri(host);
        // A leading =, +, - or @ brings an apostrophe and quotes unless the text reads as a
        // number: -12,50 and +5 stay bare, a lone - does not. In a=b the sign is not first, so the
        // text is untouched.
        const char* testi[] = {"=1+1", "+39 02 1234", "-2+3", "@SUM(A1)", "=\"x\";1", "-12,50", "+5", "a=b", "-"};
        for (int i = 0; i < int(std::size(testi)); ++i)
            xls.ScriveCella(i + 1, QString::fromLatin1(testi[i]));
        xls.ScriveCella(20, -3); // a negative number is a number
        xls.FineRiga();
    }
    const QByteArray expected =
        "\"'=1+1\";\"'+39 02 1234\";\"'-2+3\";\"'@SUM(A1)\";\"'=\"\"x\"\";1\";-12,50;+5;a=b;\"'-\";;;;;;;;;;;-3\r\n";
    EXPECT_EQ(bytes(dir.filePath("formule.CSV")), expected);
}

TEST_F(XlsClsTest, CsvFileNameGetsItsExtensionAndAnExistingFileIsReplacedOnlyWhenConfirmed) {
    // The temporary QFile closes at the end of the statement and leaves a file of zero bytes,
    // which may be replaced without a question.
    QFile(dir.filePath("vuoto.csv")).open(QIODevice::WriteOnly);
    QFile full(dir.filePath("pieno.csv"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    full.write("dati\r\n");
    full.close();
    const QString question = QStringLiteral("Il file %1 esiste già : sostituisco").arg(dir.filePath("pieno.csv"));

    struct Case {
        const char* what;
        std::function<void()> script;
        QString chosen;
    };
    const Case cases[] = {
        {"no extension", [&] { dialogs.expectSaveFile(dir.filePath("elenco")); }, dir.filePath("elenco.CSV")},
        {"small letters", [&] { dialogs.expectSaveFile(dir.filePath("elenco.csv")); }, dir.filePath("elenco.csv")},
        {"blanks around", [&] { dialogs.expectSaveFile("  " + dir.filePath("elenco.csv") + " "); },
         dir.filePath("elenco.csv")},
        {"existing empty file", [&] { dialogs.expectSaveFile(dir.filePath("vuoto.csv")); }, dir.filePath("vuoto.csv")},
        {"replace confirmed",
         [&] {
             dialogs.expectSaveFile(dir.filePath("pieno.csv"));
             dialogs.expectMessage(question, Answer::Yes);
         },
         dir.filePath("pieno.csv")},
        {"replace refused: choose again",
         [&] {
             // A No brings the file dialog up again, so two file names are queued around the
             // question.
             dialogs.expectSaveFile(dir.filePath("pieno.csv"));
             dialogs.expectMessage(question, Answer::No);
             dialogs.expectSaveFile(dir.filePath("altro.csv"));
         },
         dir.filePath("altro.csv")},
        {"cancel", [&] { dialogs.expectSaveFile(std::nullopt); }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.script();
        XlsCls xls(XlsCls::Modo::Csv);
        QString title = QStringLiteral("Esporta su file CSV"), folder = dir.path(),
                filter = QStringLiteral("CSV Files (*.CSV)") + QChar(0) + QStringLiteral("*.CSV");
        EXPECT_EQ(xls.OpenFileName(title, folder, filter).toStdString(), c.chosen.toStdString());
        // Nothing left over means that each queued dialog was really shown; a question that never
        // came is caught here.
        EXPECT_EQ(dialogs.pending(), 0u);
    }
    // The last case, cancel, raises no message, so back() is the question of the refused
    // replacement.
    const platform::Message& asked = dialogs.messages().back();
    EXPECT_EQ(asked.title, "Esporta su file CSV");
    EXPECT_EQ(asked.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(asked.defaultButton, 1) << "No is the default";
    EXPECT_EQ(bytes(dir.filePath("pieno.csv")), "dati\r\n") << "choosing a name writes nothing yet";
}

TEST_F(XlsClsTest, CancelledCsvExportWritesNothingAndSaysNothing) {
    dialogs.expectSaveFile(std::nullopt);
    {
        XlsCls xls(XlsCls::Modo::Csv);
        xls.Apri(host);
        // Cancelling in Apri switches the exporter off. The calls that follow must have no effect,
        // and the open row must not be written at destruction.
        EXPECT_EQ(xls.modo(), XlsCls::Modo::Spento);
        xls.ScriveCella(1, QStringLiteral("nulla"));
        xls.FineRiga();
        xls.ScriveCella(1, QStringLiteral("di nulla"));
    }
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(XlsClsTest, ExportGoesToAWorkbookOnlyWhenTheDesktopCanShowIt) {
    for (const bool canShow : {true, false}) {
        // Captured by value, because the hook stays installed after this turn of the loop, until
        // the next one or TearDown replaces it.
        XlsCls::setSpreadsheetCheckForTests([canShow] { return canShow; });
        XlsCls xls;
        EXPECT_EQ(xls.modo(), canShow ? XlsCls::Modo::Foglio : XlsCls::Modo::Csv);
    }
}

TEST_F(XlsClsTest, WorkbookThatCannotBeCreatedIsAnError) {
    // A plain file stands where a folder would be needed, so "file/sub" cannot be created whatever
    // rights the test runs with.
    QFile blocker(work.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    platform::setPrivateTempDirForTests(work.filePath("file/sub"));
    EXPECT_THROW(XlsCls xls(XlsCls::Modo::Foglio), std::runtime_error);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(XlsClsTest, CsvFileThatCannotBeOpenedIsAnError) {
    // The folder "manca" is never created, so the file cannot be opened. Csv mode meets this in
    // Apri, once the name is chosen; a workbook already fails in the constructor.
    dialogs.expectSaveFile(dir.filePath("manca/elenco.csv"));
    XlsCls xls(XlsCls::Modo::Csv);
    EXPECT_THROW(xls.Apri(host), std::runtime_error);
}

} // namespace
