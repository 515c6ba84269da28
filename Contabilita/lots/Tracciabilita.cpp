/*
 * Turns the links between lots stored in FattureCli_r into a tree, and the tree into texts,
 * details and a print. In a row NL1 is its own number, NL2 the lot it draws on and NL3 the lot it
 * goes into; forward trees follow NL2 to NL3, backward ones NL3 to NL2. leggeCollegamenti reads
 * the links of all reached lots in one query, then Costruttore lays the nodes out depth first in a
 * flat vector. Nodes carry just row and lot numbers: TestiAlbero reads their texts on demand,
 * while DettaglioNodo, also used by StampaAlbero, queries the full rows again.
 */
#include "Contabilita/lots/Tracciabilita.h"

#include "Contabilita/doclists/RigheStampa.h"
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/lots/SituazioneLotti.h"
#include "Corvasto/Connection.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Corvasto/merrore.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <deque>
#include <sqlite3.h>
#include <tuple>

namespace lots {

using doclists::dataDi;
using doclists::importoDi;
using doclists::testoDi;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString data(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Checks the length and the two dashes, not the digits: enough to pick characters by position.
bool iso(const QString& d) {
    return d.size() >= 10 && d[4] == u'-' && d[7] == u'-';
}

// A stored date ("yyyy-MM-dd", maybe with a time) as "dd/MM/yyyy" without a date parser: a tree formats thousands.
QString data(const QString& d) {
    // Other forms go through dataDi, and a date that stays invalid gives an empty text.
    if (!iso(d))
        return data(dataDi(d));
    // Picks the characters by place: "2023-04-15 10:30" gives "15/04/2023", and the time is left
    // behind.
    const QChar c[] = {d[8], d[9], u'/', d[5], d[6], u'/', d[0], d[1], d[2], d[3]};
    return QString(c, 10);
}

// The expiry after a lot, when it has one.
QString scadenza(const QString& d) {
    const QString t = data(d);
    // 01/01/1980 counts as no expiry, like an empty date. "2024-12-31" gives " sc.31/12/2024".
    return t.isEmpty() || t == QLatin1String("01/01/1980") ? QString() : QStringLiteral(" sc.") + t;
}

QDate dataDa(const QString& d) {
    if (!iso(d))
        return dataDi(d);
    // Parts that are not numbers read as 0, and QDate makes an invalid date of them rather than
    // failing.
    return QDate(QStringView(d).left(4).toInt(), QStringView(d).mid(5, 2).toInt(), QStringView(d).mid(8, 2).toInt());
}

QString testoProdotto(const QString& cod, const QString& descrizione) {
    return cod + u' ' + items::PrimaRigaTesto(descrizione);
}

// A short text kept in place, as stored (UTF-8): a tree orders thousands of rows by date and type.
template <int N> struct Corto {
    // Not null-terminated: just the first n bytes count.
    std::array<char, N> c{};
    int n = 0;

    // The text is copied because SQLite's pointer lasts only until the next step or reset. The
    // text is asked for before its length, so that the length is that of the UTF-8 form. NULL
    // gives n = 0, and a longer text is cut at N bytes: a Corto<10> of "2023-04-15 10:30" keeps
    // the day alone.
    void leggi(sqlite3_stmt* h, int i) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(h, i));
        n = p ? std::min(sqlite3_column_bytes(h, i), N) : 0;
        std::copy_n(p, n, c.begin());
    }
    // As the table's NOCASE compares: ASCII letters without regard to case.
    int confronta(const Corto& o, bool maiuscole) const {
        // Bytes compare as unsigned, so those of accented letters come after ASCII. With
        // maiuscole, 'a' to 'z' move down by 32 onto the capitals, and other bytes stay as they
        // are.
        const auto lettera = [maiuscole](char x) {
            const auto u = static_cast<unsigned char>(x);
            return maiuscole && u >= 'a' && u <= 'z' ? u - 32 : u;
        };
        for (int i = 0; i < std::min(n, o.n); ++i)
            if (const int d = lettera(c[size_t(i)]) - lettera(o.c[size_t(i)]); d != 0)
                return d;
        // When one text begins the other, the shorter comes first: "FA" against "FAT" gives 2 - 3
        // = -1. An empty text therefore precedes the others.
        return n - o.n;
    }
};

