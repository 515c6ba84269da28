// The header of the open document on its three pages (Intestazione, Dati DDT, Altri dati), between its fields and
// the model: a field's found event hands the fields to the model, runs the model's operation, shows the model again.
#include "Contabilita/documents/FattureCli.h"

#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/FattureCliInterno.h"
#include "Contabilita/documents/PannelloFatturazioneAutomatica.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/Impostazioni.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvScanCtrl/QvScanCtrl.h"
#include "OCX/Rt/Rt.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace documents {

using fatturecli::kBolle;

// Builds the header pages and moves data between their widgets and doc_. Fields are registered by
// name through campoTestata, so that leggeTestata and caricaTestata can handle them as one set.
// The lookup handlers that change the document go through eventoTestata, while the date, the
// number and the final discount have shorter paths of their own. The customer's notes still to
// invoice are copied from the model to the scratch table kBolle for gridBolleDaFat_; picking one
// there runs fonti_.scegliBolla, and on success the header and the rows are shown again.
QWidget* FattureCli::creaIntestazione() {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    creaRigaNumero(p, layout);
    creaRigaCliente(p, layout);
    creaFramePagamento(p, layout);
    creaFrameDdt(p, layout);
    creaRigaMagazzino(p, layout);
    layout->addStretch(1);
    return p;
}

// The date, the number and the search key, on the first line.
void FattureCli::creaRigaNumero(QWidget* p, QVBoxLayout* layout) {
    auto* riga1 = new QHBoxLayout;
    auto* dt = campoDocumento(p, "Dt", QStringLiteral("Data"), 11);
    auto* numDoc = campoDocumento(p, "NumDoc", QStringLiteral("N.Documento"), 10);
    label12_ = new QLabel(QStringLiteral("il n.documento, se non forzato nella casella a sx e'-->"), p);
    label12_->setObjectName(QStringLiteral("Label12"));
    probabileNumDoc_ = new QLabel(p);
    probabileNumDoc_->setObjectName(QStringLiteral("ProbabileNumDoc"));
    // The VAT register is shown but not typed. Dt_LostFocus looks at the model's value of it to
    // decide whether the date needs a second check.
    auto* riva = campoDocumento(p, "Riva", QStringLiteral("Registro iva"), 12);
    riva->setEnabled(false);
    auto* chiave = campoDocumento(p, "Chiave", QStringLiteral("Chiave ricerca"), 12);
    chiave->setMaiuscolo(true);
    // The limit counts blanks too, because they are trimmed only when the field is left: two
    // leading blanks leave room for 28 characters.
    chiave->setMaxLength(30);
    riga1->addWidget(dt);
    riga1->addWidget(numDoc);
    riga1->addWidget(label12_);
    riga1->addWidget(probabileNumDoc_);
    riga1->addStretch(1);
    riga1->addWidget(riva);
    riga1->addWidget(chiave);
    scan_ = new brelano::QvScanCtrl(p); // made where it is laid out, which Tab follows
    scan_->setObjectName(QStringLiteral("QvScanCtrl1"));
    riga1->addWidget(scan_);
    layout->addLayout(riga1);
    // These handlers run when a field is left, not at each key, so a half-typed number or date is
    // not judged.
    connect(numDoc, &IDati::LostFocus, this, [this] { NumDoc_LostFocus(); });
    connect(dt, &IDati::LostFocus, this, [this] { Dt_LostFocus(); });
    connect(chiave, &IDati::LostFocus, this, [chiave] { chiave->setValue(chiave->Value().toString().trimmed()); });
}

