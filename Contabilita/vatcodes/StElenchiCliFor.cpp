/*
 * Builds a five-tab window that prepares, then prints or exports as csv, the list of a year's
 * customer or supplier invoices at or above a threshold or tied to a contract. The side chosen at
 * the top decides which table the party grid shows and which invoices are listed. Double clicks
 * and buttons on the tabs write the flags straight to the database; the invoice tab fills elenco_
 * through riempie, draws it with mostraElenco and edits one row at a time in a box. Form_Load must
 * open the database before these handlers can work, and Form_QueryUnload closes it. Output
 * rebuilds the list first, so it does not depend on what the grid was showing.
 */
#include "Contabilita/vatcodes/StElenchiCliFor.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledgerprints/CorniceStampa.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/vatcodes/CodiciIva.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/Grid/Grid.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/Letterale.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace vatcodes {

namespace {

using platform::s;

// Adds a wrapped label to the layout and returns it, so that callers can keep those whose text is
// set later, such as label1_ and contropartita_, which start empty.
QLabel* testo(QWidget* parent, QLayout* l, const char* nome, const char* t) {
    auto* label = new QLabel(s(t), parent);
    label->setObjectName(s(nome));
    label->setWordWrap(true);
    l->addWidget(label);
    return label;
}

// Shown on both the instructions and the VAT code tab. The numbers are the values stored in
// CodiciIva.CampoElenco, so the text has to stay in step with what CampoElencoValido accepts.
const char* const kCampi = "Campi:\n0= non stampa in elenco\n1= operazioni imponibili\n2= operazioni non imponibili\n"
                           "3 = operazioni esenti\n4 = Imponibile con IVA non esposta in fattura";

} // namespace

// Builds all the widgets first and connects the shared signals last, because the handlers use
// grids and options that belong to different pages. No data is read here: the database is opened
// by Form_Load.
StElenchiCliFor::StElenchiCliFor(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(s("StElenchiCliFor"));
    setWindowTitle(s("Elenchi per comunicazione operazioni di importo non inferiore a 3.000 euro "));
    auto* l = new QVBoxLayout(this);
    // The code P is left out of the choice. The handlers then know two sides: the supplier code,
    // and anything else, which they treat as customers.
    cfp_ = shell::nuovaRicerca(this, s("CFP"), s("Clienti/Fornitori"), s("SELECT * FROM CFP WHERE Cod <> 'P'"));
    cfp_->setMaiuscolo(true);
    l->addWidget(cfp_);
    testo(this, l, "Label18", "Elenchi per comunicazione operazioni di importo non inferiore a 3.000 euro ");
    testo(this, l, "Label14", "(25000€ per l'anno 2010)");
    sstab1_ = new QTabWidget(this);
    sstab1_->setObjectName(s("SSTab1"));
    l->addWidget(sstab1_, 1);

    // The order of these calls fixes the tab indexes; Form_Load returns to index 0, the
    // instructions.
    sstab1_->addTab(paginaComeFare(), s("Come fare"));
    sstab1_->addTab(paginaCliFor(), s("1) impostare clienti/fornitori elenco SI o NO"));
    sstab1_->addTab(paginaCodiciIva(), s("2) impostare sui codici iva il campo elenco adeguato"));
    sstab1_->addTab(paginaRegistrazioni(), s("3) registrazioni da inserire in elenco"));
    sstab1_->addTab(paginaElaborazione(), s("4) elaborazione elenchi"));

    // Changing side swaps the party grid to the other table and drops the invoice list, whose rows
    // belong to the side chosen before. The test on db_ covers a signal that comes before the
    // database is open or after it is closed.
    connect(cfp_, &Rt::Trovato, this, [this] {
        if (!db_)
            return;
        // The same query for customers is written again in Form_Load, so a column added here must
        // be added there too.
        gridCliFor_->setRecordSource(s("SELECT cod, elenco, ragsoc1, piva FROM ") +
                                     (lato() == ledger::kLatoFornitore ? s("Fornitori") : s("Clienti")));
        gridCliFor_->Refresh(true);
        svuotaElenco();
    });
    // Connected after the pages are added because QTabWidget emits currentChanged when its first
    // tab goes in, and at that moment gridFat3000_ and picture1_ would not exist yet. From then on
    // a change of tab empties the invoice grid, and the user fills it again.
    connect(sstab1_, &QTabWidget::currentChanged, this, [this] { svuotaElenco(); });
    // The view's row number is passed on as an index into elenco_.righe, which holds because
    // mostraElenco writes the rows in that order. Sorting the grid would break the match.
    connect(gridFat3000_, &QTableWidget::activated, this,
            [this](const QModelIndex& i) { GridFat3000_Trovato(i.row()); });
    for (QRadioButton* o : {optTutto_, optSolo3000_, optSoloContratto_, optContrassegnate_})
        connect(o, &QRadioButton::toggled, this, [this](bool acceso) {
            // A change of option emits toggled twice, once for the button that goes off and once
            // for the one that comes on; the test makes the list empty once.
            if (acceso)
                svuotaElenco();
        });
    connect(gridCliFor_, &Grid::Trovato, this, [this](const QVariant& v) { GridCliFor_Trovato(v); });
    connect(gridCodIva_, &Grid::Trovato, this, [this](const QVariant& v) { GridCodIva_Trovato(v); });
}

