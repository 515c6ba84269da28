/*
 * Builds the editing window for one image record and carries the typed values to the model. The
 * boxes are filled once from the record, and from then on they are the working copy: picking a
 * file or pressing the percent button rewrites the boxes, not the record. The record changes when
 * confirmation passes the texts to Modello::confermaImmagine, or when deletion calls
 * Modello::elimina. Sizes flow from the picture file through misuraNaturale and riduzioneProposta
 * into the width and height boxes.
 */
#include "Fostrig/FrmImmagine.h"

#include "Fostrig/FrmCampo.h"

#include "Fostrig/Regole.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace fostrig {

// Pixels divided by dots per metre give metres, hence the factor 1000: 800 pixels at 96 dpi come
// to about 211.67 mm. Each axis falls back to 96 dpi on its own.
QSizeF FrmImmagine::misuraNaturale(const QString& file) {
    const QImage img = platform::readPicture(file);
    if (img.isNull())
        return {};
    const double dpmX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() : 96 / 0.0254;
    return {img.width() * 1000 / dpmX, img.height() * 1000 / dpmY};
}

// The record n must already exist, since its values are read here.
FrmImmagine::FrmImmagine(Modello& m, int n, QSizeF areaStampabile, QWidget* parent)
    : QDialog(parent), m_(m), n_(n), area_(areaStampabile) {
    setWindowTitle(QStringLiteral("Modifica impostazioni Immagine"));
    const tamrisk::ModelloImmagine& i = m.t.immagini.at(n - 1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("si possono inserire le immagini contenute in:")));
    lay->addWidget(new QLabel(m.CartellaModelli));
    lay->addWidget(new QLabel(QStringLiteral("immagine disponibili nella cartella:")));
    file_ = new QListWidget;
    QStringList immagini = platform::listFiles(
        m.CartellaModelli, {QStringLiteral("*.jpg"), QStringLiteral("*.bmp"), QStringLiteral("*.gif")});
    immagini.sort(Qt::CaseInsensitive);
    file_->addItems(immagini);
    lay->addWidget(file_);
    auto* form = new QFormLayout;
    auto* num = new QLineEdit(QString::number(n));
    num->setEnabled(false);
    form->addRow(QStringLiteral("Num"), num);
    nome_ = new QLineEdit(i.NomeFile);
    auto* percento = new QPushButton(QStringLiteral("%"));
    auto* rigaNome = new QHBoxLayout;
    rigaNome->addWidget(nome_, 1);
    rigaNome->addWidget(percento);
    form->addRow(QStringLiteral("Immagine &selezionata"), rigaNome);
    largh_ = new QLineEdit(mostraNumero(i.Largh));
    largh_->setToolTip(QStringLiteral("coordinate in millimetri"));
    alt_ = new QLineEdit(mostraNumero(i.Alt));
    auto* rigaLA = new QHBoxLayout;
    rigaLA->addWidget(largh_);
    rigaLA->addWidget(alt_);
    form->addRow(QStringLiteral("&Larghezza/Altezza "), rigaLA);
    x_ = new QLineEdit(mostraNumero(i.X));
    y_ = new QLineEdit(mostraNumero(i.Y));
    auto* rigaXY = new QHBoxLayout;
    rigaXY->addWidget(x_);
    rigaXY->addWidget(y_);
    form->addRow(QStringLiteral("Posizione &X/Y"), rigaXY);
    lay->addLayout(form);
    auto* conferma = new QPushButton(QStringLiteral("C&onferma impostazioni immagine"));
    conferma->setDefault(true);
    auto* elimina = new QPushButton(QStringLiteral("&Elimina immagine"));
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(conferma);
    bottoni->addWidget(elimina);
    lay->addLayout(bottoni);

    connect(file_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        nome_->setText(it->text());
        impostaImmagine();
    });
    // Activation lets the keyboard choose a picture as a click does.
    connect(file_, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) {
        nome_->setText(it->text());
        impostaImmagine();
    });
    connect(percento, &QPushButton::clicked, this, &FrmImmagine::impostaImmagine);
    connect(conferma, &QPushButton::clicked, this, &FrmImmagine::conferma);
    // Deletion closes with accept, as a confirmation does, so the dialog result alone does not
    // tell the two apart.
    connect(elimina, &QPushButton::clicked, this, [this] {
        if (!FrmCampo::confermaEliminazione(QStringLiteral("Elimino Immagine ") + m_.nome(Tipo::Immagine, n_)))
            return;
        m_.elimina(Tipo::Immagine, n_);
        accept();
    });
}

// A picture that cannot be measured leaves the size boxes as they were. One that fits area_ gets
// its natural size without a question.
void FrmImmagine::impostaImmagine() {
    const QString file = platform::fileInFolder(nome_->text(), m_.CartellaModelli);
    const QSizeF naturale = file.isEmpty() ? QSizeF() : misuraNaturale(file);
    if (naturale.isEmpty())
        return;
    QSizeF misura = naturale;
    if (const auto proposta = riduzioneProposta(naturale, area_)) {
        const auto risposta = platform::dialogs().input(
            QStringLiteral("Impostare la % di riduzione delle dimensioni dell'immagine"),
            QStringLiteral("caricamento immagine ") + nome_->text(), QString::number(*proposta));
        // A cancelled question, zero or a negative percentage all end here with the sizes
        // untouched, though the name chosen from the list stays in its box.
        const double p = risposta ? tamrisk::readNumber(*risposta) : 0;
        if (p <= 0)
            return;
        // A 400 x 300 mm picture on a 200 x 280 mm area is proposed at 50 and becomes 200 x 150;
        // the user may type another percentage.
        misura = naturale * (p / 100);
    }
    // Thousandths are the precision kept in the boxes: 211.6667 is shown as 211,667.
    largh_->setText(mostraNumero(std::round(misura.width() * 1000) / 1000));
    alt_->setText(mostraNumero(std::round(misura.height() * 1000) / 1000));
}

void FrmImmagine::conferma() {
    const QString r = m_.confermaImmagine(n_, {nome_->text(), x_->text(), y_->text(), largh_->text(), alt_->text()});
    if (!r.isEmpty()) {
        platform::dialogs().message(r);
        // An empty name makes confermaImmagine delete the record, so there is nothing left to edit
        // and the dialog closes after the message. A refusal on a record that still has its name
        // keeps the dialog open for correction.
        if (!m_.eliminato(Tipo::Immagine, n_))
            return;
    }
    accept();
}

} // namespace fostrig
