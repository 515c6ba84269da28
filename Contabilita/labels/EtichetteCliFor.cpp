/*
 * Lets the user lay out address labels for customers or suppliers and print them. Items and their
 * millimetre positions live in imp_.campi, the six sheet figures in the input fields, and
 * impostazione() joins the two whenever the layout is checked, saved or printed. The
 * CampoSuperficie labels show the items and report mouse and keys back by item number. While
 * campoPannello_ is not 0 an item is being edited, and adding, saving or changing page waits until
 * it is confirmed or deleted. A changed layout must be saved before the print page opens.
 */
#include "Contabilita/labels/EtichetteCliFor.h"

#include "Contabilita/labels/StampaEtichetteCliFor.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/PrinterFonts.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/Letterale.h"
#include "platform/Money.h"
#include "platform/Paths.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace labels {

namespace {

using platform::s;

const QString& PannelloAperto() {
    static const QString t = s("bisogna prima premere 'conferma campo' o 'elimina campo'");
    return t;
}

// Reads a field as a plain number. Pitches travel as Money inside the QVariant and are converted
// by Money itself; the other values go through QVariant's own conversion.
double valore(const IDati* campo) {
    const QVariant v = campo->Value();
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toDouble();
    return v.toDouble();
}

// This order is the index into foglio_ used throughout the window: 0 and 1 are the counts, 2 and 3
// the pitches, 4 and 5 the margins. impostazione, impostaFoglio, limitaFoglio and
// DimensionaEtichetta all address the fields by these positions, so a change here must be made
// there too.
constexpr const char* NomiFoglio[] = {"NumEtichetteVert", "NumEtichetteOriz", "PassoVert",
                                      "PassoOriz",        "MargSup",          "MargLat"};

} // namespace

// Builds the entries of the field list, with an empty entry between groups as a separator.
// aggiunge relies on the first two positions: 0 is the fixed text and 1 is "cod", the first real
// field. An empty entry can be selected in the list, but ConfermaCampo_Click refuses it.
QStringList VociCampiEtichetta() {
    QStringList voci{TestoFissoEtichetta()};
    const char* const gruppi[] = {
        "cod ragsoc1 ragsoc2 Indirizzo Cap Localita Prov Nazione Pseudonimo",
        "RagSoc1Dest ragsoc2Dest indirizzodest capdest localitadest provdest",
        "RagSoc1SD ragsoc2SD indirizzoSD capSD localitaSD provSD NazioneSD",
        "Piva CodFisc telefono1 telefono2 Fax EMail Internet",
        "Contatto1 TelContatto1 EmailContatto1 Contatto2 TelContatto2 EmailContatto2 Note",
        "Agente NomeAgente",
        "Conto DescrConto EsenzioneIva DescrEsIva VarieDdt1 VarieDdt2 Pagamento DescrPagamento Banca agenzia Cin "
        "ContoBanca Abi CAB Prezzi123 Sc1 Sc2 Sc3 ScCassa VarieFat1 VarieFat2 EscludoFatAuto RaggrRigheDdt SpRiBa "
        "DescrSpRiba NoteIntestazioneOrd ConsegnaOrd AttenzOrd Privacy ContropFatture CodIva Categoria",
    };
    bool primo = true;
    for (const char* g : gruppi) {
        if (!primo)
            voci << QString();
        primo = false;
        voci << QString::fromLatin1(g).split(u' ');
    }
    return voci;
}

// ---------------------------------------------------------------------------------------------------------------
// Items on the surface

CampoSuperficie::CampoSuperficie(EtichetteCliFor& finestra, int numero, QWidget* parent)
    : QLabel(parent), finestra_(finestra), numero_(numero) {
    // The item starts hidden, since the window creates one control for each possible number before
    // any layout is loaded; mostraCampi and ConfermaCampo_Click show those in use.
    setObjectName(QStringLiteral("Campo%1").arg(numero));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

// Keeps the grabbed point in the item's own coordinates, frames the item while it is held and has
// the window show the guides. Taking the focus here lets the arrow keys continue from where the
// mouse left off.
void CampoSuperficie::mousePressEvent(QMouseEvent* e) {
    presa_ = e->position().toPoint();
    tenuto_ = true;
    setFrameShape(QFrame::Box);
    setCursor(Qt::SizeAllCursor);
    setFocus();
    finestra_.premeCampo(numero_);
}

void CampoSuperficie::mouseMoveEvent(QMouseEvent* e) {
    if (!tenuto_ || !(e->buttons() & Qt::LeftButton))
        return;
    // The distance is measured from the grabbed point inside the item, and the item moves under
    // the pointer, so each event carries only what is still to be covered. At 96 dpi 15 pixels are
    // 3.97 mm. With 1 mm steps, from a whole millimetre, 1 pixel (0.26 mm) rounds back and remains
    // in the next event's distance, while 2 pixels (0.53 mm) move the item a full millimetre.
    const QPoint d = e->position().toPoint() - presa_;
    finestra_.trascinaCampo(numero_, d.x() * finestra_.mmPerPixel(), d.y() * finestra_.mmPerPixel());
}

void CampoSuperficie::mouseReleaseEvent(QMouseEvent*) {
    tenuto_ = false;
    presa_ = {};
    setFrameShape(QFrame::NoFrame);
    unsetCursor();
    finestra_.rilasciaCampo();
}

// Ends the hold and hides the guides before opening the item, because apreCampo stops at a
// question while the mouse button may still be down.
void CampoSuperficie::mouseDoubleClickEvent(QMouseEvent*) {
    tenuto_ = false;
    setFrameShape(QFrame::NoFrame);
    unsetCursor();
    finestra_.rilasciaCampo();
    finestra_.apreCampo(numero_);
}

// The keyboard's way to the same edits: arrows move the item a millimetre (a tenth with Shift), Enter opens it.
void CampoSuperficie::keyPressEvent(QKeyEvent* e) {
    const double passo = (e->modifiers() & Qt::ShiftModifier) ? 0.1 : 1;
    switch (e->key()) {
    case Qt::Key_Left:
        finestra_.trascinaCampo(numero_, -passo, 0);
        break;
    case Qt::Key_Right:
        finestra_.trascinaCampo(numero_, passo, 0);
        break;
    case Qt::Key_Up:
        finestra_.trascinaCampo(numero_, 0, -passo);
        break;
    case Qt::Key_Down:
        finestra_.trascinaCampo(numero_, 0, passo);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Returns at once, as opening an item shows no guides; the arrow cases instead fall
        // through to the end of the method.
        finestra_.apreCampo(numero_);
        return;
    default:
        QLabel::keyPressEvent(e);
        return;
    }
    // trascinaCampo shows the guides on each step, and a key press has no mouse release to hide
    // them, so they are taken away here.
    finestra_.rilasciaCampo();
}

// ---------------------------------------------------------------------------------------------------------------
// The window

EtichetteCliFor::EtichetteCliFor(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("EtichetteCliFor"));
    setWindowTitle(s("Stampa etichette e buste con indirizzi clienti o fornitori"));
    auto* layout = new QVBoxLayout(this);
    pagine_ = new QTabWidget(this);
    pagine_->setObjectName(QStringLiteral("SSTab1"));
    // The pages change only through the window's buttons.
    pagine_->tabBar()->setEnabled(false);
    pagine_->tabBar()->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(pagine_);
    const char* titoli[] = {"Crea nuova etichetta o Apri esistente", "Imposta etichetta",
                            "Seleziona clienti o fornitori e stampa"};
    for (const char* t : titoli)
        pagine_->addTab(new QWidget, s(t));
    creaPagina0(pagine_->widget(0));
    creaPagina1(pagine_->widget(1));
    creaPagina2(pagine_->widget(2));
}

