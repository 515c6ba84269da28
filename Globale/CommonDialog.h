#pragma once
// The program's one shared file dialog. Its settings stay as the last caller left them, so each caller sets all it
// relies on. The dialog itself is the interaction service's, so tests answer it.

#include <QString>

namespace quendal {

class CommonDialog {
public:
    QString FileName; // proposed before, chosen after a confirmed dialog
    QString InitDir;
    QString DialogTitle;
    // Description and pattern joined by "|", pairs joined by "|": "Testo (*.txt)|*.txt|Tutti|*.*".
    QString Filter;
    int Flags = 0; // kept for callers that set it; the platform dialog applies its own checks

    // True when the user chose a file (then in FileName); false when cancelled, FileName unchanged.
    bool ShowOpen();
    bool ShowSave();

    // Filter as the platform dialog takes it.
    QString qtFilter() const;
};

} // namespace quendal
