/*
 * Builds the job window, opens or creates a job in it, and shows the job's header, plan rows and
 * cost summary. The constructor only makes the widgets; Form_Load creates the temporary movement
 * table, hands the Commessa model to the base class and sets the default dates, so the handlers
 * that need a job check first that one is there. Nuovo_Click and Apri_Click fill the model and
 * then pass through MostraCommessa, which puts it on screen. Row edits go into that same model,
 * while the row situation and the summary are queried again from the archive on request.
 * rilasciaScheda empties the summary, and Form_Unload drops the pointer to the model.
 */
#include "Contabilita/jobs/Commesse.h"

#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/jobs/Commessa.h"
#include "Contabilita/jobs/PaginaModelloCommessa.h"
#include "Contabilita/jobs/RiepilogoCommessa.h"
#include "Contabilita/jobs/StampaCommessa.h"
#include "Contabilita/jobs/VisComm.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvScanCtrl/QvScanCtrl.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/Letterale.h"
#include "platform/WaitCursor.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jobs {

using shell::nuovoPulsante;

namespace {

const QString kFinestra = QStringLiteral("Commesse");
const QString kRighe = QStringLiteral("Commesse_R");
const QString kMovimenti = QStringLiteral("tmpmovcommessa");
// Prezzo leaves this query as costo_previsto, so code that looks up the grid column must use the
// alias. creaRiga relies on that name when it gives the column the decimals of the Prezzo field.
const QString kSqlRighe = QStringLiteral(
    "SELECT posi, CodiceRiga, Descrizione, um, Quantita, Prezzo AS costo_previsto, Ut, num FROM Commesse_R ORDER BY "
    "Posi");
// Sorting by num, the automatic key, shows the movements in the order in which
// RefreshMovCommessa_Click inserted them. Dt is stored in the table but is not among the columns
// shown.
const QString kSqlMovimenti = QStringLiteral(
    "select codiceriga,OrdArrUt as [x],descrizione As [descrizione ed estremi ordine,arrivo,prelievo],um,quantita as "
    "q , Costo, Importo, Descrizione2 as descrizione_sul_documento, TipoDoc As tipo, NumDoc as Ndoc , anno , posi , "
    "cs, num from tmpmovcommessa order by num");

using platform::s;

// The window's memos show about three lines; a longer text scrolls.
IDati* conAltezzaMemo(IDati* campo, int tipo) {
    // Callers pass each new field through here whatever its type, so the function must hand back
    // the same pointer even when there is nothing to limit.
    if (tipo == 14)
        campo->setMaximumHeight(70);
    return campo;
}

// Sets what the read-only lists of this window have in common. The database and the query come
// later, from Form_Load and the refresh methods, and the two field names must match a column or
// alias of that query, such as Ndoc for the arrivals.
Grid* nuovaGriglia(QWidget* parent, const char* nome, const QString& ingresso, const QString& ritorno) {
    auto* g = new Grid(parent, s(nome));
    g->setRicerca(false);
    g->setFormattazione(false);
    g->setLunMemo(40);
    g->setAdattaColonne(true);
    g->setCampoIngresso(ingresso);
    g->setCampoRitorno(ritorno);
    return g;
}

} // namespace

// No model exists yet while this runs: commessa_ stays null until Form_Load. The widgets must all
// be made here, because Form_Load uses them without testing them.
Commesse::Commesse(Globale& ge, ApreSituazione apreSituazione, QWidget* parent)
    : FinestraRighe(ge, 50, parent), apreSituazione_(std::move(apreSituazione)) {
    setObjectName(kFinestra);
    impostaGrigliaRighe(kRighe, kSqlRighe,
                        {{"num"}, {"Posi"}, {"CodiceRiga"}, {"Descrizione"}, {"um"}, {"Quantita"}, {"Prezzo"}, {"Ut"}});
    setAvvisoEliminazionePrimaDellaRiga(true);
    setWindowTitle(QStringLiteral("Archivio Commesse, Cantieri, Impianti, Riparazioni"));
    creaPagina0();
    nCopie_ = shell::nuovoCampo(this, QStringLiteral("NCopie"), QStringLiteral("N.Copie"), 10);
    rigaPulsanti()->addStretch(1);
    rigaPulsanti()->addWidget(nCopie_);
    // The order of these three pages matters: the currentChanged handler below recognises the cost
    // summary by its index, 2, so a page put before it would move the automatic refresh to the
    // wrong page.
    aggiungiPagina(shell::scorrevole(creaIntestazione()), QStringLiteral("Intestazione"));
    aggiungiPagina(creaRighe(), QStringLiteral("Righe costi previsti"));
    aggiungiPagina(creaRiepilogo(), QStringLiteral("Riepilogo Costi (inclusi fuori preventivo)"));
    modello_ = new PaginaModelloCommessa(ge_, [this](const QString& t) { avvisa(t); });
    connect(modello_, &PaginaModelloCommessa::chiudi, this, [this] { sstab1()->setTab(0); });
    // This page is reached as tab 2 of sstab1. Form_Load disables it and Command1_Click enables
    // and selects it, both by that number.
    sstab1()->addTab(shell::scorrevole(modello_), QStringLiteral(" modello std/pers"));

    // The summary is worked out afresh each time its page is entered, so it follows changes made
    // elsewhere in the meantime. With no document open there is nothing to sum up and the page is
    // left alone.
    connect(sstab2(), &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 2 && documentoAperto())
            RefreshMovCommessa_Click();
    });
    setMinimumSize(900, 560);
}

