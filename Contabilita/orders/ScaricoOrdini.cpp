/*
 * Runs the window in which rows of a party's open orders are picked into the document being
 * entered, with one tab for customers and one for suppliers. The rules live in PrelievoOrdini; the
 * code here moves values between it and the widgets, which it finds by object name. An order
 * number is accepted first, its rows fill righe_ and the grid, an activated row becomes picked_
 * and is shown in a frame, and confirming that frame writes it into the document and refreshes the
 * summary. Grids and the lists behind them (righe_, lotti_, the document's rows) share the same
 * index. Rows enter the document at each confirm, so closing decides only whether they stay:
 * chiuso_ records that this was settled, and annulla takes them back when it was not.
 */
#include "Contabilita/orders/ScaricoOrdini.h"

#include "Contabilita/documents/Documento.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/Impostazioni.h"
#include "Contabilita/windows/TastiRiga.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/Letterale.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orders {

namespace {

using platform::s;

// The table starts with no rows, so callers set the row count before filling it. Cells cannot be
// edited and one whole row is selected at a time, because the handlers work on a row index and
// ignore the column.
QTableWidget* nuovaGriglia(QWidget* parent, const char* nome, const QStringList& colonne) {
    auto* g = new QTableWidget(0, static_cast<int>(colonne.size()), parent);
    g->setObjectName(s(nome));
    g->setHorizontalHeaderLabels(colonne);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->verticalHeader()->hide();
    return g;
}

// Row `riga` must already exist, since QTableWidget does not store an item set outside its range.
// The table owns the items and deletes the one it replaces, so refilling a grid needs no clearing.
void riempie(QTableWidget* g, int riga, const QStringList& valori) {
    for (int c = 0; c < valori.size(); ++c)
        g->setItem(riga, c, new QTableWidgetItem(valori[c]));
}

QString q(Money m) {
    return m.toItalian(4);
}

// A button of this window: Enter in a field never presses it.
QPushButton* pulsante(QWidget* parent, const char* nome, const char* caption) {
    auto* b = shell::nuovoPulsante(parent, s(nome), s(caption));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would
    // then click one. Enter in the row frames is left to the keys handled through eventFilter.
    b->setAutoDefault(false);
    return b;
}

// The first line of a description, as the grids show it.
QString primaRiga(const QString& t) {
    // Cutting at either character leaves no stray carriage return: "Vite M6\r\nzincata" gives
    // "Vite M6". A text without line breaks comes back whole, an empty one stays empty.
    return t.section(QRegularExpression(s("[\r\n]")), 0, 0);
}

} // namespace

// The document must outlive the window, because prelievo_ keeps a reference to it. The side and
// the party come from the document through prelievo_, so they are fixed for the life of the
// window. The order of the body matters: tabs and summary are built first, then sceltaOrdine and
// mostraRiepilogo bring them to their starting state.
ScaricoOrdini::ScaricoOrdini(Globale& ge, documents::Documento& doc, bool noLotti, QWidget* parent)
    : QDialog(parent), ge_(ge), doc_(doc), prelievo_(ge, doc, noLotti) {
    setObjectName(s("ScaricoOrdini"));
    setWindowTitle(s("Scarico ordini"));
    const bool cliente = prelievo_.lato() == ledger::kLatoCliente;
    auto* layout = new QVBoxLayout(this);

    auto* testa = new QHBoxLayout;
    auto* modo = new QLabel(cliente ? s("Scarico ordini cliente ") : s("Scarico ordini fornitore "), this);
    modo->setObjectName(s("Text1"));
    testa->addWidget(modo);
    // The party is shown for information: these fields are read-only and take no focus. The
    // company name is looked up by code in the table of the document's side, and it alone gets the
    // stretch so that it fills the line.
    for (const auto& [nome, valore] :
         {std::pair{"CFP", prelievo_.lato()}, std::pair{"CliFor", prelievo_.cliFor()},
          std::pair{"RagSocCliFor", ge.RicTabN(doc.db(), cliente ? s("Clienti") : s("Fornitori"), s("Cod"),
                                               prelievo_.cliFor(), s("RagSoc1"))
                                        .toString()}}) {
        auto* e = new QLineEdit(valore, this);
        e->setObjectName(s(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        testa->addWidget(e, qstrcmp(nome, "RagSocCliFor") == 0 ? 1 : 0);
    }
    layout->addLayout(testa);

    tab_ = new QTabWidget(this);
    tab_->setObjectName(s("SSTab1"));
    // Both pages are built whatever the side, because sceltaOrdine, aggiornaEstremi and
    // eventFilter use widgets of both without asking which one is active. The order of insertion
    // fixes the indexes used further down: 0 for customers, 1 for suppliers.
    tab_->addTab(creaCliente(), s("ordini clienti"));
    tab_->addTab(creaFornitore(), s(" ordini fornitori"));
    layout->addWidget(tab_, 1);

    frameRiepilogo_ = new QGroupBox(s("Riepilogo già righe inserite sul documento (doppio click per eliminare)"), this);
    frameRiepilogo_->setObjectName(s("FrameRiepilogoRighe"));
    auto* lr = new QVBoxLayout(frameRiepilogo_);
    riepilogo_ = nuovaGriglia(frameRiepilogo_, "GrigliaRighe",
                              {s("posi"), s("codice"), s("descrizione"), s("quantità"), s("prezzo"), s("importo")});
    lr->addWidget(riepilogo_, 1);
    auto* chiusura = new QHBoxLayout;
    auto* conferma = pulsante(frameRiepilogo_, "Conferma", "Conferma");
    auto* senza = pulsante(frameRiepilogo_, "ChiudiSenzaConferma", "Chiudi senza confermare righe inserite");
    chiusura->addWidget(conferma);
    chiusura->addWidget(senza);
    lr->addLayout(chiusura);
    layout->addWidget(frameRiepilogo_, 1);
    resize(1000, 720);

    connect(riepilogo_, &QTableWidget::cellActivated, this, [this](int r, int) { GrigliaRighe_Trovato(r); });
    connect(conferma, &QPushButton::clicked, this, &ScaricoOrdini::Conferma_Click);
    connect(senza, &QPushButton::clicked, this, &ScaricoOrdini::ChiudiSenzaConferma_Click);

    // The tab of the document's side only.
    tab_->setCurrentIndex(cliente ? 0 : 1);
    tab_->setTabEnabled(cliente ? 1 : 0, false);
    // This needs both tabs and the summary frame to exist, since it hides and shows their widgets
    // and reads the customer's balance flag for the example text.
    sceltaOrdine();
    mostraRiepilogo();
    // findChildren sees only widgets that exist already, so the filter goes on once the frames are
    // complete; a field added to a frame later would not get the row keys. The search is recursive
    // and so also reaches editors nested inside other widgets. Whatever lies inside the lot grid
    // is left out.
    for (QGroupBox* frame : {frameCli_, frameFor_})
        for (QWidget* w : frame->findChildren<QWidget*>())
            if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w)) && !grigliaLotti_->isAncestorOf(w))
                w->installEventFilter(this);
    (cliente ? ordineCli_ : ordineFor_)->setFocus();
}

