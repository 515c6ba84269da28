#pragma once
// The single VAT register's work without any window: the period and the registers' protocol ranges, the VAT totals
// per code of a register and period (ordinary and deferred, the deferred-VAT registers 08 and 08A, the ventilation
// of receipts), the periodic settlement, and the final storing with its ledger entries.
//
//     Liquidazione liq(ge, db, avvisi);
//     liq.impostaPeriodo("T1");                  // the period's text, months and proposed credit
//     liq.confermaPeriodo();                     // the registers with their ranges; a refusal closes the window
//     ledger::Scrittura porta(ge, db);           // the journal's gate: ARTICOLI lock, then the run's transaction
//     ... CalcoloTotaliIvaPeriodo / Ventilazione / TotaliRegistro8 per register, LeggeTotali fills IvaRegistro and
//     IvaDifferita, Calcola gives the settlement page ...
//     liq.AnnoAmmesso(porta, o, true, true, chiede); // the closed-year question, when the store touches entries
//     liq.MemorizzaDefinitiva(...);              // the stored marks, settlement, credit and entries; still uncommitted
//     porta.commit();
//
// Nothing here shows anything: notices go to `Avvisi`, refusals come back as quendal::Esito.

#include "Contabilita/ledger/Codici.h"
#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class Globale;
class Mdb;

namespace ledger {
class Scrittura;
}

namespace vatregisters {

using quendal::Esito;
using quendal::Rifiuto;

// Notices shown along the way, OK only.
using Avvisi = std::function<void(const QString&)>;

// ---- periods: "01".."12", "T1".."T4", "Z"
bool IvaTrimestrale(Globale& ge, Mdb& db, int anno);
// First and last month of the period.
std::pair<int, int> MesiPeriodo(const QString& codice);
// The last day of the period's last month, from the calendar.
QDate FinePeriodo(const QString& codice, int anno);
// The period a registration date falls in.
QString PeriodoDiData(const QDate& data, bool trimestrale);
// A code of the company's periods: a month or a quarter as it files, or "Z".
bool PeriodoAmmesso(const QString& codice, bool trimestrale);
// The highest period of the year settled in final form ("" when none).
QString UltimoPeriodoChiuso(Globale& ge, Mdb& db);
// The first of the company's periods after `ultimo`, in code order ("" when none follows).
QString PeriodoDopo(Mdb& db, bool trimestrale, const QString& ultimo);
// Whether a registration date lies in a period after `periodo` of the year `anno`.
bool DataSuccessiva(const QDate& data, const QString& periodo, int anno, bool trimestrale);
// The end of the range a period holds in a register: its last protocol of the year after `dopo` that comes before
// the first one dated in a later period (0 when none does).
qint32 UltimoProtocolloPeriodo(Globale& ge, Mdb& db, const QString& riva, qint32 dopo, const QString& periodo,
                               bool trimestrale);

// ---- page counters of the final prints, by their settings key ("RivaUnico2024", "ChiusIva2024", "Riva2024V")
// The first page of the next print (0: none stored); a company whose counter is still in its settings file starts
// from there.
int PaginaRegistro(Globale& ge, Mdb& db, const QString& chiave);
// Written inside the final print's transaction, so that the counter moves with the period.
void MemorizzaPagina(Mdb& db, const QString& chiave, int pagina);

// One VAT register of a run, in register code order.
struct RegistroRun {
    QString Cod, Descrizione, Tipo, Conto, ContoRicaviCorrisp, CauGiroCorrisp;
    int PiuMeno = 0; // the kind's sign in the settlement
    qint32 DaNProt = 1;
    qint32 AaNprot = 0;     // 0: nothing to print
    bool Intervallo = true; // the range is shown (something to print, or a period to confirm)
    Money IvaRegistro;      // the register's VAT of the period, after the pro-rata for purchases
    Money IvaDifferita;     // its deferred VAT, reversed on the settlement page

