#include "platform/ChosenPrinter.h"

#include "platform/Settings.h"

namespace platform {

namespace {
const QString kApp = QStringLiteral("vorelta");
const QString kSection = QStringLiteral("print");
const QString kKey = QStringLiteral("defprinter");
} // namespace

QString chosenPrinter() {
    return Settings::get(kApp, kSection, kKey);
}

void saveChosenPrinter(const QString& name) {
    Settings::save(kApp, kSection, kKey, name);
}

} // namespace platform
