#include "Corvasto/Connection.h"

#include "platform/Money.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cstdlib>
#include <cstring>
#define SQLITE_HAS_CODEC 1 // declares SQLCipher's sqlite3_key
#include <sqlite3.h>

namespace corvasto {

namespace {
std::atomic<int> busyMs{2000};

// As stored (UTF-8): one conversion, straight into the QString.
QString text16(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(s, i)) : QString();
}

void bindOne(sqlite3_stmt* s, int i, const QVariant& v) {
    QString t;
    switch (storageOf(v)) {
    case Storage::Null:
        sqlite3_bind_null(s, i);
        return;
    case Storage::Money:
        sqlite3_bind_double(s, i, static_cast<double>(v.value<Money>().raw()) / Money::Scale);
        return;
    case Storage::Bool:
        sqlite3_bind_int(s, i, v.toBool() ? 1 : 0);
        return;
    case Storage::Integer:
        sqlite3_bind_int64(s, i, v.toLongLong());
        return;
    case Storage::Real:
        sqlite3_bind_double(s, i, v.toDouble());
        return;
    case Storage::Bytes: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(s, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case Storage::Date:
        t = v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        break;
    case Storage::DateTime:
        t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    case Storage::Text:
    case Storage::Other:
        t = v.toString();
        break;
    }
    sqlite3_bind_text16(s, i, t.utf16(), static_cast<int>(t.size() * 2), SQLITE_TRANSIENT);
}
} // namespace

Storage storageOf(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return Storage::Null;
    if (v.metaType() == QMetaType::fromType<Money>())
        return Storage::Money;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return Storage::Bool;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return Storage::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return Storage::Real;
    case QMetaType::QString:
        return Storage::Text;
    case QMetaType::QDate:
        return Storage::Date;
    case QMetaType::QDateTime:
        return Storage::DateTime;
    case QMetaType::QByteArray:
        return Storage::Bytes;
    default:
        return Storage::Other;
    }
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v) {
    bindOne(stmt, index, v);
}

void setBusyTimeoutMs(int ms) {
    busyMs = ms;
}
int busyTimeoutMs() {
    return busyMs;
}

bool isPlainFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3", 16);
}

