/*
 * Two child windows run the grouping rules over the due-date database. Form_Load opens the
 * connection, builds the rules object on it and fills the first list; before that, and after
 * chiude, regole_ is null and a list refill returns at once. The window's fields are copied into
 * the rules object before it builds a query or writes, so the two must be kept in step. Closing
 * goes the other way round: grids, rules, connection. The Ri.Ba. window works on whatever its
 * filter finds, while the transfers window switches between a selection panel and a confirmation
 * panel, only one of which takes input at a time.
 */
#include "Contabilita/bankfiles/FinestreRaggruppamento.h"

#include "Contabilita/duedates/Controlli.h"
#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/ledger/InterlocutoreFinestra.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace bankfiles {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

// A party look-up on the accounting database's view, found by code and shown by name; a code that does not exist
// may be left in it.
Rt* ricercaParte(QWidget* parent, const char* nome, const QString& caption, const QString& vista) {
    return nuovaRicerca(parent, nome, caption, vista,
                        {.campoIngresso = QStringLiteral("RAGSOC1"),
                         .descr1 = QStringLiteral("RAGSOC1"),
                         .ancheNonEsistente = true,
                         .lunCod = 6,
                         .lunDescr = 32});
}

// One column serves both for entry and as the value handed back. For the transfers list it is
// Numero, the key that Command1_Click collects through Trovato.
Grid* griglia(QWidget* parent, const char* nome, const QString& campo) {
    auto* g = new Grid(parent, QString::fromLatin1(nome));
    g->setRicerca(false);
    g->setCampoIngresso(campo);
    g->setCampoRitorno(campo);
    // Worked out by the list's query, the open amount has no field type that tells the grid it is money.
    g->setDecimaliCampo(QStringLiteral("Importo"), 2);
    return g;
}

} // namespace

// ---------------------------------------------------------------- shared

FinestraRaggruppamento::FinestraRaggruppamento(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {}

// Defined here because unique_ptr needs the complete Mdb to destroy it. It does not call chiude():
// from a base destructor the virtual call would reach only the empty base version, so each derived
// destructor calls its own.
FinestraRaggruppamento::~FinestraRaggruppamento() = default;

// The party table lives in the accounting database. Linking it into this connection is what lets
// the rules' queries join Scadenze to Clienti or Fornitori.
void FinestraRaggruppamento::apreScadenzario(const QString& tabellaParte) {
    shell::FATT::DisabilitaMenuScadenzario(ge_);
    scad_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("scadenzario")), &ge_);
    scad_->Allega(ge_.Db(QStringLiteral("contabilita")), tabellaParte);
}

// chiude() has to come first, since the grids and the rules object work on *scad_. The null test
// covers an unload with no connection open.
void FinestraRaggruppamento::Form_Unload() {
    chiude();
    if (scad_)
        scad_->mClose();
    scad_.reset();
    shell::FATT::AbilitaMenuScadenzario(ge_);
}

// ---------------------------------------------------------------- Ri.Ba.

