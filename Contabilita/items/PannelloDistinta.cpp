/*
 * Builds the bill-of-materials tab and fills its two views from the company database. Carica must
 * come first, since the other steps work through the database pointer it stores.
 * CaricaDistintaProdotto then rebuilds the tree and the where-used list for an item, while the
 * cost button works out a cost for the stored code, shows it and passes it on by signal. The panel
 * itself stores nothing in the item.
 */
#include "Contabilita/items/PannelloDistinta.h"

#include "Contabilita/items/AlberoDistinta.h"
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/windows/FinestraArchivio.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace items {

PannelloDistinta::PannelloDistinta(Globale& ge, QWidget* parent) : QWidget(parent), ge_(ge) {
    const QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Distinta base (elenco componenti dei quali è costituito il prodotto)"), this),
                 0, 0, 1, 2);
    twDB_ = new QTreeWidget(this);
    twDB_->setObjectName(QStringLiteral("TwDB"));
    twDB_->setHeaderHidden(true);
    twDB_->setFont(fisso);
    g->addWidget(twDB_, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Implosione (elenco distinte nelle quali si trova il prodotto)"), this), 2, 0,
                 1, 2);
    listImp_ = new QListWidget(this);
    listImp_->setObjectName(QStringLiteral("ListImp"));
    listImp_->setFont(fisso);
    g->addWidget(listImp_, 3, 0, 1, 2);
    auto* apri = new QPushButton(QStringLiteral("Apri Distinta Base x inserimento e modifiche"), this);
    apri->setObjectName(QStringLiteral("ApriDB"));
    apri->setProperty("finestra", QStringLiteral("DistintaBase")); // enabled when the program has that window
    auto* fabbisogni = new QPushButton(QStringLiteral("apri calcolo fabbisogni"), this);
    fabbisogni->setObjectName(QStringLiteral("Command2"));
    fabbisogni->setEnabled(false); // nothing to open yet
    g->addWidget(apri, 4, 0);
    g->addWidget(fabbisogni, 4, 1);

    auto* frame4 = new QGroupBox(QStringLiteral("aggiorna costo da db"), this);
    frame4->setObjectName(QStringLiteral("Frame4"));
    auto* f = new QGridLayout(frame4);
    medio_ = new QRadioButton(QStringLiteral("Medio"), frame4);
    medio_->setObjectName(QStringLiteral("OptCostoMedio"));
    ultimo_ = new QRadioButton(QStringLiteral("Ultimo"), frame4);
    ultimo_->setObjectName(QStringLiteral("OptCostoUltimo"));
    auto* aggiorna = new QPushButton(QStringLiteral("Aggiorna costo"), frame4);
    aggiorna->setObjectName(QStringLiteral("Command1"));
    costo_ = windows::campoDati(frame4, "XCostodigitato", QStringLiteral("costo"), 4, false);
    // Display only: the value comes from setCostoDigitato and the reset in CaricaDistintaProdotto,
    // never from typing.
    costo_->setEnabled(false);
    f->addWidget(medio_, 0, 0);
    f->addWidget(ultimo_, 0, 1);
    f->addWidget(aggiorna, 1, 0);
    f->addWidget(costo_, 1, 1);
    g->addWidget(frame4, 5, 0, 1, 2);
    g->setRowStretch(1, 2);
    g->setRowStretch(3, 1);

    connect(apri, &QPushButton::clicked, this, &PannelloDistinta::apriDistinta);
    connect(aggiorna, &QPushButton::clicked, this, &PannelloDistinta::Command1_Click);
}

void PannelloDistinta::Carica(Mdb& ditta) {
    // Only the pointer is kept, so the database must stay open for as long as the panel is used.
    ditta_ = &ditta;
    // A setting that is absent or does not read as a number converts to 0 and selects the last
    // cost.
    const bool medio =
        ge_.readinifile(QStringLiteral("config"), QStringLiteral("DbCostoMedio"), ge_.dbx).toInt() != 0;
    (medio ? medio_ : ultimo_)->setChecked(true);
}

void PannelloDistinta::CaricaDistintaProdotto(const QString& cod) {
    AlberoDistinta a;
    QStringList usi;
    {
        // The inner block limits the wait cursor to reading and filling, so it is gone before the
        // messages below wait for an answer.
        platform::WaitCursor attesa;
        const QString maschera = SettaMaschere(ge_).Quantita;
        a = EsplodeDistinta(*ditta_, cod, maschera);
        usi = ImplosioneDistinta(*ditta_, cod, maschera);
        // Clearing deletes the old nodes, so no pointer to a tree item may be kept from one load
        // to the next.
        twDB_->clear();
        auto* radice = new QTreeWidgetItem(twDB_, QStringList{a.radice});
        std::vector<QTreeWidgetItem*> nodi;
        nodi.reserve(a.nodi.size());
        // `padre` is an index into the same list and is looked up while the list is being built,
        // so a parent must come before its children. With padre -1 for node 0 and 0 for node 1,
        // node 0 hangs from the root and node 1 from node 0.
        for (const NodoDistinta& n : a.nodi)
            nodi.push_back(new QTreeWidgetItem(n.padre < 0 ? radice : nodi[size_t(n.padre)], QStringList{n.testo}));
        radice->setExpanded(true);
        listImp_->clear();
        listImp_->addItems(usi);
    }
    // One message for each time the explosion reported too many levels; none when the count is 0.
    for (int i = 0; i < a.troppiLivelli; ++i)
        platform::dialogs().message(QStringLiteral("troppi livelli di DB"), ge_.captionPrincipale(),
                                    platform::Buttons::Ok, platform::Icon::Exclamation);
    // The cost shown belonged to the previous item. A caller that wants one displayed must set it
    // after this call.
    costo_->setValue(QVariant::fromValue(Money()));
}

// Fills the field without emitting the signal, so a cost coming from the window does not go back
// to it.
void PannelloDistinta::setCostoDigitato(const Money& costo) {
    costo_->setValue(QVariant::fromValue(costo));
}

void PannelloDistinta::Command1_Click() {
    // An unset callback is treated like an item not yet stored: the code is empty.
    const QString cod = codiceMemorizzato ? codiceMemorizzato() : QString();
    // The last argument asks for the average cost, so average also applies if neither button is
    // checked. The choice is read at each click and is not written back to the settings.
    const Money costo = CostoDistintaBase(*ditta_, ge_.Anno, cod, !ultimo_->isChecked());
    setCostoDigitato(costo);
    emit costoDigitato(costo);
}

} // namespace items
