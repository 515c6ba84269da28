// The prints of an order read back with pdftotext: the customer's copy on the shipped layout (rows, discounts, VAT
// summary of two rates, totals, title per kind), printed after a save and again after a change; the internal-use
// listing with net price and markup; the print settings per kind and the layouts listed by kind; the print held to
// its shipped layout field by field.
#include "Contabilita/orders/StampaOrdine.h"
#include "Contabilita/docprint/tests/CampiModello.h"
#include "Contabilita/orders/tests/DittaOrdini.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

using orders::kOrdine;
using orders_test::M;

// The fixture adds the print layouts to the customer-order company and gathers the two ways to a
// PDF: stampaOrdine1 prints an order already stored, salvaEStampa saves the open order and lets
// its hook print it. Tests then read the file through pagine, or through pdfPages directly when
// line breaks matter.
class StampaOrdini : public orders_test::DittaOrdini {
protected:
    void SetUp() override {
        DittaOrdini::SetUp();
        // Each test gets its own copy of the layouts, so it can write altered ones beside them
        // without touching the build's.
        const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
        for (const QString& f : modelli.entryList({QStringLiteral("*.mod")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(modelli.filePath(f), QDir(company.iniDir()).filePath(f)));
    }
    QString pdf(const char* nome) { return QDir(company.workDir()).filePath(QString::fromLatin1(nome)); }
    // Pages with single blanks between words.
    static QStringList pagine(const QString& file) {
        // simplified() turns line breaks into blanks as well, so this text suits searches for
        // words and figures but can't show on which line something was printed.
        QStringList p = mpu_test::pdfPages(file, 4);
        for (QString& t : p)
            t = t.simplified();
        return p;
    }
    // The customer's print of order 1 into `file`, with the notices it gave.
    void stampaOrdine1(const QString& file, QStringList& messaggi) {
        // The scripted choice of a PDF holds only while `output` lives, so it is declared before
        // the print and in the same scope.
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(file));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        // The callback collects the notices the print gives along the way. They are separate from
        // the Esito: an order can print with success and still give a notice.
        const quendal::Esito e = orders::StampaOrdineCliente(ge, *db, {{}, [&](const QString& t) { messaggi << t; }}, 1,
                                                             QStringLiteral("O"), 1);
        // A fatal assertion leaves only this helper, not the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on to read a file
        // that was not printed.
        ASSERT_FALSE(e.has_value()) << e->messaggio.toStdString();
    }
    // The save of the open order, printed to `file` by the model's print hook.
    void salvaEStampa(const QString& file) {
        orders::Ordine& o = ordine();
        // The hook refers to the caller's `file`, so it is set anew for each save; the second save
        // of a test then prints to its own path.
        o.stampa = [&](qint32 numero, const QString& tipo) {
            mpu_test::ScriptedOutput output(mpu_test::pdfChoice(file));
            dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
            const quendal::Esito e = orders::StampaOrdineCliente(ge, *db, {}, numero, tipo, 1);
            // A failed print is noted without leaving the hook, so the save still runs to its end
            // and gives its own result.
            EXPECT_FALSE(e.has_value()) << e->messaggio.toStdString();
        };
        ASSERT_FALSE(o.registra().has_value());
    }
};

TEST_F(StampaOrdini, AnOrderOfTwelveRowsIsPrintedAfterItsSaveAndAgainAfterAChange) {
    orders::Ordine& o = ordine();
    ASSERT_FALSE(o.nuovo(kOrdine).has_value());
    o.impostaCliente(QStringLiteral("C1"));
    // Three discounts of 10 apply one after the other: 300 x 0.9 x 0.9 x 0.9 = 218.70, not 300
    // less 30 %, which would be 210.
    riga("TRAP", "3", "100", "22", {"10", "10", "10"});
    // Even steps add VITE at 22 and odd ones PANE at 10, so the eleven rows are 6 VITE and 5 PANE.
    // With the TRAP row first, the last of the twelve is a VITE.
    for (int i = 0; i < 11; ++i)
        riga(i % 2 ? "PANE" : "VITE", "1.5", "3.33", i % 2 ? "10" : "22");
    const QString primo = pdf("o1.pdf");
    salvaEStampa(primo);
    EXPECT_TRUE(mpu_test::pdfSound(primo));
    QStringList p = pagine(primo);
    ASSERT_FALSE(p.isEmpty());
    // The pages are joined because rows and totals need not fall on the same one.
    const QString tutto = p.join(u' ');
    // Each small row counts 4.99 (1.5 x 3.33 = 4.995). At 22 the taxable sum is 218.70 + 6 x 4.99
    // = 248.64 with VAT 54.70; at 10 it is 5 x 4.99 = 24.95 with VAT 2.50. Together they make
    // 273.59 + 57.20 = 330.79.
    for (const char* atteso :
         {"ORDINE CLIENTE N.", "00001", "Bianchi srl", "218,70", "10+10+10", "248,64", "54,70", "24,95", "2,50",
          "273,59", "57,20", "330,79", "franco destino", "Agente AG1 Rossi Mario"})
        EXPECT_TRUE(tutto.contains(QString::fromLatin1(atteso))) << atteso << '\n' << tutto.toStdString();
    EXPECT_EQ(tutto.count(QStringLiteral("articolo VITE")), 6);

    // Reopened, the first row to 4 pieces and the last dropped: the print follows the stored order.
    ASSERT_FALSE(o.apri(kOrdine, 1).has_value());
    // A row is opened by its own number, taken from the list, and not by its place in it.
    ASSERT_FALSE(o.modificaRiga(o.righe()[0].num).has_value());
    o.rigaAperta().Quantita = M("4");
    ASSERT_FALSE(o.confermaRiga().has_value());
    // eliminaRiga() works on the open row, so the last one is opened first; after the deletion
    // there is nothing to confirm.
    ASSERT_FALSE(o.modificaRiga(o.righe()[11].num).has_value());
    o.eliminaRiga();
    const QString secondo = pdf("o1b.pdf");
    salvaEStampa(secondo);
    const QString dopo = pagine(secondo).join(u' ');
    // Four pieces give 400 x 0.729 = 291.60. With the 5 VITE left, the sum at 22 is 316.55 and its
    // VAT 69.64; the PANE rows are unchanged. The totals become 341.50 + 72.14 = 413.64.
    for (const char* atteso : {"291,60", "316,55", "69,64", "341,50", "72,14", "413,64"})
        EXPECT_TRUE(dopo.contains(QString::fromLatin1(atteso))) << atteso << '\n' << dopo.toStdString();
    EXPECT_EQ(dopo.count(QStringLiteral("articolo VITE")), 5);
}

TEST_F(StampaOrdini, MoreVatCodesThanSummarySlotsAreToldAndPrintedOnAFurtherPage) {
    // Two more codes are needed to pass the summary's limit: with 22, 10 and E8 they make five,
    // one above the four slots.
    esegui({"INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd) VALUES ('04', 'Iva 4%', 4, 0), "
            "('05', 'Iva 5%', 5, 0)"});
    orders::Ordine& o = ordine();
    ASSERT_FALSE(o.nuovo(kOrdine).has_value());
    o.impostaCliente(QStringLiteral("C1"));
    // One row for each code, all with the same amount, so the number of codes is the only thing
    // that strains the summary.
    for (const char* codice : {"22", "10", "E8", "04", "05"})
        riga("VITE", "1", "10", codice);
    ASSERT_FALSE(o.registra().has_value());
    const QString file = pdf("o5.pdf");
    QStringList messaggi;
    ASSERT_NO_FATAL_FAILURE(stampaOrdine1(file, messaggi));
    // Comparing the whole list also proves that the notice comes once and that no other comes with
    // it.
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("Superato il massimo di 4 codici iva sull'ordine")});
    const QStringList p = pagine(file);
    // One copy was asked for, so a second page can't be a repeat of the first.
    ASSERT_EQ(p.size(), 2) << "the fifth code on a further page of the summary";
    const QString tutto = p.join(u' ');
    for (const char* descrizione : {"Iva 22%", "Iva 10%", "esente art.8", "Iva 4%", "Iva 5%"})
        EXPECT_TRUE(tutto.contains(QString::fromLatin1(descrizione))) << descrizione << '\n' << tutto.toStdString();
}

