#include "Corvasto/ConnectionInternal.h"

#include "platform/Money.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <sqlite3.h>

namespace corvasto {

namespace {
// SUM and TOTAL over currency columns: each REAL value that is an amount in ten-thousandths is taken as such and the
// sum kept in integers, so a register's total equals the sum of its lines exactly. A column holding any REAL value
// that is not an amount is no currency column: its sum is SQLite's own, the values added as doubles in order.
// Integers alone sum as integers (SUM raises on overflow, as SQLite's does).
// SQLite hands the state over zeroed, never constructed: every member starts as zero.
struct ExactSum {
    qint64 units;   // ten-thousandths of the REAL values
    qint64 integer; // the INTEGER values
    bool anyReal;
    bool any;
    bool overflow;
    bool notAmount;     // a REAL value that is no amount
    double plain;       // SQLite's sum
    bool plainOverflow; // SQLite's: an integer overflow before the first REAL value
};

// True, with the amount in `units`, when `x` is the double of an amount in ten-thousandths: the one the library
// stores, or one a few roundings away from it (amounts added or subtracted in SQL). A value that lies part of a
// ten-thousandth away from one (100.00005) is not an amount.
bool amountOf(double x, qint64& units) {
    const double v = x * Money::Scale;
    if (!(std::fabs(v) < 9.0e15))
        return false;
    const double r = std::nearbyint(v);
    if (std::fabs(v - r) > 64 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(v)))
        return false;
    units = static_cast<qint64>(r);
    return true;
}

void exactSumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* a = static_cast<ExactSum*>(sqlite3_aggregate_context(ctx, sizeof(ExactSum)));
    if (!a)
        return;
    const int type = sqlite3_value_numeric_type(argv[0]);
    if (type == SQLITE_NULL)
        return;
    a->any = true;
    if (type == SQLITE_INTEGER) {
        const qint64 v = sqlite3_value_int64(argv[0]);
        a->plain += static_cast<double>(v);
        if (__builtin_add_overflow(a->integer, v, &a->integer)) {
            a->overflow = true;
            a->plainOverflow = a->plainOverflow || !a->anyReal;
        }
        return;
    }
    a->anyReal = true;
    const double x = sqlite3_value_double(argv[0]);
    a->plain += x;
    qint64 units = 0;
    if (a->notAmount || !amountOf(x, units)) {
        a->notAmount = true;
        return;
    }
    if (__builtin_add_overflow(a->units, units, &a->units))
        a->overflow = true;
}

void exactSumFinal(sqlite3_context* ctx, bool total) {
    auto* a = static_cast<ExactSum*>(sqlite3_aggregate_context(ctx, 0));
    if (!a || !a->any) {
        if (total)
            sqlite3_result_double(ctx, 0.0);
        else
            sqlite3_result_null(ctx);
        return;
    }
    if (a->notAmount) {
        if (a->plainOverflow && !total)
            sqlite3_result_error(ctx, "integer overflow", -1);
        else
            sqlite3_result_double(ctx, a->plain);
        return;
    }
    if (a->overflow) {
        sqlite3_result_error(ctx, "integer overflow", -1);
        return;
    }
    if (!a->anyReal && !total) {
        sqlite3_result_int64(ctx, a->integer);
        return;
    }
    // integer * Scale + units, split so that neither part loses digits in the double.
    const qint64 whole = a->integer + a->units / Money::Scale;
    const qint64 frac = a->units % Money::Scale;
    sqlite3_result_double(ctx, static_cast<double>(whole) + static_cast<double>(frac) / Money::Scale);
}
} // namespace

void detail::registerExactSums(sqlite3* db) {
    sqlite3_create_function_v2(
        db, "sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, exactSumStep,
        [](sqlite3_context* c) { exactSumFinal(c, false); }, nullptr);
    sqlite3_create_function_v2(
        db, "total", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, exactSumStep,
        [](sqlite3_context* c) { exactSumFinal(c, true); }, nullptr);
}

} // namespace corvasto
