// Loaded into a test's child program (LD_PRELOAD): ends the program, with no clean-up of any kind, just before its
// Nth call that changes a file under one folder. The calls counted are those through which a program changes what a
// file holds or which files there are: an open that may create, a write, a truncation, a flush to the disk, an unlink
// and a rename. SUITE_CRASH_AT gives N (none: the calls are counted and let through), SUITE_CRASH_DIR the folder
// (absolute). Whatever the program wrote before stays in the system's cache, as after a kill.

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// Stands in front of the C library's file calls and decides, before passing a call on, whether it
// touches the watched folder. A wrapper turns its path or descriptor into an absolute name,
// compares that with the folder, and on a match takes the next number from one shared counter. If
// that number has reached the chosen one, the process ends there; otherwise the real function,
// looked up once and kept, gets the same arguments. The check has to come before the real call, so
// that the files on disk show the work of the earlier calls alone.
constexpr int ExitCode = 86; // testing/CrashPoints.h: CrashExitCode

// The defaults switch things off: `at` 0 means count without ending the program, and `length` 0
// means no folder, so nothing matches and nothing is counted.
struct Settings {
    long at = 0;
    char folder[PATH_MAX] = {};
    size_t length = 0;
};

// Read once, at the first intercepted call that asks, and kept for the life of the process; the
// static's initialisation is thread-safe. Changing the environment from inside the program
// afterwards has no effect.
const Settings& settings() {
    static const Settings s = [] {
        Settings v;
        // Text that is not a number gives 0, which counts without ending the program, as a
        // negative value does too.
        if (const char* n = std::getenv("SUITE_CRASH_AT"))
            v.at = std::strtol(n, nullptr, 10);
        if (const char* d = std::getenv("SUITE_CRASH_DIR")) {
            std::snprintf(v.folder, sizeof v.folder, "%s", d);
            v.length = std::strlen(v.folder);
            // under() expects a slash or the end right after the folder's name, so trailing
            // slashes must go: "/tmp/ditta//" becomes "/tmp/ditta", length 10.
            while (v.length > 1 && v.folder[v.length - 1] == '/')
                v.folder[--v.length] = '\0';
        }
        return v;
    }();
    return s;
}

// Shared by all the wrappers and atomic because threads may change files at the same time. It
// belongs to one process: a program started by exec begins again from zero.
std::atomic<long> counted{0};

// A plain comparison of text, with the character after the prefix deciding. For the folder
// "/tmp/ditta", "/tmp/ditta/uno" matches because character 10 is a slash, and so does the folder
// itself, but "/tmp/ditta2/uno" does not.
bool under(const char* absolute) {
    const Settings& s = settings();
    return s.length > 0 && std::strncmp(absolute, s.folder, s.length) == 0 &&
           (absolute[s.length] == '/' || absolute[s.length] == '\0');
}

// The call is about to change a file of the folder: the Nth ends the program before it is made.
void changing() {
    // fetch_add returns the value before the addition, so numbers start at 1. The number is taken
    // before the real call runs, so a call that then fails has used one up as well.
    const long n = counted.fetch_add(1) + 1;
    // With N = 3, calls 1 and 2 go through and the third ends the process. The test is >= because
    // another thread may take number 4 and get here before number 3 has exited. _exit runs no exit
    // handlers or destructors and flushes no stdio buffers, so data still held in the program is
    // lost, as in a kill.
    if (settings().at > 0 && n >= settings().at)
        _exit(ExitCode);
}

// Asks the kernel for the name behind the descriptor, so no table of open files is needed and a
// file renamed while open is judged by its present name. Pipes and sockets read as "pipe:[...]" or
// "socket:[...]" and do not match. The kernel gives names with links resolved, so the folder must
// be set by its real name for descriptors to match.
bool fdUnder(int fd) {
    if (settings().length == 0 || fd < 0)
        return false;
    char link[40];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char name[PATH_MAX];
    // readlink does not terminate what it writes; the byte held back here takes the terminator
    // below.
    const ssize_t n = ::readlink(link, name, sizeof name - 1);
    if (n <= 0)
        return false;
    name[n] = '\0';
    return under(name);
}

