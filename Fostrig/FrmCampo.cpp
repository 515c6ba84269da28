#include "Fostrig/FrmCampo.h"

#include "Fostrig/Regole.h"
#include "Mpu/PrinterFonts.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fostrig {

QStringList fontStampante() {
    return tamrisk::fontStampante();
}

namespace {

class DoppioClic final : public QObject {
public:
    DoppioClic(QLineEdit* nome, QLineEdit* testo) : QObject(nome), nome_(nome), testo_(testo) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == nome_ && e->type() == QEvent::MouseButtonDblClick)
            testo_->setText(nome_->text());
        return false;
    }

private:
    QLineEdit* nome_;
    QLineEdit* testo_;
};

} // namespace

bool FrmCampo::confermaEliminazione(const QString& domanda) {
    return platform::dialogs().message(domanda, QString(), platform::Buttons::YesNo, platform::Icon::Question, 1) ==
           platform::Answer::Yes;
}

void FrmCampo::copiaNomeConDoppioClic(QLineEdit* nome, QLineEdit* testo) {
    nome->installEventFilter(new DoppioClic(nome, testo));
}

QStringList FrmCampo::vociMaschera() {
    QStringList v{QStringLiteral("No non stampa"), QStringLiteral("###.###,### 2 decimali"),
                  QStringLiteral("#.###.###,### 2 decimali"), QStringLiteral("##.###.###,### 2 decimali")};
    for (int n = 1; n <= 11; ++n)
        v << QString(n, u'#') + QStringLiteral(", no decimali");
    for (int n = 1; n <= 11; ++n)
        v << QString(n, u'#') + QStringLiteral(",### 2 decimali");
    for (int n = 1; n <= 11; ++n)
        v << QString(n, u'#') + QStringLiteral(",#### 3 decimali");
    for (int n = 1; n <= 11; ++n)
        v << QString(n, u'#') + QStringLiteral(",##### 4 decimali");
    for (int n = 1; n <= 80; ++n)
        v << QString(n, u'$') + u' ' + QString::number(n) + QStringLiteral("  caratteri");
    return v;
}

void FrmCampo::riempiFontEDimensioni(QComboBox* font, QComboBox* dim, const QStringList& fonts) {
    QStringList sorted = fonts;
    sorted.sort();
    font->addItems(sorted);
    for (int s = 6; s <= 40; ++s)
        dim->addItem(QStringLiteral("%1").arg(s, 2));
}

void FrmCampo::settaFont(QComboBox* font, QComboBox* dim, const QString& nome, int size) {
    int i = font->findText(nome, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) {
        platform::dialogs().message(QStringLiteral("font ") + nome +
                                    QStringLiteral(" non esistente: verrà impostato Arial"));
        i = font->findText(QStringLiteral("Arial"));
        if (i < 0)
            i = font->findText(QStringLiteral("Liberation Sans"));
    }
    if (i >= 0)
        font->setCurrentIndex(i);
    const int d = dim->findText(QStringLiteral("%1").arg(size, 2));
    if (d >= 0)
        dim->setCurrentIndex(d);
}

