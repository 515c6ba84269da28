/*
 * Builds the window in which label layouts are opened, designed and printed, and wires its widgets
 * to a layout model, a canvas and two databases. Form_Load opens the company database and a local
 * scratch one and creates the model; until then the widgets exist without data. Opening, creating
 * or duplicating a layout ends in CaricaEtichetta, which fills the fields and hands the model to
 * the canvas, while element edits pass through the side panel into the model's open element and
 * back to the canvas. The flag campoCaricato_ tells user edits from values the code writes itself.
 * The print tabs gather a layout, a source of data and a number of copies into one request for
 * StampaEtichette.
 */
#include "Contabilita/labels/Etichette.h"

#include "Contabilita/items/MovimentiProdotto.h"
#include "Contabilita/labels/EtichetteFoglio.h"
#include "Contabilita/labels/EtichetteStampe.h"
#include "Contabilita/labels/EtichetteTela.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/Letterale.h"
#include "platform/Money.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace labels {

using shell::nuovoPulsante;

namespace {

using platform::s;

// The name serves twice: as the window's object name and as the key from which Form_Load obtains
// the path of the scratch database. Changing it changes both.
const QString kFinestra = QStringLiteral("Etichette");
// The element list as the grid shows it, from the scratch table the window
// writes.
const QString kSqlRighe = QStringLiteral("SELECT Posi, NumCampo, Campo, Scritta, \"Left\" AS X, "
                                         "\"Top\" AS Y FROM Etichette_r ORDER BY Posi");
// The print tabs by their buttons' numbers: the tab, the layout type, the tab's
// caption.
struct Scheda {
    // Page index in sstab1. It has to agree with the order in which the constructor adds the
    // pages: opening page 0, designer 1, then the print pages from 2 to 5.
    int tab;
    // Decides three things for the tab: which layouts its lookup offers, which controls creaStampa
    // builds and which fields ConfermaStampa_Click reads.
    FonteEtichette fonte;
    // Shown by ApreStampa when the tab is revealed; dopoChiusura blanks it again.
    const char* caption;
};
// Indexed by button number, not by page: button 3 prints free labels on page 5 and button 4 prints
// delivery notes on page 4. Entry 0 fills the place before the first button, so that numbers 1 to
// 4 can index the array directly. The per-tab widget arrays codEtichetta_, nCopie_ and
// confermaStampa_ use the same numbers.
const Scheda kSchede[5] = {
    {0, FonteEtichette::Prodotti, ""},
    {2, FonteEtichette::Movimenti, "Stampa etichette da movimentazione magazzino"},
    {3, FonteEtichette::Prodotti, "Stampa etichette da anagrafica prodotti"},
    {5, FonteEtichette::Libere, "Etichette libere non collegate agli archivi "},
    {4, FonteEtichette::Ddt, "Stampa etichette da ddt emessi"},
};

// Reads a numeric field whatever type it holds. QVariant converts its built-in number types
// itself, while a Money is a custom type, so it is recognised by its type id and converted through
// its own method.
double numeroDi(IDati* f) {
    const QVariant v = f->Value();
    if (v.metaType().id() == qMetaTypeId<Money>())
        return v.value<Money>().toDouble();
    return v.toDouble();
}

// Counterpart of numeroDi. Fields of type 10 and 13 receive a whole number, rounded to the nearest
// with halves away from zero (2.5 becomes 3); the others receive a Money. The number written can
// therefore differ slightly from the double passed in.
void mettiNumero(IDati* f, double v) {
    if (f->Tipo() == 10 || f->Tipo() == 13)
        f->setValue(qint64(std::llround(v)));
    else
        f->setValue(QVariant::fromValue(Money::fromDouble(v)));
}

// The parent owns the label, so callers may drop the pointer. Word wrap lets the long instructions
// fit a narrow column.
QLabel* etichetta(QWidget* parent, const char* nome, const QString& testo) {
    auto* l = new QLabel(testo, parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setWordWrap(true);
    return l;
}

// Like etichetta, the box belongs to its parent; the object name must be plain Latin-1, while the
// caption may hold any text.
QCheckBox* casella(QWidget* parent, const char* nome, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

} // namespace

// ---- the rulers

class Righello final : public QWidget {
public:
    // A ruler is fixed in thickness and free in length, so the layout can stretch it along the
    // preview. The thickness is 135/1440 of an inch rounded up: 9 pixels at 96 dpi, 12 at 120 dpi
    // (11.25 before rounding).
    Righello(QWidget* parent, bool orizzontale) : QWidget(parent), orizzontale_(orizzontale) {
        setObjectName(orizzontale ? QStringLiteral("RighelloX") : QStringLiteral("RighelloY"));
        setToolTip(QStringLiteral("righello in millimetri"));
        const int spessore = int(std::ceil(135.0 / 1440.0 * logicalDpiX()));
        if (orizzontale)
            setFixedHeight(spessore);
        else
            setFixedWidth(spessore);
    }
    // Called by ApplicaDimensioni whenever the label's size is set: passo is the label's width or
    // height in millimetres, pxPerMm the scale of the canvas. Marks and canvas line up only while
    // both use the same scale.
    void imposta(double passo, double pxPerMm) {
        passo_ = passo;
        pxPerMm_ = pxPerMm;
        update();
    }
    // Takes the scroll position with its sign reversed: scrolled 20 pixels to the right, the ruler
    // gets -20 and its marks move left with the label.
    void setScostamento(int px) {
        scostamento_ = px;
        update();
    }

protected:
    // Marks are computed in millimetres by TaccheRighello and turned into pixels here. With 3.78
    // pixels per millimetre and an offset of -20, the 10 mm mark falls at 37.8 - 20 = 17.8. Marks
    // that fall outside the widget are clipped by the painter.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QFont f(QStringLiteral("Small fonts"));
        f.setPointSize(7);
        p.setFont(f);
        const QColor verde(0, 128, 0);
        for (const Tacca& t : TaccheRighello(passo_, orizzontale_)) {
            const double at = t.mm * pxPerMm_ + scostamento_;
            p.setPen(verde);
            if (orizzontale_) {
                // The stroke is 6 mm long, about 23 pixels at 96 dpi against a ruler of 9, so it
                // crosses the whole thickness and the rest is clipped.
                p.drawLine(QPointF(at, 0), QPointF(at, 6 * pxPerMm_));
                p.drawText(QPointF(t.testoMm * pxPerMm_ + scostamento_, height() - 1), u' ' + t.testo);
            } else {
                p.drawLine(QPointF(0, at), QPointF(6 * pxPerMm_, at));
                // drawText takes the baseline, not the top of the text; adding the ascent puts the
                // top of the number at testoMm.
                p.drawText(QPointF(0, t.testoMm * pxPerMm_ + scostamento_ + p.fontMetrics().ascent()), u' ' + t.testo);
            }
        }
    }

private:
    bool orizzontale_;
    // Zero until the first ApplicaDimensioni, which gives the ruler its real length and scale.
    double passo_ = 0;
    double pxPerMm_ = 1;
    // Pixels, zero or negative: the scroll bars start at 0 and their value is negated.
    int scostamento_ = 0;
};

// ---- construction

Etichette::Etichette(Globale& ge, QWidget* parent) : FinestraScheda(ge, 30, parent) {
    setObjectName(kFinestra);
    setWindowTitle(QStringLiteral("Etichette"));
    auto* apertura = new QVBoxLayout(paginaApertura());
    apertura->addWidget(creaApertura());
    pulsanteConferma()->setText(QStringLiteral("Conferma impostazioni etichetta"));
    pulsanteElimina()->setText(QStringLiteral("Elimina etichetta"));
    rigaPulsanti()->addStretch(1);
    // The element panel opens below the label: the page scrolls when the screen is too low for both.
    aggiungiPagina(shell::scorrevole(creaDesigner()), QStringLiteral("Etichetta"));
    // The sequence 1, 2, 4, 3 is what gives button 4 page 4 and button 3 page 5, as kSchede
    // states. Reordering it without changing the table would make ApreStampa reveal the wrong
    // page.
    for (int quale : {1, 2, 4, 3})
        sstab1()->addTab(creaStampa(quale), QString());
    connect(pulsanteConferma(), &QPushButton::clicked, this, &Etichette::Conferma_Click);
    connect(pulsanteElimina(), &QPushButton::clicked, this, &Etichette::Elimina_Click);
    setMinimumSize(1000, 640);
}

// Defined here rather than left implicit, since a unique_ptr needs the full type of what it owns
// at the point where it is destroyed, and in this file those types are complete.
Etichette::~Etichette() = default;

// Builds the start page: a label type, a layout of that type, the buttons to open, duplicate or
// create one, and the four shortcuts to the print tabs. The type comes first because
// EtichettaTipo_Trovato filters the layout lookup by it.
QWidget* Etichette::creaApertura() {
    auto* p = new QWidget;
    auto* l = new QGridLayout(p);
    etichettaTipo_ = shell::nuovaRicerca(p, QStringLiteral("EtichettaTipo"), QStringLiteral("Tipo Etichetta"),
                                         QStringLiteral("EtichetteTipi"), {.lunCod = 4, .lunDescr = 30});
    rt1_ = shell::nuovaRicerca(p, QStringLiteral("Rt1"), QStringLiteral("Codice"), QStringLiteral("Etichette"),
                               {.descr1 = QStringLiteral("Descrizione"), .lunCod = 20, .lunDescr = 30});
    rt1_->setDescr2(QStringLiteral("Tipo"));
    rt1_->setMaiuscolo(true);
    auto* apri = nuovoPulsante(p, QStringLiteral("apri"), QStringLiteral("Apri etichetta"));
    auto* sdoppia = nuovoPulsante(p, QStringLiteral("Sdoppia"), QStringLiteral("Nuovo Da sdoppiamento"));
    nuovo_ = nuovoPulsante(p, QStringLiteral("Nuovo"), QStringLiteral("Nuova etichetta"));
    l->addWidget(etichettaTipo_, 0, 0, 1, 3);
    l->addWidget(rt1_, 1, 0);
    l->addWidget(apri, 1, 1);
    l->addWidget(sdoppia, 1, 2);
    l->addWidget(nuovo_, 2, 0);
    l->addWidget(etichetta(p, "Label1",
                           QStringLiteral("Selezionare prima il tipo etichetta, poi creare una nuova "
                                          "etichetta o "
                                          "aprirne una esistente.\nPer le etichette in rotolo misurare "
                                          "solo i due "
                                          "passi; per i fogli anche i margini in millimetri e il numero di "
                                          "etichette in orizzontale e in verticale.")),
                 3, 0, 1, 3);
    auto* frame4 = new QGroupBox(QStringLiteral("Stampare etichette"), p);
    frame4->setObjectName(QStringLiteral("Frame4"));
    auto* f4 = new QVBoxLayout(frame4);
    const struct {
        const char* nome;
        const char* caption;
        int quale;
    } aperture[] = {
        {"ApreStampaDaMovimentazione", "Etichette da movimentazione magazzino", 1},
        {"ApreStampaDaAnagraficaProdotti", "Etichette da anagrafica prodotti", 2},
        {"ApreStampaDaDDT", "Etichette da ddt emessi", 4},
        {"ApreStampaEtichetteLibere", "Etichette libere non collegate agli archivi ", 3},
    };
    for (const auto& a : aperture) {
        auto* b = nuovoPulsante(frame4, QString::fromLatin1(a.nome), QString::fromUtf8(a.caption));
        f4->addWidget(b);
        // The button's number is copied into the lambda: the array is local and is gone by the
        // time the button is clicked.
        connect(b, &QPushButton::clicked, this, [this, q = a.quale] { ApreStampa(q); });
    }
    l->addWidget(frame4, 4, 0, 1, 3);
    l->setRowStretch(5, 1);
    l->setColumnStretch(0, 1);

    connect(apri, &QPushButton::clicked, this, &Etichette::Apri_Click);
    connect(sdoppia, &QPushButton::clicked, this, &Etichette::Sdoppia_Click);
    connect(nuovo_, &QPushButton::clicked, this, &Etichette::Nuovo_Click);
    connect(etichettaTipo_, &Rt::Trovato, this, &Etichette::EtichettaTipo_Trovato);
    // Focus returns to the type as long as it is empty, because both the layout lookup and
    // Nuovo_Click work from it.
    connect(etichettaTipo_, &Rt::LostFocus, this, [this] {
        if (etichettaTipo_->Value().toString().isEmpty())
            etichettaTipo_->setFocus();
    });
    return p;
}

// Lays out the design page: heading on top, sizes and preview in the left column, element list
// beside both, element panel underneath. The left column gets three quarters of the spare width.
QWidget* Etichette::creaDesigner() {
    auto* p = new QWidget;
    auto* l = new QGridLayout(p);

    auto* testata = new QHBoxLayout;
    cod_ =
        shell::nuovoCampo(p, QStringLiteral("cod"), QStringLiteral("codice"), 12, {.lunghezza = 20, .maiuscolo = true});
    descrizione_ =
        shell::nuovoCampo(p, QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), 12, {.lunghezza = 60});
    tipo_ = shell::nuovoCampo(p, QStringLiteral("Tipo"), QStringLiteral("Tipo"), 12, {.lunghezza = 2});
    // The type is shown but cannot be edited: it selects the fields a layout may contain, and
    // leggeTestata does not read it back.
    tipo_->setEnabled(false);
    testata->addWidget(cod_);
    testata->addWidget(descrizione_, 1);
    testata->addWidget(tipo_);
    l->addLayout(testata, 0, 0, 1, 2);

