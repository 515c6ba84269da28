/*
 * Builds the window of the assets register and joins its fields, grids and buttons to one Cespite
 * model, which holds the card, the working rows and the schedule. The first page opens or creates
 * an asset and starts the register prints and the automatic quotas; two inner pages edit the card
 * and its rows. Handlers follow one path: read the fields into the model, let it check or propose,
 * then show the model again. The model comes into being in Form_Load and its pointer is null again
 * after Form_Unload. A save closes the asset, so moving to a neighbour or printing the card opens
 * an asset again afterwards.
 */
#include "Contabilita/assets/Cespiti.h"

#include "Contabilita/assets/Cespite.h"
#include "Contabilita/assets/PropostaCespite.h"
#include "Contabilita/assets/QuoteAutomatiche.h"
#include "Contabilita/assets/StampeCespiti.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

namespace assets {

using shell::nuovoPulsante;

namespace {

const QString kFinestra = QStringLiteral("Cespiti");
const QString kCaption = QStringLiteral("Cespiti e Ammortamenti ");
// The same name is written out in kSqlScheda and in the INSERT of righeMostrate, so a change here
// has to be made there too.
const QString kScheda = QStringLiteral("TMPSKCESP");
const QString kRighe = QStringLiteral("MovCesp_r");
// Sorted on pp, the running number given by righeMostrate, and not on Anno: the year is a text
// column here, and computed lines such as totals have to stay where the model put them.
const QString kSqlScheda = QStringLiteral("select Anno,DescrCau,Estremi,Importo,Costo,FondoPrec,QuotaAnno,Accantonato,"
                                          "Residuo,NUM,pp from TMPSKCESP ORDER BY pp");
// The order is that of the model's rows: year, then causal, then position.
const QString kSqlRighe = QStringLiteral("SELECT Anno, Cau, Posi, Importo, StornoFondoDismParz, P, Estremi, Note, Num "
                                         "FROM MovCesp_r ORDER BY Anno, Cau, Posi");
const QString kStrutturaRighe = QStringLiteral("Num LONG, Posi LONG, Anno INTEGER, Cau TEXT(3), Estremi TEXT(60), "
                                               "Importo CURRENCY, StornoFondoDismParz CURRENCY, Note TEXT(255), P "
                                               "CURRENCY");

} // namespace

// The inner pages are made after the opening page, and creaScheda before creaAltriDati, because
// the button for the other data reaches its page by index.
Cespiti::Cespiti(Globale& ge, QWidget* parent) : FinestraRighe(ge, 99, parent) {
    setObjectName(kFinestra);
    setWindowTitle(kCaption);
    // The nine columns here are those of kStrutturaRighe in the same order, and kSqlRighe selects
    // the same nine; a column added to one belongs in all three.
    impostaGrigliaRighe(kRighe, kSqlRighe,
                        {{"Num", "num"},
                         {"Posi"},
                         {"Anno"},
                         {"Cau"},
                         {"Estremi"},
                         {"Importo"},
                         {"StornoFondoDismParz"},
                         {"Note"},
                         {"P"}},
                        kStrutturaRighe);
    creaPagina0();
    precedente_ = nuovoPulsante(this, "Precedente", QStringLiteral("<"));
    precedente_->setToolTip(QStringLiteral("Conferma e passa all'elemento precedente"));
    successivo_ = nuovoPulsante(this, "Successivo", QStringLiteral(">"));
    successivo_->setToolTip(QStringLiteral("Conferma e passa all'elemento successivo"));
    rigaPulsanti()->addWidget(precedente_);
    rigaPulsanti()->addWidget(successivo_);
    rigaPulsanti()->addStretch(1);
    // This page has to come before the next one: the AltriDati button selects tab 1, counted from
    // 0.
    aggiungiPagina(shell::scorrevole(creaScheda()), QStringLiteral("Scheda ammortamenti "));
    aggiungiPagina(shell::scorrevole(creaAltriDati()), QStringLiteral("Altri dati anagrafici"));
    // Lets eventFilter see the mouse presses on the inner tabs, which is how the rows grid is
    // shown or hidden.
    sstab2()->installEventFilter(this);

    connect(precedente_, &QPushButton::clicked, this, [this] { Scorre_Click(false); });
    connect(successivo_, &QPushButton::clicked, this, [this] { Scorre_Click(true); });
    setMinimumSize(900, 600);
}

Cespiti::~Cespiti() = default;

// ---- building the pages

void Cespiti::creaPagina0() {
    QWidget* tab0 = paginaApertura();
    auto* layout = new QVBoxLayout(tab0);
    auto* apertura = new QHBoxLayout;
    auto* nuovo = nuovoPulsante(tab0, "Nuovo", QStringLiteral("&Nuovo"));
    rt1_ =
        shell::nuovaRicerca(tab0, QStringLiteral("Rt1"), QStringLiteral("Numero Cespite"), QStringLiteral("ZCESPITI"),
                            {.campoRicerca = QStringLiteral("NCesp"),
                             .campoIngresso = QStringLiteral("NCesp"),
                             .lunCod = 6,
                             .lunDescr = 35});
    rt1_->setTipo(10);
    rt1_->setDescr2(QStringLiteral("DESCRCAT"));
    auto* apri = nuovoPulsante(tab0, "Apri", QStringLiteral("&Apri"));
    apertura->addWidget(nuovo);
    apertura->addWidget(rt1_, 1);
    apertura->addWidget(apri);
    layout->addLayout(apertura);

    auto* frame = new QGroupBox(QStringLiteral("Stampe e funzioni automatiche"), tab0);
    frame->setObjectName(QStringLiteral("FrameStampe"));
    auto* g = new QGridLayout(frame);
    // The year and the category range serve both halves of the frame: Stampa_Click and
    // quoteAutomatiche read the same three fields.
    finoAllAnno_ = shell::nuovoCampo(frame, QStringLiteral("FinoAllAnno"), QStringLiteral("Fino all' Anno"), 10);
    daCat_ = shell::nuovaRicerca(frame, QStringLiteral("DaCat"), QStringLiteral("Da Categoria"),
                                 QStringLiteral("CategorieCespiti"), {.descr1 = QStringLiteral("DescrCat")});
    aaCat_ = shell::nuovaRicerca(frame, QStringLiteral("AaCat"), QStringLiteral("A Categoria"),
                                 QStringLiteral("CategorieCespiti"), {.descr1 = QStringLiteral("DescrCat")});
    g->addWidget(finoAllAnno_, 0, 0);
    g->addWidget(daCat_, 1, 0);
    g->addWidget(aaCat_, 2, 0);

    auto* stampe = new QGroupBox(QStringLiteral("stampe"), frame);
    stampe->setObjectName(QStringLiteral("FrameStampeRegistro"));
    auto* ls = new QGridLayout(stampe);
    noAmmCompl_ = shell::nuovoCampo(stampe, QStringLiteral("NoAmmCompl"),
                                    QStringLiteral("Escludo cespiti con ammort.completato"), 16);
    noDismesso_ = shell::nuovoCampo(stampe, QStringLiteral("NoDismesso"),
                                    QStringLiteral("Escludo cespiti dismessi nell'anno"), 16);
    soloAnno_ = shell::nuovoCampo(stampe, QStringLiteral("SoloAnnoEntrInFunz"),
                                  QStringLiteral("Solo cespiti entrati in funzione nell'anno (0=tutti)"), 10);
    // Qt makes radio buttons exclusive among those with the same parent. This pair belongs to the
    // prints box and the four sort buttons to a box of their own, so choosing a sort order does
    // not clear the kind of print.
    optSoloTotale_ = new QRadioButton(QStringLiteral("solo totali"), stampe);
    optSoloTotale_->setObjectName(QStringLiteral("OptSoloTotale"));
    optSoloTotale_->setChecked(true);
    optScheda_ = new QRadioButton(QStringLiteral("scheda storica"), stampe);
    optScheda_->setObjectName(QStringLiteral("OptScheda"));
    ls->addWidget(noAmmCompl_, 0, 0, 1, 2);
    ls->addWidget(noDismesso_, 1, 0, 1, 2);
    ls->addWidget(soloAnno_, 2, 0, 1, 2);
    ls->addWidget(optSoloTotale_, 3, 0);
    ls->addWidget(new QLabel(QStringLiteral("Stampa il registro dei cespiti con costo, fondo precedente, quota anno, "
                                            "residuo,ecc."),
                             stampe),
                  3, 1);
    ls->addWidget(optScheda_, 4, 0);
    ls->addWidget(new QLabel(QStringLiteral("Stampa la scheda storica di ogni cespite con il dettaglio degli importi "
                                            "di ogni anno"),
                             stampe),
                  4, 1);
    auto* ordinamento = new QGroupBox(QStringLiteral("Ordinamento per:"), stampe);
    auto* lo = new QHBoxLayout(ordinamento);
    // The positions matter: Stampa_Click pairs ordine_[i] with the i-th OrdineStampa of its own
    // array. Index 1, the date in service, is the one checked at the start, so a button moved here
    // must move there as well.
    const char* const nomi[] = {"OptPerNcesp", "OptPerDal", "OptPerCod", "OptPerDescr"};
    const char* const captions[] = {"Numero cespite", "Data entrata in funzione", "Codice", "Descrizione"};
    for (int i = 0; i < 4; ++i) {
        ordine_[i] = new QRadioButton(QString::fromUtf8(captions[i]), ordinamento);
        ordine_[i]->setObjectName(QString::fromLatin1(nomi[i]));
        lo->addWidget(ordine_[i]);
    }
    ordine_[1]->setChecked(true);
    ls->addWidget(ordinamento, 5, 0, 1, 2);
    auto* stampa = nuovoPulsante(stampe, "Stampa", QStringLiteral("&Conferma"));
    ls->addWidget(stampa, 6, 0);
    g->addWidget(stampe, 0, 1, 4, 1);

    auto* funzioni = new QGroupBox(QStringLiteral("funzioni automatiche"), frame);
    funzioni->setObjectName(QStringLiteral("FrameFunzioni"));
    auto* lf = new QVBoxLayout(funzioni);
    auto* automatico =
        nuovoPulsante(funzioni, "AmmortAutomatico", QStringLiteral("Calcolo automatico quote  e test ammortamenti"));
    auto* eliminazione =
        nuovoPulsante(funzioni, "ElimAmmortAutomatico", QStringLiteral("Eliminazione automatica quote"));
    lf->addWidget(automatico);
    for (const char* t :
         {"- Le quote si possono inserire aprendo ogni cespite e premendo nuova riga. In questo modo si possono "
          "liberamente forzare le percentuali e gli importi.",
          "- Il calcolo automatico effettua automaticamente l'operaziione sui cespiti dove non è stato effettuata "
          "manualmente."}) {
        // The texts hold accented letters, so they are read as UTF-8; fromLatin1 would turn each
        // of those letters into two characters.
        auto* l = new QLabel(QString::fromUtf8(t), funzioni);
        l->setWordWrap(true);
        lf->addWidget(l);
    }
    lf->addWidget(eliminazione);
    auto* nota = new QLabel(QStringLiteral("L'eliminazione automatica cancella tutte le rige delle quote "
                                           "ammortamento dell'anno dei cespiti non dismessi"),
                            funzioni);
    nota->setWordWrap(true);
    lf->addWidget(nota);
    g->addWidget(funzioni, 4, 0, 1, 2);
    layout->addWidget(frame);
    layout->addWidget(new QLabel(QStringLiteral("nota: la gestione cespiti è indipendente dall'anno contabile"), tab0));
    layout->addStretch(1);

    connect(nuovo, &QPushButton::clicked, this, &Cespiti::Nuovo_Click);
    connect(apri, &QPushButton::clicked, this, &Cespiti::Apri_Click);
    connect(stampa, &QPushButton::clicked, this, &Cespiti::Stampa_Click);
    connect(automatico, &QPushButton::clicked, this, &Cespiti::AmmortAutomatico_Click);
    connect(eliminazione, &QPushButton::clicked, this, &Cespiti::ElimAmmortAutomatico_Click);
    // A year out of range keeps the focus; an empty field may be left.
    connect(finoAllAnno_, &IDati::LostFocus, this, [this] {
        // An empty field reads as 0 and passes; 1899 or 2101 brings the focus back, while 1900 and
        // 2100 are still accepted.
        const int anno = finoAllAnno_->Value().toInt();
        if (anno != 0 && (anno < 1900 || anno > 2100))
            finoAllAnno_->setFocus();
    });
}

QWidget* Cespiti::creaScheda() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    // Makes a field and enters it among the card's fields under its own name, which is how
    // leggeTestata and caricaTestata come to include it. With soloMostrato the field is shown but
    // not read back.
    const auto campo = [this, p](const char* nome, const QString& caption, int tipo, bool soloMostrato = false) {
        return nuovoCampoTestata(p, QString::fromLatin1(nome), caption, tipo, soloMostrato);
    };
    auto* nCesp = campo("NCesp", QStringLiteral("N.Cespite"), 10, true);
    nCesp->setEnabled(false);
    // MostraCespite writes here the number a new asset is expected to take, since the number field
    // cannot be typed in; for a stored asset the label is empty.
    label1_ = new QLabel(p);
    label1_->setObjectName(QStringLiteral("Label1"));
    auto* dal = campo("Dal", QStringLiteral("data entrata in funzione"), 11);
    dal->setToolTip(QStringLiteral("Gli ammortamenti vengono calcolati a partire da questa data"));
    auto* cat = shell::nuovaRicerca(
        p, QStringLiteral("Cat"), QStringLiteral("Categoria"), QStringLiteral("CategorieCespiti"),
        {.descr1 = QStringLiteral("descrcat"), .eventoLibero = QStringLiteral("archivio categorie cespiti")});
    cat->setObbligatorio(true);
    // A search field is not made by the campo helper above, so it has to be entered among the
    // card's fields by hand; otherwise the category would be neither loaded nor read.
    campoTestata(QStringLiteral("Cat"), cat);
    auto* descrizione = campo("Descrizione", QStringLiteral("Descrizione"), 14);
    descrizione->setMaximumHeight(60);
    g->addWidget(nCesp, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("numero progressivo assegnato automaticamente"), p), 0, 1);
    g->addWidget(label1_, 0, 2);
    g->addWidget(dal, 1, 0);
    g->addWidget(cat, 1, 1, 1, 2);
    g->addWidget(descrizione, 2, 0, 1, 3);

    auto* stato = new QGroupBox(QStringLiteral("ultimo anno, ammort.completo e dismesso sono dati aggiornati "
                                               "automaticamente:"),
                                p);
    auto* lst = new QHBoxLayout(stato);
    // Only the first entry spells out std::tuple; the others take its type, so nome is a plain
    // const char*. That is why the test below compares it with a string_view: == on two pointers
    // would compare addresses and not text.
    for (const auto& [nome, caption, tipo] : {std::tuple{"AnnoX", "ultimo anno", 10},
                                              {"AmmCompl", "Ammort. Completato", 16},
                                              {"Dismesso", "Cespite Dismesso", 16}}) {
        // The widget is called AnnoX because the row editor has a field Anno of its own. Among the
        // card's fields it is still entered as Anno, the key righeMostrate uses to refresh it.
        IDati* f = shell::nuovoCampo(stato, QString::fromLatin1(nome), QString::fromLatin1(caption), tipo);
        f->setEnabled(false);
        // Kept by the program: shown, never read back. The last year is the card's Anno.
        campoTestata(nome == std::string_view("AnnoX") ? QStringLiteral("Anno") : QString::fromLatin1(nome), f, true);
        lst->addWidget(f);
    }
    g->addWidget(stato, 3, 0, 1, 3);

    auto* pulsanti = new QHBoxLayout;
    auto* nuovaRiga = nuovoPulsante(p, "PNuovaRiga", QStringLiteral("Nuova &Riga"));
    stampa2_ = nuovoPulsante(p, "Stampa2", QStringLiteral("Stampa scheda cespite"));
    auto* altri = nuovoPulsante(p, "AltriDati", QStringLiteral("altri dati anagrafici"));
    pulsanti->addWidget(nuovaRiga);
    pulsanti->addWidget(stampa2_);
    pulsanti->addWidget(altri);
    pulsanti->addStretch(1);
    g->addLayout(pulsanti, 4, 0, 1, 3);
    g->addWidget(creaRiga(), 5, 0, 1, 3);
    gridSk_ = new Grid(p, QStringLiteral("GridSk"));
    gridSk_->setRicerca(false);
    gridSk_->setLunMemo(40);
    gridSk_->setAdattaColonne(true);
    // Lines are told apart by pp because several computed lines can share a Num of 0. Trovato
    // hands over NUM, the stored number of the movement behind the line.
    gridSk_->setCampoIngresso(QStringLiteral("pp"));
    gridSk_->setCampoRitorno(QStringLiteral("NUM"));
    gridSk_->setMinimumHeight(220);
    g->addWidget(gridSk_, 6, 0, 1, 3);
    g->setRowStretch(6, 1);

    connect(nuovaRiga, &QPushButton::clicked, this, &Cespiti::PNuovaRiga_Click);
    connect(stampa2_, &QPushButton::clicked, this, &Cespiti::Stampa2_Click);
    connect(altri, &QPushButton::clicked, this, [this] { sstab2()->setTab(1); });
    // The category archive opens from the field itself, with the value the event carries.
    connect(cat, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("CategorieCespiti"), v);
    });
    connect(dal, &IDati::LostFocus, this, [this] {
        if (!documentoAperto())
            return;
        // The warning is worked out on the model's card, so the date just typed has to be read
        // into it first. The focus is left free to move on, unlike with the reference asset.
        leggeTestata();
        avvisa(cespite_->avvisoDataEntrata());
    });
    // A computed line (totals, gain or loss, missing years) has no movement behind it.
    connect(gridSk_, &Grid::Trovato, this, [this](const QVariant& num) {
        if (num.toInt() != 0)
            GrigliaRighe_Trovato(num);
    });
    return p;
}

