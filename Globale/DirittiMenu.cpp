/*
 * Keeps each user's menu rights in a signed INI file and decides which entries are enabled.
 * SalvaDirittiMenu writes the entries with a hash bound to them; VerificaDirittiMenu rebuilds the
 * list from the file and returns the rights only when the hash agrees. Both build that list with
 * vincoli, so a change to its form shuts out the users already saved. DirittoVoce then answers
 * from the rights it is given, and AbilitaUtente applies them to the main window's actions.
 */
#include "Globale/DirittiMenu.h"

#include "Globale/Cripta.h"
#include "Globale/Globale.h"
#include "Globale/MainFrame.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quendal {

namespace {

const QString kSezione = QStringLiteral("password");
const QString kFirma = QStringLiteral("firma");

// The code becomes a file name, so separators, control characters, outer blanks and a leading dot
// are refused; blanks and dots inside it pass.
bool codiceValido(const QString& utente) {
    if (utente.trimmed().isEmpty() || utente != utente.trimmed() || utente.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : utente)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

// The bound form of the rights: keys in capitals, sorted, each with its trimmed value.
QStringList vincoli(const QString& utente, const QMap<QString, QString>& voci) {
    QStringList out{QStringLiteral("MENU"), utente.toUpper()};
    // QMap runs in key order, so the order of the lines in the file does not matter: "rossi" with
    // APREB=1 and APREA=0 gives MENU, ROSSI, APREA=0, APREB=1.
    for (auto it = voci.cbegin(); it != voci.cend(); ++it)
        out << it.key() + QLatin1Char('=') + it.value().trimmed();
    return out;
}

QMap<QString, QString> leggiVoci(const platform::IniFile& ini) {
    QMap<QString, QString> voci;
    for (const QString& k : ini.keys(kSezione)) {
        const QString key = k.toUpper();
        if (!voci.contains(key)) // the first of duplicate keys is the one read
            voci.insert(key, ini.read(kSezione, k));
    }
    return voci;
}

} // namespace

QString CartellaUtenti(Globale& ge) {
    const QString dati = ge.GetDirIni();
    // An empty folder name is a valid answer: UtentiMenu then finds no users and FileUtenteMenu no
    // file.
    if (dati.isEmpty())
        return {};
    return platform::findPath(dati + QStringLiteral("/Utenti"));
}

QStringList UtentiMenu(const QString& cartella) {
    QStringList out;
    if (cartella.isEmpty())
        return out;
    for (const QString& nome : platform::listFiles(cartella, {QStringLiteral("*.ini")})) {
        const QFileInfo f(QDir(cartella).filePath(nome));
        // Files without a signature (left by older installations, named by a password) define no user.
        if (codiceValido(f.completeBaseName()) && platform::IniFile(f.filePath()).hasKey(kFirma, QStringLiteral("pw")))
            out << f.completeBaseName();
    }
    out.sort(Qt::CaseInsensitive);
    return out;
}

QString FileUtenteMenu(const QString& cartella, const QString& utente) {
    if (cartella.isEmpty() || !codiceValido(utente))
        return {};
    const QString path = platform::findPath(cartella + QLatin1Char('/') + utente + QStringLiteral(".ini"));
    // Tested on the resolved path, as that is the one the callers open or delete.
    if (!platform::isInside(path, cartella))
        return {};
    return path;
}

bool SalvaDirittiMenu(const QString& cartella, const QString& utente, const QString& password,
                      const QMap<QString, bool>& voci) {
    const QString path = FileUtenteMenu(cartella, utente);
    if (path.isEmpty() || password.isEmpty())
        return false;
    QMap<QString, QString> scritte;
    for (auto it = voci.cbegin(); it != voci.cend(); ++it)
        scritte.insert(it.key().toUpper(), it.value() ? QStringLiteral("1") : QStringLiteral("0"));
    // Written to a copy first, so that a failure leaves the user's old file whole.
    const QString tmp = path + QStringLiteral(".new");
    // A copy left by an interrupted save could carry entries the new hash does not cover, and the
    // login would then fail.
    QFile::remove(tmp);
    platform::IniFile ini(tmp);
    for (auto it = scritte.cbegin(); it != scritte.cend(); ++it)
        if (!ini.write(kSezione, it.key(), it.value()))
            return false;
    // Bound to scritte, not voci: its capital keys and "1" or "0" values are what leggiVoci reads
    // back at login.
    if (!ini.write(kFirma, QStringLiteral("pw"), HashPassword(password, vincoli(utente, scritte))))
        return false;
    // QFile::rename does not replace an existing file, so the old one has to go first.
    if (QFile::exists(path) && !QFile::remove(path))
        return false;
    return QFile::rename(tmp, path);
}

bool EliminaUtenteMenu(const QString& cartella, const QString& utente) {
    const QString path = FileUtenteMenu(cartella, utente);
    // Also false when there is no file to remove.
    return !path.isEmpty() && QFile::remove(path);
}

std::optional<DirittiMenu> VerificaDirittiMenu(const QString& cartella, const QString& utente,
                                               const QString& password) {
    const QString path = FileUtenteMenu(cartella, utente);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    const platform::IniFile ini(path);
    // Every entry of the section goes into the check, so a new one added by hand or one taken out
    // fails it just as a changed value does.
    const QMap<QString, QString> voci = leggiVoci(ini);
    // The code as the file spells it: the hash was bound to it in capitals, so any spelling verifies.
    if (!VerificaPassword(ini.read(kFirma, QStringLiteral("pw")), password, vincoli(utente, voci)))
        return std::nullopt;
    // With tutte false the entries decide. The name returned is the file's spelling, not the one
    // typed at login.
    return DirittiMenu{false, voci, QFileInfo(path).completeBaseName()};
}

QMap<QString, QString> LeggiDirittiMenu(const QString& cartella, const QString& utente) {
    const QString path = FileUtenteMenu(cartella, utente);
    if (path.isEmpty())
        return {};
    return leggiVoci(platform::IniFile(path));
}

bool VoceAbilitata(const QString& valore) {
    // Read as a number from its start, as a value typed by hand may carry a tail.
    const QString t = valore.trimmed();
    // Counts the leading digits and dots, with a plus sign only in first place: "1 si" is cut to
    // "1" and enables, "10" is ten and does not, "-1" leaves an empty text that fails to convert.
    qsizetype n = 0;
    while (n < t.size() && (t[n].isDigit() || t[n] == QLatin1Char('.') || (n == 0 && t[n] == QLatin1Char('+'))))
        ++n;
    bool ok = false;
    const double v = t.left(n).toDouble(&ok);
    return ok && v == 1.0;
}

bool DirittoVoce(const DirittiMenu& diritti, const QString& voce) {
    if (!voce.startsWith(QStringLiteral("apre"), Qt::CaseInsensitive))
        return true;
    // An entry absent from the map gives an empty value, which reads as off: a menu entry added to
    // the program stays disabled for existing users until their rights are saved with it.
    return diritti.tutte || VoceAbilitata(diritti.voci.value(voce.toUpper()));
}

bool GestisceUtentiMenu(Globale& ge) {
    if (ge.Diritti < 99)
        return false;
    // The folder is read at each call, so the first user saved counts at once, without a new
    // login.
    if (UtentiMenu(CartellaUtenti(ge)).isEmpty())
        return true;
    // Every right granted because nobody was defined at login ends once someone is.
    const DirittiMenu& d = ge.DirittiMenuUtente;
    return !d.tutte && VoceAbilitata(d.voci.value(QStringLiteral("APREABUTENTI")));
}

void AbilitaUtente(Globale& ge, const DirittiMenu& diritti) {
    if (!ge.MdiFrm)
        return;
    // Sets the state both ways, so a later call with wider rights turns entries on again; actions
    // with other names keep their state.
    for (QAction* a : ge.MdiFrm->apreActions())
        if (a->objectName().startsWith(QStringLiteral("apre"), Qt::CaseInsensitive))
            a->setEnabled(DirittoVoce(diritti, a->objectName()));
}

} // namespace quendal
