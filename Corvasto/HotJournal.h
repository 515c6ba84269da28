#pragma once
// Journals a crash left beside a company's files, looked at before SQLite opens any of them.

#include <QString>

namespace corvasto {

// Throws the damage error, naming the file, when a journal in the folder of `path` that SQLite would play back has a
// header it cannot read (SQLite would take it for an empty journal and keep that file's pages of the interrupted
// commit) while another journal of the folder, or the super-journal it names, says that commit is to be rolled back:
// the other files would go back and this one not. Nothing is written then.
void refuseHalfRollback(const QString& path);

} // namespace corvasto
