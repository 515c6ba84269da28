/*
 * Selects the rows of one document type for one party and prints them as a table with loading and
 * unloading totals. SqlMovimenti builds the query and its bound values together;
 * StampaMovimentiCliFor runs it, sends each row to the Mpu through a figure whose fields are
 * filled by position, and adds the amounts up as it goes. The Mpu is opened here but left for the
 * caller to end.
 */
#include "Contabilita/doclists/MovimentiCliFor.h"

#include "Contabilita/doclists/RigheStampa.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"

#include <QHash>

namespace doclists {

namespace {

const QString& kImporto = tamrisk::kImportoStampa;
const QString kRegola(136, QLatin1Char('-'));

} // namespace

QString SqlMovimenti(const SelezioneMovimenti& s, QVariantList& parametri) {
    // The same substitute is used in the printed heading, so the dates shown there are those the
    // query used.
    const auto data = [](const QDate& d) { return d.isValid() ? d : Globale::Dt010180(); };
    // The order follows the question marks of the query below; a condition added there needs its
    // value at the same place here.
    parametri = {s.TipoDoc, s.Anno, s.CFP, s.CliFor, s.DaCodice, s.ACodice, data(s.Da), data(s.A)};
    // COALESCE lets rows with a null code take part as empty text; compared as NULL they would
    // drop out of any range. The trailing ID in both orders settles rows that tie on the other
    // columns, so repeated prints list them alike.
    return QStringLiteral("SELECT * FROM FattureCli_r WHERE TipoDoc = ? AND Anno = ? AND CFP = ? AND CliFor = ? "
                          "AND COALESCE(CodiceRiga, '') >= ? AND COALESCE(CodiceRiga, '') <= ? AND Dt >= ? "
                          "AND Dt <= ? ORDER BY ") +
           (s.PerCodice ? QStringLiteral("CodiceRiga, Dt, NumDoc, Posi, ID")
                        : QStringLiteral("Descrizione, Dt, NumDoc, Posi, ID"));
}

TotaliMovimenti StampaMovimentiCliFor(Globale& ge, Mdb& db, const SelezioneMovimenti& s,
                                      const QString& mascheraQuantita, Mpu& st) {
    TotaliMovimenti tot;
    st.LpFont(17, {}, false, false, false, 0);
    st.Apri(0, 0);
    rigaValori(st, QString(60, u' ') + dollari(30) + u' ' + dollari(8) + QStringLiteral("  "),
               {ge.DittaCorrente, QDate::currentDate()});
    rigaTesto(st, kRegola);
    rigaTesto(st, s.TipoDoc + u' ' + s.DescrizioneTipo + TestoCausale(db, s.CausaleTipo));
    // Six fields for six values, matched left to right: side, code, name, two dates, year.
    rigaValori(st,
               QStringLiteral("Movimenti cliente/fornitore $ ") + dollari(10) + u' ' + dollari(34) +
                   QStringLiteral("  dal ") + dollari(8) + QStringLiteral(" al ") + dollari(8) +
                   QStringLiteral("         anno ####,"),
               {s.CFP, s.CliFor, s.RagSoc, s.Da.isValid() ? s.Da : Globale::Dt010180(),
                s.A.isValid() ? s.A : Globale::Dt010180(), s.Anno});
    rigaTesto(st, kRegola);
    rigaTesto(st, QStringLiteral("tipo num.  data   n.doc.car. ord.  prodotto e descrizione                       "
                                 "quantità       importo  causale movimento              "));

    // Eleven fields, matched by position with the eleven entries of valori below. The sixth, 40
    // wide and marked with another sign, takes the code and the description over several lines.
    // Adding or moving a column means changing the figure, the list and the heading line together.
    const QString figura = QStringLiteral("$$ $$$$$ $$$$$$$$ $$$$$$$$$$ $$$$$ ") + QString(40, QChar(u'§')) + u' ' +
                           mascheraQuantita + u' ' + kImporto + QStringLiteral(" $ $$ ") + dollari(29) + u' ';
    QHash<QString, QString> causali; // descriptions read once each
    QVariantList parametri;
    const QString sql = SqlMovimenti(s, parametri);
    auto rs = db.OpenRecordSet(sql, parametri, true, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QVariantMap r = recordCorrente(*rs);
        QString descrizione = testoDi(r.value(QStringLiteral("Descrizione")));
        // The lot goes on a line of its own under the description, inside the same field.
        if (const QString lotto = testoDi(r.value(QStringLiteral("Lotto"))); !lotto.isEmpty())
            descrizione += QStringLiteral("\r\n") + items::TestoLotto(lotto, dataDi(r.value(QStringLiteral("DtScad"))));
        const QString causale = testoDi(r.value(QStringLiteral("CausaleMag")));
        // An empty description is stored too, so a causal without one is not looked up again, and
        // an empty causal is never looked up.
        if (!causali.contains(causale))
            causali.insert(causale, causale.isEmpty()
                                        ? QString()
                                        : testoDi(ge.RicTabN(db, QStringLiteral("CausaliMag"), QStringLiteral("Cod"),
                                                             causale, QStringLiteral("Descrizione"))));
        const QString cs = testoDi(r.value(QStringLiteral("CS")));
        const Money importo = importoDi(r.value(QStringLiteral("Importo")));
        // Every value is given, empty ones as empty texts, so that none is lost when the description spreads over
        // several lines.
        const QVariantList valori{testoDi(r.value(QStringLiteral("TipoDoc"))),
                                  QString::number(r.value(QStringLiteral("NumDoc")).toLongLong()),
                                  dataDi(r.value(QStringLiteral("Dt"))),
                                  testoDi(r.value(QStringLiteral("NumDocCarico"))),
                                  QString::number(r.value(QStringLiteral("Ordine")).toLongLong()),
                                  testoDi(r.value(QStringLiteral("CodiceRiga"))) + QStringLiteral("\r\n") + descrizione,
                                  QVariant::fromValue(importoDi(r.value(QStringLiteral("Quantita")))),
                                  QVariant::fromValue(importo),
                                  cs,
                                  causale,
                                  causali.value(causale)};
        // Fields count from 1 and the list from 0: index 5 is the sixth field, the one that may
        // span lines.
        for (int i = 0; i < valori.size(); ++i)
            st.ValoreCampo(i + 1, valori[i], i == 5);
        st.MPUVPmemo(figura);
        // The case of the letter does not matter: "c" also counts as a load.
        if (cs.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
            tot.Carico += importo;
        else
            tot.Scarico += importo;
        ++tot.righe;
    }
    rs->mClose();

    rigaTesto(st, kRegola);
    // The test is on the sum, so rows that cancel out, such as 100 and -100, print no line. Both
    // labels end in the same column (51+21+18 and 50+22+18 are both 90), which keeps the two
    // amounts aligned.
    if (!tot.Carico.isZero())
        rigaValori(st, QString(51, u' ') + QStringLiteral("importo totale carico") + QString(18, u' ') + kImporto,
                   {QVariant::fromValue(tot.Carico)});
    if (!tot.Scarico.isZero())
        rigaValori(st, QString(50, u' ') + QStringLiteral("importo totale scarico") + QString(18, u' ') + kImporto,
                   {QVariant::fromValue(tot.Scarico)});
    rigaTesto(st, kRegola);
    return tot;
}

} // namespace doclists
