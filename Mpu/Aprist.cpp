#include "Mpu/Aprist.h"

#include "Mpu/PrintWindows.h"
#include "Mpu/WindowParts.h"
#include "platform/ChosenPrinter.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace tamrisk {
namespace {

// Kept between prints: the next "Salva con nome" starts from the last PDF.
QString nomePdf;

QString printSetting(const QString& key, const QString& def = {}) {
    return platform::Settings::get(QStringLiteral("vorelta"), QStringLiteral("print"), key, def);
}
void savePrintSetting(const QString& key, const QString& value) {
    platform::Settings::save(QStringLiteral("vorelta"), QStringLiteral("print"), key, value);
}
QString mpuSetting(const QString& key, const QString& def) {
    return platform::Settings::get(QStringLiteral("Vorelta"), QStringLiteral("Mpu"), key, def);
}
void saveMpuSetting(const QString& key, const QString& value) {
    platform::Settings::save(QStringLiteral("Vorelta"), QStringLiteral("Mpu"), key, value);
}

QGroupBox* frame(const QString& title, const char* name, QWidget* parent) {
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setStyleSheet(QStringLiteral("QGroupBox { color: #0000c0; }"));
    return g;
}

template <class W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QString paperName(QPageSize::PageSizeId id) {
    switch (id) {
    case QPageSize::Letter:
        return QStringLiteral("Lettera (21,6 x 27,9 cm).");
    case QPageSize::Legal:
        return QStringLiteral("Legale (21,6 x 35,6 cm).");
    case QPageSize::A4:
        return QStringLiteral("A4 (21 x 29,7 cm)");
    case QPageSize::Folio:
        return QStringLiteral("Folio (21,6 x 33 cm).");
    case QPageSize::FanFoldUS:
        return QStringLiteral("Modulo continuo americano standard, 14 7/8 x 11");
    case QPageSize::FanFoldGerman:
        return QStringLiteral("Modulo continuo tedesco Standard, 8 1/2 x 12");
    case QPageSize::FanFoldGermanLegal:
        return QStringLiteral("Uso bollo modulo continuo tedesco, 8 1/2 x 13");
    case QPageSize::Custom:
        return QStringLiteral(" Definito dall'utente");
    default:
        return {};
    }
}

QString centimetres(double mm) {
    return QLocale().toString(std::trunc(mm) / 10.0); // one decimal, cut
}

// A name of its own for each print, so that no earlier print (yesterday's legal journal) is written over.
QString nuovoPdf(const QString& folder) {
    const QString base =
        QStringLiteral("Vorelta ") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    QString path = QDir(folder).filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(base + QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

} // namespace

void Aprist::resetForTests() {
    nomePdf.clear();
}

Aprist::Aprist(const OutputRequest& request, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Aprist"));
    setWindowTitle(QStringLiteral("Selezione output di stampa "));

    frameStampante_ = frame(QStringLiteral("direttamente su Stampante"), "FrameStampante", this);
    combo1_ = named(new QComboBox(frameStampante_), "Combo1");
    label2_ = named(new QLabel(frameStampante_), "Label2");
    label3_ = named(new QLabel(frameStampante_), "Label3");
    QFont bold = label3_->font();
    bold.setBold(true);
    label3_->setFont(bold);
    label4_ = named(new QLabel(frameStampante_), "Label4");
    nessunaStampante_ = named(new QLabel(QStringLiteral("Nessuna stampante installata nel sistema"), frameStampante_),
                              "NessunaStampante");
    nessunaStampante_->hide();
    command4_ = makeButton(QStringLiteral("visualizza dimensioni pagina"), {}, "Command4", frameStampante_);
    command3_ = makeButton(QStringLiteral("Stampa"), QStringLiteral("stampa su carta"), "Command3", frameStampante_);
    auto* fs = new QGridLayout(frameStampante_);
    fs->addWidget(combo1_, 0, 0, 1, 2);
    fs->addWidget(label2_, 1, 0, 1, 2);
    fs->addWidget(label3_, 2, 0);
    fs->addWidget(command4_, 2, 0);
    fs->addWidget(label4_, 3, 0);
    fs->addWidget(command3_, 2, 1);
    fs->addWidget(nessunaStampante_, 4, 0, 1, 2);

    frameVideo_ = frame(QStringLiteral("semplice anteprima a Video"), "FrameVideo", this);
    auto* command2 =
        makeButton(QStringLiteral("Video"), QStringLiteral("visualizza la stampa"), "Command2", frameVideo_);
    auto* fv = new QHBoxLayout(frameVideo_);
    fv->addStretch();
    fv->addWidget(command2);

    framePdf_ = frame(QStringLiteral("in formato Pdf Acrobat"), "FramePdf", this);
    invia_ = named(new QCheckBox(QStringLiteral("Invia tramite e-mail"), framePdf_), "InviaEmail");
    frame1_ = named(new QWidget(framePdf_), "Frame1");
    outlook_ = named(new QRadioButton(QStringLiteral("Outlook"), frame1_), "OutLook");
    noOutlook_ = named(new QRadioButton(QStringLiteral("Semplice"), frame1_), "NoOutLook");
    noOutlook_->setChecked(true);
    auto* f1 = new QHBoxLayout(frame1_);
    f1->addWidget(outlook_);
    f1->addWidget(noOutlook_);
    frame1_->hide();
    salvaConNome_ = named(new QCheckBox(QStringLiteral("Salva con nome"), framePdf_), "SalvaPdfConNome");
    auto* command5 = makeButton(QStringLiteral("Pdf"), {}, "Command5", framePdf_);
    auto* orientamento = new QWidget(framePdf_);
    verticale_ = named(new QRadioButton(QStringLiteral("Verticale"), orientamento), "Vericale");
    orizzontale_ = named(new QRadioButton(QStringLiteral("Orizzontale"), orientamento), "OrizzX");
    verticale_->setChecked(true);
    auto* fo = new QHBoxLayout(orientamento);
    fo->addWidget(verticale_);
    fo->addWidget(orizzontale_);
    visualizzo_ = named(new QCheckBox(QStringLiteral("visualizzo subito"), framePdf_), "VisualizzoSubitoPDF");
    auto* fp = new QGridLayout(framePdf_);
    fp->addWidget(invia_, 0, 0);
    fp->addWidget(command5, 0, 1);
    fp->addWidget(frame1_, 1, 0);
    fp->addWidget(orientamento, 1, 1);
    fp->addWidget(salvaConNome_, 2, 0);
    fp->addWidget(visualizzo_, 2, 1);

    auto* command1 = makeButton(QStringLiteral("Annulla"), QStringLiteral("non stampa ed esce"), "Command1", this);
    // The help icon, as the windows' own: a picture with its hint, no caption of its own.
    auto* help = makeButton(QString(), QStringLiteral("Clicca per istruzioni"), "Picture1", this);
    help->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    help->setAccessibleName(QStringLiteral("istruzioni"));
    help->setCursor(Qt::PointingHandCursor);
    help->setFlat(true);
    auto* main = new QVBoxLayout(this);
    main->addWidget(help, 0, Qt::AlignLeft);
    main->addWidget(frameStampante_);
    main->addWidget(frameVideo_);
    main->addWidget(framePdf_);
    main->addWidget(command1, 0, Qt::AlignRight);
    main->setSizeConstraint(QLayout::SetFixedSize);
    // Tab as laid out, top to bottom and left to right.
    QWidget* const ordine[] = {help,     combo1_,    command4_,  command3_,    command2,      invia_,      command5,
                               outlook_, noOutlook_, verticale_, orizzontale_, salvaConNome_, visualizzo_, command1};
    for (size_t i = 1; i < std::size(ordine); ++i)
        QWidget::setTabOrder(ordine[i - 1], ordine[i]);

    connect(command1, &QPushButton::clicked, this, &Aprist::annulla);
    connect(help, &QPushButton::clicked, this, [] {
        openDocument(QCoreApplication::applicationDirPath() + QStringLiteral("/QvHelpPdf/ZApriSt-QvHelp1.pdf"));
    });
    connect(command2, &QPushButton::clicked, this, &Aprist::video);
    connect(command3_, &QPushButton::clicked, this, &Aprist::stampa);
    connect(command4_, &QPushButton::clicked, this, &Aprist::mostraDimensioni);
    connect(command5, &QPushButton::clicked, this, &Aprist::pdf);
    connect(combo1_, &QComboBox::activated, this, &Aprist::selezionaStampante);
    connect(invia_, &QCheckBox::clicked, this, &Aprist::opzioniMail);
    connect(visualizzo_, &QCheckBox::clicked, this, [](bool on) {
        saveMpuSetting(QStringLiteral("VisualizzoSubitoPDF"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });

    caricaStampanti();

    // The caller's presets.
    command3_->setEnabled(request.printerEnabled && combo1_->count() > 0);
    if (!request.nomePdf.isEmpty()) {
        nomePdf = request.nomePdf;
        nomeDellaStampa_ = true;
        salvaConNome_->setChecked(true);
    }
    frameVideo_->setVisible(request.showScreen);
    frameStampante_->setVisible(request.showPrinter);
    framePdf_->setVisible(request.showPdf);
    if (request.inviaEmail && request.emailProposta) {
        invia_->setChecked(true);
        opzioniMail();
    }
    if (nomePdf.isEmpty())
        cartellaPdf_ = request.cartellaPdf;
    // Enter presses the output button that has the focus; elsewhere it takes the first output offered, which also
    // has the focus when the dialog opens.
    for (QPushButton* b : {command3_, command2, command5, command1})
        b->setAutoDefault(true);
    for (QPushButton* b : {command3_, command2, command5, command1}) {
        if (b->isEnabled() && b->isVisibleTo(this)) {
            b->setDefault(true);
            b->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    // The box shows a missing setting ticked: stored so, the job opens the PDF as the box says.
    if (mpuSetting(QStringLiteral("VisualizzoSubitoPDF"), QString()).isEmpty())
        saveMpuSetting(QStringLiteral("VisualizzoSubitoPDF"), QStringLiteral("1"));
    visualizzo_->setChecked(mpuSetting(QStringLiteral("VisualizzoSubitoPDF"), QStringLiteral("1")).toDouble() != 0);
}

void Aprist::caricaStampanti() {
    platform::WaitCursor wait;
    // A PDF file chosen in the main window's printer set-up is no paper printer: this dialog offers the system's
    // default one and keeps that choice as it is.
    const QString scelta = platform::chosenPrinter();
    const bool sceltaPdf = !platform::pdfFileOf(scelta).isEmpty();
    stampanteScelta_ = sceltaPdf ? QString() : scelta;
    if (stampanteScelta_.isEmpty()) {
        stampanteScelta_ = currentPrinter().printerName();
        if (!stampanteScelta_.isEmpty() && !sceltaPdf)
            platform::saveChosenPrinter(stampanteScelta_);
    }
    combo1_->clear();
    combo1_->addItems(QPrinterInfo::availablePrinterNames());
    combo1_->setEnabled(combo1_->count() > 0);
    nessunaStampante_->setVisible(combo1_->count() == 0);
    if (combo1_->count() == 0) {
        // No printer installed: paper cannot be chosen, the other outputs still can.
        command3_->setEnabled(false);
        command4_->hide();
        nascondiDimensioni();
        return;
    }
    const int found = combo1_->findText(stampanteScelta_, Qt::MatchFixedString);
    if (found >= 0) {
        selezionaStampante(found);
        return;
    }
    platform::dialogs().message(QStringLiteral("La Stampante: \n") + stampanteScelta_ +
                                    QStringLiteral("\nNON E'DISPONIBILE.\n"),
                                {}, platform::Buttons::Ok, platform::Icon::Critical);
    int current = combo1_->findText(currentPrinter().printerName(), Qt::MatchFixedString);
    selezionaStampante(current >= 0 ? current : 0);
    platform::saveChosenPrinter(stampanteScelta_);
}

void Aprist::selezionaStampante(int index) {
    combo1_->setCurrentIndex(index);
    command4_->show();
    nascondiDimensioni();
    const QString name = combo1_->itemText(index);
    currentPrinter().setPrinterName(name);
    if (!currentPrinter().isValid()) {
        platform::dialogs().message(name + QStringLiteral("\nnon riesco a selezionare la stampante"), {},
                                    platform::Buttons::Ok, platform::Icon::Critical);
        return;
    }
    stampanteScelta_ = name;
    if (printSetting(QStringLiteral("dimensioni"), QStringLiteral("si")) == QStringLiteral("si"))
        mostraDimensioni();
}

void Aprist::nascondiDimensioni() {
    label2_->hide();
    label3_->hide();
    label4_->hide();
}

void Aprist::mostraDimensioni() {
    platform::WaitCursor wait;
    const QPageLayout layout = currentPrinter().pageLayout();
    label3_->setText(paperName(layout.pageSize().id()));
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    QString foglio =
        QStringLiteral("Foglio cm. ") + centimetres(full.width()) + QStringLiteral(" x ") + centimetres(full.height());
    foglio += layout.orientation() == QPageLayout::Portrait ? QStringLiteral("  - Orientamento verticale")
                                                            : QStringLiteral("  - Orientamento orizzontale");
    label2_->setText(foglio);
    const QRectF area = layout.paintRect(QPageLayout::Millimeter);
    label4_->setText(QStringLiteral("Area stamp. cm ") + QLocale().toString(area.width() / 10) + QStringLiteral("x") +
                     QLocale().toString(area.height() / 10));
    command4_->hide();
    label2_->show();
    label3_->show();
    label4_->show();
}

void Aprist::cambiaDimensioni() {
    const QString now = printSetting(QStringLiteral("dimensioni"), QStringLiteral("no"));
    if (now == QStringLiteral("no")) {
        savePrintSetting(QStringLiteral("dimensioni"), QStringLiteral("si"));
        mostraDimensioni();
    } else if (now == QStringLiteral("si")) {
        savePrintSetting(QStringLiteral("dimensioni"), QStringLiteral("no"));
        command4_->show();
        nascondiDimensioni();
    }
}

void Aprist::contextMenuEvent(QContextMenuEvent* e) {
    e->accept();
    cambiaDimensioni();
}

void Aprist::opzioniMail() {
    frame1_->setVisible(invia_->isChecked());
    if (!invia_->isChecked())
        return;
    if (mpuSetting(QStringLiteral("VoreltaMail"), QStringLiteral("1")) == QStringLiteral("1"))
        outlook_->setChecked(true);
    else
        noOutlook_->setChecked(true);
}

void Aprist::annulla() {
    finisci(2);
}

void Aprist::video() {
    nomePdf.clear();
    finisci(6);
}

void Aprist::stampa() {
    platform::saveChosenPrinter(stampanteScelta_);
    nomePdf.clear();
    finisci(7);
}

void Aprist::pdf() {
    saveMpuSetting(QStringLiteral("VoreltaMail"), outlook_->isChecked() ? QStringLiteral("1") : QStringLiteral("-1"));
    QString path;
    if (salvaConNome_->isChecked()) {
        platform::FileRequest r;
        r.filter = QStringLiteral("file acrobat (*.pdf)");
        r.confirmOverwrite = false; // asked below, once
        const qsizetype cut = std::max(nomePdf.lastIndexOf(u'/'), nomePdf.lastIndexOf(u'\\'));
        if (nomePdf.isEmpty()) {
            r.folder = platform::documentsDir();
        } else if (cut >= 0) {
            r.folder = nomePdf.left(cut + 1);
            if (nomeDellaStampa_)
                nomePdf = nomePdf.mid(cut + 1);
        } else if (!nomeDellaStampa_) {
            r.folder = platform::documentsDir();
        }
        // The last PDF's folder, but never its name: that file is another print's.
        r.fileName = nomeDellaStampa_ ? nomePdf : QFileInfo(nuovoPdf(r.folder)).fileName();
        const std::optional<QString> chosen = platform::dialogs().saveFile(r);
        if (!chosen || chosen->isEmpty())
            return;
        const QFileInfo info(*chosen);
        if (info.exists() && info.size() > 0 &&
            platform::dialogs().message(QStringLiteral("Il file ") + *chosen +
                                            QStringLiteral(" esiste già : sostituisco"),
                                        QStringLiteral("esporta pdf"), platform::Buttons::YesNo, platform::Icon::None,
                                        1) != platform::Answer::Yes)
            return;
        path = *chosen;
    } else {
        // Without a folder the PDF goes to the user's documents, never to the root of the file system.
        const QString folder = cartellaPdf_.isEmpty() ? platform::documentsDir() : cartellaPdf_;
        nomePdf = nuovoPdf(folder);
        finisci(8);
        return;
    }
    nomePdf = path;
    // The user agreed to replace the file; one that cannot be replaced (still open in a viewer elsewhere) makes way
    // for a second name.
    if (!QFile::remove(nomePdf) && QFileInfo::exists(nomePdf)) {
        nomePdf = nomePdf.left(nomePdf.indexOf(QStringLiteral(".pdf"))) + QStringLiteral("1.pdf");
        QFile::remove(nomePdf);
    }
    finisci(8);
}

void Aprist::finisci(int scelta) {
    scelta_ = scelta;
    done(scelta);
}

void Aprist::closeEvent(QCloseEvent* e) {
    scelta_ = 2;
    QDialog::closeEvent(e);
}

OutputChoice Aprist::choice() const {
    OutputChoice c;
    c.scelta = scelta_;
    c.nomePdf = nomePdf;
    c.email = invia_->isChecked();
    c.orizzontale = orizzontale_->isChecked();
    if (scelta_ == 7)
        c.stampante = stampanteScelta_;
    return c;
}

} // namespace tamrisk
