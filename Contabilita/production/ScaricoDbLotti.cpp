/*
 * Drives the stock load of a produced item and the unload of the components and lots used for it.
 * The outer tabs turn from the choice of document type to the open load, whose inner tabs hold the
 * product data and then the component list. The handlers copy the fields into the Produzione run
 * with leggeCampi, ask the run to act, and redraw the grids from what it holds. An Esito that is
 * set means the step did not go through. Form_Load must come before the handlers, because it opens
 * the database and creates run_; Form_Unload drops the run before closing that database.
 */
#include "Contabilita/production/ScaricoDbLotti.h"

#include "Contabilita/production/StampaProduzione.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/Letterale.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace production {

using shell::nuovoPulsante;

namespace {

const QString kFinestra = QStringLiteral("ScaricoDbLotti");
// Both enums are tab indexes, so they must follow the order of the addTab calls in the constructor
// and in creaPaginaCarico.
enum Pagina { PaginaTipo = 0, PaginaCarico = 1 };
enum Scheda { SchedaProdotto = 0, SchedaComponenti = 1 };

using platform::s;

// Reads an amount only when the field's variant really holds a Money; an empty variant or another
// type gives a default Money instead of going through a conversion.
Money importoDi(IDati* f) {
    const QVariant v = f->Value();
    return v.metaType().id() == qMetaTypeId<Money>() ? v.value<Money>() : Money();
}

QCheckBox* casella(QWidget* parent, const char* nome, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// With edit triggers off, a double click on a cell does not open an editor and reaches the window
// as cellActivated, which is how both grids pick a row. Whole-row single selection fits that,
// since the handlers look at the row and ignore the column.
QTableWidget* griglia(QWidget* parent, const char* nome, const QStringList& colonne) {
    auto* g = new QTableWidget(0, int(colonne.size()), parent);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(colonne);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return g;
}

// The row must already exist, so callers set the row count first. The table takes ownership of
// each item and deletes the one it replaces, which lets a grid be refilled in place.
void riempie(QTableWidget* g, int riga, const QStringList& valori) {
    for (int c = 0; c < valori.size(); ++c)
        g->setItem(riga, c, new QTableWidgetItem(valori[c]));
}

// Dt010180 serves as the "no date" value: Form_Load and Nuovo_Click put it in the expiry field,
// and here it prints as blank, just like an invalid date.
QString dataTesto(const QDate& d) {
    return !d.isValid() || d == Globale::Dt010180() ? QString() : d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Reads a yes/no setting stored as a number: "1" gives 1 and true, while "0", an empty text or a
// non-numeric one gives 0 and false. Rounding comes before the test, so "0.4" also counts as off.
bool opzioneDitta(Globale& ge, const char* chiave) {
    return qRound(ge.readinifile(s("config"), s(chiave), ge.dbx).trimmed().toDouble()) != 0;
}

} // namespace

// Only builds the widgets. The look-up fields have no database name and run_ is still empty until
// Form_Load.
ScaricoDbLotti::ScaricoDbLotti(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 30, parent) {
    setObjectName(kFinestra);
    setWindowTitle(s("Carico da produzione e scarico componenti e lotti"));
    auto* layout = new QVBoxLayout(this);
    pagine_ = new QTabWidget(this);
    pagine_->setObjectName(s("SSTab1"));
    // The buttons turn the pages; the load's page has its caption, and is there, only while a load is open.
    pagine_->tabBar()->hide();
    pagine_->addTab(creaPaginaTipo(), s("videata iniziale"));
    pagine_->addTab(creaPaginaCarico(), QString());
    layout->addWidget(pagine_);
    setMinimumSize(900, 560);
}

ScaricoDbLotti::~ScaricoDbLotti() = default;

// ---- layout

QWidget* ScaricoDbLotti::creaPaginaTipo() {
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    xTipoDoc_ = shell::nuovaRicerca(p, s("xTipoDoc"), s("Tipo documento"), s("TipiFattureCli"),
                                    {.descr1 = s("Descrizione"), .lunCod = 2, .lunDescr = 0});
    xTipoDoc_->setMaiuscolo(true);
    xTipoDoc_->setObbligatorio(true);
    label27_ = new QLabel(p);
    label27_->setObjectName(s("Label27"));
    text1_ = new QPlainTextEdit(p);
    text1_->setObjectName(s("Text1"));
    text1_->setReadOnly(true);
    text1_->setTabChangesFocus(true);
    cliFor_ = shell::nuovaRicerca(
        p, s("CliFor"), s("Fornitore per movimentazione magazzino interna"), s("zfornitori"),
        {.descr1 = s("RAGSOC1"), .lunCod = 6, .lunDescr = 34, .eventoLibero = s("archivio clienti/fornitori")});
    cliFor_->setMaiuscolo(true);
    auto* nuovo = nuovoPulsante(p, s("Nuovo"), s("Nuovo"));
    auto* modifica = nuovoPulsante(p, s("FunzCor08"), s("modifica impostazioni tipo documento"));
    modifica->setFlat(true);
    auto* etichette = nuovoPulsante(p, s("Command2"), s("Stampa etichette"));
    auto* testoEtichette = new QLabel(s("Dopo aver registrato la movimentazione è possibile stampare le etichette "
                                        "degli articoli che sono stati prodotti:"),
                                      p);
    testoEtichette->setWordWrap(true);
    l->addWidget(xTipoDoc_);
    l->addWidget(label27_);
    l->addWidget(text1_, 1);
    l->addWidget(modifica);
    l->addWidget(cliFor_);
    auto* riga = new QHBoxLayout;
    riga->addWidget(nuovo);
    riga->addStretch(1);
    l->addLayout(riga);
    l->addWidget(testoEtichette);
    auto* riga2 = new QHBoxLayout;
    riga2->addWidget(etichette);
    riga2->addStretch(1);
    l->addLayout(riga2);

    connect(xTipoDoc_, &Rt::Trovato, this, [this] { xTipoDoc_Trovato(); });
    connect(nuovo, &QPushButton::clicked, this, &ScaricoDbLotti::Nuovo_Click);
    connect(cliFor_, &Rt::EventoLibero, this,
            [this] { shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, s("Fornitori"), cliFor_->Value()); });
    connect(modifica, &QPushButton::clicked, this, [this] {
        QWidget* w = ge_.ApreForm(s("TipiFattureCli"));
        if (!w)
            return;
        // Both searches go by object name inside the window just opened. If either widget is
        // absent, that step is skipped and the window simply stays as it opened.
        if (auto* tab = w->findChild<QTabWidget*>(s("SSTab1")))
            tab->setCurrentIndex(0);
        if (QWidget* campo = w->findChild<QWidget*>(s("Rt1"))) {
            shell::impostaValoreCampo(campo, xTipoDoc_->Value());
            campo->setFocus();
        }
    });
    connect(etichette, &QPushButton::clicked, this, [this] { ge_.ApreForm(s("Etichette"), 47, {}, 30); });
    return p;
}

QWidget* ScaricoDbLotti::creaPaginaCarico() {
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    label7_ = new QLabel(p);
    label7_->setObjectName(s("Label7"));
    l->addWidget(label7_);
    schede_ = new QTabWidget(p);
    schede_->setObjectName(s("SSTab2"));
    schede_->addTab(creaSchedaProdotto(), s("prodotto da caricare"));
    schede_->addTab(creaSchedaComponenti(), s("selezione componenti da scaricare"));
    l->addWidget(schede_, 1);
    auto* fondo = new QHBoxLayout;
    conferma_ = nuovoPulsante(p, s("Conferma"), s("Conferma"));
    auto* chiudi = nuovoPulsante(p, s("Chiudi"), s("Chiudi"));
    fondo->addWidget(conferma_);
    fondo->addWidget(chiudi);
    fondo->addStretch(1);
    l->addLayout(fondo);
    connect(conferma_, &QPushButton::clicked, this, &ScaricoDbLotti::Conferma_Click);
    connect(chiudi, &QPushButton::clicked, this, &ScaricoDbLotti::Chiudi_Click);
    // Connected after the tabs are added, because adding the first tab to an empty QTabWidget
    // already emits currentChanged. Connected earlier, SchedeCarico_Click would run while frame2_
    // and run_ do not exist yet.
    connect(schede_, &QTabWidget::currentChanged, this, &ScaricoDbLotti::SchedeCarico_Click);
    return p;
}

QWidget* ScaricoDbLotti::creaSchedaProdotto() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    dt_ = shell::nuovoCampo(p, s("Dt"), s("Data"), 11);
    // eventoLibero and eventoBinocolo go with the two signals that collegaProdotto connects below;
    // codiceRigaDB_ on the components tab is set up in the same way.
    prodotto_ = shell::nuovaRicerca(
        p, s("Prodotto"), s("Prodotto da caricare"), s("zCodiciRiga"),
        {.lunCod = 10, .lunDescr = 34, .eventoLibero = s("Archivio prodotti"), .eventoBinocolo = true});
    prodotto_->setMaiuscolo(true);
    quantita_ = shell::nuovoCampo(p, s("Quantita"), s("Quantita"), 4);
    lotto_ = shell::nuovoCampo(p, s("Lotto"), s("Lotto"), 12, {.lunghezza = 20});
    auto* genera = nuovoPulsante(p, s("Command1"), s("Genera numero lotto"));
    dtScad_ = shell::nuovoCampo(p, s("DtScad"), s("Data scadenza"), 11);
    magCar_ =
        shell::nuovaRicerca(p, s("MagCar"), s("Magazzino da caricare"), s("magazzini"), {.lunCod = 3, .lunDescr = 29});
    magScar_ = shell::nuovaRicerca(p, s("MagScar"), s("Magazzino da scaricare"), s("magazzini"),
                                   {.lunCod = 3, .lunDescr = 29});
    numDocCaricoX_ = shell::nuovoCampo(p, s("NumDocCaricoX"), s("n.interno di riferimento"), 12, {.lunghezza = 12});
    lottoDtScad_ = casella(p, "LottoDtScad", s("Movimentazione magazzino a lotti con data scadenza"));
    check1_ = casella(p, "Check1", s("Valorizzo il prodotto da caricare"));
    // The two radio buttons share the parent p, which makes them exclusive of each other. Giving
    // one a different parent would allow both to be checked at once.
    optCostoMedio_ = new QRadioButton(s("Medio"), p);
    optCostoMedio_->setObjectName(s("OptCostoMedio"));
    optCostoUltimo_ = new QRadioButton(s("Ultimo"), p);
    optCostoUltimo_->setObjectName(s("OptCostoUltimo"));
    auto* avanti = nuovoPulsante(p, s("Avanti"), s("selezione componenti e lotti da scaricare"));

