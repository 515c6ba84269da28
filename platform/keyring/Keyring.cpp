#include "platform/keyring/Keyring.h"

#include "platform/Settings.h"

#include <QEventLoop>
#include <QtDebug>
#include <qt6keychain/keychain.h>

namespace platform {
namespace {

const QString Service = QStringLiteral("Vorelta");

// Jobs of the keyring answer through the event loop; each waits for its own answer.
void runJob(QKeychain::Job& job) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false); // a plain file is no keyring
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

class KeyringStore final : public SecretStore {
public:
    std::optional<QString> read(const QString& key) override {
        QKeychain::ReadPasswordJob job(Service);
        job.setKey(key);
        runJob(job);
        if (job.error() != QKeychain::NoError)
            return std::nullopt;
        return job.textData();
    }
    bool write(const QString& key, const QString& secret) override {
        QKeychain::WritePasswordJob job(Service);
        job.setKey(key);
        job.setTextData(secret);
        runJob(job);
        return job.error() == QKeychain::NoError;
    }
    void remove(const QString& key) override {
        QKeychain::DeletePasswordJob job(Service);
        job.setKey(key);
        runJob(job);
    }
};

SecretStore* installed = nullptr;

} // namespace

SecretStore& secretStore() {
    static KeyringStore keyring;
    return installed ? *installed : keyring;
}

void installSecretStore(SecretStore* store) {
    installed = store;
}

QString settingSecret(const QString& app, const QString& section, const QString& key, const QString& storeKey) {
    const QString legacy = Settings::get(app, section, key);
    if (legacy.isEmpty())
        return secretStore().read(storeKey).value_or(QString());
    // The value in the settings is the one set last: it replaces what the keyring kept.
    if (secretStore().write(storeKey, legacy))
        Settings::remove(app, section, key);
    else
        qWarning("no keyring: %s/%s stays in the settings file, readable by its owner only", qUtf8Printable(section),
                 qUtf8Printable(key));
    return legacy;
}

} // namespace platform
