/*
 * Builds the item archive window and steers an item through opening, editing, saving, deleting,
 * copying and stepping to a neighbour. The constructor adds fields and panels to the pages that
 * FinestraArchivio provides; the methods after it take part when a card is shown, checked, stored
 * or closed. mostraScheda refreshes the panels for the card, the confirm methods settle barcode
 * and document-use questions, and memorizzato or eliminato finish with the scanned file and the
 * message. Between these calls state travels in members such as barcodeAccettato_, usiConfermati_,
 * sdoppiamento_, daAvantiIndietro_ and daVicino_, so the order in which they are set matters.
 */
#include "Contabilita/items/CodiciRiga.h"

#include "Contabilita/items/DocumentiProdotto.h"
#include "Contabilita/items/EliminazioneProdotto.h"
#include "Contabilita/items/FrameCodificaAutomatica.h"
#include "Contabilita/items/FunzioniCorrelate.h"
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/items/PannelloDistinta.h"
#include "Contabilita/items/PannelloFornitori.h"
#include "Contabilita/items/PannelloImmagini.h"
#include "Contabilita/items/PannelloListini.h"
#include "Contabilita/items/PannelloMagazzini.h"
#include "Contabilita/items/PannelloOrdiniProdotto.h"
#include "Contabilita/items/RegoleProdotti.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvScanCtrl/QvScanCtrl.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"

#include <QBoxLayout>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

namespace items {

using shell::nuovoPulsante;

namespace {

const QString kTainte = QStringLiteral("tainte");

windows::FinestraArchivio::Descrizione descrizioneProdotti() {
    windows::FinestraArchivio::Descrizione d;
    d.finestra = QStringLiteral("CodiciRiga");
    d.caption = QStringLiteral("Archivio Prodotti di magazzino e Codici per righe ddt/fatture");
    d.tabella = QStringLiteral("CodiciRiga");
    d.diritti = 30;
    d.nuovo = QStringLiteral("nuovo prodotto");
    d.prefisso = QStringLiteral("prodotto ");
    d.descr1 = QStringLiteral("DESCRIZIONE");
    d.sorgenteRt1 = QStringLiteral("ZCODICIRIGA"); // the look-up window lists the items
    return d;
}

Rt* codice(QWidget* pagina, const char* nome, const QString& caption, const QString& sorgente) {
    return shell::nuovaRicerca(pagina, QString::fromLatin1(nome), caption, sorgente,
                               {.descr1 = QStringLiteral("DESCRIZIONE"), .legato = true});
}

// A link to another window: a flat button, reached with Tab like any other.
QPushButton* collegamento(QWidget* padre, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QLatin1String(nome));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("text-align: left; color: palette(link); text-decoration: underline;"));
    return b;
}

} // namespace

CodiciRiga::CodiciRiga(Globale& ge, QWidget* parent) : FinestraArchivio(ge, descrizioneProdotti(), parent) {
    // Held as a function so that the way the uses window is run can be replaced; whatever stands
    // here must return true when the user confirmed and false otherwise.
    mostraEliminazione = [](EliminazioneProdotto& w) {
        w.exec();
        return w.confermato();
    };
    // The binoculars of Rt1 open the item look-up window.
    rt1()->setEventoBinocolo(true);
    connect(rt1(), &Rt::BinocoloClick, this,
            [this](bool filtra) { shell::FATT::ApreVisCodiciRiga(ge_, rt1(), filtra); });

    // Tab 0: the copy of an existing item.
    auto* sdoppia = nuovoPulsante(nullptr, "Sdoppia", QStringLiteral("Nuovo Da sdoppiamento"));
    pagina0()->addWidget(sdoppia);
    connect(sdoppia, &QPushButton::clicked, this, &CodiciRiga::Sdoppia_Click);

    // The order counts: creaFornitoriDistinta and collegaClassificazioni look up by name fields
    // that creaPaginaProdotto makes, and the tabs take their places in sstab2 as the methods
    // insert them.
    creaPaginaProdotto();
    creaFornitoriDistinta();
    creaMagazzino();
    creaFunzioniPagina0();
    collegaClassificazioni();
    creaAvantiIndietro();
}

