/*
 * Gathers three versions of an invoice's due-date text, words the question that sets them side by
 * side, reads the answer and stores the chosen text. The calls go in that order: Testi, Domanda,
 * Scelta, Memorizza, with the same TestiScadenze passed along, so what is written is exactly what
 * the user was shown.
 */
#include "Contabilita/duedates/TestoScadenzeFattura.h"

#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/duedates/TestoScadenze.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

namespace duedates {

TestoScadenzeFattura::TestoScadenzeFattura(Globale& ge, Mdb& contabilita, rows::Interlocutore chi)
    : ge_(ge), contabilita_(contabilita), chi_(std::move(chi)) {}

TestiScadenze TestoScadenzeFattura::Testi(const FatturaScadenze& f, Mdb& scadenzario, const QString& lista,
                                          const QVariantList& parametri) const {
    TestiScadenze t;
    // Document type, number and year together identify the invoice; Memorizza writes back under
    // the same three keys.
    t.Fattura =
        ge_.RicTabN(contabilita_, QStringLiteral("FATTURECLI"), QStringLiteral("TIPODOC"), f.TipoDoc,
                    QStringLiteral("SCADPAG"), QStringLiteral("NUMDOC"), f.NumDoc, QStringLiteral("ANNO"), f.Anno)
            .toString();
    t.Pagamento = duedates::TestoScadenze(ge_, contabilita_, f.Dt, f.Totale, f.Pagamento, chi_);
    // The due dates as the instalments of B are, so that untouched ones give B's very text.
    RateScadenze rate;
    auto rs = scadenzario.OpenRecordSet(lista, parametri, true);
    // The index and the recordset advance together and stop at whichever ends first, so rows
    // beyond Massimo are not read. Slots without a row keep amount 0, which TestoRate skips.
    for (int i = 0; i < RateScadenze::Massimo && !rs->Eof(); ++i, rs->MoveNext()) {
        rate.Importi[i] = rs->value(QStringLiteral("ImportoE")).value<Money>();
        rate.Date[i] = rs->value(QStringLiteral("DataScad")).toDate();
    }
    rs->mClose();
    t.Scadenzario = duedates::TestoRate(rate);
    return t;
}

QString TestoScadenzeFattura::Titolo() {
    return QStringLiteral("stampa scadenze sulla fattura");
}

QString TestoScadenzeFattura::Domanda(const TestiScadenze& t) {
    return QStringLiteral("scadenze evidenziate in fattura:\nA) ") + t.Fattura +
           QStringLiteral("\nin base al codice pagamento risulta:\nB) ") + t.Pagamento +
           QStringLiteral("\nin base allo scadenzario risulta:\nC) ") + t.Scadenzario +
           QStringLiteral("\n\nselezionare A oppure B oppure C");
}

// Case does not matter, but the answer must be the letter alone: "b" gives B, "AB" gives none.
std::optional<QChar> TestoScadenzeFattura::Scelta(const std::optional<QString>& risposta) {
    // Annulla chooses no text: the invoice would print with one the user did not choose.
    if (!risposta)
        return std::nullopt;
    const QString r = risposta->toUpper();
    if (r == u"A" || r == u"B" || r == u"C")
        return r.at(0);
    return std::nullopt;
}

// Expects a capital, as Scelta returns it. Anything other than B or C leaves the invoice
// untouched.
void TestoScadenzeFattura::Memorizza(const FatturaScadenze& f, const TestiScadenze& t, QChar scelta) {
    if (scelta != u'B' && scelta != u'C')
        return;
    const QString& testo = scelta == u'B' ? t.Pagamento : t.Scadenzario;
    ge_.UpdtTabN(contabilita_, QStringLiteral("FATTURECLI"), QStringLiteral("TIPODOC"), f.TipoDoc,
                 QStringLiteral("SCADPAG"), testo, QStringLiteral("NUMDOC"), f.NumDoc, QStringLiteral("ANNO"), f.Anno);
}

} // namespace duedates
