// Lot balances, the barcode readers' lot check and the lot picker's confirmation.
#include "Contabilita/documents/Lotti.h"

#include "Contabilita/documents/Documento.h"
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Corvasto/Connection.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Corvasto/merrore.h"
#include "Globale/Globale.h"

#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace documents {

namespace {

// The stored rows of the open document give way to its work rows.
QString fuoriDocumento(const Documento& doc, QVariantList& p, const QString& alias) {
    if (doc.numeroMemorizzato() == 0)
        return QString();
    p << doc.tipo().Cod << doc.numeroMemorizzato() << doc.ge().Anno;
    return QStringLiteral(" AND NOT (") + alias + QStringLiteral("TipoDoc = ? AND ") + alias +
           QStringLiteral("NumDoc = ? AND ") + alias + QStringLiteral("Anno = ?)");
}

// The rows that draw on a lot: the unloads naming it.
const char* const kScarichi = "CS = 'S'";

// What the open document's work rows draw from the lot: nothing unless the document unloads, as its save stores them.
Money scaricoDocumento(const Documento& doc, qint32 nl1) {
    Money s;
    if (doc.campo(QStringLiteral("CS")).toString().compare(ledger::kScarico, Qt::CaseInsensitive) != 0)
        return s;
    for (const RigaDocumento& r : doc.righe())
        if (r.NL2 == nl1)
            s = s + r.Quantita;
    return s;
}

// The rows of a statement read straight through, each made by `riga`: no recordset is built for rows read once. A
// text run again and again (`ripetuta`) stays prepared on the connection.
template <class F>
auto leggiRighe(Mdb& db, const QString& sql, const QVariantList& p, F riga, bool ripetuta = true)
    -> std::vector<decltype(riga(nullptr))> {
    const QString site = QStringLiteral("LOTTI");
    std::vector<decltype(riga(nullptr))> righe;
    merrore::guard([&] {
        righe.clear(); // read again from the start when a busy file was waited for
        const auto leggi = [&](corvasto::Statement& st) {
            st.bind(p);
            while (st.step())
                righe.push_back(riga(st.handle()));
        };
        if (ripetuta) {
            leggi(*db.db()->reuse(db.qualify(sql), site));
        } else {
            corvasto::Statement st = db.db()->prepare(db.qualify(sql), site);
            leggi(st);
        }
    });
    return righe;
}

// A quantity or amount column, as the engine stores it; Null is 0.
Money importo(sqlite3_stmt* h, int i) {
    return corvasto::storedMoney(sqlite3_column_double(h, i));
}

QString testo(sqlite3_stmt* h, int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(h, i));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(h, i)) : QString();
}