void CodiciRiga::creaPaginaProdotto() {
    // Tab 1: the item.
    QWidget* pagina = paginaDati();
    auto* griglia = new QGridLayout(pagina);
    cod_ = windows::campoDati(pagina, "cod", QStringLiteral("Codice"));
    cod_->setMaiuscolo(true);
    cod_->setNomeCampoField(QStringLiteral("Cod"));
    cod_->setMaxLength(30);
    // The three descriptions, one to a tab.
    descrizioni_ = new QvTab(pagina, QStringLiteral("SSTab6"));
    for (const auto& [nome, scheda] :
         {std::pair{"Descrizione", "Descrizione"}, std::pair{"Descrizione1", "Descrizione 1"},
          std::pair{"Descrizione2", "Descrizione 2"}}) {
        auto* p = new QWidget;
        auto* d = windows::campoDati(p, nome, QString::fromLatin1(nome), 14);
        d->setMaxLength(250);
        (new QVBoxLayout(p))->addWidget(d);
        descrizioni_->addTab(p, QString::fromLatin1(scheda));
    }
    // Beside the code and the descriptions, made before the fields of the next rows for Tab's sake.
    scan_ = new brelano::QvScanCtrl(pagina);
    scan_->setObjectName(QStringLiteral("QvScanCtrl1"));
    QWidget* campi[] = {
        cod_,
        descrizioni_,
        windows::campoDati(pagina, "UM", QStringLiteral("unita di misura")),
        windows::campoDati(pagina, "Barcode", QStringLiteral("codice a barre")),
        windows::campoDati(pagina, "PosMag", QStringLiteral("posizione in magazzino")),
        codice(pagina, "CategoriaMag", QStringLiteral("categoria"), QStringLiteral("CategorieMag")),
        codice(pagina, "CategoriaMag2", QStringLiteral("categoria 2"), QStringLiteral("CategorieMag2")),
        codice(pagina, "GruppoMag", QStringLiteral("gruppo"), QStringLiteral("GruppiMag")),
        codice(pagina, "GruppoMag2", QStringLiteral("gruppo 2"), QStringLiteral("GruppiMag2")),
    };
    int i = 0;
    for (QWidget* w : campi) {
        // Two widgets to a row: number 3, the barcode, lands in row 1, column 1. After the nine
        // widgets i is 9, the last one sits in row 4, and the price box below goes to row 9 / 2 +
        // 1 = 5.
        griglia->addWidget(w, i / 2, i % 2,
                           w == cod_ ? Qt::AlignTop : Qt::Alignment()); // the code beside the first line
        ++i;
    }
    griglia->addWidget(scan_, 0, 2, Qt::AlignTop);

    QGroupBox* prezzi = creaPrezzi(pagina);
    griglia->addWidget(prezzi, i / 2 + 1, 0, 1, 2);
    griglia->setRowStretch(i / 2 + 1, 1);
}

// The item's selling data, and where it stands in the price lists.
QGroupBox* CodiciRiga::creaPrezzi(QWidget* pagina) {
    auto* prezzi = new QGroupBox(QStringLiteral("        Dati per fatture, ddt ed ordini clienti"), pagina);
    prezzi->setObjectName(QStringLiteral("FramePrezzi"));
    auto* lp = new QGridLayout(prezzi);
    // Assigned inside the array below, so that the field is created in its place in the Tab order
    // and can still be reached afterwards. The elements of a braced list are evaluated from left
    // to right, which is what makes creation follow the reading order.
    Rt* conto = nullptr;
    // Four to a row, made in the order Tab walks them: each price beside its discount, the campaign price beside its
    // discount and validity.
    QWidget* righePrezzi[][4] = {
        {windows::campoDati(prezzi, "Prezzo", QStringLiteral("Prezzo listino 1"), 4),
         windows::campoDati(prezzi, "Sc", QStringLiteral("sc%"), 7),
         windows::campoDati(prezzi, "Prezzo2", QStringLiteral("Prezzo listino 2"), 4),
         windows::campoDati(prezzi, "Sc2", QStringLiteral("sc%"), 7)},
        {windows::campoDati(prezzi, "Prezzo3", QStringLiteral("Prezzo listino 3"), 4),
         windows::campoDati(prezzi, "Sc3", QStringLiteral("sc%"), 7),
         windows::campoDati(prezzi, "PrezzoIva", QStringLiteral("Prezzo 4 incl.Iva"), 4),
         windows::campoDati(prezzi, "Ricarico", QStringLiteral("Prezzo 5 % ricarico"), 4)},
        {windows::campoDati(prezzi, "Prov", QStringLiteral("% provvigione"), 10),
         codice(prezzi, "CodIva", QStringLiteral("Codice Iva"),
                QStringLiteral("SELECT * FROM CodiciIva WHERE PercInd = 0")),
         conto = codice(prezzi, "Conto", QStringLiteral("Conto ricavi vendite"),
                        QStringLiteral("SELECT * FROM zConti WHERE CFP='P'")),
         nullptr},
        {windows::campoDati(prezzi, "CostoDigitato", QStringLiteral("CostoDigitato"), 4),
         windows::campoDati(prezzi, "DtAggPrezzi", QStringLiteral("Data aggiorn.prezzi"), 11), nullptr, nullptr},
        {windows::campoDati(prezzi, "PrezzoCampagna", QStringLiteral("Prezzo campagna"), 4),
         windows::campoDati(prezzi, "ScCampagna", QStringLiteral("Sc%"), 7),
         windows::campoDati(prezzi, "ValidDal", QStringLiteral("validità pr.camp. dal"), 11),
         windows::campoDati(prezzi, "ValidAl", QStringLiteral("al"), 11)},
    };
    int r = 0;
    for (const auto& riga : righePrezzi) {
        // A null cell leaves its column free. The revenue account spans two columns and so covers
        // the null that follows it; a widget put in that cell would overlap it.
        for (int c = 0; c < 4; ++c)
            if (riga[c])
                lp->addWidget(riga[c], r, c, 1, riga[c] == conto ? 2 : 1);
        ++r;
    }
    // After the five rows above r is 5: this label and the two fields share row 5, and the price
    // list panel takes row 6 with the spare height.
    lp->addWidget(new QLabel(QStringLiteral("campi da riportare su ddt e fatture (es. peso, colli, ...) : "), prezzi),
                  r, 0, 1, 2);
    lp->addWidget(windows::campoDati(prezzi, "Campo1", QStringLiteral("Campo1"), 4), r, 2);
    lp->addWidget(windows::campoDati(prezzi, "Campo2", QStringLiteral("Campo2"), 4), r, 3);
    // The revenue account's binoculars open the chart of accounts, plain accounts only.
    conto->setEventoBinocolo(true);
    connect(conto, &Rt::BinocoloClick, this, [this, conto] { shell::FATT::ApreVisPdc(ge_, conto, true); });
    listini_ = new PannelloListini(ge_, prezzi);
    lp->addWidget(listini_, r + 1, 0, 1, 4);
    lp->setRowStretch(r + 1, 1);
    return prezzi;
}