// A tab's page: the order number field, its button, the hint, the grid of the order's rows and the (empty) frame of
// the picked row. The field looks up the open orders of the party on the document's side only.
ScaricoOrdini::Scheda ScaricoOrdini::creaScheda(const char* lato, Rt*& ordine, QLabel*& hint, QTableWidget*& griglia,
                                                QGroupBox*& frame) {
    const bool cliente = qstrcmp(lato, "Cli") == 0;
    auto* p = new QWidget;
    auto* l = new QGridLayout(p);
    ordine = shell::nuovaRicerca(
        p, s("Ordine") + s(lato), s("N.Ordine"), cliente ? s("ZOrdinicliInVita") : s("ZOrdiniForInVita"),
        {.campoRicerca = s("NumDoc"), .campoIngresso = s("NumDoc"), .descr1 = s("Dt"), .lunCod = 5, .lunDescr = 25});
    // The side is compared because both tabs are built: on the other one prelievo_.ordiniAperti
    // would list orders of the wrong kind.
    if (prelievo_.lato() == (cliente ? s("C") : s("F"))) {
        const documents::Query sorgente = prelievo_.ordiniAperti();
        ordine->setDatabaseName(ge_.Db(s("contabilita")));
        ordine->setRecordSource(sorgente.sql, sorgente.parametri);
    }
    auto* visualizza =
        pulsante(p, cliente ? "VisualizzaOrdineCli" : "VisualizzaOrdineFor", "Visualizza righe ordine da scaricare");
    l->addWidget(ordine, 0, 0);
    l->addWidget(visualizza, 0, 1);
    hint = new QLabel(s("Doppio click sulla griglia per selezionare le righe da scaricare"), p);
    hint->setObjectName(cliente ? s("Label1") : s("Label2"));
    l->addWidget(hint, 1, 0, 1, 2);
    griglia = nuovaGriglia(p, cliente ? "GrigliaRigheOrdiniCli" : "GrigliaRigheOrdiniFor",
                           {s("posi"), s("codice"), s("descrizione"), s("u.m."), s("quantità"), s("consegnato"),
                            s("prezzo"), s("sc1"), s("sc2"), s("sc3"), s("saldo")});
    l->addWidget(griglia, 2, 0, 1, 2);
    // The frame is created without a place in the page. Rows 0 to 2 of the page layout are taken
    // here, and the caller puts the frame at row 3 after filling it through the third layout
    // returned.
    frame = new QGroupBox(p);
    frame->setObjectName(s("FrameRigaOrdine") + s(lato));

    // Going back to the order number puts the window back to the choice of the order, so rows of
    // the previous order do not stay on show while another number is typed.
    connect(ordine, &Rt::GotFocus, this, &ScaricoOrdini::sceltaOrdine);
    connect(visualizza, &QPushButton::clicked, this,
            cliente ? &ScaricoOrdini::VisualizzaOrdineCli_Click : &ScaricoOrdini::VisualizzaOrdineFor_Click);
    connect(griglia, &QTableWidget::cellActivated, this, [this, cliente](int r, int) {
        cliente ? GrigliaRigheOrdiniCli_Trovato(r) : GrigliaRigheOrdiniFor_Trovato(r);
    });
    return {p, l, new QGridLayout(frame)};
}

// ---- the customer tab

