/*
 * Builds the supplier order window and passes its actions on to an `OrdineFornitore` model. The
 * constructor creates the pages; Form_Load then creates the local receipts table, wires the
 * model's callbacks and hands the model over, so handlers that start from tab 0 check that a model
 * exists. New, open and duplicate ask the model first and reach MostraOrdineFornitore only on
 * success; that method fills the header, captions, scanner and rows from the model. Edits follow a
 * fixed cycle: the fields are read into the model, a model call changes it, and the fields are
 * loaded back. Rows and receipts are shown by grids over local tables, which have to be refreshed
 * once their table has changed.
 */
#include "Contabilita/orders/OrdiniFor.h"

#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/jobs/ScaricoCommesse.h"
#include "Contabilita/orders/FinestreOrdini.h"
#include "Contabilita/orders/PaginaImpostazioniOrdini.h"
#include "Contabilita/orders/StampaOrdine.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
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
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orders {

using shell::nuovoPulsante;

namespace {

const QString kFinestra = QStringLiteral("OrdiniFor");
const QString kCaption = QStringLiteral("Archivio Ordini Fornitori e richieste di offerta");
// Local table behind the rows grid. kSqlRighe spells the same name out in its text, so the two
// have to change together.
const QString kRighe = QStringLiteral("OrdiniFor_r");
const QString kRicevimenti = QStringLiteral("RicevimentiRiga");
// The row's date field is called DtCons while its column is DataConsPrev; the alias here and the
// ColonnaGriglia pair in the constructor both bridge that difference. OrdineSaldato is aliased to
// Saldo for the grid alone, and its row field keeps the full name.
const QString kSqlRighe =
    QStringLiteral("SELECT Posi, CodiceRiga, Descrizione, UM, Quantita, Prezzo, Sc1, Sc2, Sc3, UMA, QuantitaA, "
                   "PrezzoA, DataConsPrev AS DtCons, OrdineSaldato AS Saldo, Commessa, num FROM OrdiniFor_r ORDER BY "
                   "Posi");
// The receipts come out by date and then by document number, whatever order PSituazConsegne_Click
// inserted them in.
const QString kSqlRicevimenti =
    QStringLiteral("SELECT tipo, Numdoc, data, N_ddt_carico, Q_cons, saldo FROM RicevimentiRiga ORDER BY data, Numdoc");

// Functions that open other windows. The print settings are not listed, because they are a tab of
// this window and are reached through the callback given to funzioniCorrelate in creaPagina0.
const Collegamento kCollegamenti[] = {
    {"FunzCor01", "situazione magazzino", "StProdotti", 53, 30},
    {"FunzCor02", "carico merce da fornitore e scarico ordini", "FattureCli", 50, 0},
    {"FunzCor07", "stampa situazione ordini", "StOrd", 62, 30},
};

// Gives the object name of the control for a header column. Only the supplier differs: "CliFor"
// gives "Fornitore", while "Pagamento" stays "Pagamento". Header fields are still registered and
// looked up by column name, so campoTestata wants "CliFor".
QString controlloDi(const QString& colonna) {
    return colonna == u"CliFor" ? QStringLiteral("Fornitore") : colonna;
}

} // namespace

// Only widgets are made here. There is no model before Form_Load, so nothing in the constructor
// may call ordine().
OrdiniFor::OrdiniFor(Globale& ge, QWidget* parent) : FinestraRighe(ge, 0, parent) {
    setObjectName(kFinestra);
    setWindowTitle(kCaption);
    impostaGrigliaRighe(kRighe, kSqlRighe,
                        {"num", "Posi", "CodiceRiga", "Descrizione", "UM", "Quantita", "Prezzo", "Sc1", "Sc2", "Sc3",
                         "UMA", "QuantitaA", "PrezzoA", ColonnaGriglia("DataConsPrev", "DtCons"), "OrdineSaldato",
                         "Commessa"});
    creaPagina0();
    nCopie_ = shell::nuovoCampo(this, QStringLiteral("NCopie"), QStringLiteral("N.Copie"), 10);
    rigaPulsanti()->addStretch(1);
    rigaPulsanti()->addWidget(nCopie_);
    aggiungiPagina(shell::scorrevole(creaIntestazione()), QStringLiteral("Intestazione"));
    aggiungiPagina(creaRighe(), QStringLiteral("Righe"));
    // This page has to be added after the header and rows pages: it then lands at index 2, the
    // number that FunzCor08_Click and rilasciaScheda use for it. Its `chiudi` signal leads back to
    // tab 0.
    impostazioni_ = new PaginaImpostazioniOrdini(ge_, kLatoFornitore, [this](const QString& t) { avvisa(t); });
    connect(impostazioni_, &PaginaImpostazioniOrdini::chiudi, this, [this] { sstab1()->setTab(0); });
    sstab1()->addTab(shell::scorrevole(impostazioni_), QStringLiteral(" modello std/pers"));

    setMinimumSize(900, 560);
}

OrdiniFor::~OrdiniFor() = default;

// ---- building the pages

void OrdiniFor::creaPagina0() {
    // Two kind fields stand on this page. xTipoDoc_ is the kind that gets created or opened,
    // yTipoDoc_ the kind of the document copied from. With O in the first, F in the second and 12
    // in Ord_Off, the duplicate button makes a new order out of request for offer 12.
    QWidget* tab0 = paginaApertura();
    auto* layout = new QVBoxLayout(tab0);
    layout->addWidget(new QLabel(QStringLiteral("Selezione del tipo di documento"), tab0));
    xTipoDoc_ = shell::nuovaRicerca(tab0, QStringLiteral("xTipoDoc"),
                                    QStringLiteral("Tipo Documento (O=ordine           F=richiesta di offerta)"),
                                    QStringLiteral("TipiOrdiniFor"), {.lunCod = 2, .lunDescr = 29});
    xTipoDoc_->setMaiuscolo(true);
    xTipoDoc_->setObbligatorio(true);
    layout->addWidget(xTipoDoc_);

    auto* apertura = new QHBoxLayout;
    auto* nuovo = nuovoPulsante(tab0, "Nuovo", QStringLiteral("&Nuovo"));
    apertura->addWidget(nuovo);
    auto* frameApri = new QGroupBox(tab0);
    frameApri->setObjectName(QStringLiteral("FrameApri"));
    // The starting source fits the state that Form_Load sets up, an order with AncheSaldati
    // unticked. SettaTipoDocumento replaces it whenever the kind or the check box changes.
    rt1_ = shell::nuovaRicerca(frameApri, QStringLiteral("Rt1"), QStringLiteral("N.Documento"),
                               QStringLiteral("ZOrdiniForInVita"),
                               {.campoRicerca = QStringLiteral("NumDoc"),
                                .campoIngresso = QStringLiteral("NumDoc"),
                                .descr1 = QStringLiteral("Fornitore"),
                                .lunCod = 6});
    rt1_->setTipo(10);
    rt1_->setDescr2(QStringLiteral("ragsoc1"));
    ancheSaldati_ = new QCheckBox(QStringLiteral("Anche ordini saldati (evasi)"), frameApri);
    ancheSaldati_->setObjectName(QStringLiteral("AncheSaldati"));
    auto* apri = nuovoPulsante(frameApri, "apri", QStringLiteral("&Apri"));
    auto* la = new QGridLayout(frameApri);
    la->addWidget(rt1_, 0, 0, 1, 2);
    la->addWidget(ancheSaldati_, 1, 0);
    la->addWidget(apri, 1, 1);
    apertura->addWidget(frameApri, 1);
    layout->addLayout(apertura);

    auto* frameDup = new QGroupBox(QStringLiteral("duplicazione documento esistente"), tab0);
    frameDup->setObjectName(QStringLiteral("FrameDuplicazione"));
    yTipoDoc_ =
        shell::nuovaRicerca(frameDup, QStringLiteral("yTipoDoc"), QStringLiteral("Tipo documento da duplicare O/F"),
                            QStringLiteral("TipiOrdiniFor"), {.lunCod = 2, .lunDescr = 20});
    yTipoDoc_->setMaiuscolo(true);
    yTipoDoc_->setObbligatorio(true);
    // Starts on the requests for offer, in line with the kOfferta that Form_Load puts into
    // yTipoDoc_. FiltroDaDuplicare switches the source afterwards.
    daDuplicare_ = shell::nuovaRicerca(frameDup, QStringLiteral("Ord_Off"), QStringLiteral("n.doc."),
                                       QStringLiteral("ZOFFERTEFOR"),
                                       {.campoRicerca = QStringLiteral("NumDoc"),
                                        .campoIngresso = QStringLiteral("NumDoc"),
                                        .descr1 = QStringLiteral("Fornitore")});
    daDuplicare_->setTipo(10);
    auto* sdoppia = nuovoPulsante(frameDup, "Sdoppia", QStringLiteral("nuovo da sdoppiamento"));
    auto* ld = new QGridLayout(frameDup);
    ld->addWidget(yTipoDoc_, 0, 0);
    ld->addWidget(daDuplicare_, 1, 0);
    ld->addWidget(sdoppia, 1, 1);
    layout->addWidget(frameDup);

    auto* funzioni =
        funzioniCorrelate(ge_, tab0, kCollegamenti, QStringLiteral("22"), 1, [this] { FunzCor08_Click(); });
    layout->addWidget(funzioni);
    layout->addStretch(1);

    connect(nuovo, &QPushButton::clicked, this, &OrdiniFor::Nuovo_Click);
    connect(apri, &QPushButton::clicked, this, &OrdiniFor::Apri_Click);
    connect(sdoppia, &QPushButton::clicked, this, &OrdiniFor::Sdoppia_Click);
    // A number means something only together with its kind. If order 15 were still in Rt1 when the
    // kind became F, Apri would ask the model for request 15, so the number is emptied as soon as
    // the kind field is entered.
    connect(xTipoDoc_, &Rt::GotFocus, this, [this] { rt1_->setValue(QVariant()); });
    connect(xTipoDoc_, &Rt::Trovato, this, [this] { SettaTipoDocumento(); });
    // The check box changes which orders the lookup offers, so it takes the same path as a change
    // of kind, and that path also empties Rt1.
    connect(ancheSaldati_, &QCheckBox::clicked, this, [this] { SettaTipoDocumento(); });
    connect(yTipoDoc_, &Rt::GotFocus, this, [this] { daDuplicare_->setValue(QVariant()); });
    connect(yTipoDoc_, &Rt::Trovato, this, [this] { FiltroDaDuplicare(); });
}

// Each field is registered under its database column name, and that name is how the rest of the
// class finds it again, as in campoTestata("Dt"). A renamed field must be renamed at those lookups
// too.
QWidget* OrdiniFor::creaIntestazione() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    // Number and kind are shown, never typed.
    const auto campo = [this, p](const char* nome, const QString& caption, int tipo) {
        // qstrcmp returns 0 for equal text. Using == on two `const char*` would compare addresses
        // instead of the names.
        return nuovoCampoTestata(p, QString::fromLatin1(nome), caption, tipo, qstrcmp(nome, "NumDoc") == 0);
    };
    const auto ricerca = [this, p](const char* colonna, const QString& caption, const QString& sorgente,
                                   const shell::OpzioniRicerca& o) {
        Rt* r = shell::nuovaRicerca(p, controlloDi(QString::fromLatin1(colonna)), caption, sorgente, o);
        campoTestata(QString::fromLatin1(colonna), r, qstrcmp(colonna, "TipoDoc") == 0);
        return r;
    };

    auto* numDoc = campo("NumDoc", QStringLiteral("N.Ordine"), 10);
    numDoc->setEnabled(false);
    auto* tipoDoc =
        ricerca("TipoDoc", QStringLiteral("TipoDoc"), QStringLiteral("TipiOrdiniFor"), {.lunCod = 2, .lunDescr = 20});
    tipoDoc->setEnabled(false);
    g->addWidget(campo("Dt", QStringLiteral("Data Ord."), 11), 0, 0);
    g->addWidget(numDoc, 0, 1);
    g->addWidget(tipoDoc, 0, 2);
    auto* fornitore = ricerca("CliFor", QStringLiteral("Fornitore"), QStringLiteral("zfornitori"),
                              {.campoIngresso = QStringLiteral("RAGSOC1"),
                               .descr1 = QStringLiteral("RAGSOC1"),
                               .lunCod = 10,
                               .lunDescr = 35,
                               .eventoLibero = QStringLiteral("Archivio Fornitori"),
                               .eventoBinocolo = true});
    fornitore->setDescr2(QStringLiteral("RAGSOC2"));
    g->addWidget(fornitore, 1, 0, 1, 3);
    auto* pagamento = ricerca("Pagamento", QStringLiteral("Pagamento"), QStringLiteral("zPagamento"),
                              {.eventoLibero = QStringLiteral("archivio codici pagamento")});
    g->addWidget(pagamento, 2, 0, 1, 2);
    auto* attenz = campo("Attenz", QStringLiteral("All'attenzione di"), 12);
    attenz->setMaxLength(60);
    g->addWidget(attenz, 2, 2);
    auto* riferim = campo("Riferim", QStringLiteral("Riferimenti fornitore (n.ord/data/...)"), 12);
    riferim->setMaxLength(60);
    g->addWidget(riferim, 3, 0, 1, 3);
    // Only the first entry names std::tuple, and the other braces take their type from it. The
    // last value is the grid row: these fields fill rows 4 to 6, and the save button and search
    // key follow in row 7.
    for (const auto& [nome, caption, riga] : {std::tuple{"Consegna", "Informazioni consegna", 4},
                                              {"NoteIntestazione", "Note Intestazione", 5},
                                              {"NoteFinali", "Note Finali", 6}}) {
        auto* f = campo(nome, QString::fromUtf8(caption), 14);
        f->setMaximumHeight(60);
        g->addWidget(f, riga, 0, 1, 3);
    }
    auto* salvaNote = nuovoPulsante(p, "SalvaNoteFinali", QStringLiteral("salva il testo come note predefinite"));
    g->addWidget(salvaNote, 7, 0);
    auto* chiave = campo("Chiave", QStringLiteral("Chiave ricerca"), 12);
    chiave->setMaiuscolo(true);
    chiave->setMaxLength(30);
    g->addWidget(chiave, 7, 1);
    // The control gets its archive and document ID from MostraOrdineFornitore each time a document
    // is shown. The model reaches it through the PDF callbacks set in Form_Load.
    scan_ = new brelano::QvScanCtrl(p);
    scan_->setObjectName(QStringLiteral("QvScanCtrl1"));
    g->addWidget(scan_, 8, 0);
    g->setRowStretch(9, 1);

    // Blanks around the search key are cut when the field is left, so they do not end up in the
    // stored key.
    connect(chiave, &IDati::LostFocus, this, [chiave] { chiave->setValue(chiave->Value().toString().trimmed()); });
    // The order of the steps matters. leggeTestata first stores what is typed in the other header
    // fields, because caricaTestata rewrites them all from the model and would otherwise bring
    // back older values. In between, impostaFornitore applies the new supplier to the model.
    // Without an open document there is no header to change, hence the early return.
    connect(fornitore, &Rt::Trovato, this, [this, fornitore] {
        if (!documentoAperto())
            return;
        leggeTestata();
        const QString codice = fornitore->Value().toString();
        ordine().impostaFornitore(codice);
        caricaTestata();
        soloProdottiFor_->setText(QStringLiteral("Copio solo prodotti che in anagrafica hanno il fornitore ") + codice);
    });
    connect(fornitore, &Rt::BinocoloClick, this,
            [this, fornitore](bool filtra) { FATT::ApreVisFornitori(ge_, fornitore, filtra); });
    connect(fornitore, &Rt::EventoLibero, this, [this](const QVariant& v) {
        ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("Fornitori"), v);
    });
    connect(pagamento, &Rt::EventoLibero, this, [this](const QVariant& v) {
        ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("CodiciPagamento"), v);
    });
    connect(salvaNote, &QPushButton::clicked, this, &OrdiniFor::SalvaNoteFinali_Click);
    return p;
}

