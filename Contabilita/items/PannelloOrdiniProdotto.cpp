/*
 * Builds one tab per entry of a fixed table and fills a single shared grid with the panel
 * refreshed last. Tab changes, refresh buttons and boxes all end in Refresh, which takes query,
 * parameters and key field from SorgentePannelloOrdini. The item shown is kept in cod_ and nuovo_,
 * so MostraProdotto sets them before it refreshes. Carica gives the grid its database and
 * therefore comes before the first refresh.
 */
#include "Contabilita/items/PannelloOrdiniProdotto.h"

#include "OCX/Grid/Grid.h"
#include "OCX/QvTab/QvTab.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace items {

namespace {

struct Scheda {
    PannelloOrdini p;
    const char* caption;
    const char* refresh;
    const char* casella; // nullptr: none
    const char* testoCasella;
};
// Entry order is tab order: SSTab4_Click uses the tab index as an index here. The entries with a
// box, three of them, must not outnumber the elements of ancheChiuse_.
const Scheda kSchede[] = {
    {PannelloOrdini::OrdiniFornitore, "Ordini fornitore", "RefreshOrdiniFor", "AncheOrdiniForSaldati",
     "anche ordini saldati"},
    {PannelloOrdini::Commesse, "Commesse", "RefreshCommesse", "AncheCommesseUt", "anche materiale già utilizzato"},
    {PannelloOrdini::OrdiniClienti, "Ordini clienti", "RefreshOrdiniCli", "AncheOrdiniCliSaldati",
     "anche ordini saldati"},
    {PannelloOrdini::OfferteClienti, "Offerte clienti", "RefreshOfferte", nullptr, nullptr},
    {PannelloOrdini::OfferteFornitori, "Offerte fornitori", "RefreshOffFor", nullptr, nullptr},
};

} // namespace

PannelloOrdiniProdotto::PannelloOrdiniProdotto(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    sstab4_ = new QvTab(this, QStringLiteral("SSTab4"));
    int caselle = 0;
    for (const Scheda& s : kSchede) {
        auto* pagina = new QWidget;
        auto* riga = new QHBoxLayout(pagina);
        auto* refresh = new QPushButton(QStringLiteral("refresh"), pagina);
        refresh->setObjectName(QLatin1String(s.refresh));
        riga->addWidget(refresh);
        connect(refresh, &QPushButton::clicked, this, [this, p = s.p] { Refresh(p); });
        if (s.casella) {
            auto* c = new QCheckBox(QString::fromUtf8(s.testoCasella), pagina);
            c->setObjectName(QLatin1String(s.casella));
            riga->addWidget(c);
            ancheChiuse_[caselle++] = c;
            connect(c, &QCheckBox::clicked, this, [this, p = s.p] { Refresh(p); });
        }
        riga->addStretch(1);
        sstab4_->addTab(pagina, QString::fromUtf8(s.caption));
    }
    layout->addWidget(sstab4_);
    griglia_ = new Grid(this, QStringLiteral("GrigliaVarie"));
    griglia_->setRicerca(false);
    griglia_->setFormattazione(false);
    griglia_->setDecimaliCurrency(4);
    griglia_->setLunMemo(40);
    griglia_->setAdattaColonne(true);
    layout->addWidget(griglia_, 1);
    // Connected last, since a Click reaches Refresh, which needs griglia_.
    connect(sstab4_, &QvTab::Click, this, [this] { SSTab4_Click(); });
}

void PannelloOrdiniProdotto::Carica(const QString& percorso) {
    griglia_->setDatabaseName(percorso);
}

void PannelloOrdiniProdotto::Chiude() {
    griglia_->ChiudeDb();
}

// The explicit refresh fills the grid whether or not setTab reports a change, for instance when
// the first tab was already current.
void PannelloOrdiniProdotto::MostraProdotto(const QString& cod, bool nuovo) {
    cod_ = cod;
    nuovo_ = nuovo;
    sstab4_->setTab(0);
    SSTab4_Click(); // never the previous item's rows
}

void PannelloOrdiniProdotto::SSTab4_Click() {
    Refresh(kSchede[sstab4_->currentIndex()].p);
}

// A box's element in ancheChiuse_ is found by counting the entries with a box before it, as the
// constructor stored them: two precede OrdiniClienti, so element 2 is read. Panels without a box
// pass false.
void PannelloOrdiniProdotto::Refresh(PannelloOrdini p) {
    bool ancheChiuse = false;
    int caselle = 0;
    for (const Scheda& s : kSchede) {
        if (s.p == p && s.casella)
            ancheChiuse = ancheChiuse_[caselle]->isChecked();
        if (s.casella)
            ++caselle;
    }
    const SorgenteOrdini sorgente = SorgentePannelloOrdini(p, cod_, nuovo_, ancheChiuse);
    griglia_->ChiudeDb();
    griglia_->setCampoIngresso(sorgente.chiave);
    griglia_->setCampoRitorno(sorgente.chiave);
    griglia_->setRecordSource(sorgente.sql, sorgente.parametri);
    griglia_->Refresh(true);
}

} // namespace items
