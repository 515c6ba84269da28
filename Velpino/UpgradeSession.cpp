/*
 * Holds what the steps of a run pass to one another and opens the template databases through
 * private copies. Opening a template resolves its path, copies the file on first use and opens
 * that copy from then on, with the password remembered for the path as the caller gave it. The log
 * only grows, while setting a new range restarts the progress count.
 */
#include "Velpino/UpgradeSession.h"

#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Globale/Start.h"
#include "Velpino/InstallFiles.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace velpino {

UpgradeSession::UpgradeSession() : revisione(quendal::RevisioneStruttura()) {}
// Defined here, where QTemporaryDir is a complete type, because the header only declares it and
// the unique_ptr must be able to delete it.
UpgradeSession::~UpgradeSession() = default;

std::unique_ptr<Mdb> UpgradeSession::apreModello(const QString& path) {
    const QString original = resolve(path);
    QString copia = modelli_.value(original);
    if (copia.isEmpty()) {
        if (!copie_) {
            copie_ = std::make_unique<QTemporaryDir>(platform::privateTempDir() + QStringLiteral("/modelli-XXXXXX"));
            if (!copie_->isValid())
                throw corvasto::DbError(corvasto::err::BadPath, copie_->errorString(), {}, original);
        }
        // The count in front keeps equal file names from different folders apart: a first
        // Cont32.mdb becomes 0-Cont32.mdb, one from another folder 1-Cont32.mdb.
        copia = copie_->filePath(QString::number(modelli_.size()) + QLatin1Char('-') + QFileInfo(original).fileName());
        if (!QFileInfo(original).isFile())
            throw corvasto::DbError(corvasto::err::FileNotFound, QStringLiteral("file non trovato"), {}, original);
        if (const QString e = platform::copyFile(original, copia); !e.isEmpty())
            throw corvasto::DbError(corvasto::err::DiskError, QStringLiteral("copia non riuscita: ") + e, {}, original);
        // Recorded only after the copy succeeded, so a failed one is never handed out by a later
        // call.
        modelli_.insert(original, copia);
    }
    return engine.OpenDatabaseKey(copia, passwordFor(path));
}

void UpgradeSession::MemLog(const QString& stringa, bool VisualizzoMsgBox) {
    log_ += QStringLiteral("\r\n->") + stringa;
    if (VisualizzoMsgBox)
        platform::dialogs().message(stringa);
}

void UpgradeSession::step() {
    // At the maximum neither the count nor the callback moves: with a range of 2, a third step
    // does nothing.
    if (progress_ < maximum_) {
        ++progress_;
        if (onProgress)
            onProgress();
    }
}

void UpgradeSession::setProgressRange(int maximum) {
    maximum_ = maximum;
    progress_ = 0;
}

QString UpgradeSession::passwordFor(const QString& path) const {
    // Gives a null string when no password was remembered for the path.
    return passwords_.value(path.toUpper());
}

void UpgradeSession::rememberPassword(const QString& path, const QString& password) {
    passwords_.insert(path.toUpper(), password);
}

} // namespace velpino
