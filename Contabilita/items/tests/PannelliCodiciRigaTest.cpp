// The item window's panels as a user works them: supplier rows edited and stored with the item, the typed cost
// taken from a supplier row, the item added to a price list and its row changed from the window, its bill of
// materials, its orders, and the selling data with the revenue account picked from the chart of accounts.
#include "Contabilita/items/CodiciRiga.h"
#include "Contabilita/items/EliminazioneProdotto.h"
#include "Contabilita/ledger/VisPdc.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "testing/TabOrder.h"
#include "testing/WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using platform::Answer;

// Opens the item window over a small seeded company and drives it by widget name. Each test sets
// fields and clicks buttons in the window, then checks the result either in the widgets or with
// SQL over a second handle on the same accounting database. Message boxes are announced to dialogs
// before the action that raises them, so the order of expectMessage and click matters.
class ItemPanels : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        // The tests' own handle on the company's data: it seeds the rows before the window opens
        // and later reads what the window has really stored.
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // The seeds are uneven on purpose of the checks: ART1 has one supplier row and stands on
        // list DET, KIT stands on RIV and is made of four ART1, and order 12 asks for ART1.
        // Changing a row here shifts the counts and positions expected in several tests.
        for (const char* sql :
             {"INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('ART1', 'vite', 'pz'), ('KIT', 'kit', 'nr')",
              "INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F1', 'Ferramenta Po'), ('F2', 'Viterie Riva')",
              "INSERT INTO Prodottifor_R (Cod, Posi, Fornitore, Prezzo) VALUES ('ART1', 10, 'F1', 2)",
              "INSERT INTO Listini (Cod) VALUES ('DET'), ('RIV')",
              "INSERT INTO Listini_R (Cod, Posi, CodiceRiga, Prezzo) VALUES ('RIV', 130, 'KIT', 9), ('DET', 10, "
              "'ART1', 1)",
              "INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('KIT', 10, 'ART1', 4)",
              "INSERT INTO OrdiniCli (TipoDoc, NumDoc, CliFor) VALUES ('O', 12, 'C9')",
              "INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, CodiceRiga, Quantita) VALUES ('O', 12, 10, 'ART1', 3)"})
            db->Execute(QString::fromLatin1(sql));
        // The window is opened by its menu command, and the pending events are run before it is
        // looked up among the open forms.
        general->Clicca(QStringLiteral("ApreCodiciRiga"));
        QCoreApplication::processEvents();
        f = dynamic_cast<items::CodiciRiga*>(ge.FormAperta(QStringLiteral("CodiciRiga")));
        ASSERT_NE(f, nullptr);
        // The hook is replaced by one that returns false at once, so no deletion window comes up
        // to wait for a user.
        f->mostraEliminazione = [](items::EliminazioneProdotto&) { return false; };
    }
    void TearDown() override {
        // The handle is closed before the base fixture takes down the environment it was opened
        // in.
        db->mClose();
        ShellTest::TearDown();
    }
    // Looks a widget up by object name and type. A miss records a failure with the name but does
    // not stop the test: the caller still gets null.
    template <class W = QWidget> W* w(const char* nome) {
        W* x = f->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(x, nullptr) << nome;
        return x;
    }
    void clicca(const char* nome) { testing_support::click(f, nome); }
    void imposta(const char* nome, const QVariant& v) { shell::impostaValoreCampo(w(nome), v); }
    // Loads an item as a user does, by typing its code in the key field and pressing the open
    // button. Calling it again in a test replaces the item shown with what is stored.
    void apri(const QString& codice) {
        shell::impostaValoreCampo(f->Rt1(), codice);
        clicca("apri");
    }
    // Gives one string per record with the fields joined by a space, such as "10 F1 2.00", so a
    // whole result compares against a plain list. No records give an empty list.
    QStringList righe(const QString& sql) {
        QStringList out;
        auto rs = db->OpenRecordSet(sql, true);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList campi;
            for (int i = 0; i < rs->mFields().Count(); ++i)
                campi << rs->mFields().Item(i).Value().toString();
            out << campi.join(QLatin1Char(' '));
        }
        rs->mClose();
        return out;
    }
    // Wraps an amount as Money, the type the amount fields hold. The parse result is dereferenced
    // unchecked, so pass only literals that parse, with a point for the decimals.
    static QVariant soldi(const char* s) { return QVariant::fromValue(*Money::parse(QString::fromLatin1(s))); }

    std::unique_ptr<Mdb> db;
    // Set in SetUp from the shell's open forms; the tests never delete it.
    items::CodiciRiga* f = nullptr;
};

