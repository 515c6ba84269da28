#pragma once
// Shared pieces of the print job's tests: a global services stand-in, a scripted output choice, and the outside
// readers (pdftotext, pdftoppm + zbarimg).

#include "Mpu/OutputDialog.h"
#include "Mpu/PrintHost.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace mpu_test {

class FakeHost final : public PrintHost {
public:
    QString dirDitta, dirIni, documenti;
    bool inCorso = false;
    QString DirDitta() const override { return dirDitta; }
    QString DirIni() const override { return dirIni; }
    QString GetDirDocumenti() const override { return documenti; }
    bool StampaInCorso() const override { return inCorso; }
    void setStampaInCorso(bool v) override { inCorso = v; }
};

// Answers the output choice with a fixed result and keeps what it was asked.
class ScriptedOutput final : public tamrisk::OutputDialog {
public:
    explicit ScriptedOutput(tamrisk::OutputChoice c) : choice(std::move(c)) { tamrisk::installOutputDialog(this); }
    ~ScriptedOutput() override { tamrisk::installOutputDialog(nullptr); }
    tamrisk::OutputChoice choose(const tamrisk::OutputRequest& r) override {
        asked = r;
        ++calls;
        return choice;
    }
    tamrisk::OutputChoice choice;
    tamrisk::OutputRequest asked;
    int calls = 0;
};

inline tamrisk::OutputChoice pdfChoice(const QString& file) {
    tamrisk::OutputChoice c;
    c.scelta = 8;
    c.nomePdf = file;
    return c;
}

inline QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pages of a PDF as pdftotext lays them out on a grid of `pitch` points a character (6 for 12 cpi).
inline QStringList pdfPages(const QString& pdf, double pitch = 6) {
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-fixed"),
                                                          QString::number(pitch), pdf, QStringLiteral("-")})
                            .split(QChar(u'\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.pop_back();
    return pages;
}

// Every barcode zbarimg finds on the first page of a PDF, as "TYPE:data", sorted.
inline QStringList decodeBarcodes(const QString& pdf, const QString& workDir) {
    const QString stem = workDir + QStringLiteral("/page");
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                     QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    QStringList found = run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), stem + QStringLiteral(".png")})
                            .split(u'\n', Qt::SkipEmptyParts);
    found.sort();
    return found;
}

} // namespace mpu_test
