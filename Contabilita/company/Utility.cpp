#include "Contabilita/company/Utility.h"

#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Globale/MainFrame.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace company {

namespace {

const QChar LF = QLatin1Char('\n');

QLineEdit* campo(QWidget* padre, const char* nome, int lunghezza, bool maiuscole = false) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(lunghezza);
    if (maiuscole)
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });
    return e;
}

QPushButton* pulsante(QWidget* padre, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QLatin1String(nome));
    return b;
}

QCheckBox* casella(QWidget* padre, const char* nome, const QString& testo, bool spuntata) {
    auto* c = new QCheckBox(testo, padre);
    c->setObjectName(QLatin1String(nome));
    c->setChecked(spuntata);
    return c;
}

} // namespace

Utility::Utility(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent), op_(ge.E()) {
    setObjectName(QStringLiteral("Utility"));
    setWindowTitle(QStringLiteral("Utility"));
    fineProgramma = [] { QCoreApplication::exit(0); };
    auto* layout = new QVBoxLayout(this);
    pagine_ = new QTabWidget(this);
    pagine_->setObjectName(QStringLiteral("SSTab1"));
    pagine_->tabBar()->hide(); // the menu entry chooses the page
    pagine_->addTab(paginaNuovaDitta(), QStringLiteral("Creaz.Ditta"));
    pagine_->addTab(paginaDitta(), QStringLiteral("Modif.Impost., eliminaz.,dulplicaz, ecc"));
    pagine_->addTab(paginaUtilita(), QStringLiteral("Comp db"));
    layout->addWidget(pagine_);
}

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
    Anno_->setValidator(new QIntValidator(0, 9999, Anno_));
    f->addRow(QStringLiteral("Ditta"), Ditta_);
    f->addRow(QStringLiteral("ragione soc 1"), ragsoc1_);
    f->addRow(QStringLiteral("ragione soc 2"), ragsoc2_);
    f->addRow(QStringLiteral("indirizzo"), indirizzo_);
    f->addRow(QStringLiteral("localita"), localita_);
    f->addRow(QStringLiteral("part.iva"), piva_);
    f->addRow(QStringLiteral("codice fiscale"), codfisc_);
    f->addRow(QStringLiteral("Anno inizio"), Anno_);
    v->addLayout(f);

    auto* iva = new QGroupBox(QStringLiteral("Impostazioni per contabilità ed IVA"), p);
    auto* g = new QVBoxLayout(iva);
    g->addWidget(new QLabel(QStringLiteral("Liquidazione IVA :"), iva));
    auto* mensile = new QRadioButton(QStringLiteral("Mensile"), iva);
    mensile->setObjectName(QStringLiteral("IvaMensile"));
    mensile->setChecked(true);
    IVaTrimestrale_ = new QRadioButton(QStringLiteral("Trimestrale"), iva);
    IVaTrimestrale_->setObjectName(QStringLiteral("IVaTrimestrale"));
    g->addWidget(mensile);
    g->addWidget(IVaTrimestrale_);
    g->addWidget(new QLabel(QStringLiteral("Registri IVA :"), iva));
    for (auto [nome, testo] : {std::pair{"Riva1", "Vendite"}, std::pair{"Riva3", "Acquisti"}}) {
        auto* c = casella(iva, nome, QString::fromUtf8(testo), true);
        c->setEnabled(false);
        g->addWidget(c);
    }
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
        auto* c = casella(iva, o.nome, QString::fromUtf8(o.testo), o.spuntata);
        registri_.emplace_back(c, o.codici);
        g->addWidget(c);
    }
    AncheConti_ = casella(iva, "AncheConti", QStringLiteral("Copio piano dei conti"), true);
    AncheCliFor_ = casella(iva, "AncheCliFor", QStringLiteral("Copio automaticamente anche clienti e fornitori"), false);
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
        QStringLiteral("Le impostazioni (tipi documento, causali movimentazione, ecc.)  verranno copiate dalla ditta"), doc));
    DittaCorrente_ = new QLabel(doc);
    DittaCorrente_->setObjectName(QStringLiteral("DittaCorrente"));
    d->addWidget(DittaCorrente_);
    d->addWidget(new QLabel(QStringLiteral("sulla nuova ditta"), doc));
    v->addWidget(doc);
    v->addWidget(new QLabel(QStringLiteral("successivamente si potranno modificare tutte le impostazioni"), p));
    auto* conferma = pulsante(p, "CommandNuovaDitta", QStringLiteral("Conferma creazione ditta"));
    connect(conferma, &QPushButton::clicked, this, &Utility::CommandNuovaDitta_Click);
    v->addWidget(conferma);
    return p;
}

