/*
 * Checks a message completely before any connection is made, then hands it to libcurl as one
 * blocking SMTP transfer. send() turns the server text into a URL through targetOf, refuses bad
 * addresses and unreadable attachments, builds envelope, headers and MIME parts, and runs the
 * transfer while progressOf passes percentages to onProgress. Each failure path of send leaves its
 * reason in lastError_, which the next send clears first, so lastError() speaks of the latest call
 * only.
 */
#include "platform/mail/MailSender.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <new>

namespace platform {
namespace {

// libcurl wants its global set-up finished before a handle is made. call_once makes threads that
// send for the first time together wait for the one doing it; later sends pass straight through.
void initCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

// curl_slist_append copies the text, so `item` may be a temporary. When it returns null the old
// list is untouched and still owned by `list`, so the throw leaks nothing.
void append(std::unique_ptr<curl_slist, CurlFree>& list, const QByteArray& item) {
    curl_slist* grown = curl_slist_append(list.get(), item.constData());
    if (!grown)
        throw std::bad_alloc();
    (void)list.release(); // `grown` is the same list, or its new head when it was empty
    list.reset(grown);
}

// A plain address "name@domain": nothing that could end a header or open a second address.
bool validAddress(const QString& a) {
    static const QRegularExpression re(QStringLiteral("^[^\\s@<>()\\[\\],;:\"\\\\]+@[^\\s@<>()\\[\\],;:\"\\\\]+$"));
    for (QChar ch : a) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f)
            return false;
    }
    return re.match(a).hasMatch();
}

QByteArray crlf(const QString& text) {
    QString t = text;
    // Pairs are collapsed before lone carriage returns: "a\r\nb\rc" becomes "a\nb\nc" and then has
    // CRLF at both breaks. In the other order "\r\n" would turn into two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    return t.replace('\n', QStringLiteral("\r\n")).toUtf8();
}

struct Target {
    QByteArray url;
    bool implicitTls = false;
};

Target targetOf(const QString& address) {
    QString a = address.trimmed();
    if (!a.contains(QStringLiteral("://")))
        a.prepend(QStringLiteral("smtp://"));
    QUrl url(a, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "smtp" && scheme != "smtps"))
        return {};
    const bool implicitTls = scheme == "smtps" || url.port() == 465;
    url.setScheme(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setPath(QString());
    return {url.toEncoded(), implicitTls};
}

// The total is 0 until libcurl knows the size, so the test also avoids dividing by zero; 500 of
// 2000 bytes gives 25. A return value other than 0 would abort the transfer.
int progressOf(void* self, curl_off_t, curl_off_t, curl_off_t upTotal, curl_off_t upNow) {
    auto* sender = static_cast<MailSender*>(self);
    if (sender->onProgress && upTotal > 0)
        sender->onProgress(int(upNow * 100 / upTotal));
    return 0;
}

} // namespace

QStringList MailSender::splitAddresses(const QString& text) {
    QStringList out;
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("[,;]")))) {
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    }
    return out;
}

