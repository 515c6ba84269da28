// The document window: made page by page, opened on the company, showing the open document, saving and deleting it.
// Each page has its own file (see FattureCli.h).
#include "Contabilita/documents/FattureCli.h"

#include "Contabilita/doctypes/Misuratore.h"
#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/FattureCliInterno.h"
#include "Contabilita/documents/PannelloFatturazioneAutomatica.h"
#include "Contabilita/duedates/ScadenzeModifica.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/rows/ModelloRighe.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvScanCtrl/QvScanCtrl.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>

namespace documents {

using fatturecli::kBolle;
using fatturecli::kRighe;
using fatturecli::kTotali;
using fatturecli::numerico;

namespace {

const QString kFinestra = QStringLiteral("FattureCli");
const QString kCaption = QStringLiteral("Emissione Fatture ddt e registrazione movimenti magazzino");
// The rows grid reads the work rows of the scratch database; documents that post show their accounts.
const QString kSqlRigheConConti =
    QStringLiteral("SELECT Posi, CodiceRiga, Descrizione, UM, Quantita, Prezzo, Sc1, Sc2, Sc3, Importo, CodIva, "
                   "Conto, ID AS num FROM FattureCli_r ORDER BY Posi, ID");
// Both row queries return the scratch ID as num. The constructor fills that ID from the row's own
// num, so the value a grid line gives back is the one modificaRiga expects.
const QString kSqlRigheSenzaConti = QStringLiteral("SELECT Posi, CodiceRiga, Descrizione, UM, Quantita, Lotto, "
                                                   "ID AS num FROM FattureCli_r ORDER BY Posi, ID");
// The table name is written out here, while Form_Load creates the table through kBolle, and
// kSqlTotali relates to kTotali the same way. A rename has to reach both places.
const QString kSqlBolle = QStringLiteral("SELECT n, data, tipo, dest, Anno FROM BolleDaFatturare ORDER BY tipo, n");
const QString kSqlTotali = QStringLiteral("SELECT CodIva, Importo, Perc FROM TotXCodiIvaFattureCli ORDER BY CodIva");

// The document as the row editor sees it: the header by column, the rows as records with their `num`. The
// operations a user waits on run under the wait cursor; the save takes the due-date choice of the window.
class ModelloDocumento final : public rows::Modello {
public:
    // The model owns the document from here on. The choice about due dates comes as a function, so
    // it is evaluated at each save and not frozen when the window opens.
    ModelloDocumento(std::unique_ptr<Documento> doc, std::function<bool()> scadenzePagamento)
        : doc_(std::move(doc)), scadenzePagamento_(std::move(scadenzePagamento)) {}

    bool aperto() const override { return doc_->aperto(); }
    void pulisci() override { doc_->pulisci(); }
    QVariantMap valoriTestata() const override { return doc_->testata(); }
    // Merges into the header: a column missing from valori keeps the value it had, so a caller may
    // pass only the fields it shows.
    void impostaTestata(const QVariantMap& valori) override {
        for (auto it = valori.cbegin(); it != valori.cend(); ++it)
            doc_->testata().insert(it.key(), it.value());
    }
    quendal::Esito registra() override {
        // The choice must reach the document before conferma() runs, otherwise the save would work
        // with the value left from an earlier one.
        doc_->scadenzePagamento = scadenzePagamento_();
        return doc_->conferma();
    }
    quendal::Esito elimina() override { return doc_->elimina(); }
    qint32 numeroSalvato() const override { return doc_->esitoRegistrazione().NumDoc; }

