#pragma once
// Files beside a database that SQLite reads, writes or deletes on its own when it opens it (the journal a crash left,
// the super-journal of a commit of several files, a WAL file's log and index), looked at before SQLite opens any.

#include <QString>

namespace corvasto {

// Throws the damage error, naming the file, when SQLite would act through one of them on something that is not a
// file of the database's folder: the journal, the log or the index a link or not a regular file; a journal that names
// as its super-journal anything but a regular file of the folder, named as SQLite names one, that lists this journal
// and only regular files of the folder. Nothing is written. A crash of SQLite's own commit leaves none of these: its
// journals are left to SQLite, which puts back every state that commit can leave.
void refuseForeignJournals(const QString& path);

// Up to the last `n` bytes of a journal that is a regular file, read without following a link or waiting; empty for
// anything else.
QByteArray journalTail(const QString& journal, qint64 n);

} // namespace corvasto
