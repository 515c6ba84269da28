/*
 * Shows which price lists hold a row for the current item and which do not, and edits or adds that
 * row. Carica must come first, because it sets the database that the later reads and writes go
 * through. CaricaListiniProdotto then stores the item code and fills both tabs. A double click in
 * either tab leads, after some checks, to apreRiga, which fills the row frame.
 * ConfermaAggListino_Click reads the frame back, writes the row and reloads both tabs, so the item
 * moves from one to the other after an insert.
 */
#include "Contabilita/items/PannelloListini.h"

#include "Contabilita/items/ListiniProdotto.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/windows/FinestraArchivio.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace items {

using shell::nuovoPulsante;

namespace {

// One key serves both the open-window check and the opening of that window, so the two cannot
// drift apart.
const QString kFinestraListini = QStringLiteral("Listini");

// Turns a database or field value into Money. A value that is already Money is returned as it is,
// without a detour through double. Null, or a value missing from a map, becomes zero, so an empty
// Sc2 column shows as 0. Other types go through double: 12.5 becomes Money::fromDouble(12.5), and
// text that is not a number counts as 0.
Money importo(const QVariant& v) {
    if (v.metaType().id() == qMetaTypeId<Money>())
        return v.value<Money>();
    return v.isNull() ? Money() : Money::fromDouble(v.toDouble());
}

} // namespace

// Builds the two tabs and the hidden row frame. The names given to the frame's fields are more
// than labels: apreRiga and ConfermaAggListino_Click find the fields by these names and use the
// result without a null check, so a renamed field must be renamed there too.
PannelloListini::PannelloListini(Globale& ge, QWidget* parent) : QWidget(parent), ge_(ge) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("per creare nuovi listini: "), this));
    auto* apre = nuovoPulsante(this, "Command17", QStringLiteral("apro l'archivio listini "));
    riga->addWidget(apre);
    riga->addStretch(1);
    layout->addLayout(riga);
    sstab5_ = new QvTab(this, QStringLiteral("SSTab5"));
    auto* t0 = new QWidget;
    auto* l0 = new QVBoxLayout(t0);
    gridListini_ = new Grid(t0, QStringLiteral("GridListini"));
    gridListini_->setRicerca(false);
    gridListini_->setFormattazione(false);
    gridListini_->setDecimaliCurrency(4);
    // The value handed over by Trovato is the list's code from this column, and it is what the row
    // query later uses as its key.
    gridListini_->setCampoIngresso(QStringLiteral("Listino"));
    gridListini_->setCampoRitorno(QStringLiteral("Listino"));
    l0->addWidget(gridListini_, 1);
    l0->addWidget(new QLabel(QStringLiteral("doppio click nella griglia per modificare i prezzi sul listino"), t0));
    sstab5_->addTab(t0, QStringLiteral("Listini dove è inserito il prodotto"));
    auto* t1 = new QWidget;
    auto* l1 = new QVBoxLayout(t1);
    listNoListino_ = new QListWidget(t1);
    listNoListino_->setObjectName(QStringLiteral("ListNoListino"));
    l1->addWidget(listNoListino_, 1);
    l1->addWidget(new QLabel(QStringLiteral("doppio click nell'elenco per aggiungere il prodotto sul listino "), t1));
    sstab5_->addTab(t1, QStringLiteral("Listini dove non è inserito il prodotto"));
    sstab5_->setMinimumHeight(150);
    layout->addWidget(sstab5_, 1);

    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("FrameRigaListino"));
    auto* g = new QGridLayout(frame_);
    modo_ = new QLabel(frame_);
    modo_->setObjectName(QStringLiteral("LabelModInsListino"));
    listino_ = new QLabel(frame_);
    listino_->setObjectName(QStringLiteral("listino"));
    g->addWidget(modo_, 0, 0);
    g->addWidget(listino_, 0, 1);
    auto* chiudi = nuovoPulsante(frame_, "Command9", QStringLiteral("X"));
    chiudi->setToolTip(QStringLiteral("chiude senza aggiornare il listino"));
    g->addWidget(chiudi, 0, 4);
    g->addWidget(windows::campoDati(frame_, "PrezzoLis", QStringLiteral("Prezzo"), 4, false), 1, 0);
    g->addWidget(windows::campoDati(frame_, "Sc1Lis", QStringLiteral("Sc%"), 2, false), 1, 1);
    g->addWidget(windows::campoDati(frame_, "Sc2Lis", QString(), 2, false), 1, 2);
    g->addWidget(windows::campoDati(frame_, "Sc3Lis", QString(), 2, false), 1, 3);
    g->addWidget(windows::campoDati(frame_, "ProvLis", QStringLiteral("%provv."), 4, false), 1, 4);
    auto* rif = windows::campoDati(frame_, "CodPrCliLis", QStringLiteral("riferimento cliente"), 12, false);
    rif->setMaxLength(18);
    g->addWidget(rif, 2, 0, 1, 2);
    auto* conferma = nuovoPulsante(frame_, "ConfermaAggListino", QStringLiteral("Conferma aggiornamento listino"));
    g->addWidget(conferma, 2, 2, 1, 3);
    layout->addWidget(frame_);
    frame_->hide();
    // Pairs grid columns with the frame fields that edit the same values. It has to run after the
    // fields have been created, since they are given by name.
    shell::decimaliDaiCampi(
        *gridListini_, *frame_,
        {{"Prezzo", "PrezzoLis"}, {"Sc1", "Sc1Lis"}, {"Sc2", "Sc2Lis"}, {"Sc3", "Sc3Lis"}, {"Prov", "ProvLis"}});

    connect(gridListini_, &Grid::Trovato, this, [this](const QVariant& v) { GridListini_Trovato(v); });
    // itemActivated also answers the Enter key, and on some desktops a single click, so the
    // handler can run without a double click.
    connect(listNoListino_, &QListWidget::itemActivated, this, [this] { ListNoListino_DblClick(); });
    connect(conferma, &QPushButton::clicked, this, &PannelloListini::ConfermaAggListino_Click);
    connect(chiudi, &QPushButton::clicked, this, &PannelloListini::ChiudeRiga);
    // A click on the tabs drops an edit in progress, because the open frame belongs to the row
    // chosen in the tab being left.
    connect(sstab5_, &QvTab::Click, this, [this] { ChiudeRiga(); });
    connect(apre, &QPushButton::clicked, this, &PannelloListini::Command17_Click);
}