TEST_F(ItemPanels, SupplierRowsAreEditedApartAndStoredWithTheItem) {
    apri(QStringLiteral("ART1"));
    EXPECT_EQ(w<Grid>("GrigliaRighe")->RecordCount(), 1);
    clicca("PNuovaRiga");
    // The stored row sits at 10, so the new one is offered position 20.
    EXPECT_EQ(w<IDati>("Posi")->Value().toInt(), 20);
    // Two refusals come before the good row: first no supplier at all, then F1, which the row at
    // position 10 already uses. The row stays open after each, so the test goes on filling the
    // same one.
    dialogs.expectMessage(QStringLiteral("manca fornitore"));
    clicca("ConfermaRiga");
    imposta("Fornitore", QStringLiteral("F1"));
    dialogs.expectMessage(QStringLiteral("fornitore già esistente"));
    clicca("ConfermaRiga");
    imposta("Fornitore", QStringLiteral("F2"));
    // The discounts apply one after the other: 100 less 10% is 90, and 90 less 5% is 85.5. Adding
    // them up to 15% would give 85 instead.
    imposta("Prezzox", soldi("100"));
    imposta("xSc1", soldi("10"));
    imposta("xSc2", soldi("5"));
    clicca("AggiornaCostoDigitato");
    // The cost reaches the item's field while the supplier row is still unconfirmed.
    EXPECT_EQ(shell::valoreCampo(f->campo(QStringLiteral("CostoDigitato"))).value<Money>(), *Money::parse(u"85.5"));
    clicca("ConfermaRiga");
    EXPECT_EQ(w<Grid>("GrigliaRighe")->RecordCount(), 2);
    // Nothing reaches the company's rows before the item is saved.
    EXPECT_EQ(righe(QStringLiteral("SELECT Fornitore FROM Prodottifor_R WHERE Cod = 'ART1'")), QStringList{"F1"});
    dialogs.expectMessage(QStringLiteral("memorizzato"));
    clicca("Conferma");
    // Formatting in SQL fixes the decimals, so the comparison does not depend on how the number is
    // stored.
    EXPECT_EQ(righe(QStringLiteral("SELECT Posi, Fornitore, printf('%.2f', Prezzo) FROM Prodottifor_R WHERE Cod = "
                                   "'ART1' ORDER BY Posi")),
              (QStringList{"10 F1 2.00", "20 F2 100.00"}));
    EXPECT_EQ(righe(QStringLiteral("SELECT printf('%.2f', CostoDigitato) FROM CodiciRiga WHERE Cod = 'ART1'")),
              QStringList{"85.50"});

    // A row dropped and the item left unsaved: the stored rows stay.
    apri(QStringLiteral("ART1"));
    // Picks the grid's current record by its "num" value, which puts that row in editing so that
    // it can be dropped.
    w<Grid>("GrigliaRighe")->Trovato(w<Grid>("GrigliaRighe")->Rs()->value("num"), 1);
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione RIGA ?"), Answer::Yes);
    clicca("EliminaRiga");
    EXPECT_EQ(w<Grid>("GrigliaRighe")->RecordCount(), 1);
    dialogs.expectMessage(QStringLiteral("chiudere"), Answer::Yes);
    // Going back to the first tab with the dropped row unsaved raises the "chiudere" question. Yes
    // abandons the change, and the table still counts both rows.
    f->SSTab1()->setCurrentIndex(0);
    EXPECT_EQ(righe(QStringLiteral("SELECT COUNT(*) FROM Prodottifor_R WHERE Cod = 'ART1'")), QStringList{"2"});
}

