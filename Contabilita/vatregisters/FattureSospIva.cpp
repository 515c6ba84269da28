/*
 * Runs the window that moves a paid invoice out of the suspended-VAT register, and prints a
 * comparison of such invoices. The chosen archive and year decide which invoices can be picked;
 * choosing another archive first completes moves left half done there. Confirming collects the
 * fields into a DatiGiro, has it checked, and then runs the move on this company's database, the
 * invoice's archive and the due-date database. Form_Load must come before the handlers, because it
 * opens the database they use.
 */
#include "Contabilita/vatregisters/FattureSospIva.h"

#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/vatregisters/CampiIni.h"
#include "Contabilita/vatregisters/GiroSospIva.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/Letterale.h"
#include "platform/WaitCursor.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace vatregisters {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

using platform::s;

void avvisa(const QString& t) {
    platform::dialogs().message(t);
}

constexpr int kDiritti = 99; // as the other windows that post VAT registrations

} // namespace

// Builds the controls and wires them up. The object names given here are how the handlers find the
// fields later, so renaming one means changing its lookups too.
FattureSospIva::FattureSospIva(Globale& ge, QWidget* parent) : FinestraFiglia(ge, kDiritti, parent) {
    setObjectName(s("FattureSospIva"));
    setWindowTitle(s("Giro x versamento iva fatture in sospensione iva pagate"));
    auto* layout = new QVBoxLayout(this);

    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(s("Frame1"));
    auto* g1 = new QGridLayout(frame1);
    g1->addWidget(nuovoCampo(frame1, s("Anno"), s("Anno"), 10), 0, 0);
    auto* archivio = new QLabel(s("Archivio"), frame1);
    nomeDbOrig_ = new QComboBox(frame1);
    nomeDbOrig_->setObjectName(s("NomeDbOrig"));
    archivio->setBuddy(nomeDbOrig_);
    g1->addWidget(archivio, 1, 0);
    g1->addWidget(nomeDbOrig_, 1, 1);
    auto* label1 = new QLabel(s("Archivio sul quale si trova la fattura"), frame1);
    label1->setObjectName(s("Label1"));
    g1->addWidget(label1, 1, 2);
    shell::OpzioniRicerca fattura;
    fattura.campoRicerca = s("NPROT");
    fattura.campoIngresso = s("NPROT");
    fattura.descr1 = s("Data");
    // The table name stays empty here because impostaRicercaFattura sets the source, which depends
    // on archive and year.
    rt1_ = nuovaRicerca(frame1, s("Rt1"), s("N.Prot.fattura pagata"), QString(), fattura);
    g1->addWidget(rt1_, 2, 0, 1, 2);
    auto* label2 =
        new QLabel(s("N.Protocollo del registro iva 6 sul quale si trova la fattura da girocontare"), frame1);
    label2->setObjectName(s("Label2"));
    g1->addWidget(label2, 2, 2);
    g1->addWidget(nuovaRicerca(frame1, s("Riva"), s("Registro Iva fatt.in sop.iva pagate"), s("RegistriIva")), 3, 0, 1,
                  3);
    g1->addWidget(nuovoCampo(frame1, s("Dt"), s("Data registrazione"), 11), 4, 0);
    auto* frame2 = new QGroupBox(s("Registrazione contabile pagamento"), frame1);
    frame2->setObjectName(s("Frame2"));
    auto* f2 = new QVBoxLayout(frame2);
    f2->addWidget(
        nuovoCampo(frame2, s("RegistrazionePagamento"), s("creo registrazione Pagamento ed aggiorno Scadenzario"), 16));
    f2->addWidget(
        nuovaRicerca(frame2, s("Causale"), s("Causale"), s("select * from Causali where (cod<'1' or cod>'9')")));
    f2->addWidget(nuovaRicerca(frame2, s("Contropartita"), s("Contropartita"), s("SELECT * FROM Conti WHERE CFP='P'")));
    g1->addWidget(frame2, 5, 0, 1, 3);
    auto* conferma = nuovoPulsante(frame1, s("Conferma"), s("Conferma registrazione"));
    g1->addWidget(conferma, 6, 0);
    layout->addWidget(frame1);

    auto* frame3 = new QGroupBox(s("Calcolo "), this);
    frame3->setObjectName(s("Frame3"));
    auto* f3 = new QVBoxLayout(frame3);
    auto* label3 = new QLabel(s("Fatture emesse nell'anno con iva esigibile negli anni successivi Fatture emesse in "
                                "anni precedenti ma incassate nell'anno"),
                              frame3);
    label3->setObjectName(s("Label3"));
    label3->setWordWrap(true);
    f3->addWidget(label3);
    f3->addWidget(nuovoCampo(frame3, s("Dettaglio"), s("Stampo  Dettaglio"), 16));
    auto* command1 = nuovoPulsante(frame3, s("Command1"), s("Conferma"));
    f3->addWidget(command1);
    layout->addWidget(frame3);
    layout->addStretch(1);

    // Connected last, since campo searches the children that already exist.
    connect(conferma, &QPushButton::clicked, this, &FattureSospIva::Conferma_Click);
    connect(command1, &QPushButton::clicked, this, &FattureSospIva::Command1_Click);
    connect(qobject_cast<IDati*>(campo(s("Anno"))), &IDati::LostFocus, this, &FattureSospIva::impostaRicercaFattura);
    connect(nomeDbOrig_, &QComboBox::currentIndexChanged, this, &FattureSospIva::archivioScelto);
    connect(qobject_cast<IDati*>(campo(s("Dt"))), &IDati::LostFocus, this, &FattureSospIva::controllaData);
}

