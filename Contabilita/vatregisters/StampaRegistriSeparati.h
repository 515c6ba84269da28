#pragma once
// The separate VAT registers' print runs, in fixed-width lines of their own: one register of the period at a time
// (its entries and totals per code, stored at every print; a final print marks them final and posts the receipts'
// VAT), then the settlement of the period from the totals the registers stored (final only once every register with
// entries in the period was printed in final), with its boxed calculation. With `Intesto` every page is headed with
// the company and numbered; without it, pages are not counted. Each final store is one engine transaction, the
// company INI file is written after its commit and the messages are told after that.
//
//     Liquidazione liq(ge, db, avvisi);
//     liq.impostaPeriodo("T1");
//     StampaRegistroSeparato(ge, db, liq, job, opzioni, {"V", 1, 40}, registrazioni, interlocutore);
//     bool completa;
//     if (!RegistriChiusura(ge, db, liq, completa)) StampaChiusuraSeparata(ge, db, liq, job, ..., completa, ...);

#include "Contabilita/vatregisters/StampaRegistroUnico.h"

namespace vatregisters {

// The register to print and its protocol range.
struct RegistroDaStampare {
    QString Riva;
    qint32 DaNProt = 0, AaNProt = 0;
    // The receipts' VAT entry: causal, revenue account and sales VAT account (kinds 02 and 07).
    QString CauGiroCorrisp, ContoRicaviCorrisp, ContoIvaVendite;
};

// The refusals before the output is chosen: no register, or receipts to ventilate without the purchase register.
Esito ControllaRegistroSeparato(Liquidazione& liq, const RegistroDaStampare& d, const OpzioniStampa& o);

// Prints the register on an open job (Apri not yet called). Every print rewrites the register's totals of the
// period; a detailed print of a month or quarter that came out on paper or PDF asks whether it is final, while its
// screen preview only warns that it is a check. `r.Giro`
// asks for the receipts' VAT entry dated `r.DtReg`.
EsitoStampa StampaRegistroSeparato(Globale& ge, Mdb& db, Liquidazione& liq, Mpu& st, const OpzioniStampa& o,
                                   const RegistroDaStampare& d, const OpzioniRegistrazioni& r,
                                   const Interlocutore& chi);

// The registers printed for the period, put into `liq` with their ranges, as the settlement takes them. `completa`
// is false when one of them is not final, or a register with entries dated in the period was never printed; the
// warning is then told. Refused when no register was printed.
Esito RegistriChiusura(Globale& ge, Mdb& db, Liquidazione& liq, bool& completa, const Avvisi& avvisa);

// Prints the settlement of the period on an open job: the totals block of each register, then the settlement page.
// Offered as final only when `completa` and the print came out; `r.Erario` asks for the Erario entries.
EsitoStampa StampaChiusuraSeparata(Globale& ge, Mdb& db, Liquidazione& liq, Mpu& st, const OpzioniStampa& o,
                                   const DatiLiquidazione& d, bool completa, const OpzioniRegistrazioni& r,
                                   const Interlocutore& chi);

} // namespace vatregisters
