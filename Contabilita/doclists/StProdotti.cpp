/*
 * Builds one window in which a range of items and its filters feed three jobs: a stock report, a
 * table of lots and a mass change of selling prices. The constructor lays out the shared filters
 * and the three tabs, and Form_Load then opens the database and fills in the default range. From
 * there a button handler turns the widgets into plain structures through selezione() and
 * opzioniSituazione() and hands them to the functions of SituazioneProdotti. The lot rows are kept
 * in lotti_, which the table, its printout and its spreadsheet share. A null db_ marks the window
 * as not yet loaded or already closed.
 */
#include "Contabilita/doclists/StProdotti.h"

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

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace doclists {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

// Radio buttons under one parent exclude each other by default, so the parent passed here also
// decides which options form a set. Where two sets share a parent, as in creaVariazione, they need
// explicit button groups.
QRadioButton* opzione(QWidget* parent, const char* nome, const QString& caption) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QString::fromLatin1(nome));
    return o;
}

// The object name is the key by which controllo() finds the box, so renaming it breaks those
// lookups.
QCheckBox* casella(QWidget* parent, const char* nome, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// An invalid date gives an empty string, so a lot row without a date shows a blank cell.
QString testoData(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

// The three tab pages are built here and not on first use, because Form_Load and the handlers read
// widgets of several pages whichever tab is showing. Nothing touches the database yet: db_ stays
// null until Form_Load.
StProdotti::StProdotti(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 30, parent) {
    setObjectName(QStringLiteral("StProdotti"));
    setWindowTitle(QStringLiteral("Situaz. magazzino, dati archivio, prezzi..., esistenza lotti, variazione prezzi"));
    auto* layout = new QVBoxLayout(this);
    auto* selezione = new QGridLayout;
    // The same options serve both ends of the range, so the two fields behave alike.
    const shell::OpzioniRicerca prodotto{
        .campoIngresso = QStringLiteral("COD"), .descr1 = QString(), .ancheNonEsistente = true, .eventoBinocolo = true};
    da_ = nuovaRicerca(this, QStringLiteral("DaCodiceRiga"), QStringLiteral("Da prodotto"),
                       QStringLiteral("zcodiciriga"), prodotto);
    a_ = nuovaRicerca(this, QStringLiteral("AaCodiceRiga"), QStringLiteral("A prodotto"), QStringLiteral("zcodiciriga"),
                      prodotto);
    categoria_ = nuovaRicerca(this, QStringLiteral("SoloCategoriaMag"), QStringLiteral("Solo Categoria"),
                              QStringLiteral("CategorieMag"), {.lunDescr = 23});
    categoria2_ = nuovaRicerca(this, QStringLiteral("SoloCategoriaMag2"), QStringLiteral("Solo Categoria 2"),
                               QStringLiteral("CategorieMag2"));
    gruppo_ =
        nuovaRicerca(this, QStringLiteral("SoloGruppoMag"), QStringLiteral("Solo Gruppo"), QStringLiteral("GruppiMag"));
    gruppo2_ = nuovaRicerca(this, QStringLiteral("SoloGruppoMag2"), QStringLiteral("Solo Gruppo 2"),
                            QStringLiteral("GruppiMag2"));
    selezione->addWidget(da_, 0, 0);
    selezione->addWidget(a_, 0, 1);
    selezione->addWidget(categoria_, 1, 0);
    selezione->addWidget(categoria2_, 1, 1);
    selezione->addWidget(gruppo_, 2, 0);
    selezione->addWidget(gruppo2_, 2, 1);
    frameOrd_ = new QGroupBox(QStringLiteral("Ordinamento prodotti"), this);
    frameOrd_->setObjectName(QStringLiteral("FrameOrd"));
    auto* lo = new QHBoxLayout(frameOrd_);
    perCod_ = opzione(frameOrd_, "PerCod", QStringLiteral("per codice"));
    perDescr_ = opzione(frameOrd_, "PerDescr", QStringLiteral("per descrizione"));
    // One of the two orders has to be set from the start: selezione() reads this button alone and
    // takes unchecked to mean by description.
    perCod_->setChecked(true);
    lo->addWidget(perCod_);
    lo->addWidget(perDescr_);
    selezione->addWidget(frameOrd_, 3, 0, 1, 2);
    layout->addLayout(selezione);

    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("SSTab4"));
    // The position of a tab is its meaning in SSTab4_Click, where 1 stands for the lots and 2 for
    // the price change. Inserting or moving a tab means changing those numbers too.
    tab_->addTab(shell::scorrevole(creaSituazione()), QStringLiteral("Situaz. magazzino, dati archivio, prezzi..."));
    tab_->addTab(creaLotti(), QStringLiteral("Esistenza suddivisa per Lotto"));
    tab_->addTab(creaVariazione(), QStringLiteral("Variazione automatica prezzi vendita"));
    layout->addWidget(tab_, 1);

    // The lookup button of the two item fields opens the item viewer of FATT instead of being
    // handled inside the field. The lambda copies the pointer r, since the loop variable is gone
    // by the time the signal arrives.
    for (Rt* r : {da_, a_})
        connect(r, &Rt::BinocoloClick, this,
                [this, r](bool filtra) { shell::FATT::ApreVisCodiciRiga(ge_, r, filtra); });
    // Connected after the tabs are added, because adding the first tab to an empty QTabWidget
    // already changes the current index and would run SSTab4_Click during construction.
    connect(tab_, &QTabWidget::currentChanged, this, [this] { SSTab4_Click(); });
}

// Defined here because the header only declares Mdb, and the unique_ptr needs the complete type to
// destroy it.
StProdotti::~StProdotti() = default;

// Builds the report page. The page starts without a parent and gets one when the constructor puts
// it into the tabs, which is also what lets findChildren in Form_Load reach its fields.
QWidget* StProdotti::creaSituazione() {
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    auto* frame = new QGroupBox(QStringLiteral("        situazione magazzino, dati anagrafici, prezzi, ecc"), p);
    auto* lf = new QVBoxLayout(frame);
    lf->addWidget(new QLabel(QStringLiteral("____________________________selezionare i dati da "
                                            "stampare_____________________________"),
                             frame));
    auto* griglia = new QGridLayout;
    int i = 0;
    // The column boxes come from the table of ColonneSituazione(), so a column added there appears
    // here without further layout code.
    for (const ColonnaSituazione& c : ColonneSituazione()) {
        auto* b = casella(frame, c.casella, QString::fromUtf8(c.didascalia));
        // The box is filed under the column's own number, not its place on screen.
        // opzioniSituazione() uses that number as an index, so the display order can change
        // freely.
        colonne_.insert(c.numero, b);
        // Three boxes to a row, filled from left to right: the fifth box has i = 4 and lands in
        // row 4 / 3 = 1, column 4 % 3 = 1.
        griglia->addWidget(b, i / 3, i % 3);
        ++i;
    }
    lf->addLayout(griglia);
    // This date sits on the report page but also limits the lot table, because Command1_Click
    // reads the same field.
    finoAl_ = nuovoCampo(frame, QStringLiteral("FinoAl"), QStringLiteral("fino al"), 11);
    soloFornitore_ = nuovaRicerca(frame, QStringLiteral("SoloFornitore"), QStringLiteral("Solo fornitore"),
                                  QStringLiteral("zfornitori"), {.descr1 = QStringLiteral("RAGSOC1")});
    soloMag_ = nuovaRicerca(frame, QStringLiteral("SoloMag"), QStringLiteral("esistenza del solo magazzino"),
                            QStringLiteral("Magazzini"));
    auto* filtri = new QHBoxLayout;
    filtri->addWidget(finoAl_);
    filtri->addWidget(soloFornitore_);
    filtri->addWidget(soloMag_);
    lf->addLayout(filtri);
    soloEs_ = casella(frame, "SoloEs", QStringLiteral("solo prodotti con esistenza diversa da zero"));
    soloSottoScorta_ = casella(frame, "SoloSottoScorta", QStringLiteral("Solo prodotti sotto scorta"));
    soloDiversoDa0_ = casella(frame, "SoloDiversoDa0", QStringLiteral("Stampo solo se almeno un dato è diverso da 0"));
    auto* solo = new QHBoxLayout;
    for (QCheckBox* c : {soloEs_, soloSottoScorta_, soloDiversoDa0_})
        solo->addWidget(c);
    lf->addLayout(solo);
    l->addWidget(frame);
    xlsEsp_ = casella(p, "XlsEsp", QStringLiteral("Esporto in Excel"));
    descrCompleta_ = casella(p, "DescrCompleta", QStringLiteral("Stampo la descrizione completa"));
    auto* stampa = nuovoPulsante(p, QStringLiteral("Stampa2"), QStringLiteral("Conferma"));
    auto* uscita = new QHBoxLayout;
    uscita->addWidget(xlsEsp_);
    uscita->addWidget(descrCompleta_);
    uscita->addStretch(1);
    uscita->addWidget(stampa);
    l->addLayout(uscita);
    l->addWidget(new QLabel(
        QStringLiteral("(se si selezionano molti dati può essere necessario impostare la stampa in orizzontale)"), p));
    // The full description is a choice for the printed report, so its box disappears while the
    // spreadsheet is chosen. Hiding does not untick it, which is why opzioniSituazione() checks
    // both boxes.
    connect(xlsEsp_, &QCheckBox::toggled, descrCompleta_, [this](bool on) { descrCompleta_->setVisible(!on); });
    connect(stampa, &QPushButton::clicked, this, &StProdotti::Stampa2_Click);
    return p;
}

// Builds the lot page. It has no item filters of its own: the range, the categories and the groups
// come from the fields above the tabs.
QWidget* StProdotti::creaLotti() {
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    auto* frame = new QGroupBox(QStringLiteral("        esistenza suddivisa per Lotto"), p);
    frame->setObjectName(QStringLiteral("Frame3"));
    auto* lf = new QGridLayout(frame);
    ancheEsauriti_ = casella(frame, "AncheLottiEsauriti", QStringLiteral("anche lotti esauriti"));
    soloErrate_ =
        casella(frame, "SoloEsistErrate", QStringLiteral("solo prodotti con rimanenza lotti discordante da esistenza"));
    perDtCar_ = opzione(frame, "OptPerDtcar", QStringLiteral("Ordina per prodotto+data carico"));
    perDtScad_ = opzione(frame, "OpPerDtScad", QStringLiteral("Ordina per prodotto+data scadenza"));
    // Command1_Click reads this button alone to choose the order, and unchecked means by expiry
    // date.
    perDtCar_->setChecked(true);
    auto* visualizza = nuovoPulsante(frame, QStringLiteral("Command1"), QStringLiteral("Visualizza griglia"));
    lf->addWidget(ancheEsauriti_, 0, 0);
    lf->addWidget(soloErrate_, 0, 1);
    lf->addWidget(perDtCar_, 1, 0);
    lf->addWidget(perDtScad_, 1, 1);
    lf->addWidget(visualizza, 2, 0);
    l->addWidget(frame);
    // The eleven columns have to match, in number and order, the labels below and the values
    // listed in mostraLotti().
    griglia_ = new QTableWidget(0, 11, p);
    griglia_->setObjectName(QStringLiteral("GridLottiArrivatiT"));
    griglia_->setHorizontalHeaderLabels(
        {QStringLiteral("Codice prodotto"), QStringLiteral("Descrizione prodotto"), QStringLiteral("Descrizione"),
         QStringLiteral("Data"), QStringLiteral("Scadenza"), QStringLiteral("Magazzino"), QStringLiteral("Tipo doc."),
         QStringLiteral("N.doc."), QStringLiteral("Carico"), QStringLiteral("Scarico"), QStringLiteral("Rimanenza")});
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    l->addWidget(griglia_, 1);
    auto* pulsanti = new QHBoxLayout;
    auto* stampa = nuovoPulsante(p, QStringLiteral("StampaTra"), QStringLiteral("Stampa"));
    auto* esporta = nuovoPulsante(p, QStringLiteral("EsportoTra"), QStringLiteral("Esporto in excel"));
    auto* nota = new QLabel(
        QStringLiteral("nota: l'esistenza suddivisa per lotto è indipendente dall'anno di movimentazione"), p);
    nota->setObjectName(QStringLiteral("Label21"));
    pulsanti->addWidget(nota, 1);
    pulsanti->addWidget(stampa);
    pulsanti->addWidget(esporta);
    l->addLayout(pulsanti);
    connect(visualizza, &QPushButton::clicked, this, &StProdotti::Command1_Click);
    connect(stampa, &QPushButton::clicked, this, &StProdotti::StampaTra_Click);
    connect(esporta, &QPushButton::clicked, this, &StProdotti::EsportoTra_Click);
    return p;
}

// Builds the page of the price change. On the left goes the price to rewrite, in the middle what
// it is calculated from, on the right how it is rounded.
QWidget* StProdotti::creaVariazione() {
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    auto* frame = new QGroupBox(QStringLiteral("        variazione automatica prezzi vendita"), p);
    auto* lf = new QGridLayout(frame);
    percentuale_ =
        nuovoCampo(frame, QStringLiteral("PercAumPr"), QStringLiteral("Percentuale aumento (- diminuzione)"), 2);
    lf->addWidget(percentuale_, 0, 0, 1, 2);
    // The order of these names and of the captions is a contract: Command5_Click casts the
    // position, 0 to 3, straight to CampoPrezzo.
    const char* const nomiDestinazione[] = {"OptPrezzo", "OptPrezzo2", "OptPrezzo3", "OptPrezzoIva"};
    const char* const nomiBase[] = {"OptRicPrezzo1", "OptRicPrezzo2", "OptRicPrezzo3", "OptRicPrezzoIva"};
    const QString didascalie[] = {QStringLiteral("Prezzo 1"), QStringLiteral("Prezzo 2"), QStringLiteral("Prezzo 3"),
                                  QStringLiteral("Prezzo con Iva")};
    auto* gruppoDest = new QGroupBox(QStringLiteral("Selezione del prezzo da modificare"), frame);
    auto* ld = new QVBoxLayout(gruppoDest);
    auto* modalita = new QGroupBox(QStringLiteral("Modalità di calcolo"), frame);
    auto* lm = new QVBoxLayout(modalita);
    // The three methods and the four base prices are radio buttons with the same parent. Without
    // two separate groups, choosing a base price would clear the chosen method.
    auto* gruppoModalita = new QButtonGroup(modalita);
    option1_ = opzione(modalita, "Option1", QStringLiteral("ricalcolo prezzo selezionato a sinistra in base a"));
    lm->addWidget(option1_);
    auto* basi = new QButtonGroup(modalita);
    auto* lb = new QHBoxLayout;
    // One pass creates the price to change and the base price with the same index, so position i
    // means the same price in both arrays. The first set needs no button group, as it is alone in
    // its box.
    for (int i = 0; i < 4; ++i) {
        destinazione_[i] = opzione(gruppoDest, nomiDestinazione[i], didascalie[i]);
        ld->addWidget(destinazione_[i]);
        prezzoBase_[i] = opzione(modalita, nomiBase[i], didascalie[i]);
        basi->addButton(prezzoBase_[i]);
        lb->addWidget(prezzoBase_[i]);
    }
    lm->addLayout(lb);
    option2_ = opzione(modalita, "Option2", QStringLiteral("ricalcolo prezzo in base al 'costo digitato'"));
    option3_ = opzione(modalita, "Option3", QStringLiteral("ricalcolo prezzo in base al 'costo ultimo'"));
    for (QRadioButton* o : {option1_, option2_, option3_})
        gruppoModalita->addButton(o);
    lm->addWidget(option2_);
    lm->addWidget(option3_);
    auto* arrotonda = new QGroupBox(QStringLiteral("modalità di arrotondamento:"), frame);
    auto* la = new QVBoxLayout(arrotonda);
    senzaDecimali_ = opzione(arrotonda, "Op1ArrEccNoDec", QStringLiteral("eccesso senza decimali"));
    dueDecimali_ = opzione(arrotonda, "Op1ArrEccDif", QStringLiteral("eccesso/difetto al 2°decimale"));
    // Only the rounding has a preset. The price to change, the method and the base price start
    // unselected, so the user has to pick them.
    dueDecimali_->setChecked(true);
    la->addWidget(senzaDecimali_);
    la->addWidget(dueDecimali_);
    lf->addWidget(gruppoDest, 1, 0);
    lf->addWidget(modalita, 1, 1);
    lf->addWidget(arrotonda, 1, 2);
    auto* conferma = nuovoPulsante(frame, QStringLiteral("Command5"), QStringLiteral("Conferma variazione prezzi"));
    lf->addWidget(conferma, 2, 2);
    l->addWidget(frame);
    l->addStretch(1);
    connect(conferma, &QPushButton::clicked, this, &StProdotti::Command5_Click);
    return p;
}

// The search goes through the children at any depth, so controls on a hidden tab are found as
// well. The result is null when no widget has that name.
QWidget* StProdotti::controllo(const QString& nome) const {
    return findChild<QWidget*>(nome);
}

// Prepares the window for use in a fixed order: the masks, the database, the path for the lookup
// fields, and last the starting values.
void StProdotti::Form_Load() {
    const items::Maschere m = items::SettaMaschere(ge_);
    mascheraQuantita_ = m.Quantita;
    mascheraPrezzo_ = m.Prezzo;
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    // Covers the lookup fields of the window in one go, those inside the tabs included. It comes
    // before the values are set, so that a field already knows its database when it receives a
    // code.
    for (Rt* r : findChildren<Rt*>())
        r->setDatabaseName(percorso);
    // The range starts at the first and ends at the last code in CodiciRiga, so an untouched
    // window covers the whole archive. This matters above all for the price change, which uses the
    // same range.
    da_->setValue(ge_.PrimoValore(*db_, QStringLiteral("CodiciRiga"), QStringLiteral("Cod")));
    a_->setValue(ge_.UltimoValore(*db_, QStringLiteral("CodiciRiga"), QStringLiteral("Cod")));
    finoAl_->setValue(QDate::currentDate());
    descrCompleta_->setVisible(true);
    tab_->setCurrentIndex(0);
}

// Closes the connection and drops it. The null check covers a window that is closed without having
// been loaded.
bool StProdotti::Form_QueryUnload() {
    if (db_)
        db_->mClose();
    // From here on the handlers that test db_ return at once instead of using a closed connection.
    db_.reset();
    return true;
}

// The values are given by position, so their order has to follow the fields of SelezioneProdotti.
// Several neighbours are strings, and the compiler would not notice two of them swapped.
SelezioneProdotti StProdotti::selezione() const {
    return {da_->Value().toString(),
            a_->Value().toString(),
            categoria_->Value().toString(),
            categoria2_->Value().toString(),
            gruppo_->Value().toString(),
            gruppo2_->Value().toString(),
            perCod_->isChecked()};
}

OpzioniSituazione StProdotti::opzioniSituazione() const {
    OpzioniSituazione o;
    // The key is the column number stored by creaSituazione() and has to be within the bounds of
    // o.colonne.
    for (auto it = colonne_.cbegin(); it != colonne_.cend(); ++it)
        o.colonne[static_cast<size_t>(it.key())] = it.value()->checkState() == Qt::Checked;
    o.FinoAl = finoAl_->Value().toDate();
    o.Fornitore = soloFornitore_->Value().toString();
    // The name is read from the record behind the field, which can be missing even when a code was
    // typed. In that case the code still filters and the name stays at its default.
    if (!o.Fornitore.isEmpty() && soloFornitore_->Rs())
        o.RagSocFornitore = soloFornitore_->Rs()->value(QStringLiteral("RAGSOC1")).toString();
    o.Mag = soloMag_->Value().toString();
    if (!o.Mag.isEmpty())
        o.DescrMag = soloMag_->Descrizione()->text();
    o.SoloEsistenti = soloEs_->isChecked();
    o.SoloSottoScorta = soloSottoScorta_->isChecked();
    o.SoloDiversiDaZero = soloDiversoDa0_->isChecked();
    // A box ticked before the spreadsheet was chosen is hidden but still checked, so its state
    // counts only when the report goes to the printer.
    o.DescrizioneCompleta = !xlsEsp_->isChecked() && descrCompleta_->isChecked();
    o.MascheraQuantita = mascheraQuantita_;
    o.MascheraPrezzo = mascheraPrezzo_;
    return o;
}

// Runs the same report to one of two outputs. StampaSituazione receives either a printer or a
// spreadsheet, and the other pointer is null.
void StProdotti::Stampa2_Click() {
    if (!db_)
        return;
    const OpzioniSituazione o = opzioniSituazione();
    if (xlsEsp_->isChecked()) {
        shell::HostStampa host(ge_);
        XlsCls xls;
        const platform::WaitCursor attesa;
        xls.Apri(host);
        StampaSituazione(ge_, *db_, selezione(), o, nullptr, &xls);
        return;
    }
    // The callback borrows o by reference, so it has to run before this handler returns.
    windows::stampa(ge_, {}, [&](Mpu& st) { StampaSituazione(ge_, *db_, selezione(), o, &st, nullptr); });
}

// Rebuilds lotti_ from the current filters and then redraws the table. Keeping the two steps
// together keeps the rows on screen equal to those that are printed or exported.
void StProdotti::Command1_Click() {
    if (!db_)
        return;
    const platform::WaitCursor attesa;
    // The options go by position: the closing date, whether to include exhausted lots, whether to
    // show only items whose lots disagree with the stock, and whether to sort by load date.
    lotti_ = EsistenzaLotti(
        ge_, *db_, selezione(),
        {finoAl_->Value().toDate(), ancheEsauriti_->isChecked(), soloErrate_->isChecked(), perDtCar_->isChecked()});
    mostraLotti();
}

void StProdotti::mostraLotti() {
    // The row count is set first because QTableWidget needs the cell to exist before setItem can
    // fill it. With an empty list the table simply becomes empty.
    griglia_->setRowCount(static_cast<int>(lotti_.size()));
    for (int i = 0; i < griglia_->rowCount(); ++i) {
        const RigaLotto& r = lotti_[static_cast<size_t>(i)];
        // Rows of another kind than Lotto have no document or movements of their own, so number,
        // load and unload stay blank and the remainder is the one figure shown.
        const bool lotto = r.tipo == RigaLotto::Tipo::Lotto;
        // An expiry equal to Dt010180() counts as no expiry and is left blank, so the user never
        // sees that date.
        const QStringList valori{r.CodiceRiga,
                                 r.DescrProdotto,
                                 r.Descrizione,
                                 testoData(r.Dt),
                                 r.DtScad == Globale::Dt010180() ? QString() : testoData(r.DtScad),
                                 r.Mag,
                                 r.TipoDoc,
                                 lotto ? QString::number(r.NumDoc) : QString(),
                                 lotto ? r.Carico.toItalian(4) : QString(),
                                 lotto ? r.Scarico.toItalian(4) : QString(),
                                 r.Rimanenza.toItalian(4)};
        for (int c = 0; c < valori.size(); ++c)
            griglia_->setItem(i, c, new QTableWidgetItem(valori[c]));
    }
}

// The rebuild makes the paper follow the filters as they are now, even if they changed after the
// table was last shown.
void StProdotti::StampaTra_Click() {
    Command1_Click();
    windows::stampa(ge_, {.noVideo = true},
                    [&](Mpu& st) { StampaLotti(ge_, selezione(), lotti_, mascheraQuantita_, st); });
}

// Runs no query of its own. Until the table has been built once, lotti_ is empty and the export
// has no rows to write.
void StProdotti::EsportoTra_Click() {
    shell::HostStampa host(ge_);
    XlsCls xls;
    const platform::WaitCursor attesa;
    xls.Apri(host);
    EsportaLotti(ge_, selezione(), lotti_, xls);
}

// Changes prices in bulk, in stages: rights, reading the choices, validation, confirmation with a
// count, update, result. Nothing is written before the user answers yes.
void StProdotti::Command5_Click() {
    if (!db_ || !ge_.dirittiSufficienti(DirittiVariazione))
        return;
    VariazionePrezzi v;
    const QVariant percentuale = percentuale_->Value();
    // The field may hold a Money or a plain number. Money is taken as it is, to avoid a detour
    // through double, and both are then brought to two decimals. A negative percentage lowers the
    // price.
    v.Percentuale = (percentuale.metaType() == QMetaType::fromType<Money>() ? percentuale.value<Money>()
                                                                            : Money::fromDouble(percentuale.toDouble()))
                        .rounded(2);
    // When no button of a set is checked, the field of v keeps its default, and
    // ControllaVariazione decides whether the choices are acceptable.
    for (int i = 0; i < 4; ++i) {
        if (destinazione_[i]->isChecked())
            v.Destinazione = static_cast<CampoPrezzo>(i);
        if (prezzoBase_[i]->isChecked())
            v.PrezzoBase = static_cast<CampoPrezzo>(i);
    }
    if (option1_->isChecked())
        v.Base = BaseVariazione::Prezzo;
    else if (option2_->isChecked())
        v.Base = BaseVariazione::CostoDigitato;
    else if (option3_->isChecked())
        v.Base = BaseVariazione::CostoUltimo;
    v.SenzaDecimali = senzaDecimali_->isChecked();
    // Taken once, so that the check, the count in the question and the update work on the same
    // selection.
    const SelezioneProdotti s = selezione();
    // An empty text means that the choices are accepted. Otherwise the text is the reason shown to
    // the user, and no price is touched.
    if (const QString rifiuto = ControllaVariazione(s, v); !rifiuto.isEmpty()) {
        platform::dialogs().message(rifiuto, ge_.captionPrincipale());
        return;
    }
    const QString domanda = TestoConfermaVariazione(s, v) + QStringLiteral("\n\nprodotti selezionati: ") +
                            QString::number(ContaProdotti(*db_, s));
    if (platform::dialogs().message(domanda, ge_.captionPrincipale(), platform::Buttons::YesNo,
                                    platform::Icon::Question, 1) != platform::Answer::Yes)
        return;
    EsitoVariazione e;
    {
        // The inner block ends the wait cursor before the result message opens.
        const platform::WaitCursor attesa;
        e = VariaPrezzi(ge_, *db_, s, v);
    }
    platform::dialogs().message(TestoEsitoVariazione(e), ge_.captionPrincipale());
}

// Adjusts the window to the tab shown. The sort order is hidden on the price change, where the
// order of the items has no effect on the question asked.
void StProdotti::SSTab4_Click() {
    frameOrd_->setVisible(tab_->currentIndex() != 2);
    if (tab_->currentIndex() != 1 || !db_)
        return;
    // The lots ignore the working year, so stock moved in later years is counted as well. The
    // warning appears when the last year in ANNI is not the one being worked in.
    const int ultimo = ge_.UltimoValore(*db_, QStringLiteral("ANNI"), QStringLiteral("ANNO")).toInt();
    if (ultimo != ge_.Anno)
        platform::dialogs().message(QStringLiteral("Attenzione: l'esistenza suddivisa per lotto prende in "
                                                   "considerazione anche gli anni successivi al ") +
                                        QString::number(ge_.Anno),
                                    ge_.captionPrincipale());
}

} // namespace doclists
