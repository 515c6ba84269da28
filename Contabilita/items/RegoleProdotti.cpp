/*
 * Finds where an item code is used, proposes new codes and saves or deletes an item together with
 * the rows that refer to it. The rename, the deletion and the count of uses all walk one rule
 * list, read afresh from INDICI_R at each call, so a new row there changes all three. Salva and
 * Elimina take the table lock, run a preparing step that checks before it writes, then write or
 * delete the item's own row and commit. RegoleCodiciRiga offers the same preparing steps to a base
 * class that drives the save itself, so those steps do not take the lock themselves.
 */
#include "Contabilita/items/RegoleProdotti.h"

#include "Contabilita/ledger/Codici.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"

#include <QRegularExpression>
#include <stdexcept>

namespace items {

namespace {

const QString kTabella = QStringLiteral("CodiciRiga");
const QString kCod = QStringLiteral("Cod");
const QString kID = QStringLiteral("ID");

// A record without the column gives an empty string, which the callers read as "no stored item".
QString codiceDi(const Scheda& s) {
    return s.value(kCod).toString();
}

// Table and column names come from the shipped rules and from our own code; anything else is a fault.
const QString& nome(const QString& n) {
    // An identifier cannot be bound as a parameter, so it is checked here before it is joined into
    // SQL text. "Db_r" passes; "Db r" and "1Tab" throw.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valido.match(n).hasMatch())
        throw std::invalid_argument("nome di tabella o campo non valido: " + n.toStdString());
    // Returns the caller's own string by reference: with a temporary argument, the result must be
    // copied within the same expression, as regole does when it fills a Regola.
    return n;
}

// One column of one table that holds item codes. The tabella and campo that regole puts here have
// passed nome, so the queries below insert them straight into their text.
struct Regola {
    QString tabella, campo, descrizione;
};

// Where an item code is used: the one list that decides whether a code is in use, and what a rename changes.
QList<Regola> regole(Mdb& db) {
    QList<Regola> r;
    // Rowid order keeps the list stable from call to call: Utilizzi reports in this order, and
    // renames and deletions touch the tables in it.
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT Tab, campo1, Descrizione FROM INDICI_R WHERE tabella = ? AND "
                                              "IR <> 0 AND Db = 'CONTABILITA' ORDER BY rowid"),
                               {QStringLiteral("CODICIRIGA")}, true);
    while (!rs->Eof()) {
        r.append({nome(rs->value(QStringLiteral("Tab")).toString()),
                  nome(rs->value(QStringLiteral("campo1")).toString()),
                  rs->value(QStringLiteral("Descrizione")).toString()});
        rs->MoveNext();
    }
    rs->mClose();
    return r;
}

// Table, column and code names are compared without regard to letter case, so "DB_R" in a rule
// still matches "Db_r" in the code.
bool stessa(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Reads the first column of the first row as a number, so the query must be a single COUNT; no row
// counts as 0.
int conta(Mdb& db, const QString& sql, const QVariantList& params) {
    auto rs = db.OpenRecordSet(sql, params, true);
    const int n = rs->Eof() ? 0 : rs->mFields().Item(0).Value().toInt();
    rs->mClose();
    return n;
}

} // namespace

