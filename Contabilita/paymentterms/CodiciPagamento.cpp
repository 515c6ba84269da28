/*
 * Builds and runs the archive window for payment codes, where a code is either a set of
 * instalments (new coding) or a few header fields (old coding). The instalments of the open code
 * live in righe_: they are read from the company database, copied to a local scratch table for the
 * grid, and handed to the rules object before the window goes on. One instalment at a time is
 * edited in a panel, passing from rigaAperta_ to the fields through mostraRiga and back through
 * rigaEditor. Due dates, descriptions and checks come from Scadenzario, RegolePagamento and free
 * functions, so the window mostly moves values between them and the fields.
 */
#include "Contabilita/paymentterms/CodiciPagamento.h"

#include "Contabilita/ledger/InterlocutoreFinestra.h"
#include "Contabilita/paymentterms/RegolePagamento.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/Passi.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/RsData/RsData.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace paymentterms {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

namespace {

// The same table name serves the company database and the local scratch file. The query below and
// the DELETE in mostraRighe spell it out again, so a rename has to reach them too.
const QString kRighe = QStringLiteral("Pagamento_r");
const QString kFinestra = QStringLiteral("CodiciPagamento");
// The rows grid reads the scratch table with this query of its own, never with SQL found in a data file.
const QString kSqlRighe =
    QStringLiteral("SELECT rata, PercImporto, Tipo, Descrizione, num FROM Pagamento_r ORDER BY Rata, num");
// Object names of the numeric fields that creaRiga checks at each key. They have to match the
// names given to the fields there, because the lookup goes by name.
const char* const kCampiRegola[] = {"DopoMesi", "DopoGiorni", "GGFisso", "ggSpost", "DaGG",
                                    "AaGG",     "ggSpost2",   "DaGG2",   "AaGG2"};

// A free function because its result is an argument of the base constructor, which runs before the
// members of the window exist.
windows::FinestraArchivio::Descrizione descrizioneCodici() {
    windows::FinestraArchivio::Descrizione d;
    d.finestra = kFinestra;
    d.caption = QStringLiteral("Archivio Codici di Pagamento");
    d.tabella = QStringLiteral("Pagamento");
    d.nuovo = QStringLiteral("nuovo codice pagamento");
    d.prefisso = QStringLiteral("codice pagamento ");
    d.descr1 = QStringLiteral("DESCRIZIONE");
    d.captionRt1 = QStringLiteral("codice ");
    d.help = true;
    d.helpDati = true;
    d.sorgenteRt1 = QStringLiteral("zPagamento");
    return d;
}

// A description field: the automatic descriptions hold "%", which the typed text fields refuse.
QLineEdit* descrizioneCampo(QWidget* parent, const QString& nome, const QString& suggerimento) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    // The limit holds for setText as well as for typing: QLineEdit cuts a longer text, so an
    // automatic description of 40 characters keeps its first 35.
    e->setMaxLength(35);
    e->setToolTip(suggerimento);
    return e;
}

// The instalment editor stores the position of an entry, not its text, so the order of voci is
// part of the data.
QComboBox* lista(QWidget* parent, const QString& nome, const QStringList& voci) {
    auto* c = new QComboBox(parent);
    c->setObjectName(nome);
    c->addItems(voci);
    return c;
}

} // namespace

// Lays out the pages without opening a database; paths and queries that depend on one are set
// later, in dopoCaricamento.
CodiciPagamento::CodiciPagamento(Globale& ge, QWidget* parent) : FinestraArchivio(ge, descrizioneCodici(), parent) {
    gridPagam_ = new Grid(sstab1()->widget(0), QStringLiteral("GridPagam"));
    gridPagam_->setRecordSource(QStringLiteral("zPagamento"));
    gridPagam_->setCampoIngresso(QStringLiteral("cod"));
    gridPagam_->setCampoRitorno(QStringLiteral("cod"));
    gridPagam_->setLunMemo(50);
    pagina0()->addWidget(gridPagam_, 1);
    sstab2()->setTabText(0, QStringLiteral("."));
    creaDati(paginaDati());
    // A pick in the list takes the same road as a typed code: it goes into rt1 and Apri_Click
    // opens it.
    connect(gridPagam_, &Grid::Trovato, this, [this](const QVariant& codice) {
        rt1()->setValue(codice);
        Apri_Click();
    });
    setMinimumSize(760, 560);
}

CodiciPagamento::~CodiciPagamento() = default;