// Lays out the buttons, the copy panel, the rows grid and the open row from top to bottom. The job
// button is kept in a member because SettaTipoDocumento hides it for requests for offer, and the
// total because righeMostrate fills it.
QWidget* OrdiniFor::creaRighe() {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    auto* nuovaRiga = creaNuovaRiga(p);
    auto* copia = nuovoPulsante(p, "PRigheDaOrdineCli", QStringLiteral("Copia righe da ordine cliente"));
    scaricoCommesse_ = nuovoPulsante(p, "PScaricoCommesse", QStringLiteral("Nuove righe da Commesse"));
    totale_ = shell::nuovoCampo(p, QStringLiteral("TotOrdine"), QStringLiteral("Totale"), 2);
    totale_->setEnabled(false);
    auto* lp = new QHBoxLayout;
    lp->addWidget(nuovaRiga);
    lp->addWidget(copia);
    lp->addWidget(scaricoCommesse_);
    lp->addStretch(1);
    lp->addWidget(totale_);
    layout->addLayout(lp);
    layout->addWidget(creaCopia());
    layout->addWidget(creaGrigliaRighe(p), 1);
    layout->addWidget(creaRiga());

    // The copy panel starts hidden and comes up on request, with the cursor already in the
    // customer order number.
    connect(copia, &QPushButton::clicked, this, [this] {
        frameCopia_->show();
        ordineCli_->setFocus();
    });
    connect(scaricoCommesse_, &QPushButton::clicked, this, &OrdiniFor::PScaricoCommesse_Click);
    return p;
}