void CodiciRiga::creaFornitoriDistinta() {
    QWidget* pagina = paginaDati();
    // Suppliers and bill of materials, after the item's data; the typed cost taken from either shows in its field.
    fornitori_ = new PannelloFornitori(ge_);
    // The data page stays at index 0, the suppliers take 1 and the bill of materials 2; the code
    // further down that rewraps the page at index 0 relies on this.
    sstab2()->insertTab(1, fornitori_, QStringLiteral("fornitori"));
    // Under the supplier rows: the purchase unit and its conversion, stock minimum, reorder quantity, expiry days.
    auto* acquisto = new QWidget(fornitori_);
    auto* la = new QGridLayout(acquisto);
    la->setContentsMargins(0, 0, 0, 0);
    la->addWidget(windows::campoDati(acquisto, "UmA", QStringLiteral("UM acquisto")), 0, 0);
    conversioneA_ = windows::campoDati(acquisto, "ConversioneA", QStringLiteral("Fattore conversione (divisore)"), 4);
    la->addWidget(conversioneA_, 0, 1);
    la->addWidget(windows::campoDati(acquisto, "Scorta", QStringLiteral("Min.scorta (in u.m.interna)"), 4), 1, 0);
    la->addWidget(windows::campoDati(acquisto, "QMinRiordino", QStringLiteral("Riordino minimo"), 4), 1, 1);
    la->addWidget(windows::campoDati(acquisto, "ggScad", QStringLiteral("n.giorni per calcolo data scadenza"), 10), 2,
                  0);
    fornitori_->layout()->addWidget(acquisto);
    // A barcode another item has is questioned on leaving the field; No takes the user back to it.
    auto* barcode = pagina->findChild<IDati*>(QStringLiteral("Barcode"));
    connect(barcode, &IDati::LostFocus, this, [this, barcode] {
        const QString codice = barcode->Value().toString();
        // The stored code goes along with the barcode to tell the item being edited from the
        // others. It is the stored one because the code in the field may have been changed without
        // being saved yet.
        const QString usato =
            RegoleProdotti(ge_, *dbDitta()).BarcodeUsato(codice, windows::RegoleCodici::codiceDi(memorizzata()));
        // The question comes up only if usato has text, since && stops at an empty one. A Yes is
        // remembered by condivideBarcode, which lets the save accept the same barcode.
        if (!usato.isEmpty() && !condivideBarcode(usato + QStringLiteral("\nproseguo ugualmente"), codice))
            barcode->setFocus();
    });
    // A conversion factor divides: never 0.
    connect(conversioneA_, &IDati::LostFocus, this, [this] {
        if (conversioneA_->Value().value<Money>().isZero())
            conversioneA_->setValue(QVariant::fromValue(Money::fromUnits(1)));
    });
    sstab2()->setTabText(0, QStringLiteral("anagrafica e dati fatture"));
    distinta_ = new PannelloDistinta(ge_);
    sstab2()->insertTab(2, distinta_, QStringLiteral("distinta base"));
    // Evaluated when the panel calls it, so it follows the card that is open at that moment and
    // gives the code as stored, not one still being typed.
    distinta_->codiceMemorizzato = [this] { return windows::RegoleCodici::codiceDi(memorizzata()); };
    // Both panels report a cost through this one handler, which writes it into the CostoDigitato
    // field of the card; it becomes part of the item with the next save.
    const auto costo = [this](const Money& c) {
        shell::impostaValoreCampo(campo(QStringLiteral("CostoDigitato")), QVariant::fromValue(c));
    };
    connect(fornitori_, &PannelloFornitori::costoDigitato, this, costo);
    connect(distinta_, &PannelloDistinta::costoDigitato, this, costo);
    connect(distinta_, &PannelloDistinta::apriDistinta, this, &CodiciRiga::ApriDB_Click);
    // The cost typed shows beside the cost update from the bill of materials.
    auto* costoDigitato = paginaDati()->findChild<IDati*>(QStringLiteral("CostoDigitato"));
    connect(costoDigitato, &IDati::LostFocus, this,
            [this, costoDigitato] { distinta_->setCostoDigitato(costoDigitato->Value().value<Money>()); });
    // Room across for the panels' grids. Down, the item's many fields scroll within their page, so that the window
    // fits a laptop's screen; the window never shrinks below what the other pages need, or their fields would lie
    // over each other.
    sstab1()->setMinimumWidth(880);
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
    {
        // removeTab takes the page out without deleting it, so the same widget can go back inside
        // a scroll area. The caption has to be read before the removal, and inserting at 0 puts
        // the suppliers and the bill of materials back at 1 and 2.
        QWidget* anagrafica = sstab2()->widget(0);
        const QString caption = sstab2()->tabText(0);
        sstab2()->removeTab(0);
        sstab2()->insertTab(0, shell::scorrevole(anagrafica), caption);
    }
}

