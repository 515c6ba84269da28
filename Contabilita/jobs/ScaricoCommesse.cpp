/*
 * Builds a modal dialog that copies plan rows of a job into an open document, and runs its buttons
 * and keys. A job number fills a grid of plan rows; choosing one asks prelievo_ for a proposal,
 * the user edits quantity, price and the used-up flag in the row frame, and confirming hands them
 * back to prelievo_. The lower table shows dest_, the same target prelievo_ was built on, and is
 * reloaded after a row is added or removed. Closing settles the pick-up through prelievo_.chiude,
 * and chiusa_ records that this has happened.
 */
#include "Contabilita/jobs/ScaricoCommesse.h"

#include "Contabilita/jobs/VisComm.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/Impostazioni.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/windows/TastiRiga.h"
#include "Contabilita/windows/UscitaPrelievo.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace jobs {

using shell::nuovoPulsante;

ScaricoCommesse::ScaricoCommesse(Globale& ge, Mdb& db, ModoPrelievo modo, Destinazione& dest, QWidget* parent)
    : QDialog(parent), ge_(ge), db_(db), dest_(dest), prelievo_(ge, db, modo, dest) {
    setObjectName(QStringLiteral("ScaricoCommesse"));
    setWindowTitle(titoloPrelievo(modo));
    setModal(true);
    prelievo_.setInterlocutore({[this](const QString& d) {
                                    return platform::dialogs().message(d, ge_.captionPrincipale(),
                                                                       platform::Buttons::YesNo, platform::Icon::None,
                                                                       1) == platform::Answer::Yes;
                                },
                                [this](const QString& t) { avvisa(t); }});
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));

    auto* layout = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    commessa_ = nuovaRicercaCommessa(ge_, this, QStringLiteral("Commessa"), QStringLiteral("Commessa"));
    commessa_->setDatabaseName(percorso);
    auto* visualizza = nuovoPulsante(this, QStringLiteral("VisualizzaCommessa"),
                                     QStringLiteral("Visualizza dettaglio commessa per selezione le righe"));
    alto->addWidget(commessa_, 1);
    alto->addWidget(visualizza);
    layout->addLayout(alto);

    frameDati_ = new QGroupBox(QStringLiteral("impostazioni"), this);
    frameDati_->setObjectName(QStringLiteral("FrameDatiFatt"));
    auto* ld = new QHBoxLayout(frameDati_);
    ld->addWidget(new QLabel(QStringLiteral("Dati della commessa da riportare sulle righe scaricate:"), frameDati_));
    scritta_ = new QLineEdit(frameDati_);
    scritta_->setObjectName(QStringLiteral("ScrittaCommessa"));
    scritta_->setPlaceholderText(QStringLiteral("scritta"));
    rifInt_ = new QCheckBox(QStringLiteral("Ns.Riferimento"), frameDati_);
    rifInt_->setObjectName(QStringLiteral("RifIntCommessa"));
    numCommessa_ = new QCheckBox(QStringLiteral("N.Commessa e posiz.riga"), frameDati_);
    numCommessa_->setObjectName(QStringLiteral("NumCommessa"));
    ld->addWidget(scritta_);
    ld->addWidget(new QLabel(QStringLiteral("+"), frameDati_));
    ld->addWidget(rifInt_);
    ld->addWidget(new QLabel(QStringLiteral("+"), frameDati_));
    ld->addWidget(numCommessa_);
    layout->addWidget(frameDati_);

    label2_ = new QLabel(QStringLiteral("Doppio click sulla griglia per selezionare le righe della commessa"), this);
    grigliaCommessa_ = new Grid(this, QStringLiteral("GrigliaRigheCommessa"));
    grigliaCommessa_->setDatabaseName(percorso);
    grigliaCommessa_->setRicerca(false);
    grigliaCommessa_->setAdattaColonne(true);
    grigliaCommessa_->setDecimaliCurrency(4);
    // Rows are entered and answered by posi, so Trovato delivers the plan row's position, which
    // GrigliaRigheCommessa_Trovato looks up again in the job's plan.
    grigliaCommessa_->setCampoIngresso(QStringLiteral("posi"));
    grigliaCommessa_->setCampoRitorno(QStringLiteral("posi"));
    label2_->hide();
    grigliaCommessa_->hide();
    layout->addWidget(label2_);
    layout->addWidget(grigliaCommessa_, 1);

    frameRiga_ = new QGroupBox(this);
    frameRiga_->setObjectName(QStringLiteral("FrameRigaCommessa"));
    auto* lr = new QGridLayout(frameRiga_);
    codiceRiga_ = shell::nuovoCampo(frameRiga_, QStringLiteral("CodiceRiga"), QStringLiteral("codice prodotto"), 12);
    codiceRiga_->setEnabled(false);
    quantita_ = shell::nuovoCampo(frameRiga_, QStringLiteral("Quantita"), QStringLiteral("quantità"), 4);
    um_ = shell::nuovoCampo(frameRiga_, QStringLiteral("UM"), QStringLiteral("u.m."), 12);
    um_->setEnabled(false);
    prezzo_ = shell::nuovoCampo(frameRiga_, QStringLiteral("Prezzo"), QStringLiteral("prezzo"), 4);
    ut_ = shell::nuovoCampo(frameRiga_, QStringLiteral("Ut"), QStringLiteral("Utilizzato totalmente"), 16);
    // Outside Scarico mode the flag stays hidden, yet its value still travels with the proposal,
    // both when a row is chosen and when it is confirmed.
    ut_->setVisible(modo == ModoPrelievo::Scarico);
    auto* confermaRiga =
        nuovoPulsante(frameRiga_, QStringLiteral("ConfermaScaricoCommessa"), QStringLiteral("Conferma selezione riga"));
    auto* annullaRiga = nuovoPulsante(frameRiga_, QStringLiteral("AnnullaScaricoCommessa"), QStringLiteral("chiudi"));
    lr->addWidget(codiceRiga_, 0, 0);
    lr->addWidget(quantita_, 0, 1);
    lr->addWidget(um_, 0, 2);
    lr->addWidget(prezzo_, 0, 3);
    lr->addWidget(ut_, 0, 4);
    lr->addWidget(confermaRiga, 1, 3);
    lr->addWidget(annullaRiga, 1, 4);
    frameRiga_->hide();
    windows::filtraTastiRiga(frameRiga_, this);
    layout->addWidget(frameRiga_);

    auto* basso = new QHBoxLayout;
    auto* riepilogo =
        new QLabel(QStringLiteral("riepilogo righe\ninserite sul documento\n(doppio click\nper eliminare)"), this);
    grigliaRighe_ = new QTableWidget(0, 4, this);
    grigliaRighe_->setObjectName(QStringLiteral("GrigliaRighe"));
    grigliaRighe_->setHorizontalHeaderLabels(
        {QStringLiteral("posi"), QStringLiteral("codice"), QStringLiteral("descrizione"), QStringLiteral("commessa")});
    grigliaRighe_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grigliaRighe_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grigliaRighe_->horizontalHeader()->setStretchLastSection(true);
    grigliaRighe_->setMaximumHeight(150);
    riepilogo->setBuddy(grigliaRighe_);
    basso->addWidget(riepilogo);
    basso->addWidget(grigliaRighe_, 1);
    layout->addLayout(basso);

    auto* stato = new QHBoxLayout;
    nuovoStato_ = new QCheckBox(
        QStringLiteral("Imposto sulle commesse che il materiale è totalmente\n") + rigaStatoPrelievo(modo), this);
    nuovoStato_->setObjectName(QStringLiteral("NuovoStato"));
    auto* conferma = nuovoPulsante(this, QStringLiteral("Conferma"), QStringLiteral("Conferma"));
    auto* senza = nuovoPulsante(this, QStringLiteral("ChiudiSenzaConferma"),
                                QStringLiteral("Chiudi senza confermare righe inserite"));
    stato->addWidget(nuovoStato_, 1);
    stato->addWidget(conferma);
    stato->addWidget(senza);
    layout->addLayout(stato);
    move(20, 80);
    resize(860, 600);

    const TestoCommessa t = TestoCommessa::leggi(ge_);
    scritta_->setText(t.scritta);
    rifInt_->setChecked(t.rifInt);
    numCommessa_->setChecked(t.numero);
    mostraRigheDocumento();

    // Going back to the job field restores the opening view: grid, hint and row frame disappear
    // and the settings return. With the row frame hidden, a half-edited row can no longer be
    // confirmed.
    connect(commessa_, &Rt::GotFocus, this, [this] {
        grigliaCommessa_->hide();
        label2_->hide();
        frameRiga_->hide();
        frameDati_->show();
    });
    connect(visualizza, &QPushButton::clicked, this, &ScaricoCommesse::VisualizzaCommessa_Click);
    connect(grigliaCommessa_, &Grid::Trovato, this, [this](const QVariant& v) { GrigliaRigheCommessa_Trovato(v); });
    // A changed quantity may or may not use up the plan row, so the flag is worked out again when
    // the field is left. This replaces a value set by hand before; a flag changed afterwards
    // stands until the quantity is left again.
    connect(quantita_, &IDati::LostFocus, this, [this] {
        if (scelta_ && prelievo_.modo() == ModoPrelievo::Scarico)
            ut_->setValue(prelievo_.utilizzatoTotalmente(*scelta_, quantita_->Value().value<Money>()));
    });
    connect(confermaRiga, &QPushButton::clicked, this, &ScaricoCommesse::ConfermaScaricoCommessa_Click);
    connect(annullaRiga, &QPushButton::clicked, frameRiga_, &QWidget::hide);
    connect(grigliaRighe_, &QTableWidget::cellActivated, this, [this](int riga, int) { GrigliaRighe_Scelta(riga); });
    connect(scritta_, &QLineEdit::editingFinished, this, &ScaricoCommesse::scriveImpostazioni);
    // clicked comes from the user only, unlike toggled, so the setChecked calls above write no
    // settings.
    for (QCheckBox* c : {rifInt_, numCommessa_})
        connect(c, &QCheckBox::clicked, this, &ScaricoCommesse::scriveImpostazioni);
    connect(conferma, &QPushButton::clicked, this, &ScaricoCommesse::Conferma_Click);
    connect(senza, &QPushButton::clicked, this, &ScaricoCommesse::ChiudiSenzaConferma_Click);
    commessa_->setFocus();
}

