/*
 * Builds and drives a two-page window in which open due dates are picked into payment rows and
 * then posted as one registration. The flag unCliente_ decides where the fields live, which of
 * them exist and when they are checked. Form_Load creates regole_, which holds the rows and does
 * the posting, so the handlers that use it can run only after that. Nuovo_Click opens the second
 * page, a pick in the due dates' grid fills the row frame, ConfermaRiga_Click stores the row and
 * Conferma_Click posts the registration. AzzeraRegistrazione brings the window back to its
 * starting state, and riga_ is null while no row is open.
 */
#include "Contabilita/duedates/PagamentiDaScadenzario.h"

#include "Contabilita/duedates/Controlli.h"
#include "Contabilita/duedates/RegolePagamenti.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/EuroLire.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/windows/EditorRiga.h"
#include "Contabilita/windows/TastiRiga.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace duedates {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

// The object name is what campo() searches for through findChild, so renaming a box breaks a
// lookup by name without any compile error.
QCheckBox* casella(QWidget* parent, const char* nome, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// QVariant::value gives a default-built Money when the field holds something that does not
// convert, so a bad content raises no error here.
Money importo(const IDati* f) {
    return f->Value().value<Money>();
}

} // namespace

// Only widgets and connections are made here; regole_ stays null and the fields get their starting
// values in Form_Load.
PagamentiDaScadenzario::PagamentiDaScadenzario(Globale& ge, bool unCliente, QWidget* parent)
    : FinestraFiglia(ge, 99, parent), unCliente_(unCliente) {
    setObjectName(unCliente_ ? QStringLiteral("PagamentiDaScadenzario1Cli") : QStringLiteral("PagamentiDaScadenzario"));
    setWindowTitle(unCliente_ ? QStringLiteral("Registr.pagamenti da scadenzario di un singolo cliente/fornitore e "
                                               "contabilizzazione")
                              : QStringLiteral("Registrazione Pagamenti Da Scadenzario e Creazione automatica "
                                               "registrazione contabile"));

    sstab1_ = new QvTab(this, QStringLiteral("SSTab1"));
    auto* tab0 = new QWidget;
    auto* tab1 = new QWidget;
    sstab1_->addTab(tab0, QStringLiteral("Videata iniziale"));
    sstab1_->addTab(tab1, QString());
    (new QVBoxLayout(this))->addWidget(sstab1_);

    // The order matters: creaPagina0 creates conferma_, sstab2_ and cliFor_, which creaPagina1
    // then puts into its layouts, and collegaCampi connects widgets made by both.
    QWidget* sel = creaPagina0(tab0, tab1);
    creaPagina1(tab1, sel);
    collegaCampi();
    // Ctrl+Tab turns the inner pages from inside them and the outer ones from everywhere else, so that the two strips
    // never claim the same key and the workspace never takes it to change window.
    if (sstab2_->count() > 1) {
        // There are two inner pages only in the one-party window, where the accounting data has a
        // tab of its own beside the selection.
        sstab2_->paginePerCtrlTab(sstab2_);
        for (QWidget* area : {tab0, static_cast<QWidget*>(sstab1_->tabBar()), static_cast<QWidget*>(conferma_)})
            sstab1_->paginePerCtrlTab(area);
    } else {
        // With a single inner page there is nothing to turn inside, so the outer pages answer from
        // the whole window.
        sstab1_->paginePerCtrlTab(this);
    }

    setMinimumSize(900, 640);
}

