#pragma once
// Shared pieces of the print job's tests: a global services stand-in, a scripted output choice, a stand-in mail
// program, and the outside readers (pdftotext, pdftoppm + zbarimg).

#include "Mpu/Mpu.h"
#include "Mpu/OutputDialog.h"
#include "Mpu/PrintHost.h"
#include "platform/Money.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

// Readable QString values in test failures (one definition for every test helper that offers it).
#ifndef VORELTA_TEST_QSTRING_PRINTTO
#define VORELTA_TEST_QSTRING_PRINTTO
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
#endif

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

// The output the dialog gives: its choice number and, for a PDF, the file.
inline tamrisk::OutputChoice choice(int scelta, const QString& pdf = {}) {
    tamrisk::OutputChoice c;
    c.scelta = scelta;
    c.nomePdf = pdf;
    return c;
}

inline tamrisk::OutputChoice pdfChoice(const QString& file) {
    return choice(8, file);
}

// A print job that writes a PDF file and never opens it, as most tests need it.
struct PdfJob {
    explicit PdfJob(const QString& pdf) : output(pdfChoice(pdf)) { job.setNonAproPdf(true); }
    // Confirms the output and opens the first page; false when the job refused.
    bool apri() {
        if (!job.ConfermaStampa(false, &host))
            return false;
        job.Apri();
        return true;
    }
    ScriptedOutput output;
    FakeHost host;
    Mpu job;
};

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

// The amounts printed in a line, in order ("1.234,560" and "-12,000" or "12,000-" as the print writes them).
inline std::vector<Money> printedAmounts(const QString& line) {
    std::vector<Money> out;
    static const QRegularExpression number(QStringLiteral("-?\\d+(?:\\.\\d{3})*,\\d+-?"));
    for (auto it = number.globalMatch(line); it.hasNext();) {
        QString t = it.next().captured();
        const bool minus = t.contains(u'-');
        t.remove(u'-').remove(u'.').replace(u',', u'.');
        const Money v = *Money::parse(t);
        out.push_back(minus ? -v : v);
    }
    return out;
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

// "qpdf --check" finds the file sound.
inline bool pdfSound(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    p.waitForFinished(60000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

inline int pdfPageCount(const QString& pdf) {
    const auto m = QRegularExpression(QStringLiteral("^Pages:\\s*(\\d+)"), QRegularExpression::MultilineOption)
                       .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The outline as qpdf reads it: "title@page" for every entry, depth first, children indented by two blanks.
inline QStringList pdfOutline(const QString& pdf) {
    const QString json =
        run(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), pdf});
    QStringList lines;
    std::function<void(const QJsonArray&, int)> walk = [&](const QJsonArray& items, int depth) {
        for (const QJsonValue& v : items) {
            const QJsonObject o = v.toObject();
            lines << QString(depth * 2, u' ') + o[QStringLiteral("title")].toString() + u'@' +
                         QString::number(o[QStringLiteral("destpageposfrom1")].toInt());
            walk(o[QStringLiteral("kids")].toArray(), depth + 1);
        }
    };
    walk(QJsonDocument::fromJson(json.toUtf8()).object()[QStringLiteral("outlines")].toArray(), 0);
    return lines;
}

// The first page rendered at 300 dpi; dark(x, y) is true when any pixel within 0.15 mm of the point (in millimetres
// from the printable area's corner, 4 mm in from the sheet's edge) is dark.
class RenderedPage {
public:
    RenderedPage(const QString& pdf, const QString& dir) {
        run("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, dir + "/pagina"});
        image_ = QImage(dir + "/pagina.png");
    }
    bool isNull() const { return image_.isNull(); }
    QRgb at(double xmm, double ymm) const { return image_.pixel(px(xmm), px(ymm)); }
    bool dark(double xmm, double ymm) const {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (qGray(image_.pixel(px(xmm) + dx, px(ymm) + dy)) < 128)
                    return true;
        return false;
    }

private:
    static int px(double mm) { return int((mm + 4) * 300 / 25.4); }
    QImage image_;
};

// A stand-in for the desktop's mail program: it keeps its arguments, one a line, and fails when asked to.
class FakeMailProgram {
public:
    explicit FakeMailProgram(const QString& folder, int exitCode = 0) : args_(folder + QStringLiteral("/args")) {
        const QString bin = folder + QStringLiteral("/bin");
        QDir().mkpath(bin);
        QFile script(bin + QStringLiteral("/xdg-email"));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\036' \"$a\"; done > '%1'\n"
                                    "[ %2 -eq 0 ] || echo 'nessun programma di posta' >&2\nexit %2\n")
                         .arg(args_)
                         .arg(exitCode)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        oldPath_ = qgetenv("PATH");
        qputenv("PATH", bin.toUtf8() + ":" + oldPath_);
    }
    ~FakeMailProgram() { qputenv("PATH", oldPath_); }
    // Arguments of the last run; nothing when it never ran.
    std::optional<QStringList> args() const {
        QFile f(args_);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        QStringList a = QString::fromUtf8(f.readAll()).split(QChar(0x1e));
        a.removeLast();
        return a;
    }

private:
    QString args_;
    QByteArray oldPath_;
};

} // namespace mpu_test