ScaricoCommesse::~ScaricoCommesse() = default;

// Saves the text and both boxes together when the text is finished or a box is clicked. Text that
// TestoNonAmmesso rejects blocks the whole write, boxes included. A row confirm does not depend on
// the saved file, as it reads the widgets directly.
void ScaricoCommesse::scriveImpostazioni() {
    if (const QString r = shell::TestoNonAmmesso(QStringLiteral("scritta"), scritta_->text()); !r.isEmpty())
        return avvisa(QStringLiteral("Impostazioni NON salvate: ") + r);
    if (!TestoCommessa{scritta_->text(), rifInt_->isChecked(), numCommessa_->isChecked()}.scrivi(ge_))
        avvisa(QStringLiteral("Impostazioni NON salvate: impossibile scrivere il file ") + ge_.dbx);
}

void ScaricoCommesse::VisualizzaCommessa_Click() {
    mostraRigheDocumento();
    const qint32 numero = commessa_->Value().toInt();
    if (numero == 0) {
        avvisa(QStringLiteral("inserire numero commessa"));
        return;
    }
    platform::WaitCursor attesa;
    // Sets each plan row beside what has been ordered, arrived and used for it. The three sums are
    // separate subqueries, since joining both tables at once would multiply the rows: 2 orders and
    // 3 arrivals on one plan row would give 6 rows and inflated sums. A figure is null, not 0,
    // where nothing matches. Orders count only with TipoDoc 'O'; CS 'C' is arrived and 'S' used.
    grigliaCommessa_->setRecordSource(
        QStringLiteral("SELECT r.posi, r.CodiceRiga, r.Descrizione, r.um, r.Quantita, (SELECT SUM(o.Quantita) FROM "
                       "OrdiniFor_r o WHERE o.TipoDoc = 'O' AND o.Commessa = r.NumDoc AND o.PosiCommessa = r.Posi) AS "
                       "Ordinato, (SELECT "
                       "SUM(f.Quantita) FROM FattureCli_r f WHERE f.CS = 'C' AND f.Commessa = r.NumDoc AND "
                       "f.PosiCommessa = r.Posi) AS Arrivato, (SELECT SUM(f.Quantita) FROM FattureCli_r f WHERE "
                       "f.CS = 'S' AND f.Commessa = r.NumDoc AND f.PosiCommessa = r.Posi) AS Utilizzato, r.Prezzo "
                       "AS CostoPrev, r.Ut FROM Commesse_R r WHERE r.NumDoc = ? ORDER BY r.Posi"),
        {numero});
    grigliaCommessa_->Refresh(true);
    label2_->show();
    grigliaCommessa_->show();
    frameDati_->hide();
    grigliaCommessa_->setFocus();
}

