/*
 * Builds and runs the window for orders and offers of either side, customer or supplier, from one
 * class. A constant `LatoOrdini` record supplies the names, tables and texts of the chosen side,
 * and `cliente_` selects the code where the sides differ. The constructor creates the controls;
 * `Form_Load` then creates the work tables, binds the grids and installs the model with its
 * callbacks. After that, an action copies the controls into the model, calls it, and loads the
 * controls from it again. Tab 0 decides the kind of document, and its filter also decides which
 * row and header controls are visible.
 */
#include "Contabilita/orders/OrdiniCliFor.h"

#include "Contabilita/documents/ProdottiRecenti.h"
#include "Contabilita/documents/SelezionePrezzi.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/orders/FinestreOrdini.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orders {

using shell::nuovoPulsante;

// What tells one side's window from the other's beyond its own controls: names, tables, look-ups and texts.
struct LatoOrdini {
    // Identifies the side outside this window: it is handed to the print settings page and to the
    // saving of the default final notes.
    QString lato;
    // Becomes the object name of the window.
    QString finestra;
    QString caption;
    QString testata; // the header and rows tables
    QString righe;
    // Source of the rows grid. Its aliases have to agree with the column names passed to
    // `impostaGrigliaRighe`: `DataConsPrev` is read as `DtCons` in both places.
    QString sqlRighe;
    QString tipi;         // the kinds' table
    QString captionTipo;  // of xTipoDoc
    int lunDescrTipo = 0; // of xTipoDoc
    QString aperti;       // Rt1's source for orders not settled
    QString ordini;       // for every order
    QString offerte;
    QString interlocutore;    // control of the CliFor column, and its caption
    QString sorgenteInterloc; // its look-up
    QString archivioInterloc; // the table its free event opens
    QString anagrafica;       // the master-data window its "..." opens
    // A span does not own its elements, so it has to point at arrays that live as long as the
    // record; the two arrays below have static storage.
    std::span<const Collegamento> collegamenti;
    QString tipoCarico; // the document kind the delivery link opens
    // Passed on to `funzioniCorrelate` with the links: 0 for the customer side, 1 for the supplier
    // side.
    int schedaStOrd = 0;
    QString consegne; // the work table of a row's deliveries or receipts
    QString sqlConsegne;
    // Column list for the CREATE TABLE of `consegne`. It must contain the columns that
    // `sqlConsegne` selects and that `PSituazConsegne_Click` inserts, so a new column has to be
    // added in all three places.
    QString strutturaConsegne;
    QString archivioScan; // orders' and offers' archive names of the attached images
    QString archivioScanOfferte;
    QString captionImpostazioni;
};

namespace {

// Work table in the local database, used on the customer side: dropped and created again by
// `Form_Load`, emptied by `rilasciaScheda`, filled for the totals grid from `righeMostrate`.
const QString kTotali = QStringLiteral("TotXCodIvaOrdiniCli");
// The table name is written out again here, so renaming the table means changing this text as well
// as `kTotali`.
const QString kSqlTotali = QStringLiteral("SELECT CodIva, Importo, Perc FROM TotXCodIvaOrdiniCli ORDER BY CodIva");

// Links offered on tab 0 of the customer side. The list differs from the supplier's in the text of
// `FunzCor02` and in the two numbers of `FunzCor07`.
const Collegamento kCollegamentiCliente[] = {
    {"FunzCor01", "situazione magazzino", "StProdotti", 53, 30},
    {"FunzCor02", "ddt a cliente e scarico ordini", "FattureCli", 50, 0},
    {"FunzCor07", "stampa situazione ordini", "StOrd", 60, 50},
};
const Collegamento kCollegamentiFornitore[] = {
    {"FunzCor01", "situazione magazzino", "StProdotti", 53, 30},
    {"FunzCor02", "carico merce da fornitore e scarico ordini", "FattureCli", 50, 0},
    {"FunzCor07", "stampa situazione ordini", "StOrd", 62, 30},
};

// The constructor compares addresses with this object to set `cliente_`, so the window must refer
// to this very record; a copy with equal contents would count as the supplier side.
const LatoOrdini kCliente{
    .lato = kLatoCliente,
    .finestra = QStringLiteral("OrdiniCli"),
    .caption = QStringLiteral("Archivio Ordini Clienti / Offerte / Preventivi"),
    .testata = QStringLiteral("OrdiniCli"),
    .righe = QStringLiteral("OrdiniCli_R"),
    .sqlRighe = QStringLiteral("SELECT Posi, CodiceRiga, Descrizione, UM, Quantita, Prezzo, Sc1, Sc2, Sc3, Importo, "
                               "CodIva, DataConsPrev AS DtCons, num FROM OrdiniCli_R ORDER BY Posi"),
    .tipi = QStringLiteral("TipiOrdiniCli"),
    .captionTipo = QStringLiteral("Tipo Documento (O=ordine F=offerta/preventivo/listino)"),
    .lunDescrTipo = 25,
    .aperti = QStringLiteral("ZOrdinicliInVita"),
    .ordini = QStringLiteral("ZOrdiniCli"),
    .offerte = QStringLiteral("ZOFFERTECLI"),
    .interlocutore = QStringLiteral("Cliente"),
    .sorgenteInterloc = QStringLiteral("ZClienti"),
    .archivioInterloc = QStringLiteral("Clienti"),
    .anagrafica = QStringLiteral("Archivio Clienti"),
    .collegamenti = kCollegamentiCliente,
    .tipoCarico = QStringLiteral("03"),
    .schedaStOrd = 0,
    .consegne = QStringLiteral("ConsegneRiga"),
    .sqlConsegne = QStringLiteral("SELECT tipo, Numdoc, data, Q_cons, saldo FROM ConsegneRiga ORDER BY data, Numdoc"),
    .strutturaConsegne =
        QStringLiteral("tipo TEXT(10) COLLATE NOCASE, Numdoc LONG, data DATETIME, Q_cons CURRENCY, saldo BOOLEAN"),
    .archivioScan = QStringLiteral("OrdiniCli"),
    .archivioScanOfferte = QStringLiteral("OfferteCli"),
    .captionImpostazioni = QStringLiteral("modello std/pers"),
};

// The supplier record uses the same fields as the customer's, but its rows query has the purchase
// unit columns, the settled mark and the job in place of the amount and VAT code, and its receipts
// table adds `N_ddt_carico`.
const LatoOrdini kFornitore{
    .lato = kLatoFornitore,
    .finestra = QStringLiteral("OrdiniFor"),
    .caption = QStringLiteral("Archivio Ordini Fornitori e richieste di offerta"),
    .testata = QStringLiteral("OrdiniFor"),
    .righe = QStringLiteral("OrdiniFor_r"),
    .sqlRighe = QStringLiteral("SELECT Posi, CodiceRiga, Descrizione, UM, Quantita, Prezzo, Sc1, Sc2, Sc3, UMA, "
                               "QuantitaA, PrezzoA, DataConsPrev AS DtCons, OrdineSaldato AS Saldo, Commessa, num FROM "
                               "OrdiniFor_r ORDER BY Posi"),
    .tipi = QStringLiteral("TipiOrdiniFor"),
    .captionTipo = QStringLiteral("Tipo Documento (O=ordine           F=richiesta di offerta)"),
    .lunDescrTipo = 29,
    .aperti = QStringLiteral("ZOrdiniForInVita"),
    .ordini = QStringLiteral("ZOrdiniFor"),
    .offerte = QStringLiteral("ZOFFERTEFOR"),
    .interlocutore = QStringLiteral("Fornitore"),
    .sorgenteInterloc = QStringLiteral("zfornitori"),
    .archivioInterloc = QStringLiteral("Fornitori"),
    .anagrafica = QStringLiteral("Archivio Fornitori"),
    .collegamenti = kCollegamentiFornitore,
    .tipoCarico = QStringLiteral("22"),
    .schedaStOrd = 1,
    .consegne = QStringLiteral("RicevimentiRiga"),
    .sqlConsegne = QStringLiteral(
        "SELECT tipo, Numdoc, data, N_ddt_carico, Q_cons, saldo FROM RicevimentiRiga ORDER BY data, Numdoc"),
    .strutturaConsegne = QStringLiteral("tipo TEXT(10) COLLATE NOCASE, Numdoc LONG, data DATETIME, N_ddt_carico "
                                        "TEXT(20) COLLATE NOCASE, Q_cons CURRENCY, saldo BOOLEAN"),
    .archivioScan = QStringLiteral("OrdiniFor"),
    .archivioScanOfferte = QStringLiteral("OfferteFor"),
    .captionImpostazioni = QStringLiteral(" modello std/pers"),
};

// Prefix of a check box caption; the supplier's code is appended, which is why the text ends in a
// space. With code 15 the caption ends in "il fornitore 15".
const QString kTestoSoloProdottiFor = QStringLiteral("Copio solo prodotti che in anagrafica hanno il fornitore ");

} // namespace

