// Instalments from payment terms, and the creation and removal of an invoice's due dates.
#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"

namespace {

using namespace ledger_test;

// Prepares payment codes in both codings for the tests below. Old codes are one Pagamento row that
// describes every instalment; new codes have a Pagamento row plus one Pagamento_r row per
// instalment. The shared calculator sc is built on ge before a test body runs, yet tests switch
// ge.Euro afterwards and get other roundings, so the flag is read at calculation time.
class Scadenze : public LedgerFixture {
protected:
    // An old-coding code: n instalments, first after `prima` months, on day `giorno`, month `mese` skipped.
    void vecchia(const char* cod, int n, int prima, int giorno, int mese = 0, const char* codPagIva = "") {
        // Tipo 03 is what CalcolaScadenze hands back for these codes. codPagIva names another
        // payment code, whose terms are used for the VAT part of an invoice.
        db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, "
                                   "GiornoSc, Mese, CODPAGIVA) VALUES (?, '03', 1, 0, ?, ?, ?, ?, ?)"),
                    {QString::fromLatin1(cod), n, prima, giorno, mese, QString::fromLatin1(codPagIva)});
    }
    void nuova(const char* cod) {
        db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Tipo, AggiornaScad, NuovaCodifica) VALUES (?, '01', 1, "
                                   "1)"),
                    {QString::fromLatin1(cod)});
    }
    // altro is the SET part of an UPDATE with its own question marks, and valori must supply their
    // values in the same order. The code and the instalment number are appended last, to match the
    // WHERE clause.
    void rata(const char* cod, int n, const char* perc, const QString& altro = {}, const QVariantList& valori = {}) {
        db->Execute(QStringLiteral("INSERT INTO Pagamento_r (Cod, Rata, PercImporto, Tipo) VALUES (?, ?, ?, 'R')"),
                    {QString::fromLatin1(cod), n, QVariant::fromValue(M(perc))});
        if (!altro.isEmpty()) {
            QVariantList p = valori;
            p << QString::fromLatin1(cod) << n;
            db->Execute(
                QStringLiteral("UPDATE Pagamento_r SET ") + altro + QStringLiteral(" WHERE Cod = ? AND Rata = ?"), p);
        }
    }
    QStringList importi(const duedates::RateScadenze& r) {
        QStringList out;
        // Slots holding zero are skipped, so an empty list means that no instalment carries money,
        // whatever the size of the array.
        for (const Money& m : r.Importi)
            if (!m.isZero())
                out << m.toString(2);
        return out;
    }
    // Five days after the start, moved to day `giorno` of the next month when that falls in August.
    static duedates::RataPagamento spostataDiAgosto(int giorno) {
        duedates::RataPagamento r;
        r.DopoGiorni = 5;
        r.ggSpost = giorno;
        // The window runs from 1 to 31 August, both ends included. It is compared with the date
        // after the five days are added, not with the invoice date.
        r.DaMM = 8;
        r.DaGG = 1;
        r.AaMM = 8;
        r.AaGG = 31;
        return r;
    }
    duedates::Scadenzario sc{ge};
};

