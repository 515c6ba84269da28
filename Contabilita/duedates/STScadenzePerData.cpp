#include "Contabilita/duedates/STScadenzePerData.h"

#include "Contabilita/duedates/CampiStampa.h"
#include "Contabilita/duedates/StampaScadenzePerData.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/shell/HostStampa.h"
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
#include <QVBoxLayout>

namespace duedates {

namespace {

const QString kFinestra = QStringLiteral("STScadenzePerData");

} // namespace

STScadenzePerData::STScadenzePerData(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(kFinestra);
    setWindowTitle(QStringLiteral("Stampa Scadenze Per Data"));
    auto* l = new QVBoxLayout(this);
    cfp_ = campoCodice(this, "CFP", QStringLiteral("Clienti/Fornitori"),
                       QStringLiteral("select * from CFP where cod<>'P'"));
    cfp_->setEsciAncheSeNonEsiste(false);
    daConto_ = campoCodice(this, "DaConto", QStringLiteral("Dal Conto"), QStringLiteral("Clienti"));
    aaConto_ = campoCodice(this, "AaConto", QStringLiteral("Al Conto"), QStringLiteral("Clienti"));
    for (Rt* c : {daConto_, aaConto_}) {
        c->setDescr1(QStringLiteral("RAGSOC1"));
        c->setCampoIngresso(QStringLiteral("RAGSOC1"));
    }
    daDt_ = campoDato(this, "DaDt", QStringLiteral("Dalla data"), 11);
    aaDt_ = campoDato(this, "AaDt", QStringLiteral("Alla data"), 11);
    anchePagate_ = campoDato(this, "AnchePagate", QStringLiteral("Anche scadenze Pagate"), 16);
    daPagamento_ = campoCodice(this, "DaPagamento", QStringLiteral("Da cod Pagam."), QStringLiteral("zPagamento"));
    aaPagamento_ = campoCodice(this, "AaPagamento", QStringLiteral("A cod.Pagam."), QStringLiteral("zPagamento"));
    soloAgente_ = campoCodice(this, "SoloAgente", QStringLiteral("solo clienti dell'agente"), QStringLiteral("Agenti"));
    soloAgente_->setDescr1(QStringLiteral("NOME"));
    xlsEsp_ = new QCheckBox(QStringLiteral("Esporto in &Excel"), this);
    xlsEsp_->setObjectName(QStringLiteral("XlsEsp"));
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("FrameStGrafico"));
    stGrafico_ = new QCheckBox(QStringLiteral("Stampa in formato grafico"), frame);
    stGrafico_->setObjectName(QStringLiteral("StGrafico"));
    xTar_ = campoDato(frame, "XTar", QStringLiteral("margine sx"), 13);
    auto* fl = new QHBoxLayout(frame);
    fl->addWidget(stGrafico_);
    fl->addWidget(xTar_);
    auto* stampa = new QPushButton(QStringLiteral("&Conferma"), this);
    stampa->setObjectName(QStringLiteral("Stampa"));
    for (QWidget* w : std::initializer_list<QWidget*>{cfp_, daConto_, aaConto_, daDt_, aaDt_, anchePagate_,
                                                      daPagamento_, aaPagamento_, soloAgente_, xlsEsp_, frame, stampa})
        l->addWidget(w);
    l->addWidget(new QLabel(QStringLiteral("nota: lo scadenzario è indipendente dall'anno contabile"), this));
    l->addStretch(1);

    connect(cfp_, &Rt::Trovato, this, &STScadenzePerData::CFP_Trovato);
    connect(stampa, &QPushButton::clicked, this, &STScadenzePerData::Stampa_Click);
    connect(stGrafico_, &QCheckBox::toggled, this, [this](bool on) {
        ge_.WritePrivateProfileStringx(QStringLiteral("config"), kFinestra,
                                       on ? QStringLiteral("1") : QStringLiteral("0"), ge_.dbx);
    });
    connect(xTar_, &IDati::LostFocus, this, [this] {
        ge_.WritePrivateProfileStringx(QStringLiteral("config"), kFinestra + QStringLiteral("_XTar"),
                                       QString::number(xTar_->Value().toInt()), ge_.dbx);
    });
}

