// The code-table windows as a user works them: opened from the menu, a record started, typed, saved, opened again,
// changed and deleted, and the refusals of the rules shown with their exact texts.
#include "Contabilita/codetables/FinestraCodici.h"
#include "Contabilita/codetables/TabelleCodici.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"

#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/TableLock.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Money.h"

#include "OCX/Grid/Grid.h"
#include "testing/WindowDriver.h"
#include <QLabel>
#include <QPushButton>

namespace {

using codetables::FinestraCodici;
using platform::Answer;
using shell_test::ShellTest;

// The whole text, line breaks included, since one test compares it with the message exactly as
// shown.
const QString kGiaEsistente =
    QStringLiteral("E'stato forzato un \nN.documento o Codice o N.Articolo contabile\n GIA' ESISTENTE");

// Works the windows through their controls and uses `db`, a connection of its own, to plant rows
// beforehand and to read what was really stored. A test can thus tell what the window shows from
// what the table holds.
class CodeTableWindow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    }
    void TearDown() override {
        // Closed before the base fixture takes down the program state it was opened from.
        db->mClose();
        ShellTest::TearDown();
    }

    // Gives nullptr when the window did not open or is of another class, so callers assert on the
    // result before using it.
    FinestraCodici* apre(const char* voce, const char* finestra) {
        general->Clicca(QString::fromLatin1(voce));
        QCoreApplication::processEvents();
        return dynamic_cast<FinestraCodici*>(ge.FormAperta(QString::fromLatin1(finestra)));
    }
    // Types into a field as the user does: the field's own entry, letters one by one.
    void digita(FinestraCodici* f, const char* colonna, const QString& testo) {
        testing_support::type(f->campo(QString::fromLatin1(colonna)), testo, testing_support::Leave::Stay);
    }
    QVariant campo(FinestraCodici* f, const char* colonna) {
        return shell::valoreCampo(f->campo(QString::fromLatin1(colonna)));
    }
    void clicca(FinestraCodici* f, const char* pulsante) { testing_support::click(f, pulsante); }
    // Puts the code in the look-up field of tab 0 and presses the open button. The record may
    // still be refused, so callers that depend on it check aperto() or its contents.
    void apriCodice(FinestraCodici* f, const QString& codice) {
        shell::impostaValoreCampo(f->Rt1(), codice);
        clicca(f, "apri");
    }
    // The table's rows as "Cod|col|col".
    QStringList righe(const QString& sql) {
        auto rs = db->OpenRecordSet(sql, true);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList valori;
            for (int i = 0; i < rs->mFields().Count(); ++i)
                valori << rs->mFields().Item(i).Value().toString();
            out << valori.join(u'|');
        }
        rs->mClose();
        return out;
    }
    // Both conditions are needed: the data panel is shown and its tab is the current one.
    // isVisibleTo() asks relative to the window, so the answer does not depend on the window
    // itself being on screen.
    bool aperto(FinestraCodici* f) { return f->SSTab2()->isVisibleTo(f) && f->SSTab1()->currentIndex() == 1; }
    QString pagina(FinestraCodici* f) { return f->SSTab1()->tabText(1); }

    std::unique_ptr<Mdb> db;
};

