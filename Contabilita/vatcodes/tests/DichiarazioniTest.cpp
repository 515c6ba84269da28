// The declaration figures written to spreadsheets and read back by a reader that is not the writer: the VAT figures
// from the annual totals and the categories (stored back on the links), the totals by register with the settlements,
// the income figures from the accounts' links, the control lists, and the import of the links from a second company.
#include "Contabilita/vatcodes/Dichiarazioni.h"
#include "Contabilita/deferred/ArchivioOrigine.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"

#include "Mpu/XlsCls.h"
#include "Mpu/tests/XlsxReader.h"

#include <QJsonObject>
#include <map>

namespace {

using ledger_test::M;
using namespace vatcodes;

// Fixture for the sheet tests: SetUp fills the ledger's tables, a test adds totals and movements,
// foglio runs one export and returns its cells as text, and valori reads back what the export
// stored. IncomeFigures builds on it.
class DeclarationFigures : public ledger_test::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        ge.DittaCorrente = QStringLiteral("VELPINO SRL");
        // Takes the place of the step that opens a finished spreadsheet, so a test learns the path
        // and no program starts. The lambda holds this fixture's address, hence the reset in
        // TearDown.
        XlsCls::setOpenerForTests([this](const QString& path) { aperti << path; });
        // ZCOR has a rate of 0 and is used for takings that include VAT. Register K gets type
        // '07', and the detail test expects its ZCOR rows to be listed in place of those with the
        // linked code.
        esegui({"INSERT INTO CodiciIva (Cod, Descrizione, Perc) VALUES ('22', 'Iva 22%', 22), ('10', 'Iva 10%', 10), "
                "('ZCOR', 'Corrispettivi', 0)",
                "INSERT INTO RegistriIva (Cod, Descrizione, Tipo) VALUES ('K', 'Ventilati', '07')",
                "INSERT INTO Categorie (Cod, Descrizione) VALUES ('CAT1', 'Merci')"});
    }
    void TearDown() override {
        // The opener outlives the test object. Left installed, a later export would append to an
        // aperti that no longer exists.
        XlsCls::setOpenerForTests({});
        LedgerFixture::TearDown();
    }
    void esegui(std::initializer_list<const char*> sql) {
        for (const char* q : sql)
            db->Execute(QString::fromUtf8(q));
    }
    // Adds one row of VAT totals. Period "Z" is the annual summary that the exports read, while a
    // value such as "T1" is a quarter and must stay out of the yearly figures.
    void totale(const char* riva, const char* codIva, const char* periodo, const char* imponibile, const char* iva,
                const char* ivaInd = "0", int anno = 2024) {
        db->Execute(QStringLiteral("INSERT INTO TotaliIva (Anno, Riva, CodIva, MeseTrimestre, Imponibile, Iva, IvaInd) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {anno, QString::fromLatin1(riva), QString::fromLatin1(codIva), QString::fromLatin1(periodo),
                     QVariant::fromValue(M(imponibile)), QVariant::fromValue(M(iva)), QVariant::fromValue(M(ivaInd))});
    }
    // Writes a document with a single line, using num both as document number and as protocol. Iva
    // and IvaInd are fixed at 0, so a VAT amount found in a sheet can only have come from
    // TotaliIva.
    void movimento(int num, const char* riva, const char* codIva, const char* categoria, const char* imponibile,
                   const char* dare, const char* avere, int anno = 2024) {
        // The register and protocol sit on the document and the code, category and amounts on its
        // line. The two rows are tied by Anno and NumDoc, which must therefore match.
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt) VALUES (?, ?, ?, ?, ?)"),
                    {anno, num, QDate(anno, 3, 1), QString::fromLatin1(riva), num});
        db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, TipoRiga, CodIva, Categoria, "
                                   "Imponibile, Iva, IvaInd, ImpoDare, ImpoAvere) VALUES (?, ?, 1, 3, ?, ?, ?, 0, 0, "
                                   "?, ?)"),
                    {anno, num, QString::fromLatin1(codIva), QString::fromLatin1(categoria),
                     QVariant::fromValue(M(imponibile)), QVariant::fromValue(M(dare)), QVariant::fromValue(M(avere))});
    }

    // The written sheet as rows of "column:value" cells, from row 1.
    std::map<int, QString> foglio(const std::function<void(XlsCls&)>& esporta) {
        // Forgets the paths of earlier exports, so the count of 1 checked below speaks of this
        // export alone.
        aperti.clear();
        {
            // The inner block destroys the writer before the file is read. By its end the path
            // must have reached aperti.
            XlsCls xls(XlsCls::Modo::Foglio);
            esporta(xls);
        }
        std::map<int, QString> righe;
        EXPECT_EQ(aperti.size(), 1);
        // EXPECT_EQ records a failure but does not stop the function, so without this exit first()
        // would run on an empty list.
        if (aperti.isEmpty())
            return righe;
        const QJsonObject book = mpu_test::readXlsx(aperti.first());
        EXPECT_FALSE(book.isEmpty());
        const QJsonObject celle = book["cells"].toObject();
        std::map<int, std::map<QString, QString>> perRiga;
        for (auto it = celle.begin(); it != celle.end(); ++it) {
            const QJsonObject c = it.value().toObject();
            if (c["value"].isNull())
                continue;
            const QString ref = it.key();
            // Splits the reference after one letter, so "C12" is column C, row 12. This holds for
            // columns A to Z only: "AB3" would leave "B3", which converts to row 0.
            const int n = ref.mid(1).toInt();
            QString valore = c["value"].toString();
            // Cells holding only spaces are dropped like empty ones. A row with nothing else is
            // then absent from the result, which is how the tests recognise a blank row.
            if (valore.trimmed().isEmpty())
                continue;
            // The number mark goes on before the bold mark, so a bold 350 reads "*#350" and a
            // plain text stays bare. Twelve significant digits turn 17.60 into "#17.6" and hide
            // binary rounding noise.
            if (c["type"].toString() == QLatin1String("n"))
                valore = u'#' + QString::number(valore.toDouble(), 'g', 12);
            if (c["bold"].toBool())
                valore = u'*' + valore;
            // Both maps are sorted, so the text of a row runs by column letter whatever the order
            // of the cells in the JSON.
            perRiga[n][ref.left(1)] = valore;
        }
        for (const auto& [n, celleRiga] : perRiga) {
            QStringList testo;
            for (const auto& [colonna, valore] : celleRiga)
                testo << colonna + u':' + valore;
            righe[n] = testo.join(u'|');
        }
        // A side result of foglio: it describes the latest export only and is replaced by the next
        // one.
        merges = book["merges"].toArray();
        return righe;
    }
    // Prints the whole sheet in a failure message, since a wrong row count alone does not show
    // which row is extra.
    static std::string dump(const std::map<int, QString>& righe) {
        QString out;
        for (const auto& [n, r] : righe)
            out += QString::number(n) + u' ' + r + u'\n';
        return out.toStdString();
    }
    // Returns each record as its fields joined by '|'. A null and an empty text look the same
    // here, so 5 followed by two nulls gives "5||".
    QStringList valori(const char* sql) {
        QStringList out;
        auto rs = db->OpenRecordSet(QString::fromLatin1(sql), true);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList r;
            for (int i = 0; i < rs->mFields().Count(); ++i)
                r << rs->mFields().Item(i).Value().toString();
            out << r.join(u'|');
        }
        rs->mClose();
        return out;
    }

    QStringList aperti;
    QJsonArray merges;
};

