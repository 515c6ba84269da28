/*
 * Enters, shows, corrects and deletes VAT registrations. Choosing a register in RivaX_Trovato sets
 * registro_ and aspetto_, which decide the fields and captions in use. Nuovo_Click or Apri_Click
 * then fills reg_, and MostraRegistrazione copies it to the data pages. Conferma_Click goes the
 * other way: LeggeCampi reads the fields back into reg_, and regole_ checks and saves it. An
 * opened registration is held in edit by tainte_ until rilascia. Form_Load must have set db_ and
 * regole_ before any of this can work.
 */
#include "Contabilita/vatinvoices/Fatture.h"

#include "Contabilita/vatinvoices/FattureInterno.h"
#include "Contabilita/windows/EditorRiga.h"

#include "Contabilita/assets/Cespiti.h"
#include "Contabilita/duedates/ScadenzeModifica.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/InterlocutoreFinestra.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/windows/TastiRiga.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/TieneRecord.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/MainFrame.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvScanCtrl/QvScanCtrl.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "OCX/common/Tipi.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vatinvoices {

using fatture::etichetta;
using fatture::soldi;
using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

const QString Titolo = QStringLiteral("Inserimento Fatture e registrazioni IVA in contabilità");

// A blank or unreadable date becomes Globale::Dt010180(), the marker this window uses for "no
// date". Callers therefore get a valid QDate and compare with the marker to see whether the field
// was filled.
QDate dataCampo(IDati* f) {
    const QDate d = f->Value().toDate();
    return d.isValid() ? d : Globale::Dt010180();
}

} // namespace

// Builds the opening page and the five data pages, then connects the buttons and look-ups. The
// database is not open yet: that, and the first register, come in Form_Load.
Fatture::Fatture(Globale& ge, QWidget* parent) : FinestraScheda(ge, 99, parent) {
    setObjectName(QStringLiteral("Fatture"));
    setWindowTitle(Titolo);
    creaApertura(paginaApertura());

    rigaPulsanti()->addStretch(1);
    auto* testata = new QWidget;
    auto* righe = new QWidget;
    auto* intra = new QWidget;
    auto* bolla = new QWidget;
    auto* ritenuta = new QWidget;
    // The order of these calls fixes the page numbers: 0 header, 1 lines, 2 reverse charge, 3
    // customs bill, 4 withholding. MostraRegistrazione uses 2, 3 and 4 directly, so a page added
    // in between would shift them.
    aggiungiPagina(testata, QStringLiteral("Intestazione"));
    aggiungiPagina(righe, QStringLiteral("Righe"));
    // The last three pages get their captions, and are enabled or hidden, for each registration in
    // MostraRegistrazione.
    aggiungiPagina(intra, QString());
    aggiungiPagina(bolla, QString());
    aggiungiPagina(ritenuta, QString());
    creaTestata(testata);
    creaRighe(righe);
    windows::filtraTastiRiga(frameRiga_, this);
    creaAutomatiche(intra, bolla, ritenuta);

    connect(pulsanteConferma(), &QPushButton::clicked, this, &Fatture::Conferma_Click);
    connect(pulsanteElimina(), &QPushButton::clicked, this, &Fatture::Elimina_Click);
    // Runs when the user moves off the header page, with precedente as the page just left. It
    // checks that the header is complete enough for lines to be entered.
    connect(sstab2(), &QvTab::Click, this, [this](int precedente) {
        // Moves between the other pages pass through, and so does coming back to the header,
        // including the return forced below.
        if (precedente != 0 || sstab2()->currentIndex() == 0)
            return;
        if (!rigaAperta())
            findChild<QPushButton*>(QStringLiteral("PNuovaRiga"))->setFocus();
        // Called directly so that the description can be rebuilt from the invoice number before
        // the check for an empty description below. Its result is not needed here.
        NFat_LostFocus();
        // Each missing field is told; any of them brings the header back.
        const std::pair<bool, QString> controlli[] = {
            {reg_.Riva.isEmpty(),
             QStringLiteral("inserire il registro iva prima di passare all'inserimento delle righe")},
            {contox_->Value().toString().trimmed().isEmpty(),
             QStringLiteral("inserire il conto/cliente/fornitore prima di passare all'inserimento delle righe")},
            {descrizione_->text().trimmed().isEmpty(),
             QStringLiteral("compilare il campo descrizione prima di passare all'inserimento delle righe")},
        };
        // The loop does not stop at the first gap: with both the party and the description
        // missing, the user reads two messages and ends up on the header.
        for (const auto& [manca, testo] : controlli) {
            if (!manca)
                continue;
            messaggio(testo);
            descrizione_->setFocus();
            sstab2()->setTab(0);
        }
    });
    // Binoculars: the account look-up for accounts, the party search windows for customers and suppliers.
    for (Rt* conto : {conto_, contoCostiIntra_, contoRitAcc1_, contoRitAcc2_}) {
        conto->setEventoBinocolo(true);
        connect(conto, &Rt::BinocoloClick, this, [this, conto] { shell::FATT::ApreVisPdc(ge_, conto, true); });
    }
    // Any customer's job.
    commessa_->setEventoBinocolo(true);
    connect(commessa_, &Rt::BinocoloClick, this, [this] { shell::FATT::ApreVisComm(ge_, commessa_, QString()); });
    for (Rt* fornitore : {fornitoreIntra_, fornitoreBollaDog_}) {
        fornitore->setEventoBinocolo(true);
        connect(fornitore, &Rt::BinocoloClick, this,
                [this, fornitore](bool filtra) { shell::FATT::ApreVisFornitori(ge_, fornitore, filtra); });
    }
    // Three-dot buttons: the master window of the field's table on the code typed.
    const auto archivio = [this](Rt* campo, const QString& caption, std::function<QString()> tabella) {
        // The table is passed as a function and asked for at the click, not at construction,
        // because for contox_ it depends on the register chosen by then.
        campo->setGeneraEventoLibero(caption);
        connect(campo, &Rt::EventoLibero, this, [this, tabella](const QVariant& v) {
            // An empty table name means there is no master window to open, and the click does
            // nothing.
            if (const QString t = tabella(); !t.isEmpty())
                shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, t, v);
        });
    };
    // Wraps a constant table name as such a function. It keeps just the pointer, so it must be
    // given string literals.
    const auto fissa = [](const char* t) { return [t] { return QString::fromLatin1(t); }; };
    for (Rt* conto : {conto_, contoCostiIntra_, contoRitAcc1_, contoRitAcc2_})
        archivio(conto, QStringLiteral("archivio conti"), fissa("Conti"));
    archivio(codIva_, QStringLiteral("archivio codici iva"), fissa("CodiciIva"));
    for (Rt* fornitore : {fornitoreIntra_, fornitoreBollaDog_})
        archivio(fornitore, QStringLiteral("archivio fornitori"), fissa("Fornitori"));
    for (Rt* causale : {causaleIntra_, causaleBollaDog_, causaleRitAcc1_, causaleRitAcc2_})
        archivio(causale, QStringLiteral("archivio causali"), fissa("Causali"));
    archivio(pagamento_, QStringLiteral("archivio pagamenti"), fissa("CodiciPagamento"));
    archivio(contox_, QStringLiteral("archivio clienti/fornitori"), [this] {
        // When the register's other side is a plain account, this gives an empty name and archivio
        // opens nothing.
        return aspetto_.CFP == ledger::kLatoCliente     ? QStringLiteral("Clienti")
               : aspetto_.CFP == ledger::kLatoFornitore ? QStringLiteral("Fornitori")
                                                        : QString();
    });
    contox_->setEventoBinocolo(true);
    // The same three dots and binoculars serve customers, suppliers or accounts, so the side is
    // read when the button is pressed.
    connect(contox_, &Rt::BinocoloClick, this, [this](bool filtra) {
        if (aspetto_.CFP == ledger::kLatoCliente)
            shell::FATT::ApreVisClienti(ge_, contox_, filtra);
        else if (aspetto_.CFP == ledger::kLatoFornitore)
            shell::FATT::ApreVisFornitori(ge_, contox_, filtra);
        else
            shell::FATT::ApreVisPdc(ge_, contox_, true);
    });
    setMinimumSize(820, 600);
}

// Extends the base snapshot of the window's values with the lines, so that a change in the grid
// counts as a change like one in a field.
QVariantMap Fatture::impronta() const {
    QVariantMap valori = FinestraScheda::impronta();
    QStringList linee;
    const auto* righe = findChild<QTableWidget*>(QStringLiteral("GrigliaRighe"));
    // The grid may not exist yet, in which case the list stays empty. Empty cells are added as
    // empty strings to keep positions fixed: 2 rows of 5 columns give 10 entries.
    for (int r = 0; righe && r < righe->rowCount(); ++r)
        for (int c = 0; c < righe->columnCount(); ++c)
            linee << (righe->item(r, c) ? righe->item(r, c)->text() : QString());
    valori.insert(QStringLiteral("righe"), linee);
    // A line being typed is a change even while the lines and the header are as they were.
    valori.insert(QStringLiteral("rigaToccata"), editor_->toccata());
    return valori;
}

Fatture::~Fatture() {
    rilascia(); // a window destroyed without unloading still lets go of the header it holds
}

QWidget* Fatture::Rt1() {
    return rt1_;
}