TEST_F(CodeTableWindow, EveryTableOpensFromItsMenuEntryIdle) {
    // Menu entry and window name are listed apart because one does not follow from the other:
    // ApreAspetto opens CodiciAspetto, and some entries begin with a small letter.
    const struct {
        const char* voce;
        const char* finestra;
    } voci[] = {
        {"ApreGruppiMag2", "GruppiMag2"},
        {"ApreGruppiMag", "GruppiMag"},
        {"apreCategorieMag", "CategorieMag"},
        {"apreCategorieMag2", "CategorieMag2"},
        {"ApreMagazzini", "Magazzini"},
        {"ApreAspetto", "CodiciAspetto"},
        {"ApreCausaliTrasporto", "CodiciCausaliTrasporto"},
        {"AprePorto", "CodiciPorto"},
        {"ApreVettori", "Vettori"},
        {"ApreRitenute", "Ritenute"},
        {"ApreAgenti", "Agenti"},
        {"ApreCategorie", "Categorie"},
        {"ApreCausaliMag", "CausaliMag"},
        {"ApreCategorieCespiti", "CategorieCespiti"},
    };
    for (const auto& v : voci) {
        // Names the menu entry in a failure, which the loop would otherwise hide.
        SCOPED_TRACE(v.voce);
        EXPECT_TRUE(general->voce(QString::fromLatin1(v.voce))->isEnabled());
        FinestraCodici* f = apre(v.voce, v.finestra);
        ASSERT_NE(f, nullptr);
        // The look-up result is used without a null check, so a name in the list above must exist
        // in tabelleCodici().
        EXPECT_EQ(f->windowTitle(), codetables::tabellaCodici(QString::fromLatin1(v.finestra))->caption);
        EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
        // Idle means that the data tab cannot be chosen, has no caption and shows no panel.
        EXPECT_FALSE(f->SSTab1()->isTabEnabled(1));
        EXPECT_TRUE(pagina(f).isEmpty());
        EXPECT_FALSE(f->SSTab2()->isVisibleTo(f));
        // The window sits inside a parent widget, and it is the parent that is closed. Doing so on
        // each pass lets the check after the loop expect no open window.
        f->parentWidget()->close();
    }
    EXPECT_TRUE(finestre().isEmpty());
}

// Follows one record through its life: G1 is created, changed, renamed to G2 and deleted, with the
// table read after each step. The steps build on one another, so their order matters.
TEST_F(CodeTableWindow, ACodeIsCreatedChangedAndDeleted) {
    FinestraCodici* f = apre("ApreGruppiMag2", "GruppiMag2");
    ASSERT_NE(f, nullptr);
    clicca(f, "Nuovo");
    EXPECT_TRUE(aperto(f));
    EXPECT_EQ(pagina(f), QStringLiteral("nuovo gruppo"));
    EXPECT_TRUE(campo(f, "Cod").toString().isEmpty());
    // Typed in lower case on purpose: the message and the stored row must both show G1.
    digita(f, "Cod", QStringLiteral("g1"));
    digita(f, "Descrizione", QStringLiteral("Gruppo uno"));
    // The answer is queued before the click, because the message appears while the click is still
    // being handled.
    dialogs.expectMessage(QStringLiteral("Cod G1 memorizzato"));
    clicca(f, "Conferma");
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Cod G1 memorizzato"));
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Descrizione FROM GruppiMag2")),
              QStringList{QStringLiteral("G1|Gruppo uno")})
        << "the code in capitals";
    EXPECT_FALSE(aperto(f));
    // After saving, the window is idle again with the saved code in its look-up field, ready to be
    // reopened.
    EXPECT_EQ(shell::valoreCampo(f->Rt1()).toString(), QStringLiteral("G1"));
    EXPECT_EQ(f->Elenco()->RecordCount(), 1) << "the grid shows the new code";

    // Chosen again in the grid, changed.
    f->Elenco()->DblClickAuto(1);
    ASSERT_TRUE(aperto(f));
    EXPECT_EQ(pagina(f), QStringLiteral("gruppo G1"));
    EXPECT_EQ(campo(f, "Descrizione").toString(), QStringLiteral("Gruppo uno"));
    digita(f, "Descrizione", QStringLiteral("Gruppo primo"));
    dialogs.expectMessage(QStringLiteral("Cod G1 memorizzato"));
    clicca(f, "Conferma");
    // Still a single row: confirming a reopened record updates it and adds none.
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Descrizione FROM GruppiMag2")),
              QStringList{QStringLiteral("G1|Gruppo primo")});

    // Renamed to a free code while used nowhere.
    apriCodice(f, QStringLiteral("G1"));
    digita(f, "Cod", QStringLiteral("G2"));
    dialogs.expectMessage(QStringLiteral("Cod G2 memorizzato"));
    clicca(f, "Conferma");
    // Only G2 is left, so the rename changed the row itself and did not store a second one beside
    // it.
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod FROM GruppiMag2")), QStringList{QStringLiteral("G2")});

    apriCodice(f, QStringLiteral("G2"));
    // Answering No must leave both the open record and its row as they were; the same button is
    // then pressed again with Yes.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::No);
    clicca(f, "Elimina");
    EXPECT_TRUE(aperto(f));
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod FROM GruppiMag2")).size(), 1);
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod G2 eliminato"));
    clicca(f, "Elimina");
    EXPECT_TRUE(righe(QStringLiteral("SELECT Cod FROM GruppiMag2")).isEmpty());
    EXPECT_FALSE(aperto(f));
    // Deleting empties the look-up field, unlike saving, which leaves the code there.
    EXPECT_TRUE(shell::valoreCampo(f->Rt1()).toString().isEmpty());
    EXPECT_EQ(f->Elenco()->RecordCount(), 0);

    // A record never confirmed: nothing to delete, and the message says so.
    clicca(f, "Nuovo");
    // The question is asked even though nothing was stored; only the closing message differs.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("nessun codice eliminato"));
    clicca(f, "Elimina");
    // The expectation above gives just the beginning of the text; this line checks the full
    // wording.
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("nessun codice eliminato: la scheda non era ancora memorizzata"));
    EXPECT_FALSE(aperto(f));
}