// Sides of the lines, codes without totals, a category's balance, and the pointers to other lists: the sheet and
// the amounts stored back on the links.
TEST_F(DeclarationFigures, VatFiguresComeFromTheAnnualTotalsOfTheLinesSide) {
    totale("V", "22", "Z", "1000", "220");
    totale("V", "22", "T1", "999", "99"); // a quarter, not the annual summary
    totale("A", "22", "Z", "300", "66", "6");
    totale("A", "10", "Z", "50", "5");
    // Register R counts as sales: line VE must show 1000 + 100 = 1100 taxable and 220 + 22 = 242
    // VAT.
    totale("R", "22", "Z", "100", "22");
    totale("V", "22", "Z", "7777", "7", "0", 2023);
    movimento(1, "A", "22", "CAT1", "100", "100", "0");
    movimento(2, "A", "22", "CAT1", "40", "0", "40"); // a credit note on the category
    movimento(3, "A", "22", "CAT1", "500", "500", "0", 2023);
    // The link kind is spelled both 'CodiciIva' and 'CODICIIVA' to show that case does not matter.
    // ZZ starts with a stale 99 that the export must reset to 0, while the 5 placed on LIQ1 must
    // survive because that line only points to another list.
    esegui({"INSERT INTO Righi (Cod, Collegamento, VendAcq) VALUES ('AC', 'CodiciIva', 'A'), ('CAT1', 'CATEGORIE', "
            "''), ('LIQ1', 'LIQ', ''), ('TT', 'CODICIIVA', ''), ('VE', 'CodiciIva', 'V'), ('X1', 'X', ''), "
            "('ZZ', 'CodiciIva', '')",
            "UPDATE Righi SET Imponibile = 5 WHERE Cod = 'LIQ1'",
            "INSERT INTO Righi_R (Cod, Posi, CodIva, Imponibile) VALUES ('AC', 10, '22', 0), ('AC', 20, '10', 0), "
            "('TT', 10, '22', 0), ('VE', 10, '22', 0), ('ZZ', 10, 'NOCOD', 99)"});

    const auto righe = foglio([&](XlsCls& xls) { esportaImportiIva(ge, *db, xls, 2024, false); });
    // The title is checked by its beginning and its end because the print date between them
    // changes from day to day.
    EXPECT_TRUE(righe.at(1).startsWith(QStringLiteral("A:ditta VELPINO SRL\nanno 2024 data stampa ")));
    EXPECT_TRUE(righe.at(1).endsWith(
        QStringLiteral("\nImporti dichiarazione e comunicazione iva ricavati da collegamenti con codici iva e "
                       "categorie")));
    EXPECT_TRUE(merges.contains(QStringLiteral("A1:Z1")));
    // AC takes purchases only: 300 + 50 = 350 and 66 + 5 = 71. TT has no side and adds every
    // register for code 22: 300 + 1000 + 100 = 1400 and 66 + 220 + 22 = 308. ZZ has no totals, so
    // it shows its code without amounts.
    const std::map<int, QString> attese = {
        {2, "B:*RIGO|C:*Imponibile|D:*Iva|E:*Iva Ind."},
        {3, "B:*AC|C:*#350|D:*#71|E:*#6"},
        {4, "B:*CAT1|C:*#140"},
        {5, "B:*LIQ1|G:Vedi liquidazioni iva"},
        {6, "B:*TT|C:*#1400|D:*#308|E:*#6"},
        {7, "B:*VE|C:*#1100|D:*#242"},
        {8, "B:*X1|G:Vedi fatture emesse e corrispettivi"},
        {9, "B:*ZZ"},
    };
    // A missing row is compared as empty text, so it fails with its row number instead of at()
    // throwing and ending the test.
    for (const auto& [n, testo] : attese)
        EXPECT_EQ(righe.count(n) ? righe.at(n) : QString(), testo) << n;
    // The loop checks the expected rows only; the count catches any row written besides them.
    EXPECT_EQ(righe.size(), 9u) << dump(righe);

    // The links keep the amount of each code apart: the 350 shown for AC is stored as 300 on code
    // 22 and 50 on code 10.
    EXPECT_EQ(valori("SELECT Cod, CodIva, ROUND(Imponibile, 4), ROUND(Iva, 4), ROUND(IvaInd, 4), ROUND(ImpoDare, 4) "
                     "FROM Righi_R "
                     "ORDER BY Cod, Posi"),
              (QStringList{"AC|22|300|66|6|0", "AC|10|50|5|0|0", "TT|22|1400|308|6|0", "VE|22|1100|242|0|0",
                           "ZZ|NOCOD|0|0|0|0"}));
    // A category line stores its sum and also the two parts, 100 debit and 40 credit. The nulls on
    // LIQ1 show that the export did not write to it.
    EXPECT_EQ(
        valori("SELECT Cod, ROUND(Imponibile, 4), ROUND(ImpoDare, 4), ROUND(ImpoAvere, 4) FROM Righi WHERE Cod IN "
               "('CAT1', 'LIQ1') ORDER BY Cod"),
        (QStringList{"CAT1|140|100|40", "LIQ1|5||"}));
}

