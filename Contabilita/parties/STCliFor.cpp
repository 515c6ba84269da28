/*
 * Builds the print window for customers or suppliers and turns its fields into calls to the print
 * and export functions. The constructor lays out the shared selection above three tabs, one for
 * each action, and connects their buttons. Form_Load then opens the database, gives its path to
 * the Rt fields and fills in the starting values. Each button handler takes the selection from
 * selezione(), adds what its own tab holds and passes both on with the open database. The handlers
 * dereference db_, so they must run after Form_Load and before Form_QueryUnload.
 */
#include "Contabilita/parties/STCliFor.h"

#include "Contabilita/shell/Campi.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace parties {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

// The object name is the key controllo() searches by. findChild returns the first match, so a name
// used twice would hide one of the widgets.
QRadioButton* opzione(QWidget* parent, const char* nome, const QString& caption) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QString::fromLatin1(nome));
    return o;
}

} // namespace

// parte_ is set before the body runs, so parte_.cfp() can already be used below. The widgets
// belong to their Qt parents; the members are plain pointers that must not be deleted here.
STCliFor::STCliFor(Globale& ge, bool clienti, QWidget* parent) : FinestraFiglia(ge, 99, parent), parte_{clienti} {
    setObjectName(clienti ? QStringLiteral("STClienti") : QStringLiteral("STFornitori"));
    setWindowTitle(clienti ? QStringLiteral("Stampa Clienti") : QStringLiteral("Stampa Fornitori"));
    auto* layout = new QVBoxLayout(this);
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f = new QVBoxLayout(frame1);
    const QString vista = clienti ? QStringLiteral("zclienti") : QStringLiteral("zfornitori");
    const shell::OpzioniRicerca conto{.campoIngresso = QStringLiteral("ragsoc1"),
                                      .descr1 = QStringLiteral("ragsoc1"),
                                      .ancheNonEsistente = true,
                                      .adattaColonne = true};
    daConto_ = nuovaRicerca(frame1, "DaConto",
                            clienti ? QStringLiteral("Dal Cliente") : QStringLiteral("Dal fornitore"), vista, conto);
    aaConto_ = nuovaRicerca(frame1, "AaConto", clienti ? QStringLiteral("Al Cliente") : QStringLiteral("Al fornitore"),
                            vista, conto);
    for (Rt* r : {daConto_, aaConto_})
        f->addWidget(r);
    // parte_.cfp() narrows the accounts offered to those of this window's side.
    soloConto_ = nuovaRicerca(frame1, "SoloContoCliFor",
                              clienti ? QStringLiteral("Solo clienti del conto riepilog.")
                                      : QStringLiteral("Solo fornitori del conto riep."),
                              QStringLiteral("SELECT * FROM zConti WHERE CFP='%1'").arg(parte_.cfp()),
                              {.descr1 = QStringLiteral("DESCRIZIONE"), .adattaColonne = true});
    f->addWidget(soloConto_);
    // Suppliers have no agent: soloAgente_ then keeps the null of its declaration, and selezione()
    // has to test for it.
    if (clienti) {
        soloAgente_ = nuovaRicerca(frame1, "SoloAgente", QStringLiteral("Solo Agente"), QStringLiteral("AGENTI"),
                                   {.descr1 = QStringLiteral("Nome"), .adattaColonne = true});
        f->addWidget(soloAgente_);
    }
    auto* ordine = new QHBoxLayout;
    // Radio buttons with the same parent exclude each other. These two sit on frame1 and the
    // detail levels on tab0, so choosing an order never clears a level.
    perCodice_ = opzione(frame1, "PerCodice", QStringLiteral("In ordine di Codice"));
    perDescrizione_ = opzione(frame1, "PerDescrizione", QStringLiteral("In ordine di ragione sociale"));
    ordine->addWidget(perCodice_);
    ordine->addWidget(perDescrizione_);
    ordine->addStretch(1);
    f->addLayout(ordine);

    sstab1_ = new QTabWidget(frame1);
    sstab1_->setObjectName(QStringLiteral("SSTab1"));
    // The pages are made without a parent; addTab gives them to the tab widget. From then on a
    // recursive search from the window, as in Form_Load and controllo(), reaches their fields too.
    auto* tab0 = new QWidget;
    auto* l0 = new QVBoxLayout(tab0);
    auto* livelli = new QButtonGroup(tab0);
    optDatiPrincipali_ = opzione(tab0, "OptDatiPrincipali", QStringLiteral("Dati anagrafici principali"));
    optRagSoc_ = opzione(tab0, "OptRagSoc", QStringLiteral("Ragione sociale, telefono,email"));
    optTuttiDati_ = opzione(tab0, "OptTuttiDati", QStringLiteral("Tutti i dati anagrafici"));
    for (QRadioButton* o : {optDatiPrincipali_, optRagSoc_, optTuttiDati_}) {
        livelli->addButton(o);
        l0->addWidget(o);
    }
    perPag_ = nuovoCampo(tab0, "PerPag",
                         clienti ? QStringLiteral("clienti x pagina") : QStringLiteral("fornitori x pagina"), 10);
    l0->addWidget(perPag_);
    auto* stampa0 = nuovoPulsante(tab0, "Stampa0", QStringLiteral("Conferma"));
    l0->addWidget(stampa0, 0, Qt::AlignLeft);
    l0->addStretch(1);
    sstab1_->addTab(tab0, QStringLiteral("Dati Anagrafici"));

    auto* tab1 = new QWidget;
    auto* l1 = new QVBoxLayout(tab1);
    auto* label1 = new QLabel(QStringLiteral("situazione relativa al periodo :"), tab1);
    label1->setObjectName(QStringLiteral("Label1"));
    l1->addWidget(label1);
    daDt_ = nuovoCampo(tab1, "DaDt", QStringLiteral("dalla data"), 11);
    aaDt_ = nuovoCampo(tab1, "AaDt", QStringLiteral("alla data"), 11);
    auto* date = new QHBoxLayout;
    date->addWidget(daDt_);
    date->addWidget(aaDt_);
    l1->addLayout(date);
    escludoSaldo0_ = nuovoCampo(
        tab1, "EscludoSaldo0",
        clienti ? QStringLiteral("Escludo clienti con Saldo=0") : QStringLiteral("Escludo fornitori con Saldo=0"), 16);
    l1->addWidget(escludoSaldo0_);
    escludoCausale_ =
        nuovaRicerca(tab1, "EscludoCausale", QStringLiteral("Escludo chiusura conti: impostare causale"),
                     QStringLiteral("Causali"), {.descr1 = QStringLiteral("Descrizione"), .adattaColonne = true});
    l1->addWidget(escludoCausale_);
    auto* stampa1 = nuovoPulsante(tab1, "Stampa1", QStringLiteral("Conferma"));
    l1->addWidget(stampa1, 0, Qt::AlignLeft);
    l1->addStretch(1);
    sstab1_->addTab(tab1, QStringLiteral("Situazione Contabile"));

    auto* tab2 = new QWidget;
    auto* l2 = new QVBoxLayout(tab2);
    auto* command1 = nuovoPulsante(tab2, "Command1", QStringLiteral("Conferma esportazione in Excel"));
    l2->addWidget(command1, 0, Qt::AlignLeft);
    l2->addStretch(1);
    sstab1_->addTab(tab2, QStringLiteral("Esporta in xls"));
    f->addWidget(sstab1_, 1);
    layout->addWidget(frame1);

    // toggled fires for the button being switched off as well, so each handler drops that signal;
    // otherwise the level being left could overwrite the choice just made. Choosing a level
    // replaces any number typed before: 7 parties a page here, 3 for the full data, which take
    // more rows each.
    connect(optDatiPrincipali_, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        perPag_->show();
        perPag_->setValue(7);
    });
    connect(optTuttiDati_, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        perPag_->show();
        perPag_->setValue(3);
    });
    // The one-line level has no limit of parties per page, so the field would have no effect.
    connect(optRagSoc_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            perPag_->hide();
    });
    connect(stampa0, &QPushButton::clicked, this, &STCliFor::Stampa0_Click);
    connect(stampa1, &QPushButton::clicked, this, &STCliFor::Stampa1_Click);
    connect(command1, &QPushButton::clicked, this, &STCliFor::Command1_Click);
}

