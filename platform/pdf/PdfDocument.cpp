/*
 * Keeps documents in memory as lists of pages and produces PDF bytes only when save or renderPages
 * asks for them. Drawing methods add commands in millimetres to the current page of the selected
 * document, each with a copy of the colours, font and size in force, so later changes affect later
 * drawing only. build() lets Qt draw the commands, then has qpdf join those pages with the ones
 * taken from loaded files and adds outline and information. Documents, fonts, images and outline
 * entries go by numbers from 1; fonts and images serve all documents of the object.
 */
#include "platform/pdf/PdfDocument.h"
#include "platform/RegularFile.h"
#include "platform/pdf/OutlineLayout.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <poppler-qt6.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace platform {
namespace {

// Resolution of the Qt pages: high enough that positions and metrics are exact to a hundredth of a millimetre.
constexpr int kDpi = 1200;
constexpr double kDevPerMm = kDpi / 25.4;
// PDF measures in points: 210 mm is 595.28 points.
constexpr double kPtPerMm = 72.0 / 25.4;

// Marked noreturn so that functions may end in fail() without a return value after it.
[[noreturn]] void fail(const QString& what) {
    throw PdfError(what.toStdString());
}

// A PDF file read into memory: its pages stay valid for as long as any document holds one of them, even after
// the file itself has been replaced or deleted.
struct Source {
    // qpdf reads from this buffer on demand and does not copy it. It is declared before `qpdf` so
    // that it is destroyed after it, and it must not be changed once parsing has begun.
    QByteArray bytes;
    QPDF qpdf;
};

// `name` is what the caller asked for and gets back from fontName(); `family` is what Qt is given.
// "Arial [Bold]" has the family "Arial" and `bold` set.
struct FontChoice {
    QString name;
    QString family;
    bool bold = false;
};

// One drawing step, complete in itself: it holds its own colours and font and shares the image, so
// it can be painted long after the call that made it. Which fields count depends on `kind`; for
// text `lineColor` holds the text colour.
struct Command {
    enum Kind { Line, Rect, Text, Image } kind = Line;
    QPointF a;
    QPointF b; // second point of a line; width and height of a rectangle or image
    double lineWidth = 0;
    QColor lineColor;
    QColor fillColor;
    bool filled = false;
    QString text;
    FontChoice font;
    double textSize = 0;
    std::shared_ptr<const QImage> image;
};

struct Page {
    // The page handle below is usable only while its QPDF lives, so each page shares ownership of
    // the source, even after merge() has copied it into another document.
    std::shared_ptr<Source> source; // null for a page made here
    QPDFObjectHandle sourcePage;
    // Millimetres, as the page is seen: a loaded page turned by a quarter has the two swapped.
    double width = 0;
    double height = 0;
    std::vector<Command> commands;
};

// Entries stay in the vector for good and removal only sets `removed`, so an id handed out never
// comes to mean another entry. `parent` is 0 at the top level, `page` counts from 1 with 0 for no
// known page, and `y` is millimetres from the top of the page.
struct Entry {
    int parent = 0;
    QString title;
    int page = 0;
    double y = 0;
    std::vector<int> children;
    bool removed = false;
};

struct Document {
    std::vector<Page> pages;
    int current = 0;            // index into pages
    std::vector<Entry> entries; // id = index + 1
    std::vector<int> topLevel;
    QString info[4];
    bool showOutline = false;

    // The gate for ids coming from callers: ids out of range and ids of removed entries throw
    // alike.
    Entry& entry(int id) {
        if (id < 1 || id > int(entries.size()) || entries[id - 1].removed)
            fail(QStringLiteral("voce di indice %1 inesistente").arg(id));
        return entries[id - 1];
    }
    const Entry& entry(int id) const { return const_cast<Document*>(this)->entry(id); }
    // The list that holds `id` itself, not its children. It may lie inside an element of
    // `entries`, so the reference must not be kept while entries are added.
    std::vector<int>& siblingsOf(int id) { return entry(id).parent ? entry(entry(id).parent).children : topLevel; }
};

QFont qtFont(const FontChoice& f, double size) {
    QFont font(f.family);
    font.setBold(f.bold);
    font.setPointSizeF(size > 0 ? size : 10);
    // Hinting would round glyph widths to the device grid; without it textWidth() and the drawn
    // text agree.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The paint device that font metrics are taken on: the resolution of the Qt pages, so that widths match the PDF.
const QImage& metricsDevice() {
    // The single pixel is never drawn on; the image only carries the resolution, 1200 / 0.0254 =
    // 47244 dots per metre.
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(kDpi / 0.0254));
        img.setDotsPerMeterY(qRound(kDpi / 0.0254));
        return img;
    }();
    return device;
}

