#include "Corvasto/Connection.h"
#include "Corvasto/ConnectionInternal.h"

#include "platform/Settings.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <sodium/utils.h>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <utility>

#define SQLITE_HAS_CODEC 1 // declares SQLCipher's sqlite3_key
#include <sqlite3.h>

namespace corvasto {

using detail::busyMs;
using detail::headerNumber;
using detail::keepFollowed;

// ---- The read of every page of a file

namespace {
// A file as a look found it: its identity and its last change.
using FileState = std::tuple<quint64, quint64, qint64, qint64, qint64>;

std::atomic<qint64> changeTick{0};

FileState stateOf(const struct stat& st) {
    qint64 sec = st.st_ctim.tv_sec, nsec = st.st_ctim.tv_nsec;
    if (const qint64 tick = changeTick; tick > 0) {
        const qint64 at = (sec * 1000000000 + nsec) / tick * tick;
        sec = at / 1000000000;
        nsec = at % 1000000000;
    }
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), sec, nsec};
}

// SQLite's own mark of a file's commits: the 16 bytes of its header from byte 24, which every commit writes anew (a
// keyed file's are ciphertext, new at each write). SQLite tells another program's commit by them; a commit within
// the clock tick of the change before leaves the file's change time as it was, and its size too when it adds no
// page, but not them. Read through SQLite's own descriptor (closing another one would let go of its locks); empty
// when it cannot be read.
QByteArray markOf(int fd) {
    QByteArray m(16, '\0');
    if (fd < 0 || ::pread(fd, m.data(), size_t(m.size()), 24) != m.size())
        return {};
    return m;
}

struct Look {
    FileState state;
    QByteArray mark;
};

QString damagedText(const QString& path) {
    return QStringLiteral("Il file '%1' è danneggiato: una sua parte non può essere letta.").arg(path);
}

std::mutex hookMutex;
std::function<void(PageCheckPoint, const QString&)>& pageCheckHook() {
    static auto* h = new std::function<void(PageCheckPoint, const QString&)>;
    return *h;
}
void reached(PageCheckPoint point, const QString& part) {
    std::function<void(PageCheckPoint, const QString&)> h;
    {
        const std::lock_guard<std::mutex> l(hookMutex);
        h = pageCheckHook();
    }
    if (h)
        h(point, part);
}
std::atomic<int> runRows{0};
} // namespace

struct PageCheck {
    // Unknown: stopped by the file's closing, or by another program that kept the file locked.
    enum class Verdict { Pending, Whole, Damaged, Unknown };
    std::mutex m;
    std::condition_variable ended;
    Verdict verdict = Verdict::Pending;
    sqlite3* db = nullptr; // the read's own connection, closed by its thread when the read ends
    std::atomic<bool> stopping{false};
    std::thread worker;

    Verdict wait() {
        std::unique_lock<std::mutex> l(m);
        ended.wait(l, [this] { return verdict != Verdict::Pending; });
        return verdict;
    }
    ~PageCheck() {
        stopping = true;
        {
            const std::lock_guard<std::mutex> l(m);
            if (db)
                sqlite3_interrupt(db);
        }
        if (worker.joinable())
            worker.join();
    }
};