// The first page: the kind of due dates, the party and the posting's data; returns the selection tab it adds to
// the second page.
QWidget* PagamentiDaScadenzario::creaPagina0(QWidget* tab0, QWidget* tab1) {
    auto* p0 = new QVBoxLayout(tab0);
    cfp_ = nuovaRicerca(tab0, "CFP", QStringLiteral("Scadenze Clienti o Fornitori"),
                        QStringLiteral("select * from CFP where cod<>'P'"));
    p0->addWidget(cfp_);
    // The button is made here but placed by creaPagina1, above the inner tabs, so it stays in view
    // whichever inner page is shown.
    conferma_ = nuovoPulsante(tab1, "Conferma", QStringLiteral("&Conferma"));
    sstab2_ = new QvTab(tab1, QStringLiteral("SSTab2"));
    // The callback runs AzzeraRegistrazione, which uses regole_ without testing it, so it must not
    // be called before Form_Load or after Form_Unload.
    pagine_ = std::make_unique<DuePagine>(ge_, this, sstab1_, sstab2_, [this] { AzzeraRegistrazione(); });
    auto* sel = new QWidget;
    sstab2_->addTab(sel, unCliente_ ? QStringLiteral("Selezione Scadenze") : QStringLiteral("."));
    // Parent of the accounting fields: the first page in the window for several parties, a second
    // inner tab in the window for one.
    QWidget* datiPagina = tab0;
    if (unCliente_) {
        // With one party the choice is made on the first page and Nuovo_Click demands it;
        // otherwise the same field is an optional filter beside the due dates, and creaPagina1
        // lays it out.
        cliFor_ = nuovaRicerca(tab0, "CliFor", QStringLiteral("Cliente/Fornitore"), QStringLiteral("Clienti"));
        p0->addWidget(cliFor_);
        datiPagina = new QWidget;
        sstab2_->addTab(datiPagina, QStringLiteral("Dati per registrazione contabile"));
    } else {
        cliFor_ = nuovaRicerca(sel, "CliFor", QStringLiteral("Solo Cliente/Fornitore"), QStringLiteral("Clienti"));
    }
    cliFor_->setDescr1(QStringLiteral("RAGSOC1"));
    cliFor_->setDescr2(QStringLiteral("RAGSOC2"));
    cliFor_->setGeneraEventoLibero(QStringLiteral("archivio clienti/fornitori"));
    cliFor_->setEventoBinocolo(true);

    auto* pd = unCliente_ ? new QVBoxLayout(datiPagina) : p0;
    if (!unCliente_)
        pd->addWidget(new QLabel(QStringLiteral("Dati per registrazione contabile"), tab0));
    dt_ = nuovoCampo(datiPagina, "Dt", QStringLiteral("Data registrazione"), 11);
    // The bounds are compared as text, not as numbers: codes such as '5' or '12' are left out,
    // while '05' and '91' stay in the list.
    causale_ = nuovaRicerca(datiPagina, "Causale", QStringLiteral("Causale"),
                            QStringLiteral("select * from Causali where (cod<'1' or cod>'9')"));
    causale_->setGeneraEventoLibero(QStringLiteral("archivio causali"));
    contropartita_ = nuovaRicerca(datiPagina, "Contropartita", QStringLiteral("Contropartita"),
                                  QStringLiteral("SELECT * FROM zConti WHERE CFP='P'"));
    contoArrotondamenti_ =
        nuovaRicerca(datiPagina, "ContoArrotondamenti",
                     unCliente_ ? QStringLiteral("ContoArrotondamenti") : QStringLiteral("Conto arrotondamenti"),
                     QStringLiteral("SELECT * FROM zConti WHERE CFP='P'"));
    for (Rt* c : {contropartita_, contoArrotondamenti_}) {
        c->setGeneraEventoLibero(QStringLiteral("archivio conti"));
        c->setEventoBinocolo(true);
    }
    // The list type is spelled out because the elements are pointers to different classes, from
    // which a plain braced list could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{dt_, causale_, contropartita_, contoArrotondamenti_})
        pd->addWidget(w);
    if (unCliente_) {
        // This box and the three row descriptions exist only in the one-party window; elsewhere
        // their pointers stay null, so shared code must test them or unCliente_ before use.
        registrazioneContabile_ =
            casella(datiPagina, "RegistrazioneContabile", QStringLiteral("Creo registrazione contabile"));
        pd->addWidget(registrazioneContabile_);
        pd->addWidget(new QLabel(QStringLiteral("Descrizioni sulle righe dell'articolo contabile"), datiPagina));
        descrizioneCliFor_ = nuovoCampo(datiPagina, "DescrizioneCliFor", QStringLiteral("Riga Cliente/Fornitore"), 12);
        descrizioneContropartita_ =
            nuovoCampo(datiPagina, "DescrizioneContropartita", QStringLiteral("Riga Contropartita"), 12);
        descrizioneContoArrotondamenti_ =
            nuovoCampo(datiPagina, "DescrizioneContoArrotondamenti", QStringLiteral("Riga Conto Arrotondamenti"), 12);
        for (IDati* d : {descrizioneCliFor_, descrizioneContropartita_, descrizioneContoArrotondamenti_}) {
            d->setMaxLength(30);
            pd->addWidget(d);
        }
        auto* creo = nuovoPulsante(datiPagina, "CreoDescrizioni", QStringLiteral("Creo &descrizioni"));
        pd->addWidget(creo);
        pd->addStretch(1);
        connect(creo, &QPushButton::clicked, this, &PagamentiDaScadenzario::CreoDescrizioni_Click);
        // Leaving the party's description copies it over the other two, replacing whatever they
        // held. Different texts for those rows must therefore be typed after this one.
        connect(descrizioneCliFor_, &IDati::LostFocus, this, [this] {
            descrizioneContoArrotondamenti_->setValue(descrizioneCliFor_->Value());
            descrizioneContropartita_->setValue(descrizioneCliFor_->Value());
        });
        // toggled fires for changes made by code too, so a setChecked that must not reach the
        // settings has to block the signals, as leggeini does.
        connect(registrazioneContabile_, &QCheckBox::toggled, this, [this](bool on) {
            scriveini("RegistrazioneContabilePagScad", on ? QStringLiteral("1") : QStringLiteral("0"));
        });
    } else {
        // The window for several parties has one description for the whole posting; descrizione_
        // stays null in the other one.
        descrizione_ = nuovoCampo(tab0, "Descrizione", QStringLiteral("Descrizione"), 12);
        descrizione_->setMaxLength(30);
        p0->addWidget(descrizione_);
    }
    auto* nuovo = nuovoPulsante(tab0, "Nuovo", QStringLiteral("&Nuova Registrazione"));
    p0->addWidget(nuovo);
    p0->addStretch(1);
    connect(nuovo, &QPushButton::clicked, this, &PagamentiDaScadenzario::Nuovo_Click);
    return sel;
}

