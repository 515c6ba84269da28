/*
 * Shows an item's stock position, its movement history, its documents without stock movement and
 * its delivery notes. Carica opens a local scratch database and must come before the loads, which
 * do nothing without it; Scarica undoes it. The history and the documents without movement are
 * computed from the company database, written to the scratch database and shown from there, while
 * the delivery notes are read straight from the company database. Changing tab reloads what the
 * new tab shows. The item is asked from the window through prodotto_ at the start of each load, so
 * the panel keeps no copy that could grow old.
 */
#include "Contabilita/items/PannelloMagazzini.h"

#include "Contabilita/items/MovimentiProdotto.h"
#include "Contabilita/items/StampaMovimenti.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/windows/ApreDocumento.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace items {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

// Common settings of the panel's grids. `campo` is the column whose value Trovato delivers, but
// the handlers here ignore that value and read the grid's current row instead, because they need
// other columns.
Grid* griglia(QWidget* padre, const char* nome, const QString& campo) {
    auto* g = new Grid(padre, QLatin1String(nome));
    g->setCampoIngresso(campo);
    g->setCampoRitorno(campo);
    g->setAdattaColonne(true);
    g->setLunMemo(40);
    g->setDecimaliCurrency(4);
    g->setRicerca(false);
    g->setFormattazione(false);
    return g;
}

// Text for the print heading: code "01" with description "Sede" gives "01 Sede". With no code
// chosen it would still give a space, so callers test the code first.
QString codiceEDescrizione(Rt* r) {
    return r->Value().toString() + QLatin1Char(' ') + r->Descrizione()->text();
}

} // namespace

