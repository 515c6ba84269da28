/*
 * Lets the administrator of the open company add, change and delete its users through one
 * recordset on table UT. Form_Activate opens the database and shows either the panel for the first
 * administrator or the user list. Activating a list line puts that user's row in edit, the add
 * button opens a new row, and the confirm buttons pass the typed fields to RegoleUtenti, which
 * calls back scrive to fill the row. The handlers go by the recordset's EditMode: 0 for no open
 * row, 1 for one in edit, 2 for a new one.
 */
#include "Contabilita/shell/Ut.h"

#include "Contabilita/shell/RegoleUtenti.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/Dialogs.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

namespace {

// Each line of the list carries its user's name here: the text shown may hold anything.
constexpr int kNome = Qt::UserRole;

QLineEdit* casellaPassword(QWidget* parent, const char* nome) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setEchoMode(QLineEdit::Password);
    return e;
}

} // namespace

Ut::Ut(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 0, parent) {
    setObjectName(QStringLiteral("Ut"));
    setWindowTitle(QStringLiteral("Impostazione utenti e limitazioni alle funzioni del programma"));

    Frame1 = new QGroupBox(QStringLiteral("impostare l'utente amministratore"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    UtenteAmm = new QLineEdit(Frame1);
    UtenteAmm->setObjectName(QStringLiteral("UtenteAmm"));
    UtenteAmm->setMaxLength(30);
    PW1 = casellaPassword(Frame1, "PW1");
    Pw2 = casellaPassword(Frame1, "Pw2");
    Command1 = new QPushButton(QStringLiteral("Conferma "), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* f1 = new QFormLayout(Frame1);
    f1->addRow(QStringLiteral("utente"), UtenteAmm);
    f1->addRow(QStringLiteral("password"), PW1);
    f1->addRow(QStringLiteral("ripeti password"), Pw2);
    f1->addRow(Command1);
    auto* nota1 = new QLabel(QStringLiteral("Dopo aver confermato si potranno impostare altri utenti con limitazioni o "
                                            "accesso a tutte le funzioni"),
                             Frame1);
    nota1->setWordWrap(true);
    f1->addRow(nota1);

    Frame2 = new QGroupBox(QStringLiteral("Elenco utenti"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    List1 = new QListWidget(Frame2);
    List1->setObjectName(QStringLiteral("List1"));
    // The filter only watches for the focus: entering the list abandons the row open in the panel.
    List1->installEventFilter(this);
    NuovaRiga = new QPushButton(QStringLiteral("Aggiungi nuovo utente"), Frame2);
    NuovaRiga->setObjectName(QStringLiteral("NuovaRiga"));

    FrameRiga = new QGroupBox(Frame2);
    FrameRiga->setObjectName(QStringLiteral("FrameRiga"));
    UtenteX = new QLineEdit(FrameRiga);
    UtenteX->setObjectName(QStringLiteral("UtenteX"));
    UtenteX->setMaxLength(30);
    Pw1Ut = casellaPassword(FrameRiga, "Pw1Ut");
    Pw2Ut = casellaPassword(FrameRiga, "Pw2Ut");
    Opt99 = new QRadioButton(QStringLiteral("Può accedere a tutte le funzioni"), FrameRiga);
    Opt99->setObjectName(QStringLiteral("Opt99"));
    Opt50 = new QRadioButton(QStringLiteral("Può accedere a tutte le funzioni tranne la contabilità"), FrameRiga);
    Opt50->setObjectName(QStringLiteral("Opt50"));
    Opt30 = new QRadioButton(QStringLiteral("Solo Movimentazione magazzino ed ordini fornitori"), FrameRiga);
    Opt30->setObjectName(QStringLiteral("Opt30"));
    Opt99->setChecked(true);
    Conferma = new QPushButton(QStringLiteral("Conferma utente e diritti"), FrameRiga);
    Conferma->setObjectName(QStringLiteral("Conferma"));
    Elimina = new QPushButton(QStringLiteral("Elimina utente"), FrameRiga);
    Elimina->setObjectName(QStringLiteral("Elimina"));
    auto* fr = new QFormLayout(FrameRiga);
    fr->addRow(QStringLiteral("utente"), UtenteX);
    fr->addRow(QStringLiteral("password"), Pw1Ut);
    fr->addRow(QStringLiteral("ripeti password"), Pw2Ut);
    fr->addRow(Opt99);
    fr->addRow(Opt50);
    fr->addRow(Opt30);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(Conferma);
    pulsanti->addWidget(Elimina);
    fr->addRow(pulsanti);

    auto* f2 = new QHBoxLayout(Frame2);
    auto* elenco = new QVBoxLayout;
    elenco->addWidget(List1, 1);
    elenco->addWidget(new QLabel(QStringLiteral("doppio click per vedere o modificare i privilegi"), Frame2));
    elenco->addWidget(NuovaRiga);
    f2->addLayout(elenco, 1);
    f2->addWidget(FrameRiga, 1);

    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(Frame1);
    tutto->addWidget(Frame2, 1);

    Frame1->hide();
    Frame2->hide();
    FrameRiga->hide();

    connect(Command1, &QPushButton::clicked, this, &Ut::Command1_Click);
    connect(NuovaRiga, &QPushButton::clicked, this, &Ut::NuovaRiga_Click);
    connect(Conferma, &QPushButton::clicked, this, &Ut::Conferma_Click);
    connect(Elimina, &QPushButton::clicked, this, &Ut::Elimina_Click);
    connect(List1, &QListWidget::itemActivated, this, &Ut::List1_DblClick); // a double click, or Enter
    setMinimumSize(640, 380);
}

Ut::~Ut() {
    chiude();
}

bool Ut::eventFilter(QObject* watched, QEvent* e) {
    if (watched == List1 && e->type() == QEvent::FocusIn)
        List1_GotFocus();
    return QWidget::eventFilter(watched, e);
}

void Ut::Form_Unload() {
    chiude();
}

// Closes in order of dependence: the recordset, then the rules, which hold a reference to the
// database, then the database itself. Each pointer is reset, so a second call finds nothing to do;
// Form_Unload, the destructor and the deletion of all users each come here.
void Ut::chiude() {
    if (rs_) {
        if (rs_->isOpen())
            rs_->mClose();
        rs_.reset();
    }
    regole_.reset();
    if (db_) {
        db_->mClose();
        db_.reset();
    }
}

// An empty text shows nothing, so callers can pass on a refusal that has no words.
void Ut::mostra(const QString& messaggio) {
    if (!messaggio.isEmpty())
        platform::dialogs().message(messaggio, ge_.captionPrincipale());
}

// Needs a row already opened by AddNew or Edit. RegoleUtenti calls it while the table lock is
// held.
void Ut::scrive(const QVariantMap& valori) {
    for (auto it = valori.cbegin(); it != valori.cend(); ++it)
        rs_->setValue(it.key(), it.value());
    rs_->Update();
}

// Database and rules are opened once and kept, while the recordset is opened anew at every
// activation. The row panel is therefore hidden each time: the new recordset has no row open for
// it.
void Ut::Form_Activate() {
    if (!db_) {
        db_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
        regole_ = std::make_unique<RegoleUtenti>(ge_, *db_);
    }
    if (rs_)
        rs_->mClose();
    rs_ = db_->OpenRecordSet(QStringLiteral("UT"));
    FrameRiga->hide();
    // Tested before the administrator's mark: with no users in the table nobody could hold it.
    if (rs_->Eof()) {
        Frame2->hide();
        Frame1->show();
        return;
    }
    // The mark verified at login, not the table's column: editing the table must not make anyone administrator;
    // and the login of this company, not of one opened before it.
    if (!ge_.AmministratoreDittaAperta()) {
        mostra(QStringLiteral("Sei entrato come utente ") + ge_.UtenteVorelta +
               QStringLiteral("\r\nSolo l'utente amministratore di Vorelta può modificare utenti e limitazioni"));
        Frame1->hide();
        Frame2->hide();
        chiudeFinestra();
        return;
    }
    CaricaElencoUtenti();
}

// The list is filled by a query of its own inside utenti; ReQuery refreshes rs_ as well, so that a
// later FindFirst sees users just added or deleted.
void Ut::CaricaElencoUtenti() {
    List1->clear();
    rs_->ReQuery();
    for (const RegoleUtenti::Riga& r : regole_->utenti()) {
        auto* riga = new QListWidgetItem(r.nome + QStringLiteral("  ") +
                                         (r.amministratore ? QStringLiteral("amministratore") : QString()));
        riga->setData(kNome, r.nome);
        List1->addItem(riga);
    }
    Frame1->hide();
    Frame2->show();
    FrameRiga->hide();
}

void Ut::Command1_Click() {
    const RegoleUtenti::Utente u{UtenteAmm->text(), PW1->text(), Pw2->text()};
    // The row must be open before the rules run, because they call scrive from inside the lock.
    // The level in u stays at its default of 99.
    rs_->AddNew();
    // On a refusal or an error the typed name and passwords stay in the panel for another try.
    quendal::Esito esito;
    try {
        esito = regole_->creaAmministratore(u, [this](const QVariantMap& v) { scrive(v); });
    } catch (...) {
        // Otherwise the recordset would be left in the new row after the error has gone up to the
        // caller.
        abbandonaRiga();
        throw;
    }
    if (esito) {
        abbandonaRiga();
        mostra(esito->messaggio);
        return;
    }
    PW1->clear();
    Pw2->clear();
    // The session takes on the new administrator, for the company now open, without another login;
    // the list shown next lets them go on to add users.
    ge_.Diritti = 99;
    ge_.UtenteVorelta = u.nome;
    ge_.UtenteAmministratore = true;
    ge_.DittaAmministratore = ge_.dbx;
    CaricaElencoUtenti();
}

void Ut::List1_DblClick() {
    FrameRiga->show();
    const QListWidgetItem* riga = List1->currentItem();
    const QString nome = riga ? riga->data(kNome).toString() : QString();
    UtenteX->setText(nome);
    // FindFirst answers true when no row matches, as when the user was deleted elsewhere after the
    // list was filled. The name is passed as a parameter, so an apostrophe in it does not break
    // the condition.
    if (nome.isEmpty() || rs_->FindFirst(QStringLiteral("Ut = ?"), true, false, {nome})) {
        FrameRiga->hide();
        mostra(QStringLiteral("ERRORE"));
        return;
    }
    const QString livello = rs_->value(QStringLiteral("Dir")).toString();
    if (livello == QLatin1String("99"))
        Opt99->setChecked(true);
    else if (livello == QLatin1String("50"))
        Opt50->setChecked(true);
    else if (livello == QLatin1String("30"))
        Opt30->setChecked(true);
    Pw1Ut->clear();
    Pw2Ut->clear();
    rs_->Edit();
    FrameRiga->setTitle(QStringLiteral("modifica privilegi utente"));
    // The name identifies the row and goes into the hash, so it cannot be changed here.
    // Elimina_Click also reads the disabled box as the sign of an existing user.
    UtenteX->setEnabled(false);
    Conferma->setFocus();
}

void Ut::abbandonaRiga() {
    if (rs_ && rs_->EditMode() != 0)
        rs_->CancelUpdate();
}

void Ut::List1_GotFocus() {
    FrameRiga->hide();
    abbandonaRiga();
}

void Ut::NuovaRiga_Click() {
    abbandonaRiga();
    UtenteX->clear();
    Pw1Ut->clear();
    Pw2Ut->clear();
    UtenteX->setEnabled(true);
    FrameRiga->setTitle(QStringLiteral("nuovo utente"));
    FrameRiga->show();
    UtenteX->setFocus();
    rs_->AddNew();
}

// Only a row in edit can bear the mark; a new row counts as an ordinary user, and am is not read
// from it.
bool Ut::rigaAmministratore() {
    return rs_->EditMode() == 1 && rs_->value(QStringLiteral("am")).toString() == QLatin1String("1");
}

void Ut::Conferma_Click() {
    // With no row open and a name in the box nothing happens. With no row and no name the call
    // goes on to salva, which refuses it and asks for a user.
    if (rs_->EditMode() == 0 && !UtenteX->text().isEmpty())
        return; // no user in the panel
    const int livello = Opt99->isChecked() ? 99 : Opt50->isChecked() ? 50 : 30;
    const RegoleUtenti::Utente u{UtenteX->text(), Pw1Ut->text(), Pw2Ut->text(), livello};
    const quendal::Esito esito =
        regole_->salva(u, rs_->EditMode() == 2, rigaAmministratore(), [this](const QVariantMap& v) { scrive(v); });
    // On a refusal the row and the panel stay open, so the fields can be corrected and confirmed
    // again. Command1_Click instead abandons its row and opens another at the next click.
    if (esito) {
        mostra(esito->messaggio);
        return;
    }
    Pw1Ut->clear();
    Pw2Ut->clear();
    FrameRiga->hide();
    CaricaElencoUtenti();
}

void Ut::Elimina_Click() {
    // Read before the panel hides: hiding it may move the focus to the list, which drops the edit.
    const bool nuovo = UtenteX->isEnabled();
    const bool inModifica = rs_->EditMode() == 1;
    const bool amministratore = inModifica && rigaAmministratore();
    const QString nome = UtenteX->text();
    FrameRiga->hide();
    if (nuovo || !inModifica) {
        abbandonaRiga();
        return;
    }
    if (platform::dialogs().message(RegoleUtenti::domandaEliminazione(nome, amministratore), ge_.captionPrincipale(),
                                    platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes) {
        abbandonaRiga();
        return;
    }
    if (!amministratore) {
        // The row is still the one opened for edit: it was locked since.
        if (rs_->EditMode() == 0 && rs_->FindFirst(QStringLiteral("Ut = ?"), true, false, {nome})) {
            // The row lost its edit while the question was on screen and its name is no longer in
            // the table, so only the list is refreshed. Had the name been found, the recordset
            // would stand on it again for the Delete below.
            CaricaElencoUtenti();
            return;
        }
        const quendal::Esito esito = regole_->elimina([this] { rs_->Delete(); });
        mostra(esito ? esito->messaggio : QString());
        CaricaElencoUtenti();
        return;
    }
    // Row and recordset are given up first, so the window holds nothing of its own on UT while
    // eliminaTutti empties it.
    abbandonaRiga();
    rs_->mClose();
    rs_.reset();
    const quendal::Esito esito = regole_->eliminaTutti();
    if (esito) {
        mostra(esito->messaggio);
        return;
    }
    // UT is now empty: opened again, the window starts with the panel for the first administrator.
    chiude();
    chiudeFinestra();
}

} // namespace shell
