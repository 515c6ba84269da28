/*
 * Loads a price list's rows into a vector, checks and changes them there, and stores them again as
 * a whole. The import and the percentage change touch only that vector; the stored list follows
 * when RegoleListini::Salva hands it to the hook that writes the rows ahead of the header. The way
 * back to the items is separate: AggiornaPrezziProdotti updates CodiciRiga directly. campiDi
 * serves both directions, so a price is read from and written to the same columns.
 */
#include "Contabilita/items/RegoleListini.h"

#include "Contabilita/items/Magazzino.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/rows/PosizioniRighe.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"

#include <algorithm>

namespace items {

namespace {

const QString kCampiRiga = QStringLiteral("Num, Posi, CodiceRiga, Prezzo, Sc1, Sc2, Sc3, Prov, CodPrCli, Dt");

// Null or missing becomes zero; a Money passes through unchanged, without a detour through a
// double; the rest is converted as a number.
Money importo(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType().id() == qMetaTypeId<Money>())
        return v.value<Money>();
    return Money::fromDouble(v.toDouble());
}

// Text is cut to its first ten characters, which drops a time that follows the date. Null or text
// in another format gives an invalid date, which scriveRiga stores as null.
QDate data(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString();
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

RigheListino leggeRighe(Mdb& db, const QString& sql, const QVariantList& params) {
    RigheListino righe;
    auto rs = db.OpenRecordSet(sql, params, true);
    // Closes the record set on every way out, an exception included; declared after rs, it is
    // destroyed while the record set still exists.
    struct Chiude {
        mRecordSet& rs;
        ~Chiude() { rs.mClose(); }
    } chiude{*rs};
    for (; !rs->Eof(); rs->MoveNext()) {
        RigaListino r;
        r.num = rs->value(QStringLiteral("Num")).toInt();
        r.Posi = rs->value(QStringLiteral("Posi")).toInt();
        r.CodiceRiga = rs->value(QStringLiteral("CodiceRiga")).toString();
        r.Prezzo = importo(rs->value(QStringLiteral("Prezzo")));
        r.Sc1 = importo(rs->value(QStringLiteral("Sc1")));
        r.Sc2 = importo(rs->value(QStringLiteral("Sc2")));
        r.Sc3 = importo(rs->value(QStringLiteral("Sc3")));
        r.Prov = importo(rs->value(QStringLiteral("Prov")));
        r.CodPrCli = rs->value(QStringLiteral("CodPrCli")).toString();
        r.Dt = data(rs->value(QStringLiteral("Dt")));
        righe.push_back(r);
    }
    return righe;
}

// Inserts the row under list `cod`; `conNum` keeps the row's own number (the scratch table has no counter).
void scriveRiga(Mdb& db, const QString& cod, const RigaListino& r, bool conNum) {
    const QVariant dt = r.Dt.isValid() ? QVariant(r.Dt) : QVariant();
    QVariantList valori{cod,
                        r.Posi,
                        r.CodiceRiga,
                        QVariant::fromValue(r.Prezzo),
                        QVariant::fromValue(r.Sc1),
                        QVariant::fromValue(r.Sc2),
                        QVariant::fromValue(r.Sc3),
                        QVariant::fromValue(r.Prov),
                        r.CodPrCli,
                        dt};
    QString campi = QStringLiteral("Cod, Posi, CodiceRiga, Prezzo, Sc1, Sc2, Sc3, Prov, CodPrCli, Dt");
    QString segni = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
    // Num goes last in columns, placeholders and values alike, because values are matched by
    // position.
    if (conNum) {
        campi += QStringLiteral(", Num");
        segni += QStringLiteral(", ?");
        valori << r.num;
    }
    db.Execute(QStringLiteral("INSERT INTO Listini_R (%1) VALUES (%2)").arg(campi, segni), valori);
}

struct CampiPrezzo {
    const char* prezzo;
    const char* sconto; // nullptr: the price carries no discount
};

// Nessuno yields a null prezzo, which callers test before they touch the database. The discount
// follows the price: Prezzo2 goes with the item's Sc2, yet a list row carries it in its own Sc1.
CampiPrezzo campiDi(PrezzoProdotto p) {
    switch (p) {
    case PrezzoProdotto::Prezzo1:
        return {"Prezzo", "Sc"};
    case PrezzoProdotto::Prezzo2:
        return {"Prezzo2", "Sc2"};
    case PrezzoProdotto::Prezzo3:
        return {"Prezzo3", "Sc3"};
    case PrezzoProdotto::PrezzoIva:
        return {"PrezzoIva", nullptr};
    case PrezzoProdotto::Nessuno:
        break;
    }
    return {nullptr, nullptr};
}

} // namespace

RigheListino LeggeRigheListino(Mdb& db, const QString& cod) {
    return leggeRighe(db, QStringLiteral("SELECT %1 FROM Listini_R WHERE Cod = ? ORDER BY Posi, Num").arg(kCampiRiga),
                      {cod});
}

// The scratch table holds the open list only, so it is emptied without a condition. Each num is
// kept, so a scratch row can still be matched to its row in the vector.
void ScriveRigheLocali(Mdb& locale, const RigheListino& righe) {
    locale.Execute(QStringLiteral("DELETE FROM Listini_R"));
    for (const RigaListino& r : righe)
        scriveRiga(locale, QString(), r, true);
}

qint32 NuovaPosizione(const RigheListino& righe) {
    return rows::PosizioneNuovaRiga(righe);
}

qint32 NuovoNumero(const RigheListino& righe) {
    return rows::NumeroNuovaRiga(righe);
}

// The first failed check decides the message. A row is not compared with itself: editing row 3
// with code AB1 ignores the held row 3, but ab1 on row 5 is a duplicate. With num 0 no row counts
// as the same, so a new row is compared with them all.
quendal::Esito ControllaRigaListino(const RigaListino& riga, const RigheListino& righe) {
    const auto stessa = [&riga](const RigaListino& r) { return riga.num != 0 && r.num == riga.num; };
    if (rows::ControllaPosizioneRiga(riga.num, riga.Posi, righe))
        return quendal::Rifiuto{QStringLiteral("posizione già esistente")};
    if (riga.CodiceRiga.isEmpty())
        return quendal::Rifiuto{QStringLiteral("manca codice prodotto")};
    for (const RigaListino& r : righe)
        if (!stessa(r) && r.CodiceRiga.compare(riga.CodiceRiga, Qt::CaseInsensitive) == 0)
            return quendal::Rifiuto{QStringLiteral("prodotto già inserito")};
    return {};
}

// Codes that differ only in case keep their relative order. B2, a1, C3 become a1 at 10, B2 at 20
// and C3 at 30, whatever positions they had.
void OrdinaPerCodice(RigheListino& righe) {
    std::stable_sort(righe.begin(), righe.end(), [](const RigaListino& a, const RigaListino& b) {
        return a.CodiceRiga.compare(b.CodiceRiga, Qt::CaseInsensitive) < 0;
    });
    qint32 posi = 0;
    for (RigaListino& r : righe)
        r.Posi = posi += 10;
}

QString EtichettaPrezzo(PrezzoProdotto p) {
    switch (p) {
    case PrezzoProdotto::Prezzo1:
        return QStringLiteral("PREZZO 1");
    case PrezzoProdotto::Prezzo2:
        return QStringLiteral("PREZZO 2");
    case PrezzoProdotto::Prezzo3:
        return QStringLiteral("PREZZO 3");
    case PrezzoProdotto::PrezzoIva:
        return QStringLiteral("PREZZO CON IVA");
    case PrezzoProdotto::Nessuno:
        break;
    }
    return {};
}

// Writes nothing to the database. Rows added before a stop stay in `righe` and are counted in the
// result.
int ImportaDaProdotti(Mdb& db, const QString& da, const QString& a, PrezzoProdotto p, RigheListino& righe,
                      const QDate& oggi, const std::function<QChar(const QString&)>& giaPresente) {
    const CampiPrezzo campi = campiDi(p);
    if (!campi.prezzo)
        return 0;
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT * FROM CodiciRiga WHERE Cod >= ? AND Cod <= ? ORDER BY Cod"),
                               {da, a}, true, true);
    struct Chiude {
        mRecordSet& rs;
        ~Chiude() { rs.mClose(); }
    } chiude{*rs};
    // Starts one step back because the loop adds 10 first: with 40 as the highest position the
    // next free one is 50, posi starts at 40 and the new rows get 50, 60, 70.
    qint32 posi = NuovaPosizione(righe) - 10;
    bool segnala = true;
    int aggiunte = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString cod = rs->value(QStringLiteral("Cod")).toString();
        // Rows added during this import are searched too, so two items whose codes differ only in
        // case yield one row.
        const bool presente = std::any_of(righe.begin(), righe.end(), [&cod](const RigaListino& r) {
            return r.CodiceRiga.compare(cod, Qt::CaseInsensitive) == 0;
        });
        if (presente) {
            if (!segnala)
                continue;
            // Any answer other than B or C counts as A: this item is skipped and the next one
            // already present is asked about again.
            const QChar scelta = giaPresente(cod);
            if (scelta == QLatin1Char('C'))
                break;
            if (scelta == QLatin1Char('B'))
                segnala = false;
            continue;
        }
        RigaListino r;
        r.num = NuovoNumero(righe);
        r.Posi = posi += 10;
        r.CodiceRiga = cod;
        r.Prezzo = importo(rs->value(QString::fromLatin1(campi.prezzo)));
        // Only the row's first discount is filled; its Sc2 and Sc3 stay zero, even when price 2 or
        // 3 brings the item's own Sc2 or Sc3.
        if (campi.sconto)
            r.Sc1 = importo(rs->value(QString::fromLatin1(campi.sconto)));
        r.Prov = importo(rs->value(QStringLiteral("Prov")));
        r.Dt = oggi;
        righe.push_back(r);
        ++aggiunte;
    }
    return aggiunte;
}

