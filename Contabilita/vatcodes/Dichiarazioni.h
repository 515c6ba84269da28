#pragma once
// The figures of the annual VAT and income declarations, written to spreadsheets from the declaration lines and
// their links (Righi, Righi_R, the income-link fields of Conti), the control lists of those links, and their import
// from another company. No function here asks the user anything: the window asks, then calls.

#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <variant>

class Globale;
class Mdb;
class mRecordSet;
class XlsCls;

namespace vatcodes {

// Link kinds of a declaration line, compared upper-cased.
inline constexpr const char* kCollegamentoCodiciIva = "CODICIIVA";
inline constexpr const char* kCollegamentoCategorie = "CATEGORIE";
inline constexpr const char* kCollegamentoLiq = "LIQ";
inline constexpr const char* kCollegamentoX = "X";

// Every line break (CR LF) becomes one blank; breaks at the very start vanish.
QString unisceRighe(const QString& testo);

// The VAT declaration figures of the year: every line linked to VAT codes takes the annual totals of its codes, every
// line linked to categories the journal lines of its category; the figures are stored on the lines and link rows (in
// one transaction) and written to `xls`, with the registrations under each line when `dettaglio`.
void esportaImportiIva(Globale& ge, Mdb& db, XlsCls& xls, int anno, bool dettaglio);

// The year's annual VAT totals by register and VAT code, then the list of the final settlements.
void esportaTotaliIva(Globale& ge, Mdb& db, XlsCls& xls, int anno);

// Kinds of taxpayer and regime of the income declaration.
enum class Contribuente { PersoneFisiche, SocietaDiPersone, SocietaDiCapitali };
using CampiRedditi = std::array<QString, 7>; // empty slots are skipped
// The income-link fields of `Conti` that apply; a capital company always uses the ordinary regime.
CampiRedditi campiRedditi(Contribuente c, bool ordinaria);
// All sixteen income-link fields of `Conti`.
const QStringList& tuttiCampiRedditi();

// The income links of one account while the window edits them: the account's record is held against every other
// workstation from Apre until Conferma, the next Apre, Rilascia or the holder's end, so that two workstations never
// edit the same account's links and the later one overwrite the other's. The record set belongs to the database
// given: let the account go before that database closes.
class CollegamentiConto {
public:
    explicit CollegamentiConto(Mdb& db);
    ~CollegamentiConto();
    CollegamentiConto(const CollegamentiConto&) = delete;
    CollegamentiConto& operator=(const CollegamentiConto&) = delete;

    // Lets go of the account held, then takes `cod` and gives its sixteen links by field name, as stored now;
    // nothing when the account is missing or held elsewhere (the library has said so).
    std::optional<std::map<QString, QString>> Apre(const QString& cod);
    // Writes the links into the account held, in one transaction, then lets it go; a link missing from
    // `collegamenti` is emptied. Throws the engine's error with the account still held.
    void Conferma(const std::map<QString, QString>& collegamenti);
    void Rilascia();
    bool aperto() const { return rs_ != nullptr; }
    const QString& conto() const { return cod_; }

private:
    Mdb& db_;
    std::unique_ptr<mRecordSet> rs_;
    QString cod_;
};

// Each account's balance of the year, debit minus credit, opening entries included: a customers' or suppliers'
// summary account sums its parties that have journal lines. Kept in memory: nothing is written.
std::map<QString, Money> saldiConti(Globale& ge, Mdb& db, int anno);
// The income figures: for each field of `campi`, the sum of the balances of the accounts linked to each code.
void esportaRedditi(Globale& ge, Mdb& db, XlsCls& xls, int anno, const CampiRedditi& campi);

// The three control lists of the links.
void esportaControlloRighi(Globale& ge, Mdb& db, XlsCls& xls, int anno);
void esportaControlloCodiciIva(Globale& ge, Mdb& db, XlsCls& xls, int anno);
void esportaControlloConti(Globale& ge, Mdb& db, XlsCls& xls, int anno, const CampiRedditi& campi);

struct EsitoCollegamenti {
    QStringList errori; // the error list, in order
};
// Replaces the company's declaration links (`iva`: lines and their VAT codes; `redditi`: the accounts' income links)
// with those of the source archive `origine`, already opened and checked by the caller. Links to VAT codes or
// accounts the company lacks are dropped and listed. One transaction: on failure nothing changes.
std::variant<quendal::Rifiuto, EsitoCollegamenti> importaCollegamenti(Mdb& db, Mdb& origine, bool iva, bool redditi);

} // namespace vatcodes
