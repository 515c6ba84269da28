/*
 * Builds the window that guides the user through the year-end operations and starts their runs.
 * The constructor creates five pages and Form_Load fills them afterwards from the settings and the
 * current year; buttons on the first page lead to the others. The confirm handlers follow one
 * path: collect the fields, check them, ask, run, show a refusal or the result, and close the
 * window. The carry-over works differently in that pLetturaSaldi_Click first loads the balances
 * into saldi_, the user may drop lines, and pConfermaSaldi_Click passes on what is left. saldi_
 * and the visible list must therefore stay in step, row by row.
 */
#include "Contabilita/yearend/ChiusureAperture.h"

#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/EuroLire.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/General.h"
#include "Contabilita/yearend/TrasportoSaldi.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Globale/Passi.h"
#include "Mpu/Mpu.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/Letterale.h"
#include "platform/RegularFile.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QDir>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace yearend {

namespace {

using platform::s;

// Restricted to plain accounts, so customer and supplier summary accounts are not offered.
const QString kConti = QStringLiteral("SELECT * FROM zConti WHERE CFP='P'");
// The comparison is by text order: "12" falls between "1" and "9" and is left out, while "APE"
// sorts after "9" and stays.
const QString kCausali = QStringLiteral("select * from Causali where (cod<'1' or cod>'9')");

// The start page's explanations, each line closed by CR LF.
const char* const kTesto2[] = {
    "Il trasporto provvisorio saldi di apertura si esegue all’inizio dell’anno senza aver ancora chiuso l’anno ",
    "precedente appena sono state completate sull’anno precedente le registrazioni di banca e cassa. In ",
    "questo modo, sul nuovo anno, verrà evidenziato un saldo attendibile perlomeno sui clienti e fornitori.",
    "I saldi provvisori non vengono evidenziati sul libro giornale e verranno automaticamente eliminati ",
    "effettuando il trasporto definitivo. Il trasporto provvisorio (causale APEX) può essere ripetuto più volte ed ",
    "il programma sostituisce automaticamente i precedenti saldi. ",
};
const char* const kTesto1[] = {
    "Dopo aver effettuato TUTTE le operazioni contabili sull’anno precedente (rimanenze magazzino, ratei e ",
    "risconti, ammortamenti, ecc.) si può procedere con il giro dei conti economici a perdite e profitti.",
};
const char* const kTesto4[] = {
    "Si tratta di una semplice operazione che gira l’utile o la perdita di esercizio su un conto patrimoniale. ",
    "Bisognerà poi destinare l'utile agli opportuni conti tramite una registrazione manuale.",
};
const char* const kTesto3[] = {
    "Completate tutte le registrazioni contabili sull’anno precedente e rilevato l’utile (o perdita) di esercizio si ",
    "può effettuare il trasporto saldi definitivo che crea le opportune (causale APE) registrazioni sul nuovo ",
    "anno ed elimina gli eventuali saldi provvisori.",
};
const char* const kTesto5[] = {
    "Si tratta di un operazione che alcuni considerano superflua: serve semplicemente per girocontare i ",
    "patrimoniali ed ottenere un bilancio con tutti i saldi a zero.",
};

// Taking the array by reference lets the compiler supply its length. The text is decoded as UTF-8
// because it holds accented letters and typographic apostrophes.
template <size_t N> QString righe(const char* const (&testo)[N]) {
    QString t;
    for (const char* r : testo)
        t += QString::fromUtf8(r) + QStringLiteral("\r\n");
    return t;
}

// The parent widget owns the label. Word wrap is needed for the long explanations, which would
// otherwise force the window wide.
QLabel* etichetta(QWidget* padre, const char* nome, const QString& testo) {
    auto* l = new QLabel(testo, padre);
    l->setObjectName(QLatin1String(nome));
    l->setWordWrap(true);
    return l;
}

QGroupBox* riquadro(QWidget* padre, const char* nome, const QString& caption) {
    auto* g = new QGroupBox(caption, padre);
    g->setObjectName(QLatin1String(nome));
    return g;
}

} // namespace

