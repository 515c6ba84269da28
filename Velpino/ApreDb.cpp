/*
 * Opens a database with the password the session holds for it, then with those the user types,
 * until one works, another kind of error occurs or the user gives up.
 */
#include "Velpino/ApreDb.h"

#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Velpino/InstallFiles.h"
#include "Velpino/UpgradeSession.h"
#include "platform/Dialogs.h"

namespace velpino {

Db ApreDb(UpgradeSession& session, const QString& NomeDb) {
    auto& d = platform::dialogs();
    const QString path = resolve(NomeDb);
    QString password = session.passwordFor(NomeDb);
    bool asked = false;
    for (;;) {
        try {
            Db db = session.engine.OpenDatabaseKey(path, password);
            // Stored only after a successful opening, so a mistyped password does not replace one
            // that works.
            session.rememberPassword(NomeDb, password);
            return db;
        } catch (const corvasto::DbError& e) {
            if (e.number() != corvasto::err::WrongPassword) {
                d.message(QStringLiteral("File ") + NomeDb + QStringLiteral("\nFunz. ApreDb: err.") +
                          QString::number(e.number()) + QLatin1Char(' ') + e.description());
                return nullptr;
            }
        }
        // The first failure goes straight to the prompt; the retry question comes only after a
        // typed password has failed.
        if (asked && d.message(QStringLiteral("La Password immessa è errata: premere SI per ritentare"), {},
                               platform::Buttons::YesNo) != platform::Answer::Yes) {
            d.message(QStringLiteral("IMPOSSIBILE COMPLETARE L'AGGIORNAMENTO"));
            throw UpgradeAborted{};
        }
        asked = true;
        // A cancelled prompt counts as an empty password.
        password = d.inputSecret(session.runCaption + QStringLiteral("\n E' PROTETTA:  IMPOSTARE LA PASSWORD"), {})
                       .value_or(QString());
    }
}

} // namespace velpino
