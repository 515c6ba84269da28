/*
 * Builds the window for customer orders and offers and hands its actions to an Ordine model, which
 * holds the document while the fields only show it. The constructor lays out the pages; Form_Load
 * then creates the local tables and the model, so the handlers that open a document first test
 * modello(). A handler that changes the open document reads the fields into the model
 * (leggeTestata, leggeRiga), calls the model, and loads the fields again (caricaTestata,
 * caricaRiga). Nuovo, Apri and Sdoppia all end in MostraOrdine. VAT totals and deliveries reach
 * their grids through tables of the local database, emptied, refilled and refreshed by hand.
 */
#include "Contabilita/orders/OrdiniCli.h"
#include "Contabilita/documents/SelezionePrezzi.h"

#include "Contabilita/documents/ProdottiRecenti.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/orders/FinestreOrdini.h"
#include "Contabilita/orders/Ordine.h"
#include "Contabilita/orders/OrdiniRecenti.h"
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
#include "Globale/Start.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvScanCtrl/QvScanCtrl.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orders {

using shell::nuovoPulsante;

namespace {

const QString kFinestra = QStringLiteral("OrdiniCli");
const QString kCaption = QStringLiteral("Archivio Ordini Clienti / Offerte / Preventivi");
// The names of the local tables behind the grids. The queries below spell these names out again,
// so a table must be renamed in both places.
const QString kRighe = QStringLiteral("OrdiniCli_R");
const QString kTotali = QStringLiteral("TotXCodIvaOrdiniCli");
const QString kConsegne = QStringLiteral("ConsegneRiga");
// The stored column DataConsPrev comes out as DtCons, the name the row's field uses. The column
// list given to impostaGrigliaRighe makes the same pairing, and the two must agree.
const QString kSqlRighe =
    QStringLiteral("SELECT Posi, CodiceRiga, Descrizione, UM, Quantita, Prezzo, Sc1, Sc2, Sc3, Importo, CodIva, "
                   "DataConsPrev AS DtCons, num FROM OrdiniCli_R ORDER BY Posi");
const QString kSqlTotali = QStringLiteral("SELECT CodIva, Importo, Perc FROM TotXCodIvaOrdiniCli ORDER BY CodIva");
const QString kSqlConsegne =
    QStringLiteral("SELECT tipo, Numdoc, data, Q_cons, saldo FROM ConsegneRiga ORDER BY data, Numdoc");

// The links funzioniCorrelate turns into buttons on the opening page. The print settings are not
// among them: their click is passed to that call as a separate callback, FunzCor08_Click.
const Collegamento kCollegamenti[] = {
    {"FunzCor01", "situazione magazzino", "StProdotti", 53, 30},
    {"FunzCor02", "ddt a cliente e scarico ordini", "FattureCli", 50, 0},
    {"FunzCor07", "stampa situazione ordini", "StOrd", 60, 50},
};

// The header columns and the names of their controls, where the two differ.
QString controlloDi(const QString& colonna) {
    // The customer is stored as CliFor but its control is named Cliente. Fields are registered
    // under the column name, so campoTestata and testata() are asked for "CliFor"; "Cliente" is
    // only the name of the widget.
    return colonna == u"CliFor" ? QStringLiteral("Cliente") : colonna;
}

} // namespace

// Puts the window together without touching a document. The grid's table and columns are set
// before creaRighe asks for the grid, and creaPagina0 runs before the pages of the document. No
// model exists yet when it ends; Form_Load supplies it.
OrdiniCli::OrdiniCli(Globale& ge, QWidget* parent) : FinestraRighe(ge, 0, parent) {
    setObjectName(kFinestra);
    setWindowTitle(kCaption);
    impostaGrigliaRighe(kRighe, kSqlRighe,
                        {"num", "Posi", "CodiceRiga", "Descrizione", "UM", "Quantita", "Prezzo", "Sc1", "Sc2", "Sc3",
                         "Importo", "CodIva", ColonnaGriglia("DataConsPrev", "DtCons")});
    creaPagina0();
    // The number of copies and the internal-use tick belong to the window, not to the document:
    // they are not registered as header fields, and stampa() reads them at the moment of printing.
    nCopie_ = shell::nuovoCampo(this, QStringLiteral("NCopie"), QStringLiteral("N.Copie"), 10);
    stInterna_ = new QCheckBox(QStringLiteral("stampa uso interno"), this);
    stInterna_->setObjectName(QStringLiteral("StInterna"));
    rigaPulsanti()->addStretch(1);
    rigaPulsanti()->addWidget(nCopie_);
    rigaPulsanti()->addWidget(stInterna_);
    aggiungiPagina(shell::scorrevole(creaIntestazione()), QStringLiteral("Intestazione"));
    aggiungiPagina(creaRighe(), QStringLiteral("Righe"));
    // The rest of the code reaches this page by number, as tab 2 of sstab1, and the document as
    // tab 1. Adding a tab before it would shift those numbers.
    sstab1()->addTab(shell::scorrevole(creaImpostazioni()), QStringLiteral("modello std/pers"));
    setMinimumSize(900, 560);
}

OrdiniCli::~OrdiniCli() = default;

// ---- building the pages

