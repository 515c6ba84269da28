#include "Fostrig/FrmCornice.h"

#include "Fostrig/FrmCampo.h"
#include "Fostrig/Regole.h"
#include "Mpu/PrinterFonts.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace fostrig {

FrmCornice::FrmCornice(Modello& m, const Stato& s, int n, QWidget* parent) : QDialog(parent), m_(m), n_(n) {
    setWindowTitle(QStringLiteral("Modifica impostazioni Cornice / Etichetta"));
    const tamrisk::ModelloCornice& c = m.t.cornici.at(n - 1);
    optCornice_ = new QRadioButton(QStringLiteral("&Cornice"));
    optEtichetta_ = new QRadioButton(QStringLiteral("E&tichetta"));
    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(optCornice_);
    opzioni->addWidget(optEtichetta_);
    auto* form = new QFormLayout;
    auto* num = new QLineEdit(QString::number(n));
    num->setEnabled(false);
    form->addRow(QStringLiteral("Num"), num);
    form->addRow(opzioni);
    nome_ = new QLineEdit(c.Nome);
    nome_->setEnabled(s.ModoSviluppo);
    form->addRow(QStringLiteral("&Nome "), nome_);
    testo_ = new QLineEdit(c.Testo);
    testo_->setToolTip(QStringLiteral("scritta che compare sull'anteprima"));
    form->addRow(QStringLiteral("&Scritta"), testo_);
    comboFont_ = new QComboBox;
    comboFont_->setToolTip(QStringLiteral("elenco fonts di caratteri disponibili"));
    comboDim_ = new QComboBox;
    comboDim_->setToolTip(QStringLiteral("dimensione carattere"));
    FrmCampo::riempiFontEDimensioni(comboFont_, comboDim_, s.FontStampante);
    FrmCampo::settaFont(comboFont_, comboDim_, c.NomeFont, c.Dimensione);
    bold_ = new QCheckBox(QStringLiteral("&bold"));
    bold_->setToolTip(QStringLiteral("grassetto"));
    bold_->setChecked(c.Bold);
    auto* rigaFont = new QHBoxLayout;
    rigaFont->addWidget(comboFont_, 1);
    rigaFont->addWidget(comboDim_);
    rigaFont->addWidget(bold_);
    form->addRow(QStringLiteral("Font, dimensioni, colore "), rigaFont);
    coloreTesto_ = new QLineEdit(QString::number(c.ColoreTesto));
    coloreTesto_->setMaxLength(30);
    etichettaColore_ = new QLabel(legendaColori(QStringLiteral("Colore 0-15:")));
    etichettaColore_->setWordWrap(true);
    form->addRow(QStringLiteral("Colore scritta"), coloreTesto_);
    form->addRow(etichettaColore_);
    coloreCorn_ = new QLineEdit(QString::number(c.ColoreCornice));
    coloreCorn_->setMaxLength(30);
    form->addRow(QStringLiteral("Colore cornice"), coloreCorn_);
    bordo_ = new QLineEdit(tamrisk::CstrX(c.Bordo));
    bordo_->setMaxLength(30);
    form->addRow(QStringLiteral("Bordo"), bordo_);
    form->addRow(new QLabel(
        QStringLiteral("Bordo: 1=cornice 2=linea 0=nessun bordo (i decimali danno lo spessore in mm: 1.5, 2.2...; "
                       "senza decimali 0,3 mm)")));
    x_ = new QLineEdit(mostraNumero(c.X));
    y_ = new QLineEdit(mostraNumero(c.Y));
    auto* rigaXY = new QHBoxLayout;
    rigaXY->addWidget(x_);
    rigaXY->addWidget(y_);
    form->addRow(QStringLiteral("Posizione &X/Y"), rigaXY);
    largh_ = new QLineEdit(mostraNumero(c.Largh));
    alt_ = new QLineEdit(mostraNumero(c.Alt));
    auto* rigaLA = new QHBoxLayout;
    rigaLA->addWidget(largh_);
    rigaLA->addWidget(alt_);
    form->addRow(QStringLiteral("&Larghezza/Altezza"), rigaLA);

    FrmCampo::copiaNomeConDoppioClic(nome_, testo_);
    auto* conferma = new QPushButton(QStringLiteral("C&onferma impostazioni cornice"));
    conferma->setDefault(true);
    auto* fontTutte = new QPushButton(QStringLiteral("imposta questo font su tutte le cornici"));
    auto* coloriTutte = new QPushButton(QStringLiteral("imposta colore testo e colore cornice su tutte le cornici"));
    auto* elimina = new QPushButton(QStringLiteral("&Elimina cornice"));
    auto* bottoni = new QHBoxLayout;
    for (QPushButton* b : {conferma, fontTutte, coloriTutte, elimina})
        bottoni->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(bottoni);

    connect(optCornice_, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        if (tamrisk::readNumber(bordo_->text()) == 0)
            bordo_->setText(QStringLiteral("1"));
        bordo_->setEnabled(true);
    });
    connect(optEtichetta_, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        bordo_->setText(QStringLiteral("0"));
        bordo_->setEnabled(false);
    });
    (c.Bordo != 0 ? optCornice_ : optEtichetta_)->setChecked(true);
    connect(coloreTesto_, &QLineEdit::textEdited, this, [this](const QString& t) {
        const auto v = leggiNumero(t);
        if (v && *v >= 0 && *v <= 15 && *v == int(*v))
            etichettaColore_->setStyleSheet(QStringLiteral("color: ") + tamrisk::paletteColour(int(*v)).name());
    });
    connect(conferma, &QPushButton::clicked, this, &FrmCornice::conferma);
    connect(fontTutte, &QPushButton::clicked, this, [this] {
        const QString r = m_.fontSuTutteLeCornici(comboFont_->currentText(), comboDim_->currentText().trimmed().toInt(),
                                                  bold_->isChecked(), coloreTesto_->text());
        if (!r.isEmpty())
            platform::dialogs().message(r);
        else
            accept();
    });
    connect(coloriTutte, &QPushButton::clicked, this, [this] {
        const QString r = m_.coloriSuTutteLeCornici(coloreTesto_->text(), coloreCorn_->text());
        if (!r.isEmpty())
            platform::dialogs().message(r);
        else
            accept();
    });
    connect(elimina, &QPushButton::clicked, this, [this] {
        if (!FrmCampo::confermaEliminazione(QStringLiteral("Elimino Cornice ") + m_.nome(Tipo::Cornice, n_)))
            return;
        m_.elimina(Tipo::Cornice, n_);
        accept();
    });
}

