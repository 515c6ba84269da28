/*
 * Runs three picker dialogs that each bring one chosen record into the open document: a load, a
 * recent product row or a job. Filter fields are turned into a Query, a grid or a search field
 * lists its result, and a free function writes the choice to the document before the window
 * closes. In the two grid pickers a missing record or a refused question leaves the window open
 * and the document untouched. Order matters in the filters: the side comes first, then the
 * customer or supplier source that matches it, then the value.
 */
#include "Contabilita/documents/FinestreSelezione.h"

#include "Contabilita/documents/ProdottiRecenti.h"
#include "Contabilita/documents/SelezioneCarico.h"
#include "Contabilita/ledger/Codici.h"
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

// Only an explicit Yes gives true; any other way of leaving the message counts as a refusal.
bool chiede(Globale& ge, const QString& domanda) {
    return platform::dialogs().message(domanda, ge.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None,
                                       1) == platform::Answer::Yes;
}

QString sorgenteParti(const QString& cfp) {
    // Customers are listed only on an exact match with kLatoCliente; any other value falls to the
    // suppliers.
    return cfp == ledger::kLatoCliente ? QStringLiteral("ZCLIENTI") : QStringLiteral("ZFORNITORI");
}

} // namespace

// An empty esito means success and closes the window. A refusal keeps it open, so the user can
// change the choice and try again; its text is shown unless it is empty, in which case the window
// simply stays.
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

    // The window holds two panels in one layout, the list and the settings. impostazioni() shows
    // one and hides the other, so the settings panel has to start hidden.
    elenco_ = new QWidget(this);
    auto* le = new QGridLayout(elenco_);
    le->setContentsMargins(0, 0, 0, 0);
    cfp_ = shell::nuovaRicerca(elenco_, QStringLiteral("CFP"), QStringLiteral("Solo carichi del Fornitore/Cliente"),
                               QStringLiteral("SELECT * FROM CFP WHERE Cod <> 'P'"), {.lunCod = 2});
    // The side is shown but cannot be edited here: applicaImpostazioni sets it together with the
    // matching party source, and changing it alone would leave the two out of step.
    cfp_->setEnabled(false);
    // ZCLIENTI is only a starting source; applicaImpostazioni replaces it with the one for the
    // side in force before the window is shown.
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
    // Dialog buttons are auto-default in Qt, so an Enter left unhandled by a search field could
    // otherwise press one of them.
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
    griglia_ = nuovaGrigliaScelta(elenco_, QStringLiteral("Griglia"), percorso, QStringLiteral("NUMDOC"));
    griglia_->setRicerca(false);
    // The grid has no query yet; Command1_Click gives it one and shows it.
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

    // The search fields get their database before applicaImpostazioni gives them sources and
    // values, so those already have a database to refer to.
    for (Rt* f : {cfp_, cliFor_, codice_, soloCF_})
        f->setDatabaseName(percorso);
    applicaImpostazioni();

    connect(elenca, &QPushButton::clicked, this, &SelezioneCarico::Command1_Click);
    connect(griglia_, &Grid::Trovato, this, [this] { Griglia_Trovato(); });
    // A changed filter needs a new listing.
    connect(cliFor_, &Rt::GotFocus, griglia_, &QWidget::hide);
    connect(codice_, &Rt::GotFocus, griglia_, &QWidget::hide);
    connect(codice_, &Rt::BinocoloClick, this,
            [this](bool filtra) { shell::FATT::ApreVisCodiciRiga(ge_, codice_, filtra); });
    connect(modifica, &QPushButton::clicked, this, [this] { impostazioni(true); });
    // Closing the panel only hides it. A change not saved stays in the boxes, and Griglia_Trovato
    // reads copio_ from its box, so that change still holds while this window is open.
    connect(chiudi, &QPushButton::clicked, this, [this] { impostazioni(false); });
    connect(salva, &QPushButton::clicked, this, &SelezioneCarico::SalvaImpostazioni_Click);
}

