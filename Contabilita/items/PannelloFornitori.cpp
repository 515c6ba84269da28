/*
 * Edits the supplier rows of one item in memory. The list `righe_` is the master copy: each change
 * to it is written to a scratch table, from which the grid is refreshed. A row is opened in the
 * frame as a copy, read back from the fields, and joins the list only when confirmed. Carica must
 * run before items are shown, and Chiude lets go of the scratch database.
 */
#include "Contabilita/items/PannelloFornitori.h"

#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/windows/FinestraArchivio.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace items {

using shell::nuovoPulsante;

namespace {

// A field that holds no Money, for example an empty one, counts as zero.
Money importoDi(IDati* f) {
    const QVariant v = f->Value();
    return v.metaType().id() == qMetaTypeId<Money>() ? v.value<Money>() : Money();
}

} // namespace

PannelloFornitori::PannelloFornitori(Globale& ge, QWidget* parent) : QWidget(parent), ge_(ge) {
    auto* layout = new QVBoxLayout(this);
    auto* nuova = nuovoPulsante(this, "PNuovaRiga", QStringLiteral("Nuova Riga"));
    auto* riga0 = new QHBoxLayout;
    riga0->addWidget(nuova);
    riga0->addStretch(1);
    layout->addLayout(riga0);
    griglia_ = new Grid(this, QStringLiteral("GrigliaRighe"));
    griglia_->setRicerca(false);
    griglia_->setFormattazione(false);
    griglia_->setDecimaliCurrency(4);
    griglia_->setCampoIngresso(QStringLiteral("posi"));
    // The grid hands back `num` and not the position shown, because the position can be edited in
    // the frame while `num` identifies the row.
    griglia_->setCampoRitorno(QStringLiteral("num"));
    layout->addWidget(griglia_, 1);

    frameRiga_ = new QGroupBox(this);
    frameRiga_->setObjectName(QStringLiteral("FrameRiga"));
    auto* g = new QGridLayout(frameRiga_);
    auto* conferma = nuovoPulsante(frameRiga_, "ConfermaRiga", QStringLiteral("Conferma Riga"));
    auto* elimina = nuovoPulsante(frameRiga_, "EliminaRiga", QStringLiteral("Elimina Riga"));
    nuovaVecchia_ = new QLabel(frameRiga_);
    nuovaVecchia_->setObjectName(QStringLiteral("L_nuova_vecchiariga"));
    g->addWidget(conferma, 0, 0);
    g->addWidget(elimina, 0, 1);
    g->addWidget(nuovaVecchia_, 0, 2);
    g->addWidget(windows::campoDati(frameRiga_, "Posi", QStringLiteral("Posi"), 10, false), 0, 3);
    fornitore_ = new Rt(frameRiga_, QStringLiteral("Fornitore"));
    fornitore_->setCaption(QStringLiteral("Fornitore"));
    fornitore_->setTipo(12);
    fornitore_->setCampoRicerca(QStringLiteral("Cod"));
    fornitore_->setRecordSource(QStringLiteral("zfornitori"));
    fornitore_->setDescr1(QStringLiteral("RagSoc1"));
    fornitore_->setGeneraEventoLibero(QStringLiteral("archivio fornitori"));
    g->addWidget(fornitore_, 1, 0, 1, 4);
    auto* codprfor = windows::campoDati(frameRiga_, "Codprfor", QStringLiteral("Riferimento"), 12, false);
    codprfor->setMaxLength(30);
    g->addWidget(codprfor, 2, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("<--Codice con cui il fornitore identifica il prodotto"), frameRiga_), 2, 2,
                 1, 2);
    auto* descrizione =
        windows::campoDati(frameRiga_, "xDescrizione", QStringLiteral("Descrizione per ordini"), 14, false);
    descrizione->setMaxLength(250);
    g->addWidget(descrizione, 3, 0, 1, 4);
    g->addWidget(windows::campoDati(frameRiga_, "Prezzox", QStringLiteral("Prezzo"), 4, false), 4, 0);
    g->addWidget(windows::campoDati(frameRiga_, "xSc1", QStringLiteral("sc%"), 2, false), 4, 1);
    g->addWidget(windows::campoDati(frameRiga_, "xSc2", QString(), 2, false), 4, 2);
    g->addWidget(windows::campoDati(frameRiga_, "xSc3", QString(), 2, false), 4, 3);
    auto* costo = nuovoPulsante(frameRiga_, "AggiornaCostoDigitato", QStringLiteral("aggiorna 'costo digitato'"));
    g->addWidget(costo, 5, 0, 1, 2);
    layout->addWidget(frameRiga_);
    frameRiga_->hide();
    // Pairs grid columns with the frame fields that hold the same values. The names are plain
    // strings, so a field renamed above must be renamed here too.
    shell::decimaliDaiCampi(*griglia_, *frameRiga_,
                            {{"Prezzo", "Prezzox"}, {"Sc1", "xSc1"}, {"Sc2", "xSc2"}, {"Sc3", "xSc3"}});

    connect(nuova, &QPushButton::clicked, this, &PannelloFornitori::PNuovaRiga_Click);
    connect(conferma, &QPushButton::clicked, this, &PannelloFornitori::ConfermaRiga_Click);
    connect(elimina, &QPushButton::clicked, this, &PannelloFornitori::EliminaRiga_Click);
    connect(costo, &QPushButton::clicked, this, &PannelloFornitori::AggiornaCostoDigitato_Click);
    connect(griglia_, &Grid::Trovato, this, [this](const QVariant& v) { GrigliaRighe_Trovato(v); });
    connect(fornitore_, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("Fornitori"), v);
    });
}

