#include "Contabilita/documents/FattureCli.h"

#include "Contabilita/deferred/BolleInFattura.h"
#include "Contabilita/deferred/Duplicazione.h"
#include "Contabilita/deferred/PannelloFatturazione.h"
#include "Contabilita/doclists/VisFatt.h"
#include "Contabilita/docprint/StampaDocumento.h"
#include "Contabilita/doctypes/Misuratore.h"
#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/FinestreBarcode.h"
#include "Contabilita/documents/FinestreSelezione.h"
#include "Contabilita/documents/ProdottiRecenti.h"
#include "Contabilita/documents/SelezioneLotto.h"
#include "Contabilita/documents/SelezionePrezzi.h"
#include "Contabilita/duedates/ScadenzeModifica.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/jobs/ScaricoCommesse.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/orders/ScaricoOrdini.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/Impostazioni.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvScanCtrl/QvScanCtrl.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

namespace documents {

using shell::nuovoPulsante;

namespace {

const QString kFinestra = QStringLiteral("FattureCli");
const QString kCaption = QStringLiteral("Emissione Fatture ddt e registrazione movimenti magazzino");
const QString kRighe = QStringLiteral("FattureCli_r");
const QString kTotali = QStringLiteral("TotXCodiIvaFattureCli");
// The rows grid reads the work rows of the scratch database; documents that post show their accounts.
const QString kSqlRigheConConti =
    QStringLiteral("SELECT Posi, CodiceRiga, Descrizione, UM, Quantita, Prezzo, Sc1, Sc2, Sc3, Importo, CodIva, "
                   "Conto, ID AS num FROM FattureCli_r ORDER BY Posi, ID");
const QString kSqlRigheSenzaConti = QStringLiteral("SELECT Posi, CodiceRiga, Descrizione, UM, Quantita, Lotto, "
                                                   "ID AS num FROM FattureCli_r ORDER BY Posi, ID");
const QString kBolle = QStringLiteral("BolleDaFatturare");
const QString kSqlBolle = QStringLiteral("SELECT n, data, tipo, dest, Anno FROM BolleDaFatturare ORDER BY tipo, n");
const QString kSqlTotali = QStringLiteral("SELECT CodIva, Importo, Perc FROM TotXCodiIvaFattureCli ORDER BY CodIva");

// The links of the "funzioni correlate" frame: the window each opens, its help topic and the rights it asks.
struct Collegamento {
    const char* nome;
    const char* caption;
    const char* finestra;
    int help;
    int diritti;
};
const Collegamento kCollegamenti[] = {
    {"FunzCor01", "stampa in blocco documenti dal... al...", "StInBloccoDocumenti", 0, 0},
    {"FunzCor02", "stampa elenco documenti", "StMovxTipo", 0, 99},
    {"FunzCor03", "statistiche vendita", "StStatistiche", 54, 99},
    {"FunzCor04", "situazione scadenze clienti", "STScadenzePerConto", 67, 99},
    {"FunzCor05", "movimenti contabili per cliente", "STMovimentiPerConto", 27, 99},
    {"FunzCor06", "agenti e stampa provvigioni e fatturato", "Agenti", 55, 99},
    {"FunzCor07", "crea l'intestazione dell'azienda", "LogoWiz", 0, 0},
    {"FunzCor08", "modifica impostazioni tipo documento:", "TipiFattureCli", 0, 99},
    {"FunzCor10", "creazione FilConad con dettaglio ddt fatturati", "CreaFilConad", 0, 0},
    {"ImportaDocumenti", "prova importaz.documenti", "ImportazioneDocumenti", 0, 99},
};

bool numerico(const QString& s) {
    return s.toDouble() != 0;
}

} // namespace

FattureCli::FattureCli(Globale& ge, QWidget* parent) : FinestraScheda(ge, 0, parent) {
    setObjectName(kFinestra);
    setWindowTitle(kCaption);
    creaPagina0(paginaApertura());
    rigaPulsanti()->addStretch(1);
    rigaPulsanti()->addWidget(
        shell::nuovoCampo(SSTab1()->widget(1), QStringLiteral("NCopie"), QStringLiteral("N.copie stampa"), 10));
    aggiungiPagina(shell::scorrevole(creaIntestazione()), QStringLiteral("Intestazione"));
    aggiungiPagina(creaRighe(), QStringLiteral("Righe"));
    aggiungiPagina(shell::scorrevole(creaDatiDDT()), QStringLiteral("Dati DDT"));
    aggiungiPagina(shell::scorrevole(creaAltriDati()), QStringLiteral("Altri dati"));

    connect(pulsanteConferma(), &QPushButton::clicked, this, &FattureCli::Conferma_Click);
    connect(pulsanteElimina(), &QPushButton::clicked, this, &FattureCli::Elimina_Click);
    setMinimumSize(900, 560);
}

FattureCli::~FattureCli() = default;

// ---- building the pages

void FattureCli::creaPagina0(QWidget* tab0) {
    auto* layout = new QVBoxLayout(tab0);

    auto* frame8 = new QGroupBox(QStringLiteral("Selezione del tipo di documento"), tab0);
    frame8->setObjectName(QStringLiteral("Frame8"));
    xTipoDoc_ = shell::nuovaRicerca(frame8, QStringLiteral("xTipoDoc"), QStringLiteral("Tipo documento"),
                                    QStringLiteral("TipiFattureCli"), {.lunCod = 6, .lunDescr = 30});
    xTipoDoc_->setMaiuscolo(true);
    xTipoDoc_->setObbligatorio(true);
    label27_ = new QLabel(frame8);
    label27_->setObjectName(QStringLiteral("Label27"));
    text1_ = new QPlainTextEdit(frame8);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->setTabChangesFocus(true);
    text1_->setMaximumHeight(110);
    auto* l8 = new QGridLayout(frame8);
    l8->addWidget(xTipoDoc_, 0, 0);
    l8->addWidget(label27_, 0, 1);
    l8->addWidget(text1_, 1, 0, 1, 2);
    layout->addWidget(frame8);

    auto* apertura = new QHBoxLayout;
    auto* nuovo = nuovoPulsante(tab0, "Nuovo", QStringLiteral("&Nuovo"));
    apertura->addWidget(nuovo);
    auto* frameApri = new QGroupBox(tab0);
    frameApri->setObjectName(QStringLiteral("FrameApri"));
    rt1_ = shell::nuovaRicerca(frameApri, QStringLiteral("Rt1"), QStringLiteral("N.documento"), QString(),
                               {.campoRicerca = QStringLiteral("NUMDOC"), .descr1 = QStringLiteral("RAGSOC")});
    rt1_->setTipo(10);
    auto* apri = nuovoPulsante(frameApri, "Apri", QStringLiteral("&Apri"));
    auto* ristampa = nuovoPulsante(frameApri, "Ristampa", QStringLiteral("&Ristampa"));
    auto* cerca = nuovoPulsante(frameApri, "CercaDocumenti", QStringLiteral("cerca nelle righe dei documenti"));
    connect(cerca, &QPushButton::clicked, this, &FattureCli::CercaDocumenti_Click);
    auto* la = new QHBoxLayout(frameApri);
    la->addWidget(rt1_, 1);
    la->addWidget(apri);
    la->addWidget(ristampa);
    la->addWidget(cerca);
    apertura->addWidget(frameApri, 1);
    layout->addLayout(apertura);

    // The duplication itself is the deferred invoicing's; here the source is chosen.
    auto* frame1 = new QGroupBox(QStringLiteral("duplicazione documento esistente"), tab0);
    frame1->setObjectName(QStringLiteral("Frame1"));
    yAnno_ = shell::nuovoCampo(frame1, QStringLiteral("yAnno"), QStringLiteral("anno"), 10);
    yTipoDoc_ = shell::nuovaRicerca(frame1, QStringLiteral("yTipoDoc"), QStringLiteral("tipo documento originale"),
                                    QStringLiteral("TipiFattureCli"), {.lunCod = 6, .lunDescr = 20});
    rt2_ = shell::nuovaRicerca(frame1, QStringLiteral("Rt2"), QStringLiteral("n.doc."), QString(),
                               {.campoRicerca = QStringLiteral("NUMDOC"), .descr1 = QStringLiteral("RAGSOC")});
    rt2_->setTipo(10);
    auto* sdoppia = nuovoPulsante(frame1, "Sdoppia", QStringLiteral("nuovo da sdoppiamento"));
    connect(sdoppia, &QPushButton::clicked, this, &FattureCli::Sdoppia_Click);
    auto* l1 = new QHBoxLayout(frame1);
    l1->addWidget(yAnno_);
    l1->addWidget(yTipoDoc_, 1);
    l1->addWidget(rt2_, 1);
    l1->addWidget(sdoppia);
    layout->addWidget(frame1);

    auto* funzioni = new QGroupBox(QStringLiteral("funzioni correlate"), tab0);
    funzioni->setObjectName(QStringLiteral("FrameFunzioniCorrelate"));
    auto* lf = new QGridLayout(funzioni);
    int n = 0;
    for (const Collegamento& c : kCollegamenti) {
        auto* link = nuovoPulsante(funzioni, QString::fromLatin1(c.nome), QString::fromUtf8(c.caption));
        link->setFlat(true);
        // A window this program does not have yet leaves its link inactive.
        link->setEnabled(ge_.FormRegistrata(QString::fromLatin1(c.finestra)));
        lf->addWidget(link, n / 2, n % 2);
        ++n;
        connect(link, &QPushButton::clicked, this, [this, &c] {
            QWidget* w = ge_.ApreForm(QString::fromLatin1(c.finestra), c.help, {}, c.diritti);
            if (!w)
                return;
            const QString finestra = QString::fromLatin1(c.finestra);
            if (finestra == QLatin1String("STScadenzePerConto") || finestra == QLatin1String("STMovimentiPerConto")) {
                if (QWidget* cfp = w->findChild<QWidget*>(QStringLiteral("CFP")))
                    shell::impostaValoreCampo(cfp, QStringLiteral("C"));
            } else if (finestra == QLatin1String("TipiFattureCli")) {
                if (auto* scheda = dynamic_cast<SchedaArchivio*>(w)) {
                    scheda->SSTab1()->setCurrentIndex(0);
                    scheda->Rt1()->setFocus();
                    shell::impostaValoreCampo(scheda->Rt1(), xTipoDoc_->Value());
                }
            } else if (finestra == QLatin1String("StMovxTipo") || finestra == QLatin1String("StInBloccoDocumenti")) {
                const char* campo = finestra == QLatin1String("StMovxTipo") ? "yTipoDoc" : "TipoDoc";
                if (QWidget* tipo = w->findChild<QWidget*>(QLatin1String(campo)))
                    shell::impostaValoreCampo(tipo, xTipoDoc_->Value());
            }
        });
    }
    // Automatic invoicing and un-invoicing of delivery notes come with the deferred invoicing.
    auto* fattAuto =
        nuovoPulsante(funzioni, "CommandFattAuto", QStringLiteral("Fatturazione automatica dei ddt emessi"));
    auto* sfattura =
        nuovoPulsante(funzioni, "FunzCor09", QStringLiteral("per sfatturare ddt già inseriti in fatture differite"));
    connect(sfattura, &QPushButton::clicked, this, &FattureCli::FunzCor09_Click);
    for (QPushButton* b : {fattAuto, sfattura}) {
        lf->addWidget(b, n / 2, n % 2);
        ++n;
    }
    layout->addWidget(funzioni);
    // The automatic invoicing of the notes: its panel opens below the links.
    pannelloFattAuto_ = new deferred::PannelloFatturazione(ge_, tab0);
    layout->addWidget(pannelloFattAuto_);
    connect(fattAuto, &QPushButton::clicked, pannelloFattAuto_, &deferred::PannelloFatturazione::apri);
    connect(pannelloFattAuto_, &deferred::PannelloFatturazione::terminata, this, [this] { ChiudeSchedaDati(); });
    layout->addStretch(1);

    connect(nuovo, &QPushButton::clicked, this, &FattureCli::Nuovo_Click);
    connect(apri, &QPushButton::clicked, this, &FattureCli::Apri_Click);
    connect(ristampa, &QPushButton::clicked, this, &FattureCli::Ristampa_Click);
    connect(xTipoDoc_, &Rt::GotFocus, this, [this] {
        text1_->clear();
        rt1_->setValue(QVariant());
        label27_->clear();
    });
    connect(xTipoDoc_, &Rt::Trovato, this, [this] { DescriveTipoDocumento(); });
    connect(xTipoDoc_, &Rt::LostFocus, this, [this] {
        const QString tipo = xTipoDoc_->Value().toString();
        if (!tipo.isEmpty() && dbDitta_ &&
            ge_.Esiste(*dbDitta_, QStringLiteral("tipifatturecli"), QStringLiteral("cod"), tipo))
            DescriveTipoDocumento();
    });
    connect(yTipoDoc_, &Rt::GotFocus, this, [this] { rt2_->setValue(QVariant()); });
    connect(yTipoDoc_, &Rt::Trovato, this, [this] { yTipoDoc_Trovato(); });
    connect(yAnno_, &IDati::LostFocus, this, [this] {
        // Emptied first, the same type is a change: its list follows the year.
        const QVariant tipo = yTipoDoc_->Value();
        yTipoDoc_->setValue(QVariant());
        rt2_->setValue(QVariant());
        yTipoDoc_->setValue(tipo);
    });
}

QWidget* FattureCli::creaIntestazione() {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    const auto campo = [this, p](const char* nome, const QString& caption, int tipo, QWidget* dove = nullptr) {
        IDati* f = shell::nuovoCampo(dove ? dove : p, QString::fromLatin1(nome), caption, tipo);
        campiTestata_.insert(QString::fromLatin1(nome), f);
        return f;
    };
    const auto ricerca = [this, p](const char* nome, const QString& caption, const QString& sorgente,
                                   const shell::OpzioniRicerca& o, QWidget* dove = nullptr) {
        Rt* r = shell::nuovaRicerca(dove ? dove : p, QString::fromLatin1(nome), caption, sorgente, o);
        campiTestata_.insert(QString::fromLatin1(nome), r);
        return r;
    };

    auto* riga1 = new QHBoxLayout;
    auto* dt = campo("Dt", QStringLiteral("Data"), 11);
    auto* numDoc = campo("NumDoc", QStringLiteral("N.Documento"), 10);
    label12_ = new QLabel(QStringLiteral("il n.documento, se non forzato nella casella a sx e'-->"), p);
    label12_->setObjectName(QStringLiteral("Label12"));
    probabileNumDoc_ = new QLabel(p);
    probabileNumDoc_->setObjectName(QStringLiteral("ProbabileNumDoc"));
    auto* riva = campo("Riva", QStringLiteral("Registro iva"), 12);
    riva->setEnabled(false);
    auto* chiave = campo("Chiave", QStringLiteral("Chiave ricerca"), 12);
    chiave->setMaiuscolo(true);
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

    auto* riga2 = new QHBoxLayout;
    auto* cfp = ricerca("CFP", QStringLiteral("Cliente"), QStringLiteral("SELECT * FROM CFP WHERE Cod <> 'P'"),
                        {.lunCod = 2, .lunDescr = 10});
    cfp->setEnabled(false);
    auto* cliFor = ricerca("CliFor", QString(), QStringLiteral("ZCLIENTI"),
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

    auto* frameDest = new QGroupBox(p);
    frameDest->setObjectName(QStringLiteral("FrameDestinazione"));
    auto* destinazione = ricerca("Destinazione", QStringLiteral("Destinazione"),
                                 QStringLiteral("SELECT * FROM ZDESTINAZIONI_R WHERE 1 = 0"),
                                 {.campoRicerca = QStringLiteral("POSI"),
                                  .campoIngresso = QStringLiteral("CodDest"),
                                  .descr1 = QStringLiteral("RagSoc1Dest_R"),
                                  .ancheNonEsistente = true},
                                 frameDest);
    destinazione->setTipo(10);
    destinazione->setDescr2(QStringLiteral("CodDest"));
    (new QHBoxLayout(frameDest))->addWidget(destinazione);
    layout->addWidget(frameDest);

    auto* framePag = new QGroupBox(p);
    framePag->setObjectName(QStringLiteral("FramePagamento"));
    auto* lp = new QGridLayout(framePag);
    auto* pagamento = ricerca("Pagamento", QStringLiteral("Pagamento"), QStringLiteral("zPagamento"),
                              {.eventoLibero = QStringLiteral("archivio codici pagamento")}, framePag);
    scadenzePagamento_ = new QCheckBox(QStringLiteral("Stampo Scadenze Pagamento sulla fattura"), framePag);
    scadenzePagamento_->setObjectName(QStringLiteral("ScadenzePagamento"));
    label11_ = new QLabel(framePag);
    label11_->setObjectName(QStringLiteral("Label11"));
    label11_->setWordWrap(true);
    label11_->hide();
    auto* sconto = campo("ScontoCassa", QStringLiteral("Sconto finale"), 2, framePag);
    auto* agente = ricerca("Agente", QStringLiteral("Agente"), QStringLiteral("Agenti"),
                           {.descr1 = QStringLiteral("nome")}, framePag);
    lp->addWidget(pagamento, 0, 0);
    lp->addWidget(scadenzePagamento_, 0, 1);
    lp->addWidget(label11_, 1, 0, 1, 2);
    lp->addWidget(sconto, 2, 0);
    lp->addWidget(agente, 2, 1);
    layout->addWidget(framePag);

    auto* riga3 = new QHBoxLayout;
    auto* frameEp = new QGroupBox(p);
    frameEp->setObjectName(QStringLiteral("FrameEp"));
    auto* le = new QHBoxLayout(frameEp);
    le->addWidget(campo("Ep", QStringLiteral("Iva ad esigibilità differita"), 16, frameEp));
    le->addWidget(campo("DtIncasso", QStringLiteral("data incasso"), 11, frameEp));
    auto* frameDDT = new QGroupBox(QStringLiteral("dati DDT da fatturare"), p);
    frameDDT->setObjectName(QStringLiteral("FrameDDTDaFatt"));
    auto* ld = new QHBoxLayout(frameDDT);
    ld->addWidget(campo("Fatturo", QStringLiteral("DDT da fatturare"), 16, frameDDT));
    auto* fattura = campo("Fattura", QStringLiteral("fattura n."), 10, frameDDT);
    fattura->setEnabled(false);
    ld->addWidget(fattura);
    ld->addWidget(
        campo("EscludoFatAuto", QStringLiteral("Escludo questo DDT dalla fatturazione automatica"), 16, frameDDT));
    riga3->addWidget(frameEp);
    riga3->addWidget(frameDDT, 1);
    layout->addLayout(riga3);

    // The customer's delivery notes still to invoice; putting them into the invoice comes with deferred invoicing.
    auto* frameBolla = new QGroupBox(QStringLiteral("ddt da fatturare"), p);
    frameBolla->setObjectName(QStringLiteral("FrameBolla"));
    gridBolleDaFat_ = new Grid(frameBolla, QStringLiteral("GridBolleDaFat"));
    gridBolleDaFat_->setRicerca(false);
    gridBolleDaFat_->setAdattaColonne(true);
    gridBolleDaFat_->setCampoIngresso(QStringLiteral("n"));
    gridBolleDaFat_->setCampoRitorno(QStringLiteral("n"));
    gridBolleDaFat_->setMaximumHeight(120);
    (new QVBoxLayout(frameBolla))->addWidget(gridBolleDaFat_);
    layout->addWidget(frameBolla);

    auto* riga4 = new QHBoxLayout;
    auto* causale = ricerca("CausaleMag", QStringLiteral("Causale magazzino"), QStringLiteral("CausaliMag"),
                            {.lunCod = 6, .lunDescr = 20});
    causale->setEnabled(false);
    auto* cs = campo("CS", QStringLiteral("C/S"), 12);
    cs->setEnabled(false);
    auto* mag = ricerca("Mag", QStringLiteral("Magazzino da scaricare"), QStringLiteral("Magazzini"),
                        {.lunCod = 6, .lunDescr = 20});
    riga4->addWidget(causale);
    riga4->addWidget(cs);
    riga4->addWidget(mag, 1);
    layout->addLayout(riga4);
    layout->addStretch(1);

    connect(numDoc, &IDati::LostFocus, this, [this] { NumDoc_LostFocus(); });
    connect(dt, &IDati::LostFocus, this, [this] { Dt_LostFocus(); });
    connect(chiave, &IDati::LostFocus, this, [chiave] { chiave->setValue(chiave->Value().toString().trimmed()); });
    connect(cfp, &Rt::Trovato, this, [cfp, cliFor] {
        const bool fornitore = cfp->Value().toString().compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
        cliFor->setRecordSource(fornitore ? QStringLiteral("ZFORNITORI") : QStringLiteral("ZCLIENTI"));
    });
    connect(cliFor, &Rt::Trovato, this, [this, cliFor] {
        eventoTestata([&] {
            doc_->impostaParte(cliFor->Value().toString());
            sorgenteDestinazioni();
        });
    });
    connect(cliFor, &Rt::BinocoloClick, this, [this, cfp, cliFor](bool filtra) {
        if (cfp->Value().toString() == QLatin1String("C"))
            FATT::ApreVisClienti(ge_, cliFor, filtra);
        else
            FATT::ApreVisFornitori(ge_, cliFor, filtra);
    });
    connect(cliFor, &Rt::EventoLibero, this, [this, cfp](const QVariant& v) {
        ApreFormDaEvLibero::ApreArchivioDaEvLibero(
            ge_,
            cfp->Value().toString() == QLatin1String("C") ? QStringLiteral("Clienti") : QStringLiteral("Fornitori"), v);
    });
    connect(destinazione, &Rt::Trovato, this,
            [this, destinazione] { eventoTestata([&] { doc_->impostaDestinazione(destinazione->Value().toInt()); }); });
    connect(pagamento, &Rt::Trovato, this,
            [this, pagamento] { eventoTestata([&] { doc_->impostaPagamento(pagamento->Value().toString()); }); });
    connect(pagamento, &Rt::LostFocus, this, [this, pagamento] {
        if (pagamento->Value().toString().isEmpty()) {
            label11_->clear();
            label11_->hide();
        }
    });
    connect(pagamento, &Rt::EventoLibero, this, [this](const QVariant& v) {
        ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("CodiciPagamento"), v);
    });
    connect(sconto, &IDati::LostFocus, this, [this] {
        if (!documentoAperto())
            return;
        leggeTestata();
        doc_->calcolaTotali();
        mostraRighe();
    });
    connect(scadenzePagamento_, &QCheckBox::clicked, this, [this] { ScadenzePagamento_Click(); });
    return p;
}

QWidget* FattureCli::creaRighe() {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    // The row sources make way for the row editor while a row is open.
    fontiRighe_ = new QWidget(p);
    fontiRighe_->setObjectName(QStringLiteral("FrameFontiRighe"));
    auto* pulsanti = new QGridLayout(fontiRighe_);
    pulsanti->setContentsMargins(0, 0, 0, 0);
    auto* nuovaRiga = nuovoPulsante(p, "PNuovaRiga", QStringLiteral("   &Nuova Riga"));
    pulsanti->addWidget(nuovaRiga, 0, 0);
    esistenzaNegativa_ = new QCheckBox(QStringLiteral("Segnalo Esistenza Negativa"), p);
    esistenzaNegativa_->setObjectName(QStringLiteral("EsistenzaNegativa"));
    pulsanti->addWidget(esistenzaNegativa_, 0, 1);
    // The row sources: the layout enables those whose windows exist.
    const std::pair<const char*, const char*> fonti[] = {
        {"PBarCode", "Lettore in emulazione tastiera"},
        {"PdaFileBarcode", "Importazione da terminale portatile"},
        {"PNuovaRigaSelCarico", "Nuova Riga con selezione ddt da scaricare"},
        {"PNuovaRigaSelLotto", "Nuova Riga  con selezione Lotto da scaricare"},
        {"PNuovaRigaSelCommessaFat", "Nuova riga con selezione commessa da fatturare"},
        {"PNuovaRigaSelCommessaMov", "Nuova riga da attribuire a commesse"},
        {"PScaricoCommesse", "Selezione da preventivo commessa"},
        {"PScaricoOrdine", "Scarico Ordini"},
    };
    int n = 0;
    for (const auto& [nome, caption] : fonti) {
        auto* b = nuovoPulsante(p, QString::fromLatin1(nome), QString::fromLatin1(caption));
        b->setEnabled(false);
        pulsanti->addWidget(b, 1 + n / 4, n % 4);
        ++n;
    }
    connect(p->findChild<QPushButton*>(QStringLiteral("PBarCode")), &QPushButton::clicked, this,
            [this] { PBarCode_Click(); });
    connect(p->findChild<QPushButton*>(QStringLiteral("PdaFileBarcode")), &QPushButton::clicked, this,
            [this] { PdaFileBarcode_Click(); });
    connect(p->findChild<QPushButton*>(QStringLiteral("PNuovaRigaSelLotto")), &QPushButton::clicked, this,
            [this] { PNuovaRigaSelLotto_Click(); });
    connect(p->findChild<QPushButton*>(QStringLiteral("PNuovaRigaSelCarico")), &QPushButton::clicked, this,
            [this] { PNuovaRigaSelCarico_Click(); });
    connect(p->findChild<QPushButton*>(QStringLiteral("PNuovaRigaSelCommessaFat")), &QPushButton::clicked, this,
            [this] { PNuovaRigaSelCommessa_Click(true); });
    connect(p->findChild<QPushButton*>(QStringLiteral("PNuovaRigaSelCommessaMov")), &QPushButton::clicked, this,
            [this] { PNuovaRigaSelCommessa_Click(false); });
    connect(p->findChild<QPushButton*>(QStringLiteral("PScaricoOrdine")), &QPushButton::clicked, this,
            [this] { PScaricoOrdine_Click(); });
    connect(p->findChild<QPushButton*>(QStringLiteral("PScaricoCommesse")), &QPushButton::clicked, this,
            [this] { PScaricoCommesse_Click(); });
    layout->addWidget(fontiRighe_);

    grigliaRighe_ = new Grid(p, QStringLiteral("GrigliaRighe"));
    grigliaRighe_->setRicerca(false);
    grigliaRighe_->setFormattazione(false);
    grigliaRighe_->setLunMemo(40);
    grigliaRighe_->setAdattaColonne(true);
    grigliaRighe_->setCampoIngresso(QStringLiteral("posi"));
    grigliaRighe_->setCampoRitorno(QStringLiteral("num"));
    layout->addWidget(grigliaRighe_, 1);
    layout->addWidget(creaRiga());

    auto* frameTotali = new QGroupBox(p);
    frameTotali_ = frameTotali;
    frameTotali->setObjectName(QStringLiteral("FrameTotali"));
    auto* lt = new QHBoxLayout(frameTotali);
    grigliaTotali_ = new Grid(frameTotali, QStringLiteral("GrigliaTotali"));
    grigliaTotali_->setRicerca(false);
    grigliaTotali_->setCampoIngresso(QStringLiteral("CodIva"));
    grigliaTotali_->setCampoRitorno(QStringLiteral("CodIva"));
    grigliaTotali_->setAdattaColonne(true);
    grigliaTotali_->setFocusPolicy(Qt::NoFocus);
    grigliaTotali_->setMaximumHeight(110);
    lt->addWidget(grigliaTotali_, 1);
    auto* totali = new QVBoxLayout;
    for (const char* nome : {"TotImponibile", "TotIva", "TotFat"}) {
        const QString caption = qstrcmp(nome, "TotImponibile") == 0 ? QStringLiteral("Imponibile")
                                : qstrcmp(nome, "TotIva") == 0      ? QStringLiteral("Iva")
                                                                    : QStringLiteral("Totale documento");
        auto* f = shell::nuovoCampo(frameTotali, QString::fromLatin1(nome), caption, 2);
        f->setEnabled(false);
        totali->addWidget(f);
    }
    lt->addLayout(totali);
    auto* frameRa = new QGroupBox(QStringLiteral("ritenute"), frameTotali);
    frameRa->setObjectName(QStringLiteral("FrameRa"));
    auto* lr = new QGridLayout(frameRa);
    for (int quale = 1; quale <= 2; ++quale) {
        const QString suffisso = quale == 1 ? QString() : QStringLiteral("2");
        const auto nome = [&suffisso](const char* base) { return QString::fromLatin1(base) + suffisso; };
        auto* cod = shell::nuovaRicerca(frameRa, nome("RaCod"), QStringLiteral("Ritenuta"), QStringLiteral("Ritenute"),
                                        {.descr1 = QString(), .lunCod = 6});
        auto* descrizione = shell::nuovoCampo(frameRa, nome("RaDescrizione"), QString(), 12);
        auto* importo = shell::nuovoCampo(frameRa, nome("RaImporto"), QStringLiteral("importo"), 2);
        auto* calcolo = nuovoPulsante(frameRa, quale == 1 ? QStringLiteral("RACalcolo") : QStringLiteral("RACalcolo2"),
                                      QStringLiteral("calcolo importo"));
        for (QWidget* w : std::initializer_list<QWidget*>{cod, descrizione, importo})
            campiTestata_.insert(w->objectName(), w);
        lr->addWidget(cod, quale, 0);
        lr->addWidget(descrizione, quale, 1);
        lr->addWidget(importo, quale, 2);
        lr->addWidget(calcolo, quale, 3);
        connect(cod, &Rt::Trovato, this,
                [this, quale, cod] { eventoTestata([&] { doc_->impostaRitenuta(quale, cod->Value().toString()); }); });
        connect(calcolo, &QPushButton::clicked, this,
                [this, quale] { eventoTestata([&] { doc_->calcolaRitenuta(quale); }); });
        // An amount typed over the computed one reaches the model at once, which then stops recomputing it.
        connect(importo, &IDati::LostFocus, this, [this] {
            if (documentoAperto() && !caricando_)
                leggeTestata();
        });
    }
    lt->addWidget(frameRa);
    layout->addWidget(frameTotali);

    connect(nuovaRiga, &QPushButton::clicked, this, &FattureCli::PNuovaRiga_Click);
    connect(grigliaRighe_, &Grid::Trovato, this, [this](const QVariant& v) { GrigliaRighe_Trovato(v); });
    connect(gridBolleDaFat_, &Grid::Trovato, this, [this] { GridBolleDaFat_Trovato(); });
    connect(esistenzaNegativa_, &QCheckBox::clicked, this, [this](bool on) {
        if (doc_)
            doc_->esistenzaNegativa = on;
        shell::ScriveImpostazione(ge_, QStringLiteral("config"), QStringLiteral("EsistenzaNegativa"),
                                  on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    return p;
}

QWidget* FattureCli::creaRiga() {
    frameRiga_ = new QGroupBox(this);
    frameRiga_->setObjectName(QStringLiteral("FrameRiga"));
    frameRigaTab_ = new QvTab(frameRiga_, QStringLiteral("FrameRigaTab"));
    (new QVBoxLayout(frameRiga_))->addWidget(frameRigaTab_);
    const auto campo = [this](QWidget* dove, const char* nome, const QString& caption, int tipo) {
        IDati* f = shell::nuovoCampo(dove, QString::fromLatin1(nome), caption, tipo);
        campiRiga_.insert(QString::fromLatin1(nome), f);
        return f;
    };

    // Laid out, and so made, in the order the fields are keyed: Tab walks them as they read, the row's buttons last.
    auto* dati = new QWidget;
    auto* g = new QGridLayout(dati);
    auto* codiceRiga = shell::nuovaRicerca(dati, QStringLiteral("CodiceRiga"), QStringLiteral("codice prodotto"),
                                           QStringLiteral("zcodiciriga"),
                                           {.descr1 = QString(),
                                            .lunCod = 11,
                                            .eventoLibero = QStringLiteral("archivio prodotti"),
                                            .eventoBinocolo = true});
    campiRiga_.insert(QStringLiteral("CodiceRiga"), codiceRiga);
    g->addWidget(codiceRiga, 0, 0, 1, 4);
    nuovaVecchia_ = new QLabel(dati);
    nuovaVecchia_->setObjectName(QStringLiteral("L_nuova_vecchiariga"));
    g->addWidget(nuovaVecchia_, 0, 4, 1, 2);
    auto* descrizione = campo(dati, "Descrizione", QStringLiteral("descrizione"), 14);
    descrizione->setMaximumHeight(70);
    g->addWidget(descrizione, 1, 0, 1, 7);
    g->addWidget(campo(dati, "Quantita", QStringLiteral(" quantità"), 4), 2, 0);
    g->addWidget(campo(dati, "UM", QStringLiteral(" u.m."), 12), 2, 1);
    g->addWidget(campo(dati, "Prezzo", QStringLiteral("prezzo"), 4), 2, 2);
    g->addWidget(campo(dati, "Sc1", QStringLiteral(" sconti%"), 2), 2, 3);
    g->addWidget(campo(dati, "Sc2", QString(), 2), 2, 4);
    g->addWidget(campo(dati, "Sc3", QString(), 2), 2, 5);
    auto* importo = campo(dati, "Importo", QStringLiteral("importo"), 2);
    importo->setEnabled(false);
    g->addWidget(importo, 2, 6);
    auto* frame7 = new QGroupBox(QStringLiteral("dati per fatture e ddt da fatt."), dati);
    frame7->setObjectName(QStringLiteral("Frame7"));
    auto* l7 = new QHBoxLayout(frame7);
    l7->addWidget(campo(frame7, "Prov", QStringLiteral("provv."), 2));
    auto* codIva = shell::nuovaRicerca(frame7, QStringLiteral("CodIva"), QStringLiteral("cod.iva"),
                                       QStringLiteral("CODICIIVA"), {.lunCod = 4, .lunDescr = 12});
    auto* conto = shell::nuovaRicerca(frame7, QStringLiteral("Conto"), QStringLiteral("conto"),
                                      QStringLiteral("SELECT * FROM zConti WHERE CFP = 'P'"),
                                      {.lunCod = 8, .lunDescr = 16, .eventoBinocolo = true});
    campiRiga_.insert(QStringLiteral("CodIva"), codIva);
    campiRiga_.insert(QStringLiteral("Conto"), conto);
    l7->addWidget(codIva);
    l7->addWidget(conto, 1);
    g->addWidget(frame7, 3, 0, 1, 7);
    g->addWidget(campo(dati, "CodPrCli", QStringLiteral("Riferimento cliente"), 12), 4, 0, 1, 3);
    g->addWidget(campo(dati, "Omaggio", QStringLiteral("omaggio con addebito IVA"), 16), 4, 3, 1, 2);
    g->addWidget(campo(dati, "Costo", QStringLiteral("Costo"), 4), 4, 5, 1, 2);
    auto* framePeso = new QGroupBox(dati);
    framePeso->setObjectName(QStringLiteral("FramePesoRighe"));
    auto* lw = new QHBoxLayout(framePeso);
    lw->addWidget(campo(framePeso, "Campo1", QStringLiteral("campo1"), 4));
    lw->addWidget(campo(framePeso, "Campo2", QStringLiteral("campo2"), 4));
    g->addWidget(framePeso, 5, 0, 1, 3);
    auto* lotto = shell::nuovoCampo(dati, QStringLiteral("Lottox"), QStringLiteral("Lotto"), 12);
    campiRiga_.insert(QStringLiteral("Lotto"), lotto);
    g->addWidget(lotto, 5, 3, 1, 2);
    g->addWidget(campo(dati, "DtScad", QStringLiteral("Data scadenza"), 11), 5, 5, 1, 2);
    prezzoDaDove_ = nuovoPulsante(dati, "PrezzoDaDove", QString());
    prezzoDaDove_->setFlat(true);
    prezzoDaDove_->setStyleSheet(QStringLiteral("text-align: left"));
    prezzoDaDove_->hide();
    g->addWidget(prezzoDaDove_, 6, 0, 1, 7);
    g->addWidget(campo(dati, "Posi", QStringLiteral("Posi"), 10), 7, 0, 1, 2);
    auto* recenti = nuovoPulsante(dati, "ProdottiCliFor", QStringLiteral("prodotti recenti"));
    g->addWidget(recenti, 7, 2, 1, 2);
    auto* conferma = nuovoPulsante(dati, "ConfermaRiga", QStringLiteral("Conferma Riga"));
    auto* elimina = nuovoPulsante(dati, "EliminaRiga", QStringLiteral("Elimina Riga"));
    g->addWidget(conferma, 7, 4, 1, 2);
    g->addWidget(elimina, 7, 6);
    g->setRowStretch(8, 1);
    frameRigaTab_->addTab(dati, QStringLiteral("        DATI RIGA    "));

    auto* automatici = new QWidget;
    auto* ga = new QGridLayout(automatici);
    auto* riferimenti = new QGroupBox(QStringLiteral("riferimenti ad ordini e commesse"), automatici);
    auto* lrif = new QHBoxLayout(riferimenti);
    for (const auto& [nome, caption, tipo] : {std::tuple{"Ordine", "Ordine", 10},
                                              {"PosiOrdine", "PosiOrdine", 10},
                                              {"OrdineSaldato", "OrdineSaldato", 16},
                                              {"Commessa", "Commessa", 10},
                                              {"PosiCommessa", "PosiCommessa", 10},
                                              {"Ut", "totalmente utilizzato", 16}})
        lrif->addWidget(campo(riferimenti, nome, QString::fromUtf8(caption), tipo));
    auto* lotti = new QGroupBox(QStringLiteral("movimentazione con scarico ddt e lotti"), automatici);
    auto* llot = new QHBoxLayout(lotti);
    for (const auto& [nome, tipo] : {std::pair{"NL1", 10}, {"NL2", 10}, {"NL3", 10}, {"Progr", 10}, {"Scaricato", 16}})
        llot->addWidget(campo(lotti, nome, QString::fromLatin1(nome), tipo));
    campiRiga_.value(QStringLiteral("NL1"))->setEnabled(false);
    campiRiga_.value(QStringLiteral("NL2"))->setEnabled(false);
    auto* acquisto = new QGroupBox(QStringLiteral("ordini fornitore in u.m. acquisto diversa"), automatici);
    auto* lacq = new QHBoxLayout(acquisto);
    lacq->addWidget(campo(acquisto, "PrezzoA", QStringLiteral("prezzo in um acq."), 4));
    lacq->addWidget(campo(acquisto, "QuantitaA", QStringLiteral("quant.in um acq."), 4));
    auto* command1 = nuovoPulsante(automatici, "Command1", QStringLiteral("Conferma Riga"));
    auto* command2 = nuovoPulsante(automatici, "Command2", QStringLiteral("Elimina Riga"));
    ga->addWidget(riferimenti, 0, 0, 1, 2);
    ga->addWidget(lotti, 1, 0, 1, 2);
    ga->addWidget(acquisto, 2, 0, 1, 2);
    ga->addWidget(command1, 3, 0);
    ga->addWidget(command2, 3, 1);
    frameRigaTab_->addTab(automatici, QStringLiteral("dati automatici"));
    frameRiga_->hide();
    frameRiga_->installEventFilter(this);
    // The description is keyed like the other fields: Tab leaves it, Ctrl+Enter starts a new line.
    descrizione->findChild<QPlainTextEdit*>()->setTabChangesFocus(true);
    for (QWidget* w : frameRiga_->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractButton*>(w))
            w->installEventFilter(this);

    for (QPushButton* b : {conferma, command1})
        connect(b, &QPushButton::clicked, this, &FattureCli::ConfermaRiga_Click);
    for (QPushButton* b : {elimina, command2})
        connect(b, &QPushButton::clicked, this, &FattureCli::EliminaRiga_Click);
    connect(recenti, &QPushButton::clicked, this, &FattureCli::ProdottiCliFor_Click);
    connect(prezzoDaDove_, &QPushButton::clicked, this, &FattureCli::PrezzoDaDove_Click);
    connect(codiceRiga, &Rt::Trovato, this, [this, codiceRiga] {
        if (!doc_ || !doc_->rigaInModifica())
            return;
        leggeRiga();
        doc_->impostaProdotto(codiceRiga->Value().toString());
        caricaRiga();
    });
    connect(codiceRiga, &Rt::BinocoloClick, this,
            [this, codiceRiga](bool filtra) { FATT::ApreVisCodiciRiga(ge_, codiceRiga, filtra); });
    connect(codiceRiga, &Rt::EventoLibero, this, [this](const QVariant& v) {
        ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("CodiciRiga"), v);
    });
    connect(conto, &Rt::BinocoloClick, this, [this, conto](bool) { FATT::ApreVisPdc(ge_, conto, true); });
    for (const char* nome : {"Quantita", "Prezzo", "Sc1", "Sc2", "Sc3"}) {
        auto* f = static_cast<IDati*>(campiRiga_.value(QString::fromLatin1(nome)));
        const bool quantita = qstrcmp(nome, "Quantita") == 0;
        connect(f, &IDati::LostFocus, this, [this, quantita] {
            if (!rigaAperta())
                return;
            leggeRiga();
            if (quantita)
                doc_->aggiornaQuantita();
            else
                doc_->aggiornaImporto();
            caricaRiga();
        });
    }
    return frameRiga_;
}

QWidget* FattureCli::creaDatiDDT() {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    const auto campo = [this](QWidget* dove, const char* nome, const QString& caption, int tipo) {
        IDati* f = shell::nuovoCampo(dove, QString::fromLatin1(nome), caption, tipo);
        campiTestata_.insert(QString::fromLatin1(nome), f);
        return f;
    };
    auto* dest = new QGroupBox(QStringLiteral("destinazione"), p);
    auto* ld = new QGridLayout(dest);
    ld->addWidget(campo(dest, "RagSoc1Dest", QStringLiteral("ragione sociale"), 12), 0, 0, 1, 3);
    ld->addWidget(campo(dest, "RagSoc2Dest", QString(), 12), 1, 0, 1, 3);
    ld->addWidget(campo(dest, "IndirizzoDest", QStringLiteral("indirizzo"), 12), 2, 0, 1, 3);
    ld->addWidget(campo(dest, "CapDest", QStringLiteral("cap"), 12), 3, 0);
    ld->addWidget(campo(dest, "LocalitaDest", QStringLiteral("località"), 12), 3, 1);
    ld->addWidget(campo(dest, "ProvDest", QStringLiteral("prov."), 12), 3, 2);
    layout->addWidget(dest);

    auto* trasporto = new QGroupBox(QStringLiteral("trasporto"), p);
    auto* lt = new QGridLayout(trasporto);
    auto* codCausale =
        shell::nuovaRicerca(trasporto, QStringLiteral("CodiceCausaleTrasporto"), QStringLiteral("causale trasporto"),
                            QStringLiteral("CodiciCausaliTrasporto"), {.lunCod = 6, .lunDescr = 0});
    campiTestata_.insert(codCausale->objectName(), codCausale);
    lt->addWidget(codCausale, 0, 0);
    lt->addWidget(campo(trasporto, "CausaleTrasporto", QString(), 12), 0, 1, 1, 2);
    auto* mezzo = shell::nuovaRicerca(trasporto, QStringLiteral("Trasporto"), QStringLiteral("trasporto a mezzo"),
                                      QStringLiteral("Trasporto"), {.lunCod = 4, .lunDescr = 14});
    auto* porto = shell::nuovaRicerca(trasporto, QStringLiteral("Porto"), QStringLiteral("porto"),
                                      QStringLiteral("Porto"), {.lunCod = 4, .lunDescr = 14});
    campiTestata_.insert(mezzo->objectName(), mezzo);
    campiTestata_.insert(porto->objectName(), porto);
    lt->addWidget(mezzo, 1, 0);
    lt->addWidget(porto, 1, 1);
    auto* vettore = shell::nuovaRicerca(trasporto, QStringLiteral("CodiceVettore"), QStringLiteral("vettore"),
                                        QStringLiteral("Vettori"), {.descr1 = QStringLiteral("riga1"), .lunCod = 6});
    campiTestata_.insert(vettore->objectName(), vettore);
    lt->addWidget(vettore, 2, 0, 1, 3);
    for (int i = 1; i <= 4; ++i)
        lt->addWidget(campo(trasporto, qPrintable(QStringLiteral("Vettore%1").arg(i)), QString(), 12), 2 + i, 0, 1, 3);
    auto* codAspetto = shell::nuovaRicerca(trasporto, QStringLiteral("CodAspetto"), QStringLiteral("aspetto beni"),
                                           QStringLiteral("Aspetto"), {.lunCod = 4, .lunDescr = 0});
    lt->addWidget(codAspetto, 7, 0);
    auto* aspetto = campo(trasporto, "Aspetto", QString(), 12);
    lt->addWidget(aspetto, 7, 1, 1, 2);
    lt->addWidget(campo(trasporto, "Colli", QStringLiteral("n.colli"), 10), 8, 0);
    lt->addWidget(campo(trasporto, "Peso", QStringLiteral("peso"), 2), 8, 1);
    lt->addWidget(campo(trasporto, "DataOra", QStringLiteral("inizio trasporto"), 15), 9, 0);
    auto* stampoDataOra = campo(trasporto, "StampoDataOra", QStringLiteral("Stampo data/ora"), 16);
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
    connect(stampoDataOra, &IDati::LostFocus, this, [this, stampoDataOra] {
        shell::ScriveImpostazione(ge_, QStringLiteral("config"), QStringLiteral("StampoDataOra"),
                                  stampoDataOra->Value().toBool() ? QStringLiteral("-1") : QStringLiteral("0"));
    });
    return p;
}

QWidget* FattureCli::creaAltriDati() {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    const auto campo = [this](QWidget* dove, const char* nome, const QString& caption, int tipo) {
        IDati* f = shell::nuovoCampo(dove, QString::fromLatin1(nome), caption, tipo);
        campiTestata_.insert(QString::fromLatin1(nome), f);
        return f;
    };
    for (const char* nome : {"Varie1", "Varie2", "Varie3", "Varie4"})
        layout->addWidget(campo(p, nome, QString::fromLatin1(nome), 17));
    auto* scadPag = campo(p, "ScadPag", QStringLiteral("Scadenze pagamento"), 14);
    scadPag->setMaxLength(250);
    scadPag->setMaximumHeight(80);
    layout->addWidget(scadPag);
    auto* riga = new QHBoxLayout;
    auto* elenchi = new QGroupBox(QStringLiteral("dati per comunicazione operazioni >= 3000€"), p);
    elenchi->setObjectName(QStringLiteral("FrameElenchi"));
    auto* le = new QHBoxLayout(elenchi);
    le->addWidget(campo(elenchi, "TipoOp", QStringLiteral("tipo operazione"), 12));
    le->addWidget(campo(elenchi, "Contr3000", QStringLiteral("contratto"), 16));
    auto* mittente = new QGroupBox(QStringLiteral("documento del mittente"), p);
    mittente->setObjectName(QStringLiteral("FrameRiferimMittente"));
    auto* lm = new QHBoxLayout(mittente);
    lm->addWidget(campo(mittente, "NumDocCarico", QStringLiteral("n.documento"), 12));
    lm->addWidget(campo(mittente, "DtDocCarico", QStringLiteral("data"), 11));
    riga->addWidget(elenchi);
    riga->addWidget(mittente);
    layout->addLayout(riga);
    layout->addStretch(1);
    return p;
}

// ---- the window's life

void FattureCli::Form_Load() {
    items::SettaMaschere(ge_);
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    for (Rt* r : findChildren<Rt*>())
        r->setDatabaseName(percorso);
    dbDitta_ = ge_.E().OpenDatabase(percorso, &ge_);
    yAnno_->setValue(ge_.Anno);

    QVariant tipo = ge_.PrimoValore(*dbDitta_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"),
                                    QStringLiteral("TipoDefault"), true);
    if (tipo.toString().isEmpty())
        tipo = ge_.PrimoValore(*dbDitta_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"));
    if (tipo.toString().isEmpty()) {
        // Without types the window has nothing to work on; the rest of the program goes on.
        platform::dialogs().message(QStringLiteral("è necessario impostare almeno un tipo di documento (dal menu "
                                                   "'fatture/ddt' -> 'tipi documento')"),
                                    ge_.captionPrincipale());
        rifiutaApertura();
        return;
    }
    FATT::DisabilitaVoci(ge_, {QStringLiteral("ApreFatture")});
    FATT::DisabilitaMenuScadenzario(ge_);

    percorsoLocale_ = ge_.NomeDbLocale(1, kFinestra);
    dbDitta_->CreaRs(percorsoLocale_, kRighe, QStringLiteral("NumDoc"));
    dbLocale_ = ge_.E().OpenDatabase(percorsoLocale_, &ge_);
    dbLocale_->Execute(QStringLiteral("DROP TABLE IF EXISTS ") + kTotali);
    dbLocale_->Execute(QStringLiteral("CREATE TABLE ") + kTotali +
                       QStringLiteral(" (CodIva TEXT(10) COLLATE NOCASE, Importo CURRENCY, Perc CURRENCY)"));
    grigliaRighe_->setDatabaseName(percorsoLocale_);
    grigliaRighe_->setRecordSource(kSqlRigheConConti);
    grigliaTotali_->setDatabaseName(percorsoLocale_);
    grigliaTotali_->setRecordSource(kSqlTotali);
    dbLocale_->Execute(QStringLiteral("DROP TABLE IF EXISTS ") + kBolle);
    dbLocale_->Execute(QStringLiteral("CREATE TABLE ") + kBolle +
                       QStringLiteral(" (n LONG, data DATETIME, tipo TEXT(10) COLLATE NOCASE, dest LONG, Anno "
                                      "INTEGER)"));
    gridBolleDaFat_->setDatabaseName(percorsoLocale_);
    gridBolleDaFat_->setRecordSource(kSqlBolle);

    doc_ = std::make_unique<Documento>(ge_, *dbDitta_);
    doc_->setInterlocutore({[this](const QString& d) { return chiede(d); }, [this](const QString& t) { avvisa(t); }});
    doc_->setDataNuovoDocumento(QDate::currentDate());
    doc_->modificaScadenze = [this] { ModificaScadenze(); };
    pannelloFattAuto_->imposta(dbDitta_.get(), doc_->interlocutore(), [this] { return xTipoDoc_->Value().toString(); });
    // A saved receipt goes to this workstation's cash-register program; the document stays saved whatever happens.
    doc_->creaScontrino = [this] {
        const auto esito =
            doctypes::CreaScontrino(ge_, *dbDitta_, doc_->esitoRegistrazione().NumDoc,
                                    doc_->campo(QStringLiteral("Anno")).toInt(), doc_->tipo().Cod, [] {
                                        return platform::dialogs().input(
                                            QStringLiteral("Codice fiscale"),
                                            QStringLiteral("inserire codice fiscale per trasmissione scontrino"), {});
                                    });
        if (esito && !esito->messaggio.isEmpty())
            avvisa(esito->messaggio);
    };
    doc_->stampaDocumento = [this] {
        const auto& esito = doc_->esitoRegistrazione();
        const int anno = doc_->campo(QStringLiteral("Anno")).toInt();
        stampa(doc_->tipo().Cod, esito.NumDoc, anno);
        // The components unloaded with it print as their own document.
        if (esito.NumScarico != 0)
            stampa(esito.TipoScarico, esito.NumScarico, anno);
    };
    // The pages attached to a document follow its committed save or deletion.
    doc_->archiviaPagine = [this](const QString& soggetto, const QString& paroleChiave) {
        scan_->ID = doc_->campo(QStringLiteral("ID")).toInt();
        scan_->ScannerSalvaImmagine(QStringLiteral(" "), ge_.DittaCorrente, soggetto, paroleChiave);
    };
    doc_->eliminaPagineArchivio = [this] { scan_->ScannerEliminaImmagine(); };
    const bool negativa =
        numerico(ge_.readinifile(QStringLiteral("config"), QStringLiteral("EsistenzaNegativa"), ge_.dbx));
    esistenzaNegativa_->setChecked(negativa);
    doc_->esistenzaNegativa = negativa;
    ChiudeSchedaDati();
    xTipoDoc_->setValue(tipo);
    xTipoDoc_->setFocus();
}

void FattureCli::Form_Unload() {
    if (doc_)
        ChiudeSchedaDati();
    grigliaRighe_->ChiudeDb();
    grigliaTotali_->ChiudeDb();
    gridBolleDaFat_->ChiudeDb();
    doc_.reset();
    if (dbLocale_)
        dbLocale_->mClose();
    if (dbDitta_)
        dbDitta_->mClose();
    FATT::AbilitaVoci(ge_, {QStringLiteral("ApreFatture")});
    FATT::AbilitaMenuScadenzario(ge_);
}

// ---- tab 0

void FattureCli::DescriveTipoDocumento() {
    if (!dbDitta_)
        return;
    const QString tipo = xTipoDoc_->Value().toString();
    tipoScelto_ = descriveTipo(ge_, *dbDitta_, tipo, ge_.Anno);
    if (!tipoScelto_.vista.isEmpty()) {
        const Sorgente s = sorgenteDocumenti(tipoScelto_.vista, ge_.Anno, tipo);
        rt1_->setRecordSource(s.first, s.second);
    }
    label27_->setText(tipoScelto_.Descrizione);
    text1_->setPlainText(tipoScelto_.Testo);
    const auto mostra = [this](const char* nome, bool si) {
        if (auto* w = findChild<QWidget*>(QLatin1String(nome)))
            w->setVisible(si);
    };
    mostra("CommandFattAuto", tipoScelto_.fatturazioneAutomatica);
    pannelloFattAuto_->hide();
    mostra("FunzCor09", tipoScelto_.fatturazioneAutomatica);
    mostra("FunzCor10", tipoScelto_.fatturazioneAutomatica);
    mostra("FunzCor03", tipoScelto_.statistiche);
    for (const char* nome : {"FunzCor04", "FunzCor05", "FunzCor06"})
        mostra(nome, tipoScelto_.clienti);
    const Sorgente tipi = sorgenteTipiDuplicazione(tipoScelto_.TipoStampa, tipoScelto_.CFP);
    yTipoDoc_->setRecordSource(tipi.first, tipi.second);
    yTipoDoc_->setValue(tipo);
    if (auto* funzCor08 = findChild<QPushButton*>(QStringLiteral("FunzCor08")))
        funzCor08->setText(
            QString(tipoScelto_.captionImpostazioni).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void FattureCli::yTipoDoc_Trovato() {
    const QString tipo = yTipoDoc_->Value().toString();
    const QString vista = vistaDocumenti(ge_.RicTabN(*dbDitta_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"),
                                                     tipo, QStringLiteral("TipoStampa"))
                                             .toString());
    if (vista.isEmpty())
        return;
    const Sorgente s = sorgenteDocumenti(vista, yAnno_->Value().toInt(), tipo);
    rt2_->setRecordSource(s.first, s.second);
}

void FattureCli::Nuovo_Click() {
    const QString tipo = xTipoDoc_->Value().toString();
    if (tipo.isEmpty())
        return;
    // The title printed on the document: a caption the user types, so its case does not count.
    const QString titolo =
        ge_.RicTabN(*dbDitta_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"), tipo, QStringLiteral("Tipo"))
            .toString();
    if (ge_.Diritti < 50 && titolo.trimmed().compare(QLatin1String("FATTURA"), Qt::CaseInsensitive) == 0) {
        avvisa(QStringLiteral("non si hanno diritti per questo tipo documento"));
        return;
    }
    if (const quendal::Esito e = deferred::ControlloTipoDocumento(ge_, *dbDitta_, tipo)) {
        avvisa(e->messaggio);
        return;
    }
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        esito = doc_->nuovo(tipo);
    }
    if (esito) {
        avvisa(esito->messaggio);
        return;
    }
    MostraDocumento();
}

void FattureCli::Sdoppia_Click() {
    const qint32 numero = rt2_->Value().toInt();
    if (numero == 0 || !doc_)
        return;
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        esito = deferred::Sdoppia(ge_, *dbDitta_, *doc_, xTipoDoc_->Value().toString(), yTipoDoc_->Value().toString(),
                                  yAnno_->Value().toInt(), numero);
    }
    if (esito) {
        if (!esito->messaggio.isEmpty())
            avvisa(esito->messaggio);
        return;
    }
    if (!doc_->aperto())
        return;
    MostraDocumento();
}

void FattureCli::FunzCor09_Click() {
    const auto numero =
        platform::dialogs().input(QStringLiteral("numero fattura da sfatturare"), ge_.captionPrincipale(), QString());
    if (!numero)
        return;
    const quendal::Esito esito = deferred::Sfattura(ge_, *dbDitta_, doc_->interlocutore(),
                                                    xTipoDoc_->Value().toString(), numero->trimmed().toInt());
    if (esito && !esito->messaggio.isEmpty())
        avvisa(esito->messaggio);
}

void FattureCli::Apri_Click() {
    const qint32 numero = rt1_->Value().toInt();
    if (numero == 0 || !doc_)
        return;
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        esito = doc_->apri(xTipoDoc_->Value().toString(), numero);
    }
    // A number not among the type's documents of the year, or a document another workstation holds: nothing opens.
    if (esito) {
        avvisa(esito->messaggio);
        return;
    }
    MostraDocumento();
}

void FattureCli::Apri(const QString& tipo, qint32 numero) {
    xTipoDoc_->setFocus();
    xTipoDoc_->setValue(tipo);
    rt1_->setFocus();
    rt1_->setValue(numero);
    Apri_Click();
}

// ---- showing a document

void FattureCli::MostraDocumento() {
    {
        platform::WaitCursor attesa;
        const bool nuovo = doc_->nuovoDocumento();
        const TipoDocumento& tipo = doc_->tipo();
        const QVariantMap& t = doc_->testata();
        const QString cfp = t.value(QStringLiteral("CFP")).toString();
        if (auto* c = static_cast<Rt*>(campiTestata_.value(QStringLiteral("CFP"))))
            c->setCaption(cfp == QLatin1String("F") ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"));
        sorgenteDestinazioni();
        caricaTestata();
        campiTestata_.value(QStringLiteral("Destinazione"))->setEnabled(nuovo);
        scadenzePagamento_->setChecked(doc_->scadenzePagamento);
        campiTestata_.value(QStringLiteral("ScadPag"))
            ->setEnabled(!(scadenzePagamento_->isChecked() && tipo.fattura()));

        QString caption = nuovo ? QStringLiteral("nuovo documento:") + tipo.Descrizione
                                : tipo.Descrizione + QStringLiteral(" n.") +
                                      QString::number(t.value(QStringLiteral("NumDoc")).toInt());
        if (!tipo.CausaleMag.isEmpty())
            caption += QStringLiteral(" caus.mov.mag.") + tipo.CausaleMag + u' ' +
                       ge_.RicTabN(*dbDitta_, QStringLiteral("CausaliMag"), QStringLiteral("Cod"), tipo.CausaleMag,
                                   QStringLiteral("Descrizione"))
                           .toString() +
                       u' ' + t.value(QStringLiteral("CS")).toString();
        sstab1()->setTabCaption(1, caption);
        scan_->Init(&ge_, QStringLiteral("MovMag") + tipo.Cod, ge_.Anno,
                    nuovo ? 0 : t.value(QStringLiteral("ID")).toInt());
        static_cast<Rt*>(campiRiga_.value(QStringLiteral("CodiceRiga")))
            ->setEsciAncheSeNonEsiste(tipo.CausaleMag.isEmpty());
        applicaLayout();
        findChild<IDati*>(QStringLiteral("NCopie"))->setValue(tipo.Copie);
        probabileNumDoc_->setText(nuovo ? QString::number(doc_->numeroProposto()) : QString());
        label12_->setVisible(nuovo);
        probabileNumDoc_->setVisible(nuovo);
        // Stock movements and receipts list their rows without accounts; the other kinds with them.
        const bool senzaConti = tipo.TipoStampa == kMovimento || tipo.TipoStampa == kScontrinoScarico;
        grigliaRighe_->setRecordSource(senzaConti ? kSqlRigheSenzaConti : kSqlRigheConConti);
        mostraRighe();
    }
    if (doc_->fatturazioneAutomatica())
        return;
    ApreSchedaDati();
    if (doc_->nuovoDocumento())
        campiTestata_.value(QStringLiteral("Dt"))->setFocus();
    else
        findChild<QPushButton*>(QStringLiteral("Conferma"))->setFocus();
}

void FattureCli::applicaLayout() {
    const TipoDocumento& tipo = doc_->tipo();
    const QVariantMap& t = doc_->testata();
    DatiLayout d;
    d.TipoStampa = tipo.TipoStampa;
    d.TipoDoc = tipo.Cod;
    d.CFP = t.value(QStringLiteral("CFP")).toString();
    d.Fatturo = t.value(QStringLiteral("Fatturo")).toBool();
    d.CS = t.value(QStringLiteral("CS")).toString();
    d.PrezziIvati = tipo.PrezziIvati;
    d.Campo1 = tipo.Campo1;
    d.Campo2 = tipo.Campo2;
    d.TipoRegistro = ge_.RicTabN(*dbDitta_, QStringLiteral("RegistriIva"), QStringLiteral("Cod"),
                                 t.value(QStringLiteral("Riva")), QStringLiteral("Tipo"))
                         .toString();
    layout_ = layoutDocumento(d);
    const LayoutDocumento& l = layout_;
    const auto visibile = [this](const char* nome, bool si) {
        if (auto* w = findChild<QWidget*>(QLatin1String(nome)))
            w->setVisible(si);
    };
    visibile("FrameEp", l.FrameEp);
    visibile("FrameElenchi", l.FrameElenchi);
    visibile("FrameBolla", l.FrameBolla);
    visibile("FrameRa", l.FrameRa);
    visibile("FrameDDTDaFatt", l.FrameDDTDaFatt);
    visibile("FramePagamento", l.FramePagamento);
    visibile("ScadenzePagamento", l.ScadenzePagamento);
    visibile("Frame7", l.Frame7);
    visibile("Omaggio", l.Omaggio);
    visibile("FrameTotali", l.FrameTotali);
    visibile("FrameRiferimMittente", l.FrameRiferimMittente);
    visibile("FramePesoRighe", l.FramePesoRighe);
    visibile("EsistenzaNegativa", l.EsistenzaNegativa);
    visibile("Mag", l.Mag);
    visibile("DtScad", l.Lotto);
    visibile("Lottox", l.Lotto);
    visibile("FrameDestinazione", l.FrameDestinazione);
    visibile("CodPrCli", l.CodPrCli);
    visibile("ScontoCassa", l.ScontoCassa);
    campiTestata_.value(QStringLiteral("ScontoCassa"))->setEnabled(l.ScontoCassa);
    // A page the kind of document has no use for is not shown, rather than shown blank.
    sstab2()->setTabVisible(2, l.TabDatiDDT);
    sstab2()->setTabEnabled(2, l.TabDatiDDT);
    sstab2()->setTabCaption(2, l.CaptionDatiDDT);
    sstab2()->setTabVisible(3, l.TabAltriDati);
    sstab2()->setTabEnabled(3, l.TabAltriDati);
    sstab2()->setTabCaption(3, l.CaptionAltriDati);
    for (const auto& [nome, caption, attivo] :
         {std::tuple{"Campo1", l.LabelCampo1, l.Campo1}, {"Campo2", l.LabelCampo2, l.Campo2}}) {
        auto* f = static_cast<IDati*>(campiRiga_.value(QString::fromLatin1(nome)));
        f->setCaption(caption);
        f->setEnabled(attivo);
    }
    static_cast<Rt*>(campiTestata_.value(QStringLiteral("Mag")))->setCaption(l.CaptionMag);
    doc_->magazzinoVisibile = l.Mag;
    for (const char* nome : {"PBarCode", "PdaFileBarcode"})
        findChild<QPushButton*>(QLatin1String(nome))->setEnabled(true);
    findChild<QPushButton*>(QStringLiteral("PNuovaRigaSelLotto"))->setEnabled(l.PNuovaRigaSelLotto);
    findChild<QPushButton*>(QStringLiteral("PNuovaRigaSelCarico"))->setEnabled(l.PNuovaRigaSelCarico);
    findChild<QPushButton*>(QStringLiteral("PNuovaRigaSelCommessaFat"))->setEnabled(l.PNuovaRigaSelCommessaFat);
    findChild<QPushButton*>(QStringLiteral("PNuovaRigaSelCommessaMov"))->setEnabled(l.PNuovaRigaSelCommessaMov);
    findChild<QPushButton*>(QStringLiteral("PScaricoOrdine"))->setEnabled(l.PScaricoOrdine);
    findChild<QPushButton*>(QStringLiteral("PScaricoCommesse"))->setEnabled(l.PScaricoCommesse);
}

// ---- row sources

bool FattureCli::parteImpostata() {
    leggeTestata();
    if (!doc_->campo(QStringLiteral("CliFor")).toString().isEmpty())
        return true;
    avvisa(QStringLiteral("impostare un cliente/fornitore nella schermata 'intestazione'"));
    return false;
}

void FattureCli::dopoFonteRighe() {
    doc_->calcolaTotali();
    mostraRighe();
}

void FattureCli::PBarCode_Click() {
    // The reader opens its own rows: a row left open in the editor is dropped without asking.
    if (!documentoAperto() || !parteImpostata())
        return;
    frameRiga_->hide();
    RigaDaBarcode w(ge_, *doc_, this);
    w.exec();
    dopoFonteRighe();
}

void FattureCli::PScaricoOrdine_Click() {
    if (!proseguoSenzaRiga() || !parteImpostata())
        return;
    if (ge_.FormAperta(QStringLiteral("OrdiniCli")) || ge_.FormAperta(QStringLiteral("OrdiniFor"))) {
        avvisa(QStringLiteral("Per scaricare ordini è necessario chiudere la finestra 'Archivio Ordini'"));
        return;
    }
    // Rows of an invoice, or of a document that draws on no lot, take none.
    const bool noLotti = !findChild<QPushButton*>(QStringLiteral("PNuovaRigaSelLotto"))->isEnabled() ||
                         doc_->tipo().TipoStampa == kFattura;
    orders::ScaricoOrdini w(ge_, *doc_, noLotti, this);
    w.exec();
    // The order's payment and agent may have come with the rows.
    caricaTestata();
    dopoFonteRighe();
}

void FattureCli::PNuovaRigaSelLotto_Click() {
    if (!documentoAperto())
        return;
    leggeTestata();
    const QString mag = layout_.Mag ? doc_->campo(QStringLiteral("Mag")).toString() : QString();
    if (layout_.Mag && mag.isEmpty() &&
        numerico(ge_.readinifile(QStringLiteral("config"), QStringLiteral("MagObbligatorio"), ge_.dbx))) {
        avvisa(QStringLiteral("inserire il codice del ") + layout_.CaptionMag +
               QStringLiteral(" prima di selezionare i lotti da scaricare"));
        return;
    }
    // A row already open is dropped for the new one.
    frameRiga_->hide();
    doc_->nuovaRiga();
    SelezioneLotto w(ge_, *doc_, mag, this);
    w.exec();
    if (doc_->rigaAperta().NL2 == 0) {
        doc_->chiudeRiga();
        return;
    }
    caricaRiga();
    static_cast<Rt*>(campiRiga_.value(QStringLiteral("CodiceRiga")))->setEnabled(false);
    frameRiga_->show();
    frameRigaTab_->setTab(0);
    findChild<QPushButton*>(QStringLiteral("ConfermaRiga"))->setFocus();
}

// A picker filled the new row: the editor shows it for the user to complete and confirm.
void FattureCli::mostraRigaScelta(bool codiceModificabile, const QString& fuoco) {
    caricaRiga();
    static_cast<Rt*>(campiRiga_.value(QStringLiteral("CodiceRiga")))->setEnabled(codiceModificabile);
    frameRiga_->show();
    frameRigaTab_->setTab(0);
    if (QWidget* w = campiRiga_.value(fuoco))
        w->setFocus();
    else
        findChild<QPushButton*>(QStringLiteral("ConfermaRiga"))->setFocus();
}

void FattureCli::PNuovaRigaSelCarico_Click() {
    if (!documentoAperto())
        return;
    leggeTestata();
    // A row already open is dropped for the new one.
    frameRiga_->hide();
    doc_->nuovaRiga();
    SelezioneCarico w(ge_, *doc_, this);
    w.exec();
    if (!DaCarico(doc_->rigaAperta())) {
        doc_->chiudeRiga();
        return;
    }
    mostraRigaScelta(true, QStringLiteral("Quantita"));
}

void FattureCli::PNuovaRigaSelCommessa_Click(bool fattura) {
    if (!documentoAperto())
        return;
    if (ge_.FormAperta(QStringLiteral("Commesse"))) {
        avvisa(QStringLiteral("è necessario chiudere la finestra 'Archivio Commesse'"));
        return;
    }
    leggeTestata();
    frameRiga_->hide();
    doc_->nuovaRiga();
    const QString cs = doc_->campo(QStringLiteral("CS")).toString().toUpper();
    const ModoCommessa modo = fattura      ? ModoCommessa::Fatturare
                              : cs == u"C" ? ModoCommessa::Carico
                                           : ModoCommessa::Scarico;
    const QString cliente = fattura && doc_->campo(QStringLiteral("CFP")).toString().toUpper() == u"C"
                                ? doc_->campo(QStringLiteral("CliFor")).toString()
                                : QString();
    SelezioneCommessa w(ge_, *doc_, modo, cliente, this);
    w.exec();
    if (doc_->rigaAperta().Commessa == 0) {
        doc_->chiudeRiga();
        return;
    }
    // A movement stays on its job's item; an invoice row may take one.
    mostraRigaScelta(fattura, QStringLiteral("Quantita"));
}

void FattureCli::PScaricoCommesse_Click() {
    if (!documentoAperto() || !proseguoSenzaRiga())
        return;
    if (ge_.FormAperta(QStringLiteral("Commesse"))) {
        avvisa(QStringLiteral("è necessario chiudere la finestra 'Archivio Commesse'"));
        return;
    }
    leggeTestata();
    const auto modo = jobs::modoPrelievo(doc_->campo(QStringLiteral("CS")).toString());
    if (!modo)
        return;
    {
        jobs::DestinazioneDocumento dest(*doc_);
        jobs::ScaricoCommesse w(ge_, *dbDitta_, *modo, dest, this);
        w.exec();
    }
    doc_->calcolaTotali();
    mostraRighe();
}

void FattureCli::ProdottiCliFor_Click() {
    if (!rigaAperta() || !parteImpostata())
        return;
    leggeRiga();
    {
        ProdottiRecenti w(ge_, *doc_, this);
        w.TipoDoc()->setValue(doc_->tipo().Cod);
        w.CliFor()->setValue(doc_->campo(QStringLiteral("CliFor")));
        w.Command1_Click();
        w.exec();
    }
    // Copied or not, the row's data are now the user's choice from the list.
    doc_->setPrezzoDaDove(kPrezzoDaProdottiRecenti);
    caricaRiga();
}

void FattureCli::CercaDocumenti_Click() {
    if (!dbDitta_)
        return;
    doclists::VisFatt w(ge_, *dbDitta_, xTipoDoc_->Value().toString(), this);
    if (w.exec() != QDialog::Accepted || !w.scelta())
        return;
    // The row's own type, also when every type was listed: the number alone would name another type's document.
    xTipoDoc_->setFocus();
    xTipoDoc_->setValue(w.scelta()->TipoDoc);
    rt1_->setFocus();
    rt1_->setValue(w.scelta()->NumDoc);
    controllo(QStringLiteral("Apri"))->setFocus();
}

void FattureCli::PrezzoDaDove_Click() {
    if (!rigaAperta())
        return;
    leggeRiga();
    if (const quendal::Esito e = doc_->controllaSceltaPrezzo()) {
        avvisa(e->messaggio);
        return;
    }
    RichiestaPrezzi richiesta;
    richiesta.Cliente = doc_->campo(QStringLiteral("CliFor")).toString();
    richiesta.CodiceRiga = doc_->rigaAperta().CodiceRiga;
    richiesta.DataDoc = doc_->campo(QStringLiteral("Dt")).toDate();
    SelezionePrezzi w(ge_, *dbDitta_, richiesta, this);
    if (w.exec() != QDialog::Accepted || !w.scelta())
        return;
    // The amount follows the row's own rule when a field is left or the row is confirmed.
    const PrezzoScelto& p = *w.scelta();
    doc_->applicaSceltaPrezzo({p.Prezzo, p.Sc1, p.Sc2, p.Sc3, p.Prov, p.Quantita, p.Scritta});
    caricaRiga();
}

void FattureCli::PdaFileBarcode_Click() {
    if (!proseguoSenzaRiga())
        return;
    if (!parteImpostata())
        return;
    DocumentoDaBarcode w(ge_, *doc_, this);
    w.exec();
    dopoFonteRighe();
}

void FattureCli::rilasciaScheda() {
    if (doc_)
        doc_->pulisci();
    if (dbLocale_) {
        dbLocale_->Execute(QStringLiteral("DELETE FROM ") + kRighe);
        dbLocale_->Execute(QStringLiteral("DELETE FROM ") + kTotali);
        dbLocale_->Execute(QStringLiteral("DELETE FROM ") + kBolle);
        grigliaRighe_->Refresh(true);
        grigliaTotali_->Refresh(true);
        gridBolleDaFat_->Refresh(true);
    }
    frameRiga_->hide();
}

bool FattureCli::documentoAperto() const {
    return doc_ && !caricando_ && doc_->aperto();
}

void FattureCli::Dt_LostFocus() {
    if (!documentoAperto())
        return;
    auto* dt = campiTestata_.value(QStringLiteral("Dt"));
    const QDate data = shell::valoreCampo(dt).toDate();
    Creamov(ge_).ControlloAnnoData(data, false, 0);
    if (!doc_->testata().value(QStringLiteral("Riva")).toString().isEmpty())
        Creamov(ge_).DataAntecedenteLibroGiornale(*dbDitta_, data);
    if (doc_->nuovoDocumento() && data.isValid())
        doc_->setDataNuovoDocumento(data);
    auto* dtCarico = campiTestata_.value(QStringLiteral("DtDocCarico"));
    if (layout_.FrameRiferimMittente && (shell::valoreCampo(dtCarico).toDate() == Globale::Dt010180() ||
                                         !shell::valoreCampo(dtCarico).toDate().isValid()))
        shell::impostaValoreCampo(dtCarico, data);
}

void FattureCli::NumDoc_LostFocus() {
    if (!documentoAperto())
        return;
    auto* numDoc = campiTestata_.value(QStringLiteral("NumDoc"));
    if (shell::valoreCampo(numDoc).toInt() <= 0)
        shell::impostaValoreCampo(numDoc, doc_->testata().value(QStringLiteral("NumDoc")));
}

void FattureCli::ScadenzePagamento_Click() {
    if (!documentoAperto() || !doc_->tipo().fattura())
        return;
    leggeTestata();
    const bool spuntato = scadenzePagamento_->isChecked();
    doc_->impostaScadenzePagamento(spuntato);
    caricaTestata();
    campiTestata_.value(QStringLiteral("ScadPag"))->setEnabled(!spuntato);
    // The choice holds for every later document of the company.
    if (const quendal::Esito e = doc_->salvaScadenzePagamento())
        avvisa(e->messaggio);
}

// ---- the model and the fields

void FattureCli::sorgenteDestinazioni() {
    auto* destinazione = static_cast<Rt*>(campiTestata_.value(QStringLiteral("Destinazione")));
    if (doc_->destinazioniCliente())
        destinazione->setRecordSource(QStringLiteral("SELECT * FROM ZDESTINAZIONI_R WHERE COD = ?"),
                                      {doc_->campo(QStringLiteral("CliFor"))});
    else
        destinazione->setRecordSource(QStringLiteral("SELECT * FROM ZDESTINAZIONI_R WHERE 1 = 0"));
}

void FattureCli::eventoTestata(const std::function<void()>& operazione) {
    if (!documentoAperto())
        return;
    leggeTestata();
    operazione();
    caricaTestata();
}

void FattureCli::caricaTestata() {
    // The fields show what the model holds; their found events belong to the user's typing, not to this.
    const QScopedValueRollback interno(caricando_, true);
    const QVariantMap& t = doc_->testata();
    for (auto it = campiTestata_.cbegin(); it != campiTestata_.cend(); ++it)
        shell::impostaValoreCampo(it.value(), t.value(it.key()));
    labelEsIva_->setText(doc_->testoEsenzioneIva());
    label11_->setText(doc_->testoPagamento());
    label11_->setVisible(!label11_->text().isEmpty());
    mostraBolle();
}

void FattureCli::GridBolleDaFat_Trovato() {
    mRecordSet* rs = gridBolleDaFat_->Rs();
    if (!documentoAperto() || !rs || rs->Eof() || !proseguoSenzaRiga())
        return;
    const QString tipo = rs->value(QStringLiteral("tipo")).toString();
    const qint32 numero = rs->value(QStringLiteral("n")).toInt();
    const int anno = rs->value(QStringLiteral("Anno")).toInt();
    for (const BollaDaFatturare& b : doc_->bolleDaFatturare())
        if (b.TipoDoc.compare(tipo, Qt::CaseInsensitive) == 0 && b.NumDoc == numero && b.Anno == anno) {
            leggeTestata();
            deferred::BolleInFattura bolle(ge_, *dbDitta_, *doc_);
            if (bolle.scegliBolla(b))
                mostraRighe();
            return;
        }
}

void FattureCli::mostraBolle() {
    if (!dbLocale_)
        return;
    dbLocale_->Execute(QStringLiteral("DELETE FROM ") + kBolle);
    for (const BollaDaFatturare& b : doc_->bolleDaFatturare())
        dbLocale_->Execute(
            QStringLiteral("INSERT INTO %1 (n, data, tipo, dest, Anno) VALUES (?, ?, ?, ?, ?)").arg(kBolle),
            {b.NumDoc, b.Dt, b.TipoDoc, b.Destinazione, b.Anno});
    gridBolleDaFat_->Refresh(true);
}

void FattureCli::leggeTestata() {
    QVariantMap& t = doc_->testata();
    for (auto it = campiTestata_.cbegin(); it != campiTestata_.cend(); ++it)
        t.insert(it.key(), shell::valoreCampo(it.value()));
}

void FattureCli::caricaRiga() {
    const QScopedValueRollback interno(caricando_, true);
    const QVariantMap r = doc_->rigaAperta().record();
    for (auto it = campiRiga_.cbegin(); it != campiRiga_.cend(); ++it)
        shell::impostaValoreCampo(it.value(), r.value(it.key()));
    nuovaVecchia_->setText(doc_->rigaNuova() ? QStringLiteral("nuova riga") : QString());
    prezzoDaDove_->setText(doc_->prezzoDaDove());
    prezzoDaDove_->setVisible(!doc_->prezzoDaDove().isEmpty());
}

void FattureCli::leggeRiga() {
    QVariantMap r = doc_->rigaAperta().record();
    for (auto it = campiRiga_.cbegin(); it != campiRiga_.cend(); ++it)
        r.insert(it.key(), shell::valoreCampo(it.value()));
    // What a picker left on the row and no field shows stays with it.
    const RigaDocumento prima = doc_->rigaAperta();
    doc_->rigaAperta() = RigaDocumento::daRecord(r);
    doc_->rigaAperta().Num = prima.Num;
    doc_->rigaAperta().caricoDaNumerare = prima.caricoDaNumerare;
    doc_->rigaAperta().chiudeCommessa = prima.chiudeCommessa;
}

void FattureCli::mostraRighe(qint32 posi) {
    dbLocale_->Execute(QStringLiteral("DELETE FROM ") + kRighe);
    for (const RigaDocumento& riga : doc_->righe()) {
        QVariantMap r = riga.record();
        r.insert(QStringLiteral("ID"), riga.Num);
        QStringList campi, segni;
        QVariantList valori;
        for (auto it = r.cbegin(); it != r.cend(); ++it) {
            campi << it.key();
            segni << QStringLiteral("?");
            valori << it.value();
        }
        dbLocale_->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(kRighe, campi.join(QStringLiteral(", ")), segni.join(QStringLiteral(", "))),
                           valori);
    }
    grigliaRighe_->Refresh(true);
    if (posi != 0)
        grigliaRighe_->SettaText1(posi);

    dbLocale_->Execute(QStringLiteral("DELETE FROM ") + kTotali);
    const TotaliDocumento& tot = doc_->totali();
    for (const TotaleIva& t : tot.perCodice)
        dbLocale_->Execute(
            QStringLiteral("INSERT INTO %1 (CodIva, Importo, Perc) VALUES (?, ?, ?)").arg(kTotali),
            {t.CodIva, QVariant::fromValue(t.Importo), t.Perc ? QVariant::fromValue(*t.Perc) : QVariant()});
    grigliaTotali_->Refresh(true);
    const auto totale = [this](const char* nome, Money m) {
        findChild<IDati*>(QLatin1String(nome))->setValue(QVariant::fromValue(m));
    };
    totale("TotImponibile", tot.TotImponibile);
    totale("TotIva", tot.TotIva);
    totale("TotFat", tot.TotFat);
    // A computed withholding follows the totals.
    for (const char* ra : {"RaImporto", "RaImporto2"})
        shell::impostaValoreCampo(campiTestata_.value(QLatin1String(ra)), doc_->campo(QLatin1String(ra)));
}

// ---- rows

// True when a document is open and no row stays in the editor: a row left open is dropped once the user says to go on.
bool FattureCli::proseguoSenzaRiga() {
    if (!documentoAperto() || ge_.RigaAperta(frameRiga_, {}, true))
        return false;
    frameRiga_->hide();
    if (doc_->rigaInModifica())
        doc_->chiudeRiga();
    return true;
}

void FattureCli::PNuovaRiga_Click() {
    if (!proseguoSenzaRiga())
        return;
    leggeTestata();
    {
        platform::WaitCursor attesa;
        doc_->nuovaRiga();
        caricaRiga();
    }
    static_cast<Rt*>(campiRiga_.value(QStringLiteral("CodiceRiga")))->setEnabled(true);
    frameRiga_->show();
    frameRigaTab_->setTab(0);
    campiRiga_.value(QStringLiteral("CodiceRiga"))->setFocus();
}

void FattureCli::GrigliaRighe_Trovato(const QVariant& num) {
    if (!proseguoSenzaRiga())
        return;
    leggeTestata();
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        esito = doc_->modificaRiga(num.toInt());
    }
    if (esito) {
        avvisa(esito->messaggio);
        return;
    }
    caricaRiga();
    frameRiga_->show();
    frameRigaTab_->setTab(0);
    // A row that takes part in lot traceability keeps its item.
    auto* codice = campiRiga_.value(QStringLiteral("CodiceRiga"));
    const bool bloccata = doc_->rigaBloccata();
    codice->setEnabled(!bloccata);
    if (bloccata)
        findChild<QPushButton*>(QStringLiteral("ConfermaRiga"))->setFocus();
    else
        codice->setFocus();
}

void FattureCli::ConfermaRiga_Click() {
    if (!rigaAperta())
        return;
    leggeRiga();
    const qint32 posi = doc_->rigaAperta().Posi;
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        esito = doc_->confermaRigaUtente();
    }
    if (esito) {
        for (auto it = esito->ripristinare.cbegin(); it != esito->ripristinare.cend(); ++it)
            shell::impostaValoreCampo(campiRiga_.value(it.key()), it.value());
        avvisa(esito->messaggio);
        return;
    }
    frameRiga_->hide();
    mostraRighe(posi);
    shell::impostaValoreCampo(campiRiga_.value(QStringLiteral("CodiceRiga")), QString());
    findChild<QPushButton*>(QStringLiteral("PNuovaRiga"))->setFocus();
}

void FattureCli::EliminaRiga_Click() {
    if (!rigaAperta())
        return;
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        esito = doc_->eliminaRiga();
    }
    if (esito) {
        avvisa(esito->messaggio);
        return;
    }
    frameRiga_->hide();
    mostraRighe();
    shell::impostaValoreCampo(campiRiga_.value(QStringLiteral("CodiceRiga")), QString());
    findChild<QPushButton*>(QStringLiteral("PNuovaRiga"))->setFocus();
}

// ---- save and deletion

void FattureCli::Conferma_Click() {
    if (!proseguoSenzaRiga())
        return;
    leggeTestata();
    doc_->scadenzePagamento = scadenzePagamento_->isChecked();
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        esito = doc_->conferma();
    }
    if (esito) {
        for (auto it = esito->ripristinare.cbegin(); it != esito->ripristinare.cend(); ++it)
            shell::impostaValoreCampo(campiTestata_.value(it.key()), it.value());
        avvisa(esito->messaggio);
        caricaTestata();
        mostraRighe();
        return;
    }
    dopoSalvataggio(doc_->esitoRegistrazione().NumDoc);
}