// Creates the data page and wires it. Fields made with legato are tied to the record; the two
// description boxes are plain line edits, so mostraScheda fills them and tipizzata adds them by
// hand.
void CodiciPagamento::creaDati(QWidget* pagina) {
    auto* layout = new QVBoxLayout(pagina);
    cod_ = nuovoCampo(pagina, QStringLiteral("cod"), QStringLiteral("codice"), 12, {.maiuscolo = true, .legato = true});
    cod_->setNomeCampoField(QStringLiteral("Cod"));
    cod_->setMaxLength(10);
    nuovaCodifica_ = nuovoCampo(pagina, QStringLiteral("NuovaCodifica"),
                                QStringLiteral("Utilizzo il nuovo sistema di codifica per il calcolo scadenze"), 16,
                                {.legato = true});
    layout->addWidget(cod_);
    layout->addWidget(nuovaCodifica_);
    auto* frame2 = new QGroupBox(
        QStringLiteral("Dati per registrazione automatica pagamento in fase di registrazione fattura"), pagina);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QHBoxLayout(frame2);
    // The codes are compared as text: '05' sorts before '1' and 'RF' after '9', so both are
    // offered, while '1' and '15' are left out.
    causale_ = nuovaRicerca(frame2, QStringLiteral("Causale"), QStringLiteral("Causale"),
                            QStringLiteral("select * from Causali where (cod<'1' or cod>'9')"),
                            {.eventoLibero = QStringLiteral("Causali"), .legato = true});
    conto_ = nuovaRicerca(frame2, QStringLiteral("Conto"), QStringLiteral("Conto"),
                          QStringLiteral("SELECT * FROM zConti WHERE CFP='P'"),
                          {.eventoLibero = QStringLiteral("Conti"), .legato = true});
    conto_->setEventoBinocolo(true);
    f2->addWidget(causale_);
    f2->addWidget(conto_);
    layout->addWidget(frame2);
    connect(causale_, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("Causali"), v);
    });
    connect(conto_, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("Conti"), v);
    });
    connect(conto_, &Rt::BinocoloClick, this, [this] { shell::FATT::ApreVisPdc(ge_, conto_, true); });

    sstab3_ = new QvTab(pagina, QStringLiteral("SSTab3"));
    layout->addWidget(sstab3_, 1);

    // The new coding: description, instalments, their editor and the test.
    auto* nuova = new QWidget;
    // SettaCodifica picks the tabs by number, so this one has to be added first, as 0, and the old
    // coding second, as 1.
    sstab3_->addTab(nuova, QStringLiteral("Nuova codifica"));
    auto* ln = new QVBoxLayout(nuova);
    auto* rigaDescr = new QHBoxLayout;
    descrizioneNuova_ = descrizioneCampo(nuova, QStringLiteral("DescrizioneNuova"),
                                         QStringLiteral("si tratta della scritta che verrà stampata sui documenti"));
    rigaDescr->addWidget(new QLabel(QStringLiteral("Descrizione"), nuova));
    auto* command2 = nuovoPulsante(nuova, "Command2", QStringLiteral("< crea/aggiorna descrizione"));
    rigaDescr->addWidget(descrizioneNuova_, 1);
    rigaDescr->addWidget(command2);
    ln->addLayout(rigaDescr);
    ln->addWidget(new QLabel(QStringLiteral("in base alla/e rata/e opportunamente codificate vengono generate le "
                                            "scadenze quando si registrano le fatture."),
                             nuova));
    auto* pNuovaRiga = nuovoPulsante(nuova, "PNuovaRiga", QStringLiteral("Nuova Rata"));
    ln->addWidget(pNuovaRiga);
    grigliaRighe_ = new Grid(nuova, QStringLiteral("GrigliaRighe"));
    grigliaRighe_->setCampoIngresso(QStringLiteral("rata"));
    // The grid is searched by instalment number but gives back num, the key by which ApreRiga
    // finds the held row.
    grigliaRighe_->setCampoRitorno(QStringLiteral("num"));
    grigliaRighe_->setFormattazione(false);
    grigliaRighe_->setDecimaliCurrency(4);
    grigliaRighe_->setLunMemo(40);
    ln->addWidget(grigliaRighe_, 1);
    // creaRiga creates frameRiga_, so it comes before the two lines that use the panel: the layout
    // and the decimals the grid takes from its fields.
    creaRiga(nuova);
    ln->addWidget(frameRiga_);
    shell::decimaliDaiCampi(*grigliaRighe_, *frameRiga_);

    pictTest_ = new QGroupBox(QStringLiteral("test calcolo date ed importi scadenze"), nuova);
    pictTest_->setObjectName(QStringLiteral("PictTest"));
    auto* lt = new QHBoxLayout(pictTest_);
    // The date and the amount of the test are created without legato: they feed Command3_Click and
    // are no part of the payment code.
    auto* dtFat2 = nuovoCampo(pictTest_, QStringLiteral("DtFat2"), QStringLiteral("data fatt."), 11);
    auto* importo = nuovoCampo(pictTest_, QStringLiteral("importo"), QStringLiteral("importo"), 4);
    auto* command3 = nuovoPulsante(pictTest_, "Command3", QStringLiteral("esegui test"));
    list1_ = new QListWidget(pictTest_);
    list1_->setObjectName(QStringLiteral("List1"));
    lt->addWidget(dtFat2);
    lt->addWidget(importo);
    lt->addWidget(command3);
    lt->addWidget(list1_, 1);
    ln->addWidget(pictTest_);

    // The old coding.
    auto* vecchia = new QWidget;
    sstab3_->addTab(vecchia, QStringLiteral("Vecchia codifica"));
    auto* lv = new QVBoxLayout(vecchia);
    auto* rigaV = new QHBoxLayout;
    descrizione_ = descrizioneCampo(vecchia, QStringLiteral("Descrizione"),
                                    QStringLiteral("si tratta della scritta che appare sulle fatture emesse"));
    rigaV->addWidget(new QLabel(QStringLiteral("Descrizione"), vecchia));
    auto* command1 = nuovoPulsante(vecchia, "Command1", QStringLiteral("Modifica Descrizione"));
    rigaV->addWidget(descrizione_, 1);
    rigaV->addWidget(command1);
    lv->addLayout(rigaV);
    label2_ = new QLabel(vecchia);
    label2_->setObjectName(QStringLiteral("Label2"));
    lv->addWidget(label2_);
    auto* tipo = nuovaRicerca(vecchia, QStringLiteral("Tipo"), QStringLiteral("Tipo"), QStringLiteral("TipiPagamento"),
                              {.legato = true});
    tipo->setToolTip(QStringLiteral("per le riba su fatture emesse è importante impostare il tipo 03, negli altri "
                                    "casi il tipo è solo un'indicazione"));
    auto* primaSc =
        nuovoCampo(vecchia, QStringLiteral("PrimaSc"), QStringLiteral("Prima Scad.mesi"), 10, {.legato = true});
    primaSc->setToolTip(QStringLiteral("1=30gg 2=60gg 3=90gg ..."));
    auto* numeroSc =
        nuovoCampo(vecchia, QStringLiteral("NumeroSc"), QStringLiteral("Numero Scad."), 10, {.legato = true});
    numeroSc->setToolTip(QStringLiteral("numero scadenze a partire dalla prima, esempio 2=30gg/60gg"));
    auto* giornoSc =
        nuovoCampo(vecchia, QStringLiteral("GiornoSc"), QStringLiteral("Giorno Scad."), 10, {.legato = true});
    giornoSc->setToolTip(QStringLiteral("O=data fattura 31=fine mese 01-30=giorno fisso"));
    auto* mese =
        nuovaRicerca(vecchia, QStringLiteral("Mese"), QStringLiteral("Mese escluso"),
                     QStringLiteral("select * from Mesi where cod<'13'"), {.ancheNonEsistente = true, .legato = true});
    mese->setToolTip(QStringLiteral("sposta le scadenze di questo mese al mese successivo"));
    auto* aggiorna = nuovoCampo(vecchia, QStringLiteral("AggiornaScad"),
                                QStringLiteral("Aggiornamento automatico Scadenzario"), 16, {.legato = true});
    aggiorna->setToolTip(QStringLiteral("se non si spunta questa casella significa che non si desidera gestire lo "
                                        "scadenzario dei pagamenti attivi e passivi"));
    auto* frame3 = new QGroupBox(
        QStringLiteral("Importo iva pagato separatamente (p.es quando si anticipa il pagamento dell'iva)"), vecchia);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* codPagIva = nuovaRicerca(frame3, QStringLiteral("CodPagIva"), QStringLiteral("cod.pagam. iva"),
                                   QStringLiteral("zPagamento"), {.legato = true});
    (new QHBoxLayout(frame3))->addWidget(codPagIva);
    for (QWidget* w : std::initializer_list<QWidget*>{tipo, primaSc, numeroSc, giornoSc, mese, aggiorna, frame3})
        lv->addWidget(w);
    lv->addStretch(1);

    connect(nuovaCodifica_, &IDati::ChkVariato, this, [this] { SettaCodifica(); });
    connect(command1, &QPushButton::clicked, this, [this] {
        // An empty description starts from the automatic one in label2_; an existing text is kept
        // and just unlocked for editing.
        if (descrizione_->text().isEmpty())
            descrizione_->setText(label2_->text());
        descrizione_->setEnabled(true);
        descrizione_->setFocus();
    });
    // Enter or leaving the box locks it again, so a later change has to go through Command1 once
    // more.
    connect(descrizione_, &QLineEdit::editingFinished, this, [this] { descrizione_->setEnabled(false); });
    // The downcast holds because these three come from nuovoCampo. The list is typed QWidget*, so
    // an element of another kind would compile and go wrong at run time.
    for (QWidget* w : std::initializer_list<QWidget*>{primaSc, numeroSc, giornoSc}) {
        connect(static_cast<IDati*>(w), &IDati::LostFocus, this, &CodiciPagamento::AggiornaVecchia);
    }
    connect(tipo, &Rt::LostFocus, this, &CodiciPagamento::AggiornaVecchia);
    connect(mese, &Rt::LostFocus, this, [this, mese] {
        // The month is brought to 0-12 and written back with two digits: 3 becomes "03", while 15
        // is out of range and becomes "00". The query of this field compares codes as text, where
        // the leading zero counts.
        int m = NumeroIniziale(mese->Value().toString());
        if (m < 0 || m > 12)
            m = 0;
        mese->setValue(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        AggiornaVecchia();
    });
    connect(command2, &QPushButton::clicked, this, &CodiciPagamento::Command2_Click);
    connect(command3, &QPushButton::clicked, this, &CodiciPagamento::Command3_Click);
    connect(pNuovaRiga, &QPushButton::clicked, this, &CodiciPagamento::PNuovaRiga_Click);
    connect(grigliaRighe_, &Grid::Trovato, this, [this](const QVariant& num) {
        // While an instalment is open in the panel the pick is dropped, otherwise the values being
        // typed would be overwritten.
        if (ge_.RigaAperta(frameRiga_, {}, true))
            return;
        // Has to be set before the call, since ApreRiga looks at this flag to choose between a new
        // instalment and the one with this num.
        rigaNuova_ = false;
        ApreRiga(num.toInt());
    });
}

