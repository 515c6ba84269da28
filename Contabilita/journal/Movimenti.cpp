/*
 * Entry window for journal articles outside VAT: the first tab opens, copies or starts an article,
 * the second edits its header and lines. MostraArticolo loads an article into the fields and its
 * lines into righe_, the list being worked on. numRighe_ runs parallel to righe_ and numbers the
 * lines; a scratch table mirrors both for the grid. Changes to lines reach the company database
 * when Conferma_Click passes the whole article to regole_. An opened article's header stays held
 * in testata_ until rilascia. Form_Load must come before the other handlers, since it opens both
 * databases and creates regole_.
 */
#include "Contabilita/journal/Movimenti.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/InterlocutoreFinestra.h"
#include "Contabilita/ledger/SaldoConto.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/yearend/ChiusureAperture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/TieneRecord.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvHelp/QvHelp.h"
#include "OCX/QvScanCtrl/QvScanCtrl.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace journal {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

// Serves both as the window's object name and as the key from which Form_Load gets the path of the
// scratch database.
const QString kFinestra = QStringLiteral("Movimenti");
const QString kTabella = QStringLiteral("Movimenti");
// The lines grid reads the scratch table with this query of its own, never with SQL found in a data file.
const QString kSqlRighe = QStringLiteral("SELECT Posi AS posi, Causale, CFP, Conto, Descrizione, ImpoDare AS Dare, "
                                         "ImpoAvere AS Avere, CFPControp, ContoControp, Num AS num FROM Movimenti "
                                         "ORDER BY Num");
const QString kContiP = QStringLiteral("SELECT * FROM zConti WHERE CFP='P'");

// The look-up of an account code by its kind: general accounts, customers, suppliers.
void puntaConto(Rt* conto, const QString& cfp, const QString& contiP) {
    // The case of the letter does not matter, so 'c' and 'C' lead to the same source. The
    // description column has to change together with the source: customers and suppliers show
    // RagSoc1, general accounts Descrizione.
    if (cfp.compare(QStringLiteral("C"), Qt::CaseInsensitive) == 0) {
        conto->setRecordSource(QStringLiteral("ZClienti"));
        conto->setDescr1(QStringLiteral("RagSoc1"));
    } else if (cfp.compare(QStringLiteral("F"), Qt::CaseInsensitive) == 0) {
        conto->setRecordSource(QStringLiteral("ZFornitori"));
        conto->setDescr1(QStringLiteral("RagSoc1"));
    } else {
        // Whatever is neither C nor F lands here, a kind not yet entered included. The query is
        // the caller's because the line's account and its counter-account read the general
        // accounts through different queries.
        conto->setRecordSource(contiP);
        conto->setDescr1(QStringLiteral("Descrizione"));
    }
}

// Amounts travel to fields and SQL parameters as Money inside the variant; rigaEditor takes them
// out again with value<Money>().
QVariant soldi(Money m) {
    return QVariant::fromValue(m);
}

// One link button of the first tab. Entries may stop after help and take the defaults for the
// rest: the one for RiBa gives 68 as help and so gets diritti 99 and scheda -1.
struct Collegamento {
    const char* nome;
    // Read as UTF-8 when the button is made, while nome and finestra are read as Latin-1, so
    // accented letters belong in the caption alone.
    const char* caption;
    const char* finestra;
    int help;
    int diritti = 99;
    int scheda = -1; // the tab the opened window shows, -1 for its own
};

// The windows the entry window leads to; a link to a window the program lacks stays disabled.
const Collegamento kNuoviDa[] = {
    {"NuovoDaScad", "Pagamento/incasso con selezione scadenze da scaricare (singolo cliente/fornitore)",
     "PagamentiDaScadenzario1Cli", 0},
    {"Command3", "Pagamento/incasso con selezione scadenze da scaricare (multi cliente/fornitore)",
     "PagamentiDaScadenzario", 65},
    {"Command6", "Anticipo su fattura da ricevere/emettere con inserimento in scadenzario", "AccontiPrimaDiFattura", 0},
    {"Command13", "Distinta riba", "RiBa", 68},
    {"Command11", "Registrazione insoluti riba", "InsolutiRiba", 0},
    {"Command1", "Distinta bonifici fornitori", "Bonifici", 68},
};
// STBilancioVerifica appears twice on purpose of its tab: FunzCor04 opens it on tab 1, FunzCor07
// on tab 0. The numbers in the names have gaps, so they do not give the position in the array.
const Collegamento kFunzioniCorrelate[] = {
    {"FunzCor01", "movimenti per conto", "STMovimentiPerConto", 27},
    {"FunzCor02", "situazione scadenze", "STScadenzePerConto", 67},
    {"FunzCor04", "patrimoniale e costi/ricavi", "STBilancioVerifica", 28, 99, 1},
    {"FunzCor05", "elenco articoli contabili", "STArticoli", 26},
    {"FunzCor06", "ricerca movimenti", "RicercaMovimenti", 32},
    {"FunzCor07", "bilancio di verifica", "STBilancioVerifica", 25, 99, 0},
    {"FunzCor08", "librogiornale", "StGiornale", 39},
    {"FunzCor10", "scadenze per cliente/fornitore", "STScadenzePerConto", 67},
    {"FunzCor11", "scadenze per data", "STScadenzePerData", 67},
    {"FunzCor12", "estratto conto clienti", "STEstrattoConto", 166},
    {"FunzCor13", "archivio scadenze", "Scadenze", 64},
    {"FunzCor14", "registrazioni iva", "Fatture", 17, 0},
    {"FunzCor15", "operazioni automatiche di apertura e chiusura", "ChiusureAperture", 76},
};

} // namespace

// Builds widgets and connections only. No database is open yet: paths and most record sources that
// depend on them follow in Form_Load.
Movimenti::Movimenti(Globale& ge, QWidget* parent) : FinestraScheda(ge, 99, parent) {
    setObjectName(kFinestra);
    setWindowTitle(QStringLiteral("Inserimento Movimenti contabili non Iva - Primanota"));
    creaApertura(paginaApertura());
    creaArticolo(SSTab1()->widget(1));

    // The balance panel stands over the tabs, which are disabled while it shows.
    frameSaldo_ = new QGroupBox(this);
    frameSaldo_->setObjectName(QStringLiteral("FrameSaldo"));
    auto* ls = new QVBoxLayout(frameSaldo_);
    const char* nomiSaldo[] = {"LabelTI", "LabelTD", "LabelTA", "LabelSA"};
    // The names array and labelSaldo_ must keep the same length as this loop and the one in
    // VisSaldo_Click, four.
    for (int i = 0; i < 4; ++i) {
        labelSaldo_[i] = new QLabel(frameSaldo_);
        labelSaldo_[i]->setObjectName(QString::fromLatin1(nomiSaldo[i]));
        labelSaldo_[i]->setFont(QFont(QStringLiteral("Monospace")));
        ls->addWidget(labelSaldo_[i]);
    }
    // VisSaldo_Click finds this button by its object name to give it the focus, so the name must
    // not change alone.
    auto* command2 = nuovoPulsante(frameSaldo_, "Command2", QStringLiteral("X"));
    ls->addWidget(command2);
    frameSaldo_->hide();
    connect(command2, &QPushButton::clicked, this, &Movimenti::Command2_Click);
    setMinimumSize(900, 640);
}

