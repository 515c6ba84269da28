#pragma once
// The rules of a code table, without any window: what a record may be saved as, which codes may be opened,
// changed or deleted, with the messages the user is given; and the save and the deletion themselves, each run
// under the table's lock in one transaction.
//
// A record is handed over as its values by column: `memorizzata` as it is stored (empty values for a record not yet
// saved), `digitata` as the fields hold it. The checks that read the table (a code taken, a code in use) run while
// the lock is held, so two workstations saving the same code never both pass them. A refusal is returned, never
// shown: the caller shows it once the lock is released.

#include "Globale/Esito.h"

#include <functional>

class Globale;
class Mdb;

namespace windows {

using Scheda = QVariantMap;
using quendal::Esito;
using quendal::Rifiuto;

class RegoleCodici {
public:
    RegoleCodici(Globale& ge, Mdb& db, QString tabella);
    virtual ~RegoleCodici() = default;
    RegoleCodici(const RegoleCodici&) = delete;
    RegoleCodici& operator=(const RegoleCodici&) = delete;

    const QString& tabella() const { return tabella_; }

    // The message refusing to open that code; empty when it opens.
    virtual QString rifiutaApertura(const QString& codice);
    // A record whose fields cannot be changed.
    virtual bool solaLettura(const QString& codice) const;

    // Saves `digitata`: `scrive` writes the fields into the open row and stores it.
    Esito salva(const Scheda& memorizzata, const Scheda& digitata, const std::function<void()>& scrive);
    // The refusal given before the user is asked to confirm a deletion.
    virtual Esito eliminabile(const Scheda& memorizzata);
    // Deletes the stored record: `cancella` removes the row.
    Esito elimina(const Scheda& memorizzata, const std::function<void()>& cancella);

    static QString codiceDi(const Scheda& s);

protected:
    // The typed values alone.
    virtual Esito controllaCampi(const Scheda& memorizzata, const Scheda& digitata);
    // Against the table, under the lock.
    virtual Esito controllaTabella(const Scheda& memorizzata, const Scheda& digitata);
    virtual Esito controllaEliminazione(const Scheda& memorizzata);
    // Writes of a save run before the record's own, in the same transaction: when they fail the record is still
    // being edited.
    virtual void primaDellaScrittura(const Scheda& memorizzata, const Scheda& digitata) {
        Q_UNUSED(memorizzata);
        Q_UNUSED(digitata);
    }
    // Further writes of a save or a deletion, run after the record's own in the same transaction.
    virtual void dopoScrittura(const Scheda& memorizzata, const Scheda& digitata) {
        Q_UNUSED(memorizzata);
        Q_UNUSED(digitata);
    }
    virtual void dopoCancellazione(const Scheda& memorizzata) { Q_UNUSED(memorizzata); }

    bool codiceCambiato(const Scheda& memorizzata, const Scheda& digitata) const;
    bool codicePreso(const QString& codice);
    // Whether the code is used by another table; `messaggio` gets the standard text naming where.
    bool inUso(const QString& codice, QString* messaggio = nullptr);

    Globale& ge_;
    Mdb& db_;

private:
    Esito sottoLock(const std::function<Esito()>& lavoro);

    QString tabella_;
};

} // namespace windows