    g->addWidget(dt_, 0, 0);
    g->addWidget(prodotto_, 1, 0, 1, 3);
    g->addWidget(quantita_, 2, 0);
    g->addWidget(lotto_, 3, 0);
    g->addWidget(genera, 3, 1);
    g->addWidget(dtScad_, 4, 0);
    g->addWidget(magCar_, 5, 0, 1, 2);
    g->addWidget(magScar_, 6, 0, 1, 2);
    g->addWidget(numDocCaricoX_, 7, 0);
    g->addWidget(lottoDtScad_, 8, 0, 1, 3);
    g->addWidget(check1_, 9, 0, 1, 3);
    auto* costo = new QHBoxLayout;
    costo->addWidget(new QLabel(s("se sui lotti scaricati il costo è a zero valorizzo in base al costo"), p));
    costo->addWidget(optCostoMedio_);
    costo->addWidget(new QLabel(s("o"), p));
    costo->addWidget(optCostoUltimo_);
    costo->addStretch(1);
    g->addLayout(costo, 10, 0, 1, 3);
    g->addWidget(avanti, 11, 0);
    g->setRowStretch(12, 1);
    g->setColumnStretch(2, 1);

    collegaProdotto(prodotto_, quantita_, s("Quantita "));
    connect(genera, &QPushButton::clicked, this, &ScaricoDbLotti::Command1_Click);
    connect(dtScad_, &IDati::GotFocus, this, &ScaricoDbLotti::DtScad_GotFocus);
    connect(avanti, &QPushButton::clicked, this, &ScaricoDbLotti::Avanti_Click);
    // clicked fires for the user's action and not for setChecked, so Form_Load can set the box
    // from the configuration without writing the value back.
    connect(check1_, &QCheckBox::clicked, this, [this](bool v) {
        ge_.WritePrivateProfileStringx(s("config"), s("ValorizzoProdottoDaDB"), v ? s("1") : s("0"), ge_.dbx);
    });
    // Since setChecked does not trigger this handler, Form_Load has to set the enabled state of
    // dtScad_ itself.
    connect(lottoDtScad_, &QCheckBox::clicked, this, [this](bool v) {
        ge_.WritePrivateProfileStringx(s("config"), s("LottoDtScad"), v ? s("1") : s("0"), ge_.dbx);
        dtScad_->setEnabled(v);
    });
    return p;
}

