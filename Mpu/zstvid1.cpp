/*
 * Shows the rows of a print in a list at a chosen font size and lets the user print, copy or save
 * them. The rows given to the constructor stay in righe_, which the three buttons read, while the
 * list shows them through its own model. A size chosen in the combo goes to applicaDimensione,
 * which changes the font and the cell size together, taking the width from larghezzaColonna.
 * Printing and saving stop without output when the user declines.
 */
#include "Mpu/zstvid1.h"

#include "Mpu/PrintWindows.h"
#include "Mpu/PrinterFonts.h"
#include "Mpu/WindowParts.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/TextCodec.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStringListModel>
#include <QVBoxLayout>
#include <cmath>

namespace tamrisk {
namespace {

const QString Title = QStringLiteral("visualizzazione stampa");

} // namespace

zstvid1::zstvid1(const QStringList& righe, int maxLunghezzaRiga, double secondi, QWidget* parent)
    : QDialog(parent), righe_(righe), maxLunghezzaRiga_(maxLunghezzaRiga) {
    setObjectName(QStringLiteral("zstvid1"));
    setWindowTitle(QStringLiteral("visualizzazione stampa"));
    setSizeGripEnabled(true);

    auto* stampaB = makeButton(QStringLiteral("Stampa"), QStringLiteral("Stampa su carta senza formattazione pagine"),
                               "Command1", this);
    auto* copiaB = makeButton(QStringLiteral("Copia"), QStringLiteral("Copia negli appunti"), "Command3", this);
    auto* salvaB = makeButton(QStringLiteral("Salva"), QStringLiteral("Salva come file di testo"), "Command2", this);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    combo1_->setToolTip(QStringLiteral("Dimensione caratteri video"));
    label1_ = new QLabel(QLocale().toString(secondi), this);
    label1_->setObjectName(QStringLiteral("Label1"));

    model_ = new QStringListModel(righe_, this);
    grid_ = new QListView(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setUniformItemSizes(true); // a print may have hundreds of thousands of rows
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(freeFamily(QStringLiteral("Courier New")));
    // The rows line up only in a fixed pitch; the hint asks for such a font when the family is not
    // installed.
    f.setStyleHint(QFont::Monospace);
    grid_->setFont(f);

    // Sizes 2 to 20 in steps of 1.2, counted in tenths so that 20 is reached exactly.
    for (int tenths = 20; tenths <= 200; tenths += 12)
        combo1_->addItem(QStringLiteral(" ") + QString::number(tenths / 10.0, 'g', 4));
    combo1_->setCurrentIndex(-1);
    // 9 is not among the listed sizes (8 is followed by 9.2), so it is set as text with no entry
    // selected.
    combo1_->setEditText(QStringLiteral("9"));

    auto* top = new QHBoxLayout;
    top->addWidget(stampaB);
    top->addWidget(copiaB);
    top->addWidget(salvaB);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("dim.font"), this));
    top->addWidget(combo1_);
    top->addWidget(label1_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(grid_, 1);

    connect(stampaB, &QPushButton::clicked, this, &zstvid1::stampa);
    connect(copiaB, &QPushButton::clicked, this, &zstvid1::copia);
    connect(salvaB, &QPushButton::clicked, this, &zstvid1::salva);
    connect(combo1_, &QComboBox::activated, this, &zstvid1::applicaDimensione);
    // `activated` comes from the user's choice alone, so the starting size is applied by hand.
    applicaDimensione();
    resize(640, 480);
}

QStringList zstvid1::dimensioni() const {
    QStringList out;
    for (int i = 0; i < combo1_->count(); ++i)
        out << combo1_->itemText(i);
    return out;
}

// Measures blanks, which in a fixed pitch are as wide as any other character: a longest row of 80
// gives the width of 84 blanks, rounded up so that no fraction of a pixel is lost.
int zstvid1::larghezzaColonna() const {
    return static_cast<int>(
        std::ceil(QFontMetricsF(grid_->font()).horizontalAdvance(QString(maxLunghezzaRiga_ + 4, u' '))));
}

void zstvid1::applicaDimensione() {
    bool ok = false;
    const double size = combo1_->currentText().trimmed().toDouble(&ok);
    if (!ok || size <= 0)
        return;
    QFont f = grid_->font();
    f.setPointSizeF(size);
    grid_->setFont(f);
    // Every row as wide as the longest one, so that scrolling sideways moves the whole print.
    grid_->setGridSize(QSize(larghezzaColonna(), static_cast<int>(std::ceil(QFontMetricsF(f).height()))));
    // The old offset was in pixels of the previous size, so the view goes back to the first
    // character.
    grid_->horizontalScrollBar()->setValue(0);
}

void zstvid1::stampa() {
    if (platform::dialogs().message(
            QStringLiteral("Conferma stampa della visualizzazione\n\n(la stampa non sarà formattata, per ottenere "
                           "la stampa impaginata correttamente selezionare 'stampa' nella finestra 'selezione output "
                           "di stampa'"),
            Title, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    platform::WaitCursor wait;
    QPrinter& printer = currentPrinter();
    QPainter p;
    if (!p.begin(&printer)) {
        platform::dialogs().message(QStringLiteral("la stampa verrà annullata"),
                                    QStringLiteral("Stampante non pronta"));
        return;
    }
    QFont f(freeFamily(QStringLiteral("Courier New")));
    f.setPointSizeF(10);
    p.setFont(f);
    // Measured for the printer: screen metrics would not match the pixels in which y and bottom
    // are counted.
    const QFontMetricsF fm(f, &printer);
    const double bottom = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    double y = 0;
    auto line = [&](const QString& text) {
        if (y + fm.height() > bottom) {
            printer.newPage();
            y = 0;
        }
        p.drawText(QPointF(0, y + fm.ascent()), text);
        y += fm.height();
    };
    line(QStringLiteral("stampa ottenuta dalla visualizzazione"));
    for (const QString& r : righe_)
        line(r);
    p.end();
}

// Each row is preceded by a newline, so the rows a and b are copied as an empty line, a and b,
// with no newline at the end.
void zstvid1::copia() {
    platform::WaitCursor wait;
    QString text;
    for (const QString& r : righe_)
        text += u'\n' + r;
    QApplication::clipboard()->setText(text);
}

void zstvid1::salva() {
    platform::FileRequest r;
    r.folder = platform::documentsDir();
    r.filter = QStringLiteral("file di testo (*.txt)");
    r.confirmOverwrite = false; // asked below, in its own words
    const std::optional<QString> chosen = platform::dialogs().saveFile(r);
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = *chosen;
    const QFileInfo info(path);
    // An existing file of zero bytes is replaced without a question. For one with content, any
    // answer but Yes leaves it untouched; the closing 1 preselects No.
    if (info.exists() && info.size() > 0 &&
        platform::dialogs().message(QStringLiteral("Il file ") + path + QStringLiteral(" esiste già : sostituisco"),
                                    Title, platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes)
        return;
    QByteArray bytes;
    for (const QString& riga : righe_)
        bytes += platform::toWindows1252(riga) + "\r\n";
    // Stays empty on success. The wait cursor has a block of its own, so that it is gone before a
    // message is shown.
    QString errore;
    {
        platform::WaitCursor wait;
        errore = platform::writeFile(path, bytes);
    }
    if (!errore.isEmpty()) {
        platform::dialogs().message(errore, Title);
        return;
    }
    platform::dialogs().message(QStringLiteral("Visualizzazione Stampa salvata in ") + path, Title);
}

} // namespace tamrisk
