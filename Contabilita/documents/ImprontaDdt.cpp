#include "Contabilita/documents/ImprontaDdt.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/mField.h"
#include "Corvasto/mRecordSet.h"
#include "platform/Money.h"

#include <QDate>
#include <QDateTime>

namespace documents {

const QString& ImprontaDdt::sqlTestata() {
    static const QString sql = QStringLiteral("SELECT * FROM FattureCli WHERE NumDoc = ? AND TipoDoc = ? AND Anno = ?");
    return sql;
}

const QString& ImprontaDdt::sqlRighe() {
    static const QString sql =
        QStringLiteral("SELECT * FROM FattureCli_r WHERE NumDoc = ? AND TipoDoc = ? AND Anno = ? ORDER BY Posi, ID");
    return sql;
}

void ImprontaDdt::aggiungi(mRecordSet& rs) {
    const auto byte = [this](char c) { h_.addData(QByteArrayView(&c, 1)); };
    const auto numero = [this](qint64 n) { h_.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n)); };
    auto& campi = rs.mFields();
    const int n = campi.Count();
    for (int i = 0; i < n; ++i) {
        const QVariant v = campi.Item(i).Value();
        if (v.isNull() || !v.isValid()) {
            byte('n');
            continue;
        }
        switch (v.metaType().id()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UChar:
            byte('i');
            numero(v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float: {
            byte('d');
            const double d = v.toDouble();
            h_.addData(QByteArrayView(reinterpret_cast<const char*>(&d), sizeof d));
            break;
        }
        case QMetaType::QDate:
            byte('g');
            numero(v.toDate().toJulianDay());
            break;
        default:
            if (v.metaType() == QMetaType::fromType<Money>()) {
                byte('m');
                numero(v.value<Money>().raw());
            } else {
                const QString t = v.toString();
                byte('s');
                numero(t.size());
                h_.addData(QByteArrayView(reinterpret_cast<const char*>(t.constData()), t.size() * 2));
            }
        }
    }
    byte('|');
}

QByteArray ImprontaDdt::valore() const {
    return h_.result();
}

QByteArray ImprontaDdt::leggi(Mdb& db, const QString& tipo, qint32 numero, int anno, qint32* fattura) {
    const QVariantList chiave{numero, tipo, anno};
    ImprontaDdt impronta;
    auto testata = db.OpenRecordSet(sqlTestata(), chiave, true);
    if (testata->Eof()) {
        testata->mClose();
        if (fattura)
            *fattura = 0;
        return {};
    }
    if (fattura)
        *fattura = testata->value(QStringLiteral("Fattura")).toInt();
    impronta.aggiungi(*testata);
    testata->mClose();
    auto righe = db.OpenRecordSet(sqlRighe(), chiave, true);
    for (; !righe->Eof(); righe->MoveNext())
        impronta.aggiungi(*righe);
    righe->mClose();
    return impronta.valore();
}

} // namespace documents
