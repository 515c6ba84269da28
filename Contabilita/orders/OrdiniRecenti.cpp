#include "Contabilita/orders/OrdiniRecenti.h"

#include "Contabilita/documents/ProdottiRecenti.h"
#include "Contabilita/shell/Campi.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

namespace {

// The customer's rows of one kind, with what the stored documents delivered of each.
const QString kRighe = QStringLiteral(
    "FROM OrdiniCli_R r JOIN OrdiniCli o ON o.NumDoc = r.NumDoc AND o.TipoDoc = r.TipoDoc WHERE r.TipoDoc = ? AND "
    "o.CliFor = ?");
const QString kConsegnato = QStringLiteral("(SELECT SUM(f.Quantita) FROM FattureCli_r f WHERE f.CFP = 'C' AND "
                                           "f.Ordine = r.NumDoc AND f.PosiOrdine = r.Posi)");

Grid* nuovaGriglia(QWidget* parent, const QString& nome, const QString& percorso, const QString& ritorno) {
    auto* g = new Grid(parent, nome);
    g->setDatabaseName(percorso);
    g->setFormattazione(false);
    g->setAdattaColonne(true);
    g->setDecimaliCurrency(4);
    g->setLunMemo(40);
    g->setCampoIngresso(ritorno);
    g->setCampoRitorno(ritorno);
    return g;
}

} // namespace

documents::Query QueryOrdiniRecenti(const QString& tipoDoc, const QString& cliente, bool ancheNonCodificati) {
    // A row is the latest of its product when no row of the same product is later by date, number, position or
    // identity: its data are those of that row, not of whichever row the engine reads last.
    documents::Query q;
    q.sql = QStringLiteral("SELECT r.DataConsPrev AS Data, r.NumDoc AS NDoc, COALESCE(r.CodiceRiga, '') AS "
                           "CodiceRiga, r.Descrizione AS Descrizione_, r.UM AS um_, r.Quantita AS Quantita_, ") +
            kConsegnato +
            QStringLiteral(" AS Consegnato_, r.Prezzo AS Prezzo_, r.Sc1 AS Sc1_, r.Sc2 AS sc2_, r.Sc3 AS Sc3_ ") +
            kRighe + (ancheNonCodificati ? QString() : QStringLiteral(" AND COALESCE(r.CodiceRiga, '') <> ''")) +
            QStringLiteral(
                " AND NOT EXISTS (SELECT 1 FROM OrdiniCli_R x JOIN OrdiniCli y ON y.NumDoc = x.NumDoc AND "
                "y.TipoDoc = x.TipoDoc WHERE x.TipoDoc = r.TipoDoc AND y.CliFor = o.CliFor AND "
                "COALESCE(x.CodiceRiga, '') = COALESCE(r.CodiceRiga, '') COLLATE NOCASE AND "
                "(COALESCE(x.DataConsPrev, '') > COALESCE(r.DataConsPrev, '') OR (COALESCE(x.DataConsPrev, '') = "
                "COALESCE(r.DataConsPrev, '') AND (x.NumDoc > r.NumDoc OR (x.NumDoc = r.NumDoc AND (x.Posi > r.Posi "
                "OR (x.Posi = r.Posi AND x.num > r.num)))))))");
    q.parametri = {tipoDoc, cliente};
    return q;
}

documents::Query QueryDettaglioOrdini(const QString& tipoDoc, const QString& cliente, const QString& codice) {
    return {QStringLiteral("SELECT r.DataConsPrev AS Data, r.NumDoc AS NDoc, r.CodiceRiga, r.Descrizione, r.UM AS "
                           "um, r.Quantita, ") +
                kConsegnato + QStringLiteral(" AS Consegnato, r.Prezzo, r.Sc1, r.Sc2, r.Sc3 ") + kRighe +
                QStringLiteral(" AND COALESCE(r.CodiceRiga, '') = ? COLLATE NOCASE ORDER BY COALESCE(r.DataConsPrev, "
                               "'') DESC, r.NumDoc DESC, r.Posi DESC"),
            {tipoDoc, cliente, codice}};
}

