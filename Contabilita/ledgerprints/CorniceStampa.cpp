#include "Contabilita/ledgerprints/CorniceStampa.h"

#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/shell/Campi.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace ledgerprints {

QString dataBreve(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString();
}

QString dataOraStampa() {
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm"));
}

Periodo periodoAnno(Globale& ge, Mdb& db, int anno) {
    const auto data = [](const QVariant& v) {
        const QDate d = v.toDate();
        return d.isValid() ? d : Globale::Dt010180();
    };
    return {data(ge.PrimoValore(db, QStringLiteral("Articoli"), QStringLiteral("Dt"), QStringLiteral("Anno"), anno)),
            data(ge.UltimoValore(db, QStringLiteral("Articoli"), QStringLiteral("Dt"), QStringLiteral("Anno"), anno))};
}

QDate dataCampo(const QDate& d) {
    return d == Globale::Dt010180() ? QDate() : d;
}

SommePeriodo::SommePeriodo(Globale& ge, Mdb& db, SelezionePeriodo p) : bg_(ge), db_(db), p_(std::move(p)) {}

Somme SommePeriodo::leggi(const QString& cfp, const QString& conto) {
    Somme s;
    if (p_.annoObbligatorio && p_.anno == 0)
        return s;
    bg_.LeggeSommatorie(db_, true, false, conto, cfp, p_.causaleEsclusa, p_.anno, p_.da, p_.aa, s.apertura, s.dare,
                        s.avere);
    return s;
}

std::optional<bool> sceltaUscita(Mpu& mpu, PrintHost& host, bool grafico) {
    if (!mpu.ConfermaStampa(false, &host, false, false, false))
        return std::nullopt;
    return grafico && !mpu.SuVideo();
}

QString notaApertura(Globale& ge, Mdb& db) {
    return Creamov(ge).TestSaldiApertura(db);
}

QRadioButton* nuovaOpzione(QWidget* parent, QLayout* l, const char* nome, const QString& caption) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(nome));
    l->addWidget(r);
    return r;
}

QString descrizioneCampo(const Rt* campo) {
    return campo->Descrizione() ? campo->Descrizione()->text() : QString();
}

CorniceGrafica::CorniceGrafica(Globale& ge, QWidget* finestra) : ge_(ge), chiave_(finestra->objectName()) {
    FrameStGrafico = new QGroupBox(finestra);
    FrameStGrafico->setObjectName(QStringLiteral("FrameStGrafico"));
    StGrafico = new QCheckBox(QStringLiteral("Stampa in formato grafico"), FrameStGrafico);
    StGrafico->setObjectName(QStringLiteral("StGrafico"));
    XTar = shell::nuovoCampo(FrameStGrafico, QStringLiteral("XTar"), QStringLiteral("margine sx"), 13);
    auto* l = new QHBoxLayout(FrameStGrafico);
    l->addWidget(StGrafico);
    l->addWidget(XTar);
    // Only the user's click is kept: a value set by the program (a preset, a caller filling the window) is not.
    QObject::connect(StGrafico, &QCheckBox::clicked, finestra, [this](bool on) {
        ge_.WritePrivateProfileStringx(QStringLiteral("config"), chiave_,
                                       on ? QStringLiteral("1") : QStringLiteral("0"), ge_.dbx);
    });
    QObject::connect(XTar, &IDati::LostFocus, finestra, [this] {
        ge_.WritePrivateProfileStringx(QStringLiteral("config"), chiave_ + QStringLiteral("_XTar"),
                                       QString::number(xTar()), ge_.dbx);
    });
}

void CorniceGrafica::Carica() {
    // A company that never chose gets the graphic print.
    StGrafico->setChecked(Creamov(ge_).LeggeFlagConfig(chiave_) != 0);
    XTar->setValue(ge_.readinifile(QStringLiteral("config"), chiave_ + QStringLiteral("_XTar"), ge_.dbx).toInt());
}

bool CorniceGrafica::grafico() const {
    return StGrafico->isChecked();
}

int CorniceGrafica::xTar() const {
    return XTar->Value().toInt();
}

} // namespace ledgerprints
