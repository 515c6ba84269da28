/*
 * Builds the status window's three tabs and the product panel below them, fills their ranges from
 * the database and turns the fields into option structures for printing or export. Widgets are
 * created by the constructor, but ranges and record sources come later, in Form_Load, once db_ is
 * open. From then on the code reaches fields by object name through campo(), so those names tie
 * the creating code to the reading code. Choosing a document type or a job state recomputes the
 * ranges that depend on it. Each confirm button checks the right to its page, gathers the options,
 * then either fills a spreadsheet or prints on a template. After unloading db_ is null, and the
 * routines that query through it do nothing or skip the query.
 */
#include "Contabilita/status/StOrd.h"

#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/jobs/RiepilogoCommessa.h"
#include "Contabilita/ledger/Codici.h"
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
#include "OCX/QvHelp/QvHelp.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/Letterale.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace status {

namespace {

using platform::s;

// The object name is the key by which campo() finds the box later; the caption is only for
// display. The initial tick is set before a caller can connect to toggled, so it raises no
// handler.
QCheckBox* casella(QWidget* parent, const char* nome, const char* caption, bool spuntata = false) {
    auto* c = new QCheckBox(s(caption), parent);
    c->setObjectName(s(nome));
    c->setChecked(spuntata);
    return c;
}

// Qt makes radio buttons with the same parent mutually exclusive, so each group of orderings needs
// a group box of its own as parent.
QRadioButton* opzione(QWidget* parent, const char* nome, const QString& caption) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(s(nome));
    return o;
}

// ZOrdiniCli is only the starting record source: each tab replaces it with its own, the supplier
// tab at once, the customer and job tabs when the type or state is evaluated.
Rt* numero(QWidget* parent, const char* nome, const char* caption, const char* descrizione) {
    Rt* r = shell::nuovaRicerca(parent, s(nome), s(caption), s("ZOrdiniCli"),
                                {.campoRicerca = s("NumDoc"),
                                 .campoIngresso = s("NumDoc"),
                                 .descr1 = s(descrizione),
                                 .ancheNonEsistente = true});
    r->setTipo(10);
    return r;
}

// The inverse of impostaData: 01/01/1980 in a field stands for no date and becomes an invalid
// QDate, so the options carry a real date or none.
QDate dataDi(IDati* f) {
    const QDate d = f->Value().toDate();
    return d == Globale::Dt010180() ? QDate() : d;
}

// The lowest and highest value of `campo` in the rows `sql` selects, as the range fields take them.
std::pair<QVariant, QVariant> estremi(Mdb& db, const QString& campo, const QString& da, const QVariantList& par) {
    // The query text is joined as it is, so `da` may hold a table name with a WHERE clause; values
    // belong in `par`, one for each question mark. MIN and MAX without GROUP BY give one row even
    // when nothing matches, with both values null.
    auto rs = db.OpenRecordSet(s("SELECT MIN(") + campo + s(") AS primo, MAX(") + campo + s(") AS ultimo FROM ") + da,
                               par, true);
    // The values are copied out before the record set is closed.
    std::pair<QVariant, QVariant> out{rs->value(s("primo")), rs->value(s("ultimo"))};
    rs->mClose();
    return out;
}

// Accepts a date value or text starting with an ISO date: "2024-03-05 10:30:00" is cut to
// "2024-03-05". Null or unreadable input becomes 01/01/1980, which dataDi turns back into no date.
void impostaData(IDati* f, const QVariant& v) {
    const QDate d = v.toDate().isValid() ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    f->setValue(d.isValid() ? d : Globale::Dt010180());
}

void modelloMancante(Globale& ge, const char* modello) {
    platform::dialogs().message(s("il modello di stampa ") + s(modello) +
                                s(" non si trova o non si legge nella cartella ") +
                                QDir::toNativeSeparators(ge.DirIni + s("/Ini")));
}

// Null, as from an empty table, and 0 both clear the field instead of showing 0. A cleared field
// reads back as 0 in the options.
void impostaNumero(Rt* r, const QVariant& v) {
    r->setValue(v.toInt() == 0 ? QVariant() : QVariant(v.toInt()));
}

} // namespace

// Searches the whole window, nested pages included, for a child with this exact name and type, and
// gives null when there is none. The callers use the result directly, so renaming a control means
// renaming it in each lookup too, and a name must be unique across all tabs.
template <class T> T* StOrd::campo(const char* nome) const {
    return findChild<T*>(s(nome));
}

// Only the controls are made here. The order of the addTab calls matters: the indexes 0, 1 and 2
// are used for the access rights and by mostraCommessa. The product panel sits outside the tabs,
// which is why one filter serves all three.
StOrd::StOrd(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 30, parent) {
    setObjectName(s("StOrd"));
    setWindowTitle(s("Stampe situazione ordini/offerte clienti , ordini fornitori , commesse"));
    auto* layout = new QVBoxLayout(this);
    tab_ = new QTabWidget(this);
    tab_->setObjectName(s("SSTab4"));
    tab_->addTab(creaClienti(), s("Ordini/Offerte Clienti"));
    tab_->addTab(creaFornitori(), s("Ordini Fornitori"));
    tab_->addTab(creaCommesse(), s("Commesse"));
    layout->addWidget(tab_);
    layout->addWidget(creaProdotti());
    layout->addStretch(1);
}

