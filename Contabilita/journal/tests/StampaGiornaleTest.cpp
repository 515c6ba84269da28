// The general journal of a small year printed to PDF and read back with pdftotext, and the final-print rules.
#include "Contabilita/journal/StampaGiornale.h"
#include "Contabilita/journal/RegolePrimaNota.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"

#include <QFile>
#include <QFileInfo>

namespace {

using journal::OpzioniGiornale;
using journal::StampaGiornale;
using ledger_test::M;

// Prepares the year that the tests print, and offers one helper for the traditional print and one
// for the template print. Expected dates, totals and entry numbers in the tests all follow from
// the entries built here.
class Giornale : public ledger_test::LedgerFixture {
protected:
    // 40 entries from 2 January, one a day: debit i on Q (Cassa), credit i on R1 (Ricavi).
    void SetUp() override {
        LedgerFixture::SetUp();
        db->Execute(QStringLiteral("INSERT INTO Causali (Cod, Descrizione) VALUES ('G', 'Giroconto')"));
        db->Execute(QStringLiteral("INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('Q', 'P', "
                                   "'Cassa contanti')"));
        config(QStringLiteral("RagSoc1"), QStringLiteral("VELPINO SRL"));
        // Entries are saved through the journal rules, which number them from 1. Entry i therefore
        // has number i, amount i and the date i days after 1 January, and the tests use this to
        // pick entries by NumDoc.
        journal::RegolePrimaNota regole(ge, *db);
        for (int i = 1; i <= kArticoli; ++i) {
            journal::ArticoloPrimaNota a;
            a.Anno = 2024;
            a.Dt = QDate(2024, 1, 1).addDays(i);
            // The first pass builds the debit line at position 100, the second the credit line at
            // position 200. Later UPDATE statements address the lines by these positions.
            for (int k = 0; k < 2; ++k) {
                journal::RigaPrimaNota r;
                r.Posi = 100 * (k + 1);
                r.Causale = QStringLiteral("G");
                r.Conto = k == 0 ? QStringLiteral("Q") : QStringLiteral("R1");
                r.Descrizione = QStringLiteral("versamento ") + QString::number(i);
                (k == 0 ? r.ImpoDare : r.ImpoAvere) = Money::fromUnits(i);
                a.Righe.push_back(r);
            }
            ASSERT_FALSE(regole.Salva(a).has_value());
        }
    }
    // Runs the traditional print into a PDF and returns its path; the totals are copied out only
    // when the caller passes a place for them.
    QString stampa(const OpzioniGiornale& o, journal::TotaliGiornale* tot = nullptr) {
        const QString pdf = company.workDir() + QStringLiteral("/giornale.pdf");
        mpu_test::PdfJob job(pdf);
        job.host.dirDitta = company.companyDir();
        job.host.dirIni = company.programIniDir();
        // The job has to be confirmed before anything is printed on it, and the host's directories
        // must be set before that call receives the host.
        EXPECT_TRUE(job.job.ConfermaStampa(false, &job.host));
        const auto t = StampaGiornale(ge, *db).StampaTradizionale(job.job, o);
        if (tot)
            *tot = t;
        return pdf;
    }
    // The same year on the shipped layout template; nullopt when the template could not be read.
    std::optional<journal::TotaliGiornale> stampaGrafica(const OpzioniGiornale& o, const QString& pdf) {
        // The caller chooses the path, so it can still look for the file when the print fails.
        mpu_test::PdfJob job(pdf);
        job.host.dirDitta = company.companyDir();
        job.host.dirIni = company.programIniDir();
        EXPECT_TRUE(job.job.ConfermaStampa(false, &job.host));
        return StampaGiornale(ge, *db).StampaGrafica(job.job, o);
    }
    // The template print needs this file in the company's ini directory. QFile::copy does not
    // overwrite, so a second call in the same test would fail.
    void modello() {
        ASSERT_TRUE(QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KjGio.mod"),
                                company.iniDir() + QStringLiteral("/KjGio.mod")));
    }
    // Changing this number also means changing literals in the tests: the total 820 is 40 * 41 /
    // 2, and the last date, 10 February, is 1 January plus 40 days.
    static constexpr int kArticoli = 40;
};