void Fatture::messaggio(const QString& testo) {
    platform::dialogs().message(testo, ge_.captionPrincipale());
}

// ---------------------------------------------------------------- layout

void Fatture::creaApertura(QWidget* pagina) {
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(new QLabel(QStringLiteral("Selezione del registro iva"), pagina));
    rivaX_ = nuovaRicerca(pagina, QStringLiteral("RivaX"), QStringLiteral("Registro"), QStringLiteral("RegistriIva"));
    rivaX_->setLunCod(3);
    rivaX_->setLunDescr(33);
    layout->addWidget(rivaX_);

    auto* frameNuovo = new QGroupBox(QStringLiteral("Nuova registrazione"), pagina);
    auto* fn = new QHBoxLayout(frameNuovo);
    // The button has no text yet; RivaX_Trovato gives it the caption that fits the register.
    nuovo_ = nuovoPulsante(frameNuovo, "Nuovo", QString());
    ritAcc_ = new QCheckBox(QStringLiteral("Fattura con ritenuta d'acconto"), frameNuovo);
    ritAcc_->setObjectName(QStringLiteral("RitAcc"));
    bollaDog_ = new QCheckBox(QStringLiteral("Bolla Doganale"), frameNuovo);
    bollaDog_->setObjectName(QStringLiteral("BollaDog"));
    // The payment frame shows when the register has payments and the box is not ticked. The frame
    // is made later, in creaTestata, so the box must not be toggled while the window is still
    // being built.
    connect(bollaDog_, &QCheckBox::toggled, this,
            [this](bool spuntata) { framePagamento_->setVisible(aspetto_.Pagamento && !spuntata); });
    fn->addWidget(nuovo_, 1);
    fn->addWidget(ritAcc_);
    fn->addWidget(bollaDog_);
    layout->addWidget(frameNuovo);

    auto* frameApri = new QGroupBox(QStringLiteral("Apri registrazione già inserita"), pagina);
    auto* fa = new QVBoxLayout(frameApri);
    auto* cerca = new QHBoxLayout;
    rt1_ = nuovoCampo(frameApri, "Rt1", QStringLiteral("N.Articolo"), 10);
    rt2_ = nuovoCampo(frameApri, "Rt2", QStringLiteral("N.Protocollo"), 10);
    apri_ = nuovoPulsante(frameApri, "apri", QStringLiteral("&Apri"));
    cerca->addWidget(rt1_);
    cerca->addWidget(new QLabel(QStringLiteral("oppure"), frameApri));
    cerca->addWidget(rt2_);
    cerca->addWidget(apri_);
    fa->addLayout(cerca);
    label2_ = etichetta(frameApri, "Label2");
    fa->addWidget(label2_);
    cmdRiprotocollo_ = nuovoPulsante(frameApri, "CmdRiprotocollo", QStringLiteral("Riprotocollo registrazioni"));
    fa->addWidget(cmdRiprotocollo_);
    frameRiprotocollo_ = new QGroupBox(frameApri);
    frameRiprotocollo_->setObjectName(QStringLiteral("FrameRiprotocollo"));
    auto* fr = new QHBoxLayout(frameRiprotocollo_);
    daNProt_ = nuovoCampo(frameRiprotocollo_, "DaNProtX", QStringLiteral("Da n.Protocollo"), 10);
    aaNProt_ = nuovoCampo(frameRiprotocollo_, "AaNprotX", QStringLiteral("A n.Protocollo"), 10);
    auto* riprotocollo = nuovoPulsante(frameRiprotocollo_, "Riprotocollo", QStringLiteral("Conferma"));
    auto* chiudi = nuovoPulsante(frameRiprotocollo_, "Command1", QStringLiteral("X"));
    fr->addWidget(daNProt_);
    fr->addWidget(aaNProt_);
    fr->addWidget(riprotocollo);
    fr->addWidget(chiudi);
    frameRiprotocollo_->hide();
    fa->addWidget(frameRiprotocollo_);
    layout->addWidget(frameApri);

    auto* opzioni = new QHBoxLayout;
    // Builds a Si/No pair that stores its choice under the given key. The Si button is handed back
    // through the reference; No needs no member, being its opposite.
    const auto opzione = [&](const char* nome, const QString& titolo, const char* chiave, QRadioButton*& si) {
        auto* g = new QGroupBox(titolo, pagina);
        g->setObjectName(QString::fromLatin1(nome));
        auto* l = new QHBoxLayout(g);
        si = new QRadioButton(QStringLiteral("Si"), g);
        auto* no = new QRadioButton(QStringLiteral("No"), g);
        l->addWidget(si);
        l->addWidget(no);
        // No is the starting state; Form_Load ticks Si when the stored setting asks for it.
        no->setChecked(true);
        const QString k = QString::fromLatin1(chiave);
        // clicked fires on a user's action and not on setChecked, so restoring the setting in
        // Form_Load does not write it back.
        connect(si, &QRadioButton::clicked, this, [this, k] {
            ge_.WritePrivateProfileStringx(QStringLiteral("impostazioni"), k, QStringLiteral("Si"), {});
        });
        connect(no, &QRadioButton::clicked, this, [this, k] {
            ge_.WritePrivateProfileStringx(QStringLiteral("impostazioni"), k, QStringLiteral("No"), {});
        });
        opzioni->addWidget(g);
    };
    opzione("FrameTotaleXVerifica", QStringLiteral("Impostazione del Totale fattura di controllo"), "TotaleXVerifica",
            option1_);
    opzione("FrameVerifFatForn", QStringLiteral("Verifica doppi inserimenti fatture acquisto"), "VerifFatForn",
            option3_);
    layout->addLayout(opzioni);
    creaCollegamenti(pagina, layout);
    layout->addStretch(1);

    connect(rivaX_, &Rt::Trovato, this, [this] { RivaX_Trovato(); });
    // Nothing on this page works without a register, so leaving the field empty brings the focus
    // back to it.
    connect(rivaX_, &Rt::LostFocus, this, [this] {
        if (rivaX_->Value().toString().isEmpty()) {
            messaggio(QStringLiteral("inserire codice registro iva"));
            rivaX_->SetFocus();
        }
    });
    connect(nuovo_, &QPushButton::clicked, this, &Fatture::Nuovo_Click);
    connect(apri_, &QPushButton::clicked, this, &Fatture::Apri_Click);
    // The two numbers are alternative ways to search. Entering one empties the other, so that
    // Apri_Click does not act on a forgotten protocol number.
    connect(rt1_, &IDati::GotFocus, this, [this] { rt2_->setValue(QVariant()); });
    connect(rt2_, &IDati::GotFocus, this, [this] { rt1_->setValue(QVariant()); });
    // Previews the registration behind the number typed, as a line in label2_, without opening or
    // holding it.
    const auto descrive = [this](bool perProtocollo) {
        label2_->clear();
        // An empty field reads as 0, which is no valid number here: the label stays blank and no
        // query is made.
        const qint32 n = (perProtocollo ? rt2_ : rt1_)->Value().toInt();
        if (n == 0 || !db_)
            return;
        // Both queries take the same three values, register, year and number; the last is compared
        // with NProt or NumDoc. The record set is read and closed, so nothing stays in edit.
        auto rs = db_->OpenRecordSet(
            perProtocollo ? QStringLiteral("SELECT * FROM Articoli WHERE Riva = ? AND Anno = ? AND NProt = ?")
                          : QStringLiteral("SELECT * FROM Articoli WHERE Riva = ? AND Anno = ? AND NumDoc = ?"),
            QVariantList{registro_.Cod, ge_.Anno, n}, true);
        if (!rs->Eof()) {
            // CFP tells which table the code in Conto belongs to: customers, suppliers or, for any
            // other value, the accounts.
            const QString cfp = rs->value(QStringLiteral("CFP")).toString();
            const QString conto = rs->value(QStringLiteral("Conto")).toString();
            const QString tabella = cfp == ledger::kLatoCliente     ? QStringLiteral("Clienti")
                                    : cfp == ledger::kLatoFornitore ? QStringLiteral("Fornitori")
                                                                    : QStringLiteral("Conti");
            // Accounts keep their name in Descrizione, customers and suppliers in RagSoc1.
            const QString nome =
                ge_.RicTabN(*db_, tabella, QStringLiteral("Cod"), conto,
                            cfp == ledger::kLatoConto ? QStringLiteral("Descrizione") : QStringLiteral("RagSoc1"))
                    .toString();
            label2_->setText(RegoleFatture::DescrizioneTrovata(
                registro_.Tipo, rs->value(QStringLiteral("NumDoc")).toInt(), rs->value(QStringLiteral("NProt")).toInt(),
                rs->value(QStringLiteral("Dt")).toDate(), conto + QLatin1Char(' ') + nome,
                rs->value(QStringLiteral("NFat")).toInt(), rs->value(QStringLiteral("DtFat")).toDate()));
        }
        rs->mClose();
    };
    connect(rt1_, &IDati::LostFocus, this, [descrive] { descrive(false); });
    connect(rt2_, &IDati::LostFocus, this, [descrive] { descrive(true); });
    connect(cmdRiprotocollo_, &QPushButton::clicked, this, [this] {
        // The frame is shown first, because a field inside a hidden frame cannot take the focus.
        frameRiprotocollo_->show();
        daNProt_->SetFocus();
    });
    connect(chiudi, &QPushButton::clicked, frameRiprotocollo_, &QWidget::hide);
    connect(riprotocollo, &QPushButton::clicked, this, &Fatture::Riprotocollo_Click);
}

