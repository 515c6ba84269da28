/*
 * Guards documents against VAT registers already printed in final form. One check refuses a date
 * inside a printed period, another refuses deleting a printed protocol number, and a third only
 * warns when a date goes back before the latest one entered. An empty result means no objection,
 * and an empty register code or an unusable date or number gives that result without a query.
 */
#include "Contabilita/vatregisters/RegistroStampato.h"

#include "Contabilita/vatregisters/Liquidazione.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/PrimaRiga.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/Letterale.h"

namespace vatregisters {

namespace {

using platform::s;

using corvasto::esiste;

} // namespace

bool PeriodoStampatoDefinitivo(Globale& ge, Mdb& db, const QString& riva, const QDate& dt) {
    if (riva.isEmpty() || !dt.isValid())
        return false;
    const int anno = dt.year();
    const QString periodo = PeriodoDiData(dt, IvaTrimestrale(ge, db, anno));
    // A ChiusureIva row closes the period for every register, since riva is not part of its test.
    // A TotaliIva row closes only its own register, and only if it has no VAT code, NULL counting
    // as empty.
    return esiste(db, s("SELECT 1 FROM ChiusureIva WHERE ANNO = ? AND MeseTrimestre = ?"), {anno, periodo}) ||
           esiste(db,
                  s("SELECT 1 FROM TotaliIva WHERE Anno = ? AND Riva = ? AND MeseTrimestre = ? AND "
                    "COALESCE(CodIva, '') = '' AND Definitivo <> 0"),
                  {anno, riva, periodo});
}

quendal::Esito ControllaDataRegistro(Globale& ge, Mdb& db, const QString& riva, const QDate& dt) {
    if (PeriodoStampatoDefinitivo(ge, db, riva, dt))
        return quendal::Rifiuto{s("La data registrazione è relativa ad un periodo già stampato sul registro iva")};
    return {};
}

QString AvvisoDataRegistro(Mdb& db, const QString& riva, const QDate& dt, qint32 nProt) {
    if (riva.isEmpty() || !dt.isValid())
        return {};
    // The document's own number is left out, so a change to it is not compared with itself. MAX
    // gives one row even with no match, and its NULL becomes an invalid date, hence no warning.
    auto rs = db.OpenRecordSet(s("SELECT MAX(Dt) AS ultima FROM Articoli WHERE Riva = ? AND Anno = ? AND NProt <> ?"),
                               {riva, dt.year(), nProt}, true);
    const QDate ultima = rs->Eof() ? QDate() : rs->value(s("ultima")).toDate();
    rs->mClose();
    if (ultima.isValid() && dt < ultima)
        return s("data registrazione inferiore a quella dell'ultima fattura registrata");
    return {};
}

quendal::Esito ControllaEliminazioneRegistro(Mdb& db, const QString& riva, qint32 nProt, int anno) {
    if (riva.isEmpty() || nProt == 0)
        return {};
    // With ULTPROTST at 50, number 50 is refused while 51 goes on to the range test, whose two
    // ends count as printed.
    const bool stampato =
        esiste(db, s("SELECT 1 FROM UltProtStRegIva WHERE riva = ? AND ANNO = ? AND ULTPROTST >= ?"),
               {riva, anno, nProt}) ||
        esiste(db,
               s("SELECT 1 FROM TotaliIva WHERE Anno = ? AND Riva = ? AND COALESCE(CodIva, '') = '' AND Definitivo "
                 "<> 0 AND DaNProt <= ? AND AaNprot >= ?"),
               {anno, riva, nProt, nProt});
    if (stampato)
        return quendal::Rifiuto{s("documento già stampato su registro iva in definitiva: non si può eliminare")};
    return {};
}

} // namespace vatregisters