    creaFrameDimensioni(p, l);
    // The list must be built before the preview: its last button acts on the canvas, which
    // creaAnteprima creates, so the button is handed over and connected there.
    QPushButton* secondoPiano = creaElenco(p, l);
    creaAnteprima(p, l, secondoPiano);
    l->addWidget(creaPannelloCampo(p), 3, 0, 1, 2);
    l->setColumnStretch(0, 3);
    l->setColumnStretch(1, 1);
    return p;
}

// The label's size and how the labels lie on the sheet.
void Etichette::creaFrameDimensioni(QWidget* p, QGridLayout* l) {
    frameDim_ = new QGroupBox(QStringLiteral("dimensioni:"), p);
    frameDim_->setObjectName(QStringLiteral("FrameDim"));
    auto* fd = new QGridLayout(frameDim_);
    fd->addWidget(etichetta(frameDim_, "Label5", QStringLiteral("Prima di tutto impostare le dimensioni etichetta")), 0,
                  0, 1, 2);
    passoOriz_ = shell::nuovoCampo(frameDim_, QStringLiteral("PassoOriz"), QStringLiteral("passo orizzontale mm."), 4);
    passoVert_ = shell::nuovoCampo(frameDim_, QStringLiteral("PassoVert"), QStringLiteral("passo verticale mm."), 4);
    fd->addWidget(passoOriz_, 1, 0);
    fd->addWidget(passoVert_, 1, 1);
    fd->addWidget(etichetta(frameDim_, "Label6", QStringLiteral("disposizione etichette sul foglio:")), 2, 0, 1, 2);
    numOriz_ = shell::nuovoCampo(frameDim_, QStringLiteral("NumEtichetteOriz"),
                                 QStringLiteral("num. etichette in orizontale"), 10);
    numVert_ = shell::nuovoCampo(frameDim_, QStringLiteral("NumEtichetteVert"),
                                 QStringLiteral("num. etichette in verticale"), 10);
    margSup_ =
        shell::nuovoCampo(frameDim_, QStringLiteral("MargSup"), QStringLiteral("margine superiore foglio mm."), 4);
    margLat_ =
        shell::nuovoCampo(frameDim_, QStringLiteral("MargLat"), QStringLiteral("margine sinistro foglio mm."), 4);
    stampoCornice_ = casella(frameDim_, "StampoCornice", QStringLiteral("stampo corince intorno all'etichetta"));
    auto* aggiorna =
        nuovoPulsante(frameDim_, QStringLiteral("AggiornaDimensioni"), QStringLiteral("Aggiorna dimensioni"));
    fd->addWidget(numOriz_, 3, 0);
    fd->addWidget(numVert_, 3, 1);
    fd->addWidget(margSup_, 4, 0);
    fd->addWidget(margLat_, 4, 1);
    fd->addWidget(stampoCornice_, 5, 0);
    fd->addWidget(aggiorna, 5, 1);
    l->addWidget(frameDim_, 1, 0);
    const struct {
        IDati* campo;
        CampoFoglio quale;
    } limiti[] = {{numOriz_, CampoFoglio::NumEtichetteOriz}, {numVert_, CampoFoglio::NumEtichetteVert},
                  {passoOriz_, CampoFoglio::PassoOriz},      {passoVert_, CampoFoglio::PassoVert},
                  {margLat_, CampoFoglio::MargLat},          {margSup_, CampoFoglio::MargSup}};
    // Each value is brought within its limits when the field loses focus, and is rewritten only if
    // the limit changed it. A pitch corrected here is still just a typed value: it reaches the
    // canvas and the model through ApplicaDimensioni.
    for (const auto& c : limiti)
        connect(c.campo, &IDati::LostFocus, this, [f = c.campo, q = c.quale] {
            const double v = numeroDi(f);
            const double tenuto = LimitaCampoFoglio(q, v);
            if (tenuto != v)
                mettiNumero(f, tenuto);
        });
    connect(aggiorna, &QPushButton::clicked, this, &Etichette::AggiornaDimensioni_Click);
}

// The buttons that add an element and the list of the elements; returns the button that sends the red one back.
QPushButton* Etichette::creaElenco(QWidget* p, QGridLayout* l) {
    auto* elenco = new QVBoxLayout;
    auto* aggiunte = new QGridLayout;
    aggiungiTesto_ = nuovoPulsante(p, QStringLiteral("AggiungiTesto"), QStringLiteral("Aggiungi Testo"));
    aggiungiCampo_ = nuovoPulsante(p, QStringLiteral("AggiungiCampo"), QStringLiteral("Aggiungi Campo"));
    aggiungiImmagine_ = nuovoPulsante(p, QStringLiteral("AggiungiImmagine"), QStringLiteral("Aggiungi Immagine"));
    aggiungiCornice_ = nuovoPulsante(p, QStringLiteral("AggiungCornice"), QStringLiteral("Aggiung Cornice"));
    aggiunte->addWidget(aggiungiTesto_, 0, 0);
    aggiunte->addWidget(aggiungiCampo_, 0, 1);
    aggiunte->addWidget(aggiungiImmagine_, 1, 0);
    aggiunte->addWidget(aggiungiCornice_, 1, 1);
    elenco->addLayout(aggiunte);
    elenco->addWidget(etichetta(p, "Label3",
                                QStringLiteral("AGGIUNGI CAMPO: per inserire un campo variabile\nAGGIUNGI TESTO: "
                                               "per "
                                               "inserire un testo fisso che verrà ripetuto su tutte le etichette")));
    grigliaRighe_ = new Grid(p, QStringLiteral("GrigliaRighe"));
    grigliaRighe_->setRicerca(false);
    grigliaRighe_->setLunMemo(30);
    grigliaRighe_->setAdattaColonne(true);
    // Rows are looked up by Posi, as mostraRighe does after a confirmation, but the value returned
    // on a choice is NumCampo, the number ApreCampo expects. The two are different numbers of the
    // same element and must not be swapped.
    grigliaRighe_->setCampoIngresso(QStringLiteral("Posi"));
    grigliaRighe_->setCampoRitorno(QStringLiteral("NumCampo"));
    elenco->addWidget(grigliaRighe_, 1);
    elenco->addWidget(etichetta(p, "Label2",
                                QStringLiteral("se non riesci a trascinare un campo perchè non è in primo piano "
                                               "selezionalo con doppio clic nella griglia a fianco >")));
    auto* secondoPiano = nuovoPulsante(p, QStringLiteral("PortaInSecondoPianoCanpoCorrente"),
                                       QStringLiteral("porta in secondo piano il campo in rosso"));
    elenco->addWidget(secondoPiano);
    l->addLayout(elenco, 1, 1, 2, 1);
    // The four buttons share one handler; the kind of element is the only difference between them
    // until the panel is loaded.
    connect(aggiungiTesto_, &QPushButton::clicked, this, [this] { Aggiungi_Click(TipoElemento::Testo); });
    connect(aggiungiCampo_, &QPushButton::clicked, this, [this] { Aggiungi_Click(TipoElemento::Campo); });
    connect(aggiungiImmagine_, &QPushButton::clicked, this, [this] { Aggiungi_Click(TipoElemento::Immagine); });
    connect(aggiungiCornice_, &QPushButton::clicked, this, [this] { Aggiungi_Click(TipoElemento::Cornice); });
    connect(grigliaRighe_, &Grid::Trovato, this, [this](const QVariant& v) { ApreCampo(v.toInt()); });
    return secondoPiano;
}

