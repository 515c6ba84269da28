/*
 * Builds a window of four pages, for creating a company, working on the current one, database
 * upkeep and printing register headings, and carries out what their buttons ask. The constructor
 * creates the widgets, and Form_Load then fills them from the current company, whose name, year
 * and paths are read through the shared ge_. The button handlers read the fields back, ask for
 * confirmation where data is at stake, and leave the real work to op_ or to functions of this
 * namespace, which answer with a message or an outcome. Deleting, renaming, duplicating,
 * compacting and changing the password run inside senzaArchivi, because the company's archives
 * must be closed first. Creating, deleting, renaming or changing the password ends the program
 * when it succeeds.
 */
#include "Contabilita/company/Utility.h"

#include "Contabilita/company/IntestazioneRegistri.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/InterlocutoreFinestra.h"
#include "Contabilita/shell/Campi.h"
#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Globale/MainFrame.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace company {

namespace {

// A QChar joins directly with QString in the + chains that build the messages below.
const QChar LF = QLatin1Char('\n');

// A text field of the field controls, `lunghezza` characters at most.
IDati* campo(QWidget* padre, const char* nome, int lunghezza, bool maiuscole = false) {
    // Callers set the caption themselves afterwards with setCaption, and connect LostFocus where
    // the content must be checked on leaving.
    return shell::nuovoCampo(padre, QLatin1String(nome), QString(), 12,
                             {.lunghezza = lunghezza, .maiuscolo = maiuscole, .lunLabel = 22});
}

// Passwords are never shown: a plain entry that hides what is typed.
QLineEdit* parolaChiave(QWidget* padre, const char* nome) {
    // Password mode changes only what is drawn. text() still returns the characters as typed,
    // which is what Command1_Click compares and passes on.
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(20);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

// The click is left unconnected here; each caller connects its own handler. The object name is
// independent of the visible text, so captions can be reworded freely.
QPushButton* pulsante(QWidget* padre, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QLatin1String(nome));
    return b;
}

// A page whose content scrolls on a small screen while its confirm button stays below it, always in sight.
QWidget* scorrevole(QWidget* contenuto, QPushButton* conferma = nullptr) {
    // The page is created without a parent and belongs to the tab widget once addTab receives it.
    // Until then the caller owns it.
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(shell::scorrevole(contenuto));
    // The button was created as a child of the scrolling content. Adding it to this outer layout
    // moves it to the page itself, which is what keeps it out of the scrolled part.
    if (conferma)
        v->addWidget(conferma);
    return pagina;
}

// The initial tick is set before any caller can connect to the box, so building a page does not
// trigger a toggled handler.
QCheckBox* casella(QWidget* padre, const char* nome, const QString& testo, bool spuntata) {
    auto* c = new QCheckBox(testo, padre);
    c->setObjectName(QLatin1String(nome));
    c->setChecked(spuntata);
    return c;
}

} // namespace

// Creates widgets without loading the company's settings, which is left to Form_Load. The pages
// must all exist before Form_Load runs, because it writes to their fields without testing the
// pointers.
Utility::Utility(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent), op_(ge.E()) {
    setObjectName(QStringLiteral("Utility"));
    setWindowTitle(QStringLiteral("Utility"));
    // QCoreApplication::exit only asks the event loop to stop and then returns, so a handler that
    // calls fineProgramma still runs to its own end. Nothing that must not happen after the exit
    // request should follow such a call.
    fineProgramma = [] { QCoreApplication::exit(0); };
    auto* layout = new QVBoxLayout(this);
    pagine_ = new QTabWidget(this);
    pagine_->setObjectName(QStringLiteral("SSTab1"));
    pagine_->tabBar()->hide(); // the menu entry chooses the page
    // Page numbers follow the order of these calls, from 0 to 3. A page inserted in between shifts
    // the number of those after it for whoever selects a page by index.
    pagine_->addTab(paginaNuovaDitta(), QStringLiteral("Creaz.Ditta"));
    pagine_->addTab(paginaDitta(), QStringLiteral("Modif.Impost., eliminaz.,dulplicaz, ecc"));
    // These two pages are wrapped here, without a fixed confirm button. The first page wraps
    // itself, and the second leaves scrolling to its inner settings page, so wrapping those again
    // would nest one scroll area in another.
    pagine_->addTab(scorrevole(paginaUtilita()), QStringLiteral("Comp db"));
    pagine_->addTab(scorrevole(paginaIntestazione()), QStringLiteral("Int.pag.regi.iva"));
    layout->addWidget(pagine_);
    // Long notes wrap rather than widen the window past the screen.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text().size() > 60)
            l->setWordWrap(true);
}

