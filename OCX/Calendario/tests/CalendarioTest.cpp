/*
 * Opens the calendar as a modal window, sends it keys and compares the day returned with the one
 * expected.
 */
#include "OCX/Calendario/Calendario.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Drives the calendar window opened by scegli with the keys given, on its day sheet.
std::optional<QDate> scegliConTasti(QDate start, std::vector<int> tasti) {
    // scegli blocks in an event loop of its own, so the keys are scheduled before it is called;
    // the zero timer fires once that loop runs.
    QTimer::singleShot(0, [tasti] {
        auto* c = qobject_cast<Calendario*>(QApplication::activeModalWidget());
        ASSERT_NE(c, nullptr);
        // The keys go to the focus proxy, the inner widget that takes the keyboard for the
        // calendar.
        QWidget* foglio = c->findChild<QCalendarWidget*>()->focusProxy();
        ASSERT_NE(foglio, nullptr);
        for (int k : tasti)
            QTest::keyClick(foglio, static_cast<Qt::Key>(k));
    });
    return Calendario::scegli(nullptr, start);
}

TEST(Calendario, KeysMoveTheDayAndEnterChoosesIt) {
    struct Case {
        QDate start;
        std::vector<int> tasti;
        std::optional<QDate> scelta;
    };
    const QDate oggi = QDate::currentDate();
    // Right crosses the end of the month: 28 February leads to 1 March in 2026 but to the 29th in
    // 2024, a leap year. Down adds a week.
    const Case cases[] = {
        {QDate(2026, 2, 28), {Qt::Key_Right, Qt::Key_Return}, QDate(2026, 3, 1)},
        {QDate(2024, 2, 28), {Qt::Key_Right, Qt::Key_Return}, QDate(2024, 2, 29)},
        {QDate(2026, 3, 9), {Qt::Key_Down, Qt::Key_Return}, QDate(2026, 3, 16)},
        {QDate(2026, 3, 9), {Qt::Key_Right, Qt::Key_Escape}, std::nullopt},
        {QDate(1980, 1, 1), {Qt::Key_Return}, oggi}, // the empty date opens on today
        {QDate(), {Qt::Key_Return}, oggi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(scegliConTasti(c.start, c.tasti), c.scelta);
    }
}

} // namespace
