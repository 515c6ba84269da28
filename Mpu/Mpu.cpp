/*
 * Carries a print job from the choice of output to the finished paper, PDF or list of screen rows.
 * ConfermaStampa picks the output, Apri starts the job, the text, picture and barcode calls work
 * from a cursor in millimetres, and EndDoc closes the job. Paper and PDF go through ensurePainter,
 * which starts the painter at first need, while screen output collects rows of text for the
 * preview. A layout template gives fields, frames and pictures their place and font. Once a PDF is
 * closed it gets its outline and may be opened or mailed.
 */
#include "Mpu/Mpu.h"

#include "Mpu/Barcodes.h"
#include "Mpu/FileErrors.h"
#include "Mpu/OutputDialog.h"
#include "Mpu/PdfMailFrm.h"
#include "Mpu/PrintHost.h"
#include "Mpu/PrintWindows.h"
#include "Mpu/PrinterFonts.h"
#include "platform/ChosenPrinter.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/Settings.h"
#include "platform/pdf/PdfOutline.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tamrisk {
namespace {
// Held as a plain pointer and not deleted here, so whoever installs the dialog must keep it alive
// or install null. With null, ConfermaStampa chooses by itself.
OutputDialog* installedOutputDialog = nullptr;
}
void installOutputDialog(OutputDialog* dialog) {
    installedOutputDialog = dialog;
}
OutputDialog* outputDialog() {
    return installedOutputDialog;
}
} // namespace tamrisk

namespace {

// One value for the whole program, not one per job: Apri resets it for a screen print, so it
// belongs to the last one opened. The reports switch and the observer below are shared by all jobs
// in the same way.
int maxLunghezzaRiga = 0;
bool developerReports = false;
std::function<void(const QString&, bool)> fieldObserver;

constexpr int MaxHeaderLines = 20;
constexpr int MaxFieldLines = 20;

// The PDF page keeps the printable area of a typical office printer, so that paper and PDF put a layout at the
// same place.
const QMarginsF PdfMarginsMm(4, 4, 4, 4);

const QString NotReadyText = QStringLiteral("la stampa verrà annullata");
const QString NotReadyTitle = QStringLiteral("Stampante non pronta");

QString numberText(double v) {
    return QString::number(v, 'g', 15);
}

// A file name without any folder is looked up in `folder`.
QString completePath(const QString& name, const QString& folder) {
    // Either slash counts as a folder: "logo.bmp" is looked up as folder/logo.bmp, while
    // "x\logo.bmp" is looked up as it stands.
    if (name.contains(u'\\') || name.contains(u'/'))
        return platform::findPath(name);
    return platform::findPath(folder + QStringLiteral("/") + name);
}

// White parts of a picture leave the page as it is (the picture is ANDed onto the page).
QImage whiteAsTransparent(const QImage& source) {
    // ARGB32 gives every pixel an alpha byte and the 32-bit layout the loop below writes to. The
    // test leaves alpha out and matches exact white only: FFFFFF becomes clear, FEFEFE stays as it
    // is.
    QImage img = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == 0x00FFFFFF)
                line[x] = 0;
    }
    return img;
}

} // namespace

Mpu::Mpu() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    font_ = QFont(tamrisk::freeFamily(QStringLiteral("Courier New")));
    font_.setPointSizeF(12);
    textColour_ = Qt::black;
}

// After EndDoc the painter is no longer active and the hold is released, so for a finished job
// nothing below has any effect and its PDF stays on disk.
Mpu::~Mpu() {
    if (painter_ && painter_->isActive()) {
        painter_->end();
        if (uscita_ == Uscita::Pdf)
            QFile::remove(filePdf_); // a job abandoned without EndDoc leaves no half document
    }
    // A job abandoned mid-print must not keep the printer busy for every later job.
    if (holdsStampaInCorso_ && ge_)
        ge_->setStampaInCorso(false);
}

int Mpu::MaxLunghezzaRiga() {
    return maxLunghezzaRiga;
}
void Mpu::setDeveloperReports(bool on) {
    developerReports = on;
}
void Mpu::setFieldObserver(std::function<void(const QString& campo, bool trovato)> observer) {
    fieldObserver = std::move(observer);
}

// ---------------------------------------------------------------------------------------------------------------
// Output choice and life cycle

bool Mpu::ConfermaStampa(bool SuStampante, PrintHost* Ge, bool NoVideo, bool PdfConsenti, bool NoStampante) {
    // Ge may be null. The job then has no company folder, no PDF choice in the dialog and no busy
    // flag to set.
    ge_ = Ge;
    dirDitta_ = Ge ? Ge->DirDitta() : QString();

    if (SuStampante) {
        const QString wanted = platform::chosenPrinter();
        const QStringList names = QPrinterInfo::availablePrinterNames();
        // The name is set only when the system lists that printer; otherwise printer_ keeps the
        // one it had.
        for (const QString& name : names)
            if (name == wanted)
                printer_->setPrinterName(name);
        uscita_ = Uscita::Stampante;
        if (ge_) {
            ge_->setStampaInCorso(true);
            holdsStampaInCorso_ = true;
        }
        return true;
    }

    tamrisk::OutputRequest req;
    // Remembers whether another job was printing when this one was being chosen. The dialog then
    // gets the printer disabled and no proposed file name, and EndDoc leaves the busy flag alone,
    // as it belongs to the other job.
    stampaGiaInCorso_ = ge_ && ge_->StampaInCorso();
    if (ge_) {
        req.printerEnabled = !stampaGiaInCorso_;
        if (!stampaGiaInCorso_)
            req.nomePdf = filePdf_;
    }
    req.showScreen = !NoVideo;
    req.showPrinter = !NoStampante;
    req.showPdf = ge_ != nullptr;
    Q_UNUSED(PdfConsenti);
    req.inviaEmail = !emailIndirizzo_.isEmpty();
    req.emailProposta = proponiEmail_;
    if (req.nomePdf.isEmpty())
        req.cartellaPdf = ge_ ? ge_->GetDirDocumenti() : QString();

    tamrisk::OutputChoice choice;
    // Without a dialog the choice falls to the printer if it is shown and enabled, then to the
    // screen. Otherwise it is 2, which the switch below takes as a cancelled print.
    if (tamrisk::OutputDialog* dlg = tamrisk::outputDialog())
        choice = dlg->choose(req);
    else
        choice.scelta = req.showPrinter && req.printerEnabled ? 7 : (req.showScreen ? 6 : 2);

    filePdf_ = choice.nomePdf;
    inviaPerEmail_ = choice.email;
    orizzontale_ = choice.orizzontale;
    switch (choice.scelta) {
    case 6:
        uscita_ = Uscita::Video;
        return true;
    case 7:
        uscita_ = Uscita::Stampante;
        if (!choice.stampante.isEmpty())
            printer_->setPrinterName(choice.stampante);
        // The flag is paired with holdsStampaInCorso_, which tells the destructor that this job
        // raised it and must lower it if EndDoc is never reached.
        if (ge_) {
            ge_->setStampaInCorso(true);
            holdsStampaInCorso_ = true;
        }
        return true;
    case 8:
        uscita_ = Uscita::Pdf;
        preparePdf();
        return true;
    default:
        return false;
    }
}