// The LostFocus handlers give early warnings while the user types. CommandNuovaDitta_Click checks
// name and year again on its own, so a creation does not depend on every field having been left
// first.
QWidget* Utility::paginaNuovaDitta() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(new QLabel(QStringLiteral("creazione nuova ditta"), p));
    auto* f = new QFormLayout;
    Ditta_ = campo(p, "Ditta", 20);
    ragsoc1_ = campo(p, "ragsoc1", 40);
    ragsoc2_ = campo(p, "ragsoc2", 39);
    indirizzo_ = campo(p, "indirizzo", 40);
    localita_ = campo(p, "localita", 39);
    piva_ = campo(p, "piva", 16, true);
    codfisc_ = campo(p, "codfisc", 16, true);
    Anno_ = campo(p, "Anno", 4);
    Anno_->setTipo(13);
    Ditta_->setCaption(QStringLiteral("Ditta"));
    f->addRow(Ditta_);
    ragsoc1_->setCaption(QStringLiteral("ragione soc 1"));
    f->addRow(ragsoc1_);
    ragsoc2_->setCaption(QStringLiteral("ragione soc 2"));
    f->addRow(ragsoc2_);
    indirizzo_->setCaption(QStringLiteral("indirizzo"));
    f->addRow(indirizzo_);
    localita_->setCaption(QStringLiteral("localita"));
    f->addRow(localita_);
    piva_->setCaption(QStringLiteral("part.iva"));
    f->addRow(piva_);
    connect(piva_, &IDati::LostFocus, this, [this] { controllaPartitaIva(piva_); });
    codfisc_->setCaption(QStringLiteral("codice fiscale"));
    f->addRow(codfisc_);
    Anno_->setCaption(QStringLiteral("Anno inizio"));
    f->addRow(Anno_);
    // Ditta::corrente is evaluated when the field is left and not when the page is built, so the
    // name is compared with the company open at that moment. esce then applies the resulting
    // value, messages and focus request.
    connect(Ditta_, &IDati::LostFocus, this,
            [this] { esce(Ditta_, esceNomeNuovaDitta(Ditta_->Value().toString(), Ditta::corrente(ge_))); });
    connect(Anno_, &IDati::LostFocus, this, [this] {
        UscitaCampo u = esceAnnoNuovaDitta(Anno_->Value().toInt(), Ditta_->Value().toString(), Ditta::corrente(ge_));
        // Putting the field's own text into valore makes the comparison in esce come out equal.
        // The field is therefore not rewritten, while the messages and the focus request still
        // take effect.
        u.valore = Anno_->Value().toString(); // the year stays as typed
        esce(Anno_, u);
    });
    v->addLayout(f);

    auto* iva = new QGroupBox(QStringLiteral("Impostazioni per contabilità ed IVA"), p);
    auto* g = new QVBoxLayout(iva);
    g->addWidget(new QLabel(QStringLiteral("Liquidazione IVA :"), iva));
    // The two radio buttons exclude each other because they share the parent iva. Only the
    // quarterly one is kept in a member: when it is not checked, the choice is monthly, which is
    // also the starting state.
    auto* mensile = new QRadioButton(QStringLiteral("Mensile"), iva);
    mensile->setObjectName(QStringLiteral("IvaMensile"));
    mensile->setChecked(true);
    IVaTrimestrale_ = new QRadioButton(QStringLiteral("Trimestrale"), iva);
    IVaTrimestrale_->setObjectName(QStringLiteral("IVaTrimestrale"));
    g->addWidget(mensile);
    g->addWidget(IVaTrimestrale_);
    g->addWidget(new QLabel(QStringLiteral("Registri IVA :"), iva));
    // These two boxes are ticked, locked and left out of registri_. They inform the user and
    // contribute no code to the list that CommandNuovaDitta_Click builds.
    for (auto [nome, testo] : {std::pair{"Riva1", "Vendite"}, std::pair{"Riva3", "Acquisti"}}) {
        auto* c = casella(iva, nome, QString::fromUtf8(testo), true);
        c->setEnabled(false);
        g->addWidget(c);
    }
    // Each row ties a box to the register codes it stands for, and one box may carry several:
    // Riva45 adds both "4" and "5". A new optional register needs only a row here, since the loop
    // below creates the box and records its codes.
    const struct {
        const char* nome;
        const char* testo;
        bool spuntata;
        QStringList codici;
    } opzionali[] = {
        {"Riva2", "Corrispettivi", true, {QStringLiteral("2")}},
        {"Riva7", "Corrispettivi ventilati", false, {QStringLiteral("7")}},
        {"Riva8", "Fatture vendita con Iva ad esigibilità differita", false, {QStringLiteral("8")}},
        {"Riva8A", "Fatture passive con Iva ad esigibilità differita", false, {QStringLiteral("8A")}},
        {"Riva45", "Fatture reverse charge / intracomunitarie", false, {QStringLiteral("4"), QStringLiteral("5")}},
        {"Riva1V", "Ricavi vari in contabilità semplificata", false, {QStringLiteral("1V")}},
        {"Riva3V", "Costi vari in contabilità semplificata", false, {QStringLiteral("3V")}},
    };
    for (const auto& o : opzionali) {
        // The captions are narrow strings with accented letters, so they go through fromUtf8.
        // Latin-1 conversion would garble words such as "esigibilità".
        auto* c = casella(iva, o.nome, QString::fromUtf8(o.testo), o.spuntata);
        // The codes are stored next to the box because the table is local and is gone once the
        // page is built. The click handler reads them from registri_.
        registri_.emplace_back(c, o.codici);
        g->addWidget(c);
    }
    AncheConti_ = casella(iva, "AncheConti", QStringLiteral("Copio piano dei conti"), true);
    AncheCliFor_ =
        casella(iva, "AncheCliFor", QStringLiteral("Copio automaticamente anche clienti e fornitori"), false);
    // Customers and suppliers can be copied only along with the chart of accounts. Unticking the
    // chart clears and locks the second box; ticking it again unlocks the box but does not bring
    // back an earlier tick. The handler is not run at start, and needs no first call, because the
    // chart starts ticked and the second box starts enabled.
    connect(AncheConti_, &QCheckBox::toggled, this, [this](bool si) {
        if (!si)
            AncheCliFor_->setChecked(false);
        AncheCliFor_->setEnabled(si);
    });
    g->addWidget(AncheConti_);
    g->addWidget(AncheCliFor_);
    v->addWidget(iva);

    auto* doc = new QGroupBox(QStringLiteral("Impostazioni per fatture, ddt e movimentazione di magazzino"), p);
    auto* d = new QVBoxLayout(doc);
    d->addWidget(new QLabel(
        QStringLiteral("Le impostazioni (tipi documento, causali movimentazione, ecc.)  verranno copiate dalla ditta"),
        doc));
    // Stays empty until Form_Load writes the current company's name, which completes the sentence
    // formed by the labels above and below.
    DittaCorrente_ = new QLabel(doc);
    DittaCorrente_->setObjectName(QStringLiteral("DittaCorrente"));
    d->addWidget(DittaCorrente_);
    d->addWidget(new QLabel(QStringLiteral("sulla nuova ditta"), doc));
    v->addWidget(doc);
    v->addWidget(new QLabel(QStringLiteral("successivamente si potranno modificare tutte le impostazioni"), p));
    v->addStretch();
    auto* conferma = pulsante(p, "CommandNuovaDitta", QStringLiteral("Conferma creazione ditta"));
    connect(conferma, &QPushButton::clicked, this, &Utility::CommandNuovaDitta_Click);
    return scorrevole(p, conferma);
}

