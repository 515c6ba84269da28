/*
 * Shows a tree of what is held for one customer or supplier and runs the print that belongs to the
 * entry double-clicked. The side chosen in one field decides where the code field searches; Cerca
 * then turns the branches given by StoricoCliFor into nodes that each carry a key, and
 * TV1_DblClick picks the print from that key. The party is read again from the two fields at that
 * moment, not from the tree, so the tree is hidden whenever either field changes. Form_Load must
 * have opened both databases before Cerca runs.
 */
#include "Contabilita/parties/InterrCliFor.h"
#include "Contabilita/docprint/StampaDocumento.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledgerprints/MovimentiPerConto.h"
#include "Contabilita/orders/StampaOrdine.h"
#include "Contabilita/parties/StoricoCliFor.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace parties {

namespace {

// Both roles sit on column 0 beside the visible text, so a node's wording can change without
// affecting which print it runs.
constexpr int kRuoloChiave = Qt::UserRole;
constexpr int kRuoloImmagine = Qt::UserRole + 1;

// The node comes back without a parent: the caller must add it to the tree or to a branch, which
// then owns and deletes it. Any image name other than "documento" and "piena" gets the closed
// folder, so "vuota" needs no test of its own.
QTreeWidgetItem* nodo(const QString& chiave, const QString& testo, const QString& immagine) {
    auto* n = new QTreeWidgetItem(QStringList{testo});
    n->setData(0, kRuoloChiave, chiave);
    n->setData(0, kRuoloImmagine, immagine);
    const QStyle::StandardPixmap figura = immagine == QLatin1String("documento") ? QStyle::SP_FileIcon
                                          : immagine == QLatin1String("piena")   ? QStyle::SP_DirOpenIcon
                                                                                 : QStyle::SP_DirClosedIcon;
    n->setIcon(0, QApplication::style()->standardIcon(figura));
    return n;
}

// Fills a field of another window: an option or tick by its state, any other field by its value.
void imposta(QWidget* finestra, const char* nome, const QVariant& valore) {
    QWidget* campo = finestra->findChild<QWidget*>(QString::fromLatin1(nome));
    // Options and ticks go through toBool, so the number 1 ticks a button just as true does.
    if (auto* b = qobject_cast<QAbstractButton*>(campo))
        b->setChecked(valore.toBool());
    else
        shell::impostaValoreCampo(campo, valore);
}

// Pages count from 0. A window without a tab widget of that name is left as it is.
void scheda(QWidget* finestra, const char* nome, int indice) {
    if (auto* t = finestra->findChild<QTabWidget*>(QString::fromLatin1(nome)))
        t->setCurrentIndex(indice);
}

} // namespace

