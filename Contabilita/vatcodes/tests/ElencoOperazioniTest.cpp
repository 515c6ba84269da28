// The list of operations for the annual communication: the thresholds of each year and kind of party on the exact
// sums of a registration, the modes, the faults found on the VAT codes' list field, and the CSV line parsed back.
#include "Contabilita/vatcodes/ElencoOperazioni.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"
#include "Mpu/tests/PrintTestSupport.h"

#include <QFile>

namespace {

using ledger_test::M;
using namespace vatcodes;

// Seeds the codes, accounts and customers that the tests share, so that a test only adds
// registrations with registrazione(), builds the list with costruisceElenco() and finds an
// operation again with trova(). The list is a snapshot: after a change to the tables it has to be
// built anew, except that marcaOperazione() also updates the list it is given.
class OperationsList : public ledger_test::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        // Each row stands for one case. The codes have list fields 1, 2, 3, 0 and 7; C1 has a VAT
        // number, C2 only a fiscal code, C3 neither, and C4 has a VAT number but Elenco = 0.
        // Changing one of them changes what several tests prove.
        for (const char* sql : {
                 "INSERT INTO CodiciIva (Cod, Descrizione, Perc, CampoElenco) VALUES ('22', 'Iva 22%', 22, 1), "
                 "('NI', 'Non imponibile', 0, 2), ('ES', 'Esente', 0, 3), ('FC', 'Fuori campo', 0, 0), "
                 "('XX', 'Campo errato', 0, 7)",
                 "INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('70.01', 'Ricavi vendite merci e prodotti finiti', "
                 "'P'), ('70.02', 'Prestazioni', 'P')",
                 "INSERT INTO Clienti (Cod, RagSoc1, Piva, CodFisc, Elenco) VALUES "
                 "('C1', 'Ferramenta Colombo snc di Colombo Luigi', '02345670893', '', 1), "
                 "('C2', 'Rossi Anna', '', 'RSSNNA80A41C933Y', 1), ('C3', 'Senza dati', '', '', 1), "
                 "('C4', 'Escluso', '04561230980', '', 0)",
             })
            db->Execute(QString::fromLatin1(sql));
    }

    // One row of a registration. The account comes last because it has a default: most calls give
    // three values and get 70.01, and a fourth value moves the row to another account.
    struct Linea {
        const char* codIva;
        Money imponibile, iva;
        const char* conto = "70.01";
    };
    // Writes the head and its rows and returns the registration number, which the list gives back
    // as Operazione::art. The protocol equals that number and the invoice number is 100 more, so
    // registration 3 has protocol 3 and invoice 103; the tests on messages and on sales documents
    // rely on this.
    qint32 registrazione(int anno, const char* conto, const QDate& dt, std::initializer_list<Linea> linee,
                         bool contratto = false, int tipoOp = 0, const char* riva = "V") {
        // The number rises across years as well, so within a test NumDoc alone identifies a
        // registration and the statements that filter on it need no year.
        const int num = ++ultimo_;
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, DtFat, NFat, CFP, Conto, Riva, NProt, "
                                   "Contr3000, TipoOp) VALUES (?, ?, ?, ?, ?, 'C', ?, ?, ?, ?, ?)"),
                    {anno, num, dt, dt, num + 100, QString::fromLatin1(conto), QString::fromLatin1(riva), num,
                     contratto, tipoOp});
        int posi = 0;
        // Rows are numbered from 1 in the order given. An empty list writes the head alone, which
        // is how a registration without rows is made.
        for (const Linea& l : linee)
            db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, TipoRiga, CFP, Conto, CodIva, "
                                       "Imponibile, Iva, IvaInd) VALUES (?, ?, ?, ?, 3, 'P', ?, ?, ?, ?, 0)"),
                        {anno, num, ++posi, dt, QString::fromLatin1(l.conto), QString::fromLatin1(l.codIva),
                         QVariant::fromValue(l.imponibile), QVariant::fromValue(l.iva)});
        return num;
    }
    // The pointer goes into e.righe, so it is valid only while that list lives and is not resized.
    // Null means that the registration was left out, and some tests expect exactly that.
    static const Operazione* trova(const ElencoOperazioni& e, qint32 art) {
        for (const Operazione& o : e.righe)
            if (o.art == art)
                return &o;
        return nullptr;
    }

    // The test framework builds a new fixture for each test, so numbering starts again at 1 every
    // time.
    int ultimo_ = 0;
};

