#pragma once
// The files and addresses the program hands to the desktop, recorded in place of opening them while this lives.

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace testing_support {

class OpenedUrls final : public QObject {
    Q_OBJECT
public:
    explicit OpenedUrls(const QStringList& schemes = {QStringLiteral("file")});
    ~OpenedUrls() override;
    OpenedUrls(const OpenedUrls&) = delete;
    OpenedUrls& operator=(const OpenedUrls&) = delete;

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url);

private:
    QStringList schemes_;
};

} // namespace testing_support