namespace {

// One button of the related functions: its object name, its text in UTF-8, the window it opens and
// the help number handed to ApreForm.
struct Collegamento {
    const char* nome;
    const char* caption;
    const char* finestra;
    int help;
    int scheda; // the tab the opened window shows, -1 for its own
};

// STBilancioVerifica appears three times, told apart by the tab it starts on (2, 1 and 0). The
// name FunzCor02 is also tested in creaCollegamenti, so renaming it would drop the preset side of
// the due-date window.
const Collegamento kFunzioniCorrelate[] = {
    {"FunzCor01", "movimenti per conto", "STMovimentiPerConto", 27, -1},
    {"FunzCor02", "situazione scadenze", "STScadenzePerConto", 67, -1},
    {"FunzCor03", "confr.costi/ricavi per periodo", "STBilancioVerifica", 186, 2},
    {"FunzCor04", "patrimoniale e costi/ricavi", "STBilancioVerifica", 28, 1},
    {"FunzCor05", "elenco articoli contabili", "STArticoli", 26, -1},
    {"FunzCor06", "ricerca movimenti", "RicercaMovimenti", 32, -1},
    {"FunzCor07", "bilancio di verifica", "STBilancioVerifica", 25, 0},
    {"FunzCor08", "stampa registri iva", "STRegistroIvaUnico", 34, -1},
    {"FunzCor09", "estratto conto clienti", "STEstrattoConto", 166, -1},
    {"FunzCor10", "archivio scadenze", "Scadenze", 64, -1},
    {"FunzCor11", "registrazione movimenti non iva primanota", "Movimenti", 19, -1},
};

} // namespace

// The windows the registration window leads to; a link to a window the program lacks stays disabled.
void Fatture::creaCollegamenti(QWidget* pagina, QLayout* layout) {
    auto* frame = new QGroupBox(QStringLiteral("funzioni correlate"), pagina);
    frame->setObjectName(QStringLiteral("FrameFunzCorr"));
    auto* griglia = new QGridLayout(frame);
    int i = 0;
    for (const Collegamento& c : kFunzioniCorrelate) {
        auto* p = nuovoPulsante(frame, c.nome, QString::fromUtf8(c.caption));
        p->setFlat(true);
        const QString finestra = QString::fromLatin1(c.finestra);
        p->setEnabled(ge_.FormRegistrata(finestra));
        // Four buttons a row: the sixth has i = 5 and goes to row 1, column 1. The eleven entries
        // fill two rows and three places of a third.
        griglia->addWidget(p, i / 4, i % 4);
        ++i;
        // The values are captured by copy because the button outlives the loop; nome points into
        // the constant table and stays valid.
        connect(p, &QPushButton::clicked, this, [this, finestra, help = c.help, scheda = c.scheda, nome = c.nome] {
            // No window comes back when it could not be opened, and then there is nothing to set
            // up.
            QWidget* aperta = ge_.ApreForm(finestra, help, {}, 99);
            if (!aperta)
                return;
            if (scheda >= 0)
                if (auto* tab = aperta->findChild<QTabWidget*>(QStringLiteral("SSTab1")))
                    tab->setCurrentIndex(scheda);
            // The due-date situation starts on the side of the register's parties.
            if (qstrcmp(nome, "FunzCor02") == 0 && !rivaX_->Value().toString().isEmpty()) {
                // Sales registers lead to C, purchase and self-invoice registers to F. For any
                // other kind lato stays empty and the opened window keeps its own side.
                const QString tipo = regole_->TipoRegistroIva(rivaX_->Value().toString());
                const QString lato = tipo == ledger::kRegVendite ? QStringLiteral("C")
                                     : (tipo == ledger::kRegAcquisti || tipo == ledger::kRegAutofatture)
                                         ? QStringLiteral("F")
                                         : QString();
                if (!lato.isEmpty())
                    shell::impostaValoreCampo(aperta->findChild<QWidget*>(QStringLiteral("CFP")), lato);
            }
        });
    }
    layout->addWidget(frame);
}

