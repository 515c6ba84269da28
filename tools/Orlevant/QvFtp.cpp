/*
 * Runs a blocking FTP session over one libcurl handle. Each request starts in prepare, which
 * resets the handle and sets the common options, then adds its own options and ends in perform,
 * which runs it, feeds the log and stores the error texts. The handle keeps its connection between
 * requests, while the current folder is kept here, in current_, and written into each URL or raw
 * command. FtpConnect must succeed first: it learns entry_, on which the raw commands' absolute
 * paths rest. An upload chains several requests: transfer, size check and rename.
 */
#include "tools/Orlevant/QvFtp.h"

#include <QFile>
#include <QTimeZone>
#include <QUrl>
#include <curl/curl.h>

namespace orlevant {

// Owns what libcurl only points to: the command list and the error buffer must outlive the
// requests that use them.
struct QvFtp::Curl {
    CURL* h = nullptr;
    curl_slist* quote = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    ~Curl() {
        if (quote)
            curl_slist_free_all(quote);
        if (h)
            curl_easy_cleanup(h);
    }
};

namespace {

// Receives a transfer's data into a file or into memory, whichever pointer is set; count is later
// compared with the size the server announced.
struct Sink {
    QIODevice* device = nullptr;
    QByteArray* bytes = nullptr;
    qint64 count = 0;
};

size_t writeSink(char* data, size_t size, size_t n, void* p) {
    auto* sink = static_cast<Sink*>(p);
    const qint64 len = static_cast<qint64>(size * n);
    if (sink->device && sink->device->write(data, len) != len)
        return 0; // makes curl stop with a write error
    if (sink->bytes)
        sink->bytes->append(data, len);
    sink->count += len;
    return static_cast<size_t>(len);
}

// At the end of the file read returns 0, which libcurl takes as the end of the upload. A -1 has to
// be turned into the abort code, since cast to size_t it would look like a huge count.
size_t readSource(char* data, size_t size, size_t n, void* p) {
    const qint64 got = static_cast<QIODevice*>(p)->read(data, static_cast<qint64>(size * n));
    return got < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(got);
}

struct Progress {
    QvFtp* client;
    bool upload;
    qint64 total; // known beforehand: the server's size of a download, the file's size of an upload
    // Below any real count, so the first call is reported even at 0 bytes.
    qint64 last = -1;
};

// curl calls it many times a second; the window hears only of bytes that moved.
int onProgress(void* p, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
    auto* pr = static_cast<Progress*>(p);
    const qint64 now = pr->upload ? ulnow : dlnow;
    if (now != pr->last) {
        pr->last = now;
        pr->client->EventoAvanzamento(pr->total, now);
    }
    // Any other value but libcurl's own continue code would abort the transfer.
    return 0;
}

// What the debug stream is told: the log, when it could be opened, and whether the data channel's protection was
// asked for (the client sends PROT only once the login went over TLS).
struct Debug {
    // Null when the log could not be opened; PROT is still watched for then.
    QFile* file = nullptr;
    bool protInviato = false;
};

int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* p) {
    const char* mark = type == CURLINFO_TEXT         ? "* "
                       : type == CURLINFO_HEADER_IN  ? "< "
                       : type == CURLINFO_HEADER_OUT ? "> "
                                                     : nullptr;
    if (!mark)
        return 0; // file data is not logged
    const QStringList lines = QString::fromUtf8(data, static_cast<qsizetype>(size)).split(QLatin1Char('\n'));
    auto* debug = static_cast<Debug*>(p);
    // perform sets this pointer only for the length of its request; libcurl may call back outside
    // it.
    if (!debug)
        return 0;
    // One call can carry several lines, so each is trimmed and examined by itself. The copy is
    // deliberate: the line may be replaced below.
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (type == CURLINFO_HEADER_OUT && line.startsWith(QLatin1String("PROT "), Qt::CaseInsensitive))
            debug->protInviato = true;
        // "PASS abc" is logged as "> PASS ****". This must come before the write.
        if (line.startsWith(QLatin1String("PASS "), Qt::CaseInsensitive))
            line = QStringLiteral("PASS ****");
        if (debug->file)
            debug->file->write(QByteArray(mark) + line.toUtf8() + '\n');
    }
    if (debug->file)
        debug->file->flush();
    return 0;
}

