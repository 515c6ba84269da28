#include "Contabilita/bom/RegoleDistinta.h"

#include "Contabilita/items/Magazzino.h"
#include "Corvasto/Connection.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mField.h"
#include "Corvasto/mRecordSet.h"
#include "Corvasto/merrore.h"
#include "OCX/common/Tipi.h"
#include "platform/Letterale.h"

#include <sqlite3.h>

#include <QSet>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <tuple>

namespace bom {

namespace {

using platform::s;

Money importo(const QVariant& v) {
    return brelano::comeImporto(v).value_or(Money());
}

// Codes are mostly upper case already: such a code is its own key, shared rather than copied.
QString chiave(const QString& cod) {
    for (const QChar c : cod)
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            return items::ChiaveCodice(cod);
    return cod;
}

QString testo(sqlite3_stmt* h, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(h, i));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(h, i)) : QString();
}

// The rows of the bills reachable from ?1, each row once (a bill that contains itself ends the walk), as the walk
// itself reads them; then the data of each item met, ?1 among them.
const char* const kDistinte =
    "WITH RECURSIVE giro(num, Cod, Posi, CodiceRiga, Quantita, Note) AS (SELECT num, Cod, Posi, CodiceRiga, "
    "Quantita, Note FROM Db_r WHERE Cod = ?1 UNION SELECT d.num, d.Cod, d.Posi, d.CodiceRiga, d.Quantita, d.Note "
    "FROM giro g JOIN Db_r d ON d.Cod = g.CodiceRiga) SELECT num, Cod, Posi, CodiceRiga, Quantita, Note, NULL, NULL, "
    "NULL, NULL, NULL FROM giro UNION ALL SELECT NULL, NULL, NULL, NULL, NULL, NULL, p.Cod, p.Descrizione, p.UM, "
    "p.PosMag, p.CostoDigitato FROM CodiciRiga p WHERE p.Cod IN (SELECT CodiceRiga FROM giro UNION ALL SELECT ?1)";

// The rows an explosion walks, along every path down to level ?2, each with the num of the row whose component's
// bill holds it (0 on the first level). Along each path, so nothing is compared: a bill reached along several paths
// comes once for each, its rows together, and is kept the first time.
const char* const kEsplosione =
    "WITH RECURSIVE giro(padre, num, Cod, Posi, CodiceRiga, Quantita, Note, liv) AS (SELECT 0, num, Cod, Posi, "
    "CodiceRiga, Quantita, Note, 1 FROM Db_r WHERE Cod = ?1 UNION ALL SELECT g.num, d.num, d.Cod, d.Posi, "
    "d.CodiceRiga, d.Quantita, d.Note, g.liv + 1 FROM giro g JOIN Db_r d ON d.Cod = g.CodiceRiga WHERE g.liv < ?2) "
    "SELECT padre, num, Cod, Posi, CodiceRiga, Quantita, Note FROM giro";

