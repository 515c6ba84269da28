/*
 * Wraps an EditorHtml in a toolbar, a table menu and two tabs, rich text and HTML source, and
 * turns clicks into numbered commands for it. Buttons and shortcuts share one path: the action's
 * key reaches Toolbar1_ButtonClick, which sends a command at once or opens the menu, a dialog, the
 * spell check or printing. The document lives in the editor, while the source box holds a copy
 * that is loaded back when its tab is left. Font and size choices are ignored until the editor has
 * reported its first DocumentComplete.
 */
#include "HtmlEdit.h"

#include "EditorHtml.h"
#include "InsertTableDlg.h"
#include "frmDizio.h"

#include "Mpu/Mpu.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

namespace sinopel {

namespace {

// `key` is the action's object name and also what Toolbar1_ButtonClick dispatches on, so a new
// button needs an entry in comandoDi or a branch there; otherwise its click only moves the focus
// to the editor.
struct Pulsante {
    const char* key;
    const char* testo;
    const char* icona;
    QKeySequence scorciatoia;
};

const Pulsante pulsanti[] = {
    {"Bold", "Grassetto", "format-text-bold", QKeySequence(Qt::CTRL | Qt::Key_B)},
    {"Italic", "Corsivo", "format-text-italic", QKeySequence(Qt::CTRL | Qt::Key_I)},
    {"Underline", "Sottolineato", "format-text-underline", QKeySequence(Qt::CTRL | Qt::Key_U)},
    {"Color", "Colore del testo", "format-text-color", {}},
    {"Numbers", "Elenco numerato", "format-list-ordered", {}},
    {"Bullets", "Elenco puntato", "format-list-unordered", {}},
    {"Outdent", "Riduci rientro", "format-indent-less", {}},
    {"Indent", "Aumenta rientro", "format-indent-more", {}},
    {"LeftJustify", "Allinea a sinistra", "format-justify-left", QKeySequence(Qt::CTRL | Qt::Key_L)},
    {"Center", "Centra", "format-justify-center", QKeySequence(Qt::CTRL | Qt::Key_E)},
    {"RightJustify", "Allinea a destra", "format-justify-right", QKeySequence(Qt::CTRL | Qt::Key_R)},
    {"Tabella", "Tabella", "insert-table", {}},
    {"Immagine", "Inserisci immagine", "insert-image", {}},
    {"Link", "Collegamento", "insert-link", QKeySequence(Qt::CTRL | Qt::Key_K)},
    {"CorrOrto", "Correttore ortografico", "tools-check-spelling", QKeySequence(Qt::Key_F7)},
    {"Stampa", "Stampa", "document-print", QKeySequence(Qt::CTRL | Qt::Key_P)},
};

// Commands sent at once by a toolbar button.
int comandoDi(const QString& key) {
    // Built on the first call and shared by later ones.
    static const QHash<QString, int> comandi = {
        {QStringLiteral("Bold"), Grassetto},          {QStringLiteral("Italic"), Corsivo},
        {QStringLiteral("Underline"), Sottolineato},  {QStringLiteral("Numbers"), ElencoNumerato},
        {QStringLiteral("Bullets"), ElencoPuntato},   {QStringLiteral("Outdent"), RiduciRientro},
        {QStringLiteral("Indent"), AumentaRientro},   {QStringLiteral("LeftJustify"), AllineaSinistra},
        {QStringLiteral("Center"), Centra},           {QStringLiteral("RightJustify"), AllineaDestra},
    };
    // 0 stands for "no direct command" and lets the caller fall through to the keys that need a
    // menu or a dialog, so no real command may be numbered 0.
    return comandi.value(key, 0);
}

// The position in this table is the Index given to MnTabella_Click, which opens the dialog for 0,
// so the insert entry has to stay first. A command of 0 marks a separator.
const struct {
    const char* titolo;
    int comando;
} vociTabella[] = {
    {"Inserisci tabella", InserisciTabella},
    {"-", 0},
    {"Inserisci riga", InserisciRiga},
    {"Inserisci colonna", InserisciColonna},
    {"-", 0},
    {"Elimina riga", EliminaRighe},
    {"Elimina colonna", EliminaColonne},
    {"-", 0},
    {"Unisci celle", UnisciCelle},
    {"Dividi celle", DividiCella},
};

} // namespace

// The padded hex text reads BBGGRR, so the pairs are taken from the end: 0x0012AB becomes "0012AB"
// and then "#AB1200". The mask drops the top byte, and the padding keeps six digits when blue is
// small or zero.
QString coloreHtml(unsigned colore) {
    const QString bbggrr = QString::number(colore & 0xFFFFFF, 16).toUpper().rightJustified(6, u'0');
    return u'#' + bbggrr.mid(4, 2) + bbggrr.mid(2, 2) + bbggrr.mid(0, 2);
}

HtmlEdit::HtmlEdit(QWidget* parent) : QWidget(parent) {
    // Separators are stored too, as 0, so that one index serves vociTabella, comandiTabella_ and
    // MnTabella alike.
    for (const auto& v : vociTabella)
        comandiTabella_ << v.comando;

    Toolbar1 = new QToolBar(this);
    FontCombo = new QComboBox(Toolbar1);
    FontCombo->setObjectName(QStringLiteral("FontCombo"));
    FontCombo->setToolTip(QStringLiteral("Carattere"));
    QStringList famiglie = QFontDatabase::families();
    famiglie.sort(Qt::CaseInsensitive);
    FontCombo->addItems(famiglie);
    FontSizeCombo = new QComboBox(Toolbar1);
    FontSizeCombo->setObjectName(QStringLiteral("FontSizeCombo"));
    FontSizeCombo->setToolTip(QStringLiteral("Dimensione"));
    for (int i = 1; i <= 7; ++i)
        FontSizeCombo->addItem(QString::number(i));
    FontSizeCombo->setCurrentIndex(0);
    Toolbar1->addWidget(FontCombo);
    Toolbar1->addWidget(FontSizeCombo);
    for (const Pulsante& p : pulsanti) {
        const QString key = QString::fromLatin1(p.key);
        QAction* a = Toolbar1->addAction(QIcon::fromTheme(QString::fromLatin1(p.icona)), QString::fromUtf8(p.testo));
        // pulsante() finds the action again by this name.
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(p.testo));
        if (!p.scorciatoia.isEmpty()) {
            // Held by the control too, so that they work wherever its focus is, the text being typed included.
            a->setShortcut(p.scorciatoia);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        // Triggered covers the click and the shortcut alike; the key is captured by value because
        // the loop variable is gone by then.
        connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }

    MnTabellaMain = new QMenu(QStringLiteral("Tabella"), this);
    for (int i = 0; i < int(std::size(vociTabella)); ++i) {
        QAction* a = vociTabella[i].comando == 0 ? MnTabellaMain->addSeparator()
                                                 : MnTabellaMain->addAction(QString::fromUtf8(vociTabella[i].titolo));
        MnTabella << a;
        if (vociTabella[i].comando != 0)
            connect(a, &QAction::triggered, this, [this, i] { MnTabella_Click(i); });
    }

    SSTab1 = new QTabWidget(this);
    auto* normale = new QWidget;
    auto* ln = new QVBoxLayout(normale);
    ln->setContentsMargins(0, 0, 0, 0);
    Text1 = new QLabel(QStringLiteral("Inizializzo..."), normale);
    InviaMessaggio = new EditorHtml(normale);
    ln->addWidget(Text1);
    ln->addWidget(InviaMessaggio);
    InviaMessaggio->installEventFilter(this);
    TextHtml = new QPlainTextEdit;
    TextHtml->setLineWrapMode(QPlainTextEdit::NoWrap);
    TextHtml->installEventFilter(this);
    SSTab1->addTab(normale, QStringLiteral("&Normale"));
    SSTab1->addTab(TextHtml, QStringLiteral("&html"));

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(Toolbar1);
    l->addWidget(SSTab1);
    setFocusProxy(InviaMessaggio);

    connect(InviaMessaggio, &EditorHtml::DocumentComplete, this, [this] {
        pronto_ = true;
        Text1->hide();
    });
    connect(FontCombo, &QComboBox::activated, this, &HtmlEdit::FontCombo_Click);
    connect(FontSizeCombo, &QComboBox::activated, this, &HtmlEdit::FontSizeCombo_Click);
    // Connected after both tabs are in place, since adding the first one already emits
    // currentChanged. The signal tells only the new tab, so schedaCorrente_ remembers the one
    // being left; it is updated before SSTab1_Click runs, so that a further change of tab would
    // see the right predecessor.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) {
        const int precedente = schedaCorrente_;
        schedaCorrente_ = SSTab1->currentIndex();
        SSTab1_Click(precedente);
    });
    // The first load comes last because its DocumentComplete must find the handler above
    // connected: that is what sets pronto_ and hides the label.
    InviaMessaggio->setDocumentHTML(QString());
}

