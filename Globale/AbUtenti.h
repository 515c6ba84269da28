#pragma once
// The menu-rights editor: the program's users, each with a password and the main-window entries it may open.
// Saving a user always sets the password anew (passwords are never shown, so there is nothing to keep).

#include <QDialog>

class Globale;
class QLineEdit;
class QListWidget;

namespace quendal {

// Shows the editor modally.
void AbUtenti(Globale& ge);

class AbUtentiDlg final : public QDialog {
    Q_OBJECT
public:
    explicit AbUtentiDlg(Globale& ge, QWidget* parent = nullptr);

    // Refused ("l'utente … non ha i diritti per questa operazione", or, for whom logged in while nobody was defined,
    // that users are defined now) unless quendal::GestisceUtentiMenu allows it.
    int exec() override;

private:
    void adattaDimensioni();
    void caricaUtenti();
    void mostraUtente();
    void nuovo();
    void salva();
    void elimina();

    Globale& ge_;
    QString cartella_;
    QListWidget* utenti_;
    QListWidget* voci_;
    QLineEdit* codice_;
    QLineEdit* pw1_;
    QLineEdit* pw2_;
};

} // namespace quendal