ChiusureAperture::ChiusureAperture(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("ChiusureAperture"));
    setWindowTitle(QStringLiteral("Operazioni automatiche di apertura e chiusura"));
    auto* layout = new QVBoxLayout(this);
    pagine_ = new QTabWidget(this);
    pagine_->setObjectName(QStringLiteral("SSTab1"));
    pagine_->tabBar()->hide(); // the buttons choose the page
    // The order of these calls fixes the page numbers used by setCurrentIndex: 0 start, 1
    // balances, 2 revenue and cost, 3 profit or loss, 4 balance sheet. A page inserted in between
    // would send the buttons to the wrong place. addTab also makes the tab widget the owner of the
    // pages, which are created without a parent.
    pagine_->addTab(paginaIniziale(), QStringLiteral("Videata iniziale"));
    pagine_->addTab(paginaSaldi(), QStringLiteral("Trasporto saldi"));
    pagine_->addTab(paginaEconomici(), QStringLiteral("Giro economici"));
    pagine_->addTab(paginaUtile(), QStringLiteral("Giro utile/perdita"));
    pagine_->addTab(paginaPatrimoniali(), QStringLiteral("Giro patrimoniali"));
    layout->addWidget(pagine_);
}

// Closes the calling window, then opens this one and closes it again if too many windows are
// loaded.
void ChiusureAperture::apreDa(Globale& ge, QWidget* chiamante) {
    auto* suo = qobject_cast<QMdiSubWindow*>(chiamante->parentWidget());
    // Inside an MDI area the frame around the caller is what has to close. A close that is refused
    // returns false, and nothing is opened.
    if (!(suo ? suo->close() : chiamante->close()))
        return;
    QWidget* f = ge.ApreForm(QStringLiteral("ChiusureAperture"), 76, {}, 99);
    auto* general = dynamic_cast<shell::General*>(ge.MdiFrm);
    // The count is taken with the new window already open, so the limit must allow for it.
    if (!f || !general || general->finestreCaricate() <= 2)
        return;
    platform::dialogs().message(s("chiudere prima le altre finestre"), general->windowTitle());
    // Closes the MDI frame that holds the form, so that no empty frame remains.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
        sub->close();
}

QWidget* ChiusureAperture::paginaIniziale() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* frame = riquadro(p, "Frame7", {});
    auto* f = new QVBoxLayout(frame);
    // One row per operation, in the order in which they are numbered for the user. Operations 1
    // and 4 share the balances page and differ in the check box they set.
    const struct {
        const char* numero;
        const char* nome;
        const char* caption;
        const char* testo;
        QString spiegazione;
        std::function<void()> azione;
    } operazioni[] = {
        {"1)", "P_TrasportoSaldiProvvisorio", "Trasporto saldi apertura provvisorio", "Text2", righe(kTesto2),
         [this] {
             // The box is set before the balances are read, and pConfermaSaldi_Click later takes
             // the kind of carry-over from it. Reading at once means the list is filled when the
             // user sees the page.
             pagine_->setCurrentIndex(1);
             TrasportoDefinitivo_->setChecked(false);
             pLetturaSaldi_Click();
         }},
        {"2)", "P_GiroEconomici", "Giro Ricavi a Perdite e profitti e Perdite e profitti a Costi", "Text1",
         righe(kTesto1), [this] { pagine_->setCurrentIndex(2); }},
        {"3)", "P_GiroUtilePerdita",
         "Giro  Perdite e profitti a Utile esercizio o Perdita esercizio a Perdite e profitti", "Text4", righe(kTesto4),
         [this] { pagine_->setCurrentIndex(3); }},
        {"4)", "P_TrasportoSaldiDefinitivo", "Trasporto saldi apertura  definitivo", "Text3", righe(kTesto3),
         [this] {
             pagine_->setCurrentIndex(1);
             // The same page as operation 1, now with the box ticked, so the run will be a
             // definitive one.
             TrasportoDefinitivo_->setChecked(true);
             pLetturaSaldi_Click();
         }},
        {"5)", "P_GiroPatrimoniali", "Chiusura patrimoniali", "Text5", righe(kTesto5),
         [this] { pagine_->setCurrentIndex(4); }},
    };
    for (const auto& o : operazioni) {
        auto* riga = new QHBoxLayout;
        riga->addWidget(new QLabel(QLatin1String(o.numero), frame));
        auto* b = shell::nuovoPulsante(frame, QLatin1String(o.nome), QString::fromUtf8(o.caption));
        // The connection keeps its own copy of the action, so it still works after this local
        // table is gone.
        connect(b, &QPushButton::clicked, this, o.azione);
        riga->addWidget(b);
        // Trimming removes the CR LF that righe puts after the last line, which would show as an
        // empty line in the label.
        auto* t = etichetta(frame, o.testo, o.spiegazione.trimmed());
        riga->addWidget(t, 1);
        f->addLayout(riga);
    }
    v->addWidget(frame);
    v->addWidget(etichetta(p, "Label3",
                           s("Queste funzioni creano delle registrazioni contabili in primanota che possono essere "
                             "manualmente eliminate o modificate con ‘movimenti non iva - primanota’")));
    v->addWidget(etichetta(p, "Label7",
                           s("Attenzione verificare:  che sul piano dei conti e sui mastri sia correttamente impostata "
                             "la casella patrimoniale/economico e che i conti transitori abbiano il saldo = 0 ")));
    v->addStretch(1);
    return p;
}