FinestraRaggruppamentoRiba::FinestraRaggruppamentoRiba(Globale& ge, QWidget* parent)
    : FinestraRaggruppamento(ge, parent) {
    setObjectName(QStringLiteral("RiBaRaggruppamento"));
    setWindowTitle(QStringLiteral("Raggruppamento RiBa per cliente + data scadenza"));

    auto* l = new QVBoxLayout(this);
    auto* filtro = new QHBoxLayout;
    daData_ = nuovoCampo(this, "DaData", QStringLiteral("Da data scadenza"), 11);
    aaData_ = nuovoCampo(this, "AaData", QStringLiteral("a"), 11);
    soloCliente_ =
        ricercaParte(this, "SoloCliente", QStringLiteral("Solo cliente (null=tutti)"), QStringLiteral("zclienti"));
    filtro->addWidget(daData_);
    filtro->addWidget(aaData_);
    filtro->addWidget(soloCliente_, 1);
    l->addLayout(filtro);

    gridRaggrupp_ = griglia(this, "GridRaggrupp", QStringLiteral("cliente"));
    l->addWidget(gridRaggrupp_, 2);
    l->addWidget(new QLabel(QStringLiteral("doppio click nella griglia sopra per visualizzare il dettaglio delle "
                                           "scadenze per cliente"),
                            this));
    gridDettaglio_ = griglia(this, "GridDettaglio", QStringLiteral("Numero"));
    gridDettaglio_->setAdattaColonne(true);
    gridDettaglio_->hide();
    l->addWidget(gridDettaglio_, 1);

    auto* comandi = new QHBoxLayout;
    prova_ = new QCheckBox(QStringLiteral("Solo stampa di &prova"), this);
    prova_->setObjectName(QStringLiteral("Prova"));
    auto* conferma = nuovoPulsante(this, "Conferma", QStringLiteral("&Conferma"));
    comandi->addWidget(prova_);
    comandi->addWidget(conferma);
    comandi->addStretch(1);
    l->addLayout(comandi);

    // Leaving a date reloads the groups. Entering one hides the detail, whose rows belong to the
    // filter about to change.
    for (IDati* d : {daData_, aaData_}) {
        connect(d, &IDati::LostFocus, this, &FinestraRaggruppamentoRiba::RiempieGridRaggrupp);
        connect(d, &IDati::GotFocus, gridDettaglio_, &QWidget::hide);
    }
    // Leaving the customer and Trovato lead to the same refill. Running it twice does no harm, as
    // it only reads the fields and loads the list again.
    connect(soloCliente_, &Rt::LostFocus, this, &FinestraRaggruppamentoRiba::RiempieGridRaggrupp);
    connect(soloCliente_, &Rt::Trovato, this, &FinestraRaggruppamentoRiba::RiempieGridRaggrupp);
    connect(soloCliente_, &Rt::GotFocus, gridDettaglio_, &QWidget::hide);
    gridRaggrupp_->Gr()->installEventFilter(this);
    connect(gridRaggrupp_, &Grid::Trovato, this, &FinestraRaggruppamentoRiba::GridRaggrupp_Trovato);
    connect(conferma, &QPushButton::clicked, this, &FinestraRaggruppamentoRiba::Conferma_Click);
    setMinimumSize(900, 600);
}

// Closed without unloading (the program ending): the grids' readings go before their database.
FinestraRaggruppamentoRiba::~FinestraRaggruppamentoRiba() {
    chiude();
}

// Watches the widget inside the groups grid, where the constructor installed it. When focus comes
// back to the groups another one may be chosen, so the old detail is hidden. The event still goes
// on to the base class and is not consumed.
bool FinestraRaggruppamentoRiba::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridRaggrupp_->Gr() && event->type() == QEvent::FocusIn)
        gridDettaglio_->hide();
    return FinestraRaggruppamento::eventFilter(watched, event);
}

// The order matters: the rules take a reference to the open connection, and the closing refill
// needs the rules, the dates and the grid's database already set. The dates put in the fields here
// replace the defaults of the RaggruppamentoRiba constructor at the first leggeCampi.
void FinestraRaggruppamentoRiba::Form_Load() {
    apreScadenzario(QStringLiteral("Clienti"));
    regole_ = std::make_unique<RaggruppamentoRiba>(ge_, *scad_, ledger::InterlocutoreFinestra(ge_.captionPrincipale()));
    daData_->setValue(Globale::Dt010180());
    aaData_->setValue(duedates::Scadenzario::UltimaScadenzaAperta(QStringLiteral("C"), *scad_));
    soloCliente_->setDatabaseName(ge_.Db(QStringLiteral("contabilita")));
    for (Grid* g : {gridRaggrupp_, gridDettaglio_})
        g->setDatabaseName(ge_.Db(QStringLiteral("scadenzario")));
    RiempieGridRaggrupp();
}

// Runs from Form_Unload and again from the destructor, so it must bear a second call. Once regole_
// is null, a late focus signal finds RiempieGridRaggrupp doing nothing.
void FinestraRaggruppamentoRiba::chiude() {
    for (Grid* g : {gridRaggrupp_, gridDettaglio_})
        g->ChiudeDb();
    regole_.reset();
}

