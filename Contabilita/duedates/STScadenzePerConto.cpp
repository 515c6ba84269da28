/*
 * Builds the window, keeps its options consistent with one another and hands them to the print.
 * The range fields and the graphic frame come from CampiSelezione, which also gives the print its
 * two databases, while the totals, page and order choices are added here. Form_Load must have
 * filled the fields before a print can start. Stampa_Click then gathers every choice into one
 * options object through opzioni and runs StampaScadenzePerConto on it. Form_QueryUnload calls
 * Chiude on the shared fields and lets the window close.
 */
#include "Contabilita/duedates/STScadenzePerConto.h"

#include "Contabilita/duedates/CampiSelezione.h"
#include "Contabilita/duedates/CampiStampa.h"
#include "Contabilita/duedates/Controlli.h"
#include "Contabilita/duedates/StampaScadenzePerConto.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/windows/LavoroStampa.h"

#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace duedates {

using shell::nuovoCampo;

STScadenzePerConto::STScadenzePerConto(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("STScadenzePerConto"));
    setWindowTitle(QStringLiteral("Stampa Scadenze Per Cliente/Fornitore"));
    auto* l = new QVBoxLayout(this);
    // The shared fields must exist before the layout and the connections below, which take their
    // widgets from campi_.
    campi_ =
        std::make_unique<CampiSelezione>(ge_, this, QStringLiteral("Scadenze dalla data"), QStringLiteral("alla data"));
    const CampiSelezione& c = *campi_;
    auto* idem = new QToolButton(this);
    idem->setObjectName(QStringLiteral("Idem"));
    idem->setText(QString(QChar(0x2192)));
    idem->setToolTip(QStringLiteral("al conto uguale al primo"));
    // The arrow button is created after the two account fields, so the tab order is set by hand to
    // put it between them.
    setTabOrder(c.DaConto, idem);
    setTabOrder(idem, c.AaConto);
    auto* conti = new QHBoxLayout;
    conti->addWidget(c.DaConto);
    conti->addWidget(idem, 0, Qt::AlignBottom);
    conti->addWidget(c.AaConto);
    auto* date = new QHBoxLayout;
    date->addWidget(c.DaDt);
    date->addWidget(c.AaDt);
    auto* pagamenti = new QHBoxLayout;
    pagamenti->addWidget(c.DaPagamento);
    pagamenti->addWidget(c.AaPagamento);
    totaliMese_ = nuovoCampo(this, "TotaliMese", QStringLiteral("Stampo Totali per Mese"), 16);
    soloTotale_ = nuovoCampo(this, "SoloTotale", QStringLiteral("Solo Totale per ogni cli/for"), 16);
    saltoPag_ = nuovoCampo(this, "SaltoPag", QStringLiteral("Salto Pagina ad ogni Conto"), 16);
    auto* ordine = new QHBoxLayout;
    perCodice_ = new QRadioButton(QStringLiteral("In ordine di Codice"), this);
    perCodice_->setObjectName(QStringLiteral("PerCodice"));
    perDescrizione_ = new QRadioButton(QStringLiteral("In ordine di Descrizione"), this);
    perDescrizione_->setObjectName(QStringLiteral("PerDescrizione"));
    ordine->addWidget(perCodice_);
    ordine->addWidget(perDescrizione_);
    QGroupBox* grafico = campi_->CreaFrameGrafico(this);
    auto* stampa = new QPushButton(QStringLiteral("&Conferma"), this);
    stampa->setObjectName(QStringLiteral("Stampa"));

    l->addWidget(c.CFP);
    l->addLayout(conti);
    l->addLayout(date);
    l->addLayout(pagamenti);
    for (QWidget* w : std::initializer_list<QWidget*>{c.SoloAgente, c.AnchePagate, totaliMese_, soloTotale_, saltoPag_})
        l->addWidget(w);
    l->addLayout(ordine);
    l->addWidget(grafico);
    l->addWidget(stampa);
    l->addWidget(new QLabel(QStringLiteral("nota: lo scadenzario è indipendente dall'anno contabile"), this));
    l->addStretch(1);

    connect(idem, &QToolButton::clicked, this, [this] {
        campi_->AaConto->setValue(campi_->DaConto->Value());
        campi_->AaConto->setFocus();
    });
    // Month totals and the one-line summary never hold together.
    connect(soloTotale_, &IDati::ChkVariato, this, [this](bool on) {
        if (on)
            totaliMese_->setValue(false);
    });
    // Clearing one box may signal the other handler, but both act only on true, so the two cannot
    // drive each other in a loop.
    connect(totaliMese_, &IDati::ChkVariato, this, [this](bool on) {
        if (on)
            soloTotale_->setValue(false);
    });
    connect(c.StGrafico, &QCheckBox::toggled, this, &STScadenzePerConto::StGrafico_Click);
    for (Rt* conto : {c.DaConto, c.AaConto}) {
        conto->setEventoBinocolo(true);
        // The side is read from CFP at the moment of the click, so the search follows a later
        // change between customers and suppliers.
        connect(conto, &Rt::BinocoloClick, this,
                [this, conto](bool filtra) { ApreVisParte(ge_, conto, campi_->CFP->Value().toString(), filtra); });
    }
    connect(stampa, &QPushButton::clicked, this, &STScadenzePerConto::Stampa_Click);
}

// Defined here because the header only declares CampiSelezione, and unique_ptr needs the complete
// type to destroy it.
STScadenzePerConto::~STScadenzePerConto() = default;

void STScadenzePerConto::Form_Load() {
    campi_->Carica();
    perCodice_->setChecked(true);
    saltoPag_->setValue(false);
    // Called directly because toggled fires only when the box changes: without this the text-only
    // fields could start out of step with it.
    StGrafico_Click();
}

bool STScadenzePerConto::Form_QueryUnload() {
    campi_->Chiude();
    return true;
}

// The summary and the page per party belong to the text print.
void STScadenzePerConto::StGrafico_Click() {
    const bool on = campi_->StGrafico->isChecked();
    // The summary is cleared before it is hidden, otherwise opzioni would still pass on a choice
    // the user can no longer see.
    if (on)
        soloTotale_->setValue(false);
    soloTotale_->setVisible(!on);
    saltoPag_->setVisible(!on);
}

OpzioniScadenzePerConto STScadenzePerConto::opzioni() const {
    OpzioniScadenzePerConto o;
    campi_->Leggi(o);
    o.TotaliMese = totaliMese_->Value().toBool();
    o.SoloTotale = soloTotale_->Value().toBool();
    o.SaltoPag = saltoPag_->Value().toBool();
    // PerCodice is not read: code order is simply PerDescrizione left unticked.
    o.PerDescrizione = perDescrizione_->isChecked();
    return o;
}

void STScadenzePerConto::Stampa_Click() {
    if (!ge_.dirittiSufficienti(Diritti()) || !campi_->Caricati())
        return;
    // The options are read once, before the job starts, so the print works on one fixed set of
    // choices.
    const OpzioniScadenzePerConto o = opzioni();
    windows::stampa(ge_, {}, [&](Mpu& st) {
        StampaScadenzePerConto(ge_, campi_->Contabilita(), campi_->Scadenzario()).Stampa(st, o);
    });
}

} // namespace duedates
