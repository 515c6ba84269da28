/*
 * Runs the customer and the supplier master window with one class, in which parte_ picks the
 * table, the captions, the pages and the checks. The constructor builds the pages; a record put on
 * screen then goes through mostraScheda, which fills in proposals for a new row, binds the scan
 * control and loads the delivery destinations into righe_. Destinations are edited in memory and
 * pass to the rules object in confermaSalvataggio, together with the record's own save. Browsing
 * chains a save, a search for the neighbouring code and a reopening, while scorrimento_ tells
 * memorizzato that this is under way.
 */
#include "Contabilita/parties/CliFor.h"

#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/InterlocutoreFinestra.h"
#include "Contabilita/ledger/SaldoConto.h"
#include "Contabilita/parties/Banche.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvScanCtrl/QvScanCtrl.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/RsData/RsData.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace parties {

using shell::nuovoPulsante;

namespace {

const QString kTainte = QStringLiteral("tainte");
const QString kCod = QStringLiteral("Cod");

// The window name doubles as the table name, so changing d.finestra would also point the records
// at another table.
windows::FinestraArchivio::Descrizione descrizioneCliFor(bool clienti) {
    windows::FinestraArchivio::Descrizione d;
    d.finestra = clienti ? QStringLiteral("Clienti") : QStringLiteral("Fornitori");
    d.caption = clienti ? QStringLiteral("Archivio Clienti") : QStringLiteral("Archivio Fornitori");
    d.tabella = d.finestra;
    d.diritti = clienti ? 30 : 0;
    d.nuovo = clienti ? QStringLiteral("nuovo cliente") : QStringLiteral("nuovo fornitore");
    d.prefisso = clienti ? QStringLiteral("cliente ") : QStringLiteral("fornitore ");
    d.descr1 = QStringLiteral("RAGSOC1");
    d.descr2 = QStringLiteral("RAGSOC2");
    d.sorgenteRt1 = clienti ? QStringLiteral("ZClienti") : QStringLiteral("zfornitori");
    return d;
}

// A bound look-up field; its "..." button, when `suggerimento` names one, opens that master window on the code typed.
Rt* ricerca(QWidget* pagina, const char* nome, const QString& caption, const QString& sorgente, const QString& descr,
            const QString& suggerimento) {
    return shell::nuovaRicerca(pagina, QString::fromLatin1(nome), caption, sorgente,
                               {.descr1 = descr, .adattaColonne = true, .eventoLibero = suggerimento, .legato = true});
}

// Sets the fields side by side in equal shares. They become children of the row's own widget: a
// recursive findChild from the page still reaches them, while a search from the returned widget
// sees this row alone, which costruiscePagamentoBanca relies on.
QWidget* riga(QWidget* pagina, std::initializer_list<QWidget*> campi) {
    auto* w = new QWidget(pagina);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : campi) {
        c->setParent(w);
        l->addWidget(c, 1);
    }
    return w;
}

// The order counts: costruisceDestinazioni captions and places these by index, with 0 and 1 for
// the name, 2 for the street, and 3 to 5 sharing one line.
const char* const kDestinazione[] = {"RagSoc1Dest", "RagSoc2Dest",  "IndirizzoDest",
                                     "CapDest",     "LocalitaDest", "ProvDest"};
// Same order as the valori arrays in GrigliaRighe_Trovato and ConfermaRiga_Click, seven entries in
// each. A name moved here has to be moved there too, or a value would land in another field. The
// _R ending keeps these apart from the default destination's fields, which sit on the same page.
const char* const kCampiRiga[] = {"RagSoc1Dest_R",  "RagSoc2Dest_R", "IndirizzoDest_R", "CapDest_R",
                                  "LocalitaDest_R", "ProvDest_R",    "CodDest"};

} // namespace