// A link of the tree: a row drawing on a lot, with what orders it among the lot's rows.
struct Legame {
    // NumDoc, Dt and TipoDoc are filled for forward trees and Posi for backward ones; the rest
    // keep their defaults.
    qint64 ID = 0, NL1 = 0, NL2 = 0, NL3 = 0, NumDoc = 0, Posi = 0;
    Corto<10> Dt;      // the date, without its time
    Corto<16> TipoDoc; // the column holds 10 characters; a longer text orders by its first 16 bytes
};

// The rows hanging from every lot reached from the first, each lot's in the tree's order, and the lots whose load
// row exists.
struct Collegamenti {
    // In blocks: one buffer growing to the size of a whole tree would be given back and taken again on each tree.
    std::deque<Legame> righe;
    QHash<qint64, std::pair<int, int>> figli; // by the lot they hang from: [first, last) in `righe`
    // Tells a lot that can be opened from a number that no row carries as its NL1.
    QSet<qint64> carichi;
};

// `raggiunti` gives the lots reached from ?1 as a CTE `lotti(nl)`; the rows hanging from them (by NL2 forward, NL3
// backward) come grouped by lot, each group in the order `prima` gives.
Collegamenti leggeCollegamenti(Mdb& db, qint64 lotto, const char* raggiunti, bool avanti,
                               bool (*prima)(const Legame&, const Legame&)) {
    // Only what orders the rows is read besides the links; the loads come from the index on NL1 alone, with ID 0
    // (an ID is never 0): only whether they exist matters here.
    const QString sql = QLatin1String(raggiunti) +
                        (avanti ? QStringLiteral(" SELECT r.ID, r.NL1, r.NL2, r.NL3, r.NumDoc, r.Dt, r.TipoDoc FROM "
                                                 "lotti JOIN FattureCli_r r ON r.NL2 = lotti.nl UNION ALL SELECT 0, "
                                                 "r.NL1, 0, 0, 0, NULL, NULL")
                                : QStringLiteral(" SELECT r.ID, r.NL1, r.NL2, r.NL3, r.Posi FROM lotti JOIN "
                                                 "FattureCli_r r ON r.NL3 = lotti.nl UNION ALL SELECT 0, r.NL1, 0, "
                                                 "0, 0")) +
                        QStringLiteral(" FROM lotti JOIN FattureCli_r r ON r.NL1 = lotti.nl");
    Collegamenti c;
    merrore::guard([&] {
        // Starts from nothing, so that if the block is run again the rows of a broken read are not
        // kept twice.
        c = {};
        corvasto::Statement st = db.db()->prepare(db.qualify(sql), QStringLiteral("TRACCIABILITA"));
        st.bind({lotto});
        // Row numbers are read whole, past 32 bits. The columns are numbers but the date and type, and their
        // storage is told, which halves the calls per column.
        sqlite3_stmt* h = st.handle();
        const auto numero = [h](int i) {
            return corvasto::Statement::columnOf(h, i, FieldType::Counter, SQLITE_INTEGER).toLongLong();
        };
        while (st.step()) {
            const qint64 id = numero(0);
            // ID 0 marks the second half of the union, where just NL1 carries a value: the number
            // of a lot whose load exists.
            if (id == 0) {
                c.carichi.insert(numero(1));
                continue;
            }
            Legame r;
            r.ID = id;
            r.NL1 = numero(1);
            r.NL2 = numero(2);
            r.NL3 = numero(3);
            // The columns here must match the two forms of the query: from the fifth on, forward
            // has NumDoc, Dt and TipoDoc, backward has Posi alone.
            if (avanti) {
                r.NumDoc = numero(4);
                r.Dt.leggi(h, 5);
                r.TipoDoc.leggi(h, 6);
            } else {
                r.Posi = numero(4);
            }
            c.righe.push_back(std::move(r));
        }
    });
    // The lot a row hangs from, the same column that joined it to `lotti` in the query.
    const auto gruppo = [avanti](const Legame& r) { return avanti ? r.NL2 : r.NL3; };
    // The query promises no order, so grouping is done here. Both `prima` functions end on the ID,
    // so two different rows never tie and the order is the same at each reading, although
    // std::sort is not stable.
    std::sort(c.righe.begin(), c.righe.end(), [&](const Legame& a, const Legame& b) {
        const qint64 ga = gruppo(a), gb = gruppo(b);
        return ga != gb ? ga < gb : prima(a, b);
    });
    // Each run of equal lots becomes one range. Rows hanging from lots 5, 5, 8 give 5 -> [0, 2)
    // and 8 -> [2, 3). This relies on the sort above; rows must not move in `righe` afterwards.
    for (int i = 0, n = int(c.righe.size()); i < n;) {
        const qint64 g = gruppo(c.righe[size_t(i)]);
        int j = i + 1;
        while (j < n && gruppo(c.righe[size_t(j)]) == g)
            ++j;
        c.figli.insert(g, {i, j});
        i = j;
    }
    return c;
}