EtichetteCliFor::~EtichetteCliFor() = default;

void EtichetteCliFor::creaPagina0(QWidget* pagina) {
    auto* l = new QVBoxLayout(pagina);
    auto* pulsanti = new QHBoxLayout;
    auto* nuova = shell::nuovoPulsante(pagina, QStringLiteral("NuovaEtichetta"), s("Nuova Etichetta"));
    auto* apri = shell::nuovoPulsante(pagina, QStringLiteral("ApriEtichetta"), s("Apri Etichetta"));
    pulsanti->addWidget(nuova);
    pulsanti->addWidget(apri);
    pulsanti->addStretch(1);
    l->addLayout(pulsanti);
    auto* aiuto = new QLabel(
        s("Per impostare un'etichetta prendere dal foglio, in millimetri, il passo verticale e orizzontale (la "
          "distanza tra l'inizio di un'etichetta e l'inizio della successiva), il margine superiore e sinistro del "
          "foglio e il numero di etichette in verticale e in orizzontale. Per le buste impostare una sola etichetta."),
        pagina);
    aiuto->setWordWrap(true);
    l->addWidget(aiuto);
    l->addStretch(1);
    connect(nuova, &QPushButton::clicked, this, &EtichetteCliFor::NuovaEtichetta_Click);
    connect(apri, &QPushButton::clicked, this, &EtichetteCliFor::ApriEtichetta_Click);
}