HtmlEdit::~HtmlEdit() = default;

// Searches the toolbar's own actions by object name; null when no button has that key.
QAction* HtmlEdit::pulsante(const QString& key) const {
    return Toolbar1->findChild<QAction*>(key, Qt::FindDirectChildrenOnly);
}

// Runs at every show, not just the first: the boxes go back to Arial, or to the first family when
// Arial is not installed, and to index 2, which is size 3. Setting an index from code does not
// emit `activated`, so both handlers are called by hand to pass the choice to the editor.
void HtmlEdit::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (FontCombo->count() > 0)
        FontCombo->setCurrentIndex(0);
    const int arial = FontCombo->findText(QStringLiteral("Arial"));
    if (arial >= 0)
        FontCombo->setCurrentIndex(arial);
    FontSizeCombo->setCurrentIndex(2);
    FontCombo_Click();
    FontSizeCombo_Click();
}

// A slot connected directly to PaintX runs while the paint event is still being handled.
void HtmlEdit::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    emit PaintX();
}

bool HtmlEdit::eventFilter(QObject* o, QEvent* e) {
    // The text box claims some of the toolbar's keys for itself (Ctrl+K deletes to the end of the line): the
    // toolbar's commands come first.
    if (o == InviaMessaggio && e->type() == QEvent::ShortcutOverride) {
        // Returning true without accepting the event keeps the key from the text box and leaves it
        // to Qt's shortcut handling, which triggers the matching action.
        const QKeySequence tasto(static_cast<QKeyEvent*>(e)->keyCombination());
        for (const QAction* a : actions())
            if (a->isEnabled() && a->shortcut() == tasto)
                return true;
    }
    // Leaving the source box applies the edited source.
    if (o == TextHtml && e->type() == QEvent::FocusOut && SSTab1->currentIndex() == 1) {
        // Switching to another window or opening a popup, such as the context menu, also takes the
        // focus, but the user is still on the source, so the tab stays. In other cases the tab
        // change itself loads the source, through SSTab1_Click.
        const auto* f = static_cast<QFocusEvent*>(e);
        if (f->reason() != Qt::ActiveWindowFocusReason && f->reason() != Qt::PopupFocusReason)
            SSTab1->setCurrentIndex(0);
    }
    return QWidget::eventFilter(o, e);
}

