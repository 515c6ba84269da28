/*
 * Runs the window for declaration lines: exports to Excel, income links of the accounts, import of
 * links from another company, and editing of a line with its VAT codes. Controls are built in the
 * constructor, while databases are attached only in dopoCaricamento and released in Form_Unload.
 * The rows of the open line live in righe_ and are copied to a local scratch table for the grid;
 * they reach the company database only when puoProseguire hands them to the rules for a save.
 * Exports and imports are delegated to functions that receive the open databases and the options
 * chosen here.
 */
#include "Contabilita/vatcodes/Righi.h"

#include "Contabilita/deferred/ArchivioOrigine.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/vatregisters/GiroSospIva.h"
#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/SqlText.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Cripta.h"
#include "Globale/Globale.h"
#include "Globale/SelezioneArchivi.h"
#include "Mpu/XlsCls.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/RsData/RsData.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/Letterale.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/WaitCursor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace vatcodes {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

using platform::s;

const QString kFinestra = s("Righi");
// The scratch table has the same name as the company's table, but lives in the local database.
const QString kRighe = s("Righi_R");
// The rows grid reads the scratch copy with this query of its own.
const QString kSqlRighe = s("SELECT Posi AS posi, CodIva, num FROM Righi_R ORDER BY Posi, num");
const char* const kAnnuale =
    "Attenzione: bisogna prima aver stampato il 'riepilogo annuale'\r\ntramite 'stampa registro "
    "iva unico'\r\n\r\n\r\n";

// Gives the general archive window what is particular to this one: table, captions, prefixes and
// the source of the search list.
windows::FinestraArchivio::Descrizione descrizioneRighi() {
    windows::FinestraArchivio::Descrizione d;
    d.finestra = kFinestra;
    d.caption = s("Dichiarazioni Iva e Redditi");
    d.tabella = s("Righi");
    d.nuovo = s("nuovo rigo");
    d.prefisso = s("rigo ");
    d.descr1 = s("Descrizione");
    d.captionRt1 = s("Rigo");
    d.sorgenteRt1 = s("ZRighi");
    return d;
}

// Sets the object name along with the title. Names matter in this window: some buttons are fetched
// by name, and the income fields use theirs as the key of the link they hold.
QGroupBox* riquadro(QWidget* parent, const char* nome, const QString& titolo) {
    auto* g = new QGroupBox(titolo, parent);
    g->setObjectName(s(nome));
    return g;
}

} // namespace

// Only builds the controls of the two pages. No database is used yet, so nothing called from here
// may read one.
Righi::Righi(Globale& ge, QWidget* parent) : FinestraArchivio(ge, descrizioneRighi(), parent) {
    creaInizio(paginaApertura());
    auto* dati = paginaDati();
    creaDati(dati);
}

Righi::~Righi() = default;

// ---- tab 0: the declaration functions

