/*
 * Prints or exports the movements of a range of accounts, customers or suppliers. The side chosen
 * in the CFP field decides where the two code fields search, which description they show, which
 * range is proposed and which archive window their search button opens. Form_Load opens the
 * database and starts on side P with the period of the working year. Stampa_Click and EspXls_Click
 * share puoStampare and opzioni, and differ only in where the movements go. Two handlers hide the
 * fields that do not apply: the period for previous years, the text options for the graphic print.
 */
#include "Contabilita/ledgerprints/STMovimentiPerConto.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledgerprints/CorniceStampa.h"
#include "Contabilita/ledgerprints/MovimentiPerConto.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/HostStampa.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/XlsCls.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ledgerprints {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

// How the code fields are set up for one side. sorgente may be a table name or a whole SELECT,
// while tabella is always a plain name, as PrimoValore and UltimoValore are given a table. The
// pointers refer to string literals, so copies of the structure stay valid.
struct Lato {
    const char *sorgente, *descrizione, *ingresso, *tabella;
};

// Any value other than customer or supplier gets the account row, so the caller must reject
// unknown sides first, as CFP_Trovato does. For a customer the fields search ZCLIENTI by RAGSOC1,
// while the range comes from Clienti.
Lato lato(const QString& cfp) {
    if (cfp == ledger::kLatoCliente)
        return {"ZCLIENTI", "RAGSOC1", "RAGSOC1", "Clienti"};
    if (cfp == ledger::kLatoFornitore)
        return {"ZFORNITORI", "RAGSOC1", "RAGSOC1", "Fornitori"};
    return {"select * from zConti where CFP='P'", "DESCRIZIONE", "cod", "Conti"};
}

} // namespace

