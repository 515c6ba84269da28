#pragma once
// Driving a window in a test as a user does: a field found by its name or its label, typed into by keys and left,
// a button pressed or clicked, a grid row chosen, the text a field shows read back whatever its kind, and the texts
// of a window shown cut.

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class Grid;
class QAbstractButton;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace testing_support {

// The widget named `name` under `root`: the field itself rather than a part of a look-up or typed field named alike
// (their caption, code or description). Null, with a failure, when there is none.
QWidget* field(QWidget* root, const QString& name);
template <class W> W* field(QWidget* root, const QString& name) {
    W* w = qobject_cast<W*>(field(root, name));
    if (!w)
        ADD_FAILURE() << name.toStdString() << ": not a " << W::staticMetaObject.className();
    return w;
}

// The field a label names ("Codice", "&Codice:", a typed or look-up field's own caption): the label's buddy, else the
// field laid out right of it on its row, else below it. Null, with a failure, when no label reads so.
QWidget* fieldByLabel(QWidget* root, const QString& label);

// The button whose caption (without its Alt mark) or object name is `captionOrName`. Null, with a failure.
QAbstractButton* button(QWidget* root, const QString& captionOrName);
// The button's click(), as the mouse does it.
void click(QWidget* root, const QString& captionOrName);
// The button takes the focus and the space bar presses it, as the keyboard does it; it must be enabled.
void press(QWidget* root, const QString& captionOrName);

// How a typed field is left: Tab (a memo takes Ctrl+Tab), not at all, or by raising its LostFocus alone while the
// focus stays (the field's exit checks without the move to the next field).
enum class Leave { Tab, Stay, LostFocus };

// Types `text` over what the field holds, by keys, and leaves it: a line edit, a typed field (amount, number, date,
// text, memo), a look-up's code, an editable combo. A check box is ticked by "1"/"0" (or true/false), a
// non-editable combo goes by arrow keys to the entry that reads `text`.
void type(QWidget* field, const QString& text, Leave leave = Leave::Tab);
void type(QWidget* root, const QString& name, const QString& text, Leave leave = Leave::Tab);

// Ticks or clears a check box (a typed field of the check kind too) with the space bar.
void tick(QWidget* field, bool on);

// Goes to the grid's row at `position` (from 0) with Ctrl+Home and the down arrow and chooses it with Enter.
void chooseRow(Grid* grid, int position);
// Where the focus is, as "field/parent" by object names; "nothing" when no widget has it.
std::string focusPlace();

// The fields Tab stops on while the real message service shows its boxes and each is answered with Enter: `start`
// done (a code typed), the focus noted once it is back, then Tab pressed until `arrived` or `maxTabs` presses, the
// focus noted after each. `messages` gets the texts of the boxes answered. The service installed before comes back.
QStringList tabPath(const std::function<void()>& start, const std::function<bool()>& arrived, QStringList& messages,
                    int maxTabs = 8);
// `path(withMessage, messages)` walks a window's fields by tabPath, setting the data up so that `message` shows or
// not: the path runs from `first` to `last` either way, the same fields, and only `message` shows, only with it.
void expectSameTabPathWithMessage(const std::function<QStringList(bool, QStringList&)>& path, const QString& message,
                                  const QString& first, const QString& last);

// The texts the grid shows in the columns headed `columns`, row after row, joined by '|': "79,90|5,00||1.220,00||".
std::string gridCells(Grid* grid, const QStringList& columns);

// What the field shows: a line edit's text, a typed field's entry ("1.234,50"), a look-up's code, a combo's
// current entry, "1"/"0" for a check box, a label's or a button's caption, a memo's text.
QString shownText(const QWidget* field);
// EXPECT_TRUE(shows(w, "12,00")): whether the field shows exactly that, saying what it shows when not.
::testing::AssertionResult shows(const QWidget* field, const QString& expected);

// What a cut-text check looks at.
enum CutCheck {
    CutButtonsOutOfSight = 1, // a push button not wholly in sight without scrolling
    CutFields = 2,            // a typed or look-up field narrower than its value, an amount, a short code, or
                              // any field partly cut off by a frame or group it lies in
    CutCaptions = 4,          // labels, check boxes, tab and group captions narrower than their text
    CutAll = 7,
};
// The texts of `window` shown cut, one line each ("Importo 40<96", "Conferma out of sight"): empty when every text
// shows whole. A button on a page that scrolls may be out of sight only while its window already fills the
// workspace that way.
QStringList cutTexts(QWidget* window, int checks = CutAll);
// The width a line edit leaves its text, as it lays the text out: inside its frame and margins. A wider text
// scrolls, and shows only its tail with the cursor at the end.
int textRoom(const QLineEdit* field);
// What a typed or look-up field must show whole: an amount or a whole number up to millions, a short code, or the
// value it holds; empty for any other line edit.
QString fieldSample(const QLineEdit* field);

// The fields Tab reaches on `page`, in order, each by the name of its field (a look-up or typed field, not its
// inner entry).
QStringList tabFields(QWidget* page);
// Each page of `pages` shown in turn: the fields Tab walks on it, as `expected` lists them page by page.
void expectTabFieldsPerPage(QTabWidget* pages, const std::vector<const char*>& expected);

} // namespace testing_support
