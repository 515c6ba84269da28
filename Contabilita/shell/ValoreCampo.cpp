#include "Contabilita/shell/ValoreCampo.h"

#include <QMetaProperty>
#include <QWidget>

namespace shell {

QVariant valoreCampo(const QWidget* campo) {
    if (!campo)
        return {};
    const QMetaProperty p = campo->metaObject()->userProperty();
    return p.isValid() ? p.read(campo) : QVariant();
}

bool impostaValoreCampo(QWidget* campo, const QVariant& valore) {
    if (!campo)
        return false;
    const QMetaProperty p = campo->metaObject()->userProperty();
    if (!p.isValid() || !p.isWritable())
        return false;
    // A Null value reaches a text field as the empty text, as the look-up field stores it.
    if (!valore.isValid() && p.metaType() == QMetaType::fromType<QString>())
        return p.write(campo, QString());
    return p.write(campo, valore);
}

} // namespace shell
