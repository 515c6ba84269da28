#pragma once
// The stock module: what an item has in stock, has committed and has on order, what it cost, and the discounted
// price. Plain classes over an open company database; no window, no message.
//
// A run over many items keeps one object for the run: its cache is filled at the first item and answers only for
// the warehouse, date and year it was built with, so two questions never share figures.
//
//     SituazioneMagazzinoProdotto situazione(db, ge.Anno, mag, finoAl);
//     for (const QString& cod : codici) { const auto s = situazione.Calcola(cod, true); ... }
//
// Item codes compare as the database compares them, without regard to case, in every figure.

#include "platform/Money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

class Mdb;

namespace items {

// Three cascaded percentage discounts; each step rounds to four decimals, halves to the even neighbour.
Money PrezzoScontato(Money prezzo, Money sc1, Money sc2, Money sc3);

// The key under which a code is kept in a run's cache: the database's case-blind comparison (ASCII letters only).
QString ChiaveCodice(const QString& codice);

struct Situazione {
    Money Esistenza;         // loaded less unloaded
    Money Impegnato;         // outstanding customer order rows and job rows
    Money OrdinatoFornitori; // outstanding supplier order rows
    Money Disponibile;       // Esistenza + OrdinatoFornitori - Impegnato
    Money DisponibileReale;  // Esistenza - Impegnato
    Money Caricato;
    Money Scaricato;
};

class SituazioneMagazzinoProdotto {
public:
    // Loads and unloads of `anno` only, of warehouse `mag` (empty: all), up to `finoAl` (null: no limit); orders
    // and jobs whatever their warehouse and date.
    SituazioneMagazzinoProdotto(Mdb& db, int anno, QString mag = {}, QDate finoAl = {});

    // With `tutti` the figures of every item are read at the first call and kept for the object's life.
    Situazione Calcola(const QString& codiceRiga, bool tutti = false);

private:
    struct Totali {
        Money caricato, scaricato, impegnato, ordinato;
    };
    Totali totaliDi(const QString& codiceRiga);
    void leggeTutti();

    Mdb& db_;
    int anno_;
    QString mag_;
    QDate finoAl_;
    std::optional<QHash<QString, Totali>> tutti_;
};

struct Costi {
    QDate DataUltimoCarico = QDate(1980, 1, 1);
    Money CostoUltimo; // net price of the latest load at a price other than 0
    Money CostoMedio;
    // The latest load; none when the item has no load.
    std::optional<QString> TipoDocUltimo;
    std::optional<qint32> NumDocUltimo;
    std::optional<int> AnnoUltimo;
};

class CostiProdotto {
public:
    // Loads of `anno` up to `finoAl` (null: no limit); document types marked NoCosti never count.
    CostiProdotto(Mdb& db, int anno, QDate finoAl = {});

    // `valoreCarichi` grows by the value of the item's ordinary loads (not the opening load "EI"); its final value
    // enters the average. Callers pass 0.
    Costi Calcola(const QString& codiceRiga, Money& valoreCarichi, bool tutti = false);
    Costi Calcola(const QString& codiceRiga, bool tutti = false);

    struct Carico {
        QString TipoDoc;
        qint32 NumDoc = 0;
        int Anno = 0;
        QDate Dt;
        Money Quantita, Prezzo, Sc1, Sc2, Sc3;
        QString CausaleMag;
    };

private:
    std::vector<Carico> leggeCarichi(const QString& codiceRiga);

    Mdb& db_;
    int anno_;
    QDate finoAl_;
    std::optional<QHash<QString, std::vector<Carico>>> tutti_;
};

// Cost of one unit of `cod` from its bill of materials: each component at its average (usaCostoMedio) or last
// cost of `anno`, else at its typed cost. An item without components costs 0.
Money CostoDistintaBase(Mdb& db, int anno, const QString& cod, bool usaCostoMedio);

} // namespace items
