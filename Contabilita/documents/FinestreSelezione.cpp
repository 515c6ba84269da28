#include "Contabilita/documents/FinestreSelezione.h"

#include "Contabilita/documents/ProdottiRecenti.h"
#include "Contabilita/documents/SelezioneCarico.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace documents {

namespace {

bool chiede(Globale& ge, const QString& domanda) {
    return platform::dialogs().message(domanda, ge.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None,
                                       1) == platform::Answer::Yes;
}

QString sorgenteParti(const QString& cfp) {
    return cfp == u"C" ? QStringLiteral("ZCLIENTI") : QStringLiteral("ZFORNITORI");
}

Grid* nuovaGriglia(QWidget* parent, const QString& nome, const QString& percorso, const QString& ritorno) {
    auto* g = new Grid(parent, nome);
    g->setDatabaseName(percorso);
    g->setFormattazione(false);
    g->setAdattaColonne(true);
    g->setDecimaliCurrency(4);
    g->setCampoIngresso(ritorno);
    g->setCampoRitorno(ritorno);
    return g;
}

} // namespace

void AccettaOAvvisa(QDialog& finestra, Globale& ge, const quendal::Esito& esito) {
    if (!esito) {
        finestra.accept();
        return;
    }
    if (!esito->messaggio.isEmpty())
        platform::dialogs().message(esito->messaggio, ge.captionPrincipale());
}

// ---- the load picker

