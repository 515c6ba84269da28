#pragma once
// State that every step of an upgrade run shares: the run's log, the progress count, the passwords that opened each
// database, the database engine, the comparison options and the folders the run works on.

#include "Corvasto/MEngine.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class QTemporaryDir;

namespace velpino {

// Thrown when the user gives up on a protected database: the program ends at once, with nothing further done.
struct UpgradeAborted {};

class UpgradeSession {
public:
    UpgradeSession();
    ~UpgradeSession();

    // The run's log: each entry on a new line after "->". With `VisualizzoMsgBox` the text is also shown.
    void MemLog(const QString& stringa, bool VisualizzoMsgBox);
    const QString& log() const { return log_; }

    // One step of the progress bar, never past its maximum.
    void step();
    void setProgressRange(int maximum);
    void finishProgress() { progress_ = maximum_; }
    int progress() const { return progress_; }
    int progressMaximum() const { return maximum_; }

    // Passwords that last opened each database, by upper-cased path; kept in memory only.
    QString passwordFor(const QString& path) const;
    void rememberPassword(const QString& path, const QString& password);

    // The engine of every database the run opens; it outlives them all.
    MEngine engine;

    // Opens a shipped template database for reading. The run works on its own copy in the private temporary
    // folder, so the program's folder is never written (opening a file leaves its lock file beside it). Errors are
    // thrown as DbError.
    std::unique_ptr<Mdb> apreModello(const QString& path);

    QString versione = QStringLiteral("049.2"); // the archive structure of this release
    QString revisione;                          // the structure revision of this build, recorded beside it

    // Caption of the run button, shown in the password prompt; the comparison sets it to the company at hand.
    QString runCaption = QStringLiteral("Esegui");
    // Told when the run button's caption or the compaction panel change; the window repaints them.
    std::function<void()> onCaption;
    std::function<void(bool visible, const QString& company)> onCompaction;
    std::function<void()> onProgress;

private:
    QString log_;
    int progress_ = 0;
    int maximum_ = 100;
    QHash<QString, QString> passwords_;
    std::unique_ptr<QTemporaryDir> copie_;
    QHash<QString, QString> modelli_; // template path -> its copy
};

} // namespace velpino
