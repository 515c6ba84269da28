#include "Corvasto/WaitGraph.h"

#include "Corvasto/LockRegistry.h"
#include "Corvasto/RecordLock.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <time.h>
#include <unistd.h>
#include <vector>

// File layout: byte 0 is the guard; byte 1 + i is slot i's "in use" byte; slot i's entry is at 64 KiB * (i + 1): a
// 4-byte big-endian length, then one line per lock, "<kind>\t<file>\t<table>\t<key>" percent-encoded, kind W (wants)
// or H (holds) followed by R record, T table, D write lock, X the end of the others' reads (wanted by the write lock's
// holder to commit), S a read in progress, or * anything in that file (an entry too long to write).

namespace corvasto {

namespace {

constexpr int Slots = 64;
constexpr off_t SlotSize = 65536;
const QString RegistryName = QStringLiteral(".attese.lck");

struct Res {
    char kind; // R record, T table, D write lock, X the others' reads ended, S a read, * anything of the file
    QString file;
    QString table; // case-folded
    QString key;
};

struct Entry {
    std::vector<Res> wants;
    std::vector<Res> holds;
};

bool conflicts(const Res& want, const Res& held) {
    if (want.file != held.file)
        return false;
    if (held.kind == '*')
        return true;
    switch (want.kind) {
    case 'D':
        return held.kind == 'D';
    case 'X':
        // Only a read stands in the way of a commit: the write lock is the committer's own, and nobody else's.
        return held.kind == 'S';
    case 'R':
        return held.table == want.table && (held.kind == 'T' || (held.kind == 'R' && held.key == want.key));
    case 'T':
        return held.table == want.table && (held.kind == 'T' || held.kind == 'R');
    default:
        return false;
    }
}

bool blocks(const Entry& waiter, const Entry& holder) {
    for (const Res& w : waiter.wants)
        for (const Res& h : holder.holds)
            if (conflicts(w, h))
                return true;
    return false;
}

std::vector<Res> resourcesOf(const LockTarget& t) {
    std::vector<Res> out;
    for (const QString& f : t.files) {
        switch (t.kind) {
        case LockTarget::Kind::Record:
            out.push_back({'R', f, t.table.toCaseFolded(), t.key});
            break;
        case LockTarget::Kind::Table:
            out.push_back({'T', f, t.table.toCaseFolded(), {}});
            break;
        case LockTarget::Kind::Write:
            out.push_back({'D', f, {}, {}});
            break;
        case LockTarget::Kind::Readers:
            out.push_back({'X', f, {}, {}});
            break;
        case LockTarget::Kind::Read:
            out.push_back({'S', f, {}, {}});
            break;
        case LockTarget::Kind::None:
            break;
        }
    }
    return out;
}

std::vector<Res> heldHere() {
    std::vector<Res> out;
    for (const LockTarget& t : heldLocks())
        for (Res& r : resourcesOf(t))
            out.push_back(std::move(r));
    return out;
}

QString dirOf(const QString& file) {
    return QFileInfo(file).absolutePath();
}

QByteArray enc(const QString& s) {
    return s.toUtf8().toPercentEncoding();
}

QByteArray encode(const Entry& e, const QString& dir, bool summary) {
    QByteArray out;
    auto add = [&](char side, const Res& r) {
        const QString file = dirOf(r.file) == dir ? QFileInfo(r.file).fileName() : r.file;
        out += side;
        out += summary && side == 'H' ? '*' : r.kind;
        out += '\t' + enc(file) + '\t' + enc(r.table) + '\t' + enc(r.key) + '\n';
    };
    for (const Res& r : e.wants)
        add('W', r);
    QSet<QString> files;
    for (const Res& r : e.holds) {
        if (summary && files.contains(r.file))
            continue;
        files.insert(r.file);
        add('H', r);
    }
    return out;
}

Entry decode(const QByteArray& data, const QString& dir) {
    Entry e;
    for (const QByteArray& line : data.split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() != 4 || f[0].size() != 2)
            continue;
        auto field = [&](int i) { return QString::fromUtf8(QByteArray::fromPercentEncoding(f[i])); };
        QString file = field(1);
        if (!QDir::isAbsolutePath(file))
            file = dir + QLatin1Char('/') + file;
        Res r{f[0][1], file, field(2), field(3)};
        (f[0][0] == 'W' ? e.wants : e.holds).push_back(std::move(r));
    }
    return e;
}

// Never waits: false while another program holds the byte.
bool lockByte(int fd, off_t at, short type) {
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = at;
    fl.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// The guard is held for the moment a program reads or writes entries. One held for longer (a program stopped in
// the middle, or one that means harm) must never keep this program from its lock window: it is tried for a few
// milliseconds, `patient`, or once, and what needed it is done again at the window's next look.
bool takeGuard(int fd, bool patient) {
    if (lockByte(fd, 0, F_WRLCK))
        return true;
    for (long ms = 1; patient && ms <= 16; ms *= 2) {
        const struct timespec pause = {0, ms * 1000000};
        ::nanosleep(&pause, nullptr);
        if (lockByte(fd, 0, F_WRLCK))
            return true;
    }
    return false;
}

bool byteHeldElsewhere(int fd, off_t at) {
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = at;
    fl.l_len = 1;
    return fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

QString registryPath(const QString& dir) {
    return dir + QLatin1Char('/') + RegistryName;
}

// One registry file per folder, open for the program's life (closing it would drop the slot it holds); -1 with
// errno when it cannot be opened.
int registryFd(const QString& dir) {
    static std::map<QString, int> fds;
    const auto it = fds.find(dir);
    if (it != fds.end())
        return it->second;
    const int fd = RecordLocks::openShared(registryPath(dir));
    if (fd >= 0)
        fds.emplace(dir, fd);
    return fd;
}

struct Current {
    bool active = false;
    Entry self;
    QString dir; // where the entry is written
    int fd = -1;
    int slot = -1;
} current;

// Guards of several folders, taken in one order so two programs reading the same folders never wait on each other;
// all of them or none (`busy`). A folder whose registry cannot be opened has no waiters to read.
class Guards {
public:
    Guards(const QStringList& dirs, bool patient) {
        QStringList sorted = dirs;
        sorted.sort();
        for (const QString& d : sorted) {
            const int fd = registryFd(d);
            if (fd < 0)
                continue;
            if (!takeGuard(fd, patient)) {
                release();
                busy_ = true;
                return;
            }
            held_.emplace_back(d, fd);
        }
    }
    ~Guards() { release(); }
    Guards(const Guards&) = delete;
    Guards& operator=(const Guards&) = delete;
    bool busy() const { return busy_; }
    const std::vector<std::pair<QString, int>>& held() const { return held_; }

private:
    void release() {
        for (auto it = held_.rbegin(); it != held_.rend(); ++it)
            lockByte(it->second, 0, F_UNLCK);
        held_.clear();
    }
    std::vector<std::pair<QString, int>> held_;
    bool busy_ = false;
};

std::vector<Entry> readOthers(const Guards& g) {
    std::vector<Entry> out;
    for (const auto& [dir, fd] : g.held()) {
        for (int i = 0; i < Slots; ++i) {
            if ((fd == current.fd && i == current.slot) || !byteHeldElsewhere(fd, 1 + i))
                continue;
            unsigned char len[4];
            const off_t at = SlotSize * (i + 1);
            if (::pread(fd, len, 4, at) != 4)
                continue;
            const quint32 n = (quint32(len[0]) << 24) | (quint32(len[1]) << 16) | (quint32(len[2]) << 8) | len[3];
            if (n == 0 || n > SlotSize - 4)
                continue;
            QByteArray data(static_cast<qsizetype>(n), Qt::Uninitialized);
            if (::pread(fd, data.data(), n, at + 4) != static_cast<ssize_t>(n))
                continue;
            out.push_back(decode(data, dir));
        }
    }
    return out;
}

bool onCycle(const Entry& self, const std::vector<Entry>& others) {
    // Depth-first from this program along "waits for a lock held by"; reaching it again closes a cycle.
    std::vector<const Entry*> nodes{&self};
    for (const Entry& e : others)
        nodes.push_back(&e);
    std::vector<bool> seen(nodes.size(), false);
    std::vector<size_t> stack{0};
    while (!stack.empty()) {
        const size_t at = stack.back();
        stack.pop_back();
        for (size_t j = 0; j < nodes.size(); ++j) {
            if (!blocks(*nodes[at], *nodes[j]))
                continue;
            if (j == 0)
                return true;
            if (!seen[j]) {
                seen[j] = true;
                stack.push_back(j);
            }
        }
    }
    return false;
}

QStringList dirsOf(const Entry& e) {
    QStringList dirs;
    for (const auto* side : {&e.wants, &e.holds})
        for (const Res& r : *side) {
            const QString d = dirOf(r.file);
            if (!dirs.contains(d) && QFileInfo(d).isDir())
                dirs << d;
        }
    return dirs;
}

// Reads every waiter reachable from this program's folders; `write` also stores this program's entry. True on a
// cycle; a guard held elsewhere leaves the look (and the entry) for the next one.
bool look(bool write, bool patient) {
    QStringList dirs = dirsOf(current.self);
    for (int round = 0; round < 5; ++round) {
        Guards g(dirs, patient);
        if (g.busy())
            return false;
        const std::vector<Entry> others = readOthers(g);
        bool grew = false;
        for (const Entry& e : others)
            for (const QString& d : dirsOf(e))
                if (!dirs.contains(d)) {
                    dirs << d;
                    grew = true;
                }
        if (grew && round < 4)
            continue; // read the newly reached folders too, with every guard taken in order
        if (onCycle(current.self, others))
            return true;
        if (write && current.fd >= 0 && current.slot < 0) {
            for (int i = 0; i < Slots && current.slot < 0; ++i)
                if (lockByte(current.fd, 1 + i, F_WRLCK))
                    current.slot = i;
            if (current.slot >= 0) {
                QByteArray data = encode(current.self, current.dir, false);
                if (data.size() > SlotSize - 4)
                    data = encode(current.self, current.dir, true);
                const quint32 n = static_cast<quint32>(data.size());
                const unsigned char len[4] = {static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),
                                              static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
                data.prepend(reinterpret_cast<const char*>(len), 4);
                const off_t at = SlotSize * (current.slot + 1);
                if (::pwrite(current.fd, data.constData(), data.size(), at) != data.size()) {
                    lockByte(current.fd, 1 + current.slot, F_UNLCK);
                    current.slot = -1;
                }
            }
        }
        return false;
    }
    return false;
}

} // namespace

bool WaitGraph::begin(const LockTarget& wanted) {
    end();
    current.self.wants = resourcesOf(wanted);
    current.self.holds = heldHere();
    if (current.self.wants.empty() || current.self.holds.empty())
        return false; // in nobody's way
    current.active = true;
    current.dir = dirOf(current.self.wants.front().file);
    current.fd = registryFd(current.dir);
    if (current.fd < 0 && notALockFile(errno)) {
        // Waiting unseen could wait for ever on a cycle: this program gives way, and says why.
        const int err = errno;
        const QString path = registryPath(current.dir);
        current = Current{};
        throw DbError(
            err::DiskError,
            QStringLiteral("Impossibile usare il file delle attese '%1': %2.").arg(path, lockFileReason(err)));
    }
    if (look(true, true)) {
        end();
        return true;
    }
    return false;
}

bool WaitGraph::recheck() {
    if (!current.active)
        return false;
    // An entry the guard kept out of the registry so far is written now.
    if (look(current.slot < 0, false)) {
        end();
        return true;
    }
    return false;
}

void WaitGraph::end() {
    if (current.slot >= 0 && current.fd >= 0) {
        // Emptied before it is given up, under the guard, so nobody reads half an entry. Where the guard stays held
        // elsewhere the slot is given up as it is: nobody reads a slot whose "in use" byte is free, and the next
        // program to take it writes it whole under the guard.
        const bool guarded = takeGuard(current.fd, true);
        if (guarded) {
            const unsigned char zero[4] = {0, 0, 0, 0};
            (void)::pwrite(current.fd, zero, 4, SlotSize * (current.slot + 1));
        }
        lockByte(current.fd, 1 + current.slot, F_UNLCK);
        if (guarded)
            lockByte(current.fd, 0, F_UNLCK);
    }
    current = Current{};
}

} // namespace corvasto
