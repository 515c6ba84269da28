// The item window as a user works it, and the files its picture and document buttons may open.
#include "Contabilita/items/CodiciRiga.h"
#include "Contabilita/items/DocumentiProdotto.h"
#include "Contabilita/items/EliminazioneProdotto.h"
#include "Contabilita/items/PannelloImmagini.h"
#include "Contabilita/items/PannelloMagazzini.h"
#include "Contabilita/items/VisCodiciRiga.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "testing/BuildPaths.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/FinestraFiglia.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvScanCtrl/QvScanCtrl.h"
#include "OCX/Rt/Rt.h"
#include "platform/pdf/PdfDocument.h"
#include "testing/TabOrder.h"
#include "testing/WindowDriver.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

using platform::Answer;

// The refusal of a code already in use, raised by a new item, by a duplicate and by a renamed one
// alike.
const QString kGiaEsistente =
    QStringLiteral("E'stato forzato un \nN.documento o Codice o N.Articolo contabile\n GIA' ESISTENTE");

// Puts a document folder inside a temporary root, with one PDF beside it, and asks FileProdotto
// for a path in each case. A case passes when the function opens or refuses as the table says.
TEST(ItemFiles, OnlyADocumentInsideItsFolderIsOpened) {
    QTemporaryDir radice;
    const QString cartella = radice.filePath(QStringLiteral("Documenti"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    // Writes a small file and, on request, makes it executable for its owner. A failed ASSERT
    // leaves just this lambda, not the test, so the case that needs the file would then report the
    // failure.
    const auto scrive = [](const QString& p, const QByteArray& testo, bool eseguibile = false) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
        f.close();
        if (eseguibile)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    };
    scrive(cartella + QStringLiteral("/Scheda.pdf"), "%PDF-1.4\n");
    scrive(radice.filePath(QStringLiteral("fuori.pdf")), "%PDF-1.4\n");
    // Has both the script heading and the execute permission.
    scrive(cartella + QStringLiteral("/avvio.sh"), "#!/bin/sh\necho x\n", true);
    // Has no execute permission, so its refusal cannot rest on the permission bits alone.
    scrive(cartella + QStringLiteral("/lancia.desktop"), "[Desktop Entry]\nType=Application\nExec=xterm\n");
    // The link itself lies in the folder and its target outside, so a check of the name alone
    // would let it pass.
    QFile::link(radice.filePath(QStringLiteral("fuori.pdf")), cartella + QStringLiteral("/collegamento.pdf"));

    // `nome` labels the case in a failure, `aperto` says whether a path is expected.
    struct Caso {
        const char* nome;
        QString cartella;
        const char* file;
        bool aperto;
    };
    // The first three cases must reach the same file although the name's case or the folder's
    // separator differs; an empty file name stands for the folder itself.
    const Caso casi[] = {
        {"a document", cartella, "Scheda.pdf", true},
        {"typed in another case", cartella, "scheda.PDF", true},
        {"with Windows separators", cartella + QStringLiteral("\\"), "Scheda.pdf", true},
        {"no file: the folder", cartella, "", true},
        {"up and out", cartella, "..\\fuori.pdf", false},
        {"absolute", cartella, "/etc/passwd", false},
        {"a link leading out", cartella, "collegamento.pdf", false},
        {"a program", cartella, "avvio.sh", false},
        {"a desktop launcher", cartella, "lancia.desktop", false},
        {"missing", cartella, "manca.pdf", false},
        {"no folder set", QString(), "Scheda.pdf", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const items::FileDaAprire f = items::FileProdotto(c.cartella, QString::fromLatin1(c.file));
        // Path and refusal exclude each other: exactly one of the two is filled in each case.
        EXPECT_EQ(f.rifiuto.isEmpty(), c.aperto) << f.rifiuto.toStdString();
        EXPECT_EQ(f.percorso.isEmpty(), !c.aperto);
        // The canonical path shows the name as it is on disk, so "scheda.PDF" must come back as
        // "Scheda.pdf". The case that opens the folder has no file name and is left out.
        if (c.aperto && *c.file) {
            EXPECT_EQ(f.percorso, QFileInfo(cartella + QStringLiteral("/Scheda.pdf")).canonicalFilePath());
        }
    }
}

// The side that exceeds its limit the most sets the scale. 8370x4000 is twice as wide as allowed
// and becomes 4185x2000; 2000x11010 is twice as high and becomes 1000x5505. The exact limit and a
// smaller picture stay as they are, so nothing is enlarged.
TEST(ItemFiles, APictureTooLargeIsShrunkToThePreviewKeepingItsProportion) {
    const QSize massima(4185, 5505);
    const struct {
        QSize naturale, attesa;
    } casi[] = {
        {{4185, 5505}, {4185, 5505}},
        {{1000, 800}, {1000, 800}},
        {{8370, 4000}, {4185, 2000}},
        {{2000, 11010}, {1000, 5505}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(items::MisuraAnteprima(c.naturale, massima), c.attesa)
            << c.naturale.width() << 'x' << c.naturale.height();
}

// Opens the item window from the main window over a company database with two items, one supplier
// row and two movements of ART1. The tests work on the window through its field and button names
// and check the result with SQL on the same database.
class ItemWindow : public shell_test::ShellTest {
protected:
    // The order matters: the base sets up the company, then the main window is loaded, the rows
    // are inserted, and the item window is opened over them.
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // "0041" is there for the automatic numbering, which must continue from it; "ART1" is the
        // code that does not fit a numeric one.
        db->Execute(
            QStringLiteral("INSERT INTO CodiciRiga (Cod, Descrizione) VALUES ('ART1', 'vite'), ('0041', 'dado')"));
        db->Execute(QStringLiteral("INSERT INTO Prodottifor_R (Cod, Posi, Fornitore) VALUES ('ART1', 10, 'F1')"));
        // Ten pieces loaded and four unloaded in warehouse 01 leave a stock of 6, the "6,000" that
        // the tests expect.
        db->Execute(
            QStringLiteral("INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, CS, Mag, Quantita) VALUES"
                           " ('ART1', ?, '2024-01-10', 'C', '01', 10), ('ART1', ?, '2024-02-10', 'S', '01', 4)"),
            {ge.Anno, ge.Anno});
        general->Clicca(QStringLiteral("ApreCodiciRiga"));
        QCoreApplication::processEvents();
        f = dynamic_cast<items::CodiciRiga*>(ge.FormAperta(QStringLiteral("CodiciRiga")));
        ASSERT_NE(f, nullptr);
        // Takes the place of showing the list of uses. A test that expects the list sets `usi` to
        // act as the user; with `usi` empty the list's appearance fails the test and counts as
        // closed without confirming.
        f->mostraEliminazione = [this](items::EliminazioneProdotto& w) {
            EXPECT_TRUE(usi) << "list of uses not expected";
            return usi ? usi(w) : false;
        };
    }
    // This connection is closed before the base takes the company down.
    void TearDown() override {
        db->mClose();
        ShellTest::TearDown();
    }
    // Types and then leaves the field, which matters because some checks, such as the one on the
    // barcode, run on leaving.
    void digita(const char* nome, const QString& testo) {
        testing_support::type(f->campo(QString::fromLatin1(nome)), testo, testing_support::Leave::LostFocus);
    }
    void clicca(const char* nome) { testing_support::click(f, nome); }
    // The texts of a list box, in the order shown.
    QStringList righe(const char* lista) {
        QStringList r;
        auto* l = f->findChild<QListWidget*>(QString::fromLatin1(lista));
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    // The window closed and opened again, to read the company settings anew.
    void riapre() {
        // The events are processed after closing and again after the click, so that the old window
        // is gone before the new one is asked for.
        f->parentWidget()->close();
        QCoreApplication::processEvents();
        general->Clicca(QStringLiteral("ApreCodiciRiga"));
        QCoreApplication::processEvents();
        f = dynamic_cast<items::CodiciRiga*>(ge.FormAperta(QStringLiteral("CodiciRiga")));
        ASSERT_NE(f, nullptr);
        // The new window needs a hook of its own; this one ignores `usi` and answers as if the
        // list had been closed.
        f->mostraEliminazione = [](items::EliminazioneProdotto&) { return false; };
    }
    void scriveIni(const char* chiave, const QString& valore) {
        ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("config"), QLatin1String(chiave), valore, ge.dbx));
    }
    // Opens an item as the user does: its code in the search field, then the button.
    void apri(const QString& codice) {
        shell::impostaValoreCampo(f->Rt1(), codice);
        clicca("apri");
    }
    // First column of the first row. The marker for no row lets a test tell a missing record from
    // an empty value.
    QString valore(const QString& sql) {
        auto rs = db->OpenRecordSet(sql, true);
        const QString v = rs->Eof() ? QStringLiteral("<nessuna riga>") : rs->mFields().Item(0).Value().toString();
        rs->mClose();
        return v;
    }

    std::unique_ptr<Mdb> db;
    items::CodiciRiga* f = nullptr;
    // What the user does in the list of uses.
    std::function<bool(items::EliminazioneProdotto&)> usi;
};

// One run through the life of an item, where the steps build on each other: ART2 is created, ART1
// is copied to ART1B and renamed to ART9, then ART9 and ART2 are deleted.
TEST_F(ItemWindow, AnItemIsCreatedDuplicatedRenamedAndDeletedAsAUserWould) {
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Archivio Prodotti di magazzino e Codici per righe ddt/fatture"));
    clicca("Nuovo");
    // Typed in lower case it still meets ART1, and "art2" below is stored as ART2: the window
    // turns codes to capitals before it compares and saves.
    digita("Cod", QStringLiteral("art1"));
    // Messages are announced before the click that raises them, in the order in which they will
    // come.
    dialogs.expectMessage(kGiaEsistente);
    clicca("Conferma");
    digita("Cod", QStringLiteral("art2"));
    digita("Descrizione", QStringLiteral("bullone"));
    dialogs.expectMessage(QStringLiteral("Cod ART2 memorizzato"));
    clicca("Conferma");
    EXPECT_EQ(valore(QStringLiteral("SELECT Descrizione FROM CodiciRiga WHERE Cod = 'ART2'")),
              QStringLiteral("bullone"));

    // A copy of ART1: saved under its model's code it is refused; under its own it leaves the model alone.
    shell::impostaValoreCampo(f->Rt1(), QStringLiteral("ART1"));
    // Copies the item whose code is in the search field, without opening it first.
    clicca("Sdoppia");
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo da sdoppiamento prodotto ART1"));
    dialogs.expectMessage(kGiaEsistente);
    clicca("Conferma");
    digita("Cod", QStringLiteral("ART1B"));
    dialogs.expectMessage(QStringLiteral("Cod ART1B memorizzato"));
    clicca("Conferma");
    EXPECT_EQ(valore(QStringLiteral("SELECT Descrizione FROM CodiciRiga WHERE Cod = 'ART1B'")), QStringLiteral("vite"));
    // Exactly one ART1 and its supplier row unchanged: the copy has neither renamed nor doubled
    // its model.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM CodiciRiga WHERE Cod = 'ART1'")), QStringLiteral("1"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Fornitore FROM Prodottifor_R WHERE Cod = 'ART1'")), QStringLiteral("F1"));

    // Renamed while its documents use it: the list of uses comes first; closed, the code goes back and nothing is
    // saved; confirmed, the documents follow, with its supplier rows.
    apri(QStringLiteral("ART1"));
    digita("Cod", QStringLiteral("ART9"));
    // The user looks at the list and closes it, which is the false returned here.
    usi = [](items::EliminazioneProdotto& w) {
        EXPECT_EQ(w.List1()->count(), 3);
        return false;
    };
    clicca("Conferma");
    // The field shows the old code again and the documents still carry it, so the refusal has
    // undone the typing and saved nothing.
    EXPECT_EQ(shell::valoreCampo(f->campo(QStringLiteral("Cod"))).toString(), QStringLiteral("ART1"));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FattureCli_r WHERE CodiceRiga = 'ART1'")),
              QStringLiteral("2"));
    digita("Cod", QStringLiteral("ART9"));
    // Presses the list's own button, so that its question and its message come from the real code,
    // and returns what the list then reports.
    usi = [](items::EliminazioneProdotto& w) {
        w.findChild<QPushButton*>(QStringLiteral("Modifica"))->click();
        return w.confermato();
    };
    // The question and the report of the replacement belong to the list of uses; the last message
    // is the save of the item itself.
    dialogs.expectMessage(QStringLiteral("Conferma modifica codice ART1 in ART9"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("prodotto ART1 SOSTITUITO con ART9"));
    dialogs.expectMessage(QStringLiteral("Cod ART9 memorizzato"));
    clicca("Conferma");
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FattureCli_r WHERE CodiceRiga = 'ART9'")),
              QStringLiteral("2"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Fornitore FROM Prodottifor_R WHERE Cod = 'ART9'")), QStringLiteral("F1"));

    // In use: the list of uses decides; closed, the item stays; confirmed, its documents keep their rows without
    // the code. Free: the plain question.
    apri(QStringLiteral("ART9"));
    // Closing the list refuses the deletion, so no message is expected here.
    usi = [](items::EliminazioneProdotto&) { return false; };
    clicca("Elimina");
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM CodiciRiga WHERE Cod = 'ART9'")), QStringLiteral("1"));
    usi = [](items::EliminazioneProdotto& w) {
        w.findChild<QPushButton*>(QStringLiteral("Elimina"))->click();
        return w.confermato();
    };
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione ART9"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("prodotto ART9 ELIMINATO DAI DOCUMENTI"));
    dialogs.expectMessage(QStringLiteral("Cod ART9 eliminato"));
    clicca("Elimina");
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM CodiciRiga WHERE Cod = 'ART9'")), QStringLiteral("0"));
    // The two document rows are still there, with an empty code in place of ART9.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FattureCli_r WHERE CodiceRiga = ''")), QStringLiteral("2"));
    apri(QStringLiteral("ART2"));
    // ART2 is used nowhere. With no `usi` set, the hook would fail the test if the list of uses
    // came up.
    usi = nullptr;
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione codice ART2 "), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod ART2 eliminato"));
    clicca("Elimina");
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM CodiciRiga WHERE Cod = 'ART2'")), QStringLiteral("0"));

    // A new item never saved: nothing to delete.
    clicca("Nuovo");
    // The code is still empty, which leaves two blanks at the end of the question.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione nuovo codice  "), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("eliminato"));
    clicca("Elimina");
}

TEST_F(ItemWindow, ANewItemTakesTheAutomaticCodeAndTheStockTabShowsItsFigures) {
    // Set in the window's frame: with ART1 the highest code does not fit, and the setting is stored all the same.
    clicca("PCodificaAutomatica");
    // While the numbering panel is open the tabs behind it are disabled; confirming enables them
    // again.
    EXPECT_FALSE(f->SSTab1()->isEnabled());
    f->findChild<QRadioButton*>(QStringLiteral("OptCodifica4"))->setChecked(true);
    dialogs.expectMessage(
        QStringLiteral("l'ultimo codice risulta essere ART1(alfanumerico)\nprima bisogna modificare i "
                       "codici attualmente inseriti"));
    clicca("ConfermaCodifica");
    EXPECT_TRUE(f->SSTab1()->isEnabled());
    EXPECT_EQ(ge.readinifile(QStringLiteral("config"), QStringLiteral("CodificaProdottiAutomatica"), ge.dbx),
              QStringLiteral("4"));
    // With ART1 gone the highest code is 0041, so the next must be 0042, its leading zeros kept.
    db->Execute(QStringLiteral("DELETE FROM CodiciRiga WHERE Cod = 'ART1'"));
    clicca("Nuovo");
    QWidget* cod = f->campo(QStringLiteral("Cod"));
    EXPECT_EQ(shell::valoreCampo(cod).toString(), QStringLiteral("0042"));
    // Under automatic numbering the user cannot change the code proposed.
    EXPECT_FALSE(cod->isEnabled());
    dialogs.expectMessage(QStringLiteral("Cod 0042 memorizzato"));
    clicca("Conferma");

    // ART1 is put back because its document rows from SetUp are still there and give the stock
    // figures.
    db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod) VALUES ('ART1')"));
    apri(QStringLiteral("ART1"));
    clicca("RefreshEsistenza");
    // 10 loaded less 4 unloaded.
    EXPECT_EQ(righe("List2").value(0).simplified(), QStringLiteral("6,000 esistenza"));
    // The load of 10 January; the later movement of February is an unload and must not count.
    EXPECT_EQ(righe("List3").value(3), QStringLiteral("data ultimo carico 10/01/24 "));
}

