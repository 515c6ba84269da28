// Holds record locks for the record-lock tests, in a process of its own.
// Usage: Corvasto_lockholder <database file>. Prints "ready", then reads one command a line, fields separated by
// blanks and percent-encoded, and answers one line:
//   lock <table> <key> | locktable <table>                 -> ok | refused
//   unlock <table> <key> | unlocktable <table> | unlockall -> ok
//   quit                                                   -> exits
// Any error is answered "error <text>".

#include "Corvasto/RecordLock.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

namespace {

QString field(const QList<QByteArray>& f, int i) {
    return i < f.size() ? QString::fromUtf8(QByteArray::fromPercentEncoding(f[i])) : QString();
}

std::string run(corvasto::RecordLocks& locks, const QList<QByteArray>& f) {
    const QByteArray cmd = f.value(0);
    if (cmd == "lock")
        return locks.tryLock(field(f, 1), field(f, 2)) ? "ok" : "refused";
    if (cmd == "locktable")
        return locks.tryLockTable(field(f, 1)) ? "ok" : "refused";
    if (cmd == "unlock") {
        locks.unlock(field(f, 1), field(f, 2));
        return "ok";
    }
    if (cmd == "unlockall") {
        locks.unlockAll();
        return "ok";
    }
    if (cmd == "unlocktable") {
        locks.unlockTable(field(f, 1));
        return "ok";
    }
    return "error unknown command " + cmd.toStdString();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cout << "error usage: Corvasto_lockholder <database file>" << std::endl;
        return 2;
    }
    std::unique_ptr<corvasto::RecordLocks> locks;
    try {
        locks = std::make_unique<corvasto::RecordLocks>(QFile::decodeName(argv[1]));
    } catch (const std::exception& e) {
        std::cout << "error " << e.what() << std::endl;
        return 1;
    }
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QList<QByteArray> f = QByteArray::fromStdString(line).split(' ');
        if (f.value(0) == "quit")
            return 0;
        try {
            std::cout << run(*locks, f) << std::endl;
        } catch (const std::exception& e) {
            std::cout << "error " << e.what() << std::endl;
        }
    }
    return 0;
}
