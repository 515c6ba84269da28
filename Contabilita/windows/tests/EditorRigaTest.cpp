// The open row of a row editor: a row counts as touched only while its fields differ from what they held once it was
// shown, and the "row still open?" question is asked only while a row is open.
#include "Contabilita/windows/EditorRiga.h"

#include "Globale/Globale.h"
#include "testing/ScriptedDialogs.h"

#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using platform::Answer;

// Sets up an editor over two line edits, whose texts, packed as a string list in a QVariant, are
// the state it compares. `frame` owns the line edits, and `editor`, declared last, is destroyed
// before the fields its lambda reads.
class EditorRigaTest : public ::testing::Test {
protected:
    Globale ge;
    QGroupBox frame;
    QLineEdit* codice = new QLineEdit(&frame);
    QLineEdit* quantita = new QLineEdit(&frame);
    windows::EditorRiga editor{ge, &frame, [this] { return QVariant(QStringList{codice->text(), quantita->text()}); }};

    // The fields are filled before annota, so the values noted are the ones just shown and the row
    // starts out untouched.
    void apre(bool nuova, const char* c, const char* q) {
        codice->setText(QString::fromLatin1(c));
        quantita->setText(QString::fromLatin1(q));
        editor.apre(nuova);
        editor.annota();
    }
};

TEST_F(EditorRigaTest, ARowIsTouchedOnlyWhileItsFieldsDifferFromWhatTheyHeldWhenShown) {
    frame.hide();
    EXPECT_FALSE(editor.aperta());
    apre(false, "ART1", "2");
    ASSERT_TRUE(editor.aperta());
    EXPECT_FALSE(editor.nuova());
    const struct {
        const char *caso, *codice, *quantita;
        bool toccata;
    } casi[] = {{"as shown", "ART1", "2", false},
                {"a quantity typed", "ART1", "5", true},
                {"the item changed", "ART2", "2", true},
                {"typed back to what it was", "ART1", "2", false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        codice->setText(QString::fromLatin1(c.codice));
        quantita->setText(QString::fromLatin1(c.quantita));
        EXPECT_EQ(editor.toccata(), c.toccata);
    }
    // 9 differs from the noted 2, so the false that follows can only come from the row being
    // closed.
    quantita->setText(QStringLiteral("9"));
    editor.chiude();
    EXPECT_FALSE(editor.toccata()) << "a closed row is no change";

    apre(true, "", "1");
    EXPECT_TRUE(editor.nuova());
    EXPECT_FALSE(editor.toccata()) << "a new row as it was proposed";
    codice->setText(QStringLiteral("ART3"));
    EXPECT_TRUE(editor.toccata());
}

TEST_F(EditorRigaTest, TheOpenRowQuestionKeepsTheRowOnNoAndIsNotAskedWithoutOne) {
    testing_support::ScriptedDialogs dialogs;
    frame.hide();
    EXPECT_FALSE(editor.tiene()) << "no row open, nothing asked";
    apre(false, "ART1", "2");
    dialogs.expectMessage(QStringLiteral("RIGA  APERTA : proseguo ?"), Answer::No);
    EXPECT_TRUE(editor.tiene());
    EXPECT_TRUE(editor.aperta());
    // No left the row open, so tiene asks a second time; Yes gives the row up and closes it.
    dialogs.expectMessage(QStringLiteral("RIGA  APERTA : proseguo ?"), Answer::Yes);
    EXPECT_FALSE(editor.tiene());
    EXPECT_FALSE(editor.aperta());
    // Nothing left pending proves that both scripted questions were really asked.
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
