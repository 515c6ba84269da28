#pragma once
// Walks over the suite's own sources, for tests that check a rule of the whole code (one gate for a table's writes,
// one door for the folders' files).

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <functional>
#include <stdexcept>

namespace testing_support {

// `text` with its // and /* */ comments taken out.
inline QString withoutComments(const QString& text) {
    static const QRegularExpression line(QStringLiteral("//[^\n]*"));
    static const QRegularExpression block(QStringLiteral("/\\*.*?\\*/"),
                                          QRegularExpression::DotMatchesEverythingOption);
    QString t = text;
    t.remove(block);
    t.remove(line);
    return t;
}

// Every .cpp and .h under `folder`, tests left out, given to `each` by its path relative to `root` and its text.
// Throws when a source cannot be read, so that no rule passes on nothing read.
inline void forEachSource(const QString& root, const QString& folder,
                          const std::function<void(const QString& relative, const QString& text)>& each) {
    QDirIterator it(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        if (relative.contains(QLatin1String("/tests/")))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + path.toStdString());
        each(relative, QString::fromUtf8(f.readAll()));
    }
}

} // namespace testing_support