// Any `lato` other than `kLatoFornitore` selects the customer side. `lato_` refers to one of the
// two constants, and `cliente_` is worked out from its address. Members are initialised in the
// order the class declares them, so `lato_` has to be declared before `cliente_`. The callback for
// rows from jobs is moved in and may be empty; `PScaricoCommesse_Click` tests it.
OrdiniCliFor::OrdiniCliFor(Globale& ge, const QString& lato, ScaricoCommesseOrdine scaricaCommesse, QWidget* parent)
    : FinestraRighe(ge, 0, parent), lato_(lato == kLatoFornitore ? kFornitore : kCliente),
      cliente_(&lato_ == &kCliente), scaricaCommesse_(std::move(scaricaCommesse)) {
    setObjectName(lato_.finestra);
    setWindowTitle(lato_.caption);
    // A plain name stands for a column called the same in table and query; the pair ties table
    // column `DataConsPrev` to the name `DtCons`, which the row's date field uses too. The lists
    // differ because supplier rows show purchase units, settled mark and job where customer rows
    // show amount and VAT code.
    if (cliente_)
        impostaGrigliaRighe(lato_.righe, lato_.sqlRighe,
                            {"num", "Posi", "CodiceRiga", "Descrizione", "UM", "Quantita", "Prezzo", "Sc1", "Sc2",
                             "Sc3", "Importo", "CodIva", ColonnaGriglia("DataConsPrev", "DtCons")});
    else
        impostaGrigliaRighe(lato_.righe, lato_.sqlRighe,
                            {"num", "Posi", "CodiceRiga", "Descrizione", "UM", "Quantita", "Prezzo", "Sc1", "Sc2",
                             "Sc3", "UMA", "QuantitaA", "PrezzoA", ColonnaGriglia("DataConsPrev", "DtCons"),
                             "OrdineSaldato", "Commessa"});
    // The slots connected in here reach header and row controls that are made further down. For
    // that reason no kind is set during construction; `Form_Load` sets the first ones when the
    // pages are complete.
    creaPagina0();
    nCopie_ = shell::nuovoCampo(this, QStringLiteral("NCopie"), QStringLiteral("N.Copie"), 10);
    // The check box is made for the customer side alone, so code that reads `stInterna_` has to
    // test `cliente_` first, as `stampa` does.
    if (cliente_) {
        stInterna_ = new QCheckBox(QStringLiteral("stampa uso interno"), this);
        stInterna_->setObjectName(QStringLiteral("StInterna"));
    }
    rigaPulsanti()->addStretch(1);
    rigaPulsanti()->addWidget(nCopie_);
    if (cliente_)
        rigaPulsanti()->addWidget(stInterna_);
    aggiungiPagina(shell::scorrevole(creaIntestazione()), QStringLiteral("Intestazione"));
    // An open row shows its frame below the rows: the page scrolls when the screen is too low for both.
    aggiungiPagina(shell::scorrevole(cliente_ ? creaRigheCliente() : creaRigheFornitore()), QStringLiteral("Righe"));
    tastiRiga();
    // The settings page is addressed by its fixed index 2 in `FunzCor08_Click` and
    // `rilasciaScheda`. Adding a tab before it would shift that index and both methods would act
    // on the wrong tab.
    sstab1()->addTab(shell::scorrevole(creaImpostazioni()), lato_.captionImpostazioni);
    setMinimumSize(900, 560);
}

OrdiniCliFor::~OrdiniCliFor() = default;

// ---- building the pages

void OrdiniCliFor::creaPagina0() {
    // Lays out tab 0 from top to bottom: the kind, the new and open controls, the duplication
    // frame, the links. The signals are connected at the end, when the controls they touch exist.
    QWidget* tab0 = paginaApertura();
    auto* layout = new QVBoxLayout(tab0);
    if (!cliente_)
        layout->addWidget(new QLabel(QStringLiteral("Selezione del tipo di documento"), tab0));
    xTipoDoc_ = shell::nuovaRicerca(tab0, QStringLiteral("xTipoDoc"), lato_.captionTipo, lato_.tipi,
                                    {.lunCod = 2, .lunDescr = lato_.lunDescrTipo});
    // The kinds are compared as upper-case letters, so the field upper-cases what is typed, and
    // the slots that compare a kind apply `toUpper` once more.
    xTipoDoc_->setMaiuscolo(true);
    xTipoDoc_->setObbligatorio(true);
    layout->addWidget(xTipoDoc_);

    auto* apertura = new QHBoxLayout;
    auto* nuovo = nuovoPulsante(tab0, "Nuovo", QStringLiteral("&Nuovo"));
    apertura->addWidget(nuovo);
    auto* frameApri = new QGroupBox(tab0);
    frameApri->setObjectName(QStringLiteral("FrameApri"));
    // Number look-up by `NumDoc`, with the customer or supplier column as first description. The
    // supplier side sets a shorter code width; the rest of the options are shared.
    shell::OpzioniRicerca opzioniApri{.campoRicerca = QStringLiteral("NumDoc"),
                                      .campoIngresso = QStringLiteral("NumDoc"),
                                      .descr1 = lato_.interlocutore};
    if (!cliente_)
        opzioniApri.lunCod = 6;
    rt1_ =
        shell::nuovaRicerca(frameApri, QStringLiteral("Rt1"), QStringLiteral("N.Documento"), lato_.aperti, opzioniApri);
    rt1_->setTipo(10);
    rt1_->setDescr2(QStringLiteral("ragsoc1"));
    ancheSaldati_ = new QCheckBox(QStringLiteral("Anche ordini saldati (evasi)"), frameApri);
    ancheSaldati_->setObjectName(QStringLiteral("AncheSaldati"));
    auto* la = new QGridLayout(frameApri);
    if (cliente_) {
        // Starts with a query that matches no rows because the states depend on the kind.
        // `ImpostaFiltroApertura` gives it the real list when offers are chosen.
        xSoloStato_ =
            shell::nuovaRicerca(frameApri, QStringLiteral("xSoloStato"), QStringLiteral("Solo offerte in stato"),
                                QStringLiteral("SELECT * FROM StatoOrdiniCli WHERE 1 = 0"), {.lunCod = 2});
        auto* apri = nuovoPulsante(frameApri, "Apri", QStringLiteral("&Apri"));
        la->addWidget(rt1_, 0, 0, 1, 3);
        la->addWidget(ancheSaldati_, 1, 0);
        la->addWidget(xSoloStato_, 1, 1);
        la->addWidget(apri, 1, 2);
        connect(apri, &QPushButton::clicked, this, &OrdiniCliFor::Apri_Click);
    } else {
        auto* apri = nuovoPulsante(frameApri, "apri", QStringLiteral("&Apri"));
        la->addWidget(rt1_, 0, 0, 1, 2);
        la->addWidget(ancheSaldati_, 1, 0);
        la->addWidget(apri, 1, 1);
        connect(apri, &QPushButton::clicked, this, &OrdiniCliFor::Apri_Click);
    }
    apertura->addWidget(frameApri, 1);
    layout->addLayout(apertura);

    auto* frameDup = new QGroupBox(QStringLiteral("duplicazione documento esistente"), tab0);
    frameDup->setObjectName(QStringLiteral("FrameDuplicazione"));
    yTipoDoc_ =
        shell::nuovaRicerca(frameDup, QStringLiteral("yTipoDoc"), QStringLiteral("Tipo documento da duplicare O/F"),
                            lato_.tipi, {.lunCod = 2, .lunDescr = 20});
    yTipoDoc_->setMaiuscolo(true);
    yTipoDoc_->setObbligatorio(true);
    if (cliente_)
        ySoloStato_ =
            shell::nuovaRicerca(frameDup, QStringLiteral("ySoloStato"), QStringLiteral("Solo offerte in stato"),
                                QStringLiteral("SELECT * FROM StatoOrdiniCli WHERE 1 = 0"), {.lunCod = 2});
    // The control's object name and caption differ by side, while the search options are shared.
    // The first source is the offers; `FiltroDaDuplicare` replaces it according to `yTipoDoc_`.
    daDuplicare_ = shell::nuovaRicerca(
        frameDup, cliente_ ? QStringLiteral("Ord_Off_DaDupl") : QStringLiteral("Ord_Off"),
        cliente_ ? QStringLiteral("n.documento da duplicare") : QStringLiteral("n.doc."), lato_.offerte,
        {.campoRicerca = QStringLiteral("NumDoc"),
         .campoIngresso = QStringLiteral("NumDoc"),
         .descr1 = lato_.interlocutore});
    daDuplicare_->setTipo(10);
    auto* sdoppia = nuovoPulsante(frameDup, "Sdoppia", QStringLiteral("nuovo da sdoppiamento"));
    auto* ld = new QGridLayout(frameDup);
    ld->addWidget(yTipoDoc_, 0, 0);
    if (cliente_)
        ld->addWidget(ySoloStato_, 0, 1);
    ld->addWidget(daDuplicare_, 1, 0);
    ld->addWidget(sdoppia, 1, 1);
    layout->addWidget(frameDup);

    // The last argument is what the print settings link runs: the window shows its own tab 2
    // instead of opening another window.
    auto* funzioni = funzioniCorrelate(ge_, tab0, lato_.collegamenti, lato_.tipoCarico, lato_.schedaStOrd,
                                       [this] { FunzCor08_Click(); });
    layout->addWidget(funzioni);
    layout->addStretch(1);

    connect(nuovo, &QPushButton::clicked, this, &OrdiniCliFor::Nuovo_Click);
    connect(sdoppia, &QPushButton::clicked, this, &OrdiniCliFor::Sdoppia_Click);
    // A number has meaning only within its kind. Clearing it as soon as the kind is about to
    // change prevents an order number from being looked up among the offers.
    connect(xTipoDoc_, &Rt::GotFocus, this, [this] { rt1_->setValue(QVariant()); });
    connect(xTipoDoc_, &Rt::Trovato, this, [this] { ImpostaFiltroApertura(); });
    connect(ancheSaldati_, &QCheckBox::clicked, this, [this] { ImpostaFiltroApertura(); });
    if (cliente_) {
        // Both signals rebuild the list, since leaving the state empty is a choice as well: it
        // lists the offers without a state.
        connect(xSoloStato_, &Rt::Trovato, this, [this] { ImpostaFiltroApertura(); });
        connect(xSoloStato_, &Rt::LostFocus, this, [this] { ImpostaFiltroApertura(); });
    }
    connect(yTipoDoc_, &Rt::GotFocus, this, [this] { daDuplicare_->setValue(QVariant()); });
    connect(yTipoDoc_, &Rt::Trovato, this, [this] { FiltroDaDuplicare(); });
    if (cliente_) {
        connect(ySoloStato_, &Rt::Trovato, this, [this] { FiltroDaDuplicare(); });
        connect(ySoloStato_, &Rt::LostFocus, this, [this] { FiltroDaDuplicare(); });
    }
}

