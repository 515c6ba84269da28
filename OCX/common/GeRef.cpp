/*
 * Forwards each request to the services object by member name through Qt's meta-object system. The
 * pointer is a QPointer, so after the object is destroyed the calls take the branch for no object.
 * A member that cannot be invoked ends in std::logic_error from richiesto.
 */
#include "GeRef.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QVariant>
#include <QWidget>
#include <stdexcept>

namespace brelano {

namespace {

// A member the object must have: a missing one is a fault of the program, not of the user.
void richiesto(bool ok, const char* membro) {
    if (!ok)
        throw std::logic_error(std::string("servizi globali senza ") + membro);
}

} // namespace

// Unlike the invoked members, a missing property does not throw: it reads as an invalid variant
// and gives an empty text.
QString GeRef::DirDitta() const {
    return ge_ ? ge_->property("DirDitta").toString() : QString();
}

QString GeRef::GetDirIni() const {
    QString r;
    if (ge_)
        richiesto(QMetaObject::invokeMethod(ge_.data(), "GetDirIni", Q_RETURN_ARG(QString, r)), "GetDirIni");
    return r;
}

bool GeRef::EsisteFile(const QString& percorso, bool msg) const {
    // Without the object the disk is asked directly and msg has no effect.
    if (!ge_)
        return QFileInfo(percorso).isFile();
    bool r = false;
    richiesto(QMetaObject::invokeMethod(ge_.data(), "EsisteFile", Q_RETURN_ARG(bool, r), Q_ARG(QString, percorso),
                                        Q_ARG(bool, msg)),
              "EsisteFile");
    return r;
}

bool GeRef::CreaCartella(const QString& nome, bool segnalaSeGiaEsistente) const {
    bool r = false;
    if (ge_)
        richiesto(QMetaObject::invokeMethod(ge_.data(), "CreaCartella", Q_RETURN_ARG(bool, r), Q_ARG(QString, nome),
                                            Q_ARG(bool, segnalaSeGiaEsistente)),
                  "CreaCartella");
    return r;
}

void GeRef::OpenFileForModify(QWidget* frm, const QString& file) const {
    // Members are matched by argument types too, so a changed signature makes this throw.
    if (ge_)
        richiesto(QMetaObject::invokeMethod(ge_.data(), "OpenFileForModify", Q_ARG(QWidget*, frm),
                                            Q_ARG(QString, file), Q_ARG(QString, QString()),
                                            Q_ARG(QString, QString())),
                  "OpenFileForModify");
}

} // namespace brelano
