#include "Corvasto/Connection.h"
#include "Corvasto/ConnectionInternal.h"

#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <set>
#include <sodium/crypto_auth_hmacsha256.h>
#include <sodium/utils.h>
#include <utility>

namespace corvasto {

using detail::keyMark;
using detail::readFirstBytes;

namespace {
bool mostlyText(const QByteArray& head) {
    if (head.isEmpty())
        return false;
    int printable = 0;
    for (char ch : head) {
        const auto c = static_cast<unsigned char>(ch);
        printable += (c >= 0x20 && c < 0x7f) || c == '\n' || c == '\r' || c == '\t' || c >= 0xc0 ? 1 : 0;
    }
    return printable * 10 >= head.size() * 9;
}

// PBKDF2 with HMAC-SHA1, as SQLCipher derives its keys.
QByteArray pbkdf2Sha1(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha1, password);
    QByteArray out;
    for (quint32 block = 1; out.size() < length; ++block) {
        const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        mac.reset();
        mac.addData(salt);
        mac.addData(index, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype k = 0; k < t.size(); ++k)
                t[k] = char(t[k] ^ u[k]);
        }
        out += t;
    }
    return out.left(length);
}

// The keyed files each key has opened in this program (keys hashed as keyMark hashes them).
std::set<std::pair<QString, QByteArray>>& openedWith() {
    static std::set<std::pair<QString, QByteArray>> s;
    return s;
}

bool keyOpensFirstPage(const QByteArray& page, const QString& key);

// True when the key authenticates now the first page of another file of the folder that it has opened before: a
// company's files share one key, so the key is right for the company.
bool keyOfTheFolder(const QString& path, const QString& key) {
    const QFileInfo file(path);
    const QByteArray mark = keyMark(key);
    for (const auto& [other, m] : openedWith())
        if (m == mark && other != file.absoluteFilePath() && QFileInfo(other).absolutePath() == file.absolutePath() &&
            keyOpensFirstPage(readFirstBytes(other, 1024), key))
            return true;
    return false;
}

// The key SQLCipher authenticates a keyed file's pages with, from the passphrase and the file's salt: the cipher key
// by 64,000 rounds of PBKDF2 over the salt, the HMAC key by 2 rounds over the cipher key with the salt masked by 0x3a.
QByteArray pageMacKey(const QByteArray& salt, const QString& key) {
    QByteArray bytes = key.toUtf8();
    QByteArray cipherKey = pbkdf2Sha1(bytes, salt, 64000, 32);
    sodium_memzero(bytes.data(), size_t(bytes.size()));
    const auto wiped = qScopeGuard([&] { sodium_memzero(cipherKey.data(), size_t(cipherKey.size())); });
    QByteArray macSalt = salt;
    for (char& c : macSalt)
        c = char(c ^ 0x3a);
    return pbkdf2Sha1(cipherKey, macSalt, 2, 32);
}

// SQLCipher's pages here: 1024 bytes; page 1 begins with the 16-byte salt; the last 48 bytes of a page hold its
// 16-byte IV, then the HMAC-SHA1 of the page (from the salt's end on page 1) through the IV, followed by its number
// (4 bytes, little-endian).
bool pageAuthenticates(const QByteArray& page, quint32 number, const QByteArray& macKey) {
    constexpr int Page = 1024, Salt = 16, Mac = 20, MacAt = Page - 48 + 16;
    if (page.size() < Page)
        return false;
    const int from = number == 1 ? Salt : 0;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha1, macKey);
    mac.addData(page.constData() + from, MacAt - from);
    const char le[4] = {char(number & 0xff), char((number >> 8) & 0xff), char((number >> 16) & 0xff),
                        char(number >> 24)};
    mac.addData(le, 4);
    return mac.result() == page.mid(MacAt, Mac);
}