void CodiciRiga::creaMagazzino() {
    // The stock by warehouse, the movement history and the lists of documents of the open item.
    auto* magazzino = new QWidget;
    auto* lm = new QVBoxLayout(magazzino);
    // The panel gets a function instead of values: it reads the code, description and unit from
    // the card whenever it asks, including changes not yet saved, and learns whether the record is
    // new.
    pannelloMagazzini_ = new PannelloMagazzini(
        ge_,
        [this] {
            return PannelloMagazzini::Prodotto{cod_->Value().toString(),
                                               digitata().value(QStringLiteral("Descrizione")).toString(),
                                               digitata().value(QStringLiteral("UM")).toString(), nuovoRecord()};
        },
        magazzino);
    lm->addWidget(pannelloMagazzini_, 1);
    sstab2()->addTab(magazzino, QStringLiteral("situaz.magazzino"));
    situazione_ = magazzino;
    // The stock is worked out on entering its tab, not with the card. While vaiA opens a neighbour
    // daVicino_ is set and this handler stays quiet; vaiA asks for the stock itself once the card
    // is there.
    connect(sstab2(), &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == sstab2()->indexOf(situazione_) && schedaAperta() && !daVicino_)
            pannelloMagazzini_->MostraProdotto();
    });
    ordini_ = new PannelloOrdiniProdotto;
    sstab2()->addTab(ordini_, QStringLiteral("ordini, commesse, offerte"));

    // Links to the lots of this item.
    auto* lotti = new QHBoxLayout;
    for (auto [nome, testo] : {std::pair{"Label21", "Apri esistenza suddivisa per lotto"},
                               std::pair{"Label99", "Apri tracciabilità e rintracciabilità"}}) {
        auto* link = collegamento(magazzino, nome, QString::fromUtf8(testo));
        // dopoCaricamento reads this property to disable links whose window is not registered. A
        // link without it is left as it is.
        link->setProperty("finestra", QString::fromLatin1(qstrcmp(nome, "Label21") == 0 ? "StProdotti" : "StLotti"));
        lotti->addWidget(link);
        connect(link, &QPushButton::clicked, this, [this, n = QByteArray(nome)] {
            const QString cod = cod_->Value().toString();
            if (n == "Label21")
                ApreEsistenzaPerLotto(ge_, cod);
            else
                ApreTracciabilita(ge_, cod);
        });
    }
    lotti->addStretch(1);
    lm->addLayout(lotti);

    // Picture and document: names stored on the item, files in the company's folders, opened by the desktop.
    immagini_ = new PannelloImmagini(ge_);
    sstab2()->addTab(immagini_, QStringLiteral("immagini/documenti"));
    // The folder settings go in the window's own layout, outside the tabs, because sstab1 is
    // hidden while they are open and would hide them too.
    layout()->addWidget(immagini_->frameCartelle());
    connect(immagini_, &PannelloImmagini::impostazioniCartelle, this,
            [this](bool aperte) { sstab1()->setVisible(!aperte); });
}

