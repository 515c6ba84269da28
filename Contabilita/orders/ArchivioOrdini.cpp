/*
 * Reads and writes the rows and headings of orders, and guards a save against what was delivered
 * while the order was open. ConsegneOrdine holds three views of an order: the rows as they were
 * opened, the rows and deliveries as the database has them now, and the reductions the user has
 * already accepted. A save is meant to run inside ripete: it calls rilegge first, then saldato and
 * aggiungeSeSotto for its rows, and is run again after each accepted question. The free functions
 * build their SQL around a table name given by the caller and bind the values.
 */
#include "Contabilita/orders/ArchivioOrdini.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/rows/ModelloRighe.h"
#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/PrimaRiga.h"
#include "Corvasto/TieneRecord.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

namespace orders {

Money soldiDb(const QVariant& v) {
    return rows::importoArchiviato(v);
}

// A NULL text and an empty one become the same to the callers.
QString testoDb(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// 01/01/1980 stands for "no date" in the tables: it is read as an invalid QDate, and dataPerDb
// turns an invalid date back into it. The two have to change together.
QDate dataDb(const QVariant& v) {
    const QDate d = v.toDate();
    return d == Globale::Dt010180() ? QDate() : d;
}

QVariant dataPerDb(const QDate& d) {
    return d.isValid() ? d : Globale::Dt010180();
}

// Lists the deliveries booked against one order row. Both sides share the table, so lato has to be
// part of the condition: customer and supplier orders may have the same number. Date, number and
// ID together give a fixed order.
std::vector<ConsegnaOrdine> consegneRigaOrdine(Mdb& db, const QString& lato, qint32 numero, qint32 posi) {
    std::vector<ConsegnaOrdine> out;
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT TipoDoc, NumDoc, Dt, NumDocCarico, Quantita, QuantitaA, Importo, "
                                              "OrdineSaldato FROM FattureCli_r WHERE CFP = ? AND Ordine = ? AND "
                                              "PosiOrdine = ? ORDER BY Dt, NumDoc, ID"),
                               QVariantList{lato, numero, posi}, true);
    for (; !rs->Eof(); rs->MoveNext())
        out.push_back({testoDb(rs->value(QStringLiteral("TipoDoc"))), rs->value(QStringLiteral("NumDoc")).toInt(),
                       dataDb(rs->value(QStringLiteral("Dt"))), testoDb(rs->value(QStringLiteral("NumDocCarico"))),
                       soldiDb(rs->value(QStringLiteral("Quantita"))), soldiDb(rs->value(QStringLiteral("QuantitaA"))),
                       soldiDb(rs->value(QStringLiteral("Importo"))),
                       rs->value(QStringLiteral("OrdineSaldato")).toBool()});
    rs->mClose();
    return out;
}

// Forgets everything about the order, including the rows as opened and the answers given. rilegge
// keeps those two, since they must last through the repeated attempts of one save.
void ConsegneOrdine::svuota() {
    numero_ = 0;
    lette_.clear();
    accettate_.clear();
    sotto_.clear();
    righeDomanda_.clear();
    saldati_.clear();
    consegnati_.clear();
}

// Records a row as it was when opened, under its num; a second call for the same num replaces the
// first. saldato and aggiungeSeSotto compare with this to tell a user's change from one made
// elsewhere.
void ConsegneOrdine::ricorda(qint32 num, qint32 posi, const Money& quantita, bool saldato) {
    lette_[num] = {posi, quantita, saldato};
}

