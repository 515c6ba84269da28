/*
 * Collects the limits for a list of documents of one type and sends it to the printer or to a
 * spreadsheet through ElencoDocumenti. The type found is kept in tipoTrovato_, and the other
 * fields depend on it: yTipoDoc_Trovato resets dates, numbers, keys and the party list, and
 * yCliFor_Trovato then narrows the destinations to the customer chosen. selezione yields nothing
 * unless the type on screen is still the one in tipoTrovato_, so Stampa5_Click cannot mix one
 * type's limits with another's code. Form_Load must open the database before the type is set.
 */
#include "Contabilita/doclists/StMovxTipo.h"

#include "Contabilita/doclists/RigheStampa.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/HostStampa.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/XlsCls.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace doclists {

namespace {

QCheckBox* casella(QWidget* parent, const char* nome, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// WHERE 0 returns no rows but still the view's columns, so the lookup has a valid source with
// nothing to choose from. It serves at the start and for customers without destinations.
const QString kNessunaDestinazione = QStringLiteral("SELECT * FROM ZDESTINAZIONI_R WHERE 0");

} // namespace

StMovxTipo::StMovxTipo(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("StMovxTipo"));
    setWindowTitle(QStringLiteral("Stampa elenco documenti per tipo con importi"));
    auto* layout = new QVBoxLayout(this);
    tipo_ = shell::nuovaRicerca(
        this, QStringLiteral("yTipoDoc"), QStringLiteral("Tipo Documento"), QStringLiteral("TipiFattureCli"),
        {.campoIngresso = QStringLiteral("cod"), .lunCod = 2, .lunDescr = 40, .adattaColonne = true});
    tipo_->setObbligatorio(true);
    tipo_->setLunLabel(15);
    cfp_ = new QLabel(this);
    cfp_->setObjectName(QStringLiteral("yCFP"));
    auto* rigaTipo = new QHBoxLayout;
    rigaTipo->addWidget(tipo_, 1);
    rigaTipo->addWidget(cfp_);
    layout->addLayout(rigaTipo);

    auto* griglia = new QGridLayout;
    daDt_ = shell::nuovoCampo(this, QStringLiteral("DaDt5"), QStringLiteral("da data"), 11);
    aDt_ = shell::nuovoCampo(this, QStringLiteral("AaDt5"), QStringLiteral("a data"), 11);
    // Both ends of the number range share these options. Zbollecli is only the starting view;
    // yTipoDoc_Trovato replaces it according to the print type.
    const shell::OpzioniRicerca numero{.campoRicerca = QStringLiteral("NUMDOC"),
                                       .campoIngresso = QStringLiteral("NUMDOC"),
                                       .descr1 = QStringLiteral("RAGSOC"),
                                       .lunCod = 4,
                                       .lunDescr = 30};
    daNum_ = shell::nuovaRicerca(this, QStringLiteral("DaNumDoc"), QStringLiteral("Da N.doc."),
                                 QStringLiteral("Zbollecli"), numero);
    aNum_ = shell::nuovaRicerca(this, QStringLiteral("AaNumDoc"), QStringLiteral("a N.doc."),
                                QStringLiteral("Zbollecli"), numero);
    for (Rt* r : {daNum_, aNum_}) {
        r->setTipo(10);
        r->setLunLabel(9);
    }
    griglia->addWidget(daDt_, 0, 0);
    griglia->addWidget(aDt_, 0, 1);
    griglia->addWidget(daNum_, 1, 0);
    griglia->addWidget(aNum_, 1, 1);
    layout->addLayout(griglia);