void OrdiniCli::creaPagina0() {
    QWidget* tab0 = paginaApertura();
    auto* layout = new QVBoxLayout(tab0);

    // The page holds two kinds of document. xTipoDoc_ is the kind to create or open, and also the
    // kind a copy becomes; yTipoDoc_ further down is only the kind of the document copied from.
    xTipoDoc_ = shell::nuovaRicerca(tab0, QStringLiteral("xTipoDoc"),
                                    QStringLiteral("Tipo Documento (O=ordine F=offerta/preventivo/listino)"),
                                    QStringLiteral("TipiOrdiniCli"), {.lunCod = 2, .lunDescr = 25});
    xTipoDoc_->setMaiuscolo(true);
    xTipoDoc_->setObbligatorio(true);
    layout->addWidget(xTipoDoc_);

    auto* apertura = new QHBoxLayout;
    auto* nuovo = nuovoPulsante(tab0, "Nuovo", QStringLiteral("&Nuovo"));
    apertura->addWidget(nuovo);
    auto* frameApri = new QGroupBox(tab0);
    frameApri->setObjectName(QStringLiteral("FrameApri"));
    // Starts on the list without settled orders, which matches the unticked box below.
    // ImpostaFiltroApertura changes the list with the kind, the box and the state.
    rt1_ = shell::nuovaRicerca(frameApri, QStringLiteral("Rt1"), QStringLiteral("N.Documento"),
                               QStringLiteral("ZOrdinicliInVita"),
                               {.campoRicerca = QStringLiteral("NumDoc"),
                                .campoIngresso = QStringLiteral("NumDoc"),
                                .descr1 = QStringLiteral("Cliente")});
    rt1_->setTipo(10);
    rt1_->setDescr2(QStringLiteral("ragsoc1"));
    ancheSaldati_ = new QCheckBox(QStringLiteral("Anche ordini saldati (evasi)"), frameApri);
    ancheSaldati_->setObjectName(QStringLiteral("AncheSaldati"));
    // WHERE 1 = 0 gives a list with the right columns and no rows. The states depend on the kind
    // of document, so the real list is set by ImpostaFiltroApertura once the kind is an offer.
    xSoloStato_ = shell::nuovaRicerca(frameApri, QStringLiteral("xSoloStato"), QStringLiteral("Solo offerte in stato"),
                                      QStringLiteral("SELECT * FROM StatoOrdiniCli WHERE 1 = 0"), {.lunCod = 2});
    auto* apri = nuovoPulsante(frameApri, "Apri", QStringLiteral("&Apri"));
    auto* la = new QGridLayout(frameApri);
    la->addWidget(rt1_, 0, 0, 1, 3);
    la->addWidget(ancheSaldati_, 1, 0);
    la->addWidget(xSoloStato_, 1, 1);
    la->addWidget(apri, 1, 2);
    apertura->addWidget(frameApri, 1);
    layout->addLayout(apertura);

    auto* frameDup = new QGroupBox(QStringLiteral("duplicazione documento esistente"), tab0);
    frameDup->setObjectName(QStringLiteral("FrameDuplicazione"));
    yTipoDoc_ =
        shell::nuovaRicerca(frameDup, QStringLiteral("yTipoDoc"), QStringLiteral("Tipo documento da duplicare O/F"),
                            QStringLiteral("TipiOrdiniCli"), {.lunCod = 2, .lunDescr = 20});
    yTipoDoc_->setMaiuscolo(true);
    yTipoDoc_->setObbligatorio(true);
    ySoloStato_ = shell::nuovaRicerca(frameDup, QStringLiteral("ySoloStato"), QStringLiteral("Solo offerte in stato"),
                                      QStringLiteral("SELECT * FROM StatoOrdiniCli WHERE 1 = 0"), {.lunCod = 2});
    daDuplicare_ = shell::nuovaRicerca(frameDup, QStringLiteral("Ord_Off_DaDupl"),
                                       QStringLiteral("n.documento da duplicare"), QStringLiteral("ZOFFERTECLI"),
                                       {.campoRicerca = QStringLiteral("NumDoc"),
                                        .campoIngresso = QStringLiteral("NumDoc"),
                                        .descr1 = QStringLiteral("Cliente")});
    daDuplicare_->setTipo(10);
    auto* sdoppia = nuovoPulsante(frameDup, "Sdoppia", QStringLiteral("nuovo da sdoppiamento"));
    auto* ld = new QGridLayout(frameDup);
    ld->addWidget(yTipoDoc_, 0, 0);
    ld->addWidget(ySoloStato_, 0, 1);
    ld->addWidget(daDuplicare_, 1, 0);
    ld->addWidget(sdoppia, 1, 1);
    layout->addWidget(frameDup);

    auto* funzioni =
        funzioniCorrelate(ge_, tab0, kCollegamenti, QStringLiteral("03"), 0, [this] { FunzCor08_Click(); });
    layout->addWidget(funzioni);
    layout->addStretch(1);

    connect(nuovo, &QPushButton::clicked, this, &OrdiniCli::Nuovo_Click);
    connect(apri, &QPushButton::clicked, this, &OrdiniCli::Apri_Click);
    connect(sdoppia, &QPushButton::clicked, this, &OrdiniCli::Sdoppia_Click);
    // Going back to the kind drops the number already chosen. Otherwise number 12 picked among the
    // orders could be opened as offer 12 after the kind is changed to F.
    connect(xTipoDoc_, &Rt::GotFocus, this, [this] { rt1_->setValue(QVariant()); });
    connect(xTipoDoc_, &Rt::Trovato, this, [this] { ImpostaFiltroApertura(); });
    connect(ancheSaldati_, &QCheckBox::clicked, this, [this] { ImpostaFiltroApertura(); });
    connect(xSoloStato_, &Rt::Trovato, this, [this] { ImpostaFiltroApertura(); });
    // Leaving the state field filters again, so an emptied field counts too: it selects the offers
    // with no state. The filter clears rt1_ each time, so a document number chosen before passing
    // through this field has to be chosen again.
    connect(xSoloStato_, &Rt::LostFocus, this, [this] { ImpostaFiltroApertura(); });
    connect(yTipoDoc_, &Rt::GotFocus, this, [this] { daDuplicare_->setValue(QVariant()); });
    connect(yTipoDoc_, &Rt::Trovato, this, [this] { FiltroDaDuplicare(); });
    connect(ySoloStato_, &Rt::Trovato, this, [this] { FiltroDaDuplicare(); });
    connect(ySoloStato_, &Rt::LostFocus, this, [this] { FiltroDaDuplicare(); });
}