std::optional<Money> per(const std::optional<Money>& a, const Money& b) {
    if (!a)
        return std::nullopt;
    try {
        return a->times(b);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

} // namespace

// ---- bills read

// A bill's rows with their nums, gathered as read.
struct Distinte::Raccolta {
    QString chiave;
    std::vector<std::pair<qint64, RigaDistinta>> righe;
};

// Puts the rows gathered into their bill, in the order of their positions, then of their nums; a row read more than
// once is kept once.
void Distinte::riponi(Raccolta& r) {
    if (r.righe.empty())
        return;
    std::sort(r.righe.begin(), r.righe.end(), [](const auto& a, const auto& b) {
        return std::tie(a.second.Posi, a.first) < std::tie(b.second.Posi, b.first);
    });
    r.righe.erase(
        std::unique(r.righe.begin(), r.righe.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        r.righe.end());
    std::vector<RigaDistinta>& v = righe_[r.chiave];
    v.reserve(v.size() + r.righe.size());
    for (auto& [num, riga] : r.righe)
        v.push_back(std::move(riga));
    numeroRighe_ += int(r.righe.size());
    r.righe.clear();
}

RigaDistinta Distinte::riga(sqlite3_stmt* h, int da) {
    return {sqlite3_column_int(h, da + 2), testo(h, da + 3), corvasto::storedMoney(sqlite3_column_double(h, da + 4)),
            testo(h, da + 5)};
}

Distinte Distinte::Leggi(Mdb& db, const QString& cod) {
    // One statement read straight through, never again for a page of a recordset.
    Distinte d;
    merrore::guard([&] {
        d = Distinte();
        corvasto::Statement st = db.db()->prepare(db.qualify(s(kDistinte)), s("DISTINTABASE"));
        st.bind({cod});
        sqlite3_stmt* h = st.handle();
        // The walk gives a bill's rows together as long as no bill holds the same component twice: gathered by bill.
        QHash<QString, std::vector<std::pair<qint64, RigaDistinta>>> perDistinta;
        while (st.step()) {
            if (sqlite3_column_type(h, 0) != SQLITE_NULL) {
                perDistinta[chiave(testo(h, 1))].emplace_back(sqlite3_column_int64(h, 0), riga(h, 0));
                continue;
            }
            const QString c = testo(h, 6);
            if (c.isEmpty())
                continue;
            const QString k = chiave(c);
            if (!d.prodotti_.contains(k))
                d.prodotti_.insert(k, {c, testo(h, 7), testo(h, 8), testo(h, 9),
                                       sqlite3_column_type(h, 10) == SQLITE_NULL
                                           ? Money()
                                           : corvasto::storedMoney(sqlite3_column_double(h, 10))});
        }
        for (auto it = perDistinta.begin(); it != perDistinta.end(); ++it) {
            Raccolta r{it.key(), std::move(*it)};
            d.riponi(r);
        }
    });
    return d;
}

Distinte Distinte::LeggiEsplosione(Mdb& db, const QString& cod, int livelli) {
    Distinte d;
    merrore::guard([&] {
        d = Distinte();
        corvasto::Statement st = db.db()->prepare(db.qualify(s(kEsplosione)), s("DISTINTABASE"));
        st.bind({cod, livelli});
        sqlite3_stmt* h = st.handle();
        Raccolta r;
        qint64 padre = -1;
        bool tiene = false; // the rows of this path are the first read of their bill
        while (st.step()) {
            if (const qint64 p = sqlite3_column_int64(h, 0); p != padre) {
                d.riponi(r);
                padre = p;
                r.chiave = chiave(testo(h, 2));
                tiene = !d.righe_.contains(r.chiave);
            }
            if (tiene)
                r.righe.emplace_back(sqlite3_column_int64(h, 1), riga(h, 1));
        }
        d.riponi(r);
    });
    return d;
}

const std::vector<RigaDistinta>& Distinte::righe(const QString& cod) const {
    static const std::vector<RigaDistinta> nessuna;
    const auto it = righe_.constFind(chiave(cod));
    return it == righe_.cend() ? nessuna : *it;
}

Prodotto Distinte::prodotto(const QString& cod) const {
    return prodotti_.value(chiave(cod));
}

// ---- explosion

Esplosione Esplodi(const Distinte& d, const QString& cod, bool tuttiLivelli) {
    Esplosione e;
    e.righe.reserve(size_t(d.numeroRighe()));
    // Each component's bill is looked up once, for its flag and its walk.
    const std::function<void(const std::vector<RigaDistinta>&, const QString&, int, int, std::optional<Money>)> scende =
        [&](const std::vector<RigaDistinta>& righe, const QString& padreCod, int padre, int livello,
            std::optional<Money> perUnita) {
            for (const RigaDistinta& r : righe) {
                const std::vector<RigaDistinta>& sotto = d.righe(r.CodiceRiga);
                const int i = int(e.righe.size());
                e.righe.push_back({livello, padre, padreCod, r, per(perUnita, r.Quantita), !sotto.empty()});
                if (!tuttiLivelli)
                    continue;
                if (livello + 1 > kLivelliDistinta)
                    ++e.troppiLivelli;
                else if (!sotto.empty())
                    // By value: the rows below are added to the vector that holds their parent's.
                    scende(sotto, r.CodiceRiga, i, livello + 1,
                           std::optional<Money>(e.righe[size_t(i)].QuantitaTotale));
            }
        };
    scende(d.righe(cod), cod, -1, 1, Money::fromUnits(1));
    return e;
}

Esplosione Esplodi(Mdb& db, const QString& cod, bool tuttiLivelli) {
    // The bills of the rows walked and of their components: whether a component has a bill shows on every row.
    return Esplodi(Distinte::LeggiEsplosione(db, cod, tuttiLivelli ? kLivelliDistinta + 1 : 2), cod, tuttiLivelli);
}

// ---- cycles

QStringList Ciclo(Mdb& db, const QString& prodotto, const QString& componente) {
    if (chiave(prodotto) == chiave(componente))
        return {componente};
    const Distinte d = Distinte::Leggi(db, componente);
    // Breadth first, so the path shown is a shortest one.
    QHash<QString, QString> da{{chiave(componente), QString()}};
    std::vector<QString> coda{componente};
    for (size_t i = 0; i < coda.size(); ++i) {
        for (const RigaDistinta& r : d.righe(coda[i])) {
            const QString k = chiave(r.CodiceRiga);
            if (da.contains(k))
                continue;
            da.insert(k, coda[i]);
            if (k == chiave(prodotto)) {
                QStringList percorso{prodotto};
                for (QString c = coda[i]; !c.isEmpty(); c = da.value(chiave(c)))
                    percorso.prepend(c);
                return percorso;
            }
            coda.push_back(r.CodiceRiga);
        }
    }
    return {};
}

QString MessaggioCiclo(const QStringList& ciclo) {
    if (ciclo.size() < 2)
        return s("non può contenere se stesso");
    return s("non può contenere se stesso: ") + ciclo.join(s(" > "));
}

// ---- where-used

std::vector<Impiego> Implosione(Mdb& db, const QString& componente) {
    return LeggeElenco<Impiego>(db,
                                s("SELECT d.Cod, c.Descrizione, d.Quantita, d.Note, d.Posi FROM Db_r d "
                                  "JOIN CodiciRiga c ON c.Cod = d.Cod WHERE d.CodiceRiga = ? ORDER BY d.Cod, d.Posi"),
                                {componente}, [](mRecordSet& rs) {
                                    return Impiego{rs.value(s("Cod")).toString(), rs.value(s("Descrizione")).toString(),
                                                   importo(rs.value(s("Quantita"))), rs.value(s("Note")).toString(),
                                                   rs.value(s("Posi")).toInt()};
                                });
}

// ---- requirements

const ComponenteFabbisogno& Fabbisogni::componente(const QString& cod) const {
    return componenti.at(size_t(indice.value(chiave(cod), -1)));
}

Fabbisogni CalcolaFabbisogni(Mdb& db, int anno, const OpzioniFabbisogni& o) {
    Fabbisogni f;
    const Distinte d = Distinte::Leggi(db, o.Cod);
    items::SituazioneMagazzinoProdotto situazione(db, anno);
    QHash<QString, Money> residuo; // availability not yet drawn by earlier rows
    const std::function<void(const QString&, int, const Money&)> scende = [&](const QString& cod, int livello,
                                                                              const Money& quanti) {
        for (const RigaDistinta& r : d.righe(cod)) {
            const QString k = chiave(r.CodiceRiga);
            if (!f.indice.contains(k)) {
                const items::Situazione sit = situazione.Calcola(r.CodiceRiga, true);
                f.indice.insert(k, int(f.componenti.size()));
                f.componenti.push_back(
                    {r.CodiceRiga, Money(), sit.Esistenza, sit.Disponibile, Money(), d.haDistinta(r.CodiceRiga), {}});
                residuo.insert(k, sit.Disponibile);
            }
            ComponenteFabbisogno& c = f.componenti[size_t(f.indice.value(k))];
            RigaFabbisogno riga{livello, cod, r, per(quanti, r.Quantita), Money(), c.HaDistinta};
            if (riga.Fabbisogno) {
                Money& resta = residuo[k];
                if (resta >= *riga.Fabbisogno) {
                    resta -= *riga.Fabbisogno;
                } else {
                    riga.Mancante = *riga.Fabbisogno - resta;
                    resta = Money();
                }
                try {
                    c.Fabbisogno += *riga.Fabbisogno;
                } catch (const std::overflow_error&) {
                    f.fuoriScala << r.CodiceRiga + s(" (") + cod + u')';
                }
            } else {
                f.fuoriScala << r.CodiceRiga + s(" (") + cod + u')';
            }
            c.righe.push_back(int(f.righe.size()));
            f.righe.push_back(riga);
            if (!o.TuttiLivelli || riga.Mancante.isZero())
                continue;
            if (livello + 1 > kLivelliDistinta)
                ++f.troppiLivelli;
            else
                scende(r.CodiceRiga, livello + 1, riga.Mancante);
        }
    };
    scende(o.Cod, 1, o.Quantita);
    for (ComponenteFabbisogno& c : f.componenti)
        c.Mancante = std::max(Money(), c.Fabbisogno - c.Disponibile);
    std::vector<size_t> ordine(f.componenti.size());
    for (size_t i = 0; i < ordine.size(); ++i)
        ordine[i] = i;
    std::stable_sort(ordine.begin(), ordine.end(), [&](size_t a, size_t b) {
        return chiave(f.componenti[a].CodiceRiga) < chiave(f.componenti[b].CodiceRiga);
    });
    std::vector<ComponenteFabbisogno> ordinati;
    f.indice.clear();
    for (size_t i : ordine) {
        f.indice.insert(chiave(f.componenti[i].CodiceRiga), int(ordinati.size()));
        ordinati.push_back(std::move(f.componenti[i]));
    }
    f.componenti = std::move(ordinati);
    return f;
}

// ---- cost roll-up

std::vector<ValoreProdotto> Valorizza(Mdb& db, int anno, const OpzioniValorizzazione& o) {
    QString sql = s("SELECT c.Cod, c.Descrizione, c.UM FROM CodiciRiga c WHERE c.Cod >= ? AND c.Cod <= ? "
                    "AND EXISTS (SELECT 1 FROM Db_r d WHERE d.Cod = c.Cod)");
    QVariantList params{o.DaCod, o.ACod};
    if (!o.Categoria.isEmpty()) {
        sql += s(" AND c.CategoriaMag = ?");
        params << o.Categoria;
    }
    std::vector<ValoreProdotto> out;
    QHash<QString, size_t> nelGiro;
    corvasto::perOgniRiga(db, sql + s(" ORDER BY c.Cod"), params, [&](mRecordSet& rs) {
        out.push_back({rs.value(s("Cod")).toString(), rs.value(s("Descrizione")).toString(),
                       rs.value(s("UM")).toString(), Money()});
        nelGiro.insert(chiave(out.back().Cod), out.size() - 1);
    });
    if (out.empty())
        return out;

    struct Riga {
        QString CodiceRiga;
        Money Quantita, CostoDigitato;
    };
    QHash<QString, std::vector<Riga>> righe;
    corvasto::perOgniRiga(db,
                          s("SELECT d.Cod, d.CodiceRiga, d.Quantita, c.CostoDigitato FROM Db_r d "
                            "LEFT JOIN CodiciRiga c ON c.Cod = d.CodiceRiga ORDER BY d.Cod, d.Posi, d.num"),
                          {}, [&](mRecordSet& r) {
                              const QString k = chiave(r.value(s("Cod")).toString());
                              if (nelGiro.contains(k))
                                  righe[k].push_back({r.value(s("CodiceRiga")).toString(),
                                                      importo(r.value(s("Quantita"))),
                                                      importo(r.value(s("CostoDigitato")))});
                          });

    items::CostiProdotto costi(db, anno);
    // With the update, each product's typed cost is written before the next code is valued: a component valued
    // earlier in the run counts at its new cost, one valued later at the cost it had.
    QHash<QString, Money> scritti;
    for (ValoreProdotto& v : out) {
        Money totale;
        for (const Riga& riga : righe.value(chiave(v.Cod))) {
            const items::Costi c = costi.Calcola(riga.CodiceRiga, true);
            Money unitario = o.CostoMedio ? c.CostoMedio : c.CostoUltimo;
            if (unitario.isZero())
                unitario = scritti.value(chiave(riga.CodiceRiga), riga.CostoDigitato);
            totale += riga.Quantita.times(unitario, Money::Rounding::HalfEven);
        }
        v.Valore = totale;
        if (o.Aggiorna)
            scritti.insert(chiave(v.Cod), totale);
    }
    return out;
}

} // namespace bom