STMovimentiPerConto::STMovimentiPerConto(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("STMovimentiPerConto"));
    setWindowTitle(QStringLiteral("Stampa Movimenti Contabili Per Conto"));
    auto* l = new QVBoxLayout(this);
    cfp_ = nuovaRicerca(this, QStringLiteral("CFP"), QStringLiteral("Conti/Clienti/Fornitori"), QStringLiteral("CFP"));
    // The range compares codes as text: a code that does not exist is accepted.
    const shell::OpzioniRicerca conto{.ancheNonEsistente = true, .eventoBinocolo = true};
    // zConti is only the initial source here and below; CFP_Trovato replaces it with that of the
    // chosen side.
    daConto_ =
        nuovaRicerca(this, QStringLiteral("DaConto"), QStringLiteral("Dal Conto"), QStringLiteral("zConti"), conto);
    auto* idem = new QToolButton(this);
    idem->setObjectName(QStringLiteral("Idem"));
    idem->setText(QString(QChar(0x2192)));
    idem->setToolTip(QStringLiteral("al conto uguale al primo"));
    aaConto_ =
        nuovaRicerca(this, QStringLiteral("AaConto"), QStringLiteral("Al Conto"), QStringLiteral("zConti"), conto);
    anno_ = nuovoCampo(this, QStringLiteral("Anno"), QStringLiteral("anno"), 10);
    anno_->setEnabled(false);
    daDt_ = nuovoCampo(this, QStringLiteral("DaDt"), QStringLiteral("Dalla data"), 11);
    aaDt_ = nuovoCampo(this, QStringLiteral("AaDt"), QStringLiteral("al"), 11);
    anniPrec_ = nuovoCampo(this, QStringLiteral("AnniPrec"), QStringLiteral("Anche anni precedenti"), 16);
    soloCategoria_ = nuovaRicerca(this, QStringLiteral("SoloCategoria"), QStringLiteral("solo categoria(null=tutte)"),
                                  QStringLiteral("Categorie"), {.descr1 = QStringLiteral("DESCRIZIONE")});
    perCodice_ = new QRadioButton(QStringLiteral("In ordine di Codice"), this);
    perCodice_->setObjectName(QStringLiteral("PerCodice"));
    perDescrizione_ = new QRadioButton(QStringLiteral("In ordine di Descrizione"), this);
    perDescrizione_->setObjectName(QStringLiteral("PerDescrizione"));
    stampoNArt_ = nuovoCampo(this, QStringLiteral("StampoNArt"), QStringLiteral("Stampo Numeri Articolo"), 16);
    // These two options sit in a box of their own so that StGrafico_Click can hide them together.
    frame2_ = new QGroupBox(this);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QVBoxLayout(frame2_);
    saldoProgr_ = nuovoCampo(frame2_, QStringLiteral("SaldoProgr"), QStringLiteral("Stampo il saldo progressivo"), 16);
    saltoPag_ = nuovoCampo(frame2_, QStringLiteral("SaltoPag"), QStringLiteral("Salto Pagina ad ogni conto"), 16);
    f2->addWidget(saldoProgr_);
    f2->addWidget(saltoPag_);
    // Must exist before the connections below, which use its StGrafico check box.
    grafica_ = std::make_unique<CorniceGrafica>(ge_, this);
    auto* stampa = nuovoPulsante(this, QStringLiteral("Stampa"), QStringLiteral("&Conferma"));
    auto* espXls = nuovoPulsante(this, QStringLiteral("EspXls"), QStringLiteral("&Esporto in Excel"));

    l->addWidget(cfp_);
    auto* conti = new QHBoxLayout;
    conti->addWidget(daConto_);
    conti->addWidget(idem, 0, Qt::AlignBottom);
    conti->addWidget(aaConto_);
    l->addLayout(conti);
    auto* date = new QHBoxLayout;
    date->addWidget(anno_);
    date->addWidget(daDt_);
    date->addWidget(aaDt_);
    l->addLayout(date);
    l->addWidget(anniPrec_);
    l->addWidget(soloCategoria_);
    auto* ordine = new QHBoxLayout;
    ordine->addWidget(perCodice_);
    ordine->addWidget(perDescrizione_);
    l->addLayout(ordine);
    l->addWidget(stampoNArt_);
    l->addWidget(frame2_);
    l->addWidget(grafica_->FrameStGrafico);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(stampa);
    pulsanti->addWidget(espXls);
    l->addLayout(pulsanti);
    l->addStretch(1);
    setTabOrder(daConto_, idem);
    setTabOrder(idem, aaConto_);

    connect(cfp_, &Rt::Trovato, this, &STMovimentiPerConto::CFP_Trovato);
    // Shortcut for a single account: the first code is copied as the end of the range, and the
    // focus moves there so the user can still change it.
    connect(idem, &QToolButton::clicked, this, [this] {
        aaConto_->setValue(daConto_->Value());
        aaConto_->setFocus();
    });
    // c is captured by value, so each connection keeps its own field after the loop ends. The side
    // is read at the click, not when connecting, so the window opened matches the current choice.
    for (Rt* c : {daConto_, aaConto_})
        connect(c, &Rt::BinocoloClick, this, [this, c](bool) {
            const QString cfp = cfp_->Value().toString();
            if (cfp == ledger::kLatoCliente)
                shell::FATT::ApreVisClienti(ge_, c, true);
            else if (cfp == ledger::kLatoFornitore)
                shell::FATT::ApreVisFornitori(ge_, c, true);
            else
                shell::FATT::ApreVisPdc(ge_, c, true);
            // Brings the focus back to the code field the search started from.
            c->setFocus();
        });
    connect(anniPrec_, &IDati::ChkVariato, this, &STMovimentiPerConto::AnniPrec_Click);
    connect(grafica_->StGrafico, &QCheckBox::toggled, this, &STMovimentiPerConto::StGrafico_Click);
    connect(stampa, &QPushButton::clicked, this, &STMovimentiPerConto::Stampa_Click);
    connect(espXls, &QPushButton::clicked, this, &STMovimentiPerConto::EspXls_Click);
}

// Placed here because the unique_ptr members need the full definitions of Mdb and CorniceGrafica,
// which the includes above provide.
STMovimentiPerConto::~STMovimentiPerConto() = default;

// The database has to be open before CFP_Trovato is called, or the sources would be set but no
// range proposed.
void STMovimentiPerConto::Form_Load() {
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    for (Rt* r : {cfp_, daConto_, aaConto_, soloCategoria_})
        r->setDatabaseName(percorso);
    anno_->setValue(ge_.Anno);
    // Accounts are the starting side. The handler is called directly, so the setup does not depend
    // on setValue to emit Trovato.
    cfp_->setValue(QStringLiteral("P"));
    CFP_Trovato();
    const Periodo p = periodoAnno(ge_, *db_, ge_.Anno);
    daDt_->setValue(p.da);
    aaDt_->setValue(p.aa);
    perCodice_->setChecked(true);
    saltoPag_->setValue(false);
    stampoNArt_->setValue(true);
    grafica_->Carica();
    // toggled is emitted only when the check box changes state, so the visibility is set by hand
    // after Carica in case nothing changed.
    StGrafico_Click();
}

