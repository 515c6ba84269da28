#pragma once
// The record locks of the process: one RecordLocks per database file, shared by every engine and recordset of the
// program, and which recordset of the program holds which record (two recordsets of one program waiting on each
// other would wait forever).

#include <QString>
#include <memory>

namespace corvasto {

class RecordLocks;

// Throws DbError when the lock file cannot be used.
std::shared_ptr<RecordLocks> locksFor(const QString& canonicalDbPath);

const void* recordOwner(const QString& dbPath, const QString& table, const QString& key);
void setRecordOwner(const QString& dbPath, const QString& table, const QString& key, const void* owner);

} // namespace corvasto
