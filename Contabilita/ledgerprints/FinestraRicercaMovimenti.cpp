/*
 * Builds the window that searches journal lines and drives it: the criteria fields are read into
 * one criteria object, that object becomes a SQL statement with its sort, and the grid runs the
 * statement. Criteria and statement of the last search are kept as a pair, so that activating the
 * window again refreshes the same search and the print is handed what the grid was given. The
 * database is open from Form_Load to Form_QueryUnload, and searching or printing outside that span
 * does nothing. Focus on a watched criterion hides the results frame; a search shows it again.
 */
#include "Contabilita/ledgerprints/FinestraRicercaMovimenti.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledgerprints/CorniceStampa.h"
#include "Contabilita/ledgerprints/RicercaMovimenti.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/EuroLire.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/windows/LavoroStampa.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/WaitCursor.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ledgerprints {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

// Builds the controls and their connections but reads no data: the look-ups and the grid get their
// database path in Form_Load, so nothing here may count on an open database.
RicercaMovimenti::RicercaMovimenti(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("RicercaMovimenti"));
    setWindowTitle(QStringLiteral("Ricerca e stampa movimenti"));
    auto* l = new QVBoxLayout(this);
    daDt_ = nuovoCampo(this, QStringLiteral("DaDt"), QStringLiteral("Da data"), 11);
    aaDt_ = nuovoCampo(this, QStringLiteral("AaDt"), QStringLiteral("a data"), 11);
    auto* date = new QHBoxLayout;
    date->addWidget(daDt_);
    date->addWidget(aaDt_);
    l->addLayout(date);
    causale_ = nuovaRicerca(this, QStringLiteral("Causale"), QStringLiteral("Solo causale"), QStringLiteral("Causali"));
    cfp_ = nuovaRicerca(this, QStringLiteral("CFP"), QStringLiteral("solo Conti/Clienti/Fornitori"),
                        QStringLiteral("CFP"));
    // The account look-up starts on the plain accounts, those with CFP 'P'. CFP_Trovato replaces
    // its source, description and entry field as soon as a side is chosen.
    conto_ = nuovaRicerca(
        this, QStringLiteral("Conto"), QStringLiteral("Solo Conto"),
        QStringLiteral("select * from zConti where CFP='P'"),
        {.campoIngresso = QStringLiteral("cod"), .descr1 = QStringLiteral("DESCRIZIONE"), .eventoBinocolo = true});
    riva_ = nuovaRicerca(this, QStringLiteral("Riva"), QStringLiteral("Solo reg.iva"), QStringLiteral("RegistriIva"));
    soloCategoria_ = nuovaRicerca(this, QStringLiteral("SoloCategoria"), QStringLiteral("solo categoria"),
                                  QStringLiteral("Categorie"), {.descr1 = QStringLiteral("DESCRIZIONE")});
    soloCommessa_ =
        nuovaRicerca(this, QStringLiteral("SoloCommessa"), QStringLiteral("solo commessa"), QStringLiteral("zcommesse"),
                     {.campoRicerca = QStringLiteral("NumDoc"),
                      .campoIngresso = QStringLiteral("NumDoc"),
                      .descr1 = QStringLiteral("RifInt"),
                      .eventoBinocolo = true});
    auto* codici = new QGridLayout;
    int n = 0;
    // Fills the grid two fields to a row: the fourth field, riva_, has n = 3 and lands at row 3 /
    // 2 = 1, column 3 % 2 = 1. The order of this list is therefore the order on the window.
    for (Rt* r : {causale_, cfp_, conto_, riva_, soloCategoria_, soloCommessa_}) {
        codici->addWidget(r, n / 2, n % 2);
        ++n;
    }
    l->addLayout(codici);
    auto* lati = new QGroupBox(QStringLiteral("seleziona solo importi:"), this);
    lati->setObjectName(QStringLiteral("FrameLato"));
    auto* ll = new QHBoxLayout(lati);
    dare_ = nuovaOpzione(lati, ll, "Option1", QStringLiteral("Dare"));
    avere_ = nuovaOpzione(lati, ll, "Option2", QStringLiteral("Avere"));
    tutti_ = nuovaOpzione(lati, ll, "Option3", QStringLiteral("Tutti"));
    auto* ordini = new QGroupBox(QStringLiteral("ordinamento per"), this);
    ordini->setObjectName(QStringLiteral("FrameOrdine"));
    auto* lo = new QHBoxLayout(ordini);
    perArticolo_ = nuovaOpzione(ordini, lo, "PerArticolo", QStringLiteral("Articolo"));
    perNProt_ = nuovaOpzione(ordini, lo, "PerNProt", QStringLiteral("N.Protocollo"));
    perData_ = nuovaOpzione(ordini, lo, "PerData", QStringLiteral("Data"));
    perDescrizione_ = nuovaOpzione(ordini, lo, "PerDescrizione", QStringLiteral("Descrizione movimento"));
    auto* visualizza = nuovoPulsante(this, QStringLiteral("Visualizzazione"), QStringLiteral("&Visualizza"));
    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(lati);
    opzioni->addWidget(ordini);
    opzioni->addWidget(visualizza, 0, Qt::AlignBottom);
    l->addLayout(opzioni);

    frame2_ = new QGroupBox(this);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    auto* l2 = new QVBoxLayout(frame2_);
    grid_ = new Grid(frame2_);
    grid_->setObjectName(QStringLiteral("GridRicerca"));
    grid_->setToolTip(QStringLiteral("doppio click per vedere/variare il movimento"));
    grid_->setRicerca(false);
    grid_->setAdattaColonne(true);
    grid_->setCampoRitorno(QStringLiteral("NumDoc"));
    l2->addWidget(grid_, 1);
    auto* frame4 = new QGroupBox(frame2_);
    frame4->setObjectName(QStringLiteral("Frame4"));
    auto* l4 = new QHBoxLayout(frame4);
    auto* etichetta = new QLabel(QStringLiteral("Filtra &testo contenuto nella descrizione"), frame4);
    filtroDescr_ = new QLineEdit(frame4);
    filtroDescr_->setObjectName(QStringLiteral("FiltroDescr"));
    etichetta->setBuddy(filtroDescr_);
    importoDa_ = nuovoCampo(frame4, QStringLiteral("ImportoDa"), QStringLiteral("Filtra Importi da"), 2);
    importoAa_ = nuovoCampo(frame4, QStringLiteral("ImportoAa"), QString(), 2);
    auto* filtra = nuovoPulsante(frame4, QStringLiteral("Command1"), QStringLiteral("&Filtra"));
    auto* rimuovi = nuovoPulsante(frame4, QStringLiteral("Command2"), QStringLiteral("&Rimuovi filtro"));
    l4->addWidget(etichetta);
    l4->addWidget(filtroDescr_);
    l4->addWidget(importoDa_);
    l4->addWidget(importoAa_);
    l4->addWidget(filtra);
    l4->addWidget(rimuovi);
    auto* stampa = nuovoPulsante(frame2_, QStringLiteral("Stampa"), QStringLiteral("&Stampa"));
    l2->addWidget(frame4);
    l2->addWidget(stampa);
    l->addWidget(frame2_, 1);
    // The window opens with room for the results it shows later.
    QSizePolicy spazio = frame2_->sizePolicy();
    spazio.setRetainSizeWhenHidden(true);
    frame2_->setSizePolicy(spazio);

    connect(visualizza, &QPushButton::clicked, this, &RicercaMovimenti::Visualizzazione_Click);
    // Filtra shares the slot of Visualizza because the text and amount filters are ordinary
    // criteria: the whole search is built again from every field, not narrowed from the lines
    // already in the grid.
    connect(filtra, &QPushButton::clicked, this, &RicercaMovimenti::Visualizzazione_Click);
    connect(rimuovi, &QPushButton::clicked, this, &RicercaMovimenti::RimuoviFiltro_Click);
    connect(stampa, &QPushButton::clicked, this, &RicercaMovimenti::Stampa_Click);
    // Connected to clicked rather than toggled: the setChecked calls in Form_Load change the
    // buttons without emitting clicked, so loading the window starts no search, and a change of
    // order starts one search instead of one for each button that switches.
    for (QRadioButton* r : {perArticolo_, perNProt_, perData_, perDescrizione_})
        connect(r, &QRadioButton::clicked, this, &RicercaMovimenti::Visualizzazione_Click);
    connect(cfp_, &Rt::Trovato, this, &RicercaMovimenti::CFP_Trovato);
    connect(conto_, &Rt::BinocoloClick, this, [this](bool) {
        shell::FATT::ApreVisPdc(ge_, conto_, true);
        conto_->setFocus();
    });
    connect(soloCommessa_, &Rt::BinocoloClick, this, [this](bool) {
        shell::FATT::ApreVisComm(ge_, soloCommessa_, QString());
        soloCommessa_->setFocus();
    });
    // numDoc comes from the return field set on the grid, while the VAT register is read from the
    // grid's current record; without a record set it is passed as an empty string.
    connect(grid_, &Grid::Trovato, this, [this](const QVariant& numDoc, int) {
        const QString riva = grid_->Rs() ? grid_->Rs()->value(QStringLiteral("Riva")).toString() : QString();
        shell::EuroLire::VediRegistrazioneContabile(ge_, riva, numDoc, ge_.Anno);
    });
    // A criterion taken up again hides the results until the next search.
    for (QWidget* w : std::initializer_list<QWidget*>{daDt_, aaDt_, causale_, cfp_, conto_, riva_, dare_, avere_,
                                                      tutti_, perArticolo_, perNProt_, perData_, perDescrizione_}) {
        // The focus goes to the inner editor of a composite field, not to the field itself, so the
        // filter is put on the descendants too. Widgets added to a field after this point would
        // not be watched.
        w->installEventFilter(this);
        for (QWidget* figlio : w->findChildren<QWidget*>())
            figlio->installEventFilter(this);
    }
}

