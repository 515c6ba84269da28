/*
 * Builds a two-page window and drives the yearly runs from its buttons. A click passes its check
 * or question first, and for the heavier deletions the working year typed by hand; then `esegue`
 * opens the company database, calls the run and shows either its refusal or its closing text. The
 * checks use a connection of their own, closed before a question appears, so these handlers hold
 * no database open while the user decides. After a new year or a deleted year the handler calls
 * `fineProgramma`, since ge_.Anno still holds the year the program was working on.
 */
#include "Contabilita/yearend/NuovoEsercizio.h"

#include "Contabilita/shell/Campi.h"
#include "Contabilita/yearend/NuovoAnno.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Globale/Passi.h"
#include "OCX/IDati/IDati.h"
#include "platform/Dialogs.h"
#include "platform/Letterale.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace yearend {

namespace {

using platform::s;

// The parent owns the box; the object name lets it be looked up with findChild.
QCheckBox* casella(QWidget* padre, const char* nome, const QString& testo) {
    auto* c = new QCheckBox(testo, padre);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QLabel* nota(QWidget* padre, const char* nome, const QString& testo) {
    auto* l = new QLabel(testo, padre);
    l->setObjectName(QLatin1String(nome));
    l->setWordWrap(true);
    return l;
}

// Each entry becomes one line of the text box, so a sentence may run over two entries. Some
// apostrophes are not ASCII, which is why paginaNuovoAnno reads the entries as UTF-8.
const char* const kTesto2[] = {
    "Consente di iniziare le registrazioni contabili, emissione fatture, ddt, movimentazione del magazzino del ",
    "nuovo anno.",
    "L'anno vecchio rimane in linea per completare le registrazioni.",
    "Il trasporto saldi contabili ed esistenze di magazzino si effettuerà successivamente.",
    "Gli ordini sono indipendenti dall’anno: quelli dell’anno vecchio si possono scaricare nel nuovo anno.",
    "Le scadenze sono indipendenti dall’anno: i pagamenti di quelle dell’anno vecchio di possono registrare ",
    "nel nuovo anno.",
};

} // namespace

NuovoEsercizio::NuovoEsercizio(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("NuovoEsercizio"));
    // Set before a button can be clicked, so the handlers call it without testing for an empty
    // function. exit(0) only tells the event loop to stop, and the click handler still returns
    // normally.
    fineProgramma = [] { QCoreApplication::exit(0); };
    auto* layout = new QVBoxLayout(this);
    pagine_ = new QTabWidget(this);
    pagine_->setObjectName(QStringLiteral("SSTab1"));
    pagine_->tabBar()->hide(); // the menu entry chooses the page
    // The order of the two addTab calls fixes the page numbers, 0 for the deletions and 1 for the
    // new year. The tab texts stay in use as window titles although the bar is hidden.
    pagine_->addTab(paginaEliminazioni(), QStringLiteral("Eliminazione automatica anno e/o registrazioni"));
    pagine_->addTab(paginaNuovoAnno(), QStringLiteral("Apertura nuovo anno"));
    layout->addWidget(pagine_);
    // Without tabs to read, the title says which of the two the menu opened.
    connect(pagine_, &QTabWidget::currentChanged, this, [this](int i) { setWindowTitle(pagine_->tabText(i)); });
    // The first addTab made page 0 current before the connection existed, so its title is set by
    // hand.
    setWindowTitle(pagine_->tabText(pagine_->currentIndex()));
}