// Dates stored as yyyy-MM-dd sort by time when compared as text, and a row without a date comes
// first.
bool primaAvanti(const Legame& a, const Legame& b) {
    // By date, then type (without regard to case, as the table compares it), then number.
    if (const int d = a.Dt.confronta(b.Dt, false); d != 0)
        return d < 0;
    if (const int t = a.TipoDoc.confronta(b.TipoDoc, true); t != 0)
        return t < 0;
    return std::tie(a.NumDoc, a.ID) < std::tie(b.NumDoc, b.ID);
}

// The ID decides between rows with the same Posi.
bool primaIndietro(const Legame& a, const Legame& b) {
    return std::tie(a.Posi, a.ID) < std::tie(b.Posi, b.ID);
}

// Depth first from the root; `apre` tells which lot, if any, a row's node opens below.
class Costruttore {
public:
    using Apre = qint64 (*)(const Collegamenti&, const Legame&, NodoTraccia&);
    Costruttore(AlberoTraccia& a, const Collegamenti& c, Apre apre) : a_(a), c_(c), apre_(apre) {
        // A starting size, not a bound: a lot reached along several branches is opened on each of
        // them, so a tree can have more nodes than there are rows.
        a_.nodi.reserve(std::min(a_.nodi.size() + c_.righe.size(), size_t(kNodiMassimi)));
    }

    // Adds the rows hanging from `lotto` as children of node `padre`, and below each one the lot
    // it opens. A node is pushed before its descendants, so parents precede children in the vector
    // and its order is the reading order of the tree. A lot with no rows adds nothing.
    void figli(qint64 lotto, int padre, int livello) {
        const auto it = c_.figli.constFind(lotto);
        if (it == c_.figli.cend())
            return;
        percorso_.insert(lotto);
        for (int i = it->first; i < it->second; ++i) {
            // Checked before a node is added, so a tree of exactly kNodiMassimi nodes is not
            // marked as cut. Once the limit is reached, the outer calls stop at their next row
            // too.
            if (int(a_.nodi.size()) >= kNodiMassimi) {
                a_.troncato = true;
                break;
            }
            NodoTraccia n;
            n.padre = padre;
            n.livello = livello;
            // apre_ fills in the node's row and lot numbers and returns the lot to open, or 0 for
            // a leaf.
            const qint64 sotto = apre_(c_, c_.righe[size_t(i)], n);
            // The place is taken before the push, as it becomes the parent of the nodes below.
            const int indice = int(a_.nodi.size());
            a_.nodi.push_back(n);
            if (sotto == 0)
                continue;
            // The node itself stays in the tree in all three cases; what changes is whether its
            // lot is opened. If lot 5 leads to 8 and 8 back to 5, the second 5 is shown and
            // counted in ripetuti but not opened, otherwise the recursion would go round the loop
            // until a limit stopped it.
            if (livello + 1 >= kLivelliFiliera)
                ++a_.troppiLivelli;
            else if (percorso_.contains(sotto))
                ++a_.ripetuti;
            else
                figli(sotto, indice, livello + 1);
        }
        // Off the path once its branch is done: the same lot on another branch is not a repetition
        // and is opened again.
        percorso_.remove(lotto);
    }

private:
    AlberoTraccia& a_;
    const Collegamenti& c_;
    Apre apre_;
    QSet<qint64> percorso_; // the lots open on the branch being built
};

// The texts of a row that node texts show; dates as stored.
struct Riga {
    // False when no row was found, which callers test before using the texts.
    bool esiste = false;
    QString Dt, DtScad, Mag, CodiceRiga, CliFor, Lotto, DescrProdotto, DescrCliFor;

    QString prodotto() const { return testoProdotto(CodiceRiga, DescrProdotto); }
    QString lotto() const { return items::TestoLotto(Lotto, dataDa(DtScad)); }
};

} // namespace