QWidget* ScaricoOrdini::creaCliente() {
    // The object names given below are a contract: mostraPrelievo and leggePrelievo build them
    // from the prefix "Cli" and the field's name, such as "CliSc1", and leggePrelievo counts on
    // finding them. A renamed field must be renamed there too.
    const auto [p, l, lf] = creaScheda("Cli", ordineCli_, label1_, grigliaCli_, frameCli_);
    const auto etichetta = [&](const char* nome, const char* caption, int riga, int col) {
        lf->addWidget(new QLabel(s(caption), frameCli_), riga, col);
        auto* v = new QLabel(frameCli_);
        v->setObjectName(s(nome));
        lf->addWidget(v, riga, col + 1);
    };
    etichetta("CliCodiceRiga", "codice prodotto", 0, 0);
    etichetta("CliUm", "u.m.", 0, 2);
    const auto campo = [&](const char* nome, const char* caption, int tipo, int riga, int col) {
        auto* f = shell::nuovoCampo(frameCli_, s(nome), s(caption), tipo);
        lf->addWidget(f, riga, col, 1, 2);
        return f;
    };
    // This field and the order position are disabled because they are for display: leggePrelievo
    // does not read them, and picked_ keeps the values that came with the row.
    campo("CliConsegnatoPrec", "consegnato prec.", 4, 1, 0)->setEnabled(false);
    IDati* consegnato = campo("CliConsegnato", "q. consegnata", 4, 1, 2);
    campo("CliPrezzo", "prezzo", 4, 2, 0);
    campo("CliSc1", "sconti %", 2, 3, 0);
    campo("CliSc2", "", 2, 3, 2);
    campo("CliSc3", "", 2, 3, 4);
    campo("CliPosiOrdine", "posizione ordine", 10, 2, 2)->setEnabled(false);
    IDati* saldato = campo("CliOrdineSaldato", "riga ordine saldata", 16, 4, 0);

    frameLotti_ = new QGroupBox(frameCli_);
    frameLotti_->setObjectName(s("FrameLotti"));
    auto* ll = new QGridLayout(frameLotti_);
    ll->addWidget(new QLabel(s("selezionare il lotto da scaricare"), frameLotti_), 0, 0);
    esauriti_ = new QCheckBox(s("anche lotti esauriti"), frameLotti_);
    esauriti_->setObjectName(s("Check1"));
    ll->addWidget(esauriti_, 0, 1);
    grigliaLotti_ =
        nuovaGriglia(frameLotti_, "GrigliaRigheLotti",
                     {s("codiceriga"), s("nl1"), s("lotto"), s("dtscad"), s("carico"), s("scarico"), s("rimanenza")});
    ll->addWidget(grigliaLotti_, 1, 0, 1, 3);
    ll->addWidget(new QLabel(s("lotto selezionato:"), frameLotti_), 2, 0);
    descrizioneLotto_ = new QLabel(frameLotti_);
    descrizioneLotto_->setObjectName(s("DescrizioneLotto"));
    nl1_ = new QLabel(frameLotti_);
    nl1_->setObjectName(s("NL1"));
    ll->addWidget(descrizioneLotto_, 2, 1);
    ll->addWidget(nl1_, 2, 2);
    lf->addWidget(frameLotti_, 5, 0, 1, 6);

    auto* confermaRiga = pulsante(frameCli_, "ConfermaScaricoOrdineCli", "Conferma scarico riga ordine");
    auto* annulla = pulsante(frameCli_, "AnnullaScaricoOrdineCli", "chiudi");
    lf->addWidget(confermaRiga, 6, 0, 1, 3);
    lf->addWidget(annulla, 6, 3, 1, 3);
    l->addWidget(frameCli_, 3, 0, 1, 2);

    frameTutto_ = new QGroupBox(p);
    frameTutto_->setObjectName(s("FrameScaricoTuttoOrdineCli"));
    auto* lt = new QHBoxLayout(frameTutto_);
    auto* tutto = pulsante(frameTutto_, "ScaricoTuttoOrdineCli", "Scarico tutto l'ordine");
    auto* estremi =
        pulsante(frameTutto_, "InserimEstremiOrdineCli", "Inserisco sul documento una riga con i dati ordine");
    auto* pagamento = pulsante(frameTutto_, "InseriscoPagamAgenteOrdineCli",
                               "Inserisco sul documento pagamento ed agente impostati sull'ordine");
    for (QPushButton* b : {tutto, estremi, pagamento})
        lt->addWidget(b);
    l->addWidget(frameTutto_, 4, 0, 1, 2);
    frameOpzioni_ = creaOpzioni(p);
    l->addWidget(frameOpzioni_, 5, 0, 1, 2);
    l->setRowStretch(2, 1);

    // The balance flag is proposed when the quantity is left, not at each key. If 10 were ordered
    // and 6 delivered before, leaving the field with 4 reaches 10 and proposes the flag; leaving
    // it with 3 gives 9 and does not reach it.
    connect(consegnato, &IDati::LostFocus, this,
            [this] { ricalcola([this](Prelievo& x) { prelievo_.proponeSaldo(x); }); });
    // A change of the flag by hand is read into picked_ and shown in the example text, without
    // running proponeSaldo, so the user's choice stands until the quantity is left again.
    connect(saldato, &IDati::ChkVariato, this, [this] {
        leggePrelievo();
        aggiornaEstremi();
    });
    connect(esauriti_, &QCheckBox::clicked, this, &ScaricoOrdini::caricaLotti);
    connect(grigliaLotti_, &QTableWidget::cellActivated, this, [this](int r, int) { GrigliaRigheLotti_Trovato(r); });
    connect(confermaRiga, &QPushButton::clicked, this, &ScaricoOrdini::ConfermaScaricoOrdineCli_Click);
    connect(annulla, &QPushButton::clicked, this, [this] { chiudeRiga(frameCli_); });
    connect(tutto, &QPushButton::clicked, this, &ScaricoOrdini::ScaricoTuttoOrdineCli_Click);
    connect(estremi, &QPushButton::clicked, this, &ScaricoOrdini::InserimEstremiOrdineCli_Click);
    connect(pagamento, &QPushButton::clicked, this, &ScaricoOrdini::InseriscoPagamAgenteOrdineCli_Click);
    return p;
}

