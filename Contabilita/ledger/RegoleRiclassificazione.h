#pragma once
// The rules of the reclassification schemes and codes, without any window. A scheme in use by a code keeps its code
// and is not deleted. A code is unique across the schemes; its account rows are edited in memory and written with
// the code, replacing its stored rows, under the table's lock in one transaction.

#include "Contabilita/windows/RegoleCodici.h"

#include <vector>

namespace ledger {

using quendal::Esito;
using quendal::Rifiuto;
using windows::Scheda;

class RegoleTipiRiclassificazione final : public windows::RegoleCodici {
public:
    RegoleTipiRiclassificazione(Globale& ge, Mdb& db);

protected:
    void dopoScrittura(const Scheda& memorizzata, const Scheda& digitata) override;
    void dopoCancellazione(const Scheda& memorizzata) override;
};

// One account grouped on a code.
struct RigaRiclassificazione {
    int posi = 0;
    QString conto;
    QString da; // "", "D" or "A"
};

class RegoleRiclassificazione final : public windows::RegoleCodici {
public:
    RegoleRiclassificazione(Globale& ge, Mdb& db);

    // The scheme worked on, and the rows the next save writes with the code.
    void setTipo(const QString& tipo) { tipo_ = tipo; }
    const QString& tipo() const { return tipo_; }
    std::vector<RigaRiclassificazione>& righe() { return righe_; }

    // The stored rows of a code in the scheme, in order of position then account.
    std::vector<RigaRiclassificazione> leggeRighe(const QString& codice);
    // The first other code of the scheme already grouping the account; empty when none.
    QString altroCodiceDelConto(const QString& conto, const QString& codice);
    static bool daValido(const QString& da);
    static QString msgContoGiaUsato(const QString& conto, const QString& codice);

protected:
    Esito controllaCampi(const Scheda& memorizzata, const Scheda& digitata) override;
    Esito controllaTabella(const Scheda& memorizzata, const Scheda& digitata) override;
    void dopoScrittura(const Scheda& memorizzata, const Scheda& digitata) override;
    void dopoCancellazione(const Scheda& memorizzata) override;

private:
    QString tipo_;
    std::vector<RigaRiclassificazione> righe_;
};

} // namespace ledger