// Reads the rows node texts are made of, with the description of each item and party read once.
class LettoreRighe {
public:
    // The statements are prepared once and bound again for each row, since a large tree asks for
    // many.
    explicit LettoreRighe(Mdb& db)
        : perId_(prepara(db, "SELECT Dt, DtScad, Mag, CodiceRiga, CliFor, CFP, Lotto FROM FattureCli_r WHERE ID = ?")),
          perNL1_(prepara(db, "SELECT Dt, DtScad, Mag, CodiceRiga, CliFor, CFP, Lotto FROM FattureCli_r WHERE NL1 = ? "
                              "ORDER BY ID LIMIT 1")),
          prodotto_(prepara(db, "SELECT Descrizione FROM CodiciRiga WHERE Cod = ?")),
          parte_(prepara(db, "SELECT Descrizione FROM ContiClientiFornitori WHERE Cod = ? AND CFP = ?")) {}

    // The row of that ID; of a lot number, the first row numbered so, should a number be found twice.
    Riga perId(qint64 id) { return leggi(perId_, id); }
    Riga carico(qint64 nl1) { return leggi(perNL1_, nl1); }

private:
    static corvasto::Statement prepara(Mdb& db, const char* sql) {
        return db.db()->prepare(db.qualify(QString::fromLatin1(sql)), QStringLiteral("TRACCIABILITA"));
    }

    Riga leggi(corvasto::Statement& st, qint64 numero) {
        Riga r;
        // 0 stands for no row or lot, so the empty answer comes without a query.
        if (numero == 0)
            return r;
        merrore::guard([&] {
            r = {};
            // SQLite refuses new values on a statement that has been stepped and not reset.
            st.reset();
            st.bind({numero});
            if (st.step()) {
                r.esiste = true;
                r.Dt = st.column(0, FieldType::Text).toString();
                r.DtScad = st.column(1, FieldType::Text).toString();
                r.Mag = st.column(2, FieldType::Text).toString();
                r.CodiceRiga = st.column(3, FieldType::Text).toString();
                r.CliFor = st.column(4, FieldType::Text).toString();
                const QString cfp = st.column(5, FieldType::Text).toString();
                r.Lotto = st.column(6, FieldType::Text).toString();
                // The texts are already copied out, so the row can be let go before the
                // descriptions are looked up.
                st.reset();
                r.DescrProdotto = cerca(prodotti_, prodotto_, items::ChiaveCodice(r.CodiceRiga), {r.CodiceRiga});
                // A party is found by code and CFP together, so its key holds both: the same code
                // under another CFP is a separate entry.
                r.DescrCliFor =
                    cerca(parti_, parte_, cfp.toUpper() + u'|' + items::ChiaveCodice(r.CliFor), {r.CliFor, cfp});
            }
            st.reset();
        });
        return r;
    }

    static QString cerca(QHash<QString, QString>& gia, corvasto::Statement& st, const QString& chiave,
                         const QVariantList& valori) {
        // A description not found is kept too, as an empty text, so the table is not asked again
        // for it.
        if (const auto it = gia.constFind(chiave); it != gia.cend())
            return *it;
        st.reset();
        st.bind(valori);
        const QString d = st.step() ? st.column(0, FieldType::Memo).toString() : QString();
        st.reset();
        return *gia.insert(chiave, d);
    }

    corvasto::Statement perId_, perNL1_, prodotto_, parte_;
    QHash<QString, QString> prodotti_, parti_;
};

TestiAlbero::TestiAlbero(Mdb& db, const AlberoTraccia& a) : a_(a), lettore_(std::make_unique<LettoreRighe>(db)) {}

// Defined here, where LettoreRighe is a complete type that unique_ptr can destroy.
TestiAlbero::~TestiAlbero() = default;