void CopiaOrdineRecente(Ordine& ordine, const RigaOrdine& scelta) {
    if (!ordine.rigaInModifica())
        return;
    // The product first, as if typed: what its look-up proposes is then replaced by the row chosen.
    ordine.impostaProdotto(scelta.CodiceRiga);
    ordine.applicaProdottoRecente(scelta);
    ordine.aggiornaImporto();
    ordine.setPrezzoDaDove(documents::kPrezzoDaProdottiRecenti);
}

OrdiniRecenti::OrdiniRecenti(Globale& ge, Ordine& ordine, QWidget* parent) : QDialog(parent), ge_(ge), ordine_(ordine) {
    setObjectName(QStringLiteral("OrdiniRecenti"));
    setWindowTitle(QStringLiteral("Ordini recenti"));
    const QString percorso = ge.Db(QStringLiteral("contabilita"));
    auto* layout = new QVBoxLayout(this);
    auto* campi = new QHBoxLayout;
    tipoDoc_ = shell::nuovaRicerca(this, QStringLiteral("TipoDoc"),
                                   QStringLiteral("Tipo Documento (O=ordine F=offerta/preventivo)"),
                                   QStringLiteral("TipiOrdiniCli"), {.lunCod = 2, .lunDescr = 20});
    tipoDoc_->setObbligatorio(true);
    tipoDoc_->setMaiuscolo(true);
    cliFor_ = shell::nuovaRicerca(this, QStringLiteral("CliFor"), QStringLiteral("Cliente"), QStringLiteral("ZCLIENTI"),
                                  {.campoRicerca = QStringLiteral("COD"),
                                   .campoIngresso = QStringLiteral("RAGSOC1"),
                                   .descr1 = QStringLiteral("RAGSOC1"),
                                   .lunCod = 6});
    auto* aggiorna = shell::nuovoPulsante(this, QStringLiteral("Command1"), QStringLiteral("Aggiorna videata"));
    aggiorna->setAutoDefault(false);
    campi->addWidget(tipoDoc_);
    campi->addWidget(cliFor_, 1);
    campi->addWidget(aggiorna);
    layout->addLayout(campi);

    frameProdotti_ = new QWidget(this);
    frameProdotti_->setObjectName(QStringLiteral("Picture1"));
    auto* lp = new QVBoxLayout(frameProdotti_);
    lp->setContentsMargins(0, 0, 0, 0);
    auto* testaProdotti = new QHBoxLayout;
    testaProdotti->addWidget(
        new QLabel(QStringLiteral("elenco degli ordini più recenti per prodotto "), frameProdotti_));
    testaProdotti->addWidget(new QLabel(QStringLiteral("doppio click per selezionare la riga"), frameProdotti_));
    ancheNonCodificati_ = new QCheckBox(QStringLiteral("anche prodotti non codificati"), frameProdotti_);
    ancheNonCodificati_->setObjectName(QStringLiteral("AncheNonCodificati"));
    testaProdotti->addWidget(ancheNonCodificati_);
    lp->addLayout(testaProdotti);
    prodotti_ = nuovaGriglia(frameProdotti_, QStringLiteral("GrigliaProdotti"), percorso, QStringLiteral("CodiceRiga"));
    lp->addWidget(prodotti_, 1);
    layout->addWidget(frameProdotti_, 1);

    frameDettaglio_ = new QWidget(this);
    frameDettaglio_->setObjectName(QStringLiteral("Picture2"));
    auto* ld = new QVBoxLayout(frameDettaglio_);
    ld->setContentsMargins(0, 0, 0, 0);
    auto* testaDettaglio = new QHBoxLayout;
    testaDettaglio->addWidget(
        new QLabel(QStringLiteral("elenco di tutti gli ordini del prodotto selezionato"), frameDettaglio_));
    testaDettaglio->addWidget(
        new QLabel(QStringLiteral("doppio click per selezionare la riga da inserire sul documento"), frameDettaglio_));
    auto* stampa = shell::nuovoPulsante(frameDettaglio_, QStringLiteral("Stampa"), QStringLiteral("Stampa"));
    auto* chiudi = shell::nuovoPulsante(frameDettaglio_, QStringLiteral("Command2"), QStringLiteral("X"));
    stampa->setAutoDefault(false);
    chiudi->setAutoDefault(false);
    testaDettaglio->addWidget(stampa);
    testaDettaglio->addWidget(chiudi);
    ld->addLayout(testaDettaglio);
    dettaglio_ = nuovaGriglia(frameDettaglio_, QStringLiteral("GrigliaDettaglio"), percorso, QStringLiteral("data"));
    dettaglio_->setRicerca(false);
    ld->addWidget(dettaglio_, 1);
    layout->addWidget(frameDettaglio_, 1);
    resize(900, 600);

    for (Rt* f : {tipoDoc_, cliFor_})
        f->setDatabaseName(percorso);
    frameProdotti_->hide();
    frameDettaglio_->hide();

    connect(aggiorna, &QPushButton::clicked, this, &OrdiniRecenti::Command1_Click);
    connect(ancheNonCodificati_, &QCheckBox::clicked, this, &OrdiniRecenti::Command1_Click);
    connect(prodotti_, &Grid::Trovato, this, [this] { GrigliaProdotti_Trovato(); });
    connect(dettaglio_, &Grid::Trovato, this, [this] { GrigliaDettaglio_Trovato(); });
    connect(chiudi, &QPushButton::clicked, frameDettaglio_, &QWidget::hide);
    // The list printed is the rows of the product shown.
    connect(stampa, &QPushButton::clicked, this, [this] { dettaglio_->Stampa(windowTitle()); });
    for (Rt* f : {tipoDoc_, cliFor_})
        connect(f, &Rt::GotFocus, this, [this] {
            frameProdotti_->hide();
            frameDettaglio_->hide();
        });
    // Back on the product list the rows of the product picked go.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ora) {
        if (ora && (ora == ancheNonCodificati_ || prodotti_->isAncestorOf(ora)))
            frameDettaglio_->hide();
    });

    tipoDoc_->setValue(ordine.tipo());
    cliFor_->setValue(ordine.testata().value(QStringLiteral("CliFor")));
    Command1_Click();
}

