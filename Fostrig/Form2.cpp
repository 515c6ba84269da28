/*
 * Lets the user edit one print model in a window of tabs above a live preview. The model is m_;
 * the preview frm1_, the element dialogs and the tabs work on that one object, and after a change
 * frm1_->aggiorna() and riempiListe() bring the picture and the lists back in line with it.
 * Elements are numbered from 1 within their Tipo, and that number is also their index in the combo
 * box. Header texts reach the model through sincronizzaTestata, row positions only through their
 * confirm button. Closing passes through SalvareVariazioni, which can keep the window open.
 */
#include "Fostrig/Form2.h"

#include "Fostrig/Frm1.h"
#include "Fostrig/FrmCampo.h"
#include "Fostrig/FrmCornice.h"
#include "Fostrig/FrmImmagine.h"
#include "Fostrig/Regole.h"
#include "Fostrig/Sfoglia.h"
#include "Fostrig/StampaProva.h"
#include "Mpu/Mpu.h"
#include "platform/Dialogs.h"
#include "platform/Guida.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace fostrig {

namespace {

// Sits at index 0 of every element list, so that element n is found at index n with no conversion.
const QString Separatore = QStringLiteral("------------------");
// Prefix of a deleted element's entry. riempiListe uses it to avoid marking an entry twice, and
// the edit button compares its first 11 characters, so a change of length has to be carried there
// too.
const QString Eliminato = QStringLiteral(" ELIMINATO: ");

QLabel* nota(const QString& testo) {
    auto* l = new QLabel(testo);
    l->setWordWrap(true);
    return l;
}

// Page size less the margins, in millimetres, of a QPrinter built on the spot, so the figure
// follows the default printer at the time of the call.
QSizeF areaStampabile() {
    QPrinter p;
    return p.pageLayout().paintRect(QPageLayout::Millimeter).size();
}

// A file of zero length counts as missing, with a message of its own. Either way the user has been
// told by the time false comes back, so callers need not report it again.
bool esisteFile(const QString& percorso) {
    const QFileInfo fi(percorso);
    if (fi.exists() && fi.size() != 0)
        return true;
    if (fi.exists())
        platform::dialogs().message(QStringLiteral("non esiste il file ") + percorso + QStringLiteral(" f=0"),
                                    QString(), platform::Buttons::Ok, platform::Icon::Critical);
    else
        platform::dialogs().message(QStringLiteral(" 53 Impossibile trovare il file\nnon esiste il file ") + percorso,
                                    QString(), platform::Buttons::Ok, platform::Icon::Critical);
    return false;
}

} // namespace