QWidget* Cespiti::creaRiga() {
    QGroupBox* frameRiga = creaFrameRiga(this);
    auto* g = new QGridLayout(frameRiga);
    // Makes a field and enters it among the row's fields, so that leggeRiga and caricaRiga include
    // it. The causal is a search field and is entered by hand below.
    const auto campo = [this, frameRiga](const char* nome, const QString& caption, int tipo) {
        IDati* f = shell::nuovoCampo(frameRiga, QString::fromLatin1(nome), caption, tipo);
        campoRiga(QString::fromLatin1(nome), f);
        return f;
    };
    auto* cau =
        shell::nuovaRicerca(frameRiga, QStringLiteral("Cau"), QStringLiteral(" causale"),
                            QStringLiteral("CausaliCespiti"), {.descr1 = QStringLiteral("DescrCau"), .lunCod = 3});
    campoRiga(QStringLiteral("Cau"), cau);
    setCampoNuovaRiga(cau, false);
    // Made in the order they are laid out, so that Tab goes along the lines.
    auto* anno = campo("Anno", QStringLiteral(" anno"), 10);
    auto* posi = campo("Posi", QStringLiteral("posi"), 10);
    auto* importo = campo("Importo", QStringLiteral(" importo"), 2);
    g->addWidget(cau, 0, 0, 1, 2);
    g->addWidget(anno, 0, 2);
    g->addWidget(posi, 0, 3);
    g->addWidget(importo, 1, 0);
    g->addWidget(campo("P", QStringLiteral("%"), 4), 1, 1);
    // The storno field is made with an empty caption and has this separate label, because the
    // wording depends on the causal: mostraCausale sets the text and hides both when neither is
    // needed.
    labelStorno_ = new QLabel(frameRiga);
    labelStorno_->setObjectName(QStringLiteral("LabelStornoFondoDismParz"));
    g->addWidget(labelStorno_, 1, 2);
    g->addWidget(campo("StornoFondoDismParz", QString(), 2), 1, 3);
    auto* estremi = campo("Estremi", QStringLiteral(" estremi"), 12);
    // The limits on this field and on the notes, 60 and 255 characters, are the widths of the two
    // text columns in kStrutturaRighe.
    estremi->setMaxLength(60);
    g->addWidget(estremi, 2, 0, 1, 4);
    auto* note = campo("Note", QStringLiteral("    note"), 12);
    note->setMaxLength(255);
    g->addWidget(note, 3, 0, 1, 4);
    // Holds the explanation of the chosen causal. It is read-only and takes no focus, so Tab goes
    // past it to the buttons.
    text2_ = new QTextEdit(frameRiga);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setReadOnly(true);
    text2_->setFocusPolicy(Qt::NoFocus);
    text2_->setMaximumHeight(70);
    g->addWidget(text2_, 4, 0, 1, 4);
    const auto [conferma, elimina] = creaPulsantiRiga();
    conferma->setText(QStringLiteral("Conferma Ri&ga"));
    elimina->setText(QStringLiteral("Eli&mina Riga"));
    g->addWidget(conferma, 5, 0);
    g->addWidget(elimina, 5, 1);
    tastiRiga();

    connect(cau, &Rt::Trovato, this, [this, cau] {
        if (!rigaAperta())
            return;
        // The fields are read before the model proposes and loaded again after. Without this first
        // step the reload would put the model's older values over what the user has just typed in
        // the row.
        leggeRiga();
        cespite_->impostaCausale(cau->Value().toString());
        caricaRiga();
    });
    // The proposals of a row start from its causal, so entering the year with no causal sends the
    // user back to choose one.
    connect(anno, &IDati::GotFocus, this, [this, cau] {
        if (rigaAperta() && shell::valoreCampo(cau).toString().isEmpty()) {
            avvisa(QStringLiteral("impostare causale"));
            cau->setFocus();
        }
    });
    connect(importo, &IDati::GotFocus, this, [this] {
        // Only a new row gets a proposal when the amount is entered; on a stored row, passing
        // through the field must not replace the amount already recorded.
        if (!rigaAperta() || !cespite_->rigaNuova())
            return;
        leggeRiga();
        cespite_->propostaQuota();
        caricaRiga();
    });
    return frameRiga;
}

