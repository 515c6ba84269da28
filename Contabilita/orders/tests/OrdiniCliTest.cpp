// The customer-order window as a user works it from the keyboard: opened from the menu on orders, an order of two
// rows entered, saved, opened again and deleted; an offer turned into an order from tab 0; the question on leaving a
// document open; the fields walked in their order.
#include "Contabilita/orders/OrdiniCliFor.h"
#include "testing/BuildPaths.h"

#include "Contabilita/documents/SelezionePrezzi.h"
#include "Contabilita/orders/Ordine.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "OCX/Grid/Grid.h"
#include "OCX/Rt/Rt.h"
#include "platform/IniFile.h"
#include "testing/TabOrder.h"
#include "testing/WindowDriver.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <tuple>

namespace {

using OrdiniCli = orders::OrdiniCliFor;
using platform::Answer;

// The question that guards an open document. A test scripts it with its answer before the step
// that raises it, since the step itself waits for the answer.
const QString kLasciare = QStringLiteral("si vuole chiudere senza salvare i dati inseriti o modificati");

// The helpers act on whatever window f points to, so a test sets f first, through apre() or
// nuovoSulleRighe(). Keys and clicks go through the window itself, while db is used behind it, to
// put starting rows in place and to read back what was stored.
class FinestraOrdini : public shell_test::ShellTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below already use general, company and ge.
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        // The test's own handle on the accounting database, open for the whole test and closed in
        // TearDown before the base class clears up.
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // The two items carry different VAT codes, ART1 at 22% and ART2 at 10%, so an order
        // holding both shows whether the tax is worked out rate by rate. The customer's payment
        // code is left empty.
        for (const char* sql : {
                 "INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd) VALUES ('22', 'Iva 22%', 22, 0), "
                 "('10', 'Iva 10%', 10, 0)",
                 "INSERT INTO Clienti (Cod, RagSoc1, Pagamento) VALUES ('C001', 'Rossi srl', '')",
                 "INSERT INTO CodiciRiga (Cod, Descrizione, UM, Prezzo, CodIva) VALUES "
                 "('ART1', 'Trapano', 'nr', 100, '22'), ('ART2', 'Manuale', 'nr', 20, '10')",
             })
            db->Execute(QString::fromLatin1(sql));
        // A save prints the order on the shipped layouts; the user here leaves the output dialog.
        const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
        // QFile::copy does not overwrite, so a layout already present in the target folder stops
        // the set-up here.
        for (const QString& f : modelli.entryList({QStringLiteral("*.mod")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(modelli.filePath(f), QDir(company.iniDir()).filePath(f)));
        // The window gets a fixed size and must be active before a test starts:
        // QApplication::focusWidget() returns null while no window of the program has the focus,
        // and many tests send their keys to that widget.
        general->setGeometry(0, 0, 1366, 768);
        general->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    }
    void TearDown() override {
        db->mClose();
        ShellTest::TearDown();
    }

    // Opens the window through the menu command, lets the pending events run and then looks the
    // form up by name. The cast gives null for a form of another class, so the callers check the
    // result before using it.
    OrdiniCli* apre() {
        general->Clicca(QStringLiteral("ApreOrdiniCli"));
        QCoreApplication::processEvents();
        return dynamic_cast<OrdiniCli*>(ge.FormAperta(QStringLiteral("OrdiniCli")));
    }
    void premi(const char* nome) { testing_support::press(f, nome); }
    // Types and then leaves the field. Tests whose next key must still land in the same field call
    // testing_support::type with Leave::Stay instead.
    void digita(const char* nome, const QString& testo) { testing_support::type(f, nome, testo); }
    // Offer 4 of C001 with one row.
    void offerta4() {
        // Stato is not given, so this offer counts as one without a state. Its number matters to
        // the tests: the next offer becomes 5, while orders are numbered apart and still start at
        // 1.
        db->Execute(QStringLiteral("INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor, Riferim) VALUES ('F', 4, "
                                   "'2024-01-10', 'C001', 'offerta di prova')"));
        db->Execute(QStringLiteral("INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, CodiceRiga, Quantita, Prezzo, "
                                   "Importo, CodIva) VALUES ('F', 4, 10, 'ART1', 1, 100, 100, '22')"));
    }
    // Both order windows, each with a party of its side (the supplier F001 inserted by the test that uses it).
    struct FinestraOrdine {
        // menu goes to Clicca, nome to FormAperta, parte is the field that takes the party's code
        // and codice is what is typed into it. The loops unpack these four by position, so the
        // order of the members must not change.
        const char* menu;
        const char* nome;
        const char* parte;
        const char* codice;
    };
    static constexpr FinestraOrdine kFinestre[] = {{"ApreOrdiniCli", "OrdiniCli", "Cliente", "C001"},
                                                   {"ApreOrdiniFor", "OrdiniFor", "Fornitore", "F001"}};
    // Either order window opened from the menu on a new document of the party given, on its rows page.
    void nuovoSulleRighe(const char* menu, const char* nome, const char* parte, const char* codice) {
        general->Clicca(QLatin1String(menu));
        QCoreApplication::processEvents();
        // One class serves both the customer and the supplier window, so the same cast holds for
        // either name.
        f = dynamic_cast<OrdiniCli*>(ge.FormAperta(QLatin1String(nome)));
        // A failed assertion returns from this helper only. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE, or the test would go on with a null f.
        ASSERT_NE(f, nullptr);
        premi("Nuovo");
        digita(parte, QLatin1String(codice));
        static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    }
    // Enters one row through the row editor. The code goes first because leaving it fills in data
    // of the item, and the quantity, price and discount typed afterwards then replace what was
    // proposed.
    void riga(const char* codice, const char* quantita, const char* prezzo, const char* sconto) {
        premi("PNuovaRiga");
        ASSERT_TRUE(f->FrameRiga()->isVisible());
        digita("CodiceRiga", QString::fromLatin1(codice));
        digita("Quantita", QString::fromLatin1(quantita));
        digita("Prezzo", QString::fromLatin1(prezzo));
        digita("Sc1", QString::fromLatin1(sconto));
        // Confirming with the button closes the editor, whereas Enter in a field confirms and
        // opens the next row.
        premi("ConfermaRiga");
        EXPECT_FALSE(f->FrameRiga()->isVisible());
    }
    // The window opened and order 1 of C001 stored with one row; the window back on its first tab.
    void ordineMemorizzato() {
        f = apre();
        ASSERT_NE(f, nullptr);
        premi("Nuovo");
        digita("Cliente", QStringLiteral("C001"));
        static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
        riga("ART1", "2", "100", "0");
        // The number is 1 because no order is stored yet. The message is scripted before the
        // press, as it appears while the press is still being handled.
        dialogs.expectMessage(QStringLiteral("NumDoc 1 memorizzato"));
        premi("Conferma");
    }
    // Returns the first column of the first record, or an invalid QVariant when the query finds
    // nothing; toInt() then gives 0 and toString() an empty text. The value is taken out before
    // the record set is closed.
    QVariant primo(const QString& sql) {
        auto rs = db->OpenRecordSet(sql, true);
        const QVariant v = rs->Eof() ? QVariant() : rs->mFields().Item(0).Value();
        rs->mClose();
        return v;
    }
    // A grid that has no record set yet counts as having no rows.
    int righeGriglia() {
        mRecordSet* rs = f->GrigliaRighe()->Rs();
        return rs ? rs->RecordCount() : 0;
    }
    // Reads a total as it stands in its control, as Money, so that amounts are compared exactly
    // and not as formatted text.
    Money totale(const char* nome) {
        return shell::valoreCampo(f->controllo(QString::fromLatin1(nome))).value<Money>();
    }

    // Answers the output dialog that a save brings up. The default choice is that of a user who
    // leaves it, so a test can save without handling the dialog itself.
    mpu_test::ScriptedOutput uscita{tamrisk::OutputChoice{}};
    std::unique_ptr<Mdb> db;
    // Points to the window under test and stays null until a test opens one. The fixture never
    // deletes it.
    OrdiniCli* f = nullptr;
};

TEST_F(FinestraOrdini, AnOrderOfTwoRowsIsSavedOpenedAgainAndDeleted) {
    f = apre();
    ASSERT_NE(f, nullptr);
    // A fresh window already stands on orders, so the tests that need an offer have to type F
    // here.
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("xTipoDoc"))).toString(), QStringLiteral("O"));
    premi("Nuovo");
    ASSERT_TRUE(f->documentoAperto());
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo Ordine cliente"));
    // The date control is made of several widgets, and the focus lies in the line edit inside it,
    // not on the control itself.
    EXPECT_EQ(QApplication::focusWidget(), f->controllo(QStringLiteral("Dt"))->findChild<QLineEdit*>());
    digita("Cliente", QStringLiteral("C001"));
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    riga("ART1", "2", "100", "10");
    riga("ART2", "3", "20", "0");
    EXPECT_EQ(righeGriglia(), 2);
    // The first row is 2 x 100 less 10%, which makes 180; the second is 3 x 20, which makes 60;
    // together 240.
    EXPECT_EQ(totale("TotImponibile"), Money::fromUnits(240));
    EXPECT_EQ(totale("TotIva"), *Money::parse(u"45.60")); // 39.60 on 180 at 22%, 6 on 60 at 10%
    dialogs.expectMessage(QStringLiteral("NumDoc 1 memorizzato"));
    premi("Conferma");
    EXPECT_FALSE(f->documentoAperto());
    // The number just saved is left in the field of the first tab, which is why "Apri" below finds
    // the order with nothing typed.
    EXPECT_EQ(shell::valoreCampo(f->Rt1()).toInt(), 1);
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM OrdiniCli_R WHERE TipoDoc = 'O' AND NumDoc = 1")).toInt(), 2);

    premi("Apri");
    ASSERT_TRUE(f->documentoAperto());
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("Ordine cliente n.1 Rossi srl"));
    EXPECT_EQ(righeGriglia(), 2);
    // Deleting shows two messages, the question first and then the notice, and both are scripted
    // before the press.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("NumDoc 1 eliminato"));
    premi("Elimina");
    EXPECT_FALSE(f->documentoAperto());
    // Both tables are counted without a filter: the rows must go together with their header,
    // leaving nothing behind.
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM OrdiniCli")).toInt(), 0);
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM OrdiniCli_R")).toInt(), 0);
}