// The widest printable area a layout can count on, in millimetres: the larger of the A4 PDF page,
// 210 less two margins of 4 or 202, and the upright page of the chosen printer. The default
// printer stands in when the chosen one is not found, and with no printer the PDF width is the
// answer.
double Mpu::LarghezzaStampabileMassima() {
    const QPageLayout pdf(QPageSize(QPageSize::A4), QPageLayout::Portrait, PdfMarginsMm, QPageLayout::Millimeter);
    double larghezza = pdf.paintRect(QPageLayout::Millimeter).width();
    QPrinterInfo stampante = QPrinterInfo::printerInfo(platform::chosenPrinter());
    if (stampante.isNull())
        stampante = QPrinterInfo::defaultPrinter();
    if (!stampante.isNull()) {
        QPrinter p(stampante, QPrinter::HighResolution);
        p.setPageOrientation(QPageLayout::Portrait);
        larghezza = std::max(larghezza, p.pageLayout().paintRect(QPageLayout::Millimeter).width());
    }
    return larghezza;
}

// Runs when PDF is chosen and again just before the painter starts, because the output file and
// page layout must be in place before painting begins.
void Mpu::preparePdf() {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(filePdf_);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageOrientation(orizzontale_ ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer_->setPageMargins(PdfMarginsMm, QPageLayout::Millimeter);
}

// Every drawing call asks here first, and false means draw nothing: screen output, or a printer
// that has already failed in this job. A painter that cannot start throws for a PDF, while for a
// printer the user gets the message and the job goes on without drawing.
bool Mpu::ensurePainter() {
    if (uscita_ == Uscita::Video || stampanteInErrore_)
        return false;
    if (painter_ && painter_->isActive())
        return true;
    if (uscita_ == Uscita::Pdf) {
        if (filePdf_.isEmpty())
            throw std::runtime_error("Mpu: nessun file PDF");
        preparePdf();
    }
    // What was cached belongs to the former painter and device: a new painter does not have the
    // last font set, and font metrics depend on the printer's resolution.
    painter_ = std::make_unique<QPainter>();
    fontPittore_.reset();
    metriche_.clear();
    if (!painter_->begin(printer_.get())) {
        if (uscita_ == Uscita::Pdf)
            throw std::runtime_error(("Mpu: impossibile scrivere " + filePdf_).toStdString());
        printerNotReady();
        return false;
    }
    return true;
}

void Mpu::printerNotReady() {
    platform::dialogs().message(NotReadyText, NotReadyTitle);
    // From here until EndDoc, ensurePainter refuses to draw, so the user is not told again for
    // every line.
    stampanteInErrore_ = true;
}

// XTar and YTar shift the whole print in millimetres, to line it up with the paper; Xy, Linea and
// StampaImmagine add them. Output must have been chosen first, because the screen and the painter
// start in different ways.
void Mpu::Apri(double XTar, double YTar) {
    riuscita_ = false;
    xTar_ = XTar;
    yTar_ = YTar;
    pagina_ = 1;
    if (uscita_ == Uscita::Video) {
        orologioVideo_.start();
        righeVideo_.clear();
        maxLunghezzaRiga = 0;
    } else {
        ensurePainter();
        // The outline gets a "Pagine" entry at the top level, under which piePagina files each
        // page. Its id doubles as the mark that it exists, so 0 means not yet added.
        if (uscita_ == Uscita::Pdf && radicePagine_ == 0)
            radicePagine_ = aggiungiVoce(0, QStringLiteral("Pagine"), 1, 0);
    }
    font_.setFamily(tamrisk::freeFamily(QStringLiteral("Courier New")));
    // Prints the header recorded before the job was opened, if there is one; later pages get
    // theirs from NewPage.
    StampaIntestazione();
}

// Closes the job in a fixed order: the open line, the last footer, the painter, then the work on
// the PDF file. The footer needs the painter still active, and the outline needs the file complete
// on disk.
void Mpu::EndDoc() {
    if (!rigaSospesa_.isEmpty()) {
        // A line left open by the last call still belongs to the print.
        if (uscita_ == Uscita::Video)
            aggiungiRigaVideo(rigaSospesa_);
        rigaSospesa_.clear();
    }
    if (uscita_ == Uscita::Video) {
        // Whole hundredths of a second, cut and not rounded: 1239 ms gives 123.9, then 123, then
        // 1.23.
        secondiVideo_ = std::floor(orologioVideo_.isValid() ? orologioVideo_.elapsed() / 10.0 : 0) / 100.0;
        if (tamrisk::PreviewPresenter* preview = tamrisk::previewPresenter())
            preview->show(righeVideo_, maxLunghezzaRiga, secondiVideo_);
    } else {
        piePagina();
        const bool written = painter_ && painter_->isActive();
        riuscita_ = written && !stampanteInErrore_;
        // end() stands first in the condition so that it runs even when the job has already
        // failed; the other way round, a failed job would leave the painter open.
        if (written)
            riuscita_ = painter_->end() && riuscita_;
        if (uscita_ == Uscita::Pdf && written) {
            // A PDF counts as done only if the file on disk has some content, whatever the painter
            // reported.
            riuscita_ = riuscita_ && QFileInfo(filePdf_).size() > 0;
            fineDocumentoPdf();
        }
    }
    if (ge_ && !stampaGiaInCorso_)
        ge_->setStampaInCorso(false);
    holdsStampaInCorso_ = false;
    stampanteInErrore_ = false;
}

double Mpu::X() const {
    return uscita_ == Uscita::Video ? 0 : curX_;
}
double Mpu::Y() const {
    return uscita_ == Uscita::Video ? 0 : curY_;
}

// Moves the cursor to a place counted from the print's offset. Zero means "leave this coordinate
// as it is", not the edge: with an xTar_ of 5, Xy(10, 0) puts the cursor at 15 across and keeps
// the current line.
void Mpu::Xy(double X, double Y) {
    if (uscita_ == Uscita::Video)
        return;
    if (X != 0)
        curX_ = xTar_ + X;
    if (Y != 0)
        curY_ = yTar_ + Y;
}

double Mpu::ScaleHeight() const {
    return uscita_ == Uscita::Video ? 0 : printableHeight();
}

// ---------------------------------------------------------------------------------------------------------------
// Device geometry and text

double Mpu::toPx(double mm) const {
    return mm * printer_->resolution() / 25.4;
}
double Mpu::toMm(double px) const {
    return px * 25.4 / printer_->resolution();
}

double Mpu::printableHeight() const {
    return printer_->pageLayout().paintRect(QPageLayout::Millimeter).height();
}
double Mpu::printableWidth() const {
    return printer_->pageLayout().paintRect(QPageLayout::Millimeter).width();
}

// Finding a font's engine costs more than most texts it measures or draws: the metrics of the last few fonts and the
// widths of leading blanks in them are kept, and the painter's font is set only when it changes.
Mpu::MetricheFont& Mpu::metriche() const {
    for (MetricheFont& m : metriche_)
        if (m.font == font_)
            return m;
    if (metriche_.size() >= 8)
        metriche_.erase(metriche_.begin());
    return metriche_.emplace_back(MetricheFont{font_, QFontMetricsF(font_, printer_.get()), {}, {}});
}

double Mpu::textWidth(const QString& s) const {
    MetricheFont& m = metriche();
    auto it = m.larghezze.constFind(s);
    if (it == m.larghezze.cend()) {
        // The store of widths is emptied whole at 4096 texts, to stay bounded over long prints in
        // which nearly every text is different.
        if (m.larghezze.size() >= 4096)
            m.larghezze.clear();
        it = m.larghezze.insert(s, m.fm.horizontalAdvance(s));
    }
    return toMm(*it);
}

double Mpu::textHeight(const QString&) const {
    return toMm(metriche().fm.height());
}

// Prints at the cursor and moves it: to the start of the next line, or to the end of the text when
// the line stays open. It checks neither the end of the page nor header recording, which are
// emitText's work, so footer and header can use it without calling themselves again.
void Mpu::printText(const QString& s, bool endLine) {
    if (!ensurePainter())
        return;
    MetricheFont& m = metriche();
    const QFontMetricsF& fm = m.fm;
    if (!fontPittore_ || *fontPittore_ != font_) {
        painter_->setFont(font_);
        fontPittore_ = font_;
    }
    painter_->setPen(textColour_);
    // Fields padded to their width are mostly blanks: outer blanks are skipped, not drawn, unless a line runs under
    // or through them.
    qsizetype primo = 0, fine = s.size();
    // An underline or strike-out also runs through blanks, so with either of them the whole text
    // is drawn. Otherwise "  ab " draws only "ab", with primo 2 and fine 4.
    if (!font_.underline() && !font_.strikeOut()) {
        while (primo < fine && s.at(primo) == u' ')
            ++primo;
        while (fine > primo && s.at(fine - 1) == u' ')
            --fine;
    }
    if (fine > primo) {
        // rientri holds the width of a run of leading blanks by its length, with -1 for one not
        // yet measured. It is added to the x position so that the text lands where it would with
        // its blanks drawn.
        if (m.rientri.size() <= size_t(primo))
            m.rientri.resize(size_t(primo) + 1, -1);
        double& rientro = m.rientri[size_t(primo)];
        if (rientro < 0)
            rientro = primo ? fm.horizontalAdvance(s.left(primo)) : 0;
        // drawText takes the baseline, while the cursor marks the top of the line, hence the
        // ascent.
        painter_->drawText(QPointF(toPx(curX_) + rientro, toPx(curY_) + fm.ascent()),
                           primo == 0 && fine == s.size() ? s : s.mid(primo, fine - primo));
    }
    if (endLine) {
        curX_ = 0;
        curY_ += toMm(fm.height());
    } else {
        // The advance is measured on the full text, skipped blanks included, so that columns
        // padded with blanks stay aligned.
        curX_ += toMm(fm.horizontalAdvance(s));
    }
}

void Mpu::fillMm(const QRectF& mm, const QColor& colour) {
    if (!ensurePainter())
        return;
    // Normalizing lets callers give the corners in any order, and Cornice does so for its bottom
    // and right sides.
    const QRectF r = mm.normalized();
    painter_->fillRect(QRectF(toPx(r.x()), toPx(r.y()), toPx(r.width()), toPx(r.height())), colour);
}

// ---------------------------------------------------------------------------------------------------------------
// Page flow

void Mpu::setSettaIntestazione(bool v) {
    settaIntestazione_ = v;
    if (v)
        intestazione_.clear();
}

void Mpu::verificaFinePagina() {
    if (!saltoPagina_ || uscita_ == Uscita::Video)
        return;
    // Compared as float, so that the tiny errors left by adding up line heights in double do not
    // force a page break on a line that ends exactly at the limit.
    if (static_cast<float>(curY_) > static_cast<float>(printableHeight() - margineInferiore_))
        NewPage();
}

// The order matters: the footer carries the number of the page being left, so it comes before
// pagina_ goes up, and the header needs the cursor at the top of the new page.
void Mpu::NewPage() {
    if (uscita_ == Uscita::Video)
        return;
    piePagina();
    nuovaPaginaFisica();
    StampaIntestazione();
}

void Mpu::nuovaPaginaFisica() {
    if (uscita_ == Uscita::Video || stampanteInErrore_)
        return;
    // With no active painter there is no page to eject, and only the counter and the cursor move.
    // If the printer refuses the new page the job is marked as failed and the page number stays.
    if (painter_ && painter_->isActive() && !printer_->newPage()) {
        printerNotReady();
        return;
    }
    ++pagina_;
    curX_ = 0;
    curY_ = 0;
    if (uscita_ == Uscita::Pdf && pdfDimensioneFont_ != 0)
        LpFont(pdfDimensioneFont_, pdfNomeFont_); // plain black text of the last font on every new PDF page
}

// The outline entry is made even when page numbers are switched off, since the two are separate.
void Mpu::piePagina() {
    if (uscita_ == Uscita::Pdf && radicePagine_ != 0)
        aggiungiVoce(radicePagine_, QStringLiteral("pag.%1").arg(pagina_), pagina_, 0);
    if (uscita_ == Uscita::Video || !numerazionePagine_)
        return;
    // The footer lies one text height below the limit that verificaFinePagina tests. It must
    // therefore go through printText: emitText would see the end of the page and call NewPage,
    // which calls this method again.
    curY_ = printableHeight() - margineInferiore_ + textHeight(QStringLiteral("Pag."));
    curX_ = printableWidth() - 30;
    printText(QStringLiteral("Pag."), false);
    printText(QStringLiteral(" %1 ").arg(pagina_), true);
}

// Each line is printed in the pitch that was current when it was recorded, with 0 meaning none had
// been set, and the pitch in use before is put back at the end. Without that, the body after a
// page break would go on in the header's size.
void Mpu::StampaIntestazione() {
    const int remembered = dimensioneCorrente_;
    for (const RigaIntestazione& r : intestazione_) {
        if (uscita_ == Uscita::Video) {
            aggiungiRigaVideo(r.testo);
            continue;
        }
        if (r.dimensione != 0)
            LpFont(r.dimensione);
        printText(r.testo, true);
    }
    if (remembered != 0 && !intestazione_.empty())
        LpFont(remembered);
}

// ---------------------------------------------------------------------------------------------------------------
// Field values and text

void Mpu::ValoreCampo(int Posizione, const QVariant& Valore, bool Memo) {
    valori_.set(Posizione, Valore, Memo);
}

QString Mpu::Formatta(const QVariant& forma) {
    if (forma.isNull())
        throw std::invalid_argument("Invalid use of Null");
    return tamrisk::formatPicture(forma.toString(), valori_);
}

void Mpu::aggiungiRigaVideo(const QString& text) {
    righeVideo_.append(text);
    // The stored maximum is one more than the line that raised it: a row of 80 gives 81, one of 81
    // then leaves it alone, and one of 82 gives 83. It is thus never less than the longest row.
    if (text.size() > maxLunghezzaRiga)
        maxLunghezzaRiga = static_cast<int>(text.size()) + 1;
}

// Every output prints the text exactly as given: a value already formatted into it is never read as a picture again.
void Mpu::emitText(const QString& text, bool saltoRiga) {
    // Recording comes before the choice of output, so a header is stored in the same way for
    // screen and paper. A 21st line throws instead of being dropped.
    if (settaIntestazione_) {
        if (static_cast<int>(intestazione_.size()) >= MaxHeaderLines)
            throw std::out_of_range("Subscript out of range");
        intestazione_.push_back({text, dimensioneCorrente_});
        return;
    }
    if (uscita_ == Uscita::Video) {
        // Screen rows are stored whole, so text without a line end waits here: "ab" left open and
        // then "cd" closed give the single row "abcd". EndDoc flushes what is still waiting.
        if (!saltoRiga) {
            rigaSospesa_ += text;
        } else {
            aggiungiRigaVideo(rigaSospesa_ + text);
            rigaSospesa_.clear();
        }
        return;
    }
    printText(text, saltoRiga);
    // The check comes after printing, so the line that crosses the limit stays on the old page and
    // the next one opens the new page.
    verificaFinePagina();
}

// For text that is already formatted. MPUVP is the counterpart that takes a picture and fills it
// with the stored values.
void Mpu::emitAt(const QString& text, double x, double y) {
    if (stampanteInErrore_)
        return;
    if (x != 0 || y != 0)
        Xy(x, y);
    emitText(text, true);
}

void Mpu::MPUVP(const QVariant& forma, double X, double Y, bool SaltoRiga) {
    if (stampanteInErrore_)
        return;
    if (X != 0 || Y != 0)
        Xy(X, Y);
    emitText(Formatta(forma), SaltoRiga);
}

// Splits at CR LF only; a lone line feed stays inside its row. "a\r\n\r\nb" gives "a", an empty
// row and "b", while a closing pair adds no empty row, and empty text gives no rows at all.
QStringList Mpu::RigheMultiText(const QString& t1) {
    QStringList righe;
    const QString pair = QStringLiteral("\r\n");
    qsizetype from = 0;
    for (qsizetype at = t1.indexOf(pair); at >= 0; at = t1.indexOf(pair, from)) {
        righe.append(t1.mid(from, at - from));
        from = at + 2;
    }
    if (from < t1.size())
        righe.append(t1.mid(from));
    return righe;
}

// Prints a value of several lines inside a picture, where § marks the place of the memo. Values to
// the left of the mark go with the upper rows and values to its right with the last row, and a
// memo of one row or none is printed as a normal picture. The memo is cleared on each of the ways
// out.
void Mpu::MPUVPmemo(const QVariant& forma, double X, double Y) {
    const QString picture = forma.toString();
    int posiMemo = valori_.memoPosition();
    if (posiMemo == 0)
        platform::dialogs().message(QStringLiteral("MPUVPMemo: Manca posimemo su ") + picture);

    // Copied now because the loops below overwrite the stored values while later positions are
    // still needed.
    std::vector<QVariant> copia; // positions 1, 2, ... up to the first empty one
    for (int p = 1; p <= 20; ++p) {
        const QVariant& v = valori_.at(p);
        if (!v.isValid() || v.isNull())
            break;
        copia.push_back(v);
    }
    const QVariant memo = valori_.at(posiMemo);
    const QStringList righe = RigheMultiText(memo.isNull() ? QString() : memo.toString());

    const qsizetype s = picture.indexOf(u'§');
    if (s < 0) {
        platform::dialogs().message(QStringLiteral("MPUVPMemo: Manca § su ") + picture);
        valori_.clearMemo();
        throw std::invalid_argument("Invalid procedure call or argument");
    }
    if (righe.size() <= 1) {
        MPUVP(picture, X, Y, true);
        valori_.clearMemo();
        return;
    }
    // Replacing placeholders with blanks instead of removing them keeps the width of the picture,
    // so the columns stay where they are.
    auto blanked = [](QString t) {
        for (QChar& c : t)
            if (c == u'$' || c == u'#' || c == u'.' || c == u',')
                c = u' ';
        return t;
    };
    const QString head = picture.left(s);
    const QString tail = picture.mid(s);
    // The upper rows keep the placeholders before § and lose those after it; the last row does the
    // opposite.
    const QString first = head + blanked(tail);
    const QString last = blanked(head) + tail;
    for (qsizetype i = 0; i + 1 < righe.size(); ++i) {
        valori_.at(posiMemo) = righe.at(i);
        MPUVP(first, X, Y, true);
    }
    // With the head blanked, the memo is the first value the last picture needs, so it moves to
    // position 1 and those after it close up. With the memo at 3, position 2 takes what was at 4
    // and position 3 what was at 5.
    valori_.set(1, righe.back());
    for (int j = 2; j + posiMemo - 1 <= 18; ++j) {
        const size_t from = static_cast<size_t>(j + posiMemo - 2); // copia holds position p at index p - 1
        valori_.at(j) = from < copia.size() ? copia[from] : QVariant();
    }
    MPUVP(last, X, Y, true);
    valori_.clearMemo();
}

// Lines up the right edge of the number with that of its mask. With X 50, a mask 30 mm wide and a
// text 22 mm wide, x becomes 58 and both end at 80. The widths come from the current font, so the
// font must be set before the call.
void Mpu::StampaNumeroAllineatoDx(const QString& Maschera, const QVariant& Valore, double X, double Y) {
    valori_.set(1, Valore);
    const QString s = Formatta(Maschera);
    const double x = X + textWidth(Maschera) - textWidth(s);
    emitAt(s, x, Y);
}

void Mpu::StampaDocumento(const QTextDocument& documento) {
    if (uscita_ == Uscita::Video) {
        for (const QString& riga : documento.toPlainText().split(u'\n'))
            aggiungiRigaVideo(riga);
        return;
    }
    if (!ensurePainter())
        return;
    // Works on a clone, because giving the layout the printer's resolution and page size would
    // otherwise change the caller's document.
    std::unique_ptr<QTextDocument> copia(documento.clone());
    copia->documentLayout()->setPaintDevice(printer_.get());
    const QSizeF pagina(toPx(printableWidth()), toPx(printableHeight() - margineInferiore_));
    copia->setPageSize(pagina);
    const int pagine = copia->pageCount();
    for (int i = 0; i < pagine; ++i) {
        if (i > 0)
            NewPage();
        painter_->save();
        // The document is one tall strip: page i is reached by moving the strip up i page heights
        // and clipping to that slice. save and restore keep the shift away from the footer and
        // header drawn by NewPage, and also bring back the painter's font, so fontPittore_ stays
        // true.
        painter_->translate(toPx(xTar_), toPx(yTar_) - i * pagina.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, i * pagina.height(), pagina.width(), pagina.height());
        copia->documentLayout()->draw(painter_.get(), ctx);
        painter_->restore();
    }
    curX_ = 0;
    curY_ = printableHeight() - margineInferiore_;
}

// Prints at a place counted from the edge of the printable area, without the xTar_ and yTar_
// offset and without the check for the end of the page. Numbers get a blank or a minus before them
// and a blank after: 12.5 gives " 12.5 " and -3 gives "-3 ".
void Mpu::PrintX(const QVariant& s, double X, double Y) {
    if (uscita_ == Uscita::Video)
        return;
    QString text = s.toString();
    const int type = s.metaType().id();
    if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double)
        text = (s.toDouble() < 0 ? QString() : QStringLiteral(" ")) + numberText(s.toDouble()) + u' ';
    curX_ = X;
    curY_ = Y;
    printText(text, true);
}

