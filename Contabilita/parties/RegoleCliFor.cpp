/*
 * Applies one set of rules to customers and suppliers, with Parte supplying the table, the letter
 * and the wording. The free functions find the last code and propose the next. The class fills in
 * the steps of RegoleCodici: the checks return a refusal or nothing, and the steps after a write
 * or a deletion bring the destinations and the party's look-up row into line. Destinations travel
 * outside the Scheda, so setDestinazioni must come before a customer's save, which replaces the
 * stored rows with the list held at that moment.
 */
#include "Contabilita/parties/RegoleCliFor.h"

#include "Contabilita/ledger/Bas_Generico.h"
#include "Contabilita/parties/CoordinateBancarie.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/PrimaRiga.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

#include <algorithm>

namespace parties {

namespace {

const QString kConto = QStringLiteral("Conto");
const QString kRagSoc1 = QStringLiteral("RagSoc1");
const QString kRagSoc2 = QStringLiteral("RagSoc2");

// Compares with 0 to 9 because QChar::isDigit also accepts digits of other scripts, which the GLOB
// in UltimoCodice refuses. The empty text needs its own test, as all_of is true for it.
bool soloCifre(const QString& s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

using corvasto::primo;

} // namespace

QString Parte::tabella() const {
    return clienti ? QStringLiteral("Clienti") : QStringLiteral("Fornitori");
}

QString Parte::cfp() const {
    return clienti ? QStringLiteral("C") : QStringLiteral("F");
}

QString Parte::plurale() const {
    return clienti ? QStringLiteral("clienti") : QStringLiteral("fornitori");
}

// Gaps are not filled: positions 1, 2 and 5 give 6. Starting from 0 makes an empty list give 1.
qint32 ProssimaPosi(const std::vector<Destinazione>& righe) {
    qint32 massimo = 0;
    for (const Destinazione& d : righe)
        massimo = std::max(massimo, d.posi);
    return massimo + 1;
}

// Codes of equal value are ordered by length, so of "41" and "0041" the second is returned.
QString UltimoCodice(Mdb& db, const Parte& parte) {
    // Text order would put "999" after "1000" and propose a code already taken.
    const QVariant numerico =
        primo(db,
              QStringLiteral("SELECT Cod FROM ") + parte.tabella() +
                  QStringLiteral(" WHERE Cod <> '' AND Cod NOT GLOB '*[^0-9]*' ORDER BY CAST(Cod AS INTEGER) DESC, "
                                 "length(Cod) DESC LIMIT 1"),
              {});
    // With no code made of digits only, text order decides. A result such as "AB12" then makes
    // PropostaCodice propose nothing.
    if (!numerico.isNull())
        return numerico.toString();
    return primo(db,
                 QStringLiteral("SELECT Cod FROM ") + parte.tabella() + QStringLiteral(" ORDER BY Cod DESC LIMIT 1"),
                 {})
        .toString();
}

// "0999" gives "1000", while "9999" gives no code and sets esaurita. Five digits are still read as
// a number: "00041" gives "0042", and "10000" counts as exhausted instead of being passed over.
// The length limit also keeps the conversion far from overflow. An empty code is let past the
// digit test, which would refuse it, and starts the numbering at 1.
Proposta PropostaCodice(const QString& ultimo) {
    if (!ultimo.isEmpty() && (!soloCifre(ultimo) || ultimo.size() > 5))
        return {};
    const qint64 n = ultimo.isEmpty() ? 1 : ultimo.toLongLong() + 1;
    if (n > 9999)
        return {QString(), true};
    return {QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), false};
}

QString MsgCodificaEsaurita() {
    return QStringLiteral("i codici numerici di 4 cifre sono esauriti: inserire manualmente il codice");
}

// "0041" is within the scheme; "41", "00041" and "A041" are outside it.
bool CodiceFuoriSchema(const QString& codice) {
    return codice.size() != 4 || codice.contains(u'.') || !soloCifre(codice);
}

// False both when the last code can't be followed and when the four digits are used up, since
// either leaves the proposal empty. An empty table counts as in use, because "0001" is proposed.
bool CodificaAutomaticaInUso(Mdb& db, const Parte& parte) {
    return !PropostaCodice(UltimoCodice(db, parte)).codice.isEmpty();
}

QString DomandaCodiceFuoriSchema(const Parte& parte) {
    return QStringLiteral("è stato impostato un codice alfanumerico, oppure un codice numerico non di 4 caratteri:\n"
                          "il programma non potrà più codificare automaticamente i prossimi ") +
           parte.plurale() + QStringLiteral(" inseriti, bisognerà inserire manualmente il codice\nproseguo");
}

QString MsgContoRiepilogativo() {
    return QStringLiteral("il conto riepilogativo non si può cancellare esistono registrazioni");
}

// The base gets its table name from the parameter, because the member parte_ is not yet built when
// the base is.
RegoleCliFor::RegoleCliFor(Globale& ge, Mdb& db, Parte parte) : RegoleCodici(ge, db, parte.tabella()), parte_(parte) {}

// Num orders rows that share a Posi. The list is only returned: destinazioni_ stays as it was
// until the caller passes a list to setDestinazioni.
std::vector<Destinazione> RegoleCliFor::LeggeDestinazioni(const QString& codice) {
    std::vector<Destinazione> out;
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT * FROM Destinazioni_R WHERE Cod = ? ORDER BY Posi, Num"),
                                {codice}, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        Destinazione d;
        d.posi = rs->value(QStringLiteral("Posi")).toInt();
        d.ragSoc1 = rs->value(QStringLiteral("RagSoc1Dest_R")).toString();
        d.ragSoc2 = rs->value(QStringLiteral("RagSoc2Dest_R")).toString();
        d.indirizzo = rs->value(QStringLiteral("IndirizzoDest_R")).toString();
        d.cap = rs->value(QStringLiteral("CapDest_R")).toString();
        d.localita = rs->value(QStringLiteral("LocalitaDest_R")).toString();
        d.prov = rs->value(QStringLiteral("ProvDest_R")).toString();
        d.codDest = rs->value(QStringLiteral("CodDest")).toString();
        out.push_back(d);
    }
    rs->mClose();
    return out;
}

