/*
 * Checks a user of the backup service against one database table over ODBC. The settings become a
 * connection string, the row or rows with the user's code are fetched, and the stored hash is
 * verified here against the typed password, which is not sent to the server. One local object owns
 * the ODBC handles, so each early return releases what was opened so far. The account's limits are
 * filled in when a password matches; the other outcomes leave them as the caller set them.
 */
#include "tools/Orlevant/BackupUtenti.h"

#include "Globale/Cripta.h"

#include <QStringList>
#include <sodium.h>
#include <sql.h>
#include <sqlext.h>

namespace orlevant {
namespace {

// Handles freed in reverse order, whatever way the check ends.
struct Odbc {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    // Set once the connect has succeeded: a connected handle must be disconnected before it can be
    // freed.
    bool connected = false;
    ~Odbc() {
        if (stmt)
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        if (connected)
            SQLDisconnect(dbc);
        if (dbc)
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        if (env)
            SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
};

// Reads the first diagnostic record alone, as "state message". A message longer than the buffer
// arrives cut, which still counts as success; with no record at all a fixed text is returned.
QString diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    SQLCHAR state[6] = {}, text[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT len = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &len)))
        return QStringLiteral("errore ODBC");
    return QString::fromLatin1(reinterpret_cast<const char*>(state)) + QLatin1Char(' ') +
           QString::fromUtf8(reinterpret_cast<const char*>(text));
}

// Braces only where the value needs them: some drivers keep them as part of the value.
QString quoted(const QString& v) {
    // Blanks at either end also call for braces, or a driver could trim them. A closing brace
    // inside is doubled so that it does not end the value: a;b}c becomes {a;b}}c}.
    if (!v.contains(QLatin1Char(';')) && !v.contains(QLatin1Char('{')) && !v.contains(QLatin1Char('}')) &&
        v.trimmed() == v)
        return v;
    QString q = v;
    q.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + q + QLatin1Char('}');
}

// A text column of the current row.
bool textColumn(SQLHSTMT stmt, SQLUSMALLINT col, QByteArray* out) {
    // The value comes in pieces of at most 255 characters plus a terminator. One of 300 takes two
    // calls: the first gives 255 with SQL_SUCCESS_WITH_INFO, the second the other 45 with
    // SQL_SUCCESS, which ends the loop. NULL gives true and an empty array.
    out->clear();
    char buf[256];
    SQLLEN ind = 0;
    for (;;) {
        const SQLRETURN rc = SQLGetData(stmt, col, SQL_C_CHAR, buf, sizeof buf, &ind);
        if (rc == SQL_NO_DATA)
            return true;
        if (!SQL_SUCCEEDED(rc))
            return false;
        if (ind == SQL_NULL_DATA)
            return true;
        out->append(buf, static_cast<qsizetype>(qstrnlen(buf, sizeof buf)));
        if (rc == SQL_SUCCESS)
            return true;
    }
}

} // namespace

QString connectionText(const OdbcSettings& s) {
    QStringList parts{QStringLiteral("DRIVER=") + quoted(s.driver)};
    if (!s.server.isEmpty())
        parts << QStringLiteral("SERVER=") +
                     quoted(s.instance.isEmpty() ? s.server : s.server + QLatin1Char('\\') + s.instance);
    if (!s.user.isEmpty())
        parts << QStringLiteral("UID=") + quoted(s.user) << QStringLiteral("PWD=") + quoted(s.password);
    parts << QStringLiteral("DATABASE=") + quoted(s.database);
    return parts.join(QLatin1Char(';')) + QLatin1Char(';');
}

AccountCheck checkAccount(const OdbcSettings& s, qint64 code, const QString& password, Account* account,
                          QString* error) {
    if (sodium_init() < 0) {
        *error = QStringLiteral("libsodium");
        return AccountCheck::Error;
    }
    Odbc o;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &o.env)) ||
        !SQL_SUCCEEDED(SQLSetEnvAttr(o.env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) ||
        !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, o.env, &o.dbc))) {
        *error = QStringLiteral("ODBC non disponibile");
        return AccountCheck::Error;
    }
    // The login timeout has effect only when set before the connect.
    SQLSetConnectAttr(o.dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(s.loginSeconds)),
                      0);
    SQLSetConnectAttr(o.dbc, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
    QByteArray text = connectionText(s).toUtf8();
    const SQLRETURN rc = SQLDriverConnect(o.dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0,
                                          nullptr, SQL_DRIVER_NOPROMPT);
    // The buffer holds the database password, so it is wiped before the result is looked at, on
    // success and failure alike.
    sodium_memzero(text.data(), static_cast<size_t>(text.size()));
    if (!SQL_SUCCEEDED(rc)) {
        *error = diagnostics(SQL_HANDLE_DBC, o.dbc);
        return AccountCheck::Error;
    }
    o.connected = true;

    // Bound by address and read at execution, so both variables must outlive SQLExecDirect.
    SQLBIGINT cod = code;
    SQLLEN codInd = 0;
    const char* sql = "SELECT Password, MAXbackup, MaxSize FROM BackupUtenti WHERE cod = ?";
    // When the statement handle itself could not be allocated, the diagnostic sits on the
    // connection handle, hence the choice below.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, o.dbc, &o.stmt)) ||
        !SQL_SUCCEEDED(
            SQLBindParameter(o.stmt, 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &cod, 0, &codInd)) ||
        !SQL_SUCCEEDED(SQLExecDirect(o.stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS))) {
        *error = diagnostics(o.stmt ? SQL_HANDLE_STMT : SQL_HANDLE_DBC, o.stmt ? o.stmt : o.dbc);
        return AccountCheck::Error;
    }
    // An unknown code and a wrong password both end as NotFound. If several rows share the code,
    // the first whose hash matches wins.
    AccountCheck result = AccountCheck::NotFound;
    for (;;) {
        const SQLRETURN f = SQLFetch(o.stmt);
        if (f == SQL_NO_DATA)
            break;
        QByteArray hash;
        SQLINTEGER maxBackup = 0, maxSize = 0;
        SQLLEN ind1 = 0, ind2 = 0;
        // Columns are read in rising order, which many drivers demand of SQLGetData.
        if (!SQL_SUCCEEDED(f) || !textColumn(o.stmt, 1, &hash) ||
            !SQL_SUCCEEDED(SQLGetData(o.stmt, 2, SQL_C_SLONG, &maxBackup, 0, &ind1)) ||
            !SQL_SUCCEEDED(SQLGetData(o.stmt, 3, SQL_C_SLONG, &maxSize, 0, &ind2))) {
            *error = diagnostics(SQL_HANDLE_STMT, o.stmt);
            result = AccountCheck::Error;
            break;
        }
        // A value that is not a hash (a password left in clear) never matches.
        if (quendal::VerificaPassword(QString::fromLatin1(hash), password)) {
            // A NULL limit is stored as 0.
            account->MAXbackup = ind1 == SQL_NULL_DATA ? 0 : maxBackup;
            account->MaxSize = ind2 == SQL_NULL_DATA ? 0 : maxSize;
            result = AccountCheck::Found;
            break;
        }
    }
    return result;
}

} // namespace orlevant
