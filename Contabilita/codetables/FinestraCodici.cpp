/*
 * Turns one TabellaCodici into a working window: the constructor hands the base a Descrizione
 * copied from the table, adds an optional link on page 0 and then builds the data fields on the
 * page returned by paginaDati(). Fields come from a loop over `campi`, so what the window shows is
 * decided by the table's data and not by code for a single table. What may be opened, saved or
 * deleted is left to the rules object made by creaRegole(). The window keeps a reference to the
 * TabellaCodici, which therefore has to outlive it, as the entries of tabelleCodici() do.
 */
#include "Contabilita/codetables/FinestraCodici.h"

#include "Contabilita/codetables/TabelleCodici.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/windows/RegoleCodici.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace codetables {

using shell::nuovoPulsante;

namespace {

const QString kTainte = QStringLiteral("tainte");

// Runs as an argument of the base constructor, before tabella_ is bound, so it reads its parameter
// and no member of the window.
windows::FinestraArchivio::Descrizione descrizioneDi(const TabellaCodici& t) {
    windows::FinestraArchivio::Descrizione d;
    d.finestra = t.finestra;
    d.caption = t.caption;
    d.tabella = t.tabella;
    d.diritti = t.diritti;
    d.nuovo = t.nuovo;
    d.prefisso = t.prefisso;
    d.descr1 = t.descr1;
    d.descr2 = t.descr2;
    d.elenco = true;
    d.help = t.help;
    d.helpDati = t.helpDati;
    return d;
}

} // namespace

FinestraCodici::FinestraCodici(Globale& ge, const TabellaCodici& tabella, QWidget* parent)
    : FinestraArchivio(ge, descrizioneDi(tabella), parent), tabella_(tabella) {
    // An empty `testo` means no related window, and then the whole group box is left out rather
    // than shown empty.
    if (!tabella.correlata.testo.isEmpty()) {
        auto* correlate = new QGroupBox(QStringLiteral("funzioni correlate"));
        auto* link = nuovoPulsante(correlate, "FunzCor07", tabella.correlata.testo);
        link->setFlat(true);
        // A link to a window the program does not have yet stays disabled.
        link->setEnabled(ge_.FormRegistrata(tabella.correlata.finestra));
        (new QHBoxLayout(correlate))->addWidget(link);
        pagina0()->addWidget(correlate);
        connect(link, &QPushButton::clicked, this, [this] {
            const Correlata& c = tabella_.correlata;
            ge_.ApreForm(c.finestra, c.help, 0, c.diritti);
        });
    }
    creaCampi(paginaDati());
}

FinestraCodici::~FinestraCodici() = default;

// The namespace has to be written out: inside the class the plain name finds this one-argument
// member, which hides the free function.
std::unique_ptr<windows::RegoleCodici> FinestraCodici::creaRegole(Mdb& db) {
    return codetables::creaRegole(tabella_.regole, ge_, db, tabella_.tabella);
}

// Controls appear in the order of `campi`, except that look-up fields share one frame, placed
// where the first of them occurs. Ritenute gives code, Descrizione, Perc, then the frame with
// Causale and Conto.
void FinestraCodici::creaCampi(QWidget* pagina) {
    auto* layout = new QVBoxLayout(pagina);
    if (!tabella_.nota.isEmpty()) {
        auto* label1 = new QLabel(tabella_.nota, pagina);
        label1->setObjectName(QStringLiteral("Label1"));
        label1->setWordWrap(true);
        layout->addWidget(label1);
    }
    auto* cod = new IDati(pagina, QStringLiteral("cod"));
    cod->setCaption(QStringLiteral("codice"));
    cod->setMaiuscolo(true);
    // The control is named "cod" but the column "Cod", so the column is set explicitly; the other
    // fields use `nome` for both.
    cod->setNomeCampoField(QStringLiteral("Cod"));
    cod->setRsDatax(kTainte);
    layout->addWidget(cod);

    QGroupBox* cornice = nullptr;
    for (const CampoCodici& c : tabella_.campi) {
        if (!c.codice()) {
            auto* f = new IDati(pagina, c.nome);
            f->setCaption(c.caption);
            f->setTipo(c.tipo);
            f->setMaiuscolo(c.maiuscolo);
            f->setRsDatax(kTainte);
            layout->addWidget(f);
            continue;
        }
        // Made at the first look-up field, so a table without any gets no empty frame.
        if (!cornice) {
            cornice = new QGroupBox(tabella_.cornice, pagina);
            new QVBoxLayout(cornice);
            layout->addWidget(cornice);
        }
        auto* f = new Rt(cornice, c.nome);
        f->setCaption(c.caption);
        f->setRecordSource(c.sorgente);
        f->setRsDatax(kTainte);
        f->setGeneraEventoLibero(c.tooltipArchivio);
        f->setEventoBinocolo(c.cercaConti);
        cornice->layout()->addWidget(f);
        // Copied so that the lambda holds its own string and not the loop's reference.
        const QString archivio = c.archivio;
        connect(f, &Rt::EventoLibero, this, [this, archivio](const QVariant& valore) {
            shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, archivio, valore);
        });
        if (c.cercaConti)
            connect(f, &Rt::BinocoloClick, this, [this, f] { shell::FATT::ApreVisPdc(ge_, f, true); });
    }
    layout->addStretch(1);
}

} // namespace codetables
