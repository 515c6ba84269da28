/*
 * Brings the records a document points to into line with its rows: order rows, job plan rows,
 * jobs, supplier prices, and the numbers of loads and lots. dopoRegistrazione chooses the steps
 * from the document's side and stock movement; the two reopening functions do the reverse and
 * clear marks that the remaining rows no longer hold. Marks are judged against the rows in
 * FattureCli_r, so this work must come while the document's earlier rows are still stored. Some
 * steps also change the rows in memory, which are therefore to be stored afterwards. A linked row
 * that has gone gives a warning and doesn't stop the save.
 */
#include "Contabilita/documents/AggiornamentiDocumento.h"
#include "Contabilita/ledger/Codici.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/PrimaRiga.h"
#include "Corvasto/mRecordSet.h"

#include <algorithm>

namespace documents::aggiornamenti {

namespace {

using corvasto::esiste;

// Sets the mark of the linked row of `tabella`, or tells that the row is gone.
void marca(Mdb& db, const QString& tabella, const QString& chiave, const QVariantList& parametri, const QString& campo,
           const QString& cosa, qint32 numero, qint32 posi, QStringList& avvisi) {
    // An UPDATE that finds no row passes silently, so the row is looked for first and its absence
    // told. Table, key and field become part of the SQL text and must be fixed names from the
    // code; values travel only as parameters.
    if (!esiste(db, QStringLiteral("SELECT num FROM ") + tabella + QStringLiteral(" WHERE ") + chiave, parametri)) {
        avvisi << QStringLiteral("attenzione : non trovo più ") + cosa + QString::number(numero) +
                      QStringLiteral(" posi ") + QString::number(posi) + QStringLiteral("\nper memorizzare ") +
                      (campo == u"Ut" ? QStringLiteral("'utilizzato'=vero") : QStringLiteral("ordinesaldato=vero"));
        return;
    }
    db.Execute(QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET ") + campo + QStringLiteral(" = 1 WHERE ") +
                   chiave,
               parametri);
}

} // namespace

// A customer document that unloads stock marks customer orders and job plan rows. With an empty cs
// it marks the orders alone. A supplier load marks supplier orders and, if new, may update prices.
// The last three steps run for every document and act only on rows that ask for them.
void dopoRegistrazione(Mdb& db, RigheDocumento& righe, const QString& cfp, const QString& cs, bool nuovo,
                       const QString& cliFor, bool aggiornaPrezzi, QStringList& avvisi) {
    if (cfp == ledger::kLatoFornitore && cs == ledger::kCarico) {
        ordiniFornitore(db, righe, avvisi, nuovo);
        // Prices are taken only from a new document: saving an old one again would put its old
        // prices over later ones.
        if (nuovo && aggiornaPrezzi)
            prezziFornitore(db, righe, cliFor);
    }
    if (cfp == ledger::kLatoCliente && (cs == ledger::kScarico || cs.isEmpty()))
        ordiniCliente(db, righe, avvisi, nuovo);
    if (cs == ledger::kScarico)
        commesse(db, righe, avvisi, nuovo);
    chiudeCommesse(db, righe);
    numeriCarico(db, righe, avvisi);
    numeriLotto(db, righe);
}

namespace {

// Shared by both sides. The side is needed besides the order number because rows of customer and
// supplier documents lie in one table: an order 5 on one side must not be taken for order 5 on the
// other.
void ordini(Mdb& db, const RigheDocumento& righe, const QString& tabella, const QString& chiave, const QString& cfp,
            bool nuovo, QStringList& avvisi) {
    for (const RigaDocumento& r : righe) {
        if (r.Ordine == 0 || !r.OrdineSaldato)
            continue;
        // Saved again, a document closes only what no stored row balances yet (its own stored rows are still there):
        // a row it closed before and the user opened again by hand stays open.
        if (!nuovo && esiste(db,
                             QStringLiteral("SELECT 1 FROM FattureCli_r WHERE CFP = ? AND Ordine = ? AND PosiOrdine = "
                                            "? AND OrdineSaldato = 1"),
                             {cfp, r.Ordine, r.PosiOrdine}))
            continue;
        // The parameters follow the order of the question marks in the key: number first, then
        // position.
        marca(db, tabella, chiave, {r.Ordine, r.PosiOrdine}, QStringLiteral("OrdineSaldato"),
              QStringLiteral("l'ordine "), r.Ordine, r.PosiOrdine, avvisi);
    }
}

} // namespace

void ordiniCliente(Mdb& db, const RigheDocumento& righe, QStringList& avvisi, bool nuovo) {
    ordini(db, righe, QStringLiteral("OrdiniCli_R"), QStringLiteral("NumDoc = ? AND TipoDoc = 'O' AND Posi = ?"),
           ledger::kLatoCliente.toString(), nuovo, avvisi);
}

void ordiniFornitore(Mdb& db, const RigheDocumento& righe, QStringList& avvisi, bool nuovo) {
    ordini(db, righe, QStringLiteral("OrdiniFor_r"), QStringLiteral("NumDoc = ? AND TipoDoc = 'O' AND Posi = ?"),
           ledger::kLatoFornitore.toString(), nuovo, avvisi);
}

namespace {

// The links of the stored rows of one document that `sql` selects, as (number, position), less those that `restano`
// still hold.
std::vector<std::pair<qint32, qint32>> collegamentiLasciati(Mdb& db, const QString& sql, const QVariantList& parametri,
                                                            const RigheDocumento& restano,
                                                            bool (*tiene)(const RigaDocumento&, qint32, qint32)) {
    // The query must name its two columns n and p, as they are read by those names. The links are
    // gathered in full and the record set closed before the caller starts updating.
    std::vector<std::pair<qint32, qint32>> lasciati;
    auto rs = db.OpenRecordSet(sql, parametri, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        const qint32 numero = rs->value(QStringLiteral("n")).toInt(), posi = rs->value(QStringLiteral("p")).toInt();
        // With no remaining rows this is true for each link, so an empty list gives up all of
        // them, as when the whole document goes.
        if (std::none_of(restano.begin(), restano.end(),
                         [&](const RigaDocumento& r) { return tiene(r, numero, posi); }))
            lasciati.emplace_back(numero, posi);
    }
    rs->mClose();
    return lasciati;
}

} // namespace

// If the stored document balanced row 10 of order 12 and the remaining rows no longer do, that
// order row is opened again, unless another document balances it too.
void riapreOrdini(Mdb& db, const QString& tipoDoc, qint32 numero, int anno, const RigheDocumento& restano) {
    // A row that still names the order but no longer balances it counts as having let it go.
    const auto saldata = [](const RigaDocumento& r, qint32 ordine, qint32 posi) {
        return r.Ordine == ordine && r.PosiOrdine == posi && r.OrdineSaldato;
    };
    for (const auto& [tabella, cfp] : {std::pair{QStringLiteral("OrdiniCli_R"), QStringLiteral("C")},
                                       std::pair{QStringLiteral("OrdiniFor_r"), QStringLiteral("F")}}) {
        // Read in the save's transaction: another document's save that balances the row meanwhile keeps it closed.
        const auto lasciate = collegamentiLasciati(
            db,
            QStringLiteral("SELECT DISTINCT Ordine AS n, PosiOrdine AS p FROM FattureCli_r WHERE CFP = ? AND "
                           "OrdineSaldato = 1 AND Ordine <> 0 AND TipoDoc = ? AND NumDoc = ? AND Anno = ?"),
            {cfp, tipoDoc, numero, anno}, restano, saldata);
        // The document's own rows are excluded from the NOT EXISTS because they are still stored
        // with the old mark: counted in, they would keep the order closed for good. The order row
        // is found by the first two parameters, the other documents by the rest.
        for (const auto& [ordine, posi] : lasciate)
            db.Execute(QStringLiteral("UPDATE ") + tabella +
                           QStringLiteral(" SET OrdineSaldato = 0 WHERE TipoDoc = 'O' AND NumDoc = ? AND Posi = ? AND "
                                          "NOT EXISTS (SELECT 1 FROM FattureCli_r f WHERE f.CFP = ? AND f.Ordine = ? "
                                          "AND f.PosiOrdine = ? AND f.OrdineSaldato = 1 AND NOT (f.TipoDoc = ? AND "
                                          "f.NumDoc = ? AND f.Anno = ?))"),
                       {ordine, posi, cfp, ordine, posi, tipoDoc, numero, anno});
    }
}

// Works as for orders, on the plan rows of jobs: only stored rows that unload and are marked as
// used count, both for this document and for the others that may still hold the plan row.
void riapreCommesse(Mdb& db, const QString& tipoDoc, qint32 numero, int anno, const RigheDocumento& restano) {
    const auto usata = [](const RigaDocumento& r, qint32 commessa, qint32 posi) {
        return r.Commessa == commessa && r.PosiCommessa == posi && r.Ut;
    };
    const auto lasciate = collegamentiLasciati(
        db,
        QStringLiteral("SELECT DISTINCT Commessa AS n, PosiCommessa AS p FROM FattureCli_r WHERE Ut = 1 AND CS = 'S' "
                       "AND Commessa <> 0 AND TipoDoc = ? AND NumDoc = ? AND Anno = ?"),
        {tipoDoc, numero, anno}, restano, usata);
    // The two special positions are not filtered out here. As they name no plan row, their update
    // finds nothing to change.
    for (const auto& [commessa, posi] : lasciate)
        db.Execute(QStringLiteral("UPDATE Commesse_R SET Ut = 0 WHERE NumDoc = ? AND Posi = ? AND NOT EXISTS (SELECT 1 "
                                  "FROM FattureCli_r f WHERE f.Commessa = ? AND f.PosiCommessa = ? AND f.Ut = 1 AND "
                                  "f.CS = 'S' AND NOT (f.TipoDoc = ? AND f.NumDoc = ? AND f.Anno = ?))"),
                   {commessa, posi, commessa, posi, tipoDoc, numero, anno});
}

// Marks the plan rows used by an unloading document. A row without a job, or not marked as used,
// is passed over.
void commesse(Mdb& db, const RigheDocumento& righe, QStringList& avvisi, bool nuovo) {
    // 99999 invoices the job, 88888 moves stock for it outside its plan: neither names a plan row.
    for (const RigaDocumento& r : righe) {
        if (r.Commessa == 0 || !r.Ut || r.PosiCommessa == 99999 || r.PosiCommessa == 88888)
            continue;
        // As for orders: saved again, only a plan row no stored unloading row uses yet is marked.
        if (!nuovo && esiste(db,
                             QStringLiteral("SELECT 1 FROM FattureCli_r WHERE Commessa = ? AND PosiCommessa = ? AND "
                                            "Ut = 1 AND CS = 'S'"),
                             {r.Commessa, r.PosiCommessa}))
            continue;
        marca(db, QStringLiteral("Commesse_R"), QStringLiteral("NumDoc = ? AND Posi = ?"), {r.Commessa, r.PosiCommessa},
              QStringLiteral("Ut"), QStringLiteral("la commessa "), r.Commessa, r.PosiCommessa, avvisi);
    }
}

// The closing is written after the status, so a row that asks for both ends with the job at '90'.
// When several rows name one job, the last one that writes decides.
void chiudeCommesse(Mdb& db, RigheDocumento& righe) {
    for (RigaDocumento& r : righe) {
        // An empty status means no change, so the job keeps the one it has.
        if (r.Commessa != 0 && !r.statoCommessa.isEmpty())
            db.Execute(QStringLiteral("UPDATE Commesse SET Stato = ? WHERE NumDoc = ?"), {r.statoCommessa, r.Commessa});
        if (r.chiudeCommessa && r.Commessa != 0)
            db.Execute(QStringLiteral("UPDATE Commesse SET Stato = '90' WHERE NumDoc = ?"), {r.Commessa});
        // Both requests are cleared once handled, even on a row without a job, so that saving the
        // same rows again doesn't repeat them over a status changed meanwhile.
        r.chiudeCommessa = false;
        r.statoCommessa.clear();
    }
}

// Only existing price rows are updated: an article the supplier has no row for is not added. If an
// article appears twice in the document, the later row's price and discounts remain.
void prezziFornitore(Mdb& db, const RigheDocumento& righe, const QString& fornitore) {
    for (const RigaDocumento& r : righe)
        db.Execute(QStringLiteral("UPDATE Prodottifor_R SET Prezzo = ?, Sc1 = ?, Sc2 = ?, Sc3 = ? WHERE Fornitore = ? "
                                  "AND Cod = ?"),
                   {QVariant::fromValue(r.PrezzoA), QVariant::fromValue(r.Sc1), QVariant::fromValue(r.Sc2),
                    QVariant::fromValue(r.Sc3), fornitore, r.CodiceRiga});
}

// Links a row to the stock load it draws on by giving both the same Progr. A load that has a
// number lends it; one without gets the next free number, written to its stored row as well as to
// this one.
void numeriCarico(Mdb& db, RigheDocumento& righe, QStringList& avvisi) {
    // -1 tells "not read yet" from 0, which is a real answer when no row has a number. Documents
    // with nothing to number are spared the query.
    qint32 ultimo = -1; // the highest number in use, read at the first load to number
    for (RigaDocumento& r : righe) {
        if (!r.caricoDaNumerare)
            continue;
        // Copied before the reset, which destroys the value held in the row.
        const RigaDocumento::CaricoDaNumerare k = *r.caricoDaNumerare;
        r.caricoDaNumerare.reset();
        const QVariantList chiave{k.TipoDoc, k.NumDoc, k.Anno, k.Posi};
        // One condition serves both the reading and the writing, so the number is always written
        // to the row that was looked at.
        const QString dove = QStringLiteral(" WHERE TipoDoc = ? AND NumDoc = ? AND Anno = ? AND Posi = ? AND CS = 'C'");
        auto rs = db.OpenRecordSet(QStringLiteral("SELECT Progr FROM FattureCli_r") + dove, chiave, true);
        const bool trovato = !rs->Eof();
        qint32 progr = trovato ? rs->value(QStringLiteral("Progr")).toInt() : 0;
        rs->mClose();
        if (!trovato) {
            // The row keeps the Progr it had and the remaining rows are still handled.
            avvisi << QStringLiteral("attenzione : non trovo più il carico ") + k.TipoDoc + QLatin1Char(' ') +
                          QString::number(k.NumDoc) + QStringLiteral(" posi ") + QString::number(k.Posi) +
                          QStringLiteral("\nla riga viene memorizzata senza riferimento al carico");
            continue;
        }
        // With 41 as the highest number, a first load without one gets 42. A second row drawing on
        // that same load then reads 42 and shares it, because the number was stored at once. A
        // load that already has 17 keeps it and uses up no new number.
        if (progr == 0) {
            if (ultimo < 0) {
                auto m = db.OpenRecordSet(QStringLiteral("SELECT MAX(Progr) AS n FROM FattureCli_r"), true);
                // MAX over no numbers gives null, which reads as 0, so numbering starts at 1.
                ultimo = m->Eof() ? 0 : m->value(QStringLiteral("n")).toInt();
                m->mClose();
            }
            progr = ++ultimo;
            db.Execute(QStringLiteral("UPDATE FattureCli_r SET Progr = ?") + dove, QVariantList{progr} + chiave);
        }
        r.Progr = progr;
    }
}

// Gives a lot number to each row that has none, counting on from the highest stored. With 120
// stored, rows holding 0, 57 and 0 become 121, 57 and 122. Nothing is written here, so the new
// numbers count as taken only once the rows are stored.
void numeriLotto(Mdb& db, RigheDocumento& righe) {
    qint32 n = 0;
    {
        auto rs = db.OpenRecordSet(QStringLiteral("SELECT MAX(NL1) AS n FROM FattureCli_r"), true);
        if (!rs->Eof())
            n = rs->value(QStringLiteral("n")).toInt();
        rs->mClose();
    }
    for (RigaDocumento& r : righe)
        if (r.NL1 == 0)
            r.NL1 = ++n;
}

} // namespace documents::aggiornamenti
