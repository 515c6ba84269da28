/*
 * Passes each PrintHost call on to Globale and keeps no copies, so a change to a folder or to the
 * printing flag is seen at once from either side.
 */
#pragma once
// The program's Globale as the print engine's host.

#include "Globale/Globale.h"
#include "Mpu/PrintHost.h"

namespace shell {

class HostStampa final : public PrintHost {
public:
    explicit HostStampa(Globale& ge) : ge_(ge) {}
    QString DirDitta() const override { return ge_.DirDitta; }
    QString DirIni() const override { return ge_.DirIni; }
    QString GetDirDocumenti() const override { return Globale::GetDirDocumenti(); }
    bool StampaInCorso() const override { return ge_.StampaInCorso; }
    void setStampaInCorso(bool value) override { ge_.StampaInCorso = value; }

private:
    // Not owned: must outlive this object.
    Globale& ge_;
};

} // namespace shell