// Trimming makes a customer of blanks count as empty, which SqlGruppi and Gruppi take as all
// customers.
void FinestraRaggruppamentoRiba::leggeCampi() {
    regole_->DaData = daData_->Value().toDate();
    regole_->AaData = aaData_->Value().toDate();
    regole_->SoloCliente = soloCliente_->Value().toString().trimmed();
}

// The focus signals are connected in the constructor, so they may arrive before Form_Load has
// built the rules; the null test is for them. leggeCampi must precede the query, because SqlGruppi
// and ParametriGruppi both depend on SoloCliente.
void FinestraRaggruppamentoRiba::RiempieGridRaggrupp() {
    if (!regole_)
        return;
    platform::WaitCursor attesa;
    leggeCampi();
    duedates::caricaLista(*gridRaggrupp_, *scad_, regole_->SqlGruppi(), regole_->ParametriGruppi());
    // These names are column aliases of SqlGruppi, so renaming one there means changing it here.
    gridRaggrupp_->SortAvanzato(QStringLiteral("cliente asc, datascad asc"));
}

// The rows of the group under the cursor.
void FinestraRaggruppamentoRiba::GridRaggrupp_Trovato() {
    mRecordSet* rs = gridRaggrupp_->Rs();
    if (!rs || rs->Eof())
        return;
    // Customer, due date and payment code together identify one group of SqlGruppi. A null payment
    // code becomes an empty string through toString, which is what SqlDettaglio compares with.
    const QVariantList parametri = regole_->ParametriDettaglio(rs->value(QStringLiteral("Cliente")).toString(),
                                                               rs->value(QStringLiteral("DataScad")).toDate(),
                                                               rs->value(QStringLiteral("Pag")).toString());
    gridDettaglio_->show();
    duedates::caricaLista(*gridDettaglio_, *scad_, regole_->SqlDettaglio(), parametri);
}

// The fields are read again so that the run uses what is on screen. The detail is hidden because a
// final run may delete the rows it shows.
void FinestraRaggruppamentoRiba::Conferma_Click() {
    leggeCampi();
    gridDettaglio_->hide();
    const RaggruppamentoRiba::Esito esito = regole_->Esegue(prova_->isChecked());
    // Only a completed final run closes the window, and nothing of it is used after
    // chiudeFinestra. After a trial or a stop the window stays open and the groups are read again.
    if (esito == RaggruppamentoRiba::Esito::Eseguito) {
        chiudeFinestra();
        return;
    }
    RiempieGridRaggrupp();
}

// ---------------------------------------------------------------- transfers

