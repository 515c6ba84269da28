/*
 * Builds the main window around an MDI area, with a menu made from the MenuGenerale tables, a
 * toolbar with the year selector, and progress panels in the status bar. Construction only
 * prepares it; Carica then runs the start and gives false when the program should not go on. A
 * menu click passes through Clicca, which checks it, and esegue to a child window or an action.
 * Closing and changing year depend on finestreCaricate, which counts this window as one and leaves
 * out the background.
 */
#include "Contabilita/shell/General.h"

#include "Contabilita/shell/Collegamenti.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/HelpFinestra.h"
#include "Contabilita/shell/MenuGenerale.h"
#include "Contabilita/shell/Sfondo.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/ProgressPanels.h"
#include "Globale/AbUtenti.h"
#include "Globale/SelezioneArchivi.h"
#include "Globale/Start.h"
#include "OCX/QvHelp/QvHelpFrm.h"
#include "platform/Dialogs.h"
#include "platform/InstanceGuard.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>

namespace shell {

namespace {

const QColor kColoreArea(191, 223, 255);

using platform::WaitCursor;

// Ten hidden panels in five pairs: a percentage, then a bar of "|". A record set's load takes the first free pair.
class PannelliProgresso final : public corvasto::ProgressPanels {
public:
    // Widths are fixed for the longest text, so the panels do not shift as a load advances: 100%
    // draws 100 / 2 + 1 = 51 strokes, the number measured here.
    explicit PannelliProgresso(QStatusBar* bar) {
        const QFontMetrics fm(bar->font());
        for (int i = 0; i < 10; ++i) {
            auto* l = new QLabel(bar);
            l->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
            l->setFixedWidth(fm.horizontalAdvance(i % 2 == 0 ? QStringLiteral("100%") : QString(51, QLatin1Char('|'))) +
                             8);
            l->hide();
            bar->addWidget(l);
            panels_[i] = l;
        }
    }
    // A pair is free when its first label is hidden; no other record is kept. isHidden looks at
    // the label's own state, so a pair taken before the main window is shown still counts as
    // taken. With no pair free the result is -1, which show and release ignore.
    int take() override {
        for (int pair = 0; pair < 5; ++pair) {
            if (panels_[pair * 2]->isHidden()) {
                panels_[pair * 2]->show();
                panels_[pair * 2 + 1]->show();
                show(pair, 0);
                return pair;
            }
        }
        return -1;
    }
    void show(int pair, int percent) override {
        if (pair < 0 || pair > 4)
            return;
        percent = std::clamp(percent, 0, 100);
        panels_[pair * 2]->setText(QString::number(percent) + QLatin1Char('%'));
        // One stroke for each two percent plus one, so that a load just begun shows something: 0
        // gives 1 stroke, 47 gives 24.
        panels_[pair * 2 + 1]->setText(QString(percent / 2 + 1, QLatin1Char('|')));
    }
    void release(int pair) override {
        if (pair < 0 || pair > 4)
            return;
        panels_[pair * 2]->hide();
        panels_[pair * 2 + 1]->hide();
    }

private:
    // The labels belong to the status bar; these are only references to them.
    QLabel* panels_[10] = {};
};

// Hidden by Carica at start-up; selezioneArchivi shows the entry again when the chosen company's
// settings ask for it.
const char* const kNascoste[] = {"ApreRitenuteAcconto"};

// Gives a whole menu its Alt letters in one go, since conTastiAlt needs all the captions together.
// Separators are left out of both lists, so the text at each index belongs to the action at the
// same index.
void assegnaTastiAlt(const QList<QAction*>& azioni) {
    QList<QAction*> conTesto;
    QStringList captions;
    for (QAction* a : azioni)
        if (!a->isSeparator()) {
            conTesto << a;
            captions << a->text();
        }
    const QStringList testi = MenuGenerale::conTastiAlt(captions);
    for (qsizetype i = 0; i < conTesto.size(); ++i)
        conTesto[i]->setText(testi[i]);
}

} // namespace

General::General(Globale& ge, QWidget* parent) : QMainWindow(parent), ge_(ge), area_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("General"));
    setWindowTitle(QStringLiteral("Generico"));
    area_->setObjectName(QStringLiteral("Area"));
    area_->setBackground(kColoreArea);
    // Mouse presses on the workspace go to the viewport of the MDI area, not to the area itself,
    // so eventFilter must watch the viewport.
    area_->viewport()->installEventFilter(this);
    setCentralWidget(area_);
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sw) {
        if (sw && sw == sfondoSub_)
            collocaSfondo();
        // Once the workspace has settled: a window being opened or closed is not counted yet.
        QMetaObject::invokeMethod(this, &General::finestreCambiate, Qt::QueuedConnection);
    });

    creaMenu();
    creaToolbar();
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(true);
    pannelli_ = std::make_unique<PannelliProgresso>(statusBar());
    // Record-set loads find the panels through this global pointer, which the destructor takes
    // back before the panels go.
    corvasto::installProgressPanels(pannelli_.get());

    ge_.MdiFrm = this;
    selezioneArchivi_ = [this] { ge_.SelezioneArchivi(false); };
    abUtenti_ = [this] { ge_.AbUtenti(); };
    // Must follow the two assignments above: while those functions are empty their entries count
    // as unavailable, and this call would disable them with nothing here to enable them again.
    aggiornaDisponibili();
    resize(1100, 720);
}