// Leaving the numbering panel with its close button stores nothing, yet the choice made there
// already governs the window: the code of an opened item is disabled although the setting still
// reads empty.
TEST_F(ItemWindow, ANumberingLeftWithXIsNotStoredButLocksTheCode) {
    clicca("PCodificaAutomatica");
    f->findChild<QRadioButton*>(QStringLiteral("OptCodifica5"))->setChecked(true);
    clicca("Command5");
    EXPECT_TRUE(f->SSTab1()->isEnabled());
    EXPECT_EQ(ge.readinifile(QStringLiteral("config"), QStringLiteral("CodificaProdottiAutomatica"), ge.dbx),
              QString());
    apri(QStringLiteral("ART1"));
    EXPECT_FALSE(f->campo(QStringLiteral("Cod"))->isEnabled());
}

// Adds to the two movements an invoice row with no stock movement and a load without a warehouse,
// so that the history, the other lists and the totals must treat them differently.
TEST_F(ItemWindow, TheStockTabShowsTheItemsHistoryAndListsAndPrintsTheHistory) {
    // Gives warehouse 01 the description that must appear beside its code in the stock list.
    db->Execute(QStringLiteral("INSERT INTO Magazzini (Cod, Descrizione) VALUES ('01', 'sede')"));
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, TipoDoc, NumDoc, CS, Quantita, Progr) "
                               "VALUES ('ART1', ?, '2024-03-01', 'FA', 4, '', 2, 0),"
                               " ('ART1', ?, '2024-01-05', 'DDTF', 8, 'C', 5, 3)"),
                {ge.Anno, ge.Anno});
    apri(QStringLiteral("ART1"));
    auto* pannello = f->findChild<items::PannelloMagazzini*>();
    ASSERT_NE(pannello, nullptr);
    auto* sstab2 = f->findChild<QTabWidget*>(QStringLiteral("SSTab2"));
    sstab2->setCurrentWidget(pannello->parentWidget());
    // The period runs from the earliest to the latest row of the item, and the invoice of 1 March
    // counts although it moves no stock.
    EXPECT_EQ(pannello->findChild<IDati*>(QStringLiteral("DaDt"))->Value().toDate(), QDate(2024, 1, 5));
    EXPECT_EQ(pannello->findChild<IDati*>(QStringLiteral("AaDt"))->Value().toDate(), QDate(2024, 3, 1));
    // The movements are the loads of 10 and 5 and the unload of 4; the invoice row stays out.
    EXPECT_EQ(pannello->findChild<Grid*>(QStringLiteral("GridTmpMovMag"))->RecordCount(), 4) << "3 rows and totals";
    // Warehouse 01 holds 10 - 4 = 6, and the total also has the 5 loaded without a warehouse: 11.
    EXPECT_EQ(righe("List2").value(1).simplified(), QStringLiteral("6,000 01 sede"));
    EXPECT_EQ(righe("List2").value(3).simplified(), QStringLiteral("11,000 esistenza totale"))
        << "a load of no warehouse";

    pannello->SSTab3()->setCurrentIndex(1);
    EXPECT_EQ(pannello->GrigliaVarie()->RecordCount(), 1) << "the invoice row";
    pannello->SSTab3()->setCurrentIndex(2);
    auto* ddt = pannello->findChild<Grid*>(QStringLiteral("GridDdt"));
    EXPECT_EQ(ddt->RecordCount(), 2) << "two loads, nothing unloaded from them";
    // Asking for the unloaded ones too adds nothing, since nothing has been unloaded from the two
    // loads.
    pannello->findChild<QCheckBox*>(QStringLiteral("CheckAncheDdtScaricati"))->setChecked(true);
    EXPECT_EQ(ddt->RecordCount(), 2);
    // The double click opens the detail grid of a load, which is empty for the same reason.
    ddt->DblClickAuto(1);
    EXPECT_FALSE(pannello->findChild<Grid*>(QStringLiteral("GridDettDdt"))->isHidden());
    EXPECT_EQ(pannello->findChild<Grid*>(QStringLiteral("GridDettDdt"))->RecordCount(), 0);

    // The print rebuilds the whole history first.
    ASSERT_TRUE(QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KjXProd.mod"),
                            company.iniDir() + QStringLiteral("/KjXProd.mod")));
    // The template must lie in the company's Ini folder, where the print looks for it, so it was
    // copied there first.
    const QString pdf = company.workDir() + QStringLiteral("/storico.pdf");
    {
        // Answers the choice of output with a PDF file. Its own block limits it to this one print.
        mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(pdf));
        pannello->SSTab3()->setCurrentIndex(0);
        // The offer to open the finished file is declined, so no viewer starts during the test.
        dialogs.expectMessage(QStringLiteral("Apro "), Answer::No);
        clicca("Stampa1");
        EXPECT_FALSE(uscita.asked.showScreen) << "no screen preview";
    }
    const QString testo = mpu_test::pdfPages(pdf, 4).join(u' ').simplified();
    // The totals line shows that the whole table was printed, and code with description shows that
    // the heading was filled.
    EXPECT_TRUE(testo.contains(QStringLiteral("totali"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("ART1 vite"))) << testo.toStdString();

    // A new item reads nothing.
    clicca("Nuovo");
    // The panel is asked to show a new item, which has no code yet: no movements, six lines still
    // in the stock list, and the first page in front.
    sstab2->setCurrentWidget(pannello->parentWidget());
    EXPECT_EQ(pannello->findChild<Grid*>(QStringLiteral("GridTmpMovMag"))->RecordCount(), 0);
    EXPECT_EQ(righe("List2").size(), 6);
    EXPECT_EQ(pannello->SSTab3()->currentIndex(), 0);

    // The window must be visible, with its layout done, before the Tab order can be compared with
    // the positions.
    f->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f).join(QStringLiteral(", ")).toStdString(), "") << "stock tab";
}

