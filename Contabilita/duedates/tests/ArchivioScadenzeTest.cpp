// The archive's rules: the search and its filters, the checks of a save, the restore of a paid due date, and the
// check of the open due dates against the ledger balances, printed and read back.
#include "Contabilita/duedates/ControlloSaldiScadenze.h"
#include "Contabilita/duedates/RegoleScadenze.h"
#include "Contabilita/duedates/tests/DueDateFixture.h"
#include "Mpu/tests/PrintTestSupport.h"

#include <functional>

namespace {

using namespace duedates_test;
using duedates::ControlloSaldiScadenze;
using duedates::FiltroArchivio;
using duedates::RegoleScadenze;

// Puts parties in two places: the customer and supplier tables, and the look-up table
// ContiClientiFornitori. C003 is a customer without a look-up row, so the tests can tell a search
// that needs that row from a balance check that doesn't.
class DueDateArchive : public DueDateFixture {
protected:
    void SetUp() override {
        DueDateFixture::SetUp();
        // The look-up rows are written through the accounting connection, but the search runs on
        // the due-date one. The table has to be attached there before a search can find a party.
        scad->Allega(company.accountingDbPath(), QStringLiteral("ContiClientiFornitori"));
        for (const char* sql : {
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C001', 'Rossi', 'CLI')",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C002', 'Verdi', 'CLI')",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C003', 'Bianchi', 'CLI')",
                 "INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('F001', 'Neri', 'FOR')",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C001', 'C', 'Rossi')",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C002', 'C', 'Verdi')",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('F001', 'F', 'Neri')",
             })
            db->Execute(QString::fromLatin1(sql));
    }

    // Runs the search text with its bound parameters and gives the numbers found as one string,
    // such as "1,3", or an empty string when nothing matches. The order is appended here, so the
    // text from Ricerca must not end with an ORDER BY of its own.
    QString trovate(const FiltroArchivio& f) {
        const auto s = RegoleScadenze::Ricerca(f);
        auto rs = scad->OpenRecordSet(s.testo + QStringLiteral(" ORDER BY Scadenze.Numero"), s.parametri, true);
        QStringList n;
        for (; !rs->Eof(); rs->MoveNext())
            n << rs->value(QStringLiteral("Numero")).toString();
        rs->mClose();
        return n.join(u',');
    }

    // A journal entry of the year with one line of the party.
    void movimento(int anno, qint32 numDoc, const char* cfp, const char* conto, const char* causale, const char* dare,
                   const char* avere) {
        // Header and line share the year and document number. The date is set in the same year, so
        // an entry meant for 2023 or 2025 is out of the year by both its key and its date.
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt) VALUES (?, ?, ?)"),
                    {anno, numDoc, QDate(anno, 3, 1)});
        // Only the party's side is written, with no line for the other account: these entries
        // serve to make a balance and are not balanced themselves.
        db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, CFP, Conto, Causale, ImpoDare, "
                                   "ImpoAvere) VALUES (?, ?, 100, ?, ?, ?, ?, ?)"),
                    {anno, numDoc, QString::fromLatin1(cfp), QString::fromLatin1(conto), QString::fromLatin1(causale),
                     QVariant::fromValue(M(dare)), QVariant::fromValue(M(avere))});
    }
};