void Righi::creaInizio(QWidget* pagina) {
    QVBoxLayout* l = pagina0();
    auto* testo = new QLabel(s("Queste funzioni non compilano i modelli delle dichiarazioni ma forniscono parte degli "
                               "importi sotto forma di tabelle Excel, una volta impostati i collegamenti con il piano "
                               "dei conti e con i codici iva. La ditta di esempio contiene degli esempi."),
                             pagina);
    testo->setObjectName(s("Label1"));
    testo->setWordWrap(true);
    l->addWidget(testo);

    auto* iva = riquadro(pagina, "Frame2", s("Dichiarazione e Comunicazione annuale IVA"));
    auto* li = new QVBoxLayout(iva);
    auto* command15 = nuovoPulsante(
        iva, s("Command15"), s("Totali Iva annuali suddiviso per registro iva ed elenco liquidazioni effettuate"));
    // Read only by Command3_Click, when the amounts are exported.
    dettReg_ = new QCheckBox(s("Anche dettaglio registrazioni"), iva);
    dettReg_->setObjectName(s("DettReg"));
    auto* command3 = nuovoPulsante(iva, s("Command3"),
                                   s("Calcolo IMPORTI\nper dichiarazione e comunicazione iva\ned esporto in excel"));
    auto* command11 = nuovoPulsante(iva, s("Command11"), s("Elenco di controllo collegamenti righi > codici iva"));
    auto* command2 = nuovoPulsante(iva, s("Command2"), s("Elenco di contollo collegamenti codici iva > righi"));
    for (QWidget* w : std::initializer_list<QWidget*>{command15, dettReg_, command3, command11, command2})
        li->addWidget(w);

    auto* redditi = riquadro(pagina, "Frame3", s("Redditi"));
    auto* lr = new QVBoxLayout(redditi);
    auto* contribuente = new QHBoxLayout;
    // The two sets of radio buttons share one parent, and Qt makes such buttons exclude each other
    // unless they are grouped. Without separate groups, choosing the regime would clear the kind
    // of taxpayer.
    auto* gruppoContribuente = new QButtonGroup(redditi);
    persFis_ = new QRadioButton(s("Persone Fisiche"), redditi);
    socPers_ = new QRadioButton(s("Società di persone"), redditi);
    socCap_ = new QRadioButton(s("Società di capitali"), redditi);
    using Opzione = std::pair<QRadioButton*, const char*>;
    for (auto [o, nome] :
         std::initializer_list<Opzione>{{persFis_, "PersFis"}, {socPers_, "SocPers"}, {socCap_, "SocCap"}}) {
        o->setObjectName(s(nome));
        gruppoContribuente->addButton(o);
        contribuente->addWidget(o);
        // clicked comes from the user and not from setChecked, so code that sets a button itself
        // must call Opt afterwards.
        connect(o, &QRadioButton::clicked, this, &Righi::Opt);
    }
    lr->addLayout(contribuente);
    auto* regime = new QHBoxLayout;
    auto* gruppoRegime = new QButtonGroup(redditi);
    sempl_ = new QRadioButton(s("Semplificata"), redditi);
    ord_ = new QRadioButton(s("Ordinaria"), redditi);
    for (auto [o, nome] : std::initializer_list<Opzione>{{sempl_, "Sempl"}, {ord_, "Ord"}}) {
        o->setObjectName(s(nome));
        gruppoRegime->addButton(o);
        regime->addWidget(o);
    }
    lr->addLayout(regime);
    auto* command7 = nuovoPulsante(redditi, s("Command7"), s("Modifica collegamenti con piano dei conti"));
    auto* command5 = nuovoPulsante(redditi, s("Command5"),
                                   s("Calcolo IMPORTI  per redditi\nin base ai collegamenti con il piano dei conti\ned "
                                     "esporto in excel"));
    auto* command9 =
        nuovoPulsante(redditi, s("Command9"), s("Elenco di controllo collegamenti piano dei conti > redditi"));
    for (QWidget* w : std::initializer_list<QWidget*>{command7, command5, command9})
        lr->addWidget(w);

    auto* riga = new QHBoxLayout;
    riga->addWidget(iva, 1);
    riga->addWidget(redditi, 1);
    l->addLayout(riga);
    auto* command1 = nuovoPulsante(pagina, s("Command1"), s("Importazione collegamenti da altra ditta"));
    l->addWidget(command1, 0, Qt::AlignLeft);
    // The two panels are placed on this same page but start hidden; Command7 and Command1 show
    // them. The stretch is added after them so that they open directly below the buttons.
    creaCollegamentiConti(pagina);
    creaImportazione(pagina);
    l->addStretch(1);

    connect(command15, &QPushButton::clicked, this, &Righi::Command15_Click);
    connect(command3, &QPushButton::clicked, this, &Righi::Command3_Click);
    connect(command11, &QPushButton::clicked, this, &Righi::Command11_Click);
    connect(command2, &QPushButton::clicked, this, &Righi::Command2_Click);
    connect(command7, &QPushButton::clicked, this, &Righi::Command7_Click);
    connect(command5, &QPushButton::clicked, this, &Righi::Command5_Click);
    connect(command9, &QPushButton::clicked, this, &Righi::Command9_Click);
    connect(command1, &QPushButton::clicked, this, &Righi::Command1_Click);
}

// Builds a grid of accounts with a nested panel holding one field for each income link. Both
// panels stay hidden until they are needed: the outer one on Command7, the inner one when an
// account is opened.
void Righi::creaCollegamentiConti(QWidget* pagina) {
    frame7_ = riquadro(pagina, "Frame7", s("Modifica collegamenti piano dei conti > redditi"));
    auto* l = new QVBoxLayout(frame7_);
    gridConti_ = new Grid(frame7_, s("GridConti"));
    gridConti_->setCampoIngresso(s("cod"));
    gridConti_->setCampoRitorno(s("Cod"));
    l->addWidget(gridConti_, 1);
    auto* nota = new QLabel(s("doppio click nella griglia sopra per modificare i collegamenti"), frame7_);
    l->addWidget(nota);
    frame8_ = riquadro(frame7_, "Frame8", QString());
    auto* griglia = new QGridLayout(frame8_);
    const char* const colonne[] = {"Persone Fisiche", "Società di Persone", "Società di Capitali"};
    for (int c = 0; c < 3; ++c)
        griglia->addWidget(new QLabel(s(colonne[c]), frame8_), 0, c);
    const QStringList& tutti = tuttiCampiRedditi();
    for (int i = 0; i < tutti.size(); ++i) {
        const QString& nome = tutti[i];
        // The caption is what follows the first underscore, so "AB_12" shows "12". With no
        // underscore, indexOf gives -1 and the whole name is shown.
        const QString didascalia = nome.mid(nome.indexOf(u'_') + 1);
        IDati* f = nuovoCampo(frame8_, nome, didascalia);
        f->setMaxLength(20);
        // The fields are kept in the order of the names. GridConti_Trovato and Command8_Click go
        // through this list to fill and read them, matching values by object name.
        campiConto_.push_back(f);
        // Row 0 holds the headings and each column takes six fields: index 7 goes to row 2 of
        // column 1 and index 13 to row 2 of column 2. The order of tuttiCampiRedditi must
        // therefore follow the three headings.
        griglia->addWidget(f, 1 + (i < 12 ? i % 6 : i - 12), i / 6);
    }
    auto* command8 = nuovoPulsante(frame8_, s("Command8"), s("Conferma"));
    griglia->addWidget(command8, 7, 2);
    l->addWidget(frame8_);
    auto* command10 = nuovoPulsante(frame7_, s("Command10"), s("Chiudi"));
    l->addWidget(command10, 0, Qt::AlignLeft);
    pagina0()->addWidget(frame7_);
    frame7_->hide();
    frame8_->hide();
    connect(gridConti_, &Grid::Trovato, this, &Righi::GridConti_Trovato);
    connect(command8, &QPushButton::clicked, this, &Righi::Command8_Click);
    // The open account is released before the panel is hidden, so that closing the panel does not
    // leave it held.
    connect(command10, &QPushButton::clicked, this, [this] {
        chiudeCollegamentiConti();
        frame7_->hide();
    });
}