QWidget* NuovoEsercizio::paginaEliminazioni() {
    // Created without a parent: addTab in the constructor hands the page to the tab widget, which
    // then owns it with everything inside.
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);

    // Frame2_ and Frame3_ get their titles in Form_Load, because these quote the working year; the
    // title of frame1 is fixed.
    Frame2_ = new QGroupBox(p);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QVBoxLayout(Frame2_);
    auto* articoli = new QHBoxLayout;
    EliminaArticoli_ = casella(Frame2_, "EliminaArticoli", QStringLiteral("Registrazioni contabili"));
    // The range limits the journal entries alone and has no effect unless the box beside it is
    // ticked.
    DaArticolo_ = shell::nuovoCampo(Frame2_, QStringLiteral("DaArticolo"), QStringLiteral("Da n. Articolo"), 13);
    AaArticolo_ = shell::nuovoCampo(Frame2_, QStringLiteral("AaArticolo"), QStringLiteral("A"), 13);
    articoli->addWidget(EliminaArticoli_);
    articoli->addWidget(DaArticolo_);
    articoli->addWidget(AaArticolo_);
    f2->addLayout(articoli);
    EliminaFattureCli_ =
        casella(Frame2_, "EliminaFattureCli", QStringLiteral("Movimenti magazzino, Fatture, ddt, ecc."));
    f2->addWidget(EliminaFattureCli_);
    auto* registrazioni = shell::nuovoPulsante(Frame2_, QStringLiteral("pEliminaArticoli"),
                                               QStringLiteral("Conferma eliminazione registrazioni selezionate"));
    connect(registrazioni, &QPushButton::clicked, this, &NuovoEsercizio::pEliminaArticoli_Click);
    f2->addWidget(registrazioni);
    f2->addWidget(nota(Frame2_, "Label2",
                       s("Selezionare le operazioni che si desidera eliminare. Per la contabilità è possibile "
                         "selezionare da articolo contabile... a ..., mentre per fatture, movimenti magazzino vengono "
                         "eliminate TUTTE le operazioni dell'anno. Gli archivi anagrafici (clienti, fornitori, "
                         "prodotti, piano dei conti, codici iva, causali, ecc.) vengono mantenuti.")));
    v->addWidget(Frame2_);

    Frame3_ = new QGroupBox(p);
    Frame3_->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QVBoxLayout(Frame3_);
    auto* anno =
        shell::nuovoPulsante(Frame3_, QStringLiteral("pEliminaAnno"), QStringLiteral("Conferma eliminazione "));
    connect(anno, &QPushButton::clicked, this, &NuovoEsercizio::pEliminaAnno_Click);
    f3->addWidget(anno);
    f3->addWidget(nota(Frame3_, "Label3",
                       s("Vengono eliminate TUTTE le operazioni contabili, fatture e movimentazione magazzino "
                         "dell'anno. Gli archivi anagrafici (clienti, fornitori, prodotti, piano dei conti, codici "
                         "iva, causali, ecc.) vengono mantenuti. Gli ordini e scadenzario che sono indipendenti "
                         "dall'anno vengono mantenuti.")));
    v->addWidget(Frame3_);

    auto* frame1 = new QGroupBox(
        QStringLiteral("Eliminazione registrazioni indipendenti dall'anno (ordini, offerte, scadenzario)"), p);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QVBoxLayout(frame1);
    EliminaScadenze_ = casella(frame1, "EliminaScadenze", QStringLiteral("Scadenze"));
    EliminaOrdini_ = casella(frame1, "EliminaOrdini", QStringLiteral("Ordini ed offerte clienti. ordini fornitori"));
    f1->addWidget(EliminaScadenze_);
    f1->addWidget(EliminaOrdini_);
    auto* indipendenti = shell::nuovoPulsante(frame1, QStringLiteral("Command1"),
                                              QStringLiteral("Conferma eliminazione registrazioni selezionate"));
    connect(indipendenti, &QPushButton::clicked, this, &NuovoEsercizio::Command1_Click);
    f1->addWidget(indipendenti);
    f1->addWidget(nota(frame1, "Label4",
                       s("L'eliminazione ordini elimina anche i riferimenti agli ordini scaricati con la "
                         "movimentazione magazzino. L'eliminazione scadenze cancella tutto, sia le scadenze in vita "
                         "che pagate.")));
    v->addWidget(frame1);
    v->addStretch(1);
    return p;
}

