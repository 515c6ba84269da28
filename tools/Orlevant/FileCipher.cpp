/*
 * Encrypts a file chunk by chunk under a key derived from a password, and decrypts it again. Both
 * directions build the same chain: salt and costs give a master key, which in the current format
 * gives one subkey for the stream and one for the header check. The header is written first and
 * holds all that decryption needs besides the password. Output goes through a QSaveFile, so the
 * target appears only at the commit, after the last chunk has gone through.
 */
#include "tools/Orlevant/FileCipher.h"

#include <QFile>
#include <QSaveFile>
#include <array>
#include <cstring>
#include <memory>
#include <sodium.h>
#include <vector>

namespace orlevant {
namespace {

constexpr char kMagic1[8] = {'V', 'R', 'B', 'K', 'C', 'R', '0', '1'}; // first format: no header check
constexpr char kMagic[8] = {'V', 'R', 'B', 'K', 'C', 'R', '0', '2'};
constexpr size_t kFamily = 6; // "VRBKCR": the formats' common start
// Part of the file format: each full chunk takes 65536 + 17 = 65553 bytes on disk, and decryption
// cuts the file at exactly those steps. Another size would make existing files unreadable.
constexpr size_t kChunk = 64 * 1024;
constexpr size_t kSalt = crypto_pwhash_SALTBYTES;
constexpr size_t kHeader = crypto_secretstream_xchacha20poly1305_HEADERBYTES;
constexpr size_t kPrefix = sizeof(kMagic) + kSalt + 8 + 8; // magic, salt, costs: authenticated with every chunk
constexpr size_t kKey = crypto_secretstream_xchacha20poly1305_KEYBYTES;
constexpr size_t kCheck = 32; // keyed hash of prefix and stream header
constexpr size_t kSum = 32;   // plain hash of everything before it
// Offsets in the current format: magic 0, salt 8, costs 24 and 32, stream header 40, check 64, sum
// 96, data from 128. In the first format the data starts at 64.
constexpr size_t kFullHeader = kPrefix + kHeader + kCheck + kSum;
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES] = {'V', 'R', 'B', 'K', 'C', 'R', '0', '2'};

static_assert(kKey == crypto_kdf_KEYBYTES && kCheck >= crypto_generichash_KEYBYTES_MIN);

// Little-endian whatever the machine, so files move between platforms: 0x0102 is stored as 02 01
// followed by six zero bytes.
void putU64(unsigned char* p, quint64 v) {
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}
quint64 getU64(const unsigned char* p) {
    quint64 v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// Key material stays in locked memory and is wiped when it goes.
class Key {
public:
    // Locking keeps the bytes out of the swap file; sodium_munlock overwrites them with zeros
    // before it unlocks. Copies are forbidden because a copy would escape both.
    Key() { sodium_mlock(bytes.data(), bytes.size()); }
    ~Key() { sodium_munlock(bytes.data(), bytes.size()); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    // The same password, salt and costs give the same key, which is how decryption finds it again.
    // False means the derivation could not run, for instance for lack of memory; it says nothing
    // about the password being right.
    bool derive(const QString& password, const unsigned char* salt, quint64 ops, quint64 mem) {
        QByteArray pw = password.toUtf8();
        const bool ok = crypto_pwhash(bytes.data(), bytes.size(), pw.constData(), static_cast<size_t>(pw.size()), salt,
                                      ops, static_cast<size_t>(mem), crypto_pwhash_ALG_ARGON2ID13) == 0;
        sodium_memzero(pw.data(), static_cast<size_t>(pw.size()));
        return ok;
    }
    // A key of its own for each use, from this one.
    void subkey(Key& out, quint64 id) const {
        crypto_kdf_derive_from_key(out.bytes.data(), out.bytes.size(), id, kKdfContext, bytes.data());
    }
    std::array<unsigned char, kKey> bytes{};
};

// The stream key and the header check of the current format, from the password's key.
struct Keys {
    Key stream, check;
    explicit Keys(const Key& master) {
        // The numbers 1 and 2 belong to the format: swapped or changed, they give other keys and
        // existing files no longer open.
        master.subkey(stream, 1);
        master.subkey(check, 2);
    }
};

void headerCheck(unsigned char* out, const unsigned char* header, const Key& check) {
    crypto_generichash(out, kCheck, header, kPrefix + kHeader, check.bytes.data(), check.bytes.size());
}

// Needs no key, so it can be verified before the password is used. It also covers the check value,
// which must therefore be in place first.
void headerSum(unsigned char* out, const unsigned char* header) {
    crypto_generichash(out, kSum, header, kPrefix + kHeader + kCheck, nullptr, 0);
}

bool readFull(QFile& f, unsigned char* p, qint64 n) {
    return f.read(reinterpret_cast<char*>(p), n) == n;
}

// Rounded down: 65536 of 200000 gives 32. An empty file gives 0 and avoids the division by zero.
int percentOf(qint64 done, qint64 total) {
    return total <= 0 ? 0 : static_cast<int>(done * 100 / total);
}

// Costs come from the file: kept within what libsodium calls sensitive, so a forged file cannot ask for unbounded
// memory or time.
bool costsInRange(quint64 ops, quint64 mem) {
    return ops >= crypto_pwhash_OPSLIMIT_MIN && ops <= crypto_pwhash_OPSLIMIT_SENSITIVE &&
           mem >= crypto_pwhash_MEMLIMIT_MIN && mem <= crypto_pwhash_MEMLIMIT_SENSITIVE;
}

} // namespace

bool isEncrypted(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Compares the six letters both formats share. A shorter file, or one that cannot be opened,
    // counts as not encrypted.
    return f.read(kFamily) == QByteArray(kMagic, kFamily);
}

bool encryptFile(const QString& source, const QString& target, const QString& password, const Percent& progress) {
    if (sodium_init() < 0 || password.isEmpty())
        return false;
    QFile in(source);
    // Any return before the commit discards the temporary file behind this object.
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;

    unsigned char header[kFullHeader];
    std::memcpy(header, kMagic, sizeof(kMagic));
    unsigned char* salt = header + sizeof(kMagic);
    // A fresh salt for each file: the same password gives a different key every time.
    randombytes_buf(salt, kSalt);
    const quint64 ops = crypto_pwhash_OPSLIMIT_INTERACTIVE, mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    putU64(salt + kSalt, ops);
    putU64(salt + kSalt + 8, mem);

    Key master;
    if (!master.derive(password, salt, ops, mem))
        return false;
    const Keys keys(master);
    crypto_secretstream_xchacha20poly1305_state state;
    // This call writes the stream header into the buffer. The check covers it and the sum covers
    // both, so these three steps must keep their order.
    crypto_secretstream_xchacha20poly1305_init_push(&state, header + kPrefix, keys.stream.bytes.data());
    headerCheck(header + kPrefix + kHeader, header, keys.check);
    headerSum(header + kPrefix + kHeader + kCheck, header);
    if (out.write(reinterpret_cast<const char*>(header), kFullHeader) != static_cast<qint64>(kFullHeader))
        return false;

    const qint64 total = in.size();
    qint64 done = 0;
    std::vector<unsigned char> plain(kChunk), cipher(kChunk + crypto_secretstream_xchacha20poly1305_ABYTES);
    for (;;) {
        const qint64 n = in.read(reinterpret_cast<char*>(plain.data()), kChunk);
        if (n < 0)
            return false;
        done += n;
        // Exactly one chunk carries the final tag. An empty source still yields one, with no data,
        // and a source of exactly 65536 bytes yields one full final chunk with no empty one after
        // it. 200000 bytes make four chunks, the last of 3392.
        const bool last = in.atEnd() || done >= total;
        const unsigned char tag = last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0;
        unsigned long long written = 0;
        // The prefix goes in as additional data: it is not encrypted, but altering the salt or the
        // costs makes every chunk fail. Decryption has to pass the same bytes.
        crypto_secretstream_xchacha20poly1305_push(&state, cipher.data(), &written, plain.data(),
                                                   static_cast<unsigned long long>(n), header, kPrefix, tag);
        if (out.write(reinterpret_cast<const char*>(cipher.data()), static_cast<qint64>(written)) !=
            static_cast<qint64>(written))
            return false;
        if (progress)
            progress(percentOf(done, total));
        if (last)
            break;
    }
    sodium_memzero(plain.data(), plain.size());
    return out.commit();
}

CipherResult decryptFile(const QString& source, const QString& target, const QString& password,
                         const Percent& progress) {
    if (sodium_init() < 0)
        return CipherResult::FileError;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return CipherResult::FileError;
    unsigned char header[kFullHeader];
    // These 64 bytes are laid out alike in both formats; the magic then tells whether 64 more
    // follow.
    if (!readFull(in, header, kPrefix + kHeader))
        return CipherResult::Damaged;
    const bool first = std::memcmp(header, kMagic1, sizeof(kMagic1)) == 0;
    if (!first && std::memcmp(header, kMagic, sizeof(kMagic)) != 0)
        return CipherResult::Damaged;
    if (!first) {
        // The checksum tells a damaged header from a wrong password before the password is tried.
        unsigned char sum[kSum];
        if (!readFull(in, header + kPrefix + kHeader, kCheck + kSum))
            return CipherResult::Damaged;
        headerSum(sum, header);
        if (sodium_memcmp(sum, header + kPrefix + kHeader + kCheck, kSum) != 0)
            return CipherResult::Damaged;
    }
    const unsigned char* salt = header + sizeof(kMagic);
    // The costs must be checked before the derivation, which would spend the time and memory they
    // ask for.
    const quint64 ops = getU64(salt + kSalt), mem = getU64(salt + kSalt + 8);
    if (!costsInRange(ops, mem))
        return CipherResult::Damaged;

    Key master;
    if (!master.derive(password, salt, ops, mem))
        return CipherResult::FileError;
    // The first format keys the stream with the password's key directly; the current one replaces
    // this pointer with the stream subkey. The subkeys are held outside the block below so that
    // the pointer stays valid.
    const unsigned char* streamKey = master.bytes.data();
    std::unique_ptr<Keys> keys;
    if (!first) {
        keys = std::make_unique<Keys>(master);
        unsigned char check[kCheck];
        headerCheck(check, header, keys->check);
        // The sum has already matched, so a difference here points to the password and not to
        // damage.
        if (sodium_memcmp(check, header + kPrefix + kHeader, kCheck) != 0)
            return CipherResult::WrongPassword;
        streamKey = keys->stream.bytes.data();
    }
    crypto_secretstream_xchacha20poly1305_state state;
    if (crypto_secretstream_xchacha20poly1305_init_pull(&state, header + kPrefix, streamKey) != 0)
        return CipherResult::Damaged;

    // Opened only now, so that a wrong password on the current format ends before any output is
    // begun.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return CipherResult::FileError;
    const qint64 total = in.size();
    std::vector<unsigned char> cipher(kChunk + crypto_secretstream_xchacha20poly1305_ABYTES), plain(kChunk);
    bool firstChunk = true;
    for (;;) {
        const qint64 n = in.read(reinterpret_cast<char*>(cipher.data()), static_cast<qint64>(cipher.size()));
        if (n <= 0) {
            out.cancelWriting();
            return n < 0 ? CipherResult::FileError : CipherResult::Damaged; // ended before the final chunk
        }
        unsigned long long got = 0;
        unsigned char tag = 0;
        // A chunk's data is handed out only after its tag has been verified, so nothing unverified
        // is written.
        if (crypto_secretstream_xchacha20poly1305_pull(&state, plain.data(), &got, &tag, cipher.data(),
                                                       static_cast<unsigned long long>(n), header, kPrefix) != 0) {
            out.cancelWriting();
            // Past a proven key every failure is damage; the first format proves the key only with its first chunk.
            return first && firstChunk ? CipherResult::WrongPasswordOrDamaged : CipherResult::Damaged;
        }
        firstChunk = false;
        if (out.write(reinterpret_cast<const char*>(plain.data()), static_cast<qint64>(got)) !=
            static_cast<qint64>(got)) {
            out.cancelWriting();
            return CipherResult::FileError;
        }
        if (progress)
            progress(percentOf(in.pos(), total));
        if (tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL) {
            if (!in.atEnd()) { // bytes after the final chunk: not what was written
                out.cancelWriting();
                return CipherResult::Damaged;
            }
            break;
        }
    }
    // The buffer still holds decrypted data of the user's.
    sodium_memzero(plain.data(), plain.size());
    return out.commit() ? CipherResult::Ok : CipherResult::FileError;
}

} // namespace orlevant
