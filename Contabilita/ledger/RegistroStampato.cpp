/*
 * Tells whether a registration's date or protocol falls in what is already printed in final form,
 * by reading the settlement, print and journal tables. One builder supplies the SQL test for a
 * period, and both the single check and the combined read with the year's closing entries wrap it
 * in a SELECT. The two Controlla functions turn a yes into a refusal with its message; an empty
 * Esito lets the writer go on. The date notice is plain text and blocks nothing by itself.
 */
#include "Contabilita/ledger/RegistroStampato.h"

#include "Contabilita/ledger/AnnoChiuso.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/PrimaRiga.h"
#include "Corvasto/mRecordSet.h"
#include "platform/Letterale.h"

namespace ledger {

namespace {

using platform::s;

using corvasto::esiste;

} // namespace

namespace {

// Whether the period of `dt` is printed in final form on `riva`: the period code as the settlement stores it
// ("01".."12", or "T1".."T4" for a year that settles by quarter), then its final settlement or the register's final
// print. An expression of one statement, with its values.
std::pair<QString, QVariantList> periodoStampato(const QString& riva, const QDate& dt) {
    const int anno = dt.year();
    // For 15 May the quarter is (5 + 2) / 3 = 2, so "T2", and the month is padded to "05"; the
    // year's IvaTrimestrale picks between them, and a year without a row counts as monthly. The
    // values are bound by position and must keep the order of the question marks.
    return {s("EXISTS (SELECT 1 FROM (SELECT CASE WHEN COALESCE((SELECT IvaTrimestrale FROM ANNI WHERE ANNO = ?), 0) "
              "<> 0 THEN ? ELSE ? END AS p) k WHERE EXISTS (SELECT 1 FROM ChiusureIva c WHERE c.ANNO = ? AND "
              "c.MeseTrimestre = k.p) OR EXISTS (SELECT 1 FROM TotaliIva t WHERE t.Anno = ? AND t.Riva = ? AND "
              "t.MeseTrimestre = k.p AND COALESCE(t.CodIva, '') = '' AND t.Definitivo <> 0))"),
            {anno, s("T") + QString::number((dt.month() + 2) / 3),
             QStringLiteral("%1").arg(dt.month(), 2, 10, QLatin1Char('0')), anno, anno, riva}};
}

} // namespace

bool PeriodoStampatoDefinitivo(Globale&, Mdb& db, const QString& riva, const QDate& dt) {
    if (riva.isEmpty() || !dt.isValid())
        return false;
    const auto [espressione, valori] = periodoStampato(riva, dt);
    return corvasto::primo(db, s("SELECT ") + espressione, valori).toBool();
}

std::pair<bool, bool> PeriodoStampatoEAnnoChiuso(Mdb& db, const QString& riva, const QDate& dt) {
    const auto [espressione, valori] = periodoStampato(riva, dt);
    auto rs = db.OpenRecordSet(s("SELECT ") + espressione +
                                   s(" AS stampato, EXISTS (SELECT 1 FROM Articoli WHERE Anno = ? AND "
                                     "CREATOINAUTOMATICO IN (?, ?, ?)) AS chiuso"),
                               valori + QVariantList{dt.year(), ledger::kGiroEconomici, ledger::kGiroUtilePerdita,
                                                     ledger::kChiusuraPatrimoniali},
                               true);
    // The settlement half of the test ignores the register, so without one it could still come out
    // true; the first answer is therefore forced to false, while the second stands on its own.
    const std::pair<bool, bool> r{!riva.isEmpty() && rs->value(s("stampato")).toBool(),
                                  rs->value(s("chiuso")).toBool()};
    rs->mClose();
    return r;
}

quendal::Esito ControllaDataRegistro(Globale& ge, Mdb& db, const QString& riva, const QDate& dt) {
    // An empty register or an invalid date passes, since the period check answers false for both.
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
    // MAX over no matching rows still returns a row, holding NULL; it becomes an invalid date and
    // gives no notice. A date equal to the latest gives none either.
    const QDate ultima = rs->Eof() ? QDate() : rs->value(s("ultima")).toDate();
    rs->mClose();
    if (ultima.isValid() && dt < ultima)
        return s("data registrazione inferiore a quella dell'ultima fattura registrata");
    return {};
}

bool ProtocolloStampato(Mdb& db, const QString& riva, qint32 nProt, int anno) {
    if (riva.isEmpty() || nProt == 0)
        return false;
    // Either source is enough. With a last printed protocol of 120, protocol 120 is found here,
    // while 121 goes on to the stored ranges.
    return esiste(db, s("SELECT 1 FROM UltProtStRegIva WHERE riva = ? AND ANNO = ? AND ULTPROTST >= ?"),
                  {riva, anno, nProt}) ||
           esiste(db,
                  s("SELECT 1 FROM TotaliIva WHERE Anno = ? AND Riva = ? AND COALESCE(CodIva, '') = '' AND Definitivo "
                    "<> 0 AND DaNProt <= ? AND AaNprot >= ?"),
                  {anno, riva, nProt, nProt});
}

quendal::Esito ControllaEliminazioneRegistro(Mdb& db, const QString& riva, qint32 nProt, int anno) {
    // Protocol 0 passes, as ProtocolloStampato answers false for it.
    if (ProtocolloStampato(db, riva, nProt, anno))
        return quendal::Rifiuto{s("documento già stampato su registro iva in definitiva: non si può eliminare")};
    return {};
}

} // namespace ledger