DatiCornice FrmCornice::dati() const {
    DatiCornice d;
    d.Nome = nome_->text();
    d.Testo = testo_->text();
    d.X = x_->text();
    d.Y = y_->text();
    d.NomeFont = comboFont_->currentText();
    d.Dimensione = comboDim_->currentText().trimmed().toInt();
    d.Bold = bold_->isChecked();
    d.Largh = largh_->text();
    d.Alt = alt_->text();
    d.Bordo = bordo_->text();
    d.ColoreCornice = coloreCorn_->text();
    d.ColoreTesto = coloreTesto_->text();
    d.Etichetta = optEtichetta_->isChecked();
    if (d.Etichetta) {
        QFont f(tamrisk::freeFamily(d.NomeFont));
        f.setPointSize(std::max(1, d.Dimensione));
        f.setBold(d.Bold);
        const QFontMetricsF fm(f);
        const QScreen* s = QGuiApplication::primaryScreen();
        const double mmPx = 25.4 / (s ? s->logicalDotsPerInchY() : 96.0);
        d.misuraTesto = QSizeF(fm.horizontalAdvance(d.Testo) * mmPx, fm.height() * mmPx);
    }
    return d;
}

void FrmCornice::conferma() {
    const QString rifiuto = m_.confermaCornice(n_, dati());
    if (!rifiuto.isEmpty()) {
        platform::dialogs().message(rifiuto);
        return;
    }
    accept();
}

} // namespace fostrig
