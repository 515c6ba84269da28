/*
 * Runs a labelled input field that owns a line edit, a memo and a check box and uses one of them
 * at a time, chosen by tipo_. configura() derives visibility, input pattern, length limit, width
 * and focus proxy from tipo_ and maxLength_, so it has to run after either changes. The value is
 * not stored apart: Value() parses what the entry shows and setValue() writes it back in display
 * form. Keys and focus moves of the entry in use pass through eventFilter(), which turns them into
 * signals; on a real exit it checks the text, reformats it and then reports LostFocus.
 */
#include "OCX/IDati/IDati.h"

#include "Corvasto/mRecordSet.h"
#include "OCX/Calendario/Calendario.h"
#include "OCX/common/Campi.h"
#include "OCX/common/Tipi.h"
#include "OCX/common/Uscita.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStyle>

using namespace brelano;

namespace {

const QString NonAmmessi = QStringLiteral("',%?*:");

// These characters can be typed or set from code; accettaUscita() looks for them when the field is
// left or verified.
bool haNonAmmessi(const QString& s) {
    for (QChar c : s)
        if (NonAmmessi.contains(c))
            return true;
    return false;
}

// Typed characters the entry of a type lets through; what they make is judged on leaving.
QString schema(int t) {
    if (isImporto(t)) {
        const QString decimali = t > 0 ? QStringLiteral("(,\\d{0,%1})?").arg(t) : QString();
        // Plain and grouped digits both match, since the same entry shows either: with t = 2,
        // "1234,5" and "1.234,50" pass, while the 5 of "12,345" is refused as it is typed. With t
        // = 0 there is no comma part at all, so "12,5" typed ends as "125".
        return QStringLiteral("-?(\\d*|\\d{1,3}(\\.\\d{3})+)") + decimali;
    }
    switch (t) {
    case tipo::Intero16:
    case tipo::Intero32:
        // Counts digits, not range: 40000 can be typed into a 16-bit field and is turned down by
        // accettaUscita().
        return QStringLiteral("-?\\d{0,10}");
    case tipo::Data:
        return QStringLiteral("[0-9/.-]{0,10}");
    case tipo::DataOra:
        return QStringLiteral("[0-9/.: -]{0,19}");
    default:
        // An empty pattern tells configura() to leave the entry without a validator.
        return {};
    }
}

// The 255 of Testo255 is a ceiling, so a MaxLength of 300 still gives 255. The 250 of a memo is
// only a default, and a larger MaxLength replaces it.
int limite(int t, int maxLength) {
    if (t == tipo::Testo255)
        return maxLength > 0 ? std::min(maxLength, 255) : 255;
    if (t == tipo::Memo)
        return maxLength > 0 ? maxLength : 250;
    return maxLength > 0 ? maxLength : 32767;
}

} // namespace

IDati::IDati(QWidget* parent, const QString& name)
    : QWidget(parent), label_(new QLabel(this)), edit_(new QLineEdit(this)), memo_(new QPlainTextEdit(this)),
      check_(new QCheckBox(this)) {
    if (!name.isEmpty())
        setObjectName(name);
    label_->setObjectName(QStringLiteral("Label1"));
    edit_->setObjectName(QStringLiteral("Text1"));
    memo_->setObjectName(QStringLiteral("Memo1"));
    check_->setObjectName(QStringLiteral("Check1"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(label_);
    layout->addWidget(edit_, 1);
    layout->addWidget(memo_, 1);
    layout->addWidget(check_, 1);
    // All three are watched from the start, so a change of type needs no new filter; eventFilter()
    // ignores the ones not in use.
    for (QWidget* w : {static_cast<QWidget*>(edit_), static_cast<QWidget*>(memo_), static_cast<QWidget*>(check_)})
        w->installEventFilter(this);

    // textEdited comes from the user's edits and not from setText(), so the rewrite below does not
    // call this handler again. setText() moves the cursor to the end, hence the saved position:
    // without it, a letter typed mid-word would throw the user to the end.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (maiuscolo_ && isTesto(tipo_) && t != t.toUpper()) {
            const int pos = edit_->cursorPosition();
            edit_->setText(t.toUpper());
            edit_->setCursorPosition(pos);
        }
    });
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (isTesto(tipo_))
            emit TestoChange(t);
    });
    connect(memo_, &QPlainTextEdit::textChanged, this, [this] {
        // setTipo() clears the memo after tipo_ has changed; this drops the signal that clearing
        // raises when the field stops being a memo.
        if (tipo_ != tipo::Memo)
            return;
        QString t = memo_->toPlainText();
        const int max = limite(tipo_, maxLength_);
        const bool upper = maiuscolo_ && t != t.toUpper();
        // A plain text edit has no maximum length of its own, so the excess is cut after the fact:
        // 260 characters against a limit of 250 keep the first 250.
        if (t.size() > max || upper) {
            const int pos = std::min(memo_->textCursor().position(), max);
            if (upper)
                t = t.toUpper();
            // setPlainText() would emit textChanged and enter this handler again. With signals
            // blocked, TestoChange goes out once, carrying the final text.
            const QSignalBlocker block(memo_);
            memo_->setPlainText(t.left(max));
            QTextCursor c = memo_->textCursor();
            c.setPosition(pos);
            memo_->setTextCursor(c);
        }
        emit TestoChange(memo_->toPlainText());
    });
    connect(check_, &QCheckBox::toggled, this, &IDati::ChkVariato);
    // Takes the focus for its entry, and so has a place of its own in the window's tab order.
    setFocusPolicy(Qt::StrongFocus);
    configura();
}

