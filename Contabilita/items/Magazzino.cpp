#include "Contabilita/items/Magazzino.h"

#include "Contabilita/ledger/Codici.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"

#include <functional>
#include <utility>

namespace items {

namespace {

constexpr auto Pari = Money::Rounding::HalfEven;

Money soldi(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType().id() == qMetaTypeId<Money>())
        return v.value<Money>();
    return Money::fromDouble(v.toDouble(), Pari);
}

// Runs a read-only SELECT and hands each row to `riga`; the set is closed however the walk ends. The rows are read
// in one pass: a dynaset would run a grouping or a sort again as the walk goes on.
void perOgniRiga(Mdb& db, const QString& sql, const QVariantList& params,
                 const std::function<void(mRecordSet&)>& riga) {
    std::unique_ptr<mRecordSet> rs = db.OpenSnapshot(sql, params);
    struct Chiude {
        mRecordSet& rs;
        ~Chiude() { rs.mClose(); }
    } chiude{*rs};
    while (!rs->Eof()) {
        riga(*rs);
        rs->MoveNext();
    }
}

// Conditions on the loads and unloads counted: the year, the warehouse, the last date.
QString condizioniMovimenti(int anno, const QString& mag, const QDate& finoAl, QVariantList& params) {
    QString w = QStringLiteral(" AND Anno = ?");
    params << anno;
    if (!mag.isEmpty()) {
        w += QStringLiteral(" AND Mag = ?");
        params << mag;
    }
    if (finoAl.isValid()) {
        // Dates may carry a time: everything before the next day.
        w += QStringLiteral(" AND Dt < ?");
        params << finoAl.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    }
    return w;
}

// Outstanding rows of orders and jobs: each row's quantity less what the document rows naming it delivered.
struct Impegni {
    const char* tabella;
    const char* aperte; // the rows still outstanding
    const char* evaso;  // the document rows that deliver row r
};
const Impegni kOrdiniCli{"OrdiniCli_R", "IFNULL(r.OrdineSaldato, 0) = 0 AND r.TipoDoc = 'O'",
                         "f.Ordine = r.NumDoc AND f.PosiOrdine = r.Posi AND f.CFP = 'C'"};
const Impegni kCommesse{"Commesse_R", "IFNULL(r.Ut, 0) = 0",
                        "f.Commessa = r.NumDoc AND f.PosiCommessa = r.Posi AND f.CS = 'S'"};
const Impegni kOrdiniFor{"OrdiniFor_r", "IFNULL(r.OrdineSaldato, 0) = 0 AND r.TipoDoc = 'O'",
                         "f.Ordine = r.NumDoc AND f.PosiOrdine = r.Posi AND f.CFP = 'F'"};

QString sqlImpegni(const Impegni& i, bool unCodice) {
    return QStringLiteral("SELECT r.CodiceRiga AS CodiceRiga, r.Quantita AS Quantita, "
                          "(SELECT SUM(f.Quantita) FROM FattureCli_r f WHERE %1) AS Evaso FROM %2 r WHERE %3%4")
        .arg(QLatin1String(i.evaso), QLatin1String(i.tabella), QLatin1String(i.aperte),
             unCodice ? QStringLiteral(" AND r.CodiceRiga = ?") : QString());
}

Money residuo(mRecordSet& rs) {
    return soldi(rs.value(QStringLiteral("Quantita"))) - soldi(rs.value(QStringLiteral("Evaso")));
}

} // namespace

Money PrezzoScontato(Money prezzo, Money sc1, Money sc2, Money sc3) {
    const Money cento = Money::fromUnits(100);
    Money p = prezzo;
    for (Money sc : {sc1, sc2, sc3})
        p -= p.times(sc, Pari).dividedBy(cento, Pari);
    return p;
}

QString ChiaveCodice(const QString& codice) {
    QString k = codice;
    for (QChar& c : k)
        if (c.unicode() < 128)
            c = c.toUpper();
    return k;
}

// ---- stock situation

SituazioneMagazzinoProdotto::SituazioneMagazzinoProdotto(Mdb& db, int anno, QString mag, QDate finoAl)
    : db_(db), anno_(anno), mag_(std::move(mag)), finoAl_(finoAl) {}