// The object name of each option widget is also its settings key, because salvaOpzione receives
// objectName(). Renaming one changes where the option is stored. Initial values are set before the
// signals are connected, so building the frame writes nothing.
QGroupBox* ScaricoOrdini::creaOpzioni(QWidget* parent) {
    auto* f = new QGroupBox(s("impostazioni"), parent);
    f->setObjectName(s("FrameDatiFatt"));
    auto* l = new QGridLayout(f);
    l->addWidget(new QLabel(s("Dati dell'ordine da riportare sulle righe scaricate:"), f), 0, 0, 1, 3);
    const OpzioniPrelievo& o = prelievo_.opzioni();
    const auto casella = [&](const char* nome, const char* caption, bool valore, int riga) {
        auto* c = new QCheckBox(s(caption), f);
        c->setObjectName(s(nome));
        c->setChecked(valore);
        l->addWidget(c, riga, 0, 1, 3);
        return c;
    };
    evidenzio_ = casella("EvidenzioSaldoContoOrdC",
                         "Evidenzio  'A Saldo/In Conto' in base alla quantità consegnata rispetto a quella ordinata",
                         o.EvidenzioSaldoConto, 1);
    numOrd_ = casella("NumOrdSuFattura", "Numero e data ordine", o.NumOrdSuFattura, 2);
    rifCli_ = casella("RifCliSuFattura", "Riferimenti cliente", o.RifCliSuFattura, 3);
    l->addWidget(new QLabel(s("scritta"), f), 4, 0);
    scritta_ = new QLineEdit(o.ScrittaOrd, f);
    scritta_->setObjectName(s("ScrittaOrd"));
    l->addWidget(scritta_, 4, 1);
    l->addWidget(new QLabel(s("esempio:"), f), 5, 0);
    estremi_ = new QLabel(f);
    estremi_->setObjectName(s("Estremi"));
    l->addWidget(estremi_, 5, 1, 1, 2);
    descrittive_ =
        casella("AncheRigheDescrittiveOrdC", "Inserisco anche righe descrittive", o.AncheRigheDescrittive, 6);
    lottiOpz_ = casella("ScarOrdCliSelLotti", "apro la selezione dei lotti da scaricare", o.SelezioneLotti, 7);
    // Where the document allows no lots the box stays visible with its stored value but cannot be
    // clicked. The handler below then never runs for it, and the stored setting is left as it is.
    lottiOpz_->setEnabled(prelievo_.lottiPossibili());

    // Each change is kept in the company settings at once, under its own key only, and shown in the example.
    for (const auto& [c, campo] :
         {std::pair{evidenzio_, &OpzioniPrelievo::EvidenzioSaldoConto},
          std::pair{numOrd_, &OpzioniPrelievo::NumOrdSuFattura}, std::pair{rifCli_, &OpzioniPrelievo::RifCliSuFattura},
          std::pair{descrittive_, &OpzioniPrelievo::AncheRigheDescrittive},
          std::pair{lottiOpz_, &OpzioniPrelievo::SelezioneLotti}})
        connect(c, &QCheckBox::clicked, this, [this, c = c, campo = campo](bool spuntata) {
            // `campo` is a pointer to member, so one handler serves all the check boxes. The
            // option in memory must change before the save, because salvaOpzione writes from
            // prelievo_.opzioni() and not from the widget.
            prelievo_.opzioni().*campo = spuntata;
            salvaOpzione(c->objectName());
            aggiornaEstremi();
        });
    // The text reaches the options and the example at each change, while storing waits for
    // editingFinished, that is Enter or the loss of focus, so half-typed words are not written to
    // the settings.
    connect(scritta_, &QLineEdit::textChanged, this, [this] {
        prelievo_.opzioni().ScrittaOrd = scritta_->text();
        aggiornaEstremi();
    });
    connect(scritta_, &QLineEdit::editingFinished, this, [this] { salvaOpzione(scritta_->objectName()); });
    return f;
}

// `chiave` is both the settings key and the object name of the widget that changed. Only the free
// text needs the check, as the other options are plain flags. A refused text is not stored, but
// the field and the options in memory keep it.
void ScaricoOrdini::salvaOpzione(const QString& chiave) {
    if (chiave == scritta_->objectName())
        if (const QString r = shell::TestoNonAmmesso(QStringLiteral("scritta"), scritta_->text()); !r.isEmpty()) {
            platform::dialogs().message(QStringLiteral("Impostazioni NON salvate: ") + r, ge_.captionPrincipale());
            return;
        }
    if (!prelievo_.opzioni().salva(ge_, chiave))
        platform::dialogs().message(s("impossibile salvare le impostazioni"), ge_.captionPrincipale());
}

// The example shows what PrelievoOrdini::estremi would put on a row with the balance flag as it
// now stands in the customer frame. That field exists on supplier documents too, so the call is
// valid for either side.
void ScaricoOrdini::aggiornaEstremi() {
    auto* saldato = findChild<IDati*>(s("CliOrdineSaldato"));
    estremi_->setText(prelievo_.estremi(saldato->Value().toBool()));
}

// Puts the window back to the choice of an order: grids, hints and row frames are hidden, options
// and summary shown. It touches both tabs, so it needs no side. A row frame left open is just
// hidden, and since a row reaches the document only through its confirm, nothing has to be undone.
// righe_ and picked_ keep their old content until the next order or row replaces them.
void ScaricoOrdini::sceltaOrdine() {
    grigliaCli_->hide();
    label1_->hide();
    frameCli_->hide();
    frameTutto_->hide();
    frameOpzioni_->show();
    grigliaFor_->hide();
    label2_->hide();
    frameFor_->hide();
    frameRiepilogo_->show();
    aggiornaEstremi();
}

// Makes the number in the field the current order of prelievo_, on which righeOrdine,
// rigaDatiOrdine and pagamentoAgente then work. An empty field converts to 0 and is refused with a
// message like any number that is not an order of the party. An Esito that tests true is a
// refusal, here and in the rest of the window.
bool ScaricoOrdini::ordineScelto(Rt* campo) {
    if (quendal::Esito e = prelievo_.scegliOrdine(campo->Value().toInt())) {
        avvisa(e);
        return false;
    }
    return true;
}

