// Company selection: refusal while windows are open, the default company, the database password and the recovery.
#include "Globale/tests/StartFixture.h"

#include "Corvasto/mRecordSet.h"
#include "Globale/Recupero.h"
#include "Globale/SelezioneArchivi.h"
#include "platform/IniFile.h"
#include "platform/Settings.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTemporaryDir>

namespace {

using start_test::StartFixture;

// Common ground for the tests below: a temporary company and the main window, in the state after
// the program's start, with no company chosen yet.
class Selezione : public StartFixture {
protected:
    // Lets a derived fixture ask for a different company, such as one with keyed databases; by
    // default the options are left as they are.
    explicit Selezione(testing_support::TempCompany::Options o = {}) : StartFixture(std::move(o)) {}
    void SetUp() override {
        StartFixture::SetUp();
        comeDopoAvvio();
    }
    // Has the selection window show its password box. It must be called before the window opens;
    // the tests pass the value in small letters and in capitals, and both work.
    void chiedePassword(const QString& valore) {
        ASSERT_TRUE(platform::IniFile(company->installationIniPath())
                        .write(QStringLiteral("Ver"), QStringLiteral("Pwd"), valore));
    }
};

TEST_F(Selezione, IsRefusedWhileAChildWindowIsOpen) {
    // The window is handed to the MDI area, which wraps it in a subwindow and owns it from then
    // on, so the test does not delete it.
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("Clienti"));
    frame.area->addSubWindow(w)->show();
    dialogs.expectMessage(QStringLiteral("chiudere prima tutte le finestre"));
    EXPECT_FALSE(quendal::SelezioneArchivi(ge, false));
    // The refusal comes before any choice is made: no company is set, and the open window is still
    // there afterwards.
    EXPECT_TRUE(ge.DittaCorrente.isEmpty());
    EXPECT_EQ(frame.area->subWindowList().size(), 1);
}

TEST_F(Selezione, ProposesTheDefaultCompanyAmongTheCompanyFiles) {
    // A second company, listed first, that is not the default.
    ASSERT_TRUE(QFile::copy(company->companyIniPath(), company->programIniDir() + QStringLiteral("/Alfa.INI")));
    // The names come without their extension, whatever its case, and in order, which puts "Alfa"
    // first. A default picked merely by position would therefore be the wrong company.
    EXPECT_EQ(quendal::Ditte(ge), (QStringList{QStringLiteral("Alfa"), company->name()}));
    EXPECT_EQ(quendal::DittaDefault(ge), company->name());

    // The selection call does not return while its window is open, so the checks and the click are
    // registered beforehand and run inside it.
    alModale(QStringLiteral("SelezioneArchivi"), [&](QDialog* d) {
        auto* ditte = d->findChild<QListWidget*>(QStringLiteral("Ditte"));
        // The list must stand on the default company, although it is not the first entry.
        EXPECT_EQ(ditte->currentItem()->text(), company->name());
        // No password asked unless the installation says so.
        EXPECT_TRUE(d->findChild<QLineEdit*>(QStringLiteral("Pwd"))->isHidden());
        EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("LabelPwd"))->isHidden());
        clicca(d, "Conferma");
    });
    ASSERT_TRUE(quendal::SelezioneArchivi(ge, false));
    EXPECT_EQ(frame.main.windowTitle(), company->name());
    // Canonical paths are compared because the path kept in `ge` may be spelled differently from
    // the fixture's and still mean the same file.
    EXPECT_EQ(QFileInfo(ge.dbx).canonicalFilePath(), QFileInfo(company->companyIniPath()).canonicalFilePath());
    EXPECT_EQ(QFileInfo(ge.DirDitta).canonicalFilePath(), QFileInfo(company->companyDir()).canonicalFilePath());
    EXPECT_EQ(ge.Anno, company->year());
}

TEST_F(Selezione, GivenUpLeavesTheCurrentCompany) {
    ASSERT_TRUE(quendal::ApriDitta(ge, company->name(), {}));
    // Copied before the window opens, to show that cancelling keeps both the file and the name of
    // the company in use.
    const QString dbx = ge.dbx;
    alModale(QStringLiteral("SelezioneArchivi"), [](QDialog* d) { clicca(d, "Annulla"); });
    EXPECT_FALSE(quendal::SelezioneArchivi(ge, false));
    EXPECT_EQ(ge.dbx, dbx);
    EXPECT_EQ(ge.DittaCorrente, company->name());
}