// The party and its destination.
void FattureCli::creaRigaCliente(QWidget* p, QVBoxLayout* layout) {
    auto* riga2 = new QHBoxLayout;
    // Code P is kept out of the choice of party; the account lookup in creaRiga does the opposite
    // and takes only P.
    auto* cfp = ricercaDocumento(p, "CFP", QStringLiteral("Cliente"),
                                 QStringLiteral("SELECT * FROM CFP WHERE Cod <> 'P'"), {.lunCod = 2, .lunDescr = 10});
    // The side cannot be changed by hand, yet its found event still matters: the handler below
    // picks the table for the party from it.
    cfp->setEnabled(false);
    auto* cliFor = ricercaDocumento(p, "CliFor", QString(), QStringLiteral("ZCLIENTI"),
                                    {.campoIngresso = QStringLiteral("ragsoc1"),
                                     .descr1 = QStringLiteral("RAGSOC1"),
                                     .lunCod = 10,
                                     .lunDescr = 35,
                                     .eventoLibero = QStringLiteral("archivio clienti/fornitori"),
                                     .eventoBinocolo = true});
    cliFor->setDescr2(QStringLiteral("RAGSOC2"));
    labelEsIva_ = new QLabel(p);
    labelEsIva_->setObjectName(QStringLiteral("LabelEsIva"));
    riga2->addWidget(cfp);
    riga2->addWidget(cliFor, 1);
    layout->addLayout(riga2);
    layout->addWidget(labelEsIva_);

    // The destination starts with a query that gives no rows, since no party is known yet.
    // sorgenteDestinazioni replaces it once the model has one.
    auto* frameDest = new QGroupBox(p);
    frameDest->setObjectName(QStringLiteral("FrameDestinazione"));
    auto* destinazione = ricercaDocumento(frameDest, "Destinazione", QStringLiteral("Destinazione"),
                                          QStringLiteral("SELECT * FROM ZDESTINAZIONI_R WHERE 1 = 0"),
                                          {.campoRicerca = QStringLiteral("POSI"),
                                           .campoIngresso = QStringLiteral("CodDest"),
                                           .descr1 = QStringLiteral("RagSoc1Dest_R"),
                                           .ancheNonEsistente = true});
    destinazione->setTipo(10);
    destinazione->setDescr2(QStringLiteral("CodDest"));
    (new QHBoxLayout(frameDest))->addWidget(destinazione);
    layout->addWidget(frameDest);
    // Only F, in either case, selects the suppliers. Any other value, an empty one included, gives
    // the customers.
    connect(cfp, &Rt::Trovato, this, [cfp, cliFor] {
        const bool fornitore = cfp->Value().toString().compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
        cliFor->setRecordSource(fornitore ? QStringLiteral("ZFORNITORI") : QStringLiteral("ZCLIENTI"));
    });
    connect(cliFor, &Rt::Trovato, this, [this, cliFor] {
        eventoTestata([&] {
            // The order counts: sorgenteDestinazioni reads CliFor from the model, so the party
            // must be set first. Both run inside eventoTestata, so the list of destinations
            // already belongs to the new party when caricaTestata fills the field.
            doc_->impostaParte(cliFor->Value().toString());
            sorgenteDestinazioni();
        });
    });
    // The search window follows the side at the moment of the click, which is why cfp is read
    // inside the handler.
    connect(cliFor, &Rt::BinocoloClick, this, [this, cfp, cliFor](bool filtra) {
        if (cfp->Value().toString() == ledger::kLatoCliente)
            shell::FATT::ApreVisClienti(ge_, cliFor, filtra);
        else
            shell::FATT::ApreVisFornitori(ge_, cliFor, filtra);
    });
    connect(cliFor, &Rt::EventoLibero, this, [this, cfp](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(
            ge_,
            cfp->Value().toString() == ledger::kLatoCliente ? QStringLiteral("Clienti") : QStringLiteral("Fornitori"),
            v);
    });
    // toInt turns an empty destination into 0, which is what the model then receives.
    connect(destinazione, &Rt::Trovato, this,
            [this, destinazione] { eventoTestata([&] { doc_->impostaDestinazione(destinazione->Value().toInt()); }); });
}

