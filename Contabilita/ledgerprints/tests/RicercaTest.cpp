// The search of journal lines: its filters reach the statement bound, its four orders, and its print matches the
// lines shown.
#include "Contabilita/ledgerprints/RicercaMovimenti.h"
#include "Contabilita/ledgerprints/tests/AnnoContabile.h"

namespace {

using namespace ledgerprints;
using ledgerprints_test::AnnoContabile;
using ledgerprints_test::M;

class Ricerca : public AnnoContabile {
protected:
    // One line as read back from the recordset, limited to the fields the tests order by or
    // compare.
    struct Riga {
        int numDoc, posi, nProt;
        QDate dt;
        QString descrizione;
        Money dare, avere;
    };
    // Runs the search's own statement against the test database: the text and its order clause are
    // joined, while the filter values travel as bound parameters. The rows keep the order of the
    // recordset, which is what the order test examines; when nothing matches, the vector is empty.
    std::vector<Riga> trova(const CriteriRicerca& c) {
        const StatementRicerca st = statementRicerca(c);
        std::vector<Riga> out;
        auto rs = db->OpenRecordSet(st.sql + st.ordine, st.parametri, true);
        for (; !rs->Eof(); rs->MoveNext())
            out.push_back({rs->value(QStringLiteral("NumDoc")).toInt(), rs->value(QStringLiteral("Posi")).toInt(),
                           rs->value(QStringLiteral("NProt")).toInt(), rs->value(QStringLiteral("Dt")).toDate(),
                           rs->value(QStringLiteral("Descrizione")).toString(),
                           rs->value(QStringLiteral("ImpoDare")).value<Money>(),
                           rs->value(QStringLiteral("ImpoAvere")).value<Money>()});
        rs->mClose();
        return out;
    }
    CriteriRicerca anno() const {
        CriteriRicerca c;
        c.Anno = 2024;
        return c;
    }
};

TEST_F(Ricerca, TheFourOrders) {
    // Protocols that run against the entry numbers, and descriptions that run against the dates.
    db->Execute(QStringLiteral("UPDATE Articoli SET NProt = 1000 - NumDoc WHERE Anno = 2024"));
    // Entry 1 becomes d999 and entry 2 becomes d998, so ascending text means descending number.
    // The three digits keep this true while 1000 - NumDoc stays between 0 and 999.
    db->Execute(QStringLiteral("UPDATE Movimenti SET Descrizione = printf('d%03d', 1000 - NumDoc) WHERE Anno = 2024"));
    using O = CriteriRicerca::Ordine;
    // Builds a text that must sort as the rows do. Numbers are padded on the left to a fixed
    // width, otherwise 10 would sort before 9 as text; with the padding, five blanks and a 9 come
    // before four blanks and 10.
    const auto chiave = [](O o, const Riga& r) {
        switch (o) {
        case O::Articolo:
            return QStringLiteral("%1 %2").arg(r.numDoc, 6).arg(r.posi, 4);
        case O::NProt:
            return QStringLiteral("%1 %2").arg(r.nProt, 6).arg(r.posi, 4);
        // An ISO date starts with the year, so text order is date order; number and position then
        // settle lines of the same day.
        case O::Data:
            return r.dt.toString(Qt::ISODate) + QStringLiteral(" %1 %2").arg(r.numDoc, 6).arg(r.posi, 4);
        case O::Descrizione:
            return r.descrizione + u' ' + r.dt.toString(Qt::ISODate) +
                   QStringLiteral(" %1 %2").arg(r.numDoc, 6).arg(r.posi, 4);
        }
        return QString();
    };
    // Two lines are expected for each of kArticoli + 2 entries. Checking the count first matters,
    // because the loop over neighbours would pass on an empty result without comparing anything.
    const size_t tutte = 2 * (kArticoli + 2);
    for (O o : {O::Articolo, O::NProt, O::Data, O::Descrizione}) {
        CriteriRicerca c = anno();
        c.ordine = o;
        const std::vector<Riga> righe = trova(c);
        ASSERT_EQ(righe.size(), tutte);
        for (size_t i = 1; i < righe.size(); ++i)
            ASSERT_LT(chiave(o, righe[i - 1]), chiave(o, righe[i])) << int(o) << " at " << i;
    }
    // The orders really differ: the first line by number is the last by protocol.
    CriteriRicerca c = anno();
    c.ordine = O::Articolo;
    // Calling front and back needs a result with rows, which the counts asserted above have shown
    // for these same criteria.
    const int primo = trova(c).front().numDoc;
    c.ordine = O::NProt;
    EXPECT_EQ(trova(c).back().numDoc, primo);
}

TEST_F(Ricerca, AmountsSidesAndTextFilter) {
    articolo(2024, QDate(2024, 7, 1), {{"G", "P", "01.01", M("150"), {}}, {"G", "P", "70.02", {}, M("150")}});
    articolo(2024, QDate(2024, 7, 2), {{"G", "P", "01.01", M("500"), {}}, {"G", "P", "70.02", {}, M("500")}});
    // Here 70.02 stands on the debit side, so an amount range given without a side has to match
    // either column.
    articolo(2024, QDate(2024, 7, 3), {{"G", "P", "70.02", M("150"), {}}, {"G", "P", "01.01", {}, M("150")}});
    // Just the credit line of 150 is renamed. The doubled quote is SQL's way of writing one, so
    // the stored text reads: sconto 50% l'anno.
    db->Execute(QStringLiteral("UPDATE Movimenti SET Descrizione = 'sconto 50% l''anno' WHERE Conto = '70.02' AND "
                               "ImpoAvere = 150"));
    CriteriRicerca c = anno();
    c.Conto = QStringLiteral("70.02");
    c.ImportoDa = M("100");
    c.ImportoAa = M("200");
    const std::vector<Riga> r = trova(c);
    ASSERT_EQ(r.size(), 2u) << "credit 150 and debit 150 within, credit 500 without";
    EXPECT_EQ(r[0].avere, M("150"));
    EXPECT_EQ(r[1].dare, M("150"));

    CriteriRicerca s = anno();
    s.Conto = QStringLiteral("70.02");
    // No amount range is set now, so the credit of 500 counts again: one debit line, then two
    // credit lines.
    s.lato = CriteriRicerca::Lato::Dare;
    EXPECT_EQ(trova(s).size(), 1u);
    s.lato = CriteriRicerca::Lato::Avere;
    EXPECT_EQ(trova(s).size(), 2u);

    // The count for riga comes from the data: the three added entries bring six lines and one of
    // them was renamed, which leaves five on top of the year's own.
    struct Caso {
        const char* testo;
        size_t righe;
    } casi[] = {
        {"50% l'anno", 1},                    // a quote and a percent sign, taken as typed
        {"sconto 50", 1},  {"sconto  50", 0}, // the words together, with the same blank
        {"%", 1},                             // no wildcard: only the line that holds a percent sign
        {"_", 0},          {"riga", 2 * (kArticoli + 2) + 5},
    };
    for (const Caso& k : casi) {
        CriteriRicerca t = anno();
        t.FiltroDescr = QString::fromUtf8(k.testo);
        EXPECT_EQ(trova(t).size(), k.righe) << k.testo;
    }
}

TEST_F(Ricerca, ThePrintTotalsTheLinesFound) {
    CriteriRicerca c = anno();
    c.Causale = QStringLiteral("V");
    c.ordine = CriteriRicerca::Ordine::Articolo;
    Pdf pdf(*this, "ricerca");
    const TotaliRicerca t = stampaRicerca(ge, *db, pdf.job.job, c, statementRicerca(c));
    const Somme v = sommaGiornale(2024, QStringLiteral("m.Causale = 'V'"));
    EXPECT_EQ(t.dare, v.dare);
    EXPECT_EQ(t.avere, v.avere);
    EXPECT_EQ(t.righe, 2 * (kArticoli / 4));
    const QStringList righe = pdf.righe();
    EXPECT_FALSE(primaRiga(righe, QStringLiteral("solo causale V")).isEmpty());
    // The loop overwrites its result at each match, so what remains is the last printed line
    // holding exactly two amounts, and that one must carry the debit and credit totals.
    std::vector<Money> totale;
    for (const QString& r : righe)
        if (importi(r).size() == 2)
            totale = importi(r);
    EXPECT_EQ(totale, (std::vector<Money>{v.dare, v.avere}));
}

} // namespace