StOrd::~StOrd() = default;

// The panel with the range and the four filters is shown only while the box for all products is
// not ticked.
QWidget* StOrd::creaProdotti() {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(s("Frame7"));
    auto* l = new QVBoxLayout(frame);
    auto* tutti = casella(frame, "TuttiProdotti", "Tutti i prodotti", true);
    l->addWidget(tutti);
    auto* frame3 = new QWidget(frame);
    frame3->setObjectName(s("Frame3"));
    auto* g = new QGridLayout(frame3);
    g->setContentsMargins(0, 0, 0, 0);
    // Shared by both ends of the range, so that they search and display alike; eventoBinocolo goes
    // with the BinocoloClick handler connected below.
    const shell::OpzioniRicerca prodotto{
        .campoIngresso = s("COD"), .descr1 = s("descrizione"), .ancheNonEsistente = true, .eventoBinocolo = true};
    Rt* da = shell::nuovaRicerca(frame3, s("DaCodiceRiga"), s("Da prodotto"), s("zcodiciriga"), prodotto);
    Rt* a = shell::nuovaRicerca(frame3, s("AaCodiceRiga"), s("A prodotto"), s("zcodiciriga"), prodotto);
    g->addWidget(da, 0, 0);
    g->addWidget(a, 0, 1);
    const struct {
        const char *nome, *caption, *tabella;
    } filtri[] = {{"SoloCategoriaMag", "Solo Categoria", "CategorieMag"},
                  {"SoloCategoriaMag2", "Solo Categoria 2", "CategorieMag2"},
                  {"SoloGruppoMag", "Solo Gruppo", "GruppiMag"},
                  {"SoloGruppoMag2", "Solo Gruppo 2", "GruppiMag2"}};
    int i = 0;
    // Two filters to a line, starting at row 1 because the range takes row 0: the fourth, i = 3,
    // lands in row 2, column 1.
    for (const auto& f : filtri) {
        g->addWidget(shell::nuovaRicerca(frame3, s(f.nome), s(f.caption), s(f.tabella), {.adattaColonne = true}),
                     1 + i / 2, i % 2);
        ++i;
    }
    l->addWidget(frame3);
    // The box was ticked before the connection below exists, so no signal will hide the panel at
    // the start; it has to be done by hand.
    frame3->setVisible(false);
    connect(tutti, &QCheckBox::toggled, frame3, [frame3](bool on) { frame3->setVisible(!on); });
    // One handler serves both ends: the field is captured by value and passed on, so the window
    // that opens knows which end it was called for.
    for (Rt* r : {da, a})
        connect(r, &Rt::BinocoloClick, this,
                [this, r](bool filtra) { shell::FATT::ApreVisCodiciRiga(ge_, r, filtra); });
    return frame;
}

