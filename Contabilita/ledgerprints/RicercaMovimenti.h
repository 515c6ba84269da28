#pragma once
// The search of journal lines of a year: the criteria turned into one statement with bound values (the description
// filter matches the typed text literally, its LIKE wildcards escaped), its four orders, and the print of exactly
// the statement the grid shows.

#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QVariantList>

class Globale;
class Mdb;
class Mpu;

namespace ledgerprints {

struct CriteriRicerca {
    int Anno = 0;
    QDate DaDt, AaDt; // null: open
    QString Causale, Categoria, CFP, Conto, Riva;
    qint32 Commessa = 0;
    enum class Lato { Tutti, Dare, Avere } lato = Lato::Tutti;
    QString FiltroDescr;
    Money ImportoDa = Money::fromRaw(-99999999900), ImportoAa = Money::fromRaw(99999999900);
    enum class Ordine { Articolo, NProt, Data, Descrizione } ordine = Ordine::Data;
    // Texts of the print's header: the descriptions the fields show.
    QString DescrizioneCategoria, DescrizioneCommessa;
};

struct StatementRicerca {
    QString sql; // no ORDER BY
    QVariantList parametri;
    QString ordine;        // " ORDER BY ..." of the print
    QString campoIngresso; // the grid's search field
    QString sort;          // the grid's sort
};

StatementRicerca statementRicerca(const CriteriRicerca& c);

struct TotaliRicerca {
    Money dare, avere;
    int righe = 0;
};
// Prints the lines of the statement in its order, with the criteria it was made of in the header; ends the job.
TotaliRicerca stampaRicerca(Globale& ge, Mdb& db, Mpu& mpu, const CriteriRicerca& c, const StatementRicerca& st);

} // namespace ledgerprints
