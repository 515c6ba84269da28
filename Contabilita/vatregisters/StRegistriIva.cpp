/*
 * Builds the three-tab window and carries values between its named fields, RegistriSeparati and
 * the print runs. Form_Load opens the database and creates rs_, which the handlers rely on;
 * finding a period feeds the grid, and leaving the period field locks the choice. Each of the two
 * register and settlement buttons then makes a fresh Liquidazione for that period, gathers the
 * options from the fields, runs the checks and hands a callback to stampa(). Fields are reached by
 * name, so the names given in the constructor and those used in valore() and imposta() have to
 * stay in step.
 */
#include "Contabilita/vatregisters/StRegistriIva.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/vatregisters/CampiIni.h"
#include "Contabilita/vatregisters/ElenchiIva.h"
#include "Contabilita/vatregisters/RegistriSeparati.h"
#include "Contabilita/vatregisters/StampaRegistriSeparati.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/Letterale.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <utility>

namespace vatregisters {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

using platform::s;

// The bounds compare text, not numbers: '10' sorts between '1' and '9' and is left out, while '05'
// sorts before '1' and '95' after '9', so both are kept.
const QString kCausali = QStringLiteral("select * from Causali where (cod<'1' or cod>'9')");
const QString kConti = QStringLiteral("SELECT * FROM zConti WHERE CFP='P'");

// Also passed as the warning callback to Liquidazione and RegistriChiusura, so their messages
// appear like the window's own.
void avvisa(const QString& t) {
    platform::dialogs().message(t);
}

} // namespace