// A fake document window is registered, so the test can see which document the item window asks
// for and on which page.
TEST_F(ItemWindow, ADoubleClickOnAMovementOpensItsDocumentWithTheDocumentWindowsOwnRights) {
    ge.RegistraForm(QStringLiteral("FattureCli"), [this] { return new shell_test::FintaFattureCli(ge); });
    // Dated before the two rows of SetUp, so it is the first line of the history; with the totals
    // there are four.
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, TipoDoc, NumDoc, CS, Quantita) VALUES "
                               "('ART1', ?, '2024-01-05', 'DDT', 5, 'S', 1)"),
                {ge.Anno});
    apri(QStringLiteral("ART1"));
    auto* pannello = f->findChild<items::PannelloMagazzini*>();
    f->findChild<QTabWidget*>(QStringLiteral("SSTab2"))->setCurrentWidget(pannello->parentWidget());
    auto* griglia = pannello->findChild<Grid*>(QStringLiteral("GridTmpMovMag"));
    ASSERT_EQ(griglia->RecordCount(), 4);
    griglia->DblClickAuto(3); // the totals line: nothing to open, nothing asked

    dialogs.expectMessage(QStringLiteral("Apro la registrazione che ha generato il movimento:\n\n"), Answer::Yes);
    griglia->DblClickAuto(0);
    QWidget* documento = ge.FormAperta(QStringLiteral("FattureCli"));
    ASSERT_NE(documento, nullptr);
    // The window must arrive with the type and number of the double-clicked row, and on its second
    // page.
    EXPECT_EQ(documento->findChild<QLineEdit*>(QStringLiteral("xTipoDoc"))->property("Value").toString(),
              QStringLiteral("DDT"));
    EXPECT_EQ(documento->findChild<QLineEdit*>(QStringLiteral("Rt1"))->property("Value").toInt(), 5);
    EXPECT_EQ(documento->findChild<QTabWidget*>(QStringLiteral("SSTab2"))->currentIndex(), 1);
    // Closed again so that the next double click would have to open it anew, and finding no window
    // afterwards proves the refusal.
    documento->parentWidget() ? documento->parentWidget()->close() : documento->close();
    QCoreApplication::processEvents();

    // A user below the document window's level is refused, whatever the item window lets him do.
    ge.Diritti = 30;
    dialogs.expectMessage(QStringLiteral("Apro la registrazione"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("non ha i diritti per questa operazione"));
    griglia->DblClickAuto(0);
    EXPECT_EQ(ge.FormAperta(QStringLiteral("FattureCli")), nullptr);
}