// Tabs follow the order of the calls: record data, invoice data for customers alone, delivery,
// orders, contacts. The look-ups are connected at the end because that loop finds only the fields
// that exist by then.
CliFor::CliFor(Globale& ge, bool clienti, QWidget* parent)
    : FinestraArchivio(ge, descrizioneCliFor(clienti), parent), parte_{clienti} {
    pagina0()->addWidget(costruisceFunzioni());
    pagina0()->addStretch(1);

    QvTab* tab2 = sstab2();
    tab2->setTabText(0, QStringLiteral("dati anagrafici"));
    costruisceAnagrafici(paginaDati());

    // The page is created without a parent; addTab hands it to the tab widget, which owns it from
    // then on.
    auto pagina = [&](const QString& caption) {
        auto* p = new QWidget;
        tab2->addTab(p, caption);
        return p;
    };
    // The fields of this page do not exist in the supplier window, so code that touches one of
    // them, such as Prezzi123 in mostraScheda, has to test parte_.clienti first.
    if (clienti) {
        QWidget* fatture = pagina(QStringLiteral("dati x fatture"));
        auto* l = new QVBoxLayout(fatture);
        l->addWidget(windows::campoDati(fatture, "Fido", QStringLiteral("Fido"), 2));
        auto* riba = new QGroupBox(QStringLiteral("Spese incasso/riba da addebitare in fattura"), fatture);
        Rt* spRiba = ricerca(riba, "SpRiBa", QStringLiteral("Codice"), QStringLiteral("zcodiciriga"),
                             QStringLiteral("Descrizione"), QStringLiteral("Prodotti"));
        (new QVBoxLayout(riba))->addWidget(spRiba);
        l->addWidget(riba);
        auto* scritte = new QGroupBox(QStringLiteral("Scritte predefinite per fattura"), fatture);
        auto* ls = new QVBoxLayout(scritte);
        ls->addWidget(windows::campoDati(scritte, "VarieFat1", QString()));
        ls->addWidget(windows::campoDati(scritte, "VarieFat2", QString()));
        l->addWidget(scritte);
        l->addWidget(ricerca(fatture, "EsenzioneIva", QStringLiteral("Codice esenzione iva"),
                             QStringLiteral("CODICIIVA"), QStringLiteral("Descrizione"),
                             QStringLiteral("archivio codici iva")));
        IDati* prezzi =
            windows::campoDati(fatture, "Prezzi123", QStringLiteral("Prezzo listino 1,2,3,4(c.iva),5(%su costo)"), 10);
        l->addWidget(prezzi);
        // Connected here, where the field is sure to exist, so the handler fetches it without
        // testing for it.
        connect(prezzi, &IDati::LostFocus, this, &CliFor::Prezzi123_LostFocus);
        l->addWidget(ricerca(fatture, "Listino", QStringLiteral("Listino"), QStringLiteral("listini"),
                             QStringLiteral("Descrizione"), QString()));
        l->addWidget(riga(fatture, {windows::campoDati(fatture, "Sc1", QStringLiteral("sc%"), 5),
                                    windows::campoDati(fatture, "Sc2", QString(), 5),
                                    windows::campoDati(fatture, "Sc3", QString(), 5)}));
        l->addWidget(windows::campoDati(fatture, "ScCassa", QStringLiteral("Sconto finale per fatture"), 5));
        l->addWidget(windows::campoDati(fatture, "EscludoFatAuto",
                                        QStringLiteral("Escludo i ddt del cliente dalla fatturazione automatica"), 16));
        l->addWidget(windows::campoDati(fatture, "RaggrRigheDdt",
                                        QStringLiteral("Raggruppo Righe Ddt in fatturazione automatica"), 16));
        l->addWidget(ricerca(fatture, "Agente", QStringLiteral("Agente"), QStringLiteral("agenti"),
                             QStringLiteral("Nome"), QString()));
        l->addWidget(windows::campoDati(
            fatture, "EP", QStringLiteral("Fatture in sospensione iva (iva ad esigibilità differita)"), 16));
        l->addWidget(windows::campoDati(fatture, "CodForn", QStringLiteral("codice fornitore per fileconad")));
        l->addWidget(ricerca(fatture, "Ritenuta", QStringLiteral("Cliente soggetto a ritenuta (es. 4%su appalti)"),
                             QStringLiteral("RITENUTE"), QStringLiteral("Descrizione"), QString()));
        l->addStretch(1);
    }
    costruisceDestinazioni(pagina(clienti ? QStringLiteral("destinaz.merce") : QStringLiteral("dati per ddt")));

    QWidget* ordini = pagina(QStringLiteral("dati per ordini"));
    auto* lo = new QVBoxLayout(ordini);
    auto* scritteOrd = new QGroupBox(QStringLiteral("Scritte predefinite per ordini"), ordini);
    auto* lso = new QVBoxLayout(scritteOrd);
    lso->addWidget(windows::campoDati(scritteOrd, "NoteIntestazioneOrd", QStringLiteral("Note Intestazione"), 14));
    lso->addWidget(windows::campoDati(scritteOrd, "ConsegnaOrd", QStringLiteral("consegna/note"), 14));
    lso->addWidget(windows::campoDati(scritteOrd, "AttenzOrd", QStringLiteral("All'attenzione di")));
    lo->addWidget(scritteOrd);
    lo->addStretch(1);

    QWidget* contatti = pagina(QStringLiteral("contatti"));
    auto* lc = new QGridLayout(contatti);
    lc->addWidget(windows::campoDati(contatti, "EMail", QStringLiteral("EMail")), 0, 0);
    auto* email = new QGroupBox(contatti);
    email->setObjectName(QStringLiteral("FrameEmail"));
    auto* invia = nuovoPulsante(email, "InviaEmail", QStringLiteral("      Invia email"));
    outlock_ = new QRadioButton(QStringLiteral("Outlock"), email);
    outlock_->setObjectName(QStringLiteral("OutlockX"));
    semplice_ = new QRadioButton(QStringLiteral("Semplice"), email);
    semplice_->setObjectName(QStringLiteral("Semplice"));
    // Both radio buttons have the group box as parent, so Qt keeps them exclusive and
    // InviaEmail_Click needs to ask only the first.
    outlock_->setChecked(true);
    auto* le = new QHBoxLayout(email);
    le->addWidget(invia);
    le->addWidget(outlock_);
    le->addWidget(semplice_);
    lc->addWidget(email, 0, 1);
    connect(invia, &QPushButton::clicked, this, &CliFor::InviaEmail_Click);
    int r = 0;
    for (const auto& [nome, caption] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Telefono1", "telefono1"}, {"Telefono2", "telefono2"}, {"Fax", "Fax"}, {"Internet", "Sito web"}}) {
        // Two fields to a line, from grid row 1 on, since row 0 holds the e-mail. Fax has r = 2
        // and goes to row 2, column 0; the web site has r = 3 and goes to row 2, column 1.
        lc->addWidget(windows::campoDati(contatti, nome, QString::fromUtf8(caption)), r / 2 + 1, r % 2);
        ++r;
    }
    auto* persone = new QGroupBox(QStringLiteral("contatti"), contatti);
    auto* lp = new QGridLayout(persone);
    lp->addWidget(windows::campoDati(persone, "Contatto1", QStringLiteral("nome")), 0, 0);
    lp->addWidget(windows::campoDati(persone, "TelContatto1", QStringLiteral("telefono")), 0, 1);
    lp->addWidget(windows::campoDati(persone, "EmailContatto1", QStringLiteral("email")), 0, 2);
    lp->addWidget(windows::campoDati(persone, "Contatto2", QStringLiteral("nome")), 1, 0);
    lp->addWidget(windows::campoDati(persone, "TelContatto2", QStringLiteral("telefono")), 1, 1);
    lp->addWidget(windows::campoDati(persone, "EmailContatto2", QStringLiteral("email")), 1, 2);
    // Rows 1 and 2 are taken by the loop above, so this box starts at row 3 and spans both
    // columns.
    lc->addWidget(persone, 3, 0, 1, 2);
    lc->addWidget(windows::campoDati(contatti, "Note", QStringLiteral("Note"), 14), 4, 0, 1, 2);
    lc->setRowStretch(5, 1);

    // Goes through the look-ups of the whole tab control in one pass. One added to a page later
    // than this point would not open its master window.
    for (Rt* f : sstab2()->findChildren<Rt*>())
        if (!f->GeneraEventoLibero().isEmpty())
            connect(f, &Rt::EventoLibero, this, [this, f](const QVariant& v) {
                // The source names what the look-up lists, which is not always the archive to
                // open. A text that starts with "select" opens Conti, zpagamento opens
                // CodiciPagamento and zcodiciriga opens CodiciRiga, while another name such as
                // CODICIIVA goes through as it is. Since a query is taken to be about accounts, a
                // look-up with a query on something else needs a case of its own before this one.
                QString tabella = f->RecordSource();
                if (tabella.startsWith(QLatin1String("select"), Qt::CaseInsensitive))
                    tabella = QStringLiteral("Conti");
                else if (tabella.compare(QLatin1String("zpagamento"), Qt::CaseInsensitive) == 0)
                    tabella = QStringLiteral("CodiciPagamento");
                else if (tabella.compare(QLatin1String("zcodiciriga"), Qt::CaseInsensitive) == 0)
                    tabella = QStringLiteral("CodiciRiga");
                shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, tabella, v);
            });
    rt1()->setEventoBinocolo(true);
    // The flag that comes with the event is passed on to the list, and rt1 goes along as the field
    // the list works for.
    connect(rt1(), &Rt::BinocoloClick, this, [this](bool filtra) {
        if (parte_.clienti)
            shell::FATT::ApreVisClienti(ge_, rt1(), filtra);
        else
            shell::FATT::ApreVisFornitori(ge_, rt1(), filtra);
    });
    // The window grows to what its pages need: address, tax and bank rows never squeezed over each other.
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
}

