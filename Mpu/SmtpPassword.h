#pragma once
// Where the SMTP password lives: the desktop keyring. Without a keyring nothing is kept and the password is asked
// at each send; it is never written to the settings.

#include <QString>
#include <optional>

namespace tamrisk {

class PasswordStore {
public:
    virtual ~PasswordStore() = default;
    // Nothing when no password is kept (or the keyring cannot be reached).
    virtual std::optional<QString> read() = 0;
    // False when the keyring cannot keep it.
    virtual bool write(const QString& password) = 0;
    virtual void remove() = 0;
};

// The keyring store unless a test installed another; the caller keeps ownership and installs nullptr before
// destroying it.
PasswordStore& passwordStore();
void installPasswordStore(PasswordStore* store);

// What the user is told when the keyring cannot keep the password.
QString keyringUnavailableText();

// The password for a send: the kept one, else asked (nothing when the user cancels). A value left in clear in the
// settings by an older version is moved to the store and removed from the settings (removed also when the store
// cannot keep it, and the user is told).
std::optional<QString> smtpPassword();

} // namespace tamrisk
