/*
 * Builds a window of stacked pages over the bills of materials and runs them: a start page with
 * the tree, prints and copy, an editor for one open bill, and pages for cost roll-up, component
 * replacement and where-used. Reads and writes go through the company database `ditta_`, while a
 * local scratch table DB_R holds a picture of the work rows for the editor's grid. Opening passes
 * through `apreDa`, `ApreDistinta`, `mostraRighe` and `MostraPaginaDistinta`; edits change the
 * work copy in `distinta_`, and only `Conferma_Click` stores it. `ChiudeDistinta` is the common
 * way back to the closed state. `Form_Load` must run before the handlers, since it creates the
 * databases and the `Distinta` they use.
 */
#include "Contabilita/bom/DistintaBase.h"

#include "Contabilita/bom/StampeDistinta.h"
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Contabilita/windows/TastiRiga.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/TextPicture.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bom {

using shell::nuovoPulsante;

namespace {

// Serves both as the window's object name and as the name under which `Form_Load` asks for the
// local scratch database.
const QString kFinestra = QStringLiteral("DistintaBase");
// The work rows as the grid shows them, from the scratch table the window writes.
const QString kSqlRighe =
    QStringLiteral("SELECT Posi, CodiceRiga, Descrizione, UM, Quantita, Note, num FROM DB_R ORDER BY Posi, num");
// Bulk writes and the cost update ask the level that the items window asks.
constexpr int kDirittiScrittura = 30;

// The values are tab indexes in `sstab1_`, so their order must match the `pagine` array in the
// constructor. A page inserted in one place and not in the other would make `vaiPagina` turn to
// the wrong page.
enum Pagina { Apertura = 0, Editor = 1, PaginaValorizzazione = 2, PaginaSostituzione = 3, PaginaImplosione = 4 };

// The field gets no database here: `Form_Load` walks through the `Rt` children and gives them the
// company's path, so a field built this way during construction needs nothing more.
Rt* codiceProdotto(QWidget* parent, const char* nome, const QString& caption, const QString& sorgente) {
    Rt* r = shell::nuovaRicerca(parent, QString::fromLatin1(nome), caption, sorgente,
                                {.descr1 = QStringLiteral("Descrizione"), .lunCod = 14, .lunDescr = 30});
    r->setMaiuscolo(true);
    return r;
}

QGroupBox* riquadro(QWidget* parent, const QString& titolo, const char* nome) {
    auto* g = new QGroupBox(titolo, parent);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

QLabel* etichetta(QWidget* parent, const char* nome, const QString& testo = {}) {
    auto* l = new QLabel(testo, parent);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QCheckBox* casella(QWidget* parent, const char* nome, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// Radio buttons under the same parent exclude one another, so a pair needs no button group as long
// as both get the same parent and no other choice shares it.
QRadioButton* opzione(QWidget* parent, const char* nome, const QString& caption) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QString::fromLatin1(nome));
    return o;
}

// A link of "funzioni correlate": a flat button, so that Tab and the space bar reach it.
QPushButton* collegamento(QWidget* parent, const char* nome, const QString& testo) {
    auto* b = nuovoPulsante(parent, QString::fromLatin1(nome), testo);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("text-align: left; color: palette(link); text-decoration: underline;"));
    return b;
}

// A value of another type, such as the one an unfilled field may give, becomes a default `Money`
// instead of being converted. `StampaFabb_Click` relies on this to refuse a missing quantity
// through the same zero test.
Money quantitaDi(IDati* f) {
    const QVariant v = f->Value();
    return v.metaType().id() == qMetaTypeId<Money>() ? v.value<Money>() : Money();
}

// The widgets in a row (QHBoxLayout) or a column (QVBoxLayout), pushed to its start; the layout lays out `frame`
// when one is given.
template <class Layout> Layout* allineati(std::initializer_list<QWidget*> widgets, QWidget* frame = nullptr) {
    // Without a `frame` the layout has no owner yet, and the caller must hand it to another layout
    // with `addLayout`, as `creaEditor` does for its rows of buttons.
    auto* l = new Layout(frame);
    for (QWidget* w : widgets)
        l->addWidget(w);
    l->addStretch(1);
    return l;
}

// A grid of bill rows to look through; its double click gives `ritorno`.
Grid* elenco(QWidget* parent, const char* nome, const QString& ritorno) {
    // The return field is the column whose value arrives with `Trovato`. The grid has no database
    // yet; `Form_Load` sets it for the two grids built here.
    auto* g = new Grid(parent, QString::fromLatin1(nome));
    g->setRicerca(false);
    g->setCampoIngresso(QStringLiteral("cod"));
    g->setCampoRitorno(ritorno);
    g->setDecimaliCurrency(4);
    g->setAdattaColonne(true);
    return g;
}

// Item descriptions can run over several lines, while captions, grid cells and tree nodes have
// room for one. "Vite\nzincata" gives "Vite"; a text without a line break comes back whole, and in
// both cases the outer blanks are cut.
QString primaRiga(const QString& t) {
    const qsizetype i = t.indexOf(u'\n');
    return (i < 0 ? t : t.left(i)).trimmed();
}

} // namespace

// Only builds widgets; the databases and `distinta_` come with `Form_Load`. Until then a handler
// that reaches for `distinta_` or `ditta_` would find nothing there.
DistintaBase::DistintaBase(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 0, parent) {
    setObjectName(kFinestra);
    setWindowTitle(QStringLiteral("Distinta Base "));
    auto* layout = new QVBoxLayout(this);
    sstab1_ = new QvTab(this);
    sstab1_->setObjectName(QStringLiteral("SSTab1"));
    // The buttons turn the pages; their captions name them all the same, the open bill's page only while one is open.
    sstab1_->tabBar()->hide();
    // The braces evaluate the pages in order and the position in the array becomes the tab index,
    // so this order is that of `Pagina`. The editor starts without a caption because
    // `ApreDistinta` writes the open product into it.
    const std::pair<QWidget*, QString> pagine[] = {
        {creaPagina0(), QStringLiteral("videata iniziale")},
        {creaEditor(), QString()},
        {paginaFunzione(QStringLiteral("valorizzazione prodotti in base al costo dei componenti al livello 1"),
                        "Frame3", false, &DistintaBase::creaValorizzazione),
         QStringLiteral("valorizzazione prodotti")},
        {paginaFunzione(QStringLiteral("Sostituzione Componente"), "Frame4", true, &DistintaBase::creaSostituzione),
         QStringLiteral("sostituzione componente")},
        {paginaFunzione(QStringLiteral("Implosione (elenca le distinte nelle quali si trova un componete)"), "Frame2",
                        true, &DistintaBase::creaImplosione),
         QStringLiteral("implosione")}};
    for (const auto& [pagina, caption] : pagine)
        sstab1_->addTab(pagina, caption);
    layout->addWidget(sstab1_);
    // Connected after the tabs are added, so that page changes set off by `addTab` do not reach
    // `SSTab1_Click` while there is no `distinta_`.
    connect(sstab1_, &QvTab::Click, this, &DistintaBase::SSTab1_Click);
    setMinimumSize(900, 560);
}

DistintaBase::~DistintaBase() = default;

// ---- layout

QWidget* DistintaBase::creaPagina0() {
    // The page has no parent until `addTab` takes it over. `rt3_` is the product that the tree,
    // the prints and the copy all work on, and `rt2_` serves the "Nuovo" button.
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);

    auto* frame991 = riquadro(p, QStringLiteral("Apri distinta base già esistente"), "Frame991");
    auto* f = new QGridLayout(frame991);
    rt3_ = prodottoInArchivio(frame991, "Rt3", QStringLiteral("Prodotto"), QStringLiteral("zCodiciRigaConDb"));
    auto* apri = nuovoPulsante(frame991, QStringLiteral("Apri"), QStringLiteral("Apri"));
    auto* visualizza = nuovoPulsante(frame991, QStringLiteral("Visualizza"), QStringLiteral("Visualizza"));
    f->addWidget(rt3_, 0, 0);
    f->addWidget(apri, 0, 1);
    f->addWidget(visualizza, 0, 2);
    tvDB_ = new QTreeWidget(frame991);
    tvDB_->setObjectName(QStringLiteral("TvDB"));
    tvDB_->setHeaderHidden(true);
    // A fixed-pitch font, because `Visualizza_Click` formats a node's text as columns of
    // characters through a picture; with a proportional font those columns would not line up.
    tvDB_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    f->addWidget(tvDB_, 1, 0, 1, 2);

    auto* funzioni = new QvTab(frame991, QStringLiteral("SSTab3"));
    sstab3_ = funzioni;
    auto* stampa = new QWidget;
    tuttiLivelli2_ = casella(stampa, "TuttiLivelli2", QStringLiteral("Tutti i Livelli"));
    stampoCosti_ = casella(stampa, "StampoCosti", QStringLiteral("valorizzo al costo ultimo"));
    label1_ = etichetta(stampa, "Label1");
    auto* stampaDB = nuovoPulsante(stampa, QStringLiteral("StampaDB"), QStringLiteral("Conferma stampa"));
    allineati<QVBoxLayout>({tuttiLivelli2_, stampoCosti_, label1_, stampaDB}, stampa);
    sstab3_->addTab(stampa, QStringLiteral("Stampa distinta base"));
    auto* dup = new QWidget;
    prodottoDest_ =
        codiceProdotto(dup, "ProdottoDest", QStringLiteral("Prodotto destinazione"), QStringLiteral("zcodiciriga"));
    check1_ = casella(dup, "Check1", QStringLiteral("Chiedo Si/No ad ogni elemento"));
    auto* sdoppia = nuovoPulsante(dup, QStringLiteral("SdoppiamentoDB"), QStringLiteral("Conferma"));
    allineati<QVBoxLayout>({prodottoDest_, check1_, sdoppia}, dup);
    sstab3_->addTab(dup, QStringLiteral("Duplicazione distinta base"));
    auto* fabb = new QWidget;
    q_ = shell::nuovoCampo(fabb, QStringLiteral("Q"), QStringLiteral("Quantità da produrre"), 4);
    tuttiLivelli1_ = casella(fabb, "TuttiLivelli1", QStringLiteral("Espolodo la distinta a tutti i Livelli"));
    tuttiIComponenti_ = opzione(fabb, "TuttiIComponenti", QStringLiteral("Stampo tutta la distinta"));
    soloMancanti_ = opzione(fabb, "SoloMancanti", QStringLiteral("Stampo solo mancanti"));
    // The checked button here also covers the pair: with one of the two set from the start,
    // `soloMancanti_` alone tells `StampaFabb_Click` which choice holds.
    tuttiIComponenti_->setChecked(true);
    raggruppo_ = casella(fabb, "Raggruppo",
                         QStringLiteral("Raggruppo il fabbisogno dei componenti che entrano in più semilavorati"));
    auto* stampaFabb = nuovoPulsante(fabb, QStringLiteral("StampaFabb"), QStringLiteral("Conferma stampa"));
    allineati<QVBoxLayout>({q_, tuttiLivelli1_, tuttiIComponenti_, soloMancanti_, raggruppo_, stampaFabb}, fabb);
    sstab3_->addTab(fabb, QStringLiteral("Calcolo fabbisogni e mancanti"));
    // The page's only strip: Ctrl+Tab turns it from anywhere on the page, never handing the key to the workspace.
    funzioni->paginePerCtrlTab(p);
    f->addWidget(sstab3_, 1, 2);
    f->setColumnStretch(0, 1);
    l->addWidget(frame991, 1);

    auto* frame1 = riquadro(p, QStringLiteral("Creazione nuova distinta base"), "Frame1");
    auto* f1 = new QHBoxLayout(frame1);
    rt2_ = prodottoInArchivio(frame1, "Rt2", QStringLiteral("Prodotto"), QStringLiteral("zCodiciRigaSenzaDb"));
    auto* nuovo = nuovoPulsante(frame1, QStringLiteral("Command6"), QStringLiteral("Nuovo"));
    f1->addWidget(rt2_, 1);
    f1->addWidget(nuovo);
    l->addWidget(frame1);

    rt1_ = codiceProdotto(p, "Rt1", QStringLiteral("Prodotto"), QStringLiteral("ZCodiciRiga"));
    // Never typed into: `apreDa` writes the code, `ApreDistinta` reads it back and
    // `ChiudeDistinta` empties it. A filled field therefore shows which product is being opened or
    // edited.
    rt1_->setEnabled(false);
    l->addWidget(rt1_);

    auto* funz = riquadro(p, QStringLiteral("funzioni correlate"), "FrameFunzCorr");
    auto* fc = new QGridLayout(funz);
    struct Link {
        const char* nome;
        const char* caption;
        int pagina;
    };
    // Several links lead to the same page, since a caption and its explanation are separate
    // buttons. Adding a line here is enough for a new link, as the loop below places and connects
    // it.
    const Link links[] = {{"FunzCor01", "sostituzione automatica componenti", PaginaSostituzione},
                          {"FunzCor02", "valorizzazione", PaginaValorizzazione},
                          {"FunzCor03", "  in base al costo  dei componenti a livello 1", PaginaValorizzazione},
                          {"FunzCor07", "Implosione", PaginaImplosione},
                          {"FunzCor09", "(elenca le distinte nelle quali si trova un componente)", PaginaImplosione}};
    int n = 0;
    for (const Link& k : links) {
        auto* b = collegamento(funz, k.nome, QString::fromUtf8(k.caption));
        // Fills two columns row by row: the fourth link has n = 3 and lands in row 1, column 1,
        // the fifth has n = 4 and starts row 2.
        fc->addWidget(b, n / 2, n % 2);
        ++n;
        // The page number is copied into the lambda because `links` is gone by the time of a
        // click. `codiceRigaImpl_` is instead read through `this` at the click, which matters
        // because its page is built after this one.
        connect(b, &QPushButton::clicked, this, [this, pagina = k.pagina] {
            vaiPagina(pagina);
            if (pagina == PaginaImplosione)
                codiceRigaImpl_->setFocus();
        });
    }
    l->addWidget(funz);

    connect(apri, &QPushButton::clicked, this, &DistintaBase::Apri_Click);
    connect(nuovo, &QPushButton::clicked, this, &DistintaBase::Command6_Click);
    connect(visualizza, &QPushButton::clicked, this, &DistintaBase::Visualizza_Click);
    // `Trovato` carries a value that is dropped here, since `Visualizza_Click` reads `rt3_` itself
    // and serves the button in the same way.
    connect(rt3_, &Rt::Trovato, this, [this] { Visualizza_Click(); });
    connect(stampaDB, &QPushButton::clicked, this, &DistintaBase::StampaDB_Click);
    connect(sdoppia, &QPushButton::clicked, this, &DistintaBase::SdoppiamentoDB_Click);
    connect(stampaFabb, &QPushButton::clicked, this, &DistintaBase::StampaFabb_Click);
    // The note appears only while both boxes are ticked and goes away when either is cleared, so
    // both boxes are connected to it.
    const auto nota = [this] {
        label1_->setText(tuttiLivelli2_->isChecked() && stampoCosti_->isChecked()
                             ? QStringLiteral("La valorizzazione viene effettuata in base ai componenti dei livelli "
                                              "più bassi")
                             : QString());
    };
    connect(tuttiLivelli2_, &QCheckBox::toggled, this, nota);
    connect(stampoCosti_, &QCheckBox::toggled, this, nota);
    connect(tuttiLivelli1_, &QCheckBox::toggled, this, &DistintaBase::TuttiLivelli_Click);
    return p;
}