// Builds the import panel, with the list of companies, the two choices, both ticked at the start,
// and a nested panel for the errors. Closing it only hides it, since no account or archive stays
// open between clicks.
void Righi::creaImportazione(QWidget* pagina) {
    frame9_ = riquadro(pagina, "Frame9", s("Importazione collegamenti"));
    auto* l = new QVBoxLayout(frame9_);
    l->addWidget(new QLabel(s("Selezione ditta dalla quale importare"), frame9_));
    file1_ = new QListWidget(frame9_);
    file1_->setObjectName(s("File1"));
    l->addWidget(file1_);
    importaIva_ = new QCheckBox(s("Importa collegamenti per dichiaraz.iva"), frame9_);
    importaIva_->setObjectName(s("ImportaIva"));
    importaIva_->setChecked(true);
    importaRedditi_ = new QCheckBox(s("Importa collegamenti per redditi"), frame9_);
    importaRedditi_->setObjectName(s("ImportaRedditi"));
    importaRedditi_->setChecked(true);
    l->addWidget(importaIva_);
    l->addWidget(importaRedditi_);
    auto* label8 = new QLabel(s("L'importazione è fattibile se il piano dei conti ed i codici iva sono uguali o almeno "
                                "non ci sono grosse differenze. "),
                              frame9_);
    label8->setWordWrap(true);
    l->addWidget(label8);
    auto* pulsanti = new QHBoxLayout;
    auto* command13 = nuovoPulsante(frame9_, s("Command13"), s("Conferma importazione"));
    auto* command12 = nuovoPulsante(frame9_, s("Command12"), s("Chiudi"));
    pulsanti->addWidget(command13);
    pulsanti->addWidget(command12);
    pulsanti->addStretch(1);
    l->addLayout(pulsanti);
    frame10_ = riquadro(frame9_, "Frame10", QString());
    auto* l10 = new QVBoxLayout(frame10_);
    auto* label7 = new QLabel(s("errori di importazione (dovranno essere corretti manualmente inserendo i codici e "
                                "collegamenti mancanti)"),
                              frame10_);
    label7->setWordWrap(true);
    l10->addWidget(label7);
    list1_ = new QListWidget(frame10_);
    list1_->setObjectName(s("List1"));
    l10->addWidget(list1_);
    auto* command14 = nuovoPulsante(frame10_, s("Command14"), s("Salva errori di importazione"));
    l10->addWidget(command14, 0, Qt::AlignLeft);
    l->addWidget(frame10_);
    pagina0()->addWidget(frame9_);
    frame9_->hide();
    connect(command13, &QPushButton::clicked, this, &Righi::Command13_Click);
    connect(command12, &QPushButton::clicked, frame9_, &QWidget::hide);
    connect(command14, &QPushButton::clicked, this, &Righi::Command14_Click);
}

// ---- tab 1: the open line

