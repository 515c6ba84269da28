/*
 * Builds the window for reclassification schemes and the window for the codes of one scheme, each
 * code with its list of accounts. The scheme chosen on the first tab goes to the rules object and
 * narrows the look-up list, and a record is then opened by code and scheme together. The account
 * rows live in a vector held by RegoleRiclassificazione: the row editor changes that vector and
 * caricaGriglia redraws the grid from it, so a grid row and a vector index mean the same row. One
 * row is edited at a time, with nuovaRiga_ and rigaAperta_ telling which. Confirming or deleting a
 * row changes only the vector in memory.
 */
#include "Contabilita/ledger/FinestreRiclassificazione.h"

#include "Contabilita/ledger/RegoleRiclassificazione.h"
#include "Contabilita/ledger/StampeRiclassificazione.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace ledger {

using shell::nuovoPulsante;

namespace {

const QString kTainte = QStringLiteral("tainte");

windows::FinestraArchivio::Descrizione descrizioneTipi() {
    windows::FinestraArchivio::Descrizione d;
    d.finestra = QStringLiteral("TipiRiclassificazione");
    d.caption = QStringLiteral("TipiRiclassificazione");
    d.tabella = QStringLiteral("TipiRiclassificazione");
    d.nuovo = QStringLiteral("nuovo tipo riclassificazione");
    d.prefisso = QStringLiteral("tipo riclassificazione ");
    d.descr1 = QStringLiteral("DESCRIZIONE");
    d.elenco = true;
    return d;
}

windows::FinestraArchivio::Descrizione descrizioneCodici() {
    windows::FinestraArchivio::Descrizione d;
    d.finestra = QStringLiteral("Riclassificazione");
    d.caption = QStringLiteral("Archivio Codici Riclassificazione");
    // The table name differs from the window name; sceglieTipo selects from this same table for
    // the look-up list.
    d.tabella = QStringLiteral("Riclassificazione1");
    d.nuovo = QStringLiteral("nuovo codice riclassificazione");
    d.prefisso = QStringLiteral("codice riclassificazione ");
    d.descr1 = QStringLiteral("DESCRIZIONE");
    d.captionRt1 = QStringLiteral("codice ");
    return d;
}

} // namespace

// ---- schemes

TipiRiclassificazione::TipiRiclassificazione(Globale& ge, QWidget* parent)
    : FinestraArchivio(ge, descrizioneTipi(), parent) {
    auto* layout = new QVBoxLayout(paginaDati());
    IDati* cod = windows::campoDati(paginaDati(), "cod", QStringLiteral("Codice"));
    cod->setNomeCampoField(QStringLiteral("Cod"));
    cod->setMaiuscolo(true);
    // Scheme codes hold at most two characters; the codes window starts on scheme "1".
    cod->setMaxLength(2);
    layout->addWidget(cod);
    layout->addWidget(windows::campoDati(paginaDati(), "Descrizione", QStringLiteral("Descrizione")));
    layout->addStretch(1);
}

std::unique_ptr<windows::RegoleCodici> TipiRiclassificazione::creaRegole(Mdb& db) {
    return std::make_unique<RegoleTipiRiclassificazione>(ge_, db);
}

// ---- codes