// Builds the header page with every field a registration may need. Which of them show, and under
// which caption, is settled later by ImpostaParte and MostraRegistrazione.
void Fatture::creaTestata(QWidget* pagina) {
    auto* layout = new QVBoxLayout(pagina);
    auto* numeri = new QHBoxLayout;
    anno_ = nuovoCampo(pagina, "Anno", QStringLiteral("Anno"), 10);
    // The year is shown but cannot be typed, and LeggeCampi does not read it: it comes from the
    // current year or from the stored registration.
    anno_->setEnabled(false);
    numDoc_ = nuovoCampo(pagina, "NumDoc", QStringLiteral("N.Articolo"), 10);
    probabileNumDoc_ = etichetta(pagina, "ProbabileNumDoc");
    nProt_ = nuovoCampo(pagina, "NProt", QStringLiteral("N.Protocollo"), 10);
    probabileNProt_ = etichetta(pagina, "ProbabileNProt");
    dt_ = nuovoCampo(pagina, "Dt", QStringLiteral("Data registrazione"), 11);
    scan_ = new brelano::QvScanCtrl(pagina);
    scan_->setObjectName(QStringLiteral("QvScanCtrl1"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{anno_, numDoc_, probabileNumDoc_, nProt_, probabileNProt_, dt_, scan_})
        numeri->addWidget(w);
    layout->addLayout(numeri);
    // Starts as a supplier field; ImpostaParte changes its caption, source and description column
    // to suit the register.
    contox_ = nuovaRicerca(pagina, QStringLiteral("Contox"), QStringLiteral("Fornitore"), QStringLiteral("ZFornitori"));
    contox_->setDescr1(QStringLiteral("RAGSOC1"));
    layout->addWidget(contox_);
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Descrizione"), pagina));
    descrizione_ = new QLineEdit(pagina);
    descrizione_->setObjectName(QStringLiteral("Descrizionex"));
    // Qt applies this limit to text set by code as well, so a composed description is also cut at
    // 64 characters.
    descrizione_->setMaxLength(64);
    riga->addWidget(descrizione_, 1);
    layout->addLayout(riga);

    frameNFat_ = new QGroupBox(pagina);
    frameNFat_->setObjectName(QStringLiteral("FrameNFat"));
    auto* fn = new QHBoxLayout(frameNFat_);
    nFat_ = nuovoCampo(frameNFat_, "NFat", QStringLiteral("N.Fattura"), 10);
    fn->addWidget(nFat_);
    layout->addWidget(frameNFat_);
    dtFat_ = nuovoCampo(pagina, "DtFat", QStringLiteral("Data Fattura"), 11);
    layout->addWidget(dtFat_);

    framePagamento_ = new QGroupBox(pagina);
    framePagamento_->setObjectName(QStringLiteral("FramePagamento"));
    auto* fp = new QVBoxLayout(framePagamento_);
    pagamento_ = nuovaRicerca(framePagamento_, QStringLiteral("Pagamento"), QStringLiteral("Pagamento"),
                              QStringLiteral("Pagamento"));
    label3_ = etichetta(framePagamento_, "Label3");
    label3_->setWordWrap(true);
    fp->addWidget(pagamento_);
    fp->addWidget(label3_);
    layout->addWidget(framePagamento_);

    frameEp_ = new QGroupBox(pagina);
    frameEp_->setObjectName(QStringLiteral("FrameEp"));
    auto* fe = new QHBoxLayout(frameEp_);
    ep_ = nuovoCampo(frameEp_, "Ep", QStringLiteral("Fattura in sospensione IVA"), 16);
    dtIncasso_ = nuovoCampo(frameEp_, "DtIncasso", QStringLiteral("Data incasso"), 11);
    fe->addWidget(ep_);
    fe->addWidget(dtIncasso_);
    layout->addWidget(frameEp_);
    nVarAnPrec_ = nuovoCampo(pagina, "NVarAnPrec", QStringLiteral("nota di variazione anni precedenti"), 16);
    layout->addWidget(nVarAnPrec_);
    frameElenchi_ = new QGroupBox(pagina);
    frameElenchi_->setObjectName(QStringLiteral("FrameElenchi"));
    auto* fl = new QHBoxLayout(frameElenchi_);
    tipoOp_ = nuovoCampo(frameElenchi_, "TipoOp", QStringLiteral("Tipo operazione"), 10);
    contr3000_ = nuovoCampo(frameElenchi_, "Contr3000", QStringLiteral("Contratto di 3000 euro e oltre"), 16);
    fl->addWidget(tipoOp_);
    fl->addWidget(contr3000_);
    layout->addWidget(frameElenchi_);
    totaleXVerifica_ = nuovoCampo(pagina, "TotaleXVerifica", QStringLiteral("Totale fattura di controllo"), 2);
    layout->addWidget(totaleXVerifica_);
    causaleIva_ = etichetta(pagina, "CausaleIva");
    layout->addWidget(causaleIva_);
    layout->addStretch(1);

    connect(contox_, &Rt::Trovato, this, [this] { Contox_Trovato(); });
    connect(dt_, &IDati::LostFocus, this, &Fatture::Dt_LostFocus);
    // Remembers the date found on entering the field, so that DtFat_LostFocus can tell whether the
    // user changed it. A blank date leaves the earlier memory as it is.
    connect(dtFat_, &IDati::GotFocus, this, [this] {
        if (const QDate d = dtFat_->Value().toDate(); nuova_ && d.isValid())
            dtFatIngresso_ = d;
    });
    connect(dtFat_, &IDati::LostFocus, this, &Fatture::DtFat_LostFocus);
    // The same for the invoice number: NFat_LostFocus compares the new number with the one found
    // on entry.
    connect(nFat_, &IDati::GotFocus, this, [this] {
        if (nuova_)
            nFatIngresso_ = nFat_->Value().toInt();
    });
    connect(nFat_, &IDati::LostFocus, this, [this] { NFat_LostFocus(); });
    // A number left at zero or below goes back to the stored one; any other is a forced number.
    connect(numDoc_, &IDati::LostFocus, this, [this] {
        if (numDoc_->Value().toInt() <= 0)
            numDoc_->setValue(reg_.NumDocMemorizzato);
    });
    connect(nProt_, &IDati::LostFocus, this, [this] {
        if (nProt_->Value().toInt() <= 0)
            nProt_->setValue(reg_.NProtMemorizzato);
    });
    // The description under the payment code follows each code found; the handler below clears it
    // when the field is left empty.
    connect(pagamento_, &Rt::Trovato, this, [this] {
        descrizionePagamento(ledger::Creamov(ge_).DescriveCodicePagamento(*db_, pagamento_->Value().toString()));
    });
    connect(pagamento_, &Rt::LostFocus, this, [this] {
        if (pagamento_->Value().toString().isEmpty())
            descrizionePagamento({});
    });
    label3_->hide();
}

// An empty text hides the label as well, so that no blank line is left in the frame.
void Fatture::descrizionePagamento(const QString& testo) {
    label3_->setText(testo);
    label3_->setVisible(!testo.isEmpty());
}

// ---------------------------------------------------------------- header fields

void Fatture::Contox_Trovato() {
    // Proposals are for a new registration alone: on a stored one they would overwrite what was
    // saved. A customs bill is skipped too, as its payment frame is hidden.
    if (!nuova_ || bollaDog_->isChecked() || !regole_)
        return;
    // The party's defaults come with a flag each. A field is touched when its flag is set, and
    // otherwise keeps what it holds.
    const ProposteParte p = regole_->Proposte(registro_.Tipo, contox_->Value().toString());
    if (p.Pagamento)
        pagamento_->setValue(p.CodicePagamento);
    if (p.Ep)
        ep_->setValue(p.ConEp);
}

// Warns about the registration date as soon as it is left, and proposes it as the invoice date.
void Fatture::Dt_LostFocus() {
    const QDate d = dt_->Value().toDate();
    if (!d.isValid() || !db_)
        return;
    // Warnings only: the date stays as typed and the confirmation checks again.
    ledger::Creamov cm(ge_);
    cm.ControlloAnnoData(d, false);
    cm.DataAntecedenteLibroGiornale(*db_, d);
    if (!nuova_)
        return;
    // From here on it concerns a new registration: the check against the register and the proposed
    // invoice date.
    cm.ControlloDataRegistroIva(d, registro_.Cod, *db_);
    // Copies the date when the invoice date is blank or still holds the marker set by Nuovo_Click.
    // With 3 February typed here and no invoice date, that becomes 3 February too; a date already
    // entered stays.
    if (dataCampo(dtFat_) == Globale::Dt010180())
        dtFat_->setValue(d);
}

// Warns when the invoice is dated after its registration, then lets the description follow the new
// date. The warning does not block: the date stays as typed.
void Fatture::DtFat_LostFocus() {
    const QDate d = dtFat_->Value().toDate();
    if (d.isValid() && dt_->Value().toDate().isValid() && d > dt_->Value().toDate())
        messaggio(QStringLiteral("data fattura successiva alla data registrazione"));
    // The description of a stored registration is left as the user saved it.
    if (!nuova_)
        return;
    // The rules give one of three outcomes: leave the description, ask first, or rewrite it at
    // once. The decision depends on the register's type, the invoice number and the date before
    // and after.
    const Descrizione cosa =
        RegoleFatture::DopoDataFattura(registro_.Tipo, nFat_->Value().toInt(), dtFatIngresso_, dataCampo(dtFat_));
    if (cosa == Descrizione::Resta ||
        (cosa == Descrizione::Chiedi &&
         platform::dialogs().message(
             QStringLiteral("E'stata modificata la data: si vuole cambiare automaticamente anche la descrizione ?"),
             ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes))
        return;
    descrizione_->setText(
        RegoleFatture::ComponeDescrizione(registro_, nFat_->Value().toInt(), d, descrizione_->text()));
}

// Checks the invoice number and keeps the description in step with it. It returns false just when
// the text cannot be read as a number; refusing the new description still returns true.
bool Fatture::NFat_LostFocus() {
    // The text is tested before the value is taken, so that unreadable input is put back to 0 with
    // the focus on the field instead of passing as a number.
    if (!brelano::leggibile(nFat_->Tipo(), nFat_->Testo())) {
        nFat_->setValue(0);
        nFat_->SetFocus();
        return false;
    }
    const qint32 n = nFat_->Value().toInt();
    if (!nuova_)
        return true;
    // Same three outcomes as for the date, here judged from the current description and the number
    // before and after.
    const Descrizione cosa = RegoleFatture::DopoNumeroFattura(registro_.Tipo, descrizione_->text(), n, nFatIngresso_);
    if (cosa == Descrizione::Resta ||
        (cosa == Descrizione::Chiedi &&
         platform::dialogs().message(
             QStringLiteral(
                 "E'stato modificato il n.fattura: si vuole cambiare automaticamente anche la descrizione ?"),
             ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes))
        return true;
    descrizione_->setText(
        RegoleFatture::ComponeDescrizione(registro_, n, dtFat_->Value().toDate(), descrizione_->text()));
    return true;
}

// Builds the three pages with the data for registrations made automatically alongside the main
// one: reverse charge, customs bill and withholding tax.
void Fatture::creaAutomatiche(QWidget* intra, QWidget* bolla, QWidget* ritenuta) {
    auto* li = new QVBoxLayout(intra);
    li->addWidget(
        new QLabel(QStringLiteral("Fatture reverse charge / intra: dati per registazioni automatiche"), intra));
    // The source is limited to registers of type 05, the same type Nuovo_Click looks for when it
    // proposes one.
    rivaIntra_ = nuovaRicerca(intra, QStringLiteral("RivaIntra"), QStringLiteral("Reg.iva acqusiti intracee"),
                              QStringLiteral("SELECT * FROM registriiva WHERE TIPO='05'"));
    fornitoreIntra_ = nuovaRicerca(intra, QStringLiteral("FornitoreIntra"), QStringLiteral("Fornitore"),
                                   QStringLiteral("ZFornitori"));
    fornitoreIntra_->setDescr1(QStringLiteral("RAGSOC1"));
    // The condition leaves out codes from '1' up to '9' in text order. '1V', the causal of
    // register V, falls in that range and is not offered, while '95' sorts after '9' and is.
    causaleIntra_ =
        nuovaRicerca(intra, QStringLiteral("CausaleIntra"), QStringLiteral("Causale per movimento contabile"),
                     QStringLiteral("select * from Causali where (cod<'1' or cod>'9')"));
    contoCostiIntra_ = nuovaRicerca(intra, QStringLiteral("ContoCostiIntra"), QStringLiteral("Contropartita Costi"),
                                    QStringLiteral("SELECT * FROM zConti WHERE CFP='P'"));
    pagamentoIntra_ =
        nuovaRicerca(intra, QStringLiteral("PagamentoIntra"), QStringLiteral("Pagamento"), QStringLiteral("Pagamento"));
    noIntraCosto_ = new QCheckBox(QStringLiteral("Non creo la registrazione 'costo a fornitore'"), intra);
    noIntraCosto_->setObjectName(QStringLiteral("NoIntraCosto_a_Forn"));
    auto* causaleRegIvaIntra = etichetta(intra, "CausaleRegIvaIntra");
    for (QWidget* w : std::initializer_list<QWidget*>{rivaIntra_, causaleRegIvaIntra, noIntraCosto_, fornitoreIntra_,
                                                      causaleIntra_, contoCostiIntra_, pagamentoIntra_})
        li->addWidget(w);
    li->addStretch(1);
    connect(rivaIntra_, &Rt::Trovato, this, [this, causaleRegIvaIntra](const QVariant& cod) {
        // The causal of a VAT register has the code "1" followed by the register's code, so
        // register R3 gives 1R3.
        causaleRegIvaIntra->setText(QStringLiteral("Causale ") +
                                    ge_.RicTabN(*db_, QStringLiteral("Causali"), QStringLiteral("Cod"),
                                                QStringLiteral("1") + cod.toString(), QStringLiteral("Descrizione"))
                                        .toString());
    });
    // The four fields describe the cost entry to the supplier, and make no sense when that entry
    // is not wanted.
    const auto costoVisibile = [this] {
        for (QWidget* w :
             std::initializer_list<QWidget*>{fornitoreIntra_, causaleIntra_, contoCostiIntra_, pagamentoIntra_})
            w->setVisible(!noIntraCosto_->isChecked());
    };
    // A click by the user also stores the choice for this company's settings. The toggled
    // connection below covers the value restored by Form_Load, which must change the page without
    // writing anything.
    connect(noIntraCosto_, &QCheckBox::clicked, this, [this, costoVisibile] {
        ge_.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("NoIntraCosto_a_Forn"),
                                       noIntraCosto_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), ge_.dbx);
        costoVisibile();
    });
    connect(noIntraCosto_, &QCheckBox::toggled, this, costoVisibile);
    // Stored when the field is left, so the next time the window loads it proposes the same
    // causal.
    connect(causaleIntra_, &Rt::LostFocus, this, [this] {
        ge_.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("CausaleIntraCosto_a_Forn"),
                                       causaleIntra_->Value().toString(), ge_.dbx);
    });
    // The supplier is usually the party of the header, so it is proposed on entry, but a code
    // already there is kept.
    connect(fornitoreIntra_, &Rt::GotFocus, this, [this] {
        if (fornitoreIntra_->Value().toString().isEmpty())
            fornitoreIntra_->setValue(contox_->Value());
    });
    // A supplier brings its own payment and cost account, replacing what the two fields held.
    connect(fornitoreIntra_, &Rt::Trovato, this, [this](const QVariant& cod) {
        pagamentoIntra_->setValue(
            ge_.RicTabN(*db_, QStringLiteral("Fornitori"), QStringLiteral("Cod"), cod, QStringLiteral("Pagamento")));
        contoCostiIntra_->setValue(ge_.RicTabN(*db_, QStringLiteral("Fornitori"), QStringLiteral("Cod"), cod,
                                               QStringLiteral("ContropFatture")));
    });

    auto* lb = new QVBoxLayout(bolla);
    lb->addWidget(new QLabel(QStringLiteral("Dati per registazione automatica bolla doganale"), bolla));
    fornitoreBollaDog_ = nuovaRicerca(bolla, QStringLiteral("FornitoreBollaDog"), QStringLiteral("Fornitore"),
                                      QStringLiteral("ZFornitori"));
    fornitoreBollaDog_->setDescr1(QStringLiteral("RAGSOC1"));
    causaleBollaDog_ =
        nuovaRicerca(bolla, QStringLiteral("CausaleBollaDog"), QStringLiteral("Causale per movimento contabile"),
                     QStringLiteral("select * from Causali where (cod<'1' or cod>'9')"));
    pagamentoBollaDog_ = nuovaRicerca(bolla, QStringLiteral("PagamentoBollaDog"), QStringLiteral("Pagamento"),
                                      QStringLiteral("Pagamento"));
    for (QWidget* w : std::initializer_list<QWidget*>{fornitoreBollaDog_, causaleBollaDog_, pagamentoBollaDog_})
        lb->addWidget(w);
    lb->addStretch(1);
    // The customs supplier brings its usual payment, as on the reverse charge page.
    connect(fornitoreBollaDog_, &Rt::Trovato, this, [this](const QVariant& cod) {
        pagamentoBollaDog_->setValue(
            ge_.RicTabN(*db_, QStringLiteral("Fornitori"), QStringLiteral("Cod"), cod, QStringLiteral("Pagamento")));
    });

    auto* lr = new QVBoxLayout(ritenuta);
    lr->addWidget(new QLabel(QStringLiteral("Dati per registazioni automatiche 'fornitore a erario c/ritenute' o "
                                            "'ritenute subite a cliente'"),
                             ritenuta));
    // Builds one withholding group. The pointers are passed by reference so that the members are
    // filled, and n ends the object names, giving TipoRitAcc1 and TipoRitAcc2.
    const auto gruppo = [&](const QString& titolo, const char* n, Rt*& tipo, Rt*& causale, Rt*& conto,
                            IDati*& importo) {
        auto* g = new QGroupBox(titolo, ritenuta);
        // One field a line: side by side, the labels and the codes do not fit a laptop screen.
        auto* l = new QVBoxLayout(g);
        // A kind of withholding fills the causal, the account and the amount it gives; each stays editable.
        tipo = nuovaRicerca(g, QStringLiteral("TipoRitAcc") + QLatin1String(n), QStringLiteral("Tipo ritenuta"),
                            QStringLiteral("Ritenute"));
        l->addWidget(tipo);
        causale = nuovaRicerca(g, QStringLiteral("CausaleRitAcc") + QLatin1String(n),
                               QStringLiteral("Causale per movimento contabile"),
                               QStringLiteral("select * from Causali where (cod<'1' or cod>'9')"));
        conto = nuovaRicerca(g, QStringLiteral("ContoRitAcc") + QLatin1String(n),
                             QStringLiteral("Contropartita erario c/ritenute"),
                             QStringLiteral("SELECT * FROM zConti WHERE CFP='P'"));
        importo = new IDati(g, QStringLiteral("ImportoRitAcc") + QLatin1String(n));
        importo->setCaption(QStringLiteral("Importo Ritenuta Acconto"));
        importo->setTipo(2);
        l->addWidget(causale);
        l->addWidget(conto);
        l->addWidget(importo);
        lr->addWidget(g);
        // The pointers are captured by value under new names, because the handler runs long after
        // this call has ended.
        connect(tipo, &Rt::Trovato, this, [this, c = causale, k = conto, i = importo](const QVariant& cod) {
            ApplicaTipoRitenuta(cod, c, k, i);
        });
    };
    gruppo(QStringLiteral("Ritenuta 1"), "1", tipoRitAcc1_, causaleRitAcc1_, contoRitAcc1_, importoRitAcc1_);
    gruppo(QStringLiteral("Ritenuta 2"), "2", tipoRitAcc2_, causaleRitAcc2_, contoRitAcc2_, importoRitAcc2_);
    lr->addStretch(1);
}