// The queries here are written out one by one and do not follow the INDICI_R rules, so a table
// added to those rules does not appear in this list until it gets a section of its own.
QStringList ListaUtilizziProdotto(Mdb& db, const QString& codice, bool* haDistintaBase) {
    QStringList lista;
    const QChar tab(u'\t');
    // Turns one column into text; a null value, such as the description missing from a LEFT JOIN
    // without a match, becomes empty text.
    const auto testo = [](mRecordSet& rs, const char* campo) {
        const QVariant v = rs.value(QString::fromLatin1(campo));
        // Dates as the archive keeps them.
        if (v.metaType().id() == QMetaType::QDate)
            return v.toDate().toString(Qt::ISODate);
        return v.toString();
    };
    // One section: its header lines only when it has rows.
    const auto sezione = [&](const char* sql, const QStringList& intestazione,
                             const std::function<QString(mRecordSet&)>& riga) {
        // The code is the one bound value, so each section's SQL must hold exactly one
        // placeholder.
        auto rs = db.OpenRecordSet(QString::fromLatin1(sql), {codice}, true);
        if (!rs->Eof())
            lista << intestazione;
        for (; !rs->Eof(); rs->MoveNext())
            lista << riga(*rs);
        rs->mClose();
    };
    // A row reads, for example, "2024", tab, "2024-03-05", two tabs, "17", tab, then the document
    // type and its description. The doubled tab matches the one in the header.
    sezione("SELECT f.Anno AS Anno, f.Dt AS Dt, f.TipoDoc AS TipoDoc, f.NumDoc AS NumDoc, t.Descrizione AS Tipo "
            "FROM FattureCli_r f LEFT JOIN TipiFattureCli t ON t.Cod = f.TipoDoc WHERE f.CodiceRiga = ? "
            "ORDER BY f.Anno, f.Dt, f.TipoDoc, f.NumDoc",
            {QStringLiteral("anno\tdata\t\tn.e tipo documento")}, [&](mRecordSet& rs) {
                return testo(rs, "Anno") + tab + testo(rs, "Dt") + tab + tab + testo(rs, "NumDoc") + tab +
                       testo(rs, "TipoDoc") + QLatin1Char(' ') + testo(rs, "Tipo");
            });
    // Customer and supplier orders share this layout and differ in query and wording. The type is
    // compared in upper case; a row that is neither order nor offer keeps its line with an empty
    // last column.
    const auto ordini = [&](const char* sql, const QString& ordine, const QString& offerta) {
        sezione(sql, {QString(), QStringLiteral("data\t\t\tn.\ttipo")}, [&](mRecordSet& rs) {
            const QString tipo = testo(rs, "TipoDoc").toUpper();
            return testo(rs, "Dt") + tab + tab + testo(rs, "NumDoc") + tab +
                   (tipo == ledger::kTipoOrdine    ? ordine
                    : tipo == ledger::kTipoOfferta ? offerta
                                                   : QString());
        });
    };
    ordini("SELECT Dt, TipoDoc, NumDoc FROM OrdiniCli_R WHERE CodiceRiga = ? ORDER BY Dt, TipoDoc, NumDoc",
           QStringLiteral("ORDINE CLIENTE"), QStringLiteral("OFFERTA CLIENTE"));
    ordini("SELECT Dt, NumDoc, TipoDoc FROM OrdiniFor_r WHERE CodiceRiga = ? ORDER BY Dt, NumDoc",
           QStringLiteral("ORDINE FORNITORE"), QStringLiteral("OFFERTA FORNITORE"));
    sezione("SELECT r.Cod AS Cod, l.Descrizione AS Descrizione FROM Listini_R r LEFT JOIN Listini l ON l.Cod = r.Cod "
            "WHERE r.CodiceRiga = ? ORDER BY r.Cod",
            {QString(), QStringLiteral("Listini")}, [&](mRecordSet& rs) {
                return QStringLiteral("Listino ") + testo(rs, "Cod") + QLatin1Char(' ') + testo(rs, "Descrizione");
            });
    sezione("SELECT r.NumDoc AS NumDoc, r.Dt AS Dt, r.Cliente AS Cliente, c.RagSoc1 AS RagSoc1 FROM Commesse_R r "
            "LEFT JOIN Clienti c ON c.Cod = r.Cliente WHERE r.CodiceRiga = ? ORDER BY r.NumDoc",
            {QString(), QStringLiteral("Commesse")}, [&](mRecordSet& rs) {
                return QStringLiteral("COMMESSA ") + testo(rs, "NumDoc") + QStringLiteral(" del ") + testo(rs, "Dt") +
                       QStringLiteral("  cliente ") + testo(rs, "Cliente") + QLatin1Char(' ') + testo(rs, "RagSoc1");
            });
    // Here the code sits in a field of the customer record itself, so the lines name customers
    // rather than documents.
    sezione("SELECT Cod, RagSoc1 FROM Clienti WHERE SpRiBa = ? ORDER BY Cod", {QString()}, [&](mRecordSet& rs) {
        return QStringLiteral("SPESE INCASSO RIBA SUL CLIENTE ") + testo(rs, "Cod") + QLatin1Char(' ') +
               testo(rs, "RagSoc1");
    });
    // Looks for the item as a component (CodiceRiga) and lists the products whose bills contain
    // it; the next section looks at the other side, the item as owner (Cod).
    sezione("SELECT r.Cod AS Cod, c.Descrizione AS Descrizione FROM Db_r r LEFT JOIN CodiciRiga c ON c.Cod = r.Cod "
            "WHERE r.CodiceRiga = ? ORDER BY r.Cod",
            {QString(), QStringLiteral("entra nelle seguenti distinte base")},
            [&](mRecordSet& rs) { return testo(rs, "Cod") + QLatin1Char(' ') + testo(rs, "Descrizione"); });
    bool propria = false;
    // GROUP BY reduces a bill with many components to one line. The row function also sets the
    // flag, which works because sezione calls it at once, and only when a row exists.
    sezione("SELECT Cod FROM Db_r WHERE Cod = ? GROUP BY Cod ORDER BY Cod", {QString()}, [&](mRecordSet& rs) {
        propria = true;
        return testo(rs, "Cod") + QStringLiteral(" HA LA DISTINTA BASE");
    });
    // The flag is written on both outcomes, so the caller need not initialise it.
    if (haDistintaBase)
        *haDistintaBase = propria;
    return lista;
}