QWidget* OrdiniFor::creaCopia() {
    // The window is only the first parent: adding the frame to the layout in creaRighe makes it a
    // child of that page.
    frameCopia_ = new QGroupBox(QStringLiteral("Copia righe da ordine cliente"), this);
    frameCopia_->setObjectName(QStringLiteral("FrameRigheDaOrdineCli"));
    // The filter on tipodoc keeps customer offers out of the lookup, so rows can be taken from
    // customer orders alone.
    ordineCli_ = shell::nuovaRicerca(frameCopia_, QStringLiteral("OrdineCli"), QStringLiteral("N.Ordine"),
                                     QStringLiteral("SELECT * FROM ZOrdiniCli WHERE tipodoc = 'O'"),
                                     {.campoRicerca = QStringLiteral("NumDoc"),
                                      .campoIngresso = QStringLiteral("NumDoc"),
                                      .descr1 = QStringLiteral("Dt")});
    ordineCli_->setTipo(10);
    ordineCli_->setDescr2(QStringLiteral("Riferim"));
    // The "xxxx" is replaced by the supplier's code when a document is shown and again when its
    // supplier changes, so the label names the supplier that the filter refers to.
    soloProdottiFor_ =
        new QCheckBox(QStringLiteral("copio solo prodotti che in anagrafica hanno il fornitore  xxxx"), frameCopia_);
    soloProdottiFor_->setObjectName(QStringLiteral("SoloProdottiFor"));
    chiedoSiNo_ = new QCheckBox(QStringLiteral("Chiedo conferma ad ogni riga dell'ordine"), frameCopia_);
    chiedoSiNo_->setObjectName(QStringLiteral("ChiedoSiNo"));
    auto* conferma = nuovoPulsante(frameCopia_, "ConfermaRigheDaOrdineCli",
                                   QStringLiteral("Conferma trasporto ordine cliente su ordine fornitore "));
    auto* g = new QGridLayout(frameCopia_);
    g->addWidget(ordineCli_, 0, 0, 1, 2);
    g->addWidget(soloProdottiFor_, 1, 0);
    g->addWidget(chiedoSiNo_, 1, 1);
    g->addWidget(conferma, 2, 0, 1, 2);
    // In Qt a child hidden explicitly stays hidden when its parent is shown, so the panel does not
    // appear with the page and waits for its own show().
    frameCopia_->hide();
    connect(conferma, &QPushButton::clicked, this, &OrdiniFor::ConfermaRigheDaOrdineCli_Click);
    return frameCopia_;
}

