/*
 * Builds the bank slip window for either kind of slip and carries a slip from the checked due
 * dates to its closing. The button and focus handlers share one pattern: leggeCampi copies the
 * fields into the rules object, a rule runs, and mostraStato copies back what the rule may have
 * changed. The due-date database and the rules live from Form_Load to Form_Unload, and the
 * handlers wired in the constructor use them without a null test. ConfermaDistinta stands outside
 * the class, so it needs only the rules and the checked rows, with a window as optional parent.
 */
#include "Contabilita/bankfiles/FinestraDistinta.h"

#include "Contabilita/duedates/Controlli.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/Passi.h"
#include "Mpu/Mpu.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bankfiles {

// Works as a chain of gates: the checks, the choice of output, the writing and the final question.
// A stop at any of the first three returns Fermata before Chiude is reached. From the question on
// there is no more stopping here, and the outcome is whatever Chiude returns.
RegoleDistinta::Fine ConfermaDistinta(Globale& ge, RegoleDistinta& regole, const std::vector<RigaSpuntata>& spuntate,
                                      QWidget* finestra) {
    const QString caption = ge.captionPrincipale();
    // Comes before the print job is built, so a refused selection does not first ask the user for
    // an output.
    if (!quendal::MostraPassi(regole.Controlla(spuntate), caption, finestra))
        return RegoleDistinta::Fine::Fermata;
    windows::LavoroStampa lavoro(ge);
    Mpu& st = lavoro.job();
    // st is the job that Scrive and Chiude receive, so its output has to be settled first.
    // Declining here returns before Scrive has been called.
    if (!lavoro.conferma({.noVideo = true}))
        return RegoleDistinta::Fine::Fermata;
    if (!quendal::MostraPassi(regole.Scrive(st), caption, finestra))
        return RegoleDistinta::Fine::Fermata;
    // Any answer other than Yes gives definitiva = false. Chiude runs in both cases, so a slip
    // that is not final goes through the same closing path.
    const bool definitiva =
        platform::dialogs().message(RegoleDistinta::DomandaDefinitiva(), caption, platform::Buttons::YesNo,
                                    platform::Icon::Question, 1) == platform::Answer::Yes;
    quendal::Passi passi;
    // The outcome is the return value, so the messages come back through passi. The callback lets
    // the rules ask a question in the middle of their work without knowing about windows.
    const RegoleDistinta::Fine fine = regole.Chiude(
        st, definitiva, passi, [&ge](const QString& domanda) { return duedates::ChiedeSalvando(ge, domanda); });
    // The result is ignored on purpose of order: fine is already decided and these steps can no
    // longer stop anything.
    quendal::MostraPassi(passi, caption, finestra);
    st.EndDoc();
    return fine;
}

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

// Two panels share the main layout: frame3_ with the slip and frame1_ with the folder, one shown
// at a time. The crea methods run in the order in which their parts appear from top to bottom.
// creaDistinta must come before the connections below, which need banca_ and dataDistinta_ to
// exist.
FinestraDistinta::FinestraDistinta(Globale& ge, TipoDistinta tipo, QWidget* parent)
    : FinestraFiglia(ge, 99, parent), tipo_(tipo) {
    const Specifica& s = SpecificaDi(tipo);
    setObjectName(tipo == TipoDistinta::Riba ? QStringLiteral("RiBa") : QStringLiteral("Bonifici"));
    setWindowTitle(s.Caption);

    auto* principale = new QVBoxLayout(this);
    frame3_ = new QWidget(this);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    principale->addWidget(frame3_);
    auto* l = new QVBoxLayout(frame3_);
    creaDistinta(s.Istruzione, l);
    creaRegistrazione(l);
    creaPulsanti(l);
    creaFrameCartella(s.TitoloCartella, principale);

    connect(banca_, &Rt::LostFocus, this, &FinestraDistinta::Banca_LostFocus);
    connect(dataDistinta_, &IDati::LostFocus, this, &FinestraDistinta::DataDistinta_LostFocus);
    connect(banca_, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("Banche"), v);
    });
    setMinimumSize(900, 640);
}