Commesse::~Commesse() = default;

// ---- building the pages

void Commesse::creaPagina0() {
    QWidget* tab0 = paginaApertura();
    auto* layout = new QVBoxLayout(tab0);

    auto* apertura = new QGridLayout;
    rt1_ = nuovaRicercaCommessa(ge_, tab0, QStringLiteral("Rt1"), QStringLiteral("Numero commessa"));
    auto* apri = nuovoPulsante(tab0, QStringLiteral("apri"), QStringLiteral("&Apri"));
    auto* nuovo = nuovoPulsante(tab0, QStringLiteral("Nuovo"), QStringLiteral("&Nuovo"));
    // These two dates serve the job print, the journal print and the job status link. The summary
    // page has its own pair, daDt_ and aaDt_, and changing one pair does not touch the other.
    daDtx_ = shell::nuovoCampo(tab0, QStringLiteral("DaDtx"), QStringLiteral("dal"), 11);
    aaDtx_ = shell::nuovoCampo(tab0, QStringLiteral("AaDtx"), QStringLiteral("al"), 11);
    auto* stampa = nuovoPulsante(tab0, QStringLiteral("Stampa"), QStringLiteral("          &Stampa commessa"));
    apertura->addWidget(rt1_, 0, 0, 1, 3);
    apertura->addWidget(apri, 0, 3);
    apertura->addWidget(daDtx_, 1, 0);
    apertura->addWidget(aaDtx_, 1, 1);
    apertura->addWidget(stampa, 1, 2);
    apertura->addWidget(nuovo, 2, 0);
    auto* personalizza =
        nuovoPulsante(tab0, QStringLiteral("Command1"), QStringLiteral("Personalizzazione del modello di stampa"));
    apertura->addWidget(personalizza, 2, 2);
    layout->addLayout(apertura);

    auto* elenco = new QGroupBox(QStringLiteral("Elenco registrazioni contabili attribuite alle commesse"), tab0);
    elenco->setObjectName(QStringLiteral("FrameElencoRegistrazioni"));
    auto* le = new QHBoxLayout(elenco);
    auto* stampaElenco = nuovoPulsante(elenco, QStringLiteral("Command6"), QStringLiteral("Conferma stampa"));
    le->addWidget(stampaElenco);
    le->addStretch(1);
    layout->addWidget(elenco);

    auto* funzioni = new QGroupBox(QStringLiteral("funzioni correlate"), tab0);
    funzioni->setObjectName(QStringLiteral("FrameFunzCorr"));
    auto* lf = new QVBoxLayout(funzioni);
    auto* situazione = nuovoPulsante(funzioni, QStringLiteral("Label16"), QStringLiteral("stampa situazione commesse"));
    auto* movimenti = nuovoPulsante(funzioni, QStringLiteral("FunzCor07"),
                                    QStringLiteral("carichi e scarichi magazzino su commessa"));
    for (QPushButton* b : {situazione, movimenti}) {
        b->setFlat(true);
        lf->addWidget(b);
    }
    // A window this program does not have yet leaves its link inactive.
    situazione->setEnabled(ge_.FormRegistrata(QStringLiteral("StOrd")));
    movimenti->setEnabled(ge_.FormRegistrata(QStringLiteral("FattureCli")));
    layout->addWidget(funzioni);
    layout->addStretch(1);

    connect(apri, &QPushButton::clicked, this, &Commesse::Apri_Click);
    connect(nuovo, &QPushButton::clicked, this, &Commesse::Nuovo_Click);
    connect(stampa, &QPushButton::clicked, this, &Commesse::Stampa_Click);
    connect(stampaElenco, &QPushButton::clicked, this, &Commesse::Command6_Click);
    connect(personalizza, &QPushButton::clicked, this, &Commesse::Command1_Click);
    connect(movimenti, &QPushButton::clicked, this, &Commesse::FunzCor07_Click);
    // The callback may be empty, and calling an empty std::function throws, hence the test. A
    // blank number is passed on as 0, since toInt gives 0 for text that is not a number.
    connect(situazione, &QPushButton::clicked, this, [this] {
        // The job shown and its dates are carried over.
        if (apreSituazione_)
            apreSituazione_(ge_, rt1_->Value().toInt(), daDtx_->Value().toDate(), aaDtx_->Value().toDate());
    });
}

