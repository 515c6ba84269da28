/*
 * Runs the editing of a price list around one vector, righe_, which holds the open list's rows in
 * memory. Opening a list fills the vector, the row editor and the automatic functions change it,
 * and mostraRighe copies it to a local scratch table that the grid reads. Nothing typed in a row
 * reaches the vector before it is confirmed, and the vector reaches the saving rules through
 * puoProseguire. Printing, export and customer assignment work instead on the company database, by
 * the code in rt1().
 */
#include "Contabilita/items/Listini.h"

#include "Contabilita/items/StampaListino.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/HostStampa.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/XlsCls.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace items {

using shell::nuovoPulsante;

namespace {

// Names both the window in its description and the local scratch database asked for in
// dopoCaricamento.
const QString kFinestra = QStringLiteral("Listini");
// The rows grid reads the scratch table with this query of its own.
const QString kSqlRighe = QStringLiteral("SELECT Posi, CodiceRiga, Prezzo, Sc1, Sc2, Sc3, Prov, CodPrCli, Dt, "
                                         "Num AS num FROM Listini_R ORDER BY Posi, Num");

windows::FinestraArchivio::Descrizione descrizioneListini() {
    windows::FinestraArchivio::Descrizione d;
    d.finestra = kFinestra;
    d.caption = QStringLiteral("Listini");
    d.tabella = QStringLiteral("Listini");
    d.diritti = 50;
    d.nuovo = QStringLiteral("nuovo listino");
    d.prefisso = QStringLiteral("listino ");
    d.descr1 = QStringLiteral("DESCRIZIONE");
    return d;
}

// The field is built with eventoBinocolo on, so whoever creates one also connects BinocoloClick to
// open the product search. The three product fields of this window do so.
Rt* codiceProdotto(QWidget* parent, const char* nome, const QString& caption) {
    return shell::nuovaRicerca(parent, QString::fromLatin1(nome), caption, QStringLiteral("zcodiciriga"),
                               {.descr1 = QStringLiteral("DESCRIZIONE"), .eventoBinocolo = true});
}

QRadioButton* opzione(QWidget* parent, QButtonGroup* gruppo, const char* nome, const QString& caption) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QString::fromLatin1(nome));
    gruppo->addButton(o);
    return o;
}

// A value that does not hold a Money, such as that of an empty field, is read as a default Money,
// so callers need no test of their own.
Money importoDi(IDati* f) {
    const QVariant v = f->Value();
    return v.metaType().id() == qMetaTypeId<Money>() ? v.value<Money>() : Money();
}

} // namespace