QWidget* Cespiti::creaAltriDati() {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    auto* frame = new QGroupBox(QStringLiteral("altri dati anagrafici cespite"), p);
    auto* g = new QGridLayout(frame);
    for (const auto& [nome, caption, tipo, riga] : {std::tuple{"Codice", "codice", 12, 0},
                                                    {"sn", "S/N", 12, 1},
                                                    {"Usato", "si tratta di un bene usato", 16, 2},
                                                    {"Ubicaz", "ubicaz.", 12, 3}}) {
        IDati* f = shell::nuovoCampo(frame, QString::fromLatin1(nome), QString::fromUtf8(caption), tipo);
        campoTestata(QString::fromLatin1(nome), f);
        g->addWidget(f, riga, 0);
    }
    auto* cespCorr = shell::nuovaRicerca(frame, QStringLiteral("CespCorr"), QStringLiteral("Cespite di riferimento"),
                                         QStringLiteral("ZCESPITI"),
                                         {.campoRicerca = QStringLiteral("ncesp"),
                                          .campoIngresso = QStringLiteral("NCesp"),
                                          .lunCod = 6,
                                          .lunDescr = 35});
    cespCorr->setTipo(10);
    cespCorr->setDescr2(QStringLiteral("DESCRCAT"));
    campoTestata(QStringLiteral("CespCorr"), cespCorr);
    g->addWidget(cespCorr, 4, 0);
    layout->addWidget(frame);
    layout->addWidget(new QLabel(QStringLiteral("Cespiti correlati (tramite il 'cespite di riferimento')"), p));
    gridCespCorr_ = new Grid(p, QStringLiteral("GridCespCorr"));
    gridCespCorr_->setRicerca(false);
    gridCespCorr_->setAdattaColonne(true);
    gridCespCorr_->setCampoIngresso(QStringLiteral("Ncesp"));
    gridCespCorr_->setCampoRitorno(QStringLiteral("Ncesp"));
    gridCespCorr_->setMaximumHeight(140);
    layout->addWidget(gridCespCorr_);
    for (const char* t : {"Esempio: autocarro + antifurto:",
                          "Nella casella 'n.cespite riferimento' dell'antifurto si inserisce il numero dell'autocarro.",
                          "Sull'autocarro verranno automaticamente evidenziati i cespiti correlati."})
        layout->addWidget(new QLabel(QString::fromUtf8(t), p));
    // The rows grid, shown on demand, keeps the grid's own number formatting and returns the stored row's Num.
    Grid* righe = creaGrigliaRighe(p);
    righe->setFormattazione(true);
    righe->setCampoRitorno(QStringLiteral("Num"));
    righe->hide();
    layout->addWidget(righe, 1);
    layout->addStretch(1);

    connect(cespCorr, &Rt::LostFocus, this, [this, cespCorr] {
        if (!documentoAperto())
            return;
        leggeTestata();
        const QString avviso = cespite_->avvisoCespiteRiferimento();
        // Here the warning also brings the focus back, so the user stays on the reference until it
        // raises no warning or is emptied of what caused it.
        if (!avviso.isEmpty()) {
            avvisa(avviso);
            cespCorr->setFocus();
        }
    });
    return p;
}

