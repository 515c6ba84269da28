#pragma once
// File encryption of the backups: libsodium's secretstream (XChaCha20-Poly1305) keyed by Argon2id from the user's
// password. The file carries its salt and the Argon2id costs; every chunk is authenticated and the last one is
// marked, so a changed or cut file never decrypts.
//
// The header ends with a check value keyed by the password and a checksum of the whole header, so that a wrong
// password is known before any data is read, and a damaged header is not taken for a wrong password. Files of the
// first format (without them) still decrypt; a wrong password and damage to their first chunk cannot be told apart.

#include <QString>
#include <functional>

namespace orlevant {

enum class CipherResult {
    Ok,
    WrongPassword,
    Damaged,
    WrongPasswordOrDamaged, // a file of the first format whose first chunk does not open
    FileError,
};

using Percent = std::function<void(int)>;

// True when the file begins as an encrypted backup does.
bool isEncrypted(const QString& path);

// `source` encrypted into `target` (replaced). False, with no target left, on any failure.
bool encryptFile(const QString& source, const QString& target, const QString& password, const Percent& progress = {});

// `source` decrypted into `target`; on failure nothing is left at `target`.
CipherResult decryptFile(const QString& source, const QString& target, const QString& password,
                         const Percent& progress = {});

} // namespace orlevant
