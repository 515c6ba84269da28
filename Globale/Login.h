#pragma once
// The login windows: the program's (a user of the menu rights, and the buttons that start the suite's tools) and
// the company's (a user of table UT). Neither ever shows a password: the box echoes nothing readable and is
// emptied after a refusal.

#include "Globale/DirittiMenu.h"

#include <QDialog>
#include <functional>
#include <optional>

class Globale;
class QLineEdit;

namespace quendal {

class Login final : public QDialog {
    Q_OBJECT
public:
    // True when the name and password let the user in; false shows "utente o password errata" and the window
    // stays open.
    using Verifica = std::function<bool(const QString& utente, const QString& password)>;

    enum class Tipo { Programma, Ditta };
    Login(Globale& ge, Tipo tipo, Verifica verifica, QWidget* parent = nullptr);

    QString utente() const;

private:
    void entra();

    Globale& ge_;
    Verifica verifica_;
    QLineEdit* utente_;
    QLineEdit* password_;
};

// The program's login, modal. The rights of the user who logged in (every entry when no user is defined), or
// nothing when the user closed the window. Sets Globale.UtenteVorelta to the user's code (the name typed when no
// user is defined), which the rights returned carry too.
std::optional<DirittiMenu> MostraLogin(Globale& ge);

} // namespace quendal