// Builds the header page. Fields are registered under their column names, so other methods reach
// them through `campoTestata(name)` and do not need a member for each.
QWidget* OrdiniCliFor::creaIntestazione() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    // Number and kind are shown, never typed.
    const auto campo = [this, p](const char* nome, const QString& caption, int tipo) {
        // `qstrcmp` returns 0 for equal strings, so the last argument is true for `NumDoc` and
        // false for the other fields.
        return nuovoCampoTestata(p, QString::fromLatin1(nome), caption, tipo, qstrcmp(nome, "NumDoc") == 0);
    };
    // The CliFor column's control is named after the side.
    const auto ricerca = [this, p](const char* colonna, const QString& caption, const QString& sorgente,
                                   const shell::OpzioniRicerca& o) {
        // The control is registered under the column name `CliFor` even though its object name is
        // the side's own, `Cliente` or `Fornitore`. Code that looks it up has to use the column
        // name.
        const QString c = QString::fromLatin1(colonna);
        Rt* r = shell::nuovaRicerca(p, c == u"CliFor" ? lato_.interlocutore : c, caption, sorgente, o);
        campoTestata(c, r, qstrcmp(colonna, "TipoDoc") == 0);
        return r;
    };

    auto* numDoc = campo("NumDoc", QStringLiteral("N.Ordine"), 10);
    numDoc->setEnabled(false);
    auto* tipoDoc = ricerca("TipoDoc", QStringLiteral("TipoDoc"), lato_.tipi, {.lunCod = 2, .lunDescr = 20});
    tipoDoc->setEnabled(false);
    g->addWidget(campo("Dt", cliente_ ? QStringLiteral("Data") : QStringLiteral("Data Ord."), 11), 0, 0);
    g->addWidget(numDoc, 0, 1);
    g->addWidget(tipoDoc, 0, 2);
    auto* interlocutore = ricerca("CliFor", lato_.interlocutore, lato_.sorgenteInterloc,
                                  {.campoIngresso = QStringLiteral("RAGSOC1"),
                                   .descr1 = QStringLiteral("RAGSOC1"),
                                   .lunCod = 10,
                                   .lunDescr = 35,
                                   .eventoLibero = lato_.anagrafica,
                                   .eventoBinocolo = true});
    interlocutore->setDescr2(QStringLiteral("RAGSOC2"));
    g->addWidget(interlocutore, 1, 0, 1, 3);
    auto* pagamento = ricerca("Pagamento", QStringLiteral("Pagamento"), QStringLiteral("zPagamento"),
                              {.eventoLibero = QStringLiteral("archivio codici pagamento")});
    g->addWidget(pagamento, 2, 0, 1, 2);
    if (cliente_) {
        g->addWidget(
            ricerca("Agente", QStringLiteral("Agente"), QStringLiteral("Agenti"), {.descr1 = QStringLiteral("nome")}),
            2, 2);
        auto* riferim = campo("Riferim", QStringLiteral("Riferimenti cliente (n.ord/data/...)"), 12);
        riferim->setMaxLength(60);
        g->addWidget(riferim, 3, 0, 1, 2);
        auto* attenz = campo("Attenz", QStringLiteral("All'attenzione di"), 12);
        attenz->setMaxLength(60);
        g->addWidget(attenz, 3, 2);
    } else {
        auto* attenz = campo("Attenz", QStringLiteral("All'attenzione di"), 12);
        attenz->setMaxLength(60);
        g->addWidget(attenz, 2, 2);
        auto* riferim = campo("Riferim", QStringLiteral("Riferimenti fornitore (n.ord/data/...)"), 12);
        riferim->setMaxLength(60);
        g->addWidget(riferim, 3, 0, 1, 3);
    }
    // The third element of the tuple is the grid row: the notes take rows 4, 5 and 6, so the
    // controls that follow start at row 7.
    for (const auto& [nome, caption, riga] :
         {std::tuple{"Consegna", cliente_ ? "consegna/note" : "Informazioni consegna", 4},
          {"NoteIntestazione", "Note Intestazione", 5},
          {"NoteFinali", "Note Finali", 6}}) {
        auto* f = campo(nome, QString::fromUtf8(caption), 14);
        // The 255 character limit applies to the three note fields of the customer side; no limit
        // is set here for the supplier's.
        if (cliente_)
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
    // Created empty like `xSoloStato_`. Both get their list from `ImpostaFiltroApertura`, which
    // also hides this one for orders.
    if (cliente_)
        g->addWidget(ricerca("Stato", QStringLiteral("Stato"),
                             QStringLiteral("SELECT * FROM StatoOrdiniCli WHERE 1 = 0"), {.lunCod = 2}),
                     7, 2);
    scan_ = new brelano::QvScanCtrl(p);
    scan_->setObjectName(QStringLiteral("QvScanCtrl1"));
    g->addWidget(scan_, 8, 0);
    g->setRowStretch(9, 1);

    // Blanks around the search key are removed when the field is left, so a key of blanks alone
    // becomes an empty one.
    connect(chiave, &IDati::LostFocus, this, [chiave] { chiave->setValue(chiave->Value().toString().trimmed()); });
    // The typed header goes into the model first, then the customer or supplier is applied, then
    // the controls are loaded back. Without the first step, `caricaTestata` would put older model
    // values over what was typed but not yet read. With no document open there is nothing to
    // apply, and the slot returns.
    connect(interlocutore, &Rt::Trovato, this, [this, interlocutore] {
        if (!documentoAperto())
            return;
        leggeTestata();
        const QString codice = interlocutore->Value().toString();
        if (cliente_) {
            ordine().impostaCliente(codice);
            caricaTestata();
        } else {
            ordineFornitore().impostaFornitore(codice);
            caricaTestata();
            soloProdottiFor_->setText(kTestoSoloProdottiFor + codice);
        }
    });
    connect(interlocutore, &Rt::BinocoloClick, this, [this, interlocutore](bool filtra) {
        if (cliente_)
            shell::FATT::ApreVisClienti(ge_, interlocutore, filtra);
        else
            shell::FATT::ApreVisFornitori(ge_, interlocutore, filtra);
    });
    connect(interlocutore, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, lato_.archivioInterloc, v);
    });
    connect(pagamento, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("CodiciPagamento"), v);
    });
    connect(salvaNote, &QPushButton::clicked, this, &OrdiniCliFor::SalvaNoteFinali_Click);
    return p;
}

