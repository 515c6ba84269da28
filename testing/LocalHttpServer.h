#pragma once
// A real HTTP server for tests: Python's http.server on a free port of 127.0.0.1, serving the files of a folder.

#include <QProcess>
#include <QString>

namespace testing_support {

class LocalHttpServer {
public:
    LocalHttpServer() = default;
    ~LocalHttpServer() { stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Serves `folder`; returns the base address "http://127.0.0.1:<port>/", empty (with a test failure) when the
    // server does not start.
    QString start(const QString& folder);
    void stop();

private:
    QProcess process_;
};

} // namespace testing_support
