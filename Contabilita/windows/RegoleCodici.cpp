/*
 * Checks, saves and deletes the records of a code table. Saving and deleting share sottoLock,
 * which takes the table lock, runs the checks and writes handed to it, and commits only if they
 * return no refusal. An Esito that tests true is a refusal, so each `if (Esito e = ...)` stops at
 * the first one, and an empty Esito means go on. The check of the typed fields runs before the
 * lock is taken, the checks that query the table run inside it, ahead of the first write.
 */
#include "Contabilita/windows/RegoleCodici.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"

namespace windows {

namespace {

const QString kCod = QStringLiteral("Cod");
const QString kDb = QStringLiteral("CONTABILITA");

} // namespace

RegoleCodici::RegoleCodici(Globale& ge, Mdb& db, QString tabella) : ge_(ge), db_(db), tabella_(std::move(tabella)) {}

QString RegoleCodici::codiceDi(const Scheda& s) {
    return s.value(kCod).toString();
}

QString RegoleCodici::rifiutaApertura(const QString&) {
    return {};
}

bool RegoleCodici::solaLettura(const QString&) const {
    return false;
}

bool RegoleCodici::codiceCambiato(const Scheda& memorizzata, const Scheda& digitata) const {
    // Codes compare as the database does, without regard to case: "ab" saved again as "AB" is the same record.
    return codiceDi(memorizzata).compare(codiceDi(digitata), Qt::CaseInsensitive) != 0;
}

bool RegoleCodici::codicePreso(const QString& codice) {
    return ge_.Esiste(db_, tabella_, kCod, codice);
}

bool RegoleCodici::inUso(const QString& codice, QString* messaggio) {
    return ge_.HaRighe(kDb, tabella_, codice, {}, {}, false, nullptr, messaggio);
}

Esito RegoleCodici::controllaCampi(const Scheda&, const Scheda& digitata) {
    if (codiceDi(digitata).isEmpty())
        return Rifiuto{QStringLiteral("inserire un codice")};
    return {};
}

// An unchanged code skips both queries, so the other columns of a record in use can still be
// edited. A rename needs the new code free and the old one unused: A1 to B2 is refused if B2
// exists, or if A1 is used elsewhere.
Esito RegoleCodici::controllaTabella(const Scheda& memorizzata, const Scheda& digitata) {
    if (!codiceCambiato(memorizzata, digitata))
        return {};
    if (codicePreso(codiceDi(digitata)))
        return Rifiuto{Globale::MsgGiaEsistente()};
    // An empty stored code (a new record) is never in use.
    if (QString messaggio; inUso(codiceDi(memorizzata), &messaggio))
        return Rifiuto{messaggio};
    return {};
}

// Not called by elimina: a caller that wants this early refusal has to ask for it first. The check
// made under the lock is controllaEliminazione.
Esito RegoleCodici::eliminabile(const Scheda&) {
    return {};
}

Esito RegoleCodici::controllaEliminazione(const Scheda& memorizzata) {
    if (QString messaggio; inUso(codiceDi(memorizzata), &messaggio))
        return Rifiuto{messaggio};
    return {};
}

Esito RegoleCodici::sottoLock(const std::function<Esito()>& lavoro) {
    // Any error before the commit rolls the transaction back and releases the lock.
    quendal::TableLock lock(ge_, db_, tabella_);
    if (!lock.held())
        return Rifiuto{}; // mLock has told the user why
    if (Esito e = lavoro())
        return e;
    lock.commit();
    return {};
}

Esito RegoleCodici::salva(const Scheda& memorizzata, const Scheda& digitata, const std::function<void()>& scrive) {
    if (Esito e = controllaCampi(memorizzata, digitata))
        return e;
    return sottoLock([&]() -> Esito {
        if (Esito e = controllaTabella(memorizzata, digitata))
            return e;
        primaDellaScrittura(memorizzata, digitata);
        scrive();
        dopoScrittura(memorizzata, digitata);
        return {};
    });
}

Esito RegoleCodici::elimina(const Scheda& memorizzata, const std::function<void()>& cancella) {
    return sottoLock([&]() -> Esito {
        if (Esito e = controllaEliminazione(memorizzata))
            return e;
        cancella();
        dopoCancellazione(memorizzata);
        return {};
    });
}

} // namespace windows