// Goes through the refusals shared by the plain tables, on one open window. After each refusal the
// record must still be open, since the next step goes on from what was typed.
TEST_F(CodeTableWindow, TakenEmptyAndInUseCodesAreRefusedWithTheRecordKept) {
    db->Execute(QStringLiteral("INSERT INTO GruppiMag2 (Cod, Descrizione) VALUES ('A', 'usato'), ('B', 'libero')"));
    // An article that names group A is what makes A count as used; B stays free.
    db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod, GruppoMag2) VALUES ('ART1', 'A')"));
    FinestraCodici* f = apre("ApreGruppiMag2", "GruppiMag2");
    ASSERT_NE(f, nullptr);

    clicca(f, "Nuovo");
    // The new record is confirmed untouched, so the empty code is the first thing refused.
    dialogs.expectMessage(QStringLiteral("inserire un codice"));
    clicca(f, "Conferma");
    EXPECT_TRUE(aperto(f));

    // A small b becomes B in the field and so meets the existing code.
    digita(f, "Cod", QStringLiteral("b"));
    digita(f, "Descrizione", QStringLiteral("doppio"));
    dialogs.expectMessage(kGiaEsistente);
    clicca(f, "Conferma");
    EXPECT_EQ(dialogs.texts().last(), kGiaEsistente);
    EXPECT_TRUE(aperto(f));
    EXPECT_EQ(campo(f, "Descrizione").toString(), QStringLiteral("doppio")) << "the typed values stay";
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Descrizione FROM GruppiMag2 ORDER BY Cod")),
              (QStringList{QStringLiteral("A|usato"), QStringLiteral("B|libero")}));

    // Leaving the data tab asks first; No keeps the record.
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::No);
    // Choosing tab 0 in code asks the same question as a user's click would. After No the window
    // must be back on tab 1, which aperto() checks.
    f->SSTab1()->setCurrentIndex(0);
    EXPECT_TRUE(aperto(f));
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
    f->SSTab1()->setCurrentIndex(0);
    EXPECT_FALSE(aperto(f));

    const QString usato = QStringLiteral(
        "Gruppo 2 prodotti non si può eliminare o modificare perchè è stato utilizzato in:\r\nProdotti\n");
    apriCodice(f, QStringLiteral("A"));
    // Renaming A is refused because an article uses it, although Z is free.
    digita(f, "Cod", QStringLiteral("Z"));
    dialogs.expectMessage(usato);
    clicca(f, "Conferma");
    EXPECT_TRUE(aperto(f));
    // The code field still shows Z here, yet the refusal is the one for A: deletion goes by the
    // stored code and not by the typed one.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(usato);
    clicca(f, "Elimina");
    EXPECT_TRUE(aperto(f));
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod FROM GruppiMag2 ORDER BY Cod")),
              (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    // A description alone can change.
    digita(f, "Cod", QStringLiteral("A"));
    digita(f, "Descrizione", QStringLiteral("sempre usato"));
    dialogs.expectMessage(QStringLiteral("Cod A memorizzato"));
    clicca(f, "Conferma");
    EXPECT_EQ(righe(QStringLiteral("SELECT Descrizione FROM GruppiMag2 WHERE Cod = 'A'")),
              QStringList{QStringLiteral("sempre usato")});

    // Closing with a record open asks the same question; No keeps the window.
    apriCodice(f, QStringLiteral("B"));
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::No);
    // Closing the parent is refused while the answer is No, and the window list still names
    // GruppiMag2.
    f->parentWidget()->close();
    EXPECT_EQ(finestre(), QStringList{QStringLiteral("GruppiMag2")});
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
    f->parentWidget()->close();
    EXPECT_TRUE(finestre().isEmpty());
}