QWidget* Commesse::creaIntestazione() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    // Creates a header field, registers it under its name with the base and limits its height if
    // it is a memo. Fields built in another way, such as Cliente, Stato and Prezzo, must be
    // registered by a separate call to campoTestata.
    const auto campo = [this, p](const char* nome, const QString& caption, int tipo, bool soloMostrato = false) {
        return conAltezzaMemo(nuovoCampoTestata(p, s(nome), caption, tipo, soloMostrato), tipo);
    };
    auto* numDoc = campo("NumDoc", QStringLiteral("N.Commessa"), 10, true);
    // The number identifies the job in the archive, for instance when MostraCommessa looks up its
    // ID, so it is displayed but cannot be typed over.
    numDoc->setEnabled(false);
    g->addWidget(numDoc, 0, 0);
    g->addWidget(campo("Dt", QStringLiteral("Data"), 11), 0, 1);
    g->addWidget(campo("DtCons", QStringLiteral("Dtata cons.prev."), 11), 0, 2);
    auto* cliente =
        shell::nuovaRicerca(p, QStringLiteral("Cliente"), QStringLiteral("Cliente"), QStringLiteral("zclienti"),
                            {.descr1 = QStringLiteral("RAGSOC1"),
                             .lunCod = 6,
                             .lunDescr = 35,
                             .eventoLibero = QStringLiteral("Archivio Clienti"),
                             .eventoBinocolo = true});
    cliente->setDescr2(QStringLiteral("RAGSOC2"));
    campoTestata(QStringLiteral("Cliente"), cliente);
    g->addWidget(cliente, 1, 0, 1, 3);
    auto* riferim = campo("Riferim", QStringLiteral("Riferimenti cliente (n.ord/data/...)"), 12);
    riferim->setMaxLength(255);
    g->addWidget(riferim, 2, 0, 1, 2);
    auto* chiave = campo("Chiave", QStringLiteral("Chiave ricerca"), 12);
    chiave->setMaiuscolo(true);
    chiave->setMaxLength(30);
    g->addWidget(chiave, 2, 2);
    auto* rifInt = campo("RifInt", QStringLiteral("Ns.Riferimento"), 12);
    rifInt->setMaxLength(60);
    g->addWidget(rifInt, 3, 0, 1, 2);
    auto* stato = shell::nuovaRicerca(p, QStringLiteral("Stato"), QStringLiteral("Stato"),
                                      QStringLiteral("statocommesse"), {.lunCod = 2, .lunDescr = 12});
    campoTestata(QStringLiteral("Stato"), stato);
    g->addWidget(stato, 3, 2);
    g->addWidget(campo("DescrInt", QStringLiteral("Descrizione"), 14), 4, 0, 1, 3);
    // The widget is called xPrezzo but is registered as the header field Prezzo. The plan rows
    // have a Prezzo field of their own, reached through campoRiga, so the header price should be
    // fetched with campoTestata and not by object name.
    auto* prezzo = shell::nuovoCampo(p, QStringLiteral("xPrezzo"), QStringLiteral("Prezzo vendita"), 2);
    campoTestata(QStringLiteral("Prezzo"), prezzo);
    g->addWidget(campo("Q", QStringLiteral("q./prezzo vendita"), 10), 5, 0);
    g->addWidget(prezzo, 5, 1);
    auto* snMod = campo("SNmod", QStringLiteral("s/n, modello, ..."), 12);
    snMod->setMaxLength(100);
    g->addWidget(snMod, 5, 2);
    for (const auto& [nome, caption, riga] :
         {std::tuple{"DescrFatt", "descr. x fattura", 6}, std::tuple{"Note", "Note", 7}})
        g->addWidget(campo(nome, s(caption), 14), riga, 0, 1, 3);
    scan_ = new brelano::QvScanCtrl(p);
    scan_->setObjectName(QStringLiteral("QvScanCtrl1"));
    g->addWidget(scan_, 8, 0);
    g->setRowStretch(9, 1);

    // Spaces around the search key are removed when the field is left, while those inside it stay:
    // " AB 12 " becomes "AB 12".
    connect(chiave, &IDati::LostFocus, this, [chiave] { chiave->setValue(chiave->Value().toString().trimmed()); });
    connect(cliente, &Rt::BinocoloClick, this,
            [this, cliente](bool filtra) { shell::FATT::ApreVisClienti(ge_, cliente, filtra); });
    connect(cliente, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("Clienti"), v);
    });
    return p;
}

