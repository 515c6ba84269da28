// The HTML editor as a host drives it: HTML in and out (read back by Python's own HTML parser), the toolbar's
// commands, the source tab, tables, the spell check against the Hunspell command line, and printing to PDF.

#include "Sinopel/HtmlEdit.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "Sinopel/EditorHtml.h"
#include "Sinopel/InsertTableDlg.h"
#include "Sinopel/frmDizio.h"
#include "testing/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextTable>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace sinopel;

namespace {

// Start tags and text of an HTML text as Python's html.parser reads them: [["tag", {attrs}], …] and the text.
struct Letto {
    // Runs parallel to `attributi`: the attributes of tag[i] are attributi[i], in document order.
    QStringList tag;
    QList<QJsonObject> attributi;
    // Character references are already decoded here, and the contents of style and script elements
    // are left out.
    QString testo;
    // Exact comparison; the parser reports tag names in lower case, so ask for "td", not "TD".
    int conta(const QString& t) const { return int(tag.count(t)); }
};

// Hands the HTML to a Python process on standard input and takes tags and text back as one JSON
// object. If the process gives no valid JSON the result is an empty Letto, so a check that expects
// some tag or text fails.
Letto leggiHtml(const QString& html) {
    // The `skip` depth keeps style sheets and scripts out of the text, so a check on `testo` sees
    // just what a reader would see.
    static const char* script = R"py(
import sys, json
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__(); self.tags = []; self.text = []; self.skip = 0
    def handle_starttag(self, tag, attrs):
        self.tags.append([tag, dict(attrs)])
        if tag in ('style', 'script'): self.skip += 1
    def handle_endtag(self, tag):
        if tag in ('style', 'script'): self.skip -= 1
    def handle_data(self, d):
        if not self.skip: self.text.append(d)
p = P(); p.feed(sys.stdin.read()); p.close()
print(json.dumps({'tags': p.tags, 'text': ''.join(p.text)}))
)py";
    QProcess py;
    py.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script)});
    py.write(html.toUtf8());
    // The script reads up to end of file, so without closing the channel it would wait for more
    // input until the timeout.
    py.closeWriteChannel();
    py.waitForFinished(30000);
    const QJsonObject o = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    Letto l;
    for (const QJsonValue& t : o.value(QStringLiteral("tags")).toArray()) {
        l.tag << t.toArray().at(0).toString();
        l.attributi << t.toArray().at(1).toObject();
    }
    l.testo = o.value(QStringLiteral("text")).toString();
    return l;
}

// The span styles of the spans holding `testo`.
QString stileDi(const QString& html, const QString& testo) {
    // Matches a span whose only attribute is its style and whose content has no nested tag, the
    // form in which formatted runs are looked for here.
    const QRegularExpression re(QStringLiteral("<span style=\"([^\"]*)\">([^<]*)</span>"));
    QString stili;
    // Styles of all matching spans are joined, so a contains() check holds if one of them has the
    // property. No match gives an empty string, which also satisfies a check that a property is
    // absent.
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(2).contains(testo))
            stili += m.captured(1);
    }
    return stili;
}

// Selects the first occurrence from the start of the document, ignoring case and also inside
// longer words, so the test text must not hold an earlier match. A failed ASSERT leaves only this
// helper; the calling test goes on.
void seleziona(EditorHtml* e, const QString& parola) {
    QTextCursor c = e->document()->find(parola);
    ASSERT_FALSE(c.isNull()) << parola.toStdString();
    e->setTextCursor(c);
}

// Each test gets its own editor and its own dialog script. `dialogs` is declared before `edit`, so
// it exists before the editor is built and outlives it.
class HtmlEditTest : public ::testing::Test {
protected:
    // Italian number format, with the decimal comma, for code that falls back on the default
    // QLocale. The default is global to the process, hence the reset in TearDown().
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    testing_support::ScriptedDialogs dialogs;
    HtmlEdit edit;
};

} // namespace