// ---- load and unload

void Cespiti::Form_Load() {
    FinestraRighe::Form_Load();
    // A table left in the local database by an earlier opening of the window would make the CREATE
    // fail, and it could hold another asset's schedule.
    dbLocale().Execute(QStringLiteral("DROP TABLE IF EXISTS ") + kScheda);
    dbLocale().Execute(QStringLiteral("CREATE TABLE %1 (pp LONG, Anno TEXT(10), DescrCau TEXT(40), Estremi MEMO TEXT, "
                                      "Importo CURRENCY, Costo CURRENCY, FondoPrec CURRENCY, QuotaAnno CURRENCY, "
                                      "Accantonato CURRENCY, Residuo CURRENCY, Num LONG)")
                           .arg(kScheda));
    gridSk_->setDatabaseName(percorsoLocale());
    gridSk_->setRecordSource(kSqlScheda);
    gridCespCorr_->setDatabaseName(ge_.Db(QStringLiteral("contabilita")));

    // The register is printed for the working year far more often than for any other.
    finoAllAnno_->setValue(ge_.Anno > 0 ? ge_.Anno : QDate::currentDate().year());
    // Zero means all assets, whatever year they entered service.
    soloAnno_->setValue(0);
    // The range starts as the whole table, from the first category code to the last, so a print or
    // an automatic function leaves out no category until the user narrows it.
    daCat_->setValue(ge_.PrimoValore(db(), QStringLiteral("CategorieCespiti"), QStringLiteral("Cod")));
    aaCat_->setValue(ge_.UltimoValore(db(), QStringLiteral("CategorieCespiti"), QStringLiteral("Cod")));

    // impostaModello takes ownership of the model. The plain pointer kept in cespite_ is taken
    // before the move, gives access to what only Cespite offers, and must never be deleted here.
    auto cespite = std::make_unique<Cespite>(ge_, db());
    cespite_ = cespite.get();
    // The model has no widgets: its questions and notices come back through these two functions.
    // They are set before the model is handed over, so it can already speak when the window starts
    // using it.
    cespite_->setInterlocutore(
        {[this](const QString& d) { return chiede(d); }, [this](const QString& t) { avvisa(t); }});
    impostaModello(std::move(cespite));
    ChiudeSchedaDati();
}