QWidget* Commesse::creaRighe() {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    auto* frame = new QGroupBox(QStringLiteral("Inserimento costi previsti (prodotti codificati in mag., materiali "
                                               "vari, manodopera, altri costi"),
                                p);
    auto* lf = new QVBoxLayout(frame);
    lf->addWidget(creaNuovaRiga(frame), 0, Qt::AlignLeft);
    // The grid must be made before creaRiga is called further down, because creaRiga dereferences
    // GrigliaRighe() to set the decimals of the cost column.
    lf->addWidget(creaGrigliaRighe(frame), 1);
    layout->addWidget(frame, 1);

    auto* copia = new QHBoxLayout;
    codiceConDb_ = shell::nuovaRicerca(p, QStringLiteral("CodiceConDb"), QStringLiteral("Copio distinta base "),
                                       QStringLiteral("zCodiciRigaConDB"), {.lunCod = 8});
    auto* copioDb = nuovoPulsante(p, QStringLiteral("CopioDb"),
                                  QStringLiteral("Conferma trasporto db sui costi previsti della commessa"));
    copia->addWidget(codiceConDb_, 1);
    copia->addWidget(copioDb);
    layout->addLayout(copia);
    layout->addWidget(creaRiga());

    connect(copioDb, &QPushButton::clicked, this, &Commesse::CopioDb_Click);
    return p;
}

// Builds the editor of a single plan row in two tabs: the data, and what was ordered, arrived and
// used for it. The frame is parented to the window first and moves into the page when creaRighe
// adds it to the layout.
QWidget* Commesse::creaRiga() {
    QGroupBox* frameRiga = creaFrameRiga(this);
    auto* lr = new QVBoxLayout(frameRiga);
    tabRiga_ = new QTabWidget(frameRiga);
    tabRiga_->setObjectName(QStringLiteral("TabRiga"));
    lr->addWidget(tabRiga_);

    auto* dati = new QWidget;
    auto* g = new QGridLayout(dati);
    const auto campo = [this, dati](const char* nome, const QString& caption, int tipo) {
        return conAltezzaMemo(nuovoCampoRiga(dati, s(nome), caption, tipo), tipo);
    };
    auto* codiceRiga = creaCodiceProdotto(dati, QStringLiteral("Codice prodotto"), true);
    // Made in the frame, the row buttons join the page (and the Tab order) before the fields that follow them.
    const auto [conferma, elimina] = creaPulsantiRiga();
    g->addWidget(conferma, 0, 3);
    g->addWidget(elimina, 0, 4);
    g->addWidget(campo("Posi", QStringLiteral("posi"), 10), 0, 0);
    campoRiga(QStringLiteral("CodiceRiga"), codiceRiga);
    setCampoNuovaRiga(codiceRiga, true);
    g->addWidget(codiceRiga, 0, 1, 1, 2);
    g->addWidget(campo("Descrizione", QStringLiteral("descrizione"), 14), 1, 0, 1, 5);
    auto* um = campo("um", QStringLiteral("u.m."), 12);
    um->setMaxLength(5);
    g->addWidget(um, 2, 0);
    g->addWidget(campo("Quantita", QStringLiteral("quantità"), 4), 2, 1);
    // This field has to exist before the next statement, which fetches it by name to copy its
    // decimals to the grid.
    g->addWidget(campo("Prezzo", QStringLiteral("costo previsto"), 4), 2, 2);
    // The rows grid heads the cost with its own name.
    shell::decimaliDaiCampi(*GrigliaRighe(), {{QStringLiteral("costo_previsto"), campoRiga(QStringLiteral("Prezzo"))}});
    g->addWidget(campo("Ut", QStringLiteral("Utilizzato totalmente"), 16), 2, 3, 1, 2);
    tabRiga_->addTab(dati, QStringLiteral("Dati riga"));

    auto* situazione = new QWidget;
    auto* ls = new QVBoxLayout(situazione);
    auto* pSituazione = nuovoPulsante(situazione, QStringLiteral("PSituazione"), QStringLiteral("situazione"));
    ls->addWidget(pSituazione);
    grigliaOrdini_ = nuovaGriglia(situazione, "GrigliaOrdini", QStringLiteral("Ordine"), QStringLiteral("Ordine"));
    grigliaArrivi_ = nuovaGriglia(situazione, "GrigliaArrivi", QStringLiteral("Ndoc"), QStringLiteral("Ndoc"));
    grigliaPrelievi_ = nuovaGriglia(situazione, "GrigliaPrelievi", QStringLiteral("Ndoc"), QStringLiteral("Ndoc"));
    for (const auto& [griglia, caption] : {std::pair{grigliaOrdini_, "Ordinato"}, std::pair{grigliaArrivi_, "Arrivato"},
                                           std::pair{grigliaPrelievi_, "Utilizzato"}}) {
        auto* l = new QLabel(s(caption), situazione);
        l->setBuddy(griglia);
        ls->addWidget(l);
        ls->addWidget(griglia);
        griglia->setFocusPolicy(Qt::StrongFocus);
    }
    tabRiga_->addTab(situazione, QStringLiteral("visualizzaz. ordinato, arrivato, utilizzato"));

    connect(pSituazione, &QPushButton::clicked, this, &Commesse::PSituazione_Click);
    // The three lists are read only when their tab is opened, so moving through rows on the data
    // tab does not run their queries.
    connect(tabRiga_, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            PSituazione_Click();
    });
    // Finding a product fills in the row only while the row is new; on a stored row this handler
    // changes nothing. The order counts: leggeRiga comes before the model applies the product, and
    // caricaRiga comes last so that the fields show the result.
    connect(codiceRiga, &Rt::Trovato, this, [this, codiceRiga] {
        if (!rigaAperta() || !commessa_->rigaNuova())
            return;
        leggeRiga();
        commessa_->impostaProdotto(codiceRiga->Value().toString());
        caricaRiga();
    });
    // campoRiga returns a plain widget, and static_cast makes no check at run time. The cast holds
    // because Ut was created above as an IDati; registering another kind of control under that
    // name would break it.
    connect(static_cast<IDati*>(campoRiga(QStringLiteral("Ut"))), &IDati::LostFocus, this, &Commesse::Ut_LostFocus);
    tastiRiga();
    return frameRiga;
}

