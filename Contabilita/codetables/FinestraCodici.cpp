#include "Contabilita/codetables/FinestraCodici.h"

#include "Contabilita/codetables/RegoleCodici.h"
#include "Contabilita/codetables/TabelleCodici.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvHelp/QvHelp.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/RsData/RsData.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace codetables {

namespace {

const QString kTainte = QStringLiteral("tainte");

QPushButton* nuovoPulsante(QWidget* parent, const char* nome, const QString& caption) {
    auto* p = new QPushButton(caption, parent);
    p->setObjectName(QString::fromLatin1(nome));
    return p;
}

} // namespace

FinestraCodici::FinestraCodici(Globale& ge, const TabellaCodici& tabella, QWidget* parent)
    : FinestraFiglia(ge, tabella.diritti, parent), tabella_(tabella) {
    setObjectName(tabella.finestra);
    setWindowTitle(tabella.caption);
    tainte_ = new RsData(this, kTainte);
    tainte_->setRecordSource(tabella.tabella);

    sstab1_ = new QvTab(this, QStringLiteral("SSTab1"));
    auto* tab0 = new QWidget;
    auto* tab1 = new QWidget;
    sstab1_->addTab(tab0, QStringLiteral("Nuovo/Apri"));
    sstab1_->addTab(tab1, QString());

    creaNuovoApri(tab0);
    creaScheda(tab1);
    (new QVBoxLayout(this))->addWidget(sstab1_);

    connect(nuovo_, &QPushButton::clicked, this, &FinestraCodici::Nuovo_Click);
    connect(apri_, &QPushButton::clicked, this, &FinestraCodici::Apri_Click);
    connect(conferma_, &QPushButton::clicked, this, &FinestraCodici::Conferma_Click);
    connect(elimina_, &QPushButton::clicked, this, &FinestraCodici::Elimina_Click);
    connect(sstab1_, &QvTab::Click, this, &FinestraCodici::SSTab1_Click);
    connect(elenco_, &Grid::Trovato, this, [this](const QVariant& codice) {
        rt1_->setValue(codice);
        Apri_Click();
    });
    setMinimumSize(560, 360);
}

FinestraCodici::~FinestraCodici() = default;

// Tab 0: a new record, or an existing one by its code.
void FinestraCodici::creaNuovoApri(QWidget* pagina) {
    auto* frame990 = new QGroupBox(pagina);
    frame990->setObjectName(QStringLiteral("Frame990"));
    nuovo_ = nuovoPulsante(frame990, "Nuovo", QStringLiteral("&Nuovo"));
    (new QHBoxLayout(frame990))->addWidget(nuovo_);
    auto* frame991 = new QGroupBox(pagina);
    frame991->setObjectName(QStringLiteral("Frame991"));
    rt1_ = new Rt(frame991, QStringLiteral("Rt1"));
    rt1_->setCaption(QStringLiteral("Codice"));
    rt1_->setAdattaColonne(true);
    apri_ = nuovoPulsante(frame991, "apri", QStringLiteral("&Apri"));
    auto* riga991 = new QHBoxLayout(frame991);
    riga991->addWidget(rt1_, 1);
    riga991->addWidget(apri_);
    elenco_ = new Grid(pagina, QStringLiteral("Elenco"));
    elenco_->setRecordSource(tabella_.tabella);
    elenco_->setCampoRitorno(QStringLiteral("Cod"));
    elenco_->setCampoIngresso(tabella_.descr1);
    elenco_->setAdattaColonne(true);
    auto* layout = new QVBoxLayout(pagina);
    auto* testa = new QHBoxLayout;
    testa->addWidget(frame990);
    testa->addWidget(frame991, 1);
    if (tabella_.help) {
        auto* help = new brelano::QvHelp(pagina);
        help->setObjectName(QStringLiteral("QvHelp1"));
        testa->addWidget(help);
    }
    layout->addLayout(testa);
    layout->addWidget(elenco_, 1);
    if (!tabella_.correlata.testo.isEmpty()) {
        auto* correlate = new QGroupBox(QStringLiteral("funzioni correlate"), pagina);
        auto* link = nuovoPulsante(correlate, "FunzCor07", tabella_.correlata.testo);
        link->setFlat(true);
        (new QHBoxLayout(correlate))->addWidget(link);
        layout->addWidget(correlate);
        connect(link, &QPushButton::clicked, this, [this] {
            const Correlata& c = tabella_.correlata;
            ge_.ApreForm(c.finestra, c.help, 0, c.diritti);
        });
    }
}