// The inner pages act on the company currently open, and none of them lets the user pick another.
// Form_Load returns to index 0, so the settings page has to stay first if it is to be the one
// shown on opening.
QWidget* Utility::paginaDitta() {
    ditta_ = new QTabWidget;
    ditta_->setObjectName(QStringLiteral("SSTab4"));
    ditta_->setUsesScrollButtons(false); // every caption in sight
    ditta_->addTab(paginaImpostazioni(), QStringLiteral("modifica impostazioni ditta"));

    auto* elimina = new QWidget;
    auto* e = new QVBoxLayout(elimina);
    auto* bElimina = pulsante(elimina, "CommandEliminazioneDitta", QStringLiteral("Conferma Eliminazione Ditta"));
    connect(bElimina, &QPushButton::clicked, this, &Utility::CommandEliminazioneDitta_Click);
    e->addWidget(bElimina);
    e->addStretch();
    ditta_->addTab(elimina, QStringLiteral("Eliminazione ditta"));

    auto* rinomina = new QWidget;
    auto* r = new QFormLayout(rinomina);
    DittaX_ = campo(rinomina, "DittaX", 20);
    DittaX_->setCaption(QStringLiteral("nuova cartella ditta"));
    r->addRow(DittaX_);
    // This check on leaving needs just the typed name. The fuller check against the current
    // company is controllaRinomina, which ModificaNome_Click runs before renaming.
    connect(DittaX_, &IDati::LostFocus, this, [this] { esce(DittaX_, esceNomeCartella(DittaX_->Value().toString())); });
    auto* bRinomina = pulsante(rinomina, "ModificaNome", QStringLiteral("Conferma modifica nome ditta"));
    connect(bRinomina, &QPushButton::clicked, this, &Utility::ModificaNome_Click);
    r->addRow(bRinomina);
    ditta_->addTab(rinomina, QStringLiteral("Modifica cartella ditta"));

    auto* duplica = new QWidget;
    auto* u = new QFormLayout(duplica);
    u->addRow(new QLabel(QStringLiteral("Questa funzione consente di creare una nuova ditta duplicando dalla ditta "
                                        "corrente tutti i dati registrati "
                                        "(anagrafiche, registrazioni contabili, fatture, movimentazione magazzino, "
                                        "ecc.) e tutte le impostazioni di "
                                        "base (tipi documento, causali, piano dei conti, codici iva, ecc)"),
                         duplica));
    DuplicaDitta_ = campo(duplica, "DuplicaDitta", 20);
    DuplicaDitta_->setCaption(QStringLiteral("nuova ditta"));
    u->addRow(DuplicaDitta_);
    connect(DuplicaDitta_, &IDati::LostFocus, this,
            [this] { esce(DuplicaDitta_, esceNomeDuplicazione(DuplicaDitta_->Value().toString())); });
    auto* bDuplica = pulsante(duplica, "ConfermaDuplicazioneDitta", QStringLiteral("Conferma duplicazione ditta"));
    connect(bDuplica, &QPushButton::clicked, this, &Utility::ConfermaDuplicazioneDitta_Click);
    u->addRow(bDuplica);
    ditta_->addTab(duplica, QStringLiteral("Duplicazione ditta"));

    auto* password = new QWidget;
    auto* w = new QFormLayout(password);
    VecchiaPwd_ = parolaChiave(password, "VecchiaPwd");
    NuovaPwd_ = parolaChiave(password, "NuovaPwd");
    NuovaPwd2_ = parolaChiave(password, "NuovaPwd2");
    // The new password takes letters and digits only, and the * in the pattern lets the field be
    // emptied again while typing. The repeated field needs no validator, because Command1_Click
    // refuses it unless it equals this one. The old password is left free, so one with other
    // characters can still be entered.
    NuovaPwd_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), NuovaPwd_));
    w->addRow(QStringLiteral("Vecchia password"), VecchiaPwd_);
    w->addRow(QStringLiteral("Nuova password"), NuovaPwd_);
    w->addRow(QStringLiteral("Ripeti nuova password"), NuovaPwd2_);
    auto* bPwd = pulsante(password, "Command1", QStringLiteral("Conferma nuova password"));
    connect(bPwd, &QPushButton::clicked, this, &Utility::Command1_Click);
    w->addRow(bPwd);
    ditta_->addTab(password, QStringLiteral("Cambia password"));

    auto* iva = new QWidget;
    auto* i = new QVBoxLayout(iva);
    i->addWidget(new QLabel(QStringLiteral("modifica automatica aliquota iva"), iva));
    auto* codici = new QFormLayout;
    // Both lookups read the same VAT code table and get their database name later, in Form_Load.
    // The two buttons below share these two fields: one applies the change to settings and master
    // data, the other to open customer orders.
    CodIvaVecchio_ = shell::nuovaRicerca(iva, QStringLiteral("CodIvaVecchio"), QStringLiteral("Vecchio Codice Iva"),
                                         QStringLiteral("zCODICIIVA"), {});
    CodIvaNuovo_ = shell::nuovaRicerca(iva, QStringLiteral("CodIvaNuovo"), QStringLiteral("Nuovo Codice Iva"),
                                       QStringLiteral("zCODICIIVA"), {});
    codici->addRow(CodIvaVecchio_);
    codici->addRow(CodIvaNuovo_);
    i->addLayout(codici);
    auto* impostazioni = new QGroupBox(QStringLiteral("modifica impostazioni ed anagrafiche"), iva);
    auto* gi = new QVBoxLayout(impostazioni);
    gi->addWidget(new QLabel(QStringLiteral("Questa funzione modifica automaticamente il codice iva su:\n"
                                            "- anagrafica prodotti\n- tipi documento per emettere fatture e ddt\n"
                                            "- codice iva default corrispettivi\n- anagrafica clienti e fornitori: "
                                            "dati opz. per registrare fatture in contab."),
                             impostazioni));
    auto* bIva = pulsante(impostazioni, "CodIvaConferma",
                          QStringLiteral("Conferma modifica automatica codice iva su  impostazioni ed anagrafiche"));
    connect(bIva, &QPushButton::clicked, this, &Utility::CodIvaConferma_Click);
    gi->addWidget(bIva);
    i->addWidget(impostazioni);
    auto* ordini = new QGroupBox(QStringLiteral("modifica ordini clienti non evasi"), iva);
    auto* go = new QVBoxLayout(ordini);
    go->addWidget(new QLabel(QStringLiteral("Questa funzione modifica automaticamente il codice iva sulle righe degli "
                                            "ordini clienti dove la casella 'ordine saldato' non è spuntata."),
                             ordini));
    auto* bOrdini = pulsante(ordini, "Command3",
                             QStringLiteral("Conferma modifica automatica codice iva su ordini clienti non evasi"));
    connect(bOrdini, &QPushButton::clicked, this, &Utility::Command3_Click);
    go->addWidget(bOrdini);
    i->addWidget(ordini);
    ditta_->addTab(iva, QStringLiteral("modifica aliquota iva"));
    return ditta_;
}