// A category line's figure adds debit and credit whatever the line's side.
TEST_F(DeclarationFigures, ACategoryFigureIsDebitPlusCreditOnEverySide) {
    // CA expects 100 + 40 = 140 and CV 25 + 300 = 325. A subtraction by side would give 60 and
    // 275, so a change of sign shows at once.
    const struct {
        const char *cod, *lato, *dare, *avere, *cella;
    } casi[] = {
        {"CA", "A", "100", "40", "B:*CA|C:*#140"},
        {"CR", "", "0", "1000", "B:*CR|C:*#1000"},
        {"CV", "V", "25", "300", "B:*CV|C:*#325"},
    };
    int num = 10;
    for (const auto& c : casi) {
        db->Execute(QStringLiteral("INSERT INTO Categorie (Cod, Descrizione) VALUES (?, 'cat')"),
                    {QLatin1String(c.cod)});
        db->Execute(QStringLiteral("INSERT INTO Righi (Cod, Collegamento, VendAcq) VALUES (?, 'CATEGORIE', ?)"),
                    {QLatin1String(c.cod), QLatin1String(c.lato)});
        // The taxable amount is 0 on both documents, so the figure can only come from debit and
        // credit. They are on separate documents, which also proves that rows are summed.
        movimento(++num, "A", "22", c.cod, "0", c.dare, "0");
        movimento(++num, "A", "22", c.cod, "0", "0", c.avere);
    }
    const auto righe = foglio([&](XlsCls& xls) { esportaImportiIva(ge, *db, xls, 2024, false); });
    // Rows 1 and 2 hold the title and the headings, so case i is expected on row i + 3. This
    // relies on the codes in the table being in alphabetical order, as the export sorts the lines.
    for (size_t i = 0; i < std::size(casi); ++i)
        EXPECT_EQ(righe.count(int(i) + 3) ? righe.at(int(i) + 3) : QString(), QLatin1String(casi[i].cella)) << i;
}

