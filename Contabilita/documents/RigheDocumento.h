#pragma once
// The lot guards of the stored document rows: a load row whose lot another row draws on (NL2) or was unloaded for
// (NL3) may not lose its item code, be deleted, duplicated or have its document deleted.

#include <QtGlobal>

class Mdb;

namespace documents {

// True when a stored row of FattureCli_r names `nl1` in NL2 (an unload drew on that lot); false for 0.
bool EsisteRigaConNl2(Mdb& db, qint32 nl1);
// True when a stored row names `nl1` in NL3 (components were unloaded for that produced lot); false for 0.
bool EsisteRigaConNl3(Mdb& db, qint32 nl1);

} // namespace documents