void CodiciRiga::creaFunzioniPagina0() {
    // Tab 0: the automatic numbering and the links to the other item windows.
    auto* codifica =
        nuovoPulsante(nullptr, "PCodificaAutomatica", QStringLiteral("Impostazioni per codifica automatica"));
    pagina0()->addWidget(codifica);
    codifica_ = new FrameCodificaAutomatica(ge_, this);
    layout()->addWidget(codifica_);
    connect(codifica, &QPushButton::clicked, this, [this] {
        // The tabs are disabled for as long as the numbering frame is open; its chiuso signal
        // enables them again, so each way of closing the frame has to emit it.
        sstab1()->setEnabled(false);
        codifica_->show();
        codifica_->findChild<QRadioButton*>()->setFocus();
    });
    connect(codifica_->findChild<QPushButton*>(QStringLiteral("ConfermaCodifica")), &QPushButton::clicked, this,
            [this] { codifica_->ConfermaCodifica_Click(*dbDitta()); });
    connect(codifica_, &FrameCodificaAutomatica::chiuso, this, [this] { sstab1()->setEnabled(true); });
    auto* frame1 = new QGroupBox(QStringLiteral("funzioni correlate"));
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* lf = new QGridLayout(frame1);
    int n = 0;
    for (const FunzioneCorrelata& fc : FunzioniCorrelate()) {
        auto* link = collegamento(frame1, fc.controllo, QString::fromUtf8(fc.caption));
        lf->addWidget(link, n / 2, n % 2);
        ++n;
        link->setProperty("finestra", QString::fromLatin1(fc.finestra));
        // The handler keeps a reference to fc, not a copy, so the list that FunzioniCorrelate()
        // returns has to outlive this window.
        connect(link, &QPushButton::clicked, this, [this, &fc] { ApreFunzioneCorrelata(ge_, fc); });
    }
    pagina0()->addWidget(frame1);
    pagina0()->addStretch(1);
}

void CodiciRiga::collegaClassificazioni() {
    // The classification fields open their code tables from their "..." button.
    for (auto [campo, finestra] :
         {std::pair{"CategoriaMag", "CategorieMag"}, std::pair{"CategoriaMag2", "CategorieMag2"},
          std::pair{"GruppoMag", "GruppiMag"}, std::pair{"GruppoMag2", "GruppiMag2"}}) {
        auto* rt = paginaDati()->findChild<Rt*>(QLatin1String(campo));
        rt->setGeneraEventoLibero(QStringLiteral("Archivio Categorie Magazzino"));
        connect(rt, &Rt::EventoLibero, this, [this, f = QString::fromLatin1(finestra)] { ApreTabellaCodici(ge_, f); });
    }
}

void CodiciRiga::creaAvantiIndietro() {
    // "<" and ">": save, then the previous or next item; beside Conferma and Elimina, in that order for Tab.
    QPushButton* elimina = pulsante(QStringLiteral("Elimina"));
    // This relies on the shape of the base window: the first item in the layout of the button's
    // parent must be the box layout that holds Elimina. If that arrangement changes, the cast or
    // the index below no longer finds the place.
    auto* riga = qobject_cast<QBoxLayout*>(elimina->parentWidget()->layout()->itemAt(0)->layout());
    indietro_ = nuovoPulsante(elimina->parentWidget(), "Indietro", QStringLiteral("<"));
    indietro_->setToolTip(QStringLiteral("Conferma e passa all'elemento precedente"));
    avanti_ = nuovoPulsante(elimina->parentWidget(), "Avanti", QStringLiteral(">"));
    avanti_->setToolTip(QStringLiteral("Conferma e passa all'elemento successivo"));
    // The index of Elimina is looked up again for the second button, and +1 then +2 gives Elimina,
    // "<", ">".
    riga->insertWidget(riga->indexOf(elimina) + 1, indietro_);
    riga->insertWidget(riga->indexOf(elimina) + 2, avanti_);
    setTabOrder(elimina, indietro_);
    setTabOrder(indietro_, avanti_);
    connect(indietro_, &QPushButton::clicked, this, &CodiciRiga::Indietro_Click);
    connect(avanti_, &QPushButton::clicked, this, &CodiciRiga::Avanti_Click);
}

// Asks whether two items may share a barcode and remembers the answer. Yes stores the barcode
// itself, not a plain flag, so the consent covers that value and not another one typed later; No
// also withdraws an earlier consent.
bool CodiciRiga::condivideBarcode(const QString& domanda, const QString& barcode) {
    const bool si = platform::dialogs().message(domanda, ge_.captionPrincipale(), platform::Buttons::YesNo,
                                                platform::Icon::None, 1) == platform::Answer::Yes;
    barcodeAccettato_ = si ? barcode : QString();
    return si;
}

std::unique_ptr<windows::RegoleCodici> CodiciRiga::creaRegole(Mdb& db) {
    // The rules receive two functions, so they see the supplier rows and the accepted barcode as
    // they are when the rules ask, not as they were when the rules were created.
    return CreaRegoleCodiciRiga(
        ge_, db, [this] { return SchedeFornitori(fornitori_->righe()); }, [this] { return barcodeAccettato_; });
}

void CodiciRiga::dopoCaricamento(const QString& percorso) {
    pannelloMagazzini_->Carica(*dbDitta(), percorso, QStringLiteral("CodiciRiga"));
    fornitori_->Carica(*dbDitta(), percorso);
    listini_->Carica(*dbDitta(), percorso);
    distinta_->Carica(*dbDitta());
    ordini_->Carica(percorso);
    // The stored number of digits goes into the frame; mostraScheda later takes a value of 0 there
    // as numbering by hand and leaves the code field open.
    codifica_->setCifre(
        ge_.readinifile(QStringLiteral("config"), QStringLiteral("CodificaProdottiAutomatica"), ge_.dbx).toInt());
    immagini_->CaricaCartelle();
    // A link to a window the program does not have is shown disabled.
    for (QPushButton* link : findChildren<QPushButton*>())
        if (const QVariant f = link->property("finestra"); f.isValid())
            link->setEnabled(ge_.FormRegistrata(f.toString()));
    // The picture tab is offered only to a company that asks for it; to the others it is not shown at all.
    if (ge_.readinifile(QStringLiteral("config"), QStringLiteral("Imm_Ass_CodiciRiga"), ge_.dbx).toInt() == 0) {
        const int tab = sstab2()->indexOf(immagini_);
        sstab2()->setTabEnabled(tab, false);
        sstab2()->setTabVisible(tab, false);
    }
}

