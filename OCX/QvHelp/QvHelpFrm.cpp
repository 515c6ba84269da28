#include "QvHelpFrm.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/WaitCursor.h"
#include "platform/pdf/PdfDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace brelano {

QvHelpFrm::QvHelpFrm(GeRef ge_, ChiaviHelp chiavi, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ge(std::move(ge_)), chiavi_(std::move(chiavi)) {
    setWindowTitle(QStringLiteral("help contestuale"));
    setModal(true);
    resize(620, 400);
    setStyleSheet(QStringLiteral("brelano--QvHelpFrm { background: rgb(255, 255, 192); }"));
    setAttribute(Qt::WA_StyledBackground);

    auto* strip = new QWidget(this);
    strip->setStyleSheet(QStringLiteral("background: rgb(0, 0, 128); color: white;"));
    auto* titolo = new QLabel(QStringLiteral("<b>help contestuale</b>"), strip);
    auto* suggerimento = new QLabel(QStringLiteral("per spostare questa finestra tieni premuto il mouse"), strip);
    QFont piccolo = suggerimento->font();
    piccolo.setPointSizeF(piccolo.pointSizeF() * 0.8);
    suggerimento->setFont(piccolo);
    auto* chiudi = new QPushButton(QStringLiteral("&Chiudi"), strip);
    chiudi->setObjectName(QStringLiteral("Chiudi"));
    auto* ls = new QHBoxLayout(strip);
    ls->addWidget(titolo);
    ls->addWidget(suggerimento, 1);
    ls->addWidget(chiudi);
    for (QWidget* w : {static_cast<QWidget*>(strip), static_cast<QWidget*>(titolo),
                       static_cast<QWidget*>(suggerimento)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents, w != strip);

    Picture1 = new QScrollArea(this);
    Picture1->setBackgroundRole(QPalette::Base);
    Picture1->verticalScrollBar()->setSingleStep(12);
    auto* foglio = new QWidget;
    fogli_ = new QVBoxLayout(foglio);
    fogli_->setSpacing(8);
    Picture1->setWidget(foglio);
    Picture1->setWidgetResizable(true);

    Text1 = new QPlainTextEdit(this);
    Text1->setReadOnly(true);
    Text1->setStyleSheet(QStringLiteral("background: white; color: blue;"));
    Text1->hide();

    Frame1 = new QGroupBox(QStringLiteral("Frame non visibile agli utenti"), this);
    auto* salva = new QPushButton(QStringLiteral("SalvaVecchio"), Frame1);
    auto* word = new QPushButton(QStringLiteral("ApriWord"), Frame1);
    auto* elimina = new QPushButton(QStringLiteral("EliminaWordPdf"), Frame1);
    auto* lf = new QHBoxLayout(Frame1);
    lf->addWidget(new QLabel(chiavi_.pdf, Frame1), 1);
    lf->addWidget(salva);
    lf->addWidget(word);
    lf->addWidget(elimina);
    Frame1->hide();

    auto* l = new QVBoxLayout(this);
    l->addWidget(strip);
    l->addWidget(Picture1, 1);
    l->addWidget(Text1);
    l->addWidget(Frame1);

    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    connect(salva, &QPushButton::clicked, this, &QvHelpFrm::SalvaVecchio_Click);
    connect(word, &QPushButton::clicked, this, &QvHelpFrm::ApriWord_Click);
    connect(elimina, &QPushButton::clicked, this, &QvHelpFrm::EliminaWordPdf_Click);
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { modificato_ = true; });
}

void QvHelpFrm::Init() {
    caricaDescrizione();
    caricaPagine();
}

QString QvHelpFrm::dbHelp() const {
    return platform::findPath(ge.GetDirIni() + QStringLiteral("/Contabilita/Ini/Lic.mdb"));
}

void QvHelpFrm::caricaDescrizione() {
    Text1->clear();
    if (!ge.isNull()) {
        MEngine e;
        auto db = e.OpenDatabase(dbHelp());
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM QvHelp WHERE Cod = ?"), {chiavi_.tableKey});
        if (!rs->Eof())
            Text1->setPlainText(rs->mFields().Item(QStringLiteral("Descr")).Value().toString());
        rs->mClose();
        db->mClose();
    }
    Text1->setReadOnly(!manutenzioneHelp());
    modificato_ = false;
    Frame1->hide();
    Text1->hide();
}

void QvHelpFrm::caricaPagine() {
    platform::WaitCursor attesa;
    while (QLayoutItem* it = fogli_->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    pagine_ = 0;
    platform::PdfDocument doc;
    if (!QFileInfo(chiavi_.pdf).isFile() || doc.load(chiavi_.pdf) == 0) {
        fogli_->addWidget(new QLabel(QStringLiteral("Non ci sono istruzioni per questa finestra."), this));
        return;
    }
    doc.setJpegQuality(90);
    const QStringList file =
        doc.renderPages(100, 1, doc.pageCount(), 1, MEngine::scratchPath(QStringLiteral("tmpX.jpg")));
    for (const QString& f : file) {
        auto* pagina = new QLabel;
        pagina->setPixmap(QPixmap(f));
        pagina->setAlignment(Qt::AlignHCenter);
        fogli_->addWidget(pagina);
        QFile::remove(f);
        ++pagine_;
    }
    fogli_->addStretch();
    Picture1->verticalScrollBar()->setValue(0);
}

void QvHelpFrm::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    QPainterPath p;
    p.addRoundedRect(rect(), 12, 12);
    setMask(QRegion(p.toFillPolygon().toPolygon()));
}

void QvHelpFrm::mousePressEvent(QMouseEvent* e) {
    presa_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(e);
}

void QvHelpFrm::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton)
        move(e->globalPosition().toPoint() - presa_);
    QDialog::mouseMoveEvent(e);
}

