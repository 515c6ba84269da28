/*
 * Shows the upgrade window, lets the user choose the target folder and starts the upgrade. The
 * constructor builds the controls and hooks them to the callbacks of the shared UpgradeSession,
 * through which caption, compaction notice and progress reach the screen while UpgradeRun works.
 * Command2_Click() passes the chosen folders to the run, waits for it to return, keeps the outcome
 * in succeeded_ and closes the window.
 */
#include "Velpino/AGGIORNA.h"

#include "Velpino/UpgradeRun.h"
#include "Velpino/UpgradeSession.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velpino {

namespace {
// A label that acts as a button, from the mouse and, once Tab reaches it, from the space bar or Enter.
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    // May be empty; both handlers test it before calling.
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Acts on release, as a button does, and only for the left button.
        if (e->button() == Qt::LeftButton && isEnabled() && clicked)
            clicked();
    }
    void keyPressEvent(QKeyEvent* e) override {
        const bool preme = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // A key used here is not passed on, so Enter on the label does not also reach the dialog
        // and press its default button. Other keys, and combinations with a modifier, go to QLabel
        // as usual.
        if (preme && e->modifiers() == Qt::NoModifier && clicked)
            clicked();
        else
            QLabel::keyPressEvent(e);
    }
};
} // namespace

AGGIORNA::AGGIORNA(UpgradeSession& session, UpgradeRun& run, const QString& folder, bool folderRecorded,
                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), s_(session), run_(run) {
    setWindowTitle(QStringLiteral("Vorelta: Aggiornamento archivi"));
    setStyleSheet(QStringLiteral("QDialog { background-color: rgb(191, 223, 255); }"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Aggiornamento n."), this));
    top->addWidget(new QLabel(s_.versione, this));
    auto* Image2 = new QPushButton(QStringLiteral("?"), this);
    Image2->setCursor(Qt::WhatsThisCursor);
    Image2->setFlat(true);
    connect(Image2, &QPushButton::clicked, this, [this] {
        // The help hook is optional; without it the button does nothing.
        if (run_.openHelp)
            run_.openHelp(QStringLiteral("zVelpino-QvHelp"));
    });
    top->addWidget(Image2);
    top->addStretch();
    auto* Command1 = new QPushButton(QStringLiteral("Chiudi"), this);
    top->addWidget(Command1);
    layout->addLayout(top);

    auto* Label6 = new QLabel(
        QStringLiteral("procedura automatica per nuova installazione ed aggiornamento da versioni precedenti"), this);
    Label6->setAlignment(Qt::AlignCenter);
    Label6->setWordWrap(true);
    QFont big = Label6->font();
    big.setPointSize(big.pointSize() + 4);
    Label6->setFont(big);
    layout->addWidget(Label6);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("cartella"), this));
    CartellaTi = new QLineEdit(folder, this);
    row->addWidget(CartellaTi, 1);
    auto* browse = new ClickLabel(QStringLiteral("sfoglia"), this);
    browse->setFrameShape(QFrame::Box);
    browse->setObjectName(QStringLiteral("Sfoglia"));
    browse->setFocusPolicy(Qt::StrongFocus);
    browse->clicked = [this] { Sfoglia_Click(); };
    Sfoglia = browse;
    row->addWidget(Sfoglia);
    layout->addLayout(row);
    // A folder already recorded is fixed: field and browse label are locked, and only a first
    // installation can choose.
    CartellaTi->setEnabled(!folderRecorded);
    Sfoglia->setEnabled(!folderRecorded);

    auto* Label8 = new QLabel(QStringLiteral("Per l'uso su un solo computer si consiglia la cartella proposta."), this);
    Label8->setWordWrap(true);
    layout->addWidget(Label8);
    auto* Label5 = new QLabel(QStringLiteral("Per l'uso in rete indicare il percorso di una cartella condivisa su un "
                                             "server, ad esempio /srv/condivisa/Vorelta"),
                              this);
    Label5->setWordWrap(true);
    QFont small = Label5->font();
    // Two points smaller but never below 6: 9 becomes 7, while 7 would give 5 and becomes 6.
    small.setPointSize(std::max(6, small.pointSize() - 2));
    Label5->setFont(small);
    layout->addWidget(Label5);
    auto* Label4 = new QLabel(
        QStringLiteral("premere ESEGUI ed attendere il temine dell'operazione per poter utilizzare Vorelta"), this);
    Label4->setWordWrap(true);
    layout->addWidget(Label4);

    Command2 = new QPushButton(QStringLiteral("Esegui"), this);
    Command2->setDefault(true);
    Command2->setMinimumHeight(40);
    layout->addWidget(Command2);
    Pb = new QProgressBar(this);
    Pb->setVisible(false);
    layout->addWidget(Pb);

    FrameAttendere = new QFrame(this);
    FrameAttendere->setStyleSheet(QStringLiteral("background-color: yellow;"));
    auto* wait = new QVBoxLayout(FrameAttendere);
    wait->addWidget(new QLabel(QStringLiteral("Attendere......."), FrameAttendere));
    wait->addWidget(new QLabel(QStringLiteral("Compattamento archivi"), FrameAttendere));
    Label10 = new QLabel(FrameAttendere);
    wait->addWidget(Label10);
    FrameAttendere->setVisible(false);
    layout->addWidget(FrameAttendere);

    // Where the run takes the shipped files from; shown only when a technician asks for it.
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* source = new QHBoxLayout(Frame2);
    source->setContentsMargins(0, 0, 0, 0);
    auto* Label7 = new QLabel(QStringLiteral("AppPath"), Frame2);
    // Starts with the run's own source, which Command2_Click() compares it with to see whether it
    // was changed.
    CartellaDefault = new QLineEdit(run_.source(), Frame2);
    CartellaDefault->setObjectName(QStringLiteral("CartellaDefault"));
    Label7->setBuddy(CartellaDefault);
    source->addWidget(Label7);
    source->addWidget(CartellaDefault, 1);
    Frame2->setVisible(false);
    layout->addWidget(Frame2);

    // Enter runs the upgrade: at a first installation from the folder proposed, otherwise from the button itself.
    (folderRecorded ? static_cast<QWidget*>(Command2) : CartellaTi)->setFocus();

    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    s_.onCaption = [this] {
        Command2->setText(s_.runCaption);
        // repaint() draws at once. A plain update would wait for the event loop, which
        // Command2_Click() holds up while the run is working.
        Command2->repaint();
    };
    s_.onCompaction = [this](bool visible, const QString& company) {
        Label10->setText(company);
        FrameAttendere->setVisible(visible);
        FrameAttendere->repaint();
    };
    s_.onProgress = [this] {
        // The maximum goes first because QProgressBar ignores a value outside its range: with a
        // maximum of 100, a value of 150 would be dropped even if 200 were set just after.
        Pb->setMaximum(s_.progressMaximum());
        Pb->setValue(s_.progress());
    };
}