// rilascia does nothing when no header is held, so an earlier release makes this call harmless.
Movimenti::~Movimenti() {
    rilascia(); // a window destroyed without unloading still lets go of the header it holds
}

// Lays out the first tab, then connects it. The new-entry frame and the model frame sit in the
// same column and are shown in turn by Sdoppia_Click and ChiudiRegDup_Click.
void Movimenti::creaApertura(QWidget* tab0) {
    auto* layout = new QVBoxLayout(tab0);

    auto* frameApri = new QGroupBox(QStringLiteral("Apri articolo contabile già inserito"), tab0);
    auto* la = new QHBoxLayout(frameApri);
    rt1_ = new Rt(frameApri, QStringLiteral("Rt1"));
    rt1_->setCaption(QStringLiteral("N.Articolo"));
    auto* apri = nuovoPulsante(frameApri, "apri", QStringLiteral("&Apri articolo contabile"));
    la->addWidget(rt1_, 1);
    la->addWidget(apri);
    auto* help1 = new brelano::QvHelp(frameApri);
    help1->setObjectName(QStringLiteral("QvHelp1"));
    la->addWidget(help1);
    layout->addWidget(frameApri);

    auto* frameNuovo = new QGroupBox(QStringLiteral("Nuovo articolo contabile"), tab0);
    // Kept as a member because the model list hides this frame and brings it back.
    frameNuovo_ = frameNuovo;
    auto* ln = new QVBoxLayout(frameNuovo);
    nuovo_ = nuovoPulsante(frameNuovo, "Nuovo", QStringLiteral("&Registrazione generica"));
    ln->addWidget(nuovo_);
    auto* sdoppia = nuovoPulsante(frameNuovo, "Sdoppia", QStringLiteral("Registrazione da &movimento duplicabile"));
    ln->addWidget(sdoppia);
    for (const Collegamento& c : kNuoviDa) {
        auto* p = nuovoPulsante(frameNuovo, c.nome, QString::fromUtf8(c.caption));
        // The destination travels with the button as dynamic properties. Having a "finestra"
        // property is also what marks a button as a link, both in the connecting loop below and in
        // Form_Load.
        p->setProperty("finestra", QString::fromLatin1(c.finestra));
        p->setProperty("help", c.help);
        p->setProperty("diritti", c.diritti);
        p->setProperty("scheda", c.scheda);
        ln->addWidget(p);
    }
    layout->addWidget(frameNuovo);

    // The model entries take the place of the new-entry buttons while they show.
    frameDupl_ = new QGroupBox(tab0);
    frameDupl_->setObjectName(QStringLiteral("FrameDupl"));
    auto* ld = new QVBoxLayout(frameDupl_);
    ld->addWidget(new QLabel(QStringLiteral("Per effettuare una nuova regisatrazione fare doppio click sulla "
                                            "registrazione duplicabile desiderata"),
                             frameDupl_));
    gridArtDup_ = new Grid(frameDupl_, QStringLiteral("GridArtDup"));
    // Trovato hands over the article number, which GridArtDup_Trovato uses to load the model; the
    // year is not part of it and is read from the grid's current row.
    gridArtDup_->setCampoIngresso(QStringLiteral("articolo"));
    gridArtDup_->setCampoRitorno(QStringLiteral("articolo"));
    ld->addWidget(gridArtDup_, 1);
    auto* chiudiRegDup = nuovoPulsante(frameDupl_, "ChiudiRegDup", QStringLiteral("chiudi"));
    ld->addWidget(chiudiRegDup);
    frameDupl_->hide();
    layout->addWidget(frameDupl_, 1);

    auto* frameFunz = new QGroupBox(QStringLiteral("funzioni correlate"), tab0);
    auto* lf = new QGridLayout(frameFunz);
    int i = 0;
    for (const Collegamento& c : kFunzioniCorrelate) {
        auto* p = nuovoPulsante(frameFunz, c.nome, QString::fromUtf8(c.caption));
        p->setFlat(true);
        p->setProperty("finestra", QString::fromLatin1(c.finestra));
        p->setProperty("help", c.help);
        p->setProperty("diritti", c.diritti);
        p->setProperty("scheda", c.scheda);
        // Three buttons a row: i = 4 gives row 1, column 1, and the thirteenth entry, i = 12,
        // stands alone in row 4, column 0.
        lf->addWidget(p, i / 3, i % 3);
        ++i;
    }
    layout->addWidget(frameFunz);
    layout->addStretch(1);

    connect(apri, &QPushButton::clicked, this, &Movimenti::Apri_Click);
    connect(nuovo_, &QPushButton::clicked, this, &Movimenti::Nuovo_Click);
    connect(sdoppia, &QPushButton::clicked, this, &Movimenti::Sdoppia_Click);
    connect(chiudiRegDup, &QPushButton::clicked, this, &Movimenti::ChiudiRegDup_Click);
    connect(gridArtDup_, &Grid::Trovato, this, [this](const QVariant& v) { GridArtDup_Trovato(v); });
    // Searches the whole tab, so it covers the buttons of both link tables in one pass. It has to
    // run after they are made; a link button added later would stay unconnected. Buttons without
    // the property have their own handlers above.
    for (QPushButton* p : tab0->findChildren<QPushButton*>()) {
        if (!p->property("finestra").isValid())
            continue;
        connect(p, &QPushButton::clicked, this, [this, p] {
            const QString finestra = p->property("finestra").toString();
            if (finestra == QLatin1String("ChiusureAperture")) // it works with no other window open, this one too
                return yearend::ChiusureAperture::apreDa(ge_, this);
            // The result can be null, in which case there is no window to switch and the click
            // ends here.
            QWidget* aperta = ge_.ApreForm(finestra, p->property("help").toInt(), {}, p->property("diritti").toInt());
            // The tab is changed only with a window in hand, a number from 0 up and a QTabWidget
            // named SSTab1 inside it. With -1 the window keeps the tab it chose itself.
            const int scheda = p->property("scheda").toInt();
            if (auto* schede =
                    aperta && scheda >= 0 ? aperta->findChild<QTabWidget*>(QStringLiteral("SSTab1")) : nullptr)
                schede->setCurrentIndex(scheda);
        });
    }
}