TEST_F(CodeTableWindow, AnErrorWhileSavingLeavesNoLockAndTheRecordOpen) {
    // Makes the database itself refuse one particular code, so the error strikes at the insert,
    // after the rules have let the record through. Other codes are not touched by the trigger.
    db->Execute(QStringLiteral("CREATE TRIGGER Rifiuta BEFORE INSERT ON GruppiMag2 WHEN NEW.Cod = 'ERR' "
                               "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));
    FinestraCodici* f = apre("ApreGruppiMag2", "GruppiMag2");
    ASSERT_NE(f, nullptr);
    clicca(f, "Nuovo");
    digita(f, "Cod", QStringLiteral("ERR"));
    dialogs.expectMessage(QStringLiteral("rifiutato")); // the database library's error window
    // Called directly and not through a click: the exception has to reach EXPECT_THROW, and Qt
    // does not support exceptions passing through its signal and event handling.
    EXPECT_THROW(f->Conferma_Click(), corvasto::DbError);
    // Level 0 means that the failed save left no transaction open.
    EXPECT_EQ(ge.E().transactionLevel(), 0);
    {
        // Taking the table's lock succeeds only if the failed save gave it up. The inner block
        // ends this lock before the window saves again below.
        quendal::TableLock lock(ge, *db, QStringLiteral("GruppiMag2"));
        EXPECT_TRUE(lock.held()) << "the table lock was released";
    }
    EXPECT_TRUE(aperto(f));
    EXPECT_TRUE(righe(QStringLiteral("SELECT Cod FROM GruppiMag2")).isEmpty());

    // The window goes on working.
    digita(f, "Cod", QStringLiteral("OK"));
    dialogs.expectMessage(QStringLiteral("Cod OK memorizzato"));
    clicca(f, "Conferma");
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod FROM GruppiMag2")), QStringList{QStringLiteral("OK")});
}

TEST_F(CodeTableWindow, WithholdingKindsKeepRateCausalAndAccount) {
    // One causal and one account that the look-up sources accept, and one of each that they leave
    // out: RIT and 120.040 against 1A and 110.010.
    db->Execute(QStringLiteral("INSERT INTO Causali (Cod, Descrizione) VALUES ('RIT', 'Ritenuta'), ('1A', 'Iva')"));
    db->Execute(QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('120.040', 'Crediti', 'P'), "
                               "('110.010', 'Clienti', 'C')"));
    FinestraCodici* f = apre("ApreRitenute", "Ritenute");
    ASSERT_NE(f, nullptr);
    clicca(f, "Nuovo");
    EXPECT_EQ(pagina(f), QStringLiteral("nuova categoria"));
    digita(f, "Cod", QStringLiteral("r4"));
    digita(f, "Descrizione", QStringLiteral("Ritenuta su appalti"));
    // Typed with a decimal comma; printf in the query below turns the stored rate into fixed text,
    // 4.50, for the comparison.
    digita(f, "Perc", QStringLiteral("4,5"));
    dialogs.expectMessage(QStringLiteral("Cod R4 memorizzato"));
    clicca(f, "Conferma");
    EXPECT_EQ(righe(QStringLiteral(
                  "SELECT Cod, Descrizione, printf('%.2f', Perc), Causale, Conto FROM Ritenute WHERE Cod = 'R4'")),
              QStringList{QStringLiteral("R4|Ritenuta su appalti|4.50||")})
        << "causal and account may stay empty";

    apriCodice(f, QStringLiteral("R4"));
    EXPECT_EQ(pagina(f), QStringLiteral("categoria R4"));
    // campo() gives a general control; the cast reaches the look-up's description label, where a
    // code outside its source shows as NON ESISTE.
    auto* causale = qobject_cast<Rt*>(f->campo(QStringLiteral("Causale")));
    auto* conto = qobject_cast<Rt*>(f->campo(QStringLiteral("Conto")));
    // '1A' lies between '1' and '9' in text order, so the field's source does not contain it
    // although the causal exists.
    causale->setValue(QStringLiteral("1A"));
    EXPECT_EQ(causale->Descrizione()->text(), QStringLiteral("NON ESISTE")) << "VAT register causals are not offered";
    causale->setValue(QStringLiteral("RIT"));
    EXPECT_EQ(causale->Descrizione()->text(), QStringLiteral("Ritenuta"));
    // This account has CFP 'C' and the source asks for 'P', so it too exists but is not found.
    conto->setValue(QStringLiteral("110.010"));
    EXPECT_EQ(conto->Descrizione()->text(), QStringLiteral("NON ESISTE")) << "customer accounts are not offered";
    conto->setValue(QStringLiteral("120.040"));
    EXPECT_EQ(conto->Descrizione()->text(), QStringLiteral("Crediti"));
    dialogs.expectMessage(QStringLiteral("Cod R4 memorizzato"));
    clicca(f, "Conferma");
    EXPECT_EQ(righe(QStringLiteral("SELECT Causale, Conto FROM Ritenute WHERE Cod = 'R4'")),
              QStringList{QStringLiteral("RIT|120.040")});

    // Reopened to see that the account comes back from the table into its field, and then deleted
    // while both look-up fields are filled.
    apriCodice(f, QStringLiteral("R4"));
    EXPECT_EQ(campo(f, "Conto").toString(), QStringLiteral("120.040"));
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod R4 eliminato"));
    clicca(f, "Elimina");
    EXPECT_TRUE(righe(QStringLiteral("SELECT Cod FROM Ritenute WHERE Cod = 'R4'")).isEmpty());
}

TEST_F(CodeTableWindow, AgentsKeepNameAndCommissionAndLinkTheirPrint) {
    // Comes before the window opens, because the constructor decides there and then whether the
    // link is enabled.
    registra(QStringLiteral("StProvvigioniAgenti"));
    FinestraCodici* f = apre("ApreAgenti", "Agenti");
    ASSERT_NE(f, nullptr);
    clicca(f, "Nuovo");
    EXPECT_EQ(pagina(f), QStringLiteral("nuovo agente"));
    digita(f, "Cod", QStringLiteral("ag1"));
    dialogs.expectMessage(QStringLiteral("Cod AG1 memorizzato"));
    clicca(f, "Conferma");
    // Only the code was typed: the name reads back as empty and the commission as 0.00.
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Nome, printf('%.2f', Prov) FROM Agenti")),
              QStringList{QStringLiteral("AG1||0.00")})
        << "an agent without name or commission is saved";

    apriCodice(f, QStringLiteral("AG1"));
    EXPECT_EQ(pagina(f), QStringLiteral("agente AG1"));
    digita(f, "Nome", QStringLiteral("Marco Bellandi"));
    digita(f, "Prov", QStringLiteral("2,5"));
    dialogs.expectMessage(QStringLiteral("Cod AG1 memorizzato"));
    clicca(f, "Conferma");
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Nome, printf('%.2f', Prov) FROM Agenti")),
              QStringList{QStringLiteral("AG1|Marco Bellandi|2.50")});
    auto* rt1 = qobject_cast<Rt*>(f->Rt1());
    // The field still holds AG1 from the save, so it is emptied and set anew to show the name as
    // it is after the change.
    rt1->setValue(QString());
    rt1->setValue(QStringLiteral("AG1"));
    EXPECT_EQ(rt1->Descrizione()->text(), QStringLiteral("Marco Bellandi")) << "the look-up shows the name";

    clicca(f, "FunzCor07");
    // The link opens the print window beside this one; both are in the list.
    EXPECT_EQ(finestre(), (QStringList{QStringLiteral("Agenti"), QStringLiteral("StProvvigioniAgenti")}));

    // The agent's window goes on working with the other one open.
    apriCodice(f, QStringLiteral("AG1"));
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod AG1 eliminato"));
    clicca(f, "Elimina");
    EXPECT_TRUE(righe(QStringLiteral("SELECT Cod FROM Agenti")).isEmpty());
}

