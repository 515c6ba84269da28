#pragma once
// The rules of saving and deleting a payment code, without any window: the checks of a save in their order (some
// ask the user, some stop it), the header as the save writes it, and the save and the deletion themselves. Both run
// under the lock of Pagamento in one transaction: the code's stored instalments are replaced by the edited ones
// (numbered by the table, never copied) and the header written, or nothing is.
//
// The header is handed over as its values by column (Cod, NuovaCodifica, Descrizione, Tipo, PrimaSc, NumeroSc,
// GiornoSc, Mese, AggiornaScad, Conto, Causale, CodPagIva), with DescrizioneNuova, the description of the new coding.

#include "Contabilita/paymentterms/RegoleRate.h"
#include "Contabilita/windows/RegoleCodici.h"
#include "Globale/Passi.h"

#include <vector>

namespace paymentterms {

using windows::Scheda;

// The checks of a save are shown in order: a warning goes on, a question answered No stops, a refusal stops.
using quendal::Passo;

class RegolePagamento final : public windows::RegoleCodici {
public:
    RegolePagamento(Globale& ge, Mdb& db);

    // The checks before anything is written, in the order they are shown; the list ends at the first refusal.
    static quendal::Passi Controlli(const Scheda& digitata, const std::vector<RigaRata>& righe);
    // The header as the save stores it: kind and due-date flag from the instalments, the extended description,
    // the description of the coding in use. `descrizioneVecchia` is the old coding's automatic description; the
    // account's and the causal's descriptions go into the automatic-payment text.
    static Scheda Finale(const Scheda& digitata, const std::vector<RigaRata>& righe, const QString& descrizioneVecchia,
                         const QString& descrizioneConto, const QString& descrizioneCausale);

    // The instalments the next save stores with the code.
    void setRighe(std::vector<RigaRata> righe) { righe_ = std::move(righe); }
    // Saves the code `finale` (from Finale) with its instalments; `scriveIntestazione` writes the header row, whose
    // columns set by Finale are then written as Finale gives them. Refused when the new code exists or the old one,
    // changed, is used elsewhere.
    Esito Salva(const Scheda& memorizzata, const Scheda& finale, const std::vector<RigaRata>& righe,
                const std::function<void()>& scriveIntestazione);
    // Deletes the stored code and its instalments; `cancellaIntestazione` removes the header row. Refused, with the
    // list of where, when the code is used elsewhere.
    Esito Elimina(const Scheda& memorizzata, const std::function<void()>& cancellaIntestazione);

    // The instalments of `tabella` (Pagamento_r or its scratch copy), of one code or all, in instalment order.
    static std::vector<RigaRata> LeggeRate(Mdb& db, const QString& tabella, const std::optional<QString>& codice);
    // Adds the row to `tabella` for code `cod`. Pagamento_r gives it its number; the scratch copy, which has no
    // counter, takes the row's own (`conNum`).
    static void ScriveRata(Mdb& db, const QString& tabella, const QString& cod, const RigaRata& r, bool conNum = false);

protected:
    void primaDellaScrittura(const Scheda& memorizzata, const Scheda& finale) override;
    void dopoScrittura(const Scheda& memorizzata, const Scheda& finale) override;
    void dopoCancellazione(const Scheda& memorizzata) override;

private:
    std::vector<RigaRata> righe_;
};

} // namespace paymentterms
