/*
 * Registers an unpaid receipt as a new due date and, if asked, its accounting entry. The first
 * page chooses side and party; Nuovo_Click has the rules prepare scadenza_ and opens the second
 * page, where Conferma_Click reads the fields back, checks them, registers and closes the page
 * again. The second tab is visible only between mostraDati and chiudeScadenza. Leaving it, or
 * closing the window, passes through the DocAperto question, and cambioPagina_ keeps the tab
 * changes made meanwhile from asking a second time.
 */
#include "Contabilita/bankfiles/FinestraInsoluti.h"

#include "Contabilita/duedates/CampiScadenza.h"
#include "Contabilita/duedates/Controlli.h"
#include "Contabilita/duedates/RegoleScadenze.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/EuroLire.h"
#include "Contabilita/shell/FATT.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace bankfiles {

using shell::nuovaRicerca;
using shell::nuovoCampo;

namespace {

// The result serves both as the record source of the party field and as the name of the archive to
// open. Any side other than the supplier one, an empty one included, gives the customers.
QString Parti(const QString& cfp) {
    return cfp == ledger::kLatoFornitore ? QStringLiteral("Fornitori") : QStringLiteral("Clienti");
}

} // namespace

// Builds the fields and wires them, but the rules do not exist until Form_Load. The lambdas look
// up regole_ when they run, so they also follow a side changed after the window was opened.
FinestraInsoluti::FinestraInsoluti(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("InsolutiRiba"));
    setWindowTitle(QStringLiteral("Registrazione insoluti RiBa"));

    sstab1_ = new QvTab(this, QStringLiteral("SSTab1"));
    auto* tab0 = new QWidget;
    auto* tab1 = new QWidget;
    sstab1_->addTab(tab0, QStringLiteral(" Videata iniziale"));
    sstab1_->addTab(tab1, QStringLiteral("Registrazione"));
    (new QVBoxLayout(this))->addWidget(sstab1_);

    auto* p0 = new QVBoxLayout(tab0);
    cfpx_ = nuovaRicerca(tab0, "CFPx", QStringLiteral("Scadenze Clienti o Fornitori"),
                         QStringLiteral("select * from CFP where cod<>'P'"));
    cliFor_ = nuovaRicerca(tab0, "CliFor", QStringLiteral("Cliente"), QStringLiteral("Clienti"));
    cliFor_->setDescr1(QStringLiteral("RAGSOC1"));
    cliFor_->setDescr2(QStringLiteral("RAGSOC2"));
    cliFor_->setGeneraEventoLibero(QStringLiteral("archivio clienti/fornitori"));
    cliFor_->setEventoBinocolo(true);
    auto* nuovo = nuovo_ = new QPushButton(QStringLiteral("&Nuova Registrazione"), tab0);
    nuovo->setObjectName(QStringLiteral("Nuovo"));
    p0->addWidget(cfpx_);
    p0->addWidget(cliFor_);
    p0->addWidget(nuovo);
    p0->addStretch(1);

    auto* p1 = new QVBoxLayout(tab1);
    sstab2_ = new QvTab(tab1, QStringLiteral("SSTab2"));
    auto* pagina = new QWidget;
    sstab2_->addTab(shell::scorrevole(pagina), QStringLiteral("Scadenza"));
    p1->addWidget(sstab2_, 1);
    auto* g = new QVBoxLayout(pagina);
    campi_ = new duedates::CampiScadenza(pagina);
    campi_->FrameDocumento->setTitle(QStringLiteral("estremi registraz.contabile"));
    campi_->FramePagamento->setTitle(
        QStringLiteral("Estremi pagamento (dalla registrazione pagamenti da scadenzario)"));
    campi_->FrameRiba->setTitle(QStringLiteral("Dati riba"));
    // The due date goes to the party of the entry: shown, not typed.
    campi_->Conto->setEnabled(false);
    g->addWidget(campi_);
    auto* frame = new QGroupBox(QStringLiteral("Registrazione contabile"), pagina);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* f = new QVBoxLayout(frame);
    registrazioneContabile_ = new QCheckBox(QStringLiteral("Creo &registrazione contabile"), frame);
    registrazioneContabile_->setObjectName(QStringLiteral("RegistrazioneContabile"));
    // The codes compare as text: "5A" is left out, "A5" and "0B" are listed.
    causale_ = nuovaRicerca(frame, "Causale", QStringLiteral("Causale"),
                            QStringLiteral("select * from Causali where (cod<'1' or cod>'9')"));
    causale_->setGeneraEventoLibero(QStringLiteral("archivio causali"));
    contropartita_ = nuovaRicerca(frame, "Contropartita", QStringLiteral("Contropartita"),
                                  QStringLiteral("SELECT * FROM zConti WHERE CFP='P'"));
    contropartita_->setGeneraEventoLibero(QStringLiteral("archivio conti"));
    contropartita_->setEventoBinocolo(true);
    descrizioneCont_ = nuovoCampo(frame, "DescrizioneCont", QStringLiteral("Descrizione"), 12);
    for (QWidget* w :
         std::initializer_list<QWidget*>{registrazioneContabile_, causale_, contropartita_, descrizioneCont_})
        f->addWidget(w);
    g->addWidget(frame);
    auto* conferma = new QPushButton(QStringLiteral("&Conferma"), tab1);
    conferma->setObjectName(QStringLiteral("Conferma"));
    p1->addWidget(conferma);

    connect(cfpx_, &Rt::Trovato, this, &FinestraInsoluti::CFPx_Trovato);
    connect(nuovo, &QPushButton::clicked, this, &FinestraInsoluti::Nuovo_Click);
    connect(conferma, &QPushButton::clicked, this, &FinestraInsoluti::Conferma_Click);
    // Two signals of the same tabs with different jobs: Click carries the page being left, which
    // the question about the open registration needs, while currentChanged keeps the button's
    // letter in step with the page shown.
    connect(sstab1_, &QvTab::Click, this, &FinestraInsoluti::SSTab1_Click);
    letteraNuovo_ = new QShortcut(this);
    // The key acts while the focus is on this window or one of its children, so it does not take
    // the letter from other windows.
    letteraNuovo_->setContext(Qt::WidgetWithChildrenShortcut);
    letteraNuovo_->setEnabled(false);
    connect(letteraNuovo_, &QShortcut::activated, this, &FinestraInsoluti::nuovaDallaRegistrazione);
    connect(sstab1_, &QTabWidget::currentChanged, this, &FinestraInsoluti::aggiornaLetteraNuovo);
    connect(cliFor_, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, Parti(regole_->Lato()), v);
    });
    connect(cliFor_, &Rt::BinocoloClick, this,
            [this](bool filtra) { duedates::ApreVisParte(ge_, cliFor_, regole_->Lato(), filtra); });
    connect(contropartita_, &Rt::BinocoloClick, this, [this] { shell::FATT::ApreVisPdc(ge_, contropartita_, true); });
    connect(causale_, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("Causali"), v);
    });
    connect(contropartita_, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("Conti"), v);
    });
    connect(campi_->Pagamento, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("CodiciPagamento"), v);
    });
    // The rules' copy is set first because SalvaCausale takes no argument and works on what the
    // rules hold. The contra account and the check box go the same way.
    connect(causale_, &Rt::LostFocus, this, [this] {
        regole_->Causale = causale_->Value().toString();
        regole_->SalvaCausale();
    });
    connect(contropartita_, &Rt::LostFocus, this, [this] {
        regole_->Contropartita = contropartita_->Value().toString();
        regole_->SalvaContropartita();
    });
    connect(registrazioneContabile_, &QCheckBox::toggled, this, [this](bool on) {
        regole_->RegistrazioneContabile = on;
        regole_->SalvaRegistrazione();
    });
    // Leaving the description of the due date passes it on to the entry. The field shows what the
    // rules made of it, not the typed text directly.
    connect(campi_->Descrizione, &IDati::LostFocus, this, [this] {
        regole_->CopiaDescrizione(campi_->Descrizione->Value().toString());
        descrizioneCont_->setValue(regole_->DescrizioneCont);
    });
    setMinimumSize(900, 560);
}