TEST_F(HtmlEditTest, HtmlComesBackWithItsStructureAndWithoutScripts) {
    edit.setDocumentHTML(QStringLiteral(
        "<p><b>Grassetto</b> e <i>corsivo</i> &amp; &lt;simboli&gt; àèìòù</p>"
        "<ul><li>uno</li><li>due</li></ul>"
        "<table border=1><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>"
        "<script>alert('x')</script><p>fine</p>"));
    const QString html = edit.DocumentHTML();
    const Letto l = leggiHtml(html);
    EXPECT_EQ(l.conta(QStringLiteral("li")), 2);
    EXPECT_EQ(l.conta(QStringLiteral("tr")), 2);
    EXPECT_EQ(l.conta(QStringLiteral("td")), 4);
    // Both the element and its content have to go: dropping just the tags would leave the alert
    // call as visible text.
    EXPECT_EQ(l.conta(QStringLiteral("script")), 0);
    EXPECT_FALSE(l.testo.contains(QStringLiteral("alert")));
    EXPECT_TRUE(l.testo.contains(QStringLiteral("Grassetto e corsivo & <simboli> àèìòù"))) << l.testo.toStdString();
    // Bold and italic go in as <b> and <i> but come out as inline span styles, so they are looked
    // up with stileDi() and not by tag.
    EXPECT_TRUE(stileDi(html, QStringLiteral("Grassetto")).contains(QStringLiteral("font-weight:700")));
    EXPECT_TRUE(stileDi(html, QStringLiteral("corsivo")).contains(QStringLiteral("font-style:italic")));

    // Given back unchanged, the document is the same.
    edit.Sf();
    EXPECT_EQ(edit.DocumentHTML(), html);
}

TEST_F(HtmlEditTest, ToolbarCommandsFormatTheSelection) {
    edit.setDocumentHTML(QStringLiteral("<p>rosso grande sottile</p>"));
    QTest::qWait(0); // the editor reports its document complete from the event loop
    EditorHtml* e = edit.Obj();

    seleziona(e, QStringLiteral("rosso"));
    // 255 is 0x0000FF with red in the low byte, so the colour expected in the HTML is #ff0000.
    dialogs.expectColour(255u);
    edit.Toolbar1_ButtonClick(QStringLiteral("Color"));
    seleziona(e, QStringLiteral("sottile"));
    dialogs.expectColour(std::nullopt); // cancelled: nothing changes
    edit.Toolbar1_ButtonClick(QStringLiteral("Color"));
    // Acts on "sottile", still selected after the cancelled colour choice; the word must end up
    // underlined and without a colour.
    edit.Toolbar1_ButtonClick(QStringLiteral("Underline"));
    seleziona(e, QStringLiteral("grande"));
    edit.FontSizeCombo->setCurrentIndex(6);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it.
    emit edit.FontSizeCombo->activated(6);

    const QString html = edit.DocumentHTML();
    EXPECT_TRUE(stileDi(html, QStringLiteral("rosso")).contains(QStringLiteral("color:#ff0000")));
    EXPECT_TRUE(stileDi(html, QStringLiteral("grande")).contains(QStringLiteral("font-size:36pt")));
    EXPECT_TRUE(stileDi(html, QStringLiteral("sottile")).contains(QStringLiteral("underline")));
    EXPECT_FALSE(stileDi(html, QStringLiteral("sottile")).contains(QStringLiteral("color")));
}

TEST_F(HtmlEditTest, TheToolbarsKeysWorkWhileTyping) {
    edit.setDocumentHTML(QString());
    edit.show();
    edit.activateWindow();
    // Shortcuts are delivered to the active window only; without this wait the control keys could
    // get lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    QTest::qWait(0);
    EditorHtml* e = edit.Obj();
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("prova"));
    // Selects the typed word back to the start of the line. Bold, centring and link then all act
    // on this one selection.
    QTest::keyClick(e, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(e, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_E, Qt::ControlModifier);
    // Queued before the key press, because the address is asked for while the key is being
    // handled.
    dialogs.expectInput(QStringLiteral("Indirizzo del collegamento:"), QStringLiteral("https://esempio.it"));
    QTest::keyClick(e, Qt::Key_K, Qt::ControlModifier); // also the text box's delete-to-end-of-line
    // The text is intact, so the link command took Ctrl+K before the text box could delete with
    // it.
    EXPECT_EQ(e->toPlainText(), QStringLiteral("prova"));
    const QString html = edit.DocumentHTML();
    EXPECT_TRUE(stileDi(html, QStringLiteral("prova")).contains(QStringLiteral("font-weight:700")))
        << html.toStdString();
    EXPECT_EQ(e->alignment(), Qt::AlignHCenter);
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"https://esempio.it\""))) << html.toStdString();
}

