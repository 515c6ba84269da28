/*
 * Turns the "|" filter into the platform dialog's form and runs the open or save dialog with the
 * current settings. Both calls replace FileName only after a choice, so a chosen path is the next
 * proposal unless the caller resets it.
 */
#include "Globale/CommonDialog.h"

#include "platform/Dialogs.h"

#include <QStringList>

namespace quendal {

QString CommonDialog::qtFilter() const {
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList out;
    // Takes whole pairs only: "Testo (*.txt)|*.txt;*.csv" gives "Testo (*.txt *.csv)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The platform dialog reads the patterns from the last brackets, so a description's own "(*.txt)" goes.
        QString description = parts[i].trimmed();
        if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('(')))
            description = description.left(description.lastIndexOf(QLatin1Char('('))).trimmed();
        out << description + QStringLiteral(" (") + patterns.trimmed() + QLatin1Char(')');
    }
    // An odd count leaves a last part without patterns, passed on as it is. An empty Filter splits
    // into one empty part, dropped here.
    if (parts.size() % 2 == 1 && !parts.last().trimmed().isEmpty())
        out << parts.last().trimmed();
    return out.join(QStringLiteral(";;"));
}

bool CommonDialog::ShowOpen() {
    auto chosen = platform::dialogs().openFile({DialogTitle, InitDir, FileName, qtFilter()});
    if (!chosen)
        return false;
    FileName = *chosen;
    return true;
}

bool CommonDialog::ShowSave() {
    auto chosen = platform::dialogs().saveFile({DialogTitle, InitDir, FileName, qtFilter()});
    if (!chosen)
        return false;
    FileName = *chosen;
    return true;
}

} // namespace quendal
