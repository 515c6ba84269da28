// An unpaid Ri.Ba. registered on a company: a new open due date of the party and its charge-back entry, together.
#include "Contabilita/bankfiles/RegoleInsoluti.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"

namespace {

using namespace ledger_test;
using bankfiles::RegoleInsoluti;

// Starts a test with customers C1 and C2, supplier F1, causal IN, counter account BANCA and a full
// set of settings for both sides, so a test need change only what it is about. C1 and F1 name a
// summary account in Conto; C2 has none.
class Insoluti : public LedgerFixture {
protected:
    // The base set-up has to come first: the inserts below already go through db.
    void SetUp() override {
        LedgerFixture::SetUp();
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C1', 'Rossi', 'CLI')"));
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C2', 'Senza conto')"));
        db->Execute(QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('F1', 'Verdi', 'FOR')"));
        db->Execute(QStringLiteral("INSERT INTO Causali (Cod, Descrizione) VALUES ('IN', 'Insoluto')"));
        db->Execute(QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('BANCA', 'Banca c/c', 'P')"));
        // Written in small letters while the causal is stored as IN: the settings test relies on
        // this to see the code turned into capitals.
        config(QStringLiteral("CausalePagScad4C"), QStringLiteral("in"));
        config(QStringLiteral("ContropartitaPagScad4C"), QStringLiteral("BANCA"));
        config(QStringLiteral("RegistrazioneContabilePagScad4C"), QStringLiteral("1"));
        config(QStringLiteral("CausalePagScad4F"), QStringLiteral("IN"));
        config(QStringLiteral("ContropartitaPagScad4F"), QStringLiteral("BANCA"));
        config(QStringLiteral("RegistrazioneContabilePagScad4F"), QStringLiteral("1"));
    }
    // A new registration for `parte`, dated in the working year, for `importo`.
    duedates::Scadenza nuovo(RegoleInsoluti& r, const char* cfp, const char* parte, const char* importo = "250") {
        // The side is chosen before Nuovo, because Nuovo accepts a code only among parties of that
        // kind: F1 is refused while customers are chosen.
        r.ImpostaLato(QString::fromLatin1(cfp));
        duedates::Scadenza s;
        // An Esito holds a refusal, so false means accepted. EXPECT is used because the ASSERT
        // macros return without a value and cannot stand in a function that returns a Scadenza.
        EXPECT_FALSE(r.Nuovo(QString::fromLatin1(parte), s));
        // Nuovo dates the row today; the fixed day keeps the entry in 2024, the year the tests
        // pass to righe() and expectBalanced().
        s.Dt = QDate(2024, 6, 10).startOfDay();
        s.ImportoE = M(importo);
        return s;
    }
    // Counts in scad, where the due dates are; the journal tables are counted in db, so a test
    // that nothing was written has to look at both.
    int scadenze() { return conta(*scad, QStringLiteral("Scadenze")); }
};

// ImpostaLato loads causal, counter account and box for one side; the second call has to replace
// what the first one loaded, not add to it.
TEST_F(Insoluti, SettingsFollowThePartyKind) {
    RegoleInsoluti r(ge);
    r.ImpostaLato(QStringLiteral("C"));
    EXPECT_EQ(r.Causale, QStringLiteral("IN")); // read in capitals
    EXPECT_EQ(r.Contropartita, QStringLiteral("BANCA"));
    EXPECT_TRUE(r.RegistrazioneContabile);

    config(QStringLiteral("CausalePagScad4F"), QStringLiteral("XX")); // gone from the causals: dropped
    // Neither empty nor a plain 0, yet the box must read as off: a text being present is not
    // enough to tick it.
    config(QStringLiteral("RegistrazioneContabilePagScad4F"), QStringLiteral("0.4"));
    r.ImpostaLato(QStringLiteral("F"));
    EXPECT_EQ(r.Causale, QString());
    EXPECT_EQ(r.Contropartita, QStringLiteral("BANCA"));
    EXPECT_FALSE(r.RegistrazioneContabile);
    EXPECT_EQ(platform::IniFile(ge.dbx).read(QStringLiteral("config"), QStringLiteral("CausalePagScad4F")),
              QStringLiteral("XX")); // kept until the field is left

    // The save methods take the members as they stand now and write them under the keys of the
    // side chosen last, here F.
    r.Causale = QStringLiteral("IN");
    r.RegistrazioneContabile = true;
    r.SalvaCausale();
    r.SalvaRegistrazione();
    EXPECT_EQ(platform::IniFile(ge.dbx).read(QStringLiteral("config"), QStringLiteral("CausalePagScad4F")),
              QStringLiteral("IN"));
    EXPECT_EQ(platform::IniFile(ge.dbx).read(QStringLiteral("config"), QStringLiteral("RegistrazioneContabilePagScad4F")),
              QStringLiteral("1"));
}

TEST_F(Insoluti, NewRegistrationIsPrefilled) {
    RegoleInsoluti r(ge);
    r.ImpostaLato(QStringLiteral("C"));
    duedates::Scadenza s;
    for (const char* parte : {"", "F1"}) // none, a supplier's code while customers are chosen
        EXPECT_EQ(r.Nuovo(QString::fromLatin1(parte), s)->messaggio,
                  QStringLiteral("impostare un codice cliente o fornitore"))
            << parte;
    ASSERT_FALSE(r.Nuovo(QStringLiteral("C1"), s));
    // Joined so that one comparison covers four fields: kind C, account C1, then 0101 from Tipo
    // and Stato together.
    EXPECT_EQ(s.CFP + s.Conto + s.Tipo + s.Stato, QStringLiteral("CC10101"));
    EXPECT_EQ(s.Dt.date(), QDate::currentDate());
    // Both fields are expected to be 1: 1 * 10 + 1 = 11.
    EXPECT_EQ(s.PrimaScad * 10 + s.Ultimascad, 11);
    EXPECT_EQ(s.Descrizione, QStringLiteral("Insoluto fatt. ..."));
    EXPECT_EQ(r.DescrizioneCont, QStringLiteral("Insoluto fatt. ..."));
    EXPECT_EQ(r.Titolo(QStringLiteral("C1")), QStringLiteral("C C1 Rossi"));
    // As much as the journal lines hold: 64 characters.
    r.CopiaDescrizione(QStringLiteral("Insoluto fattura 123 del 31/01/2024 ricevuta 4"));
    // These 46 characters fit and are copied whole; the 70 below are cut to 64.
    EXPECT_EQ(r.DescrizioneCont, QStringLiteral("Insoluto fattura 123 del 31/01/2024 ricevuta 4"));
    EXPECT_EQ(r.LunghezzaDescrizione(), 64);
    r.CopiaDescrizione(QString(70, u'x'));
    EXPECT_EQ(r.DescrizioneCont, QString(64, u'x'));
}

// The customer is debited and the counter account credited; a supplier the other way round.
TEST_F(Insoluti, DueDateAndChargeBackEntryTogether) {
    // Both sides go through the same checks. In testata the debited party stands before the slash
    // and the credited one after it: CC1/PBANCA is C + C1 against P + BANCA.
    struct Case {
        const char *cfp, *parte;
        const char *testata; // CFP Conto / CfpA ContoA
        bool partitaInDare;
    } cases[] = {
        {"C", "C1", "CC1/PBANCA", true},
        {"F", "F1", "PBANCA/FF1", false},
    };
    // Expected number of the entry. The database lives for the whole test, so the two cases get 1
    // and 2 although each has its own RegoleInsoluti.
    qint32 atteso = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cfp);
        RegoleInsoluti r(ge);
        duedates::Scadenza s = nuovo(r, c.cfp, c.parte);
        s.Conto = QStringLiteral("altro"); // the due date still goes to the party of the entry
        ++atteso;
        ASSERT_FALSE(r.Registra(s));
        // The report has a line for the due date and one for the entry, parted by CRLF, and ends
        // with the number that Articolo() returns too.
        EXPECT_EQ(r.Registrato(), QStringLiteral("- insoluto inserito in scadenzario\r\n- Creato articolo contabile ") +
                                      QString::number(atteso));
        EXPECT_EQ(r.Articolo(), atteso);
        // Looked up by the number the registration got. For the customer the joined text is
        // CC10101Insoluto fatt. ..., so nothing of the "altro" set above may be left.
        EXPECT_EQ(valore(*scad, QStringLiteral("SELECT CFP || Conto || Tipo || Stato || Descrizione FROM Scadenze "
                                               "WHERE Numero = ?"),
                         {r.Numero()})
                      .toString(),
                  QString::fromLatin1(c.cfp) + QString::fromLatin1(c.parte) + QStringLiteral("0101Insoluto fatt. ..."));
        // Dates stored as dates, as every other writer stores them.
        EXPECT_EQ(valore(*scad, QStringLiteral("SELECT CAST(Dt AS TEXT) FROM Scadenze WHERE Numero = ?"), {r.Numero()})
                      .toString(),
                  QStringLiteral("2024-06-10"));
        // The cast shows the column as text, so a time stored along with the date would make the
        // comparison fail.
        EXPECT_EQ(
            valore(*db, QStringLiteral("SELECT CAST(Dt AS TEXT) FROM Articoli WHERE NumDoc = ?"), {atteso}).toString(),
            QStringLiteral("2024-06-10"));
        EXPECT_EQ(valore(*scad, QStringLiteral("SELECT ImportoE FROM Scadenze WHERE Numero = ?"), {r.Numero()})
                      .value<Money>(),
                  M("250"));
        // this-> is needed because the local variable has the name of the fixture's method. The
        // size is asserted next, since both rows are then read by index.
        const std::vector<Riga> righe = this->righe(2024, atteso);
        ASSERT_EQ(righe.size(), 2u);
        EXPECT_EQ(righe[0].posi, 100);
        EXPECT_EQ(righe[0].conto, QString::fromLatin1(c.parte));
        // The amount stands on one side and a zero Money on the other: for C1 250 in dare, for F1
        // 250 in avere.
        EXPECT_EQ(righe[0].dare, c.partitaInDare ? M("250") : Money());
        EXPECT_EQ(righe[0].avere, c.partitaInDare ? Money() : M("250"));
        EXPECT_EQ(righe[0].contoControp, QStringLiteral("BANCA"));
        EXPECT_EQ(righe[1].posi, 200);
        // The second line mirrors the first: BANCA is its own account and the party its counter
        // account, so for C1 the four fields give PBANCACC1.
        EXPECT_EQ(righe[1].cfp + righe[1].conto + righe[1].cfpControp + righe[1].contoControp,
                  QStringLiteral("PBANCA") + QString::fromLatin1(c.cfp) + QString::fromLatin1(c.parte));
        EXPECT_EQ(righe[1].causale, QStringLiteral("IN"));
        EXPECT_EQ(righe[1].descrizione, QStringLiteral("Insoluto fatt. ..."));
        expectBalanced(2024, atteso);
        // For the customer the whole text is CC1/PBANCA22, where the closing 22 is
        // CREATOINAUTOMATICO.
        EXPECT_EQ(valore(*db,
                         QStringLiteral("SELECT CFP || Conto || '/' || CfpA || ContoA || CREATOINAUTOMATICO FROM "
                                        "Articoli WHERE NumDoc = ?"),
                         {atteso})
                      .toString(),
                  QString::fromLatin1(c.testata) + QStringLiteral("22"));
        // Ready for the next one: box ticked, journal description empty.
        EXPECT_TRUE(r.RegistrazioneContabile);
        EXPECT_TRUE(r.DescrizioneCont.isEmpty());
    }
}

// With the box off, what only an entry needs is not asked for: C2 has no summary account and the
// counter account is empty. The amount of -15 shows that a negative one is accepted too.
TEST_F(Insoluti, WithoutTheBoxOnlyTheDueDate) {
    RegoleInsoluti r(ge);
    duedates::Scadenza s = nuovo(r, "C", "C2", "-15");
    r.RegistrazioneContabile = false;
    r.Contropartita.clear();
    ASSERT_FALSE(r.Registra(s));
    EXPECT_EQ(r.Registrato(), QStringLiteral("- insoluto inserito in scadenzario"));
    // 0 stands for no entry created.
    EXPECT_EQ(r.Articolo(), 0);
    EXPECT_EQ(scadenze(), 1);
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 0);
}