void CliFor::costruisceAnagrafici(QWidget* pagina) {
    auto* l = new QVBoxLayout(pagina);
    IDati* cod = windows::campoDati(pagina, "Cod", QStringLiteral("codice"));
    cod->setMaiuscolo(true);
    cod->setMaxLength(20);
    // For display alone, hence disabled: mostraScheda writes the result of UltimoCodice here for a
    // new row and hides the field for a stored one.
    ultimoCodice_ = windows::campoDati(pagina, "UltimoCodice", QStringLiteral("ultimo"), 12, false);
    ultimoCodice_->setEnabled(false);
    // This line goes into the page at once, but its buttons are added at the end of the method.
    // The place in the layout and the place in the Tab order are thus set separately.
    auto* testa = new QHBoxLayout;
    testa->addWidget(cod, 2);
    testa->addWidget(ultimoCodice_, 1);
    l->addLayout(testa);

    costruisceIndirizzi(pagina, l);
    costruisceFiscali(pagina, l);
    costruiscePagamentoBanca(pagina, l);
    costruisceConti(pagina, l);
    costruisceSituazione(pagina, l);
    l->addStretch(1);

    // The record's strip beside the code (previous, next, attached document) is made after the page's fields, so
    // that Tab goes from the code to the name and reaches the strip once the fields are done.
    indietro_ = nuovoPulsante(pagina, "Indietro", QStringLiteral("<"));
    avanti_ = nuovoPulsante(pagina, "Avanti", QStringLiteral(">"));
    scan_ = new brelano::QvScanCtrl(pagina);
    scan_->setObjectName(QStringLiteral("QvScanCtrl1"));
    testa->addWidget(indietro_);
    testa->addWidget(avanti_);
    testa->addWidget(scan_);
    connect(avanti_, &QPushButton::clicked, this, &CliFor::Avanti_Click);
    connect(indietro_, &QPushButton::clicked, this, &CliFor::Indietro_Click);
}

void CliFor::costruisceIndirizzi(QWidget* pagina, QVBoxLayout* l) {
    // Address: three pages for customers (main, other, where documents go), the main one alone for suppliers.
    auto indirizzo = [](QWidget* p, const QString& suffisso) {
        // The suffix is appended to each base name, so one routine serves several sets of columns:
        // with "SL", Cap becomes CapSL and Localita becomes LocalitaSL.
        auto* li = new QVBoxLayout(p);
        // Returns a temporary byte array. The pointer from constData holds until the end of the
        // full expression, which is long enough for the campoDati call it is used in; it must not
        // be kept in a variable.
        auto nome = [&](const char* base) { return (QString::fromLatin1(base) + suffisso).toLatin1(); };
        li->addWidget(windows::campoDati(p, nome("RagSoc1").constData(), QStringLiteral("ragione sociale")));
        li->addWidget(windows::campoDati(p, nome("RagSoc2").constData(), QString()));
        li->addWidget(windows::campoDati(p, nome("Indirizzo").constData(), QStringLiteral("indirizzo")));
        li->addWidget(riga(p, {windows::campoDati(p, nome("Cap").constData(), QStringLiteral("cap/località/prov.")),
                               windows::campoDati(p, nome("Localita").constData(), QString()),
                               windows::campoDati(p, nome("Prov").constData(), QString())}));
        li->addWidget(windows::campoDati(p, nome("Nazione").constData(), QStringLiteral("nazione")));
    };
    if (parte_.clienti) {
        auto* sstab6 = new QvTab(pagina, QStringLiteral("SSTab6"));
        // Tab goes from the code straight to the name; Ctrl+PgDown and Ctrl+PgUp turn the address pages.
        sstab6->tabBar()->setFocusPolicy(Qt::ClickFocus);
        const std::pair<const char*, const char*> indirizzi[] = {
            {"", "indirizzo principale"}, {"SL", "altro indirizzo"}, {"SD", "spedizione documenti"}};
        for (const auto& [suffisso, caption] : indirizzi) {
            auto* p = new QWidget;
            indirizzo(p, QString::fromLatin1(suffisso));
            sstab6->addTab(p, QString::fromUtf8(caption));
        }
        l->addWidget(sstab6);
    } else {
        auto* p = new QWidget(pagina);
        indirizzo(p, QString());
        l->addWidget(p);
        // Kept in a member so that dopoCaricamento can detach the three fields from the row when
        // withholding is switched off. Each entry has to be an IDati, because that method casts it
        // to one without a check.
        ritenuta_ = {windows::campoDati(pagina, "LuogoNascita", QStringLiteral("luogo e data nascita")),
                     windows::campoDati(pagina, "DataNascita", QString(), 11),
                     windows::campoDati(pagina, "CertificazioneCompensi",
                                        QStringLiteral("soggetto a certificaz. dei compensi"), 16)};
        auto* frame = new QGroupBox(QStringLiteral("Fornitore assoggettato a ritenuta d'acconto"), pagina);
        frame->setObjectName(QStringLiteral("FrameRitenuta"));
        auto* lr = new QHBoxLayout(frame);
        // The fields were made on the page and move into the frame here, so hiding the frame hides
        // them as well.
        for (QWidget* w : ritenuta_) {
            w->setParent(frame);
            lr->addWidget(w);
        }
        l->addWidget(frame);
    }
}

// The alias, the VAT number and fiscal code with the list and privacy ticks.
void CliFor::costruisceFiscali(QWidget* pagina, QVBoxLayout* l) {
    l->addWidget(windows::campoDati(pagina, "Pseudonimo", QStringLiteral("Pseudonimo")));
    IDati* piva = windows::campoDati(pagina, "Piva", QStringLiteral("part.iva / cod.fisc."));
    piva->setMaiuscolo(true);
    IDati* codFisc = windows::campoDati(pagina, "CodFisc", QString());
    codFisc->setMaiuscolo(true);
    connect(piva, &IDati::LostFocus, this, &CliFor::piva_LostFocus);
    // A braced list is evaluated left to right, so the ticks are created, and then reached by Tab,
    // in the order in which they stand on the line.
    QList<QWidget*> spunte{piva, codFisc,
                           windows::campoDati(pagina, "Elenco",
                                              parte_.clienti ? QStringLiteral("Inserisco in Elenco clienti")
                                                             : QStringLiteral("Inserisco in Elenco fornitori"),
                                              16),
                           windows::campoDati(pagina, "Privacy", QStringLiteral("Privacy"), 16)};
    if (parte_.clienti)
        spunte << windows::campoDati(pagina, "ConsumatoreFin", QStringLiteral("Consumatore Finale"), 16);
    auto* rigaPiva = new QHBoxLayout;
    for (QWidget* w : spunte)
        rigaPiva->addWidget(w, w == piva || w == codFisc ? 2 : 0); // room for a whole VAT number and fiscal code
    l->addLayout(rigaPiva);
}

