#pragma once
// Files fetched by name from a service (ftp://, ftps://, http:// or https://) under its base address.

#include <QString>

#include <functional>

namespace tools {

class RemoteFiles {
public:
    enum class Result {
        Done,
        NoConnection, // the service could not be reached or refused the login
        Failed,       // reached, but the file could not be fetched or written
        Cancelled,    // the progress handler asked to stop
    };
    // Bytes fetched so far and the whole size (0 while unknown); false stops the transfer.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    explicit RemoteFiles(QString baseAddress);

    // Fetches `name` into `localPath`, which must not exist yet; a failed transfer leaves no file there.
    Result download(const QString& name, const QString& localPath, const Progress& progress = {});
    // What went wrong last, for the log.
    const QString& lastError() const { return lastError_; }
    // Why the last transfer failed, in words for the user (empty after a transfer that did not fail).
    const QString& reason() const { return reason_; }

private:
    QString base_;
    QString lastError_;
    QString reason_;
};

} // namespace tools