// The print jobs get at this through the &host_ given to ConfermaStampa.
QString Form2::Host::GetDirDocumenti() const {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

Form2::Form2(Stato& s, QWidget* parent) : QWidget(parent), s_(s) {
    // Qt deletes the window after an accepted close: create it with new, and drop every pointer to
    // it when chiuso() is emitted.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Fostrig: Modello ") + s.NomeModello);
    m_.CartellaModelli = s.DirModelli;
    m_.NomeModello = s.NomeModello;
    host_.dir = s.DirModelli;
    // When loading fails the fields stay empty, since mostraModello is skipped below, and
    // closeEvent then neither asks to save nor saves.
    caricato_ = m_.LeggeModello();
    // Has to exist before the tabs are built, because schedaElementi connects a button to it.
    frm1_ = new Frm1(m_);

    tab_ = new QTabWidget;
    // The order of the tabs matters: PPPP tests for index 1 (rows) and 5 (background), and the
    // handler of Frm1::selezionato goes to 0, 2 and 3. Inserting or moving a tab means changing
    // those numbers as well.
    tab_->addTab(schedaElementi(Tipo::Campo), QStringLiteral("Campi"));

    tab_->addTab(schedaRighe(), QStringLiteral("Posizione righe"));
    tab_->addTab(schedaElementi(Tipo::Cornice), QStringLiteral("Cornici ed Etichette"));
    tab_->addTab(schedaElementi(Tipo::Immagine), QStringLiteral("Immagini"));

    tab_->addTab(schedaSposta(), QStringLiteral("sposta tutto dx/sx"));

    tab_->addTab(schedaSfondo(), QStringLiteral("Immagine sfondo"));

    tipo_ = new QLineEdit;
    // Outside development mode the type can be read but not changed.
    tipo_->setEnabled(s.ModoSviluppo);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(tab_);
    auto* rigaTipo = new QHBoxLayout;
    auto* etTipo = new QLabel(QStringLiteral("&Tipo"));
    etTipo->setBuddy(tipo_);
    rigaTipo->addWidget(etTipo);
    rigaTipo->addWidget(tipo_);
    rigaTipo->addStretch();
    sinistra->addLayout(rigaTipo);

    auto* stampa = new QPushButton(QStringLiteral("Stampa di &prova"));
    auto* salvaB = new QPushButton(QStringLiteral("&Salva modello"));
    QFont grassetto = salvaB->font();
    grassetto.setBold(true);
    salvaB->setFont(grassetto);
    auto* elimina = new QPushButton(QStringLiteral("&Elimina modello"));
    elimina->setToolTip(QStringLiteral("ELIMINA DEFINITIVAMENTE UN TRACCIATO"));
    auto* retino = new QPushButton(QStringLiteral("stampa &griglia millimetrata"));
    retino->setToolTip(QStringLiteral("Stampa un retino millimetrato"));
    // The buttons sit on the type's row, under the tabs, so that Tab reaches them after the tab's fields.
    for (QPushButton* b : {stampa, salvaB, elimina, retino})
        rigaTipo->addWidget(b);
    // The designer's help, at the top left.
    auto* image1 = new QToolButton;
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    image1->setAutoRaise(true);
    image1->setToolTip(QStringLiteral("Clicca per istruzioni"));
    auto* alto = new QWidget;
    auto* altoLay = new QHBoxLayout(alto);
    altoLay->addWidget(image1, 0, Qt::AlignTop);
    altoLay->addLayout(sinistra, 1);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(alto);
    split->addWidget(frm1_);
    split->setStretchFactor(1, 1);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(split);

    connect(image1, &QToolButton::clicked, this, [] {
        platform::apreGuida(QCoreApplication::applicationDirPath(), QStringLiteral("zFostrig-QvHelp"), QString());
    });
    // Connected only now because QTabWidget already emits currentChanged when its first tab goes
    // in, before the other tabs' fields exist.
    connect(tab_, &QTabWidget::currentChanged, this, &Form2::PPPP);
    connect(stampa, &QPushButton::clicked, this, &Form2::stampaProva);
    connect(retino, &QPushButton::clicked, this, &Form2::stampaGriglia);
    connect(salvaB, &QPushButton::clicked, this, &Form2::salva);
    connect(elimina, &QPushButton::clicked, this, [this] {
        if (platform::dialogs().message(
                QStringLiteral("Comferma eliminazione ") + m_.NomeModello + QStringLiteral(" ?"), QString(),
                platform::Buttons::YesNo, platform::Icon::Question, 1) != platform::Answer::Yes)
            return;
        // If the file cannot be removed the window stays open with the model as it was.
        if (!QFile::remove(m_.percorso())) {
            platform::dialogs().message(QStringLiteral("impossibile eliminare ") + m_.NomeModello);
            return;
        }
        m_.ModelloModificato = false; // nothing left to save
        platform::dialogs().message(m_.NomeModello + QStringLiteral(" eliminato"));
        // This runs through closeEvent like any other close; with the flag cleared above,
        // SalvareVariazioni returns true without a question and the deleted file is not written
        // again.
        close();
    });
    // textEdited reports only the user's typing, so the setText in mostraModello does not mark the
    // model as changed.
    connect(tipo_, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_.t.Tipo = t;
        m_.ModelloModificato = true;
    });
    connect(visualizzaSfondo_, &QCheckBox::toggled, this, [this] { sfondo(); });
    // The right button on the check box empties the file name, which "Sfoglia" alone fills.
    visualizzaSfondo_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(visualizzaSfondo_, &QWidget::customContextMenuRequested, this, [this] {
        sfondoFile_->clear();
        // PPPP disables the field while it holds a name; now that it is empty it can be used
        // again.
        sfondoFile_->setEnabled(true);
        sincronizzaTestata();
    });
    // editingFinished comes on Enter or on leaving the field, so the preview is not redrawn with
    // half-typed numbers.
    for (QLineEdit* e : {sfondoX_, sfondoY_, sfondoXPos_, sfondoYPos_})
        connect(e, &QLineEdit::editingFinished, this, [this] { sfondo(); });
    connect(frm1_, &Frm1::selezionato, this, [this](Tipo k, int n) {
        // Tab index for each Tipo, in the order Campo, Cornice, Immagine. A click on frame 3, for
        // instance, gives schede[1] = 2, the frames' tab, and then entry 3 of that tab's list.
        const int schede[3] = {0, 2, 3};
        if (tab_->currentIndex() != schede[int(k)]) {
            // The page still changes, but currentChanged is held back: it would run PPPP, whose
            // nascondiManiglie would hide the handles of the element just selected.
            const QSignalBlocker b(tab_);
            tab_->setCurrentIndex(schede[int(k)]);
        }
        liste_[int(k)]->setCurrentIndex(n);
    });
    connect(frm1_, &Frm1::apri, this, &Form2::apriElemento);

    if (caricato_)
        mostraModello();
}