// Each share is rounded down, toward minus infinity, and the last one takes what is left. So 100
// gives 33.33 twice and 33.34, while -100 gives -33.34 twice and then -100 + 66.68 = -33.32. The
// unit is the cent in euro and the whole lira otherwise: 100000 gives 33333 twice and 33334.
TEST_F(Scadenze, OldCodingSplitsEvenlyWithTheRemainderOnTheLast) {
    vecchia("TRE", 3, 1, 0);
    struct Case {
        bool euro;
        const char* importo;
        QStringList attese;
    } cases[] = {
        {true, "100", {"33.33", "33.33", "33.34"}},
        {true, "-100", {"-33.34", "-33.34", "-33.32"}},
        {true, "0.02", {"0.02"}}, // two slots of 0 carry nothing
        {false, "100000", {"33333.00", "33333.00", "33334.00"}},
        {false, "-100000", {"-33334.00", "-33334.00", "-33332.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.importo);
        // Has to be set before the calculation below, since it decides whether shares are cut to
        // cents or to whole lire.
        ge.Euro = c.euro;
        duedates::RateScadenze r;
        EXPECT_EQ(sc.CalcolaScadenze(*db, QDate(2024, 1, 31), M(c.importo), QStringLiteral("TRE"), r),
                  QStringLiteral("03"));
        EXPECT_EQ(importi(r), c.attese);
    }
}

// Months are added first, with the day limited to the month's length, then the fixed day is
// applied. For G10, 31 January becomes 29 February; the 10th has already passed there, so the due
// date is 10 March. Day 31 means the month's last day. For AGO, 10 July gives 10 August, a skipped
// month, so it moves to September and ends on the 30th. Day 0 leaves the date as it is.
TEST_F(Scadenze, OldCodingDates) {
    vecchia("FM", 1, 1, 0);
    vecchia("G10", 1, 1, 10);
    vecchia("G31", 1, 1, 31);
    vecchia("AGO", 1, 1, 31, 8);
    struct Case {
        const char* cod;
        QDate fattura, scadenza;
    } cases[] = {
        {"FM", QDate(2024, 1, 31), QDate(2024, 2, 29)},  {"FM", QDate(2023, 1, 31), QDate(2023, 2, 28)},
        {"G10", QDate(2024, 1, 31), QDate(2024, 3, 10)}, {"G31", QDate(2023, 1, 31), QDate(2023, 2, 28)},
        {"G31", QDate(2024, 1, 15), QDate(2024, 2, 29)}, // month end, also in a leap year
        {"G31", QDate(2024, 3, 5), QDate(2024, 4, 30)},  {"AGO", QDate(2024, 7, 10), QDate(2024, 9, 30)},
    };
    for (const Case& c : cases) {
        duedates::RateScadenze r;
        sc.CalcolaScadenze(*db, c.fattura, M("100"), QString::fromLatin1(c.cod), r);
        EXPECT_EQ(r.Date[0], c.scadenza) << c.cod << " " << c.fattura.toString(Qt::ISODate).toStdString();
    }
}

// Two outcomes must be told apart. A code with zero instalments still returns its type, 03, with
// no amounts. An empty string means the code gave no schedule at all: it is blank, not found, or
// asks for more than ten instalments.
TEST_F(Scadenze, CodesThatMakeNothing) {
    vecchia("ZERO", 0, 1, 0);
    vecchia("UNDICI", 11, 1, 0);
    duedates::RateScadenze r;
    EXPECT_EQ(sc.CalcolaScadenze(*db, QDate(2024, 1, 31), M("100"), QStringLiteral("ZERO"), r), QStringLiteral("03"));
    EXPECT_TRUE(importi(r).isEmpty());
    EXPECT_EQ(sc.CalcolaScadenze(*db, QDate(2024, 1, 31), M("100"), QStringLiteral("CASSA"), r), QString());
    EXPECT_EQ(sc.CalcolaScadenze(*db, QDate(2024, 1, 31), M("100"), QStringLiteral("MANCA"), r), QString());
    EXPECT_EQ(sc.CalcolaScadenze(*db, QDate(2024, 1, 31), M("100"), QString(), r), QString());
    // The expected text is registered before the call that raises it.
    dialogs.expectMessage(QStringLiteral("il codice pagamento UNDICI prevede 11 rate"));
    EXPECT_EQ(sc.CalcolaScadenze(*db, QDate(2024, 1, 31), M("100"), QStringLiteral("UNDICI"), r), QString());
}

// A caller that is no window hears the notices in the window's place; no dialog is shown.
TEST_F(Scadenze, AnAutomaticCallerHearsTheNoticesInsteadOfTheUser) {
    vecchia("UNDICI", 11, 1, 0);
    Ascoltatore a;
    // The second argument replaces the dialogs: notices go to the listener and the calculation
    // returns the same results as it would for a window.
    const duedates::Scadenzario automatico(ge, a.chi());
    duedates::RateScadenze r;
    EXPECT_EQ(automatico.CalcolaScadenze(*db, QDate(2024, 1, 31), M("100"), QStringLiteral("UNDICI"), r), QString());
    // 15 August plus five days is 20 August, inside the window, so the date moves to the 10th of
    // September and a second notice is sent.
    EXPECT_EQ(automatico.CalcolaDataScadenza(spostataDiAgosto(10), QDate(2024, 8, 15)), QDate(2024, 9, 10));
    // Notices arrive in the order of the two calls, the refused code first and the shift second.
    EXPECT_EQ(a.sentito, (QStringList{QStringLiteral("il codice pagamento UNDICI prevede 11 rate: al massimo ne sono "
                                                     "previste 10, scadenze non calcolate"),
                                      QStringLiteral("scadenze spostate al 10 del mese succ.")}));
    EXPECT_TRUE(dialogs.messages().empty());
}

// Each share is its percentage of the total cut toward zero, and the last takes the difference:
// 33.3333% of 100 is 33.33, leaving 33.34. For -100 the cut gives -33.33, where the old coding
// rounds down to -33.34. Sharing one rounding between the two codings would change the schedules
// of credit notes.
TEST_F(Scadenze, NewCodingPercentagesCutTowardZeroAndTheLastTakesTheDifference) {
    nuova("N3");
    for (int i = 1; i <= 3; ++i)
        rata("N3", i, "33.3333", QStringLiteral("DopoMesi = ?"), {i});
    duedates::RateScadenze r;
    EXPECT_EQ(sc.CalcolaScadenze(*db, QDate(2024, 1, 15), M("100"), QStringLiteral("N3"), r),
              QStringLiteral("nuova codifica"));
    EXPECT_EQ(importi(r), (QStringList{"33.33", "33.33", "33.34"}));
    // The third instalment falls three months after 15 January, as DopoMesi equals the instalment
    // number.
    EXPECT_EQ(r.Date[2], QDate(2024, 4, 15));
    EXPECT_EQ(r.Tipi[0], QStringLiteral("R"));
    sc.CalcolaScadenze(*db, QDate(2024, 1, 15), M("-100"), QStringLiteral("N3"), r);
    EXPECT_EQ(importi(r), (QStringList{"-33.33", "-33.33", "-33.34"}));

    nuova("N90");
    // 50% and 40% leave 10 of the 100 uncovered. The user is told, and the last instalment grows
    // from 40 to 50.
    rata("N90", 1, "50");
    rata("N90", 2, "40");
    dialogs.expectMessage(QStringLiteral("non corrisponde al totale, la differenza verrà inserita sull'ultima rata"));
    // r still holds the three instalments of N3. Two amounts come out, so the calculation clears
    // the slots it does not fill.
    sc.CalcolaScadenze(*db, QDate(2024, 1, 15), M("100"), QStringLiteral("N90"), r);
    EXPECT_EQ(importi(r), (QStringList{"50.00", "50.00"}));
    // Compared in tens: 99.99 against 100.00 is silent, 999.50 against 1,000.00 is not.
    nuova("N9999");
    rata("N9999", 1, "99.99");
    sc.CalcolaScadenze(*db, QDate(2024, 1, 15), M("100"), QStringLiteral("N9999"), r);
    EXPECT_EQ(importi(r), QStringList{"100.00"});
    nuova("N9995");
    rata("N9995", 1, "99.95");
    dialogs.expectMessage(QStringLiteral("non corrisponde al totale"));
    sc.CalcolaScadenze(*db, QDate(2024, 1, 15), M("1000"), QStringLiteral("N9995"), r);
}

// CalcolaDataScadenza is called directly with instalments built in memory, so no payment code is
// needed in the tables.
TEST_F(Scadenze, NewCodingDatesWithMonthEndFixedDayAndShiftWindows) {
    duedates::RataPagamento fine;
    fine.FineMese = true;
    // No months or days are added here: month end applies to the invoice's own month, 29 February
    // in 2024 and 28 in 2023.
    EXPECT_EQ(sc.CalcolaDataScadenza(fine, QDate(2024, 2, 10)), QDate(2024, 2, 29));
    EXPECT_EQ(sc.CalcolaDataScadenza(fine, QDate(2023, 2, 10)), QDate(2023, 2, 28));
    duedates::RataPagamento fisso;
    fisso.GiornoFisso = true;
    fisso.GGFisso = 10;
    fisso.DopoGiorni = 30;
    // 15 January plus 30 days is 14 February. The 10th of that month has passed, so the fixed day
    // falls in March.
    EXPECT_EQ(sc.CalcolaDataScadenza(fisso, QDate(2024, 1, 15)), QDate(2024, 3, 10));
    // With this flag the fixed day is no longer applied and the plain result, 14 February, stands.
    fisso.DataFattura = true;
    EXPECT_EQ(sc.CalcolaDataScadenza(fisso, QDate(2024, 1, 15)), QDate(2024, 2, 14));

    duedates::RataPagamento agosto = spostataDiAgosto(0);
    struct Case {
        int giorno;
        // The starting point is 20 August in each case. Day 10 exists in September and is used
        // there. September has no day 31 or 45, and both give 31 October.
        QDate atteso;
    } cases[] = {{10, QDate(2024, 9, 10)}, {31, QDate(2024, 10, 31)}, {45, QDate(2024, 10, 31)}};
    for (const Case& c : cases) {
        agosto.ggSpost = c.giorno;
        // The notice quotes the day as configured, even when the resulting date falls on another
        // one, as with 45.
        dialogs.expectMessage(QStringLiteral("scadenze spostate al ") + QString::number(c.giorno) +
                              QStringLiteral(" del mese succ."));
        EXPECT_EQ(sc.CalcolaDataScadenza(agosto, QDate(2024, 8, 15)), c.atteso) << c.giorno;
    }
    agosto.ggSpost = 10;
    EXPECT_EQ(sc.CalcolaDataScadenza(agosto, QDate(2024, 9, 15)), QDate(2024, 9, 20)); // outside the window
    agosto.DaMM = 12;                                                                  // over the year's end
    agosto.AaMM = 1;
    // With a window from 1 December to 31 January, 20 December is not shifted and no notice is
    // raised.
    EXPECT_EQ(sc.CalcolaDataScadenza(agosto, QDate(2024, 12, 15)), QDate(2024, 12, 20));
}

// A window's first and last days are inside it; the day after is not.
TEST_F(Scadenze, AShiftWindowHoldsItsLastDay) {
    duedates::RataPagamento r;
    r.DopoGiorni = 5;
    r.DaMM = 8;
    r.DaGG = 1;
    r.AaMM = 8;
    r.AaGG = 20;
    r.ggSpost = 10;
    // The second window is tested on what the first gave: its last day is the first's result.
    r.DaMM2 = 9;
    r.DaGG2 = 1;
    r.AaMM2 = 9;
    r.AaGG2 = 10;
    r.ggSpost2 = 15;
    struct Case {
        QDate fattura;
        QDate attesa;
        int spostamenti;
    } const cases[] = {
        {QDate(2024, 7, 27), QDate(2024, 10, 15), 2}, // 1 August, first day of the first window
        {QDate(2024, 8, 15), QDate(2024, 10, 15), 2}, // 20 August, its last day
        {QDate(2024, 8, 16), QDate(2024, 8, 21), 0},  // 21 August, the day after
        {QDate(2024, 9, 5), QDate(2024, 10, 15), 1},  // 10 September, the second window's last day
        {QDate(2024, 9, 6), QDate(2024, 9, 11), 0},
    };
    for (const Case& c : cases) {
        // Each shift raises its own notice, so a date that passes through both windows needs two.
        for (int i = 0; i < c.spostamenti; ++i)
            dialogs.expectMessage(QStringLiteral("scadenze spostate al "));
        EXPECT_EQ(sc.CalcolaDataScadenza(r, c.fattura), c.attesa) << c.fattura.toString(Qt::ISODate).toStdString();
        // Nothing may be left waiting, which proves that as many shifts took place as the case
        // states.
        EXPECT_EQ(dialogs.pending(), 0u);
    }
}

// VAT of 220 is taken out of 1220 and scheduled under UNA, the code named by DUE; the remaining
// 1000 is split into 500 and 500. DUEN points to ZERO, which makes no instalments, so there the
// VAT stays with the main amount.
TEST_F(Scadenze, CreaScadenzeSchedulesTheVatApartOnlyWhenItsTermsMakeDueDates) {
    vecchia("UNA", 1, 1, 0);
    vecchia("DUE", 2, 1, 31, 0, "UNA");
    vecchia("DUEN", 2, 1, 31, 0, "ZERO");
    vecchia("ZERO", 0, 1, 0);
    QString log;
    ASSERT_TRUE(sc.CreaScadenze({.CFP = QStringLiteral("C"),
                                 .Conto = QStringLiteral("C001"),
                                 .Pagamento = QStringLiteral("DUE"),
                                 .Importo = M("1220"),
                                 .Iva = M("220"),
                                 .Descrizione = QStringLiteral("FATT.\r\n1"),
                                 .Anno = 2024,
                                 .Articolo = 7,
                                 .NFat = 1,
                                 .DtFat = QDate(2024, 1, 31),
                                 .Riva = QStringLiteral("V"),
                                 .NProt = 1,
                                 .TipoDoc = QStringLiteral("FT"),
                                 .Programma = QStringLiteral("fatture")},
                                log, *db));
    // One string holds each row's amount, first and last instalment fields and payment code, in
    // the order of Numero, so the VAT row must be written first.
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT group_concat(ImportoE || ':' || PrimaScad || ':' || Ultimascad || "
                                           "':' || Pagamento, ' ') FROM (SELECT * FROM Scadenze ORDER BY Numero)"))
                  .toString(),
              QStringLiteral("220:1:99:UNA 500:1:3:DUE 500:2:3:DUE"));
    // The line break inside the description is stored as a single space.
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT Descrizione FROM Scadenze LIMIT 1")).toString(),
              QStringLiteral("FATT. 1"));
    // The VAT date comes first. UNA has no fixed day, so 31 January becomes 29 February; DUE ends
    // its two instalments on the last days of February and March.
    EXPECT_EQ(log, QStringLiteral("\n- Create Scadenze: 29/02/2024 29/02/2024 31/03/2024 "));

    // VAT terms that make nothing: the main terms schedule the whole amount.
    log.clear();
    ASSERT_TRUE(sc.CreaScadenze({.CFP = QStringLiteral("C"),
                                 .Conto = QStringLiteral("C001"),
                                 .Pagamento = QStringLiteral("DUEN"),
                                 .Importo = M("1220"),
                                 .Iva = M("220"),
                                 .Anno = 2024,
                                 .Articolo = 8,
                                 .NFat = 2,
                                 .DtFat = QDate(2024, 1, 31),
                                 .Riva = QStringLiteral("V"),
                                 .NProt = 2,
                                 .Programma = QStringLiteral("fatture")},
                                log, *db));
    // The full 1220 is scheduled, VAT included, so dropping the VAT when its terms yield nothing
    // would show up here as 1000.
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT SUM(ImportoE) FROM Scadenze WHERE Articolo = 8")).toDouble(),
              1220.0);

    // A zero amount: nothing made, and said so; terms that make no due dates say nothing.
    log.clear();
    ledger::FatturaDaScadenzare f{.CFP = QStringLiteral("C"),
                                  .Conto = QStringLiteral("C001"),
                                  .Pagamento = QStringLiteral("UNA"),
                                  .Importo = M("0"),
                                  .Anno = 2024,
                                  .Articolo = 9,
                                  .NFat = 3,
                                  .DtFat = QDate(2024, 1, 31),
                                  .Riva = QStringLiteral("V"),
                                  .NProt = 3,
                                  .Programma = QStringLiteral("fatture")};
    // Both refusals below return false; the log alone tells them apart. A zero amount leaves a
    // notice, while CASSA leaves the log empty.
    EXPECT_FALSE(sc.CreaScadenze(f, log, *db));
    EXPECT_EQ(log, QStringLiteral("\nScadenze: NON create (se si utilizza lo scadenzario verificare la corretta "
                                  "impostazione dei codici pagamento)"));
    log.clear();
    f.Pagamento = QStringLiteral("CASSA");
    f.Importo = M("100");
    EXPECT_FALSE(sc.CreaScadenze(f, log, *db));
    EXPECT_EQ(log, QString());
}