TEST_F(CodeTableWindow, TheCommissionPrintLinkIsActiveNowItsWindowIsInTheProgram) {
    // Without the registra() call of the test above: the print window must already be known when
    // the constructor asks for it.
    FinestraCodici* f = apre("ApreAgenti", "Agenti");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->findChild<QPushButton*>(QStringLiteral("FunzCor07"))->isEnabled());
}

TEST_F(CodeTableWindow, FixedCategoriesDoNotOpenOthersAreKept) {
    // NonModif = 1 is what makes F1 fixed. The window has no field for it, so the row is planted
    // directly.
    db->Execute(QStringLiteral("INSERT INTO Categorie (Cod, Descrizione, NonModif) VALUES ('F1', 'fissa', 1)"));
    FinestraCodici* f = apre("ApreCategorie", "Categorie");
    ASSERT_NE(f, nullptr);
    // The text is put together by RegoleCategorie from the code, and the window must stay on tab
    // 0.
    dialogs.expectMessage(QStringLiteral("categoria F1 non modificabile"));
    apriCodice(f, QStringLiteral("F1"));
    EXPECT_FALSE(aperto(f));
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);

    clicca(f, "Nuovo");
    digita(f, "Cod", QStringLiteral("c1"));
    digita(f, "Descrizione", QStringLiteral("Spese"));
    dialogs.expectMessage(QStringLiteral("Cod C1 memorizzato"));
    clicca(f, "Conferma");
    // A category saved through the window gets NonModif false, which is why it can be reopened,
    // changed and deleted below.
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Descrizione, NonModif FROM Categorie WHERE Cod = 'C1'")),
              QStringList{QStringLiteral("C1|Spese|false")});
    apriCodice(f, QStringLiteral("C1"));
    ASSERT_TRUE(aperto(f));
    digita(f, "Descrizione", QStringLiteral("Spese varie"));
    dialogs.expectMessage(QStringLiteral("Cod C1 memorizzato"));
    clicca(f, "Conferma");
    apriCodice(f, QStringLiteral("C1"));
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod C1 eliminato"));
    clicca(f, "Elimina");
    // Selects whatever is not fixed, plus F1. The single F1 shows that C1 is gone and the fixed
    // one was left alone.
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod FROM Categorie WHERE NonModif = 0 OR Cod = 'F1'")),
              QStringList{QStringLiteral("F1")});

    // From another window's "..." button: the same refusal, the window idle with the code in its look-up field.
    f->parentWidget()->close();
    dialogs.expectMessage(QStringLiteral("categoria F1 non modificabile"));
    shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge, QStringLiteral("CATEGORIE"), QStringLiteral("F1"));
    f = dynamic_cast<FinestraCodici*>(ge.FormAperta(QStringLiteral("Categorie")));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(aperto(f));
    EXPECT_EQ(shell::valoreCampo(f->Rt1()).toString(), QStringLiteral("F1"));
}