TEST_F(Insoluti, RefusedBeforeAnythingIsWritten) {
    // A case takes a prefilled registration and breaks one thing in it, or picks a party that is
    // itself the obstacle, such as C2.
    struct Case {
        const char* nome;
        std::function<void(RegoleInsoluti&, duedates::Scadenza&)> cambia;
        const char* messaggio;
        // Last and with a default, so that a case on C1 can leave it out.
        const char* parte = "C1";
    } cases[] = {
        {"no amount", [](RegoleInsoluti&, duedates::Scadenza& s) { s.ImportoE = Money(); }, "manca importo, tipo, stato"},
        {"no state", [](RegoleInsoluti&, duedates::Scadenza& s) { s.Stato.clear(); }, "manca importo, tipo, stato"},
        {"no journal description", [](RegoleInsoluti& r, duedates::Scadenza&) { r.DescrizioneCont = QStringLiteral(" "); },
         "Manca la descrizione contabile"},
        {"no counter account", [](RegoleInsoluti& r, duedates::Scadenza&) { r.Contropartita.clear(); },
         "manca contropartita"},
        {"no causal", [](RegoleInsoluti& r, duedates::Scadenza&) { r.Causale.clear(); }, "manca causale"},
        {"no summary account", [](RegoleInsoluti&, duedates::Scadenza&) {},
         "sull'anagrafica del cliente/fornitore C2 non è inserito il conto riepilogativo", "C2"},
        {"party gone meanwhile",
         [this](RegoleInsoluti&, duedates::Scadenza&) {
             // Runs after Nuovo has accepted C3, so the check has to look the party up again and
             // not trust the prefilling.
             db->Execute(QStringLiteral("DELETE FROM Clienti WHERE Cod = 'C3'"));
         },
         "impostare un codice cliente o fornitore", "C3"},
    };
    // Inserted once for the whole table and deleted by the last case: a case added after that one
    // cannot use C3.
    db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C3', 'Bianchi', 'CLI')"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        RegoleInsoluti r(ge);
        duedates::Scadenza s = nuovo(r, "C", c.parte);
        c.cambia(r, s);
        const quendal::Esito controllo = r.Controlla(s);
        // ASSERT, because the next line dereferences the Esito, which is empty when the
        // registration is accepted.
        ASSERT_TRUE(controllo);
        EXPECT_EQ(controllo->messaggio, QString::fromUtf8(c.messaggio));
        const quendal::Esito registrazione = r.Registra(s);
        ASSERT_TRUE(registrazione) << "the save checks again";
        EXPECT_EQ(registrazione->messaggio, QString::fromUtf8(c.messaggio));
    }
    // Counted once after the loop, so a row left behind by an earlier case is still found.
    EXPECT_EQ(scadenze(), 0);
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 0);
}

