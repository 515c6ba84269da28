#pragma once
// The due dates of a journal entry as the posting sees them. The posting writes the entry; the due dates that go
// with it are made and removed by the due-date module (Scadenzario), which the posting reaches only through
// ScadenzeArticolo, inside the posting's own savepoint. So the due dates depend on the posting, never the reverse.

#include "platform/Money.h"

#include <QDate>
#include <QString>

class Mdb;

namespace ledger {

// What a due-date run needs of an invoice: the party and its terms, the amounts to schedule and the entry the due
// dates belong to. A posted document fills it from its entry; a registration made by hand from its own fields.
struct FatturaDaScadenzare {
    QString CFP{}; // "C", "F" or "P"
    QString Conto{};
    QString Pagamento{}; // payment terms code
    Money Importo{};     // what the party owes or is owed: the total less withholdings
    Money Iva{};         // the VAT it holds, scheduled apart when the terms name a code of their own for it
    QString Descrizione{};
    int Anno = 0;
    qint32 Articolo = 0;
    qint32 NFat = 0;
    QDate DtFat{};
    QString Riva{};
    qint32 NProt = 0;
    QString TipoDoc{};
    QString Programma{}; // what made them ("fatture", "fattintra", ...)
};

// The due-date side of a posting, called inside the posting's savepoint.
class ScadenzeArticolo {
public:
    // The due-date database, put on the engine's connection; called before the caller's transaction begins, so
    // the due dates are committed or dropped with the entry.
    virtual Mdb& Apre() = 0;
    // Writes the due dates of the invoice (state "00"); true when some were written.
    virtual bool CreaScadenze(const FatturaDaScadenzare& fattura, QString& TestoEsito, Mdb& db) = 0;
    // Removes the due dates of the entry (anno, articolo) when it has some and none has left state "00";
    // `rifiuto` says whether they stayed (none found counts as kept: the user removed them).
    virtual void EliminaScadenzeFattura(int anno, qint32 articolo, QString& TestoEsito, bool& rifiuto) = 0;

protected:
    ~ScadenzeArticolo() = default;
};

} // namespace ledger
