#pragma once
// Due dates of an invoice: the instalments its payment terms give (CalcolaScadenze and its helpers, which read the
// terms and write nothing), their creation in Scadenze when the invoice is posted and their removal while none of
// them has been touched, and the first and last open due date of a side.
//
// CreaScadenze and EliminaScadenzeFattura take no lock: they run inside the caller's posting, on the engine's
// connection, so the due dates are committed or dropped with the journal entry. Apre opens the due-date database;
// call it before the caller's transaction begins when Globale::ApreArchiviDitta has not opened it already. The
// posting of a document is handed a Scadenzario as its ScadenzeArticolo and calls these at its own points.

#include "Contabilita/ledger/ScadenzeArticolo.h"
#include "Contabilita/rows/Interlocutore.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class Globale;
class Mdb;
class mRecordSet;

namespace duedates {

// The calculation's result: up to ten instalments; a slot whose amount is zero carries none.
struct RateScadenze {
    static constexpr int Massimo = 10;
    std::array<QDate, Massimo> Date;
    std::array<Money, Massimo> Importi;
    std::array<QString, Massimo> Tipi;
};

// One instalment rule of the new coding (a row of Pagamento_r).
struct RataPagamento {
    int Rata = 0;
    Money PercImporto;
    QString Tipo;
    int DopoMesi = 0;
    int DopoGiorni = 0;
    bool FineMese = false;
    bool DataFattura = false;
    bool GiornoFisso = false;
    int GGFisso = 0;
    int ggSpost = 0, DaMM = 0, DaGG = 0, AaMM = 0, AaGG = 0;
    int ggSpost2 = 0, DaMM2 = 0, DaGG2 = 0, AaMM2 = 0, AaGG2 = 0;
};

class Scadenzario final : public ledger::ScadenzeArticolo {
public:
    // Its notices go to `chi` (none: they are not told); built with the Globale alone, for a window, it tells them as
    // a window does (ledger::InterlocutoreFinestra, titled with the program's caption). Rules hand their caller's.
    explicit Scadenzario(Globale& ge);
    Scadenzario(Globale& ge, rows::Interlocutore chi);
    ~Scadenzario();
    Scadenzario(const Scadenzario&) = delete;
    Scadenzario& operator=(const Scadenzario&) = delete;

    // The due-date database of the company (Globale::Db("scadenzario")), opened on first use and kept.
    Mdb& Apre() override;

    // Empty text when the code makes no instalments (no code, unknown code, AggiornaScad false, more instalments
    // than the ten slots); otherwise the code's Tipo (old coding) or "nuova codifica".
    QString CalcolaScadenze(Mdb& db, const QDate& dtFattura, Money importo, const QString& codice,
                            RateScadenze& rate) const;
    QString CalcolaScadenzeNuovaCodifica(Mdb& db, const QDate& dtFattura, Money importo, const QString& codice,
                                         RateScadenze& rate) const;
    // The instalments of those rules for an invoice of `importo` on `dtFattura`, as CalcolaScadenzeNuovaCodifica
    // makes them for a stored code: false (and a message) when there are more rules than slots.
    bool RateNuovaCodifica(const std::vector<RataPagamento>& righe, const QDate& dtFattura, Money importo,
                           RateScadenze& rate, const QString& codice = {}) const;
    // The amounts alone: each rule's share cut to the cent, the difference from `importo` on the last one. True when
    // the shares miss the amount by the tens that ask for the message.
    static bool ImportiRate(const std::vector<RataPagamento>& righe, Money importo, RateScadenze& rate);
    // Whether `totale` and `importo` differ in tens: Int((x + 0.49) / 10).
    static bool DecineDiverse(Money totale, Money importo);
    // The due date of one rule from the start date (shows a message when a shift window moves it).
    QDate CalcolaDataScadenza(const RataPagamento& riga, const QDate& inizio) const;
    // The same date without any message; `spostamenti` receives the day of each shift window that moved it.
    static QDate DataScadenza(const RataPagamento& riga, const QDate& inizio, std::vector<int>* spostamenti = nullptr);
    // The rule of the current row of a Pagamento_r recordset (a Null field counts as 0, false or empty).
    static RataPagamento LeggeRata(mRecordSet& rs);
    // Days of the month (called with giorno 31).
    static int GiorniMese(int giorno, int mese, int anno);

    // Writes the due dates of an invoice (state "00"); true when some were written. The terms are read from `db`.
    bool CreaScadenze(const ledger::FatturaDaScadenzare& fattura, QString& TestoEsito, Mdb& db) override;

    // Removes the due dates of the entry (anno, articolo) when it has some and none has left state "00";
    // `rifiuto` says whether they stayed (none found counts as kept: the user removed them).
    void EliminaScadenzeFattura(int anno, qint32 articolo, QString& TestoEsito, bool& rifiuto) override;

    static QDate PrimaScadenzaAperta(const QString& cfp, Mdb& scadenzario);
    static QDate UltimaScadenzaAperta(const QString& cfp, Mdb& scadenzario);

private:
    void messaggio(const QString& testo) const;
    Globale& ge_;
    rows::Interlocutore chi_;
    std::unique_ptr<Mdb> db_;
};

} // namespace duedates
