/*
 * Searches the due dates of clients and suppliers and lets the user add, change, delete or reset
 * one of them. The first page turns its fields into a FiltroArchivio, and RegoleScadenze turns
 * that into the query behind the grid. A double click takes a hold on the row through tenuta_,
 * reads it and shows it by CaricaScadenza; a new one takes the same path without a hold. aperta_
 * keeps the row as loaded, and its Numero of 0 marks a new one. Saving, deleting and viewing the
 * origin refresh the list and end in ChiudeDettaglio, which drops aperta_ and the hold.
 */
#include "Contabilita/duedates/ArchivioScadenze.h"

#include "Contabilita/duedates/CampiScadenza.h"
#include "Contabilita/duedates/Controlli.h"
#include "Contabilita/duedates/ControlloSaldiScadenze.h"
#include "Contabilita/duedates/RegoleScadenze.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/EuroLire.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/windows/ApreDocumento.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace duedates {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

const QString kLati = QStringLiteral("select * from CFP where cod<>'P'");

QString testo(const Rt* f) {
    return f->Value().toString();
}

// A look-up may have no description label, in which case the text is empty.
QString descrizione(const Rt* f) {
    return f->Descrizione() ? f->Descrizione()->text() : QString();
}

} // namespace

// tenuta_ is created with the window and not with the first row, because ChiudeDettaglio and the
// destructor use it without a test.
ArchivioScadenze::ArchivioScadenze(Globale& ge, QWidget* parent)
    : FinestraFiglia(ge, 99, parent), tenuta_(std::make_unique<ScadenzaTenuta>()) {
    setObjectName(QStringLiteral("Scadenze"));
    setWindowTitle(QStringLiteral("Archivio Scadenze (partite aperte)"));

    sstab1_ = new QvTab(this, QStringLiteral("SSTab1"));
    auto* tab0 = new QWidget;
    auto* tab1 = new QWidget;
    sstab1_->addTab(tab0, QStringLiteral("Nuovo/Apri"));
    sstab1_->addTab(tab1, QStringLiteral("Inserimento-variaz. dati"));
    (new QVBoxLayout(this))->addWidget(sstab1_);

    // ---- tab 0: search and list
    auto* p0 = new QVBoxLayout(tab0);
    p0->addWidget(new QLabel(QStringLiteral("nota: lo scadenzario è indipendente dall'anno contabile"), tab0));
    auto* ricercaRiga = new QHBoxLayout;
    cfpx_ = nuovaRicerca(tab0, "CFPx", QStringLiteral("Cliente/Fornitore"), kLati);
    cliFor_ = nuovaRicerca(tab0, "CliFor", QStringLiteral("Cliente/Fornitore"), QStringLiteral("ZClienti"),
                           {.descr1 = QStringLiteral("RAGSOC1")});
    cliFor_->setGeneraEventoLibero(QStringLiteral("archivio clienti/fornitori"));
    check1_ = new QCheckBox(QStringLiteral("Anche scadenze pagate"), tab0);
    check1_->setObjectName(QStringLiteral("Check1"));
    cercaScadenze_ = nuovoPulsante(tab0, "CercaScadenze", QStringLiteral("Cerca &Scadenze"));
    auto* command1 = nuovoPulsante(tab0, "Command1", QStringLiteral("&Opzioni avanzate"));
    // The list type is spelled out because the widgets are of different classes, and a plain
    // braced list could not deduce a common pointer type.
    for (QWidget* w : std::initializer_list<QWidget*>{cfpx_, cliFor_, check1_, cercaScadenze_, command1})
        ricercaRiga->addWidget(w);
    p0->addLayout(ricercaRiga);

    frameAvanzate_ = new QGroupBox(tab0);
    frameAvanzate_->setObjectName(QStringLiteral("FrameAvanzate"));
    auto* fa = new QVBoxLayout(frameAvanzate_);
    fa->addWidget(
        new QLabel(QStringLiteral("seleziona solo le scadenze relative ai seguenti criteri"), frameAvanzate_));
    auto* faRiga = new QHBoxLayout;
    soloArticolo_ = nuovoCampo(frameAvanzate_, "SoloArticolo", QStringLiteral("n.articolo"), 13);
    soloRiva_ = nuovaRicerca(frameAvanzate_, "SoloRiva", QStringLiteral("registro Iva"), QStringLiteral("RegistriIva"));
    soloAnno_ = nuovoCampo(frameAvanzate_, "SoloAnno", QStringLiteral("anno"), 10);
    soloNprot_ = nuovoCampo(frameAvanzate_, "SoloNprot", QStringLiteral("N.Prot."), 13);
    soloNfat_ = nuovoCampo(frameAvanzate_, "SoloNfat", QStringLiteral("N.fatt."), 13);
    // Runs the same search as cercaScadenze_, which Command1_Click hides while this frame is
    // shown.
    auto* command2 = nuovoPulsante(frameAvanzate_, "Command2", QStringLiteral("Cerca Scadenze"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{soloArticolo_, soloRiva_, soloAnno_, soloNprot_, soloNfat_, command2})
        faRiga->addWidget(w);
    fa->addLayout(faRiga);
    p0->addWidget(frameAvanzate_);

    griglia_ = new Grid(tab0, QStringLiteral("Griglia"));
    griglia_->setCampoIngresso(QStringLiteral("datascad"));
    // The number is what a chosen row hands to Griglia_Trovato, so it must stay among the columns
    // of the query.
    griglia_->setCampoRitorno(QStringLiteral("numero"));
    p0->addWidget(griglia_, 1);
    p0->addWidget(new QLabel(QStringLiteral("per modificare scadenza doppio click nell elenco sopra"), tab0));
    auto* nuovoRiga = new QHBoxLayout;
    nuovoRiga->addWidget(new QLabel(QStringLiteral("Le scadenze vengono generate automaticamente dalla registrazione "
                                                   "fatture oppure per inserire manualmente:"),
                                    tab0));
    nuovo_ = nuovoPulsante(tab0, "Nuovo", QStringLiteral("&Nuova scadenza"));
    nuovoRiga->addWidget(nuovo_);
    nuovoRiga->addStretch(1);
    p0->addLayout(nuovoRiga);

    auto* frame3 = new QGroupBox(tab0);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QHBoxLayout(frame3);
    label7_ = new QLabel(frame3);
    label7_->setObjectName(QStringLiteral("Label7"));
    soloSaldiDiversi_ =
        new QCheckBox(QStringLiteral("Segnalo solo elementi con saldo contabile diverso da scadenze"), frame3);
    soloSaldiDiversi_->setObjectName(QStringLiteral("SoloSaldiDiversi"));
    auto* testSaldi = nuovoPulsante(frame3, "TestSaldi", QStringLiteral("Conferma"));
    f3->addWidget(label7_);
    f3->addWidget(soloSaldiDiversi_);
    f3->addWidget(testSaldi);
    p0->addWidget(frame3);

    // ---- tab 1: one due date
    auto* p1 = new QVBoxLayout(tab1);
    auto* pulsanti = new QHBoxLayout;
    auto* conferma = nuovoPulsante(tab1, "Conferma", QStringLiteral("&Conferma"));
    auto* elimina = nuovoPulsante(tab1, "Elimina", QStringLiteral("&Elimina"));
    pulsanti->addWidget(conferma);
    pulsanti->addWidget(elimina);
    pulsanti->addStretch(1);
    p1->addLayout(pulsanti);
    sstab2_ = new QvTab(tab1, QStringLiteral("SSTab2"));
    // The callback reaches ChiudeDettaglio, which uses pagine_, so it must not run before this
    // assignment is done.
    pagine_ = std::make_unique<DuePagine>(ge_, this, sstab1_, sstab2_, [this] { ChiudeDettaglio(); });
    auto* dati = new QWidget;
    sstab2_->addTab(dati, QStringLiteral("Dati scadenza"));
    p1->addWidget(sstab2_, 1);

    campi_ = new CampiScadenza(dati);
    (new QVBoxLayout(dati))->addWidget(campi_);
    // Put inside the frame of CampiScadenza, so it also disappears when that frame is hidden for a
    // new due date.
    vedereRegCont_ = nuovoPulsante(campi_->FrameDocumento, "VedereRegCont",
                                   QStringLiteral("&Vedere registrazione che ha generato la scadenza"));
    campi_->LayoutDocumento->addWidget(vedereRegCont_, 2, 2, 1, 2);
    campi_->FramePagamento->setTitle(QStringLiteral("i seguenti dati vengono compilati automaticamente da "
                                                    "\"registrazione pagamenti da scadenzario\" o da \"distinte "
                                                    "Ri.Ba.\""));
    campi_->FramePagamento->setObjectName(QStringLiteral("Frame2"));
    cmdRipristina_ = nuovoPulsante(campi_->FramePagamento, "CmdRipristina",
                                   QStringLiteral("&ripristina come 'scadenza non ancora pagata'"));
    campi_->LayoutPagamento->addWidget(cmdRipristina_, 0, 2);

    // ---- events
    connect(cercaScadenze_, &QPushButton::clicked, this, &ArchivioScadenze::CercaScadenze_Click);
    connect(command2, &QPushButton::clicked, this, &ArchivioScadenze::CercaScadenze_Click);
    // Ticking the box searches at once, so it needs no clearing of the list as the fields below
    // do.
    connect(check1_, &QCheckBox::clicked, this, &ArchivioScadenze::CercaScadenze_Click);
    connect(command1, &QPushButton::clicked, this, &ArchivioScadenze::Command1_Click);
    connect(griglia_, &Grid::Trovato, this, [this](const QVariant& v) { Griglia_Trovato(v); });
    connect(nuovo_, &QPushButton::clicked, this, &ArchivioScadenze::Nuovo_Click);
    connect(conferma, &QPushButton::clicked, this, &ArchivioScadenze::Conferma_Click);
    connect(elimina, &QPushButton::clicked, this, &ArchivioScadenze::Elimina_Click);
    connect(cmdRipristina_, &QPushButton::clicked, this, &ArchivioScadenze::CmdRipristina_Click);
    connect(vedereRegCont_, &QPushButton::clicked, this, &ArchivioScadenze::VedereRegCont_Click);
    connect(testSaldi, &QPushButton::clicked, this, &ArchivioScadenze::TestSaldi_Click);
    connect(cfpx_, &Rt::Trovato, this, &ArchivioScadenze::CFPx_Trovato);
    connect(campi_->Conto, &Rt::Trovato, this, &ArchivioScadenze::Conto_Trovato);
    connect(campi_->Stato, &Rt::Trovato, this, &ArchivioScadenze::mostraStato);
    // Entering a search field empties the list, so rows found with the old criteria do not stand
    // beside new ones.
    for (Rt* r : {cfpx_, cliFor_, soloRiva_})
        connect(r, &Rt::GotFocus, this, &ArchivioScadenze::PulisceGriglia);
    for (IDati* f : {soloAnno_, soloArticolo_, soloNfat_, soloNprot_})
        connect(f, &IDati::GotFocus, this, &ArchivioScadenze::PulisceGriglia);
    connect(cliFor_, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(
            ge_, lato() == ledger::kLatoFornitore ? QStringLiteral("Fornitori") : QStringLiteral("Clienti"), v);
    });
    // Uses the side of the open due date, not that of the search page, because the two fields can
    // differ while a detail is open.
    connect(campi_->Conto, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(
            ge_, testo(campi_->CFP) == ledger::kLatoFornitore ? QStringLiteral("Fornitori") : QStringLiteral("Clienti"),
            v);
    });
    connect(campi_->Pagamento, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("CodiciPagamento"), v);
    });
    setMinimumSize(900, 640);
}