TEST_F(HtmlEditTest, WithoutTheToolbarTheTabsTakeTheWholeHeight) {
    edit.resize(600, 400);
    edit.show();
    edit.ToolBarVisible(false);
    // Forces the new geometry now; otherwise the layout would be redone later, from the event
    // loop, and the checks would see the old one.
    edit.layout()->activate();
    EXPECT_FALSE(edit.Toolbar1->isVisible());
    EXPECT_EQ(edit.SSTab1->geometry(), edit.rect());
    edit.ToolBarVisible(true);
    edit.layout()->activate();
    ASSERT_TRUE(edit.Toolbar1->isVisible());
    // Needed for the next two checks to mean something: a toolbar of height 0 would satisfy them
    // too. With a height of 30, the tabs must start at 30 and be 370 high.
    EXPECT_GT(edit.Toolbar1->height(), 0);
    EXPECT_EQ(edit.SSTab1->y(), edit.Toolbar1->height());
    EXPECT_EQ(edit.SSTab1->height(), 400 - edit.Toolbar1->height());
}

// Whatever way a document comes in, its script and data links are plain text when it goes out.
TEST_F(HtmlEditTest, ScriptAndDataLinksAreRemovedHoweverTheDocumentComesIn) {
    // Mixes three links that must go, one with a leading blank and capitals, with a web, a mail
    // and an in-page link that must stay.
    const QString sorgente =
        QStringLiteral("<p><a href=\"javascript:alert(1)\">uno</a> <a href=\" JavaScript:alert(2)\">due</a> "
                       "<a href=\"data:text/html;base64,PHNjcmlwdD4=\">tre</a> <a href=\"https://esempio.it\">sito</a> "
                       "<a href=\"mailto:info@esempio.it\">posta</a> <a href=\"#fine\">vai</a></p>");
    // The search ignores case because of the "JavaScript:" variant. The words "uno" and "tre" must
    // remain, since a link is to be removed without its text.
    const auto controlla = [](const QString& html, const char* via) {
        EXPECT_FALSE(html.contains(QStringLiteral("javascript:"), Qt::CaseInsensitive)) << via;
        EXPECT_FALSE(html.contains(QStringLiteral("data:"), Qt::CaseInsensitive)) << via;
        for (const char* resta : {"https://esempio.it", "mailto:info@esempio.it", "#fine", "uno", "tre"})
            EXPECT_TRUE(html.contains(QString::fromLatin1(resta))) << via << ": " << resta;
    };

    edit.setDocumentHTML(sorgente);
    controlla(edit.DocumentHTML(), "loaded");

    // Emptied first, so that the links found afterwards can only come from the paste.
    edit.setDocumentHTML(QString());
    auto* incollato = new QMimeData;
    incollato->setHtml(sorgente);
    // The clipboard takes ownership of the mime data, so the test does not delete it.
    QApplication::clipboard()->setMimeData(incollato);
    edit.Obj()->paste();
    controlla(edit.DocumentHTML(), "pasted");

    edit.SSTab1->setCurrentIndex(1);
    edit.TextHtml->setPlainText(sorgente);
    // Read twice: here while the source tab is still in front, and again after the switch back has
    // turned the typed source into the document.
    controlla(edit.DocumentHTML(), "typed in the source tab");
    edit.SSTab1->setCurrentIndex(0);
    controlla(edit.DocumentHTML(), "back from the source tab");

    // An address given to the link command is one more way in, and has to meet the same rule as
    // the links of a loaded document.
    dialogs.expectInput(QStringLiteral("Indirizzo del collegamento:"), QStringLiteral("data:text/plain,x"));
    edit.Toolbar1_ButtonClick(QStringLiteral("Link"));
    controlla(edit.DocumentHTML(), "the link command");
}

TEST(HtmlEditColours, AWindowsColourValueBecomesAnHtmlColour) {
    // The low byte is red and the high one blue, while HTML writes red first: 0x123456 has red 56,
    // green 34 and blue 12, giving #563412. The three cases before it fill one channel each, so a
    // swapped pair shows up.
    const struct {
        unsigned valore;
        const char* html;
    } casi[] = {{0, "#000000"}, {255, "#FF0000"}, {65280, "#00FF00"}, {16711680, "#0000FF"}, {0x123456, "#563412"}};
    for (const auto& c : casi)
        EXPECT_EQ(coloreHtml(c.valore).toStdString(), c.html) << c.valore;
}