QWidget* DistintaBase::creaEditor() {
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    label7_ = etichetta(p, "Label7");
    l->addWidget(label7_);
    sstab2_ = new QWidget(p);
    // A plain container for everything that needs an open bill. `MostraPaginaDistinta` shows it
    // and `ChiudeDistinta` hides it, while "Conferma" and "Chiudi" stay outside it.
    sstab2_->setObjectName(QStringLiteral("SSTab2"));
    auto* l2 = new QVBoxLayout(sstab2_);
    nuovaRiga_ = nuovoPulsante(sstab2_, QStringLiteral("PNuovaRigaDb"), QStringLiteral("Nuova Riga"));
    l2->addLayout(allineati<QHBoxLayout>({nuovaRiga_}));
    grigliaRigheDB_ = new Grid(sstab2_, QStringLiteral("GrigliaRigheDB"));
    grigliaRigheDB_->setRicerca(false);
    grigliaRigheDB_->setFormattazione(false);
    grigliaRigheDB_->setDecimaliCurrency(4);
    grigliaRigheDB_->setLunMemo(40);
    grigliaRigheDB_->setAdattaColonne(true);
    grigliaRigheDB_->setCampoIngresso(QStringLiteral("posi"));
    // A chosen row comes back as its `num`, the identity within the work copy, and
    // `GrigliaRigheDB_Trovato` looks it up by that. The position would not do as an identity,
    // because the user can edit it.
    grigliaRigheDB_->setCampoRitorno(QStringLiteral("num"));
    l2->addWidget(grigliaRigheDB_, 1);

    frameRigaDB_ = riquadro(sstab2_, QString(), "FrameRigaDB");
    auto* g = new QGridLayout(frameRigaDB_);
    posiDB_ = shell::nuovoCampo(frameRigaDB_, QStringLiteral("PosiDB"), QStringLiteral("Posizione"), 10);
    codiceRigaDB_ = shell::nuovaRicerca(frameRigaDB_, QStringLiteral("CodiceRigaDB"), QStringLiteral("Prodotto"),
                                        QStringLiteral("zcodiciriga"),
                                        {.descr1 = QStringLiteral("Descrizione"),
                                         .lunCod = 14,
                                         .lunDescr = 30,
                                         .eventoLibero = QStringLiteral("archivio prodotti"),
                                         .eventoBinocolo = true});
    codiceRigaDB_->setMaiuscolo(true);
    quantitaDB_ = shell::nuovoCampo(frameRigaDB_, QStringLiteral("QuantitaDB"), QStringLiteral("Quantità"), 4);
    noteDB_ = shell::nuovoCampo(frameRigaDB_, QStringLiteral("NoteDB"), QStringLiteral("Note"), 17);
    nuovaVecchia_ = etichetta(frameRigaDB_, "L_nuova_vecchiarigaDB");
    confermaRiga_ = nuovoPulsante(frameRigaDB_, QStringLiteral("ConfermaRigaDB"), QStringLiteral("Conferma Riga"));
    auto* eliminaRiga = nuovoPulsante(frameRigaDB_, QStringLiteral("EliminaRigaDB"), QStringLiteral("Elimina Riga"));
    g->addWidget(posiDB_, 0, 0);
    g->addWidget(codiceRigaDB_, 0, 1, 1, 3);
    g->addWidget(quantitaDB_, 1, 0);
    g->addWidget(noteDB_, 1, 1, 1, 3);
    g->addWidget(confermaRiga_, 2, 0);
    g->addWidget(eliminaRiga, 2, 1);
    g->addWidget(nuovaVecchia_, 2, 2);
    frameRigaDB_->hide();
    // Sends the keys of the row's frame through `eventFilter` of this window, where the row's
    // shortcuts are matched to its actions.
    windows::filtraTastiRiga(frameRigaDB_, this);
    l2->addWidget(frameRigaDB_);
    shell::decimaliDaiCampi(*grigliaRigheDB_, *frameRigaDB_, {{"Quantita", "QuantitaDB"}});

    auto* frame5 = riquadro(sstab2_, QStringLiteral("eliminazione di tutta la db"), "Frame5");
    auto* eliminaTutte = nuovoPulsante(frame5, QStringLiteral("EliminoComponenti"), QStringLiteral("    Elimina"));
    allineati<QHBoxLayout>({eliminaTutte}, frame5);
    l2->addWidget(frame5);
    l->addWidget(sstab2_, 1);

    auto* conferma = nuovoPulsante(p, QStringLiteral("Conferma"), QStringLiteral("Conferma"));
    auto* chiudi = nuovoPulsante(p, QStringLiteral("Chiudi"), QStringLiteral("Chiudi senza conferma"));
    l->addLayout(allineati<QHBoxLayout>({conferma, chiudi}));

    connect(nuovaRiga_, &QPushButton::clicked, this, &DistintaBase::PNuovaRigaDb_Click);
    connect(grigliaRigheDB_, &Grid::Trovato, this, [this](const QVariant& v) { GrigliaRigheDB_Trovato(v); });
    connect(confermaRiga_, &QPushButton::clicked, this, &DistintaBase::ConfermaRigaDB_Click);
    connect(eliminaRiga, &QPushButton::clicked, this, &DistintaBase::EliminaRigaDB_Click);
    connect(eliminaTutte, &QPushButton::clicked, this, &DistintaBase::EliminoComponenti_Click);
    connect(conferma, &QPushButton::clicked, this, &DistintaBase::Conferma_Click);
    connect(chiudi, &QPushButton::clicked, this, &DistintaBase::Chiudi_Click);
    // Puts the unit of the component found into the caption: with "kg" it reads "Quantita kg".
    // `ApreRigaDistinta` takes the unit away again for a new row, which has no component yet.
    connect(codiceRigaDB_, &Rt::Trovato, this, [this](const QVariant& v) {
        quantitaDB_->setCaption(QStringLiteral("Quantita ") + datoProdotto(v, QStringLiteral("um")).toString());
    });
    connect(codiceRigaDB_, &Rt::BinocoloClick, this,
            [this](bool filtra) { shell::FATT::ApreVisCodiciRiga(ge_, codiceRigaDB_, filtra); });
    // The event text of the "..." button was already given with the options above, so only the
    // connection is needed here; `prodottoInArchivio` does both for the other fields.
    apreArchivioDa(codiceRigaDB_);
    return p;
}