// Fills causal, account and amount from the chosen kind of withholding. A blank column in the
// table leaves the field as it was, so a kind may define just some of them.
void Fatture::ApplicaTipoRitenuta(const QVariant& cod, Rt* causale, Rt* conto, IDati* importo) {
    const auto campo = [&](const char* nome) {
        return ge_.RicTabN(*db_, QStringLiteral("Ritenute"), QStringLiteral("Cod"), cod, QString::fromLatin1(nome));
    };
    if (const QString c = campo("Causale").toString(); !c.isEmpty())
        causale->setValue(c);
    if (const QString c = campo("Conto").toString(); !c.isEmpty())
        conto->setValue(c);
    // A percentage that is missing or unreadable counts as zero, and then the amount is not
    // touched.
    const Money perc = brelano::comeImporto(campo("Perc")).value_or(Money());
    // The base is the taxable total of the lines in reg_ at this moment. With no lines yet it is
    // zero and the amount stays as typed, so the kind is best chosen once the lines are in.
    const Money imponibile = RegoleFatture::Totali(reg_.Righe).Imponibile;
    if (!perc.isZero() && !imponibile.isZero())
        importo->setValue(QVariant::fromValue(ledger::Creamov::ImportoRitenuta(imponibile, perc)));
}

// ---------------------------------------------------------------- loading and closing

void Fatture::Form_Load() {
    // Opens the accounts database, builds the rules on it and prepares the opening page with the
    // first purchase register. Everything that looks up a code depends on these steps coming
    // first.
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    regole_ = std::make_unique<RegoleFatture>(ge_, *db_);
    // The rules ask and warn through these two functions, so they need no window of their own. A
    // question counts as accepted only on Yes.
    regole_->setInterlocutore({[this](const QString& domanda) {
                                   return platform::dialogs().message(domanda, ge_.captionPrincipale(),
                                                                      platform::Buttons::YesNo, platform::Icon::None,
                                                                      1) == platform::Answer::Yes;
                               },
                               ledger::InterlocutoreFinestra(ge_.captionPrincipale()).avvisa});
    const QString primo = regole_->PrimoRegistroAcquisti();
    if (primo.isEmpty()) {
        // Without a purchase register the window cannot start; the rest of the program goes on.
        messaggio(QStringLiteral("Per registrare le fatture creare almeno un registro IVA di tipo 03 (acquisti) da : "
                                 "menu->archivi->registri iva"));
        // Leaving here, before menuChiuso_ is set, tells Form_Unload that no menu entry was
        // disabled and none is to be given back.
        rifiutaApertura();
        return;
    }
    // Each look-up field needs the database path before a value is put into it, so this comes
    // ahead of the settings and the register.
    for (Rt* f : findChildren<Rt*>())
        f->setDatabaseName(percorso);
    // The due-date menu and the entry that opens this window stay off while it is open;
    // menuChiuso_ records that they have to be turned on again.
    shell::FATT::DisabilitaMenuScadenzario(ge_);
    shell::FATT::DisabilitaVoci(ge_, {QStringLiteral("ApreFattureCli")});
    menuChiuso_ = true;
    option1_->setChecked(ge_.readinifile(QStringLiteral("impostazioni"), QStringLiteral("TotaleXVerifica")) == u"SI");
    option3_->setChecked(ge_.readinifile(QStringLiteral("impostazioni"), QStringLiteral("VerifFatForn")) == u"SI");
    causaleIntra_->setValue(
        ge_.readinifile(QStringLiteral("config"), QStringLiteral("causaleintraCosto_a_Forn"), ge_.dbx));
    // A setting that was never stored reads as 0, which leaves the box unticked and the cost
    // fields in view.
    noIntraCosto_->setChecked(
        ge_.readinifile(QStringLiteral("config"), QStringLiteral("NoIntraCosto_a_Forn"), ge_.dbx).toInt() != 0);
    // Today is the first date proposed. After each new registration Conferma_Click replaces it
    // with the date just used, which helps when entering a batch of the same day.
    dataProposta_ = QDate::currentDate();
    rivaX_->setValue(primo);
    // Called directly so that the register is loaded for certain. If setting the value has already
    // done it, the first test in RivaX_Trovato returns at once.
    RivaX_Trovato();
    ChiudeSchedaDati();
}