FinestraInsoluti::~FinestraInsoluti() = default;

// The rules come first: the description's length is asked of them, and CFPx_Trovato hands them the
// side. chiudeScadenza then leaves the window on its first page.
void FinestraInsoluti::Form_Load() {
    shell::FATT::DisabilitaMenuScadenzario(ge_);
    regole_ = std::make_unique<RegoleInsoluti>(ge_);
    descrizioneCont_->setMaxLength(regole_->LunghezzaDescrizione());
    const QString contabilita = ge_.Db(QStringLiteral("contabilita"));
    for (Rt* r : {cfpx_, cliFor_, causale_, contropartita_})
        r->setDatabaseName(contabilita);
    campi_->ImpostaArchivi(contabilita, ge_.Db(QStringLiteral("scadenzario")), ge_.Euro,
                           shell::EuroLire::DittaConLire(ge_));
    // Starts on the customers. The direct call prepares the list, the fields and the rules for
    // that side without relying on setValue to raise Trovato.
    cfpx_->setValue(QStringLiteral("C"));
    CFPx_Trovato();
    chiudeScadenza();
}

// Returns true to let the window close, the opposite of DocAperto, whose true means keep the
// registration. The flag silences SSTab1_Click while the question is open. It goes back to its
// earlier value rather than to false, because closing may be requested while a page change is
// already asking.
bool FinestraInsoluti::Form_QueryUnload() {
    const bool prima = cambioPagina_;
    cambioPagina_ = true;
    const bool tenere = ge_.DocAperto(sstab2_, sstab1_, windowTitle(), {});
    cambioPagina_ = prima;
    return !tenere;
}