// The instructions.
QWidget* StElenchiCliFor::paginaComeFare() {
    // Created without a parent, like the other pages: addTab in the constructor takes ownership of
    // what is returned.
    auto* tab0 = new QWidget;
    auto* l0 = new QVBoxLayout(tab0);
    testo(tab0, l0, "Label21", "Per ottenere gli elenchi è necessario:");
    testo(tab0, l0, "Label24",
          "1) sui clienti e fornitori la casella 'Inserisco in Elenco' spuntata (SI) sugli elementi da inserire in "
          "elenco. Su quelli fittizzi, esempio schede carburanti e su quelli da non includere bisogna che la casella "
          "non sia spuntata (NO)");
    testo(tab0, l0, "Label25", "2) Sui codici iva impostare correttamente la casella 'campo elenco'");
    testo(tab0, l0, "Label31", "3) Sulle fatture:");
    testo(tab0, l0, "Label26",
          "Su ogni fattura attiva o passiva di tipo A), B) o C) è necessario impostare la casella 'tipo operazione'");
    testo(tab0, l0, "Label30",
          "Su ogni fattura attiva o passiva di tipo B) è necessario selezionare 'operaz. riferita a contratto >= "
          "3000€");
    testo(tab0, l0, "Label32", "Negli elenchi bisogna inserire:");
    testo(tab0, l0, "Label27", "A) fatture di imponibile >=3000€ *");
    testo(tab0, l0, "Label28",
          "B) fatture che si riferiscono ad un contratto per cui nell'anno sia sto fatturato un importo >=3000€ *");
    testo(tab0, l0, "Label29",
          "C) scontrini/ricevute fiscali >= 3.600 euro (vengono presi in considerazione solo se emessi con "
          "l'emissione fatture)");
    testo(tab0, l0, "Label15", "* Per l'anno 2010 il limite è 25000€");
    testo(
        tab0, l0, "Label33",
        "Le linguette in alto 1), 2) e 3) consentono di effettuare queste operazioni più velocemente evitando di "
        "aprire ogni cliente, ogni codice iva ed ogni fattura. La 4) produce gli elenchi in forma cartacea o in csv.");
    testo(tab0, l0, "Label5",
          "Vorelta fornisce gli elenchi in forma cartacea o in forma compatibile con il software per la trasmissione "
          "telematica Skoravinte3000");
    testo(tab0, l0, "Text3", kCampi);
    testo(tab0, l0, "Text4",
          "tipi operazione:\n1=Cessione di beni\n2=Prestazione di servizi\n3=Acquisto di beni\n4=Acquisto di servizi");
    l0->addStretch(1);
    return tab0;
}

// The parties to list or leave out.
QWidget* StElenchiCliFor::paginaCliFor() {
    auto* tab1 = new QWidget;
    auto* l1 = new QVBoxLayout(tab1);
    testo(tab1, l1, "Label2",
          "E' necessario che sull'anagrafica la casella 'Inserisco in Elenco' sia spuntata (SI) sugli elementi da "
          "inserire in elenco. Sugli elementi fittizzi, esempio schede carburanti e su quelli da non includere bisogna "
          "che la casella non sia spuntata (NO)");
    testo(tab1, l1, "Label3",
          "La griglia sotto consente tramite DOPPIO CLICK di impostare Elenco = vero o falso a seconda che il "
          "soggetto sia  da inserire in elenco oppure no");
    gridCliFor_ = new Grid(tab1, s("GridCliFor"));
    // GridCliFor_Trovato uses the value returned by the grid as the key of its UPDATE, so the
    // return field must stay the code, and the grid's query must keep selecting it.
    gridCliFor_->setCampoIngresso(s("COD"));
    gridCliFor_->setCampoRitorno(s("COD"));
    l1->addWidget(gridCliFor_, 1);
    auto* command6 = shell::nuovoPulsante(tab1, s("Command6"), s("Imposto su tutti il campo'elenco' = VERO (SI)"));
    l1->addWidget(command6, 0, Qt::AlignLeft);
    connect(command6, &QPushButton::clicked, this, &StElenchiCliFor::Command6_Click);
    return tab1;
}