void FattureCli::creaFramePagamento(QWidget* p, QVBoxLayout* layout) {
    auto* framePag = new QGroupBox(p);
    framePag->setObjectName(QStringLiteral("FramePagamento"));
    auto* lp = new QGridLayout(framePag);
    auto* pagamento = ricercaDocumento(framePag, "Pagamento", QStringLiteral("Pagamento"), QStringLiteral("zPagamento"),
                                       {.eventoLibero = QStringLiteral("archivio codici pagamento")});
    scadenzePagamento_ = new QCheckBox(QStringLiteral("Stampo Scadenze Pagamento sulla fattura"), framePag);
    scadenzePagamento_->setObjectName(QStringLiteral("ScadenzePagamento"));
    label11_ = new QLabel(framePag);
    label11_->setObjectName(QStringLiteral("Label11"));
    label11_->setWordWrap(true);
    // Hidden until caricaTestata has a payment text for it, so that no empty line is left in the
    // frame.
    label11_->hide();
    auto* sconto = campoDocumento(framePag, "ScontoCassa", QStringLiteral("Sconto finale"), 2);
    auto* agente = ricercaDocumento(framePag, "Agente", QStringLiteral("Agente"), QStringLiteral("Agenti"),
                                    {.descr1 = QStringLiteral("nome")});
    lp->addWidget(pagamento, 0, 0);
    lp->addWidget(scadenzePagamento_, 0, 1);
    lp->addWidget(label11_, 1, 0, 1, 2);
    lp->addWidget(sconto, 2, 0);
    lp->addWidget(agente, 2, 1);
    layout->addWidget(framePag);
    connect(pagamento, &Rt::Trovato, this,
            [this, pagamento] { eventoTestata([&] { doc_->impostaPagamento(pagamento->Value().toString()); }); });
    // A payment code that has been emptied takes its description away at once, without waiting for
    // the next caricaTestata.
    connect(pagamento, &Rt::LostFocus, this, [this, pagamento] {
        if (pagamento->Value().toString().isEmpty()) {
            label11_->clear();
            label11_->hide();
        }
    });
    connect(pagamento, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("CodiciPagamento"), v);
    });
    // The final discount changes the totals, so it has its own path: the header is read, the model
    // computes the totals again, and mostraRighe shows the result. Without leggeTestata first, the
    // model would compute with the old discount.
    connect(sconto, &IDati::LostFocus, this, [this] {
        if (!documentoAperto())
            return;
        leggeTestata();
        doc_->calcolaTotali();
        mostraRighe();
    });
    connect(scadenzePagamento_, &QCheckBox::clicked, this, [this] { ScadenzePagamento_Click(); });
}

