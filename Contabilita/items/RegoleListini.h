#pragma once
// The rules of the price lists, without any window: the rows of an open list and their checks, the save and the
// deletion of a list with its rows, the automatic functions (rows imported from the items, a percentage change of
// the prices, the items' prices taken from a list) and the assignment of a list to customers.
//
// An open list's rows are held by the caller (the window keeps them in its scratch table for its grid). A save
// replaces the stored rows by them and writes the header under the lock of Listini in one transaction: on any
// failure nothing stored changes. Stored rows are numbered by the table; the numbers the caller holds only tell
// its rows apart.

#include "Contabilita/windows/RegoleCodici.h"
#include "platform/Money.h"

#include <QDate>
#include <functional>
#include <optional>
#include <vector>

namespace items {

struct RigaListino {
    qint32 num = 0; // tells the rows of the open list apart; never stored
    qint32 Posi = 0;
    QString CodiceRiga;
    Money Prezzo, Sc1, Sc2, Sc3, Prov;
    QString CodPrCli;
    QDate Dt;
    bool operator==(const RigaListino&) const = default;
};
using RigheListino = std::vector<RigaListino>;

// The stored rows of list `cod`, by position, numbered by their stored Num.
RigheListino LeggeRigheListino(Mdb& db, const QString& cod);
// Replaces every row of the scratch table by `righe`.
void ScriveRigheLocali(Mdb& locale, const RigheListino& righe);

// The position of a new row: the highest plus 10 (10 for the first).
qint32 NuovaPosizione(const RigheListino& righe);
// The number that tells a new row apart from the others.
qint32 NuovoNumero(const RigheListino& righe);
// Checks of "Conferma Riga" for `riga` (num 0: a new row) among `righe`: a position another row has, no item, an
// item another row has.
quendal::Esito ControllaRigaListino(const RigaListino& riga, const RigheListino& righe);
// Positions 10, 20, 30... in the order of the item codes.
void OrdinaPerCodice(RigheListino& righe);

// The four prices of an item a list row can take, with the discount that goes with each (none for the price with
// VAT).
enum class PrezzoProdotto { Nessuno, Prezzo1, Prezzo2, Prezzo3, PrezzoIva };
QString EtichettaPrezzo(PrezzoProdotto p);

// Adds to `righe` a row for every item from `da` to `a` (codes compared by the database) with price `p`. An item
// the list has already is never added: `giaPresente` is asked, as the import's question asks, whether to go on
// reporting ("A"), go on quietly ("B") or stop ("C"). Gives the number of rows added.
int ImportaDaProdotti(Mdb& db, const QString& da, const QString& a, PrezzoProdotto p, RigheListino& righe,
                      const QDate& oggi, const std::function<QChar(const QString& codice)>& giaPresente);
// The import's question about an item already on the list (the window asks it until an answer is taken), and the
// choice an answer makes: A, B or C (upper case), none for anything else.
QString DomandaGiaPresente(const QString& codice);
std::optional<QChar> SceltaGiaPresente(const QString& risposta);

enum class BaseVariazione { Nessuna, PrezzoAttuale, CostoDigitato, CostoUltimo };
// base + base x percentuale / 100 held to four decimals, then rounded half up to `decimali`.
Money PrezzoVariato(Money base, Money percentuale, int decimali);
// Price decimals of the setting DecP: its length less one, 4 when empty.
int DecimaliPrezzo(const QString& decP);
// Gives each row its new price from `base`. A row whose item has no cost of that kind (no item, a typed cost of 0,
// no load with a price in `anno`) keeps its price; their codes are returned.
QStringList VariaPrezzi(Mdb& db, int anno, BaseVariazione base, Money percentuale, int decimali, RigheListino& righe);

// Copies each row's price (and for prices 1 to 3 its first discount) into its item, in one transaction under the
// items' lock. Gives the messages of the walk (a row with discounts the item cannot take, an item not found), to
// be shown once the lock is released; none when the lock could not be taken.
std::optional<QStringList> AggiornaPrezziProdotti(Globale& ge, Mdb& db, const RigheListino& righe, PrezzoProdotto p);

// The customers of list `listino` (none for an empty code): Listino, Cod, RagSoc1, RagSoc2, Pseudonimo.
QString SorgenteClientiListino();
// Gives `listino` to `cliente` and clears its price choice, asking first when it has another list or a price
// choice (`chiede` answers true to go on). A refusal is the message to show.
quendal::Esito AssegnaListino(Globale& ge, Mdb& db, const QString& listino, const QString& cliente,
                              const std::function<bool(const QString&)>& chiede);
void TogliListino(Mdb& db, const QString& cliente);

class RegoleListini final : public windows::RegoleCodici {
public:
    RegoleListini(Globale& ge, Mdb& db);

    // The rows the next save stores for the list.
    void setRighe(RigheListino righe) { righe_ = std::move(righe); }
    // Saves header and rows; `scriveIntestazione` writes the header row.
    quendal::Esito Salva(const windows::Scheda& memorizzata, const windows::Scheda& digitata, const RigheListino& righe,
                         const std::function<void()>& scriveIntestazione);

protected:
    void primaDellaScrittura(const windows::Scheda& memorizzata, const windows::Scheda& digitata) override;
    void dopoCancellazione(const windows::Scheda& memorizzata) override;

private:
    RigheListino righe_;
};

} // namespace items