// The list field of the VAT codes.
QWidget* StElenchiCliFor::paginaCodiciIva() {
    auto* tab2 = new QWidget;
    auto* l2 = new QVBoxLayout(tab2);
    testo(tab2, l2, "Label11", "Su ogni codice iva è necessario impostare correttamente la casella 'campo elenco'");
    testo(tab2, l2, "Label4", "La griglia sotto consente tramite DOPPIO CLICK di inserire correttamente il campo:");
    testo(tab2, l2, "Text1", kCampi);
    gridCodIva_ = new Grid(tab2, s("GridCodIva"));
    // As on the party grid, the returned code is the key that GridCodIva_Trovato reads and
    // updates.
    gridCodIva_->setCampoIngresso(s("COD"));
    gridCodIva_->setCampoRitorno(s("COD"));
    l2->addWidget(gridCodIva_, 1);
    auto* command4 = shell::nuovoPulsante(
        tab2, s("Command4"), s("imposto automaticamente su tutti i codici iva con % iva diversa da zero il campo 1"));
    l2->addWidget(command4, 0, Qt::AlignLeft);
    connect(command4, &QPushButton::clicked, this, &StElenchiCliFor::Command4_Click);
    return tab2;
}

// The invoices to list, and their kind of operation.
QWidget* StElenchiCliFor::paginaRegistrazioni() {
    auto* tab3 = new QWidget;
    auto* l3 = new QVBoxLayout(tab3);
    auto* frame2 = new QWidget(tab3);
    frame2->setObjectName(s("Frame2"));
    auto* lf2 = new QHBoxLayout(frame2);
    auto* command1 = shell::nuovoPulsante(frame2, s("Command1"), s("Riempie griglia"));
    lf2->addWidget(command1);
    optTutto_ = ledgerprints::nuovaOpzione(frame2, lf2, "OptTutto", s("Tutte le fatture"));
    optSolo3000_ = ledgerprints::nuovaOpzione(frame2, lf2, "OptSolo3000", s("Solo >3000€ "));
    optSoloContratto_ = ledgerprints::nuovaOpzione(frame2, lf2, "OptSoloContratto",
                                                   s("Solo contrassegnate come riferite a contratto >3000€"));
    optContrassegnate_ = ledgerprints::nuovaOpzione(
        frame2, lf2, "OptContrassegnate",
        s("Tutte le fatture >3000 singole o riferite a contratto e con inserito il tipo operazione"));
    l3->addWidget(frame2);
    testo(tab3, l3, "Label17", "per l'anno 2010 leggasi 25000 euro anzichè 3000");
    gridFat3000_ = new QTableWidget(tab3);
    gridFat3000_->setObjectName(s("GridFat3000"));
    // With cell editing off, activating a row opens the box below instead of an editor. Whole rows
    // are selected one at a time because the box works on a single invoice.
    gridFat3000_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridFat3000_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridFat3000_->setSelectionMode(QAbstractItemView::SingleSelection);
    l3->addWidget(gridFat3000_, 1);
    testo(tab3, l3, "Label13",
          "Premere 'riempie griglia' e fare doppio click su ogni registrazione: appare un riquadro per impostare il "
          "check sulle operazioni riferite ad un contratto per inserire il 'tipo operazione'. Si trova anche la "
          "casella 'applica il tipo a tutte le registrazioni con la medesima contropartita' utile per non dover "
          "cliccare tutte le registrazioni.");

    // Must run before the next line, since it is what creates picture1_. The box then stays hidden
    // until GridFat3000_Trovato fills it.
    creaRiquadroTipo(tab3);
    l3->addWidget(picture1_);
    picture1_->hide();
    testo(tab3, l3, "Label12",
          "Nota sulla colonna PI_CF : per i soggetti con codice fiscale e senza p.iva. nella colonna imponibile viene "
          "evidenzato il totale inclusa iva");
    testo(tab3, l3, "Label19",
          "Nota sulla colonna ERR: le operazioni con err=VERO, saranno inserite negli elenchi con dati errati. Se da "
          "inserire in elenco bisogna controllarle e correggerle opportunamente.");
    testo(tab3, l3, "Label16",
          "Nota sulla colonna CONTROPARTITA: per le operazioni con più di una contropartita, ad esempio  ‘merci conto "
          "acquisti’ e ‘spese di trasporto’ viene preso in considerazione il totale imponibile per cui bisogna "
          "attribuirle ad un solo ‘Tipo Operazione’");
    connect(command1, &QPushButton::clicked, this, &StElenchiCliFor::Command1_Click);
    return tab3;
}

