// Whole-company operations on a temporary working folder, without any window.
#include "Contabilita/company/OperazioniDitta.h"
#include "testing/BuildPaths.h"

#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

using company::Ditta;
using company::OperazioniDitta;

QByteArray hashOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList filesUnder(const QString& dir) {
    QStringList r;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(dir).relativeFilePath(it.next());
    r.sort();
    return r;
}

// Another program with the database open, inside a transaction it keeps until killed.
class Holder {
public:
    explicit Holder(const QString& db) {
        proc.setProgram(testing_support::inBuild(CORVASTO_DBCHILD));
        proc.setArguments({QStringLiteral("holdwrite"), db, QStringLiteral("UPDATE Scadenze SET Conto = Conto"),
                           QStringLiteral("-1")});
        proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc.start();
    }
    ~Holder() {
        proc.kill();
        proc.waitForFinished(5000);
    }
    bool ready() {
        while (!proc.canReadLine())
            if (!proc.waitForReadyRead(10000))
                return false;
        return proc.readLine().trimmed() == "ready";
    }
    QProcess proc;
};

class CompanyOperations : public ::testing::Test {
protected:
    explicit CompanyOperations(const QString& password = QStringLiteral("vecchia"))
        : company(testing_support::TempCompany::Options().keyed(password)) {
        MEngine::setSessionPassword(password);
        ditta.nome = company.name();
        ditta.dirLavoro = company.workDir();
        ditta.dirIni = company.programIniDir();
        ditta.contabilita = company.accountingDbPath();
        ditta.scadenzario = company.dueDateDbPath();
    }
    ~CompanyOperations() override { MEngine::setSessionPassword({}); }

    void exec(const QString& path, const QString& sql, const QString& key = QStringLiteral("vecchia")) {
        MEngine e;
        auto db = e.OpenDatabaseKey(path, key);
        db->Execute(sql);
        db->mClose();
    }
    QVariant scalar(const QString& path, const QString& sql, const QString& key = QStringLiteral("vecchia")) {
        MEngine e;
        auto db = e.OpenDatabaseKey(path, key);
        auto rs = db->OpenRecordSet(sql, true);
        QVariant v = rs->Eof() ? QVariant() : rs->mFields().Item(0).Value();
        rs->mClose();
        db->mClose();
        return v;
    }
    bool opensWith(const QString& path, const QString& key) {
        try {
            MEngine e;
            e.OpenDatabaseKey(path, key)->mClose();
            return true;
        } catch (const corvasto::DbError&) {
            return false;
        }
    }

    testing_support::TempCompany company;
    testing_support::ScriptedDialogs dialogs;
    MEngine engine;
    OperazioniDitta op{engine};
    Ditta ditta;
};

TEST(CompanyName, IsCheckedBeforeItBecomesAFolder) {
    const QString w = QDir::tempPath();
    struct Case {
        const char* name;
        const char* refusal; // empty: accepted
    };
    for (const Case& c : {
             Case{"Rossi e Bianchi", ""},
             Case{"Rossi & C.", "digitare un semplice nome ditta senza simboli & . "},
             Case{"", "inserire un nome ditta"},
             Case{"   ", "inserire un nome ditta"},
             Case{"..", "digitare un semplice nome ditta senza simboli . "},
             Case{"a/b", "digitare un semplice nome ditta senza simboli / "},
             Case{"a\\b", "digitare un semplice nome ditta senza simboli \\ "},
             Case{"a\nb", "digitare un semplice nome ditta senza simboli (caratteri di controllo) "},
             Case{" Rossi", "il nome ditta non può iniziare o finire con uno spazio"},
             Case{"contabilita", "il nome contabilita è riservato al programma: sceglierne un altro"},
         })
        EXPECT_EQ(company::controllaNome(QString::fromUtf8(c.name), w), QString::fromUtf8(c.refusal)) << c.name;
}