// Defined here, where Mdb.h is included, because the unique_ptr needs the complete type to delete
// the scratch database.
PannelloFornitori::~PannelloFornitori() = default;

// `percorso` is the company database in which the supplier field looks up codes; the grid reads
// the local scratch database instead.
void PannelloFornitori::Carica(Mdb& ditta, const QString& percorso) {
    ditta_ = &ditta;
    fornitore_->setDatabaseName(percorso);
    const QString locale = ge_.NomeDbLocale(1, QStringLiteral("CodiciRiga"));
    // The scratch database is prepared before the grid is pointed at it. Both use the same path,
    // one to write and one to read.
    locale_ = ApreFornitoriLocali(ge_, ditta, locale);
    griglia_->setDatabaseName(locale);
    griglia_->setRecordSource(SorgenteFornitoriLocali());
}

void PannelloFornitori::Chiude() {
    // The grid lets go of the scratch database before the panel closes its own connection. Once
    // `locale_` is reset, mostra does nothing.
    griglia_->ChiudeDb();
    if (locale_)
        locale_->mClose();
    locale_.reset();
}

void PannelloFornitori::MostraProdotto(const QString& cod, bool nuovo) {
    // Kept because every later rewrite of the scratch table needs the code, not only this first
    // one.
    cod_ = cod;
    // A new item starts with an empty list and the company database is not read for it.
    MostraRighe(nuovo ? RigheFornitori{} : LeggeFornitori(*ditta_, cod));
}

// Replaces the whole list and hides the frame without asking, so a caller that must respect an
// open row checks RigaAperta first. The code stays the one given to the last MostraProdotto.
void PannelloFornitori::MostraRighe(RigheFornitori righe) {
    righe_ = std::move(righe);
    frameRiga_->hide();
    mostra();
}

void PannelloFornitori::Azzera() {
    MostraRighe({});
}

bool PannelloFornitori::RigaAperta() {
    return ge_.RigaAperta(frameRiga_, {}, true);
}

void PannelloFornitori::mostra(const QVariant& posi) {
    if (!locale_)
        return;
    // The table is written from the whole list at each change, and the refresh has to come after
    // it because the grid sees only the table.
    ScriveFornitoriLocali(*locale_, *ditta_, cod_, righe_);
    griglia_->Refresh(true);
    // Given after a confirmation, so that the grid can go back to the row just edited. Without a
    // position the grid is only refreshed.
    if (posi.isValid())
        griglia_->SettaText1(posi);
}

// The new row gets a position now but enters `righe_` only on confirmation, so dropping it leaves
// the list as it was.
void PannelloFornitori::PNuovaRiga_Click() {
    if (RigaAperta())
        return;
    RigaFornitore r;
    r.Posi = NuovaPosizioneFornitore(righe_);
    apreRiga(r);
}

void PannelloFornitori::GrigliaRighe_Trovato(const QVariant& num) {
    if (RigaAperta())
        return;
    // Looks the row up in memory, not in the scratch table. A number that matches no row opens
    // nothing.
    for (const RigaFornitore& r : righe_)
        if (r.num == num.toInt()) {
            apreRiga(r);
            return;
        }
}

