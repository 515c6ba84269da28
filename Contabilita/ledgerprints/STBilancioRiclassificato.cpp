/*
 * Gathers a reclassification scheme, a range of its codes, a period and the exclusions, then
 * computes and prints the reclassified balance. The scheme drives the two code fields:
 * TipoRicla_Trovato points them at the codes of the chosen scheme and proposes the first and last
 * one. Form_Load opens the database, sets the period and selects the starting scheme. Stampa_Click
 * copies the fields through opzioni, computes the balance, reports codes with too many levels and
 * then prints.
 */
#include "Contabilita/ledgerprints/STBilancioRiclassificato.h"

#include "Contabilita/ledgerprints/Bilanci.h"
#include "Contabilita/ledgerprints/CorniceStampa.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/windows/LavoroStampa.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgerprints {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

// Source of both code fields. The placeholder is the scheme; TipoRicla_Trovato binds it, so the
// constructor can name the statement before a scheme is known.
const QString kCodiciSchema = QStringLiteral("SELECT * FROM Riclassificazione1 WHERE Tipo = ?");

} // namespace

STBilancioRiclassificato::STBilancioRiclassificato(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("STBilancioRiclassificato"));
    setWindowTitle(QStringLiteral("Stampa Bilancio Riclassificato"));
    auto* l = new QVBoxLayout(this);
    tipoRicla_ = nuovaRicerca(this, QStringLiteral("TipoRicla"), QStringLiteral("Tipo Riclassificazione"),
                              QStringLiteral("TipiRiclassificazione"));
    // The range compares codes as text: a code that does not exist is accepted.
    daCodRicla_ = nuovaRicerca(this, QStringLiteral("DaCodRicla"), QStringLiteral("da cod.Riclass."), kCodiciSchema,
                               {.ancheNonEsistente = true});
    aaCodRicla_ = nuovaRicerca(this, QStringLiteral("AaCodRicla"), QStringLiteral("a cod.Riclass."), kCodiciSchema,
                               {.ancheNonEsistente = true});
    daDt_ = nuovoCampo(this, QStringLiteral("DaDt"), QStringLiteral("Dalla data"), 11);
    aaDt_ = nuovoCampo(this, QStringLiteral("AaDt"), QStringLiteral("Alla data"), 11);
    escludoSaldo0_ =
        nuovoCampo(this, QStringLiteral("EscludoSaldo0"), QStringLiteral("Escludo elementi con saldo=0"), 16);
    escludoCausale_ = nuovaRicerca(this, QStringLiteral("EscludoCausale"),
                                   QStringLiteral("Escludo chiusura conti: impostare causale"),
                                   QStringLiteral("Causali"), {.lunCod = 3, .lunDescr = 15});
    auto* stampa = nuovoPulsante(this, QStringLiteral("Stampa"), QStringLiteral("&Conferma"));
    l->addWidget(tipoRicla_);
    auto* codici = new QHBoxLayout;
    codici->addWidget(daCodRicla_);
    codici->addWidget(aaCodRicla_);
    l->addLayout(codici);
    auto* date = new QHBoxLayout;
    date->addWidget(daDt_);
    date->addWidget(aaDt_);
    l->addLayout(date);
    l->addWidget(escludoSaldo0_);
    l->addWidget(escludoCausale_);
    l->addWidget(stampa);
    l->addWidget(new QLabel(QStringLiteral("(impostare la stampa in orizzontale)"), this));
    l->addStretch(1);
    // A newly found scheme replaces the code range, because the old codes belong to another
    // scheme.
    connect(tipoRicla_, &Rt::Trovato, this, &STBilancioRiclassificato::TipoRicla_Trovato);
    connect(stampa, &QPushButton::clicked, this, &STBilancioRiclassificato::Stampa_Click);
}

// Kept out of the header, where Mdb is only forward-declared and the unique_ptr could not delete
// it.
STBilancioRiclassificato::~STBilancioRiclassificato() = default;