QString DomandaGiaPresente(const QString& codice) {
    return QStringLiteral("Il prodotto ") + codice +
           QStringLiteral(" esiste già su questo listino e non verrà importato\n\n"
                          "A) Proseguo e segnalo altri prodotti già inseriti\n"
                          "B) Proseguo senza segnalare altri prodotti già inseriti\n"
                          "C) Interrompo l'importazione \n\n"
                          "selezionare A oppure B oppure C");
}

// Blanks around the letter and its case are ignored, so " b " gives B; an empty answer or "AB"
// gives none.
std::optional<QChar> SceltaGiaPresente(const QString& risposta) {
    const QString r = risposta.trimmed().toUpper();
    if (r == QLatin1String("A") || r == QLatin1String("B") || r == QLatin1String("C"))
        return r.at(0);
    return std::nullopt;
}

// A negative percentage lowers the price. With 12.35, 3 and 2 decimals the increase is 0.3705, the
// sum 12.7205 and the result 12.72.
Money PrezzoVariato(Money base, Money percentuale, int decimali) {
    const Money v = base + base.percent(percentuale, Money::Rounding::HalfEven);
    return ledger::Creamov::Arrotonda(v, decimali, 3);
}

// An empty setting counts as five characters, hence 4; "###" gives 2, a single character 0, and
// anything longer than five is held at 4.
int DecimaliPrezzo(const QString& decP) {
    const QString d = decP.isEmpty() ? QStringLiteral("#####") : decP;
    return std::clamp(int(d.size()) - 1, 0, 4);
}

