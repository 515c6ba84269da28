#include "platform/IniFile.h"

#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/TextCodec.h"

#include <QStringDecoder>

#include <vector>

namespace platform {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

enum class Kind { Blank, Comment, Section, Entry, Malformed };

struct Line {
    QString text; // without its line ending
    QString eol;  // "\r\n", "\n", or empty for a last line that has none
    Kind kind = Kind::Blank;
    QString name; // section name or key, trimmed
    QString value;
    bool broken = false; // a section header without its ']'
};

struct Document {
    bool exists = false;
    bool readable = true; // false: the file is there but could not be read, so it must not be replaced
    bool plain = true;    // false: its lines are read as far as they go, but it is never rewritten
    bool windows1252 = false;
    bool bom = false;
    QString eol = QStringLiteral("\n");
    QByteArray raw;
    std::vector<Line> lines;
};

Line classify(const QString& text, const QString& eol) {
    Line line;
    line.text = text;
    line.eol = eol;
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        line.kind = Kind::Blank;
    } else if (t.startsWith(QLatin1Char(';'))) {
        line.kind = Kind::Comment;
    } else if (t.startsWith(QLatin1Char('['))) {
        // A header that lost its ']' still opens a section, one no name matches: its keys must not fall into the
        // section before it.
        line.kind = Kind::Section;
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        line.broken = close < 0;
        line.name = line.broken ? QString() : t.mid(1, close - 1).trimmed();
    } else {
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? QString() : t.left(eq).trimmed();
        if (key.isEmpty()) {
            line.kind = Kind::Malformed;
        } else {
            line.kind = Kind::Entry;
            line.name = key;
            QString value = t.mid(eq + 1).trimmed();
            // The profile functions drop one pair of quotes around a whole value.
            if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
                value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            line.value = value;
        }
    }
    return line;
}

// Text this class can read line by line: no zero bytes (UTF-16, UTF-32 or no text at all) and no line ended by a
// carriage return alone, which runs the lines into one. Rewriting any other file would mix encodings or line ends.
bool plainText(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\0')
            return false;
        // "\r\r\n", a file converted twice, still ends each line.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] != '\n' && bytes[i + 1] != '\r')
            return false;
    }
    return true;
}

// A file that is not there reads as empty; one that the door refuses (a link, a FIFO, a folder, a huge file) is
// told once and reads as unreadable, so that it is never replaced either.
Document load(const QString& path) {
    Document doc;
    FileRead read = readFile(path, cap::Ini);
    if (read.missing)
        return doc;
    doc.exists = true;
    if (!read.ok()) {
        doc.readable = false;
        if (read.refused)
            tellRefusal(read.error);
        return doc;
    }
    doc.raw = std::move(read.bytes);
    doc.plain = plainText(doc.raw);

    QByteArray bytes = doc.raw;
    if (bytes.startsWith(kUtf8Bom)) {
        doc.bom = true;
        bytes.remove(0, kUtf8Bom.size());
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text = fromWindows1252(bytes);
        doc.windows1252 = true;
    }

    QStringList parts = text.split(QLatin1Char('\n'));
    const bool endsWithNewline = parts.size() > 1 && parts.back().isEmpty();
    if (endsWithNewline)
        parts.removeLast();
    bool eolSeen = false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString lineText = parts[i];
        QString eol;
        const bool last = i == parts.size() - 1;
        if (!last || endsWithNewline) {
            eol = QStringLiteral("\n");
            if (lineText.endsWith(QLatin1Char('\r'))) {
                lineText.chop(1);
                eol = QStringLiteral("\r\n");
            }
            if (!eolSeen) {
                doc.eol = eol;
                eolSeen = true;
            }
        }
        if (last && lineText.isEmpty() && eol.isEmpty())
            break;
        doc.lines.push_back(classify(lineText, eol));
    }
    return doc;
}

// True when bytes written in the code page would be taken for UTF-8 by the next reader: they hold characters beyond
// ASCII and no byte sequence that UTF-8 refuses.
bool readsAsUtf8(const QByteArray& bytes) {
    bool beyondAscii = false;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            beyondAscii = true;
            break;
        }
    if (!beyondAscii)
        return false;
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString decoded = utf8.decode(bytes); // the decoder works only when its result is taken
    Q_UNUSED(decoded);
    return !utf8.hasError();
}

QByteArray serialize(Document& doc) {
    QString text;
    for (const Line& line : doc.lines)
        text += line.text + line.eol;
    QByteArray bytes;
    bool lossless = false;
    if (doc.windows1252)
        bytes = toWindows1252(text, &lossless);
    // The file keeps its encoding as long as every line reads back as it was. Two cases would change what the other
    // lines say, so the file is written whole in UTF-8 instead, which this class reads just the same: a value the
    // code page cannot hold, and a code-page file whose last byte that UTF-8 refuses has just been rewritten, whose
    // remaining bytes would then be read as UTF-8 and rename sections and keys (a byte order mark then tells every
    // later reader).
    const bool ambiguous = doc.windows1252 && lossless && !doc.bom && readsAsUtf8(bytes);
    if (!lossless || ambiguous) {
        doc.windows1252 = false;
        doc.bom = doc.bom || ambiguous;
        bytes = text.toUtf8();
    }
    if (doc.bom)
        bytes.prepend(kUtf8Bom);
    return bytes;
}

bool save(const QString& path, Document& doc) {
    const QByteArray bytes = serialize(doc);
    if (doc.exists && bytes == doc.raw)
        return true;
    // A read-only file is refused, quietly: callers tell a failed write in their own words.
    return writeFile(path, bytes).isEmpty();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the first header of `section`, or -1. Lookups use only the first of duplicate sections.
qsizetype findSection(const Document& doc, const QString& section) {
    const QString wanted = section.trimmed();
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        const Line& line = doc.lines[i];
        if (line.kind == Kind::Section && !line.broken && sameName(line.name, wanted))
            return static_cast<qsizetype>(i);
    }
    return -1;
}

