/*
 * Builds the ledger groups window and the chart of accounts window on the shared master-window
 * base, whose overrides here supply the rules, show a record and read it back. The constructors
 * lay out the fields and wire the signals; mostraScheda then fills a page for the current record,
 * and digitata collects what was typed. An account code is typed in two parts, the group and the
 * account part, which componeCodice joins into a disabled third field, so the three have to stay
 * in step. In both windows a hidden PatrEcon field holds the patrimonial or economic choice and
 * two option buttons mirror it.
 */
#include "Contabilita/ledger/FinestreConti.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/RegolePianoConti.h"
#include "Contabilita/ledger/SaldoConto.h"
#include "Contabilita/ledger/StampePianoConti.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/RsData/RsData.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ledger {

using shell::nuovoPulsante;

namespace {

// The windows the chart of accounts leads to: name, caption, window, help topic, rights, tab shown (-1: as it opens).
struct FunzioneCorrelata {
    const char* nome;
    const char* caption;
    const char* finestra;
    int help, diritti, scheda;
};
// STBilancioVerifica appears twice: scheda 1 shows its second page and scheda 0 its first, as tab
// indexes start at zero. The order of the entries is also the order of the links in the grid.
const FunzioneCorrelata kFunzioniCorrelate[] = {
    {"Label2", "registrazione movimenti non iva primanota", "Movimenti", 19, 99, -1},
    {"FunzCor01", "movimenti per conto", "STMovimentiPerConto", 27, 99, -1},
    {"FunzCor04", "patrimoniale e costi/ricavi", "STBilancioVerifica", 28, 99, 1},
    {"FunzCor05", "elenco articoli contabili", "STArticoli", 26, 99, -1},
    {"FunzCor06", "ricerca movimenti", "RicercaMovimenti", 32, 99, -1},
    {"FunzCor07", "bilancio di verifica", "STBilancioVerifica", 25, 99, 0},
    {"FunzCor08", "librogiornale", "StGiornale", 39, 99, -1},
    {"FunzCor14", "registrazioni iva", "Fatture", 17, 0, -1},
    {"FunzCor15", "operazioni automatiche di apertura e chiusura", "ChiusureAperture", 76, 99, -1},
};

const QString kTainte = QStringLiteral("tainte");
const QString kMastro = QStringLiteral("Mastro");
const QString kContoX = QStringLiteral("ContoX");
const QString kCod = QStringLiteral("Cod");

// The option buttons that show the hidden check box PatrEcon: patrimonial exactly when the first is selected.
std::pair<QRadioButton*, QRadioButton*> opzioniPatrEcon(QWidget* pagina, IDati* patrEcon, QLayout* layout) {
    auto* box = new QGroupBox(pagina);
    auto* patr = new QRadioButton(QStringLiteral("Patrimoniale"), box);
    patr->setObjectName(QStringLiteral("OptPatrimoniale"));
    auto* econ = new QRadioButton(QStringLiteral("Ecomomico"), box);
    econ->setObjectName(QStringLiteral("OptEcomomico"));
    auto* riga = new QHBoxLayout(box);
    riga->addWidget(patr);
    riga->addWidget(econ);
    riga->addStretch(1);
    layout->addWidget(box);
    // Listening to patr alone is enough: radio buttons under one parent exclude each other, so
    // choosing econ switches patr off and writes false. With patrEcon as the context object, the
    // connection ends when that field is destroyed.
    QObject::connect(patr, &QRadioButton::toggled, patrEcon, [patrEcon](bool on) { patrEcon->setValue(on); });
    // Patrimonial first: both constructors unpack the pair with std::tie in this order, so
    // swapping the two would invert the choice.
    return {patr, econ};
}

// The opposite direction, from the field to the buttons. Code that sets patrEcon has to call this
// afterwards, since the field has no connection back to the buttons. An empty value converts to
// false and selects the economic button. Checking patr writes the same value back into the field,
// and there it ends, because a button emits toggled only when its state changes.
void seguiPatrEcon(IDati* patrEcon, QRadioButton* patr, QRadioButton* econ) {
    (patrEcon->Value().toBool() ? patr : econ)->setChecked(true);
}

windows::FinestraArchivio::Descrizione descrizioneMastri() {
    windows::FinestraArchivio::Descrizione d;
    d.finestra = QStringLiteral("Mastri");
    d.caption = QStringLiteral("Archivio Mastri");
    d.tabella = QStringLiteral("Mastri");
    d.nuovo = QStringLiteral("nuovo mastro");
    d.prefisso = QStringLiteral("mastro ");
    d.descr1 = QStringLiteral("DESCRIZIONE");
    d.captionRt1 = QStringLiteral("codice ");
    d.elenco = true;
    d.help = d.helpDati = true;
    return d;
}

// Table and list source differ here: records belong to Conti, while the Rt1 search field is given
// zConti, the source that the account field of the reclassification window uses too.
windows::FinestraArchivio::Descrizione descrizioneConti() {
    windows::FinestraArchivio::Descrizione d;
    d.finestra = QStringLiteral("Conti");
    d.caption = QStringLiteral("Archivio Piano dei Conti");
    d.tabella = QStringLiteral("Conti");
    d.nuovo = QStringLiteral("nuovo conto");
    d.prefisso = QStringLiteral("conto ");
    d.descr1 = QStringLiteral("DESCRIZIONE");
    d.sorgenteRt1 = QStringLiteral("zConti");
    d.elenco = true;
    d.help = d.helpDati = true;
    return d;
}

} // namespace