TEST_F(Scadenze, LireCompaniesGetTheirDueDatesInEuroToo) {
    ge.Euro = false;
    vecchia("UNA", 1, 1, 0);
    QString log;
    ASSERT_TRUE(sc.CreaScadenze({.CFP = QStringLiteral("F"),
                                 .Conto = QStringLiteral("F001"),
                                 .Pagamento = QStringLiteral("UNA"),
                                 .Importo = M("1936270"),
                                 .Anno = 2001,
                                 .Articolo = 1,
                                 .NFat = 1,
                                 .DtFat = QDate(2001, 1, 31),
                                 .Riva = QStringLiteral("A"),
                                 .NProt = 1,
                                 .Programma = QStringLiteral("fatture")},
                                log, *db));
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT ImportoE FROM Scadenze")).value<Money>(), M("1000"));
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT Importo FROM Scadenze")).value<Money>(), M("1936270"));
}

TEST_F(Scadenze, EliminaScadenzeFatturaRemovesOnlyUntouchedSets) {
    // Writes rows straight into the table instead of going through CreaScadenze, so that a test
    // can choose the state of each due date.
    const auto aggiungi = [&](int articolo, const char* dt, const char* stato) {
        scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Anno, Articolo, Dt, Stato) VALUES ('C', 2024, ?, ?, "
                                     "?)"),
                      {articolo, QString::fromLatin1(dt), QString::fromLatin1(stato)});
    };
    aggiungi(1, "2024-02-29", "00");
    aggiungi(1, "2024-03-31", "00");
    aggiungi(2, "2024-02-29", "00");
    aggiungi(2, "2024-03-31", "10");
    aggiungi(2, "2024-04-30", "00");
    QString log;
    // Starts as true so that the check below shows the call really sets it to false.
    bool rifiuto = true;
    sc.EliminaScadenzeFattura(2024, 1, log, rifiuto);
    EXPECT_FALSE(rifiuto);
    EXPECT_EQ(log, QStringLiteral("\n- elim. scadenze 29/02/2024 31/03/2024 "));
    log.clear();
    // One due date in state 10 blocks the whole set: the two in state 00 stay as well, which
    // leaves three rows in the table.
    sc.EliminaScadenzeFattura(2024, 2, log, rifiuto);
    EXPECT_TRUE(rifiuto);
    EXPECT_EQ(log, QStringLiteral("\nimpossibile eliminare/rettificare scadenze! (se si utilizza lo scadenzario: "
                                  "scadenze già pagate, modificate manualmente, cambiato pagamento sulla fattura, "
                                  "registraz.automatica del pagamento, ...) "));
    EXPECT_EQ(conta(*scad, QStringLiteral("Scadenze")), 3);
    // An invoice without due dates is refused the same way, with nothing deleted.
    const QString rifiutato = log;
    log.clear();
    rifiuto = false;
    sc.EliminaScadenzeFattura(2024, 3, log, rifiuto);
    EXPECT_TRUE(rifiuto);
    EXPECT_EQ(log, rifiutato);
    EXPECT_EQ(conta(*scad, QStringLiteral("Scadenze")), 3);
}