// The payment terms and the bank.
void CliFor::costruiscePagamentoBanca(QWidget* pagina, QVBoxLayout* l) {
    Rt* pagamento = ricerca(pagina, "Pagamento", QStringLiteral("pagamento"), QStringLiteral("zpagamento"),
                            QStringLiteral("DESCRIZIONE"), QStringLiteral("archivio codici pagamento"));
    // Spells out the payment terms beside their code. Hidden while there is nothing to say, so
    // that it takes no room on the line.
    auto* label3 = new QLabel(pagina);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->hide();
    auto* rigaPag = new QHBoxLayout;
    rigaPag->addWidget(pagamento, 2);
    rigaPag->addWidget(label3, 1);
    l->addLayout(rigaPag);
    // Covers the field left empty: without this the terms of the previous code could stay beside a
    // blank field. A code that is found is handled by the next connection.
    connect(pagamento, &Rt::LostFocus, this, [pagamento, label3] {
        if (pagamento->Value().toString().isEmpty()) {
            label3->clear();
            label3->hide();
        }
    });
    connect(pagamento, &Rt::Trovato, this, [this, pagamento, label3] {
        // Asked again for each code found, on the company's database. A code whose description
        // comes back empty hides the label rather than leaving the old text.
        const QString testo = ledger::Creamov(ge_).DescriveCodicePagamento(*dbDitta(), pagamento->Value().toString());
        label3->setText(testo);
        label3->setVisible(!testo.isEmpty());
    });
    l->addWidget(riga(pagina, {windows::campoDati(pagina, "Banca", QStringLiteral("banca/agenz.")),
                               windows::campoDati(pagina, "Agenzia", QString())}));
    auto* banca = riga(pagina, {windows::campoDati(pagina, "CinInt", QStringLiteral("stato/cin int")),
                                windows::campoDati(pagina, "Cin", QStringLiteral("cin")),
                                windows::campoDati(pagina, "Abi", QStringLiteral("abi")),
                                windows::campoDati(pagina, "Cab", QStringLiteral("cab")),
                                windows::campoDati(pagina, "ContoBanca", QStringLiteral("conto corrente")),
                                windows::campoDati(pagina, "Bic", QStringLiteral("bic(swift code)"))});
    // The search starts from this row's widget, so it meets just the six coordinates; Banca and
    // Agenzia, on the line above, are not forced to capitals. Bic gets capitals alone, the other
    // five also take their stored form when left.
    for (IDati* f : banca->findChildren<IDati*>()) {
        f->setMaiuscolo(true);
        if (f->objectName() != QLatin1String("Bic"))
            FormaBancariaAllUscita(f);
    }
    l->addWidget(banca);
}

// The summary and revenue accounts, the VAT code and the category.
void CliFor::costruisceConti(QWidget* pagina, QVBoxLayout* l) {
    const QString cfp = parte_.cfp();
    // The choice is limited to accounts whose CFP is this side's, while the invoice account below
    // is chosen among those marked P. Both sources start with "select", which is how the
    // constructor's handler knows to open Conti for them.
    Rt* conto = ricerca(pagina, "Conto", QStringLiteral("Conto riepilog."),
                        QStringLiteral("SELECT * FROM zConti WHERE CFP='%1'").arg(cfp), QStringLiteral("Descrizione"),
                        QStringLiteral("archivio conti"));
    Rt* controp = ricerca(pagina, "ContropFatture",
                          parte_.clienti ? QStringLiteral("Controp.fatture") : QStringLiteral("controp.fatture"),
                          QStringLiteral("select * from zConti where cfp='P'"), QStringLiteral("Descrizione"),
                          QStringLiteral("archivio conti"));
    controp->setEventoBinocolo(true);
    // The flag that comes with the event is not used here, unlike in the handler of rt1: this list
    // opens with true each time.
    connect(controp, &Rt::BinocoloClick, this, [this, controp] { shell::FATT::ApreVisPdc(ge_, controp, true); });
    l->addWidget(riga(pagina, {conto, controp}));
    l->addWidget(riga(pagina, {ricerca(pagina, "CodIva", QStringLiteral("Codice Iva"), QStringLiteral("CODICIIVA"),
                                       QStringLiteral("Descrizione"), QStringLiteral("archivio codici iva")),
                               ricerca(pagina, "Categoria", QStringLiteral("Categoria"), QStringLiteral("categorie"),
                                       QStringLiteral("Descrizione"),
                                       parte_.clienti ? QStringLiteral("categorie") : QStringLiteral("Categorie"))}));
}

// The party's balance and movements.
void CliFor::costruisceSituazione(QWidget* pagina, QVBoxLayout* l) {
    auto* situazione = new QGroupBox(QStringLiteral("situazione contabile"), pagina);
    situazione->setObjectName(QStringLiteral("FrameSituazione"));
    auto* saldo = nuovoPulsante(situazione, "CommandSaldo", QStringLiteral("saldo"));
    auto* movimenti = nuovoPulsante(situazione, "CommandMovimenti", QStringLiteral("documenti e movimenti"));
    // Asked once, while the window is built. If InterrCliFor is not registered, the button is
    // shown but cannot be pressed.
    movimenti->setEnabled(ge_.FormRegistrata(QStringLiteral("InterrCliFor")));
    auto* frameSaldo = new QLabel(situazione);
    frameSaldo->setObjectName(QStringLiteral("FrameSaldo"));
    // A fixed pitch keeps the characters of successive balance lines under one another. The style
    // hint lets Qt choose a similar font where no family has this name.
    QFont fisso(QStringLiteral("Monospace"));
    fisso.setStyleHint(QFont::TypeWriter);
    frameSaldo->setFont(fisso);
    auto* ls = new QHBoxLayout(situazione);
    ls->addWidget(saldo, 0, Qt::AlignTop);
    ls->addWidget(movimenti, 0, Qt::AlignTop);
    ls->addWidget(frameSaldo, 1);
    l->addWidget(situazione);
    connect(saldo, &QPushButton::clicked, this, [this, frameSaldo] {
        // A party's balance is the accountant's, whatever level opened the window: the movements' rights.
        if (!ge_.dirittiSufficienti(99) || !ge_.FinestraConsentita(QStringLiteral("STMovimentiPerConto")))
            return;
        // Read afresh at each click, for the code in the field and the year in ge_.Anno. The text
        // stays until mostraScheda hides the label, so one party's balance does not remain on the
        // next one's card.
        const ledger::SaldoConto s = ledger::leggeSaldoConto(ge_, *dbDitta(), valore("Cod"), parte_.cfp(), ge_.Anno);
        frameSaldo->setText(ledger::righeSaldo(ge_, s).join(u'\n'));
        frameSaldo->show();
    });
    connect(movimenti, &QPushButton::clicked, this, &CliFor::CommandMovimenti_Click);
}