// The list of due dates, their totals, the bank and date of the slip and the file it is written to.
void FinestraDistinta::creaDistinta(const QString& istruzione, QVBoxLayout* l) {
    l->addWidget(new QLabel(istruzione, frame3_));
    griglia_ = new Grid(frame3_, tipo_ == TipoDistinta::Riba ? QStringLiteral("GrigliaRiba")
                                                             : QStringLiteral("GrigliaBonifici"));
    griglia_->setRicerca(false);
    griglia_->setCampoIngresso(QStringLiteral("Numero"));
    griglia_->setCampoRitorno(QStringLiteral("Numero"));
    // The check marks are how the user picks the due dates; spuntate() collects them through
    // CheckTrue.
    griglia_->setCheck(true);
    griglia_->setAdattaColonne(true);
    // Worked out by the list's query, the open amount has no field type that tells the grid it is money.
    griglia_->setDecimaliCampo(QStringLiteral("Importo"), 2);
    l->addWidget(griglia_, 1);

    auto* totali = new QHBoxLayout;
    auto* calcolo = nuovoPulsante(frame3_, "Command1", QStringLiteral("&Calcolo Importo"));
    totale_ = nuovoCampo(frame3_, "Totale", QStringLiteral("Importo Totale :"), 2);
    totSel_ = nuovoCampo(frame3_, "TotSel", QStringLiteral("Tot.Riba Selezionate :"), 2);
    // Both totals are results and cannot be typed: Command1_Click fills totale_, mostraStato fills
    // totSel_.
    totale_->setEnabled(false);
    totSel_->setEnabled(false);
    totali->addWidget(calcolo);
    totali->addWidget(totale_);
    totali->addWidget(totSel_);
    totali->addStretch(1);
    l->addLayout(totali);

    auto* distinta = new QHBoxLayout;
    banca_ = nuovaRicerca(frame3_, "Banca", QStringLiteral("Banca presentazione"), QStringLiteral("Banche"));
    banca_->setDescr1(QStringLiteral("Nome"));
    banca_->setGeneraEventoLibero(QStringLiteral("archivio banche"));
    banca_->setAdattaColonne(true);
    dataDistinta_ = nuovoCampo(frame3_, "DataDistinta", QStringLiteral("Data Distinta"), 11);
    stampoRecord_ = nuovoCampo(frame3_, "StampoRecord", QStringLiteral("Stampo Record"), 16);
    distinta->addWidget(banca_, 1);
    distinta->addWidget(dataDistinta_);
    distinta->addWidget(stampoRecord_);
    l->addLayout(distinta);
    // Receipts have neither a value date nor a transfer reason. For them dataValuta_ and
    // comboCauBonifici_ keep the null of their declaration, and Form_Load and leggeCampi test for
    // it.
    if (tipo_ == TipoDistinta::Bonifici) {
        auto* bon = new QHBoxLayout;
        dataValuta_ = nuovoCampo(frame3_, "DataValuta", QStringLiteral("Data Valuta"), 12);
        dataValuta_->setMaxLength(6);
        comboCauBonifici_ = new QComboBox(frame3_);
        comboCauBonifici_->setObjectName(QStringLiteral("ComboCauBonifici"));
        auto* label5 = new QLabel(QStringLiteral("Ca&usale"), frame3_);
        label5->setBuddy(comboCauBonifici_);
        bon->addWidget(dataValuta_);
        bon->addWidget(label5);
        bon->addWidget(comboCauBonifici_);
        bon->addStretch(1);
        l->addLayout(bon);
    }
    auto* riga = new QHBoxLayout;
    file_ = new QLineEdit(frame3_);
    file_->setObjectName(QStringLiteral("File"));
    auto* label3 = new QLabel(QStringLiteral("&File per trasmissione"), frame3_);
    label3->setBuddy(file_);
    riga->addWidget(label3);
    riga->addWidget(file_, 1);
    l->addLayout(riga);
    connect(calcolo, &QPushButton::clicked, this, &FinestraDistinta::Command1_Click);
}