// The second page: the due dates found, the ones chosen, the chosen row and the totals.
void PagamentiDaScadenzario::creaPagina1(QWidget* tab1, QWidget* sel) {
    auto* p1 = new QVBoxLayout(tab1);
    p1->addWidget(conferma_, 0, Qt::AlignLeft);
    p1->addWidget(sstab2_, 1);
    auto* ls = new QVBoxLayout(sel);
    // nFat_ and dtFat_ are created together and only here; with one party both stay null, and
    // CercaScadenzeAperte relies on that.
    if (!unCliente_) {
        auto* filtri = new QHBoxLayout;
        nFat_ = nuovoCampo(sel, "NFat", QStringLiteral("Solo N.fatt."), 13);
        dtFat_ = nuovoCampo(sel, "DtFat", QStringLiteral("Solo Data Fatt. (01.01.80=tutto)"), 11);
        auto* cerca = nuovoPulsante(sel, "Command1", QStringLiteral("Cerca &scadenze"));
        filtri->addWidget(cliFor_, 1);
        filtri->addWidget(nFat_);
        filtri->addWidget(dtFat_);
        filtri->addWidget(cerca);
        ls->addLayout(filtri);
        connect(cerca, &QPushButton::clicked, this, &PagamentiDaScadenzario::CercaScadenzeAperte);
    }
    selezioneVeloce_ = casella(sel, "SelezioneVeloce", QStringLiteral("Selezione veloce"));
    ls->addWidget(selezioneVeloce_);
    ls->addWidget(new QLabel(unCliente_ ? QStringLiteral("Visualizzazione Scadenze")
                                        : QStringLiteral("Doppio click per selezionare la scadenza >"),
                             sel));
    grigliaScadenze_ = new Grid(sel, QStringLiteral("GrigliaScadenze"));
    grigliaScadenze_->setCampoIngresso(unCliente_ ? QStringLiteral("nfat") : QStringLiteral("datascad"));
    // The grid's Trovato hands this column to GrigliaScadenze_Trovato, which reads it as an
    // integer; the NUM column plays the same part for the chosen rows below.
    grigliaScadenze_->setCampoRitorno(QStringLiteral("numero"));
    ls->addWidget(grigliaScadenze_, 2);
    ls->addWidget(new QLabel(
        unCliente_ ? QStringLiteral("Scadenze selezionate") : QStringLiteral("Scadenze selezionate >"), sel));
    grigliaRighe_ = new Grid(sel, QStringLiteral("GrigliaRighe"));
    grigliaRighe_->setCampoIngresso(QStringLiteral("POSI"));
    grigliaRighe_->setCampoRitorno(QStringLiteral("NUM"));
    ls->addWidget(grigliaRighe_, 1);

    // Must come before the next line, since it is the call that creates frameRiga_.
    creaFrameRiga(sel);
    ls->addWidget(frameRiga_);
    auto* totali = new QHBoxLayout;
    totPagato_ =
        nuovoCampo(sel, "TotPagato", unCliente_ ? QStringLiteral("Totale pagato") : QStringLiteral("Totale Pagato"), 2);
    totArrotondamento_ =
        nuovoCampo(sel, "TotArrotondamento",
                   unCliente_ ? QStringLiteral("Tot.arrotondamento") : QStringLiteral("Totale Arrotondamento"), 2);
    // The totals are results: calcolaTotali writes them from the stored rows and nothing reads
    // them back.
    totPagato_->setEnabled(false);
    totArrotondamento_->setEnabled(false);
    totali->addWidget(totPagato_);
    totali->addWidget(totArrotondamento_);
    totali->addStretch(1);
    ls->addLayout(totali);
}