FrmCampo::FrmCampo(Modello& m, const Stato& s, int n, QWidget* parent) : QDialog(parent), m_(m), n_(n) {
    setWindowTitle(QStringLiteral("Modifica impostazioni Campo"));
    const tamrisk::ModelloCampo& c = m.t.campi.at(n - 1);
    auto* form = new QFormLayout;
    auto* num = new QLineEdit(QString::number(n));
    num->setEnabled(false);
    form->addRow(QStringLiteral("Num"), num);
    nome_ = new QLineEdit(c.Nome);
    form->addRow(QStringLiteral("&Nome "), nome_);
    testo_ = new QLineEdit(c.Testo);
    testo_->setToolTip(QStringLiteral("scritta che compare sull'anteprima"));
    form->addRow(QStringLiteral("&Testo di prova "), testo_);
    maschera_ = new QLineEdit(c.Maschera);
    maschera_->setReadOnly(true);
    form->addRow(QStringLiteral("maschera"), maschera_);
    comboMask_ = new QComboBox;
    comboMask_->addItems(vociMaschera());
    comboMask_->setToolTip(QStringLiteral("selezione maschera di stampa diversa da quella prefissata"));
    auto* cambia = new QPushButton(QStringLiteral("&Cambia maschera"));
    auto* rigaMask = new QHBoxLayout;
    rigaMask->addWidget(comboMask_, 1);
    rigaMask->addWidget(cambia);
    form->addRow(QStringLiteral("cambia maschera"), rigaMask);
    mascheraDefault_ = new QLineEdit(c.MascheraDefault);
    auto* ripristina = new QPushButton(QStringLiteral("&Ripristina maschera default"));
    auto* rigaDefault = new QHBoxLayout;
    rigaDefault->addWidget(mascheraDefault_, 1);
    rigaDefault->addWidget(ripristina);
    form->addRow(QStringLiteral("maschera default"), rigaDefault);
    descrizione_ = new QPlainTextEdit(c.Descrizione);
    descrizione_->setTabChangesFocus(true);
    descrizione_->setMaximumHeight(60);
    form->addRow(QStringLiteral("Descrizione"), descrizione_);
    comboFont_ = new QComboBox;
    comboFont_->setToolTip(QStringLiteral("elenco fonts di caratteri disponibili"));
    comboDim_ = new QComboBox;
    comboDim_->setToolTip(QStringLiteral("dimensione carattere"));
    riempiFontEDimensioni(comboFont_, comboDim_, s.FontStampante);
    settaFont(comboFont_, comboDim_, c.NomeFont, c.Dimensione);
    bold_ = new QCheckBox(QStringLiteral("&bold"));
    bold_->setToolTip(QStringLiteral("grassetto"));
    bold_->setChecked(c.Bold);
    auto* rigaFont = new QHBoxLayout;
    rigaFont->addWidget(comboFont_, 1);
    rigaFont->addWidget(comboDim_);
    rigaFont->addWidget(bold_);
    form->addRow(QStringLiteral("Font, dimensione"), rigaFont);
    x_ = new QLineEdit(mostraNumero(c.X));
    y_ = new QLineEdit(mostraNumero(c.Y));
    x_->setToolTip(QStringLiteral("coordinate in millimetri"));
    y_->setToolTip(QStringLiteral("coordinate in millimetri"));
    auto* rigaXY = new QHBoxLayout;
    rigaXY->addWidget(x_);
    rigaXY->addWidget(y_);
    form->addRow(QStringLiteral("posizione &X/Y"), rigaXY);
    settaComboMask();
    copiaNomeConDoppioClic(nome_, testo_);

    auto* conferma = new QPushButton(QStringLiteral("C&onferma impostazioni campo"));
    conferma->setDefault(true);
    auto* nonStampa = new QPushButton(c.Maschera == QStringLiteral("No") ? QStringLiteral("ripristina stampa campo")
                                                                         : QStringLiteral("non stampare campo"));
    auto* tutti = new QPushButton(QStringLiteral("imposta questo font su tutti i campi"));
    tutti->setToolTip(QStringLiteral("sostituisce su tutti i campi il font"));
    auto* elimina = new QPushButton(QStringLiteral("&Elimina campo"));
    auto* bottoni = new QHBoxLayout;
    for (QPushButton* b : {conferma, nonStampa, tutti, elimina})
        bottoni->addWidget(b);

    if (!s.ModoSviluppo) {
        nome_->setEnabled(false);
        descrizione_->setEnabled(false);
        mascheraDefault_->setEnabled(false);
        elimina->hide();
        if (c.MascheraDefault.contains(u'$')) {
            maschera_->hide();
            comboMask_->hide();
            cambia->hide();
        }
    }

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(bottoni);

    connect(cambia, &QPushButton::clicked, this, &FrmCampo::cambiaMaschera);
    auto ripristinaDefault = [this] {
        maschera_->setText(mascheraDefault_->text());
        settaComboMask();
        cambiaMaschera();
    };
    connect(ripristina, &QPushButton::clicked, this, ripristinaDefault);
    connect(nonStampa, &QPushButton::clicked, this, [this, ripristinaDefault] {
        if (maschera_->text() != QStringLiteral("No"))
            maschera_->setText(QStringLiteral("No"));
        else
            ripristinaDefault();
        this->conferma();
    });
    connect(conferma, &QPushButton::clicked, this, &FrmCampo::conferma);
    connect(tutti, &QPushButton::clicked, this, [this] {
        m_.fontSuTuttiICampi(comboFont_->currentText(), comboDim_->currentText().trimmed().toInt(), bold_->isChecked());
        accept();
    });
    connect(elimina, &QPushButton::clicked, this, [this] {
        if (!confermaEliminazione(QStringLiteral("Elimino il campo ") + m_.nome(Tipo::Campo, n_)))
            return;
        m_.elimina(Tipo::Campo, n_);
        accept();
    });
}

void FrmCampo::settaComboMask() {
    const QStringList voci = vociMaschera();
    for (int i = 0; i < voci.size(); ++i)
        if (voci[i].section(u' ', 0, 0) == maschera_->text()) {
            comboMask_->setCurrentIndex(i);
            return;
        }
}

void FrmCampo::cambiaMaschera() {
    const QString voce = comboMask_->currentText();
    if (voce.isEmpty())
        return;
    if (voce.contains(u'$') && mascheraDefault_->text().contains(u'#')) {
        platform::dialogs().message(QStringLiteral("non si può cambiare la maschera da numerico ad alfanumerico"));
        return;
    }
    const QString mask = voce.section(u' ', 0, 0);
    maschera_->setText(mask);
    if (mask.contains(u'#')) {
        if (tamrisk::readNumber(testo_->text()) != 0)
            testo_->setText(nome_->text().left(mask.size()));
    } else {
        testo_->setText(mask.left(mask.size() - 1));
    }
}

DatiCampo FrmCampo::dati() const {
    return {nome_->text(),
            testo_->text(),
            maschera_->text(),
            x_->text(),
            y_->text(),
            comboFont_->currentText(),
            comboDim_->currentText().trimmed().toInt(),
            bold_->isChecked(),
            mascheraDefault_->text(),
            descrizione_->toPlainText()};
}

void FrmCampo::conferma() {
    const QString rifiuto = m_.confermaCampo(n_, dati());
    if (!rifiuto.isEmpty()) {
        platform::dialogs().message(rifiuto);
        return;
    }
    accept();
}

} // namespace fostrig