// Tab 1: the open record.
void FinestraCodici::creaScheda(QWidget* pagina) {
    conferma_ = nuovoPulsante(pagina, "Conferma", QStringLiteral("&Conferma"));
    elimina_ = nuovoPulsante(pagina, "Elimina", QStringLiteral("&Elimina"));
    sstab2_ = new QvTab(pagina, QStringLiteral("SSTab2"));
    auto* dati = new QWidget;
    sstab2_->addTab(dati, QStringLiteral("Dati"));
    creaCampi(dati);
    auto* layout = new QVBoxLayout(pagina);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(conferma_);
    pulsanti->addWidget(elimina_);
    pulsanti->addStretch(1);
    if (tabella_.helpDati) {
        auto* help = new brelano::QvHelp(pagina);
        help->setObjectName(QStringLiteral("QvHelp2"));
        pulsanti->addWidget(help);
    }
    layout->addLayout(pulsanti);
    layout->addWidget(sstab2_, 1);
}

void FinestraCodici::creaCampi(QWidget* pagina) {
    auto* layout = new QVBoxLayout(pagina);
    if (!tabella_.nota.isEmpty()) {
        auto* label1 = new QLabel(tabella_.nota, pagina);
        label1->setObjectName(QStringLiteral("Label1"));
        label1->setWordWrap(true);
        layout->addWidget(label1);
    }
    cod_ = new IDati(pagina, QStringLiteral("cod"));
    cod_->setCaption(QStringLiteral("codice"));
    cod_->setMaiuscolo(true);
    cod_->setNomeCampoField(QStringLiteral("Cod"));
    cod_->setRsDatax(kTainte);
    layout->addWidget(cod_);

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
        const QString archivio = c.archivio;
        connect(f, &Rt::EventoLibero, this, [this, archivio](const QVariant& valore) {
            ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, archivio, valore);
        });
        if (c.cercaConti)
            connect(f, &Rt::BinocoloClick, this, [f] { FATT::ApreVisPdc(f, true); });
    }
    layout->addStretch(1);
}

// ---- the window's life

void FinestraCodici::Form_Load() {
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    rt1_->setTipo(12);
    rt1_->setCampoRicerca(QStringLiteral("Cod"));
    rt1_->setDatabaseName(percorso);
    rt1_->setRecordSource(tabella_.tabella);
    rt1_->setDescr1(tabella_.descr1);
    rt1_->setDescr2(tabella_.descr2);
    elenco_->setDatabaseName(percorso);
    for (Rt* f : sstab2_->findChildren<Rt*>())
        f->setDatabaseName(percorso);

    dbDitta_ = ge_.E().OpenDatabase(percorso, &ge_);
    regole_ = creaRegole(tabella_.regole, ge_, *dbDitta_, tabella_.tabella);
    tainte_->setDataBase(*dbDitta_);
    tainte_->Refresh();
    ChiudeSchedaDati();
}

void FinestraCodici::Form_Activate() {
    CaricaElenco();
}

bool FinestraCodici::Form_QueryUnload() {
    const QScopedValueRollback interno(cambioPagina_, true);
    return !ge_.DocAperto(sstab2_, sstab1_, windowTitle(), {});
}

void FinestraCodici::Form_Unload() {
    ChiudeSchedaDati();
    regole_.reset();
    if (dbDitta_)
        dbDitta_->mClose();
}

// ---- pages

void FinestraCodici::SSTab1_Click(int tabPrecedente) {
    if (cambioPagina_ || tabPrecedente == 0)
        return;
    // The user left the data tab: a record still open is kept only if he says so.
    bool tenere = false;
    {
        const QScopedValueRollback interno(cambioPagina_, true);
        tenere = ge_.DocAperto(sstab2_, sstab1_, windowTitle(), {});
    }
    if (tenere)
        ApreSchedaDati();
    else
        ChiudeSchedaDati();
}

void FinestraCodici::ApreSchedaDati() {
    const QScopedValueRollback interno(cambioPagina_, true);
    sstab1_->setTabEnabled(1, true);
    sstab1_->setTab(1);
    sstab2_->show();
    sstab2_->setTab(0);
}

void FinestraCodici::ChiudeSchedaDati() {
    const QScopedValueRollback interno(cambioPagina_, true);
    sstab1_->setTabCaption(1, QString());
    // A change never confirmed is dropped, and an existing record is released for other workstations.
    if (mRecordSet* rs = tainte_->Rs(); rs && rs->EditMode() != 0)
        rs->CancelUpdate();
    sstab2_->hide();
    sstab2_->setEnabled(true);
    sstab1_->setTabEnabled(1, false);
    sstab1_->setTab(0);
}

