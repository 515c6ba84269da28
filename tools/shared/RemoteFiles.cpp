/*
 * Fetches one file over libcurl straight into a new local file and turns the outcome into a result
 * plus two texts, one for the log and one in Italian for the user. During the transfer libcurl
 * calls back into write and progress, which share a Transfer with download: one stores the bytes,
 * the other passes the counts to the caller's handler and can stop the run. Afterwards the curl
 * code is classified by connectionError and worded by reasonOf. The call blocks until the transfer
 * ends.
 */
#include "tools/shared/RemoteFiles.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

namespace tools {

namespace {

// Both pointers are borrowed from download, whose locals and arguments outlive the transfer, so
// nothing here is freed.
struct Transfer {
    QFile* file;
    const RemoteFiles::Progress* progress;
    bool writeFailed = false;
};

// Returning fewer bytes than were handed over makes libcurl end the transfer with a write error;
// the flag records that the local file was the cause, not the server.
size_t write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const qint64 n = static_cast<qint64>(size * count);
    if (t->file->write(data, n) != n) {
        t->writeFailed = true;
        return 0;
    }
    return size * count;
}

int progress(void* user, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A nonzero return aborts the transfer. With no handler set it goes on. libcurl gives the
    // total first, the handler takes the bytes done first.
    return (*t->progress && !(*t->progress)(done, total)) ? 1 : 0;
}

// Separates trouble reaching or entering the service from trouble with one file: an HTTP 404, for
// example, arrives as CURLE_HTTP_RETURNED_ERROR and falls to the default, so download answers
// Failed.
bool connectionError(CURLcode code) {
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_LOGIN_DENIED:
    case CURLE_GOT_NOTHING:
        return true;
    default:
        return false;
    }
}

// Why a transfer failed, for the user; the server is named by its host alone (an address may hold a password).
QString reasonOf(CURLcode code, const QString& base) {
    const QUrl url(base);
    // QUrl::port() is -1 when the address names no port, so the port is shown only if given: host
    // h with port 2121 reads "h:2121", without one just "h".
    const QString server = url.port() > 0 ? url.host() + QLatin1Char(':') + QString::number(url.port()) : url.host();
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("l'indirizzo del servizio non è valido");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("il server ") + server +
               QStringLiteral(" non è stato trovato: verificare la connessione a Internet");
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("il proxy non è stato trovato: verificare le impostazioni di rete");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("il server ") + server + QStringLiteral(" non risponde o rifiuta la connessione");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("il server ") + server + QStringLiteral(" non ha risposto in tempo");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("la connessione sicura con il server ") + server + QStringLiteral(" non è riuscita");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("il certificato del server ") + server + QStringLiteral(" non è valido");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("il server ") + server +
               QStringLiteral(" ha rifiutato l'accesso: utente o password errati");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("il server ") + server + QStringLiteral(" ha dato una risposta non valida");
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("operazione annullata");
    default:
        return QStringLiteral("errore di trasferimento n. ") + QString::number(static_cast<int>(code));
    }
}

} // namespace

// The name is later appended directly, so a base ending in "files" becomes "files/". An empty base
// stays empty, which is how download recognises that no address is set.
RemoteFiles::RemoteFiles(QString baseAddress) : base_(std::move(baseAddress)) {
    if (!base_.isEmpty() && !base_.endsWith(QLatin1Char('/')))
        base_ += QLatin1Char('/');
}

RemoteFiles::Result RemoteFiles::download(const QString& name, const QString& localPath, const Progress& onProgress) {
    lastError_.clear();
    reason_.clear();
    if (base_.isEmpty()) {
        lastError_ = QStringLiteral("no service address");
        reason_ = QStringLiteral("l'indirizzo del servizio non è impostato");
        return Result::NoConnection;
    }
    QFile file(localPath);
    // NewOnly refuses an existing file, so the removal after a failed transfer can only delete
    // what this call created.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        lastError_ = file.errorString();
        reason_ = QStringLiteral("impossibile scrivere il file ") + localPath;
        return Result::Failed;
    }
    CURL* c = curl_easy_init();
    if (!c) {
        lastError_ = QStringLiteral("curl_easy_init");
        reason_ = reasonOf(CURLE_FAILED_INIT, base_);
        return Result::Failed;
    }
    Transfer t{&file, &onProgress};
    // Starts zeroed: if it is still empty after the transfer, the general text for the code is
    // logged instead.
    char errorText[CURL_ERROR_SIZE] = {};
    // Encoding the whole name also turns "/" into "%2F", so it stays a single path segment under
    // the base; "a b.txt" becomes "a%20b.txt".
    const QByteArray url = (base_ + QString::fromUtf8(QUrl::toPercentEncoding(name))).toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp,ftps,http,https");
    // Redirects are followed, but only to https, even when the first address used another scheme.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    // Without this an HTTP status of 400 or above would count as success and the server's error
    // page would be saved as the file.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // A transfer that stalls for a minute is given up rather than waited on for ever.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "UpdateVorelta");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    // Progress reporting is off by default in libcurl; the handler is called only once this is 0.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode code = curl_easy_perform(c);
    curl_easy_cleanup(c);
    file.close();

    if (code == CURLE_OK && !t.writeFailed)
        return Result::Done;
    file.remove();
    lastError_ = t.writeFailed ? file.errorString()
                               : QString::fromLocal8Bit(errorText[0] ? errorText : curl_easy_strerror(code));
    reason_ = t.writeFailed ? QStringLiteral("impossibile scrivere il file ") + localPath : reasonOf(code, base_);
    // Tested before connectionError, which does not list this code and would let a cancelled
    // transfer come out as Failed.
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return Result::Cancelled;
    return connectionError(code) ? Result::NoConnection : Result::Failed;
}

} // namespace tools