// The fields receive their values in caricaImpostazioni and are read back in
// Command1VariazioneDitta_Click. A setting added here has to be added in both, or it would show
// nothing or be lost on saving.
QWidget* Utility::paginaImpostazioni() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* f = new QFormLayout;
    ragsoc1X_ = campo(p, "ragsoc1X", 40);
    ragsoc2x_ = campo(p, "ragsoc2x", 40);
    indirizzoX_ = campo(p, "indirizzoX", 40);
    localitaX_ = campo(p, "localitaX", 39);
    pivaX_ = campo(p, "pivaX", 16, true);
    codFiscX_ = campo(p, "codFiscX", 16, true);
    ragsoc1X_->setCaption(QStringLiteral("ragione soc.1"));
    f->addRow(ragsoc1X_);
    ragsoc2x_->setCaption(QStringLiteral("ragione soc.2"));
    f->addRow(ragsoc2x_);
    indirizzoX_->setCaption(QStringLiteral("indirizzo"));
    f->addRow(indirizzoX_);
    localitaX_->setCaption(QStringLiteral("localita"));
    f->addRow(localitaX_);
    pivaX_->setCaption(QStringLiteral("partita iva"));
    f->addRow(pivaX_);
    connect(pivaX_, &IDati::LostFocus, this, [this] { controllaPartitaIva(pivaX_); });
    codFiscX_->setCaption(QStringLiteral("codice fiscale"));
    f->addRow(codFiscX_);
    v->addLayout(f);
    // Neither button is chosen here; caricaImpostazioni checks the one that matches the stored
    // period. They exclude each other because both have p as parent.
    IvaMensileX_ = new QRadioButton(QStringLiteral("Chiusura Iva Mensile"), p);
    IvaMensileX_->setObjectName(QStringLiteral("IvaMensileX"));
    IVaTrimestraleX_ = new QRadioButton(QStringLiteral("Chiusura Iva Trimestrale"), p);
    IVaTrimestraleX_->setObjectName(QStringLiteral("IVaTrimestraleX"));
    v->addWidget(IvaMensileX_);
    v->addWidget(IVaTrimestraleX_);
    CodficaCliFor_ =
        casella(p, "CodficaCliFor",
                QStringLiteral("Codifica automatica (0001, 0002, ...) nell'inserimento clienti e fornitori "), false);
    InvertoDAinNoteCredito_ =
        casella(p, "InvertoDAinNoteCredito",
                QStringLiteral("registrazione fatture: inverto il dare/avere nelle note credito  "), false);
    RegAutoPagamentoSeparata_ = casella(p, "RegAutoPagamentoSeparata",
                                        QStringLiteral("Registrazione autom. pagamento su articolo separato "), false);
    for (QCheckBox* c : {CodficaCliFor_, InvertoDAinNoteCredito_, RegAutoPagamentoSeparata_})
        v->addWidget(c);

    auto* magazzino = new QGroupBox(QStringLiteral("Impostazioni per fatture, ddt e movimentazione di magazzino"), p);
    auto* m = new QVBoxLayout(magazzino);
    m->addWidget(new QLabel(QStringLiteral("Decimali per ddt, fatture e stampe magazzino"), magazzino));
    auto* decimali = new QHBoxLayout;
    xDecP_ = new IDati(magazzino, QStringLiteral("xDecP"));
    xDecP_->setTipo(10);
    xDecP_->setCaption(QStringLiteral("prezzi"));
    xDecQ_ = new IDati(magazzino, QStringLiteral("xDecQ"));
    xDecQ_->setTipo(10);
    xDecQ_->setCaption(QStringLiteral("quantità"));
    decimali->addWidget(xDecP_);
    decimali->addWidget(xDecQ_);
    decimali->addStretch(1);
    m->addLayout(decimali);
    // controllaDecimali examines both numbers together, but here only the field just left should
    // count. The other argument is therefore a constant: leaving the quantity field with 3 in it
    // calls controllaDecimali(2, 3), whatever the price field holds. The two fields are checked
    // with their real values on saving.
    const auto controllaUscita = [this](IDati* campo) {
        const QString r = controllaDecimali(campo == xDecP_ ? xDecP_->Value().toInt() : 2,
                                            campo == xDecQ_ ? xDecQ_->Value().toInt() : 0);
        if (!r.isEmpty()) {
            mostra(r);
            campo->SetFocus();
        }
    };
    // The handler takes a copy of controllaUscita because that lambda is local and ends with this
    // function. Its sole capture is this, so the copy stays usable as long as the window exists.
    connect(xDecP_, &IDati::LostFocus, this, [this, controllaUscita] { controllaUscita(xDecP_); });
    connect(xDecQ_, &IDati::LostFocus, this, [this, controllaUscita] { controllaUscita(xDecQ_); });
    // The order of these rows matters. Boxes are paired by position with the pointer arrays in
    // caricaImpostazioni and Command1VariazioneDitta_Click: position 0 is arrotImporto, position 3
    // is lottoDtScad. Moving, adding or removing a row means changing both arrays in the same way,
    // or a tick would be stored under another setting.
    const struct {
        const char* nome;
        const char* testo;
    } opzioni[] = {
        {"ArrotImporto", "tipo arrot.importo righe fatture"},
        {"DbCostoMedio", "Valorizzazione distinta base nello scarico automatico componenti base al costo medio (con "
                         "spunta)  o costo ultimo (senza spunta)"},
        {"BarcodeUnivoco", "Controllo univocità dei codici a barre dei prodotti"},
        {"LottoDtScad", "Movimentazione magazzino a lotti con data scadenza"},
        {"FornNonPrevisto", "Carichi da fornitore: segnalo se si carica da un fornitore non previstro sul prodotto"},
        {"PrezziDaOrdine", "In fatture e ddt non propongo prezzi e descrizione da ordini/offerte"},
        {"PrezziIvatiOrdCli", "Ordini clienti con prezzi ivati e scorporo"},
        {"PropongoCostoDigitato", "propongo il 'costo digitato' nei carichi magazzino ed ordini fornitori e commesse"},
        {"MagObbligatorio", "Magazzini esterni o depositi: obbligo di inserire il 'codice magazzino' nella "
                            "registrazione dei movimenti"},
    };
    for (const auto& o : opzioni) {
        auto* c = casella(magazzino, o.nome, QString::fromUtf8(o.testo), false);
        opzioniMagazzino_.push_back(c);
        m->addWidget(c);
    }
    Listino_ = new Rt(magazzino, QStringLiteral("Listino"));
    Listino_->setCaption(QStringLiteral("fatturazione differita: quando un ddt è senza prezzi applico il listino "));
    Listino_->setTipo(12);
    Listino_->setCampoRicerca(QStringLiteral("Cod"));
    Listino_->setRecordSource(QStringLiteral("Listini"));
    Listino_->setDescr1(QStringLiteral("Descrizione"));
    m->addWidget(Listino_);
    // Builds one row with a path field and, if sfoglia is given, a browse button beside it. The
    // logo passes nullptr because it is an image file, while the browser picks folders. This
    // lambda may capture by reference, since it is called only while the page is being built.
    const auto percorso = [&](const char* nome, const char* testo, const char* sfoglia) {
        auto* riga = new QHBoxLayout;
        auto* f = new IDati(magazzino, QLatin1String(nome));
        f->setTipo(17);
        f->setCaption(QString::fromUtf8(testo));
        riga->addWidget(f, 1);
        if (sfoglia) {
            auto* b = pulsante(magazzino, sfoglia, QStringLiteral("..."));
            b->setToolTip(QStringLiteral("Seleziona una cartella"));
            // The field pointer is captured by value: the click comes long after f, a local of the
            // lambda, has gone out of scope.
            connect(b, &QPushButton::clicked, this, [this, f] { sfogliaCartella(f); });
            riga->addWidget(b);
        }
        m->addLayout(riga);
        return f;
    };
    LogoOrdini_ =
        percorso("LogoOrdini", "Percorso immagine logo dell'azienda per stampa ordini ed estratto conto", nullptr);
    DirectoryImm_ = percorso("DirectoryImm", "Cartella immagini da associare ai prodotti di magazzino", "Command4");
    DirectoryDoc_ = percorso("DirectoryDoc", "Cartella documenti da associare ai prodotti di magazzino", "Command5");
    notaCartelle_ = new QLabel(magazzino);
    notaCartelle_->setObjectName(QStringLiteral("LabelNota"));
    // Wrapping is requested explicitly because the constructor wraps only labels that already hold
    // more than 60 characters. This one is still empty then, and gets its text in
    // caricaImpostazioni.
    notaCartelle_->setWordWrap(true);
    m->addWidget(notaCartelle_);
    m->addWidget(new QLabel(QStringLiteral(" in alternativa si può indicare il percorso completo"), magazzino));
    m->addWidget(new QLabel(QStringLiteral("per le altre impostazioni (tipi documento per emettere ddt, fatture e "
                                           "movimentare il magazzino) andare dal menu:"),
                            magazzino));
    m->addWidget(new QLabel(QStringLiteral("impostazioni > magazzino: impostazioni > tipi documento"), magazzino));
    v->addWidget(magazzino);

    v->addStretch();
    auto* b = pulsante(p, "Command1VariazioneDitta", QStringLiteral("Conferma modifica impostazioni"));
    connect(b, &QPushButton::clicked, this, &Utility::Command1VariazioneDitta_Click);
    return scorrevole(p, b);
}

// The text is written back before the browser opens, so any adjustment inizioSfoglia makes to it
// stays in the field even if the user then cancels. An empty choice means nothing was picked and
// leaves the field alone.
void Utility::sfogliaCartella(IDati* campo) {
    QString testo = campo->Value().toString();
    const QString inizio = inizioSfoglia(testo, ge_.DirDitta);
    campo->setValue(testo);
    const QString scelta = ge_.SfogliaCartelle(inizio, QStringLiteral("Seleziona una cartella:"));
    if (!scelta.isEmpty())
        campo->setValue(scelta);
}