// Offers two ways of keeping delivery addresses that exclude each other: one default address in
// the record's own columns, or a list of rows. Suppliers have the first alone, so the grid and the
// row frame are not built for them; mostraRighe, dopoChiusura and campoRiga test for that.
void CliFor::costruisceDestinazioni(QWidget* pagina) {
    auto* l = new QVBoxLayout(pagina);
    auto* predefinita = new QGroupBox(QStringLiteral("destinazione merce predefinita per ddt"), pagina);
    predefinita->setObjectName(QStringLiteral("FrameDestinazione"));
    auto* lp = new QVBoxLayout(predefinita);
    for (const char* nome : kDestinazione)
        destPredefinita_ << windows::campoDati(predefinita, nome, QString());
    destPredefinita_[0]->setCaption(QStringLiteral("rag.soc."));
    destPredefinita_[2]->setCaption(QStringLiteral("indirizzo"));
    destPredefinita_[3]->setCaption(QStringLiteral("cap/località/prov"));
    lp->addWidget(destPredefinita_[0]);
    lp->addWidget(destPredefinita_[1]);
    lp->addWidget(destPredefinita_[2]);
    lp->addWidget(riga(predefinita, {destPredefinita_[3], destPredefinita_[4], destPredefinita_[5]}));
    l->addWidget(predefinita);
    l->addWidget(windows::campoDati(pagina, "VarieDdt1", QStringLiteral("scritte x ddt")));
    l->addWidget(windows::campoDati(pagina, "VarieDdt2", QString()));
    // Without a list there is nothing for the default address to clash with, so suppliers skip the
    // check connected below as well.
    if (!parte_.clienti) {
        l->addStretch(1);
        return;
    }
    l->addWidget(ricerca(pagina, "Vettore", QStringLiteral("Vettore"), QStringLiteral("vettori"),
                         QStringLiteral("Riga1"), QString()));
    for (IDati* f : destPredefinita_)
        connect(f, &IDati::LostFocus, this, [this, f] { ControllaDestinazionePredefinita(f); });

    auto* elenco = new QGroupBox(QStringLiteral("oppure diverse destinazioni da selezionare emettendo ddt"), pagina);
    auto* le = new QVBoxLayout(elenco);
    nuovaRiga_ = nuovoPulsante(elenco, "PNuovaRiga", QStringLiteral("Nuova Destinazione"));
    le->addWidget(nuovaRiga_, 0, Qt::AlignLeft);
    grigliaRighe_ = new QTableWidget(0, 5, elenco);
    grigliaRighe_->setObjectName(QStringLiteral("GrigliaRighe"));
    grigliaRighe_->setHorizontalHeaderLabels({QStringLiteral("cod."), QStringLiteral("rag.soc.1"),
                                              QStringLiteral("località"), QStringLiteral("prov"),
                                              QStringLiteral("Cod.destinaz.")});
    // Cells are read-only because righe_ holds the data. Changes go through the fields of the row
    // frame and ConfermaRiga_Click, which updates the vector first and then redraws the grid.
    grigliaRighe_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grigliaRighe_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grigliaRighe_->setSelectionMode(QAbstractItemView::SingleSelection);
    grigliaRighe_->verticalHeader()->hide();
    grigliaRighe_->horizontalHeader()->setStretchLastSection(true);
    le->addWidget(grigliaRighe_, 1);
    connect(grigliaRighe_, &QTableWidget::cellActivated, this, [this](int r, int) { GrigliaRighe_Trovato(r); });
    connect(grigliaRighe_, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { GrigliaRighe_Trovato(r); });

    auto* frame = new QGroupBox(elenco);
    frame->setObjectName(QStringLiteral("FrameRiga"));
    // Set before the fields are made, since campoRiga searches through this member and is already
    // called further down in this method.
    frameRiga_ = frame;
    auto* lf = new QGridLayout(frame);
    statoRiga_ = new QLabel(frame);
    statoRiga_->setObjectName(QStringLiteral("L_nuova_vecchiariga"));
    lf->addWidget(statoRiga_, 0, 0);
    // The row's number is shown but not typed. PNuovaRiga_Click or GrigliaRighe_Trovato puts it
    // here, and ConfermaRiga_Click reads it back from here.
    IDati* posi = windows::campoDati(frame, "posi", QStringLiteral("cod."), 10, false);
    posi->setEnabled(false);
    lf->addWidget(posi, 0, 1);
    const char* captions[] = {"rag.soc.1", "rag.soc.2", "indirizzo", "cap/località/prov", "", "", "Cod.destinaz."};
    // Two columns from grid row 1 on: i = 3 goes to row 2, column 1, and the last field, i = 6, to
    // row 4, column 0. Row 5 is left for the two buttons.
    for (int i = 0; i < 7; ++i)
        lf->addWidget(windows::campoDati(frame, kCampiRiga[i], QString::fromUtf8(captions[i]), 12, false), 1 + i / 2,
                      i % 2);
    campoRiga("CodDest")->setToolTip(QStringLiteral("Cod.destinazione per fileconad"));
    auto* conferma = nuovoPulsante(frame, "ConfermaRiga", QStringLiteral("Conferma Riga"));
    auto* elimina = nuovoPulsante(frame, "EliminaRiga", QStringLiteral("Elimina Riga"));
    lf->addWidget(conferma, 5, 0);
    lf->addWidget(elimina, 5, 1);
    le->addWidget(frame);
    frame->hide();
    l->addWidget(elenco, 1);
    connect(nuovaRiga_, &QPushButton::clicked, this, &CliFor::PNuovaRiga_Click);
    connect(conferma, &QPushButton::clicked, this, &CliFor::ConfermaRiga_Click);
    connect(elimina, &QPushButton::clicked, this, &CliFor::EliminaRiga_Click);
}

// Turns a table of links into flat buttons. An entry with an empty caption is passed over, so
// suppliers get neither the sales statistics nor the price lists. The frame is returned without a
// parent and gets one from the layout the constructor adds it to.
QWidget* CliFor::costruisceFunzioni() {
    auto* frame = new QGroupBox(QStringLiteral("funzioni correlate"));
    frame->setObjectName(QStringLiteral("FrameFunzCorr"));
    auto* l = new QVBoxLayout(frame);
    const bool c = parte_.clienti;
    // The object name also decides what is preset after the window opens, so a name changed in the
    // table has to be changed in the comparisons of the click handler too.
    struct Funzione {
        const char* nome;
        QString caption;
        QString finestra;
        int diritti;
    };
    // A link to a window the program lacks stays disabled.
    const std::vector<Funzione> funzioni{
        {"FunzCor01", QStringLiteral("stampa anagrafica e contabile"),
         c ? QStringLiteral("STClienti") : QStringLiteral("STFornitori"), 99},
        {"FunzCor02", QStringLiteral("movimenti contabili"), QStringLiteral("STMovimentiPerConto"), 99},
        {"FunzCor03", QStringLiteral("situazione Scadenze"), QStringLiteral("STScadenzePerConto"), 99},
        {"FunzCor04", c ? QStringLiteral("Statistiche vendita") : QString(), QStringLiteral("StStatistiche"), 99},
        {"FunzCor05", c ? QStringLiteral("situazione ordini clienti") : QStringLiteral("situazione ordini fornitori"),
         QStringLiteral("StOrd"), 50},
        {"FunzCor06", QStringLiteral("elenco movimenti magazzino, bollettato e fatturato"),
         QStringLiteral("StMovxCliFor"), 99},
        {"Label8", c ? QStringLiteral("listini") : QString(), QStringLiteral("Listini"), 30},
    };
    for (const Funzione& f : funzioni) {
        if (f.caption.isEmpty())
            continue;
        auto* p = nuovoPulsante(frame, f.nome, f.caption);
        p->setFlat(true);
        p->setEnabled(ge_.FormRegistrata(f.finestra));
        l->addWidget(p, 0, Qt::AlignLeft);
        const QString nome = QString::fromLatin1(f.nome);
        // The entry is captured by copy, because the table is local to this method and is gone by
        // the time of a click.
        connect(p, &QPushButton::clicked, this, [this, f, nome] {
            QWidget* w = ge_.ApreForm(f.finestra, 0, {}, f.diritti);
            if (!w)
                return;
            // The opened window is preset through the object names of its controls (CFP, SSTab4,
            // xTipoDoc), so those names tie this code to the windows concerned.
            if (nome == QLatin1String("FunzCor02") || nome == QLatin1String("FunzCor03"))
                shell::impostaValoreCampo(w->findChild<QWidget*>(QStringLiteral("CFP")), parte_.cfp());
            else if (nome == QLatin1String("FunzCor05")) {
                // Customers start on tab 0, suppliers on tab 1. A window that has no SSTab4 is
                // left as it opened.
                if (auto* t = w->findChild<QTabWidget*>(QStringLiteral("SSTab4")))
                    t->setCurrentIndex(parte_.clienti ? 0 : 1);
            } else if (nome == QLatin1String("FunzCor06") && !parte_.clienti) {
                // The movements of a supplier start from the first document type of the supplier side.
                shell::impostaValoreCampo(w->findChild<QWidget*>(QStringLiteral("xTipoDoc")),
                                          ge_.PrimoValore(*dbDitta(), QStringLiteral("TIPIfatturecli"),
                                                          QStringLiteral("COD"), QStringLiteral("CFP"),
                                                          QStringLiteral("F")));
            }
        });
    }
    // Made apart from the table because its handler has to check the code in rt1 before it opens
    // anything.
    auto* cerca = nuovoPulsante(frame, "FunzCor07", QStringLiteral("cerca tutti i documenti e movimenti"));
    cerca->setFlat(true);
    cerca->setEnabled(ge_.FormRegistrata(QStringLiteral("InterrCliFor")));
    l->addWidget(cerca, 0, Qt::AlignLeft);
    connect(cerca, &QPushButton::clicked, this, &CliFor::FunzCor07_Click);
    return frame;
}

