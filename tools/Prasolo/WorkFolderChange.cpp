#include "tools/Prasolo/WorkFolderChange.h"

#include "platform/Dialogs.h"
#include "tools/shared/ToolWindow.h"

namespace prasolo {

QString WorkFolderChange::Form_Activate() const {
    return tools::registeredWorkFolder();
}

bool WorkFolderChange::Salva_Click(const QString& folder) const {
    if (folder.isEmpty()) {
        platform::dialogs().message(QStringLiteral("impostare la cartella"), caption());
        return false;
    }
    if (!tools::saveRegisteredWorkFolder(folder)) {
        platform::dialogs().message(QStringLiteral("Cartella di lavoro non salvata: ") + tools::settingsNotWritten(),
                                    caption(), platform::Buttons::Ok, platform::Icon::Critical);
        return false;
    }
    platform::dialogs().message(QStringLiteral("OK"), title());
    return true;
}

} // namespace prasolo