QWidget* ScaricoDbLotti::creaSchedaComponenti() {
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    l->addWidget(new QLabel(s("elenco componenti"), p));
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(s("doppio click per selezionare ogni elemento della db   oppure:"), p));
    auto* automatico = nuovoPulsante(p, s("ScaricoAutomatico"), s("Scarico automatico"));
    riga->addWidget(automatico);
    pNuovaRigaDb_ = nuovoPulsante(p, s("PNuovaRigaDb"), s("aggiungi componente non previsto in DB"));
    riga->addWidget(pNuovaRigaDb_);
    riga->addStretch(1);
    l->addLayout(riga);
    grigliaRigheDB_ = griglia(p, "GrigliaRigheDB",
                              {s("posi"), s("prodotto"), s("descrizione"), s("um"), s("quantita"), s("fabbisogno"),
                               s("nuovo scarico"), s("note")});
    l->addWidget(grigliaRigheDB_, 1);

    frameRigaDB_ = new QGroupBox(s("aggiungi componente non previsto in DB"), p);
    frameRigaDB_->setObjectName(s("FrameRigaDB"));
    auto* fr = new QGridLayout(frameRigaDB_);
    codiceRigaDB_ = shell::nuovaRicerca(
        frameRigaDB_, s("CodiceRigaDB"), s("Prodotto"), s("zcodiciriga"),
        {.lunCod = 10, .lunDescr = 35, .eventoLibero = s("Archivio prodotti"), .eventoBinocolo = true});
    codiceRigaDB_->setMaiuscolo(true);
    fabbisogno_ = shell::nuovoCampo(frameRigaDB_, s("Fabbisogno"), s("Fabbisogno"), 4);
    auto* confermaRiga = nuovoPulsante(frameRigaDB_, s("ConfermaRigaDB"), s("Conferma riga"));
    auto* eliminaRiga = nuovoPulsante(frameRigaDB_, s("EliminaRigaDB"), s("Elimina riga"));
    fr->addWidget(codiceRigaDB_, 0, 0, 1, 3);
    fr->addWidget(fabbisogno_, 1, 0);
    fr->addWidget(confermaRiga, 2, 0);
    fr->addWidget(eliminaRiga, 2, 1);
    // The row editor, the lot list and the quantity editor start hidden; the handlers show them
    // when needed, and Nuovo_Click hides them again for each new load.
    frameRigaDB_->hide();
    l->addWidget(frameRigaDB_);

    frameSelLotti_ = new QGroupBox(s("elenco lotti dei componente selezionato"), p);
    frameSelLotti_->setObjectName(s("FrameSelLotti"));
    auto* fl = new QVBoxLayout(frameSelLotti_);
    auto* rigaLotti = new QHBoxLayout;
    rigaLotti->addWidget(new QLabel(s("doppio click per selezionare il lotto"), frameSelLotti_));
    ancheLottiEsauriti_ = casella(frameSelLotti_, "AncheLottiEsauriti", s("anche lotti esauriti"));
    rigaLotti->addWidget(ancheLottiEsauriti_);
    rigaLotti->addStretch(1);
    fl->addLayout(rigaLotti);
    grigliaRigheLotti_ = griglia(frameSelLotti_, "GrigliaRigheLotti",
                                 {s("prodotto"), s("mag"), s("data"), s("lotto"), s("scadenza"), s("nuovo scarico"),
                                  s("carico"), s("scarico"), s("rimanenza"), s("costo"), s("nl1")});
    fl->addWidget(grigliaRigheLotti_, 1);
    frameSelLotti_->hide();
    l->addWidget(frameSelLotti_, 1);

    frame2_ = new QGroupBox(p);
    frame2_->setObjectName(s("Frame2"));
    auto* f2 = new QHBoxLayout(frame2_);
    nuovoScarico_ = shell::nuovoCampo(frame2_, s("NuovoScarico"), s("Quant.da scaricare"), 4);
    auto* conferma = nuovoPulsante(frame2_, s("ConfermaRiga"), s("Conferma"));
    auto* chiudi = nuovoPulsante(frame2_, s("ChiudiRiga"), s("Chiudi"));
    f2->addWidget(nuovoScarico_);
    f2->addWidget(conferma);
    f2->addWidget(chiudi);
    f2->addStretch(1);
    frame2_->hide();
    l->addWidget(frame2_);

    connect(automatico, &QPushButton::clicked, this, &ScaricoDbLotti::ScaricoAutomatico_Click);
    connect(pNuovaRigaDb_, &QPushButton::clicked, this, &ScaricoDbLotti::PNuovaRigaDb_Click);
    connect(confermaRiga, &QPushButton::clicked, this, &ScaricoDbLotti::ConfermaRigaDB_Click);
    connect(eliminaRiga, &QPushButton::clicked, this, &ScaricoDbLotti::EliminaRigaDB_Click);
    // The grid row is passed on as an index into run_->componenti(). That holds because
    // mostraComponenti fills the rows in list order and sorting is not turned on; a sortable grid
    // would need the Num of the row instead.
    connect(grigliaRigheDB_, &QTableWidget::cellActivated, this,
            [this](int riga, int) { GrigliaRigheDB_Trovato(riga); });
    connect(grigliaRigheLotti_, &QTableWidget::cellActivated, this,
            [this](int riga, int) { GrigliaRigheLotti_Trovato(riga); });
    connect(conferma, &QPushButton::clicked, this, &ScaricoDbLotti::ConfermaRiga_Click);
    connect(chiudi, &QPushButton::clicked, this, &ScaricoDbLotti::ChiudiRiga_Click);
    collegaProdotto(codiceRigaDB_, fabbisogno_, s("Fabbosogno "));
    // The lot quantity editor closes when the user moves on to either grid or to the confirmation.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ora) {
        if (ora && (ora == grigliaRigheDB_ || ora == grigliaRigheLotti_ || ora == conferma_))
            frame2_->hide();
    });
    return p;
}