// ---- ledger groups

Mastri::Mastri(Globale& ge, QWidget* parent) : FinestraArchivio(ge, descrizioneMastri(), parent) {
    QWidget* pagina = paginaDati();
    auto* layout = new QVBoxLayout(pagina);
    IDati* cod = windows::campoDati(pagina, "cod", QStringLiteral("codice"));
    cod->setMaiuscolo(true);
    cod->setNomeCampoField(kCod);
    layout->addWidget(cod);
    layout->addWidget(windows::campoDati(pagina, "Descrizione", QStringLiteral("Descrizione")));
    // Hidden, yet it holds the value of the choice: the option buttons write into it and
    // seguiPatrEcon reads it back.
    patrEcon_ = windows::campoDati(pagina, "PatrEcon", QString(), 16);
    patrEcon_->hide();
    std::tie(optPatrimoniale_, optEconomico_) = opzioniPatrEcon(pagina, patrEcon_, layout);
    layout->addStretch(1);
}

std::unique_ptr<windows::RegoleCodici> Mastri::creaRegole(Mdb& db) {
    return std::make_unique<RegoleMastri>(ge_, db);
}

void Mastri::mostraScheda() {
    // A new group starts as economic.
    seguiPatrEcon(patrEcon_, optPatrimoniale_, optEconomico_);
}

// ---- accounts

