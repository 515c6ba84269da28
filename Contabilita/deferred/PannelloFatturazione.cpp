/*
 * Lays out the options for invoicing delivery notes automatically and runs the job. The window
 * first calls imposta to supply the database, the object that asks and warns, and the function
 * giving the invoice type; until then a confirmation does nothing. On confirmation the widgets are
 * read once into an OpzioniFatturazione, and that same value goes through the checks, the test for
 * something to print and the run, so the three work on identical choices. Changes of visibility
 * and the end of a run are told through the signals mostrato and terminata.
 */
#include "Contabilita/deferred/PannelloFatturazione.h"

#include "Contabilita/doclists/StMovxTipo.h"

#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace deferred {

namespace {

// The parent owns the box. The object name is read as Latin-1, so it must stay within that set.
QCheckBox* casella(QWidget* parent, const char* nome, const QString& caption, bool spuntata) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(nome));
    c->setChecked(spuntata);
    return c;
}

} // namespace

PannelloFatturazione::PannelloFatturazione(Globale& ge, QWidget* parent)
    : PannelloFatturazioneAutomatica(QStringLiteral("Fatturazione differita totalmente automatica dei ddt emessi"),
                                     parent),
      ge_(ge) {
    setObjectName(QStringLiteral("Frame4"));
    bolleFinoADt_ = shell::nuovoCampo(this, QStringLiteral("BolleFinoADt"), QStringLiteral("Ddt fino alla data"), 11);
    dtFatture_ = shell::nuovoCampo(this, QStringLiteral("DtFatture"), QStringLiteral("Data emissione"), 11);
    bolleFinoADt_->setValue(QDate::currentDate());
    dtFatture_->setValue(QDate::currentDate());
    soloCliente_ =
        shell::nuovaRicerca(this, QStringLiteral("SoloCliente"), QStringLiteral("Fatturo solo cliente (null=tutti)"),
                            QStringLiteral("zclienti"), {.descr1 = QStringLiteral("RagSoc1")});
    // The source is a query instead of a table name, so only types with a non-zero Fatturo are
    // offered.
    soloTipoDoc_ = shell::nuovaRicerca(
        this, QStringLiteral("SoloTipoDoc"), QStringLiteral("Fatturo solo ddt del tipo (null=tutti)"),
        QStringLiteral("SELECT Cod, Descrizione FROM TipiFattureCli WHERE Fatturo <> 0"));
    // Grouping is the only option ticked at the start.
    raggruppoDdt_ =
        casella(this, "RaggruppoDdt", QStringLiteral("Raggruppo ddt su unica fattura per ogni cliente"), true);
    dividoPerDestinazione_ =
        casella(this, "DividoPerDestinazione", QStringLiteral("Emetto una fattura per codice destinazione"), false);
    stDestinazione_ = casella(this, "StDestinazione", QStringLiteral("Stampo destinazione dei ddt"), false);
    definitiva_ = casella(this, "AutoFatDefinitiva", QStringLiteral("fatture definitive"), false);
    auto* descrizione = new QGroupBox(QStringLiteral("descrizione della merce"), this);
    primaRiga_ = casella(descrizione, "CheckPrimaRigaDescrizione",
                         QStringLiteral("Se la descrizione merce è multilinea prendo solamente la prima riga"), false);
    noDescrizione_ =
        casella(descrizione, "CheckNoDescrizione",
                QStringLiteral("trascuro la descrizione merce sui ddt e prendo quella dell'archivio prodotti"), false);
    auto* ld = new QVBoxLayout(descrizione);
    ld->addWidget(primaRiga_);
    ld->addWidget(noDescrizione_);
    // Made in the order they are laid out, which Tab follows.
    auto* elenco =
        shell::nuovoPulsante(this, QStringLiteral("Stampa5"), QStringLiteral("Consultare l'elenco ddt da fatturare"));
    auto* conferma = shell::nuovoPulsante(this, QStringLiteral("ConfermaFattAuto"),
                                          QStringLiteral("Conferma fatturazione automatica"));
    auto* chiudi = shell::nuovoPulsante(this, QStringLiteral("Command6"), QStringLiteral("chiudi"));

    auto* l = new QGridLayout(this);
    l->addWidget(bolleFinoADt_, 0, 0);
    l->addWidget(dtFatture_, 0, 1);
    l->addWidget(soloCliente_, 1, 0, 1, 2);
    l->addWidget(soloTipoDoc_, 2, 0, 1, 2);
    l->addWidget(raggruppoDdt_, 3, 0);
    l->addWidget(dividoPerDestinazione_, 3, 1);
    l->addWidget(stDestinazione_, 4, 0);
    l->addWidget(definitiva_, 4, 1);
    l->addWidget(descrizione, 5, 0, 1, 2);
    l->addWidget(elenco, 6, 0, 1, 2);
    l->addWidget(conferma, 7, 0);
    l->addWidget(chiudi, 7, 1);
    // Row 8 holds no widget: it takes the spare height and keeps rows 0 to 7 together at the top.
    l->setRowStretch(8, 1);

    connect(dtFatture_, &IDati::LostFocus, this, &PannelloFatturazione::DtFatture_LostFocus);
    connect(conferma, &QPushButton::clicked, this, [this] { ConfermaFattAuto_Click(); });
    connect(chiudi, &QPushButton::clicked, this, &QWidget::hide);
    connect(elenco, &QPushButton::clicked, this, [this] { Stampa5_Click(); });
    // An explicit hide keeps Qt from showing the panel along with its parent; apri brings it up.
    hide();
}