// Grid row i shows righe[i], and prelevaRiga later uses the activated row as an index into righe_.
// The grid must therefore stay unsorted: after a sort, activating the top line would still pick
// element 0. The first row is selected so that the keyboard can act on it at once; an empty order
// leaves the grid empty and selects nothing.
void ScaricoOrdini::mostraRighe(QTableWidget* g, const std::vector<RigaPrelevabile>& righe) {
    g->setRowCount(static_cast<int>(righe.size()));
    for (int i = 0; i < g->rowCount(); ++i) {
        const RigaPrelevabile& r = righe[static_cast<size_t>(i)];
        riempie(g, i,
                {QString::number(r.Posi), r.CodiceRiga, primaRiga(r.Descrizione), r.UM, q(r.Quantita), q(r.Consegnato),
                 q(r.Prezzo), r.Sc1.toItalian(2), r.Sc2.toItalian(2), r.Sc3.toItalian(2), r.Saldo ? s("sì") : s("no")});
    }
    if (g->rowCount() > 0)
        g->selectRow(0);
}

// The rows of the order typed on a tab, in its grid and with its hint; false when the order cannot be picked from.
bool ScaricoOrdini::mostraOrdine(Rt* ordine, QTableWidget* g, QLabel* hint) {
    platform::WaitCursor attesa;
    if (!ordineScelto(ordine))
        return false;
    // righe_ is replaced only after the order was accepted. It has to be the very list the grid
    // shows, because activating a line takes its data from here and does not query again.
    righe_ = prelievo_.righeOrdine();
    mostraRighe(g, righe_);
    g->show();
    hint->show();
    return true;
}

// Once an order is accepted its whole-order buttons take the place of the options, which come back
// when the order number gets the focus. On a refusal the window stays as it was.
void ScaricoOrdini::VisualizzaOrdineCli_Click() {
    if (!mostraOrdine(ordineCli_, grigliaCli_, label1_))
        return;
    frameOpzioni_->hide();
    frameTutto_->show();
    aggiornaEstremi();
    grigliaCli_->setFocus();
}

// What the user changed in the picked row, then `cambia` on it, shown back.
void ScaricoOrdini::ricalcola(const std::function<void(Prelievo&)>& cambia) {
    // The fields are read first because mostraPrelievo rewrites all of them at the end. Without
    // this step a discount typed a moment ago would be overwritten with the old one from picked_
    // when another field triggers the recalculation.
    leggePrelievo();
    cambia(picked_);
    mostraPrelievo();
}

// Shows picked_ in the frame of the document's side; leggePrelievo is the way back. Each value
// goes to an IDati if one has the name, otherwise to a QLabel: the item code and unit are labels
// on the customer tab and disabled fields on the supplier tab. A name that matches neither is
// skipped silently.
void ScaricoOrdini::mostraPrelievo() {
    const Prelievo& p = picked_;
    const auto imposta = [this](const char* nome, const QVariant& v) {
        if (auto* f = findChild<IDati*>(s(nome)))
            f->setValue(v);
        else if (auto* l = findChild<QLabel*>(s(nome)))
            l->setText(v.toString());
    };
    const auto m = [](Money x) { return QVariant::fromValue(x); };
    const bool cliente = prelievo_.lato() == ledger::kLatoCliente;
    const char* pre = cliente ? "Cli" : "for";
    // Object names are case sensitive and the supplier's are mixed: the ones built here begin with
    // a small "for", as "forPrezzo", while "ForCodiceRiga" and "ForConsegnatoPrec" have a capital
    // and are written out in full. The temporary QByteArray lives until the call to `imposta` it
    // is passed to has returned.
    const auto n = [&](const char* nome) { return QByteArray(pre) + nome; };
    imposta(cliente ? "CliCodiceRiga" : "ForCodiceRiga", p.riga.CodiceRiga);
    imposta(cliente ? "CliUm" : "forUM", p.riga.UM);
    imposta(cliente ? "CliConsegnatoPrec" : "ForConsegnatoPrec", m(p.ConsegnatoPrec));
    imposta(n("Consegnato"), m(p.Consegnato));
    imposta(n("Prezzo"), m(p.Prezzo));
    imposta(n("Sc1"), m(p.Sc1));
    imposta(n("Sc2"), m(p.Sc2));
    imposta(n("Sc3"), m(p.Sc3));
    imposta(n("PosiOrdine"), p.riga.Posi);
    imposta(n("OrdineSaldato"), p.Saldato);
    if (cliente) {
        // NL2 at 0 means that no lot was chosen, and the label is then blank instead of showing a
        // zero. Rewriting both labels also clears the lot of the row picked before.
        nl1_->setText(p.NL2 == 0 ? QString() : QString::number(p.NL2));
        descrizioneLotto_->setText(p.TestoLotto);
        aggiornaEstremi();
        return;
    }
    imposta("forUMa", p.riga.UMA);
    imposta("forConversioneA", m(p.Fattore));
    imposta("forConsegnatoA", m(p.ConsegnatoA));
    imposta("forPrezzoA", m(p.PrezzoA));
    imposta("Lottox", p.Lotto);
    imposta("DtScad", p.DtScad);
}

// Brings back what the user may change, and nothing else. Item, unit, previous delivery, position
// and conversion factor stay as preleva set them, and the customer's lot is not read from its
// labels because scegliLotto writes it straight into picked_. Call it before anything that uses
// picked_, or the last edits are missed. The supplier's lot is trimmed, so one made of blanks
// counts as empty.
void ScaricoOrdini::leggePrelievo() {
    Prelievo& p = picked_;
    const auto v = [this](const QByteArray& nome) { return findChild<IDati*>(QString::fromLatin1(nome))->Value(); };
    const auto m = [&](const QByteArray& nome) { return v(nome).value<Money>(); };
    const QByteArray pre = prelievo_.lato() == ledger::kLatoCliente ? "Cli" : "for";
    p.Consegnato = m(pre + "Consegnato");
    p.Prezzo = m(pre + "Prezzo");
    p.Sc1 = m(pre + "Sc1");
    p.Sc2 = m(pre + "Sc2");
    p.Sc3 = m(pre + "Sc3");
    p.Saldato = v(pre + "OrdineSaldato").toBool();
    if (pre == "for") {
        p.ConsegnatoA = m("forConsegnatoA");
        p.PrezzoA = m("forPrezzoA");
        p.Lotto = v("Lottox").toString().trimmed();
        p.DtScad = v("DtScad").toDate();
    }
}