// Builds the header page and registers each stored field under its column name, which is how
// leggeTestata and caricaTestata can move the values without knowing the controls.
QWidget* OrdiniCli::creaIntestazione() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    // Number and kind are shown, never typed.
    const auto campo = [this, p](const char* nome, const QString& caption, int tipo) {
        // qstrcmp gives 0 for equal strings, so the last argument is true for NumDoc alone and
        // marks it as shown only. The lookup helper below does the same for TipoDoc.
        return nuovoCampoTestata(p, QString::fromLatin1(nome), caption, tipo, qstrcmp(nome, "NumDoc") == 0);
    };
    const auto ricerca = [this, p](const char* colonna, const QString& caption, const QString& sorgente,
                                   const shell::OpzioniRicerca& o) {
        // Two names are in play here: the control gets the one from controlloDi, while the
        // registration on the next line uses the column name.
        Rt* r = shell::nuovaRicerca(p, controlloDi(QString::fromLatin1(colonna)), caption, sorgente, o);
        campoTestata(QString::fromLatin1(colonna), r, qstrcmp(colonna, "TipoDoc") == 0);
        return r;
    };

    auto* numDoc = campo("NumDoc", QStringLiteral("N.Ordine"), 10);
    numDoc->setEnabled(false);
    auto* tipoDoc =
        ricerca("TipoDoc", QStringLiteral("TipoDoc"), QStringLiteral("TipiOrdiniCli"), {.lunCod = 2, .lunDescr = 20});
    tipoDoc->setEnabled(false);
    g->addWidget(campo("Dt", QStringLiteral("Data"), 11), 0, 0);
    g->addWidget(numDoc, 0, 1);
    g->addWidget(tipoDoc, 0, 2);
    auto* cliente = ricerca("CliFor", QStringLiteral("Cliente"), QStringLiteral("ZClienti"),
                            {.campoIngresso = QStringLiteral("RAGSOC1"),
                             .descr1 = QStringLiteral("RAGSOC1"),
                             .lunCod = 10,
                             .lunDescr = 35,
                             .eventoLibero = QStringLiteral("Archivio Clienti"),
                             .eventoBinocolo = true});
    cliente->setDescr2(QStringLiteral("RAGSOC2"));
    g->addWidget(cliente, 1, 0, 1, 3);
    auto* pagamento = ricerca("Pagamento", QStringLiteral("Pagamento"), QStringLiteral("zPagamento"),
                              {.eventoLibero = QStringLiteral("archivio codici pagamento")});
    g->addWidget(pagamento, 2, 0, 1, 2);
    g->addWidget(
        ricerca("Agente", QStringLiteral("Agente"), QStringLiteral("Agenti"), {.descr1 = QStringLiteral("nome")}), 2,
        2);
    auto* riferim = campo("Riferim", QStringLiteral("Riferimenti cliente (n.ord/data/...)"), 12);
    riferim->setMaxLength(60);
    g->addWidget(riferim, 3, 0, 1, 2);
    auto* attenz = campo("Attenz", QStringLiteral("All'attenzione di"), 12);
    attenz->setMaxLength(60);
    g->addWidget(attenz, 3, 2);
    // The first entry fixes the tuple's type, so the others need only braces. The number is the
    // row of the grid layout: the three texts take rows 4 to 6 and the button below them starts at
    // row 7.
    for (const auto& [nome, caption, riga] : {std::tuple{"Consegna", "consegna/note", 4},
                                              {"NoteIntestazione", "Note Intestazione", 5},
                                              {"NoteFinali", "Note Finali", 6}}) {
        auto* f = campo(nome, QString::fromUtf8(caption), 14);
        f->setMaxLength(255);
        f->setMaximumHeight(60);
        g->addWidget(f, riga, 0, 1, 3);
    }
    auto* salvaNote = nuovoPulsante(p, "SalvaNoteFinali", QStringLiteral("salva il testo come note predefinite"));
    g->addWidget(salvaNote, 7, 0);
    auto* chiave = campo("Chiave", QStringLiteral("Chiave ricerca"), 12);
    chiave->setMaiuscolo(true);
    chiave->setMaxLength(30);
    g->addWidget(chiave, 7, 1);
    // Created with an empty list, like the state filter on the opening page. ImpostaFiltroApertura
    // fills both together for offers and hides this one for orders.
    g->addWidget(ricerca("Stato", QStringLiteral("Stato"), QStringLiteral("SELECT * FROM StatoOrdiniCli WHERE 1 = 0"),
                         {.lunCod = 2}),
                 7, 2);
    scan_ = new brelano::QvScanCtrl(p);
    scan_->setObjectName(QStringLiteral("QvScanCtrl1"));
    g->addWidget(scan_, 8, 0);
    g->setRowStretch(9, 1);

    connect(chiave, &IDati::LostFocus, this, [chiave] { chiave->setValue(chiave->Value().toString().trimmed()); });
    // The customer's values are applied by the model, not by the field. With no document open
    // there is nothing to apply them to, hence the test.
    connect(cliente, &Rt::Trovato, this, [this, cliente] {
        if (!documentoAperto())
            return;
        // The whole header is read first because caricaTestata rewrites every header field from
        // the model. Without this step, a reference or note typed just before choosing the
        // customer would be lost.
        leggeTestata();
        ordine().impostaCliente(cliente->Value().toString());
        caricaTestata();
    });
    connect(cliente, &Rt::BinocoloClick, this,
            [this, cliente](bool filtra) { FATT::ApreVisClienti(ge_, cliente, filtra); });
    connect(cliente, &Rt::EventoLibero, this, [this](const QVariant& v) {
        ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("Clienti"), v);
    });
    connect(pagamento, &Rt::EventoLibero, this, [this](const QVariant& v) {
        ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("CodiciPagamento"), v);
    });
    connect(salvaNote, &QPushButton::clicked, this, &OrdiniCli::SalvaNoteFinali_Click);
    return p;
}