// The database is borrowed, not owned: the caller must keep it alive while the panel holds it.
// Null is accepted and disables the date checks and the run, but the two look-ups then keep their
// former database name.
void PannelloFatturazione::imposta(Mdb* db, rows::Interlocutore chi, std::function<QString()> tipo) {
    db_ = db;
    chi_ = std::move(chi);
    tipo_ = std::move(tipo);
    if (db_) {
        soloCliente_->setDatabaseName(db_->NomeDatabase());
        soloTipoDoc_->setDatabaseName(db_->NomeDatabase());
    }
}

void PannelloFatturazione::showEvent(QShowEvent* e) {
    QGroupBox::showEvent(e);
    emit mostrato(!isHidden());
}

void PannelloFatturazione::hideEvent(QHideEvent* e) {
    QGroupBox::hideEvent(e);
    // isHidden tells whether the panel itself was hidden, not whether it can be seen. When only
    // the parent window is hidden, this event still arrives and emits true, so listeners do not
    // take the panel for closed.
    emit mostrato(!isHidden());
}

bool PannelloFatturazione::stampaDestinazione() const {
    return stDestinazione_->isChecked();
}

// Focus comes last because a widget that is still hidden cannot take the keyboard.
void PannelloFatturazione::apri() {
    show();
    raise();
    bolleFinoADt_->setFocus();
}

// Collects without checking: a value that is no date becomes an invalid QDate, and a missing tipo_
// gives an empty type. The two filters are trimmed, so a field of blanks counts as empty, which
// the captions define as no filter.
OpzioniFatturazione PannelloFatturazione::opzioni() const {
    OpzioniFatturazione o;
    o.tipo = tipo_ ? tipo_() : QString();
    o.bolleFinoADt = bolleFinoADt_->Value().toDate();
    o.dtFatture = dtFatture_->Value().toDate();
    o.soloCliente = soloCliente_->Value().toString().trimmed();
    o.soloTipoDoc = soloTipoDoc_->Value().toString().trimmed();
    o.raggruppoDdt = raggruppoDdt_->isChecked();
    o.dividoPerDestinazione = dividoPerDestinazione_->isChecked();
    o.definitiva = definitiva_->isChecked();
    o.stampaDestinazione = stDestinazione_->isChecked();
    o.primaRigaDescrizione = primaRiga_->isChecked();
    o.descrizioneProdotto = noDescrizione_->isChecked();
    return o;
}

// Warnings only: the date stays as typed.
void PannelloFatturazione::DtFatture_LostFocus() {
    if (!db_)
        return;
    const QDate dt = dtFatture_->Value().toDate();
    ledger::Creamov cm(ge_);
    cm.ControlloAnnoData(dt, false, ge_.Anno);
    const QString tipo = tipo_ ? tipo_() : QString();
    // Riva is the type's VAT register code. When it is empty the journal check is skipped, and
    // only the year check above applies.
    if (!ge_.RicTabN(*db_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"), tipo, QStringLiteral("Riva"))
             .toString()
             .isEmpty())
        cm.DataAntecedenteLibroGiornale(*db_, dt);
}

bool PannelloFatturazione::Stampa5_Click() {
    auto* elenco = qobject_cast<doclists::StMovxTipo*>(ge_.ApreForm(QStringLiteral("StMovxTipo"), 0, {}, 99));
    // The cast gives null both when no window came back and when it is of another class.
    if (!elenco)
        return false;
    // Without a database the list still opens and the result is still true; only the type is not
    // preset.
    if (db_)
        elenco->yTipoDoc()->setValue(ge_.PrimoValore(*db_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"),
                                                     QStringLiteral("Fatturo"), true));
    return true;
}

// True means that EseguiFatturazione was called and returned, even if it produced no invoice.
// False covers a missing database, a refused check and an output choice that was cancelled.
bool PannelloFatturazione::ConfermaFattAuto_Click() {
    if (!db_)
        return false;
    const OpzioniFatturazione o = opzioni();
    // The checks and the question come before the output is chosen: a refusal leaves nothing to end.
    if (auto e = ControllaFatturazione(ge_, *db_, o, chi_)) {
        // A refusal with an empty message stops the run silently. The callback may be unset, so it
        // is tested before each call.
        if (!e->messaggio.isEmpty() && chi_.avvisa)
            chi_.avvisa(e->messaggio);
        return false;
    }
    // The output is asked only when there is something to print, and a run that printed nothing leaves no file.
    windows::LavoroStampa lavoro(ge_);
    Mpu& job = lavoro.job();
    const bool stampa = CiSonoDdtDaFatturare(*db_, o);
    if (stampa) {
        // Giving up here comes before EseguiFatturazione, so no invoice has been made yet.
        if (!lavoro.conferma({.noVideo = true}))
            return false;
        job.Apri();
    }
    EsitoFatturazione esito;
    {
        platform::WaitCursor attesa;
        // A null job tells the run that there is no output; the job is passed only after Apri has
        // opened it.
        esito = EseguiFatturazione(ge_, *db_, o, chi_, stampa ? &job : nullptr);
    }
    // The job is closed only if at least one invoice reached it. With 5 invoices and 3 not
    // printed, 5 > 3 and EndDoc is called; with all 5 not printed, 5 > 5 fails and the opened job
    // is left without EndDoc. NessunaStampata is for runs that never opened a job.
    if (stampa && esito.fatture.size() > size_t(esito.nonStampate.size()))
        job.EndDoc();
    else if (!stampa)
        NessunaStampata(esito);
    // Emitted before the closing message, so directly connected slots have finished by the time
    // the user reads it.
    emit terminata();
    if (chi_.avvisa)
        chi_.avvisa(esito.messaggio);
    return true;
}

} // namespace deferred