General::~General() {
    // The workspace tells of its windows as it is torn down, when the toolbar may be gone already.
    disconnect(area_, nullptr, this, nullptr);
    // Cleared only if still ours, so that panels or a main window installed since then are left in
    // place.
    if (corvasto::progressPanels() == pannelli_.get())
        corvasto::installProgressPanels(nullptr);
    if (ge_.MdiFrm == this)
        ge_.MdiFrm = nullptr;
}

// ---- start-up and shutdown

bool General::Carica() {
    const QString font = platform::findPath(QCoreApplication::applicationDirPath() + QStringLiteral("/Arialn.ttf"));
    QFontDatabase::addApplicationFont(font); // a missing font is no reason to stop
    QFont::insertSubstitution(QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"));

    // Kept as a member because closeEvent asks again whether other copies are running.
    istanza_ = std::make_unique<InstanceGuard>(QStringLiteral("Contabilita"));
    if (istanza_->otherInstances() > 0) {
        const auto risposta = platform::dialogs().message(
            QStringLiteral("Il programma è già aperto!\nsi vuole aprire un'altra sessione"), QStringLiteral("Vorelta"),
            platform::Buttons::YesNo, platform::Icon::Exclamation, 1);
        if (risposta != platform::Answer::Yes)
            return false;
    }

    // A failed start ends here, before the menu is adapted and the background shown.
    if (!chiamaStart())
        return false;

    for (const char* nome : kNascoste)
        if (QAction* a = voce(QString::fromLatin1(nome)))
            a->setVisible(false);
    mostraEditorDiritti();
    mostraSfondo(false);
    return true;
}

// A start set in avvio_ takes the place of Globale's own. The print buttons are arranged only
// after success, as they are added by the start.
bool General::chiamaStart() {
    const bool avviato = avvio_ ? avvio_(*this)
                                : ge_.Start(QStringLiteral("Contabilita"), this, false, true, true, true,
                                            QCoreApplication::applicationDirPath());
    if (avviato)
        sistemaPulsanti();
    return avviato;
}

void General::sistemaPulsanti() {
    // The start adds the two print buttons; they lead the toolbar, with pictures of ours where the desktop theme
    // has none.
    const struct {
        const char* chiave;
        QStyle::StandardPixmap figura;
    } pulsanti[] = {{"stampa videata", QStyle::SP_ComputerIcon},
                    {"imposta stampante", QStyle::SP_FileDialogDetailedView}};
    // Taken once, before anything moves: both buttons go in front of this same action, so they end
    // up in the order of the table, followed by the old first one.
    QAction* primo = toolbar1_->actions().value(0);
    for (const auto& p : pulsanti) {
        QAction* a = toolbar1_->findChild<QAction*>(QString::fromLatin1(p.chiave));
        if (!a || a == primo)
            continue;
        if (a->icon().isNull())
            a->setIcon(style()->standardIcon(p.figura));
        // removeAction only takes the action off the toolbar and does not delete it, so it can be
        // put back in front.
        toolbar1_->removeAction(a);
        toolbar1_->insertAction(primo, a);
    }
}

void General::closeEvent(QCloseEvent* event) {
    chiudeSfondo();
    // A count of 1 is this window alone; anything above means a visible child is still open and
    // the closing is refused.
    if (finestreCaricate() > 1) {
        platform::dialogs().message(QStringLiteral("Chiudere prima tutte le finestre"), windowTitle());
        event->ignore();
        return;
    }
    // The database password lives in this program's memory only. The old store's section is cleared too, but
    // not while another copy is running, which may still be reading it.
    MEngine::setSessionPassword({});
    // Without a guard, when Carica never got that far, no other copy is assumed.
    if (!istanza_ || istanza_->otherInstances() == 0)
        platform::Settings::remove(QStringLiteral("vorelta"), QStringLiteral("opz"));
    event->accept();
}

// ---- menu

void General::creaMenu() {
    // All menus are made before any is placed. A heading must come after its parent in the table:
    // a parent not found yet gives null, and the menu would go on the menu bar instead.
    for (const MenuGenerale::Intestazione& h : MenuGenerale::intestazioni()) {
        QMenu* padre = h.sotto.isEmpty() ? nullptr : intestazioni_.value(h.sotto.toUpper());
        QMenu* m = padre ? new QMenu(h.caption, padre) : new QMenu(h.caption, menuBar());
        m->setObjectName(h.nome);
        intestazioni_.insert(h.nome.toUpper(), m);
    }
    // Sub-menus take their place in their parent where their first entry falls in menu order.
    QSet<QMenu*> collocati;
    // Places a menu once, its parents first, so that a nested menu never joins one still missing
    // from the bar. The Qt parent set above tells where it belongs: a QMenu, or else the menu bar.
    std::function<void(QMenu*)> colloca = [&](QMenu* m) {
        if (collocati.contains(m))
            return;
        collocati.insert(m);
        if (auto* padre = qobject_cast<QMenu*>(m->parent())) {
            colloca(padre);
            padre->addMenu(m);
        } else {
            menuBar()->addMenu(m);
        }
    };
    // Top headings go first and in table order, so the bar does not depend on which menu receives
    // an entry first.
    for (const MenuGenerale::Intestazione& h : MenuGenerale::intestazioni())
        if (h.sotto.isEmpty())
            colloca(intestazioni_.value(h.nome.toUpper()));
    for (const MenuGenerale::Voce& v : MenuGenerale::voci()) {
        QMenu* m = intestazioni_.value(v.sotto.toUpper());
        if (!m) { // a fault of the menu table, which the tests walk: the rest of the menu still works
            qWarning("menu entry %s: no menu %s", qPrintable(v.nome), qPrintable(v.sotto));
            continue;
        }
        colloca(m);
        auto* a = new QAction(v.caption, this);
        a->setObjectName(v.nome);
        if (!v.scorciatoia.isEmpty()) {
            a->setShortcut(QKeySequence(v.scorciatoia));
            // The key of an entry an open window turned off says why nothing opens, instead of doing nothing.
            auto* spenta = new QShortcut(QKeySequence(v.scorciatoia), this);
            // Action and shortcut share one key, and Qt triggers neither action when two enabled
            // ones claim it. This one is therefore on only while the entry is off and held by an
            // open window; an entry off for other reasons leaves the key silent.
            spenta->setEnabled(false);
            connect(a, &QAction::changed, spenta,
                    [a, spenta] { spenta->setEnabled(!a->isEnabled() && FATT::VoceBloccata(a)); });
            connect(spenta, &QShortcut::activated, this, [this, a] { VoceSpenta(a); });
        }
        m->addAction(a);
        voci_.insert(v.nome.toUpper(), a);
        if (v.azione == MenuGenerale::Azione::ApreFinestra)
            ge_.RegistraVoceForm(v.finestra, {v.nome, v.diritti, v.tab, v.pagina});
        // The handler keeps its own copy of the name, and Clicca looks the entry up again when it
        // is triggered.
        const QString nome = v.nome;
        connect(a, &QAction::triggered, this, [this, nome] { Clicca(nome); });
    }
    // Done after all entries and sub-menus are in, because the letters of a menu are shared out
    // among everything it holds.
    assegnaTastiAlt(menuBar()->actions());
    for (QMenu* m : std::as_const(intestazioni_))
        assegnaTastiAlt(m->actions());

    // F10 opens the menu bar on its first heading, F1 the quick guide.
    auto* f10 = new QAction(this);
    f10->setObjectName(QStringLiteral("TastoF10"));
    f10->setShortcut(Qt::Key_F10);
    connect(f10, &QAction::triggered, this, [this] {
        if (QAction* primo = menuBar()->actions().value(0)) {
            menuBar()->setFocus(Qt::ShortcutFocusReason);
            menuBar()->setActiveAction(primo);
        }
    });
    auto* f1 = new QAction(this);
    f1->setObjectName(QStringLiteral("TastoF1"));
    f1->setShortcut(Qt::Key_F1);
    connect(f1, &QAction::triggered, this, [this] {
        QMdiSubWindow* attiva = area_->activeSubWindow();
        QWidget* finestra = attiva ? attiva->widget() : nullptr;
        // Help keys of the active child window open its own help; with no child active or no keys
        // for it, the quick guide opens instead.
        if (const std::optional<brelano::ChiaviHelp> chiavi = HelpFinestra(finestra)) {
            brelano::QvHelpFrm help(brelano::GeRef(&ge_), *chiavi, finestra);
            help.Init();
            help.exec();
        } else {
            ge_.ApreHelp(QStringLiteral("ZZGeneral-QvHelp1"), 100);
        }
    });
    // These two actions are in no menu, and a shortcut works only when its action belongs to a
    // widget.
    addActions({f10, f1});
}

void General::VoceSpenta(const QAction* voce) {
    // The "&" that marks the Alt letter is taken out, as the message shows the caption as plain
    // text.
    platform::dialogs().message(QStringLiteral("la voce '") + QString(voce->text()).remove(u'&') +
                                    QStringLiteral("' non è disponibile mentre è aperta una finestra che registra gli "
                                                   "stessi documenti: chiuderla e riprovare"),
                                ge_.captionPrincipale());
}

// Tells whether an entry has something to run, apart from rights and open windows: a registered
// maker for a window, a set function for the two special actions.
bool General::disponibile(const MenuGenerale::Voce& v) const {
    switch (v.azione) {
    case MenuGenerale::Azione::ApreFinestra:
        return ge_.FormRegistrata(v.finestra);
    case MenuGenerale::Azione::SelezioneArchivi:
        return static_cast<bool>(selezioneArchivi_);
    case MenuGenerale::Azione::AbUtenti:
        return static_cast<bool>(abUtenti_);
    case MenuGenerale::Azione::Nessuna: // nothing to open: shown disabled rather than silent
        return false;
    }
    return false;
}

// Only ever disables. An entry that is available may be off because of rights or an open window,
// and enabling it here would override that.
void General::aggiornaDisponibili() {
    for (const MenuGenerale::Voce& v : MenuGenerale::voci())
        if (QAction* a = voce(v.nome); a && !disponibile(v))
            a->setEnabled(false);
}

void General::registraFinestra(const QString& nome, Globale::FormFactory fabbrica) {
    ge_.RegistraForm(nome, std::move(fabbrica));
    // Several entries may open the same window, so the whole table is walked and each one found is
    // enabled.
    for (const MenuGenerale::Voce& v : MenuGenerale::voci())
        if (v.finestra.compare(nome, Qt::CaseInsensitive) == 0)
            if (QAction* a = voce(v.nome))
                a->setEnabled(true);
}

// An empty function turns the entry off, because disponibile then gives false.
void General::setSelezioneArchivi(std::function<void()> azione) {
    selezioneArchivi_ = std::move(azione);
    aggiornaDisponibili();
}

// Names are stored in capitals, so case does not matter; an unknown name gives nullptr.
QAction* General::voce(const QString& nome) const {
    return voci_.value(nome.toUpper());
}

QMenu* General::intestazione(const QString& nome) const {
    return intestazioni_.value(nome.toUpper());
}

// The entries that Globale and the FATT switches may act on: names beginning with "apre", whatever
// the case, and with something to open.
QList<QAction*> General::apreActions() {
    QList<QAction*> out;
    for (const MenuGenerale::Voce& v : MenuGenerale::voci())
        if (v.nome.startsWith(QLatin1String("apre"), Qt::CaseInsensitive) && disponibile(v))
            out.append(voce(v.nome));
    return out;
}

void General::Clicca(const QString& nomeVoce) {
    const MenuGenerale::Voce* v = MenuGenerale::voce(nomeVoce);
    QAction* a = voce(nomeVoce);
    // Checked again here because the call carries only a name, which does not prove that the entry
    // is enabled.
    if (!v || !a || !a->isEnabled() || !disponibile(*v))
        return;
    // Only the company selection works before a company is open.
    if (ge_.dbx.isEmpty() && v->azione != MenuGenerale::Azione::SelezioneArchivi)
        return;
    esegue(*v);
}

void General::esegue(const MenuGenerale::Voce& v) {
    switch (v.azione) {
    case MenuGenerale::Azione::ApreFinestra:
        apreFinestra(v);
        break;
    case MenuGenerale::Azione::SelezioneArchivi:
        selezioneArchivi();
        break;
    case MenuGenerale::Azione::AbUtenti:
        abUtenti_();
        mostraEditorDiritti(); // the first user defined ends the right of a login made while nobody was
        break;
    case MenuGenerale::Azione::Nessuna:
        break;
    }
}

void General::apreFinestra(const MenuGenerale::Voce& v) {
    QWidget* frm = ge_.ApreForm(v.finestra, v.help, 0, v.diritti);
    if (!frm)
        return;
    // The text of soloFinestra is both the condition and the message. This window and the one just
    // opened make 2, so a count of 3 means another was open already, and the new one is closed
    // again.
    if (!v.soloFinestra.isEmpty() && finestreCaricate() > 2) {
        platform::dialogs().message(v.soloFinestra, windowTitle());
        // A window in the MDI area has its QMdiSubWindow as parent; closing that removes the frame
        // together with its content.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frm->parentWidget()))
            sub->close();
        return;
    }
    // A negative page means that the entry asks for none.
    if (v.pagina >= 0)
        if (auto* tab = frm->findChild<QTabWidget*>(v.tab))
            tab->setCurrentIndex(v.pagina);
    if (!v.cfp.isEmpty())
        shell::impostaValoreCampo(frm->findChild<QWidget*>(QStringLiteral("CFP")), v.cfp);
    if (v.registroUnico) {
        const auto risposta = platform::dialogs().message(
            QStringLiteral(
                "La stampa dei singoli registri iva è obsoleta\r\nSI= apro 'stampa registro iva unico'\r\nNO "
                "= proseguo con la stampa dei singoli registri"),
            windowTitle(), platform::Buttons::YesNo);
        // Anything but yes leaves the window already opened in use; yes closes it and opens the
        // single register in its place.
        if (risposta != platform::Answer::Yes)
            return;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frm->parentWidget()))
            sub->close();
        ge_.ApreForm(QStringLiteral("STRegistroIvaUnico"), 34, 0, 99);
    }
}