// Stacks the new-row button, the grid, the frame of the open row and the totals. The grid has the
// stretch factor, so it takes the spare height.
QWidget* OrdiniCliFor::creaRigheCliente() {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    auto* lp = new QHBoxLayout;
    lp->addWidget(creaNuovaRiga(p));
    lp->addStretch(1);
    layout->addLayout(lp);
    layout->addWidget(creaGrigliaRighe(p), 1);
    layout->addWidget(creaRigaCliente());

    // `grigliaTotali_` is handed over to receive the grid made for the frame. The supplier side
    // has no such grid, so code using it stays behind a `cliente_` test.
    auto* frameTotali = creaFrameTotali(p, QStringLiteral("Totale"), grigliaTotali_);
    layout->addWidget(frameTotali);
    return p;
}

// The supplier page has a single total in place of the totals grid, plus two ways of bringing rows
// in: from a customer order and from jobs.
QWidget* OrdiniCliFor::creaRigheFornitore() {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    auto* nuovaRiga = creaNuovaRiga(p);
    auto* copia = nuovoPulsante(p, "PRigheDaOrdineCli", QStringLiteral("Copia righe da ordine cliente"));
    scaricoCommesse_ = nuovoPulsante(p, "PScaricoCommesse", QStringLiteral("Nuove righe da Commesse"));
    // Disabled because it is a result: `righeMostrate` fills it from the model when the rows are
    // shown.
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
    layout->addWidget(creaRigaFornitore());

    // The copy frame is built hidden, so it has to be shown before its number field can take the
    // focus.
    connect(copia, &QPushButton::clicked, this, [this] {
        frameCopia_->show();
        ordineCli_->setFocus();
    });
    connect(scaricoCommesse_, &QPushButton::clicked, this, &OrdiniCliFor::PScaricoCommesse_Click);
    return p;
}

// Builds the frame that copies rows from a customer order. It is created with the window as parent
// and gets the rows page as parent when it is added to that page's layout.
QWidget* OrdiniCliFor::creaCopia() {
    frameCopia_ = new QGroupBox(QStringLiteral("Copia righe da ordine cliente"), this);
    frameCopia_->setObjectName(QStringLiteral("FrameRigheDaOrdineCli"));
    // Restricted to kind 'O': offers cannot be picked as the source of the copy.
    ordineCli_ = shell::nuovaRicerca(frameCopia_, QStringLiteral("OrdineCli"), QStringLiteral("N.Ordine"),
                                     QStringLiteral("SELECT * FROM ZOrdiniCli WHERE tipodoc = 'O'"),
                                     {.campoRicerca = QStringLiteral("NumDoc"),
                                      .campoIngresso = QStringLiteral("NumDoc"),
                                      .descr1 = QStringLiteral("Dt")});
    ordineCli_->setTipo(10);
    ordineCli_->setDescr2(QStringLiteral("Riferim"));
    // The "xxxx" stands where the supplier's code goes. `MostraOrdine` and the supplier look-up in
    // the header replace the whole caption, so the code shown follows the open document.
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
    frameCopia_->hide();
    connect(conferma, &QPushButton::clicked, this, &OrdiniCliFor::ConfermaRigheDaOrdineCli_Click);
    return frameCopia_;
}

// Builds the frame of the customer's open row and connects the rules that run when a field is
// left. The controls are registered by column name, which is how the slots below and the methods
// further on find them.
QWidget* OrdiniCliFor::creaRigaCliente() {
    QGroupBox* frameRiga = creaFrameRiga(this);
    auto* g = new QGridLayout(frameRiga);
    // The amount is the row rule's, shown only.
    const auto campo = [this, frameRiga](const char* nome, const QString& caption, int tipo) {
        return nuovoCampoRiga(frameRiga, QString::fromLatin1(nome), caption, tipo, qstrcmp(nome, "Importo") == 0);
    };
    // Laid out, and so made, in the order the fields are keyed: Tab goes from the item to its description and
    // quantity, the position and the row's buttons last.
    auto* codiceRiga = creaCodiceProdotto(frameRiga, QStringLiteral("Codice prodotto"), true);
    campoRiga(QStringLiteral("CodiceRiga"), codiceRiga);
    setCampoNuovaRiga(codiceRiga, true);
    g->addWidget(codiceRiga, 0, 0, 1, 6);
    auto* descrizione = campo("Descrizione", QStringLiteral("descrizione"), 14);
    descrizione->setMaximumHeight(70);
    // Tab leaves the description for the next field rather than typing into it.
    descrizione->findChild<QPlainTextEdit*>()->setTabChangesFocus(true);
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
    // Room for a description such as "Aliquota ordinaria 22 per cento": the row's columns have no more.
    auto* codIva = shell::nuovaRicerca(frameRiga, QStringLiteral("CodIva"), QStringLiteral("cod.Iva"),
                                       QStringLiteral("CodiciIva"), {.lunCod = 4, .lunDescr = 32});
    // The choice is limited to accounts whose `CFP` is 'P'.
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
    g->addWidget(campo("Posi", QStringLiteral("Posi"), 10), 4, 4);
    // Created without text: `rigaCaricata` writes the origin of the price on it and hides it when
    // that text is empty.
    prezzoDaDove_ = nuovoPulsante(frameRiga, "PrezzoDaDove", QString());
    prezzoDaDove_->setFlat(true);
    connect(prezzoDaDove_, &QPushButton::clicked, this, &OrdiniCliFor::PrezzoDaDove_Click);
    auto* recenti = nuovoPulsante(frameRiga, "POrdiniRecenti", QStringLiteral("ordini recenti"));
    connect(recenti, &QPushButton::clicked, this, &OrdiniCliFor::POrdiniRecenti_Click);
    g->addWidget(prezzoDaDove_, 5, 0, 1, 3);
    g->addWidget(recenti, 5, 3);
    const auto [conferma, elimina] = creaPulsantiRiga();
    g->addWidget(conferma, 5, 4);
    g->addWidget(elimina, 5, 5);

    g->addWidget(creaConsegne(frameRiga), 6, 0, 1, 6);

    // Reading the row before applying the item keeps the values already typed; loading it
    // afterwards shows what the item changed. The slot does nothing while no row is open.
    connect(codiceRiga, &Rt::Trovato, this, [this, codiceRiga] {
        if (!rigaAperta())
            return;
        leggeRiga();
        ordine().impostaProdotto(codiceRiga->Value().toString());
        caricaRiga();
    });
    connect(conto, &Rt::BinocoloClick, this, [this, conto](bool) { shell::FATT::ApreVisPdc(ge_, conto, true); });
    // Leaving any of the five fields recomputes the amount in the model and shows it, so `Importo`
    // agrees with what was just typed. `static_cast` does no check at run time, so the names
    // listed must belong to fields made by `campo`, not to look-ups.
    for (const char* nome : {"Quantita", "Prezzo", "Sc1", "Sc2", "Sc3"})
        connect(static_cast<IDati*>(campoRiga(QString::fromLatin1(nome))), &IDati::LostFocus, this, [this] {
            if (!rigaAperta())
                return;
            leggeRiga();
            ordine().aggiornaImporto();
            caricaRiga();
        });
    connect(static_cast<IDati*>(campoRiga(QStringLiteral("OrdineSaldato"))), &IDati::LostFocus, this,
            &OrdiniCliFor::OrdineSaldato_LostFocus);
    return frameRiga;
}