void PannelloFornitori::apreRiga(const RigaFornitore& r) {
    // The copy carries what the frame has no field for, above all `num`, which decides later
    // between adding and replacing.
    rigaAperta_ = r;
    // Fields are found by the names given in the constructor. A name that matches nothing yields a
    // null pointer, which the calls below would use.
    const auto campo = [this](const char* nome) { return frameRiga_->findChild<IDati*>(QString::fromLatin1(nome)); };
    campo("Posi")->setValue(r.Posi);
    fornitore_->setValue(r.Fornitore);
    campo("Codprfor")->setValue(r.Codprfor);
    campo("xDescrizione")->setValue(r.Descrizione);
    campo("Prezzox")->setValue(QVariant::fromValue(r.Prezzo));
    campo("xSc1")->setValue(QVariant::fromValue(r.Sc1));
    campo("xSc2")->setValue(QVariant::fromValue(r.Sc2));
    campo("xSc3")->setValue(QVariant::fromValue(r.Sc3));
    nuovaVecchia_->setText(r.num == 0 ? QStringLiteral("nuova riga") : QString());
    frameRiga_->show();
    // A new row starts at the supplier, an existing one at the confirm button, so Enter or Space
    // can accept it unchanged.
    if (r.num == 0)
        fornitore_->setFocus();
    else
        frameRiga_->findChild<QPushButton*>(QStringLiteral("ConfermaRiga"))->setFocus();
}

RigaFornitore PannelloFornitori::rigaDelFrame() const {
    const auto campo = [this](const char* nome) { return frameRiga_->findChild<IDati*>(QString::fromLatin1(nome)); };
    // Starts from the row as opened and overwrites only what the frame shows, so `num` survives
    // the round trip. `righe_` is not touched.
    RigaFornitore r = rigaAperta_;
    r.Posi = campo("Posi")->Value().toInt();
    r.Fornitore = fornitore_->Value().toString().trimmed();
    r.Codprfor = campo("Codprfor")->Value().toString();
    r.Descrizione = campo("xDescrizione")->Value().toString();
    r.Prezzo = importoDi(campo("Prezzox"));
    r.Sc1 = importoDi(campo("xSc1"));
    r.Sc2 = importoDi(campo("xSc2"));
    r.Sc3 = importoDi(campo("xSc3"));
    return r;
}

void PannelloFornitori::ConfermaRiga_Click() {
    RigaFornitore r = rigaDelFrame();
    // A result that is set means the row is refused. The message may be empty, in which case
    // nothing is said; either way the frame stays open with what was typed.
    if (const quendal::Esito e = ControllaRigaFornitore(r, righe_)) {
        if (!e->messaggio.isEmpty())
            platform::dialogs().message(e->messaggio, ge_.captionPrincipale());
        return;
    }
    // Number 0 marks a row not yet in the list: it gets a number worked out from the rows held and
    // goes to the end. Any other number replaces its row in place: confirming row 3 overwrites the
    // entry with num 3 and keeps its place in the list.
    if (r.num == 0) {
        r.num = NuovoNumeroFornitore(righe_);
        righe_.push_back(r);
    } else {
        for (RigaFornitore& x : righe_)
            if (x.num == r.num)
                x = r;
    }
    mostra(r.Posi);
    frameRiga_->hide();
    findChild<QPushButton*>(QStringLiteral("PNuovaRiga"))->setFocus();
}

void PannelloFornitori::EliminaRiga_Click() {
    if (platform::dialogs().message(QStringLiteral("Conferma eliminazione RIGA ?"), ge_.captionPrincipale(),
                                    platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes)
        return;
    // A new row, number 0, was never in the list, so only the frame has to close. For an existing
    // row the list is changed and the grid redrawn.
    if (rigaAperta_.num != 0) {
        std::erase_if(righe_, [this](const RigaFornitore& r) { return r.num == rigaAperta_.num; });
        mostra();
    }
    frameRiga_->hide();
    findChild<QPushButton*>(QStringLiteral("PNuovaRiga"))->setFocus();
}

void PannelloFornitori::AggiornaCostoDigitato_Click() {
    // Uses the values in the frame as they stand, confirmed or not, and leaves the list alone.
    emit costoDigitato(CostoDaFornitore(rigaDelFrame()));
}

} // namespace items
