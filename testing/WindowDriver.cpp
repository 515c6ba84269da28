/*
 * Drives a program window from a test through its widgets: it finds a field or button by name or
 * caption, sends it the keys a user would press, and reads back what it shows. The finders treat a
 * compound field as one unit, and entryOf() then picks the inner widget that takes the keys or
 * holds the text. Key helpers settle pending events, so a check made next sees their effects. A
 * second group measures the laid-out window for cut texts and follows the focus from field to
 * field. Failures are reported to the running test.
 */
#include "testing/WindowDriver.h"

#include "OCX/Grid/CampoPosizione.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "OCX/common/Tipi.h"
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <limits>

namespace testing_support {

namespace {

// A typed or look-up field: the unit a window names, whose parts (caption, entry, description) are named alike
// in every such field.
bool compound(const QWidget* w) {
    return qobject_cast<const IDati*>(w) || qobject_cast<const Rt*>(w);
}

// The compound field holding `w`, below `root`; null when `w` is not part of one.
const QWidget* enclosing(const QWidget* w, const QWidget* root) {
    // The walk starts at the parent and stops before `root`, so a compound field is not part of
    // itself, and parts searched with their own field as `root` count as free.
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (compound(p))
            return p;
    return nullptr;
}

// A caption as read: without its Alt mark ("&&" stands for "&"), blanks and a closing colon.
QString plain(const QString& caption) {
    QString out;
    // A mark is dropped and the character after it kept: "&Save && close:" becomes "Save & close:"
    // here, then "Save & close" once the colon goes. A lone "&" at the very end stays.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    out = out.trimmed();
    if (out.endsWith(u':'))
        out.chop(1);
    // Trimmed again for a blank before the colon: "Name :" gives "Name".
    return out.trimmed();
}

// The place and size of `w` in the coordinates of `root`, so that widgets with different parents
// can be compared. `root` must be `w` itself or one of its ancestors, as mapTo() requires.
QRect rectIn(const QWidget* w, const QWidget* root) {
    return {w->mapTo(root, QPoint(0, 0)), w->size()};
}

// Both a compound field and the line edit inside it pass this test, so callers sort the parts out
// with enclosing() or nameOf().
bool isEntry(const QWidget* w) {
    return compound(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QCheckBox*>(w);
}

// The widget the keys go to: the visible entry of a typed field (line, memo or check box), a look-up's code, an
// editable combo's line, or the widget itself.
QWidget* entryOf(QWidget* f) {
    // isHidden() asks about the widget's own state, not its ancestors', so the right entry is
    // found even on a tab page that is not in front. The result is null for a compound field
    // without any of these parts.
    if (compound(f)) {
        if (auto* memo = f->findChild<QPlainTextEdit*>(); memo && !memo->isHidden())
            return memo;
        if (auto* check = f->findChild<QCheckBox*>(); check && !check->isHidden())
            return check;
        return f->findChild<QLineEdit*>();
    }
    if (auto* c = qobject_cast<QComboBox*>(f); c && c->isEditable())
        return c->lineEdit();
    return f;
}

// Handles the events pending now, without waiting for timers that are due later.
void settle() {
    QCoreApplication::processEvents();
}

// Selects by keys, so the combo box reacts as it does to a user, which setCurrentIndex() would
// bypass. An entry at index 2 takes Home and two Downs. The index is checked before each key
// because Down may skip a disabled entry, and the count of keys ends the loop if the box does not
// move.
void chooseItem(QComboBox* c, const QString& text) {
    const int i = c->findText(text);
    if (i < 0) {
        ADD_FAILURE() << c->objectName().toStdString() << ": no entry " << text.toStdString();
        return;
    }
    c->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c, Qt::Key_Home);
    for (int k = 0; k < i && c->currentIndex() < i; ++k)
        QTest::keyClick(c, Qt::Key_Down);
    settle();
    EXPECT_EQ(c->currentText().toStdString(), text.toStdString()) << c->objectName().toStdString();
}

// The scroll area `w` lies in below `window`, or null; `page` tells a scrolled page from a list, a grid or a text.
const QAbstractScrollArea* scrolledBy(const QWidget* w, const QWidget* window, bool* page) {
    // `*page` is written only when a scroll area is found, so callers read it after testing the
    // result.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* a = qobject_cast<const QAbstractScrollArea*>(p)) {
            *page = qobject_cast<const QScrollArea*>(a) != nullptr;
            return a;
        }
    return nullptr;
}

// Reports captioned buttons that are not wholly visible. visibleRegion() is empty for a window
// that is not on screen, so the window has to be shown first.
void buttonsOutOfSight(QWidget* f, QStringList& out) {
    const auto* sw = qobject_cast<const QMdiSubWindow*>(f->parentWidget());
    // The room an MDI child could grow into; outside an MDI area it stays an invalid size, and
    // scrolled buttons are passed over below.
    const QSize space = sw && sw->mdiArea() ? sw->mdiArea()->viewport()->size() : QSize();
    for (QPushButton* b : f->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(f) || b->text().isEmpty())
            continue;
        const QRect seen = b->visibleRegion().boundingRect();
        if (seen == b->rect())
            continue;
        bool page = false;
        if (const QAbstractScrollArea* a = scrolledBy(b, f, &page)) {
            if (!page || !sw)
                continue;
            // Scrolling to a button is accepted once the window fills the MDI area in that
            // direction. With 600 pixels of room, a button below the viewport is reported for a
            // window 400 high, which could have been taller, but not for one 600 high.
            const QRect r(b->mapTo(a->viewport(), QPoint(0, 0)), b->size());
            const QRect v = a->viewport()->rect();
            const bool below = r.bottom() > v.bottom() || r.top() < v.top();
            const bool aside = r.right() > v.right() || r.left() < v.left();
            if (!(below && sw->height() < space.height()) && !(aside && sw->width() < space.width()))
                continue;
        }
        out << b->objectName() + QStringLiteral(" out of sight");
    }
}

