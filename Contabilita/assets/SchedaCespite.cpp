/*
 * Turns an asset's movement rows into its yearly schedule and derives the figures that go with it:
 * depreciable cost, last year and the quota of a year. The arithmetic works on what is passed in
 * and keeps no state between calls, while leggeMovimenti and descrizioniCausali query the database
 * and return what calcolaScheda takes as input. Inside calcolaScheda the rows are sorted, added up
 * year by year and closed by a totals step whose result feeds the next year. calcolaQuota stands
 * apart: it needs just a cost, a percentage and a residual, and reports a refusal through its
 * return value.
 */
#include "Contabilita/assets/SchedaCespite.h"

#include "Contabilita/paymentterms/RegoleRate.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/common/Tipi.h"
#include "platform/Letterale.h"

#include <QHash>
#include <algorithm>

namespace assets {

namespace {

using platform::s;

Money soldi(const QVariant& v) {
    return brelano::comeImporto(v).value_or(Money());
}

// Returns 0 when no row has this causal; ultimoAnnoCespite relies on that 0 to fall back to the
// next causal.
int ultimo(const MovimentiCespite& movimenti, const QString& cau) {
    int anno = 0;
    for (const MovimentoCespite& m : movimenti)
        if (m.Cau == cau)
            anno = std::max(anno, m.Anno);
    return anno;
}

// floor(a / b) for b != 0.
__int128 divisioneInferiore(__int128 a, __int128 b) {
    // C++ division cuts towards zero, so with a remainder and unlike signs the quotient is one too
    // high: -7 / 2 gives -3 and is lowered to -4, while 7 / 2 stays 3.
    __int128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

SchedaCespite calcolaScheda(const MovimentiCespite& movimenti, int finoAnno, const StatoCespite& stato,
                            const DescrizioneCausale& descrizione) {
    MovimentiCespite righe;
    for (const MovimentoCespite& m : movimenti)
        if (m.Anno <= finoAnno)
            righe.push_back(m);
    // Rows of one year must be contiguous, because a change of year closes the totals. The codes
    // compare as text, which lists a year's cost (100) before its quota (400) and its disposal
    // (500).
    std::stable_sort(righe.begin(), righe.end(), [](const MovimentoCespite& a, const MovimentoCespite& b) {
        if (a.Anno != b.Anno)
            return a.Anno < b.Anno;
        if (a.Cau != b.Cau)
            return a.Cau < b.Cau;
        return a.Posi < b.Posi;
    });

    SchedaCespite out;
    // 0 means that no year is open yet: the first row then closes nothing, and a 0 left after the
    // loop means that no row was in range.
    int anno = 0;
    Money costo, fondoPrec, accantonato, residuo;
    Money c, r, q, d; // the year's cost change, fund reversal, quota and disposal total
    bool dismesso = false;

    // Closes a year. After each call fondoPrec equals accantonato. Cost 1000 and quota 200 in 2020
    // give accumulated 200 and residual 800; a quota of 200 in 2021 then shows previous fund 200,
    // accumulated 400 and residual 600.
    const auto totali = [&](int y) {
        costo += c;
        fondoPrec -= r;
        accantonato = accantonato - r + q;
        residuo = costo - accantonato;
        RigaScheda t;
        t.Estremi = s("totali anno ") + QString::number(y);
        t.Costo = costo;
        t.FondoPrec = fondoPrec;
        t.QuotaAnno = q;
        t.Accantonato = accantonato;
        t.Residuo = residuo;
        t.totali = true;
        t.genere = RigaScheda::Genere::Totali;
        out.righe.push_back(t);
        // Next year's previous fund is this year's accumulated fund.
        fondoPrec += q;
    };

    for (const MovimentoCespite& m : righe) {
        if (m.Anno != anno) {
            if (anno != 0) {
                totali(anno);
                // These four belong to a single year; left standing, they would be counted again
                // when the next year closes.
                c = r = q = d = Money();
                // Only the first year of a gap is named; a 390 row may open the register in any year.
                if (m.Cau != kFondoPregresso && m.Anno > anno + 1)
                    out.AnniMancanti += u'/' + QString::number(anno + 1);
            }
            anno = m.Anno;
        }
        RigaScheda riga;
        riga.Anno = QString::number(anno);
        riga.DescrCau = descrizione ? descrizione(m.Cau) : QString();
        // righeScheda cuts this text at the first line break to print references and note on
        // separate lines, so both places must use the same separator.
        riga.Estremi = m.Note.isEmpty() ? m.Estremi : m.Estremi + s("\r\n") + m.Note;
        riga.Note = m.Note;
        riga.Importo = m.Importo;
        riga.Num = m.Num;
        out.righe.push_back(riga);
        // This extra line just shows the fund change; its effect on the totals goes through r
        // below.
        if (m.Cau == kDismParziale || m.Cau == kRivalutazione) {
            RigaScheda fondo;
            fondo.Anno = riga.Anno;
            fondo.Estremi = m.Cau == kDismParziale ? s("storno fondo") : s("variaz.fondo");
            fondo.Importo = m.StornoFondoDismParz;
            fondo.Num = m.Num;
            fondo.genere = RigaScheda::Genere::Fondo;
            out.righe.push_back(fondo);
        }
        if (m.Cau == kCosto) {
            c += m.Importo;
        } else if (m.Cau == kDismParziale) {
            // With cost 1000 and a previous fund of 400, a partial disposal of 250 that releases
            // 100 leaves cost 750 and fund 300.
            c -= m.Importo;
            r += m.StornoFondoDismParz;
        } else if (m.Cau == kRivalutazione) {
            c += m.Importo;
            // The sign is opposite to that of a partial disposal: totali subtracts r, so a
            // positive change here raises the fund.
            r -= m.StornoFondoDismParz;
        } else if (m.Cau == kFondoPregresso || m.Cau == kQuota) {
            // A 390 amount is treated as a quota of its own year, and so becomes part of the
            // previous fund from the following year on.
            q += m.Importo;
        } else if (m.Cau == kDismissione) {
            d += m.Importo;
            dismesso = true;
        }
    }
    if (anno == 0)
        return out;

    totali(anno);
    Money plusMinus;
    if (dismesso) {
        // totali has already run, so the residual takes in the quota of the disposal year: sold at
        // 700 with 600 left gives 100, sold at 500 gives -100. The reset to zero below also keeps
        // the missing-years error from appearing.
        plusMinus = d - residuo;
        RigaScheda pm;
        pm.Anno = QString::number(anno);
        pm.Estremi = s("Minusvalenza/Plusvalenza");
        pm.Importo = plusMinus;
        pm.genere = RigaScheda::Genere::PlusMinus;
        out.righe.push_back(pm);
        costo = fondoPrec = accantonato = residuo = Money();
    }
    // Unlike a gap between rows, the years after the last row are all named: last row in 2005,
    // residual left and finoAnno 2007 add "/2006/2007".
    if (!residuo.isZero() && (!out.AnniMancanti.isEmpty() || (d.isZero() && anno < finoAnno))) {
        for (int y = anno + 1; y <= finoAnno; ++y)
            out.AnniMancanti += u'/' + QString::number(y);
        RigaScheda errore;
        errore.Estremi = s("ERRORE: manca anno/i\r\n") + out.AnniMancanti;
        errore.genere = RigaScheda::Genere::Errore;
        out.righe.push_back(errore);
    }

    out.ultimoAnno = anno;
    out.Costo = costo;
    out.Accantonato = accantonato;
    out.Residuo = residuo;
    out.Dismissioni = d;
    out.PlusMinusValenza = plusMinus;
    if (stato.Anno < finoAnno && stato.AmmCompl) {
        // A completed asset whose last year is behind: its whole fund is carried, nothing is charged this year, so
        // the previous fund and the quota still add up to the accumulated fund.
        out.FondoPrec = accantonato;
    } else {
        // After a disposal the fund is gone with the asset: minus the year's quota, so that the previous fund and the
        // quota still add up to the accumulated fund, nothing.
        out.FondoPrec = fondoPrec - q;
        out.QuotaAnno = q;
    }
    return out;
}

Money costoCespite(const MovimentiCespite& movimenti) {
    Money costo;
    for (const MovimentoCespite& m : movimenti) {
        if (m.Cau == kCosto || m.Cau == kRivalutazione)
            costo += m.Importo;
        else if (m.Cau == kDismParziale)
            costo -= m.Importo;
    }
    return costo;
}

// A cost row counts only when there is no quota, 390 row or final disposal: quotas up to 2021 and
// a cost of 2022 give 2021, while a revaluation of 2022 gives 2022.
int ultimoAnnoCespite(const MovimentiCespite& movimenti) {
    int anno = ultimo(movimenti, kQuota);
    if (anno == 0)
        anno = ultimo(movimenti, kFondoPregresso);
    anno = std::max(anno, ultimo(movimenti, kDismissione));
    if (anno == 0)
        anno = ultimo(movimenti, kCosto);
    anno = std::max(anno, ultimo(movimenti, kDismParziale));
    return std::max(anno, ultimo(movimenti, kRivalutazione));
}

quendal::Esito calcolaQuota(Money costo, Money perc, Money residuo, Quota& out) {
    // Cleared first, so that a refusal leaves a zero quota behind.
    out = {};
    const Money quota = costo.percent(perc).rounded(2);
    if (quota <= residuo) {
        out = {quota, perc, false};
        return std::nullopt;
    }
    // Reached only when the quota exceeds the residual; a zero cost with a zero residual has
    // already passed above with a zero quota. From here on the cost is a divisor.
    if (costo.isZero())
        return quendal::Rifiuto{QString::fromUtf8("Il costo del cespite è zero: la percentuale della quota non si "
                                                  "può calcolare")};
    // The residual's share of the cost, in hundredths of a percent, cut towards minus infinity.
    const __int128 centesimi = divisioneInferiore(static_cast<__int128>(residuo.raw()) * 10000, costo.raw());
    // Cost 1000 at 20 % asks for 200; with 150 left the quota is 150 and centesimi is 1500, hence
    // 15 %. With cost 300 and 100 left, 3333 gives 33.33 %.
    out = {residuo, Money::fromRaw(static_cast<std::int64_t>(centesimi) * (Money::Scale / 100)), true};
    return std::nullopt;
}

QString testoPercentuale(Money perc) {
    return paymentterms::ImportoTesto(perc) + u'%';
}

MovimentiCespite leggeMovimenti(Mdb& db, qint32 nCesp) {
    MovimentiCespite out;
    auto rs = db.OpenRecordSet(s("SELECT * FROM MovCesp_r WHERE NCesp = ? ORDER BY Anno, Cau, Posi"),
                               QVariantList{nCesp}, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        MovimentoCespite m;
        m.Num = rs->value(s("Num")).toInt();
        m.Posi = rs->value(s("Posi")).toInt();
        m.Anno = rs->value(s("Anno")).toInt();
        m.Cau = rs->value(s("Cau")).toString();
        m.Estremi = rs->value(s("Estremi")).toString();
        m.Note = rs->value(s("Note")).toString();
        m.Importo = soldi(rs->value(s("Importo")));
        m.StornoFondoDismParz = soldi(rs->value(s("StornoFondoDismParz")));
        m.P = soldi(rs->value(s("P")));
        m.Automatica = rs->value(s("Automatica")).toBool();
        out.push_back(m);
    }
    rs->mClose();
    return out;
}

DescrizioneCausale descrizioniCausali(Mdb& db) {
    QHash<QString, QString> mappa;
    auto rs = db.OpenRecordSet(s("SELECT Cod, DescrCau FROM CausaliCespiti"), true);
    for (; !rs->Eof(); rs->MoveNext())
        mappa.insert(rs->value(s("Cod")).toString(), rs->value(s("DescrCau")).toString());
    rs->mClose();
    // The map is captured by value, so the function stays usable after this call has ended. An
    // unknown code gives an empty description.
    return [mappa](const QString& cau) { return mappa.value(cau); };
}

} // namespace assets