// The list's record set belongs to this window's due-date database: closed before it.
ArchivioScadenze::~ArchivioScadenze() {
    // Form_Unload closes the grid and releases the row as well, so both calls must bear being
    // repeated. They are needed here for a window destroyed without being unloaded.
    griglia_->ChiudeDb();
    tenuta_->Rilascia();
}

// In capitals, so a side typed in lower case compares and searches like the usual one.
QString ArchivioScadenze::lato() const {
    return testo(cfpx_).toUpper();
}

bool ArchivioScadenze::dettaglioAperto() const {
    return aperta_ != nullptr;
}

// ---- loading and closing

void ArchivioScadenze::Form_Load() {
    shell::FATT::DisabilitaMenuScadenzario(ge_);
    shell::FATT::DisabilitaMenuFatture(ge_);
    const QString contabilita = ge_.Db(QStringLiteral("contabilita"));
    const QString scadenzario = ge_.Db(QStringLiteral("scadenzario"));
    for (Rt* r : {cfpx_, cliFor_, soloRiva_})
        r->setDatabaseName(contabilita);
    campi_->ImpostaArchivi(contabilita, scadenzario, ge_.Euro, shell::EuroLire::DittaConLire(ge_));
    griglia_->setDatabaseName(scadenzario);
    // Both connections stay open as long as the window: the first serves the list and the hold on
    // a row, and both serve the balance check.
    dbScadenzario_ = ge_.E().OpenDatabase(scadenzario, &ge_);
    dbContabilita_ = ge_.E().OpenDatabase(contabilita, &ge_);
    // The list joins the party table, linked into this connection only.
    dbScadenzario_->Allega(contabilita, QStringLiteral("ContiClientiFornitori"));
    label7_->setText(QStringLiteral("Controllo scadenze in vita con saldi contabili anno ") +
                     QString::number(ge_.Anno));
    frameAvanzate_->setVisible(false);
    // The handler is called right after, so the look-up and the detail fields start on the
    // clients' side even if setting the value emits no Trovato.
    cfpx_->setValue(QStringLiteral("C"));
    CFPx_Trovato();
    // Has to follow the link to the party table above, since even the empty list runs the joined
    // query.
    PulisceGriglia();
    ChiudeDettaglio();
}