void DistintaBase::creaValorizzazione(QGroupBox* frame3) {
    auto* f = new QVBoxLayout(frame3);
    daCodiceRiga_ =
        codiceProdotto(frame3, "DaCodiceRiga", QStringLiteral("Da prodotto"), QStringLiteral("zCodiciRigaConDb"));
    aaCodiceRiga_ =
        codiceProdotto(frame3, "AaCodiceRiga", QStringLiteral("a prodotto"), QStringLiteral("zCodiciRigaConDb"));
    // The two ends of the range are limits and not items to open, so the fields may be left with a
    // code that is not in the archive.
    for (Rt* r : {daCodiceRiga_, aaCodiceRiga_})
        r->setEsciAncheSeNonEsiste(true);
    soloCategoriaMag_ = shell::nuovaRicerca(frame3, QStringLiteral("SoloCategoriaMag"),
                                            QStringLiteral("Solo Categoria"), QStringLiteral("CategorieMag"));
    // Neither button is checked here: `Form_Load` picks one from the configuration.
    optCostoUltimo_ = opzione(frame3, "OptCostoUltimo", QStringLiteral("Costo Ultimo"));
    optCostoMedio_ = opzione(frame3, "OptCostoMedio", QStringLiteral("Costo Medio"));
    aggCosto_ = casella(frame3, "AggCosto",
                        QStringLiteral("Riaggiorno il costo da db sull'archivio prodotti (casella 'costo digitato')"));
    auto* conferma = nuovoPulsante(frame3, QStringLiteral("StampaCosti"), QStringLiteral("Conferma"));
    auto* chiudi = chiudePagina(frame3, "Command4");
    for (QWidget* w : std::initializer_list<QWidget*>{daCodiceRiga_, aaCodiceRiga_, soloCategoriaMag_, optCostoUltimo_,
                                                      optCostoMedio_, aggCosto_, conferma, chiudi})
        f->addWidget(w);
    connect(conferma, &QPushButton::clicked, this, &DistintaBase::StampaCosti_Click);
}

