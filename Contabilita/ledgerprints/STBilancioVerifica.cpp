/*
 * Runs three balance reports from one set of shared fields: period, ledger range, excluded causal
 * and ledgers-only. Each tab adds its own fields and its own confirm button, and the first and
 * third can export to Excel instead of printing. Each of the three buttons follows the same path:
 * puoStampare, a copy of the fields through opzioni, a calculation from Bilanci, then the text,
 * graphic or Excel output. The check boxes and the tab change keep visible only the options that
 * the current output accepts. Form_Load must have opened db_ before a report can run.
 */
#include "Contabilita/ledgerprints/STBilancioVerifica.h"

#include "Contabilita/ledgerprints/Bilanci.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/HostStampa.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/XlsCls.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgerprints {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

// Gives the box the object name that nuovoCampo and the others receive as an argument; the parent
// owns the box, so callers never delete it.
QCheckBox* casella(QWidget* parent, const char* nome, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

} // namespace

// Fields created on the window itself are shared by the tabs; those created on tab0 or tab2 belong
// to one report. The connections come last, when the widgets they capture exist.
STBilancioVerifica::STBilancioVerifica(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("STBilancioVerifica"));
    setWindowTitle(QStringLiteral("Bilancio di Verifica - Situaz.patrimoniale,costi,ricavi,utile,perdita - Confronto "
                                  "con periodi precedenti"));
    auto* l = new QVBoxLayout(this);
    anno_ = nuovoCampo(this, QStringLiteral("Anno"), QStringLiteral("anno"), 10);
    // Shown but not editable: Form_Load sets the working year, and opzioni and Check1_Click read
    // it back from here.
    anno_->setEnabled(false);
    daDt_ = nuovoCampo(this, QStringLiteral("DaDt"), QStringLiteral("Dalla data"), 11);
    aaDt_ = nuovoCampo(this, QStringLiteral("AaDt"), QStringLiteral("Alla data"), 11);
    // Both ends of the ledger range accept a code that does not exist, so a bound need not be a
    // real ledger.
    const shell::OpzioniRicerca mastro{.ancheNonEsistente = true};
    daMastro_ =
        nuovaRicerca(this, QStringLiteral("DaMastro"), QStringLiteral("Dal Mastro"), QStringLiteral("Mastri"), mastro);
    aaMastro_ =
        nuovaRicerca(this, QStringLiteral("AaMastro"), QStringLiteral("Al Mastro"), QStringLiteral("Mastri"), mastro);
    escludoCausale_ = nuovaRicerca(this, QStringLiteral("EscludoCausale"),
                                   QStringLiteral("Escludo chiusura conti: impostare causale"),
                                   QStringLiteral("Causali"), {.lunCod = 3, .lunDescr = 15});
    soloMastri_ =
        nuovoCampo(this, QStringLiteral("SoloMastri"), QStringLiteral("Solo Mastri (senza dettaglio conti)"), 16);
    auto* date = new QHBoxLayout;
    date->addWidget(anno_);
    date->addWidget(daDt_);
    date->addWidget(aaDt_);
    auto* mastri = new QHBoxLayout;
    mastri->addWidget(daMastro_);
    mastri->addWidget(aaMastro_);
    l->addLayout(date);
    l->addLayout(mastri);
    l->addWidget(escludoCausale_);
    l->addWidget(soloMastri_);
    grafica_ = std::make_unique<CorniceGrafica>(ge_, this);
    l->addWidget(grafica_->FrameStGrafico);

    sstab1_ = new QvTab(this, QStringLiteral("SSTab1"));
    auto* tab0 = new QWidget;
    auto* l0 = new QVBoxLayout(tab0);
    escludoNonMovimentati_ = nuovoCampo(tab0, QStringLiteral("EscludoNonMovimentati"),
                                        QStringLiteral("Escludo Conti dare e avere=0 (non movimentati)"), 16);
    escludoSaldo0_ = nuovoCampo(tab0, QStringLiteral("EscludoSaldo0"), QStringLiteral("Escludo Conti con saldo=0"), 16);
    stampoCliFor_ =
        nuovoCampo(tab0, QStringLiteral("StampoCliFor"), QStringLiteral("Stampo dettaglio clienti e fornitori"), 16);
    intestaz_ = nuovoCampo(tab0, QStringLiteral("Intestaz"), QStringLiteral("titolo stampa"), 12, {.lunghezza = 45});
    xlsEspBV_ = casella(tab0, "XlsEspBV", QStringLiteral("Esporto in Excel"));
    auto* bvStampa = nuovoPulsante(tab0, QStringLiteral("BVStampa"), QStringLiteral("&Conferma"));
    for (QWidget* w : std::initializer_list<QWidget*>{escludoNonMovimentati_, escludoSaldo0_, stampoCliFor_, intestaz_,
                                                      xlsEspBV_, bvStampa})
        l0->addWidget(w);
    l0->addStretch(1);
    auto* tab1 = new QWidget;
    auto* l1 = new QVBoxLayout(tab1);
    auto* patrStampa = nuovoPulsante(tab1, QStringLiteral("PatrStampa"), QStringLiteral("C&onferma"));
    l1->addWidget(patrStampa);
    l1->addStretch(1);
    auto* tab2 = new QWidget;
    auto* l2 = new QVBoxLayout(tab2);
    l2->addWidget(new QLabel(QStringLiteral("prendo in considerazione il periodo precedente:"), tab2));
    annoPrec_ = nuovoCampo(tab2, QStringLiteral("AnnoPrec"), QStringLiteral("Anno contabile"), 10);
    daDtAP_ = nuovoCampo(tab2, QStringLiteral("DaDtAP"), QStringLiteral("Dalla data"), 11);
    aaDtAP_ = nuovoCampo(tab2, QStringLiteral("AaDtAP"), QStringLiteral("Alla data"), 11);
    check1_ = casella(tab2, "Check1", QStringLiteral("imposto il medesimo periodo dell'anno precedente"));
    xlsEspCR_ = casella(tab2, "XlsEspCR", QStringLiteral("Esporto in Excel"));
    auto* confrStampa = nuovoPulsante(tab2, QStringLiteral("ConfrStampa"), QStringLiteral("Co&nferma"));
    for (QWidget* w : std::initializer_list<QWidget*>{annoPrec_, daDtAP_, aaDtAP_, check1_, xlsEspCR_, confrStampa})
        l2->addWidget(w);
    l2->addStretch(1);
    // The order of these calls fixes the indexes 0, 1 and 2 that SSTab1_Click tests; a tab
    // inserted before the last one would shift them.
    sstab1_->addTab(tab0, QStringLiteral("Bilancio di Verifica "));
    sstab1_->addTab(tab1, QStringLiteral("Patrimoniale, costi/ricavi, utile/perdita"));
    sstab1_->addTab(tab2, QStringLiteral("Comparazione dei costi e ricavi per periodo"));
    l->addWidget(sstab1_);

    connect(bvStampa, &QPushButton::clicked, this, &STBilancioVerifica::BVStampa_Click);
    connect(patrStampa, &QPushButton::clicked, this, &STBilancioVerifica::PatrStampa_Click);
    connect(confrStampa, &QPushButton::clicked, this, &STBilancioVerifica::ConfrStampa_Click);
    // clicked is emitted for user clicks and not for setChecked, unlike the toggled signal used by
    // the export boxes. A change made in code therefore has to call Check1_Click itself.
    connect(check1_, &QCheckBox::clicked, this, &STBilancioVerifica::Check1_Click);
    connect(sstab1_, &QvTab::Click, this, &STBilancioVerifica::SSTab1_Click);
    // Ledgers only and the party detail never hold together.
    connect(soloMastri_, &IDati::LostFocus, this, [this] {
        if (soloMastri_->Value().toBool())
            stampoCliFor_->setValue(false);
    });
    // The field left last wins: leaving this one while it is on clears ledgers-only, and leaving
    // ledgers-only while it is on clears this one.
    connect(stampoCliFor_, &IDati::LostFocus, this, [this] {
        if (stampoCliFor_->Value().toBool())
            soloMastri_->setValue(false);
    });
    // The export has no graphic form and no ledgers-only form.
    connect(xlsEspBV_, &QCheckBox::toggled, this, [this](bool on) {
        // Cleared before it is hidden, because opzioni reads the field whether or not it is
        // visible. Turning the export off shows the field again but does not bring back its
        // earlier value.
        if (on)
            soloMastri_->setValue(false);
        soloMastri_->setVisible(!on);
        grafica_->FrameStGrafico->setVisible(!on);
    });
    connect(xlsEspCR_, &QCheckBox::toggled, this, [this](bool on) { grafica_->FrameStGrafico->setVisible(!on); });
}

