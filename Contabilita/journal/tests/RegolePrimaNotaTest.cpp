// The rules of a journal entry without VAT: sides, counter-accounts, line checks, and saving and deleting against a
// company of 2024.
#include "Contabilita/journal/RegolePrimaNota.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"

namespace {

using journal::ArticoloPrimaNota;
using journal::LatiArticolo;
using journal::RegolePrimaNota;
using journal::RigaPrimaNota;
using ledger_test::M;

// The amounts are text, so a case can write cents exactly. The causal is fixed to G, and the
// description carries the position, which lets a test tell which line a copied description came
// from.
RigaPrimaNota riga(qint32 posi, const char* cfp, const char* conto, const char* dare, const char* avere) {
    RigaPrimaNota r;
    r.Posi = posi;
    r.Causale = QStringLiteral("G");
    r.CFP = QString::fromLatin1(cfp);
    r.Conto = QString::fromLatin1(conto);
    r.Descrizione = QStringLiteral("riga ") + QString::number(posi);
    r.ImpoDare = M(dare);
    r.ImpoAvere = M(avere);
    return r;
}

// The expected values run debit kind, debit account, credit kind, credit account, whatever the
// order of the lines. In the last case the credit on F1 comes first, yet P and B still lead.
TEST(LatiTestata, FollowTheDebitAndCreditLines) {
    struct Caso {
        const char* nome;
        std::vector<RigaPrimaNota> righe;
        LatiArticolo atteso;
    };
    // The side turns to DIVERSI by counting lines, not distinct accounts: two debits of 10 and 5
    // on the same A already do it, and the kind of that side is then left empty. A line with zero
    // on both sides belongs to neither.
    const std::vector<Caso> casi = {
        {"two debits on one account give DIVERSI",
         {riga(100, "P", "A", "10", "0"), riga(200, "P", "A", "5", "0"), riga(300, "C", "C1", "0", "15")},
         {QString(), QStringLiteral("DIVERSI"), QStringLiteral("C"), QStringLiteral("C1")}},
        {"zero lines give empty sides", {riga(100, "P", "A", "0", "0"), riga(200, "P", "B", "0", "0")}, {}},
        {"one line each side",
         {riga(100, "F", "F1", "0", "7"), riga(200, "P", "B", "7", "0")},
         {QStringLiteral("P"), QStringLiteral("B"), QStringLiteral("F"), QStringLiteral("F1")}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(RegolePrimaNota::LatiTestata(c.righe), c.atteso) << c.nome;
}

// Each line gets the account of the largest line on the opposite side, and the flag says whether
// that side has more than one line. With A 100 against B 60 and C 40, A gets B with the flag set,
// while B and C both get A without it.
TEST(AssegnaContropartite, TakeTheLargestAmountOfTheOtherSide) {
    struct Attesa {
        QString conto;
        bool diversi;
    };
    struct Caso {
        const char* nome;
        std::vector<RigaPrimaNota> righe;
        std::vector<Attesa> attese;
    };
    const std::vector<Caso> casi = {
        {"one against one",
         {riga(100, "P", "A", "100", "0"), riga(200, "C", "C1", "0", "100")},
         {{QStringLiteral("C1"), false}, {QStringLiteral("A"), false}}},
        {"one debit against two credits",
         {riga(100, "P", "A", "100", "0"), riga(200, "P", "B", "0", "60"), riga(300, "P", "C", "0", "40")},
         {{QStringLiteral("B"), true}, {QStringLiteral("A"), false}, {QStringLiteral("A"), false}}},
        {"the first of equal credits wins",
         {riga(100, "P", "A", "100", "0"), riga(200, "P", "B", "0", "50"), riga(300, "P", "C", "0", "50")},
         {{QStringLiteral("B"), true}, {QStringLiteral("A"), false}, {QStringLiteral("A"), false}}},
        {"debits only",
         {riga(100, "P", "A", "100", "0"), riga(200, "P", "B", "50", "0")},
         {{QString(), false}, {QString(), false}}},
    };
    // Each case is copied because the function changes the lines in place and the table is const.
    for (Caso c : casi) {
        // A counter-account left from before must be overwritten. The debits-only case depends on
        // this: with no opposite side the old value has to be cleared, not kept.
        c.righe.front().ContoControp = QStringLiteral("VECCHIO");
        RegolePrimaNota::AssegnaContropartite(c.righe);
        for (size_t i = 0; i < c.attese.size(); ++i) {
            EXPECT_EQ(c.righe[i].ContoControp, c.attese[i].conto) << c.nome << " line " << i;
            EXPECT_EQ(c.righe[i].DiversiControp, c.attese[i].diversi) << c.nome << " line " << i;
        }
    }
}

TEST(RigaPrimaNota, KeepsOneAmountAndTakesTheNextPosition) {
    RigaPrimaNota r = riga(100, "P", "A", "10", "20");
    // With an amount on both sides the debit wins and the credit is zeroed, so 10 and 20 become 10
    // and 0.
    RegolePrimaNota::UnSoloImporto(r);
    EXPECT_EQ(r.ImpoDare, M("10"));
    EXPECT_TRUE(r.ImpoAvere.isZero());
    EXPECT_EQ(RegolePrimaNota::NuovaPosizione({}), 100);
    // The next position is the highest one plus 100, so 300 gives 400 and the free 200 is not
    // filled. An empty entry starts at 100.
    EXPECT_EQ(RegolePrimaNota::NuovaPosizione({riga(100, "P", "A", "1", "0"), riga(300, "P", "B", "0", "1")}), 400);
    EXPECT_TRUE(RegolePrimaNota::CausaleNonIva(QStringLiteral("G")));
    EXPECT_TRUE(RegolePrimaNota::CausaleNonIva(QStringLiteral("0")));
    EXPECT_FALSE(RegolePrimaNota::CausaleNonIva(QStringLiteral("5")));
}

// Adds to the ledger fixture the customers, suppliers and causal that the line checks look up, and
// gives the tests short ways to build, save and read back an entry of 2024.
class PrimaNota : public ledger_test::LedgerFixture {
protected:
    // The base SetUp has to run first, because the inserts and the rules object below use its db
    // and ge.
    void SetUp() override {
        LedgerFixture::SetUp();
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C1', 'Rossi', '150.001')"));
        // C2 has no summary account on purpose: the line check must refuse him where it accepts
        // C1.
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C2', 'Bianchi', '')"));
        // A supplier whose code is an account's: a line of no kind must not be taken for his.
        db->Execute(
            QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('100.010', 'Verdi', '250.001')"));
        db->Execute(QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('F1', 'Neri', '250.001')"));
        // Ripete = 1 is what makes G propose a balancing line in the repeating-causal test.
        db->Execute(QStringLiteral("INSERT INTO Causali (Cod, Descrizione, Ripete) VALUES ('G', 'Giroconto', 1)"));
        regole_ = std::make_unique<RegolePrimaNota>(ge, *db);
    }
    // A number of 0 asks Salva to assign one; any other value is treated as typed by the user and
    // must be free in the year.
    ArticoloPrimaNota nuovo(std::vector<RigaPrimaNota> righe, qint32 numero = 0) {
        ArticoloPrimaNota a;
        a.Anno = 2024;
        a.NumDoc = numero;
        a.Dt = QDate(2024, 3, 1);
        a.Righe = std::move(righe);
        return a;
    }
    // Returns the number that Salva wrote back into the entry. The check is an EXPECT because the
    // ASSERT macros can be used only in functions returning void.
    qint32 salvaNuovo(qint32 numero = 0) {
        ArticoloPrimaNota a = nuovo({riga(100, "P", "A", "10", "0"), riga(200, "P", "B", "0", "10")}, numero);
        EXPECT_FALSE(regole().Salva(a).has_value());
        return a.NumDoc;
    }
    // A column name cannot be a bound parameter, so it is joined into the SQL text, while the
    // number is bound. When there is no such entry the result is an invalid QVariant, which the
    // renumbering test relies on.
    QVariant testata(qint32 n, const char* campo) {
        return valore(*db,
                      QStringLiteral("SELECT ") + QString::fromLatin1(campo) +
                          QStringLiteral(" FROM Articoli WHERE Anno = 2024 AND NumDoc = ?"),
                      {n});
    }
    std::unique_ptr<RegolePrimaNota> regole_;
    RegolePrimaNota& regole() { return *regole_; }
};

TEST_F(PrimaNota, SavesABalancedEntryWithItsSidesAndRefusesAnUnbalancedOne) {
    // One debit faces two credits of different kinds, so the heading shows A on the debit side and
    // DIVERSI with an empty kind on the credit side.
    ArticoloPrimaNota a =
        nuovo({riga(100, "P", "A", "100", "0"), riga(200, "P", "B", "0", "60"), riga(300, "C", "C1", "0", "40")});
    // Salva returns an error or nothing, so an empty result means the entry was saved. The reads
    // that follow make sense only then, hence the ASSERT.
    ASSERT_FALSE(regole().Salva(a).has_value());
    EXPECT_EQ(a.NumDoc, 1);
    EXPECT_EQ(testata(1, "Conto").toString(), QStringLiteral("A"));
    EXPECT_EQ(testata(1, "ContoA").toString(), QStringLiteral("DIVERSI"));
    EXPECT_EQ(testata(1, "CfpA").toString(), QString());
    ASSERT_EQ(righe(2024, 1).size(), 3u);
    EXPECT_EQ(righe(2024, 1)[2].conto, QStringLiteral("C1"));
    expectBalanced(2024, 1);

    // One cent of difference is enough for a refusal, and the counts below show that a refused
    // entry leaves neither a heading nor lines behind.
    ArticoloPrimaNota storto = nuovo({riga(100, "P", "A", "100", "0"), riga(200, "P", "B", "0", "99.99")});
    const auto e = regole().Salva(storto);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->messaggio, QStringLiteral("Sbilancio"));
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 1);
    EXPECT_EQ(conta(*db, QStringLiteral("Movimenti")), 3);
}

TEST_F(PrimaNota, ReloadsWhatItSavedAndRewritesTheLines) {
    ArticoloPrimaNota a = nuovo({riga(100, "P", "A", "10", "0"), riga(200, "P", "B", "0", "10")});
    a.Righe[0].Categoria = QStringLiteral("K");
    // With one line against one, AssegnaContropartite would set this flag to false. Reading it
    // back as true shows that Salva stores the line as given and does not work the flag out again.
    a.Righe[0].DiversiControp = true;
    a.Duplicabile = true;
    a.DescrArtDupl = QStringLiteral("affitto");
    ASSERT_FALSE(regole().Salva(a).has_value());
    ArticoloPrimaNota letto;
    ASSERT_TRUE(regole().Carica(2024, a.NumDoc, letto));
    EXPECT_TRUE(letto.Duplicabile);
    EXPECT_EQ(letto.DescrArtDupl, QStringLiteral("affitto"));
    ASSERT_EQ(letto.Righe.size(), 2u);
    EXPECT_EQ(letto.Righe[0].Categoria, QStringLiteral("K"));
    EXPECT_TRUE(letto.Righe[0].DiversiControp);

    // What remains is one line with zero on both sides, which balances and can be saved. A single
    // row afterwards proves that the old lines are replaced, and the heading's account becomes
    // empty because no line has a side any more.
    letto.Righe.pop_back();
    letto.Righe[0].ImpoDare = Money();
    ASSERT_FALSE(regole().Salva(letto).has_value());
    EXPECT_EQ(righe(2024, a.NumDoc).size(), 1u);
    EXPECT_EQ(testata(a.NumDoc, "Conto").toString(), QString());
}

// An entry carrying a VAT register cannot be loaded through these rules, so it cannot be changed
// or deleted through them by way of Carica.
TEST_F(PrimaNota, DoesNotOpenAVatRegistration) {
    db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Riva, NProt) VALUES (2024, 7, 'V', 1)"));
    ArticoloPrimaNota a;
    EXPECT_FALSE(regole().Carica(2024, 7, a));
}

TEST_F(PrimaNota, NumbersTheYearFromTheHighestNumber) {
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(salvaNuovo(), i);
    // The next number is the year's highest plus one. Without entry 3 the highest is still 5, so 6
    // follows. Once 6 is deleted the highest is 5 again, and 6 comes back.
    ArticoloPrimaNota tre;
    ASSERT_TRUE(regole().Carica(2024, 3, tre));
    ASSERT_FALSE(regole().Elimina(tre).has_value());
    EXPECT_EQ(salvaNuovo(), 6) << "a gap stays";
    ArticoloPrimaNota sei;
    ASSERT_TRUE(regole().Carica(2024, 6, sei));
    ASSERT_FALSE(regole().Elimina(sei).has_value());
    EXPECT_TRUE(righe(2024, 6).empty());
    EXPECT_EQ(salvaNuovo(), 6) << "the highest number deleted is taken again";
    // A typed number may jump ahead, and numbering then goes on from it: 40 is followed by 41.
    EXPECT_EQ(salvaNuovo(40), 40);
    EXPECT_EQ(salvaNuovo(), 41);
}

// Each year numbers its own entries: the other years' numbers neither move nor block this year's.
TEST_F(PrimaNota, NumberingIsPerYear) {
    // If the year were ignored, the first number proposed for 2024 would be 201 instead of 1.
    for (const auto& [anno, numero] : {std::pair{2023, 90}, std::pair{2023, 1}, std::pair{2025, 200}})
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Riva, NProt) VALUES (?, ?, '', 0)"),
                    {anno, numero});
    EXPECT_EQ(regole().ProbabileNumDoc(2024), 1);
    EXPECT_EQ(salvaNuovo(), 1) << "2023 has a number 1 too";
    EXPECT_EQ(salvaNuovo(90), 90) << "a number another year has is free in this one";
    EXPECT_EQ(salvaNuovo(), 91);
    EXPECT_EQ(regole().ProbabileNumDoc(2023), 91);
    EXPECT_EQ(regole().ProbabileNumDoc(2025), 201);

