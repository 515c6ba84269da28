#pragma once
// Deadlocks between programs: who waits for whom, across every program and workstation on one folder.
//
// A wait can only be endless when the waiter itself holds something another waiter wants: a program that holds no
// record, table or write lock is in nobody's way and may wait as long as its user likes. So only waiters are
// recorded. A program about to wait (its lock or write refused) writes, into a small file ".attese.lck" beside the
// database, what it wants and everything it holds (record and table locks of every database of the program, the
// write transactions of its connections and their reads in progress); it removes the entry when the wait ends.
// A program whose commit is refused holds the write lock itself: it waits only for the reads of others, which end by
// themselves unless their program waits holding one, so only such a read can put its commit on a cycle. Before writing,
// it reads the entries of the other waiters (in the folders of every file it holds or wants, and those their entries
// reach) and follows "X wants what Y holds" from itself: when the path comes back to it, every program on the cycle
// waits for another one and none can go on, so this program is the one to give way (3188: it rolls back and lets go of
// everything). Reading and writing happen under an exclusive lock on the file's first byte, so of two programs closing
// a cycle at the same moment the second one sees the first one's entry: exactly one gives way and the rest go on.
// That guard is never waited for without limit: while another program keeps it, the look (and this program's entry)
// is done again at the lock window's next look, so nobody is kept from the lock window and its retry.
//
// An entry stays valid only while its program lives: each one sits in a slot whose "in use" byte its program holds
// with an open-file-description lock, which the system drops when the program ends, however it ends. Files are
// named by their name inside the folder of the registry, so workstations that mount the folder in different places
// agree on them.
//
// Not thread-safe: waits happen on the program's one database thread.

#include "Corvasto/DbError.h"

namespace corvasto {

class WaitGraph {
public:
    // Registers this program's wait for `wanted`; true when waiting would close a cycle (the entry is then not left
    // behind). A program that holds nothing is never on a cycle and registers nothing. Throws DbError when the
    // registry's name is taken by a link, a folder or a special file: the program cannot be seen waiting, so it
    // must not wait.
    static bool begin(const LockTarget& wanted);
    // Looks again while waiting (the others' entries may have changed); true on a cycle.
    static bool recheck();
    static void end();
};

// The wait of one triage, ended whatever way the scope is left.
class WaitScope {
public:
    explicit WaitScope(const LockTarget& wanted) : cycle_(WaitGraph::begin(wanted)) {}
    ~WaitScope() { WaitGraph::end(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
    bool cycle() const { return cycle_; }

private:
    bool cycle_;
};

} // namespace corvasto