// Defined where Mdb and CorniceGrafica are complete types, as the unique_ptr members need in order
// to delete them.
STBilancioVerifica::~STBilancioVerifica() = default;

// Opens the database, then fills the shared fields, then the tab fields. Check1_Click comes last
// because it derives the comparison period from the year and dates set here.
void STBilancioVerifica::Form_Load() {
    db_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    // The path is set before the values, so the fields know which database to search when they
    // receive a code.
    for (Rt* r : {daMastro_, aaMastro_, escludoCausale_})
        r->setDatabaseName(percorso);
    daMastro_->setValue(ge_.PrimoValore(*db_, QStringLiteral("Mastri"), QStringLiteral("Cod")).toString());
    aaMastro_->setValue(ge_.UltimoValore(*db_, QStringLiteral("Mastri"), QStringLiteral("Cod")).toString());
    anno_->setValue(ge_.Anno);
    const Periodo p = periodoAnno(ge_, *db_, ge_.Anno);
    daDt_->setValue(p.da);
    aaDt_->setValue(p.aa);
    // Neutral starting values, the same ones Check1_Click restores when its box is cleared; the
    // call at the end of this method replaces them.
    annoPrec_->setValue(0);
    daDtAP_->setValue(Globale::Dt010180());
    aaDtAP_->setValue(Globale::Dt010180());
    intestaz_->setValue(QStringLiteral("BILANCIO DI VERIFICA"));
    grafica_->Carica();
    sstab1_->setTab(0);
    // setChecked does not emit clicked, so the handler is called by hand on the next line; without
    // it the comparison period would stay at the neutral values.
    check1_->setChecked(true);
    Check1_Click();
}