// Builds the replacement page and also installs the focus handler that serves the where-used page,
// so removing this page would take the clearing of that grid with it.
void DistintaBase::creaSostituzione(QGroupBox* frame4) {
    auto* f = new QGridLayout(frame4);
    daProdotto2_ = codiceProdotto(frame4, "DaProdotto2", QStringLiteral("Vecchio prodotto"),
                                  QStringLiteral("zCodiciRigaCheEntranoInDb"));
    aaProdotto2_ =
        codiceProdotto(frame4, "AaProdotto2", QStringLiteral("Nuovo prodotto"), QStringLiteral("zcodiciriga"));
    check2_ = casella(frame4, "Check2", QStringLiteral("Chiedo Si/No ad ogni elemento"));
    auto* anteprima = nuovoPulsante(frame4, QStringLiteral("Anteprima2"), QStringLiteral("Anteprima"));
    auto* conferma = nuovoPulsante(frame4, QStringLiteral("SostituzioneDB"), QStringLiteral("Conferma"));
    auto* chiudi = chiudePagina(frame4, "Command5");
    grid2_ = elenco(frame4, "Grid2", QStringLiteral("CODICERIGA"));
    // Hidden until `Anteprima2_Click` fills it, as there is no component to list before then.
    grid2_->hide();
    f->addWidget(daProdotto2_, 0, 0, 1, 3);
    f->addWidget(aaProdotto2_, 1, 0, 1, 3);
    f->addWidget(check2_, 2, 0, 1, 3);
    f->addWidget(anteprima, 3, 0);
    f->addWidget(conferma, 3, 1);
    f->addWidget(chiudi, 3, 2);
    f->addWidget(grid2_, 4, 0, 1, 3);
    connect(anteprima, &QPushButton::clicked, this, &DistintaBase::Anteprima2_Click);
    connect(conferma, &QPushButton::clicked, this, &DistintaBase::SostituzioneDB_Click);
    // Listens to the whole application, since the widget that takes the focus lies inside the `Rt`
    // and not on this window directly. `ora` is null when the focus leaves the application, hence
    // the tests. Going back to the old product's field hides a preview that may no longer match
    // its code.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ora) {
        if (ora && daProdotto2_->isAncestorOf(ora))
            grid2_->hide();
        else if (ora && codiceRigaImpl_->isAncestorOf(ora)) {
            // `WHERE 0` matches no row, so the grid is emptied without touching its database. The
            // saved uses are dropped with it, and `StampaImpl_Click` then passes an empty list
            // until `Command9_Click` has run again.
            gridImpl_->setRecordSource(QStringLiteral("SELECT COD FROM CodiciRiga WHERE 0"));
            gridImpl_->Refresh(true);
            impieghi_.clear();
        }
    });
}

// The grid returns the `cod` column, the product whose bill holds the component, and
// `GridImpl_Trovato` carries it to the start page.
void DistintaBase::creaImplosione(QGroupBox* frame2) {
    auto* f = new QGridLayout(frame2);
    codiceRigaImpl_ = prodottoInArchivio(frame2, "CodiceRigaImpl", QStringLiteral("prodotto"),
                                         QStringLiteral("zCodiciRigaCheEntranoInDb"));
    auto* visualizza = nuovoPulsante(frame2, QStringLiteral("Command9"), QStringLiteral("visualizza implosione"));
    gridImpl_ = elenco(frame2, "GridImpl", QStringLiteral("cod"));
    auto* label2 = etichetta(frame2, "Label2", QStringLiteral("doppio click per vedere la distinta"));
    auto* stampa = nuovoPulsante(frame2, QStringLiteral("StampaImpl"), QStringLiteral("Stampa"));
    auto* chiudi = chiudePagina(frame2, "Command8");
    f->addWidget(codiceRigaImpl_, 0, 0, 1, 2);
    f->addWidget(visualizza, 0, 2);
    f->addWidget(gridImpl_, 1, 0, 1, 3);
    f->addWidget(label2, 2, 0);
    f->addWidget(stampa, 2, 1);
    f->addWidget(chiudi, 2, 2);
    connect(visualizza, &QPushButton::clicked, this, &DistintaBase::Command9_Click);
    connect(gridImpl_, &Grid::Trovato, this, [this](const QVariant& v) { GridImpl_Trovato(v); });
    connect(stampa, &QPushButton::clicked, this, &DistintaBase::StampaImpl_Click);
}

// A function's page: its one frame, filling the page or at its top, laid out by `crea`.
QWidget* DistintaBase::paginaFunzione(const QString& titolo, const char* nome, bool riempie,
                                      void (DistintaBase::*crea)(QGroupBox*)) {
    // The frame exists before `crea` runs, because `crea` parents its widgets to it and gives it
    // its layout. A frame that does not fill the page gets a stretch below, which keeps it at the
    // top at its own height.
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    auto* frame = riquadro(p, titolo, nome);
    (this->*crea)(frame);
    l->addWidget(frame, riempie ? 1 : 0);
    if (!riempie)
        l->addStretch(1);
    return p;
}

// The "chiudi" of a function's page: back to the first page.
QPushButton* DistintaBase::chiudePagina(QWidget* parent, const char* nome) {
    auto* b = nuovoPulsante(parent, QString::fromLatin1(nome), QStringLiteral("chiudi"));
    connect(b, &QPushButton::clicked, this, [this] { vaiPagina(Apertura); });
    return b;
}

// An item field whose "..." button opens the items window.
Rt* DistintaBase::prodottoInArchivio(QWidget* parent, const char* nome, const QString& caption,
                                     const QString& sorgente) {
    // The event text must be set as well as the connection made: the text belongs to the field,
    // while `apreArchivioDa` only says what happens when the event arrives.
    Rt* r = codiceProdotto(parent, nome, caption, sorgente);
    r->setGeneraEventoLibero(QStringLiteral("archivio prodotti"));
    apreArchivioDa(r);
    return r;
}

// The "..." button of an item field opens the items window on its code.
void DistintaBase::apreArchivioDa(Rt* campo) {
    // The code is read when the button is pressed, not when the field is built, so the items
    // window is given what the field holds at that moment.
    connect(campo, &Rt::EventoLibero, this, [this, campo] {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("CodiciRiga"), campo->Value());
    });
}

// ---- loading and closing

