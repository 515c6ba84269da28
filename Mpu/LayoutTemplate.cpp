/*
 * Reads a layout template from its text file into memory and writes it back line by line. The
 * format has no keys: a value is known only by its position, so loadTemplate and templateBytes
 * must walk the same sequence of lines, and a change in one needs the same change in the other.
 * Reading goes from bytes to text, to a list of lines, to fields, and trouble inside the records
 * travels as exceptions that loadTemplate turns into a LoadError. Numbers pass through readNumber
 * on the way in and recordNumber or CstrX on the way out.
 */
#include "Mpu/LayoutTemplate.h"

#include "Mpu/FileErrors.h"
#include "platform/TextCodec.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <cmath>
#include <stdexcept>

namespace tamrisk {

namespace {

// The format is Windows-1252; a template saved as UTF-8 by a newer editor is read as such.
QString decode(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end of the bytes count as an error too. Plain
    // ASCII reads the same either way; a lone Windows-1252 "à" is not valid UTF-8 and sends the
    // whole file to the other decoder.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    return utf8.hasError() ? platform::fromWindows1252(bytes) : s;
}

struct EndOfFile {};

// A cursor over the lines of the file. Reading past the last one throws EndOfFile, so the field by
// field code in loadTemplate needs no check of its own.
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

// Blanks go first, then sign, digits, point and exponent are gathered as far as they fit, and the
// rest of the line is ignored: "1 234.5abc" gives 1234.5, ".5" gives 0.5 and "-" gives 0.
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
    // The exponent counts only when digits follow it, so "3e" or "3e+" reads as 3 instead of
    // making the conversion fail.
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
    // The range is tested after rounding and in negated form, so NaN fails it as well. 2.5 gives
    // 2, 3.5 gives 4, and 32767.5 rounds to 32768 and throws.
    if (!(r >= -32768 && r <= 32767))
        throw std::overflow_error("Overflow");
    return static_cast<int>(r);
}

namespace {
struct TooMany {};
struct BadFlag {};
} // namespace

std::optional<LoadError> loadTemplate(const QString& path, LayoutTemplate& out, Lettura how) {
    const bool designer = how == Lettura::Designer;
    // Called before a record is added: with 100 already there the designer's reading stops, and
    // the 101st never enters the vector.
    auto room = [designer](size_t count) {
        if (designer && count >= size_t(MaxRecords))
            throw TooMany{};
    };
    // Only the three lists are emptied. The single values keep what the caller put in them until
    // their line is read, and Modello_LeggeFileTxt counts on this when a file cannot be read.
    out.campi.clear();
    out.cornici.clear();
    out.immagini.clear();

    const platform::FileRead f = platform::readFile(path, MaxTemplateBytes);
    if (f.missing)
        return LoadError{errori::FileNonTrovato, errori::testo(errori::FileNonTrovato)};
    if (!f.ok()) {
        // A regular file over the limit keeps its own error; a link, a FIFO or a device is told as the door says.
        if (f.refused && platform::isRegularFile(path))
            return LoadError{errori::FileTroppoGrande, errori::testo(errori::FileTroppoGrande)};
        return LoadError{errori::FileNonTrovato, f.error};
    }
    QString text = decode(f.bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList all = text.split(u'\n');
    if (!all.isEmpty() && all.back().isEmpty())
        all.pop_back(); // the line end of the last line
    Lines in(std::move(all));

    try {
        out.Tipo = in.read();
        in.read();
        out.SfondoFileImmagine = in.read();
        out.SfondoXimmagine = in.read();
        out.SfondoYImmagine = in.read();
        out.SfondoXPosImm = in.read();
        out.SfondoYPosImm = in.read();
        out.yInizio = in.number();
        out.yFine = in.number();
        out.Interlinea = in.number();
        // The flag is rounded before the test, so 1.2 counts as 1. The designer refuses other
        // values, while the print job takes them as 0.
        const double shown = std::nearbyint(in.number()); // the print job does not use it
        const bool flagOk = shown == 0 || shown == 1 || shown == 2;
        if (designer && !flagOk)
            throw BadFlag{};
        out.VisualizzaImmagineSfondo = flagOk ? static_cast<int>(shown) : 0;
        out.SeguePag = in.read();
        if (out.SeguePag.isEmpty())
            out.SeguePag = QStringLiteral("segue su pagina successiva");
        out.InterlineaDescr = in.number();
        for (int n = 14; n <= 51; ++n)
            in.read();

        // Each record starts with a line that is either the end marker or a separator whose
        // content is ignored. A file that stops between two records is accepted without the
        // marker; one that stops inside a record is an error.
        while (!in.atEnd()) {
            if (in.read() == QLatin1String("FINECAMPI"))
                break;
            room(out.campi.size());
            // The record is added before its lines are read, which is why a record cut short stays
            // in the list.
            ModelloCampo& c = out.campi.emplace_back();
            c.Nome = in.read();
            c.Testo = in.read();
            c.Maschera = in.read();
            c.X = in.number();
            c.Y = in.number();
            c.NomeFont = in.read();
            c.Dimensione = in.whole();
            c.Bold = in.number() != 0;
            c.MascheraDefault = in.read();
            c.Descrizione = in.read();
            in.read();
        }
        while (!in.atEnd()) {
            if (in.read() == QLatin1String("FINECORNICI"))
                break;
            room(out.cornici.size());
            ModelloCornice& c = out.cornici.emplace_back();
            c.Nome = in.read();
            c.Testo = in.read();
            c.X = in.number();
            c.Y = in.number();
            c.NomeFont = in.read();
            c.Dimensione = in.whole();
            c.Bold = in.number() != 0;
            c.Descrizione = in.read();
            c.Alt = in.number();
            c.Largh = in.number();
            c.Bordo = in.number();
            c.ColoreCornice = in.whole();
            c.ColoreTesto = in.whole();
        }
        while (!in.atEnd()) {
            if (in.read() == QLatin1String("FINEIMMAGINI"))
                break;
            room(out.immagini.size());
            ModelloImmagine& m = out.immagini.emplace_back();
            m.NomeFile = in.read();
            m.X = in.number();
            m.Y = in.number();
            m.Descrizione = in.read();
            m.Alt = in.number();
            m.Largh = in.number();
            m.Bordo = in.number();
            in.read();
        }
    } catch (const EndOfFile&) {
        return LoadError{errori::InputOltreFine, errori::testo(errori::InputOltreFine)};
    } catch (const std::overflow_error&) {
        return LoadError{6, QStringLiteral("Overflow")};
    } catch (const TooMany&) {
        return LoadError{9, QStringLiteral("Indice non compreso nell'intervallo")};
    } catch (const BadFlag&) {
        return LoadError{380, QStringLiteral("Valore della proprietà non valido")};
    }
    return std::nullopt;
}

// Only a leading "0." loses its zero, so 0 itself gives " 0". Very large values come out with an
// exponent, as in " 1E+20", which readNumber accepts.
QString recordNumber(double v) {
    QString digits = QString::number(std::fabs(v), 'g', 15).toUpper();
    if (digits.startsWith(QStringLiteral("0.")))
        digits.remove(0, 1);
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

QString CstrX(double v) {
    return QString::number(v, 'g', 15).toUpper();
}

// Mirrors the reading order of loadTemplate, empty lines included. Header numbers get a blank
// after them as well, and a true flag is written as "-1", which reads back as true because the
// reader tests for not zero.
QByteArray templateBytes(const LayoutTemplate& t) {
    QStringList l;
    auto header = [](double v) { return recordNumber(v) + u' '; };
    auto flag = [](bool b) { return recordNumber(b ? -1 : 0); };
    l << t.Tipo << QString() << t.SfondoFileImmagine << t.SfondoXimmagine << t.SfondoYImmagine << t.SfondoXPosImm
      << t.SfondoYPosImm << header(t.yInizio) << header(t.yFine) << header(t.Interlinea)
      << header(t.VisualizzaImmagineSfondo) << t.SeguePag << header(t.InterlineaDescr);
    for (int n = 14; n <= 51; ++n)
        l << QString();
    // A field takes 12 lines: the separator, ten values and a closing empty line. A frame has no
    // closing line and takes 14, a picture takes 9.
    for (const ModelloCampo& c : t.campi)
        if (!c.Nome.isEmpty())
            l << QString() << c.Nome << c.Testo << c.Maschera << recordNumber(c.X) << recordNumber(c.Y) << c.NomeFont
              << recordNumber(c.Dimensione) << flag(c.Bold) << c.MascheraDefault << c.Descrizione << QString();
    l << QStringLiteral("FINECAMPI");
    for (const ModelloCornice& c : t.cornici)
        if (!c.Nome.isEmpty())
            l << QString() << c.Nome << c.Testo << recordNumber(c.X) << recordNumber(c.Y) << c.NomeFont
              << recordNumber(c.Dimensione) << flag(c.Bold) << c.Descrizione << recordNumber(c.Alt)
              << recordNumber(c.Largh) << CstrX(c.Bordo) << recordNumber(c.ColoreCornice)
              << recordNumber(c.ColoreTesto);
    l << QStringLiteral("FINECORNICI");
    for (const ModelloImmagine& m : t.immagini)
        if (!m.NomeFile.isEmpty())
            l << QString() << m.NomeFile << recordNumber(m.X) << recordNumber(m.Y) << m.Descrizione
              << recordNumber(m.Alt) << recordNumber(m.Largh) << recordNumber(m.Bordo) << QString();
    l << QStringLiteral("FINEIMMAGINI");
    return platform::toWindows1252(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

std::optional<LoadError> saveTemplate(const QString& path, const LayoutTemplate& t) {
    const QByteArray bytes = templateBytes(t);
    // An empty string from writeFile means that the write succeeded.
    if (const QString e = platform::writeFile(path, bytes); !e.isEmpty())
        return LoadError{75, e}; // path/file access error
    return std::nullopt;
}

} // namespace tamrisk