QPDFObjectHandle pdfText(const QString& s) {
    return QPDFObjectHandle::newUnicodeString(s.toStdString());
}

// Commands are painted in the order they were added, so later ones cover earlier ones. The y of a
// text is its baseline, not its top.
void paint(QPainter& p, const Page& page) {
    for (const Command& c : page.commands) {
        QPen pen(c.lineColor, c.lineWidth * kDevPerMm, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        switch (c.kind) {
        case Command::Line:
            p.setPen(pen);
            p.drawLine(c.a * kDevPerMm, c.b * kDevPerMm);
            break;
        case Command::Rect:
            p.setPen(pen);
            p.setBrush(c.filled ? QBrush(c.fillColor) : QBrush(Qt::NoBrush));
            p.drawRect(QRectF(c.a * kDevPerMm, QSizeF(c.b.x(), c.b.y()) * kDevPerMm));
            break;
        case Command::Text:
            p.setPen(c.lineColor);
            p.setFont(qtFont(c.font, c.textSize));
            p.drawText(c.a * kDevPerMm, c.text);
            break;
        case Command::Image:
            p.drawImage(QRectF(c.a * kDevPerMm, QSizeF(c.b.x(), c.b.y()) * kDevPerMm), *c.image);
            break;
        }
    }
}

// Lays a page drawn by Qt over a page carried over from a file, its graphics state kept apart from the original's.
void overlay(QPDF& out, QPDFPageObjectHelper target, QPDFPageObjectHelper drawn) {
    // The drawn page belongs to another QPDF, and an object can be used in `out` only after it has
    // been copied there.
    QPDFObjectHandle form = out.copyForeignObject(drawn.getFormXObjectForPage());
    QPDFObjectHandle page = target.getObjectHandle();
    QPDFObjectHandle resources = page.getKey("/Resources");
    if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        page.replaceKey("/Resources", resources);
    } else {
        // Several pages of a file may share one resources dictionary. The copy keeps the new entry
        // on this page; the /XObject dictionary inside is copied for the same reason.
        resources = resources.shallowCopy();
        page.replaceKey("/Resources", resources);
    }
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    xobjects = xobjects.isDictionary() ? xobjects.shallowCopy() : QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", xobjects);
    int suffix = 0;
    // Gives a name no other resource of the page uses, so a form already called "/Fx1", for
    // instance, is not replaced.
    const std::string name = resources.getUniqueResourceName("/Fx", suffix);
    xobjects.replaceKey(name, form);
    const std::string place = target.placeFormXObject(form, name, target.getMediaBox().getArrayAsRectangle());
    // "q" before the original content and "Q" after it undo whatever scaling, shift or clipping it
    // leaves behind. Without the pair the overlay would be drawn under those settings and could
    // land in the wrong place.
    target.addPageContents(out.newStream(std::string("q\n")), true);
    target.addPageContents(out.newStream("\nQ\n" + place + "\n"), false);
}

} // namespace

struct PdfDocument::Impl {
    std::vector<std::unique_ptr<Document>> documents;
    // Stays valid because the constructor puts in one document, documents are not taken out again,
    // and selectDocument checks its argument.
    int selected = 0; // index into documents
    double defaultWidth = 210;
    double defaultHeight = 297;

    double lineWidth = 0.2;
    QColor shapeColor = Qt::black;
    QColor lineColor = Qt::black;
    QColor textColor = Qt::black;
    std::vector<FontChoice> fonts;
    // In force from the start although it is not in `fonts`: it has no number until addFont is
    // called with its name.
    FontChoice font{QStringLiteral("Arial"), QStringLiteral("Arial"), false};
    double textSize = 10;
    std::vector<std::shared_ptr<const QImage>> images;
    int jpegQuality = 75;

    Document& doc() { return *documents[selected]; }
    const Document& doc() const { return *documents[selected]; }
    // deletePages can leave a document without pages, so drawing and measuring go through this
    // check before they use `current`.
    Page& page() {
        Document& d = doc();
        if (d.pages.empty())
            fail(QStringLiteral("il documento non ha pagine"));
        return d.pages[d.current];
    }
    const Page& page() const { return const_cast<Impl*>(this)->page(); }

    Page newPage() const {
        Page p;
        p.width = defaultWidth;
        p.height = defaultHeight;
        return p;
    }

