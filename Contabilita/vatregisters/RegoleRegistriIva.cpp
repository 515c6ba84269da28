/*
 * Checks a VAT register before it is saved and keeps the journal causals in step with it
 * afterwards. The field check comes from the typed record alone, while the table check queries the
 * other registers; in both, the base class goes first and the first refusal ends the check. After
 * a write the register's three causals are rebuilt from its code and kind, and after a deletion
 * they are removed. Both paths rely on the code as read by codiceDi, where an empty stored code
 * means a new register.
 */
#include "Contabilita/vatregisters/RegoleRegistriIva.h"

#include "Contabilita/ledger/Codici.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

namespace vatregisters {

namespace {

QString testo(const windows::Scheda& s, const char* colonna) {
    return s.value(QLatin1String(colonna)).toString().trimmed();
}

// Letter case is ignored here, so a kind typed in small letters still falls under the limit of one
// register per kind.
bool differita(const QString& tipo) {
    return tipo.compare(ledger::kRegDifferitaIncassate, Qt::CaseInsensitive) == 0 ||
           tipo.compare(ledger::kRegDifferitaPagate, Qt::CaseInsensitive) == 0;
}

} // namespace

bool RegistroCorrispettivi(const QString& tipo) {
    return tipo == ledger::kRegCorrispettivi || tipo == ledger::kRegVentilazione ||
           tipo == ledger::kRegCorrispettiviBis;
}

RegoleRegistriIva::RegoleRegistriIva(Globale& ge, Mdb& db) : RegoleCodici(ge, db, QStringLiteral("RegistriIva")) {}

QString RegoleRegistriIva::descrizioneTipo(const QString& tipo) {
    return ge_
        .RicTabN(db_, QStringLiteral("TipiRegistriIva"), QStringLiteral("Cod"), tipo, QStringLiteral("Descrizione"))
        .toString();
}

windows::Esito RegoleRegistriIva::controllaCampi(const windows::Scheda& memorizzata, const windows::Scheda& digitata) {
    if (windows::Esito e = RegoleCodici::controllaCampi(memorizzata, digitata))
        return e;
    const QString tipo = testo(digitata, "Tipo");
    if (tipo.isEmpty())
        return windows::Rifiuto{QStringLiteral("manca tipo registro iva")};
    if (testo(digitata, "Conto").isEmpty())
        return windows::Rifiuto{QStringLiteral("manca conto iva")};
    // The three extra fields are required together: if any one is blank after trimming, the whole
    // record is refused with the same message.
    if (RegistroCorrispettivi(tipo) &&
        (testo(digitata, "ContoCassa").isEmpty() || testo(digitata, "ContoRicaviCorrisp").isEmpty() ||
         testo(digitata, "CauGiroCorrisp").isEmpty()))
        return windows::Rifiuto{QStringLiteral("mancano dati")};
    return {};
}

windows::Esito RegoleRegistriIva::controllaTabella(const windows::Scheda& memorizzata,
                                                   const windows::Scheda& digitata) {
    if (windows::Esito e = RegoleCodici::controllaTabella(memorizzata, digitata))
        return e;
    // Every register of a deferred-VAT kind would take all the invoices collected in the period, and the
    // settlement would count their VAT once per register.
    const QString tipo = testo(digitata, "Tipo");
    if (differita(tipo)) {
        // The stored code is excluded so that a register being edited does not find itself and
        // block its own save. For a new register that code is empty.
        auto rs = db_.OpenRecordSet(QStringLiteral("SELECT Cod FROM RegistriIva WHERE Tipo = ? AND Cod <> ?"),
                                    {tipo, codiceDi(memorizzata)}, true);
        const QString altro = rs->Eof() ? QString() : rs->value(QStringLiteral("Cod")).toString();
        rs->mClose();
        if (!altro.isEmpty())
            return windows::Rifiuto{QStringLiteral("esiste già il registro iva ") + altro +
                                    QStringLiteral(" di tipo ") + tipo.toUpper() +
                                    QStringLiteral(": non se ne può creare un altro dello stesso tipo")};
    }
    return {};
}

// For a register with code 7 this removes causals 17, 27 and 37. The opening causals are not tied
// to any register, so they are never deleted here, only added if they are missing; this happens
// after a deletion as well as before the first write.
void RegoleRegistriIva::eliminaCausali(const QString& codice) {
    for (int i = 1; i <= 3; ++i)
        db_.Execute(QStringLiteral("DELETE FROM Causali WHERE Cod = ?"), {QString::number(i) + codice});
    const std::pair<const char*, const char*> apertura[] = {{"APE", "Riporto Saldi Apertura"},
                                                            {"APEX", "Saldi Apertura Provvisori"}};
    // The existence test keeps an opening causal that is already there, with whatever description
    // it has now.
    for (const auto& [cod, descrizione] : apertura)
        if (!ge_.Esiste(db_, QStringLiteral("Causali"), QStringLiteral("Cod"), QLatin1String(cod)))
            db_.Execute(QStringLiteral("INSERT INTO Causali (Cod, Descrizione, Ripete) VALUES (?, ?, 0)"),
                        {QLatin1String(cod), QString::fromUtf8(descrizione)});
}

// All three causals get the description of the register's kind, not that of the register. Deleting
// before inserting makes the call repeatable: a later save with another kind replaces the
// descriptions instead of adding duplicates, and a description edited by hand in between is lost.
void RegoleRegistriIva::creaCausali(const QString& codice, const QString& tipo) {
    const QString descrizione = descrizioneTipo(tipo);
    for (int i = 1; i <= 3; ++i) {
        const QString cod = QString::number(i) + codice;
        db_.Execute(QStringLiteral("DELETE FROM Causali WHERE Cod = ?"), {cod});
        db_.Execute(QStringLiteral("INSERT INTO Causali (Cod, Descrizione, Ripete) VALUES (?, ?, 0)"),
                    {cod, descrizione});
    }
}

void RegoleRegistriIva::dopoScrittura(const windows::Scheda& memorizzata, const windows::Scheda& digitata) {
    const QString codice = codiceDi(digitata);
    // An edit skips this step because creaCausali already deletes each causal it is about to
    // write.
    if (codiceDi(memorizzata).isEmpty())
        eliminaCausali(codice); // leftovers of an older register of the same code go; the openings are ensured
    creaCausali(codice, testo(digitata, "Tipo"));
}

void RegoleRegistriIva::dopoCancellazione(const windows::Scheda& memorizzata) {
    eliminaCausali(codiceDi(memorizzata));
}

QString RegoleRegistriIva::promemoria(const windows::Scheda& salvata, bool nuovo) {
    // Only the first save of a register can bring up the reminder; later edits stay silent even if
    // the twin kind is still absent.
    if (!nuovo)
        return {};
    const QString tipo = testo(salvata, "Tipo");
    auto esiste = [&](QStringView t) {
        return ge_.Esiste(db_, QStringLiteral("registriiva"), QStringLiteral("tipo"), t.toString());
    };
    if (tipo == ledger::kRegAutofatture && !esiste(ledger::kRegReverseCharge))
        return QStringLiteral("Attenzione: bisogna anche creare un registro di tipo 05 per le registrazioni "
                              "intracomunitarie su acquisti");
    if (tipo == ledger::kRegReverseCharge && !esiste(ledger::kRegAutofatture))
        return QStringLiteral("Attenzione: bisogna anche creare un registro di tipo 04 per le registrazioni "
                              "intracomunitarie su vendite");
    return {};
}

} // namespace vatregisters
