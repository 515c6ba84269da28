#pragma once
// Crash points: a child program killed just before its Nth call that changes a file of one folder (an open that may
// create, a write, a truncation, a flush, an unlink, a rename), through a shim preloaded into it. A test walks
// N = 1, 2, … until the work completes, and judges what each kill left behind. SQLite's own playback, with nothing
// of the suite in between, is the judge of what a set of database files holds after a crash.
//
//   testing_support::FolderSnapshot before(folder);             // the world each run starts from
//   testing_support::walkCrashPoints(
//       [&](int n) {
//           before.restore();
//           return testing_support::runToCrashPoint(program, args, folder, n);
//       },
//       [&](int n) { /* look at the folder as the kill left it */ });
//
// The count is the child's own: programs it starts count theirs from the start. The child needs nothing of its own: any
// program of the suite can be run so. Its flushes to the disk may be left out (NoDiskFlush.h): a kill leaves the same
// files with or without them, there are only fewer points to walk.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace testing_support {

// The exit code of a child the shim ended.
inline constexpr int CrashExitCode = 86;

struct CrashRun {
    enum Outcome {
        Killed,   // ended by the shim at the crash point
        Finished, // ran to its end without reaching the crash point
        Failed,   // ended otherwise (crashed by itself, or did not start)
        Hung,     // still running at the time limit, then killed
    } outcome = Failed;
    int exitCode = -1;
    QByteArray output; // its standard output (its error output goes to the test's)
};

// Runs `program` with `args`, killed before its `n`th (from 1) file-changing call under `folder`; n = 0 lets every
// call through. The time limit only keeps a child that hangs from holding up the tests.
CrashRun runToCrashPoint(const QString& program, const QStringList& args, const QString& folder, int n,
                         int limitMs = 120000, const QList<std::pair<QString, QString>>& environment = {});

// Calls `run(n)` for n = 1, 2, … and `judge(n)` after each run that was killed, until a run finishes; a run that
// fails or hangs is a test failure and ends the walk. Gives the number of crash points judged (-1 after a failure).
int walkCrashPoints(const std::function<CrashRun(int n)>& run, const std::function<void(int n)>& judge);

// The regular files of a folder (not below it), as they are now, to be put back exactly under the same names later:
// journals name each other by full path, so a crash state is replayed where it was made.
class FolderSnapshot {
public:
    explicit FolderSnapshot(QString folder);
    // The folder holds these files again, and nothing else.
    void restore() const;
    const QString& folder() const { return folder_; }

private:
    QString folder_;
    QList<std::pair<QString, QByteArray>> files_;
};

// What SQLite itself makes of a database file: opened with SQLite alone (and `key`, for a keyed file), so that its
// hot journal is played back as SQLite plays it. `integrity` is integrity_check's answer ("ok"), or SQLite's error;
// `tables` every table's rows, as text, in order of table name and rowid: equal texts, equal content.
struct SqliteContent {
    QString integrity;
    QString tables;
};
SqliteContent sqliteContent(const QString& file, const QString& key = {});

} // namespace testing_support