// Defined here, where Mdb, CriteriRicerca and StatementRicerca are complete types: the header only
// declares them, and the unique_ptr members need their definitions to delete them.
RicercaMovimenti::~RicercaMovimenti() = default;

bool RicercaMovimenti::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed and then goes on to the base class. A mouse click on an order
    // button first gives it the focus, which hides the frame, and then emits clicked, whose search
    // shows the frame again; the search must therefore end by showing it.
    if (event->type() == QEvent::FocusIn)
        frame2_->hide();
    return FinestraFiglia::eventFilter(watched, event);
}

// The database has to be opened first, because the dates proposed for the current year are read
// from it. The company year also decides those dates, so the fields start on the first and last
// entry of that year.
void RicercaMovimenti::Form_Load() {
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    const Periodo p = periodoAnno(ge_, *db_, ge_.Anno);
    daDt_->setValue(p.da);
    aaDt_->setValue(p.aa);
    for (Rt* r : {causale_, cfp_, conto_, riva_, soloCategoria_, soloCommessa_})
        r->setDatabaseName(percorso);
    grid_->setDatabaseName(percorso);
    // The grid receives the statement of default criteria while statement_ stays null. That null
    // is what tells Form_Activate and Stampa_Click that no search was made yet.
    const StatementRicerca vuoto = statementRicerca(CriteriRicerca{});
    grid_->setRecordSource(vuoto.sql, vuoto.parametri);
    tutti_->setChecked(true);
    perData_->setChecked(true);
    filtroDescr_->clear();
    // The amount bounds come from a default CriteriRicerca, here and in RimuoviFiltro_Click, so
    // that an untouched field means the same as a criterion never set. A changed default in the
    // struct reaches both places.
    importoDa_->setValue(QVariant::fromValue(CriteriRicerca{}.ImportoDa));
    importoAa_->setValue(QVariant::fromValue(CriteriRicerca{}.ImportoAa));
    frame2_->hide();
}