void DistintaBase::Form_Load() {
    // Prepares the window once: databases first, then the fields and grids that point at them,
    // then `distinta_`, and last the closed state. `ChiudeDistinta` comes late because it already
    // uses the scratch table and the editor.
    const QString percorso = ge_.Db(QStringLiteral("CONTABILITA"));
    ditta_ = ge_.E().OpenDatabase(percorso, &ge_);
    // Reaches the item fields of every page, as all pages hang under this window by now. A field
    // created after this loop would have to be given the path by itself.
    for (Rt* r : findChildren<Rt*>())
        r->setDatabaseName(percorso);
    label1_->clear();
    percorsoLocale_ = ge_.NomeDbLocale(1, kFinestra);
    // The scratch table is created through `ditta_` in the local database and opened only
    // afterwards. The two columns added below are the ones `mostraRighe` fills from the item
    // archive so that the grid can show them without a join between databases.
    ditta_->CreaRs(percorsoLocale_, QStringLiteral("DB_R"), QStringLiteral("COD"));
    locale_ = ge_.E().OpenDatabase(percorsoLocale_, &ge_);
    locale_->Execute(QStringLiteral("ALTER TABLE DB_R ADD COLUMN Descrizione MEMO"));
    locale_->Execute(QStringLiteral("ALTER TABLE DB_R ADD COLUMN UM TEXT(10)"));
    grigliaRigheDB_->setDatabaseName(percorsoLocale_);
    grigliaRigheDB_->setRecordSource(kSqlRighe);
    for (Grid* g : {grid2_, gridImpl_})
        g->setDatabaseName(percorso);
    // The setting counts as true when its number rounds to something other than zero: "1" selects
    // the average cost, while "0", "0.2" or a text that is no number select the last cost.
    const bool medio =
        qRound(ge_.readinifile(QStringLiteral("config"), QStringLiteral("DbCostoMedio"), ge_.dbx).toDouble()) != 0;
    (medio ? optCostoMedio_ : optCostoUltimo_)->setChecked(true);
    // `Distinta` keeps a reference to `*ditta_`, so it is made after the database is open and
    // `Form_Unload` destroys it before closing.
    distinta_ = std::make_unique<Distinta>(ge_, *ditta_);
    raggruppo_->setEnabled(false);
    sstab3_->setCurrentIndex(0);
    ChiudeDistinta();
    rt3_->setFocus();
}

// Returning false keeps the window open. With unsaved changes the user has to pass through
// "Conferma" or "Chiudi senza conferma", so nothing is stored or dropped by merely closing. The
// null test covers a window whose `Form_Load` has not made `distinta_`.
bool DistintaBase::Form_QueryUnload() {
    if (distinta_ && distinta_->modificata()) {
        mostra(QStringLiteral("Potrebbero essere stati effettuati inserimenti/variazioni, è necessario premere "
                              "'conferma' o 'chiudi senza confermare'"));
        return false;
    }
    return true;
}

// The order matters: `ChiudeDistinta` still empties the scratch table and lets the bill go,
// `distinta_` refers to `ditta_` and must end before it, and the databases close last.
void DistintaBase::Form_Unload() {
    ChiudeDistinta();
    distinta_.reset();
    if (locale_)
        locale_->mClose();
    if (ditta_)
        ditta_->mClose();
}

// ---- pages

void DistintaBase::vaiPagina(int pagina) {
    sstab1_->setCurrentIndex(pagina); // SSTab1_Click follows
}

// Reacts only when the editor is the page being left. `MostraPaginaDistinta` turns the page back
// and so sets this off again, but then `precedente` is another page and the call ends at once.
void DistintaBase::SSTab1_Click(int precedente) {
    if (precedente != Editor)
        return;
    if (distinta_->modificata()) {
        mostra(QStringLiteral("Potrebbero essere stati effettuati inserimenti/variazioni, è necessario confermare o "
                              "annullare le variazioni"));
        MostraPaginaDistinta();
    } else {
        // An unchanged bill is closed on leaving, so it is not held against other workstations
        // while the user is elsewhere. `ChiudeDistinta` also turns to the start page, whichever
        // page was asked for.
        ChiudeDistinta();
    }
}

// Undoes what `ChiudeDistinta` did to the editor's tab, making it visible and enabled before
// turning to it. It loads nothing: `SSTab1_Click` uses it to return to a bill whose fields and
// rows are still in place.
void DistintaBase::MostraPaginaDistinta() {
    sstab1_->setTabVisible(Editor, true);
    sstab1_->setTabEnabled(Editor, true);
    sstab1_->setCurrentIndex(Editor);
    sstab2_->show();
}

// Drops unsaved changes without asking; callers that must ask do so first. It can also be called
// with no bill open, as `Form_Load` does, and the null tests let it run when the databases were
// never opened.
void DistintaBase::ChiudeDistinta() {
    sstab1_->setTabCaption(Editor, QString());
    // Must come before the tab changes below: leaving the editor runs `SSTab1_Click`, which would
    // bring the page back if the bill still counted as modified. That handler may call this method
    // a second time, and the repeated steps then find the bill already closed.
    if (distinta_)
        distinta_->chiude();
    if (locale_)
        locale_->Execute(QStringLiteral("DELETE FROM DB_R"));
    sstab2_->hide();
    sstab1_->setTabEnabled(Editor, false);
    sstab1_->setCurrentIndex(Apertura);
    sstab1_->setTabVisible(Editor, false);
    frameRigaDB_->hide();
    rt1_->setValue(QString());
}

// ---- open and new

void DistintaBase::Apri_Click() {
    apreDa(rt3_);
}

// A product that already has a bill gets it loaded: "Nuovo" opens as "Apri" does.
void DistintaBase::Command6_Click() {
    apreDa(rt2_);
}

void DistintaBase::apreDa(Rt* campo) {
    // Common to "Apri" and "Nuovo", which differ only in the field that gives the code. An empty
    // code is refused here with a message; `ApreDistinta` would just return.
    const QString cod = campo->Value().toString();
    if (cod.isEmpty()) {
        mostra(QStringLiteral("digitare un codice prodotto"));
        return;
    }
    rt1_->setValue(cod);
    ApreDistinta();
}

void DistintaBase::ApreDistinta() {
    const QString cod = rt1_->Value().toString();
    if (cod.isEmpty())
        return;
    // `apri` may refuse without a text when the user has already been told; `riesce` then shows
    // nothing more. Either way `rt1_` is emptied and the start page stays.
    if (!riesce([&] { return distinta_->apri(cod); })) {
        rt1_->setValue(QString());
        return;
    }
    // The rows are in the grid before the page is shown, and the label below doubles as the tab's
    // caption.
    mostraRighe();
    MostraPaginaDistinta();
    label7_->setText(distinta_->prodotto() + u' ' +
                     primaRiga(datoProdotto(cod, QStringLiteral("Descrizione")).toString()));
    sstab1_->setTabCaption(Editor, label7_->text());
    nuovaRiga_->setFocus();
}

void DistintaBase::mostraRighe(const QVariant& posi) {
    // Rewrites the whole scratch table from the work copy, so it has to be called after each
    // change to the rows or the grid shows the old ones. The stored bill is not touched. With a
    // valid `posi` the grid is then moved to that position; without one it is only refreshed.
    locale_->Execute(QStringLiteral("DELETE FROM DB_R"));
    for (const RigaLavoro& r : distinta_->righe())
        locale_->Execute(QStringLiteral("INSERT INTO DB_R (num, Cod, Posi, CodiceRiga, Quantita, Note, Descrizione, "
                                        "UM) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {r.num, distinta_->prodotto(), r.Posi, r.CodiceRiga, QVariant::fromValue(r.Quantita), r.Note,
                          primaRiga(datoProdotto(r.CodiceRiga, QStringLiteral("Descrizione")).toString()),
                          datoProdotto(r.CodiceRiga, QStringLiteral("UM"))});
    grigliaRigheDB_->Refresh(true);
    if (posi.isValid())
        grigliaRigheDB_->SettaText1(posi);
}