// ---------------------------------------------------------------------------------------------------------------
// Fonts

void Mpu::LpFont(int Dimensione, const QString& NomeFont, bool Bold, bool UnderLine, bool Italic, double Colore) {
    if (uscita_ == Uscita::Video)
        return;
    // Kept before any early return, because nuovaPaginaFisica sets this size and name again on
    // every new PDF page.
    if (uscita_ == Uscita::Pdf) {
        pdfDimensioneFont_ = Dimensione;
        pdfNomeFont_ = NomeFont;
    }
    // Template fields ask for their font one after another, mostly the one already set: every setting below only
    // puts a value in place, so when the font and colour are still what the same request left, nothing changes.
    const UltimoLpFont::Richiesta richiesta{Dimensione, NomeFont, Bold, UnderLine, Italic, Colore, uscita_};
    // Comparing the request alone is not enough: Bold and other calls may have changed the font
    // since, so the state that request left must still be in place too.
    if (ultimoLpFont_ && ultimoLpFont_->richiesta == richiesta && ultimoLpFont_->font == font_ &&
        ultimoLpFont_->colore == textColour_ && ultimoLpFont_->dimensioneCorrente == dimensioneCorrente_)
        return;
    // Called only where a request went through, so a wrong size or colour is reported again the
    // next time.
    const auto ricorda = [&] { ultimoLpFont_ = {richiesta, font_, textColour_, dimensioneCorrente_}; };
    if (NomeFont.isEmpty()) {
        // Only the pitch mode sets this value. It is what header lines are recorded with and what
        // StampaIntestazione puts back.
        dimensioneCorrente_ = Dimensione;
        double points = tamrisk::pitchPointSize(Dimensione);
        if (points == 0) {
            platform::dialogs().message(QStringLiteral("nella funzione LPFONT c'è dimensione diversa da 10/12/17"));
            // For a size outside the known pitches, a PDF uses the number as points if it is
            // positive, while a printer stays with the font it has.
            if (uscita_ != Uscita::Pdf || Dimensione <= 0)
                return; // the printer keeps its font
            points = Dimensione;
        }
        font_.setFamily(tamrisk::freeFamily(QStringLiteral("Courier New")));
        font_.setPointSizeF(points);
        // On a printer the pitch mode leaves bold, underline, italic and colour as they were; only
        // a PDF is put back to plain black, with the weight asked for.
        if (uscita_ == Uscita::Pdf) {
            font_.setBold(Bold);
            font_.setUnderline(false);
            font_.setItalic(false);
            textColour_ = Qt::black;
        }
        if (tamrisk::pitchPointSize(Dimensione) != 0)
            ricorda();
        return;
    }

    QString name = NomeFont;
    // Names found once are kept in upper case, so the system is asked only once for each. A
    // missing font is not kept: it is looked for again, replaced by Arial each time, and reported
    // only the first time.
    if (!fontVerificati_.contains(name.toUpper())) {
        if (tamrisk::fontInstalled(name)) {
            fontVerificati_.insert(name.toUpper());
        } else {
            if (!fontMancanteSegnalato_)
                platform::dialogs().message(QStringLiteral("è necesario installare il font ") + NomeFont +
                                            QStringLiteral(" per stampare correttamente"));
            fontMancanteSegnalato_ = true;
            name = QStringLiteral("Arial");
        }
    }
    font_.setFamily(tamrisk::freeFamily(name));
    if (Dimensione > 0)
        font_.setPointSizeF(Dimensione);
    font_.setBold(Bold);
    font_.setUnderline(UnderLine);
    font_.setItalic(Italic);
    const double index = std::nearbyint(Colore);
    // The palette has indexes 0 to 15. By this point the font has already changed; only the colour
    // stays as it was.
    if (index < 0 || index > 15) {
        platform::dialogs().message(QStringLiteral("LpFont : 9\nSubscript out of range"));
        return;
    }
    textColour_ = tamrisk::paletteColour(static_cast<int>(index));
    ricorda();
}