// Parts of a compound field go by the field's name, since their own names repeat from field to
// field; a widget without a name goes by its class.
QString nameOf(const QWidget* w, const QWidget* window) {
    const QWidget* owner = enclosing(w, window);
    const QWidget* named = owner ? owner : w;
    return named->objectName().isEmpty() ? QString::fromLatin1(named->metaObject()->className()) : named->objectName();
}

// The part of `w` its ancestors up to `window` let show, in `w`'s own coordinates. Within a scroll area only the
// ancestors inside what scrolls clip: the viewport's own clipping is the scrolling.
QRect unclipped(const QWidget* w, const QWidget* window) {
    // Everything is intersected in window coordinates and moved back at the end, so an uncut
    // widget yields exactly its rect(). A field 100 wide that starts at 50 in a group 120 wide
    // yields a width of 70.
    QRect seen = rectIn(w, window);
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* a = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); a && a->viewport() == p)
            break;
        seen &= rectIn(p, window);
        if (p == window)
            break;
    }
    return seen.translated(-w->mapTo(window, QPoint(0, 0)));
}

// Makes two passes: the first compares the room for text with a sample value, the second looks for
// entries cut off by their surroundings.
void narrowFields(QWidget* f, QStringList& out) {
    for (QLineEdit* e : f->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(f))
            continue;
        const QString sample = fieldSample(e);
        // An empty sample means there is no value to measure, either because the line edit belongs
        // to no compound field or because its field is empty and has no typical value.
        if (sample.isEmpty())
            continue;
        const int needed = e->fontMetrics().horizontalAdvance(sample);
        if (textRoom(e) < needed)
            out << e->parentWidget()->objectName() + QStringLiteral(" %1<%2").arg(textRoom(e)).arg(needed);
    }
    // A field a frame, a group or its own field's box cuts off keeps its width and would pass the check above; a
    // field is told once, by its outermost part cut.
    QSet<QString> told;
    for (QWidget* w : f->findChildren<QWidget*>()) {
        if (!isEntry(w) || !w->isVisibleTo(f))
            continue;
        // The name is that of the whole field, so a field and the line edit inside it share one
        // entry in `told`.
        const QRect seen = unclipped(w, f);
        const QString name = nameOf(w, f);
        if (seen == w->rect() || told.contains(name))
            continue;
        told.insert(name);
        out << name + QStringLiteral(" clipped %1x%2<%3x%4")
                          .arg(seen.width())
                          .arg(seen.height())
                          .arg(w->width())
                          .arg(w->height());
    }
}