// Lays out the customer tab. What depends on the document type, such as the key list, the number
// sources and the date captions, gets its final form in xTipoDoc_Trovato.
QWidget* StOrd::creaClienti() {
    auto* p = new QWidget;
    auto* l = new QGridLayout(p);
    Rt* tipo =
        shell::nuovaRicerca(p, s("xTipoDoc"), s("Tipo Documento (O=ordine F=offerta/preventivo)"), s("TipiOrdiniCli"));
    l->addWidget(tipo, 0, 0, 1, 2);
    // Without a key of its own: the help control names the one it makes.
    l->addWidget(shell::nuovoHelp(p, s("QvHelp1")), 0, 2, Qt::AlignRight | Qt::AlignTop);
    const shell::OpzioniRicerca cliente{.campoIngresso = s("COD"), .descr1 = s("ragsoc1"), .ancheNonEsistente = true};
    l->addWidget(shell::nuovaRicerca(p, s("DaCliente"), s("Da Cliente"), s("zclienti"), cliente), 1, 0);
    l->addWidget(shell::nuovaRicerca(p, s("AaCliente"), s("A Cliente"), s("zclienti"), cliente), 1, 1);
    l->addWidget(numero(p, "DaNumOrdCli", "Da N.ordine", "cliente"), 2, 0);
    l->addWidget(numero(p, "AaNumOrdCli", "A N.Ordine", "cliente"), 2, 1);
    l->addWidget(shell::nuovoCampo(p, s("DaDtConsCli"), s("da data cons.prev."), 11), 3, 0);
    l->addWidget(shell::nuovoCampo(p, s("AaDtConsCli"), s("a data cons.prev."), 11), 3, 1);
    // The record source stays empty here because the list of keys differs between orders and
    // offers.
    Rt* chiave = shell::nuovaRicerca(
        p, s("SoloChiaveCli"), s("Solo ordini con chiave ricerca"), QString(),
        {.campoRicerca = s("Chiave"), .campoIngresso = s("Chiave"), .descr1 = s("Chiave"), .ancheNonEsistente = true});
    l->addWidget(chiave, 4, 0, 1, 2);
    auto* frame5 = new QGroupBox(p);
    frame5->setObjectName(s("Frame5"));
    auto* l5 = new QHBoxLayout(frame5);
    l5->addWidget(shell::nuovoCampo(frame5, s("AncheOrdiniSaldatiCli"), s("Anche ordini saldati"), 16));
    l5->addWidget(shell::nuovoCampo(frame5, s("DettaglioConsegneCli"), s("stampo dettaglio consegne"), 16));
    l->addWidget(frame5, 5, 0, 1, 2);
    l->addWidget(casella(p, "CheckNoPrezziCli", "Non stampare prezzi"), 6, 0);
    auto* frame1 = new QGroupBox(s("Ordinamento per:"), p);
    frame1->setObjectName(s("Frame1"));
    auto* l1 = new QGridLayout(frame1);
    // The position in this list is the value of the ordering: the names must follow the
    // enumerators of OrdinamentoOrdini, and opzioniClienti repeats the list in the same order.
    const char* nomi[] = {"OptCliOrdine", "OptDt", "OptCliDt", "OptProdottoDt"};
    for (int i = 0; i < 4; ++i)
        l1->addWidget(opzione(frame1, nomi[i], DidascaliaOrdinamento(static_cast<OrdinamentoOrdini>(i), false)), i / 2,
                      i % 2);
    l->addWidget(frame1, 7, 0, 1, 2);
    auto* xls = casella(p, "XlsEspCli", "Esporto in Excel");
    l->addWidget(xls, 8, 0);
    auto* conferma = shell::nuovoPulsante(p, s("StampaCliGrafica"), s("Conferma"));
    l->addWidget(conferma, 8, 1);

    connect(tipo, &Rt::Trovato, this, [this] { xTipoDoc_Trovato(); });
    // Orders and offers are numbered separately, so a range chosen for one type means nothing for
    // the other. It is cleared on entering the type field and filled again when a type is found.
    connect(tipo, &Rt::GotFocus, this, [this] {
        campo<Rt>("DaNumOrdCli")->setValue({});
        campo<Rt>("AaNumOrdCli")->setValue({});
    });
    // Documents are selected by an exact match on the key, so a stray space at either end would
    // select nothing.
    connect(chiave, &Rt::LostFocus, chiave, [chiave] { chiave->setValue(chiave->Value().toString().trimmed()); });
    // The spreadsheet has one row per order row, with no room for single deliveries. Ticking the
    // export clears and disables the detail option; unticking enables it again but does not bring
    // back its earlier value.
    connect(xls, &QCheckBox::toggled, this, [this](bool on) {
        IDati* dettaglio = campo<IDati>("DettaglioConsegneCli");
        if (on)
            dettaglio->setValue(false);
        dettaglio->setEnabled(!on);
    });
    connect(conferma, &QPushButton::clicked, this, &StOrd::StampaCliGrafica_Click);
    return p;
}

