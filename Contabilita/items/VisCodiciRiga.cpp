/*
 * Shows the item look-up as four pages, each a grid over its own query, and hands back the code of
 * the row picked. The Sorgente functions build the SQL with its bound parameters, and the
 * SettaRecordSource methods read the filter fields, call them and load the grid through carica.
 * The page number is the key throughout: it indexes the grids, the captions and the cases of
 * SSTab1_Click. The first page is loaded by the constructor and the others when the user turns to
 * them. A pick in a grid ends in scegli, which stores the code and closes the window.
 */
#include "Contabilita/items/VisCodiciRiga.h"

#include "Contabilita/shell/Campi.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/Rt/Rt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace items {

namespace {

// Text and parameter are appended together, so the question marks and the values stay in step.
// Category "A" adds " and cat = ?" with "A" bound; an empty value adds nothing. The field name
// goes into the SQL as it is and must be a literal of the code.
void condizione(SorgenteGriglia& s, const char* campo, const QString& valore) {
    if (valore.isEmpty())
        return;
    s.sql += QStringLiteral(" and ") + QLatin1String(campo) + QStringLiteral(" = ?");
    s.parametri << valore;
}

QString testo(Rt* r) {
    return r->Value().toString();
}

} // namespace

// The "where 1=1" lets a condition start with " and " whether or not another one comes before it;
// without filters the whole archive is listed.
SorgenteGriglia SorgenteAnagrafica(const FiltriProdotti& f) {
    SorgenteGriglia s{QStringLiteral("select * from ZCODICIRIGA where 1=1 "), {}};
    condizione(s, "cat", f.categoria);
    condizione(s, "cat2", f.categoria2);
    condizione(s, "gr", f.gruppo);
    condizione(s, "gr2", f.gruppo2);
    condizione(s, "conto", f.conto);
    return s;
}

// An empty supplier lists the references of all suppliers.
SorgenteGriglia SorgenteFornitore(const QString& fornitore) {
    SorgenteGriglia s{QStringLiteral("select * from zProdottiXFornitore where 1=1 "), {}};
    condizione(s, "fornitore", fornitore);
    return s;
}

SorgenteGriglia SorgenteConDistinta() {
    return {QStringLiteral("select * from zCodiciRigaConDB where 1=1 "), {}};
}

// The grouping shows a component once, however many bills use it, and the inner join leaves out
// components without an item record. The alias COD is needed because the grids search and return
// the field "cod".
SorgenteGriglia SorgenteInDistinta() {
    return {QStringLiteral("SELECT Db_r.CodiceRiga AS COD, CodiciRiga.Descrizione, CodiciRiga.UM FROM Db_r "
                           " INNER JOIN CodiciRiga ON Db_r.CodiceRiga = CodiciRiga.COD "
                           " GROUP BY Db_r.CodiceRiga, CodiciRiga.Descrizione, CodiciRiga.UM"),
            {}};
}