// The preview: one label at its true size, rulers above and left, scrolled inside the viewport.
void Etichette::creaAnteprima(QWidget* p, QGridLayout* l, QPushButton* secondoPiano) {
    auto* frame3 = new QWidget(p);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* g3 = new QGridLayout(frame3);
    g3->setSpacing(0);
    // The rulers take row 0 and column 0 of a grid without spacing, so that they touch the
    // viewport and their pixel 0 meets its edge; any gap would shift the marks against the label.
    righelloX_ = new Righello(frame3, true);
    righelloY_ = new Righello(frame3, false);
    pictCont_ = new QScrollArea(frame3);
    pictCont_->setObjectName(QStringLiteral("PictCont"));
    pictCont_->setFrameShape(QFrame::NoFrame);
    pictCont_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pictCont_->setBackgroundRole(QPalette::Dark);
    // Scrolled to its end, the label's far edges lie 4 mm inside the viewport.
    auto* contenuto = new QWidget;
    auto* margine = new QHBoxLayout(contenuto);
    tela_ = new TelaEtichetta(contenuto);
    // The canvas must already exist here, since the margin is computed with its scale: at 3.78
    // pixels per millimetre it is 15 pixels.
    const int quattroMm = qRound(4 * tela_->pxPerMm());
    margine->setContentsMargins(0, 0, quattroMm, quattroMm);
    margine->addWidget(tela_, 0, Qt::AlignLeft | Qt::AlignTop);
    pictCont_->setWidget(contenuto);
    pictCont_->setWidgetResizable(true);
    // The minimum is a fixed number of pixels, 697 by 257, and does not follow the screen's
    // resolution.
    pictCont_->setMinimumSize(int(10455 / 15.0), int(3855 / 15.0));
    g3->addWidget(righelloX_, 0, 1);
    g3->addWidget(righelloY_, 1, 0);
    g3->addWidget(pictCont_, 1, 1);
    auto* opzioni = new QHBoxLayout;
    spost1mm_ = casella(frame3, "Spost1mm", QStringLiteral("spostamenti di 1 mm"));
    mostraRighelli_ = casella(frame3, "MostraRighelli", QStringLiteral("mostra righelli"));
    mostraRighelli_->setChecked(true);
    opzioni->addWidget(spost1mm_);
    opzioni->addWidget(mostraRighelli_);
    opzioni->addWidget(etichetta(frame3, "Text3",
                                 QStringLiteral("Per spostare i campi trascinarli tenendo premuto il mouse. "
                                                "Per modificare i campi cliccare con il TASTO DESTRO del "
                                                "mouse.")),
                       1);
    g3->addLayout(opzioni, 2, 0, 1, 2);
    l->addWidget(frame3, 2, 0);
    // The rulers are outside the scrolled area and do not move by themselves; each follows its own
    // scroll bar with the opposite sign.
    connect(pictCont_->horizontalScrollBar(), &QScrollBar::valueChanged, righelloX_,
            [this](int v) { righelloX_->setScostamento(-v); });
    connect(pictCont_->verticalScrollBar(), &QScrollBar::valueChanged, righelloY_,
            [this](int v) { righelloY_->setScostamento(-v); });
    connect(mostraRighelli_, &QCheckBox::toggled, this, [this](bool on) {
        righelloX_->setVisible(on);
        righelloY_->setVisible(on);
    });
    connect(spost1mm_, &QCheckBox::toggled, tela_, &TelaEtichetta::setSpostamenti1mm);
    connect(secondoPiano, &QPushButton::clicked, tela_, &TelaEtichetta::portaInSecondoPiano);
    tela_->apreCampo = [this](int n) { ApreCampo(n); };
    // Called by the canvas when the open element changes there; it copies position and size into
    // the panel. The flag is lowered so that the panel's handlers do not take these values for
    // typing, then put back to its previous state rather than to true, because the call may arrive
    // while CaricaFrameCampo is still loading.
    tela_->apertoCambiato = [this] {
        const ElementoModello& e = modello_->aperto();
        const bool prima = std::exchange(campoCaricato_, false);
        mettiNumero(xa_, e.Left);
        mettiNumero(ya_, e.Top);
        mettiNumero(widthA_, e.Width);
        mettiNumero(heightA_, e.Height);
        campoCaricato_ = prima;
    };
    tela_->segnala = [this](const QString& t) { mostra(t); };
}

// Builds the panel for one element and connects its fields to modello_->aperto(). Handlers that
// write typed values return at once while campoCaricato_ is false, which covers both a closed
// panel and one being filled by code. The panel starts hidden; MostraFrameCampo shows it.
QWidget* Etichette::creaPannelloCampo(QWidget* parent) {
    frameCampo_ = new QGroupBox(parent);
    frameCampo_->setObjectName(QStringLiteral("FrameCampo"));
    auto* g = new QGridLayout(frameCampo_);
    label4_ = etichetta(frameCampo_, "Label4", QStringLiteral("inserimento o modifica impostazioni campo"));
    numCampo_ = etichetta(frameCampo_, "NumCampo", QString());
    posi_ = etichetta(frameCampo_, "Posi", QString());
    auto* chiudi = nuovoPulsante(frameCampo_, QStringLiteral("ChiudiRiga"), QStringLiteral("X"));
    g->addWidget(label4_, 0, 0, 1, 3);
    g->addWidget(numCampo_, 0, 3);
    g->addWidget(posi_, 0, 4);
    g->addWidget(chiudi, 0, 5);
    campo_ = shell::nuovaRicerca(
        frameCampo_, QStringLiteral("Campo"), QStringLiteral("campo"), QStringLiteral("ZETICHETTECAMPI"),
        {.campoRicerca = QStringLiteral("campo"), .descr1 = QStringLiteral("nomecampo"), .lunCod = 4, .lunDescr = 25});
    campo_->setMaiuscolo(true);
    labelScritta_ = etichetta(frameCampo_, "LabelScritta", QString());
    scritta_ = shell::nuovoCampo(frameCampo_, QStringLiteral("Scritta"), QString(), 17);
    g->addWidget(campo_, 1, 0, 1, 3);
    g->addWidget(labelScritta_, 2, 0, 1, 6);
    g->addWidget(scritta_, 3, 0, 1, 6);
    xa_ = shell::nuovoCampo(frameCampo_, QStringLiteral("XA"), QStringLiteral("X"), 4);
    ya_ = shell::nuovoCampo(frameCampo_, QStringLiteral("YA"), QStringLiteral("Y"), 4);
    widthA_ = shell::nuovoCampo(frameCampo_, QStringLiteral("WidthA"), QStringLiteral("larghezza"), 4);
    heightA_ = shell::nuovoCampo(frameCampo_, QStringLiteral("HeightA"), QStringLiteral("altezza"), 4);
    sp_ = shell::nuovoCampo(frameCampo_, QStringLiteral("Sp"), QStringLiteral("spessore"), 4);
    g->addWidget(xa_, 4, 0);
    g->addWidget(ya_, 4, 1);
    g->addWidget(widthA_, 4, 2);
    g->addWidget(heightA_, 4, 3);
    g->addWidget(sp_, 4, 4);

    creaFrameFont(g);
    comboBarcode_ = new QComboBox(frameCampo_);
    comboBarcode_->setObjectName(QStringLiteral("ComboBarcode"));
    // The order of the entries is the meaning: the index of an entry is stored as tipobarcode, so
    // entries cannot be reordered or inserted in the middle.
    comboBarcode_->addItems({QStringLiteral("0 No barcode"), QStringLiteral("1 EAN 8 e 13"),
                             QStringLiteral("2 Barcode 39"), QStringLiteral("3 Barcode 25")});
    frameBarcode_ = etichetta(frameCampo_, "FrameBarcode", QStringLiteral("codice a barre"));
    g->addWidget(comboBarcode_, 5, 3);
    g->addWidget(frameBarcode_, 5, 4);

    creaFrameMaschera(g);
    creaFrameImmagine(g);
    confermaCampo_ = nuovoPulsante(frameCampo_, QStringLiteral("ConfermaCampo"), QStringLiteral("Conferma campo"));
    eliminaCampo_ = nuovoPulsante(frameCampo_, QStringLiteral("EliminaCampo"), QStringLiteral("Elimina campo"));
    g->addWidget(confermaCampo_, 7, 0);
    g->addWidget(eliminaCampo_, 7, 1);

    connect(chiudi, &QPushButton::clicked, this, &Etichette::ChiudiRiga_Click);
    connect(confermaCampo_, &QPushButton::clicked, this, &Etichette::ConfermaCampo_Click);
    connect(eliminaCampo_, &QPushButton::clicked, this, &Etichette::EliminaCampo_Click);
    connect(campo_, &Rt::Trovato, this, &Etichette::Campo_Trovato);
    connect(scritta_, &IDati::TestoChange, this, &Etichette::Scritta_Change);
    // Width, height and thickness go into the model as typed, through a pointer to the matching
    // member. Typing 50 in widthA_ sets Width to 50 and redraws that element at each key.
    const struct {
        IDati* campo;
        double ElementoModello::*membro;
    } numeri[] = {
        {widthA_, &ElementoModello::Width}, {heightA_, &ElementoModello::Height}, {sp_, &ElementoModello::Sp}};
    for (const auto& n : numeri)
        connect(n.campo, &IDati::KeyUp, this, [this, f = n.campo, m = n.membro] {
            if (!campoCaricato_)
                return;
            modello_->aperto().*m = numeroDi(f);
            ridisegnaAperto();
        });
    for (IDati* f : {xa_, ya_})
        connect(f, &IDati::KeyUp, this, [this, f] {
            if (!campoCaricato_)
                return;
            const double scritto = numeroDi(f);
            // A position passes through the model, which returns the one it accepted. When it
            // differs from what was typed, the field is rewritten so that panel, model and canvas
            // show the same number.
            const double tenuto = f == xa_ ? modello_->impostaX(scritto) : modello_->impostaY(scritto);
            if (tenuto != scritto)
                mettiNumero(f, tenuto);
            ridisegnaAperto();
        });
    connect(comboBarcode_, &QComboBox::activated, this, &Etichette::ComboBarcode_Click);
    frameCampo_->hide();
    return frameCampo_;
}

