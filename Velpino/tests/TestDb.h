#pragma once
// Small helpers of the upgrade's tests: statements on a database file, through the database library's connection.

#include "Corvasto/Connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace velpino_test {

class TestDb {
public:
    explicit TestDb(const QString& path, const QString& key = {})
        : c_(corvasto::Connection::open(path, key, false, false)) {}

    // Runs a script of statements separated by ';'.
    void run(const QString& script);
    // The rows of a query as "a|b|c" texts (Null as "<null>").
    QStringList rows(const QString& sql, const QVariantList& params = {});
    // The SQL of every object of the database, sorted: two equal lists are two equal structures.
    QStringList structure();

private:
    std::shared_ptr<corvasto::Connection> c_;
};

} // namespace velpino_test
