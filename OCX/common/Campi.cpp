/*
 * Acts on field controls through Qt's property system alone, so neither function needs to know a
 * control's class.
 */
#include "OCX/common/Campi.h"

#include <QMetaProperty>
#include <QWidget>

#include <algorithm>

namespace brelano {

void ordinaTabIndex(QWidget* Frm) {
    QList<QWidget*> campi;
    for (QWidget* w : Frm->findChildren<QWidget*>())
        if (w->property("TabIndex").isValid())
            campi << w;
    // The sort must be stable, or fields sharing a TabIndex could swap places.
    std::stable_sort(campi.begin(), campi.end(), [](QWidget* a, QWidget* b) {
        return a->property("TabIndex").toInt() < b->property("TabIndex").toInt();
    });
    for (qsizetype i = 1; i < campi.size(); ++i)
        QWidget::setTabOrder(campi[i - 1], campi[i]);
}

void copiaProprieta(const QObject& da, QObject& a) {
    const QMetaObject* mo = da.metaObject();
    Q_ASSERT(mo == a.metaObject());
    // Starting after QWidget's own properties leaves out inherited ones such as the object name,
    // geometry and visibility, so the copy keeps its own name.
    for (int i = QWidget::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (p.isWritable() && qstrcmp(p.name(), "Value") != 0)
            p.write(&a, p.read(&da));
    }
    const auto* wDa = qobject_cast<const QWidget*>(&da);
    auto* wA = qobject_cast<QWidget*>(&a);
    if (wDa && wA) {
        wA->setEnabled(wDa->isEnabled());
        wA->resize(wDa->size());
    }
}

} // namespace brelano
