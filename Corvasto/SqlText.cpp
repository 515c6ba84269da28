/*
 * Scans and rewrites SQL text one character at a time, keeping no state between calls. The keyword
 * searches share matchWord, which tests a single position, and each adds its own rule for what may
 * stand before and after the word. quoteName splits a qualified name at its dots and passes each
 * part through unquote and quoteIdent, so a part quoted in another style comes out between grave
 * accents.
 */
#include "Corvasto/SqlText.h"

#include "Corvasto/Connection.h"

#include <QStringList>
#include <cstring>
#include <utility>

namespace corvasto {

namespace {

bool wordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Where `word` (letters, blanks between its parts) matches `sql` at `at`, its end; -1 when it does not.
qsizetype matchWord(const QString& sql, qsizetype at, const char* word) {
    // The letters of `word` must be capitals: only the text is raised to upper case before the
    // comparison.
    qsizetype i = at;
    for (const char* w = word; *w;) {
        if (*w == ' ') {
            if (i >= sql.size() || !sql[i].isSpace())
                return -1;
            // One blank in `word` takes the whole run, so "GROUP BY" also matches across a line
            // break.
            while (i < sql.size() && sql[i].isSpace())
                ++i;
            while (*w == ' ')
                ++w;
            continue;
        }
        if (i >= sql.size() || sql[i].toUpper() != QLatin1Char(*w))
            return -1;
        ++i;
        ++w;
    }
    return i;
}

} // namespace

bool hasKeyword(const QString& sql, std::initializer_list<const char*> words) {
    for (qsizetype i = 0; i < sql.size(); ++i) {
        // A match may start only where a word starts and must end where it ends: "ORDER" is found
        // neither in "REORDER" nor in "ORDERS".
        if (!sql[i].isLetter() || (i > 0 && wordChar(sql[i - 1])))
            continue;
        for (const char* w : words)
            if (const qsizetype end = matchWord(sql, i, w); end >= 0 && (end == sql.size() || !wordChar(sql[end])))
                return true;
    }
    return false;
}

qsizetype leadingKeyword(const QString& sql, const char* word) {
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    const qsizetype end = matchWord(sql, i, word);
    if (end < 0 || end == sql.size() || !sql[end].isSpace())
        return 0;
    qsizetype after = end;
    while (after < sql.size() && sql[after].isSpace())
        ++after;
    // "  SELECT x" gives 2 + 6 + 1 = 9, the position of the x.
    return after;
}

qsizetype trailingKeyword(const QString& text, const char* word) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    // For "Nome DESC " and "DESC", end is 9 and start 5; the result is 4, the length of what
    // precedes the blank.
    const qsizetype start = end - qsizetype(std::strlen(word));
    if (start < 1 || !text[start - 1].isSpace() || matchWord(text, start, word) != end)
        return -1;
    return start - 1;
}

QString quoteIdent(const QString& name) {
    return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

QString quoteName(const QString& name) {
    // Split at the dots outside quotes, so "[Righe.Fatture]" stays one part.
    QStringList parts(QString{});
    // Null outside quotes, otherwise the character that ends the open quote; until it comes, a dot
    // belongs to the name.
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
    // The length test keeps a lone quote character from counting as both ends of a pair.
    if (name.size() >= 2 &&
        ((name.front() == u'"' && name.back() == u'"') || (name.front() == u'[' && name.back() == u']') ||
         (name.front() == u'`' && name.back() == u'`')))
        return name.mid(1, name.size() - 2);
    return name;
}

bool isStatement(const QString& source) {
    const QString t = source.trimmed();
    if (t.isEmpty())
        return true;
    // A name quoted whole, blanks allowed inside; or one run of characters without a blank or a semicolon.
    for (const auto& [open, close] : {std::pair{u'[', u']'}, std::pair{u'"', u'"'}, std::pair{u'`', u'`'}})
        if (t.size() > 2 && t.front() == open && t.back() == close && t.indexOf(close, 1) == t.size() - 1)
            return false;
    // "[A] JOIN [B]" gets this far, because its first closing bracket is not its last character,
    // and its blanks make it a statement.
    for (const QChar c : t)
        if (c.isSpace() || c == u';')
            return true;
    return false;
}

bool isFieldValue(const QVariant& v) {
    const Storage s = storageOf(v);
    return s != Storage::Bytes && s != Storage::Other;
}

} // namespace corvasto
