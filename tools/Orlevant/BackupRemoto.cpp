/*
 * Backs up an accounting working folder to an FTP server and restores it from there, for users
 * whose account is checked over ODBC. Accedi comes first: it sets the working folder, user code,
 * account limits and FTP client that the other operations read. NuovoBackup compresses the folder
 * under a database lock, encrypts it if asked, uploads it and reloads the list. A restore takes
 * two calls: Preleva downloads, decrypts and lists a backup in a run folder kept between them,
 * then Ripristina extracts it beside the destination and swaps the two folders. Progress goes out
 * as signals, failures mostly as dialogs.
 */
#include "tools/Orlevant/BackupRemoto.h"

#include "Corvasto/CompanyFiles.h"
#include "Corvasto/CompanyLock.h"
#include "Corvasto/RecordLock.h"
#include "platform/CompanyArchives.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/InstanceGuard.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/RunFolder.h"
#include "platform/Settings.h"
#include "platform/WaitCursor.h"
#include "platform/keyring/Keyring.h"
#include "tools/Orlevant/FileCipher.h"
#include "tools/Orlevant/OpFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <sys/stat.h>

namespace orlevant {
namespace {

const QString kApp = QStringLiteral("Orlevant");
const QString kSection = QStringLiteral("Servizio");

QString setting(const QString& key, const QString& def = {}) {
    return platform::Settings::get(kApp, kSection, key, def);
}

// The service's passwords live in the desktop keyring; one set in the settings is moved there.
QString secretSetting(const QString& key) {
    return platform::settingSecret(kApp, kSection, key, kApp + QLatin1Char('/') + key);
}

// Text that is missing or not a number leaves ok false and gives def; zero and negative values
// give it too, so a Porta of "0" yields 21.
int numberSetting(const QString& key, int def) {
    bool ok = false;
    const int v = setting(key).toInt(&ok);
    return ok && v > 0 ? v : def;
}

// Groups the digits the Italian way: 1500000 becomes "1.500.000".
QString itNumber(qint64 n) {
    return QLocale(QLocale::Italian, QLocale::Italy).toString(n);
}

// The private folder of the program's work files and its log.
// The regular files of the folder of the companies' settings, in the order of their names whatever the case: a link
// planted there is no company of this folder.
QStringList companySettings(const QString& folder) {
    QStringList files = platform::listFiles(folder);
    // The sort is stable, so names that differ only in case keep the order listFiles gave them.
    std::stable_sort(files.begin(), files.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return files;
}

// The permissions are set at each call, not only on creation, so a folder that already existed
// with wider ones is narrowed to its owner before anything is written there.
QString workFolder() {
    const QString dir = platform::privateTempDir() + QStringLiteral("/Orlevant");
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

// The archives a company settings file of `w` names, found and judged as the company's opening does.
platform::CompanyArchives archiviDitta(const QString& w, const QString& ini, const platform::IniFile& impostazioni) {
    // The fourth argument is the company's own folder under `w`, named after its settings file:
    // Contabilita/Ditta1.ini gives w/Ditta1. completeBaseName drops only the last suffix, so
    // A.B.ini gives A.B.
    return platform::companyArchives(ini, impostazioni.read(QStringLiteral("Archivi"), QStringLiteral("Contabilita")),
                                     impostazioni.read(QStringLiteral("Archivi"), QStringLiteral("Scadenzario")),
                                     w + QLatin1Char('/') + QFileInfo(ini).completeBaseName(), w);
}

} // namespace

// compressFolder gets this as its filter. Only the end of the name counts: "x.TMP" is left out,
// "x.tmp.ini" is not. Lock files are left out because they describe who holds a record now and
// mean nothing in a restored folder.
bool leftOutOfBackups(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".tmp"), Qt::CaseInsensitive) ||
           fileName.endsWith(QStringLiteral(".tmp2"), Qt::CaseInsensitive) ||
           corvasto::RecordLocks::isLockFile(fileName);
}

ServiceSettings readServiceSettings() {
    ServiceSettings s;
    s.ftp.server = setting(QStringLiteral("Server"));
    s.ftp.port = numberSetting(QStringLiteral("Porta"), 21);
    s.ftp.user = setting(QStringLiteral("UtenteFtp"));
    s.ftp.password = secretSetting(QStringLiteral("PasswordFtp"));
    // Only "si", in any case, turns this on; a missing key or another word such as "1" leaves it
    // false.
    s.ftp.tlsRequired =
        setting(QStringLiteral("TlsObbligatorio")).compare(QLatin1String("si"), Qt::CaseInsensitive) == 0;
    s.ftp.caFile = setting(QStringLiteral("CertificatiCA"));
    s.ftp.connectSeconds = numberSetting(QStringLiteral("AttesaConnessione"), 30);
    s.ftp.idleSeconds = numberSetting(QStringLiteral("AttesaRisposta"), 60);
    s.odbc.driver = setting(QStringLiteral("DriverOdbc"), QStringLiteral("SQL Server"));
    s.odbc.server = setting(QStringLiteral("SqlServer"));
    s.odbc.instance = setting(QStringLiteral("SqlIstanza"));
    s.odbc.database = setting(QStringLiteral("SqlDatabase"));
    s.odbc.user = setting(QStringLiteral("SqlUtente"));
    s.odbc.password = secretSetting(QStringLiteral("SqlPassword"));
    // The same key as the FTP connection wait: changing AttesaConnessione changes both timeouts.
    s.odbc.loginSeconds = numberSetting(QStringLiteral("AttesaConnessione"), 30);
    return s;
}

BackupRemoto::BackupRemoto(QObject* parent) : QObject(parent) {}
BackupRemoto::~BackupRemoto() = default;

void BackupRemoto::mostra(const QString& text) {
    platform::dialogs().message(text, caption());
}

// Always fourteen digits for a four-digit year, so comparing two names as text compares their
// moments; CaricaElenco relies on this to break ties.
QString BackupRemoto::nomeBackup(const QDateTime& quando) {
    return quando.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".zip");
}