    bool Tipo08() const {
        return Tipo == ledger::kRegDifferitaIncassate ||
               Tipo.compare(ledger::kRegDifferitaPagate, Qt::CaseInsensitive) == 0;
    }
};

// A registration inside a register's range whose date lies outside the period.
struct ProtocolloFuoriPeriodo {
    QString Riva, Descrizione;
    qint32 NProt = 0;
    QDate Dt;
    bool Successivo = false; // dated in a later period: the range cannot be stored as the period's
};
// The one notice that lists them (the first few, then how many more); when one is of a later period it also says
// that the print cannot be final, naming the first such protocol.
QString AvvisoFuoriPeriodo(const std::vector<ProtocolloFuoriPeriodo>& fuori, const QString& nomePeriodo);

// One row of a totals group as the totals print reads it.
struct RigaTotale {
    QString CodIva;
    Money Imponibile, Iva, IvaInd;
};

// The settlement's inputs as the window holds them.
struct DatiLiquidazione {
    Money CreditoPrec;
    Money ImpMeno[3];
    QString ImpMenoDescr[3];
    Money ImpPiu[2];
    QString ImpPiuDescr[2];
    Money ProRata;   // percent of purchases VAT kept; 0 none
    Money Interessi; // percent
};

// One step of the settlement page, in print order.
struct VoceLiquidazione {
    enum Genere {
        Riga,   // a line: description and amount, recorded in ChiusIva
        Regola, // a rule from x1 to x2, then a row; with `separatore` a separator line is recorded
        Nota,   // printed only, in `campo`, then `passo` rows
    };
    Genere genere = Riga;
    QString descrizione;
    Money importo;
    bool stampaImporto = true;
    bool controllo = true; // page-end test before it
    double x1 = 0, x2 = 0;
    bool separatore = false;
    QString campo;
    double passo = 1;
};

struct RisultatoLiquidazione {
    std::vector<VoceLiquidazione> voci;
    Money SaldoIva, ImpVersamento, ImpInteressi;
    Money DaRiportare; // an amount due under the threshold: carried, not paid
    bool Ventilazione = false;
    QString DescrPagina;
};

// The ledger entries asked for with a final settlement.
struct OpzioniRegistrazioni {
    bool Erario = false;
    bool Giro = false; // the receipts' VAT transfer
    QString CausaleErario, ContoIvaErario, ContoInteressiErario;
    QDate DtReg;
};

// The mark (Articoli.Programma) of the entries a final settlement of `periodo` posts; with `registro`, of its
// receipts VAT entry for that register.
QString ProgrammaLiquidazione(const QString& periodo, const QString& registro = {});

class Liquidazione {
public:
    Liquidazione(Globale& ge, Mdb& db, Avvisi avvisi);

    // ---- period (the period box)
    // The period after the last final one of the year ("" when the year's "Z" is final).
    QString PeriodoProposto();
    // The period's text, months, definitive flag and proposed credit; false for a code that is no period.
    bool impostaPeriodo(const QString& codice);
    // The registers with their proposed ranges, the range checks and the check of the deferred-VAT registers.
    // A refusal (collected deferred-VAT invoices and no register to take them) closes the window.
    Esito confermaPeriodo();

    const QString& Periodo() const { return periodo_; }
    const QString& ScrittaPeriodo() const { return scritta_; }
    QString NomePeriodo() const { return nomePeriodo_; }
    bool PeriodoDefinitivo() const { return definitivo_; }
    int MeseIniziale() const { return meseIniziale_; }
    int MeseFinale() const { return meseFinale_; }
    bool Trimestrale() const { return trimestrale_; }
    Money CreditoProposto() const { return credito_; }
    // The amount due carried by the last final settlement before this period, with its description.
    Money DaRiportarePrecedente();
    QDate DtRegProposta() const { return dtReg_; }
    // The caption of the sales and purchases labels of the 08 and 08A rows (empty: nothing collected).
    QString CaptionEpVendita() const { return epVendita_; }
    QString CaptionEpAcquisto() const { return epAcquisto_; }

    std::vector<RegistroRun>& Registri() { return registri_; }
    // The company's registers (or only `cod`) in code order, with their kind's sign; no range.
    std::vector<RegistroRun> LeggeRegistri(const QString& cod = {}) const;
    // The page description of a register: code, name and the range when it is shown.
    QString DescrPagina(const RegistroRun& r) const;

    // ---- totals per code, inside the run's transaction
    void CalcoloTotaliIvaPeriodo(const RegistroRun& r, bool differita);
    void TotaliRegistro8(const RegistroRun& r);
    struct Ventilazione {
        QString RivaVentil, RivaVentil1;
        qint32 VentilAaNprot = 0, VentilAaNprot1 = 0;
        // A separate register's print: the missing codes named by register, shares in whole lire in lire mode.
        bool Separato = false;
    };
    // The purchases the takings are shared out by: their total and, per VAT code for resale, its amount and share.
    struct QuoteVentilazione {
        Money Totale;
        struct Quota {
            QString Cod, Descrizione;
            Money Lordo;
            double Percentuale = 0;
        };
        std::vector<Quota> Quote;
    };
    // The ventilation of a type 07 register: the heading lines it prints, after writing the ventilated rows; the
    // shares in `quote` when asked for.
    QStringList VentilazioneCorrispettivi(const RegistroRun& r, const Ventilazione& v,
                                          QuoteVentilazione* quote = nullptr);
    // The rows of a totals group (TotaliIva or TOTALIIVAEP) in code order, "ZCOR" left out; the head row first.
    std::vector<RigaTotale> LeggeTotali(const RegistroRun& r, bool differita, bool* errore = nullptr);
    // The VAT total of a group, half up to the cent.
    static Money TotaleIva(const std::vector<RigaTotale>& righe);

    // ---- the settlement page
    RisultatoLiquidazione Calcola(const DatiLiquidazione& d);

    // Collected deferred-VAT invoices of the period without the register of kind 08 or 08A to take their VAT.
    Esito ControllaDifferita() const;

