// The groupings of Ri.Ba. and transfer due dates on a company: what is merged, for how much, and all or nothing.
#include "Contabilita/bankfiles/Raggruppamenti.h"
#include "Contabilita/ledger/InterlocutoreFinestra.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"
#include "Mpu/tests/PrintTestSupport.h"

namespace {

using namespace ledger_test;
using bankfiles::RaggruppamentoBonifici;
using bankfiles::RaggruppamentoRiba;
using platform::Answer;

// Runs RaggruppamentoRiba and RaggruppamentoBonifici directly on a ledger database, without their
// windows. scadenza writes the due dates, the grouping reads and replaces them through scad, and
// esiste and raggruppate then tell which rows survived and which were created. The Ri.Ba. job
// finds its own groups in a date range and prints them, while the transfer job needs Seleziona to
// accept a list of numbers before Conferma merges them. Questions and notices go through the
// Interlocutore given to the constructor, so the dialogs are scripted before each call.
class Raggruppamenti : public LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C1', 'Rossi'), ('C2', 'Bianchi')"));
        db->Execute(QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F1', 'Verdi')"));
        // The names live in the contabilita database, so both tables are attached to scad for
        // queries that join them to the due dates.
        scad->Allega(ge.Db(QStringLiteral("contabilita")), QStringLiteral("Clienti"));
        scad->Allega(ge.Db(QStringLiteral("contabilita")), QStringLiteral("Fornitori"));
        pdf = company.workDir() + QStringLiteral("/raggruppamento.pdf");
        uscita.choice = mpu_test::pdfChoice(pdf);
    }
    // Writes one due date and returns its number. The defaults describe an unpaid receipt with
    // code R2; the later arguments make it partly paid, of another month or under another code.
    // Amounts are text, so they can carry decimals. Tipo follows the first letter of cfp, 03 for C
    // and 04 otherwise.
    qint32 scadenza(const char* cfp, const char* conto, const char* dt, const char* importo, qint32 nFat,
                    const char* dtFat = "2024-03-10", const char* pagato = "0", const char* stato = "00",
                    const char* pagamento = "R2") {
        const bool riba = *cfp == 'C';
        scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, ImportoPagatoE, "
                                     "Descrizione, NFat, DtFat, Pagamento) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {QString::fromLatin1(cfp), QString::fromLatin1(conto), QString::fromLatin1(dt),
                       riba ? QStringLiteral("03") : QStringLiteral("04"), QString::fromLatin1(stato),
                       QVariant::fromValue(M(importo)), QVariant::fromValue(M(pagato)),
                       QStringLiteral("FT. %1").arg(nFat), nFat, QString::fromLatin1(dtFat),
                       QString::fromLatin1(pagamento)});
        // The highest number is the new row's only while numbers grow with each insert.
        return valore(*scad, QStringLiteral("SELECT MAX(Numero) FROM Scadenze")).toInt();
    }
    // Looks for the number itself, so a row deleted and written again under a new number would not
    // pass as the old one.
    bool esiste(qint32 n) {
        return valore(*scad, QStringLiteral("SELECT COUNT(*) FROM Scadenze WHERE Numero = ?"), {n}).toInt() == 1;
    }
    // The merged due dates, as "CFP Conto Tipo Stato NFat ImportoE ImportoPagatoE Descrizione Programma".
    QStringList raggruppate() {
        QStringList out;
        // Both groupings mark the row they create with RaggRiba, so this finds merged transfers as
        // well.
        auto rs = scad->OpenRecordSet(QStringLiteral("SELECT * FROM Scadenze WHERE Programma = 'RaggRiba' ORDER BY "
                                                     "Numero"),
                                      QVariantList{}, true);
        for (; !rs->Eof(); rs->MoveNext()) {
            // Dt follows NFat in the text. Values are cut to ten characters, which leaves just the
            // day of a date.
            QStringList c;
            for (const char* f : {"CFP", "Conto", "Tipo", "Stato", "NFat", "Dt"})
                c << rs->value(QString::fromLatin1(f)).toString().left(10);
            c << rs->value(QStringLiteral("ImportoE")).value<Money>().toString()
              << rs->value(QStringLiteral("ImportoPagatoE")).value<Money>().toString()
              << rs->value(QStringLiteral("Descrizione")).toString();
            out << c.join(u'|');
        }
        rs->mClose();
        return out;
    }
    // Reads the printed PDF back as lines. Empty lines are dropped and runs of spaces become one,
    // so the checks compare words and not column positions.
    QStringList stampato() {
        QStringList righe;
        for (const QString& p : mpu_test::pdfPages(pdf, 4.2))
            for (const QString& r : p.split(u'\n'))
                if (!r.trimmed().isEmpty())
                    righe << r.simplified();
        return righe;
    }

    // What the grouping windows hand in.
    rows::Interlocutore finestra() { return ledger::InterlocutoreFinestra(ge.captionPrincipale()); }

    // Kept because stampato reads the same file that uscita prints to.
    QString pdf;
    mpu_test::ScriptedOutput uscita{tamrisk::OutputChoice{}};
};

