/*
 * Collects the ranges, kind and order of the journal entries to print and hands them to a text or
 * a graphic print. The constructor only builds and wires the controls; Form_Load opens the
 * database and fills in the defaults of the working year. On confirmation Stampa_Click checks the
 * database and the user's rights, freezes the fields into an OpzioniArticoli and runs the print
 * inside windows::stampa. db_ is set from Form_Load until Form_QueryUnload, and printing is
 * refused outside that span.
 */
#include "Contabilita/ledgerprints/STArticoli.h"

#include "Contabilita/ledgerprints/ArticoliContabili.h"
#include "Contabilita/ledgerprints/CorniceStampa.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/windows/LavoroStampa.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/IDati/IDati.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ledgerprints {

using shell::nuovoCampo;
using shell::nuovoPulsante;

STArticoli::STArticoli(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("STArticoli"));
    setWindowTitle(QStringLiteral("Stampa Movimenti Contabili Per Articolo"));
    auto* l = new QVBoxLayout(this);
    daArticolo_ = nuovoCampo(this, QStringLiteral("DaArticolo"), QStringLiteral("Dall'Articolo n."), 10);
    aaArticolo_ = nuovoCampo(this, QStringLiteral("AaArticolo"), QStringLiteral("All'Articolo n."), 10);
    daDt_ = nuovoCampo(this, QStringLiteral("DaDt"), QStringLiteral("Dalla data"), 11);
    aaDt_ = nuovoCampo(this, QStringLiteral("AaDt"), QStringLiteral("Alla data"), 11);
    auto* numeri = new QHBoxLayout;
    numeri->addWidget(daArticolo_);
    numeri->addWidget(aaArticolo_);
    auto* date = new QHBoxLayout;
    date->addWidget(daDt_);
    date->addWidget(aaDt_);
    l->addLayout(numeri);
    l->addLayout(date);
    // Each set of options has its own box because Qt radio buttons exclude one another among
    // siblings of the same parent; in one shared box, choosing an order would clear the kind of
    // entries.
    auto* frameTipo = new QGroupBox(this);
    frameTipo->setObjectName(QStringLiteral("FrameTipo"));
    auto* lt = new QVBoxLayout(frameTipo);
    tutto_ = nuovaOpzione(frameTipo, lt, "Tutto", QStringLiteral("Tutto"));
    soloIva_ = nuovaOpzione(frameTipo, lt, "SoloIva", QStringLiteral("Solo fatture e movimenti IVA"));
    soloNonIva_ = nuovaOpzione(frameTipo, lt, "SoloNonIva", QStringLiteral("Solo movimenti non IVA"));
    auto* frameOrdine = new QGroupBox(this);
    frameOrdine->setObjectName(QStringLiteral("FrameOrdine"));
    auto* lo = new QVBoxLayout(frameOrdine);
    perData_ = nuovaOpzione(frameOrdine, lo, "PerData", QStringLiteral("In ordine di Data"));
    perArticolo_ = nuovaOpzione(frameOrdine, lo, "PerArticolo", QStringLiteral("In ordine di Articolo"));
    l->addWidget(frameTipo);
    l->addWidget(frameOrdine);
    ancheImpIva_ =
        nuovoCampo(this, QStringLiteral("AncheImpIva"), QStringLiteral("Anche codice iva, imponibile ed iva"), 16);
    l->addWidget(ancheImpIva_);
    // Created before the next line, which takes its frame for the layout.
    grafica_ = std::make_unique<CorniceGrafica>(ge_, this);
    l->addWidget(grafica_->FrameStGrafico);
    auto* stampa = nuovoPulsante(this, QStringLiteral("Stampa"), QStringLiteral("&Conferma"));
    l->addWidget(stampa);
    l->addStretch(1);
    connect(stampa, &QPushButton::clicked, this, &STArticoli::Stampa_Click);
}

// Defined here, where Mdb.h and CorniceStampa.h are included: the header only forward-declares the
// types held by the two unique_ptr members, and deleting them needs the complete types.
STArticoli::~STArticoli() = default;

// The database must be opened first, as the lookups of the first and last NumDoc and of the year's
// period all dereference db_.
void STArticoli::Form_Load() {
    db_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    daArticolo_->setValue(
        ge_.PrimoValore(*db_, QStringLiteral("Articoli"), QStringLiteral("NumDoc"), QStringLiteral("Anno"), ge_.Anno)
            .toInt());
    aaArticolo_->setValue(
        ge_.UltimoValore(*db_, QStringLiteral("Articoli"), QStringLiteral("NumDoc"), QStringLiteral("Anno"), ge_.Anno)
            .toInt());
    const Periodo p = periodoAnno(ge_, *db_, ge_.Anno);
    daDt_->setValue(p.da);
    aaDt_->setValue(p.aa);
    // One option in each box starts checked, and the pair matches what opzioni falls back to:
    // Tipo::Tutto and PerData false.
    tutto_->setChecked(true);
    perArticolo_->setChecked(true);
    grafica_->Carica();
}

// Closes the database and drops the pointer, after which Stampa_Click returns at its first test.
// The null check covers an unload without a successful Form_Load; the result is always true.
bool STArticoli::Form_QueryUnload() {
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

// Takes a copy of the fields as they stand at the call. The year comes from ge_ and not from a
// field, since this window prints the working year only.
OpzioniArticoli STArticoli::opzioni() const {
    OpzioniArticoli o;
    o.Anno = ge_.Anno;
    o.DaArticolo = daArticolo_->Value().toInt();
    o.AaArticolo = aaArticolo_->Value().toInt();
    o.DaDt = dataCampo(daDt_->Value().toDate());
    o.AaDt = dataCampo(aaDt_->Value().toDate());
    // Tutto is the final fallback, so tutto_ itself is never read; a new kind needs its own test
    // before it.
    o.tipo = soloIva_->isChecked()      ? OpzioniArticoli::Tipo::SoloIva
             : soloNonIva_->isChecked() ? OpzioniArticoli::Tipo::SoloNonIva
                                        : OpzioniArticoli::Tipo::Tutto;
    // perArticolo_ is not read either: PerData false stands for entry order.
    o.PerData = perData_->isChecked();
    o.AncheImpIva = ancheImpIva_->Value().toBool();
    return o;
}

void STArticoli::Stampa_Click() {
    if (!db_ || !ge_.dirittiSufficienti(Diritti()))
        return;
    // The options are read once, before the job starts, so both print forms work from the same
    // values.
    const OpzioniArticoli o = opzioni();
    // The lambda holds o by reference and is therefore valid only during this call. It follows the
    // grafico argument it receives, not the check box, to choose the print.
    windows::stampa(ge_, {.grafico = grafica_->grafico()}, [&](Mpu& mpu, bool grafico) {
        if (grafico)
            stampaArticoliGrafica(ge_, *db_, mpu, o, grafica_->xTar());
        else
            stampaArticoli(ge_, *db_, mpu, o);
    });
}

} // namespace ledgerprints