QWidget* NuovoEsercizio::paginaNuovoAnno() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* frame = new QGroupBox(QStringLiteral("        Apertura nuovo anno"), p);
    frame->setObjectName(QStringLiteral("Frame4"));
    auto* f = new QVBoxLayout(frame);
    AnnoNuovo_ = shell::nuovoCampo(frame, QStringLiteral("AnnoNuovo"), QStringLiteral("Anno"), 13, {.lunghezza = 4});
    xEuro_ = shell::nuovoCampo(frame, QStringLiteral("xEuro"), QStringLiteral("Euro"), 16);
    // Disabled because the mark is derived from the year; Form_Load and the handler below set it.
    xEuro_->setEnabled(false);
    // A year outside 1980-2999 keeps the focus; the euro mark follows the year typed.
    connect(AnnoNuovo_, &IDati::LostFocus, this, [this] {
        // An empty or non-numeric field converts to 0, so it fails the range test too and takes
        // the focus back. The mark is updated before the test and follows even a refused year:
        // 1975 clears it, 3000 sets it.
        const int anno = AnnoNuovo_->Value().toInt();
        xEuro_->setValue(annoInEuro(anno));
        if (anno < 1980 || anno > 2999)
            AnnoNuovo_->SetFocus();
    });
    f->addWidget(AnnoNuovo_);
    f->addWidget(xEuro_);
    auto* conferma = shell::nuovoPulsante(frame, QStringLiteral("pConfermaNuovoAnno"),
                                          QStringLiteral("Conferma creazione nuovo anno"));
    connect(conferma, &QPushButton::clicked, this, &NuovoEsercizio::pConfermaNuovoAnno_Click);
    f->addWidget(conferma);
    auto* testo = new QPlainTextEdit(frame);
    testo->setObjectName(QStringLiteral("Text2"));
    testo->setReadOnly(true);
    QString t;
    for (const char* r : kTesto2)
        t += QString::fromUtf8(r) + QStringLiteral("\r\n");
    testo->setPlainText(t);
    f->addWidget(testo);
    v->addWidget(frame);
    v->addStretch(1);
    return p;
}

void NuovoEsercizio::Form_Load() {
    Frame2_->setTitle(QStringLiteral("Eliminazione registrazioni anno ") + QString::number(ge_.Anno));
    Frame3_->setTitle(QStringLiteral("Eliminazione di  tutte le registrazioni dell'anno ") + QString::number(ge_.Anno));
    // Opened just to work out the proposal and closed at once. With 2024 as the highest year the
    // field shows 2025.
    auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    const int anno = annoProposto(ge_, *db);
    db->mClose();
    AnnoNuovo_->setValue(anno);
    // Set directly, since the handler that keeps the mark in step waits for the year field to lose
    // the focus.
    xEuro_->setValue(annoInEuro(anno));
}

void NuovoEsercizio::avvisa(const QString& testo) {
    platform::dialogs().message(testo, windowTitle());
}

bool NuovoEsercizio::chiede(const QString& testo) {
    // A false answer makes every caller return before its run starts.
    return quendal::MostraPassi({{quendal::Passo::Domanda, testo}}, windowTitle(), this);
}

bool NuovoEsercizio::annoDigitato(const QString& richiesta) {
    const auto digitato = platform::dialogs().input(richiesta, windowTitle(), QString());
    // `digitato` is tested before it is read: an input that yields no value counts as no
    // confirmation.
    return digitato && confermaDigitata(ge_, *digitato);
}

// True for a refusal without text as well, so the callers stop even when nothing is shown, as for
// year 0 or a lock whose refusal has already been explained.
bool NuovoEsercizio::mostraRifiuto(const quendal::Esito& e) {
    if (!e)
        return false;
    if (!e->messaggio.isEmpty())
        avvisa(e->messaggio);
    return true;
}

