#include "Corvasto/SqlText.h"

#include "Corvasto/Connection.h"

#include <QRegularExpression>
#include <QStringList>

namespace corvasto {

QString quoteIdent(const QString& name) {
    return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

QString quoteName(const QString& name) {
    // Split at the dots outside quotes, so "[Righe.Fatture]" stays one part.
    QStringList parts(QString{});
    QChar close;
    for (const QChar c : name.trimmed()) {
        if (!close.isNull()) {
            if (c == close)
                close = QChar();
        } else if (c == u'[') {
            close = u']';
        } else if (c == u'`' || c == u'"') {
            close = c;
        } else if (c == u'.') {
            parts << QString();
            continue;
        }
        parts.last() += c;
    }
    for (QString& part : parts)
        part = quoteIdent(unquote(part.trimmed()));
    return parts.join(QLatin1Char('.'));
}

QString unquote(const QString& name) {
    if (name.size() >= 2 &&
        ((name.front() == u'"' && name.back() == u'"') || (name.front() == u'[' && name.back() == u']') ||
         (name.front() == u'`' && name.back() == u'`')))
        return name.mid(1, name.size() - 2);
    return name;
}

bool isStatement(const QString& source) {
    static const QRegularExpression name(QStringLiteral("^\\s*(\\[[^\\]]+\\]|\"[^\"]+\"|`[^`]+`|[^\\s;]+)\\s*$"));
    return !name.match(source).hasMatch();
}

bool isFieldValue(const QVariant& v) {
    const Storage s = storageOf(v);
    return s != Storage::Bytes && s != Storage::Other;
}

} // namespace corvasto
