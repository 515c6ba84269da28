/*
 * Lets the user choose an agent, a range of dates and whether to show the rows, then hands the
 * choice to StampaProvvigioni. The constructor only builds and connects the fields; Form_Load
 * opens the database, and until then, or after Form_QueryUnload, db_ is null and the methods that
 * query do nothing. Finding an agent moves the dates to that agent's documents, and the print
 * button collects the fields through selezione().
 */
#include "Contabilita/statistics/StProvvigioniAgenti.h"

#include "Contabilita/doclists/RigheStampa.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvHelp/QvHelp.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace statistics {

StProvvigioniAgenti::StProvvigioniAgenti(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("StProvvigioniAgenti"));
    setWindowTitle(QStringLiteral("Stampa fatturato e provvigioni agente"));
    auto* layout = new QVBoxLayout(this);
    agente_ = shell::nuovaRicerca(this, QStringLiteral("Agente"), QStringLiteral("Agente"), QStringLiteral("Agenti"),
                                  {.descr1 = QStringLiteral("Nome")});
    layout->addWidget(agente_);
    daDt_ = shell::nuovoCampo(this, QStringLiteral("DaDt"), QStringLiteral("Dalla data"), 11);
    aDt_ = shell::nuovoCampo(this, QStringLiteral("AaDt"), QStringLiteral("Alla data"), 11);
    auto* date = new QHBoxLayout;
    date->addWidget(daDt_);
    date->addWidget(aDt_);
    date->addStretch(1);
    layout->addLayout(date);
    dettaglio_ = new QCheckBox(QStringLiteral("Anche dettaglio righe"), this);
    dettaglio_->setObjectName(QStringLiteral("AncheDettaglio"));
    auto* conferma = shell::nuovoPulsante(this, QStringLiteral("Stampa"), QStringLiteral("Conferma stampa"));
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(dettaglio_);
    comandi->addStretch(1);
    comandi->addWidget(conferma);
    comandi->addWidget(shell::nuovoHelp(this, QStringLiteral("QvHelp1")));
    layout->addLayout(comandi);
    layout->addStretch(1);
    // Each agent found overwrites both dates, also those typed by hand.
    connect(agente_, &Rt::Trovato, this, [this] { dateDocumenti(agente_->Value().toString()); });
    connect(conferma, &QPushButton::clicked, this, &StProvvigioniAgenti::Stampa_Click);
}

StProvvigioniAgenti::~StProvvigioniAgenti() = default;

// The database has to be open before dateDocumenti, which returns without effect while db_ is
// null. The empty agent asks for the dates of the whole year.
void StProvvigioniAgenti::Form_Load() {
    mascheraQuantita_ = items::SettaMaschere(ge_).Quantita;
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    agente_->setDatabaseName(percorso);
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    dateDocumenti(QString());
}

// Clearing db_ after the close turns a later click or search into a no-op instead of a use of a
// closed database.
bool StProvvigioniAgenti::Form_QueryUnload() {
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

// Without an agent the field name is passed empty as well, so no filter on the agent is asked for.
void StProvvigioniAgenti::dateDocumenti(const QString& agente) {
    if (!db_)
        return;
    const auto [prima, ultima] =
        doclists::DateDocumenti(ge_, *db_, ge_.Anno, agente.isEmpty() ? QString() : QStringLiteral("Agente"), agente);
    daDt_->setValue(prima);
    aDt_->setValue(ultima);
}

SelezioneProvvigioni StProvvigioniAgenti::selezione() const {
    SelezioneProvvigioni s;
    s.Agente = agente_->Value().toString();
    // The name comes from the record the search stands on; with no record it stays empty and the
    // print shows the code alone.
    if (agente_->Rs() && !agente_->Rs()->Eof())
        s.NomeAgente = agente_->Rs()->value(QStringLiteral("Nome")).toString();
    s.Anno = ge_.Anno;
    s.Da = daDt_->Value().toDate();
    s.A = aDt_->Value().toDate();
    s.Dettaglio = dettaglio_->isChecked();
    return s;
}

void StProvvigioniAgenti::Stampa_Click() {
    if (!db_)
        return;
    if (agente_->Value().toString().isEmpty()) {
        platform::dialogs().message(QStringLiteral("inserire un codice agente"), ge_.captionPrincipale());
        return;
    }
    // The fields are read inside the job, when the print runs, not at the moment of the click.
    windows::stampa(ge_, {.chiude = true},
                    [&](Mpu& st) { StampaProvvigioni(ge_, *db_, selezione(), mascheraQuantita_, st); });
}

} // namespace statistics