// Builds the tab of row positions. Its fields are filled by PPPP each time the tab is entered, and
// what is typed goes to the model only when the button is pressed.
QWidget* Form2::schedaRighe() {
    auto* righe = new QWidget;
    auto* fr = new QFormLayout(righe);
    yInizio_ = new QLineEdit;
    yInizio_->setToolTip(QStringLiteral("posizione in millimetri inizio righe nel corpo fattura/ddt"));
    yFine_ = new QLineEdit;
    yFine_->setToolTip(QStringLiteral("posizione in millimetri fine righe nel corpo fattura/ddt"));
    interlinea_ = new QLineEdit;
    interlineaDescr_ = new QLineEdit;
    for (QLineEdit* e : {interlinea_, interlineaDescr_})
        e->setToolTip(QStringLiteral("Interlinea in millimetri tra le righe nel corpo fattura/ddt"));
    seguePag_ = new QLineEdit;
    seguePag_->setMaxLength(40);
    fr->addRow(QStringLiteral("inizio righe"), yInizio_);
    fr->addRow(QStringLiteral("fine righe"), yFine_);
    fr->addRow(QStringLiteral("Interlinea tra le righe"), interlinea_);
    fr->addRow(QStringLiteral("Interlinea nelle descrizioni multilinea"), interlineaDescr_);
    fr->addRow(QStringLiteral("scritta 'segue su pagina successiva'"), seguePag_);
    simuloRighe_ = new QCheckBox(QStringLiteral("Simulo righe su anteprima"));
    auto* confermaRighe = new QPushButton(QStringLiteral("Conferma Posizione Righe"));
    fr->addRow(simuloRighe_, confermaRighe);
    fr->addRow(nota(QStringLiteral(
        "Le 'RIGHE' sono i campi 'descrizione merce', 'quantità', 'prezzo' ecc. Per posizionarli in orizzontale "
        "procedere come per gli altri Campi. Per posizionarli in altezza: impostare il valore Y di partenza delle "
        "righe, quello fine e premere 'Conferma posizone Righe'.")));
    connect(confermaRighe, &QPushButton::clicked, this, [this] {
        // confermaRighe takes the raw texts and answers with an empty string when it accepts them,
        // otherwise with the message to show; after a refusal the preview is left alone.
        const QString r = m_.confermaRighe(yInizio_->text(), yFine_->text(), interlinea_->text(),
                                           interlineaDescr_->text(), seguePag_->text());
        if (!r.isEmpty()) {
            platform::dialogs().message(r);
            return;
        }
        frm1_->aggiorna();
        frm1_->setSimuloRighe(simuloRighe_->isChecked());
    });
    // The check box works through the button, so the simulated rows follow the values now in the
    // fields rather than those last confirmed.
    connect(simuloRighe_, &QCheckBox::clicked, this, [this, confermaRighe] { confermaRighe->click(); });
    return righe;
}

