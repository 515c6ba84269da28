#pragma once
// Writing names into SQL text and telling a record source's kind: the one set every caller of the library uses.
//
// Names are written between grave accents, never double quotes: SQLite reads a double-quoted name that matches no
// column as a text literal, so a misspelt column would silently match nothing instead of failing.

#include <QString>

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

// True for the values a field holds and a condition compares, which the library binds as they are: null, Money,
// bool, numbers, text, dates. Bytes are bound as a blob but compare with nothing; anything else would reach the
// database only as its text.
bool isFieldValue(const QVariant& v);

} // namespace corvasto
