/*
 * Shows the due dates of one document, lets the user add, change or delete them by hand, and
 * deducts the party's open advances from them. Init checks the rights and opens the databases;
 * Imposta then fills the context fields, which serve both as the search key and as the defaults of
 * a new due date. The window shows either the lists or one open row in their place, and aperta_
 * tells which. A stored due date is held through tenuta_ while its row is open. On closing, the
 * invoice's due-date text is checked against the due dates and the user may have to choose.
 */
#include "Contabilita/duedates/ScadenzeModifica.h"

#include "Contabilita/duedates/CampiScadenza.h"
#include "Contabilita/duedates/Controlli.h"
#include "Contabilita/duedates/RegoleScadenze.h"
#include "Contabilita/duedates/TestoScadenzeFattura.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/InterlocutoreFinestra.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/EuroLire.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace duedates {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

// A context field is disabled for the user but still filled by setValue; its value is read back
// later as a search key, as a default or for the invoice's text.
IDati* contesto(QWidget* parent, const char* nome, const QString& caption, int tipo) {
    IDati* f = nuovoCampo(parent, nome, caption, tipo);
    f->setEnabled(false);
    return f;
}

// A document's due dates and a party's open advances are a few rows: no search frame over them, so that the dialog
// keeps within a laptop screen.
Grid* griglia(QWidget* parent, const char* nome) {
    auto* g = new Grid(parent, QString::fromLatin1(nome));
    g->setRicerca(false);
    g->setCampoIngresso(QStringLiteral("numero"));
    // The returned column is the key of the due date: Griglia_Trovato receives it and passes it to
    // Prende and Legge.
    g->setCampoRitorno(QStringLiteral("numero"));
    g->setAdattaColonne(true);
    return g;
}

QString testo(const Rt* f) {
    return f->Value().toString();
}

} // namespace