TEST_F(DueDateArchive, SearchFilters) {
    // Three customer due dates in three states: a is untouched, b is fully paid (state 30) and c
    // is partly paid (state 10, 50 still open). Their invoice numbers 5, 6 and 7 differ, so a
    // filter on the number can pick one.
    const qint32 a = scadenza("C", "C001", M("100"), "00", {}, 5);
    const qint32 b = scadenza("C", "C001", M("50"), "30", M("50"), 6);
    const qint32 c = scadenza("C", "C002", M("70"), "10", M("20"), 7);
    scadenza("C", "C003", M("10")); // no look-up row: never listed
    const qint32 f = scadenza("F", "F001", M("80"));
    // The fixture writes year 2024 and no protocol, entry or register. Giving these values to c
    // alone makes it the one possible answer of four filters below.
    scad->Execute(
        QStringLiteral("UPDATE Scadenze SET Anno = 2023, NProt = 9, Articolo = 44, Riva = 'V' WHERE Numero = ?"), {c});
    const auto n = [](std::initializer_list<qint32> l) {
        QStringList s;
        for (qint32 x : l)
            s << QString::number(x);
        return s.join(u',');
    };
    // Each case changes the search of open customer due dates.
    struct Caso {
        const char* nome;
        std::function<void(FiltroArchivio&)> cambia;
        QString attese;
    };
    // The expected numbers come from the insertions above, not from constants, so the cases don't
    // depend on where the numbering starts.
    const Caso casi[] = {
        {"open ones of the side", [](FiltroArchivio&) {}, n({a, c})},
        {"paid ones too", [](FiltroArchivio& f) { f.AnchePagate = true; }, n({a, b, c})},
        {"one party", [](FiltroArchivio& f) { f.CliFor = QStringLiteral("C002"); }, n({c})},
        {"suppliers", [](FiltroArchivio& f) { f.CFP = QStringLiteral("F"); }, n({f})},
        {"no side lists nothing", [](FiltroArchivio& f) { f.CFP.clear(); }, QString()},
        {"year", [](FiltroArchivio& f) { f.Anno = 2023; }, n({c})},
        {"invoice number",
         [](FiltroArchivio& f) {
             // Invoice 6 belongs to the paid due date b. Without the paid ones the answer would be
             // empty, and the case would prove nothing about the number filter.
             f.AnchePagate = true;
             f.NFat = 6;
         },
         n({b})},
        {"protocol", [](FiltroArchivio& f) { f.NProt = 9; }, n({c})},
        {"entry", [](FiltroArchivio& f) { f.Articolo = 44; }, n({c})},
        {"register", [](FiltroArchivio& f) { f.Riva = QStringLiteral("V"); }, n({c})},
        {"a typed quote is a value", [](FiltroArchivio& f) { f.CliFor = QStringLiteral("C001' OR '1'='1"); },
         QString()},
    };
    // The filter is built anew for each case, so a field set by one case can't narrow the next.
    for (const Caso& k : casi) {
        FiltroArchivio filtro;
        filtro.CFP = QStringLiteral("C");
        k.cambia(filtro);
        EXPECT_EQ(trovate(filtro), k.attese) << k.nome;
    }
}

TEST_F(DueDateArchive, SaveChecksOfTheArchive) {
    // A due date that passes the check for missing fields. The loop blanks one field at a time on
    // a copy, so each refusal is due to that field alone.
    duedates::Scadenza s;
    s.CFP = QStringLiteral("C");
    s.Conto = QStringLiteral("C001");
    s.Tipo = QStringLiteral("01");
    s.Stato = QStringLiteral("01");
    const QString manca = QStringLiteral("manca cliente/fornitore, tipo, stato");
    for (QString duedates::Scadenza::*campo :
         {&duedates::Scadenza::Conto, &duedates::Scadenza::Tipo, &duedates::Scadenza::Stato}) {
        duedates::Scadenza vuota = s;
        // A single blank, not an empty string: a field holding just spaces must count as missing
        // too.
        vuota.*campo = QStringLiteral(" ");
        EXPECT_EQ(RegoleScadenze::ControllaArchivio(vuota)->messaggio, manca);
    }
    // An advance needs a negative amount. With the same fields, 100 is refused and -100 gives no
    // refusal, so the sign alone decides.
    s.Anticipo = true;
    s.ImportoE = M("100");
    EXPECT_EQ(RegoleScadenze::ControllaArchivio(s)->messaggio,
              QStringLiteral("se si tratta di un anticipo su fattura da emettere o ricevere bisogna impostare il "
                             "segno meno sull'importo"));
    s.ImportoE = M("-100");
    EXPECT_FALSE(RegoleScadenze::ControllaArchivio(s));
}