// An empty code passes, which lets numbering start on an empty table. With 5 digits "00041"
// passes, "AB041" is refused as not numeric and "0041" because it has 4 characters.
QString ControllaUltimoCodice(const QString& ultimo, int cifre) {
    if (ultimo.isEmpty())
        return {};
    bool numero = false;
    ultimo.toLongLong(&numero);
    const QString inizio =
        QStringLiteral("impossibile procedere con la codifica automatica in quanto l'ultimo codice risulta essere ");
    // Tested before the length, so a code that is both non-numeric and of the wrong length is
    // reported as alphanumeric.
    if (!numero)
        return inizio + ultimo + QStringLiteral("(alfanumerico)");
    if (ultimo.size() != cifre)
        return inizio + ultimo + QStringLiteral("\r\nmentre è impostata la codifica automatica a ") +
               QString::number(cifre) + QStringLiteral(" cifre");
    return {};
}

namespace {

// MAX over an empty table still yields one row holding null, which becomes an empty string here.
QString ultimoCodice(Mdb& db) {
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT MAX(Cod) AS Ultimo FROM CodiciRiga"), true);
    const QString ultimo = rs->Eof() ? QString() : rs->value(QStringLiteral("Ultimo")).toString();
    rs->mClose();
    return ultimo;
}

} // namespace

QString AvvisoCodificaAutomatica(Mdb& db, int cifre) {
    if (cifre <= 0)
        return {};
    const QString r = ControllaUltimoCodice(ultimoCodice(db), cifre);
    return r.isEmpty() ? r : r + QStringLiteral("\nprima bisogna modificare i codici attualmente inseriti");
}

// The comparison is strict, so the given code is skipped and need not exist: a deleted or
// half-typed code still finds its neighbours. LIMIT 1 with the matching sort direction gives the
// nearest one.
QString CodiceVicino(Mdb& db, const QString& codice, bool successivo) {
    auto rs =
        db.OpenRecordSet(successivo ? QStringLiteral("SELECT Cod FROM CodiciRiga WHERE Cod > ? ORDER BY Cod LIMIT 1")
                                    : QStringLiteral("SELECT Cod FROM CodiciRiga WHERE Cod < ? ORDER BY Cod DESC "
                                                     "LIMIT 1"),
                         {codice}, true);
    const QString r = rs->Eof() ? QString() : rs->value(QStringLiteral("Cod")).toString();
    rs->mClose();
    return r;
}

// Only proposes: nothing is reserved, so two workstations can be offered the same code, and
// ControllaSalva refuses the second save under the lock.
CodiceProposto ProssimoCodiceAutomatico(Mdb& db, int cifre) {
    if (cifre <= 0)
        return {};
    const QString ultimo = ultimoCodice(db);
    if (QString r = ControllaUltimoCodice(ultimo, cifre); !r.isEmpty())
        return {{}, r};
    // The number drops its leading zeros and gets them back below: with 5 digits "00041" becomes
    // 42 and then "00042". An empty table counts as 0 and gives "00001". "99999" gives "100000",
    // whose 6 characters exceed 5, so the proposal is refused.
    const QString prossimo = QString::number(ultimo.toLongLong() + 1);
    if (prossimo.size() > cifre)
        return {{},
                QStringLiteral("tutti i codici di ") + QString::number(cifre) +
                    QStringLiteral(" cifre sono già utilizzati: digitare il codice del nuovo prodotto")};
    return {prossimo.rightJustified(cifre, QLatin1Char('0')), {}};
}

