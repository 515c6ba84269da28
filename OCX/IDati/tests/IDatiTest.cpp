/*
 * Drives the input field as a user and a window would: it places fields in a test form, types into
 * them, leaves them, and checks the value, the shown text, where the focus ends up, the messages
 * and the signals. Most tests run a table of cases through one field that changes type from case
 * to case, so they also exercise the switch between types. An expected message is announced before
 * the keystroke, exit or call that raises it. Tests that depend on focus or on laid-out widths
 * show the form first; those that only set and read values do not.
 */
#include "OCX/IDati/IDati.h"
#include "OCX/Calendario/Calendario.h"
#include "OCX/common/tests/Finestra.h"
#include "platform/Money.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTimer>

namespace {

class IDatiTest : public FinestraTest {
protected:
    // The form owns the field. The type is set after construction, so each field starts as text
    // and goes through setTipo(), except for type 12, which it already has.
    IDati* campo(int tipo, const QString& name = QStringLiteral("Campo")) {
        auto* f = new IDati(frm.get(), name);
        f->setTipo(tipo);
        layout->addWidget(f);
        return f;
    }
    // The line edit exists whatever the type, so this finds it in a memo or check box field too,
    // where it is hidden.
    static QLineEdit* entry(IDati* f) { return f->findChild<QLineEdit*>(QStringLiteral("Text1")); }
};

// The text has to be a valid amount written with a decimal point, since the parsed result is
// dereferenced at once.
Money euro(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

// Covers the whole path from keystroke to value: the pattern filters while typing, leaving the
// field reformats, and Value() reads the outcome.
TEST_F(IDatiTest, TypedTextGivesTheValueOfItsTypeAndIsShownAsTheTypeShowsIt) {
    struct Case {
        int tipo;
        QString typed;
        QVariant value;
        QString shown; // after leaving
    };
    const Case cases[] = {
        {2, "1234,5", QVariant::fromValue(euro("1234.5")), "1.234,50"},
        {2, "1234.5", QVariant::fromValue(euro("1234.5")), "1.234,50"}, // keypad point writes the comma
        {2, "12,345", QVariant::fromValue(euro("12.34")), "12,34"},     // a third decimal is refused
        {2, "-0,5", QVariant::fromValue(euro("-0.5")), "-0,50"},
        {2, "1a2b", QVariant::fromValue(euro("12")), "12,00"},
        {2, "", QVariant::fromValue(Money()), ""},
        {0, "1234567", QVariant::fromValue(euro("1234567")), "1.234.567"},
        {0, "12,5", QVariant::fromValue(euro("125")), "125"}, // no decimals in a whole amount
        {4, "3,14159", QVariant::fromValue(euro("3.1415")), "3,1415"},
        {5, "1234,56789", QVariant(1234.56789), "1.234,56789"},
        {5, "-0,00001", QVariant(-0.00001), "-0,00001"},
        {6, "2,5", QVariant(2.5), "2,500000"},
        {7, "0,1234567", QVariant(0.1234567), "0,1234567"},
        {9, "123456,123456789", QVariant(123456.123456789), "123.456,123456789"}, // fifteen digits, all kept
        {9, "", QVariant(0.0), ""},
        {10, "-123", QVariant(-123), "-123"},
        {10, "32767", QVariant(32767), "32767"},
        {13, "40000", QVariant(40000), "40000"},
        {13, "12x", QVariant(12), "12"},
        {11, "311226", QVariant(QDate(2026, 12, 31)), "31/12/26"},
        {11, "1/2/2027", QVariant(QDate(2027, 2, 1)), "01/02/27"},
        {11, "010180", QVariant(QDate(1980, 1, 1)), "01/01/80"},
        {11, "290225", QVariant(QDate(1980, 1, 1)), "290225"}, // no such day: the empty date, the text kept
        {11, "12/13/26", QVariant(QDate(1980, 1, 1)), "12/13/26"},
        {11, "3112", QVariant(QDate(1980, 1, 1)), "3112"},
        {11, "", QVariant(QDate(1980, 1, 1)), ""},
        {15, "31/12/26 14:30", QVariant(QDateTime(QDate(2026, 12, 31), QTime(14, 30))), "31/12/26 14:30"},
        {12, "Via Roma 1", QVariant(QStringLiteral("Via Roma 1")), "Via Roma 1"},
    };
    auto* f = campo(12);
    mostra();
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("Tipo %1 «%2»").arg(c.tipo).arg(c.typed).toStdString());
        f->setTipo(c.tipo);
        // Cases in a row often share a type, and setTipo() does nothing when the type is
        // unchanged, so the null value is what empties the entry.
        f->setValue(QVariant());
        // Each letter typed into a number is told, and left out.
        const bool numero = c.tipo != 11 && c.tipo != 12 && c.tipo != 15;
        // One message is expected per letter: two for "1a2b", one for "12x". Dates and texts give
        // none.
        for (const QChar ch : c.typed)
            if (numero && ch.isLetter())
                dialogs.expectMessage(QStringLiteral("Carattere non ammesso: in questo campo si inseriscono solo "
                                                     "numeri"));
        scrive(entry(f), c.typed);
        esce(entry(f));
        EXPECT_EQ(dialogs.pending(), 0u);
        // The focus on the other widget proves the exit was accepted, which matters for "290225"
        // and "3112": an unreadable date does not hold the user in the field.
        EXPECT_EQ(fuoco(), altro);
        EXPECT_EQ(f->Value(), c.value);
        EXPECT_EQ(entry(f)->text(), c.shown);
    }
}