SelezioneCarico::SelezioneCarico(Globale& ge, Documento& doc, QWidget* parent) : QDialog(parent), ge_(ge), doc_(doc) {
    setObjectName(QStringLiteral("SelezioneCarico"));
    setWindowTitle(QStringLiteral("Selezione ddt da scaricare"));
    const QString percorso = ge.Db(QStringLiteral("contabilita"));
    auto* layout = new QVBoxLayout(this);

    elenco_ = new QWidget(this);
    auto* le = new QGridLayout(elenco_);
    le->setContentsMargins(0, 0, 0, 0);
    cfp_ = shell::nuovaRicerca(elenco_, QStringLiteral("CFP"), QStringLiteral("Solo carichi del Fornitore/Cliente"),
                               QStringLiteral("SELECT * FROM CFP WHERE Cod <> 'P'"), {.lunCod = 2});
    cfp_->setEnabled(false);
    cliFor_ =
        shell::nuovaRicerca(elenco_, QStringLiteral("CliFor"), QString(), QStringLiteral("ZCLIENTI"),
                            {.campoRicerca = QStringLiteral("COD"), .descr1 = QStringLiteral("RAGSOC1"), .lunCod = 8});
    codice_ = shell::nuovaRicerca(
        elenco_, QStringLiteral("XCodiceRiga"), QStringLiteral("Solo carichi del Prodotto"),
        QStringLiteral("zcodiciriga"),
        {.campoRicerca = QStringLiteral("COD"), .ancheNonEsistente = true, .lunCod = 11, .eventoBinocolo = true});
    auto* elenca =
        shell::nuovoPulsante(elenco_, QStringLiteral("Command1"),
                             QStringLiteral("Visualizza elenco carichi per selezionare quello da scaricare"));
    elenca->setAutoDefault(false);
    auto* modifica = shell::nuovoPulsante(elenco_, QStringLiteral("Command5"), QStringLiteral("modifica impostazioni"));
    modifica->setAutoDefault(false);
    le->addWidget(cfp_, 0, 0);
    le->addWidget(cliFor_, 0, 1);
    le->addWidget(codice_, 1, 0, 1, 2);
    le->addWidget(elenca, 2, 0);
    le->addWidget(modifica, 2, 1, Qt::AlignRight);
    auto* label5 = new QLabel(QStringLiteral("selezionare con doppio click dall'elenco sottostante"), elenco_);
    label5->setObjectName(QStringLiteral("Label5"));
    le->addWidget(label5, 3, 0, 1, 2);
    griglia_ = nuovaGriglia(elenco_, QStringLiteral("Griglia"), percorso, QStringLiteral("NUMDOC"));
    griglia_->setRicerca(false);
    griglia_->hide();
    le->addWidget(griglia_, 4, 0, 1, 2);
    le->setRowStretch(4, 1);
    layout->addWidget(elenco_, 1);

    impostazioni_ = new QGroupBox(QStringLiteral("Impostazioni"), this);
    impostazioni_->setObjectName(QStringLiteral("FrameImpostazioni"));
    auto* li = new QGridLayout(impostazioni_);
    propongo_ =
        new QCheckBox(QStringLiteral("propongo sempre il cliente/fornitore impostato sul ddt/fattura"), impostazioni_);
    propongo_->setObjectName(QStringLiteral("PropongoCFScarico"));
    copio_ = new QCheckBox(QStringLiteral("indico su ddt/fattura estremi documento carico"), impostazioni_);
    copio_->setObjectName(QStringLiteral("CopioEstremiCarico"));
    soloCF_ = shell::nuovaRicerca(impostazioni_, QStringLiteral("SoloCarichiCF"), QString(),
                                  QStringLiteral("SELECT * FROM CFP WHERE Cod <> 'P'"), {.lunCod = 2});
    auto* salva = shell::nuovoPulsante(impostazioni_, QStringLiteral("Command3"), QStringLiteral("salva impostazioni"));
    auto* chiudi = shell::nuovoPulsante(impostazioni_, QStringLiteral("Command4"), QStringLiteral("chiudi"));
    salva->setAutoDefault(false);
    chiudi->setAutoDefault(false);
    li->addWidget(propongo_, 0, 0, 1, 3);
    li->addWidget(new QLabel(QStringLiteral("oppure"), impostazioni_), 1, 0);
    li->addWidget(new QLabel(QStringLiteral("propongo sempre F=fornitori / C=clienti"), impostazioni_), 1, 1);
    li->addWidget(soloCF_, 1, 2);
    li->addWidget(copio_, 2, 0, 1, 3);
    li->addWidget(salva, 3, 1);
    li->addWidget(chiudi, 3, 2);
    layout->addWidget(impostazioni_);
    impostazioni_->hide();
    resize(820, 520);

    for (Rt* f : {cfp_, cliFor_, codice_, soloCF_})
        f->setDatabaseName(percorso);
    applicaImpostazioni();

    connect(elenca, &QPushButton::clicked, this, &SelezioneCarico::Command1_Click);
    connect(griglia_, &Grid::Trovato, this, [this] { Griglia_Trovato(); });
    // A changed filter needs a new listing.
    connect(cliFor_, &Rt::GotFocus, griglia_, &QWidget::hide);
    connect(codice_, &Rt::GotFocus, griglia_, &QWidget::hide);
    connect(codice_, &Rt::BinocoloClick, this, [this](bool filtra) { FATT::ApreVisCodiciRiga(ge_, codice_, filtra); });
    connect(modifica, &QPushButton::clicked, this, [this] { impostazioni(true); });
    connect(chiudi, &QPushButton::clicked, this, [this] { impostazioni(false); });
    connect(salva, &QPushButton::clicked, this, &SelezioneCarico::SalvaImpostazioni_Click);
}

void SelezioneCarico::applicaImpostazioni() {
    const ImpostazioniCarico imp = ImpostazioniCarico::leggi(ge_);
    copio_->setChecked(imp.copioEstremi);
    propongo_->setChecked(imp.propongoCF);
    soloCF_->setValue(imp.soloCF);
    const FiltroCarichi f = FiltroIniziale(imp, doc_);
    cfp_->setValue(f.CFP);
    cliFor_->setRecordSource(sorgenteParti(f.CFP));
    cliFor_->setValue(f.CliFor);
}

void SelezioneCarico::impostazioni(bool mostra) {
    impostazioni_->setVisible(mostra);
    elenco_->setVisible(!mostra);
}

void SelezioneCarico::Command1_Click() {
    platform::WaitCursor attesa;
    const Query q = QueryCarichi({cfp_->Value().toString(), cliFor_->Value().toString(), codice_->Value().toString()});
    griglia_->show();
    griglia_->setRecordSource(q.sql, q.parametri);
    // The grid's own sort, newest first.
    griglia_->SortAvanzato(QStringLiteral("data DESC, TIPODOC DESC, NUMDOC DESC"));
    griglia_->Refresh(true);
}

