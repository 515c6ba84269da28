#include "DocumentoArchivio.h"

#include "Corvasto/MEngine.h"
#include "platform/pdf/PdfDocument.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace brelano {

namespace {
const QString Radice = QStringLiteral("Indice");
constexpr int LunghezzaTitolo = 30;
} // namespace

QString rigaIndice(const VoceIndice& v) {
    return QStringLiteral("%1 - %2").arg(v.pagina, 4, 10, QLatin1Char('0')).arg(v.titolo);
}

QString intestazioneIndice() {
    return QStringLiteral("pag.            indice");
}

bool DocumentoArchivio::esiste() const {
    return QFileInfo(copia_).isFile();
}

std::unique_ptr<platform::PdfDocument> DocumentoArchivio::apri() const {
    auto doc = std::make_unique<platform::PdfDocument>();
    if (esiste() && doc->load(copia_) == 0)
        throw std::runtime_error(
            QStringLiteral("il documento allegato %1 non è un PDF leggibile").arg(copia_).toStdString());
    return doc;
}

int DocumentoArchivio::pagine() const {
    return apri()->pageCount();
}

int DocumentoArchivio::radice(platform::PdfDocument& doc, bool crea) {
    const int r = doc.firstOutlineEntry();
    if (r != 0 || !crea)
        return r;
    return doc.addOutlineEntry(0, Radice, 0, 0);
}

QList<VoceIndice> DocumentoArchivio::indice() const {
    QList<VoceIndice> out;
    if (!esiste())
        return out;
    auto doc = apri();
    const int r = radice(*doc, false);
    if (r == 0)
        return out;
    for (int c = doc->firstChild(r); c != 0; c = doc->nextSibling(c))
        out.append({c, doc->outlinePage(c), doc->outlineTitle(c)});
    return out;
}

DocumentoArchivio::EsitoAllega DocumentoArchivio::allegaFile(const QString& file, const QString& titolo) {
    const bool cera = esiste();
    auto doc = apri();
    doc->setDocumentMode(1);
    doc->setUnit(1);
    doc->setOrigin(1);
    doc->setPageSize(216, 297);
    const int lavoro = doc->selectedDocument();
    int prima = doc->pageCount();
    const int allegato = doc->load(file);
    if (allegato == 0)
        throw std::runtime_error(QStringLiteral("il file %1 non è un PDF leggibile").arg(file).toStdString());
    doc->selectDocument(lavoro);
    doc->merge(allegato);
    if (!cera) {
        doc->deletePages(prima, 1); // the empty page of the new document
        --prima;
    }
    const int r = radice(*doc, true);
    doc->setOutlineMode(1);
    const QString t = titolo.left(LunghezzaTitolo);
    if (!t.isEmpty())
        doc->addOutlineEntry(r, t, prima + 1, 0);
    doc->save(copia_);
    const QString nome = QFileInfo(file).fileName();
    return {cera ? QStringLiteral("il documento %1 è stato aggiunto all'allegato").arg(nome)
                 : QStringLiteral("il documento %1 è stato allegato").arg(nome),
            prima + 1};
}

std::unique_ptr<platform::PdfDocument> DocumentoArchivio::preparaPagina() const {
    const bool cera = esiste();
    auto doc = apri();
    doc->setUnit(1);
    doc->setOrigin(1);
    doc->setPageSize(216, 297);
    if (cera)
        doc->addPage();
    radice(*doc, true);
    doc->setOutlineMode(1);
    return doc;
}

int DocumentoArchivio::concludiPagina(platform::PdfDocument& doc, const QString& titolo) {
    if (!titolo.isEmpty())
        doc.addOutlineEntry(radice(doc, true), titolo.left(LunghezzaTitolo), doc.pageCount(), 0);
    doc.save(copia_);
    return doc.pageCount();
}

int DocumentoArchivio::eliminaPagina(int v) {
    auto doc = apri();
    const int n = doc->pageCount();
    if (n < 2) {
        QFile::remove(copia_);
        return 0;
    }
    // Every entry of the page goes with it; later entries follow their pages.
    if (const int r = radice(*doc, false)) {
        QList<int> via;
        for (int c = doc->firstChild(r); c != 0; c = doc->nextSibling(c))
            if (doc->outlinePage(c) == v)
                via << c;
        for (int c : via)
            doc->removeOutlineEntry(c);
    }
    doc->deletePages(v, 1);
    doc->save(copia_);
    return qMax(1, v - 1);
}

void DocumentoArchivio::modificaTitolo(int id, const QString& titolo) {
    auto doc = apri();
    doc->setOutlineTitle(id, titolo);
    doc->save(copia_);
}

QImage DocumentoArchivio::pagina(int v, int dpi, int qualita) const {
    auto doc = apri();
    doc->setJpegQuality(qualita);
    const QString nome = MEngine::scratchPath(QStringLiteral("pagina.jpg"));
    QImage img;
    for (const QString& f : doc->renderPages(dpi, v, v, 1, nome)) {
        img.load(f);
        QFile::remove(f);
    }
    return img;
}

} // namespace brelano