// Each text fits the typing pattern of its type and fails only on leaving. 40000 is within the ten
// digits a whole number may have but beyond 32767; 1234567,123456789 has 7 + 9 = 16 digits, one
// more than the limit of 15.
TEST_F(IDatiTest, ANumberTheFieldCannotHoldIsRefusedAndKeptAsTyped) {
    const struct {
        int tipo;
        const char* typed;
        const char* message;
    } cases[] = {
        {10, "40000", "Numero non valido: 40000\nsono ammessi i numeri interi da -32768 a 32767"},
        {10, "-32769", "Numero non valido: -32769\nsono ammessi i numeri interi da -32768 a 32767"},
        {13, "2147483648", "Numero non valido: 2147483648\nsono ammessi i numeri interi da -2147483648 a 2147483647"},
        {9, "1234567,123456789", "Numero non valido: 1234567,123456789\nsono ammesse al massimo 15 cifre"},
        {0, "9999999999999999999", "Numero non valido: 9999999999999999999"}, // beyond the money type
    };
    auto* f = campo(12);
    QSignalSpy persi(f, &IDati::LostFocus);
    mostra();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f->setTipo(c.tipo);
        dialogs.expectMessage(QStringLiteral("Numero non valido"));
        // The refused text of the case before is still there: the same type leaves it alone, and a
        // switch between numeric types carries its value over. Without the clear, the new digits
        // would be added to it.
        entry(f)->clear();
        scrive(entry(f), QString::fromLatin1(c.typed));
        esce(entry(f));
        ASSERT_FALSE(dialogs.texts().isEmpty()) << "left without a word";
        EXPECT_EQ(dialogs.texts().last(), QString::fromUtf8(c.message));
        EXPECT_EQ(fuoco(), entry(f));
        EXPECT_EQ(entry(f)->text(), QString::fromLatin1(c.typed)) << "the typed text stays for the user to mend";
        // Verifica() shows the message a second time, so it has to be announced again.
        dialogs.expectMessage(QStringLiteral("Numero non valido"));
        EXPECT_FALSE(f->Verifica()) << "a save asks the same";
    }
    // A refused exit must not be reported as LostFocus, whatever the number of attempts.
    EXPECT_EQ(persi.count(), 0);
}

