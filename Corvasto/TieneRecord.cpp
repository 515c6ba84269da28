#include "Corvasto/TieneRecord.h"

#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"

std::unique_ptr<mRecordSet> TieneRecord(Mdb& db, const QString& sql, const QString& criteria,
                                        const QVariantList& params) {
    auto rs = db.OpenRecordSet(sql, params);
    // Not found, or held by another workstation (the library has said so).
    if (rs->FindFirst(criteria, false, true, params)) {
        rs->mClose();
        return nullptr;
    }
    try {
        rs->Edit();
    } catch (const corvasto::DbError& e) {
        rs->mClose();
        if (!e.settled())
            throw;
        return nullptr; // the wait for another workstation given up: the user has seen why
    }
    return rs;
}