FattureSospIva::~FattureSospIva() = default;

QWidget* FattureSospIva::campo(const QString& nome) const {
    return campoFinestra(this, nome);
}

void FattureSospIva::Form_Load() {
    const QString percorso = ge_.Db(s("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    for (const char* nome : {"Riva", "Causale", "Contropartita"})
        qobject_cast<Rt*>(campo(s(nome)))->setDatabaseName(percorso);
    // Only the installation's own archives: a typed path could name any file, which the run would write to.
    {
        // Adding the first item to an empty combo box selects it and emits currentIndexChanged,
        // which would start archivioScelto before the year is set. The explicit call at the end
        // does that work once.
        const QSignalBlocker quieto(nomeDbOrig_);
        for (const ArchivioNoto& a : ArchiviNoti(ge_))
            nomeDbOrig_->addItem(a.Ditta + s(" - ") + a.Percorso, a.Percorso);
    }
    impostaCampo(this, "Riva", kRegistroPagate);
    impostaCampo(this, "Dt", QDate::currentDate());
    // Has to be set before archivioScelto, whose invoice list filters on it.
    impostaCampo(this, "Anno", ge_.Anno);
    impostaCampo(this, "RegistrazionePagamento", true);
    archivioScelto();
}

void FattureSospIva::Form_Unload() {
    // Still null if the window closes without the database having been opened.
    if (db_)
        db_->mClose();
}

void FattureSospIva::archivioScelto() {
    // The list holds no invoice whose move into this company was cut off before its mark there.
    const QString archivio = nomeDbOrig_->currentData().toString();
    // Canonical paths make two spellings of the same file compare equal. An invoice in this
    // company's own database has no second archive to complete.
    if (!archivio.isEmpty() &&
        QFileInfo(archivio).canonicalFilePath() != QFileInfo(db_->NomeDatabase()).canonicalFilePath()) {
        try {
            auto altro = ge_.E().OpenDatabase(archivio, &ge_);
            const QStringList detti = CompletaGiri(ge_, *db_, altro.get());
            altro->mClose();
            for (const QString& t : detti)
                avvisa(t);
        } catch (const corvasto::DbError&) {
            // The triage has said why; the list below meets the same archive.
        }
    }
    // Reached after a failed completion too, so the list follows the chosen archive in either
    // case.
    impostaRicercaFattura();
}

void FattureSospIva::impostaRicercaFattura() {
    rt1_->setDatabaseName(nomeDbOrig_->currentData().toString());
    // A null or 0 ArticoloGiroIva marks an invoice not yet moved, so one already moved cannot be
    // picked again.
    rt1_->setRecordSource(s("SELECT * FROM ZarticoliFatture WHERE RIVA = ? AND COALESCE(ArticoloGiroIva, 0) = 0 AND "
                            "Anno = ?"),
                          {kRegistroSospeso, valoreCampo(this, "Anno").toInt()});
    // The earlier choice belongs to the previous list and may not exist in this one.
    rt1_->setValue(QVariant());
}

// The results are dropped: leaving the field does not block anything here, and Conferma_Click
// tests the date again before running.
void FattureSospIva::controllaData() {
    ledger::Creamov cm(ge_);
    const QDate d = valoreCampo(this, "Dt").toDate();
    cm.ControlloAnnoData(d, false, ge_.Anno);
    cm.DataAntecedenteLibroGiornale(*db_, d);
}

void FattureSospIva::Conferma_Click() {
    DatiGiro d;
    d.AnnoFattura = valoreCampo(this, "Anno").toInt();
    // With no invoice chosen this gives 0, which is left to ControllaGiro to judge.
    d.NProt = rt1_->Value().toInt();
    d.Riva = valoreCampo(this, "Riva").toString();
    d.Dt = valoreCampo(this, "Dt").toDate();
    d.RegistrazionePagamento = valoreCampo(this, "RegistrazionePagamento").toBool();
    d.Causale = valoreCampo(this, "Causale").toString();
    d.Contropartita = valoreCampo(this, "Contropartita").toString();
    if (quendal::Esito e = ControllaGiro(ge_, *db_, d)) {
        // A refusal with an empty message stops the run without a dialog.
        if (!e->messaggio.isEmpty())
            avvisa(e->messaggio);
        return;
    }
    if (!ge_.dirittiSufficienti(kDiritti) || !interlocutoreFinestra(ge_, *db_).dataAmmessa(d.Dt))
        return;
    std::variant<quendal::Rifiuto, EsitoGiro> esito;
    {
        // The block ends before the outcome is shown, so the wait cursor is gone by the time those
        // messages appear.
        platform::WaitCursor attesa;
        const QString archivio = nomeDbOrig_->currentData().toString();
        try {
            std::unique_ptr<Mdb> altro;
            // Stays null when the invoice is in this company's own database; db_ then fills both
            // roles below and the file is not opened twice.
            if (QFileInfo(archivio).canonicalFilePath() != QFileInfo(db_->NomeDatabase()).canonicalFilePath())
                altro = ge_.E().OpenDatabase(archivio, &ge_);
            auto scadenzario = ge_.E().OpenDatabase(ge_.Db(s("scadenzario")), &ge_);
            esito = EseguiGiro(ge_, *db_, altro ? *altro : *db_, *scadenzario, d, {},
                               interlocutoreFinestra(ge_, *db_).chiede);
            scadenzario->mClose();
            if (altro)
                altro->mClose();
        } catch (const std::exception& e) {
            // Turning the exception into a Rifiuto sends failures, such as a database that cannot
            // be opened, down the same path as refusals.
            esito = quendal::Rifiuto{s("errore: giro non eseguito, nessuna registrazione memorizzata\n") +
                                     QString::fromUtf8(e.what())};
        }
        // Clears the invoice after success, refusal or error alike, so it must be picked again;
        // the early returns above leave it in place.
        rt1_->setValue(QVariant());
    }
    if (const auto* r = std::get_if<quendal::Rifiuto>(&esito)) {
        if (!r->messaggio.isEmpty())
            avvisa(r->messaggio);
        return;
    }
    const EsitoGiro& g = std::get<EsitoGiro>(esito);
    // Warnings come one dialog each, then the result lines together in a single one.
    for (const QString& a : g.Avvisi)
        avvisa(a);
    avvisa(g.Righe.join(u'\n'));
}

void FattureSospIva::Command1_Click() {
    // The detail box is read when the print callback runs, and avvisa is handed over so that
    // messages use the same dialog service.
    windows::stampa(ge_, {},
                    [&](Mpu& st) { StampaConfronto(ge_, *db_, st, valoreCampo(this, "Dettaglio").toBool(), avvisa); });
}

} // namespace vatregisters
