/*
 * Builds the entry form of a VAT register on top of the generic archive window and adapts it to
 * the register's kind. The constructor lays out the fields and connects their signals; from then
 * on the kind held in `tipo_` decides what is shown, through `visibilita`. The transit account is
 * not bound to the record: `mostraScheda` fills it from the receipts' revenue account, and
 * `digitata` copies it back there when the form is read. The two must keep using the same field,
 * or a type 04 register would lose its account on saving.
 */
#include "Contabilita/vatregisters/RegistriIva.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/vatregisters/RegoleRegistriIva.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace vatregisters {

using shell::nuovaRicerca;

namespace {

// Shared by the four account searches of the form, so that they all offer the same rows.
const QString kConti = QStringLiteral("SELECT * FROM zConti WHERE CFP='P'");

windows::FinestraArchivio::Descrizione descrizioneRegistri() {
    windows::FinestraArchivio::Descrizione d;
    d.finestra = QStringLiteral("RegistriIva");
    d.caption = QStringLiteral("Archivio Registri Iva");
    d.tabella = QStringLiteral("RegistriIva");
    d.nuovo = QStringLiteral("nuovo registro iva");
    d.prefisso = QStringLiteral("registro iva ");
    d.descr1 = QStringLiteral("DESCRIZIONE");
    d.captionRt1 = QStringLiteral("codice ");
    d.sorgenteRt1 = QStringLiteral("ZRegistriIva");
    d.elenco = true;
    d.help = d.helpDati = true;
    return d;
}

} // namespace

// Search fields that other methods read are kept in members; the cash account and the causal are
// needed only while the signals are connected, so they stay local. The receipts fields have
// `frame2_` as parent, so hiding that box hides them together.
RegistriIva::RegistriIva(Globale& ge, QWidget* parent) : FinestraArchivio(ge, descrizioneRegistri(), parent) {
    QWidget* pagina = paginaDati();
    auto* layout = new QVBoxLayout(pagina);
    IDati* cod = windows::campoDati(pagina, "cod", QStringLiteral("codice"));
    cod->setMaiuscolo(true);
    cod->setNomeCampoField(QStringLiteral("Cod"));
    cod->setMaxLength(RegoleRegistriIva::kLunCodice);
    layout->addWidget(cod);
    layout->addWidget(windows::campoDati(pagina, "Descrizione", QStringLiteral("Descrizione")));
    tipo_ = nuovaRicerca(pagina, QStringLiteral("Tipo"), QStringLiteral("Tipo"), QStringLiteral("TipiRegistriIva"),
                         {.legato = true});
    tipo_->setMaiuscolo(true);
    layout->addWidget(tipo_);
    conto_ = nuovaRicerca(pagina, QStringLiteral("conto"), QStringLiteral("Conto iva"), kConti,
                          {.eventoLibero = QStringLiteral("Conti"), .eventoBinocolo = true, .legato = true});
    conto_->setNomeCampoField(QStringLiteral("Conto"));
    layout->addWidget(conto_);
    layout->addWidget(windows::campoDati(pagina, "Anno", QStringLiteral("Anno"), 3));
    layout->addWidget(
        windows::campoDati(pagina, "UltProtSt", QStringLiteral("Ultimo N.Protocollo Stampato su registro"), 4));
    // The one search field here created without `legato`: its value reaches the record only
    // through `ricavi_`, and it has to be filled and read back by hand.
    transitorio_ = nuovaRicerca(pagina, QStringLiteral("Contotransitorio"), QStringLiteral("Conto transitorio"), kConti,
                                {.eventoBinocolo = true});
    layout->addWidget(transitorio_);

    frame2_ = new QGroupBox(QStringLiteral("Corrispettivi"), pagina);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QVBoxLayout(frame2_);
    f2->addWidget(windows::campoDati(frame2_, "RegMensileCorrisp", QStringLiteral("Registrazione mensile"), 16));
    Rt* cassa = nuovaRicerca(frame2_, QStringLiteral("ContoCassa"), QStringLiteral("Conto Cassa"), kConti,
                             {.eventoLibero = QStringLiteral("Conti"), .eventoBinocolo = true, .legato = true});
    ricavi_ = nuovaRicerca(frame2_, QStringLiteral("ContoRicaviCorrisp"), QStringLiteral("Conto ricavi corrisp."),
                           kConti, {.eventoLibero = QStringLiteral("Conti"), .eventoBinocolo = true, .legato = true});
    // The codes are compared as text, not as numbers: "1", "10" and "85" fall between '1' and '9'
    // and are left out, as is "9" itself, while "05" and "91" are offered.
    Rt* causale = nuovaRicerca(frame2_, QStringLiteral("CauGiroCorrisp"), QStringLiteral("Causale giro Iva"),
                               QStringLiteral("select * from Causali where (cod<'1' or cod>'9')"),
                               {.eventoLibero = QStringLiteral("Causali"), .legato = true});
    codIva_ = nuovaRicerca(frame2_, QStringLiteral("CodIva"), QStringLiteral("Codice Iva default"),
                           QStringLiteral("CODICIIVA"), {.eventoLibero = QStringLiteral("CodiciIva"), .legato = true});
    for (QWidget* w : {static_cast<QWidget*>(cassa), static_cast<QWidget*>(ricavi_), static_cast<QWidget*>(causale),
                       static_cast<QWidget*>(codIva_)})
        f2->addWidget(w);
    layout->addWidget(frame2_);
    layout->addStretch(1);

    for (Rt* conto : {conto_, cassa, ricavi_, transitorio_}) {
        // `conto` is captured by value: the loop variable is gone when the click arrives, and each
        // field must pass itself to the chart of accounts.
        connect(conto, &Rt::BinocoloClick, this, [this, conto] { shell::FATT::ApreVisPdc(ge_, conto, true); });
        connect(conto, &Rt::EventoLibero, this, [this](const QVariant& v) {
            shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("Conti"), v);
        });
    }
    connect(causale, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("Causali"), v);
    });
    connect(codIva_, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("CodiciIva"), v);
    });
    // Choosing a kind proposes its description only on a new record, so the description of a
    // stored register is not overwritten. Nothing is proposed while the window is opening.
    connect(tipo_, &Rt::Trovato, this, [this] {
        if (nuovoRecord() && !inApertura())
            if (auto* d = qobject_cast<IDati*>(campo(QStringLiteral("Descrizione"))))
                d->setValue(static_cast<RegoleRegistriIva&>(regole()).descrizioneTipo(tipo()));
        visibilita(true);
    });
    // Changing the VAT account of a register the journal already uses moves its invoices' VAT elsewhere.
    connect(conto_, &Rt::GotFocus, this, [this] {
        // Silent on a new record, during opening and while the account is still blank, since there
        // is nothing to move yet. The search in MOVIMENTI names no register, so this one's own
        // invoices are not looked for. It is only a notice: the field stays editable.
        if (nuovoRecord() || inApertura() || conto_->Value().toString().isEmpty())
            return;
        if (ge_.UltimoValore(*dbDitta(), QStringLiteral("MOVIMENTI"), QStringLiteral("NUMDOC")).toLongLong() != 0)
            platform::dialogs().message(
                QStringLiteral("ATTENZIONE : non si dovrebbe variare il conto se ci sono già fatture registrate!!!"));
    });
}

