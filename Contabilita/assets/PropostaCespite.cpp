/*
 * Passes one asset proposal through the program's settings as text, with the amount as its marker:
 * while that is empty, there is nothing to take or drop. Whoever needs the date alone must ask for
 * it before the proposal is taken, because taking it clears the section.
 */
#include "Contabilita/assets/PropostaCespite.h"

#include "platform/Settings.h"

namespace assets {

namespace {

const QString kApp = QStringLiteral("Vorelta");
const QString kSezione = QStringLiteral("Cesp");
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

QString valore(const char* chiave) {
    return platform::Settings::get(kApp, kSezione, QLatin1String(chiave)).trimmed();
}

} // namespace

bool scrivePropostaCespite(const PropostaCespite& p) {
    // Clearing first keeps a save that stops halfway from mixing new fields with those of an older
    // proposal.
    platform::Settings::remove(kApp, kSezione);
    return platform::Settings::save(kApp, kSezione, QStringLiteral("Importo"), p.Importo.toString()) &&
           platform::Settings::save(kApp, kSezione, QStringLiteral("Estremi"), p.Estremi) &&
           platform::Settings::save(kApp, kSezione, QStringLiteral("Note"), p.Note) &&
           platform::Settings::save(kApp, kSezione, QStringLiteral("Dal"), p.Dal.toString(kFormatoData));
}

QDate dataPropostaCespite() {
    const QString dal = valore("Dal");
    const QDate d = QDate::fromString(dal, kFormatoData);
    return d.isValid() ? d : QDate::fromString(dal, Qt::ISODate);
}

std::optional<PropostaCespite> prendePropostaCespite() {
    const QString importo = valore("Importo");
    if (importo.isEmpty())
        return std::nullopt;
    PropostaCespite p;
    // An amount that cannot be read becomes zero, yet the proposal is still used up.
    p.Importo = Money::parse(importo).value_or(Money());
    p.Estremi = valore("Estremi");
    p.Note = valore("Note");
    p.Dal = dataPropostaCespite();
    platform::Settings::remove(kApp, kSezione);
    return p;
}

void scartaPropostaCespite() {
    if (!valore("Importo").isEmpty())
        platform::Settings::remove(kApp, kSezione);
}

} // namespace assets