TEST_F(Giornale, AFinalPrintOfTheYearNumbersItsPagesAndTotalsItsLines) {
    StampaGiornale sg(ge, *db);
    OpzioniGiornale o = sg.Proposta(2024);
    // The proposed period runs from the first entry's date to the last one's, not over the whole
    // calendar year.
    EXPECT_EQ(o.DaDt, QDate(2024, 1, 2));
    EXPECT_EQ(o.AaDt, QDate(2024, 2, 10));
    o.Intesto = true;
    o.StampaNArticolo = true;
    journal::TotaliGiornale t;
    const QString pdf = stampa(o, &t);
    EXPECT_EQ(t.Articoli, kArticoli);

    // pdftotext spaces the words by the font's own widths: compare with single blanks.
    QStringList pagine = mpu_test::pdfPages(pdf, 4);
    for (QString& p : pagine)
        p = p.simplified();
    // At least two pages are needed, otherwise the checks on page numbers and repeated headings
    // would prove little.
    ASSERT_GE(pagine.size(), 2);
    EXPECT_EQ(mpu_test::pdfPageCount(pdf), pagine.size());
    for (int p = 0; p < pagine.size(); ++p) {
        EXPECT_TRUE(pagine[p].contains(QStringLiteral("VELPINO SRL"))) << "page " << p + 1;
        // Page numbers carry the year and start from 1, since no starting page was set in the
        // options.
        EXPECT_TRUE(pagine[p].contains(QStringLiteral("Anno/pag. 2024/") + QString::number(p + 1))) << "page " << p + 1;
        EXPECT_TRUE(pagine[p].contains(QStringLiteral("dal 02/01/24 al 10/02/24"))) << "page " << p + 1;
    }
    const QString tutto = pagine.join(QStringLiteral("\n"));
    // The blank after the number matters: without it, n.art.1 would also be found in n.art.10 to
    // n.art.19.
    EXPECT_TRUE(tutto.contains(QStringLiteral("n.art.1 ")));
    EXPECT_TRUE(tutto.contains(QStringLiteral("n.art.40 ")));
    EXPECT_TRUE(tutto.contains(QStringLiteral("Q Cassa contanti")));
    EXPECT_TRUE(tutto.contains(QStringLiteral("G Giroconto")));
    // 1 + 2 + ... + 40 on each side.
    EXPECT_EQ(tutto.count(QStringLiteral("820,00")), 2) << tutto.toStdString();
    EXPECT_TRUE(pagine.back().contains(QStringLiteral("820,00")));
    // Each outline entry reads as title, @ and page, with two leading blanks for a child. The
    // dates are children of the heading, so the pattern below counts the date entries and leaves
    // the heading out.
    const QStringList indice = mpu_test::pdfOutline(pdf);
    EXPECT_TRUE(indice.contains(QStringLiteral("Date registrazione@1")));
    EXPECT_TRUE(indice.contains(QStringLiteral("  02/01/2024@1")));
    EXPECT_TRUE(indice.contains(QStringLiteral("  10/02/2024@") + QString::number(pagine.size())));
    EXPECT_EQ(indice.filter(QRegularExpression(QStringLiteral("^  \\d\\d/\\d\\d/2024@"))).size(), kArticoli)
        << "one entry a day";

    // Recording the final print stores the end of its period, 10 February, which moves the start
    // of the next proposal to 11 February.
    ASSERT_FALSE(sg.RegistraDefinitiva(o).has_value());
    const OpzioniGiornale dopo = sg.Proposta(2024);
    EXPECT_EQ(dopo.DaDt, QDate(2024, 2, 11)) << "the next final print starts the day after";
}

TEST_F(Giornale, TheFinalPrintDateNeverMovesBack) {
    StampaGiornale sg(ge, *db);
    OpzioniGiornale o = sg.Proposta(2024);
    o.AaDt = QDate(2024, 1, 31);
    // Sets the stored date to 31 January, the point against which the cases below are judged.
    ASSERT_FALSE(sg.RegistraDefinitiva(o).has_value());
    EXPECT_EQ(sg.UltimaDataLibro(), QDate(2024, 1, 31));

    struct Caso {
        const char* nome;
        QDate da, aa;
        bool ammessa;
    };
    // A final print must start exactly one day after the stored date and end later than it. From
    // 31 January, a start on 20 January overlaps and one on 3 February skips two days; the second
    // case starts correctly on 1 February but ends before that.
    const std::vector<Caso> casi = {
        {"an earlier period", QDate(2024, 1, 2), QDate(2024, 1, 15), false},
        {"ending on the stored date", QDate(2024, 2, 1), QDate(2024, 1, 31), false},
        {"leaving a gap", QDate(2024, 2, 3), QDate(2024, 2, 10), false},
        {"overlapping", QDate(2024, 1, 20), QDate(2024, 2, 10), false},
        {"the day after", QDate(2024, 2, 1), QDate(2024, 2, 10), true},
    };
    for (const Caso& c : casi) {
        OpzioniGiornale p = o;
        p.DaDt = c.da;
        p.AaDt = c.aa;
        EXPECT_EQ(!sg.ControllaDefinitiva(p).has_value(), c.ammessa) << c.nome;
    }
    // RegistraDefinitiva has to refuse by itself, even when ControllaDefinitiva was not called
    // first, and must leave the stored date as it was.
    OpzioniGiornale indietro = o;
    indietro.AaDt = QDate(2024, 1, 10);
    EXPECT_TRUE(sg.RegistraDefinitiva(indietro).has_value());
    EXPECT_EQ(sg.UltimaDataLibro(), QDate(2024, 1, 31));

    EXPECT_FALSE(StampaGiornale::DefinitivaAmmessa(Mpu{})) << "a job that never came out";
}

