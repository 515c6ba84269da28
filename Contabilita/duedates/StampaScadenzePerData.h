#pragma once
// The due dates of one side by date: the selection (ranges of dates, parties and payment codes, one agent's
// customers, paid ones on request), the amounts each due date shows and counts, the print as fixed-width text or on
// the layout template "KjSPD", and the export. No widget: the window fills the options and hands over the print or
// export job.

#include "Contabilita/ledger/Codici.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class Globale;
class Mdb;
class Mpu;
class XlsCls;

namespace duedates {

// What both due-date prints select: one side, ranges of parties, dates and payment codes (bounds included, codes
// compared as text), one agent's customers, paid ones on request; and how they print.
struct SelezioneScadenze {
    QString CFP = ledger::kLatoCliente.toString();
    QString DescrizioneLato; // as the side field shows it
    QString DaConto, AaConto;
    QDate DaDt, AaDt;
    QString DaPagamento, AaPagamento;
    QString SoloAgente;        // customers only
    QString DescrizioneAgente; // as the agent field shows it
    bool AnchePagate = false;
    bool StGrafico = false;
    int XTar = 0; // left offset of the graphic print
};

struct OpzioniScadenzePerData : SelezioneScadenze {};

// One due date as the outputs show it.
struct RigaScadenzaPerData {
    qint32 Numero = 0;
    QDate Dt;
    QString Conto, RagSoc, Tipo, Stato, Descrizione, Pagamento, DescrizionePagamento;
    qint32 NFat = 0, NProt = 0;
    QDate DtFat;
    Money ImportoE, ImportoPagatoE;
    Money Mostrato; // printed on its line
    Money Contato;  // added to its column's total
    bool RiBa = false;
    QString NotaRata; // "(scad.2 di 3) "
};

struct TotaliScadenzePerData {
    Money RiBa, Altri;
};

// The top of a page of a due-date print on its layout template: frames and images, company, year, date of print,
// and the page number, counted on.
void IntestazioneModello(Mpu& st, const Globale& ge, int& pagina);
// The top of a text print of a selection: company and date of print on `riga1`, then `riga2`; the side and the party
// and date ranges go into fields 1 to 6 of the line the caller prints next.
void IntestazioneSelezioneTesto(Mpu& st, const Globale& ge, const SelezioneScadenze& o, const QString& riga1,
                                const QString& riga2);
// Before a line at `y` of a print on a layout template: when it would pass the rows' area, "segue su pagina
// successiva" goes to its "R_DESCRIZIONE", a new page begins with `intestazione` and `y` goes back to the rows' top.
void FinePaginaModello(Mpu& st, double& y, const std::function<void()>& intestazione);

class StampaScadenzePerData {
public:
    StampaScadenzePerData(Globale& ge, Mdb& contabilita, Mdb& scadenzario);

    // The selection proposed on opening or on a change of side: the side's parties, the period of its open due
    // dates, every payment code.
    OpzioniScadenzePerData Proposta(const QString& cfp) const;
    std::vector<RigaScadenzaPerData> Righe(const OpzioniScadenzePerData& o) const;
    static TotaliScadenzePerData Totali(const std::vector<RigaScadenzaPerData>& righe);

    // Prints on the confirmed job and ends it: the graphic print unless the output is the screen preview. False,
    // with the job ended and nothing printed, when the template cannot be read.
    bool Stampa(Mpu& st, const OpzioniScadenzePerData& o, TotaliScadenzePerData* totali = nullptr) const;
    // The text print on an opened job (fixed-width lines, font size 17, header repeated on every page).
    TotaliScadenzePerData StampaTesto(Mpu& st, const OpzioniScadenzePerData& o) const;
    // Title cell, headings and one row of fifteen cells per due date.
    void Esporta(XlsCls& xls, const OpzioniScadenzePerData& o) const;

private:
    TotaliScadenzePerData stampaGrafica(Mpu& st, const OpzioniScadenzePerData& o) const;
    void intestazioneGrafica(Mpu& st, const OpzioniScadenzePerData& o, int& pagina) const;
    void finePagina(Mpu& st, const OpzioniScadenzePerData& o, double& y, int& pagina) const;

    Globale& ge_;
    Mdb& contabilita_;
    Mdb& scadenzario_;
};

} // namespace duedates