// An item field: once found, `quantita` is captioned with its unit; the binoculars open the items look-up, the
// "..." button the items window on its code.
void ScaricoDbLotti::collegaProdotto(Rt* prodotto, IDati* quantita, const QString& caption) {
    // The caption passed in ends with a space so the unit can follow it: with "Quantita " and a
    // unit of "kg" the field reads "Quantita kg". Without a current record the unit is left empty.
    connect(prodotto, &Rt::Trovato, this, [prodotto, quantita, caption] {
        const QString um = prodotto->Rs() ? prodotto->Rs()->value(s("um")).toString() : QString();
        quantita->setCaption(caption + um);
    });
    connect(prodotto, &Rt::BinocoloClick, this,
            [this, prodotto](bool filtra) { shell::FATT::ApreVisCodiciRiga(ge_, prodotto, filtra); });
    connect(prodotto, &Rt::EventoLibero, this, [this, prodotto] {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, s("CodiciRiga"), prodotto->Value());
    });
}

// ---- loading and closing

void ScaricoDbLotti::Form_Load() {
    const QString percorso = ge_.Db(s("CONTABILITA"));
    // The database has to be open before the document type is set further down, because
    // xTipoDoc_Trovato dereferences ditta_ as soon as the type is found.
    ditta_ = ge_.E().OpenDatabase(percorso, &ge_);
    // findChildren searches the whole widget tree, hidden frames included, so a look-up field
    // added to either page gets its database here without further code.
    for (Rt* r : findChildren<Rt*>())
        r->setDatabaseName(percorso);
    run_ = std::make_unique<Produzione>(ge_, *ditta_);
    // The run gets its questions and messages as callbacks, so it can stop in the middle of a step
    // to ask the user. Such a dialog runs events while the handler is still active, which matters
    // for SchedeCarico_Click.
    run_->setInterlocutore({[this](const QString& d) { return chiede(d); }, [this](const QString& t) { mostra(t); }});
    run_->stampa = [this](const DocumentiProduzione& d) {
        StampaProduzione(ge_, *ditta_, d,
                         {[this](const QString& q) { return chiede(q); }, [this](const QString& t) { mostra(t); }});
    };
    // Comes after run_ and the database names are set, since finding the type also fills the
    // supplier and warehouse look-ups.
    shell::impostaValoreCampo(xTipoDoc_, TipoPreselezionato(*ditta_));
    (opzioneDitta(ge_, "DbCostoMedio") ? optCostoMedio_ : optCostoUltimo_)->setChecked(true);
    check1_->setChecked(opzioneDitta(ge_, "ValorizzoProdottoDaDB"));
    lottoDtScad_->setChecked(opzioneDitta(ge_, "LottoDtScad"));
    dtScad_->setEnabled(lottoDtScad_->isChecked());
    dt_->setValue(QDate::currentDate());
    dtScad_->setValue(Globale::Dt010180());
    ChiudeSchedaCarico();
}