// Builds the supplier's row frame. A quantity and price exist here twice, in the internal unit and
// in the purchase unit, and the slots keep the two pairs in step through the model.
QWidget* OrdiniCliFor::creaRigaFornitore() {
    QGroupBox* frameRiga = creaFrameRiga(this);
    auto* g = new QGridLayout(frameRiga);
    // The conversion factor is the item's, shown only.
    const auto campo = [this](QWidget* padre, const char* nome, const QString& caption, int tipo) {
        return nuovoCampoRiga(padre, QString::fromLatin1(nome), caption, tipo, qstrcmp(nome, "ConversioneA") == 0);
    };
    // As the customer's row: the item, its description and quantity first, the position and the buttons last.
    auto* codiceRiga = creaCodiceProdotto(frameRiga, QStringLiteral("Codice prodotto"), true);
    campoRiga(QStringLiteral("CodiceRiga"), codiceRiga);
    setCampoNuovaRiga(codiceRiga, true);
    g->addWidget(codiceRiga, 0, 0, 1, 6);
    auto* descrizione = campo(frameRiga, "Descrizione", QStringLiteral("descrizione"), 14);
    descrizione->setMaximumHeight(70);
    descrizione->findChild<QPlainTextEdit*>()->setTabChangesFocus(true);
    g->addWidget(descrizione, 1, 0, 1, 6);
    auto* um = campo(frameRiga, "UM", QStringLiteral("u.m."), 12);
    um->setMaxLength(10);
    g->addWidget(um, 2, 0);
    g->addWidget(campo(frameRiga, "Quantita", QStringLiteral("quantità"), 4), 2, 1);
    g->addWidget(campo(frameRiga, "Prezzo", QStringLiteral("prezzo"), 4), 2, 2);
    g->addWidget(campo(frameRiga, "Sc1", QStringLiteral("sconti %"), 2), 2, 3);
    g->addWidget(campo(frameRiga, "Sc2", QString(), 2), 2, 4);
    g->addWidget(campo(frameRiga, "Sc3", QString(), 2), 2, 5);
    converUma_ = nuovoPulsante(frameRiga, "ConverUma", QStringLiteral("Converto in um acquisto"));
    g->addWidget(converUma_, 3, 0);
    g->addWidget(campo(frameRiga, "DtCons", QStringLiteral("data cons.prevista"), 11), 3, 1);
    g->addWidget(campo(frameRiga, "OrdineSaldato", QStringLiteral("ordine Saldato"), 16), 3, 2);
    g->addWidget(campo(frameRiga, "Posi", QStringLiteral("Posi"), 10), 3, 3);

    // Holds the purchase unit values. `rigaCaricata` shows this frame when the conversion factor
    // differs from 1.
    frameUma_ = new QGroupBox(QStringLiteral("unità di misura acquisto"), frameRiga);
    frameUma_->setObjectName(QStringLiteral("FrameUMA"));
    auto* lu = new QHBoxLayout(frameUma_);
    auto* uma = campo(frameUma_, "UMA", QStringLiteral("u.m."), 12);
    uma->setMaxLength(10);
    lu->addWidget(uma);
    lu->addWidget(campo(frameUma_, "QuantitaA", QStringLiteral("Q."), 4));
    lu->addWidget(campo(frameUma_, "PrezzoA", QStringLiteral("prezzo"), 4));
    auto* fattore = campo(frameUma_, "ConversioneA", QStringLiteral("fattore conversione"), 4);
    fattore->setEnabled(false);
    lu->addWidget(fattore);
    auto* converUmi = nuovoPulsante(frameUma_, "ConverUmi", QStringLiteral("Converto in um interna"));
    lu->addWidget(converUmi);
    g->addWidget(frameUma_, 4, 0, 1, 6);

    // `ImpostaFiltroApertura` shows the job and its position for orders and hides them for offers.
    frameCommessa_ = new QGroupBox(QStringLiteral("Commessa/posi"), frameRiga);
    frameCommessa_->setObjectName(QStringLiteral("FrameCommessa"));
    auto* lk = new QHBoxLayout(frameCommessa_);
    lk->addWidget(campo(frameCommessa_, "Commessa", QString(), 10));
    lk->addWidget(campo(frameCommessa_, "PosiCommessa", QString(), 10));
    g->addWidget(frameCommessa_, 5, 0, 1, 3);
    const auto [conferma, elimina] = creaPulsantiRiga();
    g->addWidget(conferma, 5, 4);
    g->addWidget(elimina, 5, 5);

    g->addWidget(creaConsegne(frameRiga), 6, 0, 1, 6);

    connect(codiceRiga, &Rt::Trovato, this, [this, codiceRiga] {
        if (!rigaAperta())
            return;
        leggeRiga();
        ordineFornitore().impostaProdotto(codiceRiga->Value().toString());
        caricaRiga();
    });
    // A quantity or price typed in one unit: its counterpart in the other unit follows at once.
    using Imposta = void (OrdineFornitore::*)(Money);
    // Ties each field to the setter of the model that takes its value. The field and the setter
    // are captured by value, because the slot runs long after the loop variables are gone. To add
    // a field, add a pair whose setter takes a `Money`.
    for (const auto& [nome, imposta] : {std::pair<const char*, Imposta>{"Quantita", &OrdineFornitore::impostaQuantita},
                                        {"Prezzo", &OrdineFornitore::impostaPrezzo},
                                        {"QuantitaA", &OrdineFornitore::impostaQuantitaA},
                                        {"PrezzoA", &OrdineFornitore::impostaPrezzoA}}) {
        auto* f = static_cast<IDati*>(campoRiga(QString::fromLatin1(nome)));
        // The whole row is read first, so the setter starts from the values on screen; the reload
        // then shows the counterpart it worked out. After leaving `QuantitaA`, for example,
        // `impostaQuantitaA` runs and `Quantita` is shown anew.
        connect(f, &IDati::LostFocus, this, [this, f, imposta] {
            if (!rigaAperta())
                return;
            leggeRiga();
            (ordineFornitore().*imposta)(f->Value().value<Money>());
            caricaRiga();
        });
    }
    // Applies quantity and price again from one unit, so that the other unit is rebuilt from them:
    // true starts from the internal values, false from the purchase values.
    const auto converte = [this](bool versoAcquisto) {
        if (!rigaAperta())
            return;
        leggeRiga();
        // A copy, not a reference: the first setter changes the open row, and the price passed to
        // the second must still be the one read from the screen.
        const RigaOrdineFornitore r = ordineFornitore().rigaAperta();
        if (versoAcquisto) {
            ordineFornitore().impostaQuantita(r.Quantita);
            ordineFornitore().impostaPrezzo(r.Prezzo);
        } else {
            ordineFornitore().impostaQuantitaA(r.QuantitaA);
            ordineFornitore().impostaPrezzoA(r.PrezzoA);
        }
        caricaRiga();
    };
    connect(converUma_, &QPushButton::clicked, this, [converte] { converte(true); });
    connect(converUmi, &QPushButton::clicked, this, [converte] { converte(false); });
    // Tells the model the last delivery date entered. The date is taken straight from the control,
    // and both an invalid date and the one returned by `Globale::Dt010180()` are passed over, so
    // they do not replace the date kept before.
    connect(static_cast<IDati*>(campoRiga(QStringLiteral("DtCons"))), &IDati::LostFocus, this, [this] {
        if (!rigaAperta())
            return;
        const QDate d = shell::valoreCampo(campoRiga(QStringLiteral("DtCons"))).toDate();
        if (d.isValid() && d != Globale::Dt010180())
            ordineFornitore().impostaUltimaDtCons(d);
    });
    connect(static_cast<IDati*>(campoRiga(QStringLiteral("OrdineSaldato"))), &IDati::LostFocus, this,
            &OrdiniCliFor::OrdineSaldato_LostFocus);
    return frameRiga;
}