// Builds the editor of the open row. Quantita and Prezzo are in the internal unit, QuantitaA and
// PrezzoA in the purchase unit, and the model keeps the two pairs in step. The handlers below
// start by checking rigaAperta(), since the fields exist even when no row is open.
QWidget* OrdiniFor::creaRiga() {
    QGroupBox* frameRiga = creaFrameRiga(this);
    auto* g = new QGridLayout(frameRiga);
    // The conversion factor is the item's, shown only.
    const auto campo = [this](QWidget* padre, const char* nome, const QString& caption, int tipo) {
        return nuovoCampoRiga(padre, QString::fromLatin1(nome), caption, tipo, qstrcmp(nome, "ConversioneA") == 0);
    };
    auto* codiceRiga = shell::nuovaRicerca(frameRiga, QStringLiteral("CodiceRiga"), QStringLiteral("Codice prodotto"),
                                           QStringLiteral("zcodiciriga"),
                                           {.descr1 = QString(),
                                            .lunCod = 11,
                                            .eventoLibero = QStringLiteral("archivio prodotti"),
                                            .eventoBinocolo = true});
    codiceRiga->setEsciAncheSeNonEsiste(true);
    campoRiga(QStringLiteral("CodiceRiga"), codiceRiga);
    setCampoNuovaRiga(codiceRiga, true);
    const auto [conferma, elimina] = creaPulsantiRiga();
    g->addWidget(codiceRiga, 0, 0, 1, 3);
    g->addWidget(campo(frameRiga, "Posi", QStringLiteral("Posi"), 10), 0, 3);
    g->addWidget(conferma, 0, 4);
    g->addWidget(elimina, 0, 5);
    auto* descrizione = campo(frameRiga, "Descrizione", QStringLiteral("descrizione"), 14);
    descrizione->setMaximumHeight(70);
    g->addWidget(descrizione, 1, 0, 1, 6);
    auto* um = campo(frameRiga, "UM", QStringLiteral("u.m."), 12);
    um->setMaxLength(10);
    g->addWidget(um, 2, 0);
    g->addWidget(campo(frameRiga, "Quantita", QStringLiteral("quantità"), 4), 2, 1);
    g->addWidget(campo(frameRiga, "Prezzo", QStringLiteral("prezzo"), 4), 2, 2);
    g->addWidget(campo(frameRiga, "Sc1", QStringLiteral("sconti %"), 2), 2, 3);
    g->addWidget(campo(frameRiga, "Sc2", QString(), 2), 2, 4);
    g->addWidget(campo(frameRiga, "Sc3", QString(), 2), 2, 5);
    // This button stands outside FrameUMA, while its opposite, ConverUmi, stands inside. That is
    // why rigaCaricata has to show or hide the button separately from the frame.
    converUma_ = nuovoPulsante(frameRiga, "ConverUma", QStringLiteral("Converto in um acquisto"));
    g->addWidget(converUma_, 3, 0);
    g->addWidget(campo(frameRiga, "DtCons", QStringLiteral("data cons.prevista"), 11), 3, 1);
    g->addWidget(campo(frameRiga, "OrdineSaldato", QStringLiteral("ordine Saldato"), 16), 3, 2);

    frameUma_ = new QGroupBox(QStringLiteral("unità di misura acquisto"), frameRiga);
    frameUma_->setObjectName(QStringLiteral("FrameUMA"));
    auto* lu = new QHBoxLayout(frameUma_);
    auto* uma = campo(frameUma_, "UMA", QStringLiteral("u.m."), 12);
    uma->setMaxLength(10);
    lu->addWidget(uma);
    lu->addWidget(campo(frameUma_, "QuantitaA", QStringLiteral("Q."), 4));
    lu->addWidget(campo(frameUma_, "PrezzoA", QStringLiteral("prezzo"), 4));
    // Disabled because it is an output: rigaCaricata writes the model's current factor into it.
    auto* fattore = campo(frameUma_, "ConversioneA", QStringLiteral("fattore conversione"), 4);
    fattore->setEnabled(false);
    lu->addWidget(fattore);
    auto* converUmi = nuovoPulsante(frameUma_, "ConverUmi", QStringLiteral("Converto in um interna"));
    lu->addWidget(converUmi);
    g->addWidget(frameUma_, 4, 0, 1, 6);

    frameCommessa_ = new QGroupBox(QStringLiteral("Commessa/posi"), frameRiga);
    frameCommessa_->setObjectName(QStringLiteral("FrameCommessa"));
    auto* lk = new QHBoxLayout(frameCommessa_);
    lk->addWidget(campo(frameCommessa_, "Commessa", QString(), 10));
    lk->addWidget(campo(frameCommessa_, "PosiCommessa", QString(), 10));
    g->addWidget(frameCommessa_, 5, 0, 1, 3);

    frameCons_ = new QGroupBox(frameRiga);
    frameCons_->setObjectName(QStringLiteral("FrameCons"));
    auto* lc = new QVBoxLayout(frameCons_);
    auto* situazione = nuovoPulsante(frameCons_, "PSituazConsegne",
                                     QStringLiteral("situazione consegne (se esiste già un carico magazzino)"));
    // The grid has neither database nor query yet. Form_Load assigns both once the receipts table
    // has been created.
    grigliaConsegne_ = new Grid(frameCons_, QStringLiteral("GrigliaConsegne"));
    grigliaConsegne_->setRicerca(false);
    grigliaConsegne_->setAdattaColonne(true);
    grigliaConsegne_->setCampoIngresso(QStringLiteral("Numdoc"));
    grigliaConsegne_->setCampoRitorno(QStringLiteral("Numdoc"));
    grigliaConsegne_->setMaximumHeight(100);
    lc->addWidget(situazione);
    lc->addWidget(grigliaConsegne_);
    g->addWidget(frameCons_, 6, 0, 1, 6);

    connect(situazione, &QPushButton::clicked, this, &OrdiniFor::PSituazConsegne_Click);
    // Same cycle as for the supplier. A quantity typed before the product code is first read into
    // the model; without leggeRiga, the caricaRiga at the end would overwrite it with the old one.
    connect(codiceRiga, &Rt::Trovato, this, [this, codiceRiga] {
        if (!rigaAperta())
            return;
        leggeRiga();
        ordine().impostaProdotto(codiceRiga->Value().toString());
        caricaRiga();
    });
    connect(codiceRiga, &Rt::BinocoloClick, this,
            [this, codiceRiga](bool filtra) { FATT::ApreVisCodiciRiga(ge_, codiceRiga, filtra); });
    connect(codiceRiga, &Rt::EventoLibero, this, [this](const QVariant& v) {
        ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("CodiciRiga"), v);
    });
    // A quantity or price typed in one unit: its counterpart in the other unit follows at once.
    using Imposta = void (OrdineFornitore::*)(Money);
    // Pairs each field name with the model setter that works out its counterpart. Only the first
    // entry spells out the pair type. A further field of this sort needs no more than a new entry,
    // provided its setter takes a Money.
    for (const auto& [nome, imposta] : {std::pair<const char*, Imposta>{"Quantita", &OrdineFornitore::impostaQuantita},
                                        {"Prezzo", &OrdineFornitore::impostaPrezzo},
                                        {"QuantitaA", &OrdineFornitore::impostaQuantitaA},
                                        {"PrezzoA", &OrdineFornitore::impostaPrezzoA}}) {
        // The cast is not checked at run time, so the names in the list must belong to plain IDati
        // fields made with `campo` above.
        auto* f = static_cast<IDati*>(campoRiga(QString::fromLatin1(nome)));
        connect(f, &IDati::LostFocus, this, [this, f, imposta] {
            if (!rigaAperta())
                return;
            // The whole row is read before the setter runs, so that the reload afterwards keeps
            // what was typed in the other fields. Calling through a member pointer needs the
            // parentheses around `ordine().*imposta`, because the call would otherwise bind first.
            leggeRiga();
            (ordine().*imposta)(f->Value().value<Money>());
            caricaRiga();
        });
    }
    // Converts by setting the quantity and price of one unit again to the values they already
    // have, which makes the model work out the other unit. With `true` the internal pair is the
    // source and the purchase pair is rewritten; with `false` it is the other way round.
    const auto converte = [this](bool versoAcquisto) {
        if (!rigaAperta())
            return;
        leggeRiga();
        // The row is copied on purpose. The first setter changes the open row, and the copy makes
        // sure that the price handed to the second one is the price that was read from the screen.
        const RigaOrdineFornitore r = ordine().rigaAperta();
        if (versoAcquisto) {
            ordine().impostaQuantita(r.Quantita);
            ordine().impostaPrezzo(r.Prezzo);
        } else {
            ordine().impostaQuantitaA(r.QuantitaA);
            ordine().impostaPrezzoA(r.PrezzoA);
        }
        caricaRiga();
    };
    connect(converUma_, &QPushButton::clicked, this, [converte] { converte(true); });
    connect(converUmi, &QPushButton::clicked, this, [converte] { converte(false); });
    connect(static_cast<IDati*>(campoRiga(QStringLiteral("DtCons"))), &IDati::LostFocus, this, [this] {
        if (!rigaAperta())
            return;
        // An empty field gives an invalid date. Neither that nor the date returned by
        // Globale::Dt010180() is passed on, so the last delivery date held by the model stays as
        // it was.
        const QDate d = shell::valoreCampo(campoRiga(QStringLiteral("DtCons"))).toDate();
        if (d.isValid() && d != Globale::Dt010180())
            ordine().impostaUltimaDtCons(d);
    });
    connect(static_cast<IDati*>(campoRiga(QStringLiteral("OrdineSaldato"))), &IDati::LostFocus, this,
            &OrdiniFor::OrdineSaldato_LostFocus);
    return frameRiga;
}