void General::mostraEditorDiritti() {
    // Only for whom the editor itself lets in.
    if (QAction* a = voce(QStringLiteral("apreabutenti")))
        a->setVisible(quendal::GestisceUtentiMenu(ge_));
}

void General::selezioneArchivi() {
    chiudeSfondo();
    selezioneArchivi_();
    mostraEditorDiritti(); // the level may differ in the company chosen
    if (QAction* a = voce(QStringLiteral("ApreRitenuteAcconto"))) {
        a->setVisible(false);
        // Read after the selection, since dbx may now name another company; only the exact text
        // "SI" shows the entry.
        a->setVisible(ge_.readinifile(QStringLiteral("config"), QStringLiteral("RITENUTAACCONTO"), ge_.dbx, {}) ==
                      QLatin1String("SI"));
    }
}

// ---- toolbar and year selector

void General::creaToolbar() {
    toolbar1_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar1_->setMovable(false);
    toolbar1_->setIconSize(QSize(22, 22));
    aggiornamento_ = new QLineEdit(QStringLiteral("000"), toolbar1_);
    aggiornamento_->setObjectName(QStringLiteral("Aggiornamento"));
    aggiornamento_->setReadOnly(true);
    aggiornamento_->setFocusPolicy(Qt::NoFocus);
    aggiornamento_->setFixedWidth(aggiornamento_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8);
    aggiornamento_->setAlignment(Qt::AlignCenter);
    aggiornamento_->setToolTip(QStringLiteral("Aggiornamento archivi"));
    toolbar1_->addWidget(aggiornamento_);
    toolbar1_->addSeparator();

    frame1_ = new QFrame(toolbar1_);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* links = new QHBoxLayout(frame1_);
    links->setContentsMargins(4, 0, 4, 0);
    links->setSpacing(12);
    auto* image2 = new QLabel(frame1_);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(20, 20));
    image2->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the release of the mouse on the picture is caught in
    // eventFilter.
    image2->installEventFilter(this);
    links->addWidget(image2);
    QLabel* label1 = Collegamenti::Etichetta(frame1_, "Label1", QStringLiteral("manuale"));
    QLabel* label2 = Collegamenti::Etichetta(frame1_, "Label2", QStringLiteral("guida rapida"));
    QLabel* label3 = Collegamenti::Etichetta(frame1_, "Label3", QStringLiteral("manuale di contabilità"));
    QLabel* label4 = Collegamenti::Etichetta(frame1_, "Label4", QStringLiteral("video corsi"));
    for (QLabel* l : {label1, label2, label3, label4})
        links->addWidget(l);
    // The address is worked out at the click and not here, so it follows the state of Globale at
    // that moment.
    connect(label1, &QLabel::linkActivated, this,
            [this] { Collegamenti::Apre(ge_, this, Collegamenti::Manuale(ge_)); });
    connect(label2, &QLabel::linkActivated, this, [this] { ge_.ApreHelp(QStringLiteral("ZZGeneral-QvHelp1"), 100); });
    connect(label3, &QLabel::linkActivated, this, [this] { Collegamenti::ApreManualeContabilita(ge_, this); });
    connect(label4, &QLabel::linkActivated, this,
            [this] { Collegamenti::ApreIndirizzo(ge_, this, Collegamenti::VideoCorso(ge_)); });
    toolbar1_->addWidget(frame1_);

    auto* spazio = new QWidget(toolbar1_);
    // Takes up the free width and so pushes the year and currency boxes to the right edge.
    spazio->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar1_->addWidget(spazio);

    // The year box is entered only on purpose: a click, or Alt+N while no other window is open (the only time a
    // year may change; the letter is then free of the windows' own). Tab and the activation of this window pass it.
    text1_ = new QLabel(QStringLiteral("An&no"), toolbar1_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setContentsMargins(4, 0, 4, 0);
    toolbar1_->addWidget(text1_);
    anno_ = new QComboBox(toolbar1_);
    anno_->setObjectName(QStringLiteral("Anno"));
    anno_->setMinimumContentsLength(5);
    anno_->setFocusPolicy(Qt::ClickFocus);
    anno_->installEventFilter(this);
    // As buddy of the label, the box receives the focus on the label's Alt letter;
    // finestreCambiate removes the "&" to switch this off.
    text1_->setBuddy(anno_);
    toolbar1_->addWidget(anno_);
    vscroll1_ = new QScrollBar(Qt::Vertical, toolbar1_);
    vscroll1_->setObjectName(QStringLiteral("VScroll1"));
    // The value of the bar is an index into the year box, so its range has to follow the number of
    // years listed there.
    vscroll1_->setRange(0, 0);
    vscroll1_->setSingleStep(1);
    vscroll1_->setPageStep(1);
    vscroll1_->setFixedSize(18, anno_->sizeHint().height());
    toolbar1_->addWidget(vscroll1_);
    valuta_ = new QLineEdit(QStringLiteral("Valuta"), toolbar1_);
    valuta_->setObjectName(QStringLiteral("Valuta"));
    valuta_->setReadOnly(true);
    valuta_->setFocusPolicy(Qt::NoFocus);
    valuta_->setAlignment(Qt::AlignCenter);
    valuta_->setFixedWidth(valuta_->fontMetrics().horizontalAdvance(QStringLiteral("VALUTAXX")) + 8);
    toolbar1_->addWidget(valuta_);

    // valueChanged comes also when code sets the bar, which Anno_Click relies on. The box is
    // connected through activated, which only a user's choice sends, so setting its index from
    // code does not loop back.
    connect(vscroll1_, &QScrollBar::valueChanged, this, &General::VScroll1_Change);
    connect(anno_, &QComboBox::activated, this, &General::Anno_Click);
}