TEST_F(CompanyOperations, NewCompanyKeepsSettingsDropsRegistrationsAndGetsItsRegisters) {
    for (const char* sql : {
             "INSERT INTO Conti (Cod, Descrizione) VALUES ('170.001', 'Iva'), ('100.010', 'Cassa')",
             "INSERT INTO CodiciIva (Cod, Descrizione) VALUES ('20', 'venti')",
             "INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto, UltProtSt, Anno) VALUES "
             "('1', 'VENDITE', '01', '170.001', 9, 2020), ('3', 'ACQUISTI', '03', '170.001', 9, 2020), "
             "('7', 'VENTILATI', '07', '170.001', 9, 2020), ('9', 'VENDITE BIS', '01', '170.001', 9, 2020)",
             "INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C1', 'Rossi')",
             "INSERT INTO Articoli (Anno, NumDoc) VALUES (2020, 1)",
             "INSERT INTO ANNI (Anno, Euro) VALUES (2020, 1)",
         })
        exec(ditta.contabilita, QString::fromLatin1(sql));
    exec(ditta.scadenzario, QStringLiteral("INSERT INTO Scadenze (CFP, Conto) VALUES ('C', 'C1')"));
    platform::IniFile(ditta.ini())
        .write(QStringLiteral("config"), QStringLiteral("CausaleErario"), QStringLiteral("g24"));

    company::NuovaDitta n;
    n.nome = QStringLiteral("Nuova srl");
    n.ragsoc1 = QStringLiteral("Nuova s.r.l.");
    n.anno = 2027;
    n.ivaTrimestrale = true;
    n.versione = QStringLiteral("049.2");
    n.registri = {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5")};
    const auto r = op.crea(ditta, n);
    ASSERT_TRUE(r.ok) << r.messaggio.toStdString();
    EXPECT_TRUE(r.messaggio.startsWith(QStringLiteral("Creata nuova ditta Nuova srl\n\nOra il programma")));

    const Ditta nuova = ditta.conNome(n.nome);
    for (const QString& file : filesUnder(nuova.cartella()))
        EXPECT_FALSE(file.endsWith(QStringLiteral(".lck"))) << file.toStdString();
    const QString cont = nuova.cartella() + QStringLiteral("/Cont32.Mdb");
    const QString scad = nuova.cartella() + QStringLiteral("/Scad32.Mdb");
    struct Case {
        const char* sql;
        const char* expected;
    };
    for (const Case& c : {
             Case{"SELECT count(*) FROM Articoli", "0"},
             Case{"SELECT count(*) FROM Clienti", "0"},
             Case{"SELECT group_concat(Cod, ',') FROM Conti", "100.010,170.001"},
             Case{"SELECT group_concat(Anno || ':' || Euro || ':' || IvaTrimestrale || ':' || Ver) FROM ANNI",
                  "2027:1:1:049.2"},
             // 7 unticked goes, 9 is not an optional register and stays; progress reset.
             Case{"SELECT group_concat(Cod || ':' || UltProtSt || ':' || Anno, ',') FROM "
                  "(SELECT * FROM RegistriIva ORDER BY Cod)",
                  "1:0:2027,2:0:2027,3:0:2027,4:0:2027,5:0:2027,9:0:2027"},
             // Defaults whose account, causal or VAT code the archive lacks are left empty.
             Case{"SELECT Descrizione || '|' || Conto || '|' || ContoCassa || '|' || ContoRicaviCorrisp || '|' || "
                  "CauGiroCorrisp || '|' || CodIva FROM RegistriIva WHERE Cod = '2'",
                  "CORRISPETTIVI|170.001|100.010|||20"},
         })
        EXPECT_EQ(scalar(cont, QString::fromLatin1(c.sql)).toString(), QString::fromLatin1(c.expected)) << c.sql;
    EXPECT_EQ(scalar(scad, QStringLiteral("SELECT count(*) FROM Scadenze")).toInt(), 0);
    EXPECT_EQ(scalar(ditta.contabilita, QStringLiteral("SELECT count(*) FROM Articoli")).toInt(), 1);

    const platform::IniFile ini(nuova.ini());
    EXPECT_EQ(ini.read(QStringLiteral("Archivi"), QStringLiteral("Contabilita")), QStringLiteral("Cont32.Mdb"));
    EXPECT_EQ(ini.read(QStringLiteral("Config"), QStringLiteral("RagSoc1")), QStringLiteral("Nuova s.r.l."));
    EXPECT_EQ(ini.read(QStringLiteral("Config"), QStringLiteral("CausaleErario")), QStringLiteral("g24"));
    EXPECT_TRUE(ini.hasKey(QStringLiteral("Config"), QStringLiteral("CausalePagScad3C")));
    QFile predefinita(company.defaultCompanyFilePath());
    ASSERT_TRUE(predefinita.open(QIODevice::ReadOnly));
    EXPECT_EQ(predefinita.readAll().trimmed(), QByteArray("Nuova srl.ini"));
    EXPECT_TRUE(QFileInfo(nuova.cartella() + QStringLiteral("/Immagini")).isDir());

    // The same name again: refused, nothing replaced.
    EXPECT_EQ(op.crea(ditta, n).messaggio, QStringLiteral("la ditta Nuova srl esiste già\n(file di inizializzazione ") +
                                               nuova.ini() + QStringLiteral(")"));
}

TEST_F(CompanyOperations, NewCompanyWithoutChartOfAccountsHasNoAccountsAnywhere) {
    exec(ditta.contabilita, QStringLiteral("INSERT INTO Conti (Cod, Descrizione) VALUES ('170.001', 'Iva')"));
    exec(ditta.contabilita, QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C1', 'Rossi', 'x')"));
    company::NuovaDitta n;
    n.nome = QStringLiteral("Vuota");
    n.anno = 2001;
    n.euro = false;
    n.ancheConti = false;
    n.ancheCliFor = true; // ignored without the chart of accounts
    ASSERT_TRUE(op.crea(ditta, n).ok);
    const QString cont = ditta.conNome(n.nome).cartella() + QStringLiteral("/Cont32.Mdb");
    EXPECT_EQ(scalar(cont, QStringLiteral("SELECT count(*) FROM Conti")).toInt(), 0);
    EXPECT_EQ(scalar(cont, QStringLiteral("SELECT count(*) FROM Clienti")).toInt(), 0);
    EXPECT_EQ(scalar(cont, QStringLiteral("SELECT Conto FROM RegistriIva WHERE Cod = '2'")).toString(), QString());
}

TEST_F(CompanyOperations, NewCompanyThatFailsLeavesNothing) {
    QFile::remove(ditta.scadenzario);
    const QStringList before = filesUnder(company.workDir());
    company::NuovaDitta n;
    n.nome = QStringLiteral("Nuova");
    n.anno = 2027;
    const auto r = op.crea(ditta, n);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.messaggio.startsWith(QStringLiteral("Ditta non creata:"))) << r.messaggio.toStdString();
    EXPECT_EQ(filesUnder(company.workDir()), before);
    EXPECT_FALSE(QFileInfo::exists(ditta.conNome(n.nome).cartella()));
}

TEST_F(CompanyOperations, DuplicateCopiesEverythingButLockFiles) {
    exec(ditta.contabilita, QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C1', 'Rossi')"));
    QDir(ditta.cartella()).mkpath(QStringLiteral("Tesmora/2026"));
    QFile f(ditta.cartella() + QStringLiteral("/Tesmora/2026/doc.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pdf");
    f.close();
    QFile(ditta.cartella() + QStringLiteral("/.attese.lck")).open(QIODevice::WriteOnly);
    const QByteArray before = hashOf(ditta.contabilita);

    const auto r = op.duplica(ditta, QStringLiteral("Copia"));
    ASSERT_TRUE(r.ok) << r.messaggio.toStdString();
    EXPECT_TRUE(r.messaggio.startsWith(QStringLiteral("Copiati ")));

    const Ditta copia = ditta.conNome(QStringLiteral("Copia"));
    for (const QString& file : filesUnder(copia.cartella()))
        EXPECT_FALSE(file.endsWith(QStringLiteral(".lck"))) << file.toStdString();
    EXPECT_TRUE(QFileInfo::exists(copia.ini()));
    EXPECT_EQ(scalar(copia.contabilita, QStringLiteral("SELECT RagSoc1 FROM Clienti WHERE Cod = 'C1'")).toString(),
              QStringLiteral("Rossi"));
    EXPECT_TRUE(opensWith(copia.scadenzario, QStringLiteral("vecchia")));
    EXPECT_TRUE(QFileInfo::exists(copia.cartella() + QStringLiteral("/Tesmora/2026/doc.pdf")));
    EXPECT_EQ(hashOf(ditta.contabilita), before);
    EXPECT_TRUE(filesUnder(company.workDir()).filter(QStringLiteral(".duplica")).isEmpty());

    // Over an existing company: refused, nothing touched.
    const auto again = op.duplica(ditta, QStringLiteral("Copia"));
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.messaggio, QStringLiteral("La cartella ") + copia.cartella() + QStringLiteral(" esiste già"));
}

TEST_F(CompanyOperations, DuplicateFailingHalfWayLeavesNoCompany) {
    // The due-date archive a link to a file elsewhere: refused before anything is copied.
    const QString fuori = company.workDir() + QStringLiteral("/fuori.mdb");
    ASSERT_TRUE(QFile::rename(ditta.scadenzario, fuori));
    ASSERT_TRUE(QFile::link(fuori, ditta.scadenzario));
    auto senzaBlocchi = [&] { // the in-use lock file beside the link's target is the lock's own
        QStringList r = filesUnder(company.workDir());
        r.removeAll(QStringLiteral("fuori.mdb.lck"));
        return r;
    };
    const QStringList before = senzaBlocchi();

    const auto r = op.duplica(ditta, QStringLiteral("Copia"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.messaggio.contains(QStringLiteral("nessuna ditta creata"))) << r.messaggio.toStdString();
    EXPECT_TRUE(r.messaggio.contains(QStringLiteral("Scad32.mdb' non è un archivio: è un collegamento")))
        << r.messaggio.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ditta.conNome(QStringLiteral("Copia")).ini()));
    EXPECT_FALSE(QFileInfo::exists(ditta.conNome(QStringLiteral("Copia")).cartella()));
    EXPECT_EQ(senzaBlocchi(), before);
}

TEST_F(CompanyOperations, DuplicateCopiesNoLinkFifoOrDeviceAndSaysWhichItLeftOut) {
    QTemporaryDir privata; // the user's own files, outside the shared folder
    QFile segreto(privata.filePath(QStringLiteral("segreto.txt")));
    ASSERT_TRUE(segreto.open(QIODevice::WriteOnly));
    segreto.write("chiave privata");
    segreto.close();
    const QString c = ditta.cartella() + QLatin1Char('/');
    QDir().mkpath(c + QStringLiteral("Documenti"));
    ASSERT_TRUE(QFile::link(segreto.fileName(), c + QStringLiteral("Documenti/logo.txt")));
    ASSERT_TRUE(QFile::link(privata.path(), c + QStringLiteral("cartella")));
    ASSERT_TRUE(QFile::link(c + QStringLiteral("manca.pdf"), c + QStringLiteral("rotto.pdf")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(c + QStringLiteral("coda")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), c + QStringLiteral("zero")));

    const auto r = op.duplica(ditta, QStringLiteral("Copia"));
    ASSERT_TRUE(r.ok) << r.messaggio.toStdString();
    const QString copia = ditta.conNome(QStringLiteral("Copia")).cartella();
    for (const char* n : {"Documenti/logo.txt", "cartella", "rotto.pdf", "coda", "zero"}) {
        EXPECT_FALSE(QFileInfo(copia + QLatin1Char('/') + QLatin1String(n)).exists()) << n;
        EXPECT_FALSE(QFileInfo(copia + QLatin1Char('/') + QLatin1String(n)).isSymLink()) << n;
        EXPECT_TRUE(r.messaggio.contains(c + QLatin1String(n))) << n;
    }
    EXPECT_TRUE(QFileInfo(copia + QStringLiteral("/Documenti")).isDir());
    EXPECT_TRUE(r.messaggio.contains(QStringLiteral("Non sono stati copiati, perché non sono né file ordinari né "
                                                    "cartelle")))
        << r.messaggio.toStdString();
}

// Someone who can write the shared folder swaps a folder the copy has listed for a link to a private folder (or for
// that folder itself) before the copy reaches it: the copy stops naming it, no company is made, and nothing of the
// private folder reaches the working folder. Unswapped, the same tree is copied whole, without set-id bits.
TEST_F(CompanyOperations, ADuplicationNeverFollowsAFolderSwappedWhileItRuns) {
    struct Caso {
        const char* nome;
        bool link, cartella;
    } casi[] = {{"nothing swapped", false, false},
                {"a folder swapped for a link", true, false},
                {"a folder swapped for another folder", false, true}};
    const QString c = ditta.cartella() + QLatin1Char('/');
    for (const Caso& caso : casi) {
        QTemporaryDir privata; // the user's own files, outside the shared folder
        ASSERT_TRUE(QDir().mkpath(privata.filePath(QStringLiteral("ssh"))));
        QFile chiave(privata.filePath(QStringLiteral("ssh/id_rsa")));
        ASSERT_TRUE(chiave.open(QIODevice::WriteOnly));
        chiave.write("-----BEGIN PRIVATE KEY-----");
        chiave.close();
        QDir(c + QStringLiteral("Documenti")).removeRecursively();
        QFile::remove(c + QStringLiteral("Documenti"));
        ASSERT_TRUE(QDir().mkpath(c + QStringLiteral("Documenti")));
        QFile doc(c + QStringLiteral("Documenti/doc.txt")), primo(c + QStringLiteral("A.txt"));
        ASSERT_TRUE(doc.open(QIODevice::WriteOnly) && primo.open(QIODevice::WriteOnly));
        doc.write("doc");
        primo.write("a");
        doc.close();
        primo.close();
        ASSERT_EQ(::chmod(QFile::encodeName(primo.fileName()).constData(), 06755), 0);
        const QString via = ditta.dirLavoro + QStringLiteral("/Documenti.vecchia");
        bool scambiato = false;
        platform::setBeforeFileOpenForTests([&](const QString& path) {
            if (path != primo.fileName() || std::exchange(scambiato, true))
                return;
            if (caso.link || caso.cartella) {
                ASSERT_TRUE(QDir().rename(c + QStringLiteral("Documenti"), via));
            }
            if (caso.link) {
                ASSERT_TRUE(QFile::link(privata.filePath(QStringLiteral("ssh")), c + QStringLiteral("Documenti")));
            }
            if (caso.cartella) {
                ASSERT_TRUE(QDir().rename(privata.filePath(QStringLiteral("ssh")), c + QStringLiteral("Documenti")));
            }
        });
        const auto r = op.duplica(ditta, QStringLiteral("Copia"));
        platform::setBeforeFileOpenForTests({});
        EXPECT_TRUE(scambiato) << caso.nome;
        QDir(via).removeRecursively();
        const Ditta copia = ditta.conNome(QStringLiteral("Copia"));
        // Anywhere but the company itself (where the swapped-in folder now lies).
        for (QDirIterator it(ditta.dirLavoro, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile f(it.next());
            if (!f.fileName().startsWith(c) && f.open(QIODevice::ReadOnly)) {
                EXPECT_FALSE(f.readAll().contains("PRIVATE KEY")) << caso.nome << ": " << f.fileName().toStdString();
            }
        }
        if (!caso.link && !caso.cartella) {
            ASSERT_TRUE(r.ok) << r.messaggio.toStdString();
            EXPECT_EQ(hashOf(copia.cartella() + QStringLiteral("/Documenti/doc.txt")), hashOf(doc.fileName()));
            EXPECT_EQ(QFileInfo(copia.cartella() + QStringLiteral("/A.txt")).permissions(),
                      QFileInfo(primo.fileName()).permissions());
            struct stat st = {};
            ASSERT_EQ(::stat(QFile::encodeName(copia.cartella() + QStringLiteral("/A.txt")).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0755u);
            ASSERT_TRUE(QDir(copia.cartella()).removeRecursively() && QFile::remove(copia.ini()));
        } else {
            EXPECT_FALSE(r.ok) << caso.nome;
            EXPECT_TRUE(r.messaggio.startsWith(QStringLiteral("Duplicazione non eseguita, nessuna ditta creata:")));
            EXPECT_TRUE(r.messaggio.contains(c + QStringLiteral("Documenti"))) << r.messaggio.toStdString();
            EXPECT_FALSE(QFileInfo::exists(copia.cartella())) << caso.nome;
            EXPECT_FALSE(QFileInfo::exists(copia.ini())) << caso.nome;
        }
    }
}

// A sparse file of the company is copied with its holes: a 64 GiB one does not fill the shared disk.
TEST_F(CompanyOperations, ADuplicationKeepsTheHolesOfASparseFile) {
    const QString rado = ditta.cartella() + QStringLiteral("/Documenti/rado.bin");
    ASSERT_TRUE(QDir().mkpath(ditta.cartella() + QStringLiteral("/Documenti")));
    {
        const int fd = ::open(QFile::encodeName(rado).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "dati", 4, off_t(3) << 30), 4);
        ASSERT_EQ(::ftruncate(fd, off_t(64) << 30), 0);
        ::close(fd);
    }
    const auto r = op.duplica(ditta, QStringLiteral("Copia"));
    ASSERT_TRUE(r.ok) << r.messaggio.toStdString();
    const QString copia = ditta.conNome(QStringLiteral("Copia")).cartella() + QStringLiteral("/Documenti/rado.bin");
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(copia).constData(), &st), 0);
    EXPECT_EQ(st.st_size, off_t(64) << 30);
    EXPECT_LT(qint64(st.st_blocks) * 512, qint64(1) << 20);
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.seek(qint64(3) << 30));
    EXPECT_EQ(f.read(4), "dati");
}

