/*
 * Lets an authorised user add, change and delete the program's users and tick the main-window
 * entries each may open. The constructor fills the entry list from the main window's actions, and
 * the upper-case action name stored in each item is the key under which rights are read and saved.
 * Selecting a user loads the form through the list's row signal; saving or deleting writes to the
 * users' folder, then reloads the list from it. Saving one's own rights also updates the running
 * session at once.
 */
#include "Globale/AbUtenti.h"

#include "Globale/DirittiMenu.h"
#include "Globale/Globale.h"
#include "Globale/MainFrame.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace quendal {

namespace {

// The entry as the user finds it: the menus leading to it and its caption ("Clienti > Archivio"), since the
// captions alone repeat from one menu to the next.
QString percorsoVoce(const QAction* a) {
    QStringList parti{a->text().remove(QLatin1Char('&'))};
    const QAction* voce = a;
    // An action knows only the widgets it was added to, so the climb goes from the action to its
    // menu, then on from that menu's own action, which sits in the menu above. It ends at an
    // action in no menu or at an untitled menu; the bound of 10 levels keeps it finite whatever
    // the menus look like.
    for (int guardia = 0; guardia < 10; ++guardia) {
        const QMenu* menu = nullptr;
        for (QObject* o : voce->associatedObjects())
            if ((menu = qobject_cast<QMenu*>(o)))
                break;
        if (!menu || menu->title().isEmpty())
            break;
        parti.prepend(menu->title().remove(QLatin1Char('&')));
        voce = menu->menuAction();
    }
    return parti.join(QStringLiteral(" > "));
}

} // namespace

void AbUtenti(Globale& ge) {
    // Without a main window the dialog has no parent, and adattaDimensioni then measures against
    // the screen.
    AbUtentiDlg dlg(ge, ge.MdiFrm ? ge.MdiFrm->window() : nullptr);
    dlg.exec();
}

int AbUtentiDlg::exec() {
    // Checked whoever opens the editor, so no way around the menu reaches it.
    if (!GestisceUtentiMenu(ge_)) {
        // Logged in while nobody was defined: the right ended with the first user, which the user is told.
        if (ge_.Diritti >= 99 && ge_.DirittiMenuUtente.tutte)
            platform::dialogs().message(QStringLiteral("Ora gli utenti sono definiti: per gestirli rientrare nel "
                                                       "programma con un utente che ha il diritto 'Abilitazione "
                                                       "password'"),
                                        windowTitle());
        else
            ge_.mostraDirittiInsufficienti();
        return Rejected;
    }
    // Runs at each opening that is allowed, when the constructor has already filled the entries
    // whose width is measured.
    adattaDimensioni();
    return QDialog::exec();
}

void AbUtentiDlg::adattaDimensioni() {
    // As large as its entries ask, read whole, within the main window (or the screen) that it opens over.
    const QWidget* sopra = parentWidget() ? parentWidget()->window() : nullptr;
    const QSize spazio = sopra ? sopra->size() : screen()->availableGeometry().size();
    const int vociIntere = voci_->sizeHintForColumn(0) + 2 * voci_->frameWidth() +
                           voci_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    // Room is kept for the users' list and 60 pixels of margins. With entries 420 wide and users
    // 250, a 1000 wide window allows 690, so the entries get 420; a 600 wide one allows 290, and
    // they get 290. The outer max keeps the minimum from going negative in a very narrow window.
    voci_->setMinimumWidth(std::max(0, std::min(vociIntere, spazio.width() - utenti_->sizeHint().width() - 60)));
    QSize voluta = sizeHint();
    // Three quarters of the available height is the least asked for, so a 800 high window gives at
    // least 600; the bound on the next line has the last word in both directions.
    voluta.setHeight(std::max(voluta.height(), spazio.height() * 3 / 4));
    resize(voluta.boundedTo(spazio));
}

AbUtentiDlg::AbUtentiDlg(Globale& ge, QWidget* parent)
    : QDialog(parent), ge_(ge), cartella_(CartellaUtenti(ge)), utenti_(new QListWidget(this)),
      voci_(new QListWidget(this)), codice_(new QLineEdit(this)), pw1_(new QLineEdit(this)), pw2_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("AbUtenti"));
    setWindowTitle(QStringLiteral("Abilitazione password"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    utenti_->setObjectName(QStringLiteral("Utenti"));
    voci_->setObjectName(QStringLiteral("Voci"));
    codice_->setObjectName(QStringLiteral("Codice"));
    pw1_->setObjectName(QStringLiteral("Pw1"));
    pw2_->setObjectName(QStringLiteral("Pw2"));
    pw1_->setEchoMode(QLineEdit::Password);
    pw2_->setEchoMode(QLineEdit::Password);

    if (ge.MdiFrm)
        for (QAction* a : ge.MdiFrm->apreActions()) {
            // Only actions named "apre..." become entries; without a main window the list stays
            // empty.
            if (!a->objectName().startsWith(QStringLiteral("apre"), Qt::CaseInsensitive))
                continue;
            auto* item = new QListWidgetItem(percorsoVoce(a), voci_);
            // mostraUtente and salva use this key, not the caption, so a caption can change
            // without losing saved rights, while renaming the action would.
            item->setData(Qt::UserRole, a->objectName().toUpper());
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("utente"), codice_);
    form->addRow(QStringLiteral("password"), pw1_);
    form->addRow(QStringLiteral("ripeti password"), pw2_);

    auto bottone = [this](const char* nome, const QString& testo, void (AbUtentiDlg::*azione)()) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Otherwise Enter in one of the text fields could press one of these buttons, since Qt
        // makes push buttons in a dialog auto-default.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, azione);
        return b;
    };
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(bottone("Nuovo", QStringLiteral("Aggiungi nuovo utente"), &AbUtentiDlg::nuovo));
    bottoni->addWidget(bottone("Salva", QStringLiteral("Conferma utente e diritti"), &AbUtentiDlg::salva));
    bottoni->addWidget(bottone("Elimina", QStringLiteral("Elimina utente"), &AbUtentiDlg::elimina));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("Chiudi"));
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    bottoni->addWidget(chiudi);

    auto* destra = new QVBoxLayout;
    destra->addLayout(form);
    destra->addWidget(voci_);
    auto* sopra = new QHBoxLayout;
    sopra->addWidget(utenti_);
    sopra->addLayout(destra);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sopra);
    layout->addLayout(bottoni);

    // Tab as laid out: the users, then the user's fields, then the menu entries.
    QWidget::setTabOrder(utenti_, codice_);
    QWidget::setTabOrder(codice_, pw1_);
    QWidget::setTabOrder(pw1_, pw2_);
    QWidget::setTabOrder(pw2_, voci_);

    connect(utenti_, &QListWidget::currentRowChanged, this, &AbUtentiDlg::mostraUtente);
    caricaUtenti();
    nuovo();
}

