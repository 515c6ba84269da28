#pragma once
// The rules of the declaration lines, without any window: which lines are edited here (those linked to categories
// or to kinds of customer are not), when their linked VAT codes may be edited, what a row of those codes may be
// confirmed as, and the save and deletion of a line with its rows. Both run under the lock of Righi in one
// transaction: the line's stored rows are replaced by the edited ones (under the line's code as typed), or nothing
// is written.

#include "Contabilita/windows/RegoleCodici.h"

#include <vector>

namespace vatcodes {

using quendal::Esito;
using windows::Scheda;

// One linked VAT code of a line, as the window edits it.
struct RigaRigo {
    qint32 num = 0; // identifies the row while the line is open
    qint32 Posi = 0;
    QString CodIva;
};

class RegoleRighi final : public windows::RegoleCodici {
public:
    RegoleRighi(Globale& ge, Mdb& db);

    // Lines linked to categories, final consumers or VAT-number holders are refused with their reason.
    QString rifiutaApertura(const QString& codice) override;
    // The rows of a line linked to VAT codes can be edited, whatever the letter case of its link kind.
    static bool righeModificabili(const QString& collegamento);

    // The stored rows of a line, in Posi order.
    static std::vector<RigaRigo> leggeRighe(Mdb& db, const QString& cod);
    // The position of a new row: 10 past the highest one, 10 for the first.
    static qint32 nuovaPosizione(const std::vector<RigaRigo>& righe);
    // The refusal of confirming `r`; `posiMemorizzata` is the position the row had when opened (0 for a new one).
    static Esito confermaRiga(const RigaRigo& r, qint32 posiMemorizzata, const std::vector<RigaRigo>& altre);

    // The rows the next save stores with the line.
    void setRighe(std::vector<RigaRigo> righe) { righe_ = std::move(righe); }

protected:
    Esito controllaCampi(const Scheda& memorizzata, const Scheda& digitata) override;
    void primaDellaScrittura(const Scheda& memorizzata, const Scheda& digitata) override;
    void dopoScrittura(const Scheda& memorizzata, const Scheda& digitata) override;
    void dopoCancellazione(const Scheda& memorizzata) override;

private:
    std::vector<RigaRigo> righe_;
};

// A value of VendAcq: "V", "A" or empty, upper case only.
bool latoValido(const QString& vendAcq);

} // namespace vatcodes