// Closes and drops the database. Later calls find db_ null: puoStampare refuses, and CFP_Trovato
// and AnniPrec_Click skip their lookups.
bool STMovimentiPerConto::Form_QueryUnload() {
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

// Sets both code fields up for the side. Case does not matter: "p" is taken as "P". An empty or
// unknown side returns early and leaves the fields with their previous setup.
void STMovimentiPerConto::CFP_Trovato() {
    const QString cfp = cfp_->Value().toString().toUpper();
    if (cfp != ledger::kLatoConto && cfp != ledger::kLatoCliente && cfp != ledger::kLatoFornitore)
        return;
    const Lato l = lato(cfp);
    for (Rt* c : {daConto_, aaConto_}) {
        // Emptied before the source changes, so that a code of the old side is not left to be
        // searched among those of the new one.
        c->setValue(QString());
        c->setRecordSource(QString::fromLatin1(l.sorgente));
        c->setDescr1(QString::fromLatin1(l.descrizione));
        c->setCampoIngresso(QString::fromLatin1(l.ingresso));
    }
    if (!db_)
        return;
    // Proposes the whole archive: the first and the last code of the table become the ends of the
    // range.
    daConto_->setValue(ge_.PrimoValore(*db_, QString::fromLatin1(l.tabella), QStringLiteral("Cod")).toString());
    aaConto_->setValue(ge_.UltimoValore(*db_, QString::fromLatin1(l.tabella), QStringLiteral("Cod")).toString());
}

// Switching previous years on hides the year and the dates but leaves their values alone.
// Switching it off first puts back the full period of the year, so dates typed earlier are lost
// and the fields reappear with the default range.
void STMovimentiPerConto::AnniPrec_Click() {
    const bool on = anniPrec_->Value().toBool();
    if (!on && db_) {
        const Periodo p = periodoAnno(ge_, *db_, anno_->Value().toInt());
        daDt_->setValue(p.da);
        aaDt_->setValue(p.aa);
    }
    for (IDati* c : {anno_, daDt_, aaDt_})
        c->setVisible(!on);
}

// The running balance and the page per account belong to the text print.
void STMovimentiPerConto::StGrafico_Click() {
    // Only the visibility changes; the two options keep their values and come back as they were
    // when the text print is chosen again.
    frame2_->setVisible(!grafica_->grafico());
}

// Copies the fields for the prints and the export alike, hidden ones included; AnniPrec therefore
// travels with the dates, so the receiver can tell when previous years were asked for.
OpzioniMovimenti STMovimentiPerConto::opzioni() const {
    OpzioniMovimenti o;
    // Upper case as in CFP_Trovato, so a side typed in lower case selects the same archive here as
    // in the code fields.
    o.CFP = cfp_->Value().toString().toUpper();
    o.DescrizioneLato = descrizioneCampo(cfp_);
    o.DaConto = daConto_->Value().toString();
    o.AaConto = aaConto_->Value().toString();
    o.Anno = anno_->Value().toInt();
    o.DaDt = dataCampo(daDt_->Value().toDate());
    o.AaDt = dataCampo(aaDt_->Value().toDate());
    o.AnniPrec = anniPrec_->Value().toBool();
    o.SoloCategoria = soloCategoria_->Value().toString();
    o.DescrizioneCategoria = descrizioneCampo(soloCategoria_);
    // False means code order; perCodice_ is never read.
    o.PerDescrizione = perDescrizione_->isChecked();
    o.StampoNArt = stampoNArt_->Value().toBool();
    o.SaldoProgr = saldoProgr_->Value().toBool();
    o.SaltoPag = saltoPag_->Value().toBool();
    return o;
}

// Common gate of print and export. The null test comes first, so without a database the rights are
// not checked.
bool STMovimentiPerConto::puoStampare() const {
    return db_ && ge_.dirittiSufficienti(Diritti());
}

void STMovimentiPerConto::Stampa_Click() {
    if (!puoStampare())
        return;
    const OpzioniMovimenti o = opzioni();
    // The options are copied before the job and captured by reference, so the lambda must not
    // outlive this call. Its grafico argument selects the print form, and xTar is read only for
    // the graphic one.
    windows::stampa(ge_, {.grafico = grafica_->grafico()}, [&](Mpu& mpu, bool grafico) {
        if (grafico)
            stampaMovimentiGrafica(ge_, *db_, mpu, o, grafica_->xTar());
        else
            stampaMovimenti(ge_, *db_, mpu, o);
    });
}

// Exports with the same options as the print, whatever the graphic setting, and without going
// through windows::stampa.
void STMovimentiPerConto::EspXls_Click() {
    if (!puoStampare())
        return;
    const OpzioniMovimenti o = opzioni();
    // The host is declared before xls so that it outlives it; locals are destroyed in reverse
    // order.
    shell::HostStampa host(ge_);
    XlsCls xls;
    xls.Apri(host);
    platform::WaitCursor attesa;
    esportaMovimenti(ge_, *db_, xls, o);
}

} // namespace ledgerprints