// 1,000.60, 2,999.99 and 3,000.40: only the last reaches 3,000 from 2011; none reaches 25,000 in 2010.
TEST_F(OperationsList, TheThresholdOfTheYearIsComparedWithTheExactTotal) {
    // The same three sums go through both years, so only the year can account for the different
    // outcome.
    for (int anno : {2010, 2012}) {
        const qint32 a = registrazione(anno, "C1", QDate(anno, 3, 1), {{"22", M("1000.60"), M("220.13")}});
        // Rounded to the euro this would be 3,000 and would be listed; it stays out because the
        // exact sum is compared.
        const qint32 b = registrazione(anno, "C1", QDate(anno, 3, 2), {{"22", M("2999.99"), M("660")}});
        // 3,000.40 in rows that, each cut to the euro, would make 2,999.
        const qint32 c = registrazione(
            anno, "C1", QDate(anno, 3, 3),
            {{"22", M("1000.40"), M("220.09")}, {"22", M("1000.40"), M("220.09")}, {"22", M("999.60"), M("219.91")}});
        const ElencoOperazioni e = costruisceElenco(*db, anno, QStringLiteral("C"), ModoElenco::Solo3000, false);
        EXPECT_EQ(trova(e, a), nullptr) << anno;
        EXPECT_EQ(trova(e, b), nullptr) << anno;
        if (anno == 2010) {
            EXPECT_TRUE(e.righe.empty());
            // The list is empty for 2010, so reading its first element below would be out of
            // bounds.
            continue;
        }
        ASSERT_EQ(e.righe.size(), 1u);
        const Operazione& o = e.righe[0];
        EXPECT_EQ(o.art, c);
        // Rounding comes after the sum: 1,000.40 + 1,000.40 + 999.60 = 3,000.40, shown as 3,000.
        // The VAT is 220.09 + 220.09 + 219.91 = 660.09, shown as 660.
        EXPECT_EQ(o.Imponibile, M("3000"));
        EXPECT_EQ(o.Iva, M("660"));
        EXPECT_EQ(o.Pi_cf, QStringLiteral("PI"));
        // The name is cut to its first 25 characters here, and the identifier goes on a second
        // line after CR LF.
        EXPECT_EQ(o.Ragsoc, QStringLiteral("Ferramenta Colombo snc di\r\nP.I. 02345670893"));
        const QString conto = QStringLiteral("70.01 Ricavi vendite merci e p");
        // Code and description are cut to 30 characters together. There is one line per row, even
        // when the rows share the same account.
        EXPECT_EQ(o.Contropartita, QStringList({conto, conto, conto}).join(QStringLiteral("\r\n")));
        EXPECT_TRUE(e.avvisi.isEmpty()) << "no message outside mode Tutto";
    }
}