Riclassificazione::Riclassificazione(Globale& ge, QWidget* parent) : FinestraArchivio(ge, descrizioneCodici(), parent) {
    // Tab 0: the scheme and the control prints.
    tipoRicla_ = new Rt(nullptr, QStringLiteral("TipoRicla"));
    tipoRicla_->setCaption(QStringLiteral("Tipo Riclassificaz."));
    tipoRicla_->setTipo(12);
    tipoRicla_->setCampoRicerca(QStringLiteral("Cod"));
    tipoRicla_->setRecordSource(QStringLiteral("TipiRiclassificazione"));
    tipoRicla_->setDescr1(QStringLiteral("DESCRIZIONE"));
    tipoRicla_->setMaiuscolo(true);
    tipoRicla_->setObbligatorio(true);
    // Position 0 puts the scheme above whatever the base class has already placed on the page. The
    // field was created without a parent and gets one by joining the layout.
    pagina0()->insertWidget(0, tipoRicla_);
    auto* frameStampa = new QGroupBox(QStringLiteral("Stampe di controllo"));
    frameStampa->setObjectName(QStringLiteral("FrameStampa"));
    auto* stampa1 = nuovoPulsante(frameStampa, "Stampa1",
                                  QStringLiteral("Stampa elenco codici riclassificazione e relativi conti"));
    auto* stampa2 = nuovoPulsante(frameStampa, "Stampa2",
                                  QStringLiteral("Stampa elenco conti e relativi codici riclassificazione"));
    // Read only by Stampa1_Click. Unlike the scheme it is not marked as mandatory, and when left
    // blank its empty text is what the print receives.
    escludoCausale_ = new Rt(frameStampa, QStringLiteral("EscludoCausale"));
    escludoCausale_->setCaption(QStringLiteral("Escludo chiusura conti: impostare causale"));
    escludoCausale_->setTipo(12);
    escludoCausale_->setCampoRicerca(QStringLiteral("Cod"));
    escludoCausale_->setRecordSource(QStringLiteral("Causali"));
    escludoCausale_->setDescr1(QStringLiteral("DESCRIZIONE"));
    escludoCausale_->setLunCod(3);
    escludoCausale_->setLunDescr(15);
    escludoCausale_->setMaiuscolo(true);
    auto* colonnaStampa = new QVBoxLayout(frameStampa);
    colonnaStampa->addWidget(stampa1);
    colonnaStampa->addWidget(stampa2);
    colonnaStampa->addWidget(escludoCausale_);
    pagina0()->addWidget(frameStampa);
    pagina0()->addStretch(1);
    connect(stampa1, &QPushButton::clicked, this, &Riclassificazione::Stampa1_Click);
    connect(stampa2, &QPushButton::clicked, this, &Riclassificazione::Stampa2_Click);
    // Each scheme found by the field runs sceglieTipo, which keeps the rules and the look-up list
    // on the same scheme.
    connect(tipoRicla_, &Rt::Trovato, this, [this] { sceglieTipo(); });

    // Tab 1: the code and its accounts.
    QWidget* pagina = paginaDati();
    auto* layout = new QVBoxLayout(pagina);
    IDati* cod = windows::campoDati(pagina, "cod", QStringLiteral("codice"));
    cod->setNomeCampoField(QStringLiteral("Cod"));
    cod->setMaiuscolo(true);
    cod->setMaxLength(16);
    layout->addWidget(cod);
    layout->addWidget(windows::campoDati(pagina, "Descrizione", QStringLiteral("Descrizione")));
    tipo_ = windows::campoDati(pagina, "Tipo", QStringLiteral("Tipo"));
    // Display only: mostraScheda fills it from the scheme held by the rules, so a code cannot be
    // moved to another scheme by typing here.
    tipo_->setEnabled(false);
    layout->addWidget(tipo_);
    layout->addWidget(windows::campoDati(pagina, "PatrEcon", QStringLiteral("Patrimoniale Economico"), 16));
    layout->addWidget(new QLabel(QStringLiteral("impostare la 'spunta' se PATRIMONIALE"), pagina));
    layout->addWidget(new QLabel(QStringLiteral("non 'spuntare' se ECONOMICO"), pagina));

    auto* frame1 =
        new QGroupBox(QStringLiteral("Elenco conti da raggruppare su questo codice di riclassificazione"), pagina);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* colonna1 = new QVBoxLayout(frame1);
    // The four columns are filled by position from the array in caricaGriglia, so a change of
    // order or number has to be made in both places.
    griglia_ = new QTableWidget(0, 4, frame1);
    griglia_->setObjectName(QStringLiteral("GrigliaRighe"));
    griglia_->setHorizontalHeaderLabels(
        {QStringLiteral("Conto"), QStringLiteral("Descrizione"), QStringLiteral("DA"), QStringLiteral("Posi")});
    // Cells are never edited in place, because the vector would not learn of it; changes go
    // through the row editor below the grid.
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto* nuovaRiga = nuovoPulsante(frame1, "PNuovaRiga", QStringLiteral("Nuova Riga"));
    colonna1->addWidget(griglia_, 1);
    colonna1->addWidget(nuovaRiga, 0, Qt::AlignLeft);

    auto* frameRiga = new QGroupBox(frame1);
    frameRiga->setObjectName(QStringLiteral("FrameRiga"));
    auto* colonnaRiga = new QVBoxLayout(frameRiga);
    nuovaVecchia_ = new QLabel(frameRiga);
    nuovaVecchia_->setObjectName(QStringLiteral("L_nuova_vecchiariga"));
    posi_ = windows::campoDati(frameRiga, "Posi", QStringLiteral("Posizione"), 10, false);
    conto_ = new Rt(frameRiga, QStringLiteral("Conto"));
    conto_->setCaption(QStringLiteral("Conto"));
    conto_->setTipo(12);
    conto_->setCampoRicerca(QStringLiteral("Cod"));
    conto_->setRecordSource(QStringLiteral("zConti"));
    conto_->setDescr1(QStringLiteral("DESCRIZIONE"));
    conto_->setMaiuscolo(true);
    conto_->setObbligatorio(true);
    conto_->setEventoBinocolo(true);
    conto_->setGeneraEventoLibero(QStringLiteral("archivio conti"));
    da_ = windows::campoDati(frameRiga, "DA", QStringLiteral("DA"), 12, false);
    da_->setMaiuscolo(true);
    da_->setMaxLength(1);
    auto* label1 = new QLabel(QStringLiteral("inseirsco su questo codice di riclassificazione il saldo del conto: "
                                             "sempre=null solo se dare=D solo se avere=A "),
                              frameRiga);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    auto* confermaRiga = nuovoPulsante(frameRiga, "ConfermaRiga", QStringLiteral("Conferma Riga"));
    auto* eliminaRiga = nuovoPulsante(frameRiga, "EliminaRiga", QStringLiteral("Elimina Riga"));
    colonnaRiga->addWidget(nuovaVecchia_);
    colonnaRiga->addWidget(posi_);
    colonnaRiga->addWidget(conto_);
    colonnaRiga->addWidget(da_);
    colonnaRiga->addWidget(label1);
    auto* pulsantiRiga = new QHBoxLayout;
    pulsantiRiga->addWidget(confermaRiga);
    pulsantiRiga->addWidget(eliminaRiga);
    pulsantiRiga->addStretch(1);
    colonnaRiga->addLayout(pulsantiRiga);
    colonna1->addWidget(frameRiga);
    frameRiga_ = frameRiga;
    // Hidden until apreRiga fills it, since the editor has meaning only for a chosen or new row.
    frameRiga_->hide();
    layout->addWidget(frame1, 1);

    setMinimumSize(720, 620); // room for the rows and their editor, on a 768-pixel screen too
    connect(nuovaRiga, &QPushButton::clicked, this, &Riclassificazione::PNuovaRiga_Click);
    connect(confermaRiga, &QPushButton::clicked, this, &Riclassificazione::ConfermaRiga_Click);
    connect(eliminaRiga, &QPushButton::clicked, this, &Riclassificazione::EliminaRiga_Click);
    // The column is ignored, so a double click anywhere on a row opens it. The grid row can serve
    // as an index because caricaGriglia draws the rows in the order of the vector.
    connect(griglia_, &QTableWidget::cellDoubleClicked, this, [this](int riga, int) { ScegliRiga(riga); });
    connect(conto_, &Rt::BinocoloClick, this, [this] { shell::FATT::ApreVisPdc(ge_, conto_, false); });
    connect(conto_, &Rt::EventoLibero, this, [this](const QVariant& valore) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("Conti"), valore);
    });
    // Only empty, D or A.
    connect(da_, &IDati::LostFocus, this, [this] {
        // Sends the user back to the field until the value is acceptable. ConfermaRiga_Click tests
        // the value again before it stores the row.
        if (!RegoleRiclassificazione::daValido(da_->Value().toString()))
            da_->SetFocus();
    });
}

