/*
 * Turns the choice of a type, its date and number ranges and an optional party into one batch,
 * printed or mailed. The type drives the other fields: once it is found, tipoTrovato() fills the
 * ranges from StampaInBlocco::proposta and points the look-ups at the matching tables. Both
 * buttons read the fields once through selezione() and pass that copy to a StampaInBlocco working
 * on db_. Form_Load opens db_ and Form_QueryUnload drops it; in between is the only time the type
 * look-up and the buttons do anything.
 */
#include "Contabilita/docprint/StInBloccoDocumenti.h"

#include "Contabilita/docprint/StampaInBlocco.h"
#include "Contabilita/documents/DescrizioneTipo.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/PdfMailFrm.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"
#include "platform/mail/MailSender.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace docprint {

namespace {

// What the model asks or tells during a batch, through the dialog service.
rows::Interlocutore interlocutore() {
    // The first callback asks and the second tells. Only an explicit Yes counts as consent, so any
    // other answer is a no for the batch.
    return {[](const QString& d) {
                return platform::dialogs().message(d, {}, platform::Buttons::YesNo) == platform::Answer::Yes;
            },
            [](const QString& t) { platform::dialogs().message(t); }};
}

// All refusals go into one box, a line each, so a long batch does not stop the user once per
// document. An empty list shows nothing.
void mostraRifiuti(const QStringList& rifiuti) {
    if (!rifiuti.isEmpty())
        platform::dialogs().message(rifiuti.join(QLatin1Char('\n')));
}

} // namespace

StInBloccoDocumenti::StInBloccoDocumenti(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 0, parent) {
    setObjectName(QStringLiteral("StInBloccoDocumenti"));
    setWindowTitle(QStringLiteral("Stampa in blocco di tutti i documenti inseriti dalla data... alla data..."));
    auto* l = new QVBoxLayout(this);
    tipoDoc_ = shell::nuovaRicerca(this, QStringLiteral("TipoDoc"), QStringLiteral("Tipo documento"),
                                   QStringLiteral("TipiFattureCli"), {.lunCod = 2, .lunDescr = 37});
    daDt_ = shell::nuovoCampo(this, QStringLiteral("DaDt"), QStringLiteral("da data"), 11);
    aaDt_ = shell::nuovoCampo(this, QStringLiteral("AaDt"), QStringLiteral("a data"), 11);
    const shell::OpzioniRicerca numero{.campoRicerca = QStringLiteral("NUMDOC"),
                                       .campoIngresso = QStringLiteral("NUMDOC"),
                                       .descr1 = QStringLiteral("RAGSOC")};
    daNum_ = shell::nuovaRicerca(this, QStringLiteral("DaNumDoc"), QStringLiteral("da N.doc."),
                                 QStringLiteral("Zfatturecli"), numero);
    aaNum_ = shell::nuovaRicerca(this, QStringLiteral("AaNumDoc"), QStringLiteral("a N.doc."),
                                 QStringLiteral("Zfatturecli"), numero);
    for (Rt* r : {daNum_, aaNum_})
        r->setTipo(10);
    soloCliFor_ = shell::nuovaRicerca(
        this, QStringLiteral("SoloCliFor"), QStringLiteral("Solo cliente o fornitore (null=tutti)"),
        QStringLiteral("ZClienti"), {.descr1 = QStringLiteral("RagSoc1"), .ancheNonEsistente = true, .lunCod = 6});
    nCopie_ = shell::nuovoCampo(this, QStringLiteral("NCopie"), QStringLiteral("n. copie "), 10);
    l->addWidget(tipoDoc_);
    auto* date = new QHBoxLayout;
    date->addWidget(daDt_);
    date->addWidget(aaDt_);
    l->addLayout(date);
    auto* numeri = new QHBoxLayout;
    numeri->addWidget(daNum_);
    numeri->addWidget(aaNum_);
    l->addLayout(numeri);
    l->addWidget(soloCliFor_);
    l->addWidget(nCopie_);
    auto* pulsanti = new QHBoxLayout;
    auto* conferma = shell::nuovoPulsante(this, QStringLiteral("StampaFattGiaEmesse"), QStringLiteral("&Conferma"));
    auto* email = shell::nuovoPulsante(this, QStringLiteral("InviaEmail"), QStringLiteral("&Invia per email"));
    pulsanti->addWidget(conferma);
    pulsanti->addWidget(email);
    l->addLayout(pulsanti);
    l->addStretch(1);
    connect(conferma, &QPushButton::clicked, this, &StInBloccoDocumenti::StampaFattGiaEmesse_Click);
    connect(email, &QPushButton::clicked, this, &StInBloccoDocumenti::InviaEmail_Click);
    connect(tipoDoc_, &Rt::Trovato, this, [this] { tipoTrovato(); });
    // Going back to the type empties the party, because the next type may belong to the other side
    // and tipoTrovato() changes the party's table without touching its value.
    connect(tipoDoc_, &Rt::GotFocus, this, [this] { soloCliFor_->setValue(QVariant()); });
}