void PagamentiDaScadenzario::creaFrameRiga(QWidget* sel) {
    frameRiga_ = new QGroupBox(sel);
    frameRiga_->setObjectName(QStringLiteral("FrameRiga"));
    // The row's fields three by line and its buttons below them: on one line the amounts would be cut.
    auto* fr = new QGridLayout(frameRiga_);
    numeroScadenza_ =
        nuovoCampo(frameRiga_, "NumeroScadenza", unCliente_ ? QStringLiteral("Num.Sc.") : QStringLiteral("num"), 13);
    // Shown only to identify the due date, like importo_ below; rigaAperta does not read either
    // field back, so the row keeps the values it was opened with.
    numeroScadenza_->setEnabled(false);
    posi_ = nuovoCampo(frameRiga_, "Posi", QStringLiteral("Posi"), 13);
    importoPagato_ = nuovoCampo(frameRiga_, "ImportoPagato",
                                unCliente_ ? QStringLiteral("ImportoPagato") : QStringLiteral("Importo Pagato"), 2);
    saldata_ = nuovoCampo(frameRiga_, "Saldata", QStringLiteral("Saldata"), 16);
    arrotondamento_ = nuovoCampo(frameRiga_, "Arrotondamento", QStringLiteral("Arrotondamento"), 2);
    importo_ = nuovoCampo(frameRiga_, "Importo",
                          unCliente_ ? QStringLiteral("Importo") : QStringLiteral("Importo scadenza"), 2);
    importo_->setEnabled(false);
    confermaRiga_ = nuovoPulsante(frameRiga_, "ConfermaRiga", QStringLiteral("Conferma &Riga"));
    auto* eliminaRiga = nuovoPulsante(frameRiga_, "EliminaRiga", QStringLiteral("&Elimina Riga"));
    int posto = 0;
    for (QWidget* w :
         std::initializer_list<QWidget*>{numeroScadenza_, posi_, importoPagato_, saldata_, arrotondamento_, importo_}) {
        // Three fields to a line: saldata_, at index 3, goes to row 1, column 0, and importo_, at
        // index 5, to row 1, column 2. The buttons then take row 2 across all three columns, so a
        // seventh field would need them moved down.
        fr->addWidget(w, posto / 3, posto % 3);
        ++posto;
    }
    auto* pulsantiRiga = new QHBoxLayout;
    pulsantiRiga->addStretch(1);
    pulsantiRiga->addWidget(confermaRiga_);
    pulsantiRiga->addWidget(eliminaRiga);
    fr->addLayout(pulsantiRiga, 2, 0, 1, 3);
    connect(confermaRiga_, &QPushButton::clicked, this, &PagamentiDaScadenzario::ConfermaRiga_Click);
    connect(eliminaRiga, &QPushButton::clicked, this, &PagamentiDaScadenzario::EliminaRiga_Click);
    // The editor sees the row through these four values, the same ones rigaAperta reads back. A
    // new editable field has to be added in both places, or the editor would not know of its
    // changes.
    editor_ = std::make_unique<windows::EditorRiga>(ge_, frameRiga_, [this] {
        return QVariant(
            QVariantList{posi_->Value(), importoPagato_->Value(), arrotondamento_->Value(), saldata_->Value()});
    });
}

void PagamentiDaScadenzario::collegaCampi() {
    connect(conferma_, &QPushButton::clicked, this, &PagamentiDaScadenzario::Conferma_Click);
    connect(grigliaScadenze_, &Grid::Trovato, this, &PagamentiDaScadenzario::GrigliaScadenze_Trovato);
    connect(grigliaRighe_, &Grid::Trovato, this, &PagamentiDaScadenzario::GrigliaRighe_Trovato);
    connect(arrotondamento_, &IDati::GotFocus, this, &PagamentiDaScadenzario::Arrotondamento_GotFocus);
    // The side decides both the archive of the party and the keys of the remembered codes, so a
    // change of side switches the source and then reads the settings again.
    connect(cfp_, &Rt::Trovato, this, [this] {
        cliFor_->setRecordSource(cfp_->Value().toString() == ledger::kLatoFornitore ? QStringLiteral("Fornitori")
                                                                                    : QStringLiteral("Clienti"));
        leggeini();
    });
    // Entering the side field empties the party, because a code chosen among the customers means
    // nothing among the suppliers. In the other window, choosing a party instead clears the
    // invoice number and date filters and searches at once.
    if (unCliente_)
        connect(cfp_, &Rt::GotFocus, this, [this] { cliFor_->setValue(QString()); });
    else
        connect(cliFor_, &Rt::Trovato, this, [this] {
            nFat_->setValue(0);
            dtFat_->setValue(Globale::Dt010180());
            CercaScadenzeAperte();
        });
    // The three codes are stored as soon as their field is left, under the side selected at that
    // moment, so they are remembered even if no registration is ever confirmed.
    connect(causale_, &Rt::LostFocus, this, [this] { scriveini("CausalePagScad", causale_->Value().toString()); });
    connect(contropartita_, &Rt::LostFocus, this,
            [this] { scriveini("ContropartitaPagScad", contropartita_->Value().toString()); });
    connect(contoArrotondamenti_, &Rt::LostFocus, this,
            [this] { scriveini("ContoArrotondamentiPagScad", contoArrotondamenti_->Value().toString()); });
    connect(causale_, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("Causali"), v);
    });
    // The lambdas capture c by value: they run long after the loop has ended, and each must keep
    // its own field.
    for (Rt* c : {contropartita_, contoArrotondamenti_}) {
        connect(c, &Rt::EventoLibero, this, [this](const QVariant& v) {
            shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("Conti"), v);
        });
        connect(c, &Rt::BinocoloClick, this, [this, c] { shell::FATT::ApreVisPdc(ge_, c, true); });
    }
    // The side is read when the event arrives, not when the connection is made, so the archive
    // opened matches the current choice.
    connect(cliFor_, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_,
                                                          cfp_->Value().toString() == ledger::kLatoFornitore
                                                              ? QStringLiteral("Fornitori")
                                                              : QStringLiteral("Clienti"),
                                                          v);
    });
    connect(cliFor_, &Rt::BinocoloClick, this,
            [this](bool filtra) { ApreVisParte(ge_, cliFor_, cfp_->Value().toString(), filtra); });
    // On leaving the date the checks only inform: the result of ControlloAnnoData is not used
    // here. The call that can stop the work, with true as its last argument, is made in
    // Nuovo_Click or Conferma_Click.
    connect(dt_, &IDati::LostFocus, this, [this] {
        ledger::Creamov cm(ge_);
        cm.ControlloAnnoData(dt_->Value().toDate(), false);
        auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
        cm.DataAntecedenteLibroGiornale(*db, dt_->Value());
        db->mClose();
    });
}

