#pragma once
// The scanner window "Acquisizione da scanner": scanner, page size, resolution, colours, quality and compression,
// remembered per user; a preview, and the scan drawn over the prepared page of the archive's document.

#include "ScannerSane.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace platform {
class PdfDocument;
}

namespace brelano {

class QvHelp;

// Pixel size of the saved picture: the scanner area of the window (4200 x 5940) divided by `divisore`, rounded
// half to even.
QSize dimensioneImmagine(double divisore);

class QvScanFrm : public QDialog {
    Q_OBJECT
public:
    // `QP`'s current page receives the scan.
    explicit QvScanFrm(platform::PdfDocument* QP, QWidget* parent = nullptr);
    ~QvScanFrm() override;

    platform::PdfDocument* QP;
    // The outcome for the archive window: a page was scanned and drawn, with the index title typed.
    bool scannato = false;
    QString titolo;

    QComboBox* Sorgenti;
    QGroupBox* Frame1;
    QLineEdit* Larg;
    QLineEdit* Alt;
    QComboBox* dpi;
    QComboBox* Colori;
    QScrollBar* HScroll2;     // quality
    QScrollBar* Compressione; // 100 at the left end, 10 at the right
    QLabel* Label11;
    QLabel* Label12;
    QCheckBox* TwainScanner;
    QLineEdit* Titolo;
    QPushButton* Anteprima;
    QPushButton* Scandisci;
    QPushButton* Annulla;
    QLabel* Image3;
    QLabel* Label8;

    int compressione() const;
    void setCompressione(int v);

    void Anteprima_Click();
    void Scandisci_Click();
    void RipristinaImpostazioni_Click();
    void ImpostazioniIniziali();

signals:
    // An acquisition ended (preview or scan), well or not.
    void acquisizioneFinita();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void done(int r) override;

private:
    void avvia(bool anteprima);
    void finito(const QImage& img, const QString& errore);
    void salvaImpostazioni();
    ImpostazioniScansione impostazioni() const;

    ScannerSane scanner_;
    bool anteprima_ = false;
    QString fileImmagine_;
};

} // namespace brelano