    ArticoloPrimaNota uno;
    ASSERT_TRUE(regole().Carica(2024, 1, uno));
    ASSERT_FALSE(regole().Elimina(uno).has_value());
    // Number 1 existed in both 2023 and 2024. One remaining row shows that the deletion matches
    // year and number together.
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE NumDoc = 1")).toInt(), 1)
        << "the other year's entry 1 stays";
}

TEST_F(PrimaNota, RefusesATypedNumberAlreadyTakenByAnyEntryOfTheYear) {
    // The number is held by a VAT registration: both sorts of entry share one numbering within the
    // year, so a typed 5 must be refused.
    db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Riva, NProt) VALUES (2024, 5, 'V', 1)"));
    ArticoloPrimaNota a = nuovo({riga(100, "P", "A", "10", "0"), riga(200, "P", "B", "0", "10")}, 5);
    const auto e = regole().Salva(a);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->messaggio,
              QStringLiteral("E'stato forzato un \nN.documento o Codice o N.Articolo contabile\n GIA' ESISTENTE"));
    // The refusal comes before any line is written, so the existing entry 5 does not gain lines
    // that are not its own.
    EXPECT_TRUE(righe(2024, 5).empty());
}

TEST_F(PrimaNota, RenumberingMovesTheLinesAndTheDueDates) {
    const qint32 n = salvaNuovo(8);
    // Due dates are in a separate database and refer to the entry by year and number, so a
    // renumbering has to update them as well as the lines.
    scad->Execute(QStringLiteral("INSERT INTO Scadenze (Anno, Articolo, Conto) VALUES (2024, 8, 'C1')"));
    ArticoloPrimaNota a;
    ASSERT_TRUE(regole().Carica(2024, n, a));
    // Changing the number of a loaded entry makes the save a move: number 8 disappears with its
    // lines, instead of a second entry being added as 9.
    a.NumDoc = 9;
    ASSERT_FALSE(regole().Salva(a).has_value());
    EXPECT_TRUE(righe(2024, 8).empty());
    EXPECT_EQ(righe(2024, 9).size(), 2u);
    EXPECT_FALSE(testata(8, "ID").isValid());
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT Articolo FROM Scadenze")).toInt(), 9);
}