STScadenzePerData::~STScadenzePerData() = default;

void STScadenzePerData::Form_Load() {
    dbContabilita_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    dbScadenzario_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("scadenzario")), &ge_);
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    for (Rt* c : {cfp_, daConto_, aaConto_, daPagamento_, aaPagamento_, soloAgente_})
        c->setDatabaseName(percorso);
    cfp_->setValue(QStringLiteral("C"));
    CFP_Trovato();
    const auto p = StampaScadenzePerData(ge_, *dbContabilita_, *dbScadenzario_).Proposta(QStringLiteral("C"));
    daPagamento_->setValue(QString());
    aaPagamento_->setValue(p.AaPagamento);
    {
        const QSignalBlocker b(stGrafico_);
        stGrafico_->setChecked(Creamov(ge_).LeggeFlagConfig(kFinestra) == 1);
    }
    xTar_->setValue(ge_.readinifile(QStringLiteral("config"), kFinestra + QStringLiteral("_XTar"), ge_.dbx).toInt());
}

bool STScadenzePerData::Form_QueryUnload() {
    if (dbContabilita_)
        dbContabilita_->mClose();
    if (dbScadenzario_)
        dbScadenzario_->mClose();
    dbContabilita_.reset();
    dbScadenzario_.reset();
    return true;
}

void STScadenzePerData::CFP_Trovato() {
    const QString cfp = cfp_->Value().toString();
    const QString tabella = cfp == u"F" ? QStringLiteral("Fornitori") : QStringLiteral("Clienti");
    for (Rt* c : {daConto_, aaConto_}) {
        c->setValue(QString());
        c->setRecordSource(tabella);
    }
    soloAgente_->setVisible(cfp == u"C");
    if (!dbContabilita_)
        return;
    const auto p = StampaScadenzePerData(ge_, *dbContabilita_, *dbScadenzario_).Proposta(cfp);
    daConto_->setValue(p.DaConto);
    aaConto_->setValue(p.AaConto);
    daDt_->setValue(p.DaDt);
    aaDt_->setValue(p.AaDt);
}

OpzioniScadenzePerData STScadenzePerData::opzioni() const {
    OpzioniScadenzePerData o;
    o.CFP = cfp_->Value().toString();
    o.DescrizioneLato = cfp_->Descrizione() ? cfp_->Descrizione()->text() : QString();
    o.DaConto = daConto_->Value().toString();
    o.AaConto = aaConto_->Value().toString();
    o.DaDt = daDt_->Value().toDate();
    o.AaDt = aaDt_->Value().toDate();
    o.AnchePagate = anchePagate_->Value().toBool();
    o.DaPagamento = daPagamento_->Value().toString();
    o.AaPagamento = aaPagamento_->Value().toString();
    if (o.CFP == u"C") {
        o.SoloAgente = soloAgente_->Value().toString();
        o.DescrizioneAgente = soloAgente_->Descrizione() ? soloAgente_->Descrizione()->text() : QString();
    }
    o.StGrafico = stGrafico_->isChecked();
    o.XTar = xTar_->Value().toInt();
    return o;
}

void STScadenzePerData::Stampa_Click() {
    const OpzioniScadenzePerData o = opzioni();
    StampaScadenzePerData stampa(ge_, *dbContabilita_, *dbScadenzario_);
    shell::HostStampa host(ge_);
    if (xlsEsp_->isChecked()) {
        XlsCls xls;
        xls.Apri(host);
        platform::WaitCursor attesa;
        stampa.Esporta(xls, o);
        return;
    }
    Mpu st;
    if (!st.ConfermaStampa(false, &host))
        return;
    platform::WaitCursor attesa;
    stampa.Stampa(st, o);
}

} // namespace duedates
