/*
 * Builds the texts that describe a stock movement, the masks for quantities and prices, and reads
 * and writes the default final notes of orders. DescriveMovimento joins the results of the smaller
 * text functions, which return an empty text when the row has nothing to say, so that their line
 * is left out. The look-ups go through primaRiga, which turns a missing record into an empty map
 * and so into empty texts. The notes live in a text file whose name is made in one place,
 * FileNoteFinaliOrdine, for both saving and loading.
 */
#include "Contabilita/items/TestiMagazzino.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/Dialogs.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

namespace items {

namespace {

// dataVera and TestoLotto treat this date like an invalid one, while RiferimentoOrdine prints it
// for an order it does not find.
const QDate kDataVuota(1980, 1, 1);
const QString kCrLf = QStringLiteral("\r\n");

QString data(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

bool dataVera(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() && d != kDataVuota;
}

// The first row of `sql`, or an empty map.
QVariantMap primaRiga(Mdb& db, const QString& sql, const QVariantList& params) {
    // The values are copied by column name so that the recordset can be closed before the caller
    // uses them.
    QVariantMap r;
    auto rs = db.OpenRecordSet(sql, params, true);
    if (!rs->Eof())
        for (int i = 0; i < rs->mFields().Count(); ++i)
            r.insert(rs->mFields().Item(i).Name(), rs->mFields().Item(i).Value());
    rs->mClose();
    return r;
}

// A column the row does not have reads as an empty text, the same as a null one.
QString campo(const QVariantMap& riga, const char* nome) {
    return riga.value(QString::fromLatin1(nome)).toString();
}

} // namespace

// Looks for CR LF as a pair: "a\r\nb" gives "a", while "a\nb" comes back whole.
QString PrimaRigaTesto(const QString& testo) {
    const qsizetype i = testo.indexOf(kCrLf);
    return i < 0 ? testo : testo.left(i);
}

// An expiry without a lot still gives a text, " scad.31/12/2025", so DescriveMovimento prints a
// lot line for it.
QString TestoLotto(const QString& lotto, const QDate& scadenza) {
    QString t = lotto;
    if (scadenza.isValid() && scadenza != kDataVuota)
        t += QStringLiteral(" scad.") + data(scadenza);
    return t;
}

QString RiferimentoCarico(const QVariantMap& riga) {
    QString t = campo(riga, "NumDocCarico");
    if (dataVera(riga.value(QStringLiteral("DtDocCarico"))))
        t += QLatin1Char('-') + data(riga.value(QStringLiteral("DtDocCarico")).toDate());
    return t;
}

// Gives for example "a saldo ordine 12-05/03/2024 " followed by the order's own reference. Order
// number 0 means that the row comes from no order.
QString RiferimentoOrdine(Mdb& db, const QVariantMap& riga) {
    const qint64 ordine = riga.value(QStringLiteral("Ordine")).toLongLong();
    if (ordine == 0)
        return {};
    // "F" or "f" reads the supplier orders; any other value, the empty one included, reads the
    // customer orders. The table name comes from these two literals, and the number is bound.
    const bool fornitore = campo(riga, "CFP").compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
    const QVariantMap t = primaRiga(
        db, QStringLiteral("SELECT Dt, Riferim FROM %1 WHERE NumDoc = ?").arg(fornitore ? "OrdiniFor" : "OrdiniCli"),
        {ordine});
    // An order that is not found still gets its text, with the empty date and no reference: "in
    // conto ordine 12-01/01/1980 ".
    const QDate dt = t.isEmpty() ? kDataVuota : t.value(QStringLiteral("Dt")).toDate();
    return (riga.value(QStringLiteral("OrdineSaldato")).toBool() ? QStringLiteral("a saldo ")
                                                                 : QStringLiteral("in conto ")) +
           QStringLiteral("ordine ") + QString::number(ordine) + QLatin1Char('-') + data(dt) + QLatin1Char(' ') +
           t.value(QStringLiteral("Riferim")).toString();
}

// Job number 0 gives an empty text. A number without a record in Commesse keeps the text without
// its reference: "commessa 7 ".
QString RiferimentoCommessa(Mdb& db, const QVariantMap& riga) {
    const qint64 commessa = riga.value(QStringLiteral("Commessa")).toLongLong();
    if (commessa == 0)
        return {};
    const QVariantMap t = primaRiga(db, QStringLiteral("SELECT RifInt FROM Commesse WHERE NumDoc = ?"), {commessa});
    return QStringLiteral("commessa ") + QString::number(commessa) + QLatin1Char(' ') +
           t.value(QStringLiteral("RifInt")).toString();
}

// The causal and party lines are added even when their codes are empty, so they stay the first two
// lines; the lines after them appear when they have a content.
QString DescriveMovimento(Mdb& db, const QVariantMap& riga) {
    QStringList righe;
    const QString causale = campo(riga, "CausaleMag");
    righe << causale + QLatin1Char(' ') +
                 primaRiga(db, QStringLiteral("SELECT Descrizione FROM CausaliMag WHERE Cod = ?"), {causale})
                     .value(QStringLiteral("Descrizione"))
                     .toString();
    // The party is looked up by code and CFP together, the same column that tells supplier orders
    // from customer orders.
    const QString cliFor = campo(riga, "CliFor");
    righe << cliFor + QLatin1Char(' ') +
                 primaRiga(db,
                           QStringLiteral("SELECT Descrizione FROM ContiClientiFornitori WHERE Cod = ? AND CFP = ?"),
                           {cliFor, campo(riga, "CFP")})
                     .value(QStringLiteral("Descrizione"))
                     .toString();
    if (const QString c = RiferimentoCarico(riga); !c.isEmpty())
        righe << QStringLiteral("estremi doc. ") + c;
    if (const QString o = RiferimentoOrdine(db, riga); !o.isEmpty())
        righe << o;
    if (const QString c = RiferimentoCommessa(db, riga); !c.isEmpty())
        righe << c;
    QString lotto;
    // With NL2 set, lot and expiry come from the row whose NL1 has that value, the first by ID,
    // and the movement's own Lotto and DtScad are ignored. With 0 the row's own columns are used.
    const qint64 nl2 = riga.value(QStringLiteral("NL2")).toLongLong();
    if (nl2 == 0) {
        lotto = TestoLotto(campo(riga, "Lotto"), riga.value(QStringLiteral("DtScad")).toDate());
    } else {
        const QVariantMap carico =
            primaRiga(db, QStringLiteral("SELECT Lotto, DtScad FROM FattureCli_r WHERE NL1 = ? ORDER BY ID"), {nl2});
        lotto = TestoLotto(carico.value(QStringLiteral("Lotto")).toString(),
                           carico.value(QStringLiteral("DtScad")).toDate());
    }
    if (!lotto.isEmpty())
        righe << QStringLiteral("LOTTO ") + lotto;
    return righe.join(kCrLf);
}

// DecQ "###" gives "#######,###", 11 characters, filled on the left to "#########,###"; DecP "###"
// gives "#####.###,###". Empty settings count as "####" and "#####", that is three and four
// decimals.
Maschere MaschereDa(const QString& decQ, const QString& decP) {
    // A hand-edited setting longer than four decimals would make a mask wider than its 13 characters.
    QString q = decQ.isEmpty() ? QStringLiteral("####") : decQ.left(5);
    // A single "#" means no decimals, so nothing follows the comma: twelve "#" and then the comma.
    if (q == QLatin1String("#"))
        q.clear();
    const QString p = decP.isEmpty() ? QStringLiteral("#####") : decP.left(5);
    return {(QStringLiteral("#######,") + q).rightJustified(13, QLatin1Char('#')),
            (QStringLiteral("###.###,") + p).rightJustified(13, QLatin1Char('#'))};
}

Maschere SettaMaschere(Globale& ge) {
    return MaschereDa(ge.readinifile(QStringLiteral("config"), QStringLiteral("DecQ"), ge.dbx),
                      ge.readinifile(QStringLiteral("config"), QStringLiteral("DecP"), ge.dbx));
}

// Type "OR" and side "C" give "NoteFinaliOrdORC.txt". Both parts go into a file name, so they are
// matched first: a dot, a separator or an empty part gives no name, and the two callers then touch
// no file.
QString FileNoteFinaliOrdine(Globale& ge, const QString& lato, const QString& tipoDoc) {
    static const QRegularExpression sicuro(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!sicuro.match(lato).hasMatch() || !sicuro.match(tipoDoc).hasMatch())
        return {};
    const QString cartella = QFileInfo(ge.Db(QStringLiteral("CONTABILITA"))).absolutePath();
    return QDir(cartella).filePath(QStringLiteral("NoteFinaliOrd") + tipoDoc + lato + QStringLiteral(".txt"));
}

void SalvaNoteFinaliOrdine(Globale& ge, const QString& lato, const QString& testo, const QString& tipoDoc) {
    const QString nome = FileNoteFinaliOrdine(ge, lato, tipoDoc);
    QString errore;
    if (nome.isEmpty()) {
        errore = QStringLiteral("tipo documento non valido");
    } else {
        // The closing CR LF ends the last line and is dropped again by the line-wise reading, so
        // saved notes do not grow at each save. An empty error text means that the file was
        // written.
        errore = platform::writeFile(nome, (testo + kCrLf).toUtf8());
        if (errore.isEmpty()) {
            platform::dialogs().message(QStringLiteral("note finali salvate"));
            return;
        }
    }
    platform::dialogs().message(QStringLiteral("note finali non salvate\n") + errore);
}

// A refused read is told to the user; other failures, such as a file that was never saved, just
// give an empty text.
QString LeggeNoteFinaliOrdine(Globale& ge, const QString& lato, const QString& tipoDoc) {
    const QString nome = FileNoteFinaliOrdine(ge, lato, tipoDoc);
    if (nome.isEmpty())
        return {};
    const platform::FileRead f = platform::readFile(nome, platform::cap::Text);
    if (f.refused)
        platform::tellRefusal(f.error);
    if (!f.ok())
        return {};
    QString r;
    QTextStream in(f.bytes);
    while (!in.atEnd()) {
        const QString riga = in.readLine();
        // The separator is added once there is some text, which is how leading empty lines vanish
        // while inner ones stay: "", "a", "", "b" gives "a", an empty line and "b".
        if (!r.isEmpty())
            r += kCrLf;
        r += riga;
    }
    return r;
}

} // namespace items