TEST_F(FinestraOrdini, ThePriceOriginOfARowOffersThePriceChoiceAndTakesTheLineChosen) {
    // A sale of the same item to the same customer at 85, while the item itself costs 100.
    // Whichever of the two prices the row proposes, there is another one to choose.
    db->Execute(
        QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, CFP, CliFor, CodiceRiga, Quantita, "
                       "Prezzo, Sc1, CS) VALUES ('FT', 9, ?, ?, 'C', 'C001', 'ART1', 1, 85, 5, 'S')"),
        {ge.Anno, QDate(ge.Anno, 1, 5)});
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Nuovo");
    digita("Cliente", QStringLiteral("C001"));
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    premi("PNuovaRiga");
    digita("CodiceRiga", QStringLiteral("ART1"));
    const auto prezzo = [&] { return shell::valoreCampo(f->controllo(QStringLiteral("Prezzo"))).value<Money>(); };
    // Read before the choice is opened, because choosing a line changes this field.
    const Money proposto = prezzo();
    std::optional<documents::PrezzoScelto> scelto;
    bool visto = false;
    // The press on "PrezzoDaDove" does not return until the modal dialog is closed, so the work
    // inside the dialog is queued beforehand and runs from the dialog's own event loop.
    QTimer::singleShot(50, [&] {
        auto* w = qobject_cast<documents::SelezionePrezzi*>(QApplication::activeModalWidget());
        // With no such dialog open, visto stays false and the test fails on that after the press.
        if (!w)
            return;
        visto = true;
        const auto& righe = w->elenco().righe;
        // Lines without a choice attached are passed over, and so are those at the price already
        // in the row, since taking one of them would not show that the price had changed.
        for (size_t i = 0; i < righe.size(); ++i)
            if (righe[i].scelta && righe[i].scelta->Prezzo != proposto) {
                // Kept before the double click, which ends the dialog that the list belongs to.
                scelto = righe[i].scelta;
                w->List1_DblClick(static_cast<int>(i));
                return;
            }
        // With no line to take, the dialog must still be closed, or the press that opened it would
        // never return.
        w->reject();
    });
    premi("PrezzoDaDove");
    ASSERT_TRUE(visto);
    ASSERT_TRUE(scelto.has_value()) << "no source at another price";
    EXPECT_EQ(prezzo(), scelto->Prezzo);
    // The caption of the button tells where the price now in the row comes from.
    EXPECT_TRUE(qobject_cast<QPushButton*>(f->controllo(QStringLiteral("PrezzoDaDove")))
                    ->text()
                    .startsWith(QStringLiteral("il Prezzo e gli altri dati della riga provengono da: ")));
    dialogs.expectMessage(kLasciare, Answer::Yes);
    // The form is closed through the widget that holds it. The order is not saved, hence the
    // question scripted just before.
    f->parentWidget()->close();
    QCoreApplication::processEvents();
}

