#pragma once
// In the other workstation of a multi-process test (testing/OtherWorkstation.h): the company of the test that
// started it, opened on the working year 2024 in euro, with short lock waits.

#include "Corvasto/merrore.h"
#include "Globale/Globale.h"
#include "testing/OtherWorkstation.h"

namespace testing_support {

inline bool openOtherWorkstationCompany(Globale& ge) {
    ge.DirIni = qEnvironmentVariable(kOtherIniDir);
    ge.DirDitta = qEnvironmentVariable(kOtherCompanyDir);
    ge.dbx = qEnvironmentVariable(kOtherCompanyIni);
    ge.Anno = 2024;
    ge.Euro = true;
    merrore::setRetryWaitMs(20);
    return ge.ApreArchiviDitta();
}

} // namespace testing_support
