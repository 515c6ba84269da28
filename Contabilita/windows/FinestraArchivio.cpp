/*
 * Runs the open, edit, save and delete cycle for the records of one table. Form_Load opens the
 * database, creates the rules and binds the recordset behind tainte. Nuovo_Click and Apri_Click
 * set nuovoRecord_ and hand over to CaricaScheda, which puts the recordset in add or edit mode and
 * fills the fields. Conferma_Click and Elimina_Click take the stored values, let the rules decide,
 * pass them the actual write as a callback, then close the record and reread the grid.
 * nuovoRecord_ must agree with the recordset's mode, because loading, captions and deletion choose
 * their path from it.
 */
#include "Contabilita/windows/FinestraArchivio.h"

#include "Contabilita/shell/Campi.h"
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
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

namespace windows {

namespace {

const QString kTainte = QStringLiteral("tainte");
const QString kCod = QStringLiteral("Cod");

} // namespace

// The base is initialised first, so d.diritti is read before d is moved from; the body must use d_
// only. No database is opened here and creaRegole waits for Form_Load: a virtual call made from
// this constructor would not reach a derived window's override.
FinestraArchivio::FinestraArchivio(Globale& ge, Descrizione d, QWidget* parent)
    : FinestraScheda(ge, d.diritti, parent), d_(std::move(d)) {
    setObjectName(d_.finestra);
    setWindowTitle(d_.caption);
    tainte_ = new RsData(this, kTainte);
    tainte_->setRecordSource(d_.tabella);

    // Tab 0: a new record, or an existing one by its code.
    QWidget* tab0 = paginaApertura();
    auto* frame990 = new QGroupBox(tab0);
    frame990->setObjectName(QStringLiteral("Frame990"));
    nuovo_ = shell::nuovoPulsante(frame990, "Nuovo", QStringLiteral("&Nuovo"));
    (new QHBoxLayout(frame990))->addWidget(nuovo_);
    auto* frame991 = new QGroupBox(tab0);
    frame991->setObjectName(QStringLiteral("Frame991"));
    rt1_ = new Rt(frame991, QStringLiteral("Rt1"));
    rt1_->setCaption(d_.captionRt1);
    rt1_->setAdattaColonne(true);
    apri_ = shell::nuovoPulsante(frame991, "apri", QStringLiteral("&Apri"));
    auto* riga991 = new QHBoxLayout(frame991);
    riga991->addWidget(rt1_, 1);
    riga991->addWidget(apri_);
    pagina0_ = new QVBoxLayout(tab0);
    auto* testa = new QHBoxLayout;
    testa->addWidget(frame990);
    testa->addWidget(frame991, 1);
    if (d_.help) {
        auto* help = new brelano::QvHelp(tab0);
        help->setObjectName(QStringLiteral("QvHelp1"));
        testa->addWidget(help);
    }
    pagina0_->addLayout(testa);
    if (d_.elenco) {
        elenco_ = new Grid(tab0, QStringLiteral("Elenco"));
        elenco_->setRecordSource(d_.tabella);
        elenco_->setCampoRitorno(kCod);
        elenco_->setCampoIngresso(d_.descr1);
        elenco_->setAdattaColonne(true);
        pagina0_->addWidget(elenco_, 1);
        // A choice in the grid goes through Rt1 and Apri_Click, so it meets the same refusals and
        // the same search as a typed code.
        connect(elenco_, &Grid::Trovato, this, [this](const QVariant& codice) {
            rt1_->setValue(codice);
            Apri_Click();
        });
    }

    // Tab 1: the open record.
    rigaPulsanti()->addStretch(1);
    if (d_.helpDati) {
        auto* help = new brelano::QvHelp(SSTab1()->widget(1));
        help->setObjectName(QStringLiteral("QvHelp2"));
        rigaPulsanti()->addWidget(help);
    }
    dati_ = new QWidget;
    // A record of many fields still shows them all on a laptop screen, scrolled; the window keeps their width.
    QScrollArea* pagina = shell::scorrevole(dati_);
    pagina->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aggiungiPagina(pagina, QStringLiteral("Dati"));

    connect(nuovo_, &QPushButton::clicked, this, &FinestraArchivio::Nuovo_Click);
    // Apri_Click is virtual and the connection keeps that: a derived window's override is what the
    // button runs.
    connect(apri_, &QPushButton::clicked, this, &FinestraArchivio::Apri_Click);
    connect(pulsanteConferma(), &QPushButton::clicked, this, &FinestraArchivio::Conferma_Click);
    connect(pulsanteElimina(), &QPushButton::clicked, this, &FinestraArchivio::Elimina_Click);
    setMinimumSize(560, 360);
}

// Defined here, where Mdb is a complete type, because the header only declares it and unique_ptr
// needs the full class to delete it. regole_ is declared after dbDitta_, so it is destroyed first,
// while the database it was created on still exists.
FinestraArchivio::~FinestraArchivio() = default;

std::unique_ptr<windows::RegoleCodici> FinestraArchivio::creaRegole(Mdb& db) {
    return std::make_unique<windows::RegoleCodici>(ge_, db, d_.tabella);
}

QString FinestraArchivio::captionScheda() const {
    // The code comes from the fields, not from the recordset, so the caption is right only once
    // they are filled. With the prefix "Conto " and the code 12 it reads "Conto 12".
    return nuovoRecord_ ? d_.nuovo : d_.prefisso + windows::RegoleCodici::codiceDi(digitata());
}

QWidget* FinestraArchivio::primoCampo() const {
    return campo(kCod);
}

windows::Scheda FinestraArchivio::digitata() const {
    return tainte_->Valori(this);
}

// ---- the window's life

void FinestraArchivio::Form_Load() {
    const QString percorso = ge_.Db(d_.archivio);
    rt1_->setTipo(12);
    rt1_->setCampoRicerca(kCod);
    rt1_->setDatabaseName(percorso);
    rt1_->setRecordSource(d_.sorgenteRt1.isEmpty() ? d_.tabella : d_.sorgenteRt1);
    rt1_->setDescr1(d_.descr1);
    rt1_->setDescr2(d_.descr2);
    if (elenco_)
        elenco_->setDatabaseName(percorso);
    // Look-ups inside the record's pages start on the same database as the table; dopoCaricamento
    // runs later and can point one of them elsewhere.
    for (Rt* f : sstab2()->findChildren<Rt*>())
        f->setDatabaseName(percorso);

    // The order matters: the rules and tainte both need the open database, and dopoCaricamento may
    // rely on all three.
    dbDitta_ = ge_.E().OpenDatabase(percorso, &ge_);
    regole_ = creaRegole(*dbDitta_);
    tainte_->setDataBase(*dbDitta_);
    tainte_->Refresh();
    dopoCaricamento(percorso);
    ChiudeSchedaDati();
}

void FinestraArchivio::Form_Activate() {
    CaricaElenco();
}

void FinestraArchivio::Form_Unload() {
    // The record is closed first, while the recordset can still be used; then the rules go, since
    // they were given a reference to the database, and the database is closed last.
    ChiudeSchedaDati();
    regole_.reset();
    if (dbDitta_)
        dbDitta_->mClose();
}

// ---- pages

void FinestraArchivio::rilasciaScheda() {
    // A non-zero mode means an Edit or AddNew is still pending. With no recordset, or nothing
    // pending, there is nothing to cancel and the call does nothing.
    if (mRecordSet* rs = tainte_->Rs(); rs && rs->EditMode() != 0)
        rs->CancelUpdate();
}

void FinestraArchivio::CaricaScheda() {
    {
        // The flag covers only the loading and the first focus move; leaving the block restores
        // its former value, even on an exception.
        const QScopedValueRollback apertura(inApertura_, true);
        caricaScheda();
    }
    // Decided on the stored code, after loading. A new record skips the question, as it has no
    // stored row to protect.
    if (!nuovoRecord_ && regole_->solaLettura(windows::RegoleCodici::codiceDi(memorizzata())))
        sstab2()->setEnabled(false);
}

void FinestraArchivio::caricaScheda() {
    {
        platform::WaitCursor attesa;
        if (nuovoRecord_)
            tainte_->Rs()->AddNew();
        else
            tainte_->Rs()->Edit(); // locked for other workstations until saved or dropped
        // The recordset must already be in add or edit mode here, so that the fields show the row
        // that will later be written. mostraScheda then works on filled fields.
        tainte_->CaricaDati(this);
        mostraScheda();
    }
    ApreSchedaDati();
    if (QWidget* primo = primoCampo())
        primo->setFocus();
    sstab1()->setTabCaption(1, captionScheda());
}

void FinestraArchivio::CaricaElenco() {
    if (elenco_)
        elenco_->Refresh(true); // read again: other workstations may have changed the table
}

// ---- the record

windows::Scheda FinestraArchivio::memorizzata() const {
    // The fields supply only the column names; each value is then replaced by the recordset's. The
    // result has the same keys as tainte's typed values, so the rules can compare the two column
    // by column.
    QVariantMap valori = tainte_->Valori(this);
    for (auto it = valori.begin(); it != valori.end(); ++it)
        it.value() = tainte_->Rs()->value(it.key());
    return valori;
}

void FinestraArchivio::mostra(const QString& messaggio) {
    // An empty text shows no box, so a refusal without a message stops the action silently.
    if (!messaggio.isEmpty())
        platform::dialogs().message(messaggio, ge_.captionPrincipale());
}

void FinestraArchivio::Nuovo_Click() {
    nuovoRecord_ = true;
    CaricaScheda();
}

void FinestraArchivio::Apri_Click() {
    const QString codice = rt1_->Value().toString();
    if (codice.isEmpty())
        return;
    // Asked before the table is reread or searched, so a refused code leaves the recordset and
    // nuovoRecord_ untouched.
    if (const QString rifiuto = regole_->rifiutaApertura(codice); !rifiuto.isEmpty()) {
        mostra(rifiuto);
        return;
    }
    nuovoRecord_ = false;
    platform::WaitCursor attesa;
    tainte_->Refresh(); // sees what other workstations saved meanwhile
    // A code no longer there, or a record another workstation holds (the library says so): nothing opens.
    const auto [condizione, valori] = criterioApertura(codice);
    // FindFirst returns true when it has no record to give. The code travels as a bound value, so
    // quotes inside it cannot alter the condition.
    if (tainte_->Rs()->FindFirst(condizione, false, true, valori))
        return;
    CaricaScheda();
}

void FinestraArchivio::ApreCopia() {
    // The values are copied out before CancelUpdate and AddNew, because the fields are all that
    // carries them from the old record to the new one.
    const QVariantMap valori = tainte_->Valori(this);
    tainte_->Rs()->CancelUpdate();
    nuovoRecord_ = true;
    tainte_->Rs()->AddNew();
    // Written field by field instead of with CaricaDati, which would load the blank new row over
    // the copied values.
    for (auto it = valori.cbegin(); it != valori.cend(); ++it)
        shell::impostaValoreCampo(campo(it.key()), it.value());
    sstab2()->setEnabled(true); // a copy of a read-only record is a record like any other
    sstab1()->setTabCaption(1, captionScheda());
    if (QWidget* primo = primoCampo())
        primo->setFocus();
}

void FinestraArchivio::Conferma_Click() {
    if (!puoProseguire())
        return;
    const windows::Scheda scheda = digitata();
    // Both sets are taken before saving: once Update has run, the recordset no longer holds the
    // earlier values that salva and memorizzato need.
    const windows::Scheda prima = memorizzata();
    if (!confermaSalvataggio(prima, scheda))
        return;
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        // The write is handed over as a callback so that the rules choose when it runs. Fields go
        // into the recordset first, then Update stores the row.
        esito = regole_->salva(prima, scheda, [this] {
            tainte_->AggiornaDati(this);
            tainte_->Rs()->Update();
        });
    }
    const QString codice = windows::RegoleCodici::codiceDi(scheda);
    if (esito) {
        // On failure the record stays open. Only the columns the rules name are put back;
        // everything else the user typed remains for another try.
        for (auto it = esito->ripristinare.cbegin(); it != esito->ripristinare.cend(); ++it)
            shell::impostaValoreCampo(campo(it.key()), it.value());
        mostra(esito->messaggio);
        // A missing code sends the user back to the first page of SSTab2 and to the field to fill
        // in.
        if (codice.isEmpty()) {
            sstab2()->setTab(0);
            if (QWidget* primo = primoCampo())
                primo->setFocus();
        }
        return;
    }
    memorizzato(prima, scheda);
    // The saved code is left in Rt1, so the same record can be reopened at once with Apri.
    rt1_->setValue(codice);
    nuovo_->setFocus();
    ChiudeSchedaDati();
    CaricaElenco();
}