// The lists, printed or exported.
QWidget* StElenchiCliFor::paginaElaborazione() {
    auto* tab4 = new QWidget;
    auto* l4 = new QVBoxLayout(tab4);
    auto* command3 = shell::nuovoPulsante(tab4, s("Command3"), s("Conferma stampa"));
    l4->addWidget(command3, 0, Qt::AlignLeft);
    optStampa_ = ledgerprints::nuovaOpzione(tab4, l4, "OptStampa", s("Stampa"));
    optCsv_ = ledgerprints::nuovaOpzione(tab4, l4, "OptCsv", s("Esportazione per Skoravinte"));
    testo(tab4, l4, "Label6",
          "Bisogna controllare la stampa con le registrazioni effettuate, se necessario correggere le impostazioni, "
          "e ripetere la stampa");
    testo(tab4, l4, "Label22",
          "La stampa fornisce un elenco con i dati obbligatori (data registrazione, partita iva, corrispettivo, "
          "imposta, tipo operazione, tipo imponibile) e con gli estremi della registrazione.");
    auto* frame4 = new QGroupBox(tab4);
    frame4->setObjectName(s("Frame4"));
    auto* lf4 = new QVBoxLayout(frame4);
    // Each of these opens the one fixed page, whatever the label shows.
    const auto collegamento = [&](QWidget* parent, QLayout* l, const char* nome, const char* t) {
        QLabel* label = testo(parent, l, nome, "");
        // Both values are passed to one arg call, so a percent sign in the first is not taken as a
        // place marker for the second. The text is escaped because the label is read as rich text.
        label->setText(s("<a href=\"%1\">%2</a>").arg(s(kIndirizzoSkoravinte), s(t).toHtmlEscaped()));
        label->setTextFormat(Qt::RichText);
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        // QLabel does not open links itself unless told to, so the signal does it. The handler
        // captures nothing, which matters because it outlives this function and its local lambda.
        connect(label, &QLabel::linkActivated, this, [] { QDesktopServices::openUrl(QUrl(s(kIndirizzoSkoravinte))); });
    };
    collegamento(frame4, lf4, "Label8", "clicca qui per scaricare");
    collegamento(frame4, lf4, "Label10", "Skoravinte3000");
    l4->addWidget(frame4, 0, Qt::AlignLeft);
    testo(tab4, l4, "Label7", "Presto sarà disponibile Skoravinte 3000");
    collegamento(tab4, l4, "Label9",
                 "L'invio del file prodotto da Skoravinte potrà essere effetuato dai soggetti obbligati tramite i sito "
                 "dell'agenzia delle entrate o dagli intermediari.");
    testo(tab4, l4, "Label23",
          "Skoravinte3000 sarà una funzione opzionale esterna a Vorelta che produce i file per l'invio telematico. "
          "Con Skoravinte è possibile effettuare anche correzioni ed inserimenti sui dati da inviare");
    l4->addStretch(1);
    connect(command3, &QPushButton::clicked, this, &StElenchiCliFor::Command3_Click);
    return tab4;
}

