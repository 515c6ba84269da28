#include "Contabilita/duedates/STScadenzePerConto.h"

#include "Contabilita/duedates/CampiStampa.h"
#include "Contabilita/duedates/StampaScadenzePerConto.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/shell/HostStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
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

namespace duedates {

namespace {

const QString kFinestra = QStringLiteral("STScadenzePerConto");

QString tabellaLato(const QString& cfp) {
    return cfp == u"F" ? QStringLiteral("ZFornitori") : QStringLiteral("ZClienti");
}

} // namespace

STScadenzePerConto::STScadenzePerConto(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(kFinestra);
    setWindowTitle(QStringLiteral("Stampa Scadenze Per Cliente/Fornitore"));
    auto* l = new QVBoxLayout(this);
    cfp_ = campoCodice(this, "CFP", QStringLiteral("Clienti/Fornitori"),
                       QStringLiteral("select * from CFP where cod<>'P'"));
    cfp_->setEsciAncheSeNonEsiste(false);
    daConto_ = campoCodice(this, "DaConto", QStringLiteral("Dal Conto"), QStringLiteral("ZClienti"));
    auto* idem = new QToolButton(this);
    aaConto_ = campoCodice(this, "AaConto", QStringLiteral("Al Conto"), QStringLiteral("ZClienti"));
    for (Rt* c : {daConto_, aaConto_}) {
        c->setDescr1(QStringLiteral("RAGSOC1"));
        c->setCampoIngresso(QStringLiteral("RAGSOC1"));
    }
    auto* conti = new QHBoxLayout;
    idem->setObjectName(QStringLiteral("Idem"));
    idem->setText(QString(QChar(0x2192)));
    idem->setToolTip(QStringLiteral("al conto uguale al primo"));
    conti->addWidget(daConto_);
    conti->addWidget(idem, 0, Qt::AlignBottom);
    conti->addWidget(aaConto_);
    auto* date = new QHBoxLayout;
    daDt_ = campoDato(this, "DaDt", QStringLiteral("Scadenze dalla data"), 11);
    aaDt_ = campoDato(this, "AaDt", QStringLiteral("alla data"), 11);
    date->addWidget(daDt_);
    date->addWidget(aaDt_);
    auto* pagamenti = new QHBoxLayout;
    daPagamento_ = campoCodice(this, "DaPagamento", QStringLiteral("Da cod Pagam."), QStringLiteral("zPagamento"));
    aaPagamento_ = campoCodice(this, "AaPagamento", QStringLiteral("A cod.Pagam."), QStringLiteral("zPagamento"));
    pagamenti->addWidget(daPagamento_);
    pagamenti->addWidget(aaPagamento_);
    soloAgente_ = campoCodice(this, "SoloAgente", QStringLiteral("solo clienti dell'agente"), QStringLiteral("Agenti"));
    soloAgente_->setDescr1(QStringLiteral("NOME"));
    anchePagate_ = campoDato(this, "AnchePagate", QStringLiteral("Anche scadenze Pagate"), 16);
    totaliMese_ = campoDato(this, "TotaliMese", QStringLiteral("Stampo Totali per Mese"), 16);
    soloTotale_ = campoDato(this, "SoloTotale", QStringLiteral("Solo Totale per ogni cli/for"), 16);
    saltoPag_ = campoDato(this, "SaltoPag", QStringLiteral("Salto Pagina ad ogni Conto"), 16);
    auto* ordine = new QHBoxLayout;
    perCodice_ = new QRadioButton(QStringLiteral("In ordine di Codice"), this);
    perCodice_->setObjectName(QStringLiteral("PerCodice"));
    perDescrizione_ = new QRadioButton(QStringLiteral("In ordine di Descrizione"), this);
    perDescrizione_->setObjectName(QStringLiteral("PerDescrizione"));
    ordine->addWidget(perCodice_);
    ordine->addWidget(perDescrizione_);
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

    l->addWidget(cfp_);
    l->addLayout(conti);
    l->addLayout(date);
    l->addLayout(pagamenti);
    for (QWidget* w : std::initializer_list<QWidget*>{soloAgente_, anchePagate_, totaliMese_, soloTotale_, saltoPag_})
        l->addWidget(w);
    l->addLayout(ordine);
    l->addWidget(frame);
    l->addWidget(stampa);
    l->addWidget(new QLabel(QStringLiteral("nota: lo scadenzario è indipendente dall'anno contabile"), this));
    l->addStretch(1);

    connect(cfp_, &Rt::Trovato, this, &STScadenzePerConto::CFP_Trovato);
    connect(idem, &QToolButton::clicked, this, [this] {
        aaConto_->setValue(daConto_->Value());
        aaConto_->setFocus();
    });
    // Month totals and the one-line summary never hold together.
    connect(soloTotale_, &IDati::ChkVariato, this, [this](bool on) {
        if (on)
            totaliMese_->setValue(false);
    });
    connect(totaliMese_, &IDati::ChkVariato, this, [this](bool on) {
        if (on)
            soloTotale_->setValue(false);
    });
    connect(stGrafico_, &QCheckBox::toggled, this, &STScadenzePerConto::StGrafico_Click);
    connect(xTar_, &IDati::LostFocus, this, [this] {
        ge_.WritePrivateProfileStringx(QStringLiteral("config"), kFinestra + QStringLiteral("_XTar"),
                                       QString::number(xTar_->Value().toInt()), ge_.dbx);
    });
    connect(stampa, &QPushButton::clicked, this, &STScadenzePerConto::Stampa_Click);
}

STScadenzePerConto::~STScadenzePerConto() = default;

void STScadenzePerConto::Form_Load() {
    dbContabilita_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    dbScadenzario_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("scadenzario")), &ge_);
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    for (Rt* c : {cfp_, daConto_, aaConto_, daPagamento_, aaPagamento_, soloAgente_})
        c->setDatabaseName(percorso);
    cfp_->setValue(QStringLiteral("C"));
    CFP_Trovato();
    perCodice_->setChecked(true);
    saltoPag_->setValue(false);
    daPagamento_->setValue(QString());
    aaPagamento_->setValue(
        StampaScadenzePerConto(ge_, *dbContabilita_, *dbScadenzario_).Proposta(QStringLiteral("C")).AaPagamento);
    stGrafico_->setChecked(Creamov(ge_).LeggeFlagConfig(kFinestra) == 1);
    StGrafico_Click();
    xTar_->setValue(ge_.readinifile(QStringLiteral("config"), kFinestra + QStringLiteral("_XTar"), ge_.dbx).toInt());
}