// The order row at `riga` of the grid picked and shown; false when it cannot be.
bool ScaricoOrdini::prelevaRiga(int riga) {
    if (riga < 0 || riga >= static_cast<int>(righe_.size()))
        return false;
    // picked_ is filled in place and shown only when the row was accepted. A refusal leaves the
    // frames as they are, and one without text, the user's own "no" to a question, shows no
    // message.
    if (quendal::Esito e = prelievo_.preleva(righe_[static_cast<size_t>(riga)], picked_)) {
        avvisa(e);
        return false;
    }
    mostraPrelievo();
    return true;
}

// The picked row's frame in place of the summary, on its delivered quantity.
void ScaricoOrdini::apreRiga(QGroupBox* frame, const char* consegnato) {
    frame->show();
    // The summary holds the buttons that close the window and is where document rows are removed,
    // so neither can be done from there while a row is being edited. This matters for
    // ConsegnatoPrec, which counts what the document already holds at the moment of picking.
    frameRiepilogo_->hide();
    findChild<IDati*>(s(consegnato))->SetFocus();
}

// Only the view changes: picked_ keeps its values, and the row is on the document only if conferma
// put it there before.
void ScaricoOrdini::chiudeRiga(QGroupBox* frame) {
    frame->hide();
    frameRiepilogo_->show();
}

// The picked row onto the document; the frame stays open on a refusal.
void ScaricoOrdini::confermaRiga(QGroupBox* frame) {
    // The confirm works on picked_, so the fields are read once more: an edit that triggered no
    // recalculation, such as a discount or a lot text, reaches it only here.
    leggePrelievo();
    if (quendal::Esito e = prelievo_.conferma(picked_)) {
        avvisa(e);
        return;
    }
    chiudeRiga(frame);
    // righeCreate lists rows in order of insertion, so after a successful confirm its last Num is
    // the row just written, and the summary selects it.
    mostraRiepilogo(prelievo_.righeCreate().back());
}

// The row must be picked before the lots are loaded, because caricaLotti searches by the item code
// in picked_. The lot option is read at each pick, and its frame follows it.
void ScaricoOrdini::GrigliaRigheOrdiniCli_Trovato(int riga) {
    if (!prelevaRiga(riga))
        return;
    frameLotti_->setVisible(prelievo_.opzioni().SelezioneLotti);
    if (prelievo_.opzioni().SelezioneLotti)
        caricaLotti();
    apreRiga(frameCli_, "CliConsegnato");
}

// Loads the lots of the picked item, again whenever the exhausted ones are switched on or off.
// Grid line i stands for lotti_[i], which GrigliaRigheLotti_Trovato relies on. An expiry date
// equal to Globale::Dt010180() is shown as an empty cell.
void ScaricoOrdini::caricaLotti() {
    platform::WaitCursor attesa;
    lotti_ = prelievo_.lotti(picked_.riga.CodiceRiga, esauriti_->isChecked());
    grigliaLotti_->setRowCount(static_cast<int>(lotti_.size()));
    for (int i = 0; i < grigliaLotti_->rowCount(); ++i) {
        const documents::SaldoLotto& l = lotti_[static_cast<size_t>(i)];
        riempie(grigliaLotti_, i,
                {l.CodiceRiga, QString::number(l.NL1), l.Lotto,
                 l.DtScad == Globale::Dt010180() ? QString() : l.DtScad.toString(s("dd/MM/yyyy")), q(l.Carico),
                 q(l.Scarico), q(l.Rimanenza)});
    }
}

void ScaricoOrdini::GrigliaRigheLotti_Trovato(int riga) {
    if (riga < 0 || riga >= static_cast<int>(lotti_.size()))
        return;
    // The lot's remainder is weighed against the quantity being delivered, so the field must be
    // read first: with 10 typed and 4 left in the lot the user has to be asked. If he does not go
    // on, both labels keep the lot shown before.
    leggePrelievo();
    if (prelievo_.scegliLotto(picked_, lotti_[static_cast<size_t>(riga)])) {
        nl1_->setText(QString::number(picked_.NL2));
        descrizioneLotto_->setText(picked_.TestoLotto);
    }
}

void ScaricoOrdini::ConfermaScaricoOrdineCli_Click() {
    confermaRiga(frameCli_);
}

// Unlike the two buttons beside it, this one works on the order already chosen, whose rows are on
// show, and does not read the number again. A refusal comes before anything is written and leaves
// the window open. On success the window closes as by the Conferma button, which also keeps the
// rows picked one by one earlier.
void ScaricoOrdini::ScaricoTuttoOrdineCli_Click() {
    if (quendal::Esito e = prelievo_.prelevaTutto()) {
        avvisa(e);
        return;
    }
    Conferma_Click();
}

void ScaricoOrdini::InserimEstremiOrdineCli_Click() {
    // The number is read from the field again, so the row describes the order typed there now; a
    // number that is refused stops here with its message.
    if (!ordineScelto(ordineCli_))
        return;
    prelievo_.rigaDatiOrdine();
    mostraRiepilogo(prelievo_.righeCreate().back());
}

void ScaricoOrdini::InseriscoPagamAgenteOrdineCli_Click() {
    if (ordineScelto(ordineCli_))
        prelievo_.pagamentoAgente();
}

// ---- the supplier tab