TEST_F(FinestraOrdini, AnOfferIsTurnedIntoAnOrderFromTheFirstTab) {
    offerta4();
    f = apre();
    ASSERT_NE(f, nullptr);
    // The kind of the document to copy from starts on offers, so the number alone is enough to
    // find offer 4.
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("yTipoDoc"))).toString(), QStringLiteral("F"));
    digita("Ord_Off_DaDupl", QStringLiteral("4"));
    // Yes only agrees to the change of state. It is written when the new order is saved, so giving
    // up the order would leave the offer as it was.
    dialogs.expectMessage(QStringLiteral("passo l'offerta in stato T=trasformata in ordine"), Answer::Yes);
    premi("Sdoppia");
    ASSERT_TRUE(f->documentoAperto());
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("Riferim"))).toString(),
              QStringLiteral("offerta di prova"));
    EXPECT_EQ(righeGriglia(), 1);
    // Still without a state after the copy. IFNULL turns a null into an empty text, which compares
    // equal to a null QString.
    EXPECT_EQ(primo(QStringLiteral("SELECT IFNULL(Stato, '') FROM OrdiniCli WHERE TipoDoc = 'F'")).toString(),
              QString());
    dialogs.expectMessage(QStringLiteral("NumDoc 1 memorizzato"));
    premi("Conferma");
    // The save has now stored the order and marked the offer; offer 4 is the only document of kind
    // F, so the query needs no number.
    EXPECT_EQ(primo(QStringLiteral("SELECT Stato FROM OrdiniCli WHERE TipoDoc = 'F'")).toString(), QStringLiteral("T"));
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM OrdiniCli_R WHERE TipoDoc = 'O'")).toInt(), 1);
}