// Loads the chosen plan row into the frame for editing. scelta_ is cleared first and read afresh
// from the database, so a position no longer in the plan leaves it empty and a later confirm does
// nothing.
void ScaricoCommesse::GrigliaRigheCommessa_Trovato(const QVariant& posi) {
    scelta_.reset();
    for (const RigaPiano& r : righePiano(db_, commessa_->Value().toInt()))
        if (r.Posi == posi.toInt())
            scelta_ = r;
    if (!scelta_)
        return;
    // scegli must succeed before proposta() is read for this row. On a refusal scelta_ stays set,
    // and it is the hidden frame that keeps the confirm from acting on it.
    const quendal::Esito esito = prelievo_.scegli(*scelta_);
    if (esito) {
        frameRiga_->hide();
        avvisa(esito->messaggio);
        return;
    }
    const PrelievoCommessa::Proposta& p = prelievo_.proposta();
    codiceRiga_->setValue(scelta_->CodiceRiga);
    quantita_->setValue(QVariant::fromValue(p.Quantita));
    prezzo_->setValue(QVariant::fromValue(p.Prezzo));
    ut_->setValue(p.Ut);
    um_->setValue(scelta_->um);
    frameRiga_->show();
    quantita_->setFocus();
}

void ScaricoCommesse::ConfermaScaricoCommessa_Click() {
    if (!scelta_ || !frameRiga_->isVisible())
        return;
    // A reference, not a copy: the edited figures go into the proposal held by prelievo_, since
    // conferma is not passed them. Writing to a copy, or after conferma, would leave the figures
    // first proposed in force.
    PrelievoCommessa::Proposta& p = prelievo_.proposta();
    p.Quantita = quantita_->Value().value<Money>();
    p.Prezzo = prezzo_->Value().value<Money>();
    p.Ut = ut_->Value().toBool();
    const QString rifInt = ge_.RicTabN(db_, QStringLiteral("Commesse"), QStringLiteral("NumDoc"), scelta_->NumDoc,
                                       QStringLiteral("RifInt"))
                               .toString();
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        esito =
            prelievo_.conferma(*scelta_, rifInt, {scritta_->text(), rifInt_->isChecked(), numCommessa_->isChecked()});
    }
    if (esito) {
        avvisa(esito->messaggio);
        return;
    }
    frameRiga_->hide();
    mostraRigheDocumento();
    grigliaCommessa_->setFocus();
}

