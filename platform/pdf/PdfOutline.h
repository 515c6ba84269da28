#pragma once
// An outline added to a finished PDF file without rewriting it: the outline's items, the catalog pointing at them
// and a new cross-reference section are appended to the file, which keeps every byte it had (an incremental
// update). Only the file's cross-reference tables, trailer, catalog and page tree are read, object by object and
// without keeping them, so the time and memory this takes follow the outline and the number of pages, not the size of
// the document. Failures throw PdfError and leave the file as it was.

#include "platform/pdf/PdfDocument.h"

#include <functional>
#include <memory>
#include <vector>

class QTemporaryFile;

namespace platform {

struct PdfOutlineItem {
    int parent = 0; // 0: top level; n: the n-th item of the list, which comes before this one
    QString title;
    int page = 1; // from 1; pages outside the document stand for the nearest one
    double y = 0; // millimetres from the page's top edge
};

// The items of an outline in the order they were added, given from the first as often as asked.
class PdfOutlineItems {
public:
    virtual ~PdfOutlineItems() = default;
    virtual void forEach(const std::function<void(const PdfOutlineItem&)>& f) const = 0;
};

// An outline as a print adds it, one item at a time: past the last few, the items wait in a temporary file, so that
// an outline of an entry per line takes no more memory than a short one.
class PdfOutlineSpool : public PdfOutlineItems {
public:
    PdfOutlineSpool();
    ~PdfOutlineSpool() override;
    PdfOutlineSpool(const PdfOutlineSpool&) = delete;
    PdfOutlineSpool& operator=(const PdfOutlineSpool&) = delete;

    // The item's number, from 1.
    int add(PdfOutlineItem item);
    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void forEach(const std::function<void(const PdfOutlineItem&)>& f) const override;

private:
    void spill();

    std::vector<PdfOutlineItem> recent_; // after those in the file
    std::unique_ptr<QTemporaryFile> file_;
    bool fileFailed_ = false; // the items then all stay in memory
    int count_ = 0;
};

// `show`: viewers open the document with its outline shown. A file with a cross-reference stream is refused. The
// items are read three times; what is kept meanwhile follows the items that have others under them and the pages.
void appendPdfOutline(const QString& path, const PdfOutlineItems& items, bool show);
void appendPdfOutline(const QString& path, const std::vector<PdfOutlineItem>& items, bool show);

} // namespace platform