void General::VScroll1_Change(int valore) {
    chiudeSfondo();
    if (anno_->count() == 0)
        return;
    if (finestreCaricate() > 1) {
        platform::dialogs().message(QStringLiteral("per cambiare anno chiudere prima tutte le finestre"),
                                    windowTitle());
        // Without the blocker, putting the bar back would call this method again. The box has not
        // moved yet, so its index is still that of the working year.
        const QSignalBlocker blocco(vscroll1_);
        vscroll1_->setValue(anno_->currentIndex());
        return;
    }
    WaitCursor attesa;
    anno_->setCurrentIndex(valore);
    // Anno is set first because the currency look-up below searches by it.
    ge_.Anno = anno_->currentText().toInt();
    ge_.Euro = ge_.RicTabN(QStringLiteral("contabilita"), QStringLiteral("ANNI"), QStringLiteral("ANNO"), ge_.Anno,
                           QStringLiteral("EURO"))
                   .toBool();
    setValuta(ge_.Euro ? QStringLiteral("EURO") : QStringLiteral("LIRE"));
}

void General::Anno_Click(int indice) {
    // A year chosen in the list goes through the scroll bar, so it is refused or taken exactly as a step is.
    const int mostrato = vscroll1_->value();
    if (indice == mostrato)
        return;
    // With the bar at 2 and a choice of 5, the box returns to 2 and the bar goes to 5, which runs
    // VScroll1_Change. If that refuses, the bar goes back to 2 and the box already shows the right
    // year.
    anno_->setCurrentIndex(mostrato);
    vscroll1_->setValue(indice);
}