std::unique_ptr<windows::RegoleCodici> CliFor::creaRegole(Mdb& db) {
    return std::make_unique<RegoleCliFor>(ge_, db, parte_);
}

// The cast has no check at run time. It holds because creaRegole above makes a RegoleCliFor, so
// that override must go on returning this type or one derived from it.
RegoleCliFor& CliFor::regoleCliFor() const {
    return static_cast<RegoleCliFor&>(regole());
}

// Gives what the field holds now, edits not yet saved included. For the row as stored, use
// memorizzata().
QString CliFor::valore(const char* colonna) const {
    return shell::valoreCampo(campo(QString::fromLatin1(colonna))).toString();
}

// Null when the row frame was not built, as for suppliers, or when no field has that name. The
// callers in the destination handlers use the result directly, since their buttons and grid exist
// for customers only.
IDati* CliFor::campoRiga(const char* nome) const {
    return frameRiga_ ? frameRiga_->findChild<IDati*>(QString::fromLatin1(nome)) : nullptr;
}

void CliFor::dopoCaricamento(const QString& percorso) {
    Q_UNUSED(percorso);
    const QString chiave = parte_.clienti ? QStringLiteral("NuovoCliente") : QStringLiteral("NuovoFornitore");
    // The comparison is exact: "NO" locks the new and delete buttons and the code field together,
    // while "no" or another value leaves the three enabled.
    const bool vietato = ge_.readinifile(QStringLiteral("config"), chiave, ge_.dbx) == QLatin1String("NO");
    pulsante(QStringLiteral("Nuovo"))->setEnabled(!vietato);
    pulsante(QStringLiteral("Elimina"))->setEnabled(!vietato);
    campo(kCod)->setEnabled(!vietato);
    // The test runs the other way here: the withholding fields stay only if the value is exactly
    // "SI", and another value takes them away.
    if (!parte_.clienti &&
        ge_.readinifile(QStringLiteral("config"), QStringLiteral("RITENUTAACCONTO"), ge_.dbx) != QLatin1String("SI")) {
        // Neither shown from nor written to the row.
        for (QWidget* w : ritenuta_)
            static_cast<IDati*>(w)->setRsDatax(QString());
        findChild<QWidget*>(QStringLiteral("FrameRitenuta"))->hide();
    }
}

// The prefix already ends with a blank, so code C01 with the name Alfa gives "cliente C01 Alfa". A
// new record has no code to show and takes the fixed caption.
QString CliFor::captionScheda() const {
    if (nuovoRecord())
        return descrizione().nuovo;
    return descrizione().prefisso + valore("Cod") + u' ' + valore("RagSoc1");
}

// Prepares what surrounds the bound fields each time a record is shown. The code is read first and
// serves stored records alone, for the scan counter and the destinations; a new row gets proposals
// instead.
void CliFor::mostraScheda() {
    const QString codice = valore("Cod");
    if (nuovoRecord()) {
        const QString ultimo = UltimoCodice(*dbDitta(), parte_);
        ultimoCodice_->setValue(ultimo);
        ultimoCodice_->show();
        // With the setting at "1" the code is worked out from the last one. If the numbering has
        // run out the message comes first, and p.codice is written to the field in either case.
        if (ge_.readinifile(QStringLiteral("config"), QStringLiteral("CodficaCliFor"), ge_.dbx) == QLatin1String("1")) {
            const Proposta p = PropostaCodice(ultimo);
            if (p.esaurita)
                mostra(MsgCodificaEsaurita());
            shell::impostaValoreCampo(campo(kCod), p.codice);
        }
        // The field exists for customers alone. The proposal 1 lies within the 0 to 5 that
        // Prezzi123_LostFocus accepts.
        if (parte_.clienti)
            shell::impostaValoreCampo(campo(QStringLiteral("Prezzi123")), 1);
        shell::impostaValoreCampo(campo(QStringLiteral("Conto")), regoleCliFor().PrimoConto());
    } else {
        ultimoCodice_->hide();
    }
    // Moving to a neighbour starts from a stored code, which a new row does not have yet.
    avanti_->setVisible(!nuovoRecord());
    indietro_->setVisible(!nuovoRecord());
    if (auto* fs = findChild<QLabel*>(QStringLiteral("FrameSaldo")))
        fs->hide();
    // Each customer opens on the main address, whatever page the previous one was left on.
    // Suppliers have no SSTab6, hence the test.
    if (auto* t = findChild<QvTab*>(QStringLiteral("SSTab6")))
        t->setTab(0);
    // A new row has no counter yet: its work copy is that of counter 0 until the save gives it one.
    scan_->Init(&ge_, parte_.tabella(), 0, nuovoRecord() ? 0 : regoleCliFor().IdDi(codice));
    // Loaded again at each showing, so destination edits that were not saved with the card are
    // dropped. New rows and suppliers start with an empty list.
    righe_ = nuovoRecord() || !parte_.clienti ? std::vector<Destinazione>{} : regoleCliFor().LeggeDestinazioni(codice);
    mostraRighe();
}