TEST_F(Giornale, TheTextPrintRightAlignsEachAmountInTheColumnOfItsTotal) {
    StampaGiornale sg(ge, *db);
    OpzioniGiornale o = sg.Proposta(2024);
    // A single day holds a single entry, so there is one debit line and one credit line to
    // measure, and the totals are equally narrow.
    o.AaDt = QDate(2024, 1, 2);
    mpu_test::ScriptedOutput video{mpu_test::choice(6)};
    Mpu st;
    mpu_test::FakeHost host;
    ASSERT_TRUE(st.ConfermaStampa(false, &host));
    // The expected message is announced before the print, because the print itself raises it.
    dialogs.expectMessage(
        QStringLiteral("la stampa su 'video' del giornale non è formattata e serve solo per controllo."));
    sg.StampaTradizionale(st, o);
    // The last column (counted from 1) that is not blank among the first `colonne` of the first line `riga` picks.
    const auto fine = [&](auto riga, qsizetype colonne = 200) -> qsizetype {
        for (const QString& r : st.RigheVideo())
            if (riga(r)) {
                // The total line carries both amounts, so the debit total can be measured only
                // after the text is cut off in front of the credit field.
                const QString t = r.left(colonne);
                qsizetype n = t.size();
                while (n > 0 && t[n - 1] == u' ')
                    --n;
                // The length left after dropping the trailing blanks equals the column of the last
                // character, counted from 1.
                return n;
            }
        // No real column is negative, so a line that was not found fails the comparison instead of
        // passing unnoticed.
        return -1;
    };
    // The inner lambda copies the pointer because it outlives the outer call; the literals it
    // points to last for the whole program.
    const auto conto = [](const char* c) { return [c](const QString& r) { return r.contains(QLatin1String(c)); }; };
    // The total line is recognised by its 78 blank columns followed by some text, as entry lines
    // have their account or description there.
    const auto totali = [](const QString& r) { return r.startsWith(QString(78, u' ')) && !r.trimmed().isEmpty(); };
    // The amount fields are columns 79-93 and 95-109; the mask's third decimal place stays blank in an amount of
    // cents, so each amount ends one column before its field.
    EXPECT_EQ(fine(conto("Q Cassa contanti")), 92) << "debit";
    EXPECT_EQ(fine(conto("R1 ")), 108) << "credit";
    // Column 94 lies between the two amount fields, so cutting there keeps the debit total and
    // drops the credit total.
    EXPECT_EQ(fine(totali, 94), 92) << "total debit";
    EXPECT_EQ(fine(totali), 108) << "total credit";
}

TEST_F(Giornale, LeavesOutAnEntryWithAProvisionalOpeningLine) {
    // Only the credit line of entry 2 is changed, yet the whole entry must go: its debit of 2
    // disappears as well, and 820 becomes 818.
    db->Execute(QStringLiteral("UPDATE Movimenti SET Causale = 'APEX' WHERE NumDoc = 2 AND Posi = 200"));
    StampaGiornale sg(ge, *db);
    OpzioniGiornale o = sg.Proposta(2024);
    o.StampaNArticolo = true;
    journal::TotaliGiornale t;
    const QString tutto = mpu_test::pdfPages(stampa(o, &t), 4).join(QStringLiteral("\n")).simplified();
    EXPECT_EQ(t.Articoli, kArticoli - 1);
    EXPECT_EQ(t.Dare, M("818"));
    EXPECT_FALSE(tutto.contains(QStringLiteral("n.art.2 ")));
    EXPECT_TRUE(tutto.contains(QStringLiteral("818,00")));
}

