#pragma once
// What a database lacks of another's structure: the check that tells whether an upgrade to a template would add
// anything.

#include <QStringList>
#include <optional>

namespace corvasto {

// The tables, their columns, the named indexes and the views of `templateDb` that `database` does not have, matched
// by name without regard to case ("tabella ANNI", "campo ANNI.Ver", "indice ANNI_PrimaryKey", "query zConti"); what
// only `database` has is no concern. `key` opens `database` (empty: a plain file); the template is always plain.
// std::nullopt when either file cannot be read with what is given, or at all: what it lacks is then not known.
// Nothing is written and nothing is shown to the user.
std::optional<QStringList> missingObjects(const QString& database, const QString& templateDb,
                                          const QString& key = {});

} // namespace corvasto