// The deliveries (customer) or receipts (supplier) of the open row.
QGroupBox* OrdiniCliFor::creaConsegne(QGroupBox* frameRiga) {
    // Used by both sides; the button text, the query and the table come from the side. The grid
    // has no data source yet, as its work table is created later, in `Form_Load`.
    frameCons_ = new QGroupBox(frameRiga);
    frameCons_->setObjectName(QStringLiteral("FrameCons"));
    auto* lc = new QVBoxLayout(frameCons_);
    auto* situazione =
        nuovoPulsante(frameCons_, "PSituazConsegne",
                      cliente_ ? QStringLiteral("situazione consegne (se già scaricato tramite ddt/fattura)")
                               : QStringLiteral("situazione consegne (se esiste già un carico magazzino)"));
    grigliaConsegne_ = new Grid(frameCons_, QStringLiteral("GrigliaConsegne"));
    grigliaConsegne_->setRicerca(false);
    grigliaConsegne_->setAdattaColonne(true);
    grigliaConsegne_->setCampoIngresso(QStringLiteral("Numdoc"));
    grigliaConsegne_->setCampoRitorno(QStringLiteral("Numdoc"));
    grigliaConsegne_->setMaximumHeight(100);
    lc->addWidget(situazione);
    lc->addWidget(grigliaConsegne_);
    connect(situazione, &QPushButton::clicked, this, &OrdiniCliFor::PSituazConsegne_Click);
    return frameCons_;
}

QWidget* OrdiniCliFor::creaImpostazioni() {
    // The page gets the window's message function, so its notices appear in the same way as the
    // others. When it asks to close, the window goes back to tab 0; the settings tab stays enabled
    // until `rilasciaScheda` disables it.
    impostazioni_ = new PaginaImpostazioniOrdini(ge_, lato_.lato, [this](const QString& t) { avvisa(t); });
    connect(impostazioni_, &PaginaImpostazioniOrdini::chiudi, this, [this] { sstab1()->setTab(0); });
    return impostazioni_;
}

// ---- load and unload

void OrdiniCliFor::Form_Load() {
    items::SettaMaschere(ge_);
    FinestraRighe::Form_Load();
    // Lists the work tables as name and columns, so that one loop creates them. The totals table
    // is needed on the customer side alone.
    std::vector<std::pair<QString, QString>> lavoro;
    if (cliente_)
        lavoro.emplace_back(kTotali, QStringLiteral("CodIva TEXT(10) COLLATE NOCASE, Importo CURRENCY, Perc CURRENCY"));
    lavoro.emplace_back(lato_.consegne, lato_.strutturaConsegne);
    for (const auto& [tabella, colonne] : lavoro) {
        // Dropping before creating removes rows left from an earlier session and applies the
        // current column list; without it the CREATE would fail on a table that exists. The name
        // is joined into the text because SQL parameters can stand for values but not for table
        // names.
        dbLocale().Execute(QStringLiteral("DROP TABLE IF EXISTS ") + tabella);
        dbLocale().Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(tabella, colonne));
    }
    if (cliente_) {
        grigliaTotali_->setDatabaseName(percorsoLocale());
        grigliaTotali_->setRecordSource(kSqlTotali);
    }
    // The source is set after the loop, since the query names a table that the loop has just
    // created.
    grigliaConsegne_->setDatabaseName(percorsoLocale());
    grigliaConsegne_->setRecordSource(lato_.sqlConsegne);

    // Connects the callbacks the two order classes have in common; `auto&` lets one lambda serve
    // both types. The callbacks hold `this` and use the window's controls, so the model must not
    // outlive the window.
    const auto prepara = [this](auto& o) {
        o.setInterlocutore({[this](const QString& d) { return chiede(d); }, [this](const QString& t) { avvisa(t); }});
        o.archiviaPdf = [this](qint32 id, const QString& titolo, const QString& soggetto, const QString& chiavi) {
            // The ID goes in first, so the image is saved under the document given by the model
            // and not under whichever ID the control held before.
            scan_->ID = id;
            scan_->ScannerSalvaImmagine(titolo, ge_.DittaCorrente, soggetto, chiavi);
        };
        o.eliminaPdf = [this] { scan_->ScannerEliminaImmagine(); };
        o.stampa = [this](qint32 numero, const QString& tipo) { stampa(numero, tipo); };
    };
    if (cliente_) {
        auto ordine = std::make_unique<Ordine>(ge_, db());
        prepara(*ordine);
        // The callbacks are in place before the model is handed over. After the move the local
        // pointer is null, so nothing may be set through it below this line.
        impostaModello(std::move(ordine));
    } else {
        auto ordine = std::make_unique<OrdineFornitore>(ge_, db());
        prepara(*ordine);
        // Needed on the supplier side alone. An answer other than Yes, such as closing the box,
        // counts as no.
        ordine->chiedeCopiaRiga = [this](const QString& d) {
            return platform::dialogs().message(d, ge_.captionPrincipale(), platform::Buttons::YesNo) ==
                   platform::Answer::Yes;
        };
        impostaModello(std::move(ordine));
    }
    nCopie_->setValue(1);
    ChiudeSchedaDati();
    // The starting kinds are offer as source and order as target, so the duplication proposed at
    // first makes an order from an offer.
    yTipoDoc_->setValue(kOfferta);
    xTipoDoc_->setValue(kOrdine);
    xTipoDoc_->setFocus();
}

// ---- tab 0

void OrdiniCliFor::ImpostaFiltroApertura() {
    // Adapts the window to the kind in `xTipoDoc_`: the list of numbers, then the visible
    // controls. The number is cleared first because it may not exist in the new list. An unknown
    // kind stops here, with the number cleared and the rest as it was. The row and header controls
    // follow this choice and not the open document; that works because `Nuovo_Click`, `Apri_Click`
    // and `Sdoppia_Click` take the document's kind from the same control.
    rt1_->setValue(QVariant());
    const QString tipo = xTipoDoc_->Value().toString().toUpper();
    const bool ordine = tipo == kOrdine;
    if (!ordine && tipo != kOfferta)
        return;
    if (ordine) {
        // Orders still open are listed unless the box for settled ones is ticked; for 'O' with the
        // box clear the source is `aperti`, with it ticked `ordini`.
        rt1_->setRecordSource(ancheSaldati_->isChecked() ? lato_.ordini : lato_.aperti);
    } else if (!cliente_) {
        rt1_->setRecordSource(lato_.offerte);
    } else {
        // Customer offers are filtered by state, and the filter and the header field receive the
        // states of this kind. The kind is bound to the `?` of the query.
        offerteInStato(rt1_, xSoloStato_->Value().toString());
        for (Rt* r : {xSoloStato_, static_cast<Rt*>(campoTestata(QStringLiteral("Stato")))})
            r->setRecordSource(QStringLiteral("SELECT * FROM StatoOrdiniCli WHERE tipodoc = ?"), {tipo});
    }
    // One date column serves two meanings: the expected delivery of an order and the last day an
    // offer holds. The caption tells the user which one applies.
    if (cliente_)
        static_cast<IDati*>(campoRiga(QStringLiteral("DtCons")))
            ->setCaption(ordine ? QStringLiteral("data cons.prevista") : QStringLiteral("offerta vadida fino al"));
    // Deliveries, settled rows and jobs belong to orders only; offer states to customer offers.
    frameCons_->setVisible(ordine);
    if (!cliente_)
        frameCommessa_->setVisible(ordine);
    campoRiga(QStringLiteral("OrdineSaldato"))->setVisible(ordine);
    if (!cliente_)
        scaricoCommesse_->setVisible(ordine);
    ancheSaldati_->setVisible(ordine);
    if (cliente_) {
        campoTestata(QStringLiteral("Stato"))->setVisible(!ordine);
        xSoloStato_->setVisible(!ordine);
    }
}

void OrdiniCliFor::FiltroDaDuplicare() {
    // Counterpart of `ImpostaFiltroApertura` for the document to copy. Orders come from the
    // complete list, settled ones included, because a settled order can still serve as a model.
    // The state filter is shown for customer offers and hidden for customer orders.
    daDuplicare_->setValue(QVariant());
    const QString tipo = yTipoDoc_->Value().toString().toUpper();
    if (tipo == kOrdine) {
        daDuplicare_->setRecordSource(lato_.ordini);
        if (cliente_)
            ySoloStato_->hide();
    } else if (tipo == kOfferta && !cliente_) {
        daDuplicare_->setRecordSource(lato_.offerte);
    } else if (tipo == kOfferta) {
        offerteInStato(daDuplicare_, ySoloStato_->Value().toString());
        ySoloStato_->setRecordSource(QStringLiteral("SELECT * FROM StatoOrdiniCli WHERE tipodoc = ?"), {tipo});
        ySoloStato_->show();
    }
}