void SelezioneCarico::Griglia_Trovato() {
    mRecordSet* rs = griglia_->Rs();
    if (!rs)
        return;
    const CaricoDaScaricare c = CaricoDaScaricare::daRecord(*rs);
    if (!chiede(ge_, QStringLiteral("Conferma selezione carico")))
        return;
    ConfermaCarico(doc_, c, copio_->isChecked());
    accept();
}

void SelezioneCarico::SalvaImpostazioni_Click() {
    ImpostazioniCarico imp;
    imp.copioEstremi = copio_->isChecked();
    imp.propongoCF = propongo_->isChecked();
    imp.soloCF = soloCF_->Value().toString().toUpper();
    if (!imp.salva(ge_)) {
        platform::dialogs().message(QStringLiteral("impossibile salvare le impostazioni"), ge_.captionPrincipale());
        return;
    }
    applicaImpostazioni();
    impostazioni(false);
    griglia_->hide();
}

// ---- recent products

ProdottiRecenti::ProdottiRecenti(Globale& ge, Documento& doc, QWidget* parent) : QDialog(parent), ge_(ge), doc_(doc) {
    setObjectName(QStringLiteral("ProdottiRecenti"));
    setWindowTitle(QStringLiteral("Elenco e selezione dei più recenti prodotti fatturati o movimentati"));
    const QString percorso = ge.Db(QStringLiteral("contabilita"));
    auto* layout = new QVBoxLayout(this);
    auto* campi = new QHBoxLayout;
    tipoDoc_ =
        shell::nuovaRicerca(this, QStringLiteral("TipoDoc"), QStringLiteral("tipo documento"),
                            QStringLiteral("TIPIFATTURECLI"), {.lunCod = 2, .lunDescr = 36, .adattaColonne = true});
    tipoDoc_->setObbligatorio(true);
    cliFor_ = shell::nuovaRicerca(this, QStringLiteral("CliFor"), QStringLiteral("Cliente"), QStringLiteral("ZCLIENTI"),
                                  {.campoRicerca = QStringLiteral("COD"),
                                   .campoIngresso = QStringLiteral("RAGSOC1"),
                                   .descr1 = QStringLiteral("RAGSOC1"),
                                   .lunCod = 6});
    cfp_ = new QLabel(QStringLiteral("CFP"), this);
    cfp_->setObjectName(QStringLiteral("CFP"));
    auto* aggiorna = shell::nuovoPulsante(this, QStringLiteral("Command1"), QStringLiteral("Aggiorna videata"));
    aggiorna->setAutoDefault(false);
    campi->addWidget(tipoDoc_);
    campi->addWidget(cliFor_, 1);
    campi->addWidget(cfp_);
    campi->addWidget(aggiorna);
    layout->addLayout(campi);

    frameProdotti_ = new QWidget(this);
    frameProdotti_->setObjectName(QStringLiteral("FrameProdotti"));
    auto* lp = new QVBoxLayout(frameProdotti_);
    lp->setContentsMargins(0, 0, 0, 0);
    auto* testaProdotti = new QHBoxLayout;
    testaProdotti->addWidget(
        new QLabel(QStringLiteral("elenco dei movimenti più recenti per prodotto "), frameProdotti_));
    testaProdotti->addWidget(new QLabel(QStringLiteral("doppio click per selzionare la riga"), frameProdotti_));
    ancheNonCodificati_ = new QCheckBox(QStringLiteral("anche prodotti non codificati"), frameProdotti_);
    ancheNonCodificati_->setObjectName(QStringLiteral("AncheNonCodificati"));
    testaProdotti->addWidget(ancheNonCodificati_);
    lp->addLayout(testaProdotti);
    prodotti_ = nuovaGriglia(frameProdotti_, QStringLiteral("GrigliaProdotti"), percorso, QStringLiteral("CodiceRiga"));
    prodotti_->setLunMemo(40);
    lp->addWidget(prodotti_, 1);
    layout->addWidget(frameProdotti_, 1);

    frameDettaglio_ = new QWidget(this);
    frameDettaglio_->setObjectName(QStringLiteral("FrameDettaglio"));
    auto* ld = new QVBoxLayout(frameDettaglio_);
    ld->setContentsMargins(0, 0, 0, 0);
    auto* testaDettaglio = new QHBoxLayout;
    testaDettaglio->addWidget(
        new QLabel(QStringLiteral("elenco di tutti i movimenti del prodotto selezionato"), frameDettaglio_));
    testaDettaglio->addWidget(
        new QLabel(QStringLiteral("doppio click per selzionare la riga da inserire sul documento"), frameDettaglio_));
    auto* stampa = shell::nuovoPulsante(frameDettaglio_, QStringLiteral("Stampa"), QStringLiteral("Stampa"));
    auto* chiudi = shell::nuovoPulsante(frameDettaglio_, QStringLiteral("Command2"), QStringLiteral("X"));
    stampa->setAutoDefault(false);
    chiudi->setAutoDefault(false);
    testaDettaglio->addWidget(stampa);
    testaDettaglio->addWidget(chiudi);
    ld->addLayout(testaDettaglio);
    dettaglio_ = nuovaGriglia(frameDettaglio_, QStringLiteral("GrigliaDettaglio"), percorso, QStringLiteral("data"));
    dettaglio_->setLunMemo(40);
    dettaglio_->setRicerca(false);
    ld->addWidget(dettaglio_, 1);
    layout->addWidget(frameDettaglio_, 1);
    resize(900, 600);

    for (Rt* f : {tipoDoc_, cliFor_})
        f->setDatabaseName(percorso);
    frameProdotti_->hide();
    frameDettaglio_->hide();

    connect(tipoDoc_, &Rt::Trovato, this, &ProdottiRecenti::TipoDoc_Trovato);
    connect(aggiorna, &QPushButton::clicked, this, &ProdottiRecenti::Command1_Click);
    connect(ancheNonCodificati_, &QCheckBox::clicked, this, &ProdottiRecenti::Command1_Click);
    connect(prodotti_, &Grid::Trovato, this, [this] { GrigliaProdotti_Trovato(); });
    connect(dettaglio_, &Grid::Trovato, this, [this] { GrigliaDettaglio_Trovato(); });
    connect(chiudi, &QPushButton::clicked, frameDettaglio_, &QWidget::hide);
    // The list printed is the rows of the item shown.
    connect(stampa, &QPushButton::clicked, this, [this] { dettaglio_->Stampa(windowTitle()); });
    for (Rt* f : {tipoDoc_, cliFor_})
        connect(f, &Rt::GotFocus, this, [this] {
            frameProdotti_->hide();
            frameDettaglio_->hide();
        });
    // Back on the item list the rows of the item picked go.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ora) {
        if (ora && (ora == ancheNonCodificati_ || prodotti_->isAncestorOf(ora)))
            frameDettaglio_->hide();
    });
}