bool ArchivioScadenze::Form_QueryUnload() {
    return !pagine_->Tenere();
}

void ArchivioScadenze::Form_Unload() {
    // The order matters: the hold on the row is released and the grid's record set closed while
    // their connection is still open, and then the connections go. The reset pointers let
    // PulisceGriglia recognise that there is no database any more.
    ChiudeDettaglio();
    griglia_->ChiudeDb();
    if (dbScadenzario_)
        dbScadenzario_->mClose();
    if (dbContabilita_)
        dbContabilita_->mClose();
    dbScadenzario_.reset();
    dbContabilita_.reset();
    shell::FATT::AbilitaMenuScadenzario(ge_);
    shell::FATT::AbilitaMenuFatture(ge_);
}

// ---- search

void ArchivioScadenze::PulisceGriglia() {
    // The fields can receive focus before Form_Load has opened the database or after Form_Unload
    // has closed it.
    if (!dbScadenzario_)
        return;
    FiltroArchivio f;
    // The condition 1 = 0 returns no rows but keeps the columns, so the grid shows its headings
    // over an empty list. The single parameter is supplied by hand, so a change to the
    // placeholders of an unfiltered search must be matched here.
    caricaLista(*griglia_, *dbScadenzario_, RegoleScadenze::Ricerca(f).testo + QStringLiteral(" AND 1 = 0"),
                {QString()});
}

