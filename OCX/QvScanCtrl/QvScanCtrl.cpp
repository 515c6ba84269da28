/*
 * Binds a small clickable button to one record and moves that record's PDF between the archive
 * folder and a scratch work copy. Init() comes first: it sets the key from which both paths are
 * built and copies the archive file out. The window opened by apriArchivio() works through this
 * control, and ScannerSalvaImmagine() writes the copy back. eliminatoDallUtente_ joins the two
 * ends by telling a deletion made by the user from a copy that was never there.
 */
#include "QvScanCtrl.h"

#include "InitScan.h"

#include "Corvasto/MEngine.h"
#include "platform/Dialogs.h"
#include "platform/RegularFile.h"
#include "platform/pdf/PdfDocument.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace brelano {

namespace {

// The type becomes a folder name and part of the work copy's name, so separators and ".." are
// refused: "Fatture" passes, "../x" and "." do not.
bool tipoValido(const QString& t) {
    return !t.contains(u'/') && !t.contains(u'\\') && !t.contains(QStringLiteral("..")) && t != u".";
}

} // namespace

QvScanCtrl::QvScanCtrl(QWidget* parent) : QWidget(parent) {
    setFixedSize(36, 45); // "allega" whole at 8 points, with its border
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    const QString suggerimento = QStringLiteral("Acquisizione e archiviazione documento da scanner");
    setToolTip(suggerimento);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    Visto = new QLabel(QString(QChar(0x2714)), this);
    Visto->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Visto->setAlignment(Qt::AlignRight);
    Visto->hide();
    auto* allega = new QLabel(QStringLiteral("allega"), this);
    auto* doc = new QLabel(QStringLiteral("doc"), this);
    for (QLabel* t : {allega, doc}) {
        t->setAlignment(Qt::AlignCenter);
        t->setStyleSheet(QStringLiteral("color: rgb(64, 0, 0); font-size: 8pt;"));
    }
    l->addWidget(Visto);
    l->addStretch();
    l->addWidget(allega);
    l->addWidget(doc);
    setStyleSheet(QStringLiteral("brelano--QvScanCtrl { border: 1px solid gray; background: white; }"));
    // Without this attribute a QWidget subclass does not draw the border and background of its
    // style sheet.
    setAttribute(Qt::WA_StyledBackground);
}

bool QvScanCtrl::Init(QObject* GeX, const QString& TipoX, int AnnoX, int IDx) {
    NuovaImmagine = false;
    MsgSalvato.clear();
    eliminatoDallUtente_ = false;
    if (!tipoValido(TipoX)) {
        ge = GeRef();
        Visto->hide();
        platform::dialogs().message(QStringLiteral("tipo di archivio non valido: %1").arg(TipoX));
        return false;
    }
    ge = GeRef(GeX);
    Tipo = TipoX;
    Anno = AnnoX;
    ID = IDx;
    NomeImmagineTmp =
        MEngine::scratchPath(QStringLiteral("DocVorelta%1-%2-%3.pdf").arg(Tipo).arg(qMax(Anno, 0)).arg(ID));
    // A copy left from an earlier binding would otherwise pass for this record's document when the
    // record has no archive file.
    QFile::remove(NomeImmagineTmp);
    const QString archivio = ScannerNomeImmagine();
    if (ge.EsisteFile(archivio, false)) {
        Visto->show();
        if (const QString e = platform::copyFile(archivio, NomeImmagineTmp, platform::cap::Document); !e.isEmpty())
            platform::dialogs().message(
                QStringLiteral("Impossibile preparare la copia di lavoro del documento allegato:\n%1\n%2")
                    .arg(archivio, e),
                QStringLiteral("Tesmora"), platform::Buttons::Ok, platform::Icon::Exclamation);
    } else {
        Visto->hide();
    }
    return false;
}

// Type "Fatture", year 2024 and ID 7 give Tesmora/Fatture/2024/7.pdf under the company folder;
// with a year of 0 or less the year folder drops out: Tesmora/Fatture/7.pdf.
QString QvScanCtrl::ScannerNomeImmagine() const {
    QString p = ge.DirDitta() + QStringLiteral("/Tesmora/") + Tipo + u'/';
    if (Anno > 0)
        p += QString::number(Anno) + u'/';
    return p + QString::number(ID) + QStringLiteral(".pdf");
}

void QvScanCtrl::ScannerEliminaImmagineTMP() {
    QFile::remove(NomeImmagineTmp);
    eliminatoDallUtente_ = true;
}

// Acts on the archive at once, without waiting for a save, and leaves the work copy alone.
void QvScanCtrl::ScannerEliminaImmagine() {
    if (legato())
        QFile::remove(ScannerNomeImmagine());
}

bool QvScanCtrl::ScannerSalvaImmagine(const QString& Titolo, const QString& Autore, const QString& Oggetto,
                                      const QString& ParoleChiave) {
    if (!legato())
        return false;
    // The work copy is checked before the flag, so a document deleted and then attached again is
    // saved, not removed.
    if (!ge.EsisteFile(NomeImmagineTmp, false)) {
        if (eliminatoDallUtente_)
            QFile::remove(ScannerNomeImmagine());
        return false;
    }
    const QString tesmora = ge.DirDitta() + QStringLiteral("/Tesmora");
    ge.CreaCartella(tesmora, false);
    ge.CreaCartella(tesmora + u'/' + Tipo, false);
    if (Anno > 0)
        ge.CreaCartella(tesmora + u'/' + Tipo + u'/' + QString::number(Anno), false);
    platform::PdfDocument QP;
    // Thrown before save(), so the archive file keeps its content. Callers learn of the failure
    // only from the exception: the return value is false on every path.
    if (QP.load(NomeImmagineTmp) == 0)
        throw std::runtime_error(
            QStringLiteral("il documento allegato %1 non è un PDF leggibile").arg(NomeImmagineTmp).toStdString());
    QP.setInfo(platform::PdfDocument::Author, Autore);
    QP.setInfo(platform::PdfDocument::Title, Titolo);
    QP.setInfo(platform::PdfDocument::Subject, Oggetto);
    QP.setInfo(platform::PdfDocument::Keywords, ParoleChiave);
    QP.save(ScannerNomeImmagine()); // replaces the archive only once the whole file is written
    eliminatoDallUtente_ = false;
    return false;
}

void QvScanCtrl::VistoX(bool Visibile) {
    Visto->setVisible(Visibile);
}

// isHidden() reads the mark's own state; isVisible() would also be false whenever the window
// around it is not shown.
bool QvScanCtrl::visto() const {
    return !Visto->isHidden();
}

void QvScanCtrl::apriArchivio() {
    if (!legato())
        return;
    InitScan w(this, window());
    w.PagDaVisual = 1;
    w.Aggiorna();
    w.exec();
}

void QvScanCtrl::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    apriArchivio();
}

void QvScanCtrl::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        apriArchivio();
    else
        QWidget::keyPressEvent(e);
}

} // namespace brelano
