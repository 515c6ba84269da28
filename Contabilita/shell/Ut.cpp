#include "Contabilita/shell/Ut.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Cripta.h"
#include "Globale/Globale.h"
#include "platform/Dialogs.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kCoda = QString(200, QLatin1Char(' ')) + QStringLiteral("utente");
const QString kStessaPassword = QStringLiteral("impostare la medesima password in entrambe le caselle");
const QString kImpostareUtente = QStringLiteral("impostare utente");

QLineEdit* casellaPassword(QWidget* parent, const char* nome) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setEchoMode(QLineEdit::Password);
    return e;
}

} // namespace

Ut::Ut(Globale& ge, QWidget* parent) : QWidget(parent), ge_(ge) {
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
    connect(List1, &QListWidget::itemDoubleClicked, this, &Ut::List1_DblClick);
    setMinimumSize(640, 380);
}

Ut::~Ut() {
    chiude();
}

bool Ut::event(QEvent* e) {
    // Activation comes from the workspace: hooked once the window is placed in it.
    if (e->type() == QEvent::ParentChange && !collegata_) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea()) {
            collegata_ = true;
            connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sw) {
                if (!sw)
                    return; // the whole program lost the focus: nothing changed here
                const bool nuova = sw == parentWidget() && ultimaAttiva_ != sw;
                ultimaAttiva_ = sw;
                if (nuova)
                    Form_Activate();
            });
        }
    }
    return QWidget::event(e);
}

bool Ut::eventFilter(QObject* watched, QEvent* e) {
    if (watched == List1 && e->type() == QEvent::FocusIn)
        List1_GotFocus();
    return QWidget::eventFilter(watched, e);
}

void Ut::closeEvent(QCloseEvent* e) {
    chiude();
    e->accept();
}

void Ut::chiude() {
    if (rs_) {
        if (rs_->isOpen())
            rs_->mClose();
        rs_.reset();
    }
    if (db_) {
        db_->mClose();
        db_.reset();
    }
}