// With automatic numbering the code field is disabled and could not take the focus, so typing
// starts at the description.
QWidget* CodiciRiga::primoCampo() const {
    return cod_->isEnabled() ? static_cast<QWidget*>(cod_)
                             : paginaDati()->findChild<QWidget*>(QStringLiteral("Descrizione"));
}

QString CodiciRiga::captionScheda() const {
    if (nuovoRecord())
        return FinestraArchivio::captionScheda();
    const QString descrizione = shell::valoreCampo(campo(QStringLiteral("Descrizione"))).toString();
    // The description may run over several lines and the caption takes the first: "Vite\nzincata"
    // adds "Vite".
    return FinestraArchivio::captionScheda() + u' ' + descrizione.section(u'\n', 0, 0);
}

// Brings the whole window in line with the card just shown, be it an existing item, a new one or a
// copy. The panels are refreshed first, from the code in the field; then a copy receives its
// model's values and returns, and what is left decides whether the code is typed or proposed.
void CodiciRiga::mostraScheda() {
    // Consent to share a barcode belongs to the card it was given on and must not pass to the next
    // one.
    barcodeAccettato_.clear();
    pannelloMagazzini_->AzzeraProdotto();
    // A new card ends the stepping with "<" and ">", so that its save goes through the base
    // handler in memorizzato again.
    if (nuovoRecord())
        daAvantiIndietro_ = false;
    indietro_->setVisible(!nuovoRecord());
    avanti_->setVisible(!nuovoRecord());
    immagini_->MostraProdotto();
    const QString codice = cod_->Value().toString();
    fornitori_->MostraProdotto(codice, nuovoRecord());
    listini_->CaricaListiniProdotto(codice, nuovoRecord());
    distinta_->CaricaDistintaProdotto(codice);
    ordini_->MostraProdotto(codice, nuovoRecord());
    descrizioni_->setCurrentIndex(0);
    // The factor is a divisor, so a new item starts at 1. A copy may replace it below with its
    // model's value, which is why this comes first.
    if (nuovoRecord())
        conversioneA_->setValue(QVariant::fromValue(Money::fromUnits(1)));
    // A duplicate keeps the model's document to start from; its save stores it under the new item.
    if (!sdoppiamento_)
        scan_->Init(&ge_, QStringLiteral("Prodotti"), 0, nuovoRecord() ? 0 : idDi(codice));
    if (sdoppiamento_) {
        // The copy takes the model's values and supplier rows; nothing bound to the model's identifier goes with it.
        for (auto it = modello_.cbegin(); it != modello_.cend(); ++it)
            if (QWidget* w = campo(it.key()))
                shell::impostaValoreCampo(w, it.value());
        // This has to follow MostraProdotto above, which has already set the supplier panel for
        // the new record; in the reverse order the model's rows would be at risk.
        fornitori_->MostraRighe(fornitoriModello_);
        // The copy applies to one card; the next new item must start without the model's values.
        sdoppiamento_ = false;
        cod_->setEnabled(true);
        return;
    }
    // The option shown locks the code; the stored setting gives the digits of the number proposed.
    cod_->setEnabled(codifica_->cifre() == 0);
    // An existing item keeps its code, and a field open for typing needs no proposal: what follows
    // is for a new item under automatic numbering.
    if (cod_->isEnabled() || !nuovoRecord())
        return;
    // The setting is read again because the frame may show an option that has not been stored. If
    // the stored value is 0 there is nothing to count with, and the field opens for typing.
    const int cifre =
        ge_.readinifile(QStringLiteral("config"), QStringLiteral("CodificaProdottiAutomatica"), ge_.dbx).toInt();
    if (cifre == 0) {
        cod_->setEnabled(true);
        return;
    }
    const CodiceProposto p = ProssimoCodiceAutomatico(*dbDitta(), cifre);
    // Without a number the user can still go on: the field opens for a code typed by hand and the
    // reason for the refusal is shown.
    if (p.codice.isEmpty()) {
        cod_->setEnabled(true);
        mostra(p.rifiuto);
        return;
    }
    cod_->setValue(p.codice);
}