// With the detail each line is framed by blank rows; each register gives its registrations, then its bold total.
TEST_F(DeclarationFigures, TheDetailListsTheRegistrationsUnderEachRegistersTotal) {
    totale("A", "22", "Z", "300", "66");
    totale("K", "22", "Z", "80", "17.60");
    movimento(1, "A", "22", "", "300", "0", "0");
    // The takings include VAT: 97.60 is the 80 taxable plus the 17.60 VAT of the annual total for
    // register K.
    movimento(2, "K", "ZCOR", "", "97.60", "0", "0");
    movimento(3, "K", "22", "", "1", "0", "0"); // a 22 row in the ventilated register is not the one listed
    esegui({"INSERT INTO Righi (Cod, Collegamento, VendAcq) VALUES ('R1', 'CodiciIva', '')",
            "INSERT INTO Righi_R (Cod, Posi, CodIva) VALUES ('R1', 10, '22')"});
    const auto righe = foglio([&](XlsCls& xls) { esportaImportiIva(ge, *db, xls, 2024, true); });
    // The detail comes above the line it explains. Row 10 then adds the two register totals: 300 +
    // 80 = 380 taxable and 66 + 17.60 = 83.60 VAT.
    const std::map<int, QString> attese = {
        {4, "G:cod.iva|H:descriz.|I:estremi registrazione|J:imponibile|K:iva|L:ivaind|M:dare|N:avere"},
        {5, "I:Articolo 1 Reg.iva A N.protocollo 1|J:#300"},
        {6, "G:*22|H:*Iva 22% .|I:*Reg.iva A Acquisti|J:*#300|K:*#66"},
        {7, "G:ZCOR|I:Articolo 2 Reg.iva K N.protocollo 2 (incusa iva)|J:#97.6"},
        {8, "G:*22|H:*Iva 22% .|I:*Reg.iva K Ventilati|J:*#80|K:*#17.6"},
        {10, "B:*R1|C:*#380|D:*#83.6"},
    };
    for (const auto& [n, testo] : attese)
        EXPECT_EQ(righe.count(n) ? righe.at(n) : QString(), testo) << n;
    EXPECT_EQ(righe.count(3) + righe.count(9) + righe.count(11), 0u) << "blank rows around the line";
}