// The check runs when the field is left. No brings the focus back, Yes keeps the value, and the
// last part goes through the cases in which no question may come.
TEST_F(ItemWindow, ABarcodeAnotherItemHasIsQuestionedOnLeavingTheField) {
    // ART1 gets the barcode directly in the database, so that item 0041 is the one that meets a
    // duplicate.
    db->Execute(QStringLiteral("UPDATE CodiciRiga SET Barcode = '8001234567890' WHERE Cod = 'ART1'"));
    scriveIni("BarcodeUnivoco", QStringLiteral("1"));
    apri(QStringLiteral("0041"));
    const QString domanda = QStringLiteral("codice a barre già esistente su cod ART1\nproseguo ugualmente");
    QWidget* barcode = f->campo(QStringLiteral("Barcode"));

    // Typed, then left for the next field: No takes the user back to it.
    dialogs.expectMessage(domanda, platform::Answer::No);
    digita("Barcode", QStringLiteral("8001234567890"));
    // Button 1 is the second of the question, No, so that Enter pressed by habit does not accept
    // the duplicate.
    EXPECT_EQ(dialogs.messages().back().defaultButton, 1) << "No preselected";
    // The barcode is still the duplicate one, so leaving the field a second time asks again.
    dialogs.expectMessage(domanda, platform::Answer::No);
    f->campo(QStringLiteral("PosMag"))->findChild<QLineEdit*>()->setFocus();
    // The focus is asked of the main window, because the item window lives inside it, and the
    // editor that holds the focus is a child of the field.
    EXPECT_TRUE(barcode->isAncestorOf(general->focusWidget())) << "No takes the user back to the field";

    dialogs.expectMessage(domanda, platform::Answer::Yes);
    digita("Barcode", QStringLiteral("8001234567890"));
    EXPECT_EQ(shell::valoreCampo(barcode).toString(), QStringLiteral("8001234567890")) << "Yes keeps it";

    // An empty barcode, another one, or a company that lets barcodes repeat: no question.
    digita("Barcode", QString());
    digita("Barcode", QStringLiteral("8001234567891"));
    // The window is not opened again here, so the setting must be read at the time of the check
    // for the next typing to pass in silence.
    scriveIni("BarcodeUnivoco", QStringLiteral("0"));
    digita("Barcode", QStringLiteral("8001234567890"));
    EXPECT_EQ(dialogs.pending(), 0u);
    // The three questions are the two answered No and the one answered Yes.
    EXPECT_EQ(dialogs.messages().size(), 3u);
}

