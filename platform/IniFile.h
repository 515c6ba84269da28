#pragma once
// An INI file read and written with the semantics of the Windows profile functions: sections and keys matched
// without regard to case, the first of duplicate keys wins, ';' comment lines, values trimmed, defaults for what is
// missing. Every call reads or rewrites the file itself, so two programs sharing it see each other's writes.
// A file is read whole as UTF-8 when it is valid UTF-8, else whole in the Windows code page; a write keeps that
// encoding unless keeping it would change how another line reads, and then writes the file in UTF-8 with a mark.

#include <QString>
#include <QStringList>

namespace platform {

class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return path_; }

    // The key's value, or `def` when the file, section or key is missing. With a bufferSize > 0 the result (the
    // default too) is cut to bufferSize - 1 characters, as a caller's fixed buffer would.
    QString read(const QString& section, const QString& key, const QString& def = {}, int bufferSize = 0) const;
    bool hasKey(const QString& section, const QString& key) const;
    // False when the file is there but cannot be read: not openable, or not text this class reads (zero bytes, as in
    // UTF-16, or lines ended by a carriage return alone). Such a file gives what lines of it can be told apart, and
    // is never written.
    bool readable() const;

    // Writes key = value, creating the file and the section when missing and keeping every other line and
    // comment as it was. False when the file could not be written, and for a line break in any of the three or
    // a name that would read back as something else (empty, '=' in the key, ']' in the section).
    bool write(const QString& section, const QString& key, const QString& value);
    bool removeKey(const QString& section, const QString& key);
    bool removeSection(const QString& section);

    QStringList sections() const;
    QStringList keys(const QString& section) const;

private:
    QString path_;
};

} // namespace platform
