/*
 * Hashes passwords together with a list of bound values and checks them again. Both directions
 * build their bytes through materiale, so a check succeeds only with the same password and the
 * same values in the same order. The UT functions are this pair with the list made by vincoliUt.
 */
#include "Globale/Cripta.h"

#include <QByteArray>
#include <sodium.h>
#include <stdexcept>

namespace quendal {

namespace {

void avviaSodium() {
    // sodium_init gives 1 when the library is already started, so only a negative result is a
    // failure and repeated calls are fine.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
}

// Each bound value is length-prefixed so that no two different lists give the same bytes.
QByteArray materiale(const QString& password, const QStringList& vincoli) {
    // Password "ab" with the list "UT", "X" gives "2:UT1:X2:ab"; the lengths count UTF-8 bytes,
    // not characters.
    QByteArray out;
    for (const QString& v : vincoli) {
        const QByteArray b = v.toUtf8();
        out += QByteArray::number(b.size()) + ':' + b;
    }
    const QByteArray pw = password.toUtf8();
    return out + QByteArray::number(pw.size()) + ':' + pw;
}

QStringList vincoliUt(const QString& utente, int livello, bool amministratore) {
    // The leading "UT" keeps these hashes apart from the menu rights, whose list begins with
    // "MENU". Changing the order or form of a value here makes every stored Pw fail.
    return {QStringLiteral("UT"), utente.toUpper(), QString::number(livello),
            amministratore ? QStringLiteral("1") : QString()};
}

CostoHash& costo() {
    static CostoHash c = CostoHash::Interattivo;
    return c;
}

} // namespace

void ImpostaCostoHash(CostoHash c) {
    costo() = c;
}

CostoHash CostoHashCorrente() {
    return costo();
}

QString HashPassword(const QString& password, const QStringList& vincoli) {
    avviaSodium();
    const QByteArray m = materiale(password, vincoli);
    // The text holds a fresh random salt, so two hashes of one password differ: check them with
    // VerificaPassword, not by comparing.
    char out[crypto_pwhash_STRBYTES];
    const bool minimo = costo() == CostoHash::Minimo;
    if (crypto_pwhash_str(out, m.constData(), static_cast<unsigned long long>(m.size()),
                          minimo ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimo ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("crypto_pwhash_str: out of memory");
    return QString::fromLatin1(out);
}

bool VerificaPassword(const QString& hash, const QString& password, const QStringList& vincoli) {
    avviaSodium();
    const QByteArray h = hash.trimmed().toLatin1();
    // crypto_pwhash_STRBYTES counts the closing zero, so a text of that length or more cannot be a
    // hash.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray m = materiale(password, vincoli);
    return crypto_pwhash_str_verify(h.constData(), m.constData(), static_cast<unsigned long long>(m.size())) == 0;
}

QString CriptaUt(const QString& utente, const QString& password, int livello, bool amministratore) {
    return HashPassword(password, vincoliUt(utente, livello, amministratore));
}

std::optional<UtenteVerificato> VerificaUt(const QString& utente, const QString& password, const QString& pw,
                                           const QString& dir, const QString& am) {
    bool ok = false;
    const int livello = dir.trimmed().toInt(&ok);
    // The level is bound as a number, so "099" checks as 99; text that is no number is refused
    // before the slow hash runs.
    if (!ok)
        return std::nullopt;
    const QString mark = am.trimmed();
    // Only empty and "1" have a bound form; "0" is refused, not read as "no".
    if (!mark.isEmpty() && mark != QStringLiteral("1"))
        return std::nullopt;
    if (!VerificaPassword(pw, password, vincoliUt(utente, livello, !mark.isEmpty())))
        return std::nullopt;
    return UtenteVerificato{livello, !mark.isEmpty()};
}

} // namespace quendal