// Both objects are kept by reference and must outlive this one.
RegoleProdotti::RegoleProdotti(Globale& ge, Mdb& db) : ge_(ge), db_(db) {}

QList<Utilizzo> RegoleProdotti::Utilizzi(const QString& codice) {
    QList<Utilizzo> u;
    for (const Regola& r : regole(db_)) {
        const int n =
            conta(db_, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(r.tabella, r.campo), {codice});
        if (n > 0)
            u.append({r.tabella, r.campo, r.descrizione, n});
    }
    return u;
}

// An empty barcode is not checked, so many items can go without one. A setting that is absent or
// not a number reads as 0 and turns the check off. When several items share the barcode, the first
// by code is named.
QString RegoleProdotti::BarcodeUsato(const QString& barcode, const QString& codiceMemorizzato) {
    if (barcode.isEmpty() ||
        ge_.readinifile(QStringLiteral("config"), QStringLiteral("BarcodeUnivoco"), ge_.dbx).toInt() == 0)
        return {};
    auto rs =
        db_.OpenRecordSet(QStringLiteral("SELECT Cod FROM CodiciRiga WHERE Barcode = ? AND Cod <> ? ORDER BY Cod"),
                          {barcode, codiceMemorizzato}, true);
    const QString altro = rs->Eof() ? QString() : rs->value(kCod).toString();
    rs->mClose();
    return altro.isEmpty() ? QString() : QStringLiteral("codice a barre già esistente su cod ") + altro;
}

// Items that already share their barcode stay savable: only a barcode the item did not have is checked.
QString RegoleProdotti::barcodeDaChiedere(const Scheda& memorizzata, const Scheda& digitata) {
    const QString barcode = digitata.value(QStringLiteral("Barcode")).toString();
    // For a new item the stored value is empty, so a barcode typed there counts as new unless the
    // user has accepted it.
    if (barcode == memorizzata.value(QStringLiteral("Barcode")).toString() || barcode == barcodeAccettato_)
        return {};
    // The table still holds the old code at this point, so the old one is what excludes the item
    // itself; with the new code a renamed item would find its own row. A new item has only the
    // typed code.
    const QString vecchio = codiceDi(memorizzata);
    return BarcodeUsato(barcode, vecchio.isEmpty() ? codiceDi(digitata).trimmed() : vecchio);
}

// Meant to run before the save and outside the lock, so its answer can be out of date by then;
// ControllaSalva repeats the same check.
QString RegoleProdotti::DomandaBarcode(const Scheda& memorizzata, const Scheda& digitata) {
    const QString usato = barcodeDaChiedere(memorizzata, digitata);
    return usato.isEmpty() ? QString() : usato + QStringLiteral("\nproseguo ugualmente");
}

Esito RegoleProdotti::sottoLock(const std::function<Esito()>& lavoro) {
    // Any error before the commit rolls the transaction back and releases the lock.
    quendal::TableLock lock(ge_, db_, kTabella);
    if (!lock.held())
        return Rifiuto{}; // mLock has told the user why
    // An Esito that tests true is a refusal. Returning here skips the commit, so whatever the work
    // had already written is undone.
    if (Esito e = lavoro())
        return e;
    lock.commit();
    return {};
}

// The item's own record gets its new code from the write that follows, not from here. %2 stands
// twice in the text and both places receive the same column.
void RegoleProdotti::cambiaCodice(const QString& vecchio, const QString& nuovo) {
    for (const Regola& r : regole(db_))
        db_.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(r.tabella, r.campo), {nuovo, vecchio});
}