// horizontalAdvance() measures a single line, so a caption with line breaks is measured line by
// line and the longest one counts.
int widest(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& line : text.split(u'\n'))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

void narrowCaptions(QWidget* f, QStringList& out) {
    const auto report = [&](const QWidget* w, int width, int needed) {
        out << nameOf(w, f) + QStringLiteral(" %1<%2").arg(width).arg(needed);
    };
    for (QLabel* l : f->findChildren<QLabel*>()) {
        // Wrapped and rich texts are left out, because the width of their plain characters does
        // not tell whether they fit.
        if (!l->isVisibleTo(f) || l->text().isEmpty() || l->wordWrap() ||
            (l->textFormat() != Qt::PlainText && Qt::mightBeRichText(l->text())))
            continue;
        // Only a label with a buddy treats "&" as an Alt mark; without one the character is drawn
        // and has to be measured.
        const QString shown = l->buddy() ? plain(l->text()) : l->text();
        // A negative indent asks QLabel for its default, so it adds nothing here.
        const int needed = widest(l->fontMetrics(), shown) + 2 * l->margin() + std::max(l->indent(), 0);
        if (l->contentsRect().width() < needed)
            report(l, l->contentsRect().width(), needed);
    }
    for (QAbstractButton* b : f->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(f) || b->text().isEmpty())
            continue;
        // Check boxes and radio buttons use the size hint, which includes their indicator; push
        // buttons need caption, icon and 4 pixels. Other kinds of button keep 0 and are not
        // reported.
        int needed = 0;
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            needed = b->sizeHint().width();
        else if (qobject_cast<QPushButton*>(b))
            needed = widest(b->fontMetrics(), plain(b->text())) + (b->icon().isNull() ? 0 : b->iconSize().width()) + 4;
        if (b->width() < needed)
            report(b, b->width(), needed);
    }
    for (QTabBar* t : f->findChildren<QTabBar*>()) {
        // The tab bar is an inner part of its tab widget, so the report goes by the parent's name
        // where there is a parent.
        if (t->isVisibleTo(f) && t->width() < t->sizeHint().width())
            report(t->parentWidget() ? t->parentWidget() : t, t->width(), t->sizeHint().width());
    }
    for (QGroupBox* g : f->findChildren<QGroupBox*>()) {
        if (!g->isVisibleTo(f) || g->title().isEmpty())
            continue;
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        if (g->isCheckable())
            o.subControls |= QStyle::SC_GroupBoxCheckBox;
        // The title is measured with one blank added, and the style then adds the room its group
        // box frame takes around it.
        const QSize text(g->fontMetrics().horizontalAdvance(plain(g->title()) + u' '), g->fontMetrics().height());
        const int needed = g->style()->sizeFromContents(QStyle::CT_GroupBox, &o, text, g).width();
        if (g->width() < needed)
            report(g, g->width(), needed);
    }
}

} // namespace

// A widget standing on its own wins over a part of a compound field, even if the part is found
// first, because parts such as "Text1" repeat in many fields. The first part found is returned
// only when nothing else has the name. Null comes with a test failure.
QWidget* field(QWidget* root, const QString& name) {
    QWidget* first = nullptr;
    for (QWidget* w : root->findChildren<QWidget*>(name)) {
        if (!enclosing(w, root))
            return w;
        if (!first)
            first = w;
    }
    if (!first)
        ADD_FAILURE() << "no field " << name.toStdString() << " in " << root->objectName().toStdString();
    return first;
}