TEST_F(CodeTableWindow, WarehouseCausalsCheckTheirFlagAndKeepEIFixed) {
    db->Execute(QStringLiteral("DELETE FROM CausaliMag WHERE Cod = 'EI'")); // a company from before it was shipped
    // A document row that names V1 is enough for the causal to count as in use.
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (CausaleMag) VALUES ('V1')"));
    db->Execute(QStringLiteral("INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('V1', 'vendita', 'S')"));
    FinestraCodici* f = apre("ApreCausaliMag", "CausaliMag");
    ASSERT_NE(f, nullptr);

    // A new causal typed as EI while none exists is saved, and then it is fixed.
    clicca(f, "Nuovo");
    EXPECT_EQ(pagina(f), QStringLiteral("nuova causale movimentazione"));
    digita(f, "Cod", QStringLiteral("ei"));
    digita(f, "Descrizione", QStringLiteral("Esistenza iniziale"));
    // An x becomes X, which is neither C nor S. The record stays open after the refusal, so only
    // the flag is typed again.
    digita(f, "CS", QStringLiteral("x"));
    dialogs.expectMessage(QStringLiteral("impostare Carico=C oppure Scarico=S"));
    clicca(f, "Conferma");
    digita(f, "CS", QStringLiteral("c"));
    // Being fixed does not stop a new EI from being saved: the read-only rule applies when a
    // stored record is opened.
    dialogs.expectMessage(QStringLiteral("Cod EI memorizzato"));
    clicca(f, "Conferma");
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, CS FROM CausaliMag WHERE Cod = 'EI'")),
              QStringList{QStringLiteral("EI|C")});

    apriCodice(f, QStringLiteral("EI"));
    ASSERT_TRUE(aperto(f));
    EXPECT_FALSE(f->SSTab2()->isEnabled()) << "EI opens read-only";
    // No confirmation question is expected here, because eliminabile() refuses before it would be
    // asked.
    dialogs.expectMessage(QStringLiteral("EI è una causale predefinita non si può eliminare"));
    clicca(f, "Elimina");
    // Confirming the read-only record still goes through and closes it, which frees the window for
    // the next causal.
    dialogs.expectMessage(QStringLiteral("Cod EI memorizzato"));
    clicca(f, "Conferma");
    apriCodice(f, QStringLiteral("V1"));
    EXPECT_TRUE(f->SSTab2()->isEnabled()) << "the next causal opens editable";

    // In use: the flag goes back, the code stays, the causal is not deleted.
    digita(f, "CS", QStringLiteral("c"));
    dialogs.expectMessage(QStringLiteral("carico/scarico non si può variare perchè esistono già movimenti"));
    clicca(f, "Conferma");
    EXPECT_EQ(campo(f, "CS").toString(), QStringLiteral("S"));
    // The flag is back at S, so only the code differs now and the message is the one about the
    // code.
    digita(f, "Cod", QStringLiteral("V9"));
    dialogs.expectMessage(QStringLiteral("il codice non si può variare perchè esistono già movimenti"));
    clicca(f, "Conferma");
    // V1 passes eliminabile(), so the question comes first and the refusal for use follows the
    // Yes.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("non si può eliminare perchè esistono già movimenti"));
    clicca(f, "Elimina");
    EXPECT_TRUE(aperto(f));
    // V1 is typed back over V9; with code and flag as stored, the description may change although
    // the causal is in use.
    digita(f, "Cod", QStringLiteral("V1"));
    digita(f, "Descrizione", QStringLiteral("vendita al banco"));
    dialogs.expectMessage(QStringLiteral("Cod V1 memorizzato"));
    clicca(f, "Conferma");
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Descrizione, CS FROM CausaliMag ORDER BY Cod")),
              (QStringList{QStringLiteral("EI|Esistenza iniziale|C"), QStringLiteral("V1|vendita al banco|S")}));
}