void Etichette::creaFrameFont(QGridLayout* g) {
    frameFont_ = new QGroupBox(QStringLiteral("font e dimensioni"), frameCampo_);
    frameFont_->setObjectName(QStringLiteral("FrameFont"));
    auto* ff = new QHBoxLayout(frameFont_);
    comboFont_ = new QComboBox(frameFont_);
    comboFont_->setObjectName(QStringLiteral("ComboFont"));
    comboFont_->addItems(QFontDatabase::families());
    comboSize_ = new QComboBox(frameFont_);
    comboSize_->setObjectName(QStringLiteral("ComboSize"));
    // Sizes are padded to two digits, from 06 to 40. CaricaFrameCampo formats the element's size
    // the same way, otherwise its text would not match an entry.
    for (int d = 6; d <= 40; ++d)
        comboSize_->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    bold_ = casella(frameFont_, "Bold", QStringLiteral("bold"));
    ff->addWidget(comboFont_, 1);
    ff->addWidget(comboSize_);
    ff->addWidget(bold_);
    g->addWidget(frameFont_, 5, 0, 1, 3);
    // The signal activated is sent for the user's choices and not when code changes the current
    // entry; the flag still protects against a choice made with no element loaded.
    connect(comboFont_, &QComboBox::activated, this, [this] {
        if (!campoCaricato_)
            return;
        modello_->aperto().FontName = comboFont_->currentText();
        ridisegnaAperto();
    });
    connect(comboSize_, &QComboBox::activated, this, [this] {
        if (!campoCaricato_)
            return;
        modello_->aperto().FontSize = comboSize_->currentText().toDouble();
        ridisegnaAperto();
    });
    // Here too clicked is raised by the user and not by setChecked, so loading an element does not
    // come back through this handler.
    connect(bold_, &QCheckBox::clicked, this, [this](bool on) {
        if (!campoCaricato_)
            return;
        modello_->aperto().FontBold = on;
        ridisegnaAperto();
    });
}

void Etichette::creaFrameMaschera(QGridLayout* g) {
    frameMaschera_ = new QGroupBox(QStringLiteral("maschera per campo numerico"), frameCampo_);
    frameMaschera_->setObjectName(QStringLiteral("FrameMaschera"));
    auto* fm = new QHBoxLayout(frameMaschera_);
    maschera_ = new QLineEdit(frameMaschera_);
    maschera_->setObjectName(QStringLiteral("Maschera"));
    auto* ripristina = nuovoPulsante(frameMaschera_, QStringLiteral("RipristinaMascheraDefault"),
                                     QStringLiteral("ripristina  default"));
    fm->addWidget(maschera_, 1);
    fm->addWidget(ripristina);
    g->addWidget(frameMaschera_, 6, 0, 1, 3);
    // Unlike the combo boxes, textChanged fires also when code sets the text. Without the flag,
    // loading an element would write its mask back and redraw it half loaded.
    connect(maschera_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!campoCaricato_)
            return;
        modello_->aperto().Maschera = t;
        ridisegnaAperto();
    });
    connect(ripristina, &QPushButton::clicked, this, [this] {
        if (!campoCaricato_)
            return;
        // Setting the text normally runs the handler above, which stores the mask and redraws. If
        // the default equals the text already shown, no change is signalled, and the redraw below
        // is what refreshes the canvas.
        maschera_->setText(modello_->ripristinaMascheraDefault());
        ridisegnaAperto();
    });
}

void Etichette::creaFrameImmagine(QGridLayout* g) {
    frameImmagine_ = new QGroupBox(frameCampo_);
    frameImmagine_->setObjectName(QStringLiteral("FrameImmagine"));
    auto* fi = new QHBoxLayout(frameImmagine_);
    fileImm_ = new QLineEdit(frameImmagine_);
    fileImm_->setObjectName(QStringLiteral("FileImm"));
    // QLineEdit cuts longer text without a word, so SfogliaImm_Click checks the same limit of 250
    // before it sets a chosen path. The two numbers must change together.
    fileImm_->setMaxLength(250);
    auto* sfoglia = nuovoPulsante(frameImmagine_, QStringLiteral("SfogliaImm"), QStringLiteral("sfoglia"));
    auto* aggiornaImm = nuovoPulsante(frameImmagine_, QStringLiteral("Command1"), QStringLiteral("aggiorna immagine"));
    fi->addWidget(fileImm_, 1);
    fi->addWidget(sfoglia);
    fi->addWidget(aggiornaImm);
    g->addWidget(frameImmagine_, 6, 3, 1, 3);
    connect(fileImm_, &QLineEdit::textChanged, this, [this](const QString& t) {
        // This handler looks at the open element instead of campoCaricato_, so paths set by code
        // reach the model as well; SfogliaImm_Click relies on that. The test for modello_ is
        // needed because the field exists before Form_Load creates the model.
        if (modello_ && modello_->campoAperto())
            modello_->aperto().FileImm = t;
    });
    connect(sfoglia, &QPushButton::clicked, this, &Etichette::SfogliaImm_Click);
    connect(aggiornaImm, &QPushButton::clicked, this, &Etichette::AggiornaImmagine_Click);
}

// Builds one print tab for button number quale, from 1 to 4. Layout lookup, copies and the buttons
// are common to the tabs; the source in kSchede decides what lies between. The variable riga is
// the next free grid row: the helpers take it by reference and advance it, so the common row of
// buttons lands below whatever they added.
QWidget* Etichette::creaStampa(int quale) {
    auto* p = new QWidget;
    auto* l = new QGridLayout(p);
    const Scheda& scheda = kSchede[quale];
    const QString tipo = TipoFonte(scheda.fonte);
    const QString n = QString::number(quale);
    codEtichetta_[quale] = shell::nuovaRicerca(p, QStringLiteral("CodEtichetta") + n, QStringLiteral("Etichetta"),
                                               QStringLiteral("Etichette"), {.lunCod = 20, .lunDescr = 30});
    // The tab offers layouts of its own type only, since a layout's fields are tied to the kind of
    // record that fills them.
    codEtichetta_[quale]->setRecordSource(QStringLiteral("SELECT * FROM Etichette WHERE Tipo = ?"), {tipo});
    codEtichetta_[quale]->setMaiuscolo(true);
    auto* modifica =
        nuovoPulsante(p, QStringLiteral("ModificaEtichetta") + n, QStringLiteral("modificare l'etichetta"));
    l->addWidget(codEtichetta_[quale], 0, 0, 1, 3);
    l->addWidget(modifica, 0, 3);
    int riga = 1;
    switch (scheda.fonte) {
    case FonteEtichette::Movimenti:
        creaSceltaMovimento(p, l, riga);
        break;
    case FonteEtichette::Prodotti:
        codiceRiga2_ = campoProdotto(p, l, riga, "CodiceRiga2");
        break;
    case FonteEtichette::Ddt:
        creaSceltaDocumento(p, l, riga);
        break;
    case FonteEtichette::Libere:
        break;
    }
    nCopie_[quale] = shell::nuovoCampo(p, quale == 1 ? QStringLiteral("Ncopie1") : QStringLiteral("NCopie") + n,
                                       QStringLiteral("N. copie da stampare"), 13);
    confermaStampa_[quale] =
        nuovoPulsante(p, QStringLiteral("ConfermaStampa") + n, QStringLiteral("Conferma Stampa etichette"));
    auto* chiudi = nuovoPulsante(p, quale == 1 ? QStringLiteral("Chuidi1") : QStringLiteral("Chiudi") + n,
                                 QStringLiteral("Chiudi"));
    l->addWidget(nCopie_[quale], riga, 0);
    l->addWidget(confermaStampa_[quale], riga, 1);
    l->addWidget(chiudi, riga++, 3);
    // The movements tab already gives the spare height to its grid; in the other tabs it goes to
    // an empty row below, which keeps the controls at the top.
    if (scheda.fonte != FonteEtichette::Movimenti)
        l->setRowStretch(riga, 1);
    connect(chiudi, &QPushButton::clicked, this, [this] { sstab1()->setTab(0); });
    connect(modifica, &QPushButton::clicked, this, [this, quale] { ModificaEtichetta_Click(quale); });
    connect(confermaStampa_[quale], &QPushButton::clicked, this, [this, quale] { ConfermaStampa_Click(quale); });
    return p;
}

// An item search on its own row of the tab.
Rt* Etichette::campoProdotto(QWidget* p, QGridLayout* l, int& riga, const char* nome) {
    Rt* r = shell::nuovaRicerca(
        p, QString::fromLatin1(nome), QStringLiteral("Prodotto"), QStringLiteral("zcodiciriga"),
        {.campoIngresso = QStringLiteral("COD"), .lunCod = 14, .lunDescr = 30, .eventoBinocolo = true});
    r->setMaiuscolo(true);
    connect(r, &Rt::BinocoloClick, this, [this, r](bool filtra) { shell::FATT::ApreVisCodiciRiga(ge_, r, filtra); });
    l->addWidget(r, riga++, 0, 1, 4);
    return r;
}

// The movements tab: an item, a period, a store and a type filter, the list of movements to choose one from.
void Etichette::creaSceltaMovimento(QWidget* p, QGridLayout* l, int& riga) {
    codiceRiga1_ = campoProdotto(p, l, riga, "CodiceRiga1");
    daDt_ = shell::nuovoCampo(p, QStringLiteral("DaDt"), QStringLiteral("movimentazione dal"), 11);
    aaDt_ = shell::nuovoCampo(p, QStringLiteral("AaDt"), QStringLiteral("al"), 11);
    soloMag_ = shell::nuovaRicerca(p, QStringLiteral("SoloMag"), QStringLiteral("solo magazzino"),
                                   QStringLiteral("magazzini"), {.lunCod = 6, .lunDescr = 20});
    soloTipoDoc_ = shell::nuovaRicerca(p, QStringLiteral("SoloTipoDoc"), QStringLiteral("solo tipo doc."),
                                       QStringLiteral("zTipiFattureCli"), {.lunCod = 6, .lunDescr = 20});
    auto* cerca = nuovoPulsante(p, QStringLiteral("PRefreshMovimenti"), QStringLiteral("Cerca movimenti"));
    l->addWidget(daDt_, riga, 0);
    l->addWidget(aaDt_, riga++, 1);
    l->addWidget(soloMag_, riga, 0, 1, 2);
    l->addWidget(soloTipoDoc_, riga++, 2, 1, 2);
    l->addWidget(cerca, riga++, 0);
    gridTmpMovMag_ = new Grid(p, QStringLiteral("GridTmpMovMag"));
    gridTmpMovMag_->setCampoIngresso(QStringLiteral("num"));
    gridTmpMovMag_->setCampoRitorno(QStringLiteral("num"));
    gridTmpMovMag_->setLunMemo(40);
    gridTmpMovMag_->setAdattaColonne(true);
    gridTmpMovMag_->setDecimaliCurrency(4);
    gridTmpMovMag_->setFont(QFont(QStringLiteral("Arial Narrow")));
    l->addWidget(gridTmpMovMag_, riga++, 0, 1, 4);
    // riga has already moved past the grid, so riga - 1 is the grid's own row.
    l->setRowStretch(riga - 1, 1);
    collegaSceltaMovimento(cerca);
}