void FattureCli::ModificaScadenze() {
    const QVariantMap& t = doc_->testata();
    const auto& esito = doc_->esitoRegistrazione();
    const QString pagamento = t.value(QStringLiteral("Pagamento")).toString();
    const QDate dt = t.value(QStringLiteral("Dt")).toDate();
    duedates::ContestoScadenze c;
    if (esito.ScadenzeMantenute)
        c.Label3 = QStringLiteral("queste scadenze potrebbero essere già state modificate manualmente (oppure sono "
                                  "pagate)");
    c.CFPx = t.value(QStringLiteral("CFP")).toString();
    c.CliFor = t.value(QStringLiteral("CliFor")).toString();
    c.TipoX =
        ge_.RicTabN(*dbDitta_, QStringLiteral("Pagamento"), QStringLiteral("Cod"), pagamento, QStringLiteral("Tipo"))
            .toString();
    c.PagamentoX = pagamento;
    c.DescrizioneX = QStringLiteral("FATT. ") + QString::number(esito.NumDoc) + QStringLiteral(" Del ") +
                     dt.toString(QStringLiteral("dd/MM/yyyy"));
    c.SoloAnno = ge_.Anno;
    c.SoloArticolo = esito.Articolo;
    c.SoloNfat = c.SoloNprot = esito.NumDoc;
    c.SoloDtFat = dt;
    c.SoloRiva = t.value(QStringLiteral("Riva")).toString();
    c.SoloTipoDoc = doc_->tipo().Cod;
    duedates::ScadenzeModifica scadenze(ge_, this);
    if (!scadenze.Init())
        return;
    scadenze.Imposta(c);
    scadenze.CercaScadenze_Click();
    scadenze.GrigliaAnticipiRecordSource();
    scadenze.exec();
}

