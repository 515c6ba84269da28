// Two workstations paying the same open due dates: copies of this test program (the DISABLED_ tests below) pick
// them in the payment window's rules and confirm at once, or confirm a Ri.Ba. slip on one that is picked here. A
// due date is paid once; the confirmation that comes second is refused, naming the due date, and writes nothing.
#include "Contabilita/bankfiles/FinestraDistinta.h"
#include "Contabilita/duedates/RegolePagamenti.h"
#include "Contabilita/duedates/tests/DueDateFixture.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/FileMarkers.h"

#include <QProcess>
#include <iostream>

namespace {

using namespace duedates_test;
using duedates::DatiPagamenti;
using duedates::RegolePagamenti;
using duedates::RigaPagamento;
using testing_support::otherMarkers;
using testing_support::touchFile;
using testing_support::waitForFile;

// The two environment variables that tell a started copy which workstation it plays and which due
// dates to work on, the latter as numbers joined by commas.
const char* const kChi = "PAYMENT_CHI";
const char* const kScadenze = "PAYMENT_DUEDATES";

// Serves both as the number of due dates and as the number of rounds, since a round uses up one
// due date.
constexpr int kGiri = 25;

// The payment data are the same for all confirmations, here and in the copies. The side "C" has to
// agree with the due dates made, which are customers' ones.
DatiPagamenti dati() {
    DatiPagamenti d;
    d.Dt = QDate(2024, 6, 3);
    d.CFP = QStringLiteral("C");
    d.Causale = QStringLiteral("R");
    d.Contropartita = QStringLiteral("Q");
    d.Descrizione = QStringLiteral("Incassi");
    return d;
}

class PagamentiDuePostazioni : public DueDateFixture {
protected:
    // The copy gets the environment of this company plus the two variables, so it works on the
    // same databases as the calling test.
    QProcess* altra(QObject& owner, const char* test, const QString& chi, const QString& scadenze) {
        auto env = testing_support::companyEnvironment(company);
        env.insert(QString::fromLatin1(kChi), chi);
        env.insert(QString::fromLatin1(kScadenze), scadenze);
        return testing_support::startOtherWorkstation(&owner, QString::fromLatin1(test), env);
    }
};

TEST_F(PagamentiDuePostazioni, TheSameDueDatesConfirmedAtOnceArePaidOnce) {
    QStringList numeri;
    for (int i = 0; i < kGiri; ++i)
        numeri << QString::number(scadenza("C", QStringLiteral("C%1").arg(i % 3), M("10.01")));
    // Every other due date is partly paid already: what was open then must be what is open at confirmation.
    scad->Execute(QStringLiteral("UPDATE Scadenze SET Stato = '10', ImportoPagatoE = 4, ImportoPagato = 4 WHERE "
                                 "Numero % 2 = 0"));
    QObject owner;
    QList<QProcess*> figli;
    // Both copies are started before either is waited for. They wait for each other in every
    // round, so starting the second after the first had ended would leave the first waiting until
    // its time ran out.
    for (const QString& chi : {QStringLiteral("A"), QStringLiteral("B")})
        figli << altra(owner, "AltraPostazionePagamenti.DISABLED_PagaAlloStessoMomento", chi, numeri.join(u','));
    QStringList esiti;
    for (QProcess* p : figli) {
        // Up to four minutes for a copy. The output is shown on failure, because what went wrong
        // in another process can't be seen otherwise.
        ASSERT_TRUE(p->waitForFinished(240000)) << p->readAll().toStdString();
        const QString out = QString::fromUtf8(p->readAll());
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
        // Keeps the result lines the copies print, one per round, and drops the rest of the test
        // output.
        esiti << out.split(u'\n').filter(QStringLiteral("esito "));
    }

    // Two copies of 25 rounds give 50 results. Which one wins a round is left open; only the
    // totals are fixed, 25 paid and 25 refused.
    EXPECT_EQ(esiti.filter(QStringLiteral(" pagata")).size(), kGiri) << esiti.join(u'\n').toStdString();
    EXPECT_EQ(esiti.filter(QStringLiteral(" rifiutata")).size(), kGiri) << esiti.join(u'\n').toStdString();
    // One entry per due date: a refused confirmation must not leave an entry behind.
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), kGiri);
    for (const QString& n : numeri) {
        const Scadenza s = letta(n.toInt());
        EXPECT_EQ(s.stato, QStringLiteral("30")) << n.toStdString();
        // For the partly paid ones, 4 were paid before and 6.01 are added. Had both confirmations
        // gone through, the sum would be 16.02.
        EXPECT_EQ(s.pagatoE, M("10.01")) << "paid once: " << n.toStdString();
    }
    for (int a = 1; a <= kGiri; ++a)
        expectBalanced(2024, a);
}