// A personal layout with no VAT summary slots prints the order without its summary, with its totals, and tells
// nothing.
TEST_F(StampaOrdini, APersonalLayoutWithoutSummarySlotsPrintsTheOrderWithoutTheSummary) {
    QFile standard(QDir(company.iniDir()).filePath(QStringLiteral("KJORDCLI.mod")));
    ASSERT_TRUE(standard.open(QIODevice::ReadOnly));
    // The layout is read and written back as Latin-1, which maps each byte to one character, so
    // everything but the renamed fields stays byte for byte the same.
    QString testo = QString::fromLatin1(standard.readAll());
    // Renames the summary fields at the start of a line, such as Z1_ to Y1_, so that the print no
    // longer finds them by name. The line break is captured and put back, which keeps the lines
    // apart.
    testo.replace(QRegularExpression(QStringLiteral("(^|\\n)Z([0-9])_")), QStringLiteral("\\1Y\\2_"));
    // Guards the premise: with a slot still present the test would no longer show what a layout
    // without them does.
    ASSERT_FALSE(testo.contains(QStringLiteral("\nZ1_")));
    QFile personale(QDir(company.iniDir()).filePath(QStringLiteral("SenzaRiepilogo.mod")));
    ASSERT_TRUE(personale.open(QIODevice::WriteOnly));
    personale.write(testo.toLatin1());
    // Closed before the print, so that the whole text is on disk when the layout is loaded.
    personale.close();
    // Both settings are needed: the flag turns the personal layout on and the second key names it,
    // without `.mod`.
    ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("OOrdCTracciatoPersonal"),
                                  QStringLiteral("1"), ge.dbx);
    ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("OOrdcModulo"),
                                  QStringLiteral("SenzaRiepilogo"), ge.dbx);
    orders::Ordine& o = ordine();
    ASSERT_FALSE(o.nuovo(kOrdine).has_value());
    o.impostaCliente(QStringLiteral("C1"));
    riga("VITE", "1", "10", "22");
    riga("PANE", "1", "10", "10");
    ASSERT_FALSE(o.registra().has_value());
    const QString file = pdf("senza.pdf");
    QStringList messaggi;
    ASSERT_NO_FATAL_FAILURE(stampaOrdine1(file, messaggi));
    // With no slots at all the limit must not be taken as zero and reported as exceeded by the two
    // codes.
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
    const QString tutto = pagine(file).join(u' ');
    // The total still counts VAT: 10 + 2.20 and 10 + 1.00 make 23.20. The summary's descriptions
    // must be gone while this figure stays.
    EXPECT_TRUE(tutto.contains(QStringLiteral("23,20"))) << tutto.toStdString();
    for (const char* riepilogo : {"Iva 22%", "Iva 10%"})
        EXPECT_FALSE(tutto.contains(QString::fromLatin1(riepilogo))) << riepilogo << '\n' << tutto.toStdString();
}