// ---- load and unload

void OrdiniFor::Form_Load() {
    // Steps here depend on one another: the receipts table must exist before its grid is pointed
    // at it, the model needs its callbacks before it is handed over, and the starting values come
    // last.
    items::SettaMaschere(ge_);
    FinestraRighe::Form_Load();
    // The table is dropped and created anew, so neither rows nor an older column layout survive
    // from an earlier run. IF EXISTS lets the first run through, when there is nothing to drop.
    dbLocale().Execute(QStringLiteral("DROP TABLE IF EXISTS ") + kRicevimenti);
    dbLocale().Execute(QStringLiteral("CREATE TABLE %1 (tipo TEXT(10) COLLATE NOCASE, Numdoc LONG, data DATETIME, "
                                      "N_ddt_carico TEXT(20) COLLATE NOCASE, Q_cons CURRENCY, saldo BOOLEAN)")
                           .arg(kRicevimenti));
    grigliaConsegne_->setDatabaseName(percorsoLocale());
    grigliaConsegne_->setRecordSource(kSqlRicevimenti);

    // Inside this method `ordine` is this local pointer and hides the member function of the same
    // name. It is empty after the std::move below, so callbacks have to be set before that line.
    auto ordine = std::make_unique<OrdineFornitore>(ge_, db());
    ordine->setInterlocutore({[this](const QString& d) { return chiede(d); }, [this](const QString& t) { avvisa(t); }});
    // Only an explicit Yes copies the row; any other answer from the dialog counts as a refusal.
    ordine->chiedeCopiaRiga = [this](const QString& d) {
        return platform::dialogs().message(d, ge_.captionPrincipale(), platform::Buttons::YesNo) ==
               platform::Answer::Yes;
    };
    // The ID is set right before saving, because the scanner was initialised with 0 if the
    // document was new when shown. Without it the PDF would be filed under the wrong ID.
    ordine->archiviaPdf = [this](qint32 id, const QString& titolo, const QString& soggetto, const QString& chiavi) {
        scan_->ID = id;
        scan_->ScannerSalvaImmagine(titolo, ge_.DittaCorrente, soggetto, chiavi);
    };
    ordine->eliminaPdf = [this] { scan_->ScannerEliminaImmagine(); };
    ordine->stampa = [this](qint32 numero, const QString& tipo) { stampa(numero, tipo); };
    impostaModello(std::move(ordine));
    // The window starts with one copy to print, a new document that is an order, and a request for
    // offer as the document to duplicate.
    nCopie_->setValue(1);
    ChiudeSchedaDati();
    yTipoDoc_->setValue(kOfferta);
    xTipoDoc_->setValue(kOrdine);
    xTipoDoc_->setFocus();
}