// Defined here and not in the header because the unique_ptr members point to types the header only
// declares, and deleting them needs their full definition.
PagamentiDaScadenzario::~PagamentiDaScadenzario() = default;

// ---- loading, closing, settings

void PagamentiDaScadenzario::Form_Load() {
    // The menu stays disabled while the window is loaded; Form_Unload enables it again.
    shell::FATT::DisabilitaMenuScadenzario(ge_);
    for (IDati* f : {importo_, importoPagato_, arrotondamento_, totPagato_, totArrotondamento_})
        f->setTipo(ge_.Euro ? 2 : 0);
    // Needed before the lines below: the grids take their database path from it and
    // AzzeraRegistrazione calls it.
    regole_ = std::make_unique<RegolePagamenti>(ge_, unCliente_);
    const QString contabilita = ge_.Db(QStringLiteral("contabilita"));
    for (Rt* c : {cfp_, causale_, contropartita_, contoArrotondamenti_, cliFor_})
        c->setDatabaseName(contabilita);
    // Both grids read the local database kept by regole_, while the search fields above read the
    // accounting one. What the grids show is therefore working data, and they need a Refresh after
    // it changes.
    grigliaScadenze_->setDatabaseName(regole_->PercorsoLocale());
    grigliaRighe_->setDatabaseName(regole_->PercorsoLocale());
    // The side is set before leggeini, because chiave() builds the names of the settings from it.
    cfp_->setValue(QStringLiteral("C"));
    cliFor_->setRecordSource(QStringLiteral("Clienti"));
    dt_->setValue(QDate::currentDate());
    AzzeraRegistrazione();
    leggeini();
}

bool PagamentiDaScadenzario::Form_QueryUnload() {
    return !pagine_->Tenere();
}

void PagamentiDaScadenzario::Form_Unload() {
    // regole_ is null when Form_Load has not run, and AzzeraRegistrazione would dereference it.
    if (regole_)
        AzzeraRegistrazione();
    // The grids let go of the local database before the object that owns its rows is destroyed.
    grigliaRighe_->ChiudeDb();
    grigliaScadenze_->ChiudeDb();
    regole_.reset();
    shell::FATT::AbilitaMenuScadenzario(ge_);
}

QString PagamentiDaScadenzario::chiave(const char* nome) const {
    // The key joins the name, the window's digit and the side in capitals: "CausalePagScad" with
    // side C gives CausalePagScad1C for several parties and CausalePagScad2C for one. Each window
    // and side so remembers its own codes.
    return QString::fromLatin1(nome) + (unCliente_ ? QStringLiteral("2") : QStringLiteral("1")) +
           cfp_->Value().toString().toUpper();
}

void PagamentiDaScadenzario::leggeini() {
    CodiceDaIni(ge_, causale_, chiave("CausalePagScad"), QStringLiteral("Causali"));
    CodiceDaIni(ge_, contropartita_, chiave("ContropartitaPagScad"), QStringLiteral("Conti"));
    CodiceDaIni(ge_, contoArrotondamenti_, chiave("ContoArrotondamentiPagScad"), QStringLiteral("Conti"));
    if (registrazioneContabile_) {
        // Without the blocker, showing the stored choice would fire toggled and write it straight
        // back to the settings.
        const QSignalBlocker b(registrazioneContabile_);
        // Only the value 1 ticks the box; an empty or non-numeric text converts to 0 and leaves it
        // clear.
        registrazioneContabile_->setChecked(
            ge_.readinifile(QStringLiteral("config"), chiave("RegistrazioneContabilePagScad"), ge_.dbx).toInt() == 1);
    }
}

