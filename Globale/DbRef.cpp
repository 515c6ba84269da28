#include "Globale/DbRef.h"

#include <QStringList>

namespace quendal {

Condizione& Condizione::operator&=(const Condizione& other) {
    if (other.isEmpty())
        return *this;
    testo = testo.isEmpty() ? other.testo : testo + QStringLiteral(" and ") + other.testo;
    valori += other.valori;
    return *this;
}

QString nomeSql(const QString& identifier) {
    // Each part of a qualified name quoted on its own, quotes inside doubled.
    QStringList parts = identifier.trimmed().split(QLatin1Char('.'));
    for (QString& part : parts) {
        part = part.trimmed();
        if (part.startsWith(QLatin1Char('[')) && part.endsWith(QLatin1Char(']')))
            part = part.mid(1, part.size() - 2);
        part = QLatin1Char('"') + part.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    }
    return parts.join(QLatin1Char('.'));
}

} // namespace quendal