// The print of a stored document in the copies of the window's field; what could not be printed is told.
void FattureCli::stampa(const QString& tipo, qint32 numero, int anno) {
    auto* nCopie = findChild<IDati*>(QStringLiteral("NCopie"));
    docprint::RichiestaStampa r{.tipo = tipo, .numero = numero, .anno = anno, .copie = nCopie->Value().toInt()};
    const auto rifiuto = docprint::StampaDocumento(ge_, *dbDitta_, doc_->interlocutore()).stampa(r);
    nCopie->setValue(r.copie);
    if (rifiuto && !rifiuto->messaggio.isEmpty())
        avvisa(rifiuto->messaggio);
}

void FattureCli::Ristampa_Click() {
    const qint32 numero = rt1_->Value().toInt();
    const QString tipo = xTipoDoc_->Value().toString();
    if (numero == 0) {
        avvisa(QStringLiteral("impostare un numero documento"));
        return;
    }
    if (tipo.isEmpty() || !dbDitta_)
        return;
    findChild<IDati*>(QStringLiteral("NCopie"))->setValue(1);
    stampa(tipo, numero, ge_.Anno);
}

void FattureCli::dopoSalvataggio(qint32 numero) {
    ChiudeSchedaDati();
    rt1_->setValue(numero);
    findChild<QPushButton*>(QStringLiteral("Nuovo"))->setFocus();
}