TEST_F(DueDateArchive, RestoreQuestionNamesTheEntriesToRemove) {
    const QString inizio =
        QStringLiteral("Si tratta di una scadenza già pagata. Si puo ripristinarla come 'non pagata', ma attenzione:");
    const QString fine = QStringLiteral("\r\n\r\nimposto questa scadenza come NON ANCORA PAGATA");
    const QString pagamento = QStringLiteral("\r\nbisogna anche eliminare la registrazione contabile del pagamento");
    const QString riba = QStringLiteral("\r\nbisogna anche eliminare la registrazione contabile RIBA a CLIENTI");
    // The line expected between the fixed opening and closing of the question. It is empty for a
    // supplier's due date of type 03, where no entry to remove is named.
    struct Caso {
        const char* cfp;
        const char* tipo;
        QString riga;
    };
    // Type 03 gives the Ri.Ba. line for a customer and no line for a supplier, so the choice
    // depends on side and type together. Type 01 gives the payment line on both sides.
    for (const Caso& k :
         {Caso{"C", "03", riba}, Caso{"C", "01", pagamento}, Caso{"F", "01", pagamento}, Caso{"F", "03", QString()}}) {
        duedates::Scadenza s;
        s.CFP = QString::fromLatin1(k.cfp);
        s.Tipo = QString::fromLatin1(k.tipo);
        EXPECT_EQ(RegoleScadenze::DomandaRipristino(s), inizio + k.riga + fine) << k.cfp << k.tipo;
    }

    // Restored, then saved: unpaid again; the presentation data stay.
    const qint32 n = scadenza("C", "C001", M("100"), "30", M("100"));
    // Fills both what a restore must reset (the payment date) and what it must leave alone (bank
    // and slip number). Without these values the checks below would pass on fields that were empty
    // from the start.
    scad->Execute(
        QStringLiteral("UPDATE Scadenze SET DtPag = ?, BancaPresentaz = 'B1', Ndistinta = 4 WHERE Numero = ?"),
        {QDate(2024, 5, 2), n});
    // Ripristina works on the structure it is given; Salva then writes it. The due date is read
    // again afterwards, so the checks see what reached the database and not the copy in memory.
    auto s = *RegoleScadenze(ge).Legge(n);
    RegoleScadenze::Ripristina(s);
    RegoleScadenze(ge).Salva(s);
    const auto letta = *RegoleScadenze(ge).Legge(n);
    EXPECT_EQ(letta.Stato, QStringLiteral("01"));
    EXPECT_TRUE(letta.ImportoPagatoE.isZero());
    EXPECT_TRUE(letta.ImportoPagato.isZero());
    // The payment date goes back to 1 January 1980, the date that stands for "none" here, and not
    // to a null date.
    EXPECT_EQ(letta.DtPag, Globale::Dt010180());
    EXPECT_EQ(letta.BancaPresentaz, QStringLiteral("B1"));
    EXPECT_EQ(letta.Ndistinta, 4);
}

// Adds due dates and ledger entries on top of the archive's parties: C001 agrees, C002 differs by
// 30, C003 has nothing on either side and supplier F001 agrees.
class BalanceCheck : public DueDateArchive {
protected:
    void SetUp() override {
        DueDateArchive::SetUp();
        ge.DittaCorrente = QStringLiteral("VELPINO SRL");
        // C001: due dates 100 open (and a paid one), ledger 40 opening + 60 sales: equal.
        scadenza("C", "C001", M("100"));
        // Paid in full, 30 of 30, so it adds nothing to the open total. If paid ones counted by
        // their amount, C001 would show 130 against 100.
        scadenza("C", "C001", M("30"), "30", M("30"));
        // The opening entry is part of the ledger balance: without its 40, C001 would stand at 60
        // and no longer match its 100 of open due dates.
        movimento(2024, 1, "C", "C001", "APE", "40", "0");
        movimento(2024, 2, "C", "C001", "V", "60", "0");
        // C002: due date 70 with 20 paid, ledger 80; last year's and next year's entries do not count.
        scadenza("C", "C002", M("70"), "10", M("20"));
        movimento(2024, 3, "C", "C002", "V", "80", "0");
        // The amount of 500 is far from the others, so an entry of a wrong year getting into the
        // sum would show at once: C002 would give 580 instead of 80.
        movimento(2023, 4, "C", "C002", "V", "500", "0");
        movimento(2025, 5, "C", "C002", "V", "500", "0");
        // F001: open 1,000.00 owed, ledger credit 1,000.00.
        scadenza("F", "F001", M("1000"));
        movimento(2024, 6, "F", "F001", "A", "0", "1000");
    }
};