// Rebuilds the table from dest_. Each cell carries the row's num in UserRole, because a table
// index shifts when rows are removed; GrigliaRighe_Scelta deletes by that num. The last column
// reads job/position, for example 120/3, and stays empty on rows with job 0. setItem takes
// ownership of the new item and deletes the one it replaces.
void ScaricoCommesse::mostraRigheDocumento() {
    const std::vector<RigaDestinazione> righe = dest_.righe();
    grigliaRighe_->setRowCount(static_cast<int>(righe.size()));
    for (int i = 0; i < static_cast<int>(righe.size()); ++i) {
        const RigaDestinazione& r = righe[static_cast<size_t>(i)];
        const QStringList celle{QString::number(r.Posi), r.CodiceRiga, r.Descrizione,
                                r.Commessa ? QString::number(r.Commessa) + u'/' + QString::number(r.PosiCommessa)
                                           : QString()};
        for (int c = 0; c < celle.size(); ++c) {
            auto* item = new QTableWidgetItem(celle[c]);
            item->setData(Qt::UserRole, r.num);
            grigliaRighe_->setItem(i, c, item);
        }
    }
}

// Takes the chosen row back from the document. An index without an item is ignored. The num is
// read before elimina, and item must not be used after mostraRigheDocumento, which replaces the
// cells.
void ScaricoCommesse::GrigliaRighe_Scelta(int riga) {
    const QTableWidgetItem* item = grigliaRighe_->item(riga, 0);
    if (!item)
        return;
    if (const quendal::Esito esito = prelievo_.elimina(item->data(Qt::UserRole).toInt())) {
        avvisa(esito->messaggio);
        return;
    }
    mostraRigheDocumento();
}

