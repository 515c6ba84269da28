// A company's key lives in the program's memory only while the company is open, and no core dump is left meanwhile.

#include "DbFixture.h"

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The key's two halves are kept apart, so that the only whole copies in memory are the program's own.
const char KeyHead[] = "Chiave-della-ditta-";
// Long, so that its copies take blocks of a size the scan's own allocations do not take again meanwhile.
const char KeyTail[] = "Zq7391wx-una-frase-lunga-che-nessun-altro-testo-del-programma-contiene-per-caso-"
                       "e-che-riempie-un-blocco-di-memoria-tutto-suo-fino-in-fondo-0123456789";

QByteArray utf16(const char* s) {
    const QString t = QString::fromLatin1(s);
    return QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
}

// Whether head followed by tail is anywhere in the process's writable memory.
bool inMemory(const QByteArray& head, const QByteArray& tail) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    const int mem = ::open("/proc/self/mem", O_RDONLY);
    constexpr size_t Chunk = 1 << 20;
    // The scan's own buffer, out of the heap it scans.
    void* buffer = ::mmap(nullptr, Chunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const auto bufferAt = reinterpret_cast<quintptr>(buffer);
    bool found = false;
    const qsizetype whole = head.size() + tail.size();
    for (const QByteArray& line : lines) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 2 || !f[1].startsWith("rw") || line.contains("[vvar]") || line.contains("[vsyscall]"))
            continue;
        const QList<QByteArray> range = f[0].split('-');
        quintptr from = range[0].toULongLong(nullptr, 16);
        const quintptr to = range[1].toULongLong(nullptr, 16);
        if (from == bufferAt)
            continue;
        for (; from < to && !found; from += Chunk - whole) {
            const ssize_t n = ::pread(mem, buffer, std::min<size_t>(Chunk, to - from), off_t(from));
            if (n <= 0)
                break;
            const char* b = static_cast<const char*>(buffer);
            for (const char* p = b;
                 (p = static_cast<const char*>(::memmem(p, size_t(b + n - p), head.constData(), size_t(head.size()))));
                 ++p)
                if (p + whole <= b + n && std::memcmp(p + head.size(), tail.constData(), size_t(tail.size())) == 0) {
                    found = true;
                    break;
                }
            if (size_t(n) < Chunk)
                break;
        }
    }
    ::munmap(buffer, Chunk);
    ::close(mem);
    return found;
}

bool keyInMemory() {
    return inMemory(QByteArray(KeyHead), QByteArray(KeyTail)) || inMemory(utf16(KeyHead), utf16(KeyTail));
}

rlimit coreLimit() {
    rlimit l{};
    ::getrlimit(RLIMIT_CORE, &l);
    return l;
}

class KeyMemory : public DbFixture {};

TEST_F(KeyMemory, NoCopyOfTheKeyIsLeftOnceTheCompanyIsClosedAndNoCoreIsDumpedMeanwhile) {
    const rlimit before = coreLimit();
    const int dumpable = ::prctl(PR_GET_DUMPABLE);
    ASSERT_FALSE(keyInMemory()) << "the scan finds its own halves";
    {
        QString key = QString::fromLatin1(KeyHead) + QString::fromLatin1(KeyTail);
        MEngine::setSessionPassword(key);
        MEngine::wipe(key);
    }
    EXPECT_EQ(::prctl(PR_GET_DUMPABLE), 0);
    EXPECT_EQ(coreLimit().rlim_cur, rlim_t(0));
    ASSERT_TRUE(keyInMemory()) << "the scan does not see the key held";

    // Two files of the company, the second attached to the first one's connection, written and read.
    const QString a = make(QStringLiteral("Cont32.mdb"), {QStringLiteral("CREATE TABLE T (N LONG)")});
    const QString b = make(QStringLiteral("Scad32.mdb"), {QStringLiteral("CREATE TABLE S (N LONG)")});
    {
        auto da = engine->OpenDatabase(a);
        auto db = engine->OpenDatabase(b);
        engine->BeginTrans();
        da->Execute(QStringLiteral("INSERT INTO T (N) VALUES (1)"));
        db->Execute(QStringLiteral("INSERT INTO S (N) VALUES (2)"));
        engine->CommitTrans();
        EXPECT_EQ(scalar(b, QStringLiteral("SELECT N FROM S")).toInt(), 2);
        db->mClose();
        da->mClose();
    }
    engine.reset();
    MEngine::setSessionPassword({});

    EXPECT_FALSE(keyInMemory());
    EXPECT_EQ(::prctl(PR_GET_DUMPABLE), dumpable);
    EXPECT_EQ(coreLimit().rlim_cur, before.rlim_cur);
}

} // namespace