// Builds the instalment panel and its wiring. Nearly every change ends in Test, so the due date
// and the description follow the fields while the user types.
void CodiciPagamento::creaRiga(QWidget* parent) {
    frameRiga_ = new QGroupBox(QStringLiteral("Impostazioni Rata"), parent);
    frameRiga_->setObjectName(QStringLiteral("FrameRiga"));
    // One row of fields a line, so that Tab walks them as they are read.
    auto* colonna = new QVBoxLayout(frameRiga_);
    std::vector<QHBoxLayout*> righe;
    for (int i = 0; i < 8; ++i) {
        righe.push_back(new QHBoxLayout);
        colonna->addLayout(righe.back());
    }
    const auto riga = [&righe](int i) { return righe[static_cast<size_t>(i)]; };
    auto* confermaRiga = nuovoPulsante(frameRiga_, "ConfermaRiga", QStringLiteral("Conferma rata"));
    auto* eliminaRiga = nuovoPulsante(frameRiga_, "EliminaRiga", QStringLiteral("Elimina rata"));
    auto* rata = nuovoCampo(frameRiga_, QStringLiteral("Rata"), QStringLiteral("Rata N."), 10);
    // The number is not typed: it comes from NuovaRata for a new instalment or from the held row
    // for an existing one.
    rata->setEnabled(false);
    auto* tipoR =
        nuovaRicerca(frameRiga_, QStringLiteral("TipoR"), QStringLiteral("Tipo"), QStringLiteral("TipiPagamento"));
    tipoR->setToolTip(QStringLiteral("per le riba su fatture tipo=03, negli altri casi il tipo è solo un'indicazione"));
    auto* perc = nuovoCampo(frameRiga_, QStringLiteral("PercImporto"), QStringLiteral("% sull'importo totale"), 4);
    riga(0)->addWidget(confermaRiga);
    riga(0)->addWidget(eliminaRiga);
    riga(1)->addWidget(rata);
    riga(1)->addWidget(tipoR);
    riga(1)->addWidget(perc);
    // The percentage hint and its X button appear when the percentage field gains focus and go
    // when it loses it or X is pressed.
    text1_ = new QLabel(TestoPercentuale(), frameRiga_);
    text1_->setObjectName(QStringLiteral("Text1"));
    chiudi_ = nuovoPulsante(frameRiga_, "chiudi", QStringLiteral("X"));
    text1_->hide();
    chiudi_->hide();
    riga(1)->addWidget(text1_);
    riga(1)->addWidget(chiudi_);

    auto* dopoMesi =
        nuovoCampo(frameRiga_, QStringLiteral("DopoMesi"), QStringLiteral("Scadenza mesi dalla data fattura"), 10);
    // A second way to enter DopoMesi: a choice here is copied into the field, and rigaEditor reads
    // the field, not this list.
    comboMesi_ = lista(frameRiga_, QStringLiteral("ComboMesi"), VociMesi());
    auto* dopoGiorni = nuovoCampo(frameRiga_, QStringLiteral("DopoGiorni"), QStringLiteral("e Giorni"), 10);
    riga(2)->addWidget(dopoMesi);
    riga(2)->addWidget(comboMesi_);
    riga(2)->addWidget(dopoGiorni);
    for (const auto& [nome, caption] : {std::pair{"FineMese", "fine mese"}, std::pair{"DataFattura", "data fattura"},
                                        std::pair{"GiornoFisso", "giorno fisso"}}) {
        auto* c = nuovoCampo(frameRiga_, QString::fromLatin1(nome), QString::fromLatin1(caption), 16);
        riga(3)->addWidget(c);
        const QString casella = QString::fromLatin1(nome);
        // The boxes depend on one another, so the whole row is read, Accoppia adjusts it knowing
        // which box changed, and the result is shown again. Test comes last because it reads the
        // fields, not r.
        connect(c, &IDati::ChkVariato, this, [this, casella] {
            RigaRata r = rigaEditor();
            Accoppia(r, casella);
            mostraRiga(r);
            Test();
        });
    }
    riga(3)->addWidget(nuovoCampo(frameRiga_, QStringLiteral("GGFisso"), QStringLiteral("giorno"), 10));
    const QStringList mesi = VociMeseBreve();
    // The order is from, to, second from, second to. rigaEditor and mostraRiga use the same
    // positions 0 to 3 of comboMese_.
    const char* nomiCombo[] = {"ComboDaMM", "ComboAaMM", "ComboDaMM2", "ComboAaMM2"};
    // Two shifting periods with the same fields, told apart by the suffix. For w = 1 the names are
    // DaGG2, AaGG2 and ggSpost2, the lists go to comboMese_[2] and comboMese_[3], and the line is
    // riga(5).
    for (int w = 0; w < 2; ++w) {
        const QString s = w == 0 ? QString() : QStringLiteral("2");
        auto* da =
            nuovoCampo(frameRiga_, QStringLiteral("DaGG") + s, QStringLiteral("spostare le scadenze dal (ggmm)"), 10);
        comboMese_[2 * w] = lista(frameRiga_, QString::fromLatin1(nomiCombo[2 * w]), mesi);
        auto* aa = nuovoCampo(frameRiga_, QStringLiteral("AaGG") + s, QStringLiteral("  al (ggmm)"), 10);
        comboMese_[2 * w + 1] = lista(frameRiga_, QString::fromLatin1(nomiCombo[2 * w + 1]), mesi);
        auto* sp =
            nuovoCampo(frameRiga_, QStringLiteral("ggSpost") + s, QStringLiteral("al giorno del  mese successivo"), 10);
        riga(4 + w)->addWidget(da);
        riga(4 + w)->addWidget(comboMese_[2 * w]);
        riga(4 + w)->addWidget(aa);
        riga(4 + w)->addWidget(comboMese_[2 * w + 1]);
        riga(4 + w)->addWidget(sp);
    }
    auto* descrizioneR = new QLineEdit(frameRiga_);
    descrizioneR->setObjectName(QStringLiteral("DescrizioneR"));
    descrizioneR->setReadOnly(true);
    auto* descr = new QLabel(frameRiga_);
    descr->setObjectName(QStringLiteral("Descr"));
    riga(6)->addWidget(descrizioneR);
    riga(6)->addWidget(descr);
    auto* dtFat = nuovoCampo(frameRiga_, QStringLiteral("DtFat"), QStringLiteral("data fattura"), 11);
    auto* pTest = nuovoPulsante(frameRiga_, "PTest", QStringLiteral("ok"));
    dtScad_ = new QLabel(frameRiga_);
    dtScad_->setObjectName(QStringLiteral("DtScad"));
    riga(7)->addWidget(dtFat);
    riga(7)->addWidget(pTest);
    riga(7)->addWidget(new QLabel(QStringLiteral("scadenza"), frameRiga_));
    riga(7)->addWidget(dtScad_);
    // Stays hidden until ApreRiga shows it; confirming, deleting and closing the code hide it
    // again.
    frameRiga_->hide();

    connect(confermaRiga, &QPushButton::clicked, this, &CodiciPagamento::ConfermaRiga_Click);
    connect(eliminaRiga, &QPushButton::clicked, this, &CodiciPagamento::EliminaRiga_Click);
    connect(pTest, &QPushButton::clicked, this, &CodiciPagamento::Test);
    connect(perc, &IDati::GotFocus, this, [this] {
        text1_->show();
        chiudi_->show();
    });
    connect(perc, &IDati::LostFocus, this, [this] {
        Test();
        text1_->hide();
        chiudi_->hide();
    });
    connect(chiudi_, &QPushButton::clicked, this, [this] {
        text1_->hide();
        chiudi_->hide();
    });
    connect(tipoR, &Rt::LostFocus, this, &CodiciPagamento::Test);
    connect(tipoR, &Rt::Trovato, this, &CodiciPagamento::Test);
    // activated is emitted when the user chooses, not when code calls setCurrentIndex, so
    // mostraRiga can place the lists without starting this handler.
    connect(comboMesi_, &QComboBox::activated, this, [this, dopoMesi](int i) {
        dopoMesi->setValue(i);
        Test();
    });
    for (QComboBox* c : comboMese_)
        connect(c, &QComboBox::activated, this, &CodiciPagamento::Test);
    // A value out of its range is emptied as it is typed, so the rule never sees it.
    for (const char* nome : kCampiRegola) {
        // The fields are found by object name, so this loop has to stay after the code that
        // creates them.
        auto* f = campo<IDati>(QString::fromLatin1(nome));
        connect(f, &IDati::KeyUp, this, [this, f] {
            // An empty field is let through, so the user can clear a number before typing another.
            // Otherwise the leading number is judged by the rule for that field's name.
            if (!f->Testo().trimmed().isEmpty() && !ValoreAmmesso(f->objectName(), NumeroIniziale(f->Testo())))
                f->setValue(QVariant());
            Test();
        });
    }
}