Conti::Conti(Globale& ge, CorrelateConti correlate, QWidget* parent)
    : FinestraArchivio(ge, descrizioneConti(), parent), correlate_(std::move(correlate)) {
    // Tab 0: the prints.
    auto* frameStampa = new QGroupBox(QStringLiteral("Stampe"));
    frameStampa->setObjectName(QStringLiteral("FrameStampa"));
    auto* stampa1 = nuovoPulsante(frameStampa, "Stampa1", QStringLiteral("Stampa Piano dei Conti"));
    auto* stampa2 = nuovoPulsante(frameStampa, "Stampa2", QStringLiteral("Stampa Conti con  rettifiche"));
    auto* rigaStampa = new QHBoxLayout(frameStampa);
    rigaStampa->addWidget(stampa1);
    rigaStampa->addWidget(stampa2);
    rigaStampa->addStretch(1);
    pagina0()->addWidget(frameStampa);
    connect(stampa1, &QPushButton::clicked, this, &Conti::Stampa1_Click);
    connect(stampa2, &QPushButton::clicked, this, &Conti::Stampa2_Click);

    auto* frameFunz = new QGroupBox(QStringLiteral("funzioni correlate"));
    frameFunz->setObjectName(QStringLiteral("FrameFunzCorr"));
    auto* griglia = new QGridLayout(frameFunz);
    int n = 0;
    for (const FunzioneCorrelata& f : kFunzioniCorrelate) {
        auto* p = nuovoPulsante(frameFunz, f.nome, QString::fromUtf8(f.caption));
        p->setFlat(true);
        // A window the program lacks leaves its link disabled.
        const QString finestra = QString::fromLatin1(f.finestra);
        p->setEnabled(ge_.FormRegistrata(finestra));
        // Three links to a row: FunzCor06 is the fifth entry, so n is 4 and it lands in row 1,
        // column 1.
        griglia->addWidget(p, n / 3, n % 3);
        ++n;
        // finestra and f are captured by value because the click comes long after the loop
        // variables are gone. The pointers inside f refer to string literals, which live as long
        // as the program.
        connect(p, &QPushButton::clicked, this, [this, finestra, f] {
            if (finestra == QLatin1String("ChiusureAperture")) { // it works with no other window open, this one too
                // The callback comes from whoever builds the window and may be empty; calling an
                // empty std::function would throw.
                if (correlate_.apreChiusureAperture)
                    correlate_.apreChiusureAperture(ge_, this);
                // The callback is meant to close this window first, so the handler leaves at once
                // and touches no member afterwards.
                return;
            }
            QWidget* w = ge_.ApreForm(finestra, f.help, {}, f.diritti);
            // Covers a window that was not opened (null) and an entry with scheda -1; in both
            // cases no page is chosen. If the window has no child called SSTab1, findChild gives
            // null and the window stays as it opened.
            if (auto* schede = w && f.scheda >= 0 ? w->findChild<QTabWidget*>(QStringLiteral("SSTab1")) : nullptr)
                schede->setCurrentIndex(f.scheda);
        });
    }
    pagina0()->addWidget(frameFunz);

    // Tab 1: the account.
    QWidget* pagina = paginaDati();
    auto* layout = new QVBoxLayout(pagina);
    auto* codice = new QHBoxLayout;
    mastro_ = new Rt(pagina, kMastro);
    mastro_->setCaption(QStringLiteral("Mastro"));
    mastro_->setTipo(12);
    mastro_->setCampoRicerca(kCod);
    mastro_->setRecordSource(QStringLiteral("Mastri"));
    mastro_->setDescr1(QStringLiteral("DESCRIZIONE"));
    mastro_->setMaiuscolo(true);
    mastro_->setAdattaColonne(true);
    contoX_ = windows::campoDati(pagina, "ContoX", QStringLiteral("Conto"), 12, false);
    // The limit comes from RegoleConti, the class that also joins and splits the code, so the
    // field and the splitting agree on the length of the account part.
    contoX_->setMaxLength(RegoleConti::kLunConto);
    contoX_->setMaiuscolo(true);
    cod_ = windows::campoDati(pagina, "cod", QString());
    cod_->setNomeCampoField(kCod);
    cod_->setMaiuscolo(true);
    cod_->setEnabled(false); // made of the group and the account part
    codice->addWidget(mastro_, 2);
    codice->addWidget(contoX_, 1);
    codice->addWidget(cod_, 1);
    layout->addLayout(codice);
    layout->addWidget(windows::campoDati(pagina, "Descrizione", QStringLiteral("Descrizione")));
    cfp_ = windows::campoDati(pagina, "CFP", QStringLiteral("CFP"));
    cfp_->setMaiuscolo(true);
    // One letter: C, F or P, as the label below explains to the user.
    cfp_->setMaxLength(1);
    layout->addWidget(cfp_);
    auto* label6 = new QLabel(QStringLiteral("nelle registrazioni si imposta il codice:"), pagina);
    label6->setObjectName(QStringLiteral("Label6"));
    auto* label4 = new QLabel(QStringLiteral("C = conto riepilogativo Crediti clienti     F = conto riepilogativo "
                                             "debiti vs.fornitori P = tutti gli altri conti"),
                              pagina);
    label4->setObjectName(QStringLiteral("Label4"));
    label4->setWordWrap(true);
    layout->addWidget(label6);
    layout->addWidget(label4);
    layout->addWidget(
        windows::campoDati(pagina, "Cespite",
                           QStringLiteral("Apro automaticamente la creazione di un nuovo cespite in fase di "
                                          "registrazione fatture acquisto"),
                           16));
    patrEcon_ = windows::campoDati(pagina, "PatrEcon", QString(), 16);
    patrEcon_->hide();
    std::tie(optPatrimoniale_, optEconomico_) = opzioniPatrEcon(pagina, patrEcon_, layout);

    auto* frame2 = new QGroupBox(QStringLiteral("Dato per Rettifiche di bilancio/situazione aziendale"), pagina);
    frame2->setObjectName(QStringLiteral("Frame2"));
    (new QVBoxLayout(frame2))
        ->addWidget(windows::campoDati(frame2, "ImportoSitAziendale", QStringLiteral("Importo Dare+ avere-"), 2));
    layout->addWidget(frame2);
    frame2_ = frame2;

    auto* frame1 = new QGroupBox(pagina);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* saldo = nuovoPulsante(frame1, "CommandSaldo", QStringLiteral("saldo"));
    auto* frameSaldo = new QFrame(frame1);
    frameSaldo->setObjectName(QStringLiteral("FrameSaldo"));
    auto* colonnaSaldo = new QVBoxLayout(frameSaldo);
    // Addresses of the members, so that the loop both creates each label and stores it in the
    // class. The order TI, TD, TA, SA has to match the array in CommandSaldo_Click, which assigns
    // the lines by position.
    QLabel** etichette[] = {&labelTI_, &labelTD_, &labelTA_, &labelSA_};
    const char* nomi[] = {"LabelTI", "LabelTD", "LabelTA", "LabelSA"};
    QFont fisso(QStringLiteral("Monospace"));
    // If no family called Monospace is installed, the hint makes Qt look for another typewriter
    // font, so that characters in the four lines keep standing under one another.
    fisso.setStyleHint(QFont::TypeWriter);
    for (int i = 0; i < 4; ++i) {
        *etichette[i] = new QLabel(frameSaldo);
        (*etichette[i])->setObjectName(QString::fromLatin1(nomi[i]));
        (*etichette[i])->setFont(fisso);
        colonnaSaldo->addWidget(*etichette[i]);
    }
    auto* movimenti = nuovoPulsante(frame1, "CommandMovimenti", QStringLiteral("movimenti"));
    auto* pulsanti = new QVBoxLayout;
    pulsanti->addWidget(saldo);
    pulsanti->addWidget(movimenti);
    pulsanti->addStretch(1);
    auto* riga1 = new QHBoxLayout(frame1);
    riga1->addLayout(pulsanti);
    riga1->addWidget(frameSaldo, 1);
    layout->addWidget(frame1);
    // Kept as members because mostraScheda hides and shows these boxes for each record.
    frame1_ = frame1;
    frameSaldo_ = frameSaldo;
    connect(saldo, &QPushButton::clicked, this, &Conti::CommandSaldo_Click);
    // The account's movements over the working year.
    connect(movimenti, &QPushButton::clicked, this, [this] {
        // A new account has no stored code to print movements for. The code is taken from the
        // stored record, so text typed but not yet saved does not change which account is printed.
        if (!nuovoRecord() && correlate_.stampaMovimenti)
            correlate_.stampaMovimenti(ge_, memorizzata().value(kCod).toString());
    });

    auto* command1 = nuovoPulsante(pagina, "Command1", QStringLiteral("apri Archivio Mastri"));
    layout->addWidget(command1, 0, Qt::AlignLeft);
    connect(command1, &QPushButton::clicked, this, [this] { ge_.ApreForm(QStringLiteral("Mastri"), 0, {}, 99); });
    layout->addStretch(1);

    // Either part can be changed first, so the joined code is refreshed when either field is left.
    connect(mastro_, &Rt::LostFocus, this, [this] { componeCodice(); });
    connect(contoX_, &IDati::LostFocus, this, [this] { componeCodice(); });
    connect(mastro_, &Rt::Trovato, this, [this] { seguiMastro(); });
    connect(cfp_, &IDati::GotFocus, this, [this] {
        // Shown only for a stored account, since a new one cannot have journal entries yet, and
        // not while inApertura() holds.
        if (!nuovoRecord() && !inApertura())
            mostra(QStringLiteral("ATTENZIONE: se esistono già registrazioni contabili non variare questo dato"));
    });
    // The binoculars of Rt1 open the account look-up window.
    rt1()->setEventoBinocolo(true);
    connect(rt1(), &Rt::BinocoloClick, this, [this] { shell::FATT::ApreVisPdc(ge_, rt1(), false); });
}