void Mpu::Bold(bool TF) {
    if (uscita_ != Uscita::Video)
        font_.setBold(TF);
}

// ---------------------------------------------------------------------------------------------------------------
// Layout templates

bool Mpu::Modello_LeggeFileTxt(const QString& File) {
    const QString upper = QString(File).replace(u'/', u'\\').toUpper();
    if (uscita_ != Uscita::Pdf && upper.contains(QStringLiteral("\\INI\\KJ")) &&
        printer_->pageLayout().pageSize().id() != QPageSize::A4)
        platform::dialogs().message(QStringLiteral("Formato carta diverso da A4"));

    // Starts from the current row area because loadTemplate does not reset these values: after a
    // file that cannot be opened, the former start, end and spacing remain.
    tamrisk::LayoutTemplate t;
    t.yInizio = rYInizio_;
    t.yFine = rYFine_;
    t.Interlinea = rInterlinea_;
    t.InterlineaDescr = rInterlineaDescr_;
    t.SeguePag = rSeguePag_;
    const auto error = tamrisk::loadTemplate(platform::findPath(File), t);
    modello_ = std::move(t);
    // The stored lookups are indexes into the old template's list of fields and would point at the
    // wrong field in the new one.
    campiCercati_.clear();
    rYInizio_ = modello_.yInizio;
    rYFine_ = modello_.yFine;
    rInterlinea_ = modello_.Interlinea;
    // Zero in the file means the same spacing as the rows: with Interlinea 4 and nothing of its
    // own, the description spacing becomes 4.
    rInterlineaDescr_ = modello_.InterlineaDescr == 0 ? modello_.Interlinea : modello_.InterlineaDescr;
    rSeguePag_ = modello_.SeguePag;
    if (error) {
        platform::dialogs().message(QStringLiteral("impossibile leggere modello (file: ") + File +
                                    QStringLiteral(")\n") + QString::number(error->number) + u' ' + error->description);
        return false;
    }
    return true;
}