void ArchivioScadenze::CercaScadenze_Click() {
    platform::WaitCursor attesa;
    // Fields left empty or without a number become 0, the same value Command1_Click puts back when
    // the advanced criteria are closed.
    FiltroArchivio f;
    f.CFP = lato();
    f.CliFor = testo(cliFor_);
    f.AnchePagate = check1_->isChecked();
    f.Anno = soloAnno_->Value().toInt();
    f.NFat = soloNfat_->Value().toInt();
    f.NProt = soloNprot_->Value().toInt();
    f.Articolo = soloArticolo_->Value().toInt();
    f.Riva = testo(soloRiva_);
    // The values travel as parameters beside the text, in the order Ricerca wrote their
    // placeholders, so both members must be passed on together.
    const auto sql = RegoleScadenze::Ricerca(f);
    caricaLista(*griglia_, *dbScadenzario_, sql.testo, sql.parametri);
}

void ArchivioScadenze::Command1_Click() {
    // isHidden tells whether the frame itself was hidden. isVisible would also be false whenever
    // its page or window is not on screen, and the button would then take the wrong branch.
    if (frameAvanzate_->isHidden()) {
        frameAvanzate_->setVisible(true);
        cercaScadenze_->setVisible(false);
        return;
    }
    frameAvanzate_->setVisible(false);
    cercaScadenze_->setVisible(true);
    // The criteria are cleared along with the frame; a year of 2023 left behind would go on
    // narrowing later searches with nothing on screen to show it.
    for (IDati* f : {soloArticolo_, soloAnno_, soloNprot_, soloNfat_})
        f->setValue(0);
    soloRiva_->setValue(QString());
}

