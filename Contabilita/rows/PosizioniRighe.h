#pragma once
// The positions (`Posi`) of rows held apart from the database, each row with its `num` and `Posi`: the check that a
// position is not taken twice, and the position and number of a new row.

#include <QList>
#include <QtGlobal>
#include <algorithm>

namespace rows {

// True when another row than the one being edited has position `nuovaPosi` (refused: "posizione già esistente").
inline bool ControllaPosizioneRiga(qint32 nuovaPosi, qint32 vecchiaPosi, const QList<qint32>& posizioni) {
    return nuovaPosi != vecchiaPosi && posizioni.contains(nuovaPosi);
}
// The same among rows held apart, for row `num` (0: a new row) moved to `posi`.
template <class Righe> bool ControllaPosizioneRiga(qint32 num, qint32 posi, const Righe& righe) {
    qint32 vecchia = -1;
    QList<qint32> posizioni;
    for (const auto& r : righe) {
        if (num != 0 && r.num == num)
            vecchia = r.Posi;
        posizioni << r.Posi;
    }
    return ControllaPosizioneRiga(posi, vecchia, posizioni);
}
// The position of a new row: the highest plus 10 (10 for the first).
template <class Righe> qint32 PosizioneNuovaRiga(const Righe& righe) {
    qint32 massima = 0;
    for (const auto& r : righe)
        massima = std::max(massima, r.Posi);
    return massima + 10;
}
// A number that tells a new row apart from the others held.
template <class Righe> qint32 NumeroNuovaRiga(const Righe& righe) {
    qint32 massimo = 0;
    for (const auto& r : righe)
        massimo = std::max(massimo, r.num);
    return massimo + 1;
}

} // namespace rows
