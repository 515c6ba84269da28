#pragma once
// Work on a company's database files as a whole, file by file, that a crash at any point leaves usable.

#include <QString>
#include <QStringList>

namespace corvasto {

// Opens every one of `files` as the program opens a company's archives (`key` for the keyed ones) and closes them
// again: refused with the opening's DbError, nothing else changed; otherwise a commit cut off by a crash has been
// put back by SQLite's own playback, so that the files can be copied, moved or rewritten whole.
void settleFiles(const QStringList& files, const QString& key);
// The same where the keys are not known (a backup of the whole working folder): plain files are settled; a keyed
// file that a crash left with a journal to play back is refused with a DbError that names it, nothing changed.
void settleFilesWithoutKey(const QStringList& files);

// A change of key made on copies: each archive's re-keyed copy "<archive>.rekey" is made beside it, then a mark in
// the folder names the archives, then each copy takes its archive's place and the mark goes. Before the mark the
// archives all have the old key; once it is there, the first opening of any file of the folder puts the copies still
// waiting in place, so that all have the new key. No key is ever written into the mark.
QString rekeyCopyOf(const QString& archive);
// Writes the mark naming `archives` (all in one folder) with the identity of each archive and of its copy (device,
// inode, size, status change time), durably and in one step.
void markRekey(const QStringList& archives);
// Puts a marked change's waiting copies in place and removes the mark; nothing when the folder of `archive` has no
// mark, or when another program works on the archives it names (it is that program's change). A copy is put in place
// only when it and its archive are still the files the mark names; otherwise (a mark and copies brought from another
// folder, a mark of the previous release, an archive replaced since) nothing is renamed and a DbError naming the mark
// is thrown. Looks at one name only when there is no mark: cheap enough for every opening.
void finishRekey(const QString& archive);
// Removes the copies of a change cut off before its mark (there is no mark); false when one cannot be removed.
bool removeUnmarkedRekeyCopies(const QStringList& archives);

} // namespace corvasto