    cliFor_ = shell::nuovaRicerca(this, QStringLiteral("yCliFor"),
                                  QStringLiteral("Solo cliente/fornitore (null=tutti)"), QStringLiteral("zclienti"),
                                  {.campoIngresso = QStringLiteral("COD"),
                                   .descr1 = QStringLiteral("RAGSOC1"),
                                   .lunCod = 6,
                                   .lunDescr = 32,
                                   .eventoBinocolo = true});
    cliFor_->setLunLabel(34);
    destinazione_ = shell::nuovaRicerca(this, QStringLiteral("Destinazione"),
                                        QStringLiteral("Solo destinazione (null=tutte))"), kNessunaDestinazione,
                                        {.campoRicerca = QStringLiteral("POSI"),
                                         .campoIngresso = QStringLiteral("CodDest"),
                                         .descr1 = QStringLiteral("RagSoc1Dest_R"),
                                         .ancheNonEsistente = true,
                                         .lunCod = 6,
                                         .lunDescr = 32,
                                         .adattaColonne = true});
    destinazione_->setLunLabel(34);
    // The list of keys stays empty until a type is found, because the real query needs the type
    // and the year.
    chiave_ =
        shell::nuovaRicerca(this, QStringLiteral("SoloChiave"), QStringLiteral("Solo documenti con chiave ricerca"),
                            QStringLiteral("SELECT DISTINCT Chiave AS CHIAVE FROM FattureCli WHERE 0"),
                            {.campoRicerca = QStringLiteral("CHIAVE"),
                             .campoIngresso = QStringLiteral("CHIAVE"),
                             .descr1 = QStringLiteral("CHIAVE"),
                             .ancheNonEsistente = true,
                             .lunCod = 9,
                             .lunDescr = 20,
                             .adattaColonne = true});
    chiave_->setLunLabel(34);
    chiave_->setMaiuscolo(false);
    layout->addWidget(cliFor_);
    layout->addWidget(destinazione_);
    layout->addWidget(chiave_);

    soloDaFatturare_ =
        casella(this, "SoloDdtDaFat", QStringLiteral("solo ddt da fatturare dei quali non è stata emessa fattura"));
    soloDaFatturare_->setChecked(true);
    dettaglio_ = casella(this, "Dettaglio", QStringLiteral("anche dettaglio righe con importi parziali e totali"));
    xlsEsp_ = casella(this, "XlsEsp", QStringLiteral("Esporto in Excel"));
    auto* conferma = shell::nuovoPulsante(this, QStringLiteral("Stampa5"), QStringLiteral("Conferma"));
    layout->addWidget(soloDaFatturare_);
    layout->addWidget(dettaglio_);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(xlsEsp_);
    comandi->addStretch(1);
    comandi->addWidget(conferma);
    layout->addLayout(comandi);
    layout->addStretch(1);

    // The code is emptied before the type can change, since the same code may belong to a customer
    // on one side and a supplier on the other.
    connect(tipo_, &Rt::GotFocus, this, [this] { cliFor_->setValue(QVariant()); });
    connect(tipo_, &Rt::Trovato, this, [this] { yTipoDoc_Trovato(); });
    // Forgetting the type makes selezione return nothing, so a code that is not on file cannot
    // print with the details of the type found before it.
    connect(tipo_, &Rt::NonEsiste, this, [this] { tipoTrovato_.reset(); });
    connect(cliFor_, &Rt::Trovato, this, [this] { yCliFor_Trovato(); });
    connect(cliFor_, &Rt::BinocoloClick, this, [this](bool filtra) {
        if (cfp_->text() == ledger::kLatoCliente)
            shell::FATT::ApreVisClienti(ge_, cliFor_, filtra);
        else
            shell::FATT::ApreVisFornitori(ge_, cliFor_, filtra);
    });
    // Spaces around the key are removed on leaving the field, so " AB " becomes "AB". The value is
    // written back only when it differs.
    connect(chiave_, &Rt::LostFocus, this, [this] {
        const QString chiave = chiave_->Value().toString();
        if (chiave != chiave.trimmed())
            chiave_->setValue(chiave.trimmed());
    });
    // A spreadsheet goes with the row detail, so the box is ticked and locked. Clearing the export
    // unlocks it but leaves it ticked. The clicked signal comes from the user only; a setChecked
    // from code would not run this.
    connect(xlsEsp_, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            dettaglio_->setChecked(true);
        dettaglio_->setEnabled(!on);
    });
    connect(conferma, &QPushButton::clicked, this, &StMovxTipo::Stampa5_Click);
}

// Placed where Mdb is a complete type, as the unique_ptr member requires.
StMovxTipo::~StMovxTipo() = default;

