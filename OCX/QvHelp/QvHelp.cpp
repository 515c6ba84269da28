#include "QvHelp.h"

#include "QvHelpFrm.h"

#include "platform/Dialogs.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStyle>

namespace brelano {

namespace {
QString& cartellaImpostata() {
    static QString c;
    return c;
}
} // namespace

ChiaviHelp chiaviHelp(const QString& cartella, const QString& tag, const QString& finestra, const QString& icona,
                      bool conGe) {
    ChiaviHelp k;
    k.fileKey = tag.isEmpty() ? finestra + u'-' + icona : tag;
    k.tableKey = conGe ? finestra + u'/' + icona : tag;
    k.tagMancante = !conGe && tag.isEmpty();
    k.pdf = cartella + QStringLiteral("/QvHelpPdf/") + k.fileKey + QStringLiteral(".pdf");
    k.word = cartella + QStringLiteral("/QvHelpWord/") + k.fileKey + QStringLiteral(".doc");
    return k;
}

bool manutenzioneHelp() {
    return platform::Settings::get(QStringLiteral("vorelta"), QStringLiteral("QvHelp"),
                                   QStringLiteral("Manutenzione")) == u"1";
}

QvHelp::QvHelp(QWidget* parent) : QLabel(parent) {
    setToolTip(QStringLiteral("Clicca per istruzioni"));
    setCursor(Qt::WhatsThisCursor);
    setFocusPolicy(Qt::TabFocus);
    setTipo(Medio);
}

void QvHelp::setTipo(int t) {
    if (t < Medio || t > Grande)
        return;
    tipo_ = Tipi(t);
    static const QSize dimensioni[] = {{22, 22}, {19, 15}, {32, 32}};
    const QSize d = dimensioni[t];
    setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(d));
    setFixedSize(d);
}

void QvHelp::setCartellaProgramma(const QString& cartella) {
    cartellaImpostata() = cartella;
}

QString QvHelp::cartellaProgramma() {
    return cartellaImpostata().isEmpty() ? QCoreApplication::applicationDirPath() : cartellaImpostata();
}

ChiaviHelp QvHelp::chiavi() const {
    // Inside the workspace window() is the main window: the host is the window it was given.
    const QWidget* w = Frm ? Frm.data() : window();
    return chiaviHelp(cartellaProgramma(), Tag, w ? w->objectName() : QString(), objectName(), !ge.isNull());
}

void QvHelp::Image1_Click() {
    const ChiaviHelp k = chiavi();
    if (k.tagMancante)
        platform::dialogs().message(QStringLiteral("Manca TAG in QvHelpOCX su ") + objectName());
    QvHelpFrm frm(ge, k, Frm ? Frm.data() : window());
    frm.Init();
    frm.exec();
}

void QvHelp::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    Image1_Click();
}

void QvHelp::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        Image1_Click();
    else
        QLabel::keyPressEvent(e);
}

} // namespace brelano
