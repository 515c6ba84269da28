#pragma once
// The words of a PDF with their page and place, as pdftotext finds them.
#include "Mpu/tests/PrintTestSupport.h"

#include <QRegularExpression>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace labels_test {

// The printable area of a PDF page starts this far in from the sheet's edges.
constexpr double MarginePdf = 4;

struct Parola {
    int pagina;
    QString testo;
    double x, y; // mm from the printable area's corner
};

inline std::vector<Parola> parole(const QString& pdf) {
    const QString html =
        mpu_test::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    std::vector<Parola> out;
    const QStringList pagine = html.split(QStringLiteral("<page "));
    for (qsizetype p = 1; p < pagine.size(); ++p)
        for (auto it = word.globalMatch(pagine.at(p)); it.hasNext();) {
            const auto m = it.next();
            out.push_back({static_cast<int>(p), m.captured(3), m.captured(1).toDouble() * 25.4 / 72 - MarginePdf,
                           m.captured(2).toDouble() * 25.4 / 72 - MarginePdf});
        }
    return out;
}

// Where a word was printed, as (page, x, y) to the nearest millimetre.
inline std::multiset<std::tuple<int, int, int>> posti(const std::vector<Parola>& ps, const QString& testo) {
    std::multiset<std::tuple<int, int, int>> out;
    for (const Parola& p : ps)
        if (p.testo == testo)
            out.insert({p.pagina, static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
    return out;
}

} // namespace labels_test