// Changes `righe` only, and leaves discounts alone. From PrezzoAttuale a second run builds on the
// first: 10 raised by 10% becomes 11, then 12.1. From an unchanged cost, repeating the run gives
// the same price.
QStringList VariaPrezzi(Mdb& db, int anno, BaseVariazione base, Money percentuale, int decimali, RigheListino& righe) {
    QStringList senzaCosto;
    std::optional<CostiProdotto> costi;
    if (base == BaseVariazione::CostoUltimo)
        costi.emplace(db, anno);
    for (RigaListino& r : righe) {
        Money b;
        switch (base) {
        case BaseVariazione::PrezzoAttuale:
            b = r.Prezzo;
            break;
        case BaseVariazione::CostoDigitato: {
            auto rs = db.OpenRecordSet(QStringLiteral("SELECT CostoDigitato FROM CodiciRiga WHERE Cod = ?"),
                                       {r.CodiceRiga}, true);
            // Without such an item b stays zero, and the row keeps its price and is reported.
            if (!rs->Eof())
                b = importo(rs->value(QStringLiteral("CostoDigitato")));
            rs->mClose();
            break;
        }
        case BaseVariazione::CostoUltimo:
            b = costi->Calcola(r.CodiceRiga, true).CostoUltimo;
            break;
        case BaseVariazione::Nessuna:
            return senzaCosto;
        }
        // A cost never known is not a price of 0.
        if (base != BaseVariazione::PrezzoAttuale && b.isZero()) {
            senzaCosto << r.CodiceRiga;
            continue;
        }
        r.Prezzo = PrezzoVariato(b, percentuale, decimali);
    }
    return senzaCosto;
}

