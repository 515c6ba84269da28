/*
 * Finds and drives the FattureCli window through Globale and the object names of its child
 * widgets, so nothing here depends on that window's own class. apreDocumento does not ask about a
 * document already open there; that question belongs to documentoLasciato.
 */
#include "Contabilita/windows/ApreDocumento.h"

#include "Globale/Globale.h"

#include <QMetaObject>
#include <QTabWidget>
#include <QWidget>

namespace windows {

namespace {
const QString kFinestra = QStringLiteral("FattureCli");
}

bool documentoLasciato(Globale& ge) {
    QWidget* aperta = ge.FormAperta(kFinestra);
    // No open window means nothing to give up, so the caller may go on.
    if (!aperta)
        return true;
    // A true answer means the document stays, so the window is left as it is.
    if (ge.DocAperto(aperta->findChild<QWidget*>(QStringLiteral("SSTab2")),
                     aperta->findChild<QTabWidget*>(QStringLiteral("SSTab1")), aperta->windowTitle(), {}))
        return false;
    aperta->parentWidget() ? aperta->parentWidget()->close() : aperta->close();
    return true;
}

QWidget* apreDocumento(Globale& ge, const QString& tipo, const QVariant& numero, int help, int diritti) {
    if (!ge.FormRegistrata(kFinestra))
        return nullptr;
    QWidget* documenti = ge.ApreForm(kFinestra, help, {}, diritti);
    if (!documenti)
        return nullptr;
    if (auto* sstab1 = documenti->findChild<QTabWidget*>(QStringLiteral("SSTab1")))
        sstab1->setCurrentIndex(0);
    if (auto* xTipoDoc = documenti->findChild<QWidget*>(QStringLiteral("xTipoDoc"))) {
        xTipoDoc->setFocus();
        xTipoDoc->setProperty("Value", tipo);
    }
    if (auto* rt1 = documenti->findChild<QWidget*>(QStringLiteral("Rt1"))) {
        rt1->setFocus();
        rt1->setProperty("Value", numero);
    }
    // Checked by exact signature first: a window without this method is still returned, with its
    // fields filled but no opening triggered.
    if (documenti->metaObject()->indexOfMethod("Apri_Click()") >= 0)
        QMetaObject::invokeMethod(documenti, "Apri_Click");
    documenti->setFocus();
    return documenti;
}

} // namespace windows