TEST_F(PrimaNota, ADeletedEntrysDueDatesDoNotPassToTheNextEntry) {
    // The entry to delete must have the highest number, because that is the number the next save
    // takes again.
    salvaNuovo();
    const qint32 n = salvaNuovo();
    scad->Execute(QStringLiteral("INSERT INTO Scadenze (Anno, Articolo, Conto, Stato) VALUES (2024, ?, 'C1', '02')"),
                  {n});
    ArticoloPrimaNota a;
    ASSERT_TRUE(regole().Carica(2024, n, a));
    ASSERT_FALSE(regole().Elimina(a).has_value());
    EXPECT_EQ(salvaNuovo(), n);
    // If the due date kept the number of the deleted entry, it would now appear to belong to the
    // new one.
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT COUNT(*) FROM Scadenze WHERE Articolo = ?"), {n}).toInt(), 0);
    EXPECT_EQ(conta(*scad, QStringLiteral("Scadenze")), 1) << "the paid due date itself stays";
}

TEST_F(PrimaNota, ChecksALineBeforeItIsConfirmed) {
    // The other lines hold positions 100 and 200. The third argument of ControllaRiga is the
    // position under which the checked line is already stored, or 0 for a new line: 200 clashes
    // when new but is accepted when it is the line's own.
    const std::vector<RigaPrimaNota> altre = {riga(100, "P", "A", "10", "0"), riga(200, "P", "B", "0", "10")};
    struct Caso {
        const char* nome;
        RigaPrimaNota riga;
        qint32 posiMemorizzata;
        QString messaggio;
    };
    RigaPrimaNota senzaCausale = riga(300, "P", "A", "1", "0");
    senzaCausale.Causale.clear();
    const std::vector<Caso> casi = {
        {"position of another line", riga(200, "P", "A", "1", "0"), 0, QStringLiteral("posizione già esistente")},
        {"its own position", riga(200, "P", "A", "1", "0"), 200, QString()},
        {"no causal", senzaCausale, 0, QStringLiteral("manca causale o conto")},
        {"no account", riga(300, "P", "", "1", "0"), 0, QStringLiteral("manca causale o conto")},
        {"no kind", riga(300, "", "100.010", "1", "0"), 0, QStringLiteral("manca il tipo di conto (C, F o P)")},
        {"blank kind", riga(300, " ", "100.010", "1", "0"), 0, QStringLiteral("manca il tipo di conto (C, F o P)")},
        {"kind other than C, F or P", riga(300, "X", "100.010", "1", "0"), 0,
         QStringLiteral("tipo di conto X non valido: indicare C, F o P")},
        {"supplier with summary account", riga(300, "F", "F1", "1", "0"), 0, QString()},
        {"customer with summary account", riga(300, "C", "C1", "1", "0"), 0, QString()},
        {"customer without summary account", riga(300, "C", "C2", "1", "0"), 0,
         QStringLiteral("sull'anagrafica del cliente/fornitore C2 non è inserito il conto riepilogativo")},
    };
    for (const Caso& c : casi) {
        const auto e = regole().ControllaRiga(c.riga, altre, c.posiMemorizzata);
        // No error is turned into an empty text, so a case with an empty message is one that must
        // be accepted.
        EXPECT_EQ(e ? e->messaggio : QString(), c.messaggio) << c.nome;
    }
}

