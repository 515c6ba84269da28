/*
 * Lets the user choose scanner settings, runs one acquisition at a time and turns the resulting
 * image into a JPEG that is drawn on a PDF page. Both buttons go through avvia(), which notes
 * whether a preview was asked for and starts scanner_; the result comes back in finito(). A
 * preview is drawn in a throwaway document and shown in the window, while a scan is drawn on the
 * caller's QP and closes the dialog. The settings are loaded in the constructor and stored again
 * in done().
 */
#include "QvScanFrm.h"

#include "OCX/QvHelp/QvHelp.h"

#include "Corvasto/MEngine.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "platform/pdf/PdfDocument.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cfenv>
#include <cmath>

namespace brelano {

namespace {

const QString App = QStringLiteral("QvScan");
const QString Sezione = QStringLiteral("QvScan");

// nearbyint() follows the current rounding mode, so the mode is set first. Halves go to the even
// neighbour: 742.5 gives 742, where qRound() would give 743.
int metaPari(double v) {
    std::fesetround(FE_TONEAREST);
    return int(std::nearbyint(v));
}

// A text that is not in the list leaves the selection as it is, so a remembered scanner that is no
// longer connected falls back to the default one.
void scegliTesto(QComboBox* c, const QString& t) {
    const int i = c->findText(t);
    if (i >= 0)
        c->setCurrentIndex(i);
}

} // namespace

// The divisor must not be 0; the range of the compression bar, 10 to 100, ensures that here. At
// compression 35 a scan divides by 3.5 and gives 1200 x 1697 pixels, a preview divides by 7 and
// gives 600 x 849.
QSize dimensioneImmagine(double divisore) {
    return {metaPari(4200 / divisore), metaPari(5940 / divisore)};
}

QvScanFrm::QvScanFrm(platform::PdfDocument* QP_, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      QP(QP_) {
    setWindowTitle(QStringLiteral("Acquisizione da scanner"));
    setModal(true);
    fileImmagine_ = MEngine::scratchPath(QStringLiteral("immVorelta.jpg"));

    Image3 = new QLabel(this);
    Image3->setMinimumSize(300, 420);
    Image3->setScaledContents(true);
    Image3->setFrameShape(QFrame::Box);

    auto* help = new QvHelp(this);
    help->setObjectName(QStringLiteral("QvHelp1"));
    help->Tag = QStringLiteral("InitScan-QvHelp1");
    Sorgenti = new QComboBox(this);
    auto* etichettaScanner = new QLabel(QStringLiteral("&Scanner"), this);
    etichettaScanner->setBuddy(Sorgenti);

    Frame1 = new QGroupBox(this);
    auto* frame2 = new QGroupBox(QStringLiteral("Impostazioni scansione"), Frame1);
    Larg = new QLineEdit(frame2);
    Alt = new QLineEdit(frame2);
    dpi = new QComboBox(frame2);
    Colori = new QComboBox(frame2);
    HScroll2 = new QScrollBar(Qt::Horizontal, frame2);
    HScroll2->setRange(1, 100);
    HScroll2->setPageStep(10);
    Compressione = new QScrollBar(Qt::Horizontal, frame2);
    Compressione->setRange(10, 100);
    Compressione->setInvertedAppearance(true); // 100 at the left end
    Compressione->setPageStep(10);
    Label11 = new QLabel(frame2);
    Label12 = new QLabel(frame2);
    auto* ripristina = new QPushButton(QStringLiteral("&Ripristina impostazioni predefinite"), frame2);
    auto* f2 = new QFormLayout(frame2);
    f2->addRow(QStringLiteral("&Larghezza pagina"), Larg);
    f2->addRow(QStringLiteral("A&ltezza pagina"), Alt);
    f2->addRow(QStringLiteral("Risoluzione"), dpi);
    f2->addRow(QStringLiteral("Colori"), Colori);
    auto* qualita = new QHBoxLayout;
    qualita->addWidget(HScroll2);
    qualita->addWidget(Label12);
    f2->addRow(QStringLiteral("Qualità"), qualita);
    auto* compr = new QHBoxLayout;
    compr->addWidget(Compressione);
    compr->addWidget(Label11);
    f2->addRow(QStringLiteral("Compressione"), compr);
    f2->addRow(ripristina);

    auto* frame3 = new QGroupBox(QStringLiteral("Indice pagina"), Frame1);
    Titolo = new QLineEdit(frame3);
    Anteprima = new QPushButton(QStringLiteral("&Anteprima"), frame3);
    Scandisci = new QPushButton(QStringLiteral("Scan&disci"), frame3);
    Scandisci->setDefault(true);
    Annulla = new QPushButton(QStringLiteral("A&nnulla acquisizione"), frame3);
    Annulla->hide();
    TwainScanner = new QCheckBox(QStringLiteral("Impostazioni avanzate scanner"), frame3);
    TwainScanner->setEnabled(false); // SANE scanners show no dialog of their own: their options are set here
    auto* f3 = new QVBoxLayout(frame3);
    f3->addWidget(Titolo);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(Anteprima);
    pulsanti->addWidget(Scandisci);
    pulsanti->addWidget(Annulla);
    f3->addLayout(pulsanti);
    f3->addWidget(TwainScanner);
    Label8 = new QLabel(Frame1);
    auto* f1 = new QVBoxLayout(Frame1);
    f1->addWidget(frame2);
    f1->addWidget(frame3);
    f1->addWidget(Label8);

    auto* destra = new QVBoxLayout;
    auto* testa = new QHBoxLayout;
    testa->addWidget(help);
    testa->addWidget(etichettaScanner);
    testa->addWidget(Sorgenti, 1);
    destra->addLayout(testa);
    destra->addWidget(Frame1);
    auto* tutto = new QHBoxLayout(this);
    tutto->addWidget(Image3, 1);
    tutto->addLayout(destra);

    connect(HScroll2, &QScrollBar::valueChanged, this, [this](int v) { Label12->setText(QString::number(v)); });
    connect(Compressione, &QScrollBar::valueChanged, this,
            [this](int) { Label11->setText(QString::number(compressione())); });
    connect(ripristina, &QPushButton::clicked, this, &QvScanFrm::RipristinaImpostazioni_Click);
    connect(Anteprima, &QPushButton::clicked, this, &QvScanFrm::Anteprima_Click);
    connect(Scandisci, &QPushButton::clicked, this, &QvScanFrm::Scandisci_Click);
    connect(Annulla, &QPushButton::clicked, &scanner_, &ScannerSane::annulla);
    connect(&scanner_, &ScannerSane::finito, this, &QvScanFrm::finito);

    // The defaults come before the remembered values because they fill the lists that
    // scegliTesto() searches. The connections above are already in place, so the number labels
    // follow both.
    ImpostazioniIniziali();
    const auto letto = [](const char* chiave) {
        return platform::Settings::get(App, Sezione, QString::fromLatin1(chiave));
    };
    if (const QString s = letto("SorgentiX2"); !s.isEmpty())
        scegliTesto(Sorgenti, s);
    if (const QString s = letto("LarghezzaX2"); !s.isEmpty())
        Larg->setText(s);
    if (const QString s = letto("AltezzaX2"); !s.isEmpty())
        Alt->setText(s);
    if (const QString s = letto("dpiX2"); !s.isEmpty())
        scegliTesto(dpi, s);
    if (const QString s = letto("ColoriX2"); !s.isEmpty())
        scegliTesto(Colori, s);
    bool ok = false;
    // A missing or non-numeric setting fails the conversion and the default stays; a number
    // outside the bar's range is clamped by the bar.
    if (const double q = letto("QualitaX2").toDouble(&ok); ok)
        HScroll2->setValue(qRound(q));
    if (const double c = letto("CompressioneX2").toDouble(&ok); ok)
        setCompressione(qRound(c));
}

// Destroying scanner_ closes a device still open through chiudi(), which emits no signal, so
// finito() is not called on a window being destroyed.
QvScanFrm::~QvScanFrm() = default;

int QvScanFrm::compressione() const {
    return Compressione->value();
}

// The label is written here as well because valueChanged is not emitted when the bar already
// stands at v.
void QvScanFrm::setCompressione(int v) {
    Compressione->setValue(v);
    Label11->setText(QString::number(compressione()));
}

// Also asks for the scanner list again, so a reset picks up a scanner connected meanwhile. Without
// one, the settings frame is disabled and the method stops early, before filling the resolution
// and colour lists. The quality of 30 set first then remains; otherwise 80 replaces it at the end.
void QvScanFrm::ImpostazioniIniziali() {
    Larg->setText(QStringLiteral("210"));
    Alt->setText(QStringLiteral("297"));
    HScroll2->setValue(30);
    Label12->setText(QStringLiteral("30"));
    QString errore;
    const QStringList s = ScannerSane::sorgenti(&errore);
    if (s.isEmpty())
        platform::dialogs().message(QStringLiteral("nessuno scanner disponibile"));
    Sorgenti->clear();
    Sorgenti->addItems(s);
    if (Sorgenti->count() == 0) {
        Frame1->setEnabled(false);
        return;
    }
    Sorgenti->setCurrentIndex(0);
    Frame1->setEnabled(true);
    dpi->clear();
    dpi->addItems({QStringLiteral("96 dpi"), QStringLiteral("200 dpi")});
    dpi->setCurrentIndex(1);
    Colori->clear();
    Colori->addItems({QStringLiteral("scala di grigi"), QStringLiteral("colori")});
    Colori->setCurrentIndex(1);
    setCompressione(35);
    HScroll2->setValue(80);
}

void QvScanFrm::RipristinaImpostazioni_Click() {
    ImpostazioniIniziali();
}

// Resolution and colour are decided by list position, not by text, so the order of the items added
// in ImpostazioniIniziali() must match the indexes tested here.
ImpostazioniScansione QvScanFrm::impostazioni() const {
    ImpostazioniScansione i;
    i.sorgente = Sorgenti->currentText();
    i.dpi = dpi->currentIndex() == 0 ? 96 : 200;
    i.colori = Colori->currentIndex() == 1;
    i.larghezzaMm = Larg->text().toDouble();
    i.altezzaMm = Alt->text().toDouble();
    i.finestraScanner = TwainScanner->isChecked();
    return i;
}

void QvScanFrm::avvia(bool anteprima) {
    if (scanner_.inCorso() || Sorgenti->currentText().isEmpty())
        return; // never a second acquisition while one runs
    // The flag and the buttons are set before the scanner starts because a failed start calls
    // finito() from inside scanner_.avvia(). Set afterwards, they would leave the window locked
    // with nothing running.
    anteprima_ = anteprima;
    Anteprima->setEnabled(false);
    Scandisci->setEnabled(false);
    Annulla->show();
    scanner_.avvia(impostazioni());
}

void QvScanFrm::Anteprima_Click() {
    avvia(true);
}

void QvScanFrm::Scandisci_Click() {
    avvia(false);
}

void QvScanFrm::finito(const QImage& img, const QString& errore) {
    Anteprima->setEnabled(true);
    Scandisci->setEnabled(true);
    Annulla->hide();
    // A null image with an empty error means the acquisition was cancelled, so no message appears.
    // The window stays open for another try either way.
    if (img.isNull()) {
        if (!errore.isEmpty())
            platform::dialogs().message(QStringLiteral("Acquisizione non riuscita: %1").arg(errore),
                                        windowTitle(), platform::Buttons::Ok, platform::Icon::Exclamation);
        emit acquisizioneFinita();
        return;
    }
    const double larg = Larg->text().toDouble();
    const double alt = Alt->text().toDouble();
    const QSize dim = dimensioneImmagine(compressione() / (anteprima_ ? 5.0 : 10.0));
    // The picture is stretched to the computed size whatever the proportions of the scan; its size
    // on the page comes from the typed width and height.
    const QImage salvata = img.scaled(dim, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!salvata.save(fileImmagine_, "JPG", HScroll2->value())) {
        platform::dialogs().message(QStringLiteral("Impossibile scrivere l'immagine acquisita %1").arg(fileImmagine_));
        emit acquisizioneFinita();
        return;
    }
    if (anteprima_) {
        Label8->setText(QStringLiteral("dimensione immagine: ") + QLocale().toString(QFileInfo(fileImmagine_).size()));
        platform::PdfDocument prova;
        prova.setUnit(1);
        prova.setOrigin(1);
        prova.setPageSize(216, 297);
        prova.setOutlineMode(1);
        prova.drawImage(0, 0, larg, alt, prova.loadImage(fileImmagine_));
        const QString tmp = MEngine::scratchPath(QStringLiteral("tmp.jpg"));
        // QPixmap has read the file when its constructor returns, so the rendered page can be
        // deleted at once.
        for (const QString& f : prova.renderPages(72, 1, 1, 1, tmp)) {
            Image3->setPixmap(QPixmap(f));
            QFile::remove(f);
        }
        emit acquisizioneFinita();
        return;
    }
    QP->drawImage(0, 0, larg, alt, QP->loadImage(fileImmagine_));
    QP->setFinishMode(2);
    // The outcome is filled in before the signal and before accept(), so it is complete for a
    // listener and for the caller once exec() returns.
    scannato = true;
    titolo = Titolo->text();
    emit acquisizioneFinita();
    accept();
}

// An empty source means no scanner was found and the lists were never filled; saving then would
// overwrite the remembered choices with blanks.
void QvScanFrm::salvaImpostazioni() {
    if (Sorgenti->currentText().isEmpty())
        return;
    const auto salva = [](const char* chiave, const QString& v) {
        platform::Settings::save(App, Sezione, QString::fromLatin1(chiave), v);
    };
    salva("SorgentiX2", Sorgenti->currentText());
    salva("LarghezzaX2", Larg->text());
    salva("AltezzaX2", Alt->text());
    salva("dpiX2", dpi->currentText());
    salva("ColoriX2", Colori->currentText());
    salva("QualitaX2", QString::number(HScroll2->value()));
    salva("CompressioneX2", QString::number(compressione()));
}

// QDialog::closeEvent() calls reject(), which only stops the scan and keeps the window open while
// one is running. Cancelling first lets a single click on the close box do both.
void QvScanFrm::closeEvent(QCloseEvent* e) {
    scanner_.annulla();
    QDialog::closeEvent(e);
}

void QvScanFrm::reject() {
    if (scanner_.inCorso()) {
        scanner_.annulla(); // Escape first stops the acquisition
        return;
    }
    QDialog::reject();
}

// Every way out (a finished scan's accept, Escape, the close box) ends here, so the choices are always kept.
void QvScanFrm::done(int r) {
    salvaImpostazioni();
    QDialog::done(r);
}

} // namespace brelano