// A stored day, read here rather than by SQLite's date functions: the "yyyy-MM-dd" text dates are stored as, with
// or without a time after it; any other text as the database library reads it, a number as a Julian day. Null, or
// no day, is no date.
QDate giorno(sqlite3_stmt* h, int i) {
    switch (sqlite3_column_type(h, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return QDate::fromJulianDay(static_cast<qint64>(std::floor(sqlite3_column_double(h, i) + 0.5)));
    default:
        break;
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(h, i));
    const int n = sqlite3_column_bytes(h, i);
    const auto cifre = [t](int da, int quante) {
        int v = 0;
        for (int k = da; k < da + quante; ++k) {
            if (t[k] < '0' || t[k] > '9')
                return -1;
            v = v * 10 + (t[k] - '0');
        }
        return v;
    };
    if ((n == 10 || (n == 19 && t[10] == ' ')) && t[4] == '-' && t[7] == '-') {
        const int a = cifre(0, 4), m = cifre(5, 2), g = cifre(8, 2);
        if (a >= 0 && m >= 0 && g >= 0 && QDate::isValid(a, m, g))
            return QDate(a, m, g);
    }
    return corvasto::dateValue(QString::fromUtf8(t, n)).toDate();
}

// The loads that are lots of each of `prodotti` with what stored rows drew from each, optionally only those of one
// lot text or one warehouse; per item, in the order of `prodotti`, its lots in the order they were loaded. One
// statement for all the items: every statement read outside a transaction takes the file again. The item's index
// serves it ("+" keeps the side's index, which would scan every load of the year for each item, out of the plan).
// The rows are put in order here: SQLite's sorter costs more than the sort of an item's few lots.
std::vector<std::vector<SaldoLotto>> carichi(const Documento& doc, const QStringList& prodotti, const QString* lotto,
                                             const QString& mag) {
    // Each item once, as the code's collation tells items apart: items it takes for one share their rows.
    QHash<QString, size_t> posto;
    QStringList chiavi;
    std::vector<size_t> postoDi; // per item asked
    for (const QString& p : prodotti) {
        const QString k = items::ChiaveCodice(p);
        auto it = posto.constFind(k);
        if (it == posto.cend()) {
            it = posto.insert(k, static_cast<size_t>(chiavi.size()));
            chiavi << k;
        }
        postoDi.push_back(*it);
    }
    std::vector<std::vector<SaldoLotto>> perPosto(static_cast<size_t>(chiavi.size()));
    const bool uno = chiavi.size() == 1;
    constexpr qsizetype PerLettura = 500; // well below SQLite's limit of bound values
    for (qsizetype da = 0; da < chiavi.size(); da += PerLettura) {
        const QStringList gruppo = chiavi.mid(da, PerLettura);
        QVariantList p;
        QString sql = QStringLiteral("SELECT l.NL1, l.Mag, l.Dt, l.Lotto, l.DtScad, l.Quantita, l.Importo, ") +
                      SqlScaricatoDalLotto(QStringLiteral("l.NL1"), fuoriDocumento(doc, p, QStringLiteral("u."))) +
                      QStringLiteral(", l.CodiceRiga FROM FattureCli_r l WHERE l.CodiceRiga ");
        if (uno) {
            sql += QStringLiteral("= ?");
        } else {
            QStringList segni(gruppo.size(), QStringLiteral("?"));
            sql += QStringLiteral("IN (") + segni.join(u',') + u')';
        }
        for (const QString& k : gruppo)
            p << k;
        sql += QStringLiteral(" AND l.NL1 <> 0 AND +l.CS = 'C' AND l.TipoDoc <> 'EI'");
        if (lotto) {
            sql += QStringLiteral(" AND l.Lotto = ?");
            p << *lotto;
        }
        if (!mag.isEmpty()) {
            sql += QStringLiteral(" AND l.Mag = ?");
            p << mag;
        }
        // The rows come by the item's index, an item's rows together: the code is looked up only where it changes.
        QByteArray codice;
        size_t postoCodice = 0;
        auto righe = leggiRighe(
            doc.db(), sql, p,
            [&](sqlite3_stmt* h) {
                SaldoLotto l;
                l.NL1 = sqlite3_column_int(h, 0);
                l.Mag = testo(h, 1);
                l.Dt = giorno(h, 2);
                l.Lotto = testo(h, 3);
                const QDate scad = giorno(h, 4);
                l.DtScad = scad.isValid() ? scad : Globale::Dt010180();
                l.Carico = importo(h, 5);
                if (!l.Carico.isZero())
                    l.Costo = importo(h, 6).dividedBy(l.Carico);
                l.Scarico = importo(h, 7) + scaricoDocumento(doc, l.NL1);
                l.Rimanenza = l.Carico - l.Scarico;
                if (!uno) {
                    const QByteArrayView c(reinterpret_cast<const char*>(sqlite3_column_text(h, 8)),
                                           sqlite3_column_bytes(h, 8));
                    if (c != codice) {
                        codice = c.toByteArray();
                        postoCodice = posto.value(items::ChiaveCodice(QString::fromUtf8(codice)), perPosto.size());
                    }
                }
                return std::pair(postoCodice, std::move(l));
            },
            uno); // a text of several items is made for this reading only
        for (auto& [k, l] : righe)
            if (k < perPosto.size()) // always, as the collation matched the code
                perPosto[k].push_back(std::move(l));
    }
    // A load of no date first, as SQL orders a Null.
    for (std::vector<SaldoLotto>& lotti : perPosto)
        std::stable_sort(lotti.begin(), lotti.end(), [](const SaldoLotto& a, const SaldoLotto& b) {
            if (a.Dt != b.Dt)
                return a.Dt < b.Dt;
            return a.NL1 < b.NL1;
        });
    std::vector<int> usi(perPosto.size());
    for (size_t k : postoDi)
        ++usi[k];
    std::vector<std::vector<SaldoLotto>> perProdotto(static_cast<size_t>(prodotti.size()));
    for (qsizetype i = 0; i < prodotti.size(); ++i) {
        const size_t k = postoDi[static_cast<size_t>(i)];
        std::vector<SaldoLotto>& lotti = perProdotto[static_cast<size_t>(i)];
        lotti = --usi[k] == 0 ? std::move(perPosto[k]) : perPosto[k];
        for (SaldoLotto& l : lotti)
            l.CodiceRiga = prodotti[i];
    }
    return perProdotto;
}

void saldo(const Documento& doc, SaldoLotto& l) {
    QVariantList p{l.NL1};
    const QString sql = QStringLiteral("SELECT SUM(Quantita) FROM FattureCli_r WHERE NL2 = ? AND ") +
                        QLatin1String(kScarichi) + fuoriDocumento(doc, p, QString());
    auto rs = doc.db().OpenRecordSet(sql, p, true);
    l.Scarico =
        (rs->Eof() ? Money() : ledger::ValoreImporto(rs->mFields().Item(0).Value())) + scaricoDocumento(doc, l.NL1);
    rs->mClose();
    l.Rimanenza = l.Carico - l.Scarico;
}

QString numero(Money q) {
    return paymentterms::ImportoTesto(q);
}

} // namespace