// Builds the second tab: the model flag in the button row, then the page with header, lines grid,
// totals and the panel of the single line. The base window supplies the confirm and delete
// buttons, which are connected here.
void Movimenti::creaArticolo(QWidget* tab1) {
    duplicabile_ = nuovoCampo(tab1, "Duplicabile", QStringLiteral("Duplicabile"), 16);
    descrArtDupl_ = nuovoCampo(tab1, "DescrArtDupl", QStringLiteral("Descr."), 12);
    descrArtDupl_->setMaxLength(64);
    rigaPulsanti()->addWidget(duplicabile_);
    rigaPulsanti()->addWidget(descrArtDupl_, 1);

    auto* dati = new QWidget;
    aggiungiPagina(dati, QStringLiteral("Dati"));
    auto* ld = new QVBoxLayout(dati);
    auto* rigaTesta = new QHBoxLayout;
    dt_ = nuovoCampo(dati, "Dt", QStringLiteral("Data Registrazione"), 11);
    numDoc_ = nuovoCampo(dati, "NumDoc", QStringLiteral("N.Articolo"), 10);
    anno_ = nuovoCampo(dati, "Anno", QStringLiteral("Anno"), 10);
    // Display only: articoloEditor takes the year from articolo_ or from ge_, not from this field.
    anno_->setEnabled(false);
    probabileNumDoc_ = new QLabel(dati);
    probabileNumDoc_->setObjectName(QStringLiteral("ProbabileNumDoc"));
    contropAutomatiche_ = new QCheckBox(QStringLiteral("Contropartite automatiche"), dati);
    contropAutomatiche_->setObjectName(QStringLiteral("ContropAutomatiche"));
    scan_ = new brelano::QvScanCtrl(dati); // made where it is laid out, which Tab follows
    scan_->setObjectName(QStringLiteral("QvScanCtrl1"));
    auto* help2 = new brelano::QvHelp(dati);
    help2->setObjectName(QStringLiteral("QvHelp2"));
    rigaTesta->addWidget(dt_);
    rigaTesta->addWidget(numDoc_);
    rigaTesta->addWidget(probabileNumDoc_);
    rigaTesta->addWidget(anno_);
    rigaTesta->addWidget(contropAutomatiche_);
    rigaTesta->addWidget(scan_);
    rigaTesta->addWidget(help2);
    ld->addLayout(rigaTesta);

    grigliaRighe_ = new Grid(dati, QStringLiteral("GrigliaRighe"));
    grigliaRighe_->setCampoIngresso(QStringLiteral("posi"));
    // The grid returns num rather than posi, because num is the key kept in numRighe_ while the
    // position is a field of the line that can be edited.
    grigliaRighe_->setCampoRitorno(QStringLiteral("num"));
    grigliaRighe_->setRicerca(false);
    grigliaRighe_->setAdattaColonne(true);
    ld->addWidget(grigliaRighe_, 1);
    auto* totali = new QHBoxLayout;
    pNuovaRiga_ = nuovoPulsante(dati, "PNuovaRiga", QStringLiteral("&Nuova Riga"));
    totDare_ = nuovoCampo(dati, "TotDare", QStringLiteral("Dare"), 2);
    totAvere_ = nuovoCampo(dati, "TotAvere", QStringLiteral("Avere"), 2);
    sbilancio_ = nuovoCampo(dati, "Sbilancio", QStringLiteral("Sbilancio"), 2);
    totali->addWidget(pNuovaRiga_);
    totali->addStretch(1);
    // The three totals are computed from righe_ by TotaliRighe, so they are closed to typing.
    for (IDati* t : {totDare_, totAvere_, sbilancio_}) {
        t->setEnabled(false);
        totali->addWidget(t);
    }
    ld->addLayout(totali);
    ld->addWidget(creaRiga(dati));

    connect(pulsanteConferma(), &QPushButton::clicked, this, &Movimenti::Conferma_Click);
    connect(pulsanteElimina(), &QPushButton::clicked, this, &Movimenti::Elimina_Click);
    connect(pNuovaRiga_, &QPushButton::clicked, this, &Movimenti::PNuovaRiga_Click);
    connect(grigliaRighe_, &Grid::Trovato, this, [this](const QVariant& v) { GrigliaRighe_Trovato(v); });
    connect(contropAutomatiche_, &QCheckBox::clicked, this, &Movimenti::ContropAutomatiche_Click);
    // An empty, zero or negative number falls back to the stored one. With article 120 open,
    // typing 0 brings back 120; typing 130 stays and reaches Salva as NumDoc 130, while
    // NumDocMemorizzato is still 120.
    connect(numDoc_, &IDati::LostFocus, this, [this] {
        if (numDoc_->Value().toInt() <= 0)
            numDoc_->setValue(articolo_.NumDocMemorizzato);
    });
    // The date is checked as soon as the field is left, against the working year and against the
    // journal book. The handler does not use the results, so it neither rewrites nor clears the
    // field itself.
    connect(dt_, &IDati::LostFocus, this, [this] {
        const QDate d = dt_->Value().toDate();
        ledger::Creamov creamov(ge_);
        creamov.ControlloAnnoData(d, false, ge_.Anno);
        creamov.DataAntecedenteLibroGiornale(*dbDitta_, d);
    });
    // With a line open the focus stays where it is, so moving between pages does not pull the user
    // out of the line.
    connect(sstab2(), &QvTab::Click, this, [this](int prec) {
        if (prec == 0 && frameRiga_->isHidden())
            pNuovaRiga_->setFocus();
    });
}

