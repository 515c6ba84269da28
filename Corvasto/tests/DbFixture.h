#pragma once
// A temporary folder with its own private scratch folder, scripted dialogs and short lock waits, and helpers that
// make small databases with the declared types a test needs.

#include "Corvasto/Connection.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Corvasto/merrore.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "testing/BuildPaths.h"
#include "testing/ScriptedDialogs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        QDir(tmp.path()).mkdir(QStringLiteral("private"));
        QFile::setPermissions(tmp.filePath(QStringLiteral("private")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        platform::setPrivateTempDirForTests(tmp.filePath(QStringLiteral("private")));
        platform::Settings::setStoreFileForTests(tmp.filePath(QStringLiteral("settings.ini")));
        merrore::setRetryWaitMs(40);
        corvasto::setBusyTimeoutMs(200);
        MEngine::setSessionPassword({});
    }
    void TearDown() override {
        engine.reset();
        MEngine::setSessionPassword({});
        platform::setPrivateTempDirForTests({});
        platform::Settings::setStoreFileForTests({});
        merrore::setRetryWaitMs(10000);
    }

    // A name in the temporary folder; an absolute path (a scratch database's) as it is.
    QString path(const QString& name) const { return QDir::isAbsolutePath(name) ? name : tmp.filePath(name); }

    // A new database file (keyed with the session password) made by running `ddl` through the library.
    QString make(const QString& name, const QStringList& ddl) {
        const QString p = path(name);
        EXPECT_TRUE(engine->MCreateDatabase(p));
        auto db = engine->OpenDatabase(p);
        for (const QString& s : ddl)
            db->Execute(s);
        db->mClose();
        return p;
    }

    // What a file holds, to tell that nothing wrote it.
    static QByteArray digest(const QString& file) {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    static QByteArray bytes(const QString& file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // What the program says of a file with a page that does not read back.
    static QString damagedText(const QString& file) {
        return QStringLiteral("Il file '%1' è danneggiato: una sua parte non può essere letta.")
            .arg(QFileInfo(file).canonicalFilePath());
    }
    // Until a change of the file gets a later change time than its last one: a change in place within the tick of
    // the clock of this program's last save (or read) leaves the file's state as the program knows it.
    static void laterTickThanItsLastChange(const QString& file) {
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        for (timespec now{}; clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0 &&
                             (now.tv_sec < st.st_ctim.tv_sec ||
                              (now.tv_sec == st.st_ctim.tv_sec && now.tv_nsec <= st.st_ctim.tv_nsec));)
            QThread::yieldCurrentThread();
    }

    // One value read in a separate engine, as another window would see it.
    QVariant scalar(const QString& db, const QString& sql, const QVariantList& params = {}) {
        MEngine other;
        auto d = other.OpenDatabase(db);
        auto rs = d->OpenRecordSet(sql, params, true);
        QVariant v = rs->Eof() ? QVariant() : rs->mFields().Item(0).Value();
        rs->mClose();
        d->mClose();
        return v;
    }

    QTemporaryDir tmp;
    testing_support::ScriptedDialogs dialogs;
    std::unique_ptr<MEngine> engine = std::make_unique<MEngine>();
};

// A helper program run as another workstation; lines of its output can be awaited.
class Child {
public:
    explicit Child(const QStringList& args) {
        proc.setProgram(testing_support::inBuild(CORVASTO_DBCHILD));
        proc.setArguments(args);
        proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc.start();
    }
    ~Child() {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(5000);
        }
    }
    // The next line of output, or an empty text after the timeout.
    QString line(int ms = 10000) {
        while (!proc.canReadLine())
            if (!proc.waitForReadyRead(ms))
                return {};
        return QString::fromUtf8(proc.readLine()).trimmed();
    }
    QProcess proc;
};
