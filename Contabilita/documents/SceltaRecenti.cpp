/*
 * Builds the common window of the recent-rows pickers and runs its two-level search. The derived
 * picker supplies the queries through elenco() and dettaglio(), and what happens to a chosen
 * detail row through GrigliaDettaglio_Trovato(). Refreshing runs the first query and shows the
 * product grid; picking a product there feeds its CodiceRiga to the second query and shows the
 * detail grid. Visibility of the two frames is the state that matters: a list is hidden as soon as
 * the fields or the product it was built from may change. The derived class must create tipoDoc_
 * before calling creaVideata().
 */
#include "Contabilita/documents/SceltaRecenti.h"

#include "Contabilita/shell/Campi.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/Rt/Rt.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace documents {

// The same column serves as entry and return field. The product list uses CodiceRiga, which the
// detail query needs, and the detail list uses data.
Grid* nuovaGrigliaScelta(QWidget* parent, const QString& nome, const QString& percorso, const QString& ritorno) {
    auto* g = new Grid(parent, nome);
    g->setDatabaseName(percorso);
    g->setFormattazione(false);
    g->setAdattaColonne(true);
    g->setDecimaliCurrency(4);
    g->setCampoIngresso(ritorno);
    g->setCampoRitorno(ritorno);
    return g;
}

SceltaRecenti::SceltaRecenti(Globale& ge, QWidget* parent) : QDialog(parent), ge_(ge) {}

namespace {

// A list's frame: its heading over its grid.
QWidget* nuovoFrame(QWidget* parent, const QString& nome, QVBoxLayout*& interno, QHBoxLayout*& testa,
                    const QString& titolo, const QString& scelta) {
    auto* frame = new QWidget(parent);
    frame->setObjectName(nome);
    interno = new QVBoxLayout(frame);
    interno->setContentsMargins(0, 0, 0, 0);
    // The heading row is handed back without being placed in the frame's layout, so the caller can
    // append its own check box or buttons; it must then add the row to interno itself, above the
    // grid.
    testa = new QHBoxLayout;
    testa->addWidget(new QLabel(titolo, frame));
    testa->addWidget(new QLabel(scelta, frame));
    return frame;
}

} // namespace

