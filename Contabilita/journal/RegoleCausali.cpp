/*
 * Refuses the opening causals and the codes kept for VAT registrations, first when a code is
 * opened and again when the typed fields are checked, and leaves the other checks to RegoleCodici.
 */
#include "Contabilita/journal/RegoleCausali.h"

namespace journal {

namespace {

// Case and surrounding blanks do not matter: " apex " counts as APEX.
bool diApertura(const QString& codice) {
    const QString c = codice.trimmed().toUpper();
    return c == u"APE" || c == u"APEX";
}

} // namespace

RegoleCausali::RegoleCausali(Globale& ge, Mdb& db) : RegoleCodici(ge, db, QStringLiteral("Causali")) {}

QString RegoleCausali::rifiutaApertura(const QString& codice) {
    if (diApertura(codice))
        return QStringLiteral("'APE' e 'APEX' sono predefinite e non si possono modificare");
    return RegoleCodici::rifiutaApertura(codice);
}

windows::Esito RegoleCausali::controllaCampi(const windows::Scheda& memorizzata, const windows::Scheda& digitata) {
    const QString codice = codiceDi(digitata).trimmed();
    // This test must come first, because front() below needs a string that is not empty.
    if (codice.isEmpty())
        return windows::Rifiuto{QStringLiteral("inserire un codice")};
    // Just the first character decides: "10" and "5X" are refused, "0A" goes on to the next test.
    if (codice.front() >= QLatin1Char('1') && codice.front() <= QLatin1Char('9'))
        return windows::Rifiuto{QStringLiteral("le causali con codice che inizia con un numero (da 1 a 9) sono "
                                               "riservate alle registrazioni iva")};
    if (diApertura(codice))
        return windows::Rifiuto{QStringLiteral("'APE' e 'APEX' sono predefinite")};
    return RegoleCodici::controllaCampi(memorizzata, digitata);
}

} // namespace journal