bool STScadenzePerConto::Form_QueryUnload() {
    for (auto* db : {&dbContabilita_, &dbScadenzario_}) {
        if (*db)
            (*db)->mClose();
        db->reset();
    }
    return true;
}

void STScadenzePerConto::CFP_Trovato() {
    const QString cfp = cfp_->Value().toString();
    for (Rt* c : {daConto_, aaConto_}) {
        c->setValue(QString());
        c->setRecordSource(tabellaLato(cfp));
    }
    soloAgente_->setVisible(cfp == u"C");
    if (!dbContabilita_)
        return;
    const auto p = StampaScadenzePerConto(ge_, *dbContabilita_, *dbScadenzario_).Proposta(cfp);
    daConto_->setValue(p.DaConto);
    aaConto_->setValue(p.AaConto);
    daDt_->setValue(p.DaDt);
    aaDt_->setValue(p.AaDt);
}

void STScadenzePerConto::StGrafico_Click() {
    const bool on = stGrafico_->isChecked();
    ge_.WritePrivateProfileStringx(QStringLiteral("config"), kFinestra, on ? QStringLiteral("1") : QStringLiteral("0"),
                                   ge_.dbx);
    if (on)
        soloTotale_->setValue(false);
    soloTotale_->setVisible(!on);
    saltoPag_->setVisible(!on);
}

OpzioniScadenzePerConto STScadenzePerConto::opzioni() const {
    OpzioniScadenzePerConto o;
    o.CFP = cfp_->Value().toString();
    o.DescrizioneLato = cfp_->Descrizione() ? cfp_->Descrizione()->text() : QString();
    o.DaConto = daConto_->Value().toString();
    o.AaConto = aaConto_->Value().toString();
    o.DaDt = daDt_->Value().toDate();
    o.AaDt = aaDt_->Value().toDate();
    o.DaPagamento = daPagamento_->Value().toString();
    o.AaPagamento = aaPagamento_->Value().toString();
    if (o.CFP == u"C")
        o.SoloAgente = soloAgente_->Value().toString();
    o.AnchePagate = anchePagate_->Value().toBool();
    o.TotaliMese = totaliMese_->Value().toBool();
    o.SoloTotale = soloTotale_->Value().toBool();
    o.SaltoPag = saltoPag_->Value().toBool();
    o.PerDescrizione = perDescrizione_->isChecked();
    o.StGrafico = stGrafico_->isChecked();
    o.XTar = xTar_->Value().toInt();
    return o;
}

void STScadenzePerConto::Stampa_Click() {
    if (!ge_.dirittiSufficienti(Diritti()) || !dbContabilita_)
        return;
    const OpzioniScadenzePerConto o = opzioni();
    shell::HostStampa host(ge_);
    Mpu st;
    if (!st.ConfermaStampa(false, &host))
        return;
    platform::WaitCursor attesa;
    StampaScadenzePerConto(ge_, *dbContabilita_, *dbScadenzario_).Stampa(st, o);
}

} // namespace duedates
