#pragma once
// What the files of the connection share among themselves. Not for the library's other files.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <atomic>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace corvasto::detail {

// How long SQLite itself waits on a busy file (setBusyTimeoutMs).
extern std::atomic<int> busyMs;

// SUM and TOTAL kept exact over currency columns, in place of SQLite's own.
void registerExactSums(sqlite3* db);

// Binds a value as the library stores it, `id` its plainTypeId.
void bindOne(sqlite3_stmt* s, int i, const QVariant& v, int id);

// Up to `n` first bytes of the file at the path, read through a connection's handle when one has it open.
QByteArray readFirstBytes(const QString& path, qint64 n);
// The key hashed as an idle connection keeps it.
QByteArray keyMark(const QString& key);
// Notes that the key opened the keyed file at the path.
void keyProven(const QString& path, const QString& key);

// A number the schema's first page holds; -1 when it cannot be read, `rc` then telling why.
qint64 headerNumber(sqlite3* db, const QString& schema, const char* pragma, int* rc = nullptr);
// Writes the files this program's commits left found whole into the user's settings (see checkPages): those of
// `files` (device and inode), or all.
void keepFollowed(const std::vector<std::pair<quint64, quint64>>& files = {});

} // namespace corvasto::detail
