#pragma once
// The table insertion dialog and the reading of what it was given.

#include "Sinopel/EditorHtml.h"

#include <QDialog>
#include <QLocale>
#include <optional>

class QLineEdit;
class QPushButton;

namespace sinopel {

// A count typed in the user's number format, rounded half to even; nothing when it is not a positive whole
// number of the 32-bit range once rounded.
std::optional<int> conteggioTabella(const QString& testo, const QLocale& locale = QLocale());

// The parameters of the table the fields ask for, starting from `base`; the message to show instead when a count
// is wrong (rows first).
struct EsitoTabella {
    QString messaggio;
    ParametriTabella parametri;
};
EsitoTabella leggeTabella(const ParametriTabella& base, const QString& rows, const QString& cols,
                          const QString& tableAttrs, const QString& cellAttrs, const QString& caption,
                          const QLocale& locale = QLocale());

class InsertTableDlg : public QDialog {
    Q_OBJECT
public:
    // `Frm` receives the table; the fields start from a new parameter set's defaults.
    explicit InsertTableDlg(EditorHtml* Frm, QWidget* parent = nullptr);

    QLineEdit* Rows;
    QLineEdit* Cols;
    QLineEdit* TableAttrs;
    QLineEdit* CellAttrs;
    QLineEdit* TableCaption;
    QPushButton* OkCmd;
    QPushButton* CancelCmd;

    void OkCmd_Click();

private:
    EditorHtml* Frm_;
    ParametriTabella parametri_;
};

} // namespace sinopel
