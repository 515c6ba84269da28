#include "Mpu/SmtpPassword.h"

#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "platform/keyring/Keyring.h"

namespace tamrisk {
namespace {

const QString Key = QStringLiteral("Mail/SmtpPassword");

class KeyringStore final : public PasswordStore {
public:
    std::optional<QString> read() override { return platform::secretStore().read(Key); }
    bool write(const QString& password) override { return platform::secretStore().write(Key, password); }
    void remove() override { platform::secretStore().remove(Key); }
};

PasswordStore* installed = nullptr;

} // namespace

QString keyringUnavailableText() {
    return QStringLiteral("Portachiavi del desktop non disponibile: la password verrà chiesta a ogni invio");
}

PasswordStore& passwordStore() {
    static KeyringStore keyring;
    return installed ? *installed : keyring;
}

void installPasswordStore(PasswordStore* store) {
    installed = store;
}

std::optional<QString> smtpPassword() {
    const QString app = QStringLiteral("Vorelta"), section = QStringLiteral("Mail"),
                  key = QStringLiteral("SmtpPassword");
    const QString legacy = platform::Settings::get(app, section, key);
    if (!legacy.isEmpty()) {
        // Used for this send either way, but never left in clear: without a keyring the user is told it goes.
        const bool kept = passwordStore().write(legacy);
        platform::Settings::remove(app, section, key);
        if (!kept)
            platform::dialogs().message(keyringUnavailableText(), QStringLiteral("Autenticazione smtp"));
        return legacy;
    }
    if (std::optional<QString> kept = passwordStore().read())
        return kept;
    return platform::dialogs().inputSecret(QStringLiteral("Password del server SMTP"),
                                           QStringLiteral("Autenticazione smtp"));
}

} // namespace tamrisk