// Builds and connects the fields only; they learn which database to search in Form_Load.
InterrCliFor::InterrCliFor(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("InterrCliFor"));
    setWindowTitle(QStringLiteral("Cerca movimenti e documenti per cliente o fornitore"));
    auto* l = new QVBoxLayout(this);

    cfp_ = new Rt(this, QStringLiteral("CFP"));
    cfp_->setCaption(QStringLiteral("Cliente/Fornitore"));
    cfp_->setTipo(12);
    cfp_->setCampoRicerca(QStringLiteral("Cod"));
    // The row coded "P" is kept out of the choice because the window deals with customers and
    // suppliers alone.
    cfp_->setRecordSource(QStringLiteral("SELECT * FROM CFP WHERE Cod <> 'P'"));
    cfp_->setDescr1(QStringLiteral("Descrizione"));
    cfp_->setMaiuscolo(true);
    // Setting the side looks it up at once, so that the code field follows it.
    cfp_->setRicercaImmediata(true);
    cliFor_ = new Rt(this, QStringLiteral("CliFor"));
    cliFor_->setCaption(QStringLiteral("cod Cliente/Fornitore"));
    cliFor_->setTipo(12);
    cliFor_->setCampoRicerca(QStringLiteral("Cod"));
    cliFor_->setDescr1(QStringLiteral("RAGSOC1"));
    cliFor_->setMaiuscolo(true);
    cliFor_->setEventoBinocolo(true);
    auto* cerca = new QPushButton(QStringLiteral("Cerca"), this);
    cerca->setObjectName(QStringLiteral("Command1"));
    auto* testa = new QHBoxLayout;
    testa->addWidget(cfp_, 1);
    testa->addWidget(cliFor_, 2);
    testa->addWidget(cerca, 0, Qt::AlignBottom);
    l->addLayout(testa);

    frame1_ = new QGroupBox(QStringLiteral("doppio click per visualizzare i documenti "), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    tv1_ = new QTreeWidget(frame1_);
    tv1_->setObjectName(QStringLiteral("TV1"));
    tv1_->setHeaderHidden(true);
    (new QVBoxLayout(frame1_))->addWidget(tv1_);
    l->addWidget(frame1_, 1);
    frame1_->hide();

    connect(cerca, &QPushButton::clicked, this, &InterrCliFor::Cerca);
    // Going back to the side field drops the code as well as the tree: a customer's code must not
    // end up being searched among the suppliers.
    connect(cfp_, &Rt::GotFocus, this, [this] {
        frame1_->hide();
        cliFor_->setValue(QString());
    });
    // Here the code stays, so that it can be corrected; only the tree goes.
    connect(cliFor_, &Rt::GotFocus, frame1_, &QWidget::hide);
    // A tree on screen belongs to the side and code shown, however they change.
    for (Rt* campo : {cfp_, cliFor_})
        if (auto* testo = campo->findChild<QLineEdit*>())
            connect(testo, &QLineEdit::textChanged, frame1_, &QWidget::hide);
    connect(cfp_, &Rt::Trovato, this, &InterrCliFor::CFP_Trovato);
    // The side is read at the click and not when the signal is connected, so the list opened
    // follows the latest choice. Any side other than the customers' opens the suppliers' list.
    connect(cliFor_, &Rt::BinocoloClick, this, [this](bool filtra) {
        if (cfp_->Value().toString() == ledger::kLatoCliente)
            shell::FATT::ApreVisClienti(ge_, cliFor_, filtra);
        else
            shell::FATT::ApreVisFornitori(ge_, cliFor_, filtra);
    });
    // Enter on an entry does what a double click does.
    connect(tv1_, &QTreeWidget::itemActivated, this, [this] { TV1_DblClick(); });
}

// Defined here, where Mdb is a complete type: the header only declares it, and the unique_ptr
// members need the full class to delete it.
InterrCliFor::~InterrCliFor() = default;

// The accounts database serves the two look-up fields, by its path, as well as the search and the
// document and order prints; the second database serves the search alone.
void InterrCliFor::Form_Load() {
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    scad_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("scadenzario")), &ge_);
    cfp_->setDatabaseName(percorso);
    cliFor_->setDatabaseName(percorso);
}

// Closes both databases and lets the window close in every case. Each pointer is tested first and
// reset afterwards, so a second call, or one made before Form_Load, finds nothing to do.
bool InterrCliFor::Form_QueryUnload() {
    for (auto* db : {&db_, &scad_}) {
        if (*db)
            (*db)->mClose();
        db->reset();
    }
    return true;
}

// The old code is emptied before the source changes, since it belonged to the previous side. A
// side that is neither customer nor supplier keeps the source and caption already set.
void InterrCliFor::CFP_Trovato() {
    cliFor_->setValue(QString());
    const QString lato = cfp_->Value().toString();
    if (lato == ledger::kLatoCliente) {
        cliFor_->setRecordSource(QStringLiteral("ZCLIENTI"));
        cliFor_->setCaption(QStringLiteral("Cliente"));
    } else if (lato == ledger::kLatoFornitore) {
        cliFor_->setRecordSource(QStringLiteral("ZFORNITORI"));
        cliFor_->setCaption(QStringLiteral("Fornitore"));
    }
}

QString InterrCliFor::immagine(const QTreeWidgetItem* n) {
    return n->data(0, kRuoloImmagine).toString();
}