void RegoleProdotti::ScriveFornitori(const QString& codice, const QList<QVariantMap>& fornitori) {
    // The rows are replaced as a whole: an empty list leaves the item without suppliers. On a
    // rename ControllaSalva must run first, since it moves the old rows to the new code, where
    // this DELETE finds them.
    db_.Execute(QStringLiteral("DELETE FROM Prodottifor_R WHERE Cod = ?"), {codice});
    for (const QVariantMap& riga : fornitori) {
        // Names and values grow in step, starting with the code. A row with num 3, Cod "A1" and
        // Prezzo 5 becomes "(Cod,Prezzo) VALUES (?,?)" with "A1" and 5.
        QStringList campi{kCod};
        QVariantList valori{codice};
        for (auto it = riga.cbegin(); it != riga.cend(); ++it) {
            if (stessa(it.key(), kCod) || stessa(it.key(), QStringLiteral("num")))
                continue; // the database numbers the rows; the code is the item's
            campi << nome(it.key());
            valori << it.value();
        }
        db_.Execute(QStringLiteral("INSERT INTO Prodottifor_R (%1) VALUES (%2)")
                        .arg(campi.join(QLatin1Char(',')),
                             QStringList(campi.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                    valori);
    }
}

void RegoleProdotti::scriveScheda(const Scheda& memorizzata, const Scheda& digitata) {
    QStringList campi;
    QVariantList valori;
    for (auto it = digitata.cbegin(); it != digitata.cend(); ++it) {
        // The identifier is left out because it selects the row to update and must not be
        // overwritten; a new row is inserted without one.
        if (stessa(it.key(), kID))
            continue;
        campi << nome(it.key());
        valori << it.value();
    }
    const QVariant id = memorizzata.value(kID);
    // Without both a stored code and an identifier there is no row to update, so the record is
    // inserted.
    if (codiceDi(memorizzata).isEmpty() || id.isNull()) {
        db_.Execute(QStringLiteral("INSERT INTO CodiciRiga (%1) VALUES (%2)")
                        .arg(campi.join(QLatin1Char(',')),
                             QStringList(campi.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                    valori);
        return;
    }
    QStringList set;
    for (const QString& c : campi)
        set << c + QStringLiteral(" = ?");
    // The identifier must come last, as its placeholder follows those of the SET list. Selecting
    // by ID rather than by Cod lets the same statement change the code. Columns absent from the
    // typed record keep their stored value.
    valori << id;
    db_.Execute(QStringLiteral("UPDATE CodiciRiga SET %1 WHERE ID = ?").arg(set.join(QLatin1Char(','))), valori);
}

// Must run inside the lock and transaction. Both checks come before the first write. Changing
// "ab1" to "AB1" skips the search for an existing code but still renames the rows elsewhere.
Esito RegoleProdotti::ControllaSalva(const Scheda& memorizzata, const Scheda& digitata) {
    const QString vecchio = codiceDi(memorizzata);
    const QString nuovo = codiceDi(digitata).trimmed();
    if (vecchio != nuovo) {
        // Another item under the new code; a change of letter case alone keeps the item's own code.
        if (!stessa(vecchio, nuovo) && ge_.Esiste(db_, kTabella, kCod, nuovo))
            return Rifiuto{Globale::MsgGiaEsistente()};
    }
    // Read again under the lock: another workstation may have given the barcode to an item since the question.
    if (QString b = barcodeDaChiedere(memorizzata, digitata); !b.isEmpty())
        return Rifiuto{b};
    // A new item has no old code; without this test the updates would give its code to rows whose
    // code is blank.
    if (vecchio != nuovo && !vecchio.isEmpty()) {
        cambiaCodice(vecchio, nuovo);
        // Supplier rows are renamed here separately, so they stay with the item even when the
        // caller does not rewrite them.
        db_.Execute(QStringLiteral("UPDATE Prodottifor_R SET Cod = ? WHERE Cod = ?"), {nuovo, vecchio});
    }
    return {};
}

Esito RegoleProdotti::Salva(const Scheda& memorizzata, const Scheda& digitata, const QList<QVariantMap>& fornitori,
                            const std::function<void()>& scrive) {
    // Checked before the lock is taken, so an empty code costs no locking.
    const QString nuovo = codiceDi(digitata).trimmed();
    if (nuovo.isEmpty())
        return Rifiuto{QStringLiteral("inserire un codice")};
    return sottoLock([&]() -> Esito {
        if (Esito e = ControllaSalva(memorizzata, digitata))
            return e;
        // Follows ControllaSalva, which may refuse or rename. The caller's own write then runs in
        // the same transaction, and an exception from it undoes the supplier rows too.
        ScriveFornitori(nuovo, fornitori);
        if (scrive)
            scrive();
        else
            scriveScheda(memorizzata, digitata);
        return {};
    });
}

// Goes through the rules twice: the first pass only looks for the item's own bill of materials, so
// a refusal comes before anything has been changed.
Esito RegoleProdotti::PreparaEliminazione(const Scheda& memorizzata) {
    const QString codice = codiceDi(memorizzata);
    const QList<Regola> tutte = regole(db_);
    for (const Regola& r : tutte)
        if (stessa(r.tabella, QStringLiteral("Db_r")) && stessa(r.campo, kCod) &&
            conta(db_, QStringLiteral("SELECT COUNT(*) FROM Db_r WHERE Cod = ?"), {codice}) > 0)
            return Rifiuto{QStringLiteral("il codice ") + codice +
                           QStringLiteral(" ha la distinta base \r\nbisogna prima eliminarla")};
    // The item owns no bill by now if the rules list Db_r with Cod, so the Db_r rows deleted here
    // are those where it is a component of other products.
    for (const Regola& r : tutte) {
        // Price-list and component rows mean nothing without the item; documents keep their rows.
        if (stessa(r.tabella, QStringLiteral("Listini_R")) || stessa(r.tabella, QStringLiteral("Db_r")))
            db_.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(r.tabella, r.campo), {codice});
        else
            db_.Execute(QStringLiteral("UPDATE %1 SET %2 = '' WHERE %2 = ?").arg(r.tabella, r.campo), {codice});
    }
    db_.Execute(QStringLiteral("DELETE FROM Prodottifor_R WHERE Cod = ?"), {codice});
    return {};
}

Esito RegoleProdotti::Elimina(const Scheda& memorizzata, const std::function<void()>& cancella) {
    const QString codice = codiceDi(memorizzata);
    if (codice.isEmpty())
        return {}; // a new item was never written
    return sottoLock([&]() -> Esito {
        if (Esito e = PreparaEliminazione(memorizzata))
            return e;
        if (cancella)
            cancella();
        else
            db_.Execute(QStringLiteral("DELETE FROM CodiciRiga WHERE Cod = ?"), {codice});
        return {};
    });
}

// Without the identifier the copy is inserted as a new row. Saved against an empty stored record,
// it is refused until the code is changed, because the model's code is already taken.
Scheda RegoleProdotti::Sdoppia(const Scheda& modello) {
    Scheda s = modello;
    s.remove(kID);
    return s;
}

// Drops the row number and the model's code; ScriveFornitori supplies the code of the item being
// saved.
QList<QVariantMap> RegoleProdotti::SdoppiaFornitori(const QList<QVariantMap>& fornitori) {
    QList<QVariantMap> r;
    for (QVariantMap riga : fornitori) {
        riga.remove(QStringLiteral("num"));
        riga.remove(kCod);
        r.append(riga);
    }
    return r;
}

namespace {

// The base's save and deletion, with the item's checks and its settling of the other archives inside the lock.
class RegoleCodiciRiga final : public windows::RegoleCodici {
public:
    RegoleCodiciRiga(Globale& ge, Mdb& db, std::function<QList<QVariantMap>()> fornitori,
                     std::function<QString()> barcodeAccettato)
        : RegoleCodici(ge, db, kTabella), prodotti_(ge, db), fornitori_(std::move(fornitori)),
          barcodeAccettato_(std::move(barcodeAccettato)) {}

protected:
    // Without a supplier source the stored rows stay as they are; with one, an empty list deletes
    // them.
    void primaDellaScrittura(const Scheda& memorizzata, const Scheda& digitata) override {
        Q_UNUSED(memorizzata);
        if (fornitori_)
            prodotti_.ScriveFornitori(codiceDi(digitata).trimmed(), fornitori_());
    }
    Esito controllaTabella(const Scheda& memorizzata, const Scheda& digitata) override {
        // Set again at each check, so a barcode accepted for an earlier save does not carry over
        // to this one.
        prodotti_.AccettaBarcode(barcodeAccettato_ ? barcodeAccettato_() : QString());
        return prodotti_.ControllaSalva(memorizzata, digitata);
    }
    // The window has shown the user the list of the item's uses before asking: they are cleared with it.
    Esito controllaEliminazione(const Scheda& memorizzata) override {
        return prodotti_.PreparaEliminazione(memorizzata);
    }

private:
    RegoleProdotti prodotti_;
    // Both functions are called at save time, not at construction, so they return the current
    // values, and whatever they refer to must live as long as this object.
    std::function<QList<QVariantMap>()> fornitori_;
    std::function<QString()> barcodeAccettato_;
};

} // namespace

std::unique_ptr<windows::RegoleCodici> CreaRegoleCodiciRiga(Globale& ge, Mdb& db,
                                                            std::function<QList<QVariantMap>()> fornitori,
                                                            std::function<QString()> barcodeAccettato) {
    return std::make_unique<RegoleCodiciRiga>(ge, db, std::move(fornitori), std::move(barcodeAccettato));
}

} // namespace items