void Cespiti::Form_Unload() {
    // The proposed date is read by Nuovo_Click through a function without arguments, so it is kept
    // outside this window and has to be dropped when the window unloads.
    scartaPropostaCespite();
    FinestraRighe::Form_Unload();
    // Cleared after the base has unloaded. Handlers that test this pointer, such as Nuovo_Click
    // and Apri_Click, then return at once.
    cespite_ = nullptr;
}

bool Cespiti::eventFilter(QObject* o, QEvent* e) {
    // Right button with Shift, Ctrl or Alt on the inner tabs shows or hides the rows grid.
    if (o == sstab2() && e->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton &&
            (m->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
            GrigliaRighe()->setVisible(!GrigliaRighe()->isVisible());
    }
    // The press is passed on even when it has toggled the grid, so the base and the tabs still
    // handle it in their usual way.
    return FinestraRighe::eventFilter(o, e);
}

// ---- tab 0

void Cespiti::Nuovo_Click() {
    if (!cespite_)
        return;
    // With the flag off, MostraCespite does not go back to the inner page that was showing before.
    navigazione_ = false;
    // The proposal may hold no date; the model's own default is an invalid date too, which stands
    // for not set.
    cespite_->nuovo(dataPropostaCespite());
    MostraCespite();
}

void Cespiti::Apri_Click() {
    const qint32 numero = rt1_->Value().toInt();
    if (numero == 0 || !cespite_)
        return;
    // Declared outside the block so that it outlives the wait cursor, which must be gone before a
    // message waits for the user.
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        esito = cespite_->apri(numero);
    }
    // A number no asset has, or an asset another workstation holds: nothing opens.
    if (esito) {
        // An Esito that holds something is a refusal. Returning here leaves the window as it was,
        // with no card shown.
        avvisa(esito->messaggio);
        return;
    }
    MostraCespite();
}