// Text of a node, composed at the first request and then kept in testi_. The root describes the
// load of the tree's lot. The other nodes start from the row with ID n.riga and add the load of
// n.lotto, when there is one.
QString TestiAlbero::testo(int nodo) {
    if (nodo < 0 || size_t(nodo) >= a_.nodi.size())
        return {};
    if (const auto it = testi_.constFind(nodo); it != testi_.cend())
        return *it;
    const NodoTraccia& n = a_.nodi[size_t(nodo)];
    QString t;
    if (n.padre < 0) {
        if (const Riga r = lettore_->carico(a_.lotto); r.esiste && a_.verso == Verso::Avanti) {
            t = QStringLiteral("arrivato ") +
                (r.Mag.isEmpty() ? QString() : QStringLiteral("nel mag. ") + r.Mag + u' ') + r.prodotto() +
                QStringLiteral(" lotto ") + r.Lotto + scadenza(r.DtScad) + QStringLiteral(" da ") + r.DescrCliFor +
                QStringLiteral(" in data ") + data(r.Dt);
        } else if (r.esiste) {
            t = (r.Mag.isEmpty() ? QString() : QStringLiteral("mag. ") + r.Mag + u' ') + data(r.Dt) + u' ' +
                r.prodotto() + QStringLiteral(" - lotto ") + r.Lotto + scadenza(r.DtScad) + QStringLiteral(" - ") +
                r.DescrCliFor;
        }
    } else if (const Riga u = lettore_->perId(n.riga); a_.verso == Verso::Avanti) {
        // A lot number of 0 gives a row that does not exist, so an unload that made no lot falls
        // to the other branch, which names its destination instead of a product.
        if (const Riga p = lettore_->carico(n.lotto); p.esiste) {
            t = data(p.Dt) + QStringLiteral(" scarico ") + u.prodotto() + QStringLiteral(" per produrre ") +
                p.prodotto() + QStringLiteral(" (lotto ") + p.lotto() + u')';
        } else {
            const QString mag = u.Mag.isEmpty() ? QString() : QStringLiteral("dal mag. ") + u.Mag + u' ';
            t = QStringLiteral("scaricato ") + mag + QStringLiteral("il ") + data(u.Dt) + QStringLiteral(" a ") +
                u.CliFor + u' ' + u.DescrCliFor;
        }
    } else {
        // Stays empty when the lot has no load row; the product of the row is shown all the same.
        QString carico;
        if (const Riga k = lettore_->carico(n.lotto); k.esiste)
            carico = data(k.Dt) + QStringLiteral(" - lotto ") + k.Lotto + scadenza(k.DtScad) + QStringLiteral(" - ") +
                     k.DescrCliFor;
        t = u.prodotto() + u' ' + carico;
    }
    // An empty text is kept as well, so a missing row is not looked for at each repaint.
    return *testi_.insert(nodo, t);
}

namespace {

// The heading of a tree whose lot's load exists.
void intesta(Mdb& db, AlberoTraccia& a) {
    // The reader lives for this one read.
    const Riga r = LettoreRighe(db).carico(a.lotto);
    a.trovato = r.esiste;
    if (r.esiste)
        a.titolo = (a.verso == Verso::Avanti ? QStringLiteral("Tracciabilita prodotto ")
                                             : QStringLiteral("Rintracciabilita prodotto ")) +
                   r.prodotto();
}

} // namespace

// The recursive query starts at the lot and adds the NL3 of the rows drawing on a lot already
// found: if a row has NL2 10 and NL3 20, lot 20 is reached from 10, and the rows with NL2 20 are
// read in turn. UNION, unlike UNION ALL, drops lots already met, so the query ends even when lots
// lead back to themselves.
AlberoTraccia AlberoAvanti(Mdb& db, qint64 lotto) {
    // A production's unload leads on only when the load of the lot it made exists.
    const Collegamenti c = leggeCollegamenti(
        db, lotto,
        "WITH RECURSIVE lotti(nl) AS (SELECT ?1 UNION SELECT u.NL3 FROM lotti JOIN FattureCli_r u ON u.NL2 = lotti.nl "
        "WHERE u.NL3 <> 0)",
        true, primaAvanti);
    AlberoTraccia a;
    a.verso = Verso::Avanti;
    a.lotto = lotto;
    intesta(db, a);
    NodoTraccia radice;
    radice.lotto = lotto;
    // The root has to be node 0, because its children are added below with 0 as parent.
    a.nodi.push_back(radice);
    // The function captures nothing, as Apre is a plain function pointer. It keeps the unload's
    // own number in n.scarico for the details. The node gets a lot just when that lot's load
    // exists; otherwise it is a leaf.
    Costruttore costruttore(a, c, [](const Collegamenti& c, const Legame& u, NodoTraccia& n) -> qint64 {
        n.riga = u.ID;
        n.scarico = u.NL1;
        if (u.NL3 != 0 && c.carichi.contains(u.NL3))
            n.lotto = u.NL3;
        return n.lotto;
    });
    costruttore.figli(lotto, 0, 1);
    return a;
}

