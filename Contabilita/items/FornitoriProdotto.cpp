/*
 * Moves an item's supplier rows between the company database, memory and a local scratch copy, and
 * checks a row against the others. LeggeFornitori loads them, ScriveFornitoriLocali rebuilds the
 * scratch copy from the rows in memory, and SchedeFornitori turns them into column maps for the
 * save. The scratch copy has to be made by ApreFornitoriLocali first, because writing to it needs
 * the added name column.
 */
#include "Contabilita/items/FornitoriProdotto.h"

#include "Contabilita/items/Magazzino.h"
#include "Contabilita/rows/PosizioniRighe.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

#include <algorithm>

namespace items {

namespace {

// A null amount becomes zero. A value that is already Money is returned as it is, without a trip
// through double that could disturb its decimals.
Money importo(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType().id() == qMetaTypeId<Money>())
        return v.value<Money>();
    return Money::fromDouble(v.toDouble());
}

} // namespace

RigheFornitori LeggeFornitori(Mdb& db, const QString& cod) {
    RigheFornitori righe;
    // num settles the order of rows with the same Posi, so repeated loads list them alike.
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT num, Posi, Fornitore, Codprfor, Descrizione, Prezzo, Sc1, Sc2, "
                                              "Sc3 FROM Prodottifor_R WHERE Cod = ? ORDER BY Posi, num"),
                               {cod}, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        RigaFornitore r;
        r.num = rs->value(QStringLiteral("num")).toInt();
        r.Posi = rs->value(QStringLiteral("Posi")).toInt();
        r.Fornitore = rs->value(QStringLiteral("Fornitore")).toString();
        r.Codprfor = rs->value(QStringLiteral("Codprfor")).toString();
        r.Descrizione = rs->value(QStringLiteral("Descrizione")).toString();
        r.Prezzo = importo(rs->value(QStringLiteral("Prezzo")));
        r.Sc1 = importo(rs->value(QStringLiteral("Sc1")));
        r.Sc2 = importo(rs->value(QStringLiteral("Sc2")));
        r.Sc3 = importo(rs->value(QStringLiteral("Sc3")));
        righe.push_back(r);
    }
    rs->mClose();
    return righe;
}

// The maps carry neither num nor Cod, so the code that writes them must supply the item code
// itself.
QList<QVariantMap> SchedeFornitori(const RigheFornitori& righe) {
    QList<QVariantMap> schede;
    for (const RigaFornitore& r : righe)
        schede.append({{QStringLiteral("Posi"), r.Posi},
                       {QStringLiteral("Fornitore"), r.Fornitore},
                       {QStringLiteral("Codprfor"), r.Codprfor},
                       {QStringLiteral("Descrizione"), r.Descrizione},
                       {QStringLiteral("Prezzo"), QVariant::fromValue(r.Prezzo)},
                       {QStringLiteral("Sc1"), QVariant::fromValue(r.Sc1)},
                       {QStringLiteral("Sc2"), QVariant::fromValue(r.Sc2)},
                       {QStringLiteral("Sc3"), QVariant::fromValue(r.Sc3)}});
    return schede;
}

std::unique_ptr<Mdb> ApreFornitoriLocali(Globale& ge, Mdb& ditta, const QString& percorsoLocale) {
    ditta.CreaRs(percorsoLocale, QStringLiteral("Prodottifor_R"), QStringLiteral("Cod"));
    auto locale = ge.E().OpenDatabase(percorsoLocale, &ge);
    // Needs the table CreaRs has just made. RagSoc1 is named by both the insert and the grid's
    // query, which would fail without it.
    locale->Execute(QStringLiteral("ALTER TABLE Prodottifor_R ADD COLUMN RagSoc1 TEXT(60) COLLATE NOCASE"));
    return locale;
}

void ScriveFornitoriLocali(Mdb& locale, Mdb& ditta, const QString& cod, const RigheFornitori& righe) {
    locale.Execute(QStringLiteral("DELETE FROM Prodottifor_R"));
    for (const RigaFornitore& r : righe) {
        auto rs = ditta.OpenRecordSet(QStringLiteral("SELECT RagSoc1 FROM Fornitori WHERE Cod = ?"), {r.Fornitore}, true);
        // A supplier missing from Fornitori gives an empty name, and the row is still written so
        // that the grid shows it.
        const QString ragSoc = rs->Eof() ? QString() : rs->value(QStringLiteral("RagSoc1")).toString();
        rs->mClose();
        locale.Execute(QStringLiteral("INSERT INTO Prodottifor_R (num, Cod, Posi, Fornitore, RagSoc1, Codprfor, "
                                      "Descrizione, Prezzo, Sc1, Sc2, Sc3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {r.num, cod, r.Posi, r.Fornitore, ragSoc, r.Codprfor, r.Descrizione,
                        QVariant::fromValue(r.Prezzo), QVariant::fromValue(r.Sc1), QVariant::fromValue(r.Sc2),
                        QVariant::fromValue(r.Sc3)});
    }
}

QString SorgenteFornitoriLocali() {
    // Same order as LeggeFornitori, so grid and loaded rows run alike. Descrizione is held in the
    // copy but left out of the grid.
    return QStringLiteral("SELECT num, Posi, Fornitore, RagSoc1, Codprfor, Prezzo, Sc1, Sc2, Sc3 FROM Prodottifor_R "
                          "ORDER BY Posi, num");
}

qint32 NuovaPosizioneFornitore(const RigheFornitori& righe) {
    return rows::PosizioneNuovaRiga(righe);
}

qint32 NuovoNumeroFornitore(const RigheFornitori& righe) {
    // A confirmed row needs a num other than 0, because ControllaRigaFornitore takes 0 for a row
    // not yet among the others.
    return rows::NumeroNuovaRiga(righe);
}

quendal::Esito ControllaRigaFornitore(const RigaFornitore& riga, const RigheFornitori& righe) {
    if (riga.Fornitore.trimmed().isEmpty())
        return quendal::Rifiuto{QStringLiteral("manca fornitore")};
    // Keeps an edited row from clashing with itself. If supplier "F1" is stored under num 3,
    // confirming num 3 again passes, while a new row (num 0) for "f1" is refused, since case is
    // ignored.
    const auto stessa = [&riga](const RigaFornitore& r) { return riga.num != 0 && r.num == riga.num; };
    if (rows::ControllaPosizioneRiga(riga.num, riga.Posi, righe))
        return quendal::Rifiuto{QStringLiteral("posizione già esistente")};
    for (const RigaFornitore& r : righe)
        if (!stessa(r) && r.Fornitore.compare(riga.Fornitore, Qt::CaseInsensitive) == 0)
            return quendal::Rifiuto{QStringLiteral("fornitore già esistente")};
    return {};
}

Money CostoDaFornitore(const RigaFornitore& riga) {
    return PrezzoScontato(riga.Prezzo, riga.Sc1, riga.Sc2, riga.Sc3);
}

} // namespace items