// Builds the panel that edits one line and leaves it hidden. Its visibility is state, not just
// looks: a shown panel means a line is open, which the other handlers test through RigaAperta
// before they go on.
QGroupBox* Movimenti::creaRiga(QWidget* parent) {
    frameRiga_ = new QGroupBox(parent);
    frameRiga_->setObjectName(QStringLiteral("FrameRiga"));
    // One row of fields a line, in the order Tab walks them.
    auto* colonna = new QVBoxLayout(frameRiga_);
    auto* r0 = new QHBoxLayout;
    auto* r1 = new QHBoxLayout;
    auto* r2 = new QHBoxLayout;
    auto* r3 = new QHBoxLayout;
    for (QHBoxLayout* r : {r0, r1, r2, r3})
        colonna->addLayout(r);

    // The codes are compared as text, not as numbers: 'A1' and '05' stay in the list, '3' and '15'
    // are left out.
    causale_ = nuovaRicerca(frameRiga_, "Causale", QStringLiteral("Causale"),
                            QStringLiteral("select * from Causali where (cod<'1' or cod>'9')"));
    causale_->setMaiuscolo(true);
    causale_->setGeneraEventoLibero(QStringLiteral("archivio causali"));
    cfp_ = nuovaRicerca(frameRiga_, "CFP", QStringLiteral("C/F/P"), QStringLiteral("CFP"));
    cfp_->setMaiuscolo(true);
    cfp_->setObbligatorio(true);
    // Starts on the general accounts; puntaConto changes the source when a line is shown or its
    // kind is chosen.
    conto_ = nuovaRicerca(frameRiga_, "Conto", QStringLiteral("Conto"), kContiP);
    conto_->setMaiuscolo(true);
    // Asks for BinocoloClick, which is handled below because the window to open depends on the
    // kind of account.
    conto_->setEventoBinocolo(true);
    conto_->setGeneraEventoLibero(QStringLiteral("archivi clieniti/fornitori/conti"));
    r0->addWidget(causale_, 1);
    r0->addWidget(cfp_);
    r0->addWidget(conto_, 2);

    descrizione_ = nuovoCampo(frameRiga_, "Descrizione", QStringLiteral("Descrizione"), 12);
    descrizione_->setMaxLength(64);
    impoDare_ = nuovoCampo(frameRiga_, "ImpoDare", QStringLiteral("Dare"), 2);
    impoAvere_ = nuovoCampo(frameRiga_, "ImpoAvere", QStringLiteral("Avere"), 2);
    r1->addWidget(descrizione_, 2);
    r1->addWidget(impoDare_);
    r1->addWidget(impoAvere_);

    categoria_ = nuovaRicerca(frameRiga_, "Categoria", QStringLiteral("categoria"), QStringLiteral("categorie"));
    categoria_->setMaiuscolo(true);
    commessa_ = nuovaRicerca(frameRiga_, "Commessa", QStringLiteral("commessa"), QStringLiteral("zcommesse"),
                             {.campoRicerca = QStringLiteral("numdoc"),
                              .campoIngresso = QStringLiteral("numdoc"),
                              .descr1 = QStringLiteral("rifint")});
    commessa_->setTipo(10);
    commessa_->setEventoBinocolo(true);
    posi_ = nuovoCampo(frameRiga_, "Posi", QStringLiteral("posi"), 10);
    r2->addWidget(categoria_);
    r2->addWidget(commessa_);
    r2->addWidget(posi_);

    // Enabled only while the automatic counter-accounts are off, since AssegnaContropartite would
    // overwrite what is typed here.
    frameControp_ = new QGroupBox(QStringLiteral("contropartita"), frameRiga_);
    frameControp_->setObjectName(QStringLiteral("FrameControp"));
    auto* lc = new QHBoxLayout(frameControp_);
    cfpControp_ = nuovaRicerca(frameControp_, "CFPControp", QString(), QStringLiteral("CFP"));
    cfpControp_->setMaiuscolo(true);
    contoControp_ =
        nuovaRicerca(frameControp_, "ContoControp", QString(), QStringLiteral("SELECT * FROM Conti WHERE CFP='P'"));
    contoControp_->setMaiuscolo(true);
    diversiControp_ = nuovoCampo(frameControp_, "DiversiControp", QStringLiteral("diversi"), 16);
    lc->addWidget(cfpControp_);
    lc->addWidget(contoControp_, 1);
    lc->addWidget(diversiControp_);
    r3->addWidget(frameControp_, 1);

    auto* pulsanti = new QHBoxLayout;
    // The object name is needed by ApreRiga, which looks the button up to focus it.
    auto* confermaRiga = nuovoPulsante(frameRiga_, "ConfermaRiga", QStringLiteral("Conferma Riga"));
    auto* eliminaRiga = nuovoPulsante(frameRiga_, "EliminaRiga", QStringLiteral("Elimina Riga"));
    auto* visSaldo = nuovoPulsante(frameRiga_, "VisSaldo", QStringLiteral("visualizza saldo"));
    visSaldo->setFlat(true);
    lNuovaVecchiaRiga_ = new QLabel(frameRiga_);
    lNuovaVecchiaRiga_->setObjectName(QStringLiteral("L_nuova_vecchiariga"));
    pulsanti->addWidget(confermaRiga);
    pulsanti->addWidget(eliminaRiga);
    pulsanti->addWidget(visSaldo);
    pulsanti->addStretch(1);
    pulsanti->addWidget(lNuovaVecchiaRiga_);
    colonna->addLayout(pulsanti);
    frameRiga_->hide();

    connect(confermaRiga, &QPushButton::clicked, this, &Movimenti::ConfermaRiga_Click);
    connect(eliminaRiga, &QPushButton::clicked, this, &Movimenti::EliminaRiga_Click);
    connect(visSaldo, &QPushButton::clicked, this, &Movimenti::VisSaldo_Click);
    connect(causale_, &Rt::Trovato, this, [this] { Causale_Trovato(); });
    connect(causale_, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("Causali"), v);
    });
    connect(cfp_, &Rt::Trovato, this, [this] { CFP_Trovato(); });
    connect(cfpControp_, &Rt::Trovato, this, [this] { CFPControp_Trovato(); });
    // The kind is read at the moment of the click, not when the connection is made, so the window
    // follows the current choice. The chart of accounts gets a fixed true in place of filtra.
    connect(conto_, &Rt::BinocoloClick, this, [this](bool filtra) {
        const QString k = cfp_->Value().toString().toUpper();
        if (k == ledger::kLatoCliente)
            shell::FATT::ApreVisClienti(ge_, conto_, filtra);
        else if (k == ledger::kLatoFornitore)
            shell::FATT::ApreVisFornitori(ge_, conto_, filtra);
        else
            shell::FATT::ApreVisPdc(ge_, conto_, true);
    });
    // A customer's line lists that customer's jobs; any other line lists every job.
    connect(commessa_, &Rt::BinocoloClick, this, [this] {
        const bool cliente = cfp_->Value().toString().compare(QStringLiteral("C"), Qt::CaseInsensitive) == 0;
        shell::FATT::ApreVisComm(ge_, commessa_, cliente ? conto_->Value().toString() : QString());
    });
    connect(conto_, &Rt::EventoLibero, this, [this](const QVariant& v) {
        // Same rule as in puntaConto: whatever is not customer or supplier leads to the general
        // accounts archive.
        const QString k = cfp_->Value().toString().toUpper();
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_,
                                                          k == ledger::kLatoCliente     ? QStringLiteral("Clienti")
                                                          : k == ledger::kLatoFornitore ? QStringLiteral("Fornitori")
                                                                                        : QStringLiteral("Conti"),
                                                          v);
    });
    // Run on leaving either amount, so the rule of a single amount a line shows its effect while
    // the user is still on the line.
    connect(impoDare_, &IDati::LostFocus, this, &Movimenti::UnSoloImporto);
    connect(impoAvere_, &IDati::LostFocus, this, &Movimenti::UnSoloImporto);
    return frameRiga_;
}

// ---- the window's life