// Deferred VAT, the note's invoicing, and the customer's notes still to invoice.
void FattureCli::creaFrameDdt(QWidget* p, QVBoxLayout* layout) {
    auto* riga3 = new QHBoxLayout;
    auto* frameEp = new QGroupBox(p);
    frameEp->setObjectName(QStringLiteral("FrameEp"));
    auto* le = new QHBoxLayout(frameEp);
    le->addWidget(campoDocumento(frameEp, "Ep", QStringLiteral("Iva ad esigibilità differita"), 16));
    le->addWidget(campoDocumento(frameEp, "DtIncasso", QStringLiteral("data incasso"), 11));
    auto* frameDDT = new QGroupBox(QStringLiteral("dati DDT da fatturare"), p);
    frameDDT->setObjectName(QStringLiteral("FrameDDTDaFatt"));
    auto* ld = new QHBoxLayout(frameDDT);
    ld->addWidget(campoDocumento(frameDDT, "Fatturo", QStringLiteral("DDT da fatturare"), 16));
    auto* fattura = campoDocumento(frameDDT, "Fattura", QStringLiteral("fattura n."), 10);
    // The invoice number of a note is for display and cannot be typed.
    fattura->setEnabled(false);
    ld->addWidget(fattura);
    ld->addWidget(campoDocumento(frameDDT, "EscludoFatAuto",
                                 QStringLiteral("Escludo questo DDT dalla fatturazione automatica"), 16));
    riga3->addWidget(frameEp);
    riga3->addWidget(frameDDT, 1);
    layout->addLayout(riga3);

    // The customer's delivery notes still to invoice; putting them into the invoice comes with deferred invoicing.
    auto* frameBolla = new QGroupBox(QStringLiteral("ddt da fatturare"), p);
    frameBolla->setObjectName(QStringLiteral("FrameBolla"));
    gridBolleDaFat_ = new Grid(frameBolla, QStringLiteral("GridBolleDaFat"));
    gridBolleDaFat_->setRicerca(false);
    gridBolleDaFat_->setAdattaColonne(true);
    // The grid returns the note's number, but that alone does not identify a note;
    // GridBolleDaFat_Trovato therefore takes the type and the year from the current record as
    // well.
    gridBolleDaFat_->setCampoIngresso(QStringLiteral("n"));
    gridBolleDaFat_->setCampoRitorno(QStringLiteral("n"));
    gridBolleDaFat_->setMaximumHeight(120);
    connect(gridBolleDaFat_, &Grid::Trovato, this, [this] { GridBolleDaFat_Trovato(); });
    listBolleFatt_ = new QListWidget(frameBolla);
    listBolleFatt_->setObjectName(QStringLiteral("ListBolleFatt"));
    listBolleFatt_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // its lines are columns
    listBolleFatt_->setMaximumHeight(120);
    // mostraBolle shows the list once the invoice has taken at least one note.
    listBolleFatt_->hide();
    auto* lb = new QHBoxLayout(frameBolla);
    lb->addWidget(gridBolleDaFat_, 1);
    lb->addWidget(listBolleFatt_, 1);
    layout->addWidget(frameBolla);
}

void FattureCli::creaRigaMagazzino(QWidget* p, QVBoxLayout* layout) {
    auto* riga4 = new QHBoxLayout;
    auto* causale = ricercaDocumento(p, "CausaleMag", QStringLiteral("Causale magazzino"), QStringLiteral("CausaliMag"),
                                     {.lunCod = 6, .lunDescr = 28});
    // The stock reason and C/S are shown but cannot be changed here; of the three fields on this
    // line the user sets only the warehouse.
    causale->setEnabled(false);
    auto* cs = campoDocumento(p, "CS", QStringLiteral("C/S"), 12);
    cs->setEnabled(false);
    auto* mag = ricercaDocumento(p, "Mag", QStringLiteral("Magazzino da scaricare"), QStringLiteral("Magazzini"),
                                 {.lunCod = 6, .lunDescr = 20});
    riga4->addWidget(causale);
    riga4->addWidget(cs);
    riga4->addWidget(mag, 1);
    layout->addLayout(riga4);
}

// Makes a lookup and registers it as a header field under the same name, so the widget's name and
// the key used with campoTestata cannot drift apart. Lookups made directly with
// shell::nuovaRicerca need the second step by hand.
Rt* FattureCli::ricercaDocumento(QWidget* dove, const char* nome, const QString& caption, const QString& sorgente,
                                 const shell::OpzioniRicerca& o) {
    Rt* r = shell::nuovaRicerca(dove, QString::fromLatin1(nome), caption, sorgente, o);
    campoTestata(QString::fromLatin1(nome), r);
    return r;
}

// The plain-field counterpart of ricercaDocumento; colonna is also the name by which campoTestata
// finds the field later.
IDati* FattureCli::campoDocumento(QWidget* dove, const char* colonna, const QString& caption, int tipo) {
    return nuovoCampoTestata(dove, QString::fromLatin1(colonna), caption, tipo);
}

