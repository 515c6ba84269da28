#pragma once
// Another company's archive opened only to be read: on an engine of its own, so that the company's transactions
// never reach it, read-only through its connection, and closed on every way out.

#include "Corvasto/MEngine.h"
#include "Globale/Esito.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <variant>

class Mdb;

namespace deferred {

struct ArchivioOrigine {
    MEngine motore;
    std::unique_ptr<Mdb> db;
    ~ArchivioOrigine();
};

// Opens the archive at `percorso` with its own `password` (empty: a file without password). Refused when it is not a
// file, is the archive `propria` (the company's own), or does not open.
std::variant<quendal::Rifiuto, std::unique_ptr<ArchivioOrigine>>
apreArchivioOrigine(const QString& percorso, const QString& password, const QString& propria);

// Empty when the other archive's `tabella` holds every one of `campi` with the type the company's has; else what is
// wrong, for the user.
QString controllaStruttura(Mdb& origine, Mdb& ditta, const QString& tabella, const QStringList& campi);

} // namespace deferred