// The run was built on a reference to the database, so it must go before the database is closed.
// The check on ditta_ covers an unload without a successful load.
void ScaricoDbLotti::Form_Unload() {
    run_.reset();
    if (ditta_)
        ditta_->mClose();
}

// ---- pages

void ScaricoDbLotti::ApreSchedaCarico() {
    pagine_->setTabVisible(PaginaCarico, true);
    pagine_->setTabEnabled(PaginaCarico, true);
    pagine_->setCurrentIndex(PaginaCarico);
    schede_->show();
    // Going back to the product tab is part of opening the page, not a move by the user, so it
    // must not set off SchedeCarico_Click.
    const QSignalBlocker blocco(schede_);
    schede_->setCurrentIndex(SchedaProdotto);
}

// Only the widgets change here: the run keeps its contents until Nuovo_Click starts it again. The
// same path serves Form_Load, a completed confirmation and the Chiudi button.
void ScaricoDbLotti::ChiudeSchedaCarico() {
    pagine_->setTabText(PaginaCarico, QString());
    schede_->hide();
    pagine_->setTabEnabled(PaginaCarico, false);
    pagine_->setCurrentIndex(PaginaTipo);
    pagine_->setTabVisible(PaginaCarico, false);
}

void ScaricoDbLotti::xTipoDoc_Trovato() {
    const RiepilogoTipo r = RiepilogaTipo(ge_, *ditta_, xTipoDoc_->Value().toString());
    shell::impostaValoreCampo(cliFor_, r.CliFor);
    label27_->setText(r.Descrizione);
    text1_->setPlainText(r.Testo);
    shell::impostaValoreCampo(magCar_, r.MagCar);
    // MagScar is optional: when the type gives none, the warehouse already in the field stays,
    // whereas MagCar is overwritten every time.
    if (r.MagScar)
        shell::impostaValoreCampo(magScar_, *r.MagScar);
}