TEST_F(DeclarationFigures, TotalsByRegisterAndTheSettlementsOfTheYear) {
    // Leaves registers A and V alone, so the row numbers expected below depend on two blocks only.
    esegui({"DELETE FROM RegistriIva WHERE Cod IN ('R', 'X', 'K')"});
    totale("A", "22", "Z", "100", "22");
    totale("A", "10", "Z", "50", "5");
    totale("A", "", "Z", "999", "999"); // the head row of the summary
    // A code whose amounts are all 0 is still listed, as row 9 shows.
    totale("V", "10", "Z", "0", "0");
    totale("V", "22", "Z", "30", "6.60");
    // Covers the kinds of page line: one with an amount, a dashed rule that must vanish without
    // using up a row, a text with amount 0 that shows neither amount nor period, and one of
    // another year. T1 is in both tables and must not appear twice; T2 is only in the second.
    esegui({"INSERT INTO ChiusIva (ANNO, MeseTrimestre, R_Descrizione, R_Impo) VALUES "
            "(2024, 'T1', 'IVA SU VENDITE', 6.6), (2024, 'T1', '------------------', 0), "
            "(2024, 'T1', 'periodo primo trimestre', 0), (2023, 'T4', 'anno prima', 10)",
            "INSERT INTO ChiusureIva (ANNO, MeseTrimestre, Periodo, Importo) VALUES (2024, 'T1', 'I trimestre', 6.6), "
            "(2024, 'T2', 'II trimestre', -12)"});
    const auto righe = foglio([&](XlsCls& xls) { esportaTotaliIva(ge, *db, xls, 2024); });
    // The total of register A is 100 + 50 = 150. The head row with an empty code would make it
    // 1149 if it were added.
    const std::map<int, QString> attese = {
        {1, "A:*TOTALI IVA ANNO 2024 SUDDIVISI PER REGISTRO IVA"},
        {3, "B:*A  Acquisti|C:*A  Acquisti"},
        {4, "D:10|E:Iva 10% .|F:#50|G:#5|H:#0"},
        {5, "D:22|E:Iva 22% .|F:#100|G:#22|H:#0"},
        {6, "E:totali|F:#150|G:#27|H:#0"},
        {8, "B:*V  Vendite|C:*V  Vendite"},
        {9, "D:10|E:Iva 10% .|F:#0|G:#0|H:#0"},
        {10, "D:22|E:Iva 22% .|F:#30|G:#6.6|H:#0"},
        {11, "E:totali|F:#30|G:#6.6|H:#0"},
        {15, "A:*ELENCO LIQUIDAZIONI IVA 2024"},
        {16, "B:IVA SU VENDITE|C:*#6.6|D:T1"},
        {17, "B:periodo primo trimestre"},
        // A final settlement that recorded no page lines still shows.
        {18, "B:liquidazione II trimestre|C:*#-12|D:T2"},
    };
    for (const auto& [n, testo] : attese)
        EXPECT_EQ(righe.count(n) ? righe.at(n) : QString(), testo) << n;
    EXPECT_EQ(righe.size(), attese.size()) << dump(righe);

    // The VAT totals stay in their table, but with no register to list them under nothing is
    // printed for them.
    esegui({"DELETE FROM ChiusIva", "DELETE FROM ChiusureIva", "DELETE FROM RegistriIva"});
    const auto vuoto = foglio([&](XlsCls& xls) { esportaTotaliIva(ge, *db, xls, 2024); });
    // A register with two codes fills five rows: heading, two codes, totals and a blank. Without
    // the two blocks the settlement title moves from row 15 to row 15 - 10 = 5.
    EXPECT_EQ(vuoto.at(5), QStringLiteral("A:*ELENCO LIQUIDAZIONI IVA 2024"));
    EXPECT_EQ(vuoto.at(6), QStringLiteral("A:nessuna liquidazione stampata in definitiva"));
}

// Adds accounts with links to the income declaration, customers under a summary account and a set
// of ledger rows, on which both balances and link totals are checked.
class IncomeFigures : public DeclarationFigures {
protected:
    void SetUp() override {
        DeclarationFigures::SetUp();
        // Each account tests one case: 60.01 and 60.02 share their links, 70.01 has a lower-case
        // code and a null link, 11.01 is the customers' summary account, 99.01 has an unknown CFP,
        // and 60.03 ends at zero.
        esegui({"INSERT INTO Conti (Cod, Descrizione, CFP, PersFis_Irap_Sempl, PersFis_StudiSet, SocCap_Irap) VALUES "
                "('60.01', 'Acquisti', 'P', 'IQ1', 'F01', 'X9'), ('60.02', 'Trasporti', 'P', 'IQ1', 'F01', ''), "
                "('70.01', 'Ricavi', 'P', 'iq2', NULL, ''), ('11.01', 'Clienti', 'C', 'IQ3', '', ''), "
                "('99.01', 'Strano', 'Z', 'IQ4', '', ''), ('60.03', 'Pari', 'P', 'ZERO', '', '')",
                "INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C1', 'Uno', '11.01'), ('C2', 'Due', '11.01'), "
                "('C3', 'Senza righe', '11.01')"});
        riga(1, "60.01", "APE", QDate(2024, 1, 1), "10", "0");
        riga(2, "60.01", "FA", QDate(2024, 5, 1), "100", "0");
        riga(3, "60.02", "FA", QDate(2024, 5, 2), "30", "5");
        riga(4, "70.01", "FV", QDate(2024, 6, 1), "0", "500");
        // The customers' rows carry the customer code, not 11.01. That account's balance has to be
        // gathered through Clienti.Conto: 610 from C1, 0 from C2 and nothing from C3.
        riga(5, "C1", "FV", QDate(2024, 6, 1), "610", "0", "C");
        riga(6, "C2", "FV", QDate(2024, 6, 2), "100", "100", "C");
        riga(7, "60.01", "FA", QDate(2023, 6, 1), "1000", "0");
        riga(8, "99.01", "FA", QDate(2024, 6, 1), "77", "0");
        riga(9, "60.03", "FA", QDate(2024, 6, 1), "5", "5");
    }
    // Posts one row whose year is taken from the date, so a date in 2023 or 2031 is all it takes
    // to move it to another year. A number may be used once per year.
    void riga(int num, const char* conto, const char* causale, const QDate& dt, const char* dare, const char* avere,
              const char* cfp = "P") {
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Causale) VALUES (?, ?, ?, ?)"),
                    {dt.year(), num, dt, QString::fromLatin1(causale)});
        db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, CFP, Conto, Causale, ImpoDare, "
                                   "ImpoAvere) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?)"),
                    {dt.year(), num, dt, QString::fromLatin1(cfp), QString::fromLatin1(conto),
                     QString::fromLatin1(causale), QVariant::fromValue(M(dare)), QVariant::fromValue(M(avere))});
    }
};