TEST_F(OperationsList, APartyByFiscalCodeIsComparedWithVatIncluded) {
    // Without a VAT number the two amounts are merged: 3,000 + 660 = 3,660 goes into the taxable
    // amount and the VAT becomes zero.
    const qint32 a = registrazione(2011, "C2", QDate(2011, 5, 1), {{"22", M("3000"), M("660")}});
    ElencoOperazioni e = costruisceElenco(*db, 2011, QStringLiteral("C"), ModoElenco::Solo3000, true);
    ASSERT_EQ(e.righe.size(), 1u);
    EXPECT_EQ(e.righe[0].Imponibile, M("3660"));
    EXPECT_EQ(e.righe[0].Iva, Money());
    EXPECT_EQ(e.righe[0].Pi_cf, QStringLiteral("CF"));
    EXPECT_TRUE(e.righe[0].Ragsoc.endsWith(QStringLiteral("C.F. RSSNNA80A41C933Y")));

    // In 2010 a party by fiscal code is listed in mode Tutto only.
    db->Execute(QStringLiteral("UPDATE Articoli SET Anno = 2010 WHERE NumDoc = ?"), {a});
    // Head and rows are joined by year and number, so both tables have to move together. The dates
    // stay in 2011, and the registration is still found for 2010: the list picks the year from
    // Anno, not from the date.
    db->Execute(QStringLiteral("UPDATE Movimenti SET Anno = 2010 WHERE NumDoc = ?"), {a});
    EXPECT_TRUE(costruisceElenco(*db, 2010, QStringLiteral("C"), ModoElenco::Solo3000, true).righe.empty());
    EXPECT_EQ(costruisceElenco(*db, 2010, QStringLiteral("C"), ModoElenco::Tutto, true).righe.size(), 1u);
}

TEST_F(OperationsList, PartiesOutOfTheListOrWithoutIdentifiersAndNegativeRows) {
    // The amount is far above the threshold and the mode is Tutto, so only the Elenco = 0 of the
    // customer can keep this one out.
    registrazione(2012, "C4", QDate(2012, 1, 1), {{"22", M("90000"), M("19800")}});
    const qint32 senza = registrazione(2012, "C3", QDate(2012, 1, 2), {{"22", M("4000"), M("880")}});
    const qint32 nota = registrazione(2012, "C1", QDate(2012, 1, 3), {{"22", M("-10.50"), M("-2.31")}});
    const ElencoOperazioni e = costruisceElenco(*db, 2012, QStringLiteral("C"), ModoElenco::Tutto, true);
    ASSERT_EQ(e.righe.size(), 2u) << "C4 is not in the lists";
    const Operazione* s = trova(e, senza);
    ASSERT_NE(s, nullptr);
    // With neither identifier the party is treated as one with a VAT number: the label is printed
    // with nothing after it, and err is what tells the two apart.
    EXPECT_EQ(s->Pi_cf, QStringLiteral("PI"));
    EXPECT_TRUE(s->Ragsoc.endsWith(QStringLiteral("P.I. ")));
    EXPECT_TRUE(s->err) << "no VAT number nor fiscal code to report";
    const Operazione* n = trova(e, nota);
    ASSERT_NE(n, nullptr);
    // Halves are rounded away from zero: -10.50 becomes -11, not -10, while -2.31 becomes -2. A
    // negative total is no fault in itself.
    EXPECT_EQ(n->Imponibile, M("-11"));
    EXPECT_EQ(n->Iva, M("-2"));
    EXPECT_FALSE(n->err);
}

