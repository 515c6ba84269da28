/*
 * Sets up the generic archive window for the accounting causals. A description record names the
 * table, the captions and the look-up source for the base window, and the constructor adds the
 * grid source and the three data fields. The rules that go with the table come from creaRegole,
 * and mostraScheda presets the repeat flag of a new record.
 */
#include "Contabilita/journal/Causali.h"

#include "Contabilita/journal/RegoleCausali.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"

#include <QVBoxLayout>

namespace journal {

namespace {

// Passed in the constructor's initializer list, before the window itself exists, so it uses no
// member.
windows::FinestraArchivio::Descrizione descrizioneCausali() {
    windows::FinestraArchivio::Descrizione d;
    d.finestra = QStringLiteral("Causali");
    d.caption = QStringLiteral("Archivio Causali contabili");
    d.tabella = QStringLiteral("Causali");
    d.nuovo = QStringLiteral("nuova causale");
    d.prefisso = QStringLiteral("causale ");
    d.descr1 = QStringLiteral("DESCRIZIONE");
    d.sorgenteRt1 = RegoleCausali::SorgenteElenco();
    d.elenco = true;
    d.help = true;
    return d;
}

} // namespace

Causali::Causali(Globale& ge, QWidget* parent) : FinestraArchivio(ge, descrizioneCausali(), parent) {
    Elenco()->setRecordSource(RegoleCausali::SorgenteGriglia());
    QWidget* pagina = paginaDati();
    auto* layout = new QVBoxLayout(pagina);
    IDati* cod = windows::campoDati(pagina, "cod", QStringLiteral("codice"), 12);
    cod->setMaiuscolo(true);
    cod->setNomeCampoField(QStringLiteral("Cod"));
    layout->addWidget(cod);
    layout->addWidget(windows::campoDati(pagina, "Descrizione", QStringLiteral("Descrizione"), 12));
    layout->addWidget(windows::campoDati(
        pagina, "Ripete", QStringLiteral("Ripete automaticamente causale e importo nelle registrazioni contabili"),
        16));
    layout->addStretch(1);
}

// Each call makes a new rules object on the given database and hands its ownership to the caller.
std::unique_ptr<windows::RegoleCodici> Causali::creaRegole(Mdb& db) {
    return std::make_unique<RegoleCausali>(ge_, db);
}

// A stored causal keeps its own flag.
void Causali::mostraScheda() {
    // A new causal starts repeating.
    if (nuovoRecord())
        if (auto* ripete = qobject_cast<IDati*>(campo(QStringLiteral("Ripete"))))
            ripete->setValue(true);
}

} // namespace journal