// Keeps a pointer to the caller's database, which must therefore stay open as long as the panel is
// in use. The grid gets the path instead. No rows are read until CaricaListiniProdotto.
void PannelloListini::Carica(Mdb& ditta, const QString& percorso) {
    ditta_ = &ditta;
    gridListini_->setDatabaseName(percorso);
}

// Releases the grid's hold on the database. The Mdb itself belongs to the caller and is not closed
// here.
void PannelloListini::Chiude() {
    gridListini_->ChiudeDb();
}

// The code and the nuovo flag are kept because the double clicks and the confirmation use them
// later. After a write the method is called with cod_ itself, which makes the assignment below a
// harmless self-assignment.
void PannelloListini::CaricaListiniProdotto(const QString& cod, bool nuovo) {
    platform::WaitCursor attesa;
    cod_ = cod;
    nuovo_ = nuovo;
    gridListini_->setRecordSource(SorgenteListiniProdotto(), {cod});
    gridListini_->Refresh(true);
    listNoListino_->clear();
    listNoListino_->addItems(ListiniSenzaProdotto(*ditta_, cod));
    // A frame left open would show values of the previous item, while a confirmation would write
    // them under the new code.
    ChiudeRiga();
}

// Hides the frame but leaves its contents. That is enough, since apreRiga refills the labels and
// the six fields before showing it again.
void PannelloListini::ChiudeRiga() {
    frame_->hide();
}

// The price-list window keeps its open list's rows apart and stores them back: a row written here meanwhile would
// be lost, so no row is touched while it is open.
bool PannelloListini::listiniAperti() {
    if (!ge_.FormAperta(kFinestraListini))
        return false;
    platform::dialogs().message(QStringLiteral("è necessario chiudere la finestra 'Archivio Listini' per poter "
                                               "modificare i listini dall'archivio prodotti"),
                                ge_.captionPrincipale());
    // True means the caller must stop; the user has already been told why.
    return true;
}

// Anything but an explicit Yes counts as a refusal.
bool PannelloListini::chiede(const QString& domanda) {
    return platform::dialogs().message(domanda, ge_.captionPrincipale(), platform::Buttons::YesNo,
                                       platform::Icon::None, 1) == platform::Answer::Yes;
}

// The question comes last, so the user is not asked to confirm a change that an open window or
// missing rights would block.
void PannelloListini::GridListini_Trovato(const QVariant& listino) {
    if (listiniAperti())
        return;
    if (!ge_.dirittiSufficienti(kDirittiListini))
        return;
    if (!chiede(QStringLiteral("vuoi modificare prezzo, sconti ecc. sul listino ") + listino.toString()))
        return;
    apreRiga(listino.toString(), true);
}