// Replaces the stored view of the order with what the database holds now, and drops the questions
// collected so far.
void ConsegneOrdine::rilegge(Mdb& db, const QString& tabellaRighe, qint32 numero) {
    numero_ = numero;
    sotto_.clear();
    righeDomanda_.clear();
    saldati_.clear();
    consegnati_.clear();
    auto righe = db.OpenRecordSet(QStringLiteral("SELECT Posi, OrdineSaldato FROM ") + tabellaRighe +
                                      QStringLiteral(" WHERE NumDoc = ? AND TipoDoc = 'O'"),
                                  QVariantList{numero}, true);
    for (; !righe->Eof(); righe->MoveNext())
        saldati_[righe->value(QStringLiteral("Posi")).toInt()] = righe->value(QStringLiteral("OrdineSaldato")).toBool();
    righe->mClose();
    // A position without deliveries gets no entry in consegnati_, and aggiungeSeSotto takes a
    // missing entry as nothing to compare.
    auto consegne = db.OpenRecordSet(QStringLiteral("SELECT PosiOrdine, SUM(Quantita) AS q FROM FattureCli_r WHERE "
                                                    "CFP = ? AND Ordine = ? GROUP BY PosiOrdine"),
                                     QVariantList{lato_, numero}, true);
    for (; !consegne->Eof(); consegne->MoveNext())
        consegnati_[consegne->value(QStringLiteral("PosiOrdine")).toInt()] =
            soldiDb(consegne->value(QStringLiteral("q")));
    consegne->mClose();
}

// Decides which "settled" flag to save. If the user changed it, or the row is new or has moved to
// another position, the value passed in wins. If it is as it was opened, the stored value wins:
// opened false, still false, but set to true meanwhile by a delivery, gives true and does not undo
// it. Without a rilegge before it there is no stored value and the one passed in comes back.
bool ConsegneOrdine::saldato(qint32 num, qint32 posi, bool saldato) const {
    const auto l = lette_.find(num);
    if (l == lette_.end() || l->second.Posi != posi || l->second.Saldato != saldato)
        return saldato;
    const auto s = saldati_.find(posi);
    return s == saldati_.end() ? saldato : s->second;
}

namespace {
// A quantity as the user typed it: no trailing zeros.
QString quantita(const Money& q) {
    // Four decimals, then the zeros go, then a comma left alone: "12,5000" gives "12,5" and
    // "100,0000" gives "100". The comma stops the loop, so the zeros of the whole part stay.
    QString t = q.toItalian(4);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u','))
        t.chop(1);
    return t;
}
} // namespace

// Collects a question if the new quantity falls below what was delivered. With 10 delivered on a
// row opened at 12, 11 passes and 8 is asked about; a row opened at 8 and left at 8 passes, while
// 7 is asked about.
void ConsegneOrdine::aggiungeSeSotto(qint32 num, qint32 posi, const Money& q) {
    const auto c = consegnati_.find(posi);
    if (c == consegnati_.end() || !(q < c->second))
        return;
    // Only a stored row lowered here: one left as it was opened is not, even when more was delivered meanwhile.
    if (const auto l = lette_.find(num); l == lette_.end() || l->second.Posi != posi || !(q < l->second.Quantita))
        return;
    // An accepted reduction is not asked about again while the quantity is the same and the
    // delivered amount has not grown. If 8 was accepted against 10 delivered and 11 are delivered
    // now, the question returns.
    if (const auto a = accettate_.find(num);
        a != accettate_.end() && a->second.Quantita == q && !(a->second.Consegnato < c->second))
        return;
    sotto_[num] = {q, c->second};
    righeDomanda_ << QStringLiteral("l'ordine %1 riga %2 è già stato %3 per %4: la nuova quantità %5 è inferiore")
                         .arg(numero_)
                         .arg(posi)
                         .arg(lato_ == ledger::kLatoFornitore ? QStringLiteral("ricevuto")
                                                              : QStringLiteral("consegnato"),
                              quantita(c->second), quantita(q));
}

// Runs salva until it raises no question, then returns its result, whether success or refusal. The
// result of a run that raised one is dropped and salva runs again from the start, so such a run
// must leave nothing saved. A "no" ends with a Rifiuto; a "yes" stores the quantity with the
// delivered amount it was given for.
quendal::Esito ConsegneOrdine::ripete(const std::function<quendal::Esito()>& salva,
                                      const std::function<bool(const QString&)>& chiede) {
    for (;;) {
        sotto_.clear();
        righeDomanda_.clear();
        const quendal::Esito esito = salva();
        if (sotto_.empty())
            return esito;
        if (!chiede(righeDomanda_.join(u'\n') + QStringLiteral("\nproseguo ?")))
            return quendal::Rifiuto{};
        for (const auto& [num, a] : sotto_)
            accettate_[num] = a;
    }
}