TEST_F(StampaOrdini, AnOfferCarriesItsOwnTitleAndValidityCaption) {
    memorizzato("F", 3, "C1", 1);
    const QString file = pdf("f3.pdf");
    {
        // The inner block ends the scripted output before the file is read back.
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(file));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        ASSERT_FALSE(orders::StampaOrdineCliente(ge, *db, {}, 3, QStringLiteral("F"), 2).has_value());
    }
    const QStringList p = pagine(file);
    // Two copies were asked for, so the single-page offer comes out twice.
    ASSERT_EQ(p.size(), 2) << "one page a copy";
    EXPECT_TRUE(p[0].contains(QStringLiteral("OFFERTA NUMERO"))) << p[0].toStdString();
    EXPECT_TRUE(p[0].contains(QStringLiteral("Validità"))) << p[0].toStdString();
    EXPECT_TRUE(p[0].contains(QStringLiteral("05/11/2023"))) << "the date whole";
}

TEST_F(StampaOrdini, TheIbanTheDeliveryDateAndEachClosingNoteLinePrintWhole) {
    memorizzato("O", 4, "C1", 1);
    // The bank details are stored in five separate columns; the print has to join them in order,
    // with a blank between the parts.
    db->Execute(QStringLiteral("UPDATE Clienti SET CinInt = 'IT60', Cin = 'X', Abi = '05428', Cab = '11101', "
                               "ContoBanca = '000000123456' WHERE Cod = 'C1'"));
    db->Execute(QStringLiteral("UPDATE OrdiniCli SET NoteFinali = ? WHERE NumDoc = 4"),
                {QStringLiteral("Merce resa franco destino.\nGrazie per l'ordine.")});
    // The date is stored as year-month-day and must come out as 18/12/2026, without losing digits
    // to a narrow column.
    db->Execute(QStringLiteral("UPDATE OrdiniCli_R SET DataConsPrev = '2026-12-18' WHERE NumDoc = 4"));
    const QString file = pdf("o4.pdf");
    {
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(file));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        ASSERT_FALSE(orders::StampaOrdineCliente(ge, *db, {}, 4, QStringLiteral("O"), 1).has_value());
    }
    // The text is kept as pdftotext lays it out, because the check of the notes needs the line
    // breaks. Only the IBAN is searched in simplified text, where the spacing between its parts
    // doesn't matter.
    const QString t = mpu_test::pdfPages(file, 4).join(u'\n');
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("IT60 X 05428 11101 000000123456"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("18/12/2026"))) << t.toStdString();
    // The pattern demands a line break between the two notes but accepts several blanks between
    // words, which the laid-out text may contain.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("destino\\.\\s*\\n\\s*Grazie +per +l'ordine\\."))))
        << "each note on its own line\n"
        << t.toStdString();
}