void Cespiti::MostraCespite() {
    // Read before anything is reloaded, since opening the card may change the inner page. Moving
    // from asset 4 to the next one while on page 1 then shows the new asset on page 1 as well.
    const int pagina = sstab2() ? sstab2()->currentIndex() : 0;
    {
        platform::WaitCursor attesa;
        const bool nuovo = cespite_->nuovoCespite();
        caricaTestata();
        mostraRighe();
        // Lists the assets that name this one as their reference: if asset 12 has CESPCORR 7, it
        // appears when 7 is open. The second condition matters for a card still numbered 0, which
        // would otherwise match each asset whose CESPCORR is 0.
        gridCespCorr_->setRecordSource(QStringLiteral("Select Ncesp,codice,Descrizione,Cat,DescrCat from ZCESPITI "
                                                      "WHERE CESPCORR = ? AND CESPCORR <> 0"),
                                       {cespite_->dati().NCesp});
        gridCespCorr_->Refresh(true);
        gridCespCorr_->setVisible(!nuovo && gridCespCorr_->RecordCount() > 0);
        label1_->setText(nuovo ? QString::number(cespite_->numeroProposto()) : QString());
        // Moving to a neighbour and printing the card both work from a stored number, which a new
        // asset does not have yet.
        precedente_->setVisible(!nuovo);
        successivo_->setVisible(!nuovo);
        stampa2_->setVisible(!nuovo);
        const DatiCespite& d = cespite_->dati();
        // The description may run over several lines and a tab has room for one: "Autocarro", a
        // line break and more text on asset 4 gives "cespite 4 Autocarro".
        sstab1()->setTabCaption(1, nuovo ? QStringLiteral("nuovo cespite")
                                         : QStringLiteral("cespite ") + QString::number(d.NCesp) + u' ' +
                                               d.Descrizione.section(u'\n', 0, 0));
    }
    ApreSchedaDati();
    // Only the two scroll buttons keep the page; an asset opened in another way shows the page
    // ApreSchedaDati leaves.
    if (navigazione_)
        sstab2()->setTab(pagina);
    campoTestata(QStringLiteral("Cat"))->setFocus();
}

