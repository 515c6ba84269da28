// Drives the job look-up as a user does from a job field's binoculars: it reads the customer the look-up was opened
// for and how many jobs it lists, then double-clicks the listed row at `riga` (0 the first).
#pragma once

#include "Contabilita/jobs/VisComm.h"
#include "OCX/Grid/Grid.h"
#include "OCX/Rt/Rt.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace jobs_test {

struct SceltaCommessa {
    QString cliente = QStringLiteral("-"); // the look-up's customer filter; "-" when no look-up opened
    int elencate = -1;                     // jobs listed
};

inline SceltaCommessa scegliCommessa(Rt* campo, int riga) {
    SceltaCommessa s;
    QTimer::singleShot(0, [&] {
        auto* vis = qobject_cast<jobs::VisComm*>(QApplication::activeModalWidget());
        ASSERT_NE(vis, nullptr);
        s.cliente = vis->SoloCliente()->Value().toString();
        s.elencate = vis->Grid1()->RecordCount();
        vis->Grid1()->DblClickAuto(riga);
    });
    campo->Binocolo();
    return s;
}

} // namespace jobs_test