QString canonicalPath(const QString& path) {
    QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

// ---- Statement

Statement::~Statement() {
    if (stmt_)
        sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& o) noexcept
    : stmt_(o.stmt_), sql_(std::move(o.sql_)), site_(std::move(o.site_)), owner_(o.owner_) {
    o.stmt_ = nullptr;
}

void Statement::bind(const QVariantList& positional, const QVariantMap& named) {
    sqlite3_clear_bindings(stmt_);
    const int n = sqlite3_bind_parameter_count(stmt_);
    int next = 0;
    for (int i = 1; i <= n; ++i) {
        const char* raw = sqlite3_bind_parameter_name(stmt_, i);
        if (!raw || raw[0] == '?') {
            const int at = raw && raw[1] ? std::atoi(raw + 1) - 1 : next++;
            if (at < 0 || at >= positional.size())
                throw DbError(err::TooFewParameters,
                              QStringLiteral("Parametri insufficienti. Previsto %1.").arg(at + 1), sql_, site_);
            bindOne(stmt_, i, positional.at(at));
            continue;
        }
        if (std::strncmp(raw, ":corvasto_", 10) == 0)
            continue;
        const QString name = QString::fromUtf8(raw);
        bool found = false;
        for (auto it = named.begin(); it != named.end(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0 ||
                it.key().compare(name.mid(1), Qt::CaseInsensitive) == 0) {
                bindOne(stmt_, i, it.value());
                found = true;
                break;
            }
        }
        if (!found)
            throw DbError(err::TooFewParameters, QStringLiteral("Parametro mancante: ") + name, sql_, site_);
    }
}

bool Statement::step() {
    Transaction* tx = owner_ ? owner_->tx.get() : nullptr;
    // Transaction control stays allowed (it counts as read-only): the engine still has to end the transaction.
    if (tx && tx->failed && !sqlite3_stmt_readonly(stmt_))
        throw tx->refusal(sql_, site_);
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3* db = sqlite3_db_handle(stmt_);
    const int ext = sqlite3_extended_errcode(db);
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_reset(stmt_);
    DbError e = DbError::fromSqlite(ext ? ext : rc, text, sql_, site_, true);
    if (tx && !tx->failed && sqlite3_get_autocommit(db)) {
        tx->failed = true;
        tx->number = e.number();
        tx->description = e.description();
    }
    throw e;
}

DbError Transaction::refusal(const QString& statement, const QString& site) const {
    // A contention number would make the triage retry a write that can never go through.
    const int n = isContentionNumber(number) ? err::Reserved : number;
    return DbError(n,
                   QStringLiteral("La transazione è stata annullata dopo l'errore %1 (%2): nessuna scrittura è "
                                  "possibile prima del Rollback.")
                       .arg(number)
                       .arg(description),
                   statement, site);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

QVariant Statement::columnOf(sqlite3_stmt* stmt_, int i, FieldType t, int storage) {
    if (storage < 0)
        storage = sqlite3_column_type(stmt_, i);
    if (storage == SQLITE_NULL)
        return {};
    switch (t) {
    case FieldType::Text:
    case FieldType::Memo:
        return text16(stmt_, i);
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
        return storage == SQLITE_TEXT ? QVariant(text16(stmt_, i).toInt())
                                      : QVariant(static_cast<int>(sqlite3_column_int64(stmt_, i)));
    case FieldType::Counter:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, i)));
    case FieldType::Single:
    case FieldType::Double:
        return sqlite3_column_double(stmt_, i);
    case FieldType::Currency:
        return QVariant::fromValue(Money::fromDouble(sqlite3_column_double(stmt_, i)));
    case FieldType::Boolean:
        return sqlite3_column_int64(stmt_, i) != 0;
    case FieldType::DateTime: {
        const QString s = text16(stmt_, i);
        if (s.size() <= 10)
            return QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
        QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime::fromString(s.left(19), Qt::ISODate);
        return dt;
    }
    case FieldType::Other:
        break;
    }
    switch (storage) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, i);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)), sqlite3_column_bytes(stmt_, i));
    default:
        return text16(stmt_, i);
    }
}

// ---- Connection

std::shared_ptr<Connection> Connection::open(const QString& path, const QString& key, bool create, bool shared) {
    const QString site = QStringLiteral("OpenDatabase");
    if (!create && !QFileInfo::exists(path))
        throw DbError(err::FileNotFound, QStringLiteral("Impossibile trovare il file '%1'.").arg(path), {}, site);
    std::shared_ptr<Connection> c(new Connection);
    c->shared_ = shared;
    const bool keyed = !key.isEmpty() || (QFileInfo::exists(path) && !isPlainFile(path));
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &c->db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = c->db_ ? QString::fromUtf8(sqlite3_errmsg(c->db_)) : QString();
        throw DbError::fromSqlite(rc, text + QStringLiteral(" (") + path + QLatin1Char(')'), {}, site, keyed);
    }
    sqlite3_extended_result_codes(c->db_, 1);
    sqlite3_busy_timeout(c->db_, busyMs);
    if (!key.isEmpty()) {
        const QByteArray k = key.toUtf8();
        sqlite3_key(c->db_, k.constData(), static_cast<int>(k.size()));
    }
    c->paths_.insert(QStringLiteral("main"), canonicalPath(path));
    c->keyed_.insert(QStringLiteral("main"), keyed);
    c->configure(QStringLiteral("main"));
    return c;
}

Connection::~Connection() {
    shapes.clear();
    cache_.clear();
    if (db_)
        sqlite3_close_v2(db_);
}

void Connection::configure(const QString& schema) {
    const QString q = quoteIdent(schema);
    // The first read is where a wrong key shows up ("file is not a database"): check it here, at open.
    exec(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(q), QStringLiteral("OpenDatabase"));
    exec(QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(q), QStringLiteral("OpenDatabase"));
    exec(QStringLiteral("PRAGMA %1.synchronous=FULL").arg(q), QStringLiteral("OpenDatabase"));
}