void Movimenti::Form_Load() {
    // Opens the databases and ties the widgets to them. The order counts: the rules need the open
    // company database, and the lines grid needs the scratch table with its extra column.
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    rt1_->setTipo(10);
    rt1_->setCampoRicerca(QStringLiteral("Articolo"));
    rt1_->setCampoIngresso(QStringLiteral("Articolo")); // the look-up opens sorted by number
    rt1_->setDatabaseName(percorso);
    // The year is bound at this point, so the look-up offers the articles of the year in use when
    // the window loads.
    rt1_->setRecordSource(QStringLiteral("SELECT * FROM ZArticoliNonIva WHERE Anno = ?"), {ge_.Anno});
    rt1_->setDescr1(QStringLiteral("descrizione1"));
    rt1_->setDescr2(QStringLiteral("descrizione2"));
    // Reaches the look-ups nested in the line panel too, so a new one added there gets its
    // database without further code. rt1_ is skipped because it was set up in full above.
    for (Rt* f : findChildren<Rt*>())
        if (f != rt1_)
            f->setDatabaseName(percorso);
    gridArtDup_->setDatabaseName(percorso);
    gridArtDup_->setRecordSource(QStringLiteral("zArticoliNonIvaDupl"));
    // Uses the same "finestra" mark as creaApertura, so ordinary buttons are left as they are.
    for (QPushButton* p : findChildren<QPushButton*>())
        if (p->property("finestra").isValid())
            p->setEnabled(ge_.FormRegistrata(p->property("finestra").toString()));

    dbDitta_ = ge_.E().OpenDatabase(percorso, &ge_);
    // Built on the open company database, so it cannot move above OpenDatabase; Form_Unload drops
    // it before that database is closed.
    regole_ = std::make_unique<RegolePrimaNota>(ge_, *dbDitta_);
    // The rules ask and warn through these two callbacks and need no window of their own. The
    // first returns true for Yes alone, so closing the question in another way counts as a no.
    regole_->setInterlocutore({[this](const QString& domanda) {
                                   return platform::dialogs().message(domanda, ge_.captionPrincipale(),
                                                                      platform::Buttons::YesNo, platform::Icon::None,
                                                                      1) == platform::Answer::Yes;
                               },
                               ledger::InterlocutoreFinestra(ge_.captionPrincipale()).avvisa});
    percorsoLocale_ = ge_.NomeDbLocale(1, kFinestra);
    // Prepares the Movimenti table in the scratch database. It must come before the ALTER TABLE
    // below, which expects the table to be there.
    dbDitta_->CreaRs(percorsoLocale_, kTabella);
    dbLocale_ = ge_.E().OpenDatabase(percorsoLocale_, &ge_);
    // The line identifier lives in the scratch table only.
    dbLocale_->Execute(QStringLiteral("ALTER TABLE Movimenti ADD COLUMN Num LONG"));
    // Set after the Num column is added, because the grid's query selects and sorts by it.
    grigliaRighe_->setDatabaseName(percorsoLocale_);
    grigliaRighe_->setRecordSource(kSqlRighe);
    // The first new article proposes today; from then on the date of the last new article saved is
    // proposed.
    dataRicordata_ = QDate::currentDate();
    ChiudeSchedaDati();
    frameDupl_->hide();
}

// Takes things down in the reverse order of use: the open article first, then the rules, then the
// grids' own connections, and the two databases last. The null tests cover an unload after a load
// that did not get as far as opening them.
void Movimenti::Form_Unload() {
    ChiudeSchedaDati();
    regole_.reset();
    grigliaRighe_->ChiudeDb();
    gridArtDup_->ChiudeDb();
    if (dbLocale_)
        dbLocale_->mClose();
    if (dbDitta_)
        dbDitta_->mClose();
}

// Returns the window to having no article: the header goes back to the other workstations and both
// the lists and the scratch table are emptied together, so they cannot disagree. Unconfirmed edits
// are lost here.
void Movimenti::rilasciaScheda() {
    rilascia();
    // May be asked for before Form_Load has opened the scratch database, hence the test.
    if (dbLocale_)
        dbLocale_->Execute(QStringLiteral("DELETE FROM Movimenti"));
    righe_.clear();
    numRighe_.clear();
    articolo_ = ArticoloPrimaNota{};
    frameRiga_->hide();
}

// ---- opening and starting an entry

void Movimenti::Nuovo_Click() {
    articoloNuovo_ = true;
    // With no lines and the default stored number this counts as new, and MostraArticolo therefore
    // switches the automatic counter-accounts on.
    ArticoloPrimaNota a;
    a.Anno = ge_.Anno;
    MostraArticolo(a);
}

void Movimenti::Apri_Click() {
    // An empty look-up reads as 0 and the click does nothing; the article already held, if there
    // is one, is not released.
    const qint32 numero = rt1_->Value().toInt();
    if (numero == 0)
        return;
    // The header stays in edit while the entry is shown, so no other workstation opens or writes it meanwhile; one
    // held elsewhere is not opened (the library says so).
    rilascia();
    // Finds the header by year and number and holds it. COALESCE lets a null Riva pass the test as
    // well, since comparing null directly would not match.
    auto testata = TieneRecord(*dbDitta_,
                               QStringLiteral("SELECT * FROM Articoli WHERE Anno = ? AND NumDoc = ? AND "
                                              "COALESCE(Riva, '') = ''"),
                               QStringLiteral("Anno = ? AND NumDoc = ?"), {ge_.Anno, numero});
    if (!testata)
        return;
    // The content is read after the header is held. Read earlier, it could be changed by another
    // workstation before the hold, and the user would edit an outdated copy.
    ArticoloPrimaNota a;
    {
        platform::WaitCursor attesa;
        if (!regole_->Carica(ge_.Anno, numero, a)) {
            // The record is still in the local variable, where rilascia would not find it, so it
            // is closed by hand before leaving.
            testata->mClose();
            return;
        }
    }
    // Handed to the member only once the load has succeeded, so testata_ is set just for an
    // article that is really shown.
    testata_ = std::move(testata);
    articoloNuovo_ = false;
    MostraArticolo(a);
}

// Can be called at any time and more than once: the pointer is cleared after closing, and the next
// call returns at once.
void Movimenti::rilascia() {
    if (!testata_)
        return;
    testata_->mClose(); // drops the edit: the header is free for other workstations
    testata_.reset();
}