// The run never reads the widgets itself, so a handler that relies on what the user has just typed
// must call this first. It overwrites the run's values with those on screen, which means a value
// changed by the run has to be put back in its field, as Command1_Click does with the lot, or the
// next call loses it.
void ScaricoDbLotti::leggeCampi() {
    run_->TipoDoc = xTipoDoc_->Value().toString().trimmed();
    run_->CliFor = cliFor_->Value().toString().trimmed();
    run_->Dt = dt_->Value().toDate();
    run_->Prodotto = prodotto_->Value().toString().trimmed();
    run_->Quantita = importoDi(quantita_);
    run_->Lotto = lotto_->Value().toString().trimmed();
    run_->DtScad = dtScad_->Value().toDate();
    run_->MagCar = magCar_->Value().toString().trimmed();
    run_->MagScar = magScar_->Value().toString().trimmed();
    run_->NumDocCarico = numDocCaricoX_->Value().toString();
    run_->Valorizzo = check1_->isChecked();
    // Average cost is the default: it is chosen whenever "Ultimo" is not checked, even if neither
    // button is.
    run_->CostoMedio = !optCostoUltimo_->isChecked();
    run_->LottoDtScad = lottoDtScad_->isChecked();
}

void ScaricoDbLotti::Nuovo_Click() {
    leggeCampi();
    // A set Esito ends the handler before the page opens. An empty message means stopping without
    // a dialog, and the other handlers that test isEmpty() follow the same convention.
    if (const quendal::Esito e = run_->nuovo()) {
        if (!e->messaggio.isEmpty())
            mostra(e->messaggio);
        return;
    }
    frame2_->hide();
    frameSelLotti_->hide();
    frameRigaDB_->hide();
    // An editor left open in the previous load may have disabled the grid, so it is enabled again
    // together with hiding the frames.
    grigliaRigheDB_->setEnabled(true);
    mostraComponenti();
    svuotaLotti();
    ApreSchedaCarico();
    label7_->setText(s("Nuovo ") +
                     ge_.RicTabN(*ditta_, s("TipiFattureCli"), s("Cod"), run_->TipoDoc, s("Descrizione")).toString());
    pagine_->setTabText(PaginaCarico, label7_->text());
    // These are the fields that SchedeCarico_Click locks once the component list is built. The
    // element type is spelled out because the pointers are of different classes and could not be
    // deduced as one list.
    for (QWidget* w : std::initializer_list<QWidget*>{prodotto_, quantita_, magCar_, magScar_})
        w->setEnabled(true);
    prodotto_->setValue(QString());
    quantita_->setValue(QVariant::fromValue(Money()));
    lotto_->setValue(QString());
    dtScad_->setValue(Globale::Dt010180());
    dt_->setFocus();
    // This only ever disables the field; with the option on, its state is left as it is.
    if (!opzioneDitta(ge_, "LottoDtScad"))
        dtScad_->setEnabled(false);
}

void ScaricoDbLotti::Avanti_Click() {
    // Setting the index a tab widget already has emits no currentChanged, so in that case the
    // passage must be called directly.
    if (schede_->currentIndex() != SchedaComponenti)
        schede_->setCurrentIndex(SchedaComponenti); // the tab change runs the passage
    else
        SchedeCarico_Click(SchedaComponenti);
}

// Runs on every change of inner tab, but does its work only on reaching the components while the
// list has not been built. The run then either accepts the product data and the list is shown, or
// refuses them and the user is sent back to the product tab.
void ScaricoDbLotti::SchedeCarico_Click(int scheda) {
    frame2_->hide();
    if (scheda != SchedaComponenti || passaggioInCorso_)
        return;
    // Once built, the list is kept: the user can go back to the product tab and return without
    // losing the quantities already allotted. A new list needs a new load.
    if (run_->elencoCostruito())
        return;
    leggeCampi();
    // Blocks a second passage while this one is running, for instance when a dialog opened by the
    // run lets another tab change through. The flag goes back to its old value on every way out,
    // the early return included.
    const QScopedValueRollback guardia(passaggioInCorso_, true);
    Passaggio p;
    {
        // The inner scope takes the wait cursor away before a message is shown.
        platform::WaitCursor attesa;
        p = run_->passaAiComponenti();
    }
    if (p.esito) {
        if (!p.esito->messaggio.isEmpty())
            mostra(p.esito->messaggio);
        // The tab still changes while signals are blocked; only the call back into this handler is
        // held off.
        const QSignalBlocker blocco(schede_);
        schede_->setCurrentIndex(SchedaProdotto);
        return;
    }
    // The component list was worked out from these values, so they stay locked from here on;
    // otherwise the screen could disagree with the list. Nuovo_Click unlocks them.
    for (QWidget* w : std::initializer_list<QWidget*>{prodotto_, quantita_, magCar_, magScar_})
        w->setEnabled(false);
    mostraComponenti();
    svuotaLotti();
    frameSelLotti_->hide();
    grigliaRigheDB_->setFocus();
    if (grigliaRigheDB_->rowCount() > 0)
        grigliaRigheDB_->setCurrentCell(0, 0);
}