// Builds the tab that moves all the elements of one Tipo together; the work is done in
// spostaTutti.
QWidget* Form2::schedaSposta() {
    auto* sposta = new QWidget;
    auto* gs = new QGridLayout(sposta);
    // Right, left, up, down: spostaTutti reads dir_ by the same index, so its steps must stay in
    // this order.
    const QString direzioni[4] = {QStringLiteral("--> sposta a destra"), QStringLiteral("<-- sposta s sinistra"),
                                  QStringLiteral("Sposta in alto"), QStringLiteral("Sposta in basso")};
    for (int i = 0; i < 4; ++i) {
        dir_[i] = new QRadioButton(direzioni[i]);
        gs->addWidget(dir_[i], i, 0);
    }
    // The four buttons share a parent, which makes them exclusive; with one checked from the start
    // there is always a direction.
    dir_[0]->setChecked(true);
    spostamento_ = new QLineEdit(QStringLiteral("1"));
    gs->addWidget(new QLabel(QStringLiteral("Spostamento mm.")), 0, 1);
    gs->addWidget(spostamento_, 0, 2);
    // The index becomes the Tipo in the cast below, so the captions follow the order of that
    // enumeration.
    const QString conferme[3] = {QStringLiteral("Conferma sposta campi"), QStringLiteral("Conferma sposta cornici"),
                                 QStringLiteral("Conferma sposta immagini")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(conferme[i]);
        gs->addWidget(b, i + 1, 2);
        connect(b, &QPushButton::clicked, this, [this, i] { spostaTutti(static_cast<Tipo>(i)); });
    }
    gs->addWidget(nota(QStringLiteral("per spostare in blocco tutti gli oggetti (campi, cornici, immagini)")), 4, 0, 1,
                  3);
    return sposta;
}

// Builds the tab of the background picture, a scan shown under the preview to help in placing the
// fields. The constructor connects the check box and the size and position fields, so it must call
// this first.
QWidget* Form2::schedaSfondo() {
    auto* sf = new QWidget;
    auto* gf = new QGridLayout(sf);
    visualizzaSfondo_ = new QCheckBox(QStringLiteral("Visualizza Immagine di sfondo"));
    visualizzaSfondo_->setToolTip(QStringLiteral(
        "per visualizzare nell'anteprima l'immagine acqusita da scanner della fattura o ddt per facilitare il "
        "posizionamento dei campi"));
    sfondoFile_ = new QLineEdit;
    sfondoFile_->setToolTip(QStringLiteral("nome del file dove è stata salvata l'immagine"));
    sfondoFile_->setObjectName(QStringLiteral("SfondoFileImmagine"));
    auto* sfoglia = new QPushButton(QStringLiteral("Sfoglia"));
    sfondoX_ = new QLineEdit;
    sfondoY_ = new QLineEdit;
    for (QLineEdit* e : {sfondoX_, sfondoY_})
        e->setToolTip(QStringLiteral("dimensioni in millimetri dell'immagine della scansione fattura/ddt"));
    auto* percento = new QPushButton(QStringLiteral("%"));
    sfondoXPos_ = new QLineEdit;
    sfondoYPos_ = new QLineEdit;
    sfondoX_->setObjectName(QStringLiteral("SfondoXimmagine"));
    sfondoY_->setObjectName(QStringLiteral("SfondoYImmagine"));
    sfondoXPos_->setObjectName(QStringLiteral("SfondoXPosImm"));
    sfondoYPos_->setObjectName(QStringLiteral("SfondoYPosImm"));
    gf->addWidget(visualizzaSfondo_, 0, 0, 1, 2);
    gf->addWidget(sfondoFile_, 1, 0, 1, 3);
    gf->addWidget(sfoglia, 1, 3);
    gf->addWidget(new QLabel(QStringLiteral("dimensioni X/Y ")), 2, 0);
    gf->addWidget(sfondoX_, 2, 1);
    gf->addWidget(sfondoY_, 2, 2);
    gf->addWidget(percento, 2, 3);
    gf->addWidget(new QLabel(QStringLiteral("posizione X")), 3, 0);
    gf->addWidget(sfondoXPos_, 3, 1);
    gf->addWidget(new QLabel(QStringLiteral("Y")), 3, 2);
    gf->addWidget(sfondoYPos_, 3, 3);
    const QString frecce[4] = {QStringLiteral("↑"), QStringLiteral("↓"), QStringLiteral("←"), QStringLiteral("→")};
    const char* const nomiFrecce[4] = {"SfondoSpostaSu", "SfondoSpostaGiu", "SfondoSpostaSx", "SfondoSpostaDx"};
    // Matches the arrows above: up, down, left, right, which is not the order used by dir_. Y
    // grows downwards, so up is -0.5.
    const QPointF passi[4] = {{0, -0.5}, {0, 0.5}, {-0.5, 0}, {0.5, 0}};
    auto* rigaFrecce = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(frecce[i]);
        b->setObjectName(QString::fromLatin1(nomiFrecce[i]));
        b->setToolTip(QStringLiteral("per posizionare correttamente l'immagine sull'anteprima"));
        rigaFrecce->addWidget(b);
        // The step is copied into the lambda because the array is gone once this function returns.
        // A position that cannot be read counts as 0: with X empty, the right arrow writes 0.5.
        connect(b, &QPushButton::clicked, this, [this, p = passi[i]] {
            const auto x = leggiNumero(sfondoXPos_->text());
            const auto y = leggiNumero(sfondoYPos_->text());
            sfondoXPos_->setText(mostraNumero(x.value_or(0) + p.x()));
            sfondoYPos_->setText(mostraNumero(y.value_or(0) + p.y()));
            m_.ModelloModificato = true;
            // Needed because setText does not emit editingFinished, so the handler on the position
            // fields is not run.
            sfondo();
        });
    }
    gf->addLayout(rigaFrecce, 4, 0, 1, 4);
    gf->addWidget(
        nota(QStringLiteral("Qualora si utilizzi un modello prestampato, per facilitare il posizionamento dei campi, è "
                            "possibile inserire nell'anteprima l'immagine del modello acquisita da scanner.")),
        5, 0, 1, 4);
    connect(sfoglia, &QPushButton::clicked, this, [this] {
        Sfoglia b(sfondoFile_->text(), this);
        b.exec();
        // With the name unchanged there is nothing to do; going on would ask for the percentage
        // again and could replace sizes set by hand.
        if (b.fileScelto() == sfondoFile_->text())
            return;
        sfondoScelto(b.fileScelto());
    });
    connect(percento, &QPushButton::clicked, this, [this] {
        // With false, giving no valid percentage leaves the present sizes alone.
        riduzioneSfondo(false);
        sfondo();
    });
    return sf;
}