// The base empties the rows grid and hides the row; the schedule goes with them.
void Cespiti::rilasciaScheda() {
    FinestraRighe::rilasciaScheda();
    // Form_Load creates the local table before it hands over the model, so when there is a model
    // there is also a table to empty.
    if (modello()) {
        dbLocale().Execute(QStringLiteral("DELETE FROM ") + kScheda);
        gridSk_->Refresh(true);
    }
}

// ---- the row editor

void Cespiti::rigaCaricata() {
    // The causal can be chosen only while the row is new. A stored row keeps its own, and its
    // other fields can still be changed.
    campoRiga(QStringLiteral("Cau"))->setEnabled(cespite_->rigaNuova());
    mostraCausale();
}

// The fields and the explanation the open row's causal calls for.
void Cespiti::mostraCausale() {
    // The percentage belongs to quotas alone. The storno field serves partial disposals and
    // revaluations, with a different label for each: an amount to take from the fund for the
    // first, a change of the fund for the second.
    const QString cau = cespite_->rigaAperta().Cau;
    campoRiga(QStringLiteral("P"))->setVisible(cau == kQuota);
    const bool fondo = cau == kDismParziale || cau == kRivalutazione;
    campoRiga(QStringLiteral("StornoFondoDismParz"))->setVisible(fondo);
    labelStorno_->setVisible(fondo);
    labelStorno_->setText(cau == kDismParziale ? QStringLiteral("importo da stornare dal fondo")
                                               : QStringLiteral("importo variazione fondo"));
    // An unknown or empty causal has no explanation, and the text already on show then stays.
    const QString spiegazione = spiegazioneCausale(cau);
    if (!spiegazione.isEmpty())
        text2_->setPlainText(spiegazione);
}

// With the rows, the schedule and the card's flags the rows decide.
void Cespiti::righeMostrate() {
    // The schedule is rewritten whole each time, because one changed row can alter the figures of
    // the lines after it.
    dbLocale().Execute(QStringLiteral("DELETE FROM ") + kScheda);
    // Raised before use, so the lines are numbered 1, 2, 3 in the order of the model, computed
    // ones included.
    int pp = 0;
    for (const RigaScheda& r : cespite_->scheda().righe)
        dbLocale().Execute(QStringLiteral("INSERT INTO TMPSKCESP (pp, Anno, DescrCau, Estremi, Importo, Costo, "
                                          "FondoPrec, QuotaAnno, Accantonato, Residuo, Num) VALUES (?, ?, ?, ?, ?, ?, "
                                          "?, ?, ?, ?, ?)"),
                           {++pp, r.Anno, r.DescrCau, r.Estremi, QVariant::fromValue(r.Importo),
                            QVariant::fromValue(r.Costo), QVariant::fromValue(r.FondoPrec),
                            QVariant::fromValue(r.QuotaAnno), QVariant::fromValue(r.Accantonato),
                            QVariant::fromValue(r.Residuo), r.Num});
    gridSk_->Refresh(true);
    // A change of rows makes the model recompute these three values. They are set one by one
    // because loading the whole card again would overwrite card fields typed but not yet read.
    const DatiCespite& d = cespite_->dati();
    shell::impostaValoreCampo(campoTestata(QStringLiteral("Anno")), d.Anno);
    shell::impostaValoreCampo(campoTestata(QStringLiteral("AmmCompl")), d.AmmCompl);
    shell::impostaValoreCampo(campoTestata(QStringLiteral("Dismesso")), d.Dismesso);
}

void Cespiti::PNuovaRiga_Click() {
    if (!documentoAperto())
        return;
    // The check looks at the model's date and category, so what has just been typed must be in the
    // model first.
    leggeTestata();
    // Refused before anything else is asked: the field to fill gets the focus.
    if (const quendal::Esito e = cespite_->controllaNuovaRiga()) {
        avvisa(e->messaggio);
        // The refusal has two causes, tested with the date first: if the date is valid the
        // category is what is missing, and if both are missing the focus goes to the date.
        campoTestata(cespite_->dati().Dal.isValid() ? QStringLiteral("Cat") : QStringLiteral("Dal"))->setFocus();
        return;
    }
    FinestraRighe::PNuovaRiga_Click();
}

// The row's checks look at the card's date in service and category as typed.
void Cespiti::leggePerConferma() {
    leggeTestata();
    leggeRiga();
}

void Cespiti::eliminazioneRigaRifiutata(const QString& messaggio) {
    // An empty text means the user answered No to the question. The row is still open, so editing
    // goes on from its year.
    if (messaggio.isEmpty())
        campoRiga(QStringLiteral("Anno"))->setFocus();
}

// ---- save, deletion, navigation

void Cespiti::dopoRegistrazione() {
    // The confirmation is for a save the user asked for as such. When the save is only a step of
    // scrolling or of printing the card, a message would interrupt it.
    if (!navigazione_ && !stampaScheda_)
        ge_.MSGDocMemRegular(QStringLiteral("NCesp"), cespite_->numeroSalvato());
}

