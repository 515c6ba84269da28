#pragma once
// Rules of the working-folder changer: shows the registered working folder and records another one, as typed.

#include <QString>

namespace prasolo {

class WorkFolderChange {
public:
    static QString caption() { return QStringLiteral("Impostazione / modifica cartella di lavoro di Vorelta"); }
    static QString title() { return QStringLiteral("Prasolo"); }

    // The registered working folder, empty when none is.
    QString Form_Activate() const;
    // Records `folder` as typed and says "OK": true, the program then ends. An empty folder, or a store that cannot
    // be written, is refused with a message: false.
    bool Salva_Click(const QString& folder) const;
};

} // namespace prasolo