namespace {
// What this run learnt of its files' pages, by the state each file was in. Never destroyed: a read may still end
// while the program does.
struct PageVerdicts {
    std::mutex m;
    std::map<FileState, QByteArray> whole; // with the file's mark then; empty when not known (the state alone tells)
    std::set<FileState> damaged;
    std::map<FileState, std::weak_ptr<PageCheck>> running;
    // Files found whole after this program's commits, by their identity, for the user's settings: written when the
    // file is let go, not at every commit.
    std::map<std::pair<quint64, quint64>, Look> toKeep;
    quint64 reads = 0, waited = 0;
};

PageVerdicts& pageVerdicts() {
    static auto* v = new PageVerdicts;
    return *v;
}

bool knownWhole(const PageVerdicts& pv, const Look& l) { // the caller holds pv.m
    const auto it = pv.whole.find(l.state);
    return it != pv.whole.end() && (it->second.isEmpty() || it->second == l.mark);
}

// Files found whole are kept in the user's settings for the runs after this one, by their state: any write to a
// file, by SQLite or not, moves its change time (a file put in its place has another identity), while SQLite's own
// change counter misses a page hurt by another program. A change made within the clock tick of the look would
// leave the change time as the look saw it, so only a state already this old when its read began is kept. A state
// this program's own commit left is kept at once, with the file's mark: any other program's commit after it, within
// the same tick or not, changes the mark.
std::atomic<int> keptAgeMs{2000};
constexpr int KeptStates = 64; // the latest files found whole; an older one is read again
const QString KeptApp = QStringLiteral("Corvasto");
const QString KeptSection = QStringLiteral("Pagine");
const QString KeptKey = QStringLiteral("Integre");
std::mutex keptMutex; // one change of the kept list at a time: each reads it, changes it and writes it back

QString stateText(const FileState& s) {
    return QStringLiteral("%1 %2 %3 %4.%5")
        .arg(std::get<0>(s))
        .arg(std::get<1>(s))
        .arg(std::get<2>(s))
        .arg(std::get<3>(s))
        .arg(std::get<4>(s), 9, 10, QLatin1Char('0'));
}

QStringList keptStates() {
    return platform::Settings::get(KeptApp, KeptSection, KeptKey).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// A kept entry is the state, and the mark when it was kept with one.
bool keptWhole(const Look& l) {
    const QString state = stateText(l.state) + QLatin1Char(' ');
    const QString withMark = state + QString::fromLatin1(l.mark.toHex());
    for (const QString& k : keptStates())
        if (k == withMark || k + QLatin1Char(' ') == state)
            return true;
    return false;
}

void keepWhole(const std::vector<Look>& looks) {
    const std::lock_guard<std::mutex> g(keptMutex);
    QStringList kept = keptStates();
    for (const Look& l : looks) {
        // A file's latest state alone: none before it comes back.
        const QString file = QStringLiteral("%1 %2 ").arg(std::get<0>(l.state)).arg(std::get<1>(l.state));
        kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const QString& k) { return k.startsWith(file); }),
                   kept.end());
        kept.prepend(stateText(l.state) +
                     (l.mark.isEmpty() ? QString() : QLatin1Char(' ') + QString::fromLatin1(l.mark.toHex())));
    }
    while (kept.size() > KeptStates)
        kept.removeLast();
    platform::Settings::save(KeptApp, KeptSection, KeptKey, kept.join(QLatin1Char(';')));
}