// Goes back to the first page and leaves the fields as they are, so values already typed are still
// there on return.
QPushButton* ChiusureAperture::indietro(QWidget* pagina, const char* nome) {
    auto* b = shell::nuovoPulsante(pagina, QLatin1String(nome), QStringLiteral("<- indietro"));
    connect(b, &QPushButton::clicked, this, [this] { pagine_->setCurrentIndex(0); });
    return b;
}

// Builds an account search field. It does not connect the saving of the setting: callers do that,
// because C_ProfittiPerdite2_ mirrors another field and has no key of its own. With archivio false
// the field does not open the account archive, as is done for the counter account, whose lookups
// follow the archive chosen for the carry-over.
Rt* ChiusureAperture::conto(QWidget* padre, const char* nome, const QString& caption, bool archivio) {
    shell::OpzioniRicerca o;
    o.eventoBinocolo = true;
    if (archivio)
        o.eventoLibero = QStringLiteral("Conti");
    Rt* r = shell::nuovaRicerca(padre, QLatin1String(nome), caption, kConti, o);
    // Capitals are forced on input for account codes, as they are for causals below.
    r->setMaiuscolo(true);
    connect(r, &Rt::BinocoloClick, this, [this, r] { shell::FATT::ApreVisPdc(ge_, r, true); });
    if (archivio)
        connect(r, &Rt::EventoLibero, this, [this](const QVariant& v) {
            shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("Conti"), v);
        });
    return r;
}

// Unlike conto, this connects the saving itself, since the causal fields built here are all
// settings with a key.
Rt* ChiusureAperture::causale(QWidget* padre, const char* nome, const QString& caption) {
    Rt* r =
        shell::nuovaRicerca(padre, QLatin1String(nome), caption, kCausali, {.eventoLibero = QStringLiteral("Causali")});
    r->setMaiuscolo(true);
    connect(r, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("Causali"), v);
    });
    salvaAllUscita(r);
    return r;
}

IDati* ChiusureAperture::data(QWidget* padre, const char* nome, const QString& caption) {
    return shell::nuovoCampo(padre, QLatin1String(nome), caption, 11);
}

