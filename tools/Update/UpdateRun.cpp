#include "tools/Update/UpdateRun.h"

#include "platform/Dialogs.h"
#include "platform/RegularFile.h"
#include "platform/Settings.h"
#include "tools/shared/RemoteFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtDebug>

#include <unistd.h>

namespace update {

namespace {

// Integer part without leading zeros, and the decimals.
std::pair<QString, QString> parts(const QString& v) {
    const qsizetype dot = v.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? v : v.left(dot);
    const QString decimals = dot < 0 ? QString() : v.mid(dot + 1);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    return {whole, decimals};
}

// Read in pieces: an installer may be large.
QByteArray sha256Of(const QString& path) {
    const int fd = platform::openRegularFile(QFile::encodeName(path), platform::Links::Refuse);
    if (fd < 0)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (qint64 at = 0;;) {
        const QByteArray piece = platform::readAt(fd, at, 1 << 20);
        if (piece.isEmpty())
            break;
        hash.addData(piece);
        at += piece.size();
    }
    ::close(fd);
    return hash.result();
}

} // namespace

QString versionOf(const QString& text) {
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)"));
    const auto m = leading.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool newerVersion(const QString& a, const QString& b) {
    const auto [wa, da] = parts(a);
    const auto [wb, db] = parts(b);
    if (wa.size() != wb.size())
        return wa.size() > wb.size();
    if (wa != wb)
        return wa > wb;
    // Decimals compare as fractions: pad the shorter with zeros.
    const qsizetype n = std::max(da.size(), db.size());
    return da.leftJustified(n, QLatin1Char('0')) > db.leftJustified(n, QLatin1Char('0'));
}

ServiceSettings ServiceSettings::load(const QString& programFolder) {
    const QString app = QStringLiteral("Vorelta");
    const QString section = QStringLiteral("Update");
    ServiceSettings s;
    s.address = platform::Settings::get(app, section, QStringLiteral("Indirizzo"));
    s.keyring = platform::Settings::get(app, section, QStringLiteral("ChiaveRilascio"),
                                        programFolder + QStringLiteral("/ChiaveRilascio.gpg"));
    s.acceptedUnencrypted = platform::Settings::get(app, section, QStringLiteral("IndirizzoNonCifratoAccettato"));
    return s;
}

UpdateRun::UpdateRun(ServiceSettings settings) : settings_(std::move(settings)) {}

void UpdateRun::show() {
    if (onChange)
        onChange(screen_);
}

void UpdateRun::Annulla_Click() {
    cancelled_ = true;
    screen_.status.clear();
    screen_.versionLine.clear();
    screen_.progressVisible = false;
    show();
}

void UpdateRun::versionFailed(const QString& why) {
    screen_.status = QStringLiteral("Lettura versione fallita");
    show();
    platform::dialogs().message(QStringLiteral("Lettura versione fallita") + why, title());
}

bool UpdateRun::addressAccepted() {
    const QUrl url(settings_.address);
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("ftp")) ||
        settings_.address == settings_.acceptedUnencrypted)
        return true; // encrypted, or an address the transfer refuses anyway
    // The release is checked by its signature either way; in clear, anyone on the way sees what is fetched, and with
    // what account.
    if (platform::dialogs().message(
            QStringLiteral("Il servizio di aggiornamento ") + url.host() +
                QStringLiteral(" non usa una connessione cifrata (https): chi controlla la rete può vedere o "
                               "bloccare ciò che viene scaricato; l'installazione resta verificata dalla firma del "
                               "rilascio.\r\nUsare comunque questo indirizzo? La domanda non verrà ripetuta."),
            title(), platform::Buttons::YesNo) != platform::Answer::Yes) {
        screen_.status.clear();
        show();
        return false;
    }
    settings_.acceptedUnencrypted = settings_.address;
    platform::Settings::save(QStringLiteral("Vorelta"), QStringLiteral("Update"),
                             QStringLiteral("IndirizzoNonCifratoAccettato"), settings_.address);
    return true;
}