void FinestraInsoluti::Form_Unload() {
    regole_.reset();
    shell::FATT::AbilitaMenuScadenzario(ge_);
}

// Changing side empties the party, as a customer's code means nothing among the suppliers. The
// side is turned to upper case, so "f" counts as "F". The rules' values are shown last, once they
// have received the new side.
void FinestraInsoluti::CFPx_Trovato() {
    const QString cfp = cfpx_->Value().toString().toUpper();
    cliFor_->setValue(QString());
    cliFor_->setRecordSource(Parti(cfp));
    campi_->ImpostaLato(cfp);
    regole_->ImpostaLato(cfp);
    mostraRegole();
}

void FinestraInsoluti::mostraRegole() {
    causale_->setValue(regole_->Causale);
    contropartita_->setValue(regole_->Contropartita);
    descrizioneCont_->setValue(regole_->DescrizioneCont);
    // Showing the rules' value must not count as a choice of the user: toggled would save the
    // setting again.
    const QSignalBlocker b(registrazioneContabile_);
    registrazioneContabile_->setChecked(regole_->RegistrazioneContabile);
}

void FinestraInsoluti::chiudeScadenza() {
    sstab1_->setTabCaption(1, QString());
    sstab2_->setVisible(false);
    sstab1_->setTabEnabled(1, false);
    // Without a due date the tab has no caption: it is not shown as a blank one.
    sstab1_->setTabVisible(1, false);
    sstab1_->setTab(0);
}

// Undoes chiudeScadenza and lands on the first inner page. It serves a new registration and also
// the return to one the user chose to keep.
void FinestraInsoluti::mostraDati() {
    sstab1_->setTabVisible(1, true);
    sstab1_->setTabEnabled(1, true);
    sstab1_->setTab(1);
    sstab2_->setVisible(true);
    sstab2_->setTab(0);
}

// An empty Esito means accepted. On a refusal the message is shown and the first page stays;
// otherwise scadenza_ holds the due date prepared by the rules and is loaded into the fields. The
// block ends the wait cursor before any message appears.
void FinestraInsoluti::Nuovo_Click() {
    const QString parte = cliFor_->Value().toString();
    quendal::Esito rifiuto;
    {
        platform::WaitCursor attesa;
        rifiuto = regole_->Nuovo(parte, scadenza_);
    }
    if (rifiuto) {
        mostra(rifiuto->messaggio);
        return;
    }
    sstab1_->setTabCaption(1, regole_->Titolo(parte));
    campi_->Carica(scadenza_);
    mostraRegole();
    mostraDati();
    campi_->Tipo->SetFocus();
}