QWidget* ChiusureAperture::paginaSaldi() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* frame = riquadro(p, "Frame2", QStringLiteral("Trasporto saldi apertura"));
    auto* f = new QVBoxLayout(frame);
    NuovoAnnoSaldi_ = shell::nuovoCampo(frame, QStringLiteral("NuovoAnnoSaldi"), {}, 13, {.lunghezza = 4});
    // The year is not for the user to change: Form_Load sets it to the current year plus one, and
    // the confirm handler reads it back from here.
    NuovoAnnoSaldi_->setEnabled(false);
    f->addWidget(NuovoAnnoSaldi_);
    DtSaldi_ = data(frame, "DtSaldi", QStringLiteral("Data registrazione"));
    // This date is checked against the new year, while the other pages check theirs against the
    // current one. The year is read when the field is left, because it is not yet set while the
    // page is being built.
    connect(DtSaldi_, &IDati::LostFocus, this, [this] { avvisiData(DtSaldi_, NuovoAnnoSaldi_->Value().toInt()); });
    f->addWidget(DtSaldi_);
    Contropartita_ = conto(frame, "Contropartita", QStringLiteral("Contropartita apertura"), false);
    salvaAllUscita(Contropartita_);
    f->addWidget(Contropartita_);
    TrasportoDefinitivo_ = new QCheckBox(QStringLiteral("Trasporto Definitivo Saldi"), frame);
    TrasportoDefinitivo_->setObjectName(QStringLiteral("TrasportoDefinitivo"));
    f->addWidget(TrasportoDefinitivo_);
    // Left empty here; Form_Load writes the text with the two years in it.
    Label9_ = etichetta(frame, "Label9", {});
    f->addWidget(Label9_);
    ListSaldi_ = new QListWidget(frame);
    ListSaldi_->setObjectName(QStringLiteral("ListSaldi"));
    // The rows are laid out in columns by character count, so they line up only in a fixed-width
    // font. The style hint asks for a similar one where Courier New is not installed.
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::TypeWriter);
    ListSaldi_->setFont(fisso);
    ListSaldi_->setMinimumHeight(74);
    // A line activated (double-click or Enter) is left out of the carry-over.
    connect(ListSaldi_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The row number is also the index into saldi_, so it is read before anything is removed
        // and checked against the vector's size.
        const int riga = ListSaldi_->row(item);
        if (riga < 0 || riga >= int(saldi_.size()))
            return;
        // Both sides lose the same row: activating row 2 erases saldi_[2] and takes item 2 off the
        // list. Removing just one would make later activations drop the wrong balance. takeItem
        // gives up ownership, hence the delete. A new reading of the balances brings dropped lines
        // back.
        saldi_.erase(saldi_.begin() + riga);
        delete ListSaldi_->takeItem(riga);
    });
    ListSaldi_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The context-menu click opens no menu here; it raises the list's minimum height from 74 to
    // 130.
    connect(ListSaldi_, &QListWidget::customContextMenuRequested, this, [this] { ListSaldi_->setMinimumHeight(130); });
    f->addWidget(ListSaldi_);
    auto* pulsanti = new QHBoxLayout;
    auto* lettura =
        shell::nuovoPulsante(frame, QStringLiteral("pLetturaSaldi"), QStringLiteral("Lettura saldi anno...."));
    connect(lettura, &QPushButton::clicked, this, &ChiusureAperture::pLetturaSaldi_Click);
    auto* conferma =
        shell::nuovoPulsante(frame, QStringLiteral("pConfermaSaldi"), QStringLiteral("Conferma trasporto saldi"));
    connect(conferma, &QPushButton::clicked, this, &ChiusureAperture::pConfermaSaldi_Click);
    // The advanced options show with the context-menu click or key.
    auto* opzioni =
        shell::nuovoPulsante(frame, QStringLiteral("pOpzAvanzateSaldi"), QStringLiteral("opzioni avanzate"));
    opzioni->setContextMenuPolicy(Qt::CustomContextMenu);
    // The frame is created further down. The lambda reads the member when the signal arrives, by
    // which time it is set.
    connect(opzioni, &QPushButton::customContextMenuRequested, this,
            [this] { FrameOpzAvanzateSaldi_->setVisible(!FrameOpzAvanzateSaldi_->isVisible()); });
    pulsanti->addWidget(lettura);
    pulsanti->addWidget(conferma);
    pulsanti->addWidget(opzioni);
    f->addLayout(pulsanti);

    FrameOpzAvanzateSaldi_ = riquadro(frame, "FrameOpzAvanzateSaldi", {});
    auto* a = new QVBoxLayout(FrameOpzAvanzateSaldi_);
    File1Saldi_ = new QListWidget(FrameOpzAvanzateSaldi_);
    File1Saldi_->setObjectName(QStringLiteral("File1Saldi"));
    File1Saldi_->setToolTip(QStringLiteral("doppio click per selezionare"));
    // The list holds bare file names, so the INI directory is put in front to obtain the full
    // path.
    connect(File1Saldi_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { scegliArchivio(ge_.DirIni + u'/' + item->text()); });
    a->addWidget(File1Saldi_);
    // The target is only ever an archive named by a company INI file: its path is shown, not typed.
    NuovoNomeDbCont2Saldi_ = new QLineEdit(FrameOpzAvanzateSaldi_);
    NuovoNomeDbCont2Saldi_->setObjectName(QStringLiteral("NuovoNomeDbCont2Saldi"));
    NuovoNomeDbCont2Saldi_->setReadOnly(true);
    a->addWidget(NuovoNomeDbCont2Saldi_);
    // Starts hidden; the options button toggles it.
    FrameOpzAvanzateSaldi_->hide();
    f->addWidget(FrameOpzAvanzateSaldi_);
    v->addWidget(frame);
    v->addWidget(indietro(p, "Command1"));
    return p;
}

