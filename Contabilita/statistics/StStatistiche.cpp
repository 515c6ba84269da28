/*
 * Collects the choices for the sales statistics and sends the result to paper or to a spreadsheet.
 * The kind of statistic drives the rest: it decides whether the customer field shows and which
 * orders are offered, and each change of kind puts the order back to turnover. On confirmation
 * filtri() gives the selection to CalcolaStatistiche, Ordina arranges the rows and
 * StampaStatistica writes them with the texts of testata(). The order buttons are found by object
 * name, so the names in kOrdini and those used in SettaOrdinamenti have to stay the same.
 */
#include "Contabilita/statistics/StStatistiche.h"

#include "Contabilita/doclists/RigheStampa.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/HostStampa.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/XlsCls.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace statistics {

namespace {

// Ties the object name of an order button to the order it stands for.
struct OpzioneOrdine {
    const char* nome;
    Ordinamento ordine;
};
// The constructor creates one button per entry and takes its caption from a parallel list by
// position, so a new or moved entry needs the same change there. ordinamento() scans the same
// table.
const OpzioneOrdine kOrdini[] = {
    {"OrdXFatturato", Ordinamento::Fatturato},       {"OrdXRicarico", Ordinamento::Ricarico},
    {"OrdXPercRicarico", Ordinamento::PercRicarico}, {"OrdXCliente", Ordinamento::Cliente},
    {"OrdXRagSoc1", Ordinamento::RagSoc1},           {"OrdXCodiceriga", Ordinamento::CodiceRiga},
    {"OrdXDescrizione", Ordinamento::Descrizione},
};

// The object name is what opzione() searches for. The parent matters too: Qt makes radio buttons
// with the same parent exclude one another.
QRadioButton* nuovaOpzione(QWidget* parent, const char* nome, const QString& caption) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QString::fromLatin1(nome));
    return o;
}

} // namespace