void FinestraCodici::CaricaScheda() {
    {
        platform::WaitCursor attesa;
        if (nuovoRecord_)
            tainte_->Rs()->AddNew();
        else
            tainte_->Rs()->Edit(); // locked for other workstations until saved or dropped
        tainte_->CaricaDati(this);
    }
    ApreSchedaDati();
    cod_->SetFocus();
    const QString codice = cod_->Value().toString();
    sstab1_->setTabCaption(1, nuovoRecord_ ? tabella_.nuovo : tabella_.prefisso + codice);
    if (!nuovoRecord_ && regole_->solaLettura(codice))
        sstab2_->setEnabled(false);
}

void FinestraCodici::CaricaElenco() {
    elenco_->Refresh(true); // read again: other workstations may have changed the table
}

// ---- the record

QVariantMap FinestraCodici::memorizzata() const {
    QVariantMap valori = tainte_->Valori(this);
    for (auto it = valori.begin(); it != valori.end(); ++it)
        it.value() = tainte_->Rs()->value(it.key());
    return valori;
}

void FinestraCodici::mostra(const QString& messaggio) {
    if (!messaggio.isEmpty())
        platform::dialogs().message(messaggio, ge_.captionPrincipale());
}

void FinestraCodici::Nuovo_Click() {
    nuovoRecord_ = true;
    CaricaScheda();
}

void FinestraCodici::Apri_Click() {
    const QString codice = rt1_->Value().toString();
    if (codice.isEmpty())
        return;
    if (const QString rifiuto = regole_->rifiutaApertura(codice); !rifiuto.isEmpty()) {
        mostra(rifiuto);
        return;
    }
    nuovoRecord_ = false;
    platform::WaitCursor attesa;
    tainte_->Refresh(); // sees what other workstations saved meanwhile
    // A code no longer there, or a record another workstation holds (the library says so): nothing opens.
    if (tainte_->Rs()->FindFirst(QStringLiteral("Cod = ?"), false, true, {codice}))
        return;
    CaricaScheda();
}

void FinestraCodici::Conferma_Click() {
    const Scheda digitata = tainte_->Valori(this);
    Esito esito;
    {
        platform::WaitCursor attesa;
        esito = regole_->salva(memorizzata(), digitata, [this] {
            tainte_->AggiornaDati(this);
            tainte_->Rs()->Update();
        });
    }
    if (esito) {
        for (auto it = esito->ripristinare.cbegin(); it != esito->ripristinare.cend(); ++it)
            shell::impostaValoreCampo(campo(it.key()), it.value());
        mostra(esito->messaggio);
        if (RegoleCodici::codiceDi(digitata).isEmpty()) {
            sstab2_->setTab(0);
            cod_->SetFocus();
        }
        return;
    }
    const QString codiceEsito = RegoleCodici::codiceDi(digitata);
    ge_.MSGDocMemRegular(QStringLiteral("Cod"), codiceEsito);
    rt1_->setValue(codiceEsito);
    nuovo_->setFocus();
    ChiudeSchedaDati();
    CaricaElenco();
}

void FinestraCodici::Elimina_Click() {
    const Scheda prima = memorizzata();
    if (Esito rifiuto = regole_->eliminabile(prima)) {
        mostra(rifiuto->messaggio);
        return;
    }
    if (platform::dialogs().message(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), ge_.captionPrincipale(),
                                    platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes)
        return;
    // A record never confirmed is not in the table: there is nothing to delete.
    if (!nuovoRecord_) {
        Esito esito;
        {
            platform::WaitCursor attesa;
            esito = regole_->elimina(prima, [this] { tainte_->Rs()->Delete(); });
        }
        if (esito) {
            mostra(esito->messaggio);
            return;
        }
    }
    ge_.MSGDocElimRegular(QStringLiteral("Cod"), RegoleCodici::codiceDi(prima));
    rt1_->setValue(QString());
    nuovo_->setFocus();
    ChiudeSchedaDati();
    CaricaElenco();
}

// ---- access for the shared procedures

QTabWidget* FinestraCodici::SSTab1() {
    return sstab1_;
}

QWidget* FinestraCodici::SSTab2() {
    return sstab2_;
}

QWidget* FinestraCodici::Rt1() {
    return rt1_;
}

QWidget* FinestraCodici::campo(const QString& colonna) const {
    for (IDati* f : sstab2_->findChildren<IDati*>())
        if (f->campo().compare(colonna, Qt::CaseInsensitive) == 0)
            return f;
    for (Rt* f : sstab2_->findChildren<Rt*>())
        if (f->campo().compare(colonna, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

QPushButton* FinestraCodici::pulsante(const QString& nome) const {
    return findChild<QPushButton*>(nome);
}

} // namespace codetables
