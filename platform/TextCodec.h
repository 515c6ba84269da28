#pragma once
// Text in the Windows code page 1252, the encoding of the files the suite shares with banks, cash registers and
// older tools (bank files, CSV, INI files carried over from Windows).

#include <QByteArray>
#include <QString>

namespace platform {

// Every byte decodes: the five bytes the code page leaves undefined come back as the C1 control of the same value,
// so decoding and encoding again gives the original bytes.
QString fromWindows1252(const QByteArray& bytes);

// Characters the code page cannot hold become '?'; `lossless` (when given) tells whether that happened.
QByteArray toWindows1252(const QString& text, bool* lossless = nullptr);

// True when every character of `text` has a place in the code page.
bool fitsWindows1252(const QString& text);

} // namespace platform
