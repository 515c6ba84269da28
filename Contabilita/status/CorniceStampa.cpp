#include "Contabilita/status/CorniceStampa.h"

#include "Contabilita/duedates/StampaScadenzePerData.h"
#include "Contabilita/shell/FileCartella.h"
#include "Contabilita/status/FiltroProdotti.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"

#include <QDate>
#include <algorithm>

namespace status {

CorniceStampa::CorniceStampa(Globale& ge, Mpu& job, double passoRighe, std::function<void()> testata)
    : ge_(ge), job_(job), passoRighe_(passoRighe), testata_(std::move(testata)) {}

bool CorniceStampa::apri(const QString& nome, const QString& indicePdf) {
    const QString file = shell::FileNellaCartella(ge_.DirIni + QStringLiteral("/Ini"), nome);
    if (file.isEmpty() || !job_.Modello_LeggeFileTxt(file))
        return false;
    job_.setNumerazionePagine(false);
    job_.Apri(10, 0);
    job_.setMargineInferiore(0);
    job_.PdfIndice(indicePdf, true);
    intestazione();
    return true;
}

void CorniceStampa::intestazione() {
    ++pagina_;
    job_.Modello_StCampo(QStringLiteral("Pag"), pagina_);
    job_.Modello_StImmaginiCornici();
    job_.Modello_StCampo(QStringLiteral("DITTA"), ge_.DittaCorrente);
    job_.Modello_StCampo(QStringLiteral("ANNO"), ge_.Anno);
    job_.Modello_StCampo(QStringLiteral("DATASTAMPA"), dataTesto(QDate::currentDate()));
    testata_();
}

void CorniceStampa::finePagina() {
    duedates::FinePaginaModello(job_, y_, [this] { intestazione(); });
}

void CorniceStampa::nuovaPagina() {
    job_.NewPage();
    intestazione();
    y_ = job_.R_yInizio();
}

void CorniceStampa::campo(const char* nome, const QVariant& valore, const QString& maschera) {
    y_ = job_.Modello_StCampo(QString::fromLatin1(nome), valore, y_, false, maschera);
}

void CorniceStampa::multiriga(const char* nome, const QString& testo) {
    const QStringList righe = Mpu::RigheMultiText(testo);
    for (qsizetype i = 0; i < righe.size(); ++i) {
        if (i > 0) {
            // Never closer than the font's own line height, whatever fraction of the row spacing was asked.
            y_ += job_.PassoRighe(passoRighe_);
            finePagina();
        }
        campo(nome, righe[i]);
    }
}

void CorniceStampa::avanza(double righe) {
    // A fraction of a row never brings the next line onto the letters of this one.
    y_ += job_.PassoRighe(righe);
}

void CorniceStampa::linea(double da, double a, double spessore) {
    // Text hangs from its line's top: a rule at the running line itself would touch the capitals printed there.
    const double y = y_ - std::max(job_.R_Interlinea() - job_.AltezzaRiga(), 0.0) / 2;
    job_.Linea(da, y, a, y, {}, 0, spessore, 2);
}

} // namespace status