// Skipping empty parts avoids a stray slash: "" and "a.zip" give "a.zip", "2024" and "a.zip" give
// "2024/a.zip".
QString joinPath(const QString& a, const QString& b) {
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + QLatin1Char('/') + b;
}

// "YYYYMMDDHHMMSS[.sss]" of a listing, in UTC.
QDateTime parseModify(const QString& v) {
    // Only the first 14 characters count: "20240131120000.123" is read as 12:00:00. Text that does
    // not fit gives an invalid date.
    QDateTime t = QDateTime::fromString(v.left(14), QStringLiteral("yyyyMMddHHmmss"));
    // Relabels the time as UTC without shifting the hour; a conversion would move it by the local
    // offset.
    t.setTimeZone(QTimeZone::utc());
    return t;
}

} // namespace

QvFtp::QvFtp(FtpSettings settings, const QString& logPath, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), curl_(std::make_unique<Curl>()), logPath_(logPath) {
    // A static local runs the global set-up once per process, ahead of the first handle.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    curl_->h = curl_easy_init();
    QFile log(logPath_);
    // Empties the log of the previous session and leaves it readable by its owner alone.
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        log.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// Closes an open session while log() can still write; the handle itself is freed afterwards with
// curl_.
QvFtp::~QvFtp() {
    FtpDisconnect();
}

void QvFtp::log(const QString& line) {
    QFile f(logPath_);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(line.toUtf8() + '\n');
}

// QUrl escapes the path, so "a#1.zip" travels as "a%231.zip" instead of being cut at the '#'. The
// slash added here only separates host and path: the path stays relative to the login folder. A
// trailing slash in it marks a folder.
QByteArray QvFtp::url(const QString& path) const {
    QUrl u;
    u.setScheme(QStringLiteral("ftp"));
    u.setHost(settings_.server);
    u.setPort(settings_.port);
    u.setPath(QLatin1Char('/') + path);
    return u.toEncoded();
}

// Raw commands bypass the URL, so they must not depend on the folder an earlier request left the
// connection in. With entry_ "/home/u/", current_ "2024" and name "a.zip" the result is
// "/home/u/2024/a.zip"; an entry_ of "/" gives "/2024/a.zip".
QString QvFtp::absolute(const QString& name) const {
    QString root = entry_;
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root + QLatin1Char('/') + joinPath(current_, name);
}

// Call it before setting a request's own options, since the reset wipes them. That reset also
// keeps upload, no-body or custom-command settings, and pointers to finished transfers' locals,
// from reaching the next request.
void QvFtp::prepare(const QByteArray& address) {
    CURL* h = curl_->h;
    curl_easy_reset(h); // keeps the open connection
    // Freed after the reset, when the handle no longer refers to the list.
    if (curl_->quote) {
        curl_slist_free_all(curl_->quote);
        curl_->quote = nullptr;
    }
    // perform tells by an empty buffer that libcurl left no detailed text.
    curl_->error[0] = 0;
    // libcurl copies string options, so the temporaries passed here and below may die at once.
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_USERNAME, settings_.user.toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, settings_.password.toUtf8().constData());
    // A password never leaves in clear: a server without TLS, or one whose offer of it was stripped on the way, is
    // refused before the login.
    const bool tls = settings_.tlsRequired || !settings_.password.isEmpty();
    // ALL demands encryption of commands and data alike; TRY, used with an empty password and
    // tlsRequired off, goes on without it.
    curl_easy_setopt(h, CURLOPT_USE_SSL, tls ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    if (!settings_.caFile.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, QFile::encodeName(settings_.caFile).constData());
    // curl_easy_setopt is variadic and reads a long here, so the int settings need the cast.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(settings_.connectSeconds));
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(settings_.idleSeconds));
    // A transfer that stalls for the idle time fails instead of hanging the window.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings_.idleSeconds));
    // Keeps libcurl from using signals for its timeouts, as these would act on the whole process.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Enters a nested folder with one CWD for the whole path rather than one per level.
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, curl_->error);
    // Without verbose mode onDebug is not called: the log would lack the dialogue and protInviato
    // would stay false.
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, onDebug);
}

