/*
 * Shows where an item code is used, prints that list, and takes the user's consent to delete or
 * rename the code. The constructor fills the list through CercaUtilizziProdotto, which also hands
 * haDistintaBase_ to the search; Elimina_Click refuses while that flag is set. A confirmed
 * operation only sets confermato_ and accepts the dialog, leaving the caller to act on it.
 * Printing takes the lines shown and does not search again.
 */
#include "Contabilita/items/EliminazioneProdotto.h"

#include "Contabilita/items/RegoleProdotti.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace items {

namespace {

// Pads to the next multiple of eight counted on the text already built, so earlier tabs count at
// their expanded width. After "abc" a tab adds 8 - 3 % 8 = 5 blanks; after exactly 8 characters it
// adds 8, never none.
QString senzaTab(const QString& riga) {
    QString r;
    for (const QChar c : riga) {
        if (c == u'\t')
            r += QString(8 - r.size() % 8, u' ');
        else
            r += c;
    }
    return r;
}

QPushButton* pulsante(QWidget* padre, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QLatin1String(nome));
    // Push buttons in a QDialog are auto-default, so Enter pressed in the list would click one of
    // them. With this off, Enter cannot start a deletion or a print by accident.
    b->setAutoDefault(false);
    return b;
}

QLabel* etichetta(QWidget* padre, const char* nome, const QString& testo) {
    auto* l = new QLabel(testo, padre);
    l->setObjectName(QLatin1String(nome));
    return l;
}

} // namespace

void StampaUtilizziProdotto(Globale& ge, const QString& codice, const QString& descrizione, const QStringList& lista) {
    windows::LavoroStampa lavoro(ge);
    Mpu& mpu = lavoro.job();
    // When conferma() answers false the function leaves before the job is opened; the wait cursor
    // is set only after that answer.
    if (!lavoro.conferma())
        return;
    platform::WaitCursor attesa;
    mpu.LpFont(12, {}, false, false, false, 0);
    mpu.Apri(0, 0);
    mpu.ValoreCampo(1, ge.DittaCorrente);
    mpu.ValoreCampo(2, QDate::currentDate());
    // The heading picture is 92 characters wide: 51 blanks, 30 for field 1 (the company), one
    // blank, 8 for field 2 (the date) and two blanks.
    mpu.MPUVP(QString(51, u' ') + QString(30, u'$') + u' ' + QString(8, u'$') + QStringLiteral("  "), 0, 0, true);
    // Every line goes through a field of its own length, so that a '$' or '#' of a code or a description is
    // printed as it stands, never read as a picture.
    const auto riga = [&mpu](const QString& testo) {
        // An empty text would make a picture with no field to take the value, so a blank line is
        // printed without setting one.
        if (testo.isEmpty()) {
            mpu.MPUVP(QString(), 0, 0, true);
            return;
        }
        mpu.ValoreCampo(1, testo);
        mpu.MPUVP(QString(testo.size(), u'$'), 0, 0, true);
    };
    riga(QStringLiteral("il prodotto ") + codice + u' ' + descrizione);
    riga(QStringLiteral("è presente nei seguenti documenti"));
    riga(QString());
    // Tabs are expanded before riga measures the text, so the picture is as long as what is
    // printed.
    for (const QString& r : lista)
        riga(senzaTab(r));
    mpu.EndDoc();
}