// A posting opens the company's databases inside its transaction. Both must then be on the engine's one
// connection, so that the transaction is atomic over them: a second connection would commit on its own.
TEST_F(Selezione, TheCompanyDatabasesOpenedInATransactionShareItAfterTheSelection) {
    // Counts the test rows through a separate engine, so it sees what has been committed to the
    // file and not what is pending in the engine of `ge`.
    const auto conta = [](const QString& file) {
        MEngine other;
        auto db = other.OpenDatabase(file);
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT count(*) AS n FROM INDICI WHERE tabella = 'PROVA'"), true);
        const int n = rs->value(QStringLiteral("n")).toInt();
        rs->mClose();
        db->mClose();
        return n;
    };
    // Held from the selection, and held again after a recovery run from the selection window.
    const std::function<void()> prima[] = {
        [&] { ASSERT_TRUE(quendal::ApriDitta(ge, company->name(), {})); },
        [&] {
            ASSERT_TRUE(quendal::ApriDitta(ge, company->name(), {}));
            // The question is answered with yes and the closing message follows. The recovery
            // leaves the selection window open, so it still has to be cancelled, which is why the
            // selection returns false.
            dialogs.expectMessage(QStringLiteral("Recupero degli archivi della ditta"), platform::Answer::Yes);
            dialogs.expectMessage(QStringLiteral("Recupero archivi terminato"));
            alModale(QStringLiteral("SelezioneArchivi"), [](QDialog* d) {
                clicca(d, "Recupero");
                clicca(d, "Annulla");
            });
            EXPECT_FALSE(quendal::SelezioneArchivi(ge, false));
        },
    };
    for (const auto& passo : prima) {
        passo();
        // The transaction starts before either database is opened, the order in which a posting
        // works.
        ge.E().BeginTrans();
        auto cont = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")));
        auto scad = ge.E().OpenDatabase(ge.Db(QStringLiteral("scadenzario")));
        // The same underlying handle for both files means that one rollback covers both.
        EXPECT_EQ(cont->db(), scad->db());
        // One row goes into each file, so a database left outside the transaction would show up as
        // a count of 1 below.
        for (Mdb* db : {cont.get(), scad.get()})
            db->Execute(QStringLiteral("INSERT INTO INDICI (tabella) VALUES ('PROVA')"));
        ge.E().Rollback();
        // Both are closed before counting, so the other engine reads the files with no database of
        // this transaction still open.
        scad->mClose();
        cont->mClose();
        EXPECT_EQ(conta(company->accountingDbPath()), 0);
        EXPECT_EQ(conta(company->dueDateDbPath()), 0);
    }
}

TEST_F(Selezione, ANameOutsideTheCompanyFolderIsNoCompany) {
    // An empty name, a path that climbs out, a path into a subfolder and a plain name with no
    // file: only the name of a company file directly in the INI folder is accepted.
    for (const char* nome : {"", "../Contabilita/Ini/Ini", "Ini/Ini", "Inesistente"})
        EXPECT_FALSE(quendal::ApriDitta(ge, QString::fromLatin1(nome), {})) << nome;
    EXPECT_TRUE(ge.dbx.isEmpty());
}