void PannelloListini::ListNoListino_DblClick() {
    QListWidgetItem* scelto = listNoListino_->currentItem();
    if (!scelto)
        return;
    // The flag comes from the last load. An unconfirmed item is turned away before the rights
    // check and the question.
    if (nuovo_) {
        platform::dialogs().message(QStringLiteral("per aggiunger un nuovo prodotto su di un listino è necessario "
                                                   "prima confermare il nuovo prodotto"),
                                    ge_.captionPrincipale());
        return;
    }
    if (!ge_.dirittiSufficienti(kDirittiListini))
        return;
    if (!chiede(QStringLiteral("vuoi aggiungere sul listino ") + scelto->text() + QStringLiteral(" il prodotto ") +
                cod_ + QStringLiteral(" con relativo prezzo, sconti, ecc.")))
        return;
    apreRiga(scelto->text(), false);
}

// Fills and shows the frame. The text put in modo_ is also the state that tells
// ConfermaAggListino_Click whether to update or insert.
void PannelloListini::apreRiga(const QString& listino, bool modifica) {
    const auto campo = [this](const char* nome) { return frame_->findChild<IDati*>(QString::fromLatin1(nome)); };
    modo_->setText(modifica ? QStringLiteral("Modifica listino") : QStringLiteral("Inserisci nel listino"));
    listino_->setText(listino);
    QVariantMap valori;
    if (modifica) {
        // The list goes into Cod and the item into CodiceRiga. If the item has several rows on the
        // list, the first by Posi, then Num, is shown.
        auto rs = ditta_->OpenRecordSet(QStringLiteral("SELECT Prezzo, Sc1, Sc2, Sc3, Prov, CodPrCli FROM Listini_R "
                                                       "WHERE Cod = ? AND CodiceRiga = ? ORDER BY Posi, Num"),
                                        {listino, cod_}, true);
        if (!rs->Eof())
            for (const char* c : {"Prezzo", "Sc1", "Sc2", "Sc3", "Prov", "CodPrCli"})
                valori.insert(QLatin1String(c), rs->value(QLatin1String(c)));
        rs->mClose();
    }
    // When adding, or when no row was found, valori is empty and importo turns each missing value
    // into zero, so nothing remains from the previous edit.
    for (auto [nome, colonna] : {std::pair{"PrezzoLis", "Prezzo"}, std::pair{"Sc1Lis", "Sc1"},
                                 std::pair{"Sc2Lis", "Sc2"}, std::pair{"Sc3Lis", "Sc3"}, std::pair{"ProvLis", "Prov"}})
        campo(nome)->setValue(QVariant::fromValue(importo(valori.value(QLatin1String(colonna)))));
    campo("CodPrCliLis")->setValue(valori.value(QStringLiteral("CodPrCli")).toString());
    // Shown before the focus is set, so that the price field is visible when it receives it.
    frame_->show();
    campo("PrezzoLis")->setFocus();
}

// Repeats the open-window and rights checks, because the frame can stay open while the user opens
// the price-list window with the button above.
void PannelloListini::ConfermaAggListino_Click() {
    if (listiniAperti())
        return;
    if (!ge_.dirittiSufficienti(kDirittiListini))
        return;
    const auto campo = [this](const char* nome) {
        return importo(frame_->findChild<IDati*>(QString::fromLatin1(nome))->Value());
    };
    // The values are matched by position. The three discounts have the same type, so swapping two
    // of them would compile and store them in the wrong columns.
    const ValoriListino v{campo("PrezzoLis"), campo("Sc1Lis"), campo("Sc2Lis"), campo("Sc3Lis"), campo("ProvLis"),
                          frame_->findChild<IDati*>(QStringLiteral("CodPrCliLis"))->Value().toString()};
    // Tells "Modifica listino" from "Inserisci nel listino" by the caption set in apreRiga. A
    // change to that wording must keep this test true for updates and false for inserts.
    const bool modifica = modo_->text().contains(QLatin1String("Modifica"));
    quendal::Esito e;
    {
        // The inner block ends the wait cursor before a message can appear.
        platform::WaitCursor attesa;
        e = modifica ? ModificaRigaListino(ge_, *ditta_, listino_->text(), cod_, v, QDate::currentDate())
                     : InserisceRigaListino(ge_, *ditta_, listino_->text(), cod_, v, QDate::currentDate());
    }
    // A set result means the write was refused or failed. The frame stays open with the typed
    // values, so the user can correct them and confirm again; an empty message stops without a
    // box.
    if (e) {
        if (!e->messaggio.isEmpty())
            platform::dialogs().message(e->messaggio, ge_.captionPrincipale());
        return;
    }
    // Reads both tabs again and closes the frame. Going to the first tab then shows the row just
    // written.
    CaricaListiniProdotto(cod_, nuovo_);
    sstab5_->setTab(0);
}

// Asks for the same rights as editing a row from this panel.
void PannelloListini::Command17_Click() {
    ge_.ApreForm(kFinestraListini, 8, {}, kDirittiListini);
}

} // namespace items