// Builds the transport page. A code lookup such as the reason, the carrier or the look of the
// goods has text fields beside or below it: the code's handler lets the model act and shows the
// header again, while the texts stay open to typing.
QWidget* FattureCli::creaDatiDDT() {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    auto* dest = new QGroupBox(QStringLiteral("destinazione"), p);
    auto* ld = new QGridLayout(dest);
    ld->addWidget(campoDocumento(dest, "RagSoc1Dest", QStringLiteral("ragione sociale"), 12), 0, 0, 1, 3);
    ld->addWidget(campoDocumento(dest, "RagSoc2Dest", QString(), 12), 1, 0, 1, 3);
    ld->addWidget(campoDocumento(dest, "IndirizzoDest", QStringLiteral("indirizzo"), 12), 2, 0, 1, 3);
    ld->addWidget(campoDocumento(dest, "CapDest", QStringLiteral("cap"), 12), 3, 0);
    ld->addWidget(campoDocumento(dest, "LocalitaDest", QStringLiteral("località"), 12), 3, 1);
    ld->addWidget(campoDocumento(dest, "ProvDest", QStringLiteral("prov."), 12), 3, 2);
    layout->addWidget(dest);

    auto* trasporto = new QGroupBox(QStringLiteral("trasporto"), p);
    auto* lt = new QGridLayout(trasporto);
    auto* codCausale =
        shell::nuovaRicerca(trasporto, QStringLiteral("CodiceCausaleTrasporto"), QStringLiteral("causale trasporto"),
                            QStringLiteral("CodiciCausaliTrasporto"), {.lunCod = 6, .lunDescr = 0});
    campoTestata(codCausale->objectName(), codCausale);
    lt->addWidget(codCausale, 0, 0);
    lt->addWidget(campoDocumento(trasporto, "CausaleTrasporto", QString(), 12), 0, 1, 1, 2);
    // These two lookups have no handler on this page. Their values reach the model the next time
    // leggeTestata runs.
    auto* mezzo = shell::nuovaRicerca(trasporto, QStringLiteral("Trasporto"), QStringLiteral("trasporto a mezzo"),
                                      QStringLiteral("Trasporto"), {.lunCod = 4, .lunDescr = 14});
    auto* porto = shell::nuovaRicerca(trasporto, QStringLiteral("Porto"), QStringLiteral("porto"),
                                      QStringLiteral("Porto"), {.lunCod = 4, .lunDescr = 14});
    campoTestata(mezzo->objectName(), mezzo);
    campoTestata(porto->objectName(), porto);
    lt->addWidget(mezzo, 1, 0);
    lt->addWidget(porto, 1, 1);
    auto* vettore = shell::nuovaRicerca(trasporto, QStringLiteral("CodiceVettore"), QStringLiteral("vettore"),
                                        QStringLiteral("Vettori"), {.descr1 = QStringLiteral("riga1"), .lunCod = 6});
    campoTestata(vettore->objectName(), vettore);
    lt->addWidget(vettore, 2, 0, 1, 3);
    // The four carrier lines go below the carrier's code in row 2: Vettore1 in row 3, down to
    // Vettore4 in row 6. A fifth line would land on row 7, which the look of the goods uses.
    for (int i = 1; i <= 4; ++i)
        lt->addWidget(campoDocumento(trasporto, qPrintable(QStringLiteral("Vettore%1").arg(i)), QString(), 12), 2 + i,
                      0, 1, 3);
    // Unlike the other lookups on this page, this one is not registered with campoTestata. Its
    // code goes to the model through the found handler below, while the text field Aspetto is the
    // header field.
    auto* codAspetto = shell::nuovaRicerca(trasporto, QStringLiteral("CodAspetto"), QStringLiteral("aspetto beni"),
                                           QStringLiteral("Aspetto"), {.lunCod = 4, .lunDescr = 0});
    lt->addWidget(codAspetto, 7, 0);
    auto* aspetto = campoDocumento(trasporto, "Aspetto", QString(), 12);
    lt->addWidget(aspetto, 7, 1, 1, 2);
    lt->addWidget(campoDocumento(trasporto, "Colli", QStringLiteral("n.colli"), 10), 8, 0);
    lt->addWidget(campoDocumento(trasporto, "Peso", QStringLiteral("peso"), 2), 8, 1);
    lt->addWidget(campoDocumento(trasporto, "DataOra", QStringLiteral("inizio trasporto"), 15), 9, 0);
    auto* stampoDataOra = campoDocumento(trasporto, "StampoDataOra", QStringLiteral("Stampo data/ora"), 16);
    lt->addWidget(stampoDataOra, 9, 1);
    layout->addWidget(trasporto);
    layout->addStretch(1);

    connect(codCausale, &Rt::Trovato, this, [this, codCausale] {
        eventoTestata([&] { doc_->impostaCausaleTrasporto(codCausale->Value().toString()); });
    });
    connect(vettore, &Rt::Trovato, this,
            [this, vettore] { eventoTestata([&] { doc_->impostaVettore(vettore->Value().toString()); }); });
    connect(codAspetto, &Rt::Trovato, this,
            [this, codAspetto] { eventoTestata([&] { doc_->impostaAspetto(codAspetto->Value().toString()); }); });
    // The choice is stored as a company setting each time the field is left, with or without an
    // open document. It is written as -1 or 0; under the rule of numerico, -1 counts as on just as
    // 1 does.
    connect(stampoDataOra, &IDati::LostFocus, this, [this, stampoDataOra] {
        shell::ScriveImpostazione(ge_, QStringLiteral("config"), QStringLiteral("StampoDataOra"),
                                  stampoDataOra->Value().toBool() ? QStringLiteral("-1") : QStringLiteral("0"));
    });
    return p;
}