TEST_F(PagamentiDuePostazioni, ADueDateTakenByASlipElsewhereIsNotPaidAgain) {
    config(QStringLiteral("RagSoc1"), QStringLiteral("Alfa Srl"));
    config(QStringLiteral("Indirizzo"), QStringLiteral("Via Roma 1"));
    config(QStringLiteral("Localita"), QStringLiteral("Milano"));
    config(QStringLiteral("Piva"), QStringLiteral("01234567890"));
    config(QStringLiteral("DirectoryRiba"), company.workDir() + QStringLiteral("/Distinte\\"));
    scad->Execute(QStringLiteral("INSERT INTO Banche (Cod, Nome, CodSia, Abi, Cab, Cin, CinInt, ContoCorrente, "
                                 "NUltDistinta) VALUES ('BPM', 'Banca', 'A1B2C', '05428', '11101', 'X', 'IT60', "
                                 "'123456', 0)"));
    db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Piva, Indirizzo, Cap, Localita, Prov, Banca, Abi, "
                               "Cab) VALUES ('P1', 'Rossi', '11122233346', 'Via Verdi 3', '20100', 'Milano', 'MI', "
                               "'Popolare', '03069', '05000')"));
    const qint32 n = scadenza("C", QStringLiteral("P1"), M("250"));
    // The fixture writes type '01'. The due date is turned into type '03' before it is picked, so
    // that this change isn't the one the confirmation notices.
    scad->Execute(QStringLiteral("UPDATE Scadenze SET Tipo = '03' WHERE Numero = ?"), {n});

    RegolePagamenti regole(ge, false);
    RigaPagamento riga;
    // NuovaRiga gives back a refusal or nothing, so false means that the row was accepted. The due
    // date is picked here while still open, and the rules keep it as it was at that moment.
    ASSERT_FALSE(regole.NuovaRiga(n, riga));
    regole.SalvaRiga(riga);
    QObject owner;
    QProcess* p =
        altra(owner, "AltraPostazionePagamenti.DISABLED_ConfermaDistinta", QStringLiteral("A"), QString::number(n));
    // The copy must have ended before the confirmation below. Here the order is fixed, slip first
    // and payment second, unlike in the test above.
    ASSERT_TRUE(p->waitForFinished(120000)) << p->readAll().toStdString();
    ASSERT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    // Checks the starting point: if the slip hadn't taken the due date, the refusal expected next
    // would have no reason.
    ASSERT_EQ(letta(n).stato, QStringLiteral("30")) << "the slip took it";

    const auto esito = regole.Registra(dati(), *db);
    ASSERT_TRUE(esito.Rifiuto);
    // The message names number, date and party; 30/04/2024 is the fixture's default date.
    EXPECT_EQ(esito.Rifiuto->messaggio,
              QStringLiteral("la scadenza n. %1 del 30/04/2024 di P1 è stata pagata o modificata nel frattempo\nla "
                             "registrazione non è stata effettuata: scegliere di nuovo le scadenze")
                  .arg(n));
    // The slip set the state but no paid amount, so zero shows that the refused payment added
    // nothing.
    EXPECT_EQ(letta(n).pagatoE, M("0"));
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 0);
    EXPECT_EQ(regole.Righe().size(), 1u) << "the rows stay for the user to see";
}

// ---- the other workstations