void FinestraInsoluti::leggeCampi() {
    // The current due date is also the argument, so scadenza_ must still be the one Nuovo_Click
    // loaded.
    scadenza_ = campi_->Digitata(scadenza_);
    RegoleInsoluti& r = *regole_;
    r.RegistrazioneContabile = registrazioneContabile_->isChecked();
    r.Causale = causale_->Value().toString();
    r.Contropartita = contropartita_->Value().toString();
    r.DescrizioneCont = descrizioneCont_->Value().toString();
}

// Registers only after two gates, the rules' checks and the question on the date. A refusal by the
// rules is explained with a message, while a no on the date returns quietly, since the user has
// just answered. In both cases the page stays open with what was typed.
void FinestraInsoluti::Conferma_Click() {
    leggeCampi();
    quendal::Esito rifiuto = regole_->Controlla(scadenza_);
    // Asked only when the rules found nothing to refuse, so the user is not questioned about a due
    // date that cannot be registered anyway.
    if (!rifiuto && !dataAccettata(scadenza_.Dt.date()))
        return;
    if (!rifiuto) {
        platform::WaitCursor attesa;
        rifiuto = regole_->Registra(scadenza_,
                                    [this](const QString& domanda) { return duedates::ChiedeSalvando(ge_, domanda); });
    }
    if (rifiuto) {
        mostra(rifiuto->messaggio);
        return;
    }
    mostra(regole_->Registrato());
    // Number and article are read after Registra has succeeded.
    campi_->Numero->setValue(regole_->Numero());
    mostraRegole();
    chiudeScadenza();
    // An article of 0 means there is no entry to show.
    if (regole_->Articolo() != 0)
        shell::EuroLire::VediRegistrazioneContabile(ge_, QString(), regole_->Articolo(), ge_.Anno);
}

// The journal's questions on the date of the entry: before the journal printed for good, another year.
bool FinestraInsoluti::dataAccettata(const QDate& dt) {
    std::unique_ptr<Mdb> cont = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    const ledger::Creamov cm(ge_);
    cm.DataAntecedenteLibroGiornale(*cont, dt);
    // Of the two controls this one decides: true means stop, hence the negated return. The result
    // of the journal control before it is not used.
    const bool fermata = cm.ControlloAnnoData(dt, true);
    cont->mClose();
    return !fermata;
}

void FinestraInsoluti::mostra(const QString& testo) {
    // An empty text opens no box, so a refusal without a message still stops its caller, but
    // silently.
    if (!testo.isEmpty())
        platform::dialogs().message(testo, ge_.captionPrincipale());
}

// The button's letter as the window's opening left it; only while the button is hidden, as two shortcuts of one key
// would leave Qt to take neither.
void FinestraInsoluti::aggiornaLetteraNuovo() {
    // Taken from the button's current text at each page change: "&Nuova Registrazione" would give
    // Alt+N.
    letteraNuovo_->setKey(QKeySequence::mnemonic(nuovo_->text()));
    letteraNuovo_->setEnabled(sstab1_->currentIndex() != 0);
}

// As going back to the first page and pressing the button: an open registration is left only if the user agrees.
void FinestraInsoluti::nuovaDallaRegistrazione() {
    sstab1_->setTab(0);
    // If the user keeps the registration, SSTab1_Click has already brought the second page back
    // through mostraDati, so the index is not 0 and nothing new is started.
    if (sstab1_->currentIndex() == 0)
        Nuovo_Click();
}

// Runs once the page has already changed, so keeping the registration means going back to it.
// Coming from page 0 there is nothing to lose, and that also covers the return made by mostraDati,
// which would otherwise ask again.
void FinestraInsoluti::SSTab1_Click(int tabPrecedente) {
    if (cambioPagina_ || tabPrecedente == 0)
        return;
    cambioPagina_ = true;
    const bool tenere = ge_.DocAperto(sstab2_, sstab1_, windowTitle(), {});
    cambioPagina_ = false;
    if (tenere)
        mostraDati();
    else
        chiudeScadenza();
}

} // namespace bankfiles
