// Saving and deleting a payment code without any window: the checks in their order, the header the save writes,
// and the writes under the lock of Pagamento in one transaction.
#include "Contabilita/paymentterms/RegolePagamento.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace paymentterms;

const QString kCrLf = QStringLiteral("\r\n");
// These texts are compared whole with what Controlli returns, line breaks included, so rewording a
// message there means changing it here too.
const QString kNessunaRata =
    QStringLiteral("Non è stata impostata nessuna rata di pagamento\r\nil programma non creerà automaticamente le "
                   "scadenze\r\nproseguo ugualmente");
const QString kPercentuale =
    QStringLiteral("la percentuale delle rate non è uguale a 100:\r\nla differenza per arrivare al 100% verrà "
                   "conteggiata sull'ultima rata\r\nproseguo ugualmente");
const QString kAutomatico =
    QStringLiteral("il programma crea automaticamente la registrazione del pagamento quando si inseriscono le fatture");
// Used as a refusal, whereas the text above it is a notice: an account alone may be saved, an
// account together with instalments may not.
const QString kContoERate = QStringLiteral(
    "Se si impostano 'conto' e 'causale' per 'registrazione automatica pagamento' non bisogna impostare le rate");
const QString kNonAggiorna = QStringLiteral("questo codice pagamento NON aggiorna automaticamente lo scadenzario in "
                                            "fase di registrazione ed emissione fatture");

// Builds an instalment whose description tells it apart when read back: rata(1, "50") gives "50%
// rata 1" and the scratch number 901. Kind 03, one month and end of month are the defaults.
RigaRata rata(int n, const char* perc, const char* tipo = "03", int mesi = 1) {
    RigaRata r;
    r.Rata = n;
    // The parse result is dereferenced unchecked, so perc must be a valid number written with a
    // decimal point.
    r.PercImporto = *Money::parse(QString::fromLatin1(perc));
    r.Tipo = QString::fromLatin1(tipo);
    r.DopoMesi = mesi;
    r.FineMese = true;
    r.num = 900 + n; // a scratch number: the table gives its own
    r.Descrizione = QString::fromLatin1(perc) + QStringLiteral("% rata ") + QString::number(n);
    return r;
}

// A header of the new coding. Tipo, AggiornaScad and CodPagIva start with values that Finale is
// expected to replace, so a value merely passed through would show up as a failure.
Scheda nuova(const QString& cod, const QString& descrizione = QStringLiteral("30 GG FM")) {
    return {{"Cod", cod},   {"NuovaCodifica", true}, {"DescrizioneNuova", descrizione},
            {"Conto", ""},  {"Causale", ""},         {"Descrizione", ""},
            {"Tipo", "01"}, {"AggiornaScad", false}, {"CodPagIva", "IVA"}};
}

// A header of the old coding: the number of due dates is the field NumeroSc, not a list of rows,
// and there is no DescrizioneNuova.
Scheda vecchia(int numeroSc, bool aggiorna = true) {
    return {{"Cod", "V"},        {"NuovaCodifica", false}, {"NumeroSc", numeroSc}, {"AggiornaScad", aggiorna},
            {"Descrizione", ""}, {"Tipo", "03"},           {"CodPagIva", "IVA"},   {"Conto", ""},
            {"Causale", ""}};
}