TEST_F(HtmlEditTest, EditedSourceReplacesTheDocumentWhenTheUserGoesBack) {
    edit.setDocumentHTML(QStringLiteral("<p>prima</p>"));
    edit.SSTab1->setCurrentIndex(1);
    // The formatting commands work on the document, not on the source text, and are off while the
    // source is shown.
    EXPECT_FALSE(edit.Toolbar1->isEnabled());
    EXPECT_TRUE(edit.TextHtml->toPlainText().contains(QStringLiteral("prima")));
    edit.TextHtml->setPlainText(QStringLiteral("<p>dopo <b>nuovo</b></p>"));
    // The typed source already counts before the user leaves its tab, so a host that reads the
    // HTML now gets the new text.
    EXPECT_TRUE(edit.DocumentHTML().contains(QStringLiteral("nuovo")));
    edit.SSTab1->setCurrentIndex(0);
    EXPECT_TRUE(edit.Toolbar1->isEnabled());
    EXPECT_EQ(edit.Obj()->toPlainText(), QStringLiteral("dopo nuovo"));
}

TEST_F(HtmlEditTest, TheInsertTableDialogInsertsTheTableAsked) {
    edit.setDocumentHTML(QStringLiteral("<p>prima</p>"));
    // The dialog is never shown: the test fills its fields and calls the OK handler directly, so
    // no modal loop has to be driven.
    InsertTableDlg dlg(edit.Obj());
    dlg.Rows->setText(QStringLiteral("3"));
    dlg.Cols->setText(QStringLiteral("2"));
    dlg.TableAttrs->clear(); // emptied: the defaults stay
    dlg.TableCaption->setText(QStringLiteral("Listino"));
    dlg.OkCmd_Click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    const Letto l = leggiHtml(edit.DocumentHTML());
    EXPECT_EQ(l.conta(QStringLiteral("table")), 1);
    EXPECT_EQ(l.conta(QStringLiteral("tr")), 3);
    EXPECT_EQ(l.conta(QStringLiteral("td")), 6);
    const int t = int(l.tag.indexOf(QStringLiteral("table")));
    // `border` can only come from the default table attributes, as the field was emptied. The
    // index found in `tag` is valid in `attributi` too.
    EXPECT_EQ(l.attributi[t].value(QStringLiteral("border")).toString(), QStringLiteral("1"));
    EXPECT_TRUE(l.testo.contains(QStringLiteral("Listino")));
}

TEST_F(HtmlEditTest, WrongCountsAreRefusedRowsFirstAndTheDialogStaysOpen) {
    InsertTableDlg dlg(edit.Obj());
    dlg.Rows->setText(QStringLiteral("zero"));
    dlg.Cols->setText(QStringLiteral("-1"));
    // Both counts are wrong, yet one message is scripted: the check stops at the rows.
    dialogs.expectMessage(QStringLiteral("Please specify a positive integer for the number of table rows."));
    dlg.OkCmd_Click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.messages().back().icon, platform::Icon::Critical);
    EXPECT_TRUE(dialogs.messages().back().title.isEmpty());
    // What was typed stays in the field, so the user can correct it.
    EXPECT_EQ(dlg.Rows->text(), QStringLiteral("zero"));
    // Tables are child frames of a QTextDocument's root frame, so zero frames means that nothing
    // was inserted.
    EXPECT_EQ(edit.Obj()->document()->rootFrame()->childFrames().size(), 0);
}

TEST(InsertTableCounts, TypedCountsAreReadInTheUsersFormatAndRoundedHalfToEven) {
    // Passed explicitly, since this test does not use the fixture that sets the Italian default.
    const QLocale it(QLocale::Italian, QLocale::Italy);
    const QString righe = QStringLiteral("Please specify a positive integer for the number of table rows.");
    const QString colonne = QStringLiteral("Please specify a positive integer for the number of table columns.");
    // Halves go to the even neighbour: "2,5" gives 2 and "3,5" gives 4. "0,4" rounds to 0 and is
    // refused like a typed zero, and 99999999999 is refused for exceeding 2147483647. With "x" in
    // both fields the rows message wins. The counts are compared only where no message is
    // expected.
    const struct {
        const char* rows;
        const char* cols;
        QString messaggio;
        int numRows, numCols;
    } casi[] = {
        {"3", "2", {}, 3, 2},         {"2,5", "3,5", {}, 2, 4}, {"0", "2", righe, 0, 0},
        {"-1", "2", righe, 0, 0},     {"abc", "2", righe, 0, 0}, {"", "2", righe, 0, 0},
        {"0,4", "2", righe, 0, 0},    {"3", "0", colonne, 0, 0}, {"3", "x", colonne, 0, 0},
        {"x", "x", righe, 0, 0},      {"99999999999", "2", righe, 0, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.rows) + " x " + c.cols);
        const EsitoTabella e = leggeTabella({}, QString::fromUtf8(c.rows), QString::fromUtf8(c.cols), {}, {}, {}, it);
        EXPECT_EQ(e.messaggio, c.messaggio);
        if (c.messaggio.isEmpty()) {
            EXPECT_EQ(e.parametri.NumRows, c.numRows);
            EXPECT_EQ(e.parametri.NumCols, c.numCols);
            // Empty attribute text keeps what `base` holds, here the defaults of a new parameter
            // set.
            EXPECT_EQ(e.parametri.TableAttrs, ParametriTabella{}.TableAttrs);
        }
    }
}