// Builds both tabs and wires them up. The object names given here are part of the working code:
// ApreRiga, ConfermaRiga_Click and others find fields and buttons with findChild and use the
// result without a null test, so a name must be changed in both places.
Listini::Listini(Globale& ge, QWidget* parent) : FinestraArchivio(ge, descrizioneListini(), parent) {
    // Tab 0: the copy, the print and export, the customers of the list in Rt1.
    auto* sdoppia = nuovoPulsante(nullptr, "Sdoppia", QStringLiteral("Nuovo Da sdoppiamento"));
    auto* stampa = nuovoPulsante(nullptr, "Stampa", QStringLiteral("Stampa listino"));
    auto* espXls = nuovoPulsante(nullptr, "EspXls", QStringLiteral("Esporto in Excel"));
    auto* riga0 = new QHBoxLayout;
    riga0->addWidget(sdoppia);
    riga0->addWidget(stampa);
    riga0->addWidget(espXls);
    riga0->addStretch(1);
    pagina0()->addLayout(riga0);
    auto* clienti = new QGroupBox(QStringLiteral("clienti soggetti a questo listino"));
    clienti->setObjectName(QStringLiteral("FrameClienti"));
    auto* lc = new QVBoxLayout(clienti);
    auto* rigaCliente = new QHBoxLayout;
    aggiungiCliente_ = new Rt(clienti, QStringLiteral("AggiungiCliente"));
    aggiungiCliente_->setCaption(QStringLiteral("Assegna il listino al cliente"));
    aggiungiCliente_->setTipo(12);
    aggiungiCliente_->setCampoRicerca(QStringLiteral("Cod"));
    aggiungiCliente_->setRecordSource(QStringLiteral("Clienti"));
    aggiungiCliente_->setDescr1(QStringLiteral("ragsoc1"));
    aggiungiCliente_->setEventoBinocolo(true);
    auto* confermaCliente =
        nuovoPulsante(clienti, "ConfermaAggiungiCliente", QStringLiteral("Conferma assegnazione listino al cliente"));
    rigaCliente->addWidget(aggiungiCliente_, 1);
    rigaCliente->addWidget(confermaCliente);
    lc->addLayout(rigaCliente);
    lc->addWidget(new QLabel(QStringLiteral("doppio click per eliminare"), clienti));
    grCliListino_ = new Grid(clienti, QStringLiteral("GrCliListino"));
    grCliListino_->setRicerca(false);
    grCliListino_->setCampoIngresso(QStringLiteral("cod"));
    grCliListino_->setCampoRitorno(QStringLiteral("cod"));
    lc->addWidget(grCliListino_, 1);
    pagina0()->addWidget(clienti, 1);

    connect(sdoppia, &QPushButton::clicked, this, &Listini::Sdoppia_Click);
    connect(stampa, &QPushButton::clicked, this, &Listini::Stampa_Click);
    connect(espXls, &QPushButton::clicked, this, &Listini::EspXls_Click);
    connect(confermaCliente, &QPushButton::clicked, this, &Listini::ConfermaAggiungiCliente_Click);
    connect(grCliListino_, &Grid::Trovato, this, [this](const QVariant& v) { GrCliListino_Trovato(v); });
    connect(aggiungiCliente_, &Rt::BinocoloClick, this,
            [this](bool filtra) { shell::FATT::ApreVisClienti(ge_, aggiungiCliente_, filtra); });
    connect(rt1(), &Rt::Trovato, this, [this] { CaricaClientiListino(); });
    // Trovato covers a code that was found. Leaving the field empty needs its own reload, or the
    // grid would go on showing the customers of the previous list.
    connect(rt1(), &Rt::LostFocus, this, [this] {
        if (rt1()->Value().toString().isEmpty())
            CaricaClientiListino();
    });

    // Tab 1: header, rows, row editor, automatic functions.
    QWidget* pagina = paginaDati();
    auto* layout = new QVBoxLayout(pagina);
    auto* testa = new QHBoxLayout;
    cod_ = windows::campoDati(pagina, "cod", QStringLiteral("Codice listino"));
    cod_->setNomeCampoField(QStringLiteral("Cod"));
    cod_->setMaiuscolo(true);
    cod_->setMaxLength(10);
    auto* descrizione = windows::campoDati(pagina, "DescrizioneI", QStringLiteral("Descrizione"));
    descrizione->setNomeCampoField(QStringLiteral("Descrizione"));
    descrizione->setMaxLength(60);
    testa->addWidget(cod_);
    testa->addWidget(descrizione, 1);
    layout->addLayout(testa);
    auto* pulsantiRighe = new QHBoxLayout;
    auto* nuovaRiga = nuovoPulsante(pagina, "PNuovaRiga", QStringLiteral("Nuova Riga"));
    auto* ordina = nuovoPulsante(pagina, "OrdinoPerCodice", QStringLiteral("Ordino per codice prodotto"));
    auto* funzioni = nuovoPulsante(pagina, "Command1", QStringLiteral("Funzioni automatiche di aggiornamento listino"));
    pulsantiRighe->addWidget(nuovaRiga);
    pulsantiRighe->addWidget(ordina);
    pulsantiRighe->addStretch(1);
    pulsantiRighe->addWidget(funzioni);
    layout->addLayout(pulsantiRighe);
    grigliaRighe_ = new Grid(pagina, QStringLiteral("GrigliaRighe"));
    grigliaRighe_->setRicerca(false);
    grigliaRighe_->setFormattazione(false);
    grigliaRighe_->setDecimaliCurrency(4);
    grigliaRighe_->setLunMemo(40);
    grigliaRighe_->setAdattaColonne(true);
    // The grid is positioned by posi but gives back num. GrigliaRighe_Trovato matches that num in
    // righe_, so a row is still recognised after its position has been edited.
    grigliaRighe_->setCampoIngresso(QStringLiteral("posi"));
    grigliaRighe_->setCampoRitorno(QStringLiteral("num"));
    layout->addWidget(grigliaRighe_, 1);
    layout->addWidget(creaRiga(pagina));
    // Has to follow creaRiga, which creates frameRiga_ and its fields; before that the pointer is
    // not set.
    shell::decimaliDaiCampi(*grigliaRighe_, *frameRiga_);
    layout->addWidget(creaFunzioni(pagina));

    connect(nuovaRiga, &QPushButton::clicked, this, &Listini::PNuovaRiga_Click);
    connect(ordina, &QPushButton::clicked, this, &Listini::OrdinoPerCodice_Click);
    // The automatic functions stay hidden until asked for, and are hidden again when a row or
    // another list is opened.
    connect(funzioni, &QPushButton::clicked, this, [this] { sstab3_->show(); });
    connect(grigliaRighe_, &Grid::Trovato, this, [this](const QVariant& v) { GrigliaRighe_Trovato(v); });
    setMinimumSize(820, 600);
}

