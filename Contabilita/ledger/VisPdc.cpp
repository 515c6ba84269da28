/*
 * Shows the chart of accounts as a tree and returns the code of the chosen account. The first
 * showEvent opens the database, loads the tree and applies the value the opener asked for. nodi_
 * and voci_ run in parallel: the item of nodi_[i] is voci_[i], and it carries i under
 * Qt::UserRole, which leads from a click back to the node. The code field and the text search both
 * end in seleziona, which moves the tree's selection, while Sceglie reads that selection, stores
 * the code in scelto_ and closes the window.
 */
#include "Contabilita/ledger/VisPdc.h"
#include "Contabilita/ledger/Codici.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ledger {

namespace {

// One above Qt::UserRole, which already holds the node index.
constexpr int kRuoloFigura = Qt::UserRole + 1; // "PATR" or "ECON"

} // namespace

VisPdc::VisPdc(Globale& ge, QWidget* parent, const shell::FATT::RichiestaVis& richiesta)
    : FinestraVis(parent), ge_(ge), richiesta_(richiesta) {
    setWindowTitle(QStringLiteral("Ricerca conti"));
    setModal(true);
    conto_ = new Rt(this, QStringLiteral("Conto"));
    conto_->setCaption(QStringLiteral("Conto"));
    conto_->setTipo(12);
    conto_->setCampoRicerca(QStringLiteral("Cod"));
    conto_->setRecordSource(QStringLiteral("zConti"));
    conto_->setDescr1(QStringLiteral("DESCRIZIONE"));
    conto_->setLunCod(6);
    conto_->setLunDescr(35);
    conto_->setEsciAncheSeNonEsiste(true);
    conto_->setMaiuscolo(true);
    auto* label1 = new QLabel(QStringLiteral("cerca testo"), this);
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    label1->setBuddy(text1_);
    command1_ = new QPushButton(QStringLiteral("Cerca"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    // Enter in text1_ already runs the search through returnPressed; as an auto-default button of
    // the dialog this one would be pressed too, and a single Enter would skip a match.
    command1_->setAutoDefault(false);
    check1_ = new QCheckBox(QStringLiteral("espandi tutto"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    soloP_ = new QCheckBox(QStringLiteral("SoloP"), this);
    soloP_->setObjectName(QStringLiteral("SoloP"));
    soloP_->setEnabled(false); // set by the opener only
    tv1_ = new QTreeWidget(this);
    tv1_->setObjectName(QStringLiteral("TV1"));
    tv1_->setHeaderHidden(true);
    auto* label2 = new QLabel(QStringLiteral("+ per espandere mastro, doppio click sul conto da selezionare"), this);
    label2->setObjectName(QStringLiteral("Label2"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(conto_);
    auto* ricerca = new QHBoxLayout;
    ricerca->addWidget(label1);
    ricerca->addWidget(text1_, 1);
    ricerca->addWidget(command1_);
    layout->addLayout(ricerca);
    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(check1_);
    opzioni->addWidget(soloP_);
    opzioni->addStretch(1);
    layout->addLayout(opzioni);
    layout->addWidget(label2);
    layout->addWidget(tv1_, 1);
    resize(520, 560);

    connect(conto_, &Rt::Trovato, this, [this] { Seleziona(); });
    connect(command1_, &QPushButton::clicked, this, &VisPdc::Command1_Click);
    connect(text1_, &QLineEdit::returnPressed, this, &VisPdc::Command1_Click);
    text1_->installEventFilter(this);
    tv1_->installEventFilter(this);
    // The code field is emptied first, so it does not go on showing an account after the tree has
    // been opened or closed as a whole.
    connect(check1_, &QCheckBox::toggled, this, [this](bool tutto) {
        conto_->setValue(QString());
        tutto ? tv1_->expandAll() : tv1_->collapseAll();
    });
    connect(tv1_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* voce) {
        // The item holds its index in nodi_. Clicks on a group are ignored here, so the code field
        // only ever receives account codes from the tree.
        const int i = voce ? voce->data(0, Qt::UserRole).toInt() : -1;
        if (i >= 0 && !nodi_[i].mastro) {
            const QSignalBlocker fermo(conto_); // already selected: no look-up back into the tree
            conto_->setValue(nodi_[i].codice);
        }
    });
    connect(tv1_, &QTreeWidget::itemDoubleClicked, this, [this] { Sceglie(); });
}

VisPdc::~VisPdc() {
    // db_ is opened at the first show, so it is still null if the window was never shown.
    if (db_)
        db_->mClose();
}

void VisPdc::Registra(Globale& ge) {
    // The factory keeps a reference to ge, which must outlive the registration.
    shell::FATT::RegistraRicerca(
        ge, QStringLiteral("VisPdc"),
        [&ge](QWidget* parent, const shell::FATT::RichiestaVis& r) { return new VisPdc(ge, parent, r); });
}

void VisPdc::showEvent(QShowEvent* e) {
    FinestraVis::showEvent(e);
    // Show events can come more than once for the same window; the flag keeps later ones from
    // reopening the database and rebuilding the tree.
    if (attivata_)
        return;
    attivata_ = true;
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    conto_->setDatabaseName(percorso);
    // The tree must be loaded before a value is applied, because both the code look-up and the
    // text search work on nodi_.
    CaricaAlbero();
    const QString valore = richiesta_.valore.toString();
    if (valore.isEmpty())
        return;
    // Not a code: the value is looked for as text.
    if (AlberoConti::conto(nodi_, valore) < 0) {
        text1_->setText(valore);
        Command1_Click();
    }
    conto_->setValue(valore);
}

void VisPdc::CaricaAlbero() {
    platform::WaitCursor attesa;
    tv1_->clear();
    // clear() deletes the tree's items, so the pointers in voci_ must go with them.
    voci_.clear();
    nodi_ = AlberoConti::carica(*db_);
    const QIcon patr = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon econ = style()->standardIcon(QStyle::SP_FileIcon);
    for (int i = 0; i < static_cast<int>(nodi_.size()); ++i) {
        const NodoConto& n = nodi_[i];
        // n.padre is used as an index into the items made so far, so a group has to come before
        // its accounts in nodi_.
        auto* voce = n.mastro ? new QTreeWidgetItem(tv1_) : new QTreeWidgetItem(voci_[n.padre]);
        voce->setText(0, n.testo);
        voce->setIcon(0, n.patrimoniale ? patr : econ);
        voce->setData(0, Qt::UserRole, i);
        voce->setData(0, kRuoloFigura, n.patrimoniale ? QStringLiteral("PATR") : QStringLiteral("ECON"));
        voci_.push_back(voce);
    }
}

// Needs a valid index. scrollToItem also expands a closed group above the item. Setting the
// current item does not raise itemClicked, so the code field is left as it is.
void VisPdc::seleziona(int indice) {
    QTreeWidgetItem* voce = voci_[indice];
    tv1_->setCurrentItem(voce);
    tv1_->scrollToItem(voce);
}

void VisPdc::Seleziona() {
    // The typed code is compared in upper case; an unknown one leaves the selection and the focus
    // where they were.
    const int i = AlberoConti::conto(nodi_, conto_->Value().toString().toUpper());
    if (i < 0)
        return;
    seleziona(i);
    tv1_->setFocus();
}

void VisPdc::Command1_Click() {
    const QString testo = text1_->text().trimmed().toUpper();
    text1_->setText(testo);
    // The search resumes from the last hit. With matches at nodes 4 and 9, the first click starts
    // from -1 and stops at 4, the second stops at 9, and the third shows the end-of-list message
    // and resets, so a fourth finds 4 again.
    const int i = AlberoConti::cerca(nodi_, testo, posizione_);
    if (i < 0) {
        platform::dialogs().message(AlberoConti::msgFineElenco(testo), ge_.captionPrincipale());
        posizione_ = -1;
        command1_->setText(QStringLiteral("Cerca"));
        return;
    }
    seleziona(i);
    posizione_ = i;
    command1_->setText(QStringLiteral("cerca successivo"));
}

void VisPdc::Sceglie() {
    QTreeWidgetItem* voce = tv1_->currentItem();
    if (!voce)
        return;
    const NodoConto& n = nodi_[voce->data(0, Qt::UserRole).toInt()];
    if (n.mastro)
        return; // the tree opens or closes the group itself
    // With SoloP on, summary accounts are refused and the window stays open for another choice.
    if (soloP_->isChecked() && n.cfp != ledger::kLatoConto) {
        platform::dialogs().message(AlberoConti::msgRiepilogativo(), ge_.captionPrincipale());
        return;
    }
    // Stored before accept(), so that Scelto() already has the code when the window closes.
    scelto_ = n.codice;
    accept();
}

bool VisPdc::eventFilter(QObject* o, QEvent* e) {
    if (o == text1_ && e->type() == QEvent::FocusIn) {
        // Coming back into the text field starts a new search from the top. Pressing Enter there
        // keeps the focus, so repeated presses go on to the next match.
        posizione_ = -1;
        command1_->setText(QStringLiteral("Cerca"));
    }
    if (o == tv1_ && e->type() == QEvent::KeyRelease) {
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        // Both the main Enter key and the keypad one choose the selected node. The event is not
        // consumed and still goes to the base class.
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter)
            Sceglie();
    }
    return FinestraVis::eventFilter(o, e);
}

} // namespace ledger