STCliFor::~STCliFor() = default;

QWidget* STCliFor::controllo(const QString& nome) const {
    return findChild<QWidget*>(nome);
}

void STCliFor::Form_Load() {
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    // findChildren goes down through the tabs, so the causale field is included, and soloAgente_
    // when it exists.
    for (Rt* r : findChildren<Rt*>())
        r->setDatabaseName(percorso);
    const QString vista = parte_.clienti ? QStringLiteral("zclienti") : QStringLiteral("zfornitori");
    // The range starts as the first and last code of the view, so the window opens with everybody
    // selected.
    daConto_->setValue(ge_.PrimoValore(*db_, vista, QStringLiteral("cod")));
    aaConto_->setValue(ge_.UltimoValore(*db_, vista, QStringLiteral("cod")));
    const QVariant primo =
        ge_.PrimoValore(*db_, QStringLiteral("ARTICOLI"), QStringLiteral("DT"), QStringLiteral("Anno"), ge_.Anno);
    const QVariant ultimo =
        ge_.UltimoValore(*db_, QStringLiteral("ARTICOLI"), QStringLiteral("DT"), QStringLiteral("Anno"), ge_.Anno);
    // When no valid date comes back for the current year, each field falls back to the same fixed
    // date instead of staying invalid.
    daDt_->setValue(primo.toDate().isValid() ? primo.toDate() : Globale::Dt010180());
    aaDt_->setValue(ultimo.toDate().isValid() ? ultimo.toDate() : Globale::Dt010180());
    perCodice_->setChecked(true);
    optRagSoc_->setChecked(true);
    // Needed besides the toggled handler: setChecked emits nothing when the button is already
    // checked.
    perPag_->hide();
    sstab1_->setCurrentIndex(0);
}

