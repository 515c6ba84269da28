/*
 * Prints product rows on a template, keeping the running row `y_` and the page number between
 * calls. A print calls apri first and goes on only if it succeeds, then for each line checks the
 * page, prints its fields at `y_` and moves on with avanza.
 */
#include "Contabilita/items/PaginaProdotti.h"

#include "Contabilita/duedates/StampaScadenzePerData.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"

namespace items {

bool PaginaProdotti::apri(Globale& ge, const QString& modello, const QString& indicePdf) {
    if (!st_.Modello_LeggeFileTxt(ge.DirIni + QStringLiteral("/Ini/") + modello))
        return false;
    st_.setNumerazionePagine(false);
    st_.Apri(10, 0);
    st_.setMargineInferiore(0);
    st_.PdfIndice(indicePdf, true);
    intestazione();
    return true;
}

// The number is raised before it is printed, so the first page is 1. It runs from apri and again
// for each new page.
void PaginaProdotti::intestazione() {
    ++pagina_;
    campoFisso("Pag", QString::number(pagina_));
    st_.Modello_StImmaginiCornici(false);
    testata_();
}

void PaginaProdotti::controllaPagina() {
    duedates::FinePaginaModello(st_, y_, [this] { intestazione(); });
}

void PaginaProdotti::descrizione(const QStringList& linee) {
    // The position returned here is where the further lines start. An empty list prints an empty
    // text.
    y_ = st_.Modello_StCampo(QStringLiteral("R_DESCRIZIONE"), linee.value(0), y_);
    for (qsizetype k = 1; k < linee.size(); ++k) {
        y_ += st_.AltezzaRiga();
        // Checked after moving down and before printing, so a long description can go on over the
        // page.
        controllaPagina();
        st_.Modello_StCampo(QStringLiteral("R_DESCRIZIONE"), linee[k], y_);
    }
}

void PaginaProdotti::campoFisso(const char* nome, const QString& valore) {
    st_.Modello_StCampo(QString::fromLatin1(nome), valore);
}

void PaginaProdotti::campo(const char* nome, const QString& valore) {
    st_.Modello_StCampo(QString::fromLatin1(nome), valore, y_);
}

void PaginaProdotti::cifra(const char* nome, const QVariant& valore, const QString& maschera) {
    st_.Modello_StCampo(QString::fromLatin1(nome), valore, y_, false, maschera);
}

void PaginaProdotti::avanza() {
    y_ += st_.R_Interlinea();
}

} // namespace items