TEST_F(Giornale, ReadsTheEntriesInPrintOrderWhateverTheBatchSize) {
    // Three VAT registrations on 5 January (entry 4's day), on registers "V", "A" and "v".
    const struct {
        int numDoc;
        const char* riva;
    } iva[] = {{41, "V"}, {42, "A"}, {43, "v"}};
    // These entries are inserted directly, each with a single line, which is why the line count
    // below adds 3 and not 6.
    for (const auto& r : iva) {
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt) VALUES (2024, ?, "
                                   "'2024-01-05', ?, 1)"),
                    {r.numDoc, QString::fromLatin1(r.riva)});
        db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, Causale, CFP, Conto, ImpoDare, "
                                   "ImpoAvere) VALUES (2024, ?, 100, '2', 'P', 'Q', 1, 0)"),
                    {r.numDoc});
    }
    auto leggi = [&](bool perArticolo, int perLettura) {
        OpzioniGiornale o = StampaGiornale(ge, *db).Proposta(2024);
        o.PerArticolo = perArticolo;
        // Small batches make the reader stop and resume between entries of the same day, where a
        // wrong restart point would skip or repeat some of them.
        journal::LettoreGiornale l(*db, o, perLettura);
        std::vector<int> ordine;
        int linee = 0;
        journal::ArticoloGiornale a;
        while (l.Prossimo(a)) {
            ordine.push_back(a.NumDoc);
            linee += static_cast<int>(a.Linee.size());
        }
        // The expected count is 2 * 40 + 3 = 83 lines; a lost or repeated line would change it at
        // one of the batch sizes.
        EXPECT_EQ(linee, 2 * kArticoli + 3) << "batch " << perLettura;
        // Drops entries 1 and 2 and keeps the next five, which cover 4 January and the whole of 5
        // January in either order.
        return std::vector<int>(ordine.begin() + 2, ordine.begin() + 7);
    };
    // 500 is more than all 43 entries and their 83 lines, so it serves as the case read in one go.
    for (int perLettura : {1, 2, 3, 500}) {
        // By entry, the date comes first and then the number: 41 to 43 follow entry 4 of the same
        // day and precede entry 5 of 6 January.
        EXPECT_EQ(leggi(true, perLettura), (std::vector<int>{3, 4, 41, 42, 43})) << "batch " << perLettura;
        // Otherwise the register decides within the day, in descending order and ignoring case: V
        // and v stand together as 41 and 43, then A as 42, and last entry 4, which has no
        // register.
        EXPECT_EQ(leggi(false, perLettura), (std::vector<int>{3, 41, 43, 42, 4})) << "batch " << perLettura;
    }
}