Situazione SituazioneMagazzinoProdotto::Calcola(const QString& codiceRiga, bool tutti) {
    Totali t;
    if (tutti) {
        if (!tutti_)
            leggeTutti();
        t = tutti_->value(ChiaveCodice(codiceRiga));
    } else {
        t = totaliDi(codiceRiga);
    }
    Situazione s;
    s.Caricato = t.caricato;
    s.Scaricato = t.scaricato;
    s.Esistenza = t.caricato - t.scaricato;
    s.Impegnato = t.impegnato;
    s.OrdinatoFornitori = t.ordinato;
    s.Disponibile = s.Esistenza + s.OrdinatoFornitori - s.Impegnato;
    s.DisponibileReale = s.Esistenza - s.Impegnato;
    return s;
}

SituazioneMagazzinoProdotto::Totali SituazioneMagazzinoProdotto::totaliDi(const QString& codiceRiga) {
    Totali t;
    QVariantList params{codiceRiga};
    const QString w = condizioniMovimenti(anno_, mag_, finoAl_, params);
    perOgniRiga(db_,
                QStringLiteral("SELECT SUM(CASE WHEN CS = 'C' THEN Quantita END) AS C, "
                               "SUM(CASE WHEN CS = 'S' THEN Quantita END) AS S FROM FattureCli_r "
                               "WHERE CodiceRiga = ? AND CS IN ('C', 'S')") +
                    w,
                params, [&](mRecordSet& rs) {
                    t.caricato = soldi(rs.value(QStringLiteral("C")));
                    t.scaricato = soldi(rs.value(QStringLiteral("S")));
                });
    for (const Impegni* i : {&kOrdiniCli, &kCommesse})
        perOgniRiga(db_, sqlImpegni(*i, true), {codiceRiga}, [&](mRecordSet& rs) { t.impegnato += residuo(rs); });
    perOgniRiga(db_, sqlImpegni(kOrdiniFor, true), {codiceRiga}, [&](mRecordSet& rs) { t.ordinato += residuo(rs); });
    return t;
}

void SituazioneMagazzinoProdotto::leggeTutti() {
    // Read along the code index: the rows come grouped, where the year's index would leave the grouping to a sort.
    QHash<QString, Totali> h;
    QVariantList params;
    const QString w = condizioniMovimenti(anno_, mag_, finoAl_, params);
    perOgniRiga(db_,
                QStringLiteral("SELECT CodiceRiga, SUM(CASE WHEN CS = 'C' THEN Quantita END) AS C, "
                               "SUM(CASE WHEN CS = 'S' THEN Quantita END) AS S "
                               "FROM FattureCli_r INDEXED BY FattureCli_r_CodiceRiga WHERE CS IN ('C', 'S')") +
                    w + QStringLiteral(" GROUP BY CodiceRiga"),
                params, [&](mRecordSet& rs) {
                    Totali& t = h[ChiaveCodice(rs.value(QStringLiteral("CodiceRiga")).toString())];
                    t.caricato += soldi(rs.value(QStringLiteral("C")));
                    t.scaricato += soldi(rs.value(QStringLiteral("S")));
                });
    const auto codice = [](mRecordSet& rs) { return ChiaveCodice(rs.value(QStringLiteral("CodiceRiga")).toString()); };
    for (const Impegni* i : {&kOrdiniCli, &kCommesse})
        perOgniRiga(db_, sqlImpegni(*i, false), {}, [&](mRecordSet& rs) { h[codice(rs)].impegnato += residuo(rs); });
    perOgniRiga(db_, sqlImpegni(kOrdiniFor, false), {}, [&](mRecordSet& rs) { h[codice(rs)].ordinato += residuo(rs); });
    tutti_ = std::move(h);
}

// ---- costs

CostiProdotto::CostiProdotto(Mdb& db, int anno, QDate finoAl) : db_(db), anno_(anno), finoAl_(finoAl) {}