AlberoTraccia AlberoIndietro(Mdb& db, qint64 lotto) {
    // The mirror of AlberoAvanti: from a lot to the NL2 of the rows whose NL3 is that lot. If two
    // rows with NL3 20 have NL2 10 and 11, both lots are reached from 20. Here too UNION stops
    // loops.
    const Collegamenti c = leggeCollegamenti(
        db, lotto,
        "WITH RECURSIVE lotti(nl) AS (SELECT ?1 UNION SELECT u.NL2 FROM lotti JOIN FattureCli_r u ON u.NL3 = lotti.nl "
        "WHERE u.NL2 <> 0)",
        false, primaIndietro);
    AlberoTraccia a;
    a.verso = Verso::Indietro;
    a.lotto = lotto;
    intesta(db, a);
    NodoTraccia radice;
    radice.lotto = lotto;
    a.nodi.push_back(radice);
    // n.scarico is not set here, since DettaglioNodo reads just n.lotto for a backward node.
    Costruttore costruttore(a, c, [](const Collegamenti& c, const Legame& u, NodoTraccia& n) -> qint64 {
        n.riga = u.ID;
        if (u.NL2 != 0 && c.carichi.contains(u.NL2))
            n.lotto = u.NL2;
        return n.lotto;
    });
    costruttore.figli(lotto, 0, 1);
    return a;
}

// One message for each kind of limit met, however many nodes it touched; a complete tree gives an
// empty list.
QStringList AvvisiAlbero(const AlberoTraccia& a) {
    QStringList out;
    if (a.troppiLivelli > 0)
        out << QStringLiteral("troppi livelli di filiera");
    if (a.ripetuti > 0)
        out << QStringLiteral("un lotto contiene se stesso: la sua filiera non è stata ripetuta");
    if (a.troncato)
        out << QStringLiteral("la filiera supera %1 righe: l'albero è stato interrotto").arg(kNodiMassimi);
    return out;
}

// ---- details

namespace {

// In these masks a run of $ is the place of a value, and the blanks after it keep the columns in
// line. The backward masks have one blank fewer than the forward ones, so change a width in the
// whole group together.
const QString kLottoAvanti =
    QStringLiteral("lotto       : ") + QString(35, u'$') + QString(28, u' ') + QString(5, u'$');
const QString kLottoIndietro =
    QStringLiteral("Lotto       : ") + QString(35, u'$') + QString(27, u' ') + QString(5, u'$');
// The lines that take a quantity end at the same column, where the quantity mask is added: 14 + 30
// + 18 + 8 = 70 characters here, and 14 + 46 + 3 + 7 = 70 for the forward origin. The backward
// ones end at 69.
const QString kCausaleScarico =
    QStringLiteral("causale     : ") + QString(30, u'$') + QString(18, u' ') + QStringLiteral("quantità");
const QString kCausaleCaricoAvanti =
    QStringLiteral("causale     : ") + QString(30, u'$') + QString(20, u' ') + QStringLiteral("carico");
const QString kCausaleCaricoIndietro =
    QStringLiteral("causale     : ") + QString(30, u'$') + QString(19, u' ') + QStringLiteral("carico");
const QString kOrigineAvanti =
    QStringLiteral("arrivato da : ") + QString(46, u'$') + QString(3, u' ') + QStringLiteral("scarico");
const QString kOrigineIndietro =
    QStringLiteral("arrivato da : ") + QString(46, u'$') + QString(2, u' ') + QStringLiteral("scarico");
const QString kEstremiAvanti =
    QStringLiteral("estremi doc.: ") + QString(21, u'$') + QString(26, u' ') + QStringLiteral("rimanenza");
const QString kEstremiIndietro =
    QStringLiteral("estremi doc.: ") + QString(21, u'$') + QString(25, u' ') + QStringLiteral("rimanenza");
const QString kDocumento = QStringLiteral("documento   : data ") + QString(8, u'$') + u' ' + QString(37, u'$');
const QString kTestataIndietro = QString(12, u' ') + QString(61, u'$');

// A load or unload row with the descriptions its details show; empty when no row has that number.
QVariantMap riga(Mdb& db, qint64 nl1) {
    QVariantMap m;
    // The joins are LEFT, so a row whose item, party, cause or warehouse has no record is still
    // found, without that description. By ID with LIMIT 1, it picks the same row as
    // LettoreRighe::carico.
    auto rs = db.OpenRecordSet(
        QStringLiteral("SELECT r.*, c.Descrizione AS DescrProdotto, c.UM AS UMProdotto, k.Descrizione AS DescrCliFor, "
                       "m.Descrizione AS DescrCausale, g.Descrizione AS DescrMag FROM FattureCli_r r "
                       "LEFT JOIN CodiciRiga c ON c.Cod = r.CodiceRiga "
                       "LEFT JOIN ContiClientiFornitori k ON k.Cod = r.CliFor AND k.CFP = r.CFP "
                       "LEFT JOIN CausaliMag m ON m.Cod = r.CausaleMag LEFT JOIN Magazzini g ON g.Cod = r.Mag "
                       "WHERE r.NL1 = ? ORDER BY r.ID LIMIT 1"),
        {nl1}, true);
    if (!rs->Eof())
        m = doclists::recordCorrente(*rs);
    rs->mClose();
    return m;
}

QString t(const QVariantMap& r, const char* campo) {
    return testoDi(r.value(QString::fromLatin1(campo)));
}

class Dettaglio {
public:
    // Gathers the lines in out_; st_ is used just to format values into masks.
    explicit Dettaglio(const QString& maschera) : maschera_(maschera) {}