// The box for the kind of operation of the invoice double-clicked.
void StElenchiCliFor::creaRiquadroTipo(QWidget* tab3) {
    picture1_ = new QGroupBox(tab3);
    picture1_->setObjectName(s("Picture1"));
    auto* lp = new QVBoxLayout(picture1_);
    label1_ = testo(picture1_, lp, "Label1", "");
    label1Controp_ = testo(picture1_, lp, "Label1Controp", "");
    auto* frame3 = new QGroupBox(s("Tipo operazione"), picture1_);
    frame3->setObjectName(s("Frame3"));
    auto* lf3 = new QVBoxLayout(frame3);
    shell::OpzioniRicerca oTipo;
    oTipo.lunCod = 3;
    tipoOp_ = shell::nuovaRicerca(frame3, s("TipoOp"), s("Tipo operazione"), s("TipiOperazioni"), oTipo);
    lf3->addWidget(tipoOp_);
    // The label under this box shows the account it applies to; GridFat3000_Trovato disables the
    // box when the invoice has none.
    checkControp_ =
        new QCheckBox(s("Applica il tipo operazione a tutte le registrazioni con la contropartita"), frame3);
    checkControp_->setObjectName(s("CheckControp"));
    lf3->addWidget(checkControp_);
    contropartita_ = testo(frame3, lf3, "Contropartita", "");
    lp->addWidget(frame3);
    contr3000_ = new QCheckBox(s("operaz. riferita a contratto >= 3000 euro"), picture1_);
    contr3000_->setObjectName(s("Contr3000"));
    lp->addWidget(contr3000_);
    auto* lpBottoni = new QHBoxLayout;
    auto* command2 = shell::nuovoPulsante(picture1_, s("Command2"), s("Conferma"));
    auto* chiudi = shell::nuovoPulsante(picture1_, s("Chiudi"), s("Chiudi"));
    lpBottoni->addWidget(command2);
    lpBottoni->addWidget(chiudi);
    lpBottoni->addStretch(1);
    lp->addLayout(lpBottoni);
    connect(command2, &QPushButton::clicked, this, &StElenchiCliFor::Command2_Click);
    connect(chiudi, &QPushButton::clicked, this, &StElenchiCliFor::Chiudi_Click);
}

StElenchiCliFor::~StElenchiCliFor() = default;

