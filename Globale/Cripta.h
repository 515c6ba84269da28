#pragma once
// Passwords are kept only as salted slow hashes (Argon2id through libsodium's crypto_pwhash_str), never in a form
// that gives them back. A hash can be bound to other values (a user's name, rights level, administrator mark, menu
// rights): it then verifies only while those values are unchanged, so editing a stored level or right in the table
// or the file makes the login fail instead of granting it. Whoever can write the table can still delete users; the
// binding only keeps an edited value from being accepted.
//
// Table UT keeps, per user: Ut the name, Pw = CriptaUt(name, password, level, administrator), Dir the level as text
// ("99", "50", "30") and am "1" for the administrator, empty for the others. Dir and am are readable as they are;
// they count only once VerificaUt has checked them together with the password.

#include <QString>
#include <QStringList>
#include <optional>

namespace quendal {

// The work a new hash costs. The program hashes at the interactive cost; tests lower it to the least libsodium
// allows, since a hash records its own cost and verifies at that cost whatever the setting.
enum class CostoHash { Interattivo, Minimo };
void ImpostaCostoHash(CostoHash costo);
CostoHash CostoHashCorrente();

// Throws std::runtime_error when libsodium cannot give the memory the hash needs.
QString HashPassword(const QString& password, const QStringList& vincoli = {});
// False for an empty or malformed hash as well as for a wrong password or changed bound values.
bool VerificaPassword(const QString& hash, const QString& password, const QStringList& vincoli = {});

// Pw of a UT row. The name is bound without regard to case, as UT finds rows by it.
QString CriptaUt(const QString& utente, const QString& password, int livello, bool amministratore);

struct UtenteVerificato {
    int livello = 0;
    bool amministratore = false;
};
// The row's level and administrator mark when `password` is the user's and neither value was changed since Pw was
// written; nothing otherwise.
std::optional<UtenteVerificato> VerificaUt(const QString& utente, const QString& password, const QString& pw,
                                           const QString& dir, const QString& am);

} // namespace quendal