// Settings come from two places, the ini file ge_.dbx and the accounting database, for the year
// ge_.Anno. They are all read before the first field is touched, so a database error leaves the
// page as it was and not half filled.
void Utility::caricaImpostazioni() {
    try {
        auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
        // The company:: prefix is required. Inside this member the plain name would find the
        // member itself and hide the free function that does the reading.
        const Impostazioni i = company::caricaImpostazioni(ge_.dbx, *db, ge_.Anno);
        db->mClose();
        ragsoc1X_->setValue(i.ragsoc1);
        ragsoc2x_->setValue(i.ragsoc2);
        indirizzoX_->setValue(i.indirizzo);
        localitaX_->setValue(i.localita);
        pivaX_->setValue(i.piva);
        codFiscX_->setValue(i.codfisc);
        (i.ivaTrimestrale ? IVaTrimestraleX_ : IvaMensileX_)->setChecked(true);
        CodficaCliFor_->setChecked(i.codficaCliFor);
        InvertoDAinNoteCredito_->setChecked(i.invertoDA);
        RegAutoPagamentoSeparata_->setChecked(i.regAutoPagamentoSeparata);
        xDecP_->setValue(i.decP);
        xDecQ_->setValue(i.decQ);
        // Same order as the opzioni table in paginaImpostazioni. The loop is bounded by the number
        // of boxes and not by this array, so a box without an entry here would make it read past
        // the end.
        const bool* opzioni[] = {&i.arrotImporto,      &i.dbCostoMedio,          &i.barcodeUnivoco,
                                 &i.lottoDtScad,       &i.fornNonPrevisto,       &i.prezziDaOrdine,
                                 &i.prezziIvatiOrdCli, &i.propongoCostoDigitato, &i.magObbligatorio};
        for (size_t k = 0; k < opzioniMagazzino_.size(); ++k)
            opzioniMagazzino_[k]->setChecked(*opzioni[k]);
        LogoOrdini_->setValue(i.logoOrdini);
        DirectoryImm_->setValue(i.directoryImm);
        DirectoryDoc_->setValue(i.directoryDoc);
        notaCartelle_->setText(
            QStringLiteral("nota: inserendo solo il nome del file o della cartella questo verrà individuato in ") +
            ge_.DirDitta);
        Listino_->setValue(i.listinoDdtSenzaPrezzi);
    } catch (const corvasto::DbError&) {
        // shown by the database library
    }
}

// Saves in two stages. The VAT period goes first because it can be refused, by the user or by a
// missing year, and a refusal must leave the other settings unsaved too. The rest is written to
// the ini file only once that stage has passed.
void Utility::Command1VariazioneDitta_Click() {
    // The field to focus is chosen by searching the message for the word "prezzi". Rewording the
    // texts of controllaDecimali therefore affects which of the two fields the user is sent back
    // to.
    if (const QString r = controllaDecimali(xDecP_->Value().toInt(), xDecQ_->Value().toInt()); !r.isEmpty()) {
        mostra(r);
        (r.contains(QStringLiteral("prezzi")) ? xDecP_ : xDecQ_)->SetFocus();
        return;
    }
    // These texts are checked before they go to the ini file. Each is paired with the caption it
    // has on the page.
    if (const QString r = controllaTestiIni({{"ragione soc.1", ragsoc1X_->Value().toString()},
                                             {"ragione soc.2", ragsoc2x_->Value().toString()},
                                             {"indirizzo", indirizzoX_->Value().toString()},
                                             {"localita", localitaX_->Value().toString()},
                                             {"partita iva", pivaX_->Value().toString()},
                                             {"codice fiscale", codFiscX_->Value().toString()}});
        !r.isEmpty()) {
        mostra(r);
        return;
    }
    if (!conferma(QStringLiteral("CONFERMA VARIAZIONE DATI DITTA ") + ge_.DittaCorrente + QStringLiteral(" ?")))
        return;
    // The VAT period is deliberately absent from the values copied into i. It is held in
    // trimestrale below and stored through cambiaPeriodoIva, since changing it also affects data
    // in the database.
    Impostazioni i;
    i.ragsoc1 = ragsoc1X_->Value().toString();
    i.ragsoc2 = ragsoc2x_->Value().toString();
    i.indirizzo = indirizzoX_->Value().toString();
    i.localita = localitaX_->Value().toString();
    i.piva = pivaX_->Value().toString();
    i.codfisc = codFiscX_->Value().toString();
    i.codficaCliFor = CodficaCliFor_->isChecked();
    i.invertoDA = InvertoDAinNoteCredito_->isChecked();
    i.regAutoPagamentoSeparata = RegAutoPagamentoSeparata_->isChecked();
    i.decP = xDecP_->Value().toInt();
    i.decQ = xDecQ_->Value().toInt();
    // Writes through pointers in the order of the opzioni table, mirroring the array in
    // caricaImpostazioni. The three lists have to be changed together.
    bool* opzioni[] = {&i.arrotImporto,      &i.dbCostoMedio,          &i.barcodeUnivoco,
                       &i.lottoDtScad,       &i.fornNonPrevisto,       &i.prezziDaOrdine,
                       &i.prezziIvatiOrdCli, &i.propongoCostoDigitato, &i.magObbligatorio};
    for (size_t k = 0; k < opzioniMagazzino_.size(); ++k)
        *opzioni[k] = opzioniMagazzino_[k]->isChecked();
    i.listinoDdtSenzaPrezzi = Listino_->Value().toString();
    i.logoOrdini = LogoOrdini_->Value().toString();
    i.directoryImm = DirectoryImm_->Value().toString();
    i.directoryDoc = DirectoryDoc_->Value().toString();
    // percorsiDaSalvare works on the three paths in i before they are stored. They are then put
    // back on the page, so the user sees the form that salvaImpostazioni receives.
    percorsiDaSalvare(i, ge_);
    LogoOrdini_->setValue(i.logoOrdini);
    DirectoryImm_->setValue(i.directoryImm);
    DirectoryDoc_->setValue(i.directoryDoc);
    const bool trimestrale = IVaTrimestraleX_->isChecked();
    // Declared outside the try block because the failure message at the end needs it. It becomes
    // true only after the period has really been changed and the database closed.
    bool periodoCambiato = false;
    try {
        auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
        // The choice is compared with the period stored now, read again, and not with what the
        // page showed on opening. With monthly stored and the quarterly button checked, false !=
        // true gives a change; otherwise this whole stage is skipped.
        const bool cambia = company::caricaImpostazioni(ge_.dbx, *db, ge_.Anno).ivaTrimestrale != trimestrale;
        // The period belongs to a year, so it can be changed only if the company has that year.
        // The check comes before the question, so the user is not asked to accept deletions that
        // could not be carried out.
        if (cambia && !haAnno(*db, ge_.Anno)) {
            db->mClose();
            mostra(QStringLiteral("Periodo di liquidazione IVA non modificato: l'anno ") + QString::number(ge_.Anno) +
                   QStringLiteral(" non è tra gli anni della ditta. Nessuna impostazione è stata salvata."));
            return;
        }
        if (cambia) {
            const QString anno = QString::number(ge_.Anno);
            // A second confirmation, because changing the period deletes the year's settlements
            // and print progress and clears the credit carried forward. Answering no abandons the
            // whole save, including the ordinary settings.
            if (!conferma(QStringLiteral("ATTENZIONE: cambiando il periodo di liquidazione IVA dell'anno ") + anno +
                          QStringLiteral(" verranno eliminate le liquidazioni IVA dell'anno ") + anno +
                          QStringLiteral(", la progressione di stampa dei registri IVA dell'anno e azzerato il credito "
                                         "IVA riportato.") +
                          LF + QStringLiteral("Proseguo?"))) {
                db->mClose();
                return;
            }
            // A false result means the period could not be written to the ini file. The method
            // stops here, so the remaining settings are not attempted on the same file.
            if (!cambiaPeriodoIva(ge_.dbx, *db, ge_.Anno, trimestrale)) {
                db->mClose();
                mostra(QStringLiteral("VARIAZIONE NON EFFETTUATA: impossibile scrivere nel file ") + ge_.dbx +
                       QStringLiteral(" l'impostazione RivaUnico") + anno +
                       QStringLiteral("; il periodo di liquidazione IVA non è stato modificato"));
                return;
            }
        }
        db->mClose();
        periodoCambiato = cambia;
    } catch (const corvasto::DbError&) {
        return; // shown by the database library; nothing was changed
    }
    // The list holds the names of the settings that could not be written, and an empty list means
    // success. By now a changed VAT period is already stored, so the message must say so and
    // cannot claim that nothing was done.
    const QStringList falliti = salvaImpostazioni(ge_.dbx, i);
    if (!falliti.isEmpty()) {
        mostra((periodoCambiato ? QStringLiteral("Il periodo di liquidazione IVA è stato modificato, ma è impossibile "
                                                 "scrivere nel file ")
                                : QStringLiteral("VARIAZIONE NON EFFETTUATA: impossibile scrivere nel file ")) +
               ge_.dbx + QStringLiteral(" le impostazioni ") + falliti.join(QStringLiteral(", ")));
        return;
    }
    mostra(QStringLiteral("VARIAZIONE EFFETTUATA"));
}

