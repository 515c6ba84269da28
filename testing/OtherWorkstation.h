#pragma once
// A second workstation for multi-process tests: another copy of the running test program that runs one of its
// DISABLED_ tests, with the given variables added to this program's environment. companyEnvironment tells it the
// company to open (Globale/tests/OtherWorkstationCompany.h opens it there) and the folder of the marks the two
// programs exchange (FileMarkers.h).

#include "testing/TempCompany.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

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

} // namespace testing_support