// The question belongs to a barcode that is new to the item: asked by the field or, when the field
// was never left, by the save, but not by both.
TEST_F(ItemWindow, ASharedBarcodeIsAskedOnceAndItsItemsStaySavable) {
    db->Execute(QStringLiteral("UPDATE CodiciRiga SET Barcode = '8001234567890' WHERE Cod = 'ART1'"));
    scriveIni("BarcodeUnivoco", QStringLiteral("1"));
    const QString domanda = QStringLiteral("codice a barre già esistente su cod ART1\nproseguo ugualmente");
    // The barcode as stored, or the marker when the item has not been saved.
    const auto barcode = [this](const char* cod) {
        return valore(QStringLiteral("SELECT Barcode FROM CodiciRiga WHERE Cod = '") + QLatin1String(cod) + u'\'');
    };

    // A copy carries its model's barcode without passing through the field: the save asks.
    shell::impostaValoreCampo(f->Rt1(), QStringLiteral("ART1"));
    // The barcode arrives with the copy, so no field has had the occasion to ask.
    clicca("Sdoppia");
    digita("Cod", QStringLiteral("ART2"));
    dialogs.expectMessage(domanda, platform::Answer::No);
    clicca("Conferma");
    // The marker means that there is no ART2 at all, not an ART2 without a barcode.
    EXPECT_EQ(barcode("ART2"), QStringLiteral("<nessuna riga>")) << "No saves nothing";
    auto* campoBarcode = f->campo(QStringLiteral("Barcode"));
    // Stops the test here if the focus is elsewhere, since the next step depends on leaving this
    // field.
    ASSERT_TRUE(campoBarcode->isAncestorOf(general->focusWidget()));
    // Back in the field, left again: Yes there is kept by the save.
    dialogs.expectMessage(domanda, platform::Answer::Yes);
    // Moving the focus to another field is what makes the barcode field ask.
    f->campo(QStringLiteral("PosMag"))->findChild<QLineEdit*>()->setFocus();
    dialogs.expectMessage(QStringLiteral("Cod ART2 memorizzato"));
    // The save announces just its own message: the Yes given in the field still holds.
    clicca("Conferma");
    EXPECT_EQ(barcode("ART2"), QStringLiteral("8001234567890"));

    // Typed and answered Yes: the save asks nothing more.
    apri(QStringLiteral("0041"));
    // ART2 has the same barcode by now, but the question still names ART1.
    dialogs.expectMessage(domanda, platform::Answer::Yes);
    // Left with Tab this time, as a user typing through the form would do.
    testing_support::type(campoBarcode, QStringLiteral("8001234567890"), testing_support::Leave::Tab);
    dialogs.expectMessage(QStringLiteral("Cod 0041 memorizzato"));
    clicca("Conferma");
    EXPECT_EQ(barcode("0041"), QStringLiteral("8001234567890"));

    // An item that already shares its barcode is saved again with no question.
    apri(QStringLiteral("ART2"));
    digita("Descrizione", QStringLiteral("vite zincata"));
    dialogs.expectMessage(QStringLiteral("Cod ART2 memorizzato"));
    clicca("Conferma");
    EXPECT_EQ(valore(QStringLiteral("SELECT Descrizione FROM CodiciRiga WHERE Cod = 'ART2'")),
              QStringLiteral("vite zincata"));
    EXPECT_EQ(dialogs.pending(), 0u);
}

// Follows a scanned PDF through saving, opening again, duplicating and deleting, and looks for the
// file on disk after each step.
TEST_F(ItemWindow, TheScannedDocumentIsStoredShownAndRemovedWithTheItem) {
    // The archive names the file by the record's ID, not by its code, so a path can be asked for
    // once the item is saved. It must be taken before the item is deleted, because the ID is read
    // from the table.
    const auto archivio = [this](const QString& codice) {
        return company.companyDir() + QStringLiteral("/Tesmora/Prodotti/") +
               valore(QStringLiteral("SELECT ID FROM CodiciRiga WHERE Cod = '") + codice + u'\'') +
               QStringLiteral(".pdf");
    };
    const auto scan = [this] { return f->findChild<brelano::QvScanCtrl*>(QStringLiteral("QvScanCtrl1")); };
    ASSERT_NE(scan(), nullptr);
    EXPECT_EQ(qobject_cast<QTabWidget*>(f->SSTab2())->tabText(0), QStringLiteral("anagrafica e dati fatture"));

    clicca("Nuovo");
    digita("Cod", QStringLiteral("ART3"));
    // Two lines, so that the test can tell the PDF title, which has the whole description, from
    // the caption, which has the first line.
    shell::impostaValoreCampo(f->campo(QStringLiteral("Descrizione")), QStringLiteral("bullone\nzincato"));
    {
        // A PDF written under the control's temporary name takes the place of a scan. The block
        // ends painter and writer, which completes the file before the save picks it up.
        QPdfWriter pdf(scan()->NomeImmagineTmp);
        QPainter p(&pdf);
        p.drawText(100, 100, QStringLiteral("scheda tecnica"));
    }
    dialogs.expectMessage(QStringLiteral("Cod ART3 memorizzato"));
    clicca("Conferma");
    const QString pdf = archivio(QStringLiteral("ART3"));
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    {
        // The block releases the document before the file is deleted further on.
        platform::PdfDocument letto;
        ASSERT_GT(letto.load(pdf), 0);
        // The save has written code and description into the PDF as its title, and the archive's
        // name as its subject.
        EXPECT_EQ(letto.info(platform::PdfDocument::Title), QStringLiteral("ART3 bullone\nzincato"));
        EXPECT_EQ(letto.info(platform::PdfDocument::Subject), QStringLiteral("Archivio prodotti"));
    }

    // Opened again: the document is there, and the caption names the item by its first description line.
    apri(QStringLiteral("ART3"));
    EXPECT_TRUE(scan()->visto());
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("prodotto ART3 bullone"));
    apri(QStringLiteral("ART1"));
    EXPECT_FALSE(scan()->visto()) << "another item shows none";

    // A duplicate starts from its model's document and keeps a copy of its own.
    shell::impostaValoreCampo(f->Rt1(), QStringLiteral("ART3"));
    clicca("Sdoppia");
    digita("Cod", QStringLiteral("ART4"));
    dialogs.expectMessage(QStringLiteral("Cod ART4 memorizzato"));
    clicca("Conferma");
    // ART4 has a file under its own ID and ART3 still has the first one, so the document was
    // copied, not moved or shared.
    EXPECT_TRUE(QFile::exists(archivio(QStringLiteral("ART4"))));
    EXPECT_TRUE(QFile::exists(pdf));

    // Deleted: its document goes with it, the copy's stays.
    apri(QStringLiteral("ART3"));
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione codice ART3"), platform::Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod ART3 eliminato"));
    clicca("Elimina");
    // The path was taken while ART3 existed and can still be checked after its record is gone.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(QFile::exists(archivio(QStringLiteral("ART4"))));
}

// On a laptop's screen the open item fits the workspace, its fields scrolling within their page, and its window
// grows from the opening page to what the item needs.
TEST_F(ItemWindow, AnOpenItemFitsALaptopScreen) {
    // The main window gets the size of a common laptop screen; the workspace left for the item is
    // smaller.
    general->setGeometry(0, 0, 1366, 768);
    QCoreApplication::processEvents();
    apri(QStringLiteral("ART1"));
    QCoreApplication::processEvents(); // the item's layout
    QCoreApplication::processEvents(); // then its window's
    auto* sw = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_NE(sw, nullptr);
    const QSize area = general->mdiArea()->viewport()->size();
    // The real lower limit of the window: the larger of what its layout needs and what was set on
    // it, side by side.
    const QSize minima = sw->minimumSizeHint().expandedTo(sw->minimumSize());
    EXPECT_LE(minima.height(), area.height());
    EXPECT_GE(sw->height(), minima.height()) << "grown to the open item, not cut at its edge";
    // Maximised, the window must still stay within the workspace.
    sw->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_LE(sw->height(), area.height());
}

// tabStepsAgainstLayout lists the steps of Tab that go against the layout, so an empty text is a
// pass. The check is repeated in each state of the window because other fields are then visible.
TEST_F(ItemWindow, TabFollowsTheLayoutOfTheItemAndItsLookUp) {
    f->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f).join(QStringLiteral(", ")).toStdString(), "") << "tab 0";
    clicca("PCodificaAutomatica");
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f).join(QStringLiteral(", ")).toStdString(), "") << "numbering";
    // Leaves the numbering panel without storing a choice, so the new item that follows gets no
    // automatic code.
    clicca("Command5");
    clicca("Nuovo");
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f).join(QStringLiteral(", ")).toStdString(), "") << "new item";
    // The unsaved new item is discarded before another one is opened, which takes a question and a
    // message.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione nuovo codice"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("eliminato"));
    clicca("Elimina");
    apri(QStringLiteral("ART1"));
    f->findChild<QTabWidget*>(QStringLiteral("SSTab2"))->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f).join(QStringLiteral(", ")).toStdString(), "") << "open item";
    clicca("Command6");
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f).join(QStringLiteral(", ")).toStdString(), "") << "folders";
    clicca("Command3");

    // The look-up is built with an empty request, that is without a starting code, and shown
    // without waiting for a pick. It gets a fixed size, so the layout that is compared does not
    // depend on the screen.
    items::VisCodiciRiga ricerca(ge, {});
    ricerca.resize(1100, 700);
    ricerca.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(&ricerca).join(QStringLiteral(", ")).toStdString(), "");
}

} // namespace

namespace {

// With B2 added the items in order of code are 0041, ART1 and B2, so both ends and the middle can
// be reached with Avanti and Indietro.
TEST_F(ItemWindow, NextAndPreviousSaveSilentlyAndKeepTheTab) {
    db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod, Descrizione) VALUES ('B2', 'rondella')"));
    clicca("Nuovo");
    EXPECT_TRUE(f->findChild<QPushButton*>(QStringLiteral("Avanti"))->isHidden()) << "a new item has no neighbours";
    apri(QStringLiteral("0041"));
    EXPECT_FALSE(f->findChild<QPushButton*>(QStringLiteral("Avanti"))->isHidden());
    auto* sstab2 = f->findChild<QTabWidget*>(QStringLiteral("SSTab2"));
    // The page is found by its caption, so the test does not depend on its position.
    int magazzino = 0;
    while (sstab2->tabText(magazzino) != QStringLiteral("situaz.magazzino"))
        ++magazzino;
    sstab2->setCurrentIndex(magazzino);
    digita("Descrizione", QStringLiteral("dado cieco"));
    clicca("Avanti"); // saved without a message
    // The new description is in the table although nobody pressed Conferma: the move has saved it.
    EXPECT_EQ(valore(QStringLiteral("SELECT Descrizione FROM CodiciRiga WHERE Cod = '0041'")),
              QStringLiteral("dado cieco"));
    // The item after 0041 is ART1, shown on the same page, with its stock figures already read.
    EXPECT_EQ(shell::valoreCampo(f->campo(QStringLiteral("Cod"))).toString(), QStringLiteral("ART1"));
    EXPECT_EQ(sstab2->currentIndex(), magazzino);
    EXPECT_EQ(righe("List2").value(0).simplified(), QStringLiteral("6,000 esistenza")) << "the stock tab is shown";

    clicca("Conferma"); // still silent until Apri or Nuovo
    apri(QStringLiteral("B2"));
    // B2 is the last item, so there is nothing to move to: the window closes the item but keeps
    // its code in the search field.
    clicca("Avanti");
    EXPECT_FALSE(f->schedaAperta()) << "past the last item the window is idle";
    EXPECT_EQ(shell::valoreCampo(f->Rt1()).toString(), QStringLiteral("B2"));
    apri(QStringLiteral("B2"));
    clicca("Indietro");
    EXPECT_EQ(shell::valoreCampo(f->campo(QStringLiteral("Cod"))).toString(), QStringLiteral("ART1"));
    // No message at all so far, through the saves of Avanti, Indietro and Conferma.
    EXPECT_EQ(dialogs.messages().size(), 0u);

    // A save that stops keeps the item open: nothing moves.
    digita("Cod", QStringLiteral("0041"));
    dialogs.expectMessage(kGiaEsistente);
    clicca("Avanti");
    EXPECT_TRUE(f->schedaAperta());
    EXPECT_EQ(shell::valoreCampo(f->campo(QStringLiteral("Cod"))).toString(), QStringLiteral("0041"));
}

