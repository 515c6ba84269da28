#pragma once
// What the due-date prints share: their dates and the descriptions of payment codes read once per print.

#include "Globale/Globale.h"

#include <QDate>
#include <QHash>

class Mdb;

namespace duedates {

// Dates as the due-date prints show them.
inline QString data8(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yy"));
}
inline QString data10(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The description of each payment code, looked up once; a code without terms gives the empty text.
class DescrizioniPagamento {
public:
    DescrizioniPagamento(Globale& ge, Mdb& contabilita) : ge_(ge), contabilita_(contabilita) {}
    QString operator()(const QString& cod) {
        auto it = cache_.find(cod);
        if (it == cache_.end())
            it = cache_.insert(cod, ge_.RicTabN(contabilita_, QStringLiteral("Pagamento"), QStringLiteral("Cod"), cod,
                                                QStringLiteral("Descrizione"))
                                        .toString());
        return *it;
    }

private:
    Globale& ge_;
    Mdb& contabilita_;
    QHash<QString, QString> cache_;
};

} // namespace duedates
