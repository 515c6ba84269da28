/*
 * Collects the limits for a printed list of one customer's or supplier's document rows and hands
 * them to StampaMovimentiCliFor. The document type drives the other fields: once it is found,
 * xTipoDoc_Trovato proposes the dates and writes C or F on a label, and that label decides which
 * list stands behind the party field. At print time selezione turns the fields into one
 * SelezioneMovimenti. Form_Load opens the database and Form_QueryUnload closes it; in between db_
 * is set, and the type handler and the print command do nothing while it is null.
 */
#include "Contabilita/doclists/StMovxCliFor.h"

#include "Contabilita/doclists/RigheStampa.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace doclists {

// Builds and wires the controls only. No database is open yet: the lookups get its path in
// Form_Load.
StMovxCliFor::StMovxCliFor(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("StMovxCliFor"));
    setWindowTitle(QStringLiteral("Stampa movimenti e fatturato per cliente/fornitore"));
    auto* layout = new QVBoxLayout(this);
    tipo_ = shell::nuovaRicerca(this, QStringLiteral("xTipoDoc"), QStringLiteral("Tipo documento"),
                                QStringLiteral("TipiFattureCli"));
    tipo_->setObbligatorio(true);
    cfp_ = new QLabel(this);
    cfp_->setObjectName(QStringLiteral("xCFP"));
    auto* rigaTipo = new QHBoxLayout;
    rigaTipo->addWidget(tipo_, 1);
    rigaTipo->addWidget(cfp_);
    layout->addLayout(rigaTipo);
    cliFor_ = shell::nuovaRicerca(this, QStringLiteral("xCliFor"), QStringLiteral("Cliente/Fornitore"),
                                  QStringLiteral("zclienti"),
                                  {.campoRicerca = QStringLiteral("COD"),
                                   .campoIngresso = QStringLiteral("COD"),
                                   .descr1 = QStringLiteral("RAGSOC1"),
                                   .eventoBinocolo = true});
    layout->addWidget(cliFor_);
    daDt_ = shell::nuovoCampo(this, QStringLiteral("DaDt4"), QStringLiteral("da data"), 11);
    aDt_ = shell::nuovoCampo(this, QStringLiteral("AaDt4"), QStringLiteral("a"), 11);
    const shell::OpzioniRicerca prodotto{.campoRicerca = QStringLiteral("COD"),
                                         .campoIngresso = QStringLiteral("COD"),
                                         .descr1 = QString(),
                                         .ancheNonEsistente = true,
                                         .eventoBinocolo = true};
    daCodice_ = shell::nuovaRicerca(this, QStringLiteral("DaCodiceRiga"), QStringLiteral("Da prodotto"),
                                    QStringLiteral("zcodiciriga"), prodotto);
    aCodice_ = shell::nuovaRicerca(this, QStringLiteral("AaCodiceRiga"), QStringLiteral("A prodotto"),
                                   QStringLiteral("zcodiciriga"), prodotto);
    auto* griglia = new QGridLayout;
    griglia->addWidget(daDt_, 0, 0);
    griglia->addWidget(aDt_, 0, 1);
    griglia->addWidget(daCodice_, 1, 0);
    griglia->addWidget(aCodice_, 1, 1);
    layout->addLayout(griglia);
    auto* ordine = new QGroupBox(QStringLiteral("Ordinamento prodotti"), this);
    ordine->setObjectName(QStringLiteral("FrameOrd"));
    auto* lo = new QHBoxLayout(ordine);
    perCod_ = new QRadioButton(QStringLiteral("per codice"), ordine);
    perCod_->setObjectName(QStringLiteral("PerCod"));
    perDescr_ = new QRadioButton(QStringLiteral("per descrizione"), ordine);
    perDescr_->setObjectName(QStringLiteral("PerDescr"));
    // Radio buttons under one parent exclude each other, so with this one set at the start exactly
    // one is on, and selezione needs to read only perCod_.
    perCod_->setChecked(true);
    lo->addWidget(perCod_);
    lo->addWidget(perDescr_);
    auto* conferma = shell::nuovoPulsante(this, QStringLiteral("Stampa4"), QStringLiteral("Conferma"));
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(ordine);
    comandi->addStretch(1);
    comandi->addWidget(conferma);
    layout->addLayout(comandi);
    layout->addStretch(1);

    connect(tipo_, &Rt::Trovato, this, [this] { xTipoDoc_Trovato(); });
    // A new type may move the party from customers to suppliers, where the old code would mean
    // someone else. The code is emptied as soon as the type field gets the focus, even if the type
    // is then left unchanged.
    connect(tipo_, &Rt::GotFocus, this, [this] { cliFor_->setValue(QVariant()); });
    // The label is read at the click and not when connecting, so the list opened follows the type
    // found last.
    connect(cliFor_, &Rt::BinocoloClick, this, [this](bool filtra) {
        if (cfp_->text() == ledger::kLatoCliente)
            shell::FATT::ApreVisClienti(ge_, cliFor_, filtra);
        else
            shell::FATT::ApreVisFornitori(ge_, cliFor_, filtra);
    });
    // r is captured by value because the loop variable no longer exists when the signal arrives.
    for (Rt* r : {daCodice_, aCodice_})
        connect(r, &Rt::BinocoloClick, this,
                [this, r](bool filtra) { shell::FATT::ApreVisCodiciRiga(ge_, r, filtra); });
    connect(conferma, &QPushButton::clicked, this, &StMovxCliFor::Stampa4_Click);
}

