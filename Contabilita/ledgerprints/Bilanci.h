#pragma once
// The balances of the chart of accounts over a period: the trial balance (ledgers, accounts, the customers or
// suppliers under a collective account), the costs/revenues and balance-sheet situation with the adjustments, and
// the comparison of the costs and revenues of two periods. Each is computed first as plain data, then printed as
// text or exported; every total is the sum of the rows it covers, shown or not.

#include "Contabilita/ledgerprints/CorniceStampa.h"

#include <QString>
#include <QStringList>
#include <vector>

class Globale;
class Mdb;
class Mpu;
class XlsCls;

namespace ledgerprints {

struct OpzioniBilancio {
    int Anno = 0;
    QDate DaDt, AaDt; // null: open
    QString DaMastro, AaMastro;
    QString EscludoCausale;
    bool SoloMastri = false;
    // Trial balance only.
    bool StampoCliFor = false;
    bool EscludoSaldo0 = false;
    bool EscludoNonMovimentati = false;
    QString Intestaz = QStringLiteral("BILANCIO DI VERIFICA");
    // Comparison only: period B; a year of 0 is an empty period.
    int AnnoPrec = 0;
    QDate DaDtAP, AaDtAP;
};

// The same day and month of the previous year (29 February becomes 28 February).
QDate stessoGiornoAnnoPrima(const QDate& d);

// ---- trial balance

struct VoceVerifica {
    QString cod, descrizione;
    bool patr = false;
    Somme s;
    bool mostrata = true;
};
struct ContoVerifica : VoceVerifica {
    QString cfp;
    std::vector<VoceVerifica> parti; // customers or suppliers of a collective account, with journal lines
};
struct MastroVerifica : VoceVerifica {
    std::vector<ContoVerifica> conti;
};
struct BilancioVerifica {
    std::vector<MastroVerifica> mastri;
    Somme totale;
};

BilancioVerifica calcolaVerifica(Globale& ge, Mdb& db, const OpzioniBilancio& o);
void stampaVerifica(Globale& ge, Mpu& mpu, const BilancioVerifica& b, const OpzioniBilancio& o, const QString& nota);
// The graphic forms print on their layout template (`xTar` mm further right) and end the job; false when the
// template cannot be read, with nothing printed and the job left unended.
bool stampaVerificaGrafica(Globale& ge, Mpu& mpu, const BilancioVerifica& b, const OpzioniBilancio& o,
                           const QString& nota, int xTar);
void esportaVerifica(Globale& ge, XlsCls& xls, const BilancioVerifica& b, const OpzioniBilancio& o,
                     const QString& nota);

// ---- costs/revenues and balance sheet

struct RigaSituazione {
    QString cod, descrizione;
    Money saldo;    // debit positive: first column; credit: second column
    bool rettifica; // the "*" row of an adjustment
};
struct MastroSituazione {
    QString cod, descrizione;
    Money dare, avere; // first and second column
    std::vector<RigaSituazione> righe;
};
struct SezioneSituazione {
    std::vector<MastroSituazione> mastri;
    Money t1, t2;
    Money risultato() const { return t1 - t2; }
};
struct Situazione {
    SezioneSituazione costiRicavi, patrimoniale;
    bool rettifiche = false; // some account of the chart has an adjustment
};

Situazione calcolaSituazione(Globale& ge, Mdb& db, const OpzioniBilancio& o);
void stampaSituazione(Globale& ge, Mpu& mpu, const Situazione& s, const OpzioniBilancio& o, const QString& nota);
// Each section from a page numbered 1.
bool stampaSituazioneGrafica(Globale& ge, Mpu& mpu, const Situazione& s, const OpzioniBilancio& o, const QString& nota,
                             int xTar);

// ---- comparison of two periods

struct RigaConfronto {
    QString cod, descrizione;
    Money a, b; // balances of period A and period B
};
struct MastroConfronto {
    QString cod, descrizione;
    Money ta, tb;
    std::vector<RigaConfronto> conti;
};
struct Confronto {
    std::vector<MastroConfronto> mastri;
    bool rettifiche = false;
};
// The deviation of A from B in percent, B the base: 100 when B is 0 and A is not.
Money percentualeScostamento(Money a, Money b);

Confronto calcolaConfronto(Globale& ge, Mdb& db, const OpzioniBilancio& o);
void stampaConfronto(Globale& ge, Mpu& mpu, const Confronto& c, const OpzioniBilancio& o);
bool stampaConfrontoGrafica(Globale& ge, Mpu& mpu, const Confronto& c, const OpzioniBilancio& o, const QString& nota,
                            int xTar);
void esportaConfronto(Globale& ge, XlsCls& xls, const Confronto& c, const OpzioniBilancio& o);

// ---- reclassified balance

struct OpzioniRiclassificato {
    QString Tipo, DescrizioneTipo;
    QString DaCod, AaCod; // the codes printed
    int Anno = 0;
    QDate DaDt, AaDt;
    QString EscludoCausale;
    bool EscludoSaldo0 = false;
};
struct CodiceRiclassificato {
    QString cod, descrizione;
    bool patr = false;
    Money saldo;
};
// Every code of the scheme with the balance it brings now, computed for this print alone; the group totals read
// them all, in the range printed or not.
struct BilancioRiclassificato {
    std::vector<CodiceRiclassificato> codici; // by code
    // The codes deeper than the six levels laid out.
    QStringList troppiLivelli;
    Money totaleGruppo(const QString& prefisso) const;
};

// 1 plus the number of "."; at most 6.
int livelloCodice(const QString& cod);
// Whether `cod` stands in the group of `prefisso`: the prefix itself or a code below it ("1" holds "1.2" and "1/",
// never "10").
bool nelGruppo(const QString& cod, const QString& prefisso);

BilancioRiclassificato calcolaRiclassificato(Globale& ge, Mdb& db, const OpzioniRiclassificato& o);
void stampaRiclassificato(Globale& ge, Mpu& mpu, const BilancioRiclassificato& b, const OpzioniRiclassificato& o,
                          const QString& nota);

} // namespace ledgerprints
