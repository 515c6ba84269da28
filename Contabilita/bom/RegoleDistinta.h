#pragma once
// Bills of materials without any window: the bills reachable from an item read in one query, the explosion to every
// level with the quantities per unit of the top item, the check that a bill never contains its own item (directly or
// through its components), where-used, the requirements and shortages for a production, and the cost roll-up.
// Everything here only reads; the writes (editor save, copy, replacement, cost update) are in Distinta.h.

#include "Corvasto/PrimaRiga.h"
#include "platform/Money.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

class Mdb;
class mRecordSet;
struct sqlite3_stmt;

namespace bom {

// The rows of the read-only `sql` over `params`, each as `riga` makes it.
template <class T>
std::vector<T> LeggeElenco(Mdb& db, const QString& sql, const QVariantList& params,
                           const std::function<T(mRecordSet&)>& riga) {
    std::vector<T> out;
    corvasto::perOgniRiga(db, sql, params, [&](mRecordSet& r) { out.push_back(riga(r)); });
    return out;
}

// The deepest level walked; a component met there is not exploded further.
constexpr int kLivelliDistinta = 19;

struct RigaDistinta {
    qint32 Posi = 0;
    QString CodiceRiga;
    Money Quantita; // of the component for one unit of the item
    QString Note;
};

struct Prodotto {
    QString Cod, Descrizione, UM, PosMag;
    Money CostoDigitato;
};

// The bills of an item and of every item below it, and those items' master data; codes compare without regard to
// case. A bill that contains itself is read once.
class Distinte {
public:
    static Distinte Leggi(Mdb& db, const QString& cod);
    // Only the bills an explosion of `livelli` levels walks, and those of the components on its last level, without
    // the items' data.
    static Distinte LeggiEsplosione(Mdb& db, const QString& cod, int livelli);

    // Rows in ascending Posi; empty for an item without a bill.
    const std::vector<RigaDistinta>& righe(const QString& cod) const;
    bool haDistinta(const QString& cod) const { return !righe(cod).empty(); }
    // Empty fields for an item missing from the items table.
    Prodotto prodotto(const QString& cod) const;
    int numeroRighe() const { return numeroRighe_; }

private:
    struct Raccolta;
    void riponi(Raccolta& r);
    static RigaDistinta riga(sqlite3_stmt* h, int da);

    QHash<QString, std::vector<RigaDistinta>> righe_;
    QHash<QString, Prodotto> prodotti_;
    int numeroRighe_ = 0;
};

struct RigaEsplosa {
    int Livello = 1; // 1: a row of the top item's own bill
    int Padre = -1;  // index of the row whose component this row's bill belongs to; -1 at level 1
    QString Cod;     // the item whose bill holds the row
    RigaDistinta Riga;
    // The component's quantity for one unit of the top item; none when it leaves the range of quantities.
    std::optional<Money> QuantitaTotale;
    bool HaDistinta = false;
};

struct Esplosione {
    std::vector<RigaEsplosa> righe; // depth first: each row, then its component's rows
    int troppiLivelli = 0;          // rows on the last level whose component's bill was not walked
};

// The bill of `cod`; with `tuttiLivelli` every level down to kLivelliDistinta, else the first.
Esplosione Esplodi(const Distinte& d, const QString& cod, bool tuttiLivelli);
Esplosione Esplodi(Mdb& db, const QString& cod, bool tuttiLivelli);

// The items from `componente` down to `prodotto` through the bills (both ends included) when `componente` contains
// `prodotto`, `componente` alone when it is `prodotto`; empty when putting `componente` into the bill of `prodotto`
// makes no cycle.
QStringList Ciclo(Mdb& db, const QString& prodotto, const QString& componente);
// The refusal's text for a cycle found by Ciclo.
QString MessaggioCiclo(const QStringList& ciclo);

// A row of a bill in which an item is a component.
struct Impiego {
    QString Cod, Descrizione; // the item whose bill holds the row
    Money Quantita;
    QString Note;
    qint32 Posi = 0;
};
// Every row whose component is `componente`, by item then position; bills of items missing from the items table
// are left out.
std::vector<Impiego> Implosione(Mdb& db, const QString& componente);

// ---- requirements and shortages

struct OpzioniFabbisogni {
    QString Cod;
    Money Quantita;            // of the item to produce
    bool TuttiLivelli = false; // go down into the bills of components that are short, for what is short
    bool SoloMancanti = false;
    bool Raggruppo = false; // one block per component with the total of its rows
};

struct RigaFabbisogno {
    int Livello = 1;
    QString Cod; // the item whose bill holds the row
    RigaDistinta Riga;
    std::optional<Money> Fabbisogno; // none when it leaves the range of quantities
    // The component's availability not yet taken by the rows before this one in the walk, and what this row
    // lacks of it: every row of a component draws on the same availability once.
    Money Mancante;
    bool HaDistinta = false;
};

struct ComponenteFabbisogno {
    QString CodiceRiga;
    Money Fabbisogno; // every row's, summed
    Money Esistenza, Disponibile, Mancante;
    bool HaDistinta = false;
    std::vector<int> righe; // indexes in Fabbisogni::righe, in walk order
};

struct Fabbisogni {
    std::vector<RigaFabbisogno> righe;            // walk order, only those to print
    std::vector<ComponenteFabbisogno> componenti; // by code; with Raggruppo, only those to print
    QHash<QString, int> indice;                   // component code (case-folded) -> index in componenti
    int troppiLivelli = 0;
    QStringList fuoriScala; // "component (item)" of rows whose requirement left the range
    const ComponenteFabbisogno& componente(const QString& cod) const;
};

// The walk of the item's bill for the quantity to produce, against the stock of `anno` (all warehouses).
Fabbisogni CalcolaFabbisogni(Mdb& db, int anno, const OpzioniFabbisogni& o);

// ---- cost roll-up

struct OpzioniValorizzazione {
    QString DaCod, ACod; // both ends included
    QString Categoria;   // empty: every category
    bool CostoMedio = false;
    bool Aggiorna = false; // the values are written into the typed costs, code by code
};

struct ValoreProdotto {
    QString Cod, Descrizione, UM;
    Money Valore;
};

// Each item of the range with a bill, valued at its first-level components: a component's average or last load
// cost of `anno`, else its typed cost; a semi-finished component counts at that cost, not through its own bill.
// With Aggiorna the items are valued in code order as if each value were written at once, so a component valued
// earlier in the run counts at its new value. In code order.
std::vector<ValoreProdotto> Valorizza(Mdb& db, int anno, const OpzioniValorizzazione& o);

} // namespace bom
