/*
 * Stores one journal line or one entry header through an INSERT with bound values, and works out a
 * year's next entry number. Binding is by position, so each value list must follow the order of
 * its column names. Nothing here locks, begins a transaction or checks the year: Scrittura does
 * that before it calls these functions.
 */
#include "Contabilita/ledger/RigheArticolo.h"

#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"

#include <QVariant>

namespace ledger {

namespace {

QVariant soldi(Money m) {
    return QVariant::fromValue(m);
}

// An invalid date is bound as the placeholder day Globale::Dt010180(), not as a null.
QVariant dataOVuota(const QDate& d) {
    return d.isValid() ? d : Globale::Dt010180();
}

} // namespace

// Movimento carries no date, so the Dt column gets the placeholder on every line; the entry's own
// date goes into its Articoli header.
void Scrive(Mdb& db, const Movimento& m) {
    db.Execute(
        QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, Causale, Descrizione, CFP, Conto, "
                       "ImpoDare, ImpoAvere, CFPControp, ContoControp, TIPORIGA, CodIva, Imponibile, Iva, "
                       "IvaInd, Commessa, Categoria, DiversiControp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?)"),
        {m.Anno,
         m.NumDoc,
         m.Posi,
         Globale::Dt010180(),
         m.Causale,
         m.Descrizione,
         m.CFP,
         m.Conto,
         soldi(m.ImpoDare),
         soldi(m.ImpoAvere),
         m.CFPControp,
         m.ContoControp,
         m.TIPORIGA,
         m.CodIva,
         soldi(m.Imponibile),
         soldi(m.Iva),
         soldi(m.IvaInd),
         m.Commessa,
         m.Categoria,
         m.DiversiControp});
}

void Scrive(Mdb& db, const Testata& t) {
    db.Execute(
        QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Causale, Descrizione, Riva, NProt, CFP, Conto, "
                       "CfpA, ContoA, DtFat, NFat, Ep, DtIncasso, Pagamento, CREATOINAUTOMATICO, Contr3000, "
                       "TipoOp, Programma, NVarAnPrec, ArticoloPagamento, ArticoloOrigine, Duplicabile, "
                       "DescrArtDupl) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?)"),
        {t.Anno,
         t.NumDoc,
         dataOVuota(t.Dt),
         t.Causale,
         t.Descrizione,
         t.Riva,
         t.NProt,
         t.CFP,
         t.Conto,
         t.CfpA,
         t.ContoA,
         dataOVuota(t.DtFat),
         t.NFat,
         t.Ep,
         dataOVuota(t.DtIncasso),
         t.Pagamento,
         t.CREATOINAUTOMATICO,
         t.Contr3000,
         t.TipoOp,
         t.Programma,
         t.NVarAnPrec,
         t.ArticoloPagamento,
         t.ArticoloOrigine,
         t.Duplicabile,
         t.DescrArtDupl});
}

// With 41 as the year's highest NumDoc this gives 42; a null QVariant becomes 0 through toInt, so
// the result is 1. The number is not reserved: two calls before a header is stored give the same
// one.
qint32 NuovoNumeroArticolo(Globale& ge, Mdb& db, int anno) {
    return ge.UltimoValore(db, QStringLiteral("Articoli"), QStringLiteral("NumDoc"), QStringLiteral("Anno"), anno)
               .toInt() +
           1;
}

} // namespace ledger