// A new search empties the list and the choice.
void Etichette::svuotaMovimenti() {
    if (locale_)
        locale_->Execute(QStringLiteral("DELETE FROM tmpmovmag"));
    gridTmpMovMag_->Refresh(true);
    confermaStampa_[1]->setEnabled(false);
    nCopie_[1]->setValue(qint64(0));
    movimentoScelto_.clear();
}

// Wires the movements tab in three steps: touching a filter discards the earlier result, the
// search button fills the scratch table, and choosing a row enables printing.
void Etichette::collegaSceltaMovimento(QPushButton* cerca) {
    for (QWidget* w : std::initializer_list<QWidget*>{codiceRiga1_, soloMag_, soloTipoDoc_})
        connect(qobject_cast<Rt*>(w), &Rt::GotFocus, this, &Etichette::svuotaMovimenti);
    for (IDati* d : {daDt_, aaDt_})
        connect(d, &IDati::GotFocus, this, &Etichette::svuotaMovimenti);
    // Once an item is found, the period is proposed from its rows of the current year: PrimoValore
    // gives the start and UltimoValore the end. The user can still change both before searching.
    connect(codiceRiga1_, &Rt::Trovato, this, [this](const QVariant& cod) {
        const auto data = [&](bool prima) {
            const QVariant v =
                prima ? ge_.PrimoValore(*ditta_, QStringLiteral("FattureCli_r"), QStringLiteral("Dt"),
                                        QStringLiteral("CodiceRiga"), cod, QStringLiteral("Anno"), ge_.Anno)
                      : ge_.UltimoValore(*ditta_, QStringLiteral("FattureCli_r"), QStringLiteral("Dt"),
                                         QStringLiteral("CodiceRiga"), cod, QStringLiteral("Anno"), ge_.Anno);
            return v;
        };
        daDt_->setValue(data(true));
        aaDt_->setValue(data(false));
    });
    connect(cerca, &QPushButton::clicked, this, [this] {
        // Emptied again although the filters do it on focus: the button can be pressed twice
        // without passing through a filter, and the new rows must not join the old ones.
        svuotaMovimenti();
        gridTmpMovMag_->show();
        const platform::WaitCursor attesa;
        items::FiltroMovimenti f;
        f.CodiceRiga = codiceRiga1_->Value().toString();
        f.Anno = ge_.Anno;
        f.DaDt = daDt_->Value().toDate();
        f.AaDt = aaDt_->Value().toDate();
        f.SoloMag = soloMag_->Value().toString();
        f.TipoDoc = soloTipoDoc_->Value().toString();
        f.AnchePrezzi = true;
        // The movements are read from the company database and written to the scratch table in
        // locale_, from which the grid then reads. The grid must be refreshed after the write, or
        // it would still show the emptied table.
        items::ScriveMovimenti(*locale_, items::StoricoMovimenti(*ditta_, f));
        // The query depends on whether a document type was given, so the source is set at each
        // search.
        gridTmpMovMag_->setRecordSource(items::SorgenteStorico(!f.TipoDoc.isEmpty()));
        gridTmpMovMag_->Refresh(true);
    });
    // Entering the list asks for a new choice before printing.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* prima, QWidget* ora) {
        const auto inGriglia = [this](QWidget* w) {
            return w && (w == gridTmpMovMag_ || gridTmpMovMag_->isAncestorOf(w));
        };
        if (inGriglia(ora) && !inGriglia(prima)) {
            confermaStampa_[1]->setEnabled(false);
            nCopie_[1]->setValue(qint64(0));
        }
    });
    connect(gridTmpMovMag_, &Grid::Trovato, this, [this](const QVariant& num) {
        // The grid returns only the row number, so the row is read again from the scratch table.
        // The needed columns are copied into a map because the record set is closed before they
        // are used.
        auto rs = locale_->OpenRecordSet(QStringLiteral("SELECT * FROM tmpmovmag WHERE Num = ?"), {num}, true);
        QVariantMap riga;
        if (!rs->Eof())
            for (const QString& c :
                 {QStringLiteral("Descrizione"), QStringLiteral("Q1"), QStringLiteral("Q2"), QStringLiteral("TipoDoc"),
                  QStringLiteral("NumDoc"), QStringLiteral("Anno"), QStringLiteral("Posi")})
                riga[c] = rs->value(c);
        rs->mClose();
        // Three cases are refused: no such row, the totals line and a row without a document
        // number. None of them names a document line that ConfermaStampa_Click could ask to print.
        if (riga.isEmpty() || riga.value(QStringLiteral("Descrizione")).toString() == QLatin1String("totali") ||
            riga.value(QStringLiteral("NumDoc")).toInt() == 0)
            return;
        movimentoScelto_ = riga;
        confermaStampa_[1]->setEnabled(true);
        const auto q = [&](const char* c) {
            const QVariant v = riga.value(QString::fromLatin1(c));
            return v.metaType().id() == qMetaTypeId<Money>() ? v.value<Money>().toDouble() : v.toDouble();
        };
        // The number of copies is proposed by CopieDaMovimento from the two quantities of the row,
        // and focus moves to it so that the user can correct it before printing.
        nCopie_[1]->setValue(CopieDaMovimento(q("Q1"), q("Q2")));
        nCopie_[1]->setFocus();
    });
}

// The delivery-notes tab: a document type and a number of that type.
void Etichette::creaSceltaDocumento(QWidget* p, QGridLayout* l, int& riga) {
    soloTipoDoc4_ = shell::nuovaRicerca(p, QStringLiteral("SoloTipoDoc4"), QStringLiteral("Tipo documento"),
                                        QStringLiteral("zTipiFattureCli"), {.lunCod = 6, .lunDescr = 20});
    soloTipoDoc4_->setRecordSource(QStringLiteral("SELECT * FROM zTipiFattureCli WHERE (TipoStampa = ? OR "
                                                  "TipoStampa = ?) AND CFP = ?"),
                                   {QStringLiteral("BOLLA"), QStringLiteral("FATTACC"), QStringLiteral("C")});
    numDoc_ =
        shell::nuovaRicerca(p, QStringLiteral("NumDoc"), QStringLiteral("N. documento"), QStringLiteral("Zbollecli"),
                            {.campoRicerca = QStringLiteral("NUMDOC"),
                             .campoIngresso = QStringLiteral("NUMDOC"),
                             .descr1 = QStringLiteral("RAGSOC"),
                             .lunCod = 8,
                             .lunDescr = 30});
    numDoc_->setTipo(13);
    l->addWidget(soloTipoDoc4_, riga++, 0, 1, 4);
    l->addWidget(numDoc_, riga++, 0, 1, 4);
    // A document number has a meaning only within its type, so going back to the type discards the
    // number chosen earlier.
    connect(soloTipoDoc4_, &Rt::GotFocus, this, [this] { numDoc_->setValue(QVariant()); });
    // The chosen type's TipoStampa picks the view in which numbers are searched: BOLLA leads to
    // Zbollecli and FATTACC to Zfatturecli. The comparison is made in capitals, so the case stored
    // in the table does not matter. With an unknown value the number lookup keeps its current
    // source.
    connect(soloTipoDoc4_, &Rt::Trovato, this, [this](const QVariant& tipo) {
        const QString stampa = ge_.RicTabN(*ditta_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"), tipo,
                                           QStringLiteral("TipoStampa"))
                                   .toString()
                                   .toUpper();
        QString vista;
        if (stampa == QLatin1String("BOLLA"))
            vista = QStringLiteral("Zbollecli");
        else if (stampa == QLatin1String("FATTURA") || stampa == QLatin1String("FATTACC"))
            vista = QStringLiteral("Zfatturecli");
        else if (stampa == QLatin1String("MOVIMENTO") || stampa == QLatin1String("SCONTRINOSCARICO"))
            vista = QStringLiteral("Zmovimentimag");
        if (vista.isEmpty())
            return;
        // A view's name cannot be a bound parameter, so it is joined to the text, and it comes
        // from the fixed names above; year and type are passed as parameters.
        numDoc_->setRecordSource(QStringLiteral("SELECT * FROM ") + vista +
                                     QStringLiteral(" WHERE Anno = ? AND TipoDoc = ?"),
                                 {ge_.Anno, tipo});
    });
}

// Fills one request from the widgets of the tab and passes it on. Fields that do not concern the
// source keep their default values. The result carries a message when there is something to tell
// the user.
void Etichette::ConfermaStampa_Click(int quale) {
    RichiestaStampa r;
    r.fonte = kSchede[quale].fonte;
    r.etichetta = codEtichetta_[quale]->Value().toString();
    r.copie = nCopie_[quale]->Value();
    // The working year applies by default; a movement replaces it below with the year of its own
    // document.
    r.anno = ge_.Anno;
    switch (r.fonte) {
    case FonteEtichette::Movimenti:
        r.codiceRiga = codiceRiga1_->Value().toString();
        // Without a chosen movement the map is empty, and the missing keys read as an empty text
        // and zero.
        r.tipoDoc = movimentoScelto_.value(QStringLiteral("TipoDoc")).toString();
        r.numDoc = movimentoScelto_.value(QStringLiteral("NumDoc")).toInt();
        r.anno = movimentoScelto_.value(QStringLiteral("Anno")).toInt();
        r.posi = movimentoScelto_.value(QStringLiteral("Posi")).toInt();
        break;
    case FonteEtichette::Prodotti:
        r.codiceRiga = codiceRiga2_->Value().toString();
        break;
    case FonteEtichette::Ddt:
        r.tipoDoc = soloTipoDoc4_->Value().toString();
        r.numDoc = numDoc_->Value().toInt();
        break;
    case FonteEtichette::Libere:
        break;
    }
    if (const quendal::Esito e = StampaEtichette(ge_, *ditta_, r); e && !e->messaggio.isEmpty())

        mostra(e->messaggio);
}