// Undoes Form_Load, and also copes with a load that was refused halfway.
void Fatture::Form_Unload() {
    ChiudeSchedaDati();
    if (menuChiuso_) {
        shell::FATT::AbilitaMenuScadenzario(ge_);
        shell::FATT::AbilitaVoci(ge_, {QStringLiteral("ApreFattureCli")});
        menuChiuso_ = false;
    }
    // The rules were built on this database, so they are dropped before it is closed.
    regole_.reset();
    if (db_)
        db_->mClose();
}

// ---------------------------------------------------------------- the register

void Fatture::RivaX_Trovato() {
    const QString cod = rivaX_->Value().toString();
    // The same register, in any letter case, is not loaded twice: doing so would clear the search
    // numbers and the two boxes for nothing.
    if (cod.isEmpty() || !regole_ || (cod.compare(registro_.Cod, Qt::CaseInsensitive) == 0 && registro_.Trovato))
        return;
    // A code that is not found leaves the previous register in force.
    const RegistroIva reg = regole_->Registro(cod);
    if (!reg.Trovato)
        return;
    registro_ = reg;
    aspetto_ = RegoleFatture::Aspetto(
        reg, ge_.readinifile(QStringLiteral("config"), QStringLiteral("RegAutoBolleDoganali"), ge_.dbx) == u"SI");
    // The numbers typed and their preview refer to the register just left, so they are cleared.
    rt1_->setValue(QVariant());
    rt2_->setValue(QVariant());
    label2_->clear();
    imponibile_->setCaption(aspetto_.CaptionImporto);
    for (QWidget* w : std::initializer_list<QWidget*>{iva_, ivaInd_, categoria_})
        w->setVisible(aspetto_.CampiIva);
    commessa_->setVisible(aspetto_.Commessa);
    cmdRiprotocollo_->setVisible(!aspetto_.TitoloRiprotocollo.isEmpty());
    frameRiprotocollo_->setTitle(aspetto_.TitoloRiprotocollo);
    if (aspetto_.TitoloRiprotocollo.isEmpty())
        frameRiprotocollo_->hide();
    // The boxes are unticked before they may be hidden. Nuovo_Click reads them whether they show
    // or not, and a tick left from another register would mark the new registration.
    ritAcc_->setChecked(false);
    bollaDog_->setChecked(false);
    ritAcc_->setVisible(aspetto_.Ritenuta);
    bollaDog_->setVisible(aspetto_.BollaDoganale);
    nuovo_->setText(aspetto_.CaptionNuovo);
    // A register that cannot be used is emptied again: with registro_ blank, Trovato is false and
    // Nuovo_Click does nothing until another one is chosen.
    if (Esito e = RegoleFatture::RegistroUtilizzabile(reg)) {
        messaggio(e->messaggio);
        rivaX_->setValue(QVariant());
        registro_ = RegistroIva{};
        rivaX_->SetFocus();
        return;
    }
    if (!aspetto_.Avviso.isEmpty())
        messaggio(aspetto_.Avviso);
}

// ---------------------------------------------------------------- new, open, show

void Fatture::Nuovo_Click() {
    if (!registro_.Trovato)
        return;
    // The VAT amounts need an account to go to, so a register without one takes no new
    // registrations.
    if (registro_.Conto.isEmpty()) {
        messaggio(QStringLiteral("per effettuare registrazioni sul registro iva ") + registro_.Cod +
                  QStringLiteral(" è necessario inserire il conto iva da : menu->archivi->registri iva"));
        return;
    }
    // The automatic copy applies to self-invoice registers, and only with this setting on.
    // MostraRegistrazione tests the same condition to show page 2, so the two must be kept alike.
    const bool intra = registro_.Tipo == ledger::kRegAutofatture &&
                       ge_.readinifile(QStringLiteral("config"), QStringLiteral("RegAutoIntraCee"), ge_.dbx) == u"SI";
    QString rivaIntra;
    if (intra) {
        rivaIntra = regole_->PrimoRegistro(ledger::kRegReverseCharge.toString());
        if (rivaIntra.isEmpty()) {
            // The registration cannot make its copy: it is not started, the program goes on.
            messaggio(QStringLiteral("Creare almeno un registro IVA di tipo 05=intra su acquisti per registrare le "
                                     "fatture reverse charge"));
            return;
        }
    }
    // Starts from an empty record, so that nothing of the registration shown before is carried
    // over.
    reg_ = RegistrazioneIva{};
    reg_.Anno = ge_.Anno;
    reg_.Riva = registro_.Cod;
    reg_.Dt = dataProposta_;
    // The marker for "no date": Dt_LostFocus recognises it and puts the registration date in its
    // place.
    reg_.DtFat = Globale::Dt010180();
    reg_.DtIncasso = Globale::Dt010180();
    reg_.CFP = aspetto_.CFP;
    reg_.RitAcc = ritAcc_->isChecked();
    // The code RA is what makes MostraRegistrazione show the withholding page, now and when the
    // registration is opened again.
    if (reg_.RitAcc)
        reg_.Programma = QStringLiteral("RA");
    reg_.Bolla.BollaDog = bollaDog_->isChecked();
    // On sales and receipts registers the invoice number is proposed equal to the next protocol:
    // if that is 15, the invoice starts as 15.
    if (registro_.Tipo == ledger::kRegVendite || Corrispettivi(registro_.Tipo))
        reg_.NFat = regole_->ProbabileNProt(registro_.Cod, ge_.Anno);
    // Receipts have no customer of their own, so the register's cash account is the other side.
    if (Corrispettivi(registro_.Tipo))
        reg_.Conto = registro_.ContoCassa;
    // Set before the fields are filled, because MostraRegistrazione and the field handlers behave
    // differently for a new registration.
    nuova_ = true;
    rivaIntra_->setValue(rivaIntra);
    MostraRegistrazione();
}

// Opens a stored registration by article or protocol number. The order matters: the header is held
// first, then read, and shown last.
void Fatture::Apri_Click() {
    qint32 numero = rt1_->Value().toInt();
    // A protocol number wins over an article number, and is turned into one within the current
    // register and year.
    if (const qint32 prot = rt2_->Value().toInt(); prot != 0 && db_)
        numero = ge_.RicTabN(*db_, QStringLiteral("Articoli"), QStringLiteral("NProt"), prot, QStringLiteral("NumDoc"),
                             QStringLiteral("Riva"), registro_.Cod, QStringLiteral("Anno"), ge_.Anno)
                     .toInt();
    // Reached with 0 when both fields are empty or the protocol is not found; nothing is opened
    // then.
    if (numero == 0 || !regole_)
        return;
    // The header stays in edit while the registration is shown, so no other workstation can open it meanwhile; one
    // held elsewhere is not opened (the library says so).
    rilascia();
    auto testata = TieneRecord(*db_, QStringLiteral("SELECT * FROM Articoli WHERE Anno = ? AND NumDoc = ?"),
                               QStringLiteral("Anno = ? AND NumDoc = ?"), {ge_.Anno, numero});
    if (!testata)
        return;
    RegistrazioneIva r;
    // If the registration cannot be read, the hold just taken is given back at once.
    if (!regole_->Carica(ge_.Anno, numero, r)) {
        testata->mClose();
        return;
    }
    // Kept as a member from here on, so that the hold lasts while the registration is on screen.
    tainte_ = std::move(testata);
    reg_ = r;
    nuova_ = false;
    // An article number is unique in the year and not in the register, so it may lead to another
    // register. The window then moves to that one, since captions and fields depend on it.
    if (reg_.Riva.compare(registro_.Cod, Qt::CaseInsensitive) != 0) {
        rivaX_->setValue(reg_.Riva);
        RivaX_Trovato();
    }
    // Codes 51 to 53 mark a registration that created others; any other value except 0 marks one
    // that was itself created automatically. Both can be opened after the warning.
    if (reg_.CreatoInAutomatico >= 51 && reg_.CreatoInAutomatico <= 53)
        messaggio(QStringLiteral("ATTENZIONE : si tratta di una registrazione che ha creato automaticamente altre "
                                 "operazioni contabili (ritenuta acconto, fattura intra, bolla doganale)"));
    else if (reg_.CreatoInAutomatico != 0)
        messaggio(QStringLiteral("ATTENZIONE : si tratta di una registrazione creata automaticamente dalla emissione "
                                 "fatture oppure da altre funzioni "));
    ledger::Creamov cm(ge_);
    cm.DocumentoStampatoSuRegistroIva(*db_, reg_.Riva, reg_.NProt, reg_.Anno);
    cm.DataAntecedenteLibroGiornale(*db_, reg_.Dt);
    // One message for each account on which a payment of this invoice was registered.
    for (const QString& conto : regole_->ContiPagamento(reg_.Anno, reg_.NumDoc))
        messaggio(
            QStringLiteral("Questa fattura ha creato la registrazione del pagamento \n") + conto + QLatin1Char(' ') +
            ge_.RicTabN(*db_, QStringLiteral("Conti"), QStringLiteral("Cod"), conto, QStringLiteral("Descrizione"))
                .toString());
    MostraRegistrazione();
}