TEST_F(CodeTableWindow, TheWarehouseEIOpensReadOnly) {
    // EI and an ordinary warehouse, opened one after the other in the same window to compare the
    // two states.
    db->Execute(QStringLiteral("INSERT INTO Magazzini (Cod, Descrizione) VALUES ('EI', 'iniziale'), ('M1', 'sede')"));
    FinestraCodici* f = apre("ApreMagazzini", "Magazzini");
    ASSERT_NE(f, nullptr);
    apriCodice(f, QStringLiteral("EI"));
    EXPECT_FALSE(f->SSTab2()->isEnabled());
    // Leaving a read-only record asks the same question as leaving an editable one.
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
    f->SSTab1()->setCurrentIndex(0);
    apriCodice(f, QStringLiteral("M1"));
    // The panel must be enabled again: read-only belongs to the record and not to the window.
    EXPECT_TRUE(f->SSTab2()->isEnabled());
}

TEST_F(CodeTableWindow, ARecordHeldElsewhereDoesNotOpenUntilItIsLeft) {
    db->Execute(QStringLiteral("INSERT INTO Porto (Cod, Descrizione) VALUES ('F', 'Franco')"));
    FinestraCodici* f = apre("AprePorto", "CodiciPorto");
    ASSERT_NE(f, nullptr);
    // Opening F holds the record for as long as it stays open in this window.
    apriCodice(f, QStringLiteral("F"));
    ASSERT_TRUE(aperto(f));
    // A second copy of the window in this program stands for another workstation's.
    auto* altra = new FinestraCodici(ge, *codetables::tabellaCodici(QStringLiteral("CodiciPorto")));
    altra->setObjectName(QStringLiteral("AltraPorto"));
    ASSERT_TRUE(ge.ApreForm(altra, 0, {}, 0));
    dialogs.expectMessage(QStringLiteral("Il record è bloccato"));
    // The second window is refused and stays idle, although nothing has been changed in the first
    // one.
    apriCodice(altra, QStringLiteral("F"));
    EXPECT_FALSE(aperto(altra));

    // Left unsaved here, it is free there.
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
    // Going back to tab 0 without saving is enough to let the record go.
    f->SSTab1()->setCurrentIndex(0);
    apriCodice(altra, QStringLiteral("F"));
    EXPECT_TRUE(aperto(altra));
    // The second record is left as well, so no window ends the test with a record open.
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
    altra->SSTab1()->setCurrentIndex(0);
}

} // namespace