// Keeps the rows and passes on whether the job states are to change. chiusa_ is set before accept
// so that a later reject finds the pick-up already settled.
void ScaricoCommesse::Conferma_Click() {
    prelievo_.chiude(true, nuovoStato_->isChecked());
    chiusa_ = true;
    accept();
}

void ScaricoCommesse::ChiudiSenzaConferma_Click() {
    prelievo_.chiude(false, false);
    chiusa_ = true;
    // Calls the base class directly: the user has already chosen to drop the rows, and with
    // chiusa_ set the override would only end here too.
    QDialog::reject();
}

void ScaricoCommesse::reject() {
    // Rows picked are not dropped by a stray Escape or the close box: the user chooses, or goes on picking.
    if (!chiusa_ && !prelievo_.righeCreate().empty() &&
        !windows::TogliereRighePrelievo(ge_.captionPrincipale(), [this] { Conferma_Click(); }))
        return;
    // Tested again because the prompt may have run Conferma_Click through its callback, which sets
    // chiusa_; calling chiude(false, false) then would go against the confirm just given.
    if (!chiusa_)
        prelievo_.chiude(false, false);
    chiusa_ = true;
    QDialog::reject();
}

bool ScaricoCommesse::eventFilter(QObject* watched, QEvent* event) {
    const auto azioni = [this] {
        // Shared by leave and delete: a row not yet confirmed has nothing in the document to
        // remove, so both just hide the frame and go back to the grid.
        const auto lascia = [this] {
            frameRiga_->hide();
            grigliaCommessa_->setFocus();
        };
        // The row is written by its confirm only: leaving it loses nothing.
        return windows::AzioniRiga{.aperta = [this] { return frameRiga_->isVisible(); },
                                   .conferma = [this] { ConfermaScaricoCommessa_Click(); },
                                   .nuova = [] {},
                                   .intatta = [] { return true; },
                                   .lascia = lascia,
                                   .elimina = lascia};
    };
    return windows::tastoRigaFiltrato(frameRiga_, watched, event, azioni) || QDialog::eventFilter(watched, event);
}

// Finds a widget by object name among all descendants, at any depth; null when no name matches.
// Changing an object name set in the constructor breaks callers that look it up here.
QWidget* ScaricoCommesse::controllo(const QString& nome) const {
    return findChild<QWidget*>(nome);
}

// An empty text shows nothing, so a refusal may carry no message and pass silently.
void ScaricoCommesse::avvisa(const QString& testo) {
    if (!testo.isEmpty())
        platform::dialogs().message(testo, ge_.captionPrincipale());
}

} // namespace jobs