// Defined here because the header only forward-declares Mdb, and unique_ptr needs the complete
// type to delete it.
StMovxCliFor::~StMovxCliFor() = default;

// The order matters: db_ is opened and the lookups get their path before any value is set, since a
// type found while db_ is null would leave dates and label unset.
void StMovxCliFor::Form_Load() {
    mascheraQuantita_ = items::SettaMaschere(ge_).Quantita;
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    for (Rt* r : {daCodice_, aCodice_, cliFor_, tipo_})
        r->setDatabaseName(percorso);
    daCodice_->setValue(QVariant());
    // An empty start and the last code on file leave the item range wide until the user narrows
    // it.
    aCodice_->setValue(ge_.UltimoValore(*db_, QStringLiteral("CodiciRiga"), QStringLiteral("Cod")));
    tipo_->setValue(ge_.PrimoValore(*db_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"),
                                    QStringLiteral("CFP"), QStringLiteral("C")));
}

bool StMovxCliFor::Form_QueryUnload() {
    if (db_)
        db_->mClose();
    // With db_ null again, the guards in the handlers stop a late signal from using a closed
    // database, and a second call skips the close.
    db_.reset();
    return true;
}

void StMovxCliFor::xTipoDoc_Trovato() {
    if (!db_)
        return;
    const QString tipo = tipo_->Value().toString();
    const auto [prima, ultima] = DateDocumenti(ge_, *db_, ge_.Anno, QStringLiteral("TipoDoc"), tipo);
    daDt_->setValue(prima);
    aDt_->setValue(ultima);
    // Whatever is not C counts as supplier: "c" and "C" give C, while "F", an empty CFP or a
    // lookup without a current row give F.
    const bool cliente =
        tipo_->Rs() && !tipo_->Rs()->Eof() &&
        tipo_->Rs()->value(QStringLiteral("CFP")).toString().compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
    cfp_->setText(cliente ? QStringLiteral("C") : QStringLiteral("F"));
    // The source has to change together with the label, or the field would look up codes on one
    // side while the print reads the other from the label.
    cliFor_->setRecordSource(cliente ? QStringLiteral("zclienti") : QStringLiteral("zfornitori"));
}

SelezioneMovimenti StMovxCliFor::selezione() const {
    SelezioneMovimenti s;
    s.TipoDoc = tipo_->Value().toString();
    // The lookup may have no recordset or stand past its last row; description and warehouse cause
    // then stay empty instead of being read from no row.
    if (tipo_->Rs() && !tipo_->Rs()->Eof()) {
        s.DescrizioneTipo = tipo_->Rs()->value(QStringLiteral("Descrizione")).toString();
        s.CausaleTipo = tipo_->Rs()->value(QStringLiteral("CausaleMag")).toString();
    }
    s.CFP = cfp_->text();
    s.CliFor = cliFor_->Value().toString();
    if (cliFor_->Rs() && !cliFor_->Rs()->Eof())
        s.RagSoc = cliFor_->Rs()->value(QStringLiteral("RAGSOC1")).toString();
    s.Anno = ge_.Anno;
    s.Da = daDt_->Value().toDate();
    s.A = aDt_->Value().toDate();
    s.DaCodice = daCodice_->Value().toString();
    s.ACodice = aCodice_->Value().toString();
    s.PerCodice = perCod_->isChecked();
    return s;
}

void StMovxCliFor::Stampa4_Click() {
    if (!db_)
        return;
    if (cliFor_->Value().toString().isEmpty()) {
        platform::dialogs().message(QStringLiteral("impostare un codice cliente o fornitore"), ge_.captionPrincipale());
        return;
    }
    // selezione is called inside the callback, so the fields are read when the print job runs it
    // and not before.
    windows::stampa(ge_, {.chiude = true},
                    [&](Mpu& st) { StampaMovimentiCliFor(ge_, *db_, selezione(), mascheraQuantita_, st); });
}

} // namespace doclists
