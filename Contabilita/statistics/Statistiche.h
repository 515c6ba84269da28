#pragma once
// Sales statistics of the working year: quantity, turnover, cost and markup per customer, per product of one
// customer or per product, with the rankings by turnover, by markup and by markup percentage; the print and the
// spreadsheet of the result. Plain routines; the rows are held in memory, nothing is written to disk.

#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Globale;
class Mdb;
class Mpu;
class XlsCls;

namespace statistics {

enum class TipoStatistica { PerCliente, PerClienteProdotto, PerProdotto };
enum class Ordinamento { Fatturato, Ricarico, PercRicarico, CodiceRiga, Descrizione, Cliente, RagSoc1 };

struct FiltriStatistica {
    TipoStatistica tipo = TipoStatistica::PerCliente;
    int Anno = 0;
    QDate Da, A;               // both included
    QString DaCodice, ACodice; // item codes compared as text, both included
    QString Cliente;           // only with PerClienteProdotto
    QString Agente;            // empty: every agent
    QString Categoria, Gruppo; // empty: every one; else the item's own, exactly
    bool SoloCosto0 = false;   // else only the rows whose unit cost is not 0
    QDate CostiAl;             // the average cost of the loads up to this date (today)
};

struct RigaStatistica {
    QString CliFor, RagSoc1, CodiceRiga, Descrizione;
    Money Quantita, Fatturato, Costo, Ricarico;
    Money PercRicaricoRel, PercFatturatoSuTot, PercRicaricoSuTot; // per cent, four decimals
    Money FatturatoProg, RicaricoProg;
    int PosFatturato = 0, PosRicarico = 0, PosRicaricoRel = 0;
};

// One row per customer (PerCliente) or per product, with the rankings; in the order of the grouping key.
std::vector<RigaStatistica> CalcolaStatistiche(Mdb& db, const FiltriStatistica& f);

// The rows in the order chosen; ties keep their order.
void Ordina(std::vector<RigaStatistica>& righe, Ordinamento o);
const char* DidascaliaOrdinamento(Ordinamento o);
const char* DidascaliaTipo(TipoStatistica t);

// Total turnover x 100 / total cost - 100; nothing when the total cost is 0.
std::optional<Money> RicaricoMedio(Money totaleCosto, Money totaleFatturato);

// What the heading of the output names besides the filters' codes.
struct TestataStatistica {
    QString Ditta;
    QString DescrAgente, DescrCategoria, DescrGruppo;
    QString Cliente; // code, name and second name of the customer of PerClienteProdotto
    QString MascheraQuantita;
    Ordinamento ordine = Ordinamento::Fatturato;
};

// The rows (already in their order) to `stampa` (confirmed, not opened) or, when it is null, to `foglio` (opened).
void StampaStatistica(const FiltriStatistica& f, const TestataStatistica& t, const std::vector<RigaStatistica>& righe,
                      Mpu* stampa, XlsCls* foglio);

} // namespace statistics
