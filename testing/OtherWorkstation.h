#pragma once
// A second workstation for multi-process tests: another copy of the running test program that runs one of its
// DISABLED_ tests, with the given variables added to this program's environment. companyEnvironment tells it the
// company to open (Globale/tests/OtherWorkstationCompany.h opens it there) and the folder of the marks the two
// programs exchange (FileMarkers.h).

#include "testing/FileMarkers.h"
#include "testing/TempCompany.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Started, owned by `owner`; its output (both channels) is read from the process.
inline QProcess* startOtherWorkstation(QObject* owner, const QString& test, const QMap<QString, QString>& variables) {
    auto* p = new QProcess(owner);
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        e.insert(it.key(), it.value());
    p->setProcessEnvironment(e);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + test});
    return p;
}

inline const char* const kOtherIniDir = "OTHER_WORKSTATION_DIRINI";
inline const char* const kOtherCompanyDir = "OTHER_WORKSTATION_DIRDITTA";
inline const char* const kOtherCompanyIni = "OTHER_WORKSTATION_DBX";
inline const char* const kOtherMarkers = "OTHER_WORKSTATION_MARKERS";

inline QMap<QString, QString> companyEnvironment(const TempCompany& company) {
    return {{QString::fromLatin1(kOtherIniDir), company.programIniDir()},
            {QString::fromLatin1(kOtherCompanyDir), company.companyDir()},
            {QString::fromLatin1(kOtherCompanyIni), company.companyIniPath()},
            {QString::fromLatin1(kOtherMarkers), company.workDir()}};
}

// The folder of the marks, in the other workstation.
inline QString otherMarkers() {
    return qEnvironmentVariable(kOtherMarkers);
}

// Other workstations running `test` side by side, one per (name, variables) pair: each learns its name in the variable
// `nameVariable`, marks itself ready and waits (readyThenWaitForTheStart); all are let go at once when all are ready.
// Empty when every one ended well; otherwise what went wrong, followed by their output.
inline std::string runTogether(const TempCompany& company, const QString& test, const char* nameVariable,
                               const std::vector<std::pair<QString, QMap<QString, QString>>>& workstations,
                               int finishMs = 240000) {
    QObject owner;
    QList<QProcess*> started;
    for (const auto& [name, variables] : workstations) {
        QMap<QString, QString> e = companyEnvironment(company);
        e.insert(variables);
        e.insert(QString::fromLatin1(nameVariable), name);
        started << startOtherWorkstation(&owner, test, e);
    }
    const auto output = [&] {
        std::string all;
        for (QProcess* p : started)
            all += p->readAll().toStdString();
        return all;
    };
    for (const auto& w : workstations)
        if (!waitForFile(company.workDir() + QStringLiteral("/pronto-") + w.first, 120000))
            return "workstation " + w.first.toStdString() + " never got ready\n" + output();
    touchFile(company.workDir() + QStringLiteral("/via"));
    std::string failed;
    for (qsizetype i = 0; i < started.size(); ++i) {
        QProcess* p = started[i];
        if (!p->waitForFinished(finishMs))
            failed += "workstation " + workstations[size_t(i)].first.toStdString() + " did not end\n";
        else if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
            failed += "workstation " + workstations[size_t(i)].first.toStdString() + " failed\n";
    }
    return failed.empty() ? failed : failed + output();
}

// Workstations "A" and "B" with nothing else to tell them.
inline std::string runTwoTogether(const TempCompany& company, const QString& test, const char* nameVariable) {
    return runTogether(company, test, nameVariable, {{QStringLiteral("A"), {}}, {QStringLiteral("B"), {}}});
}

// Before a round of a multi-process test, with the company closed here: the marks of the last round (file name
// patterns in the work folder) removed and the accounting file put back from `copy`. False when either fails.
inline bool startRoundFrom(const TempCompany& company, const QString& copy, const QStringList& marks) {
    QDir work(company.workDir());
    for (const QString& f : work.entryList(marks, QDir::Files))
        if (!work.remove(f))
            return false;
    return QFile::remove(company.accountingDbPath()) && QFile::copy(copy, company.accountingDbPath());
}

// In a workstation started by runTogether: marks it ready under `name` and waits for the start; false when the start
// never came.
inline bool readyThenWaitForTheStart(const QString& name) {
    touchFile(otherMarkers() + QStringLiteral("/pronto-") + name);
    return waitForFile(otherMarkers() + QStringLiteral("/via"), 120000);
}

} // namespace testing_support