QWidget* ChiusureAperture::paginaEconomici() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* frame =
        riquadro(p, "Frame3", QStringLiteral("Giro Ricavi a Perdite e profitti e Perdite e profitti a Costi"));
    auto* f = new QVBoxLayout(frame);
    C_ProfittiPerdite_ = conto(frame, "C_ProfittiPerdite", QStringLiteral("Conto Profitti e Perdite"));
    salvaAllUscita(C_ProfittiPerdite_);
    // The next page shows the same account in a disabled field, so the value is copied there when
    // this one is left. That field is created later, by paginaUtile, and is read through the
    // member when the signal arrives.
    connect(C_ProfittiPerdite_, &Rt::LostFocus, this,
            [this] { C_ProfittiPerdite2_->setValue(C_ProfittiPerdite_->Value()); });
    f->addWidget(C_ProfittiPerdite_);
    Cau_ProfittiPerdite_ = causale(frame, "Cau_ProfittiPerdite", QStringLiteral("Causale giro"));
    f->addWidget(Cau_ProfittiPerdite_);
    DtGiroEcon_ = data(frame, "DtGiroEcon", QStringLiteral("Data registrazione"));
    connect(DtGiroEcon_, &IDati::LostFocus, this, [this] { avvisiData(DtGiroEcon_, ge_.Anno); });
    f->addWidget(DtGiroEcon_);
    auto* b =
        shell::nuovoPulsante(frame, QStringLiteral("pConfermaEconomici"), QStringLiteral("Conferma giro economici"));
    connect(b, &QPushButton::clicked, this, &ChiusureAperture::pConfermaEconomici_Click);
    f->addWidget(b);
    v->addWidget(frame);
    v->addWidget(indietro(p, "Command2"));
    v->addStretch(1);
    return p;
}

QWidget* ChiusureAperture::paginaUtile() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* frame =
        riquadro(p, "Frame1",
                 QStringLiteral("Giro  Perdite e profitti a Utile esercizio o Perdita esercizio a Perdite e profitti"));
    auto* f = new QVBoxLayout(frame);
    C_ProfittiPerdite2_ = conto(frame, "C_ProfittiPerdite2", QStringLiteral("Conto Profitti e Perdite"));
    // A copy for display: the account is changed on the previous page, and pConfermaUtile_Click
    // reads it from there.
    C_ProfittiPerdite2_->setEnabled(false);
    f->addWidget(C_ProfittiPerdite2_);
    C_UtilePerdita_ = conto(frame, "C_UtilePerdita", QStringLiteral("Conto utile/perdita esercizio"));
    // The account is saved when the field is left, whether or not the run is then confirmed.
    salvaAllUscita(C_UtilePerdita_);
    f->addWidget(C_UtilePerdita_);
    Cau_UtilePerdita_ = causale(frame, "Cau_UtilePerdita", QStringLiteral("Causale giro"));
    f->addWidget(Cau_UtilePerdita_);
    DtGiroUtPer_ = data(frame, "DtGiroUtPer", QStringLiteral("Date registrazione"));
    connect(DtGiroUtPer_, &IDati::LostFocus, this, [this] { avvisiData(DtGiroUtPer_, ge_.Anno); });
    f->addWidget(DtGiroUtPer_);
    auto* b =
        shell::nuovoPulsante(frame, QStringLiteral("pConfermaUtile"), QStringLiteral(" Conferma giro utile perdita"));
    connect(b, &QPushButton::clicked, this, &ChiusureAperture::pConfermaUtile_Click);
    f->addWidget(b);
    v->addWidget(frame);
    v->addWidget(indietro(p, "Command3"));
    v->addStretch(1);
    return p;
}

QWidget* ChiusureAperture::paginaPatrimoniali() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* frame = riquadro(p, "Frame4", QStringLiteral("Chiusura patrimoniali"));
    auto* f = new QVBoxLayout(frame);
    C_Chiusura_ = conto(frame, "C_Chiusura", QStringLiteral("Conto chiusura patrimoniali"));
    // The name given to the field above is what finds its INI key, so renaming the field would cut
    // it off from its setting.
    salvaAllUscita(C_Chiusura_);
    f->addWidget(C_Chiusura_);
    Cau_Chiusura_ = causale(frame, "Cau_Chiusura", QStringLiteral("Causale chiusura"));
    f->addWidget(Cau_Chiusura_);
    DtGiroPatr_ = data(frame, "DtGiroPatr", QStringLiteral("Data registrazione"));
    // The closing entries belong to the current year, so the date is checked against that year.
    connect(DtGiroPatr_, &IDati::LostFocus, this, [this] { avvisiData(DtGiroPatr_, ge_.Anno); });
    f->addWidget(DtGiroPatr_);
    auto* b =
        shell::nuovoPulsante(frame, QStringLiteral("pConfermaChiusura"), QStringLiteral("Conferma chiusura conti"));
    connect(b, &QPushButton::clicked, this, &ChiusureAperture::pConfermaChiusura_Click);
    f->addWidget(b);
    v->addWidget(frame);
    v->addWidget(indietro(p, "Command4"));
    v->addStretch(1);
    return p;
}

// Stores the field in the company INI file when it loses focus. The key comes from the object name
// through chiaveImpostazione, so a field passed here needs a row in that table: Contropartita, for
// example, is written as ContropartitaApertura. An emptied field stores an empty value, which is
// read back as no setting.
void ChiusureAperture::salvaAllUscita(Rt* campo) {
    connect(campo, &Rt::LostFocus, this, [this, campo] {
        ge_.WritePrivateProfileStringx(QStringLiteral("config"), chiaveImpostazione(campo->objectName()), valore(campo),
                                       ge_.dbx);
    });
}

