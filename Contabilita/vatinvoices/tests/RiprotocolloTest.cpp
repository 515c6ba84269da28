/*
 * Exercises the renumbering of a VAT register's protocols in date order. Registrations are
 * inserted directly when a test needs gaps or repeats, or confirmed through the fixture when due
 * dates matter. Each test compares the returned text and the stored protocols, read back by entry
 * number so that a position in the list stands for one registration.
 */
#include "Contabilita/vatinvoices/tests/FattureFixture.h"

namespace {

using namespace vatinvoices_test;

class Riprotocollo : public FattureFixture {
protected:
    // Registrations of register A stored directly: (protocol, day of March) in entry-number order.
    void registra(std::initializer_list<std::pair<int, int>> protocolliGiorni, const char* riva = "A") {
        for (const auto& [prot, giorno] : protocolliGiorni) {
            // Entry numbers run on across calls and restart from 1 in each test, since GoogleTest
            // builds a fresh fixture object.
            const int n = ++numero_;
            db->Execute(
                QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, DtFat) VALUES (2024, ?, ?, "
                               "?, ?, ?)"),
                {n, QDate(2024, 3, giorno), QLatin1String(riva), prot, QDate(2024, 3, giorno)});
        }
    }
    // Protocols by entry number.
    std::vector<int> protocolli() {
        std::vector<int> out;
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT NProt FROM Articoli ORDER BY NumDoc"), true);
        for (; !rs->Eof(); rs->MoveNext())
            out.push_back(rs->value(QStringLiteral("NProt")).toInt());
        rs->mClose();
        return out;
    }
    // A refusal comes back as the call's result and a success in messaggio; one string for both
    // lets a test tell them apart by text.
    QString riprotocolla(qint32 da, qint32 a, const char* riva = "A") {
        QString messaggio;
        if (auto e = regole().Riprotocolla(QLatin1String(riva), 2024, da, a, messaggio))
            return e->messaggio;
        return messaggio;
    }

    int numero_ = 0;
};

const QString Eseguito = QStringLiteral("Riprotocollo eseguito: stampare il registro iva in prova per rilevare i "
                                        "nuovi numeri di protocollo assegnati dal programma");

// By date the entries are day 5 (protocol 8), 10 (6), 15 (9) and 20 (5), which take 5, 6, 7 and 8.
// By entry number that reads 8, 6, 5, 7.
TEST_F(Riprotocollo, HolesAreClosedInDateOrderWhenTheRangeRunsToTheLastProtocol) {
    registra({{5, 20}, {6, 10}, {8, 5}, {9, 15}});
    QString domanda;
    ASSERT_FALSE(regole().ControllaRiprotocollo(QStringLiteral("A"), 2024, 5, 9, domanda));
    EXPECT_EQ(domanda, QStringLiteral("Conferma RIPROTOCOLLO fatture acquisto ?"));
    EXPECT_EQ(riprotocolla(5, 9), Eseguito);
    EXPECT_EQ(protocolli(), (std::vector<int>{8, 6, 5, 7}));
    EXPECT_EQ(regole().ProbabileNProt(QStringLiteral("A"), 2024), 9);
}

// Closing the gap at 7 would open another before 12, which lies outside the range, so the whole
// run is refused.
TEST_F(Riprotocollo, HolesBelowTheLastProtocolAreRefusedAndNothingChanges) {
    registra({{5, 20}, {6, 10}, {8, 5}, {9, 15}, {12, 1}});
    EXPECT_EQ(riprotocolla(5, 9), QStringLiteral("Impossibile riprotocollare: manca n.prot.  7 e non è stato "
                                                 "impostato fino all'ultimo n. protocollo"));
    EXPECT_EQ(protocolli(), (std::vector<int>{5, 6, 8, 9, 12}));
}

// By date the order is entries 2, 3 and 1, which take 5, 6 and 7: the run ends one past its upper
// bound.
TEST_F(Riprotocollo, ARepeatedProtocolMovesTheFollowingOnesUp) {
    registra({{5, 3}, {5, 1}, {6, 2}});
    EXPECT_EQ(riprotocolla(5, 6), Eseguito);
    EXPECT_EQ(protocolli(), (std::vector<int>{7, 5, 6}));
}