// ---- the window's life

std::unique_ptr<windows::RegoleCodici> CodiciPagamento::creaRegole(Mdb& db) {
    auto r = std::make_unique<RegolePagamento>(ge_, db);
    // Ownership goes to the caller through the unique_ptr; regole_ is a plain pointer kept so that
    // puoProseguire can pass the instalments, and it is good for as long as the caller keeps the
    // object.
    regole_ = r.get();
    return r;
}

// Finishes what needs the database path. The scratch table is created in the local file first,
// then the file is opened, then the grid is pointed at it; mostraRighe relies on dbLocale_ from
// here on.
void CodiciPagamento::dopoCaricamento(const QString& percorso) {
    gridPagam_->setDatabaseName(percorso);
    scadenzario_ = std::make_unique<duedates::Scadenzario>(ge_, ledger::InterlocutoreFinestra(ge_.captionPrincipale()));
    percorsoLocale_ = ge_.NomeDbLocale(1, kFinestra);
    dbDitta()->CreaRs(percorsoLocale_, kRighe, QStringLiteral("Cod"));
    dbLocale_ = ge_.E().OpenDatabase(percorsoLocale_, &ge_);
    grigliaRighe_->setDatabaseName(percorsoLocale_);
    grigliaRighe_->setRecordSource(kSqlRighe);
    // Starting values for the test, today and 1000 units, so that Command3 can be pressed at once.
    campo<IDati>(QStringLiteral("DtFat2"))->setValue(QDate::currentDate());
    campo<IDati>(QStringLiteral("importo"))->setValue(QVariant::fromValue(Money::fromUnits(1000)));
}