void FattureCli::Elimina_Click() {
    if (!proseguoSenzaRiga())
        return;
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        esito = doc_->elimina();
    }
    if (esito) {
        avvisa(esito->messaggio);
        return;
    }
    QFile::remove(scan_->NomeImmagineTmp);
    rt1_->setValue(QVariant());
    ChiudeSchedaDati();
    findChild<QPushButton*>(QStringLiteral("Nuovo"))->setFocus();
}

// ---- access for the shared procedures

QWidget* FattureCli::Rt1() {
    return rt1_;
}

QWidget* FattureCli::controllo(const QString& nome) const {
    return findChild<QWidget*>(nome);
}

bool FattureCli::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frameRiga_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        editorRiga(!frameRiga_->isHidden());
    else if (event->type() == QEvent::KeyPress && frameRiga_->isAncestorOf(static_cast<QWidget*>(watched)))
        return tastoRiga(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    return FinestraScheda::eventFilter(watched, event);
}

// A row's fields need the height of the whole page on a laptop screen: the rows, their sources and the totals make
// way while a row is open, and come back when it closes.
void FattureCli::editorRiga(bool aperto) {
    fontiRighe_->setHidden(aperto);
    grigliaRighe_->setHidden(aperto);
    frameTotali_->setHidden(aperto || !layout_.FrameTotali);
}