void PagamentiDaScadenzario::scriveini(const char* nome, const QString& valore) {
    ge_.WritePrivateProfileStringx(QStringLiteral("config"), chiave(nome), valore, ge_.dbx);
}

// ---- registration

void PagamentiDaScadenzario::AzzeraRegistrazione() {
    // Leaves no rows, no open page and no row in the frame. It does not touch the accounting data
    // or the descriptions, which stay ready for the next registration unless the caller clears
    // them.
    regole_->Azzera();
    pagine_->Chiude();
    editor_->chiude();
    riga_.reset();
}

void PagamentiDaScadenzario::Nuovo_Click() {
    const QString cfp = cfp_->Value().toString();
    // With one party only its code is required here, since the accounting fields are on an inner
    // page not yet reached and are checked by Conferma_Click. With several parties those fields
    // are on this page, so they are checked before the second page opens.
    if (unCliente_) {
        if (cliFor_->Value().toString().isEmpty()) {
            platform::dialogs().message(QStringLiteral("impostare un codice cliente o fornitore"));
            return;
        }
        QString nome;
        // The lookup's record set may be missing or at its end; the caption then shows the side
        // and the code without a name.
        if (mRecordSet* rs = cliFor_->Rs(); rs && !rs->Eof())
            nome = rs->value(QStringLiteral("ragsoc1")).toString();
        sstab1_->setTabCaption(1, QString(10, QLatin1Char(' ')) + cfp + QLatin1Char(' ') + cliFor_->Value().toString() +
                                      QLatin1Char(' ') + nome);
    } else {
        ledger::Creamov cm(ge_);
        {
            // The database is open just for this check and closed within the block, so the early
            // returns below have nothing to release.
            auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
            cm.DataAntecedenteLibroGiornale(*db, dt_->Value());
            db->mClose();
        }
        if (causale_->Value().toString().isEmpty() || contropartita_->Value().toString().isEmpty() ||
            contoArrotondamenti_->Value().toString().isEmpty()) {
            platform::dialogs().message(QStringLiteral("Manca causale o conti"));
            return;
        }
        if (descrizione_->Value().toString().trimmed().isEmpty()) {
            platform::dialogs().message(QStringLiteral("Manca descrizione contabile"));
            return;
        }
        // A true result means the date is refused, and the registration does not start.
        if (cm.ControlloAnnoData(dt_->Value().toDate(), true))
            return;
        const QString lato = ge_.RicTabN(QStringLiteral("contabilita"), QStringLiteral("CFP"), QStringLiteral("Cod"),
                                         cfp, QStringLiteral("Descrizione"))
                                 .toString();
        sstab1_->setTabCaption(1, QStringLiteral("registrazione pagamenti ") + lato);
        // The filters of an earlier search are cleared, so the list opens with the due dates of
        // the whole side.
        nFat_->setValue(0);
        dtFat_->setValue(Globale::Dt010180());
        cliFor_->setValue(QString());
    }
    grigliaRighe_->setRecordSource(regole_->SqlRighe());
    grigliaRighe_->Refresh(true);
    calcolaTotali();
    pagine_->Apre();
    // Comes after the party and the filters have been settled above, because the search reads them
    // from the fields.
    CercaScadenzeAperte();
    grigliaScadenze_->setFocus();
}

void PagamentiDaScadenzario::CercaScadenzeAperte() {
    // The wait cursor lasts until the method returns, so it also covers the refresh of the grid.
    platform::WaitCursor attesa;
    RegolePagamenti::Filtro f;
    f.CFP = cfp_->Value().toString();
    f.CliFor = cliFor_->Value().toString();
    // One test is enough for both fields; with one party the number and date in the filter keep
    // their defaults.
    if (nFat_) {
        f.NFat = nFat_->Value().toInt();
        f.DtFat = dtFat_->Value().toDate();
    }
    grigliaScadenze_->setRecordSource(regole_->CaricaScadenzeAperte(f));
    grigliaScadenze_->Refresh(true);
}

// ---- payment rows

void PagamentiDaScadenzario::GrigliaScadenze_Trovato(const QVariant& numero) {
    // A due date can be in the registration once only. This is tested before the open row is
    // touched, so a repeated pick leaves that row as it was.
    if (regole_->Scelta(numero.toInt())) {
        platform::dialogs().message(QStringLiteral("il pagamento e' gia stato selezionato"));
        return;
    }
    // A true result means the open row must stay in the frame, so the new pick is dropped.
    if (editor_->tiene())
        return;
    RigaPagamento r;
    // On failure the returned value carries the message and r is not used; on success r holds the
    // row to open.
    if (auto e = regole_->NuovaRiga(numero.toInt(), r)) {
        platform::dialogs().message(e->messaggio);
        return;
    }
    apreRiga(r);
    // Quick selection marks the due date as settled and confirms the row at once. If the check
    // refuses it, the row stays open in the frame to be corrected by hand.
    if (selezioneVeloce_->isChecked()) {
        saldata_->setValue(true);
        ConfermaRiga_Click();
    } else {
        importoPagato_->SetFocus();
    }
}

