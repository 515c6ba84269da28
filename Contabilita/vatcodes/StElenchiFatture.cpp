/*
 * Gathers the filters of the invoice list on one form and hands them to the print. The constructor
 * lays out and connects the fields; Form_Load then opens the accounting database, points the
 * look-up fields at it and sets the defaults. Each change of party kind goes through CFP_Trovato,
 * which resets the party range, the summary account and the register to suit customers or
 * suppliers. Stampa_Click collects the fields with opzioni and passes them, with the window's own
 * connection, to stampaElencoFatture. That connection lives from Form_Load to Form_QueryUnload,
 * and while it is null the handlers return at once.
 */
#include "Contabilita/vatcodes/StElenchiFatture.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledgerprints/CorniceStampa.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/vatcodes/ElencoFatture.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vatcodes {

using shell::nuovaRicerca;
using shell::nuovoCampo;
using shell::nuovoPulsante;

StElenchiFatture::StElenchiFatture(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("StElenchiFatture"));
    setWindowTitle(QStringLiteral("Stampa ElenchiFatture"));
    auto* l = new QVBoxLayout(this);
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* l1 = new QVBoxLayout(frame1);

    auto* frame999 = new QGroupBox(frame1);
    frame999->setObjectName(QStringLiteral("frame999"));
    auto* l9 = new QVBoxLayout(frame999);
    // Kind P is kept out of this choice because the list is made for customers or suppliers; the
    // counterpart field further down takes exactly the zConti rows of kind P.
    cfp_ = nuovaRicerca(frame999, QStringLiteral("CFP"), QStringLiteral("Clienti/Fornitori"),
                        QStringLiteral("SELECT * FROM CFP WHERE Cod <> 'P'"));
    cfp_->setMaiuscolo(true);
    // Both ends of the range share these options, so they search alike. ZCLIENTI is only their
    // first source: CFP_Trovato switches both to ZFORNITORI for suppliers.
    const shell::OpzioniRicerca parte{.campoIngresso = QStringLiteral("RAGSOC1"),
                                      .descr1 = QStringLiteral("RAGSOC1"),
                                      .ancheNonEsistente = true,
                                      .adattaColonne = true};
    daConto_ = nuovaRicerca(frame999, QStringLiteral("DaConto"), QStringLiteral("Dal Conto"),
                            QStringLiteral("ZCLIENTI"), parte);
    aaConto_ = nuovaRicerca(frame999, QStringLiteral("AaConto"), QStringLiteral("Al Conto"), QStringLiteral("ZCLIENTI"),
                            parte);
    soloContoCliFor_ = nuovaRicerca(frame999, QStringLiteral("SoloContoCliFor"),
                                    QStringLiteral("Solo Cli/For del conto riepilog.(null=tutti)"),
                                    QStringLiteral("zConti"), {.descr1 = QStringLiteral("DESCRIZIONE")});
    soloConsumatoriFin_ =
        nuovoCampo(frame999, QStringLiteral("SoloConsumatoriFin"), QStringLiteral("Solo Consumatori Finali"), 16);
    for (QWidget* w : std::initializer_list<QWidget*>{cfp_, daConto_, aaConto_, soloContoCliFor_, soloConsumatoriFin_})
        l9->addWidget(w);
    auto* ordine = new QHBoxLayout;
    perCodice_ = ledgerprints::nuovaOpzione(frame999, ordine, "PerCodice", QStringLiteral("In ordine di Codice"));
    perDescrizione_ =
        ledgerprints::nuovaOpzione(frame999, ordine, "PerDescrizione", QStringLiteral("In ordine di Nome"));
    ordine->addStretch(1);
    l9->addLayout(ordine);
    l1->addWidget(frame999);

    auto* frame3 = new QGroupBox(frame1);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* l3 = new QVBoxLayout(frame3);
    riva_ = nuovaRicerca(frame3, QStringLiteral("Riva"), QStringLiteral("Registro Iva"), QStringLiteral("RegistriIva"));
    riva_->setMaiuscolo(true);
    daDt_ = nuovoCampo(frame3, QStringLiteral("DaDt"), QStringLiteral("Da data"), 11);
    aaDt_ = nuovoCampo(frame3, QStringLiteral("AaDt"), QStringLiteral("A data"), 11);
    auto* date = new QHBoxLayout;
    date->addWidget(daDt_);
    date->addWidget(aaDt_);
    soloControp_ =
        nuovaRicerca(frame3, QStringLiteral("SoloControp"), QStringLiteral("Solo Contropartita fatture(null=tutti)"),
                     QStringLiteral("SELECT * FROM zConti WHERE CFP = 'P'"), {.descr1 = QStringLiteral("DESCRIZIONE")});
    soloCodIva_ = nuovaRicerca(frame3, QStringLiteral("SoloCodIva"), QStringLiteral("Solo Codice Iva(null=tutti)"),
                               QStringLiteral("zCodiciIva"), {.descr1 = QStringLiteral("DESCRIZIONE")});
    soloCategoria_ = nuovaRicerca(frame3, QStringLiteral("SoloCategoria"), QStringLiteral("Solo Categoria(null=tutte)"),
                                  QStringLiteral("Categorie"), {.descr1 = QStringLiteral("DESCRIZIONE")});
    totXCodIva_ = nuovoCampo(frame3, QStringLiteral("TotXCodIva"), QStringLiteral("Totali per codice iva"), 16);
    soloTot_ = nuovoCampo(frame3, QStringLiteral("SoloTot"), QStringLiteral("Solo Totali per conto"), 16);
    l3->addWidget(riva_);
    l3->addLayout(date);
    for (QWidget* w : std::initializer_list<QWidget*>{soloControp_, soloCodIva_, soloCategoria_, totXCodIva_, soloTot_})
        l3->addWidget(w);
    l1->addWidget(frame3);
    l->addWidget(frame1);
    auto* stampa = nuovoPulsante(this, QStringLiteral("Stampa"), QStringLiteral("&Conferma"));
    l->addWidget(stampa, 0, Qt::AlignLeft);
    l->addStretch(1);

    // Form_Load also calls CFP_Trovato directly, so the defaults do not depend on setValue raising
    // this signal.
    connect(cfp_, &Rt::Trovato, this, &StElenchiFatture::CFP_Trovato);
    connect(stampa, &QPushButton::clicked, this, &StElenchiFatture::Stampa_Click);
}