TEST_F(CompanyOperations, RenameMovesFolderAndIniAndKeepsPlainDatabaseNames) {
    platform::IniFile(ditta.ini())
        .write(QStringLiteral("Archivi"), QStringLiteral("Contabilita"), ditta.contabilita); // a full path
    const auto r = op.rinomina(ditta, QStringLiteral("Nuova"));
    ASSERT_TRUE(r.ok) << r.messaggio.toStdString();
    EXPECT_EQ(r.messaggio, QStringLiteral("nome ditta MODIFICATO"));
    const Ditta nuova = ditta.conNome(QStringLiteral("Nuova"));
    EXPECT_FALSE(QFileInfo::exists(ditta.ini()));
    EXPECT_FALSE(QFileInfo::exists(ditta.cartella()));
    EXPECT_TRUE(opensWith(nuova.contabilita, QStringLiteral("vecchia")));
    EXPECT_EQ(platform::IniFile(nuova.ini()).read(QStringLiteral("Archivi"), QStringLiteral("Contabilita")),
              QStringLiteral("Cont32.mdb"));

    // Onto an existing company: refused before anything moves.
    ASSERT_TRUE(op.duplica(nuova, QStringLiteral("Altra")).ok);
    const QStringList before = filesUnder(company.workDir());
    const auto clash = op.rinomina(nuova, QStringLiteral("Altra"));
    EXPECT_FALSE(clash.ok);
    EXPECT_EQ(filesUnder(company.workDir()), before);
}

