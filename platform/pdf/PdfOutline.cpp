#include "platform/pdf/PdfOutline.h"

#include "platform/pdf/OutlineLayout.h"

#include <QFile>

#include <qpdf/QPDF.hh>

#include <algorithm>
#include <set>

namespace platform {
namespace {

constexpr double kPtPerMm = 72.0 / 25.4;

[[noreturn]] void fail(const QString& what) {
    throw PdfError(what.toStdString());
}

QByteArray ref(int object, int generation = 0) {
    return QByteArray::number(object) + ' ' + QByteArray::number(generation) + " R";
}

// A dictionary as PDF text with `more` (keys and values, written out) added at its end.
QByteArray dictionaryWith(QPDFObjectHandle dictionary, const QByteArray& more) {
    QByteArray text = QByteArray::fromStdString(dictionary.unparse()).trimmed();
    if (!text.endsWith(">>"))
        fail(QStringLiteral("dizionario PDF non leggibile"));
    text.chop(2);
    return text + ' ' + more + " >>";
}

// Where the last cross-reference section starts, from the "startxref" near the end of the file.
qint64 lastXrefOffset(QFile& file) {
    const qint64 size = file.size();
    if (!file.seek(std::max<qint64>(0, size - 1024)))
        fail(file.errorString());
    const QByteArray tail = file.read(1024);
    const qsizetype at = tail.lastIndexOf("startxref");
    bool ok = false;
    const qint64 offset = at < 0 ? -1 : tail.mid(at + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || offset < 0 || offset >= size)
        fail(QStringLiteral("fine del PDF non leggibile"));
    return offset;
}

// A page as the outline points at it: its object and the height of its top edge.
struct PageTarget {
    QPDFObjGen object;
    double top = 0;
};

// The pages in order, from the page tree. Each page object is dropped from memory as soon as its box is read (the
// file is not written through qpdf), so that what is held follows the number of pages, not the size of their
// dictionaries.
std::vector<PageTarget> pageTargets(QPDF& pdf) {
    struct Level {
        QPDFObjectHandle kids;
        int next = 0;
        QPDFObjectHandle box; // inherited by the pages below
    };
    auto damaged = [] { fail(QStringLiteral("albero delle pagine non leggibile")); };
    std::vector<PageTarget> pages;
    std::set<QPDFObjGen> nodes; // the tree's inner nodes, each to be met once
    std::vector<Level> path;
    auto enter = [&](QPDFObjectHandle node, const QPDFObjectHandle& box) {
        if (!node.isIndirect() || !nodes.insert(node.getObjGen()).second || path.size() > 64)
            damaged();
        QPDFObjectHandle kids = node.getKey("/Kids");
        if (!kids.isArray())
            damaged();
        path.push_back({kids, 0, node.hasKey("/MediaBox") ? node.getKey("/MediaBox") : box});
    };
    QPDFObjectHandle root = pdf.getRoot().getKey("/Pages");
    if (!root.isDictionary())
        damaged();
    enter(root, QPDFObjectHandle::newNull());
    while (!path.empty()) {
        Level& level = path.back();
        if (level.next == level.kids.getArrayNItems()) {
            path.pop_back();
            continue;
        }
        QPDFObjectHandle kid = level.kids.getArrayItem(level.next++);
        if (!kid.isDictionary())
            damaged();
        if (kid.hasKey("/Kids")) {
            const QPDFObjectHandle box = level.box; // a copy: entering may move `level`
            enter(kid, box);
            continue;
        }
        QPDFObjectHandle box = kid.hasKey("/MediaBox") ? kid.getKey("/MediaBox") : level.box;
        if (!kid.isIndirect() || !box.isRectangle())
            damaged();
        pages.push_back({kid.getObjGen(), box.getArrayAsRectangle().ury});
        // A page met again is null from here on: refused above.
        pdf.replaceObject(kid.getObjGen(), QPDFObjectHandle::newNull());
    }
    return pages;
}

} // namespace

void appendPdfOutline(const QString& path, const std::vector<PdfOutlineItem>& items, bool show) {
    if (items.empty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("impossibile leggere %1: %2").arg(path, file.errorString()));
    const qint64 start = file.size();
    const qint64 previous = lastXrefOffset(file);
    file.seek(previous);
    if (!file.read(4).startsWith("xref"))
        fail(QStringLiteral("%1: riferimenti incrociati in un formato non gestito").arg(path));
    file.seek(start - 1);
    const QByteArray lastByte = file.read(1);
    const bool endsWithLine = lastByte == "\n" || lastByte == "\r";
    file.close();

    // Entries of the outline under each item, the top level under 0.
    std::vector<std::vector<int>> children(items.size() + 1);
    for (size_t i = 0; i < items.size(); ++i) {
        const int parent = items[i].parent;
        if (parent < 0 || parent > int(i))
            fail(QStringLiteral("voce di indice %1 sotto una voce che non la precede").arg(i + 1));
        children[size_t(parent)].push_back(int(i) + 1);
    }
    const std::vector<pdf_detail::OutlineSlot> layout = pdf_detail::layOutOutline(
        children[0], [&](int entry) -> const std::vector<int>& { return children[size_t(entry)]; });

    // What the update needs from the file, read while qpdf holds it; the update itself is written after qpdf has let
    // go, a piece at a time.
    std::vector<PageTarget> pages;
    QByteArray catalogText;
    QPDFObjGen catalog;
    QByteArray trailerText;
    int base = 0; // the first free object number: the outline's root, then its items
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.setAttemptRecovery(false);
        pdf.processFile(path.toLocal8Bit().constData());
        pages = pageTargets(pdf);
        if (pages.empty())
            fail(QStringLiteral("il documento non ha pagine"));
        QPDFObjectHandle trailer = pdf.getTrailer();
        QPDFObjectHandle size = trailer.getKey("/Size");
        QPDFObjectHandle oldCatalog = pdf.getRoot();
        if (!size.isInteger() || size.getIntValue() < 1 || !oldCatalog.isDictionary() || !oldCatalog.isIndirect())
            fail(QStringLiteral("%1: catalogo o riferimenti incrociati non leggibili").arg(path));
        base = size.getIntValueAsInt();

        catalog = oldCatalog.getObjGen();
        QPDFObjectHandle newCatalog = oldCatalog.shallowCopy();
        newCatalog.removeKey("/Outlines");
        if (show)
            newCatalog.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
        catalogText = dictionaryWith(newCatalog, "/Outlines " + ref(base));

        QPDFObjectHandle newTrailer = trailer.shallowCopy();
        for (const char* key : {"/Size", "/Prev", "/XRefStm"})
            newTrailer.removeKey(key);
        trailerText = dictionaryWith(newTrailer, "/Size " + QByteArray::number(base + 1 + qsizetype(layout.size())) +
                                                     " /Prev " + QByteArray::number(previous));
    } catch (const PdfError&) {
        throw;
    } catch (const std::exception& e) {
        fail(QStringLiteral("impossibile rileggere %1: %2").arg(path, QString::fromStdString(e.what())));
    }

    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        fail(QStringLiteral("impossibile scrivere %1: %2").arg(path, file.errorString()));
    QByteArray update = endsWithLine ? QByteArray() : QByteArray("\n");
    qint64 written = start; // where `update` starts in the file
    auto flush = [&] {
        if (file.write(update) != update.size())
            throw PdfError(file.errorString().toStdString());
        written += update.size();
        update.truncate(0);
    };
    try {
        std::vector<qint64> offsets; // of the outline root, then of each item
        offsets.reserve(layout.size() + 1);
        auto object = [&](int number, const QByteArray& body) {
            offsets.push_back(written + update.size());
            update += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
            if (update.size() >= 65536)
                flush();
        };
        const int root = base;
        auto item = [&](int at) { return at < 0 ? ref(root) : ref(base + 1 + at); };
        const auto [first, last] = pdf_detail::topLevelEnds(layout);
        object(root, "<< /Type /Outlines /First " + item(first) + " /Last " + item(last) + " /Count " +
                         QByteArray::number(qsizetype(layout.size())) + " >>");
        for (size_t i = 0; i < layout.size(); ++i) {
            const pdf_detail::OutlineSlot& s = layout[i];
            const PdfOutlineItem& e = items[size_t(s.entry - 1)];
            const PageTarget& page = pages[size_t(std::clamp(e.page, 1, int(pages.size())) - 1)];
            QByteArray body =
                "<< /Title " +
                QByteArray::fromStdString(QPDFObjectHandle::newUnicodeString(e.title.toStdString()).unparse()) +
                " /Parent " + item(s.parent) + " /Dest [" + ref(page.object.getObj(), page.object.getGen()) +
                " /XYZ 0 " + QByteArray::number(page.top - e.y * kPtPerMm, 'f', 2) + " null]";
            const std::pair<const char*, int> links[4] = {
                {"/Prev", s.prev}, {"/Next", s.next}, {"/First", s.first}, {"/Last", s.last}};
            for (const auto& [key, at] : links) {
                if (at >= 0)
                    body += ' ' + QByteArray(key) + ' ' + item(at);
            }
            if (s.count > 0)
                body += " /Count " + QByteArray::number(s.count);
            object(base + 1 + int(i), body + " >>");
        }

        const qint64 catalogOffset = written + update.size();
        update += QByteArray::number(catalog.getObj()) + ' ' + QByteArray::number(catalog.getGen()) + " obj\n" +
                  catalogText + "\nendobj\n";
        const qint64 xref = written + update.size();
        auto entry = [](qint64 offset, int generation) {
            return QByteArray::number(offset).rightJustified(10, '0') + ' ' +
                   QByteArray::number(generation).rightJustified(5, '0') + " n \n";
        };
        update += "xref\n" + QByteArray::number(catalog.getObj()) + " 1\n" + entry(catalogOffset, catalog.getGen());
        update += QByteArray::number(base) + ' ' + QByteArray::number(qsizetype(offsets.size())) + '\n';
        for (qint64 offset : offsets) {
            update += entry(offset, 0);
            if (update.size() >= 65536)
                flush();
        }
        update += "trailer\n" + trailerText + "\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        flush();
        if (!file.flush())
            throw PdfError(file.errorString().toStdString());
    } catch (const std::exception& e) {
        file.resize(start);
        fail(QStringLiteral("impossibile scrivere %1: %2").arg(path, QString::fromStdString(e.what())));
    }
}

} // namespace platform
