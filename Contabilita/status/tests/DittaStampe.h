#pragma once
// A company with the shipped layout templates in its Ini folder, its prints read back with pdftotext and its
// spreadsheets read back from the workbook.
#include "Contabilita/doclists/tests/RigheLette.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/items/tests/DittaAperta.h"
#include "Contabilita/shell/HostStampa.h"
#include "Mpu/XlsCls.h"
#include "Mpu/tests/XlsxReader.h"
#include "testing/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace status_test {

inline Money m(const char* t) {
    return *Money::parse(QString::fromLatin1(t));
}

// The last amount of a printed line; none reads as -0.0001.
inline Money ultimo(const std::vector<Money>& importi) {
    return importi.empty() ? Money::fromRaw(-1) : importi.back();
}

// A line of the print holds the text.
inline bool ha(const QStringList& righe, const char* testo) {
    return !doclists_test::rigaCon(righe, QString::fromUtf8(testo)).startsWith(QStringLiteral("<none: "));
}

inline QStringList righeCon(const QStringList& l, const QString& inizio) {
    QStringList out;
    for (const QString& r : l)
        if (r.startsWith(inizio))
            out << r;
    return out;
}

class DittaStampe : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
        for (const QString& f : modelli.entryList({QStringLiteral("*.mod")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(modelli.filePath(f), QDir(company.iniDir()).filePath(f)));
        XlsCls::setOpenerForTests([this](const QString& path) { aperti << path; });
    }
    void TearDown() override {
        XlsCls::setOpenerForTests({});
        DittaAperta::TearDown();
    }
    items::Maschere maschere() const { return items::MaschereDa(QStringLiteral("###"), QStringLiteral("###")); }

    // The folded lines of what `stampa` prints on a confirmed PDF job; false from it fails the test.
    QStringList pdf(const std::function<bool(Mpu&)>& stampa) {
        const QString file = QDir(company.workDir()).filePath(QStringLiteral("stampa.pdf"));
        QFile::remove(file);
        mpu_test::PdfJob pj(file);
        EXPECT_TRUE(pj.job.ConfermaStampa(false, &pj.host));
        EXPECT_TRUE(stampa(pj.job));
        pj.job.EndDoc();
        QStringList righe;
        for (const QString& pagina : mpu_test::pdfPages(file, 4.2)) // the pitch of the rows' 7-point Courier
            righe << pagina.split(u'\n');
        return doclists_test::lineePiegate(righe);
    }
    // What `esporta` writes to a workbook, read back.
    QJsonObject foglio(const std::function<void(XlsCls&)>& esporta) {
        {
            XlsCls xls(XlsCls::Modo::Foglio);
            shell::HostStampa host(ge);
            xls.Apri(host);
            esporta(xls);
        }
        EXPECT_EQ(aperti.size(), 1);
        return aperti.isEmpty() ? QJsonObject() : mpu_test::readXlsx(aperti.takeFirst());
    }
    // Export column `col` (1 the first) of sheet row `riga`: the sheet leaves its first column to the spread title.
    static QString cella(const QJsonObject& book, int col, int riga) {
        QString ref;
        for (int c = col + 1; c > 0; c = (c - 1) / 26)
            ref.prepend(QChar(u'A' + (c - 1) % 26));
        return book["cells"].toObject()[ref + QString::number(riga)].toObject()["value"].toString();
    }

    QStringList aperti;
};

} // namespace status_test