quendal::Esito NuovoEsercizio::controlla(const std::function<quendal::Esito(Mdb&)>& controllo) {
    // The result is kept in a variable so that the database is closed before the caller shows
    // anything. It is a preview: the run checks again under its lock.
    auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    const quendal::Esito e = controllo(*db);
    db->mClose();
    return e;
}

bool NuovoEsercizio::esegue(const std::function<quendal::Esito(Mdb&, QString& fatto)>& lavoro) {
    auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    QString fatto;
    quendal::Esito e;
    {
        // The inner block ends the hourglass before any message appears.
        platform::WaitCursor attesa;
        e = lavoro(*db, fatto);
    }
    db->mClose();
    // `fatto` is shown only without a refusal, so a run may fill it before its outcome is known,
    // as the deletions do.
    if (mostraRifiuto(e))
        return false;
    avvisa(fatto);
    return true;
}

void NuovoEsercizio::pConfermaNuovoAnno_Click() {
    // Read once, so that the check, the question and the run all concern the same year.
    const int anno = AnnoNuovo_->Value().toInt();
    // Evaluated left to right: a refused year ends here and the question is not asked.
    if (mostraRifiuto(controlla([&](Mdb& db) { return controllaNuovoAnno(ge_, db, anno); })) ||
        !chiede(domandaNuovoAnno(anno)))
        return;
    if (esegue([&](Mdb& db, QString& fatto) {
            const quendal::Esito e = creaNuovoAnno(ge_, db, anno);
            // The closing text queries the database, so it is composed while `esegue` still holds
            // it open. After a refusal it would not be shown, so the query is skipped.
            if (!e)
                fatto = messaggioNuovoAnno(ge_, db, anno);
            return e;
        }))
        fineProgramma();
}

void NuovoEsercizio::pEliminaAnno_Click() {
    // Three gates in order: the year must not be the only one, the question must be accepted, and
    // the year must be typed again. The first that fails stops the rest.
    if (mostraRifiuto(controlla([&](Mdb& db) { return controllaEliminaAnno(ge_, db); })) ||
        !chiede(domandaEliminaAnno(ge_)) || !annoDigitato(richiestaAnnoEliminaAnno(ge_)))
        return;
    if (esegue([&](Mdb& db, QString& fatto) {
            fatto = QStringLiteral("ELIMINAZIONE ANNO EFFETTUATA");
            return eliminaAnno(ge_, db);
        }))
        fineProgramma();
}

void NuovoEsercizio::Command1_Click() {
    if (!chiede(domandaEliminaIndipendenti()))
        return;
    // With both boxes empty there is no deletion to confirm by typing, so the prompt is left out.
    if ((EliminaScadenze_->isChecked() || EliminaOrdini_->isChecked()) &&
        !annoDigitato(richiestaAnnoEliminaIndipendenti(ge_)))
        return;
    esegue([&](Mdb& db, QString& fatto) {
        fatto = QStringLiteral("ELIMINAZIONE EFFETTUATA");
        // Opened inside the run so that the hourglass covers it too, and closed here because
        // `esegue` closes only the database it opened itself.
        auto scad = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("scadenzario")), &ge_);
        const quendal::Esito e =
            eliminaIndipendenti(ge_, db, *scad, EliminaScadenze_->isChecked(), EliminaOrdini_->isChecked());
        scad->mClose();
        return e;
    });
}

void NuovoEsercizio::pEliminaArticoli_Click() {
    if (!chiede(domandaEliminaRegistrazioni()))
        return;
    // The row of the working year in ANNI is kept, so the program goes on and `fineProgramma` is
    // not called. The boxes and the range are read after the question has been accepted.
    esegue([&](Mdb& db, QString& fatto) {
        fatto = QStringLiteral("ELIMINAZIONE EFFETTUATA");
        return eliminaRegistrazioni(ge_, db, EliminaArticoli_->isChecked(), DaArticolo_->Value().toInt(),
                                    AaArticolo_->Value().toInt(), EliminaFattureCli_->isChecked());
    });
}

} // namespace yearend