QWidget* Utility::paginaDitta() {
    ditta_ = new QTabWidget;
    ditta_->setObjectName(QStringLiteral("SSTab4"));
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
    r->addRow(QStringLiteral("nuova cartella ditta"), DittaX_);
    auto* bRinomina = pulsante(rinomina, "ModificaNome", QStringLiteral("Conferma modifica nome ditta"));
    connect(bRinomina, &QPushButton::clicked, this, &Utility::ModificaNome_Click);
    r->addRow(bRinomina);
    ditta_->addTab(rinomina, QStringLiteral("Modifica cartella ditta"));

    auto* duplica = new QWidget;
    auto* u = new QFormLayout(duplica);
    u->addRow(new QLabel(QStringLiteral(
        "Questa funzione consente di creare una nuova ditta duplicando dalla ditta corrente tutti i dati registrati "
        "(anagrafiche, registrazioni contabili, fatture, movimentazione magazzino, ecc.) e tutte le impostazioni di "
        "base (tipi documento, causali, piano dei conti, codici iva, ecc)"), duplica));
    DuplicaDitta_ = campo(duplica, "DuplicaDitta", 20);
    u->addRow(QStringLiteral("nuova ditta"), DuplicaDitta_);
    auto* bDuplica = pulsante(duplica, "ConfermaDuplicazioneDitta", QStringLiteral("Conferma duplicazione ditta"));
    connect(bDuplica, &QPushButton::clicked, this, &Utility::ConfermaDuplicazioneDitta_Click);
    u->addRow(bDuplica);
    ditta_->addTab(duplica, QStringLiteral("Duplicazione ditta"));

    auto* password = new QWidget;
    auto* w = new QFormLayout(password);
    VecchiaPwd_ = campo(password, "VecchiaPwd", 20);
    NuovaPwd_ = campo(password, "NuovaPwd", 20);
    NuovaPwd2_ = campo(password, "NuovaPwd2", 20);
    NuovaPwd_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), NuovaPwd_));
    for (QLineEdit* x : {VecchiaPwd_, NuovaPwd_, NuovaPwd2_})
        x->setEchoMode(QLineEdit::Password);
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
    CodIvaVecchio_ = campo(iva, "CodIvaVecchio", 10, true);
    CodIvaNuovo_ = campo(iva, "CodIvaNuovo", 10, true);
    codici->addRow(QStringLiteral("Vecchio Codice Iva"), CodIvaVecchio_);
    codici->addRow(QStringLiteral("Nuovo Codice Iva"), CodIvaNuovo_);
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
    f->addRow(QStringLiteral("ragione soc.1"), ragsoc1X_);
    f->addRow(QStringLiteral("ragione soc.2"), ragsoc2x_);
    f->addRow(QStringLiteral("indirizzo"), indirizzoX_);
    f->addRow(QStringLiteral("localita"), localitaX_);
    f->addRow(QStringLiteral("partita iva"), pivaX_);
    f->addRow(QStringLiteral("codice fiscale"), codFiscX_);
    v->addLayout(f);
    IvaMensileX_ = new QRadioButton(QStringLiteral("Chiusura Iva Mensile"), p);
    IvaMensileX_->setObjectName(QStringLiteral("IvaMensileX"));
    IVaTrimestraleX_ = new QRadioButton(QStringLiteral("Chiusura Iva Trimestrale"), p);
    IVaTrimestraleX_->setObjectName(QStringLiteral("IVaTrimestraleX"));
    v->addWidget(IvaMensileX_);
    v->addWidget(IVaTrimestraleX_);
    CodficaCliFor_ = casella(p, "CodficaCliFor",
                             QStringLiteral("Codifica automatica (0001, 0002, ...) nell'inserimento clienti e fornitori "),
                             false);
    InvertoDAinNoteCredito_ = casella(p, "InvertoDAinNoteCredito",
                                      QStringLiteral("registrazione fatture: inverto il dare/avere nelle note credito  "),
                                      false);
    RegAutoPagamentoSeparata_ = casella(p, "RegAutoPagamentoSeparata",
                                        QStringLiteral("Registrazione autom. pagamento su articolo separato "), false);
    for (QCheckBox* c : {CodficaCliFor_, InvertoDAinNoteCredito_, RegAutoPagamentoSeparata_})
        v->addWidget(c);
    auto* b = pulsante(p, "Command1VariazioneDitta", QStringLiteral("Conferma modifica impostazioni"));
    connect(b, &QPushButton::clicked, this, &Utility::Command1VariazioneDitta_Click);
    v->addWidget(b);
    v->addStretch();
    return p;
}