TEST_F(FinestraOrdini, AnOfferCopiedIntoAnOfferAsksNothingAndStaysAsItWas) {
    offerta4();
    f = apre();
    ASSERT_NE(f, nullptr);
    // This is the kind of the document to create; the kind to copy from is already F. With both
    // alike nothing is being turned into an order, so there is no state to ask about.
    digita("xTipoDoc", QStringLiteral("F"));
    digita("Ord_Off_DaDupl", QStringLiteral("4"));
    premi("Sdoppia"); // no question is scripted: one asked fails the test
    ASSERT_TRUE(f->documentoAperto());
    EXPECT_EQ(righeGriglia(), 1);
    // Offers carry on from their own highest number, 4 here, so the copy becomes 5.
    dialogs.expectMessage(QStringLiteral("NumDoc 5 memorizzato"));
    premi("Conferma");
    // Two offers without a state: the one copied from and the copy.
    EXPECT_EQ(
        primo(QStringLiteral("SELECT COUNT(*) FROM OrdiniCli WHERE TipoDoc = 'F' AND IFNULL(Stato, '') = ''")).toInt(),
        2);
}

TEST_F(FinestraOrdini, LeavingAnOpenDocumentAsksAndTheFieldsAreWalkedInOrder) {
    f = apre();
    ASSERT_NE(f, nullptr);
    // The helper returns the steps that go against the layout, so an empty list means that the
    // order of the fields is right.
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f->SSTab1()->widget(0)), QStringList());
    premi("Nuovo");
    ASSERT_TRUE(f->documentoAperto());
    EXPECT_EQ(testing_support::duplicateAltLetters(f), QStringList());
    auto* pagine = static_cast<QTabWidget*>(f->SSTab2());
    for (int i = 0; i < pagine->count(); ++i) {
        // Only the current page of a QTabWidget is shown, and hidden fields cannot be reached by
        // Tab, so each page is brought up before its chain is checked.
        pagine->setCurrentIndex(i);
        QCoreApplication::processEvents();
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(pagine->widget(i)).join(u','), QString())
            << i << testing_support::tabChain(pagine->widget(i)).join(u' ').toStdString();
    }
    // No keeps the document; Yes drops it.
    dialogs.expectMessage(kLasciare, Answer::No);
    // Going back to the first tab is what leaves the document. A new document raises the question
    // even with nothing typed, unlike a stored one that was only looked at.
    f->SSTab1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->documentoAperto());
    // The refused change must also be undone on the tabs: the document's own tab, 1, is current
    // again.
    EXPECT_EQ(f->SSTab1()->currentIndex(), 1);
    dialogs.expectMessage(kLasciare, Answer::Yes);
    f->SSTab1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->documentoAperto());
}

TEST_F(FinestraOrdini, ThePrintSettingsOfAKindAreEditedOnTheirTabAndSavedOnlyByConfirming) {
    // A layout of the user's own, put beside the shipped ones before the window opens. The list
    // shows it as "OrdineMio", the file name without its extension.
    QFile modello(QDir(company.iniDir()).filePath(QStringLiteral("OrdineMio.mod")));
    ASSERT_TRUE(modello.open(QIODevice::WriteOnly));
    modello.write("ORDCLI\n");
    modello.close();
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("FunzCor08");
    EXPECT_EQ(f->SSTab1()->currentIndex(), 2);
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("OrdCTipo"))).toString(),
              QStringLiteral("Ordine cliente N."));
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("OrdcModulo"))).toString(), QStringLiteral("KJORDCLI"))
        << "the first layout of the kind is proposed";
    auto* elenco = f->findChild<QComboBox*>(QStringLiteral("ComboMod"));
    EXPECT_EQ(elenco->findText(QStringLiteral("KJFATTURA")), -1) << "layouts of other kinds are not listed";
    auto* personale = f->findChild<QRadioButton*>(QStringLiteral("OpPersonalizzato"));
    // The option is chosen from the keyboard, with the focus on it and the space bar.
    personale->setFocus();
    QTest::keyClick(personale, Qt::Key_Space);
    EXPECT_TRUE(f->controllo(QStringLiteral("Frame6"))->isVisible());
    EXPECT_FALSE(f->controllo(QStringLiteral("Frame5"))->isVisible());
    // Leaves the settings without confirming, so the choice just made must not reach the ini file.
    premi("ChuidiImpostazioniStampa");
    // The same object is read again after the settings are confirmed, and must then give the
    // values the window has written.
    const platform::IniFile ini(ge.dbx);
    EXPECT_FALSE(ini.hasKey(QStringLiteral("config"), QStringLiteral("OOrdCTracciatoPersonal")));

    premi("FunzCor08");
    // Chosen once more after reopening, so that the test does not depend on whether the discarded
    // choice is still shown.
    personale->setFocus();
    QTest::keyClick(personale, Qt::Key_Space);
    elenco->setFocus();
    // End goes to the last entry. The check that follows makes sure it is the user's own layout
    // before the choice is confirmed.
    QTest::keyClick(elenco, Qt::Key_End);
    EXPECT_EQ(elenco->currentText(), QStringLiteral("OrdineMio"));
    premi("ConfermaImpostazStampa");
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
    EXPECT_EQ(ini.read(QStringLiteral("config"), QStringLiteral("OOrdCTracciatoPersonal")), QStringLiteral("1"));
    EXPECT_EQ(ini.read(QStringLiteral("config"), QStringLiteral("OOrdcModulo")), QStringLiteral("OrdineMio"));
    // The keys start with the kind of document, O for orders and F for offers. Confirming the
    // settings of one kind must not write those of the other.
    EXPECT_FALSE(ini.hasKey(QStringLiteral("config"), QStringLiteral("FOrdCTracciatoPersonal")));
}

