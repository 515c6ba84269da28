// The invoice list printed to a PDF and read back: which parties and lines it holds, the party and grand totals and
// the summary by VAT code; and the window's defaults and kind switch from the menu.
#include "Contabilita/vatcodes/ElencoFatture.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"
#include "Mpu/tests/PrintTestSupport.h"

#include <QRegularExpression>

namespace {

using ledger_test::M;
using namespace vatcodes;

// Fixture for the printed list: SetUp enters a fixed set of invoices, clienti gives the options
// that select the customers' ones, and stampa prints to a PDF and returns its text lines, which
// riga and importi then search.
class InvoiceList : public ledger_test::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        ge.DittaCorrente = QStringLiteral("VELPINO SRL");
        // The names run against the codes, Alfa being C2 and Zeta C1, so sorting by code and by
        // name give different orders. C4 has a summary account of its own for the filter on 01.09.
        for (const char* sql : {
                 "INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd) VALUES ('22', 'Iva 22%', 22, 0), "
                 "('10', 'Iva 10%', 10, 0), ('4', 'Iva 4%', 4, 0), ('22I', 'Iva 22% indetraibile', 22, 50)",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto, ConsumatoreFin) VALUES ('C1', 'Zeta Srl', '01.02', 0), "
                 "('C2', 'Alfa Spa', '01.02', 1), ('C3', 'Solo altro registro', '01.02', 0), "
                 "('C4', 'Solo servizi', '01.09', 0)",
                 "INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('F1', 'Carta Spa', '02.01')",
             })
            db->Execute(QString::fromLatin1(sql));
        // C1: two invoices (protocols out of date order), one line with a code not in the table.
        fattura(2024, "C", "C1", "V", 2, QDate(2024, 3, 10),
                {{"vendita merci", "70.01", "22", "M", M("100.00"), M("22.00"), {}},
                 {"trasporto", "70.02", "10", "", M("50.00"), M("5.00"), {}}});
        // Entered after protocol 2 and so given the higher document number. The list must still
        // print it first.
        fattura(2024, "C", "C1", "V", 1, QDate(2024, 2, 1),
                {{"acconto", "70.01", "ZZ", "", M("10.00"), M("1.00"), {}}});
        // C2, a final consumer: a line with non-deductible VAT.
        fattura(2024, "C", "C2", "V", 3, QDate(2024, 4, 1),
                {{"rappresentanza", "70.01", "22I", "S", M("200.00"), M("22.00"), M("22.00")}});
        // Never listed: another register, another year, outside the dates.
        fattura(2024, "C", "C3", "X", 1, QDate(2024, 4, 1), {{"altro", "70.01", "22", "", M("999"), M("1"), {}}});
        fattura(2023, "C", "C1", "V", 9, QDate(2023, 6, 1), {{"anno prima", "70.01", "22", "", M("999"), M("1"), {}}});
        // Dated one day after the closing date set in clienti, which tests the upper limit at its
        // edge.
        fattura(2024, "C", "C2", "V", 4, QDate(2024, 12, 31),
                {{"fuori data", "70.01", "22", "", M("999"), M("1"), {}}});
        // C4: only a 4% service line, so filters on code 22 leave it out.
        fattura(2024, "C", "C4", "V", 5, QDate(2024, 5, 1), {{"servizio", "70.02", "4", "", M("1000"), M("40"), {}}});
        fattura(2024, "F", "F1", "A", 1, QDate(2024, 5, 2), {{"carta", "60.01", "22", "M", M("30"), M("6.60"), {}}});
    }

    // One invoice line. An empty ivaInd stands for zero, and conto is the counterpart account, not
    // the customer or supplier.
    struct Linea {
        const char *descrizione, *conto, *codIva, *categoria;
        Money imponibile, iva, ivaInd;
    };
    // Writes an invoice with its lines. The party and the register are on the document only; the
    // lines carry the counterpart with CFP 'P', so the list has to reach the party through Anno
    // and NumDoc.
    void fattura(int anno, const char* cfp, const char* conto, const char* riva, int prot, const QDate& dt,
                 std::initializer_list<Linea> linee) {
        // Document numbers restart for each year, since a year not yet in the map begins at 0 and
        // its first invoice gets 1.
        const int num = ++ultimo_[anno];
        db->Execute(
            QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, CFP, Conto, Riva, NProt) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?)"),
            {anno, num, dt, QString::fromLatin1(cfp), QString::fromLatin1(conto), QString::fromLatin1(riva), prot});
        int posi = 0;
        for (const Linea& l : linee)
            db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, TipoRiga, Descrizione, CFP, "
                                       "Conto, CodIva, Categoria, Imponibile, Iva, IvaInd) VALUES "
                                       "(?, ?, ?, ?, 3, ?, 'P', ?, ?, ?, ?, ?, ?)"),
                        {anno, num, ++posi, dt, QString::fromLatin1(l.descrizione), QString::fromLatin1(l.conto),
                         QString::fromLatin1(l.codIva), QString::fromLatin1(l.categoria),
                         QVariant::fromValue(l.imponibile), QVariant::fromValue(l.iva), QVariant::fromValue(l.ivaInd)});
    }

    // The base options that the tests then narrow or switch. The range C1 to C9 covers all the
    // customers entered, so C3 is kept out by its register and not by its code.
    OpzioniElencoFatture clienti() const {
        OpzioniElencoFatture o;
        o.Anno = 2024;
        o.DaConto = QStringLiteral("C1");
        o.AaConto = QStringLiteral("C9");
        o.Riva = QStringLiteral("V");
        o.DaDt = QDate(2024, 1, 1);
        o.AaDt = QDate(2024, 12, 30);
        return o;
    }

    // Prints with the given options and returns the text of all pages as one list of lines. The
    // totals the print returns are handed over through t when the caller wants them.
    QStringList stampa(const OpzioniElencoFatture& o, TotaliElencoFatture* t = nullptr) {
        // Each print gets its own file name, so a test that prints in a loop never reads the PDF
        // of an earlier round.
        const QString file = company.workDir() + QStringLiteral("/elenco%1.pdf").arg(++stampe_);
        mpu_test::PdfJob job(file);
        // The job has to be confirmed before anything is printed on it.
        EXPECT_TRUE(job.job.ConfermaStampa(false, &job.host));
        const TotaliElencoFatture r = stampaElencoFatture(ge, *db, job.job, o);
        if (t)
            *t = r;
        return mpu_test::pdfPages(file, 72.0 / 17).join(u'\n').split(u'\n');
    }

    static std::vector<Money> importi(const QString& riga) { return mpu_test::printedAmounts(riga); }
    // Finds the first line containing the text, ignoring differences in spacing, and returns it
    // unaltered. An empty result means that the text was not printed, which the filter test uses
    // to prove an absence.
    static QString riga(const QStringList& righe, const QString& testo) {
        for (const QString& r : righe)
            if (r.simplified().contains(testo))
                return r;
        return {};
    }

