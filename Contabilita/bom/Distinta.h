#pragma once
// The writes on bills of materials, without any window.
//
// `Distinta` is the editor of one bill: opened, it holds the bill against every other workstation until it is
// closed, so two workstations never edit (and save) the same bill; its rows are a work copy until `registra`
// replaces the stored ones in one transaction under the items' lock. The copy of a bill and the replacement of a
// component in every bill take the same holds and the same lock, and write all or nothing. No bill is ever stored
// that contains its own item, directly or through its components.

#include "Contabilita/bom/RegoleDistinta.h"
#include "Globale/Esito.h"

#include <functional>
#include <memory>

class Globale;

namespace bom {

struct RigaLavoro : RigaDistinta {
    qint32 num = 0; // identity within the work copy; the database numbers the stored rows
};

// Holds bills against other workstations while it lives.
class TenutaDistinte {
public:
    explicit TenutaDistinte(Mdb& db);
    ~TenutaDistinte();
    TenutaDistinte(const TenutaDistinte&) = delete;
    TenutaDistinte& operator=(const TenutaDistinte&) = delete;
    // False when another workstation holds the bill of `cod`.
    bool tieni(const QString& cod);

private:
    Mdb& db_;
    QStringList tenute_;
};

class Distinta {
public:
    Distinta(Globale& ge, Mdb& db);
    ~Distinta();

    // Opens the bill of `cod` (possibly empty). Refused, with nothing to add, when the item is missing or its record
    // is held elsewhere (the library has said so); refused with its text when another workstation edits the bill.
    quendal::Esito apri(const QString& cod);
    // Drops the work copy and lets the bill go.
    void chiude();

    bool aperta() const { return tenuta_ != nullptr; }
    const QString& prodotto() const { return prodotto_; }
    const std::vector<RigaLavoro>& righe() const { return righe_; }
    const RigaLavoro* riga(qint32 num) const;
    bool modificata() const { return modificata_; }

    // The position proposed for a new row: 10 past the highest.
    qint32 posizioneNuova() const;
    // "Conferma Riga" of a new row (num 0) or of the row `riga.num`. `chiede` answers the Yes/No question on a
    // component already in the bill; a No refuses with an empty text.
    quendal::Esito confermaRiga(RigaLavoro riga, const std::function<bool(const QString&)>& chiede);
    void eliminaRiga(qint32 num);
    void eliminaTutte();

    // Replaces the stored bill by the work copy; nothing when unchanged.
    quendal::Esito registra();

private:
    Globale& ge_;
    Mdb& db_;
    QString prodotto_;
    std::vector<RigaLavoro> righe_;
    qint32 ultimoNum_ = 0;
    bool modificata_ = false;
    std::unique_ptr<TenutaDistinte> tenuta_;
};

// ---- copy of a bill onto another item

// The checks before the copy, in order; refusals carry the user's text.
quendal::Esito ControllaCopia(Mdb& db, const QString& sorgente, const QString& destinazione);
// Appends the rows of the bill of `sorgente` that `aggiungo` accepts to the bill of `destinazione`, at steps of 10
// after its last position, all or nothing.
quendal::Esito CopiaDistinta(Globale& ge, Mdb& db, const QString& sorgente, const QString& destinazione,
                             const std::function<bool(const RigaDistinta&)>& aggiungo);

// ---- replacement or removal of a component in every bill

struct RigaImpiego {
    qint64 num = 0;
    QString Cod; // the item whose bill holds the row
    RigaDistinta Riga;
};
// The rows whose component is `componente`, by item.
std::vector<RigaImpiego> AnteprimaSostituzione(Mdb& db, const QString& componente);
// The checks before the replacement that need no question; refusals carry the user's text.
quendal::Esito ControllaSostituzione(Mdb& db, const QString& vecchio);
// Puts `nuovo` in place of `vecchio` in every bill (removes it when `nuovo` is empty), all or nothing. A bill that
// would then contain its own item keeps its row and `avvisa` says so; `chiede` may keep any other row.
quendal::Esito SostituisciComponente(Globale& ge, Mdb& db, const QString& vecchio, const QString& nuovo,
                                     const std::function<bool(const RigaImpiego&)>& chiede,
                                     const std::function<void(const QString&)>& avvisa);

// ---- typed cost from the roll-up

// Writes each value into its item's typed cost, all or nothing; refused when another workstation holds an item.
quendal::Esito AggiornaCosti(Globale& ge, Mdb& db, const std::vector<ValoreProdotto>& valori);

} // namespace bom