// Coming back to the window, for instance from an entry opened by double click, runs the grid's
// last statement again. The fields are not read, so criteria edited since the search have no
// effect here.
void RicercaMovimenti::Form_Activate() {
    if (statement_)
        grid_->Refresh(true);
}

bool RicercaMovimenti::Form_QueryUnload() {
    // The grid lets go of its database before the window closes its own. The reset leaves db_
    // null, the state that Visualizzazione_Click and Stampa_Click test before they work.
    grid_->ChiudeDb();
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

// The account is emptied first, since a code picked on one side means nothing in the table of
// another. Customers and suppliers are then looked up by company name; every other value, an empty
// one included, falls back to the accounts looked up by code. The binocular event is on for
// accounts only, as its handler opens the chart of accounts.
void RicercaMovimenti::CFP_Trovato() {
    const QString cfp = cfp_->Value().toString().toUpper();
    conto_->setValue(QString());
    if (cfp == ledger::kLatoCliente || cfp == ledger::kLatoFornitore) {
        conto_->setRecordSource(cfp == ledger::kLatoCliente ? QStringLiteral("ZCLIENTI")
                                                            : QStringLiteral("ZFORNITORI"));
        conto_->setDescr1(QStringLiteral("RAGSOC1"));
        conto_->setCampoIngresso(QStringLiteral("RAGSOC1"));
        conto_->setEventoBinocolo(false);
    } else {
        conto_->setRecordSource(QStringLiteral("ZCONTI"));
        conto_->setDescr1(QStringLiteral("DESCRIZIONE"));
        conto_->setCampoIngresso(QStringLiteral("cod"));
        conto_->setEventoBinocolo(true);
    }
}

// Takes a snapshot of the fields, with the year the company is on now. Dates pass through
// dataCampo, so an empty date becomes an open bound, and an empty job field converts to 0.
CriteriRicerca RicercaMovimenti::criteri() const {
    CriteriRicerca c;
    c.Anno = ge_.Anno;
    c.DaDt = dataCampo(daDt_->Value().toDate());
    c.AaDt = dataCampo(aaDt_->Value().toDate());
    c.Causale = causale_->Value().toString();
    c.Categoria = soloCategoria_->Value().toString();
    c.DescrizioneCategoria = descrizioneCampo(soloCategoria_);
    c.Commessa = soloCommessa_->Value().toInt();
    c.DescrizioneCommessa = descrizioneCampo(soloCommessa_);
    c.CFP = cfp_->Value().toString();
    c.Conto = conto_->Value().toString();
    c.Riva = riva_->Value().toString();
    // The last alternative is the fallback: with neither Dare nor Avere checked both sides are
    // taken, and below, with no other order checked, the lines go by date.
    c.lato = dare_->isChecked()    ? CriteriRicerca::Lato::Dare
             : avere_->isChecked() ? CriteriRicerca::Lato::Avere
                                   : CriteriRicerca::Lato::Tutti;
    c.FiltroDescr = filtroDescr_->text();
    c.ImportoDa = importoDa_->Value().value<Money>();
    c.ImportoAa = importoAa_->Value().value<Money>();
    c.ordine = perArticolo_->isChecked()      ? CriteriRicerca::Ordine::Articolo
               : perNProt_->isChecked()       ? CriteriRicerca::Ordine::NProt
               : perDescrizione_->isChecked() ? CriteriRicerca::Ordine::Descrizione
                                              : CriteriRicerca::Ordine::Data;
    return c;
}

void RicercaMovimenti::Visualizzazione_Click() {
    if (!db_)
        return;
    // The statement is built from the stored copy, not from a second reading of the fields, so the
    // pair handed to the print can't disagree.
    mostrati_ = std::make_unique<CriteriRicerca>(criteri());
    statement_ = std::make_unique<StatementRicerca>(statementRicerca(*mostrati_));
    {
        // The inner block ends the wait cursor before the frame appears. Entry field and sort are
        // set ahead of the record source, so the refresh already works with the new order.
        platform::WaitCursor attesa;
        grid_->setCampoIngresso(statement_->campoIngresso);
        grid_->SortAvanzato(statement_->sort);
        grid_->setRecordSource(statement_->sql, statement_->parametri);
        grid_->Refresh(true);
    }
    frame2_->show();
}

// Only the text and the amounts go back to their defaults; dates, codes, side and order stay as
// they are and the search runs again with them.
void RicercaMovimenti::RimuoviFiltro_Click() {
    filtroDescr_->clear();
    importoDa_->setValue(QVariant::fromValue(CriteriRicerca{}.ImportoDa));
    importoAa_->setValue(QVariant::fromValue(CriteriRicerca{}.ImportoAa));
    Visualizzazione_Click();
}

void RicercaMovimenti::Stampa_Click() {
    // A statement exists only after a search, and mostrati_ is assigned just before it, so this
    // one test covers both pointers used by the print.
    if (!db_ || !statement_ || !ge_.dirittiSufficienti(Diritti()))
        return;
    windows::stampa(ge_, {}, [&](Mpu& mpu) { stampaRicerca(ge_, *db_, mpu, *mostrati_, *statement_); });
}

} // namespace ledgerprints