TEST_F(Raggruppamenti, RibaGroupsByCustomerDayAndPaymentCode) {
    const qint32 a = scadenza("C", "C1", "2024-04-30", "100", 12);
    // 20 of the 50 is already paid, so this one adds 30. Its invoice is of March 2023, the other's
    // of March 2024.
    const qint32 b = scadenza("C", "C1", "2024-04-30", "50", 15, "2023-03-28", "20", "10"); // partly paid
    // Same customer and day as the two above, but code RD puts it in a group of its own.
    const qint32 altroCodice = scadenza("C", "C1", "2024-04-30", "70", 16, "2024-03-10", "0", "00", "RD");
    const qint32 soloUna = scadenza("C", "C2", "2024-04-30", "30", 17);
    const qint32 fuori = scadenza("C", "C1", "2024-05-31", "10", 18);
    scadenza("C", "C9", "2024-04-30", "10", 19); // no such customer: never listed
    // Gives the month a known name, which ends the description below.
    db->Execute(QStringLiteral("UPDATE Mesi SET Descrizione = 'Marzo' WHERE Cod = '03'"));

    RaggruppamentoRiba r(ge, *scad, finestra());
    // The last day is included: the receipts due on 30 April are in, the one of 31 May is out.
    r.AaData = QDate(2024, 4, 30);
    const auto gruppi = r.Gruppi();
    // C1 with R2 holds two receipts, C1 with RD one and C2 one: three groups, four receipts.
    ASSERT_EQ(gruppi.size(), 3u);
    EXPECT_EQ(gruppi[0].Righe.size() + gruppi[1].Righe.size() + gruppi[2].Righe.size(), 4u);
    // Invoices of March of two years count as one month.
    EXPECT_EQ(r.TestoDescrizione(gruppi[0]), QStringLiteral("fatt.n.12-15- Marzo"));

    dialogs.expectMessage(QStringLiteral("E' stata impostata la stampa definitiva: ESEGUO IL LAVORO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Apro "), Answer::No);
    dialogs.expectMessage(QStringLiteral("Raggruppamento riba eseguito"));
    EXPECT_EQ(r.Esegue(false), RaggruppamentoRiba::Esito::Eseguito);
    // The two originals are gone, while a group of one receipt keeps its row and number.
    EXPECT_FALSE(esiste(a));
    EXPECT_FALSE(esiste(b));
    for (qint32 n : {altroCodice, soloUna, fuori})
        EXPECT_TRUE(esiste(n));
    // Only what was still open is collected again.
    EXPECT_EQ(raggruppate(), QStringList{QStringLiteral("C|C1|03|00|0|2024-04-30|130.00|0.00|fatt.n.12-15- Marzo")});
    // Read as raw text, so a time stored after the day would show up here.
    EXPECT_EQ(
        valore(*scad, QStringLiteral("SELECT CAST(DtPres AS TEXT) FROM Scadenze WHERE Descrizione LIKE 'fatt.n.%'"))
            .toString(),
        QDate::currentDate().toString(Qt::ISODate))
        << "a day, as every other date";
    const QStringList righe = stampato();
    // No first date was set, and the heading shows the range starting at 01.01.80.
    EXPECT_TRUE(righe.contains(QStringLiteral("RAGGRUPPAMENTO RIBA DA DATA SCAD 01.01.80 A 30.04.24 DEFINITIVO")))
        << righe.join(u'\n').toStdString();
    // Only the start of the line is compared, since the print may carry more after the
    // description.
    EXPECT_TRUE(std::any_of(righe.begin(), righe.end(), [](const QString& x) {
        return x.startsWith(QStringLiteral("C1 Rossi 30.04.24 130,00 fatt.n.12-15- Marzo"));
    })) << righe.join(u'\n').toStdString();

    // The merged one has no invoice number: it is not grouped again.
    EXPECT_EQ(r.Gruppi().size(), 2u);
}

