#pragma once
// Who may run the upgrade on a working folder that has users: the program's (the signed files of Utenti) and each
// company's (the rows of table UT). While any exists the run changes nothing until a user of level 99 of one of the
// companies has logged in; with program users only, one of them. A folder without users is open to anybody, as the
// main program is.

#include <QString>
#include <QStringList>

class QWidget;

namespace velpino {

class UpgradeSession;

class Accesso {
public:
    Accesso(UpgradeSession& session, QString workFolder);

    // True when the folder has users, so that the run needs a login.
    bool richiesto() const { return !programma_.isEmpty() || !ditte_.isEmpty(); }
    // True once a login went through, or when none is needed.
    bool consentito() const { return !richiesto() || entrato_; }

    // Checks a login; true lets the run go on.
    bool entra(const QString& utente, const QString& password);

    // The login window, modal, while one is needed: true when a user went through it (or none was needed), false
    // when it was closed.
    bool mostra(QWidget* parent = nullptr);

private:
    QString utenti_;        // the folder of the program users' files
    QStringList programma_; // the program users' codes
    QStringList ditte_;     // the accounting databases whose UT has rows
    UpgradeSession& s_;
    bool entrato_ = false;
};

} // namespace velpino