void ArchivioScadenze::CFPx_Trovato() {
    // The code belongs to the side just left, so it is dropped before the look-up changes table.
    cliFor_->setValue(QString());
    const bool fornitori = lato() == ledger::kLatoFornitore;
    const QString vista = fornitori ? QStringLiteral("ZFornitori") : QStringLiteral("ZClienti");
    cliFor_->setRecordSource(vista);
    campi_->ImpostaLato(lato());
}

// ---- one due date

// The due date stays in edit while its detail is open; one held at another workstation is not opened.
void ArchivioScadenze::Griglia_Trovato(const QVariant& numero) {
    // The hold comes before the reading, so the row shown cannot be one that another workstation
    // is still editing.
    if (!tenuta_->Prende(*dbScadenzario_, numero.toInt()))
        return;
    auto s = RegoleScadenze(ge_).Legge(numero.toInt());
    if (!s) {
        // The row may have been deleted since the list was loaded; without this release the hold
        // would stay with no detail open.
        tenuta_->Rilascia();
        return;
    }
    CaricaScadenza(*s);
}

void ArchivioScadenze::Nuovo_Click() {
    // A due date opened earlier may still be held, and the new one has no row of its own to hold.
    tenuta_->Rilascia();
    Scadenza s;
    // A null QTime gives midnight, so the date carries no time of day.
    s.Dt = QDateTime(QDate::currentDate(), QTime());
    s.CFP = lato();
    s.PrimaScad = 1;
    s.Ultimascad = 1;
    s.Stato = ledger::kScadManuale.toString();
    CaricaScadenza(s);
    // Must follow CaricaScadenza: loading would overwrite the account, and Conto_Trovato acts only
    // when aperta_ already holds the new row.
    campi_->Conto->setValue(testo(cliFor_)); // its look-up proposes the party's payment code
}