StStatistiche::StStatistiche(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("StStatistiche"));
    setWindowTitle(QStringLiteral("Statitstiche vendita"));
    auto* layout = new QVBoxLayout(this);

    auto* frameTipo = new QGroupBox(QStringLiteral("Tipo di statistica"), this);
    auto* lt = new QVBoxLayout(frameTipo);
    perCliente_ = nuovaOpzione(frameTipo, "PerCliente", QStringLiteral("Statistica vendite per Cliente"));
    perClienteProdotto_ = nuovaOpzione(frameTipo, "PerClienteProdotto",
                                       QStringLiteral("Statistica vendite Cliente suddivisa per Prodotti "));
    cliFor_ =
        shell::nuovaRicerca(frameTipo, QStringLiteral("xCliFor"), QStringLiteral("Cliente"), QStringLiteral("zclienti"),
                            {.campoIngresso = QStringLiteral("COD"), .descr1 = QStringLiteral("RAGSOC1")});
    perProdotto_ = nuovaOpzione(frameTipo, "PerProdotto", QStringLiteral("Statistica vendite per Prodotto"));
    agente_ =
        shell::nuovaRicerca(frameTipo, QStringLiteral("SoloAgente"), QStringLiteral("solo vendite dell'agente"),
                            QStringLiteral("Agenti"), {.descr1 = QStringLiteral("Nome"), .ancheNonEsistente = true});
    for (QWidget* w : std::initializer_list<QWidget*>{perCliente_, perClienteProdotto_, cliFor_, perProdotto_, agente_})
        lt->addWidget(w);
    layout->addWidget(frameTipo);

    auto* frameProdotti = new QGroupBox(QStringLiteral("selezione dei prodotti"), this);
    auto* lp = new QGridLayout(frameProdotti);
    // Shared by the two ends of the product range, the fields whose BinocoloClick is connected
    // further down.
    const shell::OpzioniRicerca prodotto{
        .campoIngresso = QStringLiteral("COD"), .descr1 = QString(), .ancheNonEsistente = true, .eventoBinocolo = true};
    daCodice_ = shell::nuovaRicerca(frameProdotti, QStringLiteral("DaCodiceRiga"), QStringLiteral("Dal prodotto"),
                                    QStringLiteral("zcodiciriga"), prodotto);
    aCodice_ = shell::nuovaRicerca(frameProdotti, QStringLiteral("AaCodiceRiga"), QStringLiteral("al prodotto"),
                                   QStringLiteral("zcodiciriga"), prodotto);
    categoria_ = shell::nuovaRicerca(frameProdotti, QStringLiteral("SoloCategoriaMag"),
                                     QStringLiteral("Solo Categoria (null=tutte)"), QStringLiteral("CategorieMag"));
    gruppo_ = shell::nuovaRicerca(frameProdotti, QStringLiteral("SoloGruppoMag"),
                                  QStringLiteral("Solo Gruppo (null=tutti)"), QStringLiteral("GruppiMag"));
    lp->addWidget(daCodice_, 0, 0);
    lp->addWidget(aCodice_, 0, 1);
    lp->addWidget(categoria_, 1, 0);
    lp->addWidget(gruppo_, 1, 1);
    layout->addWidget(frameProdotti);

    daDt_ = shell::nuovoCampo(this, QStringLiteral("DaDt"), QStringLiteral("Dalla data"), 11);
    aDt_ = shell::nuovoCampo(this, QStringLiteral("AaDt"), QStringLiteral("alla data"), 11);
    auto* date = new QHBoxLayout;
    date->addWidget(daDt_);
    date->addWidget(aDt_);
    date->addStretch(1);
    layout->addLayout(date);

    // A widget of their own makes the two zero-cost buttons one exclusive pair, independent of the
    // kind and order buttons.
    auto* costi = new QWidget(this);
    auto* lc = new QHBoxLayout(costi);
    lc->setContentsMargins(0, 0, 0, 0);
    noCosto0_ = nuovaOpzione(costi, "NoProdottiCosto0", QStringLiteral("Non considero i Prodotti con Costo=0"));
    soloCosto0_ = nuovaOpzione(costi, "SoloProdottiCosto0", QStringLiteral("Seleziono solo Prodotti con Costo=0"));
    // One of the pair has to start checked; filtri() reads only the other, so this default leaves
    // zero-cost products out.
    noCosto0_->setChecked(true);
    lc->addWidget(noCosto0_);
    lc->addWidget(soloCosto0_);
    lc->addStretch(1);
    layout->addWidget(costi);

    auto* frameOrdine = new QGroupBox(QStringLiteral("Ordinamento per"), this);
    auto* lo = new QGridLayout(frameOrdine);
    // Same sequence as kOrdini: the sixth caption, "codice prodotto", belongs to OrdXCodiceriga.
    const QString didascalie[] = {QStringLiteral("% Fatturato su fatturato totale"),
                                  QStringLiteral("% Ricarico su ricarico totale"),
                                  QStringLiteral("% Ricarico"),
                                  QStringLiteral("codice cliente"),
                                  QStringLiteral("ragione sociale cliente"),
                                  QStringLiteral("codice prodotto"),
                                  QStringLiteral("descrizione prodotto")};
    int i = 0;
    // Three buttons per row: the sixth has i = 5, so it lands in row 1, column 2, counting from 0.
    for (const OpzioneOrdine& o : kOrdini) {
        lo->addWidget(nuovaOpzione(frameOrdine, o.nome, didascalie[i]), i / 3, i % 3);
        ++i;
    }
    layout->addWidget(frameOrdine);

    xlsEsp_ = new QCheckBox(QStringLiteral("Esporto in Excel"), this);
    xlsEsp_->setObjectName(QStringLiteral("XlsEsp"));
    auto* nota = new QLabel(QStringLiteral("(E'necessario impostare la stampa in orizzontale)"), this);
    nota->setObjectName(QStringLiteral("Label1"));
    auto* conferma = shell::nuovoPulsante(this, QStringLiteral("Stampa"), QStringLiteral("Conferma"));
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(xlsEsp_);
    comandi->addWidget(nota, 1);
    comandi->addWidget(conferma);
    layout->addLayout(comandi);
    layout->addStretch(1);

    // A change of kind fires toggled twice, off for the old button and on for the new one; only
    // the second updates the window.
    for (QRadioButton* o : {perCliente_, perClienteProdotto_, perProdotto_})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                SettaOrdinamenti();
        });
    // The field is captured by value, so each connection keeps its own end of the range after the
    // loop moves on.
    for (Rt* r : {daCodice_, aCodice_})
        connect(r, &Rt::BinocoloClick, this,
                [this, r](bool filtra) { shell::FATT::ApreVisCodiciRiga(ge_, r, filtra); });
    connect(conferma, &QPushButton::clicked, this, &StStatistiche::Stampa_Click);
}

StStatistiche::~StStatistiche() = default;

// Searches all descendants, so the group box holding the button does not matter. An unknown name
// gives null, and the callers in this class use the result without a test.
QRadioButton* StStatistiche::opzione(const QString& nome) const {
    return findChild<QRadioButton*>(nome);
}

// The database is opened first because the default product range and dates are read from it. The
// range runs from the first to the last product code, the dates over the documents of the working
// year.
void StStatistiche::Form_Load() {
    mascheraQuantita_ = items::SettaMaschere(ge_).Quantita;
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    // Reaches every search field of the window, so one added in the constructor gets its database
    // without a line here.
    for (Rt* r : findChildren<Rt*>())
        r->setDatabaseName(percorso);
    daCodice_->setValue(ge_.PrimoValore(*db_, QStringLiteral("CodiciRiga"), QStringLiteral("Cod")));
    aCodice_->setValue(ge_.UltimoValore(*db_, QStringLiteral("CodiciRiga"), QStringLiteral("Cod")));
    const auto [prima, ultima] = doclists::DateDocumenti(ge_, *db_, ge_.Anno);
    daDt_->setValue(prima);
    aDt_->setValue(ultima);
    perCliente_->setChecked(true);
    // setChecked emits toggled only when the state changes; the direct call sets up the window
    // even if the button was already checked.
    SettaOrdinamenti();
}