// The header notes print under the customer's box, each of their lines whole on a line of its own.
TEST_F(StampaOrdini, TheHeaderNotesPrintUnderTheCustomerEachLineWhole) {
    memorizzato("O", 4, "C1", 1);
    // These notes are parted by a carriage return and line feed, while the closing notes above use
    // a line feed alone; both must give one printed line for each stored line.
    db->Execute(QStringLiteral("UPDATE OrdiniCli SET NoteIntestazione = ? WHERE NumDoc = 4"),
                {QStringLiteral("Consegna al magazzino di via Roma 12.\r\nScaricare dalle 8 alle 12.")});
    const QString file = pdf("o4.pdf");
    {
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(file));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        ASSERT_FALSE(orders::StampaOrdineCliente(ge, *db, {}, 4, QStringLiteral("O"), 1).has_value());
    }
    const QString t = mpu_test::pdfPages(file, 4).join(u'\n');
    // Matched on the raw page text: simplified() would remove the very line break that is being
    // checked.
    EXPECT_TRUE(t.contains(QRegularExpression(
        QStringLiteral("Consegna +al +magazzino +di +via +Roma +12\\.\\s*\\n\\s*Scaricare +dalle +8 +alle +12\\."))))
        << t.toStdString();
}

// A row's description longer than the layout's column goes on over the next lines at a blank, whole.
TEST_F(StampaOrdini, ALongRowDescriptionPrintsWholeOverMoreLines) {
    memorizzato("O", 5, "C1", 1);
    db->Execute(QStringLiteral("UPDATE OrdiniCli_R SET Descrizione = ? WHERE NumDoc = 5"),
                {QStringLiteral("Trapano a percussione professionale con valigetta e punte assortite")});
    const QString file = pdf("o5.pdf");
    {
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(file));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        ASSERT_FALSE(orders::StampaOrdineCliente(ge, *db, {}, 5, QStringLiteral("O"), 1).has_value());
    }
    const QString t = mpu_test::pdfPages(file, 4).join(u'\n');
    // simplified() joins the printed lines with one blank, so the sentence is found only if each
    // break fell between words. A break inside a word would leave a blank in it and fail, as would
    // lost text at the end.
    EXPECT_TRUE(
        t.simplified().contains(QStringLiteral("Trapano a percussione professionale con valigetta e punte assortite")))
        << t.toStdString();
}

