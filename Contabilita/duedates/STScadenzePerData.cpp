/*
 * Offers one selection of due dates with two outputs, a print or a spreadsheet export.
 * CampiSelezione supplies the range fields, their loading and the two databases, and this window
 * adds only the export box. Stampa_Click does nothing until the fields are loaded; after that it
 * reads the options once and passes the same ones to StampaScadenzePerData, whichever output is
 * chosen.
 */
#include "Contabilita/duedates/STScadenzePerData.h"

#include "Contabilita/duedates/CampiSelezione.h"
#include "Contabilita/duedates/StampaScadenzePerData.h"
#include "Contabilita/shell/HostStampa.h"
#include "Contabilita/windows/LavoroStampa.h"

#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/XlsCls.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace duedates {

STScadenzePerData::STScadenzePerData(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("STScadenzePerData"));
    setWindowTitle(QStringLiteral("Stampa Scadenze Per Data"));
    auto* l = new QVBoxLayout(this);
    campi_ = std::make_unique<CampiSelezione>(ge_, this, QStringLiteral("Dalla data"), QStringLiteral("Alla data"));
    const CampiSelezione& c = *campi_;
    xlsEsp_ = new QCheckBox(QStringLiteral("Esporto in &Excel"), this);
    xlsEsp_->setObjectName(QStringLiteral("XlsEsp"));
    QGroupBox* grafico = campi_->CreaFrameGrafico(this);
    auto* stampa = new QPushButton(QStringLiteral("&Conferma"), this);
    stampa->setObjectName(QStringLiteral("Stampa"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{c.CFP, c.DaConto, c.AaConto, c.DaDt, c.AaDt, c.DaPagamento, c.AaPagamento,
                                         c.SoloAgente, c.AnchePagate, xlsEsp_, grafico, stampa})
        l->addWidget(w);
    l->addWidget(new QLabel(QStringLiteral("nota: lo scadenzario è indipendente dall'anno contabile"), this));
    l->addStretch(1);
    connect(stampa, &QPushButton::clicked, this, &STScadenzePerData::Stampa_Click);
}

// The destructor sits here because CampiSelezione is complete only in this source file, as
// unique_ptr requires.
STScadenzePerData::~STScadenzePerData() = default;

void STScadenzePerData::Form_Load() {
    campi_->Carica();
}

bool STScadenzePerData::Form_QueryUnload() {
    campi_->Chiude();
    return true;
}

OpzioniScadenzePerData STScadenzePerData::opzioni() const {
    OpzioniScadenzePerData o;
    campi_->Leggi(o);
    return o;
}

void STScadenzePerData::Stampa_Click() {
    if (!campi_->Caricati())
        return;
    const OpzioniScadenzePerData o = opzioni();
    StampaScadenzePerData stampa(ge_, campi_->Contabilita(), campi_->Scadenzario());
    shell::HostStampa host(ge_);
    if (xlsEsp_->isChecked()) {
        XlsCls xls;
        // The export bypasses windows::stampa and returns before it. The wait cursor is created
        // after Apri has returned, and host is declared before xls, so it outlives the object that
        // was opened with it.
        xls.Apri(host);
        platform::WaitCursor attesa;
        stampa.Esporta(xls, o);
        return;
    }
    windows::stampa(ge_, {}, [&](Mpu& st) { stampa.Stampa(st, o); });
}

} // namespace duedates
