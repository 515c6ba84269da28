#pragma once
// The due dates of a range of customers or suppliers, party by party: the open amount before the period, one line
// per due date of the period, month totals on request, the period total and the total up to the end date; or one
// line per party with its period total. Printed as fixed-width text or on the layout template "KjSPC". No widget:
// the window fills the options and hands over the confirmed print job.

#include "Contabilita/duedates/StampaScadenzePerData.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class Globale;
class Mdb;
class Mpu;

namespace duedates {

struct OpzioniScadenzePerConto : SelezioneScadenze {
    bool TotaliMese = false;
    bool SoloTotale = false;
    bool SaltoPag = false;
    bool PerDescrizione = false;
};

// One due date of the selection.
struct RigaScadenzaPerConto {
    QString Conto;
    qint32 Numero = 0, NFat = 0, NProt = 0;
    QDate Dt, DtFat;
    QString Pagamento, DescrizionePagamento, Descrizione, Tipo, Stato;
    Money ImportoE, ImportoPagatoE;
    Money Contato; // what it adds to the totals
    bool Pagata = false;
    QString NotaRata; // "(scad.2 di 3) "
};

// What one party printed.
struct TotaleConto {
    QString Conto;
    Money Precedente, Periodo;
};

class StampaScadenzePerConto {
public:
    StampaScadenzePerConto(Globale& ge, Mdb& contabilita, Mdb& scadenzario);

    // The selection proposed on opening or on a change of side, as the print by date proposes it.
    OpzioniScadenzePerConto Proposta(const QString& cfp) const;

    // Party codes of the range in the chosen order; customers of the agent only when one is given.
    QStringList Conti(const OpzioniScadenzePerConto& o) const;
    // Due dates of the party range up to the end date, by party, date and invoice.
    std::vector<RigaScadenzaPerConto> Righe(const OpzioniScadenzePerConto& o) const;

    // Prints on the confirmed job and ends it: the graphic print unless the output is the screen preview. False,
    // with the job ended and nothing printed, when the template cannot be read. Gives what every party printed.
    bool Stampa(Mpu& st, const OpzioniScadenzePerConto& o, std::vector<TotaleConto>* totali = nullptr) const;

private:
    struct Lavoro;
    void stampaConto(Lavoro& l, const QString& conto, const std::vector<RigaScadenzaPerConto>& righe, size_t i) const;
    void intestazione(Lavoro& l, const QString& conto, int& pagina, Money precedente) const;
    void totaleMese(Lavoro& l, const QString& conto, double& y, int& pagina, int& chiave, const QDate& dt,
                    Money& totaleMese) const;
    void finePagina(Lavoro& l, const QString& conto, double& y, int& pagina) const;
    void totaliConto(Lavoro& l, const QString& conto, Money periodo, Money precedente) const;
    QString descrizioneConto(const QString& cfp, const QString& conto, bool conSeconda) const;

    Globale& ge_;
    Mdb& contabilita_;
    Mdb& scadenzario_;
};

} // namespace duedates
