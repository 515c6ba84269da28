// The document-type window as a user works it from the keyboard: opened from the menu, a type created, copied and
// deleted, a type in use kept as it is, the opening stock type left alone; and the layouts offered for a kind.
#include "Contabilita/doctypes/TipiFattureCli.h"

#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/IDati/IDati.h"
#include "testing/OpenedUrls.h"
#include "testing/WindowDriver.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

namespace {

using doctypes::TipiFattureCli;
using platform::Answer;

// Opens the window through the menu command, as a user would, and keeps a database connection of
// its own to check what was really stored. Tests act through the helpers below and announce the
// dialogs they expect before the key press that raises them.
class FinestraTipi : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('VE', 'Vendita', 'S')"));
        // Key presses go to the window that has the focus, so the main window must be active
        // before anything is opened or typed.
        general->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
        general->Clicca(QStringLiteral("ApreTipiFattureCli"));
        QCoreApplication::processEvents();
        // The window is found by name among the open ones. If it isn't open, or is of another
        // class, the cast gives null and the assertion ends the set-up before a test can use it.
        // The pointer doesn't own the window.
        f = dynamic_cast<TipiFattureCli*>(ge.FormAperta(QStringLiteral("TipiFattureCli")));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        // The tests' own connection is closed before the base tear-down takes the application and
        // its company away.
        db->mClose();
        ShellTest::TearDown();
    }

    // A button reached from the keyboard: focused, then pressed with the space bar.
    void premi(const char* nome) { testing_support::press(f, nome); }
    // Types into the field of that column from its own entry, as the user does.
    void digita(const char* colonna, const QString& testo) {
        testing_support::type(f->campo(QString::fromLatin1(colonna)), testo);
    }
    // Stay leaves the focus in the code box after typing, so the next button is pressed with that
    // code as the current choice.
    void scegliCodice(const QString& codice) { testing_support::type(f->Rt1(), codice, testing_support::Leave::Stay); }
    // Gives the stored row as its seven columns joined by bars, or an empty string when there is
    // no such row. A stored row always has six bars, so the two can't be mistaken. Counting from
    // 0, part 4 is CFP.
    QString riga(const QString& codice) {
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT Cod, Descrizione, Tipo, TipoStampa, CFP, Copie, "
                                                   "CausaleMag FROM TipiFattureCli WHERE Cod = ?"),
                                    {codice}, true);
        QStringList v;
        if (!rs->Eof())
            for (int i = 0; i < rs->mFields().Count(); ++i)
                v << rs->mFields().Item(i).Value().toString();
        rs->mClose();
        return v.join(u'|');
    }

    TipiFattureCli* f = nullptr;
    std::unique_ptr<Mdb> db;
};

// Follows one type through its life: DT is created, copied to D2, and D2 is deleted. After each
// step both the window and the stored row are checked, since a closed card alone would not prove
// that anything was written.
TEST_F(FinestraTipi, ATypeIsCreatedCopiedAndDeletedFromTheKeyboard) {
    EXPECT_EQ(f->windowTitle(),
              QStringLiteral("Impostazione dei Tipi documento per Fatture, DDT e Movimentazione del magazzino"));
    premi("Nuovo");
    ASSERT_TRUE(f->schedaAperta());
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo tipo documento"));
    // Typed in small letters and stored as DT: the code is put in capitals on its way to the
    // table.
    digita("Cod", QStringLiteral("dt"));
    digita("Descrizione", QStringLiteral("DDT a clienti"));
    digita("CFP", QStringLiteral("C"));
    digita("CausaleMag", QStringLiteral("VE"));
    // No copies: the user is asked, and saying no keeps the type open.
    dialogs.expectMessage(QStringLiteral("non è stato inserito il n.copie dastampare\nproseguo ugualmente"),
                          Answer::No);
    premi("Conferma");
    EXPECT_TRUE(f->schedaAperta());
    // Saying no must stop the save before it writes, not only leave the card open.
    EXPECT_EQ(riga(QStringLiteral("DT")), QString());
    digita("Copie", QStringLiteral("2"));
    dialogs.expectMessage(QStringLiteral("Cod DT memorizzato"));
    premi("Conferma");
    EXPECT_FALSE(f->schedaAperta());
    // The kind the list showed, and the title of a delivery note.
    EXPECT_EQ(riga(QStringLiteral("DT")),
              QStringLiteral("DT|DDT a clienti|Documento di trasporto D.D.T.|BOLLA|C|2|VE"));

    // A copy keeps the source's code until the user changes it.
    scegliCodice(QStringLiteral("DT"));
    premi("NuovoDaSdoppiamento");
    ASSERT_TRUE(f->schedaAperta());
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo da sdoppiamento DT"));
    // The copy still bears the code DT, so the first save meets the same refusal as a new type
    // with a code in use.
    dialogs.expectMessage(QStringLiteral("è stato inserito un codice nel 'tipo documento' già esistente"));
    premi("Conferma");
    EXPECT_TRUE(f->schedaAperta());
    digita("Cod", QStringLiteral("D2"));
    dialogs.expectMessage(QStringLiteral("Cod D2 memorizzato"));
    premi("Conferma");
    EXPECT_EQ(riga(QStringLiteral("D2")),
              QStringLiteral("D2|DDT a clienti|Documento di trasporto D.D.T.|BOLLA|C|2|VE"));
    // The copy must be a new row: if it had renamed its source, DT would be gone.
    EXPECT_EQ(riga(QStringLiteral("DT")).section(u'|', 0, 0), QStringLiteral("DT"));

    scegliCodice(QStringLiteral("D2"));
    premi("apri");
    ASSERT_TRUE(f->schedaAperta());
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("tipo documento D2 DDT a clienti"));
    // Both dialogs are announced in the order in which they appear, the question first and then
    // the outcome.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod D2 eliminato"));
    premi("Elimina");
    EXPECT_FALSE(f->schedaAperta());
    EXPECT_EQ(riga(QStringLiteral("D2")), QString());
    // Nothing left pending means that each announced dialog really appeared.
    EXPECT_EQ(dialogs.pending(), 0u);
}