// Opens the database and gives its path to the search boxes and grids before any of them is given
// a query or refreshed, then sets the starting choices: customers, all invoices, print, first tab.
// The invoice grid stays empty until the user fills it.
void StElenchiCliFor::Form_Load() {
    const QString percorso = ge_.Db(s("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    cfp_->setDatabaseName(percorso);
    gridCliFor_->setDatabaseName(percorso);
    gridCodIva_->setDatabaseName(percorso);
    tipoOp_->setDatabaseName(percorso);
    // The codes' list field is left as the user set it: only Command4 changes it, once confirmed.
    gridCodIva_->setRecordSource(
        s("SELECT cod, campoelenco AS CAMPO, descrizione, perc, percind FROM CodiciIva ORDER BY cod"));
    gridCodIva_->Refresh(true);
    // Turning this option on runs svuotaElenco through its toggled handler, which finds an empty
    // grid here.
    optTutto_->setChecked(true);
    optStampa_->setChecked(true);
    sstab1_->setCurrentIndex(0);
    cfp_->setValue(s("C"));
    // Set directly for the starting side, so that the customers appear whether or not setting the
    // value above emits Trovato.
    gridCliFor_->setRecordSource(s("SELECT cod, elenco, ragsoc1, piva FROM Clienti"));
    gridCliFor_->Refresh(true);
}

// The grids let go of the database before the window closes its own handle. Resetting db_ to null
// also makes the handlers that test it return at once, and returning true lets the window close.
bool StElenchiCliFor::Form_QueryUnload() {
    gridCliFor_->ChiudeDb();
    gridCodIva_->ChiudeDb();
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

// Gives the side's code trimmed and in capitals, or an empty string when nothing is chosen.
// Command1_Click and Command3_Click refuse the empty case, while the choice of table for the party
// grid treats it as customers.
QString StElenchiCliFor::lato() const {
    return cfp_->Value().toString().trimmed().toUpper();
}

// Falls back to Tutto when none of the other three options is on, so there is a mode even before
// Form_Load has checked one.
ModoElenco StElenchiCliFor::modo() const {
    return optSolo3000_->isChecked()         ? ModoElenco::Solo3000
           : optSoloContratto_->isChecked()  ? ModoElenco::SoloContratto
           : optContrassegnate_->isChecked() ? ModoElenco::Contrassegnate
                                             : ModoElenco::Tutto;
}

const char* const StElenchiCliFor::kIndirizzoSkoravinte = "https://www.vorelta.it/skoravinte3000";

// Empties what is shown, not elenco_, which keeps its rows until the next riempie. The box is
// closed first, because it refers to a row about to disappear and keeps the grid disabled while
// open.
void StElenchiCliFor::svuotaElenco() {
    chiudeModifica();
    gridFat3000_->clear();
    // QTableWidget::clear removes items and headers but keeps the table's size, so rows and
    // columns are set to zero separately.
    gridFat3000_->setRowCount(0);
    gridFat3000_->setColumnCount(0);
}

// Undoes what GridFat3000_Trovato did. An artAperto_ of 0 means that no invoice is open, and
// Command2_Click writes nothing in that state.
void StElenchiCliFor::chiudeModifica() {
    picture1_->hide();
    gridFat3000_->setEnabled(true);
    artAperto_ = 0;
}

// Opens the box on one invoice of elenco_ and fills it with the stored values. A row outside the
// list is ignored.
void StElenchiCliFor::GridFat3000_Trovato(int riga) {
    if (riga < 0 || riga >= static_cast<int>(elenco_.righe.size()))
        return;
    const Operazione& o = elenco_.righe[static_cast<size_t>(riga)];
    // The invoice is remembered by its art and not by its row, since a rebuild of the list can
    // move it.
    artAperto_ = o.art;
    gridFat3000_->selectRow(riga);
    // The grid stays disabled while the box is open, so another invoice cannot be opened over
    // unsaved choices; chiudeModifica enables it again.
    gridFat3000_->setEnabled(false);
    label1_->setText(s("articolo/n.prot./n.fattura : ") + QString::number(o.art) + u'/' + QString::number(o.NProt) +
                     u'/' + QString::number(o.NFat) + s("\ndata registrazione/data fattura : ") +
                     ledgerprints::dataBreve(o.Dt) + u'/' + ledgerprints::dataBreve(o.DtFat) + u'\n' + o.CliFor + u' ' +
                     o.Ragsoc + s("\nimponibile/iva : ") + o.Imponibile.toItalian(0) + u'/' + o.Iva.toItalian(0));
    label1Controp_->setText(o.Contropartita);
    contropartita_->setText(primaContropartita(o));
    checkControp_->setChecked(false);
    checkControp_->setEnabled(!contropartita_->text().isEmpty());
    // A kind of 0 means none is set and is shown as an empty field. Command2_Click reads an empty
    // field back as 0, so confirming without a choice leaves it unset.
    tipoOp_->setValue(o.T == 0 ? QVariant() : QVariant(o.T));
    contr3000_->setChecked(o.Contratto);
    const Money soglia = Money::fromUnits(ge_.Anno <= 2010 ? 25000 : 3000);
    // The contract mark is offered below the threshold, where the amount alone does not put the
    // invoice in the list. In 2012 a taxable amount of 2,500 shows it and 3,000 hides it; in 2010
    // an amount of 10,000 still shows it. When hidden, the box keeps the stored value, and
    // Command2_Click passes that on unchanged.
    contr3000_->setVisible(o.Imponibile < soglia);
    picture1_->show();
    tipoOp_->setFocus();
}

void StElenchiCliFor::Chiudi_Click() {
    chiudeModifica();
}

// Writes the kind of operation and the contract mark for the open invoice, or for those with the
// same account if the box is ticked, then redraws the list and selects the invoice again.
void StElenchiCliFor::Command2_Click() {
    if (!db_ || artAperto_ == 0)
        return;
    // Copied because redrawing the list calls chiudeModifica, which sets artAperto_ to 0 before
    // the search at the end needs it.
    const qint32 art = artAperto_;
    const bool perContropartita = checkControp_->isChecked();
    QStringList messaggi;
    {
        // The inner block ends the wait cursor before the messages are shown to the user.
        platform::WaitCursor attesa;
        messaggi = marcaOperazione(*db_, ge_.Anno, elenco_, art, tipoOp_->Value().toInt(), contr3000_->isChecked(),
                                   perContropartita);
    }
    for (const QString& m : messaggi)
        platform::dialogs().message(m);
    // Marking by account can touch many invoices, so the list is read again from the database,
    // without its notices. For a single invoice the list in memory is just drawn again, which
    // avoids the rebuild.
    if (perContropartita)
        riempie(true);
    else
        mostraElenco();
    chiudeModifica();
    // Looks the invoice up by art, as its row may have changed. If the rebuilt list no longer
    // holds it, no row is selected.
    for (int r = 0; r < static_cast<int>(elenco_.righe.size()); ++r)
        if (elenco_.righe[static_cast<size_t>(r)].art == art) {
            gridFat3000_->selectRow(r);
            break;
        }
}

// Sets the flag on the whole table of the chosen side at once, without a question, replacing the
// single choices made by double click. The table is picked with the same test as the grid's query.
void StElenchiCliFor::Command6_Click() {
    if (!db_)
        return;
    db_->Execute(s("UPDATE ") + (lato() == ledger::kLatoFornitore ? s("Fornitori") : s("Clienti")) +
                 s(" SET Elenco = 1"));
    gridCliFor_->Refresh(true);
}

// Flips the flag of one party. A null counts as not listed, so null or 0 becomes 1, and any other
// value becomes 0. The table name comes from two fixed words, while the code is bound as a
// parameter.
void StElenchiCliFor::GridCliFor_Trovato(const QVariant& codice) {
    const QString tabella = lato() == ledger::kLatoFornitore ? s("Fornitori") : s("Clienti");
    db_->Execute(s("UPDATE ") + tabella +
                     s(" SET Elenco = CASE WHEN IFNULL(Elenco, 0) <> 0 THEN 0 ELSE 1 END "
                       "WHERE Cod = ?"),
                 {codice});
    gridCliFor_->Refresh(true);
}

// After a confirmation, puts 1 on each VAT code whose rate is not zero, replacing any other value
// there: a code at 22% holding 4 becomes 1. Codes with a zero or null rate keep what they have, so
// an exempt code holding 3 is not touched.
void StElenchiCliFor::Command4_Click() {
    if (!db_)
        return;
    if (platform::dialogs().message({s("Imposto il campo elenco = 1 su tutti i codici iva con % iva diversa da "
                                       "zero ?"),
                                     {},
                                     platform::Buttons::YesNo,
                                     platform::Icon::Question,
                                     1}) != platform::Answer::Yes)
        return;
    db_->Execute(s("UPDATE CodiciIva SET CampoElenco = 1 WHERE IFNULL(Perc, 0) <> 0"));
    gridCodIva_->Refresh(true);
}

void StElenchiCliFor::GridCodIva_Trovato(const QVariant& codice) {
    const QString cod = codice.toString();
    // Reads one field of the chosen code from the database at each call, so the value suggested in
    // the loop is the stored one.
    const auto valore = [&](const char* campo) { return ge_.RicTabN(*db_, s("CodiciIva"), s("Cod"), cod, s(campo)); };
    const QString prompt = s("Codice iva  ") + cod + s("\ndescrizione ") + valore("Descrizione").toString() +
                           s("\n          % iva ") + valore("Perc").toString() + s("       % indetr. ") +
                           valore("PercInd").toString();
    // Asks again until the answer is valid; cancelling or leaving it empty ends without writing.
    // After a wrong answer the stored value is suggested again, not the text just typed.
    for (;;) {
        const std::optional<QString> risposta = platform::dialogs().input(
            prompt, s("Inserire il campo adeguato"), QString::number(valore("CampoElenco").toInt()));
        if (!risposta || risposta->trimmed().isEmpty())
            return;
        bool ok = false;
        const int n = risposta->trimmed().toInt(&ok);
        // The ok flag is needed because toInt gives 0 for text such as "abc", and 0 is itself one
        // of the choices shown to the user.
        if (ok && CampoElencoValido(n)) {
            db_->Execute(s("UPDATE CodiciIva SET CampoElenco = ? WHERE Cod = ?"), {n, cod});
            gridCodIva_->Refresh(true);
            return;
        }
    }
}

// Rebuilds elenco_ from the database for the current year, side and mode, then draws it. Callers
// make sure that db_ is open, and set the mode option beforehand if they need a particular one.
void StElenchiCliFor::riempie(bool silenzioso) {
    platform::WaitCursor attesa;
    elenco_ = costruisceElenco(*db_, ge_.Anno, lato(), modo(), silenzioso);
    mostraElenco();
}

// Draws elenco_ as it stands, without reading the database. Row r of the grid is element r of
// elenco_.righe, which GridFat3000_Trovato relies on.
void StElenchiCliFor::mostraElenco() {
    chiudeModifica();
    // These headings and the values listed for each row below are matched by position, so a column
    // must be added, moved or removed in both lists.
    const QStringList colonne{s("err"),
                              s("art"),
                              s("riva"),
                              s("NProt"),
                              s("NFat"),
                              s("Pi_cf"),
                              s("ClFo"),
                              s("CliFor"),
                              s("Ragsoc"),
                              s("Dt"),
                              s("DtFat"),
                              s("Imponibile"),
                              s("Iva"),
                              s("Contropartita"),
                              s("Contratto"),
                              s("T"),
                              s("TipoOperaz"),
                              s("CampoIva"),
                              s("CreatoInAutomatico")};
    gridFat3000_->clear();
    gridFat3000_->setColumnCount(colonne.size());
    gridFat3000_->setHorizontalHeaderLabels(colonne);
    gridFat3000_->setRowCount(static_cast<int>(elenco_.righe.size()));
    const auto si = [](bool b) { return b ? s("VERO") : s("FALSO"); };
    for (int r = 0; r < static_cast<int>(elenco_.righe.size()); ++r) {
        const Operazione& o = elenco_.righe[static_cast<size_t>(r)];
        const QStringList valori{si(o.err),
                                 QString::number(o.art),
                                 o.riva,
                                 QString::number(o.NProt),
                                 QString::number(o.NFat),
                                 o.Pi_cf,
                                 o.ClFo,
                                 o.CliFor,
                                 o.Ragsoc,
                                 ledgerprints::dataBreve(o.Dt),
                                 ledgerprints::dataBreve(o.DtFat),
                                 o.Imponibile.toItalian(0),
                                 o.Iva.toItalian(0),
                                 o.Contropartita,
                                 si(o.Contratto),
                                 QString::number(o.T),
                                 o.TipoOperaz,
                                 QString::number(o.CampoIva),
                                 QString::number(o.CreatoInAutomatico)};
        // The table takes ownership of each item and deletes it at the next clear.
        for (int c = 0; c < valori.size(); ++c)
            gridFat3000_->setItem(r, c, new QTableWidgetItem(valori[c]));
    }
    gridFat3000_->resizeColumnsToContents();
}

void StElenchiCliFor::Command1_Click() {
    if (!db_)
        return;
    if (lato().isEmpty()) {
        platform::dialogs().message(s("selezionare C=CLIENTI oppure F=FORNITORI"));
        return;
    }
    // The full run, not the silent one: its notices are shown once riempie has returned and its
    // wait cursor is gone.
    riempie(false);
    for (const QString& avviso : elenco_.avvisi)
        platform::dialogs().message(avviso);
}

// Produces the csv file or the print for the chosen side. Both use the Contrassegnate mode,
// whatever option was selected on the invoice tab, and leave that option selected afterwards.
void StElenchiCliFor::Command3_Click() {
    if (!db_)
        return;
    if (lato().isEmpty()) {
        platform::dialogs().message(s("selezionare C=CLIENTI oppure F=FORNITORI"));
        return;
    }
    // The list is rebuilt only once the output or the file is chosen: leaving either changes nothing.
    const QString descrizioneLato = ge_.RicTabN(*db_, s("CFP"), s("Cod"), lato(), s("Descrizione")).toString();
    if (optCsv_->isChecked()) {
        const std::optional<QString> percorso = platform::dialogs().saveFile(
            {s("Esportazione per Skoravinte"), Globale::GetDirDocumenti(), QString(), s("(csv) (*.csv)")});
        if (!percorso || percorso->isEmpty())
            return;
        // Must come before riempie, which reads the mode from the options. If the option was off,
        // turning it on also empties the grid, and riempie then fills it again.
        optContrassegnate_->setChecked(true);
        riempie(true);
        // scriveCsv returns the text of the error, empty when the file was written.
        if (const QString errore = scriveCsv(*percorso, elenco_); !errore.isEmpty()) {
            platform::dialogs().message(s("impossibile creare il file ") + *percorso + u'\n' + errore);
            return;
        }
        platform::dialogs().message(s("Creato file ") + *percorso);
        return;
    }
    // The work is passed as a lambda that uses local variables by reference, so it has to run
    // before stampa returns.
    windows::stampa(ge_, {.attesa = false}, [&](Mpu& mpu) {
        optContrassegnate_->setChecked(true);
        riempie(true);
        // riempie's own wait cursor ends with that call, so another covers the printing.
        platform::WaitCursor attesa;
        stampaElencoOperazioni(ge_, *db_, mpu, descrizioneLato, elenco_);
    });
}

} // namespace vatcodes