// An empty list of messages means the update went through without remarks; no value also covers
// Nessuno, for which nothing is attempted.
std::optional<QStringList> AggiornaPrezziProdotti(Globale& ge, Mdb& db, const RigheListino& righe, PrezzoProdotto p) {
    const CampiPrezzo campi = campiDi(p);
    if (!campi.prezzo)
        return std::nullopt;
    quendal::TableLock lock(ge, db, QStringLiteral("CodiciRiga"));
    if (!lock.held())
        return std::nullopt;
    QStringList avvisi;
    const auto avviso = [&avvisi](const QString& m) { avvisi << m; };
    // Column names come from campiDi's fixed texts, never from input. For Prezzo2 the statement
    // sets Prezzo2, then Sc2, and ends with the code; valori must follow that order.
    QString sql = QStringLiteral("UPDATE CodiciRiga SET %1 = ?").arg(QString::fromLatin1(campi.prezzo));
    if (campi.sconto)
        sql += QStringLiteral(", %1 = ?").arg(QString::fromLatin1(campi.sconto));
    sql += QStringLiteral(" WHERE Cod = ?");
    for (const RigaListino& r : righe) {
        // A message about discounts does not stop the row: the price is still written, and for
        // prices 1 to 3 Sc1 too, where a zero replaces the item's discount. Only an item not found
        // is skipped.
        if (!campi.sconto && (!r.Sc1.isZero() || !r.Sc2.isZero() || !r.Sc3.isZero()))
            avviso(QStringLiteral("La riga listino ") + r.CodiceRiga +
                   QStringLiteral(" contiene gli sconti\r\nsull'archivio prodotti il prezzo con iva non prevede lo "
                                  "sconto"));
        else if (campi.sconto && (!r.Sc2.isZero() || !r.Sc3.isZero()))
            avviso(QStringLiteral("La riga listino ") + r.CodiceRiga +
                   QStringLiteral(" contiene più di uno sconto\r\nsull'archivio prodotti viene preso in "
                                  "considerazione solo lo sconto 1"));
        if (!ge.Esiste(db, QStringLiteral("CodiciRiga"), QStringLiteral("Cod"), r.CodiceRiga)) {
            avviso(QStringLiteral("non trovo il codice ") + r.CodiceRiga + QStringLiteral(" sull'archivio prodotti"));
            continue;
        }
        QVariantList valori{QVariant::fromValue(r.Prezzo)};
        if (campi.sconto)
            valori << r.Sc1.toDouble(); // the item's discounts are plain numbers
        valori << r.CodiceRiga;
        db.Execute(sql, valori);
    }
    lock.commit();
    return avvisi;
}

