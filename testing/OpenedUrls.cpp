#include "testing/OpenedUrls.h"

#include <QDesktopServices>

namespace testing_support {

OpenedUrls::OpenedUrls(const QStringList& schemes) : schemes_(schemes) {
    for (const QString& s : schemes_)
        QDesktopServices::setUrlHandler(s, this, "open");
}

OpenedUrls::~OpenedUrls() {
    for (const QString& s : schemes_)
        QDesktopServices::unsetUrlHandler(s);
}

void OpenedUrls::open(const QUrl& url) {
    opened << url;
}

} // namespace testing_support
