/*
 * Turns SQLite results into the numbered errors of the library and tells which numbers count as
 * contention. fromSqlite sorts by the primary result code, then by the extended code or the
 * engine's text where one primary code covers several errors. Among the errors it makes, only Busy
 * passes isContentionNumber, which isContention consults unless the error is already settled.
 */
#include "Corvasto/DbError.h"

#include <sqlite3.h>

namespace corvasto {

// The description goes in last, so a percent sign and digit inside it are not taken for a
// placeholder. what() then reads, for instance, "3026 Spazio su disco insufficiente."
DbError::DbError(int number, const QString& description, const QString& statement, const QString& site)
    : std::runtime_error(QStringLiteral("%1 %2").arg(number).arg(description).toStdString()), number_(number),
      description_(description), statement_(statement), site_(site) {}

// 3188 is absent, so a lock held by this same program never counts as contention, while 3218 and
// 3260 do.
bool isContentionNumber(int n) {
    switch (n) {
    case 3006:
    case 3008:
    case 3009:
    case 3041:
    case 3046:
    case 3051:
    case 3158:
    case 3164:
    case 3186:
    case 3187:
    case 3189:
    case 3202:
    case 3211:
    case 3212:
    case 3218:
    case 3260:
    case 3261:
    case 3262:
    case 3356:
    case 3418:
    case 3624:
        return true;
    default:
        return false;
    }
}

bool DbError::isContention() const {
    return !settled_ && isContentionNumber(number_);
}

DbError DbError::fromSqlite(int code, const QString& text, const QString& statement, const QString& site, bool keyed) {
    // Extended codes keep the primary one in the low byte: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xff gives 19, SQLITE_CONSTRAINT.
    const int primary = code & 0xff;
    auto make = [&](int n, const QString& description) { return DbError(n, description, statement, site); };
    // Tested before the switch, where the same SQLITE_ERROR would end as a syntax error.
    if (primary == SQLITE_AUTH || (primary == SQLITE_ERROR && text.startsWith(QLatin1String("not authorized"))))
        return make(err::NotPermitted, QStringLiteral("Non si dispone delle autorizzazioni necessarie: il motore del "
                                                      "database non consente questa funzione o istruzione SQL."));
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return make(err::Busy, QStringLiteral("Impossibile aggiornare. Il database è bloccato da un altro utente."));
    case SQLITE_NOTADB:
        return keyed ? make(err::WrongPassword, QStringLiteral("Password non valida."))
                     : make(err::Unrecognised, QStringLiteral("Formato di database non riconosciuto."));
    case SQLITE_CORRUPT:
        return make(err::Damaged, QStringLiteral("Il database è danneggiato: ") + text);
    case SQLITE_CONSTRAINT:
        // Needs the whole code: a plain SQLITE_CONSTRAINT, without its extended part, falls
        // through to Validation.
        if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
            return make(err::Duplicate,
                        QStringLiteral("Valori duplicati nell'indice o nella chiave primaria: ") + text);
        if (code == SQLITE_CONSTRAINT_NOTNULL)
            return make(err::NotNull, QStringLiteral("Il campo non può contenere un valore Null: ") + text);
        return make(err::Validation, QStringLiteral("Valore non valido: ") + text);
    case SQLITE_READONLY:
        return make(err::ReadOnly, QStringLiteral("Impossibile aggiornare. Database o oggetto di sola lettura."));
    case SQLITE_FULL:
        return make(err::DiskFull, QStringLiteral("Spazio su disco insufficiente."));
    case SQLITE_IOERR:
        return make(err::DiskError, QStringLiteral("Errore del disco o della rete: ") + text);
    case SQLITE_CANTOPEN:
        return make(err::BadPath, QStringLiteral("Impossibile aprire il file del database: ") + text);
    case SQLITE_ERROR:
        if (text.startsWith(QLatin1String("no such table")))
            return make(err::NoSuchTable, QStringLiteral("Tabella o query di input non trovata: ") + text);
        if (text.startsWith(QLatin1String("no such column")))
            return make(err::TooFewParameters, QStringLiteral("Parametri insufficienti: ") + text);
        return make(err::Syntax, QStringLiteral("Errore di sintassi: ") + text);
    default:
        return make(err::Reserved, text);
    }
}

} // namespace corvasto