// Builds and wires the widgets only. The databases are opened in Init, so the two connection
// pointers stay null until then, while tenuta_ exists from the start and can be released at any
// time.
ScadenzeModifica::ScadenzeModifica(Globale& ge, QWidget* parent)
    : QDialog(parent), ge_(ge), tenuta_(std::make_unique<ScadenzaTenuta>()) {
    setObjectName(QStringLiteral("ScadenzeModifica"));
    setWindowTitle(QStringLiteral("Modifica scadenze generate automaticamente"));
    setModal(true);
    auto* v = new QVBoxLayout(this);

    auto* documento = new QGridLayout;
    // 'P' is left out of the choice because CFPx_Trovato knows two sides only: it would treat a
    // 'P' as a customer.
    cfpx_ = nuovaRicerca(this, "CFPx", QStringLiteral("cf"), QStringLiteral("select * from CFP where cod<>'P'"));
    cliFor_ = nuovaRicerca(this, "CliFor", QStringLiteral("Cliente/Fornitore"), QStringLiteral("ZClienti"),
                           {.descr1 = QStringLiteral("RAGSOC1")});
    // The party is not typed here: Imposta supplies it, and a change of side clears it.
    cliFor_->setEnabled(false);
    soloTipoDoc_ = contesto(this, "SoloTipoDoc", QStringLiteral("tipo doc."), 12);
    soloRiva_ = contesto(this, "SoloRiva", QStringLiteral("registro iva"), 12);
    soloNprot_ = contesto(this, "SoloNprot", QStringLiteral("n.prot."), 13);
    soloNfat_ = contesto(this, "SoloNfat", QStringLiteral("n.fatt."), 13);
    soloDtFat_ = contesto(this, "SoloDtFat", QStringLiteral("data fatt."), 11);
    soloArticolo_ = contesto(this, "SoloArticolo", QStringLiteral("n.articolo"), 13);
    soloAnno_ = contesto(this, "SoloAnno", QStringLiteral("anno"), 10);
    tipoX_ = contesto(this, "TipoX", QStringLiteral("tipo pag."), 12);
    pagamentoX_ = contesto(this, "PagamentoX", QStringLiteral("pagamento"), 12);
    descrizioneX_ = contesto(this, "DescrizioneX", QStringLiteral("descrizione"), 12);
    totFat_ = contesto(this, "TotFat", QStringLiteral("totale fattura"), 2);
    // The tick starts from the configuration in Init and is read again only on closing, where it
    // decides whether the invoice's text is looked at.
    scadenzePagamento_ = new QCheckBox(QStringLiteral("Stampo Scadenze Pagamento sulla fattura"), this);
    scadenzePagamento_->setObjectName(QStringLiteral("ScadenzePagamento"));
    documento->addWidget(cfpx_, 0, 0);
    documento->addWidget(cliFor_, 0, 1, 1, 3);
    documento->addWidget(soloTipoDoc_, 1, 0);
    documento->addWidget(soloRiva_, 1, 1);
    documento->addWidget(soloNprot_, 1, 2);
    documento->addWidget(soloNfat_, 1, 3);
    documento->addWidget(soloDtFat_, 2, 0);
    documento->addWidget(soloArticolo_, 2, 1);
    documento->addWidget(soloAnno_, 2, 2);
    documento->addWidget(tipoX_, 2, 3);
    documento->addWidget(pagamentoX_, 3, 0);
    documento->addWidget(descrizioneX_, 3, 1, 1, 3);
    documento->addWidget(totFat_, 4, 0);
    documento->addWidget(scadenzePagamento_, 4, 1, 1, 3);
    v->addLayout(documento);

    auto* cerca = nuovoPulsante(this, "CercaScadenze", QStringLiteral("Cerca &Scadenze"));
    v->addWidget(cerca, 0, Qt::AlignLeft);
    // The lists give their room to an open due date, whose fields would otherwise run off a laptop screen.
    elenco_ = new QWidget(this);
    elenco_->setObjectName(QStringLiteral("Elenco"));
    auto* le = new QVBoxLayout(elenco_);
    le->setContentsMargins(0, 0, 0, 0);
    le->addWidget(new QLabel(QStringLiteral("Scadenze della fattura"), elenco_));
    label3_ = new QLabel(elenco_);
    label3_->setObjectName(QStringLiteral("Label3"));
    le->addWidget(label3_);
    griglia_ = griglia(elenco_, "Griglia");
    le->addWidget(griglia_, 2);
    le->addWidget(new QLabel(QStringLiteral("eventuali anticipi (con doppio click sulla scadenza il programma "
                                            "provvederà a dedurre gli anticipi dall'importo)"),
                             elenco_));
    grigliaAnticipi_ = griglia(elenco_, "GrigliaAnticipi");
    le->addWidget(grigliaAnticipi_, 1);

    auto* aggiunta = new QHBoxLayout;
    aggiunta->addWidget(new QLabel(QStringLiteral("per aggiungere scadenza:"), elenco_));
    aggiungi_ = nuovoPulsante(elenco_, "AggiungiScadenza", QStringLiteral("&aggiungi scadenza"));
    aggiunta->addWidget(aggiungi_);
    aggiunta->addWidget(new QLabel(QStringLiteral("per modificare scadenza: doppio click nell'elenco sopra"), elenco_));
    aggiunta->addStretch(1);
    le->addLayout(aggiunta);
    le->addWidget(new QLabel(QStringLiteral("se esisstono anticipi, con doppio click, un messaggio chiede se dedurli "
                                            "da questa fattura"),
                             elenco_));
    v->addWidget(elenco_, 1);

    // Sibling of elenco_, not its child: apreRiga and chiudeRiga hide one and show the other,
    // which would fail if the row lay inside the lists.
    frameRiga_ = new QGroupBox(this);
    frameRiga_->setObjectName(QStringLiteral("FrameRiga"));
    auto* fr = new QVBoxLayout(frameRiga_);
    campi_ = new CampiScadenza(frameRiga_);
    campi_->FrameDocumento->setTitle(QStringLiteral("estremi registraz.contabile"));
    campi_->FramePagamento->setTitle(QStringLiteral("Estremi pagamento (dalla registraz.pagamenti da scadenzario)"));
    campi_->FrameRiba->setTitle(QStringLiteral("Dati riba"));
    fr->addWidget(campi_);
    auto* riga = new QHBoxLayout;
    auto* conferma = nuovoPulsante(frameRiga_, "Conferma", QStringLiteral("&Conferma"));
    auto* elimina = nuovoPulsante(frameRiga_, "Elimina", QStringLiteral("&Elimina"));
    riga->addWidget(conferma);
    riga->addWidget(elimina);
    riga->addStretch(1);
    fr->addLayout(riga);
    v->addWidget(frameRiga_);
    auto* chiudi = nuovoPulsante(this, "Chiudi", QStringLiteral("C&hiudi"));
    v->addWidget(chiudi, 0, Qt::AlignRight);

    // Within a 1366x768 screen with its title bar and a panel: the lists take what room is left.
    resize(sizeHint().boundedTo(QSize(1300, 680)));

    connect(cerca, &QPushButton::clicked, this, &ScadenzeModifica::CercaScadenze_Click);
    connect(griglia_, &Grid::Trovato, this, [this](const QVariant& n) { Griglia_Trovato(n); });
    connect(grigliaAnticipi_, &Grid::Trovato, this, [this] { GrigliaAnticipi_Trovato(); });
    connect(aggiungi_, &QPushButton::clicked, this, &ScadenzeModifica::AggiungiScadenza_Click);
    connect(conferma, &QPushButton::clicked, this, &ScadenzeModifica::Conferma_Click);
    connect(elimina, &QPushButton::clicked, this, &ScadenzeModifica::Elimina_Click);
    // accept() passes through done(), so this button also leads to the check of the invoice's
    // text.
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    connect(cfpx_, &Rt::Trovato, this, &ScadenzeModifica::CFPx_Trovato);
    // A state chosen by the user while the row is open shows or hides the payment frame at once.
    connect(campi_->Stato, &Rt::Trovato, this, &ScadenzeModifica::mostraStato);
}