bool UpdateRun::readRelease(const QString& file, Release* release) {
    const platform::FileRead f = platform::readFile(file, platform::cap::Ini);
    if (!f.ok())
        return false;
    for (const QByteArray& raw : f.bytes.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed();
        const QString value = line.section(QLatin1Char('='), 1).trimmed();
        if (key.compare(QLatin1String("Versione"), Qt::CaseInsensitive) == 0)
            release->version = versionOf(value);
        else if (key.compare(QLatin1String("SHA256"), Qt::CaseInsensitive) == 0)
            release->sha256 = QByteArray::fromHex(value.toLatin1());
    }
    return !release->version.isEmpty() && release->sha256.size() == 32;
}

void UpdateRun::downloadFailed() {
    screen_.status = QStringLiteral("Scarico aggiornamento fallito");
    show();
    platform::dialogs().message(QStringLiteral("Scarico aggiornamento fallito"), title());
    screen_.versionLine.clear();
    screen_.progress = 0;
    screen_.status.clear();
    show();
}

bool UpdateRun::keyInstalled() const {
    const QFileInfo keyring(settings_.keyring);
    return keyring.isFile() && keyring.size() > 0;
}

bool UpdateRun::verified(const QString& file, const QString& signature, const QString& work) const {
    const QString gpgv = QStandardPaths::findExecutable(QStringLiteral("gpgv"));
    const QFileInfo keyring(settings_.keyring);
    if (gpgv.isEmpty() || !keyInstalled()) {
        qWarning() << "Update: cannot check signatures: gpgv" << gpgv << "key" << settings_.keyring;
        return false;
    }
    // A home of its own, so that only the release key counts and nothing of the user's is read or written.
    const QString home = work + QStringLiteral("/gnupg");
    if (!QDir().mkpath(home))
        return false;
    QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess check;
    check.start(gpgv, {QStringLiteral("--homedir"), home, QStringLiteral("--status-fd"), QStringLiteral("1"),
                       QStringLiteral("--keyring"), keyring.absoluteFilePath(), signature, file});
    if (!check.waitForFinished(120000)) {
        check.kill();
        check.waitForFinished();
        return false;
    }
    const QByteArray status = check.readAllStandardOutput();
    const bool good =
        check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0 && status.contains("[GNUPG:] VALIDSIG ");
    if (!good)
        qWarning() << "Update: signature refused:" << check.readAllStandardError();
    return good;
}