QWidget* OrdiniCli::creaRighe() {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    auto* lp = new QHBoxLayout;
    lp->addWidget(creaNuovaRiga(p));
    lp->addStretch(1);
    layout->addLayout(lp);
    layout->addWidget(creaGrigliaRighe(p), 1);
    // creaRiga builds its frame with the window as parent; adding it to this layout makes it a
    // child of the page.
    layout->addWidget(creaRiga());

    auto* frameTotali = new QGroupBox(p);
    frameTotali->setObjectName(QStringLiteral("FrameTotali"));
    auto* lt = new QHBoxLayout(frameTotali);
    grigliaTotali_ = new Grid(frameTotali, QStringLiteral("GrigliaTotali"));
    grigliaTotali_->setRicerca(false);
    grigliaTotali_->setCampoIngresso(QStringLiteral("CodIva"));
    grigliaTotali_->setCampoRitorno(QStringLiteral("CodIva"));
    grigliaTotali_->setAdattaColonne(true);
    // The grid only shows figures, so the Tab key passes over it.
    grigliaTotali_->setFocusPolicy(Qt::NoFocus);
    grigliaTotali_->setMaximumHeight(110);
    lt->addWidget(grigliaTotali_, 1);
    auto* totali = new QVBoxLayout;
    // righeMostrate finds these three fields by object name and uses the result without a null
    // test. A name changed here must be changed there as well.
    for (const auto& [nome, caption] :
         {std::pair{"TotImponibile", "Imponibile"}, std::pair{"TotIva", "Iva"}, std::pair{"TotFat", "Totale"}}) {
        auto* f = shell::nuovoCampo(frameTotali, QString::fromLatin1(nome), QString::fromLatin1(caption), 2);
        f->setEnabled(false);
        totali->addWidget(f);
    }
    lt->addLayout(totali);
    layout->addWidget(frameTotali);
    return p;
}

// Builds the editor of the open row. Its fields are registered by column name like those of the
// header, and the handlers connected at the end do nothing while no row is open.
QWidget* OrdiniCli::creaRiga() {
    QGroupBox* frameRiga = creaFrameRiga(this);
    auto* g = new QGridLayout(frameRiga);
    // The amount is the row rule's, shown only.
    const auto campo = [this, frameRiga](const char* nome, const QString& caption, int tipo) {
        return nuovoCampoRiga(frameRiga, QString::fromLatin1(nome), caption, tipo, qstrcmp(nome, "Importo") == 0);
    };
    auto* codiceRiga = shell::nuovaRicerca(frameRiga, QStringLiteral("CodiceRiga"), QStringLiteral("Codice prodotto"),
                                           QStringLiteral("zcodiciriga"),
                                           {.descr1 = QString(),
                                            .lunCod = 11,
                                            .eventoLibero = QStringLiteral("archivio prodotti"),
                                            .eventoBinocolo = true});
    codiceRiga->setEsciAncheSeNonEsiste(true);
    // With two arguments campoRiga registers a control under a column name; with the name alone,
    // as further down, it returns the registered control. A field must therefore be registered
    // before anything is connected to it by name.
    campoRiga(QStringLiteral("CodiceRiga"), codiceRiga);
    setCampoNuovaRiga(codiceRiga, true);
    const auto [conferma, elimina] = creaPulsantiRiga();
    g->addWidget(codiceRiga, 0, 0, 1, 3);
    g->addWidget(campo("Posi", QStringLiteral("Posi"), 10), 0, 3);
    g->addWidget(conferma, 0, 4);
    g->addWidget(elimina, 0, 5);
    auto* descrizione = campo("Descrizione", QStringLiteral("descrizione"), 14);
    descrizione->setMaximumHeight(70);
    g->addWidget(descrizione, 1, 0, 1, 6);
    auto* um = campo("UM", QStringLiteral("um"), 12);
    um->setMaxLength(5);
    g->addWidget(um, 2, 0);
    g->addWidget(campo("Quantita", QStringLiteral("Quantita"), 4), 2, 1);
    g->addWidget(campo("Prezzo", QStringLiteral("Prezzo"), 4), 2, 2);
    g->addWidget(campo("Sc1", QStringLiteral("Sc1"), 2), 2, 3);
    g->addWidget(campo("Sc2", QStringLiteral("Sc2"), 2), 2, 4);
    g->addWidget(campo("Sc3", QStringLiteral("Sc3"), 2), 2, 5);
    auto* importo = campo("Importo", QStringLiteral("Importo"), 2);
    importo->setEnabled(false);
    g->addWidget(importo, 3, 0);
    g->addWidget(campo("DtCons", QStringLiteral("data cons.prevista"), 11), 3, 1);
    auto* codIva = shell::nuovaRicerca(frameRiga, QStringLiteral("CodIva"), QStringLiteral("cod.Iva"),
                                       QStringLiteral("CodiciIva"), {.lunCod = 4, .lunDescr = 12});
    auto* conto = shell::nuovaRicerca(frameRiga, QStringLiteral("Conto"), QStringLiteral("conto"),
                                      QStringLiteral("SELECT * FROM zConti WHERE CFP = 'P'"),
                                      {.lunCod = 8, .lunDescr = 16, .eventoBinocolo = true});
    campoRiga(QStringLiteral("CodIva"), codIva);
    campoRiga(QStringLiteral("Conto"), conto);
    g->addWidget(codIva, 3, 2, 1, 2);
    g->addWidget(conto, 3, 4, 1, 2);
    g->addWidget(campo("CodPrCli", QStringLiteral("Riferimento cliente"), 12), 4, 0, 1, 2);
    g->addWidget(campo("Prov", QStringLiteral("% provv."), 2), 4, 2);
    g->addWidget(campo("OrdineSaldato", QStringLiteral("ordine Saldato"), 16), 4, 3);
    // Both a label and a button: rigaCaricata writes on it where the price came from and hides it
    // when there is nothing to say, and a click opens the choice of prices.
    prezzoDaDove_ = nuovoPulsante(frameRiga, "PrezzoDaDove", QString());
    prezzoDaDove_->setFlat(true);
    connect(prezzoDaDove_, &QPushButton::clicked, this, &OrdiniCli::PrezzoDaDove_Click);
    auto* recenti = nuovoPulsante(frameRiga, "POrdiniRecenti", QStringLiteral("ordini recenti"));
    connect(recenti, &QPushButton::clicked, this, &OrdiniCli::POrdiniRecenti_Click);
    g->addWidget(prezzoDaDove_, 5, 0, 1, 3);
    g->addWidget(recenti, 5, 3);

    // Kept as a member because ImpostaFiltroApertura hides the whole frame for offers, which have
    // no deliveries to show.
    frameCons_ = new QGroupBox(frameRiga);
    frameCons_->setObjectName(QStringLiteral("FrameCons"));
    auto* lc = new QVBoxLayout(frameCons_);
    auto* situazione = nuovoPulsante(frameCons_, "PSituazConsegne",
                                     QStringLiteral("situazione consegne (se già scaricato tramite ddt/fattura)"));
    grigliaConsegne_ = new Grid(frameCons_, QStringLiteral("GrigliaConsegne"));
    grigliaConsegne_->setRicerca(false);
    grigliaConsegne_->setAdattaColonne(true);
    grigliaConsegne_->setCampoIngresso(QStringLiteral("Numdoc"));
    grigliaConsegne_->setCampoRitorno(QStringLiteral("Numdoc"));
    grigliaConsegne_->setMaximumHeight(100);
    lc->addWidget(situazione);
    lc->addWidget(grigliaConsegne_);
    g->addWidget(frameCons_, 6, 0, 1, 6);

    connect(situazione, &QPushButton::clicked, this, &OrdiniCli::PSituazConsegne_Click);
    connect(codiceRiga, &Rt::Trovato, this, [this, codiceRiga] {
        if (!rigaAperta())
            return;
        // As for the customer, the typed fields go into the model before the item is applied,
        // since caricaRiga then overwrites the whole row on screen.
        leggeRiga();
        ordine().impostaProdotto(codiceRiga->Value().toString());
        caricaRiga();
    });
    connect(codiceRiga, &Rt::BinocoloClick, this,
            [this, codiceRiga](bool filtra) { FATT::ApreVisCodiciRiga(ge_, codiceRiga, filtra); });
    connect(codiceRiga, &Rt::EventoLibero, this, [this](const QVariant& v) {
        ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("CodiciRiga"), v);
    });
    connect(conto, &Rt::BinocoloClick, this, [this, conto](bool) { FATT::ApreVisPdc(ge_, conto, true); });
    // Leaving any of the five values that make up the amount has the model work it out again. The
    // row is read first, so the new figure rests on what was just typed. The cast is not checked:
    // each name listed here must belong to an IDati.
    for (const char* nome : {"Quantita", "Prezzo", "Sc1", "Sc2", "Sc3"})
        connect(static_cast<IDati*>(campoRiga(QString::fromLatin1(nome))), &IDati::LostFocus, this, [this] {
            if (!rigaAperta())
                return;
            leggeRiga();
            ordine().aggiornaImporto();
            caricaRiga();
        });
    // Handled apart from the five fields above, because leaving this one may put a question to the
    // user and does not recompute the amount.
    connect(static_cast<IDati*>(campoRiga(QStringLiteral("OrdineSaldato"))), &IDati::LostFocus, this,
            &OrdiniCli::OrdineSaldato_LostFocus);
    return frameRiga;
}