    Command command(Command::Kind kind) const {
        Command c;
        c.kind = kind;
        c.lineWidth = lineWidth;
        c.lineColor = lineColor;
        c.fillColor = shapeColor;
        return c;
    }

    static QByteArray build(const Document& d);
};

// Works in two passes, since Qt can draw but not take over pages of other files, and qpdf the
// reverse. The document is left as it is, so it can be saved, drawn on further and saved again.
QByteArray PdfDocument::Impl::build(const Document& d) {
    if (d.pages.empty())
        fail(QStringLiteral("il documento non ha pagine"));
    // Pages made here, and drawing over loaded pages, go through Qt's PDF output first.
    QBuffer drawnBytes;
    drawnBytes.open(QIODevice::WriteOnly);
    // For each page its position in Qt's output, or -1 when Qt draws nothing for it. A loaded
    // page, a new one and a loaded one with drawing on it give -1, 0, 1.
    std::vector<int> drawnIndex(d.pages.size(), -1);
    {
        // Writer and painter live in this inner block so that the output is complete before its
        // bytes are read below.
        QPdfWriter writer(&drawnBytes);
        writer.setResolution(kDpi);
        writer.setCreator(QStringLiteral("Vorelta"));
        QPainter painter;
        int drawn = 0;
        for (size_t i = 0; i < d.pages.size(); ++i) {
            const Page& pg = d.pages[i];
            // A loaded page without drawing needs nothing from Qt and is carried over later with
            // its content as it was.
            if (pg.source && pg.commands.empty())
                continue;
            // ExactMatch keeps Qt from replacing the size with a standard one close to it, which
            // would move everything measured from the page's edges.
            const QPageSize size(QSizeF(pg.width, pg.height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
            // The layout applies to the next page opened, so it is set before begin() or
            // newPage().
            writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
            // begin() opens the first page by itself; calling newPage() for it as well would leave
            // a blank page and shift the positions in drawnIndex.
            if (drawn == 0) {
                if (!painter.begin(&writer))
                    fail(QStringLiteral("impossibile preparare la pagina PDF"));
            } else if (!writer.newPage()) {
                fail(QStringLiteral("impossibile aggiungere la pagina PDF"));
            }
            paint(painter, pg);
            drawnIndex[i] = drawn++;
        }
        if (painter.isActive())
            painter.end();
    }

    try {
        QPDF drawnPdf;
        std::vector<QPDFPageObjectHelper> drawnPages;
        const QByteArray qtBytes = drawnBytes.data();
        // When no page was drawn the painter never began and there is no PDF to parse; reading the
        // buffer would fail.
        if (std::any_of(drawnIndex.begin(), drawnIndex.end(), [](int i) { return i >= 0; })) {
            drawnPdf.processMemoryFile("drawn pages", qtBytes.constData(), size_t(qtBytes.size()));
            drawnPages = QPDFPageDocumentHelper(drawnPdf).getAllPages();
        }

        QPDF out;
        out.emptyPDF();
        QPDFPageDocumentHelper outPages(out);
        // Object numbers start afresh in each file, so a page is known only by its owner together
        // with its number.
        std::set<std::pair<const void*, QPDFObjGen>> used;
        std::vector<QPDFObjectHandle> pageObjects;
        for (size_t i = 0; i < d.pages.size(); ++i) {
            const Page& pg = d.pages[i];
            QPDFObjectHandle from = pg.source ? pg.sourcePage : drawnPages.at(drawnIndex[i]).getObjectHandle();
            const void* owner = pg.source ? static_cast<const void*>(pg.source.get()) : &drawnPdf;
            // The same page merged twice must become two pages of the output.
            if (!used.insert({owner, from.getObjGen()}).second)
                from = QPDFPageObjectHelper(from).shallowCopyPage().getObjectHandle();
            outPages.addPage(QPDFPageObjectHelper(from), false);
            // The output's own copy of the page. Overlay and outline must work on this one: `from`
            // may belong to a loaded file whose pages other documents still show.
            QPDFPageObjectHelper added = outPages.getAllPages().back();
            if (pg.source && drawnIndex[i] >= 0)
                overlay(out, added, drawnPages.at(drawnIndex[i]));
            pageObjects.push_back(added.getObjectHandle());
        }

        // Removed entries have been taken out of the lists of children and of the top level, so
        // the walk does not meet them.
        const std::vector<pdf_detail::OutlineSlot> layout = pdf_detail::layOutOutline(
            d.topLevel, [&](int id) -> const std::vector<int>& { return d.entries[id - 1].children; });
        if (!layout.empty() && !pageObjects.empty()) {
            QPDFObjectHandle outlines = out.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines >>"));
            // All items are created empty first, because /Next, /First and /Last point to items
            // further on in the list.
            std::vector<QPDFObjectHandle> items;
            for (size_t i = 0; i < layout.size(); ++i)
                items.push_back(out.makeIndirectObject(QPDFObjectHandle::newDictionary()));
            for (size_t i = 0; i < layout.size(); ++i) {
                const pdf_detail::OutlineSlot& s = layout[i];
                const Entry& e = d.entries[s.entry - 1];
                // Entries may name a page that is not there. In a document of 5 pages, page 0
                // leads to page 1 and page 9 to page 5; clamp needs at least one page, which the
                // condition above ensures.
                QPDFObjectHandle target = pageObjects[std::clamp(e.page, 1, int(pageObjects.size())) - 1];
                // Entries measure down from the top in millimetres, PDF up from the bottom in
                // points. On a page with its top at 841.89, y = 100 gives 841.89 - 283.46 =
                // 558.43.
                const double top =
                    QPDFPageObjectHelper(target).getMediaBox().getArrayAsRectangle().ury - e.y * kPtPerMm;
                QPDFObjectHandle item = items[i];
                item.replaceKey("/Title", pdfText(e.title));
                item.replaceKey("/Parent", s.parent < 0 ? outlines : items[s.parent]);
                item.replaceKey("/Dest",
                                QPDFObjectHandle::newArray(
                                    {target, QPDFObjectHandle::newName("/XYZ"), QPDFObjectHandle::newReal(0.0, 2),
                                     QPDFObjectHandle::newReal(top, 2), QPDFObjectHandle::newNull()}));
                const std::pair<const char*, int> links[4] = {
                    {"/Prev", s.prev}, {"/Next", s.next}, {"/First", s.first}, {"/Last", s.last}};
                for (const auto& [key, at] : links) {
                    if (at >= 0)
                        item.replaceKey(key, items[at]);
                }
                // A positive count tells viewers that the item is shown open, with that many items
                // visible below it. An item with nothing below has no count.
                if (s.count > 0)
                    item.replaceKey("/Count", QPDFObjectHandle::newInteger(s.count));
            }
            const auto [first, last] = pdf_detail::topLevelEnds(layout);
            outlines.replaceKey("/First", items[first]);
            outlines.replaceKey("/Last", items[last]);
            // Every item with children is open, so the number visible at the root is the number of
            // all items.
            outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(int(layout.size())));
            QPDFObjectHandle root = out.getRoot();
            root.replaceKey("/Outlines", outlines);
            if (d.showOutline)
                root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
        }

        // In the order of Document::info, where field n is kept at n - 1. The same list in load()
        // must keep the same order, or fields would change places when a file is loaded and saved.
        static const char* const keys[4] = {"/Author", "/Title", "/Subject", "/Keywords"};
        QPDFObjectHandle info = out.makeIndirectObject(QPDFObjectHandle::newDictionary());
        info.replaceKey("/Producer", pdfText(QStringLiteral("Vorelta")));
        for (int k = 0; k < 4; ++k) {
            if (!d.info[k].isEmpty())
                info.replaceKey(keys[k], pdfText(d.info[k]));
        }
        out.getTrailer().replaceKey("/Info", info);

        QPDFWriter writer(out);
        writer.setOutputMemory();
        writer.write();
        std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        // Copies the bytes, since the qpdf buffer is released when this function ends.
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
    } catch (const PdfError&) {
        // Passes on with its own text; the handler below would wrap it in a second message.
        throw;
    } catch (const std::exception& e) {
        fail(QStringLiteral("errore nella scrittura del PDF: %1").arg(QString::fromStdString(e.what())));
    }
}

// A new object already holds one document with one empty page, so drawing can begin without a call
// to addPage.
PdfDocument::PdfDocument() : d(std::make_unique<Impl>()) {
    auto doc = std::make_unique<Document>();
    doc->pages.push_back(d->newPage());
    d->documents.push_back(std::move(doc));
}

PdfDocument::~PdfDocument() = default;

// Lengths are millimetres throughout this class; another unit is refused rather than drawn at the
// wrong size.
void PdfDocument::setUnit(int unit) {
    if (unit != 1)
        fail(QStringLiteral("unità di misura %1 non gestita").arg(unit));
}

void PdfDocument::setOrigin(int origin) {
    if (origin != 1)
        fail(QStringLiteral("origine %1 non gestita").arg(origin));
}

void PdfDocument::setPageSize(double width, double height) {
    // Written as !(x > 0) so that NaN, for which every comparison is false, is refused along with
    // zero and negative sizes.
    if (!(width > 0) || !(height > 0))
        fail(QStringLiteral("dimensioni di pagina non valide: %1 x %2").arg(width).arg(height));
    d->defaultWidth = width;
    d->defaultHeight = height;
    Document& doc = d->doc();
    // Besides setting the size for pages still to come, this resizes the current page if it was
    // made here. What is already drawn keeps its place and size, and loaded pages keep their own
    // dimensions.
    if (!doc.pages.empty() && !doc.pages[doc.current].source) {
        doc.pages[doc.current].width = width;
        doc.pages[doc.current].height = height;
    }
}

void PdfDocument::setDocumentMode(int) {}

void PdfDocument::setOutlineMode(int value) {
    d->doc().showOutline = value == 1;
}

void PdfDocument::setFinishMode(int) {}

// Returns the number of the new document, which becomes the selected one, or 0 when the file
// cannot be read or is no PDF. The document joins the list only at the very end, so after a 0 the
// object is as it was before.
int PdfDocument::load(const QString& path) {
    FileRead file = readFile(path, cap::Document);
    if (!file.ok())
        return 0;
    auto source = std::make_shared<Source>();
    source->bytes = std::move(file.bytes);
    auto doc = std::make_unique<Document>();
    try {
        source->qpdf.setSuppressWarnings(true);
        // The path serves only as a label here; the content comes from memory, and the file may be
        // replaced while its pages are in use.
        source->qpdf.processMemoryFile(path.toStdString().c_str(), source->bytes.constData(),
                                       size_t(source->bytes.size()));
        // Page numbers, from 1, by page object: outline entries name their page as an object, and
        // this turns it into a number.
        std::map<QPDFObjGen, int> pageIndex;
        for (QPDFPageObjectHelper& p : QPDFPageDocumentHelper(source->qpdf).getAllPages()) {
            Page pg;
            pg.source = source;
            pg.sourcePage = p.getObjectHandle();
            const QPDFObjectHandle::Rectangle box = p.getMediaBox().getArrayAsRectangle();
            pg.width = (box.urx - box.llx) / kPtPerMm;
            pg.height = (box.ury - box.lly) / kPtPerMm;
            // Looked up with inheritance, since a rotation may stand on a parent of the page. 90 /
            // 90 = 1 and 270 / 90 = 3 are odd and swap the sides, -90 does too, while 180 does
            // not.
            QPDFObjectHandle rotate = p.getAttribute("/Rotate", false);
            if (rotate.isInteger() && (rotate.getIntValue() / 90) % 2 != 0)
                std::swap(pg.width, pg.height);
            pageIndex[pg.sourcePage.getObjGen()] = int(doc->pages.size()) + 1;
            doc->pages.push_back(std::move(pg));
        }

        QPDFOutlineDocumentHelper outline(source->qpdf);
        std::function<void(std::vector<QPDFOutlineObjectHelper>, int)> read =
            [&](std::vector<QPDFOutlineObjectHelper> items, int parent) {
                for (QPDFOutlineObjectHelper& item : items) {
                    Entry e;
                    e.parent = parent;
                    e.title = QString::fromStdString(item.getTitle());
                    QPDFObjectHandle page = item.getDestPage();
                    // An entry without a page in this file keeps page 0.
                    if (page.isDictionary()) {
                        auto found = pageIndex.find(page.getObjGen());
                        if (found != pageIndex.end())
                            e.page = found->second;
                    }
                    QPDFObjectHandle dest = item.getDest();
                    // An /XYZ destination is an array of page, /XYZ, left, top and zoom, so the
                    // height is the fourth element. Other kinds, or an empty top, leave y at 0,
                    // the top of the page.
                    if (e.page > 0 && dest.isArray() && dest.getArrayNItems() >= 4 &&
                        dest.getArrayItem(1).isNameAndEquals("/XYZ") && dest.getArrayItem(3).isNumber()) {
                        const QPDFObjectHandle::Rectangle box =
                            QPDFPageObjectHelper(doc->pages[e.page - 1].sourcePage).getMediaBox().getArrayAsRectangle();
                        // The reverse of the calculation in build(), so an entry keeps its
                        // position when a file is loaded and saved again.
                        e.y = (box.ury - dest.getArrayItem(3).getNumericValue()) / kPtPerMm;
                    }
                    doc->entries.push_back(e);
                    const int id = int(doc->entries.size());
                    (parent ? doc->entries[parent - 1].children : doc->topLevel).push_back(id);
                    // Runs after the entry has been stored, so that the children find their parent
                    // by id. Ids are passed instead of references because `entries` may move its
                    // elements while it grows.
                    read(item.getKids(), id);
                }
            };
        read(outline.getTopLevelOutlines(), 0);

        static const char* const keys[4] = {"/Author", "/Title", "/Subject", "/Keywords"};
        QPDFObjectHandle info = source->qpdf.getTrailer().getKey("/Info");
        if (info.isDictionary()) {
            for (int k = 0; k < 4; ++k) {
                QPDFObjectHandle v = info.getKey(keys[k]);
                if (v.isString())
                    doc->info[k] = QString::fromStdString(v.getUTF8Value());
            }
        }
    } catch (const std::exception&) {
        // Unreadable as a PDF: the caller is told by the 0.
        return 0;
    }
    // The last page becomes the current one, so drawing after a load goes there. max() covers a
    // file without pages.
    doc->current = std::max(0, int(doc->pages.size()) - 1);
    d->documents.push_back(std::move(doc));
    d->selected = int(d->documents.size()) - 1;
    return d->selected + 1;
}

int PdfDocument::selectedDocument() const {
    return d->selected + 1;
}

void PdfDocument::selectDocument(int id) {
    if (id < 1 || id > int(d->documents.size()))
        fail(QStringLiteral("documento %1 inesistente").arg(id));
    d->selected = id - 1;
}

// Adds the pages of document `id`, with what was drawn on them, to the end of the selected
// document; its outline and information are not taken over. Loaded pages share their source, so
// the file's bytes are not duplicated.
void PdfDocument::merge(int id) {
    if (id < 1 || id > int(d->documents.size()))
        fail(QStringLiteral("documento %1 inesistente").arg(id));
    const std::vector<Page> pages = d->documents[id - 1]->pages; // a copy: merging a document into itself
    Document& doc = d->doc();
    doc.pages.insert(doc.pages.end(), pages.begin(), pages.end());
    doc.current = std::max(0, int(doc.pages.size()) - 1);
}

void PdfDocument::save(const QString& path) {
    // The bytes are complete before the file is touched: an error while building throws and leaves
    // an existing file as it was.
    const QByteArray bytes = Impl::build(d->doc());
    // Replaced in its folder, never written through a link planted under the archive's name.
    if (const QString e = writeFile(path, bytes); !e.isEmpty())
        fail(e);
}

void PdfDocument::setInfo(int field, const QString& text) {
    if (field < Author || field > Keywords)
        fail(QStringLiteral("campo di informazione %1 inesistente").arg(field));
    d->doc().info[field - 1] = text;
}

QString PdfDocument::info(int field) const {
    if (field < Author || field > Keywords)
        fail(QStringLiteral("campo di informazione %1 inesistente").arg(field));
    return d->doc().info[field - 1];
}

int PdfDocument::pageCount() const {
    return int(d->doc().pages.size());
}

int PdfDocument::currentPage() const {
    return d->doc().pages.empty() ? 0 : d->doc().current + 1;
}

// The new page goes to the end, even when the current page is further up, and becomes the current
// one.
void PdfDocument::addPage() {
    Document& doc = d->doc();
    doc.pages.push_back(d->newPage());
    doc.current = int(doc.pages.size()) - 1;
}

void PdfDocument::deletePages(int first, int count) {
    Document& doc = d->doc();
    const int n = int(doc.pages.size());
    if (first < 1 || count < 1 || first + count - 1 > n)
        fail(QStringLiteral("pagine %1-%2 inesistenti (il documento ne ha %3)")
                 .arg(first)
                 .arg(first + count - 1)
                 .arg(n));
    doc.pages.erase(doc.pages.begin() + (first - 1), doc.pages.begin() + (first - 1 + count));
    const int left = n - count;
    // Entries follow their pages. When pages 3 and 4 of 10 go, an entry on page 7 moves to 5, and
    // those on 3 or 4 go to 3, the page that takes their place. When pages 9 and 10 go, nothing
    // follows and their entries move to 8.
    for (Entry& e : doc.entries) {
        if (e.page >= first + count)
            e.page -= count;
        else if (e.page >= first)
            e.page = std::min(first, std::max(left, 1));
    }
    if (doc.current >= left)
        doc.current = std::max(0, left - 1);
    else if (doc.current >= first - 1)
        doc.current = std::min(first - 1, left - 1);
}

double PdfDocument::pageWidth() const {
    return d->page().width;
}

double PdfDocument::pageHeight() const {
    return d->page().height;
}

// Checked here because QColor would accept such numbers and merely become an invalid colour,
// without an error.
static QColor rgb(int r, int g, int b) {
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
        fail(QStringLiteral("colore non valido: %1, %2, %3").arg(r).arg(g).arg(b));
    return QColor(r, g, b);
}

void PdfDocument::setShapeColor(int red, int green, int blue) {
    d->shapeColor = rgb(red, green, blue);
}

void PdfDocument::setLineColor(int red, int green, int blue) {
    d->lineColor = rgb(red, green, blue);
}

void PdfDocument::drawRectangle(double x, double y, double width, double height, bool filled) {
    Command c = d->command(Command::Rect);
    c.a = {x, y};
    c.b = {width, height};
    c.filled = filled;
    d->page().commands.push_back(c);
}

// The text starts at x with its baseline at y. The text colour overwrites the line colour that
// command() filled in, as paint() reads only that field for text.
void PdfDocument::drawText(double x, double y, const QString& text) {
    Command c = d->command(Command::Text);
    c.a = {x, y};
    c.text = text;
    c.lineColor = d->textColor;
    c.font = d->font;
    c.textSize = d->textSize;
    d->page().commands.push_back(c);
}

// Asking again for a name gives the same number. The font is not selected by this, and no check is
// made that the family is installed: Qt picks a substitute when it is not.
int PdfDocument::addFont(const QString& name) {
    for (size_t i = 0; i < d->fonts.size(); ++i) {
        if (d->fonts[i].name == name)
            return int(i) + 1;
    }
    static const QString boldSuffix = QStringLiteral(" [Bold]");
    FontChoice f;
    f.name = name;
    f.bold = name.endsWith(boldSuffix);
    f.family = f.bold ? name.chopped(boldSuffix.size()) : name;
    if (f.family.trimmed().isEmpty())
        fail(QStringLiteral("nome di carattere vuoto"));
    d->fonts.push_back(f);
    return int(d->fonts.size());
}

void PdfDocument::selectFont(int id) {
    if (id < 1 || id > int(d->fonts.size()))
        fail(QStringLiteral("carattere %1 inesistente").arg(id));
    d->font = d->fonts[id - 1];
}

QString PdfDocument::fontName() const {
    return d->font.name;
}

void PdfDocument::setTextSize(double points) {
    if (!(points > 0))
        fail(QStringLiteral("dimensione del testo non valida: %1").arg(points));
    d->textSize = points;
}

// Ascent plus descent of the selected font at the current size, in millimetres; the extra gap a
// font suggests between lines is not included.
double PdfDocument::lineHeight() const {
    return QFontMetricsF(qtFont(d->font, d->textSize), &metricsDevice()).height() / kDevPerMm;
}

double PdfDocument::textWidth(const QString& text) const {
    return QFontMetricsF(qtFont(d->font, d->textSize), &metricsDevice()).horizontalAdvance(text) / kDevPerMm;
}

// The picture is decoded once and then shared by all the commands that draw it; the number holds
// for every document of this object.
int PdfDocument::loadImage(const QString& path) {
    auto image = std::make_shared<QImage>(readPicture(path));
    if (image->isNull())
        fail(QStringLiteral("immagine %1 non leggibile").arg(path));
    d->images.push_back(std::move(image));
    return int(d->images.size());
}

void PdfDocument::drawImage(double x, double y, double width, double height, int image) {
    if (image < 1 || image > int(d->images.size()))
        fail(QStringLiteral("immagine %1 inesistente").arg(image));
    Command c = d->command(Command::Image);
    c.a = {x, y};
    c.b = {width, height};
    c.image = d->images[image - 1];
    d->page().commands.push_back(c);
}

int PdfDocument::addOutlineEntry(int parent, const QString& title, int page, double y) {
    Document& doc = d->doc();
    // Called only for its check: an unknown or removed parent throws before anything is added. The
    // page number is taken as given, since build() brings it into range.
    if (parent != 0)
        doc.entry(parent);
    Entry e;
    e.parent = parent;
    e.title = title;
    e.page = page;
    e.y = y;
    doc.entries.push_back(e);
    const int id = int(doc.entries.size());
    (parent ? doc.entries[parent - 1].children : doc.topLevel).push_back(id);
    return id;
}

// Counts entries on all levels. Removed ones stay in the vector, so its size would be too high.
int PdfDocument::outlineCount() const {
    return int(
        std::count_if(d->doc().entries.begin(), d->doc().entries.end(), [](const Entry& e) { return !e.removed; }));
}

int PdfDocument::firstOutlineEntry() const {
    return d->doc().topLevel.empty() ? 0 : d->doc().topLevel.front();
}

int PdfDocument::firstChild(int entry) const {
    const Entry& e = d->doc().entry(entry);
    return e.children.empty() ? 0 : e.children.front();
}

// firstOutlineEntry, firstChild and this method walk the whole tree between them, with 0 as the
// end of a list.
int PdfDocument::nextSibling(int entry) const {
    Document& doc = d->doc();
    const std::vector<int>& siblings = doc.siblingsOf(entry);
    auto it = std::find(siblings.begin(), siblings.end(), entry);
    return (it == siblings.end() || it + 1 == siblings.end()) ? 0 : *(it + 1);
}

QString PdfDocument::outlineTitle(int entry) const {
    return d->doc().entry(entry).title;
}

void PdfDocument::setOutlineTitle(int entry, const QString& title) {
    d->doc().entry(entry).title = title;
}

int PdfDocument::outlinePage(int entry) const {
    return d->doc().entry(entry).page;
}

double PdfDocument::outlineY(int entry) const {
    return d->doc().entry(entry).y;
}

void PdfDocument::removeOutlineEntry(int entry) {
    Document& doc = d->doc();
    // Must come before drop(): siblingsOf looks the entry up and refuses removed ones. It also
    // guarantees that the search below finds the entry.
    std::vector<int>& siblings = doc.siblingsOf(entry);
    siblings.erase(std::find(siblings.begin(), siblings.end(), entry));
    // Marks the whole branch, so that the ids of entries below the removed one are refused as
    // well.
    std::function<void(int)> drop = [&](int id) {
        doc.entries[id - 1].removed = true;
        for (int child : doc.entries[id - 1].children)
            drop(child);
    };
    drop(entry);
}

void PdfDocument::setJpegQuality(int quality) {
    if (quality < 0 || quality > 100)
        fail(QStringLiteral("qualità JPEG non valida: %1").arg(quality));
    d->jpegQuality = quality;
}

QStringList PdfDocument::renderPages(int dpi, int first, int last, int format, const QString& fileName) {
    if (format != 1)
        fail(QStringLiteral("formato di immagine %1 non gestito").arg(format));
    const int n = pageCount();
    if (dpi < 1 || first < 1 || last < first || last > n)
        fail(QStringLiteral("pagine %1-%2 non disponibili (il documento ne ha %3)").arg(first).arg(last).arg(n));
    // Renders what save() would write at this moment, unsaved drawing included, and not a file on
    // disk.
    std::unique_ptr<Poppler::Document> rendered = Poppler::Document::loadFromData(Impl::build(d->doc()));
    if (!rendered || rendered->isLocked())
        fail(QStringLiteral("impossibile leggere il documento per la visualizzazione"));
    rendered->setRenderHint(Poppler::Document::Antialiasing);
    rendered->setRenderHint(Poppler::Document::TextAntialiasing);

    const QFileInfo target(fileName);
    const QString suffix = target.suffix();
    // The page number goes in front of the suffix: "foglio.jpg" for pages 2 to 3 gives
    // "foglio2.jpg" and "foglio3.jpg". The added 1 is the dot.
    const QString stem = suffix.isEmpty() ? fileName : fileName.chopped(suffix.size() + 1);
    QStringList written;
    for (int p = first; p <= last; ++p) {
        // Poppler counts pages from 0. A page it cannot supply leaves a null image, which ends in
        // the same error as a failed write.
        std::unique_ptr<Poppler::Page> page = rendered->page(p - 1);
        const QImage image = page ? page->renderToImage(dpi, dpi) : QImage();
        const QString name = stem + QString::number(p) + (suffix.isEmpty() ? QString() : "." + suffix);
        // The format is fixed as JPEG whatever the suffix says. A failure throws at once; pages
        // written before it stay on disk.
        if (image.isNull() || !image.save(name, "JPEG", d->jpegQuality))
            fail(QStringLiteral("impossibile scrivere l'immagine della pagina %1 in %2").arg(p).arg(name));
        written << name;
    }
    return written;
}

} // namespace platform