void CodiciPagamento::Form_Unload() {
    FinestraArchivio::Form_Unload();
    // The grid lets go of the scratch database before it is closed. The check on dbLocale_ covers
    // a window unloaded before dopoCaricamento opened it.
    grigliaRighe_->ChiudeDb();
    if (dbLocale_)
        dbLocale_->mClose();
}

// ---- the open code

void CodiciPagamento::SettaCodifica() {
    // Leaves one coding enabled and brings it to the front: checked gives tab 0, unchecked tab 1.
    // It runs when the box changes and when a code is shown.
    const bool nuova = nuovaCodifica_->Value().toBool();
    sstab3_->setTabEnabled(0, nuova);
    sstab3_->setTabEnabled(1, !nuova);
    sstab3_->setTab(nuova ? 0 : 1);
}

void CodiciPagamento::dopoChiusura() {
    // The held instalments belong to the code just closed. They are emptied first, so that
    // mostraRighe clears the scratch table and the grid with them.
    righe_.clear();
    if (dbLocale_)
        mostraRighe();
    frameRiga_->hide();
    // The list is read again to pick up what changed, then placed on the code still in rt1.
    gridPagam_->Refresh(true);
    gridPagam_->SettaText1DaRt(rt1()->Value().toString());
}

// The scratch table the rows grid reads, written again from the held rows.
void CodiciPagamento::mostraRighe() {
    // Same order as kSqlRighe, so the held rows and the grid agree. The pairs compare number
    // first, then num: (1,3), (1,5), (2,1).
    std::stable_sort(righe_.begin(), righe_.end(), [](const RigaRata& a, const RigaRata& b) {
        return std::tie(a.Rata, a.num) < std::tie(b.Rata, b.num);
    });
    // righe_ is the master copy and the table a picture of it, so it is emptied and rewritten
    // whole instead of being matched row by row.
    dbLocale_->Execute(QStringLiteral("DELETE FROM Pagamento_r"));
    for (const RigaRata& r : righe_)
        RegolePagamento::ScriveRata(*dbLocale_, kRighe, QString(), r, true);
    grigliaRighe_->Refresh(true);
}

