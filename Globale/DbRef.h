#pragma once
// Small value types of the table helpers: the database a helper works on, and a condition with its bound values.

#include <QString>
#include <QVariant>
#include <QVariantList>

class Mdb;

namespace quendal {

// Either an open database (used and left open) or the key of a company database in [Archivi] of the company INI
// file (opened for the call and closed after it).
class DbRef {
public:
    DbRef(Mdb& db) : db_(&db) {}
    DbRef(const QString& key) : key_(key) {}
    DbRef(const char* key) : key_(QString::fromUtf8(key)) {}

    Mdb* db() const { return db_; }
    const QString& key() const { return key_; }

private:
    Mdb* db_ = nullptr;
    QString key_;
};

// Condition text with '?' placeholders and the values to bind to them, in order.
struct Condizione {
    QString testo;
    QVariantList valori;

    bool isEmpty() const { return testo.isEmpty(); }
    // Joins with " and ", skipping empty conditions.
    Condizione& operator&=(const Condizione& other);
};

} // namespace quendal