// The grids are closed and the hold is released before the connection they were given goes away.
// The connections are tested because they are null when Init was not run or stopped at the rights
// check.
ScadenzeModifica::~ScadenzeModifica() {
    griglia_->ChiudeDb();
    grigliaAnticipi_->ChiudeDb();
    tenuta_->Rilascia();
    if (dbScadenzario_)
        dbScadenzario_->mClose();
    if (dbContabilita_)
        dbContabilita_->mClose();
}

// Changing due dates by hand takes the archive's rights.
bool ScadenzeModifica::Init() {
    // On refusal nothing has been opened. abilitato_ is set only past this point, and the handlers
    // that use the databases return at once without it, so they never meet a null connection.
    if (!ge_.dirittiSufficienti(99))
        return false;
    abilitato_ = true;
    const QString contabilita = ge_.Db(QStringLiteral("contabilita"));
    const QString scadenzario = ge_.Db(QStringLiteral("scadenzario"));
    cfpx_->setDatabaseName(contabilita);
    cliFor_->setDatabaseName(contabilita);
    campi_->ImpostaArchivi(contabilita, scadenzario, ge_.Euro, shell::EuroLire::DittaConLire(ge_));
    griglia_->setDatabaseName(scadenzario);
    grigliaAnticipi_->setDatabaseName(scadenzario);
    dbScadenzario_ = ge_.E().OpenDatabase(scadenzario, &ge_);
    dbContabilita_ = ge_.E().OpenDatabase(contabilita, &ge_);
    // The lists join the party table, linked into this connection only.
    dbScadenzario_->Allega(contabilita, QStringLiteral("ContiClientiFornitori"));
    // Both grids start on a query that finds nothing, so the advances count as none until
    // GrigliaAnticipiRecordSource loads them. The condition is appended to the text, so
    // ScadenzeDocumento must end inside its WHERE clause: an ORDER BY at its end would make this
    // statement invalid.
    for (Grid* g : {griglia_, grigliaAnticipi_}) {
        const auto vuota = RegoleScadenze::ScadenzeDocumento(QString(), QString(), 0, 0);
        caricaLista(*g, *dbScadenzario_, vuota.testo + QStringLiteral(" AND 1 = 0"), vuota.parametri);
    }
    // Customers are the starting side. CFPx_Trovato is called by hand so that the party's source
    // and the row's fields follow the value set here.
    cfpx_->setValue(QStringLiteral("C"));
    CFPx_Trovato();
    soloDtFat_->setValue(Globale::Dt010180());
    // The document window writes the option as "1" or "0".
    scadenzePagamento_->setChecked(
        ge_.readinifile(QStringLiteral("config"), QStringLiteral("ScadenzePagamento"), ge_.dbx).trimmed().toInt() == 1);
    frameRiga_->setVisible(false);
    return true;
}