// The offers to open and to copy are those of the state asked for, or those without a state when none is asked.
TEST_F(FinestraOrdini, TheOffersToOpenAndToCopyAreThoseOfTheStateAskedFor) {
    offerta4();
    // With offer 4 without a state and offer 5 in state T, each filter should find exactly one of
    // the two.
    db->Execute(QStringLiteral("INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor, Stato) VALUES ('F', 5, "
                               "'2024-01-11', 'C001', 'T')"));
    f = apre();
    ASSERT_NE(f, nullptr);
    // A number not found keeps the focus in its field: the field is emptied again before going on.
    const auto trovata = [&](const char* campo, const char* numero) {
        digita(campo, QString::fromLatin1(numero));
        auto* rt = qobject_cast<Rt*>(f->controllo(QString::fromLatin1(campo)));
        const bool si = rt && rt->Descrizione()->text() != QStringLiteral("NON ESISTE");
        digita(campo, QString());
        return si;
    };
    // The same checks run on two groups of fields: the x group with the document to open, the y
    // group with the document to copy.
    for (const auto& [tipo, stato, numero] :
         {std::tuple{"xTipoDoc", "xSoloStato", "Rt1"}, std::tuple{"yTipoDoc", "ySoloStato", "Ord_Off_DaDupl"}}) {
        SCOPED_TRACE(numero);
        digita(tipo, QStringLiteral("F"));
        digita(stato, QStringLiteral("T"));
        EXPECT_TRUE(trovata(numero, "5"));
        EXPECT_FALSE(trovata(numero, "4"));
        // An empty state does not mean any state: offer 5, which has one, is no longer found.
        digita(stato, QString());
        EXPECT_TRUE(trovata(numero, "4"));
        EXPECT_FALSE(trovata(numero, "5"));
    }
}