// A true from RigaAperta means that the row stays open, as in PNuovaRiga_Click, so the negated
// result holds the user on the card.
bool CliFor::puoProseguire() {
    // An open destination row: the user says whether its edits are dropped.
    return !ge_.RigaAperta(frameRiga_, QStringLiteral("DESTINAZIONE"), true);
}

// The question comes up only if all the conditions before it hold: a new record, a code that is
// filled in but outside the scheme, and automatic coding both switched on and in use. An answer
// other than Yes returns false before the destinations are handed over.
bool CliFor::confermaSalvataggio(const windows::Scheda& memorizzata, const windows::Scheda& digitata) {
    Q_UNUSED(memorizzata);
    const QString codice = RegoleCliFor::codiceDi(digitata);
    if (nuovoRecord() && !codice.isEmpty() && CodiceFuoriSchema(codice) &&
        ge_.readinifile(QStringLiteral("config"), QStringLiteral("CodficaCliFor"), ge_.dbx) == QLatin1String("1") &&
        CodificaAutomaticaInUso(*dbDitta(), parte_) &&
        platform::dialogs().message(DomandaCodiceFuoriSchema(parte_), ge_.captionPrincipale(), platform::Buttons::YesNo,
                                    platform::Icon::None, 1) != platform::Answer::Yes)
        return false;
    // Passes the whole list, not just the changes. Without this line the rows edited in memory
    // would not reach the rules object for the save.
    regoleCliFor().setDestinazioni(righe_);
    return true;
}

void CliFor::memorizzato(const windows::Scheda& prima, const windows::Scheda& digitata) {
    // The archived file follows the committed row, never a save that was rolled back.
    const QString codice = RegoleCliFor::codiceDi(digitata);
    // mostraScheda bound a new row to counter 0. The real one can be looked up now that the row is
    // stored, and it has to be set before the image is filed below.
    scan_->ID = regoleCliFor().IdDi(codice);
    const auto v = [&](const char* c) { return digitata.value(QString::fromLatin1(c)).toString(); };
    const QString parole = QStringList{codice,
                                       v("RagSoc1"),
                                       v("RagSoc2"),
                                       v("Indirizzo"),
                                       v("Cap") + u' ' + v("Localita") + u' ' + v("Prov"),
                                       QStringLiteral("p.i. ") + v("Piva"),
                                       QStringLiteral("CodFisc ") + v("CodFisc")}
                               .join(QStringLiteral("\r\n"));
    scan_->ScannerSalvaImmagine(
        codice + u' ' + v("RagSoc1"), ge_.DittaCorrente,
        parte_.clienti ? QStringLiteral("Archivio clienti") : QStringLiteral("Archivio fornitori"), parole);
    // During browsing the base's own step is left out, because scorre goes on to the next record
    // itself.
    if (!scorrimento_)
        FinestraArchivio::memorizzato(prima, digitata);
}

// A record that was not stored has no filed image, so just the temporary copy is removed.
// QFile::remove simply returns false if that file does not exist.
void CliFor::eliminato(const windows::Scheda& prima) {
    if (!nuovoRecord())
        scan_->ScannerEliminaImmagine();
    QFile::remove(scan_->NomeImmagineTmp);
    FinestraArchivio::eliminato(prima);
}

// Empties the list so that no row of the closed card is left for the next one. The grid and the
// row frame are built together, so testing the grid covers both.
void CliFor::dopoChiusura() {
    righe_.clear();
    if (grigliaRighe_) {
        grigliaRighe_->setRowCount(0);
        frameRiga_->hide();
    }
}

// ---- fields

