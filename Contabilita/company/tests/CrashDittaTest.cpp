// Whole-company work killed before each of its file-changing calls: SQLite's own playback and the program's opening
// judge what each kill left.
#include "Contabilita/company/OperazioniDitta.h"

#include "Corvasto/CompanyFiles.h"
#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "platform/IniFile.h"
#include "testing/CrashPoints.h"
#include "testing/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using company::Ditta;
using company::OperazioniDitta;
using testing_support::CrashRun;

constexpr char kW[] = "SUITE_DITTA_W";
constexpr char kLavoro[] = "SUITE_DITTA_LAVORO";
const QString kVecchia = QStringLiteral("vecchia");
const QString kNuova = QStringLiteral("nuova");

Ditta dittaIn(const QString& w, const QString& nome) {
    Ditta d;
    d.nome = nome;
    d.dirLavoro = w;
    d.dirIni = w + QStringLiteral("/Contabilita");
    d.contabilita = d.cartella() + QStringLiteral("/Cont32.mdb");
    d.scadenzario = d.cartella() + QStringLiteral("/Scad32.mdb");
    return d;
}

// The work a walk kills, run as a program of its own on the company the environment names.
TEST(CrashChild, DISABLED_Lavoro) {
    const Ditta d = dittaIn(qEnvironmentVariable(kW), QStringLiteral("Piccola"));
    const QByteArray lavoro = qgetenv(kLavoro);
    MEngine::setSessionPassword(kVecchia);
    testing_support::ScriptedDialogs dialogs;
    MEngine engine;
    OperazioniDitta op(engine);
    if (lavoro == "password") {
        const auto r = op.cambiaPassword(d, kVecchia, kNuova);
        ASSERT_TRUE(r.ok) << r.messaggio.toStdString();
    } else if (lavoro == "rinomina") {
        const auto r = op.rinomina(d, QStringLiteral("Nuova"));
        ASSERT_TRUE(r.ok) << r.messaggio.toStdString();
    } else if (lavoro == "salva") { // one save to both archives, in one commit
        auto cont = engine.OpenDatabase(d.contabilita);
        auto scad = engine.OpenDatabase(d.scadenzario);
        engine.BeginTrans();
        cont->Execute(QStringLiteral("INSERT INTO Righe VALUES ('F2', 200)"));
        scad->Execute(QStringLiteral("INSERT INTO Righe VALUES ('S2', 200)"));
        engine.CommitTrans();
        cont->mClose();
        scad->mClose();
    } else {
        FAIL() << "no such work: " << lavoro.constData();
    }
}

bool hot(const QString& journal) {
    QFile f(journal);
    return f.open(QIODevice::ReadOnly) && f.read(8) == QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
}

