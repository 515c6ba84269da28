#include "Velpino/UpgradeSession.h"

#include "platform/Dialogs.h"

namespace velpino {

void UpgradeSession::MemLog(const QString& stringa, bool VisualizzoMsgBox) {
    log_ += QStringLiteral("\r\n->") + stringa;
    if (VisualizzoMsgBox)
        platform::dialogs().message(stringa);
}

void UpgradeSession::step() {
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
    return passwords_.value(path.toUpper());
}

void UpgradeSession::rememberPassword(const QString& path, const QString& password) {
    passwords_.insert(path.toUpper(), password);
}

} // namespace velpino