// Enter confirms the open row and opens the next one, from any field but a look-up's (Enter looks up there); on a
// button it presses it. Escape drops a new row nothing was typed into, and asks for any other.
bool FattureCli::tastoRiga(QWidget* campo, QKeyEvent* tasto) {
    if (!rigaAperta())
        return false;
    const bool invio = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
    if (invio) {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(campo);
            memo && (tasto->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
            memo->textCursor().insertText(QStringLiteral("\n"));
            return true;
        }
        if (auto* b = qobject_cast<QPushButton*>(campo)) {
            b->click();
            return true;
        }
        for (QWidget* p = campo->parentWidget(); p && p != frameRiga_; p = p->parentWidget())
            if (qobject_cast<Rt*>(p))
                return false;
        ConfermaRiga_Click();
        if (!rigaAperta())
            PNuovaRiga_Click();
        return true;
    }
    if (tasto->key() == Qt::Key_Escape) {
        leggeRiga();
        const RigaDocumento& r = doc_->rigaAperta();
        if (doc_->rigaNuova() && r.CodiceRiga.isEmpty() && r.Descrizione.trimmed().isEmpty() && r.Quantita.isZero()) {
            doc_->chiudeRiga();
            frameRiga_->hide();
            findChild<QPushButton*>(QStringLiteral("PNuovaRiga"))->setFocus();
        } else {
            EliminaRiga_Click();
        }
        return true;
    }
    return false;
}

bool FattureCli::rigaAperta() const {
    return doc_ && !caricando_ && doc_->rigaInModifica();
}

bool FattureCli::chiede(const QString& domanda) {
    return platform::dialogs().message(domanda, ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None,
                                       1) == platform::Answer::Yes;
}

void FattureCli::avvisa(const QString& testo) {
    if (!testo.isEmpty())
        platform::dialogs().message(testo, ge_.captionPrincipale());
}

} // namespace documents