Listini::~Listini() = default;

// Creates the row editor, hidden until ApreRiga fills and shows it. It edits a copy: righe_
// changes only through the confirm and delete buttons.
QWidget* Listini::creaRiga(QWidget* parent) {
    frameRiga_ = new QGroupBox(parent);
    frameRiga_->setObjectName(QStringLiteral("FrameRiga"));
    auto* g = new QGridLayout(frameRiga_);
    auto* conferma = nuovoPulsante(frameRiga_, "ConfermaRiga", QStringLiteral("Conferma Riga"));
    auto* elimina = nuovoPulsante(frameRiga_, "EliminaRiga", QStringLiteral("Elimina Riga"));
    nuovaVecchia_ = new QLabel(frameRiga_);
    nuovaVecchia_->setObjectName(QStringLiteral("L_nuova_vecchiariga"));
    g->addWidget(conferma, 0, 0);
    g->addWidget(elimina, 0, 1);
    g->addWidget(nuovaVecchia_, 0, 2);
    g->addWidget(windows::campoDati(frameRiga_, "Posi", QStringLiteral("Posi"), 10, false), 1, 0);
    codiceRiga_ = codiceProdotto(frameRiga_, "CodiceRiga", QStringLiteral("Codice prodotto"));
    codiceRiga_->setLunCod(11);
    codiceRiga_->setLunDescr(35);
    codiceRiga_->setGeneraEventoLibero(QStringLiteral("archivio prodotti"));
    g->addWidget(codiceRiga_, 1, 1, 1, 3);
    g->addWidget(windows::campoDati(frameRiga_, "Prezzo", QStringLiteral("Prezzo"), 4, false), 2, 0);
    g->addWidget(windows::campoDati(frameRiga_, "Sc1", QStringLiteral("Sconti %"), 2, false), 2, 1);
    g->addWidget(windows::campoDati(frameRiga_, "Sc2", QString(), 2, false), 2, 2);
    g->addWidget(windows::campoDati(frameRiga_, "Sc3", QString(), 2, false), 2, 3);
    g->addWidget(windows::campoDati(frameRiga_, "Prov", QStringLiteral("% provvigione agente"), 4, false), 3, 0);
    auto* codPrCli = windows::campoDati(frameRiga_, "CodPrCli", QStringLiteral("Riferimento cliente"), 12, false);
    codPrCli->setMaxLength(30);
    g->addWidget(codPrCli, 3, 1, 1, 2);
    g->addWidget(windows::campoDati(frameRiga_, "Dt", QStringLiteral("data aggiornamento"), 11, false), 3, 3);
    frameRiga_->hide();

    connect(conferma, &QPushButton::clicked, this, &Listini::ConfermaRiga_Click);
    connect(elimina, &QPushButton::clicked, this, &Listini::EliminaRiga_Click);
    // For a new row, choosing the product proposes its price and discounts, which can still be
    // overtyped. The test on rigaAperta_.num works because ApreRiga sets rigaAperta_ before it
    // touches this field.
    connect(codiceRiga_, &Rt::Trovato, this, [this](const QVariant& valore) {
        if (rigaAperta_.num != 0)
            return; // an existing row keeps its price and discounts
        const auto leggi = [&](const char* campo) {
            return ge_.RicTabN(*dbDitta(), QStringLiteral("CodiciRiga"), QStringLiteral("cod"), valore,
                               QString::fromLatin1(campo));
        };
        const auto metti = [this](const char* nome, const QVariant& v) {
            // Values that are not already Money pass through a double. A field with no value gives
            // 0, so the editor shows a zero amount and not what the previously chosen product had
            // left.
            const Money m =
                v.metaType().id() == qMetaTypeId<Money>() ? v.value<Money>() : Money::fromDouble(v.toDouble());
            findChild<IDati*>(QString::fromLatin1(nome))->setValue(QVariant::fromValue(m));
        };
        metti("Prezzo", leggi("Prezzo"));
        // The product's first discount is in the field Sc, without a number, while the row calls
        // it Sc1; the other two have the same name on both sides.
        metti("Sc1", leggi("Sc"));
        metti("Sc2", leggi("Sc2"));
        metti("Sc3", leggi("Sc3"));
    });
    connect(codiceRiga_, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("CodiciRiga"), v);
    });
    connect(codiceRiga_, &Rt::BinocoloClick, this,
            [this](bool filtra) { shell::FATT::ApreVisCodiciRiga(ge_, codiceRiga_, filtra); });
    return frameRiga_;
}