TEST(CompanyFolderName, RefusesOnlyWhatWouldChangeTheFolderItNames) {
    const QString w = QDir::tempPath();
    struct Case {
        const char* name;
        const char* refusal; // empty: accepted
    };
    for (const Case& c : {
             Case{"Rossi-Bianchi", ""},
             Case{"Rossi & C (srl)", ""},
             Case{"Rossi e Bianchi", ""},
             Case{"", "inserire un nome ditta"},
             Case{"Rossi.", "digitare un semplice nome ditta senza simboli .,/"},
             Case{"Rossi, Bianchi", "digitare un semplice nome ditta senza simboli .,/"},
             Case{"a/b", "digitare un semplice nome ditta senza simboli .,/"},
             Case{"a\\b", "digitare un semplice nome ditta senza simboli .,/"},
             Case{"a\nb", "digitare un semplice nome ditta senza caratteri di controllo"},
             Case{"Utenti", "il nome Utenti è riservato al programma: sceglierne un altro"},
         })
        EXPECT_EQ(company::controllaNomeCartella(QString::fromUtf8(c.name), w), QString::fromUtf8(c.refusal)) << c.name;
}

TEST_F(CompanyOperations, LeavingANameOrYearFieldTellsWhatTheConfirmationWouldRefuse) {
    const QString esiste =
        QStringLiteral("la ditta Prova esiste già\n(file di inizializzazione ") + ditta.ini() + QStringLiteral(")");
    struct Case {
        const char* campo;
        QString testo;
        QString valore;
        QStringList messaggi;
        bool trattieni;
    };
    const QString simboli = QStringLiteral("digitare un semplice nome ditta senza simboli & . ");
    for (const Case& c : {
             Case{"Ditta", QStringLiteral("  Rossi e Bianchi "), QStringLiteral("Rossi e Bianchi"), {}, false},
             Case{"Ditta", QStringLiteral("Rossi & C."), QStringLiteral("Rossi & C."), {simboli}, true},
             Case{"Ditta", QStringLiteral("Prova"), QStringLiteral("Prova"), {esiste}, false},
             Case{"Ditta", QString(), QString(), {}, false},
             Case{"Anno", QStringLiteral("1979"), QStringLiteral("1979"), {}, true},
             Case{"Anno", QStringLiteral("3000"), QStringLiteral("3000"), {}, true},
             Case{"Anno", QStringLiteral("2002"), QStringLiteral("2002"), {esiste}, false}, // with the name Prova
             Case{"DuplicaDitta", QStringLiteral(" Rossi & C. "), QStringLiteral("Rossi & C."), {simboli}, true},
             Case{"DuplicaDitta", QStringLiteral("Prova2"), QStringLiteral("Prova2"), {}, false},
             Case{"DittaX", QStringLiteral("Rossi-Bianchi"), QStringLiteral("Rossi-Bianchi"), {}, false},
             Case{"DittaX",
                  QStringLiteral("Rossi, Bianchi"),
                  QStringLiteral("Rossi, Bianchi"),
                  {QStringLiteral("digitare un semplice nome ditta senza simboli .,/")},
                  true},
         }) {
        const QByteArray campo(c.campo);
        const company::UscitaCampo u =
            campo == "Ditta"          ? company::esceNomeNuovaDitta(c.testo, ditta)
            : campo == "Anno"         ? company::esceAnnoNuovaDitta(c.testo.toInt(), QStringLiteral("Prova"), ditta)
            : campo == "DuplicaDitta" ? company::esceNomeDuplicazione(c.testo)
                                      : company::esceNomeCartella(c.testo);
        EXPECT_EQ(u.valore, c.valore) << c.campo << ' ' << c.testo.toStdString();
        EXPECT_EQ(u.messaggi, c.messaggi) << c.campo << ' ' << c.testo.toStdString();
        EXPECT_EQ(u.trattieni, c.trattieni) << c.campo << ' ' << c.testo.toStdString();
    }
}

