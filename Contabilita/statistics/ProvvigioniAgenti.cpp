/*
 * Prints the invoices of an agent with their commissions and returns the totals of the period. One
 * query walks the invoices by type, date and number; for each, a second query reads its rows, and
 * the sums climb from row to document to period, so the printed and the returned totals come from
 * the same figures. Layout strings and value lists go together to the print routines, so the order
 * of the values has to follow the runs in the layout.
 */
#include "Contabilita/statistics/ProvvigioniAgenti.h"

#include "Contabilita/doclists/RigheStampa.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"

#include <QDateTime>

namespace statistics {

using doclists::dataDi;
using doclists::dollari;
using doclists::importoDi;
using doclists::rigaTesto;
using doclists::rigaValori;
using doclists::testoDi;

namespace {

const QString& kImporto = tamrisk::kImportoStampa;
const QString kRegola(140, QLatin1Char('-'));

} // namespace

// An amount of 100,00 is raw 1000000 and 2,5 percent is raw 25000: the product 25000000000 over
// 10^8 gives 250 cents, returned as raw 25000, that is 2,50. The product is taken in 128 bits
// because two 64-bit raws can overflow 64.
Money Provvigione(Money importo, Money percentuale) {
    // Both in ten-thousandths: the product over 10^8 is in cents, rounded once.
    const __int128 prodotto = static_cast<__int128>(importo.raw()) * percentuale.raw();
    constexpr __int128 diviso = 100000000;
    __int128 centesimi = prodotto / diviso;
    const __int128 resto = prodotto % diviso;
    // The remainder takes the sign of the product, so negative amounts need the second test. With
    // 0,10 at 5 percent the product is 50000000: the quotient is 0, the doubled remainder reaches
    // 10^8 and the result is one cent.
    if (resto * 2 >= diviso)
        ++centesimi;
    else if (resto * 2 <= -diviso)
        --centesimi;
    return Money::fromRaw(static_cast<std::int64_t>(centesimi) * 100);
}

TotaliProvvigioni StampaProvvigioni(Globale& ge, Mdb& db, const SelezioneProvvigioni& s,
                                    const QString& mascheraQuantita, Mpu& st) {
    TotaliProvvigioni tot;
    // An unset date becomes the same fixed date in the heading and in the query, so the two agree
    // on the range.
    const auto data = [](const QDate& d) { return d.isValid() ? d : Globale::Dt010180(); };
    st.LpFont(17, {}, false, false, false, 0);
    st.Apri(0, 0);
    rigaValori(st, QString(60, u' ') + dollari(30) + u' ' + dollari(8) + QStringLiteral("  "),
               {ge.DittaCorrente, QDateTime::currentDateTime()});
    rigaTesto(st, kRegola);
    rigaValori(st,
               QStringLiteral("Fatturato e provvigioni Agente ") + dollari(6) + u' ' + dollari(30) +
                   QStringLiteral("  dal ") + dollari(8) + QStringLiteral(" al ") + dollari(8) +
                   QStringLiteral("         anno ####,"),
               {s.Agente, s.NomeAgente, data(s.Da), data(s.A), s.Anno});
    rigaTesto(st, kRegola);
    rigaTesto(st, QStringLiteral("tipo-n.fatt.-data-cliente") + QString(57, u' ') + QStringLiteral("fatturato") +
                      QString(14, u' ') + QStringLiteral("provvigione"));
    if (s.Dettaglio)
        rigaTesto(st,
                  QStringLiteral("        prodotto        descrizione                                 quantità      "
                                 "fatturato %prov.       provvigione"));

    const QString figuraRiga = QString(8, u' ') + dollari(15) + u' ' + dollari(40) + mascheraQuantita + u' ' +
                               kImporto + QStringLiteral(" ##,### ") + kImporto;
    // The blanks mirror figuraRiga: 48 plus the 16 letters of the caption make the 64 columns of
    // code and description, and the 8 between the amounts replace the percentage run. Change one
    // layout and the totals leave their columns.
    const QString figuraDocumento = QString(48, u' ') + QStringLiteral("totale documento") +
                                    QString(mascheraQuantita.size(), u' ') + u' ' + kImporto + QString(8, u' ') +
                                    kImporto;
    // The name is a subquery with a default, so an invoice whose customer is not found is still
    // listed, with an empty name.
    auto documenti = db.OpenRecordSet(
        QStringLiteral(
            "SELECT f.TipoDoc, f.NumDoc, f.Dt, f.CliFor, COALESCE((SELECT c.Descrizione FROM "
            "ContiClientiFornitori c WHERE c.CFP = f.CFP AND c.Cod = f.CliFor), '') AS Nome FROM FattureCli f "
            "WHERE f.Anno = ? AND f.Agente = ? AND f.Dt >= ? AND f.Dt <= ? AND f.TipoDoc IN (SELECT Cod FROM "
            "TipiFattureCli WHERE TipoStampa IN ('FATTURA', 'FATTACC') AND CFP = 'C') "
            "ORDER BY f.TipoDoc, f.Dt, f.NumDoc"),
        {s.Anno, s.Agente, data(s.Da), data(s.A)}, true, true);
    for (; !documenti->Eof(); documenti->MoveNext()) {
        const QString tipo = testoDi(documenti->value(QStringLiteral("TipoDoc")));
        const qint64 numero = documenti->value(QStringLiteral("NumDoc")).toLongLong();
        st.LpFont(8, QStringLiteral("arial"), false, false, false, 0);
        rigaTesto(st, QString());
        rigaValori(st, dollari(64),
                   {tipo + QStringLiteral(" - ") + QString::number(numero) + QStringLiteral(" - ") +
                    dataDi(documenti->value(QStringLiteral("Dt"))).toString(QStringLiteral("dd/MM/yyyy")) +
                    QStringLiteral(" - ") + testoDi(documenti->value(QStringLiteral("CliFor"))) + u' ' +
                    testoDi(documenti->value(QStringLiteral("Nome")))});
        // Back to the font of the columns, which the document's heading line has just replaced.
        st.LpFont(17, {}, false, false, false, 0);
        Money fatturato, provvigione;
        auto righe = db.OpenSnapshot(
            QStringLiteral(
                "SELECT CodiceRiga, Descrizione, Quantita, Importo, Prov FROM FattureCli_r WHERE TipoDoc = ? "
                "AND Anno = ? AND NumDoc = ? AND (COALESCE(Quantita, 0) <> 0 OR COALESCE(Importo, 0) <> 0) "
                "ORDER BY Posi, ID"),
            {tipo, s.Anno, numero});
        for (; !righe->Eof(); righe->MoveNext()) {
            const Money importo = importoDi(righe->value(QStringLiteral("Importo")));
            const Money percentuale = importoDi(righe->value(QStringLiteral("Prov")));
            // Rounded row by row, so a document's commission is the sum of its printed rows. Two
            // rows of 0,10 at 5 percent give 0,02, while 0,20 taken at once would give 0,01.
            const Money p = Provvigione(importo, percentuale);
            // The detail changes only what is printed; the sums below run either way.
            if (s.Dettaglio)
                rigaValori(st, figuraRiga,
                           {testoDi(righe->value(QStringLiteral("CodiceRiga"))),
                            testoDi(righe->value(QStringLiteral("Descrizione"))),
                            QVariant::fromValue(importoDi(righe->value(QStringLiteral("Quantita")))),
                            QVariant::fromValue(importo), QVariant::fromValue(percentuale), QVariant::fromValue(p)});
            fatturato += importo;
            provvigione += p;
        }
        righe->mClose();
        // An invoice with no row that counts still gets its line, with zeros, and is counted in
        // the totals.
        rigaValori(st, figuraDocumento, {QVariant::fromValue(fatturato), QVariant::fromValue(provvigione)});
        tot.Fatturato += fatturato;
        tot.Provvigione += provvigione;
        ++tot.documenti;
    }
    documenti->mClose();
    rigaTesto(st, kRegola);
    rigaValori(st,
               QString(32, u' ') + QStringLiteral("totale fatturato ") + kImporto +
                   QStringLiteral("     totale provvigioni ") + kImporto,
               {QVariant::fromValue(tot.Fatturato), QVariant::fromValue(tot.Provvigione)});
    rigaTesto(st, kRegola);
    return tot;
}

} // namespace statistics
