#pragma once
// What the document-archive window does to a record's work copy, without the window: the page index (the PDF's
// outline: a root "Indice" and one child per indexed page), attaching a PDF file, a scanned page, deleting pages,
// renaming index entries and rendering a page. Every change is saved into the work copy at once.

#include <QImage>
#include <QList>
#include <QString>
#include <memory>

namespace platform {
class PdfDocument;
}

namespace brelano {

struct VoceIndice {
    int id = 0;     // outline entry
    int pagina = 0; // page it points at
    QString titolo;
};

// "0003 - Fattura"
QString rigaIndice(const VoceIndice& v);
// The list's first line.
QString intestazioneIndice();

class DocumentoArchivio {
public:
    explicit DocumentoArchivio(QString copiaLavoro) : copia_(std::move(copiaLavoro)) {}

    const QString& copiaLavoro() const { return copia_; }
    bool esiste() const;
    // Pages of the work copy; 1 (the empty page of a new document) when there is none.
    int pagine() const;
    QList<VoceIndice> indice() const;

    // Appends the pages of `file` (the whole document when there is none yet), with an index entry `titolo` (cut
    // to 30 characters; none when empty) at its first page. Answers the message for the user and the first page
    // attached; throws when the file is not a readable PDF.
    struct EsitoAllega {
        QString messaggio;
        int primaPagina = 0;
    };
    EsitoAllega allegaFile(const QString& file, const QString& titolo);

    // A document with a new page ready to be drawn on (its current page), 216 x 297 mm, with the root entry.
    std::unique_ptr<platform::PdfDocument> preparaPagina() const;
    // Saves the prepared document with the page drawn, indexed under `titolo` when not empty; answers its pages.
    int concludiPagina(platform::PdfDocument& doc, const QString& titolo);

    // Deletes page `v` with every index entry pointing at it; answers the page to show next, or 0 when the
    // deleted page was the last one and the work copy is gone.
    int eliminaPagina(int v);
    void modificaTitolo(int id, const QString& titolo);
    // Page `v` as an image at `dpi`, through a temporary file deleted at once.
    QImage pagina(int v, int dpi = 72, int qualita = 30) const;

private:
    std::unique_ptr<platform::PdfDocument> apri() const;
    static int radice(platform::PdfDocument& doc, bool crea);
    QString copia_;
};

} // namespace brelano