std::vector<qint32> scadenzeDate() {
    std::vector<qint32> out;
    // An unset variable still gives one piece, an empty one, which toInt turns into the number 0.
    for (const QString& n : qEnvironmentVariable(kScadenze).split(u','))
        out.push_back(n.toInt());
    return out;
}

// Each round: picks the round's due date, waits until the other has picked it too, then confirms.
TEST(AltraPostazionePagamenti, DISABLED_PagaAlloStessoMomento) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    const QString chi = qEnvironmentVariable(kChi);
    // The copies are called A and B, and each waits for the other's files.
    const QString altro = chi == u"A" ? QStringLiteral("B") : QStringLiteral("A");
    const QString cartella = otherMarkers();
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        // The rules live in an inner block, so they are gone before the database is closed at the
        // end.
        RegolePagamenti regole(ge, false);
        int giro = 0;
        for (qint32 n : scadenzeDate()) {
            ++giro;
            RigaPagamento riga;
            // Each round has its own due date, so those paid in earlier rounds don't disturb this
            // one.
            ASSERT_FALSE(regole.NuovaRiga(n, riga)) << "still open when picked: " << n;
            // Marks the row as settled in full, so a successful confirmation brings the due date
            // to state 30 even where part had been paid before.
            riga.Saldata = true;
            regole.SalvaRiga(riga);
            // The own file is written before waiting for the other's. The other way round, both
            // copies would wait until the time ran out. The round is part of the name, so a file
            // left from round 1 can't open round 2 too early.
            touchFile(cartella + QStringLiteral("/scelta-%1-%2").arg(chi).arg(giro));
            ASSERT_TRUE(waitForFile(cartella + QStringLiteral("/scelta-%1-%2").arg(altro).arg(giro), 120000));
            const auto esito = regole.Registra(dati(), *db);
            // Losing a round is a normal result and not a failure. The refusal must name this
            // round's due date.
            if (esito.Rifiuto) {
                EXPECT_TRUE(esito.Rifiuto->messaggio.startsWith(QStringLiteral("la scadenza n. %1 del ").arg(n)))
                    << esito.Rifiuto->messaggio.toStdString();
                // A refused confirmation leaves its rows chosen. Without clearing them, the next
                // round would confirm the lost due date again along with the new one and be
                // refused for it.
                regole.Azzera();
            }
            // The calling test counts these lines by their words, so the text is part of the
            // agreement between the two processes.
            std::cout << "esito " << n << (esito.Rifiuto ? " rifiutata" : " pagata") << std::endl;
        }
    }
    db->mClose();
}

// Confirms a final Ri.Ba. slip of the given due date, without an entry.
TEST(AltraPostazionePagamenti, DISABLED_ConfermaDistinta) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    const QString pdf = otherMarkers() + QStringLiteral("/distinta.pdf");
    mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(pdf));
    auto scad = ge.E().OpenDatabase(ge.Db(QStringLiteral("scadenzario")), &ge);
    {
        // In an inner block, so that the slip's rules end before the database they refer to is
        // closed.
        bankfiles::RegoleDistinta r(ge, *scad, bankfiles::TipoDistinta::Riba);
        r.Banca = QStringLiteral("BPM");
        r.DataDistinta = QDate(2024, 4, 2);
        // Called after the bank's code is set, as it has no argument to tell it which bank is
        // meant.
        r.ImpostaBanca();
        // Yes to the first question makes the slip final, which is what takes the due date. No to
        // the second keeps the PDF from being opened.
        dialogs.expectMessage(QStringLiteral("DISTINTA DEFINITIVA ?"), platform::Answer::Yes);
        dialogs.expectMessage(QStringLiteral("Apro ") + pdf, platform::Answer::No);
        const qint32 n = scadenzeDate().front();
        // The amount has to agree with the 250 of the due date made by the calling test.
        EXPECT_EQ(bankfiles::ConfermaDistinta(ge, r, {{n, M("250")}}), bankfiles::RegoleDistinta::Fine::Definitiva);
    }
    scad->mClose();
}

} // namespace