TEST_F(HtmlEditTest, TableMenuEntriesFollowWhereTheCaretIs) {
    edit.setDocumentHTML(QStringLiteral("<p>fuori</p><table><tr><td>a</td><td>b</td></tr></table>"));
    EditorHtml* e = edit.Obj();
    // Turns the menu into a string with one character per entry: 1 enabled, 0 disabled, -
    // separator. "1-11-11-00" therefore has separators at positions 1, 4 and 7.
    const auto abilitate = [&] {
        edit.abilitaMenuTabella();
        QString s;
        for (QAction* a : edit.MnTabella)
            s += a->isSeparator() ? u'-' : (a->isEnabled() ? u'1' : u'0');
        return s.toStdString();
    };
    seleziona(e, QStringLiteral("fuori"));
    EXPECT_EQ(abilitate(), "1-00-00-00");
    // "fuori" holds no "a", so the first match is the text of the first cell.
    seleziona(e, QStringLiteral("a"));
    // Inside a cell the two middle groups become available; the last group stays off with this
    // selection.
    EXPECT_EQ(abilitate(), "1-11-11-00");

    edit.MnTabella_Click(2); // a row below
    edit.MnTabella_Click(6); // the caret's column goes
    QTextTable* t = e->textCursor().currentTable();
    ASSERT_NE(t, nullptr);
    // One row plus the added one makes 2, and two columns less the caret's makes 1. Column "a" is
    // gone, so "b" has moved to column 0.
    EXPECT_EQ(t->rows(), 2);
    EXPECT_EQ(t->columns(), 1);
    EXPECT_EQ(t->cellAt(0, 0).firstCursorPosition().block().text(), QStringLiteral("b"));
}

// Spell check -------------------------------------------------------------------------------------------------

namespace {

// What `hunspell -d it_IT -a` suggests for each unknown word of `testo`.
QMap<QString, QStringList> suggerimentiHunspell(const QString& testo) {
    QProcess p;
    p.start(QStringLiteral("hunspell"), {QStringLiteral("-d"), QStringLiteral("it_IT"), QStringLiteral("-a")});
    p.write(testo.toUtf8() + '\n');
    // Ends the input, so that hunspell finishes and the wait below can return.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    QMap<QString, QStringList> out;
    // In this mode a line "& word count offset: first, second" reports an unknown word with
    // suggestions and "# word offset" one without; the other lines, such as the banner and those
    // for known words, are skipped.
    for (const QString& riga : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        if (riga.startsWith(u'&')) {
            const QString parola = riga.section(u' ', 1, 1);
            // Takes everything after the first colon and splits it at comma and blank, which keeps
            // suggestions made of two words whole.
            out[parola] = riga.section(u':', 1).trimmed().split(QStringLiteral(", "));
        } else if (riga.startsWith(u'#')) {
            // Stored with an empty list, so the word still counts when the sets of unknown words
            // are compared.
            out[riga.section(u' ', 1, 1)] = {};
        }
    }
    return out;
}

} // namespace