// Runs on opening and after each successful save. It reads the settings back from the
// configuration and lets FiltroIniziale combine them with the document into the starting filter.
void SelezioneCarico::applicaImpostazioni() {
    const ImpostazioniCarico imp = ImpostazioniCarico::leggi(ge_);
    copio_->setChecked(imp.copioEstremi);
    propongo_->setChecked(imp.propongoCF);
    soloCF_->setValue(imp.soloCF);
    const FiltroCarichi f = FiltroIniziale(imp, doc_);
    // Side, then source, then value: a party code has a meaning only within the list of its own
    // side, so the list must be the right one before the code is set.
    cfp_->setValue(f.CFP);
    cliFor_->setRecordSource(sorgenteParti(f.CFP));
    cliFor_->setValue(f.CliFor);
}

void SelezioneCarico::impostazioni(bool mostra) {
    impostazioni_->setVisible(mostra);
    elenco_->setVisible(!mostra);
}

// Each press builds the query anew from the current fields and shows the grid again, which
// entering the party or product field had hidden.
void SelezioneCarico::Command1_Click() {
    platform::WaitCursor attesa;
    const Query q = QueryCarichi({cfp_->Value().toString(), cliFor_->Value().toString(), codice_->Value().toString()});
    griglia_->show();
    griglia_->setRecordSource(q.sql, q.parametri);
    // The grid's own sort, newest first.
    griglia_->SortAvanzato(QStringLiteral("data DESC, TIPODOC DESC, NUMDOC DESC"));
    // Comes last, so that it works on the new source and the new sort together.
    griglia_->Refresh(true);
}

void SelezioneCarico::Griglia_Trovato() {
    // Without a record set there is no current row to read, so the pick is ignored.
    mRecordSet* rs = griglia_->Rs();
    if (!rs)
        return;
    // The row is read before the question is asked, so the answer applies to the row that was
    // picked, whatever happens to the grid while the message is open. Answering No leaves the list
    // in place for another pick.
    const CaricoDaScaricare c = CaricoDaScaricare::daRecord(*rs);
    if (!chiede(ge_, QStringLiteral("Conferma selezione carico")))
        return;
    // The document is written before accept(), so the caller finds it updated when the dialog
    // returns.
    ConfermaCarico(doc_, c, copio_->isChecked());
    accept();
}

void SelezioneCarico::SalvaImpostazioni_Click() {
    ImpostazioniCarico imp;
    imp.copioEstremi = copio_->isChecked();
    imp.propongoCF = propongo_->isChecked();
    // Upper case is forced on saving, so a typed f is stored as F.
    imp.soloCF = soloCF_->Value().toString().toUpper();
    // A failed save leaves the panel open with the entries as typed. After a good one the settings
    // are applied at once, and the old listing is hidden because the filter it was made with may
    // have changed.
    if (!imp.salva(ge_)) {
        platform::dialogs().message(QStringLiteral("impossibile salvare le impostazioni"), ge_.captionPrincipale());
        return;
    }
    applicaImpostazioni();
    impostazioni(false);
    griglia_->hide();
}

// ---- recent products

ProdottiRecenti::ProdottiRecenti(Globale& ge, Documento& doc, QWidget* parent) : SceltaRecenti(ge, parent), doc_(doc) {
    setObjectName(QStringLiteral("ProdottiRecenti"));
    setWindowTitle(QStringLiteral("Elenco e selezione dei più recenti prodotti fatturati o movimentati"));
    tipoDoc_ =
        shell::nuovaRicerca(this, QStringLiteral("TipoDoc"), QStringLiteral("tipo documento"),
                            QStringLiteral("TIPIFATTURECLI"), {.lunCod = 2, .lunDescr = 36, .adattaColonne = true});
    tipoDoc_->setObbligatorio(true);
    creaVideata({.frameProdotti = QStringLiteral("FrameProdotti"),
                 .frameDettaglio = QStringLiteral("FrameDettaglio"),
                 .elenco = QStringLiteral("elenco dei movimenti più recenti per prodotto "),
                 .sceltaElenco = QStringLiteral("doppio click per selzionare la riga"),
                 .dettaglio = QStringLiteral("elenco di tutti i movimenti del prodotto selezionato"),
                 .sceltaDettaglio = QStringLiteral("doppio click per selzionare la riga da inserire sul documento"),
                 .ordineDettaglio = QStringLiteral("data DESC"),
                 .lato = true});
    // Connected after creaVideata, because the handler works on lato_ and cliFor_, which must
    // exist by then.
    connect(tipoDoc_, &Rt::Trovato, this, &ProdottiRecenti::TipoDoc_Trovato);
}