// libcurl gives the same code when TLS is not offered and when the data channel's protection is
// refused; a PROT already sent tells the second case, since it follows a login over TLS. Other
// failures give an empty text.
QString QvFtp::motivoDi(int codice, bool protInviato) const {
    switch (static_cast<CURLcode>(codice)) {
    case CURLE_USE_SSL_FAILED:
        return protInviato ? QStringLiteral("il server accetta l'accesso cifrato (TLS) ma rifiuta di cifrare il "
                                            "trasferimento dei file (PROT P), che quindi non avviene")
                           : QStringLiteral("il server non offre una connessione cifrata (TLS) e la password non "
                                            "viene inviata in chiaro");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("il certificato del server ") + settings_.server +
               QStringLiteral(" non è riconosciuto come affidabile");
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("il file dei certificati ") + settings_.caFile + QStringLiteral(" non si può leggere");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("la connessione cifrata (TLS) con il server ") + settings_.server +
               QStringLiteral(" non è riuscita");
    default:
        return {};
    }
}

bool QvFtp::perform(const char* what) {
    QFile logFile(logPath_);
    Debug debug;
    if (logFile.open(QIODevice::WriteOnly | QIODevice::Append))
        debug.file = &logFile;
    // debug lives on this stack frame, so the handle must forget it before the function returns.
    curl_easy_setopt(curl_->h, CURLOPT_DEBUGDATA, &debug);
    const CURLcode rc = curl_easy_perform(curl_->h);
    curl_easy_setopt(curl_->h, CURLOPT_DEBUGDATA, nullptr);
    // Replaced at each request, and emptied by a success; lastError_ instead keeps its text until
    // the next failure.
    motivo_ = motivoDi(rc, debug.protInviato);
    if (rc != CURLE_OK) {
        lastError_ = QString::fromLatin1(what) + QStringLiteral(": ") +
                     QString::fromUtf8(curl_->error[0] ? curl_->error : curl_easy_strerror(rc));
        logFile.write("! " + lastError_.toUtf8() + '\n');
        return false;
    }
    return true;
}

// The commands run in order after the login, and libcurl stops at the first one the server
// rejects. The URL is the login folder and NOBODY suppresses its listing, so nothing else is
// transferred.
bool QvFtp::command(const QStringList& commands) {
    prepare(url(QString()));
    for (const QString& c : commands)
        curl_->quote = curl_slist_append(curl_->quote, c.toUtf8().constData());
    curl_easy_setopt(curl_->h, CURLOPT_QUOTE, curl_->quote);
    curl_easy_setopt(curl_->h, CURLOPT_NOBODY, 1L);
    // Only the verb labels an error: "MKD /home/u/2024" gives "MKD".
    return perform(commands.value(0).section(QLatin1Char(' '), 0, 0).toLatin1().constData());
}

// Drops an earlier session first, so a repeated call logs in anew and starts from the login
// folder.
bool QvFtp::FtpConnect() {
    FtpDisconnect();
    prepare(url(QString()));
    curl_easy_setopt(curl_->h, CURLOPT_NOBODY, 1L);
    connected_ = perform("connect");
    if (connected_) {
        const char* entry = nullptr;
        curl_easy_getinfo(curl_->h, CURLINFO_FTP_ENTRY_PATH, &entry);
        // The text belongs to the handle, so it is copied straight away.
        entry_ = entry ? QString::fromUtf8(entry) : QString();
        current_.clear();
    }
    return connected_;
}

void QvFtp::FtpDisconnect() {
    if (!connected_)
        return;
    // A fresh handle drops the connection (sending QUIT) and starts anew.
    curl_easy_cleanup(curl_->h);
    // Replaced at once because prepare expects a handle, also when FtpConnect is called again.
    curl_->h = curl_easy_init();
    connected_ = false;
    log(QStringLiteral("* Connessione chiusa"));
}

