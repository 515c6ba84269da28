#pragma once
// The situation of customer orders and offers and of supplier orders, row by row: what was ordered, what the
// documents that name each order row delivered and what is left to deliver, on the shared layout template
// KjSITORDCLIFOR.mod or to a spreadsheet. Plain routines over the company database; nothing is written.

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/orders/ArchivioOrdini.h"
#include "Contabilita/status/FiltroProdotti.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <vector>

class Globale;
class Mdb;
class Mpu;
class XlsCls;

namespace status {

enum class OrdinamentoOrdini { ParteNumero, DataCons, ParteDataCons, ProdottoNumero };

struct OpzioniSituazioneOrdini {
    QString Lato = ledger::kLatoCliente.toString(); // "C" customer orders or offers, "F" supplier orders
    QString Tipo = ledger::kTipoOrdine.toString();  // customers: "O" orders, "F" offers; suppliers always "O"
    QString DaParte, AParte;                        // both included
    qint32 DaNumero = 0, ANumero = 0;
    QDate DaDtCons, ADtCons; // expected delivery (an offer's validity); none reads as 01/01/1980
    QString Chiave;          // only documents whose search key is exactly this; empty: all
    bool AncheSaldati = false;
    bool DettaglioConsegne = false; // each delivering document row instead of the delivered total
    bool NoPrezzi = false;          // customers only: no prices, discounts, amounts or totals on paper
    OrdinamentoOrdini ordine = OrdinamentoOrdini::ParteNumero;
    FiltroProdotti prodotti;
    QString MascheraQuantita, MascheraPrezzo;

    bool ordini() const { return Tipo == ledger::kTipoOrdine; } // delivered figures are only for orders
    bool fornitori() const { return Lato == ledger::kLatoFornitore; }
};

struct RigaSituazioneOrdine {
    qint32 NumDoc = 0, Posi = 0;
    QDate Dt, DtCons;
    QString Parte, RagSoc1, Chiave;
    QString CodiceRiga;
    QString Descrizione; // a customer's own product code on a second line
    bool Saldato = false;
    Money Quantita, Prezzo, Sc1, Sc2, Sc3;
    Money Importo; // customers: the row's own; suppliers: net price x quantity
    // Orders only.
    std::vector<orders::ConsegnaOrdine> consegne;
    Money Consegnato, ImportoCons;
    Money DaConsegnare, ImportoDaCons; // 0 on a balanced row; negative when more was delivered than ordered
};

struct TotaliSituazioneOrdini {
    Money Ordinato, Consegnato, DaConsegnare;
};

// The selected rows, in the chosen order, with their deliveries and figures.
std::vector<RigaSituazioneOrdine> LeggeSituazioneOrdini(Globale& ge, Mdb& db, const OpzioniSituazioneOrdini& o);
TotaliSituazioneOrdini TotaliOrdini(const std::vector<RigaSituazioneOrdine>& righe);

// The caption of an ordering on the window and in the heading.
QString DidascaliaOrdinamento(OrdinamentoOrdini ordine, bool fornitori);

// The print on `stampa` (output confirmed, not opened); false, with nothing printed, when the template cannot be read.
bool StampaSituazioneOrdini(Globale& ge, const OpzioniSituazioneOrdini& o,
                            const std::vector<RigaSituazioneOrdine>& righe, Mpu& stampa);
// The rows to an opened spreadsheet: a heading, the column titles, one row per order row.
void EsportaSituazioneOrdini(Globale& ge, const OpzioniSituazioneOrdini& o,
                             const std::vector<RigaSituazioneOrdine>& righe, XlsCls& foglio);

} // namespace status
