#pragma once
// A slip's bank file from its writing to the user's answer. Until the slip is final the file lies beside its final
// name, under that name followed by kSuffissoInSospeso, which no bank program takes; this program holds a lock on it
// through an open file description of its own, which the system drops however the program ends. Once the slip is
// final in the archive (which records the pending file with the slip's commit), the file is renamed to its final
// name; otherwise it is deleted. So a pending file whose lock nobody holds was left by a program that ended before it
// could finish: the archive tells whether it is to be renamed (rinominaAbbandonato) or removed (rimuoveAbbandonati).
//
//     auto f = FileInSospeso::crea(finale, errore);   // null: name taken (errore empty) or not writable
//     f->scrive(contenuto, errore);
//     ... the question, the commit that makes the slip final ...
//     f->rendeFinale(errore);   // or f->elimina(errore)

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

namespace bankfiles {

inline const QString kSuffissoInSospeso = QStringLiteral(".non-confermata");

class FileInSospeso {
public:
    ~FileInSospeso(); // a file not made final is deleted
    FileInSospeso(const FileInSospeso&) = delete;
    FileInSospeso& operator=(const FileInSospeso&) = delete;

    // The pending file of `finale`, created new and locked. Null when the name is taken (the final name or its
    // pending one exists, or another program is about to remove it), with `errore` empty; or when it cannot be
    // created, with `errore` telling why.
    static std::unique_ptr<FileInSospeso> crea(const QString& finale, QString& errore);

    // The content written and flushed to the disk.
    bool scrive(const QByteArray& contenuto, QString& errore);

    const QString& finale() const { return finale_; }
    const QString& percorso() const { return reso_ ? finale_ : sospeso_; } // where the content lies now

    // Renamed to its final name, or to the first free of its "-2", "-3" ... when that was taken meanwhile; the folder
    // flushed, so that the name outlives a power cut.
    bool rendeFinale(QString& errore);
    // Not made final: deleted now.
    bool elimina(QString& errore);
    // Final, but not renamed: left under its pending name, unlocked, for the next slip of the bank to rename.
    void lascia();

    // The pending file at `sospeso`, a regular file, is held by a program still running (or its lock cannot be
    // tried). Never waits: a FIFO or a link is not in use.
    static bool inUso(const QString& sospeso);
    // The pending file of a slip that is final, left by a program that ended before the rename: given `finale`, or
    // the first free of its "-2", "-3" ..., which `nome` receives. False with `errore` set when it cannot be renamed.
    static bool rinominaAbbandonato(const QString& sospeso, const QString& finale, QString& nome, QString& errore);

    // Pending files of `prefisso`...`estensione` in `cartella` whose program ended before the answer, deleted, but
    // those named in `tenuti` (full paths). Regular files only, never opened so that it can block; a file still
    // locked, or whose lock cannot be tried, stays.
    static void rimuoveAbbandonati(const QString& cartella, const QString& prefisso, const QString& estensione,
                                   const QStringList& tenuti = {});

    // The name `base` takes at try `prova` (1: as it is; then "-2", "-3" ... before its extension).
    static QString nomeProva(const QString& base, int prova);

private:
    FileInSospeso(const QString& finale, const QString& sospeso);

    QString finale_, sospeso_;
    QFile file_; // open, and locked, while the slip waits for its answer
    bool reso_ = false;
};

} // namespace bankfiles
