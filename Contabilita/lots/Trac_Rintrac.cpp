#include "Contabilita/lots/Trac_Rintrac.h"

#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/HostStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lots {

Trac_Rintrac::Trac_Rintrac(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 30, parent) {
    setObjectName(QStringLiteral("Trac_Rintrac"));
    setWindowTitle(QStringLiteral("Tracciabilità/Rintracciabilità"));
    auto* layout = new QVBoxLayout(this);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(label1_);
    auto* suggerimento = new QLabel(QStringLiteral("click sull'elenco sotto per visualizzare dettagli"), this);
    suggerimento->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(suggerimento, 0, Qt::AlignRight);
    tw_ = new QTreeWidget(this);
    tw_->setObjectName(QStringLiteral("TW"));
    tw_->setHeaderHidden(true);
    layout->addWidget(tw_, 3);
    auto* riga = new QHBoxLayout;
    auto* dettagli = new QLabel(QStringLiteral("Dettagli"), this);
    dettagli->setObjectName(QStringLiteral("Label3"));
    riga->addWidget(dettagli);
    riga->addStretch(1);
    QPushButton* stampa = shell::nuovoPulsante(this, QStringLiteral("Stampa"), QStringLiteral("stampa"));
    riga->addWidget(stampa);
    layout->addLayout(riga);
    text2_ = new QPlainTextEdit(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setReadOnly(true);
    text2_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The detail lines are columns of a fixed width.
    text2_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(text2_, 2);
    connect(tw_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TW_NodeClick(n); });
    connect(tw_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* n) { TW_NodeClick(n); });
    connect(stampa, &QPushButton::clicked, this, &Trac_Rintrac::Stampa_Click);
}

Trac_Rintrac::~Trac_Rintrac() = default;

void Trac_Rintrac::Form_Load() {
    mascheraQuantita_ = items::SettaMaschere(ge_).Quantita;
    db_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
}

bool Trac_Rintrac::Form_QueryUnload() {
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

void Trac_Rintrac::InizializzaTWTra(qint64 lotto) {
    if (!db_)
        return;
    const platform::WaitCursor attesa;
    mostra(AlberoAvanti(*db_, lotto), false);
}

void Trac_Rintrac::InizializzaTWRin(qint64 lotto) {
    if (!db_)
        return;
    const platform::WaitCursor attesa;
    mostra(AlberoIndietro(*db_, lotto), true);
}

void Trac_Rintrac::mostra(AlberoTraccia a, bool selezionaRadice) {
    text2_->clear();
    tw_->clear();
    albero_ = std::move(a);
    if (albero_.trovato) {
        label1_->setText(albero_.titolo);
        tipo_ = albero_.verso == Verso::Avanti ? QStringLiteral("T") : QStringLiteral("R");
    }
    std::vector<QTreeWidgetItem*> voci;
    voci.reserve(albero_.nodi.size());
    for (size_t i = 0; i < albero_.nodi.size(); ++i) {
        const NodoTraccia& n = albero_.nodi[i];
        auto* v = n.padre < 0 ? new QTreeWidgetItem(tw_) : new QTreeWidgetItem(voci[size_t(n.padre)]);
        v->setText(0, n.testo);
        v->setData(0, Qt::UserRole, qulonglong(i));
        voci.push_back(v);
    }
    tw_->expandAll();
    for (const QString& avviso : AvvisiAlbero(albero_))
        platform::dialogs().message(avviso, ge_.captionPrincipale());
    QTreeWidgetItem* radice = tw_->topLevelItem(0);
    if (selezionaRadice)
        tw_->setCurrentItem(radice);
    TW_NodeClick(radice);
    tw_->setFocus();
}

void Trac_Rintrac::TW_NodeClick(QTreeWidgetItem* nodo) {
    text2_->clear();
    if (!nodo || !db_ || tipo_.isEmpty())
        return;
    const size_t i = nodo->data(0, Qt::UserRole).toULongLong();
    if (i >= albero_.nodi.size())
        return;
    text2_->setPlainText(DettaglioNodo(*db_, albero_.verso, albero_.nodi[i], mascheraQuantita_));
    text2_->setVisible(true);
}

void Trac_Rintrac::Stampa_Click() {
    if (!db_ || tipo_.isEmpty())
        return;
    shell::HostStampa host(ge_);
    Mpu st;
    if (!st.ConfermaStampa(false, &host, false, false, false))
        return;
    const platform::WaitCursor attesa;
    StampaAlbero(ge_, *db_, st, albero_, mascheraQuantita_);
    text2_->clear();
}

} // namespace lots