    std::vector<QVariantMap> valoriRighe() const override {
        std::vector<QVariantMap> righe;
        for (const RigaDocumento& riga : doc_->righe()) {
            QVariantMap r = riga.record();
            // The row number is added beside the columns of record(), because modificaRiga later
            // needs it to find the row again.
            r.insert(QStringLiteral("num"), riga.Num);
            righe.push_back(std::move(r));
        }
        return righe;
    }
    bool rigaInModifica() const override { return doc_->rigaInModifica(); }
    QVariantMap valoriRigaAperta() const override { return doc_->rigaAperta().record(); }
    // Overlays the given values on the open row and rebuilds the row from the result. With only
    // Quantita = 5 passed for row 3, the other columns keep their content and the row is still
    // number 3 afterwards.
    void impostaRigaAperta(const QVariantMap& valori) override {
        QVariantMap r = doc_->rigaAperta().record();
        for (auto it = valori.cbegin(); it != valori.cend(); ++it)
            r.insert(it.key(), it.value());
        // What a picker left on the row and no field shows stays with it.
        const RigaDocumento prima = doc_->rigaAperta();
        // This assignment replaces the whole row object, so the four members restored below must
        // come from the copy taken just before it. A new member of RigaDocumento that daRecord
        // does not fill needs the same treatment.
        doc_->rigaAperta() = RigaDocumento::daRecord(r);
        doc_->rigaAperta().Num = prima.Num;
        doc_->rigaAperta().caricoDaNumerare = prima.caricoDaNumerare;
        doc_->rigaAperta().chiudeCommessa = prima.chiudeCommessa;
        doc_->rigaAperta().statoCommessa = prima.statoCommessa;
    }
    // Opening a new row yields no refusal here: the result is always the default Esito, unlike
    // modificaRiga, which passes on what the document answers.
    quendal::Esito nuovaRiga() override {
        platform::WaitCursor attesa;
        doc_->nuovaRiga();
        return {};
    }
    quendal::Esito modificaRiga(qint32 num) override {
        platform::WaitCursor attesa;
        return doc_->modificaRiga(num);
    }
    void chiudeRiga() override { doc_->chiudeRiga(); }
    quendal::Esito confermaRiga() override {
        platform::WaitCursor attesa;
        return doc_->confermaRigaUtente();
    }
    quendal::Esito eliminaRiga() override {
        platform::WaitCursor attesa;
        return doc_->eliminaRiga();
    }

private:
    // Sole owner of the document. FattureCli keeps a plain pointer to the same object, valid only
    // as long as this model lives.
    std::unique_ptr<Documento> doc_;
    std::function<bool()> scadenzePagamento_;
};

} // namespace

// Only builds the widgets. The databases, the document and its callbacks are attached in
// Form_Load, so until then doc_ must be expected to be null.
FattureCli::FattureCli(Globale& ge, FontiDocumento fonti, QWidget* parent)
    : FinestraRighe(ge, 0, parent), fonti_(std::move(fonti)) {
    setObjectName(kFinestra);
    // The rows grid's scratch table takes every column of a row, its `num` as ID.
    std::vector<ColonnaGriglia> colonne;
    // An empty row serves to list the columns, so a column added to record() reaches the scratch
    // table without a change here. ID is left out of the loop because it is added afterwards with
    // num as its source.
    for (const QString& c : RigaDocumento().record().keys())
        if (c != QLatin1String("ID"))
            colonne.emplace_back(c);
    colonne.emplace_back("ID", "num");
    impostaGrigliaRighe(kRighe, kSqlRigheConConti, std::move(colonne));
    setWindowTitle(kCaption);
    creaPagina0(paginaApertura());
    rigaPulsanti()->addStretch(1);
    // The field is found again by its object name in MostraDocumento, stampa and Ristampa_Click,
    // where the result is used without a null check, so the name must not change.
    rigaPulsanti()->addWidget(
        shell::nuovoCampo(SSTab1()->widget(1), QStringLiteral("NCopie"), QStringLiteral("N.copie stampa"), 10));
    // The order of these four calls fixes the page indexes: Intestazione is 0, Righe 1, Dati DDT 2
    // and Altri dati 3. applicaLayout addresses the last two by number.
    aggiungiPagina(shell::scorrevole(creaIntestazione()), QStringLiteral("Intestazione"));
    aggiungiPagina(creaRighe(), QStringLiteral("Righe"));
    aggiungiPagina(shell::scorrevole(creaDatiDDT()), QStringLiteral("Dati DDT"));
    aggiungiPagina(shell::scorrevole(creaAltriDati()), QStringLiteral("Altri dati"));
    setMinimumSize(900, 560);
}

FattureCli::~FattureCli() = default;

// True only for an open document that was already stored. The first test covers the time before
// Form_Load has made the document and after Form_Unload has dropped it.
bool FattureCli::schedaMemorizzata() const {
    return doc_ && doc_->aperto() && !doc_->nuovoDocumento();
}

// ---- the window's life

void FattureCli::Form_Load() {
    items::SettaMaschere(ge_);
    FinestraRighe::Form_Load();
    dbDitta_ = &db();
    dbLocale_ = &dbLocale();
    yAnno_->setValue(ge_.Anno);

    // The type marked as default is preferred. When that lookup comes back empty, the next one
    // takes the first type without the condition, and only if that is empty too does the window
    // refuse to open.
    QVariant tipo = ge_.PrimoValore(*dbDitta_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"),
                                    QStringLiteral("TipoDefault"), true);
    if (tipo.toString().isEmpty())
        tipo = ge_.PrimoValore(*dbDitta_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"));
    if (tipo.toString().isEmpty()) {
        // Without types the window has nothing to work on; the rest of the program goes on.
        platform::dialogs().message(QStringLiteral("è necessario impostare almeno un tipo di documento (dal menu "
                                                   "'fatture/ddt' -> 'tipi documento')"),
                                    ge_.captionPrincipale());
        // Leaves before the document is created, so doc_ stays null and the menu entries below are
        // not disabled. Form_Unload has to cope with this half-loaded state.
        rifiutaApertura();
        return;
    }
    // These two calls are undone by the matching pair at the end of Form_Unload; an entry added to
    // one list belongs in the other as well.
    shell::FATT::DisabilitaVoci(ge_, {QStringLiteral("ApreFatture")});
    shell::FATT::DisabilitaMenuScadenzario(ge_);

    // Dropping first lets the CREATE succeed when a table remains from an earlier opening, and
    // guarantees the present columns. The table has to exist before the grid receives its query.
    dbLocale_->Execute(QStringLiteral("DROP TABLE IF EXISTS ") + kTotali);
    dbLocale_->Execute(QStringLiteral("CREATE TABLE ") + kTotali +
                       QStringLiteral(" (CodIva TEXT(10) COLLATE NOCASE, Importo CURRENCY, Perc CURRENCY)"));
    grigliaTotali_->setDatabaseName(percorsoLocale());
    grigliaTotali_->setRecordSource(kSqlTotali);
    dbLocale_->Execute(QStringLiteral("DROP TABLE IF EXISTS ") + kBolle);
    dbLocale_->Execute(QStringLiteral("CREATE TABLE ") + kBolle +
                       QStringLiteral(" (n LONG, data DATETIME, tipo TEXT(10) COLLATE NOCASE, dest LONG, Anno "
                                      "INTEGER)"));
    gridBolleDaFat_->setDatabaseName(percorsoLocale());
    gridBolleDaFat_->setRecordSource(kSqlBolle);

    auto documento = std::make_unique<Documento>(ge_, *dbDitta_);
    // The plain pointer must be taken before the move below, which leaves the local unique_ptr
    // empty.
    doc_ = documento.get();
    impostaModello(
        std::make_unique<ModelloDocumento>(std::move(documento), [this] { return scadenzePagamento_->isChecked(); }));
    // The window's own questions and notices give the focus back once their box closes.
    doc_->setInterlocutore({[this](const QString& d) { return chiede(d); }, [this](const QString& t) { avvisa(t); },
                            [this](const QString& d) { return chiede(d, true); }});
    doc_->setDataNuovoDocumento(QDate::currentDate());
    doc_->modificaScadenze = [this] { ModificaScadenze(); };
    // The panel may be absent. It gets the document type as a function, so it reads what the field
    // holds at the moment of use.
    if (pannelloFattAuto_)
        pannelloFattAuto_->imposta(dbDitta_, doc_->interlocutore(), [this] { return xTipoDoc_->Value().toString(); });
    // A saved receipt goes to this workstation's cash-register program; the document stays saved whatever happens.
    doc_->creaScontrino = [this] {
        // The number is taken from the result of the save, not from the header. The tax code
        // prompt is passed as a function and appears only if CreaScontrino calls it.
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
        // With document 12 and NumScarico 40, number 12 is printed under its own type and then 40
        // under TipoScarico, both for the same year. With NumScarico 0 only the first print
        // happens.
        stampa(doc_->tipo().Cod, esito.NumDoc, anno);
        // The components unloaded with it print as their own document.
        if (esito.NumScarico != 0)
            stampa(esito.TipoScarico, esito.NumScarico, anno);
    };
    // The pages attached to a document follow its committed save or deletion.
    doc_->archiviaPagine = [this](const QString& soggetto, const QString& paroleChiave) {
        // For a new document the scan control was initialised with ID 0, so the ID held by the
        // document must be set before the pages are stored, or they would be filed under 0.
        scan_->ID = doc_->campo(QStringLiteral("ID")).toInt();
        scan_->ScannerSalvaImmagine(QStringLiteral(" "), ge_.DittaCorrente, soggetto, paroleChiave);
    };
    doc_->eliminaPagineArchivio = [this] { scan_->ScannerEliminaImmagine(); };
    const bool negativa =
        numerico(ge_.readinifile(QStringLiteral("config"), QStringLiteral("EsistenzaNegativa"), ge_.dbx));
    esistenzaNegativa_->setChecked(negativa);
    // The checkbox and the document receive the same configured value, so that both start in
    // agreement.
    doc_->esistenzaNegativa = negativa;
    ChiudeSchedaDati();
    xTipoDoc_->setValue(tipo);
    xTipoDoc_->setFocus();
}

// The order matters: the open document is closed while the model and the databases are still
// reachable, then the base class unloads, and only then are the pointers cleared. doc_ is not
// deleted here because the model owns it.
void FattureCli::Form_Unload() {
    // doc_ is null when Form_Load stopped for want of a document type; there is then nothing to
    // close.
    if (doc_)
        ChiudeSchedaDati();
    FinestraRighe::Form_Unload();
    doc_ = nullptr;
    dbDitta_ = dbLocale_ = nullptr;
    shell::FATT::AbilitaVoci(ge_, {QStringLiteral("ApreFatture")});
    shell::FATT::AbilitaMenuScadenzario(ge_);
}

void FattureCli::rilasciaScheda() {
    FinestraRighe::rilasciaScheda();
    listBolleFatt_->clear();
    listBolleFatt_->hide();
    // The scratch tables can be reached only while the local database pointer is set. The grids
    // are refreshed after the deletes, so they do not go on showing rows that are gone.
    if (dbLocale_) {
        dbLocale_->Execute(QStringLiteral("DELETE FROM ") + kTotali);
        dbLocale_->Execute(QStringLiteral("DELETE FROM ") + kBolle);
        grigliaTotali_->Refresh(true);
        gridBolleDaFat_->Refresh(true);
    }
}

// ---- showing a document

void FattureCli::MostraDocumento() {
    {
        // The cursor lasts until the end of this inner block, so it is already restored when the
        // card is opened and the focus is placed.
        platform::WaitCursor attesa;
        const bool nuovo = doc_->nuovoDocumento();
        const TipoDocumento& tipo = doc_->tipo();
        const QVariantMap& t = doc_->testata();
        const QString cfp = t.value(QStringLiteral("CFP")).toString();
        // Anything other than the supplier side, an empty value included, is labelled as customer.
        if (auto* c = static_cast<Rt*>(campoTestata(QStringLiteral("CFP"))))
            c->setCaption(cfp == ledger::kLatoFornitore ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"));
        sorgenteDestinazioni();
        caricaTestata();
        // The destination can be chosen only while the document is new; on a stored one it is
        // shown but locked.
        campoTestata(QStringLiteral("Destinazione"))->setEnabled(nuovo);
        scadenzePagamento_->setChecked(doc_->scadenzePagamento);
        // The field is locked only when both conditions hold: the box is ticked and the type is an
        // invoice. A ticked box on another type leaves it editable.
        campoTestata(QStringLiteral("ScadPag"))->setEnabled(!(scadenzePagamento_->isChecked() && tipo.fattura()));

        // For a stored document 12 of a type described as Fattura this gives "Fattura n.12"; a new
        // one reads "nuovo documento:Fattura". If the type has a stock reason, its code, its
        // description and the CS value follow.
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
        // A new document has no ID yet, so 0 is passed; archiviaPagine puts in the real one later.
        scan_->Init(&ge_, QStringLiteral("MovMag") + tipo.Cod, ge_.Anno,
                    nuovo ? 0 : t.value(QStringLiteral("ID")).toInt());
        // A type without a stock reason lets the user leave the field with an item code that does
        // not exist; a type with one does not.
        static_cast<Rt*>(campoRiga(QStringLiteral("CodiceRiga")))->setEsciAncheSeNonEsiste(tipo.CausaleMag.isEmpty());
        applicaLayout();
        findChild<IDati*>(QStringLiteral("NCopie"))->setValue(tipo.Copie);
        // The number is only a proposal, shown for new documents. Code that needs the number
        // actually stored reads it from esitoRegistrazione().
        probabileNumDoc_->setText(nuovo ? QString::number(doc_->numeroProposto()) : QString());
        label12_->setVisible(nuovo);
        probabileNumDoc_->setVisible(nuovo);
        // Stock movements and receipts list their rows without accounts; the other kinds with them.
        const bool senzaConti = tipo.TipoStampa == kMovimento || tipo.TipoStampa == kScontrinoScarico;
        // The query is chosen before mostraRighe() fills the grid, because the same grid serves
        // types with different columns.
        grigliaRighe_->setRecordSource(senzaConti ? kSqlRigheSenzaConti : kSqlRigheConConti);
        mostraRighe();
    }
    // During automatic invoicing the fields and rows are still loaded, but the card is not opened
    // and the focus does not move.
    if (doc_->fatturazioneAutomatica())
        return;
    ApreSchedaDati();
    // A new document starts at its date; a stored one starts on the confirm button, ready to be
    // saved again.
    if (doc_->nuovoDocumento())
        campoTestata(QStringLiteral("Dt"))->setFocus();
    else
        findChild<QPushButton*>(QStringLiteral("Conferma"))->setFocus();
}

// Collects the facts about type and header into DatiLayout, lets layoutDocumento decide, and then
// only applies the answer to the widgets. A rule about what a type shows therefore belongs in
// layoutDocumento, not here.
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
    // The header holds just the code of the VAT register, so its kind has to be looked up in the
    // table.
    d.TipoRegistro = ge_.RicTabN(*dbDitta_, QStringLiteral("RegistriIva"), QStringLiteral("Cod"),
                                 t.value(QStringLiteral("Riva")), QStringLiteral("Tipo"))
                         .toString();
    layout_ = layoutDocumento(d);
    const LayoutDocumento& l = layout_;
    // A name with no matching widget is skipped silently, so a misspelt or renamed one shows up
    // only as a frame that no longer reacts to the type.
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
    // The expiry date has no flag of its own: it appears and disappears together with the lot.
    visibile("DtScad", l.Lotto);
    visibile("Lottox", l.Lotto);
    visibile("FrameDestinazione", l.FrameDestinazione);
    visibile("CodPrCli", l.CodPrCli);
    visibile("ScontoCassa", l.ScontoCassa);
    campoTestata(QStringLiteral("ScontoCassa"))->setEnabled(l.ScontoCassa);
    // A page the kind of document has no use for is not shown, rather than shown blank.
    sstab2()->setTabVisible(2, l.TabDatiDDT);
    sstab2()->setTabEnabled(2, l.TabDatiDDT);
    sstab2()->setTabCaption(2, l.CaptionDatiDDT);
    sstab2()->setTabVisible(3, l.TabAltriDati);
    sstab2()->setTabEnabled(3, l.TabAltriDati);
    sstab2()->setTabCaption(3, l.CaptionAltriDati);
    // Both free fields take the same steps. A field the type does not use stays in place but is
    // disabled, with the caption the layout gives it.
    for (const auto& [nome, caption, attivo] :
         {std::tuple{"Campo1", l.LabelCampo1, l.Campo1}, {"Campo2", l.LabelCampo2, l.Campo2}}) {
        auto* f = static_cast<IDati*>(campoRiga(QString::fromLatin1(nome)));
        f->setCaption(caption);
        f->setEnabled(attivo);
    }
    static_cast<Rt*>(campoTestata(QStringLiteral("Mag")))->setCaption(l.CaptionMag);
    // The document is told whether the warehouse field is shown, so this has to be repeated
    // whenever the layout changes.
    doc_->magazzinoVisibile = l.Mag;
    // These two buttons are enabled for every type, while the ones below follow the layout.
    for (const char* nome : {"PBarCode", "PdaFileBarcode"})
        findChild<QPushButton*>(QLatin1String(nome))->setEnabled(true);
    findChild<QPushButton*>(QStringLiteral("PNuovaRigaSelLotto"))->setEnabled(l.PNuovaRigaSelLotto);
    findChild<QPushButton*>(QStringLiteral("PNuovaRigaSelCarico"))->setEnabled(l.PNuovaRigaSelCarico);
    findChild<QPushButton*>(QStringLiteral("PNuovaRigaSelCommessaFat"))->setEnabled(l.PNuovaRigaSelCommessaFat);
    findChild<QPushButton*>(QStringLiteral("PNuovaRigaSelCommessaMov"))->setEnabled(l.PNuovaRigaSelCommessaMov);
    findChild<QPushButton*>(QStringLiteral("PScaricoOrdine"))->setEnabled(l.PScaricoOrdine);
    findChild<QPushButton*>(QStringLiteral("PScaricoCommesse"))->setEnabled(l.PScaricoCommesse);
}

// ---- save and deletion

// A refused save shows the document as the model holds it again.
void FattureCli::registrazioneRifiutata() {
    caricaTestata();
    mostraRighe();
}

// Opens the due-date editor limited to the document just saved: number and ledger entry come from
// the save result, the rest from the header. It relies on esitoRegistrazione() still describing
// that save.
void FattureCli::ModificaScadenze() {
    const QVariantMap& t = doc_->testata();
    const auto& esito = doc_->esitoRegistrazione();
    const QString pagamento = t.value(QStringLiteral("Pagamento")).toString();
    const QDate dt = t.value(QStringLiteral("Dt")).toDate();
    duedates::ContestoScadenze c;
    // The warning is set only when the save kept existing due dates instead of making new ones.
    if (esito.ScadenzeMantenute)
        c.Label3 = QStringLiteral("queste scadenze potrebbero essere già state modificate manualmente (oppure sono "
                                  "pagate)");
    c.CFPx = t.value(QStringLiteral("CFP")).toString();
    c.CliFor = t.value(QStringLiteral("CliFor")).toString();
    c.TipoX =
        ge_.RicTabN(*dbDitta_, QStringLiteral("Pagamento"), QStringLiteral("Cod"), pagamento, QStringLiteral("Tipo"))
            .toString();
    c.PagamentoX = pagamento;
    // Document 12 gives "FATT. 12 Del " followed by its date. In the Qt format MM is the month;
    // lower-case mm would print minutes.
    c.DescrizioneX = QStringLiteral("FATT. ") + QString::number(esito.NumDoc) + QStringLiteral(" Del ") +
                     dt.toString(QStringLiteral("dd/MM/yyyy"));
    c.SoloAnno = ge_.Anno;
    c.SoloArticolo = esito.Articolo;
    c.SoloNfat = c.SoloNprot = esito.NumDoc;
    c.SoloDtFat = dt;
    c.SoloRiva = t.value(QStringLiteral("Riva")).toString();
    c.SoloTipoDoc = doc_->tipo().Cod;
    c.TotFat = doc_->importoScadenze();
    duedates::ScadenzeModifica scadenze(ge_, this);
    // If the editor cannot be initialised, the method ends without a message and the due dates
    // stay as the save left them.
    if (!scadenze.Init())
        return;
    // The context must be set before the search that uses it, and the search is done before the
    // dialog is shown, so the user finds the rows already listed.
    scadenze.Imposta(c);
    scadenze.CercaScadenze_Click();
    scadenze.GrigliaAnticipiRecordSource();
    scadenze.exec();
}

// The print of a stored document in the copies of the window's field; what could not be printed is told.
void FattureCli::stampa(const QString& tipo, qint32 numero, int anno) {
    auto* nCopie = findChild<IDati*>(QStringLiteral("NCopie"));
    // Printing is supplied from outside through fonti_; when no function was given, the request
    // does nothing.
    if (!fonti_.stampa)
        return;
    int copie = nCopie->Value().toInt();
    const auto rifiuto = fonti_.stampa(ge_, *dbDitta_, doc_->interlocutore(), tipo, numero, anno, copie);
    // The count is written back after the call, so the field shows the value copie has once the
    // print function has run.
    nCopie->setValue(copie);
    if (rifiuto && !rifiuto->messaggio.isEmpty())
        avvisa(rifiuto->messaggio);
}

void FattureCli::Ristampa_Click() {
    // An empty or non-numeric field converts to 0, which is then treated as no number given.
    const qint32 numero = rt1_->Value().toInt();
    const QString tipo = xTipoDoc_->Value().toString();
    if (numero == 0) {
        avvisa(QStringLiteral("impostare un numero documento"));
        return;
    }
    if (tipo.isEmpty() || !dbDitta_)
        return;
    // Set before the call because stampa() reads the copies from this field, which may still hold
    // the default of the last document shown. A reprint thus starts from one copy.
    findChild<IDati*>(QStringLiteral("NCopie"))->setValue(1);
    stampa(tipo, numero, ge_.Anno);
}

void FattureCli::dopoEliminazione() {
    // The result of the removal is ignored, so a temporary image that does not exist causes no
    // error.
    QFile::remove(scan_->NomeImmagineTmp);
}

// ---- access for the shared procedures

QWidget* FattureCli::Rt1() {
    return rt1_;
}

} // namespace documents