// ---- tab 0

void OrdiniFor::SettaTipoDocumento() {
    // The number goes first, since it belongs to the list being replaced. A kind other than the
    // two known ones then returns, leaving the lookup source and the visible fields as they were.
    rt1_->setValue(QVariant());
    const QString tipo = xTipoDoc_->Value().toString().toUpper();
    const bool ordine = tipo == kOrdine;
    if (!ordine && tipo != kOfferta)
        return;
    // Kind O with the box unticked gives ZOrdiniForInVita, and with the box ticked ZOrdiniFor.
    // Kind F gives ZOFFERTEFOR whatever the box says, which is why the box is hidden for it below.
    rt1_->setRecordSource(
        ordine ? (ancheSaldati_->isChecked() ? QStringLiteral("ZOrdiniFor") : QStringLiteral("ZOrdiniForInVita"))
               : QStringLiteral("ZOFFERTEFOR"));
    // Receipts, settled rows and jobs belong to orders only.
    frameCons_->setVisible(ordine);
    frameCommessa_->setVisible(ordine);
    campoRiga(QStringLiteral("OrdineSaldato"))->setVisible(ordine);
    scaricoCommesse_->setVisible(ordine);
    ancheSaldati_->setVisible(ordine);
}

// Orders come from ZOrdiniFor here, the source Rt1 uses when settled orders are included, so a
// settled order can serve as the model for a new one. An unknown kind empties the number and keeps
// the old source.
void OrdiniFor::FiltroDaDuplicare() {
    daDuplicare_->setValue(QVariant());
    const QString tipo = yTipoDoc_->Value().toString().toUpper();
    if (tipo == kOrdine)
        daDuplicare_->setRecordSource(QStringLiteral("ZOrdiniFor"));
    else if (tipo == kOfferta)
        daDuplicare_->setRecordSource(QStringLiteral("ZOFFERTEFOR"));
}

