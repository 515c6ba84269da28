#pragma once
// Files stored by bare name in a folder of the company or of the templates: a stored name resolved inside its folder
// only, and a chosen file brought into the folder to be stored by name.

#include <QString>
#include <functional>
#include <optional>

namespace shell {

// The file `nome` inside `cartella`, matched without regard to case; empty when the name is not a bare file name
// (a folder, "..", a drive) or no such file exists there. Stored names never reach outside their folder.
QString FileNellaCartella(const QString& cartella, const QString& nome);

// A file chosen to be stored by name (a logo, a mail text) brought into `cartella`: its bare name when it is already
// there, else a copy of it under its own name. `sostituisce` is asked before another file of that name is replaced.
// Gives the name to store, or the refusal to tell (an empty one when the user kept the other file).
struct FileCopiato {
    QString nome;
    std::optional<QString> rifiuto;
};
FileCopiato CopiaNellaCartella(const QString& cartella, const QString& file,
                               const std::function<bool(const QString&)>& sostituisce);

} // namespace shell
