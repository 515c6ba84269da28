/*
 * Builds the modal job list and the job-number field whose binoculars open it. A change in the
 * filters leads to SettaRecordSource, which passes their current values through SorgenteRicerca
 * and reloads the grid with the resulting SELECT and its bound values. The first showing loads the
 * list and then places it on the caller's job. A pick stores the number in scelto_ and accepts the
 * dialog, so the caller reads Scelto once the window has closed.
 */
#include "Contabilita/jobs/VisComm.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/shell/Campi.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/Rt/Rt.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace jobs {

Rt* nuovaRicercaCommessa(Globale& ge, QWidget* parent, const QString& nome, const QString& caption) {
    Rt* rt = shell::nuovaRicerca(parent, nome, caption, QStringLiteral("ZCommesse"),
                                 {.campoRicerca = QStringLiteral("NumDoc"),
                                  .campoIngresso = QStringLiteral("NumDoc"),
                                  .descr1 = QStringLiteral("RifInt"),
                                  .lunCod = 6,
                                  .eventoBinocolo = true});
    rt->setTipo(10);
    rt->setDescr2(QStringLiteral("RagSoc1"));
    // The field itself is the context object, so the connection ends with it; ge is captured by
    // reference and has to outlive the field.
    QObject::connect(rt, &Rt::BinocoloClick, rt, [&ge, rt](bool) { shell::FATT::ApreVisComm(ge, rt, QString()); });
    return rt;
}

SorgenteCommesse SorgenteRicerca(const QString& stato, const QString& cliente, bool escludoChiuse) {
    // The neutral 1=1 lets every condition start with "and", whichever filters are set. Values are
    // bound in the order their marks are added: stato "20", no customer and the closed jobs left
    // out give "and stato = ? and stato <> ?" with "20" first and the closed state second.
    SorgenteCommesse s{QStringLiteral("select * from Zcommesse where 1=1"), {}};
    if (!stato.isEmpty()) {
        s.sql += QStringLiteral(" and stato = ?");
        s.parametri << stato;
    }
    if (!cliente.isEmpty()) {
        s.sql += QStringLiteral(" and cliente = ?");
        s.parametri << cliente;
    }
    if (escludoChiuse) {
        // Picking the closed state while this is on yields an empty list, as the two conditions
        // contradict each other. A row whose stato is NULL drops out too, because SQL does not
        // count that comparison as true.
        s.sql += QStringLiteral(" and stato <> ?");
        s.parametri << ledger::kCommessaChiusa.toString();
    }
    return s;
}

VisComm::VisComm(Globale& ge, const shell::FATT::RichiestaVis& richiesta, QWidget* parent)
    : FinestraVis(parent), percorso_(ge.Db(QStringLiteral("contabilita"))), richiesta_(richiesta) {
    setWindowTitle(QStringLiteral("Ricerca commesse"));
    setModal(true);
    soloStato_ = filtro("SoloStato", QStringLiteral("Solo commesse in stato"), QStringLiteral("statocommesse"),
                        QStringLiteral("Cod"), QStringLiteral("Descrizione"), 2);
    soloCliente_ = filtro("SoloCliente", QStringLiteral("Solo Cliente"), QStringLiteral("zclienti"),
                          QStringLiteral("COD"), QStringLiteral("ragsoc1"), 6);
    escludoChiuse_ = new QCheckBox(QStringLiteral("escludo commesse chiuse"), this);
    escludoChiuse_->setObjectName(QStringLiteral("EscludoChiuse"));
    escludoChiuse_->setChecked(true);
    auto* filtra = new QPushButton(QStringLiteral("filtra"), this);
    filtra->setObjectName(QStringLiteral("Filtra"));
    // Otherwise Enter typed in a field of the dialog could press this button.
    filtra->setAutoDefault(false);
    commessa_ = new QLabel(this);
    commessa_->setObjectName(QStringLiteral("Commessa"));
    commessa_->hide();
    grid1_ = new Grid(this, QStringLiteral("Grid1"));
    grid1_->setDatabaseName(percorso_);
    grid1_->setCampoIngresso(QStringLiteral("numdoc"));
    grid1_->setCampoRitorno(QStringLiteral("numdoc"));
    grid1_->setFormattazione(false);
    grid1_->setAdattaColonne(true);

    auto* layout = new QVBoxLayout(this);
    auto* filtri = new QHBoxLayout;
    filtri->addWidget(soloStato_);
    filtri->addWidget(soloCliente_, 1);
    layout->addLayout(filtri);
    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(escludoChiuse_);
    opzioni->addWidget(filtra);
    opzioni->addStretch(1);
    layout->addLayout(opzioni);
    layout->addWidget(commessa_);
    layout->addWidget(grid1_, 1);
    // Placed as the look-up windows are: near the top left corner of the screen.
    move(67, 100);
    resize(720, 480);

    for (Rt* f : {soloStato_, soloCliente_}) {
        connect(f, &Rt::Trovato, this, &VisComm::SettaRecordSource);
        connect(f, &Rt::NonEsiste, this, &VisComm::SettaRecordSource);
    }
    // clicked comes from the user and not from setChecked, so code that changes the box has to
    // call SettaRecordSource itself.
    connect(escludoChiuse_, &QCheckBox::clicked, this, &VisComm::SettaRecordSource);
    connect(filtra, &QPushButton::clicked, this, &VisComm::SettaRecordSource);
    connect(grid1_, &Grid::Trovato, this, [this](const QVariant& numero) {
        // Stored before accept, which may hand control straight back to a caller that reads
        // Scelto.
        scelto_ = numero;
        accept();
    });
}

Rt* VisComm::filtro(const char* nome, const QString& caption, const QString& sorgente, const QString& campo,
                    const QString& descr, int lunCod) {
    Rt* r = shell::nuovaRicerca(
        this, QString::fromLatin1(nome), caption, sorgente,
        {.campoRicerca = campo, .campoIngresso = campo, .descr1 = descr, .lunCod = lunCod, .lunDescr = 12});
    r->setDatabaseName(percorso_);
    return r;
}

void VisComm::showEvent(QShowEvent* e) {
    FinestraVis::showEvent(e);
    // Show events can come again for the same window; the list is loaded and placed on the first
    // one only.
    if (attivata_)
        return;
    attivata_ = true;
    SettaRecordSource();
    // The calling field's job, when it holds one, is where the list starts.
    if (const qint64 numero = richiesta_.valore.toLongLong(); numero != 0) {
        // toLongLong gives 0 for an empty or non-numeric value, so such a field leaves the list
        // where it opened.
        commessa_->setText(QString::number(numero));
        grid1_->SettaText1DaRt(commessa_->text());
    }
    grid1_->setFocus();
}

void VisComm::SettaRecordSource() {
    platform::WaitCursor attesa;
    const SorgenteCommesse s =
        SorgenteRicerca(soloStato_->Value().toString(), soloCliente_->Value().toString(), escludoChiuse_->isChecked());
    grid1_->setRecordSource(s.sql, s.parametri);
    grid1_->Refresh(true);
}

void VisComm::Registra(Globale& ge) {
    // The factory keeps ge by reference, so ge must live as long as the registration can be used.
    shell::FATT::RegistraRicerca(
        ge, QStringLiteral("VisComm"),
        [&ge](QWidget* parent, const shell::FATT::RichiestaVis& r) { return new VisComm(ge, r, parent); });
}

} // namespace jobs