QWidget* ScaricoOrdini::creaFornitore() {
    // The same contract of names as on the customer tab, with one more thing to watch: the lookups
    // are case sensitive, so "for" and "For" must be kept exactly as mostraPrelievo and
    // leggePrelievo spell them.
    const auto [p, l, lf] = creaScheda("For", ordineFor_, label2_, grigliaFor_, frameFor_);
    const auto campo = [&](QWidget* dove, QGridLayout* lay, const char* nome, const char* caption, int tipo, int riga,
                           int col) {
        auto* f = shell::nuovoCampo(dove, s(nome), s(caption), tipo);
        lay->addWidget(f, riga, col);
        return f;
    };
    campo(frameFor_, lf, "ForCodiceRiga", "codice prodotto", 12, 0, 0)->setEnabled(false);
    campo(frameFor_, lf, "forUM", "u.m.", 12, 0, 1)->setEnabled(false);
    campo(frameFor_, lf, "ForConsegnatoPrec", "consegnato prec.", 4, 1, 0)->setEnabled(false);
    IDati* consegnato = campo(frameFor_, lf, "forConsegnato", "quant.consegnata", 4, 1, 1);
    IDati* prezzo = campo(frameFor_, lf, "forPrezzo", "prezzo", 4, 2, 0);
    campo(frameFor_, lf, "forPosiOrdine", "posizione ordine", 10, 2, 1)->setEnabled(false);
    campo(frameFor_, lf, "forSc1", "sconti %", 2, 3, 0);
    campo(frameFor_, lf, "forSc2", "", 2, 3, 1);
    campo(frameFor_, lf, "forSc3", "", 2, 3, 2);
    campo(frameFor_, lf, "forOrdineSaldato", "riga ordine saldata", 16, 4, 0);
    frameUma_ = new QGroupBox(s("dati in unità di misura acquisto"), frameFor_);
    frameUma_->setObjectName(s("FrameUMAFor"));
    auto* lu = new QGridLayout(frameUma_);
    campo(frameUma_, lu, "forUMa", "u.m.", 12, 0, 0)->setEnabled(false);
    campo(frameUma_, lu, "forConversioneA", "fattore conversione um", 4, 0, 1)->setEnabled(false);
    IDati* consegnatoA = campo(frameUma_, lu, "forConsegnatoA", "quant.consegnata", 4, 1, 0);
    IDati* prezzoA = campo(frameUma_, lu, "forPrezzoA", "prezzo", 4, 1, 1);
    auto* inAcquisto = pulsante(frameUma_, "ConverUmaFor", "Converto in um acquisto");
    auto* inInterna = pulsante(frameUma_, "ConverUmiFor", "Converto in um interna");
    lu->addWidget(inAcquisto, 2, 0);
    lu->addWidget(inInterna, 2, 1);
    lf->addWidget(frameUma_, 5, 0, 1, 3);
    campo(frameFor_, lf, "Lottox", "Lotto", 12, 6, 0);
    IDati* scadenza = campo(frameFor_, lf, "DtScad", "Data scadenza", 11, 6, 1);
    // The expiry date is asked only when the company setting is a number other than 0; a missing
    // or non-numeric value hides it. The hidden field still exists, because mostraPrelievo fills
    // it and leggePrelievo reads it for any supplier row.
    scadenza->setVisible(ge_.readinifile(s("config"), s("LottoDtScad"), ge_.dbx).toInt() != 0);
    auto* confermaRiga = pulsante(frameFor_, "ConfermaScaricoOrdineFor", "Conferma scarico riga ordine");
    auto* annulla = pulsante(frameFor_, "AnnullaScaricoOrdineFor", "chiudi");
    lf->addWidget(confermaRiga, 7, 0);
    lf->addWidget(annulla, 7, 1);
    l->addWidget(frameFor_, 3, 0, 1, 2);
    l->setRowStretch(2, 1);

    // Leaving a quantity or a price brings its counterpart in the other unit in step.
    using Imposta = void (PrelievoOrdini::*)(Prelievo&, Money) const;
    for (const auto& [f, imposta] : {std::pair{consegnato, Imposta(&PrelievoOrdini::impostaConsegnato)},
                                     std::pair{consegnatoA, Imposta(&PrelievoOrdini::impostaConsegnatoA)},
                                     std::pair{prezzo, Imposta(&PrelievoOrdini::impostaPrezzo)},
                                     std::pair{prezzoA, Imposta(&PrelievoOrdini::impostaPrezzoA)}})
        connect(f, &IDati::LostFocus, this, [this, f, imposta] {
            // ricalcola has by then read both units into picked_. Passing the value of the field
            // just left makes that one lead, and the figure in the other unit is derived from it
            // and shown.
            ricalcola([&](Prelievo& x) { (prelievo_.*imposta)(x, f->Value().value<Money>()); });
        });
    using Converti = void (PrelievoOrdini::*)(Prelievo&) const;
    for (const auto& [b, converti] : {std::pair{inAcquisto, Converti(&PrelievoOrdini::convertiInAcquisto)},
                                      std::pair{inInterna, Converti(&PrelievoOrdini::convertiInInterna)}})
        connect(b, &QPushButton::clicked, this,
                [this, converti] { ricalcola([&](Prelievo& x) { (prelievo_.*converti)(x); }); });
    connect(confermaRiga, &QPushButton::clicked, this, &ScaricoOrdini::ConfermaScaricoOrdineFor_Click);
    connect(annulla, &QPushButton::clicked, this, [this] { chiudeRiga(frameFor_); });
    return p;
}

void ScaricoOrdini::VisualizzaOrdineFor_Click() {
    if (mostraOrdine(ordineFor_, grigliaFor_, label2_))
        grigliaFor_->setFocus();
}

void ScaricoOrdini::GrigliaRigheOrdiniFor_Trovato(int riga) {
    if (!prelevaRiga(riga))
        return;
    // A factor of 1 means that there is nothing to convert, and the purchase unit's fields are
    // hidden; a factor of 12 shows them. Even when hidden they are filled and read back with the
    // rest, so their values pass through picked_ unchanged.
    frameUma_->setVisible(picked_.Fattore != Money::fromUnits(1));
    apreRiga(frameFor_, "forConsegnato");
}

void ScaricoOrdini::ConfermaScaricoOrdineFor_Click() {
    confermaRiga(frameFor_);
}