// Runs the two date checks of Creamov and uses no result from them, so leaving the field is not
// prevented. The database is opened for this one call and closed again.
void ChiusureAperture::avvisiData(IDati* campo, int anno) {
    const QDate d = campo->Value().toDate();
    ledger::Creamov cm(ge_);
    cm.ControlloAnnoData(d, false, anno);
    auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    cm.DataAntecedenteLibroGiornale(*db, d);
    db->mClose();
}

// Fills the pages the constructor built. The order matters for the counter account: choosing an
// archive clears it, so the settings are put in after that.
void ChiusureAperture::Form_Load() {
    pagine_->setCurrentIndex(0);
    const int nuovo = ge_.Anno + 1;
    NuovoAnnoSaldi_->setValue(nuovo);
    Label9_->setText(QStringLiteral("elenco saldi conti patrimoniali esercizio contabile ") +
                     QString::number(ge_.Anno) + QStringLiteral(" che verranno trasportati sul ") +
                     QString::number(nuovo));
    // Until an archive is chosen the counter account is looked up in the company's own.
    Contropartita_->setDatabaseName(ge_.Db(QStringLiteral("contabilita")));
    File1Saldi_->clear();
    const QStringList file = platform::listFiles(ge_.DirIni);
    File1Saldi_->addItems(file);
    // Looks for the company's own INI file in the list and makes it the starting target. Paths are
    // compared as text, so directory and name must be joined exactly as in ge_.dbx. Without a
    // match no archive is chosen and the user has to pick one.
    for (int i = 0; i < File1Saldi_->count(); ++i)
        if (ge_.DirIni + u'/' + File1Saldi_->item(i)->text() == ge_.dbx) {
            File1Saldi_->setCurrentRow(i);
            // Called directly because making a row current does not raise itemActivated.
            scegliArchivio(ge_.dbx);
            break;
        }
    // The opening entries default to the first day of the new year; the closing entries below
    // default to the last day of the current one.
    DtSaldi_->setValue(QDate(nuovo, 1, 1));
    const QString archivio = ge_.Db(QStringLiteral("contabilita"));
    // Search fields need their database before they receive a value, so this loop comes ahead of
    // the setValue calls below.
    for (Rt* r : {C_ProfittiPerdite_, C_ProfittiPerdite2_, C_UtilePerdita_, C_Chiusura_, Cau_ProfittiPerdite_,
                  Cau_UtilePerdita_, Cau_Chiusura_})
        r->setDatabaseName(archivio);
    for (IDati* d : {DtGiroEcon_, DtGiroUtPer_, DtGiroPatr_})
        d->setValue(QDate(ge_.Anno, 12, 31));
    auto db = ge_.E().OpenDatabase(archivio, &ge_);
    const ImpostazioniChiusure i = leggeImpostazioni(ge_, *db);
    // The settings are already copied into i, so the database can be closed before the fields are
    // filled.
    db->mClose();
    Contropartita_->setValue(i.ContropartitaApertura);
    C_ProfittiPerdite_->setValue(i.C_ProfittiPerdite);
    // Both fields start from the same setting, which keeps the mirrored one equal before the first
    // loss of focus.
    C_ProfittiPerdite2_->setValue(i.C_ProfittiPerdite);
    C_UtilePerdita_->setValue(i.C_UtilePerdita);
    Cau_ProfittiPerdite_->setValue(i.Cau_ProfittiPerdite);
    Cau_UtilePerdita_->setValue(i.Cau_UtilePerdita);
    C_Chiusura_->setValue(i.C_Chiusura);
    Cau_Chiusura_->setValue(i.Cau_Chiusura);
}

// Makes the archive named by an INI file the target of the carry-over. When archivioDaIni refuses,
// the reason is shown and the path becomes empty, so the previous target does not stay in place
// unnoticed.
void ChiusureAperture::scegliArchivio(const QString& iniDitta) {
    const auto archivio = archivioDaIni(ge_, iniDitta);
    if (const auto* r = std::get_if<quendal::Rifiuto>(&archivio))
        avvisa(r->messaggio);
    iniSaldi_ = iniDitta;
    NuovoNomeDbCont2Saldi_->setText(std::holds_alternative<QString>(archivio) ? std::get<QString>(archivio)
                                                                              : QString());
    // An account code is valid in the archive it was chosen from, so the old one is cleared before
    // the field is pointed at the new archive.
    Contropartita_->setValue(QVariant());
    Contropartita_->setDatabaseName(NuovoNomeDbCont2Saldi_->text());
}