// Builds the page of remaining fields. None of them has a handler here, so what is typed waits for
// the next leggeTestata.
QWidget* FattureCli::creaAltriDati() {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    for (const char* nome : {"Varie1", "Varie2", "Varie3", "Varie4"})
        layout->addWidget(campoDocumento(p, nome, QString::fromLatin1(nome), 17));
    // Typing here is allowed only while the box for printing the payment dates is clear;
    // ScadenzePagamento_Click switches the field on and off.
    auto* scadPag = campoDocumento(p, "ScadPag", QStringLiteral("Scadenze pagamento"), 14);
    scadPag->setMaxLength(250);
    scadPag->setMaximumHeight(80);
    layout->addWidget(scadPag);
    auto* riga = new QHBoxLayout;
    auto* elenchi = new QGroupBox(QStringLiteral("dati per comunicazione operazioni >= 3000€"), p);
    elenchi->setObjectName(QStringLiteral("FrameElenchi"));
    auto* le = new QHBoxLayout(elenchi);
    le->addWidget(campoDocumento(elenchi, "TipoOp", QStringLiteral("tipo operazione"), 12));
    le->addWidget(campoDocumento(elenchi, "Contr3000", QStringLiteral("contratto"), 16));
    auto* mittente = new QGroupBox(QStringLiteral("documento del mittente"), p);
    mittente->setObjectName(QStringLiteral("FrameRiferimMittente"));
    auto* lm = new QHBoxLayout(mittente);
    lm->addWidget(campoDocumento(mittente, "NumDocCarico", QStringLiteral("n.documento"), 12));
    lm->addWidget(campoDocumento(mittente, "DtDocCarico", QStringLiteral("data"), 11));
    riga->addWidget(elenchi);
    riga->addWidget(mittente);
    layout->addLayout(riga);
    layout->addStretch(1);
    return p;
}