bool keyOpensFirstPage(const QByteArray& page, const QString& key) {
    if (page.size() < 1024 || key.isEmpty())
        return false;
    return pageAuthenticates(page, 1, pageMacKey(page.left(16), key));
}
} // namespace

void detail::keyProven(const QString& path, const QString& key) {
    openedWith().insert({QFileInfo(path).absoluteFilePath(), keyMark(key)});
}

// The key as an idle connection keeps it: hashed with a secret made at random for this run of the program.
QByteArray detail::keyMark(const QString& key) {
    if (key.isEmpty())
        return {};
    static const QByteArray secret = [] {
        QByteArray b(32, '\0');
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(b.data()), 8);
        return b;
    }();
    // Through a state on the stack, wiped with the key's bytes: no hashing buffer keeps the key once freed.
    QByteArray bytes = key.toUtf8();
    crypto_auth_hmacsha256_state state;
    QByteArray mark(crypto_auth_hmacsha256_BYTES, '\0');
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(secret.constData()),
                                size_t(secret.size()));
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(bytes.constData()),
                                  size_t(bytes.size()));
    crypto_auth_hmacsha256_final(&state, reinterpret_cast<unsigned char*>(mark.data()));
    sodium_memzero(&state, sizeof state);
    sodium_memzero(bytes.data(), size_t(bytes.size()));
    return mark;
}

DbError whyNotOpened(const QString& path, const QString& key, const DbError& engine) {
    const int n = engine.number();
    if (n != err::WrongPassword && n != err::Unrecognised && n != err::Damaged)
        return engine;
    const qint64 size = QFileInfo(path).size();
    // Not through a descriptor of its own: closing it would drop the locks this program holds on the file.
    const QByteArray pages = readFirstBytes(path, 2048);
    const QByteArray head = pages.left(1024), second = pages.mid(1024);
    auto named = [&](int number, const QString& text) {
        return DbError(number, text.arg(QFileInfo(path).absoluteFilePath()), engine.statement(), engine.site());
    };
    const QString damaged = QStringLiteral("Il file '%1' è danneggiato: non può essere aperto.");
    if (size == 0)
        return named(err::Unrecognised, QStringLiteral("Il file '%1' è vuoto: non contiene un archivio."));
    if (head.startsWith(QByteArray("SQLite format 3", 16)))
        return named(err::Damaged, damaged);
    if (mostlyText(head))
        return named(err::Unrecognised, QStringLiteral("Il file '%1' non è un archivio di questo programma."));
    // A keyed file is whole pages behind a random salt: anything else was cut or overwritten, whatever the key.
    const bool zeroSalt = head.size() >= 16 && head.left(16) == QByteArray(16, '\0');
    if (size < 1024 || size % 1024 != 0 || zeroSalt)
        return named(err::Damaged, QStringLiteral("Il file '%1' è danneggiato o incompleto: non può essere aperto."));
    if (!key.isEmpty()) {
        // The first page authenticated with the key: the key is right, the rest of the file is not. The second one:
        // the key is right, the first page is what was hurt.
        const QByteArray macKey = pageMacKey(head.left(16), key);
        if (pageAuthenticates(head, 1, macKey) || pageAuthenticates(second, 2, macKey))
            return named(err::Damaged, damaged);
        // The company's key, which opens its other files, does not open this one: another file, or one hurt.
        if (keyOfTheFolder(path, key))
            return named(err::Damaged, QStringLiteral("Il file '%1' è danneggiato o non è un archivio di questa "
                                                      "ditta: non può essere aperto."));
    }
    // Another password, or a file hurt where no page tells it (its salt, from which the keys come, or every page
    // looked at): the two read alike.
    if (!key.isEmpty() || n == err::WrongPassword)
        return named(err::WrongPassword,
                     QStringLiteral("Password non valida, oppure il file '%1' è danneggiato: non può essere aperto."));
    return named(err::Unrecognised, QStringLiteral("Il file '%1' non è un archivio di questo programma."));
}

} // namespace corvasto
