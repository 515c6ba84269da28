#pragma once
// Tells whether other copies of the program are running on this workstation for this user. Each running copy
// holds a lock on a file of its own in a folder of the user's account; a file whose lock nobody holds was left by a
// copy that ended and is removed. The folder is found from the account, not from the session's variables, so that
// copies started from differently set up sessions (one without HOME, another with its own XDG_CONFIG_HOME) still
// see each other.

#include <QString>

class InstanceGuard {
public:
    explicit InstanceGuard(const QString& programName);
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // Other copies of the same program that are running now.
    int otherInstances() const;

    // Copies of `programName` running now, asked by a program that is not one of them (it holds no file).
    static int running(const QString& programName);

    // Stands in for the account's home folder, which tests must not write into.
    static void setAccountHomeForTests(const QString& dir);

private:
    QString folder_;
    QString ownFile_;
    int fd_ = -1;
};