// Builds the print settings page in the constructor, so it can be used with no document open.
// Closing it goes back to the opening page, where its button is.
QWidget* OrdiniCli::creaImpostazioni() {
    impostazioni_ = new PaginaImpostazioniOrdini(ge_, kLatoCliente, [this](const QString& t) { avvisa(t); });
    connect(impostazioni_, &PaginaImpostazioniOrdini::chiudi, this, [this] { sstab1()->setTab(0); });
    return impostazioni_;
}

// ---- load and unload

void OrdiniCli::Form_Load() {
    items::SettaMaschere(ge_);
    FinestraRighe::Form_Load();
    // Both tables must exist before the grids are given their queries. The column names here are
    // the ones used by the SELECT constants at the top and by the INSERT statements in
    // righeMostrate and PSituazConsegne_Click.
    for (const auto& [tabella, colonne] :
         {std::pair{kTotali, "CodIva TEXT(10) COLLATE NOCASE, Importo CURRENCY, Perc CURRENCY"},
          std::pair{kConsegne, "tipo TEXT(10) COLLATE NOCASE, Numdoc LONG, data DATETIME, Q_cons CURRENCY, saldo "
                               "BOOLEAN"}}) {
        // Dropped and created again at each load, so neither rows nor an older column layout from
        // an earlier session can remain.
        dbLocale().Execute(QStringLiteral("DROP TABLE IF EXISTS ") + tabella);
        dbLocale().Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(tabella, QLatin1String(colonne)));
    }
    grigliaTotali_->setDatabaseName(percorsoLocale());
    grigliaTotali_->setRecordSource(kSqlTotali);
    grigliaConsegne_->setDatabaseName(percorsoLocale());
    grigliaConsegne_->setRecordSource(kSqlConsegne);

    // Inside this method the local variable hides the member function ordine(). The callbacks are
    // set before the model is handed over, so it is never in use without a way to ask, warn, file
    // or print. They capture the window, which must stay alive as long as the model can call them.
    auto ordine = std::make_unique<Ordine>(ge_, db());
    ordine->setInterlocutore({[this](const QString& d) { return chiede(d); }, [this](const QString& t) { avvisa(t); }});
    ordine->archiviaPdf = [this](qint32 id, const QString& titolo, const QString& soggetto, const QString& chiavi) {
        // MostraOrdine gives the scanner control an ID of 0 for a new document. The real one is
        // known only later, so it must be put on the control before the image is saved.
        scan_->ID = id;
        scan_->ScannerSalvaImmagine(titolo, ge_.DittaCorrente, soggetto, chiavi);
    };
    ordine->eliminaPdf = [this] { scan_->ScannerEliminaImmagine(); };
    ordine->stampa = [this](qint32 numero, const QString& tipo) { stampa(numero, tipo); };
    // The move leaves the local pointer empty; from here on the model is reached through ordine().
    impostaModello(std::move(ordine));
    nCopie_->setValue(1);
    ChiudeSchedaDati();
    // The window starts ready to open an order or to copy an offer into one. That is the pair for
    // which Sdoppia_Click asks whether the offer is to be marked as turned into an order.
    yTipoDoc_->setValue(kOfferta);
    xTipoDoc_->setValue(kOrdine);
    xTipoDoc_->setFocus();
}