// Reading does not switch tabs or load the source into the editor; on the source tab the text goes
// through htmlPulito, so links that may not stay are gone from the result.
QString HtmlEdit::DocumentHTML() const {
    if (SSTab1->currentIndex() == 1) // the source being edited is the document
        return EditorHtml::htmlPulito(TextHtml->toPlainText());
    return InviaMessaggio->DocumentHTML();
}

void HtmlEdit::setDocumentHTML(const QVariant& valore) {
    // Shown before the load, because the DocumentComplete handler is what hides it again.
    Text1->show();
    InviaMessaggio->setDocumentHTML(valore.toString());
    // On the source tab the box must follow as well: DocumentHTML reads it there, and leaving the
    // tab would load the old text over the new document.
    if (SSTab1->currentIndex() == 1)
        TextHtml->setPlainText(InviaMessaggio->DocumentHTML());
}

// Reloads the editor from its own HTML; the source box is neither read nor refreshed.
void HtmlEdit::Sf() {
    InviaMessaggio->setDocumentHTML(InviaMessaggio->DocumentHTML());
}

void HtmlEdit::ToolBarVisible(bool Visibile) {
    toolbarVisibile_ = Visibile;
    Toolbar1->setVisible(Visibile);
}

void HtmlEdit::FontCombo_Click() {
    if (!pronto_ || InviaMessaggio->QueryStatus(NomeCarattere) <= 2)
        return;
    InviaMessaggio->ExecCommand(NomeCarattere, SenzaDomande, FontCombo->currentText());
}

void HtmlEdit::FontSizeCombo_Click() {
    if (!pronto_)
        return;
    // The list index counts from 0 and the sizes from 1, so index 2 sends size 3.
    InviaMessaggio->ExecCommand(DimensioneCarattere, SenzaDomande, FontSizeCombo->currentIndex() + 1);
}