TEST_F(Riprotocollo, RangeChecksRefuseBeforeAndUnderTheLock) {
    registra({{5, 1}, {6, 2}});
    db->Execute(QStringLiteral("INSERT INTO UltProtStRegIva (riva, ANNO, ULTPROTST) VALUES ('A', 2024, 4)"));
    struct Caso {
        qint32 da, a;
        const char* atteso;
    };
    // With 4 already printed and 6 the last registered, 5 to 6 is the widest valid range. The
    // first case also fixes the order of the checks: 0 is below 4 too, yet the unset-bound message
    // wins.
    const Caso casi[] = {
        {0, 6, "impostare da/a n.protocollo"},
        {4, 6, "'Da n.protocolo' minore dell'ultimo stampato sul registro"},
        {5, 7, "'A n.protocolo' maggiore dell'ultimo registrato"},
        {6, 5, "'Da n.protocollo' maggiore di 'A n.protocollo': nessuna registrazione da riprotocollare"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.atteso);
        QString domanda;
        const auto e = regole().ControllaRiprotocollo(QStringLiteral("A"), 2024, c.da, c.a, domanda);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->messaggio, QString::fromUtf8(c.atteso));
        // Called despite the refusal above, to prove that the run repeats the checks itself.
        EXPECT_EQ(riprotocolla(c.da, c.a), QString::fromUtf8(c.atteso));
    }
    EXPECT_EQ(riprotocolla(5, 6), QStringLiteral("Le registrazioni sono già in ordine di data: nessun protocollo "
                                                 "cambiato"));
    EXPECT_EQ(protocolli(), (std::vector<int>{5, 6}));
}

TEST_F(Riprotocollo, DueDatesOfTheRegistrationAndItsCompanionsFollowTheNewProtocol) {
    config(QStringLiteral("RegAutoIntraCee"), QStringLiteral("SI"));
    config(QStringLiteral("NoIntraCosto_a_Forn"), QStringLiteral("0"));
    auto tardi = nuova("A", "F", "F1", {riga(100, "X", "100.00", "22.00")});
    tardi.Pagamento = QStringLiteral("RD");
    tardi.Dt = QDate(2024, 3, 20);
    ASSERT_EQ(conferma(tardi), QString());
    auto presto = nuova("A", "F", "F1", {riga(100, "X", "100.00", "22.00")});
    presto.Pagamento = QStringLiteral("RD");
    presto.Dt = QDate(2024, 3, 1);
    ASSERT_EQ(conferma(presto), QString());
    EXPECT_EQ(riprotocolla(1, 2), Eseguito);
    EXPECT_EQ(testata(tardi.NumDoc, "NProt").toInt(), 2);
    const auto prot = [&](qint32 articolo) {
        // MIN and MAX together cover all due dates of the entry: one row left on the old number
        // would show as 1-2.
        return valore(*scad, QStringLiteral("SELECT MIN(NProt) || '-' || MAX(NProt) FROM Scadenze WHERE Articolo = ?"),
                      {articolo})
            .toString();
    };
    EXPECT_EQ(prot(tardi.NumDoc), u"2-2");
    EXPECT_EQ(prot(presto.NumDoc), u"1-1");
}

TEST_F(Riprotocollo, ReceiptRegistersCloseWithThePlainMessage) {
    registra({{1, 9}, {2, 3}}, "CV");
    QString domanda;
    ASSERT_FALSE(regole().ControllaRiprotocollo(QStringLiteral("CV"), 2024, 1, 2, domanda));
    EXPECT_EQ(domanda, QStringLiteral("Conferma RIPROTOCOLLO corrispettivi ?"));
    EXPECT_EQ(riprotocolla(1, 2, "CV"), QStringLiteral("Riprotocollo eseguito"));
    EXPECT_EQ(protocolli(), (std::vector<int>{2, 1}));
}

} // namespace