// The loaded model's header into the fields, then its elements into the lists.
void Form2::mostraModello() {
    tipo_->setText(m_.t.Tipo);
    visualizzaSfondo_->setChecked(m_.t.VisualizzaImmagineSfondo != 0);
    sfondoFile_->setText(m_.t.SfondoFileImmagine);
    sfondoX_->setText(m_.t.SfondoXimmagine);
    sfondoY_->setText(m_.t.SfondoYImmagine);
    sfondoXPos_->setText(m_.t.SfondoXPosImm);
    sfondoYPos_->setText(m_.t.SfondoYPosImm);
    sfondo();
    riempiListe();
    PPPP();
}

Form2::~Form2() = default;

// Builds the tab for one Tipo, common to the three kinds but for the texts and a few controls. It
// also stores the combo box in liste_, which riempiListe, apriElemento and aggiungi rely on.
QWidget* Form2::schedaElementi(Tipo k) {
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    const QString aggiungiTesti[3] = {QStringLiteral("Aggiungi &Campo"), QStringLiteral("Aggiungi &cornice/etichetta"),
                                      QStringLiteral("Aggiungi &immagine")};
    auto* aggiungiB = new QPushButton(aggiungiTesti[int(k)]);
    auto* combo = new QComboBox;
    combo->setEditable(false);
    liste_[int(k)] = combo;
    auto* modifica = new QPushButton(k == Tipo::Immagine ? QStringLiteral("&Modifica impostaz.Immagine")
                                                         : QStringLiteral("&Modifica impostazioni"));
    const QString primoPiano[3] = {QStringLiteral("mette in primo piano campi secondo la superfice"),
                                   QStringLiteral("mette in primo piano cornici secondo la superfice"),
                                   QStringLiteral("mette in primo piano immagini secondo la superfice")};
    auto* piano = new QPushButton(primoPiano[int(k)]);
    g->addWidget(aggiungiB, 0, 0);
    g->addWidget(combo, 1, 0);
    g->addWidget(modifica, 1, 1);
    g->addWidget(piano, 2, 0);
    if (k == Tipo::Campo) {
        combo->setToolTip(QStringLiteral("elenco campi disponibili"));
        modifica->setToolTip(QStringLiteral("posizione, tipo di font, ecc. "));
        // Comes after addWidget on purpose: without a parent, setVisible(true) would open the
        // button as a window of its own.
        aggiungiB->setVisible(s_.ModoSviluppo);
        g->addWidget(nota(QStringLiteral(
                         "I campi sono i dati variabili stampati sul documento (data, numero, ragione sociale...). "
                         "Un campo si sposta portando il mouse sul suo quadratino giallo nell'anteprima e "
                         "trascinandolo; il doppio clic ne cambia il font e le altre impostazioni. Su un modulo "
                         "prestampato si può stampare una griglia millimetrata per leggere le posizioni.")),
                     0, 2, 3, 1);
    } else if (k == Tipo::Cornice) {
        auto* tutte = new QPushButton(QStringLiteral("Elimina tutte le cornici"));
        g->addWidget(tutte, 2, 1);
        connect(tutte, &QPushButton::clicked, this, [this] {
            if (platform::dialogs().message(QStringLiteral("Elimino TUTTE le Cornici "), QString(),
                                            platform::Buttons::YesNo, platform::Icon::Question,
                                            1) != platform::Answer::Yes)
                return;
            // Counts on elimina leaving the numbering as it is: a deleted element keeps its place,
            // and riempiListe goes on showing it there, marked.
            for (int n = 1; n <= m_.numero(Tipo::Cornice); ++n)
                m_.elimina(Tipo::Cornice, n);
            frm1_->aggiorna();
            riempiListe();
        });
        g->addWidget(nota(QStringLiteral(
                         "Cornici ed etichette sono i riquadri, le linee e le scritte fisse stampate sul "
                         "documento: il doppio clic ne cambia font, scritta e impostazioni. Nell'anteprima una "
                         "cornice si sposta col suo quadratino in alto a sinistra e si ridimensiona trascinandone il "
                         "bordo destro o inferiore.")),
                     0, 2, 3, 1);
    } else {
        g->addWidget(nota(QStringLiteral("Le immagini (ad esempio il logo della ditta) devono prima essere salvate "
                                         "nella cartella:")),
                     3, 0, 1, 2);
        g->addWidget(new QLabel(s_.DirModelli), 4, 0, 1, 2);
        g->addWidget(nota(QStringLiteral("Nell'anteprima un'immagine si sposta e si ridimensiona come le cornici.")), 0,
                     2, 3, 1);
    }
    connect(aggiungiB, &QPushButton::clicked, this, [this, k] { aggiungi(k); });
    connect(modifica, &QPushButton::clicked, this, [this, k, combo] {
        // Stops deleted elements before any dialog. For pictures this is the only such test on the
        // way from the list, as apriElemento checks eliminato for the other two kinds alone. The
        // separator needs no test here: its index 0 is turned away by apriElemento.
        if (combo->currentText().left(11) == Eliminato.left(11))
            return;
        apriElemento(k, combo->currentIndex());
    });
    // The same refresh for all three tabs, whatever the caption says; the button changes nothing
    // in the model itself.
    connect(piano, &QPushButton::clicked, frm1_, &Frm1::aggiorna);
    return w;
}