QWidget* Commesse::creaRiepilogo() {
    auto* p = new QWidget;
    auto* layout = new QGridLayout(p);
    daDt_ = shell::nuovoCampo(p, QStringLiteral("DaDt"), QStringLiteral("dal"), 11);
    aaDt_ = shell::nuovoCampo(p, QStringLiteral("AaDt"), QStringLiteral("al"), 11);
    auto* refresh = nuovoPulsante(p, QStringLiteral("RefreshMovCommessa"), QStringLiteral("refresh"));
    auto* date = new QHBoxLayout;
    date->addWidget(daDt_);
    date->addWidget(aaDt_);
    date->addWidget(refresh);
    date->addStretch(1);
    layout->addLayout(date, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Riepilogo costi sostenuti (include costi registrati dalla "
                                                "movimentazione magazzino o fatture passive in contabilità)"),
                                 p),
                      1, 0, 1, 2);
    gridMov_ = nuovaGriglia(p, "Gridtmpmovcommessa", QStringLiteral("num"), QStringLiteral("num"));
    gridMov_->setDecimaliCurrency(4);
    layout->addWidget(gridMov_, 2, 0);

    auto* totali = new QVBoxLayout;
    totali->addWidget(new QLabel(QStringLiteral("Totali:"), p));
    // These object names are the link to the figures: RefreshMovCommessa_Click finds each total by
    // name to fill it, and Form_Load finds the two invoice totals to show or hide them. A name
    // changed here must be changed there as well.
    for (const auto& [nome, caption] : {std::pair{"TotPrevisione", "Previsione"}, std::pair{"TotOrdinato", "Ordinato"},
                                        std::pair{"TotArrivato", "Arrivato"}, std::pair{"TotUtilizzato", "Utilizzato"},
                                        std::pair{"TotDare", "registrazioni contabili in Dare"},
                                        std::pair{"TotAvere", "registrazioni contabili in Avere"},
                                        std::pair{"TotFattVend", "Fatt.emesse registrate in cont."},
                                        std::pair{"TotFattAcq", "Fatt.passive registrate in cont."}}) {
        auto* f = shell::nuovoCampo(p, s(nome), s(caption), 2);
        f->setEnabled(false);
        totali->addWidget(f);
    }
    totali->addStretch(1);
    layout->addLayout(totali, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Fatture emesse"), p), 3, 0, 1, 2);
    grigliaFatture_ = nuovaGriglia(p, "GrigliaFatture", QStringLiteral("data"), QStringLiteral("data"));
    grigliaFatture_->setDecimaliCurrency(4);
    grigliaFatture_->setMaximumHeight(120);
    layout->addWidget(grigliaFatture_, 4, 0, 1, 2);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(0, 1);

    connect(refresh, &QPushButton::clicked, this, &Commesse::RefreshMovCommessa_Click);
    return p;
}

// ---- load and unload

void Commesse::Form_Load() {
    items::SettaMaschere(ge_);
    FinestraRighe::Form_Load();
    // The table is dropped and created again at each load, so no movements of an earlier session
    // remain and its columns always match the INSERT used by the refresh.
    dbLocale().Execute(QStringLiteral("DROP TABLE IF EXISTS ") + kMovimenti);
    // Later refreshes delete the rows but keep the table, and with AUTOINCREMENT the numbering
    // then goes on: after 40 rows are deleted, the next one gets 41. Use num for order only, not
    // as a row position.
    dbLocale().Execute(QStringLiteral(
        "CREATE TABLE tmpmovcommessa (num INTEGER PRIMARY KEY AUTOINCREMENT, OrdArrUt TEXT(20) COLLATE NOCASE, "
        "Descrizione MEMO TEXT COLLATE NOCASE, CodiceRiga TEXT(30) COLLATE NOCASE, um TEXT(5) COLLATE NOCASE, "
        "Quantita CURRENCY, Costo CURRENCY, Importo CURRENCY, Descrizione2 MEMO TEXT COLLATE NOCASE, Dt DATETIME, "
        "TipoDoc TEXT(2) COLLATE NOCASE, NumDoc LONG, Anno INTEGER, Posi LONG, CS TEXT(1) COLLATE NOCASE)"));
    gridMov_->setDatabaseName(percorsoLocale());
    gridMov_->setRecordSource(kSqlMovimenti);
    for (Grid* g : {grigliaOrdini_, grigliaArrivi_, grigliaPrelievi_, grigliaFatture_})
        g->setDatabaseName(ge_.Db(QStringLiteral("contabilita")));

    // The plain pointer is taken before the unique_ptr is moved into impostaModello, because after
    // the move the local one is null. From then on the base owns the model and commessa_ only
    // refers to it.
    auto commessa = std::make_unique<Commessa>(ge_, db());
    commessa_ = commessa.get();
    commessa_->setInterlocutore(
        {[this](const QString& d) { return chiede(d); }, [this](const QString& t) { avvisa(t); }});
    // A new job was shown with the scanner set to ID 0, so the ID supplied by the model must be
    // assigned before the image is saved; otherwise the image would not be tied to this job.
    commessa_->archiviaPdf = [this](qint32 id, const QString& titolo, const QString& soggetto, const QString& chiavi) {
        scan_->ID = id;
        scan_->ScannerSalvaImmagine(titolo, ge_.DittaCorrente, soggetto, chiavi);
    };
    commessa_->eliminaPdf = [this] { scan_->ScannerEliminaImmagine(); };
    impostaModello(std::move(commessa));
    nCopie_->setValue(1);
    // Both date pairs start from the same early date and end today. RefreshMovCommessa_Click also
    // uses that early date for movements that have no valid one.
    for (IDati* d : {daDt_, daDtx_})
        d->setValue(Globale::Dt010180());
    for (IDati* a : {aaDt_, aaDtx_})
        a->setValue(QDate::currentDate());
    // modo_ receives its value here and is not read again from the settings. The summary and the
    // journal print both depend on it, so it has to be set before either can run.
    modo_ = modoContabile(ge_);
    const bool perTipo = modo_ == ModoContabile::PerTipo;
    // The two invoice totals are hidden, not removed, in the other modes; the refresh goes on
    // writing to them, so they must still exist.
    for (const char* nome : {"TotFattVend", "TotFattAcq"})
        findChild<IDati*>(s(nome))->setVisible(perTipo);
    ChiudeSchedaDati();
    sstab1()->setTabEnabled(2, false); // the print settings open from their button
    rt1_->setFocus();
}

void Commesse::Form_Unload() {
    // The base owns the model, so the pointer is cleared once its unload is done. Nuovo_Click and
    // Apri_Click test for null and then do nothing.
    FinestraRighe::Form_Unload();
    commessa_ = nullptr;
}

// ---- tab 0

void Commesse::Nuovo_Click() {
    if (!commessa_)
        return;
    // The question comes before the wait cursor is set. Any answer other than Yes, including
    // closing the dialog, creates the job without the standard rows.
    const bool standard =
        platform::dialogs().message(kDomandaRigheStandard, ge_.captionPrincipale(), platform::Buttons::YesNo,
                                    platform::Icon::None, 0) == platform::Answer::Yes;
    {
        platform::WaitCursor attesa;
        commessa_->nuova(standard);
    }
    MostraCommessa();
}

void Commesse::Apri_Click() {
    // An empty or non-numeric entry becomes 0 and is ignored without a message, unlike in
    // Stampa_Click, which asks for a number.
    const qint32 numero = rt1_->Value().toInt();
    if (numero == 0 || !commessa_)
        return;
    quendal::Esito esito;
    {
        // The block limits the wait cursor to the opening itself, so it is gone before a message
        // can wait for the user.
        platform::WaitCursor attesa;
        esito = commessa_->apri(numero);
    }
    // A number that is no job, or a job another workstation holds: nothing opens.
    if (esito) {
        avvisa(esito->messaggio);
        return;
    }
    MostraCommessa();
}

void Commesse::Stampa_Click() {
    const qint32 numero = rt1_->Value().toInt();
    if (numero == 0) {
        avvisa(QStringLiteral("impostare un numero commessa"));
        return;
    }
    // An Esito that holds a value is a failure with its message; an empty one means success. The
    // print receives the number typed in Rt1 and not the open model, so edits still held only in
    // the window are not passed to it.
    if (const quendal::Esito e = StampaCommessa(ge_, db(), numero, daDtx_->Value().toDate(), aaDtx_->Value().toDate(),
                                                nCopie_->Value().toInt()))
        avvisa(e->messaggio);
}

void Commesse::Command6_Click() {
    // No job number is passed: the list is limited by the dates alone, whatever stands in Rt1.
    StampaRegistrazioniCommesse(ge_, db(), daDtx_->Value().toDate(), aaDtx_->Value().toDate(), modo_);
}

void Commesse::Command1_Click() {
    modello_->mostra();
    // After the first use the tab stays enabled, since nothing else in this class disables it
    // again before the next load.
    sstab1()->setTabEnabled(2, true);
    sstab1()->setTab(2);
}

void Commesse::FunzCor07_Click() {
    QWidget* w = ge_.ApreForm(QStringLiteral("FattureCli"), 50, {}, 0);
    if (!w)
        return;
    // Type 41 is preset only if the archive has that code and the opened window has the field.
    // Otherwise the window simply stays as it opened.
    if (ge_.Esiste(db(), QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"), QStringLiteral("41")))
        if (QWidget* tipo = w->findChild<QWidget*>(QStringLiteral("xTipoDoc")))
            shell::impostaValoreCampo(tipo, QStringLiteral("41"));
}

// ---- showing a job

void Commesse::MostraCommessa() {
    {
        platform::WaitCursor attesa;
        caricaTestata();
        const bool nuova = commessa_->nuovaCommessa();
        const qint32 numero = commessa_->numero();
        const QString cliente = commessa_->testata().value(QStringLiteral("Cliente")).toString();
        // A stored job is titled with its number and customer name, for example "COMMESSA n.120
        // ALFA", the name being looked up from the customer code in the header. A new job gets a
        // fixed title without a number.
        sstab1()->setTabCaption(1, nuova ? QStringLiteral("nuova COMMESSA")
                                         : QStringLiteral("COMMESSA n.") + QString::number(numero) + u' ' +
                                               ge_.RicTabN(db(), QStringLiteral("Clienti"), QStringLiteral("Cod"),
                                                           cliente, QStringLiteral("RagSoc1"))
                                                   .toString());
        // The scanner works with the ID of the record, not with the job number, so the ID is
        // looked up first. A new job has no record yet and gets 0 until archiviaPdf supplies the
        // real ID.
        scan_->Init(&ge_, QStringLiteral("Commesse"), 0,
                    nuova ? 0
                          : ge_.UltimoValore(db(), QStringLiteral("Commesse"), QStringLiteral("ID"),
                                             QStringLiteral("NumDoc"), numero)
                                .toInt());
        mostraRighe();
        // The row editor stays hidden until a row is opened, so the fields of a row from the
        // previous job are not left in view.
        FrameRiga()->hide();
    }
    ApreSchedaDati();
    // The job number is disabled, which makes the date the first header field that can be edited.
    campoTestata(QStringLiteral("Dt"))->setFocus();
}

// The base empties the rows grid and hides the row; the movement summary goes with them.
void Commesse::rilasciaScheda() {
    FinestraRighe::rilasciaScheda();
    // Form_Load creates the temporary table before it sets the model, so a model in place means
    // that the table exists and can be emptied.
    if (modello()) {
        dbLocale().Execute(QStringLiteral("DELETE FROM ") + kMovimenti);
        gridMov_->Refresh(true);
    }
}

// ---- rows

void Commesse::dopoAperturaRiga() {
    // Each row starts on its data tab. This also makes the next click on the second tab a real
    // change of tab, which is what runs the queries for the new row.
    tabRiga_->setCurrentIndex(0);
}

void Commesse::CopioDb_Click() {
    const QString prodotto = codiceConDb_->Value().toString();
    // The product is tested first, so with no product chosen proseguoSenzaRiga is not called and
    // an open row is left as it is. If it returns false the copy is given up.
    if (prodotto.isEmpty() || !proseguoSenzaRiga())
        return;
    {
        platform::WaitCursor attesa;
        commessa_->copiaDistinta(prodotto);
    }
    // The copy changes the rows through the model, so the grid must be reloaded to show them.
    mostraRighe();
}

void Commesse::Ut_LostFocus() {
    if (!rigaAperta())
        return;
    QWidget* campo = campoRiga(QStringLiteral("Ut"));
    // The box is written to the model first, because utForzato takes no argument and judges the
    // value held there.
    commessa_->rigaAperta().Ut = shell::valoreCampo(campo).toBool();
    if (!commessa_->utForzato())
        return;
    if (!chiede(kDomandaForzaUt)) {
        // A refusal restores both the model and the box. If the stored value is false and the user
        // ticked the box, answering No puts false back in both; restoring only one would leave the
        // screen and the model in disagreement.
        commessa_->rigaAperta().Ut = commessa_->utMemorizzato();
        shell::impostaValoreCampo(campo, commessa_->rigaAperta().Ut);
    }
}

void Commesse::PSituazione_Click() {
    if (!rigaAperta())
        return;
    platform::WaitCursor attesa;
    // The values are bound by position in all three queries, job first and row position second:
    // job 120 with posi 3 gives commessa = 120 and posicommessa = 3. The position is read from the
    // field on screen.
    const QVariantList chiave{commessa_->numero(), shell::valoreCampo(campoRiga(QStringLiteral("Posi"))).toInt()};
    const struct {
        Grid* griglia;
        const char* sql;
    } griglie[] = {
        {grigliaOrdini_, "SELECT Numdoc as Ordine,(SELECT CliFor FROM OrdiniFor o WHERE o.NumDoc = r.NumDoc AND "
                         "o.TipoDoc = r.TipoDoc) as Forn,dt as data,Quantita from Ordinifor_r r where commessa = ? "
                         "and posicommessa = ? order by dt"},
        {grigliaArrivi_, "SELECT Tipodoc as tipo,Numdoc as Ndoc,CliFor,dt as data,NumDocCarico as ddt, Quantita, "
                         "ordine as Ord from FattureCli_r where cs='C' and commessa = ? and posicommessa = ? order by "
                         "dt"},
        {grigliaPrelievi_, "SELECT Tipodoc as tipo,Numdoc as Ndoc,CliFor,dt as data,Quantita from FattureCli_r where "
                           "cs='S' and commessa = ? and posicommessa = ? order by dt"},
    };
    for (const auto& g : griglie) {
        g.griglia->setRecordSource(s(g.sql), chiave);
        g.griglia->Refresh(true);
        // The count is valid only after the refresh. A list without records is hidden, and it
        // comes back by itself when a later row has some; its label stays visible.
        g.griglia->setVisible(g.griglia->RecordCount() > 0);
    }
}

// ---- the movement summary

void Commesse::RefreshMovCommessa_Click() {
    if (!documentoAperto())
        return;
    // A new job is looked up as 0 and not under the number the model holds for it. The same value
    // is used below for the list of invoices.
    const qint32 numero = commessa_->nuovaCommessa() ? 0 : commessa_->numero();
    {
        platform::WaitCursor attesa;
        const RiepilogoCommessa r =
            riepilogoCommessa(ge_, db(), numero, daDt_->Value().toDate(), aaDt_->Value().toDate(), modo_);
        // The summary is replaced as a whole. Without this step each refresh would add the same
        // movements again.
        dbLocale().Execute(QStringLiteral("DELETE FROM ") + kMovimenti);
        // The fourteen values are bound by position and must keep the order of the column list.
        // Insertion order also decides the display order, and a movement without a valid date is
        // stored with the default start date.
        for (const RigaMovimento& m : r.righe)
            dbLocale().Execute(
                QStringLiteral("INSERT INTO tmpmovcommessa (OrdArrUt, Descrizione, CodiceRiga, um, Quantita, Costo, "
                               "Importo, Descrizione2, Dt, TipoDoc, NumDoc, Anno, Posi, CS) VALUES (?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, ?)"),
                {m.OrdArrUt, m.Descrizione, m.CodiceRiga, m.um, QVariant::fromValue(m.Quantita),
                 QVariant::fromValue(m.Costo), QVariant::fromValue(m.Importo), m.Descrizione2,
                 m.Dt.isValid() ? m.Dt : Globale::Dt010180(), m.TipoDoc, m.NumDoc, m.Anno, m.Posi, m.CS});
        const TotaliCommessa& t = r.totali;
        for (const auto& [nome, valore] :
             {std::pair{"TotPrevisione", t.Previsione}, std::pair{"TotOrdinato", t.Ordinato},
              std::pair{"TotArrivato", t.Arrivato}, std::pair{"TotUtilizzato", t.Utilizzato},
              std::pair{"TotDare", t.Dare}, std::pair{"TotAvere", t.Avere}, std::pair{"TotFattVend", t.FattVend},
              std::pair{"TotFattAcq", t.FattAcq}})
            findChild<IDati*>(s(nome))->setValue(QVariant::fromValue(valore));
    }
    // The grid is reloaded only after all the rows are in the table, since it reads them from
    // there.
    gridMov_->Refresh(true);
    // This list comes straight from the archive and takes just the rows booked on the invoicing
    // position of the job. The dates on the page limit the summary above but not these invoices.
    grigliaFatture_->setRecordSource(
        QStringLiteral("SELECT Tipodoc as tipo,Numdoc as Ndoc,CliFor,dt as data,Descrizione,Quantita as Q,Importo from "
                       "FattureCli_r where commessa = ? and posicommessa = ? order by dt"),
        {numero, kPosiFatturazione});
    grigliaFatture_->Refresh(true);
}

// ---- deletion

void Commesse::dopoEliminazione() {
    // The temporary image goes once the job is deleted. QFile::remove returns false if the file
    // does not exist, and that result is deliberately of no consequence here.
    QFile::remove(scan_->NomeImmagineTmp);
}

// ---- access for the shared procedures

QWidget* Commesse::Rt1() {
    return rt1_;
}

} // namespace jobs