// Prints a value in the named field of the layout and returns the Y it used, so that a caller can
// go on from there. After several lines, that is the Y of the last one. For a missing or disabled
// field the Y given comes back unchanged.
double Mpu::Modello_StCampo(const QString& Campo, const QVariant& Valore, double Y, bool MultiLine,
                            const QString& Maschera) {
    // A print names the same few fields on every row: each name is looked up in the template once.
    auto cercato = campiCercati_.constFind(Campo);
    // A missing name is stored as -1, so it too is searched for only once, and the observer hears
    // of each spelling once per template. With duplicate names the first field wins.
    if (cercato == campiCercati_.cend()) {
        int at = -1;
        for (size_t i = 0; i < modello_.campi.size(); ++i)
            if (modello_.campi[i].Nome.compare(Campo, Qt::CaseInsensitive) == 0) {
                at = int(i);
                break;
            }
        cercato = campiCercati_.insert(Campo, at);
        if (fieldObserver)
            fieldObserver(Campo, at >= 0);
    }
    tamrisk::ModelloCampo* campo = *cercato < 0 ? nullptr : &modello_.campi[size_t(*cercato)];
    if (!campo) {
        if (developerReports && !noFieldReports_) {
            const auto answer = platform::dialogs().message(
                QStringLiteral("funz. ModStCampo: ") + Campo +
                    QStringLiteral(" non trovato\n(questa segnalazione non appare agli utenti)\n\nmostro "
                                   "segnalazioni successive si/no"),
                QString(), platform::Buttons::YesNo, platform::Icon::None, 1);
            if (answer == platform::Answer::No)
                noFieldReports_ = true;
        }
        return Y;
    }
    // A mask of "NO" switches the field off. It is tested before the caller's mask is applied, so
    // a mask passed in cannot bring the field back.
    if (campo->Maschera.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0)
        return Y;
    // The caller's mask is written into the template in memory and stays in force for later calls
    // that give none.
    if (!Maschera.isEmpty())
        campo->Maschera = Maschera;
    // Y 0 asks for the height set in the layout; rows of a table pass their own.
    if (Y == 0)
        Y = campo->Y;

    try {
        QString text;
        if (!MultiLine) {
            valori_.set(1, Valore);
            text = Formatta(campo->Maschera);
        } else {
            text = Valore.toString();
        }
        // The font must be set before the text is measured, because the right alignment below
        // depends on its widths.
        LpFont(campo->Dimensione, campo->NomeFont, campo->Bold, false, false, 0);

        // A "#" at the start of the field's name asks for right alignment against the width of its
        // mask, by the same sum as in StampaNumeroAllineatoDx.
        if (campo->Nome.startsWith(u'#')) {
            const double x = campo->X + textWidth(campo->Maschera) - textWidth(text);
            emitAt(text, x, Y);
        } else if (!text.contains(QStringLiteral("\r\n"))) {
            emitAt(text, campo->X, Y);
        } else {
            // A value of more lines than a field takes prints the lines that fit.
            const QStringList righe = RigheMultiText(text).mid(0, MaxFieldLines);
            for (qsizetype k = 0; k < righe.size(); ++k) {
                if (k > 0)
                    Y += textHeight(QStringLiteral("|"));
                emitAt(righe.at(k), campo->X, Y);
            }
        }
    } catch (const std::out_of_range& e) {
        reportFieldError(9, e, Valore, Y);
    } catch (const std::overflow_error& e) {
        reportFieldError(6, e, Valore, Y);
    } catch (const std::exception& e) {
        reportFieldError(5, e, Valore, Y);
    }
    return Y;
}