QComboBox* Form2::lista(Tipo k) const {
    return liste_[int(k)];
}

// Refills the three lists from the model. voci_ keeps the names between calls because a deleted
// element has an empty name: its last one is then shown behind the marker. If element 3 was
// "Totale", its entry becomes " ELIMINATO: Totale" and stays so at later calls; should the name
// come back, the plain one replaces it.
void Form2::riempiListe() {
    for (Tipo k : {Tipo::Campo, Tipo::Cornice, Tipo::Immagine}) {
        QStringList& voci = voci_[int(k)];
        for (int n = 1; n <= m_.numero(k); ++n) {
            const QString nome = m_.nome(k, n);
            if (n > voci.size())
                voci << nome;
            else if (!nome.isEmpty())
                voci[n - 1] = nome;
            else if (!voci[n - 1].startsWith(Eliminato))
                voci[n - 1] = Eliminato + voci[n - 1];
        }
        QComboBox* c = liste_[int(k)];
        // Read before clear() loses it. An index above 0 that still exists is kept; otherwise the
        // first element is chosen, or the separator when the list has no elements.
        const int corrente = c->currentIndex();
        const QSignalBlocker b(c);
        c->clear();
        c->addItem(Separatore);
        c->addItems(voci);
        c->setCurrentIndex(corrente > 0 && corrente < c->count() ? corrente : (c->count() > 1 ? 1 : 0));
    }
}