// Filters both the names read from the server and those the caller passes for download or
// deletion. With digits only before ".zip", a name cannot carry a folder path. It accepts up to 40
// digits, more than the fourteen nomeBackup writes.
bool BackupRemoto::nomeValido(const QString& nome) {
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,40}\\.zip$"));
    return re.match(nome).hasMatch();
}

QString BackupRemoto::rigaElenco(const DirE& e) {
    return e.Nome + QLatin1Char('\t') + e.DtCreazione.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Kilobytes are thousands of bytes here, not 1024: 1234567 bytes show as "1.234,6Kb". The padding
// lines up the columns in a fixed-width font; a name longer than 58 characters is not cut and
// pushes its size to the right.
QString BackupRemoto::rigaContenuto(const ZipEntry& e) {
    const QString kb = QLocale(QLocale::Italian, QLocale::Italy).toString(static_cast<double>(e.size) / 1000.0, 'f', 1);
    return e.name.leftJustified(58) + kb.rightJustified(10) + QStringLiteral("Kb");
}

QStringList BackupRemoto::righeElenco() const {
    QStringList out;
    for (const DirE& e : elenco_)
        out << rigaElenco(e);
    return out;
}

// Asks the user how to close a swap that stopped halfway, and returns at once when none is found
// for this destination. GetDirIni calls it while looking for the working folder, Ripristina before
// it starts a swap of its own.
void BackupRemoto::risolveScambioInterrotto(const QString& destinazione) {
    const auto s = scambioInterrotto(destinazione);
    if (!s)
        return;
    const platform::Answer a = platform::dialogs().message(
        QStringLiteral("Il ripristino di un backup nella cartella ") + s->destinazione +
            QStringLiteral(" è stato interrotto prima della fine: la cartella non c'è.\nIl contenuto precedente si "
                           "trova in ") +
            s->precedente + QStringLiteral("\nquello del backup in ") + s->ripristinata +
            QStringLiteral("\n\nCompleto il ripristino?\n(Sì: la cartella sarà quella del backup; No: torna quella "
                           "di prima)"),
        caption(), platform::Buttons::YesNo, platform::Icon::Question);
    QString errore;
    // Only Yes completes the restore; any other answer brings the previous folder back.
    if (chiudeScambio(*s, a == platform::Answer::Yes, &errore))
        platform::dialogs().message(a == platform::Answer::Yes
                                        ? QStringLiteral("Ripristino completato")
                                        : QStringLiteral("Ripristino annullato: la cartella è tornata quella di prima"),
                                    caption());
    else
        platform::dialogs().message(QStringLiteral("Impossibile rinominare la cartella in ") + s->destinazione +
                                        QLatin1Char('\n') + errore,
                                    caption());
}

// Returns the working folder, or an empty string once the user has been told it cannot be found,
// so callers stop on empty without a message of their own.
QString BackupRemoto::GetDirIni() {
    // As the main program finds it: its setting first, then the first line of dir.txt.
    QString w = platform::Settings::get(QStringLiteral("Vorelta"), QStringLiteral("INI"), QStringLiteral("dirtxt"));
    if (w.isEmpty()) {
        const platform::FileRead f = platform::readFile(
            platform::findPath(platform::configDir() + QStringLiteral("/dir.txt")), platform::cap::Ini);
        platform::tellRefusal(f.refused ? f.error : QString());
        // The file holds bytes in the system's encoding, hence fromLocal8Bit; trimmed() also drops
        // a carriage return before the newline.
        w = QString::fromLocal8Bit(f.bytes.left(f.bytes.indexOf('\n'))).trimmed();
    }
    if (!w.isEmpty()) {
        w = platform::findPath(platform::nativePath(w));
        platform::holdWorkingFolder(w);
        // A restore cut off between its renames leaves no working folder: said, and finished or undone.
        risolveScambioInterrotto(w);
    }
    // Tested only after the interrupted swap is dealt with, because finishing or undoing it is
    // what puts a folder back under this name.
    if (w.isEmpty() || !QFileInfo(w).isDir()) {
        platform::dialogs().message(QStringLiteral("La cartella di lavoro di Vorelta non è reperibile\n") + w,
                                    caption());
        return {};
    }
    return w;
}

// Collects the database files that must be locked, each path once even when two companies name the
// same archive. Paths that are empty or have no file are dropped. A company whose archives are
// refused is skipped whole, and the reason goes to `escluse`, which may be null.
QStringList BackupRemoto::databasesDitte(const QString& w, QStringList* escluse) {
    QStringList out;
    const QDir dir(platform::findPath(w + QStringLiteral("/Contabilita")));
    for (const QString& file : companySettings(dir.path())) {
        if (!file.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
            continue;
        const QString ini = dir.filePath(file);
        const platform::CompanyArchives archivi = archiviDitta(w, ini, platform::IniFile(ini));
        if (!archivi.ok()) {
            if (escluse)
                *escluse << archivi.refusal;
            continue;
        }
        for (const QString& path : {archivi.accounting, archivi.dueDates})
            if (!path.isEmpty() && QFileInfo(path).isFile() && !out.contains(path))
                out << path;
    }
    return out;
}

// Unlike databasesDitte, this does not stop at a refusal or ask whether the file exists: it lists
// each archive whose path is empty or lies outside the working folder. Accedi refuses the login
// when the list has entries, since a backup of `w` would not contain those files.
QStringList BackupRemoto::databasesFuori(const QString& w) {
    QStringList fuori;
    const QDir dir(platform::findPath(w + QStringLiteral("/Contabilita")));
    for (const QString& file : companySettings(dir.path())) {
        if (!file.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
            continue;
        const QString ini = dir.filePath(file);
        const platform::IniFile impostazioni(ini);
        const platform::CompanyArchives archivi = archiviDitta(w, ini, impostazioni);
        // Each path travels with its settings key, so that the message can show the value as
        // written in the company's file (in capitals) rather than the resolved path.
        for (const auto& [chiave, path] : {std::pair{QStringLiteral("Contabilita"), archivi.accounting},
                                           std::pair{QStringLiteral("Scadenzario"), archivi.dueDates}})
            if (path.isEmpty() || !platform::inDataFolder(path, w))
                fuori << impostazioni.read(QStringLiteral("Archivi"), chiave).toUpper();
    }
    return fuori;
}

// `lavoro` must be a sentence that lacks only its end: this adds " quel file." for one refusal and
// " quei file." for more. An empty list shows nothing.
void BackupRemoto::diceEscluse(const QStringList& escluse, const QString& lavoro) {
    if (escluse.isEmpty())
        return;
    mostra(escluse.join(QLatin1Char('\n')) + QLatin1Char('\n') + lavoro +
           (escluse.size() == 1 ? QStringLiteral(" quel file.") : QStringLiteral(" quei file.")));
}

bool BackupRemoto::VoreltaInEsecuzione() {
    return InstanceGuard::running(QStringLiteral("Contabilita")) > 0;
}

// Ok does not go ahead by itself: it looks again, and asks again while the program still runs. Any
// other answer returns false, which callers take as the user giving up, with no further message.
bool BackupRemoto::attendeChiusuraVorelta() {
    while (VoreltaInEsecuzione())
        if (platform::dialogs().message(QStringLiteral("Chiudere Vorelta per proseguire"), caption(),
                                        platform::Buttons::OkCancel,
                                        platform::Icon::Exclamation) != platform::Answer::Ok)
            return false;
    return true;
}

// True means the account was accepted, not that the server answered: a failed connection or folder
// still returns true, with an empty list. Until the last check has passed, the members of an
// earlier login stay as they were, apart from terminare_.
bool BackupRemoto::Accedi(const QString& codiceUtente, const QString& password) {
    // The code names a folder on the server and local files: digits only.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    const QString codice = codiceUtente.trimmed();
    if (!digits.match(codice).hasMatch()) {
        mostra(QStringLiteral("Codice utente errato"));
        return false;
    }
    const QString w = GetDirIni();
    if (w.isEmpty())
        return false;
    const QString iniDir = platform::findPath(w + QStringLiteral("/Contabilita"));
    if (!QFileInfo(iniDir).isDir()) {
        mostra(QStringLiteral("La cartella ") + w + QStringLiteral("/contabilita non è reperibile"));
        return false;
    }
    const QStringList fuori = databasesFuori(w);
    if (!fuori.isEmpty()) {
        mostra(QStringLiteral("I seguenti files non sono contenuti nella cartella: ") + w + QLatin1Char('\n') +
               fuori.join(QLatin1Char('\n')) + QStringLiteral("\nImpossibile eseguire l'operazione"));
        // The other refusals in this method leave the flag alone; this one cannot be cured by
        // typing the code or password again.
        terminare_ = true;
        return false;
    }

    const ServiceSettings settings = readServiceSettings();
    Account account;
    QString error;
    AccountCheck check;
    {
        // The inner block ends the wait cursor before any of the dialogs below opens.
        platform::WaitCursor wait;
        check = checkAccount(settings.odbc, codice.toLongLong(), password, &account, &error);
    }
    if (check == AccountCheck::Error) {
        qWarning("Orlevant: account check failed: %s", qUtf8Printable(error));
        mostra(QStringLiteral("Impossibile verificare l'utente: l'archivio degli utenti del servizio di backup non è "
                              "raggiungibile"));
        return false;
    }
    if (check == AccountCheck::NotFound) {
        mostra(QStringLiteral("Codice utente o password errato"));
        return false;
    }
    if (!attendeChiusuraVorelta())
        return false;

    // From here the new login replaces the earlier one. The list and any fetched backup belonged
    // to the previous user, so both are dropped before the new connection is tried.
    w_ = w;
    codice_ = codice;
    account_ = account;
    elenco_.clear();
    chiudeRipristino();
    ftp_.reset(); // the client of an earlier login, with its log
    // The old client is reset on its own line because the assignment alone would build the new
    // one, on the same log path, while the old one still existed.
    ftp_ = std::make_unique<QvFtp>(settings.ftp, workFolder() + QStringLiteral("/Ftp.log"));
    // With `this` as context the connection ends when either object is destroyed, so the client
    // can be replaced at each login without disconnecting.
    connect(ftp_.get(), &QvFtp::Avanzamento, this, [this](qint64 totali, qint64 fatti, int pct) {
        emit avanzamento(pct);
        emit stato({}, QString::number(fatti) + QLatin1Char('/') + QString::number(totali));
    });
    {
        platform::WaitCursor wait;
        if (!ftp_->FtpConnect()) {
            const QString motivo = ftp_->motivo();
            mostra(QStringLiteral("Errore impossibile connettersi al server") +
                   (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo));
            // The client is kept though not connected: the operations that need the server test
            // connected() and give their own message or return false.
            return true;
        }
        ftp_->FtpCreaDir(codice_); // fails when it exists already; entering it says whether it is there
    }
    if (!entraCartellaUtente())
        return true;
    CaricaElenco();
    return true;
}

// One message covers three cases: no client, a lost connection and a folder that cannot be
// entered.
bool BackupRemoto::entraCartellaUtente() {
    if (ftp_ && ftp_->connected() && ftp_->FtpSetCurrentDir(codice_))
        return true;
    mostra(QStringLiteral("Errore impossibile connettersi al server"));
    return false;
}

// The list is emptied first, so a failed read leaves it empty rather than showing backups that may
// no longer be there.
bool BackupRemoto::CaricaElenco() {
    elenco_.clear();
    if (!ftp_ || !ftp_->connected())
        return false;
    platform::WaitCursor wait;
    QList<DirE> files;
    if (!ftp_->FtpSetCurrentDir(codice_) || !ftp_->GetFtpDirectoryContents(&files)) {
        mostra(QStringLiteral("Impossibile leggere l'elenco dei backup sul server"));
        return false;
    }
    // Other files in the user's folder are ignored: they are not shown, do not count towards the
    // maximum and can never be picked as the oldest.
    for (const DirE& e : files)
        if (nomeValido(e.Nome))
            elenco_ << e;
    // Oldest first; names are the moment of the upload, so they break ties in the same order.
    std::stable_sort(elenco_.begin(), elenco_.end(), [](const DirE& a, const DirE& b) {
        // NuovoBackup deletes elenco_.first(), so this order decides which backup is lost. The
        // name settles equal times, as the server's times may be coarser than a second.
        return a.DtCreazione != b.DtCreazione ? a.DtCreazione < b.DtCreazione : a.Nome < b.Nome;
    });
    return true;
}

// True once the backup is on the server, even if deleting the oldest then fails; that is only
// told. Questions to the user come before the long work, and the size limit is checked before
// anything is sent.
bool BackupRemoto::NuovoBackup(const QString& pswCifratura) {
    if (!ftp_ || !ftp_->connected()) {
        mostra(QStringLiteral("Errore impossibile connettersi al server"));
        return false;
    }
    if (account_.MAXbackup <= 0) {
        mostra(QStringLiteral("Il servizio non consente backup a questo utente"));
        return false;
    }
    // The oldest goes only once the new backup is safely on the server.
    QString daEliminare;
    // With a maximum of 3 and 3 backups listed, the first is only noted here and deleted after the
    // upload, so the server holds 4 for a moment. If the upload fails, all 3 remain.
    if (elenco_.size() >= account_.MAXbackup) {
        if (platform::dialogs().message(QStringLiteral("troppi backup\nElimino il più vecchio?"), caption(),
                                        platform::Buttons::YesNo, platform::Icon::Question) != platform::Answer::Yes)
            return false;
        daEliminare = elenco_.first().Nome;
    }
    if (!attendeChiusuraVorelta())
        return false;

    platform::WaitCursor wait;
    // Clears what a killed run left before this run makes its own folder. The .zip and .cry files
    // live in that folder and go with it whichever way the method returns.
    platform::RunFolder::removeLeftovers(workFolder(), QStringLiteral("backup"));
    platform::RunFolder work(workFolder(), QStringLiteral("backup"));
    if (!work.isValid()) {
        mostra(QStringLiteral("Impossibile creare i file di lavoro del backup"));
        return false;
    }
    const QString zip = work.filePath(codice_ + QStringLiteral(".zip"));
    QString error;
    bool compressed = false, refused = false;
    try {
        // Nobody, here or on another workstation, may write a company database while the folder is read; a save cut
        // off by a crash is put back first, so that no backup holds one.
        // Judged now, not at the login: a company's settings may have changed since.
        QStringList escluse;
        const QStringList archivi = databasesDitte(w_, &escluse);
        diceEscluse(escluse, QStringLiteral("Il backup prosegue senza gli archivi indicati da"));
        corvasto::settleFilesWithoutKey(archivi);
        const corvasto::CompanyExclusive hold(archivi, QStringLiteral("eseguire il backup"));
        // Repeated now that the lock is held: a save could have been cut off between the first
        // pass and the lock, and would otherwise end up in the archive.
        corvasto::settleFilesWithoutKey(archivi);
        emit attesa(true);
        // The lock lasts to the end of the try block, so it covers the whole reading of the
        // folder. Encryption and upload work on the finished file, and other users can open their
        // databases meanwhile.
        compressed = compressFolder(
            w_, zip, leftOutOfBackups,
            [this](const QString& file, int pct) {
                emit fileInCorso(file);
                emit avanzamento(pct);
            },
            &error, &refused);
    } catch (const corvasto::DbError& e) {
        mostra(e.description());
        return false;
    }
    // The reason is always logged, but it joins the message only when `refused` is set.
    if (!compressed) {
        emit attesa(false);
        qWarning("Orlevant: compression failed: %s", qUtf8Printable(error));
        mostra(QStringLiteral("Errore nella compressione della cartella di lavoro: il backup non è stato eseguito") +
               (refused ? QLatin1Char('\n') + error : QString()));
        return false;
    }
    // An empty password means no encryption. The name on the server ends in .zip either way, so
    // Preleva tells the two apart with isEncrypted, not by the name.
    QString daInviare = zip;
    if (!pswCifratura.isEmpty()) {
        daInviare = work.filePath(codice_ + QStringLiteral(".cry"));
        if (!encryptFile(zip, daInviare, pswCifratura, [this](int pct) { emit avanzamento(pct); })) {
            emit attesa(false);
            mostra(QStringLiteral("Errore nella cifratura del backup: il backup non è stato eseguito"));
            return false;
        }
    }
    emit attesa(false);
    emit avanzamento(0);

    const qint64 size = QFileInfo(daInviare).size();
    // MaxSize counts millions of bytes. The cast comes before the product because 3000 would give
    // 3000000000, beyond a 32-bit int. The limit applies to the file as sent, after any
    // encryption, and a size equal to it passes.
    const qint64 limit = static_cast<qint64>(account_.MaxSize) * 1000000;
    if (size > limit) {
        mostra(QStringLiteral("Dimensione backup=") + itNumber(size) +
               QStringLiteral("\ndimensione massima consentita=") + itNumber(limit) + QStringLiteral("   "));
        return false;
    }
    const bool sent = InviaFtp(daInviare);
    if (sent && !daEliminare.isEmpty() && !ftp_->FtpEliminaFile(daEliminare))
        mostra(QStringLiteral("Il backup è stato inviato, ma non è stato possibile eliminare il più vecchio (") +
               daEliminare + QLatin1Char(')'));
    // Reloaded whether or not the upload worked, so that the list and the next count against the
    // maximum come from the server.
    CaricaElenco();
    if (sent)
        mostra(QStringLiteral("Fine lavoro"));
    return sent;
}

bool BackupRemoto::InviaFtp(const QString& file) {
    emit avanzamento(0);
    emit stato(QStringLiteral("Invio dati..."), {});
    // A name no backup of the list has: two backups in the same second would otherwise be one.
    QDateTime quando = QDateTime::currentDateTime();
    auto taken = [this](const QString& n) {
        return std::any_of(elenco_.begin(), elenco_.end(), [&](const DirE& e) { return e.Nome == n; });
    };
    // Moves on a second at a time until the name is free: if the list holds the names for seconds
    // 02 and 03 and the clock says 02, the backup is named for 04.
    while (taken(nomeBackup(quando)))
        quando = quando.addSecs(1);
    // The upload gets a bare file name, so the user's folder is entered again first; if that
    // fails, nothing is sent.
    const bool ok = ftp_->FtpSetCurrentDir(codice_) && ftp_->FtpFileUpload(file, nomeBackup(quando));
    if (!ok) {
        qWarning("Orlevant: upload failed: %s", qUtf8Printable(ftp_->lastError()));
        mostra(QStringLiteral("Errore di trasferimento del backup sul server"));
    }
    emit avanzamento(0);
    emit stato({}, {});
    return ok;
}

// An empty name means nothing was selected and is told; an invalid name or a lost connection
// returns false without a message. The list is reloaded even after a failed deletion.
bool BackupRemoto::Elimina(const QString& nome) {
    if (nome.isEmpty()) {
        mostra(QStringLiteral("Selezionare un backup"));
        return false;
    }
    if (!nomeValido(nome) || !ftp_ || !ftp_->connected())
        return false;
    bool ok;
    {
        platform::WaitCursor wait;
        ok = ftp_->FtpSetCurrentDir(codice_) && ftp_->FtpEliminaFile(nome);
    }
    if (!ok)
        mostra(QStringLiteral("Impossibile eliminare il backup ") + nome + QStringLiteral(" sul server"));
    CaricaElenco();
    return ok;
}

// These go together: archivio_ is a path inside the folder restore_ owns, so it must not outlive
// it. An empty archivio_ is how Ripristina knows that no backup is ready.
void BackupRemoto::chiudeRipristino() {
    restore_.reset();
    archivio_.clear();
    contenuto_.clear();
    destinazione.clear();
}

// Prepares a restore without touching the destination. archivio_, contenuto_ and destinazione are
// filled only after download, decryption and listing have all worked; each failure on the way
// closes the run folder, so Ripristina never finds a half-prepared backup.
bool BackupRemoto::Preleva(const QString& nome, const QString& pswCifratura) {
    if (nome.isEmpty()) {
        mostra(QStringLiteral("Selezionare un backup"));
        return false;
    }
    // A backup fetched earlier is given up here, even if this one then fails.
    chiudeRipristino();
    if (!nomeValido(nome)) {
        mostra(QStringLiteral("Nome del backup non valido: ") + nome);
        return false;
    }
    if (!ftp_ || !ftp_->connected()) {
        mostra(QStringLiteral("Errore impossibile leggere backup"));
        return false;
    }
    platform::WaitCursor wait;
    platform::RunFolder::removeLeftovers(workFolder(), QStringLiteral("ripristino"));
    restore_ = std::make_unique<platform::RunFolder>(workFolder(), QStringLiteral("ripristino"));
    const QString fetched = restore_->filePath(QStringLiteral("Restore.zip"));
    if (!restore_->isValid() || !ftp_->FtpSetCurrentDir(codice_) || !ftp_->FtpFileDownload(nome, fetched)) {
        qWarning("Orlevant: download failed: %s", qUtf8Printable(ftp_->lastError()));
        chiudeRipristino();
        mostra(QStringLiteral("Errore impossibile leggere backup"));
        return false;
    }
    emit avanzamento(0);
    QString archive = fetched;
    if (isEncrypted(fetched)) {
        if (pswCifratura.isEmpty()) {
            chiudeRipristino();
            mostra(QStringLiteral("Il backup è cifrato: scrivere la password per cifratura dati"));
            return false;
        }
        archive = restore_->filePath(QStringLiteral("Restore.dec"));
        const CipherResult r = decryptFile(fetched, archive, pswCifratura, [this](int pct) { emit avanzamento(pct); });
        // The run folder is closed before the message, so the downloaded and partly decrypted
        // files do not stay on disk while the dialog waits for an answer.
        if (r != CipherResult::Ok) {
            chiudeRipristino();
            mostra(r == CipherResult::WrongPassword ? QStringLiteral("Password errata")
                   : r == CipherResult::WrongPasswordOrDamaged
                       ? QStringLiteral("Password errata oppure backup danneggiato: un backup fatto con una versione "
                                        "precedente del programma non permette di distinguere i due casi")
                   : r == CipherResult::FileError
                       ? QStringLiteral("Errore decrypt: impossibile leggere il backup o scrivere il file decifrato")
                       : QStringLiteral("Errore decrypt: il backup è danneggiato o incompleto"));
            return false;
        }
    }
    QList<ZipEntry> entries;
    QString error;
    // Listing is also the check of the archive and its file names, so a bad backup is refused
    // here, before a destination is even chosen.
    if (!listArchive(archive, &entries, &error)) {
        qWarning("Orlevant: archive refused: %s", qUtf8Printable(error));
        chiudeRipristino();
        mostra(
            QStringLiteral("Il backup è danneggiato o contiene nomi di file non ammessi: impossibile ripristinarlo"));
        return false;
    }
    archivio_ = archive;
    // Entries ending in a slash are folders and are left out of the lines shown; extraction reads
    // archivio_, not this list.
    for (const ZipEntry& e : entries)
        if (!e.name.endsWith(QLatin1Char('/')))
            contenuto_ << rigaContenuto(e);
    // Only a starting value: Ripristina reads it again and accepts another folder if it is new or
    // empty.
    destinazione = w_;
    return true;
}

// Extracts into a new folder beside the destination and swaps it in only when complete, so a
// damaged archive or a full disk leaves the destination as it was. After a failure the fetched
// backup is kept, and the user can try again without another download.
bool BackupRemoto::Ripristina() {
    if (archivio_.isEmpty()) {
        mostra(QStringLiteral("Selezionare un backup"));
        return false;
    }
    // The working folder is replaced whole; any other destination must be new or empty, since nothing of what it
    // holds was checked.
    const QFileInfo dest(destinazione);
    // Canonical paths make a link to the working folder, or another spelling of it, count as the
    // working folder. exists() is needed because a missing path has an empty canonical form, and
    // two empty ones would compare equal.
    const bool isW = dest.exists() && dest.canonicalFilePath() == QFileInfo(w_).canonicalFilePath();
    // For the working folder the resolved path is used, so that the swap renames the real folder
    // and not a link to it.
    const QString target = isW ? dest.canonicalFilePath() : dest.absoluteFilePath();
    // A link is refused even when its target is missing. Hidden and system entries count as
    // content, so a folder that only looks empty is refused too.
    if (!isW && (dest.isSymLink() ||
                 (dest.exists() && (!dest.isDir() || !QDir(target).isEmpty(QDir::AllEntries | QDir::Hidden |
                                                                           QDir::System | QDir::NoDotAndDotDot))))) {
        mostra(QStringLiteral("Ripristinare nella cartella di lavoro oppure in una cartella nuova o vuota"));
        return false;
    }
    if (!attendeChiusuraVorelta())
        return false;
    // The working folder's databases stay closed everywhere until the restored folder has taken its place.
    std::unique_ptr<corvasto::CompanyExclusive> hold;
    if (isW) {
        QStringList escluse;
        const QStringList archivi = databasesDitte(w_, &escluse);
        diceEscluse(escluse, QStringLiteral("Il ripristino prosegue senza toccare gli archivi indicati da"));
        try {
            hold = std::make_unique<corvasto::CompanyExclusive>(archivi, QStringLiteral("ripristinare il backup"));
        } catch (const corvasto::DbError& e) {
            mostra(e.description());
            return false;
        }
    }

    risolveScambioInterrotto(target);
    platform::WaitCursor wait;
    // Removed when it ends, and only while its name is still this folder (not once it took the destination's place);
    // a killed run's is removed by the next.
    const QString accanto = QFileInfo(target).absolutePath();
    platform::RunFolder::removeLeftovers(accanto, prefissoEstrazione());
    platform::RunFolder cartellaEstrazione(accanto, prefissoEstrazione());
    const QString estrazione = cartellaEstrazione.isValid() ? cartellaEstrazione.path() : QString();
    if (estrazione.isEmpty()) {
        mostra(QStringLiteral("errore ripristino: impossibile creare una cartella in ") +
               QFileInfo(target).absolutePath());
        return false;
    }
    emit attesa(true);
    QString error;
    bool noSpace = false;
    // Written beneath the folder made here, held by its descriptor: what lies under its name is never followed.
    const platform::HeldFolder estratta = cartellaEstrazione.folder();
    const bool extracted = extractArchive(
        archivio_, estratta,
        [this](const QString& file, int pct) {
            emit fileInCorso(file);
            emit avanzamento(pct);
        },
        &error, &noSpace);
    // Sent before the result is tested, so the waiting state ends on failure as well as on
    // success.
    emit attesa(false);
    emit avanzamento(0);
    if (!extracted) {
        qWarning("Orlevant: extraction failed: %s", qUtf8Printable(error));
        mostra(noSpace ? QStringLiteral("errore ripristino: ") + error +
                             QStringLiteral("; la destinazione non è stata modificata")
                       : QStringLiteral("errore ripristino: il backup è danneggiato o contiene nomi di file non "
                                        "ammessi; la destinazione non è stata modificata"));
        return false;
    }
    // The new folder takes the permissions of the one it replaces: 0750 stays 0750, and a
    // destination that does not exist yet gets 0755. The mask keeps only the nine access bits.
    // This is done before the swap, so the folder appears under its final name with its final
    // permissions.
    struct stat prima = {};
    (void)::fchmod(estratta.fd(), dest.exists() && ::stat(QFile::encodeName(target).constData(), &prima) == 0
                                      ? prima.st_mode & 0777
                                      : 0755);
    // The time in the suffix, to the second, keeps the folders set aside by successive restores
    // apart.
    const Scambio s = scambiaCartella(estrazione, target,
                                      QStringLiteral("-prima-del-ripristino-") +
                                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    if (!s.ok) {
        qWarning("Orlevant: swap failed: %s", qUtf8Printable(s.errore));
        QString text = QStringLiteral("errore ripristino: impossibile sostituire la cartella ") + target;
        // Tells the user where the old data is when the swap failed after setting it aside.
        if (!s.copia.isEmpty())
            text += QStringLiteral("\nIl contenuto precedente si trova in ") + s.copia;
        mostra(text);
        return false;
    }
    // Only a completed restore discards the fetched backup; the next one needs a new call to
    // Preleva.
    chiudeRipristino();
    mostra(s.copia.isEmpty() ? QStringLiteral("Fine lavoro")
                             : QStringLiteral("Fine lavoro\nIl contenuto precedente è conservato in ") + s.copia);
    return true;
}

} // namespace orlevant
