#include "platform/pdf/PdfOutline.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryFile>

#include <qpdf/QPDF.hh>

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

namespace platform {
namespace {

constexpr double kPtPerMm = 72.0 / 25.4;

[[noreturn]] void fail(const QString& what) {
    throw PdfError(what.toStdString());
}

void appendNumber(QByteArray& out, long long n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end - digits);
}

// " <object> <generation> R" at the end of `out`.
void appendRef(QByteArray& out, int object, int generation = 0) {
    out += ' ';
    appendNumber(out, object);
    out += ' ';
    appendNumber(out, generation);
    out += " R";
}

QByteArray ref(int object, int generation = 0) {
    QByteArray r;
    appendRef(r, object, generation);
    return r.mid(1);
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

// Objects of a file with cross-reference tables, read by number straight from the file: nothing is read but what
// is asked for, and what is parsed goes at release(), so that memory does not follow the size of the document.
// Handles given out stay valid until the next release(); references inside them are resolved through resolve().
class ObjectReader {
public:
    ObjectReader(QFile& file, qint64 lastXref) : file_(file) {
        release();
        std::set<qint64> seen;
        for (qint64 at = lastXref; at >= 0;) {
            if (!seen.insert(at).second || seen.size() > 1000)
                damaged();
            QPDFObjectHandle trailer = readSection(at);
            if (!trailer_.isInitialized())
                trailer_ = trailer;
            QPDFObjectHandle prev = trailer.getKey("/Prev");
            at = prev.isInteger() ? prev.getIntValue() : -1;
        }
    }

    // The newest trailer; kept across release().
    QPDFObjectHandle trailer() const { return trailer_; }

    // The object itself for a reference, anything else as it is.
    QPDFObjectHandle resolve(const QPDFObjectHandle& h) { return h.isIndirect() ? object(h.getObjGen()) : h; }

    // An object by number; null when the file lacks it.
    QPDFObjectHandle object(QPDFObjGen og) {
        for (const std::vector<Subsection>& section : sections_) {
            for (const Subsection& sub : section) {
                if (og.getObj() < sub.first || og.getObj() >= sub.first + sub.count)
                    continue;
                seek(sub.entries + 20 * qint64(og.getObj() - sub.first));
                const QByteArray entry = file_.read(20);
                bool offsetOk = false, generationOk = false;
                const qint64 offset = entry.left(10).toLongLong(&offsetOk);
                const int generation = entry.mid(11, 5).toInt(&generationOk);
                if (entry.size() < 18 || !offsetOk || !generationOk)
                    damaged();
                if (entry.at(17) != 'n' || generation != og.getGen())
                    return QPDFObjectHandle::newNull();
                return readObject(offset, og);
            }
        }
        return QPDFObjectHandle::newNull();
    }

    // Drops every object parsed so far.
    void release() {
        const QByteArray trailer =
            trailer_.isInitialized() ? QByteArray::fromStdString(trailer_.unparse()) : QByteArray();
        trailer_ = QPDFObjectHandle();
        standIns_.clear();
        scratch_ = std::make_unique<QPDF>();
        scratch_->setSuppressWarnings(true);
        scratch_->emptyPDF();
        if (!trailer.isEmpty())
            trailer_ = parse(trailer);
    }

private:
    struct Subsection {
        int first = 0;
        int count = 0;
        qint64 entries = 0; // where its 20-byte entries start
    };

    [[noreturn]] static void damaged() { fail(QStringLiteral("riferimenti incrociati del PDF non leggibili")); }

    void seek(qint64 at) {
        if (!file_.seek(at))
            damaged();
    }

    QPDFObjectHandle parse(const QByteArray& text) {
        QPDFObjectHandle h = QPDFObjectHandle::parse(scratch_.get(), text.toStdString());
        keepReferences(h);
        return h;
    }

    // qpdf takes a reference to an object it does not have for null, and a dictionary entry holding null for no entry
    // at all: the objects referred to are given a stand-in, so that the entries stay and are written back as they were.
    void keepReferences(QPDFObjectHandle h) {
        if (h.isIndirect()) {
            if (standIns_.insert(h.getObjGen()).second)
                scratch_->replaceObject(h.getObjGen(), QPDFObjectHandle::newInteger(0));
        } else if (h.isArray()) {
            for (const QPDFObjectHandle& item : h.aitems())
                keepReferences(item);
        } else if (h.isDictionary()) {
            for (const auto& [key, value] : h.getDictAsMap())
                keepReferences(value);
        }
    }

    // A text from `at` up to `end`, read in ever larger blocks; empty when `end` is not found.
    QByteArray readUpTo(qint64 at, const QByteArray& end) {
        seek(at);
        QByteArray text;
        qsizetype found = -1;
        for (qint64 block = 1024; found < 0 && !file_.atEnd() && text.size() < (64 << 20); block *= 2) {
            const qsizetype from = std::max<qsizetype>(0, text.size() - end.size());
            text += file_.read(block);
            found = text.indexOf(end, from);
        }
        return found < 0 ? QByteArray() : text.left(found);
    }

    // The cross-reference section at `at`: its subsections are noted, its trailer is given.
    QPDFObjectHandle readSection(qint64 at) {
        seek(at);
        if (file_.readLine(64).trimmed() != "xref")
            fail(QStringLiteral("riferimenti incrociati in un formato non gestito"));
        std::vector<Subsection> section;
        for (;;) {
            const qint64 lineStart = file_.pos();
            const QByteArray raw = file_.readLine(64);
            const QByteArray line = raw.trimmed();
            if (line.startsWith("trailer")) {
                const QByteArray text = readUpTo(lineStart + raw.indexOf("trailer") + 7, "startxref");
                QPDFObjectHandle trailer = parse(text.trimmed());
                if (!trailer.isDictionary())
                    damaged();
                sections_.push_back(std::move(section));
                return trailer;
            }
            const QList<QByteArray> numbers = line.simplified().split(' ');
            bool firstOk = false, countOk = false;
            Subsection sub{numbers.value(0).toInt(&firstOk), numbers.value(1).toInt(&countOk), file_.pos()};
            if (numbers.size() != 2 || !firstOk || !countOk || sub.first < 0 || sub.count < 0)
                damaged();
            section.push_back(sub);
            seek(sub.entries + 20 * qint64(sub.count));
        }
    }

    QPDFObjectHandle readObject(qint64 offset, QPDFObjGen og) {
        const QByteArray text = readUpTo(offset, "endobj");
        const QByteArray header = QByteArray::number(og.getObj()) + ' ' + QByteArray::number(og.getGen()) + " obj";
        if (!text.simplified().startsWith(header))
            damaged();
        return parse(text.mid(text.indexOf("obj") + 3).trimmed());
    }

    QFile& file_;
    std::vector<std::vector<Subsection>> sections_; // the newest first
    std::unique_ptr<QPDF> scratch_;
    std::set<QPDFObjGen> standIns_;
    QPDFObjectHandle trailer_;
};

// A page as the outline points at it: its object and the height of its top edge.
struct PageTarget {
    QPDFObjGen object;
    double top = 0;
};

// The pages in order, from the page tree. What is parsed is let go every few pages: what is kept is each page's
// target and the kids of the inner nodes on the way down.
std::vector<PageTarget> pageTargets(ObjectReader& reader, QPDFObjGen rootObject) {
    struct Level {
        std::vector<QPDFObjGen> kids;
        size_t next = 0;
        std::optional<double> top; // of the box inherited by the pages below
    };
    auto damaged = [] { fail(QStringLiteral("albero delle pagine non leggibile")); };
    auto boxTop = [&](QPDFObjectHandle node, std::optional<double> inherited) -> std::optional<double> {
        if (!node.hasKey("/MediaBox"))
            return inherited;
        QPDFObjectHandle box = reader.resolve(node.getKey("/MediaBox"));
        if (!box.isRectangle())
            damaged();
        return box.getArrayAsRectangle().ury;
    };
    std::vector<PageTarget> pages;
    std::set<QPDFObjGen> nodes; // the tree's inner nodes, each to be met once
    std::vector<Level> path;
    auto enter = [&](const QPDFObjGen& og, QPDFObjectHandle node, std::optional<double> inherited) {
        if (!nodes.insert(og).second || path.size() > 64)
            damaged();
        QPDFObjectHandle kids = reader.resolve(node.getKey("/Kids"));
        if (!kids.isArray())
            damaged();
        Level level{{}, 0, boxTop(node, inherited)};
        for (const QPDFObjectHandle& kid : kids.aitems()) {
            if (!kid.isIndirect())
                damaged();
            level.kids.push_back(kid.getObjGen());
        }
        path.push_back(std::move(level));
    };
    QPDFObjectHandle root = reader.object(rootObject);
    if (!root.isDictionary())
        damaged();
    enter(rootObject, root, std::nullopt);
    for (int read = 1; !path.empty(); ++read) {
        if (read % 256 == 0)
            reader.release();
        Level& level = path.back();
        if (level.next == level.kids.size()) {
            path.pop_back();
            continue;
        }
        const QPDFObjGen og = level.kids[level.next++];
        QPDFObjectHandle kid = reader.object(og);
        if (!kid.isDictionary())
            damaged();
        if (kid.hasKey("/Kids")) {
            const std::optional<double> inherited = level.top; // a copy: entering may move `level`
            enter(og, kid, inherited);
            continue;
        }
        const std::optional<double> top = boxTop(kid, level.top);
        if (!top)
            damaged();
        pages.push_back({og, *top});
    }
    // A page met twice is a damaged tree.
    std::vector<QPDFObjGen> met;
    met.reserve(pages.size());
    for (const PageTarget& p : pages)
        met.push_back(p.object);
    std::sort(met.begin(), met.end());
    if (std::adjacent_find(met.begin(), met.end()) != met.end())
        damaged();
    return pages;
}

} // namespace

PdfOutlineSpool::PdfOutlineSpool() = default;
PdfOutlineSpool::~PdfOutlineSpool() = default;

int PdfOutlineSpool::add(PdfOutlineItem item) {
    recent_.push_back(std::move(item));
    if (recent_.size() >= 512)
        spill();
    return ++count_;
}

// The items held in memory go to the end of the file; a file that cannot be written keeps them all in memory.
void PdfOutlineSpool::spill() {
    if (fileFailed_)
        return;
    if (!file_) {
        file_ = std::make_unique<QTemporaryFile>();
        if (!file_->open()) {
            file_.reset();
            fileFailed_ = true;
            return;
        }
    }
    QDataStream out(file_.get());
    out.setVersion(QDataStream::Qt_6_0);
    for (const PdfOutlineItem& i : recent_)
        out << qint32(i.parent) << qint32(i.page) << i.y << i.title;
    if (out.status() != QDataStream::Ok) {
        fileFailed_ = true; // what is in the file stays good; the rest stays here
        return;
    }
    recent_.clear();
}

void PdfOutlineSpool::forEach(const std::function<void(const PdfOutlineItem&)>& f) const {
    if (file_) {
        if (!file_->flush())
            fail(QStringLiteral("indice del PDF non leggibile: %1").arg(file_->errorString()));
        QFile back(file_->fileName());
        if (!back.open(QIODevice::ReadOnly))
            fail(QStringLiteral("indice del PDF non leggibile: %1").arg(back.errorString()));
        QDataStream in(&back);
        in.setVersion(QDataStream::Qt_6_0);
        for (int n = count_ - int(recent_.size()); n > 0; --n) {
            PdfOutlineItem i;
            qint32 parent = 0, page = 0;
            in >> parent >> page >> i.y >> i.title;
            if (in.status() != QDataStream::Ok)
                fail(QStringLiteral("indice del PDF non leggibile"));
            i.parent = parent;
            i.page = page;
            f(i);
        }
    }
    for (const PdfOutlineItem& i : recent_)
        f(i);
}

namespace {

class ItemList : public PdfOutlineItems {
public:
    explicit ItemList(const std::vector<PdfOutlineItem>& items) : items_(items) {}
    void forEach(const std::function<void(const PdfOutlineItem&)>& f) const override {
        for (const PdfOutlineItem& i : items_)
            f(i);
    }

private:
    const std::vector<PdfOutlineItem>& items_;
};

} // namespace

void appendPdfOutline(const QString& path, const std::vector<PdfOutlineItem>& items, bool show) {
    appendPdfOutline(path, ItemList(items), show);
}

namespace {

// An item that has others under them, with its first and last child and how many items it holds, all levels (0 stands
// for the outline's root).
struct Family {
    int parent = 0;
    int first = 0, last = 0;
    int count = 0;
};
using Families = std::unordered_map<int, Family>;

// The items checked and counted, and their families; returns how many items there are.
int readFamilies(const PdfOutlineItems& items, Families& families) {
    int total = 0;
    items.forEach([&](const PdfOutlineItem& i) {
        ++total;
        if (i.parent < 0 || i.parent >= total)
            fail(QStringLiteral("voce di indice %1 sotto una voce che non la precede").arg(total));
        Family& f = families[i.parent];
        if (f.first == 0)
            f.first = total;
        f.last = total;
        ++f.count;
    });
    if (total == 0)
        return 0;
    // Second reading: the parent of each item that has others under it, so that the counts add up to every level,
    // the deepest first (an item always comes after its parent).
    items.forEach([&, n = 0](const PdfOutlineItem& i) mutable {
        if (auto it = families.find(++n); it != families.end())
            it->second.parent = i.parent;
    });
    std::vector<int> numbers;
    numbers.reserve(families.size());
    for (const auto& [n, f] : families)
        if (n != 0)
            numbers.push_back(n);
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    for (int n : numbers)
        families[families[n].parent].count += families[n].count;
    return total;
}

// What the update needs from the file, read before anything is written.
struct UpdateInputs {
    std::vector<PageTarget> pages;
    QByteArray catalogText;
    QPDFObjGen catalog;
    QByteArray trailerText;
    int base = 0; // the first free object number: the outline's root, then its items in their order
};

UpdateInputs readUpdateInputs(QFile& file, const QString& path, qint64 previous, int total, bool show) {
    UpdateInputs in;
    try {
        ObjectReader reader(file, previous);
        QPDFObjectHandle trailer = reader.trailer();
        QPDFObjectHandle size = trailer.getKey("/Size");
        QPDFObjectHandle catalogRef = trailer.getKey("/Root");
        QPDFObjectHandle oldCatalog = reader.resolve(catalogRef);
        if (!size.isInteger() || size.getIntValue() < 1 || !catalogRef.isIndirect() || !oldCatalog.isDictionary())
            fail(QStringLiteral("%1: catalogo o riferimenti incrociati non leggibili").arg(path));
        in.base = size.getIntValueAsInt();

        in.catalog = catalogRef.getObjGen();
        QPDFObjectHandle newCatalog = oldCatalog.shallowCopy();
        newCatalog.removeKey("/Outlines");
        if (show)
            newCatalog.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
        in.catalogText = dictionaryWith(newCatalog, "/Outlines " + ref(in.base));

        QPDFObjectHandle newTrailer = trailer.shallowCopy();
        for (const char* key : {"/Size", "/Prev", "/XRefStm"})
            newTrailer.removeKey(key);
        in.trailerText = dictionaryWith(newTrailer, "/Size " + QByteArray::number(in.base + 1 + qsizetype(total)) +
                                                        " /Prev " + QByteArray::number(previous));

        QPDFObjectHandle pagesRoot = oldCatalog.getKey("/Pages");
        if (!pagesRoot.isIndirect())
            fail(QStringLiteral("albero delle pagine non leggibile"));
        const QPDFObjGen pagesObject = pagesRoot.getObjGen();
        reader.release();
        in.pages = pageTargets(reader, pagesObject);
        if (in.pages.empty())
            fail(QStringLiteral("il documento non ha pagine"));
    } catch (const PdfError&) {
        throw;
    } catch (const std::exception& e) {
        fail(QStringLiteral("impossibile rileggere %1: %2").arg(path, QString::fromStdString(e.what())));
    }
    return in;
}

// The update appended to the file a piece at a time: the outline's objects, the catalog, the cross-reference section
// and the trailer.
class UpdateWriter {
public:
    UpdateWriter(QFile& file, qint64 start, bool endsWithLine, const UpdateInputs& in, const Families& families)
        : file_(file), in_(in), families_(families), update_(endsWithLine ? QByteArray() : QByteArray("\n")),
          written_(start) {
        if (!entries_.open())
            throw PdfError(entries_.errorString().toStdString());
    }
    void writeItems(const PdfOutlineItems& items, int total);
    void writeEnd(int total);

private:
    struct Waiting {
        int number = 0;
        int prev = 0;
        PdfOutlineItem item;
    };
    void flush();
    static QByteArray entry(qint64 offset, int generation);
    void object(int number, const QByteArray& body);
    void write(const Waiting& w, int next);

