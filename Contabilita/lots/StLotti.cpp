/*
 * Runs the lot window: one tab lists arrived lots, the other searches loads or unloads, and a row
 * of either opens the lot's tree in Trac_Rintrac. Both tabs are built by nuovaScheda and keep
 * their filter fields in t_ and r_. They share a single result, risultato_, so entering a filter
 * or changing tab empties the grids concerned and disables print and export until the next search.
 * Form_Load has to open db_ first, as the searches return at once without it, and Form_QueryUnload
 * closes it.
 */
#include "Contabilita/lots/StLotti.h"

#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/lots/Trac_Rintrac.h"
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
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

namespace lots {

namespace {

const QString kNota =
    QStringLiteral("nota: la tracciabilità e rintracciabilità è indipendente dall'anno di movimentazione");
// A party can be chosen only after its side: without one the look-up finds nobody.
const QString kNessunCliFor = QStringLiteral("SELECT * FROM zclienti WHERE COD = '}}}zzz'");

// Cells cannot be edited and one whole row is selected at a time, so the current row stands for
// one result.
QTableWidget* nuovaGriglia(QWidget* parent, const QString& nome) {
    auto* g = new QTableWidget(0, 0, parent);
    g->setObjectName(nome);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return g;
}

QString testoData(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Enter on a grid row opens it as a double click does; entering a filter clears the tab's results.
class Tasti : public QObject {
public:
    // The parent owns the filter object, so it lives as long as the tab page whose widgets it
    // watches.
    Tasti(QObject* parent, std::function<void(QObject*)> entra, std::function<void(QTableWidget*)> invio)
        : QObject(parent), entra_(std::move(entra)), invio_(std::move(invio)) {}

protected:
    // The cast tells the two uses apart: a watched object that is not a grid reports its focus, a
    // grid reports Enter from either part of the keyboard. Returning true keeps that key from the
    // grid itself; other events go on as usual.
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* g = qobject_cast<QTableWidget*>(o);
        if (!g && e->type() == QEvent::FocusIn)
            entra_(o);
        if (g && e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                invio_(g);
                return true;
            }
        }
        return false;
    }

private:
    std::function<void(QObject*)> entra_;
    std::function<void(QTableWidget*)> invio_;
};

} // namespace

StLotti::StLotti(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 30, parent) {
    setObjectName(QStringLiteral("StLotti"));
    setWindowTitle(QStringLiteral("Situazione Lotti e tracciabilità/rintracciabilità"));
    auto* layout = new QVBoxLayout(this);
    auto* pagine = new QvTab(this, QStringLiteral("SSTab1"));
    tab_ = pagine;
    layout->addWidget(tab_);
    tab_->addTab(nuovaScheda(true), QStringLiteral("Tracciabilita"));
    tab_->addTab(nuovaScheda(false), QStringLiteral(" Rintracciabilita"));
    pagine->paginePerCtrlTab();
    layout->addWidget(shell::nuovoHelp(this, QStringLiteral("QvHelp1")), 0, Qt::AlignRight);
    // This is connected after both tabs have been added. Adding the first page to an empty tab
    // widget already changes the current index, and the slot touches the grids of both tabs, which
    // would not exist yet.
    connect(tab_, &QTabWidget::currentChanged, this, [this] {
        PulisceGridLottiArrivatiT();
        PulisceGridCarichi();
        PulisceGridScarichi();
    });
}

StLotti::~StLotti() = default;

