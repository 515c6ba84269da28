// Lot balances, the barcode readers' lot check and the lot picker's confirmation.
#include "Contabilita/documents/Lotti.h"

#include "Contabilita/documents/Documento.h"
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

#include <algorithm>

namespace documents {

namespace {

bool stessoCodice(const QString& a, const QString& b) {
    return items::ChiaveCodice(a) == items::ChiaveCodice(b);
}

// The loads of `prodotto` that are lots, optionally only those of one lot text or one warehouse.
std::vector<SaldoLotto> carichi(Mdb& db, const QString& prodotto, const QString* lotto, const QString& mag) {
    QString sql = QStringLiteral(
        "SELECT NL1, Mag, Dt, Lotto, DtScad, Quantita, Importo FROM FattureCli_r WHERE CodiceRiga = ? AND "
        "NL1 <> 0 AND CS = 'C' AND TipoDoc <> 'EI'");
    QVariantList p{prodotto};
    if (lotto) {
        sql += QStringLiteral(" AND Lotto = ?");
        p << *lotto;
    }
    if (!mag.isEmpty()) {
        sql += QStringLiteral(" AND Mag = ?");
        p << mag;
    }
    sql += QStringLiteral(" ORDER BY Dt, NL1");
    std::vector<SaldoLotto> lotti;
    auto rs = db.OpenRecordSet(sql, p, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        SaldoLotto l;
        l.CodiceRiga = prodotto;
        l.NL1 = rs->value(QStringLiteral("NL1")).toInt();
        l.Mag = rs->value(QStringLiteral("Mag")).toString();
        l.Lotto = rs->value(QStringLiteral("Lotto")).toString();
        const QDate scad = rs->value(QStringLiteral("DtScad")).toDate();
        l.DtScad = scad.isValid() ? scad : Globale::Dt010180();
        l.Dt = rs->value(QStringLiteral("Dt")).toDate();
        l.Carico = ValoreImporto(rs->value(QStringLiteral("Quantita")));
        if (!l.Carico.isZero())
            l.Costo = ValoreImporto(rs->value(QStringLiteral("Importo"))).dividedBy(l.Carico);
        lotti.push_back(l);
    }
    rs->mClose();
    return lotti;
}

// What has been drawn from the lot: stored unloads of other documents, and this document's work rows.
Money scarico(const Documento& doc, Mdb& db, const QString& prodotto, qint32 nl1) {
    QString sql =
        QStringLiteral("SELECT SUM(Quantita) FROM FattureCli_r WHERE CS = 'S' AND NL2 = ? AND CodiceRiga = ?");
    QVariantList p{nl1, prodotto};
    if (doc.numeroMemorizzato() != 0) {
        sql += QStringLiteral(" AND NOT (TipoDoc = ? AND NumDoc = ? AND Anno = ?)");
        p << doc.tipo().Cod << doc.numeroMemorizzato() << doc.ge().Anno;
    }
    auto rs = db.OpenRecordSet(sql, p, true);
    Money s = rs->Eof() ? Money() : ValoreImporto(rs->mFields().Item(0).Value());
    rs->mClose();
    if (doc.campo(QStringLiteral("CS")).toString().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
        for (const RigaDocumento& r : doc.righe())
            if (r.NL2 == nl1 && stessoCodice(r.CodiceRiga, prodotto))
                s = s + r.Quantita;
    return s;
}

void saldo(const Documento& doc, SaldoLotto& l) {
    l.Scarico = scarico(doc, doc.db(), l.CodiceRiga, l.NL1);
    l.Rimanenza = l.Carico - l.Scarico;
}

QString numero(Money q) {
    return paymentterms::ImportoTesto(q);
}

} // namespace

Money ValoreImporto(const QVariant& v) {
    if (v.metaType().id() == qMetaTypeId<Money>())
        return v.value<Money>();
    return v.isNull() ? Money() : Money::fromDouble(v.toDouble());
}

std::vector<SaldoLotto> ElencaLotti(const Documento& doc, const QString& prodotto, const QString& mag,
                                    bool ancheEsauriti) {
    std::vector<SaldoLotto> lotti = carichi(doc.db(), prodotto.toUpper(), nullptr, mag);
    for (SaldoLotto& l : lotti)
        saldo(doc, l);
    if (!ancheEsauriti)
        std::erase_if(lotti, [](const SaldoLotto& l) { return l.Scarico >= l.Carico; });
    return lotti;
}

QString ParolaLotto(Globale& ge) {
    const QString p = ge.readinifile(QStringLiteral("config"), QStringLiteral("LottoN"), ge.dbx);
    return p.isEmpty() ? QStringLiteral("Lotto N.") : p;
}

QString TestoLotto(const SaldoLotto& l) {
    if (!l.DtScad.isValid() || l.DtScad == Globale::Dt010180())
        return l.Lotto;
    return l.Lotto + QStringLiteral(" scad. ") + l.DtScad.toString(QStringLiteral("dd/MM/yyyy"));
}

quendal::Esito ControllaLottoScarico(Documento& doc, const QString& prodotto, const QString& lotto, Money quantita,
                                     const QString& parola) {
    if (quantita.isZero())
        return quendal::Rifiuto{QStringLiteral("prodotto ") + prodotto + QStringLiteral(" quantità=0 (zero)")};
    const QString p = prodotto.toUpper();
    std::vector<SaldoLotto> lotti = carichi(doc.db(), p, &lotto, QString());
    if (lotti.empty())
        return quendal::Rifiuto{QStringLiteral("prodotto ") + p + QStringLiteral(" q.") + numero(quantita) +
                                QStringLiteral("\r\nLotto=") + lotto + QStringLiteral(" non esistente")};
    // Several loads may share a lot text: the row draws on the first that covers it.
    const SaldoLotto* scelto = nullptr;
    for (SaldoLotto& l : lotti) {
        saldo(doc, l);
        if (l.Rimanenza >= quantita) {
            scelto = &l;
            break;
        }
    }
    if (scelto == nullptr) {
        Money massimo = lotti.front().Rimanenza;
        for (const SaldoLotto& l : lotti)
            massimo = std::max(massimo, l.Rimanenza);
        if (massimo <= Money())
            return quendal::Rifiuto{QStringLiteral("prodotto ") + p + QStringLiteral("\r\nLotto=") + lotto +
                                    QStringLiteral("\r\n esaurito")};
        return quendal::Rifiuto{QStringLiteral("prodotto ") + p + QStringLiteral("\r\nLotto=") + lotto +
                                QStringLiteral("\r\n quantita ") + numero(quantita) +
                                QStringLiteral(" superiore alla riamenza del lotto ") + numero(massimo)};
    }
    RigaDocumento& r = doc.rigaAperta();
    r.Descrizione += QStringLiteral("\r\n") + parola + QLatin1Char(' ') + TestoLotto(*scelto);
    r.NL2 = scelto->NL1;
    return std::nullopt;
}

bool PuoForzareLotto(const Globale& ge) {
    return ge.Diritti >= 99;
}

quendal::Esito ConfermaSceltaLotto(Documento& doc, const SceltaLotto& scelta, bool puoForzare,
                                   const std::function<bool(const QString& domanda)>& conferma) {
    if (scelta.quantita.isZero())
        return quendal::Rifiuto{QStringLiteral("impostare quantità")};
    if (scelta.prodotto.isEmpty())
        return quendal::Rifiuto{QStringLiteral("impostare codice prodotto")};
    // The balance again, as the list may be stale by now.
    SaldoLotto lotto = scelta.lotto;
    saldo(doc, lotto);
    if (lotto.Rimanenza < scelta.quantita) {
        if (!puoForzare)
            return quendal::Rifiuto{QStringLiteral("quantità superiore alla rimanenza del lotto (") +
                                    numero(lotto.Rimanenza) + QStringLiteral(")")};
        if (!conferma || !conferma(kDomandaOltreRimanenza))
            return quendal::Rifiuto{QString()};
    }
    doc.impostaProdotto(scelta.prodotto.toUpper());
    RigaDocumento& r = doc.rigaAperta();
    r.Descrizione = doc.ge()
                        .RicTabN(doc.db(), QStringLiteral("CodiciRiga"), QStringLiteral("Cod"), scelta.prodotto,
                                 QStringLiteral("Descrizione"))
                        .toString() +
                    QStringLiteral("\r\n") + scelta.parola + QLatin1Char(' ') + TestoLotto(lotto);
    r.Quantita = scelta.quantita;
    r.NL2 = lotto.NL1;
    doc.aggiornaImporto();
    return std::nullopt;
}

} // namespace documents
