#pragma once
// Writing names into SQL text and telling a record source's kind: the one set every caller of the library uses.
//
// Names are written between grave accents, never double quotes: SQLite reads a double-quoted name that matches no
// column as a text literal, so a misspelt column would silently match nothing instead of failing.

#include <QString>
#include <initializer_list>

class QVariant;

namespace corvasto {

// One identifier, grave accents inside doubled.
QString quoteIdent(const QString& name);
// A name that may be qualified ("schema.table", "table.column"): each part quoted on its own; a part already in
// square brackets, grave accents or double quotes is taken without them.
QString quoteName(const QString& name);
// The name without one pair of enclosing square brackets, grave accents or double quotes.
QString unquote(const QString& name);
// True when a record source is a statement (SELECT, WITH, VALUES …) rather than the name of a table or query,
// quoted or not ("Clienti", "[Righe Fatture]", "`Righe`").
bool isStatement(const QString& source);

// Keywords of a statement read by plain scanning, without regard to case: the record set's open asks these of
// every source, and a pattern engine compiles each of its patterns at its first use in the process.
//
// Whether one of `words` stands in `sql` as a whole word; a word of two parts ("GROUP BY") matches with any blank
// between them.
bool hasKeyword(const QString& sql, std::initializer_list<const char*> words);
// The length of the blanks, `word` and the blanks after it that start `sql`; 0 when it does not start so.
qsizetype leadingKeyword(const QString& sql, const char* word);
// Where `word` ends `text`, after a blank and before trailing blanks: the position of that blank; -1 when it does not.
qsizetype trailingKeyword(const QString& text, const char* word);

// True for the values a field holds and a condition compares, which the library binds as they are: null, Money,
// bool, numbers, text, dates. Bytes are bound as a blob but compare with nothing; anything else would reach the
// database only as its text.
bool isFieldValue(const QVariant& v);

} // namespace corvasto
