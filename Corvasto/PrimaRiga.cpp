/*
 * Runs a query on the caller's Mdb and answers from a recordset that lives no longer than the
 * call.
 */
#include "Corvasto/PrimaRiga.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"

namespace corvasto {

bool esiste(Mdb& db, const QString& sql, const QVariantList& params) {
    auto rs = db.OpenRecordSet(sql, params, true);
    const bool trovata = !rs->Eof();
    rs->mClose();
    return trovata;
}

QVariant primo(Mdb& db, const QString& sql, const QVariantList& params) {
    auto rs = db.OpenRecordSet(sql, params, true);
    // Eof is tested first, so an empty result gives an invalid QVariant without reaching Item(0).
    const QVariant v = rs->Eof() ? QVariant() : rs->mFields().Item(0).Value();
    rs->mClose();
    return v;
}

void perOgniRiga(Mdb& db, const QString& sql, const QVariantList& params,
                 const std::function<void(mRecordSet&)>& riga) {
    const std::unique_ptr<mRecordSet> rs = db.OpenSnapshot(sql, params);
    // Declared after rs and so destroyed before it: mClose still has a live recordset, even when
    // riga throws.
    struct Chiude {
        mRecordSet& rs;
        ~Chiude() { rs.mClose(); }
    } chiude{*rs};
    for (; !rs->Eof(); rs->MoveNext())
        riga(*rs);
}

} // namespace corvasto