// Checks the document date and passes it on to what depends on it. The date is taken from the
// widget, because the model may still hold the earlier one.
void FattureCli::Dt_LostFocus() {
    if (!documentoAperto())
        return;
    auto* dt = campoTestata(QStringLiteral("Dt"));
    const QDate data = shell::valoreCampo(dt).toDate();
    ledger::Creamov(ge_).ControlloAnnoData(data, false, 0);
    // The second check is made only for a document that has a VAT register in the model.
    if (!doc_->testata().value(QStringLiteral("Riva")).toString().isEmpty())
        ledger::Creamov(ge_).DataAntecedenteLibroGiornale(*dbDitta_, data);
    // Only a new document hands its date to setDataNuovoDocumento, and only a date that is valid;
    // changing the date of a stored document skips this step.
    if (doc_->nuovoDocumento() && data.isValid())
        doc_->setDataNuovoDocumento(data);
    // The sender's document date follows this one while it is invalid or still equals the Dt010180
    // value. With the field empty, a document dated 5 March fills in 5 March; moving the document
    // to 6 March later leaves it at 5 March, since it is now a real date.
    auto* dtCarico = campoTestata(QStringLiteral("DtDocCarico"));
    if (layout_.FrameRiferimMittente && (shell::valoreCampo(dtCarico).toDate() == Globale::Dt010180() ||
                                         !shell::valoreCampo(dtCarico).toDate().isValid()))
        shell::impostaValoreCampo(dtCarico, data);
}

void FattureCli::NumDoc_LostFocus() {
    if (!documentoAperto())
        return;
    auto* numDoc = campoTestata(QStringLiteral("NumDoc"));
    // toInt gives 0 for an empty field or for text, so these are treated like 0 and negative
    // numbers: the model's number comes back. Typing 25 is left as it is.
    if (shell::valoreCampo(numDoc).toInt() <= 0)
        shell::impostaValoreCampo(numDoc, doc_->testata().value(QStringLiteral("NumDoc")));
}

void FattureCli::ScadenzePagamento_Click() {
    // The printed payment dates concern invoices; for other types of document the click changes
    // nothing in the model or in the setting.
    if (!documentoAperto() || !doc_->tipo().fattura())
        return;
    // Read first, so that caricaTestata below does not overwrite header text that was still only
    // on screen.
    leggeTestata();
    const bool spuntato = scadenzePagamento_->isChecked();
    doc_->impostaScadenzePagamento(spuntato);
    caricaTestata();
    // With the box ticked the dates are not for the user to type; clearing it opens the field
    // again.
    campoTestata(QStringLiteral("ScadPag"))->setEnabled(!spuntato);
    // The choice holds for every later document of the company.
    if (const quendal::Esito e = doc_->salvaScadenzePagamento())
        avvisa(e->messaggio);
}

// Points the destination lookup at the addresses of the model's party. The party code is bound as
// a parameter, so a quote in it cannot break the query. When the model does not use the customer's
// destinations, the condition 1 = 0 leaves a valid but empty list.
void FattureCli::sorgenteDestinazioni() {
    auto* destinazione = static_cast<Rt*>(campoTestata(QStringLiteral("Destinazione")));
    if (doc_->destinazioniCliente())
        destinazione->setRecordSource(QStringLiteral("SELECT * FROM ZDESTINAZIONI_R WHERE COD = ?"),
                                      {doc_->campo(QStringLiteral("CliFor"))});
    else
        destinazione->setRecordSource(QStringLiteral("SELECT * FROM ZDESTINAZIONI_R WHERE 1 = 0"));
}

// The round trip shared by the header's handlers. operazione runs before this method returns, so
// callers may capture their locals by reference in the inner lambda. With no open document it is
// not run at all.
void FattureCli::eventoTestata(const std::function<void()>& operazione) {
    if (!documentoAperto())
        return;
    // The reading must come before the operation and the showing after it. A weight typed just
    // before a carrier is chosen is first stored in the model; otherwise caricaTestata would put
    // the old weight back.
    leggeTestata();
    operazione();
    caricaTestata();
}