// To be called after Init, which sets the side again, clears the party and resets the invoice
// date. It loads neither list: CercaScadenze_Click and GrigliaAnticipiRecordSource do that from
// the values set here.
void ScadenzeModifica::Imposta(const ContestoScadenze& c) {
    label3_->setText(c.Label3);
    cfpx_->setValue(c.CFPx);
    // Must come before the party is set, because it empties cliFor_; in the other order the
    // document's party would be lost and the searches would run without one.
    CFPx_Trovato();
    cliFor_->setValue(c.CliFor);
    soloTipoDoc_->setValue(c.SoloTipoDoc);
    soloRiva_->setValue(c.SoloRiva);
    soloNprot_->setValue(c.SoloNprot);
    soloNfat_->setValue(c.SoloNfat);
    soloDtFat_->setValue(c.SoloDtFat.isValid() ? c.SoloDtFat : Globale::Dt010180());
    soloArticolo_->setValue(c.SoloArticolo);
    soloAnno_->setValue(c.SoloAnno);
    tipoX_->setValue(c.TipoX);
    pagamentoX_->setValue(c.PagamentoX);
    descrizioneX_->setValue(c.DescrizioneX);
    // The total goes in as a Money variant because ScegliTestoScadenzeFattura takes it out with
    // value<Money>().
    totFat_->setValue(QVariant::fromValue(c.TotFat));
}

// Adapts the window to the chosen side. The party is cleared since a code of one side means
// nothing in the other's table. "F" or "f" selects the suppliers; anything else, an empty side
// included, selects the customers.
void ScadenzeModifica::CFPx_Trovato() {
    cliFor_->setValue(QString());
    const bool fornitori = testo(cfpx_).compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
    cliFor_->setRecordSource(fornitori ? QStringLiteral("ZFornitori") : QStringLiteral("ZClienti"));
    campi_->ImpostaLato(testo(cfpx_));
}