// An absolute name whose folder is reached through a link (the temporary folder's, say) is compared by the folder's
// real name; the last part is the name itself, a link there being a name of the folder it lies in.
bool resolvedUnder(const char* absolute) {
    if (under(absolute))
        return true;
    // With the folder set as "/real/ditta" and "/lnk" a link to it, "/lnk/uno" is split into
    // "/lnk" and "/uno", the first part resolves to "/real/ditta", and the joined
    // "/real/ditta/uno" matches. Only the part before the last slash is resolved, since the file
    // itself may not exist yet.
    const char* cut = std::strrchr(absolute, '/');
    if (!cut || cut == absolute)
        return false;
    char folder[PATH_MAX];
    std::snprintf(folder, sizeof folder, "%.*s", int(cut - absolute), absolute);
    char real[PATH_MAX];
    // Fails when the parent folder does not exist; the call is then passed on uncounted.
    if (!::realpath(folder, real))
        return false;
    char full[PATH_MAX * 2];
    std::snprintf(full, sizeof full, "%s%s", real, cut);
    return under(full);
}

// `path` taken from `dirfd` (AT_FDCWD: the working folder) made absolute, without resolving links: a link inside
// the folder is a name of the folder.
bool pathUnder(int dirfd, const char* path) {
    if (settings().length == 0 || !path)
        return false;
    // An absolute path ignores `dirfd`, as the system's own *at calls do.
    if (path[0] == '/')
        return resolvedUnder(path);
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD) {
        if (!::getcwd(base, sizeof base))
            return false;
    } else {
        // A relative path starts from the folder open on `dirfd`, whose name is read as in
        // fdUnder().
        char link[40];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        const ssize_t n = ::readlink(link, base, sizeof base - 1);
        if (n <= 0)
            return false;
        base[n] = '\0';
    }
    char full[PATH_MAX * 2];
    std::snprintf(full, sizeof full, "%s/%s", base, path);
    return resolvedUnder(full);
}

// RTLD_NEXT searches the libraries loaded after this one, which finds the real function; an
// ordinary call by name would come back to the wrapper. F must be the exact pointer type of that
// function, since the cast checks nothing.
template <typename F> F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// The caller passes a mode only with these flags, and reading an argument that was not passed is
// undefined. O_TMPFILE includes the bits of O_DIRECTORY, so the whole mask is compared; otherwise
// a plain open of a directory would seem to carry a mode.
mode_t modeOf(int flags, va_list& args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}

// Decided by the flags alone: opening an existing file with O_CREAT counts, while an open for
// reading does not.
bool creates(int flags) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
}

} // namespace