    QFile& file_;
    const UpdateInputs& in_;
    const Families& families_;
    QByteArray update_;
    qint64 written_; // where `update_` starts in the file
    // An item is written once the next under the same parent is known; the cross-reference entries, by object
    // number, wait in a file of their own.
    QTemporaryFile entries_;
};

void UpdateWriter::flush() {
    if (file_.write(update_) != update_.size())
        throw PdfError(file_.errorString().toStdString());
    written_ += update_.size();
    update_.truncate(0);
}

QByteArray UpdateWriter::entry(qint64 offset, int generation) {
    return QByteArray::number(offset).rightJustified(10, '0') + ' ' +
           QByteArray::number(generation).rightJustified(5, '0') + " n \n";
}

// Items mostly come in number order: their entries then follow one another in the file, with no seek (which would
// write out the file's buffer each time).
void UpdateWriter::object(int number, const QByteArray& body) {
    const QByteArray e = entry(written_ + update_.size(), 0);
    const qint64 at = 20 * qint64(number - in_.base);
    if ((entries_.pos() != at && !entries_.seek(at)) || entries_.write(e) != e.size())
        throw PdfError(entries_.errorString().toStdString());
    appendNumber(update_, number);
    update_ += " 0 obj\n" + body + "\nendobj\n";
    if (update_.size() >= 65536)
        flush();
}

void UpdateWriter::write(const Waiting& w, int next) {
    const int base = in_.base;
    const auto& pages = in_.pages;
    const PdfOutlineItem& e = w.item;
    const PageTarget& page = pages[size_t(std::clamp(e.page, 1, int(pages.size())) - 1)];
    QByteArray body =
        "<< /Title " + QByteArray::fromStdString(QPDFObjectHandle::newUnicodeString(e.title.toStdString()).unparse());
    body += " /Parent";
    appendRef(body, base + e.parent);
    body += " /Dest [";
    appendRef(body, page.object.getObj(), page.object.getGen());
    body += " /XYZ 0 " + QByteArray::number(page.top - e.y * kPtPerMm, 'f', 2) + " null]";
    if (w.prev > 0) {
        body += " /Prev";
        appendRef(body, base + w.prev);
    }
    if (next > 0) {
        body += " /Next";
        appendRef(body, base + next);
    }
    if (auto f = families_.find(w.number); f != families_.end()) {
        body += " /First";
        appendRef(body, base + f->second.first);
        body += " /Last";
        appendRef(body, base + f->second.last);
        body += " /Count ";
        appendNumber(body, f->second.count);
    }
    body += " >>";
    object(base + w.number, body);
}

void UpdateWriter::writeItems(const PdfOutlineItems& items, int total) {
    auto item = [&](int n) { return ref(in_.base + n); }; // 0: the outline's root
    const Family& top = families_.at(0);
    object(in_.base, "<< /Type /Outlines /First " + item(top.first) + " /Last " + item(top.last) + " /Count " +
                         QByteArray::number(total) + " >>");
    std::unordered_map<int, Waiting> waiting; // by parent: its last item so far
    items.forEach([&, n = 0](const PdfOutlineItem& i) mutable {
        ++n;
        int prev = 0;
        if (auto it = waiting.find(i.parent); it != waiting.end()) {
            write(it->second, n);
            prev = it->second.number;
        }
        waiting[i.parent] = {n, prev, i};
    });
    for (const auto& [parent, w] : waiting)
        write(w, 0);
}

void UpdateWriter::writeEnd(int total) {
    const QPDFObjGen& catalog = in_.catalog;
    const int base = in_.base;
    const qint64 catalogOffset = written_ + update_.size();
    update_ += QByteArray::number(catalog.getObj()) + ' ' + QByteArray::number(catalog.getGen()) + " obj\n" +
               in_.catalogText + "\nendobj\n";
    const qint64 xref = written_ + update_.size();
    update_ += "xref\n" + QByteArray::number(catalog.getObj()) + " 1\n" + entry(catalogOffset, catalog.getGen());
    update_ += QByteArray::number(base) + ' ' + QByteArray::number(total + 1) + '\n';
    flush();
    if (!entries_.seek(0))
        throw PdfError(entries_.errorString().toStdString());
    while (!entries_.atEnd()) {
        update_ = entries_.read(65536);
        if (update_.isEmpty())
            throw PdfError(entries_.errorString().toStdString());
        flush();
    }
    update_ += "trailer\n" + in_.trailerText + "\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    flush();
    if (!file_.flush())
        throw PdfError(file_.errorString().toStdString());
}

} // namespace

void appendPdfOutline(const QString& path, const PdfOutlineItems& items, bool show) {
    // First reading: the items are checked and counted, and those that have others under them noted.
    Families families;
    const int total = readFamilies(items, families);
    if (total == 0)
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

    // What the update needs from the file is read first; the update is then written a piece at a time.
    const UpdateInputs in = readUpdateInputs(file, path, previous, total, show);

    file.close();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        fail(QStringLiteral("impossibile scrivere %1: %2").arg(path, file.errorString()));
    try {
        UpdateWriter writer(file, start, endsWithLine, in, families);
        writer.writeItems(items, total);
        writer.writeEnd(total);
    } catch (const std::exception& e) {
        file.resize(start);
        fail(QStringLiteral("impossibile scrivere %1: %2").arg(path, QString::fromStdString(e.what())));
    }
}

} // namespace platform