void FinestraArchivio::Elimina_Click() {
    if (!puoProseguire())
        return;
    const windows::Scheda prima = memorizzata();
    // Here a filled Esito is the refusal and an empty one means go ahead. The user is asked only
    // after the rules allow the deletion.
    if (quendal::Esito rifiuto = regole_->eliminabile(prima)) {
        mostra(rifiuto->messaggio);
        return;
    }
    if (!confermaEliminazione(prima))
        return;
    // A record never confirmed is not in the table: there is nothing to delete, and the user is told so.
    if (nuovoRecord_) {
        mostra(QStringLiteral("nessun codice eliminato: la scheda non era ancora memorizzata"));
    } else {
        quendal::Esito esito;
        {
            platform::WaitCursor attesa;
            // If the rules report a failure, the record stays open and neither eliminato nor the
            // cleanup below runs.
            esito = regole_->elimina(prima, [this] { tainte_->Rs()->Delete(); });
        }
        if (esito) {
            mostra(esito->messaggio);
            return;
        }
        eliminato(prima);
    }
    // Emptied so that Apri does not look for a code that is gone; with an empty Rt1 it does
    // nothing.
    rt1_->setValue(QString());
    nuovo_->setFocus();
    ChiudeSchedaDati();
    CaricaElenco();
}