// The key condition is passed twice, inside the SELECT and alone; both must name the two columns
// in the order of the values, type and then number.
std::unique_ptr<mRecordSet> tieneTestata(Mdb& db, const QString& tabella, const QString& tipo, qint32 numero) {
    return TieneRecord(db,
                       QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" WHERE TipoDoc = ? AND NumDoc = ?"),
                       QStringLiteral("TipoDoc = ? AND NumDoc = ?"), {tipo, numero});
}

QVariantMap leggeTestata(mRecordSet& rs, const QStringList& campi) {
    QVariantMap out;
    for (const QString& c : campi) {
        const QVariant v = rs.value(c);
        out[c] = v.isNull() ? QVariant(QString()) : v;
    }
    // Done after the loop, which puts an empty string in place of a NULL: Dt must be a date for
    // the callers, invalid if NULL. Unlike dataDb, this leaves 01/01/1980 as it is.
    if (campi.contains(QStringLiteral("Dt")))
        out[QStringLiteral("Dt")] = rs.value(QStringLiteral("Dt")).toDate();
    return out;
}

void perRigaOrdine(Mdb& db, const QString& tabellaRighe, qint32 numero, const QString& tipo,
                   const std::function<void(mRecordSet&)>& riga) {
    corvasto::perOgniRiga(
        db, QStringLiteral("SELECT * FROM %1 WHERE NumDoc = ? AND TipoDoc = ? ORDER BY Posi").arg(tabellaRighe),
        {numero, tipo}, riga);
}

// Counts the rows stored for the document and throws if they are not as many as the caller wrote,
// so that a save with lost or surplus rows does not go on as if complete.
void verificaRigheScritte(Mdb& db, const QString& tabellaRighe, qint32 numero, const QString& tipo, qsizetype attese) {
    auto conta = db.OpenRecordSet(QStringLiteral("SELECT COUNT(*) AS n FROM ") + tabellaRighe +
                                      QStringLiteral(" WHERE NumDoc = ? AND TipoDoc = ?"),
                                  QVariantList{numero, tipo}, true);
    const qsizetype scritte = conta->value(QStringLiteral("n")).toLongLong();
    conta->mClose();
    if (scritte != attese)
        throw corvasto::DbError(0, QStringLiteral("righe scritte %1 su %2").arg(scritte).arg(attese));
}

void scriveTestata(Mdb& db, const QString& tabella, bool nuovo, qint32 numero, const QString& tipo,
                   const QStringList& campi, const QVariantMap& testata) {
    QVariantList valori;
    QStringList nomi;
    for (const QString& c : campi) {
        // The two keys are left out here because they are added once at the end, for both
        // statements.
        if (c == u"NumDoc" || c == u"TipoDoc")
            continue;
        nomi << c;
        valori << (c == u"Dt" ? dataPerDb(testata.value(c).toDate()) : testata.value(c));
    }
    // Number and type come last in the INSERT's columns and in the UPDATE's WHERE, so one list of
    // values serves both. With 3 fields the INSERT has 3 + 1 marks from the repeat and a final
    // one, 5 for 5 values. At least one field besides the keys is needed, or neither statement is
    // valid SQL.
    valori << numero << tipo;
    if (nuovo)
        db.Execute(QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") + nomi.join(QStringLiteral(", ")) +
                       QStringLiteral(", NumDoc, TipoDoc) VALUES (") + QStringLiteral("?, ").repeated(nomi.size() + 1) +
                       QStringLiteral("?)"),
                   valori);
    else
        db.Execute(QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET ") + nomi.join(QStringLiteral(" = ?, ")) +
                       QStringLiteral(" = ? WHERE NumDoc = ? AND TipoDoc = ?"),
                   valori);
}

// Numbers run separately for each document type. A last value that is not a number counts as 0,
// which makes the new one 1.
qint32 numeroNuovo(Globale& ge, Mdb& db, const QString& tabella, const QString& tipo) {
    return ge.UltimoValore(db, tabella, QStringLiteral("NumDoc"), QStringLiteral("TipoDoc"), tipo).toInt() + 1;
}

} // namespace orders