TEST_F(PrimaNota, ARepeatingCausalProposesTheBalancingAmount) {
    RigaPrimaNota nuova;
    ASSERT_TRUE(regole().PropostaCausaleRipetuta(
        QStringLiteral("G"), {riga(100, "P", "A", "150", "0"), riga(200, "P", "B", "0", "100")}, nuova));
    EXPECT_EQ(nuova.ImpoAvere, M("50"));
    EXPECT_EQ(nuova.Descrizione, QStringLiteral("riga 100"));
    RigaPrimaNota pari;
    // With 1 against 1 nothing is missing, so both amounts stay zero.
    regole().PropostaCausaleRipetuta(QStringLiteral("G"),
                                     {riga(100, "P", "A", "1", "0"), riga(200, "P", "B", "0", "1")}, pari);
    EXPECT_TRUE(pari.ImpoDare.isZero());
    EXPECT_TRUE(pari.ImpoAvere.isZero());
    EXPECT_FALSE(regole().PropostaCausaleRipetuta(QStringLiteral("R"), {}, pari)) << "Incasso does not repeat";
}

// Deleting an entry of a year whose closing entries exist asks first, as its save does: No keeps it, Yes deletes
// it; nobody to ask refuses, told why.
TEST_F(PrimaNota, DeletingAnEntryOfAClosedYearAsksFirst) {
    const qint32 n = salvaNuovo();
    ArticoloPrimaNota a;
    ASSERT_TRUE(regole().Carica(2024, n, a));
    // Added after the entry is saved, because saving in a closed year asks the same question and
    // salvaNuovo has nobody to answer it.
    db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, CREATOINAUTOMATICO) VALUES (2024, 90, "
                               "'2024-12-31', 91)"));
    const QString domanda = QStringLiteral(
        "Le scritture di chiusura dell'anno 2024 sono già state registrate: questa registrazione ne cambia i saldi e "
        "la chiusura dell'anno 2024 dovrà essere eseguita di nuovo.\nRegistro comunque ?");
    auto e = regole().Elimina(a);
    ASSERT_TRUE(e.has_value());
    // With nobody to ask, the message is the question's first line, without the part that asks,
    // followed by the statement that nothing was saved.
    EXPECT_EQ(e->messaggio, domanda.section(u'\n', 0, 0) + QStringLiteral("\nLa registrazione non è stata salvata."));
    QStringList domande;
    bool si = false;
    // The answer is captured by reference, so changing si later changes the reply without
    // installing a new callback.
    regole().setInterlocutore({[&](const QString& d) {
                                   domande << d;
                                   return si;
                               },
                               {}});
    e = regole().Elimina(a);
    ASSERT_TRUE(e.has_value());
    // A No still returns an error, so the caller knows nothing was deleted, but its text is empty
    // because the user has just decided it.
    EXPECT_EQ(e->messaggio, QString());
    EXPECT_EQ(domande, QStringList{domanda});
    // Both lines of the entry must survive the No; the same count drops to 0 after the Yes.
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Movimenti WHERE Anno = 2024 AND NumDoc = ?"), {n}), 2);
    si = true;
    EXPECT_FALSE(regole().Elimina(a).has_value());
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Anno = 2024 AND NumDoc = ?"), {n}), 0);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Movimenti WHERE Anno = 2024 AND NumDoc = ?"), {n}), 0);
}

} // namespace