void ScaricoDbLotti::mostraComponenti() {
    const std::vector<RigaFabbisogno>& c = run_->componenti();
    grigliaRigheDB_->setRowCount(int(c.size()));
    for (int i = 0; i < int(c.size()); ++i) {
        // Only the first line of a description is shown: "Vite M4\nzincata" appears as "Vite M4".
        const RigaFabbisogno& r = c[size_t(i)];
        riempie(grigliaRigheDB_, i,
                {QString::number(r.Posi), r.CodiceRiga, r.Descrizione.section(u'\n', 0, 0).trimmed(), r.UM,
                 r.Quantita.toItalian(4), r.Fabbisogno.toItalian(4), r.NuovoScarico.toItalian(4), r.Note});
    }
}

// lottiMostrati_ and the grid rows go in parallel, and GrigliaRigheLotti_Trovato uses the row as
// an index, so both must be emptied together.
void ScaricoDbLotti::svuotaLotti() {
    lottiMostrati_.clear();
    grigliaRigheLotti_->setRowCount(0);
}

// Looks for the component by its Num and not by grid row, so the choice does not depend on the
// row's position. If it is no longer in the list, the lots on screen stay unchanged. The box for
// exhausted lots is read at this moment, so a change to it shows at the next listing.
void ScaricoDbLotti::mostraLotti() {
    const auto c = std::find_if(run_->componenti().begin(), run_->componenti().end(),
                                [this](const RigaFabbisogno& r) { return r.Num == componenteScelto_; });
    if (c == run_->componenti().end())
        return;
    lottiMostrati_ = run_->lottiDi(c->CodiceRiga, ancheLottiEsauriti_->isChecked());
    grigliaRigheLotti_->setRowCount(int(lottiMostrati_.size()));
    for (int i = 0; i < int(lottiMostrati_.size()); ++i) {
        const RigaLotto& l = lottiMostrati_[size_t(i)];
        riempie(grigliaRigheLotti_, i,
                {l.CodiceRiga, l.Mag, dataTesto(l.Dt), l.Lotto, dataTesto(l.DtScad), l.NuovoScarico.toItalian(4),
                 l.Carico.toItalian(4), l.Scarico.toItalian(4), l.Rimanenza.toItalian(4), l.Costo.toItalian(4),
                 QString::number(l.NL1)});
    }
}

void ScaricoDbLotti::GrigliaRigheDB_Trovato(int riga) {
    // Lots cannot be chosen while the row editor is open. PNuovaRigaDb_Click also disables the
    // grid; this is a second check on the same rule.
    if (riga < 0 || riga >= int(run_->componenti().size()) || frameRigaDB_->isVisible())
        return;
    frame2_->hide();
    const RigaFabbisogno& c = run_->componenti()[size_t(riga)];
    componenteScelto_ = c.Num;
    mostraLotti();
    if (lottiMostrati_.empty()) {
        QString t = s("non ci sono lotti giacenti del prodotto ") + c.CodiceRiga;
        if (!run_->MagScar.isEmpty())
            t += s(" nel magazzino ") + run_->MagScar;
        mostra(t);
    }
    // The frame appears even with no lots, since it also holds the box that includes exhausted
    // ones: the user can tick it and activate the component again.
    frameSelLotti_->show();
    if (!lottiMostrati_.empty()) {
        grigliaRigheLotti_->setFocus();
        grigliaRigheLotti_->setCurrentCell(0, 0);
    }
}

void ScaricoDbLotti::GrigliaRigheLotti_Trovato(int riga) {
    if (riga < 0 || riga >= int(lottiMostrati_.size()))
        return;
    const RigaLotto& l = lottiMostrati_[size_t(riga)];
    const auto c = std::find_if(run_->componenti().begin(), run_->componenti().end(),
                                [this](const RigaFabbisogno& r) { return r.Num == componenteScelto_; });
    if (c == run_->componenti().end())
        return;
    // Together with componenteScelto_, this tells ConfermaRiga_Click which pair the typed quantity
    // belongs to, so both must be set before the editor is shown.
    lottoScelto_ = l.Num;
    frame2_->setTitle(s("selezione del lotto da scaricare: ") + c->CodiceRiga + s(" - lotto ") + l.Lotto);
    nuovoScarico_->setCaption(s("Quant.da scaricare ") + c->UM);
    nuovoScarico_->setValue(QVariant::fromValue(run_->propostaLotto(componenteScelto_, lottoScelto_)));
    frame2_->show();
    // Focus goes into the field itself; if it went to one of the grids, the focusChanged handler
    // would close the editor at once.
    nuovoScarico_->setFocus();
}

