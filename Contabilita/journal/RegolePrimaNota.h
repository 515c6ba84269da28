#pragma once
// The rules of a journal entry without VAT, with no window: the header sides derived from the lines, the balance,
// the automatic counter-accounts, the line checks, the numbering, and the save and the deletion, each run under the
// "ARTICOLI" numbering lock in one transaction.
//
// A refusal is returned, never shown: the window shows it once the lock is released.
//     RegolePrimaNota regole(ge, db);
//     ArticoloPrimaNota a{...};            // NumDocMemorizzato 0: never saved
//     if (Esito e = regole.Salva(a)) ...   // refused; otherwise a.NumDoc is the number saved

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/rows/Interlocutore.h"
#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace ledger {
class Scrittura;
}

class Globale;
class Mdb;

namespace journal {

using quendal::Esito;
using quendal::Rifiuto;

struct RigaPrimaNota {
    qint32 Posi = 0;
    QString Causale;
    QString CFP = ledger::kLatoConto.toString();
    QString Conto;
    QString Descrizione;
    Money ImpoDare;
    Money ImpoAvere;
    QString CFPControp;
    QString ContoControp;
    bool DiversiControp = false;
    QString Categoria;
    qint32 Commessa = 0;
};

struct ArticoloPrimaNota {
    int Anno = 0;
    qint32 NumDoc = 0;            // 0: the next number of the year
    qint32 NumDocMemorizzato = 0; // the number as stored; 0 for an entry never saved
    qint64 ID = 0;                // the stored header's identity, never reused: a renumbered entry keeps it
    QDate Dt;
    bool Duplicabile = false;
    QString DescrArtDupl;
    int CreatoInAutomatico = 0;
    std::vector<RigaPrimaNota> Righe;

    bool nuovo() const { return NumDocMemorizzato == 0; }
};

// The debit and credit sides of the header.
struct LatiArticolo {
    QString CFP, Conto, CfpA, ContoA;
    bool operator==(const LatiArticolo&) const = default;
};

struct TotaliRighe {
    Money Dare, Avere;
    Money Sbilancio() const { return Dare - Avere; }
};

class RegolePrimaNota {
public:
    RegolePrimaNota(Globale& ge, Mdb& db);

    static LatiArticolo LatiTestata(const std::vector<RigaPrimaNota>& righe);
    static TotaliRighe Totali(const std::vector<RigaPrimaNota>& righe);
    // Every line's counter-account from the other side of the entry: the largest amount of that side (the first
    // met among equals), "diversi" when that side has more than one line.
    static void AssegnaContropartite(std::vector<RigaPrimaNota>& righe);
    // The highest position plus 100.
    static qint32 NuovaPosizione(const std::vector<RigaPrimaNota>& righe);
    // A debit clears the credit.
    static void UnSoloImporto(RigaPrimaNota& riga);
    // The causal codes "1" to "9" belong to the VAT registrations.
    static bool CausaleNonIva(const QString& codice);

    // The refusal of a line about to be confirmed in place of the line at `posiMemorizzata` (0 for a new line).
    Esito ControllaRiga(const RigaPrimaNota& riga, const std::vector<RigaPrimaNota>& righe, qint32 posiMemorizzata);
    // What a new line with a repeating causal proposes: the amount that balances the lines, the first description.
    bool PropostaCausaleRipetuta(const QString& causale, const std::vector<RigaPrimaNota>& righe, RigaPrimaNota& riga);

    // The number a new entry of the year would take now.
    qint32 ProbabileNumDoc(int anno);
    // Reads a stored entry without VAT; false when there is none with that number in the year.
    bool Carica(int anno, qint32 numDoc, ArticoloPrimaNota& a);

    // A stored entry whose header is no longer where it was read (deleted, or renumbered elsewhere) is refused by
    // both, with nothing written.
    // An entry of a year whose closing entries exist is saved only on Yes to the question asked through the
    // Interlocutore (none set: refused), with nothing held meanwhile.
    Esito Salva(ArticoloPrimaNota& a);
    void setInterlocutore(rows::Interlocutore chi) { chi_ = std::move(chi); }
    // Deletes the stored entry; its due dates stay in the due-date file, no longer linked to the number.
    Esito Elimina(const ArticoloPrimaNota& a);

private:
    bool numeroPreso(int anno, qint32 numDoc);
    Esito testataPresente(const ArticoloPrimaNota& a, const QString& operazione);
    void scriviRighe(ledger::Scrittura& porta, const ArticoloPrimaNota& a);
    Esito salvaUnaVolta(ArticoloPrimaNota& a, ledger::Scrittura& porta, Mdb* scad);

    Globale& ge_;
    Mdb& db_;
    rows::Interlocutore chi_;
};

} // namespace journal