qint64 nanosOf(const timespec& t) {
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void remember(const Look& look, PageCheck::Verdict v) {
    auto& pv = pageVerdicts();
    const std::lock_guard<std::mutex> l(pv.m);
    if (v == PageCheck::Verdict::Whole)
        pv.whole[look.state] = look.mark;
    else if (v == PageCheck::Verdict::Damaged)
        pv.damaged.insert(look.state);
}

// A value of a row kept past its statement.
using KeptValue = std::unique_ptr<sqlite3_value, decltype(&sqlite3_value_free)>;

// The read beside the user's work, in short read transactions, so that no other program's commit waits for it
// longer than one of them: every table's rows with their long values (its b-tree and overflow pages) in runs of
// rowids of some milliseconds each, and every index's b-tree in runs of its keys. Each page is read and taken apart
// by SQLite, so a page zeroed or not authenticating with the key fails the read. Between the runs other programs
// may commit: a page they rewrite is read as they wrote it.
class PartsRead {
public:
    PartsRead(sqlite3* db, const QString& schema, const std::atomic<bool>& stopping)
        : db_(db), schema_(quoteIdent(schema)), schemaName_(schema.toUtf8()), stopping_(stopping) {}

    PageCheck::Verdict run() {
        std::vector<std::pair<QString, QString>> tables, indexes; // name, and an index's table
        Outcome o = eachRow(
            QStringLiteral("SELECT type, name, tbl_name FROM %1.sqlite_master WHERE rootpage > 0")
                .arg(schema_)
                .toUtf8(),
            {}, [](sqlite3_stmt*) {},
            [&](sqlite3_stmt* s, bool) {
                const QString type = text(s, 0), name = text(s, 1);
                if (type == u"table")
                    tables.emplace_back(name, name);
                else if (type == u"index")
                    indexes.emplace_back(name, text(s, 2));
                return false;
            });
        if (o == Outcome::Gone)
            o = Outcome::Stopped;
        for (size_t i = 0; o == Outcome::Done && i < tables.size(); ++i)
            o = readTable(tables[i].first);
        for (size_t i = 0; o == Outcome::Done && i < indexes.size(); ++i)
            o = readIndex(indexes[i].first, indexes[i].second);
        switch (o) {
        case Outcome::Done:
        case Outcome::Gone:
            return PageCheck::Verdict::Whole;
        case Outcome::Damaged:
            return PageCheck::Verdict::Damaged;
        default:
            return PageCheck::Verdict::Unknown;
        }
    }

private:
    enum class Outcome { Done, More, Gone, Damaged, Stopped };
    static constexpr auto RunLength = std::chrono::milliseconds(20);
    static constexpr auto MostBusy = std::chrono::seconds(30); // a file kept locked longer: left to the next opening

    static QString text(sqlite3_stmt* s, int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
    }
    static constexpr auto unbound = [](sqlite3_stmt*) {};
    static constexpr auto oneRun = [](sqlite3_stmt*, bool) { return false; };

    Outcome readTable(const QString& table) {
        const QByteArray byRowid = QStringLiteral("SELECT *, _rowid_ FROM %1.%2 WHERE _rowid_ > ? ORDER BY _rowid_")
                                       .arg(schema_, quoteIdent(table))
                                       .toUtf8();
        qint64 last = std::numeric_limits<qint64>::min();
        Outcome o;
        do {
            o = eachRow(
                byRowid, table, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, last); },
                [&](sqlite3_stmt* s, bool due) {
                    if (due)
                        last = sqlite3_column_int64(s, sqlite3_column_count(s) - 1);
                    return due;
                });
        } while (o == Outcome::More);
        // A table without rowids (none of the suite's own) is read whole.
        if (o == Outcome::Gone)
            o = eachRow(QStringLiteral("SELECT * FROM %1.%2").arg(schema_, quoteIdent(table)).toUtf8(), table, unbound,
                        oneRun);
        return o == Outcome::Gone ? Outcome::Done : o;
    }

    // An index's key columns, quoted, when a walk by its keys follows its order: plain columns, ascending, each
    // compared as the index orders it (the column's own collation). None otherwise.
    QStringList keyColumns(const QString& index, const QString& table) {
        QStringList columns;
        bool byKeys = true;
        const QByteArray tableName = table.toUtf8();
        const Outcome o = eachRow(
            QStringLiteral("PRAGMA %1.index_xinfo(%2)").arg(schema_, quoteIdent(index)).toUtf8(), index, unbound,
            [&](sqlite3_stmt* s, bool) {
                if (sqlite3_column_int(s, 5) == 0) // the rowid, or a column the index carries beside its key
                    return false;
                const QByteArray name = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
                const char* declared = nullptr;
                byKeys =
                    byKeys && sqlite3_column_int(s, 1) >= 0 && sqlite3_column_int(s, 3) == 0 &&
                    sqlite3_table_column_metadata(db_, schemaName_.constData(), tableName.constData(), name.constData(),
                                                  nullptr, &declared, nullptr, nullptr, nullptr) == SQLITE_OK &&
                    declared &&
                    sqlite3_stricmp(declared, reinterpret_cast<const char*>(sqlite3_column_text(s, 4))) == 0;
                columns << quoteIdent(QString::fromUtf8(name));
                return false;
            });
        return o == Outcome::Done && byKeys ? columns : QStringList();
    }

    // An index's b-tree in runs of its entries: each run goes on after the last entry the one before read, whose
    // columns and row (its rowid) tell it from every other entry. The entries after it, in the index's order: those
    // of its own columns with a greater rowid, then those of its first columns but one and a greater last one, and so
    // on to those of a greater first column, each a range SQLite seeks in the index. A run ends only at an entry whose
    // first column is not Null (Nulls come first, and no range seeks past them). An index of another kind is read
    // in one run.
    Outcome readIndex(const QString& index, const QString& table) {
        const QStringList columns = keyColumns(index, table);
        const QString from =
            QStringLiteral("SELECT %1, _rowid_ FROM %2.%3 INDEXED BY %4")
                .arg(columns.join(QStringLiteral(", ")), schema_, quoteIdent(table), quoteIdent(index));
        const int n = int(columns.size());
        std::vector<KeptValue> last;
        const auto keep = [&](sqlite3_stmt* s, bool due) {
            if (!due || sqlite3_column_type(s, 0) == SQLITE_NULL)
                return false;
            last.clear();
            for (int i = 0; i <= n; ++i)
                last.emplace_back(sqlite3_value_dup(sqlite3_column_value(s, i)), &sqlite3_value_free);
            return true;
        };
        // In the index's order, which also lets SQLite walk an index whose entries are no smaller than its table's
        // rows (it would walk the table instead, and refuses the index named).
        const QString first = from + QStringLiteral(" ORDER BY ") + columns.join(QStringLiteral(", "));
        Outcome o = columns.isEmpty() ? Outcome::Gone : eachRow(first.toUtf8(), index, unbound, keep);
        while (o == Outcome::More) {
            const std::vector<KeptValue> after = std::move(last);
            o = Outcome::Done;
            for (int k = n; k >= 0 && o == Outcome::Done; --k) {
                // k columns as the last entry's, then a greater one (the rowid after them all).
                QStringList where;
                for (int i = 0; i < k; ++i)
                    where << columns[i] + QStringLiteral(" IS ?");
                const bool null = k < n && sqlite3_value_type(after[size_t(k)].get()) == SQLITE_NULL;
                where << (k == n ? QStringLiteral("_rowid_ > ?")
                                 : columns[k] + (null ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" > ?")));
                const QByteArray sql =
                    (from + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))).toUtf8();
                o = eachRow(
                    sql, index,
                    [&](sqlite3_stmt* s) {
                        for (int i = 0; i < k + (null ? 0 : 1); ++i)
                            sqlite3_bind_value(s, i + 1, after[size_t(i)].get());
                    },
                    keep);
            }
        }
        if (o == Outcome::Gone) {
            // A condition of its own: a bare count would walk the smallest index instead of this one.
            const QByteArray whole = QStringLiteral("SELECT count(*) FROM %1.%2 INDEXED BY %3 WHERE 1")
                                         .arg(schema_, quoteIdent(table), quoteIdent(index))
                                         .toUtf8();
            o = eachRow(whole, index, unbound, oneRun);
        }
        return o == Outcome::Gone ? Outcome::Done : o;
    }

    // Steps the statement in one read transaction, `bind` binding where it starts. `row` takes each row, told
    // whether the run has lasted long enough, and says whether it ends there (having kept where the next begins):
    // More. Gone: the statement cannot be made any more (another program dropped the object meanwhile).
    template <class B, class R> Outcome eachRow(const QByteArray& sql, const QString& part, B&& bind, R&& row) {
        const auto busySince = std::chrono::steady_clock::now();
        for (;;) {
            if (stopping_)
                return Outcome::Stopped;
            sqlite3_stmt* s = nullptr;
            int rc = sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr);
            if ((rc & 0xff) == SQLITE_ERROR)
                return Outcome::Gone;
            if (rc == SQLITE_OK)
                bind(s);
            const auto end = std::chrono::steady_clock::now() + RunLength;
            const int cutAfter = runRows;
            int rows = 0;
            bool cut = false;
            while ((rc == SQLITE_OK || rc == SQLITE_ROW) && (rc = sqlite3_step(s)) == SQLITE_ROW) {
                ++rows;
                // Looked at each row: a row read cold from the disk may take milliseconds.
                const bool due = cutAfter > 0 ? rows >= cutAfter : std::chrono::steady_clock::now() > end;
                if (row(s, due)) {
                    cut = true;
                    break;
                }
            }
            sqlite3_finalize(s); // ends the read transaction: a writer waiting on it goes ahead now
            if (cut) {
                reached(PageCheckPoint::RunEnded, part);
                return Outcome::More;
            }
            switch (rc & 0xff) {
            case SQLITE_OK:
            case SQLITE_DONE:
                return Outcome::Done;
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                // The busy timeout has waited already: again from where the run began, while another program
                // commits.
                if (std::chrono::steady_clock::now() - busySince > MostBusy)
                    return Outcome::Stopped;
                continue;
            case SQLITE_ERROR:
            case SQLITE_SCHEMA:
                // The object went while it was read (another program dropped it), or a page of it failed: a keyed
                // page that does not authenticate fails as a plain error.
                rc = sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr);
                sqlite3_finalize(s);
                if (rc == SQLITE_OK)
                    return Outcome::Damaged;
                if ((rc & 0xff) == SQLITE_ERROR)
                    return Outcome::Gone;
                continue;
            case SQLITE_CORRUPT:
            case SQLITE_NOTADB:
            case SQLITE_IOERR:
                return Outcome::Damaged;
            default:
                return Outcome::Stopped;
            }
        }
    }

    sqlite3* db_;
    QString schema_;
    QByteArray schemaName_;
    const std::atomic<bool>& stopping_;
};

