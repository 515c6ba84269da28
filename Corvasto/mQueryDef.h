#pragma once
// A stored query with its parameters. Parameters are the SQL's named placeholders (":Name"); the caller sets each
// value by name (without regard to case) before Mdb::OpenRecordSetQdf or Execute.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class mQueryDef {
public:
    mQueryDef(QString name, QString sql, QStringList parameterNames);

    const QString& Name() const { return name_; }
    const QString& Sql() const { return sql_; }

    // Names of the parameters, in order of appearance, without the leading ':'.
    const QStringList& paramNames() const { return names_; }
    // Sets a parameter; a name the query does not have throws DbError 3265.
    void setParam(const QString& name, const QVariant& value);
    // The values keyed as the SQL writes them (":Name"), for binding.
    QVariantMap bound() const;

private:
    int indexOf(const QString& name) const;
    QString name_;
    QString sql_;
    QStringList names_;
    std::vector<QVariant> values_;
};