// ---- load and unload

void Etichette::Form_Load() {
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    ditta_ = ge_.E().OpenDatabase(percorso, &ge_);
    // Reaches the lookups of every page, including the print tabs, because the constructor has
    // already created them. A lookup added later, after this call, would need its path set
    // separately.
    for (Rt* r : findChildren<Rt*>())
        r->setDatabaseName(percorso);
    percorsoLocale_ = ge_.NomeDbLocale(1, kFinestra);
    // Both scratch tables are prepared from the company database before the local one is opened:
    // Etichette_r holds the element list of the layout being edited, tmpmovmag the movements
    // found.
    ditta_->CreaRs(percorsoLocale_, QStringLiteral("Etichette_r"), QStringLiteral("Cod"));
    ditta_->CreaRs(percorsoLocale_, QStringLiteral("tmpmovmag"), QStringLiteral("numdoc"));
    locale_ = ge_.E().OpenDatabase(percorsoLocale_, &ge_);
    grigliaRighe_->setDatabaseName(percorsoLocale_);
    grigliaRighe_->setRecordSource(kSqlRighe);
    gridTmpMovMag_->setDatabaseName(percorsoLocale_);
    gridTmpMovMag_->setRecordSource(items::SorgenteStoricoVuota());
    modello_ = std::make_unique<ModelloEtichetta>(ge_, *ditta_);
    etichettaTipo_->setValue(QStringLiteral("01"));
    // Products and delivery notes start from one copy. On the movements tab the number comes from
    // the chosen row instead.
    for (int q : {2, 4})
        nCopie_[q]->setValue(qint64(1));
    // Proposes the first customer document type (CFP equal to C) that prints as BOLLA, so that the
    // delivery-notes tab opens with a usual choice already made.
    soloTipoDoc4_->setValue(ge_.PrimoValore(*ditta_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"),
                                            QStringLiteral("TipoStampa"), QStringLiteral("BOLLA"),
                                            QStringLiteral("CFP"), QStringLiteral("C")));
    sstab1()->setTabCaption(0, QStringLiteral("videata iniziale"));
    ChiudeSchedaDati();
}

// The model was created on ditta_, and so was the preview the canvas owns; both are dropped before
// the databases close. The tests on the two databases cover a window unloaded without a completed
// load.
void Etichette::Form_Unload() {
    modello_.reset();
    tela_->carica(nullptr, nullptr);
    if (locale_)
        locale_->mClose();
    if (ditta_)
        ditta_->mClose();
}

// Detaches the window from the current layout. The flag goes down first, so that changes caused by
// the emptying do not reach a model that is closing. The canvas gets null pointers because it
// holds the model without owning it, and the list is emptied both in its table and on screen.
void Etichette::rilasciaScheda() {
    campoCaricato_ = false;
    if (modello_)
        modello_->chiude();
    tela_->carica(nullptr, nullptr);
    frameCampo_->hide();
    if (locale_) {
        locale_->Execute(QStringLiteral("DELETE FROM Etichette_r"));
        grigliaRighe_->Refresh(true);
    }
}

void Etichette::dopoChiusura() {
    // The print tabs are reached through the buttons of tab 0 only; until then they are not shown as blank ones.
    for (int tab = 2; tab <= 5; ++tab) {
        sstab1()->setTabCaption(tab, QString());
        sstab1()->setTabEnabled(tab, false);
        sstab1()->setTabVisible(tab, false);
    }
}

// ---- tab 0

void Etichette::EtichettaTipo_Trovato(const QVariant& tipo) {
    // The code left in rt1_ belongs to the previous type and would not be among the new rows, so
    // it is cleared together with the change of source.
    rt1_->setRecordSource(QStringLiteral("SELECT * FROM Etichette WHERE Tipo = ?"), {tipo});
    rt1_->setValue(QVariant());
}

QWidget* Etichette::Rt1() {
    return rt1_;
}

// Model calls return an optional result, here and in the methods that follow: when it holds a
// value the operation did not go through and the window stays as it is. An empty message then
// means stopping without showing anything.
void Etichette::Apri_Click() {
    const QString cod = rt1_->Value().toString();
    if (cod.isEmpty())
        return;
    const platform::WaitCursor attesa;
    const quendal::Esito e = modello_->apri(cod);
    if (e) {
        if (!e->messaggio.isEmpty())
            mostra(e->messaggio);
        return;
    }
    // The caption of the design page joins code, type and the type's description, for example
    // "etichetta ABC  tipo 01" and then the description.
    const TestataModello& t = modello_->testata();
    CaricaEtichetta(QStringLiteral("etichetta ") + t.Cod + QStringLiteral("  tipo ") + t.Tipo + u' ' +
                    ge_.RicTabN(*ditta_, QStringLiteral("EtichetteTipi"), QStringLiteral("cod"), t.Tipo,
                                QStringLiteral("Descrizione"))
                        .toString());
}

// Asks the model for an empty layout of the selected type. Nothing is stored at this point: that
// happens in Conferma_Click.
void Etichette::Nuovo_Click() {
    const QString tipo = etichettaTipo_->Value().toString();
    if (const quendal::Esito e = modello_->nuova(tipo)) {
        if (!e->messaggio.isEmpty())
            mostra(e->messaggio);
        return;
    }
    CaricaEtichetta(QStringLiteral("nuova etichetta tipo ") + tipo + u' ' + modello_->testata().Descrizione);
}

// Loads a copy of the selected layout as a new one. Without a selected code there is nothing to
// copy and the click has no effect.
void Etichette::Sdoppia_Click() {
    const QString cod = rt1_->Value().toString();
    if (cod.isEmpty())
        return;
    if (const quendal::Esito e = modello_->sdoppia(cod)) {
        if (!e->messaggio.isEmpty())
            mostra(e->messaggio);
        return;
    }
    CaricaEtichetta(QStringLiteral("nuovo da sdoppiamento etichetta ") + cod + u' ' + modello_->testata().Descrizione);
}

// Common end of opening, creating and duplicating: the model already holds the layout, and this
// shows it. The fields are filled before ApplicaDimensioni, which reads the pitches from them, and
// the canvas gets its size and elements first, because the same method asks it for each element's
// rectangle.
void Etichette::CaricaEtichetta(const QString& caption) {
    for (const QString& avviso : modello_->avvisi())
        mostra(avviso);
    const TestataModello& t = modello_->testata();
    scriveTestata();
    campo_->setRecordSource(QStringLiteral("SELECT * FROM ZETICHETTECAMPI WHERE tipo = ?"), {t.Tipo});
    // Free labels are not tied to a record, so there are no variable fields to add.
    // MostraFrameCampo repeats this condition when it enables the buttons again.
    aggiungiCampo_->setEnabled(t.Tipo != QLatin1String(kTipoLibere));
    // The canvas receives a plain pointer to the model, which this window goes on owning, and
    // takes over the preview object. rilasciaScheda has to clear that pointer when the layout is
    // closed.
    tela_->carica(modello_.get(), std::make_unique<AnteprimaEtichetta>(*ditta_, t.Tipo, ge_.DirDitta));
    tela_->setDimensioni(t.PassoOriz, t.PassoVert);
    ApreSchedaDati();
    sstab1()->setTabCaption(1, caption);
    // Zero stands for no open element, here and in the other calls on the canvas.
    tela_->ridisegna(0);
    ApplicaDimensioni();
    MostraFrameCampo(true, 0);
    mostraRighe();
    cod_->setFocus();
}

// Reverse of leggeTestata. Numbers go through mettiNumero, so counts arrive as integers and
// measures in millimetres as Money.
void Etichette::scriveTestata() {
    const TestataModello& t = modello_->testata();
    cod_->setValue(t.Cod);
    descrizione_->setValue(t.Descrizione);
    tipo_->setValue(t.Tipo);
    mettiNumero(numOriz_, t.NumEtichetteOriz);
    mettiNumero(numVert_, t.NumEtichetteVert);
    mettiNumero(passoOriz_, t.PassoOriz);
    mettiNumero(passoVert_, t.PassoVert);
    mettiNumero(margSup_, t.MargSup);
    mettiNumero(margLat_, t.MargLat);
    stampoCornice_->setChecked(t.StampoCornice);
}

// Copies the heading into the model just before saving. Counts and margins are limited again,
// because a field that still has focus has not passed through its LostFocus handler.
void Etichette::leggeTestata() {
    TestataModello& t = modello_->testata();
    t.Cod = cod_->Value().toString();
    t.Descrizione = descrizione_->Value().toString();
    t.NumEtichetteOriz = int(LimitaCampoFoglio(CampoFoglio::NumEtichetteOriz, numeroDi(numOriz_)));
    t.NumEtichetteVert = int(LimitaCampoFoglio(CampoFoglio::NumEtichetteVert, numeroDi(numVert_)));
    t.MargSup = LimitaCampoFoglio(CampoFoglio::MargSup, numeroDi(margSup_));
    t.MargLat = LimitaCampoFoglio(CampoFoglio::MargLat, numeroDi(margLat_));
    t.StampoCornice = stampoCornice_->isChecked();
    // The pitches are the canvas's: a size not applied is not the label's.
    t.PassoOriz = tela_->larghezzaMm();
    t.PassoVert = tela_->altezzaMm();
}

// ---- tab 1: the layout

