// The rows page of the open document: the row sources, the rows grid, the totals with the withholdings, and the row
// editor that takes their place while a row is open.
#include "Contabilita/documents/FattureCli.h"

#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/FattureCliInterno.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/Impostazioni.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/WaitCursor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>
#include <tuple>

namespace documents {

using fatturecli::kRighe;
using fatturecli::kTotali;
using shell::nuovoPulsante;

// Lays out the page where rows are listed and edited, and keeps fontiRighe_, grigliaRighe_ and
// frameTotali_ out of sight while the row editor frameRiga_ is shown. A field event in the editor
// follows one path: leggeRiga takes the fields into the model, an operation of doc_ computes,
// caricaRiga writes the result back. Showing or hiding frameRiga_ drives the swap through
// eventFilter and editorRiga, so code that opens or closes the editor need not touch the list.
// tastoRiga sees the editor's keys first, and what it declines goes on to the base class
// FinestraRighe.
QWidget* FattureCli::creaRighe() {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    // The row sources make way for the row editor while a row is open.
    fontiRighe_ = new QWidget(p);
    fontiRighe_->setObjectName(QStringLiteral("FrameFontiRighe"));
    auto* pulsanti = new QGridLayout(fontiRighe_);
    pulsanti->setContentsMargins(0, 0, 0, 0);
    auto* nuovaRiga = creaNuovaRiga(p);
    nuovaRiga->setText(QStringLiteral("   &Nuova Riga"));
    pulsanti->addWidget(nuovaRiga, 0, 0);
    esistenzaNegativa_ = new QCheckBox(QStringLiteral("Segnalo Esistenza Negativa"), p);
    esistenzaNegativa_->setObjectName(QStringLiteral("EsistenzaNegativa"));
    pulsanti->addWidget(esistenzaNegativa_, 0, 1);
    // The row sources: the layout enables those whose windows exist.
    const std::tuple<const char*, const char*, std::function<void()>> fonti[] = {
        {"PBarCode", "Lettore in emulazione tastiera", [this] { PBarCode_Click(); }},
        {"PdaFileBarcode", "Importazione da terminale portatile", [this] { PdaFileBarcode_Click(); }},
        {"PNuovaRigaSelCarico", "Nuova Riga con selezione ddt da scaricare", [this] { PNuovaRigaSelCarico_Click(); }},
        {"PNuovaRigaSelLotto", "Nuova Riga  con selezione Lotto da scaricare", [this] { PNuovaRigaSelLotto_Click(); }},
        {"PNuovaRigaSelCommessaFat", "Nuova riga con selezione commessa da fatturare",
         [this] { PNuovaRigaSelCommessa_Click(true); }},
        {"PNuovaRigaSelCommessaMov", "Nuova riga da attribuire a commesse",
         [this] { PNuovaRigaSelCommessa_Click(false); }},
        {"PScaricoCommesse", "Selezione da preventivo commessa", [this] { PScaricoCommesse_Click(); }},
        {"PScaricoOrdine", "Scarico Ordini", [this] { PScaricoOrdine_Click(); }},
    };
    int n = 0;
    for (const auto& [nome, caption, azione] : fonti) {
        auto* b = nuovoPulsante(p, QString::fromLatin1(nome), QString::fromLatin1(caption));
        b->setEnabled(false);
        // Row 0 holds the new-row button and the check box, so the sources start at row 1, four to
        // a row: the sixth, with n = 5, goes to row 2, column 1.
        pulsanti->addWidget(b, 1 + n / 4, n % 4);
        ++n;
        // connect keeps its own copy of azione, so the local table fonti may go away when
        // creaRighe returns.
        connect(b, &QPushButton::clicked, this, azione);
    }
    layout->addWidget(fontiRighe_);

    grigliaRighe_ = creaGrigliaRighe(p);
    layout->addWidget(grigliaRighe_, 1);
    // creaRiga makes the frame as a child of the window, and the layout moves it into this page.
    // Its event filter is active from here on and calls editorRiga, which uses frameTotali_, so
    // the frame must not be shown or hidden before that pointer is set below.
    layout->addWidget(creaRiga());

    auto* frameTotali = creaFrameTotali(p, QStringLiteral("Totale documento"), grigliaTotali_);
    frameTotali_ = frameTotali;
    // The cast is unchecked: the frame from creaFrameTotali must have a horizontal box layout, or
    // the group of withholdings cannot be appended to it.
    auto* lt = static_cast<QHBoxLayout*>(frameTotali->layout());
    auto* frameRa = new QGroupBox(QStringLiteral("ritenute"), frameTotali);
    frameRa->setObjectName(QStringLiteral("FrameRa"));
    auto* lr = new QGridLayout(frameRa);
    for (int quale = 1; quale <= 2; ++quale) {
        // The first withholding has bare names and the second the suffix 2, as in RaCod and
        // RaCod2. righeMostrate looks the amounts up as RaImporto and RaImporto2, so the names
        // must change in both places together.
        const QString suffisso = quale == 1 ? QString() : QStringLiteral("2");
        const auto nome = [&suffisso](const char* base) { return QString::fromLatin1(base) + suffisso; };
        auto* cod = shell::nuovaRicerca(frameRa, nome("RaCod"), QStringLiteral("Ritenuta"), QStringLiteral("Ritenute"),
                                        {.descr1 = QString(), .lunCod = 6});
        auto* descrizione = shell::nuovoCampo(frameRa, nome("RaDescrizione"), QString(), 12);
        auto* importo = shell::nuovoCampo(frameRa, nome("RaImporto"), QStringLiteral("importo"), 2);
        auto* calcolo = nuovoPulsante(frameRa, quale == 1 ? QStringLiteral("RACalcolo") : QStringLiteral("RACalcolo2"),
                                      QStringLiteral("calcolo importo"));
        // The three fields are registered as header fields under their object names, though they
        // sit on the rows page. They are thus read and shown with the rest of the header; the
        // button is not a field and stays out.
        for (QWidget* w : std::initializer_list<QWidget*>{cod, descrizione, importo})
            campoTestata(w->objectName(), w);
        lr->addWidget(cod, quale, 0);
        lr->addWidget(descrizione, quale, 1);
        lr->addWidget(importo, quale, 2);
        lr->addWidget(calcolo, quale, 3);
        // quale and cod are captured by value because both end with this turn of the loop, while
        // the handler runs much later.
        connect(cod, &Rt::Trovato, this,
                [this, quale, cod] { eventoTestata([&] { doc_->impostaRitenuta(quale, cod->Value().toString()); }); });
        connect(calcolo, &QPushButton::clicked, this,
                [this, quale] { eventoTestata([&] { doc_->calcolaRitenuta(quale); }); });
        // An amount typed over the computed one reaches the model at once, which then stops recomputing it.
        connect(importo, &IDati::LostFocus, this, [this] {
            if (documentoAperto())
                leggeTestata();
        });
    }
    lt->addWidget(frameRa);
    layout->addWidget(frameTotali);

    // clicked comes from the user and not from setChecked, so code that sets the box does not
    // write the setting. The open document, if there is one, takes the choice at once, and the
    // setting is stored even without a document.
    connect(esistenzaNegativa_, &QCheckBox::clicked, this, [this](bool on) {
        if (doc_)
            doc_->esistenzaNegativa = on;
        shell::ScriveImpostazione(ge_, QStringLiteral("config"), QStringLiteral("EsistenzaNegativa"),
                                  on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    return p;
}

// Builds the two pages of the row editor and wires their events. The local helper campo makes a
// field that campoRiga can then find by its name; fields made with shell::nuovaRicerca or
// shell::nuovoCampo need a campoRiga call of their own to be found in the same way.
QWidget* FattureCli::creaRiga() {
    frameRiga_ = creaFrameRiga(this);
    frameRigaTab_ = new QvTab(frameRiga_, QStringLiteral("FrameRigaTab"));
    (new QVBoxLayout(frameRiga_))->addWidget(frameRigaTab_);
    const auto campo = [this](QWidget* dove, const char* nome, const QString& caption, int tipo) {
        return nuovoCampoRiga(dove, QString::fromLatin1(nome), caption, tipo);
    };

    // Laid out, and so made, in the order the fields are keyed: Tab walks them as they read, the row's buttons last.
    auto* dati = new QWidget;
    auto* g = new QGridLayout(dati);
    auto* codiceRiga = creaCodiceProdotto(dati, QStringLiteral("codice prodotto"), false);
    campoRiga(QStringLiteral("CodiceRiga"), codiceRiga);
    setCampoNuovaRiga(codiceRiga, true);
    g->addWidget(codiceRiga, 0, 0, 1, 4);
    nuovaVecchia_ = new QLabel(dati);
    nuovaVecchia_->setObjectName(QStringLiteral("L_nuova_vecchiariga"));
    g->addWidget(nuovaVecchia_, 0, 4, 1, 2);
    // This field has to contain a QPlainTextEdit, which is looked up further down to change what
    // Tab does in it.
    auto* descrizione = campo(dati, "Descrizione", QStringLiteral("descrizione"), 14);
    descrizione->setMaximumHeight(70);
    g->addWidget(descrizione, 1, 0, 1, 7);
    g->addWidget(campo(dati, "Quantita", QStringLiteral(" quantità"), 4), 2, 0);
    g->addWidget(campo(dati, "UM", QStringLiteral(" u.m."), 12), 2, 1);
    g->addWidget(campo(dati, "Prezzo", QStringLiteral("prezzo"), 4), 2, 2);
    g->addWidget(campo(dati, "Sc1", QStringLiteral(" sconti%"), 2), 2, 3);
    g->addWidget(campo(dati, "Sc2", QString(), 2), 2, 4);
    g->addWidget(campo(dati, "Sc3", QString(), 2), 2, 5);
    auto* importo = campo(dati, "Importo", QStringLiteral("importo"), 2);
    // The amount cannot be typed. It changes when caricaRiga shows the row again after the
    // quantity, the price or a discount has been left.
    importo->setEnabled(false);
    g->addWidget(importo, 2, 6);
    auto* frame7 = new QGroupBox(QStringLiteral("dati per fatture e ddt da fatt."), dati);
    frame7->setObjectName(QStringLiteral("Frame7"));
    auto* l7 = new QHBoxLayout(frame7);
    l7->addWidget(campo(frame7, "Prov", QStringLiteral("provv."), 2));
    auto* codIva = shell::nuovaRicerca(frame7, QStringLiteral("CodIva"), QStringLiteral("cod.iva"),
                                       QStringLiteral("CODICIIVA"), {.lunCod = 4});
    auto* conto = shell::nuovaRicerca(frame7, QStringLiteral("Conto"), QStringLiteral("conto"),
                                      QStringLiteral("SELECT * FROM zConti WHERE CFP = 'P'"),
                                      {.lunCod = 8, .lunDescr = 16, .eventoBinocolo = true});
    campoRiga(QStringLiteral("CodIva"), codIva);
    campoRiga(QStringLiteral("Conto"), conto);
    l7->addWidget(codIva);
    l7->addWidget(conto, 1);
    g->addWidget(frame7, 3, 0, 1, 7);
    g->addWidget(campo(dati, "CodPrCli", QStringLiteral("Riferimento cliente"), 12), 4, 0, 1, 3);
    g->addWidget(campo(dati, "Omaggio", QStringLiteral("omaggio con addebito IVA"), 16), 4, 3, 1, 2);
    g->addWidget(campo(dati, "Costo", QStringLiteral("Costo"), 4), 4, 5, 1, 2);
    auto* framePeso = new QGroupBox(dati);
    framePeso->setObjectName(QStringLiteral("FramePesoRighe"));
    auto* lw = new QHBoxLayout(framePeso);
    lw->addWidget(campo(framePeso, "Campo1", QStringLiteral("campo1"), 4));
    lw->addWidget(campo(framePeso, "Campo2", QStringLiteral("campo2"), 4));
    g->addWidget(framePeso, 5, 0, 1, 3);
    // The widget is called Lottox but is registered as Lotto: campoRiga needs the second name,
    // findChild the first.
    auto* lotto = shell::nuovoCampo(dati, QStringLiteral("Lottox"), QStringLiteral("Lotto"), 12);
    campoRiga(QStringLiteral("Lotto"), lotto);
    g->addWidget(lotto, 5, 3, 1, 2);
    g->addWidget(campo(dati, "DtScad", QStringLiteral("Data scadenza"), 11), 5, 5, 1, 2);
    prezzoDaDove_ = nuovoPulsante(dati, "PrezzoDaDove", QString());
    prezzoDaDove_->setFlat(true);
    prezzoDaDove_->setStyleSheet(QStringLiteral("text-align: left"));
    // Hidden until rigaCaricata has a text to put on it.
    prezzoDaDove_->hide();
    g->addWidget(prezzoDaDove_, 6, 0, 1, 7);
    g->addWidget(campo(dati, "Posi", QStringLiteral("Posi"), 10), 7, 0, 1, 2);
    auto* recenti = nuovoPulsante(dati, "ProdottiCliFor", QStringLiteral("prodotti recenti"));
    g->addWidget(recenti, 7, 2, 1, 2);
    const auto [conferma, elimina] = creaPulsantiRiga();
    g->addWidget(conferma, 7, 4, 1, 2);
    g->addWidget(elimina, 7, 6);
    g->setRowStretch(8, 1);
    frameRigaTab_->addTab(dati, QStringLiteral("        DATI RIGA    "));

    auto* automatici = new QWidget;
    auto* ga = new QGridLayout(automatici);
    auto* riferimenti = new QGroupBox(QStringLiteral("riferimenti ad ordini e commesse"), automatici);
    auto* lrif = new QHBoxLayout(riferimenti);
    // Only the first element names its type, and the braces after it take the same one. If that
    // element is removed or moved, std::tuple must go to the new first element.
    for (const auto& [nome, caption, tipo] : {std::tuple{"Ordine", "Ordine", 10},
                                              {"PosiOrdine", "PosiOrdine", 10},
                                              {"OrdineSaldato", "OrdineSaldato", 16},
                                              {"Commessa", "Commessa", 10},
                                              {"PosiCommessa", "PosiCommessa", 10},
                                              {"Ut", "totalmente utilizzato", 16}})
        lrif->addWidget(campo(riferimenti, nome, QString::fromUtf8(caption), tipo));
    auto* lotti = new QGroupBox(QStringLiteral("movimentazione con scarico ddt e lotti"), automatici);
    auto* llot = new QHBoxLayout(lotti);
    for (const auto& [nome, tipo] : {std::pair{"NL1", 10}, {"NL2", 10}, {"NL3", 10}, {"Progr", 10}, {"Scaricato", 16}})
        llot->addWidget(campo(lotti, nome, QString::fromLatin1(nome), tipo));
    // NL1 and NL2 are shown but cannot be typed, unlike NL3 and Progr beside them.
    campoRiga(QStringLiteral("NL1"))->setEnabled(false);
    campoRiga(QStringLiteral("NL2"))->setEnabled(false);
    auto* acquisto = new QGroupBox(QStringLiteral("ordini fornitore in u.m. acquisto diversa"), automatici);
    auto* lacq = new QHBoxLayout(acquisto);
    lacq->addWidget(campo(acquisto, "PrezzoA", QStringLiteral("prezzo in um acq."), 4));
    lacq->addWidget(campo(acquisto, "QuantitaA", QStringLiteral("quant.in um acq."), 4));
    // This page has its own pair of buttons, so a row can be confirmed or deleted without going
    // back to the first page.
    auto* command1 = nuovoPulsante(automatici, "Command1", QStringLiteral("Conferma Riga"));
    auto* command2 = nuovoPulsante(automatici, "Command2", QStringLiteral("Elimina Riga"));
    ga->addWidget(riferimenti, 0, 0, 1, 2);
    ga->addWidget(lotti, 1, 0, 1, 2);
    ga->addWidget(acquisto, 2, 0, 1, 2);
    ga->addWidget(command1, 3, 0);
    ga->addWidget(command2, 3, 1);
    frameRigaTab_->addTab(automatici, QStringLiteral("dati automatici"));
    // The filter sits on the frame itself so that eventFilter sees its Show and Hide events.
    frameRiga_->installEventFilter(this);
    // The description is keyed like the other fields: Tab leaves it, Ctrl+Enter starts a new line.
    descrizione->findChild<QPlainTextEdit*>()->setTabChangesFocus(true);
    tastiRiga();

    connect(command1, &QPushButton::clicked, this, &FattureCli::ConfermaRiga_Click);
    connect(command2, &QPushButton::clicked, this, &FattureCli::EliminaRiga_Click);
    connect(recenti, &QPushButton::clicked, this, &FattureCli::ProdottiCliFor_Click);
    connect(prezzoDaDove_, &QPushButton::clicked, this, &FattureCli::PrezzoDaDove_Click);
    connect(codiceRiga, &Rt::Trovato, this, [this, codiceRiga] {
        if (!doc_ || !doc_->rigaInModifica())
            return;
        // The fields are read first because caricaRiga rewrites them from the model: a quantity
        // typed before the product was chosen would otherwise be lost.
        leggeRiga();
        doc_->impostaProdotto(codiceRiga->Value().toString());
        caricaRiga();
    });
    connect(conto, &Rt::BinocoloClick, this, [this, conto](bool) { shell::FATT::ApreVisPdc(ge_, conto, true); });
    for (const char* nome : {"Quantita", "Prezzo", "Sc1", "Sc2", "Sc3"}) {
        auto* f = static_cast<IDati*>(campoRiga(QString::fromLatin1(nome)));
        // nome is a const char*, so == would compare addresses; qstrcmp compares the text. The
        // answer is worked out once here and captured by value.
        const bool quantita = qstrcmp(nome, "Quantita") == 0;
        connect(f, &IDati::LostFocus, this, [this, quantita] {
            if (!rigaAperta())
                return;
            // The same round trip as for the product: read, compute, show. Leaving the quantity
            // calls aggiornaQuantita, while leaving the price or one of the three discounts calls
            // aggiornaImporto.
            leggeRiga();
            if (quantita)
                doc_->aggiornaQuantita();
            else
                doc_->aggiornaImporto();
            caricaRiga();
        });
    }
    return frameRiga_;
}

// Shows what depends on the open row but is not one of its fields. The price button appears only
// when the model has a text for it, so a row without one has no empty button.
void FattureCli::rigaCaricata() {
    nuovaVecchia_->setText(doc_->rigaNuova() ? QStringLiteral("nuova riga") : QString());
    prezzoDaDove_->setText(doc_->prezzoDaDove());
    prezzoDaDove_->setVisible(!doc_->prezzoDaDove().isEmpty());
}

// Shows the totals and then writes the two withholding amounts alone. The other header fields are
// not touched, so text typed there and not yet read by the model stays.
void FattureCli::righeMostrate() {
    mostraTotali(grigliaTotali_, kTotali, doc_->totali());
    // A computed withholding follows the totals.
    for (const char* ra : {"RaImporto", "RaImporto2"})
        shell::impostaValoreCampo(campoTestata(QLatin1String(ra)), doc_->campo(QLatin1String(ra)));
}

// The row opens on its data; a row that takes part in lot traceability keeps its item.
void FattureCli::dopoAperturaRiga() {
    // The editor is reused from row to row and may have been left on the second page.
    frameRigaTab_->setTab(0);
    auto* codice = campoRiga(QStringLiteral("CodiceRiga"));
    // A new row is never treated as locked, since its product still has to be chosen; the model is
    // asked only about stored rows.
    const bool bloccata = !doc_->rigaNuova() && doc_->rigaBloccata();
    codice->setEnabled(!bloccata);
    // A disabled field cannot take the keyboard focus, so on a locked row it goes to the confirm
    // button.
    if (bloccata)
        findChild<QPushButton*>(QStringLiteral("ConfermaRiga"))->setFocus();
    else
        codice->setFocus();
}

bool FattureCli::eventFilter(QObject* watched, QEvent* event) {
    // The event type alone is not enough: Qt also sends Hide when a parent goes out of view, for
    // instance on a change of page. isHidden stays false in that case, so the editor still counts
    // as open and the list does not come back behind it.
    if (watched == frameRiga_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        editorRiga(!frameRiga_->isHidden());
    else if (event->type() == QEvent::KeyPress && frameRiga_->isAncestorOf(static_cast<QWidget*>(watched)) &&
             tastoRiga(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)))
        return true;
    // Events not consumed above, Show and Hide included, still reach the base class.
    return FinestraRighe::eventFilter(watched, event);
}

// A row's fields need the height of the whole page on a laptop screen: the rows, their sources and the totals make
// way while a row is open, and come back when it closes.
void FattureCli::editorRiga(bool aperto) {
    fontiRighe_->setHidden(aperto);
    grigliaRighe_->setHidden(aperto);
    // The totals have a second condition: with layout_.FrameTotali off, closing a row leaves them
    // hidden, since false || !false is true.
    frameTotali_->setHidden(aperto || !layout_.FrameTotali);
}

// Enter is the row editor's (FinestraRighe::tastiRiga), but in the description Ctrl+Enter or Shift+Enter starts a new
// line. Escape drops the edit of a stored row, and a new row nothing was typed into; a new row with data asks first.
bool FattureCli::tastoRiga(QWidget* campo, QKeyEvent* tasto) {
    // With no row open there is nothing to edit or drop, so the key is left to the base class.
    if (!rigaAperta())
        return false;
    if (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) {
        auto* memo = qobject_cast<QPlainTextEdit*>(campo);
        // Plain Enter, or Enter with a modifier in a field that is not a QPlainTextEdit, is
        // declined here, so the base class can act on it.
        if (!memo || !(tasto->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))
            return false;
        // The text goes in at the cursor and replaces a selection, as ordinary typing does.
        memo->textCursor().insertText(QStringLiteral("\n"));
        return true;
    }
    if (tasto->key() == Qt::Key_Escape) {
        // The test below looks at the model, so whatever is still only in the fields must reach it
        // first.
        leggeRiga();
        const RigaDocumento& r = doc_->rigaAperta();
        // A description of blanks counts as empty, but a quantity alone counts as data: a new row
        // with quantity 1 and no product goes to EliminaRiga_Click instead of being dropped.
        if (!doc_->rigaNuova() ||
            (r.CodiceRiga.isEmpty() && r.Descrizione.trimmed().isEmpty() && r.Quantita.isZero())) {
            // The model closes the row before the frame is hidden. Hiding sends the Hide event,
            // through which eventFilter brings back the list and the row sources; only then does
            // the focus move to the new-row button.
            doc_->chiudeRiga();
            frameRiga_->hide();
            findChild<QPushButton*>(QStringLiteral("PNuovaRiga"))->setFocus();
        } else {
            EliminaRiga_Click();
        }
        // Escape is consumed in both cases, so it goes no further to the field or the window.
        return true;
    }
    return false;
}
} // namespace documents