TEST_F(Raggruppamenti, TrialRunAndRefusalsWriteNothing) {
    const qint32 a = scadenza("C", "C1", "2024-04-30", "100", 12);
    // An invoice of February beside one of March, so the group spans two months.
    const qint32 b = scadenza("C", "C1", "2024-04-30", "50", 15, "2024-02-10");
    RaggruppamentoRiba r(ge, *scad, finestra());
    // Limits the run to one customer, who is then named in the heading. AaData is left alone, and
    // the range ends today.
    r.SoloCliente = QStringLiteral("C1");
    dialogs.expectMessage(QStringLiteral("Apro "), Answer::No);
    EXPECT_EQ(r.Esegue(true), RaggruppamentoRiba::Esito::Prova);
    EXPECT_TRUE(stampato().contains(QStringLiteral("RAGGRUPPAMENTO RIBA DA DATA SCAD 01.01.80 A ") +
                                    QDate::currentDate().toString(QStringLiteral("dd.MM.yy")) +
                                    QStringLiteral(" C1 Rossi")));
    EXPECT_EQ(r.TestoDescrizione(r.Gruppi()[0]), QStringLiteral("fatt.n.12-15- ")); // two months: no name

    // After a No the job stops before printing, so no second dialog is scripted.
    dialogs.expectMessage(QStringLiteral("ESEGUO IL LAVORO ?"), Answer::No);
    EXPECT_EQ(r.Esegue(false), RaggruppamentoRiba::Esito::Fermato);
    // With no output chosen the run stops even after the Yes, and nothing is written: the print
    // must succeed before any due date is touched.
    uscita.choice = tamrisk::OutputChoice{};
    dialogs.expectMessage(QStringLiteral("ESEGUO IL LAVORO ?"), Answer::Yes);
    EXPECT_EQ(r.Esegue(false), RaggruppamentoRiba::Esito::Fermato);
    EXPECT_TRUE(esiste(a) && esiste(b));
    EXPECT_TRUE(raggruppate().isEmpty());
}