// Closes the database if it is open and clears the pointer, so that puoStampare refuses from then
// on. It always returns true.
bool STBilancioVerifica::Form_QueryUnload() {
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

// Works out the visibility again from the tab and both export boxes, since the toggled handlers
// act only when a box changes. The window title takes the caption of the tab.
void STBilancioVerifica::SSTab1_Click() {
    const int t = sstab1_->Tab();
    // An export box counts only on its own tab. With XlsEspBV checked, tab 0 hides the graphic
    // frame, but tab 1 shows it again.
    const bool export_ = (t == 0 && xlsEspBV_->isChecked()) || (t == 2 && xlsEspCR_->isChecked());
    grafica_->FrameStGrafico->setVisible(!export_);
    // Ledgers-only is offered on tab 1 and, without export, on tab 0; on tab 2 it is hidden.
    soloMastri_->setVisible(t != 2 && !(t == 0 && xlsEspBV_->isChecked()));
    setWindowTitle(sstab1_->TabCaption(t));
}

// With the box checked, the comparison period is the shared period moved one year back: year 2024
// gives AnnoPrec 2023, and both dates go through stessoGiornoAnnoPrima. The values are computed at
// the moment of the call and the fields stay editable afterwards.
void STBilancioVerifica::Check1_Click() {
    if (check1_->isChecked()) {
        daDtAP_->setValue(stessoGiornoAnnoPrima(daDt_->Value().toDate()));
        aaDtAP_->setValue(stessoGiornoAnnoPrima(aaDt_->Value().toDate()));
        annoPrec_->setValue(anno_->Value().toInt() - 1);
    } else {
        // Clearing the box discards the derived period and leaves the neutral values for the user
        // to fill in.
        annoPrec_->setValue(0);
        daDtAP_->setValue(Globale::Dt010180());
        aaDtAP_->setValue(Globale::Dt010180());
    }
}

// One structure serves the three reports, so it is filled with the fields of all the tabs,
// whichever is in front. Dates pass through dataCampo, as in the other print windows.
OpzioniBilancio STBilancioVerifica::opzioni() const {
    OpzioniBilancio o;
    o.Anno = anno_->Value().toInt();
    o.DaDt = dataCampo(daDt_->Value().toDate());
    o.AaDt = dataCampo(aaDt_->Value().toDate());
    o.DaMastro = daMastro_->Value().toString();
    o.AaMastro = aaMastro_->Value().toString();
    o.EscludoCausale = escludoCausale_->Value().toString();
    o.SoloMastri = soloMastri_->Value().toBool();
    o.StampoCliFor = stampoCliFor_->Value().toBool();
    o.EscludoSaldo0 = escludoSaldo0_->Value().toBool();
    o.EscludoNonMovimentati = escludoNonMovimentati_->Value().toBool();
    o.Intestaz = intestaz_->Value().toString();
    o.AnnoPrec = annoPrec_->Value().toInt();
    o.DaDtAP = dataCampo(daDtAP_->Value().toDate());
    o.AaDtAP = dataCampo(aaDtAP_->Value().toDate());
    return o;
}

// The database is tested first, so the rights are not consulted when it is not open. Each of the
// three report buttons starts here, and their callbacks can then dereference db_.
bool STBilancioVerifica::puoStampare() const {
    return db_ && ge_.dirittiSufficienti(Diritti());
}

// Two exclusive paths: the export returns before windows::stampa, so an exported trial balance is
// not also printed.
void STBilancioVerifica::BVStampa_Click() {
    if (!puoStampare())
        return;
    const OpzioniBilancio o = opzioni();
    // Declared before xls, so it is destroyed after it and stays valid for the object opened on
    // it.
    shell::HostStampa host(ge_);
    if (xlsEspBV_->isChecked()) {
        XlsCls xls;
        xls.Apri(host);
        platform::WaitCursor attesa;
        const QString nota = notaApertura(ge_, *db_);
        esportaVerifica(ge_, xls, calcolaVerifica(ge_, *db_, o), o, nota);
        return;
    }
    // The calculation is inside the callback, so it runs as part of the job. The lambda refers to
    // the local o and can be used only while this call lasts.
    windows::stampa(ge_, {.grafico = grafica_->grafico()}, [&](Mpu& mpu, bool grafico) {
        const QString nota = notaApertura(ge_, *db_);
        const BilancioVerifica b = calcolaVerifica(ge_, *db_, o);
        // Both forms print the same b and the same note; only the graphic one needs the value from
        // xTar.
        if (grafico)
            stampaVerificaGrafica(ge_, mpu, b, o, nota, grafica_->xTar());
        else
            stampaVerifica(ge_, mpu, b, o, nota);
    });
}

// Has no export path, so no host is needed. It uses the shared fields through the same opzioni and
// prints the result of calcolaSituazione.
void STBilancioVerifica::PatrStampa_Click() {
    if (!puoStampare())
        return;
    const OpzioniBilancio o = opzioni();
    windows::stampa(ge_, {.grafico = grafica_->grafico()}, [&](Mpu& mpu, bool grafico) {
        const QString nota = notaApertura(ge_, *db_);
        const Situazione st = calcolaSituazione(ge_, *db_, o);
        if (grafico)
            stampaSituazioneGrafica(ge_, mpu, st, o, nota, grafica_->xTar());
        else
            stampaSituazione(ge_, mpu, st, o, nota);
    });
}

// Compares the shared period with the one on the third tab; both travel in the same
// OpzioniBilancio, the second as AnnoPrec, DaDtAP and AaDtAP.
void STBilancioVerifica::ConfrStampa_Click() {
    if (!puoStampare())
        return;
    const OpzioniBilancio o = opzioni();
    shell::HostStampa host(ge_);
    // The export ends the method here, without starting a print job, and receives no opening note.
    if (xlsEspCR_->isChecked()) {
        XlsCls xls;
        xls.Apri(host);
        platform::WaitCursor attesa;
        esportaConfronto(ge_, xls, calcolaConfronto(ge_, *db_, o), o);
        return;
    }
    windows::stampa(ge_, {.grafico = grafica_->grafico()}, [&](Mpu& mpu, bool grafico) {
        const Confronto c = calcolaConfronto(ge_, *db_, o);
        // The opening note is fetched only on this branch; the text comparison does not take one.
        if (grafico)
            stampaConfrontoGrafica(ge_, mpu, c, o, notaApertura(ge_, *db_), grafica_->xTar());
        else
            stampaConfronto(ge_, mpu, c, o);
    });
}

} // namespace ledgerprints