// The node must not be null; TV1_DblClick tests that before calling.
QString InterrCliFor::chiave(const QTreeWidgetItem* n) {
    return n->data(0, kRuoloChiave).toString();
}

// The tree stays hidden while it is refilled, so it is not redrawn node by node. clear() deletes
// the old nodes: no pointer to one may be kept across a search.
void InterrCliFor::Cerca() {
    tv1_->hide();
    tv1_->clear();
    {
        // The inner block limits the wait cursor to the search and the filling; it is over before
        // the tree is shown.
        platform::WaitCursor attesa;
        // The permission test is handed over as a function, so the history can ask about a window
        // by name without knowing this class.
        for (const RamoStorico& r :
             StoricoCliFor(ge_, *db_, *scad_, cfp_->Value().toString(), cliFor_->Value().toString(),
                           [this](const QString& finestra) { return ge_.FinestraPermessa(finestra); })) {
            // The folder follows the history's own flag, not a count of the entries added below.
            QTreeWidgetItem* ramo =
                nodo(r.chiave, r.testo, r.pieno ? QStringLiteral("piena") : QStringLiteral("vuota"));
            for (const VoceStorico& v : r.voci)
                ramo->addChild(nodo(v.chiave, v.testo, QStringLiteral("documento")));
            tv1_->addTopLevelItem(ramo);
        }
    }
    tv1_->show();
    frame1_->show();
}