// Each fault marks the registration; in mode Tutto, not silent, it is also told.
TEST_F(OperationsList, FaultsOnTheListFieldMarkTheRegistration) {
    // The name only labels a failing case. The text is matched against the end of the message,
    // since its beginning is the same for every case.
    struct Caso {
        const char* nome;
        std::initializer_list<Linea> linee;
        const char* avviso;
    } casi[] = {
        {"campo 0",
         {{"FC", M("100"), {}}, {"22", M("5000"), M("1100")}},
         "contiene anche imponibili con campo elenco = 0"},
        {"iva su campo 2",
         {{"NI", M("5000"), M("10")}},
         "la fattura contiene un importo iva ma il campo del codice iva non è 1"},
        {"campi diversi",
         {{"22", M("5000"), M("1100")}, {"ES", M("100"), {}}},
         "contiene codici iva con il campo elenco diverso"},
        {"campo oltre 4", {{"XX", M("5000"), {}}}, "sul codice iva XX è inserito campo 7 errato"},
    };
    // Each case must raise exactly one message. A row with field 0 beside one with field 1 is
    // therefore reported as field 0 only, and not also as differing fields; NI has field 2 but
    // carries VAT of 10; 22 and ES have fields 1 and 3; XX has field 7.
    for (const Caso& c : casi) {
        // All cases use the same customer and year, so what the previous one left would add to the
        // list and break the size check. The numbering is not reset: the second case gets
        // registration 2.
        db->Execute(QStringLiteral("DELETE FROM Articoli"));
        db->Execute(QStringLiteral("DELETE FROM Movimenti"));
        const qint32 art = registrazione(2012, "C1", QDate(2012, 6, 1), c.linee);
        const ElencoOperazioni e = costruisceElenco(*db, 2012, QStringLiteral("C"), ModoElenco::Tutto, false);
        ASSERT_EQ(e.righe.size(), 1u) << c.nome;
        EXPECT_TRUE(e.righe[0].err) << c.nome;
        ASSERT_EQ(e.avvisi.size(), 1) << c.nome;
        // The first arg() fills both places marked %1, because registration and protocol have the
        // same number; the second fills the invoice number. For registration 2 the text starts
        // with 2, 2 and 102.
        EXPECT_TRUE(e.avvisi[0].startsWith(QStringLiteral("ATTENZIONE\nn,articolo %1 n.prot. %1 n.fatt. %2\n C1 "
                                                          "Ferramenta")
                                               .arg(art)
                                               .arg(art + 100)))
            << e.avvisi[0].toStdString();
        // The expected texts hold an accented letter, so they are read as UTF-8; read as Latin-1
        // they would not match.
        EXPECT_TRUE(e.avvisi[0].endsWith(QString::fromUtf8(c.avviso))) << c.nome;
        EXPECT_TRUE(costruisceElenco(*db, 2012, QStringLiteral("C"), ModoElenco::Tutto, true).avvisi.isEmpty());
        // The silent flag drops only the messages: the mark on the operation must stay, since it
        // is then the only sign of the fault.
        EXPECT_TRUE(costruisceElenco(*db, 2012, QStringLiteral("C"), ModoElenco::Tutto, true).righe[0].err);
    }
    // A row on a code whose field is 0 counts in no total.
    db->Execute(QStringLiteral("DELETE FROM Articoli"));
    db->Execute(QStringLiteral("DELETE FROM Movimenti"));
    registrazione(2012, "C1", QDate(2012, 6, 1), {{"FC", M("100"), {}}, {"22", M("5000"), M("1100")}});
    const ElencoOperazioni e = costruisceElenco(*db, 2012, QStringLiteral("C"), ModoElenco::Tutto, true);
    EXPECT_EQ(e.righe[0].Imponibile, M("5000"));
    // The field comes from the row on code 22, although the row with field 0 stands first.
    EXPECT_EQ(e.righe[0].CampoIva, 1);
}