void General::finestreCambiate() {
    const bool sola = finestreCaricate() == 1;
    text1_->setText(sola ? QStringLiteral("An&no") : QStringLiteral("Anno"));
    // The last window gone: the menu bar keeps the focus, so that neither Qt nor a later activation of this window
    // gives it to the year box, where an arrow key would change the working year.
    if (sola && !area_->activeSubWindow())
        menuBar()->setFocus(Qt::OtherFocusReason);
}

void General::setValuta(const QString& text) {
    valuta_->setText(text);
}

void General::setAggiornamento(const QString& text) {
    aggiornamento_->setText(text);
}

QStatusBar* General::statusbar1() {
    return statusBar();
}

// ---- child windows and the background window

int General::finestreCaricate() const {
    // Starts at 1 for the main window, so two visible children give 3. Callers compare with 1, or
    // with 2 when they have just opened a window themselves.
    int n = 1;
    for (QMdiSubWindow* sw : area_->subWindowList())
        if (sw != sfondoSub_ && !sw->isHidden())
            ++n;
    return n;
}

Sfondo* General::sfondo() const {
    return sfondoSub_ ? qobject_cast<Sfondo*>(sfondoSub_->widget()) : nullptr;
}

void General::mostraSfondo(bool conCollegamenti) {
    // Made on the first call; a later one reuses it and only changes the links, the active window
    // and the position.
    if (!sfondoSub_) {
        auto* s = new Sfondo(ge_);
        sfondoSub_ = area_->addSubWindow(s);
        sfondoSub_->setAttribute(Qt::WA_DeleteOnClose);
        sfondoSub_->setWindowTitle(s->windowTitle());
        sfondoSub_->resize(Sfondo::larghezzaPer(width(), logicalDpiX()), Sfondo::AltezzaProgetto);
        sfondoSub_->show();
    }
    sfondo()->Frame1()->setVisible(conCollegamenti);
    area_->setActiveSubWindow(sfondoSub_);
    collocaSfondo();
}