QWidget* Utility::paginaUtilita() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* titolo = new QLabel(QStringLiteral("compattamento database ed utilità"), p);
    titolo->setObjectName(QStringLiteral("Label29"));
    v->addWidget(titolo);
    // Each row holds a pointer to the member function its button runs, so one loop creates and
    // connects them all. A handler listed here must take no arguments and return nothing.
    const struct {
        const char* nome;
        const char* testo;
        void (Utility::*azione)();
    } pulsanti[] = {
        {"Command2", "Eliminazione files temporanei", &Utility::Command2_Click},
        {"AggiornaDiversi", "Articoli contabili: riaggiornamento conto a diversi e viceversa",
         &Utility::AggiornaDiversi_Click},
        {"CommandCompattamento", "Compattamento database", &Utility::CommandCompattamento_Click},
        {"OK2", "Riaggiornamento CFP", &Utility::OK2_Click},
    };
    for (const auto& b : pulsanti) {
        auto* x = pulsante(p, b.nome, QString::fromUtf8(b.testo));
        connect(x, &QPushButton::clicked, this, b.azione);
        v->addWidget(x);
    }
    auto* temp = new QLabel(p);
    temp->setObjectName(QStringLiteral("Label13"));
    // The path is shown for information only. If it cannot be obtained the label stays blank,
    // instead of the exception leaving the constructor and preventing the window from opening.
    try {
        temp->setText(platform::privateTempDir());
    } catch (const std::exception&) {
    }
    v->addWidget(temp);
    v->addStretch();
    return p;
}

QWidget* Utility::paginaIntestazione() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(new QLabel(QStringLiteral("intestazione pagine registri iva e giornale"), p));
    auto* nota = new QLabel(QStringLiteral("l'intestazione preventiva delle pagine è obsoleta in quanto il programma "
                                           "provvede ad intestarle contestualmente alla stampa dei dati"),
                            p);
    nota->setWordWrap(true);
    v->addWidget(nota);
    auto* frame = new QGroupBox(QStringLiteral("Intestazione registro e dati anagrafici azienda"), p);
    frame->setObjectName(QStringLiteral("Frame5"));
    auto* f = new QVBoxLayout(frame);
    auto* numeri = new QHBoxLayout;
    // Fields appear side by side in the order of the calls, since each call appends to the numeri
    // row.
    const auto numero = [&](const char* nome, const char* caption, int tipo) {
        auto* d = new IDati(frame, QLatin1String(nome));
        d->setTipo(tipo);
        d->setCaption(QString::fromUtf8(caption));
        numeri->addWidget(d);
        return d;
    };
    DaPag_ = numero("DaPag", "Da Pagina n.", 10);
    AaPag_ = numero("AaPag", "A Pagina n.", 10);
    AnnoInte_ = numero("AnnoInte", "Anno", 13);
    numeri->addStretch(1);
    f->addLayout(numeri);
    // Object names count from 1 while the array counts from 0, so Inte_[0] is "Inte1" and Inte_[3]
    // is "Inte4". The same bound of 4 is used in ConfermaStampa_Click and Form_Load, and has to
    // change in all three together with the arrays.
    for (int r = 0; r < 4; ++r) {
        Inte_[r] = new IDati(frame, QStringLiteral("Inte") + QString::number(r + 1));
        Inte_[r]->setTipo(12);
        Inte_[r]->setMaxLength(60);
        f->addWidget(Inte_[r]);
    }
    auto* obsoleta = new QLabel(QStringLiteral("(si tratta di una funzione obsoleta, in quanto la 'stampa registro iva "
                                               "unico' e 'librogiornale' provvedono a stampare contestualmente "
                                               "l'intestazione ed i dati)"),
                                frame);
    obsoleta->setWordWrap(true);
    f->addWidget(obsoleta);
    auto* stampa = pulsante(frame, "ConfermaStampa", QStringLiteral("Conferma Stampa"));
    connect(stampa, &QPushButton::clicked, this, &Utility::ConfermaStampa_Click);
    f->addWidget(stampa);
    v->addWidget(frame);
    v->addStretch();
    return p;
}

// Values are passed on as typed, without a range check or a confirmation here. A blank page number
// or year reads as 0.
void Utility::ConfermaStampa_Click() {
    IntestazioneRegistri d;
    d.daPagina = DaPag_->Value().toInt();
    d.aPagina = AaPag_->Value().toInt();
    d.anno = AnnoInte_->Value().toInt();
    for (int r = 0; r < 4; ++r)
        d.righe[r] = Inte_[r]->Value().toString();
    StampaIntestazioneRegistri(ge_, d);
}

// Locks the main menu while this window is open, so Form_Unload has to run on closing to release
// it. A database error while loading the settings is handled inside caricaImpostazioni, and the
// steps after it still run.
void Utility::Form_Load() {
    menuAbilitato(false);
    Anno_->setValue(QDate::currentDate().year());
    DittaCorrente_->setText(ge_.DittaCorrente);
    caricaImpostazioni();
    const IntestazioneRegistri intestazione = intestazioneDitta(ge_);
    for (int r = 0; r < 4; ++r)
        Inte_[r]->setValue(intestazione.righe[r]);
    // The lookups get their database here because its path comes from ge_, and so belongs to the
    // company open when the window is loaded.
    for (Rt* r : {CodIvaVecchio_, CodIvaNuovo_})
        r->setDatabaseName(ge_.Db(QStringLiteral("contabilita")));
    DittaX_->setValue(ge_.DittaCorrente);
    // Suggests a name that differs from the current one and still fits the 20 characters of the
    // field. "ALFA" becomes "ALFA2"; a name of 20 characters loses its last one to make room for
    // the 2.
    DuplicaDitta_->setValue(ge_.DittaCorrente.left(19) + QLatin1Char('2'));
    ditta_->setCurrentIndex(0);
}

void Utility::Form_Unload() {
    menuAbilitato(true);
}

// Sets all top-level menu entries to the same state and keeps no record of the earlier one, so
// unlocking enables every entry. Without a main form, or if its window is not a QMainWindow,
// nothing happens.
void Utility::menuAbilitato(bool si) {
    if (!ge_.MdiFrm)
        return;
    if (auto* w = qobject_cast<QMainWindow*>(ge_.MdiFrm->window()))
        for (QAction* a : w->menuBar()->actions())
            a->setEnabled(si);
}