void Ut::Form_Activate() {
    if (!db_)
        db_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    if (rs_)
        rs_->mClose();
    rs_ = db_->OpenRecordSet(QStringLiteral("UT"));
    FrameRiga->hide();
    if (rs_->Eof()) {
        Frame2->hide();
        Frame1->show();
        return;
    }
    const QString utente = ge_.UtenteVorelta;
    // The mark verified at login, not the table's column: editing the table must not make anyone administrator.
    if (!ge_.UtenteAmministratore) {
        platform::dialogs().message(
            QStringLiteral("Sei entrato come utente ") + utente +
                QStringLiteral("\r\nSolo l'utente amministratore di Vorelta può modificare utenti e limitazioni"),
            ge_.captionPrincipale());
        Frame1->hide();
        Frame2->hide();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            QMetaObject::invokeMethod(sub, &QMdiSubWindow::close, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    CaricaElencoUtenti();
}

QString Ut::testoRiga(const QString& nome, bool amministratore) const {
    return nome + QStringLiteral("  ") + (amministratore ? QStringLiteral("amministratore") : QString()) + kCoda + nome;
}

void Ut::CaricaElencoUtenti() {
    List1->clear();
    rs_->ReQuery();
    for (rs_->MoveFirst(); !rs_->Eof(); rs_->MoveNext()) {
        const QString nome = rs_->value(QStringLiteral("Ut")).toString();
        const bool amm = rs_->value(QStringLiteral("am")).toString() == QLatin1String("1");
        List1->addItem(testoRiga(nome, amm));
    }
    Frame1->hide();
    Frame2->show();
    FrameRiga->hide();
}

void Ut::Command1_Click() {
    auto& dlg = platform::dialogs();
    const QString nome = UtenteAmm->text();
    if (nome.isEmpty()) {
        dlg.message(kImpostareUtente, ge_.captionPrincipale());
        return;
    }
    const QString password = PW1->text();
    if (password.isEmpty() || password != Pw2->text()) {
        dlg.message(kStessaPassword, ge_.captionPrincipale());
        return;
    }
    // Another workstation may have set the administrator since the window opened.
    if (ge_.Esiste(*db_, QStringLiteral("UT"), QStringLiteral("Ut"), nome)) {
        dlg.message(QStringLiteral("utente ") + nome + QStringLiteral(" già esistente"), ge_.captionPrincipale());
        return;
    }
    rs_->AddNew();
    try {
        rs_->setValue(QStringLiteral("Ut"), nome);
        rs_->setValue(QStringLiteral("Dir"), QStringLiteral("99"));
        rs_->setValue(QStringLiteral("am"), QStringLiteral("1"));
        rs_->setValue(QStringLiteral("Pw"), quendal::CriptaUt(nome, password, 99, true));
        rs_->Update();
    } catch (...) {
        // The typed name and passwords stay in the panel for another try.
        abbandonaRiga();
        throw;
    }
    PW1->clear();
    Pw2->clear();
    ge_.Diritti = 99;
    ge_.UtenteVorelta = nome;
    ge_.UtenteAmministratore = true;
    CaricaElencoUtenti();
}

void Ut::List1_DblClick() {
    FrameRiga->show();
    const QListWidgetItem* riga = List1->currentItem();
    const qsizetype coda = riga ? riga->text().indexOf(kCoda) : -1;
    const QString nome = coda >= 0 ? riga->text().mid(coda + kCoda.size()) : QString();
    UtenteX->setText(nome);
    if (nome.isEmpty() || rs_->FindFirst(QStringLiteral("Ut = ?"), true, false, {nome})) {
        FrameRiga->hide();
        platform::dialogs().message(QStringLiteral("ERRORE"), ge_.captionPrincipale());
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

bool Ut::rigaAmministratore() {
    return rs_->EditMode() == 1 && rs_->value(QStringLiteral("am")).toString() == QLatin1String("1");
}

void Ut::Conferma_Click() {
    auto& dlg = platform::dialogs();
    const QString nome = UtenteX->text();
    if (nome.isEmpty()) {
        dlg.message(kImpostareUtente, ge_.captionPrincipale());
        return;
    }
    if (rs_->EditMode() == 0)
        return; // no user in the panel
    const bool nuovo = rs_->EditMode() == 2;
    if (rigaAmministratore() && !Opt99->isChecked()) {
        dlg.message(QStringLiteral("L'utente principale è necessario che abbia accesso a tutte le funzioni"),
                    ge_.captionPrincipale());
        return;
    }
    // The password is asked again at every change: the stored hash is bound to the level and the mark.
    const QString password = Pw1Ut->text();
    if (password.isEmpty() || password != Pw2Ut->text()) {
        dlg.message(kStessaPassword, ge_.captionPrincipale());
        return;
    }
    if (nuovo && ge_.Esiste(*db_, QStringLiteral("UT"), QStringLiteral("Ut"), nome)) {
        dlg.message(QStringLiteral("utente ") + nome + QStringLiteral(" già esistente"), ge_.captionPrincipale());
        return;
    }
    const int livello = Opt99->isChecked() ? 99 : Opt50->isChecked() ? 50 : 30;
    const bool amministratore = !nuovo && rs_->value(QStringLiteral("am")).toString() == QLatin1String("1");
    rs_->setValue(QStringLiteral("Ut"), nome);
    rs_->setValue(QStringLiteral("Dir"), QString::number(livello));
    rs_->setValue(QStringLiteral("Pw"), quendal::CriptaUt(nome, password, livello, amministratore));
    rs_->Update();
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
    abbandonaRiga();
    if (nuovo || !inModifica)
        return;
    auto& dlg = platform::dialogs();
    if (!amministratore) {
        if (dlg.message(QStringLiteral("conferma eliminazione diritti utente ") + nome, ge_.captionPrincipale(),
                        platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes)
            return;
        if (!rs_->FindFirst(QStringLiteral("Ut = ?"), true, false, {nome}))
            rs_->Delete();
        CaricaElencoUtenti();
        return;
    }
    const QString domanda = QStringLiteral("conferma eliminazione diritti utente ") + nome +
                            QStringLiteral("\r\nAttenzione: eliminando l'amministratore VERRANNO ELIMINATI ANCHE TUTTI "
                                           "GLI ALTRI UTENTI E CHIUNQUE POTRA' ACCEDERE A TUTTE LE FUNZIONI\r\n\r\n"
                                           "proseguo");
    if (dlg.message(domanda, ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None, 1) !=
        platform::Answer::Yes)
        return;
    rs_->mClose();
    rs_.reset();
    db_->Execute(QStringLiteral("DELETE FROM UT"));
    chiude();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        QMetaObject::invokeMethod(sub, &QMdiSubWindow::close, Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}