// Trimming turns a field of blanks into an empty string, which the checks treat as missing.
QString ChiusureAperture::valore(Rt* campo) const {
    return campo->Value().toString().trimmed();
}

void ChiusureAperture::avvisa(const QString& testo) {
    platform::dialogs().message(testo, windowTitle());
}

// Returns true when the user agrees; the callers give up the operation otherwise.
bool ChiusureAperture::chiede(const QString& testo) {
    return quendal::MostraPassi({{quendal::Passo::Domanda, testo}}, windowTitle(), this);
}

// True means refused, and the caller must stop. A refusal without text stays silent, because its
// reason has already been shown, as when the numbering lock is not obtained.
bool ChiusureAperture::mostraRifiuto(const quendal::Esito& e) {
    if (!e)
        return false;
    if (!e->messaggio.isEmpty())
        avvisa(e->messaggio);
    return true;
}

void ChiusureAperture::avvisaContiDiscordi(Mdb& db) {
    const QStringList discordi = contiDiscordi(db);
    if (!discordi.isEmpty())
        avvisa(avvisoContiDiscordi(discordi));
}

QStringList ChiusureAperture::righeSaldi() const {
    QStringList out;
    for (int i = 0; i < ListSaldi_->count(); ++i)
        out << ListSaldi_->item(i)->text();
    return out;
}

// Adds one row per element of saldi_ in the same order, which the activation handler relies on
// when it removes a row.
void ChiusureAperture::scriveListaSaldi() {
    ListSaldi_->clear();
    const QString figura = shell::EuroLire::FormatoEuroLire(
        ge_, QStringLiteral("$ $$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ ççççççççççççççç   |$$$$$$$$$$$$$|"));
    Mpu formato; // a formatter only: nothing is printed
    for (const Saldo& v : saldi_) {
        formato.ValoreCampo(1, v.cfp);
        formato.ValoreCampo(2, v.cod);
        formato.ValoreCampo(3, v.descrizione);
        formato.ValoreCampo(4, QVariant::fromValue(v.saldo));
        formato.ValoreCampo(5, paymentterms::ImportoTesto(v.saldo));
        ListSaldi_->addItem(formato.Formatta(figura));
    }
}

void ChiusureAperture::pLetturaSaldi_Click() {
    platform::WaitCursor attesa;
    ListSaldi_->setVisible(true);
    auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    // Replaces the whole vector, so the visible list must be rewritten right after it, before an
    // item can be activated.
    saldi_ = saldiPatrimoniali(ge_, *db, ge_.Anno);
    scriveListaSaldi();
    const QStringList discordi = contiDiscordi(*db);
    // Closed before the warning appears, so the database is not held open while the user reads it.
    db->mClose();
    if (!discordi.isEmpty())
        avvisa(avvisoContiDiscordi(discordi));
}

// Carries over the balances as last read, less the lines the user dropped; they are not read again
// here. The steps go from cheap to binding: field checks, first question, opening and verifying
// the target, question about replacing, and then the run.
void ChiusureAperture::pConfermaSaldi_Click() {
    Trasporto t;
    t.percorso = NuovoNomeDbCont2Saldi_->text();
    t.anno = NuovoAnnoSaldi_->Value().toInt();
    t.dt = DtSaldi_->Value().toDate();
    t.contropartita = valore(Contropartita_);
    t.definitivo = TrasportoDefinitivo_->isChecked();
    t.righe = saldi_;
    t.ini = iniSaldi_;
    TrasportoSaldi trasporto(ge_, t);
    if (mostraRifiuto(trasporto.controlla()))
        return;
    if (!chiede(trasporto.domanda(ge_.Db(QStringLiteral("CONTABILITA")))))
        return;
    // The second call happens when the first gave no refusal, so verifica works on a target that
    // was opened.
    if (mostraRifiuto(trasporto.apre()) || mostraRifiuto(trasporto.verifica()))
        return;
    // Becomes true after the user has agreed to replace existing definitive entries. Answering no
    // leaves the handler before anything is run.
    bool sostituisce = false;
    if (trasporto.haDefinitive()) {
        if (!chiede(TrasportoSaldi::domandaSostituzione(t.anno)))
            return;
        sostituisce = true;
    }
    // Provisional entries call for a notice and no question; the run goes on.
    if (trasporto.haProvvisorie())
        avvisa(TrasportoSaldi::avvisoProvvisorie());
    Numeri numeri;
    QStringList avvisi;
    quendal::Esito esito;
    {
        // The inner block ends the wait cursor before the messages that follow, which need the
        // normal pointer.
        platform::WaitCursor attesa;
        esito = trasporto.esegue(sostituisce, numeri, avvisi);
    }
    if (mostraRifiuto(esito))
        return;
    // Warnings gathered by the run are shown after it succeeded, ahead of the final message.
    for (const QString& a : avvisi)
        avvisa(a);
    avvisa(trasporto.messaggioFinale(numeri));
    chiudeFinestra();
}