void ArchivioScadenze::CaricaScadenza(const Scadenza& s) {
    // Set before the fields are filled. If filling the account emits Trovato, Conto_Trovato must
    // see this row's number and not the previous one, or it could replace a saved payment code.
    aperta_ = std::make_unique<Scadenza>(s);
    const bool nuova = s.Numero == 0;
    {
        platform::WaitCursor attesa;
        campi_->Carica(s);
    }
    pagine_->Apre();
    // The party name is read from the fields, so the caption can be made only after Carica.
    sstab1_->setTabCaption(1, nuova ? QStringLiteral("nuova scadenza ") + descrizione(cfpx_)
                                    : QStringLiteral("scadenza n. ") + QString::number(s.Numero) + QLatin1Char(' ') +
                                          campi_->RagioneSociale());
    // A new due date has no origin, payment or bank receipt to show, so those frames stay hidden
    // until it is opened again from the list.
    for (QWidget* w : std::initializer_list<QWidget*>{vedereRegCont_, campi_->FrameDocumento, campi_->FramePagamento,
                                                      campi_->FrameRiba})
        w->setVisible(!nuova);
    mostraStato();
    campi_->Tipo->SetFocus();
}

// The reset button belongs to paid due dates. It sits in the payment frame, so on a new due date
// it stays out of sight whatever is set here.
void ArchivioScadenze::mostraStato() {
    cmdRipristina_->setVisible(testo(campi_->Stato) == ledger::kScadPagata);
}

void ArchivioScadenze::Conto_Trovato() {
    // The party's payment code is proposed for new due dates alone: with Numero 0 it is looked up,
    // while due date 12 keeps the code it was saved with.
    if (!aperta_ || aperta_->Numero != 0)
        return;
    const QString tabella =
        testo(campi_->CFP) == ledger::kLatoFornitore ? QStringLiteral("FORNITORI") : QStringLiteral("CLIENTI");
    campi_->Pagamento->setValue(ge_.RicTabN(QStringLiteral("contabilita"), tabella, QStringLiteral("COD"),
                                            testo(campi_->Conto), QStringLiteral("PAGAMENTO"))
                                    .toString());
}

// Checks and the warning come before the save takes the table lock.
void ArchivioScadenze::Conferma_Click() {
    if (!aperta_)
        return;
    // Starts from the row as loaded and lays the typed values over it, leaving aperta_ unchanged
    // if a check or the save then fails.
    const Scadenza s = campi_->Digitata(*aperta_);
    if (auto e = RegoleScadenze::ControllaArchivio(s)) {
        platform::dialogs().message(e->messaggio);
        return;
    }
    // A notice and not a question: the save goes on after it. A new due date changes nothing that
    // exists, so it gets none.
    if (s.Numero != 0)
        platform::dialogs().message(RegoleScadenze::AvvisoModifica());
    // Declared outside the block so the wait cursor is gone before the messages that use the
    // number.
    qint32 n = 0;
    {
        platform::WaitCursor attesa;
        n = RegoleScadenze(ge_).Salva(s);
    }
    // Zero means that nothing was saved; the detail stays open with what was typed.
    if (n == 0)
        return;
    ge_.MSGDocMemRegular(QStringLiteral("SCADENZA"), n);
    CercaScadenze_Click();
    // Focus goes to a button on purpose: a search field receiving it would call PulisceGriglia and
    // empty the list just refreshed.
    nuovo_->setFocus();
    ChiudeDettaglio();
}

void ArchivioScadenze::Elimina_Click() {
    if (!aperta_)
        return;
    if (platform::dialogs().message(QStringLiteral("Conferma eliminazione SCADENZA ?"), ge_.captionPrincipale(),
                                    platform::Buttons::YesNo, platform::Icon::Question, 1) != platform::Answer::Yes)
        return;
    // Copied because ChiudeDettaglio destroys aperta_. For a due date not yet saved n is 0, so
    // there is no row to delete and the detail is simply closed.
    const qint32 n = aperta_->Numero;
    if (n != 0) {
        platform::dialogs().message(RegoleScadenze::AvvisoEliminazione());
        RegoleScadenze(ge_).Elimina(n);
    }
    ge_.MSGDocElimRegular(QStringLiteral("Numero"), n);
    CercaScadenze_Click();
    nuovo_->setFocus();
    ChiudeDettaglio();
}