// The totals are only shown: going round the rows page by Tab never stops in them.
TEST_F(FinestraOrdini, TabGoesRoundTheRowsPageWithoutStoppingInTheTotals) {
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Nuovo");
    digita("Cliente", QStringLiteral("C001"));
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    // With one row confirmed the totals have something to show, so the walk is made on a page in
    // real use.
    riga("ART1", "2", "100", "0");
    QWidget* totali = f->controllo(QStringLiteral("GrigliaTotali"));
    ASSERT_NE(totali, nullptr);
    ASSERT_GT(righeGriglia(), 0);
    f->controllo(QStringLiteral("PNuovaRiga"))->setFocus();
    // Forty steps are well above the 22 stops that the test on the fields of each page lists for
    // this page with the row editor open, so the walk goes all the way round.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_FALSE(totali->isAncestorOf(QApplication::focusWidget())) << "Tab stops in the totals";
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the pages of either order window, from a field or from "Conferma", while another
// window is open that the workspace would otherwise switch to; each page starts on its first field.
TEST_F(FinestraOrdini, CtrlTabTurnsThePagesOfEitherOrderWindowRatherThanChangingWindow) {
    // The supplier window is opened first, so that while either window is tested the other is
    // there to be switched to.
    general->Clicca(QStringLiteral("ApreOrdiniFor"));
    QCoreApplication::processEvents();
    ASSERT_NE(ge.FormAperta(QStringLiteral("OrdiniFor")), nullptr);
    f = apre();
    ASSERT_NE(f, nullptr);
    const auto tasto = [](Qt::Key k, Qt::KeyboardModifiers m) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QCoreApplication::processEvents();
    };
    const auto inCampo = [](QWidget* campo) {
        QWidget* w = QApplication::focusWidget();
        // isAncestorOf() is false for the widget itself, so the direct comparison covers a control
        // that takes the focus without an inner field.
        return w && (w == campo || campo->isAncestorOf(w));
    };
    for (const char* nome : {"OrdiniCli", "OrdiniFor"}) {
        SCOPED_TRACE(nome);
        f = dynamic_cast<OrdiniCli*>(ge.ApreForm(QString::fromLatin1(nome), 0, {}, 0));
        ASSERT_NE(f, nullptr);
        QCoreApplication::processEvents();
        premi("Nuovo");
        ASSERT_TRUE(f->documentoAperto());
        auto* pagine = static_cast<QTabWidget*>(f->SSTab2());
        // "Dt" is a field of the first page, while "Conferma" belongs to neither page, so the keys
        // must also work from outside the pages. Each round ends on page 0, where the next one has
        // to start.
        for (const char* da : {"Dt", "Conferma"}) {
            SCOPED_TRACE(da);
            f->controllo(QString::fromLatin1(da))->setFocus();
            ASSERT_TRUE(inCampo(f->controllo(QString::fromLatin1(da))));
            tasto(Qt::Key_Tab, Qt::ControlModifier);
            EXPECT_EQ(ge.FormAperta(QString::fromLatin1(nome))->isAncestorOf(QApplication::focusWidget()), true)
                << "the window keeps the focus";
            EXPECT_EQ(pagine->currentIndex(), 1);
            EXPECT_TRUE(inCampo(f->controllo(QStringLiteral("PNuovaRiga"))));
            tasto(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(pagine->currentIndex(), 0);
            EXPECT_TRUE(inCampo(f->controllo(QStringLiteral("Dt"))));
        }
        // The document is dropped before going on to the other window, so that no question is left
        // to come up there.
        dialogs.expectMessage(kLasciare, Answer::Yes);
        f->SSTab1()->setCurrentIndex(0);
        QCoreApplication::processEvents();
        EXPECT_FALSE(f->documentoAperto());
    }
}

// A stored order only opened and looked at is left without the question; a changed field or row still asks it.
TEST_F(FinestraOrdini, AStoredOrderOnlyLookedAtIsLeftWithoutTheQuestion) {
    ASSERT_NO_FATAL_FAILURE(ordineMemorizzato());
    ASSERT_FALSE(f->documentoAperto());
    // Each case makes one step on the reopened order and states whether leaving must then ask. The
    // steps read f when they run, after the window has been opened.
    const struct {
        const char* caso;
        std::function<void()> fa;
        bool chiede;
    } casi[] = {
        {"pages turned", [&] { static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1); }, false},
        {"a header field changed", [&] { digita("Riferim", QStringLiteral("telefonata")); }, true},
        {"a row added",
         [&] {
             static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
             riga("ART2", "1", "20", "0");
         },
         true},
        {"a stored row opened and left as it was",
         [&] {
             static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
             // Row 1 is the only row of the stored order. Opening it in the editor without
             // touching a field does not count as a change.
             testing_support::chooseRow(f->GrigliaRighe(), 1);
         },
         false},
        {"a new row being typed",
         [&] {
             static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
             // The row is left unconfirmed in the editor, so what is typed there must count as a
             // change before it has reached the grid.
             premi("PNuovaRiga");
             digita("CodiceRiga", QStringLiteral("ART2"));
         },
         true},
        {"a stored row changed in the editor",
         [&] {
             static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
             testing_support::chooseRow(f->GrigliaRighe(), 1);
             digita("Quantita", QStringLiteral("5"));
         },
         true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // The order is read afresh for every case. Since Yes drops the changes, no case sees what
        // an earlier one did.
        premi("Apri");
        ASSERT_TRUE(f->documentoAperto());
        c.fa();
        // Scripted only where a question is due: an unexpected one fails the test, and one that
        // does not come is caught by the count of pending messages below.
        if (c.chiede)
            dialogs.expectMessage(kLasciare, Answer::Yes);
        f->SSTab1()->setCurrentIndex(0);
        QCoreApplication::processEvents();
        EXPECT_FALSE(f->documentoAperto());
        EXPECT_EQ(dialogs.pending(), 0u);
    }
}

// Closing the window over a stored order with a row being typed asks first: "No" keeps the window and the row.
TEST_F(FinestraOrdini, ClosingOverARowBeingTypedAsksAndNoKeepsTheRow) {
    ASSERT_NO_FATAL_FAILURE(ordineMemorizzato());
    premi("Apri");
    ASSERT_TRUE(f->documentoAperto());
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    premi("PNuovaRiga");
    digita("CodiceRiga", QStringLiteral("ART2"));
    dialogs.expectMessage(kLasciare, Answer::No);
    f->parentWidget()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0u);
    // The lookup must give the very same window, which shows that it was never closed and not that
    // a new one was opened.
    ASSERT_EQ(ge.FormAperta(QStringLiteral("OrdiniCli")), f);
    EXPECT_TRUE(f->FrameRiga()->isVisible());
    EXPECT_TRUE(testing_support::shows(testing_support::field(f, "CodiceRiga"), "ART2"));
    // Closed again with Yes, so that the test ends without an open document.
    dialogs.expectMessage(kLasciare, Answer::Yes);
    f->parentWidget()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0u);
}