// A settings file the company cannot be opened from is named, with what is wrong with it; the company in use stays.
TEST_F(Selezione, ASettingsFileThatCannotBeReadIsNamedAndTheCompanyDoesNotOpen) {
    // The content itself is good, so the variants made from it fail only because of their encoding
    // or their line ends.
    const QByteArray buono = "[Archivi]\r\nContabilita=Cont32.Mdb\r\nScadenzario=Scad32.Mdb\r\n";
    // Little-endian UTF-16 made by hand: the byte order mark, then every character followed by a
    // zero byte, so "[" becomes 5B 00.
    QByteArray utf16("\xFF\xFE");
    for (const char c : buono)
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    QByteArray soloCr = buono;
    soloCr.replace("\r\n", "\r");
    const QString illeggibile = QStringLiteral("Impossibile leggere il file delle impostazioni della ditta '%1': non è "
                                               "un file di testo nel formato atteso (UTF-8 o Windows-1252, righe "
                                               "terminate da CR LF o LF).");
    // Each case gives the complete message, with %1 standing for the path of the file. The first
    // three cannot be read as text and share one message. The last one is readable but lacks the
    // entry for the accounting database, so its message names that entry instead.
    const struct {
        const char* caso;
        QByteArray contenuto;
        QString testo;
    } casi[] = {
        {"UTF-16", utf16, illeggibile},
        {"CR alone", soloCr, illeggibile},
        {"zero bytes", QByteArray(512, '\0'), illeggibile},
        {"empty", QByteArray(),
         QStringLiteral("Impossibile leggere il file delle impostazioni della ditta '%1': il file è vuoto.")},
        {"no archive", "[config]\r\nDecP=###\r\n",
         QStringLiteral("Il file delle impostazioni della ditta '%1' non indica l'archivio della contabilità (voce "
                        "Contabilita della sezione Archivi).")},
    };
    // A company is opened first, so that each refusal below can be shown to leave it in use.
    ASSERT_TRUE(quendal::ApriDitta(ge, company->name(), {}));
    const QString dbx = ge.dbx;
    const QString altra = company->programIniDir() + QStringLiteral("/Altra.ini");
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        QFile f(altra);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.contenuto);
        // Closed before the opening is tried, since the bytes may still be in the buffer of `f`
        // until then.
        f.close();
        dialogs.expectMessage(c.testo.arg(altra));
        EXPECT_FALSE(quendal::ApriDitta(ge, QStringLiteral("Altra"), {}));
        EXPECT_EQ(ge.dbx, dbx);
        // No scripted message is left over, so the one expected was really shown.
        EXPECT_EQ(dialogs.pending(), 0u);
    }
    // The user gets the named file and the reason, not the engine's error number.
    EXPECT_FALSE(dialogs.texts().join(QLatin1Char('\n')).contains(QStringLiteral("3024")));
}

