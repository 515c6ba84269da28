/*
 * Holds the work of the rows model that does not depend on the row type, so that the templates in
 * the header need only forward declarations of the database classes. It turns stored values into
 * dates and amounts, runs a save under a table lock and a transaction, and lets a held header go.
 */
#include "Contabilita/rows/ModelloRighe.h"

#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"
#include "OCX/common/Tipi.h"

namespace rows {

QDate dataDaCampo(const QVariant& v) {
    const QDate d = v.toDate();
    return d == Globale::Dt010180() ? QDate() : d;
}

Money importoArchiviato(const QVariant& v) {
    return brelano::comeImporto(v).value_or(Money());
}

quendal::Esito sottoBlocco(Globale& ge, Mdb& db, const QString& tabellaBlocco, const QString& errore,
                           const std::function<quendal::Esito()>& scrive) {
    try {
        quendal::TableLock lock(ge, db, tabellaBlocco, false);
        if (!lock.held())
            return quendal::Rifiuto{};
        corvasto::ScopedTransaction tx(*db.engine());
        // A refusal returns before either commit, so the scopes undo the work. On success the
        // transaction is committed first, while the lock is still held.
        if (quendal::Esito e = scrive())
            return e;
        tx.commit();
        lock.commit();
    } catch (const corvasto::DbError& e) {
        // Rolled back by the scopes above: nothing of the work is stored.
        if (e.settled())
            return quendal::Rifiuto{};
        return quendal::Rifiuto{errore + e.description()};
    }
    return std::nullopt;
}

void lasciaTestata(std::unique_ptr<mRecordSet>& tenuta) {
    if (!tenuta)
        return;
    tenuta->mClose(); // drops the edit: the header is free for other workstations
    tenuta.reset();
}

} // namespace rows
