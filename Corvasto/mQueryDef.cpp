/*
 * Pairs parameter names and values by position: setParam fills a slot found by name, bound turns
 * the pairs into a map.
 */
#include "Corvasto/mQueryDef.h"

#include "Corvasto/DbError.h"

// values_ is sized from names_, not from the moved-from argument; this relies on names_ being
// declared first.
mQueryDef::mQueryDef(QString name, QString sql, QStringList parameterNames)
    : name_(std::move(name)), sql_(std::move(sql)), names_(std::move(parameterNames)), values_(names_.size()) {}

int mQueryDef::indexOf(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void mQueryDef::setParam(const QString& name, const QVariant& value) {
    const int i = indexOf(name);
    if (i < 0)
        throw corvasto::DbError(corvasto::err::ItemNotFound,
                                QStringLiteral("Elemento non trovato nell'insieme: parametro %1.").arg(name), sql_,
                                QStringLiteral("mQueryDef"));
    values_[static_cast<size_t>(i)] = value;
}

QVariantMap mQueryDef::bound() const {
    QVariantMap m;
    // A parameter not yet set still gets an entry, holding an invalid QVariant.
    for (int i = 0; i < names_.size(); ++i)
        m.insert(names_[i], values_[static_cast<size_t>(i)]);
    return m;
}