// Values are set from code and the entry never has the focus, so the thousands points stay in the
// text. Decimals are padded to the count of the type: type 8 shows -1234.5678912 with an eighth
// digit, as -1.234,56789120. Money and a string with a decimal point are taken as well as a
// double.
TEST_F(IDatiTest, QuantitiesAndPricesKeepEveryDecimalTheWindowSets) {
    const struct {
        int tipo;
        QVariant value;
        const char* shown;
        double read;
    } cases[] = {
        {5, QVariant(0.12345), "0,12345", 0.12345},
        {8, QVariant(-1234.5678912), "-1.234,56789120", -1234.5678912},
        {9, QVariant::fromValue(*Money::parse(QStringLiteral("3.1415"))), "3,141500000", 3.1415},
        {6, QVariant(QStringLiteral("7.25")), "7,250000", 7.25},
        {5, QVariant(), "", 0.0},
    };
    auto* f = campo(12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        f->setTipo(c.tipo);
        f->setValue(c.value);
        EXPECT_EQ(entry(f)->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(f->Value(), QVariant(c.read));
    }
}

// A null and 01/01/1980 both read back as that date, but only the null leaves the entry empty; a
// date set on purpose is shown. Type 0 rounds for display, so 1234.5 appears as 1.235.
TEST_F(IDatiTest, ValueSetByTheWindowIsShownAsTheTypeShowsIt) {
    struct Case {
        int tipo;
        QVariant value;
        QString shown;
    };
    const Case cases[] = {
        {2, QVariant::fromValue(euro("1234.5")), "1.234,50"},
        {0, QVariant::fromValue(euro("1234.5")), "1.235"},
        {2, QVariant(7), "7,00"},
        {2, QVariant(), ""},
        {11, QVariant(QDate(1980, 1, 1)), "01/01/80"},
        {11, QVariant(QDate(2026, 3, 9)), "09/03/26"},
        {12, QVariant(), ""},
        {13, QVariant(123456), "123456"},
    };
    auto* f = campo(12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        f->setTipo(c.tipo);
        f->setValue(c.value);
        EXPECT_EQ(entry(f)->text(), c.shown);
    }
}

// Types 12 and 17 alternate, so each switch empties the entry before the next text is typed and no
// explicit clear is needed inside the loop.
TEST_F(IDatiTest, TextWithAForbiddenCharacterKeepsTheFocusAndTheText) {
    auto* f = campo(12);
    QSignalSpy persi(f, &IDati::LostFocus);
    mostra();
    for (const QChar c : QStringLiteral("',%?*:")) {
        SCOPED_TRACE(QString(c).toStdString());
        for (int tipo : {12, 17}) {
            f->setTipo(tipo);
            dialogs.expectMessage(QStringLiteral("',%?*: caratteri non ammessi"));
            scrive(entry(f), QStringLiteral("AB") + c + QStringLiteral("CD"));
            esce(entry(f));
            EXPECT_EQ(fuoco(), entry(f));
            // Value() does not filter: the forbidden character is still in what it returns, which
            // is why a save has to call Verifica().
            EXPECT_EQ(f->Value().toString(), QStringLiteral("AB") + c + QStringLiteral("CD"));
        }
    }
    EXPECT_EQ(persi.count(), 0);

    // Mended, the field is left.
    entry(f)->clear();
    // The field is still of type 17 here, the last one of the loop.
    scrive(entry(f), QStringLiteral("AB-CD"));
    esce(entry(f));
    EXPECT_EQ(fuoco(), altro);
    EXPECT_EQ(persi.count(), 1);
    // Six characters by two types make twelve messages; the accepted exit adds none.
    EXPECT_EQ(dialogs.texts().size(), 12);
}

// Both fields hold a forbidden character. If b were checked while a takes its focus back, b would
// show a message and claim the focus too; one message in all and the focus in a show that it is
// not.
TEST_F(IDatiTest, TwoRefusingFieldsDoNotThrowTheFocusAtEachOther) {
    auto* a = campo(12, QStringLiteral("A"));
    auto* b = campo(12, QStringLiteral("B"));
    mostra();
    b->setValue(QStringLiteral("50%"));
    dialogs.expectMessage(QStringLiteral("caratteri non ammessi"));
    scrive(entry(a), QStringLiteral("a'b"));
    esce(entry(a));
    EXPECT_EQ(fuoco(), entry(a));
    EXPECT_EQ(dialogs.texts().size(), 1);
}

// The setting acts on letters as they are typed, so switching it off affects only what comes
// afterwards.
TEST_F(IDatiTest, MaiuscoloTurnsTypedLettersToCapitals) {
    auto* f = campo(12);
    f->setMaiuscolo(true);
    mostra();
    scrive(entry(f), QStringLiteral("via arno 3"));
    EXPECT_EQ(f->Value().toString(), QStringLiteral("VIA ARNO 3"));
    f->setMaiuscolo(false);
    entry(f)->clear();
    scrive(entry(f), QStringLiteral("via"));
    EXPECT_EQ(f->Value().toString(), QStringLiteral("via"));
}

// The two limits work differently: the line edit refuses the sixth character, while the memo
// accepts each key and then cuts its text. With no MaxLength set, the memo falls back to 250 of
// the 260 characters typed.
TEST_F(IDatiTest, MaxLengthLimitsWhatIsTyped) {
    auto* f = campo(12);
    f->setMaxLength(5);
    mostra();
    scrive(entry(f), QStringLiteral("ABCDEFG"));
    EXPECT_EQ(f->Value().toString(), QStringLiteral("ABCDE"));

    auto* memo = campo(14, QStringLiteral("Note"));
    auto* box = memo->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    box->setFocus();
    QTest::keyClicks(box, QString(260, QLatin1Char('x')));
    EXPECT_EQ(memo->Value().toString().size(), 250);
}

TEST_F(IDatiTest, CheckBoxIsTickedByTrueAloneAndReportsEveryChange) {
    auto* f = campo(16);
    auto* box = f->findChild<QCheckBox*>(QStringLiteral("Check1"));
    QSignalSpy variato(f, &IDati::ChkVariato);
    struct Case {
        QVariant value;
        bool ticked;
    };
    const Case cases[] = {{true, true}, {1, false}, {QStringLiteral("True"), false}, {-1, false}, {QVariant(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        // Ticked first, so that a value other than true has to clear the box actively and not just
        // find it clear.
        f->setValue(true);
        f->setValue(c.value);
        EXPECT_EQ(box->isChecked(), c.ticked);
        EXPECT_EQ(f->Value(), QVariant(c.ticked));
    }
    // Drops the signals raised by the loop, since setting the value from code reports changes too.
    // The last case left the box clear, so the space key below ticks it and must give exactly one
    // signal carrying true.
    variato.clear();
    mostra();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    ASSERT_EQ(variato.count(), 1);
    EXPECT_EQ(variato.at(0).at(0), QVariant(true));
    EXPECT_EQ(f->Value(), QVariant(true));
}

// Going from two decimals to none loses the cents for good: 1936.27 is shown as 1.936 and then
// reads as 1936. The move to text is not between numeric types, so it empties the field.
TEST_F(IDatiTest, SwitchingAnAmountBetweenEuroAndLireKeepsItsValue) {
    auto* f = campo(2);
    f->setValue(QVariant::fromValue(euro("1936.27")));
    f->setTipo(0);
    EXPECT_EQ(entry(f)->text(), QStringLiteral("1.936"));
    EXPECT_EQ(f->Value().value<Money>(), euro("1936"));
    f->setTipo(12);
    EXPECT_EQ(entry(f)->text(), QString());
}

TEST_F(IDatiTest, F4PicksTheDateFromTheCalendar) {
    auto* f = campo(11);
    mostra();
    f->setValue(QDate(2026, 3, 9));
    entry(f)->setFocus();
    // The calendar is modal and keeps keyClick() from returning until it closes. The timer is
    // therefore armed beforehand and fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* c = qobject_cast<Calendario*>(QApplication::activeModalWidget());
        ASSERT_NE(c, nullptr);
        auto* foglio = c->findChild<QCalendarWidget*>();
        EXPECT_EQ(foglio->selectedDate(), QDate(2026, 3, 9));
        foglio->setSelectedDate(QDate(2026, 3, 10));
        c->accept();
    });
    QTest::keyClick(entry(f), Qt::Key_F4);
    EXPECT_EQ(f->Value(), QVariant(QDate(2026, 3, 10)));
    EXPECT_EQ(entry(f)->text(), QStringLiteral("10/03/26"));

    // Closed without a choice, the calendar must leave the date picked before.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QTest::keyClick(entry(f), Qt::Key_F4);
    EXPECT_EQ(f->Value(), QVariant(QDate(2026, 3, 10)));
}

TEST_F(IDatiTest, FocusEventsAndKeysReachTheWindow) {
    auto* f = campo(12);
    QSignalSpy presi(f, &IDati::GotFocus);
    QSignalSpy persi(f, &IDati::LostFocus);
    QSignalSpy su(f, &IDati::KeyUp);
    QSignalSpy testo(f, &IDati::TestoChange);
    mostra();
    scrive(entry(f), QStringLiteral("a"));
    QTest::keyClick(entry(f), Qt::Key_F2, Qt::ShiftModifier);
    esce(entry(f));
    EXPECT_EQ(presi.count(), 1);
    EXPECT_EQ(persi.count(), 1);
    ASSERT_GE(su.count(), 2);
    // The first release is that of the letter; the second is F2 with Shift, reported as key code
    // 113 and shift state 1.
    EXPECT_EQ(su.at(1), (QVariantList{113, 1}));
    f->setValue(QStringLiteral("b"));
    // One change from the typed "a" and one from setValue(): the signal does not tell typing from
    // code.
    ASSERT_EQ(testo.count(), 2);
    EXPECT_EQ(testo.at(1).at(0), QVariant(QStringLiteral("b")));
}

// Builds its fields by hand, as campo() would give each one a row of its own in the form's layout
// and nothing would squeeze them.
TEST_F(IDatiTest, ADateSqueezedIntoARowStillShowsItsWholeText) {
    auto* riga = new QHBoxLayout;
    layout->addLayout(riga);
    auto* data = new IDati(frm.get(), QStringLiteral("Dal"));
    data->setTipo(11);
    auto* dataOra = new IDati(frm.get(), QStringLiteral("Ora"));
    dataOra->setTipo(15);
    riga->addWidget(data);
    riga->addWidget(dataOra);
    // Six plain line edits compete for the width of the row.
    for (int i = 0; i < 6; ++i)
        riga->addWidget(new QLineEdit(frm.get()));
    data->setValue(QDate(2024, 1, 1));
    dataOra->setValue(QDateTime(QDate(2024, 12, 28), QTime(23, 58)));
    mostra();
    // The narrowest width the layout asks for, where only the minimum set by configura() protects
    // the date. The new geometry is applied before measuring.
    frm->resize(frm->minimumSizeHint().width(), frm->height());
    QApplication::processEvents();
    for (IDati* f : {data, dataOra}) {
        QLineEdit* e = entry(f);
        SCOPED_TRACE(e->text().toStdString());
        // Asks for the text, its margins and 4 pixels, less than configura() reserves with its
        // frame allowance and 8 extra pixels.
        EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text()) + e->textMargins().left() +
                                  e->textMargins().right() + 4);
    }
}

