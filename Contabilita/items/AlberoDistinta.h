#pragma once
// The bill of materials of an item as the item window shows it, without any window: the explosion tree (the item,
// its components, their components, depth first, each parent's rows in the order of their positions) and the
// where-used lines (one for each row in which the item is a component). Both are only read.

#include <QString>
#include <QStringList>
#include <vector>

class Mdb;

namespace items {

struct NodoDistinta {
    int padre = -1; // index of the parent node in `nodi`; -1: the item at the root
    int livello = 1;
    QString testo;
};

struct AlberoDistinta {
    QString radice;                // the root's text
    std::vector<NodoDistinta> nodi; // depth first
    int troppiLivelli = 0;         // components on the last level whose own rows were not read
};

// The deepest level of components; a component there is not exploded further (a bill of materials that contains
// itself stops there too).
constexpr int kLivelliDistinta = 19;

// The tree of item `codice`; quantities in `mascheraQuantita`.
AlberoDistinta EsplodeDistinta(Mdb& db, const QString& codice, const QString& mascheraQuantita);
// The where-used lines of item `codice`, by containing item; one line saying so when it enters none.
QStringList ImplosioneDistinta(Mdb& db, const QString& codice, const QString& mascheraQuantita);

} // namespace items
