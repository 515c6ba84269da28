// The recent-products lists and the copy of a row.
#include "Contabilita/documents/ProdottiRecenti.h"

#include "Contabilita/documents/Lotti.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

namespace documents {

namespace {

// The placeholders take type, side and party in this order; a condition appended after them must
// bind its values after these three.
const QString kRighe = QStringLiteral("FROM FattureCli_r WHERE TipoDoc = ? AND CFP = ? AND CliFor = ?");

} // namespace

QString LatoTipo(Globale& ge, Mdb& db, const QString& tipoDoc) {
    const QString cfp =
        ge.RicTabN(db, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"), tipoDoc, QStringLiteral("CFP"))
            .toString();
    // The comparison ignores case, so "c" counts as "C"; an empty CFP falls to "F" like any other
    // value.
    return cfp.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 ? QStringLiteral("C") : QStringLiteral("F");
}

Query QueryProdottiRecenti(const QString& tipoDoc, const QString& cfp, const QString& cliFor, bool ancheNonCodificati) {
    // A row is the latest of its item when no row of the same item is later by date, number, position or identity.
    Query q;
    // With rows of item A on the same date as document 5 position 1, document 7 position 1 and
    // document 7 position 2, only the last survives, since each of the others finds a later row.
    // Codes differing only in case are one item, and a Null code equals an empty one. The subquery
    // compares rows of equal code, so the filter on empty codes is needed only outside it.
    q.sql = QStringLiteral("SELECT r.Dt AS Data, r.NumDoc AS NDoc, COALESCE(r.CodiceRiga, '') AS CodiceRiga, "
                           "r.Descrizione AS Descrizione_, r.UM AS um_, r.Quantita AS Quantita_, r.Prezzo AS Prezzo_, "
                           "r.Sc1 AS Sc1_, r.Sc2 AS sc2_, r.Sc3 AS Sc3_ FROM FattureCli_r r WHERE r.TipoDoc = ? AND "
                           "r.CFP = ? AND r.CliFor = ?") +
            (ancheNonCodificati ? QString() : QStringLiteral(" AND COALESCE(r.CodiceRiga, '') <> ''")) +
            QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM FattureCli_r x WHERE x.TipoDoc = r.TipoDoc AND x.CFP = "
                           "r.CFP AND x.CliFor = r.CliFor AND COALESCE(x.CodiceRiga, '') = COALESCE(r.CodiceRiga, '') "
                           "COLLATE NOCASE AND (x.Dt > r.Dt OR (x.Dt = r.Dt AND (x.NumDoc > r.NumDoc OR (x.NumDoc = "
                           "r.NumDoc AND (x.Posi > r.Posi OR (x.Posi = r.Posi AND x.ID > r.ID)))))))");
    // Three values are enough: the subquery takes type, side and party from the outer row.
    q.parametri = {tipoDoc, cfp, cliFor};
    return q;
}

Query QueryDettaglioProdotto(const QString& tipoDoc, const QString& cfp, const QString& cliFor, const QString& codice) {
    // The column names carry no trailing underscore, unlike those of QueryProdottiRecenti, because
    // RigaRecente::daRecord reads them by these names.
    return {
        QStringLiteral("SELECT Dt AS Data, NumDoc AS NDoc, CodiceRiga, Descrizione, UM AS um, Quantita, Prezzo, "
                       "Sc1, Sc2, Sc3 ") +
            kRighe +
            QStringLiteral(" AND COALESCE(CodiceRiga, '') = ? COLLATE NOCASE ORDER BY Dt DESC, NumDoc DESC, Posi DESC"),
        {tipoDoc, cfp, cliFor, codice}};
}

// Reads the record the set stands on and neither moves nor closes it, so the caller must already
// be on a row.
RigaRecente RigaRecente::daRecord(mRecordSet& rs) {
    RigaRecente r;
    r.CodiceRiga = rs.value(QStringLiteral("CodiceRiga")).toString();
    r.Descrizione = rs.value(QStringLiteral("Descrizione")).toString();
    r.UM = rs.value(QStringLiteral("um")).toString();
    r.Prezzo = ledger::ValoreImporto(rs.value(QStringLiteral("Prezzo")));
    r.Sc1 = ledger::ValoreImporto(rs.value(QStringLiteral("Sc1")));
    r.Sc2 = ledger::ValoreImporto(rs.value(QStringLiteral("Sc2")));
    r.Sc3 = ledger::ValoreImporto(rs.value(QStringLiteral("Sc3")));
    return r;
}

void CopiaRigaRecente(Documento& doc, const RigaRecente& x) {
    doc.impostaProdotto(x.CodiceRiga);
    // Copied after the item is set, so that the recent row's values replace whatever that step put
    // in the same fields.
    x.copiaIn(doc.rigaAperta());
    // The amount depends on the price and discounts just copied, so it is worked out after them.
    doc.aggiornaImporto();
    doc.setPrezzoDaDove(kPrezzoDaProdottiRecenti);
}

} // namespace documents