std::unique_ptr<windows::RegoleCodici> Riclassificazione::creaRegole(Mdb& db) {
    return std::make_unique<RegoleRiclassificazione>(ge_, db);
}

// The unchecked cast rests on creaRegole above, which makes this very type. The reference is not
// const even though the method is, so const members can reach the rules and callers can change the
// rows through it.
RegoleRiclassificazione& Riclassificazione::regoleR() const {
    return static_cast<RegoleRiclassificazione&>(regole());
}

void Riclassificazione::dopoCaricamento(const QString& percorso) {
    // The three look-up fields get their database before a scheme is set, since looking up "1"
    // needs one. The explicit sceglieTipo gives the rules and Rt1 a defined filter even if no
    // Trovato follows; when one does, the method runs again with the scheme found.
    tipoRicla_->setDatabaseName(percorso);
    escludoCausale_->setDatabaseName(percorso);
    conto_->setDatabaseName(percorso);
    sceglieTipo();
    tipoRicla_->setValue(QStringLiteral("1"));
}

void Riclassificazione::sceglieTipo() {
    const QString tipo = tipoRicla_->Value().toString();
    // The rules must learn the scheme before a record is opened, because criterioApertura and
    // mostraScheda ask them for it and not the field.
    regoleR().setTipo(tipo);
    rt1()->setRecordSource(
        QStringLiteral("SELECT Cod, Descrizione, DA, Tipo, PatrEcon FROM Riclassificazione1 WHERE Tipo = ?"), {tipo});
    // A code picked under the previous scheme must not stay selected once the list shows another
    // one.
    rt1()->setValue(QString());
}

