/*
 * Turns a document's type and a few header values into the flags and captions of its window, with
 * no state and no access to the window itself. Flags start false from the struct's defaults, so
 * whatever no rule sets stays hidden or disabled. The rules run in order, and the opening stock
 * rule must follow the stock block it corrects.
 */
#include "Contabilita/documents/LayoutDocumento.h"

#include "Contabilita/documents/Documento.h"
#include "Contabilita/ledger/Codici.h"

namespace documents {

LayoutDocumento layoutDocumento(const DatiLayout& d) {
    const QString& ts = d.TipoStampa;
    const bool fattura = ts == kFattura || ts == kFattAcc;
    const bool bolla = ts == kBolla;
    const bool movimento = ts == kMovimento;
    const bool scontrino = ts == kScontrinoScarico;
    // Any side but the supplier's counts as customer here, an empty one included;
    // FrameDestinazione and CodPrCli below ask for the customer's code exactly.
    const bool cliente = d.CFP != ledger::kLatoFornitore;
    // A customer BOLLA with Fatturo set is billable: it gets FramePagamento and Frame7, but not
    // ScadenzePagamento, which leaves notes out.
    const bool fatturabile = cliente && (fattura || (bolla && d.Fatturo));

    LayoutDocumento l;
    l.FrameEp = d.TipoRegistro == ledger::kRegVendite;
    l.FrameBolla = l.FrameRa = l.FrameElenchi = fattura;
    l.FrameDDTDaFatt = bolla;
    l.FramePagamento = fatturabile;
    l.ScadenzePagamento = fatturabile && !bolla;
    l.Frame7 = fatturabile;
    l.Omaggio = cliente && bolla && d.Fatturo;
    l.FrameTotali = !(movimento || scontrino || (bolla && !d.Fatturo));
    // Tests kFattura rather than `fattura`, because FATTACC keeps this tab.
    l.TabDatiDDT = !(ts == kFattura || scontrino || movimento);
    l.CaptionDatiDDT = l.TabDatiDDT ? QStringLiteral("Dati DDT") : QString();
    l.TabAltriDati = fattura || scontrino || bolla;
    l.CaptionAltriDati = l.TabAltriDati ? QStringLiteral("Altri Dati") : QString();
    // A customer document that loads stock, or a supplier one that unloads it, takes no rows from orders.
    l.PScaricoOrdine = d.CS.isEmpty() || !((d.CFP == ledger::kLatoCliente && d.CS == ledger::kCarico) ||
                                           (d.CFP == ledger::kLatoFornitore && d.CS == ledger::kScarico));
    l.PNuovaRigaSelCommessaFat = fattura || scontrino;

    l.FrameRiferimMittente = movimento;
    l.FramePesoRighe = !movimento;
    l.Campo1 = !d.Campo1.isEmpty();
    l.LabelCampo1 = l.Campo1 ? d.Campo1 : QStringLiteral("campo1");
    l.Campo2 = !d.Campo2.isEmpty();
    l.LabelCampo2 = l.Campo2 ? d.Campo2 : QStringLiteral("campo2");

    // With no stock moved, the warehouse, lot and job flags keep their false defaults and
    // CaptionMag stays empty.
    if (!d.CS.isEmpty()) {
        l.PScaricoCommesse = l.PNuovaRigaSelCommessaMov = movimento || bolla;
        l.Mag = true;
        // Any side other than a load is handled as an unload: a load opens the lot fields, an
        // unload the load and lot pickers instead.
        const bool carico = d.CS == ledger::kCarico;
        l.CaptionMag = carico ? QStringLiteral("Magazzino da caricare") : QStringLiteral("Magazzino da scaricare");
        l.Lotto = carico;
        l.EsistenzaNegativa = !carico;
        l.PNuovaRigaSelCarico = l.PNuovaRigaSelLotto = !carico;
    }
    // Overrides the Lotto just set for a load, so it has to come after the block.
    if (d.TipoDoc.compare(ledger::kEsistenzeIniziali, Qt::CaseInsensitive) == 0)
        l.Lotto = false;

    l.FrameDestinazione = d.CFP == ledger::kLatoCliente;
    l.CodPrCli = d.CFP == ledger::kLatoCliente && !movimento;
    l.ScontoCassa = !d.PrezziIvati;
    return l;
}

} // namespace documents