// seguiMastro casts regole() to RegoleConti without a check, so the object made here must be of
// that type or derived from it.
std::unique_ptr<windows::RegoleCodici> Conti::creaRegole(Mdb& db) {
    return std::make_unique<RegoleConti>(ge_, db);
}

// The constructor could give the group field its source and search column but not its database,
// whose path is handed over only here.
void Conti::dopoCaricamento(const QString& percorso) {
    mastro_->setDatabaseName(percorso);
}

// The group rather than the code: cod_ is disabled, and a disabled widget cannot take the focus.
QWidget* Conti::primoCampo() const {
    return mastro_;
}

QString Conti::captionScheda() const {
    if (nuovoRecord())
        return descrizione().nuovo;
    // Built from the stored record, not from the fields: code A12 with description CASSA gives
    // "conto A12 CASSA".
    const windows::Scheda s = memorizzata();
    return descrizione().prefisso + s.value(kCod).toString() + u' ' + s.value(QStringLiteral("Descrizione")).toString();
}

// Const although it changes what is shown: it writes through a pointer member, which lets the
// const digitata call it. With both parts empty the code field is left as it was; one part is
// enough to rebuild it.
void Conti::componeCodice() const {
    const QString mastro = mastro_->Value().toString();
    const QString conto = contoX_->Value().toString();
    if (!mastro.isEmpty() || !conto.isEmpty())
        cod_->setValue(RegoleConti::componeCodice(mastro, conto).toUpper());
}

