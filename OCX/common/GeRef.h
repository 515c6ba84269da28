#pragma once
// The global services object as the controls are handed it: a QObject whose members are called by name, so the
// control library does not link the library that defines it. Without an object every call answers as the object
// would for nothing found.

#include <QPointer>
#include <QString>

class QObject;
class QWidget;

namespace brelano {

class GeRef {
public:
    GeRef() = default;
    explicit GeRef(QObject* ge) : ge_(ge) {}

    QObject* object() const { return ge_; }
    bool isNull() const { return ge_.isNull(); }

    QString DirDitta() const;
    QString GetDirIni() const;
    bool EsisteFile(const QString& percorso, bool msg = false) const;
    bool CreaCartella(const QString& nome, bool segnalaSeGiaEsistente = false) const;
    void OpenFileForModify(QWidget* frm, const QString& file) const;

private:
    QPointer<QObject> ge_;
};

} // namespace brelano