// The order counts: pages and grids first, then the page signal, then the first load, and last the
// starting code, which needs a loaded grid.
VisCodiciRiga::VisCodiciRiga(Globale& ge, const shell::FATT::RichiestaVis& richiesta, QWidget* parent)
    : FinestraVis(parent), ge_(ge), percorso_(ge.Db(QStringLiteral("contabilita"))) {
    setWindowTitle(
        QStringLiteral("Ricerca prodotti di magazzino, servizi e codici per fatture, ddt e movimentazione magazzino"));
    auto* layout = new QVBoxLayout(this);
    codiceRiga_ = new QLabel(this);
    codiceRiga_->setObjectName(QStringLiteral("CodiceRiga"));
    sstab1_ = new QTabWidget(this);
    sstab1_->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(codiceRiga_);
    layout->addWidget(sstab1_);

    const char* nomiGriglie[] = {"Grid1", "GridPrFor", "GridPrConDb", "GridPorodottiInDb"};
    const char* captions[] = {"Ricerca in anagrafica   ", "Ricerca per riferimento fornitore   ",
                              "prodotti con distinta base    ", "prodotti inseriti in distinta base    "};
    QWidget* pagine[4];
    for (int i = 0; i < 4; ++i) {
        // The first two pages get a row of filters above the grid, the last two just the grid.
        pagine[i] = new QWidget(sstab1_);
        auto* l = new QVBoxLayout(pagine[i]);
        if (i == 0) {
            auto* filtri = new QHBoxLayout;
            nuovoFiltro(pagine[i], "SoloCategoriaMag", QStringLiteral("solo categoria"),
                        QStringLiteral("CategorieMag"));
            nuovoFiltro(pagine[i], "SoloCategoriaMag2", QStringLiteral("solo categoria2"),
                        QStringLiteral("CategorieMag2"));
            nuovoFiltro(pagine[i], "SoloGruppoMag", QStringLiteral("solo gruppo"), QStringLiteral("GruppiMag"));
            nuovoFiltro(pagine[i], "SoloGruppoMag2", QStringLiteral("solo gruppo2"), QStringLiteral("GruppiMag2"));
            Rt* conto = nuovoFiltro(pagine[i], "SoloConto", QStringLiteral("solo conto"), QStringLiteral("zConti"));
            conto->setEventoBinocolo(true);
            // The account field has its own handler for the binocular button, which opens the
            // chart of accounts on this field.
            connect(conto, &Rt::BinocoloClick, this, [this, conto] { shell::FATT::ApreVisPdc(ge_, conto, true); });
            // findChildren gives the fields in the order they were made, so they stand from left
            // to right as created above. The grid does not exist yet, so the page holds no other
            // look-up fields.
            for (Rt* r : pagine[i]->findChildren<Rt*>())
                filtri->addWidget(r);
            auto* filtra = new QPushButton(QStringLiteral("filtra"), pagine[i]);
            filtra->setObjectName(QStringLiteral("Filtra"));
            auto* elim = new QPushButton(QStringLiteral("elimina filtro"), pagine[i]);
            elim->setObjectName(QStringLiteral("ElimFiltro"));
            connect(filtra, &QPushButton::clicked, this, &VisCodiciRiga::SettaRecordSourceGrid1);
            connect(elim, &QPushButton::clicked, this, &VisCodiciRiga::ElimFiltro_Click);
            filtri->addWidget(filtra);
            filtri->addWidget(elim);
            l->addLayout(filtri);
        } else if (i == 1) {
            auto* filtri = new QHBoxLayout;
            // Suppliers are described, and searched, by ragsoc1 instead of the default
            // "descrizione".
            Rt* f = nuovoFiltro(pagine[i], "SoloFornitore", QStringLiteral("Solo Fornitore"),
                                QStringLiteral("Fornitori"), QStringLiteral("ragsoc1"));
            f->setCampoIngresso(QStringLiteral("ragsoc1"));
            auto* c1 = new QPushButton(QStringLiteral("filtra"), pagine[i]);
            c1->setObjectName(QStringLiteral("Command1"));
            auto* c2 = new QPushButton(QStringLiteral("elimina filtro"), pagine[i]);
            c2->setObjectName(QStringLiteral("Command2"));
            connect(c1, &QPushButton::clicked, this, &VisCodiciRiga::SettaRecordSourceGridPrFor);
            connect(c2, &QPushButton::clicked, this, &VisCodiciRiga::Command2_Click);
            filtri->addWidget(f);
            filtri->addWidget(c1);
            filtri->addWidget(c2);
            l->addLayout(filtri);
        }
        // Made after the filters above it, so that Tab reaches them first.
        Grid* g = new Grid(pagine[i], QString::fromLatin1(nomiGriglie[i]));
        g->setDatabaseName(percorso_);
        // The supplier page is searched by the supplier's own code for the item, but like the
        // others it returns "cod", so Scelto gives an item code whichever page was used.
        g->setCampoIngresso(i == 1 ? QStringLiteral("codprfor") : QStringLiteral("cod"));
        g->setCampoRitorno(QStringLiteral("cod"));
        g->setFormattazione(false);
        // The price as the item's own field shows it, decimals included ("12,5000", not "12.5").
        g->setDecimaliCampo(QStringLiteral("Prezzo"), 4);
        g->setAdattaColonne(true);
        connect(g, &Grid::Trovato, this, [this](const QVariant& v, int) { scegli(v); });
        griglie_[i] = g;
        l->addWidget(g, 1);
        sstab1_->addTab(pagine[i], QString::fromLatin1(captions[i]));
    }
    // Connected after the loop, because adding the first page changes the current one and would
    // already run the handler.
    connect(sstab1_, &QTabWidget::currentChanged, this, &VisCodiciRiga::SSTab1_Click);

    // Set up once, at load: a look-up opened from a filter field and closed again does not run it a second time.
    SettaRecordSourceGrid1();
    const QString codice = richiesta.valore.toString();
    if (!codice.isEmpty()) {
        codiceRiga_->setText(codice);
        // The request decides how the starting code reaches the grid: through its filter text or
        // as the search text of a field.
        if (richiesta.conFiltro)
            griglie_[0]->SettaText2(codice);
        else
            griglie_[0]->SettaText1DaRt(codice);
    }
    griglie_[0]->setFocus();
}