TEST_F(OperationsList, ModesByContractAndOperationKind) {
    // The registrations cross three properties: amount, contract mark and operation kind. This one
    // is small, with contract and kind; the next has the contract but no kind, and the third is
    // large with a kind but no contract.
    const qint32 contratto = registrazione(2012, "C1", QDate(2012, 2, 1), {{"22", M("500"), M("110")}}, true, 1);
    const qint32 senzaTipo = registrazione(2012, "C1", QDate(2012, 2, 2), {{"22", M("500"), M("110")}}, true, 0);
    const qint32 grande = registrazione(2012, "C1", QDate(2012, 2, 3), {{"22", M("5000"), M("1100")}}, false, 2);
    const qint32 piccolo = registrazione(2012, "C1", QDate(2012, 2, 4), {{"22", M("100"), M("22")}}, true, 0);
    const qint32 grandeNo = registrazione(2012, "C1", QDate(2012, 2, 5), {{"22", M("10000"), M("2200")}});
    // Without rows the total is zero, yet mode Tutto still lists it.
    const qint32 vuota = registrazione(2012, "C1", QDate(2012, 2, 6), {});
    // With its amount, contract mark and kind it would fit all four modes; only the side A keeps
    // it out.
    registrazione(2012, "C1", QDate(2012, 2, 7), {{"22", M("9000"), M("1980")}}, true, 1, "A"); // a purchase
    struct Caso {
        ModoElenco modo;
        std::vector<qint32> attese;
    } casi[] = {
        {ModoElenco::Tutto, {contratto, senzaTipo, grande, piccolo, grandeNo, vuota}},
        {ModoElenco::Solo3000, {grande, grandeNo}},
        {ModoElenco::SoloContratto, {contratto, senzaTipo, piccolo}},
        {ModoElenco::Contrassegnate, {contratto, grande}},
    };
    for (const Caso& c : casi) {
        const ElencoOperazioni e = costruisceElenco(*db, 2012, QStringLiteral("C"), c.modo, true);
        std::vector<qint32> art;
        for (const Operazione& o : e.righe)
            art.push_back(o.art);
        // The order is compared too. Dates and numbers rise together here, so this does not tell
        // which of the two the list is sorted by.
        EXPECT_EQ(art, c.attese) << static_cast<int>(c.modo);
    }
    const ElencoOperazioni e = costruisceElenco(*db, 2012, QStringLiteral("C"), ModoElenco::Contrassegnate, true);
    EXPECT_EQ(e.righe[1].TipoOperaz, QStringLiteral("Prestazione di servizi"));
    EXPECT_EQ(e.righe[0].TipoOperaz, QStringLiteral("Cessione di beni"));
    // The list is a temporary that lives to the end of this statement; keeping the pointer for a
    // later line would leave it dangling.
    EXPECT_TRUE(trova(costruisceElenco(*db, 2012, QStringLiteral("C"), ModoElenco::Tutto, true), vuota)
                    ->Contropartita.isEmpty());
}

// The CSV line read back: eight fields, the date as day, month, year, a valid identifier, whole euros.
TEST_F(OperationsList, TheCsvLineParsesBackIntoItsFields) {
    registrazione(2012, "C1", QDate(2012, 2, 1), {{"22", M("3000.40"), M("660.09")}}, false, 1);
    registrazione(2012, "C2", QDate(2012, 11, 30), {{"22", M("3000"), M("660")}}, false, 2);
    const ElencoOperazioni e = costruisceElenco(*db, 2012, QStringLiteral("C"), ModoElenco::Contrassegnate, true);
    ASSERT_EQ(e.righe.size(), 2u);
    const QString percorso = company.workDir() + QStringLiteral("/elenco.csv");
    // The returned text is empty when the file was written.
    ASSERT_EQ(scriveCsv(percorso, e), QString());
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the bytes come unchanged and the line ends can be
    // counted.
    const QByteArray testo = file.readAll();
    EXPECT_TRUE(testo.endsWith("\r\n"));
    EXPECT_EQ(testo.count("\r\n"), 2) << "CR LF and nothing else ends each line";
    EXPECT_EQ(testo.count('\n'), 2);
    QStringList righe = QString::fromLatin1(testo).split(QStringLiteral("\r\n"));
    // The text ends with CR LF, so the split leaves an empty last piece that is not a line.
    righe.removeLast();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0], QStringLiteral("1;02345670893;01022012;3000;660;1;1;0"));
    for (int i = 0; i < righe.size(); ++i) {
        const QStringList campi = righe[i].split(u';');
        ASSERT_EQ(campi.size(), 8);
        EXPECT_EQ(campi[0].toInt(), i + 1);
        // The same check has to accept the VAT number of the first line and the fiscal code of the
        // second.
        EXPECT_TRUE(ledger::Creamov::ControllaPartitaIva(campi[1])) << campi[1].toStdString();
        EXPECT_EQ(QDate::fromString(campi[2], QStringLiteral("ddMMyyyy")), e.righe[i].Dt);
        EXPECT_EQ(campi[7], QStringLiteral("0"));
    }
    // Fields 3 and 4, counted from 0, are the amounts: for the party by fiscal code, 3,000 + 660 =
    // 3,660 and then 0.
    EXPECT_EQ(righe[1].split(u';').mid(3, 2), (QStringList{QStringLiteral("3660"), QStringLiteral("0")}));
}