// "apri con notepad" hands the desktop only a plain text file of the company folder, found as the print finds it;
// any other name, typed or stored, is refused with the reason and nothing is opened.
TEST_F(FinestraTipi, TheMailTextOpensInTheEditorOnlyAsATextFileOfTheCompanyFolder) {
    const QDir ditta(ge.DirDitta);
    // The file is closed when the helper returns, so the contents are on disk before the window
    // looks at them.
    const auto scrive = [](const QString& path, const QByteArray& contenuto) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contenuto);
    };
    const QString testo = ditta.filePath(QStringLiteral("Testo.txt"));
    scrive(testo, "Gentile cliente,\nin allegato la fattura.\n");
    QTemporaryDir altrove;
    const QString fuori = altrove.filePath(QStringLiteral("segreto.txt"));
    scrive(fuori, "non per il desktop\n");
    // A neighbour of the company folder, reachable from it with "../", to check that a relative
    // name can't climb out.
    scrive(QFileInfo(ge.DirDitta).dir().filePath(QStringLiteral("vicino.txt")), "accanto alla ditta\n");
    // The length is given because the data holds zero bytes, at which a plain string would end:
    // without it only the first four bytes would be written.
    scrive(ditta.filePath(QStringLiteral("logo.jpg")), QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11));
    const QString programma = ditta.filePath(QStringLiteral("lancia.txt"));
    scrive(programma, "#!/bin/sh\n");
    // The name ends in .txt, but the execute permission makes the file something that could be
    // run, and that is reason enough to refuse it.
    QFile::setPermissions(programma, QFile::permissions(programma) | QFileDevice::ExeOwner);
    // This link leads outside the folder and is refused for where it leads. The next one stays
    // inside and is refused for being a link at all, so the two give different messages.
    ASSERT_TRUE(QFile::link(fuori, ditta.filePath(QStringLiteral("collegato.txt"))));
    ASSERT_TRUE(QFile::link(testo, ditta.filePath(QStringLiteral("interno.txt"))));
    // Opening a named pipe for reading normally waits until somebody writes to it. The kind of
    // file must therefore be found out before its content is read, or the window would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(ditta.filePath(QStringLiteral("coda.txt"))).constData(), 0600), 0);

    const QString fuoriCartella = QStringLiteral("il file deve trovarsi nella cartella ") + ge.DirDitta;
    // The first three names all lead to the same file and open it. The others are each refused for
    // one reason, and the message tells which check stopped them.
    const struct {
        QString nome;
        QString rifiuto; // empty: the file is opened
    } casi[] = {
        {QStringLiteral("Testo.txt"), {}},
        {QStringLiteral("TESTO.TXT"), {}}, // stored names are matched without regard to case
        {testo, {}},                       // a full path into the folder, typed and not yet saved
        {QStringLiteral("../vicino.txt"), fuoriCartella},
        {fuori, fuoriCartella},
        {QStringLiteral("collegato.txt"), fuoriCartella},
        {QStringLiteral("interno.txt"),
         QStringLiteral("il file interno.txt è un collegamento ad un altro file: non viene aperto")},
        {QStringLiteral("logo.jpg"), QStringLiteral("il file logo.jpg non è un file di testo: non viene aperto")},
        {QStringLiteral("lancia.txt"), QStringLiteral("il file lancia.txt non è un documento: non viene aperto")},
        {QStringLiteral("coda.txt"), QStringLiteral("il file coda.txt non è un file di testo: non viene aperto")},
        {QStringLiteral("manca.txt"), QStringLiteral("file non trovato: manca.txt")},
    };
    premi("Nuovo");
    ASSERT_TRUE(f->schedaAperta());
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        // A new recorder for each case, so an address opened by an earlier one can't make a later
        // refusal look wrong.
        testing_support::OpenedUrls desktop;
        // The value is set directly and not typed, so each name reaches the check exactly as
        // written in the table.
        shell::impostaValoreCampo(f->campo(QStringLiteral("FileTestoEmail")), c.nome);
        if (!c.rifiuto.isEmpty())
            dialogs.expectMessage(c.rifiuto);
        premi("ApriConEditor");
        if (c.rifiuto.isEmpty()) {
            // The desktop gets the file's real name on disk even when the field says TESTO.TXT,
            // which matters where file names differ by case.
            EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(testo)});
        } else {
            EXPECT_EQ(desktop.opened, QList<QUrl>{});
            // Asserted first because back() may not be called on an empty list.
            ASSERT_FALSE(dialogs.texts().isEmpty());
            EXPECT_EQ(dialogs.texts().back(), c.rifiuto);
        }
    }
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(FinestraTipi, LogoWizOpensTheLetterheadWizard) {
    QPushButton* b = f->pulsante(QStringLiteral("LogoWiz"));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isEnabled());
    premi("LogoWiz");
    EXPECT_NE(ge.FormAperta(QStringLiteral("LogoWiz")), nullptr);
}

