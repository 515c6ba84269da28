#include "Contabilita/orders/ArchivioOrdini.h"

#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/TieneRecord.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/common/Tipi.h"

namespace orders {

Money soldiDb(const QVariant& v) {
    return brelano::comeImporto(v).value_or(Money());
}

QString testoDb(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

QDate dataDb(const QVariant& v) {
    const QDate d = v.toDate();
    return d == Globale::Dt010180() ? QDate() : d;
}

QVariant dataPerDb(const QDate& d) {
    return d.isValid() ? d : Globale::Dt010180();
}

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
    if (campi.contains(QStringLiteral("Dt")))
        out[QStringLiteral("Dt")] = rs.value(QStringLiteral("Dt")).toDate();
    return out;
}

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
        if (c == u"NumDoc" || c == u"TipoDoc")
            continue;
        nomi << c;
        valori << (c == u"Dt" ? dataPerDb(testata.value(c).toDate()) : testata.value(c));
    }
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

qint32 numeroNuovo(Globale& ge, Mdb& db, const QString& tabella, const QString& tipo) {
    return ge.UltimoValore(db, tabella, QStringLiteral("NumDoc"), QStringLiteral("TipoDoc"), tipo).toInt() + 1;
}

} // namespace orders