void ProdottiRecenti::TipoDoc_Trovato() {
    const QString cfp = LatoTipo(ge_, doc_.db(), tipoDoc_->Value().toString());
    if (cfp_->text() != cfp)
        cliFor_->setValue(QString());
    cfp_->setText(cfp);
    cliFor_->setRecordSource(sorgenteParti(cfp));
    cliFor_->setCaption(cfp == u"C" ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"));
}

void ProdottiRecenti::Command1_Click() {
    platform::WaitCursor attesa;
    const Query q = QueryProdottiRecenti(tipoDoc_->Value().toString(), cfp_->text(), cliFor_->Value().toString(),
                                         ancheNonCodificati_->isChecked());
    frameDettaglio_->hide();
    prodotti_->setRecordSource(q.sql, q.parametri);
    prodotti_->Refresh(true);
    frameProdotti_->show();
}

void ProdottiRecenti::GrigliaProdotti_Trovato() {
    mRecordSet* rs = prodotti_->Rs();
    if (!rs)
        return;
    platform::WaitCursor attesa;
    const Query q = QueryDettaglioProdotto(tipoDoc_->Value().toString(), cfp_->text(), cliFor_->Value().toString(),
                                           rs->value(QStringLiteral("CodiceRiga")).toString());
    dettaglio_->setRecordSource(q.sql, q.parametri);
    dettaglio_->SortAvanzato(QStringLiteral("data DESC"));
    dettaglio_->Refresh(true);
    frameDettaglio_->show();
    dettaglio_->setFocus();
}

void ProdottiRecenti::GrigliaDettaglio_Trovato() {
    mRecordSet* rs = dettaglio_->Rs();
    if (!rs)
        return;
    const RigaRecente r = RigaRecente::daRecord(*rs);
    if (!chiede(ge_, QStringLiteral("Inserisco prodotto, descrizione, prezzo e sconti sul documento")))
        return;
    CopiaRigaRecente(doc_, r);
    accept();
}

// ---- the job picker

SelezioneCommessa::SelezioneCommessa(Globale& ge, Documento& doc, ModoCommessa modo, const QString& cliente,
                                     QWidget* parent)
    : QDialog(parent), ge_(ge), doc_(doc), modo_(modo), cliente_(cliente) {
    setObjectName(QStringLiteral("SelezioneCommessa"));
    const bool fattura = modo == ModoCommessa::Fatturare;
    setWindowTitle(fattura ? QStringLiteral("Selezione commessa da fatturare")
                           : QStringLiteral("Selezione commessa da movimentare"));
    const QString percorso = ge.Db(QStringLiteral("contabilita"));
    auto* layout = new QVBoxLayout(this);
    commessa_ =
        shell::nuovaRicerca(this, QStringLiteral("Commessa"), QStringLiteral("Commessa"), QStringLiteral("ZCOMMESSE"),
                            {.campoRicerca = QStringLiteral("NumDoc"),
                             .campoIngresso = QStringLiteral("NumDoc"),
                             .descr1 = QStringLiteral("RifInt"),
                             .lunCod = 8,
                             .eventoBinocolo = true});
    commessa_->setTipo(10);
    commessa_->setDescr2(QStringLiteral("RagSoc1"));
    codice_ = shell::nuovaRicerca(
        this, QStringLiteral("CodiceRiga"), QStringLiteral("Prodotto da movimentare"), QStringLiteral("zcodiciriga"),
        {.campoRicerca = QStringLiteral("COD"), .ancheNonEsistente = true, .lunCod = 11, .eventoBinocolo = true});
    codice_->setVisible(!fattura);
    ancheChiuse_ = new QCheckBox(QStringLiteral("Anche commesse chiuse"), this);
    ancheChiuse_->setObjectName(QStringLiteral("AncheChiuse"));
    nuovoStato_ = new QCheckBox(QStringLiteral("imposto sulla commessa 'chiusa'"), this);
    nuovoStato_->setObjectName(QStringLiteral("NuovoStato"));
    auto* conferma = shell::nuovoPulsante(this, QStringLiteral("Conferma"), QStringLiteral("Conferma"));
    conferma->setAutoDefault(false);
    layout->addWidget(commessa_);
    layout->addWidget(codice_);
    layout->addWidget(ancheChiuse_);
    layout->addWidget(nuovoStato_);
    layout->addWidget(conferma, 0, Qt::AlignRight);
    for (Rt* f : {commessa_, codice_})
        f->setDatabaseName(percorso);
    ElencoCommesse();
    commessa_->SetFocus();

    connect(ancheChiuse_, &QCheckBox::clicked, this, &SelezioneCommessa::ElencoCommesse);
    connect(commessa_, &Rt::BinocoloClick, this, [this] { FATT::ApreVisComm(ge_, commessa_, cliente_); });
    connect(codice_, &Rt::BinocoloClick, this, [this](bool filtra) { FATT::ApreVisCodiciRiga(ge_, codice_, filtra); });
    connect(conferma, &QPushButton::clicked, this, &SelezioneCommessa::Conferma_Click);
}

void SelezioneCommessa::ElencoCommesse() {
    const bool anche = ancheChiuse_->isChecked();
    // Closed jobs listed: none is closed from here meanwhile.
    nuovoStato_->setChecked(false);
    nuovoStato_->setVisible(!anche && modo_ == ModoCommessa::Fatturare);
    const Query q = QueryCommesse(anche);
    commessa_->setRecordSource(q.sql, q.parametri);
}

void SelezioneCommessa::Conferma_Click() {
    const SceltaCommessa s{commessa_->Value().toInt(), codice_->Value().toString(),
                           nuovoStato_->isVisible() && nuovoStato_->isChecked()};
    AccettaOAvvisa(*this, ge_, ConfermaCommessa(doc_, modo_, s, [this](const QString& d) { return chiede(ge_, d); }));
}

} // namespace documents