// The read on a connection of its own, begun now; null when the file cannot be opened for it.
std::shared_ptr<PageCheck> startReading(const QByteArray& native, const QString& key, const Look& look) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(native.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, busyMs);
    if (!key.isEmpty()) {
        QByteArray k = key.toUtf8();
        sqlite3_key(db, k.constData(), static_cast<int>(k.size()));
        sodium_memzero(k.data(), size_t(k.size()));
    }
    auto check = std::make_shared<PageCheck>();
    check->db = db;
    timespec began{};
    clock_gettime(CLOCK_REALTIME, &began);
    const bool keep =
        std::get<3>(look.state) * 1000000000 + std::get<4>(look.state) + qint64(keptAgeMs) * 1000000 <= nanosOf(began);
    check->worker = std::thread([c = check.get(), look, keep] {
        const PageCheck::Verdict v = PartsRead(c->db, QStringLiteral("main"), c->stopping).run();
        remember(look, v);
        if (v == PageCheck::Verdict::Whole && keep)
            keepWhole({look});
        const std::lock_guard<std::mutex> l(c->m);
        sqlite3_close(c->db);
        c->db = nullptr;
        c->verdict = v;
        c->ended.notify_all();
    });
    return check;
}
} // namespace

namespace detail {
void keepFollowed(const std::vector<std::pair<quint64, quint64>>& files) {
    auto& pv = pageVerdicts();
    std::vector<Look> looks;
    {
        const std::lock_guard<std::mutex> l(pv.m);
        for (auto it = pv.toKeep.begin(); it != pv.toKeep.end();)
            if (files.empty() || std::find(files.begin(), files.end(), it->first) != files.end()) {
                looks.push_back(it->second);
                it = pv.toKeep.erase(it);
            } else {
                ++it;
            }
    }
    if (!looks.empty())
        keepWhole(looks);
}

qint64 headerNumber(sqlite3* db, const QString& schema, const char* pragma, int* rc) {
    const QByteArray sql = QStringLiteral("PRAGMA %1.%2").arg(quoteIdent(schema), QLatin1String(pragma)).toUtf8();
    sqlite3_stmt* s = nullptr;
    qint64 n = -1;
    int r = sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
    if (r == SQLITE_OK && (r = sqlite3_step(s)) == SQLITE_ROW) {
        n = sqlite3_column_int64(s, 0);
        r = SQLITE_OK;
    }
    sqlite3_finalize(s);
    if (rc)
        *rc = r & 0xff;
    return n;
}
} // namespace detail