// A company folder as the user fills it: the product documents and images, the document archive, a folder of his own.
void riempieCartella(const Ditta& d) {
    platform::IniFile(d.ini()).write(QStringLiteral("config"), QStringLiteral("DirectoryDoc"),
                                     QStringLiteral("Documenti\\"));
    for (const char* f : {"Documenti/scheda.txt", "immagini/foto.jpg", "descrizioni/d.txt", "Tesmora/FAT/1.pdf",
                          "mia/lettera.txt", "sciolto.txt"}) {
        const QString path = d.cartella() + QLatin1Char('/') + QLatin1String(f);
        QDir().mkpath(QFileInfo(path).path());
        QFile(path).open(QIODevice::WriteOnly);
    }
}

TEST_F(CompanyOperations, DeleteKeepsTheDocumentArchiveAndEveryOtherSubfolder) {
    ASSERT_TRUE(op.duplica(ditta, QStringLiteral("Resta")).ok);
    riempieCartella(ditta);
    const auto r = op.elimina(ditta);
    ASSERT_TRUE(r.ok) << r.messaggio.toStdString();
    EXPECT_TRUE(r.finire);
    EXPECT_EQ(r.messaggio, QStringLiteral("ELIMINAZIONE DITTA Prova EFFETTUATA"));
    EXPECT_EQ(filesUnder(ditta.cartella()),
              (QStringList{QStringLiteral("Tesmora/FAT/1.pdf"), QStringLiteral("mia/lettera.txt")}));
    EXPECT_FALSE(QFileInfo::exists(ditta.ini()));
    const Ditta resta = ditta.conNome(QStringLiteral("Resta"));
    EXPECT_TRUE(opensWith(resta.contabilita, QStringLiteral("vecchia")));
    EXPECT_TRUE(QFileInfo::exists(resta.ini()));
    EXPECT_TRUE(QFileInfo::exists(company.installationIniPath()));

    // With nothing else in it the folder goes too, whatever symbols its name holds.
    ASSERT_TRUE(op.rinomina(resta, QStringLiteral("Rossi-Bianchi")).ok);
    const Ditta rossi = ditta.conNome(QStringLiteral("Rossi-Bianchi"));
    const auto tutta = op.elimina(rossi);
    ASSERT_TRUE(tutta.ok) << tutta.messaggio.toStdString();
    EXPECT_FALSE(QFileInfo::exists(rossi.cartella()));
}

