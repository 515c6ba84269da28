#pragma once
// Recovery of a company's databases: each of its two databases is compacted into a copy that replaces it only once
// complete, which also rebuilds a damaged file's pages and indexes.

#include <QString>

class Globale;

namespace quendal {

// Asks for confirmation, then repairs the accounting and due-date databases of company `nome` with its database
// password. Each failure is shown by the database library. True when both were repaired.
bool RecuperaArchivi(Globale& ge, const QString& nome, const QString& password);

} // namespace quendal