// Common end of the three ways in: a blank article, a stored one and a copy of a model. It
// replaces all that the second tab holds, so the fields, righe_, numRighe_ and the scratch table
// start out in agreement.
void Movimenti::MostraArticolo(const ArticoloPrimaNota& a) {
    // This is a warning and not a refusal: the article opens for editing all the same.
    if (!a.nuovo() && a.CreatoInAutomatico > 0)
        platform::dialogs().message(
            QStringLiteral("ATTENZIONE : si tratta di una registrazione creata automaticamente"),
            ge_.captionPrincipale());
    platform::WaitCursor attesa;
    articolo_ = a;
    numDoc_->setValue(a.NumDocMemorizzato);
    anno_->setValue(a.Anno);
    duplicabile_->setValue(a.Duplicabile);
    descrArtDupl_->setValue(a.DescrArtDupl);
    if (a.nuovo()) {
        dt_->setValue(dataRicordata_);
        // A forecast shown beside the number field, not put into it. The number that counts is the
        // one in the article after Salva, which Conferma_Click announces.
        probabileNumDoc_->setText(QString::number(regole_->ProbabileNumDoc(a.Anno)));
    } else {
        // A stored article has its date checked at once, as the user may confirm without ever
        // entering the date field.
        dt_->setValue(a.Dt);
        ledger::Creamov(ge_).DataAntecedenteLibroGiornale(*dbDitta_, a.Dt);
        probabileNumDoc_->clear();
    }
    // A new entry has no identifier yet: its work copy is that of identifier 0 until the save gives it one.
    scan_->Init(&ge_, QStringLiteral("PrimaNota"), ge_.Anno, a.nuovo() ? 0 : idArticolo(a.Anno, a.NumDocMemorizzato));
    // Line numbers start again from 1 for each article: three lines get 1, 2 and 3. They serve
    // this editing session and have no link with Posi.
    righe_ = a.Righe;
    numRighe_.clear();
    for (size_t i = 0; i < righe_.size(); ++i)
        numRighe_.push_back(static_cast<qint32>(i + 1));
    dbLocale_->Execute(QStringLiteral("DELETE FROM Movimenti"));
    // Needs articolo_, righe_ and numRighe_ already in place, as it reads all three; the grid is
    // refreshed after it to show the new rows.
    scriviRighe();
    grigliaRighe_->Refresh(true);
    TotaliRighe();
    ApreSchedaDati();
    dt_->setFocus();
    sstab1()->setTabCaption(1, a.nuovo() ? QStringLiteral("nuovo articolo contabile")
                                         : QStringLiteral("articolo n. ") + QString::number(a.NumDocMemorizzato));
    // Stored and copied counter-accounts stay as they are.
    contropAutomatiche_->setChecked(a.nuovo() && a.Righe.empty());
    // The boxes of the counter-account follow the tick. A copied model has lines, so the tick is
    // off and its counter-accounts can be edited.
    frameControp_->setEnabled(!contropAutomatiche_->isChecked());
}

// The list is read again at each opening, so an article marked as a model in the meantime shows
// up.
void Movimenti::Sdoppia_Click() {
    frameNuovo_->hide();
    frameDupl_->show();
    frameDupl_->raise();
    gridArtDup_->Refresh(true);
    gridArtDup_->setFocus();
}

void Movimenti::ChiudiRegDup_Click() {
    frameDupl_->hide();
    frameNuovo_->show();
}

void Movimenti::GridArtDup_Trovato(const QVariant& articolo) {
    // Restores the new-entry buttons first, so they are back even if the model cannot be loaded.
    ChiudiRegDup_Click();
    mRecordSet* rs = gridArtDup_->Rs();
    // A model may belong to an earlier year, and the number alone would not identify it. Without a
    // record set the working year is assumed.
    const int anno = rs ? rs->value(QStringLiteral("Anno")).toInt() : ge_.Anno;
    ArticoloPrimaNota modello;
    if (!regole_->Carica(anno, articolo.toInt(), modello))
        return;
    // A new entry with the model's lines: its date, number and model flags are its own.
    ArticoloPrimaNota a;
    a.Anno = ge_.Anno;
    // Only the lines are taken over. The stored number keeps its default, so saving creates an
    // article and leaves the model untouched; that is also why the model's header is not held.
    a.Righe = modello.Righe;
    articoloNuovo_ = true;
    MostraArticolo(a);
}

// ---- saving and deleting

ArticoloPrimaNota Movimenti::articoloEditor() const {
    // Starts from the article as loaded, so that values without a field of their own, such as
    // NumDocMemorizzato and CreatoInAutomatico, are carried through to the save.
    ArticoloPrimaNota a = articolo_;
    // A stored article stays in its own year; a new one takes the working year as it is at this
    // moment.
    a.Anno = articolo_.nuovo() ? ge_.Anno : articolo_.Anno;
    // The typed number goes beside NumDocMemorizzato and does not replace it, so Salva receives
    // both the wanted and the stored one.
    a.NumDoc = numDoc_->Value().toInt();
    a.Dt = dt_->Value().toDate();
    a.Duplicabile = duplicabile_->Value().toBool();
    a.DescrArtDupl = descrArtDupl_->Value().toString();
    a.Righe = righe_;
    return a;
}

void Movimenti::Conferma_Click() {
    // An open line exists only in the panel's fields and not yet in righe_, so saving now would
    // leave it out.
    if (ge_.RigaAperta(frameRiga_, {}, true))
        return;
    ArticoloPrimaNota a = articoloEditor();
    // Noted before the save, since the article given to Salva may no longer count as new once it
    // has been stored.
    const bool nuovo = a.nuovo();
    Esito esito;
    {
        platform::WaitCursor attesa;
        esito = regole_->Salva(a);
    }
    // A filled Esito means the article was not saved. The card stays open with everything typed,
    // and an empty message ends the attempt without a dialog.
    if (esito) {
        if (!esito->messaggio.isEmpty())
            platform::dialogs().message(esito->messaggio, ge_.captionPrincipale());
        return;
    }
    // The archived document follows the committed entry.
    const LatiArticolo lati = RegolePrimaNota::LatiTestata(a.Righe);
    // Looked up again after the save: a new article was given 0 in MostraArticolo and has its
    // identifier only now, and the number may have been changed.
    scan_->ID = idArticolo(a.Anno, a.NumDoc);
    scan_->ScannerSalvaImmagine(lati.Conto + u' ' + lati.ContoA, ge_.DittaCorrente,
                                QStringLiteral("Registrazione primanota"),
                                QStringLiteral("Articolo n.: ") + QString::number(a.NumDoc));
    ge_.MSGDocMemRegular(QStringLiteral("ARTICOLO CONTABILE"), a.NumDoc, QStringLiteral("annotare il numero"));
    // Leaves the number in the look-up of the first tab, ready to reopen the article just saved.
    rt1_->setValue(a.NumDoc);
    // Correcting an old article does not move the proposed date. After a new one dated 31 March,
    // the next new one starts from 31 March.
    if (nuovo)
        dataRicordata_ = a.Dt;
    ChiudeSchedaDati();
    // While the model list shows, the frame holding this button is hidden and could not take the
    // focus.
    if (frameDupl_->isHidden())
        nuovo_->setFocus();
}

