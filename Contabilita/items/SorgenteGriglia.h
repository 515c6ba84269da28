#pragma once
// What an item list's grid reads: the look-up window's tabs and the stock tab's delivery-note lists alike.

#include <QString>
#include <QVariantList>

namespace items {

// The SELECT of a grid and its bound values.
struct SorgenteGriglia {
    QString sql;
    QVariantList parametri;
};

} // namespace items