// Acts on the current node, whether reached by mouse or by Enter, and does nothing when there is
// none.
void InterrCliFor::TV1_DblClick() {
    const QTreeWidgetItem* n = tv1_->currentItem();
    if (!n)
        return;
    const QString k = chiave(n);
    // Keys beginning with a small x have no print, so they stop before a label is read from them.
    if (k.startsWith(u'x'))
        return;
    // The label alone selects the print; one that matches no case below ends without output.
    const QString etichetta = EtichettaVoce(k);
    const QString lato = cfp_->Value().toString();
    const QString codice = cliFor_->Value().toString();
    if (etichetta == QLatin1String("SCAD")) {
        stampaReport(
            QStringLiteral("STScadenzePerConto"),
            [&](QWidget* w) {
                imposta(w, "CFP", lato);
                // The side's events run before the codes are filled: a window may react to a new
                // side by emptying its code fields, as this one does, and codes set earlier would
                // be lost.
                QCoreApplication::processEvents();
                // The same code as start and end narrows the range to this one party.
                imposta(w, "DaConto", codice);
                imposta(w, "AaConto", codice);
                imposta(w, "PerCodice", true);
                imposta(w, "StGrafico", true);
                // Lets whatever the fields set in motion finish before the print reads them.
                QCoreApplication::processEvents();
            },
            "Stampa_Click");
    } else if (etichetta == QLatin1String("MOVANNO") || etichetta == QLatin1String("MOVPREC")) {
        // The graphic print of the party's movements, the company's own choice of form left as it is.
        ledgerprints::StampaMovimentiDi(ge_, lato.toUpper(), codice, etichetta == QLatin1String("MOVPREC"), true);
    } else if (etichetta == QLatin1String("ORDCLISIT")) {
        stampaReport(
            QStringLiteral("StOrd"),
            [&](QWidget* w) {
                // Page 0 holds the customer fields and page 1 the supplier ones; the names differ
                // too, so the two cases can't share one filler.
                scheda(w, "SSTab4", 0);
                imposta(w, "xTipoDoc", QStringLiteral("O"));
                QCoreApplication::processEvents();
                imposta(w, "DaCliente", codice);
                imposta(w, "AaCliente", codice);
                imposta(w, "OptDt", true);
                imposta(w, "DettaglioConsegneCli", 1);
                QCoreApplication::processEvents();
            },
            "StampaCliGrafica_Click", 50);
    } else if (etichetta == QLatin1String("ORDFORSIT")) {
        stampaReport(
            QStringLiteral("StOrd"),
            [&](QWidget* w) {
                // Unlike the customer case, no document type is set here; only the page change is
                // processed before the range is filled.
                scheda(w, "SSTab4", 1);
                QCoreApplication::processEvents();
                imposta(w, "DaFornitore", codice);
                imposta(w, "AaFornitore", codice);
                imposta(w, "Opt2Dt", true);
                imposta(w, "DettaglioConsegneFor", 1);
                QCoreApplication::processEvents();
            },
            "StampaForGrafica_Click", 30);
    } else if (etichetta == QLatin1String("DOC")) {
        // The document as a PDF file: the printer is not offered; a delivery note may ask for its copies.
        const DocumentoVoce d = DocumentoDaVoce(k);
        rows::Interlocutore chi;
        // Only an explicit Yes lets the print go on; any other answer counts as a no.
        chi.chiede = [this](const QString& domanda) {
            return platform::dialogs().message(domanda, ge_.captionPrincipale(), platform::Buttons::YesNo,
                                               platform::Icon::None, 1) == platform::Answer::Yes;
        };
        chi.avvisa = [this](const QString& testo) { platform::dialogs().message(testo, ge_.captionPrincipale()); };
        docprint::RichiestaStampa r{
            .tipo = d.tipo, .numero = qint32(d.numero), .anno = d.anno, .copie = 1, .noStampante = true};
        // A refusal with an empty message ends the print quietly, as a blank box would tell the
        // user nothing.
        if (const quendal::Esito rifiuto = docprint::StampaDocumento(ge_, *db_, chi).stampa(r);
            rifiuto && !rifiuto->messaggio.isEmpty())
            chi.avvisa(rifiuto->messaggio);
    } else if (const bool cliente = etichetta == QLatin1String("ORDCLI") || etichetta == QLatin1String("OFFCLI");
               cliente || etichetta == QLatin1String("ORDFOR") || etichetta == QLatin1String("OFFFOR")) {
        // One copy of the order or offer, on the output the user chooses (no printer offered).
        const OrdineVoce o = OrdineDaVoce(k);
        // Serves both the notices sent during a customer print and the final refusal of either
        // print, skipping empty texts.
        const auto avvisa = [this](const QString& testo) {
            if (!testo.isEmpty())
                platform::dialogs().message(testo, ge_.captionPrincipale());
        };
        // Only the customer print takes the notice function; from the supplier print the user
        // hears just the refusal it returns.
        const quendal::Esito esito =
            cliente ? orders::StampaOrdineCliente(ge_, *db_, {{}, avvisa}, qint32(o.numero), o.tipo, 1, true)
                    : orders::StampaOrdineFornitore(ge_, *db_, qint32(o.numero), o.tipo, 1, true);
        if (esito)
            avvisa(esito->messaggio);
    }
    // A job prints nothing.
}

// Drives another window as a user would: open it, fill it, start its print, close it. The filler
// runs before the procedure and gets a window that is never null.
void InterrCliFor::stampaReport(const QString& finestra, const std::function<void(QWidget*)>& impostaCampi,
                                const char* procedura, int diritti) {
    // A window the program lacks prints nothing.
    if (!ge_.FormRegistrata(finestra))
        return;
    // One the user has open already stays open; one opened for the print closes after it.
    const bool aperta = ge_.FormAperta(finestra) != nullptr;
    // Whether the window was already open has to be settled before this call, because afterwards
    // it is open in either case.
    QWidget* w = ge_.ApreForm(finestra, 0, {}, diritti);
    if (!w)
        return;
    impostaCampi(w);
    // The procedure is found by name at run time, so it must be a slot or Q_INVOKABLE without
    // arguments, and renaming it means changing the string passed here. Within one thread the call
    // returns only when the procedure has ended, so the window can be closed next.
    QMetaObject::invokeMethod(w, procedura);
    if (aperta)
        return;
    // A window in the MDI area is wrapped in a frame, and it is the frame that has to be closed;
    // one without a frame is closed directly.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->close();
    else
        w->close();
}

} // namespace parties