// The customer's offers in state `stato` (none: those without a state) as the look-up of `campo`.
void OrdiniCliFor::offerteInStato(Rt* campo, const QString& stato) {
    // In SQL a comparison with NULL is not true, so `Stato = ''` alone would miss the offers whose
    // state was left unset. An empty `stato` therefore tests for both forms, while any other value
    // is bound as a parameter.
    const QString sql = QStringLiteral("SELECT * FROM ") + lato_.offerte;
    if (stato.isEmpty())
        campo->setRecordSource(sql + QStringLiteral(" WHERE Stato IS NULL OR Stato = ''"));
    else
        campo->setRecordSource(sql + QStringLiteral(" WHERE Stato = ?"), {stato});
}

void OrdiniCliFor::Nuovo_Click() {
    // Without a kind, or before `Form_Load` has installed the model, nothing happens.
    const QString tipo = xTipoDoc_->Value().toString();
    if (tipo.isEmpty() || !modello())
        return;
    // `eseguito` tells whether the action went through, and on false the window stays as it is.
    // `suOrdine` passes the model as its real type, and the `auto&` parameter lets the same lambda
    // work for both order classes.
    if (!eseguito([&] { return suOrdine([&](auto& o) { return o.nuovo(tipo); }); }))
        return;
    MostraOrdine();
}

void OrdiniCliFor::Apri_Click() {
    // `toInt` gives 0 for an empty or non-numeric value, so 0 stands for no number chosen.
    const qint32 numero = rt1_->Value().toInt();
    if (numero == 0 || !modello())
        return;
    // A number not among the kind's documents, or a document another workstation holds: nothing opens.
    const QString tipo = xTipoDoc_->Value().toString().toUpper();
    if (!eseguito([&] { return suOrdine([&](auto& o) { return o.apri(tipo, numero); }); }))
        return;
    MostraOrdine();
}

void OrdiniCliFor::Sdoppia_Click() {
    const qint32 numero = daDuplicare_->Value().toInt();
    if (numero == 0 || !modello())
        return;
    const QString sorgente = yTipoDoc_->Value().toString().toUpper();
    // The supplier side has no question about an offer turned into an order, so its `duplica`
    // takes no mark and the method ends here.
    if (!cliente_) {
        if (!eseguito([&] { return ordineFornitore().duplica(xTipoDoc_->Value().toString(), sorgente, numero); }))
            return;
        MostraOrdine();
        return;
    }
    // Both kinds are in upper case before they are compared. Because `&&` stops at the first false
    // term, the question appears for 'F' into 'O' alone: 'F' into 'F' and 'O' into 'O' give false
    // without asking.
    const QString tipo = xTipoDoc_->Value().toString().toUpper();
    // The mark is written by the save of the new order, never by the copy alone; an offer copied into an offer is
    // not turned into anything.
    const bool segna = sorgente == kOfferta && tipo == kOrdine && chiede(kDomandaTrasformata);
    if (!eseguito([&] { return ordine().duplica(tipo, sorgente, numero, segna); }))
        return;
    MostraOrdine();
}

// ---- showing a document

void OrdiniCliFor::MostraOrdine() {
    {
        // Shows the document the model has just created, opened or duplicated. The inner block
        // limits the wait cursor to the loading, so it is gone when the page opens and takes the
        // focus.
        platform::WaitCursor attesa;
        const bool nuovo = suOrdine([](auto& o) { return o.nuovoDocumento(); });
        const QString tipo = suOrdine([](auto& o) { return o.tipo(); });
        const qint32 numero = suOrdine([](auto& o) { return o.numeroMemorizzato(); });
        // The description of the kind is looked up in the side's table of kinds and used in the
        // tab caption below.
        const QString descrizione =
            ge_.RicTabN(db(), lato_.tipi, QStringLiteral("Cod"), tipo, QStringLiteral("Descrizione")).toString();
        static_cast<IDati*>(campoTestata(QStringLiteral("NumDoc")))
            ->setCaption(tipo == kOrdine ? QStringLiteral("N.Ordine") : QStringLiteral("N.Offerta"));
        caricaTestata();
        const QString interlocutore =
            suOrdine([](auto& o) { return o.testata().value(QStringLiteral("CliFor")).toString(); });
        // Brings the caption of the copy filter in line with this document's supplier, replacing
        // the code of the document shown before.
        if (!cliente_)
            soloProdottiFor_->setText(kTestoSoloProdottiFor + interlocutore);
        // A new document has no stored number to show, so its caption is "nuovo" and the kind. For
        // a description "Ordine" the results are "nuovo Ordine" when new and, for number 125,
        // "Ordine n.125 " followed by the name found in `RagSoc1`.
        sstab1()->setTabCaption(1, nuovo ? QStringLiteral("nuovo ") + descrizione
                                         : descrizione + QStringLiteral(" n.") + QString::number(numero) + u' ' +
                                               ge_.RicTabN(db(), lato_.archivioInterloc, QStringLiteral("Cod"),
                                                           interlocutore, QStringLiteral("RagSoc1"))
                                                   .toString());
        // Points the image control at the archive of the kind and at the stored header's ID. The
        // ID is searched by number and kind together, as orders and offers share the header table.
        // A new document has no stored header yet and passes 0; `archiviaPdf` supplies the ID
        // later.
        scan_->Init(&ge_, tipo == kOrdine ? lato_.archivioScan : lato_.archivioScanOfferte, 0,
                    nuovo ? 0
                          : ge_.UltimoValore(db(), lato_.testata, QStringLiteral("ID"), QStringLiteral("NumDoc"),
                                             numero, QStringLiteral("TipoDoc"), tipo)
                                .toInt());
        mostraRighe();
    }
    ApreSchedaDati();
    campoTestata(QStringLiteral("Dt"))->setFocus();
}

bool OrdiniCliFor::schedaMemorizzata() const {
    // The order of the tests matters: the model must exist and have a document open before it can
    // be asked whether that document is new. A document created but not yet saved gives false.
    return modello() && modello()->aperto() && !suOrdine([](const auto& o) { return o.nuovoDocumento(); });
}

// The open document let go: its held header released, the work rows cleared, the print settings closed.
void OrdiniCliFor::rilasciaScheda() {
    // The base class lets go of the document first; the extras of this window follow.
    FinestraRighe::rilasciaScheda();
    // The model is installed by `Form_Load` after the work tables are created and the grids bound,
    // so this test also keeps the deletes from running on tables that do not exist yet.
    if (modello()) {
        if (cliente_) {
            dbLocale().Execute(QStringLiteral("DELETE FROM ") + kTotali);
            dbLocale().Execute(QStringLiteral("DELETE FROM ") + lato_.consegne);
            grigliaTotali_->Refresh(true);
        } else {
            dbLocale().Execute(QStringLiteral("DELETE FROM ") + lato_.consegne);
        }
        grigliaConsegne_->Refresh(true);
    }
    sstab1()->setTabEnabled(2, false);
}

// ---- the open row's extras

void OrdiniCliFor::rigaCaricata() {
    // Shows what depends on the loaded row but is not one of its columns: the origin of the price
    // for a customer, the conversion between units for a supplier.
    if (cliente_) {
        prezzoDaDove_->setText(ordine().prezzoDaDove());
        prezzoDaDove_->setVisible(!ordine().prezzoDaDove().isEmpty());
        return;
    }
    shell::impostaValoreCampo(campoRiga(QStringLiteral("ConversioneA")),
                              QVariant::fromValue(ordineFornitore().fattore()));
    // The purchase unit shows only where it differs from the internal one.
    const bool conversione = ordineFornitore().fattore() != Money::fromUnits(1);
    frameUma_->setVisible(conversione);
    converUma_->setVisible(conversione);
}

// The deliveries or receipts shown are asked for row by row.
void OrdiniCliFor::dopoAperturaRiga() {
    // Empties the list so that the deliveries of the row opened before do not appear under this
    // one. `PSituazConsegne_Click` fills it on request.
    dbLocale().Execute(QStringLiteral("DELETE FROM ") + lato_.consegne);
    grigliaConsegne_->Refresh(true);
}