// Copies reg_ to the pages, both for a new registration and for an opened one, and adapts pages
// and captions to it. It expects registro_, aspetto_ and nuova_ to be set already.
void Fatture::MostraRegistrazione() {
    platform::WaitCursor attesa;
    if (registro_.Tipo == ledger::kRegVentilazione)
        quendal::MostraPassi(regole_->CreaCodiceIvaVentilazione(), ge_.captionPrincipale());
    // Forgets the values remembered for the previous registration, which would otherwise be
    // compared with the first edit of this one.
    nFatIngresso_ = 0;
    dtFatIngresso_ = QDate();
    // A new registration has no identifier yet: its work copy is that of identifier 0 until the save gives it one.
    scan_->Init(&ge_, QStringLiteral("RegIva") + registro_.Cod, ge_.Anno, nuova_ ? 0 : reg_.ID);
    anno_->setValue(reg_.Anno);
    numDoc_->setValue(reg_.NumDoc);
    nProt_->setValue(reg_.NProt);
    dt_->setValue(reg_.Dt);
    // Goes before the party's code, because it decides in which table contox_ looks that code up.
    ImpostaParte();
    contox_->setValue(reg_.Conto);
    descrizione_->setText(reg_.Descrizione);
    nFat_->setValue(reg_.NFat);
    dtFat_->setValue(reg_.DtFat);
    descrizionePagamento({});
    // Set after contox_, so that the registration's own payment prevails over one proposed while
    // the party was being filled in.
    pagamento_->setValue(reg_.Pagamento);
    // On an automatically created registration the payment can be seen but not changed.
    pagamento_->setEnabled(reg_.CreatoInAutomatico == 0);
    ep_->setValue(reg_.Ep);
    dtIncasso_->setValue(reg_.DtIncasso);
    nVarAnPrec_->setValue(reg_.NVarAnPrec);
    tipoOp_->setValue(reg_.TipoOp);
    contr3000_->setValue(reg_.Contr3000);
    // Signals are held while the kind is emptied, so that ApplicaTipoRitenuta does not run and
    // touch the amounts and accounts filled in below.
    for (Rt* tipo : {tipoRitAcc1_, tipoRitAcc2_}) {
        const QSignalBlocker fermo(tipo);
        tipo->setValue(QString());
    }
    contoRitAcc1_->setValue(reg_.Ritenuta1.Conto);
    causaleRitAcc1_->setValue(reg_.Ritenuta1.Causale);
    importoRitAcc1_->setValue(QVariant::fromValue(reg_.Ritenuta1.Importo));
    contoRitAcc2_->setValue(reg_.Ritenuta2.Conto);
    causaleRitAcc2_->setValue(reg_.Ritenuta2.Causale);
    importoRitAcc2_->setValue(QVariant::fromValue(reg_.Ritenuta2.Importo));
    probabileNumDoc_->setVisible(nuova_);
    probabileNProt_->setVisible(nuova_);
    if (nuova_) {
        // The likely numbers stand in labels next to the fields and not in them: a number typed in
        // the field is a forced one.
        probabileNumDoc_->setText(QString::number(regole_->ProbabileNumDoc(ge_.Anno)));
        probabileNProt_->setText(QString::number(regole_->ProbabileNProt(registro_.Cod, ge_.Anno)));
    }
    // The reverse charge and customs pages serve to create companion entries, so they appear for
    // new registrations alone. The withholding page follows the RA code and comes back on opened
    // ones too.
    const bool intra = nuova_ && registro_.Tipo == ledger::kRegAutofatture &&
                       ge_.readinifile(QStringLiteral("config"), QStringLiteral("RegAutoIntraCee"), ge_.dbx) == u"SI";
    sstab2()->setTabCaption(2, intra ? QStringLiteral("dati fatt. rev.charge intracomunitarie") : QString());
    sstab2()->setTabEnabled(2, intra);
    sstab2()->setTabCaption(3, nuova_ && reg_.Bolla.BollaDog ? QStringLiteral("dati reg.autom.bolle doganali")
                                                             : QString());
    sstab2()->setTabEnabled(3, nuova_ && reg_.Bolla.BollaDog);
    sstab2()->setTabCaption(4, reg_.Programma == u"RA" ? QStringLiteral("Ritenuta Acconto") : QString());
    sstab2()->setTabEnabled(4, reg_.Programma == u"RA");
    for (int t = 2; t <= 4; ++t) // a page of no use here has no caption: it is not shown as a blank tab
        sstab2()->setTabVisible(t, sstab2()->isTabEnabled(t));
    framePagamento_->setVisible(aspetto_.Pagamento && !reg_.Bolla.BollaDog);
    // The control total is emptied each time, and shown for new sales or purchase registrations
    // when the option is on. LeggeCampi looks at whether it is hidden to know if it counts.
    totaleXVerifica_->setValue(QVariant());
    totaleXVerifica_->setVisible(nuova_ &&
                                 (registro_.Tipo == ledger::kRegVendite || registro_.Tipo == ledger::kRegAcquisti) &&
                                 option1_->isChecked());
    causaleIva_->setText(QStringLiteral("Causale: ") +
                         ge_.RicTabN(*db_, QStringLiteral("Causali"), QStringLiteral("Cod"),
                                     QStringLiteral("1") + registro_.Cod, QStringLiteral("Descrizione"))
                             .toString());
    RigheInGriglia();
    TotaliRighe();
    sstab1()->setTabCaption(1, nuova_ ? QStringLiteral("nuovo articolo iva")
                                      : QStringLiteral("articolo contabile ") + QString::number(reg_.NumDoc) +
                                            QStringLiteral(" Reg.Iva ") + reg_.Riva + QStringLiteral(" N.Protocollo ") +
                                            QString::number(reg_.NProt) + QStringLiteral(" data ") +
                                            reg_.Dt.toString(QStringLiteral("dd/MM/yyyy")));
    ApreSchedaDati();
    dt_->SetFocus();
}

// Adapts the header to the other side of the register: customers, suppliers or plain accounts. An
// unknown register type is reported and leaves the fields as they were.
void Fatture::ImpostaParte() {
    if (!aspetto_.TipoValido) {
        messaggio(QStringLiteral("tipo registro iva errato"));
        return;
    }
    // The side comes from the register and replaces the one stored with the registration.
    reg_.CFP = aspetto_.CFP;
    contox_->setCaption(aspetto_.CaptionParte);
    if (aspetto_.CFP == ledger::kLatoConto) {
        // Accounts are limited to those with CFP 'P' and are described by DESCRIZIONE; customers
        // and suppliers use their business name.
        contox_->setRecordSource(QStringLiteral("SELECT * FROM zConti WHERE CFP='P'"));
        contox_->setDescr1(QStringLiteral("DESCRIZIONE"));
    } else {
        contox_->setRecordSource(aspetto_.CFP == ledger::kLatoCliente ? QStringLiteral("ZCLIENTI")
                                                                      : QStringLiteral("ZFornitori"));
        contox_->setDescr1(QStringLiteral("RAGSOC1"));
    }
    dtFat_->setCaption(aspetto_.CaptionDataFattura);
    frameNFat_->setVisible(aspetto_.NumeroFattura);
    frameElenchi_->setVisible(aspetto_.Elenchi);
    frameEp_->setVisible(aspetto_.SospensioneIva);
}

// Lets go of the record held by Apri_Click. With nothing held it does nothing, so it can be called
// from several places, the destructor included.
void Fatture::rilascia() {
    if (!tainte_)
        return;
    tainte_->mClose(); // drops the edit: the header is free for other workstations
    tainte_.reset();
}

// Brings the window back to the state with no registration: hold released, reg_ empty, no line
// selected (-1) and the grid without rows.
void Fatture::rilasciaScheda() {
    rilascia();
    reg_ = RegistrazioneIva{};
    nuova_ = false;
    rigaCorrente_ = -1;
    griglia_->setRowCount(0);
    frameRiga_->hide();
}

// ---------------------------------------------------------------- confirm and delete