void AGGIORNA::Sfoglia_Click() {
    const auto chosen =
        platform::dialogs().chooseFolder(QStringLiteral("Selezionare una cartella:"), CartellaTi->text());
    // No choice, or an empty one, puts the default folder in the field, also over a path typed by
    // hand.
    CartellaTi->setText(chosen && !chosen->isEmpty() ? *chosen : run_.defaultFolder());
}

void AGGIORNA::mousePressEvent(QMouseEvent* e) {
    // The window's own background, not a control on it.
    if (e->button() == Qt::RightButton && !childAt(e->position().toPoint()))
        Frame2->setVisible(true);
    // Still handed to the base class, so revealing the source field does not replace the normal
    // handling.
    QDialog::mousePressEvent(e);
}

void AGGIORNA::contextMenuEvent(QContextMenuEvent* e) {
    // The keyboard's menu key reveals the same field as a right click on the background. A context
    // menu request from the mouse keeps its normal handling.
    if (e->reason() == QContextMenuEvent::Keyboard)
        Frame2->setVisible(true);
    else
        QDialog::contextMenuEvent(e);
}

void AGGIORNA::Command2_Click() {
    // setSource() is called only for a changed path, and before the run, which takes its files
    // from there.
    if (CartellaDefault->text() != run_.source())
        run_.setSource(CartellaDefault->text());
    Pb->setVisible(true);
    // Blocks the whole window, so neither a second start nor a close can come from its controls
    // during the run. It is not enabled again, because accept() closes it.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        succeeded_ = run_.Command2_Click(CartellaTi->text(), false);
    } catch (const UpgradeAborted&) {
        succeeded_ = false; // the user gave up on a protected database: the program ends with nothing further
    }
    // Override cursors form a stack, so the one set above needs exactly one restore.
    QApplication::restoreOverrideCursor();
    // Also reached when the run failed: the dialog result only separates a run from Chiudi, which
    // rejects, and succeeded_ holds the outcome.
    accept();
}

} // namespace velpino