TEST_F(Insoluti, FailureWhilePostingLeavesNoDueDate) {
    // Makes the insert of the entry header fail although the checks have passed, so the error
    // comes in the middle of Registra.
    db->Execute(QStringLiteral("CREATE TRIGGER Rifiuta BEFORE INSERT ON Articoli BEGIN SELECT RAISE(ABORT, 'disco "
                               "pieno'); END"));
    RegoleInsoluti r(ge);
    duedates::Scadenza s = nuovo(r, "C", "C1");
    // The dialog has to be announced before Registra, since the trigger's text is shown while the
    // save is still running.
    dialogs.expectMessage(QStringLiteral("disco pieno"));
    const quendal::Esito rifiuto = r.Registra(s);
    ASSERT_TRUE(rifiuto);
    EXPECT_TRUE(rifiuto->messaggio.startsWith(QStringLiteral("insoluto non registrato")))
        << rifiuto->messaggio.toStdString();
    // Due date and entry are written through two different database objects, so each side is
    // checked for a half left behind.
    EXPECT_EQ(scadenze(), 0);
    EXPECT_EQ(conta(*db, QStringLiteral("Movimenti")), 0);
    EXPECT_EQ(r.DescrizioneCont, QStringLiteral("Insoluto fatt. ...")); // the registration stays as typed
}

} // namespace
