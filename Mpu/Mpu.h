#pragma once
// The print job: one per print. ConfermaStampa chooses the output (printer, screen preview or PDF), Apri opens it,
// the caller prints text pictures, template fields, lines, frames, images and barcodes, EndDoc finishes it. Paper
// and PDF share one drawing path on QPainter, in millimetres from the top-left corner of the printable area.

#include "Mpu/LayoutTemplate.h"
#include "Mpu/TextPicture.h"
#include "platform/pdf/PdfOutline.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PrintHost;
class QPainter;
class QPrinter;
class QTextDocument;

class Mpu {
public:
    enum class Uscita { Stampante, Video, Pdf };

    Mpu();
    ~Mpu();
    Mpu(const Mpu&) = delete;
    Mpu& operator=(const Mpu&) = delete;

    QString FilePdf() const { return filePdf_; }
    void setFilePdf(const QString& v) { filePdf_ = v; }
    bool NonAproPdf() const { return nonAproPdf_; }
    void setNonAproPdf(bool v) { nonAproPdf_ = v; }
    QString EmailIndirizzo() const { return emailIndirizzo_; }
    void setEmailIndirizzo(const QString& v) { emailIndirizzo_ = v; }
    QString EmailOggetto() const { return emailOggetto_; }
    void setEmailOggetto(const QString& v) { emailOggetto_ = v; }
    QString EmailMessaggio() const { return emailMessaggio_; }
    void setEmailMessaggio(const QString& v) { emailMessaggio_ = v; }
    // Whether the output choice starts with mailing ticked when the job has a recipient (it does unless told).
    void setProponiEmail(bool v) { proponiEmail_ = v; }

    // Rows area of the loaded layout template.
    double R_yInizio() const { return rYInizio_; }
    void setR_yInizio(double v) { rYInizio_ = v; }
    double R_yFine() const { return rYFine_; }
    void setR_yFine(double v) { rYFine_ = v; }
    double R_Interlinea() const { return rInterlinea_; }
    void setR_Interlinea(double v) { rInterlinea_ = v; }
    double R_InterlineaDescr() const { return rInterlineaDescr_; }
    void setR_InterlineaDescr(double v) { rInterlineaDescr_ = v; }
    QString R_SeguePag() const { return rSeguePag_; }
    void setR_SeguePag(const QString& v) { rSeguePag_ = v; }
    double I_YInizio() const { return iYInizio_; }
    void setI_YInizio(double v) { iYInizio_ = v; }

    // Output choice and life cycle.
    bool ConfermaStampa(bool SuStampante = false, PrintHost* Ge = nullptr, bool NoVideo = false,
                        bool PdfConsenti = false, bool NoStampante = false);
    void Apri(double XTar = 0, double YTar = 0);
    void EndDoc();
    // After EndDoc: the print reached the printer or its PDF file was written whole. False for the screen, for a
    // printer that was not ready or failed on the way, and for a job not ended.
    bool Riuscita() const { return riuscita_; }
    bool SuVideo() const { return uscita_ == Uscita::Video; }
    // The user chose to mail the PDF; a caller that mails it itself clears it before EndDoc.
    bool InviaPerEmail() const { return inviaPerEmail_; }
    void setInviaPerEmail(bool v) { inviaPerEmail_ = v; }
    Uscita uscita() const { return uscita_; }

    // Position in mm; a coordinate of 0 is left unchanged.
    double X() const;
    double Y() const;
    void Xy(double X, double Y);
    int Page() const { return pagina_; }
    QPrinter* PrinterObj() { return printer_.get(); }
    // The widest printable width (mm) of an upright page among the outputs the output dialog offers: the PDF page's,
    // or the suite's printer's when it is wider. What does not fit it fits no output, so it can be refused before
    // the output is asked.
    static double LarghezzaStampabileMassima();
    double ScaleHeight() const;

    // Page flow.
    bool SaltoPagina() const { return saltoPagina_; }
    void setSaltoPagina(bool v) { saltoPagina_ = v; }
    int MargineInferiore() const { return margineInferiore_; }
    void setMargineInferiore(int mm) { margineInferiore_ = mm; }
    bool NumerazionePagine() const { return numerazionePagine_; }
    void setNumerazionePagine(bool v) { numerazionePagine_ = v; }
    bool SettaIntestazione() const { return settaIntestazione_; }
    void setSettaIntestazione(bool v);
    void NewPage();
    void StampaIntestazione();