// Controlli shows nothing itself: it returns the steps the window has to go through, as questions,
// notices and refusals, the refusals of a single field naming that field. An empty list means the
// save may go ahead without a word.
TEST(PaymentCodeChecks, InTheirOrder) {
    using P = Passo;
    // Differs from nuova("C") only in the account, which is enough to bring up the notice on
    // automatic registration.
    Scheda conConto = nuova("C");
    conConto["Conto"] = "100.010";
    Scheda senzaDescrizione = nuova("C", {});
    struct Caso {
        const char* nome;
        Scheda scheda;
        // The shares decide whether the percentage question is asked: three times 33.3333 makes
        // 99.9999 and passes as whole, while 99.98 and 100.0001 both ask.
        std::vector<RigaRata> righe;
        // The lists are compared whole, so the order counts as well. A header with no code and no
        // instalments yields the refusal alone: the missing code ends the checks before the
        // question on instalments. With an account and a row, the notice comes before the refusal.
        std::vector<Passo> attesi;
    } casi[] = {
        {"no code", nuova({}), {}, {{P::Rifiuto, "inserire un codice", "cod"}}},
        {"no instalment", nuova("C"), {}, {{P::Domanda, kNessunaRata, {}}}},
        {"thirds are whole", nuova("C"), {rata(1, "33.3333"), rata(2, "33.3333"), rata(3, "33.3333")}, {}},
        {"99.98 asks", nuova("C"), {rata(1, "50"), rata(2, "49.98")}, {{P::Domanda, kPercentuale, {}}}},
        {"100.0001 asks", nuova("C"), {rata(1, "50"), rata(2, "50.0001")}, {{P::Domanda, kPercentuale, {}}}},
        {"no description", senzaDescrizione, {rata(1, "100")}, {{P::Rifiuto, "manca descrizione", "DescrizioneNuova"}}},
        {"account without instalments", conConto, {}, {{P::Domanda, kNessunaRata, {}}, {P::Avviso, kAutomatico, {}}}},
        {"account with instalments",
         conConto,
         {rata(1, "100")},
         {{P::Avviso, kAutomatico, {}}, {P::Rifiuto, kContoERate, {}}}},
        {"old coding, 10", vecchia(10), {}, {}},
        {"old coding, 0", vecchia(0), {}, {}},
        {"old coding, 11", vecchia(11), {}, {{P::Rifiuto, "numero scad: valore ammesso da 0 a 10", "NumeroSc"}}},
        {"old coding, -1", vecchia(-1), {}, {{P::Rifiuto, "numero scad: valore ammesso da 0 a 10", "NumeroSc"}}},
        {"old coding without due dates", vecchia(2, false), {}, {{P::Avviso, kNonAggiorna, {}}}},
    };
    // The trace names the failing case, and a failed EXPECT lets the remaining cases run.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(RegolePagamento::Controlli(c.scheda, c.righe), c.attesi);
    }
}

TEST(PaymentCodeChecks, WhatTheSaveWritesInTheHeader) {
    // Fixes the three texts Finale receives from its caller: the automatic description for the old
    // coding and the names of the account and of the causale. They are recognisable in the results
    // below.
    const auto finale = [](const Scheda& s, const std::vector<RigaRata>& righe) {
        return RegolePagamento::Finale(s, righe, QStringLiteral("Ri.Ba. 30 gg F.M."), QStringLiteral("Cassa"),
                                       QStringLiteral("Pagamento fattura"));
    };
    // Kinds 01 and 03 differ, so the header gets 05. Having instalments sets AggiornaScad, the
    // typed DescrizioneNuova becomes Descrizione and its own key disappears, CodPagIva is emptied,
    // and the row descriptions are joined with CR LF.
    Scheda f = finale(nuova("C"), {rata(1, "50", "01"), rata(2, "50", "03")});
    EXPECT_EQ(f["Tipo"], "05");
    EXPECT_EQ(f["AggiornaScad"], true);
    EXPECT_EQ(f["Descrizione"], "30 GG FM");
    EXPECT_EQ(f["CodPagIva"], "");
    EXPECT_EQ(f["DescrizioneEstesa"], "50% rata 1\r\n50% rata 2");
    EXPECT_FALSE(f.contains("DescrizioneNuova"));

    // A kind shared by the rows passes to the header as it is.
    f = finale(nuova("C"), {rata(1, "50", "03"), rata(2, "50", "03")});
    EXPECT_EQ(f["Tipo"], "03");

    // With no rows there is no shared kind, so Tipo falls back to 05, and AggiornaScad stays false
    // because there is nothing to put in the due dates.
    f = finale(nuova("C"), {});
    EXPECT_EQ(f["Tipo"], "05");
    EXPECT_EQ(f["AggiornaScad"], false);
    EXPECT_EQ(f["DescrizioneEstesa"], "");

    // With account and causale but no instalments, the extended description tells instead how the
    // payment is registered, code and name side by side.
    Scheda automatico = nuova("C");
    automatico["Conto"] = "100.010";
    automatico["Causale"] = "PAG";
    EXPECT_EQ(finale(automatico, {})["DescrizioneEstesa"],
              "registrando le fatture crea automaticamente\r\nla registrazione contabile del pagamento\r\nconto "
              "100.010 Cassa\r\ncausale PAG Pagamento fattura");

    // In the old coding the rows passed in do not reach the extended description and CodPagIva is
    // kept. An empty Descrizione takes the automatic text.
    f = finale(vecchia(3), {rata(1, "100")});
    EXPECT_EQ(f["DescrizioneEstesa"], "");
    EXPECT_EQ(f["CodPagIva"], "IVA");
    EXPECT_EQ(f["Descrizione"], "Ri.Ba. 30 gg F.M.");
    // A description the user typed wins over the automatic one.
    Scheda propria = vecchia(3);
    propria["Descrizione"] = "MIA";
    EXPECT_EQ(finale(propria, {})["Descrizione"], "MIA");
}

