#pragma once
// How far the writes to a database file have gone: two equal marks taken at two moments say that nothing was
// written to the file between them, through the connection of the Mdb or any other, of this program or another. A
// caller that read something keeps the mark taken before it and reads again only when the mark has moved.

#include <QtGlobal>

class Mdb;

namespace corvasto {

struct WriteMark {
    qint64 version = -1; // of the file, as another connection's commit moves it
    qint64 changes = -1; // rows written through the Mdb's own connection
    // A mark that could not be read equals no other.
    bool operator==(const WriteMark& o) const { return version >= 0 && version == o.version && changes == o.changes; }
};

WriteMark writeMark(Mdb& db);

} // namespace corvasto