// The flag tra picks the tab: it selects the Scheda to fill and the suffix of the object names, as
// in DaDtT and DaDtR. Grids, option buttons and the check box are created in the branch of the tab
// that has them, so both calls are needed before any method that touches the two tabs.
QWidget* StLotti::nuovaScheda(bool tra) {
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    const QString x = tra ? QStringLiteral("T") : QStringLiteral("R");
    Scheda& s = tra ? t_ : r_;
    s.DaDt = shell::nuovoCampo(p, QStringLiteral("DaDt") + x, QStringLiteral("Ricerca nel periodo dal"), 11);
    s.AaDt = shell::nuovoCampo(p, QStringLiteral("AaDt") + x, QStringLiteral("al"), 11);
    s.CFP = shell::nuovaRicerca(p, QStringLiteral("CFP") + x, QStringLiteral("C=clienti F=fornitori (null=tutti)"),
                                QStringLiteral("SELECT * FROM CFP WHERE Cod <> 'P'"));
    // It starts on the query that finds nobody; SettaRicercaCliFor replaces the source once a side
    // is chosen.
    s.CliFor =
        shell::nuovaRicerca(p, QStringLiteral("CliFor") + x, QStringLiteral("   cliente/fornitore"), kNessunCliFor,
                            {.campoRicerca = QStringLiteral("COD"),
                             .campoIngresso = QStringLiteral("COD"),
                             .descr1 = QStringLiteral("RAGSOC1")});
    s.Prodotto = shell::nuovaRicerca(p, QStringLiteral("Prodotto") + x, QStringLiteral("Prodotto (null=tutti)"),
                                     QStringLiteral("zcodiciriga"),
                                     {.campoRicerca = QStringLiteral("COD"),
                                      .campoIngresso = QStringLiteral("COD"),
                                      .ancheNonEsistente = true,
                                      .eventoBinocolo = true});
    s.Lotto =
        shell::nuovoCampo(p, QStringLiteral("Lotto") + x, QStringLiteral("Lotto (null=tutti)"), 12, {.lunghezza = 20});
    auto* filtri = new QGridLayout;
    filtri->addWidget(s.DaDt, 0, 0);
    filtri->addWidget(s.AaDt, 0, 1);
    filtri->addWidget(s.CFP, 1, 0);
    filtri->addWidget(s.CliFor, 1, 1);
    filtri->addWidget(s.Prodotto, 2, 0, 1, 2);
    filtri->addWidget(s.Lotto, 3, 0);
    l->addLayout(filtri);

    auto* comandi = new QHBoxLayout;
    if (tra) {
        ancheEsauriti_ = new QCheckBox(QStringLiteral("anche lotti esauriti"), p);
        ancheEsauriti_->setObjectName(QStringLiteral("AncheLottiEsauriti"));
        // Exhausted lots are listed until the user clears the box.
        ancheEsauriti_->setChecked(true);
        filtri->addWidget(ancheEsauriti_, 3, 1);
    } else {
        // Both buttons have the same parent, which is what makes Qt treat them as exclusive.
        optCarichi_ = new QRadioButton(QStringLiteral("cerco tra i carichi"), p);
        optCarichi_->setObjectName(QStringLiteral("OptCarichi"));
        optScarichi_ = new QRadioButton(QStringLiteral("cerco tra gli scarichi"), p);
        optScarichi_->setObjectName(QStringLiteral("OptScarichi"));
        // One option is on from the start, because the search reads anything but loads as unloads.
        optScarichi_->setChecked(true);
        comandi->addWidget(optCarichi_);
        comandi->addWidget(optScarichi_);
    }
    QPushButton* cerca = shell::nuovoPulsante(
        p, tra ? QStringLiteral("PTracciabilita") : QStringLiteral("pRinTracciabilita"), QStringLiteral("Cerca"));
    comandi->addStretch(1);
    comandi->addWidget(cerca);
    l->addLayout(comandi);

    const QString suggerimento =
        tra ? QStringLiteral("doppio click nella griglia sotto per visualizzare la tracciabilità")
            : QStringLiteral("doppio click nella griglia sotto per visualizzare la rintracciabilità");
    if (tra) {
        l->addWidget(new QLabel(QStringLiteral("Elenco lotti arrivati"), p));
        l->addWidget(new QLabel(suggerimento, p));
        arrivati_ = nuovaGriglia(p, QStringLiteral("GridLottiArrivatiT"));
        l->addWidget(arrivati_, 1);
    } else {
        // Both frames are built into the same page, and OptCarichi_Click shows the one that
        // matches the chosen option.
        frameCar_ = new QGroupBox(QStringLiteral("Elenco Lotti arrivati"), p);
        frameCar_->setObjectName(QStringLiteral("FrameCar"));
        auto* lc = new QVBoxLayout(frameCar_);
        lc->addWidget(new QLabel(suggerimento, frameCar_));
        carichi_ = nuovaGriglia(frameCar_, QStringLiteral("GridCarichi"));
        lc->addWidget(carichi_);
        frameScar_ = new QGroupBox(QStringLiteral("Elenco Scarichi"), p);
        frameScar_->setObjectName(QStringLiteral("FrameScar"));
        auto* ls = new QVBoxLayout(frameScar_);
        ls->addWidget(new QLabel(suggerimento, frameScar_));
        scarichi_ = nuovaGriglia(frameScar_, QStringLiteral("GridScarichi"));
        ls->addWidget(scarichi_);
        l->addWidget(frameCar_, 1);
        l->addWidget(frameScar_, 1);
    }

    auto* piede = new QHBoxLayout;
    piede->addWidget(new QLabel(kNota, p), 1);
    QPushButton* stampa = shell::nuovoPulsante(p, tra ? QStringLiteral("StampaTra") : QStringLiteral("StampaRin"),
                                               QStringLiteral("stampa"));
    QPushButton* esporta = shell::nuovoPulsante(p, tra ? QStringLiteral("EsportoTra") : QStringLiteral("EsportoRin"),
                                                QStringLiteral("Esporto in excel"));
    piede->addWidget(stampa);
    piede->addWidget(esporta);
    l->addLayout(piede);
    (tra ? stampaTra_ : stampaRin_) = stampa;
    (tra ? esportoTra_ : esportoRin_) = esporta;

    connect(cerca, &QPushButton::clicked, this,
            tra ? &StLotti::PTracciabilita_Click : &StLotti::pRinTracciabilita_Click);
    connect(stampa, &QPushButton::clicked, this, [this, tra] { Stampa(tra); });
    connect(esporta, &QPushButton::clicked, this, [this, tra] { EsportaLotti(tra); });
    // The party's look-up depends on the side, so it is set again both when the field loses the
    // focus and when it sends Trovato.
    connect(s.CFP, &Rt::LostFocus, this, [this, tra] { SettaRicercaCliFor(tra); });
    connect(s.CFP, &Rt::Trovato, this, [this, tra] { SettaRicercaCliFor(tra); });
    connect(s.Prodotto, &Rt::BinocoloClick, this,
            [this, r = s.Prodotto](bool filtra) { shell::FATT::ApreVisCodiciRiga(ge_, r, filtra); });

    // Entering a filter empties the grids of its own tab only, so rows found with the former
    // values do not stay beside changed ones. Enter passes the grid's current row to the same
    // method as a double click.
    auto* tasti = new Tasti(
        p,
        [this, tra](QObject*) {
            if (tra) {
                PulisceGridLottiArrivatiT();
            } else {
                PulisceGridCarichi();
                PulisceGridScarichi();
            }
        },
        [this](QTableWidget* g) { ApreTracciabilita(g, g->currentRow()); });
    QList<QWidget*> campi{s.DaDt, s.AaDt, s.CFP, s.CliFor, s.Prodotto, s.Lotto};
    if (tra)
        campi << ancheEsauriti_;
    else
        campi << optCarichi_ << optScarichi_;
    // A field may hold inner widgets, and a focus event goes to the widget that takes the focus,
    // not to its parent. The filter is therefore installed on the children as well as on the
    // field.
    for (QWidget* w : campi) {
        for (QWidget* figlio : w->findChildren<QWidget*>())
            figlio->installEventFilter(tasti);
        w->installEventFilter(tasti);
    }
    for (QTableWidget* g : tra ? QList<QTableWidget*>{arrivati_} : QList<QTableWidget*>{carichi_, scarichi_}) {
        connect(g, &QTableWidget::cellDoubleClicked, this, [this, g](int riga) { ApreTracciabilita(g, riga); });
        g->installEventFilter(tasti);
    }
    if (!tra) {
        // The signal clicked comes from the user's choice and not from setChecked, so building the
        // page starts no search. With toggled, both buttons would report each change.
        connect(optCarichi_, &QRadioButton::clicked, this, &StLotti::OptCarichi_Click);
        connect(optScarichi_, &QRadioButton::clicked, this, &StLotti::OptCarichi_Click);
    }
    return p;
}

