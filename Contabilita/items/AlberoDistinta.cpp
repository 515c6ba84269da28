/*
 * Reads the rows of Db_r, joined to the item data in CodiciRiga, and turns them into lines of
 * text, either downwards from an item to its components or upwards to the items that contain it.
 * Both directions share leggeRighe for the query and riga for the text. The downward one recurses
 * through esplode, which appends to one vector and links a node to its parent by index.
 */
#include "Contabilita/items/AlberoDistinta.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Mpu/TextPicture.h"
#include "platform/Money.h"

namespace items {

namespace {

// codice is the component when the tree goes down and the containing item in the where-used lines;
// leggeRighe takes it from the column its caller names.
struct Componente {
    QString codice, descrizione, um;
    QVariant quantita, posi;
};

Money quantita(const QVariant& v) {
    if (v.metaType().id() == qMetaTypeId<Money>())
        return v.value<Money>();
    // A null or non-numeric value becomes 0 here.
    return Money::fromDouble(v.toDouble());
}

// The rows of `sql` with the item's description and unit.
std::vector<Componente> leggeRighe(Mdb& db, const QString& sql, const QString& codice, const char* campoCodice) {
    std::vector<Componente> righe;
    auto rs = db.OpenRecordSet(sql, {codice}, true);
    for (; !rs->Eof(); rs->MoveNext())
        righe.push_back({rs->value(QLatin1String(campoCodice)).toString(),
                         rs->value(QStringLiteral("Descrizione")).toString(), rs->value(QStringLiteral("UM")).toString(),
                         QVariant::fromValue(quantita(rs->value(QStringLiteral("Quantita")))),
                         rs->value(QStringLiteral("Posi"))});
    // The rows are in memory and the record set is closed before esplode recurses, so a deep tree
    // does not keep one open per level.
    rs->mClose();
    return righe;
}

QString riga(const QString& picture, const QVariantList& valori) {
    tamrisk::FieldValues v;
    for (int i = 0; i < valori.size(); ++i)
        v.set(i + 1, valori[i]);
    return tamrisk::formatPicture(picture, v);
}

void esplode(Mdb& db, const QString& codice, int padre, int livello, const QString& picture, AlberoDistinta& a) {
    const std::vector<Componente> righe =
        leggeRighe(db,
                   QStringLiteral("SELECT d.CodiceRiga, d.Quantita, d.Posi, c.Descrizione, c.UM FROM Db_r d "
                                  "LEFT JOIN CodiciRiga c ON c.Cod = d.CodiceRiga WHERE d.Cod = ? ORDER BY d.Posi, d.num"),
                   codice, "CodiceRiga");
    for (const Componente& c : righe) {
        const QString um = c.um.isEmpty() ? QString() : QStringLiteral("um ") + c.um;
        // The node goes in before its children, so size() - 1 below is its index, which stays
        // valid when the vector grows.
        a.nodi.push_back({padre, livello, riga(picture, {c.codice, c.descrizione, um, c.quantita})});
        // An item whose one component is itself gives 19 nodes, levels 1 to 19, and troppiLivelli
        // 1. The count rises without checking whether the component has rows of its own.
        if (livello == kLivelliDistinta)
            ++a.troppiLivelli;
        else
            esplode(db, c.codice, int(a.nodi.size()) - 1, livello + 1, picture, a);
    }
}

} // namespace

AlberoDistinta EsplodeDistinta(Mdb& db, const QString& codice, const QString& mascheraQuantita) {
    AlberoDistinta a;
    const QString picture = QStringLiteral("$$$$$$$$$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ $$$$$$$$ q.") +
                            mascheraQuantita;
    esplode(db, codice, -1, 1, picture, a);
    a.radice = a.nodi.empty() ? codice + QStringLiteral(" non ha la distinta base") : codice;
    return a;
}

QStringList ImplosioneDistinta(Mdb& db, const QString& codice, const QString& mascheraQuantita) {
    const QString picture = QStringLiteral("$$$$$$$$$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ q.") +
                            mascheraQuantita + QStringLiteral("  ####,");
    const std::vector<Componente> righe =
        leggeRighe(db,
                   QStringLiteral("SELECT d.Cod, d.Quantita, d.Posi, c.Descrizione, c.UM FROM Db_r d "
                                  "LEFT JOIN CodiciRiga c ON c.Cod = d.Cod WHERE d.CodiceRiga = ? ORDER BY d.Cod, d.Posi"),
                   codice, "Cod");
    QStringList linee;
    for (const Componente& c : righe)
        linee << riga(picture, {c.codice, c.descrizione, c.quantita, c.posi});
    if (linee.isEmpty())
        linee << codice + QStringLiteral(" non entra in nessuna distinta");
    return linee;
}

} // namespace items