// ---- the summary and the closing

void ScaricoOrdini::mostraRiepilogo(qint32 num) {
    // All the rows of the document are listed, also those that were there before this window
    // opened. They keep the document's order, since GrigliaRighe_Trovato takes the grid line as an
    // index into doc_.righe().
    const auto& righe = doc_.righe();
    riepilogo_->setRowCount(static_cast<int>(righe.size()));
    for (int i = 0; i < riepilogo_->rowCount(); ++i) {
        const documents::RigaDocumento& r = righe[static_cast<size_t>(i)];
        riempie(riepilogo_, i,
                {QString::number(r.Posi), r.CodiceRiga, primaRiga(r.Descrizione), q(r.Quantita), q(r.Prezzo),
                 r.Importo.toItalian(2)});
        // Rows are matched by Num and not by position, which shifts when a row is removed. A `num`
        // found on no row selects nothing.
        if (r.Num == num)
            riepilogo_->selectRow(i);
    }
}

// The grid line is turned into the row's Num, by which togliRiga knows the rows added here and
// refuses the others. After a removal the summary is rebuilt at once, because the lines below have
// moved up and their indexes would point to the wrong rows.
void ScaricoOrdini::GrigliaRighe_Trovato(int riga) {
    if (riga < 0 || riga >= static_cast<int>(doc_.righe().size()))
        return;
    if (quendal::Esito e = prelievo_.togliRiga(doc_.righe()[static_cast<size_t>(riga)].Num)) {
        avvisa(e);
        return;
    }
    mostraRiepilogo();
}

// The rows are already on the document, so confirming only marks the matter as settled. The flag
// is set before accept, and from then on annulla takes nothing back.
void ScaricoOrdini::Conferma_Click() {
    chiuso_ = true;
    accept();
}

// The button says that the rows are dropped, so it calls QDialog::reject directly and skips the
// question asked by this class's own reject.
void ScaricoOrdini::ChiudiSenzaConferma_Click() {
    annulla();
    QDialog::reject();
}

// Takes back the rows added here once at most. It does nothing after a confirm or an earlier call,
// so the closing paths can call it without checking.
void ScaricoOrdini::annulla() {
    if (!chiuso_) {
        chiuso_ = true;
        prelievo_.annulla();
    }
}

// Escape arrives here, and so does the close box through QDialog's close event. With no rows added
// the window closes without a question. The callback given to the question confirms and closes by
// itself, setting chiuso_, so the rows it keeps are not removed by annulla.
void ScaricoOrdini::reject() {
    // Rows picked are not dropped by a stray Escape or the close box: the user chooses, or goes on picking.
    if (!chiuso_ && !prelievo_.righeCreate().empty() &&
        !windows::TogliereRighePrelievo(ge_.captionPrincipale(), [this] { Conferma_Click(); }))
        return;
    annulla();
    QDialog::reject();
}

// Offers each event of the filtered fields to the shared row keys, once for the customer frame and
// once for the supplier's; one that neither takes goes on to QDialog. The actions are passed as a
// function that builds them. `nuova` is empty because rows come from the order grid, `intatta` is
// true so that leaving needs no question, and `elimina` equals `lascia` because an unconfirmed row
// is not on the document and closing its frame is enough.
bool ScaricoOrdini::eventFilter(QObject* watched, QEvent* event) {
    for (QGroupBox* frame : {frameCli_, frameFor_}) {
        const auto azioni = [this, frame, watched] {
            QWidget* griglia = frame == frameCli_ ? grigliaCli_ : grigliaFor_;
            const auto lascia = [this, frame, griglia] {
                chiudeRiga(frame);
                griglia->setFocus();
            };
            // A row goes into the document by its confirm only: leaving it loses nothing.
            return windows::AzioniRiga{
                .aperta = [frame] { return frame->isVisible(); },
                .conferma = [this, frame, campo = static_cast<QWidget*>(watched)] { confermaDaTastiera(frame, campo); },
                .nuova = [] {},
                .intatta = [] { return true; },
                .lascia = lascia,
                .elimina = lascia};
        };
        if (windows::tastoRigaFiltrato(frame, watched, event, azioni))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The field is left as by a click on the button, so that what its exit does (the balance proposal of the delivered
// quantity) runs first; its own check comes before and keeps the focus when it refuses.
void ScaricoOrdini::confermaDaTastiera(QGroupBox* frame, QWidget* campo) {
    // The key arrives at the inner editor, so the search climbs through the parents up to the
    // frame to find the IDati around it. A refused check stops before the focus moves; a widget
    // with no IDati around it, such as the box for exhausted lots, goes straight on.
    for (QWidget* w = campo; w && w != frame; w = w->parentWidget())
        if (auto* dato = qobject_cast<IDati*>(w); dato && !dato->Verifica())
            return;
    const bool cliente = frame == frameCli_;
    // Moving the focus makes the field run its exit handler before the confirm. With 10 ordered, 6
    // delivered before and 4 just typed, this is where the row gets its balance flag; without it
    // the row would be written with the flag as it stood.
    frame->findChild<QPushButton*>(cliente ? s("ConfermaScaricoOrdineCli") : s("ConfermaScaricoOrdineFor"))->setFocus();
    confermaRiga(frame);
    // A frame still visible means that the confirm was refused, and the user goes back to the
    // field he was in. Otherwise the order grid gets the focus, ready for the next row.
    if (frame->isVisible())
        campo->setFocus();
    else
        (cliente ? grigliaCli_ : grigliaFor_)->setFocus();
}

// A refusal without text means that the user himself answered no, and telling him again would
// serve nothing. A successful Esito also shows nothing.
void ScaricoOrdini::avvisa(const quendal::Esito& e) {
    if (e && !e->messaggio.isEmpty())
        platform::dialogs().message(e->messaggio, ge_.captionPrincipale());
}

} // namespace orders