void setKeptVerdictAgeMs(int ms) {
    keptAgeMs = ms;
}

void setPageCheckHookForTests(std::function<void(PageCheckPoint, const QString&)> hook) {
    const std::lock_guard<std::mutex> l(hookMutex);
    pageCheckHook() = std::move(hook);
}

void setPageReadRunRowsForTests(int rows) {
    runRows = rows;
}

void setChangeTimeTickForTests(qint64 nanoseconds) {
    changeTick = nanoseconds;
}

quint64 Connection::pageReads() {
    auto& pv = pageVerdicts();
    const std::lock_guard<std::mutex> l(pv.m);
    return pv.reads;
}

quint64 Connection::pageReadsWaited() {
    auto& pv = pageVerdicts();
    const std::lock_guard<std::mutex> l(pv.m);
    return pv.waited;
}

void Connection::forgetPageVerdicts() {
    keepFollowed(); // as the run's end does
    auto& pv = pageVerdicts();
    const std::lock_guard<std::mutex> l(pv.m);
    pv.whole.clear();
    pv.damaged.clear();
}

void Connection::checkPages(const QString& schema, const QString& key, bool now) {
    const auto w = watched_.find(schema);
    if (w == watched_.end())
        return;
    Watched& f = w->second;
    struct stat st;
    if (::stat(f.native.constData(), &st) != 0 || st.st_size == 0)
        return;
    reached(PageCheckPoint::SizeRead, {});
    // A cut shows in the first page and the file's size: a page count past the end, a free list longer than the
    // file, or a hole where the pages past the cut were written again. Looked at whatever is known of the file, and
    // the header, the size and the mark read in one read transaction, so that all of them tell of one state of the
    // file: a commit of another program, which grows it, waits for the look or is in it whole. A file another
    // program keeps locked is not looked at: its read begins unless it is known, and the first write waits for it.
    qint64 pages = -1, freelist = -1;
    bool looked = false, shorter = false;
    const bool alone = sqlite3_get_autocommit(db_) != 0;
    if (alone)
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    int rc = SQLITE_OK;
    pages = headerNumber(db_, schema, "page_count", &rc);
    if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED && ::stat(f.native.constData(), &st) == 0) {
        looked = true;
        freelist = headerNumber(db_, schema, "freelist_count");
        f.dataVersion = headerNumber(db_, schema, "data_version");
        shorter = f.plain && f.fd >= 0 && shorterThanItsHeader(f.fd, st.st_size, f.pageSize);
    }
    const Look look{stateOf(st), markOf(f.fd)};
    if (alone)
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    const bool suspect =
        looked && (!f.dense || pages < 1 || pages * f.pageSize > st.st_size || shorter || freelist >= pages);

    const QString path = QFile::decodeName(f.native);
    auto& pv = pageVerdicts();
    std::shared_ptr<PageCheck> running;
    {
        const std::lock_guard<std::mutex> l(pv.m);
        if (pv.damaged.count(look.state))
            throw DbError(err::Damaged, damagedText(path), {}, QStringLiteral("OpenDatabase"));
        if (!suspect && knownWhole(pv, look))
            return;
        if (!suspect && keptWhole(look)) { // found whole by an earlier run, and not changed since
            pv.whole[look.state] = look.mark;
            return;
        }
        for (auto it = pv.running.begin(); it != pv.running.end();)
            it = it->second.expired() ? pv.running.erase(it) : std::next(it);
        if (const auto it = pv.running.find(look.state); it != pv.running.end())
            running = it->second.lock();
    }
    if (!now && !suspect) {
        if (!running && (running = startReading(f.native, key, look))) {
            const std::lock_guard<std::mutex> l(pv.m);
            ++pv.reads;
        }
        if (running) {
            const std::lock_guard<std::mutex> l(pv.m);
            pv.running[look.state] = running;
            f.pages = std::move(running);
            pagesPending_ = true;
            return;
        }
    }
    // Waited for, and still in short runs: other programs go on committing meanwhile.
    if (!running)
        running = startReading(f.native, key, look);
    {
        const std::lock_guard<std::mutex> l(pv.m);
        ++pv.waited;
    }
    const std::atomic<bool> never{false};
    const PageCheck::Verdict v = running ? running->wait() : PartsRead(db_, schema, never).run();
    remember(look, v);
    if (v == PageCheck::Verdict::Damaged)
        throw DbError(err::Damaged, damagedText(path), {}, QStringLiteral("OpenDatabase"));
}