// An empty number is not searched, or parties without one would count as duplicates of each other.
// The code to leave out is the stored one, not the one being typed, because the party's own row
// still carries it.
QString RegoleCliFor::PivaUsataDa(const QString& piva, const QString& codiceMemorizzato) {
    if (piva.isEmpty())
        return {};
    return primo(db_,
                 QStringLiteral("SELECT Cod FROM ") + parte_.tabella() +
                     QStringLiteral(" WHERE Piva = ? AND Cod <> ? ORDER BY Cod LIMIT 1"),
                 {piva, codiceMemorizzato})
        .toString();
}

QString RegoleCliFor::PrimoConto() {
    return primo(db_, QStringLiteral("SELECT Cod FROM Conti WHERE CFP = ? ORDER BY Cod LIMIT 1"), {parte_.cfp()})
        .toString();
}

int RegoleCliFor::IdDi(const QString& codice) {
    return primo(db_, QStringLiteral("SELECT ID FROM ") + parte_.tabella() + QStringLiteral(" WHERE Cod = ?"), {codice})
        .toInt();
}

// `messaggio` receives the reason and may be null when the caller has a message of its own, as for
// the summary account.
bool RegoleCliFor::usato(const QString& codice, QString* messaggio) {
    return ge_.HaRighe(QStringLiteral("CONTABILITA"), tabella(), codice, parte_.cfp(), {}, false, nullptr, messaggio);
}