    // Puts v1 in field 1 and, when given, v2 in field 2, then adds one finished line. With
    // `quantita` the mask of quantities follows the text, and v2 is the number shown in it.
    void figura(const QString& f, const QVariant& v1, const QVariant& v2 = {}, bool quantita = false) {
        st_.ValoreCampo(1, v1);
        if (v2.isValid())
            st_.ValoreCampo(2, v2);
        out_ += st_.Formatta(quantita ? f + maschera_ : f) + kCrLf;
    }
    void testo(const QString& s) { out_ += s; }
    // Ends without a line break, so whatever follows has to supply its own; with no warehouse on
    // the row nothing is added.
    void magazzino(const QVariantMap& r) {
        if (!t(r, "Mag").isEmpty())
            out_ += QStringLiteral("magazzino   : ") + t(r, "Mag") + u' ' + t(r, "DescrMag");
    }
    void documento(const QVariantMap& r, bool carico) {
        figura(kDocumento + (carico ? QStringLiteral("  ") : QString()), dataDi(r.value(QStringLiteral("Dt"))),
               QStringLiteral("tipo=") + t(r, "TipoDoc") + QStringLiteral(" N.documento=") + t(r, "NumDoc") +
                   QStringLiteral(" anno=") + t(r, "Anno"));
    }
    // The lot's loaded, unloaded and remaining quantities, from its origin on.
    void carico(Mdb& db, const QVariantMap& r, bool avanti) {
        const Money caricato = importoDi(r.value(QStringLiteral("Quantita")));
        const Money scaricato = ScaricatoDalLotto(db, r.value(QStringLiteral("NL1")).toLongLong());
        figura(avanti ? kLottoAvanti : kLottoIndietro,
               items::TestoLotto(t(r, "Lotto"), dataDi(r.value(QStringLiteral("DtScad")))), t(r, "UMProdotto"));
        figura(avanti ? kCausaleCaricoAvanti : kCausaleCaricoIndietro, t(r, "DescrCausale"),
               QVariant::fromValue(caricato), true);
        figura(avanti ? kOrigineAvanti : kOrigineIndietro, t(r, "CliFor") + u' ' + t(r, "DescrCliFor"),
               QVariant::fromValue(scaricato), true);
        // What remains is a plain difference: 100 loaded and 30 unloaded show 70.
        figura(avanti ? kEstremiAvanti : kEstremiIndietro, items::RiferimentoCarico(r),
               QVariant::fromValue(caricato - scaricato), true);
        documento(r, avanti);
        magazzino(r);
    }
    QString fine() { return out_; }

private:
    Mpu st_;
    QString maschera_;
    QString out_;
};

} // namespace