void Fatture::LeggeCampi() {
    // The header fields go back into reg_, which Controlla and Salva then work on. The lines are
    // not read here: reg_.Righe is left as it is.
    reg_.Riva = registro_.Cod;
    reg_.NumDoc = numDoc_->Value().toInt();
    reg_.NProt = nProt_->Value().toInt();
    reg_.Dt = dataCampo(dt_);
    reg_.Conto = contox_->Value().toString();
    reg_.Descrizione = descrizione_->text();
    reg_.NFat = nFat_->Value().toInt();
    reg_.DtFat = dataCampo(dtFat_);
    reg_.Pagamento = pagamento_->Value().toString();
    reg_.Ep = ep_->Value().toBool();
    reg_.DtIncasso = dataCampo(dtIncasso_);
    reg_.NVarAnPrec = nVarAnPrec_->Value().toBool();
    reg_.TipoOp = tipoOp_->Value().toInt();
    reg_.Contr3000 = contr3000_->Value().toBool();
    reg_.Ritenuta1 = {causaleRitAcc1_->Value().toString(), contoRitAcc1_->Value().toString(), soldi(importoRitAcc1_)};
    reg_.Ritenuta2 = {causaleRitAcc2_->Value().toString(), contoRitAcc2_->Value().toString(), soldi(importoRitAcc2_)};
    reg_.Intra = {rivaIntra_->Value().toString(), fornitoreIntra_->Value().toString(),
                  causaleIntra_->Value().toString(), contoCostiIntra_->Value().toString(),
                  pagamentoIntra_->Value().toString()};
    reg_.Bolla.FornitoreBollaDog = fornitoreBollaDog_->Value().toString();
    reg_.Bolla.CausaleBollaDog = causaleBollaDog_->Value().toString();
    reg_.Bolla.PagamentoBollaDog = pagamentoBollaDog_->Value().toString();
    // An absent total means "do not compare", which is different from a total of 0. It is
    // therefore cleared first and set when the field is in use.
    reg_.TotaleXVerifica.reset();
    // isHidden looks at the field itself. A test on visibility would fail whenever another page is
    // in front, and the total would be lost.
    if (!totaleXVerifica_->isHidden())
        reg_.TotaleXVerifica = soldi(totaleXVerifica_);
}

// Checks and saves the registration, then takes care of what follows from it: archived document,
// messages, due dates and a possible new asset. Any refusal before the save leaves the
// registration on screen.
void Fatture::Conferma_Click() {
    // While the line editor holds the window, the confirmation does not go on.
    if (editor_->tiene())
        return;
    LeggeCampi();
    if (Esito e = regole_->Controlla(reg_)) {
        // The check may adjust these two values in reg_, so the fields are brought in line even
        // when it refuses.
        dtIncasso_->setValue(reg_.DtIncasso);
        nFat_->setValue(reg_.NFat);
        messaggio(e->messaggio);
        return;
    }
    nFat_->setValue(reg_.NFat);
    // The search for a double is made just when the option is on, and the user may still go ahead.
    if (option3_->isChecked() && regole_->FatturaGiaRegistrata(reg_) &&
        platform::dialogs().message(QStringLiteral("esiste già una registrazione di fattura con il medesimo fornitore "
                                                   "e numero fattura\nProseguo ugualmente ?"),
                                    ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None,
                                    1) != platform::Answer::Yes)
        return;
    // Taken before the save, after which the registration is no longer new.
    const bool eraNuova = reg_.nuova();
    const std::optional<assets::PropostaCespite> cespite = regole_->PropostaCespite(reg_);
    EsitoSalvataggio esito;
    Esito e;
    {
        // The block ends the wait cursor before any message is shown.
        platform::WaitCursor attesa;
        e = regole_->Salva(reg_, esito);
    }
    if (e) {
        // An empty message means a stop with nothing to tell; the save has still not been done.
        if (!e->messaggio.isEmpty())
            messaggio(e->messaggio);
        return;
    }
    // The archived document follows the committed registration.
    scan_->ID = reg_.ID;
    scan_->ScannerSalvaImmagine(reg_.Descrizione, ge_.DittaCorrente,
                                QStringLiteral("Registrazione fatture in contabilità"),
                                RegoleFatture::ParoleChiaveArchivio(reg_, registro_, contox_->Descrizione()->text()));
    messaggio(esito.Messaggio);
    for (const QString& log : esito.Compagne)
        messaggio(log);
    // Emptied for the next registration. The supplier field proposes the header's party when it
    // finds itself empty, so an old code here would block that.
    fornitoreIntra_->setValue(QVariant());
    contoCostiIntra_->setValue(QVariant());
    fornitoreBollaDog_->setValue(QVariant());
    // Due dates are opened for correction when the rules ask for it, and they fill contesto with
    // what the window needs. The search must follow Imposta, which tells the window whose due
    // dates to look for.
    if (duedates::ContestoScadenze contesto; regole_->ScadenzeDaModificare(reg_, esito.ScadenzeMantenute, contesto)) {
        duedates::ScadenzeModifica scadenze(ge_, this);
        if (scadenze.Init()) {
            scadenze.Imposta(contesto);
            scadenze.CercaScadenze_Click();
            scadenze.GrigliaAnticipiRecordSource();
            scadenze.exec();
        }
    }
    // The next new registration starts from this date; correcting an old one does not change the
    // proposal.
    if (eraNuova)
        dataProposta_ = reg_.Dt;
    // Copied before the pages close, because closing may empty reg_.
    const qint32 numero = reg_.NumDoc, protocollo = reg_.NProt;
    ChiudeSchedaDati();
    // Both numbers stay on the opening page, so the registration just saved can be opened again
    // with Apri.
    rt1_->setValue(numero);
    rt2_->setValue(protocollo);
    nuovo_->setFocus();
    // Comes last, as it opens another window and moves the focus there.
    if (cespite)
        proponeCespite(*cespite);
}

// Offers to create an asset for a purchase on an asset account. The proposal is handed over
// through scrivePropostaCespite and not as an argument.
void Fatture::proponeCespite(const assets::PropostaCespite& proposta) {
    if (platform::dialogs().message(QStringLiteral("E'stato utilizzato un conto relativo all'acquisto di beni "
                                                   "ammortizzabili\r\nSi vuole inserire un nuovo cespite ?"),
                                    ge_.captionPrincipale(), platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    const QString nome = QStringLiteral("Cespiti");
    // If the asset window is already open with a document in hand, the proposal is given up and
    // that work is left alone.
    if (auto* aperta = dynamic_cast<assets::Cespiti*>(ge_.FormAperta(nome));
        aperta && ge_.DocAperto(aperta->SSTab2(), aperta->SSTab1(), aperta->windowTitle(), {}))
        return;
    // The asset window asks for its own rights: a user without them gets no window and leaves no proposal behind.
    auto* cespiti = dynamic_cast<assets::Cespiti*>(ge_.ApreForm(nome));
    if (!cespiti)
        return;
    // Unwritten, the new asset simply starts empty.
    assets::scrivePropostaCespite(proposta);
    // The new asset is started after the proposal has been written, otherwise it would begin
    // empty.
    cespiti->SSTab1()->setCurrentIndex(0);
    cespiti->Nuovo_Click();
    cespiti->setFocus();
}

// Deletes the registration on screen after a confirmation. Document, message and fields follow the
// deletion in the database, so a refusal leaves all of them untouched.
void Fatture::Elimina_Click() {
    if (editor_->tiene())
        return;
    if (platform::dialogs().message(QStringLiteral("Conferma eliminazione ARTICOLO CONTABILE ?"),
                                    ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None,
                                    1) != platform::Answer::Yes)
        return;
    QString nota;
    Esito e;
    {
        platform::WaitCursor attesa;
        e = regole_->Elimina(reg_, nota);
    }
    if (e) {
        if (!e->messaggio.isEmpty())
            messaggio(e->messaggio);
        return;
    }
    // An archived document exists for a stored registration alone, while the temporary image is
    // removed in both cases.
    if (!reg_.nuova())
        scan_->ScannerEliminaImmagine();
    QFile::remove(scan_->NomeImmagineTmp);
    // Needs nProt_ and reg_ still filled, so it goes before the pages close. mid(1) drops the
    // first character of the note, and an empty note stays empty.
    ge_.MSGDocElimRegular(QStringLiteral("N.Prot.IVA ") + QString::number(nProt_->Value().toInt()) +
                              QStringLiteral(" - Articolo Contabile"),
                          reg_.NumDocMemorizzato, nota.mid(1));
    // Unlike after a save, the search numbers are cleared: there is no registration left to open.
    rt1_->setValue(QVariant());
    rt2_->setValue(QVariant());
    ChiudeSchedaDati();
    nuovo_->setFocus();
}

// ---------------------------------------------------------------- renumbering

void Fatture::Riprotocollo_Click() {
    // Renumbers the protocols of a range in the current register and year. The range is checked
    // first, and that check also writes the question to be confirmed.
    const qint32 da = daNProt_->Value().toInt(), a = aaNProt_->Value().toInt();
    QString domanda;
    if (Esito e = regole_->ControllaRiprotocollo(registro_.Cod, ge_.Anno, da, a, domanda)) {
        messaggio(e->messaggio);
        return;
    }
    if (platform::dialogs().message(domanda, ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None,
                                    1) != platform::Answer::Yes)
        return;
    QString fatto;
    Esito e;
    {
        platform::WaitCursor attesa;
        // On success fatto holds the text reported at the end; on failure the reason is in e and
        // fatto is not shown.
        e = regole_->Riprotocolla(registro_.Cod, ge_.Anno, da, a, fatto);
    }
    if (e) {
        if (!e->messaggio.isEmpty())
            messaggio(e->messaggio);
        // The result can name the field to go back to. When it names the upper limit, the focus
        // returns there for a correction.
        if (e->ripristinare.contains(QStringLiteral("AaNprotX")))
            aaNProt_->SetFocus();
        return;
    }
    messaggio(fatto);
}

} // namespace vatinvoices
