#pragma once
// The pages of a printed PDF as pdftotext lays them out at 17 characters per inch, each line's blanks collapsed and
// empty lines dropped.

#include "Mpu/tests/PrintTestSupport.h"

#include <QFile>

namespace duedates_test {

inline QStringList pagineCompatte(const QString& pdf) {
    QStringList pagine = QFile::exists(pdf) ? mpu_test::pdfPages(pdf, 4.2) : QStringList();
    for (QString& p : pagine) {
        QStringList righe = p.split(u'\n');
        for (QString& r : righe)
            r = r.simplified();
        righe.removeAll(QString());
        p = righe.join(u'\n');
    }
    return pagine;
}

} // namespace duedates_test