TEST_F(IncomeFigures, BalancesOfTheYearAreSummedByLinkCode) {
    const std::map<QString, Money> saldi = saldiConti(ge, *db, 2024);
    // 10 from the opening plus 100 gives 110; the 1000 of 2023 would make it 1110. Balances are
    // debit minus credit, so the revenue account below is negative.
    EXPECT_EQ(saldi.at("60.01"), M("110")) << "the opening counts, another year does not";
    EXPECT_EQ(saldi.at("70.01"), M("-500"));
    EXPECT_EQ(saldi.at("11.01"), M("610")) << "the customers with rows";
    // The account has a row of 77, yet its CFP 'Z' is neither of the kinds that are summed, so the
    // balance is 0.
    EXPECT_EQ(saldi.at("99.01"), M("0"));
    riga(10, "60.02", "FA", QDate(2031, 1, 5), "9", "0");
    EXPECT_EQ(saldiConti(ge, *db, 2031).at("60.02"), M("9")) << "no date closes the years";

    const auto righe = foglio(
        [&](XlsCls& xls) { esportaRedditi(ge, *db, xls, 2024, campiRedditi(Contribuente::PersoneFisiche, false)); });
    EXPECT_TRUE(righe.at(1).endsWith(
        QStringLiteral("\nImporti dichiarazione redditi ricavati dai collegamenti con il piano dei conti")));
    // IQ1 adds 110 of 60.01 and 30 - 5 = 25 of 60.02, giving 135. Codes are sorted without regard
    // to case, a zero total leaves the amount empty, and a field with no links still gets its rule
    // and heading.
    const std::map<int, QString> attese = {
        {3, "B:---------------------------"},
        {4, "B:*PersFis_Irap_Sempl|C:importo"},
        {5, "B:IQ1|C:#135"},
        {6, "B:iq2|C:#-500"},
        {7, "B:IQ3|C:#610"},
        {8, "B:IQ4"},
        {9, "B:ZERO"},
        {11, "B:---------------------------"},
        {12, "B:*PersFis_StudiSet|C:importo"},
        {13, "B:F01|C:#135"},
        {15, "B:---------------------------"},
        {16, "B:*PersFis_RG_Sempl|C:importo"},
        {18, "B:---------------------------"},
        {19, "B:*PersFis_Parametri|C:importo"},
    };
    for (const auto& [n, testo] : attese)
        EXPECT_EQ(righe.count(n) ? righe.at(n) : QString(), testo) << n;
    EXPECT_EQ(righe.size(), attese.size() + 1) << dump(righe); // and the title
}

TEST_F(IncomeFigures, FieldSetsByKindOfTaxpayerAndRegime) {
    // Joins the names with commas so that empty slots remain visible: seven slots give six commas,
    // and a name in the wrong slot changes the text.
    const auto nomi = [](const CampiRedditi& c) {
        QStringList out;
        for (const QString& n : c)
            out << n;
        return out.join(u',');
    };
    // For natural persons and partnerships the regime decides which slots are filled and the
    // others stay empty. Companies fill the first four in a row.
    EXPECT_EQ(nomi(campiRedditi(Contribuente::PersoneFisiche, true)),
              QStringLiteral(",PersFis_Irap_Ord,PersFis_StudiSet,,PersFis_DatiBil_Ord,PersFis_Parametri,"));
    EXPECT_EQ(nomi(campiRedditi(Contribuente::SocietaDiPersone, false)),
              QStringLiteral("SocPers_Irap_Sempl,,SocPers_StudiSet,SocPers_RG_Sempl,,SocPers_Parametri,"));
    EXPECT_EQ(nomi(campiRedditi(Contribuente::SocietaDiCapitali, false)),
              QStringLiteral("SocCap_DatiBil,SocCap_Irap,SocCap_StudiSet,SocCap_Parametri,,,"));

    // The control list of the accounts: only those linked through a field of the set, in its columns.
    const auto righe = foglio([&](XlsCls& xls) {
        esportaControlloConti(ge, *db, xls, 2024, campiRedditi(Contribuente::SocietaDiCapitali, true));
    });
    // Empty slots of the set get no column, so the four names occupy D to G without gaps.
    EXPECT_EQ(righe.at(3), QStringLiteral("B:Conto|C:Descrizione conto|D:*SocCap_DatiBil|E:*SocCap_Irap|"
                                          "F:*SocCap_StudiSet|G:*SocCap_Parametri"));
    // Column D is missing because 60.01 has no SocCap_DatiBil link. The other accounts have
    // nothing in these four fields and are left out, so the sheet ends here.
    EXPECT_EQ(righe.at(4), QStringLiteral("B:60.01|C:Acquisti|E:X9"));
    EXPECT_EQ(righe.size(), 3u);
}

