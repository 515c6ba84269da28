#pragma once
// The traceability trees of a lot, their node details and their print.
//
// Forward: under a lot, every row drawing on it (NL2); a component unload of a production (NL3 naming the load of the
// lot produced) goes on with the rows drawing on that lot. Backward: under a produced lot, the component unloads made
// for it (NL3), each with the lot it drew from (NL2), which may itself have been produced.
//
// The links are read in one recursive query and the tree is built in memory, depth first (pre-order). A lot already
// on its own branch is not opened again, a branch stops at level 19, and a tree stops growing at kNodiMassimi nodes.
// Row numbers stay 64-bit in the nodes. A node holds numbers only: its text is read from its rows when it is shown
// (TestiAlbero), so that a tree of many thousand rows costs what the screen shows.

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class Globale;
class Mdb;
class Mpu;

namespace lots {

inline constexpr int kLivelliFiliera = 20;
inline constexpr int kNodiMassimi = 200000;

enum class Verso { Avanti, Indietro };

struct NodoTraccia {
    int padre = -1; // index of the parent node; -1 for the root
    int livello = 0;
    qint64 riga = 0; // ID of the unload row the node stands for, 0 for the root
    // Forward: the unload row (NL1) the node stands for, 0 for the root. Unused backward.
    qint64 scarico = 0;
    // The lot whose load the node describes: forward, the root's lot or the lot a production made (0 for a plain
    // unload); backward, the root's lot or the component lot drawn from (0 when its load does not exist).
    qint64 lotto = 0;
};

struct AlberoTraccia {
    Verso verso = Verso::Avanti;
    qint64 lotto = 0;
    bool trovato = false;          // the lot's load row exists
    QString titolo;                // "Tracciabilita prodotto …" / "Rintracciabilita prodotto …"
    std::vector<NodoTraccia> nodi; // pre-order; the root first
    int troppiLivelli = 0;         // nodes at the level limit whose lot was not opened
    int ripetuti = 0;              // lots not opened again on their own branch
    bool troncato = false;         // kNodiMassimi reached
};

AlberoTraccia AlberoAvanti(Mdb& db, qint64 lotto);
AlberoTraccia AlberoIndietro(Mdb& db, qint64 lotto);

class LettoreRighe;

// The text of each node of a tree, read from its rows when first asked for and kept.
class TestiAlbero {
public:
    TestiAlbero(Mdb& db, const AlberoTraccia& a);
    ~TestiAlbero();
    TestiAlbero(const TestiAlbero&) = delete;
    TestiAlbero& operator=(const TestiAlbero&) = delete;

    QString testo(int nodo);

private:
    const AlberoTraccia& a_;
    std::unique_ptr<LettoreRighe> lettore_;
    QHash<int, QString> testi_;
};

// What the window says of a tree built short (empty when whole).
QStringList AvvisiAlbero(const AlberoTraccia& a);

// The details of a node, lines ending CR LF, as the detail box and the print show them.
QString DettaglioNodo(Mdb& db, Verso verso, const NodoTraccia& n, const QString& mascheraQuantita);

// Every node's details indented four blanks per level, after the company and title heading, on an opened job
// choice.
void StampaAlbero(Globale& ge, Mdb& db, Mpu& st, const AlberoTraccia& a, const QString& mascheraQuantita);

} // namespace lots