// ---- rows

bool DistintaBase::rigaAperta() {
    // True when the row's frame is still open, and callers then stop. This keeps a second row from
    // replacing the fields of one that has not been confirmed.
    return ge_.RigaAperta(frameRigaDB_, QString(), true);
}

void DistintaBase::PNuovaRigaDb_Click() {
    if (!distinta_->aperta() || rigaAperta())
        return;
    RigaLavoro r;
    // Only the position is proposed. `num` stays 0, and the row does not enter the work copy until
    // it is confirmed, so giving it up leaves nothing to undo.
    r.Posi = distinta_->posizioneNuova();
    ApreRigaDistinta(r, true);
}

void DistintaBase::GrigliaRigheDB_Trovato(const QVariant& num) {
    if (rigaAperta())
        return;
    const RigaLavoro* r = distinta_->riga(num.toInt());
    // A number that is not in the work copy opens nothing.
    if (!r)
        return;
    ApreRigaDistinta(*r, false);
}

// Fills the frame from a copy of the values; edits stay in the fields until
// `ConfermaRigaDB_Click`. `numAperta_` is 0 for a new row, which is how `confermaRiga` tells it
// from a change to an existing one.
void DistintaBase::ApreRigaDistinta(const RigaLavoro& r, bool nuova) {
    rigaNuova_ = nuova;
    numAperta_ = nuova ? 0 : r.num;
    posiDB_->setValue(r.Posi);
    codiceRigaDB_->setValue(r.CodiceRiga);
    quantitaDB_->setValue(QVariant::fromValue(r.Quantita));
    noteDB_->setValue(r.Note);
    if (nuova)
        quantitaDB_->setCaption(QStringLiteral("Quantita"));
    nuovaVecchia_->setText(nuova ? QStringLiteral("nuova riga") : QString());
    // Taken by reading the fields back after they are filled, not from `r`, so that a later
    // comparison sets field values against field values and any conversion made by a field does
    // not look like an edit.
    rigaApertura_ = valoriRiga();
    frameRigaDB_->show();
    // A new row starts at its component. An existing one starts on the confirm button, ready to be
    // confirmed as it is.
    if (nuova)
        codiceRigaDB_->setFocus();
    else
        confermaRiga_->setFocus();
}

QVariantList DistintaBase::valoriRiga() const {
    return {posiDB_->Value(), codiceRigaDB_->Value(), quantitaDB_->Value(), noteDB_->Value()};
}

bool DistintaBase::eventFilter(QObject* watched, QEvent* event) {
    // A function that builds the actions, handed over as such, so they are made only when the key
    // handling asks for them and not at every event that passes through the filter.
    const auto azioni = [this] {
        return windows::AzioniRiga{.aperta = [this] { return frameRigaDB_->isVisible(); },
                                   .conferma = [this] { ConfermaRigaDB_Click(); },
                                   .nuova = [this] { PNuovaRigaDb_Click(); },
                                   .intatta = [this] { return !rigaNuova_ || valoriRiga() == rigaApertura_; },
                                   .lascia =
                                       [this] {
                                           frameRigaDB_->hide();
                                           nuovaRiga_->setFocus();
                                       },
                                   .elimina = [this] { EliminaRigaDB_Click(); }};
    };
    // A handled key goes no further; everything else is left to the base window's filter.
    if (windows::tastoRigaFiltrato(frameRigaDB_, watched, event, azioni))
        return true;
    return FinestraFiglia::eventFilter(watched, event);
}

void DistintaBase::ConfermaRigaDB_Click() {
    RigaLavoro r;
    // 0 for a new row, otherwise the row to be replaced.
    r.num = numAperta_;
    r.Posi = posiDB_->Value().toInt();
    r.CodiceRiga = codiceRigaDB_->Value().toString();
    r.Quantita = quantitaDB_ ? quantitaDi(quantitaDB_) : Money();
    r.Note = noteDB_->Value().toString();
    // When the row is refused the frame stays open with what was typed. Answering No to the
    // question on a component already in the bill is a refusal too, with no text, so no second
    // message follows.
    if (!riesce([&] { return distinta_->confermaRiga(r, [this](const QString& d) { return chiede(d); }); }))
        return;
    // The grid is moved to the row just confirmed, whose place may have changed with its position.
    mostraRighe(r.Posi);
    frameRigaDB_->hide();
    nuovaRiga_->setFocus();
}

void DistintaBase::EliminaRigaDB_Click() {
    if (!chiede(QStringLiteral("Conferma eliminazione RIGA ?")))
        return;
    // A new row is not yet in the work copy, so closing the frame is enough to discard it; only an
    // existing row is deleted and the grid rebuilt.
    if (!rigaNuova_) {
        distinta_->eliminaRiga(numAperta_);
        mostraRighe();
    }
    frameRigaDB_->hide();
    nuovaRiga_->setFocus();
}

void DistintaBase::EliminoComponenti_Click() {
    if (!chiede(QStringLiteral("Conferma eliminazione ?")))
        return;
    platform::WaitCursor attesa;
    // Empties the work copy only. The stored rows remain until "Conferma", and "Chiudi senza
    // conferma" still brings the bill back as it was.
    distinta_->eliminaTutte();
    // The frame is closed because the row it may show no longer exists.
    frameRigaDB_->hide();
    mostraRighe();
}

// ---- save

void DistintaBase::Conferma_Click() {
    // With nothing to save the bill is closed without a write or a log entry. Otherwise a row
    // still open stops the save, since its fields are not in the work copy and would be left out.
    if (!distinta_->modificata()) {
        ChiudeDistinta();
        rt2_->setFocus();
        return;
    }
    if (rigaAperta())
        return;
    // A copy, because `prodotto()` returns a reference into `distinta_` and the code is still
    // needed after the save for the log and the start page.
    const QString cod = distinta_->prodotto();
    // When the save is refused the editor stays open with its changes, so the user can try again.
    if (!riesce([this] { return distinta_->registra(); }))
        return;
    ge_.MSGDocMemRegular(QString(), cod, QStringLiteral("interimento/modifiche DB"));
    rt2_->setValue(QString());
    rt3_->setValue(QString());
    // The tree is drawn from stored bills and could now show the rows as they were before the
    // save.
    tvDB_->clear();
    // Asked of the database after the save, because a bill saved with no rows leaves none in
    // `db_r`. The code then goes to the "Nuovo" field; with at least one row it goes to the "Apri"
    // field.
    const bool haDistinta = ge_.Esiste(*ditta_, QStringLiteral("db_r"), QStringLiteral("cod"), cod);
    (haDistinta ? rt3_ : rt2_)->setValue(cod);
    ChiudeDistinta();
    rt2_->setFocus();
}

void DistintaBase::Chiudi_Click() {
    // Closes without a question, as the button's caption already says that changes are dropped.
    ChiudeDistinta();
    rt3_->setFocus();
}

// ---- tree