// Two fields are changed at once, one forbidden and one free, to show what a refused save leaves
// in the window: CFP goes back to its stored value and the new description stays.
TEST_F(FinestraTipi, ATypeInUseKeepsItsSideAndStays) {
    db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP, Copie) VALUES "
                               "('DT', 'DDT', 'BOLLA', 'C', 1)"));
    db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, CFP) VALUES (2026, 1, 'DT', 'C')"));
    scegliCodice(QStringLiteral("DT"));
    premi("apri");
    ASSERT_TRUE(f->schedaAperta());
    // The kind can't even be chosen once documents exist, while CFP can be typed and is refused
    // only on saving.
    EXPECT_FALSE(f->findChild<QComboBox*>(QStringLiteral("ListaTipoStampa"))->isEnabled());
    digita("CFP", QStringLiteral("F"));
    digita("Descrizione", QStringLiteral("DDT fornitori"));
    dialogs.expectMessage(
        QStringLiteral("cliente/fornitore magazzino non si può variare perchè esistono già documenti di questo tipo"));
    premi("Conferma");
    EXPECT_TRUE(f->schedaAperta());
    EXPECT_EQ(shell::valoreCampo(f->campo(QStringLiteral("CFP"))).toString(), QStringLiteral("C"));
    EXPECT_EQ(shell::valoreCampo(f->campo(QStringLiteral("Descrizione"))).toString(), QStringLiteral("DDT fornitori"));
    // The user is asked first and told of the refusal after saying yes, so two dialogs are
    // expected here.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("non si può eliminare o modificare"));
    premi("Elimina");
    EXPECT_EQ(riga(QStringLiteral("DT")).section(u'|', 4, 4), QStringLiteral("C"));
    EXPECT_EQ(dialogs.pending(), 0u);
}

// EI is not inserted by this test: the company comes with it.
TEST_F(FinestraTipi, TheOpeningStockTypeIsShownButNeitherChangedNorDeleted) {
    scegliCodice(QStringLiteral("EI"));
    premi("apri");
    ASSERT_TRUE(f->schedaAperta());
    // The fields are disabled, but the delete button can still be pressed, so the refusal below
    // has to come from the rules.
    EXPECT_FALSE(f->SSTab2()->isEnabled());
    // Only the refusal is announced: for this type no confirmation comes before it, unlike for a
    // type in use.
    dialogs.expectMessage(QStringLiteral("EI è un tipo documento predefinito (per inserire l'esistenza iniziale di "
                                         "magazzino) e non si può eliminare"));
    premi("Elimina");
    EXPECT_EQ(riga(QStringLiteral("EI")).section(u'|', 0, 0), QStringLiteral("EI"));
    EXPECT_EQ(dialogs.pending(), 0u);
}

// The first value of a template's first line decides. Quotes around it don't count and .MOD is as
// good as .mod, but 'Fattura' is not FATTURA, and a .txt file is left out whatever it holds. Names
// are offered without their extension.
TEST(ModelliStampa, OnlyTemplatesWhoseFirstValueIsTheKindExactlyAreOffered) {
    QTemporaryDir dir;
    const struct {
        const char* nome;
        const char* prima;
    } files[] = {{"Fattura1.mod", "FATTURA,A4\n"},
                 {"Fattura2.MOD", "\"FATTURA\",A4\n"},
                 {"Minuscolo.mod", "Fattura\n"},
                 {"Ddt.mod", "BOLLA,A4\n"},
                 {"Note.txt", "FATTURA\n"}};
    for (const auto& m : files) {
        QFile file(dir.filePath(QLatin1String(m.nome)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(m.prima);
    }
    EXPECT_EQ(TipiFattureCli::Modelli(dir.path(), QStringLiteral("FATTURA")),
              (QStringList{QStringLiteral("Fattura1"), QStringLiteral("Fattura2")}));
    EXPECT_EQ(TipiFattureCli::Modelli(dir.path(), QStringLiteral("BOLLA")), QStringList{QStringLiteral("Ddt")});
    // A kind that no template names gives an empty list.
    EXPECT_TRUE(TipiFattureCli::Modelli(dir.path(), QStringLiteral("MOVIMENTO")).isEmpty());
}

} // namespace