// Only an explicit Yes returns true. Any other answer counts as a refusal, and the callers then
// leave without going on.
bool Utility::conferma(const QString& testo) {
    platform::Message m;
    m.text = testo;
    m.title = windowTitle();
    m.buttons = platform::Buttons::YesNo;
    m.icon = platform::Icon::Question;
    m.defaultButton = 1;
    return platform::dialogs().message(m) == platform::Answer::Yes;
}

// Empty text shows no box, so callers can hand over the message of an outcome without testing it
// first.
void Utility::mostra(const QString& testo) {
    if (!testo.isEmpty())
        platform::dialogs().message(testo, windowTitle());
}

// Closes the company's archives, runs the work and reopens them only after an ordinary failure, so
// the user can carry on. After a success they stay closed: the caller either ends the program or
// reopens them itself, as duplication and compacting do. With finire set they also stay closed,
// because the program has to end. Failures must come back as an Esito, since an exception from
// lavoro would skip the reopening.
Esito Utility::senzaArchivi(const std::function<Esito()>& lavoro) {
    ge_.ChiudeArchiviDitta();
    Esito r = lavoro();
    if (!r.ok && !r.finire)
        ge_.ApreArchiviDitta();
    return r;
}

// Applies the outcome of a field check in a fixed order: value, messages, focus. The field is
// written only when the text differs, so an accepted value is left untouched, and the focus is
// held last, once the messages have been shown.
void Utility::esce(IDati* campo, const UscitaCampo& u) {
    if (campo->Value().toString() != u.valore)
        campo->setValue(u.valore);
    for (const QString& m : u.messaggi)
        mostra(m);
    if (u.trattieni)
        campo->TrattieniFuoco();
}

// The company's own VAT number is checked as a customer's is: a wrong one is told, and may still be kept (a
// foreign number).
void Utility::controllaPartitaIva(IDati* campo) {
    // Spaces alone count as empty, and an empty number is not checked, so the field may be left
    // blank. Nothing is written back and the focus is not held, whatever the check reports.
    const QString piva = campo->Value().toString().trimmed();
    if (!piva.isEmpty())
        ledger::Creamov::ControllaPartitaIva(piva, ledger::InterlocutoreFinestra());
}

// The current company is the model for the new one. Name, year and feasibility are checked in that
// order, and the question comes last, so the user confirms only what has passed. Unlike deletion
// or duplication, creation runs without senzaArchivi, with the archives left as they are.
void Utility::CommandNuovaDitta_Click() {
    NuovaDitta n;
    // The trimmed name is put back in the field so that the page shows exactly the name that will
    // be used.
    n.nome = Ditta_->Value().toString().trimmed();
    Ditta_->setValue(n.nome);
    n.ragsoc1 = ragsoc1_->Value().toString();
    n.ragsoc2 = ragsoc2_->Value().toString();
    n.indirizzo = indirizzo_->Value().toString();
    n.localita = localita_->Value().toString();
    n.piva = piva_->Value().toString();
    n.codfisc = codfisc_->Value().toString();
    n.anno = Anno_->Value().toInt();
    // The year decides the currency: 2001 gives false, 2002 gives true.
    n.euro = n.anno >= 2002;
    n.ivaTrimestrale = IVaTrimestrale_->isChecked();
    n.ancheConti = AncheConti_->isChecked();
    n.ancheCliFor = AncheCliFor_->isChecked();
    // Emptied first so that the list holds only what is ticked, whatever a new NuovaDitta
    // contains.
    n.registri.clear();
    // Codes are appended in the order of the boxes. With the starting ticks the result is just
    // "2"; ticking Riva45 as well gives "2", "4", "5".
    for (const auto& [c, codici] : registri_)
        if (c->isChecked())
            n.registri += codici;
    n.versione = ge_.readinifile(QStringLiteral("Ver"), QStringLiteral("AggiornamentoContabilita"));
    const Ditta da = Ditta::corrente(ge_);
    if (const QString r = controllaNome(n.nome, da.dirLavoro); !r.isEmpty()) {
        mostra(r);
        Ditta_->SetFocus();
        return;
    }
    // Two messages for one refusal: a blank or unreadable year reads as 0 and is reported as
    // missing, while any other refused year gets the permitted range.
    if (!annoValido(n.anno)) {
        mostra(Anno_->Value().toInt() == 0 ? QStringLiteral("manca l'anno di inizio della nuova ditta")
                                           : QStringLiteral("l'anno di inizio deve essere compreso tra 1980 e 2999"));
        Anno_->SetFocus();
        return;
    }
    if (const Esito r = OperazioniDitta::controllaCreazione(da, n); !r.ok) {
        mostra(r.messaggio);
        return;
    }
    // Built only to show the destination folder in the question. op_.crea receives the source
    // company and the new data.
    const Ditta a = da.conNome(n.nome);
    if (!conferma(QStringLiteral("CONFERMA CREAZIONE NUOVA DITTA ") + n.nome + LF + QStringLiteral("DA ") +
                  da.contabilita + LF + QStringLiteral("SU ") + a.cartella() + QStringLiteral("/Cont32.Mdb ?")))
        return;
    const Esito r = op_.crea(da, n);
    mostra(r.messaggio);
    // After a failure the window stays open with the fields as typed, so the user can correct them
    // and try again.
    if (r.ok)
        fineProgramma();
}

// Deletion takes two separate confirmations, a yes and then the company's name typed out.
// Cancelling either step leaves before any archive is closed.
void Utility::CommandEliminazioneDitta_Click() {
    const QString nome = ge_.DittaCorrente;
    if (!conferma(QStringLiteral("CONFERMA ELIMINAZIONE DITTA ") + nome + QStringLiteral(" ?") + LF +
                  QStringLiteral("ATTENZIONE: GLI ARCHIVI (quindi registrazioni contabili, fatture, conti, clienti, "
                                 "fornitori, ecc) VERRANNO ELIMINATI")))
        return;
    const auto scritto = platform::dialogs().input(
        QStringLiteral("SE SEI SICURO DI ELIMINARE LA DITTA IMPOSTANE QUI IL NOME E PREMI OK"), QString(), QString());
    // An input that was cancelled holds no value, so it must be tested before it is read. The name
    // has to match exactly, upper and lower case and spaces included.
    if (!scritto || *scritto != nome)
        return;
    const Ditta d = Ditta::corrente(ge_);
    const Esito r = senzaArchivi([&] { return op_.elimina(d); });
    mostra(r.ok ? r.messaggio + LF + QStringLiteral(" ora il programma verra chiuso") : r.messaggio);
    // finire is the flag that made senzaArchivi leave the archives closed after a failure, so the
    // program cannot go on when it is set, even if the deletion did not fully succeed.
    if (r.finire)
        fineProgramma();
}