void ChiusureAperture::pConfermaEconomici_Click() {
    const GiroEconomici g{valore(C_ProfittiPerdite_), valore(Cau_ProfittiPerdite_), DtGiroEcon_->Value().toDate()};
    // Checked before the database is opened, so this early return has nothing to close.
    if (mostraRifiuto(controlla(g)))
        return;
    auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    // False because the profit-and-loss account is expected to be a revenue or cost one. The
    // warning does not stop the run.
    const QString natura = avvisoNatura(ge_, *db, g.contoProfittiPerdite, false);
    if (!natura.isEmpty())
        avvisa(natura);
    avvisaContiDiscordi(*db);
    if (!chiede(QStringLiteral("CONFERMA GIRO CONTI ECONOMICI ?"))) {
        // The database is open from here on, so the way out after a "no" has to close it too.
        db->mClose();
        return;
    }
    Numeri n;
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        // The type of g selects which esegue runs. The run opens its own transaction on db, and db
        // is closed after it has ended.
        esito = esegue(ge_, *db, g, n);
    }
    db->mClose();
    if (mostraRifiuto(esito))
        return;
    avvisa(QStringLiteral("Create registrazioni GIRO ECONOMICI - ") + n.testo());
    chiudeFinestra();
}

void ChiusureAperture::pConfermaUtile_Click() {
    // The account comes from the field on the previous page, of which this page shows a copy.
    const GiroUtilePerdita g{valore(C_ProfittiPerdite_), valore(C_UtilePerdita_), valore(Cau_UtilePerdita_),
                             DtGiroUtPer_->Value().toDate()};
    if (mostraRifiuto(controlla(g)))
        return;
    auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    // The two accounts are expected to be of opposite kinds: profit and loss without the
    // balance-sheet mark, the profit or loss account with it. Up to two warnings may appear.
    for (const QString& natura :
         {avvisoNatura(ge_, *db, g.contoProfittiPerdite, false), avvisoNatura(ge_, *db, g.contoUtilePerdita, true)})
        if (!natura.isEmpty())
            avvisa(natura);
    // Read without the lock, for the question alone. The run reads it again, so an entry posted
    // while the question is open changes the amount written. A zero balance still gets the
    // question and is refused by the run.
    const Money saldo = saldoChiusura(ge_, *db, ge_.Anno, g.contoProfittiPerdite, QStringLiteral("P"));
    if (!chiede(domanda(g, saldo))) {
        db->mClose();
        return;
    }
    qint32 numero = 0;
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        esito = esegue(ge_, *db, g, numero);
    }
    db->mClose();
    if (mostraRifiuto(esito))
        return;
    // This run writes a single entry, so one number is shown in place of a range.
    avvisa(QStringLiteral("Creata registrazione utile/perdita - articolo n.") + QString::number(numero));
    chiudeFinestra();
}

void ChiusureAperture::pConfermaChiusura_Click() {
    const ChiusuraPatrimoniali c{valore(C_Chiusura_), valore(Cau_Chiusura_), DtGiroPatr_->Value().toDate()};
    if (mostraRifiuto(controlla(c)))
        return;
    auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    // The closing account is expected to lack the balance-sheet mark. If it has the mark the user
    // is warned, and the run skips that account when it goes through the balances.
    const QString natura = avvisoNatura(ge_, *db, c.contoChiusura, false);
    if (!natura.isEmpty())
        avvisa(natura);
    avvisaContiDiscordi(*db);
    // The question carries the reminder to carry the balances over first. Answering no closes the
    // database and leaves the window open, so the user can go back and do that.
    if (!chiede(domanda(c))) {
        db->mClose();
        return;
    }
    Numeri n;
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        esito = esegue(ge_, *db, c, n);
    }
    db->mClose();
    // A refusal also leaves the window open with its fields, so the user can correct them and try
    // again.
    if (mostraRifiuto(esito))
        return;
    avvisa(QStringLiteral("Create registrazioni chiusura patrimoniali - ") + n.testo());
    chiudeFinestra();
}

} // namespace yearend