TEST_F(Giornale, TheTemplatePrintHeadsEveryPageAndPutsAccountAndAmountOnADescriptionsLastRow) {
    modello();
    // The Windows line ending must count as one break; taken as two, it would put empty rows
    // between the three lines.
    db->Execute(QStringLiteral("UPDATE Movimenti SET Descrizione = ? WHERE NumDoc = 1 AND Posi = 100"),
                {QStringLiteral("prima riga\r\nseconda riga\r\nterza riga")});
    OpzioniGiornale o = StampaGiornale(ge, *db).Proposta(2024);
    o.StampaNArticolo = true;
    // Starting at 7 makes the printed number differ from the page's place in the document, so the
    // heading of page p, counted from 0, must show p + 7.
    o.DaPag = 7;
    const QString pdf = company.workDir() + QStringLiteral("/grafico.pdf");
    const auto t = stampaGrafica(o, pdf);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->Articoli, kArticoli);
    EXPECT_EQ(t->Dare, M("820"));

    const QStringList pagine = mpu_test::pdfPages(pdf);
    ASSERT_GE(pagine.size(), 2);
    for (int p = 0; p < pagine.size(); ++p) {
        const QString pagina = pagine[p].simplified();
        EXPECT_TRUE(pagina.contains(QStringLiteral("VELPINO SRL"))) << "page " << p + 1;
        EXPECT_TRUE(pagina.contains(QStringLiteral("Anno/Pag. 2024/") + QString::number(p + 7))) << "page " << p + 1;
        EXPECT_TRUE(pagina.contains(QStringLiteral("GIORNALE DI CONTABILITA'"))) << "page " << p + 1;
        EXPECT_TRUE(pagina.contains(QStringLiteral("dal 02/01/2024 al 10/02/2024"))) << "page " << p + 1;
    }
    const QString tutto = pagine.join(QStringLiteral("\n"));
    EXPECT_TRUE(tutto.simplified().contains(QStringLiteral("art.40")));
    EXPECT_TRUE(tutto.simplified().contains(QStringLiteral("G Giroconto")));
    // The three lines of the description take three rows; the account and amount stand on the last.
    const QStringList righe = tutto.split(u'\n');
    // Returns the first row containing the text, with its blanks collapsed, or an empty string
    // when there is none.
    const auto riga = [&](const QString& testo) {
        for (const QString& r : righe)
            if (r.contains(testo))
                return r.simplified();
        return QString();
    };
    // Comparing the whole row, not just looking for the text in it, shows that no account or
    // amount stands beside the first two lines of the description.
    EXPECT_EQ(riga(QStringLiteral("prima riga")), QStringLiteral("prima riga"));
    EXPECT_EQ(riga(QStringLiteral("seconda riga")), QStringLiteral("seconda riga"));
    EXPECT_TRUE(riga(QStringLiteral("terza riga")).contains(QStringLiteral("Q Cassa contanti 1,00")))
        << riga(QStringLiteral("terza riga")).toStdString();
    // The second line repeats the description: only the account and the amount.
    EXPECT_EQ(riga(QStringLiteral("versamento 2 R1")), QString());
    // Both totals must be on the same row, which the count on this one row checks.
    const QString totali = riga(QStringLiteral("820,00"));
    EXPECT_EQ(totali.count(QStringLiteral("820,00")), 2) << totali.toStdString();
    EXPECT_TRUE(pagine.back().contains(QStringLiteral("totali")));

    const QStringList indice = mpu_test::pdfOutline(pdf);
    // The outline points to the page's place in the document, so the title is at 1 although that
    // page prints number 7.
    EXPECT_TRUE(indice.contains(QStringLiteral("Giornale di contabilità  dal 02/01/2024 al 10/02/2024@1")))
        << indice.join(u',').toStdString();
    EXPECT_TRUE(indice.contains(QStringLiteral("  10/02/2024@") + QString::number(pagine.size())));
}

TEST_F(Giornale, TheTemplatePrintKeepsTensOfMillionsAndALongAccountWholeAndApart) {
    modello();
    db->Execute(QStringLiteral("UPDATE ContiClientiFornitori SET Descrizione = ? WHERE Cod = 'Q'"),
                {QStringLiteral("Cassa contanti della sede principale di Milano centro")});
    // Both sides of entry 1 are raised by direct UPDATE to the same amount, so the entry stays
    // balanced without passing through Salva.
    db->Execute(QStringLiteral("UPDATE Movimenti SET ImpoDare = ? WHERE NumDoc = 1 AND Posi = 100"),
                {QVariant::fromValue(M("12345678.90"))});
    db->Execute(QStringLiteral("UPDATE Movimenti SET ImpoAvere = ? WHERE NumDoc = 1 AND Posi = 200"),
                {QVariant::fromValue(M("12345678.90"))});
    const QString pdf = company.workDir() + QStringLiteral("/grafico.pdf");
    ASSERT_TRUE(stampaGrafica(StampaGiornale(ge, *db).Proposta(2024), pdf).has_value());
    const QString tutto = mpu_test::pdfPages(pdf).join(u'\n');
    EXPECT_FALSE(tutto.contains(u'*')) << "no amount too wide for its column";
    // 12.345.678,90 + 2 + 3 + ... + 40 on each side.
    EXPECT_EQ(tutto.count(QStringLiteral("12.346.497,90")), 2) << tutto.toStdString();
    EXPECT_TRUE(tutto.simplified().contains(QStringLiteral(" 12.345.678,90"))) << "apart from the account";
}

TEST_F(Giornale, AnUnreadableTemplateIsToldAndLeavesNoDocument) {
    // modello() is deliberately not called here, so there is no template in the company's
    // directory to read.
    const QString pdf = company.workDir() + QStringLiteral("/grafico.pdf");
    dialogs.expectMessage(QStringLiteral("impossibile leggere modello"));
    EXPECT_FALSE(stampaGrafica(StampaGiornale(ge, *db).Proposta(2024), pdf).has_value());
    // The failure must come before the output file is created, or an empty document would be left
    // for the user.
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace
