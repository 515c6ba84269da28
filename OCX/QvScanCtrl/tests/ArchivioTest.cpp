// The document archive of a record: the button's work copy and archive file, the index kept in the PDF's outline,
// the archive window driven as a user would, the help icon and window, and a page scanned from SANE's test scanner.

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "OCX/QvHelp/QvHelp.h"
#include "OCX/QvHelp/QvHelpFrm.h"
#include "OCX/QvScanCtrl/DocumentoArchivio.h"
#include "OCX/QvScanCtrl/InitScan.h"
#include "OCX/QvScanCtrl/QvScanCtrl.h"
#include "OCX/QvScanCtrl/QvScanFrm.h"
#include "OCX/QvScanCtrl/ScannerSane.h"
#include "platform/Settings.h"
#include "platform/pdf/PdfDocument.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sane/sane.h>

using namespace brelano;

// What the controls ask of the global services object, by name.
class FakeGe : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString DirDitta MEMBER DirDitta)
public:
    // The expected archive paths in the tests all start from this folder, which the fixture points
    // at a temporary company.
    QString DirDitta;
    QString dirIni;
    // Opening a file only notes its path here, so a test can check which file was handed over, and
    // how many times, without a viewer starting.
    QStringList aperti;
    Q_INVOKABLE QString GetDirIni() { return dirIni; }
    // True for a file only: an existing folder gives false. The second argument is ignored.
    Q_INVOKABLE bool EsisteFile(const QString& p, bool) { return QFileInfo(p).isFile(); }
    // mkpath also creates missing parent folders and succeeds when the folder is already there.
    Q_INVOKABLE bool CreaCartella(const QString& p, bool) { return QDir().mkpath(p); }
    Q_INVOKABLE void OpenFileForModify(QWidget*, const QString& f, const QString&, const QString&) { aperti << f; }
};

namespace {

// A PDF of `pagine` pages, each with its number written on it.
QString pdfDi(const QString& path, int pagine) {
    platform::PdfDocument d;
    d.setUnit(1);
    d.setOrigin(1);
    d.setPageSize(210, 297);
    for (int i = 1; i <= pagine; ++i) {
        // A new document already has its first page, so a page is added only from the second on: 3
        // pages take two calls.
        if (i > 1)
            d.addPage();
        d.selectFont(d.addFont(QStringLiteral("Liberation Sans")));
        d.drawText(20, 20, QStringLiteral("pagina %1").arg(i));
    }
    d.save(path);
    // Handing the path back lets a call stand directly as the argument of allegaFile.
    return path;
}

// The index as the user reads it, in the order indice() gives, so that one comparison checks page
// numbers, titles and order together.
QStringList righe(const DocumentoArchivio& d) {
    QStringList out;
    for (const VoceIndice& v : d.indice())
        out << rigaIndice(v);
    return out;
}

// Googletest builds a new fixture for each test, so every test starts with its own company,
// scratch folder and services object, and no archive is carried over from an earlier one.
class Archivio : public ::testing::Test {
protected:
    void SetUp() override {
        // Both folders must be set before a control is bound with Init, which is given this
        // object.
        ge.DirDitta = company.companyDir();
        ge.dirIni = company.workDir();
    }
    // Only builds a path in the scratch folder; nothing is created there.
    QString file(const QString& nome) const { return QDir(tmp.path()).filePath(nome); }

    testing_support::TempCompany company;
    // Answers are queued before the call that raises the dialog, as nobody is there to reply while
    // it runs.
    testing_support::ScriptedDialogs dialogs;
    QTemporaryDir tmp;
    FakeGe ge;
};

} // namespace

TEST_F(Archivio, TheButtonCommitsTheWorkCopyOnlyWhenTheRecordIsSaved) {
    QvScanCtrl c;
    c.Init(&ge, QStringLiteral("Commesse"), 2009, 17);
    // The path is company folder, Tesmora, type, year and number. A year of 0 adds no folder: type
    // Prodotti, year 0, number 1 gives Prodotti/1.pdf, as the next test expects.
    const QString archivio = company.companyDir() + QStringLiteral("/Tesmora/Commesse/2009/17.pdf");
    EXPECT_EQ(c.ScannerNomeImmagine(), archivio);
    EXPECT_FALSE(c.visto());
    // Binding fixes the name of the work copy, but a record without a document gets no file under
    // it.
    EXPECT_FALSE(QFile::exists(c.NomeImmagineTmp));
    EXPECT_TRUE(c.NomeImmagineTmp.startsWith(company.privateTempDir()));

    // Nothing attached: saving creates no folder.
    c.ScannerSalvaImmagine({}, {}, {}, {});
    EXPECT_FALSE(QFileInfo::exists(company.companyDir() + QStringLiteral("/Tesmora")));

    // The document is changed through a separate object that shares nothing with the control but
    // the work copy's path, so the control has to find the change in the file when the record is
    // saved.
    DocumentoArchivio(c.NomeImmagineTmp).allegaFile(pdfDi(file("a.pdf"), 2), {});
    EXPECT_FALSE(QFile::exists(archivio)); // the archive waits for the record's save
    c.ScannerSalvaImmagine(QStringLiteral("Commessa 17"), QStringLiteral("Vorelta"),
                           QStringLiteral("Archivio commesse"), QStringLiteral("17 Rossi"));
    platform::PdfDocument letto;
    ASSERT_NE(letto.load(archivio), 0);
    EXPECT_EQ(letto.pageCount(), 2);
    EXPECT_EQ(letto.info(platform::PdfDocument::Title), QStringLiteral("Commessa 17"));
    EXPECT_EQ(letto.info(platform::PdfDocument::Author), QStringLiteral("Vorelta"));
    EXPECT_EQ(letto.info(platform::PdfDocument::Subject), QStringLiteral("Archivio commesse"));
    EXPECT_EQ(letto.info(platform::PdfDocument::Keywords), QStringLiteral("17 Rossi"));

    // Bound again, the record finds its document; a work copy lost outside the window never costs the archive.
    QvScanCtrl d;
    // A second control on the same record stands for reopening it: Init must bring the archived
    // file back as a work copy, byte for byte.
    d.Init(&ge, QStringLiteral("Commesse"), 2009, 17);
    EXPECT_TRUE(d.visto());
    QFile archivioFile(archivio), copia(d.NomeImmagineTmp);
    ASSERT_TRUE(archivioFile.open(QIODevice::ReadOnly) && copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(archivioFile.readAll(), copia.readAll());
    // Closed first, because some platforms refuse to delete a file that is still open.
    copia.close();
    QFile::remove(d.NomeImmagineTmp);
    d.ScannerSalvaImmagine({}, {}, {}, {});
    EXPECT_TRUE(QFile::exists(archivio));

    // Deleted by the user in the window: the save removes it.
    d.Init(&ge, QStringLiteral("Commesse"), 2009, 17);
    // The work copy is missing at this save too, just as after the plain file removal above. What
    // differs is that the control itself was asked to delete it, so a missing file alone must
    // never be taken as the user's wish to empty the archive.
    d.ScannerEliminaImmagineTMP();
    d.ScannerSalvaImmagine({}, {}, {}, {});
    EXPECT_FALSE(QFile::exists(archivio));
}

TEST_F(Archivio, WorkCopiesBelongToOneRecordAndTypesCannotLeaveTheArchive) {
    QvScanCtrl a, b;
    a.Init(&ge, QStringLiteral("Prodotti"), 0, 1);
    b.Init(&ge, QStringLiteral("Prodotti"), 0, 2);
    // Both records are bound at the same time; with a shared work copy, a page attached to one
    // would end up in the other.
    EXPECT_NE(a.NomeImmagineTmp, b.NomeImmagineTmp);
    EXPECT_EQ(a.ScannerNomeImmagine(), company.companyDir() + QStringLiteral("/Tesmora/Prodotti/1.pdf"));

    // The type becomes a folder name inside the archive path, so separators and the parent folder
    // must be refused. Both kinds of slash are tried on every platform.
    for (const char* tipo : {"../Altro", "a/b", "a\\b", ".."}) {
        QvScanCtrl c;
        dialogs.expectMessage(QStringLiteral("tipo di archivio non valido: ") + QString::fromLatin1(tipo));
        c.Init(&ge, QString::fromLatin1(tipo), 0, 1);
        EXPECT_FALSE(c.legato()) << tipo;
    }
}

// Three documents of 2, 1 and 3 pages are joined. The second has no title and so gets no index
// entry, but its page still counts: the third begins at 2 + 1 + 1 = 4. The message also differs
// between the first document and those added to it.
TEST_F(Archivio, AttachingKeepsTheIndexOnTheRightPages) {
    DocumentoArchivio d(file("lavoro.pdf"));
    auto e = d.allegaFile(pdfDi(file("due.pdf"), 2), QStringLiteral("Fattura"));
    EXPECT_EQ(e.messaggio, QStringLiteral("il documento due.pdf è stato allegato"));
    EXPECT_EQ(e.primaPagina, 1);
    EXPECT_EQ(d.pagine(), 2); // the new document's empty page is gone
    d.allegaFile(pdfDi(file("uno.pdf"), 1), {});
    // This title has 42 characters and the index keeps the first 30, so the line ends at "cara".
    // The page number in front is padded to four digits.
    e = d.allegaFile(pdfDi(file("tre.pdf"), 3), QStringLiteral("Un titolo di ben quaranta caratteri, oltre"));
    EXPECT_EQ(e.messaggio, QStringLiteral("il documento tre.pdf è stato aggiunto all'allegato"));
    EXPECT_EQ(e.primaPagina, 4);
    EXPECT_EQ(d.pagine(), 6);
    EXPECT_EQ(righe(d), (QStringList{QStringLiteral("0001 - Fattura"),
                                     QStringLiteral("0004 - Un titolo di ben quaranta cara")}));
}

TEST_F(Archivio, DeletingAPageTakesAllItsEntriesAndLaterEntriesFollowTheirPages) {
    DocumentoArchivio d(file("lavoro.pdf"));
    d.allegaFile(pdfDi(file("a.pdf"), 1), QStringLiteral("primo"));
    d.allegaFile(pdfDi(file("b.pdf"), 1), QStringLiteral("secondo"));
    d.allegaFile(pdfDi(file("c.pdf"), 1), QStringLiteral("terzo"));
    auto doc = std::make_unique<platform::PdfDocument>();
    // allegaFile was given one title per document, so the second entry for page 2 is written
    // straight into the work copy. The archive object must see it although it was added behind its
    // back, which rules out relying on an index remembered from earlier.
    ASSERT_NE(doc->load(d.copiaLavoro()), 0);
    doc->addOutlineEntry(doc->firstOutlineEntry(), QStringLiteral("ancora il secondo"), 2, 0);
    doc->save(d.copiaLavoro());

    // Page 2 goes with both of its entries, and "terzo" moves from page 3 to page 2. An entry left
    // behind would point at the wrong page.
    EXPECT_EQ(d.eliminaPagina(2), 1);
    EXPECT_EQ(d.pagine(), 2);
    EXPECT_EQ(righe(d), (QStringList{QStringLiteral("0001 - primo"), QStringLiteral("0002 - terzo")}));
    d.eliminaPagina(1);
    EXPECT_EQ(d.eliminaPagina(1), 0); // the last page takes the document
    EXPECT_FALSE(d.esiste());
}

TEST_F(Archivio, TheArchiveWindowAsAUserDrivesIt) {
    QvScanCtrl c;
    c.Init(&ge, QStringLiteral("Fornitori"), 0, 5);
    InitScan w(&c);
    w.Aggiorna();
    EXPECT_EQ(w.AllegaDaFile->text(), QStringLiteral("Allega &file PDF"));
    EXPECT_FALSE(w.EliminaDocumento->isEnabled());

    const QString tre = pdfDi(file("fattura.pdf"), 3);
    // The click asks for the file, then for the index title, then reports the result, all before
    // it returns, so the three replies are prepared beforehand.
    dialogs.expectOpenFile(tre);
    dialogs.expectInput(QStringLiteral("Indice"), QStringLiteral("Fattura 12"));
    dialogs.expectMessage(QStringLiteral("il documento fattura.pdf è stato allegato"));
    w.AllegaDaFile_Click();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("pag.1 di 3"));
    // Row 0 is the heading, so one index entry makes two rows and the entry stands at row 1.
    ASSERT_EQ(w.ListTitoli->count(), 2);
    EXPECT_EQ(w.ListTitoli->item(0)->text(), QStringLiteral("pag.            indice"));
    EXPECT_EQ(w.ListTitoli->currentRow(), 1);
    EXPECT_EQ(w.TitoloN->text(), QStringLiteral("Fattura 12"));
    EXPECT_FALSE(w.Image1->pixmap().isNull());

    w.TitoloN->setText(QStringLiteral("Fattura 12/2026"));
    w.ModificaTitolo_Click();
    EXPECT_EQ(w.ListTitoli->item(1)->text(), QStringLiteral("0001 - Fattura 12/2026"));

    // The scroll bar counts pages from 1, and the delete button names the page it stands on.
    // Deleting page 3 of 3 leaves no page in that position, so the window must fall back to page 2
    // of 2.
    w.HScroll1->setValue(3);
    EXPECT_EQ(w.Eliminapagina->text(), QStringLiteral("Elimina pagina 3"));
    w.Eliminapagina_Click();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("pag.2 di 2"));

    // The heading row belongs to no page, so changing a title from there must be refused with a
    // message.
    w.ListTitoli->setCurrentRow(0);
    dialogs.expectMessage(QStringLiteral("selezionare prima la pagina"));
    w.ModificaTitolo_Click();

    w.Visualizza_Click();
    // The file opened is the work copy: the record has not been saved, so there is no archive file
    // yet.
    EXPECT_EQ(ge.aperti, QStringList{c.NomeImmagineTmp});

    dialogs.expectMessage(QStringLiteral("Si vuole eliminare il documento allegato ?"), platform::Answer::Yes);
    w.EliminaDocumento_Click();
    EXPECT_FALSE(QFile::exists(c.NomeImmagineTmp));
    EXPECT_FALSE(c.visto());
    EXPECT_EQ(w.AllegaDaScanner->text(), QStringLiteral("Allega documento da &scanner"));
}

TEST(HelpKeys, KeysFollowTheTagOrTheWindowAndIconNames) {
    // With a tag, the PDF is named after the tag; without one, after window and icon. The table
    // key is window/icon when the services object is there, even if a tag is set; without that
    // object it is the tag itself. With neither object nor tag the key stays empty and the tag is
    // reported missing, though the PDF name is still formed.
    const struct {
        const char *tag, *finestra, *icona;
        bool ge;
        const char *pdf, *tabella;
        bool mancante;
    } casi[] = {
        {"", "Clienti", "QvHelp1", true, "/p/QvHelpPdf/Clienti-QvHelp1.pdf", "Clienti/QvHelp1", false},
        {"InitScan-QvHelp1", "Fornitori", "QvHelp2", true, "/p/QvHelpPdf/InitScan-QvHelp1.pdf", "Fornitori/QvHelp2",
         false},
        {"InitScan-QvHelp1", "InitScan", "QvHelp1", false, "/p/QvHelpPdf/InitScan-QvHelp1.pdf", "InitScan-QvHelp1",
         false},
        {"", "Grid", "QvHelp1", false, "/p/QvHelpPdf/Grid-QvHelp1.pdf", "", true},
    };
    for (const auto& c : casi) {
        const ChiaviHelp k = chiaviHelp(QStringLiteral("/p"), QString::fromLatin1(c.tag),
                                        QString::fromLatin1(c.finestra), QString::fromLatin1(c.icona), c.ge);
        EXPECT_EQ(k.pdf, QString::fromLatin1(c.pdf));
        EXPECT_EQ(k.tableKey, QString::fromLatin1(c.tabella));
        EXPECT_EQ(k.tagMancante, c.mancante);
    }
}

TEST_F(Archivio, TheHelpWindowShowsEveryPageAndTheKeysDescription) {
    // The folder has to exist before the PDF is saved into it.
    QDir(tmp.path()).mkpath(QStringLiteral("QvHelpPdf"));
    pdfDi(file("QvHelpPdf/Clienti-QvHelp1.pdf"), 3);
    QvHelp::setCartellaProgramma(tmp.path());
    {
        // The inner block closes the database and ends the engine before the help window looks up
        // its text.
        MEngine e;
        auto db = e.OpenDatabase(company.helpDbPath());
        db->Execute(QStringLiteral("INSERT INTO QvHelp (Cod, Descr) VALUES (?, ?)"),
                    {QStringLiteral("Clienti/QvHelp1"), QStringLiteral("Anagrafica dei clienti")});
        db->mClose();
    }
    QWidget finestra;
    // The object names of the window and of the icon are what the help keys are made from: here
    // the PDF Clienti-QvHelp1.pdf and the table key Clienti/QvHelp1.
    finestra.setObjectName(QStringLiteral("Clienti"));
    QvHelp icona(&finestra);
    icona.setObjectName(QStringLiteral("QvHelp1"));
    icona.ge = GeRef(&ge);
    QvHelpFrm frm(icona.ge, icona.chiavi());
    frm.Init();
    EXPECT_EQ(frm.pagine(), 3);
    EXPECT_EQ(frm.Text1->toPlainText(), QStringLiteral("Anagrafica dei clienti"));
    EXPECT_TRUE(frm.Text1->isHidden()); // only the authors see it
    // Checked while the help window is still open, so its temporary files must be gone as soon as
    // the pages are loaded, not just when it closes.
    EXPECT_TRUE(QDir(company.privateTempDir()).entryList({QStringLiteral("tmpX*")}).isEmpty());

    // No PDF exists for this name: the window must come up with zero pages instead of failing.
    QvHelpFrm senza(icona.ge, chiaviHelp(tmp.path(), QStringLiteral("Manca"), {}, {}, true));
    senza.Init();
    EXPECT_EQ(senza.pagine(), 0);
    // The program folder is set on the class, not on one icon, so it would outlast this test and
    // point at a deleted scratch folder.
    QvHelp::setCartellaProgramma({});
}

// Scanner -----------------------------------------------------------------------------------------------------

namespace {

class Scanner : public Archivio {
protected:
    void SetUp() override {
        // An override replaces the base SetUp, so it has to be called by hand or the services
        // object would have no folders.
        Archivio::SetUp();
        // SANE reads its configuration once: only its test scanner, from a folder of the test.
        QFile conf(file("dll.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("test\n");
        conf.close();
        // Set once the file is closed, so its content is on disk, and before the test body makes
        // its first call to SANE.
        qputenv("SANE_CONFIG_DIR", tmp.path().toLocal8Bit());
    }
};

} // namespace

TEST(ScannerTexts, EveryStatusOfTheScannerLibraryReachesTheUserInItalian) {
    QSet<QString> seen;
    // The loop relies on SANE's status codes being consecutive numbers. Each must have a text of
    // its own: falling back to the library's English or repeating another status's text fails.
    for (int s = SANE_STATUS_GOOD; s <= SANE_STATUS_ACCESS_DENIED; ++s) {
        const QString testo = ScannerSane::testoStato(s);
        EXPECT_NE(testo, QString::fromUtf8(sane_strstatus(SANE_Status(s)))) << s;
        EXPECT_FALSE(seen.contains(testo)) << testo.toStdString();
        seen.insert(testo);
    }
    EXPECT_EQ(ScannerSane::testoStato(99), QStringLiteral("errore dello scanner (codice 99)"));
}

TEST(ScanSizes, ThePictureSizeFollowsTheCompression) {
    // The sides are 4200 and 5940 divided by the argument and rounded to the nearest: 3.5 gives
    // 1200 by 1697 (from 1697.14), 7 gives 600 by 849 (from 848.57). The divisors are written as
    // 10.0 and 5.0 because 35 / 10 in whole numbers would be 3.
    EXPECT_EQ(dimensioneImmagine(35 / 10.0), QSize(1200, 1697));
    EXPECT_EQ(dimensioneImmagine(35 / 5.0), QSize(600, 849));
    EXPECT_EQ(dimensioneImmagine(10 / 10.0), QSize(4200, 5940));
    EXPECT_EQ(dimensioneImmagine(100 / 5.0), QSize(210, 297));
}

TEST_F(Scanner, AScanFromTheTestScannerLandsAsAPageOfTheRecordAndTheSettingsAreKept) {
    QvScanCtrl c;
    c.Init(&ge, QStringLiteral("Clienti"), 0, 3);
    DocumentoArchivio doc(c.NomeImmagineTmp);
    // A page already in the document, without an index title, makes the scan page 2 and its entry
    // the only one in the index.
    doc.allegaFile(pdfDi(file("uno.pdf"), 1), {});

    auto pdf = doc.preparaPagina();
    {
        // The window gets a plain pointer while the test keeps ownership, so the PDF must outlive
        // the window; the block closes the window before the page is concluded.
        QvScanFrm frm(pdf.get());
        ASSERT_GE(frm.Sorgenti->count(), 1);
        EXPECT_TRUE(frm.Sorgenti->currentText().startsWith(QStringLiteral("test:")));
        EXPECT_EQ(frm.Larg->text(), QStringLiteral("210"));
        EXPECT_EQ(frm.dpi->currentText(), QStringLiteral("200 dpi"));
        EXPECT_EQ(frm.Colori->currentText(), QStringLiteral("colori"));
        EXPECT_EQ(frm.HScroll2->value(), 80);
        EXPECT_EQ(frm.compressione(), 35);
        // The first choices are 96 dpi and grey scale. Both differ from the defaults checked
        // above, so finding them again in a new window proves that they were stored.
        frm.dpi->setCurrentIndex(0);
        frm.Colori->setCurrentIndex(0);
        frm.Titolo->setText(QStringLiteral("Contratto"));
        QSignalSpy fine(&frm, &QvScanFrm::acquisizioneFinita);
        frm.Scandisci_Click();
        frm.Scandisci_Click(); // a second click while scanning starts nothing
        // The signal may already have come during the clicks. wait() returns true only for a
        // further signal, so the count is looked at first.
        ASSERT_TRUE(fine.count() == 1 || fine.wait(60000));
        EXPECT_EQ(fine.count(), 1);
        ASSERT_TRUE(frm.scannato);
        EXPECT_EQ(frm.titolo, QStringLiteral("Contratto"));
        EXPECT_EQ(frm.result(), QDialog::Accepted) << "a finished scan closes the window itself";
    }
    EXPECT_EQ(doc.concludiPagina(*pdf, QStringLiteral("Contratto")), 2);
    EXPECT_EQ(doc.pagine(), 2);
    EXPECT_EQ(righe(doc), QStringList{QStringLiteral("0002 - Contratto")});

    // The choices come back at the next opening.
    platform::PdfDocument altro;
    // Another window on an unrelated, empty PDF: the choices must come from the settings, not from
    // the document or the first window.
    QvScanFrm again(&altro);
    EXPECT_EQ(again.dpi->currentText(), QStringLiteral("96 dpi"));
    EXPECT_EQ(again.Colori->currentText(), QStringLiteral("scala di grigi"));
}

TEST_F(Scanner, AScanCanBeCancelledAndNeverHangs) {
    platform::PdfDocument pdf;
    QvScanFrm frm(&pdf);
    ASSERT_GE(frm.Sorgenti->count(), 1);
    QSignalSpy fine(&frm, &QvScanFrm::acquisizioneFinita);
    frm.Scandisci_Click();
    // Cancelled before the event loop has run again, so the scan is stopped right at its start.
    // The end must still be signalled, and the scan button must work again.
    frm.Annulla->click();
    ASSERT_TRUE(fine.count() == 1 || fine.wait(10000));
    EXPECT_FALSE(frm.scannato);
    EXPECT_TRUE(frm.Scandisci->isEnabled());
}

// The scanner's reader thread is stopped whenever a scan ends: stopped as soon as it starts or read to the end,
// scan after scan, each one ends and the program is left free to go on and to exit.
TEST_F(Scanner, ScansStoppedAtOnceOrReadToTheEndAlwaysEnd) {
    const QStringList sorgenti = ScannerSane::sorgenti();
    ASSERT_FALSE(sorgenti.isEmpty());
    ImpostazioniScansione piccola; // a few hundred bytes: the reader thread ends right as its data is read
    piccola.sorgente = sorgenti.first();
    piccola.dpi = 25;
    piccola.colori = false;
    // 20 mm at 25 dpi is about 20 dots a side, so roughly 400 bytes in grey at one byte per dot.
    piccola.larghezzaMm = 20;
    piccola.altezzaMm = 20;
    for (const bool annullata : {true, false}) {
        // One object serves all 300 rounds of a mode, so anything a finished scan leaves behind
        // gets in the way of the next start.
        ScannerSane scanner;
        QSignalSpy fine(&scanner, &ScannerSane::finito);
        // Counting from 1 makes the round equal to the number of end signals expected so far; the
        // result of round 1 is then at position 0.
        for (int giro = 1; giro <= 300; ++giro) {
            ASSERT_TRUE(scanner.avvia(piccola)) << annullata << " " << giro;
            if (annullata)
                scanner.annulla();
            ASSERT_TRUE(fine.count() == giro || fine.wait(10000)) << annullata << " " << giro;
            const QList<QVariant> esito = fine.at(giro - 1);
            EXPECT_EQ(esito.at(0).value<QImage>().isNull(), annullata) << giro;
            // Cancelling is not an error: the null image alone tells it from a completed scan, and
            // the text stays empty in both cases.
            EXPECT_EQ(esito.at(1).toString(), QString()) << giro;
        }
    }
}

#include "ArchivioTest.moc"