void StMovxTipo::Form_Load() {
    maschere_ = items::SettaMaschere(ge_);
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    for (Rt* r : {cliFor_, tipo_, chiave_, destinazione_, daNum_, aNum_})
        r->setDatabaseName(percorso);
    // Set last, when db_ is open and the lookups have their path: the type handler needs both. No
    // side is asked for here, so the first type may be a customer or a supplier one.
    tipo_->setValue(ge_.PrimoValore(*db_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod")));
}

bool StMovxTipo::Form_QueryUnload() {
    if (db_)
        db_->mClose();
    // The null pointer is what the guards in yTipoDoc_Trovato and Stampa5_Click test after the
    // close.
    db_.reset();
    return true;
}

void StMovxTipo::yTipoDoc_Trovato() {
    if (!db_)
        return;
    // The type is read again from the database into tipoTrovato_. When it is not there,
    // tipoTrovato_ ends up empty, the other fields keep their values and printing is refused.
    tipoTrovato_ = LeggeTipoElenco(*db_, tipo_->Value().toString());
    if (!tipoTrovato_)
        return;
    const TipoElenco& t = *tipoTrovato_;
    const int anno = ge_.Anno;
    // Only keys in use for this type and year are offered; COALESCE drops null keys together with
    // empty ones.
    chiave_->setRecordSource(QStringLiteral("SELECT DISTINCT Chiave AS CHIAVE FROM FattureCli WHERE TipoDoc = ? AND "
                                            "Anno = ? AND COALESCE(Chiave, '') <> '' ORDER BY Chiave"),
                             {t.Cod, anno});
    const auto [prima, ultima] = DateDocumenti(ge_, *db_, anno, QStringLiteral("TipoDoc"), t.Cod);
    daDt_->setValue(prima);
    aDt_->setValue(ultima);
    // Hiding the box does not change its tick, and selezione passes the tick on along with the
    // type.
    soloDaFatturare_->setVisible(t.Fatturo);
    const bool cliente = t.CFP.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
    cfp_->setText(cliente ? QStringLiteral("C") : QStringLiteral("F"));
    cliFor_->setRecordSource(cliente ? QStringLiteral("zclienti") : QStringLiteral("zfornitori"));
    destinazione_->setVisible(cliente);
    // Cleared for either side, so that with a supplier type the hidden field does not pass on a
    // destination chosen earlier for a customer.
    destinazione_->setValue(QVariant());
    // The print type decides which view lists the numbers: BOLLA reads Zbollecli, FATTURA and
    // FATTACC read Zfatturecli, MOVIMENTO and SCONTRINOSCARICO read Zmovimentimag. For other print
    // types vista stays empty and the number fields keep the source they had.
    QString vista;
    if (t.TipoStampa.compare(QLatin1String("BOLLA"), Qt::CaseInsensitive) == 0)
        vista = QStringLiteral("Zbollecli");
    else if (t.TipoStampa.compare(QLatin1String("FATTURA"), Qt::CaseInsensitive) == 0 ||
             t.TipoStampa.compare(QLatin1String("FATTACC"), Qt::CaseInsensitive) == 0)
        vista = QStringLiteral("Zfatturecli");
    else if (t.TipoStampa.compare(QLatin1String("MOVIMENTO"), Qt::CaseInsensitive) == 0 ||
             t.TipoStampa.compare(QLatin1String("SCONTRINOSCARICO"), Qt::CaseInsensitive) == 0)
        vista = QStringLiteral("Zmovimentimag");
    // A view name cannot be a bound value, so it goes into the text; it comes from the literals
    // above and never from input. Year and type are bound.
    if (!vista.isEmpty())
        for (Rt* r : {daNum_, aNum_})
            r->setRecordSource(
                QStringLiteral("SELECT NUMDOC, RAGSOC FROM %1 WHERE anno = ? AND tipodoc = ?").arg(vista),
                {anno, t.Cod});
    // The range proposed runs from the first to the last number of the type in the year. A missing
    // value becomes 0 through toInt, so without documents both ends show 0.
    daNum_->setValue(ge_.PrimoValore(*db_, QStringLiteral("FattureCli"), QStringLiteral("NumDoc"),
                                     QStringLiteral("Anno"), anno, QStringLiteral("TipoDoc"), t.Cod)
                         .toInt());
    aNum_->setValue(ge_.UltimoValore(*db_, QStringLiteral("FattureCli"), QStringLiteral("NumDoc"),
                                     QStringLiteral("Anno"), anno, QStringLiteral("TipoDoc"), t.Cod)
                        .toInt());
}

// Runs after a party is found and does nothing for suppliers or before a type is known, as
// destinations are offered for customers only.
void StMovxTipo::yCliFor_Trovato() {
    if (!tipoTrovato_ || cfp_->text() != ledger::kLatoCliente)
        return;
    // Only invoices, FATTACC and BOLLA types narrow the destinations; with other print types the
    // field is left as it is.
    const QString& ts = tipoTrovato_->TipoStampa;
    if (ts.compare(QLatin1String("FATTURA"), Qt::CaseInsensitive) != 0 &&
        ts.compare(QLatin1String("FATTACC"), Qt::CaseInsensitive) != 0 &&
        ts.compare(QLatin1String("BOLLA"), Qt::CaseInsensitive) != 0)
        return;
    const QString cliente = cliFor_->Value().toString();
    // The check avoids a query bound to a customer without destinations; the empty source takes
    // its place.
    if (ge_.Esiste(*db_, QStringLiteral("Destinazioni_R"), QStringLiteral("Cod"), cliente))
        destinazione_->setRecordSource(QStringLiteral("SELECT * FROM ZDESTINAZIONI_R WHERE COD = ?"), {cliente});
    else
        destinazione_->setRecordSource(kNessunaDestinazione);
    // A destination belongs to one customer, so the one chosen for the previous customer must not
    // stay in the field.
    destinazione_->setValue(QVariant());
}

// Returns nullopt when no type is held or the field no longer shows it. With "A1" held, "a1" still
// passes because case is ignored, while "B2" gives nullopt until its own lookup has run.
std::optional<SelezioneElenco> StMovxTipo::selezione() const {
    if (!tipoTrovato_ || tipoTrovato_->Cod.compare(tipo_->Value().toString(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    SelezioneElenco s;
    s.tipo = *tipoTrovato_;
    s.Anno = ge_.Anno;
    s.Da = daDt_->Value().toDate();
    s.A = aDt_->Value().toDate();
    s.DaNum = daNum_->Value().toInt();
    s.ANum = aNum_->Value().toInt();
    s.CliFor = cliFor_->Value().toString();
    // The name is read only when a code is set and the lookup has a current row; a list for all
    // parties carries no name.
    if (!s.CliFor.isEmpty() && cliFor_->Rs() && !cliFor_->Rs()->Eof())
        s.RagSocCliFor = cliFor_->Rs()->value(QStringLiteral("RAGSOC1")).toString();
    s.Destinazione = destinazione_->Value().toString();
    // Trimmed here too, so the result does not depend on the key field having lost the focus
    // first.
    s.Chiave = chiave_->Value().toString().trimmed();
    s.SoloDaFatturare = soloDaFatturare_->isChecked();
    return s;
}

// The export box is tested first and wins over the detail box: with both ticked the result is
// Foglio.
ModoElenco StMovxTipo::modo() const {
    if (xlsEsp_->isChecked())
        return ModoElenco::Foglio;
    return dettaglio_->isChecked() ? ModoElenco::Dettaglio : ModoElenco::Sintesi;
}

void StMovxTipo::Stampa5_Click() {
    if (!db_)
        return;
    // The selection is taken once, before any output is opened, so a refusal leaves no empty
    // spreadsheet or print job behind.
    const std::optional<SelezioneElenco> s = selezione();
    if (!s) {
        platform::dialogs().message(QStringLiteral("impostare il tipo documento"), ge_.captionPrincipale());
        tipo_->SetFocus();
        return;
    }
    shell::HostStampa host(ge_);
    if (modo() == ModoElenco::Foglio) {
        // Declared after host, which it is opened with, so it is destroyed first and host outlives
        // it.
        XlsCls xls;
        xls.Apri(host);
        // Created after the spreadsheet is open, it covers only the writing of the list and ends
        // with the block. ElencoDocumenti gets a null printer here and a null spreadsheet in the
        // print below.
        const platform::WaitCursor attesa;
        ElencoDocumenti(ge_, *db_, *s, ModoElenco::Foglio, maschere_, nullptr, &xls);
        return;
    }
    // The callback holds the local selection by reference, so it has to run before this method
    // returns. The mode is read when it runs, and can only be Dettaglio or Sintesi while the
    // export box stays clear.
    windows::stampa(ge_, {.chiude = true},
                    [&](Mpu& st) { ElencoDocumenti(ge_, *db_, *s, modo(), maschere_, &st, nullptr); });
}

} // namespace doclists