// Two small keyed archives: few pages, so that every file-changing call of the work on them can be walked.
class SmallCompany : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        w = tmp.filePath(QStringLiteral("W"));
        ditta = dittaIn(w, QStringLiteral("Piccola"));
        ASSERT_TRUE(QDir().mkpath(ditta.dirIni));
        ASSERT_TRUE(QDir().mkpath(ditta.cartella()));
        ASSERT_NO_FATAL_FAILURE(creaArchivi(ditta, kVecchia, "'A1', 100"));
        platform::IniFile ini(ditta.ini());
        ASSERT_TRUE(ini.write(QStringLiteral("Archivi"), QStringLiteral("Contabilita"), QStringLiteral("Cont32.mdb")));
        ASSERT_TRUE(ini.write(QStringLiteral("Archivi"), QStringLiteral("Scadenzario"), QStringLiteral("Scad32.mdb")));
        contPrima = testing_support::sqliteContent(ditta.contabilita, kVecchia);
        scadPrima = testing_support::sqliteContent(ditta.scadenzario, kVecchia);
        ASSERT_EQ(contPrima.integrity, QStringLiteral("ok"));
    }
    void TearDown() override { MEngine::setSessionPassword({}); }

    // Both archives of `d`, keyed with `chiave` (the session's from then on), with one row.
    static void creaArchivi(const Ditta& d, const QString& chiave, const char* riga) {
        MEngine::setSessionPassword(chiave);
        for (const QString& path : {d.contabilita, d.scadenzario}) {
            MEngine e;
            ASSERT_TRUE(e.MCreateDatabase(path));
            auto db = e.OpenDatabaseKey(path, chiave);
            db->Execute(QStringLiteral("CREATE TABLE Righe (Cod TEXT, Importo REAL)"));
            db->Execute(QStringLiteral("INSERT INTO Righe VALUES (%1)").arg(QLatin1String(riga)));
            db->mClose();
        }
    }

    CrashRun run(const char* lavoro, const QString& folder, int n) {
        return testing_support::runToCrashPoint(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=CrashChild.*")}, folder,
            n, 120000, {{QLatin1String(kW), w}, {QLatin1String(kLavoro), QLatin1String(lavoro)}});
    }

    // A save to both archives killed where both journals are still to be played back, the archives' own pages
    // already written.
    void salvataggioTagliato() {
        const testing_support::FolderSnapshot pulita(ditta.cartella());
        int tagliato = 0;
        for (int n = 1;; ++n) {
            pulita.restore();
            const CrashRun r = run("salva", ditta.cartella(), n);
            if (r.outcome != CrashRun::Killed)
                break;
            const QStringList super = QDir(ditta.cartella()).entryList({QStringLiteral("*-mj*")}, QDir::Files);
            if (!super.isEmpty() && hot(ditta.contabilita + QStringLiteral("-journal")) &&
                hot(ditta.scadenzario + QStringLiteral("-journal")))
                tagliato = n; // the latest such point
        }
        ASSERT_GT(tagliato, 0) << "no point of the save left both journals to be played back";
        pulita.restore();
        ASSERT_EQ(run("salva", ditta.cartella(), tagliato).outcome, CrashRun::Killed);
    }

    // The password both archives open with through the program's opening, or empty text when none opens both.
    static QString chiaveCheApre(const Ditta& d) {
        for (const QString& k : {kVecchia, kNuova})
            try {
                MEngine e;
                auto a = e.OpenDatabaseKey(d.contabilita, k);
                auto b = e.OpenDatabaseKey(d.scadenzario, k);
                a->mClose();
                b->mClose();
                return k;
            } catch (const corvasto::DbError&) {
            }
        return {};
    }

    // Both archives hold what they held before the work, as SQLite itself reads them.
    void comePrima(const Ditta& d, const QString& chiave, int n) {
        const auto cont = testing_support::sqliteContent(d.contabilita, chiave);
        const auto scad = testing_support::sqliteContent(d.scadenzario, chiave);
        EXPECT_EQ(cont.integrity, QStringLiteral("ok")) << "crash point " << n;
        EXPECT_EQ(cont.tables, contPrima.tables) << "crash point " << n;
        EXPECT_EQ(scad.integrity, QStringLiteral("ok")) << "crash point " << n;
        EXPECT_EQ(scad.tables, scadPrima.tables) << "crash point " << n;
    }

    QTemporaryDir tmp;
    QString w;
    Ditta ditta;
    testing_support::SqliteContent contPrima, scadPrima;
};

TEST_F(SmallCompany, APasswordChangeKilledAnywhereLeavesBothArchivesOpenedWholeByOnePassword) {
    const testing_support::FolderSnapshot prima(ditta.cartella());
    QSet<QString> chiavi;
    const int walked = testing_support::walkCrashPoints(
        [&](int n) {
            prima.restore();
            return run("password", ditta.cartella(), n);
        },
        [&](int n) {
            const QString chiave = chiaveCheApre(ditta);
            ASSERT_FALSE(chiave.isEmpty()) << "crash point " << n << ": neither password opens both archives";
            chiavi << chiave;
            comePrima(ditta, chiave, n);
        });
    EXPECT_GT(walked, 0);
    EXPECT_EQ(chiavi.size(), 2) << "some kills leave the old password, the later ones the new";
    EXPECT_EQ(chiaveCheApre(ditta), kNuova) << "the last run finished the change";
}

// A folder tree as it is now, to be put back later under the same paths (journals name their files by full path).
class TreeSnapshot {
public:
    TreeSnapshot(QString root, const QString& store) : root_(std::move(root)), store_(store) { copy(root_, store_); }
    void restore() const {
        QDir(root_).removeRecursively();
        copy(store_, root_);
    }

private:
    static void copy(const QString& from, const QString& to) {
        QDir().mkpath(to);
        QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            const QString dest = to + QLatin1Char('/') + QDir(from).relativeFilePath(f);
            if (it.fileInfo().isDir())
                QDir().mkpath(dest);
            else
                EXPECT_TRUE(QFile::copy(f, dest)) << dest.toStdString();
        }
    }
    QString root_, store_;
};