void QvHelpFrm::contextMenuEvent(QContextMenuEvent* e) {
    if (manutenzioneHelp())
        mostraManutenzione(Frame1->isHidden());
    QDialog::contextMenuEvent(e);
}

void QvHelpFrm::mostraManutenzione(bool si) {
    Frame1->setVisible(si);
    Text1->setVisible(si);
}

void QvHelpFrm::SalvaVecchio_Click() {
    if (!modificato_ || !manutenzioneHelp() || ge.isNull())
        return;
    if (platform::dialogs().message(QStringLiteral("salvo"), {}, platform::Buttons::YesNo, platform::Icon::Question,
                                    1) != platform::Answer::Yes)
        return;
    MEngine e;
    auto db = e.OpenDatabase(dbHelp());
    const QString testo = Text1->toPlainText();
    if (testo.isEmpty()) {
        db->Execute(QStringLiteral("DELETE FROM QvHelp WHERE Cod = ?"), {chiavi_.tableKey});
        db->mClose();
        platform::dialogs().message(QStringLiteral("eliminato"));
    } else {
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM QvHelp WHERE Cod = ?"), {chiavi_.tableKey});
        if (rs->Eof()) {
            rs->AddNew();
            rs->mFields().Item(QStringLiteral("Cod")).setValue(chiavi_.tableKey);
        } else {
            rs->Edit();
        }
        rs->mFields().Item(QStringLiteral("Descr")).setValue(testo);
        rs->Update();
        rs->mClose();
        db->mClose();
    }
    modificato_ = false;
}

void QvHelpFrm::ApriWord_Click() {
    if (!QFileInfo(chiavi_.word).isFile()) {
        const QString vuoto = QFileInfo(chiavi_.word).absolutePath() + QStringLiteral("/vuoto.doc");
        if (!QFile::copy(vuoto, chiavi_.word)) {
            platform::dialogs().message(QStringLiteral("file mancante: %1").arg(vuoto));
            return;
        }
    }
    ge.OpenFileForModify(this, chiavi_.word);
}

void QvHelpFrm::EliminaWordPdf_Click() {
    if (platform::dialogs().message(QStringLiteral("Conferma eliminazione"), {}, platform::Buttons::YesNo,
                                    platform::Icon::Question) != platform::Answer::Yes)
        return;
    QFile::remove(chiavi_.word);
    QFile::remove(chiavi_.pdf);
}

} // namespace brelano
