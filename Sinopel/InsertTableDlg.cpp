/*
 * Asks for the size, attributes and caption of a new table and hands them to the editor as an
 * InserisciTabella command. The checking is kept apart from the window: leggeTabella turns the
 * field texts into parameters or an error message, using conteggioTabella for the two counts, and
 * OkCmd_Click shows the message or sends the command.
 */
#include "InsertTableDlg.h"

#include "platform/Dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cfenv>
#include <cmath>
#include <limits>

namespace sinopel {

// Reads the number as the locale writes it and rounds it to a whole count. With a decimal point,
// "2.5" gives 2 and "3.5" gives 4, while "0.5" passes the first test, rounds to 0 and is refused
// by the second.
std::optional<int> conteggioTabella(const QString& testo, const QLocale& locale) {
    bool ok = false;
    const double valore = locale.toDouble(testo.trimmed(), &ok);
    // Written as a negation so that NaN, which fails every comparison, is refused along with zero
    // and negatives.
    if (!ok || !(valore > 0))
        return std::nullopt;
    // nearbyint follows the current rounding mode, so the mode is set first.
    std::fesetround(FE_TONEAREST);
    const double arrotondato = std::nearbyint(valore); // halves go to the even neighbour
    // The upper bound is checked before the cast, since converting a double beyond the int range
    // is undefined.
    if (arrotondato < 1 || arrotondato > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(arrotondato);
}

// An empty `messaggio` means success. Rows are checked before columns and the first bad count ends
// the reading, so on failure `parametri` is still the untouched `base`.
EsitoTabella leggeTabella(const ParametriTabella& base, const QString& rows, const QString& cols,
                          const QString& tableAttrs, const QString& cellAttrs, const QString& caption,
                          const QLocale& locale) {
    EsitoTabella esito{{}, base};
    const auto r = conteggioTabella(rows, locale);
    if (!r) {
        esito.messaggio = QStringLiteral("Please specify a positive integer for the number of table rows.");
        return esito;
    }
    const auto c = conteggioTabella(cols, locale);
    if (!c) {
        esito.messaggio = QStringLiteral("Please specify a positive integer for the number of table columns.");
        return esito;
    }
    esito.parametri.NumRows = *r;
    esito.parametri.NumCols = *c;
    // An emptied field keeps the default.
    if (!tableAttrs.isEmpty())
        esito.parametri.TableAttrs = tableAttrs;
    if (!cellAttrs.isEmpty())
        esito.parametri.CellAttrs = cellAttrs;
    if (!caption.isEmpty())
        esito.parametri.Caption = caption;
    return esito;
}

// `Frm` receives the command when OK is pressed, so it must outlive the dialog.
InsertTableDlg::InsertTableDlg(EditorHtml* Frm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Frm_(Frm) {
    setWindowTitle(QStringLiteral("Insert Table"));
    setModal(true);
    auto* griglia = new QGridLayout;
    const auto campo = [&](int riga, const QString& etichetta, const QString& valore, const char* nome) {
        auto* e = new QLineEdit(valore, this);
        e->setObjectName(QString::fromLatin1(nome));
        auto* l = new QLabel(etichetta, this);
        // The buddy makes the label's Alt key move the focus to its field.
        l->setBuddy(e);
        griglia->addWidget(l, riga, 0);
        griglia->addWidget(e, riga, 1);
        return e;
    };
    Rows = campo(0, QStringLiteral("Number of &rows:"), QString::number(parametri_.NumRows), "Rows");
    Cols = campo(1, QStringLiteral("Number of &columns:"), QString::number(parametri_.NumCols), "Cols");
    TableAttrs = campo(2, QStringLiteral("&Table Tag Attributes:"), parametri_.TableAttrs, "TableAttrs");
    CellAttrs = campo(3, QStringLiteral("C&ell Tag Attributes:"), parametri_.CellAttrs, "CellAttrs");
    TableCaption = campo(4, QStringLiteral("C&aption:"), parametri_.Caption, "TableCaption");
    OkCmd = new QPushButton(QStringLiteral("OK"), this);
    OkCmd->setDefault(true);
    CancelCmd = new QPushButton(QStringLiteral("Cancel"), this);
    auto* pulsanti = new QVBoxLayout;
    pulsanti->addWidget(OkCmd);
    pulsanti->addWidget(CancelCmd);
    pulsanti->addStretch();
    auto* tutto = new QHBoxLayout(this);
    tutto->addLayout(griglia);
    tutto->addLayout(pulsanti);
    // Fixed only now, because the size hint depends on the finished layout.
    setFixedSize(sizeHint());
    connect(OkCmd, &QPushButton::clicked, this, &InsertTableDlg::OkCmd_Click);
    connect(CancelCmd, &QPushButton::clicked, this, &QDialog::reject);
}

void InsertTableDlg::OkCmd_Click() {
    const EsitoTabella esito = leggeTabella(parametri_, Rows->text(), Cols->text(), TableAttrs->text(),
                                            CellAttrs->text(), TableCaption->text());
    // A bad count leaves the dialog open with the typed text, ready to be corrected.
    if (!esito.messaggio.isEmpty()) {
        platform::dialogs().message(esito.messaggio, {}, platform::Buttons::Ok, platform::Icon::Critical);
        return;
    }
    Frm_->ExecCommand(InserisciTabella, SenzaDomande, QVariant::fromValue(esito.parametri));
    accept();
}

} // namespace sinopel
