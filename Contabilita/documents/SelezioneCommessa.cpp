// The row filled from a job.
#include "Contabilita/documents/SelezioneCommessa.h"

#include "Contabilita/documents/Lotti.h"
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/ledger/Codici.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

namespace documents {

// Leaves closed jobs out by comparing stato with ledger::kCommessaChiusa, passed as a parameter.
Query QueryCommesse(bool ancheChiuse) {
    if (ancheChiuse)
        return {QStringLiteral("SELECT * FROM ZCOMMESSE"), {}};
    return {QStringLiteral("SELECT * FROM ZCOMMESSE WHERE stato <> ?"), {ledger::kCommessaChiusa.toString()}};
}

// The checks and the question come before the first change to the open row, so a refusal leaves it
// as it was. Invoicing fills the row and returns early; the two movement modes share the rest and
// differ only in the price.
quendal::Esito ConfermaCommessa(Documento& doc, ModoCommessa modo, const SceltaCommessa& s,
                                const std::function<bool(const QString&)>& chiede) {
    if (s.commessa == 0)
        return quendal::Rifiuto{QStringLiteral("impostare una commessa")};
    auto rs = doc.db().OpenRecordSet(
        QStringLiteral("SELECT RifInt, Riferim, DescrFatt, Q, Prezzo FROM Commesse WHERE NumDoc = ?"), {s.commessa},
        true);
    // The fields are copied out before the record set is closed, with empty values standing in
    // when the job does not exist; that case is refused just below with the same text as job 0.
    const bool trovata = !rs->Eof();
    const QString rifInt = trovata ? rs->value(QStringLiteral("RifInt")).toString() : QString();
    const QString riferim = trovata ? rs->value(QStringLiteral("Riferim")).toString() : QString();
    const QString descrFatt = trovata ? rs->value(QStringLiteral("DescrFatt")).toString() : QString();
    const Money q = trovata ? ledger::ValoreImporto(rs->value(QStringLiteral("Q"))) : Money();
    const Money prezzo = trovata ? ledger::ValoreImporto(rs->value(QStringLiteral("Prezzo"))) : Money();
    rs->mClose();
    if (!trovata)
        return quendal::Rifiuto{QStringLiteral("impostare una commessa")};

    if (modo == ModoCommessa::Fatturare) {
        QString testo;
        if (!riferim.isEmpty())
            testo += riferim + QStringLiteral(" \r\n");
        if (!rifInt.isEmpty())
            testo += rifInt + QStringLiteral(" \r\n");
        testo += descrFatt;
        // A job of one piece is invoiced in parts: what its invoicing rows already took is left out.
        Money resta = prezzo;
        // For one piece priced 1000 with 300 on earlier invoicing rows, 700 is proposed. Any other
        // quantity keeps the full price. The query is an aggregate and so returns a row even with
        // no match; SUM is then null, which is why the count is tested first.
        if (q == Money::fromUnits(1)) {
            auto f = doc.db().OpenRecordSet(
                QStringLiteral("SELECT COUNT(*) AS n, SUM(Importo) AS fatturato FROM FattureCli_r WHERE Commessa = ? "
                               "AND PosiCommessa = ?"),
                {s.commessa, kPosiFatturaCommessa}, true);
            if (f->value(QStringLiteral("n")).toInt() > 0)
                resta = prezzo - ledger::ValoreImporto(f->value(QStringLiteral("fatturato")));
            f->mClose();
        }
        RigaDocumento& r = doc.rigaAperta();
        // An invoicing row names no item, so a code left from earlier input is removed.
        r.CodiceRiga.clear();
        r.Descrizione = testo.left(255);
        r.Quantita = q;
        r.Prezzo = resta;
        r.Commessa = s.commessa;
        // This marker is what the sum above selects on: once stored, the row counts as already
        // invoiced the next time the job is picked.
        r.PosiCommessa = kPosiFatturaCommessa;
        r.chiudeCommessa = s.chiude;
        doc.aggiornaImporto();
        return std::nullopt;
    }

    if (s.prodotto.isEmpty() && !chiede(QStringLiteral("non è stato selezionato un prodotto\r\nsi potrà inserirne la "
                                                       "descrizione sul documento\r\nproseguo")))
        return quendal::Rifiuto{};
    // For job 45 with RifInt A12 this gives "Ns.Commessa A12(45)".
    const QString rif =
        QStringLiteral("Ns.Commessa ") + rifInt + QLatin1Char('(') + QString::number(s.commessa) + QLatin1Char(')');
    // The item is looked up as when typed: the row takes its data.
    if (s.prodotto.isEmpty())
        doc.rigaAperta().CodiceRiga.clear();
    else
        doc.impostaProdotto(s.prodotto);
    RigaDocumento& r = doc.rigaAperta();
    // An unload is valued at cost: the item's last cost, or CostoDigitato from its record when
    // that is zero. The discounts are cleared so that they do not lower the cost. A load, or a
    // movement without an item, keeps the price and discounts already in the row.
    if (modo == ModoCommessa::Scarico && !s.prodotto.isEmpty()) {
        Money costo = items::CostiProdotto(doc.db(), doc.ge().Anno).Calcola(s.prodotto).CostoUltimo;
        if (costo.isZero())
            costo =
                ledger::ValoreImporto(doc.ge().RicTabN(doc.db(), QStringLiteral("CodiciRiga"), QStringLiteral("cod"),
                                                       s.prodotto, QStringLiteral("CostoDigitato")));
        r.Prezzo = costo;
        r.Sc1 = r.Sc2 = r.Sc3 = Money();
    }
    const QString descrizione = s.prodotto.isEmpty()
                                    ? QStringLiteral("Inserire qui la descrizione")
                                    : doc.ge()
                                          .RicTabN(doc.db(), QStringLiteral("CodiciRiga"), QStringLiteral("Cod"),
                                                   s.prodotto, QStringLiteral("Descrizione"))
                                          .toString();
    // Replaces the whole description, including any text set with the item, and puts the job
    // reference on its own line. Without an item, a prompt for the user to overwrite takes the
    // place of the item's description.
    r.Descrizione = descrizione + QStringLiteral("\r\n") + rif;
    r.Commessa = s.commessa;
    // Being different from the invoicing marker, this one keeps stock movements out of the amount
    // already invoiced for the job.
    r.PosiCommessa = kPosiMovimentoCommessa;
    doc.aggiornaImporto();
    return std::nullopt;
}

} // namespace documents