void Cespiti::dopoEliminazione() {
    // The deletion has already closed the asset, so its number is taken from numeroSalvato and not
    // from the card.
    ge_.MSGDocElimRegular(QStringLiteral("NCesp"), cespite_->numeroSalvato());
}

void Cespiti::Scorre_Click(bool successivo) {
    // Set before the save, because dopoRegistrazione reads it to stay silent and MostraCespite
    // reads it later to keep the page. Each way out of this method has to clear it.
    navigazione_ = true;
    // A refused save keeps the asset shown as typed, so nothing typed is lost.
    if (!registraScheda()) {
        navigazione_ = false;
        return;
    }
    // The save has closed the asset, so the starting point is the number left in rt1_. With assets
    // 4, 7 and 9 stored, going forward from 7 opens 9; from 9 there is no next number and nothing
    // is opened after the save.
    const std::optional<qint32> altro = cespite_->vicino(rt1_->Value().toInt(), successivo);
    if (altro) {
        rt1_->setValue(*altro);
        Apri_Click();
    }
    navigazione_ = false;
}

// ---- prints and automatic functions

void Cespiti::Stampa_Click() {
    OpzioniStampa o;
    o.FinoAllAnno = finoAllAnno_->Value().toInt();
    // The year has no default here: an empty field reads as 0, and the print stops before any
    // output is asked for.
    if (o.FinoAllAnno == 0) {
        avvisa(QStringLiteral("impostare anno"));
        return;
    }
    o.DaCat = daCat_->Value().toString();
    o.AaCat = aaCat_->Value().toString();
    o.NoAmmCompl = noAmmCompl_->Value().toBool();
    o.NoDismesso = noDismesso_->Value().toBool();
    o.SoloAnnoEntrInFunz = soloAnno_->Value().toInt();
    o.schede = optScheda_->isChecked();
    // In the order of the buttons made in creaPagina0: the second one, index 1, gives
    // OrdineStampa::Dal.
    const OrdineStampa ordini[] = {OrdineStampa::Numero, OrdineStampa::Dal, OrdineStampa::Codice,
                                   OrdineStampa::Descrizione};
    for (int i = 0; i < 4; ++i)
        if (ordine_[i]->isChecked())
            o.ordine = ordini[i];
    // The options are captured by reference, so the function must have run by the time
    // windows::stampa returns.
    windows::stampa(ge_, {.pdfConsenti = true, .attesa = false}, [&](Mpu& mpu) { stampaCespiti(ge_, db(), mpu, o); });
}

void Cespiti::Stampa2_Click() {
    if (!cespite_ || !cespite_->aperto() || cespite_->nuovoCespite())
        return;
    windows::stampa(ge_, {.attesa = false}, [&](Mpu& mpu) {
        // Keeps the save below from announcing itself. The old value comes back on each way out,
        // the early return after a refused save included.
        const QScopedValueRollback scheda(stampaScheda_, true);
        // A refused save prints nothing: the card would not show what the window holds.
        if (!registraScheda())
            return;
        const qint32 numero = rt1_->Value().toInt();
        // The print is given only a number and so works from what is stored, which is why the save
        // comes first. The save also closes the asset, and the call after this one brings it back
        // on screen.
        stampaSchedaCespite(ge_, db(), mpu, numero);
        Apri_Click();
    });
}

void Cespiti::AmmortAutomatico_Click() {
    quoteAutomatiche(false);
}

void Cespiti::ElimAmmortAutomatico_Click() {
    quoteAutomatiche(true);
}

// Creation and deletion of the quotas share the same path: year and category range, question,
// choice of the output, work, then the printed result.
void Cespiti::quoteAutomatiche(bool eliminazione) {
    const int anno = finoAllAnno_->Value().toInt();
    if (anno == 0) {
        avvisa(QStringLiteral("impostare anno"));
        return;
    }
    const QString da = daCat_->Value().toString();
    const QString a = aaCat_->Value().toString();
    // Only the deletion calls quoteAMano, for the same year and categories, and passes its result
    // to the question. A No ends here, before the output is chosen.
    if (!chiede(eliminazione ? domandaEliminazioneQuote(anno, da, a, quoteAMano(db(), anno, da, a))
                             : domandaQuote(anno, da, a)))
        return;
    // Nothing is changed when the output is not chosen.
    windows::stampa(ge_, {.pdfConsenti = true, .attesa = false}, [&](Mpu& mpu) {
        // Filled inside the inner block, so the wait cursor covers the work on the assets and is
        // gone when the result is printed.
        RisultatoQuote r;
        {
            platform::WaitCursor attesa;
            r = eliminazione ? eliminaQuote(ge_, db(), anno, da, a) : creaQuote(ge_, db(), anno, da, a);
        }
        stampaQuote(ge_, mpu, r);
    });
}

// ---- access for the shared procedures

QWidget* Cespiti::Rt1() {
    return rt1_;
}

QWidget* Cespiti::controllo(const QString& nome) const {
    // The row's fields come first, then the card's, then the base's. The order decides for names
    // found in both: "Anno" gives the year of the row, not the card's last year.
    if (QWidget* w = campoRiga(nome))
        return w;
    if (QWidget* w = campoTestata(nome))
        return w;
    return FinestraRighe::controllo(nome);
}

} // namespace assets
