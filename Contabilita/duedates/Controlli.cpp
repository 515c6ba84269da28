#include "Contabilita/duedates/Controlli.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"

#include <QPushButton>

namespace duedates {

QPushButton* nuovoPulsante(QWidget* parent, const char* nome, const QString& caption) {
    auto* p = new QPushButton(caption, parent);
    p->setObjectName(QString::fromLatin1(nome));
    return p;
}

IDati* nuovoCampo(QWidget* parent, const char* nome, const QString& caption, int tipo, int lunghezza) {
    auto* f = new IDati(parent, QString::fromLatin1(nome));
    f->setCaption(caption);
    f->setTipo(tipo);
    if (lunghezza > 0)
        f->setMaxLength(lunghezza);
    return f;
}

Rt* nuovaRicerca(QWidget* parent, const char* nome, const QString& caption, const QString& sorgente,
                 const QString& descr1) {
    auto* f = new Rt(parent, QString::fromLatin1(nome));
    f->setCaption(caption);
    f->setRecordSource(sorgente);
    f->setCampoRicerca(QStringLiteral("Cod"));
    if (!descr1.isEmpty())
        f->setDescr1(descr1);
    f->setRicercaImmediata(true);
    return f;
}

void caricaLista(Grid& griglia, Mdb& db, const QString& sql, const QVariantList& parametri) {
    griglia.setRecordSource(sql, parametri);
    griglia.setRs(db.OpenRecordSet(sql, parametri, true));
    griglia.Refresh(false);
}

} // namespace duedates