void IDati::configura() {
    edit_->setVisible(tipo_ != tipo::Memo && tipo_ != tipo::SiNo);
    memo_->setVisible(tipo_ == tipo::Memo);
    check_->setVisible(tipo_ == tipo::SiNo);
    const QString s = schema(tipo_);
    if (s.isEmpty()) {
        edit_->setValidator(nullptr);
    } else {
        // setValidator() does not take ownership, so the replaced validator is deleted here, once
        // the new one is in place.
        auto* old = edit_->validator();
        edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(s), edit_));
        delete old;
    }
    edit_->setMaxLength(isTesto(tipo_) ? limite(tipo_, maxLength_) : 32767);
    edit_->setAlignment(isImporto(tipo_) || tipo_ == tipo::Intero16 || tipo_ == tipo::Intero32 ? Qt::AlignRight
                                                                                               : Qt::AlignLeft);
    // A date, an amount, a whole number or a short code (a VAT number, a bank account) never shows cut off, however
    // tightly its row is laid out: a line edit too narrow scrolls its text to the cursor at the end, and 702,93 reads
    // as 2,93.
    QString campione;
    if (isData(tipo_))
        campione = testoDaValore(tipo_, QDateTime(QDate(2000, 12, 28), QTime(20, 58)));
    else if (isImporto(tipo_))
        campione = QStringLiteral("-9.999.999,99");
    else if (tipo_ == tipo::Intero16)
        campione = QStringLiteral("-32768");
    else if (tipo_ == tipo::Intero32)
        campione = QStringLiteral("9999999");
    else if (isTesto(tipo_) && maxLength_ > 0 && maxLength_ <= kCodiceCorto)
        campione = QString(maxLength_, QLatin1Char('0'));
    // The sample stands for the widest text to expect: a MaxLength of 16 reserves sixteen zeros,
    // one of 17 leaves the sample empty and the width free.
    if (!campione.isEmpty()) {
        const QMargins m = edit_->textMargins();
        const int cornice = 2 * edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit_);
        edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(campione) + m.left() + m.right() + cornice + 8);
    } else {
        // Undoes the minimum an earlier type may have set.
        edit_->setMinimumWidth(0);
    }
    // Focus given to the field as a whole has to land on the entry now visible, so the proxy
    // follows each change of type.
    setFocusProxy(editor());
}

QWidget* IDati::editor() const {
    if (tipo_ == tipo::Memo)
        return memo_;
    if (tipo_ == tipo::SiNo)
        return check_;
    return edit_;
}

// Value() parses by tipo_, so the old value is read before tipo_ changes. An empty number reads as
// 0; pieno keeps it from turning into a visible zero under the new type. Setting the type already
// in use leaves the content alone.
void IDati::setTipo(int t) {
    if (t == tipo_)
        return;
    const bool numerici = (isImporto(t) || t == tipo::Intero16 || t == tipo::Intero32) &&
                          (isImporto(tipo_) || tipo_ == tipo::Intero16 || tipo_ == tipo::Intero32);
    const bool pieno = !edit_->text().isEmpty();
    const QVariant v = Value();
    tipo_ = t;
    edit_->clear();
    memo_->clear();
    configura();
    // An amount switched between euro and lire decimals keeps its value; other kinds start empty.
    if (numerici && pieno)
        setValue(v);
}

QString IDati::Caption() const {
    return label_->text();
}

void IDati::setCaption(const QString& c) {
    label_->setText(c);
}

void IDati::setMaxLength(int n) {
    maxLength_ = std::max(0, n);
    configura();
}