// Creates the three automatic functions, hidden at first. As the button group spans all three
// tabs, choosing an option in one clears the choice made in another, and that other function then
// asks for a selection again.
QWidget* Listini::creaFunzioni(QWidget* parent) {
    sstab3_ = new QvTab(parent, QStringLiteral("SSTab3"));
    auto* gruppo = new QButtonGroup(this); // one choice across the three tabs

    auto* t0 = new QWidget;
    auto* l0 = new QGridLayout(t0);
    daCodiceRiga_ = codiceProdotto(t0, "DaCodiceRiga", QStringLiteral("Da prodotto"));
    aaCodiceRiga_ = codiceProdotto(t0, "AaCodiceRiga", QStringLiteral("A prodotto"));
    for (Rt* r : {daCodiceRiga_, aaCodiceRiga_}) {
        r->setLunCod(8);
        r->setDescr1(QString());
        r->setEsciAncheSeNonEsiste(true);
        connect(r, &Rt::BinocoloClick, this,
                [this, r](bool filtra) { shell::FATT::ApreVisCodiciRiga(ge_, r, filtra); });
    }
    l0->addWidget(daCodiceRiga_, 0, 0, 1, 2);
    l0->addWidget(aaCodiceRiga_, 0, 2, 1, 2);
    const char* nomiImporta[] = {"xxOptPrezzo", "xxOptPrezzo2", "xxOptPrezzo3", "xxOptPrezzoIva"};
    const char* nomiProdotti[] = {"OptPrezzo", "OptPrezzo2", "OptPrezzo3", "OptPrezzoIva"};
    const QString captions[] = {QStringLiteral("prezzo 1"), QStringLiteral("prezzo 2"), QStringLiteral("prezzo 3"),
                                QStringLiteral("prezzo con Iva")};
    // The index ties each button to its price: prezzoScelto reads importa_ and prodotti_ in this
    // same order. Button 3, "prezzo con Iva", must therefore stay in step with PrezzoIva, the
    // fourth entry there.
    for (int i = 0; i < 4; ++i) {
        importa_[i] = opzione(t0, gruppo, nomiImporta[i], captions[i]);
        l0->addWidget(importa_[i], 1, i);
    }
    auto* importa = nuovoPulsante(t0, "ImportaDaProdotti", QStringLiteral("Conferma importazione"));
    l0->addWidget(importa, 2, 0);
    sstab3_->addTab(t0, QStringLiteral("Importazione listino da archivio prodotti"));

    auto* t1 = new QWidget;
    auto* l1 = new QVBoxLayout(t1);
    percAumPr_ = windows::campoDati(t1, "PercAumPr", QStringLiteral("Percentuale"), 2, false);
    l1->addWidget(percAumPr_);
    // The order matters here too: PVariazionePrezzi_Click uses the position of the checked button
    // as index into its bases and its texts.
    variazione_[0] = opzione(t1, gruppo, "Option1", QStringLiteral("ricalcolo prezzo attuale"));
    variazione_[1] = opzione(t1, gruppo, "Option2", QStringLiteral("ricalcolo prezzo in base al 'costo digitato'"));
    variazione_[2] = opzione(t1, gruppo, "Option3", QStringLiteral("ricalcolo prezzo in base al 'costo ultimo'"));
    for (QRadioButton* o : variazione_)
        l1->addWidget(o);
    auto* varia = nuovoPulsante(t1, "PVariazionePrezzi", QStringLiteral("Conferma variazione prezzi"));
    l1->addWidget(varia);
    sstab3_->addTab(t1, QStringLiteral("Variazione automatica prezzi"));

    auto* t2 = new QWidget;
    auto* l2 = new QVBoxLayout(t2);
    for (int i = 0; i < 4; ++i) {
        prodotti_[i] = opzione(t2, gruppo, nomiProdotti[i], captions[i]);
        l2->addWidget(prodotti_[i]);
    }
    auto* aggiorna = nuovoPulsante(t2, "PVariazionePrezziProdotti", QStringLiteral("Conferma aggiornamento"));
    l2->addWidget(aggiorna);
    sstab3_->addTab(t2, QStringLiteral("Aggiornamento prezzi in anagrafica prodotti in base al listino"));
    sstab3_->hide();

    connect(importa, &QPushButton::clicked, this, &Listini::ImportaDaProdotti_Click);
    connect(varia, &QPushButton::clicked, this, &Listini::PVariazionePrezzi_Click);
    connect(aggiorna, &QPushButton::clicked, this, &Listini::PVariazionePrezziProdotti_Click);
    return sstab3_;
}

// ---- the window's life

std::unique_ptr<windows::RegoleCodici> Listini::creaRegole(Mdb& db) {
    // Ownership goes to the caller with the returned pointer. regole_ is a plain pointer to the
    // same object, kept so that puoProseguire can reach the functions of RegoleListini, and must
    // not be deleted here or used after the owner has dropped it.
    auto r = std::make_unique<RegoleListini>(ge_, db);
    regole_ = r.get();
    return r;
}