// db_ is null when the window was never loaded. The reset makes a second call harmless.
bool STCliFor::Form_QueryUnload() {
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

SelezioneCliFor STCliFor::selezione() const {
    SelezioneCliFor s;
    s.daConto = daConto_->Value().toString();
    s.aConto = aaConto_->Value().toString();
    s.conto = soloConto_->Value().toString();
    if (soloAgente_)
        s.agente = soloAgente_->Value().toString();
    // perCodice_ need not be read: the two exclude each other, so false means code order.
    s.perDescrizione = perDescrizione_->isChecked();
    return s;
}

void STCliFor::Stampa0_Click() {
    // RagSoc is also the result when no level is checked. perPag_ is passed even while hidden,
    // since StampaAnagrafica ignores it at that level.
    const Livello livello = optDatiPrincipali_->isChecked() ? Livello::DatiPrincipali
                            : optTuttiDati_->isChecked()    ? Livello::TuttiDati
                                                            : Livello::RagSoc;
    StampaAnagrafica(ge_, *db_, parte_, selezione(), livello, perPag_->Value().toInt());
}

void STCliFor::Stampa1_Click() {
    PeriodoSituazione p;
    // A field without a date gives an invalid QDate. For the first day, StampaSituazione then adds
    // no earlier movements to the opening balance.
    p.da = daDt_->Value().toDate();
    p.a = aaDt_->Value().toDate();
    p.causaleEsclusa = escludoCausale_->Value().toString();
    p.escludoSaldo0 = escludoSaldo0_->Value().toBool();
    StampaSituazione(ge_, *db_, parte_, selezione(), p);
}

void STCliFor::Command1_Click() {
    // The result is dropped: with nobody selected the click ends without a message.
    EsportaXls(ge_, *db_, parte_, selezione());
}

} // namespace parties
