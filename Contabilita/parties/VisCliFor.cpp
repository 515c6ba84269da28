/*
 * Runs a customer or supplier search on two grids: a plain list loaded when the window is built,
 * and a filtered one whose SELECT is put together from the filter fields when its tab is opened,
 * its button is pressed or the filters are emptied. The party kind given to the constructor picks
 * the views, captions and filters. Filter values travel as bound parameters in the order of their
 * placeholders. Focus on a filter hides the filtered grid until it is queried again. A pick in
 * either grid ends in the same method, which stores the value before accepting the window.
 */
#include "Contabilita/parties/VisCliFor.h"

#include "Contabilita/shell/Campi.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace parties {

namespace {

// An empty value adds no condition. Otherwise placeholder and value are appended together, which
// keeps the nth ? matched to the nth parameter. `campo` goes into the SQL as it stands, so it has
// to be a fixed column name and never typed text.
void condizione(SorgenteRicerca& s, const char* campo, const QString& valore) {
    if (valore.isEmpty())
        return;
    s.sql += QStringLiteral(" and ") + QLatin1String(campo) + QStringLiteral(" = ?");
    s.parametri << valore;
}

// A null `campo` fails both casts and gives an empty text. That is how a filter the supplier
// window never created ends up as no condition.
QString testo(QWidget* campo) {
    if (auto* r = qobject_cast<Rt*>(campo))
        return r->Value().toString();
    if (auto* d = qobject_cast<IDati*>(campo))
        return d->Value().toString();
    return {};
}

} // namespace

SorgenteRicerca SorgenteAvanzata(bool clienti, const FiltriCliFor& f) {
    // "where 1=1" lets each condition start with " and ", whichever comes first. For customers
    // with agent A1 and province MI the text ends in "where 1=1 and agente = ? and prov = ?", with
    // A1 and MI as parameters.
    SorgenteRicerca s{clienti ? QStringLiteral("select * from zzClienti where 1=1")
                              : QStringLiteral("select * from zzFornitori where 1=1"),
                      {}};
    // An agent or price list passed for suppliers is ignored, even when filled in.
    if (clienti)
        condizione(s, "agente", f.agente);
    condizione(s, "pagamento", f.pagamento);
    if (clienti)
        condizione(s, "listinoPERS", f.listino);
    condizione(s, "conto", f.conto);
    condizione(s, "prov", f.prov);
    return s;
}

// percorso_ is set in the initialiser list because nuovoFiltro, called from the body, already
// hands it to the filters.
VisCliFor::VisCliFor(Globale& ge, bool clienti, const shell::FATT::RichiestaVis& richiesta, QWidget* parent)
    : FinestraVis(parent), ge_(ge), clienti_(clienti), percorso_(ge.Db(QStringLiteral("contabilita"))) {
    setWindowTitle(clienti ? QStringLiteral("Ricerca clienti") : QStringLiteral("Ricerca fornitori"));
    auto* layout = new QVBoxLayout(this);
    codice_ = new QLabel(this);
    codice_->setObjectName(QStringLiteral("Codice"));
    sstab1_ = new QTabWidget(this);
    sstab1_->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(codice_);
    layout->addWidget(sstab1_, 1);

    auto* semplice = new QWidget(sstab1_);
    gridNormale_ = new Grid(semplice, QStringLiteral("GridNormale"));
    (new QVBoxLayout(semplice))->addWidget(gridNormale_);
    sstab1_->addTab(semplice, QStringLiteral("Ricerca semplice     "));

    auto* avanzata = new QWidget(sstab1_);
    auto* la = new QVBoxLayout(avanzata);
    la->addWidget(new QLabel(QStringLiteral("restringi ricerca nella griglia filtrando solo:"), avanzata));
    auto* filtri = new QGridLayout;
    int n = 0;
    // Fills two columns from left to right: n = 0, 1, 2 go to (0,0), (0,1), (1,0). Because n
    // advances only for filters really created, the three supplier filters leave no gaps where
    // customers have five.
    auto metti = [&](QWidget* w) {
        filtri->addWidget(w, n / 2, n % 2);
        ++n;
    };
    if (clienti)
        metti(nuovoFiltro(avanzata, "SoloAgente", QStringLiteral("Agente"), QStringLiteral("Agenti"),
                          QStringLiteral("nome")));
    metti(nuovoFiltro(avanzata, "SoloPagamento", QStringLiteral("Codice pagamento"), QStringLiteral("zPagamento"),
                      QStringLiteral("DESCRIZIONE")));
    if (clienti)
        metti(nuovoFiltro(avanzata, "SoloListino", QStringLiteral("Listino personalizzato"), QStringLiteral("Listini"),
                          QStringLiteral("Descrizione")));
    metti(nuovoFiltro(avanzata, "SoloConto", QStringLiteral("Conto riepilogativo"),
                      clienti ? QStringLiteral("SELECT * FROM zConti WHERE CFP='C'")
                              : QStringLiteral("SELECT * FROM zConti WHERE CFP='F'"),
                      QStringLiteral("Descrizione")));
    soloProv_ = new IDati(avanzata, QStringLiteral("SoloProv"));
    soloProv_->setCaption(QStringLiteral("provincia"));
    soloProv_->setTipo(12);
    soloProv_->setMaxLength(5);
    soloProv_->setMaiuscolo(true);
    metti(soloProv_);
    la->addLayout(filtri);
    auto* pulsanti = new QHBoxLayout;
    auto* aggiorna = new QPushButton(QStringLiteral("Aggiorna griglia ricerca"), avanzata);
    aggiorna->setObjectName(QStringLiteral("Command1"));
    auto* elimina = new QPushButton(QStringLiteral("elimina filtri"), avanzata);
    elimina->setObjectName(QStringLiteral("ElimFiltro"));
    pulsanti->addWidget(aggiorna);
    pulsanti->addWidget(elimina);
    pulsanti->addStretch(1);
    la->addLayout(pulsanti);
    gridAvanzata_ = new Grid(avanzata, QStringLiteral("GridAvanzata"));
    la->addWidget(gridAvanzata_, 1);
    sstab1_->addTab(avanzata, QStringLiteral("Ricerca avanzata     "));

    for (Grid* g : {gridNormale_, gridAvanzata_}) {
        g->setDatabaseName(percorso_);
        g->setCampoIngresso(QStringLiteral("cod"));
        g->setCampoRitorno(QStringLiteral("cod"));
        g->setFormattazione(false);
        g->setAdattaColonne(true);
        connect(g, &Grid::Trovato, this, [this](const QVariant& v, int) { scegli(v); });
    }
    // A filter being changed: the list no longer shows what it says until it is built again.
    for (QWidget* f : avanzata->findChildren<Rt*>())
        connect(static_cast<Rt*>(f), &Rt::GotFocus, gridAvanzata_, &QWidget::hide);
    // The loop above looks for Rt fields; the province is an IDati and needs its own connection.
    connect(soloProv_, &IDati::GotFocus, gridAvanzata_, &QWidget::hide);
    connect(aggiorna, &QPushButton::clicked, this, &VisCliFor::SettaRecordSourceGridAvanzata);
    connect(elimina, &QPushButton::clicked, this, &VisCliFor::ElimFiltro_Click);
    // Connected after both pages are in place: adding the first page already changes the current
    // tab, and the slot would then use grids not yet set up.
    connect(sstab1_, &QTabWidget::currentChanged, this, &VisCliFor::SSTab1_Click);

    // The list is loaded before the requested code is handed to the grid. An empty code leaves the
    // whole list on show.
    SettaRecordSourceGridNormale();
    const QString codice = richiesta.valore.toString();
    if (!codice.isEmpty()) {
        codice_->setText(codice);
        if (richiesta.conFiltro)
            gridNormale_->SettaText2(codice);
        else
            gridNormale_->SettaText1DaRt(codice);
    }
    gridNormale_->setFocus();
    resize(760, 520);
}