void EtichetteCliFor::creaPagina1(QWidget* pagina) {
    auto* l = new QGridLayout(pagina);
    nomeFile_ = new QLineEdit(pagina);
    nomeFile_->setObjectName(QStringLiteral("NomeFileEtichetta"));
    nomeFile_->setReadOnly(true);
    nomeFile_->setFocusPolicy(Qt::NoFocus);
    l->addWidget(nomeFile_, 0, 0, 1, 2);

    vista_ = new QScrollArea(pagina);
    vista_->setObjectName(QStringLiteral("Vista"));
    vista_->setFixedSize(520, 300);
    vista_->setBackgroundRole(QPalette::Dark);
    vista_->setFocusPolicy(Qt::NoFocus);
    superficie_ = new QWidget;
    superficie_->setObjectName(QStringLiteral("P1"));
    superficie_->setAutoFillBackground(true);
    QPalette bianco = superficie_->palette();
    bianco.setColor(QPalette::Window, Qt::white);
    superficie_->setPalette(bianco);
    // Its own role, or it would take the viewport's darker one.
    superficie_->setBackgroundRole(QPalette::Window);
    superficie_->setToolTip(s("click per spostare, doppio click per modificare impostazioni"));
    vista_->setWidget(superficie_);
    // One screen step of the scroll bars: 80 twips.
    vista_->verticalScrollBar()->setSingleStep(
        std::max(1, static_cast<int>(std::lround(80 / TwipsPerMm / mmPerPixel()))));
    // Both bars share one step: at 96 dpi 80 twips, a eighteenth of an inch, are 5.33 pixels and
    // become 5.
    vista_->horizontalScrollBar()->setSingleStep(vista_->verticalScrollBar()->singleStep());
    guidaX_ = new QFrame(superficie_);
    guidaX_->setObjectName(QStringLiteral("Lx"));
    guidaY_ = new QFrame(superficie_);
    guidaY_->setObjectName(QStringLiteral("Ly"));
    for (QFrame* g : {guidaX_, guidaY_}) {
        g->setFrameShape(QFrame::Box);
        g->setStyleSheet(QStringLiteral("color: #7f7fff"));
        g->hide();
    }
    // All the controls are made once and reused. Control n shows whatever item is n-th in
    // imp_.campi, so deleting an item never destroys a control: the data moves down and the
    // surplus control is hidden.
    for (int i = 1; i <= MaxCampiEtichetta; ++i)
        campi_.push_back(new CampoSuperficie(*this, i, superficie_));
    l->addWidget(vista_, 1, 0, 4, 1);
    spost1mm_ = new QCheckBox(s("spostamenti di 1 mm"), pagina);
    spost1mm_->setObjectName(QStringLiteral("Spost1mm"));
    l->addWidget(spost1mm_, 5, 0);

    auto* foglio = new QVBoxLayout;
    const char* didascalie[] = {"num. etichette in verticale",  "num. etichette in orizzontale",
                                "passo verticale mm.",          "passo orizzontale mm.",
                                "margine superiore foglio mm.", "margine sinistro foglio mm."};
    foglio->addWidget(new QLabel(s("dimensioni:"), pagina));
    for (int i = 0; i < 6; ++i) {
        const bool passo = i == 2 || i == 3;
        IDati* campo = shell::nuovoCampo(pagina, QString::fromLatin1(NomiFoglio[i]), s(didascalie[i]), passo ? 4 : 10);
        foglio_.push_back(campo);
        // A key press in a sheet field is enough to mark the layout as changed, whether or not the
        // value ends up different. The limits are applied when the field is left, so a figure can
        // pass through odd values while it is being typed.
        connect(campo, &IDati::KeyDown, this, [this] { segnaModificata(); });
        connect(campo, &IDati::LostFocus, this, [this, campo] { limitaFoglio(campo); });
    }
    // "dimensioni:" holds the pitches, "disposizione etichette sul foglio:" the counts and margins.
    foglio->addWidget(foglio_[2]);
    foglio->addWidget(foglio_[3]);
    foglio->addWidget(new QLabel(s("disposizione etichette sul foglio:"), pagina));
    for (int i : {0, 1, 4, 5})
        foglio->addWidget(foglio_[static_cast<size_t>(i)]);
    auto* aggiorna = shell::nuovoPulsante(pagina, QStringLiteral("AggiornaDimensioni"), s("Aggiorna dimensioni"));
    foglio->addWidget(aggiorna);
    aggiungiCampo_ = shell::nuovoPulsante(pagina, QStringLiteral("AggiungiCampo"), s("Aggiungi Campo"));
    aggiungiTesto_ = shell::nuovoPulsante(pagina, QStringLiteral("AggiungiTesto"), s("Aggiungi Testo"));
    foglio->addWidget(aggiungiCampo_);
    foglio->addWidget(aggiungiTesto_);
    foglio->addStretch(1);
    l->addLayout(foglio, 1, 1);

    pannello_ = new QFrame(pagina);
    pannello_->setObjectName(QStringLiteral("FrameCampo"));
    pannello_->setFrameShape(QFrame::StyledPanel);
    auto* p = new QGridLayout(pannello_);
    p->addWidget(new QLabel(s("selezione campo, font e dimensioni"), pannello_), 0, 0, 1, 2);
    numeroCampo_ = new QLabel(pannello_);
    numeroCampo_->setObjectName(QStringLiteral("NumCampo"));
    p->addWidget(numeroCampo_, 0, 2);
    comboCampi_ = new QComboBox(pannello_);
    comboCampi_->setObjectName(QStringLiteral("ComboCampi"));
    p->addWidget(comboCampi_, 1, 0, 1, 3);
    didascaliaScritta_ = new QLabel(pannello_);
    p->addWidget(didascaliaScritta_, 2, 0);
    scritta_ = new QLineEdit(pannello_);
    scritta_->setObjectName(QStringLiteral("Scritta"));
    didascaliaScritta_->setBuddy(scritta_);
    p->addWidget(scritta_, 2, 1, 1, 2);
    comboFont_ = new QComboBox(pannello_);
    comboFont_->setObjectName(QStringLiteral("ComboFont"));
    comboSize_ = new QComboBox(pannello_);
    comboSize_->setObjectName(QStringLiteral("ComboSize"));
    bold_ = new QCheckBox(s("bold"), pannello_);
    bold_->setObjectName(QStringLiteral("Bold"));
    p->addWidget(comboFont_, 3, 0);
    p->addWidget(comboSize_, 3, 1);
    p->addWidget(bold_, 3, 2);
    anteprima_ = new QLabel(pannello_);
    anteprima_->setObjectName(QStringLiteral("Anteprima"));
    anteprima_->setMinimumHeight(40);
    p->addWidget(anteprima_, 4, 0, 1, 3);
    auto* conferma = shell::nuovoPulsante(pannello_, QStringLiteral("ConfermaCampo"), s("Conferma Campo"));
    auto* elimina = shell::nuovoPulsante(pannello_, QStringLiteral("EliminaCampo"), s("Elimina Campo"));
    p->addWidget(conferma, 5, 0);
    p->addWidget(elimina, 5, 1);
    // The panel stays hidden until AttivaEtichetta(false) opens it for an item.
    pannello_->hide();
    l->addWidget(pannello_, 2, 1);

    auto* comandi = new QHBoxLayout;
    auto* salva = shell::nuovoPulsante(pagina, QStringLiteral("PSalvaEtichetta"), s("Salva impostazioni etichetta"));
    auto* indietro = shell::nuovoPulsante(pagina, QStringLiteral("Chiudi"), s("<- Indietro"));
    auto* stampa = shell::nuovoPulsante(pagina, QStringLiteral("StampaEtichette"), s("Stampa Etichette"));
    comandi->addWidget(indietro);
    comandi->addWidget(salva);
    comandi->addWidget(stampa);
    comandi->addStretch(1);
    l->addLayout(comandi, 6, 0, 1, 2);
    auto* aiuto = new QLabel(s("Il riquadro bianco rappresenta l'etichetta: i campi si spostano tenendo premuto il "
                               "tasto sinistro del mouse (o con le frecce), con un doppio click (o Invio) si "
                               "cambiano font e dimensioni; 'aggiungi campo' aggiunge i dati dei clienti e fornitori, "
                               "'aggiungi testo' un testo libero."),
                             pagina);
    aiuto->setWordWrap(true);
    l->addWidget(aiuto, 7, 0, 1, 2);

    // Tab along the layout: the sheet column, the item panel, then the commands under the label.
    const std::vector<QWidget*> ordine = {foglio_[2], foglio_[3], foglio_[0],     foglio_[1],     foglio_[4],
                                          foglio_[5], aggiorna,   aggiungiCampo_, aggiungiTesto_, comboCampi_,
                                          scritta_,   comboFont_, comboSize_,     bold_,          conferma,
                                          elimina,    spost1mm_,  indietro,       salva,          stampa};
    for (size_t i = 1; i < ordine.size(); ++i)
        QWidget::setTabOrder(ordine[i - 1], ordine[i]);

    connect(aggiorna, &QPushButton::clicked, this, &EtichetteCliFor::AggiornaDimensioni_Click);
    connect(aggiungiCampo_, &QPushButton::clicked, this, &EtichetteCliFor::AggiungiCampo_Click);
    connect(aggiungiTesto_, &QPushButton::clicked, this, &EtichetteCliFor::AggiungiTesto_Click);
    connect(conferma, &QPushButton::clicked, this, &EtichetteCliFor::ConfermaCampo_Click);
    connect(elimina, &QPushButton::clicked, this, &EtichetteCliFor::EliminaCampo_Click);
    connect(salva, &QPushButton::clicked, this, &EtichetteCliFor::PSalvaEtichetta_Click);
    connect(indietro, &QPushButton::clicked, this, &EtichetteCliFor::Chiudi_Click);
    connect(stampa, &QPushButton::clicked, this, &EtichetteCliFor::StampaEtichette_Click);
    // Filling the lists in Form_Load fires these signals too, for a moment with an empty current
    // text; the handlers therefore have to cope with an empty font and size.
    connect(comboCampi_, &QComboBox::currentIndexChanged, this, [this] {
        aggiornaDidascalia();
        aggiornaAnteprima();
    });
    connect(comboFont_, &QComboBox::currentIndexChanged, this, &EtichetteCliFor::aggiornaAnteprima);
    connect(comboSize_, &QComboBox::currentIndexChanged, this, &EtichetteCliFor::aggiornaAnteprima);
    connect(bold_, &QCheckBox::toggled, this, &EtichetteCliFor::aggiornaAnteprima);
    connect(scritta_, &QLineEdit::textChanged, this, &EtichetteCliFor::aggiornaAnteprima);
}