// The first refusal ends the checks. A name made only of blanks counts as missing.
Esito RegoleCliFor::controllaCampi(const Scheda& memorizzata, const Scheda& digitata) {
    if (Esito e = RegoleCodici::controllaCampi(memorizzata, digitata))
        return e;
    if (digitata.value(kRagSoc1).toString().trimmed().isEmpty())
        return Rifiuto{QStringLiteral("inserire la ragione sociale")};
    // The bank account is the field "ContoBanca"; "Conto" in the same record is the summary
    // account.
    if (const QString r = RifiutoCoordinate(PartiDaValori(memorizzata, QStringLiteral("ContoBanca")),
                                            PartiDaValori(digitata, QStringLiteral("ContoBanca")));
        !r.isEmpty())
        return Rifiuto{r};
    return {};
}

Esito RegoleCliFor::controllaTabella(const Scheda& memorizzata, const Scheda& digitata) {
    const QString prima = codiceDi(memorizzata);
    if (codiceCambiato(memorizzata, digitata)) {
        if (codicePreso(codiceDi(digitata)))
            return Rifiuto{Globale::MsgGiaEsistente()};
        // It is the old code whose use is tested: rows elsewhere refer to it and would be left
        // without their party after the change.
        if (QString messaggio; usato(prima, &messaggio))
            return Rifiuto{messaggio};
    }
    const QString contoPrima = memorizzata.value(kConto).toString();
    // Only emptying the account is refused; changing it to another passes. The search for rows
    // comes last, so it runs only when an account is really being removed. The refusal carries the
    // previous account under its field name.
    if (digitata.value(kConto).toString().isEmpty() && !contoPrima.isEmpty() && usato(prima, nullptr))
        return Rifiuto{MsgContoRiepilogativo(), {{kConto, contoPrima}}};
    return {};
}

Esito RegoleCliFor::controllaEliminazione(const Scheda& memorizzata) {
    if (QString messaggio; usato(codiceDi(memorizzata), &messaggio))
        return Rifiuto{messaggio};
    return {};
}

void RegoleCliFor::dopoScrittura(const Scheda& memorizzata, const Scheda& digitata) {
    const QString prima = codiceDi(memorizzata);
    const QString codice = codiceDi(digitata);
    if (parte_.clienti) {
        // Rows left under the new code by nobody's customer go too: the list is exactly what the window showed.
        db_.Execute(QStringLiteral("DELETE FROM Destinazioni_R WHERE Cod = ? OR Cod = ?"), {prima, codice});
        // Positions are written as they stand, not renumbered, so a destination keeps its number
        // from save to save. An empty list leaves the customer with no destinations.
        for (const Destinazione& d : destinazioni_)
            db_.Execute(QStringLiteral("INSERT INTO Destinazioni_R (Cod, Posi, RagSoc1Dest_R, RagSoc2Dest_R, "
                                       "IndirizzoDest_R, CapDest_R, LocalitaDest_R, ProvDest_R, CodDest) VALUES "
                                       "(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {codice, d.posi, d.ragSoc1, d.ragSoc2, d.indirizzo, d.cap, d.localita, d.prov, d.codDest});
    }
    // An empty previous code marks a new party. Both codes are passed because the save may have
    // changed one into the other.
    ledger::Bas_Generico(ge_).AggiornaContiClientiFornitori(db_, false, prima.isEmpty(), codice, prima, parte_.cfp(),
                                                            digitata.value(kRagSoc1).toString(),
                                                            digitata.value(kRagSoc2).toString());
}

// Nothing typed exists here, so code and names come from the stored record, and the same code
// fills both places. A supplier has no destinations to remove.
void RegoleCliFor::dopoCancellazione(const Scheda& memorizzata) {
    const QString codice = codiceDi(memorizzata);
    if (parte_.clienti)
        db_.Execute(QStringLiteral("DELETE FROM Destinazioni_R WHERE Cod = ?"), {codice});
    ledger::Bas_Generico(ge_).AggiornaContiClientiFornitori(db_, true, false, codice, codice, parte_.cfp(),
                                                            memorizzata.value(kRagSoc1).toString(),
                                                            memorizzata.value(kRagSoc2).toString());
}

} // namespace parties