void Righi::creaDati(QWidget* pagina) {
    auto* l = new QVBoxLayout(pagina);
    cod_ = windows::campoDati(pagina, "cod", s("Codice"));
    cod_->setMaiuscolo(true);
    // The control is named "cod" while the column is Cod, so the field name is given explicitly.
    cod_->setNomeCampoField(s("Cod"));
    cod_->setMaxLength(49);
    l->addWidget(cod_);
    IDati* modello = windows::campoDati(pagina, "Modello", s("Modello"));
    modello->setMaxLength(50);
    l->addWidget(modello);
    IDati* descrizione = windows::campoDati(pagina, "Descrizione", s("Descrizione"), 14);
    descrizione->setMinimumWidth(descrizione->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
    l->addWidget(descrizione);
    // One character is accepted here; whether it is a valid side is checked when the focus leaves
    // and again by the rules at the save.
    vendAcq_ = windows::campoDati(pagina, "VendAcq", s("V=registri vendite  A=registri acquisti  vuoto=tutti"));
    vendAcq_->setMaxLength(1);
    l->addWidget(vendAcq_);
    shell::OpzioniRicerca oColl;
    oColl.descr1 = QString();
    oColl.legato = true;
    collegamento_ = nuovaRicerca(pagina, s("Collegamento"), s("Collegamento"), s("RighiCollegamento"), oColl);
    // The kind of link is shown but cannot be chosen by the user. It comes from the stored line,
    // or from mostraScheda for a new one.
    collegamento_->setEnabled(false);
    l->addWidget(collegamento_);

    frameCodiciIva_ = riquadro(pagina, "FrameCodiciIva", s("elenco codici iva collegati"));
    auto* lf = new QVBoxLayout(frameCodiciIva_);
    grigliaRighe_ = new Grid(frameCodiciIva_, s("GrigliaRighe"));
    // The user searches by position, but the grid returns num. Two rows can share a position,
    // while num identifies a single row of the held list.
    grigliaRighe_->setCampoIngresso(s("posi"));
    grigliaRighe_->setCampoRitorno(s("num"));
    grigliaRighe_->setAdattaColonne(true);
    lf->addWidget(grigliaRighe_, 1);
    auto* pNuovaRiga = nuovoPulsante(frameCodiciIva_, s("PNuovaRiga"), s("Nuova Riga"));
    lf->addWidget(pNuovaRiga, 0, Qt::AlignLeft);
    frameRiga_ = riquadro(frameCodiciIva_, "FrameRiga", QString());
    auto* lr = new QHBoxLayout(frameRiga_);
    shell::OpzioniRicerca oIva;
    oIva.lunCod = 6;
    codIva_ = nuovaRicerca(frameRiga_, s("CodIva"), s("Codice Iva"), s("CodiciIva"), oIva);
    posi_ = nuovoCampo(frameRiga_, s("Posi"), s("Posi"), 10);
    auto* confermaRiga = nuovoPulsante(frameRiga_, s("ConfermaRiga"), s("Conferma Riga"));
    auto* eliminaRiga = nuovoPulsante(frameRiga_, s("EliminaRiga"), s("Elimina Riga"));
    for (QWidget* w : std::initializer_list<QWidget*>{codIva_, posi_, confermaRiga, eliminaRiga})
        lr->addWidget(w);
    lf->addWidget(frameRiga_);
    frameRiga_->hide();
    l->addWidget(frameCodiciIva_, 1);

    // A side other than V, A or nothing keeps the focus in the field, without a message.
    connect(vendAcq_, &IDati::LostFocus, this, [this] {
        // The focus is moved back only once control returns to the event loop, because the change
        // of focus is still under way inside this handler. With the field as context object, the
        // pending call is dropped if the field is destroyed first.
        if (!latoValido(vendAcq_->Value().toString()))
            QTimer::singleShot(0, vendAcq_, [this] { vendAcq_->SetFocus(); });
    });
    connect(pNuovaRiga, &QPushButton::clicked, this, &Righi::PNuovaRiga_Click);
    connect(confermaRiga, &QPushButton::clicked, this, &Righi::ConfermaRiga_Click);
    connect(eliminaRiga, &QPushButton::clicked, this, &Righi::EliminaRiga_Click);
    connect(grigliaRighe_, &Grid::Trovato, this, &Righi::GrigliaRighe_Trovato);
}

// ---- the window's life

std::unique_ptr<windows::RegoleCodici> Righi::creaRegole(Mdb& db) {
    // The caller owns the rules; regole_ is a plain pointer kept to reach the functions of
    // RegoleRighi that the base type does not have. It is valid only as long as the returned
    // object lives.
    auto r = std::make_unique<RegoleRighi>(ge_, db);
    regole_ = r.get();
    return r;
}

// Runs when the company database is open: gives its path to the searches and the accounts grid,
// creates the holder of the open account and prepares the scratch table. The functions that show
// or edit rows need dbLocale_, which is set here.
void Righi::dopoCaricamento(const QString& percorso) {
    collegamento_->setDatabaseName(percorso);
    codIva_->setDatabaseName(percorso);
    gridConti_->setDatabaseName(percorso);
    contoAperto_ = std::make_unique<CollegamentiConto>(*dbDitta());
    // The grid reads a local copy of Righi_R instead of the company's table, so rows added,
    // changed or removed can be displayed before the line is saved.
    percorsoLocale_ = ge_.NomeDbLocale(1, kFinestra);
    dbDitta()->CreaRs(percorsoLocale_, kRighe, s("Cod"));
    dbLocale_ = ge_.E().OpenDatabase(percorsoLocale_, &ge_);
    grigliaRighe_->setDatabaseName(percorsoLocale_);
    grigliaRighe_->setRecordSource(kSqlRighe);
    // Setting the buttons from code emits no click, so Opt is called by hand to bring the regime
    // buttons into line with the choice.
    persFis_->setChecked(true);
    sempl_->setChecked(true);
    Opt();
}

// contoAperto_ works on a reference to the company database, which is why it goes first. The grids
// and the scratch database have connections of their own and are closed afterwards; dbLocale_ is
// null if loading never got that far.
void Righi::Form_Unload() {
    contoAperto_.reset(); // before the company database closes
    FinestraArchivio::Form_Unload();
    grigliaRighe_->ChiudeDb();
    gridConti_->ChiudeDb();
    if (dbLocale_)
        dbLocale_->mClose();
}

// Forgets the rows of the closed line and empties the grid, so that the next line does not start
// with them. The scratch database is tested because it may not have been opened yet.
void Righi::dopoChiusura() {
    righe_.clear();
    if (dbLocale_)
        mostraRighe();
    frameRiga_->hide();
}

// Loads the rows of the line just shown into righe_; a new line, or one without a code, starts
// with none. From here on the edits work on this copy until the save.
void Righi::mostraScheda() {
    const QString codice = cod_->Value().toString();
    righe_ = nuovoRecord() || codice.isEmpty() ? std::vector<RigaRigo>{} : RegoleRighi::leggeRighe(*dbDitta(), codice);
    mostraRighe();
    // A new line gets the link kind CodiciIva. This must come before the next statement, which
    // reads the field to decide whether the rows can be edited.
    if (nuovoRecord())
        collegamento_->setValue(s("CodiciIva"));
    frameCodiciIva_->setEnabled(RegoleRighi::righeModificabili(collegamento_->Value().toString()));
    frameRiga_->hide();
}

// Only the first line of the description is used: code VE1 with "Vendite", a line break and
// "Italia" gives "rigo VE1 Vendite". Without a line break, indexOf gives -1 and left returns the
// whole text.
QString Righi::captionScheda() const {
    if (nuovoRecord())
        return descrizione().nuovo;
    const QString descr = campo<IDati>(s("Descrizione"))->Value().toString();
    return s("rigo ") + cod_->Value().toString() + u' ' + descr.left(descr.indexOf(u'\n')).remove(u'\r');
}

// Refuses while a row is still being edited, since its typed values are not in righe_ yet.
// Otherwise it hands the rules a copy of the rows; without this step a save would store the rows
// given earlier.
bool Righi::puoProseguire() {
    if (ge_.RigaAperta(frameRiga_, {}, true))
        return false;
    regole_->setRighe(righe_);
    return true;
}

// The scratch copy the rows grid reads, written again from the held rows.
void Righi::mostraRighe() {
    // The same order as kSqlRighe, by position and then num, so the held list and the grid agree.
    // Rows at positions 20, 10, 10 with num 1, 3, 2 end as num 2, 3, 1.
    std::stable_sort(righe_.begin(), righe_.end(), [](const RigaRigo& a, const RigaRigo& b) {
        return std::tie(a.Posi, a.num) < std::tie(b.Posi, b.num);
    });
    // The table is emptied and filled again from scratch, so additions, changes and deletions need
    // no separate handling. Cod stays blank because the copy holds the rows of one line only.
    dbLocale_->Execute(s("DELETE FROM Righi_R"));
    for (const RigaRigo& r : righe_)
        dbLocale_->Execute(s("INSERT INTO Righi_R (num, Cod, Posi, CodIva) VALUES (?, '', ?, ?)"),
                           {r.num, r.Posi, r.CodIva});
    grigliaRighe_->Refresh(true);
}

// A row already open must be confirmed or deleted first, or its typed values would be overwritten.
// rigaNuova_ is set before ApreRiga, which depends on it to choose between a new row and an
// existing one.
void Righi::PNuovaRiga_Click() {
    if (ge_.RigaAperta(frameRiga_, {}, true))
        return;
    rigaNuova_ = true;
    ApreRiga(0);
}

// Receives the num of the chosen row, not its position, and applies the same rule about a row
// still open.
void Righi::GrigliaRighe_Trovato(const QVariant& num) {
    if (ge_.RigaAperta(frameRiga_, {}, true))
        return;
    rigaNuova_ = false;
    ApreRiga(num.toInt());
}

// Fills the row panel from rigaAperta_, the copy that confirmation and deletion later refer to.
// For a new row the argument is ignored.
void Righi::ApreRiga(qint32 num) {
    if (rigaNuova_) {
        // A new row gets the highest num plus one: with nums 4 and 9 at positions 10 and 20 it
        // becomes num 10 at position 30. The number only has to be unique within the held list,
        // because it is not stored with the line.
        qint32 massimo = 0;
        for (const RigaRigo& r : righe_)
            massimo = std::max(massimo, r.num);
        rigaAperta_ = RigaRigo{massimo + 1, RegoleRighi::nuovaPosizione(righe_), QString()};
    } else {
        const auto it = std::find_if(righe_.begin(), righe_.end(), [num](const RigaRigo& r) { return r.num == num; });
        // If the row is no longer in the list the panel is not opened and rigaAperta_ keeps its
        // former value.
        if (it == righe_.end())
            return;
        rigaAperta_ = *it;
    }
    codIva_->setValue(rigaAperta_.CodIva);
    posi_->setValue(rigaAperta_.Posi);
    frameRiga_->show();
    // A new row starts from the VAT code, still to be typed; an existing one starts from the
    // confirm button, so it can be confirmed at once.
    if (rigaNuova_)
        codIva_->SetFocus();
    else
        campo<QPushButton>(s("ConfermaRiga"))->setFocus();
}

// Works on a copy, so a refusal leaves rigaAperta_ with the original position for the next attempt
// and the panel open with what was typed. Nothing is written to the company database here.
void Righi::ConfermaRiga_Click() {
    RigaRigo r = rigaAperta_;
    r.CodIva = codIva_->Value().toString().trimmed();
    r.Posi = posi_->Value().toInt();
    // The stored position tells the rule whether the position was changed; a new row has none and
    // passes 0.
    if (Esito rifiuto = RegoleRighi::confermaRiga(r, rigaNuova_ ? 0 : rigaAperta_.Posi, righe_)) {
        platform::dialogs().message(rifiuto->messaggio, ge_.captionPrincipale());
        return;
    }
    // Replaces the row with the same num, or just adds it when it is new and nothing matches. The
    // place at the end does not matter, as mostraRighe sorts the list again.
    std::erase_if(righe_, [&r](const RigaRigo& x) { return x.num == r.num; });
    righe_.push_back(r);
    mostraRighe();
    // Moves the grid to the confirmed row, after the refresh has reloaded it.
    grigliaRighe_->SettaText1(r.Posi);
    frameRiga_->hide();
    campo<QPushButton>(s("PNuovaRiga"))->setFocus();
}

void Righi::EliminaRiga_Click() {
    if (platform::dialogs().message(s("Conferma eliminazione RIGA ?"), ge_.captionPrincipale(),
                                    platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes)
        return;
    // A new row enters righe_ only when confirmed, so dropping it just closes the panel. An
    // existing one is removed from the held list, and from the company database at the next save.
    if (!rigaNuova_) {
        std::erase_if(righe_, [this](const RigaRigo& x) { return x.num == rigaAperta_.num; });
        mostraRighe();
    }
    frameRiga_->hide();
    campo<QPushButton>(s("PNuovaRiga"))->setFocus();
}

// ---- the exports

bool Righi::chiede(const QString& domanda) {
    // Any answer other than Yes, such as closing the dialog, counts as a refusal.
    return platform::dialogs().message(domanda, ge_.captionPrincipale(), platform::Buttons::YesNo,
                                       platform::Icon::Question, 1) == platform::Answer::Yes;
}

// Common frame of the exports: the wait cursor and the Excel object last for one call. Only
// database errors stop here; any other exception goes on to the caller.
template <class F> void Righi::esporta(F&& f) {
    platform::WaitCursor attesa;
    try {
        XlsCls xls;
        f(xls);
    } catch (const corvasto::DbError&) {
        // The database library has told the user; nothing of this export was stored.
    }
}

// Unlike the other exports, this one also passes the choice of including the detail of the
// registrations.
void Righi::Command3_Click() {
    if (!chiede(s(kAnnuale) + s("Verra creata una tabella Excel con gli importi\r\n\r\n Proseguo ?")))
        return;
    esporta([&](XlsCls& xls) { esportaImportiIva(ge_, *dbDitta(), xls, ge_.Anno, dettReg_->isChecked()); });
}

void Righi::Command15_Click() {
    if (!chiede(s(kAnnuale) + s("Verra creata una tabella Excel con i totali\r\n\r\n Proseguo ?")))
        return;
    esporta([&](XlsCls& xls) { esportaTotaliIva(ge_, *dbDitta(), xls, ge_.Anno); });
}

void Righi::Command11_Click() {
    if (!chiede(s("Verra creata una tabella Excel per controllare i collegamenti righi dichiarazione iva > codici "
                  "iva\n\n Proseguo ?")))
        return;
    esporta([&](XlsCls& xls) { esportaControlloRighi(ge_, *dbDitta(), xls, ge_.Anno); });
}

void Righi::Command2_Click() {
    if (!chiede(s("Verra creata una tabella Excel per controllare i collegamenti codici iva > Righi\n\n Proseguo ?")))
        return;
    esporta([&](XlsCls& xls) { esportaControlloCodiciIva(ge_, *dbDitta(), xls, ge_.Anno); });
}

void Righi::Command5_Click() {
    if (!chiede(s("Verra creata una tabella Excel con gli importi\n\n Proseguo ?")))
        return;
    // The columns to export follow the radio buttons as they stand at the moment of the click.
    esporta([&](XlsCls& xls) { esportaRedditi(ge_, *dbDitta(), xls, ge_.Anno, SettaNomiCampi()); });
}

void Righi::Command9_Click() {
    if (!chiede(s("Verra creata una tabella Excel per controllare i collegamenti piano dei conti > redditi\n\n "
                  "Proseguo ?")))
        return;
    esporta([&](XlsCls& xls) { esportaControlloConti(ge_, *dbDitta(), xls, ge_.Anno, SettaNomiCampi()); });
}

// Companies with share capital are limited to the ordinary regime, so it is selected and both
// choices are locked. Going back to another kind unlocks them but leaves Ordinaria selected,
// because the earlier choice is not remembered.
void Righi::Opt() {
    if (socCap_->isChecked()) {
        ord_->setChecked(true);
        sempl_->setEnabled(false);
        ord_->setEnabled(false);
    } else {
        sempl_->setEnabled(true);
        ord_->setEnabled(true);
    }
}

// Persone Fisiche is also the result when neither of the other two is selected. The regime is
// passed as a single flag, true for Ordinaria.
CampiRedditi Righi::SettaNomiCampi() const {
    const Contribuente c = socCap_->isChecked()    ? Contribuente::SocietaDiCapitali
                           : socPers_->isChecked() ? Contribuente::SocietaDiPersone
                                                   : Contribuente::PersoneFisiche;
    return campiRedditi(c, ord_->isChecked());
}

// ---- the income links of the accounts

void Righi::Command7_Click() {
    // An account left open from an earlier use is released before the list is loaded again, so the
    // panel starts with no account being edited.
    frame7_->show();
    chiudeCollegamentiConti();
    gridConti_->setRecordSource(s("zContiRedditi"));
    gridConti_->Refresh(true);
}

void Righi::GridConti_Trovato(const QVariant& cod) {
    // The holder exists only between dopoCaricamento and Form_Unload.
    if (!contoAperto_)
        return;
    // Another account chosen drops what was typed for the one open.
    const auto collegamenti = contoAperto_->Apre(cod.toString());
    if (!collegamenti) {
        frame8_->hide(); // deleted meanwhile, or open on another workstation
        return;
    }
    // Looking up with at requires an entry for each field name, so what Apre returns must cover
    // every name in tuttiCampiRedditi.
    for (IDati* f : campiConto_)
        f->setValue(collegamenti->at(f->objectName()));
    frame8_->setTitle(contoAperto_->conto());
    frame8_->show();
    campiConto_.front()->SetFocus();
}

void Righi::Command8_Click() {
    // Without an open account there is nothing to store, and the click is ignored.
    if (!contoAperto_ || !contoAperto_->aperto())
        return;
    // Taken before Conferma, so that moving the grid afterwards does not depend on what the holder
    // still contains once the account is stored.
    const QString cod = contoAperto_->conto();
    std::map<QString, QString> collegamenti;
    // Every field is sent, empty ones included, so clearing a field is passed on as an empty link.
    for (IDati* f : campiConto_)
        collegamenti[f->objectName()] = f->Value().toString();
    try {
        // On a database error the function returns before hiding the panel, so the typed values
        // remain and can be confirmed again.
        contoAperto_->Conferma(collegamenti);
    } catch (const corvasto::DbError&) {
        return; // shown by the database library; the account stays open
    }
    // The grid is refreshed first and then placed on the account just stored.
    gridConti_->Refresh(true);
    gridConti_->SettaText1(cod);
    frame8_->hide();
}

// Releases the account, if there is one, and hides its fields together, so the fields are not
// shown without an open account. It is used both on closing the panel and on opening it again.
void Righi::chiudeCollegamentiConti() {
    if (contoAperto_)
        contoAperto_->Rilascia();
    frame8_->hide();
}

// ---- the import of the links

void Righi::Command1_Click() {
    // Each opening starts afresh: the companies are listed again, and the errors of the previous
    // import are cleared and hidden.
    frame9_->show();
    frame10_->hide();
    file1_->clear();
    // The names are shown with .ini added; Command13_Click removes it again to obtain the company
    // name.
    for (const QString& ditta : quendal::Ditte(ge_))
        file1_->addItem(ditta + s(".ini"));
    list1_->clear();
}

// The errors are kept only in the list on the screen, which is read back here for saving.
QStringList Righi::erroriImportazione() const {
    QStringList out;
    for (int i = 0; i < list1_->count(); ++i)
        out << list1_->item(i)->text();
    return out;
}

namespace {

// The user must be one of the other company's users, as its login would ask, when it has any.
quendal::Esito accessoDitta(Globale& ge, Mdb& origine, const QString& ditta) {
    // An empty result grants access. A company without users asks for nothing, because there is no
    // account to check against.
    auto n = origine.OpenRecordSet(s("SELECT COUNT(*) AS n FROM UT"), true);
    const bool conUtenti = n->value(s("n")).toInt() > 0;
    n->mClose();
    if (!conUtenti)
        return {};
    // The current user's name is used when there is one; otherwise it is asked for. Cancelling
    // either dialog returns a refusal without a message, which the caller ends silently.
    QString utente = ge.UtenteVorelta;
    if (utente.isEmpty()) {
        const std::optional<QString> nome = platform::dialogs().input(s("utente della ditta ") + ditta, ditta, {});
        if (!nome)
            return quendal::Rifiuto{};
        utente = nome->trimmed();
    }
    const std::optional<QString> password =
        platform::dialogs().inputSecret(s("password dell'utente ") + utente + s(" nella ditta ") + ditta, ditta);
    if (!password)
        return quendal::Rifiuto{};
    auto rs = origine.OpenRecordSet(s("SELECT Ut, Pw, Dir, am FROM UT WHERE Ut = ?"), {utente}, true);
    // Stays empty when the user does not exist. That case, a failed check and a level below 99 all
    // end in the same message, so the answer does not tell which one occurred.
    std::optional<quendal::UtenteVerificato> v;
    if (!rs->Eof())
        v = quendal::VerificaUt(rs->value(s("Ut")).toString(), *password, rs->value(s("Pw")).toString(),
                                rs->value(s("Dir")).toString(), rs->value(s("am")).toString());
    rs->mClose();
    if (!v || v->livello < 99)
        return quendal::Rifiuto{s("utente o password errata")};
    return {};
}

} // namespace

void Righi::Command13_Click() {
    frame10_->show();
    QListWidgetItem* scelta = file1_->currentItem();
    if (!scelta) {
        platform::dialogs().message(s("selezionare una ditta"), ge_.captionPrincipale());
        return;
    }
    const QString file = scelta->text();
    // The user is asked before any archive is opened, since the import replaces the links of the
    // current company.
    if (!chiede(s("Attenzione: tutti i collegamenti presenti sulla ditta ") + ge_.DittaCorrente +
                s(" verranno persi e sostituiti con quelli della ditta ") + file + s("\nProseguo")))
        return;
    // A refusal without text means the user cancelled a dialog, so nothing is shown.
    const auto mostra = [this](const quendal::Rifiuto& r) {
        if (!r.messaggio.isEmpty())
            platform::dialogs().message(r.messaggio, ge_.captionPrincipale());
    };
    // Only the last suffix is removed: "Alfa.2.ini" gives "Alfa.2", where baseName would stop at
    // "Alfa".
    const QString ditta = QFileInfo(file).completeBaseName();
    // The steps go from finding the archive to opening it, checking the user and comparing the
    // structure. Each one ends the import on a refusal, and the current company's links are
    // changed only by the last step.
    const auto percorso = vatregisters::ArchivioContabileDitta(ge_, ditta);
    if (const auto* r = std::get_if<quendal::Rifiuto>(&percorso))
        return mostra(*r);
    // The other company's own password: the company's is never tried on another file.
    const std::optional<QString> password = platform::dialogs().inputSecret(
        s("password dell'archivio della ditta ") + ditta + s(" (vuota se non protetto)"), windowTitle());
    if (!password)
        return;
    auto aperto = deferred::apreArchivioOrigine(std::get<QString>(percorso), *password, dbDitta()->NomeDatabase());
    if (const auto* r = std::get_if<quendal::Rifiuto>(&aperto))
        return mostra(*r);
    // Holds the other archive open until the end of the function; the user check, the structure
    // checks and the import all read through it.
    const auto origine = std::move(std::get<std::unique_ptr<deferred::ArchivioOrigine>>(aperto));
    if (quendal::Esito r = accessoDitta(ge_, *origine->db, ditta))
        return mostra(*r);
    // The check on Conti covers the code and every income field, for all kinds of taxpayer and not
    // just the one selected in the window.
    QStringList campiConti{s("Cod")};
    campiConti << tuttiCampiRedditi();
    // All the checks are carried out before the loop begins, and a part not ticked gives an empty
    // text. The first text that is not empty is shown and stops the import.
    for (const QString& errore :
         {importaIva_->isChecked() ? deferred::controllaStruttura(
                                         *origine->db, *dbDitta(), s("Righi"),
                                         {s("Cod"), s("Descrizione"), s("Modello"), s("VendAcq"), s("Collegamento")})
                                   : QString(),
          importaIva_->isChecked()
              ? deferred::controllaStruttura(*origine->db, *dbDitta(), s("Righi_R"), {s("Cod"), s("Posi"), s("CodIva")})
              : QString(),
          importaRedditi_->isChecked() ? deferred::controllaStruttura(*origine->db, *dbDitta(), s("Conti"), campiConti)
                                       : QString()})
        if (!errore.isEmpty())
            return mostra(
                quendal::Rifiuto{s("l'archivio scelto non ha la struttura di un archivio contabile:\n") + errore});
    list1_->clear();
    // Declared outside the block so that the wait cursor is gone before any message appears. Until
    // the assignment the variant holds an empty refusal, its first alternative.
    std::variant<quendal::Rifiuto, EsitoCollegamenti> esito;
    {
        platform::WaitCursor attesa;
        esito = importaCollegamenti(*dbDitta(), *origine->db, importaIva_->isChecked(), importaRedditi_->isChecked());
    }
    if (const auto* r = std::get_if<quendal::Rifiuto>(&esito))
        return mostra(*r);
    // The import can succeed and still report links it could not carry over; they are listed here
    // for the user to complete by hand and can be saved with Command14.
    list1_->addItems(std::get<EsitoCollegamenti>(esito).errori);
    platform::dialogs().message(s("Importazione eseguita.\nverificare i collegamenti"), ge_.captionPrincipale());
}

void Righi::Command14_Click() {
    // The name is fixed, so each save replaces the file of the one before.
    const QString percorso = Globale::GetDirDocumenti() + s("/ErroiriImportazione.txt");
    // A missing file has size 0 for QFileInfo, so the question appears only when there is content
    // to lose; an empty file is replaced without asking.
    if (QFileInfo(percorso).size() > 0 &&
        platform::dialogs().message(s("Il file ") + percorso + s(" esiste già : sostituisco"),
                                    s("salva errori importazione"), platform::Buttons::YesNo, platform::Icon::Question,
                                    1) != platform::Answer::Yes)
        return;
    QByteArray testo;
    // One error per line, in UTF-8 with CR LF. An empty list still produces a file, with no
    // content.
    for (const QString& riga : erroriImportazione())
        testo += riga.toUtf8() + "\r\n";
    // An empty result from writeFile means success. On an error the text is shown and the file is
    // not opened.
    if (const QString e = platform::writeFile(percorso, testo); !e.isEmpty()) {
        platform::dialogs().message(e, s("salva errori importazione"));
        return;
    }
    platform::dialogs().message(s("errori importazione salvati in ") + percorso, ge_.captionPrincipale());
    // Opens the saved file with the program the desktop associates with it, after the message has
    // been closed.
    QDesktopServices::openUrl(QUrl::fromLocalFile(percorso));
}

} // namespace vatcodes