void EtichetteCliFor::creaPagina2(QWidget* pagina) {
    auto* l = new QVBoxLayout(pagina);
    // The lookup leaves out the side 'P'; CFP_Trovato in turn acts only on the customer and
    // supplier codes.
    cfp_ = shell::nuovaRicerca(pagina, QStringLiteral("CFP"), s("Clienti/Fornitori"),
                               QStringLiteral("SELECT Cod, Descrizione FROM CFP WHERE Cod <> 'P'"));
    daConto_ = shell::nuovaRicerca(pagina, QStringLiteral("DaConto"), s("Dal Cli/For"), QStringLiteral("ZClienti"),
                                   {.descr1 = QStringLiteral("RAGSOC1")});
    aConto_ = shell::nuovaRicerca(pagina, QStringLiteral("AaConto"), s("Al Cli/For"), QStringLiteral("ZClienti"),
                                  {.descr1 = QStringLiteral("RAGSOC1")});
    soloConto_ = shell::nuovaRicerca(pagina, QStringLiteral("SoloContoCliFor"), s("Solo cli/for del conto riepilog."),
                                     QStringLiteral("SELECT Cod, Descrizione FROM Conti WHERE CFP = 'C'"));
    soloAgente_ = shell::nuovaRicerca(pagina, QStringLiteral("SoloAgente"), s("Solo Agente"), QStringLiteral("Agenti"),
                                      {.descr1 = QStringLiteral("Nome")});
    for (Rt* r : {cfp_, daConto_, aConto_, soloConto_, soloAgente_})
        l->addWidget(r);
    grid_ = new Grid(pagina, QStringLiteral("GridCliFor"));
    grid_->setCampoRitorno(QStringLiteral("COD"));
    grid_->setCampoIngresso(QStringLiteral("RAGSOC1"));
    grid_->setMinimumHeight(180);
    l->addWidget(grid_, 1);
    optTutti_ = new QRadioButton(s("selezione di tutti gli elementi"), pagina);
    optTutti_->setObjectName(QStringLiteral("OptSelTutti"));
    optSingoli_ = new QRadioButton(s("selezione degli elementi  con doppio click sulla griglia"), pagina);
    optSingoli_->setObjectName(QStringLiteral("OptSelSingoli"));
    // Single selection is the starting mode, so the grid's check mode is switched on to match; the
    // two must change together, as the handler below does.
    optSingoli_->setChecked(true);
    grid_->setCheck(true);
    l->addWidget(optTutti_);
    l->addWidget(optSingoli_);
    cornice_ = new QCheckBox(s("stampo corince intorno all'etichetta"), pagina);
    cornice_->setObjectName(QStringLiteral("StampoCornice"));
    l->addWidget(cornice_);
    auto* inizio = new QHBoxLayout;
    daNvert_ = shell::nuovoCampo(pagina, QStringLiteral("DaNvert"), s("inizio da etichetta n. verticale"), 10);
    daNOriz_ = shell::nuovoCampo(pagina, QStringLiteral("DaNOriz"), s("n. orizzontale"), 10);
    inizio->addWidget(daNvert_);
    inizio->addWidget(daNOriz_);
    inizio->addStretch(1);
    l->addLayout(inizio);
    auto* comandi = new QHBoxLayout;
    auto* indietro = shell::nuovoPulsante(pagina, QStringLiteral("TornaAllImpostazione"), s("<- Indietro"));
    auto* stampa = shell::nuovoPulsante(pagina, QStringLiteral("Stampa0"), s("Conferma stampa"));
    comandi->addWidget(indietro);
    comandi->addWidget(stampa);
    comandi->addStretch(1);
    l->addLayout(comandi);

    connect(cfp_, &Rt::Trovato, this, [this] { CFP_Trovato(); });
    for (Rt* r : {daConto_, aConto_, soloConto_, soloAgente_})
        connect(r, &Rt::Trovato, this, [this] { SettaGridCliForRecordSource(); });
    // Shared by both radio buttons: the check mode follows the single-selection button. The grid
    // is queried again only once the database is open, as before Form_Load it has nothing to read.
    auto modo = [this] {
        grid_->setCheck(optSingoli_->isChecked());
        if (db_)
            grid_->Refresh(true);
    };
    connect(optTutti_, &QRadioButton::clicked, this, modo);
    connect(optSingoli_, &QRadioButton::clicked, this, modo);
    connect(indietro, &QPushButton::clicked, this, &EtichetteCliFor::TornaAllImpostazione_Click);
    connect(stampa, &QPushButton::clicked, this, &EtichetteCliFor::Stampa0_Click);
}

// Opens the company database and brings the window to an empty layout on page 0. The lists for
// font, size and field are filled here, and the item panel later finds an item's settings by
// searching them for the same text.
void EtichetteCliFor::Form_Load() {
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    for (Rt* r : {cfp_, daConto_, aConto_, soloConto_, soloAgente_})
        r->setDatabaseName(percorso);
    grid_->setDatabaseName(percorso);

    fileCorrente_.clear();
    nomeFile_->clear();
    impostaFoglio(ImpostazioneEtichetta());
    comboFont_->clear();
    QStringList fonts = tamrisk::fontStampante();
    fonts.sort(Qt::CaseInsensitive);
    comboFont_->addItems(fonts);
    comboSize_->clear();
    // Sizes run from 6 to 40, and those below 10 carry a leading space (" 8"). The size text goes
    // into the item's tag and is searched for again in apreCampo with an exact match, so "8"
    // without the space would not be found.
    for (int d = 6; d <= 40; ++d)
        comboSize_->addItem(d < 10 ? QStringLiteral(" %1").arg(d) : QString::number(d));
    comboCampi_->clear();
    comboCampi_->addItems(VociCampiEtichetta());
    // The items are emptied before the surface is sized, so that none of them can object to the
    // default pitches.
    imp_.campi.clear();
    mostraCampi();
    DimensionaEtichetta();
    modificata_ = false;
    daNvert_->setValue(1);
    daNOriz_->setValue(1);
    pagine_->setCurrentIndex(0);
    // Set last, with the database open: CFP_Trovato returns before filling the code range and the
    // grid while db_ is null.
    shell::impostaValoreCampo(cfp_, QStringLiteral("C"));
}