void OrdiniRecenti::Command1_Click() {
    platform::WaitCursor attesa;
    const documents::Query q =
        QueryOrdiniRecenti(tipoDoc_->Value().toString(), cliFor_->Value().toString(), ancheNonCodificati_->isChecked());
    frameDettaglio_->hide();
    prodotti_->setRecordSource(q.sql, q.parametri);
    prodotti_->Refresh(true);
    frameProdotti_->show();
}

void OrdiniRecenti::GrigliaProdotti_Trovato() {
    mRecordSet* rs = prodotti_->Rs();
    if (!rs || rs->Eof())
        return;
    platform::WaitCursor attesa;
    const documents::Query q = QueryDettaglioOrdini(tipoDoc_->Value().toString(), cliFor_->Value().toString(),
                                                    rs->value(QStringLiteral("CodiceRiga")).toString());
    dettaglio_->setRecordSource(q.sql, q.parametri);
    dettaglio_->Refresh(true);
    frameDettaglio_->show();
    dettaglio_->setFocus();
}

void OrdiniRecenti::GrigliaDettaglio_Trovato() {
    mRecordSet* rs = dettaglio_->Rs();
    if (!rs || rs->Eof())
        return;
    if (platform::dialogs().message(kDomandaOrdineRecente, ge_.captionPrincipale(), platform::Buttons::YesNo,
                                    platform::Icon::None, 1) != platform::Answer::Yes)
        return;
    const documents::RigaRecente x = documents::RigaRecente::daRecord(*rs);
    RigaOrdine r;
    r.CodiceRiga = x.CodiceRiga;
    r.Descrizione = x.Descrizione;
    r.UM = x.UM;
    r.Prezzo = x.Prezzo;
    r.Sc1 = x.Sc1;
    r.Sc2 = x.Sc2;
    r.Sc3 = x.Sc3;
    CopiaOrdineRecente(ordine_, r);
    accept();
}

} // namespace orders