void OrdiniCliFor::PrezzoDaDove_Click() {
    // Lets the user pick a price for the open row. The row is read first, because both the check
    // and the request use its item code as it stands on screen.
    if (!rigaAperta())
        return;
    leggeRiga();
    // An `Esito` that tests true carries a message: the choice is refused, the user is told why,
    // and the row stays unchanged.
    if (const quendal::Esito e = ordine().controllaSceltaPrezzo()) {
        avvisa(e->messaggio);
        return;
    }
    documents::RichiestaPrezzi richiesta;
    richiesta.Cliente = ordine().testata().value(QStringLiteral("CliFor")).toString();
    richiesta.CodiceRiga = ordine().rigaAperta().CodiceRiga;
    richiesta.DataDoc = ordine().testata().value(QStringLiteral("Dt")).toDate();
    documents::SelezionePrezzi w(ge_, db(), richiesta, this);
    // Both tests are needed, as the dialog can be accepted while no price is selected.
    if (w.exec() != QDialog::Accepted || !w.scelta())
        return;
    // The amount follows the row's own rule when a field is left or the row is confirmed.
    const documents::PrezzoScelto& p = *w.scelta();
    // The values are matched by position, so their order here has to follow the members of the
    // type the method takes.
    ordine().applicaSceltaPrezzo({p.Prezzo, p.Sc1, p.Sc2, p.Sc3, p.Prov, p.Quantita, p.Scritta});
    caricaRiga();
}

void OrdiniCliFor::POrdiniRecenti_Click() {
    if (!rigaAperta())
        return;
    // Row and header are both read, since the customer may have been changed in the header
    // controls after the model was last updated. Without a customer there are no orders to list,
    // so the user is sent to the header page.
    leggeRiga();
    leggeTestata();
    if (ordine().testata().value(QStringLiteral("CliFor")).toString().isEmpty()) {
        avvisa(QStringLiteral("impostare un cliente nella schermata 'intestazione'"));
        return;
    }
    OrdiniRecenti w(ge_, ordine(), this);
    w.exec();
    // Records where the price comes from; `rigaCaricata` shows that text on the price button.
    ordine().setPrezzoDaDove(documents::kPrezzoDaProdottiRecenti);
    caricaRiga();
}

// The totals by VAT code of the rows shown; the supplier side shows the total only.
void OrdiniCliFor::righeMostrate() {
    // On the supplier side the sum goes straight into its field; on the customer side the totals
    // pass through the work table that feeds the grid.
    if (!cliente_) {
        totale_->setValue(QVariant::fromValue(ordineFornitore().totale()));
        return;
    }
    mostraTotali(grigliaTotali_, kTotali, ordine().totali());
}

void OrdiniCliFor::OrdineSaldato_LostFocus() {
    // Applies the settled mark when its field is left, with the window's question function at hand
    // for a confirmation. With no row open there is nothing to mark.
    if (rigaAperta())
        suOrdine([this](auto& o) {
            saldatoLasciato(o, campoRiga(QStringLiteral("OrdineSaldato")),
                            [this](const QString& d) { return chiede(d); });
        });
}

void OrdiniCliFor::PSituazConsegne_Click() {
    if (!rigaAperta())
        return;
    platform::WaitCursor attesa;
    // The earlier result is removed first, so pressing the button again gives the list anew
    // instead of adding the same rows a second time.
    dbLocale().Execute(QStringLiteral("DELETE FROM ") + lato_.consegne);
    // The two sides return different records, and the supplier's has one more value,
    // `N_ddt_carico`. The values are listed in the order of the columns in the INSERT. `Money` is
    // not a type `QVariant` knows by itself, so it is wrapped with `fromValue`.
    if (cliente_)
        for (const Consegna& c : ordine().consegneRiga())
            dbLocale().Execute(
                QStringLiteral("INSERT INTO %1 (tipo, Numdoc, data, Q_cons, saldo) VALUES (?, ?, ?, ?, ?)")
                    .arg(lato_.consegne),
                {c.TipoDoc, c.NumDoc, c.Dt, QVariant::fromValue(c.Quantita), c.Saldo});
    else
        for (const OrdineFornitore::Ricevimento& c : ordineFornitore().ricevimentiRiga())
            dbLocale().Execute(QStringLiteral("INSERT INTO %1 (tipo, Numdoc, data, N_ddt_carico, Q_cons, saldo) VALUES "
                                              "(?, ?, ?, ?, ?, ?)")
                                   .arg(lato_.consegne),
                               {c.TipoDoc, c.NumDoc, c.Dt, c.NumDocCarico, QVariant::fromValue(c.Quantita), c.Saldo});
    // The grid shows what it has already loaded until it is refreshed, so this comes after the
    // last insert.
    grigliaConsegne_->Refresh(true);
}

void OrdiniCliFor::SalvaNoteFinali_Click() {
    // Stores the final notes as the default text for this side and kind. The text is taken from
    // the control, so it need not have been saved with the document before.
    if (!documentoAperto())
        return;
    items::SalvaNoteFinaliOrdine(ge_, lato_.lato,
                                 shell::valoreCampo(campoTestata(QStringLiteral("NoteFinali"))).toString(),
                                 suOrdine([](auto& o) { return o.tipo(); }));
}

// ---- rows from elsewhere

void OrdiniCliFor::ConfermaRigheDaOrdineCli_Click() {
    // What is typed in an open row is not dropped without asking.
    if (!proseguoSenzaRiga())
        return;
    // The header is read first, so the copy works with the supplier and the other header values
    // now on screen.
    leggeTestata();
    // Declared outside the block so that the result survives it: the wait cursor is gone before a
    // message is shown.
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        esito = ordineFornitore().copiaDaOrdineCliente(ordineCli_->Value().toInt(), soloProdottiFor_->isChecked(),
                                                       chiedoSiNo_->isChecked());
    }
    if (esito)
        avvisa(esito->messaggio);
    // The rows are shown again whatever the outcome, so the grid and the total reflect what the
    // model holds after the attempt.
    mostraRighe();
}

void OrdiniCliFor::PScaricoCommesse_Click() {
    // The callback is tested first: when none was given, the button does nothing and the user is
    // not asked about an open row.
    if (!scaricaCommesse_ || !proseguoSenzaRiga())
        return;
    // Rows are not brought in while a document is open in the `Commesse` window. The user has to
    // close it first, and nothing has been changed up to this point.
    if (windows::schedaApertaIn(ge_, QStringLiteral("Commesse"))) {
        avvisa(QStringLiteral("è necessario chiudere la finestra 'Archivio Commesse'"));
        return;
    }
    leggeTestata();
    // The callback works on the model of this window, which is why the header is read before it
    // and the rows are shown again after it.
    scaricaCommesse_(ge_, db(), ordineFornitore(), this);
    mostraRighe();
}

void OrdiniCliFor::dopoEliminazione() {
    // Removes the temporary image of the deleted document. `QFile::remove` returns false when
    // there is no such file; that result is ignored because an image need not exist.
    QFile::remove(scan_->NomeImmagineTmp);
}

// The print after a save: the customer's copy, or the internal-use listing when "stampa uso interno" is ticked; the
// supplier's copy.
void OrdiniCliFor::stampa(qint32 numero, const QString& tipo) {
    const int copie = nCopie_->Value().toInt();
    // `cliente_` is tested before the check box because the supplier side does not create one;
    // swapping the conditions would read a control that does not exist. Of the three prints, the
    // customer's copy is the one that receives the question and message functions.
    const quendal::Esito esito =
        !cliente_ ? StampaOrdineFornitore(ge_, db(), numero, tipo, copie)
        : stInterna_->isChecked()
            ? StampaUsoInterno(ge_, db(), numero, tipo, copie)
            : StampaOrdineCliente(
                  ge_, db(), {[this](const QString& d) { return chiede(d); }, [this](const QString& t) { avvisa(t); }},
                  numero, tipo, copie);
    if (esito)
        avvisa(esito->messaggio);
}

// ---- print settings

void OrdiniCliFor::FunzCor08_Click() {
    // Opens the print settings for the kind chosen on tab 0; with a kind other than order or offer
    // there are no settings to show.
    const QString tipo = xTipoDoc_->Value().toString().toUpper();
    if (tipo != kOrdine && tipo != kOfferta)
        return;
    impostazioni_->mostra(
        tipo, ge_.RicTabN(db(), lato_.tipi, QStringLiteral("Cod"), tipo, QStringLiteral("Descrizione")).toString());
    // `rilasciaScheda` leaves this tab disabled, so it is enabled again before it is selected. The
    // page has been filled by then and appears with the settings of the right kind.
    sstab1()->setTabEnabled(2, true);
    sstab1()->setTab(2);
}

// ---- access for the shared procedures

QWidget* OrdiniCliFor::Rt1() {
    // Gives callers the number look-up that `Apri_Click` reads; the control still belongs to the
    // window.
    return rt1_;
}

} // namespace orders