    // Field values and text pictures.
    void ValoreCampo(int Posizione, const QVariant& Valore, bool Memo = false);
    // Fills `forma` with the stored values, using them up.
    QString Formatta(const QVariant& forma);
    void MPUVP(const QVariant& forma, double X = 0, double Y = 0, bool SaltoRiga = true);
    void MPUVPmemo(const QVariant& forma, double X = 0, double Y = 0);
    void StampaNumeroAllineatoDx(const QString& Maschera, const QVariant& Valore, double X, double Y);
    void PrintX(const QVariant& s, double X = 0, double Y = 0);
    // A formatted text document from the top of the current page, page after page (its plain lines on the
    // screen preview).
    void StampaDocumento(const QTextDocument& documento);
    // Lines of `t1` split at each CR LF; an empty rest after the last pair gives no line.
    static QStringList RigheMultiText(const QString& t1);

    // Fonts.
    void LpFont(int Dimensione, const QString& NomeFont = {}, bool Bold = false, bool UnderLine = false,
                bool Italic = false, double Colore = 0);
    void Bold(bool TF);
    QFont currentFont() const { return font_; }
    // The height of one text line in the current font, in mm: the least step between the lines of one text.
    double AltezzaRiga() const { return textHeight({}); }
    // The step down by `righe` rows of the layout's spacing, never less than one text line of the current font, so
    // that the lines of a row never touch.
    double PassoRighe(double righe) const { return std::max(R_Interlinea() * righe, AltezzaRiga()); }

    // Layout templates.
    bool Modello_LeggeFileTxt(const QString& File);
    // Prints `Valore` in the template field `Campo`; returns the Y it printed at (the last line's for several lines),
    // the field's own Y when `Y` is 0.
    double Modello_StCampo(const QString& Campo, const QVariant& Valore, double Y = 0, bool MultiLine = false,
                           const QString& Maschera = {});
    void Modello_StImmaginiCornici(bool NoImmagini = false);
    const tamrisk::LayoutTemplate& modello() const { return modello_; }

    // Images, lines, frames.
    void StampaImmagine(const QString& NomeFile, int xMillimetri, int yMillimetri, int WidthMillimetri = 0,
                        int HeightMillimetri = 0);
    // A picture file at (X, Y) mm without offsets: its own size when both sizes are 0, else scaled to them.
    void StampaBmp(const QString& NomeFile, int X, int Y, int Width = 0, int Height = 0);
    void LineX(double X, double Y, double X1, double Y1, bool BF = true, int Width = 1);
    void Cornice(double Left, double top, double Width, double Height, double Sp = 0.1);
    void Linea(double X1, double Y1, double x2, double y2, const QString& Scritta, int ColoreCornice,
               double Spessoremm = 0.3, int Cornice1_Linea2_NoCorn0 = 1, const QString& NomeFont = {},
               int Dimensione = 0, bool Bold = false, bool UnderLine = false, bool Italic = false,
               double ColoreScritta = 0);

    // Barcodes, in whole millimetres from the symbol's top-left corner (quiet zones included in the width). With
    // `p1` they are drawn on that painter in its own units instead of on the job's output.
    void Barcode25N(const QString& Dato, int AltezzaMM, int LarghezzaMM, int PosXmm, int PosYmm,
                    QPainter* p1 = nullptr);
    void Barcode39N(const QString& Dato, int AltezzaMM, int LarghezzaMM, int PosXmm, int PosYmm,
                    QPainter* p1 = nullptr);
    void BarcodeEAN(const QString& Codice, int AltezzaMM, int LarghezzaMM, int PosXmm, int PosYmm,
                    QPainter* p1 = nullptr);

    // Older barcode calls for the printer only, in device dots: `Larghezza` is the module width, the bars start at
    // the given millimetres, `StampoInChiaro` prints the data under them.
    void Barcode25(const QString& Dato, int AltezzaMM, int Larghezza, int PosXmm, int PosYmm,
                   bool StampoInChiaro = true);
    void Barcode39(const QString& Dato, int AltezzaMM, int Larghezza, int PosXmm, int PosYmm,
                   bool StampoInChiaro = true);
    // Bars drawn from the printer's current position, in device dots.
    void BarraNeraStretta(int Y, int Largh, int Alt);
    void BarraBiancaStretta(int Y, int Largh);

    // PDF outline: an entry for the page being drawn at the current height. The first entry of the job is the
    // parent of every later one.
    void PdfIndice(const QString& Scritta, bool Root = false);
    // Entries of the outline so far, from entry 1.
    const platform::PdfOutlineSpool& indicePdf() const { return indice_; }

    // Mailing a file: through the desktop's mail program, with the message for the user to check and send
    // (the subject and text become " " when empty, the text loses its leading control characters), or through
    // the library's own SMTP window. Mail shows that window without waiting.
    void InviaMailMAPI(const QString& FilePdf, QString& EmailOggetto, QString& EmailMessaggio,
                       const QString& EmailIndirizzo);
    void InviaMailSemplice(const QString& FilePdf, const QString& EmailOggetto, const QString& EmailMessaggio,
                           const QString& EmailIndirizzo);
    void Mail();

