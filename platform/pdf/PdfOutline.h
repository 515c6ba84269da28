#pragma once
// An outline added to a finished PDF file without rewriting it: the outline's items, the catalog pointing at them
// and a new cross-reference section are appended to the file, which keeps every byte it had (an incremental
// update). Only the file's cross-reference tables, trailer, catalog and page tree are read, object by object and
// without keeping them, so the time and memory this takes follow the outline and the number of pages, not the size of
// the document. Failures throw PdfError and leave the file as it was.

#include "platform/pdf/PdfDocument.h"

#include <vector>

namespace platform {

struct PdfOutlineItem {
    int parent = 0; // 0: top level; n: the n-th item of the list, which comes before this one
    QString title;
    int page = 1; // from 1; pages outside the document stand for the nearest one
    double y = 0; // millimetres from the page's top edge
};

// `show`: viewers open the document with its outline shown. A file with a cross-reference stream is refused.
void appendPdfOutline(const QString& path, const std::vector<PdfOutlineItem>& items, bool show);

} // namespace platform
