#include "platform/TextCodec.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace platform {

namespace {

constexpr const char* kCodePage = "WINDOWS-1252";

// The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code page; iconv refuses them.
bool isUndefinedByte(unsigned char b) {
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts `in` into `out`; on a sequence it cannot convert it calls `onInvalid` with the position of that
    // sequence, which appends what stands for it and returns how many input bytes it consumed.
    template <class OnInvalid> void convert(const QByteArray& in, QByteArray& out, OnInvalid onInvalid) {
        char* inPtr = const_cast<char*>(in.constData());
        size_t inLeft = static_cast<size_t>(in.size());
        char buffer[4096];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
            if (rc != static_cast<size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            if (errno != EILSEQ && errno != EINVAL)
                throw std::runtime_error("iconv failed");
            const size_t used = onInvalid(inPtr, inLeft, out);
            inPtr += used;
            inLeft -= used;
        }
    }

private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte, so that the loop always advances).
size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

QString fromWindows1252(const QByteArray& bytes) {
    Iconv cd("UTF-8", kCodePage);
    QByteArray utf8;
    utf8.reserve(bytes.size() + bytes.size() / 8);
    cd.convert(bytes, utf8, [](const char* at, size_t, QByteArray& out) {
        const auto b = static_cast<unsigned char>(*at);
        out.append(isUndefinedByte(b) ? QString(QChar(b)).toUtf8() : QByteArray("\xEF\xBF\xBD"));
        return size_t{1};
    });
    return QString::fromUtf8(utf8);
}

QByteArray toWindows1252(const QString& text, bool* lossless) {
    Iconv cd(kCodePage, "UTF-8");
    QByteArray out;
    out.reserve(text.size());
    bool exact = true;
    cd.convert(text.toUtf8(), out, [&exact](const char* at, size_t left, QByteArray& result) {
        const size_t len = std::min(utf8Length(static_cast<unsigned char>(*at)), left);
        const QString ch = QString::fromUtf8(at, static_cast<qsizetype>(len));
        if (ch.size() == 1 && ch[0].unicode() < 0x100 && isUndefinedByte(static_cast<unsigned char>(ch[0].unicode()))) {
            result.append(static_cast<char>(ch[0].unicode()));
        } else {
            result.append('?');
            exact = false;
        }
        return len;
    });
    if (lossless)
        *lossless = exact;
    return out;
}

bool fitsWindows1252(const QString& text) {
    bool lossless = true;
    toWindows1252(text, &lossless);
    return lossless;
}

} // namespace platform