FinestraRaggruppamentoBonifici::FinestraRaggruppamentoBonifici(Globale& ge, QWidget* parent)
    : FinestraRaggruppamento(ge, parent) {
    setObjectName(QStringLiteral("BonificiRaggruppamento"));
    setWindowTitle(QStringLiteral("Raggruppamento Bonifici per fornitore + data scadenza"));
    auto* l = new QVBoxLayout(this);

    frame3_ = new QGroupBox(QStringLiteral("Selezione dei bonifici"), this);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    auto* s = new QVBoxLayout(frame3_);
    auto* filtro = new QHBoxLayout;
    fornitore_ = ricercaParte(frame3_, "Fornitore", QStringLiteral("Fornitore"), QStringLiteral("zFORNITORI"));
    daData_ = nuovoCampo(frame3_, "DaData", QStringLiteral("Da data scadenza"), 11);
    aaData_ = nuovoCampo(frame3_, "AaData", QStringLiteral("a"), 11);
    auto* cerca = nuovoPulsante(frame3_, "Command3", QStringLiteral("C&erca bonifici"));
    filtro->addWidget(fornitore_, 1);
    filtro->addWidget(daData_);
    filtro->addWidget(aaData_);
    filtro->addWidget(cerca);
    s->addLayout(filtro);
    s->addWidget(new QLabel(QStringLiteral("Selezione bonifici da reggruppare  (per selezionare click sulla riga poi "
                                           "premere tasto barra spaziatrice)"),
                            frame3_));
    griglia_ = griglia(frame3_, "GrigliaBonifici", QStringLiteral("Numero"));
    // The ticks are what Command1_Click reads back with CheckTrue.
    griglia_->setCheck(true);
    griglia_->setAdattaColonne(true);
    s->addWidget(griglia_, 1);
    auto* raggruppa = nuovoPulsante(frame3_, "Command1", QStringLiteral("&Raggruppo i bonifici selezionati"));
    s->addWidget(raggruppa, 0, Qt::AlignLeft);
    l->addWidget(frame3_, 1);

    // Second panel, hidden until Seleziona has accepted the ticked transfers.
    frame1_ = new QGroupBox(QStringLiteral("Creazione della scadenza ragguppata"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* c = new QGridLayout(frame1_);
    dtScad_ = nuovoCampo(frame1_, "DtScad", QStringLiteral("Data scadenza"), 11);
    // The 40 characters match the limit Seleziona keeps to when it builds the description and the
    // cut made in RaggruppamentoBonifici::Conferma.
    descrizione_ = nuovoCampo(frame1_, "Descrizione", QStringLiteral("Descrizione"), 12, {.lunghezza = 40});
    totSel_ = nuovoCampo(frame1_, "TotSel", QStringLiteral("Importo"), 2);
    // For display only: the amount written is summed again from the rows at confirmation, not
    // taken from this field.
    totSel_->setEnabled(false);
    pagamento_ = nuovaRicerca(frame1_, "Pagamento", QStringLiteral("Pagamento"), QStringLiteral("zPagamento"));
    pagamento_->setLunCod(6);
    pagamento_->setAdattaColonne(true);
    c->addWidget(dtScad_, 0, 0);
    c->addWidget(descrizione_, 0, 1);
    c->addWidget(totSel_, 1, 0);
    c->addWidget(pagamento_, 1, 1);
    c->addWidget(new QLabel(QStringLiteral("La conferma del raggruppamento creerà una unica scadenza con l'importo "
                                           "totale"),
                            frame1_),
                 2, 0, 1, 2);
    auto* conferma = nuovoPulsante(frame1_, "Conferma", QStringLiteral("&Conferma raggruppamento"));
    auto* indietro = nuovoPulsante(frame1_, "Command2", QStringLiteral("&torna alla selezione bonifici"));
    c->addWidget(conferma, 3, 0);
    c->addWidget(indietro, 3, 1);
    l->addWidget(frame1_);
    frame1_->hide();

    // Coming back to the supplier starts a new search.
    connect(fornitore_, &Rt::GotFocus, this, [this] { RiempieGrigliaBonifici(QString()); });
    connect(cerca, &QPushButton::clicked, this,
            [this] { RiempieGrigliaBonifici(fornitore_->Value().toString().trimmed()); });
    connect(raggruppa, &QPushButton::clicked, this, &FinestraRaggruppamentoBonifici::Command1_Click);
    connect(conferma, &QPushButton::clicked, this, &FinestraRaggruppamentoBonifici::Conferma_Click);
    connect(indietro, &QPushButton::clicked, this, &FinestraRaggruppamentoBonifici::Command2_Click);
    setMinimumSize(900, 600);
}

FinestraRaggruppamentoBonifici::~FinestraRaggruppamentoBonifici() {
    chiude();
}

// As in the Ri.Ba. window, connection and rules come first. The list is opened on an empty
// supplier code, so the transfers wait for a search, and the date offered for the merged due date
// is the current day set by the rules' constructor.
void FinestraRaggruppamentoBonifici::Form_Load() {
    apreScadenzario(QStringLiteral("Fornitori"));
    regole_ =
        std::make_unique<RaggruppamentoBonifici>(ge_, *scad_, ledger::InterlocutoreFinestra(ge_.captionPrincipale()));
    daData_->setValue(Globale::Dt010180());
    aaData_->setValue(duedates::Scadenzario::UltimaScadenzaAperta(QStringLiteral("F"), *scad_));
    const QString contabilita = ge_.Db(QStringLiteral("contabilita"));
    fornitore_->setDatabaseName(contabilita);
    pagamento_->setDatabaseName(contabilita);
    griglia_->setDatabaseName(ge_.Db(QStringLiteral("scadenzario")));
    RiempieGrigliaBonifici(QString());
    dtScad_->setValue(regole_->DtScad);
}

// With regole_ null, a late GotFocus from the supplier field ends at the first test of
// RiempieGrigliaBonifici.
void FinestraRaggruppamentoBonifici::chiude() {
    griglia_->ChiudeDb();
    regole_.reset();
}

// The supplier is a parameter and not read from the field, so that callers can empty the list
// while the field keeps its code. The value also overwrites regole_->Fornitore, which
// Command1_Click therefore sets again.
void FinestraRaggruppamentoBonifici::RiempieGrigliaBonifici(const QString& fornitore) {
    if (!regole_)
        return;
    platform::WaitCursor attesa;
    regole_->Fornitore = fornitore;
    regole_->DaData = daData_->Value().toDate();
    regole_->AaData = aaData_->Value().toDate();
    duedates::caricaLista(*griglia_, *scad_, regole_->SqlLista(), regole_->ParametriLista());
}

// Goes back to the first panel. Conferma_Click calls it before moving the focus, because a field
// inside a disabled panel cannot take it.
void FinestraRaggruppamentoBonifici::selezione() {
    frame1_->hide();
    frame3_->setEnabled(true);
}

void FinestraRaggruppamentoBonifici::Command1_Click() {
    std::vector<qint32> spuntati;
    // The handler is attached only while CheckTrue runs, so each Trovato raised then adds a number
    // to spuntati. It holds a reference to that local vector and must be disconnected before the
    // function returns.
    const auto c =
        connect(griglia_, &Grid::Trovato, this, [&spuntati](const QVariant& v) { spuntati.push_back(v.toInt()); });
    griglia_->CheckTrue();
    disconnect(c);
    // Taken from the field because the last refill may have left an empty supplier in the rules.
    // Seleziona checks each ticked row against this code.
    regole_->Fornitore = fornitore_->Value().toString().trimmed();
    if (!regole_->Seleziona(spuntati))
        return;
    // Description and payment code are proposals: Conferma_Click reads them back from the fields,
    // with any change made by the user.
    totSel_->setValue(QVariant::fromValue(regole_->TotSel()));
    descrizione_->setValue(regole_->Descrizione);
    pagamento_->setValue(regole_->Pagamento);
    frame1_->show();
    // The selection is locked while the merged due date is filled in, so supplier and ticks on
    // screen stay those that Seleziona accepted.
    frame3_->setEnabled(false);
    dtScad_->setFocus();
}

// Hands the edited fields to the rules and confirms. If nothing was created the second panel stays
// open with its values, for another try or the way back. If it worked, a merged date of 15 July
// against an upper date of 30 June moves the upper date to 15 July.
void FinestraRaggruppamentoBonifici::Conferma_Click() {
    regole_->DtScad = dtScad_->Value().toDate();
    regole_->Descrizione = descrizione_->Value().toString();
    regole_->Pagamento = pagamento_->Value().toString();
    bool fatto;
    {
        platform::WaitCursor attesa;
        fatto = regole_->Conferma();
    }
    if (!fatto)
        return;
    // The merged due date stays within the dates a new search lists.
    if (regole_->DtScad > aaData_->Value().toDate())
        aaData_->setValue(regole_->DtScad);
    selezione();
    // The refill that follows is explicit, so the list is emptied even if the field already had
    // the focus and raises no GotFocus.
    fornitore_->SetFocus();
    RiempieGrigliaBonifici(QString());
}

// Nothing has been written at this point. Unlike Conferma_Click, it lists the same supplier's
// transfers again; the selection held by the rules is replaced at the next Seleziona.
void FinestraRaggruppamentoBonifici::Command2_Click() {
    selezione();
    RiempieGrigliaBonifici(fornitore_->Value().toString().trimmed());
}

} // namespace bankfiles