// Builds the summary and the three tabs. The tab signals are connected after the first pages have
// been added, because adding the first page to an empty QTabWidget already emits currentChanged,
// and that would start a load before Carica.
PannelloMagazzini::PannelloMagazzini(Globale& ge, std::function<Prodotto()> prodotto, QWidget* parent)
    : QWidget(parent), ge_(ge), prodotto_(std::move(prodotto)) {
    setObjectName(QStringLiteral("PannelloMagazzini"));
    auto* layout = new QVBoxLayout(this);

    // The stock summary.
    auto* sopra = new QGridLayout;
    auto* titolo = new QLabel(QStringLiteral("Situazione magazzino"), this);
    titolo->setObjectName(QStringLiteral("Label26"));
    sopra->addWidget(titolo, 0, 0);
    auto* refresh = nuovoPulsante(this, "RefreshEsistenza", QStringLiteral("refresh"));
    sopra->addWidget(refresh, 0, 1, Qt::AlignRight);
    list2_ = new QListWidget(this);
    list2_->setObjectName(QStringLiteral("List2"));
    list3_ = new QListWidget(this);
    list3_->setObjectName(QStringLiteral("List3"));
    // The summary rows arrive as ready-made text, and a fixed-pitch font keeps their columns
    // aligned.
    for (QListWidget* l : {list2_, list3_})
        l->setFont(QFont(QStringLiteral("Courier New"), 9));
    sopra->addWidget(list2_, 1, 0);
    sopra->addWidget(list3_, 1, 1);
    layout->addLayout(sopra, 1);
    connect(refresh, &QPushButton::clicked, this, &PannelloMagazzini::RefreshEsistenza_Click);

    sstab3_ = new QTabWidget(this);
    sstab3_->setObjectName(QStringLiteral("SSTab3"));
    layout->addWidget(sstab3_, 3);

    // Tab 0: the movement history.
    auto* movimenti = new QWidget;
    auto* lm = new QVBoxLayout(movimenti);
    auto* filtri = new QHBoxLayout;
    soloMag_ = nuovaRicerca(movimenti, "SoloMag", QStringLiteral("solo magazzino"), QStringLiteral("magazzini"));
    tipoDoc_ = nuovaRicerca(movimenti, "TipoDoc", QStringLiteral("solo tipo doc."), QStringLiteral("zTipiFattureCli"));
    daDt_ = nuovoCampo(movimenti, "DaDt", QStringLiteral("dal"), 11);
    aaDt_ = nuovoCampo(movimenti, "AaDt", QStringLiteral("al"), 11);
    anchePrezzi_ = new QCheckBox(QStringLiteral("Anche prezzi"), movimenti);
    anchePrezzi_->setObjectName(QStringLiteral("AnchePrezzi"));
    auto* refreshMovimenti = nuovoPulsante(movimenti, "PRefreshMovimenti", QStringLiteral("refresh"));
    auto* stampa1 = nuovoPulsante(movimenti, "Stampa1", QStringLiteral("stampa"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{soloMag_, tipoDoc_, daDt_, aaDt_, anchePrezzi_, refreshMovimenti, stampa1})
        filtri->addWidget(w);
    lm->addLayout(filtri);
    gridTmpMovMag_ = griglia(movimenti, "GridTmpMovMag", QStringLiteral("num"));
    lm->addWidget(gridTmpMovMag_, 1);
    auto* suggerimento = new QLabel(QStringLiteral("< con doppio click apre la registrazione"), movimenti);
    suggerimento->setObjectName(QStringLiteral("Label15"));
    lm->addWidget(suggerimento);
    sstab3_->addTab(movimenti, QStringLiteral("Dettaglio Movimenti"));
    connect(refreshMovimenti, &QPushButton::clicked, this, &PannelloMagazzini::PRefreshMovimenti_Click);
    connect(stampa1, &QPushButton::clicked, this, &PannelloMagazzini::Stampa1_Click);
    connect(gridTmpMovMag_, &Grid::Trovato, this, &PannelloMagazzini::GridTmpMovMag_Trovato);

    // Tab 1: the pages of SSTab4 over one shared grid; the first lists the rows without stock movement.
    auto* varie = new QWidget;
    auto* lv = new QVBoxLayout(varie);
    sstab4_ = new QTabWidget(varie);
    sstab4_->setObjectName(QStringLiteral("SSTab4"));
    auto* senzaMov = new QWidget;
    auto* ls = new QHBoxLayout(senzaMov);
    auto* refreshNoMov = nuovoPulsante(senzaMov, "RefreshNoMovMag", QStringLiteral("refresh"));
    ls->addWidget(refreshNoMov);
    ls->addStretch(1);
    sstab4_->addTab(senzaMov, QStringLiteral("Fatture/documenti senza mov.mag."));
    lv->addWidget(sstab4_);
    // The button and the grid sit below SSTab4, not inside a page, so they stay in place whichever
    // page is chosen. This is why SSTab4_Click has to hide the button on the other pages.
    stampa2_ = nuovoPulsante(varie, "Stampa2", QStringLiteral("stampa"));
    lv->addWidget(stampa2_, 0, Qt::AlignLeft);
    grigliaVarie_ = griglia(varie, "GrigliaVarie", QStringLiteral("num"));
    lv->addWidget(grigliaVarie_, 1);
    sstab3_->addTab(varie, QStringLiteral("Fatture/documenti senza mov.mag., Ordini, Commesse, Offerte"));
    connect(refreshNoMov, &QPushButton::clicked, this, &PannelloMagazzini::RefreshNoMovMag_Click);
    connect(stampa2_, &QPushButton::clicked, this, &PannelloMagazzini::Stampa2_Click);
    connect(sstab4_, &QTabWidget::currentChanged, this, [this] { SSTab4_Click(); });

    // Tab 2: the delivery notes still to unload, and what was unloaded from the one chosen.
    auto* ddt = new QWidget;
    auto* ld = new QVBoxLayout(ddt);
    auto* comandi = new QHBoxLayout;
    ancheDdtScaricati_ = new QCheckBox(QStringLiteral("anche ddt scaricati"), ddt);
    ancheDdtScaricati_->setObjectName(QStringLiteral("CheckAncheDdtScaricati"));
    auto* refreshDdt = nuovoPulsante(ddt, "RefreshSituazioneDdt", QStringLiteral("Refresh"));
    auto* stampa8 = nuovoPulsante(ddt, "Stampa8", QStringLiteral("stampa"));
    comandi->addWidget(ancheDdtScaricati_);
    comandi->addWidget(refreshDdt);
    comandi->addWidget(stampa8);
    comandi->addStretch(1);
    ld->addLayout(comandi);
    gridDdt_ = griglia(ddt, "GridDdt", QStringLiteral("data"));
    ld->addWidget(gridDdt_, 2);
    auto* dettaglio = new QLabel(QStringLiteral("doppio click per visualizzare il dettaglio scarichi"), ddt);
    dettaglio->setObjectName(QStringLiteral("Label5"));
    ld->addWidget(dettaglio);
    gridDettDdt_ = griglia(ddt, "GridDettDdt", QStringLiteral("data"));
    // Stays hidden until a delivery note is chosen, since there is no detail to show before that.
    gridDettDdt_->hide();
    ld->addWidget(gridDettDdt_, 1);
    sstab3_->addTab(ddt, QStringLiteral("Elenco ddt da scaricare"));
    connect(ancheDdtScaricati_, &QCheckBox::toggled, this, &PannelloMagazzini::CheckAncheDdtScaricati_Click);
    connect(refreshDdt, &QPushButton::clicked, this, &PannelloMagazzini::RefreshSituazioneDdt_Click);
    connect(stampa8, &QPushButton::clicked, this, &PannelloMagazzini::Stampa8_Click);
    connect(gridDdt_, &Grid::Trovato, this, &PannelloMagazzini::GridDdt_Trovato);

    // The lambda takes its own copy of this value and, being mutable, updates it from one call to
    // the next. The copy starts at 0, the page shown at the beginning.
    int precedente = 0;
    connect(sstab3_, &QTabWidget::currentChanged, this, [this, precedente](int) mutable {
        SSTab3_Click(precedente);
        precedente = sstab3_->currentIndex();
    });
}

PannelloMagazzini::~PannelloMagazzini() = default;

// Keeps a pointer to the caller's database, which must stay open until Scarica. The steps depend
// on each other: the local path is worked out first, the scratch table is created at that path,
// and only then is the local database opened.
void PannelloMagazzini::Carica(Mdb& ditta, const QString& percorsoDitta, const QString& nomeFinestra) {
    ditta_ = &ditta;
    percorsoDitta_ = percorsoDitta;
    percorsoLocale_ = ge_.NomeDbLocale(1, nomeFinestra);
    ditta.CreaRs(percorsoLocale_, QStringLiteral("tmpmovmag"));
    locale_ = ge_.E().OpenDatabase(percorsoLocale_, &ge_);
    soloMag_->setDatabaseName(percorsoDitta);
    tipoDoc_->setDatabaseName(percorsoDitta);
}

// The grids are closed first, as some of them read from the local database that is closed next.
// Clearing locale_ and ditta_ then turns later loads into no-ops, because these test the two
// pointers before working.
void PannelloMagazzini::Scarica() {
    for (Grid* g : {gridTmpMovMag_, grigliaVarie_, gridDdt_, gridDettDdt_})
        g->ChiudeDb();
    if (locale_)
        locale_->mClose();
    locale_.reset();
    ditta_ = nullptr;
}

// Puts the tabs and the check box back to their starting state without loading anything. Each of
// these changes would otherwise run a query for an item that is about to be replaced.
void PannelloMagazzini::AzzeraProdotto() {
    list3_->clear();
    // A flag is used here instead of blocked signals, so the lambda connected to the tabs still
    // runs and keeps its record of the previous page right, while SSTab3_Click returns at once.
    saltaClickSSTab3_ = true;
    sstab3_->setCurrentIndex(0);
    saltaClickSSTab3_ = false;
    ancheDdtScaricati_->blockSignals(true);
    ancheDdtScaricati_->setChecked(false);
    ancheDdtScaricati_->blockSignals(false);
    // Blocking the QTabWidget's signals does not stop it from switching page, since the switch is
    // driven by its inner tab bar.
    sstab4_->blockSignals(true);
    sstab4_->setCurrentIndex(0);
    sstab4_->blockSignals(false);
    // SSTab4_Click did not run, so the button it may have hidden on another page has to be shown
    // again by hand.
    stampa2_->setVisible(true);
}

// Proposes the dates of the item's first and last fatturecli_r rows of the year as the period,
// then loads the history and the summary. The dates must be set before the load, which reads them
// back from the fields.
void PannelloMagazzini::MostraProdotto() {
    if (!ditta_)
        return;
    const Prodotto p = prodotto_();
    const auto estremo = [&](bool primo) {
        const QVariant v =
            primo ? ge_.PrimoValore(*ditta_, QStringLiteral("fatturecli_r"), QStringLiteral("dt"),
                                    QStringLiteral("codiceriga"), p.Cod, QStringLiteral("anno"), ge_.Anno)
                  : ge_.UltimoValore(*ditta_, QStringLiteral("fatturecli_r"), QStringLiteral("dt"),
                                     QStringLiteral("codiceriga"), p.Cod, QStringLiteral("anno"), ge_.Anno);
        // The value may come as a date with time or as a plain date. If the item has no row in the
        // year, neither gives a valid date and both fields receive Globale::Dt010180().
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        return d.isValid() ? d : Globale::Dt010180();
    };
    daDt_->setValue(estremo(true));
    aaDt_->setValue(estremo(false));
    CaricaMovimentiProdotto(true);
    RefreshEsistenza_Click();
}

// Rebuilds both lists from a single calculation, so quantities and costs describe the same moment.
// They are emptied first, as addItems appends and a second refresh would otherwise double the
// rows.
void PannelloMagazzini::RefreshEsistenza_Click() {
    if (!ditta_)
        return;
    platform::WaitCursor attesa;
    list2_->clear();
    list3_->clear();
    const Prodotto p = prodotto_();
    const RigheSituazione r = SituazionePerMagazzini(*ditta_, ge_.Anno, p.Cod, p.Nuovo, SettaMaschere(ge_));
    list2_->addItems(r.quantita);
    list3_->addItems(r.costi);
}

// Loads the page just opened. Nothing is reused from an earlier visit: the history and the
// documents without movement are both written to the same scratch database, so going back to the
// first tab writes the history again.
void PannelloMagazzini::SSTab3_Click(int) {
    if (saltaClickSSTab3_)
        return;
    switch (sstab3_->currentIndex()) {
    case 0:
        RefreshEsistenza_Click();
        CaricaMovimentiProdotto(true);
        break;
    case 1:
        SSTab4_Click();
        break;
    case 2:
        RefreshSituazioneDdt_Click();
        break;
    default:
        break;
    }
}

// The first page is loaded here. For the others the panel only emits the page's index and leaves
// the loading to whoever is connected.
void PannelloMagazzini::SSTab4_Click() {
    stampa2_->setVisible(sstab4_->currentIndex() == 0);
    if (sstab4_->currentIndex() == 0)
        RefreshNoMovMag_Click();
    else
        emit refreshPaginaSSTab4(sstab4_->currentIndex());
}

// Points a grid at the scratch database and loads it. The grid is closed before its database and
// source are changed. Callers must have written the rows already.
void PannelloMagazzini::puntaGriglia(Grid* g, const QString& sorgente) {
    g->ChiudeDb();
    g->setDatabaseName(percorsoLocale_);
    g->setRecordSource(sorgente);
    g->Refresh(true);
}

// Writes the item's history to the scratch database and shows it. The automatic loads, on a new
// item or a change of tab, pass Limitato as true; the refresh button and the print pass false to
// get the whole history.
void PannelloMagazzini::CaricaMovimentiProdotto(bool Limitato) {
    if (!locale_)
        return;
    platform::WaitCursor attesa;
    const Prodotto p = prodotto_();
    // The grid lets go of the scratch table before it is written again.
    gridTmpMovMag_->ChiudeDb();
    // An unconfirmed item has no history to look for: an empty set is written, so the previous
    // item's rows are not shown under the new one, and the filters are not read.
    if (p.Nuovo) {
        ScriveMovimenti(*locale_, {});
        puntaGriglia(gridTmpMovMag_, SorgenteStoricoVuota());
        return;
    }
    // The filter is taken from the fields as they stand now, so a changed filter takes effect at
    // the next load and not while it is being typed.
    FiltroMovimenti f;
    f.CodiceRiga = p.Cod;
    f.Anno = ge_.Anno;
    f.DaDt = daDt_->Value().toDate();
    f.AaDt = aaDt_->Value().toDate();
    f.SoloMag = soloMag_->Value().toString();
    f.TipoDoc = tipoDoc_->Value().toString();
    f.AnchePrezzi = anchePrezzi_->isChecked();
    f.Limitato = Limitato;
    ScriveMovimenti(*locale_, StoricoMovimenti(*ditta_, f));
    // The grid's source depends on whether the history was limited to one document type: with
    // tipoDoc_ blank the argument is false, with a type chosen it is true.
    puntaGriglia(gridTmpMovMag_, SorgenteStorico(!f.TipoDoc.isEmpty()));
}

void PannelloMagazzini::PRefreshMovimenti_Click() {
    CaricaMovimentiProdotto(false);
}

// Opens the document behind the chosen movement. A row whose Ndoc is null or 0 has no document
// number to open, and toInt gives 0 in both cases.
void PannelloMagazzini::GridTmpMovMag_Trovato(const QVariant&, int) {
    mRecordSet* rs = gridTmpMovMag_->Rs();
    if (!rs || rs->Eof() || rs->value(QStringLiteral("Ndoc")).toInt() == 0)
        return;
    // The document window is not part of every installation: without it there is nothing to open.
    if (!ge_.FormRegistrata(QStringLiteral("FattureCli")))
        return;
    // Type and number are copied before the question and the opening of the other window, so they
    // no longer depend on the grid staying on this row.
    const QString tipo = rs->value(QStringLiteral("tipo")).toString();
    const QVariant numero = rs->value(QStringLiteral("Ndoc"));
    if (platform::dialogs().message(QStringLiteral("Apro la registrazione che ha generato il movimento:\n\n") +
                                        rs->value(QStringLiteral("descrizione_movimento")).toString(),
                                    ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None,
                                    1) != platform::Answer::Yes)
        return;
    // Asked only after the user's Yes. A false answer cancels the opening, so the document window
    // is left as it is.
    if (!windows::documentoLasciato(ge_))
        return;
    // The document window asks for its own rights, whatever the user's level.
    QWidget* documenti = windows::apreDocumento(ge_, tipo, numero, 0, 0);
    if (!documenti)
        return;
    // Brings the second page to the front, as indexes start from 0. If the window has no tab
    // widget of that name, it simply opens on its usual page.
    if (auto* sstab2 = documenti->findChild<QTabWidget*>(QStringLiteral("SSTab2")))
        sstab2->setCurrentIndex(1);
}

// Prints one of the two lists. StampaMovimenti receives the scratch database and not a grid, so
// the rows of the wanted list must already have been written there. The heading is built from the
// fields as they stand at the moment of printing.
void PannelloMagazzini::stampaElenco(bool storico) {
    if (!locale_)
        return;
    const Prodotto p = prodotto_();
    IntestazioneMovimenti i;
    i.CodiceRiga = p.Cod;
    i.Descrizione = p.Descrizione;
    i.UM = p.UM;
    i.DaDt = daDt_->Value().toDate();
    i.AaDt = aaDt_->Value().toDate();
    // Warehouse, document type and prices are filters of the history alone, so the other list's
    // heading leaves them unset. A blank filter is also left unset.
    if (storico) {
        if (!soloMag_->Value().toString().isEmpty())
            i.SoloMag = codiceEDescrizione(soloMag_);
        if (!tipoDoc_->Value().toString().isEmpty())
            i.SoloTipoDoc = codiceEDescrizione(tipoDoc_);
        i.AnchePrezzi = anchePrezzi_->isChecked();
    }
    windows::stampa(ge_, {.noVideo = true, .attesa = false}, [&](Mpu& st) {
        StampaMovimenti(st, ge_, *locale_, storico ? ElencoMovimenti::Storico : ElencoMovimenti::SenzaMovimento, i,
                        SettaMaschere(ge_));
    });
}

void PannelloMagazzini::Stampa1_Click() {
    // The print always shows the whole history of the filters, whatever the user answers next.
    CaricaMovimentiProdotto(false);
    stampaElenco(true);
}

// Lists the item's documents that moved no stock. For an unconfirmed item its code is not passed
// on, because it is not yet a stored item.
void PannelloMagazzini::RefreshNoMovMag_Click() {
    if (!locale_)
        return;
    platform::WaitCursor attesa;
    const Prodotto p = prodotto_();
    // Closed here although puntaGriglia closes it too: that call comes after the write, and the
    // grid must let go of the table before it.
    grigliaVarie_->ChiudeDb();
    ScriveMovimenti(*locale_, DocumentiSenzaMovimento(*ditta_, p.Nuovo ? QString() : p.Cod));
    puntaGriglia(grigliaVarie_, SorgenteSenzaMovimento());
}

// Prints the rows that RefreshNoMovMag_Click wrote when the page was opened or refreshed; nothing
// is loaded again here.
void PannelloMagazzini::Stampa2_Click() {
    stampaElenco(false);
}

// Reads the company database directly, so the scratch table is left alone and the test is on
// ditta_ instead of locale_.
void PannelloMagazzini::RefreshSituazioneDdt_Click() {
    if (!ditta_)
        return;
    platform::WaitCursor attesa;
    // The detail belongs to a note chosen in the old list and would no longer match the new one.
    gridDettDdt_->hide();
    const Prodotto p = prodotto_();
    const SorgenteGriglia s = SorgenteDdt(p.Nuovo ? QString() : p.Cod, ancheDdtScaricati_->isChecked());
    gridDdt_->ChiudeDb();
    gridDdt_->setDatabaseName(percorsoDitta_);
    gridDdt_->setRecordSource(s.sql, s.parametri);
    // The newest delivery note first.
    gridDdt_->SortAvanzato(QStringLiteral("data DESC, TIPODOC DESC, NUMDOC DESC"));
    gridDdt_->Refresh();
}

void PannelloMagazzini::CheckAncheDdtScaricati_Click() {
    RefreshSituazioneDdt_Click();
}

// Shows what was unloaded from the chosen note. The note is identified by Progr from the current
// row, not by the delivered date, which several notes can share.
void PannelloMagazzini::GridDdt_Trovato(const QVariant&, int) {
    mRecordSet* rs = gridDdt_->Rs();
    if (!rs || rs->Eof())
        return;
    const SorgenteGriglia s = SorgenteDettaglioDdt(rs->value(QStringLiteral("Progr")));
    gridDettDdt_->ChiudeDb();
    gridDettDdt_->setDatabaseName(percorsoDitta_);
    gridDettDdt_->setRecordSource(s.sql, s.parametri);
    gridDettDdt_->Refresh(true);
    // Shown last, once the new rows are loaded, so that the first choice does not display an empty
    // grid.
    gridDettDdt_->show();
}

// Uses the grid's own print, unlike the other two prints, so it needs neither the scratch database
// nor a reload.
void PannelloMagazzini::Stampa8_Click() {
    gridDdt_->Stampa(QStringLiteral("Elenco ddt da scaricare del Prodotto ") + prodotto_().Cod, QString());
}

} // namespace items