void StLotti::Form_Load() {
    mascheraQuantita_ = items::SettaMaschere(ge_).Quantita;
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    // The period proposed on both tabs runs from the first to the last Dt of FattureCli.
    const QVariant prima = ge_.PrimoValore(*db_, QStringLiteral("FattureCli"), QStringLiteral("Dt"));
    const QVariant ultima = ge_.UltimoValore(*db_, QStringLiteral("FattureCli"), QStringLiteral("Dt"));
    for (bool tra : {true, false}) {
        Scheda& s = tra ? t_ : r_;
        s.DaDt->setValue(prima);
        s.AaDt->setValue(ultima);
        for (Rt* r : {s.CFP, s.CliFor, s.Prodotto})
            r->setDatabaseName(percorso);
        // The side is emptied before the call below, which reads it, so the party's look-up also
        // starts on the query that finds nobody.
        s.CFP->setValue(QVariant());
        SettaRicercaCliFor(tra);
    }
    PulisceGridLottiArrivatiT();
    PulisceGridCarichi();
    PulisceGridScarichi();
    // Brings the visible frame into line with the option chosen when the page was built; it goes
    // on to a search only if the product field holds a value.
    OptCarichi_Click();
    tab_->setCurrentIndex(0);
}

// The database is closed before it is released. From then on db_ is null, which the searches and
// Stampa test before doing anything.
bool StLotti::Form_QueryUnload() {
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

// The party is cleared at each call, because a code chosen among customers need not exist among
// suppliers. The side is compared in capitals, so a small c selects the customers too.
void StLotti::SettaRicercaCliFor(bool tra) {
    Scheda& s = tra ? t_ : r_;
    const QString lato = s.CFP->Value().toString().toUpper();
    s.CliFor->setValue(QVariant());
    s.CliFor->setRecordSource(lato == ledger::kLatoCliente     ? QStringLiteral("zclienti")
                              : lato == ledger::kLatoFornitore ? QStringLiteral("zfornitori")
                                                               : kNessunCliFor);
}

// A date field without a valid date yields Globale::Dt010180, so CercaLotti receives two valid
// limits from this window and applies both.
FiltriLotti StLotti::filtri(bool tra) const {
    const Scheda& s = tra ? t_ : r_;
    FiltriLotti f;
    const auto data = [](IDati* d) {
        const QDate v = d->Value().toDate();
        return v.isValid() ? v : Globale::Dt010180();
    };
    f.Da = data(s.DaDt);
    f.A = data(s.AaDt);
    f.CFP = s.CFP->Value().toString();
    f.CliFor = s.CliFor->Value().toString();
    f.Prodotto = s.Prodotto->Value().toString();
    f.Lotto = s.Lotto->Value().toString();
    return f;
}

// The heading is read from the fields at the moment of printing or exporting, while the rows come
// from the last search. They agree because entering a field empties the grids and disables both
// buttons.
TestataLotti StLotti::testata(bool tra) const {
    const Scheda& s = tra ? t_ : r_;
    TestataLotti t;
    t.ricerca = tra ? Ricerca::LottiArrivati : optCarichi_->isChecked() ? Ricerca::Carichi : Ricerca::Scarichi;
    t.filtri = filtri(tra);
    // The look-up may have no recordset or stand past its end; both give an empty text, so a
    // product code that was not found is printed without a description.
    const auto trovato = [](Rt* r, const char* campo) {
        return r->Rs() && !r->Rs()->Eof() ? r->Rs()->value(QString::fromLatin1(campo)).toString() : QString();
    };
    t.DescrProdotto = trovato(s.Prodotto, "Descrizione");
    t.UM = trovato(s.Prodotto, "UM");
    t.DescrCFP = trovato(s.CFP, "Descrizione");
    t.RagSoc1 = trovato(s.CliFor, "RagSoc1");
    return t;
}

void StLotti::abilita(bool tra, bool on) {
    (tra ? stampaTra_ : stampaRin_)->setEnabled(on);
    (tra ? esportoTra_ : esportoRin_)->setEnabled(on);
}

// The rows stay in risultato_ and only the grid is emptied. ApreTracciabilita compares the two
// sizes, so old rows cannot be opened from an emptied grid.
void StLotti::PulisceGridLottiArrivatiT() {
    arrivati_->setRowCount(0);
    abilita(true, false);
}

// The buttons are left to PulisceGridScarichi, which is called right after this one wherever the
// second tab is cleared.
void StLotti::PulisceGridCarichi() {
    carichi_->setRowCount(0);
}

void StLotti::PulisceGridScarichi() {
    scarichi_->setRowCount(0);
    abilita(false, false);
}

// Row i of the grid is element i of risultato_, and ApreTracciabilita relies on that. Sorting the
// grid alone would open the wrong lot.
void StLotti::mostra(QTableWidget* g, bool scarichi) {
    // The user's names of the lines' fields; an unload's lot number is the lot it draws from.
    QStringList titoli{QStringLiteral("Data"), QStringLiteral("Codice prodotto"),
                       QStringLiteral("Descrizione prodotto"), QStringLiteral("Descrizione"), QStringLiteral("Lotto")};
    titoli << (scarichi ? QStringList{QStringLiteral("N.lotto prelevato"), QStringLiteral("Scarico")}
                        : QStringList{QStringLiteral("N.lotto"), QStringLiteral("Carico"), QStringLiteral("Scarico"),
                                      QStringLiteral("Rimanenza")});
    titoli << QStringLiteral("Magazzino") << QStringLiteral("Tipo doc.") << QStringLiteral("N.doc.");
    // QTableWidget::clear removes the titles with the items, so they are set again at each search;
    // the column count goes first because it differs, 10 for unloads and 12 for loads.
    g->clear();
    g->setColumnCount(int(titoli.size()));
    g->setHorizontalHeaderLabels(titoli);
    g->setRowCount(int(risultato_.size()));
    for (int i = 0; i < g->rowCount(); ++i) {
        const RigaLotti& r = risultato_[size_t(i)];
        // The values must follow the order of the titles above. The description's lines are joined
        // by blanks and cut at 40 characters, while risultato_ keeps the full text for print and
        // export.
        QStringList v{testoData(r.Dt), r.CodiceRiga, r.DescrProdotto,
                      r.Descrizione.split(QStringLiteral("\r\n")).join(u' ').left(40), r.Lotto};
        if (scarichi)
            v << QString::number(r.NL2) << r.Scarico.toItalian(4);
        else
            v << QString::number(r.NL1) << r.Carico.toItalian(4) << r.Scarico.toItalian(4) << r.Rimanenza.toItalian(4);
        v << r.Mag << r.TipoDoc << QString::number(r.NumDoc);
        for (int c = 0; c < v.size(); ++c)
            g->setItem(i, c, new QTableWidgetItem(v[c]));
    }
    // Makes the first row current, so Enter has a row to open without a click.
    if (g->rowCount() > 0)
        g->setCurrentCell(0, 0);
}

void StLotti::PTracciabilita_Click() {
    if (!db_)
        return;
    const platform::WaitCursor attesa;
    // Replaces the rows of the former search, whichever tab made it. Print and export are enabled
    // afterwards even when nothing was found.
    risultato_ = CercaLotti(*db_, Ricerca::LottiArrivati, filtri(true), ancheEsauriti_->isChecked());
    ultima_ = Ricerca::LottiArrivati;
    mostra(arrivati_, false);
    abilita(true, true);
}

void StLotti::pRinTracciabilita_Click() {
    if (!db_)
        return;
    const platform::WaitCursor attesa;
    const bool carichi = optCarichi_->isChecked();
    ultima_ = carichi ? Ricerca::Carichi : Ricerca::Scarichi;
    // The last argument is left at its default, so exhausted lots are included in a search among
    // the loads.
    risultato_ = CercaLotti(*db_, ultima_, filtri(false));
    mostra(carichi ? carichi_ : scarichi_, !carichi);
    abilita(false, true);
}

// With a product filled in, choosing the other option searches at once; without one, nothing is
// searched until the button is pressed.
void StLotti::OptCarichi_Click() {
    frameCar_->setVisible(optCarichi_->isChecked());
    frameScar_->setVisible(optScarichi_->isChecked());
    if (!r_.Prodotto->Value().toString().isEmpty())
        pRinTracciabilita_Click();
}

// Prints the rows already in risultato_ without asking the database again.
void StLotti::Stampa(bool tra) {
    if (!db_)
        return;
    windows::stampa(ge_, {.noVideo = true},
                    [&](Mpu& st) { StampaLotti(ge_, st, testata(tra), risultato_, mascheraQuantita_); });
}

void StLotti::EsportaLotti(bool tra) {
    // Declared before xls, so it is destroyed after the export object that was opened with it.
    shell::HostStampa host(ge_);
    const platform::WaitCursor attesa;
    XlsCls xls;
    xls.Apri(host);
    // The qualification is needed: inside the class, the method of the same name hides the
    // namespace's function.
    lots::EsportaLotti(ge_, xls, testata(tra), risultato_);
}

void StLotti::ApreTracciabilita(QTableWidget* griglia, int riga) {
    // Refuses a missing row, such as the -1 of a grid with no current one, and a grid whose row
    // count differs from the result, as after it was emptied.
    if (riga < 0 || riga >= int(risultato_.size()) || griglia->rowCount() != int(risultato_.size()))
        return;
    const RigaLotti& r = risultato_[size_t(riga)];
    // The forward tree of an arrived lot asks the highest level; the searches of the other tab ask the window's own.
    auto* w = qobject_cast<Trac_Rintrac*>(
        ge_.ApreForm(QStringLiteral("Trac_Rintrac"), 0, {}, griglia == arrivati_ ? 99 : 30));
    // The cast gives null when no Trac_Rintrac came back, and then nothing is opened.
    if (!w)
        return;
    // The lot's number depends on the grid. A load carries its own in NL1; for an unload
    // CercaLotti fills just NL2, so starting from NL1 there would ask for lot 0.
    if (griglia == arrivati_)
        w->InizializzaTWTra(r.NL1);
    else
        w->InizializzaTWRin(griglia == scarichi_ ? r.NL2 : r.NL1);
}

} // namespace lots