// ---- tab 0

void OrdiniCli::ImpostaFiltroApertura() {
    // Any change of filter drops the chosen number, which may not be in the new list. This happens
    // even when the kind is neither O nor F; in that case the lists and the visible fields stay as
    // they were.
    rt1_->setValue(QVariant());
    const QString tipo = xTipoDoc_->Value().toString().toUpper();
    const bool ordine = tipo == kOrdine;
    if (!ordine && tipo != kOfferta)
        return;
    if (ordine) {
        rt1_->setRecordSource(ancheSaldati_->isChecked() ? QStringLiteral("ZOrdiniCli")
                                                         : QStringLiteral("ZOrdinicliInVita"));
    } else {
        // An empty state does not mean every offer: it lists those whose state is null or an empty
        // text. With a state typed, the value is passed as a parameter and only the offers in that
        // state are listed.
        const QString stato = xSoloStato_->Value().toString();
        if (stato.isEmpty())
            rt1_->setRecordSource(QStringLiteral("SELECT * FROM ZOFFERTECLI WHERE Stato IS NULL OR Stato = ''"));
        else
            rt1_->setRecordSource(QStringLiteral("SELECT * FROM ZOFFERTECLI WHERE Stato = ?"), {stato});
        // The state filter and the state in the document's header draw on the same list, limited
        // to the states of this kind.
        for (Rt* r : {xSoloStato_, static_cast<Rt*>(campoTestata(QStringLiteral("Stato")))})
            r->setRecordSource(QStringLiteral("SELECT * FROM StatoOrdiniCli WHERE tipodoc = ?"), {tipo});
    }
    // One stored date has two meanings: the expected delivery for an order, the last day of
    // validity for an offer. This method also prepares the fields of the document pages.
    // MostraOrdine does not repeat it, which works because Nuovo, Apri and Sdoppia all take the
    // new document's kind from xTipoDoc_.
    static_cast<IDati*>(campoRiga(QStringLiteral("DtCons")))
        ->setCaption(ordine ? QStringLiteral("data cons.prevista") : QStringLiteral("offerta vadida fino al"));
    frameCons_->setVisible(ordine);
    campoRiga(QStringLiteral("OrdineSaldato"))->setVisible(ordine);
    ancheSaldati_->setVisible(ordine);
    campoTestata(QStringLiteral("Stato"))->setVisible(!ordine);
    xSoloStato_->setVisible(!ordine);
}

// The counterpart of ImpostaFiltroApertura for the document to copy. Orders come from the wider
// list, the one the opening field uses when settled orders are included, so there is no box to
// tick here. A kind other than O and F clears the number and leaves the list alone.
void OrdiniCli::FiltroDaDuplicare() {
    daDuplicare_->setValue(QVariant());
    const QString tipo = yTipoDoc_->Value().toString().toUpper();
    if (tipo == kOrdine) {
        daDuplicare_->setRecordSource(QStringLiteral("ZOrdiniCli"));
        ySoloStato_->hide();
    } else if (tipo == kOfferta) {
        const QString stato = ySoloStato_->Value().toString();
        if (stato.isEmpty())
            daDuplicare_->setRecordSource(
                QStringLiteral("SELECT * FROM ZOFFERTECLI WHERE Stato IS NULL OR Stato = ''"));
        else
            daDuplicare_->setRecordSource(QStringLiteral("SELECT * FROM ZOFFERTECLI WHERE Stato = ?"), {stato});
        ySoloStato_->setRecordSource(QStringLiteral("SELECT * FROM StatoOrdiniCli WHERE tipodoc = ?"), {tipo});
        ySoloStato_->show();
    }
}

void OrdiniCli::Nuovo_Click() {
    const QString tipo = xTipoDoc_->Value().toString();
    if (tipo.isEmpty() || !modello())
        return;
    // eseguito runs the operation and tells whether it went through. On a refusal the window stays
    // on the opening page and MostraOrdine is not reached.
    if (!eseguito([&] { return ordine().nuovo(tipo); }))
        return;
    MostraOrdine();
}

void OrdiniCli::Apri_Click() {
    // toInt gives 0 for an empty field or a text that is not a number, so 0 stands for "nothing
    // chosen".
    const qint32 numero = rt1_->Value().toInt();
    if (numero == 0 || !modello())
        return;
    // A number not among the kind's documents, or a document another workstation holds: nothing opens.
    if (!eseguito([&] { return ordine().apri(xTipoDoc_->Value().toString().toUpper(), numero); }))
        return;
    MostraOrdine();
}