// In either order window Enter in a row field confirms the row and opens the next; the first Escape then leaves the
// untouched new row, and on a stored row drops the change without a question.
TEST_F(FinestraOrdini, EnterConfirmsARowAndTheFirstEscapeLeavesTheNextOne) {
    db->Execute(QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1, Pagamento) VALUES ('F001', 'Ferramenta', '')"));
    const auto tasto = [](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    };
    const auto inCampo = [this](const char* nome) {
        QWidget* w = QApplication::focusWidget();
        QWidget* campo = f->FrameRiga()->findChild<QWidget*>(QLatin1String(nome));
        return w && campo && (w == campo || campo->isAncestorOf(w));
    };
    for (const auto& [menu, nome, parte, codice] : kFinestre) {
        SCOPED_TRACE(nome);
        ASSERT_NO_FATAL_FAILURE(nuovoSulleRighe(menu, nome, parte, codice));
        premi("PNuovaRiga");
        ASSERT_TRUE(inCampo("CodiceRiga"));
        digita("CodiceRiga", QStringLiteral("ART1"));
        // The focus stays in the quantity, so that the Enter sent next is pressed in a row field.
        testing_support::type(f, "Quantita", QStringLiteral("3"), testing_support::Leave::Stay);
        tasto(Qt::Key_Return);
        EXPECT_EQ(righeGriglia(), 1);
        ASSERT_TRUE(f->FrameRiga()->isVisible()) << "the next row is open";
        EXPECT_TRUE(inCampo("CodiceRiga"));
        tasto(Qt::Key_Escape);
        EXPECT_FALSE(f->FrameRiga()->isVisible()) << "the first Escape leaves the untouched row";
        // Only the confirmed row remains: the empty one opened by Enter leaves no trace in the
        // grid.
        EXPECT_EQ(righeGriglia(), 1);

        testing_support::chooseRow(f->GrigliaRighe(), 1);
        ASSERT_TRUE(f->FrameRiga()->isVisible());
        testing_support::type(f, "Quantita", QStringLiteral("7"), testing_support::Leave::Stay);
        tasto(Qt::Key_Escape);
        EXPECT_FALSE(f->FrameRiga()->isVisible());
        // The 7 typed into the editor is gone and the row keeps the 3 it was confirmed with.
        EXPECT_EQ(f->GrigliaRighe()->Rs()->value(QStringLiteral("Quantita")).value<Money>(), Money::fromUnits(3));
        EXPECT_EQ(dialogs.pending(), 0u);
        // Escape gave up only the change to the row. The new document still holds an unsaved row,
        // so leaving it asks.
        dialogs.expectMessage(kLasciare, Answer::Yes);
        f->SSTab1()->setCurrentIndex(0);
        QCoreApplication::processEvents();
    }
}

// Each side keeps its own header and row fields, in its own Tab order.
TEST_F(FinestraOrdini, EachPageOfADocumentKeepsItsOwnFieldsInTheirTabOrder) {
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Nuovo");
    ASSERT_TRUE(f->documentoAperto());
    auto* pagine = static_cast<QTabWidget*>(f->SSTab2());
    pagine->setCurrentIndex(1);
    // The editor must be open for its fields to be part of the Tab chain of the rows page.
    premi("PNuovaRiga");
    // One text for each page, in page order, with the names in the order in which Tab reaches
    // them. A field added, removed or moved has to be changed here too.
    testing_support::expectTabFieldsPerPage(
        pagine,
        {
            "Dt Cliente Pagamento Agente Riferim Attenz Consegna NoteIntestazione NoteFinali SalvaNoteFinali Chiave "
            "QvScanCtrl1",
            "PNuovaRiga Gr CodiceRiga Descrizione UM Quantita Prezzo Sc1 Sc2 Sc3 DtCons CodIva Conto CodPrCli Prov "
            "OrdineSaldato Posi POrdiniRecenti ConfermaRiga EliminaRiga PSituazConsegne Gr",
        });
}