// Lays out the supplier tab. Suppliers have orders only, so sources and captions are fixed here
// and no handler has to switch them.
QWidget* StOrd::creaFornitori() {
    auto* p = new QWidget;
    auto* l = new QGridLayout(p);
    const shell::OpzioniRicerca fornitore{.campoIngresso = s("COD"), .descr1 = s("ragsoc1"), .ancheNonEsistente = true};
    l->addWidget(shell::nuovaRicerca(p, s("DaFornitore"), s("Da Fornitore"), s("zfornitori"), fornitore), 0, 0);
    l->addWidget(shell::nuovaRicerca(p, s("AaFornitore"), s("A Fornitore"), s("zfornitori"), fornitore), 0, 1);
    l->addWidget(shell::nuovoHelp(p, s("QvHelp3"), s("StOrd-QvHelp3")), 0, 2, Qt::AlignRight | Qt::AlignTop);
    Rt* da = numero(p, "DaNumOrdFor", "Da N.Ordine", "Fornitore");
    Rt* a = numero(p, "AaNumOrdFor", "A N.Ordine", "Fornitore");
    // Replaces the customer source that numero() gave to both fields.
    for (Rt* r : {da, a})
        r->setRecordSource(s("zordinifor"));
    l->addWidget(da, 1, 0);
    l->addWidget(a, 1, 1);
    l->addWidget(shell::nuovoCampo(p, s("DaDtConsFor"), s("Da data cons.prev."), 11), 2, 0);
    l->addWidget(shell::nuovoCampo(p, s("AaDtConsFor"), s("a"), 11), 2, 1);
    // The type is constant here, so the list can be written into the query once. IFNULL leaves out
    // null and empty keys with a single test.
    Rt* chiave = shell::nuovaRicerca(
        p, s("SoloChiaveFor"), s("Solo ordini con chiave ricerca"),
        s("SELECT DISTINCT Chiave FROM OrdiniFor WHERE TipoDoc = 'O' AND IFNULL(Chiave, '') <> '' ORDER BY Chiave"),
        {.campoRicerca = s("Chiave"),
         .campoIngresso = s("Chiave"),
         .descr1 = s("Chiave"),
         .ancheNonEsistente = true,
         .adattaColonne = true});
    l->addWidget(chiave, 3, 0, 1, 2);
    auto* saldati = new QHBoxLayout;
    saldati->addWidget(shell::nuovoCampo(p, s("AncheOrdiniSaldatiFor"), s("Anche ordini saldati"), 16));
    saldati->addWidget(shell::nuovoCampo(p, s("DettaglioConsegneFor"), s("stampo dettaglio consegne"), 16));
    l->addLayout(saldati, 4, 0, 1, 2);
    auto* frame2 = new QGroupBox(s("Ordinamento per:"), p);
    frame2->setObjectName(s("Frame2"));
    auto* l2 = new QGridLayout(frame2);
    const char* nomi[] = {"Opt2ForOrdine", "Opt2Dt", "Opt2ForDt", "Opt2ProdottoDt"};
    for (int i = 0; i < 4; ++i)
        l2->addWidget(opzione(frame2, nomi[i], DidascaliaOrdinamento(static_cast<OrdinamentoOrdini>(i), true)), i / 2,
                      i % 2);
    l->addWidget(frame2, 5, 0, 1, 2);
    auto* xls = casella(p, "XlsEspFor", "Esporto in Excel");
    l->addWidget(xls, 6, 0);
    auto* conferma = shell::nuovoPulsante(p, s("StampaForGrafica"), s("Conferma"));
    l->addWidget(conferma, 6, 1);

    connect(chiave, &Rt::LostFocus, chiave, [chiave] { chiave->setValue(chiave->Value().toString().trimmed()); });
    connect(xls, &QCheckBox::toggled, this, [this](bool on) {
        IDati* dettaglio = campo<IDati>("DettaglioConsegneFor");
        if (on)
            dettaglio->setValue(false);
        dettaglio->setEnabled(!on);
    });
    connect(conferma, &QPushButton::clicked, this, &StOrd::StampaForGrafica_Click);
    return p;
}

// Lays out the job tab. The five section boxes start ticked, so an untouched tab asks for
// everything.
QWidget* StOrd::creaCommesse() {
    auto* p = new QWidget;
    auto* l = new QGridLayout(p);
    Rt* stato = shell::nuovaRicerca(p, s("SoloStato"), s("Solo commesse in stato"), s("StatoCommesse"));
    l->addWidget(stato, 0, 0, 1, 2);
    l->addWidget(shell::nuovoHelp(p, s("QvHelp2"), s("Commesse-QvHelp1")), 0, 2, Qt::AlignRight | Qt::AlignTop);
    const shell::OpzioniRicerca cliente{.campoIngresso = s("COD"), .descr1 = s("ragsoc1"), .ancheNonEsistente = true};
    l->addWidget(shell::nuovaRicerca(p, s("DaClienteComm"), s("Da Cliente"), s("zclienti"), cliente), 1, 0);
    l->addWidget(shell::nuovaRicerca(p, s("AaClienteComm"), s("A Cliente"), s("zclienti"), cliente), 1, 1);
    Rt* da = numero(p, "DaCommessa", "da commessa", "cliente");
    Rt* a = numero(p, "AaCommessa", "a commessa", "cliente");
    l->addWidget(da, 2, 0);
    l->addWidget(a, 2, 1);
    l->addWidget(shell::nuovoCampo(p, s("DaDtComm"), s("Da data commessa"), 11), 3, 0);
    l->addWidget(shell::nuovoCampo(p, s("AaDtComm"), s("a"), 11), 3, 1);
    l->addWidget(shell::nuovoCampo(p, s("DaDtConsComm"), s("Da data cons.prev."), 11), 4, 0);
    l->addWidget(shell::nuovoCampo(p, s("AaDtConsComm"), s("a"), 11), 4, 1);
    l->addWidget(shell::nuovoCampo(p, s("DaDtx"), s("materiale ordinato, arrivato, utilizzato dal"), 11), 5, 0);
    l->addWidget(shell::nuovoCampo(p, s("AaDtx"), s("al"), 11), 5, 1);
    auto* frame4 = new QGroupBox(s("seleziono solo:"), p);
    frame4->setObjectName(s("Frame4"));
    auto* l4 = new QGridLayout(frame4);
    const struct {
        const char *nome, *caption;
    } sezioni[] = {{"CkPrevisioni", "Previsioni, ordini a fornitore e movimentazione"},
                   {"CkArrivato", "Arrivato fuori preventivo"},
                   {"CkUtilizzato", "Utilizzato fuori preventivo"},
                   {"CkRegCont", "Registrazioni contabili"},
                   {"CkFatture", "Fatture emesse"}};
    int i = 0;
    for (const auto& c : sezioni) {
        l4->addWidget(casella(frame4, c.nome, c.caption, true), i / 2, i % 2);
        ++i;
    }
    l->addWidget(frame4, 6, 0, 1, 2);
    auto* ragg = casella(p, "RaggPrCom", "Raggruppo prodotti movimentati più volte");
    l->addWidget(ragg, 7, 0);
    l->addWidget(casella(p, "Saltopag", "Salto pagina ad ogni commessa"), 7, 1);
    auto* totali =
        casella(p, "SoloTotaliComm", "Solo importi totali (no dettaglio previsioni, ordinato, arrivato, utilizzato)");
    l->addWidget(totali, 8, 0, 1, 2);
    l->addWidget(casella(p, "XlsEspComm", "Esporto in Excel"), 9, 0);
    auto* conferma = shell::nuovoPulsante(p, s("StampaCommGrafica"), s("Conferma"));
    l->addWidget(conferma, 9, 1);

    // Job numbers picked under the previous state are dropped on entering the field;
    // SettaRecSourceComm fills them again.
    connect(stato, &Rt::GotFocus, this, [da, a] {
        da->setValue({});
        a->setValue({});
    });
    // Connected to leaving the field as well as to a match: entering it has already emptied the
    // job range, which would otherwise stay empty when the user leaves without choosing.
    connect(stato, &Rt::LostFocus, this, &StOrd::SettaRecSourceComm);
    connect(stato, &Rt::Trovato, this, &StOrd::SettaRecSourceComm);
    // Grouping has no meaning without product detail, so its box is hidden. Its tick is kept, and
    // opzioniCommesse ignores it while only totals are wanted.
    connect(totali, &QCheckBox::toggled, ragg, [ragg](bool on) { ragg->setVisible(!on); });
    connect(conferma, &QPushButton::clicked, this, &StOrd::StampaCommGrafica_Click);
    return p;
}

