#pragma once
// A record held in edit for as long as the caller keeps the record set: other workstations cannot open it to change
// it until the record set is closed (or its edit dropped).

#include <QString>
#include <QVariantList>
#include <memory>

class Mdb;
class mRecordSet;

// Opens `sql` and holds in edit its first row that meets `criteria`. Null when no row meets it, or when another
// workstation holds the row and the user has been told so (or gave up waiting for it).
std::unique_ptr<mRecordSet> TieneRecord(Mdb& db, const QString& sql, const QString& criteria,
                                        const QVariantList& params);
