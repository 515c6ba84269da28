/*
 * Compares each party's ledger balance with its open due dates and prints the result as
 * fixed-width text. Righe walks the customers or suppliers by code, takes one balance from the
 * due-date database and one from the ledger, and keeps the pair or drops it. Stampa calls Righe
 * itself, so the printed rows follow the same filter as those a caller gets from it.
 */
#include "Contabilita/duedates/ControlloSaldiScadenze.h"

#include "Contabilita/duedates/RegoleScadenze.h"
#include "Contabilita/ledger/Bas_Generico.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/shell/EuroLire.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"

namespace duedates {

namespace {

const QString H1 = QStringLiteral("                            $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ $$$$$$$$  ");
const QString H2 = QString(95, QLatin1Char('=')) + QLatin1Char('|');
const QString H3 = QStringLiteral("Controllo saldi contabili con scadenze in vita");
const QString H4 = QString(96, QLatin1Char('-'));
// The title columns add up to 96 characters, as long as H2: a bar, 46 for code and name, then 49
// for three amounts of 15 with their bars. A width changed here has to change in R1 too.
const QString H5 = QLatin1Char('|') + QString(46, QLatin1Char(' ')) +
                   QStringLiteral("|saldo contabile| saldo scadenze|    differenza |");
const QString R1 = QString::fromUtf8(
    "|$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|ççççççççççççççç|ççççççççççççççç|ççççççççççççççç|");

} // namespace

ControlloSaldiScadenze::ControlloSaldiScadenze(Globale& ge, Mdb& contabilita, Mdb& scadenzario)
    : ge_(ge), contabilita_(contabilita), scadenzario_(scadenzario) {}

std::vector<RigaControlloSaldi> ControlloSaldiScadenze::Righe(const QString& cfp, bool soloDiversi) const {
    std::vector<RigaControlloSaldi> out;
    // Any other side gives no rows and opens no query; the print then has only its header and
    // closing line.
    if (cfp != ledger::kLatoCliente && cfp != ledger::kLatoFornitore)
        return out;
    auto rs = contabilita_.OpenRecordSet(
        QStringLiteral("SELECT Cod, RagSoc1 FROM ") +
            (cfp == ledger::kLatoCliente ? QStringLiteral("Clienti") : QStringLiteral("Fornitori")) +
            QStringLiteral(" ORDER BY Cod"),
        true);
    ledger::Bas_Generico sommatorie(ge_);
    Money apertura, dare, avere;
    for (; !rs->Eof(); rs->MoveNext()) {
        RigaControlloSaldi r;
        r.Cod = rs->value(QStringLiteral("Cod")).toString();
        r.RagSoc = rs->value(QStringLiteral("RagSoc1")).toString();
        r.Scadenze = RegoleScadenze::SaldoScadenzeConto(scadenzario_, r.Cod, cfp);
        // The whole working year: no fixed date horizon.
        sommatorie.LeggeSommatorie(contabilita_, true, false, r.Cod, cfp, {}, ge_.Anno, {}, {}, apertura, dare, avere);
        // Both balances carry the ledger's sign. For a supplier with opening -100, debit 50 and
        // credit 200 this gives -250: due dates of -250 count as equal, while due dates of -200
        // leave a difference of 50.
        r.Contabile = apertura + dare - avere;
        if (!soloDiversi || r.Contabile != r.Scadenze)
            out.push_back(std::move(r));
    }
    rs->mClose();
    sommatorie.LeggeSommatorie(contabilita_, true, true, {}, cfp, {}, ge_.Anno, {}, {}, apertura, dare, avere);
    return out;
}

void ControlloSaldiScadenze::Stampa(Mpu& st, const QString& cfp, bool soloDiversi) const {
    st.setNumerazionePagine(true);
    st.Apri(0, 0);
    st.LpFont(17);
    const auto f = [&](const QString& figura) { return shell::EuroLire::FormatoEuroLire(ge_, figura); };
    // Fields 1 and 2 fill the two runs of H1, company and date; the row loop below then uses the
    // same numbers for code and name.
    st.ValoreCampo(1, ge_.DittaCorrente);
    st.ValoreCampo(2, QDate::currentDate().toString(QStringLiteral("dd/MM/yy")));
    for (const QString& h : {H1, H2, H3, H4, H5})
        st.MPUVP(f(h));
    const QString r1 = f(R1);
    for (const auto& r : Righe(cfp, soloDiversi)) {
        st.ValoreCampo(1, r.Cod);
        st.ValoreCampo(2, r.RagSoc);
        st.ValoreCampo(3, QVariant::fromValue(r.Contabile));
        st.ValoreCampo(4, QVariant::fromValue(r.Scadenze));
        st.ValoreCampo(5, QVariant::fromValue(r.Differenza()));
        st.MPUVP(r1);
    }
    st.MPUVP(H2);
    st.EndDoc();
}

} // namespace duedates