// MostraOrdineFornitore runs only if the model managed to create the document; otherwise the
// window stays on the state it had.
void OrdiniFor::Nuovo_Click() {
    const QString tipo = xTipoDoc_->Value().toString();
    if (tipo.isEmpty() || !modello())
        return;
    if (!eseguito([&] { return ordine().nuovo(tipo); }))
        return;
    MostraOrdineFornitore();
}

void OrdiniFor::Apri_Click() {
    // An empty field converts to 0, so 0 stands for "no number chosen" and nothing is attempted.
    const qint32 numero = rt1_->Value().toInt();
    if (numero == 0 || !modello())
        return;
    // A number not among the kind's documents, or a document another workstation holds: nothing opens.
    if (!eseguito([&] { return ordine().apri(xTipoDoc_->Value().toString().toUpper(), numero); }))
        return;
    MostraOrdineFornitore();
}

void OrdiniFor::Sdoppia_Click() {
    const qint32 numero = daDuplicare_->Value().toInt();
    if (numero == 0 || !modello())
        return;
    if (!eseguito([&] {
            // The arguments are the kind of the new document, then the kind and number of the
            // source. Swapping the two kinds would look the number up among the wrong documents.
            return ordine().duplica(xTipoDoc_->Value().toString(), yTipoDoc_->Value().toString().toUpper(), numero);
        }))
        return;
    MostraOrdineFornitore();
}

// ---- showing a document

void OrdiniFor::MostraOrdineFornitore() {
    {
        // The inner block limits the wait cursor to the loading. It is gone before the document
        // tab opens and the user can type.
        platform::WaitCursor attesa;
        const bool nuovo = ordine().nuovoDocumento();
        const QString tipo = ordine().tipo();
        const QString descrizione = ge_.RicTabN(db(), QStringLiteral("TipiOrdiniFor"), QStringLiteral("Cod"), tipo,
                                                QStringLiteral("Descrizione"))
                                        .toString();
        static_cast<IDati*>(campoTestata(QStringLiteral("NumDoc")))
            ->setCaption(tipo == kOrdine ? QStringLiteral("N.Ordine") : QStringLiteral("N.Offerta"));
        caricaTestata();
        const QString fornitore = ordine().testata().value(QStringLiteral("CliFor")).toString();
        soloProdottiFor_->setText(QStringLiteral("Copio solo prodotti che in anagrafica hanno il fornitore ") +
                                  fornitore);
        // A stored document numbered 12 gives the kind's description, " n.12 " and the supplier's
        // RagSoc1. A new one has no stored number yet, so its caption is "nuovo " and the
        // description.
        sstab1()->setTabCaption(1, nuovo ? QStringLiteral("nuovo ") + descrizione
                                         : descrizione + QStringLiteral(" n.") +
                                               QString::number(ordine().numeroMemorizzato()) + u' ' +
                                               ge_.RicTabN(db(), QStringLiteral("Fornitori"), QStringLiteral("Cod"),
                                                           fornitore, QStringLiteral("RagSoc1"))
                                                   .toString());
        // Orders and requests share the OrdiniFor table but have separate scanner archives, so the
        // first name depends on the kind and the table name does not. The ID is looked up by
        // number and kind together; a new document has no record yet and passes 0.
        scan_->Init(&ge_, tipo == kOrdine ? QStringLiteral("OrdiniFor") : QStringLiteral("OfferteFor"), 0,
                    nuovo ? 0
                          : ge_.UltimoValore(db(), QStringLiteral("OrdiniFor"), QStringLiteral("ID"),
                                             QStringLiteral("NumDoc"), ordine().numeroMemorizzato(),
                                             QStringLiteral("TipoDoc"), tipo)
                                .toInt());
        mostraRighe();
    }
    // The focus comes after ApreSchedaDati: Dt sits on a document page, and Qt gives no focus to a
    // widget on a disabled page.
    ApreSchedaDati();
    campoTestata(QStringLiteral("Dt"))->setFocus();
}

// The open document let go: its held header released, the work rows cleared, the print settings closed.
void OrdiniFor::rilasciaScheda() {
    FinestraRighe::rilasciaScheda();
    // Form_Load creates the receipts table before it hands over the model, so a model being
    // present means that the table can be emptied.
    if (modello()) {
        dbLocale().Execute(QStringLiteral("DELETE FROM ") + kRicevimenti);
        grigliaConsegne_->Refresh(true);
    }
    // FunzCor08_Click enables the tab again when the settings are next asked for.
    sstab1()->setTabEnabled(2, false);
}

// ---- the open row's extras

void OrdiniFor::rigaCaricata() {
    // The factor is asked of the model at each load, because it changes with the product of the
    // row.
    shell::impostaValoreCampo(campoRiga(QStringLiteral("ConversioneA")), QVariant::fromValue(ordine().fattore()));
    // The purchase unit shows only where it differs from the internal one.
    const bool conversione = ordine().fattore() != Money::fromUnits(1);
    frameUma_->setVisible(conversione);
    converUma_->setVisible(conversione);
}