void PagamentiDaScadenzario::GrigliaRighe_Trovato(const QVariant& num) {
    if (editor_->tiene())
        return;
    // A number with no matching row opens nothing and leaves the frame as it is.
    if (auto r = regole_->Riga(num.toInt()))
        apreRiga(*r);
}

void PagamentiDaScadenzario::apreRiga(const RigaPagamento& r) {
    // The window keeps its own copy, so edits in the frame do not reach the stored row until it is
    // confirmed, and the members without a field, such as Num, are not lost meanwhile.
    riga_ = std::make_unique<RigaPagamento>(r);
    numeroScadenza_->setValue(r.NumeroScadenza);
    posi_->setValue(r.Posi);
    importo_->setValue(QVariant::fromValue(r.Importo));
    importoPagato_->setValue(QVariant::fromValue(r.ImportoPagato));
    arrotondamento_->setValue(QVariant::fromValue(r.Arrotondamento));
    saldata_->setValue(r.Saldata);
    // Num is 0 for a row not stored yet, so the editor is told that this one is new.
    editor_->apre(r.Num == 0);
    // Must follow the setValue calls above, so that what the editor notes is the row as loaded and
    // not the values of the row before it.
    editor_->annota();
}

RigaPagamento PagamentiDaScadenzario::rigaAperta() const {
    // Starts from the copy made by apreRiga and replaces only the four editable members; Num
    // passes through unchanged, which lets SalvaRiga tell a new row from a stored one.
    RigaPagamento r = riga_ ? *riga_ : RigaPagamento{};
    r.Posi = posi_->Value().toInt();
    r.ImportoPagato = importo(importoPagato_);
    r.Arrotondamento = importo(arrotondamento_);
    r.Saldata = saldata_->Value().toBool();
    return r;
}

void PagamentiDaScadenzario::Arrotondamento_GotFocus() {
    // The proposal is worked out from the fields as they stand on entry and replaces the present
    // content. Coming back to the field computes it again, over an amount typed earlier.
    arrotondamento_->setValue(QVariant::fromValue(RegolePagamenti::PropostaArrotondamento(rigaAperta())));
}

void PagamentiDaScadenzario::ConfermaRiga_Click() {
    RigaPagamento r = rigaAperta();
    // On refusal riga_ stays set and the frame stays open; the key handler uses this to tell a
    // refused confirm from a completed one.
    if (auto e = RegolePagamenti::ControllaRiga(r)) {
        platform::dialogs().message(e->messaggio);
        return;
    }
    // The row is saved first because both the grid and the totals are read from the stored rows.
    regole_->SalvaRiga(r);
    grigliaRighe_->Refresh(true);
    calcolaTotali();
    editor_->chiude();
    riga_.reset();
}

void PagamentiDaScadenzario::keyPressEvent(QKeyEvent* e) {
    // May be null when no widget of the application has the focus. Keys are offered to the row
    // only when the focus is inside the frame; the rest, and those tastoRiga does not take, go to
    // the base class.
    QWidget* fuoco = QApplication::focusWidget();
    if (!fuoco || !frameRiga_->isAncestorOf(fuoco) ||
        !windows::tastoRiga(frameRiga_, fuoco, e,
                            {.aperta = [this] { return riga_ != nullptr; },
                             .conferma =
                                 [this, fuoco] {
                                     // The field is left as by a click on the button: its own check first, which
                                     // keeps the focus when it refuses.
                                     for (QWidget* w = fuoco; w && w != frameRiga_; w = w->parentWidget())
                                         if (auto* campo = qobject_cast<IDati*>(w); campo && !campo->Verifica())
                                             return;
                                     // Moving the focus makes the field run what it does on being
                                     // left before the row is read.
                                     confermaRiga_->setFocus();
                                     ConfermaRiga_Click();
                                     // riga_ is still set only if the confirm was refused, so the
                                     // focus returns to the field the user was in.
                                     if (riga_)
                                         fuoco->setFocus();
                                 },
                             .nuova = [this] { grigliaScadenze_->setFocus(); },
                             // A row is written by its confirm only: leaving it loses nothing stored.
                             .intatta = [] { return true; },
                             .lascia =
                                 [this] {
                                     // Only the copy in the window is dropped; a row already
                                     // stored keeps its last confirmed values.
                                     editor_->chiude();
                                     riga_.reset();
                                     grigliaScadenze_->setFocus();
                                 },
                             .elimina = [] {}})) {
        quendal::FinestraFiglia::keyPressEvent(e);
        return;
    }
    e->accept();
}

