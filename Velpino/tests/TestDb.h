#pragma once
// Small helpers of the upgrade's tests: statements on a database file, through the database library.

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace velpino_test {

class TestDb {
public:
    explicit TestDb(const QString& path, const QString& key = {}) : db_(engine_.OpenDatabaseKey(path, key)) {}

    // Runs a script of statements separated by ';'.
    void run(const QString& script);
    // One statement with its values bound.
    void exec(const QString& sql, const QVariantList& params = {}) { db_->Execute(sql, params); }
    // The rows of a query as "a|b|c" texts (Null as "<null>").
    QStringList rows(const QString& sql, const QVariantList& params = {});
    // The SQL of every object of the database, sorted: two equal lists are two equal structures.
    QStringList structure();

private:
    MEngine engine_; // before the database: it must outlive it
    std::unique_ptr<Mdb> db_;
};

} // namespace velpino_test
