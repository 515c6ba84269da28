#pragma once
// Opening of every database the upgrade touches. A protected database is first tried with the password that last
// opened it in this run, and the user is asked only when that fails; each password that works is remembered for the
// run (in memory only), so a database reopened after a change is never asked for twice.

#include "Corvasto/Mdb.h"

#include <QString>
#include <memory>

namespace velpino {

class UpgradeSession;

using Db = std::unique_ptr<Mdb>;

// The open database, on a connection of its own in the session's engine, or null after a failure already shown to the
// user. Throws UpgradeAborted when the user declines to try the password again.
Db ApreDb(UpgradeSession& session, const QString& NomeDb);

} // namespace velpino
