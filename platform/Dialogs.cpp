/*
 * Shows message boxes, prompts, file, colour and printer choosers and wait windows through Qt,
 * with Italian button texts. dialogs() hands out the installed service or, without one, a single
 * QtDialogs. The choosers and prompts return nothing when cancelled, while message always maps the
 * way its box was closed to an answer. The two wait windows keep the program responsive by pumping
 * events themselves, so other slots and timers may run before they return to their caller.
 */
#include "platform/Dialogs.h"

#include "platform/ChosenPrinter.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

namespace platform {
namespace {

class TipiFileItaliani final : public QFileIconProvider {
public:
    // Only the text describing the type changes; the icons still come from the base class.
    QString type(const QFileInfo& info) const override { return italianFileType(info); }
};

// The toolkit's file dialog, its kinds of file in Italian; the path chosen, or nothing when cancelled.
std::optional<QString> dialogoFile(QWidget* owner, const QString& title, const QString& start, const QString& filter,
                                   QFileDialog::AcceptMode modo, QFileDialog::FileMode file,
                                   bool confirmOverwrite = true) {
    TipiFileItaliani tipi; // outlives the dialog, which only borrows it
    QFileDialog d(owner, title, start, filter);
    d.setIconProvider(&tipi);
    d.setAcceptMode(modo);
    if (modo == QFileDialog::AcceptSave) {
        // A name typed without an extension takes the one of the kind of file chosen, when that kind names one.
        const auto suffisso = [](const QString& tipo) {
            // "Testi (*.txt *.csv)" gives "*.txt" and so "txt", while "(*.*)" and "(*)" give no
            // suffix. The search runs from the end, so a description may hold brackets of its own.
            const qsizetype aperta = tipo.lastIndexOf(u'('), chiusa = tipo.lastIndexOf(u')');
            const QString primo =
                aperta < 0 || chiusa < aperta
                    ? QString()
                    : tipo.mid(aperta + 1, chiusa - aperta - 1).section(u' ', 0, 0, QString::SectionSkipEmpty);
            const QString est = primo.startsWith(QStringLiteral("*.")) ? primo.mid(2) : QString();
            return est.contains(u'*') || est.contains(u'?') ? QString() : est;
        };
        // filterSelected reports only later changes, so the kind selected at the start needs its
        // suffix set here.
        d.setDefaultSuffix(suffisso(d.selectedNameFilter()));
        QObject::connect(&d, &QFileDialog::filterSelected, &d,
                         [&d, suffisso](const QString& tipo) { d.setDefaultSuffix(suffisso(tipo)); });
    }
    d.setFileMode(file);
    d.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    if (file == QFileDialog::Directory)
        d.setOption(QFileDialog::ShowDirsOnly);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty() || d.selectedFiles().first().isEmpty())
        return std::nullopt;
    return d.selectedFiles().first();
}

QMessageBox::Icon qtIcon(Icon i) {
    switch (i) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Ties the Qt button that exec reports to the answer given to the caller. The text is UTF-8, as
// "Sì" needs.
struct ButtonDef {
    QMessageBox::StandardButton qt;
    Answer answer;
    const char* text;
};

// Each button carries its own Alt letter (the box also takes the bare letter); no two of one box share it.
std::vector<ButtonDef> buttonsOf(Buttons b) {
    using Q = QMessageBox;
    // The order within each list matters: a message's defaultButton is an index into it, and its
    // first entry is the last resort when the box is closed without a known button.
    switch (b) {
    case Buttons::Ok:
        return {{Q::Ok, Answer::Ok, "&OK"}};
    case Buttons::OkCancel:
        return {{Q::Ok, Answer::Ok, "&OK"}, {Q::Cancel, Answer::Cancel, "&Annulla"}};
    case Buttons::AbortRetryIgnore:
        return {{Q::Abort, Answer::Abort, "&Interrompi"},
                {Q::Retry, Answer::Retry, "&Riprova"},
                {Q::Ignore, Answer::Ignore, "I&gnora"}};
    case Buttons::YesNoCancel:
        return {{Q::Yes, Answer::Yes, "&Sì"}, {Q::No, Answer::No, "&No"}, {Q::Cancel, Answer::Cancel, "&Annulla"}};
    case Buttons::YesNo:
        return {{Q::Yes, Answer::Yes, "&Sì"}, {Q::No, Answer::No, "&No"}};
    case Buttons::RetryCancel:
        return {{Q::Retry, Answer::Retry, "&Riprova"}, {Q::Cancel, Answer::Cancel, "&Annulla"}};
    }
    // A value that no case matches gets a lone OK, so the list is never empty and message can take
    // its front.
    return {{Q::Ok, Answer::Ok, "&OK"}};
}

QString titleOr(const QString& title) {
    return title.isEmpty() ? QApplication::applicationName() : title;
}

// A box with a short text is narrower than its title, which the window frame then cuts: the box takes the title's
// width, with room for the frame's buttons.
int larghezzaTitolo(const QWidget& box) {
    // Reads the box's window title, so the title must be set before the call. A title 300 pixels
    // wide asks for 420.
    return box.fontMetrics().horizontalAdvance(box.windowTitle()) + 120;
}

std::optional<QString> chiedeTesto(QWidget* owner, const QString& title, const QString& prompt,
                                   QLineEdit::EchoMode modo, const QString& proposta) {
    QInputDialog d(owner);
    d.setWindowTitle(titleOr(title));
    d.setLabelText(prompt);
    d.setTextEchoMode(modo);
    d.setTextValue(proposta);
    // The box's layout is made when it shows and takes its width from its parts: the prompt holds the room.
    if (auto* testo = d.findChild<QLabel*>())
        testo->setMinimumWidth(larghezzaTitolo(d));
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // Accepting an empty field returns an empty text, which callers can tell from the missing
    // value of a cancelled prompt.
    return d.textValue();
}

// The service on real Qt dialogs.
class QtDialogs final : public Dialogs {
public:
    Answer message(const Message& m) override {
        QMessageBox box(qtIcon(m.icon), titleOr(m.title), m.text, QMessageBox::NoButton, owner());
        const auto defs = buttonsOf(m.buttons);
        for (size_t i = 0; i < defs.size(); ++i) {
            QPushButton* b = box.addButton(defs[i].qt);
            b->setText(QString::fromUtf8(defs[i].text));
            // An index outside the list marks no button, and the default is then left to Qt.
            if (static_cast<int>(i) == m.defaultButton)
                box.setDefaultButton(b);
        }
        // The box takes its size from its layout, so the width is imposed by an empty spacer in a
        // new row below the last, spanning every column. The layout takes ownership of the spacer.
        if (auto* griglia = qobject_cast<QGridLayout*>(box.layout()))
            griglia->addItem(new QSpacerItem(larghezzaTitolo(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                             griglia->rowCount(), 0, 1, griglia->columnCount());
        // Closing the box with Esc or the window frame answers like its cancelling button.
        const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
        for (const auto& d : defs)
            if (d.qt == clicked)
                return d.answer;
        // Reached when exec's value matches none of the listed buttons.
        for (const auto& d : defs)
            if (d.answer == Answer::Cancel || d.answer == Answer::No)
                return d.answer;
        // The lists with neither Cancel nor No end up here: a lone OK answers Ok, and
        // Abort/Retry/Ignore answers Abort.
        return defs.front().answer;
    }

    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override {
        return chiedeTesto(owner(), title, prompt, QLineEdit::Normal, defaultText);
    }

    std::optional<QString> inputSecret(const QString& prompt, const QString& title) override {
        return chiedeTesto(owner(), title, prompt, QLineEdit::Password, {});
    }

    std::optional<QString> openFile(const FileRequest& r) override {
        // filePath joins the two, so the dialog starts in the folder with the name proposed; an
        // absolute name is taken as it is and the folder is ignored.
        QString start = r.fileName.isEmpty() ? r.folder : QDir(r.folder).filePath(r.fileName);
        return dialogoFile(owner(), r.title, start, r.filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    }

    std::optional<QString> saveFile(const FileRequest& r) override {
        QString start = r.fileName.isEmpty() ? r.folder : QDir(r.folder).filePath(r.fileName);
        return dialogoFile(owner(), r.title, start, r.filter, QFileDialog::AcceptSave, QFileDialog::AnyFile,
                           r.confirmOverwrite);
    }

    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override {
        return dialogoFile(owner(), title, startFolder, {}, QFileDialog::AcceptOpen, QFileDialog::Directory);
    }

    std::optional<unsigned> chooseColour(unsigned initial) override {
        // The colour is packed with red in the lowest byte, the reverse of Qt's own QRgb: 0xFF8040
        // means red 64, green 128, blue 255. Bits above the lowest 24 are dropped.
        const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
        const QColor c = QColorDialog::getColor(start, owner());
        if (!c.isValid())
            return std::nullopt;
        // Packs in the same order as the unpacking above; shifts bind tighter than the bitwise or,
        // so no brackets are needed.
        return unsigned(c.red()) | unsigned(c.green()) << 8 | unsigned(c.blue()) << 16;
    }

    std::optional<QString> choosePrinter(const QString& currentPrinter) override {
        QPrinter printer;
        if (const QString pdf = pdfFileOf(currentPrinter); !pdf.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        } else if (!currentPrinter.isEmpty()) {
            printer.setPrinterName(currentPrinter);
        }
        // The dialog works on this local printer and writes the user's selection into it, which is
        // why the result is read from the printer and not from the dialog.
        QPrintDialog dlg(&printer, owner());
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        // Printing into a PDF file leaves the printer without a name: the file is the choice.
        return printerChoice(printer);
    }

    void waitNotice(const QString& title, const QString& text, int milliseconds) override {
        QWidget w(owner(), Qt::Dialog | Qt::WindowTitleHint);
        w.setWindowTitle(title);
        auto* layout = new QVBoxLayout(&w);
        layout->addWidget(new QLabel(text, &w));
        // Modality must be set before show, as Qt does not apply it to a window already visible.
        // It keeps the user out of the other windows while events are being pumped.
        w.setWindowModality(Qt::ApplicationModal);
        w.show();
        QElapsedTimer t;
        t.start();
        // Zero or a negative time ends the wait at once. The clock is read only between rounds, so
        // a slow event handler can make the notice last longer than asked.
        while (t.elapsed() < milliseconds) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
    }

    WaitEnd waitUntil(const QString& title, const QString& text, int milliseconds, int pollMs,
                      const std::function<bool()>& ready) override {
        QWidget w(owner(), Qt::Dialog | Qt::WindowTitleHint);
        w.setWindowTitle(title);
        auto* layout = new QVBoxLayout(&w);
        layout->addWidget(new QLabel(text, &w));
        auto* annulla = new QPushButton(QStringLiteral("&Annulla"), &w);
        annulla->setDefault(true);
        annulla->setFocus();
        layout->addWidget(annulla);
        // Set by both the button and Esc, whose slots run inside processEvents below; the loop
        // only reads it.
        bool abandoned = false;
        QObject::connect(annulla, &QPushButton::clicked, &w, [&abandoned] { abandoned = true; });
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), &w);
        QObject::connect(esc, &QShortcut::activated, &w, [&abandoned] { abandoned = true; });
        w.setWindowModality(Qt::ApplicationModal);
        w.show();
        QElapsedTimer t;
        t.start();
        for (;;) {
            // The condition is tested before the clock, so a limit of 0 still gets one test and a
            // condition met at the deadline counts as Ready. A negative limit means waiting
            // without end.
            if (ready())
                return WaitEnd::Ready;
            if (milliseconds >= 0 && t.elapsed() >= milliseconds)
                return WaitEnd::TimedOut;
            QElapsedTimer slice;
            slice.start();
            // Splits the pause between two tests into short steps: with pollMs at 500 the
            // condition is tested about twice a second, yet Annulla is noticed within a few
            // milliseconds. The time limit is checked only when the slice is over.
            while (slice.elapsed() < pollMs && !abandoned) {
                QApplication::processEvents(QEventLoop::AllEvents, 10);
                QThread::msleep(5);
            }
            // Comes before the next test, so giving up wins over a condition that became true
            // during the same slice.
            if (abandoned)
                return WaitEnd::Abandoned;
        }
    }
};

// Borrowed, never deleted here; null means the Qt service.
Dialogs* installed = nullptr;

} // namespace

// The variant for services that do not override it: it shows no window, blocks the thread without
// handling events and never returns Abandoned.
Dialogs::WaitEnd Dialogs::waitUntil(const QString&, const QString&, int milliseconds, int pollMs,
                                    const std::function<bool()>& ready) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (ready())
            return WaitEnd::Ready;
        if (milliseconds >= 0 && t.elapsed() >= milliseconds)
            return WaitEnd::TimedOut;
        // At least 1 ms, so a zero does not spin the processor and a negative value does not turn
        // into a huge unsigned pause.
        QThread::msleep(static_cast<unsigned long>(std::max(1, pollMs)));
    }
}

Dialogs& dialogs() {
    // Built on the first call, even when another service is installed.
    static QtDialogs qt;
    return installed ? *installed : qt;
}

void installDialogs(Dialogs* d) {
    // The object must outlive its installation; passing null brings the Qt service back.
    installed = d;
}

} // namespace platform
