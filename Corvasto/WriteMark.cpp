/*
 * Reads the mark from SQLite through a reused statement, and gives the default mark when there is
 * no connection, no row or a DbError.
 */
#include "Corvasto/WriteMark.h"

#include "Corvasto/Connection.h"
#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/SqlText.h"

#include <sqlite3.h>

namespace corvasto {

WriteMark writeMark(Mdb& db) {
    Connection* c = db.db();
    if (!c)
        return {};
    try {
        auto s = c->reuse(QStringLiteral("PRAGMA %1.data_version").arg(quoteIdent(db.schema())),
                          QStringLiteral("writeMark"));
        if (!s->step())
            return {};
        // data_version does not move on this connection's own commits, so total_changes has to
        // cover those.
        return {sqlite3_column_int64(s->handle(), 0), sqlite3_total_changes(c->handle())};
    } catch (const DbError&) {
        return {};
    }
}

} // namespace corvasto
