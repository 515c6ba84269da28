/*
 * Drives the printing of the single VAT register, the list of final settlements and the list of
 * deferred-VAT invoices, one outer tab for each. The constructor builds the fields and connects
 * them, and Form_Load then opens the database, creates the Liquidazione object and fills in the
 * defaults. On the print page the user picks a period, confirms it, adjusts protocol ranges and
 * amounts, and prints; liq_ carries the period and its registers through these steps. Fields are
 * mostly reached by object name through campo, so the names given at creation must match those
 * used to read them. A final or annual print closes the window.
 */
#include "Contabilita/vatregisters/STRegistroIvaUnico.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/vatregisters/CampiIni.h"
#include "Contabilita/vatregisters/ElenchiIva.h"
#include "Contabilita/vatregisters/Liquidazione.h"
#include "Contabilita/vatregisters/StampaRegistroUnico.h"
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
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vatregisters {

using shell::nuovaRicerca;
using shell::nuovoPulsante;

namespace {

const QString kFinestra = QStringLiteral("STRegistroIvaUnico");
const QString kConti = QStringLiteral("SELECT * FROM zConti WHERE CFP='P'");

using platform::s;

// A value that cannot be converted to Money comes out as a default-constructed one, with no error
// raised.
Money importo(IDati* f) {
    return f->Value().value<Money>();
}

} // namespace

STRegistroIvaUnico::STRegistroIvaUnico(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(kFinestra);
    setWindowTitle(s("Stampa Registro Iva Unico"));
    auto* layout = new QVBoxLayout(this);
    sstab2_ = new QvTab(this, s("SSTab2"));
    layout->addWidget(sstab2_);

    // The order of the tabs matters: Command1_Click disables pages 1 and 2 by index, and the loop
    // below takes widget(1) as the settlements page. The pages must also exist before the
    // connections, as they create the widgets those use, sstab1_ included.
    sstab2_->addTab(paginaStampa(), s("Stampa registro iva unico"));
    sstab2_->addTab(paginaLiquidazioni(), s("Elenco liquidazioni iva"));
    QWidget* sospensione = paginaSospensione();
    sstab2_->addTab(sospensione, s("Elenco fatture ad esigibilità iva differita"));
    // Ctrl+Tab turns the inner pages from inside the registers' frame and the outer ones from everywhere else, so
    // that the two strips never claim the same key and the workspace never takes it to change window.
    sstab1_->paginePerCtrlTab(frameRegistri_);
    for (QWidget* area : {static_cast<QWidget*>(sstab2_->tabBar()), static_cast<QWidget*>(framePeriodo_),
                          sstab2_->widget(1), sospensione})
        sstab2_->paginePerCtrlTab(area);

    connect(stampaElenco_, &QPushButton::clicked, this, &STRegistroIvaUnico::StampaElencoChiusure_Click);
    connect(eliminaChiusure_, &QPushButton::clicked, this, &STRegistroIvaUnico::EliminaChisureDefinitive_Click);
    connect(meseTrimestre_, &Rt::Trovato, this, &STRegistroIvaUnico::periodoTrovato);
    // Choosing a purchase register proposes its protocol number in the field beside it, taken from
    // ARTICOLI for the current year. The captured pointer tells which of the two fields to fill.
    for (Rt* r : {rivaVentil_, rivaVentil1_})
        connect(r, &Rt::Trovato, this, [this, r](const QVariant& cod) {
            const char* campoProt = r == rivaVentil_ ? "VentilAaNprot" : "VentilAaNprot1";
            static_cast<IDati*>(campo(s(campoProt)))
                ->setValue(
                    ge_.UltimoValore(*db_, s("ARTICOLI"), s("nprot"), s("riva"), cod, s("ANNO"), ge_.Anno).toInt());
        });
    // This button toggles both when it is chosen and when the other one is, so a single connection
    // covers both options. It is made after the page has set its initial choice, which therefore
    // does not start a query before Form_Load has opened the database.
    connect(optDaPagare_, &QRadioButton::toggled, this, [this] { ProponeDateFattSosp(); });
    connect(rivaFattSosp_, &Rt::Trovato, this, [this] { ProponeDateFattSosp(); });
    // The settings kept in the company INI file, written as the fields are left.
    collegaIni(rivaVentil_, "RivaVentil");
    collegaIni(rivaVentil1_, "RivaVentil1");
    for (const char* k : {"RegistrazioneContabileGiro", "RegistrazioneContabileErario", "StIndirizzo", "ProRata"})
        collegaIni(campo(s(k)), k);
    // The left margin is kept under a key that includes the window's name, unlike the fields
    // above, whose key equals the field name. Form_Load reads it back under the same key.
    collegaIni(campo(s("XTar")), "STRegistroIvaUnico_XTar");
    // The date of the automatic entries is checked as it is left, when an entry is asked for.
    connect(static_cast<IDati*>(campo(s("DtReg"))), &IDati::LostFocus, this, [this] {
        const bool voci = campo(s("RegistrazioneContabileErario"))->property("Value").toBool() ||
                          campo(s("RegistrazioneContabileGiro"))->property("Value").toBool();
        // With neither automatic entry ticked the date is not going to be used, so leaving the
        // field raises no check. When one is ticked, the handler runs the checks but does not
        // itself change the typed date.
        if (!voci)
            return;
        const QDate d = campo(s("DtReg"))->property("Value").toDate();
        ledger::Creamov cm(ge_);
        cm.ControlloAnnoData(d, false, 0);
        cm.DataAntecedenteLibroGiornale(*db_, d);
    });
}

// Period, registers, settlement and print.
QWidget* STRegistroIvaUnico::paginaStampa() {
    auto* tab0 = new QWidget;
    auto* l0 = new QVBoxLayout(tab0);
    framePeriodo_ = new QGroupBox(tab0);
    framePeriodo_->setObjectName(s("FramePeriodo"));
    auto* fp = new QHBoxLayout(framePeriodo_);
    meseTrimestre_ = nuovaRicerca(framePeriodo_, s("MeseTrimestre"), s("Periodo"), s("Mesi"));
    meseTrimestre_->setMaiuscolo(true);
    // Disabled because it only shows the wording of the period, which periodoTrovato writes once
    // the code is accepted.
    scrittaPeriodo_ = dato("ScrittaPeriodo", QString(), 12, framePeriodo_);
    scrittaPeriodo_->setEnabled(false);
    auto* command1 = nuovoPulsante(framePeriodo_, s("Command1"), s("Conferma Periodo"));
    fp->addWidget(meseTrimestre_);
    fp->addWidget(scrittaPeriodo_);
    fp->addWidget(command1);
    l0->addWidget(framePeriodo_);
    connect(command1, &QPushButton::clicked, this, &STRegistroIvaUnico::Command1_Click);

    frameRegistri_ = new QWidget(tab0);
    frameRegistri_->setObjectName(s("FrameRegistri"));
    auto* fr = new QVBoxLayout(frameRegistri_);
    fr->setContentsMargins(0, 0, 0, 0);
    label2_ = new QLabel(frameRegistri_);
    label2_->setObjectName(s("Label2"));
    fr->addWidget(label2_);
    registri_ = new QTableWidget(0, 4, frameRegistri_);
    registri_->setObjectName(s("Registri"));
    registri_->setHorizontalHeaderLabels({s("Registro"), s("Da N.protocollo"), s("A"), QString()});
    registri_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    fr->addWidget(registri_, 1);

    // The inner tab strip has to be created before the three calls that follow, since each of them
    // adds its own page to it.
    sstab1_ = new QvTab(frameRegistri_, s("SSTab1"));
    IDati* soloChiusura = creaLiquidazione();
    creaRegistrazioniAutomatiche();
    creaVentilazione();
    fr->addWidget(sstab1_);

    IDati* soloTotali = creaFrameStampa(fr);
    // Asking for the settlement page alone also turns on the totals-only option. The link works
    // one way: clearing the first leaves the second ticked.
    connect(soloChiusura, &IDati::ChkVariato, this, [soloTotali](bool on) {
        if (on)
            soloTotali->setValue(true);
    });
    l0->addWidget(frameRegistri_, 1);
    // The registers stay hidden until Command1_Click has a confirmed period to list. Stampa_Click
    // also looks at this state to tell that there is nothing to print.
    frameRegistri_->hide();
    return tab0;
}

// The settlement's inputs; returns the field that asks for the settlement page alone.
IDati* STRegistroIvaUnico::creaLiquidazione() {
    auto* liq = new QWidget;
    auto* gl = new QGridLayout(liq);
    auto* frame2 = new QGroupBox(s("Altri importi da dedurre dal versamento"), liq);
    frame2->setObjectName(s("Frame2"));
    auto* f2 = new QGridLayout(frame2);
    // The names are composed as ImpMeno0 and ImpMeno0Descr up to ImpMeno2 and ImpMeno2Descr.
    // Form_Load and dati use the same names, so a change in the number of rows must be made there
    // and in the arrays of DatiLiquidazione too.
    for (int k = 0; k < 3; ++k) {
        const QByteArray n = "ImpMeno" + QByteArray::number(k);
        f2->addWidget(dato((n + "Descr").constData(), QString(), 12, frame2), k, 0);
        f2->addWidget(dato(n.constData(), QString(), 2, frame2), k, 1);
    }
    f2->addWidget(dato("CreditoPrec", s("Credito precedente"), 2, frame2), 3, 1);
    auto* frame3 = new QGroupBox(s("Altri importi da sommare al versamento"), liq);
    frame3->setObjectName(s("Frame3"));
    auto* f3 = new QGridLayout(frame3);
    // Two rows here, not three: ImpPiu0 and ImpPiu1 with their descriptions. The second may be
    // filled by periodoTrovato with an amount carried over from the previous settlement.
    for (int k = 0; k < 2; ++k) {
        const QByteArray n = "ImpPiu" + QByteArray::number(k);
        f3->addWidget(dato((n + "Descr").constData(), QString(), 12, frame3), k, 0);
        f3->addWidget(dato(n.constData(), QString(), 2, frame3), k, 1);
    }
    gl->addWidget(frame2, 0, 0, 1, 2);
    gl->addWidget(frame3, 1, 0, 1, 2);
    gl->addWidget(dato("ProRata", s("Pro-Rata: % su iva acquisti"), 2, liq), 2, 0);
    gl->addWidget(dato("Interessi", s("Interessi %"), 2, liq), 2, 1);
    IDati* soloChiusura =
        dato("SoloChiusura", s("Stampo in prova solo la pagina della liquidazione periodica"), 16, liq);
    gl->addWidget(soloChiusura, 3, 0, 1, 2);
    sstab1_->addTab(liq, s("Liquidazione Periodica"));
    return soloChiusura;
}

// The automatic entries.
void STRegistroIvaUnico::creaRegistrazioniAutomatiche() {
    auto* reg = new QWidget;
    auto* lr = new QVBoxLayout(reg);
    lr->addWidget(dato("RegistrazioneContabileGiro",
                       s("Corrispettivi: Creo registrazione contabile del iva scorporata"), 16, reg));
    auto* frame1 = new QGroupBox(s("Dati per registrazione contabile"), reg);
    frame1->setObjectName(s("Frame1"));
    auto* f1 = new QVBoxLayout(frame1);
    f1->addWidget(dato("RegistrazioneContabileErario", s("Creo registrazione contabile Erario C/IVA"), 16, frame1));
    // The comparison is between strings, so it hides codes from 1 up to 9, among them the register
    // causals that start with 1, 2 or 3. Code 17 is left out, for instance, while APE sorts after
    // 9 and is offered.
    Rt* causale =
        nuovaRicerca(frame1, s("CausaleErario"), s("Causale"), s("select * from Causali where (cod<'1' or cod>'9')"));
    Rt* contoIva = nuovaRicerca(frame1, s("ContoIvaErario"), s("Conto IVA C/Erario"), kConti, {.eventoBinocolo = true});
    Rt* contoInt = nuovaRicerca(frame1, s("ContoInteressiErario"), s("Conto interessi(iva trim)"), kConti,
                                {.eventoBinocolo = true});
    for (Rt* r : {causale, contoIva, contoInt})
        f1->addWidget(r);
    // The two account fields ask for the click event of their search button, and here it opens the
    // chart of accounts view for the field that was clicked. The causal field does not ask for it
    // and keeps its ordinary search.
    for (Rt* r : {contoIva, contoInt})
        connect(r, &Rt::BinocoloClick, this, [this, r] { shell::FATT::ApreVisPdc(ge_, r, true); });
    collegaIni(causale, "CausaleErario");
    collegaIni(contoIva, "ContoIvaErario");
    collegaIni(contoInt, "ContoInteressiErario");
    lr->addWidget(frame1);
    lr->addWidget(dato("DtReg", s("Data registrazione"), 11, reg));
    lr->addStretch(1);
    sstab1_->addTab(reg, s("Registrazione contabili automatiche"));
}

// Each row pairs a purchase register with the last protocol number to count in the apportionment
// coefficients. The second row serves a further register and may stay empty.
void STRegistroIvaUnico::creaVentilazione() {
    auto* ven = new QGroupBox(s("Ventilazione"));
    ven->setObjectName(s("FrameVentil"));
    auto* lv = new QGridLayout(ven);
    rivaVentil_ =
        nuovaRicerca(ven, s("RivaVentil"), s("registro iva acquisti beni destinati alla rivendita"), s("RegistriIva"));
    rivaVentil1_ = nuovaRicerca(ven, s("RivaVentil1"), s("altro registro iva acquisti beni destinati alla rivendita"),
                                s("RegistriIva"));
    lv->addWidget(rivaVentil_, 0, 0);
    lv->addWidget(dato("VentilAaNprot", s("calcolo coeffic.ripartiz. fino al n.Protocollo"), 13, ven), 0, 1);
    lv->addWidget(rivaVentil1_, 1, 0);
    lv->addWidget(dato("VentilAaNprot1", s("calcolo coeffic.ripartiz. fino al n.Protocollo"), 13, ven), 1, 1);
    sstab1_->addTab(ven, s("Ventilazione"));
}

// The print button and its options; returns the field that asks for the VAT totals alone.
IDati* STRegistroIvaUnico::creaFrameStampa(QBoxLayout* fr) {
    auto* frame6 = new QGroupBox(frameRegistri_);
    frame6->setObjectName(s("Frame6"));
    auto* f6 = new QGridLayout(frame6);
    auto* stampa = nuovoPulsante(frame6, s("Stampa"), s("Conferma"));
    f6->addWidget(stampa, 0, 0, 3, 1);
    connect(stampa, &QPushButton::clicked, this, &STRegistroIvaUnico::Stampa_Click);
    f6->addWidget(dato("StIndirizzo", s("Stampo indirizzo e partita iva"), 16, frame6), 0, 1);
    f6->addWidget(dato("SaltoCartaTotaliIva", s("Totali su pagina separata"), 16, frame6), 1, 1);
    IDati* soloTotali = dato("SoloTotali", s("Stampo solo totali iva"), 16, frame6);
    f6->addWidget(soloTotali, 2, 1);
    f6->addWidget(dato("Anno", s("Anno / N.prima pagina"), 10, frame6), 0, 2);
    f6->addWidget(dato("NPag", s("/"), 10, frame6), 0, 3);
    f6->addWidget(dato("XTar", s("margine sx"), 10, frame6), 1, 2);
    fr->addWidget(frame6);
    return soloTotali;
}

// The final settlements.
QWidget* STRegistroIvaUnico::paginaLiquidazioni() {
    auto* tab1 = new QWidget;
    auto* l1 = new QVBoxLayout(tab1);
    auto* command3 = nuovoPulsante(tab1, s("Command3"), s("Visualizza elenco liquidazioni iva stampate in definitiva"));
    grigliaLiq_ = new Grid(tab1, s("GrigliaLiq"));
    grigliaLiq_->setCampoIngresso(s("anno"));
    grigliaLiq_->setCampoRitorno(s("anno"));
    stampaElenco_ = nuovoPulsante(tab1, s("StampaElencoChiusure"), s("Stampa dati elenco liquidazioni"));
    eliminaChiusure_ =
        nuovoPulsante(tab1, s("EliminaChisureDefinitive"), s("Elimina stampe in definitiva dei registri iva "));
    l1->addWidget(command3);
    l1->addWidget(grigliaLiq_, 1);
    l1->addWidget(stampaElenco_);
    l1->addWidget(eliminaChiusure_);
    // The grid and its two buttons appear only when Command3_Click loads the list, so nothing can
    // be printed or deleted from this page before the user has asked to see the settlements.
    grigliaLiq_->hide();
    stampaElenco_->hide();
    eliminaChiusure_->hide();
    connect(command3, &QPushButton::clicked, this, &STRegistroIvaUnico::Command3_Click);
    return tab1;
}

// The deferred-VAT invoices.
QWidget* STRegistroIvaUnico::paginaSospensione() {
    auto* tab2 = new QWidget;
    auto* l2 = new QVBoxLayout(tab2);
    auto* frame7 = new QGroupBox(s("Elenco fatture ad esigibilità iva differita"), tab2);
    frame7->setObjectName(s("Frame7"));
    auto* f7 = new QVBoxLayout(frame7);
    optDaPagare_ = new QRadioButton(s("fatture non ancora pagate"), frame7);
    optDaPagare_->setObjectName(s("OptDaPagare"));
    optPagate_ = new QRadioButton(s("fatture pagate e data incasso"), frame7);
    optPagate_->setObjectName(s("OptPagate"));
    // One option must be on from the start, because the date proposal and the printed list both
    // decide between unpaid and paid invoices by looking at optPagate_ alone.
    optDaPagare_->setChecked(true);
    // Only registers of kind 01 or 03 are offered for this list.
    rivaFattSosp_ = nuovaRicerca(frame7, s("RivaFattSosp"), s("Registro IVA"),
                                 s("select * from ZRegistriIva where (tipo='01' or tipo='03')"));
    f7->addWidget(optDaPagare_);
    f7->addWidget(optPagate_);
    f7->addWidget(rivaFattSosp_);
    f7->addWidget(dato("DaDt", s("dalla data"), 11, frame7));
    f7->addWidget(dato("AaDt", s("alla data"), 11, frame7));
    auto* commElenco = nuovoPulsante(frame7, s("CommElencoFattSospIva"), s("Conferma"));
    f7->addWidget(commElenco);
    auto* label6 =
        new QLabel(s("Nota: l'elenco fatture in sospensione iva è indipendente dall'anno contabile"), frame7);
    label6->setObjectName(s("Label6"));
    f7->addWidget(label6);
    l2->addWidget(frame7);
    l2->addStretch(1);
    connect(commElenco, &QPushButton::clicked, this, &STRegistroIvaUnico::CommElencoFattSospIva_Click);
    return tab2;
}

STRegistroIvaUnico::~STRegistroIvaUnico() = default;

// The name becomes the key by which campo finds the field later. It is passed as a plain string,
// so the compiler does not notice a mismatch between the two places.
IDati* STRegistroIvaUnico::dato(const char* nome, const QString& caption, int tipo, QWidget* parent) {
    return shell::nuovoCampo(parent, s(nome), caption, tipo);
}

QWidget* STRegistroIvaUnico::campo(const QString& nome) const {
    return campoFinestra(this, nome);
}

// Uses the config section of the file named by ge_.dbx, the same place from which Form_Load reads
// its settings.
void STRegistroIvaUnico::scriveIni(const char* chiave, const QString& valore) {
    ge_.WritePrivateProfileStringx(s("config"), s(chiave), valore, ge_.dbx);
}

void STRegistroIvaUnico::collegaIni(QWidget* w, const char* chiave) {
    salvaInIni(ge_, w, s(chiave));
}

// The order of the steps counts. The database is opened first, since Liquidazione and the lookups
// work on it; the lookups get their path before they receive a value; and the proposed period
// comes after all the defaults.
void STRegistroIvaUnico::Form_Load() {
    const QString percorso = ge_.Db(s("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    for (Rt* r : findChildren<Rt*>())
        r->setDatabaseName(percorso);
    grigliaLiq_->setDatabaseName(percorso);
    // Messages raised by the settlement code reach the user as dialogs through this callback, so
    // that class needs no knowledge of the window.
    liq_ = std::make_unique<Liquidazione>(ge_, *db_, [](const QString& t) { platform::dialogs().message(t); });
    const bool trimestrale = liq_->Trimestrale();
    // The lookup offers four quarters or twelve months according to how the company settles its
    // VAT, with code Z available in both cases.
    meseTrimestre_->setRecordSource(trimestrale ? s("select * from Mesi where COD='Z' OR (COD>='T1' AND COD<='T4') ")
                                                : s("select * from Mesi where COD='Z' OR (COD>='01' AND COD<='12') "));
    // Interest is proposed at 1 percent for quarterly settlement and at 0 for monthly; the user
    // can change it before printing.
    campo(s("Interessi"))->setProperty("Value", QVariant::fromValue(Money::fromUnits(trimestrale ? 1 : 0)));
    campo(s("DtReg"))->setProperty("Value", QDate::currentDate());
    auto ini = [&](const char* k) { return ge_.readinifile(s("config"), s(k), ge_.dbx); };
    leggeRegistrazioniIni(ge_, *db_, this);
    campo(s("StIndirizzo"))->setProperty("Value", ini("StIndirizzo").toInt() != 0);
    const QString rv = ini("RivaVentil");
    // With no stored choice, register 3 is proposed for the first field. The second field has no
    // such default and is left empty.
    rivaVentil_->setValue(rv.isEmpty() ? s("3") : rv);
    if (!ini("RivaVentil1").isEmpty())
        rivaVentil1_->setValue(ini("RivaVentil1"));
    campo(s("Anno"))->setProperty("Value", ge_.Anno);
    // The page counter is kept per year under a composed key, so 2024 gives RivaUnico2024. A
    // result of 0 means no page is recorded yet, and numbering then starts from 1.
    const int npag = PaginaRegistro(ge_, *db_, s("RivaUnico") + QString::number(ge_.Anno));
    campo(s("NPag"))->setProperty("Value", npag == 0 ? 1 : npag);
    const std::pair<const char*, const char*> descrizioni[] = {
        {"ImpMeno0Descr", "Altro........."},
        {"ImpMeno1Descr", "Altro........."},
        {"ImpMeno2Descr", "Acconto versato"},
        {"ImpPiu0Descr", "Importo del credito utilizzato per altre imposte"},
        {"ImpPiu1Descr", "Altro........."}};
    // These are starting texts only. The one for ImpPiu1 may be replaced when a period is found,
    // which is why they have to be written before the period is proposed.
    for (const auto& [k, v] : descrizioni)
        campo(s(k))->setProperty("Value", s(v));
    // A missing or unreadable setting converts to 0, so the field then shows a zero percentage.
    campo(s("ProRata"))->setProperty("Value", QVariant::fromValue(Money::fromDouble(ini("ProRata").toDouble())));
    campo(s("XTar"))->setProperty("Value", ini("STRegistroIvaUnico_XTar").toInt());
    campo(s("DaDt"))->setProperty("Value", Globale::Dt010180());
    campo(s("AaDt"))->setProperty("Value", Globale::Dt010180());
    // The period after the last one printed in final form.
    const QString proposto = liq_->PeriodoProposto();
    // Setting the period last lets periodoTrovato, when the lookup reports a match, write its
    // credit and carried-over amount over the defaults instead of being overwritten by them.
    if (!proposto.isEmpty())
        meseTrimestre_->setValue(proposto);
}

// The grid lets go of its database before the window closes its own. The test on db_ covers a
// window that is unloaded without Form_Load having opened it.
void STRegistroIvaUnico::Form_Unload() {
    grigliaLiq_->ChiudeDb();
    if (db_)
        db_->mClose();
}

void STRegistroIvaUnico::periodoTrovato() {
    // A period the settlement does not accept is wiped from the field, so the user has to choose
    // again and Command1_Click finds the field empty.
    if (!liq_->impostaPeriodo(meseTrimestre_->Value().toString())) {
        meseTrimestre_->setValue(QString());
        return;
    }
    scrittaPeriodo_->setValue(liq_->ScrittaPeriodo());
    campo(s("CreditoPrec"))->setProperty("Value", QVariant::fromValue(liq_->CreditoProposto()));
    const Money riporto = liq_->DaRiportarePrecedente();
    // An amount too small to be paid last time is added to this payment. It takes the second
    // addition row and changes its description, so that the printed settlement can explain the
    // figure.
    if (!riporto.isZero()) {
        campo(s("ImpPiu1"))->setProperty("Value", QVariant::fromValue(riporto));
        campo(s("ImpPiu1Descr"))->setProperty("Value", s("Importo liquidazione precedente inferiore al minimo"));
    }
}

void STRegistroIvaUnico::Command1_Click() {
    // Both sides are tested because they can differ: emptying the field after a valid choice may
    // leave the earlier period in liq_.
    if (liq_->Periodo().isEmpty() || meseTrimestre_->Value().toString().isEmpty()) {
        platform::dialogs().message(s("inserire il periodo"));
        meseTrimestre_->setFocus();
        return;
    }
    // A refusal at this point closes the window after the message, unlike a missing period, which
    // only returns the focus to the field.
    if (Esito e = liq_->confermaPeriodo()) {
        platform::dialogs().message(e->messaggio);
        chiudeFinestra();
        return;
    }
    // For the annual period no date is proposed, and the field keeps the current date set by
    // Form_Load.
    if (liq_->Periodo() != ledger::kPeriodoAnnuale)
        campo(s("DtReg"))->setProperty("Value", liq_->DtRegProposta());
    framePeriodo_->hide();
    frameRegistri_->show();
    label2_->setText(s("Periodo ") + liq_->Periodo() + s("   ") + liq_->ScrittaPeriodo());
    const bool annuale = liq_->Periodo() == ledger::kPeriodoAnnuale;
    const auto& regs = liq_->Registri();
    registri_->setRowCount(static_cast<int>(regs.size()));
    // Row i of the table stands for element i of Registri. leggeIntervalli relies on this to write
    // the ranges back, so the rows must not be sorted or moved.
    for (int i = 0; i < static_cast<int>(regs.size()); ++i) {
        const RegistroRun& r = regs[static_cast<size_t>(i)];
        auto* cod = new QTableWidgetItem(r.Cod + s("  ") + r.Descrizione);
        cod->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        registri_->setItem(i, 0, cod);
        for (int c : {1, 2}) {
            auto* it = new QTableWidgetItem(QString::number(c == 1 ? r.DaNProt : r.AaNprot));
            // The range can be edited only in a periodic print and only for a register that has
            // one. A register without a range shows blank cells instead of its numbers.
            if (annuale || !r.Intervallo)
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (!r.Intervallo)
                it->setText(QString());
            registri_->setItem(i, c, it);
        }
        const QString nota = r.Tipo == ledger::kRegDifferitaIncassate
                                 ? liq_->CaptionEpVendita()
                                 : (r.Tipo08() ? liq_->CaptionEpAcquisto() : QString());
        auto* it = new QTableWidgetItem(nota);
        it->setFlags(Qt::ItemIsEnabled);
        registri_->setItem(i, 3, it);
    }
    // The registers in sight at once, as many as a company usually keeps; more scroll.
    constexpr int kRigheInVista = 10;
    registri_->resizeRowsToContents();
    int altezza = registri_->horizontalHeader()->sizeHint().height() + 2 * registri_->frameWidth();
    // Adds the heights of at most ten rows to the header and the frame: with 4 registers all four
    // count, with 14 only the first ten, and the rest are reached by scrolling.
    for (int i = 0; i < registri_->rowCount() && i < kRigheInVista; ++i)
        altezza += registri_->rowHeight(i);
    registri_->setMinimumHeight(altezza);
    sstab1_->setCurrentIndex(0);
    // The annual print has no settlement, automatic entries or apportionment to fill in, so the
    // inner tabs disappear and the totals-only option is set.
    sstab1_->setVisible(!annuale);
    if (annuale)
        campo(s("SoloTotali"))->setProperty("Value", true);
    // From here on the window is devoted to this period. Blocking the other pages also prevents
    // the final prints from being deleted while liq_ holds registers and ranges read before the
    // deletion.
    sstab2_->setTabEnabled(1, false);
    sstab2_->setTabEnabled(2, false);
    registri_->setFocus();
}

bool STRegistroIvaUnico::leggeIntervalli() {
    auto& regs = liq_->Registri();
    for (int i = 0; i < registri_->rowCount() && i < static_cast<int>(regs.size()); ++i) {
        RegistroRun& r = regs[static_cast<size_t>(i)];
        // Registers without a range have blank cells, which would be read as 0 and replace the
        // numbers held in Registri.
        if (!r.Intervallo)
            continue;
        // Text that is not a number becomes 0. In the annual print the cells are read-only, so the
        // values written back are those already there.
        r.DaNProt = registri_->item(i, 1)->text().toInt();
        r.AaNprot = registri_->item(i, 2)->text().toInt();
    }
    return true;
}

// Gathers the settlement amounts from the fields at the moment of the call. The object is a plain
// copy, so later edits on the page do not affect a print that has already received it.
DatiLiquidazione STRegistroIvaUnico::dati() const {
    DatiLiquidazione d;
    d.CreditoPrec = importo(static_cast<IDati*>(campo(s("CreditoPrec"))));
    for (int k = 0; k < 3; ++k) {
        d.ImpMeno[k] = importo(static_cast<IDati*>(campo(s("ImpMeno") + QString::number(k))));
        d.ImpMenoDescr[k] = campo(s("ImpMeno") + QString::number(k) + s("Descr"))->property("Value").toString();
    }
    for (int k = 0; k < 2; ++k) {
        d.ImpPiu[k] = importo(static_cast<IDati*>(campo(s("ImpPiu") + QString::number(k))));
        d.ImpPiuDescr[k] = campo(s("ImpPiu") + QString::number(k) + s("Descr"))->property("Value").toString();
    }
    d.ProRata = importo(static_cast<IDati*>(campo(s("ProRata"))));
    d.Interessi = importo(static_cast<IDati*>(campo(s("Interessi"))));
    return d;
}

void STRegistroIvaUnico::Stampa_Click() {
    // Leaves quietly only when all three signs agree that no period has been confirmed. A
    // confirmed period with no registers still goes on, because the frame is then visible.
    if (liq_->Registri().empty() && registri_->rowCount() == 0 && frameRegistri_->isHidden())
        return;
    // The ranges typed in the table must reach liq_ before the print, since EseguiStampa receives
    // the registers through liq_ and not through the options.
    leggeIntervalli();
    auto v = [this](const char* k) { return campo(s(k))->property("Value"); };
    OpzioniStampa o;
    o.SoloChiusura = v("SoloChiusura").toBool();
    o.SoloTotali = v("SoloTotali").toBool();
    o.SaltoCartaTotaliIva = v("SaltoCartaTotaliIva").toBool();
    o.StIndirizzo = v("StIndirizzo").toBool();
    o.AnnoPagine = v("Anno").toInt();
    o.NPag = v("NPag").toInt();
    o.XTar = v("XTar").toInt();
    o.Ventilazione.RivaVentil = rivaVentil_->Value().toString();
    o.Ventilazione.RivaVentil1 = rivaVentil1_->Value().toString();
    o.Ventilazione.VentilAaNprot = v("VentilAaNprot").toInt();
    o.Ventilazione.VentilAaNprot1 = v("VentilAaNprot1").toInt();
    OpzioniRegistrazioni r;
    r.Erario = v("RegistrazioneContabileErario").toBool();
    r.Giro = v("RegistrazioneContabileGiro").toBool();
    r.CausaleErario = v("CausaleErario").toString();
    r.ContoIvaErario = v("ContoIvaErario").toString();
    r.ContoInteressiErario = v("ContoInteressiErario").toString();
    r.DtReg = v("DtReg").toDate();

    const Interlocutore chi = interlocutoreFinestra(ge_, *db_);
    EsitoStampa esito;
    // The final print needs paper or a PDF: the screen preview is not offered.
    if (!windows::stampa(ge_, {.noVideo = true},
                         [&](Mpu& st) { esito = EseguiStampa(ge_, *db_, *liq_, st, o, dati(), r, chi); }))
        return;

    // After a trial print the window stays open, so the same period can be corrected and printed
    // again. After a final or annual one the period, ranges and page number on screen are out of
    // date, and closing makes the next use load them afresh.
    if (esito == EsitoStampa::Definitiva || esito == EsitoStampa::Annuale)
        chiudeFinestra();
}

// The list covers the current year. Pressing the button again runs the query once more and
// refreshes the grid.
void STRegistroIvaUnico::Command3_Click() {
    const auto [sql, par] = SorgenteElencoChiusure(ge_.Anno);
    grigliaLiq_->show();
    stampaElenco_->show();
    eliminaChiusure_->show();
    grigliaLiq_->SortAvanzato(s("anno, periodo, n"));
    grigliaLiq_->setRecordSource(sql, par);
    grigliaLiq_->Refresh();
}

void STRegistroIvaUnico::StampaElencoChiusure_Click() {
    // No option is set here, so unlike the register print this one does not exclude the screen
    // preview.
    windows::stampa(ge_, {}, [&](Mpu& st) { StampaElencoChiusure(ge_, *db_, st); });
}

void STRegistroIvaUnico::EliminaChisureDefinitive_Click() {
    const QString testo =
        s("Attenzione:\r\n- le registrazioni contabili dei giriconto sul conto 'erario conto iva' dovranno essere "
          "eliminate manualmente\r\n- l'eventiale credito iva, relativo all'anno precedente, dovrà essere forzato "
          "manualmente\r\npoi si potrà ristampare il registro iva con le relative liquidazioni\r\n\r\nProseguo");
    // Any answer other than Yes leaves the data untouched. The text warns that the journal entries
    // for the VAT transfers and the credit from the previous year are left for the user to handle.
    if (platform::dialogs().message(testo, ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None,
                                    1) != platform::Answer::Yes)
        return;
    // The Anno field sits in the frame that is hidden until a period is confirmed, and confirming
    // disables this page. At this point it therefore still holds the year that Form_Load put
    // there, the same one the list shows.
    EliminaStampeDefinitiveAnno(ge_, *db_, campo(s("Anno"))->property("Value").toInt());
    platform::dialogs().message(s("eliminazione effettuata"));
    // The proposed period and page number were read before the deletion, so the window is closed
    // and reads them again when it is next opened.
    chiudeFinestra();
}

// Runs at each change of option or register and replaces both dates, including any typed by hand.
// The user should therefore choose the register and the option first and adjust the dates
// afterwards.
void STRegistroIvaUnico::ProponeDateFattSosp() {
    const auto [da, aa] = DateFattSosp(*db_, rivaFattSosp_->Value().toString(), optPagate_->isChecked());
    campo(s("DaDt"))->setProperty("Value", da);
    campo(s("AaDt"))->setProperty("Value", aa);
}

void STRegistroIvaUnico::CommElencoFattSospIva_Click() {
    const QString riva = rivaFattSosp_->Value().toString();
    if (riva.isEmpty()) {
        platform::dialogs().message(s("inserire registro iva"));
        return;
    }
    // The dates and the option are read inside the callback, so the list uses what the fields hold
    // when the printing code runs.
    windows::stampa(ge_, {}, [&](Mpu& st) {
        StampaElencoFattSosp(ge_, *db_, st, riva, campo(s("DaDt"))->property("Value").toDate(),
                             campo(s("AaDt"))->property("Value").toDate(), optPagate_->isChecked());
    });
}

} // namespace vatregisters