TEST_F(BalanceCheck, RowsOfEachSide) {
    ControlloSaldiScadenze c(ge, *db, *scad);
    auto righe = c.Righe(QStringLiteral("C"), false);
    // An assertion and not an expectation, because the rows are read by index below.
    ASSERT_EQ(righe.size(), 3u); // every customer in code order, C003 with neither
    EXPECT_EQ(righe[0].Cod, QStringLiteral("C001"));
    EXPECT_EQ(righe[0].Contabile, M("100"));
    EXPECT_EQ(righe[0].Scadenze, M("100"));
    EXPECT_EQ(righe[1].Contabile, M("80"));
    EXPECT_EQ(righe[1].Scadenze, M("50"));
    // The difference is due dates minus ledger: 50 - 80 = -30. A negative one means that the
    // ledger holds more than the open due dates.
    EXPECT_EQ(righe[1].Differenza(), M("-30"));
    EXPECT_EQ(righe[2].Cod, QStringLiteral("C003"));

    // With true, the rows without a difference drop out. C001 (100 and 100) and C003 (nothing on
    // both sides) go, and C002 remains.
    righe = c.Righe(QStringLiteral("C"), true);
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].Cod, QStringLiteral("C002"));

    const auto fornitori = c.Righe(QStringLiteral("F"), false);
    ASSERT_EQ(fornitori.size(), 1u);
    // Suppliers carry a minus sign on both sides. The ledger gives 0 debit - 1000 credit = -1000,
    // and the due date, stored as +1000, is turned round to be comparable. With the stored sign
    // the difference would be 2000.
    EXPECT_EQ(fornitori[0].Scadenze, M("-1000"));
    EXPECT_EQ(fornitori[0].Contabile, M("-1000"));
    EXPECT_TRUE(c.Righe(QStringLiteral("F"), true).empty());
    // An empty side gives no rows at all, instead of customers and suppliers together.
    EXPECT_TRUE(c.Righe(QString(), false).empty());
}

TEST_F(BalanceCheck, PrintReadBack) {
    const QString pdf = company.workDir() + QStringLiteral("/saldi.pdf");
    mpu_test::PdfJob job(pdf);
    // The job has to be confirmed before anything is printed on it; if that fails, there is no PDF
    // to read back.
    ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
    ControlloSaldiScadenze(ge, *db, *scad).Stampa(job.job, QStringLiteral("C"), true);
    QStringList righe = mpu_test::pdfPages(pdf, 4.2).join(QLatin1Char('\n')).split(QLatin1Char('\n'));
    // Runs of blanks shrink to one, so the texts below match whatever padding the columns have.
    for (QString& r : righe)
        r = r.simplified();
    const auto contiene = [&](const QString& testo) {
        return std::any_of(righe.begin(), righe.end(), [&](const QString& r) { return r.contains(testo); });
    };
    EXPECT_TRUE(contiene(QStringLiteral("VELPINO SRL")));
    EXPECT_TRUE(contiene(QStringLiteral("Controllo saldi contabili con scadenze in vita")));
    EXPECT_TRUE(contiene(QStringLiteral("| |saldo contabile| saldo scadenze| differenza |")));
    // The difference of -30 is printed with its sign behind the amount, as 30,00-.
    EXPECT_TRUE(contiene(QStringLiteral("|C002 Verdi | 80,00 | 50,00 | 30,00-|")));
    // C001 has no difference and was left out of this print, so its name must not appear anywhere.
    EXPECT_FALSE(contiene(QStringLiteral("Rossi")));
}

} // namespace