// Connects the fields to the company database and prepares the scratch one. The order counts: the
// local path must be known first, then the Listini_R table is created there, and only then are the
// database opened and the grid pointed at it.
void Listini::dopoCaricamento(const QString& percorso) {
    SettaMaschere(ge_);
    for (Rt* r : {aggiungiCliente_, codiceRiga_, daCodiceRiga_, aaCodiceRiga_})
        r->setDatabaseName(percorso);
    grCliListino_->setDatabaseName(percorso);
    percorsoLocale_ = ge_.NomeDbLocale(1, kFinestra);
    dbDitta()->CreaRs(percorsoLocale_, QStringLiteral("Listini_R"), QStringLiteral("Cod"));
    dbLocale_ = ge_.E().OpenDatabase(percorsoLocale_, &ge_);
    grigliaRighe_->setDatabaseName(percorsoLocale_);
    grigliaRighe_->setRecordSource(kSqlRighe);
    // The proposed import range is the whole product archive: an empty start and, as end, the last
    // code that UltimoValore finds.
    daCodiceRiga_->setValue(QString());
    aaCodiceRiga_->setValue(
        ge_.UltimoValore(*dbDitta(), QStringLiteral("CodiciRiga"), QStringLiteral("cod")).toString());
    CaricaClientiListino();
}

// Both grids are closed before dbLocale_, since the rows grid reads the same local file. The test
// on dbLocale_ covers a window unloaded before dopoCaricamento opened it.
void Listini::Form_Unload() {
    FinestraArchivio::Form_Unload();
    grigliaRighe_->ChiudeDb();
    grCliListino_->ChiudeDb();
    if (dbLocale_)
        dbLocale_->mClose();
}

// Chooses where the rows come from. In a duplication righe_ has already been filled by
// Sdoppia_Click and must not be read again; otherwise a new list starts with no rows and an
// existing one is read from the company database by its stored code.
void Listini::mostraScheda() {
    if (sdoppiamento_) {
        // The copy shows the model's header and rows under the model's code, to be changed before saving.
        cod_->setValue(codiceModello_);
        findChild<IDati*>(QStringLiteral("DescrizioneI"))->setValue(modello_.value(QStringLiteral("Descrizione")));
    } else {
        righe_ = nuovoRecord() ? RigheListino{}
                               : LeggeRigheListino(*dbDitta(), windows::RegoleCodici::codiceDi(memorizzata()));
    }
    // An editor or function panel left open would refer to the previous list, so both are hidden
    // before the new rows are shown.
    frameRiga_->hide();
    sstab3_->hide();
    mostraRighe();
}

// In a duplication the card is a new record, yet the caption names the model. With code ABC it
// reads "listino ABC".
QString Listini::captionScheda() const {
    if (sdoppiamento_)
        return descrizione().prefisso + codiceModello_;
    return FinestraArchivio::captionScheda();
}

bool Listini::puoProseguire() {
    // A true answer from RigaAperta stops the operation, so a row still being edited is not left
    // out of the list.
    if (ge_.RigaAperta(frameRiga_, {}, true))
        return false;
    // The rules do not see the window's vector by themselves. The rows are passed here, as they
    // stand at this moment, so any change to righe_ has to come before.
    regole_->setRighe(righe_);
    return true;
}

// Brings the window back to no open list. Clearing sdoppiamento_ makes the next card read its own
// rows, and righe_ is emptied before the scratch table is written so that the grid ends up empty
// too.
void Listini::dopoChiusura() {
    sdoppiamento_ = false;
    righe_.clear();
    if (dbLocale_) {
        ScriveRigheLocali(*dbLocale_, righe_);
        grigliaRighe_->Refresh(true);
    }
    frameRiga_->hide();
    CaricaClientiListino();
}

// Call this after every change to righe_, because the grid reads the scratch table and not the
// vector. The table must be written before the refresh. A valid posi then moves the grid to that
// row; without it no position is asked.
void Listini::mostraRighe(const QVariant& posi) {
    ScriveRigheLocali(*dbLocale_, righe_);
    grigliaRighe_->Refresh(true);
    if (posi.isValid())
        grigliaRighe_->SettaText1(posi);
}

// The default button is No (index 1) unless the caller asks for Yes (index 0), so pressing Enter
// on a delete or price question does not confirm it. Anything other than an explicit Yes counts as
// a refusal.
bool Listini::chiede(const QString& domanda, bool siPredefinito) {
    return platform::dialogs().message(domanda, ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None,
                                       siPredefinito ? 0 : 1) == platform::Answer::Yes;
}

// ---- tab 0

