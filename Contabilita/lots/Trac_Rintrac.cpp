/*
 * Shows the forward or backward tree of a lot in a tree view, with the details of the chosen node
 * underneath. AlberoAvanti or AlberoIndietro builds the tree whole, mostra keeps it in albero_,
 * and the model points into it and asks for node texts as the view needs them. For that reason the
 * model is detached before albero_ is replaced and before the database closes. A node's place in
 * albero_.nodi is the internal id of its index, which is how a click finds its details. Form_Load
 * has to open the database before a tree can be shown.
 */
#include "Contabilita/lots/Trac_Rintrac.h"

#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QAbstractItemModel>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace lots {

// The tree's nodes as the view walks them; a node's text is read only when the view shows it. The internal id of an
// index is the node's place in the tree.
class Trac_Rintrac::Modello final : public QAbstractItemModel {
public:
    using QAbstractItemModel::QAbstractItemModel;

    // `a` and `db` outlive the model's use of them, up to the next call.
    void imposta(const AlberoTraccia* a, Mdb* db) {
        beginResetModel();
        // The text reader works on the previous tree and holds statements on its database, so it
        // goes before either is replaced.
        testi_.reset();
        a_ = a;
        const size_t n = a ? a->nodi.size() : 0;
        inizio_.assign(n + 1, 0);
        posto_.assign(n, 0);
        figli_.assign(n, 0);
        // Children are grouped by counting. With parents -1, 0, 0, 1 this pass counts 2 children
        // for node 0 and 1 for node 1, and gives the nodes the rows 0, 0, 1, 0. The sums then turn
        // inizio_ into 0, 2, 3, 3, 3, and the last pass fills figli_ with 1, 2, 3. The slot left
        // over at the end belongs to the root, which has no parent.
        for (size_t i = 0; i < n; ++i)
            if (const int p = a->nodi[i].padre; p >= 0)
                posto_[i] = inizio_[size_t(p) + 1]++;
        for (size_t i = 0; i < n; ++i)
            inizio_[i + 1] += inizio_[i];
        for (size_t i = 0; i < n; ++i)
            if (const int p = a->nodi[i].padre; p >= 0)
                figli_[size_t(inizio_[size_t(p)] + posto_[i])] = int(i);
        if (a && db)
            testi_ = std::make_unique<TestiAlbero>(*db, *a);
        endResetModel();
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
        if (!a_ || column != 0 || row < 0)
            return {};
        // Node 0 is the single top row; the other nodes are reached through their parent.
        if (!parent.isValid())
            return row == 0 && !a_->nodi.empty() ? createIndex(0, 0, quintptr(0)) : QModelIndex();
        const size_t p = parent.internalId();
        if (row >= inizio_[p + 1] - inizio_[p])
            return {};
        return createIndex(row, 0, quintptr(figli_[size_t(inizio_[p] + row)]));
    }
    QModelIndex parent(const QModelIndex& child) const override {
        if (!a_ || !child.isValid())
            return {};
        const int p = a_->nodi[child.internalId()].padre;
        // posto_ gives the parent's own row at once, without a search among its siblings.
        return p < 0 ? QModelIndex() : createIndex(posto_[size_t(p)], 0, quintptr(p));
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        // By Qt's convention children hang from column 0 alone.
        if (!a_ || parent.column() > 0)
            return 0;
        if (!parent.isValid())
            return a_->nodi.empty() ? 0 : 1;
        const size_t p = parent.internalId();
        return inizio_[p + 1] - inizio_[p];
    }
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || role != Qt::DisplayRole || !testi_)
            return {};
        return testi_->testo(int(i.internalId()));
    }

private:
    const AlberoTraccia* a_ = nullptr;
    std::unique_ptr<TestiAlbero> testi_;
    std::vector<int> inizio_; // node i's children are figli_[inizio_[i]] .. figli_[inizio_[i + 1] - 1]
    std::vector<int> figli_;
    std::vector<int> posto_; // each node's row under its parent
};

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
    tw_ = new QTreeView(this);
    tw_->setObjectName(QStringLiteral("TW"));
    tw_->setHeaderHidden(true);
    // One line a node: the view lays out thousands of nodes without asking their texts.
    tw_->setUniformRowHeights(true);
    modello_ = new Modello(this);
    tw_->setModel(modello_);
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
    connect(tw_, &QTreeView::clicked, this, &Trac_Rintrac::TW_NodeClick);
    // activated brings in the keyboard. Where the platform emits both signals for one click, the
    // details are simply written twice.
    connect(tw_, &QTreeView::activated, this, &Trac_Rintrac::TW_NodeClick);
    connect(stampa, &QPushButton::clicked, this, &Trac_Rintrac::Stampa_Click);
}

// Defined here because the header only declares Mdb, and unique_ptr needs the whole type to
// destroy it.
Trac_Rintrac::~Trac_Rintrac() = default;

void Trac_Rintrac::Form_Load() {
    mascheraQuantita_ = items::SettaMaschere(ge_).Quantita;
    db_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
}

bool Trac_Rintrac::Form_QueryUnload() {
    // Detaching the model drops the reader's prepared statements while their database is still
    // open.
    modello_->imposta(nullptr, nullptr);
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

void Trac_Rintrac::InizializzaTWTra(qint64 lotto) {
    if (!db_)
        return;
    const platform::WaitCursor attesa;
    // The new tree is read in full before mostra touches the window.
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
    // The model must not point at albero_ while its nodes are replaced: the view could ask for a
    // node that is gone.
    modello_->imposta(nullptr, nullptr);
    albero_ = std::move(a);
    if (albero_.trovato) {
        label1_->setText(albero_.titolo);
        // Until a type is set, TW_NodeClick shows no details and Stampa_Click prints nothing.
        tipo_ = albero_.verso == Verso::Avanti ? QStringLiteral("T") : QStringLiteral("R");
    }
    modello_->imposta(&albero_, db_.get());
    tw_->expandAll();
    for (const QString& avviso : AvvisiAlbero(albero_))
        platform::dialogs().message(avviso, ge_.captionPrincipale());
    // Taken after the model was filled, since a reset invalidates earlier indexes.
    const QModelIndex radice = modello_->index(0, 0);
    if (selezionaRadice)
        tw_->setCurrentIndex(radice);
    // Making a node current does not emit clicked, so the root's details are written by this call.
    TW_NodeClick(radice);
    tw_->setFocus();
}

void Trac_Rintrac::TW_NodeClick(const QModelIndex& nodo) {
    text2_->clear();
    if (!nodo.isValid() || !db_ || tipo_.isEmpty())
        return;
    // The internal id is the node's place in albero_.nodi, as the model set it.
    const size_t i = nodo.internalId();
    if (i >= albero_.nodi.size())
        return;
    text2_->setPlainText(DettaglioNodo(*db_, albero_.verso, albero_.nodi[i], mascheraQuantita_));
    text2_->setVisible(true);
}

void Trac_Rintrac::Stampa_Click() {
    if (!db_ || tipo_.isEmpty())
        return;
    // Prints the details of the whole tree, not just those of the selected node.
    windows::stampa(ge_, {}, [&](Mpu& st) {
        StampaAlbero(ge_, *db_, st, albero_, mascheraQuantita_);
        text2_->clear();
    });
}

} // namespace lots