qsizetype sectionEnd(const Document& doc, qsizetype header) {
    auto i = static_cast<size_t>(header) + 1;
    while (i < doc.lines.size() && doc.lines[i].kind != Kind::Section)
        ++i;
    return static_cast<qsizetype>(i);
}

qsizetype findEntry(const Document& doc, qsizetype header, const QString& key) {
    if (header < 0)
        return -1;
    const QString wanted = key.trimmed();
    const qsizetype end = sectionEnd(doc, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line& line = doc.lines[static_cast<size_t>(i)];
        if (line.kind == Kind::Entry && sameName(line.name, wanted))
            return i;
    }
    return -1;
}

void insertLine(Document& doc, qsizetype pos, const QString& text) {
    QString eol = doc.eol;
    if (static_cast<size_t>(pos) == doc.lines.size() && !doc.lines.empty() && doc.lines.back().eol.isEmpty()) {
        // Keep a file that ended without a line ending that way.
        doc.lines.back().eol = doc.eol;
        eol.clear();
    }
    doc.lines.insert(doc.lines.begin() + pos, classify(text, eol));
}

QString cut(QString value, int bufferSize) {
    if (bufferSize <= 0 || value.size() < bufferSize)
        return value;
    value.truncate(bufferSize - 1);
    if (!value.isEmpty() && value.back().isHighSurrogate())
        value.chop(1);
    return value;
}

bool hasLineBreak(const QString& s) {
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')) || s.contains(QChar(0));
}

// Names and values that would change the file's structure when written (a line break could add a section or a
// key of its own) are refused rather than written.
bool canWrite(const QString& section, const QString& key, const QString& value) {
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    if (s.isEmpty() || k.isEmpty() || hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    if (s.contains(QLatin1Char(']')))
        return false;
    if (k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char(';')) || k.startsWith(QLatin1Char('[')))
        return false;
    return true;
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QString IniFile::read(const QString& section, const QString& key, const QString& def, int bufferSize) const {
    const Document doc = load(findPath(path_));
    const qsizetype entry = findEntry(doc, findSection(doc, section), key);
    return cut(entry < 0 ? def : doc.lines[static_cast<size_t>(entry)].value, bufferSize);
}

bool IniFile::readable() const {
    const Document doc = load(findPath(path_));
    return doc.readable && doc.plain;
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
    const Document doc = load(findPath(path_));
    return findEntry(doc, findSection(doc, section), key) >= 0;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) {
    if (!canWrite(section, key, value))
        return false;
    const QString path = findPath(path_);
    Document doc = load(path);
    if (!doc.readable || !doc.plain)
        return false;

    const qsizetype header = findSection(doc, section);
    if (header < 0) {
        if (!doc.lines.empty() && doc.lines.back().kind != Kind::Blank)
            insertLine(doc, static_cast<qsizetype>(doc.lines.size()), QString());
        insertLine(doc, static_cast<qsizetype>(doc.lines.size()),
                   QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        insertLine(doc, static_cast<qsizetype>(doc.lines.size()), key.trimmed() + QLatin1Char('=') + value);
        return save(path, doc);
    }

    const qsizetype entry = findEntry(doc, header, key);
    if (entry >= 0) {
        Line& line = doc.lines[static_cast<size_t>(entry)];
        line = classify(line.name + QLatin1Char('=') + value, line.eol);
        return save(path, doc);
    }

    // After the section's last key, before the blank lines and comments that lead into the next section.
    qsizetype pos = header + 1;
    const qsizetype end = sectionEnd(doc, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Kind kind = doc.lines[static_cast<size_t>(i)].kind;
        if (kind != Kind::Blank && kind != Kind::Comment)
            pos = i + 1;
    }
    insertLine(doc, pos, key.trimmed() + QLatin1Char('=') + value);
    return save(path, doc);
}

bool IniFile::removeKey(const QString& section, const QString& key) {
    const QString path = findPath(path_);
    Document doc = load(path);
    if (!doc.readable || !doc.plain)
        return false;
    const qsizetype header = findSection(doc, section);
    bool removed = false;
    for (qsizetype entry; (entry = findEntry(doc, header, key)) >= 0; removed = true)
        doc.lines.erase(doc.lines.begin() + entry);
    return !removed || save(path, doc);
}

bool IniFile::removeSection(const QString& section) {
    const QString path = findPath(path_);
    Document doc = load(path);
    if (!doc.readable || !doc.plain)
        return false;
    bool removed = false;
    for (qsizetype header; (header = findSection(doc, section)) >= 0; removed = true)
        doc.lines.erase(doc.lines.begin() + header, doc.lines.begin() + sectionEnd(doc, header));
    return !removed || save(path, doc);
}

QStringList IniFile::sections() const {
    const Document doc = load(findPath(path_));
    QStringList names;
    for (const Line& line : doc.lines) {
        if (line.kind == Kind::Section && !line.broken && !names.contains(line.name, Qt::CaseInsensitive))
            names << line.name;
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const {
    const Document doc = load(findPath(path_));
    const qsizetype header = findSection(doc, section);
    QStringList names;
    if (header < 0)
        return names;
    const qsizetype end = sectionEnd(doc, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line& line = doc.lines[static_cast<size_t>(i)];
        if (line.kind == Kind::Entry && !names.contains(line.name, Qt::CaseInsensitive))
            names << line.name;
    }
    return names;
}

} // namespace platform