void ArchivioScadenze::CmdRipristina_Click() {
    if (!aperta_)
        return;
    // Works on a copy and writes the outcome to the fields; the database changes only when the
    // user confirms the detail.
    Scadenza s = campi_->Digitata(*aperta_);
    if (platform::dialogs().message(RegoleScadenze::DomandaRipristino(s), ge_.captionPrincipale(),
                                    platform::Buttons::YesNo, platform::Icon::Question, 1) != platform::Answer::Yes)
        return;
    RegoleScadenze::Ripristina(s);
    // The fields are copied back one by one, so a further field changed by Ripristina would have
    // to be added here to be seen and saved.
    campi_->Stato->setValue(s.Stato);
    campi_->ImportoPagatoE->setValue(QVariant::fromValue(s.ImportoPagatoE));
    campi_->ImportoPagato->setValue(QVariant::fromValue(s.ImportoPagato));
    campi_->DtPag->setValue(s.DtPag);
    // Called directly so the button disappears even if setting the state from code emits no
    // Trovato.
    mostraStato();
}

// The document or registration that made the due date: the detail closes, then it is offered.
void ArchivioScadenze::VedereRegCont_Click() {
    const qint32 articolo = campi_->Articolo->Value().toInt();
    const int anno = campi_->Anno->Value().toInt();
    // Without an article or a year there is no origin to look for, as for a due date entered by
    // hand.
    if (articolo == 0 || anno == 0)
        return;
    const QString tipoDoc = testo(campi_->TipoDoc);
    // With a document type the origin is a document; without one it is a journal entry, handled at
    // the end of the method.
    if (!tipoDoc.isEmpty()) {
        if (platform::dialogs().message(QStringLiteral("Vedere la fattura  ?"), ge_.captionPrincipale(),
                                        platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes)
            return;
        // A document is opened in the current year alone: with 2024 selected, a due date of 2023
        // asks for that year and stops. The journal entry below is given its year instead and
        // needs no such test.
        if (anno != ge_.Anno) {
            platform::dialogs().message(QStringLiteral("selezionare l'anno ") + QString::number(anno));
            return;
        }
        // Asked before anything is closed, so a refusal leaves the due date open as it was.
        if (!windows::documentoLasciato(ge_))
            return;
        // Read before ChiudeDettaglio, after which the fields can no longer be relied on; the
        // register further down is read early for the same reason.
        const QVariant numero = campi_->NProt->Value();
        CercaScadenze_Click();
        nuovo_->setFocus();
        ChiudeDettaglio();
        windows::apreDocumento(ge_, tipoDoc, numero, 0, 99);
        return;
    }
    const QString riva = testo(campi_->Riva);
    CercaScadenze_Click();
    nuovo_->setFocus();
    ChiudeDettaglio();
    shell::EuroLire::VediRegistrazioneContabile(ge_, riva, articolo, anno);
}

void ArchivioScadenze::TestSaldi_Click() {
    // The check compares the balances of one side at a time, so an empty or different side is
    // turned away before printing starts.
    if (lato() != ledger::kLatoCliente && lato() != ledger::kLatoFornitore) {
        platform::dialogs().message(QStringLiteral("selezionare clienti o fornitori"));
        return;
    }
    // The side and the tick are read when the print runs this body. It dereferences both
    // connections, so the window must have been loaded.
    windows::stampa(ge_, {}, [&](Mpu& st) {
        ControlloSaldiScadenze(ge_, *dbContabilita_, *dbScadenzario_)
            .Stampa(st, lato(), soloSaldiDiversi_->isChecked());
    });
}

// ---- tabs

void ArchivioScadenze::ChiudeDettaglio() {
    // Also called with nothing open, as in Form_Load, so releasing must be harmless without a
    // hold. With aperta_ gone, the button handlers of the detail return at once, and other
    // workstations can take the row.
    aperta_.reset();
    tenuta_->Rilascia();
    pagine_->Chiude();
}

} // namespace duedates