TEST_F(ItemPanels, TheItemIsAddedToAListAndItsRowChangedFromTheWindow) {
    apri(QStringLiteral("KIT"));
    // This list holds the price lists the item is not on. KIT starts on RIV, which leaves DET
    // alone.
    auto* nelListino = w<QListWidget>("ListNoListino");
    ASSERT_EQ(nelListino->count(), 1);
    EXPECT_EQ(nelListino->item(0)->text(), QStringLiteral("DET"));
    nelListino->setCurrentRow(0);
    dialogs.expectMessage(QStringLiteral("vuoi aggiungere sul listino DET il prodotto KIT"), Answer::Yes);
    // The signal stands in for the user's double click or Enter on the entry.
    emit nelListino->itemActivated(nelListino->item(0));
    EXPECT_EQ(w<QLabel>("LabelModInsListino")->text(), QStringLiteral("Inserisci nel listino"));
    imposta("PrezzoLis", soldi("7.5"));
    clicca("ConfermaAggListino");
    // KIT lands at 20 on DET, after the row ART1 holds at 10. Today's date is written on the new
    // row alone: the seeded RIV row has no date, and IFNULL turns that null into 0 so it prints as
    // a value.
    EXPECT_EQ(
        righe(QStringLiteral("SELECT Cod, Posi, printf('%.2f', Prezzo), IFNULL(Dt = date('now'), 0) FROM Listini_R "
                             "WHERE CodiceRiga = 'KIT' ORDER BY Cod")),
        (QStringList{"DET 20 7.50 1", "RIV 130 9.00 0"}));
    // With KIT on both lists, none is left to offer, the grid shows the two rows and the editing
    // frame is hidden again.
    EXPECT_EQ(nelListino->count(), 0);
    EXPECT_EQ(w<Grid>("GridListini")->RecordCount(), 2);
    EXPECT_FALSE(w<QGroupBox>("FrameRigaListino")->isVisibleTo(f));

    // A change waits while the price-list window is open: its save would put back the rows it holds.
    general->Clicca(QStringLiteral("ApreListini"));
    QCoreApplication::processEvents();
    ASSERT_NE(ge.FormAperta(QStringLiteral("Listini")), nullptr);
    dialogs.expectMessage(QStringLiteral("è necessario chiudere la finestra 'Archivio Listini'"));
    w<Grid>("GridListini")->Trovato(QStringLiteral("RIV"), 1);
    EXPECT_FALSE(w<QGroupBox>("FrameRigaListino")->isVisibleTo(f));
    // The form sits inside a parent widget, and closing that one closes the window. The events
    // must run before the next attempt, or the list window could still count as open.
    ge.FormAperta(QStringLiteral("Listini"))->parentWidget()->close();
    QCoreApplication::processEvents();

    // A user below the lists' rights may look but not write.
    ge.Diritti = 30;
    // The same click on the same row gets a different answer by rights: 30 is turned away with a
    // message, 99 is asked whether to change the row.
    dialogs.expectMessage(QStringLiteral("non ha i diritti per questa operazione"));
    w<Grid>("GridListini")->Trovato(QStringLiteral("RIV"), 1);
    ge.Diritti = 99;
    dialogs.expectMessage(QStringLiteral("vuoi modificare prezzo, sconti ecc. sul listino RIV"), Answer::Yes);
    w<Grid>("GridListini")->Trovato(QStringLiteral("RIV"), 1);
    // The frame opens with the stored price of 9. Only the discount is then changed, so the final
    // "9.00 10.00" also proves that the price survives the save.
    EXPECT_EQ(w<IDati>("PrezzoLis")->Value().value<Money>(), *Money::parse(u"9"));
    imposta("Sc1Lis", soldi("10"));
    clicca("ConfermaAggListino");
    EXPECT_EQ(righe(QStringLiteral("SELECT printf('%.2f %.2f', Prezzo, Sc1) FROM Listini_R WHERE Cod = 'RIV'")),
              QStringList{"9.00 10.00"});
}