// Meant to run once per dialog, with tipoDoc_ already set: the field is put in the layout and
// dereferenced further down without a null check. Both lists start hidden and no query runs here.
void SceltaRecenti::creaVideata(const Videata& v) {
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    auto* layout = new QVBoxLayout(this);
    auto* campi = new QHBoxLayout;
    cliFor_ = shell::nuovaRicerca(this, QStringLiteral("CliFor"), QStringLiteral("Cliente"), QStringLiteral("ZCLIENTI"),
                                  {.campoRicerca = QStringLiteral("COD"),
                                   .campoIngresso = QStringLiteral("RAGSOC1"),
                                   .descr1 = QStringLiteral("RAGSOC1"),
                                   .lunCod = 6});
    // lato_ stays null for pickers that do not ask for the label, so code using it has to test it
    // first.
    if (v.lato) {
        lato_ = new QLabel(QStringLiteral("CFP"), this);
        lato_->setObjectName(QStringLiteral("CFP"));
    }
    auto* aggiorna = shell::nuovoPulsante(this, QStringLiteral("Command1"), QStringLiteral("Aggiorna videata"));
    // Push buttons in a QDialog are auto-default, so without this Enter pressed in a field could
    // click one of them. The print and close buttons get the same treatment.
    aggiorna->setAutoDefault(false);
    campi->addWidget(tipoDoc_);
    campi->addWidget(cliFor_, 1);
    if (lato_)
        campi->addWidget(lato_);
    campi->addWidget(aggiorna);
    layout->addLayout(campi);

    QVBoxLayout* lp = nullptr;
    QHBoxLayout* testaProdotti = nullptr;
    frameProdotti_ = nuovoFrame(this, v.frameProdotti, lp, testaProdotti, v.elenco, v.sceltaElenco);
    ancheNonCodificati_ = new QCheckBox(QStringLiteral("anche prodotti non codificati"), frameProdotti_);
    ancheNonCodificati_->setObjectName(QStringLiteral("AncheNonCodificati"));
    testaProdotti->addWidget(ancheNonCodificati_);
    lp->addLayout(testaProdotti);
    prodotti_ =
        nuovaGrigliaScelta(frameProdotti_, QStringLiteral("GrigliaProdotti"), percorso, QStringLiteral("CodiceRiga"));
    prodotti_->setLunMemo(40);
    lp->addWidget(prodotti_, 1);
    layout->addWidget(frameProdotti_, 1);

    QVBoxLayout* ld = nullptr;
    QHBoxLayout* testaDettaglio = nullptr;
    frameDettaglio_ = nuovoFrame(this, v.frameDettaglio, ld, testaDettaglio, v.dettaglio, v.sceltaDettaglio);
    auto* stampa = shell::nuovoPulsante(frameDettaglio_, QStringLiteral("Stampa"), QStringLiteral("Stampa"));
    auto* chiudi = shell::nuovoPulsante(frameDettaglio_, QStringLiteral("Command2"), QStringLiteral("X"));
    stampa->setAutoDefault(false);
    chiudi->setAutoDefault(false);
    testaDettaglio->addWidget(stampa);
    testaDettaglio->addWidget(chiudi);
    ld->addLayout(testaDettaglio);
    dettaglio_ =
        nuovaGrigliaScelta(frameDettaglio_, QStringLiteral("GrigliaDettaglio"), percorso, QStringLiteral("data"));
    dettaglio_->setLunMemo(40);
    dettaglio_->setRicerca(false);
    ld->addWidget(dettaglio_, 1);
    layout->addWidget(frameDettaglio_, 1);
    resize(900, 600);
    // Kept because the Videata is not stored, while the sort is needed later, each time a product
    // is picked.
    ordineDettaglio_ = v.ordineDettaglio;

    for (Rt* f : {tipoDoc_, cliFor_})
        f->setDatabaseName(percorso);
    frameProdotti_->hide();
    frameDettaglio_->hide();

    connect(aggiorna, &QPushButton::clicked, this, &SceltaRecenti::Command1_Click);
    // The signal is clicked, not toggled, so setChecked() from code does not start a query; a
    // click by the user rebuilds the product list at once.
    connect(ancheNonCodificati_, &QCheckBox::clicked, this, &SceltaRecenti::Command1_Click);
    connect(prodotti_, &Grid::Trovato, this, [this] { GrigliaProdotti_Trovato(); });
    connect(dettaglio_, &Grid::Trovato, this, [this] { GrigliaDettaglio_Trovato(); });
    connect(chiudi, &QPushButton::clicked, frameDettaglio_, &QWidget::hide);
    // The list printed is the rows of the product shown.
    connect(stampa, &QPushButton::clicked, this, [this] { dettaglio_->Stampa(windowTitle()); });
    // Entering the type or party field hides both lists, since their rows belong to the old
    // values. They come back through Command1_Click.
    for (Rt* f : {tipoDoc_, cliFor_})
        connect(f, &Rt::GotFocus, this, [this] {
            frameProdotti_->hide();
            frameDettaglio_->hide();
        });
    // Back on the product list the rows of the product picked go.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ora) {
        // The new focus widget is null when focus leaves the application, hence the first test.
        // With the dialog as context object, the connection to qApp ends when the dialog is
        // destroyed.
        if (ora && (ora == ancheNonCodificati_ || prodotti_->isAncestorOf(ora)))
            frameDettaglio_->hide();
    });
}

// The query is built from the fields as they are now. The detail frame is hidden first because its
// rows belong to a product of the previous list.
void SceltaRecenti::Command1_Click() {
    platform::WaitCursor attesa;
    const Query q = elenco();
    frameDettaglio_->hide();
    prodotti_->setRecordSource(q.sql, q.parametri);
    prodotti_->Refresh(true);
    frameProdotti_->show();
}

// Takes the product from the grid's current record; with no record set or an empty one it leaves
// the window as it is.
void SceltaRecenti::GrigliaProdotti_Trovato() {
    mRecordSet* rs = prodotti_->Rs();
    if (!rs || rs->Eof())
        return;
    platform::WaitCursor attesa;
    const Query q = dettaglio(rs->value(QStringLiteral("CodiceRiga")).toString());
    dettaglio_->setRecordSource(q.sql, q.parametri);
    // The sort is set between the new source and the refresh. An empty ordineDettaglio_ leaves the
    // order to the query itself.
    if (!ordineDettaglio_.isEmpty())
        dettaglio_->SortAvanzato(ordineDettaglio_);
    dettaglio_->Refresh(true);
    frameDettaglio_->show();
    // Focus moves after the frame is shown, as a hidden widget cannot take it. The target lies
    // outside the product grid, so the focusChanged handler does not hide the frame again.
    dettaglio_->setFocus();
}

} // namespace documents