void Mpu::reportFieldError(int number, const std::exception& e, const QVariant& Valore, double Y) {
    platform::dialogs().message(QString::number(number) + u'\n' + QString::fromUtf8(e.what()) +
                                QStringLiteral("\nFunz.ModStCampo ") + Valore.toString() + u' ' + numberText(Y));
}

// Pictures go down first and frames after them, so that lines and labels stay visible over a
// picture.
void Mpu::Modello_StImmaginiCornici(bool NoImmagini) {
    if (!NoImmagini) {
        if (!modello_.immagini.empty() && !ge_)
            throw std::runtime_error("Mpu: DirIni senza Globale");
        // A layout is shared: the pictures it names are read only from the layouts' own folder, each refusal told
        // once a print.
        const QString cartella = ge_ ? platform::findPath(ge_->DirIni() + QStringLiteral("/Ini")) : QString();
        for (const tamrisk::ModelloImmagine& m : modello_.immagini) {
            const QString file = platform::fileInFolder(m.NomeFile, cartella);
            if (file.isEmpty()) {
                if (!immaginiRifiutate_.contains(m.NomeFile)) {
                    immaginiRifiutate_.insert(m.NomeFile);
                    platform::dialogs().message(tamrisk::errori::immagineFuoriCartella(m.NomeFile, cartella),
                                                QStringLiteral("StampaImmagine"));
                }
                continue;
            }
            // Picture places are whole millimetres, with halves going to the even side: 12.5 gives
            // 12 and 13.5 gives 14.
            auto whole = [](double v) { return static_cast<int>(std::nearbyint(v)); };
            StampaImmagine(file, whole(m.X), whole(m.Y), whole(m.Largh), whole(m.Alt));
        }
    }
    for (const tamrisk::ModelloCornice& c : modello_.cornici) {
        // Bordo packs two values: the whole part is the kind and the fraction the thickness in
        // millimetres. 1.5 is a frame of 0.5 mm and 2 is a line of the default 0.3, while kind 0
        // prints only the label.
        const double kind = std::floor(c.Bordo);
        double thickness = c.Bordo - kind;
        if (thickness == 0)
            thickness = 0.3;
        Linea(c.X, c.Y, c.X + c.Largh, c.Y + c.Alt, c.Testo, c.ColoreCornice, thickness, static_cast<int>(kind),
              c.NomeFont, c.Dimensione, c.Bold, false, false, c.ColoreTesto);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Images, lines, frames

void Mpu::StampaImmagine(const QString& NomeFile, int xMillimetri, int yMillimetri, int WidthMillimetri,
                         int HeightMillimetri) {
    const QString path = completePath(NomeFile, dirDitta_);
    double width = 0;
    double height = 0;
    auto describe = [&]() {
        return path + QStringLiteral(" pos. mm. x,y=") + QString::number(xMillimetri) + u',' +
               QString::number(yMillimetri) + QStringLiteral(" area stampabile Width,Height = ") + numberText(width) +
               QStringLiteral(", ") + numberText(height) + QStringLiteral(" xtar=") + numberText(xTar_) +
               QStringLiteral(" ytar=") + numberText(yTar_);
    };
    // The printable area is used only when both sizes are 0. If just one is given, both are taken
    // as they are.
    if (WidthMillimetri != 0 || HeightMillimetri != 0) {
        width = WidthMillimetri;
        height = HeightMillimetri;
    } else {
        width = printableWidth();
        height = printableHeight();
    }
    if (uscita_ == Uscita::Video) {
        emitText(QStringLiteral("StampaImmagine: ") + describe(), true);
        return;
    }
    platform::FileRead letto;
    // Two kinds of failure are told apart: a file that was refused brings its own text, while for
    // the rest the message depends on whether the file exists.
    const QImage image = platform::readPicture(path, &letto);
    if (image.isNull()) {
        platform::dialogs().message(describe() + QStringLiteral("\nERRORE ") +
                                        (letto.refused ? letto.error
                                                       : tamrisk::errori::immagineNonCaricata(QFileInfo::exists(path))),
                                    QStringLiteral("StampaImmagine"));
        return;
    }
    if (!ensurePainter())
        return;
    // A printer with this word in its name gets the picture opaque, white included; the others get
    // white as transparent.
    const bool plainCopy = printer_->printerName().toUpper().contains(QStringLiteral("WINFAX"));
    const QRectF target(toPx(xMillimetri + xTar_), toPx(yMillimetri + yTar_), toPx(width), toPx(height));
    painter_->drawImage(target, plainCopy ? image : whiteAsTransparent(image));
}

// Unlike StampaImmagine, it counts X and Y from the edge of the printable area, without the
// print's offset.
void Mpu::StampaBmp(const QString& NomeFile, int X, int Y, int Width, int Height) {
    const QString args = NomeFile + u' ' + QString::number(X) + u' ' + QString::number(Y) + u' ' +
                         QString::number(Width) + u' ' + QString::number(Height);
    if (uscita_ == Uscita::Video) {
        emitText(QStringLiteral("Immagine: ") + args, true);
        return;
    }
    const QString path = platform::findPath(NomeFile);
    platform::FileRead letto;
    const QImage image = platform::readPicture(path, &letto);
    if (image.isNull()) {
        platform::dialogs().message(args + QStringLiteral("\nerrore :") +
                                        (letto.refused ? letto.error
                                                       : tamrisk::errori::immagineNonCaricata(QFileInfo::exists(path))),
                                    QStringLiteral("StampaBmp"));
        return;
    }
    if (!ensurePainter())
        return;
    // With no size given, the picture keeps its natural one, from the dots per metre in the file:
    // 600 pixels at 11811 dots per metre come to 50.8 mm. This case treats white as transparent,
    // while a given size is drawn opaque.
    if (Width == 0 && Height == 0) {
        const double wMm = image.dotsPerMeterX() > 0 ? image.width() * 1000.0 / image.dotsPerMeterX() : 0;
        const double hMm = image.dotsPerMeterY() > 0 ? image.height() * 1000.0 / image.dotsPerMeterY() : 0;
        painter_->drawImage(QRectF(toPx(X), toPx(Y), toPx(wMm), toPx(hMm)), whiteAsTransparent(image));
    } else {
        painter_->drawImage(QRectF(toPx(X), toPx(Y), toPx(Width), toPx(Height)), image);
    }
}

void Mpu::LineX(double X, double Y, double X1, double Y1, bool BF, int Width) {
    if (uscita_ == Uscita::Video || !ensurePainter())
        return;
    const QRectF r = QRectF(QPointF(toPx(X), toPx(Y)), QPointF(toPx(X1), toPx(Y1))).normalized();
    if (BF) {
        painter_->fillRect(r, Qt::black);
        return;
    }
    QPen pen(Qt::black);
    pen.setWidthF(toPx(Width / 10.0)); // a pen unit is a tenth of a millimetre
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    // Two points on the same row or column make a line; anything else makes an empty rectangle.
    if (r.width() == 0 || r.height() == 0)
        painter_->drawLine(r.topLeft(), r.bottomRight());
    else
        painter_->drawRect(r);
}

// Draws the four sides as filled bars that lie inside the given rectangle, so a greater Sp grows
// inwards and the outer size stays Width by Height.
void Mpu::Cornice(double Left, double top, double Width, double Height, double Sp) {
    if (uscita_ == Uscita::Video)
        return;
    fillMm(QRectF(QPointF(Left, top), QPointF(Left + Width, top + Sp)), Qt::black);
    fillMm(QRectF(QPointF(Left, top + Height), QPointF(Left + Width, top + Height - Sp)), Qt::black);
    fillMm(QRectF(QPointF(Left, top), QPointF(Left + Sp, top + Height)), Qt::black);
    fillMm(QRectF(QPointF(Left + Width, top), QPointF(Left + Width - Sp, top + Height)), Qt::black);
}

void Mpu::Linea(double X1, double Y1, double x2, double y2, const QString& Scritta, int ColoreCornice,
                double Spessoremm, int Cornice1_Linea2_NoCorn0, const QString& NomeFont, int Dimensione, bool Bold,
                bool UnderLine, bool Italic, double ColoreScritta) {
    const QColor colour = tamrisk::paletteColour(ColoreCornice);
    if (uscita_ == Uscita::Video)
        return;
    if (!Scritta.isEmpty()) {
        if (!NomeFont.isEmpty())
            LpFont(Dimensione, NomeFont, Bold, UnderLine, Italic, ColoreScritta);
        // The label starts a little inside the corner, 1 mm across and 0.4 mm down, to keep clear
        // of the border.
        curX_ = xTar_ + X1 + 1;
        curY_ = yTar_ + Y1 + 0.4;
        printText(Scritta, true);
    }
    const double x = xTar_ + X1;
    const double y = yTar_ + Y1;
    if (Cornice1_Linea2_NoCorn0 == 1) {
        fillMm(QRectF(x, y, x2 - X1, Spessoremm), colour);
        fillMm(QRectF(x, yTar_ + y2, x2 - X1, Spessoremm), colour);
        fillMm(QRectF(x, y, Spessoremm, y2 - Y1), colour);
        // The right side starts at x2 and runs one thickness longer, because the bottom side lies
        // below y2: this closes the lower right corner. A frame from 10 to 50 with a thickness of
        // 0.3 therefore reaches 50.3.
        fillMm(QRectF(xTar_ + x2, y, Spessoremm, y2 - Y1 + Spessoremm), colour);
    } else if (Cornice1_Linea2_NoCorn0 == 2) {
        // A line is always horizontal: it runs along Y1, and y2 has no part in it.
        fillMm(QRectF(x, y, x2 - X1, Spessoremm), colour);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Barcodes

void Mpu::drawModules(const QString& modules, int altezza, int larghezza, int posX, int posY, bool capModule,
                      QPainter* p1) {
    if (modules.isEmpty())
        return;
    double w = static_cast<double>(larghezza) / modules.size();
    // The cap keeps short codes from becoming too coarse: 90 modules in a width of 60 would be
    // 0.67 each, are cut to 0.5, and the symbol then takes 45.
    if (capModule && w > 0.5)
        w = 0.5;
    auto fill = [&](double x0, double x1, const QColor& colour) {
        if (p1)
            p1->fillRect(QRectF(QPointF(x0, posY), QPointF(x1, posY + altezza)), colour);
        else
            fillMm(QRectF(QPointF(x0, posY), QPointF(x1, posY + altezza)), colour);
    };
    // Clear the whole symbol first, so that the quiet zones are light whatever lies under them.
    fill(posX, posX + w * modules.size(), Qt::white);
    // A run of dark modules is one bar: no seams between the modules of a wide bar.
    for (qsizetype i = 0; i < modules.size();) {
        if (modules.at(i) != u'1') {
            ++i;
            continue;
        }
        // i stays at the first dark module and j stops past the last, so "1101" gives one bar from
        // 0 to 2 and another from 3 to 4.
        qsizetype j = i;
        while (j < modules.size() && modules.at(j) == u'1')
            ++j;
        fill(posX + i * w, posX + j * w, p1 ? p1->pen().color() : QColor(Qt::black));
        i = j;
    }
}

// The check comes first because interleaved2of5 takes digits only. Blanks at the ends are dropped,
// and an odd count gains a leading zero there.
void Mpu::Barcode25N(const QString& Dato, int AltezzaMM, int LarghezzaMM, int PosXmm, int PosYmm, QPainter* p1) {
    const QString dato = Dato.trimmed();
    for (QChar c : dato)
        if (c < u'0' || c > u'9') {
            platform::dialogs().message(QStringLiteral("barcode 25:") + dato +
                                        QStringLiteral(" contiene caratteri non ammessi"));
            return;
        }
    if (SuVideo()) {
        MPUVP(QVariant(QStringLiteral("Barcode25: ") + dato));
        return;
    }
    drawModules(tamrisk::barcode::interleaved2of5(dato), AltezzaMM, LarghezzaMM, PosXmm, PosYmm, true, p1);
}

void Mpu::Barcode39N(const QString& Dato, int AltezzaMM, int LarghezzaMM, int PosXmm, int PosYmm, QPainter* p1) {
    // Code 39 has no lower case, so the data is raised before the test and "ab12" is accepted as
    // "AB12".
    const QString dato = Dato.toUpper().trimmed();
    if (!tamrisk::barcode::isCode39Text(dato)) {
        platform::dialogs().message(QStringLiteral("barcode 39:") + dato +
                                    QStringLiteral(" contiene caratteri non ammessi"));
        return;
    }
    if (SuVideo()) {
        MPUVP(QVariant(QStringLiteral("Barcode39: ") + dato));
        return;
    }
    drawModules(tamrisk::barcode::code39(dato), AltezzaMM, LarghezzaMM, PosXmm, PosYmm, true, p1);
}

void Mpu::BarcodeEAN(const QString& Codice, int AltezzaMM, int LarghezzaMM, int PosXmm, int PosYmm, QPainter* p1) {
    const QString modules = tamrisk::barcode::ean(Codice);
    if (modules.isEmpty()) {
        platform::dialogs().message(QStringLiteral("Il barcode EAN '") + Codice +
                                    QStringLiteral("' non è corretto e non verrà stampato"));
        return;
    }
    // Given a painter of its own, the symbol does not depend on this job's output and is drawn
    // even during a screen print.
    if (SuVideo() && !p1)
        return;
    drawModules(modules, AltezzaMM, LarghezzaMM, PosXmm, PosYmm, false, p1);
}

// Y, Largh and Alt are in printer dots and only the cursor is in millimetres. Both kinds of bar
// move the cursor by their width, so a symbol is built simply by calling them from left to right.
void Mpu::BarraNeraStretta(int Y, int Largh, int Alt) {
    if (uscita_ != Uscita::Stampante)
        return;
    curY_ = toMm(Y);
    fillMm(QRectF(curX_, curY_, toMm(Largh), toMm(Alt)), Qt::black);
    curX_ += toMm(Largh);
}

void Mpu::BarraBiancaStretta(int Y, int Largh) {
    if (uscita_ != Uscita::Stampante)
        return;
    curY_ = toMm(Y);
    curX_ += toMm(Largh);
}

// altezza, posX and posY are in millimetres, but larghezza is the width of one module in printer
// dots, at least 1. At 600 dots per inch, 90 modules of 3 dots take 270 dots, about 11.4 mm.
void Mpu::drawOlderBarcode(const QString& modules, const QString& chiaro, int altezza, int larghezza, int posX,
                           int posY, bool stampoInChiaro) {
    // Places are rounded to whole dots, so that bars start on the printer's grid.
    auto dots = [&](double mm) { return static_cast<int>(std::nearbyint(toPx(mm))); };
    const int h = dots(altezza);
    const int y = dots(posY);
    const int m = std::max(larghezza, 1);
    curX_ = toMm(dots(posX));
    for (QChar c : modules) {
        if (c == u'1')
            BarraNeraStretta(y, m, h);
        else
            BarraBiancaStretta(y, m);
    }
    if (stampoInChiaro) {
        // The bars have carried the cursor to the right end, so it goes back to the left edge,
        // just under the symbol, for the readable text.
        curX_ = toMm(dots(posX));
        curY_ = toMm(y + h);
        printText(chiaro, true);
    }
}

void Mpu::Barcode25(const QString& Dato, int AltezzaMM, int Larghezza, int PosXmm, int PosYmm, bool StampoInChiaro) {
    if (uscita_ == Uscita::Video) {
        MPUVP(QVariant(QStringLiteral("Barcode25: ") + Dato));
        return;
    }
    if (uscita_ == Uscita::Pdf)
        return;
    drawOlderBarcode(tamrisk::barcode::interleaved2of5AsGiven(Dato), Dato, AltezzaMM, Larghezza, PosXmm, PosYmm,
                     StampoInChiaro);
}

void Mpu::Barcode39(const QString& Dato, int AltezzaMM, int Larghezza, int PosXmm, int PosYmm, bool StampoInChiaro) {
    if (uscita_ == Uscita::Video) {
        MPUVP(QVariant(QStringLiteral("Barcode39: ") + Dato));
        return;
    }
    if (uscita_ == Uscita::Pdf)
        return;
    // The modules are worked out before anything is drawn: data that makes code39AsGiven throw
    // leaves no half symbol on the page.
    const QString modules = tamrisk::barcode::code39AsGiven(Dato);
    drawOlderBarcode(modules, QStringLiteral("*") + Dato + QStringLiteral("*"), AltezzaMM, Larghezza, PosXmm, PosYmm,
                     StampoInChiaro);
}

// ---------------------------------------------------------------------------------------------------------------
// PDF outline, opening and mailing

int Mpu::aggiungiVoce(int padre, const QString& titolo, int pagina, double y) {
    return indice_.add({padre, titolo, pagina, y});
}

void Mpu::PdfIndice(const QString& Scritta, bool Root) {
    if (uscita_ != Uscita::Pdf)
        return;
    if (!Root && radiceIndice_ == 0)
        platform::dialogs().message(QStringLiteral("PdfIndice manca Root"));
    // The cursor counts from the printable area and the outline from the edge of the sheet, so the
    // top margin is added: 20 mm down becomes 24.
    const int id = aggiungiVoce(radiceIndice_, Scritta, pagina_, curY_ + PdfMarginsMm.top());
    // The first entry becomes the root whether or not Root was asked for, and later ones go under
    // it. Root also makes the outline show opened.
    if (radiceIndice_ == 0)
        radiceIndice_ = id;
    if (Root)
        indiceAperto_ = true;
}

// Qt's PDF output writes no outline: it is appended to the finished file.
void Mpu::scriviIndicePdf() {
    platform::appendPdfOutline(filePdf_, indice_, indiceAperto_);
}

void Mpu::fineDocumentoPdf() {
    // Must come first: the file that is opened or mailed below has to contain its outline already.
    scriviIndicePdf();
    if (!nonAproPdf_) {
        const QString subito = platform::Settings::get(QStringLiteral("vorelta"), QStringLiteral("Mpu"),
                                                       QStringLiteral("VisualizzoSubitoPDF"));
        // A setting other than 0 opens the file straight away; the question is asked only when it
        // is 0 or is not a number.
        const bool apre = subito.toDouble() != 0 ||
                          platform::dialogs().message(QStringLiteral("Apro ") + filePdf_,
                                                      QStringLiteral("apro Acobat pdf per visualizzare la stampa"),
                                                      platform::Buttons::YesNo) == platform::Answer::Yes;
        if (apre && !tamrisk::openDocument(filePdf_))
            platform::dialogs().message(QStringLiteral("Nessun programma ha aperto il file pdf: la stampa è salvata "
                                                       "in\n") +
                                        QDir::toNativeSeparators(filePdf_));
    }
    if (!inviaPerEmail_)
        return;
    const QString modo = platform::Settings::get(QStringLiteral("Vorelta"), QStringLiteral("Mpu"),
                                                 QStringLiteral("VoreltaMail"), QStringLiteral("1"));
    // "1", also the default, goes to the desktop's mail program and "-1" to the program's own
    // form. With any other value no mail is sent.
    if (modo == QStringLiteral("1"))
        InviaMailMAPI(filePdf_, emailOggetto_, emailMessaggio_, emailIndirizzo_);
    else if (modo == QStringLiteral("-1"))
        InviaMailSemplice(filePdf_, emailOggetto_, emailMessaggio_, emailIndirizzo_);
}

namespace {

bool hasControl(const QString& s) {
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
}

QString controlsAsBlanks(QString s) {
    for (QChar& c : s)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = u' ';
    return s;
}

} // namespace

// Subject and message are changed in the caller's strings: control characters at the start of the
// message are dropped, and an empty one of either becomes a single blank, so that the mail program
// gets a value for each.
void Mpu::InviaMailMAPI(const QString& FilePdf, QString& EmailOggetto, QString& EmailMessaggio,
                        const QString& EmailIndirizzo) {
    qsizetype lead = 0;
    while (lead < EmailMessaggio.size() && EmailMessaggio.at(lead).unicode() < 32)
        ++lead;
    EmailMessaggio = EmailMessaggio.mid(lead);
    if (EmailOggetto.isEmpty())
        EmailOggetto = QStringLiteral(" ");
    if (EmailMessaggio.isEmpty())
        EmailMessaggio = QStringLiteral(" ");

    // The desktop's mail program gets each value as one argument: nothing of them is read by a shell, and an
    // address or subject with a line break could only add headers, so it is refused.
    QString errore;
    // A leading "-" is refused as well, since the mail program would read such an address as an
    // option.
    if (hasControl(EmailIndirizzo) || EmailIndirizzo.startsWith(u'-'))
        errore = QStringLiteral("indirizzo non valido: ") + controlsAsBlanks(EmailIndirizzo);
    // In the subject control characters become blanks, while the body keeps its line breaks.
    QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), controlsAsBlanks(EmailOggetto),
                     QStringLiteral("--body"), EmailMessaggio};
    if (!FilePdf.isEmpty())
        args << QStringLiteral("--attach") << FilePdf;
    if (!EmailIndirizzo.isEmpty())
        args << EmailIndirizzo;
    if (errore.isEmpty()) {
        QProcess mailer;
        // The call blocks: up to 10 seconds for the program to start and 2 minutes for it to
        // finish. After that the QProcess is destroyed, which ends a program still running.
        mailer.start(QStringLiteral("xdg-email"), args);
        if (!mailer.waitForStarted(10000))
            errore = mailer.errorString();
        else if (!mailer.waitForFinished(120000))
            errore = QStringLiteral("il programma di posta non risponde");
        else if (mailer.exitStatus() != QProcess::NormalExit || mailer.exitCode() != 0) {
            // The program's own words are shown if it wrote any; otherwise the exit code takes
            // their place.
            errore = QString::fromLocal8Bit(mailer.readAllStandardError()).trimmed();
            if (errore.isEmpty())
                errore = QStringLiteral("errore %1").arg(mailer.exitCode());
        }
    }
    if (!errore.isEmpty())
        platform::dialogs().message(QStringLiteral("Email non inviata\r\n") + errore);
}

// Fills the form with the job's values and waits until the user closes it. Unlike InviaMailMAPI it
// leaves the caller's strings as they are.
void Mpu::InviaMailSemplice(const QString& FilePdf, const QString& EmailOggetto, const QString& EmailMessaggio,
                            const QString& EmailIndirizzo) {
    tamrisk::PdfMailFrm frm(platform::dialogs().owner());
    frm.setFileAllegato(FilePdf);
    frm.setOggetto(EmailOggetto);
    frm.setTestoMessaggio(EmailMessaggio);
    frm.setDest(EmailIndirizzo);
    frm.exec();
}

void Mpu::Mail() {
    // Opens the shared form without any data of this job, so it needs neither a chosen output nor
    // an open print.
    tamrisk::PdfMailFrm::showShared();
}