// Details of one node as lines of fixed columns. Backward, it is the load of the node's lot.
// Forward, there can be two blocks: the unload in n.scarico, then the load of the lot it made. A
// block whose row is missing is left out, so the result can be empty.
QString DettaglioNodo(Mdb& db, Verso verso, const NodoTraccia& n, const QString& mascheraQuantita) {
    Dettaglio d(mascheraQuantita);
    if (verso == Verso::Indietro) {
        // 0 is tested before the query, as no lot is linked to the node.
        const QVariantMap c = n.lotto == 0 ? QVariantMap() : riga(db, n.lotto);
        if (c.isEmpty())
            return {};
        d.figura(kTestataIndietro,
                 QStringLiteral("- ") + t(c, "CodiceRiga") + u' ' + t(c, "DescrProdotto") + QStringLiteral(" -"));
        d.carico(db, c, false);
        return d.fine();
    }
    bool scarico = false;
    if (const QVariantMap u = n.scarico == 0 ? QVariantMap() : riga(db, n.scarico); !u.isEmpty()) {
        scarico = true;
        d.testo(QString(12, u' ') + QStringLiteral("- Scarico ") +
                testoProdotto(t(u, "CodiceRiga"), t(u, "DescrProdotto")) + QStringLiteral(" -") + kCrLf);
        const qint64 nl2 = u.value(QStringLiteral("NL2")).toLongLong();
        // The lot shown comes from the load row that the unload draws on, not from the unload's
        // own fields; without that row the place stays blank.
        const QVariantMap l = nl2 == 0 ? QVariantMap() : riga(db, nl2);
        d.figura(kLottoAvanti,
                 l.isEmpty() ? QString() : items::TestoLotto(t(l, "Lotto"), dataDi(l.value(QStringLiteral("DtScad")))),
                 t(u, "UMProdotto"));
        d.figura(kCausaleScarico, t(u, "DescrCausale"),
                 QVariant::fromValue(importoDi(u.value(QStringLiteral("Quantita")))), true);
        d.testo(QStringLiteral("destinazione: ") + t(u, "CliFor") + u' ' + t(u, "DescrCliFor") + kCrLf);
        d.documento(u, false);
        d.magazzino(u);
        d.testo(kCrLf);
    }
    if (const QVariantMap p = n.lotto == 0 ? QVariantMap() : riga(db, n.lotto); !p.isEmpty()) {
        // "per produrre" makes sense only after an unload block; a node with a load alone, like
        // the root, goes without it.
        d.testo(QString(12, u' ') + QStringLiteral("- ") + (scarico ? QStringLiteral("per produrre ") : QString()) +
                testoProdotto(t(p, "CodiceRiga"), t(p, "DescrProdotto")) + QStringLiteral(" -") + kCrLf);
        d.carico(db, p, true);
    }
    return d.fine();
}

void StampaAlbero(Globale& ge, Mdb& db, Mpu& st, const AlberoTraccia& a, const QString& mascheraQuantita) {
    st.setNumerazionePagine(false);
    st.Apri(0, 0);
    st.setMargineInferiore(0);
    st.LpFont(17);
    // Fields 1 and 2 fill the two places of the heading line: the current company, then the date
    // of printing.
    st.ValoreCampo(1, ge.DittaCorrente);
    st.ValoreCampo(2, QDateTime::currentDateTime());
    st.MPUVP(QString(51, u' ') + QString(30, u'$') + u' ' + QString(8, u'$') + QStringLiteral("  "));
    st.MPUVP(QString());
    st.LpFont(12);
    st.MPUVP(a.verso == Verso::Avanti ? QStringLiteral("Tracciabilità") : QStringLiteral("Rintracciabilità"));
    st.MPUVP(QString());
    st.MPUVP(QString());
    st.LpFont(17);
    // The nodes are stored depth first, so going through them in order prints each branch below
    // its parent without following `padre`.
    for (const NodoTraccia& n : a.nodi) {
        // The details are read again from the database for each node, so the time to print grows
        // with the tree.
        st.ValoreCampo(1, DettaglioNodo(db, a.verso, n, mascheraQuantita), true);
        // Four blanks per level shift the whole block: a node at level 2 starts after 8. The
        // details run over several lines, hence the memo call instead of MPUVP.
        st.MPUVPmemo(QString(4 * n.livello, u' ') + QString(200, QChar(0x00A7)));
        st.MPUVP(QString());
        st.MPUVP(QString());
    }
    st.EndDoc();
}

} // namespace lots