void Utility::ModificaNome_Click() {
    const QString nuovo = DittaX_->Value().toString().trimmed();
    DittaX_->setValue(nuovo);
    // The field starts with the current name, so confirming without an edit is treated as nothing
    // to do and gives no message.
    if (nuovo == ge_.DittaCorrente)
        return;
    const Ditta d = Ditta::corrente(ge_);
    if (const Esito r = OperazioniDitta::controllaRinomina(d, nuovo); !r.ok) {
        mostra(r.messaggio);
        DittaX_->SetFocus();
        return;
    }
    // The user must type the old name in place of a plain yes, because the rename also moves the
    // path of the archives. Other sessions should be closed beforehand, as the text warns.
    const auto scritto = platform::dialogs().input(
        QStringLiteral("ATTENZIONE: verificare che non sia aperta un'altra sessione del programma e/o che le altre "
                       "postazioni non stiano utilizzando Vorelta") +
            LF + LF + QStringLiteral("Vuoi modificare il nome della ditta?") + LF +
            QStringLiteral("(verrà modificato anche il percorso degli archivi: ") + LF + d.contabilita +
            QStringLiteral(")") + LF + QStringLiteral("Imposta quì il vecchio nome e premi OK"),
        QString(), QString());
    if (!scritto || *scritto != ge_.DittaCorrente)
        return;
    const Esito r = senzaArchivi([&] { return op_.rinomina(d, nuovo); });
    mostra(r.messaggio);
    // senzaArchivi leaves the archives closed after a success, and nothing here reopens them, so a
    // completed rename ends the program.
    if (r.ok)
        fineProgramma();
}

// The name and feasibility checks come first, then the warnings about logos, then the final
// question. Nothing is closed or copied until all of them have passed.
void Utility::ConfermaDuplicazioneDitta_Click() {
    const QString nuovo = DuplicaDitta_->Value().toString().trimmed();
    DuplicaDitta_->setValue(nuovo);
    const Ditta d = Ditta::corrente(ge_);
    if (const QString r = controllaNome(nuovo, d.dirLavoro); !r.isEmpty()) {
        mostra(r);
        DuplicaDitta_->SetFocus();
        return;
    }
    if (const Esito r = OperazioniDitta::controllaDuplicazione(d, nuovo); !r.ok) {
        mostra(r.messaggio);
        return;
    }
    const QString logo = ge_.readinifile(QStringLiteral("config"), QStringLiteral("LogoOrdini"), ge_.dbx);
    // A logo given by a complete path is not found relative to the company's folder, so the copy
    // would still point at the same file. The user is told before going on and may stop here.
    if (percorsoCompleto(logo))
        if (!conferma(QStringLiteral("Il file dell' intestazione ditta per ordini ed altri documenti è ") + logo +
                      QStringLiteral(" : dopo la duplicazione ditta bisognerà impostarlo correttamente") + LF +
                      QStringLiteral("proseguo")))
            return;
    if (percorsoCompleto(logo)) {
        // The answer is kept in a variable so that the database is closed before the question
        // appears, and does not stay open while the user decides.
        bool logoTipi = false;
        try {
            auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
            logoTipi = logoDocumentiConPercorso(*db);
            db->mClose();
        } catch (const corvasto::DbError&) {
            return; // shown by the database library; nothing was done
        }
        if (logoTipi &&
            !conferma(QStringLiteral("Il file dell'intestazione ditta per fatture, ddt ed altri documenti potrebbe non "
                                     "essere nella cartella della ditta: dopo la duplicazione ditta bisognerà "
                                     "impostarlo correttamente") +
                      LF + QStringLiteral("proseguo")))
            return;
    }
    if (!conferma(QStringLiteral("CONFERMA DUPLICAZIONE DITTA ") + LF + QStringLiteral("da ") + ge_.DittaCorrente +
                  QStringLiteral(" a ") + nuovo))
        return;
    Esito r = senzaArchivi([&] { return op_.duplica(d, nuovo); });
    // Here the program goes on with the same company, so the archives must be reopened after a
    // success. After an ordinary failure senzaArchivi has already done it, so they are not opened
    // twice.
    if (r.ok)
        ge_.ApreArchiviDitta();
    mostra(r.messaggio);
}

// The two entries are compared before anything is closed, so a typing slip costs only a message.
// Whether the old password is right is left to op_.cambiaPassword.
void Utility::Command1_Click() {
    if (NuovaPwd2_->text() != NuovaPwd_->text()) {
        mostra(QStringLiteral("reinserire password"));
        return;
    }
    const Ditta d = Ditta::corrente(ge_);
    const Esito r = senzaArchivi([&] { return op_.cambiaPassword(d, VecchiaPwd_->text(), NuovaPwd_->text()); });
    mostra(r.messaggio);
    // finire is accepted as well as ok, because in both cases the archives have stayed closed. The
    // session password is replaced before the exit is requested, so the new one is already in
    // place while the program winds down.
    if (r.ok || r.finire) {
        MEngine::setSessionPassword(NuovaPwd_->text());
        fineProgramma();
    }
}

void Utility::CodIvaConferma_Click() {
    cambiaIva(false);
}

void Utility::Command3_Click() {
    cambiaIva(true);
}

// Shared by the two VAT buttons: false changes settings and master data, true the rows of customer
// orders not yet fulfilled. Codes are trimmed, so stray spaces do not prevent a match.
void Utility::cambiaIva(bool ordini) {
    try {
        auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
        const QString rifiuto = cambiaCodiceIva(*db, CodIvaVecchio_->Value().toString().trimmed(),
                                                CodIvaNuovo_->Value().toString().trimmed(), ordini);
        db->mClose();
        // An empty text means the change was made. After a refusal the window stays open so the
        // codes can be corrected; after a success it closes.
        if (!rifiuto.isEmpty()) {
            mostra(rifiuto);
            return;
        }
        mostra(QStringLiteral("codice iva modificato"));
        chiudeFinestra();
    } catch (const corvasto::DbError&) {
        // shown by the database library; nothing was changed
    }
}

// The question names the two files to copy beforehand, because an interrupted compacting could
// leave them needing to be restored from that copy.
void Utility::CommandCompattamento_Click() {
    const Ditta d = Ditta::corrente(ge_);
    if (!conferma(QStringLiteral("è consigliabile effettuare una copia dei seguenti files") + LF + d.contabilita + LF +
                  d.scadenzario + LF + QStringLiteral(" prima di eseguire il compattamento ") + LF +
                  QStringLiteral("(se il compattamento non venisse completato regolarmente i files si potranno "
                                 "recuperare)") +
                  LF + QStringLiteral("CONFERMA COMPATTAMENTO DATABASE DITTA ") + d.nome + QStringLiteral(" ?")))
        return;
    // Compacting is given the session password, the same one that Command1_Click replaces after a
    // password change.
    Esito r = senzaArchivi([&] { return op_.compatta(d, MEngine::sessionPassword()); });
    // As with duplication, the program continues after a success, and senzaArchivi reopens only
    // after an ordinary failure.
    if (r.ok)
        ge_.ApreArchiviDitta();
    mostra(r.messaggio);
}

// Runs at once, without a question and without closing the archives. The outcome, good or bad, is
// told by the message alone.
void Utility::Command2_Click() {
    mostra(op_.pulisceTemporanei().messaggio);
}

// The success message comes after the database has been closed, so an error in opening, updating
// or closing skips it and the user is not told that the work was done.
void Utility::AggiornaDiversi_Click() {
    try {
        auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
        aggiornaDiversi(*db);
        db->mClose();
        mostra(QStringLiteral("Lavoro eseguito"));
    } catch (const corvasto::DbError&) {
        // shown by the database library; nothing was written
    }
}

// Follows the same pattern as AggiornaDiversi_Click: no question beforehand, and success is
// reported only when opening, rebuilding and closing have all gone through.
void Utility::OK2_Click() {
    try {
        auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
        ricostruisceContiClientiFornitori(*db);
        db->mClose();
        mostra(QStringLiteral("lavoro eseguito"));
    } catch (const corvasto::DbError&) {
        // shown by the database library; the table is as it was
    }
}

} // namespace company