TEST_F(DeclarationFigures, ControlListsOfTheLinks) {
    // Each CR LF pair becomes one space, so two pairs give two spaces. A pair at the very start is
    // dropped instead, one at the end is not, and a lone line feed is left as it is.
    EXPECT_EQ(unisceRighe(QStringLiteral("a\r\nb")), QStringLiteral("a b"));
    EXPECT_EQ(unisceRighe(QStringLiteral("a\r\n\r\nb")), QStringLiteral("a  b"));
    EXPECT_EQ(unisceRighe(QStringLiteral("\r\na\r\n")), QStringLiteral("a "));
    EXPECT_EQ(unisceRighe(QStringLiteral("a\nb")), QStringLiteral("a\nb"));

    // B1 has no description, an unknown side and a link kind in lower case. The codes of A1 are
    // inserted with position 20 before 10, to show that the list follows Posi.
    esegui({"INSERT INTO Righi (Cod, Descrizione, Collegamento, VendAcq) VALUES "
            "('A1', 'prima\r\nseconda\r\nterza', 'CodiciIva', 'A'), ('B1', NULL, 'codiciiva', 'Q'), "
            "('CAT1', 'cat', 'CATEGORIE', ''), ('L1', 'liq', 'LIQ', 'V')",
            "INSERT INTO Righi_R (Cod, Posi, CodIva) VALUES ('A1', 20, 'NOCOD'), ('A1', 10, '22')"});
    const auto righi = foglio([&](XlsCls& xls) { esportaControlloRighi(ge, *db, xls, 2024); });
    // NOCOD is not in the code table and is listed with an empty description, so only the closing
    // " ." is left. The side 'Q' of B1 produces no text, so row 16 stays blank.
    const std::map<int, QString> attese = {
        {3, "A:*A1"},
        {4, "A:*prima seconda terza"},
        {5, "A:collegato con Codici Iva"},
        {6, "A: proveniente dai registri iva ACQUISTI"},
        {8, "B:cod.iva|C:descrizione"},
        {9, "B:22|C:Iva 22% ."},
        {10, "B:NOCOD|C: ."},
        {13, "A:*B1"},
        {15, "A:collegato con Codici Iva"},
        {17, "B:nessun codice iva collegato"},
        {20, "A:*CAT1"},
        {24, "B:CAT1|C:Merci"},
        {27, "A:*L1"},
        {28, "A:*liq"},
        {31, "C:*******************************"},
    };
    for (const auto& [n, testo] : attese)
        EXPECT_EQ(righi.count(n) ? righi.at(n) : QString(), testo) << n;
    EXPECT_EQ(righi.rbegin()->first, 31) << dump(righi);

    const auto codici = foglio([&](XlsCls& xls) { esportaControlloCodiciIva(ge, *db, xls, 2024); });
    // The reverse view, from codes to lines: a code takes a bold row, one row for each line that
    // uses it and a blank. Code 10 has no lines, so 22 starts on row 5; A1 pushes ZCOR to row 8.
    EXPECT_EQ(codici.at(2), QStringLiteral("B:cod.iva|C:descrizione|D:rigo"));
    EXPECT_EQ(codici.at(3), QStringLiteral("B:*10|C:*Iva 10%"));
    EXPECT_EQ(codici.at(5), QStringLiteral("B:*22|C:*Iva 22%"));
    EXPECT_EQ(codici.at(6), QStringLiteral("D:A1"));
    EXPECT_EQ(codici.at(8), QStringLiteral("B:*ZCOR|C:*Corrispettivi"));
}