std::vector<std::pair<qint32, Money>> ScaricatoDaiLottiDi(Mdb& db, const QString& prodotto, const QString& mag) {
    QVariantList p{prodotto.toUpper()};
    QString sql = QStringLiteral("SELECT l.NL1, ") + SqlScaricatoDalLotto(QStringLiteral("l.NL1")) +
                  QStringLiteral(" FROM FattureCli_r l WHERE l.CodiceRiga = ? AND l.NL1 <> 0 AND +l.CS = 'C' AND "
                                 "l.TipoDoc <> 'EI'");
    if (!mag.isEmpty()) {
        sql += QStringLiteral(" AND l.Mag = ?");
        p << mag;
    }
    return leggiRighe(db, sql, p, [](sqlite3_stmt* h) { return std::pair(sqlite3_column_int(h, 0), importo(h, 1)); });
}

QHash<qint64, Money> ScaricatoDaiLotti(Mdb& db, const QList<qint64>& lotti) {
    QHash<qint64, Money> out;
    if (lotti.isEmpty())
        return out;
    QVariantList p;
    QStringList segni;
    for (qint64 nl1 : lotti) {
        p << nl1;
        segni << QStringLiteral("?");
    }
    // The text changes with the number of lots: prepared for this reading only.
    const auto righe = leggiRighe(
        db,
        QStringLiteral("SELECT NL2, SUM(Quantita) FROM FattureCli_r WHERE NL2 IN (") + segni.join(u',') +
            QStringLiteral(") AND ") + QLatin1String(kScarichi) + QStringLiteral(" GROUP BY NL2"),
        p, [](sqlite3_stmt* h) { return std::pair(sqlite3_column_int64(h, 0), importo(h, 1)); }, false);
    for (const auto& [nl1, scaricato] : righe)
        out.insert(nl1, scaricato);
    return out;
}

QString SqlScaricatoDalLotto(const QString& nl1, const QString& altro) {
    return QStringLiteral("(SELECT SUM(u.Quantita) FROM FattureCli_r u WHERE u.NL2 = ") + nl1 +
           QStringLiteral(" AND u.") + QLatin1String(kScarichi) + altro + u')';
}

Money ScaricatoDalLotto(Mdb& db, qint64 nl1) {
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT SUM(Quantita) FROM FattureCli_r WHERE NL2 = ? AND ") +
                                   QLatin1String(kScarichi),
                               {nl1}, true);
    const Money m = rs->Eof() ? Money() : ledger::ValoreImporto(rs->mFields().Item(0).Value());
    rs->mClose();
    return m;
}

std::vector<SaldoLotto> ElencaLotti(const Documento& doc, const QString& prodotto, const QString& mag,
                                    bool ancheEsauriti) {
    std::vector<SaldoLotto> lotti = std::move(carichi(doc, {prodotto.toUpper()}, nullptr, mag).front());
    if (!ancheEsauriti)
        std::erase_if(lotti, [](const SaldoLotto& l) { return l.Scarico >= l.Carico; });
    return lotti;
}

std::vector<std::vector<SaldoLotto>> ElencaLottiDi(const Documento& doc, const QStringList& prodotti,
                                                   const QString& mag) {
    QStringList codici;
    for (const QString& p : prodotti)
        codici << p.toUpper();
    return carichi(doc, codici, nullptr, mag);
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
    std::vector<SaldoLotto> lotti = std::move(carichi(doc, {p}, &lotto, QString()).front());
    if (lotti.empty())
        return quendal::Rifiuto{QStringLiteral("prodotto ") + p + QStringLiteral(" q.") + numero(quantita) +
                                QStringLiteral("\r\nLotto=") + lotto + QStringLiteral(" non esistente")};
    // Several loads may share a lot text: the row draws on the first that covers it.
    const SaldoLotto* scelto = nullptr;
    for (SaldoLotto& l : lotti) {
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