// An amount or a whole number up to millions, squeezed into a row, shows its whole value rather than its tail.
TEST_F(IDatiTest, ANumberSqueezedIntoARowStillShowsItsWholeValue) {
    // One case for each kind of sample width: an amount with decimals, one without, a 16-bit and a
    // 32-bit whole number.
    const struct {
        int tipo;
        QVariant valore;
    } casi[] = {
        {2, QVariant::fromValue(Money::fromUnits(-9999999))},
        {0, QVariant::fromValue(Money::fromUnits(9999999))},
        {10, -32768},
        {13, 9999999},
    };
    auto* riga = new QHBoxLayout;
    layout->addLayout(riga);
    QList<IDati*> campi;
    for (const auto& c : casi) {
        auto* f = new IDati(frm.get(), QStringLiteral("N%1").arg(c.tipo));
        f->setTipo(c.tipo);
        riga->addWidget(f);
        campi << f;
    }
    for (int i = 0; i < 6; ++i)
        riga->addWidget(new QLineEdit(frm.get()));
    mostra();
    frm->resize(frm->minimumSizeHint().width(), frm->height());
    QApplication::processEvents();
    for (qsizetype i = 0; i < campi.size(); ++i) {
        // Values go in after the row has been squeezed, so the room can only come from the type
        // and not from the text.
        campi[i]->setValue(casi[i].valore);
        QLineEdit* e = entry(campi[i]);
        SCOPED_TRACE(e->text().toStdString());
        EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text()) + e->textMargins().left() +
                                  e->textMargins().right() + 4);
    }
}

} // namespace