// The links of a second company replace this one's; those naming a code or an account missing here are listed.
TEST_F(DeclarationFigures, LinksAreImportedFromAnotherCompanyAndTheMissingOnesListed) {
    testing_support::TempCompany altra(testing_support::TempCompany::Options().inYear(2024));
    {
        // The engine and its connection live in this block only, so the second company's file is
        // closed before it is opened again as the source.
        MEngine motore;
        auto scrive = motore.OpenDatabaseKey(altra.accountingDbPath(), QString());
        for (const char* sql : {
                 "INSERT INTO Righi (Cod, Descrizione, Collegamento, VendAcq) VALUES ('VE1', 'vendite', 'CODICIIVA', "
                 "'V'), "
                 "('LQ', 'liquidazioni', 'LIQ', '')",
                 "INSERT INTO Righi_R (Cod, Posi, CodIva) VALUES ('VE1', 10, '22'), ('VE1', 20, 'MANCA')",
                 "INSERT INTO Conti (Cod, Descrizione, CFP, PersFis_StudiSet, SocCap_Irap) VALUES "
                 "('60.01', 'Acquisti', 'P', 'F01', 'I1'), ('88.01', 'Solo di là', 'P', 'F09', NULL), "
                 "('89.01', 'Senza link', 'P', '', NULL)",
             })
            scrive->Execute(QString::fromLatin1(sql));
        scrive->mClose();
    }
    auto aperto = deferred::apreArchivioOrigine(altra.accountingDbPath(), QString(), db->NomeDatabase());
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<deferred::ArchivioOrigine>>(aperto));
    // A borrowed pointer: the archive inside aperto owns the database, so aperto must stay alive
    // and unchanged until the last import.
    Mdb* origine = std::get<std::unique_ptr<deferred::ArchivioOrigine>>(aperto)->db.get();
    // Old links that the import must remove: a line of its own, a link on 60.01 that the source
    // lacks, and one on 70.01, an account the source does not have.
    esegui({"INSERT INTO Righi (Cod, Collegamento) VALUES ('MIO', 'LIQ')",
            "INSERT INTO Conti (Cod, Descrizione, CFP, PersFis_Parametri, SocCap_Irap) VALUES "
            "('60.01', 'Acquisti', 'P', 'VECCHIO', 'V'), ('70.01', 'Ricavi', 'P', 'P2', '')"});

    // Only the income links: the lines stay.
    auto esito = importaCollegamenti(*db, *origine, false, true);
    ASSERT_TRUE(std::holds_alternative<EsitoCollegamenti>(esito));
    // Account 89.01 is missing here as well but has no links to lose, so only 88.01 is reported.
    // The empty entry comes before the heading of the accounts' part.
    EXPECT_EQ(std::get<EsitoCollegamenti>(esito).errori,
              (QStringList{QString(), QStringLiteral("ERRORI DI IMPORTAZIONE COLLEGAM. PIANO DEI CONTI"),
                           QStringLiteral("Conto 88.01 non esistente : collegamenti non importati")}));
    EXPECT_EQ(valori("SELECT Cod FROM Righi"), QStringList{"MIO"});
    // Replacing means clearing first: 60.01 takes F01 and I1 and loses VECCHIO, and 70.01 ends
    // with no links at all.
    EXPECT_EQ(valori("SELECT Cod, PersFis_StudiSet, PersFis_Parametri, SocCap_Irap FROM Conti WHERE Cod IN "
                     "('60.01', '70.01') ORDER BY Cod"),
              (QStringList{"60.01|F01||I1", "70.01|||"}));

    esito = importaCollegamenti(*db, *origine, true, false);
    ASSERT_TRUE(std::holds_alternative<EsitoCollegamenti>(esito));
    EXPECT_EQ(std::get<EsitoCollegamenti>(esito).errori,
              (QStringList{QStringLiteral("ERRORI DI IMPORTAZIONE COLLEGAM. CODICI IVA"),
                           QStringLiteral("Rigo VE1 manca il codice iva MANCA : collegamento non importato")}));
    // MIO is gone and both source lines are in. A missing code drops only its own link: VE1 is
    // kept with code 22 and loses MANCA.
    EXPECT_EQ(valori("SELECT Cod, Collegamento, VendAcq FROM Righi ORDER BY Cod"),
              (QStringList{"LQ|LIQ|", "VE1|CODICIIVA|V"}));
    EXPECT_EQ(valori("SELECT Cod, Posi, CodIva FROM Righi_R"), QStringList{"VE1|10|22"});

    // Neither part: nothing changes and nothing is listed.
    esito = importaCollegamenti(*db, *origine, false, false);
    // std::get throws if the result holds the other alternative, so this line also checks that the
    // call succeeded.
    EXPECT_TRUE(std::get<EsitoCollegamenti>(esito).errori.isEmpty());
    EXPECT_EQ(valori("SELECT COUNT(*) FROM Righi"), QStringList{"2"});
}

} // namespace
