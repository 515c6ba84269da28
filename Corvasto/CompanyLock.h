#pragma once
// The "in use" lock of a database file: every connection of every program that has the file open holds it shared,
// for as long as the file stays open; work on the whole file (repair, compaction, password change, and copy, rename or
// delete of a company) holds it exclusively, so it is refused while anyone else has the file open, and nobody opens
// the file while that work runs. It is one byte of the file's record-lock file "<database>.lck", locked through an
// open file description of its own, so the system drops it when the program ends, however it ends.

#include "Corvasto/DbError.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace corvasto {

class InUseHold;

// The shared hold of an open file; the same object for every connection of the program on that file (the exclusive
// one, while this program works on the whole file). Throws the contention error 3006 while another program works on
// the whole file, so that the triage waits for it. Gives null where no lock file can be kept (a folder that cannot be
// written: nothing can be repaired or re-keyed there either); throws the lock file's DbError when its name is taken
// by a link, a folder or a special file, which would keep nobody out.
std::shared_ptr<InUseHold> shareInUse(const QString& canonicalPath);
// True while a connection of this program holds the file open (shared, not for work on the whole file).
bool sharedInUse(const QString& canonicalPath);
// True while a connection of any program, this one included, holds the file open or works on it whole. Creates no
// lock file.
bool inUseAnywhere(const QString& canonicalPath);

// Exclusive holds on every one of the files, or on none: refused with a DbError (3045) that says which file is open
// where and that `operation` (e.g. "riparare l'archivio") needs it closed everywhere. Held until destroyed.
class CompanyExclusive {
public:
    CompanyExclusive(const QStringList& files, const QString& operation);
    ~CompanyExclusive();
    CompanyExclusive(const CompanyExclusive&) = delete;
    CompanyExclusive& operator=(const CompanyExclusive&) = delete;

private:
    std::vector<std::shared_ptr<InUseHold>> holds_;
};

} // namespace corvasto