    // ---- final storing, inside the run's ledger::Scrittura (its ARTICOLI lock and transaction), which the caller
    // opens before anything is read and holds to the commit; every entry is written and removed through it
    // Read under the run's lock before the final question: refused when another workstation made the period final
    // since it was chosen, when a later settlement is final already (its credit was carried from this one), or when
    // the entries `o` asks for would replace those of an earlier final print already on the printed journal.
    Esito ControllaDefinitiva(const OpzioniRegistrazioni& o) const;
    // Under the run's lock, before anything is printed: each register's range reaches over the registrations saved
    // since the period was confirmed (the protocols after its end dated in the period or before it, up to the first
    // one of a later period), so that what is printed and stored is what the register holds.
    void EstendeIntervalli();
    // Refused when a registration dated in the period lies past the end of its register's range: stored so, it would
    // stay out of the period's register and settlement.
    Esito ControllaIntervalli() const;
    // The registrations of the registers' ranges dated outside the period, by register and protocol (none for "Z"
    // and for the registers 08 and 08A, which go by the date of payment).
    std::vector<ProtocolloFuoriPeriodo> FuoriPeriodo() const;
    // Tells them in one notice; false when one is of a later period: stored, posted and marked printed as this
    // period's, it would be missing from its own, so the print cannot be final.
    bool AmmessiFuoriPeriodo(const Avvisi& avvisa) const;
    Esito ControllaRegistrazioni(const OpzioniRegistrazioni& o, const RisultatoLiquidazione& liq) const;
    // Whether the final store writes or removes journal entries: those asked for in `o`, which replace those of an
    // earlier final print of the period; of the registers' store (receipts entries) and of the settlement's (Erario
    // entries). Entries not asked for are neither written nor removed.
    bool ToccaRegistrazioni(const OpzioniRegistrazioni& o, bool registri, bool chiusura) const;
    // The closed-year question before a store that touches entries of the year: asked through `chiede` when the
    // year's closing entries exist (No the default), and the year accepted in `w` on Yes. False on No, or with
    // nobody to ask: the print is not final.
    bool AnnoAmmesso(ledger::Scrittura& w, const OpzioniRegistrazioni& o, bool registri, bool chiusura,
                     const std::function<bool(const QString&)>& chiede) const;
    // Stores the period: every register, then the settlement; gives the messages of the entries written.
    QStringList MemorizzaDefinitiva(const RisultatoLiquidazione& liq, const DatiLiquidazione& d,
                                    const OpzioniRegistrazioni& o);
    // A register printed in final: its totals marked final with its VAT, its carried-in protocols used up, and its
    // receipts' VAT entry when asked for.
    QStringList MemorizzaRegistro(const RegistroRun& r, const OpzioniRegistrazioni& o);
    // The settlement: the credit carried, the settlement row, the last protocols of the registers of the run, the
    // Erario entries when asked for and the page's lines.
    QStringList MemorizzaChiusura(const RisultatoLiquidazione& liq, const DatiLiquidazione& d,
                                  const OpzioniRegistrazioni& o);
    // The Erario c/IVA entries; gives their numbers. Each run's entries are marked with their origin and with
    // ProgrammaLiquidazione (the period; the register too for a receipts entry), by which a later final print of the
    // same period finds them and replaces them.
    QList<qint32> CreaRegistrazioneIvaErario(const OpzioniRegistrazioni& o, Money interessi);
    qint32 CreaRegistrazioneIvaCorrispettivi(const RegistroRun& r, const QDate& dtReg, const QString& descrizione);

    // Threshold under which an amount due is carried to the next payment.
    Money Soglia() const;

    // The origin codes marking the entries written: the separate registers' runs have their own.
    struct Origini {
        int Erario = 41, Giro = 42;
    };
    void setOrigini(Origini o) { origini_ = o; }

private:
    // Deferred-VAT invoices whose own register is of kind `tipo`, collected in the period.
    bool Incassate(QStringView tipo) const;
    qint32 nuovoArticolo();
    void scriveRiga(qint32 numDoc, int posi, const QString& causale, const QString& descrizione, const QString& conto,
                    Money dare, Money avere, const QString& contropartita);
    void scriveTestata(qint32 numDoc, const QDate& dt, const QString& conto, const QString& contoA, int origine,
                       const QString& programma);
    // The entries of that origin and mark of the year.
    std::vector<qint32> registrazioni(int origine, const QString& programma) const;
    // Removes them, header and rows.
    void eliminaRegistrazioni(int origine, const QString& programma);

    Globale& ge_;
    Mdb& db_;
    Avvisi avvisi_;
    QString periodo_, scritta_, nomePeriodo_;
    bool definitivo_ = false;
    bool trimestrale_ = false;
    int meseIniziale_ = 1, meseFinale_ = 12;
    Money credito_;
    QDate dtReg_;
    QString epVendita_, epAcquisto_;
    std::vector<RegistroRun> registri_;
    Origini origini_;
};

} // namespace vatregisters
