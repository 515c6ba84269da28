#pragma once
// Pieces of the order window (OrdiniCliFor) that stand on their own: the "funzioni correlate" frame of tab 0 and the
// question on a settled mark typed over.

#include "Contabilita/orders/Ordine.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/windows/FunzioniCorrelate.h"

#include <QString>
#include <functional>
#include <span>

class Globale;
class QGroupBox;
class QWidget;

namespace orders {

using windows::Collegamento;

// The frame with `collegamenti` and, last, "Personalizzazione del modello di stampa" (FunzCor08) running
// `impostazioni`. A window the program lacks leaves its link inactive. The document window opens on document type
// `tipoCarico` when the company has it; the status window on its tab `schedaStOrd`; the stock situation with its
// four quantity columns.
QGroupBox* funzioniCorrelate(Globale& ge, QWidget* parent, std::span<const Collegamento> collegamenti,
                             const QString& tipoCarico, int schedaStOrd, const std::function<void()>& impostazioni);

// The "ordine Saldato" field of the open row of an order left: a mark typed otherwise than the row's replaces it only
// after kDomandaSaldato (the deliveries keep it up to date); on No the field shows the row's mark again.
template <class Modello>
void saldatoLasciato(Modello& ordine, QWidget* campo, const std::function<bool(const QString&)>& chiede) {
    if (!ordine.rigaInModifica() || ordine.tipo() != kOrdine)
        return;
    const bool digitato = shell::valoreCampo(campo).toBool();
    if (digitato == ordine.rigaAperta().OrdineSaldato)
        return;
    if (chiede(kDomandaSaldato))
        ordine.rigaAperta().OrdineSaldato = digitato;
    else
        shell::impostaValoreCampo(campo, ordine.rigaAperta().OrdineSaldato);
}

} // namespace orders