// `nome` becomes the object name that filtro() looks for later, so the two spellings must agree.
// `sorgente` may be a table name or a whole SELECT, as for the summary account.
Rt* VisCliFor::nuovoFiltro(QWidget* pagina, const char* nome, const QString& caption, const QString& sorgente,
                           const QString& descr) {
    Rt* r = shell::nuovaRicerca(pagina, QString::fromLatin1(nome), caption, sorgente,
                                {.campoRicerca = QStringLiteral("cod"), .descr1 = descr, .lunCod = 6, .lunDescr = 25});
    r->setDatabaseName(percorso_);
    return r;
}

// Gives null when the window has no such filter, for example SoloAgente for suppliers; testo()
// copes with that.
QWidget* VisCliFor::filtro(const QString& nome) const {
    return findChild<QWidget*>(nome);
}

void VisCliFor::SettaRecordSourceGridNormale() {
    gridNormale_->setRecordSource(clienti_ ? QStringLiteral("select * from ZClienti where 1=1")
                                           : QStringLiteral("select * from ZFornitori where 1=1"));
    gridNormale_->Refresh(true);
    gridNormale_->setFocus();
}

void VisCliFor::SettaRecordSourceGridAvanzata() {
    gridAvanzata_->show();
    // The values follow the field order of FiltriCliFor: agent, payment, price list, account,
    // province. All are strings, so a swap would compile and filter on the wrong column.
    const SorgenteRicerca s =
        SorgenteAvanzata(clienti_, {testo(filtro(QStringLiteral("SoloAgente"))),
                                    testo(filtro(QStringLiteral("SoloPagamento"))),
                                    testo(filtro(QStringLiteral("SoloListino"))),
                                    testo(filtro(QStringLiteral("SoloConto"))), testo(soloProv_)});
    gridAvanzata_->setRecordSource(s.sql, s.parametri);
    gridAvanzata_->Refresh(true);
    gridAvanzata_->setFocus();
}

// Page 1 is the advanced one. Its Rt fields are emptied in a loop and the province by itself, then
// the query runs again so that the grid matches the empty filters.
void VisCliFor::ElimFiltro_Click() {
    for (Rt* r : sstab1_->widget(1)->findChildren<Rt*>())
        r->setValue(QString());
    soloProv_->setValue(QString());
    SettaRecordSourceGridAvanzata();
}

// The simple list is already loaded and only takes the focus. The advanced one is queried at each
// visit, so it follows the filters as they now stand.
void VisCliFor::SSTab1_Click(int tab) {
    if (tab == 0)
        gridNormale_->setFocus();
    else
        SettaRecordSourceGridAvanzata();
}

void VisCliFor::scegli(const QVariant& valore) {
    // Stored before accept(), so that the value is ready once the window reports success. Without
    // a pick it stays an invalid QVariant.
    scelto_ = valore;
    accept();
}

// Both factories keep a reference to `ge`, which therefore has to outlive the registrations. They
// differ in the flag alone: true for customers, false for suppliers.
void VisCliFor::Registra(Globale& ge) {
    shell::FATT::RegistraRicerca(
        ge, QStringLiteral("VisClienti"),
        [&ge](QWidget* parent, const shell::FATT::RichiestaVis& r) { return new VisCliFor(ge, true, r, parent); });
    shell::FATT::RegistraRicerca(
        ge, QStringLiteral("VisFornitori"),
        [&ge](QWidget* parent, const shell::FATT::RichiestaVis& r) { return new VisCliFor(ge, false, r, parent); });
}

} // namespace parties