// The database must be open before xTipoDoc_Trovato and SettaRecSourceComm are called, since both
// return at once without it. The ranges are preset to the full extent of the data, so an untouched
// window covers it all. The tab index and ranges are set here too, so whatever another window
// presets has to come afterwards.
void StOrd::Form_Load() {
    const items::Maschere maschere = items::SettaMaschere(ge_);
    mascheraQuantita_ = maschere.Quantita;
    mascheraPrezzo_ = maschere.Prezzo;
    tab_->setCurrentIndex(0);
    const QString percorso = ge_.Db(s("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    // The search goes through all levels, so the fields of the three tabs and of the product panel
    // are all bound to the same database.
    for (Rt* r : findChildren<Rt*>())
        r->setDatabaseName(percorso);

    const auto [primoCliente, ultimoCliente] = estremi(*db_, s("Cod"), s("Clienti"), {});
    for (const char* nome : {"DaCliente", "DaClienteComm"})
        campo<Rt>(nome)->setValue(primoCliente);
    for (const char* nome : {"AaCliente", "AaClienteComm"})
        campo<Rt>(nome)->setValue(ultimoCliente);
    campo<Rt>("xTipoDoc")->setValue(s("O"));
    // Called explicitly so that the customer ranges are filled without relying on setValue to
    // raise Trovato.
    xTipoDoc_Trovato();
    campo<QRadioButton>("OptCliOrdine")->setChecked(true);

    const auto [primoFornitore, ultimoFornitore] = estremi(*db_, s("Cod"), s("Fornitori"), {});
    campo<Rt>("DaFornitore")->setValue(primoFornitore);
    campo<Rt>("AaFornitore")->setValue(ultimoFornitore);
    const auto [primoNumero, ultimoNumero] = estremi(*db_, s("NumDoc"), s("OrdiniFor WHERE TipoDoc = 'O'"), {});
    impostaNumero(campo<Rt>("DaNumOrdFor"), primoNumero);
    impostaNumero(campo<Rt>("AaNumOrdFor"), ultimoNumero);
    // Only the first ten characters count, which drops a time of day. ISO dates sort as text in
    // calendar order, so MIN and MAX give the earliest and the latest.
    const auto [primaData, ultimaData] =
        estremi(*db_, s("substr(DataConsPrev, 1, 10)"), s("OrdiniFor_r WHERE TipoDoc = 'O'"), {});
    impostaData(campo<IDati>("DaDtConsFor"), primaData);
    impostaData(campo<IDati>("AaDtConsFor"), ultimaData);
    campo<QRadioButton>("Opt2ForOrdine")->setChecked(true);

    // Movements run from no lower limit, as dataDi reads 01/01/1980, up to today.
    campo<IDati>("DaDtx")->setValue(Globale::Dt010180());
    campo<IDati>("AaDtx")->setValue(QDate::currentDate());
    SettaRecSourceComm();

    // Only the upper end is filled; the lower one stays empty.
    campo<Rt>("AaCodiceRiga")->setValue(estremi(*db_, s("Cod"), s("CodiciRiga"), {}).second);
    // Read once per loading and handed to the job options; a change of mode while the window is
    // open is not picked up.
    vecchioSistema_ = jobs::modoContabile(ge_) == jobs::ModoContabile::PerSezione;
}

// Closes the database and resets the pointer, so that a later call finds db_ null and returns
// instead of using a closed connection.
bool StOrd::Form_QueryUnload() {
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

// Adapts the customer tab to the type in the field, whether typed in upper or lower case. Number
// and date ranges are always overwritten, so values typed earlier are lost.
void StOrd::xTipoDoc_Trovato() {
    if (!db_)
        return;
    const QString tipo = campo<Rt>("xTipoDoc")->Value().toString().toUpper();
    campo<Rt>("SoloChiaveCli")
        ->setRecordSource(s("SELECT DISTINCT Chiave FROM OrdiniCli WHERE TipoDoc = ? AND IFNULL(Chiave, '') <> '' "
                            "ORDER BY Chiave"),
                          {tipo});
    // Another type leaves sources, captions and Frame5 as they were. The ranges below are still
    // queried for it: with no documents of that type the numbers end up empty and the dates at
    // 01/01/1980.
    if (tipo == ledger::kTipoOrdine || tipo == ledger::kTipoOfferta) {
        const bool ordini = tipo == ledger::kTipoOrdine;
        for (const char* nome : {"DaNumOrdCli", "AaNumOrdCli"})
            campo<Rt>(nome)->setRecordSource(ordini ? s("ZORDINICLI") : s("ZOFFERTECLI"));
        campo<IDati>("DaDtConsCli")->setCaption(ordini ? s("da data cons.prev.") : s("da data validità ."));
        campo<IDati>("AaDtConsCli")->setCaption(ordini ? s("a data cons.prev.") : s("a data validità  "));
        // Delivered figures exist only for orders, so the options about balanced orders and
        // deliveries are hidden for offers.
        campo<QWidget>("Frame5")->setVisible(ordini);
    }
    // The expected delivery belongs to the rows, so the dates are taken from the row table and not
    // from the documents.
    const auto [primaData, ultimaData] =
        estremi(*db_, s("substr(DataConsPrev, 1, 10)"), s("OrdiniCli_R WHERE TipoDoc = ?"), {tipo});
    impostaData(campo<IDati>("DaDtConsCli"), primaData);
    impostaData(campo<IDati>("AaDtConsCli"), ultimaData);
    // The documents' own numbers, as the supplier tab takes them: one still without rows is in the range too.
    const auto [primo, ultimo] = estremi(*db_, s("NumDoc"), s("OrdiniCli WHERE TipoDoc = ?"), {tipo});
    impostaNumero(campo<Rt>("DaNumOrdCli"), primo);
    impostaNumero(campo<Rt>("AaNumOrdCli"), ultimo);
}

// Limits the job lookups and ranges to the chosen state, or to all jobs when the field is empty.
// If a state has jobs 12, 15 and 40, the fields become 12 and 40. A state without jobs leaves the
// numbers empty and the dates at 01/01/1980. Dates and numbers typed earlier are overwritten each
// time.
void StOrd::SettaRecSourceComm() {
    if (!db_)
        return;
    const QString stato = campo<Rt>("SoloStato")->Value().toString();
    const QString dove = stato.isEmpty() ? s("Commesse") : s("Commesse WHERE Stato = ?");
    const QVariantList par = stato.isEmpty() ? QVariantList() : QVariantList{stato};
    for (const char* nome : {"DaCommessa", "AaCommessa"}) {
        if (stato.isEmpty())
            campo<Rt>(nome)->setRecordSource(s("ZCommesse"));
        else
            campo<Rt>(nome)->setRecordSource(s("SELECT * FROM ZCommesse WHERE stato = ?"), par);
    }
    // Uses the same table, condition and parameter as the job numbers, so all ranges describe the
    // same set of jobs. The column name becomes part of the SQL text, so it must be a literal from
    // this code.
    const auto data = [&](const char* colonna, const char* da, const char* a) {
        const auto [primo, ultimo] =
            estremi(*db_, QStringLiteral("substr(%1, 1, 10)").arg(QLatin1String(colonna)), dove, par);
        impostaData(campo<IDati>(da), primo);
        impostaData(campo<IDati>(a), ultimo);
    };
    data("Dt", "DaDtComm", "AaDtComm");
    data("DtCons", "DaDtConsComm", "AaDtConsComm");
    const auto [primo, ultimo] = estremi(*db_, s("NumDoc"), dove, par);
    impostaNumero(campo<Rt>("DaCommessa"), primo);
    impostaNumero(campo<Rt>("AaCommessa"), ultimo);
}

// Changes nothing when the right to the job page is refused. Only the job numbers and movement
// dates are set; state, customers and job dates stay as they are and still go into the options. It
// has to follow Form_Load, which would put its own values back.
void StOrd::mostraCommessa(qint32 numero, const QDate& dal, const QDate& al) {
    if (!paginaConsentita(2))
        return;
    tab_->setCurrentIndex(2);
    if (numero != 0) {
        impostaNumero(campo<Rt>("DaCommessa"), numero);
        impostaNumero(campo<Rt>("AaCommessa"), numero);
    }
    if (dal.isValid())
        impostaData(campo<IDati>("DaDtx"), dal);
    if (al.isValid())
        impostaData(campo<IDati>("AaDtx"), al);
}

// Codes and filters are copied even while their panel is hidden; Tutti travels with them to tell
// the two cases apart.
FiltroProdotti StOrd::filtroProdotti() const {
    FiltroProdotti f;
    f.Tutti = campo<QCheckBox>("TuttiProdotti")->isChecked();
    f.Da = campo<Rt>("DaCodiceRiga")->Value().toString();
    f.A = campo<Rt>("AaCodiceRiga")->Value().toString();
    f.Categoria = campo<Rt>("SoloCategoriaMag")->Value().toString();
    f.Categoria2 = campo<Rt>("SoloCategoriaMag2")->Value().toString();
    f.Gruppo = campo<Rt>("SoloGruppoMag")->Value().toString();
    f.Gruppo2 = campo<Rt>("SoloGruppoMag2")->Value().toString();
    return f;
}

// Empty number fields become 0 and dates at 01/01/1980 become invalid.
OpzioniSituazioneOrdini StOrd::opzioniClienti() const {
    OpzioniSituazioneOrdini o;
    o.Lato = ledger::kLatoCliente.toString();
    o.Tipo = campo<Rt>("xTipoDoc")->Value().toString().toUpper();
    o.DaParte = campo<Rt>("DaCliente")->Value().toString();
    o.AParte = campo<Rt>("AaCliente")->Value().toString();
    o.DaNumero = campo<Rt>("DaNumOrdCli")->Value().toInt();
    o.ANumero = campo<Rt>("AaNumOrdCli")->Value().toInt();
    o.DaDtCons = dataDi(campo<IDati>("DaDtConsCli"));
    o.ADtCons = dataDi(campo<IDati>("AaDtConsCli"));
    o.Chiave = campo<Rt>("SoloChiaveCli")->Value().toString();
    o.AncheSaldati = campo<IDati>("AncheOrdiniSaldatiCli")->Value().toBool();
    o.DettaglioConsegne = campo<IDati>("DettaglioConsegneCli")->Value().toBool();
    o.NoPrezzi = campo<QCheckBox>("CheckNoPrezziCli")->isChecked();
    const char* nomi[] = {"OptCliOrdine", "OptDt", "OptCliDt", "OptProdottoDt"};
    // The index of the checked button is the ordering: OptCliDt, at 2, gives ParteDataCons. With
    // none checked the default of the structure, ParteNumero, remains.
    for (int i = 0; i < 4; ++i)
        if (campo<QRadioButton>(nomi[i])->isChecked())
            o.ordine = static_cast<OrdinamentoOrdini>(i);
    o.prodotti = filtroProdotti();
    o.MascheraQuantita = mascheraQuantita_;
    o.MascheraPrezzo = mascheraPrezzo_;
    return o;
}

// Side and type are constants here, and NoPrezzi keeps its default of false because this tab has
// no such box.
OpzioniSituazioneOrdini StOrd::opzioniFornitori() const {
    OpzioniSituazioneOrdini o;
    o.Lato = ledger::kLatoFornitore.toString();
    o.Tipo = ledger::kTipoOrdine.toString();
    o.DaParte = campo<Rt>("DaFornitore")->Value().toString();
    o.AParte = campo<Rt>("AaFornitore")->Value().toString();
    o.DaNumero = campo<Rt>("DaNumOrdFor")->Value().toInt();
    o.ANumero = campo<Rt>("AaNumOrdFor")->Value().toInt();
    o.DaDtCons = dataDi(campo<IDati>("DaDtConsFor"));
    o.ADtCons = dataDi(campo<IDati>("AaDtConsFor"));
    o.Chiave = campo<Rt>("SoloChiaveFor")->Value().toString();
    o.AncheSaldati = campo<IDati>("AncheOrdiniSaldatiFor")->Value().toBool();
    o.DettaglioConsegne = campo<IDati>("DettaglioConsegneFor")->Value().toBool();
    // Same order as in creaFornitori and as the enumerators, since the index is cast to the
    // ordering.
    const char* nomi[] = {"Opt2ForOrdine", "Opt2Dt", "Opt2ForDt", "Opt2ProdottoDt"};
    for (int i = 0; i < 4; ++i)
        if (campo<QRadioButton>(nomi[i])->isChecked())
            o.ordine = static_cast<OrdinamentoOrdini>(i);
    o.prodotti = filtroProdotti();
    o.MascheraQuantita = mascheraQuantita_;
    o.MascheraPrezzo = mascheraPrezzo_;
    return o;
}

OpzioniSituazioneCommesse StOrd::opzioniCommesse() const {
    OpzioniSituazioneCommesse o;
    Rt* stato = campo<Rt>("SoloStato");
    o.Stato = stato->Value().toString();
    // The description needs a query, so it is looked up only when a state is chosen and the
    // database is open; otherwise it keeps its default.
    if (!o.Stato.isEmpty() && db_)
        o.DescrStato = ge_.RicTabN(*db_, s("StatoCommesse"), s("Cod"), o.Stato, s("Descrizione")).toString();
    o.DaCliente = campo<Rt>("DaClienteComm")->Value().toString();
    o.ACliente = campo<Rt>("AaClienteComm")->Value().toString();
    o.DaCommessa = campo<Rt>("DaCommessa")->Value().toInt();
    o.ACommessa = campo<Rt>("AaCommessa")->Value().toInt();
    o.DaDt = dataDi(campo<IDati>("DaDtComm"));
    o.ADt = dataDi(campo<IDati>("AaDtComm"));
    o.DaDtCons = dataDi(campo<IDati>("DaDtConsComm"));
    o.ADtCons = dataDi(campo<IDati>("AaDtConsComm"));
    o.DaDtx = dataDi(campo<IDati>("DaDtx"));
    o.ADtx = dataDi(campo<IDati>("AaDtx"));
    o.Previsioni = campo<QCheckBox>("CkPrevisioni")->isChecked();
    o.Arrivato = campo<QCheckBox>("CkArrivato")->isChecked();
    o.Utilizzato = campo<QCheckBox>("CkUtilizzato")->isChecked();
    o.RegCont = campo<QCheckBox>("CkRegCont")->isChecked();
    o.Fatture = campo<QCheckBox>("CkFatture")->isChecked();
    o.SoloTotali = campo<QCheckBox>("SoloTotaliComm")->isChecked();
    // Totals only wins over grouping: with both boxes ticked, the hidden grouping box counts as
    // not ticked.
    o.Raggruppa = !o.SoloTotali && campo<QCheckBox>("RaggPrCom")->isChecked();
    o.SaltoPagina = campo<QCheckBox>("Saltopag")->isChecked();
    o.VecchioSistema = vecchioSistema_;
    o.prodotti = filtroProdotti();
    o.MascheraQuantita = mascheraQuantita_;
    o.MascheraPrezzo = mascheraPrezzo_;
    return o;
}

// Shared by the customer and supplier tabs, which differ only in the options and in the export box
// they pass. Both outputs read the rows afresh with LeggeSituazioneOrdini.
void StOrd::stampaOrdini(const OpzioniSituazioneOrdini& o, QCheckBox* xls) {
    if (!db_)
        return;
    // Declared before the sheet, and so destroyed after it: the sheet is opened through this host.
    shell::HostStampa host(ge_);
    if (xls->isChecked()) {
        XlsCls foglio;
        foglio.Apri(host);
        // Starts only once the sheet is open, so the wait cursor covers just the reading and
        // writing of the rows.
        const platform::WaitCursor attesa;
        EsportaSituazioneOrdini(ge_, o, LeggeSituazioneOrdini(ge_, *db_, o), foglio);
        return;
    }
    // The rows are read inside the callback, so no query runs before windows::stampa calls it. A
    // false result from the print means that the template could not be read and nothing was
    // printed; the user is told before that false is passed on.
    windows::stampa(ge_, {.noVideo = true, .chiude = true}, [&](Mpu& st) {
        if (StampaSituazioneOrdini(ge_, o, LeggeSituazioneOrdini(ge_, *db_, o), st))
            return true;
        modelloMancante(ge_, "KjSITORDCLIFOR.mod");
        return false;
    });
}

// The right is looked up by the object name of the tab widget and the page index, so renaming
// SSTab4 or reordering its pages would change which right applies.
bool StOrd::paginaConsentita(int pagina) {
    // Each page is a menu entry of its own, with its own right and level, also when another window runs it.
    return ge_.PaginaConsentita(this, tab_->objectName(), pagina);
}

// The right is checked before any field is read or query run; page 0 is the customer tab.
void StOrd::StampaCliGrafica_Click() {
    if (paginaConsentita(0))
        stampaOrdini(opzioniClienti(), campo<QCheckBox>("XlsEspCli"));
}

void StOrd::StampaForGrafica_Click() {
    if (paginaConsentita(1))
        stampaOrdini(opzioniFornitori(), campo<QCheckBox>("XlsEspFor"));
}

// Unlike the order tabs, no list of rows is read first: the export and print routines receive the
// database and do their own reading from the options. The options are taken once, before either
// output starts.
void StOrd::StampaCommGrafica_Click() {
    if (!db_ || !paginaConsentita(2))
        return;
    const OpzioniSituazioneCommesse o = opzioniCommesse();
    shell::HostStampa host(ge_);
    if (campo<QCheckBox>("XlsEspComm")->isChecked()) {
        XlsCls foglio;
        foglio.Apri(host);
        const platform::WaitCursor attesa;
        EsportaSituazioneCommesse(ge_, *db_, o, foglio);
        return;
    }
    windows::stampa(ge_, {.noVideo = true, .chiude = true}, [&](Mpu& st) {
        if (StampaSituazioneCommesse(ge_, *db_, o, st))
            return true;
        modelloMancante(ge_, "KjSITCOMMESSE.mod");
        return false;
    });
}

} // namespace status