// `precedente` is the tab being left; currentIndex() already gives the new one. Leaving the source
// loads it into the editor, and entering it takes a fresh copy. The toolbar is off meanwhile
// because its commands act on the editor, not on the source text.
void HtmlEdit::SSTab1_Click(int precedente) {
    if (precedente == 1 && SSTab1->currentIndex() != 1) {
        InviaMessaggio->setDocumentHTML(TextHtml->toPlainText());
        Toolbar1->setEnabled(true);
    } else if (precedente == 0 && SSTab1->currentIndex() != 0) {
        TextHtml->setPlainText(InviaMessaggio->DocumentHTML());
        Toolbar1->setEnabled(false);
    }
}

void HtmlEdit::Toolbar1_ButtonClick(const QString& key) {
    if (const int comando = comandoDi(key)) {
        InviaMessaggio->ExecCommand(comando, SenzaDomande);
    } else if (key == u"Color") {
        colore();
    } else if (key == u"Tabella") {
        // What is allowed depends on where the caret is now, so the entries are refreshed just
        // before the menu opens.
        abilitaMenuTabella();
        QWidget* w = Toolbar1->widgetForAction(pulsante(key));
        MnTabellaMain->popup(w ? w->mapToGlobal(QPoint(0, w->height())) : mapToGlobal(QPoint()));
    } else if (key == u"Immagine") {
        // The default option lets the editor ask for the picture file, as it does for the link
        // address below.
        InviaMessaggio->ExecCommand(InserisciImmagine, OpzionePredefinita);
    } else if (key == u"Link") {
        InviaMessaggio->ExecCommand(InserisciCollegamento, OpzionePredefinita);
    } else if (key == u"CorrOrto") {
        CorrettoreOrtografico();
    } else if (key == u"Stampa") {
        Stampa();
    }
    InviaMessaggio->setFocus();
}

void HtmlEdit::colore() {
    // An empty result means no colour was chosen, and the text is left as it is.
    const auto scelto = platform::dialogs().chooseColour(0);
    if (!scelto)
        return;
    InviaMessaggio->ExecCommand(ColoreTesto, SenzaDomande, coloreHtml(*scelto));
}

void HtmlEdit::abilitaMenuTabella() {
    for (int i = 0; i < MnTabella.size(); ++i)
        if (comandiTabella_[i] != 0)
            MnTabella[i]->setEnabled(InviaMessaggio->QueryStatus(comandiTabella_[i]) > 2);
}

// Entry 0 sends nothing itself: the dialog asks for the size and issues InserisciTabella. For the
// others, value() gives 0 for separators and for an index out of range, so neither reaches the
// editor.
void HtmlEdit::MnTabella_Click(int Index) {
    if (Index == 0) {
        InsertTableDlg dlg(InviaMessaggio, this);
        dlg.exec();
    } else if (comandiTabella_.value(Index) != 0) {
        InviaMessaggio->ExecCommand(comandiTabella_[Index], OpzionePredefinita);
    }
}

// Without a dictionary the reason is shown and ultimoControllo_ keeps the result of the previous
// check.
bool HtmlEdit::CorrettoreOrtografico() {
    QString errore;
    const auto dizionario = Dizionario::apri(QStringLiteral("it_IT"), &errore, cartellaDizionari_);
    if (!dizionario) {
        platform::dialogs().message(
            QStringLiteral("Si è verificato il seguente errore durante la correzione ortografica:\n") + errore);
        return false;
    }
    // Works on a copy, so scelta_ stays empty when the window is used. The window is created at
    // the first check that needs it, then kept for later ones as a child of this control.
    SceltaParola scegli = scelta_;
    if (!scegli) {
        if (!dizio_)
            dizio_ = new frmDizio(this);
        scegli = [this](const QString& parola, const QStringList& suggerimenti) {
            return dizio_->scegli(parola, suggerimenti);
        };
    }
    ultimoControllo_ = controllaDocumento(*InviaMessaggio->document(), *dizionario, scegli);
    return true;
}

// Nothing is opened unless the output choice is confirmed; after that the job has to be opened
// before the document is sent and ended after it.
void HtmlEdit::Stampa() {
    Mpu job;
    if (!job.ConfermaStampa(false, host_))
        return;
    job.Apri();
    job.StampaDocumento(*InviaMessaggio->document());
    job.EndDoc();
}

} // namespace sinopel