TEST_F(SmallCompany, ARenameKilledAnywhereMovesNoSaveCutOffByACrash) {
    ASSERT_NO_FATAL_FAILURE(salvataggioTagliato());
    const TreeSnapshot prima(w, tmp.filePath(QStringLiteral("prima")));
    const Ditta nuova = dittaIn(w, QStringLiteral("Nuova"));
    QSet<QString> nomi;
    const int walked = testing_support::walkCrashPoints(
        [&](int n) {
            prima.restore();
            return run("rinomina", w, n);
        },
        [&](int n) {
            const bool vecchia = QFileInfo::exists(ditta.contabilita), spostata = QFileInfo::exists(nuova.contabilita);
            ASSERT_NE(vecchia, spostata) << "crash point " << n << ": the archives are in one folder only";
            const Ditta& d = vecchia ? ditta : nuova;
            nomi << d.nome;
            EXPECT_TRUE(QFileInfo::exists(d.ini())) << "crash point " << n << ": the folder's settings file";
            comePrima(d, kVecchia, n);
        });
    EXPECT_GT(walked, 0);
    EXPECT_EQ(nomi.size(), 2) << "some kills leave the old name, the later ones the new";
    EXPECT_TRUE(QFileInfo::exists(nuova.contabilita));
    EXPECT_FALSE(QFileInfo::exists(ditta.ini())) << "the last run finished the rename";
    comePrima(nuova, kVecchia, 0);
}

TEST_F(SmallCompany, ACopyOfACompanyWithASaveCutOffByACrashHoldsItPutBack) {
    ASSERT_NO_FATAL_FAILURE(salvataggioTagliato());
    testing_support::ScriptedDialogs dialogs;
    MEngine engine;
    const auto r = OperazioniDitta(engine).duplica(ditta, QStringLiteral("Copia"));
    ASSERT_TRUE(r.ok) << r.messaggio.toStdString();
    const Ditta copia = dittaIn(w, QStringLiteral("Copia"));
    for (const QString& f : QDir(copia.cartella()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(hot(copia.cartella() + QLatin1Char('/') + f)) << f.toStdString();
    comePrima(copia, kVecchia, 0);
    comePrima(ditta, kVecchia, 0);
}

// A backup knows no company's key: a keyed company with a save cut off by a crash is refused, named, until the
// program's opening has put it back.
TEST_F(SmallCompany, ABackupRefusesAKeyedCompanyWithASaveStillToPutBack) {
    ASSERT_NO_FATAL_FAILURE(salvataggioTagliato());
    try {
        corvasto::settleFilesWithoutKey({ditta.contabilita, ditta.scadenzario});
        ADD_FAILURE() << "not refused";
    } catch (const corvasto::DbError& e) {
        EXPECT_TRUE(e.description().contains(ditta.contabilita)) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("salvataggio interrotto")));
    }
    corvasto::settleFiles({ditta.contabilita, ditta.scadenzario}, kVecchia);
    EXPECT_NO_THROW(corvasto::settleFilesWithoutKey({ditta.contabilita, ditta.scadenzario}));
    comePrima(ditta, kVecchia, 0);
}