void Connection::exec(const QString& sql, const QString& site) {
    Statement s = prepare(sql, site);
    while (s.step()) {
    }
}

namespace {
// CREATE, DROP or ALTER: what changes the columns a recordset's source has.
bool changesStructure(const QString& sql) {
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    const QStringView head = QStringView(sql).mid(i, 6);
    return head.startsWith(u"CREATE", Qt::CaseInsensitive) || head.startsWith(u"DROP", Qt::CaseInsensitive) ||
           head.startsWith(u"ALTER", Qt::CaseInsensitive);
}
} // namespace

Statement Connection::prepare(const QString& sql, const QString& site) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare16_v2(db_, sql.utf16(), static_cast<int>(sql.size() * 2), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        if (stmt)
            sqlite3_finalize(stmt);
        throw error(rc, sql, site);
    }
    if (!stmt) // only blanks or a comment
        throw DbError(err::Syntax, QStringLiteral("Istruzione SQL vuota."), sql, site);
    if (!sqlite3_stmt_readonly(stmt) && changesStructure(sql))
        shapes.clear();
    return Statement(stmt, sql, site, this);
}

Connection::Reused Connection::reuse(const QString& sql, const QString& site) {
    auto& slot = cache_[sql];
    if (!slot)
        slot = std::make_shared<Statement>(prepare(sql, site));
    return Reused(*slot);
}

DbError Connection::error(int rc, const QString& sql, const QString& site, const QString& schema) const {
    const int ext = sqlite3_extended_errcode(db_);
    bool keyed = false;
    if (!schema.isEmpty())
        keyed = keyed_.value(schema);
    else
        for (bool k : keyed_)
            keyed = keyed || k;
    return DbError::fromSqlite(ext ? ext : rc, QString::fromUtf8(sqlite3_errmsg(db_)), sql, site, keyed);
}

bool Connection::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

QString Connection::attach(const QString& path, const QString& key, const QString& alias) {
    const QString site = QStringLiteral("OpenDatabase");
    if (!QFileInfo::exists(path))
        throw DbError(err::FileNotFound, QStringLiteral("Impossibile trovare il file '%1'.").arg(path), {}, site);
    const bool keyed = !key.isEmpty() || !isPlainFile(path);
    keyed_.insert(alias, keyed);
    Statement s = prepare(QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(quoteIdent(alias)), site);
    s.bind({path, key});
    try {
        s.step();
    } catch (const DbError&) {
        keyed_.remove(alias);
        const int ext = sqlite3_extended_errcode(db_);
        throw DbError::fromSqlite(ext, QString::fromUtf8(sqlite3_errmsg(db_)), {}, site, keyed);
    }
    paths_.insert(alias, canonicalPath(path));
    try {
        configure(alias);
    } catch (const DbError& e) {
        detach(alias);
        throw DbError(e.number() == err::Unrecognised && keyed ? err::WrongPassword : e.number(),
                      e.number() == err::Unrecognised && keyed ? QStringLiteral("Password non valida.")
                                                               : e.description(),
                      {}, site);
    }
    return alias;
}

void Connection::detach(const QString& schema) {
    cache_.clear(); // statements on the schema would keep it from going
    shapes.clear();
    Statement s = prepare(QStringLiteral("DETACH DATABASE %1").arg(quoteIdent(schema)), QStringLiteral("mClose"));
    s.step();
    paths_.remove(schema);
    keyed_.remove(schema);
    refs_.remove(schema);
}

QString Connection::schemaOf(const QString& path) const {
    const QString c = canonicalPath(path);
    for (auto it = paths_.begin(); it != paths_.end(); ++it)
        if (it.value() == c)
            return it.key();
    return {};
}

QStringList Connection::objectNames(const QString& schema) {
    QStringList names;
    Statement s = prepare(QStringLiteral("SELECT lower(name) FROM %1.sqlite_master WHERE type IN ('table','view')")
                              .arg(quoteIdent(schema)),
                          QStringLiteral("OpenDatabase"));
    while (s.step())
        names << s.column(0, FieldType::Text).toString();
    return names;
}

} // namespace corvasto