// The listing sets the selling price against the cost of goods, so the test stores both a purchase
// movement and an offer. One row has discounts and a known cost; the other has neither, to show
// what is then left out.
TEST_F(StampaOrdini, TheInternalListingShowsNetPriceMarkupAndCommission) {
    // The last load of TRAP cost 57.
    esegui({"INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP, CausaleMag) VALUES "
            "('CF', 'carico', 'MOVIMENTO', 'F', 'ACQ')",
            "INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('ACQ', 'acquisto', 'C')",
            "INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CausaleMag, CS) VALUES "
            "(2024, 1, 'CF', '2024-01-05', 'F', 'ACQ', 'C')",
            "INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, Dt, CodiceRiga, Quantita, Prezzo, CausaleMag, CS) "
            "VALUES (2024, 1, 'CF', 10, '2024-01-05', 'TRAP', 5, 57, 'ACQ', 'C')",
            "INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor, Pagamento, Agente) VALUES "
            "('F', 9, '2024-03-01', 'C1', 'RB30', 'AG1')",
            "INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, CodiceRiga, Descrizione, Quantita, Prezzo, Sc1, Sc2, "
            "Importo, CodIva, Prov) VALUES ('F', 9, 10, 'TRAP', 'trapano', 1, 100, 10, 5, 85.5, '22', 3), "
            "('F', 9, 20, 'VITE', 'vite', 10, 0.5, 0, 0, 5, '22', 0)"});
    const QString file = pdf("interna.pdf");
    {
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(file));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        ASSERT_FALSE(orders::StampaUsoInterno(ge, *db, 9, QStringLiteral("F"), 1).has_value());
    }
    const QString t = pagine(file).join(u' ');
    // 100 less 10 % and then 5 % is 85.5 net. Over a cost of 57 that is a markup of 28.5 / 57 = 50
    // %.
    for (const char* atteso :
         {"OFFERTA", "pagamento RB30 Ri.Ba. 30 gg agente AG1", "10+5", "pr.netto", "85,5", "57", "50"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(atteso))) << atteso << '\n' << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("pr.netto")), 1) << "a row without discounts has no net price line";
    // The markup is reckoned on the cost, not on the selling price, which would give 33.3 %.
    EXPECT_EQ(orders::PercRicarico(M("85.5"), M("57")), M("50"));
    // An item without a cost gives a markup of 0 instead of a division by zero.
    EXPECT_EQ(orders::PercRicarico(M("85.5"), M("0")), M("0"));
}