    // The screen preview's rows and the seconds between Apri and EndDoc.
    const QStringList& RigheVideo() const { return righeVideo_; }
    double secondiVideo() const { return secondiVideo_; }
    // Length of the longest preview row plus one, over every job of the process.
    static int MaxLunghezzaRiga();

    // Reports of template fields not found are for the suite's authors only.
    static void setDeveloperReports(bool on);
    // While set, every template field a job asks for is told once per template read, with whether the template has
    // it: the suite checks its prints against the shipped layouts. Empty to stop.
    static void setFieldObserver(std::function<void(const QString& campo, bool trovato)> observer);

private:
    void preparePdf();
    bool ensurePainter();
    void reportFieldError(int number, const std::exception& e, const QVariant& Valore, double Y);
    double toPx(double mm) const;
    double toMm(double px) const;
    struct MetricheFont {
        QFont font;
        QFontMetricsF fm;
        std::vector<double> rientri;      // width of n leading blanks, -1 until measured
        QHash<QString, double> larghezze; // of texts measured, in device units: fields repeat their masks and values
    };
    MetricheFont& metriche() const;
    double textWidth(const QString& s) const;
    double textHeight(const QString& s) const;
    double printableHeight() const;
    double printableWidth() const;
    void printText(const QString& s, bool endLine);
    void emitText(const QString& text, bool saltoRiga);
    void emitAt(const QString& text, double x, double y);
    void aggiungiRigaVideo(const QString& text);
    void verificaFinePagina();
    void piePagina();
    void nuovaPaginaFisica();
    void fillMm(const QRectF& mm, const QColor& colour);
    void drawModules(const QString& modules, int altezza, int larghezza, int posX, int posY, bool capModule,
                     QPainter* p1);
    void printerNotReady();
    int aggiungiVoce(int padre, const QString& titolo, int pagina, double y);
    void scriviIndicePdf();
    void fineDocumentoPdf();
    void drawOlderBarcode(const QString& modules, const QString& chiaro, int altezza, int larghezza, int posX, int posY,
                          bool stampoInChiaro);

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_; // after printer_: ends before the printer goes

    QString filePdf_;
    bool nonAproPdf_ = false;
    QString emailIndirizzo_, emailOggetto_, emailMessaggio_;
    bool proponiEmail_ = true;
    double rYInizio_ = 0, rYFine_ = 0, rInterlinea_ = 0, rInterlineaDescr_ = 0, iYInizio_ = 0;
    QString rSeguePag_;

    Uscita uscita_ = Uscita::Stampante;
    PrintHost* ge_ = nullptr;
    QString dirDitta_;
    double xTar_ = 0, yTar_ = 0;
    bool stampaGiaInCorso_ = false;
    bool holdsStampaInCorso_ = false;
    bool stampanteInErrore_ = false;
    bool riuscita_ = false;
    bool inviaPerEmail_ = false;
    bool orizzontale_ = false;

    double curX_ = 0, curY_ = 0; // mm
    int pagina_ = 1;
    QFont font_;
    std::optional<QFont> fontPittore_;           // the painter's, as last set
    mutable std::vector<MetricheFont> metriche_; // of the last few fonts, on the job's device
    QColor textColour_;
    int dimensioneCorrente_ = 0;
    int pdfDimensioneFont_ = 0;
    QString pdfNomeFont_;
    QSet<QString> fontVerificati_;
    bool fontMancanteSegnalato_ = false;
    // The last LpFont request that told the user nothing, with the font and colour it left.
    struct UltimoLpFont {
        struct Richiesta {
            int dimensione;
            QString nome;
            bool bold, underline, italic;
            double colore;
            Uscita uscita;
            bool operator==(const Richiesta&) const = default;
        } richiesta;
        QFont font;
        QColor colore;
        int dimensioneCorrente;
    };
    std::optional<UltimoLpFont> ultimoLpFont_;

    bool saltoPagina_ = true;
    int margineInferiore_ = 25;
    bool numerazionePagine_ = false;
    bool settaIntestazione_ = false;
    struct RigaIntestazione {
        QString testo;
        int dimensione;
    };
    std::vector<RigaIntestazione> intestazione_;

    tamrisk::FieldValues valori_;
    QString rigaSospesa_;
    QStringList righeVideo_;
    QElapsedTimer orologioVideo_;
    double secondiVideo_ = 0;

    platform::PdfOutlineSpool indice_;
    int radicePagine_ = 0;
    int radiceIndice_ = 0;
    bool indiceAperto_ = false;

    tamrisk::LayoutTemplate modello_;
    QSet<QString> immaginiRifiutate_;  // pictures named outside the layouts' folder, told already
    QHash<QString, int> campiCercati_; // field name as asked: its place in modello_.campi, -1 when missing
    bool noFieldReports_ = false;
};