// The discounts notice of a row's item shows in a real message box, which takes the focus from the window and gives
// it back: Tab goes on from the item code to the description along the same fields as when no notice shows.
TEST_F(FinestraOrdini, TheTabPathFromTheItemToTheDescriptionIsTheSameWithTheDiscountsNotice) {
    // The item gets a discount of its own, which is the fourth when the customer already has
    // three.
    db->Execute(QStringLiteral("UPDATE CodiciRiga SET Sc = 5 WHERE Cod = 'ART1'"));
    f = apre();
    ASSERT_NE(f, nullptr);
    const auto dentro = [this](const char* campo) {
        QWidget* w = f->FrameRiga()->findChild<QWidget*>(QLatin1String(campo));
        return w && QApplication::focusWidget() &&
               (w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget()));
    };
    // The fields Tab stops on from the item typed to the description, and the messages shown on the way; the
    // customer's three discounts and the item's one are one too many for the row.
    const auto percorso = [&](bool troppiSconti, QStringList& messaggi) {
        // With 1 in each of the three discounts the customer's and the item's make four, one above
        // the limit, and the notice shows. With 0 only the item's discount counts and no notice is
        // due.
        const int sconto = troppiSconti ? 1 : 0;
        db->Execute(QStringLiteral("UPDATE Clienti SET Prezzi123 = 1, Sc1 = ?, Sc2 = ?, Sc3 = ? WHERE Cod = 'C001'"),
                    {sconto, sconto, sconto});
        premi("Nuovo");
        // EXPECT and not ASSERT: a fatal assertion returns without a value and would not compile
        // in a lambda that returns the path.
        EXPECT_TRUE(f->documentoAperto());
        digita("Cliente", QStringLiteral("C001"));
        static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
        premi("PNuovaRiga");
        EXPECT_TRUE(dentro("CodiceRiga")) << testing_support::focusPlace();
        // The code is typed with plain key clicks because digita() would leave the field by
        // itself, and the steps out of it are what is being recorded.
        const QStringList passi =
            testing_support::tabPath([] { QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ART1")); },
                                     [&] { return dentro("Descrizione"); }, messaggi);
        EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("CodiceRiga"))).toString(), QStringLiteral("ART1"));
        // Each run drops its document, so that both start from a new one and differ only in the
        // customer's discounts.
        dialogs.expectMessage(kLasciare, Answer::Yes);
        f->SSTab1()->setCurrentIndex(0);
        QCoreApplication::processEvents();
        return passi;
    };
    testing_support::expectSameTabPathWithMessage(
        percorso,
        QStringLiteral("lo sconto 3 sul cliente non viene considerato, in quanto sul documento sono previsti max 3 "
                       "sconti"),
        QStringLiteral("Text1/CodiceRiga"), QStringLiteral("Memo1/Descrizione"));
}

// Tab from a row's item code walks on to the quantity, the code left by Tab or confirmed by Enter first: the
// description is left by Tab like any other field, with nothing typed into it, and the row's buttons come after.
TEST_F(FinestraOrdini, TabFromTheItemCodeReachesTheQuantityThroughTheDescription) {
    db->Execute(QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1, Pagamento) VALUES ('F001', 'Ferramenta', '')"));
    // Four runs in all: each window, with the code left by Tab and with the code confirmed by
    // Enter first.
    for (const auto& [menu, nome, parte, codice] : kFinestre)
        for (const bool invio : {false, true}) {
            SCOPED_TRACE(nome);
            SCOPED_TRACE(invio ? "Enter" : "Tab");
            ASSERT_NO_FATAL_FAILURE(nuovoSulleRighe(menu, nome, parte, codice));
            premi("PNuovaRiga");
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ART1"));
            if (invio) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCoreApplication::processEvents();
            }
            QStringList passi;
            // The walk ends at the quantity. The limit of 8 steps keeps a chain that never gets
            // there from running for ever.
            for (int i = 0; i < 8 && !passi.endsWith(QStringLiteral("Text1/Quantita")); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCoreApplication::processEvents();
                passi << QString::fromStdString(testing_support::focusPlace());
            }
            // The whole path is compared as one text, so an extra stop, such as a button of the
            // row before the quantity, fails as clearly as a skipped field.
            EXPECT_EQ(passi.join(u' '), QStringLiteral("Memo1/Descrizione Text1/UM Text1/Quantita"));
            if (!invio) {
                // The description was filled in from the item, and passing through it by Tab must
                // leave it unchanged.
                EXPECT_EQ(
                    shell::valoreCampo(f->FrameRiga()->findChild<QWidget*>(QStringLiteral("Descrizione"))).toString(),
                    QStringLiteral("Trapano"));
            }
            dialogs.expectMessage(kLasciare, Answer::Yes);
            f->SSTab1()->setCurrentIndex(0);
            QCoreApplication::processEvents();
        }
}

// A row's VAT code shows a description such as the shipped "Aliquota ordinaria 22 per cento" whole.
TEST_F(FinestraOrdini, TheVatCodeOfARowShowsItsDescriptionWhole) {
    // Changed before the window is opened, so that the window can only read the long description.
    db->Execute(QStringLiteral("UPDATE CodiciIva SET Descrizione = 'Aliquota ordinaria 22 per cento' WHERE Cod = "
                               "'22'"));
    ASSERT_NO_FATAL_FAILURE(nuovoSulleRighe("ApreOrdiniCli", "OrdiniCli", "Cliente", "C001"));
    premi("PNuovaRiga");
    // ART1 carries VAT code 22, so typing the item is enough to bring the long description into
    // the row.
    digita("CodiceRiga", QStringLiteral("ART1"));
    // The helper lists the texts that do not fit in the fields and captions of the row editor.
    // They are joined into one text so that a failure prints which ones are cut.
    EXPECT_EQ(testing_support::cutTexts(f->FrameRiga(), testing_support::CutFields | testing_support::CutCaptions)
                  .join(u'\n')
                  .toStdString(),
              "");
    dialogs.expectMessage(kLasciare, Answer::Yes);
    f->SSTab1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
}

} // namespace