EliminazioneProdotto::EliminazioneProdotto(Globale& ge, Mdb& db, const QString& codice, Operazione operazione,
                                           const QString& nuovoCodice, QWidget* parent)
    : QDialog(parent), ge_(ge), db_(db), codice_(codice) {
    setObjectName(QStringLiteral("EliminazioneProdotto"));
    setWindowTitle(
        QStringLiteral("Eliminazione/Modifica codici  prodotti di magazzino e codici per righe ddt/fatture"));
    setModal(true);
    {
        auto rs = db_.OpenRecordSet(QStringLiteral("SELECT Descrizione FROM CodiciRiga WHERE Cod = ?"), {codice}, true);
        // A code that is not found leaves descrizione_ empty, and the window still opens.
        if (!rs->Eof())
            descrizione_ = rs->value(QStringLiteral("Descrizione")).toString();
        rs->mClose();
    }

    auto* v = new QVBoxLayout(this);
    auto* testa = new QHBoxLayout;
    testa->addWidget(etichetta(this, "Label1", QStringLiteral("Codice")));
    testa->addWidget(etichetta(this, "CodiceRiga", codice));
    auto* descrizione = etichetta(this, "Descrizione", descrizione_);
    testa->addWidget(descrizione, 1);
    v->addLayout(testa);
    v->addWidget(etichetta(this, "Label4", QStringLiteral("è inserito nei seguenti documenti:")));

    auto* elenco = new QHBoxLayout;
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("List1"));
    lista_->setMinimumSize(560, 220);
    elenco->addWidget(lista_, 1);
    auto* cerca = pulsante(this, "Command1", QString());
    cerca->setToolTip(QStringLiteral("ricerca di nuovo dove è inserito il codice"));
    cerca->setAccessibleName(cerca->toolTip());
    cerca->setFixedWidth(24);
    elenco->addWidget(cerca, 0, Qt::AlignTop);
    v->addLayout(elenco);

    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QVBoxLayout(frame1);
    // Elimina_Click asks this same text as its question, so changing the button's label changes
    // the prompt too.
    elimina_ = pulsante(frame1, "Elimina", QStringLiteral("Conferma eliminazione ") + codice);
    f1->addWidget(elimina_);
    auto* avviso1 = etichetta(
        frame1, "Label2",
        QStringLiteral("ATTENZIONE: con l'eliminazione viene cancellato il codice del prodotto in tutti i documenti "
                       "sopra elencati. Nei documenti rimarrà la descrizione, il prezzo e tutti gli altri dati tranne "
                       "il codice prodotto. Se entra in un listino viene eliminato dal listino, se entra in distinta "
                       "base viene eliminato dalla distinta"));
    avviso1->setWordWrap(true);
    f1->addWidget(avviso1);
    v->addWidget(frame1);

    auto* frame2 = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QVBoxLayout(frame2);
    // Also the question of Modifica_Click, so it has to name both the old and the new code.
    modifica_ = pulsante(frame2, "Modifica",
                         QStringLiteral("Conferma modifica codice ") + codice + QStringLiteral(" in ") + nuovoCodice);
    f2->addWidget(modifica_);
    auto* avviso2 = etichetta(frame2, "Label3",
                              QStringLiteral("ATTENZIONE: il pulsante 'conferma modifica codice' sostituirà in tutti i "
                                             "documenti sopra elencati il codice prodotto con"));
    avviso2->setWordWrap(true);
    f2->addWidget(avviso2);
    f2->addWidget(etichetta(frame2, "NuovoCodice", nuovoCodice));
    v->addWidget(frame2);

    auto* fondo = new QHBoxLayout;
    auto* stampa = pulsante(this, "Command2", QStringLiteral("Stampa"));
    auto* chiudi = pulsante(this, "Command3", QStringLiteral("Chiudi"));
    fondo->addStretch(1);
    fondo->addWidget(stampa);
    fondo->addWidget(chiudi);
    v->addLayout(fondo);

    // Only the operation the caller asked for can be confirmed.
    const bool elimina = operazione == Operazione::Elimina;
    // Both frames are built whatever the operation, so elimina_ and modifica_ always point to a
    // button; the one not wanted is hidden and disabled.
    frame1->setVisible(elimina);
    frame2->setVisible(!elimina);
    elimina_->setEnabled(elimina);
    modifica_->setEnabled(!elimina);

    connect(cerca, &QPushButton::clicked, this, &EliminazioneProdotto::CercaUtilizziProdotto);
    connect(stampa, &QPushButton::clicked, this, &EliminazioneProdotto::Command2_Click);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(elimina_, &QPushButton::clicked, this, &EliminazioneProdotto::Elimina_Click);
    connect(modifica_, &QPushButton::clicked, this, &EliminazioneProdotto::Modifica_Click);

    setTabOrder(lista_, cerca);
    // The tab chain passes through the visible confirm button only, then goes on to print and
    // close.
    setTabOrder(cerca, elimina ? elimina_ : modifica_);
    setTabOrder(elimina ? elimina_ : modifica_, stampa);
    setTabOrder(stampa, chiudi);
    // Runs once lista_ exists, so the list and haDistintaBase_ are ready before a button can be
    // clicked.
    CercaUtilizziProdotto();
    lista_->setFocus();
}

// Reads the lines back from the widget, so the print has the same lines in the same order as the
// screen.
QStringList EliminazioneProdotto::righe() const {
    QStringList r;
    for (int i = 0; i < lista_->count(); ++i)
        r << lista_->item(i)->text();
    return r;
}

void EliminazioneProdotto::CercaUtilizziProdotto() {
    platform::WaitCursor attesa;
    // Without this the search button would append a second copy of the uses to those already
    // listed.
    lista_->clear();
    lista_->addItems(ListaUtilizziProdotto(db_, codice_, &haDistintaBase_));
}

void EliminazioneProdotto::Command2_Click() {
    StampaUtilizziProdotto(ge_, codice_, descrizione_, righe());
}

// An answer other than Yes counts as a refusal, and both confirm handlers then leave the window
// open and confermato_ false.
bool EliminazioneProdotto::chiede(const QString& domanda) {
    return platform::dialogs().message(domanda, ge_.captionPrincipale(), platform::Buttons::YesNo,
                                       platform::Icon::Question, 1) == platform::Answer::Yes;
}

void EliminazioneProdotto::Elimina_Click() {
    if (!chiede(elimina_->text()))
        return;
    // The bill of materials blocks a deletion even after the user said Yes. The window stays open,
    // so the list can still be read or printed.
    if (haDistintaBase_) {
        platform::dialogs().message(QStringLiteral("il codice ") + codice_ +
                                        QStringLiteral(" ha la distinta base \r\nbisogna prima eliminarla"),
                                    ge_.captionPrincipale());
        return;
    }
    // Set before accept(), which closes the dialog and emits its signals: code that runs on them
    // already finds the confirmation.
    confermato_ = true;
    accept();
}

// Unlike a deletion, a rename is not stopped by haDistintaBase_.
void EliminazioneProdotto::Modifica_Click() {
    if (!chiede(modifica_->text()))
        return;
    confermato_ = true;
    accept();
}

} // namespace items