// Tries three ways in turn: the compound field's own Caption, the buddy of a label with this text,
// and last the position of the fields around that label. Both sides go through plain(), so
// "&Name:" and "Name" match.
QWidget* fieldByLabel(QWidget* root, const QString& label) {
    const QString wanted = plain(label);
    for (QWidget* w : root->findChildren<QWidget*>())
        if (compound(w) && !enclosing(w, root) && plain(w->property("Caption").toString()) == wanted)
            return w;
    for (QLabel* l : root->findChildren<QLabel*>()) {
        if (plain(l->text()) != wanted || enclosing(l, root))
            continue;
        if (QWidget* b = l->buddy()) {
            // A buddy may be the line edit inside a compound field; the caller gets the whole
            // field, as from the other ways.
            const QWidget* owner = enclosing(b, root);
            return owner ? const_cast<QWidget*>(owner) : b;
        }
        // The nearest field right of the label on its row, else the nearest below it.
        const QRect rl = rectIn(l, root);
        // The lowest score wins, and 100000 puts each field below behind those on the row. For a
        // label whose right() is 99 and bottom() is 19, a field on its row at left 110 scores 11,
        // and one below it at top 25 scores 100006. Only entries under the label's own parent
        // compete.
        QWidget* best = nullptr;
        long bestScore = std::numeric_limits<long>::max();
        for (QWidget* w : l->parentWidget()->findChildren<QWidget*>()) {
            if (!isEntry(w) || enclosing(w, l->parentWidget()) || !w->isVisibleTo(root))
                continue;
            const QRect r = rectIn(w, root);
            long score;
            if (r.top() < rl.bottom() && rl.top() < r.bottom() && r.left() >= rl.left())
                score = r.left() - rl.right();
            else if (r.top() >= rl.top() && r.left() < rl.right() && rl.left() < r.right())
                score = 100000L + (r.top() - rl.bottom());
            else
                continue;
            if (score < bestScore) {
                bestScore = score;
                best = w;
            }
        }
        // With no candidate, the search goes on to the next label of the same text.
        if (best)
            return best;
    }
    ADD_FAILURE() << "no field labelled " << label.toStdString();
    return nullptr;
}

// An exact object name comes first, whether the button is visible or not. Among equal captions a
// visible button wins, and a hidden one is returned only when there is no other.
QAbstractButton* button(QWidget* root, const QString& captionOrName) {
    const QList<QAbstractButton*> all = root->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : all)
        if (b->objectName() == captionOrName)
            return b;
    QAbstractButton* hidden = nullptr;
    for (QAbstractButton* b : all) {
        if (plain(b->text()) != plain(captionOrName))
            continue;
        if (b->isVisibleTo(root))
            return b;
        if (!hidden)
            hidden = b;
    }
    if (!hidden)
        ADD_FAILURE() << "no button " << captionOrName.toStdString();
    return hidden;
}

// Triggers the button directly: the focus stays where it was, and a disabled button does nothing
// and reports nothing. press() is the way that moves the focus first.
void click(QWidget* root, const QString& captionOrName) {
    if (QAbstractButton* b = button(root, captionOrName))
        b->click();
}

void press(QWidget* root, const QString& captionOrName) {
    QAbstractButton* b = button(root, captionOrName);
    if (!b)
        return;
    if (!b->isEnabled()) {
        ADD_FAILURE() << captionOrName.toStdString() << " is disabled";
        return;
    }
    // Taking the focus first makes the field being left handle its loss of focus before the button
    // acts, as it would for a user.
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
    settle();
}