// The receipts shown are asked for row by row.
void OrdiniFor::dopoAperturaRiga() {
    // Without this the grid would go on showing the receipts of the row opened before.
    dbLocale().Execute(QStringLiteral("DELETE FROM ") + kRicevimenti);
    grigliaConsegne_->Refresh(true);
}

void OrdiniFor::righeMostrate() {
    // The total comes from the model and is not summed from the grid, so it does not depend on
    // what the grid displays.
    totale_->setValue(QVariant::fromValue(ordine().totale()));
}

void OrdiniFor::OrdineSaldato_LostFocus() {
    // The field can lose the focus with no row open, and then there is nothing to ask or change.
    if (rigaAperta())
        saldatoLasciato(ordine(), campoRiga(QStringLiteral("OrdineSaldato")),
                        [this](const QString& d) { return chiede(d); });
}

void OrdiniFor::PSituazConsegne_Click() {
    if (!rigaAperta())
        return;
    platform::WaitCursor attesa;
    // Emptying the table first keeps repeated clicks from adding up: a row with two receipts shows
    // two lines after the second click as well. A row without receipts leaves the grid empty.
    dbLocale().Execute(QStringLiteral("DELETE FROM ") + kRicevimenti);
    for (const OrdineFornitore::Ricevimento& c : ordine().ricevimentiRiga())
        dbLocale().Execute(QStringLiteral("INSERT INTO %1 (tipo, Numdoc, data, N_ddt_carico, Q_cons, saldo) VALUES (?, "
                                          "?, ?, ?, ?, ?)")
                               .arg(kRicevimenti),
                           {c.TipoDoc, c.NumDoc, c.Dt, c.NumDocCarico, QVariant::fromValue(c.Quantita), c.Saldo});
    // The inserts go to the table only; the grid shows them after this refresh.
    grigliaConsegne_->Refresh(true);
}

void OrdiniFor::SalvaNoteFinali_Click() {
    if (!documentoAperto())
        return;
    // The text is taken from the field, not from the model, so notes just typed are included
    // without saving the document. The "F" is fixed for this window, while the document's kind
    // follows as the last argument.
    items::SalvaNoteFinaliOrdine(ge_, QStringLiteral("F"),
                                 shell::valoreCampo(campoTestata(QStringLiteral("NoteFinali"))).toString(),
                                 ordine().tipo());
}

// ---- rows from elsewhere

void OrdiniFor::ConfermaRigheDaOrdineCli_Click() {
    // What is typed in an open row is not dropped without asking.
    if (!proseguoSenzaRiga())
        return;
    // The model has to hold the header as it stands on screen before rows are added to the
    // document.
    leggeTestata();
    // Declared outside the block so that the message appears after the wait cursor has gone. An
    // Esito that holds a value carries a message to show; an empty one means success. The rows are
    // shown again in both cases.
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        esito = ordine().copiaDaOrdineCliente(ordineCli_->Value().toInt(), soloProdottiFor_->isChecked(),
                                              chiedoSiNo_->isChecked());
    }
    if (esito)
        avvisa(esito->messaggio);
    mostraRighe();
}

void OrdiniFor::PScaricoCommesse_Click() {
    if (!proseguoSenzaRiga())
        return;
    // Refused while the jobs window is open, before the header is read or the dialog is built.
    if (ge_.FormAperta(QStringLiteral("Commesse"))) {
        avvisa(QStringLiteral("è necessario chiudere la finestra 'Archivio Commesse'"));
        return;
    }
    leggeTestata();
    {
        // `dest` comes before the dialog because the dialog works through it: locals are destroyed
        // in reverse order, so it outlives the dialog. exec() blocks until the dialog closes, and
        // only then are the rows shown again.
        jobs::DestinazioneOrdineFornitore dest(ordine());
        jobs::ScaricoCommesse w(ge_, db(), jobs::ModoPrelievo::Ordine, dest, this);
        w.exec();
    }
    mostraRighe();
}

void OrdiniFor::dopoEliminazione() {
    // QFile::remove just returns false when the file is not there, so a document that never had a
    // temporary image needs no special case.
    QFile::remove(scan_->NomeImmagineTmp);
}

// The supplier's copy after a save.
void OrdiniFor::stampa(qint32 numero, const QString& tipo) {
    // Reached through the `stampa` callback set in Form_Load. As with the row copy, a filled Esito
    // means that there is a message to show. The number of copies is read at this moment, and an
    // empty field counts as 0.
    if (const quendal::Esito esito = StampaOrdineFornitore(ge_, db(), numero, tipo, nCopie_->Value().toInt()))
        avvisa(esito->messaggio);
}

// ---- print settings

void OrdiniFor::FunzCor08_Click() {
    // Works from the kind on tab 0, so no document has to be open. Any other kind has no settings
    // page to show and is ignored.
    const QString tipo = xTipoDoc_->Value().toString().toUpper();
    if (tipo != kOrdine && tipo != kOfferta)
        return;
    impostazioni_->mostra(tipo, ge_.RicTabN(db(), QStringLiteral("TipiOrdiniFor"), QStringLiteral("Cod"), tipo,
                                            QStringLiteral("Descrizione"))
                                    .toString());
    // The page is filled first, then its tab is enabled and at last selected, since rilasciaScheda
    // leaves it disabled.
    sstab1()->setTabEnabled(2, true);
    sstab1()->setTab(2);
}

// ---- access for the shared procedures

QWidget* OrdiniFor::Rt1() {
    // The widget stays owned by its group box; callers only borrow it. They have to set the kind
    // before the number, because the handlers of xTipoDoc empty this field.
    return rt1_;
}

} // namespace orders
