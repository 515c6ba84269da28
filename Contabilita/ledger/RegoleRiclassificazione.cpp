/*
 * Keeps the reclassification schemes and codes together with their dependent rows. A code's
 * account rows are held in righe_ while edited: controllaCampi validates them, and dopoScrittura
 * replaces the stored rows with them. The scheme in tipo_ limits the reading and replacing of
 * rows, so it must be set before either. Clashes of an account with another code are only looked
 * up here, with the wording for a question; they are not among the refusals.
 */
#include "Contabilita/ledger/RegoleRiclassificazione.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

namespace ledger {

// ---- schemes

RegoleTipiRiclassificazione::RegoleTipiRiclassificazione(Globale& ge, Mdb& db)
    : RegoleCodici(ge, db, QStringLiteral("TipiRiclassificazione")) {}

void RegoleTipiRiclassificazione::dopoScrittura(const Scheda& memorizzata, const Scheda&) {
    db_.Execute(QStringLiteral("DELETE FROM TipiRiclassificazione_r WHERE Cod = ?"), {codiceDi(memorizzata)});
}

void RegoleTipiRiclassificazione::dopoCancellazione(const Scheda& memorizzata) {
    // The rows are found by the stored code, the one they were saved under.
    db_.Execute(QStringLiteral("DELETE FROM TipiRiclassificazione_r WHERE Cod = ?"), {codiceDi(memorizzata)});
}

// ---- codes

RegoleRiclassificazione::RegoleRiclassificazione(Globale& ge, Mdb& db)
    : RegoleCodici(ge, db, QStringLiteral("Riclassificazione1")) {}

bool RegoleRiclassificazione::daValido(const QString& da) {
    // The comparison is exact: lower-case "d" or "a" is not accepted, while an empty value is.
    return da.isEmpty() || da == QLatin1String("D") || da == QLatin1String("A");
}

QString RegoleRiclassificazione::msgContoGiaUsato(const QString& conto, const QString& codice) {
    return QStringLiteral("il conto ") + conto + QStringLiteral(" esiste già sul codice riclassificazione ") + codice +
           u'\n' + QStringLiteral("si vuole inserirlo ugualmente");
}

std::vector<RigaRiclassificazione> RegoleRiclassificazione::leggeRighe(const QString& codice) {
    std::vector<RigaRiclassificazione> out;
    // Ordered by position, then by account, so that rows sharing a position still come out in a
    // steady order.
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT Posi, Conto, DA FROM Riclassificazione_R1 WHERE Cod = ? AND "
                                               "Tipo = ? ORDER BY Posi, Conto"),
                                {codice, tipo_}, true);
    for (; !rs->Eof(); rs->MoveNext())
        out.push_back({rs->value(QStringLiteral("Posi")).toInt(), rs->value(QStringLiteral("Conto")).toString(),
                       rs->value(QStringLiteral("DA")).toString()});
    rs->mClose();
    return out;
}

QString RegoleRiclassificazione::altroCodiceDelConto(const QString& conto, const QString& codice) {
    // Searches within the current scheme only and returns the lowest other code holding the
    // account, or an empty string when there is none. IFNULL lets a row without a code be compared
    // as empty text, where a plain comparison with NULL would drop it.
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT Cod FROM Riclassificazione_R1 WHERE Conto = ? AND Tipo = ? AND "
                                               "IFNULL(Cod, '') <> ? ORDER BY Cod LIMIT 1"),
                                {conto, tipo_, codice}, true);
    const QString altro = rs->Eof() ? QString() : rs->value(QStringLiteral("Cod")).toString();
    rs->mClose();
    return altro;
}

Esito RegoleRiclassificazione::controllaCampi(const Scheda& memorizzata, const Scheda& digitata) {
    // The base checks come first, and their refusal is returned before the rows are looked at.
    if (Esito e = RegoleCodici::controllaCampi(memorizzata, digitata))
        return e;
    // One bad row refuses the whole save, so nothing is written from a partly valid list. A wrong
    // DA value gives the same message as a missing account.
    for (const RigaRiclassificazione& r : righe_)
        if (r.conto.isEmpty() || !daValido(r.da))
            return Rifiuto{QStringLiteral("impostare conto")};
    return {};
}

Esito RegoleRiclassificazione::controllaTabella(const Scheda& memorizzata, const Scheda& digitata) {
    // With the code unchanged, edits to the rows or other fields skip the duplicate and usage
    // checks.
    if (!codiceCambiato(memorizzata, digitata))
        return {};
    // Unique across every scheme.
    if (codicePreso(codiceDi(digitata)))
        return Rifiuto{Globale::MsgGiaEsistente()};
    if (QString messaggio; inUso(codiceDi(memorizzata), &messaggio))
        return Rifiuto{messaggio};
    return {};
}

void RegoleRiclassificazione::dopoScrittura(const Scheda& memorizzata, const Scheda& digitata) {
    // The stored rows give way to the edited ones; the database numbers the new rows.
    db_.Execute(QStringLiteral("DELETE FROM Riclassificazione_R1 WHERE Cod = ? AND Tipo = ?"),
                {codiceDi(memorizzata), tipo_});
    // The delete above uses the stored code and the inserts the typed one, so renaming "A1" to
    // "B1" carries the rows along. righe_ must hold the full list: a row left out of it is gone
    // after the save, and an empty list leaves the code without rows.
    for (const RigaRiclassificazione& r : righe_)
        db_.Execute(QStringLiteral("INSERT INTO Riclassificazione_R1 (Cod, Tipo, Conto, DA, Posi) VALUES (?, ?, ?, ?, "
                                   "?)"),
                    {codiceDi(digitata), tipo_, r.conto, r.da, r.posi});
}

void RegoleRiclassificazione::dopoCancellazione(const Scheda& memorizzata) {
    // The code alone is enough here, without the scheme, because codes are kept unique across
    // schemes.
    db_.Execute(QStringLiteral("DELETE FROM Riclassificazione_R1 WHERE Cod = ?"), {codiceDi(memorizzata)});
}

} // namespace ledger