windows::Scheda Conti::digitata() const {
    // Joined before the base class collects the record. A save started from the keyboard may come
    // while a part still has the focus, when its LostFocus has not yet refreshed the code.
    componeCodice();
    windows::Scheda s = FinestraArchivio::digitata();
    // The two parts travel beside the joined code under their own keys, Mastro and ContoX.
    s.insert(kMastro, mastro_->Value().toString());
    s.insert(kContoX, contoX_->Value().toString());
    return s;
}

void Conti::seguiMastro() {
    // The account takes its group's kind.
    if (std::optional<bool> patr =
            static_cast<RegoleConti&>(regole()).patrimonialeDelMastro(mastro_->Value().toString())) {
        // The condition tests whether the group gave an answer, not what it is: an optional
        // holding false still enters and makes the account economic. With no answer the current
        // kind stays.
        patrEcon_->setValue(*patr);
        seguiPatrEcon(patrEcon_, optPatrimoniale_, optEconomico_);
    }
}

void Conti::mostraScheda() {
    // Everything that belongs to a stored account is hidden first and shown again below where it
    // applies. Hiding the balance box also keeps the figures of the previous account from standing
    // under the next one.
    frame1_->hide();
    frame2_->hide();
    frameSaldo_->hide();
    if (nuovoRecord()) {
        cfp_->setValue(QStringLiteral("P"));
        mastro_->setValue(QString());
        contoX_->setValue(QString());
    } else {
        // The balance and movements box appears only for accounts whose CFP equals kLatoConto.
        frame1_->setVisible(cfp_->Value().toString() == ledger::kLatoConto);
        frame2_->show();
        // Undoes componeCodice: the stored code is cut back into the two parts, which the user can
        // then edit.
        const auto [mastro, conto] = RegoleConti::divideCodice(cod_->Value().toString());
        contoX_->setValue(conto);
        mastro_->setValue(mastro);
    }
    // Last, so that the buttons reflect whatever value the steps above have left in the field.
    seguiPatrEcon(patrEcon_, optPatrimoniale_, optEconomico_);
}

void Conti::CommandSaldo_Click() {
    const SaldoConto s = leggeSaldoConto(ge_, *dbDitta(), cod_->Value().toString(), QStringLiteral("P"), ge_.Anno);
    const QStringList righe = righeSaldo(ge_, s);
    QLabel* etichette[] = {labelTI_, labelTD_, labelTA_, labelSA_};
    // QStringList::value gives an empty string past the end, so fewer than four lines leave the
    // remaining labels blank instead of reading outside the list.
    for (int i = 0; i < 4; ++i)
        etichette[i]->setText(righe.value(i));
    // Shown only once the labels are filled; it stays visible until mostraScheda hides it for the
    // next record.
    frameSaldo_->show();
}

// Like the other print and the balance, this dereferences dbDitta(), so the company database has
// to be open before the button can be used.
void Conti::Stampa1_Click() {
    StampaPianoDeiConti(ge_, *dbDitta());
}

void Conti::Stampa2_Click() {
    StampaContiConRettifiche(ge_, *dbDitta());
}

} // namespace ledger