void DistintaBase::Visualizza_Click() {
    const QString cod = rt3_->Value().toString();
    if (cod.isEmpty())
        return;
    // Declared outside the block so that the warnings after it can read the count once the wait
    // cursor is gone.
    Esplosione e;
    {
        platform::WaitCursor attesa;
        tvDB_->clear();
        // Reads the stored bills, so changes still in an editor do not appear in the tree.
        const Distinte d = Distinte::Leggi(*ditta_, cod);
        e = Esplodi(d, cod, true);
        const QString picture = QStringLiteral("$$$$$$$$$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ $$$$$$$$ q.") +
                                items::SettaMaschere(ge_).Quantita;
        // Nodes hang off their parents by index: item codes never serve as keys.
        auto* radice = new QTreeWidgetItem(tvDB_, QStringList{cod});
        // Runs parallel to `e.righe`: entry i is the node of row i. This needs a parent to come
        // before its children. With `Padre` values -1, 0, 0 the first row hangs off the root and
        // the next two off node 0.
        std::vector<QTreeWidgetItem*> nodi;
        nodi.reserve(e.righe.size());
        for (const RigaEsplosa& r : e.righe) {
            const Prodotto p = d.prodotto(r.Riga.CodiceRiga);
            // The numbers 1 to 4 are the fields of the picture in order: code, description, unit
            // and quantity. Adding a column means changing both the picture and these values.
            tamrisk::FieldValues v;
            v.set(1, r.Riga.CodiceRiga);
            v.set(2, primaRiga(p.Descrizione));
            v.set(3, p.UM.isEmpty() ? QString() : QStringLiteral("um ") + p.UM);
            v.set(4, QVariant::fromValue(r.Riga.Quantita));
            auto* nodo = new QTreeWidgetItem(r.Padre < 0 ? radice : nodi[size_t(r.Padre)],
                                             QStringList{tamrisk::formatPicture(picture, v)});
            // The counter is not reset when the tree is cleared, so numbers go on from one tree to
            // the next.
            nodo->setData(0, Qt::UserRole, ++nodi_);
            nodi.push_back(nodo);
        }
        radice->setExpanded(true);
    }
    // One message for each branch counted as too deep, so a count of 2 gives two messages, shown
    // after the tree is already complete.
    for (int i = 0; i < e.troppiLivelli; ++i)
        platform::dialogs().message(QStringLiteral("troppi livelli di DB"), ge_.captionPrincipale(),
                                    platform::Buttons::Ok, platform::Icon::Exclamation);
}

// ---- prints

QString DistintaBase::prodottoDaStampare() {
    // Returns the empty code after the message; callers test for it and stop.
    const QString cod = rt3_->Value().toString();
    if (cod.isEmpty())
        mostra(QStringLiteral("inserire codice prodotto"));
    return cod;
}

void DistintaBase::stampaConAvvisi(const std::function<EsitoStampa(Mpu&)>& stampa) {
    // Filled by the callback inside the print job and read after it. When `windows::stampa`
    // returns false no warnings are given; otherwise they follow the print, one for each branch
    // too deep and a single one listing the products whose quantity was out of scale.
    EsitoStampa e;
    if (!windows::stampa(ge_, {}, [&](Mpu& mpu) { e = stampa(mpu); }))
        return;
    for (int i = 0; i < e.troppiLivelli; ++i)
        mostra(QStringLiteral("troppi livelli di DB (potrebbe esitere un prodotto che contiene se stesso)"));
    if (!e.fuoriScala.isEmpty())
        mostra(QStringLiteral("quantità fuori scala (non calcolata) per:\n") + e.fuoriScala.join(u'\n'));
}

void DistintaBase::StampaDB_Click() {
    OpzioniStampaDistinta o;
    // The options are read from the widgets before the job starts and passed on as plain values.
    o.Cod = prodottoDaStampare();
    if (o.Cod.isEmpty())
        return;
    o.TuttiLivelli = tuttiLivelli2_->isChecked();
    o.Costi = stampoCosti_->isChecked();
    stampaConAvvisi([&](Mpu& mpu) { return StampaDistinta(ge_, *ditta_, mpu, items::SettaMaschere(ge_), o); });
}

void DistintaBase::TuttiLivelli_Click() {
    // Grouping applies only to a calculation on all levels. Disabling a check box leaves its tick
    // in place, so it is cleared too; otherwise `StampaFabb_Click` would still read it as chosen.
    raggruppo_->setEnabled(tuttiLivelli1_->isChecked());
    if (!tuttiLivelli1_->isChecked())
        raggruppo_->setChecked(false);
}

void DistintaBase::StampaFabb_Click() {
    OpzioniFabbisogni o;
    o.Cod = prodottoDaStampare();
    if (o.Cod.isEmpty())
        return;
    o.Quantita = quantitaDi(q_);
    // Covers both a typed zero and a field with no usable value, which `quantitaDi` turns into a
    // default amount.
    if (o.Quantita.isZero()) {
        mostra(QStringLiteral("inserire quantità"));
        return;
    }
    o.TuttiLivelli = tuttiLivelli1_->isChecked();
    o.SoloMancanti = soloMancanti_->isChecked();
    o.Raggruppo = raggruppo_->isChecked();
    stampaConAvvisi([&](Mpu& mpu) {
        // Calculated inside the job, so a job that does not start costs no calculation.
        const Fabbisogni f = CalcolaFabbisogni(*ditta_, ge_.Anno, o);
        return StampaFabbisogni(ge_, *ditta_, mpu, items::SettaMaschere(ge_), o, f);
    });
}

// ---- copy

void DistintaBase::SdoppiamentoDB_Click() {
    const QString sorgente = rt3_->Value().toString();
    const QString destinazione = prodottoDest_->Value().toString();
    // An `Esito` that holds something is a refusal, and an empty one means the step may go on. The
    // checks come before the rights and the question, so the user is not asked to confirm a copy
    // that cannot be made.
    if (quendal::Esito e = ControllaCopia(*ditta_, sorgente, destinazione)) {
        mostra(e->messaggio);
        return;
    }
    if (!ge_.dirittiSufficienti(kDirittiScrittura))
        return;
    // Only a notice: an existing bill does not stop the copy, and the user can still refuse at the
    // question that follows.
    if (ge_.Esiste(*ditta_, QStringLiteral("db_r"), QStringLiteral("cod"), destinazione))
        mostra(QStringLiteral("il prodotto ") + destinazione +
               QStringLiteral(" ha gia DB\nquindi la DB del prodotto ") + sorgente + QStringLiteral(" verrà accodata"));
    if (!chiede(QStringLiteral("Conferma SDOPPIAMENTO DB ?")))
        return;
    const bool ogniRiga = check1_->isChecked();
    // The function decides row by row whether it is copied. Without the tick it accepts each row;
    // with it, a No leaves out that row and not the whole copy.
    const quendal::Esito e = CopiaDistinta(ge_, *ditta_, sorgente, destinazione, [&](const RigaDistinta& r) {
        if (!ogniRiga)
            return true;
        const QString descrizione = datoProdotto(r.CodiceRiga, QStringLiteral("descrizione")).toString();
        return chiede(QStringLiteral("Aggiungo componente ") + r.CodiceRiga + u' ' + descrizione +
                      QStringLiteral("\nquantità ") + r.Quantita.toItalian(4));
    });
    if (e) {
        // A refusal without text has nothing to add, but it still returns here, so "Sdoppiamento
        // eseguito" is shown only after a copy that went through.
        if (!e->messaggio.isEmpty())
            mostra(e->messaggio);
        return;
    }
    mostra(QStringLiteral("Sdoppiamento eseguito"));
}

// ---- replacement

void DistintaBase::Anteprima2_Click() {
    // Lists the stored rows that use the old component. The code is passed as a parameter, so its
    // characters cannot disturb the query. `SostituzioneDB_Click` uses the same list before and
    // after its work.
    grid2_->show();
    grid2_->setRecordSource(QStringLiteral("SELECT COD, QUANTITA, CODICERIGA, NOTE FROM Db_r WHERE CodiceRiga = ? "
                                           "ORDER BY COD"),
                            {daProdotto2_->Value().toString()});
    grid2_->Refresh(true);
}

