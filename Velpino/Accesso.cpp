/*
 * Collects the users that guard a working folder and checks logins against them. The constructor
 * fills two lists, the program users and the company databases whose UT has rows; entra tests a
 * login against one of the two and records success in entrato_, and mostra puts the login window
 * in front of entra. Building the object opens databases through ApreDb, so a password may be
 * asked for before any login window is shown.
 */
#include "Velpino/Accesso.h"

#include "Corvasto/DbError.h"
#include "Globale/Cripta.h"
#include "Globale/DirittiMenu.h"
#include "Globale/Globale.h"
#include "Globale/Login.h"
#include "Velpino/ApreDb.h"
#include "Velpino/InstallFiles.h"
#include "Velpino/SqlHelpers.h"
#include "Velpino/UpgradeRun.h"
#include "Velpino/UpgradeSession.h"
#include "platform/CompanyArchives.h"
#include "platform/RegularFile.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>

namespace velpino {

Accesso::Accesso(UpgradeSession& session, QString workFolder) : s_(session) {
    // With no folder both lists stay empty, so richiesto() is false and no login is asked for.
    if (workFolder.isEmpty())
        return;
    utenti_ = resolve(workFolder + QStringLiteral("/Utenti"));
    programma_ = quendal::UtentiMenu(utenti_);
    InstallFiles f(s_);
    const QString inis = UpgradeRun::iniFolder(workFolder);
    for (const QString& N : platform::listFiles(resolve(inis), {QStringLiteral("*.ini")})) {
        // The INI's name without its last extension gives the company's folder: "DITTA.1.ini"
        // stands for workFolder/DITTA.1.
        const QString ini = inis + QLatin1Char('/') + N;
        const platform::CompanyArchives archivi = platform::companyArchives(
            ini, f.readinifile(QStringLiteral("Archivi"), QStringLiteral("Contabilita"), ini),
            f.readinifile(QStringLiteral("Archivi"), QStringLiteral("Scadenzario"), ini),
            workFolder + QLatin1Char('/') + N.left(N.lastIndexOf(QLatin1Char('.'))), workFolder);
        // The users of a file outside the working folder would let in whoever planted its INI.
        if (!archivi.ok()) {
            s_.MemLog(archivi.refusal, false);
            continue;
        }
        const QString& cont = archivi.accounting;
        if (!QFileInfo(cont).isFile())
            continue;
        try {
            Db db = ApreDb(s_, cont);
            // The columns are looked up first because a SELECT on a missing table would raise an
            // error. One row is enough to show that the company has users.
            if (db && columnsOf(*db, QStringLiteral("UT")).contains(QStringLiteral("UT")) &&
                !select(*db, QStringLiteral("SELECT 1 FROM UT LIMIT 1")).isEmpty())
                ditte_ << cont;
        } catch (const corvasto::DbError& e) {
            s_.MemLog(QString::number(e.number()) + QLatin1Char(' ') + e.description() + QLatin1Char(' ') + cont,
                      false);
        }
    }
}

// Program users count only while no company has users of its own; otherwise the companies' UT
// tables alone decide.
bool Accesso::entra(const QString& utente, const QString& password) {
    if (!richiesto())
        return true;
    if (ditte_.isEmpty()) {
        entrato_ = quendal::VerificaDirittiMenu(utenti_, utente, password).has_value();
        return entrato_;
    }
    for (const QString& cont : std::as_const(ditte_)) {
        Db db = ApreDb(s_, cont);
        if (!db)
            continue;
        for (const QVariantList& r :
             select(*db, QStringLiteral("SELECT Ut, Pw, Dir, am FROM UT WHERE Ut = ?"), {utente})) {
            const auto v = quendal::VerificaUt(r.value(0).toString(), password, r.value(1).toString(),
                                               r.value(2).toString(), r.value(3).toString());
            // A right password with a level below 99 does not end the search: the same user may
            // have level 99 in a later company.
            if (v && v->livello >= 99) {
                entrato_ = true;
                s_.MemLog(QStringLiteral("accesso dell'utente ") + r.value(0).toString(), false);
                return true;
            }
        }
    }
    return false;
}

bool Accesso::mostra(QWidget* parent) {
    if (consentito())
        return true;
    Globale ge;
    quendal::Login dlg(
        ge, quendal::Login::Tipo::Ditta,
        [this](const QString& utente, const QString& password) { return entra(utente, password); }, parent);
    dlg.setObjectName(QStringLiteral("LoginAggiornamento"));
    dlg.setWindowTitle(QStringLiteral("Vorelta: Aggiornamento archivi"));
    // Closing the window is not a login: the dialog must be accepted and entra must have set
    // entrato_.
    return dlg.exec() == QDialog::Accepted && consentito();
}

} // namespace velpino