// What the posting of the slip takes.
void FinestraDistinta::creaRegistrazione(QVBoxLayout* l) {
    auto* frame2 = new QGroupBox(QStringLiteral("Dati per registrazione contabile"), frame3_);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QVBoxLayout(frame2);
    registrazioneContabile_ = new QCheckBox(QStringLiteral("Creo &registrazione contabile"), frame2);
    registrazioneContabile_->setObjectName(QStringLiteral("RegistrazioneContabile"));
    // The codes compare as text, so the filter is not the same as "does not start with a digit
    // from 1 to 9". "5A" is left out and "A5" is listed, but "95" sorts after "9" and is listed
    // too. The Trovato handler below catches such codes.
    causale_ = nuovaRicerca(frame2, "Causale", QStringLiteral("Causale"),
                            QStringLiteral("select * from Causali where (cod<'1' or cod>'9')"));
    causale_->setLunCod(6);
    causale_->setAdattaColonne(true);
    contropartita_ = nuovaRicerca(frame2, "Contropartita", QStringLiteral("Contropartita"),
                                  QStringLiteral("SELECT * FROM zConti WHERE CFP='P'"));
    contropartita_->setLunCod(6);
    contropartita_->setEventoBinocolo(true);
    descrizione_ = nuovoCampo(frame2, "Descrizione", QStringLiteral("Descrizione"), 12);
    descrizione_->setMaxLength(30);
    for (QWidget* w : std::initializer_list<QWidget*>{registrazioneContabile_, causale_, contropartita_, descrizione_})
        f2->addWidget(w);
    l->addWidget(frame2);
    connect(causale_, &Rt::Trovato, this, [this](const QVariant& v) {
        const QString c = v.toString();
        // Looks at the first character alone: "95" is refused, while "0X" and "A5" pass. The empty
        // test has to come first because at(0) needs a character, and it also lets the cleared
        // field through.
        if (!c.isEmpty() && c.at(0) > u'0' && c.at(0) < u'A') {
            platform::dialogs().message(QStringLiteral("ATTENZIONE : le causali con codifica che inzia con "
                                                       "1,2,3,4,5,6,7,8,9 sono risrvate alle registrazioni iva "),
                                        ge_.captionPrincipale());
            causale_->setValue(QString());
            causale_->setFocus();
        }
    });
    // The code is stored when the field is left, not when the slip is confirmed, so the next
    // opening proposes it even if this slip is abandoned. The same holds for the contra account
    // and the check box below.
    connect(causale_, &Rt::LostFocus, this,
            [this] { scriveini(regole_->Spec().ChiaveCausale, causale_->Value().toString()); });
    connect(contropartita_, &Rt::LostFocus, this,
            [this] { scriveini(regole_->Spec().ChiaveContropartita, contropartita_->Value().toString()); });
    connect(contropartita_, &Rt::BinocoloClick, this, [this] { shell::FATT::ApreVisPdc(ge_, contropartita_, true); });
    connect(registrazioneContabile_, &QCheckBox::toggled, this, [this](bool on) {
        scriveini(regole_->Spec().ChiaveRegistrazione, on ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

void FinestraDistinta::creaPulsanti(QVBoxLayout* l) {
    auto* pulsanti = new QHBoxLayout;
    auto* conferma = nuovoPulsante(frame3_, "Conferma", QStringLiteral("C&onferma Distinta"));
    auto* command2 = nuovoPulsante(frame3_, "Command2", QStringLiteral("&modifica cartella file per trasmissione"));
    pulsanti->addWidget(conferma);
    pulsanti->addWidget(command2);
    pulsanti->addStretch(1);
    l->addLayout(pulsanti);
    connect(conferma, &QPushButton::clicked, this, &FinestraDistinta::Conferma_Click);
    // The folder is read again from the ini file at each opening of the panel, so text typed
    // earlier and left with Chiudi does not come back.
    connect(command2, &QPushButton::clicked, this, [this] {
        frame3_->hide();
        frame1_->show();
        cartella_->setText(platform::IniFile(ge_.dbx).read(QStringLiteral("config"), regole_->Spec().ChiaveCartella));
        cartella_->setFocus();
    });
}

// The folder of the transmission files, shown in place of the slip while it is changed.
void FinestraDistinta::creaFrameCartella(const QString& titolo, QVBoxLayout* principale) {
    frame1_ = new QGroupBox(titolo, this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QHBoxLayout(frame1_);
    cartella_ = new QLineEdit(frame1_);
    cartella_->setObjectName(tipo_ == TipoDistinta::Riba ? QStringLiteral("CartellaRiBa")
                                                         : QStringLiteral("CartellaBonifici"));
    auto* sfoglia = nuovoPulsante(frame1_, "Sfoglia", QStringLiteral("&Sfoglia"));
    auto* salva = nuovoPulsante(frame1_, "Command4", QStringLiteral("S&alva"));
    auto* chiudi = nuovoPulsante(frame1_, "Command3", QStringLiteral("&Chiudi"));
    for (QWidget* w : std::initializer_list<QWidget*>{cartella_, sfoglia, salva, chiudi})
        f1->addWidget(w);
    f1->setStretch(0, 1);
    principale->addWidget(frame1_);
    frame1_->hide();
    // Goes back to the slip without storing the folder; saving is left to the Salva button.
    connect(chiudi, &QPushButton::clicked, this, [this] {
        frame1_->hide();
        frame3_->show();
    });
    connect(sfoglia, &QPushButton::clicked, this, [this] {
        QString t = cartella_->text();
        // Takes off one trailing separator, then gives it back to a bare drive: "C:\dati\" becomes
        // "C:\dati", while "C:\" becomes "C:" and then "C:\" again. On Windows "C:" alone would
        // mean the current folder of that drive, not its root.
        if (t.endsWith(u'\\') || t.endsWith(u'/'))
            t.chop(1);
        if (t.endsWith(u':'))
            t += u'\\';
        const QString scelta = ge_.SfogliaCartelle(t, QStringLiteral("Seleziona una cartella:"));
        // An empty answer leaves the folder that was already in the field.
        if (!scelta.isEmpty())
            cartella_->setText(scelta);
    });
    connect(salva, &QPushButton::clicked, this, [this] {
        // On success the window closes after the message. When SalvaCartella returns false the
        // panel stays open with the typed text.
        if (regole_->SalvaCartella(cartella_->text())) {
            platform::dialogs().message(regole_->Spec().Riavviare, ge_.captionPrincipale());
            chiudeFinestra();
        }
    });
}

// Defaulted here rather than in the header because deleting through unique_ptr<Mdb> needs the
// complete type, which this file includes.
FinestraDistinta::~FinestraDistinta() = default;

// The order matters: the rules are built on the open database, the repair runs before the list is
// read, and the list needs the rules for its query. The due-date menu disabled here is enabled
// again by Form_Unload.
void FinestraDistinta::Form_Load() {
    shell::FATT::DisabilitaMenuScadenzario(ge_);
    scad_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("scadenzario")), &ge_);
    regole_ = std::make_unique<RegoleDistinta>(ge_, *scad_, tipo_);
    // Before the list: what a program ended in the middle of a final slip left, of any bank.
    for (const QString& e : RiparaFileDistinte(ge_, *scad_))
        platform::dialogs().message(e, ge_.captionPrincipale());
    const Specifica& s = regole_->Spec();
    banca_->setDatabaseName(ge_.Db(QStringLiteral("scadenzario")));
    dataDistinta_->setValue(QDate::currentDate());
    griglia_->setDatabaseName(ge_.Db(QStringLiteral("scadenzario")));
    griglia_->setRecordSource(regole_->SqlLista());
    caricaLista();
    const QString contabilita = ge_.Db(QStringLiteral("contabilita"));
    causale_->setDatabaseName(contabilita);
    contropartita_->setDatabaseName(contabilita);
    const auto ini = [&](const QString& k) { return ge_.readinifile(QStringLiteral("config"), k, ge_.dbx); };
    const QString causale = ini(s.ChiaveCausale);
    // The stored code may have been deleted from the archive since it was saved. It is proposed
    // only if it still exists, otherwise the field starts empty; the contra account follows the
    // same rule.
    causale_->setValue(
        ge_.Esiste(QStringLiteral("contabilita"), QStringLiteral("Causali"), QStringLiteral("Cod"), causale)
            ? causale
            : QString());
    const QString contropartita = ini(s.ChiaveContropartita);
    contropartita_->setValue(
        ge_.Esiste(QStringLiteral("contabilita"), QStringLiteral("Conti"), QStringLiteral("Cod"), contropartita)
            ? contropartita
            : QString());
    {
        // Without the blocker setChecked could raise toggled, and the handler would write back to
        // the ini file the setting just read from it.
        const QSignalBlocker b(registrazioneContabile_);
        // The setting is read as a number: "1" checks the box, while "0", a missing value or text
        // that is no number gives 0 and leaves it clear.
        registrazioneContabile_->setChecked(qRound(ini(s.ChiaveRegistrazione).toDouble()) != 0);
    }
    if (comboCauBonifici_) {
        dataValuta_->setValue(QStringLiteral("000000"));
        comboCauBonifici_->clear();
        comboCauBonifici_->addItems(cbi::CausaliBonifici());
        comboCauBonifici_->setCurrentIndex(0);
    }
}

// The list joins the party table, which is linked into this window's due-date database only: the grid reads
// through a recordset of that database.
void FinestraDistinta::caricaLista() {
    griglia_->setRs(scad_->OpenRecordSet(regole_->SqlLista(), QVariantList{}, true));
    griglia_->Refresh(false);
}

// Released in the reverse order of use: the grid reads through a recordset of scad_ and the rules
// refer to it, so both let go before it is closed. The null test covers an unload where the
// database was not opened.
void FinestraDistinta::Form_Unload() {
    griglia_->ChiudeDb();
    regole_.reset();
    if (scad_)
        scad_->mClose();
    scad_.reset();
    shell::FATT::AbilitaMenuScadenzario(ge_);
}

void FinestraDistinta::scriveini(const QString& chiave, const QString& valore) {
    ge_.WritePrivateProfileStringx(QStringLiteral("config"), chiave, valore, ge_.dbx);
}

// The window's fields into the rules.
void FinestraDistinta::leggeCampi() {
    RegoleDistinta& r = *regole_;
    r.Banca = banca_->Value().toString();
    r.DataDistinta = dataDistinta_->Value().toDate();
    r.File = file_->text();
    r.Descrizione = descrizione_->Value().toString();
    r.RegistrazioneContabile = registrazioneContabile_->isChecked();
    r.Causale = causale_->Value().toString();
    r.Contropartita = contropartita_->Value().toString();
    r.StampoRecord = stampoRecord_->Value().toBool();
    if (dataValuta_) {
        r.DataValuta = dataValuta_->Value().toString();
        r.CausaleBonifici = comboCauBonifici_->currentText();
    }
}

// Overwrites the file and description fields with the rules' values. Called without leggeCampi
// before it, it would discard what the user has just typed there.
void FinestraDistinta::mostraStato() {
    file_->setText(regole_->File);
    descrizione_->setValue(regole_->Descrizione);
    totSel_->setValue(QVariant::fromValue(regole_->TotSel()));
}

// Gathers the checked rows through a connection that lasts for this call. CheckTrue raises Trovato
// for the checked rows, and the lambda appends each number with its amount. The amount comes from
// the current record of the grid's recordset, so it relies on the grid standing on the row it
// signals. With no recordset the amount keeps Money's default.
std::vector<RigaSpuntata> FinestraDistinta::spuntate() {
    std::vector<RigaSpuntata> out;
    const auto c = connect(griglia_, &Grid::Trovato, this, [this, &out](const QVariant& v) {
        Money importo;
        if (mRecordSet* rs = griglia_->Rs())
            importo = Money::fromDouble(rs->value(QStringLiteral("Importo")).toDouble());
        out.push_back({v.toInt(), importo});
    });
    griglia_->CheckTrue();
    // The lambda holds a reference to the local vector. Left connected, it would write into a
    // destroyed object at the next Trovato.
    disconnect(c);
    return out;
}

// Works out two different totals: Seleziona gets the checked rows, whose sum mostraStato shows,
// while totale_ covers the whole list, checked or not.
void FinestraDistinta::Command1_Click() {
    leggeCampi();
    quendal::MostraPassi(regole_->Seleziona(spuntate()), ge_.captionPrincipale(), this);
    Money totale;
    // Wraps the list's own query, so the total follows the same conditions as the rows in the
    // grid.
    auto rs = scad_->OpenRecordSet(QStringLiteral("SELECT Importo FROM (") + regole_->SqlLista() + u')', QVariantList{},
                                   true);
    // Each amount becomes Money before it is added, so the running sum is not kept in floating
    // point. An empty list leaves the default total.
    for (; !rs->Eof(); rs->MoveNext())
        totale += Money::fromDouble(rs->value(QStringLiteral("Importo")).toDouble());
    rs->mClose();
    totale_->setValue(QVariant::fromValue(totale));
    mostraStato();
}

// Leaving the bank field lets the rules react to the bank; the file name and description they hold
// afterwards replace those on screen.
void FinestraDistinta::Banca_LostFocus() {
    leggeCampi();
    regole_->ImpostaBanca();
    mostraStato();
}

void FinestraDistinta::DataDistinta_LostFocus() {
    leggeCampi();
    regole_->DescrizioneDistinta();
    mostraStato();
    // The date matters to the journal only if an entry will be posted. What ControlloAnnoData
    // returns is not used here, so the user can leave the field with the date as it is.
    if (registrazioneContabile_->isChecked()) {
        ledger::Creamov cm(ge_);
        cm.ControlloAnnoData(regole_->DataDistinta, false);
        auto db = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
        cm.DataAntecedenteLibroGiornale(*db, regole_->DataDistinta);
        db->mClose();
    }
}

// The fields and the checked rows are both taken before the confirmation starts, which then works
// on that copy of the selection.
void FinestraDistinta::Conferma_Click() {
    leggeCampi();
    const std::vector<RigaSpuntata> righe = spuntate();
    RegoleDistinta::Fine fine;
    {
        platform::WaitCursor attesa;
        fine = ConfermaDistinta(ge_, *regole_, righe, this);
    }
    mostraStato();
    // Any other outcome keeps the window open with its list, so the user can correct the slip and
    // confirm again.
    if (fine == RegoleDistinta::Fine::Definitiva) {
        caricaLista();
        chiudeFinestra();
    }
}

} // namespace bankfiles
