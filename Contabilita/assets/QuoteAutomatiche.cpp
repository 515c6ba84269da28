/*
 * Adds or removes the depreciation rows of one year for the assets in a range of categories, and
 * prints what happened to them. Both runs go through percorre, which lists the categories and
 * their assets, then has suCespite handle one asset at a time under lock and in its own
 * transaction. The work on an asset answers with a text: an empty one means there is nothing to
 * report, and the asset is left out of the result. stampaQuote prints that result afterwards
 * without reading the database.
 */
#include "Contabilita/assets/QuoteAutomatiche.h"

#include "Contabilita/assets/Cespite.h"
#include "Contabilita/assets/SchedaCespite.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/RecordLock.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"
#include "Mpu/Mpu.h"
#include "OCX/common/Tipi.h"
#include "platform/Letterale.h"
#include "platform/WaitCursor.h"

#include <QDate>
#include <algorithm>
#include <functional>

namespace assets {

namespace {

using platform::s;

const QString kFineRiga = QStringLiteral("\r\n");

// Zero means that no row has this causal, so callers test for 0 before comparing years.
int ultimo(const MovimentiCespite& righe, const QString& cau) {
    int anno = 0;
    for (const MovimentoCespite& m : righe)
        if (m.Cau == cau)
            anno = std::max(anno, m.Anno);
    return anno;
}

bool haRiga(const MovimentiCespite& righe, const QString& cau, int anno = 0) {
    return std::any_of(righe.begin(), righe.end(),
                       [&](const MovimentoCespite& m) { return m.Cau == cau && (anno == 0 || m.Anno == anno); });
}

struct CartaLetta {
    qint32 NCesp = 0;
    QString Descrizione;
};

std::vector<CategoriaQuote> categorie(Mdb& db, const QString& daCat, const QString& aCat) {
    std::vector<CategoriaQuote> out;
    auto rs = db.OpenRecordSet(s("SELECT Cod, DescrCat FROM CategorieCespiti WHERE Cod >= ? AND Cod <= ? ORDER BY Cod"),
                               QVariantList{daCat, aCat}, true);
    for (; !rs->Eof(); rs->MoveNext())
        out.push_back({rs->value(s("Cod")).toString(), rs->value(s("DescrCat")).toString(), {}});
    rs->mClose();
    return out;
}

// A missing Anno counts as 0, so a card without a year passes the test. Completed assets are
// wanted only when deleting: the quota to remove may be the very one that completed the asset.
std::vector<CartaLetta> cespitiCategoria(Mdb& db, const QString& cat, int anno, bool ancheCompletati) {
    std::vector<CartaLetta> out;
    auto rs = db.OpenRecordSet(s("SELECT NCesp, Descrizione FROM Cespiti WHERE Cat = ? AND COALESCE(Anno, 0) <= ? "
                                 "AND COALESCE(Dismesso, 0) = 0 AND (? OR COALESCE(AmmCompl, 0) = 0) ORDER BY NCesp"),
                               QVariantList{cat, anno, ancheCompletati}, true);
    for (; !rs->Eof(); rs->MoveNext())
        out.push_back({rs->value(s("NCesp")).toInt(), rs->value(s("Descrizione")).toString()});
    rs->mClose();
    return out;
}

// `lavora` on one asset in its own transaction under the assets' lock, with the card free for this run: an asset
// open for editing here or on another workstation is left alone, with a line in the log. A database error rolls
// the asset back and is logged.
QString suCespite(Globale& ge, Mdb& db, qint32 numero, const std::function<QString()>& lavora) {
    try {
        quendal::TableLock lock(ge, db, s("CESPITI"), false);
        if (!lock.held())
            return s("Archivio cespiti bloccato: cespite non trattato") + kFineRiga;
        auto chiave = db.OpenRecordSet(s("SELECT rowid AS k FROM Cespiti WHERE NCesp = ?"), QVariantList{numero}, true);
        const QString k = chiave->Eof() ? QString() : chiave->value(s("k")).toString();
        chiave->mClose();
        if (k.isEmpty())
            return {};
        corvasto::RecordLocks& blocchi = db.locks();
        // A card already held here counts as open too. Returning at this point means the unlocks
        // below release only a lock that this call took.
        if (blocchi.holds(s("Cespiti"), k) || !blocchi.tryLock(s("Cespiti"), k))
            return s("Cespite aperto per modifiche in un'altra finestra o postazione: non trattato") + kFineRiga;
        QString log;
        try {
            // The transaction ends inside the inner block, by commit or rollback, before the card
            // is unlocked, so the card is not freed while its rows are still changing. Errors
            // other than DbError go on to the caller and stop the run.
            corvasto::ScopedTransaction tx(*db.engine());
            log = lavora();
            tx.commit();
        } catch (...) {
            blocchi.unlock(s("Cespiti"), k);
            throw;
        }
        blocchi.unlock(s("Cespiti"), k);
        lock.commit();
        return log;
    } catch (const corvasto::DbError& e) {
        return s("Errore: il cespite non è stato aggiornato. ") + e.description() + kFineRiga;
    }
}

// Each category's list is read before the assets are locked, so lavora is called only if the card,
// read afresh, still meets the conditions on disposal, completion and year; otherwise the asset
// passes in silence. A category with no reported asset stays in the result and is printed as a
// bare heading.
RisultatoQuote percorre(Globale& ge, Mdb& db, int anno, const QString& daCat, const QString& aCat, bool eliminazione,
                        const std::function<QString(const DatiCespite&, const MovimentiCespite&)>& lavora) {
    RisultatoQuote r;
    r.eliminazione = eliminazione;
    r.anno = anno;
    r.daCat = daCat;
    r.aCat = aCat;
    r.categorie = categorie(db, daCat, aCat);
    for (CategoriaQuote& c : r.categorie) {
        for (const CartaLetta& carta : cespitiCategoria(db, c.Cod, anno, eliminazione)) {
            const QString log = suCespite(ge, db, carta.NCesp, [&]() -> QString {
                // Read again under the lock: the card and rows as they are now.
                const std::optional<DatiCespite> d = leggeCespite(db, carta.NCesp);
                if (!d || d->Dismesso || (!eliminazione && d->AmmCompl) || d->Anno > anno)
                    return {};
                return lavora(*d, leggeMovimenti(db, carta.NCesp));
            });
            if (!log.isEmpty())
                c.cespiti.push_back({carta.NCesp, carta.Descrizione, log});
        }
    }
    return r;
}

// Gathers the objections to the year before giving up, so that the log shows them together; the
// row is written only when there are none and calcolaQuota accepts. An asset put into service
// after the year is passed over without a line.
QString quotaCespite(Globale& ge, Mdb& db, int anno, const DatiCespite& d, const MovimentiCespite& righe) {
    if (d.Dal.year() > anno)
        return {};
    int l = ultimo(righe, kQuota);
    if (l == 0)
        l = ultimo(righe, kFondoPregresso);
    QString log;
    if (l != 0) {
        // For 2024, a last year of 2022 is reported as missing 2023, while 2023 lets the run go
        // on. Only the year before is named, even when the gap is longer.
        if (l < anno - 1)
            log += s("Manca ammortamento anno ") + QString::number(anno - 1) + kFineRiga;
    } else {
        if (!haRiga(righe, kCosto))
            log += s("Manca registrazione del costo originario") + kFineRiga;
        // With nothing depreciated yet, the first quota must be that of the year in service: an
        // asset in service from 2022 cannot start with 2024.
        if (anno != d.Dal.year())
            log += s("Manca ammortamento dell'anno della data entrata in funzione ") + d.Dal.toString(s("dd/MM/yyyy")) +
                   kFineRiga;
    }
    if (haRiga(righe, kQuota, anno))
        log += s("Ammortamento già registrato") + kFineRiga;
    if (haRiga(righe, kFondoPregresso, anno))
        log += s("Ammortamento già registrato") + kFineRiga;
    if (!log.isEmpty())
        return log;

    // The year in service has its own percentage: with a date of 15/06/2024, the 2024 run takes
    // Perc1 and the 2025 run Perc. A value that cannot be read as an amount counts as zero.
    const Money perc = brelano::comeImporto(ge.RicTabN(db, s("CategorieCespiti"), s("Cod"), d.Cat,
                                                       anno == d.Dal.year() ? s("Perc1") : s("Perc")))
                           .value_or(Money());
    const Money costo = costoCespite(righe);
    const Money residuo = calcolaScheda(righe, anno, {d.Anno, d.AmmCompl}).Residuo;
    Quota q;
    if (const quendal::Esito e = calcolaQuota(costo, perc, residuo, q))
        return e->messaggio + kFineRiga;
    // Amounts as the window shows them, with their cents and thousands points; the percentage as typed.
    log += s("Quota ammortamento ") + q.importo.toItalian(2) + s(" (") + paymentterms::ImportoTesto(q.perc) +
           s(" % del costo ") + costo.toItalian(2) + u')' + kFineRiga;
    // A quota equal to the whole residual closes the asset: with 500 left and a quota of 500,
    // later creation runs skip it. The flag and the new row share the caller's transaction, so one
    // is not kept without the other.
    if (q.importo == residuo) {
        db.Execute(s("UPDATE Cespiti SET AmmCompl = 1 WHERE NCesp = ?"), {d.NCesp});
        log += s("Ammortamento completato") + kFineRiga;
    }
    // The new row goes after the highest position: with rows at 10, 20 and 25 it gets 35, and with
    // no rows 10.
    qint32 posi = 0;
    for (const MovimentoCespite& m : righe)
        posi = std::max(posi, m.Posi);
    db.Execute(s("INSERT INTO MovCesp_r (NCesp, Posi, Anno, Cau, Estremi, Note, Importo, StornoFondoDismParz, P, Cat, "
                 "CespCorr, Automatica) VALUES (?, ?, ?, ?, ?, '', ?, 0, ?, ?, ?, 1)"),
               {d.NCesp, posi + 10, anno, kQuota, testoPercentuale(q.perc), QVariant::fromValue(q.importo),
                QVariant::fromValue(q.perc), d.Cat, d.CespCorr});
    return log;
}

QString eliminaQuoteCespite(Mdb& db, int anno, const DatiCespite& d, const MovimentiCespite& righe) {
    const int l4 = ultimo(righe, kQuota);
    if (l4 == 0 || d.Dal.year() > anno)
        return {};
    if (!haRiga(righe, kQuota, anno))
        return s("L'ultimo anno ammortizzato ") + QString::number(l4) + s(" e diverso da ") + QString::number(anno) +
               kFineRiga;
    QString log;
    MovimentiCespite rimaste;
    for (const MovimentoCespite& m : righe) {
        // Rows typed by hand go as well: only the causal and the year are tested, not Automatica.
        if (m.Cau == kQuota && m.Anno == anno) {
            log += s("Eliminata Quota ammortamento ") + m.Importo.toItalian(2) + u' ' + m.Estremi + kFineRiga;
            db.Execute(s("DELETE FROM MovCesp_r WHERE Num = ?"), {m.Num});
        } else {
            rimaste.push_back(m);
        }
    }
    // Worked out on the rows that are left, without reading them again. The asset stays marked as
    // completed only if no residual remains; otherwise the flag is cleared and creation runs can
    // take it up again.
    const Money residuo = calcolaScheda(rimaste, anno, {d.Anno, d.AmmCompl}).Residuo;
    db.Execute(s("UPDATE Cespiti SET AmmCompl = ? WHERE NCesp = ?"), {residuo <= Money(), d.NCesp});
    return log;
}

} // namespace

QString domandaQuote(int anno, const QString& daCat, const QString& aCat) {
    return s("Verrà creata la riga con la quota amm.to anno ") + QString::number(anno) +
           s("\ndei cespiti non totalmente ammortizzati e non dismessi \ncon le percentuali impostate sulle "
             "categorie da ") +
           daCat + s(" a ") + aCat + s("\n\nProseguo");
}

QString domandaEliminazioneQuote(int anno, const QString& daCat, const QString& aCat, int aMano) {
    const QString mano = aMano == 0   ? QString()
                         : aMano == 1 ? s("compresa 1 quota inserita a mano\n")
                                      : s("comprese ") + QString::number(aMano) + s(" quote inserite a mano\n");
    return s("Verrà eliminata la riga con la quota amm.to anno ") + QString::number(anno) +
           s("\ndei cespiti da categoria ") + daCat + s(" a ") + aCat + s("\nnon dismessi\n") + mano + s("Proseguo");
}

// A missing Automatica counts as typed by hand. The conditions on the card follow those
// cespitiCategoria sets for a deletion, so the count matches the assets that run selects; cards
// open for editing are counted too, although the run leaves them alone.
int quoteAMano(Mdb& db, int anno, const QString& daCat, const QString& aCat) {
    auto rs = db.OpenRecordSet(
        s("SELECT COUNT(*) FROM MovCesp_r m JOIN Cespiti c ON c.NCesp = m.NCesp WHERE m.Cau = ? AND m.Anno = ? AND "
          "COALESCE(m.Automatica, 0) = 0 AND c.Cat >= ? AND c.Cat <= ? AND COALESCE(c.Anno, 0) <= ? AND "
          "COALESCE(c.Dismesso, 0) = 0"),
        QVariantList{kQuota, anno, daCat, aCat, anno}, true);
    const int n = rs->Eof() ? 0 : rs->mFields().Item(0).Value().toInt();
    rs->mClose();
    return n;
}

RisultatoQuote creaQuote(Globale& ge, Mdb& db, int anno, const QString& daCat, const QString& aCat) {
    return percorre(ge, db, anno, daCat, aCat, false, [&](const DatiCespite& d, const MovimentiCespite& righe) {
        return quotaCespite(ge, db, anno, d, righe);
    });
}

RisultatoQuote eliminaQuote(Globale& ge, Mdb& db, int anno, const QString& daCat, const QString& aCat) {
    return percorre(ge, db, anno, daCat, aCat, true, [&](const DatiCespite& d, const MovimentiCespite& righe) {
        return eliminaQuoteCespite(db, anno, d, righe);
    });
}

// Values are set by number before the line that prints them, and each number answers to a group of
// $ or # in the mask, counted from the left. A change to a mask therefore needs the ValoreCampo
// calls above it changed too.
void stampaQuote(Globale& ge, Mpu& mpu, const RisultatoQuote& r) {
    platform::WaitCursor attesa;
    mpu.setNumerazionePagine(true);
    mpu.LpFont(17, {}, false, false, false, 0);
    mpu.Apri(0, 0);
    mpu.ValoreCampo(1, ge.DittaCorrente);
    mpu.ValoreCampo(2, QDate::currentDate());
    mpu.MPUVP(QString(48, u' ') + QString(30, u'$') + u' ' + QString(8, u'$') + s("  "));
    mpu.PdfIndice(
        r.eliminazione ? s("Eliminazione automatica quote ammortamento") : s("Ammortamento automatico Cespiti"), true);
    mpu.ValoreCampo(1, r.anno);
    mpu.ValoreCampo(2, r.daCat);
    mpu.ValoreCampo(3, r.aCat);
    mpu.MPUVP(r.eliminazione
                  ? s(" Eliminazione automatica quote ammortamento ANNO ####,    DA CATEGORIA $$$$$$$$ A $$$$$$$$")
                  : s(" AMMORTAMENTO AUTOMATICO CESPITI ANNO ####,    DA CATEGORIA $$$$$$$$ A $$$$$$$$"));
    for (const CategoriaQuote& c : r.categorie) {
        mpu.PdfIndice(s("Categoria ") + c.Cod + c.DescrCat);
        mpu.MPUVP(QString());
        mpu.ValoreCampo(1, c.Cod);
        mpu.ValoreCampo(2, c.DescrCat);
        mpu.MPUVP(s(" CATEGORIA $$$$$$$$ ") + QString(40, u'$'));
        for (const VoceQuote& v : c.cespiti) {
            mpu.ValoreCampo(1, QString::number(v.NCesp) + u' ' + v.Descrizione);
            // The log can hold several lines, each ended by kFineRiga, so it goes through
            // MPUVPmemo, in a column of 80 beside the asset's number and description.
            mpu.ValoreCampo(2, v.log, true);
            mpu.MPUVPmemo(u' ' + QString(45, u'$') + u' ' + QString(80, QChar(0x00A7)));
        }
    }
    mpu.MPUVP(u' ' + QString(119, u'-'));
    mpu.EndDoc();
}

} // namespace assets