bool QvFtp::FtpCreaDir(const QString& NomeDir) {
    return connected_ && command({QStringLiteral("MKD ") + absolute(NomeDir)});
}

bool QvFtp::FtpSetCurrentDir(const QString& dir) {
    if (!connected_)
        return false;
    // "/2024/" becomes "2024", the form current_ must have; "/" or an empty text means the login
    // folder. The result does not build on the current folder.
    QString d = dir;
    while (d.startsWith(QLatin1Char('/')))
        d.remove(0, 1);
    while (d.endsWith(QLatin1Char('/')))
        d.chop(1);
    prepare(url(d.isEmpty() ? QString() : d + QLatin1Char('/')));
    curl_easy_setopt(curl_->h, CURLOPT_NOBODY, 1L);
    if (!perform("cwd"))
        return false;
    // Set after the server accepted the folder; a refusal leaves the previous one in force.
    current_ = d;
    return true;
}

bool QvFtp::FtpEliminaFile(const QString& NomeFile) {
    return connected_ && command({QStringLiteral("DELE ") + absolute(NomeFile)});
}

// With NOBODY on a file's URL libcurl asks for its size without fetching it. A server that does
// not tell the size leaves -1, hence no value, and then uploads and downloads report failure.
std::optional<qint64> QvFtp::remoteSize(const QString& name) {
    prepare(url(joinPath(current_, name)));
    curl_easy_setopt(curl_->h, CURLOPT_NOBODY, 1L);
    if (!perform("size"))
        return std::nullopt;
    curl_off_t size = -1;
    curl_easy_getinfo(curl_->h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    if (size < 0)
        return std::nullopt;
    return static_cast<qint64>(size);
}

void QvFtp::EventoAvanzamento(qint64 BytesTotali, qint64 BytesProgresso) {
    // 512 of 2048 bytes give 25. An unknown or zero total gives 0 rather than a division by zero,
    // and a file that grew meanwhile stays at 100.
    const int pct = BytesTotali <= 0 ? 0 : static_cast<int>(qMin<qint64>(100, BytesProgresso * 100 / BytesTotali));
    emit Avanzamento(BytesTotali, BytesProgresso, pct);
}

bool QvFtp::FtpFileUpload(const QString& sLocalFile, const QString& sRemoteFile) {
    if (!connected_)
        return false;
    QFile in(sLocalFile);
    if (!in.open(QIODevice::ReadOnly)) {
        lastError_ = QStringLiteral("upload: ") + in.errorString();
        return false;
    }
    const qint64 size = in.size();
    // A transfer cut short leaves its remains under this name, so a stored file called sRemoteFile
    // is untouched until the rename.
    const QString part = sRemoteFile + QStringLiteral(".part");
    prepare(url(joinPath(current_, part)));
    Progress pr{this, true, size};
    curl_easy_setopt(curl_->h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl_->h, CURLOPT_READFUNCTION, readSource);
    curl_easy_setopt(curl_->h, CURLOPT_READDATA, &in);
    curl_easy_setopt(curl_->h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    // Progress reporting is off by default; without this onProgress would not run.
    curl_easy_setopt(curl_->h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl_->h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl_->h, CURLOPT_XFERINFODATA, &pr);
    EventoAvanzamento(size, 0);
    bool ok = perform("upload");
    // The server may take a cut transfer for a whole one: only its size on the server says it arrived.
    if (ok) {
        // This request's prepare also detaches the handle from in and pr.
        const std::optional<qint64> there = remoteSize(part);
        ok = there && *there == size;
        if (there && *there != size)
            lastError_ = QStringLiteral("upload: sul server %1 byte su %2").arg(*there).arg(size);
    }
    // Sent as one batch because RNTO must directly follow the RNFR it completes.
    if (ok)
        ok = command({QStringLiteral("RNFR ") + absolute(part), QStringLiteral("RNTO ") + absolute(sRemoteFile)});
    if (!ok) {
        // Saved because a failed DELE would overwrite the reason the upload failed.
        const QString error = lastError_;
        command({QStringLiteral("DELE ") + absolute(part)}); // best effort: the connection may be gone
        lastError_ = error;
        return false;
    }
    log(QStringLiteral("* Invio completato: ") + sRemoteFile);
    return true;
}

bool QvFtp::FtpFileDownload(const QString& sRemoteFile, const QString& sNewLocalFile) {
    if (!connected_)
        return false;
    // Asked before the local file is opened, so a missing remote file does not truncate a local
    // one. It is also the total for the progress and the count to be matched below.
    const std::optional<qint64> size = remoteSize(sRemoteFile);
    if (!size)
        return false;
    QFile out(sNewLocalFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        lastError_ = QStringLiteral("download: ") + out.errorString();
        return false;
    }
    prepare(url(joinPath(current_, sRemoteFile)));
    Sink sink{&out, nullptr, 0};
    Progress pr{this, false, *size};
    curl_easy_setopt(curl_->h, CURLOPT_WRITEFUNCTION, writeSink);
    curl_easy_setopt(curl_->h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl_->h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl_->h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl_->h, CURLOPT_XFERINFODATA, &pr);
    EventoAvanzamento(*size, 0);
    bool ok = perform("download");
    // If 1000 bytes were announced and 990 arrived, the download fails even though libcurl
    // reported success.
    if (ok && sink.count != *size) {
        lastError_ = QStringLiteral("download: ricevuti %1 byte su %2").arg(sink.count).arg(*size);
        ok = false;
    }
    // QFile buffers its writes, so a full disk may show only here.
    ok = ok && out.flush();
    out.close();
    if (!ok) {
        // A partial file is removed, so the name never stands for an incomplete download once this
        // returns false here.
        QFile::remove(sNewLocalFile);
        return false;
    }
    log(QStringLiteral("* Ricezione completata: ") + sRemoteFile);
    return true;
}

bool QvFtp::GetFtpDirectoryContents(QList<DirE>* files) {
    // Cleared before the checks, so a failure does not leave an earlier listing in place.
    files->clear();
    if (!connected_)
        return false;
    prepare(url(current_.isEmpty() ? QString() : current_ + QLatin1Char('/')));
    QByteArray listing;
    Sink sink{nullptr, &listing, 0};
    // Replaces the default listing command: MLSD answers in a fixed format, while the layout of
    // LIST varies between servers.
    curl_easy_setopt(curl_->h, CURLOPT_CUSTOMREQUEST, "MLSD");
    curl_easy_setopt(curl_->h, CURLOPT_WRITEFUNCTION, writeSink);
    curl_easy_setopt(curl_->h, CURLOPT_WRITEDATA, &sink);
    if (!perform("list"))
        return false;
    // One line per entry: "fact=value;fact=value; name".
    for (const QByteArray& raw : listing.split('\n')) {
        const QString line = QString::fromUtf8(raw).remove(QLatin1Char('\r'));
        // The first space ends the facts, and later ones belong to the name: "type=file;size=1024;
        // copia 1.zip" gives the name "copia 1.zip" and Lung 1024. Lines without a space, such as
        // the empty one after the last newline, are skipped.
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        if (space < 0)
            continue;
        DirE e;
        e.Nome = line.mid(space + 1);
        // Stays false without a type fact, so such an entry is left out along with folders.
        bool isFile = false;
        for (const QString& fact : line.left(space).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Fact names are case-insensitive in MLSD, hence the lower case.
            const QString key = fact.section(QLatin1Char('='), 0, 0).toLower();
            const QString value = fact.section(QLatin1Char('='), 1);
            if (key == QLatin1String("type"))
                isFile = value.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
            else if (key == QLatin1String("size"))
                e.Lung = value.toLongLong();
            else if (key == QLatin1String("modify"))
                e.DtCreazione = parseModify(value);
        }
        if (isFile)
            files->append(e);
    }
    return true;
}

} // namespace orlevant