// While a row is open, Enter in one of its fields confirms it and Escape abandons it. Both return
// without calling QDialog, which would otherwise look for a default button on Enter and close the
// whole window on Escape. Enter on a button is left to the normal handling, so that Elimina does
// not turn into a confirmation.
void ScadenzeModifica::keyPressEvent(QKeyEvent* e) {
    QWidget* fuoco = QApplication::focusWidget();
    const bool nellaRiga = aperta_ && fuoco && frameRiga_->isAncestorOf(fuoco);
    if (nellaRiga && !qobject_cast<QPushButton*>(fuoco) && e->modifiers() == Qt::NoModifier &&
        (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // The focus leaves the field first, so that what was typed is taken as on any exit.
        aggiungi_->setFocus();
        Conferma_Click();
        // Still open means that a check refused the row or that nothing was saved: the user goes
        // back to the field they were in, with the typed values kept.
        if (aperta_)
            fuoco->setFocus();
        return;
    }
    if (aperta_ && e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Read before chiudeRiga, which destroys the due date aperta_ points to.
        const bool nuova = aperta_->Numero == 0;
        chiudeRiga();
        if (nuova)
            aggiungi_->setFocus();
        else
            griglia_->setFocus();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The button, Escape and the window's close box all end here, so the text question cannot be
// bypassed. It comes before QDialog::done, while the window, its fields and its connections are
// still in use.
void ScadenzeModifica::done(int r) {
    ScegliTestoScadenzeFattura();
    QDialog::done(r);
}

bool ScadenzeModifica::rigaAperta() const {
    return aperta_ != nullptr;
}

// ---- lists

void ScadenzeModifica::CercaScadenze_Click() {
    if (!abilitato_)
        return;
    // The search key is side, party, year and entry number from the context fields. The method
    // also serves as the refresh after each save, deletion or deduction.
    const auto s = RegoleScadenze::ScadenzeDocumento(testo(cfpx_), testo(cliFor_), soloAnno_->Value().toInt(),
                                                     soloArticolo_->Value().toInt());
    caricaLista(*griglia_, *dbScadenzario_, s.testo, s.parametri);
}

void ScadenzeModifica::GrigliaAnticipiRecordSource() {
    if (!abilitato_)
        return;
    const auto s = RegoleScadenze::AnticipiAperti(testo(cfpx_), testo(cliFor_));
    caricaLista(*grigliaAnticipi_, *dbScadenzario_, s.testo, s.parametri);
}

// An advance is not opened from its own list; the double click only explains that the deduction
// starts from the due date.
void ScadenzeModifica::GrigliaAnticipi_Trovato() {
    platform::dialogs().message(QStringLiteral("per scalare gli anticipi dall'importo della scadenza è necessario "
                                               "fare doppio click sulla scadenza:\r\nil programma provvederà a "
                                               "ridurre l'importo della scadenza."));
}

// ---- one due date

void ScadenzeModifica::apreRiga(const Scadenza& s) {
    aperta_ = std::make_unique<Scadenza>(s);
    {
        // The inner block ends the wait cursor as soon as the fields are loaded.
        platform::WaitCursor attesa;
        campi_->Carica(s);
    }
    elenco_->setVisible(false);
    frameRiga_->setVisible(true);
    mostraStato();
    campi_->Dt->SetFocus();
}

// Leaves the row state and drops what was typed. The hold is released here, so anything that needs
// it must be finished before; a new row passes here too, with nothing held. References into
// *aperta_ are no longer valid afterwards.
void ScadenzeModifica::chiudeRiga() {
    aperta_.reset();
    tenuta_->Rilascia();
    frameRiga_->setVisible(false);
    elenco_->setVisible(true);
}

void ScadenzeModifica::mostraStato() {
    // The states are compared as text, which follows their order as long as the codes have the
    // same length. A new row has exactly kScadManuale, which is not greater than itself, so its
    // payment frame stays hidden.
    campi_->FramePagamento->setVisible(testo(campi_->Stato) > ledger::kScadManuale);
}

void ScadenzeModifica::AggiungiScadenza_Click() {
    if (!abilitato_)
        return;
    // A new due date has no stored row to hold, so any hold still in place is dropped first.
    tenuta_->Rilascia();
    Scadenza s;
    s.Stato = ledger::kScadManuale.toString();
    // With a valid date, the empty QTime gives midnight, so the due date carries no time of day.
    s.Dt = QDateTime(QDate::currentDate(), QTime());
    s.CFP = testo(cfpx_);
    s.Conto = testo(cliFor_);
    s.PrimaScad = 1;
    s.Ultimascad = 1;
    s.Descrizione = descrizioneX_->Value().toString();
    s.Tipo = tipoX_->Value().toString();
    s.Pagamento = pagamentoX_->Value().toString();
    // Year and entry number tie the new due date to the document: they are the same values
    // CercaScadenze_Click searches by, so it appears in the list after the save.
    s.Anno = soloAnno_->Value().toInt();
    s.Articolo = soloArticolo_->Value().toInt();
    s.TipoDoc = soloTipoDoc_->Value().toString();
    s.NFat = soloNfat_->Value().toInt();
    s.DtFat = soloDtFat_->Value().toDate();
    s.NProt = soloNprot_->Value().toInt();
    s.Riva = soloRiva_->Value().toString();
    apreRiga(s);
}

// Opens the due date, held in edit until the row closes, then offers the party's open advances: those accepted are
// deducted in one save, each only up to what the due date still has open. One held elsewhere is not opened.
void ScadenzeModifica::Griglia_Trovato(const QVariant& numero) {
    if (!abilitato_)
        return;
    // The hold is taken before the read, so the values shown are those under the hold and not ones
    // another user is still changing.
    if (!tenuta_->Prende(*dbScadenzario_, numero.toInt()))
        return;
    const auto s = RegoleScadenze(ge_).Legge(numero.toInt());
    if (!s) {
        // The row was never opened, so chiudeRiga will not run: the hold has to be released here.
        tenuta_->Rilascia();
        return;
    }
    apreRiga(*s);
    if (grigliaAnticipi_->RecordCount() <= 0)
        return; // no advances: the row stays open for editing
    const std::vector<qint32> scelti = anticipiScelti(*s);
    if (!scelti.empty()) {
        Money dedotto;
        {
            platform::WaitCursor attesa;
            // Runs while the due date is still held; chiudeRiga releases it only afterwards.
            dedotto = RegoleScadenze(ge_).DeduceAnticipi(s->Numero, scelti);
        }
        // Zero means that nothing was deducted, and then no success is announced.
        if (!dedotto.isZero())
            platform::dialogs().message(RegoleScadenze::MessaggioDeduzione());
    }
    // Once advances have been offered the row closes whatever the answers were. After a deduction
    // its fields would still show the old amount, and both lists are read again because the due
    // date and the advances may have changed.
    chiudeRiga();
    CercaScadenze_Click();
    GrigliaAnticipiRecordSource();
    griglia_->setFocus();
}

// Asks about each open advance in turn and returns the numbers of the accepted ones; it writes
// nothing. The questions end as soon as the accepted advances cover what is still open, so a due
// date already paid in full raises none.
std::vector<qint32> ScadenzeModifica::anticipiScelti(const Scadenza& s) {
    std::vector<qint32> scelti;
    const auto sql = RegoleScadenze::AnticipiAperti(testo(cfpx_), testo(cliFor_));
    auto rs = dbScadenzario_->OpenRecordSet(sql.testo, sql.parametri, true);
    // Advances have negative amounts: the question shows them with the sign turned, and adding
    // them lowers the remainder. With 100.00 open and advances of -60.00, -50.00 and -10.00,
    // accepting the first leaves 40.00 and accepting the second leaves -10.00, so the third is not
    // offered. The excess of 10.00 is left for DeduceAnticipi to limit.
    Money residuo = s.ImportoE - s.ImportoPagatoE;
    for (; !rs->Eof() && residuo > Money(); rs->MoveNext()) {
        const Money importo = rs->value(QStringLiteral("ImportoE")).value<Money>();
        if (platform::dialogs().message(QStringLiteral("sottraggo l'anticipo di euro ") + (-importo).toItalian() +
                                            QStringLiteral("\ndall'importo della scadenza ?"),
                                        ge_.captionPrincipale(), platform::Buttons::YesNo,
                                        platform::Icon::Question) != platform::Answer::Yes)
            continue;
        scelti.push_back(rs->value(QStringLiteral("Numero")).toInt());
        residuo += importo;
    }
    rs->mClose();
    return scelti;
}

// Checks and the warning come before the save takes the table lock.
void ScadenzeModifica::Conferma_Click() {
    if (!abilitato_ || !aperta_)
        return;
    // Starts from the due date as it was opened and adds what was typed, so the number survives
    // and decides below between a new due date and a change.
    const Scadenza s = campi_->Digitata(*aperta_);
    if (auto e = RegoleScadenze::Controlla(s)) {
        platform::dialogs().message(e->messaggio);
        return;
    }
    const bool nuova = s.Numero == 0;
    if (!nuova)
        platform::dialogs().message(RegoleScadenze::AvvisoModifica(), ge_.captionPrincipale(), platform::Buttons::Ok,
                                    platform::Icon::Information);
    qint32 n = 0;
    {
        platform::WaitCursor attesa;
        // Saved while the hold is still in place. The wait cursor ends with this block, before the
        // next message appears.
        n = RegoleScadenze(ge_).Salva(s);
    }
    // Nothing was saved: the row stays open with its values and its hold, so the user can try
    // again or leave with Escape.
    if (n == 0)
        return;
    platform::dialogs().message(QStringLiteral("Scadenza memorizzata"));
    chiudeRiga();
    CercaScadenze_Click();
    // Both targets lie inside elenco_, which chiudeRiga has just made visible again; the focus
    // could not be given to them before.
    if (nuova)
        aggiungi_->setFocus();
    else
        griglia_->setFocus();
}

void ScadenzeModifica::Elimina_Click() {
    if (!abilitato_ || !aperta_)
        return;
    // A due date never saved has nothing to delete: the row is dropped without a question.
    if (aperta_->Numero == 0) {
        chiudeRiga();
        aggiungi_->setFocus();
        return;
    }
    if (platform::dialogs().message(
            RegoleScadenze::AvvisoEliminazione() + QStringLiteral("\r\nConferma eliminazione SCADENZA ?"),
            ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::Question, 1) != platform::Answer::Yes)
        return;
    // Copied because the number is still needed for the deletion and its message, while chiudeRiga
    // destroys aperta_.
    const qint32 n = aperta_->Numero;
    {
        platform::WaitCursor attesa;
        RegoleScadenze(ge_).Elimina(n);
    }
    ge_.MSGDocElimRegular(QStringLiteral("Numero"), n);
    chiudeRiga();
    CercaScadenze_Click();
    griglia_->setFocus();
}

// ---- the invoice's due-date text

void ScadenzeModifica::ScegliTestoScadenzeFattura() {
    // Without a document type there is no invoice whose text could be updated, and without the
    // tick the due dates are not printed on it; in both cases the window closes with no question.
    const QString tipoDoc = soloTipoDoc_->Value().toString();
    if (!abilitato_ || tipoDoc.isEmpty() || !scadenzePagamento_->isChecked())
        return;
    // The invoice is identified by type, protocol number and the program's current year, whereas
    // its due dates are found below by the entry's own year and number.
    const FatturaScadenze f{.TipoDoc = tipoDoc,
                            .NumDoc = soloNprot_->Value().toInt(),
                            .Anno = ge_.Anno,
                            .Dt = soloDtFat_->Value().toDate(),
                            .Totale = totFat_->Value().value<Money>(),
                            .Pagamento = pagamentoX_->Value().toString()};
    TestoScadenzeFattura regole(ge_, *dbContabilita_, ledger::InterlocutoreFinestra(ge_.captionPrincipale()));
    // The same query as the list, run again on the database, so the text is built from the due
    // dates as saved and not from what the grid shows.
    const auto lista = RegoleScadenze::ScadenzeDocumento(testo(cfpx_), testo(cliFor_), soloAnno_->Value().toInt(),
                                                         soloArticolo_->Value().toInt());
    const TestiScadenze t = regole.Testi(f, *dbScadenzario_, lista.testo, lista.parametri);
    // Equal texts leave nothing to choose, as when the window was opened only to look.
    if (t.uguali())
        return;
    // The question returns until Scelta recognises the answer, and the window stays open
    // meanwhile. Only a recognised choice reaches Memorizza.
    for (;;) {
        const auto scelta = TestoScadenzeFattura::Scelta(
            platform::dialogs().input(TestoScadenzeFattura::Domanda(t), TestoScadenzeFattura::Titolo(), QString()));
        if (scelta) {
            regole.Memorizza(f, t, *scelta);
            return;
        }
    }
}

} // namespace duedates