// Settles with the user what the save depends on and returns false to stop it. The barcode comes
// first, then the documents that use the old code when the code changes. usiConfermati_ is cleared
// at the start so that an answer from an earlier attempt cannot carry over to this one.
bool CodiciRiga::confermaSalvataggio(const windows::Scheda& memorizzata, const windows::Scheda& digitata) {
    usiConfermati_ = false;
    const QString vecchio = windows::RegoleCodici::codiceDi(memorizzata);
    const QString nuovo = windows::RegoleCodici::codiceDi(digitata).trimmed();
    // A barcode the field's question never came for (a copied item): asked here, before anything is settled.
    if (!nuovo.isEmpty()) {
        RegoleProdotti regole(ge_, *dbDitta());
        // Passing on the consent already given at the field keeps the same question from being
        // asked twice.
        regole.AccettaBarcode(barcodeAccettato_);
        const QString domanda = regole.DomandaBarcode(memorizzata, digitata);
        if (!domanda.isEmpty() && !condivideBarcode(domanda, digitata.value(QStringLiteral("Barcode")).toString())) {
            sstab2()->setTab(0);
            campo(QStringLiteral("Barcode"))->setFocus();
            return false;
        }
    }
    // A new item, an unchanged code, or a code taken (the save refuses it): nothing to settle.
    if (vecchio.isEmpty() || nuovo.isEmpty() || vecchio == nuovo ||
        (vecchio.compare(nuovo, Qt::CaseInsensitive) != 0 &&
         ge_.Esiste(*dbDitta(), QStringLiteral("CodiciRiga"), QStringLiteral("Cod"), nuovo)))
        return true;
    // A change of case alone, such as ab1 to AB1, skips the existence check above, which would
    // otherwise be asking about the item's own code, and arrives here like any real change. If
    // nothing uses the old code, the save can go on without the window.
    if (RegoleProdotti(ge_, *dbDitta()).Utilizzi(vecchio).isEmpty())
        return true;
    EliminazioneProdotto w(ge_, *dbDitta(), vecchio, EliminazioneProdotto::Operazione::Modifica, nuovo, this);
    // The answer is kept beyond this method: memorizzato reads it to report the replacement.
    usiConfermati_ = mostraEliminazione(w);
    // After a refusal the old code returns to the field, while the other changes on the card stay.
    if (!usiConfermati_)
        cod_->setValue(vecchio);
    return usiConfermati_;
}

// A new record and an unused item need a plain question; an item that is in use goes through the
// window that lists where. Only that last path sets usiConfermati_, so eliminato mentions the
// documents just when they were involved.
bool CodiciRiga::confermaEliminazione(const windows::Scheda& memorizzata) {
    usiConfermati_ = false;
    const QString codice = windows::RegoleCodici::codiceDi(memorizzata);
    const auto chiede = [this](const QString& domanda) {
        return platform::dialogs().message(domanda, ge_.captionPrincipale(), platform::Buttons::YesNo,
                                           platform::Icon::None, 1) == platform::Answer::Yes;
    };
    if (nuovoRecord())
        return chiede(QStringLiteral("Conferma eliminazione nuovo codice ") + codice + u' ');
    if (RegoleProdotti(ge_, *dbDitta()).Utilizzi(codice).isEmpty())
        return chiede(QStringLiteral("Conferma eliminazione codice ") + codice + u' ');
    EliminazioneProdotto w(ge_, *dbDitta(), codice, EliminazioneProdotto::Operazione::Elimina, {}, this);
    usiConfermati_ = mostraEliminazione(w);
    return usiConfermati_;
}

int CodiciRiga::idDi(const QString& codice) {
    // A result that does not convert to a number becomes 0, the same value mostraScheda passes to
    // the scanner for a new record.
    return ge_.RicTabN(*dbDitta(), QStringLiteral("CodiciRiga"), QStringLiteral("Cod"), codice, QStringLiteral("ID"))
        .toInt();
}

void CodiciRiga::memorizzato(const windows::Scheda& prima, const windows::Scheda& salvata) {
    // The archived file follows the committed row, under the saved item's own identifier.
    const QString codice = windows::RegoleCodici::codiceDi(salvata).trimmed();
    const QString descrizione = salvata.value(QStringLiteral("Descrizione")).toString();
    // Looked up after the save because a new item had no identifier when the scanner was set up,
    // and a copy still had the one from the card before. It must be set before the image is saved,
    // or the file would go under the wrong item.
    scan_->ID = idDi(codice);
    scan_->ScannerSalvaImmagine(codice + u' ' + descrizione, ge_.DittaCorrente, QStringLiteral("Archivio prodotti"),
                                codice + QStringLiteral("\r\n") + descrizione);
    if (usiConfermati_)
        mostra(QStringLiteral("prodotto ") + windows::RegoleCodici::codiceDi(prima) +
               QStringLiteral(" SOSTITUITO con ") + windows::RegoleCodici::codiceDi(salvata).trimmed());
    usiConfermati_ = false;
    // After "<" or ">" the base handler is left out. The flag stays set on the neighbour that vaiA
    // opens, until the user opens an item directly or starts a new one.
    if (!daAvantiIndietro_)
        FinestraArchivio::memorizzato(prima, salvata);
}