void AbUtentiDlg::caricaUtenti() {
    // Emptying and refilling the list may move the current row; with signals on, mostraUtente
    // would then overwrite the form halfway through.
    const QSignalBlocker blocco(utenti_);
    utenti_->clear();
    utenti_->addItems(UtentiMenu(cartella_));
}

void AbUtentiDlg::mostraUtente() {
    const QListWidgetItem* item = utenti_->currentItem();
    // No row is current when nuovo clears the selection, and the form is then left to nuovo.
    if (!item)
        return;
    codice_->setText(item->text());
    // The code is locked while an existing user is shown, so saving changes that user instead of
    // creating another under an edited name.
    codice_->setEnabled(false);
    pw1_->clear();
    pw2_->clear();
    const QMap<QString, QString> voci = LeggiDirittiMenu(cartella_, item->text());
    for (int i = 0; i < voci_->count(); ++i) {
        QListWidgetItem* v = voci_->item(i);
        v->setCheckState(VoceAbilitata(voci.value(v->data(Qt::UserRole).toString())) ? Qt::Checked : Qt::Unchecked);
    }
}

void AbUtentiDlg::nuovo() {
    // The row signal reaches mostraUtente at once and finds no item. With nothing selected,
    // elimina does nothing either.
    utenti_->setCurrentRow(-1);
    codice_->clear();
    codice_->setEnabled(true);
    pw1_->clear();
    pw2_->clear();
    codice_->setFocus();
}

void AbUtentiDlg::salva() {
    const QString codice = codice_->text().trimmed();
    if (codice.isEmpty()) {
        platform::dialogs().message(QStringLiteral("impostare utente"), windowTitle());
        return;
    }
    if (pw1_->text().isEmpty() || pw1_->text() != pw2_->text()) {
        platform::dialogs().message(QStringLiteral("impostare la medesima password in entrambe le caselle"),
                                    windowTitle());
        return;
    }
    QMap<QString, bool> voci;
    // Unticked entries go in too, as false, so the saved set covers every entry listed.
    for (int i = 0; i < voci_->count(); ++i)
        voci.insert(voci_->item(i)->data(Qt::UserRole).toString(), voci_->item(i)->checkState() == Qt::Checked);
    if (!SalvaDirittiMenu(cartella_, codice, pw1_->text(), voci)) {
        platform::dialogs().message(QStringLiteral("ERRORE"), windowTitle());
        return;
    }
    // Reached only after a successful save: when it fails, the typed passwords stay for another
    // try.
    pw1_->clear();
    pw2_->clear();
    // The logged user's own rights follow the ones just saved (with the password just typed, so verified): his
    // menu, and whether he may come back here.
    const QString io = ge_.DirittiMenuUtente.utente.isEmpty() ? ge_.UtenteVorelta : ge_.DirittiMenuUtente.utente;
    if (codice.compare(io, Qt::CaseInsensitive) == 0) {
        // Built from the ticks just saved, with the right to everything off: a ticked entry
        // becomes "1", an unticked one "0". The session's copy is replaced before AbilitaUtente
        // applies it.
        DirittiMenu d{false, {}, codice};
        for (auto it = voci.cbegin(); it != voci.cend(); ++it)
            d.voci.insert(it.key(), it.value() ? QStringLiteral("1") : QStringLiteral("0"));
        ge_.DirittiMenuUtente = d;
        AbilitaUtente(ge_, d);
    }
    caricaUtenti();
    // MatchFixedString ignores case, so "abc" also finds a user listed as "ABC". Selecting the
    // item happens with signals on, which makes mostraUtente reread the saved rights and lock the
    // code.
    const QList<QListWidgetItem*> trovati = utenti_->findItems(codice, Qt::MatchFixedString);
    if (!trovati.isEmpty())
        utenti_->setCurrentItem(trovati.first());
}

void AbUtentiDlg::elimina() {
    const QListWidgetItem* item = utenti_->currentItem();
    if (!item)
        return;
    // Copied out because caricaUtenti deletes the list items, and item with them.
    const QString codice = item->text();
    if (platform::dialogs().message(QStringLiteral("conferma eliminazione diritti utente ") + codice, windowTitle(),
                                    platform::Buttons::YesNo, platform::Icon::Question, 1) != platform::Answer::Yes)
        return;
    if (!EliminaUtenteMenu(cartella_, codice))
        platform::dialogs().message(QStringLiteral("ERRORE"), windowTitle());
    // Done after a failure as well, so the list shows the users that are really there.
    caricaUtenti();
    nuovo();
}

} // namespace quendal