// On refusal the editor stays open with the typed quantity, ready to be corrected. On success the
// component totals are redrawn and the lot list is emptied, because its figures date from before
// the change; activating a component lists them afresh.
void ScaricoDbLotti::ConfermaRiga_Click() {
    if (const quendal::Esito e = run_->confermaLotto(componenteScelto_, lottoScelto_, importoDi(nuovoScarico_))) {
        if (!e->messaggio.isEmpty())
            mostra(e->messaggio);
        return;
    }
    frame2_->hide();
    mostraComponenti();
    svuotaLotti();
    grigliaRigheDB_->setFocus();
}

void ScaricoDbLotti::ChiudiRiga_Click() {
    frame2_->hide();
    grigliaRigheLotti_->setFocus();
}

void ScaricoDbLotti::ScaricoAutomatico_Click() {
    platform::WaitCursor attesa;
    if (frameRigaDB_->isVisible()) {
        if (!chiede(s("Conferma eliminazione RIGA ?")))
            return; // the editor's row stays open and nothing is allotted
        // A yes drops the typed row. It never reached the run, so the automatic allotment works
        // without it.
        chiudeEditorRiga();
    }
    frame2_->hide();
    run_->scaricoAutomatico();
    // The allotment may touch many components, so the whole grid is redrawn and the lots listed
    // earlier are cleared.
    mostraComponenti();
    svuotaLotti();
}

void ScaricoDbLotti::PNuovaRigaDb_Click() {
    if (ge_.RigaAperta(frameRigaDB_, QString(), true))
        return;
    svuotaLotti();
    frame2_->hide();
    codiceRigaDB_->setValue(QString());
    fabbisogno_->setValue(QVariant::fromValue(Money()));
    // Removes the unit that the previous product's Trovato had added to the caption.
    fabbisogno_->setCaption(s("Fabbisogno"));
    frameRigaDB_->show();
    // The grid stays disabled while the editor is open; ConfermaRigaDB_Click, chiudeEditorRiga and
    // Nuovo_Click are the places that enable it again.
    grigliaRigheDB_->setEnabled(false);
    codiceRigaDB_->setFocus();
}

void ScaricoDbLotti::ConfermaRigaDB_Click() {
    platform::WaitCursor attesa;
    if (const quendal::Esito e = run_->aggiungiComponente(codiceRigaDB_->Value().toString(), importoDi(fabbisogno_))) {
        mostra(e->messaggio);
        return;
    }
    frameRigaDB_->hide();
    grigliaRigheDB_->setEnabled(true);
    mostraComponenti();
    grigliaRigheDB_->setCurrentCell(grigliaRigheDB_->rowCount() - 1, 0);
    pNuovaRigaDb_->setFocus();
}

void ScaricoDbLotti::EliminaRigaDB_Click() {
    if (chiede(s("Conferma eliminazione RIGA ?")))
        chiudeEditorRiga();
}

// Nothing has to be undone in the run, because a typed row gets there only through
// ConfermaRigaDB_Click.
void ScaricoDbLotti::chiudeEditorRiga() {
    frameRigaDB_->hide();
    grigliaRigheDB_->setEnabled(true);
    pNuovaRigaDb_->setFocus();
}

void ScaricoDbLotti::Command1_Click() {
    // The generator is passed as a function returning 0 to 999, so the run decides when to draw a
    // number. If it returns false, the lot field keeps its content.
    if (run_->generaNumeroLotto(QDateTime::currentDateTime(),
                                [] { return int(QRandomGenerator::global()->bounded(1000)); }))
        lotto_->setValue(run_->Lotto);
}

void ScaricoDbLotti::DtScad_GotFocus() {
    // The proposal is made from the run's values, so the fields are copied first. Without a
    // proposal the date already in the field remains.
    leggeCampi();
    if (const std::optional<QDate> d = run_->propostaScadenza())
        dtScad_->setValue(*d);
}

void ScaricoDbLotti::Conferma_Click() {
    frame2_->hide();
    leggeCampi();
    const quendal::Esito e = run_->conferma();
    if (e) {
        if (!e->messaggio.isEmpty())
            mostra(e->messaggio);
        // The comparison is with the exact text of the run's message: if that wording changes, the
        // message still appears but the product tab no longer opens by itself.
        if (e->messaggio == s("manca prodotto o quantita"))
            schede_->setCurrentIndex(SchedaProdotto);
        return;
    }
    ChiudeSchedaCarico();
}

void ScaricoDbLotti::Chiudi_Click() {
    frame2_->hide();
    ChiudeSchedaCarico();
}

// Only an explicit Yes counts as consent; every other answer is taken as a no.
bool ScaricoDbLotti::chiede(const QString& domanda) {
    return platform::dialogs().message(domanda, ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None,
                                       1) == platform::Answer::Yes;
}

void ScaricoDbLotti::mostra(const QString& testo) {
    platform::dialogs().message(testo, ge_.captionPrincipale());
}

} // namespace production