void CodiciRiga::eliminato(const windows::Scheda& prima) {
    // A new record has no archived file to delete, but it may have a temporary scan, which is
    // removed in both cases.
    if (!nuovoRecord())
        scan_->ScannerEliminaImmagine();
    QFile::remove(scan_->NomeImmagineTmp);
    if (usiConfermati_)
        mostra(QStringLiteral("prodotto ") + windows::RegoleCodici::codiceDi(prima) +
               QStringLiteral(" ELIMINATO DAI DOCUMENTI"));
    usiConfermati_ = false;
    FinestraArchivio::eliminato(prima);
}

// Copies an item by opening the model, taking its values and supplier rows, closing it and
// starting a new card. The values must be taken while the model is open, since closing clears the
// supplier panel, and sdoppiamento_ must be set before Nuovo_Click, because mostraScheda reads it
// to fill the card.
void CodiciRiga::Sdoppia_Click() {
    const QString modello = rt1()->Value().toString();
    if (modello.isEmpty())
        return;
    Apri_Click();
    // Stops if the model did not open, or if opening led to a new record instead of an existing
    // item; there is nothing to copy then.
    if (!schedaAperta() || nuovoRecord())
        return;
    modello_ = digitata();
    modello_.remove(QStringLiteral("ID"));
    fornitoriModello_ = fornitori_->righe();
    ChiudeSchedaDati();
    sdoppiamento_ = true;
    Nuovo_Click();
    sstab1()->setTabText(1, QStringLiteral("nuovo da sdoppiamento prodotto ") + modello);
}

void CodiciRiga::Apri_Click() {
    // An opening by the user ends the stepping. When vaiA calls this method daVicino_ is set, and
    // the stepping goes on.
    if (!daVicino_)
        daAvantiIndietro_ = false;
    FinestraArchivio::Apri_Click();
}

// A supplier row still being edited holds the window back, so that its contents are not lost.
bool CodiciRiga::puoProseguire() {
    return !fornitori_->RigaAperta();
}

void CodiciRiga::dopoChiusura() {
    fornitori_->Azzera();
    listini_->ChiudeRiga();
}

void CodiciRiga::Form_Unload() {
    pannelloMagazzini_->Scarica();
    FinestraArchivio::Form_Unload();
    fornitori_->Chiude();
    listini_->Chiude();
    ordini_->Chiude();
}

// Saves the item and hands its code to the bill of materials window. An item not yet stored is
// turned away, since that window works with codes from the archive.
void CodiciRiga::ApriDB_Click() {
    if (nuovoRecord()) {
        mostra(QStringLiteral("bisogna prima confermare l'inserimento del prodotto"));
        return;
    }
    Conferma_Click();
    // A save that stopped keeps the item here: its bill of materials is not handed over.
    if (schedaAperta())
        return;
    const QString codice = rt1()->Value().toString(); // as saved
    QWidget* db = ge_.ApreForm(QStringLiteral("DistintaBase"), 0, {}, 0);
    if (!db)
        return;
    if (auto* t = db->findChild<QTabWidget*>(QStringLiteral("SSTab1")))
        t->setCurrentIndex(0);
    const bool haDistinta = ge_.Esiste(*dbDitta(), QStringLiteral("Db_r"), QStringLiteral("Cod"), codice);
    // An item that already has rows in Db_r goes into Rt3 and one without into Rt2. If the window
    // has no field of that name, it is still brought to the front.
    if (QWidget* campo = db->findChild<QWidget*>(haDistinta ? QStringLiteral("Rt3") : QStringLiteral("Rt2")))
        shell::impostaValoreCampo(campo, codice);
    db->activateWindow();
}

void CodiciRiga::Avanti_Click() {
    vaiA(true);
}

void CodiciRiga::Indietro_Click() {
    vaiA(false);
}

// Saves the open item and moves to the one before or after it, keeping the same inner tab. The
// flag is set before Conferma_Click because memorizzato reads it during that save, and the tab is
// noted before the card closes.
void CodiciRiga::vaiA(bool successivo) {
    daAvantiIndietro_ = true;
    const int tab = sstab2()->currentIndex();
    Conferma_Click();
    // A save that stopped keeps the item open with its changes: nothing moves.
    if (schedaAperta())
        return;
    const QString vicino = CodiceVicino(*dbDitta(), rt1()->Value().toString(), successivo);
    // At either end of the archive there is no neighbour: the item has been saved and its card
    // stays closed.
    if (vicino.isEmpty())
        return;
    rt1()->setValue(vicino);
    {
        // Set for the length of this block and restored on leaving it, even by an exception. It
        // tells Apri_Click to keep the stepping going and the tab handler not to load the stock
        // while the card is still being filled.
        const QScopedValueRollback interno(daVicino_, true);
        Apri_Click();
    }
    if (schedaAperta()) {
        sstab2()->setCurrentIndex(tab);
        // setCurrentIndex emits nothing if the tab is already the current one, so the stock of the
        // new item has to be asked for here.
        if (tab == sstab2()->indexOf(situazione_))
            pannelloMagazzini_->MostraProdotto();
    }
}

} // namespace items