// The printed list read back: the explanations once, then one line per row with its counter, identifier, date,
// amounts in whole euros, list field, kind and protocol with the party.
TEST_F(OperationsList, ThePrintedListShowsEachRowOnceUnderTheExplanations) {
    // Both values end up in the heading of the print, which is checked below.
    ge.DittaCorrente = QStringLiteral("VELPINO SRL");
    ge.Anno = 2012;
    registrazione(2012, "C1", QDate(2012, 2, 1), {{"22", M("3000.40"), M("660.09")}}, false, 1);
    registrazione(2012, "C2", QDate(2012, 11, 30), {{"22", M("13000"), M("2860")}}, false, 2);
    const ElencoOperazioni e = costruisceElenco(*db, 2012, QStringLiteral("C"), ModoElenco::Contrassegnate, true);
    ASSERT_EQ(e.righe.size(), 2u);
    const QString file = company.workDir() + QStringLiteral("/elenco.pdf");
    {
        // The job lives in its own block so that it is destroyed before the file is read back.
        mpu_test::PdfJob job(file);
        ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
        stampaElencoOperazioni(ge, *db, job.job, QStringLiteral("Cliente"), e);
    }
    QStringList righe;
    // Runs of blanks between columns shrink to one, so a printed row can be compared as plain text
    // whatever the column widths.
    for (const QString& r : mpu_test::pdfPages(file, 72.0 / 17).join(u'\n').split(u'\n'))
        if (!r.trimmed().isEmpty())
            righe << r.simplified();
    const QString testo = righe.join(u'\n');
    EXPECT_TRUE(testo.contains(QStringLiteral("VELPINO SRL Anno 2012"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("non inferiore a 3.000^ euro"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("operazioni relative a Cliente con la spunta"))) << testo.toStdString();
    EXPECT_EQ(testo.count(QStringLiteral("tipo operazione:")), 1);
    EXPECT_TRUE(testo.contains(QStringLiteral("2=Prestazione di servizi"))) << testo.toStdString();
    // Returns the first line with that beginning, or an empty text. The blank after the counter
    // matters: "1 " does not match a line that starts with 15.
    const auto riga = [&](const char* inizio) {
        for (const QString& r : righe)
            if (r.startsWith(QString::fromLatin1(inizio)))
                return r;
        return QString();
    };
    EXPECT_EQ(riga("1 "), QStringLiteral("1 02345670893 01/02/12 3.000 660 1 1 1 C1 Ferramenta Colombo snc di Colombo "
                                         "Luigi"))
        << testo.toStdString();
    // After the amounts, 13,000 + 2,860 = 15,860 and 0, come list field 1, kind 2 and protocol 2.
    EXPECT_EQ(riga("2 "), QStringLiteral("2 RSSNNA80A41C933Y 30/11/12 15.860 0 1 2 2 C2 Rossi Anna"));
}

// Marking one operation writes its registration, and its sales document when it was made from one; the kind given
// to every operation of the same counter-account leaves their contract marks alone and reports a lost document once.
TEST_F(OperationsList, MarkingWritesTheRegistrationAndItsDocument) {
    // Four origins: one not made from a document, one whose document exists, one whose document is
    // missing, and one on another account.
    const qint32 battuta = registrazione(2012, "C1", QDate(2012, 2, 1), {{"22", M("2500"), M("550")}});
    const qint32 daFattura = registrazione(2012, "C1", QDate(2012, 2, 2), {{"22", M("4000"), M("880")}}, true);
    const qint32 persa = registrazione(2012, "C1", QDate(2012, 2, 3), {{"22", M("5000"), M("1100")}});
    const qint32 altroConto = registrazione(2012, "C1", QDate(2012, 2, 4), {{"22", M("6000"), M("1320"), "70.02"}});
    db->Execute(QStringLiteral("UPDATE Articoli SET CreatoInAutomatico = 1 WHERE NumDoc IN (?, ?)"),
                {daFattura, persa});
    // The document is found through the invoice number, the registration number plus 100. Nothing
    // is inserted for the third registration, and that is what makes its document lost.
    db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, TipoDoc, NumDoc, Riva, TipoOp, Contr3000) VALUES "
                               "(2012, 'FT', ?, 'V', '', 0)"),
                {daFattura + 100});
    ElencoOperazioni e = costruisceElenco(*db, 2012, QStringLiteral("C"), ModoElenco::Tutto, true);
    ASSERT_EQ(e.righe.size(), 4u);
    // Gives kind and contract mark as stored, for instance "2|1", so that one comparison covers
    // both columns.
    const auto stato = [&](qint32 art) {
        auto rs =
            db->OpenRecordSet(QStringLiteral("SELECT TipoOp, Contr3000 FROM Articoli WHERE NumDoc = ?"), {art}, true);
        const QString out = rs->value(QStringLiteral("TipoOp")).toString() + u'|' +
                            QString::number(rs->value(QStringLiteral("Contr3000")).toInt());
        rs->mClose();
        return out;
    };
    // The table holds a single document, so no filter is needed. An empty kind gives "|0".
    const auto documento = [&] {
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT TipoOp, Contr3000 FROM FattureCli"), true);
        const QString out = rs->value(QStringLiteral("TipoOp")).toString() + u'|' +
                            QString::number(rs->value(QStringLiteral("Contr3000")).toInt());
        rs->mClose();
        return out;
    };

    EXPECT_TRUE(marcaOperazione(*db, 2012, e, battuta, 1, true, false).isEmpty());
    EXPECT_EQ(stato(battuta), QStringLiteral("1|1"));
    // The contract mark 1 was there from the insertion; marking a different operation changed
    // nothing here.
    EXPECT_EQ(stato(daFattura), QStringLiteral("0|1"));
    EXPECT_EQ(documento(), QStringLiteral("|0"));
    EXPECT_EQ(trova(e, battuta)->TipoOperaz, QStringLiteral("Cessione di beni"));

    EXPECT_TRUE(marcaOperazione(*db, 2012, e, daFattura, 4, false, false).isEmpty());
    // Marked alone, an operation takes both values: the contract mark goes from 1 to 0, on the
    // registration and on the document.
    EXPECT_EQ(stato(daFattura), QStringLiteral("4|0"));
    EXPECT_EQ(documento(), QStringLiteral("4|0"));

    // By counter-account 70.01: the lost document is reported once and its registration left as it was.
    const QStringList messaggi = marcaOperazione(*db, 2012, e, persa, 2, true, true);
    EXPECT_EQ(messaggi,
              QStringList{QStringLiteral(
                  "impossibile trovare la fattura; si deve modificare dalla finestra di registrazione fatture")});
    EXPECT_EQ(stato(persa), QStringLiteral("0|0"));
    EXPECT_EQ(stato(battuta), QStringLiteral("2|1")) << "the kind only: the contract mark stays";
    // The call passed a contract mark of true, yet the 0 stays: by account only the kind is
    // written.
    EXPECT_EQ(stato(daFattura), QStringLiteral("2|0"));
    EXPECT_EQ(documento(), QStringLiteral("2|0"));
    EXPECT_EQ(stato(altroConto), QStringLiteral("0|0"));
    // The list in memory follows the tables: the registration that was not written keeps kind 0
    // there too.
    EXPECT_EQ(trova(e, persa)->T, 0);
    EXPECT_EQ(trova(e, battuta)->T, 2);
}

} // namespace