void Listini::Sdoppia_Click() {
    const QString modello = rt1()->Value().toString();
    if (modello.isEmpty())
        return;
    // The model is opened like any other list, so that its header and rows are loaded by the
    // normal path and can then be copied.
    Apri_Click();
    // With no card open, or with a new record in place of a stored list, there is no model to
    // copy.
    if (!schedaAperta() || nuovoRecord())
        return;
    // Header and code have to be taken while the model's card is still open.
    modello_ = digitata();
    codiceModello_ = windows::RegoleCodici::codiceDi(memorizzata());
    // dopoChiusura empties righe_ and clears sdoppiamento_. The rows are therefore set aside
    // before closing and put back after it, and the flag is raised only then, just ahead of
    // Nuovo_Click, so that mostraScheda shows the copy.
    RigheListino righe = righe_;
    ChiudeSchedaDati();
    righe_ = std::move(righe);
    sdoppiamento_ = true;
    Nuovo_Click();
}

void Listini::CaricaClientiListino() {
    // The list code is passed as a query parameter and is not joined into the SQL text, so quotes
    // in a code do no harm to the query.
    grCliListino_->setRecordSource(SorgenteClientiListino(), {rt1()->Value().toString()});
    grCliListino_->Refresh(true);
}

void Listini::ConfermaAggiungiCliente_Click() {
    // AssegnaListino receives chiede as a callback, so it can put a question to the user without
    // knowing this window. A returned Esito carries the message to show, and the customer grid is
    // then left as it was.
    const quendal::Esito e =
        AssegnaListino(ge_, *dbDitta(), rt1()->Value().toString(), aggiungiCliente_->Value().toString(),
                       [this](const QString& domanda) { return chiede(domanda); });
    if (e) {
        mostra(e->messaggio);
        return;
    }
    CaricaClientiListino();
}

void Listini::GrCliListino_Trovato(const QVariant& cliente) {
    const QString cod = cliente.toString();
    // The name is read only to make the question clear; the removal itself goes by the customer
    // code alone.
    const QString ragSoc =
        ge_.RicTabN(*dbDitta(), QStringLiteral("Clienti"), QStringLiteral("Cod"), cod, QStringLiteral("RagSoc1"))
            .toString();
    if (!chiede(QStringLiteral("Eliminare l'assegnazione del listino ") + rt1()->Value().toString() +
                QStringLiteral(" al cliente ") + cod + QLatin1Char(' ') + ragSoc))
        return;
    TogliListino(*dbDitta(), cod);
    CaricaClientiListino();
}

void Listini::Stampa_Click() {
    const QString listino = rt1()->Value().toString();
    if (listino.isEmpty())
        return;
    // Takes the rows from the company database by list code. Changes still held in righe_ are not
    // passed to the print.
    windows::stampa(ge_, {}, [&](Mpu& st) { StampaListino(st, ge_, *dbDitta(), listino, SettaMaschere(ge_).Prezzo); });
}

void Listini::EspXls_Click() {
    const QString listino = rt1()->Value().toString();
    if (listino.isEmpty())
        return;
    platform::WaitCursor attesa;
    // Declared before xls so that it is destroyed after it: the export object is given this host
    // in Apri.
    shell::HostStampa host(ge_);
    XlsCls xls;
    xls.Apri(host);
    EsportaListino(xls, ge_, *dbDitta(), listino);
}

// ---- rows

void Listini::PNuovaRiga_Click() {
    if (ge_.RigaAperta(frameRiga_, {}, true))
        return;
    RigaListino r;
    // The new row gets its position at once but no num, which ConfermaRiga_Click assigns. An
    // abandoned row therefore leaves righe_ untouched.
    r.Posi = NuovaPosizione(righe_);
    r.Dt = QDate::currentDate();
    ApreRiga(r);
}

void Listini::GrigliaRighe_Trovato(const QVariant& num) {
    if (ge_.RigaAperta(frameRiga_, {}, true))
        return;
    // A num that is not found opens nothing. The row is passed on by reference, and ApreRiga
    // copies it into rigaAperta_ before anything else.
    for (const RigaListino& r : righe_)
        if (r.num == num.toInt()) {
            ApreRiga(r);
            return;
        }
}

void Listini::ApreRiga(const RigaListino& r) {
    // Must come before the fields are filled. The Trovato handler of codiceRiga_ looks at
    // rigaAperta_.num to decide whether to propose the product's price, and would otherwise judge
    // by the row opened earlier.
    rigaAperta_ = r;
    const auto campo = [this](const char* nome) { return findChild<IDati*>(QString::fromLatin1(nome)); };
    campo("Posi")->setValue(r.Posi);
    codiceRiga_->setValue(r.CodiceRiga);
    // Price and discounts are set after the product code, so the row's own values replace anything
    // the code field may have proposed.
    campo("Prezzo")->setValue(QVariant::fromValue(r.Prezzo));
    campo("Sc1")->setValue(QVariant::fromValue(r.Sc1));
    campo("Sc2")->setValue(QVariant::fromValue(r.Sc2));
    campo("Sc3")->setValue(QVariant::fromValue(r.Sc3));
    campo("Prov")->setValue(QVariant::fromValue(r.Prov));
    campo("CodPrCli")->setValue(r.CodPrCli);
    // An invalid date is passed as an empty value, which leaves the field without a date.
    campo("Dt")->setValue(r.Dt.isValid() ? QVariant(r.Dt) : QVariant());
    nuovaVecchia_->setText(r.num == 0 ? QStringLiteral("nuova riga") : QString());
    sstab3_->hide();
    frameRiga_->show();
    if (r.num == 0)
        codiceRiga_->setFocus();
    else
        findChild<QPushButton*>(QStringLiteral("ConfermaRiga"))->setFocus();
}

void Listini::ConfermaRiga_Click() {
    const auto campo = [this](const char* nome) { return findChild<IDati*>(QString::fromLatin1(nome)); };
    // Starts from the opened row and overwrites what the editor shows, so num is carried over and
    // still tells a new row (0) from an existing one.
    RigaListino r = rigaAperta_;
    r.Posi = campo("Posi")->Value().toInt();
    r.CodiceRiga = codiceRiga_->Value().toString();
    r.Prezzo = importoDi(campo("Prezzo"));
    r.Sc1 = importoDi(campo("Sc1"));
    r.Sc2 = importoDi(campo("Sc2"));
    r.Sc3 = importoDi(campo("Sc3"));
    r.Prov = importoDi(campo("Prov"));
    r.CodPrCli = campo("CodPrCli")->Value().toString();
    r.Dt = campo("Dt")->Value().toDate();
    // The check runs on the finished row before righe_ is changed. If it fails, the editor stays
    // open with what was typed, ready to be corrected.
    if (const quendal::Esito e = ControllaRigaListino(r, righe_)) {
        mostra(e->messaggio);
        return;
    }
    if (r.num == 0) {
        // The number is given only once the row has passed the check, and is worked out from the
        // rows already present, so it must come before push_back.
        r.num = NuovoNumero(righe_);
        righe_.push_back(r);
    } else {
        for (RigaListino& x : righe_)
            if (x.num == r.num)
                x = r;
    }
    codiceRiga_->setValue(QString());
    // Passing the position brings the grid to the row just confirmed, wherever its Posi has placed
    // it.
    mostraRighe(r.Posi);
    frameRiga_->hide();
    findChild<QPushButton*>(QStringLiteral("PNuovaRiga"))->setFocus();
}

void Listini::EliminaRiga_Click() {
    if (!chiede(QStringLiteral("Conferma eliminazione RIGA ?")))
        return;
    // A row with num 0 was never added to righe_, so there is nothing to remove and closing the
    // editor is enough. For the others the removal is by num and touches the vector and the
    // scratch table, not the company database.
    if (rigaAperta_.num != 0) {
        std::erase_if(righe_, [this](const RigaListino& r) { return r.num == rigaAperta_.num; });
        mostraRighe();
        codiceRiga_->setValue(QString());
    }
    frameRiga_->hide();
    findChild<QPushButton*>(QStringLiteral("PNuovaRiga"))->setFocus();
}

void Listini::OrdinoPerCodice_Click() {
    // Here the default answer is Yes, unlike the other questions of this window.
    if (!chiede(QStringLiteral("ordino gli elementi inseriti per codice prodotto"), true))
        return;
    platform::WaitCursor attesa;
    OrdinaPerCodice(righe_);
    mostraRighe();
}

// ---- automatic functions

PrezzoProdotto Listini::prezzoScelto(QRadioButton* const (&opzioni)[4]) const {
    // Must keep the order in which creaFunzioni creates the buttons. With the third one checked, i
    // is 2 and the result is Prezzo3; with none checked it is Nessuno, which both callers treat as
    // a missing choice.
    const PrezzoProdotto prezzi[] = {PrezzoProdotto::Prezzo1, PrezzoProdotto::Prezzo2, PrezzoProdotto::Prezzo3,
                                     PrezzoProdotto::PrezzoIva};
    for (int i = 0; i < 4; ++i)
        if (opzioni[i]->isChecked())
            return prezzi[i];
    return PrezzoProdotto::Nessuno;
}