// A company INI received or planted may name any file of the user as an archive: one outside the working folder,
// reached by its path or through a linked folder, is refused before anything opens it, and so is an archive that is
// a link, wherever it leads, and a company whose two archives lie in two folders (one transaction covers both only in
// one folder); the files are named and the company in use stays.
TEST_F(Selezione, AnArchiveOutsideTheWorkingFolderOrThatIsALinkIsRefusedNamed) {
    // A folder outside the company's working folder, with valid copies of the archives. The files
    // themselves would open, so a refusal can only be due to where they lie.
    QTemporaryDir fuori;
    const QString privato = fuori.filePath(QStringLiteral("Cont32.mdb"));
    ASSERT_TRUE(QFile::copy(company->accountingDbPath(), privato));
    ASSERT_TRUE(QDir().mkpath(fuori.filePath(QStringLiteral("Ditta"))));
    ASSERT_TRUE(QFile::copy(company->accountingDbPath(), fuori.filePath(QStringLiteral("Ditta/Cont32.mdb"))));
    ASSERT_TRUE(QFile::copy(company->dueDateDbPath(), fuori.filePath(QStringLiteral("Ditta/Scad32.mdb"))));
    const QString cartellaAltra = company->workDir() + QStringLiteral("/Altra");
    const QString collegata = company->workDir() + QStringLiteral("/Collegata");
    ASSERT_TRUE(QDir().mkpath(cartellaAltra));
    // Seen from the working folder this looks like an ordinary company folder, but it leads
    // outside.
    ASSERT_TRUE(QFile::link(fuori.filePath(QStringLiteral("Ditta")), collegata));
    const QString archivioCollegato = cartellaAltra + QStringLiteral("/Cont32.mdb");
    // This link points to an archive inside the working folder, so it is refused for being a link
    // and not for where it leads.
    ASSERT_TRUE(QFile::link(company->accountingDbPath(), archivioCollegato));
    ASSERT_TRUE(QFile::copy(company->dueDateDbPath(), cartellaAltra + QStringLiteral("/Scad32.mdb")));
    // A path of the form "../x/Ditta/Scad32.mdb": joined to the working folder it begins inside
    // and ends outside, so comparing the start of the text would not be enough.
    const QString sale = QDir(company->workDir()).relativeFilePath(fuori.filePath(QStringLiteral("Ditta/Scad32.mdb")));
    const QString fuoriCartella = QStringLiteral("Il file delle impostazioni della ditta '%1' indica come archivio "
                                                 "'%2', che non è nella cartella dei dati '%3': la ditta non può "
                                                 "essere aperta.");
    const QString divisi = QStringLiteral("Il file delle impostazioni della ditta '%1' indica gli archivi '%2' e '%3' "
                                          "in cartelle diverse: i due archivi di una ditta devono stare nella stessa "
                                          "cartella. La ditta non può essere aperta.");
    // Selects the message expected for a case and whether the recovery is tried as well.
    enum Rifiuto { Fuori, Collegamento, Divisi };
    // In the last case both archives lie inside the working folder and would pass on their own.
    // They are refused because the accounting file is in the first company's folder and the
    // due-date file in Altra.
    const struct {
        const char* caso;
        QString ditta;
        QString contabilita;
        QString scadenzario;
        QString archivio; // the file named
        Rifiuto rifiuto;
    } casi[] = {
        {"an absolute path outside", QStringLiteral("Altra"), privato, QStringLiteral("Scad32.Mdb"), privato, Fuori},
        {"a path that climbs out", QStringLiteral("Altra"), QStringLiteral("Cont32.Mdb"),
         QDir::toNativeSeparators(company->workDir() + QLatin1Char('/') + sale), // read back in capitals
         fuori.filePath(QStringLiteral("Ditta/Scad32.mdb")), Fuori},
        {"a company folder that is a link outside", QStringLiteral("Collegata"), QStringLiteral("Cont32.Mdb"),
         QStringLiteral("Scad32.Mdb"), collegata + QStringLiteral("/Cont32.mdb"), Fuori},
        {"an archive that is a link", QStringLiteral("Altra"), QStringLiteral("Cont32.mdb"),
         QStringLiteral("Scad32.Mdb"), archivioCollegato, Collegamento},
        {"the two archives in two folders", QStringLiteral("Altra"), company->accountingDbPath(),
         QStringLiteral("Scad32.Mdb"), cartellaAltra + QStringLiteral("/Scad32.mdb"), Divisi},
    };
    ASSERT_TRUE(quendal::ApriDitta(ge, company->name(), {}));
    const QString dbx = ge.dbx;
    const auto contenuto = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Taken before the first attempt and compared after the last, to show that no refusal changed
    // the outside file.
    const QByteArray primaPrivato = contenuto(privato);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const QString ini = company->programIniDir() + QLatin1Char('/') + c.ditta + QStringLiteral(".ini");
        platform::IniFile f(ini);
        // Both entries are written through the INI class, so the settings file is well formed and
        // only the archive paths are at fault.
        ASSERT_TRUE(f.write(QStringLiteral("Archivi"), QStringLiteral("Contabilita"), c.contabilita));
        ASSERT_TRUE(f.write(QStringLiteral("Archivi"), QStringLiteral("Scadenzario"), c.scadenzario));
        if (c.rifiuto == Collegamento)
            dialogs.expectMessage(QStringLiteral("Il file '%1' non è un archivio: è un collegamento.")
                                      .arg(QFileInfo(c.archivio).absoluteFilePath()));
        else if (c.rifiuto == Divisi)
            dialogs.expectMessage(divisi.arg(ini, company->accountingDbPath(), c.archivio));
        else
            dialogs.expectMessage(fuoriCartella.arg(QDir::toNativeSeparators(ini), QDir::toNativeSeparators(c.archivio),
                                                    QDir::toNativeSeparators(company->workDir())));
        EXPECT_FALSE(quendal::ApriDitta(ge, c.ditta, {}));
        EXPECT_EQ(dialogs.pending(), 0u);
        // The refused company must not replace the open one, neither its settings file nor its
        // name.
        EXPECT_EQ(ge.dbx, dbx);
        EXPECT_EQ(ge.DittaCorrente, company->name());
        // The recovery of the company's archives, which rewrites them, is held to the same rule.
        if (c.rifiuto != Collegamento) {
            dialogs.expectMessage(QStringLiteral("Recupero degli archivi della ditta ") + c.ditta,
                                  platform::Answer::Yes);
            // The last text so far is the refusal that `ApriDitta` has just shown, so the recovery
            // is expected to refuse in the same words after its question is answered with yes.
            dialogs.expectMessage(dialogs.texts().constLast());
            EXPECT_FALSE(quendal::RecuperaArchivi(ge, c.ditta, {}));
            EXPECT_EQ(dialogs.pending(), 0u);
            EXPECT_EQ(ge.dbx, dbx);
        }
        // Several cases use the name Altra, so its settings file is removed and the next case
        // starts from a new one.
        QFile::remove(ini);
    }
    EXPECT_EQ(contenuto(privato), primaPrivato);
    // SQLite writes its journals beside the database it changes. One found next to the outside
    // archive would mean that the file had been opened for writing.
    for (const QString& f : QDir(fuori.path()).entryList({QStringLiteral("*-journal"), QStringLiteral("*-mj*")}))
        ADD_FAILURE() << f.toStdString();
}

