#pragma once
// Linear barcodes as module strings: "1" a dark module, "0" a light one, left to right, quiet zones included.

#include <QString>

namespace tamrisk::barcode {

// Light modules each side of a 2-of-5 or Code 39 symbol (the symbologies ask for at least ten).
constexpr int QuietModules = 10;

// Interleaved 2 of 5, narrow 1 module and wide 3. `digits` must be digits only (empty allowed); an odd count gets a
// leading zero, since the symbology encodes digits in pairs.
QString interleaved2of5(const QString& digits);

// Code 39 framed by the start/stop "*"; `text` must be made of the Code 39 set, upper case.
QString code39(const QString& text);
bool isCode39Text(const QString& text);

// The same symbols for the older printer-only calls, which take their data as it comes: in 2 of 5 a character that
// is not a digit adds nothing, and "N" as the second of a pair gives that pair narrow spaces; in Code 39 a character
// without a pattern adds nothing, and one outside " " to "Z" throws std::out_of_range.
QString interleaved2of5AsGiven(const QString& data);
QString code39AsGiven(const QString& text);

// EAN-13 from 12 digits (check digit added) or 13 (check digit verified), EAN-8 from 7 or 8 likewise. Quiet zones of
// 11 light modules before and 7 after (EAN-13), 7 and 7 (EAN-8). Empty when the code is not valid.
QString ean(const QString& code);
// The check digit of the EAN digits given (without their check digit).
int eanCheckDigit(const QString& digitsWithoutCheck);

} // namespace tamrisk::barcode