// Only widgets and connections are made here. db_ and rs_ are still null until Form_Load, so
// nothing in this body may read data.
StRegistriIva::StRegistriIva(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(s("StRegistriIva"));
    setWindowTitle(s("Stampa Registri IVA"));
    auto* layout = new QVBoxLayout(this);
    auto* testa = new QHBoxLayout;
    meseTrimestre_ = nuovaRicerca(this, s("MeseTrimestre"), s("Periodo"), s("Mesi"));
    meseTrimestre_->setMaiuscolo(true);
    IDati* scritta = nuovoCampo(this, s("ScrittaPeriodo"), QString(), 12);
    IDati* intesto = nuovoCampo(this, s("Intesto"), s("Intesto e numero le pagine"), 16);
    testa->addWidget(meseTrimestre_);
    testa->addWidget(scritta);
    testa->addWidget(intesto);
    layout->addLayout(testa);

    auto* pagine = new QvTab(this, s("SSTab1"));
    // The pages turn by Ctrl+Tab from the period fields above them too, never handing the key to the workspace.
    pagine->paginePerCtrlTab(this);
    sstab1_ = pagine;
    layout->addWidget(sstab1_, 1);

    // ---- tab 0: one register
    auto* tab0 = new QWidget;
    auto* g0 = new QGridLayout(tab0);
    riva_ = nuovaRicerca(tab0, s("Riva"), s("Registro IVA"), s("ZRegistriIva"));
    g0->addWidget(riva_, 0, 0, 1, 2);
    g0->addWidget(nuovoCampo(tab0, s("DaNProt"), s("Dal N.Protocollo"), 13), 1, 0);
    g0->addWidget(nuovoCampo(tab0, s("AaNProt"), s("Al N.Protocollo"), 13), 1, 1);
    g0->addWidget(nuovoCampo(tab0, s("SoloTotaliIva"), s("Stampo solo Totali Iva (senza dettaglio fatture)"), 16), 2, 0,
                  1, 2);
    g0->addWidget(nuovoCampo(tab0, s("SaltoCartaTotaliIva"), s("Stampo Totali Iva su pagina separata"), 16), 3, 0, 1,
                  2);
    g0->addWidget(nuovoCampo(tab0, s("Anno"), s("Anno / N.prima pagina"), 10), 4, 0);
    g0->addWidget(nuovoCampo(tab0, s("DaPag"), s("/"), 13), 4, 1);
    // The two group boxes of this tab are shown or hidden by registroTrovato according to the
    // register chosen; Form_Load starts with both hidden.
    frameVentil_ = new QGroupBox(s("Ventilazione"), tab0);
    frameVentil_->setObjectName(s("FrameVentil"));
    auto* fv = new QHBoxLayout(frameVentil_);
    rivaVentil_ = nuovaRicerca(frameVentil_, s("RivaVentil"), s("registro iva acquisti beni destinati alla rivendita"),
                               s("RegistriIva"));
    fv->addWidget(rivaVentil_);
    fv->addWidget(
        nuovoCampo(frameVentil_, s("VentilAaNprot"), s("calcolo coeffic.ripartiz. fino al n.Protocollo"), 13));
    g0->addWidget(frameVentil_, 5, 0, 1, 2);
    frameGiro_ = new QGroupBox(s("Dati per registrazione contabile"), tab0);
    frameGiro_->setObjectName(s("FrameGiro"));
    auto* fg = new QVBoxLayout(frameGiro_);
    fg->addWidget(nuovaRicerca(frameGiro_, s("CauGiroCorrisp"), s("Causale"), kCausali));
    fg->addWidget(nuovaRicerca(frameGiro_, s("ContoRicaviCorrisp"), s("Conto Ricavi corrisp"), kConti));
    fg->addWidget(nuovaRicerca(frameGiro_, s("ContoIvaVendite"), s("Conto Iva Vendite"), kConti));
    fg->addWidget(nuovoCampo(frameGiro_, s("DtCorr"), s("Data registrazione"), 11));
    fg->addWidget(nuovoCampo(frameGiro_, s("RegistrazioneContabileGiro"),
                             s("Creo registrazione contabile del iva scorporata"), 16));
    g0->addWidget(frameGiro_, 6, 0, 1, 2);
    auto* stampa = nuovoPulsante(tab0, s("Stampa"), s("Conferma"));
    g0->addWidget(stampa, 7, 0);
    g0->setRowStretch(8, 1);
    sstab1_->addTab(tab0, s("Stampa Registri"));

    // ---- tab 1: the settlement
    auto* tab1 = new QWidget;
    auto* g1 = new QGridLayout(tab1);
    g1->addWidget(new QLabel(s("la chiusura sarà relativa ai seguenti registri:"), tab1), 0, 0, 1, 2);
    grid1_ = new Grid(tab1, s("Grid1"));
    grid1_->setCampoIngresso(s("registro"));
    grid1_->setCampoRitorno(s("registro"));
    g1->addWidget(grid1_, 1, 0, 1, 2);
    // The registers settled together are read at a glance: room for several at once, and the rest of the height.
    grid1_->setMinimumHeight(grid1_->fontMetrics().height() * 12);
    g1->setRowStretch(1, 1);
    g1->addWidget(nuovoCampo(tab1, s("Credito"), s("Credito precedente"), 2), 2, 0);
    g1->addWidget(nuovoCampo(tab1, s("Interessi"), s("Interessi %"), 2), 2, 1);
    g1->addWidget(
        nuovoCampo(tab1, s("SaltoCartaVersamento"), s("Stampa Conteggio del Versamento su pagina separata"), 16), 3, 0,
        1, 2);
    g1->addWidget(nuovoCampo(tab1, s("AnnoChiu"), s("Anno / N.prima pagina"), 10), 4, 0);
    g1->addWidget(nuovoCampo(tab1, s("DaPagChiu"), s("/"), 13), 4, 1);
    auto* frame1 = new QGroupBox(s("Dati per registrazione contabile"), tab1);
    frame1->setObjectName(s("Frame1"));
    auto* f1 = new QVBoxLayout(frame1);
    f1->addWidget(nuovaRicerca(frame1, s("CausaleErario"), s("CausaleErario"), kCausali));
    f1->addWidget(nuovaRicerca(frame1, s("ContoIvaErario"), s("Conto IVA C/Erario"), kConti));
    f1->addWidget(nuovaRicerca(frame1, s("ContoInteressiErario"), s("Conto interessi(iva trim)"), kConti));
    f1->addWidget(nuovoCampo(frame1, s("DtErario"), s("Data registrazione"), 11));
    f1->addWidget(
        nuovoCampo(frame1, s("RegistrazioneContabileErario"), s("Creo registrazione contabile Erario C/IVA"), 16));
    g1->addWidget(frame1, 5, 0, 1, 2);
    auto* stampaChiusura = nuovoPulsante(tab1, s("StampaChiusura"), s("Conferma"));
    g1->addWidget(stampaChiusura, 6, 0);
    sstab1_->addTab(tab1, s("Stampa Chiusura periodica"));

    // ---- tab 2: the settlements made
    auto* tab2 = new QWidget;
    auto* l2 = new QVBoxLayout(tab2);
    auto* elenco = nuovoPulsante(tab2, s("StampaElencoChiusure"), s("Conferma"));
    l2->addWidget(elenco);
    l2->addStretch(1);
    sstab1_->addTab(tab2, s("Elenco chiusure effettuate"));

    // The connections come after the tabs are added: QTabWidget emits currentChanged when its
    // first tab goes in, and cambioScheda would then use rs_ before it exists.
    connect(stampa, &QPushButton::clicked, this, &StRegistriIva::Stampa_Click);
    connect(stampaChiusura, &QPushButton::clicked, this, &StRegistriIva::StampaChiusura_Click);
    connect(elenco, &QPushButton::clicked, this, &StRegistriIva::StampaElencoChiusure_Click);
    connect(meseTrimestre_, &Rt::Trovato, this, &StRegistriIva::periodoTrovato);
    connect(meseTrimestre_, &Rt::LostFocus, this, &StRegistriIva::periodoLasciato);
    connect(riva_, &Rt::Trovato, this, &StRegistriIva::registroTrovato);
    // Choosing another purchases register replaces the protocol limit with that register's last
    // protocol, overwriting a number typed before.
    connect(rivaVentil_, &Rt::Trovato, this,
            [this](const QVariant& cod) { imposta("VentilAaNprot", rs_->UltimoProtocollo(cod.toString())); });
    connect(sstab1_, &QTabWidget::currentChanged, this, &StRegistriIva::cambioScheda);
    connect(intesto, &IDati::ChkVariato, this, [this] { mostraIntesto(); });
    for (const char* k : {"CausaleErario", "ContoIvaErario", "ContoInteressiErario", "RegistrazioneContabileGiro",
                          "RegistrazioneContabileErario"})
        salvaInIni(ge_, campo(s(k)), s(k));
    // Unlike the fields in the loop above, this one is stored under a key that differs from its
    // field name; Form_Load reads the same key back.
    salvaInIni(ge_, intesto, s("IntestoRiva"));
}

