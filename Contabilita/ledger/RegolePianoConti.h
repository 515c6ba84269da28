#pragma once
// The rules of the ledger groups and of the chart of accounts, without any window. An account's code is its
// group's code, a point and the account's own part; a group with accounts keeps its code, and an account used
// elsewhere keeps its code. Every check that reads the tables runs under the table's lock, and an account's save or
// deletion carries its row of the look-up table ContiClientiFornitori in the same transaction.

#include "Contabilita/windows/RegoleCodici.h"

#include <optional>
#include <utility>

namespace ledger {

using quendal::Esito;
using quendal::Rifiuto;
using windows::Scheda;

// Whether the chart holds an account of that group (code starting with the group code and a point). The code is
// compared as a bound value, so wildcard characters in it are plain text.
bool esistonoContiDelMastro(Mdb& db, const QString& mastro);

class RegoleMastri final : public windows::RegoleCodici {
public:
    RegoleMastri(Globale& ge, Mdb& db);

    static QString msgContiDelMastro();

protected:
    Esito controllaTabella(const Scheda& memorizzata, const Scheda& digitata) override;
    Esito controllaEliminazione(const Scheda& memorizzata) override;
};

// The typed account as the window hands it over: besides the record's columns, "Mastro" the group part and
// "ContoX" the account part.
class RegoleConti final : public windows::RegoleCodici {
public:
    RegoleConti(Globale& ge, Mdb& db);

    static constexpr int kLunConto = 4; // characters of the account part

    // "170" and "010" make "170.010"; either part may be empty.
    static QString componeCodice(const QString& mastro, const QString& conto);
    // The group part and the account part of a stored code; both empty when it has no point.
    static std::pair<QString, QString> divideCodice(const QString& codice);

    // Whether the group exists, and whether it is patrimonial.
    std::optional<bool> patrimonialeDelMastro(const QString& mastro);

protected:
    Esito controllaCampi(const Scheda& memorizzata, const Scheda& digitata) override;
    Esito controllaTabella(const Scheda& memorizzata, const Scheda& digitata) override;
    Esito controllaEliminazione(const Scheda& memorizzata) override;
    void dopoScrittura(const Scheda& memorizzata, const Scheda& digitata) override;
    void dopoCancellazione(const Scheda& memorizzata) override;
};

} // namespace ledger