namespace {

// Asset categories keep both rates to four decimals; one that an asset uses is neither renamed nor deleted.
TEST_F(CodeTableWindow, AssetCategoriesKeepTheirRatesAndStayWhileUsed) {
    FinestraCodici* f = apre("ApreCategorieCespiti", "CategorieCespiti");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Categorie Cespiti"));
    clicca(f, "Nuovo");
    EXPECT_EQ(pagina(f), QStringLiteral("nuova categoria"));
    digita(f, "Cod", QStringLiteral("mac"));
    digita(f, "DescrCat", QStringLiteral("Macchinari"));
    // The two rates have a different number of decimals on purpose: 12,5 must be filled up to
    // 12.5000, and 6,2525 must lose nothing.
    digita(f, "Perc", QStringLiteral("12,5"));
    digita(f, "Perc1", QStringLiteral("6,2525"));
    dialogs.expectMessage(QStringLiteral("Cod MAC memorizzato"));
    clicca(f, "Conferma");
    EXPECT_EQ(righe(QStringLiteral(
                  "SELECT Cod, DescrCat, printf('%.4f', Perc), printf('%.4f', Perc1) FROM CategorieCespiti")),
              QStringList{QStringLiteral("MAC|Macchinari|12.5000|6.2525")});

    // One asset in category MAC is what makes the code used from here on.
    db->Execute(QStringLiteral("INSERT INTO Cespiti (NCesp, Cat) VALUES (1, 'MAC')"));
    const QString usata = QString::fromUtf8(
        "Categoria cespiti non si può eliminare o modificare perchè è stato utilizzato in:\r\nCespiti\n");
    apriCodice(f, QStringLiteral("MAC"));
    EXPECT_EQ(pagina(f), QStringLiteral("categoria MAC"));
    // Money is compared by its raw value, which counts ten-thousandths: 6.2525 is 62525.
    EXPECT_EQ(campo(f, "Perc1").value<Money>(), Money::fromRaw(62525));
    digita(f, "Cod", QStringLiteral("MAK"));
    dialogs.expectMessage(usata);
    clicca(f, "Conferma");
    // The rename to MAK has just been refused and is still in the field; deletion is refused with
    // the same text, for the stored MAC.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(usata);
    clicca(f, "Elimina");
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod FROM CategorieCespiti")), QStringList{QStringLiteral("MAC")});
}

} // namespace
