#include "Mpu/PrinterFonts.h"

#include "platform/Dialogs.h"

#include <QFontDatabase>
#include <array>
#include <stdexcept>

namespace tamrisk {

namespace {

struct Twin {
    const char* windowsName;
    const char* freeName;
};

const std::array<Twin, 6> Twins = {{{"Courier New", "Liberation Mono"},
                                    {"Courier", "Liberation Mono"},
                                    {"Arial", "Liberation Sans"},
                                    {"Arial Narrow", "Liberation Sans Narrow"},
                                    {"Times New Roman", "Liberation Serif"},
                                    {"Helvetica", "Liberation Sans"}}};

} // namespace

QString freeFamily(const QString& name) {
    for (const Twin& t : Twins)
        if (name.compare(QLatin1String(t.windowsName), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(t.freeName);
    return name;
}

QStringList fontStampante() {
    QStringList all = QFontDatabase::families();
    for (const char* nome : {"Arial", "Arial Narrow", "Courier New", "Times New Roman"}) {
        const QString n = QString::fromLatin1(nome);
        if (!all.contains(n) && fontInstalled(n))
            all.prepend(n);
    }
    if (all.size() > 2000) {
        platform::dialogs().message(QStringLiteral("troppi fonts installati"));
        all = all.mid(0, 2000);
    }
    return all;
}

bool fontInstalled(const QString& name) {
    const QString wanted = freeFamily(name);
    const QStringList families = QFontDatabase::families();
    for (const QString& f : families)
        if (f.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

double pitchPointSize(int cpi) {
    // A Courier-metric glyph is 0.6 em wide: cpi characters per inch need 72 / (0.6 * cpi) points.
    if (cpi == 10 || cpi == 12 || cpi == 17)
        return 120.0 / cpi;
    return 0;
}

namespace {

struct PaletteEntry {
    QRgb rgb;
    const char* name;
};

const std::array<PaletteEntry, 16> Palette = {{{qRgb(0, 0, 0), "nero"},
                                               {qRgb(0, 0, 128), "blu"},
                                               {qRgb(0, 128, 0), "verde"},
                                               {qRgb(0, 128, 128), "verde acqua"},
                                               {qRgb(128, 0, 0), "bordeaux"},
                                               {qRgb(128, 0, 128), "viola"},
                                               {qRgb(128, 128, 0), "verde oliva"},
                                               {qRgb(192, 192, 192), "grigio chiaro"},
                                               {qRgb(128, 128, 128), "grigio"},
                                               {qRgb(0, 0, 255), "azzurro"},
                                               {qRgb(0, 255, 0), "verde chiaro"},
                                               {qRgb(0, 255, 255), "celeste"},
                                               {qRgb(255, 0, 0), "rosso"},
                                               {qRgb(255, 0, 255), "fucsia"},
                                               {qRgb(255, 255, 0), "giallo"},
                                               {qRgb(255, 255, 255), "bianco"}}};

const PaletteEntry& paletteEntry(int index) {
    if (index < 0 || index > 15)
        throw std::out_of_range("Subscript out of range");
    return Palette[static_cast<size_t>(index)];
}

} // namespace

QColor paletteColour(int index) {
    return QColor(paletteEntry(index).rgb);
}

QString paletteName(int index) {
    return QString::fromUtf8(paletteEntry(index).name);
}

} // namespace tamrisk