extern "C" {

// The macro argument is both the function defined and, as #name, the symbol looked up, so the two
// cannot drift apart. C linkage is what lets these definitions take the place of the library's.
#define SUITE_OPEN(name)                                                                                               \
    int name(const char* path, int flags, ...) {                                                                       \
        va_list args;                                                                                                  \
        va_start(args, flags);                                                                                         \
        const mode_t mode = modeOf(flags, args);                                                                       \
        va_end(args);                                                                                                  \
        if (creates(flags) && pathUnder(AT_FDCWD, path))                                                               \
            changing();                                                                                                \
        static const auto real = next<int (*)(const char*, int, ...)>(#name);                                          \
        return real(path, flags, mode);                                                                                \
    }
// open and open64 are separate symbols, and which one a program calls depends on how it was built,
// so both need a wrapper. The same holds for the other pairs below.
SUITE_OPEN(open)
SUITE_OPEN(open64)

#define SUITE_OPENAT(name)                                                                                             \
    int name(int dirfd, const char* path, int flags, ...) {                                                            \
        va_list args;                                                                                                  \
        va_start(args, flags);                                                                                         \
        const mode_t mode = modeOf(flags, args);                                                                       \
        va_end(args);                                                                                                  \
        if (creates(flags) && pathUnder(dirfd, path))                                                                  \
            changing();                                                                                                \
        static const auto real = next<int (*)(int, const char*, int, ...)>(#name);                                     \
        return real(dirfd, path, flags, mode);                                                                         \
    }
SUITE_OPENAT(openat)
SUITE_OPENAT(openat64)

#define SUITE_CREAT(name)                                                                                              \
    int name(const char* path, mode_t mode) {                                                                          \
        if (pathUnder(AT_FDCWD, path))                                                                                 \
            changing();                                                                                                \
        static const auto real = next<int (*)(const char*, mode_t)>(#name);                                            \
        return real(path, mode);                                                                                       \
    }
SUITE_CREAT(creat)
SUITE_CREAT(creat64)

ssize_t write(int fd, const void* b, size_t n) {
    // One call is one crash point whatever its size; a caller that repeats a short write uses a
    // further number.
    if (fdUnder(fd))
        changing();
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return real(fd, b, n);
}

ssize_t writev(int fd, const struct iovec* v, int n) {
    // Counts once, however many buffers are passed.
    if (fdUnder(fd))
        changing();
    static const auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    return real(fd, v, n);
}

#define SUITE_PWRITE(name)                                                                                             \
    ssize_t name(int fd, const void* b, size_t n, off_t at) {                                                          \
        if (fdUnder(fd))                                                                                               \
            changing();                                                                                                \
        static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>(#name);                            \
        return real(fd, b, n, at);                                                                                     \
    }
// One off_t signature serves both names, which relies on off_t being 64 bits wide.
SUITE_PWRITE(pwrite)
SUITE_PWRITE(pwrite64)

#define SUITE_FTRUNCATE(name)                                                                                          \
    int name(int fd, off_t size) {                                                                                     \
        if (fdUnder(fd))                                                                                               \
            changing();                                                                                                \
        static const auto real = next<int (*)(int, off_t)>(#name);                                                     \
        return real(fd, size);                                                                                         \
    }
SUITE_FTRUNCATE(ftruncate)
SUITE_FTRUNCATE(ftruncate64)

#define SUITE_TRUNCATE(name)                                                                                           \
    int name(const char* path, off_t size) {                                                                           \
        if (pathUnder(AT_FDCWD, path))                                                                                 \
            changing();                                                                                                \
        static const auto real = next<int (*)(const char*, off_t)>(#name);                                             \
        return real(path, size);                                                                                       \
    }
SUITE_TRUNCATE(truncate)
SUITE_TRUNCATE(truncate64)

#define SUITE_SYNC(name)                                                                                               \
    int name(int fd) {                                                                                                 \
        if (fdUnder(fd))                                                                                               \
            changing();                                                                                                \
        static const auto real = next<int (*)(int)>(#name);                                                            \
        return real(fd);                                                                                               \
    }
SUITE_SYNC(fsync)
SUITE_SYNC(fdatasync)

ssize_t copy_file_range(int in, off_t* inAt, int out, off_t* outAt, size_t n, unsigned int flags) {
    // Only the destination matters: copying out of the folder changes nothing in it.
    if (fdUnder(out))
        changing();
    static const auto real = next<ssize_t (*)(int, off_t*, int, off_t*, size_t, unsigned int)>("copy_file_range");
    return real(in, inAt, out, outAt, n, flags);
}

#define SUITE_SENDFILE(name)                                                                                           \
    ssize_t name(int out, int in, off_t* at, size_t n) {                                                               \
        if (fdUnder(out))                                                                                              \
            changing();                                                                                                \
        static const auto real = next<ssize_t (*)(int, int, off_t*, size_t)>(#name);                                   \
        return real(out, in, at, n);                                                                                   \
    }
// The destination comes first here, the reverse of copy_file_range; a socket as destination is not
// counted.
SUITE_SENDFILE(sendfile)
SUITE_SENDFILE(sendfile64)

int unlink(const char* path) {
    // A link in the folder is judged by its own name and not its target's, which suits unlink, as
    // it removes the link itself.
    if (pathUnder(AT_FDCWD, path))
        changing();
    static const auto real = next<int (*)(const char*)>("unlink");
    return real(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
    // Removing a directory through AT_REMOVEDIR is counted as well.
    if (pathUnder(dirfd, path))
        changing();
    static const auto real = next<int (*)(int, const char*, int)>("unlinkat");
    return real(dirfd, path, flags);
}

int rename(const char* from, const char* to) {
    // Moving a file in or out changes the folder, so either end is enough. A rename within it
    // still takes one number: creating and writing two files and then renaming one makes five
    // calls, the rename being the fifth.
    if (pathUnder(AT_FDCWD, from) || pathUnder(AT_FDCWD, to))
        changing();
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    // The two names may be relative to different folders, so each is resolved against its own
    // descriptor.
    if (pathUnder(fromDir, from) || pathUnder(toDir, to))
        changing();
    static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
    // Counted whatever the flags, even if the kernel then refuses the rename because the target
    // exists.
    if (pathUnder(fromDir, from) || pathUnder(toDir, to))
        changing();
    static const auto real = next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return real(fromDir, from, toDir, to, flags);
}

} // extern "C"