// First the tab is absent, then the company setting turns it on; after that come the list of
// files, the choice of a picture and the two folder settings.
TEST_F(ItemWindow, ThePictureTabListsTheFoldersShowsThePreviewAndSetsTheFolders) {
    const QString immagini = company.companyDir() + QStringLiteral("/Immagini");
    // The picture is 558 wide, and the preview expected below is half of it on both sides:
    // 279x100.
    QImage(558, 200, QImage::Format_RGB32).save(immagini + QStringLiteral("/foto.png"));
    // Opening for writing creates the file, and the temporary object closes it at the end of the
    // statement: an empty file that is not a picture.
    QFile(immagini + QStringLiteral("/b.txt")).open(QIODevice::WriteOnly);
    // 31 letters and ".png" make 35 characters, more than the picture field accepts.
    const QString lungo = QString(31, u'x') + QStringLiteral(".png");
    QFile(immagini + u'/' + lungo).open(QIODevice::WriteOnly);
    // Looked up at each call and not kept as pointers, because the window is closed and opened
    // again in the middle of the test.
    const auto tab = [&] { return f->findChild<QTabWidget*>(QStringLiteral("SSTab2")); };
    const auto tabImmagini = [&] { return tab()->indexOf(f->findChild<QWidget*>(QStringLiteral("PannelloImmagini"))); };
    EXPECT_FALSE(tab()->isTabEnabled(tabImmagini())) << "not asked for by the company";
    EXPECT_FALSE(tab()->isTabVisible(tabImmagini())) << "nor shown as a blank tab";

    scriveIni("Imm_Ass_CodiciRiga", QStringLiteral("1"));
    db->Execute(QStringLiteral("UPDATE CodiciRiga SET FileImmagine = 'foto.png' WHERE Cod = 'ART1'"));
    // The window reads this setting when it opens, so it has to be opened again.
    riapre();
    EXPECT_TRUE(tab()->isTabEnabled(tabImmagini()));
    EXPECT_TRUE(tab()->isTabVisible(tabImmagini()));
    EXPECT_EQ(tab()->tabText(tabImmagini()), QStringLiteral("immagini/documenti"));
    auto* file1 = f->findChild<QListWidget*>(QStringLiteral("File1"));
    QStringList nomi;
    for (int i = 0; i < file1->count(); ++i)
        nomi << file1->item(i)->text();
    // The order is by name, and the rows are used by number below: 0 is the text file, 2 the long
    // name.
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("b.txt"), QStringLiteral("foto.png"), lungo}));

    apri(QStringLiteral("ART1"));
    auto* panel = f->findChild<items::PannelloImmagini*>();
    // Opening the item shows the picture and also selects its file in the list.
    EXPECT_FALSE(panel->anteprima()->isHidden());
    EXPECT_EQ(panel->anteprima()->pixmap().size(), QSize(279, 100));
    EXPECT_EQ(file1->currentItem()->text(), QStringLiteral("foto.png"));

    file1->setCurrentRow(2);
    dialogs.expectMessage(QStringLiteral("nome file troppo lungo"));
    // The long name is refused, and the field keeps the picture it had.
    panel->File1_Click();
    EXPECT_EQ(shell::valoreCampo(f->campo(QStringLiteral("FileImmagine"))).toString(), QStringLiteral("foto.png"));
    file1->setCurrentRow(0);
    dialogs.expectMessage(QStringLiteral("immagine non visualizzabile: b.txt"));
    // A file that cannot be shown is still taken into the field; just the preview disappears.
    panel->File1_Click();
    EXPECT_TRUE(panel->anteprima()->isHidden());
    EXPECT_EQ(shell::valoreCampo(f->campo(QStringLiteral("FileImmagine"))).toString(), QStringLiteral("b.txt"));

    // The folders: shown in place of the tabs; "Chiudi" writes nothing, "Salva" stores them with a final separator.
    clicca("Command6");
    EXPECT_TRUE(f->SSTab1()->isHidden());
    EXPECT_EQ(shell::valoreCampo(f->findChild<IDati*>(QStringLiteral("CartellaImmagini"))).toString(),
              QStringLiteral("IMMAGINI"));
    clicca("Command3");
    EXPECT_FALSE(f->SSTab1()->isHidden());
    // Still without the final separator, which the save below adds: closing has stored nothing.
    EXPECT_EQ(ge.readinifile(QStringLiteral("config"), QStringLiteral("DirectoryImm"), ge.dbx),
              QStringLiteral("IMMAGINI"));
    clicca("Command6");
    // The documents folder is pointed at the pictures folder, so its list must then show the same
    // three files.
    f->findChild<IDati*>(QStringLiteral("CartellaDocumenti"))->setValue(QStringLiteral("Immagini"));
    clicca("Command4");
    EXPECT_FALSE(f->SSTab1()->isHidden());
    EXPECT_EQ(ge.readinifile(QStringLiteral("config"), QStringLiteral("DirectoryImm"), ge.dbx),
              QStringLiteral("IMMAGINI/"));
    EXPECT_EQ(f->findChild<QListWidget*>(QStringLiteral("File2"))->count(), 3) << "the documents list follows";
}

// A window that stands in for an order print window: its page control is what the link turns.
class FintaStOrd final : public quendal::FinestraFiglia {
public:
    // The object name and the name of the page control are those the test looks for; page 0 is for
    // customers and page 1 for suppliers.
    explicit FintaStOrd(Globale& ge) : FinestraFiglia(ge, 0) {
        setObjectName(QStringLiteral("StOrd"));
        auto* t = new QTabWidget(this);
        t->setObjectName(QStringLiteral("SSTab4"));
        t->addTab(new QWidget, QStringLiteral("Ordini/Offerte Clienti"));
        t->addTab(new QWidget, QStringLiteral("Ordini Fornitori"));
    }
};

// Checks that a link is enabled when its window can be opened, that it turns the window to the
// right page, and that rights are checked at each click.
TEST_F(ItemWindow, RelatedLinksOpenTheirWindowsAtTheirPageWithTheirRights) {
    // Enabled although StOrd is not registered yet, while Label99 has no window to open and is
    // disabled.
    EXPECT_TRUE(f->findChild<QPushButton*>(QStringLiteral("FunzCor01"))->isEnabled()) << "the status window";
    EXPECT_FALSE(f->findChild<QPushButton*>(QStringLiteral("Label99"))->isEnabled());

    ge.RegistraForm(QStringLiteral("StOrd"), [this] { return new FintaStOrd(ge); });
    // The window is built again after the registration, so that its links can take the new window
    // into account.
    riapre();
    EXPECT_TRUE(f->findChild<QPushButton*>(QStringLiteral("FunzCor01"))->isEnabled());
    // The second link leads to the supplier page, which is not the one a new page control starts
    // on, so the 1 must come from the link.
    clicca("FunzCor02");
    QWidget* ordini = ge.FormAperta(QStringLiteral("StOrd"));
    ASSERT_NE(ordini, nullptr);
    EXPECT_EQ(ordini->findChild<QTabWidget*>(QStringLiteral("SSTab4"))->currentIndex(), 1);
    clicca("FunzCor01"); // the window already open turns to the link's page
    EXPECT_EQ(ordini->findChild<QTabWidget*>(QStringLiteral("SSTab4"))->currentIndex(), 0);

    // The target window is already open, and the lowered rights still stop the link.
    ge.Diritti = 30;
    dialogs.expectMessage(QStringLiteral("non ha i diritti per questa operazione"));
    clicca("FunzCor01");

    // The classification fields open their code table as it stands.
    emit f->findChild<Rt*>(QStringLiteral("GruppoMag2"))->EventoLibero(QStringLiteral("X"), QString());
    EXPECT_NE(ge.FormAperta(QStringLiteral("GruppiMag2")), nullptr);
}

} // namespace