// Makes a new document of the kind in xTipoDoc_ from the stored one chosen in the duplication
// frame, then shows it like any other new document.
void OrdiniCli::Sdoppia_Click() {
    const qint32 numero = daDuplicare_->Value().toInt();
    if (numero == 0 || !modello())
        return;
    const QString sorgente = yTipoDoc_->Value().toString().toUpper();
    // The question is asked only for F into O. For O into O or F into F the && stops before
    // chiede, nobody is asked, and segna is false.
    const QString tipo = xTipoDoc_->Value().toString().toUpper();
    // The mark is written by the save of the new order, never by the copy alone; an offer copied into an offer is
    // not turned into anything.
    const bool segna = sorgente == kOfferta && tipo == kOrdine && chiede(kDomandaTrasformata);
    if (!eseguito([&] { return ordine().duplica(tipo, sorgente, numero, segna); }))
        return;
    MostraOrdine();
}

// ---- showing a document

void OrdiniCli::MostraOrdine() {
    {
        // The inner block ends the wait cursor before the document page is opened and the focus is
        // moved.
        platform::WaitCursor attesa;
        const bool nuovo = ordine().nuovoDocumento();
        const QString tipo = ordine().tipo();
        const QString descrizione = ge_.RicTabN(db(), QStringLiteral("TipiOrdiniCli"), QStringLiteral("Cod"), tipo,
                                                QStringLiteral("Descrizione"))
                                        .toString();
        static_cast<IDati*>(campoTestata(QStringLiteral("NumDoc")))
            ->setCaption(tipo == kOrdine ? QStringLiteral("N.Ordine") : QStringLiteral("N.Offerta"));
        // Loads the fields from the model. The customer for the caption is then taken from the
        // model too, not from the control.
        caricaTestata();
        const QString cliente = ordine().testata().value(QStringLiteral("CliFor")).toString();
        // A new document has no number yet, so its caption is "nuovo " and the kind's description.
        // A stored one reads, for example, "Ordine n.12 Alfa", with the description "Ordine",
        // number 12 and a customer whose RagSoc1 is "Alfa".
        sstab1()->setTabCaption(1, nuovo ? QStringLiteral("nuovo ") + descrizione
                                         : descrizione + QStringLiteral(" n.") +
                                               QString::number(ordine().numeroMemorizzato()) + u' ' +
                                               ge_.RicTabN(db(), QStringLiteral("Clienti"), QStringLiteral("Cod"),
                                                           cliente, QStringLiteral("RagSoc1"))
                                                   .toString());
        // The scanner control works by the record's ID, not by the document number. The lookup
        // gives both number and kind, so an order and an offer with the same number are told
        // apart. A new document has no record and gets 0.
        scan_->Init(&ge_, tipo == kOrdine ? QStringLiteral("OrdiniCli") : QStringLiteral("OfferteCli"), 0,
                    nuovo ? 0
                          : ge_.UltimoValore(db(), QStringLiteral("OrdiniCli"), QStringLiteral("ID"),
                                             QStringLiteral("NumDoc"), ordine().numeroMemorizzato(),
                                             QStringLiteral("TipoDoc"), tipo)
                                .toInt());
        mostraRighe();
    }
    ApreSchedaDati();
    campoTestata(QStringLiteral("Dt"))->setFocus();
}

// The open document let go: its held header released, the work rows cleared, the print settings closed.
void OrdiniCli::rilasciaScheda() {
    FinestraRighe::rilasciaScheda();
    // The model is set only after Form_Load has created the tables, so this test also ensures that
    // there are tables to empty.
    if (modello()) {
        for (const QString& t : {kTotali, kConsegne})
            dbLocale().Execute(QStringLiteral("DELETE FROM ") + t);
        grigliaTotali_->Refresh(true);
        grigliaConsegne_->Refresh(true);
    }
    // Done with or without a model; FunzCor08_Click enables the tab again when the settings are
    // asked for.
    sstab1()->setTabEnabled(2, false);
}

// ---- the open row's extras

void OrdiniCli::rigaCaricata() {
    prezzoDaDove_->setText(ordine().prezzoDaDove());
    // With no known origin the button would be blank, so it is hidden.
    prezzoDaDove_->setVisible(!ordine().prezzoDaDove().isEmpty());
}

// The deliveries shown are asked for row by row.
void OrdiniCli::dopoAperturaRiga() {
    // Without this, the deliveries of the row opened before would stay on screen under the new one
    // until the button is pressed.
    dbLocale().Execute(QStringLiteral("DELETE FROM ") + kConsegne);
    grigliaConsegne_->Refresh(true);
}

// Lets the user pick a price for the open row. The model first decides whether a choice is
// possible, the dialog collects it, and the model applies it; leaving the dialog without a choice
// changes nothing in the model beyond the fields just read.
void OrdiniCli::PrezzoDaDove_Click() {
    if (!rigaAperta())
        return;
    leggeRiga();
    // An Esito that tests true is a refusal and carries the message to show; a false one means go
    // ahead.
    if (const quendal::Esito e = ordine().controllaSceltaPrezzo()) {
        avvisa(e->messaggio);
        return;
    }
    // The prices are looked up for this customer and item at the date of the document, not at
    // today's date.
    documents::RichiestaPrezzi richiesta;
    richiesta.Cliente = ordine().testata().value(QStringLiteral("CliFor")).toString();
    richiesta.CodiceRiga = ordine().rigaAperta().CodiceRiga;
    richiesta.DataDoc = ordine().testata().value(QStringLiteral("Dt")).toDate();
    documents::SelezionePrezzi w(ge_, db(), richiesta, this);
    if (w.exec() != QDialog::Accepted || !w.scelta())
        return;
    // The amount follows the row's own rule when a field is left or the row is confirmed.
    const documents::PrezzoScelto& p = *w.scelta();
    // The values are passed by position, so their order must match the members of the type that
    // applicaSceltaPrezzo takes.
    ordine().applicaSceltaPrezzo({p.Prezzo, p.Sc1, p.Sc2, p.Sc3, p.Prov, p.Quantita, p.Scritta});
    caricaRiga();
}