// The same company with both databases keyed, for the tests on passwords and on the recovery.
class SelezioneConPassword : public Selezione {
protected:
    SelezioneConPassword() : Selezione(testing_support::TempCompany::Options().keyed(QStringLiteral("chiave 1"))) {}

    // Chooses the company typing `password`; gives up when the window stays open.
    bool seleziona(const QString& password) {
        // The password is captured by value, and the handler is in place before the selection
        // opens its window.
        alModale(QStringLiteral("SelezioneArchivi"), [password](QDialog* d) {
            EXPECT_FALSE(d->findChild<QLineEdit*>(QStringLiteral("Pwd"))->isHidden());
            scrive(d, "Pwd", password);
            clicca(d, "Conferma");
            // A right password closes the window on confirmation. If the window is still there the
            // password was refused: the box must have been emptied, and cancelling lets the
            // selection return false instead of waiting for input.
            if (d->isVisible()) {
                EXPECT_TRUE(d->findChild<QLineEdit*>(QStringLiteral("Pwd"))->text().isEmpty());
                clicca(d, "Annulla");
            }
        });
        return quendal::SelezioneArchivi(ge, false);
    }
    // The settings file as raw text, so that a search finds a stored password under whatever key
    // it might have been written.
    QString settings() const {
        QFile f(company->settingsFilePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(SelezioneConPassword, TheRightPasswordOpensTheCompanyForTheSessionOnly) {
    chiedePassword(QStringLiteral("si"));
    ASSERT_TRUE(seleziona(QStringLiteral("chiave 1")));
    EXPECT_EQ(ge.DittaCorrente, company->name());
    // The password stays in the memory of the process, while the checks below look for it in the
    // settings and must not find it.
    EXPECT_EQ(MEngine::sessionPassword(), QStringLiteral("chiave 1"));
    EXPECT_FALSE(settings().contains(QStringLiteral("chiave")));
    EXPECT_TRUE(
        platform::Settings::get(QStringLiteral("vorelta"), QStringLiteral("opz"), QStringLiteral("opz")).isEmpty());
    // Later openings in the session use it.
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("scadenzario")));
    db->mClose();
}

TEST_F(SelezioneConPassword, AWrongPasswordOpensNothing) {
    chiedePassword(QStringLiteral("SI"));
    // An earlier session password is put in place, to check that a failed selection gives it back
    // and does not leave the wrong one behind.
    MEngine::setSessionPassword(QStringLiteral("prima"));
    dialogs.expectMessage(QStringLiteral("3031"));
    EXPECT_FALSE(seleziona(QStringLiteral("chiave 2")));
    // Neither the name nor the settings file of the company is taken over when its databases
    // cannot be opened.
    EXPECT_TRUE(ge.DittaCorrente.isEmpty());
    EXPECT_TRUE(ge.dbx.isEmpty());
    EXPECT_EQ(MEngine::sessionPassword(), QStringLiteral("prima"));
    EXPECT_FALSE(settings().contains(QStringLiteral("chiave")));
}

TEST_F(SelezioneConPassword, WithoutThePasswordBoxAKeyedCompanyDoesNotOpen) {
    dialogs.expectMessage(QStringLiteral("3031"));
    // With the box hidden no password can be typed, so confirming fails on the keyed files. The
    // window stays open after that and has to be cancelled.
    alModale(QStringLiteral("SelezioneArchivi"), [](QDialog* d) {
        EXPECT_TRUE(d->findChild<QLineEdit*>(QStringLiteral("Pwd"))->isHidden());
        clicca(d, "Conferma");
        clicca(d, "Annulla");
    });
    EXPECT_FALSE(quendal::SelezioneArchivi(ge, false));
}

// A damaged archive, or another program's database put in its place, is named as such (never taken for a wrong
// password, never a raw engine error) and the company does not open.
TEST_F(SelezioneConPassword, ADamagedOrForeignArchiveIsNamedAndTheCompanyDoesNotOpen) {
    const auto leggi = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Replaces the whole file, and is used only while the company is closed, so that no open
    // connection sees its file change underneath it.
    const auto scrivi = [](const QString& file, const QByteArray& data) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    };
    // Another program's plain database.
    const QString estraneo = company->workDir() + QStringLiteral("/estraneo.db");
    {
        // With the session password cleared the new database gets no key, which makes it a plain
        // one.
        MEngine::setSessionPassword({});
        MEngine e;
        ASSERT_TRUE(e.MCreateDatabase(estraneo));
        auto db = e.OpenDatabase(estraneo);
        db->Execute(QStringLiteral("CREATE TABLE Clienti (Nome TEXT(20))"));
        db->mClose();
    }
    // Both originals are kept in memory: the damaged variants are made from them, and the files
    // are put back from them after each case.
    const QByteArray scadenze = leggi(company->dueDateDbPath());
    const QByteArray contabilita = leggi(company->accountingDbPath());
    QByteArray primaPagina = scadenze;
    // Flipping all eight bits guarantees a different byte whatever its value was. The file keeps
    // its length, so the size gives no hint of the damage.
    primaPagina[300] = char(primaPagina[300] ^ 0xff);
    QByteArray ultimaPagina = scadenze;
    // The same flip 700 bytes before the end, well away from the first page, for the check after
    // the loop.
    ultimaPagina[scadenze.size() - 700] = char(ultimaPagina[scadenze.size() - 700] ^ 0xff);
    struct Case {
        const char* name;
        QString file;
        QByteArray content;
        QString shown;
    };
    // Three of the cases touch only the due-date file and one only the accounting file, so the
    // message has to name the right one of the two. `shown` is the text that follows the file
    // name.
    const Case cases[] = {
        {"due-date file cut on a page boundary", company->dueDateDbPath(), scadenze.left(1024),
         QStringLiteral("' è danneggiato: non può essere aperto.")},
        // The key opens its second page.
        {"due-date file with its first page damaged", company->dueDateDbPath(), primaPagina,
         QStringLiteral("' è danneggiato: non può essere aperto.")},
        {"another program's database as the due-date file", company->dueDateDbPath(), leggi(estraneo),
         QStringLiteral("' non è un archivio della ditta")},
        {"another program's database as the accounting file", company->accountingDbPath(), leggi(estraneo),
         QStringLiteral("' non è un archivio della ditta")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scrivi(c.file, c.content);
        dialogs.expectMessage(c.shown);
        // The password is the right one, so the refusal can only come from the content of the
        // file.
        EXPECT_FALSE(quendal::ApriDitta(ge, company->name(), QStringLiteral("chiave 1")));
        ASSERT_FALSE(dialogs.texts().isEmpty());
        // File name and reason are checked as one piece. Case is ignored because the name may be
        // shown in the capitals in which the settings were read.
        EXPECT_TRUE(dialogs.texts().last().contains(QFileInfo(c.file).fileName() + c.shown, Qt::CaseInsensitive))
            << dialogs.texts().last().toStdString();
        EXPECT_FALSE(dialogs.texts().last().contains(QStringLiteral("Password non valida")));
        EXPECT_TRUE(ge.DittaCorrente.isEmpty());
        EXPECT_TRUE(ge.dbx.isEmpty());
        // Both files are restored whichever one was changed, so the cases do not affect each
        // other.
        scrivi(company->dueDateDbPath(), scadenze);
        scrivi(company->accountingDbPath(), contabilita);
    }
    // A page damaged where neither the first page nor the size shows it is found by the read of every page beside
    // the opening: the company opens, and the first write to the file is refused, naming it; nothing reaches it.
    scrivi(company->dueDateDbPath(), ultimaPagina);
    // The opening succeeds because it does not wait for every page to be read; the damage shows up
    // only in that separate read.
    ASSERT_TRUE(quendal::ApriDitta(ge, company->name(), QStringLiteral("chiave 1")));
    dialogs.expectMessage(QFileInfo(company->dueDateDbPath()).fileName() + QStringLiteral("' è danneggiato"));
    {
        auto db = ge.E().OpenDatabase(company->dueDateDbPath());
        // The condition selects no row, but the statement still counts as a write, and that is
        // enough to be refused. The caller gets an exception in addition to the message.
        EXPECT_THROW(db->Execute(QStringLiteral("DELETE FROM Scadenze WHERE 0")), corvasto::DbError);
        db->mClose();
    }
    EXPECT_EQ(dialogs.pending(), 0u);
    // The company is closed before the bytes are compared, so anything still to be written would
    // be in the file by then.
    ge.ChiudeArchiviDitta();
    EXPECT_EQ(leggi(company->dueDateDbPath()), ultimaPagina);
    scrivi(company->dueDateDbPath(), scadenze);
    // With the good file back the company opens again, so the finding of damage does not outlive
    // the closing.
    ASSERT_TRUE(quendal::ApriDitta(ge, company->name(), QStringLiteral("chiave 1")));
}

TEST_F(SelezioneConPassword, RecoveryRebuildsBothDatabasesWithTheirKey) {
    dialogs.expectMessage(QStringLiteral("Recupero degli archivi della ditta"), platform::Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Recupero archivi terminato"));
    ASSERT_TRUE(quendal::RecuperaArchivi(ge, company->name(), QStringLiteral("chiave 1")));
    // The recovery must not leave its temporary copy beside the rebuilt file.
    EXPECT_FALSE(QFile::exists(company->accountingDbPath() + QStringLiteral(".tmp")));
    // Still keyed, and still whole.
    ASSERT_TRUE(quendal::ApriDitta(ge, company->name(), QStringLiteral("chiave 1")));
    EXPECT_EQ(ge.Anno, company->year());
}

TEST_F(SelezioneConPassword, RecoveryWithAWrongKeyLeavesTheDatabasesAsTheyWere) {
    // The lambda is called on the spot, so the original bytes can be held in a constant.
    const QByteArray prima = [&] {
        QFile f(company->accountingDbPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The question comes before the key is tried, so it has to be answered even though the
    // recovery then fails.
    dialogs.expectMessage(QStringLiteral("Recupero degli archivi della ditta"), platform::Answer::Yes);
    // Refused as the opening refuses it, before anything is rewritten.
    dialogs.expectMessage(QStringLiteral("Password non valida, oppure il file '") + company->accountingDbPath() +
                          QStringLiteral("' è danneggiato: non può essere aperto."));
    EXPECT_FALSE(quendal::RecuperaArchivi(ge, company->name(), QStringLiteral("altra")));
    QFile f(company->accountingDbPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every byte is compared, not just whether the file still opens, so even a rewrite with the
    // same content but another layout would be noticed.
    EXPECT_EQ(f.readAll(), prima);
}

TEST_F(SelezioneConPassword, RecoveryNeedsTheFullRightsLevel) {
    // A level below the full one. The password passed further down is right, so only the rights
    // can stop the recovery.
    ge.Diritti = 50;
    ge.UtenteVorelta = QStringLiteral("ugo");
    // The only message scripted: the rights are checked before the question is asked, and the user
    // is named in the refusal.
    dialogs.expectMessage(QStringLiteral("l'utente ugo non ha i diritti per questa operazione"));
    EXPECT_FALSE(quendal::RecuperaArchivi(ge, company->name(), QStringLiteral("chiave 1")));
}

} // namespace