bool FinestraArchivio::confermaEliminazione(const windows::Scheda& memorizzata) {
    Q_UNUSED(memorizzata);
    // Only an explicit Yes deletes; any other answer keeps the record.
    return platform::dialogs().message(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), ge_.captionPrincipale(),
                                       platform::Buttons::YesNo, platform::Icon::None, 1) == platform::Answer::Yes;
}

void FinestraArchivio::memorizzato(const windows::Scheda& prima, const windows::Scheda& salvata) {
    Q_UNUSED(prima);
    ge_.MSGDocMemRegular(QStringLiteral("Cod"), windows::RegoleCodici::codiceDi(salvata));
}

void FinestraArchivio::eliminato(const windows::Scheda& prima) {
    ge_.MSGDocElimRegular(QStringLiteral("Cod"), windows::RegoleCodici::codiceDi(prima));
}

// ---- access for the shared procedures

QWidget* FinestraArchivio::Rt1() {
    return rt1_;
}

QWidget* FinestraArchivio::campo(const QString& colonna) const {
    // Only the pages of SSTab2 are searched, so Rt1 on tab 0 is never returned. Case is ignored:
    // "cod" finds the field bound to "Cod". If an IDati and an Rt share a column, the IDati wins.
    for (IDati* f : sstab2()->findChildren<IDati*>())
        if (f->campo().compare(colonna, Qt::CaseInsensitive) == 0)
            return f;
    for (Rt* f : sstab2()->findChildren<Rt*>())
        if (f->campo().compare(colonna, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

QPushButton* FinestraArchivio::pulsante(const QString& nome) const {
    return findChild<QPushButton*>(nome);
}

IDati* campoDati(QWidget* pagina, const char* nome, const QString& caption, int tipo, bool legato) {
    return shell::nuovoCampo(pagina, QString::fromLatin1(nome), caption, tipo, {.legato = legato});
}

} // namespace windows