void type(QWidget* f, const QString& text, Leave leave) {
    if (!f) {
        ADD_FAILURE() << "no field to type " << text.toStdString() << " into";
        return;
    }
    // Keys must go to the inner entry, while `f` is kept because the LostFocus signal belongs to
    // the whole field.
    QWidget* entry = entryOf(f);
    if (!entry) {
        ADD_FAILURE() << f->objectName().toStdString() << ": nothing to type into";
        return;
    }
    if (qobject_cast<QCheckBox*>(entry)) {
        // "1" and "true" tick the box; every other text clears it.
        tick(entry, text == u"1" || text == u"true");
    } else if (auto* c = qobject_cast<QComboBox*>(entry)) {
        chooseItem(c, text);
    } else {
        entry->setFocus();
        // The old content is selected and deleted before typing, so the new text replaces it. An
        // empty entry gets no Backspace, so the field sees no key beyond those of the text.
        bool filled = false;
        if (auto* e = qobject_cast<QLineEdit*>(entry)) {
            e->selectAll();
            filled = !e->text().isEmpty();
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(entry)) {
            m->selectAll();
            filled = !m->toPlainText().isEmpty();
        } else if (auto* t = qobject_cast<QTextEdit*>(entry)) {
            t->selectAll();
            filled = !t->toPlainText().isEmpty();
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(entry)) {
            s->selectAll();
            filled = !s->text().isEmpty();
        }
        if (filled)
            QTest::keyClick(entry, Qt::Key_Backspace);
        QTest::keyClicks(entry, text);
    }
    switch (leave) {
    case Leave::Tab: {
        // A plain Tab can be text to a multi-line entry, so that one is left with Ctrl+Tab.
        const bool memo = qobject_cast<QPlainTextEdit*>(entry) || qobject_cast<QTextEdit*>(entry);
        QTest::keyClick(entry, Qt::Key_Tab, memo ? Qt::ControlModifier : Qt::NoModifier);
        settle();
        break;
    }
    // Runs the handlers of the field's LostFocus without moving the real focus; fields of other
    // types get no signal.
    case Leave::LostFocus:
        if (auto* r = qobject_cast<Rt*>(f))
            emit r->LostFocus();
        else if (auto* d = qobject_cast<IDati*>(f))
            emit d->LostFocus();
        break;
    case Leave::Stay:
        break;
    }
}

void type(QWidget* root, const QString& name, const QString& text, Leave leave) {
    type(field(root, name), text, leave);
}

// Accepts a check box or any widget holding one, such as a typed field.
void tick(QWidget* f, bool on) {
    auto* c = qobject_cast<QCheckBox*>(f);
    if (!c && f)
        c = f->findChild<QCheckBox*>();
    if (!c) {
        ADD_FAILURE() << (f ? f->objectName().toStdString() : std::string()) << ": not a check box";
        return;
    }
    // Space toggles, so a box already in the wanted state must get no key; its handlers do not run
    // then.
    if (c->isChecked() == on)
        return;
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Space);
    settle();
}

// `position` counts from 0: Ctrl+Home goes to the first row, so position 2 takes two Downs and
// lands on the third row, which Return then chooses.
void chooseRow(Grid* grid, int position) {
    auto* rows = grid ? grid->findChild<QTableView*>(QStringLiteral("Gr")) : nullptr;
    if (!rows) {
        ADD_FAILURE() << "no grid rows";
        return;
    }
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < position; ++i)
        QTest::keyClick(rows, Qt::Key_Down);
    QTest::keyClick(rows, Qt::Key_Return);
    settle();
}

// Gives "name/parent name", because the inner entries of compound fields share their names and
// only the parent tells them apart.
std::string focusPlace() {
    QWidget* w = QApplication::focusWidget();
    return w ? (w->objectName() + u'/' + (w->parentWidget() ? w->parentWidget()->objectName() : QString()))
                   .toStdString()
             : std::string("nothing");
}

namespace {

// While it lives, answers each message box of the real dialog service with Enter where the focus is, once the box
// has the focus, as a user does; the texts answered are kept.
class EnterAnswers {
public:
    // A box run with exec() holds up the code that opened it, but its own event loop still fires
    // this timer, so the box can be answered from here. A box without the focus yet is left for a
    // later tick.
    EnterAnswers() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow() || !box->isAncestorOf(QApplication::focusWidget()))
                return;
            // The text is taken before the key, since Enter closes the box and may destroy it.
            texts << box->text();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        timer_.start();
    }
    QStringList texts;

