#pragma once
// A traceability tree as lines "level text", in the order of the tree.
#include "Contabilita/lots/Tracciabilita.h"

#include <QStringList>

namespace lots_test {

inline QStringList righeAlbero(Mdb& db, const lots::AlberoTraccia& a) {
    lots::TestiAlbero testi(db, a);
    QStringList out;
    for (size_t i = 0; i < a.nodi.size(); ++i)
        out << QString::number(a.nodi[i].livello) + u' ' + testi.testo(int(i));
    return out;
}

} // namespace lots_test