TEST_F(Raggruppamenti, RibaFailureInTheMiddleLeavesEveryDueDate) {
    const qint32 a = scadenza("C", "C1", "2024-04-30", "100", 12);
    const qint32 b = scadenza("C", "C1", "2024-04-30", "50", 15);
    // Lets the run get through the question and the print and then fails it at the insert of the
    // merged row.
    scad->Execute(QStringLiteral("CREATE TRIGGER Rifiuta BEFORE INSERT ON Scadenze WHEN NEW.Programma = 'RaggRiba' "
                                 "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    RaggruppamentoRiba r(ge, *scad, finestra());
    dialogs.expectMessage(QStringLiteral("ESEGUO IL LAVORO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Apro "), Answer::No);
    dialogs.expectMessage(QStringLiteral("disco pieno"));
    dialogs.expectMessage(QStringLiteral("raggruppamento non eseguito"));
    EXPECT_EQ(r.Esegue(false), RaggruppamentoRiba::Esito::Fermato);
    // The numbers are the old ones, so the originals were kept or restored, not written anew.
    EXPECT_TRUE(esiste(a) && esiste(b));
}

TEST_F(Raggruppamenti, TransferSelectionNeedsTwoAndKeepsTheDescriptionShort) {
    RaggruppamentoBonifici r(ge, *scad, finestra());
    // The supplier is checked before the selection: with both missing, only the supplier is asked
    // for.
    dialogs.expectMessage(QStringLiteral("selezionare un fornitore"));
    EXPECT_FALSE(r.Seleziona({}));
    r.Fornitore = QStringLiteral("F1");
    dialogs.expectMessage(QStringLiteral("selezionare i bonifici da raggruppare"));
    EXPECT_FALSE(r.Seleziona({}));
    // 40 of the 100 is paid, which leaves 60 to pay.
    const qint32 a = scadenza("F", "F1", "2024-04-30", "100", 1234567, "2024-03-10", "40", "10", "B1");
    dialogs.expectMessage(QStringLiteral("bisogna selezionare almeno due bonifici da raggruppare"));
    EXPECT_FALSE(r.Seleziona({a}));

    std::vector<qint32> spuntati{a};
    for (qint32 nFat : {12345678, 1234567890, 5})
        spuntati.push_back(scadenza("F", "F1", "2024-04-30", "10", nFat, "2024-03-10", "0", "00", "B2"));
    EXPECT_TRUE(r.Seleziona(spuntati));
    // The long pieces stop fitting; a short one after them still does.
    EXPECT_EQ(r.Descrizione, QStringLiteral("fatt.n.1234567 / 12345678 / 5 / "));
    // 60 + 10 + 10 + 10: the invoice left out of the description still counts in the total.
    EXPECT_EQ(r.TotSel(), M("90"));
    // The first transfer has B1 and the other three B2, so the code is not simply that of the
    // first one ticked.
    EXPECT_EQ(r.Pagamento, QStringLiteral("B2"));
}

TEST_F(Raggruppamenti, TransfersMergedForWhatIsStillToPay) {
    const qint32 a = scadenza("F", "F1", "2024-04-30", "100", 1, "2024-03-10", "40", "10");
    const qint32 b = scadenza("F", "F1", "2024-05-31", "50", 2);
    const qint32 c = scadenza("F", "F1", "2024-05-31", "25", 3);
    RaggruppamentoBonifici r(ge, *scad, finestra());
    r.Fornitore = QStringLiteral("F1");
    ASSERT_TRUE(r.Seleziona({a, b, c}));
    // The due date of the new row is given by the caller between Seleziona and Conferma.
    r.DtScad = QDate(2024, 6, 15);
    dialogs.expectMessage(QStringLiteral("Conferma creazione di una unica scadenza"), Answer::No);
    // A No leaves the selection in place, so Conferma is called again below without a new
    // Seleziona.
    EXPECT_FALSE(r.Conferma());
    EXPECT_TRUE(esiste(a) && esiste(b) && esiste(c));

    // Changed after the selection, so Conferma has to read the rows again and not trust what
    // Seleziona saw.
    scad->Execute(QStringLiteral("UPDATE Scadenze SET Stato = '30' WHERE Numero = ?"), {c}); // paid meanwhile
    dialogs.expectMessage(QStringLiteral("Conferma creazione di una unica scadenza"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Manca scadenza"));
    // A row no longer open is reported and left out, and the others are still merged: 60 + 50
    // gives 110, without the 25 of c.
    EXPECT_TRUE(r.Conferma());
    EXPECT_FALSE(esiste(a) || esiste(b));
    EXPECT_TRUE(esiste(c));
    EXPECT_EQ(raggruppate(), QStringList{QStringLiteral("F|F1|04|00|0|2024-06-15|110.00|0.00|fatt.n.1 / 2 / 3 / ")});
}

TEST_F(Raggruppamenti, TransferFailureInTheMiddleLeavesEveryDueDate) {
    const qint32 a = scadenza("F", "F1", "2024-04-30", "100", 1);
    const qint32 b = scadenza("F", "F1", "2024-05-31", "50", 2);
    // The same trigger serves here because a merged transfer carries the RaggRiba mark too.
    scad->Execute(QStringLiteral("CREATE TRIGGER Rifiuta BEFORE INSERT ON Scadenze WHEN NEW.Programma = 'RaggRiba' "
                                 "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    RaggruppamentoBonifici r(ge, *scad, finestra());
    r.Fornitore = QStringLiteral("F1");
    ASSERT_TRUE(r.Seleziona({a, b}));
    dialogs.expectMessage(QStringLiteral("Conferma creazione di una unica scadenza"), Answer::Yes);
    // Transfers are merged without a print, so the database's text comes straight after the
    // question.
    dialogs.expectMessage(QStringLiteral("disco pieno"));
    dialogs.expectMessage(QStringLiteral("raggruppamento non eseguito"));
    EXPECT_FALSE(r.Conferma());
    EXPECT_TRUE(esiste(a) && esiste(b));
}

// A caller that is no window hears every question and notice itself; nothing reaches the dialog service (the
// fixture's script is empty and fails on any dialog).
TEST_F(Raggruppamenti, AnAutomaticCallerIsAskedAndToldInsteadOfTheUser) {
    QStringList sentito;
    // The first function answers questions and the second takes notices. Both write to sentito,
    // questions with "? " in front, so one list keeps the order. The answer is No to the Ri.Ba.
    // question, which starts with "E' stata", and Yes to the transfer one.
    const rows::Interlocutore chi{[&](const QString& d) {
                                      sentito << QStringLiteral("? ") + d;
                                      return !d.startsWith(QStringLiteral("E' stata"));
                                  },
                                  [&](const QString& t) { sentito << t; }};
    scadenza("C", "C1", "2024-04-30", "100", 12);
    scadenza("C", "C1", "2024-04-30", "50", 15);
    // Refused at the question, so this run adds a single entry to the list and never reaches the
    // print.
    EXPECT_EQ(RaggruppamentoRiba(ge, *scad, chi).Esegue(false), RaggruppamentoRiba::Esito::Fermato);

    const qint32 a = scadenza("F", "F1", "2024-04-30", "100", 1);
    const qint32 b = scadenza("F", "F1", "2024-05-31", "50", 2);
    RaggruppamentoBonifici r(ge, *scad, chi);
    // Refused for the missing supplier, and then, once that is set, for having one transfer only.
    EXPECT_FALSE(r.Seleziona({a}));
    r.Fornitore = QStringLiteral("F1");
    EXPECT_FALSE(r.Seleziona({a}));
    ASSERT_TRUE(r.Seleziona({a, b}));
    // Paid between selection and confirmation, which draws the "Manca scadenza" notice while
    // Conferma still returns true.
    scad->Execute(QStringLiteral("UPDATE Scadenze SET Stato = '30' WHERE Numero = ?"), {b});
    EXPECT_TRUE(r.Conferma());
    // Compares the full texts in order, so an extra, missing or misplaced message fails the test.
    EXPECT_EQ(sentito, (QStringList{QStringLiteral("? E' stata impostata la stampa definitiva: ESEGUO IL LAVORO ?"),
                                    QStringLiteral("selezionare un fornitore"),
                                    QStringLiteral("bisogna selezionare almeno due bonifici da raggruppare"),
                                    QStringLiteral("? Conferma creazione di una unica scadenza per i bonifici "
                                                   "selezionati"),
                                    QStringLiteral("Manca scadenza")}));
    EXPECT_TRUE(dialogs.messages().empty());
}

} // namespace