std::pair<QString, QVariantList> Riclassificazione::criterioApertura(const QString& codice) const {
    // The code alone does not identify a record here: A1 under scheme 1 is looked up with the
    // values A1 and 1, in the order of the two placeholders.
    return {QStringLiteral("Cod = ? AND Tipo = ?"), {codice, regoleR().tipo()}};
}

void Riclassificazione::mostraScheda() {
    tipo_->setValue(regoleR().tipo());
    // A new code starts with no rows, while a stored one reads its own. Either way the whole
    // vector is replaced, so nothing of the record shown before carries over.
    regoleR().righe() = nuovoRecord() ? std::vector<RigaRiclassificazione>{}
                                      : regoleR().leggeRighe(windows::RegoleCodici::codiceDi(memorizzata()));
    caricaGriglia();
    // An editor left open would still hold an index into the rows of the previous record.
    frameRiga_->hide();
}

// Vector and grid are emptied together, so that no row remains on screen without its data.
void Riclassificazione::dopoChiusura() {
    frameRiga_->hide();
    regoleR().righe().clear();
    griglia_->setRowCount(0);
}

// Refuses to go on while RigaAperta reports the row editor as open, so a half-typed row is not
// silently left behind.
bool Riclassificazione::puoProseguire() {
    return !ge_.RigaAperta(frameRiga_, {}, true);
}

void Riclassificazione::caricaGriglia() {
    auto& righe = regoleR().righe();
    // Sorts the vector itself, not a copy, to keep grid rows and indexes equal; rows with the same
    // position keep their relative order. With positions 100 and 200, adding 150 moves the row at
    // 200 from index 1 to index 2, so an index taken before this call must not be used after it.
    std::stable_sort(righe.begin(), righe.end(),
                     [](const RigaRiclassificazione& a, const RigaRiclassificazione& b) { return a.posi < b.posi; });
    // Also drops surplus rows when the previous list was longer.
    griglia_->setRowCount(static_cast<int>(righe.size()));
    for (int i = 0; i < static_cast<int>(righe.size()); ++i) {
        const RigaRiclassificazione& r = righe[i];
        // The description is not part of the row: it is looked up in Conti by account code at each
        // redraw, one query per row.
        const QString descrizione = ge_.RicTabN(*dbDitta(), QStringLiteral("Conti"), QStringLiteral("Cod"), r.conto,
                                                QStringLiteral("Descrizione"))
                                        .toString();
        const QString celle[] = {r.conto, descrizione, r.da, QString::number(r.posi)};
        // The table takes ownership of each item and deletes the one it replaces, so the redraw
        // does not leak.
        for (int c = 0; c < 4; ++c)
            griglia_->setItem(i, c, new QTableWidgetItem(celle[c]));
    }
}

void Riclassificazione::PNuovaRiga_Click() {
    if (ge_.RigaAperta(frameRiga_, {}, true))
        return;
    nuovaRiga_ = true;
    // No vector index belongs to a new row until it is confirmed; EliminaRiga_Click relies on this
    // to tell that there is nothing to erase.
    rigaAperta_ = -1;
    apreRiga();
}

void Riclassificazione::ScegliRiga(int riga) {
    // The index is checked against the vector before anything else, as apreRiga reads the element
    // without a check of its own.
    if (riga < 0 || riga >= static_cast<int>(regoleR().righe().size()))
        return;
    if (ge_.RigaAperta(frameRiga_, {}, true))
        return;
    nuovaRiga_ = false;
    rigaAperta_ = riga;
    apreRiga();
}