void Listini::ImportaDaProdotti_Click() {
    const PrezzoProdotto p = prezzoScelto(importa_);
    if (p == PrezzoProdotto::Nessuno) {
        mostra(QStringLiteral("selezionare prezzo 1,2,3..."));
        return;
    }
    const QString da = daCodiceRiga_->Value().toString();
    const QString a = aaCodiceRiga_->Value().toString();
    // The question repeats range and price as they will be used. The same da and a go to the
    // import, so what the user confirms is what is run.
    if (!chiede(QStringLiteral("Conferma Importazione automatica righe listino dall'anagrafica prodotti \nda codice ") +
                da + QStringLiteral("\n a codice ") + a + QStringLiteral("\nprezzo selezionato : ") +
                EtichettaPrezzo(p)))
        return;
    {
        platform::WaitCursor attesa;
        // Called by the import for a product code already in the list. A cancelled box counts as
        // an empty reply, and the question comes back until SceltaGiaPresente recognises the
        // answer; the box opens with "A" already filled in.
        const auto giaPresente = [](const QString& codice) {
            for (;;) {
                const std::optional<QString> risposta = platform::dialogs().input(
                    DomandaGiaPresente(codice), QStringLiteral("importazione listino da archivio prodotti"),
                    QStringLiteral("A"));
                if (const std::optional<QChar> scelta = SceltaGiaPresente(risposta.value_or(QString())))
                    return *scelta;
            }
        };
        ImportaDaProdotti(*dbDitta(), da, a, p, righe_, QDate::currentDate(), giaPresente);
        // Moves the grid to the end of the list, taking the next free position to be 10 after the
        // last. If NuovaPosizione gives 40, the grid is sent to 30.
        mostraRighe(NuovaPosizione(righe_) - 10);
    }
    mostra(QStringLiteral("Importazione effettuata"));
}

void Listini::PVariazionePrezzi_Click() {
    const int decimali = DecimaliPrezzo(ge_.readinifile(QStringLiteral("config"), QStringLiteral("DecP"), ge_.dbx));
    const BaseVariazione basi[] = {BaseVariazione::PrezzoAttuale, BaseVariazione::CostoDigitato,
                                   BaseVariazione::CostoUltimo};
    const QString testi[] = {QStringLiteral(" sul prezzo attuale"), QStringLiteral(" sul 'costo digitato'"),
                             QStringLiteral(" sull'ultimo costo")};
    // The index found here selects from both arrays above. Option2 gives 1, hence CostoDigitato
    // and the text " sul 'costo digitato'"; -1 means that nothing is checked and must not reach
    // the arrays.
    int scelta = -1;
    for (int i = 0; i < 3; ++i)
        if (variazione_[i]->isChecked())
            scelta = i;
    if (scelta < 0) {
        mostra(QStringLiteral("selezionare un opzione 'ricalcolo ...'"));
        return;
    }
    const Money perc = importoDi(percAumPr_);
    if (!chiede(QStringLiteral("Conferma aggiornamento del prezzo \nin percentuale ") + perc.toItalian(2) +
                QLatin1Char('\n') + testi[scelta]))
        return;
    QStringList senzaCosto;
    {
        platform::WaitCursor attesa;
        // Prices change directly in righe_, so the list keeps them only if it is then saved. The
        // codes returned are those of products without a cost, whose price stays as it was.
        senzaCosto = VariaPrezzi(*dbDitta(), ge_.Anno, basi[scelta], perc, decimali, righe_);
        mostraRighe();
    }
    // Reported after the inner block, when the wait cursor has already been released. The closing
    // message follows in either case, since the other rows may have been changed.
    if (!senzaCosto.isEmpty())
        mostra(QStringLiteral("prezzo non variato per i prodotti senza costo:\n") +
               senzaCosto.join(QStringLiteral(", ")));
    mostra(QStringLiteral("Variazione prezzi effettuata"));
}

void Listini::PVariazionePrezziProdotti_Click() {
    const PrezzoProdotto p = prezzoScelto(prodotti_);
    if (p == PrezzoProdotto::Nessuno) {
        mostra(QStringLiteral("selezionare prezzo 1,2,3..."));
        return;
    }
    if (!chiede(QStringLiteral("Conferma aggiornamento del ") + EtichettaPrezzo(p) +
                QStringLiteral(" su anagrafica prodotti in base ai prezzi impostati su questo listino")))
        return;
    std::optional<QStringList> avvisi;
    {
        platform::WaitCursor attesa;
        // Works in the opposite direction to the import: prices go from the list to the product
        // archive. It is given righe_ as the window holds it, so changes to the list that are not
        // yet saved count too.
        avvisi = AggiornaPrezziProdotti(ge_, *dbDitta(), righe_, p);
    }
    // No value means the update did not go through, and the window ends without a success message.
    // An empty list is a different case: there are no warnings and the final message appears.
    if (!avvisi)
        return;
    for (const QString& a : *avvisi)
        mostra(a);
    mostra(QStringLiteral("Variazione prezzi effettuata"));
}

} // namespace items
