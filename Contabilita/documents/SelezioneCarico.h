#pragma once
// The load picker's rules: which loads still to unload it lists, and the new unload row it fills from the one picked.
// The row carries the load's unload number (Progr); a load never picked before gets its number only when the
// unloading document is saved, inside the save's transaction, so nothing is written before the document is.

#include "Contabilita/documents/Documento.h"

#include <QVariantList>

class Globale;
class mRecordSet;

namespace documents {

// The company settings of the picker (section "config").
struct ImpostazioniCarico {
    bool copioEstremi = true; // "CopioEstremiCarico": the description names the load's document
    bool propongoCF = false;  // "PropongoCFScarico": the document's own side and party
    QString soloCF;           // "SoloCarichiCF": the side listed otherwise, "C" or "F"
    static ImpostazioniCarico leggi(Globale& ge);
    bool salva(Globale& ge) const; // false when the file could not be written
};

struct FiltroCarichi {
    QString CFP, CliFor, CodiceRiga; // party and item only when not empty
};
// The side and party proposed when the picker opens.
FiltroCarichi FiltroIniziale(const ImpostazioniCarico& imp, const Documento& doc);
// The loads still to unload, newest first (date, type, number).
struct Query {
    QString sql;
    QVariantList parametri;
};
Query QueryCarichi(const FiltroCarichi& f);

// One load row still to unload, as the list shows it.
struct CaricoDaScaricare {
    QString TipoDoc;
    qint32 NumDoc = 0;
    int Anno = 0;
    qint32 Posi = 0;
    qint32 Progr = 0;
    QString CodiceRiga, Descrizione, Lotto, NDocCar;
    QDate Datacar;
    Money Carichi, Scarichi;
    static CaricoDaScaricare daRecord(mRecordSet& rs);
};
// The open row from the load picked: item, description (with the lot and, when asked, the load's document), unit,
// what is left to unload (less what this document's rows already take from it) and the load's number or, for a load
// never numbered, the load the save is to number.
void ConfermaCarico(Documento& doc, const CaricoDaScaricare& c, bool copioEstremi);
// The row was filled from a load (the picker was not closed without a choice).
inline bool DaCarico(const RigaDocumento& r) {
    return r.Progr != 0 || r.caricoDaNumerare.has_value();
}

} // namespace documents