// States 00 and 20 count as open and 30 does not. For customers the first open date is therefore 1
// June, not 1 May, and the last is 1 July. The supplier row of 1 January must not influence the
// customer side.
TEST_F(Scadenze, FirstAndLastOpenDueDateOfASide) {
    // With nothing open the result is 1 January 1980, not an invalid date, so a caller cannot
    // detect that case with isValid.
    EXPECT_EQ(duedates::Scadenzario::PrimaScadenzaAperta(QStringLiteral("C"), *scad), QDate(1980, 1, 1));
    scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Dt, Stato) VALUES ('C', '2024-05-01', '30'), ('C', "
                                 "'2024-06-01', '20'), ('C', '2024-07-01', '00'), ('F', '2024-01-01', '00')"));
    EXPECT_EQ(duedates::Scadenzario::PrimaScadenzaAperta(QStringLiteral("C"), *scad), QDate(2024, 6, 1));
    EXPECT_EQ(duedates::Scadenzario::UltimaScadenzaAperta(QStringLiteral("C"), *scad), QDate(2024, 7, 1));
    scad->Execute(QStringLiteral("UPDATE Scadenze SET Stato = '30' WHERE CFP = 'C'"));
    // The rows still exist but are closed, which gives the same default date as an empty table.
    EXPECT_EQ(duedates::Scadenzario::PrimaScadenzaAperta(QStringLiteral("C"), *scad), QDate(1980, 1, 1));
}

} // namespace