private:
    std::map<int, int> ultimo_;
    int stampe_ = 0;
};

TEST_F(InvoiceList, PartiesLinesAndTotalsWithTheSummaryByVatCode) {
    OpzioniElencoFatture o = clienti();
    o.TotXCodIva = true;
    TotaliElencoFatture t;
    const QStringList righe = stampa(o, &t);
    const QString testo = righe.join(u'\n').simplified();

    // Grand totals: every line printed, non-deductible VAT in the VAT column, the unknown code included.
    EXPECT_EQ(t.parti, 3);
    // C1 gives 100 + 50 + 10 = 160, C2 200 and C4 1000, so 1360. The VAT is 28 + 44 + 40 = 112,
    // where 44 is 22 deductible plus 22 not.
    EXPECT_EQ(t.Imponibile, M("1360"));
    EXPECT_EQ(t.Iva, M("112"));
    // The grand total is found by its place, as the line just above the last row made only of
    // equals signs.
    const QString totale = righe[righe.lastIndexOf(QRegularExpression(QStringLiteral("^\\s*=+\\s*$"))) - 1];
    EXPECT_EQ(importi(totale), (std::vector<Money>{M("1360"), M("112"), M("1472")})) << totale.toStdString();

    // Each party once, in code order, with its heading; the lines of one party by protocol.
    EXPECT_LT(testo.indexOf(QStringLiteral("C1 Zeta Srl")), testo.indexOf(QStringLiteral("C2 Alfa Spa")));
    EXPECT_LT(testo.indexOf(QStringLiteral("acconto")), testo.indexOf(QStringLiteral("vendita merci")));
    for (const char* assente : {"Solo altro registro", "anno prima", "fuori data"})
        EXPECT_FALSE(testo.contains(QString::fromLatin1(assente))) << assente;
    EXPECT_EQ(importi(riga(righe, QStringLiteral("rappresentanza"))),
              (std::vector<Money>{M("200"), M("44"), M("244")}));

    // The summary: codes in code order, VAT and non-deductible VAT apart; "ZZ" is in no table, so in no row.
    ASSERT_EQ(t.perCodice.size(), 4u);
    // The codes are sorted as text, so "4" comes after "22I".
    EXPECT_EQ(t.perCodice[0].Cod, QStringLiteral("10"));
    EXPECT_EQ(t.perCodice[1].Cod, QStringLiteral("22"));
    EXPECT_EQ(t.perCodice[2].Cod, QStringLiteral("22I"));
    EXPECT_EQ(t.perCodice[3].Cod, QStringLiteral("4"));
    EXPECT_EQ(importi(riga(righe, QStringLiteral("22I Iva 22% indetraibile"))),
              (std::vector<Money>{M("200"), M("22"), M("22"), M("244")}));
    // The summary is lower than the grand total by the line with code ZZ: 1360 - 10 = 1350
    // taxable. VAT is 112 - 1 = 111, split here into 89 and 22, and the sum is 1472 - 11 = 1461.
    EXPECT_EQ(importi(riga(righe, QStringLiteral("totali"))),
              (std::vector<Money>{M("1350"), M("89"), M("22"), M("1461")}));
}

