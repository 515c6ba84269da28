/*
 * Lets the user enter an advance from a client or supplier and saves it as a due date, with a
 * journal entry if asked. Choosing the side reloads the party look-up and the stored settings;
 * Nuovo_Click then gets a blank advance from RegoleAnticipi, keeps it in aperto_ and opens the
 * second page. Conferma_Click rebuilds the advance from the fields, checks it, saves it and closes
 * the page through ChiudeRegistrazione. aperto_ tells whether an advance is open, so it must be
 * set before digitato reads the fields.
 */
#include "Contabilita/duedates/AccontiPrimaDiFattura.h"

#include "Contabilita/duedates/CampiScadenza.h"
#include "Contabilita/duedates/Controlli.h"
#include "Contabilita/duedates/RegoleAnticipi.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/EuroLire.h"
#include "Contabilita/shell/FATT.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace duedates {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

// An empty field yields an empty string, which is what callers such as Nuovo_Click test for.
QString testo(const Rt* f) {
    return f->Value().toString();
}

// A side that is not the supplier's, an empty one included, falls to the clients' archive.
QString archivioParti(const QString& cfp) {
    return cfp == ledger::kLatoFornitore ? QStringLiteral("Fornitori") : QStringLiteral("Clienti");
}

} // namespace

// Builds the pages and connects the fields. The look-ups get their database later, in Form_Load,
// so nothing here may search yet.
AccontiPrimaDiFattura::AccontiPrimaDiFattura(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("AccontiPrimaDiFattura"));
    setWindowTitle(QStringLiteral("Registrazione pagamenti anticipati su fatture da emettere o ricevere"));

    sstab1_ = new QvTab(this, QStringLiteral("SSTab1"));
    auto* tab0 = new QWidget;
    auto* tab1 = new QWidget;
    sstab1_->addTab(tab0, QStringLiteral(" Videata iniziale"));
    // Left without a title because Nuovo_Click writes the side, code and name of the party there.
    sstab1_->addTab(tab1, QString());
    (new QVBoxLayout(this))->addWidget(sstab1_);

    // ---- tab 0: side and party
    auto* p0 = new QVBoxLayout(tab0);
    cfpx_ = nuovaRicerca(tab0, "CFPx", QStringLiteral("Scadenze Clienti o Fornitori"),
                         QStringLiteral("select * from CFP where cod<>'P'"));
    cliFor_ = nuovaRicerca(tab0, "CliFor", QStringLiteral("Cliente/Fornitore"), QStringLiteral("ZClienti"),
                           {.descr1 = QStringLiteral("RAGSOC1")});
    cliFor_->setDescr2(QStringLiteral("RAGSOC2"));
    cliFor_->setGeneraEventoLibero(QStringLiteral("archivio clienti/fornitori"));
    cliFor_->setEventoBinocolo(true);
    auto* nuovo = nuovoPulsante(tab0, "Nuovo", QStringLiteral("&Nuova Registrazione"));
    p0->addWidget(cfpx_);
    p0->addWidget(cliFor_);
    p0->addWidget(nuovo, 0, Qt::AlignLeft);
    p0->addStretch(1);

    // ---- tab 1: the advance and its journal entry
    auto* p1 = new QVBoxLayout(tab1);
    auto* conferma = nuovoPulsante(tab1, "Conferma", QStringLiteral("&Conferma"));
    p1->addWidget(conferma, 0, Qt::AlignLeft);
    sstab2_ = new QvTab(tab1, QStringLiteral("SSTab2"));
    // Takes both tab widgets, so they must exist by now. The callback ends in ChiudeRegistrazione,
    // which uses pagine_ itself and so may run only after this assignment.
    pagine_ = std::make_unique<DuePagine>(ge_, this, sstab1_, sstab2_, [this] { ChiudeRegistrazione(); });
    auto* dati = new QWidget;
    sstab2_->addTab(dati, QStringLiteral("Anticipo"));
    p1->addWidget(sstab2_, 1);
    auto* pd = new QVBoxLayout(dati);
    campi_ = new CampiScadenza(dati);
    // CampiScadenza also serves the due-date archive, so the captions that differ for an advance
    // are replaced here and not in the shared class.
    campi_->Numero->setCaption(QStringLiteral("num."));
    campi_->Dt->setCaption(QStringLiteral("Data"));
    campi_->FrameDocumento->setTitle(QStringLiteral("estremi registraz.contabile"));
    campi_->FramePagamento->setTitle(
        QStringLiteral("Estremi pagamento (dalla registrazione pagamenti da scadenzario)"));
    campi_->FrameRiba->setTitle(QStringLiteral("Dati riba"));
    auto* segno = new QLabel(QStringLiteral("l'importo deve essere impostato con il segno meno"), dati);
    segno->setObjectName(QStringLiteral("LabelSegno"));
    pd->addWidget(segno);
    pd->addWidget(campi_, 1);

    auto* frameCont = new QGroupBox(QStringLiteral("Registrazione contabile"), dati);
    frameCont->setObjectName(QStringLiteral("FrameContabile"));
    auto* fc = new QGridLayout(frameCont);
    registrazioneContabile_ = new QCheckBox(QStringLiteral("Creo registrazione contabile"), frameCont);
    registrazioneContabile_->setObjectName(QStringLiteral("RegistrazioneContabile"));
    // The codes are compared as text: 12 lies between '1' and '9' and is left out, while A1 and 95
    // sort after '9' and stay.
    causale_ = nuovaRicerca(frameCont, "Causale", QStringLiteral("Causale"),
                            QStringLiteral("select * from Causali where (cod<'1' or cod>'9')"));
    causale_->setGeneraEventoLibero(QStringLiteral("archivio causali"));
    contropartita_ = nuovaRicerca(frameCont, "Contropartita", QStringLiteral("Contropartita"),
                                  QStringLiteral("SELECT * FROM zConti WHERE CFP='P'"));
    contropartita_->setGeneraEventoLibero(QStringLiteral("archivio conti"));
    contropartita_->setEventoBinocolo(true);
    // The length of 30 goes with the cut to 30 characters in the LostFocus handler below; change
    // both together.
    descrizioneCont_ = nuovoCampo(frameCont, "DescrizioneCont", QStringLiteral("Descrizione"), 12, {.lunghezza = 30});
    fc->addWidget(registrazioneContabile_, 0, 0);
    fc->addWidget(causale_, 0, 1);
    fc->addWidget(contropartita_, 0, 2);
    fc->addWidget(descrizioneCont_, 1, 0, 1, 3);
    pd->addWidget(frameCont);

    // ---- events
    connect(nuovo, &QPushButton::clicked, this, &AccontiPrimaDiFattura::Nuovo_Click);
    connect(conferma, &QPushButton::clicked, this, &AccontiPrimaDiFattura::Conferma_Click);
    connect(cfpx_, &Rt::Trovato, this, &AccontiPrimaDiFattura::CFPx_Trovato);
    // Leaving the description of the due date overwrites the one of the journal entry, even if it
    // was typed by hand. A text of 40 characters is copied as its first 30.
    connect(campi_->Descrizione, &IDati::LostFocus, this,
            [this] { descrizioneCont_->setValue(campi_->Descrizione->Value().toString().left(30)); });
    // Only the user's own ticks are kept: a save ticks the box again without changing the setting.
    connect(registrazioneContabile_, &QCheckBox::clicked, this, [this](bool on) {
        scriveini("RegistrazioneContabilePagScad", on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // Stored as soon as the field is left, so the choice is kept even if the advance is then
    // abandoned.
    connect(causale_, &Rt::LostFocus, this, [this] { scriveini("CausalePagScad", testo(causale_)); });
    connect(contropartita_, &Rt::LostFocus, this, [this] { scriveini("ContropartitaPagScad", testo(contropartita_)); });
    connect(cliFor_, &Rt::BinocoloClick, this,
            [this](bool filtra) { ApreVisParte(ge_, cliFor_, testo(cfpx_), filtra); });
    connect(contropartita_, &Rt::BinocoloClick, this, [this] { shell::FATT::ApreVisPdc(ge_, contropartita_, true); });
    // Takes a function and not a name, because the archive to open depends on the side chosen when
    // the event arrives, not when the window is built.
    const auto apreArchivio = [this](Rt* campo, std::function<QString()> finestra) {
        connect(campo, &Rt::EventoLibero, this, [this, finestra](const QVariant& v) {
            shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, finestra(), v);
        });
    };
    apreArchivio(cliFor_, [this] { return archivioParti(testo(cfpx_)); });
    apreArchivio(campi_->Conto, [this] { return archivioParti(testo(cfpx_)); });
    apreArchivio(causale_, [] { return QStringLiteral("Causali"); });
    apreArchivio(contropartita_, [] { return QStringLiteral("Conti"); });
    apreArchivio(campi_->Pagamento, [] { return QStringLiteral("CodiciPagamento"); });
    setMinimumSize(900, 640);
}

// Defined here because the header only declares DuePagine and Scadenza, and unique_ptr needs the
// complete types to delete them.
AccontiPrimaDiFattura::~AccontiPrimaDiFattura() = default;

bool AccontiPrimaDiFattura::anticipoAperto() const {
    return aperto_ != nullptr;
}

// ---- loading and closing

void AccontiPrimaDiFattura::Form_Load() {
    // The menus stay disabled while the window is open; Form_Unload must enable the same two
    // again.
    shell::FATT::DisabilitaMenuScadenzario(ge_);
    shell::FATT::DisabilitaMenuFatture(ge_);
    const QString contabilita = ge_.Db(QStringLiteral("contabilita"));
    campi_->ImpostaArchivi(contabilita, ge_.Db(QStringLiteral("scadenzario")), ge_.Euro,
                           shell::EuroLire::DittaConLire(ge_));
    for (Rt* r : {cfpx_, cliFor_, causale_, contropartita_})
        r->setDatabaseName(contabilita);
    // The handler is then called directly, so the party source and the settings for C are in place
    // whether or not setting the value emits Trovato.
    cfpx_->setValue(QStringLiteral("C"));
    CFPx_Trovato();
    ChiudeRegistrazione();
}

bool AccontiPrimaDiFattura::Form_QueryUnload() {
    return !pagine_->Tenere();
}

void AccontiPrimaDiFattura::Form_Unload() {
    ChiudeRegistrazione();
    shell::FATT::AbilitaMenuScadenzario(ge_);
    shell::FATT::AbilitaMenuFatture(ge_);
}

// ---- side and settings

void AccontiPrimaDiFattura::CFPx_Trovato() {
    const QString cfp = testo(cfpx_);
    // A party code belongs to one side, so it is dropped before the look-up moves to the other
    // table. The settings are read last because their keys contain the new side.
    cliFor_->setValue(QString());
    cliFor_->setRecordSource(cfp == ledger::kLatoFornitore ? QStringLiteral("ZFornitori") : QStringLiteral("ZClienti"));
    campi_->ImpostaLato(cfp);
    leggeini();
}

// Settings are kept apart for clients and suppliers: CausalePagScad with side C is stored as
// CausalePagScad3C. Reading and writing both go through here, so changing the format loses the
// stored choices.
QString AccontiPrimaDiFattura::chiave(const char* nome) const {
    return QString::fromLatin1(nome) + QStringLiteral("3") + testo(cfpx_).toUpper();
}

void AccontiPrimaDiFattura::leggeini() {
    CodiceDaIni(ge_, causale_, chiave("CausalePagScad"), QStringLiteral("Causali"));
    CodiceDaIni(ge_, contropartita_, chiave("ContropartitaPagScad"), QStringLiteral("Conti"));
    // A stored value other than 1, an empty one included, leaves the box unticked. setChecked does
    // not emit clicked, so reading the setting does not write it back.
    registrazioneContabile_->setChecked(
        ge_.readinifile(QStringLiteral("config"), chiave("RegistrazioneContabilePagScad"), ge_.dbx).toInt() == 1);
}

void AccontiPrimaDiFattura::scriveini(const char* nome, const QString& valore) {
    ge_.WritePrivateProfileStringx(QStringLiteral("config"), chiave(nome), valore, ge_.dbx);
}

// ---- the advance

void AccontiPrimaDiFattura::Nuovo_Click() {
    const QString conto = testo(cliFor_);
    if (conto.isEmpty()) {
        platform::dialogs().message(QStringLiteral("impostare un codice cliente o fornitore"));
        return;
    }
    const QString cfp = testo(cfpx_);
    QString nome;
    // The name comes from the current record of the look-up; without a record the caption shows
    // just side and code.
    if (mRecordSet* rs = cliFor_->Rs(); rs && !rs->Eof())
        nome = rs->value(QStringLiteral("ragsoc1")).toString();
    sstab1_->setTabCaption(1, cfp + QLatin1Char(' ') + conto + QLatin1Char(' ') + nome);
    const Anticipo a = RegoleAnticipi::Nuovo(cfp, conto);
    // Keeps the row as it was created: digitato hands it to Digitata as the base for what the user
    // typed.
    aperto_ = std::make_unique<Scadenza>(a.Riga);
    {
        platform::WaitCursor attesa;
        campi_->Carica(a.Riga);
    }
    pagine_->Apre();
    descrizioneCont_->setValue(a.DescrizioneCont);
    campi_->Tipo->SetFocus();
}

// Dereferences aperto_, so the caller must first make sure that an advance is open, as
// Conferma_Click does.
Anticipo AccontiPrimaDiFattura::digitato() const {
    Anticipo a;
    a.Riga = campi_->Digitata(*aperto_);
    a.RegistrazioneContabile = registrazioneContabile_->isChecked();
    a.Causale = testo(causale_);
    a.Contropartita = testo(contropartita_);
    a.DescrizioneCont = descrizioneCont_->Value().toString();
    return a;
}

// Every check and question comes before the save takes its locks.
void AccontiPrimaDiFattura::Conferma_Click() {
    if (!aperto_)
        return;
    const Anticipo a = digitato();
    RegoleAnticipi regole(ge_);
    // The first check runs on a copy without the journal entry, so errors in the due date itself
    // are reported before the database is opened and before its date is used. The second check
    // covers the whole advance.
    Anticipo soloRiga = a;
    soloRiga.RegistrazioneContabile = false;
    if (auto e = regole.Controlla(soloRiga)) {
        platform::dialogs().message(e->messaggio);
        return;
    }
    // From here on, the early returns have to close the database themselves.
    auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    ledger::Creamov cm(ge_);
    cm.DataAntecedenteLibroGiornale(*db, a.Riga.Dt.date());
    if (auto e = regole.Controlla(a)) {
        platform::dialogs().message(e->messaggio);
        db->mClose();
        return;
    }
    // A true result means stop; the advance stays open so the date can be corrected.
    if (cm.ControlloAnnoData(a.Riga.Dt.date(), true)) {
        db->mClose();
        return;
    }
    EsitoRegistrazione esito;
    {
        platform::WaitCursor attesa;
        // Salva can put a question to the user through this callback, which keeps dialogs out of
        // the rules class.
        esito = regole.Salva(a, *db, [this](const QString& domanda) { return ChiedeSalvando(ge_, domanda); });
    }
    db->mClose();
    // A refusal without text ends quietly. In both cases aperto_ and the fields are left alone, so
    // the user can correct them and confirm again.
    if (esito.Rifiuto) {
        if (!esito.Rifiuto->messaggio.isEmpty())
            platform::dialogs().message(esito.Rifiuto->messaggio);
        return;
    }
    platform::dialogs().message(RegoleAnticipi::Resoconto(esito.Articolo));
    // Article 0 means that no journal entry was made, so there is none to show.
    if (esito.Articolo != 0)
        shell::EuroLire::VediRegistrazioneContabile(ge_, QString(), esito.Articolo, ge_.Anno);
    descrizioneCont_->setValue(QString());
    // The next advance starts with the box ticked whatever the stored setting says, until a change
    // of side reads the setting again.
    registrazioneContabile_->setChecked(true);
    ChiudeRegistrazione();
}

void AccontiPrimaDiFattura::ChiudeRegistrazione() {
    aperto_.reset();
    pagine_->Chiude();
}

} // namespace duedates
