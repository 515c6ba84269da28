#include "Contabilita/ledger/RegistroStampato.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/PrimaRiga.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/Letterale.h"

namespace ledger {

namespace {

using platform::s;

using corvasto::esiste;

// The period code of a date as the settlement stores it: "01".."12", or "T1".."T4" for a quarterly year.
QString periodo(Globale& ge, Mdb& db, const QDate& dt) {
    if (ge.RicTabN(db, s("ANNI"), s("ANNO"), dt.year(), s("IvaTrimestrale")).toBool())
        return s("T") + QString::number((dt.month() + 2) / 3);
    return QStringLiteral("%1").arg(dt.month(), 2, 10, QLatin1Char('0'));
}

} // namespace

bool PeriodoStampatoDefinitivo(Globale& ge, Mdb& db, const QString& riva, const QDate& dt) {
    if (riva.isEmpty() || !dt.isValid())
        return false;
    const int anno = dt.year();
    const QString p = periodo(ge, db, dt);
    return esiste(db, s("SELECT 1 FROM ChiusureIva WHERE ANNO = ? AND MeseTrimestre = ?"), {anno, p}) ||
           esiste(db,
                  s("SELECT 1 FROM TotaliIva WHERE Anno = ? AND Riva = ? AND MeseTrimestre = ? AND "
                    "COALESCE(CodIva, '') = '' AND Definitivo <> 0"),
                  {anno, riva, p});
}

quendal::Esito ControllaDataRegistro(Globale& ge, Mdb& db, const QString& riva, const QDate& dt) {
    if (PeriodoStampatoDefinitivo(ge, db, riva, dt))
        return quendal::Rifiuto{s("La data registrazione è relativa ad un periodo già stampato sul registro iva")};
    return {};
}

QString AvvisoDataRegistro(Mdb& db, const QString& riva, const QDate& dt, qint32 nProt) {
    if (riva.isEmpty() || !dt.isValid())
        return {};
    // A new registration (0) weighs against every one of the register, a protocol never given included.
    auto rs = db.OpenRecordSet(s("SELECT MAX(Dt) AS ultima FROM Articoli WHERE Riva = ? AND Anno = ? AND (? = 0 OR "
                                 "COALESCE(NProt, 0) <> ?)"),
                               {riva, dt.year(), nProt, nProt}, true);
    const QDate ultima = rs->Eof() ? QDate() : rs->value(s("ultima")).toDate();
    rs->mClose();
    if (ultima.isValid() && dt < ultima)
        return s("data registrazione inferiore a quella dell'ultima fattura registrata");
    return {};
}

bool ProtocolloStampato(Mdb& db, const QString& riva, qint32 nProt, int anno) {
    if (riva.isEmpty() || nProt == 0)
        return false;
    return esiste(db, s("SELECT 1 FROM UltProtStRegIva WHERE riva = ? AND ANNO = ? AND ULTPROTST >= ?"),
                  {riva, anno, nProt}) ||
           esiste(db,
                  s("SELECT 1 FROM TotaliIva WHERE Anno = ? AND Riva = ? AND COALESCE(CodIva, '') = '' AND Definitivo "
                    "<> 0 AND DaNProt <= ? AND AaNprot >= ?"),
                  {anno, riva, nProt, nProt});
}

quendal::Esito ControllaEliminazioneRegistro(Mdb& db, const QString& riva, qint32 nProt, int anno) {
    if (ProtocolloStampato(db, riva, nProt, anno))
        return quendal::Rifiuto{s("documento già stampato su registro iva in definitiva: non si può eliminare")};
    return {};
}

} // namespace ledger