void DistintaBase::SostituzioneDB_Click() {
    const QString vecchio = daProdotto2_->Value().toString();
    const QString nuovo = aaProdotto2_->Value().toString();
    if (vecchio.isEmpty()) {
        mostra(QStringLiteral("inserire il vecchio prodottoo"));
        return;
    }
    if (!ge_.dirittiSufficienti(kDirittiScrittura))
        return;
    // An empty new product means removal from every bill, so it needs its own confirmation in
    // addition to the general one below.
    if (nuovo.isEmpty() &&
        !chiede(QStringLiteral("se si lascia in bianco la casella 'con il prodotto 'nuovo prodotto' il codice ") +
                vecchio + QStringLiteral(" viene eliminato da tutte le DB\nProseguo ?")))
        return;
    if (quendal::Esito e = ControllaSostituzione(*ditta_, vecchio)) {
        mostra(e->messaggio);
        return;
    }
    if (!chiede(QStringLiteral("Conferma SOSTITUZIONE DB ?")))
        return;
    // Shows the rows concerned before the questions on single rows begin.
    Anteprima2_Click();
    const bool ogniRiga = check2_->isChecked();
    // `nuovo` may be empty and then removes the component. With the tick set, a No keeps that row
    // as it is; the last function shows the notices given along the way.
    const quendal::Esito e = SostituisciComponente(
        ge_, *ditta_, vecchio, nuovo,
        [&](const RigaImpiego& r) {
            if (!ogniRiga)
                return true;
            const QString descrizione = datoProdotto(r.Cod, QStringLiteral("descrizione")).toString();
            return chiede(QStringLiteral("prodotto ") + r.Cod + u' ' + descrizione + QStringLiteral("\nquantità ") +
                          r.Riga.Quantita.toItalian(4));
        },
        [this](const QString& t) { mostra(t); });
    if (e && !e->messaggio.isEmpty())
        mostra(e->messaggio);
    // Read again whatever the outcome: after a replacement the list holds the rows still using the
    // old component, and after a refusal it shows the bills as they remain.
    Anteprima2_Click();
}

// ---- where-used

void DistintaBase::Command9_Click() {
    const QString cod = codiceRigaImpl_->Value().toString();
    if (cod.isEmpty()) {
        mostra(QStringLiteral("impostare un codice prodotto"));
        return;
    }
    // The code is saved together with its uses, so that `StampaImpl_Click` can tell whether the
    // list still belongs to the code in the field.
    componenteImpl_ = cod;
    impieghi_ = Implosione(*ditta_, cod);
    // The grid runs its own query for display, while `impieghi_` feeds the print. The join adds
    // the description of the product that holds the component, not that of the component itself.
    gridImpl_->setRecordSource(QStringLiteral("SELECT d.COD, c.Descrizione, d.Quantita, d.Note, d.posi FROM Db_r d "
                                              "JOIN CodiciRiga c ON c.COD = d.COD WHERE d.CodiceRiga = ? "
                                              "ORDER BY d.COD, d.posi"),
                               {cod});
    gridImpl_->Refresh();
}

void DistintaBase::GridImpl_Trovato(const QVariant& cod) {
    // Turns the page first, so that the focus goes to a field on the page now showing.
    vaiPagina(Apertura);
    rt3_->setValue(cod);
    rt3_->setFocus();
}

void DistintaBase::StampaImpl_Click() {
    windows::stampa(ge_, {}, [&](Mpu& mpu) {
        const QString cod = codiceRigaImpl_->Value().toString();
        // The saved uses are passed only when they belong to the code now in the field. After a
        // search for "A", changing the field to "B" and printing gives an empty list under "B" and
        // not the uses of "A".
        StampaImplosione(ge_, *ditta_, mpu, items::SettaMaschere(ge_), cod,
                         cod == componenteImpl_ ? impieghi_ : std::vector<Impiego>{});
    });
}

// ---- cost roll-up

void DistintaBase::StampaCosti_Click() {
    const bool aggiorna = aggCosto_->isChecked();
    // The conditions for writing costs are settled before the job starts: confirmation, no open
    // items window, sufficient rights. A plain valuation passes none of them, since it changes no
    // item.
    if (aggiorna) {
        if (!chiede(QStringLiteral("Conferma aggiornamento costo da DB")))
            return;
        if (ge_.FormAperta(QStringLiteral("CodiciRiga"))) {
            mostra(QStringLiteral("Chiudere l'archivio prodotto prima di effettuare l'aggiornamento costi da db"));
            return;
        }
        if (!ge_.dirittiSufficienti(kDirittiScrittura))
            return;
    }
    OpzioniValorizzazione o;
    o.DaCod = daCodiceRiga_->Value().toString();
    o.ACod = aaCodiceRiga_->Value().toString();
    o.Categoria = soloCategoriaMag_->Value().toString();
    // Derived from one button alone: anything other than the last cost counts as the average cost.
    o.CostoMedio = !optCostoUltimo_->isChecked();
    o.Aggiorna = aggiorna;
    // The job's own wait cursor is turned off because messages may appear inside it; the two long
    // steps set their own for just as long as they last.
    windows::stampa(ge_, {.attesa = false}, [&](Mpu& mpu) {
        std::vector<ValoreProdotto> valori;
        {
            platform::WaitCursor attesa;
            // The same values are written to the items and then printed, so paper and archive
            // agree.
            valori = Valorizza(*ditta_, ge_.Anno, o);
        }
        // Written before the print, so that the paper never says "eseguito" for costs that were refused.
        if (aggiorna) {
            if (quendal::Esito e = AggiornaCosti(ge_, *ditta_, valori)) {
                if (!e->messaggio.isEmpty())
                    mostra(e->messaggio);
                // Leaves the callback before anything is printed; the write is all or nothing, so
                // no cost has changed either.
                return;
            }
        }
        // The heading for the print, code and description together: "A1" with the description
        // "Viteria" gives "A1 Viteria". Without a category it stays empty and no lookup is made.
        const QString categoria = o.Categoria.isEmpty()
                                      ? QString()
                                      : o.Categoria + u' ' +
                                            ge_.RicTabN(*ditta_, QStringLiteral("CategorieMag"), QStringLiteral("Cod"),
                                                        o.Categoria, QStringLiteral("Descrizione"))
                                                .toString();
        {
            platform::WaitCursor attesa;
            StampaValorizzazione(ge_, mpu, items::SettaMaschere(ge_), o, categoria, valori, aggiorna);
        }
        if (aggiorna)
            mostra(QStringLiteral("Eseguito riaggiornamento prezzi su archivio prodotti"));
    });
}

// ---- messages

bool DistintaBase::riesce(const std::function<quendal::Esito()>& passo) {
    // Runs a step under the wait cursor and turns its outcome into a yes or no. The inner block
    // ends the cursor before a message appears. A refusal without text is silent but still gives
    // false, so callers must go by the result and not by whether something was shown.
    quendal::Esito e;
    {
        platform::WaitCursor attesa;
        e = passo();
    }
    if (e && !e->messaggio.isEmpty())
        mostra(e->messaggio);
    return !e;
}

QVariant DistintaBase::datoProdotto(const QVariant& cod, const QString& campo) {
    // Looks up one field of one item by its code. `mostraRighe` calls it twice for each row, so a
    // long bill means as many lookups at each refresh.
    return ge_.RicTabN(*ditta_, QStringLiteral("CodiciRiga"), QStringLiteral("Cod"), cod, campo);
}

bool DistintaBase::chiede(const QString& domanda) {
    // Only Yes counts as consent; any other answer is taken as a refusal.
    return platform::dialogs().message(domanda, ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None,
                                       1) == platform::Answer::Yes;
}

void DistintaBase::mostra(const QString& testo) {
    platform::dialogs().message(testo, ge_.captionPrincipale());
}

} // namespace bom