// Defined here and not in the header, where Mdb is only declared: the unique_ptr needs the
// complete type to delete it.
StElenchiFatture::~StElenchiFatture() = default;

void StElenchiFatture::Form_Load() {
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    // findChildren also descends into the nested group boxes, so a look-up field added to the
    // constructor gets its database path here with no further change.
    for (Rt* r : findChildren<Rt*>())
        r->setDatabaseName(percorso);
    cfp_->setValue(QStringLiteral("C"));
    // Must come after db_ is opened, since CFP_Trovato returns at once without it and the range
    // would stay empty.
    CFP_Trovato(QStringLiteral("C"));
    const ledgerprints::Periodo p = ledgerprints::periodoAnno(ge_, *db_, ge_.Anno);
    daDt_->setValue(p.da);
    aaDt_->setValue(p.aa);
    perCodice_->setChecked(true);
}

// Closes the connection before releasing it and always lets the window go. db_ is null if the form
// was never loaded, hence the test.
bool StElenchiFatture::Form_QueryUnload() {
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

void StElenchiFatture::CFP_Trovato(const QVariant& valore) {
    if (!db_)
        return;
    // Anything other than F or f counts as customers, an empty value included; opzioni applies the
    // same rule, so the form and the print agree on the side.
    const bool clienti = valore.toString().compare(QStringLiteral("F"), Qt::CaseInsensitive) != 0;
    // The old codes are cleared before the sources change, so that no customer code is left to be
    // looked up among the suppliers, or the reverse.
    for (Rt* r : {daConto_, aaConto_, soloContoCliFor_})
        r->setValue(QString());
    const QString sorgente = clienti ? QStringLiteral("ZCLIENTI") : QStringLiteral("ZFORNITORI");
    for (Rt* r : {daConto_, aaConto_}) {
        r->setRecordSource(sorgente);
        r->setDescr1(QStringLiteral("RAGSOC1"));
    }
    // Proposes register 1 for customers and 3 for suppliers, replacing whatever register the user
    // had entered.
    riva_->setValue(clienti ? QStringLiteral("1") : QStringLiteral("3"));
    soloContoCliFor_->setRecordSource(QStringLiteral("SELECT * FROM zConti WHERE CFP = ?"),
                                      {clienti ? QStringLiteral("C") : QStringLiteral("F")});
    // Hiding the field does not clear it: a value set for customers stays there, and opzioni
    // ignores it for suppliers.
    soloConsumatoriFin_->setVisible(clienti);
    // Opens the range to the first and last code of the new source, so an untouched form covers
    // the whole side.
    daConto_->setValue(ge_.PrimoValore(*db_, sorgente, QStringLiteral("cod")));
    aaConto_->setValue(ge_.UltimoValore(*db_, sorgente, QStringLiteral("cod")));
}

OpzioniElencoFatture StElenchiFatture::opzioni() const {
    OpzioniElencoFatture o;
    o.Anno = ge_.Anno;
    // Reduces the field to exactly F or C: "f" gives F, while an empty field gives C.
    o.CFP = cfp_->Value().toString().compare(QStringLiteral("F"), Qt::CaseInsensitive) == 0 ? QStringLiteral("F")
                                                                                            : QStringLiteral("C");
    o.DaConto = daConto_->Value().toString();
    o.AaConto = aaConto_->Value().toString();
    o.SoloContoCliFor = soloContoCliFor_->Value().toString();
    o.Riva = riva_->Value().toString();
    // A value that cannot be converted becomes an invalid QDate, not an error.
    o.DaDt = daDt_->Value().toDate();
    o.AaDt = aaDt_->Value().toDate();
    o.SoloControp = soloControp_->Value().toString();
    o.SoloCodIva = soloCodIva_->Value().toString();
    o.SoloCategoria = soloCategoria_->Value().toString();
    o.SoloConsumatoriFin = o.CFP == ledger::kLatoCliente && soloConsumatoriFin_->Value().toBool();
    // Only this button is read: by code is simply the case where it is not checked.
    o.PerDescrizione = perDescrizione_->isChecked();
    o.TotXCodIva = totXCodIva_->Value().toBool();
    o.SoloTot = soloTot_->Value().toBool();
    return o;
}

void StElenchiFatture::Stampa_Click() {
    if (!db_ || !ge_.dirittiSufficienti(Diritti()))
        return;
    // The options are read once, before the print starts. The lambda holds them and db_ by
    // reference, so it may run only while this handler is still active.
    const OpzioniElencoFatture o = opzioni();
    windows::stampa(ge_, {}, [&](Mpu& mpu) { stampaElencoFatture(ge_, *db_, mpu, o); });
}

} // namespace vatcodes