void Movimenti::Elimina_Click() {
    // As for saving, the open line has to be settled first, so that the question is about the
    // article as the grid shows it.
    if (ge_.RigaAperta(frameRiga_, {}, true))
        return;
    if (platform::dialogs().message(
            QStringLiteral("Conferma eliminazione ARTICOLO CONTABILE ?\n(Attenzione all'annullamento se l'articolo è "
                           "stato generato automaticamente da registrazione su scadenzario o dal pagamento di una "
                           "fattura)"),
            ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes)
        return;
    // The stored number, not the one in the field, which the user may have retyped without saving.
    const qint32 numero = articolo_.NumDocMemorizzato;
    Esito esito;
    {
        platform::WaitCursor attesa;
        esito = regole_->Elimina(articolo_);
    }
    // A refusal leaves the article on screen and its header held, and its image is not touched.
    if (esito) {
        if (!esito->messaggio.isEmpty())
            platform::dialogs().message(esito->messaggio, ge_.captionPrincipale());
        return;
    }
    // An archived image is looked for only if the article was stored; the temporary work copy
    // below is removed in both cases. QFile::remove just returns false when there is no such file.
    if (!articolo_.nuovo())
        scan_->ScannerEliminaImmagine();
    QFile::remove(scan_->NomeImmagineTmp);
    ge_.MSGDocElimRegular(QStringLiteral("Articolo contabile"), numero);
    // The number in the look-up may be that of the deleted article, so it is emptied.
    rt1_->setValue(QVariant());
    ChiudeSchedaDati();
    nuovo_->setFocus();
}

// Year and number together select the header. A result that is null or not a number becomes 0, the
// same value used for an article not yet stored.
int Movimenti::idArticolo(int anno, qint32 numero) {
    return ge_
        .RicTabN(*dbDitta_, QStringLiteral("Articoli"), QStringLiteral("Anno"), anno, QStringLiteral("ID"),
                 QStringLiteral("NumDoc"), numero)
        .toInt();
}

// ---- the lines

// The lines are held here; the scratch table follows them for the lines grid.
void Movimenti::scriviRighe() {
    // The table is rewritten from scratch each time, so inserting, changing and deleting a line
    // need no SQL of their own. The grid is not refreshed here; that is left to the caller.
    dbLocale_->Execute(QStringLiteral("DELETE FROM Movimenti"));
    for (size_t i = 0; i < righe_.size(); ++i) {
        const RigaPrimaNota& r = righe_[i];
        // The fifteen values must keep the order of the columns. numRighe_ is read at the same
        // index as righe_, which is why the two lists must have equal length. NumDoc is the stored
        // number, not the one being typed.
        dbLocale_->Execute(QStringLiteral("INSERT INTO Movimenti (Num, Anno, NumDoc, Posi, Causale, CFP, Conto, "
                                          "Descrizione, ImpoDare, ImpoAvere, CFPControp, ContoControp, DiversiControp, "
                                          "Categoria, Commessa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {numRighe_[i], articolo_.Anno, articolo_.NumDocMemorizzato, r.Posi, r.Causale, r.CFP,
                            r.Conto, r.Descrizione, soldi(r.ImpoDare), soldi(r.ImpoAvere), r.CFPControp, r.ContoControp,
                            r.DiversiControp, r.Categoria, r.Commessa});
    }
}

void Movimenti::TotaliRighe() {
    // The qualified name is needed: inside this method a plain TotaliRighe would mean the method
    // itself and not the type. The sums come from righe_, so they do not depend on the scratch
    // table.
    const journal::TotaliRighe t = RegolePrimaNota::Totali(righe_);
    totDare_->setValue(soldi(t.Dare));
    totAvere_->setValue(soldi(t.Avere));
    sbilancio_->setValue(soldi(t.Sbilancio()));
}

void Movimenti::AssegnaContropartite() {
    // With the tick off, the counter-accounts entered or loaded stay as they are.
    if (!contropAutomatiche_->isChecked())
        return;
    // Works on the whole list, since a change in one line can alter the counter-account of others;
    // the scratch table must then be rewritten to match.
    RegolePrimaNota::AssegnaContropartite(righe_);
    scriviRighe();
}

void Movimenti::PNuovaRiga_Click() {
    if (ge_.RigaAperta(frameRiga_, {}, true))
        return;
    // Set before the call because ApreRiga decides by this flag whether to look for a line; the 0
    // passed is not used for a new one.
    rigaNuova_ = true;
    ApreRiga(0);
}

void Movimenti::GrigliaRighe_Trovato(const QVariant& num) {
    // Loading another line would overwrite the fields of the one still open.
    if (ge_.RigaAperta(frameRiga_, {}, true))
        return;
    rigaNuova_ = false;
    ApreRiga(num.toInt());
}

// Fills the panel and shows it. numRiga_ and posiRiga_ remember which line is being edited and
// where it stood, for ConfermaRiga_Click and EliminaRiga_Click.
void Movimenti::ApreRiga(qint32 num) {
    RigaPrimaNota r;
    {
        platform::WaitCursor attesa;
        if (rigaNuova_) {
            r.Posi = RegolePrimaNota::NuovaPosizione(righe_);
            r.CFPControp = QStringLiteral("P");
            // Real numbers start from 1, so 0 matches no line in the list.
            numRiga_ = 0;
            posiRiga_ = 0;
        } else {
            const auto it = std::find(numRighe_.begin(), numRighe_.end(), num);
            if (it == numRighe_.end())
                return;
            r = righe_[static_cast<size_t>(it - numRighe_.begin())];
            numRiga_ = num;
            // The position at opening time, which ControllaRiga needs beside the one now in the
            // field, as the user can change it.
            posiRiga_ = r.Posi;
        }
        mostraRiga(r);
    }
    lNuovaVecchiaRiga_->setText(rigaNuova_ ? QStringLiteral("nuova riga") : QStringLiteral("riga esistente"));
    // Must come before the proposal below: Causale_Trovato returns at once while the panel is
    // hidden.
    frameRiga_->show();
    campo<QPushButton>(QStringLiteral("ConfermaRiga"))->setFocus();
    if (rigaNuova_) {
        causale_->SetFocus();
        // The last line's causal comes again, with what it proposes.
        if (!righe_.empty()) {
            // The handler is called directly, so the proposal does not depend on setValue raising
            // the signal.
            causale_->setValue(righe_.back().Causale);
            Causale_Trovato();
        }
    }
}

RigaPrimaNota Movimenti::rigaEditor() const {
    // Built from the fields alone. Codes lose outer blanks and kinds become upper case, so a kind
    // typed as ' c' compares equal to 'C'; the description is kept exactly as typed.
    RigaPrimaNota r;
    r.Posi = posi_->Value().toInt();
    r.Causale = causale_->Value().toString().trimmed();
    r.CFP = cfp_->Value().toString().trimmed().toUpper();
    r.Conto = conto_->Value().toString().trimmed();
    r.Descrizione = descrizione_->Value().toString();
    r.ImpoDare = impoDare_->Value().value<Money>();
    r.ImpoAvere = impoAvere_->Value().value<Money>();
    r.CFPControp = cfpControp_->Value().toString().trimmed().toUpper();
    r.ContoControp = contoControp_->Value().toString().trimmed();
    r.DiversiControp = diversiControp_->Value().toBool();
    r.Categoria = categoria_->Value().toString().trimmed();
    // An empty job becomes 0, the counterpart of mostraRiga, which shows 0 as empty.
    r.Commessa = commessa_->Value().toInt();
    return r;
}

void Movimenti::mostraRiga(const RigaPrimaNota& r) {
    causale_->setValue(r.Causale);
    cfp_->setValue(r.CFP);
    contoSorgente_.clear();
    // The source is set before the value, so that the code is looked up in the archive of its own
    // kind and not in that of the line shown before.
    puntaConto(conto_, r.CFP, kContiP);
    conto_->setValue(r.Conto);
    descrizione_->setValue(r.Descrizione);
    impoDare_->setValue(soldi(r.ImpoDare));
    impoAvere_->setValue(soldi(r.ImpoAvere));
    cfpControp_->setValue(r.CFPControp);
    puntaConto(contoControp_, r.CFPControp, QStringLiteral("SELECT * FROM Conti WHERE CFP='P'"));
    contoControp_->setValue(r.ContoControp);
    diversiControp_->setValue(r.DiversiControp);
    categoria_->setValue(r.Categoria);
    // No job is shown empty.
    commessa_->setValue(r.Commessa == 0 ? QVariant() : QVariant(r.Commessa));
    posi_->setValue(r.Posi);
}

void Movimenti::CFP_Trovato() {
    const QString prima = conto_->RecordSource();
    puntaConto(conto_, cfp_->Value().toString(), kContiP);
    // The code is dropped only when the source really changes: going from C to F clears a
    // customer's code, while choosing C again keeps it.
    if (conto_->RecordSource() != prima)
        conto_->setValue(QString());
}

void Movimenti::CFPControp_Trovato() {
    // Changes the source alone; the counter-account already entered stays in the field.
    puntaConto(contoControp_, cfpControp_->Value().toString(), QStringLiteral("SELECT * FROM Conti WHERE CFP='P'"));
}

void Movimenti::Causale_Trovato() {
    // Proposals are for new lines, so reopening a stored line cannot replace its amounts. The
    // visibility test also ignores signals raised while the fields are being filled.
    if (!rigaNuova_ || frameRiga_->isHidden())
        return;
    // Starts from what is on screen, so values the proposal does not touch survive. Only the
    // amounts and the description are written back.
    RigaPrimaNota r = rigaEditor();
    if (regole_->PropostaCausaleRipetuta(r.Causale, righe_, r)) {
        impoDare_->setValue(soldi(r.ImpoDare));
        impoAvere_->setValue(soldi(r.ImpoAvere));
        descrizione_->setValue(r.Descrizione);
    }
}

void Movimenti::UnSoloImporto() {
    // The rule works on a line, not on widgets, hence the trip through rigaEditor; afterwards both
    // amounts are written back whether changed or not.
    RigaPrimaNota r = rigaEditor();
    RegolePrimaNota::UnSoloImporto(r);
    impoDare_->setValue(soldi(r.ImpoDare));
    impoAvere_->setValue(soldi(r.ImpoAvere));
}

void Movimenti::ConfermaRiga_Click() {
    // Repeated here so that the check does not rely on the amount fields having lost the focus.
    // The line is read after it, since the call can change both fields.
    UnSoloImporto();
    const RigaPrimaNota r = rigaEditor();
    // The old position, 0 for a new line, lets the check tell the line itself from the others in
    // righe_. On refusal the panel stays open with the typed values.
    if (Esito rifiuto = regole_->ControllaRiga(r, righe_, posiRiga_)) {
        platform::dialogs().message(rifiuto->messaggio, ge_.captionPrincipale());
        return;
    }
    {
        platform::WaitCursor attesa;
        if (rigaNuova_) {
            // The new number is the highest in the list plus one, not the count: with 1 and 3 left
            // it is 4, where the count would give 3 again. An empty list gives 1.
            qint32 massimo = 0;
            for (qint32 n : numRighe_)
                massimo = std::max(massimo, n);
            righe_.push_back(r);
            numRighe_.push_back(massimo + 1);
        } else {
            // Replaced in place, so number and order in the list stay the same even if the
            // position was changed.
            const auto it = std::find(numRighe_.begin(), numRighe_.end(), numRiga_);
            if (it != numRighe_.end())
                righe_[static_cast<size_t>(it - numRighe_.begin())] = r;
        }
        // The table is written here in any case, because AssegnaContropartite writes it only with
        // the tick on. The refresh comes last, so the grid shows the final counter-accounts.
        scriviRighe();
        TotaliRighe();
        AssegnaContropartite();
        grigliaRighe_->Refresh(true);
        grigliaRighe_->SettaText1(r.Posi);
    }
    frameRiga_->hide();
    pNuovaRiga_->setFocus();
}

void Movimenti::EliminaRiga_Click() {
    if (platform::dialogs().message(QStringLiteral("Conferma eliminazione RIGA ?"), ge_.captionPrincipale(),
                                    platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes)
        return;
    // A new line has not entered righe_ yet, so giving it up only means closing the panel.
    if (!rigaNuova_) {
        platform::WaitCursor attesa;
        const auto it = std::find(numRighe_.begin(), numRighe_.end(), numRiga_);
        if (it != numRighe_.end()) {
            // righe_ goes first: the index is worked out from the iterator, which is no longer
            // valid once numRighe_ has been erased. Both lists must lose the same index or the
            // numbers would point to the wrong lines.
            righe_.erase(righe_.begin() + (it - numRighe_.begin()));
            numRighe_.erase(it);
        }
        scriviRighe();
        TotaliRighe();
        AssegnaContropartite();
        grigliaRighe_->Refresh(true);
    }
    frameRiga_->hide();
    pNuovaRiga_->setFocus();
}

void Movimenti::ContropAutomatiche_Click() {
    // The box has already changed when clicked arrives, so a refusal has to turn it back.
    // setChecked does not emit clicked, so this handler is not entered again.
    if (ge_.RigaAperta(frameRiga_, {}, true)) {
        contropAutomatiche_->setChecked(!contropAutomatiche_->isChecked());
        return;
    }
    const bool automatiche = contropAutomatiche_->isChecked();
    frameControp_->setEnabled(!automatiche);
    // Switching on replaces the counter-accounts right away. Switching off keeps those assigned so
    // far and merely opens them to editing.
    if (automatiche) {
        AssegnaContropartite();
        grigliaRighe_->Refresh(true);
    }
}

void Movimenti::VisSaldo_Click() {
    // Uses the account in the fields, so the balance can be seen before the line is confirmed.
    const RigaPrimaNota r = rigaEditor();
    const ledger::SaldoConto s = ledger::leggeSaldoConto(ge_, *dbDitta_, r.Conto, r.CFP, ge_.Anno);
    const QStringList righe = ledger::righeSaldo(ge_, s);
    // value(i) yields an empty string past the end of the list, so fewer than four rows simply
    // leave labels blank.
    for (int i = 0; i < 4; ++i)
        labelSaldo_[i]->setText(righe.value(i));
    // Keeps the article from being changed under the panel. Command2_Click is what enables the
    // tabs again, so another way of closing the panel would have to do the same.
    sstab1()->setEnabled(false);
    frameSaldo_->show();
    frameSaldo_->raise();
    campo<QPushButton>(QStringLiteral("Command2"))->setFocus();
}

void Movimenti::Command2_Click() {
    // Enabled before the panel goes away, so there is a usable widget behind it to take the focus.
    sstab1()->setEnabled(true);
    frameSaldo_->hide();
}

// Gives access to the article look-up; the widget still belongs to its parent frame, so the caller
// must not delete it.
QWidget* Movimenti::Rt1() {
    return rt1_;
}

} // namespace journal