QByteArray hashOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// A password change killed once its mark is written, its mark and copies then brought into another company's folder
// (a folder copied by hand, a mixed restore), or a mark of the previous release that names the archives only: the
// other company's archives are never replaced, and its opening refuses, naming the mark. The company whose change it
// is still finishes it.
TEST_F(SmallCompany, ARekeyMarkAndCopiesBroughtFromAnotherFolderReplaceNothing) {
    const Ditta altra = dittaIn(w, QStringLiteral("Altra"));
    ASSERT_TRUE(QDir().mkpath(altra.cartella()));
    const QString chiaveAltra = QStringLiteral("altra");
    ASSERT_NO_FATAL_FAILURE(creaArchivi(altra, chiaveAltra, "'B1', 300"));
    MEngine::setSessionPassword(kVecchia);
    const testing_support::FolderSnapshot pulita(ditta.cartella()), altraPulita(altra.cartella());
    const QString marca = ditta.cartella() + QStringLiteral("/.cambio-chiave");
    int n = 1;
    for (;; ++n) {
        pulita.restore();
        ASSERT_EQ(run("password", ditta.cartella(), n).outcome, CrashRun::Killed) << "the change never marked";
        if (QFileInfo::exists(marca))
            break;
    }

    const struct {
        const char* caso;
        bool copiata; // the mark copied as written; otherwise the names alone, as the previous release wrote it
        bool inAltra;
    } casi[] = {{"copied into another company", true, true},
                {"previous release's mark, another company", false, true},
                {"previous release's mark, its own company", false, false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Killed again at the same point: a folder put back holds other files than the ones the mark names.
        pulita.restore();
        ASSERT_EQ(run("password", ditta.cartella(), n).outcome, CrashRun::Killed);
        altraPulita.restore();
        const Ditta& dove = c.inAltra ? altra : ditta;
        const QString marcaDove = dove.cartella() + QStringLiteral("/.cambio-chiave");
        if (c.inAltra)
            for (const QString& a : {ditta.contabilita, ditta.scadenzario}) {
                const QString copia = a + QStringLiteral(".rekey");
                ASSERT_TRUE(QFile::copy(copia, dove.cartella() + u'/' + QFileInfo(copia).fileName()));
            }
        if (c.copiata) {
            ASSERT_TRUE(QFile::copy(marca, marcaDove));
        } else {
            QFile f(marcaDove);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("Cont32.mdb\nScad32.mdb\n");
        }
        const QByteArray cont = hashOf(dove.contabilita), scad = hashOf(dove.scadenzario);
        try {
            MEngine e;
            e.OpenDatabaseKey(dove.contabilita, c.inAltra ? chiaveAltra : kVecchia)->mClose();
            ADD_FAILURE() << "opened";
        } catch (const corvasto::DbError& e) {
            EXPECT_EQ(e.description().toStdString(),
                      QStringLiteral("La ditta non può essere aperta: il file '%1', lasciato da un cambio della "
                                     "password interrotto, non corrisponde agli archivi della cartella '%2' (viene da "
                                     "un'altra cartella o da una versione precedente del programma, o gli archivi "
                                     "sono stati sostituiti) e nessun archivio è stato sostituito. Se viene da "
                                     "un'altra cartella, eliminarlo insieme alle copie con estensione .rekey che vi "
                                     "si trovano.")
                          .arg(marcaDove, dove.cartella())
                          .toStdString());
        }
        EXPECT_EQ(hashOf(dove.contabilita), cont);
        EXPECT_EQ(hashOf(dove.scadenzario), scad);
        EXPECT_TRUE(QFileInfo::exists(dove.contabilita + QStringLiteral(".rekey")));
        EXPECT_TRUE(QFileInfo::exists(marcaDove));
        if (c.inAltra) {
            EXPECT_EQ(chiaveCheApre(ditta), kNuova) << "the change finishes in its own folder";
        }
    }
}

// The cut-off save's accounting journal removed by hand, or replaced by a link to a file elsewhere: compaction goes
// on where the opening does, and where the opening refuses it refuses too, rewriting nothing.
TEST_F(SmallCompany, CompactionRefusesWhatTheOpeningRefuses) {
    ASSERT_NO_FATAL_FAILURE(salvataggioTagliato());
    const QString journal = ditta.contabilita + QStringLiteral("-journal");
    const QString altrove = tmp.filePath(QStringLiteral("altrove-journal"));
    ASSERT_TRUE(QFile::copy(journal, altrove));
    const testing_support::FolderSnapshot tagliata(ditta.cartella());
    int rifiutate = 0;
    for (const bool collegamento : {false, true}) {
        auto prepara = [&] {
            tagliata.restore();
            ASSERT_TRUE(QFile::remove(journal));
            if (collegamento) {
                ASSERT_TRUE(QFile::link(altrove, journal));
            }
        };
        ASSERT_NO_FATAL_FAILURE(prepara());
        QString rifiuto;
        try {
            MEngine e;
            e.OpenDatabaseKey(ditta.contabilita, kVecchia)->mClose();
            e.OpenDatabaseKey(ditta.scadenzario, kVecchia)->mClose();
        } catch (const corvasto::DbError& e) {
            rifiuto = e.description();
        }
        ASSERT_NO_FATAL_FAILURE(prepara());
        const QByteArray cont = hashOf(ditta.contabilita), scad = hashOf(ditta.scadenzario);

        testing_support::ScriptedDialogs dialogs;
        MEngine engine;
        const auto r = OperazioniDitta(engine).compatta(ditta, kVecchia);
        if (rifiuto.isEmpty()) {
            EXPECT_TRUE(r.ok) << collegamento << ' ' << r.messaggio.toStdString();
            continue;
        }
        ++rifiutate;
        EXPECT_FALSE(r.ok) << collegamento;
        EXPECT_FALSE(r.messaggio.startsWith(QStringLiteral("FINE LAVORO"))) << r.messaggio.toStdString();
        EXPECT_TRUE(r.messaggio.contains(rifiuto)) << r.messaggio.toStdString();
        EXPECT_EQ(hashOf(ditta.contabilita), cont) << collegamento;
        EXPECT_EQ(hashOf(ditta.scadenzario), scad) << collegamento;
    }
    EXPECT_GT(rifiutate, 0) << "the opening refuses a journal that is a link";
}

} // namespace