TEST_F(InvoiceList, OnlyTotalsPrintsOneLinePerPartyWithItsCodeAndName) {
    OpzioniElencoFatture o = clienti();
    o.SoloTot = true;
    o.PerDescrizione = true;
    const QStringList righe = stampa(o);
    const QString testo = righe.join(u'\n').simplified();
    // The dashed rule belongs to the full layout and must be gone together with the invoice lines.
    EXPECT_FALSE(testo.contains(QString(114, u'-')));
    EXPECT_FALSE(testo.contains(QStringLiteral("vendita merci")));
    // Code, name and totals are on one line here: 22 + 5 + 1 = 28 VAT on 160 makes 188.
    EXPECT_EQ(importi(riga(righe, QStringLiteral("C1 Zeta Srl"))), (std::vector<Money>{M("160"), M("28"), M("188")}));
    EXPECT_LT(testo.indexOf(QStringLiteral("C2 Alfa Spa")), testo.indexOf(QStringLiteral("C1 Zeta Srl"))) << "by name";
}

// Each filter narrows the lines or the parties; a party left without lines prints nothing and adds nothing.
TEST_F(InvoiceList, FiltersNarrowLinesAndParties) {
    // Each case changes the base options through a function without captures and states how many
    // parties and what taxable total must remain.
    struct Caso {
        const char* nome;
        void (*imposta)(OpzioniElencoFatture&);
        int parti;
        Money imponibile;
    } casi[] = {
        {"codice iva", [](OpzioniElencoFatture& o) { o.SoloCodIva = QStringLiteral("22"); }, 1, M("100")},
        {"contropartita", [](OpzioniElencoFatture& o) { o.SoloControp = QStringLiteral("70.02"); }, 2, M("1050")},
        {"categoria", [](OpzioniElencoFatture& o) { o.SoloCategoria = QStringLiteral("S"); }, 1, M("200")},
        {"consumatori", [](OpzioniElencoFatture& o) { o.SoloConsumatoriFin = true; }, 1, M("200")},
        {"conto riepilogativo", [](OpzioniElencoFatture& o) { o.SoloContoCliFor = QStringLiteral("01.09"); }, 1,
         M("1000")},
        {"range", [](OpzioniElencoFatture& o) { o.AaConto = QStringLiteral("C1"); }, 1, M("160")},
        {"registro vuoto", [](OpzioniElencoFatture& o) { o.Riva.clear(); }, 0, Money()},
        {"fornitori",
         [](OpzioniElencoFatture& o) {
             o.CFP = QStringLiteral("F");
             o.DaConto = QStringLiteral("F1");
             o.AaConto = QStringLiteral("F1");
             o.Riva = QStringLiteral("A");
             o.SoloConsumatoriFin = true; // no meaning for suppliers
         },
         1, M("30")},
    };
    for (const Caso& c : casi) {
        // Starts again from fresh options each time, so that no filter carries over into the next
        // case.
        OpzioniElencoFatture o = clienti();
        c.imposta(o);
        TotaliElencoFatture t;
        const QStringList righe = stampa(o, &t);
        EXPECT_EQ(t.parti, c.parti) << c.nome;
        EXPECT_EQ(t.Imponibile, c.imponibile) << c.nome;
        // The printed text is examined for this case alone. The name is turned into a std::string
        // because comparing two char pointers would compare addresses.
        if (c.parti == 1 && std::string(c.nome) == "codice iva") {
            EXPECT_TRUE(riga(righe, QStringLiteral("C2 Alfa Spa")).isEmpty()) << "no heading without lines";
            EXPECT_FALSE(riga(righe, QStringLiteral("solo codice Iva 22 Iva 22%")).isEmpty());
        }
    }
}

} // namespace