// Extends the base class, which loads the registered fields, with what is not a field: the two
// texts, the notes and whether the party may still be changed. It reads doc_ without a test, so a
// document must be open.
void FattureCli::caricaTestata() {
    FinestraRighe::caricaTestata();
    labelEsIva_->setText(doc_->testoEsenzioneIva());
    label11_->setText(doc_->testoPagamento());
    // The test is on the text just set, so a payment without a description takes no space.
    label11_->setVisible(!label11_->text().isEmpty());
    mostraBolle();
    campoTestata(QStringLiteral("CliFor"))->setEnabled(doc_->parteModificabile());
}

void FattureCli::GridBolleDaFat_Trovato() {
    mRecordSet* rs = gridBolleDaFat_->Rs();
    // The order of the tests matters: the record set is checked for null before Eof is called, and
    // proseguoSenzaRiga comes last, so it runs only when there is a note to act on.
    if (!documentoAperto() || !rs || rs->Eof() || !proseguoSenzaRiga())
        return;
    // The three values are copied before anything else happens, because caricaTestata ends in
    // mostraBolle, which empties and refills the table behind the grid.
    const QString tipo = rs->value(QStringLiteral("tipo")).toString();
    const qint32 numero = rs->value(QStringLiteral("n")).toInt();
    const int anno = rs->value(QStringLiteral("Anno")).toInt();
    // The grid holds a copy of the notes, so the model's own entry is looked up by type, number
    // and year together. Note 12 of one year and note 12 of the next differ only in Anno; the type
    // is compared without regard to case.
    for (const BollaDaFatturare& b : doc_->bolleDaFatturare())
        if (b.TipoDoc.compare(tipo, Qt::CaseInsensitive) == 0 && b.NumDoc == numero && b.Anno == anno) {
            // The note is added to the model's header, so the values typed so far must be there
            // before scegliBolla works on it.
            leggeTestata();
            // Without the panel the pointer is null and the option is simply off.
            doc_->stampaDestinazioneDdt = pannelloFattAuto_ && pannelloFattAuto_->stampaDestinazione();
            // When the function is unset or returns false, neither the header nor the rows are
            // shown again.
            if (fonti_.scegliBolla && fonti_.scegliBolla(ge_, *dbDitta_, *doc_, b)) {
                caricaTestata(); // the payment, agent and discount the note brought, the party now fixed
                mostraRighe();
            }
            // Leaving at once also keeps the loop from stepping on through a list that belongs to
            // the document just handed to scegliBolla.
            return;
        }
}

// Shows the two sides of deferred invoicing: the notes this invoice has taken, as lines of text,
// and the notes still open, through the scratch table. It runs at each caricaTestata, so both
// parts are rebuilt from nothing.
void FattureCli::mostraBolle() {
    listBolleFatt_->clear();
    if (!doc_->bolleFatturate().empty())
        listBolleFatt_->addItems(doc_->elencoBolleFatturate());
    // The list is shown or hidden on each call, so notes from a document opened earlier do not
    // stay in view.
    listBolleFatt_->setVisible(!doc_->bolleFatturate().empty());
    // Without the scratch database the grid cannot be refilled; the list above has already been
    // updated and needs no database.
    if (!dbLocale_)
        return;
    // All old rows go first. Otherwise each reload would add the same notes again, and those of
    // another customer would remain.
    dbLocale_->Execute(QStringLiteral("DELETE FROM ") + kBolle);
    for (const BollaDaFatturare& b : doc_->bolleDaFatturare())
        dbLocale_->Execute(
            QStringLiteral("INSERT INTO %1 (n, data, tipo, dest, Anno) VALUES (?, ?, ?, ?, ?)").arg(kBolle),
            {b.NumDoc, b.Dt, b.TipoDoc, b.Destinazione, b.Anno});
    // Refreshed after the last insert, so the grid reads the complete set once.
    gridBolleDaFat_->Refresh(true);
}
} // namespace documents
