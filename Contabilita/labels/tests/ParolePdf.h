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
    double x, y;  // mm from the printable area's corner
    double fondo; // the bottom of the word's box, in the same mm
};

inline std::vector<Parola> parole(const QString& pdf) {
    const QString html =
        mpu_test::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<Parola> out;
    const QStringList pagine = html.split(QStringLiteral("<page "));
    for (qsizetype p = 1; p < pagine.size(); ++p)
        for (auto it = word.globalMatch(pagine.at(p)); it.hasNext();) {
            const auto m = it.next();
            out.push_back({static_cast<int>(p), m.captured(4), m.captured(1).toDouble() * 25.4 / 72 - MarginePdf,
                           m.captured(2).toDouble() * 25.4 / 72 - MarginePdf,
                           m.captured(3).toDouble() * 25.4 / 72 - MarginePdf});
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

// The first word `testo` of the print; an empty one, failing the test, when there is none.
inline Parola prima(const std::vector<Parola>& ps, const QString& testo) {
    for (const Parola& p : ps)
        if (p.testo == testo)
            return p;
    ADD_FAILURE() << "no word " << testo.toStdString();
    return {};
}

// Each word of `colonna` printed under the one before it, in the same column, its box clear of the other's.
inline void unaSottoLAltra(const std::vector<Parola>& ps, const QStringList& colonna) {
    for (qsizetype k = 1; k < colonna.size(); ++k) {
        const Parola sopra = prima(ps, colonna[k - 1]), sotto = prima(ps, colonna[k]);
        EXPECT_NEAR(sotto.x, sopra.x, 0.1) << colonna[k].toStdString();
        EXPECT_GE(sotto.y, sopra.fondo - 0.05) << colonna[k].toStdString() << " over " << colonna[k - 1].toStdString();
    }
}

} // namespace labels_test
