/*
 * Checks declaration lines and stores their linked VAT codes, with no window involved. The window
 * edits rows in memory and hands them over with setRighe; on a save the stored rows are removed in
 * primaDellaScrittura and the held ones inserted in dopoScrittura. The static functions serve the
 * window while rows are being edited.
 */
#include "Contabilita/vatcodes/RegoleRighi.h"

#include "Contabilita/vatcodes/Dichiarazioni.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "platform/Letterale.h"

#include <algorithm>

namespace vatcodes {

using quendal::Rifiuto;

namespace {

using platform::s;

} // namespace

bool latoValido(const QString& vendAcq) {
    return vendAcq.isEmpty() || vendAcq == QLatin1String("V") || vendAcq == QLatin1String("A");
}

RegoleRighi::RegoleRighi(Globale& ge, Mdb& db) : RegoleCodici(ge, db, s("Righi")) {}

// An empty result means the line may be opened, which is also the answer for a code not found. The
// link kind is put in upper case first, so the values compared must be upper case too.
QString RegoleRighi::rifiutaApertura(const QString& codice) {
    auto rs = db_.OpenRecordSet(s("SELECT Collegamento FROM Righi WHERE Cod = ?"), {codice}, true);
    const QString collegamento = rs->Eof() ? QString() : rs->value(s("Collegamento")).toString().toUpper();
    rs->mClose();
    QString motivo;
    if (collegamento == QLatin1String(kCollegamentoCategorie))
        motivo = s("(collegato con categorie)");
    else if (collegamento == QLatin1String("CONSFINALI"))
        motivo = s("(collegato con CLIENTI CONSUMATORI FINALI)");
    else if (collegamento == QLatin1String("TITOLARIPIVA"))
        motivo = s("(collegato con CLIENTI TITOLARI PARTITA IVA)");
    return motivo.isEmpty() ? QString() : s("Rigo ") + codice + s(" non modificabile\n") + motivo;
}

bool RegoleRighi::righeModificabili(const QString& collegamento) {
    return collegamento.toUpper() == QLatin1String(kCollegamentoCodiciIva);
}

std::vector<RigaRigo> RegoleRighi::leggeRighe(Mdb& db, const QString& cod) {
    std::vector<RigaRigo> out;
    auto rs =
        db.OpenRecordSet(s("SELECT num, Posi, CodIva FROM Righi_R WHERE Cod = ? ORDER BY Posi, num"), {cod}, true);
    for (; !rs->Eof(); rs->MoveNext())
        out.push_back({rs->value(s("num")).toInt(), rs->value(s("Posi")).toInt(), rs->value(s("CodIva")).toString()});
    rs->mClose();
    return out;
}

// The search starts from 0, so negative positions do not count: 10 and 25 give 35, and -5 alone
// gives 10.
qint32 RegoleRighi::nuovaPosizione(const std::vector<RigaRigo>& righe) {
    qint32 massimo = 0;
    for (const RigaRigo& r : righe)
        massimo = std::max(massimo, r.Posi);
    return massimo + 10;
}

// The position is checked only when it changed, so a row already sharing its position can still be
// confirmed with another VAT code. The list may contain the row itself, hence the comparison of
// num.
Esito RegoleRighi::confermaRiga(const RigaRigo& r, qint32 posiMemorizzata, const std::vector<RigaRigo>& altre) {
    if (r.CodIva.trimmed().isEmpty())
        return Rifiuto{s("manca codice iva")};
    if (r.Posi != posiMemorizzata)
        for (const RigaRigo& a : altre)
            if (a.num != r.num && a.Posi == r.Posi)
                return Rifiuto{s("posizione già esistente")};
    return {};
}

// The base checks come first and the first refusal found is the one returned.
Esito RegoleRighi::controllaCampi(const Scheda& memorizzata, const Scheda& digitata) {
    if (Esito e = RegoleCodici::controllaCampi(memorizzata, digitata))
        return e;
    // The field keeps the focus on a wrong side; a save must not store one either.
    if (!latoValido(digitata.value(s("VendAcq")).toString()))
        return Rifiuto{s("Vendite/Acquisti: indicare V, A oppure niente")};
    return {};
}

// Rows are deleted under the stored code, not the typed one. Renaming a line from A to B removes
// the rows of A here, and dopoScrittura inserts them under B. A new line has no stored code and
// nothing to delete.
void RegoleRighi::primaDellaScrittura(const Scheda& memorizzata, const Scheda& digitata) {
    Q_UNUSED(digitata);
    if (!codiceDi(memorizzata).isEmpty())
        db_.Execute(s("DELETE FROM Righi_R WHERE Cod = ?"), {codiceDi(memorizzata)});
}

// Stores what setRighe last received, so the window must call it before each save. num is not
// written, because it only identifies a row during editing.
void RegoleRighi::dopoScrittura(const Scheda& memorizzata, const Scheda& digitata) {
    Q_UNUSED(memorizzata);
    for (const RigaRigo& r : righe_)
        db_.Execute(s("INSERT INTO Righi_R (Cod, Posi, CodIva) VALUES (?, ?, ?)"),
                    {codiceDi(digitata), r.Posi, r.CodIva});
}

void RegoleRighi::dopoCancellazione(const Scheda& memorizzata) {
    db_.Execute(s("DELETE FROM Righi_R WHERE Cod = ?"), {codiceDi(memorizzata)});
}

} // namespace vatcodes
