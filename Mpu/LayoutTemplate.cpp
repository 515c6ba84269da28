#include "Mpu/LayoutTemplate.h"

#include "Mpu/FileErrors.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <cmath>
#include <stdexcept>

namespace tamrisk {

namespace {

// The format is Windows-1252; a template saved as UTF-8 by a newer editor is read as such.
QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    return utf8.hasError() ? platform::fromWindows1252(bytes) : s;
}

struct EndOfFile {};

class Lines {
public:
    explicit Lines(QStringList lines) : lines_(std::move(lines)) {}
    bool atEnd() const { return next_ >= lines_.size(); }
    QString read() {
        if (atEnd())
            throw EndOfFile{};
        return lines_.at(next_++);
    }
    double number() { return readNumber(read()); }
    int whole() { return roundToShort(number()); }

private:
    QStringList lines_;
    qsizetype next_ = 0;
};

} // namespace

double readNumber(const QString& line) {
    QString s;
    for (QChar c : line)
        if (c != u' ' && c != u'\t')
            s.append(c);
    qsizetype i = 0;
    QString num;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
        num.append(s.at(i++));
    bool digits = false;
    while (i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128) {
        num.append(s.at(i++));
        digits = true;
    }
    if (i < s.size() && s.at(i) == u'.') {
        num.append(s.at(i++));
        while (i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128) {
            num.append(s.at(i++));
            digits = true;
        }
    }
    if (!digits)
        return 0;
    if (i < s.size() && (s.at(i) == u'E' || s.at(i) == u'e')) {
        QString exp = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < s.size() && (s.at(j) == u'+' || s.at(j) == u'-'))
            exp.append(s.at(j++));
        bool expDigits = false;
        while (j < s.size() && s.at(j).isDigit() && s.at(j).unicode() < 128) {
            exp.append(s.at(j++));
            expDigits = true;
        }
        if (expDigits)
            num.append(exp);
    }
    return num.toDouble();
}

int roundToShort(double v) {
    const double r = std::nearbyint(v); // the default rounding mode sends halves to the even neighbour
    if (!(r >= -32768 && r <= 32767))
        throw std::overflow_error("Overflow");
    return static_cast<int>(r);
}

std::optional<LoadError> loadTemplate(const QString& path, LayoutTemplate& out) {
    out.campi.clear();
    out.cornici.clear();
    out.immagini.clear();

    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return LoadError{errori::FileNonTrovato, errori::testo(errori::FileNonTrovato)};
    QString text = decode(f.readAll());
    f.close();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList all = text.split(u'\n');
    if (!all.isEmpty() && all.back().isEmpty())
        all.pop_back(); // the line end of the last line
    Lines in(std::move(all));

    try {
        for (int n = 1; n <= 7; ++n)
            in.read();
        out.yInizio = in.number();
        out.yFine = in.number();
        out.Interlinea = in.number();
        in.read(); // background shown in the designer
        out.SeguePag = in.read();
        if (out.SeguePag.isEmpty())
            out.SeguePag = QStringLiteral("segue su pagina successiva");
        out.InterlineaDescr = in.number();
        if (out.InterlineaDescr == 0)
            out.InterlineaDescr = out.Interlinea;
        for (int n = 14; n <= 51; ++n)
            in.read();

        while (!in.atEnd()) {
            if (in.read() == QLatin1String("FINECAMPI"))
                break;
            ModelloCampo& c = out.campi.emplace_back();
            c.Nome = in.read();
            in.read(); // sample text
            c.Maschera = in.read();
            c.X = in.number();
            c.Y = in.number();
            c.NomeFont = in.read();
            c.Dimensione = in.whole();
            c.Bold = in.number() != 0;
            in.read(); // default picture
            in.read(); // description
            in.read();
        }
        while (!in.atEnd()) {
            if (in.read() == QLatin1String("FINECORNICI"))
                break;
            ModelloCornice& c = out.cornici.emplace_back();
            in.read(); // name
            c.Testo = in.read();
            c.X = in.number();
            c.Y = in.number();
            c.NomeFont = in.read();
            c.Dimensione = in.whole();
            c.Bold = in.number() != 0;
            in.read(); // description
            c.Alt = in.number();
            c.Largh = in.number();
            c.Bordo = in.number();
            c.ColoreCornice = in.whole();
            c.ColoreTesto = in.whole();
        }
        while (!in.atEnd()) {
            if (in.read() == QLatin1String("FINEIMMAGINI"))
                break;
            ModelloImmagine& m = out.immagini.emplace_back();
            m.NomeFile = in.read();
            m.X = in.number();
            m.Y = in.number();
            in.read(); // description
            m.Alt = in.number();
            m.Largh = in.number();
            m.Bordo = in.number();
            in.read();
        }
    } catch (const EndOfFile&) {
        return LoadError{errori::InputOltreFine, errori::testo(errori::InputOltreFine)};
    } catch (const std::overflow_error&) {
        return LoadError{6, QStringLiteral("Overflow")};
    }
    return std::nullopt;
}

} // namespace tamrisk
