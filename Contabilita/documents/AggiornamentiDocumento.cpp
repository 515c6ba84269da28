#include "Contabilita/documents/AggiornamentiDocumento.h"
#include "Contabilita/ledger/Codici.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/PrimaRiga.h"
#include "Corvasto/mRecordSet.h"

namespace documents::aggiornamenti {

namespace {

using corvasto::esiste;

// Sets the mark of the linked row of `tabella`, or tells that the row is gone.
void marca(Mdb& db, const QString& tabella, const QString& chiave, const QVariantList& parametri, const QString& campo,
           const QString& cosa, qint32 numero, qint32 posi, QStringList& avvisi) {
    if (!esiste(db, QStringLiteral("SELECT num FROM ") + tabella + QStringLiteral(" WHERE ") + chiave, parametri)) {
        avvisi << QStringLiteral("attenzione : non trovo più ") + cosa + QString::number(numero) +
                      QStringLiteral(" posi ") + QString::number(posi) + QStringLiteral("\nper memorizzare ") +
                      (campo == u"Ut" ? QStringLiteral("'utilizzato'=vero") : QStringLiteral("ordinesaldato=vero"));
        return;
    }
    db.Execute(QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET ") + campo + QStringLiteral(" = 1 WHERE ") +
                   chiave,
               parametri);
}

} // namespace

void dopoRegistrazione(Mdb& db, RigheDocumento& righe, const QString& cfp, const QString& cs, bool nuovo,
                       const QString& cliFor, bool aggiornaPrezzi, QStringList& avvisi) {
    if (cfp == ledger::kLatoFornitore && cs == ledger::kCarico) {
        ordiniFornitore(db, righe, avvisi);
        if (nuovo && aggiornaPrezzi)
            prezziFornitore(db, righe, cliFor);
    }
    if (cfp == ledger::kLatoCliente && (cs == ledger::kScarico || cs.isEmpty()))
        ordiniCliente(db, righe, avvisi);
    if (cs == ledger::kScarico)
        commesse(db, righe, avvisi);
    chiudeCommesse(db, righe);
    numeriCarico(db, righe, avvisi);
    numeriLotto(db, righe);
}

namespace {

void ordini(Mdb& db, const RigheDocumento& righe, const QString& tabella, const QString& chiave, QStringList& avvisi) {
    for (const RigaDocumento& r : righe)
        if (r.Ordine != 0 && r.OrdineSaldato)
            marca(db, tabella, chiave, {r.Ordine, r.PosiOrdine}, QStringLiteral("OrdineSaldato"),
                  QStringLiteral("l'ordine "), r.Ordine, r.PosiOrdine, avvisi);
}

} // namespace

void ordiniCliente(Mdb& db, const RigheDocumento& righe, QStringList& avvisi) {
    ordini(db, righe, QStringLiteral("OrdiniCli_R"), QStringLiteral("NumDoc = ? AND TipoDoc = 'O' AND Posi = ?"),
           avvisi);
}

void ordiniFornitore(Mdb& db, const RigheDocumento& righe, QStringList& avvisi) {
    ordini(db, righe, QStringLiteral("OrdiniFor_r"), QStringLiteral("NumDoc = ? AND TipoDoc = 'O' AND Posi = ?"),
           avvisi);
}

void riapreOrdini(Mdb& db, const QString& tipoDoc, qint32 numero, int anno) {
    for (const auto& [tabella, cfp] : {std::pair{QStringLiteral("OrdiniCli_R"), QStringLiteral("C")},
                                       std::pair{QStringLiteral("OrdiniFor_r"), QStringLiteral("F")}}) {
        const QString saldate = QStringLiteral(" FROM FattureCli_r f WHERE f.CFP = ? AND f.Ordine = ") + tabella +
                                QStringLiteral(".NumDoc AND f.PosiOrdine = ") + tabella +
                                QStringLiteral(".Posi AND f.OrdineSaldato = 1 AND ");
        const QString questo = QStringLiteral("f.TipoDoc = ? AND f.NumDoc = ? AND f.Anno = ?");
        db.Execute(QStringLiteral("UPDATE ") + tabella +
                       QStringLiteral(" SET OrdineSaldato = 0 WHERE TipoDoc = 'O' AND EXISTS (SELECT 1") + saldate +
                       questo + QStringLiteral(") AND NOT EXISTS (SELECT 1") + saldate + QStringLiteral("NOT (") +
                       questo + QStringLiteral("))"),
                   {cfp, tipoDoc, numero, anno, cfp, tipoDoc, numero, anno});
    }
}

void riapreCommesse(Mdb& db, const QString& tipoDoc, qint32 numero, int anno) {
    const QString usate =
        QStringLiteral(" FROM FattureCli_r f WHERE f.Commessa = Commesse_R.NumDoc AND f.PosiCommessa = "
                       "Commesse_R.Posi AND f.Ut = 1 AND f.CS = 'S' AND ");
    const QString questo = QStringLiteral("f.TipoDoc = ? AND f.NumDoc = ? AND f.Anno = ?");
    db.Execute(QStringLiteral("UPDATE Commesse_R SET Ut = 0 WHERE EXISTS (SELECT 1") + usate + questo +
                   QStringLiteral(") AND NOT EXISTS (SELECT 1") + usate + QStringLiteral("NOT (") + questo +
                   QStringLiteral("))"),
               {tipoDoc, numero, anno, tipoDoc, numero, anno});
}

void commesse(Mdb& db, const RigheDocumento& righe, QStringList& avvisi) {
    // 99999 invoices the job, 88888 moves stock for it outside its plan: neither names a plan row.
    for (const RigaDocumento& r : righe)
        if (r.Commessa != 0 && r.Ut && r.PosiCommessa != 99999 && r.PosiCommessa != 88888)
            marca(db, QStringLiteral("Commesse_R"), QStringLiteral("NumDoc = ? AND Posi = ?"),
                  {r.Commessa, r.PosiCommessa}, QStringLiteral("Ut"), QStringLiteral("la commessa "), r.Commessa,
                  r.PosiCommessa, avvisi);
}

void chiudeCommesse(Mdb& db, RigheDocumento& righe) {
    for (RigaDocumento& r : righe) {
        if (r.Commessa != 0 && !r.statoCommessa.isEmpty())
            db.Execute(QStringLiteral("UPDATE Commesse SET Stato = ? WHERE NumDoc = ?"), {r.statoCommessa, r.Commessa});
        if (r.chiudeCommessa && r.Commessa != 0)
            db.Execute(QStringLiteral("UPDATE Commesse SET Stato = '90' WHERE NumDoc = ?"), {r.Commessa});
        r.chiudeCommessa = false;
        r.statoCommessa.clear();
    }
}

void prezziFornitore(Mdb& db, const RigheDocumento& righe, const QString& fornitore) {
    for (const RigaDocumento& r : righe)
        db.Execute(QStringLiteral("UPDATE Prodottifor_R SET Prezzo = ?, Sc1 = ?, Sc2 = ?, Sc3 = ? WHERE Fornitore = ? "
                                  "AND Cod = ?"),
                   {QVariant::fromValue(r.PrezzoA), QVariant::fromValue(r.Sc1), QVariant::fromValue(r.Sc2),
                    QVariant::fromValue(r.Sc3), fornitore, r.CodiceRiga});
}

void numeriCarico(Mdb& db, RigheDocumento& righe, QStringList& avvisi) {
    qint32 ultimo = -1; // the highest number in use, read at the first load to number
    for (RigaDocumento& r : righe) {
        if (!r.caricoDaNumerare)
            continue;
        const RigaDocumento::CaricoDaNumerare k = *r.caricoDaNumerare;
        r.caricoDaNumerare.reset();
        const QVariantList chiave{k.TipoDoc, k.NumDoc, k.Anno, k.Posi};
        const QString dove = QStringLiteral(" WHERE TipoDoc = ? AND NumDoc = ? AND Anno = ? AND Posi = ? AND CS = 'C'");
        auto rs = db.OpenRecordSet(QStringLiteral("SELECT Progr FROM FattureCli_r") + dove, chiave, true);
        const bool trovato = !rs->Eof();
        qint32 progr = trovato ? rs->value(QStringLiteral("Progr")).toInt() : 0;
        rs->mClose();
        if (!trovato) {
            avvisi << QStringLiteral("attenzione : non trovo più il carico ") + k.TipoDoc + QLatin1Char(' ') +
                          QString::number(k.NumDoc) + QStringLiteral(" posi ") + QString::number(k.Posi) +
                          QStringLiteral("\nla riga viene memorizzata senza riferimento al carico");
            continue;
        }
        if (progr == 0) {
            if (ultimo < 0) {
                auto m = db.OpenRecordSet(QStringLiteral("SELECT MAX(Progr) AS n FROM FattureCli_r"), true);
                ultimo = m->Eof() ? 0 : m->value(QStringLiteral("n")).toInt();
                m->mClose();
            }
            progr = ++ultimo;
            db.Execute(QStringLiteral("UPDATE FattureCli_r SET Progr = ?") + dove, QVariantList{progr} + chiave);
        }
        r.Progr = progr;
    }
}

void numeriLotto(Mdb& db, RigheDocumento& righe) {
    qint32 n = 0;
    {
        auto rs = db.OpenRecordSet(QStringLiteral("SELECT MAX(NL1) AS n FROM FattureCli_r"), true);
        if (!rs->Eof())
            n = rs->value(QStringLiteral("n")).toInt();
        rs->mClose();
    }
    for (RigaDocumento& r : righe)
        if (r.NL1 == 0)
            r.NL1 = ++n;
}

} // namespace documents::aggiornamenti
