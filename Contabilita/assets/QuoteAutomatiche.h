#pragma once
// The yearly depreciation quotas of a range of categories written in one go, and their removal, straight on the
// company tables. Each asset is one transaction under the assets' lock, the same lock the asset window's save takes;
// an asset whose card is open for editing somewhere is left alone and named in the log, so that the save of that
// card never loses or brings back a quota. The removal deletes every quota row of the year, the automatic quota's and
// those entered by hand alike; its question says how many were entered by hand.

#include <QString>
#include <QtGlobal>
#include <vector>

class Globale;
class Mdb;
class Mpu;

namespace assets {

// What happened to one asset: the log lines, CR LF after each.
struct VoceQuote {
    qint32 NCesp = 0;
    QString Descrizione;
    QString log;
};

struct CategoriaQuote {
    QString Cod;
    QString DescrCat;
    std::vector<VoceQuote> cespiti; // only those with something to say
};

struct RisultatoQuote {
    bool eliminazione = false;
    int anno = 0;
    QString daCat, aCat;
    std::vector<CategoriaQuote> categorie;
};

// The confirmation questions the window asks before each run.
QString domandaQuote(int anno, const QString& daCat, const QString& aCat);
QString domandaEliminazioneQuote(int anno, const QString& daCat, const QString& aCat, int aMano);
// The quota rows of `anno` the removal would take that were not written by the automatic quota.
int quoteAMano(Mdb& db, int anno, const QString& daCat, const QString& aCat);

// The quota of `anno` for every asset of the categories from `daCat` to `aCat` that is neither completed nor
// disposed and has none of that year yet, at its category's percentage.
RisultatoQuote creaQuote(Globale& ge, Mdb& db, int anno, const QString& daCat, const QString& aCat);
// Every quota row of `anno` of the assets not disposed of those categories, the completed flag recomputed.
RisultatoQuote eliminaQuote(Globale& ge, Mdb& db, int anno, const QString& daCat, const QString& aCat);

// The log of a run on a job whose output was confirmed: heading, title, each category and asset, closing rule.
void stampaQuote(Globale& ge, Mpu& mpu, const RisultatoQuote& r);

} // namespace assets