TEST_F(CompanyOperations, DeleteStoppedByAFileThatCannotGoEndsTheProgram) {
    QFile::remove(ditta.scadenzario);
    const auto r = op.elimina(ditta);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.finire);
    EXPECT_TRUE(r.messaggio.startsWith(QStringLiteral("errore su eliminazione file :\n2\n")))
        << r.messaggio.toStdString();
    EXPECT_TRUE(r.messaggio.endsWith(ditta.scadenzario));
    EXPECT_FALSE(QFileInfo::exists(ditta.contabilita)); // what went before the failure stays gone
    EXPECT_TRUE(QFileInfo::exists(ditta.ini()));
    EXPECT_TRUE(QFileInfo::exists(ditta.cartella()));
}

TEST_F(CompanyOperations, DeleteRefusesFoldersThatAreNotACompanys) {
    const QStringList before = filesUnder(company.workDir());
    Ditta programma = ditta; // the program's own folder, named as if it were a company
    programma.nome = QStringLiteral("Contabilita");
    Ditta fuori = ditta; // databases kept elsewhere
    fuori.scadenzario = company.helpDbPath();
    for (const Ditta& d : {programma, fuori}) {
        const auto r = op.elimina(d);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.messaggio.startsWith(QStringLiteral("impossibile eliminare ditta"))) << r.messaggio.toStdString();
    }
    EXPECT_EQ(filesUnder(company.workDir()), before);
}

