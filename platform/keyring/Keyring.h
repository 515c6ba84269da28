#pragma once
// Secrets of the suite's programs, in the desktop keyring under one key each. Without a keyring nothing is kept:
// a secret is never written to a plain file from here.

#include <QString>
#include <optional>

namespace platform {

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // Nothing when no secret is kept under `key` (or the keyring cannot be reached).
    virtual std::optional<QString> read(const QString& key) = 0;
    // False when the keyring cannot keep it.
    virtual bool write(const QString& key, const QString& secret) = 0;
    virtual void remove(const QString& key) = 0;
};

// The desktop keyring unless a test installed another store; the caller keeps ownership and installs nullptr before
// destroying it.
SecretStore& secretStore();
void installSecretStore(SecretStore* store);

// A secret of the settings store (application, section, key) as a program reads it: a value left there in clear is
// moved to the keyring under `storeKey` and removed from the settings once the keyring holds it; otherwise the one
// the keyring keeps. Empty when there is neither.
QString settingSecret(const QString& app, const QString& section, const QString& key, const QString& storeKey);

} // namespace platform