// `nome` is the key by which filtro finds the field again, so the names used here and in the load
// methods must agree.
Rt* VisCodiciRiga::nuovoFiltro(QWidget* pagina, const char* nome, const QString& caption, const QString& sorgente,
                               const QString& descr) {
    Rt* r = shell::nuovaRicerca(pagina, QString::fromLatin1(nome), caption, sorgente,
                                {.campoRicerca = QStringLiteral("cod"), .descr1 = descr, .adattaColonne = true});
    r->setDatabaseName(percorso_);
    return r;
}

// Gives null for an unknown name, and the callers in this file use the result unchecked.
Rt* VisCodiciRiga::filtro(const QString& nome) const {
    return findChild<Rt*>(nome);
}

// The focus goes to the grid, so after filtering the user can move through the rows at once.
void VisCodiciRiga::carica(Grid* g, const SorgenteGriglia& s) {
    g->setRecordSource(s.sql, s.parametri);
    g->Refresh(true); // a new source: read again
    g->setFocus();
}

// The five texts fill FiltriProdotti by position, and since they are all strings a swapped pair
// would still compile and filter the wrong column.
void VisCodiciRiga::SettaRecordSourceGrid1() {
    carica(griglie_[0],
           SorgenteAnagrafica(
               {testo(filtro(QStringLiteral("SoloCategoriaMag"))), testo(filtro(QStringLiteral("SoloCategoriaMag2"))),
                testo(filtro(QStringLiteral("SoloGruppoMag"))), testo(filtro(QStringLiteral("SoloGruppoMag2"))),
                testo(filtro(QStringLiteral("SoloConto")))}));
}

void VisCodiciRiga::SettaRecordSourceGridPrFor() {
    carica(griglie_[1], SorgenteFornitore(testo(filtro(QStringLiteral("SoloFornitore")))));
}

void VisCodiciRiga::SettaRecordSourceGridPrConDb() {
    carica(griglie_[2], SorgenteConDistinta());
}

void VisCodiciRiga::SettaRecordSourceGridProdottiInDb() {
    carica(griglie_[3], SorgenteInDistinta());
}

// The fields are emptied first and the grid is read once at the end.
void VisCodiciRiga::ElimFiltro_Click() {
    for (const char* nome : {"SoloCategoriaMag", "SoloCategoriaMag2", "SoloGruppoMag", "SoloGruppoMag2", "SoloConto"})
        filtro(QString::fromLatin1(nome))->setValue(QString());
    SettaRecordSourceGrid1();
}

void VisCodiciRiga::Command2_Click() {
    filtro(QStringLiteral("SoloFornitore"))->setValue(QString());
    SettaRecordSourceGridPrFor();
}

// Going back to the first page keeps its rows and its search, since it just takes the focus. The
// other pages are read again at each visit, with the supplier filter as it stands in its field.
void VisCodiciRiga::SSTab1_Click(int tab) {
    switch (tab) {
    case 0:
        griglie_[0]->setFocus();
        break;
    case 1:
        SettaRecordSourceGridPrFor();
        break;
    case 2:
        SettaRecordSourceGridPrConDb();
        break;
    case 3:
        SettaRecordSourceGridProdottiInDb();
        break;
    }
}

// The value is stored before accept, so that Scelto already holds it when the dialog's end reaches
// the caller.
void VisCodiciRiga::scegli(const QVariant& valore) {
    scelto_ = valore;
    accept();
}

// The stored function keeps a reference to `ge`, which must therefore live as long as the
// registration is used.
void VisCodiciRiga::Registra(Globale& ge) {
    shell::FATT::RegistraRicerca(
        ge, QStringLiteral("VisCodiciRiga"),
        [&ge](QWidget* parent, const shell::FATT::RichiestaVis& r) { return new VisCodiciRiga(ge, r, parent); });
}

} // namespace items