// Each panel's grid shows its amounts as the fields of its row do: "79,9000" and "12,50", not "79,9" and "12,5".
TEST_F(ItemPanels, ThePanelsGridsShowTheAmountsAsTheirFieldsDo) {
    // No WHERE is needed, since the seed has a single supplier row. Sc2 is left unset to check
    // that a missing discount shows as an empty cell.
    db->Execute(QStringLiteral("UPDATE Prodottifor_R SET Prezzo = 79.9, Sc1 = 12.5"));
    // A price over a thousand brings the grouping point into the check: 1220 must show as
    // "1.220,0000".
    db->Execute(QStringLiteral("UPDATE Listini_R SET Prezzo = 1220, Sc1 = 12.5, Prov = 3 WHERE Cod = 'DET'"));
    apri(QStringLiteral("ART1"));
    const struct {
        const char* griglia;
        QStringList colonne;
        const char* celle;
    } casi[] = {
        {"GrigliaRighe", {"Prezzo", "Sc1", "Sc2"}, "79,9000|12,50|"},
        {"GridListini", {"Prezzo", "Sc1", "Prov"}, "1.220,0000|12,50|3,0000"},
    };
    // The cells of the named columns come back joined by a bar, so the first case ends in a bar
    // with nothing after it for the empty Sc2.
    for (const auto& c : casi)
        EXPECT_EQ(testing_support::gridCells(w<Grid>(c.griglia), c.colonne), c.celle) << c.griglia;
}

TEST_F(ItemPanels, TheRevenueAccountsBinocularsPickAPlainAccountFromTheChartOfAccounts) {
    db->Execute(QStringLiteral("INSERT INTO Mastri (Cod, Descrizione, PatrEcon) VALUES ('600', 'Ricavi', 0)"));
    db->Execute(QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP, PatrEcon) VALUES ('600.010', 'Ricavi "
                               "vendite', 'P', 0), ('600.020', 'Ricavi servizi', 'P', 0)"));
    apri(QStringLiteral("ART1"));
    // The field starts on one account so that the test can see the chart open on it, then pick the
    // other.
    imposta("Conto", QStringLiteral("600.010"));
    bool soloConti = false;
    QString aperto;
    // The chart is modal and the click further down does not return until it closes, so the steps
    // inside it are queued beforehand and run from its own event loop. What they see is kept in
    // outer variables and checked after the click, because an ASSERT in the lambda leaves only the
    // lambda.
    QTimer::singleShot(0, [&] {
        auto* vis = qobject_cast<ledger::VisPdc*>(QApplication::activeModalWidget());
        ASSERT_NE(vis, nullptr);
        soloConti = vis->findChild<QCheckBox*>(QStringLiteral("SoloP"))->isChecked();
        aperto = vis->TV1()->currentItem() ? vis->TV1()->currentItem()->text(0) : QString();
        // The entries' text begins with the code and the accounts lie below the top level, hence
        // the match on the start and the recursive search.
        const auto voci = vis->TV1()->findItems(QStringLiteral("600.020"), Qt::MatchStartsWith | Qt::MatchRecursive);
        ASSERT_EQ(voci.size(), 1);
        vis->TV1()->setCurrentItem(voci.first());
        vis->Sceglie();
    });
    w<Rt>("Conto")->findChild<QToolButton*>(QStringLiteral("Binocolo"))->click();
    EXPECT_TRUE(soloConti) << "plain accounts only";
    EXPECT_TRUE(aperto.startsWith(QLatin1String("600.010"))) << aperto.toStdString();
    EXPECT_EQ(shell::valoreCampo(w("Conto")).toString(), QStringLiteral("600.020"));
    dialogs.expectMessage(QStringLiteral("memorizzato"));
    clicca("Conferma");
    EXPECT_EQ(righe(QStringLiteral("SELECT Conto FROM CodiciRiga WHERE Cod = 'ART1'")), QStringList{"600.020"});
}

