#pragma once
// A print of the document lists read back from its PDF: the lines as pdftotext lays them out at 17 characters an
// inch, the same lines with their blanks folded, and the first line holding a text.
#include "Mpu/tests/PrintTestSupport.h"

namespace doclists_test {

inline QStringList righeStampa(const QString& pdf) {
    QStringList righe;
    for (const QString& p : mpu_test::pdfPages(pdf, 72.0 / 17))
        righe << p.split(u'\n');
    return righe;
}

// The non-empty lines with their blanks folded.
inline QStringList lineePiegate(const QStringList& righe) {
    QStringList l;
    for (const QString& r : righe)
        if (!r.trimmed().isEmpty())
            l << r.simplified();
    return l;
}

inline QString rigaCon(const QStringList& righe, const QString& testo) {
    for (const QString& r : righe)
        if (r.contains(testo))
            return r;
    return QStringLiteral("<none: ") + testo + u'>';
}

} // namespace doclists_test