TEST_F(StampaOrdini, SettingsAreKeptPerKindAsTypedAndLayoutsAreListedByKind) {
    // Nothing has been written yet, so these are the defaults for the kind: the standard layout
    // and the kind's own title.
    auto o = orders::ImpostazioniStampa::leggi(ge, QStringLiteral("O"));
    EXPECT_FALSE(o.personale);
    EXPECT_EQ(o.titolo, QStringLiteral("Ordine cliente N."));
    o.logo = QStringLiteral("intestazione.png");
    o.personale = true;
    o.modulo = QStringLiteral("MioOrdine");
    o.xTar = 3;
    ASSERT_TRUE(o.scrivi(ge, QStringLiteral("O")));
    // Read into a new object, so the values come from what was stored and not from the one just
    // filled.
    const auto letto = orders::ImpostazioniStampa::leggi(ge, QStringLiteral("O"));
    EXPECT_TRUE(letto.personale);
    EXPECT_EQ(letto.modulo, QStringLiteral("MioOrdine")) << "read back as written, not in capitals";
    EXPECT_EQ(letto.logo, QStringLiteral("intestazione.png"));
    EXPECT_EQ(letto.xTar, 3);
    // The personal flag written for orders must not reach offers, which keep their own default
    // title; the logo is the one value here that both share.
    const auto offerte = orders::ImpostazioniStampa::leggi(ge, QStringLiteral("F"));
    EXPECT_FALSE(offerte.personale);
    EXPECT_EQ(offerte.titolo, QStringLiteral("Offerta Numero"));
    EXPECT_EQ(offerte.logo, QStringLiteral("intestazione.png")) << "one image for both kinds";

    // A layout of another kind is not listed.
    QFile altro(QDir(company.iniDir()).filePath(QStringLiteral("MioOrdine.mod")));
    ASSERT_TRUE(altro.open(QIODevice::WriteOnly));
    // The layout's kind is told by its first line, so this short file is enough to be listed among
    // the order layouts.
    altro.write("ORDCLI\n");
    altro.close();
    // Names are listed without `.mod`, in the same form as the `modulo` setting holds them.
    const QStringList modelli = orders::ModelliOrdini(company.iniDir());
    EXPECT_TRUE(modelli.contains(QStringLiteral("MioOrdine")));
    EXPECT_TRUE(modelli.contains(QStringLiteral("KJORDCLI")));
    EXPECT_FALSE(modelli.contains(QStringLiteral("KJFATTURA")));
}

// The customer order's print against its shipped layout: every field the print fills is in the layout, every field
// of the layout is filled, but for the few named with why.
TEST_F(StampaOrdini, EveryFieldThePrintFillsIsInTheLayoutAndEveryFieldOfTheLayoutIsFilled) {
    memorizzato("O", 4, "C1", 4);
    // Rows 20, 30 and 40 get codes of their own so that the summary is filled beyond its first
    // slot.
    for (const auto& [posi, iva] : {std::pair{20, "10"}, {30, "20"}, {40, "ES"}})
        db->Execute(QStringLiteral("UPDATE OrdiniCli_R SET CodIva = ? WHERE NumDoc = 4 AND Posi = ?"),
                    {QLatin1String(iva), posi});
    // Bank details, agent, delivery date, discount, customer's item code and unit are all given
    // values, so that optional parts of the print are exercised too.
    db->Execute(QStringLiteral("UPDATE Clienti SET CinInt = 'IT60', Cin = 'X', Abi = '05428', Cab = '11101', "
                               "ContoBanca = '000000123456' WHERE Cod = 'C1'"));
    db->Execute(QStringLiteral("UPDATE OrdiniCli SET Agente = 'AG1' WHERE NumDoc = 4"));
    db->Execute(QStringLiteral("UPDATE OrdiniCli_R SET DataConsPrev = '2026-12-18', Sc1 = 5, CodPrCli = 'P1', "
                               "UM = 'pz' WHERE NumDoc = 4"));
    // Runs the print and gathers the names of the fields it asks for. The PDF is only a by-product
    // here and is not read.
    const QHash<QString, bool> chiesti = docprint_test::campiChiesti([&] {
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf("o.pdf")));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        EXPECT_FALSE(orders::StampaOrdineCliente(ge, *db, {}, 4, QStringLiteral("O"), 1).has_value());
    });
    tamrisk::LayoutTemplate m;
    // The comparison uses the layout as built, not the company's copy. loadTemplate also returns
    // an empty result on success.
    ASSERT_FALSE(
        tamrisk::loadTemplate(testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KJORDCLI.mod"), m));
    // The customer's own item code and the row's VAT rate are the customer-references layout's (a standard row shows
    // its VAT code); the order's key is the archive's search text, not the customer's.
    const QSet<QString> nonNelModello{QStringLiteral("r_codprcli"), QStringLiteral("r_aliquota"),
                                      QStringLiteral("chiave")};
    // Empty, so no layout field may stay unfilled: one added to KJORDCLI.mod must also be filled
    // by the print, or be named here with its reason.
    const QSet<QString> nonRiempiti;
    docprint_test::confrontaConModello(chiesti, m, nonNelModello, nonRiempiti);
}

} // namespace