void CliFor::piva_LostFocus() {
    // Focus may move while the card is being opened; no check or message is wanted then.
    if (inApertura())
        return;
    auto* piva = static_cast<IDati*>(campo(QStringLiteral("Piva")));
    const QString valore = piva->Value().toString();
    // Called for an empty field as well, and it speaks to the user through InterlocutoreFinestra.
    // The search for duplicates below needs a number, hence the return that follows.
    ledger::Creamov::ControllaPartitaIva(valore, ledger::InterlocutoreFinestra());
    if (valore.isEmpty())
        return;
    // The party's own stored code is passed along so that it is not reported as a duplicate of
    // itself. A new record has none to pass.
    const QString altro =
        regoleCliFor().PivaUsataDa(valore, nuovoRecord() ? QString() : RegoleCliFor::codiceDi(memorizzata()));
    if (altro.isEmpty())
        return;
    // Yes keeps the shared number, since two codes may carry the same one. Any other answer
    // empties the field and puts the user back in it.
    if (platform::dialogs().message(
            QStringLiteral("partita iva già esistente su cod ") + altro + QStringLiteral("\nproseguo ugualmente"),
            ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes) {
        piva->setValue(QString());
        piva->setFocus();
    }
}

void CliFor::Prezzi123_LostFocus() {
    auto* f = static_cast<IDati*>(campo(QStringLiteral("Prezzi123")));
    // Values from 0 to 5 pass, and an empty field reads as 0. With 6 or -1 the focus returns to
    // the field, the value still there to be corrected.
    const int v = f->Value().toInt();
    if (v < 0 || v > 5)
        f->setFocus();
}

// ---- navigation

void CliFor::Avanti_Click() {
    scorre(true);
}

void CliFor::Indietro_Click() {
    scorre(false);
}

// Saves the card, then opens the next or the previous code. With A1, A2 and B1 stored and A2 on
// screen, forward opens B1 and back opens A1. At either end no neighbour is found and the method
// returns with the card already saved and closed.
void CliFor::scorre(bool avanti) {
    // Noted before the save closes the card, and put back at the end, so that the user browses
    // records on the same tab.
    const int pagina = sstab2()->currentIndex();
    // Raised around the save alone. Left up, it would make memorizzato skip the base's step in
    // later ordinary saves too.
    scorrimento_ = true;
    Conferma_Click();
    scorrimento_ = false;
    // A refused save keeps the record and its edits on screen.
    if (schedaAperta())
        return;
    const QString codice = rt1()->Value().toString();
    // The strict comparison leaves out the current code, and the sort direction puts the nearest
    // one first for LIMIT 1. The code travels as a parameter, so a quote inside it cannot break
    // the statement.
    const QString sql = QStringLiteral("SELECT Cod FROM ") + parte_.tabella() +
                        (avanti ? QStringLiteral(" WHERE Cod > ? ORDER BY Cod LIMIT 1")
                                : QStringLiteral(" WHERE Cod < ? ORDER BY Cod DESC LIMIT 1"));
    auto rs = dbDitta()->OpenRecordSet(sql, {codice}, true);
    const QString prossimo = rs->Eof() ? QString() : rs->value(kCod).toString();
    rs->mClose();
    if (prossimo.isEmpty())
        return;
    rt1()->setValue(prossimo);
    Apri_Click();
    // Opening may fail, so the tab is restored only if there is a card to show it on.
    if (schedaAperta())
        sstab2()->setTab(pagina);
}

// ---- related windows and e-mail

void CliFor::CommandMovimenti_Click() {
    QWidget* w = ge_.ApreForm(QStringLiteral("InterrCliFor"), 0, {}, 99);
    if (!w)
        return;
    shell::impostaValoreCampo(w->findChild<QWidget*>(QStringLiteral("CFP")), parte_.cfp());
    shell::impostaValoreCampo(w->findChild<QWidget*>(QStringLiteral("CliFor")), valore("Cod"));
    // Called by name through the meta-object system, so Cerca has to stay a slot or an invokable
    // method of that window. Both fields are filled first, so that the search finds them set.
    QMetaObject::invokeMethod(w, "Cerca");
}

void CliFor::FunzCor07_Click() {
    // Takes the code from rt1 and not from the card, so no record needs to be open. Unlike
    // CommandMovimenti_Click it presets the two fields and leaves starting the search to the user.
    const QString codice = rt1()->Value().toString();
    if (codice.isEmpty()) {
        mostra(parte_.clienti ? QStringLiteral("impostare un cliente") : QStringLiteral("impostare un fornitore"));
        return;
    }
    QWidget* w = ge_.ApreForm(QStringLiteral("InterrCliFor"), 0, {}, 99);
    if (!w)
        return;
    shell::impostaValoreCampo(w->findChild<QWidget*>(QStringLiteral("CFP")), parte_.cfp());
    shell::impostaValoreCampo(w->findChild<QWidget*>(QStringLiteral("CliFor")), codice);
}

void CliFor::InviaEmail_Click() {
    Mpu mpu;
    QString oggetto, testo;
    // The address is the one in the field at this moment, saved or not. Subject and text are
    // passed empty.
    const QString indirizzo = valore("EMail");
    if (outlock_->isChecked())
        mpu.InviaMailMAPI(QString(), oggetto, testo, indirizzo);
    else
        mpu.InviaMailSemplice(QString(), oggetto, testo, indirizzo);
}

// ---- delivery destinations

void CliFor::mostraRighe() {
    if (!grigliaRighe_)
        return;
    // Grid row r shows righe_[r], and GrigliaRighe_Trovato uses the row number as an index into
    // the vector. Sorting the grid by itself would break that match.
    grigliaRighe_->setRowCount(static_cast<int>(righe_.size()));
    for (int r = 0; r < static_cast<int>(righe_.size()); ++r) {
        const Destinazione& d = righe_[static_cast<size_t>(r)];
        const QString valori[] = {QString::number(d.posi), d.ragSoc1, d.localita, d.prov, d.codDest};
        // The table owns the items it is given and deletes the ones they replace, so redrawing
        // does not pile them up.
        for (int c = 0; c < 5; ++c)
            grigliaRighe_->setItem(r, c, new QTableWidgetItem(valori[c]));
    }
    grigliaRighe_->resizeColumnsToContents();
}

// The counterpart of the test in PNuovaRiga_Click: a list with rows refuses a default address, and
// a filled default address refuses a new row. Just the field being left is emptied here.
void CliFor::ControllaDestinazionePredefinita(IDati* campoDest) {
    if (righe_.empty() || campoDest->Value().toString().isEmpty())
        return;
    mostra(QStringLiteral("per inserire la 'destinazione merce predefinita' bisogna che elenco destinazioni sia "
                          "vuoto"));
    campoDest->setValue(QString());
}

void CliFor::PNuovaRiga_Click() {
    QString predefinita;
    // The six texts are joined, so a single filled field is enough to refuse the new row.
    for (IDati* f : destPredefinita_)
        predefinita += f->Value().toString();
    if (!predefinita.isEmpty()) {
        mostra(QStringLiteral("per inserire nell'elenco destinazioni bisogna lasciare in bianco 'destinazione merce "
                              "predefinita'"));
        return;
    }
    // A row already open has to be settled first, or the blanks set below would overwrite its
    // edits.
    if (ge_.RigaAperta(frameRiga_, QString(), true))
        return;
    // Minus one stands for a row that is not in righe_ yet: ConfermaRiga_Click then appends
    // instead of replacing, and EliminaRiga_Click has nothing to erase.
    rigaAperta_ = -1;
    // Worked out from the rows in memory, so those confirmed but not yet saved count too. The new
    // row joins them only on confirmation, and one given up uses no number.
    campoRiga("posi")->setValue(ProssimaPosi(righe_));
    for (const char* nome : kCampiRiga)
        campoRiga(nome)->setValue(QString());
    statoRiga_->setText(QStringLiteral("nuova riga"));
    frameRiga_->show();
    campoRiga("RagSoc1Dest_R")->setFocus();
}

void CliFor::GrigliaRighe_Trovato(int riga) {
    if (ge_.RigaAperta(frameRiga_, QString(), true))
        return;
    // The number comes from a grid signal and will index the vector both here and on confirmation,
    // so it is checked before it is kept.
    if (riga < 0 || riga >= static_cast<int>(righe_.size()))
        return;
    rigaAperta_ = riga;
    const Destinazione& d = righe_[static_cast<size_t>(riga)];
    campoRiga("posi")->setValue(d.posi);
    const QString valori[] = {d.ragSoc1, d.ragSoc2, d.indirizzo, d.cap, d.localita, d.prov, d.codDest};
    for (int i = 0; i < 7; ++i)
        campoRiga(kCampiRiga[i])->setValue(valori[i]);
    statoRiga_->setText(QStringLiteral("variazione riga"));
    frameRiga_->show();
    pulsante(QStringLiteral("ConfermaRiga"))->setFocus();
}

// Changes the list in memory alone; the rows leave this window with the card's save, in
// confermaSalvataggio.
void CliFor::ConfermaRiga_Click() {
    Destinazione d;
    d.posi = campoRiga("posi")->Value().toInt();
    // Pointers to the members of d in the order of kCampiRiga, so that one loop fills them all.
    QString* valori[] = {&d.ragSoc1, &d.ragSoc2, &d.indirizzo, &d.cap, &d.localita, &d.prov, &d.codDest};
    for (int i = 0; i < 7; ++i)
        *valori[i] = campoRiga(kCampiRiga[i])->Value().toString();
    if (rigaAperta_ < 0)
        righe_.push_back(d);
    else
        righe_[static_cast<size_t>(rigaAperta_)] = d;
    mostraRighe();
    chiudeRiga();
}

void CliFor::EliminaRiga_Click() {
    if (platform::dialogs().message(QStringLiteral("Conferma eliminazione Destinazione ?"), ge_.captionPrincipale(),
                                    platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes)
        return;
    // A row not yet confirmed has index -1 and is simply abandoned. Erasing moves the later rows
    // up, but their numbers stay: taking index 1 out of rows 1, 2 and 3 leaves 1 and 3.
    if (rigaAperta_ >= 0)
        righe_.erase(righe_.begin() + rigaAperta_);
    mostraRighe();
    chiudeRiga();
}

// The index is reset because it may no longer match a row once the list has changed. Focus goes to
// a button that stays visible, as the control that had it is now hidden with the frame.
void CliFor::chiudeRiga() {
    frameRiga_->hide();
    rigaAperta_ = -1;
    nuovaRiga_->setFocus();
}

} // namespace parties
