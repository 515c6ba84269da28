/*
 * Checks and completes the saving and deletion of ledger groups and accounts, on top of the shared
 * code rules. The two are tied by the account code, which starts with the group's code and a
 * point: group checks search the accounts by that prefix, and account checks look the group up.
 * The checks compare the stored record with the typed one and return an empty Esito to let the
 * operation go on. After an account's write or deletion, the hooks pass the change on to the
 * look-up table.
 */
#include "Contabilita/ledger/RegolePianoConti.h"

#include "Contabilita/ledger/Bas_Generico.h"
#include "Contabilita/ledger/Codici.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

namespace ledger {

namespace {

const QString kCod = QStringLiteral("Cod");
const QString kMastro = QStringLiteral("Mastro");
const QString kContoX = QStringLiteral("ContoX");
const QString kCFP = QStringLiteral("CFP");
const QString kPatrEcon = QStringLiteral("PatrEcon");
const QString kDescrizione = QStringLiteral("Descrizione");
const QString kP = kLatoConto.toString();

} // namespace

bool esistonoContiDelMastro(Mdb& db, const QString& mastro) {
    // The point closes the prefix: group "17" looks for "17." and so does not match account
    // "170.010".
    const QString prefisso = mastro + u'.';
    auto rs =
        db.OpenRecordSet(QStringLiteral("SELECT Cod FROM Conti WHERE substr(Cod, 1, ?) = ? COLLATE NOCASE LIMIT 1"),
                         {prefisso.size(), prefisso}, true);
    const bool ci = !rs->Eof();
    rs->mClose();
    return ci;
}

// ---- ledger groups

RegoleMastri::RegoleMastri(Globale& ge, Mdb& db) : RegoleCodici(ge, db, QStringLiteral("Mastri")) {}

QString RegoleMastri::msgContiDelMastro() {
    return QStringLiteral("non si può variare o annullare : ci sono conti relativi a questo mastro");
}

Esito RegoleMastri::controllaTabella(const Scheda& memorizzata, const Scheda& digitata) {
    // A save that keeps the code skips both checks below, so a group with accounts can still have
    // its other fields changed.
    if (!codiceCambiato(memorizzata, digitata))
        return {};
    if (codicePreso(codiceDi(digitata)))
        return Rifiuto{Globale::MsgGiaEsistente()};
    // A new group has no stored code and so no accounts.
    if (const QString prima = codiceDi(memorizzata); !prima.isEmpty() && esistonoContiDelMastro(db_, prima))
        return Rifiuto{msgContiDelMastro()};
    return {};
}

Esito RegoleMastri::controllaEliminazione(const Scheda& memorizzata) {
    // Deleting is held to the same condition as renaming: either would leave accounts whose code
    // names a group that is gone.
    if (esistonoContiDelMastro(db_, codiceDi(memorizzata)))
        return Rifiuto{msgContiDelMastro()};
    return {};
}

// ---- accounts

RegoleConti::RegoleConti(Globale& ge, Mdb& db) : RegoleCodici(ge, db, QStringLiteral("Conti")) {}

QString RegoleConti::componeCodice(const QString& mastro, const QString& conto) {
    return mastro + u'.' + conto;
}

std::pair<QString, QString> RegoleConti::divideCodice(const QString& codice) {
    // Splits at the first point, so "170.010" gives "170" and "010". This undoes componeCodice as
    // long as the group part has no point of its own.
    const qsizetype punto = codice.indexOf(u'.');
    if (punto < 0)
        return {};
    return {codice.left(punto), codice.mid(punto + 1)};
}

std::optional<bool> RegoleConti::patrimonialeDelMastro(const QString& mastro) {
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT PatrEcon FROM Mastri WHERE Cod = ?"), {mastro}, true);
    // Three outcomes: no value for a missing group, otherwise its flag. Callers must test for a
    // value before reading it, since false is a valid answer.
    std::optional<bool> patr;
    if (!rs->Eof())
        patr = rs->value(kPatrEcon).toBool();
    rs->mClose();
    return patr;
}

Esito RegoleConti::controllaCampi(const Scheda&, const Scheda& digitata) {
    // The parts are trimmed before the tests, so one made of blanks counts as missing.
    const QString mastro = digitata.value(kMastro).toString().trimmed();
    const QString conto = digitata.value(kContoX).toString().trimmed();
    if (mastro.isEmpty() || conto.isEmpty())
        return Rifiuto{QStringLiteral("manca mastro o conto")};
    // A point inside the account part would blur where the group part ends when the code is split
    // or searched by prefix.
    if (conto.size() > kLunConto || conto.contains(u'.'))
        return Rifiuto{QStringLiteral("il conto ha al massimo 4 caratteri, senza punti")};
    const QString cfp = digitata.value(kCFP).toString();
    if (cfp.isEmpty())
        return Rifiuto{QStringLiteral("manca C F P")};
    // Nothing downstream knows another kind.
    if (cfp != ledger::kLatoCliente && cfp != ledger::kLatoFornitore && cfp != ledger::kLatoConto)
        return Rifiuto{QStringLiteral("C F P: impostare C, F oppure P")};
    const std::optional<bool> patr = patrimonialeDelMastro(mastro);
    if (!patr)
        return Rifiuto{QStringLiteral("il mastro ") + mastro + QStringLiteral(" non esiste")};
    // An account must carry the same patrimonial flag as its group; the group is known to exist
    // here, so the value can be read.
    if (*patr != digitata.value(kPatrEcon).toBool())
        return Rifiuto{QStringLiteral("Patrimoniale/Economico : su mastro diverso da conto")};
    return {};
}

Esito RegoleConti::controllaTabella(const Scheda& memorizzata, const Scheda& digitata) {
    // Only a changed code is checked, so an account in use can still have its description edited.
    if (!codiceCambiato(memorizzata, digitata))
        return {};
    if (codicePreso(codiceDi(digitata)))
        return Rifiuto{Globale::MsgGiaEsistente()};
    // An empty stored code (a new account) is never in use.
    if (QString messaggio; ge_.HaRighe(QStringLiteral("CONTABILITA"), tabella(), codiceDi(memorizzata), kP, {}, false,
                                       nullptr, &messaggio))
        return Rifiuto{messaggio};
    return {};
}

Esito RegoleConti::controllaEliminazione(const Scheda& memorizzata) {
    // The same usage test as for a change of code, with the message filled in by HaRighe becoming
    // the refusal.
    if (QString messaggio; ge_.HaRighe(QStringLiteral("CONTABILITA"), tabella(), codiceDi(memorizzata), kP, {}, false,
                                       nullptr, &messaggio))
        return Rifiuto{messaggio};
    return {};
}

void RegoleConti::dopoScrittura(const Scheda& memorizzata, const Scheda& digitata) {
    // An empty stored code marks a new account. Otherwise both codes are handed over, because they
    // differ when the account is renamed.
    const QString prima = codiceDi(memorizzata);
    Bas_Generico(ge_).AggiornaContiClientiFornitori(db_, false, prima.isEmpty(), codiceDi(digitata), prima, kP,
                                                    digitata.value(kDescrizione).toString(), {});
}

void RegoleConti::dopoCancellazione(const Scheda& memorizzata) {
    // Nothing has been typed on a deletion, so the stored code fills both places and the
    // description comes from the stored record.
    Bas_Generico(ge_).AggiornaContiClientiFornitori(db_, true, false, codiceDi(memorizzata), codiceDi(memorizzata), kP,
                                                    memorizzata.value(kDescrizione).toString(), {});
}

} // namespace ledger