bool StStatistiche::Form_QueryUnload() {
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

// Turnover, markup and markup percentage suit every kind and stay visible. The customer orders are
// offered only per customer, the product orders only for the two kinds that list products.
void StStatistiche::SettaOrdinamenti() {
    cliFor_->setVisible(perClienteProdotto_->isChecked());
    const bool perCliente = perCliente_->isChecked();
    for (const char* nome : {"OrdXCodiceriga", "OrdXDescrizione"})
        opzione(QString::fromLatin1(nome))->setVisible(!perCliente);
    for (const char* nome : {"OrdXCliente", "OrdXRagSoc1"})
        opzione(QString::fromLatin1(nome))->setVisible(perCliente);
    // The order checked before may just have been hidden, and ordinamento() looks at the check and
    // not at the visibility; turnover is on show for every kind.
    opzione(QStringLiteral("OrdXFatturato"))->setChecked(true);
}

// Per product is what remains when neither of the other two kinds is checked. The year is the
// working year, whatever the dates say.
FiltriStatistica StStatistiche::filtri() const {
    FiltriStatistica f;
    f.tipo = perCliente_->isChecked()           ? TipoStatistica::PerCliente
             : perClienteProdotto_->isChecked() ? TipoStatistica::PerClienteProdotto
                                                : TipoStatistica::PerProdotto;
    f.Anno = ge_.Anno;
    f.Da = daDt_->Value().toDate();
    f.A = aDt_->Value().toDate();
    f.DaCodice = daCodice_->Value().toString();
    f.ACodice = aCodice_->Value().toString();
    // A customer typed for another kind of statistic is ignored.
    if (f.tipo == TipoStatistica::PerClienteProdotto)
        f.Cliente = cliFor_->Value().toString();
    f.Agente = agente_->Value().toString();
    f.Categoria = categoria_->Value().toString();
    f.Gruppo = gruppo_->Value().toString();
    f.SoloCosto0 = soloCosto0_->isChecked();
    // Costs are taken as of today, not as of the end of the chosen range, so the same selection
    // printed on another day can show other costs.
    f.CostiAl = QDate::currentDate();
    return f;
}

Ordinamento StStatistiche::ordinamento() const {
    for (const OpzioneOrdine& o : kOrdini)
        if (opzione(QString::fromLatin1(o.nome))->isChecked())
            return o.ordine;
    // Reached only if no order button is checked.
    return Ordinamento::Fatturato;
}

TestataStatistica StStatistiche::testata() const {
    TestataStatistica t;
    t.Ditta = ge_.DittaCorrente;
    t.DescrAgente = agente_->Descrizione()->text();
    t.DescrCategoria = categoria_->Descrizione()->text();
    t.DescrGruppo = gruppo_->Descrizione()->text();
    t.Cliente = cliFor_->Value().toString();
    // Without a current record the heading keeps the bare code. The text is filled for any kind,
    // but the report writes it only for one customer's products.
    if (cliFor_->Rs() && !cliFor_->Rs()->Eof())
        t.Cliente += u' ' + cliFor_->Rs()->value(QStringLiteral("RagSoc1")).toString() + u' ' +
                     cliFor_->Rs()->value(QStringLiteral("RagSoc2")).toString();
    t.MascheraQuantita = mascheraQuantita_;
    t.ordine = ordinamento();
    return t;
}

void StStatistiche::Stampa_Click() {
    if (!db_)
        return;
    if (perClienteProdotto_->isChecked() && cliFor_->Value().toString().isEmpty()) {
        platform::dialogs().message(QStringLiteral("impostare cliente"), ge_.captionPrincipale());
        return;
    }
    // Taken once, before either branch, so rows and heading rest on the same selection even if a
    // field changes meanwhile.
    const FiltriStatistica f = filtri();
    shell::HostStampa host(ge_);
    if (xlsEsp_->isChecked()) {
        XlsCls xls;
        xls.Apri(host);
        const platform::WaitCursor attesa;
        // The rows come back in the order of their codes. Ordina relies on the positions that
        // CalcolaStatistiche has assigned, so the two calls cannot be swapped.
        std::vector<RigaStatistica> righe = CalcolaStatistiche(*db_, f);
        Ordina(righe, ordinamento());
        StampaStatistica(f, testata(), righe, nullptr, &xls);
        return;
    }
    // The job holds f by reference, so it has to run before this method returns.
    windows::stampa(ge_, {.chiude = true}, [&](Mpu& st) {
        std::vector<RigaStatistica> righe = CalcolaStatistiche(*db_, f);
        Ordina(righe, ordinamento());
        StampaStatistica(f, testata(), righe, &st, nullptr);
    });
}

} // namespace statistics