void Etichette::Conferma_Click() {
    // Pitches typed and not yet applied are checked against the elements first.
    if ((numeroDi(passoOriz_) != tela_->larghezzaMm() || numeroDi(passoVert_) != tela_->altezzaMm()) &&
        !ApplicaDimensioni())
        return;
    leggeTestata();
    // The code is kept in the form used afterwards, trimmed and in capitals, for the message and
    // for rt1_, so that the layout just saved is ready to be opened or printed.
    const QString cod = modello_->testata().Cod.trimmed().toUpper();
    if (const quendal::Esito e = modello_->salva()) {
        if (!e->messaggio.isEmpty())
            mostra(e->messaggio);
        // Without a code the layout cannot be identified, so focus goes back to that field; after
        // other refusals focus stays where it was.
        if (cod.isEmpty()) {
            sstab2()->setTab(0);
            cod_->setFocus();
        }
        return;
    }
    ge_.MSGDocMemRegular(QStringLiteral("Cod"), cod);
    rt1_->setValue(cod);
    ChiudeSchedaDati();
    nuovo_->setFocus();
}

void Etichette::Elimina_Click() {
    if (!chiede(QStringLiteral("Conferma eliminazione etichetta ?")))
        return;
    // Code and stored state are read before the deletion, since afterwards the model may no longer
    // describe this layout.
    const QString cod = modello_->codiceMemorizzato();
    const bool memorizzata = !modello_->nuovaEtichetta();
    if (const quendal::Esito e = modello_->elimina()) {
        if (!e->messaggio.isEmpty())
            mostra(e->messaggio);
        return;
    }
    // A layout never saved had nothing to delete: no message says it was.
    if (memorizzata)
        ge_.MSGDocElimRegular(QStringLiteral("etichetta"), cod);
    rt1_->setValue(QVariant());
    ChiudeSchedaDati();
    nuovo_->setFocus();
}

void Etichette::AggiornaDimensioni_Click() {
    ApplicaDimensioni();
}

// Tries the typed pitches against the present size and the rectangles of the elements as the
// canvas draws them. Whatever size comes back, changed or not, is written to canvas, fields and
// model, so the three agree afterwards. Returns true when there was no message, which is how
// Conferma_Click knows it may go on.
bool Etichette::ApplicaDimensioni() {
    std::vector<Riquadro> elementi;
    for (const ElementoModello& e : modello_->elementi())
        elementi.push_back(tela_->riquadro(e.NumCampo));
    // The prefix labels:: is required: inside the class the plain name finds this method, which
    // hides the free function that does the calculation.
    const EsitoDimensioni esito = labels::ApplicaDimensioni({tela_->larghezzaMm(), tela_->altezzaMm()},
                                                            numeroDi(passoOriz_), numeroDi(passoVert_), elementi);
    if (!esito.messaggio.isEmpty())
        mostra(esito.messaggio);
    tela_->setDimensioni(esito.tela.larghezza, esito.tela.altezza);
    mettiNumero(passoOriz_, esito.tela.larghezza);
    mettiNumero(passoVert_, esito.tela.altezza);
    modello_->testata().PassoOriz = esito.tela.larghezza;
    modello_->testata().PassoVert = esito.tela.altezza;
    // The view returns to the top left corner, where the label's origin and the zero of both
    // rulers coincide.
    pictCont_->horizontalScrollBar()->setValue(0);
    pictCont_->verticalScrollBar()->setValue(0);
    righelloX_->imposta(esito.tela.larghezza, tela_->pxPerMm());
    righelloY_->imposta(esito.tela.altezza, tela_->pxPerMm());
    tela_->ridisegna(modello_->campoAperto() ? modello_->aperto().NumCampo : 0);
    return esito.messaggio.isEmpty();
}

// Rewrites the scratch list from the model instead of updating single rows, so rows of deleted
// elements cannot remain. It runs on loading, confirming and deleting; a new element therefore
// appears in the list only once it is confirmed. With a valid posi that row is selected, otherwise
// none is.
void Etichette::mostraRighe(const QVariant& posi) {
    locale_->Execute(QStringLiteral("DELETE FROM Etichette_r"));
    for (const ElementoModello& e : modello_->elementi())
        locale_->Execute(QStringLiteral("INSERT INTO Etichette_r (Posi, NumCampo, "
                                        "Campo, Scritta, \"Left\", \"Top\") "
                                        "VALUES (?, ?, ?, ?, ?, ?)"),
                         {e.Posi, e.NumCampo, e.Campo, e.Scritta, e.Left, e.Top});
    grigliaRighe_->Refresh(true);
    grigliaRighe_->setVisible(modello_->numCampi() > 0);
    if (posi.isValid())
        grigliaRighe_->SettaText1(posi);
}

// ---- the element panel

void Etichette::Aggiungi_Click(TipoElemento tipo) {
    if (const quendal::Esito e = modello_->aggiungi(tipo)) {
        if (!e->messaggio.isEmpty())
            mostra(e->messaggio);
        return;
    }
    // Below the visible elements, inside the part of the label in view.
    std::vector<Riquadro> visibili;
    // Elements without a control on the canvas, or with a hidden one, do not count as obstacles
    // for the new one.
    for (const ElementoModello& e : modello_->elementi())
        if (ControlloElemento* c = tela_->C(e.NumCampo); c && c->isVisible())
            visibili.push_back(tela_->riquadro(e.NumCampo));
    const double px = tela_->pxPerMm();
    // Scroll position and viewport are divided by the scale to get millimetres: scrolled 378
    // pixels at 3.78 pixels per millimetre, the area in view starts at 100 mm.
    const AreaVisibile area{pictCont_->horizontalScrollBar()->value() / px,
                            pictCont_->verticalScrollBar()->value() / px, pictCont_->viewport()->width() / px,
                            pictCont_->viewport()->height() / px};
    PosizionaNuovo(modello_->aperto(), visibili, area, tela_->larghezzaMm(), tela_->altezzaMm());
    CaricaFrameCampo();
    // Focus goes to what must be filled in first: the field's code for a field, the text for a
    // text or a frame. An image has no text to type, so focus is left alone.
    if (tipo == TipoElemento::Campo)
        campo_->setFocus();
    else if (tipo != TipoElemento::Immagine)
        scritta_->setFocus();
}

// Reached from a choice in the list and from the canvas. The model may refuse, and then the panel
// is not touched.
void Etichette::ApreCampo(int numCampo) {
    if (const quendal::Esito e = modello_->apreCampo(numCampo)) {
        if (!e->messaggio.isEmpty())
            mostra(e->messaggio);
        return;
    }
    CaricaFrameCampo();
}

// Fills the panel from the open element, with campoCaricato_ down from the first line until the
// values are in place. Otherwise setting the text or the field's code would run handlers such as
// Campo_Trovato, which replaces text and mask of a new element with those of the field.
void Etichette::CaricaFrameCampo() {
    campoCaricato_ = false;
    const ElementoModello& e = modello_->aperto();
    const bool nuovo = modello_->inserimento();
    numCampo_->setText(QString::number(e.NumCampo));
    QString cosa = s("campo"), conferma = s("Conferma campo"), elimina = s("Elimina campo");
    QString legenda = s("descrizione libera per evidenziale il dato sull'anteprima:");
    if (e.Campo == QLatin1String(kTestoFisso)) {
        cosa = nuovo ? s("nuovo testo") : s("testo");
        conferma = s("Conferma testo");
        elimina = s("Elimina testo");
        legenda = s("scritta che apparirà su tutte le etichette:");
    } else if (e.immagine()) {
        cosa = nuovo ? s("nuova immagine") : s("immagine");
        conferma = s("Conferma immagine");
        elimina = s("Elimina immagine");
        legenda = s("....");
    } else if (e.cornice()) {
        cosa = nuovo ? s("nuova cornice") : s("cornice");
        conferma = s("Conferma cornice");
        elimina = s("Elimina cornce");
        legenda = s("scritta che apparirà su tutte le etichette:");
    } else if (nuovo) {
        cosa = s("nuovo campo");
    }
    label4_->setText((nuovo ? s("inserimento ") : s("modifica ")) + cosa);
    confermaCampo_->setText(conferma);
    eliminaCampo_->setText(elimina);
    labelScritta_->setText(legenda);
    scritta_->setValue(e.Scritta);
    maschera_->setText(e.Maschera);
    campo_->setValue(e.Campo);
    const int font = comboFont_->findText(e.FontName, Qt::MatchFixedString);
    if (font >= 0)
        comboFont_->setCurrentIndex(font);
    else
        comboFont_->setEditText(e.FontName);
    // The size is rounded and padded as in the list: 8.25 is shown as 08 while the element keeps
    // 8.25, since only a choice by the user writes FontSize.
    comboSize_->setCurrentText(QStringLiteral("%1").arg(qRound(e.FontSize), 2, 10, QLatin1Char('0')));
    bold_->setChecked(e.FontBold);
    // The list has entries 0 to 3; a stored type outside them is brought to the nearest, so 7
    // would show entry 3.
    comboBarcode_->setCurrentIndex(std::clamp(e.tipobarcode, 0, 3));
    mettiNumero(widthA_, e.Width);
    mettiNumero(heightA_, e.Height);
    fileImm_->setText(e.FileImm);
    mettiNumero(sp_, e.Sp);
    mettiNumero(xa_, e.Left);
    mettiNumero(ya_, e.Top);
    // The kind and the field of an element are chosen once, when a field is
    // inserted.
    campo_->setEnabled(nuovo && e.testuale() && e.Campo != QLatin1String(kTestoFisso));
    visibilitaPannello();
    // The panel now matches the element and typing may reach the model. The flag goes down again
    // when the element is confirmed, deleted or closed.
    campoCaricato_ = true;
    tela_->ridisegna(e.NumCampo);
    MostraFrameCampo(false, e.NumCampo);
    posi_->setText(QStringLiteral("p.") + QString::number(e.Posi));
}

// Called after loading and after each change of field or barcode type. A barcode has no font to
// choose. The mask appears only when the element names a field that LeggiCampoTipo finds and that
// is not text, so fixed texts and unknown fields do without it.
void Etichette::visibilitaPannello() {
    const ElementoModello& e = modello_->aperto();
    frameBarcode_->setVisible(e.tipobarcode != 0);
    frameFont_->setVisible(e.tipobarcode == 0);
    bool numerico = false;
    if (!e.Campo.isEmpty())
        if (const std::optional<CampoTipo> c = LeggiCampoTipo(*ditta_, modello_->testata().Tipo, e.Campo))
            numerico = !c->testo();
    frameMaschera_->setVisible(numerico);
    scritta_->setVisible(!e.immagine());
    labelScritta_->setVisible(!e.immagine());
    frameImmagine_->setVisible(e.immagine());
}

