#pragma once
// Journals a crash left beside a company's files, looked at before SQLite opens any of them.

#include <QString>

namespace corvasto {

// Looks at the journal of the database at `path` and at the super-journal of the commit it took part in (the one
// the journal names, or one beside the file that lists it): never at other files of the folder, and only at regular
// files, without following a link or waiting on what is not a file.
// Throws the damage error, naming the file, when SQLite would put back only some of the files of an interrupted
// commit: one of them has a journal whose header it cannot read (it would keep that file's new pages), or has lost its
// journal, while another is to be put back; or when the file's journal is a link or not a file (SQLite would follow
// it out of the folder). Nothing is written then.
// Otherwise, where the commit is to be put back, every one of its files is put back here, together (`key`, the
// company's, for keyed files): no later look finds some of them put back and the others still to go.
void refuseHalfRollback(const QString& path, const QString& key);

// Up to the last `n` bytes of a journal that is a regular file, read without following a link or waiting; empty for
// anything else.
QByteArray journalTail(const QString& journal, qint64 n);

} // namespace corvasto