void OrdiniCli::POrdiniRecenti_Click() {
    if (!rigaAperta())
        return;
    // Row and header are both read: the customer is tested just below, and one typed a moment ago
    // must count. The dialog then receives the model itself, and the row is loaded again
    // afterwards to show what it holds.
    leggeRiga();
    leggeTestata();
    if (ordine().testata().value(QStringLiteral("CliFor")).toString().isEmpty()) {
        avvisa(QStringLiteral("impostare un cliente nella schermata 'intestazione'"));
        return;
    }
    OrdiniRecenti w(ge_, ordine(), this);
    w.exec();
    ordine().setPrezzoDaDove(documents::kPrezzoDaProdottiRecenti);
    caricaRiga();
}

// The totals by VAT code of the rows shown.
void OrdiniCli::righeMostrate() {
    dbLocale().Execute(QStringLiteral("DELETE FROM ") + kTotali);
    // The totals come from the model, never from adding up the grid. A VAT code without a rate is
    // stored with a null Perc, so it is not shown as a rate of zero.
    const documents::TotaliDocumento& tot = ordine().totali();
    for (const documents::TotaleIva& t : tot.perCodice)
        dbLocale().Execute(
            QStringLiteral("INSERT INTO %1 (CodIva, Importo, Perc) VALUES (?, ?, ?)").arg(kTotali),
            {t.CodIva, QVariant::fromValue(t.Importo), t.Perc ? QVariant::fromValue(*t.Perc) : QVariant()});
    grigliaTotali_->Refresh(true);
    const auto totale = [this](const char* nome, Money m) {
        // The name must be one of the three given to the fields in creaRighe; findChild returns
        // null for any other.
        findChild<IDati*>(QLatin1String(nome))->setValue(QVariant::fromValue(m));
    };
    totale("TotImponibile", tot.TotImponibile);
    totale("TotIva", tot.TotIva);
    totale("TotFat", tot.TotFat);
}

void OrdiniCli::OrdineSaldato_LostFocus() {
    // The rule for a changed settled flag is in saldatoLasciato, which gets the model, the field
    // and the means to ask the user.
    if (rigaAperta())
        saldatoLasciato(ordine(), campoRiga(QStringLiteral("OrdineSaldato")),
                        [this](const QString& d) { return chiede(d); });
}

// Reads the deliveries of the open row on request only, so opening a row does not wait for this
// search.
void OrdiniCli::PSituazConsegne_Click() {
    if (!rigaAperta())
        return;
    platform::WaitCursor attesa;
    // The table is emptied first, so pressing the button twice does not list each delivery twice.
    dbLocale().Execute(QStringLiteral("DELETE FROM ") + kConsegne);
    for (const Consegna& c : ordine().consegneRiga())
        dbLocale().Execute(
            QStringLiteral("INSERT INTO %1 (tipo, Numdoc, data, Q_cons, saldo) VALUES (?, ?, ?, ?, ?)").arg(kConsegne),
            {c.TipoDoc, c.NumDoc, c.Dt, QVariant::fromValue(c.Quantita), c.Saldo});
    grigliaConsegne_->Refresh(true);
}

void OrdiniCli::SalvaNoteFinali_Click() {
    if (!documentoAperto())
        return;
    // The text is taken straight from the field, so what is on screen is saved even if it has not
    // yet been read into the model. It is kept for the kind of the open document.
    items::SalvaNoteFinaliOrdine(ge_, QStringLiteral("C"),
                                 shell::valoreCampo(campoTestata(QStringLiteral("NoteFinali"))).toString(),
                                 ordine().tipo());
}

void OrdiniCli::dopoEliminazione() {
    // Removes the scanner's temporary image once the document is deleted. QFile::remove only
    // returns false when the file is not there, and the result is ignored, so a document without
    // an image needs no special case.
    QFile::remove(scan_->NomeImmagineTmp);
}

// The print after a save: the internal-use listing when "stampa uso interno" is ticked, else the customer's copy.
void OrdiniCli::stampa(qint32 numero, const QString& tipo) {
    const int copie = nCopie_->Value().toInt();
    // Only the customer's copy is given the means to ask and warn while it prints. Both return an
    // Esito, and a refusal is shown as a message.
    const quendal::Esito esito =
        stInterna_->isChecked()
            ? StampaUsoInterno(ge_, db(), numero, tipo, copie)
            : StampaOrdineCliente(
                  ge_, db(), {[this](const QString& d) { return chiede(d); }, [this](const QString& t) { avvisa(t); }},
                  numero, tipo, copie);
    if (esito)
        avvisa(esito->messaggio);
}

// ---- print settings

void OrdiniCli::FunzCor08_Click() {
    // The settings are those of the kind chosen on the opening page, whether or not a document is
    // open. Any kind other than O and F has none, so nothing happens.
    const QString tipo = xTipoDoc_->Value().toString().toUpper();
    if (tipo != kOrdine && tipo != kOfferta)
        return;
    impostazioni_->mostra(tipo, ge_.RicTabN(db(), QStringLiteral("TipiOrdiniCli"), QStringLiteral("Cod"), tipo,
                                            QStringLiteral("Descrizione"))
                                    .toString());
    // rilasciaScheda leaves this tab disabled, so it is enabled before it is selected.
    sstab1()->setTabEnabled(2, true);
    sstab1()->setTab(2);
}

// Passed on to the settings page, which exists from the constructor onwards, so no document need
// be open. Sfoglia_Click works in the same way.
void OrdiniCli::ConfermaImpostazStampa_Click() {
    impostazioni_->conferma();
}

void OrdiniCli::Sfoglia_Click() {
    impostazioni_->sfoglia();
}

// ---- access for the shared procedures

QWidget* OrdiniCli::Rt1() {
    // Hands out the field itself, not its value. It still belongs to its frame, so a caller may
    // use it but must not delete it.
    return rt1_;
}

} // namespace orders