TEST_F(CompanyOperations, PasswordChangeRekeysBothDatabases) {
    EXPECT_EQ(op.cambiaPassword(ditta, QStringLiteral("sbagliata"), QStringLiteral("nuova")).messaggio,
              QStringLiteral("vecchia password errata"));
    EXPECT_TRUE(opensWith(ditta.contabilita, QStringLiteral("vecchia")));

    const auto r = op.cambiaPassword(ditta, QStringLiteral("vecchia"), QStringLiteral("nuova"));
    ASSERT_TRUE(r.ok) << r.messaggio.toStdString();
    EXPECT_EQ(r.messaggio, QStringLiteral("password modificata"));
    for (const QString& db : {ditta.contabilita, ditta.scadenzario}) {
        EXPECT_TRUE(opensWith(db, QStringLiteral("nuova"))) << db.toStdString();
        EXPECT_FALSE(opensWith(db, QStringLiteral("vecchia"))) << db.toStdString();
    }
}

TEST_F(CompanyOperations, PasswordChangeThatFailsOnTheSecondDatabaseUndoesTheFirst) {
    ASSERT_TRUE(engine.SettaPwD(ditta.scadenzario, QStringLiteral("vecchia"), QStringLiteral("altra")));
    const auto r = op.cambiaPassword(ditta, QStringLiteral("vecchia"), QStringLiteral("nuova"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(opensWith(ditta.contabilita, QStringLiteral("vecchia")));
    EXPECT_TRUE(opensWith(ditta.scadenzario, QStringLiteral("altra")));
}

TEST_F(CompanyOperations, WhatAKilledRunLeftIsRemovedByTheNextRunOfThatWork) {
    auto pianta = [&](const QString& f) {
        QDir().mkpath(QFileInfo(f).path());
        QFile(f).open(QIODevice::WriteOnly);
    };
    const QString copiaUccisa = company.workDir() + QStringLiteral("/.duplica-AbC123/ditta/Cont32.mdb");
    pianta(copiaUccisa);
    ASSERT_TRUE(op.duplica(ditta, QStringLiteral("Copia")).ok);
    EXPECT_FALSE(QFileInfo::exists(company.workDir() + QStringLiteral("/.duplica-AbC123")));

    const QStringList compattamento = {ditta.contabilita + QStringLiteral(".tmp"),
                                       ditta.contabilita + QStringLiteral(".tmp-journal")};
    for (const QString& f : compattamento)
        pianta(f);
    ASSERT_TRUE(op.compatta(ditta, QStringLiteral("vecchia")).ok);
    for (const QString& f : compattamento)
        EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();

    const QStringList cambio = {ditta.contabilita + QStringLiteral(".rekey"),
                                ditta.scadenzario + QStringLiteral(".rekey-journal")};
    for (const QString& f : cambio)
        pianta(f);
    ASSERT_TRUE(op.cambiaPassword(ditta, QStringLiteral("vecchia"), QStringLiteral("nuova")).ok);
    for (const QString& f : cambio)
        EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    EXPECT_TRUE(opensWith(ditta.contabilita, QStringLiteral("nuova")));
}

TEST_F(CompanyOperations, TemporaryCleanUpTakesOnlyThisProgramsFiles) {
    const QString dir = platform::privateTempDir();
    const QString mio = QString::number(QCoreApplication::applicationPid());
    const QStringList gone = {QStringLiteral("x1Fatt-") + mio + QStringLiteral(".Mdb"),
                              QStringLiteral("x1Fatt-") + mio + QStringLiteral(".Mdb.lck"),
                              QStringLiteral("x2Fatt-999999999.Mdb")}; // a run that has ended
    const QStringList kept = {QStringLiteral("x1Fatt-1.Mdb"),          // a running program's
                              QStringLiteral("xsenzapid.mdb"), QStringLiteral("altro.mdb")};
    for (const QString& n : gone + kept)
        QFile(dir + QLatin1Char('/') + n).open(QIODevice::WriteOnly);

    const auto r = op.pulisceTemporanei();
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.messaggio, QStringLiteral("File tempranei eliminati"));
    for (const QString& n : gone)
        EXPECT_FALSE(QFileInfo::exists(dir + QLatin1Char('/') + n)) << n.toStdString();
    for (const QString& n : kept)
        EXPECT_TRUE(QFileInfo::exists(dir + QLatin1Char('/') + n)) << n.toStdString();
}

// Without a password, so that a second program opens it as it is.
class PlainCompany : public CompanyOperations {
protected:
    PlainCompany() : CompanyOperations(QString()) {}
};

TEST_F(PlainCompany, CompactionRefusedWhileAnotherProgramHasTheCompanyOpen) {
    const QByteArray cont = hashOf(ditta.contabilita), scad = hashOf(ditta.scadenzario);
    {
        Holder other(ditta.scadenzario);
        ASSERT_TRUE(other.ready());
        const auto r = op.compatta(ditta, QString());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.messaggio.startsWith(QStringLiteral("errore su compattamento file :\n3045\n")))
            << r.messaggio.toStdString();
        EXPECT_FALSE(r.messaggio.contains(QStringLiteral("FINE LAVORO")));
    }
    EXPECT_EQ(hashOf(ditta.contabilita), cont);
    EXPECT_EQ(hashOf(ditta.scadenzario), scad);
    EXPECT_FALSE(QFileInfo::exists(ditta.contabilita + QStringLiteral(".tmp")));

    const auto r = op.compatta(ditta, QString());
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.messaggio, QStringLiteral("FINE LAVORO DITTA Prova"));
    EXPECT_TRUE(opensWith(ditta.contabilita, QString()));
}

