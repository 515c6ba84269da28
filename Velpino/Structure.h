#pragma once
// The structure of a database, as the comparison sees it: tables with their column definitions
// as written in their CREATE statement, the indexes written with CREATE INDEX, and the views.

#include <QList>
#include <QString>
#include <QStringList>

class Mdb;

namespace velpino {

struct ColumnDef {
    QString name;
    QString definition; // the column's text in the CREATE statement
    QString declaredType;
    bool notNull = false;
    bool counter = false; // the table's rowid alias
};

struct TableDef {
    QString name;
    QString sql;
    QList<ColumnDef> columns;
    QStringList constraints; // table constraints (PRIMARY KEY (…), UNIQUE (…), CHECK …)
    const ColumnDef* column(const QString& name) const; // without regard to case
};

struct IndexDef {
    QString name;
    QString table;
    QString sql;
    QStringList columns;
    bool unique = false;
};

struct ViewDef {
    QString name;
    QString sql;
};

struct Structure {
    QList<TableDef> tables;
    QList<IndexDef> indexes;
    QList<ViewDef> views;
    const TableDef* table(const QString& name) const;
    QList<IndexDef> indexesOf(const QString& table) const;
    const ViewDef* view(const QString& name) const;
};

Structure readStructure(Mdb& db);

// The column definitions and table constraints of a CREATE TABLE statement, comments left out.
struct CreateBody {
    QStringList columns;
    QStringList constraints;
};
CreateBody splitCreateTable(const QString& sql);

// A definition in a form where only meaningful differences remain: upper case, single blanks, name unquoted.
QString normalised(const QString& definition);

} // namespace velpino
