/*
 * Holds the exceptions to the common behaviour of code tables: three rule classes override only
 * the hooks where their table differs, and creaRegole() picks one from the table's `regole`.
 * Refusals travel as return values, either an Esito that holds a Rifiuto or, for opening, a
 * non-empty text; an empty result lets the action go on. The causal rules split their checks
 * between what the typed record alone can tell and what needs the table, such as whether a code is
 * taken or in use.
 */
#include "Contabilita/codetables/TabelleCodici.h"

#include "Contabilita/windows/RegoleCodici.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

namespace codetables {

using windows::Esito;
using windows::RegoleCodici;
using windows::Rifiuto;
using windows::Scheda;

namespace {

const QString kCS = QStringLiteral("CS");
// The opening stock: its warehouse and its causal stay as they are. ledger::kEsistenzeIniziali, which this folder
// cannot include.
const QString kFissa = QStringLiteral("EI");

// The warehouse "EI" opens read-only.
class RegoleMagazzini final : public RegoleCodici {
public:
    using RegoleCodici::RegoleCodici;
    // An exact, case-sensitive match; the code field puts typed letters in capitals.
    bool solaLettura(const QString& codice) const override { return codice == kFissa; }
};

// Categories shipped with the program (NonModif) are neither changed nor deleted here.
class RegoleCategorie final : public RegoleCodici {
public:
    using RegoleCodici::RegoleCodici;
    // A code that is not in the table gives Eof and is not refused here. With NonModif = 1 on F1
    // the result is "categoria F1 non modificabile".
    QString rifiutaApertura(const QString& codice) override {
        auto rs = db_.OpenRecordSet(QStringLiteral("SELECT NonModif FROM Categorie WHERE Cod = ?"), {codice}, true);
        const bool fissa = !rs->Eof() && rs->value(QStringLiteral("NonModif")).toBool();
        // The flag is read into a local first, so the record set can be closed before either
        // return.
        rs->mClose();
        return fissa ? QStringLiteral("categoria ") + codice + QStringLiteral(" non modificabile") : QString();
    }
};

// A causal in use keeps its code and its load/unload flag; "EI" is fixed.
class RegoleCausaliMag final : public RegoleCodici {
public:
    using RegoleCodici::RegoleCodici;
    bool solaLettura(const QString& codice) const override { return codice == kFissa; }

    // Refuses "EI" before the user is asked to confirm the deletion; controllaEliminazione()
    // speaks only after that question.
    Esito eliminabile(const Scheda& memorizzata) override {
        if (codiceDi(memorizzata) == kFissa)
            return Rifiuto{QStringLiteral("EI è una causale predefinita non si può eliminare")};
        return {};
    }

protected:
    Esito controllaCampi(const Scheda& memorizzata, const Scheda& digitata) override {
        // The base's refusal wins, so the flag is looked at only in a record that passed the
        // common checks.
        if (Esito e = RegoleCodici::controllaCampi(memorizzata, digitata))
            return e;
        const QString cs = digitata.value(kCS).toString();
        // Capitals only, and an empty flag is refused too. A typed "c" passes because the CS field
        // is declared `maiuscolo`.
        if (cs != QLatin1String("C") && cs != QLatin1String("S"))
            return Rifiuto{QStringLiteral("impostare Carico=C oppure Scarico=S")};
        return {};
    }

    Esito controllaTabella(const Scheda& memorizzata, const Scheda& digitata) override {
        const QString stored = codiceDi(memorizzata);
        if (codiceCambiato(memorizzata, digitata)) {
            // A taken code is reported before use is considered, so renaming a used causal to an
            // existing code gives the "already exists" text.
            if (codicePreso(codiceDi(digitata)))
                return Rifiuto{Globale::MsgGiaEsistente()};
            if (inUso(stored))
                return Rifiuto{QStringLiteral("il codice non si può variare ") + kPerche};
        }
        // inUso() stands last, so it is asked only when the flag really differs. The refusal also
        // carries the stored flag: with S stored and C typed, the window puts S back in the field.
        if (memorizzata.value(kCS).toString() != digitata.value(kCS).toString() && inUso(stored))
            return Rifiuto{QStringLiteral("carico/scarico non si può variare ") + kPerche,
                           {{kCS, memorizzata.value(kCS).toString()}}};
        return {};
    }

    Esito controllaEliminazione(const Scheda& memorizzata) override {
        if (inUso(codiceDi(memorizzata)))
            return Rifiuto{QStringLiteral("non si può eliminare ") + kPerche};
        return {};
    }

private:
    // The common ending of the three refusals; each beginning supplies the space before it.
    static inline const QString kPerche =
        QStringLiteral("perchè esistono già movimenti magazzino con questa causale o sono previsti tipi documento "
                       "che la utilizzeranno");
};

} // namespace

// Base leaves the switch and gets the plain RegoleCodici, as would a value that has no case here.
std::unique_ptr<RegoleCodici> creaRegole(Regole regole, Globale& ge, Mdb& db, const QString& tabella) {
    switch (regole) {
    case Regole::Magazzini:
        return std::make_unique<RegoleMagazzini>(ge, db, tabella);
    case Regole::Categorie:
        return std::make_unique<RegoleCategorie>(ge, db, tabella);
    case Regole::CausaliMag:
        return std::make_unique<RegoleCausaliMag>(ge, db, tabella);
    case Regole::Base:
        break;
    }
    return std::make_unique<RegoleCodici>(ge, db, tabella);
}

} // namespace codetables