// The casts to `RegoleRegistriIva` in this class rely on this being the type created.
std::unique_ptr<windows::RegoleCodici> RegistriIva::creaRegole(Mdb& db) {
    return std::make_unique<RegoleRegistriIva>(ge_, db);
}

// Being unbound, the transit account is given its database path here, once the path is known.
void RegistriIva::dopoCaricamento(const QString& percorso) {
    transitorio_->setDatabaseName(percorso);
}

// Trimmed and in upper case, so that "08a " compares equal to the kind 08A in the tests on the
// code.
QString RegistriIva::tipo() const {
    return tipo_->Value().toString().trimmed().toUpper();
}

// `codIva_` lives inside `frame2_`, so it appears only when the box is shown too. With
// `anchecodIva` false its own visibility is left as the caller set it.
void RegistriIva::visibilita(bool anchecodIva) {
    const QString t = tipo();
    frame2_->setVisible(RegistroCorrispettivi(t));
    transitorio_->setVisible(t == ledger::kRegAutofatture);
    if (anchecodIva)
        codIva_->setVisible(t == ledger::kRegCorrispettivi || t == ledger::kRegCorrispettiviBis);
}

// For type 04 the transit account comes from the revenue account, for other kinds it starts blank;
// a blank one then falls back to the VAT account. With VAT account 200 and revenue account 500,
// type 04 shows 500; without a revenue account it shows 200.
void RegistriIva::mostraScheda() {
    if (tipo() == ledger::kRegAutofatture)
        transitorio_->setValue(ricavi_->Value());
    else
        transitorio_->setValue(QString());
    if (transitorio_->Value().toString().isEmpty())
        transitorio_->setValue(conto_->Value());
    // Undoes the hiding left by a kind chosen on an earlier record; `visibilita(false)` then
    // leaves the field alone.
    codIva_->setVisible(true);
    visibilita(false);
    // The kind of a register that other tables refer to stays as it is.
    tipo_->setEnabled(nuovoRecord() || !ge_.HaRighe(QStringLiteral("CONTABILITA"), QStringLiteral("RegistriIva"),
                                                    memorizzata().value(QStringLiteral("Cod"))));
}

windows::Scheda RegistriIva::digitata() const {
    // A type 04 register keeps its transit account where the invoice registration reads it.
    if (tipo() == ledger::kRegAutofatture)
        ricavi_->setValue(transitorio_->Value());
    // The base class collects the fields' values, so the copy into `ricavi_` has to come first.
    return FinestraArchivio::digitata();
}

// A blank code in `prima` means that the register has just been created, which the reminder's rule
// is told by its second argument. The reminder is shown before the base class does its own work
// after saving.
void RegistriIva::memorizzato(const windows::Scheda& prima, const windows::Scheda& salvata) {
    const QString promemoria = static_cast<RegoleRegistriIva&>(regole()).promemoria(
        salvata, prima.value(QStringLiteral("Cod")).toString().isEmpty());
    if (!promemoria.isEmpty())
        platform::dialogs().message(promemoria);
    FinestraArchivio::memorizzato(prima, salvata);
}

} // namespace vatregisters
