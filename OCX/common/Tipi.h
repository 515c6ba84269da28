#pragma once
// Type codes of the field controls and the conversions between a field's text and its value. IDati and Rt share
// them: an Rt of type 13 reads its code as IDati of type 13 reads its number.

#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace brelano {

namespace tipo {
inline constexpr int Intero16 = 10;
inline constexpr int Data = 11;
inline constexpr int Testo = 12;
inline constexpr int Intero32 = 13;
inline constexpr int Memo = 14;
inline constexpr int DataOra = 15;
inline constexpr int SiNo = 16;
inline constexpr int Testo255 = 17;
} // namespace tipo

inline bool isImporto(int t) {
    return t >= 0 && t <= 9;
}
// Amounts with more decimals than the money type holds (quantities, unit prices): read as double, shown with their
// decimals, never more than 15 digits in all so that the value comes back exactly as typed.
inline bool isDecimale(int t) {
    return t >= 5 && t <= 9;
}
inline constexpr int CifreDecimale = 15;
inline bool isTesto(int t) {
    return t == tipo::Testo || t == tipo::Memo || t == tipo::Testo255;
}
inline bool isData(int t) {
    return t == tipo::Data || t == tipo::DataOra;
}

// The empty date: an empty or incomplete date field reads as this.
inline QDate dataVuota() {
    return QDate(1980, 1, 1);
}

// A date typed as "d/m/yy", "d/m/yyyy", "ddmmyy" or "ddmmyyyy" ('/', '-' or '.' between the parts); a two-digit
// year lies within twenty years ahead of `today`'s year or eighty behind. Nothing for an impossible date.
std::optional<QDate> leggiData(const QString& text, QDate today = QDate::currentDate());
// Date followed by "hh:mm" or "hh:mm:ss".
std::optional<QDateTime> leggiDataOra(const QString& text, QDate today = QDate::currentDate());

// The value of a field of type `t` holding `text`: an amount (Money) for 0-4 and a double for 5-9, 0 when empty or
// not a number; a 16-bit
// (10) or 32-bit (13) whole number, 0 when empty, not a number or out of range; a date (11) or date and time (15),
// the empty date when the text is no complete date; the text itself for the text types.
QVariant valoreDaTesto(int t, const QString& text);

// True when `text` reads as a value of type `t` (as valoreDaTesto reads it, not by its fallback to 0 or the empty
// date).
bool leggibile(int t, const QString& text);

// The message a numeric field gives when it is left holding `text`, which does not read as a value of type `t`.
QString messaggioNumeroNonValido(int t, const QString& text);

// The text a field of type `t` shows for `v`: amounts in Italian form with `t` decimals, dates as dd/mm/yy, Null
// and values of no sensible reading as the empty text.
QString testoDaValore(int t, const QVariant& v);

// The amount `v` holds (Money, a number or amount text), if any.
std::optional<Money> comeImporto(const QVariant& v);

// Key code and shift state of a key event as the windows' KeyDown/KeyUp handlers know them (Enter 13, F1 112, ...;
// shift 1, ctrl 2, alt 4).
int codiceTasto(int qtKey);
int statoShift(Qt::KeyboardModifiers m);

} // namespace brelano