QString SorgenteClientiListino() {
    return QStringLiteral("SELECT Listino, Cod, RagSoc1, RagSoc2, Pseudonimo FROM Clienti WHERE Listino = ? "
                          "AND Listino <> '' ORDER BY Cod");
}

// Both questions come before the single UPDATE, so a no to either leaves the customer as it was
// and returns a refusal without text. The same list in another case, L1 for l1, raises no
// question.
quendal::Esito AssegnaListino(Globale& ge, Mdb& db, const QString& listino, const QString& cliente,
                              const std::function<bool(const QString&)>& chiede) {
    if (listino.isEmpty())
        return quendal::Rifiuto{QStringLiteral("impostare un codice listino")};
    if (cliente.isEmpty())
        return quendal::Rifiuto{QStringLiteral("impostare un codice cliente")};
    const QString attuale =
        ge.RicTabN(db, QStringLiteral("clienti"), QStringLiteral("cod"), cliente, QStringLiteral("listino")).toString();
    if (!attuale.isEmpty() && attuale.compare(listino, Qt::CaseInsensitive) != 0 &&
        !chiede(QStringLiteral("Al cliente ") + cliente + QStringLiteral(" è già associato il listino ") + attuale +
                QStringLiteral("\r\nsostituisco")))
        return quendal::Rifiuto{};
    const int prezzi =
        ge.RicTabN(db, QStringLiteral("clienti"), QStringLiteral("cod"), cliente, QStringLiteral("Prezzi123")).toInt();
    if (prezzi != 0 && !chiede(QStringLiteral("Sul cliente ") + cliente + QStringLiteral(" è già inserito il prezzo ") +
                               QString::number(prezzi) + QStringLiteral(" dell'archivio prodotti \r\nsostituisco")))
        return quendal::Rifiuto{};
    db.Execute(QStringLiteral("UPDATE Clienti SET Listino = ?, Prezzi123 = 0 WHERE Cod = ?"), {listino, cliente});
    return {};
}

// Prezzi123 is left alone, so a price choice that AssegnaListino cleared does not come back.
void TogliListino(Mdb& db, const QString& cliente) {
    db.Execute(QStringLiteral("UPDATE Clienti SET Listino = '' WHERE Cod = ?"), {cliente});
}

// ---- the list

RegoleListini::RegoleListini(Globale& ge, Mdb& db) : RegoleCodici(ge, db, QStringLiteral("Listini")) {}

quendal::Esito RegoleListini::Salva(const windows::Scheda& memorizzata, const windows::Scheda& digitata,
                                    const RigheListino& righe, const std::function<void()>& scriveIntestazione) {
    // Must precede salva: primaDellaScrittura has no parameter for the rows and takes them from
    // righe_.
    setRighe(righe);
    return salva(memorizzata, digitata, scriveIntestazione);
}

// Rows are removed under the stored code and inserted under the typed one, so renaming L1 to L2
// moves them along. They are inserted without num, hence the numbers the table gives them need not
// survive a save.
void RegoleListini::primaDellaScrittura(const windows::Scheda& memorizzata, const windows::Scheda& digitata) {
    // The rows go first: should they fail, the header is still being edited and nothing stored has changed.
    const QString prima = codiceDi(memorizzata);
    // A list not stored yet has no previous code, and so no rows to remove.
    if (!prima.isEmpty())
        db_.Execute(QStringLiteral("DELETE FROM Listini_R WHERE Cod = ?"), {prima});
    const QString cod = codiceDi(digitata);
    for (const RigaListino& r : righe_)
        scriveRiga(db_, cod, r, false);
}

// Uses the stored code, not one being typed, since the rows were saved under it; otherwise they
// would outlive their header.
void RegoleListini::dopoCancellazione(const windows::Scheda& memorizzata) {
    db_.Execute(QStringLiteral("DELETE FROM Listini_R WHERE Cod = ?"), {codiceDi(memorizzata)});
}

} // namespace items
