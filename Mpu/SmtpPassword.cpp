#include "Mpu/SmtpPassword.h"

#include "platform/Dialogs.h"
#include "platform/Settings.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace tamrisk {
namespace {

const QString Service = QStringLiteral("Vorelta");
const QString Key = QStringLiteral("Mail/SmtpPassword");

// Jobs of the keyring answer through the event loop; each waits for its own answer.
void runJob(QKeychain::Job& job) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false); // a plain file is no keyring
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

class KeyringStore final : public PasswordStore {
public:
    std::optional<QString> read() override {
        QKeychain::ReadPasswordJob job(Service);
        job.setKey(Key);
        runJob(job);
        if (job.error() != QKeychain::NoError)
            return std::nullopt;
        return job.textData();
    }
    bool write(const QString& password) override {
        QKeychain::WritePasswordJob job(Service);
        job.setKey(Key);
        job.setTextData(password);
        runJob(job);
        return job.error() == QKeychain::NoError;
    }
    void remove() override {
        QKeychain::DeletePasswordJob job(Service);
        job.setKey(Key);
        runJob(job);
    }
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