QByteArray MailSender::encodeSubject(const QString& subject) {
    QString clean;
    for (QChar ch : subject)
        clean += (ch.unicode() < 0x20 || ch.unicode() == 0x7f) ? QChar(' ') : ch;
    bool ascii = true;
    for (QChar ch : clean)
        ascii = ascii && ch.unicode() < 0x80;
    // Mail allows 998 characters in a line. A longer ASCII subject therefore takes the encoded
    // form too, as that can be folded.
    if (ascii && clean.size() <= 900)
        return clean.toLatin1();
    // Encoded words of at most 45 bytes of text each (75 characters encoded), never splitting a character.
    QByteArrayList words;
    QByteArray chunk;
    for (qsizetype i = 0; i < clean.size(); ++i) {
        // Characters outside the basic plane take two QChars (4 bytes in UTF-8). Both are
        // converted together, since half a pair has no valid UTF-8 form.
        const qsizetype len = clean[i].isHighSurrogate() && i + 1 < clean.size() ? 2 : 1;
        const QByteArray bytes = clean.mid(i, len).toUtf8();
        i += len - 1;
        // With 44 bytes collected, a three-byte "€" would make 47: the word is closed at 44 and
        // "€" opens the next one.
        if (chunk.size() + bytes.size() > 45) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    // A line break followed by a blank continues the header, and mail readers drop the blank
    // between neighbouring encoded words, so the text joins up again.
    return words.join("\r\n ");
}

bool MailSender::send(const SmtpServer& server, const MailMessage& message) {
    lastError_.clear();
    const Target target = targetOf(server.address);
    if (target.url.isEmpty()) {
        lastError_ = QStringLiteral("Server SMTP non valido: %1").arg(server.address);
        return false;
    }
    const QStringList recipients = message.to + message.cc;
    // The sender is checked like the recipients, as it goes into the envelope, two headers and the
    // Message-ID.
    for (const QString& a : QStringList{message.from} + recipients) {
        if (!validAddress(a)) {
            lastError_ = QStringLiteral("Indirizzo e-mail non valido: %1").arg(a.simplified());
            return false;
        }
    }
    if (message.to.isEmpty()) {
        lastError_ = QStringLiteral("Nessun destinatario");
        return false;
    }
    for (const QString& path : message.attachments) {
        const QFileInfo fi(path);
        if (!fi.isFile() || !fi.isReadable()) {
            lastError_ = QStringLiteral("Allegato non leggibile: %1").arg(path);
            return false;
        }
    }

    initCurl();
    std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl) {
        lastError_ = QStringLiteral("Impossibile avviare l'invio della posta");
        return false;
    }
    CURL* c = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_URL, target.url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(server.timeoutSeconds));
    // Gives up when less than one byte per second moves for timeoutSeconds. There is no limit on
    // the whole transfer, so a large attachment on a slow line can still finish.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(server.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = server.caFile.toLocal8Bit();
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());

    // With a login, TLS is required (a server without STARTTLS is refused before the password could leave);
    // without one, TLS is still used whenever offered.
    const bool login = !server.user.isEmpty();
    curl_easy_setopt(c, CURLOPT_USE_SSL, login ? long(CURLUSESSL_ALL) : long(CURLUSESSL_TRY));
    const QByteArray user = server.user.toUtf8();
    QByteArray password = server.password.toUtf8();
    if (login) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }

    const QByteArray from = "<" + message.from.toUtf8() + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    // libcurl keeps only the pointer to this list, as it does for `headers` and `mime` below: the
    // three must live until curl_easy_perform has returned.
    std::unique_ptr<curl_slist, CurlFree> rcpt;
    for (const QString& a : recipients)
        append(rcpt, "<" + a.toUtf8() + ">");
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    const QString domain = message.from.section('@', 1);
    QByteArrayList headerLines{
        "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1(),
        "From: " + message.from.toUtf8(),
        "To: " + message.to.join(", ").toUtf8(),
        "Subject: " + encodeSubject(message.subject),
        "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + domain.toUtf8() + ">",
    };
    if (!message.cc.isEmpty())
        headerLines << "Cc: " + message.cc.join(", ").toUtf8();
    if (message.returnReceipt)
        headerLines << "Disposition-Notification-To: " + message.from.toUtf8();
    std::unique_ptr<curl_slist, CurlFree> headers;
    for (const QByteArray& h : headerLines)
        append(headers, h);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, CurlFree> mime(curl_mime_init(c));
    const QByteArray body = crlf(message.body);
    curl_mimepart* text = curl_mime_addpart(mime.get());
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    // Only the path is stored here; libcurl opens and reads the file during the transfer, so
    // attachments must stay in place until then.
    for (const QString& path : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_filedata(part, QFile::encodeName(path).constData());
        curl_mime_type(part,
                       path.endsWith(".pdf", Qt::CaseInsensitive) ? "application/pdf" : "application/octet-stream");
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    // Without this option set to 0 libcurl never calls the progress function.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progressOf);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);

    const CURLcode result = curl_easy_perform(c);
    // Wipes this function's own copy as soon as the transfer is over, ahead of the branches, so
    // success and failure both pass here.
    password.fill('\0');
    if (result == CURLE_OK) {
        if (onProgress)
            onProgress(100);
        return true;
    }
    // With a login CURLUSESSL_ALL is in force, and this code is how libcurl reports that the
    // server offered no TLS. Other failures use the detailed text, or the general one when the
    // buffer stayed empty.
    if (result == CURLE_USE_SSL_FAILED)
        lastError_ = QStringLiteral("Il server SMTP non offre una connessione cifrata: la password non viene inviata "
                                    "in chiaro");
    else
        lastError_ = QString::fromLocal8Bit(errorText[0] ? errorText : curl_easy_strerror(result));
    return false;
}

} // namespace platform
