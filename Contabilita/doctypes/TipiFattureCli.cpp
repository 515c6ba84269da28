/*
 * Shows and edits one document type at a time in a window built on FinestraArchivio. The
 * constructor lays out the pages, and from then on fields are reached by object name through
 * dati() and ricerca(). Some controls (the kind list, the layout list, the two print options)
 * stand in front of fields: user signals write the field, and mostraScheda goes the other way when
 * a record is shown. Before a save, confermaSalvataggio completes the typed values and puts them
 * through RegoleTipiDocumento; memorizzato then keeps the cash register program, a setting of the
 * workstation and not of the record. copiaDi_ holds the code of the type being duplicated, from
 * NuovoDaSdoppiamento_Click to dopoChiusura, and changes how the record is shown and captioned.
 */
#include "Contabilita/doctypes/TipiFattureCli.h"

#include "Contabilita/doctypes/ImpostazioniDocumenti.h"
#include "Contabilita/doctypes/Misuratore.h"
#include "Contabilita/doctypes/RegoleTipiDocumento.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/FileCartella.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/RsData/RsData.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace doctypes {

namespace {

using windows::campoDati;

// The look-up of CliFor before the type's side is known: a code no party bears, so it finds nothing.
const QString kNessunaParte = QStringLiteral("SELECT * FROM Fornitori WHERE Cod = 'ZWBRXFTRHT'");
// Shown by sceltaFile, whose test is "more than 250": a path of 250 characters passes, one of 251
// gets this text.
const QString kPercorsoLungo = QStringLiteral("il percorso è più lungo di 250 caratteri");

// The table, rights level and texts handed to the base window. prefisso ends with a space because
// captionScheda puts the code straight after it: "tipo documento " and "FT" give "tipo documento
// FT". The level 99 is the one mostraScheda, memorizzato and SfogliaProgramma_Click test before
// the cash register program may change.
windows::FinestraArchivio::Descrizione descrizioneTipi() {
    windows::FinestraArchivio::Descrizione d;
    d.finestra = QStringLiteral("TipiFattureCli");
    d.caption = QStringLiteral("Impostazione dei Tipi documento per Fatture, DDT e Movimentazione del magazzino");
    d.tabella = QStringLiteral("TipiFattureCli");
    d.diritti = 99;
    d.nuovo = QStringLiteral("nuovo tipo documento");
    d.prefisso = QStringLiteral("tipo documento ");
    d.descr1 = QStringLiteral("Descrizione");
    d.captionRt1 = QStringLiteral("Tipo Documento");
    d.help = true;
    return d;
}

// A search field that belongs to the record and takes just codes that exist. The options come by
// value, so forcing legato and ancheNonEsistente here overrides what the caller set for those two,
// keeps its other choices and leaves its own copy untouched. The name given is the one ricerca()
// looks for later.
Rt* ricercaLegata(QWidget* pagina, const char* nome, const QString& caption, const QString& sorgente,
                  shell::OpzioniRicerca o = {}) {
    o.legato = true;
    o.ancheNonEsistente = false;
    Rt* r = shell::nuovaRicerca(pagina, QString::fromLatin1(nome), caption, sorgente, o);
    r->setMaiuscolo(true);
    return r;
}

// Gives the box a caption and an object name but no layout: the caller must install one before
// adding fields.
QGroupBox* frame(QWidget* pagina, const char* nome, const QString& caption) {
    auto* f = new QGroupBox(caption, pagina);
    f->setObjectName(QString::fromLatin1(nome));
    return f;
}

// Wraps the text, so that a long explanation does not force the window to its full width.
QLabel* nota(QWidget* parent, const QString& testo) {
    auto* l = new QLabel(testo, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

// Tab 0 holds what does not depend on the open type; the pages of the type go into sstab2.
// Handlers connected while one page is built may use controls of a later one (the kind list on the
// first page refills modelli_, made on the second), which works because they run on user action or
// when a record is shown, after the whole constructor.
TipiFattureCli::TipiFattureCli(Globale& ge, QWidget* parent) : FinestraArchivio(ge, descrizioneTipi(), parent) {
    // Tab 0: the copy of a type, the designer and the company's settings.
    auto* sdoppia =
        shell::nuovoPulsante(this, QStringLiteral("NuovoDaSdoppiamento"), QStringLiteral("Nuovo &Da sdoppiamento"));
    auto* rigaCopia = new QHBoxLayout;
    rigaCopia->addStretch(1);
    rigaCopia->addWidget(sdoppia);
    pagina0()->addLayout(rigaCopia);
    connect(sdoppia, &QPushButton::clicked, this, &TipiFattureCli::NuovoDaSdoppiamento_Click);

    auto* modello = new QGroupBox(QStringLiteral("Modello di stampa dei documenti emessi"));
    modello->setObjectName(QStringLiteral("FrameModelloStampa"));
    auto* fostrig = shell::nuovoPulsante(modello, QStringLiteral("Fostrig"), QStringLiteral("&Fostrig"));
    auto* logoWiz = shell::nuovoPulsante(modello, QStringLiteral("LogoWiz"), QStringLiteral("LogoWiz"));
    connect(logoWiz, &QPushButton::clicked, this, [this] { ge_.ApreForm(QStringLiteral("LogoWiz"), 0, {}, 0); });
    auto* griglia = new QGridLayout(modello);
    griglia->addWidget(logoWiz, 0, 0);
    griglia->addWidget(nota(modello, QStringLiteral("i documenti vengono stampati su un modello standard con "
                                                    "l'intestazione della ditta creata con LogoWiz")),
                       0, 1);
    griglia->addWidget(fostrig, 1, 0);
    griglia->addWidget(nota(modello, QStringLiteral("oppure su un modello personalizzato creato con il programma "
                                                    "di disegno Fostrig")),
                       1, 1);
    griglia->setColumnStretch(1, 1);
    // The box was created without a parent; adding it to the page's layout gives it one, which
    // then owns and deletes it.
    pagina0()->addWidget(modello);
    connect(fostrig, &QPushButton::clicked, this, &TipiFattureCli::Fostrig_Click);

    // Created empty of values here: dopoCaricamento fills it.
    impostazioni_ = new FrameImpostazioni(ge_);
    pagina0()->addWidget(impostazioni_);
    pagina0()->addStretch(1);

    // Tab 1: the type, on four tabs.
    sstab2()->setTabCaption(0, QStringLiteral("dati generali"));
    costruisceGenerale(paginaDati());
    auto* stampa = new QWidget;
    sstab2()->addTab(stampa, QStringLiteral("Stampa dei documenti"));
    costruisceStampa(stampa);
    auto* magazzino = new QWidget;
    sstab2()->addTab(magazzino, QStringLiteral("Movimentazione magazzino"));
    costruisceMagazzino(magazzino);
    auto* misuratore = new QWidget;
    sstab2()->addTab(misuratore, QStringLiteral("Misuratore fiscale"));
    costruisceMisuratore(misuratore);
    setMinimumSize(760, 560);
}

// Builds the "dati generali" page. Two controls on it steer other pages: the kind decides which
// print layouts are offered, and CFP decides where CliFor searches.
void TipiFattureCli::costruisceGenerale(QWidget* pagina) {
    auto* layout = new QVBoxLayout(pagina);
    IDati* cod = campoDati(pagina, "cod", QStringLiteral("Tipo Documento"));
    // The widget is named "cod" while the table field is "Cod", so the field name is given
    // separately.
    cod->setNomeCampoField(QStringLiteral("Cod"));
    cod->setMaiuscolo(true);
    cod->setMaxLength(10);
    layout->addWidget(cod);
    layout->addWidget(campoDati(pagina, "Descrizione", QStringLiteral("Descrizione")));
    layout->addWidget(campoDati(pagina, "Tipo", QStringLiteral("Scritta che appare sul documento stampato")));
    auto* rigaTipo = new QHBoxLayout;
    auto* labelTipo = new QLabel(QStringLiteral("&Tipo"), pagina);
    tipoStampa_ = new QComboBox(pagina);
    tipoStampa_->setObjectName(QStringLiteral("ListaTipoStampa"));
    tipoStampa_->addItems(RegoleTipiDocumento::Tipi());
    labelTipo->setBuddy(tipoStampa_);
    // The record's kind lives in this hidden field; the list in front of it is only the means of
    // choosing. Code that needs the kind to be saved reads the field, so a change made to the list
    // by program has to be written here too.
    IDati* tipoStampa = campoDati(pagina, "TipoStampa", QString());
    tipoStampa->hide();
    rigaTipo->addWidget(labelTipo);
    rigaTipo->addWidget(tipoStampa_);
    rigaTipo->addStretch(1);
    layout->addLayout(rigaTipo);
    // The kind list writes the field, and the layouts offered follow the kind.
    connect(tipoStampa_, &QComboBox::activated, this, [this, tipoStampa] {
        // The activated signal comes from a choice by the user and not from setCurrentIndex.
        // mostraScheda can therefore position the list without passing here, and for that reason
        // writes the field and reloads the layouts itself.
        tipoStampa->setValue(tipoStampa_->currentText());
        CaricaModelli(tipoStampa_->currentText());
    });
    // The side 'P' is left out because CFP serves here to choose between customers and suppliers;
    // the accounts offered under Conto are the ones that carry 'P'.
    Rt* cfp = ricercaLegata(pagina, "CFP", QStringLiteral("Clienti/Fornitori"),
                            QStringLiteral("select * from CFP where cod<>'P'"));
    layout->addWidget(cfp);
    connect(cfp, &Rt::Trovato, this, &TipiFattureCli::seguiCFP);
    layout->addWidget(campoDati(pagina, "TipoDefault",
                                QStringLiteral("Seleziona automaticamente questo tipo all'apertura di 'Emissione "
                                               "Fatture ddt e registrazione movimenti magazzino'"),
                                16));

    auto* f1 = frame(pagina, "FrameFatture", QStringLiteral("Dati per tipi BOLLA, FATTURA, FATTACC, SCONTRINO"));
    auto* l1 = new QGridLayout(f1);
    l1->addWidget(campoDati(f1, "PrezziIvati", QStringLiteral("Fattura dettaglianti con Prezzi Ivati e scorporo"), 16),
                  0, 0);
    l1->addWidget(new QLabel(QStringLiteral("<-- solo per FATTURA, FATTACC e BOLLA"), f1), 0, 1);
    l1->addWidget(ricercaLegata(f1, "CodIva", QStringLiteral("Codice iva"),
                                QStringLiteral("select * from zCODICIIVA where percind=0")),
                  1, 0);
    // With this option the search button raises BinocoloClick, and the handler below opens the
    // chart of accounts for this field.
    shell::OpzioniRicerca binocolo;
    binocolo.eventoBinocolo = true;
    Rt* conto = ricercaLegata(f1, "Conto", QStringLiteral("Conto ricavi"),
                              QStringLiteral("SELECT * FROM zConti WHERE CFP='P'"), binocolo);
    l1->addWidget(conto, 2, 0);
    connect(conto, &Rt::BinocoloClick, this, [this, conto] { shell::FATT::ApreVisPdc(ge_, conto, true); });
    l1->addWidget(ricercaLegata(f1, "Riva", QStringLiteral("Registro iva"),
                                QStringLiteral("select * from registriiva where tipo='01'")),
                  3, 0);
    l1->addWidget(new QLabel(QStringLiteral("<-- solo per FATTURA e FATTACC"), f1), 3, 1);
    layout->addWidget(f1);

    auto* f2 = frame(pagina, "FrameBolle", QStringLiteral("Dati per per tipi BOLLA, FATTACC"));
    auto* l2 = new QGridLayout(f2);
    shell::OpzioniRicerca libero;
    // Made with nuovaRicerca directly, without the forced options of ricercaLegata, because it is
    // just a help to fill Aspetto: the description of the row found is copied there, and
    // mostraScheda empties the search when a record is shown.
    Rt* codAspetto = shell::nuovaRicerca(f2, QStringLiteral("CodAspetto"), QStringLiteral("Aspetto dei beni"),
                                         QStringLiteral("Aspetto"), libero);
    IDati* aspetto = campoDati(f2, "Aspetto", QString());
    connect(codAspetto, &Rt::Trovato, this,
            [codAspetto, aspetto] { aspetto->setValue(codAspetto->Descrizione()->text()); });
    l2->addWidget(codAspetto, 0, 0);
    l2->addWidget(aspetto, 0, 1);
    l2->addWidget(ricercaLegata(f2, "Porto", QStringLiteral("Porto"), QStringLiteral("Porto")), 1, 0);
    l2->addWidget(ricercaLegata(f2, "CodiceCausaleTrasporto", QStringLiteral("cod.caus.trasporto"),
                                QStringLiteral("CodiciCausaliTrasporto")),
                  2, 0);
    l2->addWidget(ricercaLegata(f2, "Trasporto", QStringLiteral("Trasporto a mezzo"), QStringLiteral("Trasporto")), 3,
                  0);
    l2->addWidget(campoDati(f2, "Fatturo", QStringLiteral("DDT da fatturare"), 16), 4, 0);
    l2->addWidget(campoDati(f2, "NDdt", QStringLiteral("scritta da inserire su fattura differita")), 5, 0);
    l2->addWidget(new QLabel(QStringLiteral("<-- solo per BOLLA"), f2), 5, 1);
    layout->addWidget(f2);
    layout->addStretch(1);
}

// Builds the print page: mail settings, details of the printout, and the choice between standard
// and custom layout. frameModello_ and frameLogo_ belong to that choice, and SettaModelloStampa
// shows one and hides the other.
void TipiFattureCli::costruisceStampa(QWidget* pagina) {
    auto* layout = new QVBoxLayout(pagina);
    auto* email = frame(pagina, "FrameEmail",
                        QStringLiteral("        Impostazioni per l'invio tramite email dei "
                                       "documenti"));
    auto* le = new QGridLayout(email);
    le->addWidget(campoDati(email, "OggettoEmail", QStringLiteral("Oggetto del messaggio")), 0, 0, 1, 3);
    IDati* testoEmail =
        campoDati(email, "FileTestoEmail", QStringLiteral("File contenente il testo del messaggio"), 17);
    auto* sfogliaTesto = shell::nuovoPulsante(email, QStringLiteral("SfogliaTestoEmail"), QStringLiteral("sfoglia"));
    auto* editor = shell::nuovoPulsante(email, QStringLiteral("ApriConEditor"), QStringLiteral("apri con notepad"));
    le->addWidget(testoEmail, 1, 0);
    le->addWidget(sfogliaTesto, 1, 1);
    le->addWidget(editor, 1, 2);
    le->setColumnStretch(0, 1);
    layout->addWidget(email);
    connect(sfogliaTesto, &QPushButton::clicked, this, &TipiFattureCli::SfogliaTestoEmail_Click);
    connect(editor, &QPushButton::clicked, this, &TipiFattureCli::ApriConEditor_Click);

    auto* varie = frame(pagina, "FrameVarie", QString());
    auto* lv = new QGridLayout(varie);
    lv->addWidget(campoDati(varie, "Copie", QStringLiteral("N.Copie da stampare"), 10), 0, 0);
    lv->addWidget(
        campoDati(varie, "NonRiempioDiZeri", QStringLiteral("Non riempio di zeri a sx il numero documento"), 16), 1, 0,
        1, 2);
    lv->addWidget(campoDati(varie, "NonStTipo",
                            QStringLiteral("Non stampo tipo/numero (es 01/1560) ma solo il numero documento (solo "
                                           "per ddt)"),
                            16),
                  2, 0, 1, 2);
    lv->addWidget(campoDati(varie, "Scritta1", QStringLiteral("scritte predefinite")), 3, 0);
    lv->addWidget(campoDati(varie, "Scritta2", QString()), 3, 1);
    lv->addWidget(
        nota(varie, QStringLiteral("campi personalizzabili da evidenziare nelle righe sulla stampa dei  ddt e "
                                   "fatture accompagnatorie")),
        4, 0, 1, 2);
    lv->addWidget(campoDati(varie, "Campo1", QStringLiteral("etichetta del Campo1")), 5, 0);
    lv->addWidget(campoDati(varie, "Campo2", QStringLiteral("etichetta del Campo2")), 5, 1);
    lv->addWidget(new QLabel(QStringLiteral("<-- solo per FATTURA, FATTACC e SCONTRINO"), varie), 6, 0, 1, 2);
    layout->addWidget(varie);

    auto* stampa = frame(pagina, "FrameStampa",
                         QStringLiteral("        Impostazioni per la stampa dei documenti di "
                                        "tipo BOLLA, FATTURA, FATACC, SCONTRINO"));
    auto* ls = new QVBoxLayout(stampa);
    optStandard_ = new QRadioButton(QStringLiteral("Modello stampa standard"), stampa);
    optStandard_->setObjectName(QStringLiteral("OptStandard"));
    optPersonal_ = new QRadioButton(QStringLiteral("Modello stampa personalizzato"), stampa);
    optPersonal_->setObjectName(QStringLiteral("OptPersonal"));
    // Hidden field that stores the choice of the two radio buttons: true for the custom layout.
    // The buttons exclude each other because they share the same parent.
    IDati* personal = campoDati(stampa, "TracciatoPersonal", QString(), 16);
    personal->hide();
    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(optStandard_);
    opzioni->addWidget(optPersonal_);
    opzioni->addStretch(1);
    ls->addLayout(opzioni);
    // The clicked signal is not raised by setChecked, so mostraScheda has to call
    // SettaModelloStampa itself after setting a button.
    connect(optStandard_, &QRadioButton::clicked, this, &TipiFattureCli::SettaModelloStampa);
    connect(optPersonal_, &QRadioButton::clicked, this, &TipiFattureCli::SettaModelloStampa);

    frameModello_ = new QWidget(stampa);
    frameModello_->setObjectName(QStringLiteral("FrameModello"));
    auto* lm = new QVBoxLayout(frameModello_);
    auto* notaModello = new QLabel(QStringLiteral("Selezionare un modello personalizzato:"), frameModello_);
    modelli_ = new QListWidget(frameModello_);
    modelli_->setObjectName(QStringLiteral("ListaModelli"));
    notaModello->setBuddy(modelli_);
    IDati* modulo = campoDati(frameModello_, "Modulo", QStringLiteral("Modulo"));
    modulo->setEnabled(false); // it follows the list
    // Unlike clicked or activated, this signal also comes when the program changes the current
    // row. Refilling the list therefore overwrites Modulo, and code that needs the stored name
    // must read it before calling CaricaModelli.
    connect(modelli_, &QListWidget::currentTextChanged, modulo, [modulo](const QString& t) { modulo->setValue(t); });
    lm->addWidget(notaModello);
    lm->addWidget(modelli_);
    lm->addWidget(modulo);
    ls->addWidget(frameModello_);

    frameLogo_ = new QWidget(stampa);
    frameLogo_->setObjectName(QStringLiteral("FrameLogo"));
    auto* ll = new QGridLayout(frameLogo_);
    IDati* logo =
        campoDati(frameLogo_, "Logo", QStringLiteral("Percorso immagine intestazione e logo dell'azienda"), 17);
    auto* sfogliaLogo = shell::nuovoPulsante(frameLogo_, QStringLiteral("SfogliaLogo"), QStringLiteral("sfoglia"));
    ll->addWidget(logo, 0, 0, 1, 2);
    ll->addWidget(sfogliaLogo, 0, 2);
    ll->addWidget(campoDati(frameLogo_, "xtar", QStringLiteral("allineamento x mm"), 5), 1, 0);
    ll->addWidget(campoDati(frameLogo_, "yTar", QStringLiteral("allineamento y mm"), 5), 1, 1);
    ll->addWidget(nota(frameLogo_, QStringLiteral("senza immagine il documento riporta i dati della ditta (ragione "
                                                  "sociale, indirizzo, partita IVA); l'intestazione grafica si crea "
                                                  "con LogoWiz")),
                  2, 0, 1, 3);
    ls->addWidget(frameLogo_);
    connect(sfogliaLogo, &QPushButton::clicked, this, &TipiFattureCli::SfogliaLogo_Click);
    layout->addWidget(stampa);
    layout->addStretch(1);
}

// Builds the warehouse page: the movement with its direction label, the data for unloading the
// bill of materials after a production load, and the cost option.
void TipiFattureCli::costruisceMagazzino(QWidget* pagina) {
    auto* layout = new QVBoxLayout(pagina);
    auto* f1 = frame(pagina, "FrameMagazzino",
                     QStringLiteral("Dati per tipi documento che devono movimentare il "
                                    "magazzino"));
    auto* l1 = new QVBoxLayout(f1);
    Rt* causale = ricercaLegata(f1, "CausaleMag", QStringLiteral("Causale movimentazione magazzino"),
                                QStringLiteral("CausaliMag"));
    l1->addWidget(causale);
    l1->addWidget(ricercaLegata(f1, "Mag", QStringLiteral("Magazzino da movimentare"), QStringLiteral("Magazzini")));
    direzione_ = new QLabel(f1);
    direzione_->setObjectName(QStringLiteral("LabelDirezione"));
    l1->addWidget(direzione_);
    connect(causale, &Rt::Trovato, this, &TipiFattureCli::seguiCausale);
    // Also on leaving the field, so that the label is brought up to date even when no row was
    // found, for instance after the code was deleted.
    connect(causale, &Rt::LostFocus, this, &TipiFattureCli::seguiCausale);
    layout->addWidget(f1);

    auto* f2 = frame(pagina, "FrameProduzione",
                     QStringLiteral("Dati per documenti di 'carico da produzione' per ottenere lo scarico distinta "
                                    "base automatico al momento del 'carico da produzione'"));
    auto* l2 = new QVBoxLayout(f2);
    shell::OpzioniRicerca parte;
    parte.eventoLibero = QStringLiteral("archivio clienti/fornitori");
    parte.descr1 = QStringLiteral("RagSoc1");
    // Starts with a source that finds nothing; seguiCFP replaces it once the side is known. The
    // free event set above is what makes the field raise EventoLibero, used to open the customer
    // or supplier archive.
    Rt* cliFor = ricercaLegata(f2, "CliFor", QStringLiteral("Codice fornitore interno per scarico automatico"),
                               kNessunaParte, parte);
    l2->addWidget(cliFor);
    // Its side comes from CFP: without one the user is sent to fill it first.
    connect(cliFor, &Rt::GotFocus, this, [this] {
        if (!ricerca("CFP")->Value().toString().isEmpty())
            return;
        platform::dialogs().message(QStringLiteral("impostare CLIENTI/FORNITORI (liguetta dati generali)"),
                                    ge_.captionPrincipale());
        // The tab is brought to the front first, so that the field about to take the focus is on
        // the visible page.
        sstab2()->setTab(0);
        ricerca("CFP")->setFocus();
    });
    connect(cliFor, &Rt::EventoLibero, this, [this](const QVariant& codice) {
        // Only the customer side opens Clienti; whatever else CFP holds leads to Fornitori.
        const bool clienti = ricerca("CFP")->Value().toString() == ledger::kLatoCliente;
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(
            ge_, clienti ? QStringLiteral("Clienti") : QStringLiteral("Fornitori"), codice.toString());
    });
    // Offers just the types that have a warehouse movement, since an unloading document without
    // one would move nothing. A null causalemag is left out as well, because in SQL its comparison
    // with '' is not true.
    l2->addWidget(ricercaLegata(f2, "TipoDocScaricoDB", QStringLiteral("Tipo documento per Scarico distinta base"),
                                QStringLiteral("select * from tipifatturecli where causalemag<>''")));
    layout->addWidget(f2);

    auto* f3 = frame(pagina, "FrameCarico",
                     QStringLiteral("Dati per documenti con 'causale movimentazione' di tipo "
                                    "'Carico'"));
    (new QVBoxLayout(f3))
        ->addWidget(
            campoDati(f3, "NoCosti", QStringLiteral("Non infuisce nella valorizzazione a costo ultimo o medio"), 16));
    layout->addWidget(f3);
    layout->addStretch(1);
}

// Builds the cash register page. It mixes two kinds of data: the program to run belongs to this
// workstation, while the receipts folder, the register type and the options below it are fields of
// the document type.
void TipiFattureCli::costruisceMisuratore(QWidget* pagina) {
    auto* layout = new QVBoxLayout(pagina);
    auto* f = frame(pagina, "FrameMisuratore", QString());
    auto* lf = new QGridLayout(f);
    auto* labelProg = new QLabel(QStringLiteral("&Programma da eseguire (impostazione di questa postazione)"), f);
    // A plain line edit instead of a campoDati field, so it takes no part in the record:
    // mostraScheda fills it through ProgrammaMisuratore and memorizzato writes it back after the
    // save.
    mfProg_ = new QLineEdit(f);
    mfProg_->setObjectName(QStringLiteral("mfProg"));
    labelProg->setBuddy(mfProg_);
    auto* sfogliaProg = shell::nuovoPulsante(f, QStringLiteral("SfogliaProgramma"), QStringLiteral("sfoglia"));
    lf->addWidget(labelProg, 0, 0, 1, 2);
    lf->addWidget(mfProg_, 1, 0);
    lf->addWidget(sfogliaProg, 1, 1);
    IDati* cartella = campoDati(f, "mfCart", QStringLiteral("Cartella dove salvare scontrini"), 17);
    auto* sfogliaCartella = shell::nuovoPulsante(f, QStringLiteral("SfogliaCartella"), QStringLiteral("sfoglia"));
    lf->addWidget(cartella, 2, 0);
    lf->addWidget(sfogliaCartella, 2, 1);
    lf->addWidget(ricercaLegata(f, "mfTipo", QStringLiteral("Misuratore fiscale tipo"), QStringLiteral("mf")), 3, 0);
    lf->addWidget(campoDati(f, "mfCodFisc", QStringLiteral("Chiedo codice fiscale ad ogni emissione documento"), 16), 4,
                  0);
    lf->addWidget(campoDati(f, "mfDettaglio", QStringLiteral("Invio al misuratore il dettaglio"), 16), 5, 0);
    lf->addWidget(campoDati(f, "MfRep", QStringLiteral("Reparto")), 6, 0);
    lf->setColumnStretch(0, 1);
    layout->addWidget(f);
    layout->addStretch(1);
    connect(sfogliaProg, &QPushButton::clicked, this, &TipiFattureCli::SfogliaProgramma_Click);
    connect(sfogliaCartella, &QPushButton::clicked, this, &TipiFattureCli::SfogliaCartella_Click);
}

// confermaSalvataggio casts the rules to RegoleTipiDocumento without a check, so the object made
// here must be of that class or one derived from it.
std::unique_ptr<windows::RegoleCodici> TipiFattureCli::creaRegole(Mdb& db) {
    return std::make_unique<RegoleTipiDocumento>(ge_, db);
}

// The settings are the company's and not those of a type, so the code received is ignored.
void TipiFattureCli::dopoCaricamento(const QString&) {
    impostazioni_->Carica();
}

// Looks among the pages of sstab2 by exact, case-sensitive name: "yTar" is found, "ytar" is not.
// An unknown name gives null, and the callers use the result at once, so renaming a field means
// changing its dati() calls too.
IDati* TipiFattureCli::dati(const char* nome) const {
    return sstab2()->findChild<IDati*>(QLatin1String(nome));
}

// Same rule as dati(), for the search fields: the name must match the one used when the page was
// built.
Rt* TipiFattureCli::ricerca(const char* nome) const {
    return sstab2()->findChild<Rt*>(QLatin1String(nome));
}

// Points CliFor at the archive of the side chosen in CFP. An empty or different side falls back to
// kNessunaParte, so a code cannot be matched against the wrong archive. Runs when CFP finds a row
// and when a record is shown.
void TipiFattureCli::seguiCFP() {
    const QString cfp = ricerca("CFP")->Value().toString();
    Rt* cliFor = ricerca("CliFor");
    cliFor->setRecordSource(cfp == ledger::kLatoCliente     ? QStringLiteral("ZCLIENTI")
                            : cfp == ledger::kLatoFornitore ? QStringLiteral("ZFORNITORI")
                                                            : kNessunaParte);
    cliFor->setValue(cliFor->Value()); // described from its new source
}

// Tells the user which way the chosen movement changes the stock. The label is cleared first, so
// an empty code leaves it blank; otherwise CS is read from CausaliMag, where kCarico means an
// increase and another value is shown as a decrease.
void TipiFattureCli::seguiCausale() {
    direzione_->clear();
    Rt* causale = ricerca("CausaleMag");
    const QString codice = causale->Value().toString();
    if (codice.isEmpty())
        return;
    const QString cs =
        ge_.RicTabN(*dbDitta(), QStringLiteral("CausaliMag"), QStringLiteral("Cod"), codice, QStringLiteral("CS"))
            .toString();
    direzione_->setText(cs == ledger::kCarico ? QStringLiteral("CARICO (aumenta la giacenza di magazzino)")
                                              : QStringLiteral("SCARICO (diminuisce la giacenza di magazzino)"));
}

// Aligns the controls that do not follow their fields by themselves with the record just shown.
// The order matters in two places: the kind must be settled before its layouts are loaded, and the
// stored layout must be read before the list is refilled.
void TipiFattureCli::mostraScheda() {
    seguiCFP();
    ricerca("CodAspetto")->setValue(QString());
    // The kind changes only on a new type; a new one starts with the kind the list shows.
    IDati* tipoStampa = dati("TipoStampa");
    // A copy is a new record too, but it keeps the kind of its source, so the list stays locked as
    // it does for an existing type.
    const bool nuovo = nuovoRecord() && copiaDi_.isEmpty();
    tipoStampa_->setEnabled(nuovo);
    // Three cases: a known kind is selected; an unknown or empty one on a new type becomes the
    // first of the list; on an existing type or a copy nothing is selected. With index -1 the
    // field is not rewritten, here or in confermaSalvataggio, so a stored kind missing from the
    // list is not replaced by another.
    const int i = tipoStampa_->findText(tipoStampa->Value().toString(), Qt::MatchExactly);
    if (i >= 0)
        tipoStampa_->setCurrentIndex(i);
    else if (nuovo)
        tipoStampa_->setCurrentIndex(0);
    else
        tipoStampa_->setCurrentIndex(-1);
    if (tipoStampa_->currentIndex() >= 0)
        tipoStampa->setValue(tipoStampa_->currentText());
    // Kept aside because CaricaModelli selects the first layout and so overwrites Modulo. With "B"
    // stored and layouts A and B, the field passes through "A" and returns to "B" when the row is
    // selected again below.
    const QString modulo = dati("Modulo")->Value().toString();
    CaricaModelli(tipoStampa->Value().toString());
    if (const auto trovati = modelli_->findItems(modulo, Qt::MatchExactly); !trovati.isEmpty())
        modelli_->setCurrentItem(trovati.first());
    const bool personal = dati("TracciatoPersonal")->Value().toBool();
    (personal ? optPersonal_ : optStandard_)->setChecked(true);
    SettaModelloStampa();
    seguiCausale();
    // For a copy the line is left alone: it still shows the program of the source type, opened
    // just before, and saving writes that program under the new code.
    if (copiaDi_.isEmpty())
        mfProg_->setText(nuovoRecord() ? QString()
                                       : ProgrammaMisuratore(ge_, windows::RegoleCodici::codiceDi(memorizzata())));
    mfProg_->setEnabled(ge_.Diritti >= 99);
}

// The copy is tested first because it also counts as a new record and would otherwise get the
// generic caption. For an existing type the values come from the form, so code "FT" and
// description "Fattura" give "tipo documento FT Fattura".
QString TipiFattureCli::captionScheda() const {
    if (!copiaDi_.isEmpty())
        return QStringLiteral("nuovo da sdoppiamento ") + copiaDi_;
    if (nuovoRecord())
        return descrizione().nuovo;
    const windows::Scheda s = digitata();
    return descrizione().prefisso + windows::RegoleCodici::codiceDi(s) + u' ' +
           s.value(QStringLiteral("Descrizione")).toString();
}

// Duplicates the type selected in the search: it is opened like a normal record, then turned into
// a copy. With no selection nothing happens.
void TipiFattureCli::NuovoDaSdoppiamento_Click() {
    const QString sorgente = rt1()->Value().toString();
    if (sorgente.isEmpty())
        return;
    // The opening may fail, in which case no record is open and there is nothing to copy.
    Apri_Click();
    if (!schedaAperta())
        return;
    // Must be set after the source is open and before ApreCopia, because mostraScheda and
    // captionScheda tell a copy from an ordinary new type by this value.
    copiaDi_ = windows::RegoleCodici::codiceDi(memorizzata());
    ApreCopia();
}

// Offers the layouts made for a kind and selects the first. A file that cannot be read is reported
// with its own message, but does not keep the others from being listed.
void TipiFattureCli::CaricaModelli(const QString& tipoStampa) {
    modelli_->clear();
    QStringList errori;
    modelli_->addItems(Modelli(ge_.DirIni + QStringLiteral("/Ini"), tipoStampa, &errori));
    for (const QString& e : errori)
        platform::dialogs().message(e, ge_.captionPrincipale());
    // Selecting a row writes Modulo through the list's signal. With no layouts there is no row to
    // do so, and the field is emptied explicitly so as not to keep a layout of another kind.
    if (modelli_->count() > 0)
        modelli_->setCurrentRow(0);
    else
        dati("Modulo")->setValue(QString());
}

// Finds the layouts of a kind by opening the .mod files of the folder: the first value on the
// first line names the kind. A file Doc1.mod starting with the line "FATTURA",1 is returned as
// Doc1 when FATTURA is asked for. errori may be null, and then unreadable files are skipped
// silently.
QStringList TipiFattureCli::Modelli(const QString& cartellaIni, const QString& tipoStampa, QStringList* errori) {
    QStringList nomi;
    const QDir cartella(platform::findPath(cartellaIni));
    QStringList files = platform::listFiles(cartella.path(), {QStringLiteral("*.mod")});
    // The order counts, since CaricaModelli takes the first name as the default.
    files.sort(Qt::CaseInsensitive);
    for (const QString& nome : files) {
        const platform::FileRead f = platform::readFile(cartella.filePath(nome), platform::cap::Layout);
        QString primo;
        if (f.ok()) {
            // Takes the text before the first comma; trimming also removes the carriage return of
            // a Windows line ending. The quotes are removed below only when they stand at both
            // ends, and the size test keeps a lone quote from being taken for a pair.
            primo = QString::fromLatin1(f.bytes.left(f.bytes.indexOf('\n'))).trimmed().section(u',', 0, 0).trimmed();
            if (primo.startsWith(u'"') && primo.endsWith(u'"') && primo.size() >= 2)
                primo = primo.mid(1, primo.size() - 2);
        } else if (errori) {
            *errori << QStringLiteral("impossibile leggere file .Mod\n") + f.error;
        }
        // The comparison is case-sensitive, unlike the search for the extension: Doc1.MOD also
        // gives Doc1, but a kind written "fattura" does not match FATTURA.
        if (primo == tipoStampa)
            nomi << nome.left(int(nome.indexOf(QLatin1String(".mod"), 0, Qt::CaseInsensitive)));
    }
    return nomi;
}

// Carries the radio buttons over to the page and to the stored field together, so that what is
// visible and what is saved agree. If the custom button is not checked, the layout counts as
// standard.
void TipiFattureCli::SettaModelloStampa() {
    const bool personal = optPersonal_->isChecked();
    frameModello_->setVisible(personal);
    frameLogo_->setVisible(!personal);
    dati("TracciatoPersonal")->setValue(personal);
}

// Completes the form, checks it and asks for consent; false stops the save. The two records
// received are not used, because the lines below change the fields and the check must see the
// result, hence the fresh call to digitata().
bool TipiFattureCli::confermaSalvataggio(const windows::Scheda&, const windows::Scheda&) {
    if (tipoStampa_->currentIndex() >= 0)
        dati("TipoStampa")->setValue(tipoStampa_->currentText());
    // An empty or blank title gets the default one of the kind. It is read after the kind has been
    // written, so the two match; for MOVIMENTO the default is empty and the title stays so.
    IDati* titolo = dati("Tipo");
    if (titolo->Value().toString().trimmed().isEmpty())
        titolo->setValue(RegoleTipiDocumento::TitoloPredefinito(dati("TipoStampa")->Value().toString()));
    // Valid because creaRegole makes the rules object of this window.
    auto& regole = static_cast<RegoleTipiDocumento&>(this->regole());
    const RegoleTipiDocumento::Verifica v = regole.verifica(digitata());
    // Warnings come before the refusal is looked at, so the user sees those met on the way even
    // when the save then stops.
    for (const QString& avviso : v.avvisi)
        mostra(avviso);
    if (v.rifiuto) {
        mostra(v.rifiuto->messaggio);
        if (v.schedaGenerale)
            sstab2()->setTab(0);
        // Without a matching field the focus stays where it is.
        if (QWidget* f = campo(v.campo))
            f->setFocus();
        return false;
    }
    // Anything but an explicit Yes, closing the question included, counts as a no.
    if (v.chiediCopie &&
        platform::dialogs().message(QStringLiteral("non è stato inserito il n.copie dastampare\nproseguo ugualmente"),
                                    ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None,
                                    1) != platform::Answer::Yes)
        return false;
    // The paths inside the company folder are kept by their name alone.
    for (const char* nome : {"Logo", "FileTestoEmail"}) {
        // Done after the checks and questions, so a save that is refused leaves the paths as the
        // user typed them.
        IDati* f = dati(nome);
        f->setValue(ge_.ToglieDirDitta(f->Value().toString()));
    }
    return true;
}

// Stores the workstation's program for the type once the record is saved, then lets the base
// window finish. Below level 99 the setting is not touched, in line with the disabled field.
void TipiFattureCli::memorizzato(const windows::Scheda& prima, const windows::Scheda& salvata) {
    const QString codice = windows::RegoleCodici::codiceDi(salvata);
    if (ge_.Diritti >= 99) {
        const QString vecchio = windows::RegoleCodici::codiceDi(prima);
        // The setting is kept by type code, so a renamed type would leave its old entry behind:
        // from FT to FA, FT is emptied and FA gets the program. A change of case alone is not a
        // renaming, and an empty earlier code has nothing to clear.
        if (!vecchio.isEmpty() && vecchio.compare(codice, Qt::CaseInsensitive) != 0)
            ImpostaProgrammaMisuratore(ge_, vecchio, QString());
        ImpostaProgrammaMisuratore(ge_, codice, mfProg_->text());
    }
    FinestraArchivio::memorizzato(prima, salvata);
}

void TipiFattureCli::dopoChiusura() {
    // Otherwise the next record opened would still be treated as a copy: locked kind, wrong
    // caption and the previous type's program left in place.
    copiaDi_.clear();
}

// ---- browse buttons

std::optional<QString> TipiFattureCli::sceltaFile(const platform::FileRequest& r) {
    // Cancelling and an empty choice both return no value, as does a path that is too long after
    // its message, so the callers have a single case in which to leave their field unchanged.
    const std::optional<QString> scelto = platform::dialogs().openFile(r);
    if (!scelto || scelto->isEmpty())
        return {};
    if (scelto->size() > 250) {
        mostra(kPercorsoLungo);
        return {};
    }
    return scelto;
}

// Lets the user choose a file for a field that stores names inside the company folder. The field
// changes at the very end, so a cancelled choice or a refused copy leaves the earlier value.
void TipiFattureCli::sfoglia(IDati* campo, const QString& filtro) {
    const QString attuale = campo->Value().toString();
    platform::FileRequest r;
    r.filter = filtro;
    r.folder = ge_.DirDitta;
    if (!attuale.isEmpty()) {
        r.fileName = attuale;
        if (!attuale.contains(ge_.DirDitta, Qt::CaseInsensitive))
            r.folder = QFileInfo(attuale).absolutePath();
    }
    const auto scelto = sceltaFile(r);
    if (!scelto)
        return;
    // The prints read these files by name from the company folder only: a file chosen elsewhere is copied there.
    const shell::FileCopiato c = shell::CopiaNellaCartella(ge_.DirDitta, *scelto, [this](const QString& domanda) {
        return platform::dialogs().message(domanda, ge_.captionPrincipale(), platform::Buttons::YesNo) ==
               platform::Answer::Yes;
    });
    // A refusal can be present with an empty text: the copy did not take place but there is
    // nothing to tell the user. Both forms stop here; the one with a text is shown first.
    if (c.rifiuto) {
        if (!c.rifiuto->isEmpty())
            mostra(*c.rifiuto);
        return;
    }
    // The name given back by the copy is stored, not the path chosen, as the file may have come
    // from another folder.
    campo->setValue(c.nome);
}

void TipiFattureCli::SfogliaLogo_Click() {
    sfoglia(dati("Logo"), QStringLiteral("Immagini supportate (jpg,bmp,gif) (*.gif *.jpg *.bmp)"));
}

void TipiFattureCli::SfogliaTestoEmail_Click() {
    sfoglia(dati("FileTestoEmail"), QStringLiteral("Files supportati (txt) (*.txt)"));
}

void TipiFattureCli::SfogliaProgramma_Click() {
    // mostraScheda disables the line but not this button, so the rights are checked here as well.
    if (ge_.Diritti < 99)
        return;
    platform::FileRequest r;
    r.filter = QStringLiteral("file supportati (*.*) (*)");
    // Starts from the folder of the current program, or from the user's home when there is none.
    // Unlike sfoglia, the chosen file is not copied and its full path is kept; it is stored when
    // the type is saved.
    r.folder = mfProg_->text().isEmpty() ? QDir::homePath() : QFileInfo(mfProg_->text()).absolutePath();
    r.fileName = mfProg_->text();
    if (const auto scelto = sceltaFile(r))
        mfProg_->setText(*scelto);
}

void TipiFattureCli::SfogliaCartella_Click() {
    IDati* f = dati("mfCart");
    QString cartella = f->Value().toString();
    // Removes trailing separators of either style, however many, before the folder is passed to
    // the dialog: "D:\Scontrini\\" becomes "D:\Scontrini".
    while (cartella.endsWith(u'/') || cartella.endsWith(u'\\'))
        cartella.chop(1);
    const QString scelta = ge_.SfogliaCartelle(cartella, QStringLiteral("Seleziona una cartella:"));
    // An empty answer means no folder was chosen, and the field keeps its value.
    if (!scelta.isEmpty())
        f->setValue(scelta);
}

// Works on the value in the form, so a file just typed or chosen can be opened before the type is
// saved.
void TipiFattureCli::ApriConEditor_Click() {
    const QString file = dati("FileTestoEmail")->Value().toString();
    if (file.trimmed().isEmpty())
        return;
    // The typed text is not opened directly: FileTestoEmail either refuses it with a reason or
    // gives the path to use, and that path is what goes to the editor.
    const items::FileDaAprire testo = FileTestoEmail(ge_.DirDitta, file);
    if (!testo.rifiuto.isEmpty()) {
        mostra(testo.rifiuto);
        return;
    }
    ge_.OpenFileForModify(this, testo.percorso);
}

// Opens the help page of the design program, if there is one, and then starts the program itself.
// A missing page is passed over without a message, since the program can be used without it.
void TipiFattureCli::Fostrig_Click() {
    const QString aiuto = ge_.DirIni + QStringLiteral("/fostrig.HTM");
    if (QFile::exists(platform::findPath(aiuto)))
        ge_.OpenFileForModify(this, aiuto);
    const QString programma = QCoreApplication::applicationDirPath() + QStringLiteral("/Fostrig");
    QProcess p;
    p.setProgram(programma);
    qint64 pid = 0;
    // Started detached, so the designer lives on after this function and the window are gone. A
    // failure to start is shown with the error number, its text and the path tried.
    if (!p.startDetached(&pid))
        mostra(QString::number(int(p.error())) + u'\n' + p.errorString() + u'\n' + programma);
}

} // namespace doctypes
