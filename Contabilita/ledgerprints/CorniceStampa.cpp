/*
 * Shared groundwork for the ledger prints: date texts, the period and sums of the journal, pages
 * filled from a layout template, and the window controls that choose the graphic print. A template
 * page starts with apri; after that each page break goes through nuovaPagina, which redraws the
 * heading, and rows are placed at the current y. The choice of print and its left margin are kept
 * in the "config" section under the window's object name, so they can be read back with or without
 * the window.
 */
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

// Takes the first and last Dt found in Articoli for the year. A missing or invalid date becomes
// Globale::Dt010180(), which dataCampo turns back into a null date.
Periodo periodoAnno(Globale& ge, Mdb& db, int anno) {
    const auto data = [](const QVariant& v) {
        const QDate d = v.toDate();
        return d.isValid() ? d : Globale::Dt010180();
    };
    return {data(ge.PrimoValore(db, QStringLiteral("Articoli"), QStringLiteral("Dt"), QStringLiteral("Anno"), anno)),
            data(ge.UltimoValore(db, QStringLiteral("Articoli"), QStringLiteral("Dt"), QStringLiteral("Anno"), anno))};
}

// A real date equal to the placeholder also comes out null.
QDate dataCampo(const QDate& d) {
    return d == Globale::Dt010180() ? QDate() : d;
}

SommePeriodo::SommePeriodo(Globale& ge, Mdb& db, SelezionePeriodo p) : bg_(ge), db_(db), p_(std::move(p)) {}

// With annoObbligatorio set, year 0 gives empty sums without touching the database.
// LeggeSommatorie takes conto before cfp, the reverse of the order here.
Somme SommePeriodo::leggi(const QString& cfp, const QString& conto) {
    Somme s;
    if (p_.annoObbligatorio && p_.anno == 0)
        return s;
    bg_.LeggeSommatorie(db_, true, false, conto, cfp, p_.causaleEsclusa, p_.anno, p_.da, p_.aa, s.apertura, s.dare,
                        s.avere);
    return s;
}

QString notaApertura(Globale& ge, Mdb& db) {
    return ledger::Creamov(ge).TestSaldiApertura(db);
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

// The template is read first, so on failure mpu's page settings are still untouched and the caller
// can stop there.
bool PaginaModello::apri(const QString& nome, int xTar, double margine) {
    if (!mpu.Modello_LeggeFileTxt(ge_.DirIni + QStringLiteral("/Ini/Kj") + nome + QStringLiteral(".mod")))
        return false;
    // The page number is written by intestazioneComune in the template's own Pag field.
    mpu.setNumerazionePagine(false);
    mpu.Apri(xTar + margine, 0);
    mpu.setMargineInferiore(0);
    return true;
}

void PaginaModello::intestazioneComune(const QString& ditta, int anno, bool identita) {
    mpu.Modello_StImmaginiCornici(false);
    campoFisso(QStringLiteral("DITTA"), ditta);
    campoFisso(QStringLiteral("ANNO"), QString::number(anno));
    campoFisso(QStringLiteral("DATASTAMPA"), dataOraStampa());
    // Incremented before printing, so a count of 0 prints 1; call the heading once per page or the
    // numbers skip.
    campoFisso(QStringLiteral("Pag"), QString::number(++pagina));
    if (identita)
        this->identita();
}

void PaginaModello::identita() {
    const auto ini = [this](const char* k) {
        return ge_.readinifile(QStringLiteral("config"), QString::fromLatin1(k), ge_.dbx);
    };
    campoFisso(QStringLiteral("RagSoc1_2"), ini("RagSoc1") + u' ' + ini("RagSoc2"));
    campoFisso(QStringLiteral("Indirizzo_localita"), ini("Indirizzo") + u' ' + ini("Localita"));
    campoFisso(QStringLiteral("PIVA"), ini("Piva"));
    campoFisso(QStringLiteral("CODFISC"), ini("CodFisc"));
}

void PaginaModello::nuovaPagina() {
    mpu.NewPage();
    intestazione();
}

// Breaks the page unless one more line fits above the bottom limit: with R_yFine 280 and a line of
// 5, y 275 stays and y 276 moves on. The notice goes at the current y, so it must be written
// before nuovaPagina.
void PaginaModello::controllaSeguePagina(bool scritta) {
    if (y <= mpu.R_yFine() - mpu.R_Interlinea())
        return;
    if (scritta)
        campo(QStringLiteral("R_DESCRIZIONE"), QStringLiteral("segue su pagina successiva"));
    nuovaPagina();
}

void PaginaModello::campo(const QString& nome, const QVariant& valore) {
    mpu.Modello_StCampo(nome, valore, y);
}

// Offset 0 leaves the field where the template puts it, whatever row the print has reached.
void PaginaModello::campoFisso(const QString& nome, const QVariant& valore) {
    mpu.Modello_StCampo(nome, valore, 0);
}

void PaginaModello::regola(double x1, double yLinea, double x2, double spessore) {
    mpu.Linea(x1, yLinea, x2, yLinea, QString(), 0, spessore, 2);
}

double PaginaModello::passo() const {
    return mpu.R_Interlinea();
}

// The object name is read here once as the settings key, so the window must be named beforehand.
// The handlers below capture this object, which must therefore live as long as the window can
// signal.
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
    // Saved on leaving the field, under the key plus "_XTar"; text that is not a number is stored
    // as 0.
    QObject::connect(XTar, &IDati::LostFocus, finestra, [this] {
        ge_.WritePrivateProfileStringx(QStringLiteral("config"), chiave_ + QStringLiteral("_XTar"),
                                       QString::number(xTar()), ge_.dbx);
    });
}

void CorniceGrafica::Carica() {
    // A company that never chose gets the graphic print.
    StGrafico->setChecked(ledger::Creamov(ge_).LeggeFlagConfig(chiave_) != 0);
    XTar->setValue(margine(ge_, chiave_));
}

bool CorniceGrafica::grafico() const {
    return StGrafico->isChecked();
}

int CorniceGrafica::xTar() const {
    return XTar->Value().toInt();
}

// Only "0", spaces aside, turns the graphic print off; an empty setting counts as on.
bool CorniceGrafica::scelta(Globale& ge, const QString& finestra) {
    return ge.readinifile(QStringLiteral("config"), finestra, ge.dbx).trimmed() != u"0";
}

// An empty or non-numeric setting gives a margin of 0.
int CorniceGrafica::margine(Globale& ge, const QString& finestra) {
    return ge.readinifile(QStringLiteral("config"), finestra + QStringLiteral("_XTar"), ge.dbx).toInt();
}

} // namespace ledgerprints
