// A run's work folder removed at the run's end: whatever a name of it leads to by then is never emptied.
#include "platform/RunFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

void put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList names(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

TEST(RunFolder, ItsRemovalNeverEmptiesWhatALinkLeadsTo) {
    const struct {
        const char* what;
        // Changes the run's folder `run` before the run ends; `privato` is a private folder of the user.
        std::function<void(const QString& run, const QString& privato)> change;
        QStringList left; // beside the private folder, in the parent, once the run ended
    } cases[] = {
        // As a restore's folder does once it took the working folder's place.
        {"the folder moved away and a link to the private folder put in its name",
         [](const QString& run, const QString& privato) {
             ASSERT_TRUE(QDir().rename(run, run.left(run.lastIndexOf(u'/')) + QStringLiteral("/presa")));
             ASSERT_TRUE(QFile::link(privato, run));
         },
         {QStringLiteral("presa"), QStringLiteral("privato"), QStringLiteral("prova-link")}},
        {"a link to the private folder inside it, and a folder of its own",
         [](const QString& run, const QString& privato) {
             ASSERT_TRUE(QFile::link(privato, run + QStringLiteral("/sotto/dentro")));
         },
         {QStringLiteral("privato")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString privato = dir.filePath(QStringLiteral("privato"));
        put(privato + QStringLiteral("/mio.txt"), "dell'utente");
        QString path;
        {
            const platform::RunFolder run(dir.path(), QStringLiteral("prova"));
            ASSERT_TRUE(run.isValid());
            path = run.path();
            put(run.filePath(QStringLiteral("sotto/lavoro.tmp")), "del lavoro");
            c.change(path, privato);
        }
        EXPECT_EQ(names(privato), QStringList{QStringLiteral("mio.txt")});
        QStringList left = names(dir.path());
        left.replaceInStrings(QFileInfo(path).fileName(), QStringLiteral("prova-link"));
        EXPECT_EQ(left, c.left);
    }
}

} // namespace
