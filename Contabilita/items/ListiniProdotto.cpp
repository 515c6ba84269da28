#include "Contabilita/items/ListiniProdotto.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"

#include <functional>

namespace items {

namespace {

const QString kLock = QStringLiteral("Listini");

int righeProdotto(Mdb& db, const QString& listino, const QString& codice) {
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT COUNT(*) AS n FROM Listini_R WHERE Cod = ? AND CodiceRiga = ?"),
                               {listino, codice}, true);
    const int n = rs->value(QStringLiteral("n")).toInt();
    rs->mClose();
    return n;
}

quendal::Esito sottoLock(Globale& ge, Mdb& db, const std::function<quendal::Esito()>& lavoro) {
    quendal::TableLock lock(ge, db, kLock);
    if (!lock.held())
        return quendal::Rifiuto{}; // mLock has told the user why
    if (quendal::Esito e = lavoro())
        return e;
    lock.commit();
    return {};
}

QVariantList valori(const ValoriListino& v, const QDate& oggi) {
    return {QVariant::fromValue(v.Prezzo), QVariant::fromValue(v.Sc1), QVariant::fromValue(v.Sc2),
            QVariant::fromValue(v.Sc3),    QVariant::fromValue(v.Prov), v.CodPrCli,
            oggi};
}

} // namespace

QString SorgenteListiniProdotto() {
    return QStringLiteral("SELECT Cod AS Listino, CodPrCli AS RiferimCli, Prezzo, Sc1, Sc2, Sc3, Prov, Dt AS DataAgg "
                          "FROM Listini_R WHERE CodiceRiga = ? ORDER BY Cod, Posi");
}

QStringList ListiniSenzaProdotto(Mdb& db, const QString& codice) {
    QStringList codici;
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT Cod FROM Listini WHERE Cod NOT IN "
                                              "(SELECT Cod FROM Listini_R WHERE CodiceRiga = ?) ORDER BY Cod"),
                               {codice}, true);
    for (; !rs->Eof(); rs->MoveNext())
        codici << rs->value(QStringLiteral("Cod")).toString();
    rs->mClose();
    return codici;
}

quendal::Esito ModificaRigaListino(Globale& ge, Mdb& db, const QString& listino, const QString& codice,
                                   const ValoriListino& v, const QDate& oggi) {
    return sottoLock(ge, db, [&]() -> quendal::Esito {
        if (righeProdotto(db, listino, codice) == 0)
            return quendal::Rifiuto{QStringLiteral("il prodotto ") + codice +
                                    QStringLiteral(" non è più presente sul listino ") + listino};
        QVariantList p = valori(v, oggi);
        p << listino << codice;
        db.Execute(QStringLiteral("UPDATE Listini_R SET Prezzo = ?, Sc1 = ?, Sc2 = ?, Sc3 = ?, Prov = ?, CodPrCli = ?, "
                                  "Dt = ? WHERE Cod = ? AND CodiceRiga = ?"),
                   p);
        return {};
    });
}

quendal::Esito InserisceRigaListino(Globale& ge, Mdb& db, const QString& listino, const QString& codice,
                                    const ValoriListino& v, const QDate& oggi) {
    return sottoLock(ge, db, [&]() -> quendal::Esito {
        if (righeProdotto(db, listino, codice) > 0)
            return quendal::Rifiuto{QStringLiteral("il prodotto ") + codice +
                                    QStringLiteral(" è già presente sul listino ") + listino};
        auto rs = db.OpenRecordSet(QStringLiteral("SELECT MAX(Posi) AS m FROM Listini_R WHERE Cod = ?"), {listino},
                                   true);
        const qint32 posi = rs->value(QStringLiteral("m")).toInt() + 10;
        rs->mClose();
        QVariantList p{listino, posi, codice};
        p << valori(v, oggi);
        db.Execute(QStringLiteral("INSERT INTO Listini_R (Cod, Posi, CodiceRiga, Prezzo, Sc1, Sc2, Sc3, Prov, CodPrCli, "
                                  "Dt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   p);
        return {};
    });
}

} // namespace items