void Utility::caricaImpostazioni() {
    try {
        auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
        const Impostazioni i = company::caricaImpostazioni(ge_.dbx, *db, ge_.Anno);
        db->mClose();
        ragsoc1X_->setText(i.ragsoc1);
        ragsoc2x_->setText(i.ragsoc2);
        indirizzoX_->setText(i.indirizzo);
        localitaX_->setText(i.localita);
        pivaX_->setText(i.piva);
        codFiscX_->setText(i.codfisc);
        (i.ivaTrimestrale ? IVaTrimestraleX_ : IvaMensileX_)->setChecked(true);
        CodficaCliFor_->setChecked(i.codficaCliFor);
        InvertoDAinNoteCredito_->setChecked(i.invertoDA);
        RegAutoPagamentoSeparata_->setChecked(i.regAutoPagamentoSeparata);
    } catch (const corvasto::DbError&) {
        // shown by the database library
    }
}

void Utility::Command1VariazioneDitta_Click() {
    if (!conferma(QStringLiteral("CONFERMA VARIAZIONE DATI DITTA ") + ge_.DittaCorrente + QStringLiteral(" ?")))
        return;
    Impostazioni i;
    i.ragsoc1 = ragsoc1X_->text();
    i.ragsoc2 = ragsoc2x_->text();
    i.indirizzo = indirizzoX_->text();
    i.localita = localitaX_->text();
    i.piva = pivaX_->text();
    i.codfisc = codFiscX_->text();
    i.codficaCliFor = CodficaCliFor_->isChecked();
    i.invertoDA = InvertoDAinNoteCredito_->isChecked();
    i.regAutoPagamentoSeparata = RegAutoPagamentoSeparata_->isChecked();
    const bool trimestrale = IVaTrimestraleX_->isChecked();
    try {
        auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
        const bool cambia = company::caricaImpostazioni(ge_.dbx, *db, ge_.Anno).ivaTrimestrale != trimestrale;
        if (cambia && !haAnno(*db, ge_.Anno)) {
            db->mClose();
            mostra(QStringLiteral("Periodo di liquidazione IVA non modificato: l'anno ") + QString::number(ge_.Anno) +
                   QStringLiteral(" non è tra gli anni della ditta. Nessuna impostazione è stata salvata."));
            return;
        }
        if (cambia) {
            const QString anno = QString::number(ge_.Anno);
            if (!conferma(QStringLiteral("ATTENZIONE: cambiando il periodo di liquidazione IVA dell'anno ") + anno +
                          QStringLiteral(" verranno eliminate le liquidazioni IVA dell'anno ") + anno +
                          QStringLiteral(", la progressione di stampa dei registri IVA dell'anno e azzerato il credito "
                                         "IVA riportato.") +
                          LF + QStringLiteral("Proseguo?"))) {
                db->mClose();
                return;
            }
            cambiaPeriodoIva(ge_.dbx, *db, ge_.Anno, trimestrale);
        }
        db->mClose();
    } catch (const corvasto::DbError&) {
        return; // shown by the database library; nothing was changed
    }
    const QStringList falliti = salvaImpostazioni(ge_.dbx, i);
    if (!falliti.isEmpty()) {
        mostra(QStringLiteral("VARIAZIONE NON EFFETTUATA: impossibile scrivere nel file ") + ge_.dbx +
               QStringLiteral(" le impostazioni ") + falliti.join(QStringLiteral(", ")));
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
    try {
        temp->setText(platform::privateTempDir());
    } catch (const std::exception&) {
    }
    v->addWidget(temp);
    v->addStretch();
    return p;
}

void Utility::Form_Load() {
    menuAbilitato(false);
    Anno_->setText(QString::number(QDate::currentDate().year()));
    DittaCorrente_->setText(ge_.DittaCorrente);
    caricaImpostazioni();
    DittaX_->setText(ge_.DittaCorrente);
    DuplicaDitta_->setText(ge_.DittaCorrente.left(19) + QLatin1Char('2'));
    ditta_->setCurrentIndex(0);
}

void Utility::Form_Unload() {
    menuAbilitato(true);
}

void Utility::menuAbilitato(bool si) {
    if (!ge_.MdiFrm)
        return;
    if (auto* w = qobject_cast<QMainWindow*>(ge_.MdiFrm->window()))
        for (QAction* a : w->menuBar()->actions())
            a->setEnabled(si);
}

bool Utility::conferma(const QString& testo) {
    platform::Message m;
    m.text = testo;
    m.title = windowTitle();
    m.buttons = platform::Buttons::YesNo;
    m.icon = platform::Icon::Question;
    m.defaultButton = 1;
    return platform::dialogs().message(m) == platform::Answer::Yes;
}

void Utility::mostra(const QString& testo) {
    if (!testo.isEmpty())
        platform::dialogs().message(testo, windowTitle());
}

Esito Utility::senzaArchivi(const std::function<Esito()>& lavoro) {
    ge_.ChiudeArchiviDitta();
    Esito r = lavoro();
    if (!r.ok)
        ge_.ApreArchiviDitta();
    return r;
}

void Utility::CommandNuovaDitta_Click() {
    NuovaDitta n;
    n.nome = Ditta_->text().trimmed();
    Ditta_->setText(n.nome);
    n.ragsoc1 = ragsoc1_->text();
    n.ragsoc2 = ragsoc2_->text();
    n.indirizzo = indirizzo_->text();
    n.localita = localita_->text();
    n.piva = piva_->text();
    n.codfisc = codfisc_->text();
    n.anno = Anno_->text().toInt();
    n.euro = n.anno >= 2002;
    n.ivaTrimestrale = IVaTrimestrale_->isChecked();
    n.ancheConti = AncheConti_->isChecked();
    n.ancheCliFor = AncheCliFor_->isChecked();
    n.registri.clear();
    for (const auto& [c, codici] : registri_)
        if (c->isChecked())
            n.registri += codici;
    n.versione = ge_.readinifile(QStringLiteral("Ver"), QStringLiteral("AggiornamentoContabilita"));
    const Ditta da = Ditta::corrente(ge_);
    if (const QString r = controllaNome(n.nome, da.dirLavoro); !r.isEmpty()) {
        mostra(r);
        Ditta_->setFocus();
        return;
    }
    if (!annoValido(n.anno)) {
        mostra(QStringLiteral("mancano dati oppure la ditta esiste già"));
        Anno_->setFocus();
        return;
    }
    const Ditta a = da.conNome(n.nome);
    if (!conferma(QStringLiteral("CONFERMA CREAZIONE NUOVA DITTA ") + n.nome + LF + QStringLiteral("DA ") +
                  da.contabilita + LF + QStringLiteral("SU ") + a.cartella() + QStringLiteral("/Cont32.Mdb ?")))
        return;
    const Esito r = op_.crea(da, n);
    mostra(r.messaggio);
    if (r.ok)
        fineProgramma();
}

void Utility::CommandEliminazioneDitta_Click() {
    const QString nome = ge_.DittaCorrente;
    if (!conferma(QStringLiteral("CONFERMA ELIMINAZIONE DITTA ") + nome + QStringLiteral(" ?") + LF +
                  QStringLiteral("ATTENZIONE: GLI ARCHIVI (quindi registrazioni contabili, fatture, conti, clienti, "
                                 "fornitori, ecc) VERRANNO ELIMINATI")))
        return;
    const auto scritto = platform::dialogs().input(
        QStringLiteral("SE SEI SICURO DI ELIMINARE LA DITTA IMPOSTANE QUI IL NOME E PREMI OK"), QString(), QString());
    if (!scritto || *scritto != nome)
        return;
    const Ditta d = Ditta::corrente(ge_);
    const Esito r = senzaArchivi([&] { return op_.elimina(d); });
    if (r.ok) {
        mostra(r.messaggio + LF + QStringLiteral(" ora il programma verra chiuso"));
        fineProgramma();
    } else {
        mostra(r.messaggio);
    }
}

void Utility::ModificaNome_Click() {
    const QString nuovo = DittaX_->text().trimmed();
    DittaX_->setText(nuovo);
    if (nuovo == ge_.DittaCorrente)
        return;
    const Ditta d = Ditta::corrente(ge_);
    if (const QString r = controllaNome(nuovo, d.dirLavoro); !r.isEmpty()) {
        mostra(r);
        DittaX_->setFocus();
        return;
    }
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
    if (r.ok)
        fineProgramma();
}

void Utility::ConfermaDuplicazioneDitta_Click() {
    const QString nuovo = DuplicaDitta_->text().trimmed();
    DuplicaDitta_->setText(nuovo);
    const Ditta d = Ditta::corrente(ge_);
    if (const QString r = controllaNome(nuovo, d.dirLavoro); !r.isEmpty()) {
        mostra(r);
        DuplicaDitta_->setFocus();
        return;
    }
    const QString logo = ge_.readinifile(QStringLiteral("config"), QStringLiteral("LogoOrdini"));
    if (logo.contains(QLatin1Char('\\')) || logo.contains(QLatin1Char('/')))
        if (!conferma(QStringLiteral("Il file dell' intestazione ditta per ordini ed altri documenti è ") + logo +
                      QStringLiteral(" : dopo la duplicazione ditta bisognerà impostarlo correttamente") + LF +
                      QStringLiteral("proseguo")))
            return;
    if (!conferma(QStringLiteral("CONFERMA DUPLICAZIONE DITTA ") + LF + QStringLiteral("da ") + ge_.DittaCorrente +
                  QStringLiteral(" a ") + nuovo))
        return;
    Esito r = senzaArchivi([&] { return op_.duplica(d, nuovo); });
    if (r.ok)
        ge_.ApreArchiviDitta();
    mostra(r.messaggio);
}

void Utility::Command1_Click() {
    if (NuovaPwd2_->text() != NuovaPwd_->text()) {
        mostra(QStringLiteral("reinserire password"));
        return;
    }
    const Ditta d = Ditta::corrente(ge_);
    const Esito r = senzaArchivi([&] { return op_.cambiaPassword(d, VecchiaPwd_->text(), NuovaPwd_->text()); });
    mostra(r.messaggio);
    if (r.ok) {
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

void Utility::cambiaIva(bool ordini) {
    try {
        auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
        const QString rifiuto = cambiaCodiceIva(*db, CodIvaVecchio_->text().trimmed(), CodIvaNuovo_->text().trimmed(),
                                                ordini);
        db->mClose();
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

void Utility::CommandCompattamento_Click() {
    const Ditta d = Ditta::corrente(ge_);
    if (!conferma(QStringLiteral("è consigliabile effettuare una copia dei seguenti files") + LF + d.contabilita + LF +
                  d.scadenzario + LF + QStringLiteral(" prima di eseguire il compattamento ") + LF +
                  QStringLiteral("(se il compattamento non venisse completato regolarmente i files si potranno "
                                 "recuperare)") +
                  LF + QStringLiteral("CONFERMA COMPATTAMENTO DATABASE DITTA ") + d.nome + QStringLiteral(" ?")))
        return;
    Esito r = senzaArchivi([&] { return op_.compatta(d, MEngine::sessionPassword()); });
    if (r.ok)
        ge_.ApreArchiviDitta();
    mostra(r.messaggio);
}

void Utility::Command2_Click() {
    mostra(op_.pulisceTemporanei().messaggio);
}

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