// Runs the rules against a real temporary company. The header write is handed to Salva and Elimina
// as a function, so the tests can count on it, watch it or make it fail.
class PaymentCodeStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The paths must be in place before ApreArchiviDitta, which opens the company's archives
        // from them.
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        ASSERT_TRUE(ge.ApreArchiviDitta());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        regole = std::make_unique<RegolePagamento>(ge, *db);
    }
    void TearDown() override {
        // The rules were built on *db, so they go before the database is closed, and the company's
        // archives are closed last.
        regole.reset();
        db->mClose();
        ge.ChiudeArchiviDitta();
    }

    // The header written as the window's record would be.
    std::function<void()> scriveIntestazione(const Scheda& memorizzata, const Scheda& finale) {
        // The two headers are captured by value, so the function does not depend on the caller's
        // variables when Salva gets to run it.
        return [this, memorizzata, finale] {
            // Deleting under the stored code and inserting under the final one covers the three
            // uses: a new code deletes nothing, a change replaces its row, a rename from RB to
            // RB30 removes RB and writes RB30.
            db->Execute(QStringLiteral("DELETE FROM Pagamento WHERE Cod = ?"), {memorizzata.value("Cod")});
            db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Descrizione, DescrizioneEstesa, Tipo) VALUES (?, "
                                       "?, ?, ?)"),
                        {finale.value("Cod"), finale.value("Descrizione"), finale.value("DescrizioneEstesa"),
                         finale.value("Tipo")});
        };
    }
    // prima is the code as stored, empty for a new one; cod is the code to save. Equal means a
    // change, different a rename. An empty result is success, otherwise it carries the message of
    // the refusal.
    Esito salva(const QString& prima, const QString& cod, const std::vector<RigaRata>& righe) {
        const Scheda memorizzata{{"Cod", prima}};
        const Scheda finale = RegolePagamento::Finale(nuova(cod), righe, {}, {}, {});
        return regole->Salva(memorizzata, finale, righe, scriveIntestazione(memorizzata, finale));
    }
    // Reads the instalments back as "1 50.0000 50% rata 1": number, share with four decimals,
    // description. The row's num is left out because the table chooses it.
    QStringList righe(const QString& cod) {
        QStringList out;
        for (const RigaRata& r : RegolePagamento::LeggeRate(*db, QStringLiteral("Pagamento_r"), cod))
            out << QString::number(r.Rata) + QLatin1Char(' ') + r.PercImporto.toString(4) + QLatin1Char(' ') +
                       r.Descrizione;
        return out;
    }
    // Checks that nothing is left pending after a call: no open transaction, and the lock on
    // Pagamento can be taken again. It matters most after a refusal or an exception.
    void expectReleased() {
        EXPECT_EQ(ge.E().transactionLevel(), 0);
        quendal::TableLock lock(ge, *db, QStringLiteral("Pagamento"));
        EXPECT_TRUE(lock.held());
    }

    testing_support::TempCompany company;
    testing_support::ScriptedDialogs dialogs;
    // Members are destroyed in reverse order, so the rules and the database go before the Globale
    // they refer to.
    Globale ge;
    std::unique_ptr<Mdb> db;
    std::unique_ptr<RegolePagamento> regole;
};