// Runs at each change of tab and after loading: it hides the handles, redraws the preview and
// prepares the tab being shown.
void Form2::PPPP() {
    frm1_->nascondiManiglie();
    frm1_->aggiorna();
    // The fields are taken afresh from the model, so numbers typed here and not confirmed are lost
    // on leaving the tab and coming back.
    if (tab_->currentIndex() == 1) {
        yInizio_->setText(mostraNumero(m_.t.yInizio));
        yFine_->setText(mostraNumero(m_.t.yFine));
        interlinea_->setText(mostraNumero(m_.t.Interlinea));
        interlineaDescr_->setText(mostraNumero(m_.t.InterlineaDescr));
        seguePag_->setText(m_.t.SeguePag);
    }
    // A name already there is locked against typing; it changes through the browse button, or is
    // emptied with the right button on the check box.
    if (tab_->currentIndex() == 5)
        sfondoFile_->setEnabled(sfondoFile_->text().isEmpty());
}

// Opens the dialog that suits the element and waits for it to close. Both the list and the preview
// call this, hence the check of n: 0 is the separator.
void Form2::apriElemento(Tipo k, int n) {
    if (n < 1 || n > m_.numero(k))
        return;
    if (k != Tipo::Immagine && m_.eliminato(k, n))
        return;
    if (k == Tipo::Campo) {
        FrmCampo d(m_, s_, n, this);
        d.exec();
    } else if (k == Tipo::Cornice) {
        FrmCornice d(m_, s_, n, this);
        d.exec();
    } else {
        FrmImmagine d(m_, n, areaStampabile(), this);
        d.exec();
    }
    // Done whatever way the dialog ended. n is still a valid index afterwards, because entries of
    // voci_ are never removed.
    frm1_->aggiorna();
    riempiListe();
    liste_[int(k)]->setCurrentIndex(n);
}

// Puts a new element near the top left corner of the part of the preview now in sight, selects it
// and opens its dialog at once.
void Form2::aggiungi(Tipo k) {
    const QPointF vista = frm1_->vista()->mapToScene(QPoint(0, 0));
    // The visible corner in scene units, times the zoom, not below 0, plus 10. With the corner at
    // -20, 30 and a zoom of 2 the element goes to x = 0 + 10 = 10 and y = 60 + 10 = 70.
    const double x = std::max(0.0, vista.x() * frm1_->zoom()) + 10;
    const double y = std::max(0.0, vista.y() * frm1_->zoom()) + 10;
    const int n = k == Tipo::Campo     ? m_.aggiungiCampo(x, y)
                  : k == Tipo::Cornice ? m_.aggiungiCornice(x, y)
                                       : m_.aggiungiImmagine(x, y);
    // 0 means that nothing was added; real numbers start from 1.
    if (n == 0)
        return;
    frm1_->aggiorna();
    riempiListe();
    liste_[int(k)]->setCurrentIndex(n);
    apriElemento(k, n);
}

// Copies the header from the fields into the model, sizes and positions as plain text just as
// typed. It does not touch ModelloModificato, nor the row positions, which have their own button.
void Form2::sincronizzaTestata() {
    m_.t.Tipo = tipo_->text();
    m_.t.SfondoFileImmagine = sfondoFile_->text();
    m_.t.SfondoXimmagine = sfondoX_->text();
    m_.t.SfondoYImmagine = sfondoY_->text();
    m_.t.SfondoXPosImm = sfondoXPos_->text();
    m_.t.SfondoYPosImm = sfondoYPos_->text();
    m_.t.VisualizzaImmagineSfondo = visualizzaSfondo_->isChecked() ? 1 : 0;
}

void Form2::sfondoScelto(const QString& file) {
    // A file that is missing or empty clears the field, and sfondo() below then carries the empty
    // name into the model.
    sfondoFile_->setText(esisteFile(file) ? file : QString());
    // A new picture has sizes of its own: those of the previous one, or none, would paint it wrongly.
    if (!sfondoFile_->text().isEmpty())
        riduzioneSfondo(true);
    sfondo();
}

