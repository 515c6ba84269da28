#pragma once
// PDF documents made, loaded, drawn, merged, indexed, rendered and saved. One object holds several documents, one of
// them selected; a new object holds one selected document of one empty page, the current page.
//
// Lengths are millimetres from the page's top-left corner, y downwards; text sizes are points; colours are red,
// green, blue 0 to 255. Drawing is kept per page and written on save (Qt's PDF output), loaded pages are carried
// over unchanged with any drawing laid over them, and the outline and document information are written with qpdf.
// Every failure throws PdfError, except load, which answers 0.

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace platform {

class PdfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PdfDocument {
public:
    enum InfoField { Author = 1, Title = 2, Subject = 3, Keywords = 4 };

    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Set-up. Only millimetres (1) and the top-left origin (1) exist; anything else throws.
    void setUnit(int unit);
    void setOrigin(int origin);
    // The size of pages added from now on, and of the current page unless it was loaded from a file: a loaded
    // page keeps its own size so that its content is never cut.
    void setPageSize(double width, double height);
    // The three fixed-value settings callers make. Document (1) and finishing (2) change nothing here; the
    // outline setting 1 makes viewers open the document with its outline shown.
    void setDocumentMode(int value);
    void setOutlineMode(int value);
    void setFinishMode(int value);

    // Documents. load answers the new document's id (it becomes selected) or 0 when the file cannot be read as a
    // PDF (missing, damaged beyond repair, password-protected).
    int load(const QString& path);
    int selectedDocument() const;
    void selectDocument(int id);
    // Appends every page of document `id` to the selected one; the outline of `id` is not carried over.
    void merge(int id);
    // Writes the selected document to `path`, replacing the file only once the whole document is written.
    void save(const QString& path);
    void setInfo(int field, const QString& text);
    QString info(int field) const;

    // Pages, numbered from 1. The current page is the one drawn on: the last one added (after a load or a merge,
    // the last page).
    int pageCount() const;
    int currentPage() const;
    void addPage();
    // Outline entries keep pointing at their pages: entries of later pages move down with them, entries of a
    // deleted page point at the page that takes its place.
    void deletePages(int first, int count);
    double pageWidth() const;
    double pageHeight() const;
    // The length the page footer adds to its position: pages have no margin of their own here.
    double footerOffset() const { return 0.0; }

    // Drawing on the current page, with the state set by the calls before.
    void setShapeColor(int red, int green, int blue);
    void setLineColor(int red, int green, int blue);
    // Filled: the shape colour inside, the line colour around; not filled: the outline only.
    void drawRectangle(double x, double y, double width, double height, bool filled);
    // `y` is the text's baseline.
    void drawText(double x, double y, const QString& text);
    // A name ending " [Bold]" is the bold style of the name before it. Adding a name twice gives the same id.
    int addFont(const QString& name);
    void selectFont(int id);
    QString fontName() const;
    void setTextSize(double points);
    double lineHeight() const;
    double textWidth(const QString& text) const;
    int loadImage(const QString& path);
    void drawImage(double x, double y, double width, double height, int image);

    // Outline of the selected document. Ids are positive; 0 stands for "none" (and for the top level as parent).
    int addOutlineEntry(int parent, const QString& title, int page, double y);
    int outlineCount() const;
    int firstOutlineEntry() const;
    int firstChild(int entry) const;
    int nextSibling(int entry) const;
    QString outlineTitle(int entry) const;
    void setOutlineTitle(int entry, const QString& title);
    int outlinePage(int entry) const;
    double outlineY(int entry) const;
    // Removes the entry and everything under it.
    void removeOutlineEntry(int entry);

    // Rendering. Format 1 is JPEG, the only one. One file per page: the page number goes before the extension
    // ("tmp.jpg" gives "tmp1.jpg"). Answers the files written.
    void setJpegQuality(int quality);
    QStringList renderPages(int dpi, int first, int last, int format, const QString& fileName);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