// One switch for the two states of the page. Open, the panel is shown and label size, add buttons
// and list are disabled, while the canvas is limited to element numCampo; closed, all of this is
// reversed.
void Etichette::MostraFrameCampo(bool chiudi, int numCampo) {
    frameCampo_->setVisible(!chiudi);
    frameDim_->setEnabled(chiudi);
    tela_->abilitaControlli(chiudi ? 0 : numCampo);
    // One element at a time: nothing else is started while the panel is open.
    for (QPushButton* b : {aggiungiTesto_, aggiungiImmagine_, aggiungiCornice_})
        b->setEnabled(chiudi);
    aggiungiCampo_->setEnabled(chiudi && modello_->testata().Tipo != QLatin1String(kTipoLibere));
    grigliaRighe_->setEnabled(chiudi);
}

void Etichette::ridisegnaAperto() {
    tela_->ridisegna(modello_->aperto().NumCampo);
}

// Acts only on a new element and on a real choice by the user. The model takes the field and
// supplies a text and a mask, which are then copied into the panel with the flag down, so that
// they are not handled as typing.
void Etichette::Campo_Trovato(const QVariant& codice) {
    if (!campoCaricato_ || codice.toString().isEmpty() || !modello_->inserimento())
        return;
    if (const quendal::Esito e = modello_->impostaCampo(codice.toString())) {
        if (!e->messaggio.isEmpty()) {
            mostra(e->messaggio);
            const bool prima = std::exchange(campoCaricato_, false);
            // A refused field is cleared with the flag down, or the change would run this handler
            // again; focus then returns for another choice.
            campo_->setValue(QVariant());
            campoCaricato_ = prima;
            campo_->setFocus();
        }
        return;
    }
    const bool prima = std::exchange(campoCaricato_, false);
    scritta_->setValue(modello_->aperto().Scritta);
    maschera_->setText(modello_->aperto().Maschera);
    campoCaricato_ = prima;
    visibilitaPannello();
    ridisegnaAperto();
}

// The model stores the text and returns it without what it does not accept. When something was
// removed, setting the field again runs this method a second time with the cleaned text, and that
// inner call does the redraw; hence the return without one here.
void Etichette::Scritta_Change(const QString& testo) {
    if (!campoCaricato_)
        return;
    const QString filtrato = modello_->impostaScritta(testo);
    if (filtrato != testo) {
        scritta_->setValue(filtrato); // raises the change again, which finds nothing to remove
        return;
    }
    ridisegnaAperto();
}

// tipo is the index of the entry and also the barcode number, 0 for none. Changing it can alter
// text and size in the model, so they are copied back to the panel; for 0 the text field is left
// as it is.
void Etichette::ComboBarcode_Click(int tipo) {
    if (!campoCaricato_)
        return;
    modello_->impostaTipoBarcode(tipo);
    const ElementoModello& e = modello_->aperto();
    const bool prima = std::exchange(campoCaricato_, false);
    if (tipo != 0)
        scritta_->setValue(e.Scritta);
    mettiNumero(widthA_, e.Width);
    mettiNumero(heightA_, e.Height);
    campoCaricato_ = prima;
    visibilitaPannello();
    ridisegnaAperto();
}

void Etichette::SfogliaImm_Click() {
    platform::FileRequest r;
    r.title = QStringLiteral("Immagine");
    r.fileName = fileImm_->text();
    const QString attuale = platform::nativePath(fileImm_->text());
    // The dialog starts in the company folder when no picture is set, when the present one is
    // already there, or when only a bare file name is stored. For a path elsewhere the folder is
    // left to the file name.
    if (attuale.isEmpty() || attuale.contains(ge_.DirDitta, Qt::CaseInsensitive) || !attuale.contains(u'/'))
        r.folder = ge_.DirDitta;
    r.filter = QStringLiteral("Immagini supportate (jpg,bmp,gif) (*.gif *.jpg *.bmp)");
    const std::optional<QString> scelto = platform::dialogs().openFile(r);
    if (scelto && !scelto->isEmpty()) {
        // Checked on the full path, before the company folder is taken off, because the field
        // would otherwise cut it at 250 characters and point to another file.
        if (scelto->size() > 250) {
            mostra(QStringLiteral("il percorso è più lungo di 250 caratteri"));
        } else if (!platform::isInside(*scelto, ge_.DirDitta)) {
            // Every workstation reads the layout's pictures: they are taken from the
            // company folder only.
            mostra(QStringLiteral("l'immagine deve trovarsi nella cartella della ditta:\n") + ge_.DirDitta);
        } else {
            fileImm_->setText(*scelto);
        }
    }
    // The path is kept without the company folder, which PercorsoImmagine puts back when the file
    // is read. The line also runs after a cancelled choice, so a full path typed by hand is
    // shortened too. Setting the text stores it in the model through the field's textChanged
    // handler.
    fileImm_->setText(ge_.ToglieDirDitta(fileImm_->text()));
}

// Reads the picture and gives the element its natural size. At each failure (no name, unreadable
// file, unknown format) a message is shown and the element's size stays as it was.
void Etichette::AggiornaImmagine_Click() {
    ElementoModello& e = modello_->aperto();
    e.FileImm = fileImm_->text();
    if (e.FileImm.isEmpty()) {
        mostra(QStringLiteral("selezionare un file di immagine"));
        return;
    }
    // The file is read whole into memory within the limit cap::Picture and decoded from there, so
    // reading errors and decoding errors are told apart in the messages.
    platform::FileRead letto = platform::readFile(PercorsoImmagine(e.FileImm, ge_.DirDitta), platform::cap::Picture);
    if (!letto.ok()) {
        mostra(letto.error);
        return;
    }
    // QBuffer works on the bytes held by letto without copying them, so letto must stay alive and
    // unchanged while the reader is in use.
    QBuffer dati(&letto.bytes);
    QImageReader lettore(&dati);
    const QImage img = lettore.read();
    if (img.isNull()) {
        mostra(lettore.errorString() + QStringLiteral(" ") + QString::number(int(lettore.error())));
        return;
    }
    // Pixels become millimetres through the picture's own resolution. At 11811 dots per metre (300
    // dpi) 1181 pixels give about 100 mm. Without a resolution 3780 is used, about 96 dpi, so 378
    // pixels give 100 mm; this also avoids dividing by zero.
    const auto mm = [](int pixel, int puntiPerMetro) {
        return pixel * 1000.0 / (puntiPerMetro > 0 ? puntiPerMetro : 3780);
    };
    e.Width = mm(img.width(), img.dotsPerMeterX());
    e.Height = mm(img.height(), img.dotsPerMeterY());
    const bool prima = std::exchange(campoCaricato_, false);
    mettiNumero(widthA_, e.Width);
    mettiNumero(heightA_, e.Height);
    campoCaricato_ = prima;
    ridisegnaAperto();
}

// Closes the insertion or the change of one element. If the model refuses, the panel stays open
// with the values as typed.
void Etichette::ConfermaCampo_Click() {
    const int n = modello_->aperto().NumCampo;
    const Riquadro b = tela_->riquadro(n);
    const ElementoModello& e = modello_->aperto();
    // A text's size is what its text takes on the canvas; the rest keep the size
    // given.
    const double larghezza = e.testuale() && e.tipobarcode == 0 ? b.Width : e.Width;
    const double altezza = e.testuale() && e.tipobarcode == 0 ? b.Height : e.Height;
    // Copied now because e refers to the open element inside the model, and after the confirmation
    // that element is no longer the open one; mostraRighe needs the position to select the row.
    const qint32 posi = e.Posi;
    if (const quendal::Esito r = modello_->confermaCampo(larghezza, altezza)) {
        if (!r->messaggio.isEmpty())
            mostra(r->messaggio);
        return;
    }
    campoCaricato_ = false;
    mostraRighe(posi);
    MostraFrameCampo(true, 0);
}

// Deletes the open element and closes the panel. The full redraw with 0 is needed to take its
// control off the canvas.
void Etichette::EliminaCampo_Click() {
    modello_->eliminaCampo();
    campoCaricato_ = false;
    mostraRighe();
    MostraFrameCampo(true, 0);
    tela_->ridisegna(0);
}

// Leaves the panel without confirming. The canvas may still show the edits, so it is redrawn from
// the model; the list needs no refresh, since edits enter it only when confirmed.
void Etichette::ChiudiRiga_Click() {
    modello_->chiudiCampo();
    campoCaricato_ = false;
    MostraFrameCampo(true, 0);
    tela_->ridisegna(0);
}

// ---- print tabs

void Etichette::ApreStampa(int quale) {
    const Scheda& scheda = kSchede[quale];
    sstab1()->setTabVisible(scheda.tab, true);
    sstab1()->setTabEnabled(scheda.tab, true);
    sstab1()->setTabCaption(scheda.tab, QString::fromUtf8(scheda.caption));
    sstab1()->setTab(scheda.tab);
    Rt* layout = codEtichetta_[quale];
    // The layout selected on the start page is proposed when its type suits this tab, and only if
    // the tab has no layout of its own yet, so an earlier choice is not overwritten.
    if (etichettaTipo_->Value().toString() == TipoFonte(scheda.fonte) && layout->Value().toString().isEmpty() &&
        !rt1_->Value().toString().isEmpty())
        layout->setValue(rt1_->Value());
    layout->setFocus();
}

// Goes from a print tab to the design of its layout by filling the start page as a user would and
// opening from there.
void Etichette::ModificaEtichetta_Click(int quale) {
    Rt* layout = codEtichetta_[quale];
    const QString cod = layout->Value().toString();
    if (cod.isEmpty())
        return;
    sstab1()->setTab(0);
    // The type goes in before the code: finding a type clears rt1_, so in the opposite order the
    // code would be lost and Apri_Click would find nothing to open.
    etichettaTipo_->setValue(TipoFonte(kSchede[quale].fonte));
    rt1_->setValue(cod);
    Apri_Click();
}

// ---- messages

void Etichette::mostra(const QString& testo) {
    platform::dialogs().message(testo, ge_.captionPrincipale());
}

// Returns true for an explicit Yes; any other way of leaving the question counts as a refusal.
bool Etichette::chiede(const QString& domanda) {
    platform::Message m;
    m.text = domanda;
    m.title = ge_.captionPrincipale();
    m.buttons = platform::Buttons::YesNo;
    m.defaultButton = 1;
    return platform::dialogs().message(m) == platform::Answer::Yes;
}

} // namespace labels