private:
    // Declared after `texts`, so it is destroyed first and cannot fire into a list that is gone.
    QTimer timer_;
};

} // namespace

// Records where the focus is after `start` and after each Tab until `arrived` says so or `maxTabs`
// is used up. Arriving after three Tabs gives four entries. `messages` is overwritten with the
// texts of the boxes answered on the way.
QStringList tabPath(const std::function<void()>& start, const std::function<bool()>& arrived, QStringList& messages,
                    int maxTabs) {
    // The service in use is put back at the end, so it has to outlive this call.
    platform::Dialogs& before = platform::dialogs();
    platform::installDialogs(nullptr);
    QStringList path;
    EnterAnswers answers;
    start();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 1000))
        << "the focus did not come back after the message";
    path << QString::fromStdString(focusPlace());
    for (int i = 0; i < maxTabs && !arrived(); ++i) {
        // Without a focus there is no widget to send Tab to, so the path ends here, short of its
        // goal.
        if (!QApplication::focusWidget())
            break;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        // A box answered, the focus settles where the window gives it back.
        QTest::qWait(50);
        path << QString::fromStdString(focusPlace());
    }
    messages = answers.texts;
    platform::installDialogs(&before);
    return path;
}

// Runs the path once without the message and once with it, and expects the message to leave the
// order of focus unchanged.
void expectSameTabPathWithMessage(const std::function<QStringList(bool, QStringList&)>& path, const QString& message,
                                  const QString& first, const QString& last) {
    QStringList without, with;
    const QStringList plain = path(false, without);
    const QStringList withMessage = path(true, with);
    EXPECT_EQ(without, QStringList());
    EXPECT_EQ(with, QStringList{message});
    // Stops here on a shorter path, as first() and last() need a list that is not empty.
    ASSERT_GE(plain.size(), 2);
    EXPECT_EQ(plain.first(), first);
    EXPECT_EQ(plain.last(), last) << plain.join(u' ').toStdString();
    // Joined to one string each, so a failure prints both whole paths.
    EXPECT_EQ(withMessage.join(u' ').toStdString(), plain.join(u' ').toStdString());
}

// Reads the model, so rows scrolled out of view are included. Cells come row by row in the grid's
// column order, not the order of `columns`, with nothing special between rows: two rows of two
// columns give "a|b|c|d".
std::string gridCells(Grid* grid, const QStringList& columns) {
    auto* rows = grid ? grid->findChild<QTableView*>(QStringLiteral("Gr")) : nullptr;
    if (!rows) {
        ADD_FAILURE() << "no grid rows";
        return {};
    }
    const QAbstractItemModel* m = rows->model();
    QStringList cells;
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (columns.contains(m->headerData(c, Qt::Horizontal).toString(), Qt::CaseInsensitive))
                cells << m->index(r, c).data().toString();
    return cells.join(u'|').toStdString();
}

QString shownText(const QWidget* f) {
    if (!f)
        return {};
    // From here on `f` is the inner entry, so a typed field is read like the plain widget it uses.
    if (compound(f))
        f = entryOf(const_cast<QWidget*>(f));
    // Must come before the QAbstractButton case: a check box is a button as well and would give
    // its caption instead of its state.
    if (auto* c = qobject_cast<const QCheckBox*>(f))
        return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* e = qobject_cast<const QLineEdit*>(f))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(f))
        return c->currentText();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(f))
        return m->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(f))
        return t->toPlainText();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(f))
        return s->text();
    if (auto* l = qobject_cast<const QLabel*>(f))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(f))
        return b->text();
    if (auto* p = qobject_cast<const CampoPosizione*>(f))
        return p->text();
    ADD_FAILURE() << f->objectName().toStdString() << ": a " << f->metaObject()->className() << " shows no text";
    return {};
}

