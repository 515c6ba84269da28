#include "Mpu/Barcodes.h"

#include <QStringList>
#include <array>
#include <stdexcept>

namespace tamrisk::barcode {

namespace {

// Narrow/wide flags of the digits 0 to 9 (weights 1, 2, 4, 7, parity).
const std::array<const char*, 10> ItfDigits = {"00110", "10001", "01001", "11000", "00101",
                                               "10100", "01100", "00011", "10010", "01010"};

const QString Code39Set = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*");
// Elements of each character of Code39Set, bar and space alternating (9 flags, "1" wide).
const std::array<const char*, 44> Code39Patterns = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101", "100100100",
    "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000", "000001101", "100001100",
    "001001100", "000011100", "100000011", "001000011", "101000010", "000010011", "100010010", "001010010", "000000111",
    "100000110", "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000", "011010000",
    "010000101", "110000100", "011000100", "010101000", "010100010", "010001010", "000101010", "010010100",
};

const std::array<const char*, 10> EanA = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                          "0110001", "0101111", "0111011", "0110111", "0001011"};
const std::array<const char*, 10> EanB = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                          "0111001", "0000101", "0010001", "0001001", "0010111"};
const std::array<const char*, 10> EanC = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                          "1001110", "1010000", "1000100", "1001000", "1110100"};
// Parity of the six left digits of EAN-13 ("A" odd, "B" even) chosen by the first digit.
const std::array<const char*, 10> EanParity = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                               "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

bool allDigits(const QString& s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString quiet(int n) {
    return QString(n, u'0');
}

} // namespace

QString interleaved2of5(const QString& digits) {
    QString d = digits;
    if (d.size() % 2 != 0)
        d.prepend(u'0');
    QString m = quiet(QuietModules) + QStringLiteral("1010");
    for (qsizetype i = 0; i + 1 < d.size(); i += 2) {
        const char* bars = ItfDigits[d.at(i).digitValue()];
        const char* spaces = ItfDigits[d.at(i + 1).digitValue()];
        for (int p = 0; p < 5; ++p) {
            m += bars[p] == '1' ? QStringLiteral("111") : QStringLiteral("1");
            m += spaces[p] == '1' ? QStringLiteral("000") : QStringLiteral("0");
        }
    }
    return m + QStringLiteral("11101") + quiet(QuietModules);
}

QString interleaved2of5AsGiven(const QString& data) {
    QString d = data;
    if (d.size() % 2 != 0)
        d.prepend(u'0');
    auto flags = [](QChar c) -> const char* {
        if (c >= u'0' && c <= u'9')
            return ItfDigits[c.digitValue()];
        return c == u'N' ? "00000" : nullptr;
    };
    QString m = quiet(QuietModules) + QStringLiteral("1010");
    for (qsizetype i = 0; i + 1 < d.size(); i += 2) {
        const char* bars = d.at(i) == u'N' ? nullptr : flags(d.at(i));
        const char* spaces = flags(d.at(i + 1));
        for (int p = 0; p < 5; ++p) {
            if (bars)
                m += bars[p] == '1' ? QStringLiteral("111") : QStringLiteral("1");
            if (spaces)
                m += spaces[p] == '1' ? QStringLiteral("000") : QStringLiteral("0");
        }
    }
    return m + QStringLiteral("11101") + quiet(QuietModules);
}

QString code39AsGiven(const QString& text) {
    const QString framed = QStringLiteral("*") + text + QStringLiteral("*");
    QStringList symbols;
    for (QChar c : framed) {
        if (c < u' ' || c > u'Z')
            throw std::out_of_range("Subscript out of range");
        const qsizetype i = Code39Set.indexOf(c);
        if (i < 0)
            continue;
        QString s;
        for (int e = 0; e < 9; ++e)
            s += QString(Code39Patterns[i][e] == '1' ? 3 : 1, e % 2 == 0 ? u'1' : u'0');
        symbols << s;
    }
    return quiet(QuietModules) + symbols.join(u'0') + quiet(QuietModules);
}

bool isCode39Text(const QString& text) {
    for (QChar c : text)
        if (c == u'*' || !Code39Set.contains(c))
            return false;
    return true;
}

QString code39(const QString& text) {
    const QString framed = QStringLiteral("*") + text + QStringLiteral("*");
    QString m = quiet(QuietModules);
    for (qsizetype i = 0; i < framed.size(); ++i) {
        const char* f = Code39Patterns[Code39Set.indexOf(framed.at(i))];
        for (int e = 0; e < 9; ++e) {
            const int modules = f[e] == '1' ? 3 : 1;
            m += QString(modules, e % 2 == 0 ? u'1' : u'0');
        }
        if (i + 1 < framed.size())
            m += u'0'; // gap between characters
    }
    return m + quiet(QuietModules);
}

int eanCheckDigit(const QString& digitsWithoutCheck) {
    int sum = 0;
    const qsizetype n = digitsWithoutCheck.size();
    for (qsizetype i = 0; i < n; ++i) {
        const int w = (n - i) % 2 == 1 ? 3 : 1; // the digit next to the check digit weighs 3
        sum += digitsWithoutCheck.at(i).digitValue() * w;
    }
    return (10 - sum % 10) % 10;
}

QString ean(const QString& code) {
    QString c = code.trimmed();
    if (!allDigits(c))
        return {};
    if (c.size() == 12 || c.size() == 7)
        c.append(QChar(u'0' + eanCheckDigit(c)));
    else if (c.size() == 13 || c.size() == 8) {
        if (eanCheckDigit(c.left(c.size() - 1)) != c.back().digitValue())
            return {};
    } else
        return {};

    QString m;
    if (c.size() == 13) {
        const char* parity = EanParity[c.at(0).digitValue()];
        m = quiet(11) + QStringLiteral("101");
        for (int i = 1; i <= 6; ++i)
            m += (parity[i - 1] == 'A' ? EanA : EanB)[c.at(i).digitValue()];
        m += QStringLiteral("01010");
        for (int i = 7; i <= 12; ++i)
            m += EanC[c.at(i).digitValue()];
        m += QStringLiteral("101") + quiet(7);
    } else {
        m = quiet(7) + QStringLiteral("101");
        for (int i = 0; i < 4; ++i)
            m += EanA[c.at(i).digitValue()];
        m += QStringLiteral("01010");
        for (int i = 4; i < 8; ++i)
            m += EanC[c.at(i).digitValue()];
        m += QStringLiteral("101") + quiet(7);
    }
    return m;
}

} // namespace tamrisk::barcode