// The order matters: the database is opened before the lookups that dereference it, and the search
// fields get their database path before the scheme is set.
void STBilancioRiclassificato::Form_Load() {
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    const Periodo p = periodoAnno(ge_, *db_, ge_.Anno);
    daDt_->setValue(p.da);
    aaDt_->setValue(p.aa);
    for (Rt* r : {tipoRicla_, daCodRicla_, aaCodRicla_, escludoCausale_})
        r->setDatabaseName(percorso);
    tipoRicla_->setValue(QStringLiteral("1"));
    // Called directly so that the code range is filled at opening without depending on setValue to
    // emit Trovato.
    TipoRicla_Trovato();
}

// Closes the database if it was opened and clears the pointer, which makes Stampa_Click do nothing
// and TipoRicla_Trovato stop before its lookups.
bool STBilancioRiclassificato::Form_QueryUnload() {
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

// Runs both from Form_Load and whenever the scheme field reports a match. Any range typed earlier
// is overwritten with the first and last code of the scheme.
void STBilancioRiclassificato::TipoRicla_Trovato() {
    const QString tipo = tipoRicla_->Value().toString();
    // Both fields are rebound before the database test, so their source follows the scheme even
    // when no range can be proposed.
    for (Rt* r : {daCodRicla_, aaCodRicla_})
        r->setRecordSource(kCodiciSchema, {tipo});
    if (!db_)
        return;
    daCodRicla_->setValue(
        ge_.PrimoValore(*db_, QStringLiteral("Riclassificazione1"), QStringLiteral("Cod"), QStringLiteral("Tipo"), tipo)
            .toString());
    aaCodRicla_->setValue(ge_.UltimoValore(*db_, QStringLiteral("Riclassificazione1"), QStringLiteral("Cod"),
                                           QStringLiteral("Tipo"), tipo)
                              .toString());
}

// Copies the fields into the structure that both the calculation and the print receive. The codes
// stay text, as the range is compared as text, and the year is the working year from ge_.
OpzioniRiclassificato STBilancioRiclassificato::opzioni() const {
    OpzioniRiclassificato o;
    o.Tipo = tipoRicla_->Value().toString();
    // The scheme's description travels with its code, so the print can show it without another
    // lookup.
    o.DescrizioneTipo = descrizioneCampo(tipoRicla_);
    o.DaCod = daCodRicla_->Value().toString();
    o.AaCod = aaCodRicla_->Value().toString();
    o.Anno = ge_.Anno;
    o.DaDt = dataCampo(daDt_->Value().toDate());
    o.AaDt = dataCampo(aaDt_->Value().toDate());
    o.EscludoCausale = escludoCausale_->Value().toString();
    o.EscludoSaldo0 = escludoSaldo0_->Value().toBool();
    return o;
}

void STBilancioRiclassificato::Stampa_Click() {
    if (!db_ || !ge_.dirittiSufficienti(Diritti()))
        return;
    const OpzioniRiclassificato o = opzioni();
    // The job runs with attesa off because message boxes may appear while it works; the wait
    // cursor is set further down. The callback takes no graphic flag, since this balance has only
    // one print form.
    windows::stampa(ge_, {.attesa = false}, [&](Mpu& mpu) {
        // Computed before anything is shown or printed, as the result also carries the list of
        // codes to report.
        const BilancioRiclassificato b = calcolaRiclassificato(ge_, *db_, o);
        // The number shown is the level of the code: the dots before the first slash, plus one.
        // For "1.2.3/10" the part kept is "1.2.3", with two dots, so the message ends in 3. A code
        // without a slash is counted whole. The messages do not stop the print.
        for (const QString& cod : b.troppiLivelli)
            platform::dialogs().message(QStringLiteral("SU TABELLA RICLASSIFICAZIONE CI SONO TROPPI LIVELLI ") + cod +
                                            u' ' + QString::number(1 + cod.section(u'/', 0, 0).count(u'.')),
                                        ge_.captionPrincipale(), platform::Buttons::Ok, platform::Icon::Information);
        // Set only after the message boxes, so the user does not answer them under a wait cursor;
        // it lasts until the end of the callback.
        platform::WaitCursor attesa;
        stampaRiclassificato(ge_, mpu, b, o, notaApertura(ge_, *db_));
    });
}

} // namespace ledgerprints