TEST_F(ItemPanels, TheDescriptionsSellingAndPurchaseDataAreStoredWithTheItemAndReadBack) {
    // The VAT code goes in before the item is opened, so that the "22" set below names an existing
    // row.
    db->Execute(
        QStringLiteral("INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd) VALUES ('22', 'Iva 22%', 22, 0)"));
    apri(QStringLiteral("ART1"));
    // Each case gives the field's name, the value set, the SQL expression that reads its column
    // and the text expected from it. The expressions fix decimals and date form: 79.9 is read as
    // "79.90".
    const struct {
        const char* campo;
        QVariant valore;
        const char* colonna;
        const char* letto;
    } casi[] = {
        {"Ricarico", soldi("40"), "printf('%.2f', Ricarico)", "40.00"},
        {"Prov", 5, "Prov", "5"},
        {"CodIva", QStringLiteral("22"), "CodIva", "22"},
        {"PrezzoCampagna", soldi("79.9"), "printf('%.2f', PrezzoCampagna)", "79.90"},
        {"ScCampagna", 2.5, "ScCampagna", "2.5"},
        {"ValidDal", QDate(2026, 3, 1), "date(ValidDal)", "2026-03-01"},
        {"ValidAl", QDate(2026, 3, 31), "date(ValidAl)", "2026-03-31"},
        {"DtAggPrezzi", QDate(2026, 2, 15), "date(DtAggPrezzi)", "2026-02-15"},
        {"Campo1", soldi("1.25"), "printf('%.2f', Campo1)", "1.25"},
        {"Campo2", soldi("3"), "printf('%.2f', Campo2)", "3.00"},
        {"Descrizione1", QStringLiteral("screw"), "Descrizione1", "screw"},
        {"Descrizione2", QStringLiteral("vis"), "Descrizione2", "vis"},
        {"UmA", QStringLiteral("cf"), "UmA", "cf"},
        {"ConversioneA", soldi("100"), "printf('%.2f', ConversioneA)", "100.00"},
        {"Scorta", soldi("50"), "printf('%.2f', Scorta)", "50.00"},
        {"QMinRiordino", soldi("200"), "printf('%.2f', QMinRiordino)", "200.00"},
        {"ggScad", 30, "ggScad", "30"},
    };
    // All the fields are filled before a single save, so a field that spoils another or goes to
    // the wrong column shows up.
    for (const auto& c : casi)
        imposta(c.campo, c.valore);
    dialogs.expectMessage(QStringLiteral("memorizzato"));
    clicca("Conferma");
    for (const auto& c : casi)
        EXPECT_EQ(righe(QStringLiteral("SELECT %1 FROM CodiciRiga WHERE Cod = 'ART1'").arg(QLatin1String(c.colonna))),
                  QStringList{QString::fromLatin1(c.letto)})
            << c.campo;
    // The second check covers the way back: the item is loaded again and each field must show the
    // value it was given, not just store it.
    apri(QStringLiteral("ART1"));
    for (const auto& c : casi)
        EXPECT_EQ(shell::valoreCampo(w(c.campo)), c.valore) << c.campo;
}

TEST_F(ItemPanels, TheConversionFactorIsNeverZero) {
    clicca("Nuovo");
    auto* conversione = w<IDati>("ConversioneA");
    EXPECT_EQ(conversione->Value(), soldi("1")) << "a new item starts at 1";
    // Zero and an emptied field are both put back to 1.
    for (const QVariant& digitato : {soldi("0"), QVariant()}) {
        conversione->setValue(digitato);
        // The correction runs when the field loses focus; setting the value from code does not
        // move the focus, so the signal is sent by hand.
        emit conversione->LostFocus();
        EXPECT_EQ(conversione->Value(), soldi("1"));
    }
    // A factor other than zero must pass through the same check untouched.
    conversione->setValue(soldi("12"));
    emit conversione->LostFocus();
    EXPECT_EQ(conversione->Value(), soldi("12"));
}