TEST_F(HtmlEditTest, SpellCheckFindsTheWordsTheCommandLineFindsAndReplacesThem) {
    const QString testo = QStringLiteral("Il libbro è sul tavolo perchè oggi piove tantissimo, dell'acqua 2024 casaa");
    edit.setDocumentHTML(QStringLiteral("<p>") + testo.toHtmlEscaped() + QStringLiteral("</p><p>ultima parolla</p>"));
    QMap<QString, QStringList> visti;
    // Stands in for the suggestions window: it records each word offered and answers at once, with
    // an empty string for a word to be left alone.
    edit.setSceltaParola([&](const QString& parola, const QStringList& suggerimenti) {
        visti[parola] = suggerimenti;
        if (parola == u"libbro")
            return suggerimenti.value(0); // the first suggestion
        if (parola == u"parolla")
            return QStringLiteral("  parola  "); // typed with blanks around
        return QString();                       // ignored
    });
    EXPECT_TRUE(edit.CorrettoreOrtografico());

    // The command line splits "dell'acqua" at the apostrophe; the editor knows the elision.
    EXPECT_FALSE(visti.contains(QStringLiteral("dell'acqua")));
    // The elided word is taken out of the command line's input only, so the different splitting
    // cannot upset the comparison.
    QString perRiga = testo;
    perRiga.remove(QStringLiteral(" dell'acqua"));
    const auto attesi = suggerimentiHunspell(perRiga + QStringLiteral(" ultima parolla"));
    // QMap keeps its keys sorted, so the two lists compare equal whatever the order in which the
    // words were found.
    EXPECT_EQ(visti.keys(), attesi.keys());
    for (auto it = attesi.begin(); it != attesi.end(); ++it)
        EXPECT_EQ(visti.value(it.key()), it.value()) << it.key().toStdString();
    // "libbro" and "parolla" are replaced, the latter without the blanks around the answer, while
    // "casaa" stays because it was ignored. The line break separates the two paragraphs.
    EXPECT_EQ(edit.Obj()->toPlainText(),
              QStringLiteral("Il libro è sul tavolo perchè oggi piove tantissimo, dell'acqua 2024 casaa\n"
                             "ultima parola"));
    EXPECT_EQ(edit.ultimoControllo().sostituite, 2);
}

TEST_F(HtmlEditTest, SpellCheckWithoutTheDictionarySaysWhy) {
    // A new temporary folder holds no dictionary files, so the check must fail with a message and
    // return false.
    QTemporaryDir vuota;
    edit.setCartellaDizionari(vuota.path());
    dialogs.expectMessage(QStringLiteral("Si è verificato il seguente errore durante la correzione ortografica:\n"
                                         "dizionario non trovato: "));
    EXPECT_FALSE(edit.CorrettoreOrtografico());
}

TEST(frmDizioTest, TheChosenWordFollowsTheButtonsRules) {
    frmDizio f;
    f.lstSuggestions->addItems({QStringLiteral("libro"), QStringLiteral("libra")});

    // Adding items makes none of them current, so the button has neither a typed word nor a
    // selection to take.
    f.Command1_Click(); // nothing typed, nothing selected: stays
    EXPECT_NE(f.result(), QDialog::Accepted);

    f.lstSuggestions->setCurrentRow(1);
    f.Command1_Click();
    EXPECT_EQ(f.ReplacementWord(), QStringLiteral("libra"));

    f.txtReplace->setText(QStringLiteral("  librone "));
    f.Command1_Click(); // what was typed goes before the selection, without blanks
    EXPECT_EQ(f.ReplacementWord(), QStringLiteral("librone"));

    // Ignoring wipes the earlier answer even though "librone" is still in the field.
    f.Command2_Click();
    EXPECT_EQ(f.ReplacementWord(), QString());
}

TEST_F(HtmlEditTest, PrintGoesThroughThePrintEngineToPdf) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("testo.pdf"));
    mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));
    mpu_test::FakeHost host;
    edit.setPrintHost(&host);
    QString righe;
    // Enough paragraphs to fill more than one page, so the page count below also tests the page
    // breaks.
    for (int i = 1; i <= 120; ++i)
        righe += QStringLiteral("<p>Riga numero %1 del documento</p>").arg(i);
    edit.setDocumentHTML(righe);
    // Answering No keeps the test from opening the finished file in a viewer.
    dialogs.expectMessage(QStringLiteral("Apro ") + pdf, platform::Answer::No);
    edit.Stampa();
    // An assertion, because the checks that follow read this file.
    ASSERT_TRUE(mpu_test::pdfSound(pdf));
    const QString testo = mpu_test::run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(testo.contains(QStringLiteral("Riga numero 1 del documento")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Riga numero 120 del documento")));
    EXPECT_GE(mpu_test::pdfPageCount(pdf), 2);
}
