#pragma once
// The movements of a range of accounts, customers or suppliers over a period: one block per code and year with the
// sums before the period, the lines with their running balance and the totals; printed as text or exported. Other
// windows print one code's block through StampaMovimentiDi.

#include "Contabilita/ledger/Codici.h"
#include "platform/Money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class Globale;
class Mdb;
class Mpu;
class XlsCls;

namespace ledgerprints {

struct OpzioniMovimenti {
    QString CFP = ledger::kLatoConto.toString(); // "P" accounts, "C" customers, "F" suppliers
    QString DescrizioneLato;                     // as the side field shows it, for the export's title
    QString DaConto, AaConto;
    int Anno = 0;
    QDate DaDt, AaDt;      // null: open
    bool AnniPrec = false; // every year, each block over its own year's first to last entry
    QString SoloCategoria, DescrizioneCategoria;
    bool PerDescrizione = false;
    bool StampoNArt = true;
    bool SaldoProgr = false;
    bool SaltoPag = false;
};

struct RigaMovimento {
    QDate dt;
    qint32 numDoc = 0;
    QString causale, descrCausale, descrizione;
    qint32 nProt = 0, nFat = 0;
    Money dare, avere;
    QString controp, descrControp, categoria;
    qint32 commessa = 0;
    Money saldo; // of the year up to this line, debit positive
};

struct BloccoConto {
    QString cod, descrizione;
    int anno = 0;
    QDate da, aa;
    Money precDare, precAvere; // lines of the year before the period
    Money dare, avere;         // lines of the period
    std::vector<RigaMovimento> righe;
    bool haPrecedenti() const { return precDare != Money() || precAvere != Money(); }
};

// The blocks of a selection in print order: a code whose year has no line inside the period gets none, even with
// lines before it.
class LettoreMovimenti {
public:
    LettoreMovimenti(Globale& ge, Mdb& db, OpzioniMovimenti o);
    ~LettoreMovimenti();
    bool prossimo(BloccoConto& b);

private:
    struct Linea;
    class Ordinate;
    void legge();
    bool blocco(BloccoConto& b);

    Globale& ge_;
    Mdb& db_;
    OpzioniMovimenti o_;
    // The codes in block order with their headings' descriptions. The selection's lines are read once, in one
    // short read before the first block, in the order they lie in the file (or along the codes' index when they
    // are few), and those of the period put in block order a stretch at a time: no read stays open while the blocks
    // print, and what is held stays the same size whatever the year's size.
    std::vector<QString> codici_;
    QHash<QString, int> posizioni_; // of each code in codici_
    QHash<QString, QString> descrizioni_;
    std::unique_ptr<Ordinate> linee_;
    // Within one year, the sums of each code's lines before the period, in the order of codici_, those not yet
    // given from prossimoPrecedente_ on.
    struct Precedenti {
        Money dare, avere;
        bool presenti = false;
    };
    std::vector<Precedenti> precedenti_;
    size_t prossimoPrecedente_ = 0;
    std::map<int, std::pair<QDate, QDate>> periodi_; // first and last entry date of each year
};

// Prints and ends the job (the text print).
void stampaMovimenti(Globale& ge, Mdb& db, Mpu& mpu, const OpzioniMovimenti& o);
// The same blocks on the layout template, `xTar` mm further right, each from a new page numbered 1, the running
// balance always shown; false when the template cannot be read, with nothing printed and the job left unended.
bool stampaMovimentiGrafica(Globale& ge, Mdb& db, Mpu& mpu, const OpzioniMovimenti& o, int xTar);
// Writes the selection's blocks, each line with its running balance, the sums before the period as the block's
// first row.
void esportaMovimenti(Globale& ge, Mdb& db, XlsCls& xls, const OpzioniMovimenti& o);

// The movements of one account, customer or supplier over the working year, for the windows that show one: the
// user's rights are checked as for the window, the output is asked, the company's print options are read and never
// written. Without `grafico` the form is the one the company chose for the window.
void StampaMovimentiDi(Globale& ge, const QString& cfp, const QString& codice, bool anniPrecedenti,
                       std::optional<bool> grafico = std::nullopt);

} // namespace ledgerprints