StInBloccoDocumenti::~StInBloccoDocumenti() = default;

void StInBloccoDocumenti::Form_Load() {
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    // The look-ups need their database before impostaTipo() below sets the type, since that value
    // is looked up at once.
    for (Rt* r : {tipoDoc_, soloCliFor_, daNum_, aaNum_})
        r->setDatabaseName(percorso);
    nCopie_->setValue(1);
    // The first customers' type, unless the company has the usual type "01".
    const QString primo = ge_.PrimoValore(*db_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"),
                                          QStringLiteral("CFP"), QStringLiteral("C"))
                              .toString();
    const QString usuale = QStringLiteral("01");
    impostaTipo(ge_.Esiste(*db_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"), usuale) ? usuale : primo);
}

bool StInBloccoDocumenti::Form_QueryUnload() {
    // db_ is null when the window never loaded or was already unloaded, so the close is guarded.
    // The unload is never refused.
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

void StInBloccoDocumenti::impostaTipo(const QString& tipo) {
    // Handing over the type already shown calls tipoTrovato() directly, so the ranges are renewed
    // even though the value does not change.
    if (tipoDoc_->Value().toString() == tipo)
        tipoTrovato();
    else
        tipoDoc_->setValue(tipo); // looked up at once: a type found fills the ranges
}

void StInBloccoDocumenti::tipoTrovato() {
    if (!db_)
        return;
    const QString tipo = tipoDoc_->Value().toString();
    const SelezioneBlocco p = StampaInBlocco(ge_, *db_).proposta(tipo);
    daDt_->setValue(p.daDt);
    aaDt_->setValue(p.aaDt);
    const auto campo = [&](const char* nome) {
        return ge_
            .RicTabN(*db_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"), tipo, QString::fromLatin1(nome))
            .toString();
    };
    // Only the customer code selects the customers' table; any other value, an empty one included,
    // selects the suppliers'.
    const bool clienti = campo("CFP") == ledger::kLatoCliente;
    soloCliFor_->setRecordSource(clienti ? QStringLiteral("ZClienti") : QStringLiteral("ZFornitori"));
    // A print kind that no view lists keeps the number look-ups of the type before.
    const QString vista = documents::vistaDocumenti(campo("TipoStampa").toUpper());
    if (!vista.isEmpty()) {
        const documents::Sorgente sorgente = documents::sorgenteDocumenti(vista, ge_.Anno, tipo);
        for (Rt* r : {daNum_, aaNum_})
            r->setRecordSource(sorgente.first, sorgente.second);
    }
    // The numbers are set after the record sources, so they are looked up among the documents of
    // the new type.
    daNum_->setValue(p.daNum);
    aaNum_->setValue(p.aaNum);
}

// Nothing is checked here: an empty or unreadable date becomes an invalid QDate and a number that
// cannot be read becomes 0, and the batch receives them like that.
SelezioneBlocco StInBloccoDocumenti::selezione() const {
    SelezioneBlocco s;
    s.tipo = tipoDoc_->Value().toString();
    s.daDt = daDt_->Value().toDate();
    s.aaDt = aaDt_->Value().toDate();
    s.daNum = daNum_->Value().toInt();
    s.aaNum = aaNum_->Value().toInt();
    s.soloCliFor = soloCliFor_->Value().toString().trimmed();
    s.copie = nCopie_->Value().toInt();
    return s;
}

void StInBloccoDocumenti::StampaFattGiaEmesse_Click() {
    if (!db_)
        return;
    const SelezioneBlocco sel = selezione();
    windows::LavoroStampa lavoro(ge_);
    Mpu& job = lavoro.job();
    if (!lavoro.conferma({.noVideo = true}))
        return;
    // The wish to mail is noted before the batch because the batch may withdraw it from the job;
    // the two states are compared afterwards, before EndDoc() ends the job.
    const bool email = job.InviaPerEmail();
    EsitoBlocco esito;
    {
        platform::WaitCursor attesa;
        // Opened once here and ended once below, so the documents of the batch share a single job.
        job.Apri();
        esito = StampaInBlocco(ge_, *db_, interlocutore()).stampa(job, sel);
    }
    const bool negata = email && !job.InviaPerEmail();
    job.EndDoc();
    if (negata)
        esito.rifiuti << QStringLiteral("Il PDF contiene documenti di più clienti o fornitori e non viene inviato per "
                                        "email: \"Invia per email\" manda a ciascuno i soli suoi documenti.");
    mostraRifiuti(esito.rifiuti);
}

void StInBloccoDocumenti::InviaEmail_Click() {
    if (!db_)
        return;
    const SelezioneBlocco sel = selezione();
    // The folder is deleted with its PDFs when this method returns, so the mails must have been
    // sent by then. It is declared before the batch object and therefore outlives it.
    QTemporaryDir cartella;
    EsitoBlocco esito;
    StampaInBlocco blocco(ge_, *db_, interlocutore());
    std::vector<InvioBlocco> invii;
    {
        platform::WaitCursor attesa;
        // This step only prepares the mails and collects refusals in esito; nothing is sent until
        // the user has accepted the summary of recipients.
        invii = blocco.preparaInvii(sel, cartella.path(), esito);
    }
    if (invii.empty()) {
        // The headline goes in front, so the refusals that follow read as its reasons.
        esito.rifiuti.prepend(QStringLiteral("Nessuna email da inviare."));
        mostraRifiuti(esito.rifiuti);
        return;
    }
    if (platform::dialogs().message(StampaInBlocco::riepilogoInvii(invii), windowTitle(), platform::Buttons::YesNo) !=
        platform::Answer::Yes)
        return;
    QString mittente;
    const auto server = tamrisk::serverPostaImpostato(&mittente);
    if (!server || server->address.isEmpty()) {
        platform::dialogs().message(QStringLiteral("Impostare il server di posta e la sua password dalla finestra di "
                                                   "invio email prima di inviare i documenti."));
        return;
    }
    QStringList errori;
    {
        platform::WaitCursor attesa;
        errori = blocco.invia(invii, *server, mittente);
    }
    // The count relies on one entry in errori per failed mail: 5 mails with 2 errors give "Email
    // inviate: 3 di 5". The text is built before prepend() adds the headline, so the headline is
    // not counted as an error.
    errori.prepend(QStringLiteral("Email inviate: ") + QString::number(int(invii.size()) - errori.size()) +
                   QStringLiteral(" di ") + QString::number(invii.size()));
    mostraRifiuti(esito.rifiuti + errori);
}

} // namespace docprint