TEST_F(ItemPanels, TheTypedCostShowsBesideTheCostUpdateFromTheBill) {
    apri(QStringLiteral("ART1"));
    auto* digitato = w<IDati>("CostoDigitato");
    digitato->setValue(soldi("12.5"));
    // The copy beside the cost update is refreshed on leaving the field, so the signal is needed
    // here too.
    emit digitato->LostFocus();
    EXPECT_EQ(w<IDati>("XCostodigitato")->Value(), soldi("12.5"));
    // The 12.5 was typed on ART1 and never saved; opening KIT must clear the copy rather than
    // carry it over.
    apri(QStringLiteral("KIT"));
    EXPECT_EQ(w<IDati>("XCostodigitato")->Value(), soldi("0")) << "another item starts from nothing";
}

TEST_F(ItemPanels, ABillOfMaterialsAndTheOrdersOfAnItemAreShown) {
    apri(QStringLiteral("KIT"));
    auto* albero = w<QTreeWidget>("TwDB");
    ASSERT_EQ(albero->topLevelItemCount(), 1);
    // The root is the item itself and its children are the components, here the one ART1 row of
    // KIT's bill.
    QTreeWidgetItem* radice = albero->topLevelItem(0);
    EXPECT_EQ(radice->text(0), QStringLiteral("KIT"));
    ASSERT_EQ(radice->childCount(), 1);
    EXPECT_TRUE(radice->child(0)->text(0).startsWith(QLatin1String("ART1")));
    // The list looks the other way, at the bills the item enters. For an item in none it holds a
    // sentence instead of codes, and the tree does likewise for an item without a bill.
    EXPECT_EQ(w<QListWidget>("ListImp")->item(0)->text(), QStringLiteral("KIT non entra in nessuna distinta"));
    apri(QStringLiteral("ART1"));
    EXPECT_EQ(w<QTreeWidget>("TwDB")->topLevelItem(0)->text(0), QStringLiteral("ART1 non ha la distinta base"));
    EXPECT_TRUE(w<QListWidget>("ListImp")->item(0)->text().startsWith(QLatin1String("KIT")));
    auto* ordini = w<QTabWidget>("SSTab4");
    // The tabs share one grid, which is filled again at each change of tab. ART1's seeded customer
    // order shows at index 2; index 3 must come up empty and not keep that row.
    ordini->setCurrentIndex(2);
    EXPECT_EQ(w<Grid>("GrigliaVarie")->RecordCount(), 1);
    ordini->setCurrentIndex(3);
    EXPECT_EQ(w<Grid>("GrigliaVarie")->RecordCount(), 0);
}

TEST_F(ItemPanels, TheBillOfMaterialsButtonOpensTheItemsBillInItsWindow) {
    apri(QStringLiteral("KIT"));
    auto* apriDB = w<QPushButton>("ApriDB");
    ASSERT_TRUE(apriDB->isEnabled());
    dialogs.expectMessage(QStringLiteral("KIT memorizzato")); // the item is saved before it is handed over
    // The button is pressed from the keyboard, with a real key event sent to it.
    QTest::keyClick(apriDB, Qt::Key_Space);
    QWidget* distinta = ge.FormAperta(QStringLiteral("DistintaBase"));
    ASSERT_NE(distinta, nullptr);
    // The bill window must open already on KIT, with its one component loaded, without the code
    // being typed again.
    EXPECT_EQ(shell::valoreCampo(distinta->findChild<QWidget*>(QStringLiteral("Rt3"))).toString(),
              QStringLiteral("KIT"));
    EXPECT_EQ(distinta->findChild<QTreeWidget*>(QStringLiteral("TvDB"))->topLevelItem(0)->childCount(), 1);
}

TEST_F(ItemPanels, TabFollowsTheLayoutOfThePanels) {
    // The window is shown because the tab order is compared with where the widgets actually lie.
    f->show();
    apri(QStringLiteral("ART1"));
    // A supplier row is put in editing so that its fields take part in the walk.
    clicca("PNuovaRiga");
    for (int tab = 0; tab < 4; ++tab) {
        f->findChild<QTabWidget*>(QStringLiteral("SSTab2"))->setCurrentIndex(tab);
        // The page just chosen has to be laid out before positions are compared. An empty text
        // means no step went against the layout; otherwise the failure lists the steps and the
        // page index.
        QCoreApplication::processEvents();
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(f).join(QStringLiteral(", ")).toStdString(), "") << tab;
    }
}

} // namespace
