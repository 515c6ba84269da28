// The file SQLite opens is the one the opening looked at: another user who can write the company's folder and puts,
// again and again, a link to one of this user's private databases in place of an archive (or of the copy a password
// change writes) never gets a connection on it, nor anything written into it. A journal put in place as a link is not
// written through either.

#include "DbFixture.h"
#include "platform/RegularFile.h"

#include <QScopeGuard>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using corvasto::Connection;
using corvasto::DbError;

// A child process running `body`, which is given the read end of a pipe that closes when the test stops it.
class Child {
public:
    Child() = default;
    ~Child() { stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    void start(const std::function<void(int stop)>& body) {
        int p[2];
        if (::pipe(p) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(p[1]);
            body(p[0]);
            ::_exit(0);
        }
        ::close(p[0]);
        stop_ = p[1];
    }
    bool started() const { return pid_ > 0; }
    // Ends the child; false when none was running.
    bool stop() {
        if (pid_ <= 0)
            return false;
        ::close(stop_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return true;
    }

private:
    pid_t pid_ = -1;
    int stop_ = -1;
};

// A child process that puts under `name`, in turn and again and again, the file `regular` (a hard link to it: always
// the same file) and a link to `target`, until the test stops it or a bound of rounds is reached; or, with no
// `regular`, a link to `target` in place of the regular file under the name as soon as it is told of one of the
// `events` (inotify's) on it. It makes only system calls, on names made before it starts.
class Flipper {
public:
    Flipper(const QString& name, const QString& regular, const QString& target, quint32 events = 0)
        : name_(QFile::encodeName(name)), regular_(QFile::encodeName(regular)), target_(QFile::encodeName(target)),
          folder_(QFile::encodeName(QFileInfo(name).absolutePath())),
          last_(QFile::encodeName(QFileInfo(name).fileName())), asRegular_(name_ + ".r"), asLink_(name_ + ".l") {
        const int watch = regular_.isEmpty() ? ::inotify_init1(IN_CLOEXEC) : -1;
        if (watch >= 0 && ::inotify_add_watch(watch, folder_.constData(), events) < 0)
            return;
        child_.start([&](int stop) { watch >= 0 ? onArrival(stop, watch) : alternate(stop); });
        if (watch >= 0)
            ::close(watch);
    }
    ~Flipper() { stop(); }

    bool started() const { return child_.started(); }
    // Ends the child and leaves the regular file under the name (nothing, when there is none).
    void stop() {
        if (!child_.stop())
            return;
        ::unlink(asRegular_.constData()); // left by a round the stop cut short
        ::unlink(asLink_.constData());
        if (!regular_.isEmpty() && ::link(regular_.constData(), asRegular_.constData()) == 0)
            ::rename(asRegular_.constData(), name_.constData());
        else
            ::unlink(name_.constData());
    }

private:
    void putLink() {
        if (::symlink(target_.constData(), asLink_.constData()) == 0)
            ::rename(asLink_.constData(), name_.constData());
    }
    void alternate(int stop) {
        ::fcntl(stop, F_SETFL, O_NONBLOCK);
        char c;
        for (long round = 0; round < 20'000'000 && ::read(stop, &c, 1) != 0; ++round) {
            // A rename between two links to one file does nothing: the second is removed then.
            if (::link(regular_.constData(), asRegular_.constData()) == 0) {
                ::rename(asRegular_.constData(), name_.constData());
                ::unlink(asRegular_.constData());
            }
            putLink();
        }
    }
    void onArrival(int stop, int watch) {
        alignas(inotify_event) char events[4096];
        for (long round = 0; round < 1'000'000; ++round) {
            pollfd fds[2] = {{stop, POLLIN, 0}, {watch, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 || fds[0].revents)
                return; // the test closed its end
            const ssize_t n = ::read(watch, events, sizeof events);
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                struct stat st;
                if (e->len && std::strcmp(e->name, last_.constData()) == 0 && ::lstat(name_.constData(), &st) == 0 &&
                    S_ISREG(st.st_mode))
                    putLink();
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
    }

    QByteArray name_, regular_, target_, folder_, last_, asRegular_, asLink_;
    Child child_;
};

// A child process that swaps, again and again, the folder `name` with a link to another folder (`name` + ".l", made
// beforehand), each swap at once (RENAME_EXCHANGE), until the test stops it or a bound of rounds is reached. The
// folder is back under its name once stopped.
class FolderFlipper {
public:
    explicit FolderFlipper(const QString& name)
        : name_(QFile::encodeName(name)), link_(QFile::encodeName(name + QStringLiteral(".l"))) {
        child_.start([this](int stop) {
            ::fcntl(stop, F_SETFL, O_NONBLOCK);
            char c;
            for (long round = 0; round < 20'000'000 && ::read(stop, &c, 1) != 0; ++round)
                swap();
        });
    }
    ~FolderFlipper() { stop(); }

    bool started() const { return child_.started(); }
    void stop() {
        struct stat st;
        if (child_.stop() && ::lstat(name_.constData(), &st) == 0 && S_ISLNK(st.st_mode))
            swap();
    }

private:
    void swap() { ::renameat2(AT_FDCWD, link_.constData(), AT_FDCWD, name_.constData(), RENAME_EXCHANGE); }

    QByteArray name_, link_;
    Child child_;
};

class OpenedFile : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("ditta")));
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("riserva")));
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("utente")));
        QFile::setPermissions(path(QStringLiteral("utente")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        archive = make(QStringLiteral("ditta/Cont32.mdb"), {QStringLiteral("CREATE TABLE T (v TEXT(20))"),
                                                            QStringLiteral("INSERT INTO T VALUES ('archivio')")});
        other = make(QStringLiteral("ditta/Scad32.mdb"), {QStringLiteral("CREATE TABLE S (v TEXT(20))")});
        keep = path(QStringLiteral("riserva/Cont32.mdb"));
        ASSERT_EQ(::link(QFile::encodeName(archive).constData(), QFile::encodeName(keep).constData()), 0);
        secret = make(QStringLiteral("utente/cookies.sqlite"), {QStringLiteral("CREATE TABLE T (v TEXT(20))"),
                                                                QStringLiteral("INSERT INTO T VALUES ('privato')")});
        ASSERT_TRUE(QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner));
        secretBefore = digest(secret);
        secretMode = QFileInfo(secret).permissions();
    }
    void TearDown() override {
        EXPECT_EQ(digest(secret), secretBefore) << "the private file was written";
        EXPECT_EQ(QFileInfo(secret).permissions(), secretMode);
        EXPECT_FALSE(QFileInfo::exists(secret + QStringLiteral("-journal")));
        DbFixture::TearDown();
    }

    // A refusal of the opening for what the flips put under the name: the link, or another file than the one
    // looked at.
    ::testing::AssertionResult refusedForTheFlip(const DbError& e, const QString& file) {
        const QString abs = QFileInfo(file).absoluteFilePath();
        if (e.description() == QStringLiteral("Il file '%1' non è un archivio: è un collegamento.").arg(abs) ||
            e.description() ==
                QStringLiteral("Il file '%1' è stato sostituito da un altro file mentre veniva aperto: non è stato "
                               "aperto.")
                    .arg(abs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << e.number() << ' ' << e.description().toStdString();
    }

    static QString valueOf(Connection& c, const QString& schema) {
        auto s = c.prepare(QStringLiteral("SELECT v FROM \"%1\".T").arg(schema), QStringLiteral("test"));
        return s.step() ? s.column(0, FieldType::Text).toString() : QString();
    }

    QString archive, other, keep, secret;
    QByteArray secretBefore;
    QFileDevice::Permissions secretMode;
};

TEST_F(OpenedFile, AnArchiveFlippedWithALinkNeverOpensThePrivateFileItNames) {
    int opened = 0;
    {
        Flipper flips(archive, keep, secret);
        ASSERT_TRUE(flips.started());
        for (int i = 0; i < 1500; ++i) {
            try {
                auto c = Connection::open(archive, {}, false, false);
                EXPECT_EQ(valueOf(*c, QStringLiteral("main")), QStringLiteral("archivio"));
                ++opened;
            } catch (const DbError& e) {
                EXPECT_TRUE(refusedForTheFlip(e, archive));
            }
        }
    }
    // Once the name holds the archive again, it opens.
    auto db = engine->OpenDatabaseKey(archive, {});
    EXPECT_EQ(valueOf(*db->db(), db->schema()), QStringLiteral("archivio"));
    db->mClose();
    RecordProperty("opened", opened);
}

TEST_F(OpenedFile, AnArchiveFlippedWithALinkIsNeverAttachedAsThePrivateFile) {
    auto c = Connection::open(other, {}, false, false);
    int attached = 0;
    {
        Flipper flips(archive, keep, secret);
        ASSERT_TRUE(flips.started());
        for (int i = 0; i < 1500; ++i) {
            try {
                const QString schema = c->attach(archive, {}, QStringLiteral("a%1").arg(i));
                EXPECT_EQ(valueOf(*c, schema), QStringLiteral("archivio"));
                c->detach(schema);
                ++attached;
            } catch (const DbError& e) {
                EXPECT_TRUE(refusedForTheFlip(e, archive));
            }
        }
    }
    EXPECT_EQ(c->attachedCount(), 0);
    RecordProperty("attached", attached);
}

// The company folder swapped, again and again, with a link to a private folder whose Cont32.mdb is the user's
// private file: with the folder held as the working folder, neither the opening's look nor SQLite's own opens (the
// archive's, a new archive's, a journal's) go through the link, so no opening or attaching ever reaches the private
// file and nothing is made beside it.
TEST_F(OpenedFile, ACompanyFolderFlippedWithALinkNeverLeadsToThePrivateFileBeneathIt) {
    const QString privata = path(QStringLiteral("utente/ditta"));
    ASSERT_TRUE(QDir().mkpath(privata));
    ASSERT_EQ(::link(QFile::encodeName(secret).constData(), QFile::encodeName(privata + "/Cont32.mdb").constData()), 0);
    ASSERT_TRUE(QFile::link(privata, path(QStringLiteral("ditta.l"))));
    platform::holdFolder(tmp.path());
    const auto release = qScopeGuard([&] { platform::releaseFolder(tmp.path()); });
    auto c = Connection::open(path(QStringLiteral("Lic.mdb")), {}, true, false);
    // The archive (or a new one) refused for the link found on its way, or the record locks' file beside it.
    const auto refusedOnTheWay = [](const DbError& e) -> ::testing::AssertionResult {
        if ((e.number() == corvasto::err::Unrecognised && e.description().contains(QStringLiteral("/ditta/"))) ||
            (e.number() == corvasto::err::DiskError && e.description().contains(QStringLiteral(".mdb.lck")) &&
             e.description().contains(QStringLiteral("collegamento"))))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << e.number() << ' ' << e.description().toStdString();
    };
    int reached = 0, onThePrivateFile = 0;
    const auto onIt = [&](Connection& on, const QString& schema) {
        const QString v = valueOf(on, schema);
        ++(v == QStringLiteral("privato") ? onThePrivateFile : reached);
    };
    // As well on kernels without openat2, where the door walks the path part by part.
    const auto walk = qScopeGuard([] { platform::setPartByPartWalkForTests(false); });
    for (const bool partByPart : {false, true}) {
        SCOPED_TRACE(partByPart ? "part by part" : "openat2");
        platform::setPartByPartWalkForTests(partByPart);
        FolderFlipper flips(path(QStringLiteral("ditta")));
        ASSERT_TRUE(flips.started());
        for (int i = 0; i < 1000; ++i) {
            try {
                onIt(*Connection::open(archive, {}, false, false), QStringLiteral("main"));
            } catch (const DbError& e) {
                EXPECT_TRUE(refusedOnTheWay(e));
            }
            try {
                Connection::open(path(QStringLiteral("ditta/Nuovo%1%2.mdb").arg(int(partByPart)).arg(i)), {}, true,
                                 false);
            } catch (const DbError& e) {
                EXPECT_TRUE(refusedOnTheWay(e));
            }
            try {
                const QString schema = c->attach(archive, {}, QStringLiteral("a%1").arg(i));
                onIt(*c, schema);
                c->detach(schema);
            } catch (const DbError& e) {
                EXPECT_TRUE(refusedOnTheWay(e));
            }
        }
    }
    EXPECT_EQ(onThePrivateFile, 0);
    EXPECT_EQ(QDir(privata).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString(), "Cont32.mdb")
        << "nothing made in the private folder, neither a new archive nor a journal";
    RecordProperty("reached", reached);
}

// The password change writes its copy under a name beside the archive, then puts it in the archive's place: a link
// put there once the copy made is opened is neither written through nor put in the archive's place. From keyed to
// plain, which attaches the copy with no key, as any SQLite file opens, and back.
TEST_F(OpenedFile, APasswordChangeNeverWritesItsCopyThroughALinkPutInItsPlace) {
    QString key = QStringLiteral("chiave");
    ASSERT_TRUE(engine->SettaPwD(archive, {}, key));
    int changed = 0;
    {
        Flipper links(archive + QStringLiteral(".rekey"), {}, secret, IN_OPEN);
        ASSERT_TRUE(links.started());
        for (int i = 0; i < 40; ++i) {
            const QString next = key.isEmpty() ? QStringLiteral("chiave") : QString();
            if (engine->SettaPwD(archive, key, next)) {
                key = next;
                ++changed;
            }
        }
    }
    RecordProperty("changed", changed);
    EXPECT_FALSE(QFileInfo(archive).isSymLink());
    EXPECT_EQ(corvasto::isPlainFile(archive), key.isEmpty());
    auto db = engine->OpenDatabaseKey(archive, key);
    EXPECT_EQ(valueOf(*db->db(), db->schema()), QStringLiteral("archivio"));
    db->mClose();
}

TEST_F(OpenedFile, AJournalPutInPlaceAsALinkIsNotWrittenThrough) {
    auto c = Connection::open(archive, {}, false, false);
    ASSERT_TRUE(QFile::link(secret, archive + QStringLiteral("-journal")));
    try {
        c->exec(QStringLiteral("INSERT INTO T VALUES ('nuovo')"), QStringLiteral("test"));
        ADD_FAILURE() << "written";
    } catch (const DbError& e) {
        EXPECT_EQ(e.description().toStdString(),
                  QStringLiteral("Il file '%1-journal' non è stato aperto: è un collegamento.")
                      .arg(QFileInfo(archive).absoluteFilePath())
                      .toStdString());
    }
    EXPECT_TRUE(QFileInfo(archive + QStringLiteral("-journal")).isSymLink());
    ASSERT_TRUE(QFile::remove(archive + QStringLiteral("-journal")));
    c->exec(QStringLiteral("INSERT INTO T VALUES ('nuovo')"), QStringLiteral("test"));
}

} // namespace
