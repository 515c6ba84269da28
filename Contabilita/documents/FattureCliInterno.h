#pragma once
// What the files of the document window share: the scratch tables its grids read, and how it reads a setting.

#include <QString>

namespace documents::fatturecli {

// The work rows, the VAT summary and the customer's delivery notes still to invoice, in the scratch database.
inline const QString kRighe = QStringLiteral("FattureCli_r");
inline const QString kTotali = QStringLiteral("TotXCodiIvaFattureCli");
inline const QString kBolle = QStringLiteral("BolleDaFatturare");

// A setting of the company file is on when it reads as a number other than 0.
inline bool numerico(const QString& s) {
    return s.toDouble() != 0;
}

} // namespace documents::fatturecli