bool Connection::pagesRead() const {
    for (auto& [schema, w] : watched_)
        if (w.pages && !pagesWhole(w))
            return false;
    pagesPending_ = false;
    return true;
}

bool Connection::pagesWhole(Watched& w) const {
    const PageCheck::Verdict v = w.pages->wait();
    w.pages.reset();
    if (v != PageCheck::Verdict::Damaged)
        return true;
    lost_ = DbError(err::Damaged, damagedText(QFile::decodeName(w.native)));
    return false;
}

bool Connection::foundWholeNow(Watched& w, const struct stat& st) const {
    if (w.fd < 0)
        return false;
    const Look look{stateOf(st), markOf(w.fd)};
    auto& pv = pageVerdicts();
    const std::lock_guard<std::mutex> l(pv.m);
    return !look.mark.isEmpty() && knownWhole(pv, look);
}

void Connection::followCommit() const {
    committing_ = false;
    std::vector<std::pair<QString, Watched*>> followed;
    for (auto& [schema, w] : watched_)
        if (std::exchange(w.following, false))
            followed.emplace_back(schema, &w);
    if (followed.empty() || lost_ || !sqlite3_get_autocommit(db_))
        return;
    reached(PageCheckPoint::Committed, {});
    // Looked at in a read transaction, so that no other program's commit changes a file meanwhile, taken without
    // waiting: a file another program is committing to now is not followed (the next run reads it again). SQLite's
    // count of the other programs' commits tells whether one came between this commit and the look.
    sqlite3_busy_handler(db_, nullptr, nullptr);
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    std::vector<Look> found;
    for (auto& [schema, w] : followed) {
        int rc = SQLITE_OK;
        const qint64 seen = headerNumber(db_, schema, "data_version", &rc);
        if (rc != SQLITE_OK)
            continue;
        const bool onlyOurs = seen == w->dataVersion;
        w->dataVersion = seen;
        const qint64 pages = headerNumber(db_, schema, "page_count");
        struct stat st;
        if (!onlyOurs || w->inode == 0 || ::stat(w->native.constData(), &st) != 0 || quint64(st.st_dev) != w->device ||
            quint64(st.st_ino) != w->inode)
            continue;
        // Whole pages, as many as the header counts, and no hole: as the commit left the file.
        const qint64 size = st.st_size;
        if (size == 0 || w->pageSize <= 0 || size % w->pageSize != 0 || pages < 1 || pages * w->pageSize > size ||
            (w->dense && hasHole(*w, size, qint64(st.st_blocks) * 512)) ||
            (w->plain && shorterThanItsHeader(w->fd, size, w->pageSize)))
            continue;
        Look look{stateOf(st), markOf(w->fd)};
        if (!look.mark.isEmpty())
            found.push_back(std::move(look));
    }
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db_, busyMs);
    auto& pv = pageVerdicts();
    const std::lock_guard<std::mutex> l(pv.m);
    for (const Look& look : found) {
        pv.whole[look.state] = look.mark;
        pv.toKeep[{std::get<0>(look.state), std::get<1>(look.state)}] = look;
    }
}

} // namespace corvasto
