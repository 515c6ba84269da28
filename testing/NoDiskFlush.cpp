#include "testing/NoDiskFlush.h"

#include <map>
#include <mutex>
#include <sqlite3.h>

namespace testing_support {
namespace {

sqlite3_vfs* plain = nullptr; // the file system SQLite had by default
sqlite3_vfs noFlush;

int flushed(sqlite3_file*, int) {
    return SQLITE_OK;
}

// A file's own methods with its flush left out, one copy for each set the system's files come with. Never freed:
// files still open when the program ends are closed through them after every static is gone.
const sqlite3_io_methods* withoutFlush(const sqlite3_io_methods* own) {
    struct Copies {
        std::mutex m;
        std::map<const sqlite3_io_methods*, sqlite3_io_methods> byOwn;
    };
    static Copies* const copies = new Copies;
    std::lock_guard lock(copies->m);
    auto [it, added] = copies->byOwn.try_emplace(own, *own);
    if (added)
        it->second.xSync = flushed;
    return &it->second;
}

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = plain->xOpen(plain, name, file, flags, outFlags);
    // The file is the system's own; only the table of its methods is another.
    if (file->pMethods)
        file->pMethods = withoutFlush(file->pMethods);
    return rc;
}

int deleteFile(sqlite3_vfs*, const char* name, int) {
    return plain->xDelete(plain, name, 0); // the folder is not flushed after it
}

} // namespace

void skipDiskFlushes() {
    if (plain)
        return;
    plain = sqlite3_vfs_find(nullptr);
    if (!plain)
        return;
    noFlush = *plain;
    noFlush.zName = "unix-noflush"; // a unix file system still: the library reads its files as such
    noFlush.pNext = nullptr;
    noFlush.xOpen = openFile;
    noFlush.xDelete = deleteFile;
    sqlite3_vfs_register(&noFlush, 1);
}

} // namespace testing_support