void General::chiudeSfondo() {
    if (!sfondoSub_)
        return;
    QMdiSubWindow* sub = sfondoSub_;
    // Cleared before closing, because close can activate another child and run handlers that look
    // at this pointer.
    sfondoSub_ = nullptr;
    // Gone at once, so that nothing counting the child windows still finds it.
    if (sub->close())
        delete sub;
}

void General::collocaSfondo() {
    if (!sfondoSub_)
        return;
    // The width follows the main window, while the height stays as it is.
    sfondoSub_->setGeometry(0, 0, Sfondo::larghezzaPer(width(), logicalDpiX()), sfondoSub_->height());
}

bool General::eventFilter(QObject* watched, QEvent* event) {
    // In the year box the arrows and typing only open the list: a year is taken when it is chosen there with Enter
    // or a click, never by a key that merely moves, nor by the wheel passing over it.
    if (watched == anno_ && event->type() == QEvent::Wheel)
        return true;
    if (watched == anno_ && event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        switch (ke->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            anno_->showPopup();
            return true;
        default:
            // Letters and digits are dropped without opening the list, since the box would
            // otherwise jump to a matching year. Enter, Escape and Tab carry no letter or digit
            // and pass on.
            if (!ke->text().isEmpty() && ke->text().front().isLetterOrNumber())
                return true;
        }
    }
    if (watched == area_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* me = static_cast<QMouseEvent*>(event);
        // Shift must be the only modifier held: with Ctrl as well, the comparison fails and the
        // press goes on as usual.
        if (me->button() == Qt::RightButton && me->modifiers() == Qt::ShiftModifier) {
            mostraSfondo(true);
            return true;
        }
    } else if (frame1_ && watched == frame1_->findChild<QLabel*>(QStringLiteral("Image2")) &&
               event->type() == QEvent::MouseButtonRelease) {
        // Any mouse button released on the picture opens the site.
        Collegamenti::ApreIndirizzo(ge_, this, Collegamenti::SitoWeb(ge_));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace shell