void Riclassificazione::apreRiga() {
    const auto& righe = regoleR().righe();
    if (nuovaRiga_) {
        // Proposes the highest position plus 100: rows at 100 and 250 give 350, and an empty list
        // gives 100. The gap leaves room to place rows in between later, and the user can
        // overwrite the proposal.
        int ultima = 0;
        for (const RigaRiclassificazione& r : righe)
            ultima = std::max(ultima, r.posi);
        posi_->setValue(ultima + 100);
        conto_->setValue(QString());
        da_->setValue(QString());
    } else {
        const RigaRiclassificazione& r = righe[rigaAperta_];
        posi_->setValue(r.posi);
        conto_->setValue(r.conto);
        da_->setValue(r.da);
    }
    nuovaVecchia_->setText(nuovaRiga_ ? QStringLiteral("nuova riga") : QStringLiteral("riga esistente"));
    frameRiga_->show();
    // A new row needs its account first, so the focus goes there; an existing one is already
    // filled and goes straight to the confirm button.
    if (nuovaRiga_)
        conto_->SetFocus();
    else
        pulsante(QStringLiteral("ConfermaRiga"))->setFocus();
}

void Riclassificazione::ConfermaRiga_Click() {
    // Trimmed first, so an account made only of blanks counts as missing; upper case keeps the
    // comparison with other codes uniform.
    const QString conto = conto_->Value().toString().trimmed().toUpper();
    if (conto.isEmpty()) {
        mostra(QStringLiteral("impostare conto"));
        return;
    }
    const QString da = da_->Value().toString().toUpper();
    if (!RegoleRiclassificazione::daValido(da)) {
        da_->SetFocus();
        // Leaves with the editor still open and the typed values in place, as the other early
        // returns here do.
        return;
    }
    if (nuovaRiga_) {
        // An empty result means that no other code uses the account. Otherwise this is a question
        // and not a ban: Yes lets the account stand under both codes, and any other answer returns
        // to the open editor.
        const QString altro = regoleR().altroCodiceDelConto(conto, windows::RegoleCodici::codiceDi(memorizzata()));
        if (!altro.isEmpty() && platform::dialogs().message(RegoleRiclassificazione::msgContoGiaUsato(conto, altro),
                                                            ge_.captionPrincipale(), platform::Buttons::YesNo,
                                                            platform::Icon::None, 1) != platform::Answer::Yes)
            return;
    }
    // The initializers follow the field order posi, conto, da. A position that cannot be converted
    // becomes 0 through toInt and sorts ahead of the positive ones.
    const RigaRiclassificazione riga{posi_->Value().toInt(), conto, da};
    auto& righe = regoleR().righe();
    if (nuovaRiga_)
        righe.push_back(riga);
    else
        righe[rigaAperta_] = riga;
    // Comes after the assignment because it reorders the vector and rigaAperta_ may then point to
    // another row. Until here the index was still good: while the editor is open, nothing else
    // changes the order.
    caricaGriglia();
    frameRiga_->hide();
    pulsante(QStringLiteral("PNuovaRiga"))->setFocus();
}

void Riclassificazione::EliminaRiga_Click() {
    if (platform::dialogs().message(QStringLiteral("Conferma eliminazione RIGA ?"), ge_.captionPrincipale(),
                                    platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes)
        return;
    // A new row was never added to the vector, so deleting it only closes the editor. For an
    // existing one the erase shifts the later rows down by one, and the redraw brings the grid
    // back in line with the new indexes.
    if (!nuovaRiga_ && rigaAperta_ >= 0) {
        auto& righe = regoleR().righe();
        righe.erase(righe.begin() + rigaAperta_);
        caricaGriglia();
    }
    frameRiga_->hide();
    pulsante(QStringLiteral("PNuovaRiga"))->setFocus();
}

void Riclassificazione::Stampa1_Click() {
    // The scheme goes to the print with its code and with the description text shown beside the
    // field, followed by the reason code to exclude, which the other print does not take.
    StampaCodiciRiclassificazione(ge_, *dbDitta(), tipoRicla_->Value().toString(), tipoRicla_->Descrizione()->text(),
                                  escludoCausale_->Value().toString());
}

void Riclassificazione::Stampa2_Click() {
    StampaContiRiclassificazione(ge_, *dbDitta(), tipoRicla_->Value().toString(), tipoRicla_->Descrizione()->text());
}

} // namespace ledger