::testing::AssertionResult shows(const QWidget* f, const QString& expected) {
    // The result carries the field's name and both texts, which a bare comparison of strings would
    // not show.
    const QString shown = shownText(f);
    if (shown == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (f ? f->objectName().toStdString() : std::string("(none)")) << " shows \""
                                         << shown.toStdString() << "\", not \"" << expected.toStdString() << '"';
}

// Fills the same kind of option a line edit hands to its style, so the style returns the rectangle
// left for the text; a rectangle 100 wide leaves 95.
int textRoom(const QLineEdit* e) {
    QStyleOptionFrame o;
    o.initFrom(e);
    o.rect = e->rect();
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    o.state |= QStyle::State_Sunken;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
    // The line edit's own margin on each side and the cursor's pixel.
    return r.width() - 2 * 2 - 1;
}

// A value the field should have room for, often longer than the one it holds now. Line edits
// outside the two compound types give an empty string, which narrowFields() skips.
QString fieldSample(const QLineEdit* e) {
    QString sample = e->text();
    if (const auto* lookup = qobject_cast<const Rt*>(e->parentWidget())) {
        // With a code length of 6, "12" is measured as "000000", while a text already 6 or longer
        // is measured as it stands.
        if (lookup->LunCod() > 0 && sample.size() < lookup->LunCod())
            sample = QString(lookup->LunCod(), QLatin1Char('0'));
    } else if (const auto* typed = qobject_cast<const IDati*>(e->parentWidget())) {
        // Amounts and integers are measured by a fixed long value whatever the field holds. A text
        // field is filled up with zeros only for limits from 1 to 16; otherwise its present text
        // counts.
        if (brelano::isImporto(typed->Tipo()))
            sample = QStringLiteral("-9.999.999,99");
        else if (typed->Tipo() == brelano::tipo::Intero16)
            sample = QStringLiteral("-32768");
        else if (typed->Tipo() == brelano::tipo::Intero32)
            sample = QStringLiteral("9999999");
        else if (brelano::isTesto(typed->Tipo()) && typed->MaxLength() > 0 && typed->MaxLength() <= 16)
            sample = QString(typed->MaxLength(), QLatin1Char('0'));
    } else {
        return {};
    }
    return sample;
}

// `checks` is a set of bits, so checks can be combined; an empty list means that none of those
// chosen found anything.
QStringList cutTexts(QWidget* window, int checks) {
    QStringList out;
    if (checks & CutButtonsOutOfSight)
        buttonsOutOfSight(window, out);
    if (checks & CutFields)
        narrowFields(window, out);
    if (checks & CutCaptions)
        narrowCaptions(window, out);
    return out;
}

// The focus chain is a ring through the whole window, so the walk starts at the page, ends when it
// is back there, and drops widgets outside the page.
QStringList tabFields(QWidget* page) {
    QStringList out;
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(page) || !w->isEnabled())
            continue;
        // Climbs from an unnamed or generically named part to the field that holds it, stopping at
        // the page at the latest.
        QWidget* c = w;
        while (c != page && (c->objectName().isEmpty() || c->objectName() == u"Text1" || c->objectName() == u"Memo1" ||
                             c->objectName() == u"Check1"))
            c = c->parentWidget();
        // Neighbouring stops in one field are listed once; a field the chain returns to later is
        // listed again, which shows a broken order.
        if (out.isEmpty() || out.last() != c->objectName())
            out << c->objectName();
    }
    return out;
}

// Each expected entry holds the names of one page, joined by single blanks in tab order. The page
// is brought to the front and its events are run before it is read, and a failure names its index.
void expectTabFieldsPerPage(QTabWidget* pages, const std::vector<const char*>& expected) {
    ASSERT_EQ(pages->count(), int(expected.size()));
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        settle();
        EXPECT_EQ(tabFields(pages->widget(i)).join(u' ').toStdString(), expected[i]) << i;
    }
}

} // namespace testing_support
