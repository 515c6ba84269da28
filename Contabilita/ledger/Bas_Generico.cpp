/*
 * Computes account balances with one grouped query and keeps them in a map, so that a series of
 * look-ups costs one pass over the journal. LeggeSommatorie decides from the request key and the
 * open flag whether calcola must run again, then answers from the map. The other methods are
 * independent of that state: one maintains the look-up table of accounts, two are static text
 * helpers.
 */
#include "Contabilita/ledger/Bas_Generico.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/Dialogs.h"

#include <QLocale>

namespace ledger {

Bas_Generico::Bas_Generico(Globale& ge) : ge_(ge) {}

// Builds the query from the key's parts; a clause and its bound value are added together, so the
// order of the placeholders matches the order of the list. Year 0, an invalid date or an empty
// causal adds no clause.
void Bas_Generico::calcola(Mdb& db, const Chiave& k) {
    saldi_.clear();
    ++calcoli_;
    // Sums of the raw ten-thousandths, so that the totals are exact whatever the number of lines.
    QString sql = QStringLiteral(
        "SELECT m.CFP AS CFP, m.Conto AS Conto, "
        "SUM(CASE WHEN m.Causale IN ('APE', 'APEX') THEN 0 ELSE CAST(ROUND(IFNULL(m.ImpoDare, 0) * 10000) AS INTEGER) "
        "END) AS Dare, "
        "SUM(CASE WHEN m.Causale IN ('APE', 'APEX') THEN 0 ELSE CAST(ROUND(IFNULL(m.ImpoAvere, 0) * 10000) AS INTEGER) "
        "END) AS Avere, "
        "SUM(CASE WHEN m.Causale IN ('APE', 'APEX') THEN CAST(ROUND(IFNULL(m.ImpoDare, 0) * 10000) AS INTEGER) - "
        "CAST(ROUND(IFNULL(m.ImpoAvere, 0) * 10000) AS INTEGER) ELSE 0 END) AS Apertura "
        "FROM Movimenti m INNER JOIN Articoli a ON a.Anno = m.Anno AND a.NumDoc = m.NumDoc WHERE 1 = 1");
    QVariantList p;
    if (k.anno != 0) {
        sql += QStringLiteral(" AND a.Anno = ?");
        p << k.anno;
    }
    if (k.da.isValid()) {
        sql += QStringLiteral(" AND a.Dt >= ?");
        p << k.da;
    }
    if (k.a.isValid()) {
        sql += QStringLiteral(" AND a.Dt < ?"); // the whole last day, whatever time a date carries
        p << k.a.addDays(1);
    }
    if (!k.tutti) {
        sql += QStringLiteral(" AND m.Conto = ? AND m.CFP = ?");
        p << k.conto << k.cfp;
    }
    // Opening lines stay in even when their causal is the excluded one. The NULL test is needed
    // because NULL <> 'X' is not true in SQL and would drop lines without a causal.
    if (!k.causale.isEmpty()) {
        sql += QStringLiteral(" AND (m.Causale IN ('APE', 'APEX') OR m.Causale IS NULL OR m.Causale <> ?)");
        p << k.causale;
    }
    sql += QStringLiteral(" GROUP BY m.CFP, m.Conto");
    auto rs = db.OpenSnapshot(sql, p);
    for (; !rs->Eof(); rs->MoveNext()) {
        Saldi s;
        // The query already returns whole ten-thousandths, so fromRaw takes them without a further
        // conversion.
        s.dare = Money::fromRaw(rs->value(QStringLiteral("Dare")).toLongLong());
        s.avere = Money::fromRaw(rs->value(QStringLiteral("Avere")).toLongLong());
        s.apertura = Money::fromRaw(rs->value(QStringLiteral("Apertura")).toLongLong());
        saldi_[{rs->value(QStringLiteral("CFP")).toString().toUpper(),
                rs->value(QStringLiteral("Conto")).toString().toUpper()}] = s;
    }
    rs->mClose();
}

void Bas_Generico::LeggeSommatorie(Mdb& db, bool tuttiConti, bool ultimaChiamata, const QString& conto,
                                   const QString& cfp, const QString& causaleEsclusa, int anno, const QDate& daData,
                                   const QDate& aData, Money& apertura, Money& dare, Money& avere) {
    // In all-accounts mode the account and side are left blank in the key; otherwise each call of
    // a series would differ from the one before and compute everything again.
    Chiave k{db.NomeDatabase(),
             tuttiConti,
             tuttiConti ? QString() : conto,
             tuttiConti ? QString() : cfp,
             causaleEsclusa,
             anno,
             daData,
             aData};
    if (!aperte_ || !(k == chiave_)) {
        calcola(db, k);
        chiave_ = k;
        aperte_ = true;
    }
    // An account without movements is not in the map and gets three zeros, not the caller's
    // earlier values.
    apertura = dare = avere = Money();
    const auto it = saldi_.find({cfp.toUpper(), conto.toUpper()});
    if (it != saldi_.end()) {
        apertura = it->second.apertura;
        dare = it->second.dare;
        avere = it->second.avere;
    }
    // A single-account call is its own series, so its sums are dropped at once. With three
    // accounts in all-accounts mode and the last call flagged on the third, calcola runs once.
    if (!(tuttiConti && !ultimaChiamata)) {
        aperte_ = false;
        saldi_.clear();
    }
}

void Bas_Generico::AggiornaContiClientiFornitori(Mdb& db, bool elimina, bool nuovo, const QString& codice,
                                                 const QString& codicePrima, const QString& cfp,
                                                 const QString& descrizione, const QString& descrizione2) {
    // Contradictory flags change nothing.
    if (elimina && nuovo)
        return;
    const auto manca = [&] {
        platform::dialogs().message(QStringLiteral("funz.AggiornaContiClientiFornitori : Cod ") + codicePrima +
                                        QStringLiteral(" non trovato"),
                                    ge_.captionPrincipale());
    };
    const auto esiste = [&] {
        return ge_.Esiste(db, QStringLiteral("ContiClientiFornitori"), QStringLiteral("Cod"), codicePrima, false,
                          QStringLiteral("CFP"), cfp);
    };
    if (elimina) {
        if (!esiste()) {
            manca();
            return;
        }
        db.Execute(QStringLiteral("DELETE FROM ContiClientiFornitori WHERE Cod = ? AND CFP = ?"), {codicePrima, cfp});
        return;
    }
    if (!nuovo) {
        if (esiste()) {
            db.Execute(QStringLiteral("UPDATE ContiClientiFornitori SET Cod = ?, CFP = ?, Descrizione = ?, "
                                      "Descrizione2 = ? WHERE Cod = ? AND CFP = ?"),
                       {codice, cfp, descrizione, descrizione2, codicePrima, cfp});
            return;
        }
        // A row missing on update is reported and then inserted by the statement below, so the
        // table ends up with the new data.
        manca();
    }
    db.Execute(QStringLiteral("INSERT OR REPLACE INTO ContiClientiFornitori (Cod, CFP, Descrizione, Descrizione2) "
                              "VALUES (?, ?, ?, ?)"),
               {codice, cfp, descrizione, descrizione2});
}

// The caller's line is changed: "a;b" becomes "a;b;" and splits into "a", "b" and an empty piece,
// so n = 2 gives "b" and n = 3 gives an empty text. An empty line is left as it is.
QString Bas_Generico::EstraeCampo(QString& riga, const QString& separatore, int n) {
    if (riga.isEmpty())
        return {};
    if (!riga.endsWith(separatore))
        riga += separatore;
    if (n < 1 || separatore.isEmpty())
        return {};
    const QStringList campi = riga.split(separatore);
    // The line ends with the separator, so the last piece is empty and no field.
    if (n > campi.size() - 1)
        return {};
    return campi.at(n - 1);
}

QString Bas_Generico::StingaSconti(Money sconto1, Money sconto2, Money sconto3, const QString& figura) {
    const QLocale locale;
    const auto testo = [&](Money m) {
        QString t = locale.toString(m.toDouble(), 'f', 4);
        const QString sep = locale.decimalPoint();
        if (t.contains(sep)) {
            // Trailing zeros go first, then a separator left bare: "10,5000" becomes "10,5" and
            // "10,0000" becomes "10".
            while (t.endsWith(QLatin1Char('0')))
                t.chop(1);
            if (t.endsWith(sep))
                t.chop(sep.size());
        }
        t.remove(locale.groupSeparator());
        return t;
    };
    QString s = sconto1.isZero() ? QString() : testo(sconto1);
    if (!sconto2.isZero())
        s += QLatin1Char('+') + testo(sconto2);
    if (!sconto3.isZero())
        s += QLatin1Char('+') + testo(sconto3);
    const int w = static_cast<int>(figura.size());
    const int diff = w - static_cast<int>(s.size());
    // An odd blank goes to the right: a gap of 5 gives 2 blanks before and 3 after. A gap of 1 is
    // not filled, and a text that is too long is returned uncut after the warning.
    if (diff >= 2) {
        const int lato = diff / 2;
        s = QString(lato, QLatin1Char(' ')) + s + QString(lato + diff % 2, QLatin1Char(' '));
    } else if (diff < 0) {
        platform::dialogs().message(QStringLiteral("StingaSconti : Attenzione non c'è spazio sufficiente per stampare "
                                                   "correttamante gli sconti"));
    }
    return s;
}

} // namespace ledger