// The document type decides the side, and the side decides which parties can be chosen and how
// their field is labelled.
void ProdottiRecenti::TipoDoc_Trovato() {
    const QString cfp = LatoTipo(ge_, doc_.db(), tipoDoc_->Value().toString());
    // Compared before lato_ is overwritten. A change of side empties the party, since its code
    // belongs to the other list; a new type on the same side, say from one customer type to
    // another, keeps it.
    if (lato_->text() != cfp)
        cliFor_->setValue(QString());
    lato_->setText(cfp);
    cliFor_->setRecordSource(sorgenteParti(cfp));
    cliFor_->setCaption(cfp == ledger::kLatoCliente ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"));
}

// Built from the fields at the moment of the call, so a changed filter needs no copy kept in step.
Query ProdottiRecenti::elenco() const {
    return QueryProdottiRecenti(tipoDoc_->Value().toString(), lato_->text(), cliFor_->Value().toString(),
                                AncheNonCodificati()->isChecked());
}

// Takes the same type, side and party as elenco(), narrowed to one product. The AncheNonCodificati
// box plays no part here, as the product is already given.
Query ProdottiRecenti::dettaglio(const QString& codice) const {
    return QueryDettaglioProdotto(tipoDoc_->Value().toString(), lato_->text(), cliFor_->Value().toString(), codice);
}

void ProdottiRecenti::GrigliaDettaglio_Trovato() {
    mRecordSet* rs = GrigliaDettaglio()->Rs();
    if (!rs)
        return;
    // Read before the question, as in SelezioneCarico. No leaves the window open for another row;
    // Yes copies this one to the document and closes.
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
    // The mode decides which extra field is offered: the product when goods are moved, the box
    // that closes the job when it is invoiced. The product is set once below, the box by
    // ElencoCommesse.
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
    // Called once by hand, after the database is set, so the job field has a source before it
    // takes the focus. Later clicks on the box run it again.
    ElencoCommesse();
    commessa_->SetFocus();

    connect(ancheChiuse_, &QCheckBox::clicked, this, &SelezioneCommessa::ElencoCommesse);
    // The customer is passed to the lookup window only; the query in ElencoCommesse does not take
    // it.
    connect(commessa_, &Rt::BinocoloClick, this, [this] { shell::FATT::ApreVisComm(ge_, commessa_, cliente_); });
    connect(codice_, &Rt::BinocoloClick, this,
            [this](bool filtra) { shell::FATT::ApreVisCodiciRiga(ge_, codice_, filtra); });
    connect(conferma, &QPushButton::clicked, this, &SelezioneCommessa::Conferma_Click);
}

void SelezioneCommessa::ElencoCommesse() {
    const bool anche = ancheChiuse_->isChecked();
    // Closed jobs listed: none is closed from here meanwhile.
    nuovoStato_->setChecked(false);
    // The box is offered only for invoicing and only while closed jobs are left out. Since the
    // tick is dropped at each call, ticking it, listing the closed jobs and going back leaves it
    // off.
    nuovoStato_->setVisible(!anche && modo_ == ModoCommessa::Fatturare);
    const Query q = QueryCommesse(anche);
    commessa_->setRecordSource(q.sql, q.parametri);
}

void SelezioneCommessa::Conferma_Click() {
    // An empty or non-numeric job number becomes 0, and judging it is left to ConfermaCommessa.
    // The closing flag counts only while its box is visible, and isVisible() is also false when
    // the window itself is not shown.
    const SceltaCommessa s{commessa_->Value().toInt(), codice_->Value().toString(),
                           nuovoStato_->isVisible() && nuovoStato_->isChecked()};
    // ConfermaCommessa receives chiede as a callback, so it can put questions of its own under the
    // program's caption. Its result goes to AccettaOAvvisa, which closes this window only on
    // success.
    AccettaOAvvisa(*this, ge_, ConfermaCommessa(doc_, modo_, s, [this](const QString& d) { return chiede(ge_, d); }));
}

} // namespace documents
