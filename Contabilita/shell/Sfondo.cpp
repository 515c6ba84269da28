/*
 * Builds the workspace background with its panel of links and paints the gradient behind it. The
 * constructor lays out the panel once and wires its labels to Collegamenti, which opens the
 * manuals, pages and mail address; the site icon has no link of its own and is served by
 * eventFilter instead. The panel starts hidden and is reached from outside through Frame1.
 * paintEvent takes the band height from the window's current height and the colours from
 * coloreBanda.
 */
#include "Contabilita/shell/Sfondo.h"

#include "Contabilita/shell/Collegamenti.h"
#include "Globale/Globale.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace shell {

namespace {

QLabel* immagine(QWidget* parent, const char* nome, QStyle::StandardPixmap pixmap) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setPixmap(QApplication::style()->standardIcon(pixmap).pixmap(24, 24));
    return l;
}

} // namespace

Sfondo::Sfondo(Globale& ge, QWidget* parent) : QWidget(parent), ge_(ge), frame1_(new QFrame(this)) {
    setObjectName(QStringLiteral("Sfondo"));
    setWindowTitle(QStringLiteral("Sfondo"));
    // Tells Qt not to clear the background first, so paintEvent has to cover every pixel of the
    // window.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(600, AltezzaProgetto);

    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setFrameShape(QFrame::StyledPanel);
    frame1_->setAutoFillBackground(true);
    auto* righe = new QVBoxLayout(frame1_);

    auto* manuale = new QHBoxLayout;
    manuale->addWidget(immagine(frame1_, "Image7", QStyle::SP_FileDialogContentsView));
    QLabel* label7 = Collegamenti::Etichetta(frame1_, "Label7", QStringLiteral("Manuale"));
    manuale->addWidget(label7);
    auto* label6 =
        new QLabel(QStringLiteral("consulta l'help contestuale che trovi nelle schermete del programma"), frame1_);
    label6->setObjectName(QStringLiteral("Label6"));
    manuale->addWidget(label6, 1);
    righe->addLayout(manuale);

    auto* corsi = new QHBoxLayout;
    corsi->addWidget(immagine(frame1_, "Image5", QStyle::SP_MediaPlay));
    QLabel* label5 = Collegamenti::Etichetta(frame1_, "Label5", QStringLiteral("VideoCorsi"));
    corsi->addWidget(label5);
    corsi->addWidget(immagine(frame1_, "Image3", QStyle::SP_FileIcon));
    QLabel* label3 = Collegamenti::Etichetta(frame1_, "Label3", QStringLiteral("Guida Rapida"));
    corsi->addWidget(label3);
    corsi->addStretch(1);
    righe->addLayout(corsi);

    auto* contatti = new QHBoxLayout;
    auto* image2 = immagine(frame1_, "Image2", QStyle::SP_DriveNetIcon);
    image2->setCursor(Qt::PointingHandCursor);
    image2->setToolTip(Collegamenti::SitoWeb(ge_));
    image2->installEventFilter(this);
    contatti->addWidget(image2);
    const QString email = Collegamenti::EmailAssistenza(ge_);
    QLabel* image1 = immagine(frame1_, "Image1", QStyle::SP_MessageBoxInformation);
    contatti->addWidget(image1);
    QLabel* label1 = Collegamenti::Etichetta(frame1_, "Label1", email);
    contatti->addWidget(label1);
    const QString telefono = Collegamenti::TelefonoAssistenza(ge_);
    QLabel* image4 = immagine(frame1_, "Image4", QStyle::SP_DialogHelpButton);
    contatti->addWidget(image4);
    auto* label2 = new QLabel(telefono, frame1_);
    label2->setObjectName(QStringLiteral("Label2"));
    contatti->addWidget(label2);
    contatti->addWidget(immagine(frame1_, "Image6", QStyle::SP_DialogApplyButton));
    contatti->addStretch(1);
    // Contacts the installation does not give are left out rather than shown empty.
    for (QLabel* l : {image1, label1})
        l->setVisible(!email.isEmpty());
    for (QLabel* l : {image4, label2})
        l->setVisible(!telefono.isEmpty());
    righe->addLayout(contatti);

    connect(label7, &QLabel::linkActivated, this,
            [this] { Collegamenti::Apre(ge_, this, Collegamenti::Manuale(ge_)); });
    connect(label5, &QLabel::linkActivated, this,
            [this] { Collegamenti::ApreIndirizzo(ge_, this, Collegamenti::VideoCorso(ge_)); });
    connect(label3, &QLabel::linkActivated, this,
            [this] { Collegamenti::Apre(ge_, this, Collegamenti::GuidaRapida(ge_)); });
    // The address is asked for again at the click, not taken from the text built above.
    connect(label1, &QLabel::linkActivated, this, [this] {
        Collegamenti::ApreIndirizzo(ge_, this, QStringLiteral("mailto:") + Collegamenti::EmailAssistenza(ge_));
    });

    frame1_->move(24, 24);
    // Comes after the missing contacts were hidden, so that the size leaves no room for them. No
    // layout of the window places the panel, hence the fixed position.
    frame1_->adjustSize();
    frame1_->hide();
}

// Red falls by a quarter and green by an eighth for each band, while blue stays at 255: band 0 is
// 255, 255, 255 and band 256 is 191, 223, 255. Band 2 gives red 254.5, which becomes 254; band 6
// gives 253.5, which also becomes 254.
QColor Sfondo::coloreBanda(int i) {
    // Halves go to the even number, as the band colours were always computed.
    const int rosso = static_cast<int>(std::nearbyint(255.0 - i / 4.0));
    const int verde = static_cast<int>(std::nearbyint(255.0 - i / 8.0));
    return QColor(rosso, verde, 255);
}

// A twip is 1/1440 inch, and the 720 is half the divisor, to round to the nearest pixel. At 96 dpi
// 12240 / 1440 gives 8, so a main window 1000 wide leaves 992.
int Sfondo::larghezzaPer(int larghezzaPrincipale, int dpi) {
    return larghezzaPrincipale - (120 * dpi + 720) / 1440;
}

void Sfondo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const double banda = height() / 256.0;
    // Redrawn whole on every repaint, band by band.
    for (int i = 0; i <= 256; ++i) {
        // Rounded outwards, so neighbouring bands overlap and no row is left unpainted. At a
        // height of 260 a band is about 1.016 pixels: band 1 covers rows 0 and 1, band 2 rows 1
        // and 2, painting over row 1. Band 0 lies above the top edge.
        const int alto = static_cast<int>(std::floor((i - 1) * banda));
        const int basso = static_cast<int>(std::ceil(i * banda));
        p.fillRect(QRect(0, alto, width(), std::max(basso - alto, 1)), coloreBanda(i));
    }
}

void Sfondo::mouseDoubleClickEvent(QMouseEvent*) {
    // Inside an MDI area the parent is the sub-window, which is restored; with any other parent
    // the double click does nothing.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->showNormal();
}

bool Sfondo::eventFilter(QObject* watched, QEvent* event) {
    if (watched->objectName() == QLatin1String("Image2") && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Collegamenti::ApreIndirizzo(ge_, this, Collegamenti::SitoWeb(ge_));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace shell