// Nothing is closed until the question about changes is settled, so a cancelled close leaves the
// window working. After that the grid lets go of the database before the window closes its own
// connection.
bool EtichetteCliFor::Form_QueryUnload() {
    if (modificata_ && !lasciaModifiche())
        return false;
    grid_->ChiudeDb();
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

// ---- the layout: sheet fields, surface and items

double EtichetteCliFor::mmPerPixel() const {
    // The factor between screen and layout, 25.4 / 96 = 0.2646 mm per pixel at 96 dpi. The
    // horizontal resolution serves both axes, and 96 stands in when none is reported, which avoids
    // a division by zero.
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    return 25.4 / dpi;
}

// Returns the layout as it stands on screen: the items from imp_, the sheet figures from the
// fields. The figures inside imp_ itself are not kept up to date, so code that needs them must
// call this and not read imp_.
ImpostazioneEtichetta EtichetteCliFor::impostazione() const {
    ImpostazioneEtichetta imp = imp_;
    imp.NumEtichetteVert = valore(foglio_[0]);
    imp.NumEtichetteOriz = valore(foglio_[1]);
    imp.PassoVert = valore(foglio_[2]);
    imp.PassoOriz = valore(foglio_[3]);
    imp.MargSup = valore(foglio_[4]);
    imp.MargLat = valore(foglio_[5]);
    return imp;
}

// Writes the six figures in the order of foglio_. Only the pitches keep decimals, as Money; counts
// and margins are cut to whole numbers, so a margin of 4.5 read from a file appears as 4.
void EtichetteCliFor::impostaFoglio(const ImpostazioneEtichetta& imp) {
    const double valori[] = {imp.NumEtichetteVert, imp.NumEtichetteOriz, imp.PassoVert,
                             imp.PassoOriz,        imp.MargSup,          imp.MargLat};
    for (size_t i = 0; i < 6; ++i) {
        if (i == 2 || i == 3)
            foglio_[i]->setValue(QVariant::fromValue(Money::fromDouble(valori[i])));
        else
            foglio_[i]->setValue(static_cast<int>(valori[i]));
    }
}

// Corrects a field when the user leaves it. A pitch of 620 becomes 500 and one of 0 becomes 1,
// while 0.5 is kept; a count or margin below 1 becomes 1.
void EtichetteCliFor::limitaFoglio(IDati* campo) {
    const size_t i = static_cast<size_t>(std::find(foglio_.begin(), foglio_.end(), campo) - foglio_.begin());
    const double v = valore(campo);
    if (i == 2 || i == 3) {
        // A pitch of 0 or less cannot size a label.
        if (v > 500)
            campo->setValue(QVariant::fromValue(Money::fromDouble(500)));
        else if (v <= 0)
            campo->setValue(QVariant::fromValue(Money::fromDouble(1)));
    } else if (v < 1) {
        campo->setValue(1);
    }
}

// Measures the text in millimetres with the same family, size and weight that mostraCampo gives
// the control, so the check on the label's size agrees with what is seen on the surface.
QSizeF EtichetteCliFor::estensione(const CampoEtichetta& c) const {
    QFont f(tamrisk::freeFamily(c.font()));
    f.setPointSize(std::max(1, c.dimensione()));
    f.setBold(c.bold());
    const QFontMetricsF m(f, superficie_);
    return QSizeF(m.horizontalAdvance(c.testo) * mmPerPixel(), m.height() * mmPerPixel());
}

// Brings a control in line with its item. The control is resized after font and text are set,
// since both decide its size. The pixel position is derived from the millimetres, 30 mm being 113
// pixels at 96 dpi, and is not read back, so rounding to pixels does not creep into the layout.
void EtichetteCliFor::mostraCampo(int numero) {
    const CampoEtichetta& c = datiCampo(numero);
    CampoSuperficie* w = campo(numero);
    QFont f(tamrisk::freeFamily(c.font()));
    f.setPointSize(std::max(1, c.dimensione()));
    f.setBold(c.bold());
    w->setFont(f);
    w->setText(c.testo);
    w->setToolTip(c.nomeCampo);
    w->adjustSize();
    w->move(static_cast<int>(std::lround(c.Left / mmPerPixel())), static_cast<int>(std::lround(c.Top / mmPerPixel())));
}

// Shows the controls up to the number of items and hides the rest. It must run after items are
// removed or replaced, because the numbers then refer to other data.
void EtichetteCliFor::mostraCampi() {
    for (int i = 1; i <= MaxCampiEtichetta; ++i) {
        if (i <= numeroCampi()) {
            mostraCampo(i);
            campo(i)->show();
        } else {
            campo(i)->hide();
        }
    }
}

// Sizes the white surface from the pitches typed, unless ControllaDimensioni objects for one of
// the items. On an objection the surface stays as it was and the two pitch fields go back to it.
// The return value tells whether the typed pitches were accepted, and saving depends on it.
bool EtichetteCliFor::DimensionaEtichetta() {
    const QSizeF prima = superficieMm_;
    ImpostazioneEtichetta imp = impostazione();
    const QString troppo = ControllaDimensioni(imp, [this](const CampoEtichetta& c) { return estensione(c); });
    // Before the first sizing superficieMm_ is an invalid QSizeF and there is nothing to go back
    // to, so the typed size is then taken in any case.
    if (!troppo.isEmpty() && prima.isValid()) {
        platform::dialogs().message(troppo);
        // The pitches the surface had, to four decimals.
        foglio_[3]->setValue(QVariant::fromValue(Money::fromDouble(std::trunc(prima.width() * 10000) / 10000)));
        foglio_[2]->setValue(QVariant::fromValue(Money::fromDouble(std::trunc(prima.height() * 10000) / 10000)));
    } else {
        superficieMm_ = QSizeF(std::max(1.0, imp.PassoOriz), std::max(1.0, imp.PassoVert));
    }
    superficie_->setFixedSize(static_cast<int>(std::lround(superficieMm_.width() / mmPerPixel())),
                              static_cast<int>(std::lround(superficieMm_.height() / mmPerPixel())));
    // A new size starts from the label's top left corner; aggiunge places new items relative to
    // this scroll position.
    vista_->verticalScrollBar()->setValue(0);
    vista_->horizontalScrollBar()->setValue(0);
    return troppo.isEmpty();
}

void EtichetteCliFor::AggiornaDimensioni_Click() {
    DimensionaEtichetta();
}

// ---- page 0: new and open

bool EtichetteCliFor::CaricaEtichettaCliFor() {
    // The old items go first, so the reset of the surface is not refused on their account and they
    // do not mix with those of the file.
    imp_.campi.clear();
    mostraCampi();
    DimensionaEtichetta();
    // The reading starts from the figures now in the fields. Whatever letta holds afterwards is
    // shown, also when the reading fails; the result false then tells the callers to drop the file
    // name.
    ImpostazioneEtichetta letta = impostazione();
    const EsitoLettura esito = LeggeFileEtichetta(fileCorrente_, letta);
    for (const QString& m : esito.messaggi)
        platform::dialogs().message(m);
    impostaFoglio(letta);
    imp_.campi = letta.campi;
    mostraCampi();
    if (!esito.riuscita)
        return false;
    // The fields now hold the file's pitches and the items are loaded, so the surface is sized a
    // second time to suit them.
    DimensionaEtichetta();
    return true;
}

QString EtichetteCliFor::cartellaEtichette() const {
    return platform::findPath(platform::nativePath(ge_.DirIni) + QStringLiteral("/Ini"));
}

// A new layout starts as a copy of the KJETICHETTA.ETICF template. Once it is loaded the current
// name becomes "NuovaEtichetta", so that saving proposes that name and not the template's.
void EtichetteCliFor::NuovaEtichetta_Click() {
    const QString ini = cartellaEtichette() + u'/';
    fileCorrente_ = ini + QStringLiteral("KJETICHETTA.ETICF");
    if (!CaricaEtichettaCliFor()) {
        fileCorrente_.clear();
        nomeFile_->clear();
        return;
    }
    fileCorrente_ = ini + QStringLiteral("NuovaEtichetta");
    nomeFile_->setText(fileCorrente_);
    pagine_->setCurrentIndex(1);
    // Marked as changed from the start: the new layout exists in no file yet, so going back asks
    // about saving it and printing requires the save.
    modificata_ = true;
}

void EtichetteCliFor::ApriEtichetta_Click() {
    platform::FileRequest r;
    r.title = s("Apri impostazioni etichetta");
    r.filter = s("files supportati (eticf) (*.eticf)");
    // With no layout open the dialog starts in the Ini folder; afterwards it starts from the
    // folder and name of the last file.
    if (fileCorrente_.isEmpty()) {
        r.folder = cartellaEtichette();
    } else {
        const QFileInfo f(fileCorrente_);
        r.folder = f.absolutePath();
        r.fileName = f.fileName();
    }
    const std::optional<QString> scelto = platform::dialogs().openFile(r);
    if (!scelto)
        return;
    if (scelto->size() > MaxLunghezzaPercorso)
        platform::dialogs().message(s("il percorso è più lungo di 250 caratteri"));
    else
        fileCorrente_ = *scelto;
    if (CaricaEtichettaCliFor()) {
        nomeFile_->setText(fileCorrente_);
        pagine_->setCurrentIndex(1);
        modificata_ = false;
    } else {
        // Without a name the next opening starts again from the Ini folder.
        fileCorrente_.clear();
        nomeFile_->clear();
    }
}

namespace {

// Adds the extension unless it is already there in any case: "busta" becomes "busta.eticf", while
// "busta.ETICF" is left alone.
QString conEstensione(const QString& nome) {
    return nome.endsWith(QStringLiteral(".eticf"), Qt::CaseInsensitive) ? nome : nome + QStringLiteral(".eticf");
}

} // namespace

// Asks for a name and writes the layout, returning true only when the file has been written.
// Pitches that the items do not fit stop it before the dialog opens, with the previous pitches put
// back in the fields for the user to look at.
bool EtichetteCliFor::SalvaEtichettaCliFor() {
    if (!DimensionaEtichetta())
        return false;
    // Only a path that is too long leads round the loop to a new dialog; each other outcome
    // returns.
    for (;;) {
        platform::FileRequest r;
        r.title = s("Salva impostazioni etichetta");
        r.filter = s("(eticf) (*.eticf)");
        const QFileInfo f(fileCorrente_);
        r.folder = fileCorrente_.isEmpty() ? cartellaEtichette() : f.absolutePath();
        // For a new layout this proposes "NuovaEtichetta.eticf".
        r.fileName = f.fileName().isEmpty() ? QString() : conEstensione(f.fileName());
        std::optional<QString> scelto = platform::dialogs().saveFile(r);
        // "Apri Etichetta" lists layouts by their extension: a name typed without it gets it.
        if (scelto && !scelto->isEmpty())
            scelto = conEstensione(*scelto);
        if (!scelto) {
            platform::dialogs().message(s("Il file NON è stato salvato"));
            return false;
        }
        // The length is checked with the extension already added, so a name that fits as typed can
        // still be refused.
        if (scelto->size() > MaxLunghezzaPercorso) {
            platform::dialogs().message(s("il percorso è più lungo di 250 caratteri"));
            continue;
        }
        // Names starting with KJ are reserved, which keeps a user's layout from replacing the
        // template that NuovaEtichetta_Click loads.
        if (NomeFileRiservato(*scelto)) {
            platform::dialogs().message(s("il nome non deve iniziare con 'KJ'"));
            return false;
        }
        fileCorrente_ = *scelto;
        nomeFile_->setText(fileCorrente_);
        if (const QString errore = ScriveFileEtichetta(fileCorrente_, impostazione()); !errore.isEmpty()) {
            platform::dialogs().message(s("Il file NON è stato salvato\n") + errore);
            return false;
        }
        platform::dialogs().message(s("Etichetta salvata nel file\n") + fileCorrente_);
        // Cleared only after a successful write; when writing fails the layout still counts as
        // changed and the user is asked again before leaving it.
        modificata_ = false;
        return true;
    }
}

// Tells whether the caller may go on. "No" gives true and abandons the changes, "Cancel" gives
// false, and "Yes" gives the result of the save, so a save that is cancelled or fails also keeps
// the user where he is.
bool EtichetteCliFor::lasciaModifiche() {
    const platform::Answer a =
        platform::dialogs().message(s("Le impostazioni dell'etichetta sono state modificate: salvarle?"), windowTitle(),
                                    platform::Buttons::YesNoCancel, platform::Icon::Question);
    if (a == platform::Answer::No)
        return true;
    if (a != platform::Answer::Yes)
        return false;
    return SalvaEtichettaCliFor();
}

// ---- page 1: items

bool EtichetteCliFor::pannelloAperto() const {
    // Item numbers start at 1, which leaves 0 free to mean that the panel is closed.
    return campoPannello_ != 0;
}

// Returns true when the action must be refused, after telling the user why. An item just added is
// already in imp_.campi with no field name or text, so saving or leaving now would carry an
// incomplete item along.
bool EtichetteCliFor::rifiutaConPannelloAperto() {
    if (!pannelloAperto())
        return false;
    platform::dialogs().message(PannelloAperto());
    return true;
}

// Switches between the surface (true) and the item panel (false), so that only one of them can be
// worked on. Callers set campoPannello_ before opening the panel; closing it resets the number to
// 0 here, so a caller that still needs it must copy it first. Opening the panel marks the layout
// as changed even if nothing is then altered.
void EtichetteCliFor::AttivaEtichetta(bool attiva) {
    pannello_->setVisible(!attiva);
    superficie_->setEnabled(attiva);
    // An item added and not confirmed yet must not be joined by another one.
    aggiungiCampo_->setEnabled(attiva);
    aggiungiTesto_->setEnabled(attiva);
    // The items turn light grey while the surface is locked and black again afterwards. The loop
    // goes by the current count, so a deleted item must be out of imp_.campi before this runs.
    for (int i = 1; i <= numeroCampi(); ++i) {
        QPalette p = campo(i)->palette();
        p.setColor(QPalette::WindowText, attiva ? QColor(Qt::black) : QColor(224, 224, 224));
        campo(i)->setPalette(p);
    }
    if (attiva)
        campoPannello_ = 0;
    else
        segnaModificata();
}

// Lays two one-pixel lines across the whole surface, crossing at the item's top left corner, to
// line it up with others. The position comes from the item's data, and the lines are raised so
// that no item covers them.
void EtichetteCliFor::MostraGuide(int numero) {
    const CampoEtichetta& c = datiCampo(numero);
    const int x = static_cast<int>(std::lround(c.Left / mmPerPixel()));
    const int y = static_cast<int>(std::lround(c.Top / mmPerPixel()));
    guidaX_->setGeometry(0, y, superficie_->width(), 1);
    guidaY_->setGeometry(x, 0, 1, superficie_->height());
    guidaX_->show();
    guidaY_->show();
    guidaX_->raise();
    guidaY_->raise();
}

void EtichetteCliFor::aggiornaDidascalia() {
    // For a fixed text the input is the text itself; for a data field it is only a sample to judge
    // font and space by.
    didascaliaScritta_->setText(comboCampi_->currentText().toUpper().contains(QLatin1String("TESTO FISSO"))
                                    ? s("testo")
                                    : s("scritta di prova"));
}

void EtichetteCliFor::aggiornaAnteprima() {
    QFont f(tamrisk::freeFamily(comboFont_->currentText()));
    // Held at 1 or more because QFont accepts only positive sizes, and the list can be momentarily
    // empty.
    f.setPointSize(std::max(1, static_cast<int>(ValoreNumerico(comboSize_->currentText()))));
    f.setBold(bold_->isChecked());
    f.setItalic(false);
    anteprima_->setFont(f);
    anteprima_->setText(scritta_->text());
}

void EtichetteCliFor::AggiungiCampo_Click() {
    aggiunge(false);
}

void EtichetteCliFor::AggiungiTesto_Click() {
    aggiunge(true);
}

// Adds an item to the layout at once, still without field or text, and opens the panel on it.
// ConfermaCampo_Click later fills it in and shows its control, while EliminaCampo_Click takes it
// out again, so cancelling an addition is the same as deleting the item.
void EtichetteCliFor::aggiunge(bool testo) {
    if (pannelloAperto())
        return;
    if (numeroCampi() >= MaxCampiEtichetta) {
        platform::dialogs().message(s("MAX 50 campi"));
        return;
    }
    // Positions 0 and 1 are the fixed text and the first data field of VociCampiEtichetta. For a
    // text the list is also locked, so the choice cannot drift to a data field; confirming or
    // deleting unlocks it.
    comboCampi_->setCurrentIndex(testo ? 0 : 1);
    comboCampi_->setEnabled(!testo);
    scritta_->clear();
    const int arial = comboFont_->findText(QStringLiteral("Arial"));
    comboFont_->setCurrentIndex(arial >= 0 ? arial : 0);
    comboSize_->setCurrentIndex(comboSize_->findText(QStringLiteral("10")));
    bold_->setChecked(false);
    CampoEtichetta c;
    const ImpostazioneEtichetta imp = impostazione();
    // 30 mm below and right of the corner of the part of the label in view.
    c.Top = static_cast<float>(30 + vista_->verticalScrollBar()->value() * mmPerPixel());
    c.Left = static_cast<float>(30 + vista_->horizontalScrollBar()->value() * mmPerPixel());
    // On a label smaller than the usual offset the item is placed 5 mm inside the far edge: with a
    // height of 25 mm, a Top of 30 becomes 20.
    if (c.Top > superficieMm_.height())
        c.Top = static_cast<float>(superficieMm_.height() - 5);
    if (c.Left > superficieMm_.width())
        c.Left = static_cast<float>(superficieMm_.width() - 5);
    Q_UNUSED(imp);
    imp_.campi.push_back(c);
    // The new item is last in the list, so its number equals the count after the insertion.
    campoPannello_ = numeroCampi();
    nuovoNelPannello_ = true;
    numeroCampo_->setText(QString::number(campoPannello_));
    AttivaEtichetta(false);
    scritta_->setFocus();
}

// Opens an existing item in the panel after asking the user. Nothing happens while another item is
// open, or for a control whose number is beyond the items in use.
void EtichetteCliFor::apreCampo(int numero) {
    if (pannelloAperto() || !superficie_->isEnabled() || numero > numeroCampi())
        return;
    if (platform::dialogs().message(s("modificare o eliminare il campo"), windowTitle(), platform::Buttons::YesNo,
                                    platform::Icon::Question) != platform::Answer::Yes)
        return;
    const CampoEtichetta& c = datiCampo(numero);
    campoPannello_ = numero;
    nuovoNelPannello_ = false;
    numeroCampo_->setText(QString::number(numero));
    comboCampi_->setEnabled(true);
    // MatchFixedString ignores case, so a field name written with other capitals in a layout file
    // still finds its entry.
    const int voce = comboCampi_->findText(c.nomeCampo, Qt::MatchFixedString);
    if (voce >= 0)
        comboCampi_->setCurrentIndex(voce);
    scritta_->setText(c.testo);
    const int font = comboFont_->findText(c.font(), Qt::MatchFixedString);
    const int dim = comboSize_->findText(ValoreTag(c.tag, QStringLiteral("DIM")));
    // The font list holds the printer's fonts, so a layout made elsewhere can name one that is
    // absent. Both lists are first set to Arial and 10, then whichever value was found is put
    // back: an unknown font at size 12 opens as Arial 12.
    if (font < 0 || dim < 0) {
        platform::dialogs().message(s("380 Valore della proprietà non valido"));
        const int arial = comboFont_->findText(QStringLiteral("Arial"));
        comboFont_->setCurrentIndex(arial >= 0 ? arial : 0);
        comboSize_->setCurrentIndex(comboSize_->findText(QStringLiteral("10")));
    }
    if (font >= 0)
        comboFont_->setCurrentIndex(font);
    if (dim >= 0)
        comboSize_->setCurrentIndex(dim);
    bold_->setChecked(c.bold());
    AttivaEtichetta(false);
    scritta_->setFocus();
}

void EtichetteCliFor::ConfermaCampo_Click() {
    if (!pannelloAperto())
        return;
    // The checks run from field to size and only the first failure is reported; the panel stays
    // open with the user's input and the item is not touched.
    const char* rifiuto = nullptr;
    if (comboCampi_->currentText().trimmed().isEmpty())
        rifiuto = "selezionare un campo";
    else if (scritta_->text().isEmpty())
        rifiuto = "inserire una scritta";
    else if (comboFont_->currentText().isEmpty())
        rifiuto = "selezionare un font";
    else if (comboSize_->currentText().isEmpty())
        rifiuto = "selezionare la dimensione dei font";
    if (rifiuto) {
        platform::dialogs().message(s(rifiuto));
        return;
    }
    CampoEtichetta& c = imp_.campi.at(static_cast<size_t>(campoPannello_ - 1));
    c.nomeCampo = comboCampi_->currentText();
    c.testo = scritta_->text();
    c.tag = TagFont(comboFont_->currentText(), comboSize_->currentText(), bold_->isChecked());
    comboCampi_->setEnabled(true);
    // Kept aside because AttivaEtichetta(true) sets campoPannello_ to 0, while the number is still
    // needed to give the item the focus.
    const int numero = campoPannello_;
    mostraCampo(numero);
    // The control of a newly added item becomes visible only here, once it has a text.
    campo(numero)->show();
    campo(numero)->raise();
    nuovoNelPannello_ = false;
    AttivaEtichetta(true);
    // Comes after the surface has been enabled, since a disabled control cannot take the focus;
    // from here the arrow keys move the item.
    campo(numero)->setFocus();
}

// Removes the open item. The ones after it move down a number, so all controls are refreshed
// before the panel closes: deleting 2 of 4 makes 3 and 4 into 2 and 3, and control 4 is hidden.
void EtichetteCliFor::EliminaCampo_Click() {
    if (!pannelloAperto())
        return;
    imp_.campi.erase(imp_.campi.begin() + (campoPannello_ - 1));
    nuovoNelPannello_ = false;
    comboCampi_->setEnabled(true);
    mostraCampi();
    AttivaEtichetta(true);
}

void EtichetteCliFor::premeCampo(int numero) {
    if (!superficie_->isEnabled() || numero > numeroCampi())
        return;
    MostraGuide(numero);
}

// Moves an item by a distance in millimetres, for mouse and keyboard alike. The distance is added
// to the stored position and not to the control's pixels, and the control and guides are then
// redrawn from the result.
void EtichetteCliFor::trascinaCampo(int numero, double dxMm, double dyMm) {
    if (!superficie_->isEnabled() || numero > numeroCampi())
        return;
    CampoEtichetta& c = imp_.campi.at(static_cast<size_t>(numero - 1));
    double left = c.Left + dxMm;
    double top = c.Top + dyMm;
    // Rounds the resulting position, not the step, so an item at 10.4 moved by 1 lands on 11 and
    // stays on whole millimetres.
    if (spost1mm_->isChecked()) {
        left = std::floor(left + 0.5);
        top = std::floor(top + 0.5);
    }
    // At least 3 mm of the item stay on the label.
    left = std::max(0.0, left);
    // The limits come after the rounding, so the far edge wins over whole millimetres: on a label
    // 70 mm wide a Left of 69 becomes 67.
    top = std::max(0.0, top);
    if (left + 3 > superficieMm_.width())
        left = superficieMm_.width() - 3;
    if (top + 3 > superficieMm_.height())
        top = superficieMm_.height() - 3;
    c.Left = static_cast<float>(left);
    c.Top = static_cast<float>(top);
    mostraCampo(numero);
    MostraGuide(numero);
    segnaModificata();
}

void EtichetteCliFor::rilasciaCampo() {
    guidaX_->hide();
    guidaY_->hide();
}

void EtichetteCliFor::PSalvaEtichetta_Click() {
    if (rifiutaConPannelloAperto())
        return;
    SalvaEtichettaCliFor();
}

void EtichetteCliFor::Chiudi_Click() {
    if (rifiutaConPannelloAperto())
        return;
    // An unchanged layout is left without a question; otherwise the page changes only when
    // lasciaModifiche allows it.
    if (modificata_ && !lasciaModifiche())
        return;
    AttivaEtichetta(true);
    pagine_->setCurrentIndex(0);
}

void EtichetteCliFor::StampaEtichette_Click() {
    if (rifiutaConPannelloAperto())
        return;
    // The layout goes to the print page only as it was saved, so the labels printed match a file
    // that can be opened again. An unchanged layout skips the save.
    if (modificata_ && !SalvaEtichettaCliFor()) {
        platform::dialogs().message(s("e'necessario salvare l'etichetta per poter stampare"));
        return;
    }
    pagine_->setCurrentIndex(2);
}

// ---- page 2: choice of parties and print

void EtichetteCliFor::CFP_Trovato() {
    const QString cfp = cfp_->Value().toString().toUpper();
    const QString vista = cfp == ledger::kLatoFornitore ? QStringLiteral("ZFornitori") : QStringLiteral("ZClienti");
    // Any other code leaves the range and the grid as they are.
    if (cfp != ledger::kLatoCliente && cfp != ledger::kLatoFornitore)
        return;
    // The codes chosen belong to the side just left, so they are cleared before the lookups are
    // pointed at the other view.
    for (Rt* r : {daConto_, aConto_}) {
        r->setValue(QVariant());
        r->setRecordSource(vista);
    }
    // The summary accounts of the side chosen.
    soloConto_->setRecordSource(QStringLiteral("SELECT Cod, Descrizione FROM Conti WHERE CFP = ?"), {cfp});
    if (!db_)
        return;
    // Starts from the widest range, first to last code of the view, so the grid at first offers
    // the whole side within the account and agent filters.
    daConto_->setValue(ge_.PrimoValore(*db_, vista, QStringLiteral("Cod")));
    aConto_->setValue(ge_.UltimoValore(*db_, vista, QStringLiteral("Cod")));
    SettaGridCliForRecordSource();
}

// Rebuilds the grid's query from the five lookups and runs it again. It is called on each change
// of range, account or agent, and by CFP_Trovato after the side has changed.
void EtichetteCliFor::SettaGridCliForRecordSource() {
    if (!db_)
        return;
    parties::SelezioneCliFor sel;
    sel.daConto = daConto_->Value().toString();
    sel.aConto = aConto_->Value().toString();
    sel.conto = soloConto_->Value().toString();
    sel.agente = soloAgente_->Value().toString();
    // Any side other than "F" counts as customers, and Stampa0_Click makes the same comparison, so
    // grid and print always read the same side.
    const parties::Interrogazione q =
        SqlPartiEtichette(cfp_->Value().toString().compare(QLatin1String("F"), Qt::CaseInsensitive) != 0, sel);
    grid_->setRecordSource(q.sql, q.parametri);
    grid_->Refresh(true);
}

void EtichetteCliFor::TornaAllImpostazione_Click() {
    pagine_->setCurrentIndex(1);
}

// Prints labels for the parties chosen in the grid. The checks run from the cheapest to the one
// that needs a printer: first the starting position, then the width against the widest output
// possible, and after the user's choice the width of that output. Any refusal ends the job before
// a label is drawn.
void EtichetteCliFor::Stampa0_Click() {
    if (!db_)
        return;
    ImpostazioneEtichetta imp = impostazione();
    StampaIndirizzi st;
    st.clienti = cfp_->Value().toString().compare(QLatin1String("F"), Qt::CaseInsensitive) != 0;
    st.daRiga = daNvert_->Value().toInt();
    st.daColonna = daNOriz_->Value().toInt();
    st.cornice = cornice_->isChecked();
    const QString rifiuto = RifiutoPrimaEtichetta(imp, st.daRiga, st.daColonna);
    if (!rifiuto.isEmpty()) {
        platform::dialogs().message(rifiuto);
        return;
    }
    // The chosen codes stay in memory: no list file another workstation could read or change.
    if (optSingoli_->isChecked()) {
        // While CheckTrue runs, the grid announces the ticked rows through Trovato and each code
        // is read from its current row. The handler holds a reference to the local st, so it is
        // disconnected as soon as the codes are gathered; left in place it would outlive st and
        // also collect later selections.
        const auto raccolta = connect(grid_, &Grid::Trovato, this, [this, &st](const QVariant&, int) {
            st.codici << grid_->Rs()->value(QStringLiteral("COD")).toString();
        });
        grid_->CheckTrue();
        disconnect(raccolta);
    } else if (mRecordSet* rs = grid_->Rs()) {
        // With all elements selected the grid's own rows are walked from the first, so the labels
        // follow the order shown there.
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            st.codici << rs->value(QStringLiteral("COD")).toString();
    }
    // Labels that no output can hold are refused before the output and a file name are asked; the chosen output's
    // own width is checked once it is known.
    ImpostazioneEtichetta prova = imp;
    const AdattamentoFoglio ovunque = AdattaAlFoglio(prova, st.cornice, Mpu::LarghezzaStampabileMassima());
    if (ovunque.rifiutata) {
        platform::dialogs().message(ovunque.messaggio);
        return;
    }
    windows::LavoroStampa lavoro(ge_);
    Mpu& stampa = lavoro.job();
    // A job the user does not confirm ends here with nothing drawn.
    if (!lavoro.conferma({.noVideo = true}))
        return;
    // The printable width in millimetres is known only now that the user has chosen the output.
    const AdattamentoFoglio foglio =
        AdattaAlFoglio(imp, st.cornice, stampa.PrinterObj()->pageLayout().paintRect(QPageLayout::Millimeter).width());
    // Message and refusal are separate: an adapted layout can come with a notice and still be
    // printed, so both are tested.
    if (!foglio.messaggio.isEmpty())
        platform::dialogs().message(foglio.messaggio);
    if (foglio.rifiutata)
        return;
    {
        // Lives only as long as this block, so the normal cursor is back before EndDoc closes the
        // document.
        const platform::WaitCursor attesa;
        StampaEtichetteCliFor(*db_, imp, st, stampa);
    }
    stampa.EndDoc();
}

} // namespace labels