// Fills what the bound fields do not cover. The instalments come first because VisualizzaTest
// looks at righe_, and AggiornaVecchia comes last because it reads the month written just before
// it.
void CodiciPagamento::mostraScheda() {
    const QString codice = cod_->Value().toString();
    // A new record or an empty code has nothing stored to read, so the list starts empty.
    righe_ = nuovoRecord() || codice.isEmpty() ? std::vector<RigaRata>{}
                                               : RegolePagamento::LeggeRate(*dbDitta(), kRighe, codice);
    mostraRighe();
    VisualizzaTest();
    // A new code starts on the new coding; an existing one keeps its own choice, and SettaCodifica
    // then opens the matching tab.
    if (nuovoRecord())
        nuovaCodifica_->setValue(true);
    SettaCodifica();
    // Both description boxes start from the one stored column, whichever coding is in use; from
    // then on they are edited apart.
    descrizione_->setText(Globale::TestNulls(tainte()->Rs()->value(QStringLiteral("Descrizione"))).toString());
    descrizioneNuova_->setText(descrizione_->text());
    descrizione_->setEnabled(false);
    auto* mese = campo<Rt>(QStringLiteral("Mese"));
    const int m = NumeroIniziale(mese->Value().toString());
    mese->setValue(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    AggiornaVecchia();
}

void CodiciPagamento::VisualizzaTest() {
    // Earlier results were worked out from other instalments, so they are dropped, and the test
    // box shows just when there is at least one instalment.
    list1_->clear();
    pictTest_->setVisible(!righe_.empty());
}

QString CodiciPagamento::descrizioneTipo(const QString& codice) const {
    return ge_
        .RicTabN(*dbDitta(), QStringLiteral("TipiPagamento"), QStringLiteral("Cod"), codice,
                 QStringLiteral("Descrizione"))
        .toString();
}

// Rebuilds the automatic description of the old coding from the fields as they stand. The label is
// more than display: Command1 offers its text for an empty description and digitata passes it to
// Finale.
void CodiciPagamento::AggiornaVecchia() {
    auto* tipo = campo<Rt>(QStringLiteral("Tipo"));
    auto* mese = campo<Rt>(QStringLiteral("Mese"));
    const auto numero = [this](const char* nome) {
        return NumeroIniziale(campo<IDati>(QString::fromLatin1(nome))->Testo());
    };
    const int m = NumeroIniziale(mese->Value().toString());
    label2_->setText(DescrizioneVecchiaCodifica(tipo->Descrizione()->text(), numero("PrimaSc"), numero("NumeroSc"),
                                                numero("GiornoSc"), m, mese->Descrizione()->text()));
}

// ---- the instalment editor

RigaRata CodiciPagamento::rigaEditor() const {
    // Starts from the opened row and not from an empty one, so that num, which has no field in the
    // panel, survives. ConfermaRiga_Click finds the row to replace by it.
    RigaRata r = rigaAperta_;
    const auto n = [this](const char* nome) {
        return NumeroIniziale(campo<IDati>(QString::fromLatin1(nome))->Testo());
    };
    const auto b = [this](const char* nome) { return campo<IDati>(QString::fromLatin1(nome))->Value().toBool(); };
    r.Rata = n("Rata");
    r.Tipo = campo<Rt>(QStringLiteral("TipoR"))->Value().toString();
    r.PercImporto = campo<IDati>(QStringLiteral("PercImporto"))->Value().value<Money>();
    r.DopoMesi = n("DopoMesi");
    r.DopoGiorni = n("DopoGiorni");
    r.FineMese = b("FineMese");
    r.DataFattura = b("DataFattura");
    r.GiornoFisso = b("GiornoFisso");
    r.GGFisso = n("GGFisso");
    r.ggSpost = n("ggSpost");
    r.DaGG = n("DaGG");
    r.AaGG = n("AaGG");
    r.ggSpost2 = n("ggSpost2");
    r.DaGG2 = n("DaGG2");
    r.AaGG2 = n("AaGG2");
    // The position in each list is the month value itself, in the order from, to, second from,
    // second to.
    r.DaMM = comboMese_[0]->currentIndex();
    r.AaMM = comboMese_[1]->currentIndex();
    r.DaMM2 = comboMese_[2]->currentIndex();
    r.AaMM2 = comboMese_[3]->currentIndex();
    r.Descrizione = campo<QLineEdit>(QStringLiteral("DescrizioneR"))->text();
    return r;
}

// The reverse of rigaEditor. A box handler reads with one and writes with the other, so a new
// field of the row belongs in both.
void CodiciPagamento::mostraRiga(const RigaRata& r) {
    const auto n = [this](const char* nome, int v) { campo<IDati>(QString::fromLatin1(nome))->setValue(v); };
    const auto b = [this](const char* nome, bool v) { campo<IDati>(QString::fromLatin1(nome))->setValue(v); };
    n("Rata", r.Rata);
    campo<Rt>(QStringLiteral("TipoR"))->setValue(r.Tipo);
    campo<IDati>(QStringLiteral("PercImporto"))->setValue(QVariant::fromValue(r.PercImporto));
    n("DopoMesi", r.DopoMesi);
    n("DopoGiorni", r.DopoGiorni);
    b("FineMese", r.FineMese);
    b("DataFattura", r.DataFattura);
    b("GiornoFisso", r.GiornoFisso);
    n("GGFisso", r.GGFisso);
    n("ggSpost", r.ggSpost);
    n("DaGG", r.DaGG);
    n("AaGG", r.AaGG);
    n("ggSpost2", r.ggSpost2);
    n("DaGG2", r.DaGG2);
    n("AaGG2", r.AaGG2);
    // The clamp touches the list alone: with DopoMesi 30 it stops at position 24, while the field
    // keeps 30, and that is what rigaEditor reads.
    comboMesi_->setCurrentIndex(std::clamp(r.DopoMesi, 0, 24));
    const int mesi[] = {r.DaMM, r.AaMM, r.DaMM2, r.AaMM2};
    // Here the lists are the sole holders of the months, so the value clamped to 0-12 is also the
    // one read back.
    for (int i = 0; i < 4; ++i)
        comboMese_[i]->setCurrentIndex(std::clamp(mesi[i], 0, 12));
    campo<QLineEdit>(QStringLiteral("DescrizioneR"))->setText(r.Descrizione);
}

void CodiciPagamento::PNuovaRiga_Click() {
    if (ge_.RigaAperta(frameRiga_, {}, true))
        return;
    rigaNuova_ = true;
    // The 0 is a filler: with rigaNuova_ set, ApreRiga works out the num itself.
    ApreRiga(0);
}

// Loads a new or an existing instalment into the panel. The row is a copy in rigaAperta_; righe_
// stays untouched until the user confirms.
void CodiciPagamento::ApreRiga(qint32 num) {
    platform::WaitCursor attesa;
    if (rigaNuova_) {
        RigaRata nuova;
        // An Esito that holds something is a refusal with its message. The panel then stays closed
        // and rigaAperta_ unchanged.
        if (Esito rifiuto = NuovaRata(righe_, nuova)) {
            platform::dialogs().message(rifiuto->messaggio, ge_.captionPrincipale());
            return;
        }
        // One more than the highest num in use, so it is unique among the held rows: 1 and 4 give
        // 5, an empty list gives 1. Gaps left by deletions are not filled.
        qint32 massimo = 0;
        for (const RigaRata& r : righe_)
            massimo = std::max(massimo, r.num);
        nuova.num = massimo + 1;
        rigaAperta_ = nuova;
    } else {
        const auto it = std::find_if(righe_.begin(), righe_.end(), [num](const RigaRata& r) { return r.num == num; });
        if (it == righe_.end())
            return;
        rigaAperta_ = *it;
    }
    mostraRiga(rigaAperta_);
    auto* dtFat = campo<IDati>(QStringLiteral("DtFat"));
    // Today replaces a missing date, and Dt010180 is treated as missing too. A date typed for an
    // earlier instalment is kept.
    if (!dtFat->Value().toDate().isValid() || dtFat->Value().toDate() == Globale::Dt010180())
        dtFat->setValue(QDate::currentDate());
    Test();
    frameRiga_->show();
    if (rigaNuova_)
        campo<Rt>(QStringLiteral("TipoR"))->SetFocus();
    else
        campo<QPushButton>(QStringLiteral("ConfermaRiga"))->setFocus();
}

void CodiciPagamento::Test() {
    // Recalculates the preview from the fields: due date for the trial invoice date, and
    // description. It also writes DescrizioneR, which rigaEditor reads, so a row read before this
    // call still carries the old description.
    const RigaRata r = rigaEditor();
    const QDate dt = campo<IDati>(QStringLiteral("DtFat"))->Value().toDate();
    dtScad_->setText(duedates::Scadenzario::DataScadenza(r, dt).toString(QStringLiteral("dd/MM/yyyy")));
    auto* tipoR = campo<Rt>(QStringLiteral("TipoR"));
    const QString descrizione = CreaDescrizioneRate(r, tipoR->Descrizione()->text());
    campo<QLabel>(QStringLiteral("Descr"))->setText(descrizione);
    campo<QLineEdit>(QStringLiteral("DescrizioneR"))->setText(descrizione);
}

void CodiciPagamento::ConfermaRiga_Click() {
    const RigaRata r = rigaEditor();
    std::vector<RigaRata> altre;
    // The other instalments, without the one being edited, so that its earlier version does not
    // count against it in the check.
    for (const RigaRata& x : righe_)
        if (x.num != rigaAperta_.num)
            altre.push_back(x);
    // The check gets the number the row had when opened beside the new values. On refusal the
    // panel stays open with what was typed.
    if (Esito rifiuto = ConfermaRata(r, rigaAperta_.Rata, altre)) {
        platform::dialogs().message(rifiuto->messaggio, ge_.captionPrincipale());
        return;
    }
    // Refreshes the description before the row is read again as finale; r was read earlier and may
    // hold the previous text.
    Test();
    {
        platform::WaitCursor attesa;
        const RigaRata finale = rigaEditor();
        // Removing by num and then adding serves both cases: a new row removes nothing, an
        // existing one is replaced. Adding at the end is enough, since mostraRighe sorts.
        std::erase_if(righe_, [&finale](const RigaRata& x) { return x.num == finale.num; });
        righe_.push_back(finale);
        mostraRighe();
        VisualizzaTest();
        grigliaRighe_->SettaText1(finale.Rata);
    }
    frameRiga_->hide();
    campo<QPushButton>(QStringLiteral("PNuovaRiga"))->setFocus();
}

void CodiciPagamento::EliminaRiga_Click() {
    if (platform::dialogs().message(QStringLiteral("Conferma eliminazione RIGA ?"), ge_.captionPrincipale(),
                                    platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::Yes)
        return;
    // A new instalment is not yet in righe_, so closing the panel is enough to discard it. For a
    // held one the row goes, and the others keep their numbers.
    if (!rigaNuova_) {
        std::erase_if(righe_, [this](const RigaRata& x) { return x.num == rigaAperta_.num; });
        mostraRighe();
        VisualizzaTest();
    }
    frameRiga_->hide();
    campo<QPushButton>(QStringLiteral("PNuovaRiga"))->setFocus();
}

void CodiciPagamento::Command2_Click() {
    // The text is built from the held rows and the description of the type TipoComune finds for
    // them. No result means there is no instalment, and the box is left as it was.
    const auto testo = DescrizioneNuovaCodifica(righe_, descrizioneTipo(TipoComune(righe_)));
    if (!testo) {
        platform::dialogs().message(
            QStringLiteral("non posso creare automaticamente la descrizione: non è stata inserita alcuna rata"),
            ge_.captionPrincipale());
        return;
    }
    descrizioneNuova_->setText(*testo);
}

void CodiciPagamento::Command3_Click() {
    const QDate dt = campo<IDati>(QStringLiteral("DtFat2"))->Value().toDate();
    const Money importo = campo<IDati>(QStringLiteral("importo"))->Value().value<Money>();
    list1_->clear();
    // Works on the held instalments, so one still open in the panel counts after it has been
    // confirmed.
    list1_->addItems(TestCodice(*scadenzario_, righe_, dt, importo));
}

// ---- the code

// The fields as typed, with the two descriptions the bound fields do not hold.
windows::Scheda CodiciPagamento::tipizzata() const {
    // The base version is named on purpose: this class overrides digitata, and the override calls
    // tipizzata, so a plain call would go round without end.
    windows::Scheda t = FinestraArchivio::digitata();
    t[QStringLiteral("Descrizione")] = descrizione_->text();
    t[QStringLiteral("DescrizioneNuova")] = descrizioneNuova_->text();
    return t;
}

// The header as the save stores it.
windows::Scheda CodiciPagamento::digitata() const {
    // Depends on label2_ and on the descriptions beside account and reason being current, as
    // Finale takes their text and not the codes.
    return RegolePagamento::Finale(tipizzata(), righe_, label2_->text(), conto_->Descrizione()->text(),
                                   causale_->Descrizione()->text());
}

bool CodiciPagamento::puoProseguire() {
    // An instalment open in the panel is not yet in righe_, so the window does not go on until it
    // is dealt with.
    if (ge_.RigaAperta(frameRiga_, {}, true))
        return false;
    // The rules object has its own way to the instalments through this call; without it, it would
    // not know the edits made in the window.
    regole_->setRighe(righe_);
    return true;
}

bool CodiciPagamento::confermaSalvataggio(const windows::Scheda& memorizzata, const windows::Scheda& digitata) {
    Q_UNUSED(memorizzata);
    Q_UNUSED(digitata);
    // The checks get the fields as typed, not the parameter, which digitata has already passed
    // through Finale. The answer of MostraPassi decides whether the save goes on.
    return quendal::MostraPassi(RegolePagamento::Controlli(tipizzata(), righe_), ge_.captionPrincipale(), this);
}

} // namespace paymentterms