// Works out the picture's size from its natural one and a percentage asked of the user. nuova
// tells what happens without a usable answer: a new picture takes 100%, one already placed keeps
// its sizes.
void Form2::riduzioneSfondo(bool nuova) {
    const QSizeF naturale = FrmImmagine::misuraNaturale(sfondoFile_->text());
    // No natural size, no question: the size fields stay as they are.
    if (naturale.isEmpty())
        return;
    const auto r =
        platform::dialogs().input(QStringLiteral("Impostare la % di riduzione delle dimensioni dell'immagine"),
                                  QStringLiteral("caricamento immagine ") + sfondoFile_->text(), QStringLiteral("50"));
    // No answer at all counts as 0 and so falls in with zero and negative percentages below.
    double p = r ? tamrisk::readNumber(*r) : 0;
    if (p <= 0) {
        if (!nuova)
            return; // the sizes stay as they were
        p = 100;    // a new picture then keeps its own size
    }
    // Rounded to three decimals: a width of 123.4567 at 50% is 61.72835, times 1000 rounds to
    // 61728, and 61.728 is written.
    sfondoX_->setText(mostraNumero(std::round(naturale.width() * p / 100 * 1000) / 1000));
    sfondoY_->setText(mostraNumero(std::round(naturale.height() * p / 100 * 1000) / 1000));
}

// Brings both the model and the preview up to date with the background fields. The model is
// updated even with the box off, so a hidden picture keeps its name, size and position.
void Form2::sfondo() {
    sincronizzaTestata();
    if (!visualizzaSfondo_->isChecked()) {
        frm1_->setSfondo({}, {}, {});
        return;
    }
    frm1_->setSfondo(
        sfondoFile_->text(),
        QSizeF(leggiNumero(sfondoX_->text()).value_or(0), leggiNumero(sfondoY_->text()).value_or(0)),
        QPointF(leggiNumero(sfondoXPos_->text()).value_or(0), leggiNumero(sfondoYPos_->text()).value_or(0)));
}

// Moves every element of one Tipo by the distance typed, in the direction chosen. With 2.5 and
// "up" the step is (0, -2.5); a negative distance moves the opposite way.
void Form2::spostaTutti(Tipo k) {
    const auto d = leggiNumero(spostamento_->text());
    if (!d) {
        platform::dialogs().message(QStringLiteral("Indicare lo spostamento in millimetri"));
        return;
    }
    const QPointF passi[4] = {{*d, 0}, {-*d, 0}, {0, -*d}, {0, *d}};
    for (int i = 0; i < 4; ++i)
        if (dir_[i]->isChecked())
            m_.spostaTutti(k, passi[i].x(), passi[i].y());
    frm1_->aggiorna();
}

// False means only that the save failed. Answering no also gives true, so that closeEvent lets the
// window go with the changes dropped.
bool Form2::SalvareVariazioni() {
    if (!m_.ModelloModificato)
        return true;
    if (platform::dialogs().message(QStringLiteral("salvare le variazioni"), QString(), platform::Buttons::YesNo,
                                    platform::Icon::Question) != platform::Answer::Yes)
        return true;
    // Last chance for header texts that have not yet reached the model, just before it is written.
    sincronizzaTestata();
    return m_.SalvaModello();
}

void Form2::salva() {
    // Setting the flag makes SalvareVariazioni ask even if no change has been recorded; without it
    // the button would do nothing on an unmarked model.
    m_.ModelloModificato = true;
    SalvareVariazioni();
}

// Prints the model as it stands in memory, unsaved changes included, with either the names of the
// fields or their sample text.
void Form2::stampaProva() {
    const bool nomi =
        platform::dialogs().message(QStringLiteral("stampo il 'NOME' dei campi invece del 'TESTO DI PROVA'"), QString(),
                                    platform::Buttons::YesNo, platform::Icon::Question, 1) == platform::Answer::Yes;
    Mpu job;
    // A refusal leaves before Apri, so no document is begun; past this point Apri and EndDoc have
    // to stay paired.
    if (!job.ConfermaStampa(false, &host_, true, true))
        return;
    job.Apri();
    fostrig::stampaModello(job, m_, nomi);
    job.EndDoc();
}

void Form2::stampaGriglia() {
    Mpu job;
    if (!job.ConfermaStampa(false, &host_, true, true))
        return;
    job.Apri();
    // The namespace is required: inside this method the bare name would find the method itself,
    // which takes no job.
    fostrig::stampaGriglia(job);
    job.EndDoc();
}

void Form2::closeEvent(QCloseEvent* e) {
    // A second close event, which may come before Qt deletes the window, is simply accepted: the
    // question is not repeated and chiuso() is emitted once.
    if (!chiusoGia_) {
        // A save that failed keeps the window open with the changes, rather than losing them.
        if (caricato_ && !SalvareVariazioni()) {
            e->ignore();
            return;
        }
        chiusoGia_ = true;
        emit chiuso();
    }
    e->accept();
}

} // namespace fostrig