StRegistriIva::~StRegistriIva() = default;

QWidget* StRegistriIva::campo(const QString& nome) const {
    return campoFinestra(this, nome);
}

// The name must be one of those given in the constructor: campo() gives nullptr for an unknown
// one, and the result is used at once.
QVariant StRegistriIva::valore(const char* nome) const {
    return campo(s(nome))->property("Value");
}

// Going through the "Value" property lets one call serve IDati and Rt fields alike. The same
// precondition on the name holds as for valore().
void StRegistriIva::imposta(const char* nome, const QVariant& v) {
    campo(s(nome))->setProperty("Value", v);
}

void StRegistriIva::Form_Load() {
    const QString percorso = ge_.Db(s("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    rs_ = std::make_unique<RegistriSeparati>(ge_, *db_);
    // A refusal ends the loading here, with the fields and lookups left unfilled; db_ is already
    // open and is closed by Form_Unload.
    if (Esito e = rs_->Apribile()) {
        avvisa(e->messaggio);
        rifiutaApertura();
        return;
    }
    // findChildren searches the whole tree, so the lookups inside tabs and group boxes get the
    // database too. A lookup added to the constructor needs no line of its own here.
    for (Rt* r : findChildren<Rt*>())
        r->setDatabaseName(percorso);
    grid1_->setDatabaseName(percorso);
    imposta("DtCorr", QDate::currentDate());
    imposta("DtErario", QDate::currentDate());
    frameVentil_->hide();
    frameGiro_->hide();
    leggeRegistrazioniIni(ge_, *db_, this);
    imposta("Intesto", ge_.readinifile(s("config"), s("IntestoRiva"), ge_.dbx).toInt() != 0);
    // Quarterly filers are offered T1 to T4 and the others 01 to 12; the code Z is offered to
    // both.
    meseTrimestre_->setRecordSource(rs_->Trimestrale()
                                        ? s("select * from Mesi where COD='Z' OR (COD>='T1' AND COD<='T4') ")
                                        : s("select * from Mesi where COD='Z' OR (COD>='01' AND COD<='12') "));
    imposta("Anno", ge_.Anno);
    imposta("DaPag", 1);
    imposta("AnnoChiu", ge_.Anno);
    imposta("DaPagChiu", rs_->PrimaPaginaChiusura());
    mostraIntesto();
    // Set last, when the lookup has its record source and the grid its database, because
    // periodoTrovato needs both rs_ and the grid ready.
    meseTrimestre_->setValue(rs_->PeriodoProposto());
}

// The grid lets go of its data before the database closes. db_ is tested because it stays null if
// Form_Load has not run.
void StRegistriIva::Form_Unload() {
    grid1_->ChiudeDb();
    if (db_)
        db_->mClose();
}

// Year and first page are printed only in the page heading, so their fields follow the heading
// option. Both tabs are set together, whichever is in front.
void StRegistriIva::mostraIntesto() {
    const bool on = valore("Intesto").toBool();
    for (const char* k : {"Anno", "DaPag", "AnnoChiu", "DaPagChiu"})
        campo(s(k))->setVisible(on);
}

// A code that rs_ refuses leaves the caption, the grid and the interest as they were. Otherwise
// rs_ holds the new period, and what follows is read back from it.
void StRegistriIva::periodoTrovato() {
    if (!rs_->impostaPeriodo(meseTrimestre_->Value().toString()))
        return;
    imposta("ScrittaPeriodo", rs_->ScrittaPeriodo());
    const auto [sql, par] = rs_->SorgenteRegistriPeriodo();
    grid1_->setRecordSource(sql, par);
    grid1_->Refresh(true);
    // The notice about the settlement is given here only when its tab is in front; on the other
    // tabs it waits for cambioScheda.
    if (sstab1_->currentIndex() == 1)
        if (const QString a = rs_->AvvisoChiusura(); !a.isEmpty())
            avvisa(a);
    imposta("Interessi", QVariant::fromValue(rs_->InteressiProposti()));
}

// The code is trimmed and upper-cased before it is judged, so " t1 " is taken as "T1". An empty or
// refused code is cleared and the focus goes back to the field, so the user cannot go on without a
// valid period.
void StRegistriIva::periodoLasciato() {
    const QString cod = meseTrimestre_->Value().toString().trimmed().toUpper();
    if (!cod.isEmpty() && rs_->impostaPeriodo(cod)) {
        // Nothing here enables the field again: the period stays fixed until the window is closed,
        // and liquidazione() takes it from rs_ for every print.
        meseTrimestre_->setEnabled(false);
        campo(s("ScrittaPeriodo"))->setEnabled(false);
        // The tick is set for the annual period and removed for any other, whatever it was before.
        imposta("SoloTotaliIva", cod == ledger::kPeriodoAnnuale);
        return;
    }
    meseTrimestre_->setValue(QString());
    meseTrimestre_->setFocus();
}

void StRegistriIva::registroTrovato() {
    const SceltaRegistro r = rs_->ScegliRegistro(riva_->Value().toString());
    for (const QString& a : r.avvisi)
        avvisa(a);
    // The visibility of the two frames is also state: Stampa_Click reads it to decide whether the
    // ventilation inputs and the receipts entry are passed on.
    frameVentil_->setVisible(r.Ventilazione);
    if (r.Ventilazione) {
        rivaVentil_->setValue(r.RivaVentil);
        imposta("VentilAaNprot", r.VentilAaNprot);
    }
    frameGiro_->setVisible(r.Giro);
    if (r.Giro) {
        imposta("CauGiroCorrisp", r.CauGiroCorrisp);
        imposta("ContoRicaviCorrisp", r.ContoRicaviCorrisp);
        imposta("ContoIvaVendite", r.ContoIvaVendite);
    }
    imposta("DaNProt", r.DaNProt);
    imposta("AaNProt", r.AaNProt);
    imposta("DaPag", r.DaPag);
}

void StRegistriIva::cambioScheda(int scheda) {
    if (cambioScheda_)
        return;
    // exchange stores the new tab and gives back the one left. Going from 0 to 1, prima is 0 and
    // schedaPrecedente_ becomes 1; a refusal below puts both the tab and the field back to 0.
    const int prima = std::exchange(schedaPrecedente_, scheda);
    campo(s("Intesto"))->setVisible(scheda < 2);
    if (scheda == 1) {
        if (Esito e = rs_->ApribileChiusura()) {
            // setCurrentIndex emits currentChanged at once and would enter this method again; the
            // flag makes that inner call return. It falls back to false when the block is left.
            const QScopedValueRollback interno(cambioScheda_, true);
            sstab1_->setCurrentIndex(prima);
            schedaPrecedente_ = prima;
            avvisa(e->messaggio);
            return;
        }
    }
    grid1_->Refresh(true);
    // Read again at each accepted change of tab, since a print may have changed it meanwhile; a
    // credit typed by hand is therefore replaced when the user leaves the tab and returns.
    imposta("Credito", QVariant::fromValue(rs_->CreditoPrecedente()));
    if (scheda == 1)
        if (const QString a = rs_->AvvisoChiusura(); !a.isEmpty())
            avvisa(a);
}

// A new object for each print, because the runs replace its register list and origins; nothing of
// an earlier run carries over to the next.
std::unique_ptr<Liquidazione> StRegistriIva::liquidazione() {
    auto liq = std::make_unique<Liquidazione>(ge_, *db_, avvisa);
    liq->impostaPeriodo(rs_->Periodo());
    return liq;
}

EsitoStampa StRegistriIva::stampa(const std::function<EsitoStampa(Mpu&)>& run, bool anteprima) {
    // The result starts as NonEseguita because the callback may not be called at all, when the
    // user gives up choosing the output.
    EsitoStampa esito = EsitoStampa::NonEseguita;
    // A final print needs paper or a PDF: the screen preview, where offered, only prints on trial.
    windows::stampa(ge_, {.noVideo = !anteprima}, [&](Mpu& st) { esito = run(st); });
    return esito;
}

void StRegistriIva::Stampa_Click() {
    auto liq = liquidazione();
    // The values are matched by position: first and last protocol, and the three strings after
    // them, have the same types, so a swap would compile without a word.
    RegistroDaStampare d{riva_->Value().toString(),
                         valore("DaNProt").toInt(),
                         valore("AaNProt").toInt(),
                         valore("CauGiroCorrisp").toString(),
                         valore("ContoRicaviCorrisp").toString(),
                         valore("ContoIvaVendite").toString()};
    OpzioniStampa o;
    o.SoloTotali = valore("SoloTotaliIva").toBool();
    o.SaltoCartaTotaliIva = valore("SaltoCartaTotaliIva").toBool();
    o.AnnoPagine = valore("Anno").toInt();
    o.NPag = valore("DaPag").toInt();
    o.Intesto = valore("Intesto").toInt() == 1;
    // isHidden tells whether the frame itself was hidden; isVisible would also be false when only
    // a parent is not on screen.
    if (!frameVentil_->isHidden()) {
        o.Ventilazione.RivaVentil = rivaVentil_->Value().toString();
        o.Ventilazione.VentilAaNprot = valore("VentilAaNprot").toInt();
    }
    OpzioniRegistrazioni r;
    r.Giro = !frameGiro_->isHidden() && valore("RegistrazioneContabileGiro").toBool();
    r.DtReg = valore("DtCorr").toDate();
    // Checked before the output is chosen, so that a missing register does not first cost the user
    // a printer dialog. StampaRegistroSeparato repeats the check for itself.
    if (Esito e = ControllaRegistroSeparato(*liq, d, o)) {
        avvisa(e->messaggio);
        return;
    }
    const EsitoStampa esito = stampa(
        [&](Mpu& st) { return StampaRegistroSeparato(ge_, *db_, *liq, st, o, d, r, interlocutoreFinestra(ge_, *db_)); },
        true);
    // Only a final print empties the register and its range. After a trial they stay, so the same
    // print can be repeated as final.
    if (esito == EsitoStampa::Definitiva) {
        riva_->setValue(QString());
        for (const char* k : {"DaNProt", "AaNProt", "VentilAaNprot"})
            imposta(k, 0);
    }
    grid1_->Refresh(true);
}

void StRegistriIva::StampaChiusura_Click() {
    // The same object must serve both steps: RegistriChiusura fills its register list, and
    // StampaChiusuraSeparata prints and settles that list.
    auto liq = liquidazione();
    bool completa = false;
    if (Esito e = RegistriChiusura(ge_, *db_, *liq, completa, avvisa)) {
        avvisa(e->messaggio);
        return;
    }
    DatiLiquidazione d;
    d.CreditoPrec = valore("Credito").value<Money>();
    d.Interessi = valore("Interessi").value<Money>();
    OpzioniStampa o;
    o.AnnoPagine = valore("AnnoChiu").toInt();
    o.NPag = valore("DaPagChiu").toInt();
    o.Intesto = valore("Intesto").toInt() == 1;
    o.SaltoCartaVersamento = valore("SaltoCartaVersamento").toBool();
    OpzioniRegistrazioni r;
    r.Erario = valore("RegistrazioneContabileErario").toBool();
    r.CausaleErario = valore("CausaleErario").toString();
    r.ContoIvaErario = valore("ContoIvaErario").toString();
    r.ContoInteressiErario = valore("ContoInteressiErario").toString();
    r.DtReg = valore("DtErario").toDate();
    // The second argument is left at its default, so the screen preview is not offered for a
    // settlement.
    const EsitoStampa esito = stampa([&](Mpu& st) {
        return StampaChiusuraSeparata(ge_, *db_, *liq, st, o, d, completa, r, interlocutoreFinestra(ge_, *db_));
    });
    // A trial leaves the window open with its inputs; after the final one this period, which can
    // no longer be changed here, has nothing left to do.
    if (esito == EsitoStampa::Definitiva)
        chiudeFinestra();
}

void StRegistriIva::StampaElencoChiusure_Click() {
    windows::stampa(ge_, {}, [&](Mpu& st) { StampaElencoChiusureEffettuate(ge_, *db_, st); });
}

} // namespace vatregisters