TEST_F(PaymentCodeStore, SaveRenameAndDelete) {
    ASSERT_FALSE(salva({}, "RB", {rata(1, "50"), rata(2, "50", "03", 2)}));
    EXPECT_EQ(righe("RB"), (QStringList{"1 50.0000 50% rata 1", "2 50.0000 50% rata 2"}));
    // The table numbers the rows itself: the scratch numbers never reach it.
    const auto nums = RegolePagamento::LeggeRate(*db, QStringLiteral("Pagamento_r"), QStringLiteral("RB"));
    // rata(1, ...) carries 901, so finding that number in the table would mean it had been copied
    // from memory.
    EXPECT_NE(nums[0].num, 901);
    EXPECT_NE(nums[0].num, nums[1].num);

    // A second code saved with the same scratch numbers does not collide.
    ASSERT_FALSE(salva({}, "BB", {rata(1, "100", "04")}));

    // Changed: the instalments are replaced, not added.
    ASSERT_FALSE(salva("RB", "RB", {rata(1, "100")}));
    EXPECT_EQ(righe("RB"), QStringList{"1 100.0000 100% rata 1"});

    // Renamed: the instalments follow the code.
    ASSERT_FALSE(salva("RB", "RB30", {rata(1, "100")}));
    EXPECT_TRUE(righe("RB").isEmpty());
    EXPECT_EQ(righe("RB30"), QStringList{"1 100.0000 100% rata 1"});

    // Renaming onto a code that already exists is refused with the general "already existing"
    // message, and the instalments of RB30 stay.
    const Esito esistente = salva("RB30", "BB", {rata(1, "100")});
    ASSERT_TRUE(esistente);
    EXPECT_EQ(esistente->messaggio, Globale::MsgGiaEsistente());
    EXPECT_EQ(righe("RB30").size(), 1);

    // The function passed in deletes only the header, so the disappearance of the instalments is
    // the work of Elimina itself. Those of BB must survive.
    ASSERT_FALSE(regole->Elimina({{"Cod", "RB30"}},
                                 [this] { db->Execute(QStringLiteral("DELETE FROM Pagamento WHERE Cod = 'RB30'")); }));
    EXPECT_TRUE(righe("RB30").isEmpty());
    EXPECT_EQ(righe("BB").size(), 1);
    expectReleased();
}

TEST_F(PaymentCodeStore, ACodeInUseIsNeitherRenamedNorDeleted) {
    ASSERT_FALSE(salva({}, "RB", {rata(1, "100")}));
    db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Pagamento) VALUES ('C1', 'Rossi', 'RB')"));
    // A payment code can also be used by another payment code, through CODPAGIVA, and this counts
    // as a use like the customer's.
    db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, CODPAGIVA) VALUES ('X', 'RB')"));
    const QString dove = QStringLiteral("Codice pagamento non si può eliminare o modificare perchè è stato utilizzato "
                                        "in:\r\nClienti\nCodici pagamento (pagamento iva)\n");

    // The rename brings two rows where one is stored, so a count still at 1 shows that the refusal
    // came before the instalments were replaced.
    const Esito rinomina = salva("RB", "RB2", {rata(1, "50"), rata(2, "50")});
    ASSERT_TRUE(rinomina);
    EXPECT_EQ(rinomina->messaggio, dove);
    EXPECT_EQ(righe("RB").size(), 1);

    // Stays false only if the refusal comes before the header deletion is called.
    bool cancellata = false;
    const Esito elimina = regole->Elimina({{"Cod", "RB"}}, [&] { cancellata = true; });
    ASSERT_TRUE(elimina);
    EXPECT_EQ(elimina->messaggio, dove);
    EXPECT_FALSE(cancellata);
    EXPECT_EQ(righe("RB").size(), 1);
    expectReleased();
}

TEST_F(PaymentCodeStore, AFailedHeaderWriteLeavesTheInstalmentsAsTheyWere) {
    ASSERT_FALSE(salva({}, "RB", {rata(1, "100")}));
    const std::vector<RigaRata> nuove{rata(1, "30"), rata(2, "70")};
    // The function fails in place of the header write. The exception must reach the caller, and
    // the transaction must bring back the single stored row whatever had already been written.
    EXPECT_THROW(regole->Salva({{"Cod", "RB"}}, RegolePagamento::Finale(nuova("RB"), nuove, {}, {}, {}), nuove,
                               [] { throw std::runtime_error("disco pieno"); }),
                 std::runtime_error);
    EXPECT_EQ(righe("RB"), QStringList{"1 100.0000 100% rata 1"});
    expectReleased();

    // The same for a deletion: if the header cannot be deleted, its instalments must still be
    // there.
    EXPECT_THROW(regole->Elimina({{"Cod", "RB"}}, [] { throw std::runtime_error("disco pieno"); }), std::runtime_error);
    EXPECT_EQ(righe("RB").size(), 1);
    expectReleased();
}

} // namespace