void PagamentiDaScadenzario::EliminaRiga_Click() {
    if (platform::dialogs().message(QStringLiteral("Conferma eliminazione RIGA ?"), ge_.captionPrincipale(),
                                    platform::Buttons::YesNo, platform::Icon::Question, 1) != platform::Answer::Yes)
        return;
    // A row with Num 0 was never stored, so there is nothing to delete and it is enough to close
    // the frame.
    if (riga_ && riga_->Num != 0) {
        regole_->EliminaRiga(riga_->Num);
        grigliaRighe_->Refresh(true);
        calcolaTotali();
    }
    editor_->chiude();
    riga_.reset();
}

void PagamentiDaScadenzario::calcolaTotali() {
    // The sums cover the stored rows only; amounts typed in the frame count once the row is
    // confirmed.
    const auto t = regole_->CalcolaTotali();
    totPagato_->setValue(QVariant::fromValue(t.Pagato));
    totArrotondamento_->setValue(QVariant::fromValue(t.Arrotondamento));
}

void PagamentiDaScadenzario::CreoDescrizioni_Click() {
    // With no rows chosen there is nothing to describe, and texts already typed are left alone.
    if (regole_->Righe().empty())
        return;
    const auto d = regole_->CreaDescrizioni();
    descrizioneCliFor_->setValue(d.CliFor);
    descrizioneContropartita_->setValue(d.Contropartita);
    descrizioneContoArrotondamenti_->setValue(d.Arrotondamenti);
}

DatiPagamenti PagamentiDaScadenzario::datiPagamenti() const {
    DatiPagamenti d;
    d.Dt = dt_->Value().toDate();
    d.CFP = cfp_->Value().toString();
    d.Causale = causale_->Value().toString();
    d.Contropartita = contropartita_->Value().toString();
    d.ContoArrotondamenti = contoArrotondamenti_->Value().toString();
    d.CliFor = cliFor_->Value().toString();
    // Each window fills only the members it has fields for, and the others keep their defaults.
    // The split also protects from null pointers, since the fields of the other window were never
    // created.
    if (unCliente_) {
        d.RegistrazioneContabile = registrazioneContabile_->isChecked();
        d.DescrizioneCliFor = descrizioneCliFor_->Value().toString();
        d.DescrizioneContropartita = descrizioneContropartita_->Value().toString();
        d.DescrizioneContoArrotondamenti = descrizioneContoArrotondamenti_->Value().toString();
    } else {
        d.Descrizione = descrizione_->Value().toString();
    }
    return d;
}

// Every check and question comes before the posting takes the journal lock.
void PagamentiDaScadenzario::Conferma_Click() {
    ledger::Creamov cm(ge_);
    // The same open database serves the date check and the posting, so every return before the
    // common mClose below must close it first.
    auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    // With one party the date can still be changed on the second page, so its checks are made
    // here; for several parties Nuovo_Click has made them.
    if (unCliente_)
        cm.DataAntecedenteLibroGiornale(*db, dt_->Value());
    if (editor_->tiene()) {
        db->mClose();
        return;
    }
    riga_.reset();
    // Read once, so that the checks and the posting work on the same data.
    const DatiPagamenti d = datiPagamenti();
    if (auto e = regole_->ControllaConferma(d)) {
        platform::dialogs().message(e->messaggio);
        db->mClose();
        return;
    }
    if (unCliente_ && cm.ControlloAnnoData(d.Dt, true)) {
        db->mClose();
        return;
    }
    // These notices do not stop the posting; each is shown and the work goes on.
    if (!unCliente_)
        for (const QString& avviso : regole_->AvvisiContiRiepilogativi(d.CFP))
            platform::dialogs().message(avviso);
    EsitoRegistrazione esito;
    {
        // The inner block ends the wait cursor before the result messages below are shown.
        platform::WaitCursor attesa;
        esito = regole_->Registra(d, *db, [this](const QString& domanda) { return ChiedeSalvando(ge_, domanda); });
    }
    db->mClose();
    // A refusal keeps the rows and the page open, so the user can correct and confirm again. An
    // empty message means stopping without a further notice.
    if (esito.Rifiuto) {
        if (!esito.Rifiuto->messaggio.isEmpty())
            platform::dialogs().message(esito.Rifiuto->messaggio);
        return;
    }
    platform::dialogs().message(RegolePagamenti::Resoconto(esito.Articolo));
    // An article number of 0 means there is no accounting entry to show.
    if (esito.Articolo != 0)
        shell::EuroLire::VediRegistrazioneContabile(ge_, QString(), esito.Articolo, ge_.Anno);
    // AzzeraRegistrazione does not clear these texts, which describe the rows just posted and
    // would otherwise pass to the next registration.
    if (unCliente_) {
        descrizioneCliFor_->setValue(QString());
        descrizioneContropartita_->setValue(QString());
        descrizioneContoArrotondamenti_->setValue(QString());
    }
    AzzeraRegistrazione();
    // The next registration starts with the box ticked; if it was clear, the change also reaches
    // the settings through toggled.
    if (registrazioneContabile_)
        registrazioneContabile_->setChecked(true);
}

} // namespace duedates