bool UpdateRun::Esegui_Click() {
    if (running_)
        return false;
    running_ = true;
    cancelled_ = false;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{running_};

    screen_.progressVisible = true;
    show();
    if (mainProgramRunning && mainProgramRunning()) {
        platform::dialogs().message(QStringLiteral("Chiudere Vorelta per proseguire"), title());
        // Asked once: the window that started this program may take a moment to close, or be closed only now. The
        // run then waits, and the user may give up the wait.
        if (mainProgramRunning() &&
            platform::dialogs().waitUntil(title(), QStringLiteral("In attesa della chiusura di Vorelta..."), -1, 300,
                                          [this] { return !mainProgramRunning(); }) !=
                platform::Dialogs::WaitEnd::Ready) {
            screen_.status.clear();
            show();
            return false;
        }
    }

    if (!addressAccepted())
        return false;
    screen_.status = QStringLiteral("Connessione in corso...");
    show();
    // Everything fetched stays in a folder only this user can reach, so nothing can be swapped between the
    // signature check and the start.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/vorelta-aggiornamento-XXXXXX"));
    if (!work.isValid()) {
        downloadFailed();
        return false;
    }
    tools::RemoteFiles service(settings_.address);

    const auto reading = [this](qint64 got, qint64 total) {
        if ((got > 0 || total > 0) && screen_.status != QStringLiteral("Lettura versione...")) {
            screen_.status = QStringLiteral("Lettura versione...");
            show();
        }
        return !cancelled_;
    };
    const QString releasePath = work.filePath(QStringLiteral("rilascio"));
    const QString releaseSignature = work.filePath(QStringLiteral("rilascio.sig"));
    tools::RemoteFiles::Result read = service.download(releaseFile(), releasePath, reading);
    const bool releaseFound = read == tools::RemoteFiles::Result::Done;
    if (releaseFound)
        read = service.download(releaseSignatureFile(), releaseSignature, reading);
    if (read == tools::RemoteFiles::Result::Cancelled)
        return false;
    if (read == tools::RemoteFiles::Result::NoConnection) {
        qWarning() << "Update:" << service.lastError();
        screen_.status = QStringLiteral("Connessione fallita");
        show();
        platform::dialogs().message(QStringLiteral("Connessione fallita: ") + service.reason(), title());
        screen_.status.clear();
        show();
        return false;
    }
    if (!releaseFound) {
        versionFailed({});
        return false;
    }
    // The file read is the file checked: nothing else can write into the private folder.
    Release release;
    // Without the key or the checker no release can pass, whoever published it: that is this installation's fault.
    if (!keyInstalled()) {
        versionFailed(QStringLiteral(": la chiave del rilascio ") + QDir::toNativeSeparators(settings_.keyring) +
                      QStringLiteral(" non è installata, quindi la firma della versione pubblicata non si può "
                                     "verificare: reinstallare il programma"));
        return false;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("gpgv")).isEmpty()) {
        versionFailed(QStringLiteral(": manca il programma gpgv che verifica la firma della versione pubblicata"));
        return false;
    }
    if (read != tools::RemoteFiles::Result::Done || !verified(releasePath, releaseSignature, work.path())) {
        versionFailed(QStringLiteral(": la versione pubblicata non porta una firma valida del rilascio"));
        return false;
    }
    if (!readRelease(releasePath, &release)) {
        versionFailed(QStringLiteral(": il file della versione pubblicata non è leggibile"));
        return false;
    }
    const QString version = release.version;

    if (newerVersion(ownVersion(), version)) {
        // An older release, though signed in its day, would undo the fixes made since: never installed.
        screen_.status.clear();
        show();
        platform::dialogs().message(
            QStringLiteral("Non ci sono aggiornamenti disponibili: il servizio offre la versione ") + version +
                QStringLiteral(", precedente a quella installata (") + ownVersion() +
                QStringLiteral("), che non viene installata"),
            title());
        return false;
    }
    if (!newerVersion(version, ownVersion())) {
        // The same release again: the way to repair an installation.
        screen_.status.clear();
        show();
        if (platform::dialogs().message({QStringLiteral("Non ci sono aggiornamenti disponibili\r\nVuoi scaricare "
                                                        "comunque l'ultima versione di Vorelta?"),
                                         title(), platform::Buttons::YesNo}) != platform::Answer::Yes)
            return false;
    }

    screen_.versionLine = QStringLiteral("Aggiornamento da ") + ownVersion() + QStringLiteral(" a ") + version;
    screen_.progress = 0;
    screen_.status = QStringLiteral("Scarico aggiornamento...");
    show();
    const auto progress = [this](qint64 got, qint64 total) {
        if (total > 0)
            screen_.progress = static_cast<int>(got * 100 / total);
        show();
        return !cancelled_;
    };
    const QString installer = work.filePath(QStringLiteral("agg"));
    const auto got = service.download(installerFile(), installer, progress);
    if (got == tools::RemoteFiles::Result::Cancelled)
        return false;
    if (got != tools::RemoteFiles::Result::Done || sha256Of(installer) != release.sha256) {
        if (got != tools::RemoteFiles::Result::Done)
            qWarning() << "Update:" << service.lastError();
        downloadFailed();
        return false;
    }

    screen_.status = QStringLiteral("Eseguo aggiornamento...");
    show();
    QFile::setPermissions(installer, QFile::ReadOwner | QFile::ExeOwner);
    if (!startInstaller || !startInstaller(installer)) {
        platform::dialogs().message(QStringLiteral("Impossibile avviare l'aggiornamento"), title());
        screen_.status.clear();
        show();
        return false;
    }
    // The installer runs from the folder: it stays.
    work.setAutoRemove(false);
    return true;
}

} // namespace update