std::vector<CostiProdotto::Carico> CostiProdotto::leggeCarichi(const QString& codiceRiga) {
    QVariantList params;
    QString w = QStringLiteral(" WHERE CS = 'C' AND Anno = ?");
    params << anno_;
    if (finoAl_.isValid()) {
        w += QStringLiteral(" AND Dt < ?");
        params << finoAl_.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    }
    if (!codiceRiga.isNull()) {
        w += QStringLiteral(" AND CodiceRiga = ?");
        params << codiceRiga;
    }
    w += QStringLiteral(" AND IFNULL(TipoDoc, '') NOT IN (SELECT Cod FROM TipiFattureCli WHERE NoCosti <> 0)");
    std::vector<Carico> v;
    QHash<QString, std::vector<Carico>> h;
    perOgniRiga(db_,
                QStringLiteral("SELECT TipoDoc, NumDoc, Anno, Dt, CodiceRiga, Quantita, Prezzo, Sc1, Sc2, Sc3, "
                               "CausaleMag FROM FattureCli_r") +
                    w + QStringLiteral(" ORDER BY CodiceRiga, Dt, NumDoc, ID"),
                params, [&](mRecordSet& rs) {
                    Carico c;
                    c.TipoDoc = rs.value(QStringLiteral("TipoDoc")).toString();
                    c.NumDoc = rs.value(QStringLiteral("NumDoc")).toInt();
                    c.Anno = rs.value(QStringLiteral("Anno")).toInt();
                    c.Dt = rs.value(QStringLiteral("Dt")).toDate();
                    c.Quantita = soldi(rs.value(QStringLiteral("Quantita")));
                    c.Prezzo = soldi(rs.value(QStringLiteral("Prezzo")));
                    c.Sc1 = soldi(rs.value(QStringLiteral("Sc1")));
                    c.Sc2 = soldi(rs.value(QStringLiteral("Sc2")));
                    c.Sc3 = soldi(rs.value(QStringLiteral("Sc3")));
                    c.CausaleMag = rs.value(QStringLiteral("CausaleMag")).toString();
                    if (codiceRiga.isNull())
                        h[ChiaveCodice(rs.value(QStringLiteral("CodiceRiga")).toString())].push_back(std::move(c));
                    else
                        v.push_back(std::move(c));
                });
    if (codiceRiga.isNull())
        tutti_ = std::move(h);
    return v;
}

Costi CostiProdotto::Calcola(const QString& codiceRiga, bool tutti) {
    Money valore;
    return Calcola(codiceRiga, valore, tutti);
}

Costi CostiProdotto::Calcola(const QString& codiceRiga, Money& valoreCarichi, bool tutti) {
    std::vector<Carico> propri;
    const std::vector<Carico>* carichi = &propri;
    if (tutti) {
        if (!tutti_)
            leggeCarichi(QString());
        const auto it = tutti_->constFind(ChiaveCodice(codiceRiga));
        static const std::vector<Carico> nessuno;
        carichi = it == tutti_->cend() ? &nessuno : &*it;
    } else {
        propri = leggeCarichi(codiceRiga.isNull() ? QStringLiteral("") : codiceRiga);
    }

    Costi c;
    Money qc, qe, ve;
    for (const Carico& r : *carichi) {
        c.TipoDocUltimo = r.TipoDoc;
        c.NumDocUltimo = r.NumDoc;
        c.AnnoUltimo = r.Anno;
        const Money netto = PrezzoScontato(r.Prezzo, r.Sc1, r.Sc2, r.Sc3);
        if (!netto.isZero())
            c.CostoUltimo = netto;
        c.DataUltimoCarico = r.Dt;
        const Money valore = netto.times(r.Quantita, Pari);
        if (r.CausaleMag.compare(ledger::kEsistenzeIniziali, Qt::CaseInsensitive) != 0) {
            qc += r.Quantita;
            valoreCarichi += valore;
        } else {
            qe += r.Quantita;
            ve += valore;
        }
    }
    const Money q = qc + qe;
    c.CostoMedio = q.isZero() ? Money() : (valoreCarichi + ve).dividedBy(q, Pari);
    return c;
}

Money CostoDistintaBase(Mdb& db, int anno, const QString& cod, bool usaCostoMedio) {
    CostiProdotto costi(db, anno);
    Money totale;
    perOgniRiga(db,
                QStringLiteral("SELECT r.CodiceRiga AS CodiceRiga, r.Quantita AS Quantita, c.CostoDigitato AS "
                               "CostoDigitato FROM Db_r r LEFT JOIN CodiciRiga c ON c.Cod = r.CodiceRiga "
                               "WHERE r.Cod = ? ORDER BY r.Posi"),
                {cod}, [&](mRecordSet& rs) {
                    const Costi k = costi.Calcola(rs.value(QStringLiteral("CodiceRiga")).toString(), true);
                    Money costo = usaCostoMedio ? k.CostoMedio : k.CostoUltimo;
                    if (costo.isZero())
                        costo = soldi(rs.value(QStringLiteral("CostoDigitato")));
                    totale += soldi(rs.value(QStringLiteral("Quantita"))).times(costo, Pari);
                });
    return totale;
}

} // namespace items