TEST_F(PlainCompany, AWrongOldPasswordChangesNothingAndNoneSetsTheNewOne) {
    const QByteArray cont = hashOf(ditta.contabilita), scad = hashOf(ditta.scadenzario);
    const auto sbagliata = op.cambiaPassword(ditta, QStringLiteral("sbagliata"), QStringLiteral("nuova"));
    EXPECT_FALSE(sbagliata.ok);
    EXPECT_EQ(sbagliata.messaggio, QStringLiteral("vecchia password errata"));
    EXPECT_EQ(hashOf(ditta.contabilita), cont);
    EXPECT_EQ(hashOf(ditta.scadenzario), scad);

    const auto r = op.cambiaPassword(ditta, QString(), QStringLiteral("nuova"));
    ASSERT_TRUE(r.ok) << r.messaggio.toStdString();
    EXPECT_EQ(r.messaggio, QStringLiteral("password modificata"));
    for (const QString& db : {ditta.contabilita, ditta.scadenzario})
        EXPECT_TRUE(opensWith(db, QStringLiteral("nuova"))) << db.toStdString();
}

TEST_F(PlainCompany, HeaderSidesFollowTheRows) {
    MEngine e;
    auto db = e.OpenDatabaseKey(ditta.contabilita, {});
    db->Execute(QStringLiteral(
        "INSERT INTO Articoli (Anno, NumDoc, Riva, Conto, CFP, ContoA, CfpA) VALUES "
        "(2026, 1, NULL, 'x', 'x', 'x', 'x'), (2026, 2, '', 'x', 'x', 'x', 'x'), (2026, 3, '', 'x', 'x', 'x', 'x'),"
        "(2026, 4, '1', 'iva', 'P', 'iva', 'P')"));
    db->Execute(QStringLiteral(
        "INSERT INTO Movimenti (Anno, NumDoc, Posi, Conto, CFP, ImpoDare, ImpoAvere) VALUES "
        "(2026, 1, 1, '100.010', 'P', 10, 0), (2026, 1, 2, 'C1', 'C', 0, 10),"
        "(2026, 2, 1, '100.010', 'P', 5, 0), (2026, 2, 2, '100.010', 'P', 5, NULL), (2026, 2, 3, 'F1', 'F', 0, 10),"
        "(2026, 4, 1, 'C1', 'C', 0, 10)"));
    EXPECT_EQ(company::aggiornaDiversi(*db), 3);
    struct Case {
        int numDoc;
        const char *conto, *cfp, *contoA, *cfpA;
    };
    for (const Case& c : {Case{1, "100.010", "P", "C1", "C"}, Case{2, "DIVERSI", "", "F1", "F"},
                          Case{3, "", "", "", ""}, Case{4, "iva", "P", "iva", "P"}}) {
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT Conto, CFP, ContoA, CfpA FROM Articoli WHERE NumDoc = ?"),
                                    {c.numDoc}, true);
        EXPECT_EQ(rs->value(QStringLiteral("Conto")).toString(), QLatin1String(c.conto)) << c.numDoc;
        EXPECT_EQ(rs->value(QStringLiteral("CFP")).toString(), QLatin1String(c.cfp)) << c.numDoc;
        EXPECT_EQ(rs->value(QStringLiteral("ContoA")).toString(), QLatin1String(c.contoA)) << c.numDoc;
        EXPECT_EQ(rs->value(QStringLiteral("CfpA")).toString(), QLatin1String(c.cfpA)) << c.numDoc;
        rs->mClose();
    }
    db->mClose();
}

TEST_F(PlainCompany, LookUpTableRebuiltWholeOrNotAtAll) {
    MEngine e;
    auto db = e.OpenDatabaseKey(ditta.contabilita, {});
    db->Execute(QStringLiteral("DELETE FROM Conti"));
    db->Execute(QStringLiteral("DELETE FROM ContiClientiFornitori"));
    db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, RagSoc2) VALUES ('X1', NULL, NULL)"));
    db->Execute(QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('X1', 'Bianchi')"));
    db->Execute(QStringLiteral("INSERT INTO Conti (Cod, Descrizione) VALUES ('100.010', 'Cassa')"));
    db->Execute(QStringLiteral("INSERT INTO ContiClientiFornitori (Cod, CFP) VALUES ('vecchio', 'P')"));
    EXPECT_EQ(company::ricostruisceContiClientiFornitori(*db), 3);
    EXPECT_EQ(scalar(ditta.contabilita,
                     QStringLiteral("SELECT group_concat(Cod || CFP || Descrizione, ',') FROM "
                                    "(SELECT * FROM ContiClientiFornitori ORDER BY CFP)"),
                     {})
                  .toString(),
              QStringLiteral("X1C,X1FBianchi,100.010PCassa"));

    // A failure once the table is emptied and the customers are in keeps the table as it was.
    db->Execute(QStringLiteral("CREATE TRIGGER rompe BEFORE INSERT ON ContiClientiFornitori WHEN NEW.CFP = 'P' "
                               "BEGIN SELECT RAISE(ABORT, 'rotto'); END"));
    dialogs.expectMessage(QStringLiteral("rotto"));
    EXPECT_THROW(company::ricostruisceContiClientiFornitori(*db), corvasto::DbError);
    EXPECT_EQ(scalar(ditta.contabilita, QStringLiteral("SELECT count(*) FROM ContiClientiFornitori"), {}).toInt(), 3);
    db->mClose();
}

} // namespace