void IDati::setLunLabel(int n) {
    lunLabel_ = std::max(0, n);
    if (lunLabel_ > 0) {
        // setFixedWidth() sets both minimum and maximum, so the other branch has to release both.
        label_->setFixedWidth(label_->fontMetrics().averageCharWidth() * lunLabel_);
    } else {
        label_->setMinimumWidth(0);
        label_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

// A value set with more decimals than the type shows comes back as shown: 1936.27 held as type 0
// reads 1936.
QVariant IDati::Value() const {
    if (tipo_ == tipo::SiNo)
        return check_->isChecked();
    if (tipo_ == tipo::Memo)
        return memo_->toPlainText();
    return valoreDaTesto(tipo_, edit_->text());
}

void IDati::setValue(const QVariant& v) {
    if (tipo_ == tipo::SiNo) {
        // The type is tested before the content because toBool() alone would also tick the box for
        // a number such as 1 or -1.
        check_->setChecked(v.metaType().id() == QMetaType::Bool && v.toBool());
        return;
    }
    if (tipo_ == tipo::Memo) {
        memo_->setPlainText(v.isNull() ? QString() : v.toString());
        return;
    }
    edit_->setText(testoDaValore(tipo_, v));
    // While typing an amount the user sees it without thousands separators, as he types it.
    if (isImporto(tipo_) && edit_->hasFocus())
        edit_->setText(edit_->text().remove(QLatin1Char('.')));
}

QString IDati::campo() const {
    return nomeCampo_.isEmpty() ? objectName() : nomeCampo_;
}

// Works out the new type in t first and changes tipo_ only once the column is accepted, so a
// refusal leaves the shown text and type as they were. The column name taken from the control is
// kept in nomeCampo_, so a later change of object name does not move the binding.
bool IDati::Dato(mRecordSet& rs) {
    if (nomeCampo_.isEmpty())
        nomeCampo_ = objectName();
    mField& f = rs.mFields().Item(nomeCampo_);
    int t = tipo_;
    switch (f.Type()) {
    case FieldType::Text:
        t = tipo_ == tipo::Testo255 ? tipo::Testo255 : tipo::Testo;
        // The column's size replaces any MaxLength set before.
        maxLength_ = f.Size();
        break;
    case FieldType::Memo:
        t = tipo::Memo;
        break;
    case FieldType::Currency:
        // A field that was not an amount becomes one with two decimals.
        t = isImporto(tipo_) ? tipo_ : 2;
        break;
    case FieldType::Single:
    case FieldType::Double:
        // Only a quantity or price field holds what a floating-point column holds.
        if (!isDecimale(tipo_)) {
            platform::dialogs().message(QStringLiteral("tipo non previsto in ocx"));
            return false;
        }
        break;
    case FieldType::Byte:
    case FieldType::Integer:
        t = tipo::Intero16;
        break;
    case FieldType::Long:
    case FieldType::Counter:
        t = tipo::Intero32;
        break;
    case FieldType::Boolean:
        t = tipo::SiNo;
        break;
    case FieldType::DateTime:
        t = tipo_ == tipo::DataOra ? tipo::DataOra : tipo::Data;
        break;
    default:
        platform::dialogs().message(QStringLiteral("tipo non previsto in ocx"));
        return false;
    }
    // Both entries are emptied, so no old text stays behind in the one that gets hidden.
    // setValue() comes last because it formats by the new tipo_.
    const QVariant v = f.Value();
    edit_->clear();
    memo_->clear();
    tipo_ = t;
    configura();
    setValue(v);
    return true;
}

// The copy belongs to the same parent widget but is put in no layout; placing and showing it is up
// to the caller.
IDati* IDati::clona(const QString& name) const {
    auto* e = new IDati(parentWidget(), name);
    copiaProprieta(*this, *e);
    e->hide();
    return e;
}

void IDati::SetFocus() {
    editor()->setFocus(Qt::OtherFocusReason);
}

void IDati::TrattieniFuoco() {
    riprendeFuoco(editor());
}

QString IDati::Testo() const {
    if (tipo_ == tipo::Memo)
        return memo_->toPlainText();
    return edit_->text();
}

// Only shows the message; moving the focus back is left to the caller. Memos, check boxes and
// dates are not refused here, and an empty number passes.
bool IDati::accettaUscita() {
    if ((tipo_ == tipo::Testo || tipo_ == tipo::Testo255) && haNonAmmessi(edit_->text())) {
        platform::dialogs().message(QStringLiteral("',%?*: caratteri non ammessi"));
        return false;
    }
    // A number the field cannot hold is refused as typed, never read as 0.
    const bool numero = isImporto(tipo_) || tipo_ == tipo::Intero16 || tipo_ == tipo::Intero32;
    if (numero && !edit_->text().trimmed().isEmpty() && !leggibile(tipo_, edit_->text())) {
        platform::dialogs().message(messaggioNumeroNonValido(tipo_, edit_->text()), {}, platform::Buttons::Ok,
                                    platform::Icon::Exclamation);
        return false;
    }
    return true;
}

// No exit is under way here, so the focus is set directly, where eventFilter() goes through
// riprendeFuoco().
bool IDati::Verifica() {
    if (accettaUscita())
        return true;
    SetFocus();
    return false;
}

// Type 2 turns "1234,5" into "1.234,50" and a date turns "311226" into "31/12/26", while "290225",
// which is no real day, is left alone. Whole numbers and texts have no display form to apply.
void IDati::formatta() {
    const QString t = edit_->text();
    if (t.trimmed().isEmpty())
        return;
    // Only what reads as a value is rewritten: a text that does not stays as typed, for the user to mend.
    if (isImporto(tipo_)) {
        if (leggibile(tipo_, t))
            edit_->setText(testoDaValore(tipo_, valoreDaTesto(tipo_, t)));
    } else if (tipo_ == tipo::Data) {
        if (leggiData(t))
            edit_->setText(testoDaValore(tipo_, valoreDaTesto(tipo_, t)));
    } else if (tipo_ == tipo::DataOra) {
        if (leggiDataOra(t))
            edit_->setText(testoDaValore(tipo_, valoreDaTesto(tipo_, t)));
    }
}

bool IDati::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        emit KeyDown(codiceTasto(k->key()), statoShift(k->modifiers()));
        // The decimal point of the keypad writes the decimal comma.
        if (isImporto(tipo_) && k->text() == QLatin1String(".") && watched == edit_) {
            // The point is consumed even when no comma can be written, because the type has no
            // decimals or the text already has one.
            if (tipo_ > 0 && !edit_->text().contains(QLatin1Char(',')))
                edit_->insert(QStringLiteral(","));
            return true;
        }
        // A letter in a number would vanish without a word: the user is told why nothing appears.
        if ((isImporto(tipo_) || tipo_ == tipo::Intero16 || tipo_ == tipo::Intero32) && watched == edit_ &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !k->text().isEmpty() &&
            k->text().at(0).isLetter()) {
            // Combinations with Ctrl, Alt or Meta do not get here, so shortcuts such as Ctrl+C
            // still reach the entry.
            platform::dialogs().message(QStringLiteral("Carattere non ammesso: in questo campo si inseriscono solo "
                                                       "numeri"));
            return true;
        }
        if (isData(tipo_) && k->key() == Qt::Key_F4 && watched == edit_ && isEnabled()) {
            const QVariant attuale = Value();
            // An empty or unreadable date hands the calendar 01/01/1980, which is what Value()
            // gives for it. Closing the calendar without a choice leaves the field unchanged; a
            // choice in a date and time field sets the time to 00:00.
            const QDate d = tipo_ == tipo::Data ? attuale.toDate() : attuale.toDateTime().date();
            if (const auto scelta = Calendario::scegli(this, d))
                setValue(tipo_ == tipo::Data ? QVariant(*scelta) : QVariant(QDateTime(*scelta, QTime(0, 0))));
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(event);
        emit KeyUp(codiceTasto(k->key()), statoShift(k->modifiers()));
        break;
    }
    case QEvent::FocusIn: {
        auto* f = static_cast<QFocusEvent*>(event);
        // Grouping would get in the way of typing: a digit added to "1.234" makes "1.2345", which
        // the pattern refuses.
        if (isImporto(tipo_))
            edit_->setText(edit_->text().remove(QLatin1Char('.')));
        // Coming back from another window or a popup is no entry into the field.
        const bool ritorno =
            inPausa_ && (f->reason() == Qt::ActiveWindowFocusReason || f->reason() == Qt::PopupFocusReason);
        inPausa_ = false;
        // Focus regained after a refused exit is no new entry either, so GotFocus stays silent for
        // it.
        if (!fuocoInRipresa() && !ritorno)
            emit GotFocus();
        break;
    }
    case QEvent::FocusOut: {
        auto* f = static_cast<QFocusEvent*>(event);
        inPausa_ = f->reason() == Qt::ActiveWindowFocusReason || f->reason() == Qt::PopupFocusReason;
        if (!lasciato(editor(), f)) {
            formatta();
            break;
        }
        // The check comes before formatta() so that the message quotes the text as typed, and
        // formatta() before LostFocus so that handlers find the text in its final form.
        if (!accettaUscita()) {
            riprendeFuoco(editor());
            break;
        }
        formatta();
        emit LostFocus();
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
