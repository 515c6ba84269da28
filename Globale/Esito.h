#pragma once
// The answer of a window's rules: nothing when the work was done, or a refusal with the message the window shows
// (rules never show it themselves: a refusal found under a table lock is shown once the lock is released).

#include <QString>
#include <QVariantMap>
#include <optional>

namespace quendal {

struct Rifiuto {
    QString messaggio;          // empty when the user was already told (a lock that could not be taken)
    QVariantMap ripristinare{}; // fields, by column, to put back to these values
};

using Esito = std::optional<Rifiuto>;

} // namespace quendal
