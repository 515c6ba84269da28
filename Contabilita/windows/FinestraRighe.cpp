/*
 * Runs a record window whose rows are edited one at a time: it moves values between bound fields
 * and a rows::Modello, and refills a scratch table that feeds the rows grid. The window makes its
 * controls and bindings first, Form_Load then opens the databases, and the model is supplied last.
 * Actions that leave an open row pass through proseguoSenzaRiga, then the header is read into the
 * model where it matters, and the model accepts or refuses. Refusals are shown with the record
 * left open. The caricando_ flag, shared by the loading methods and the "is it open" tests, stops
 * field changes made while loading from counting as input.
 */
#include "Contabilita/windows/FinestraRighe.h"

#include "Contabilita/rows/ModelloRighe.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/windows/EditorRiga.h"
#include "Contabilita/windows/FuocoRipreso.h"
#include "Contabilita/windows/TastiRiga.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

namespace windows {

namespace {

// Returns the first binding of the column, or null when no field is bound to it. A null is an
// ordinary result: mostraRighe looks up every grid column this way, including ones such as a row
// number that may have no field.
template <class Campi> QWidget* cerca(const Campi& campi, const QString& colonna) {
    for (const auto& c : campi)
        if (c.colonna == colonna)
            return c.campo;
    return nullptr;
}

// What the fields hold, by column, leaving out those only shown.
template <class Campi> QVariantMap valoriScritti(const Campi& campi) {
    // Keyed by column, so if two written fields share a column the one bound later supplies the
    // value.
    QVariantMap valori;
    for (const auto& c : campi)
        if (!c.soloMostrato)
            valori.insert(c.colonna, shell::valoreCampo(c.campo));
    return valori;
}

// True only for a variant typed as a date that holds no valid one. QVariant(QDate()) counts as
// empty, while a plain QVariant() or an empty string does not and passes through unchanged.
bool dataVuota(const QVariant& v) {
    return v.typeId() == QMetaType::QDate && !v.toDate().isValid();
}

} // namespace

// The two buttons come from the base and already exist here. The deletion question starts as the
// one for documents, and setDomandaElimina replaces it for other kinds of record.
FinestraRighe::FinestraRighe(Globale& ge, int diritti, QWidget* parent)
    : FinestraScheda(ge, diritti, parent), domandaElimina_(rows::kDomandaEliminaDocumento) {
    connect(pulsanteConferma(), &QPushButton::clicked, this, &FinestraRighe::Conferma_Click);
    connect(pulsanteElimina(), &QPushButton::clicked, this, &FinestraRighe::Elimina_Click);
}

// Defined here because the header only forward-declares Mdb, Modello and EditorRiga, and the
// unique_ptr members need the complete types to delete them.
FinestraRighe::~FinestraRighe() = default;

// Only stores the settings; Form_Load acts on them, so this has to be called before it. The table
// name and column definitions are later pasted into SQL text, since identifiers cannot be bound as
// parameters, and must therefore be fixed names from the code.
void FinestraRighe::impostaGrigliaRighe(const QString& tabella, const QString& sql, std::vector<ColonnaGriglia> colonne,
                                        const QString& struttura) {
    tabellaRighe_ = tabella;
    sqlRighe_ = sql;
    strutturaRighe_ = struttura;
    colonneRighe_ = std::move(colonne);
}

// ---- the editor's controls

QPushButton* FinestraRighe::creaNuovaRiga(QWidget* parent) {
    // The object name matters: chiudeRiga and the Escape handling find this button by it to give
    // it the focus, so the window must create it if rows can be closed.
    auto* b = shell::nuovoPulsante(parent, QStringLiteral("PNuovaRiga"), QStringLiteral("Nuova Riga"));
    connect(b, &QPushButton::clicked, this, &FinestraRighe::PNuovaRiga_Click);
    return b;
}

Grid* FinestraRighe::creaGrigliaRighe(QWidget* parent) {
    grigliaRighe_ = new Grid(parent, QStringLiteral("GrigliaRighe"));
    grigliaRighe_->setRicerca(false);
    grigliaRighe_->setFormattazione(false);
    grigliaRighe_->setLunMemo(40);
    grigliaRighe_->setAdattaColonne(true);
    // The grid is searched by position but answers with the row's number. mostraRighe passes a
    // position to SettaText1, while a double click delivers num, which modificaRiga expects, so
    // the window's SQL must supply both columns.
    grigliaRighe_->setCampoIngresso(QStringLiteral("posi"));
    grigliaRighe_->setCampoRitorno(QStringLiteral("num"));
    connect(grigliaRighe_, &Grid::Trovato, this, [this](const QVariant& v) { GrigliaRighe_Trovato(v); });
    return grigliaRighe_;
}

Rt* FinestraRighe::creaCodiceProdotto(QWidget* parent, const QString& caption, bool libero) {
    auto* codice = shell::nuovaRicerca(parent, QStringLiteral("CodiceRiga"), caption, QStringLiteral("zcodiciriga"),
                                       {.descr1 = QString(),
                                        .lunCod = 11,
                                        .eventoLibero = QStringLiteral("archivio prodotti"),
                                        .eventoBinocolo = true});
    if (libero)
        codice->setEsciAncheSeNonEsiste(true);
    connect(codice, &Rt::BinocoloClick, this,
            [this, codice](bool filtra) { shell::FATT::ApreVisCodiciRiga(ge_, codice, filtra); });
    connect(codice, &Rt::EventoLibero, this, [this](const QVariant& v) {
        shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge_, QStringLiteral("CodiciRiga"), v);
    });
    return codice;
}

// Static, so it keeps nothing in the window: the caller holds the grid through the reference and
// passes it back to mostraTotali.
QGroupBox* FinestraRighe::creaFrameTotali(QWidget* parent, const QString& captionTotale, Grid*& griglia) {
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(QStringLiteral("FrameTotali"));
    auto* lt = new QHBoxLayout(frame);
    griglia = new Grid(frame, QStringLiteral("GrigliaTotali"));
    griglia->setRicerca(false);
    griglia->setCampoIngresso(QStringLiteral("CodIva"));
    griglia->setCampoRitorno(QStringLiteral("CodIva"));
    griglia->setAdattaColonne(true);
    // Off the Tab path: neither the grid nor the view inside it takes the focus.
    griglia->setFocusPolicy(Qt::NoFocus);
    griglia->Gr()->setFocusPolicy(Qt::NoFocus);
    griglia->setMaximumHeight(110);
    lt->addWidget(griglia, 1);
    auto* totali = new QVBoxLayout;
    // These object names are the keys mostraCampiTotali uses to find the fields again; the two
    // lists have to stay the same.
    for (const auto& [nome, caption] : {std::pair{QStringLiteral("TotImponibile"), QStringLiteral("Imponibile")},
                                        std::pair{QStringLiteral("TotIva"), QStringLiteral("Iva")},
                                        std::pair{QStringLiteral("TotFat"), captionTotale}}) {
        auto* f = shell::nuovoCampo(frame, nome, caption, 2);
        f->setEnabled(false);
        totali->addWidget(f);
    }
    lt->addLayout(totali);
    return frame;
}

// Form_Load creates just the rows table, so the window must have made the totals table itself
// before the first mostraTotali.
void FinestraRighe::svuotaTotali(const QString& tabella) {
    dbLocale().Execute(QStringLiteral("DELETE FROM ") + tabella);
}

void FinestraRighe::aggiungeTotale(const QString& tabella, const QString& codIva, Money importo,
                                   std::optional<Money> perc) {
    // Only the table name is placed in the text; the values are bound. A missing rate is passed as
    // an empty variant, which keeps "no rate" distinct from a rate of 0.
    dbLocale().Execute(QStringLiteral("INSERT INTO %1 (CodIva, Importo, Perc) VALUES (?, ?, ?)").arg(tabella),
                       {codIva, QVariant::fromValue(importo), perc ? QVariant::fromValue(*perc) : QVariant()});
}

void FinestraRighe::mostraCampiTotali(Grid* griglia, Money imponibile, Money iva, Money totale) {
    // Comes after the inserts, because the grid reads the scratch table and would otherwise still
    // show the previous totals.
    griglia->Refresh(true);
    for (const auto& [nome, m] :
         {std::pair{"TotImponibile", imponibile}, std::pair{"TotIva", iva}, std::pair{"TotFat", totale}})
        findChild<IDati*>(QLatin1String(nome))->setValue(QVariant::fromValue(m));
}

QGroupBox* FinestraRighe::creaFrameRiga(QWidget* parent) {
    frameRiga_ = new QGroupBox(parent);
    frameRiga_->setObjectName(QStringLiteral("FrameRiga"));
    frameRiga_->hide();
    // The lambda reads campiRiga_ when it is called, so fields bound after the frame is made are
    // included. Fields only shown are left out of what the editor sees.
    editor_ = std::make_unique<EditorRiga>(ge_, frameRiga_, [this] { return QVariant(valoriScritti(campiRiga_)); });
    return frameRiga_;
}

// Call after creaFrameRiga, since the buttons are children of the frame. "ConfermaRiga" is also
// looked up by name when a stored row is opened.
std::pair<QPushButton*, QPushButton*> FinestraRighe::creaPulsantiRiga() {
    auto* conferma = shell::nuovoPulsante(frameRiga_, QStringLiteral("ConfermaRiga"), QStringLiteral("Conferma Riga"));
    auto* elimina = shell::nuovoPulsante(frameRiga_, QStringLiteral("EliminaRiga"), QStringLiteral("Elimina Riga"));
    connect(conferma, &QPushButton::clicked, this, &FinestraRighe::ConfermaRiga_Click);
    connect(elimina, &QPushButton::clicked, this, &FinestraRighe::EliminaRiga_Click);
    return {conferma, elimina};
}

// ---- fields

void FinestraRighe::campoTestata(const QString& colonna, QWidget* campo, bool soloMostrato) {
    // The binding holds a plain pointer and does not own the field, which must live as long as the
    // window uses the list.
    campiTestata_.push_back({colonna, campo, soloMostrato});
}

void FinestraRighe::campoRiga(const QString& colonna, QWidget* campo, bool soloMostrato) {
    campiRiga_.push_back({colonna, campo, soloMostrato});
}

IDati* FinestraRighe::nuovoCampoTestata(QWidget* dove, const QString& colonna, const QString& caption, int tipo,
                                        bool soloMostrato) {
    IDati* f = shell::nuovoCampo(dove, colonna, caption, tipo);
    campoTestata(colonna, f, soloMostrato);
    return f;
}

IDati* FinestraRighe::nuovoCampoRiga(QWidget* dove, const QString& colonna, const QString& caption, int tipo,
                                     bool soloMostrato) {
    IDati* f = shell::nuovoCampo(dove, colonna, caption, tipo);
    campoRiga(colonna, f, soloMostrato);
    return f;
}

QWidget* FinestraRighe::campoTestata(const QString& colonna) const {
    return cerca(campiTestata_, colonna);
}

QWidget* FinestraRighe::campoRiga(const QString& colonna) const {
    return cerca(campiRiga_, colonna);
}

QWidget* FinestraRighe::controllo(const QString& nome) const {
    return findChild<QWidget*>(nome);
}

// ---- the model and the fields

void FinestraRighe::impostaModello(std::unique_ptr<rows::Modello> modello) {
    modello_ = std::move(modello);
}

bool FinestraRighe::documentoAperto() const {
    // False during a load, so handlers set off by filling the fields behave as if nothing were
    // open.
    return modello_ && !caricando_ && modello_->aperto();
}

bool FinestraRighe::rigaAperta() const {
    return modello_ && !caricando_ && modello_->rigaInModifica();
}

void FinestraRighe::caricaTestata() {
    // The rollback restores the previous value on every way out, so nested loads do not clear the
    // flag too early.
    const QScopedValueRollback interno(caricando_, true);
    const QVariantMap valori = modello_->valoriTestata();
    // A column the model does not supply gives an empty variant, so the field does not keep the
    // previous record's value.
    for (const Campo& c : campiTestata_)
        shell::impostaValoreCampo(c.campo, valori.value(c.colonna));
}

void FinestraRighe::leggeTestata() {
    modello_->impostaTestata(valoriScritti(campiTestata_));
}

void FinestraRighe::caricaRiga() {
    const QScopedValueRollback interno(caricando_, true);
    const QVariantMap valori = modello_->valoriRigaAperta();
    for (const Campo& c : campiRiga_) {
        const QVariant v = valori.value(c.colonna);
        shell::impostaValoreCampo(c.campo, dataVuota(v) ? QVariant() : v); // no date: an empty field
    }
    // Still inside the rollback's scope: while this hook runs, rigaAperta() and documentoAperto()
    // answer false.
    rigaCaricata();
}

void FinestraRighe::leggeRiga() {
    modello_->impostaRigaAperta(valoriScritti(campiRiga_));
}

// Extends the base's snapshot with the model's rows and the state of the open row. With no open
// record the rows entry is present but empty.
QVariantMap FinestraRighe::impronta() const {
    QVariantMap valori = FinestraScheda::impronta();
    QVariantList righe;
    if (modello_ && modello_->aperto())
        for (const QVariantMap& riga : modello_->valoriRighe())
            righe << riga;
    valori.insert(QStringLiteral("righe"), righe);
    // A row being typed is a change even while the rows and the header are as they were.
    valori.insert(QStringLiteral("rigaToccata"), rigaToccata());
    return valori;
}

bool FinestraRighe::rigaToccata() const {
    // The editor exists only once the row frame has been made, hence the null test first. During a
    // load rigaAperta() is false, so nothing counts as touched.
    return editor_ && rigaAperta() && editor_->toccata();
}

// The hook runs before the editor takes note of the values, so whatever a window fills in there
// belongs to the opening state and not to the user's changes.
void FinestraRighe::rigaMostrata() {
    dopoAperturaRiga();
    editor_->annota();
}

// Rewrites the whole scratch table on each call instead of updating single rows. The model is the
// source; edits made directly in the table would be lost.
void FinestraRighe::mostraRighe(qint32 posi) {
    dbLocale_->Execute(QStringLiteral("DELETE FROM ") + tabellaRighe_);
    QStringList colonne;
    for (const ColonnaGriglia& c : colonneRighe_)
        colonne << c.colonna;
    // One placeholder per column: with num, Posi and DataConsPrev in Mie_R this gives "INSERT INTO
    // Mie_R (num, Posi, DataConsPrev) VALUES (?, ?, ?)". The values below follow the same order.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tabellaRighe_, colonne.join(QStringLiteral(", ")),
                                 QStringList(colonne.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    for (const QVariantMap& riga : modello_->valoriRighe()) {
        QVariantList valori;
        for (const ColonnaGriglia& c : colonneRighe_) {
            // Looked up by the row's field name, not the table's column: for {"DataConsPrev",
            // "DtCons"} the value under DtCons goes into DataConsPrev.
            const QVariant v = riga.value(c.valore);
            valori << (dataVuota(v) ? QVariant(Globale::Dt010180()) : v); // no date: the archive's empty date
        }
        dbLocale_->Execute(sql, valori);
    }
    std::vector<shell::ColonnaCampo> decimali;
    for (const ColonnaGriglia& c : colonneRighe_)
        decimali.emplace_back(c.colonna, campoRiga(c.valore));
    shell::decimaliDaiCampi(*grigliaRighe_, decimali);
    grigliaRighe_->Refresh(true);
    // Zero stands for "no row to go to", as after a deletion.
    if (posi != 0)
        grigliaRighe_->SettaText1(posi);
    righeMostrate();
}

// ---- rows

bool FinestraRighe::proseguoSenzaRiga() {
    // The record test comes first, so the editor is not consulted when there is nothing open. A
    // false result means the caller must stop without changing anything.
    if (!documentoAperto() || editor_->tiene())
        return false;
    editor_->chiude();
    // The open row is closed without being confirmed, so what was typed in it does not reach the
    // model's rows.
    if (modello_->rigaInModifica())
        modello_->chiudeRiga();
    return true;
}

void FinestraRighe::PNuovaRiga_Click() {
    if (!proseguoSenzaRiga())
        return;
    // Done before the row is opened, so the model works with the header as it now stands in the
    // fields.
    leggeTestata();
    // An Esito that holds a value is a refusal, and an empty one means success. The same reading
    // applies throughout this class.
    if (const quendal::Esito e = modello_->nuovaRiga()) {
        avvisa(e->messaggio);
        return;
    }
    caricaRiga();
    editor_->apre(true);
    if (campoNuovaRiga_)
        campoNuovaRiga_->setFocus();
    // Last, once fields and focus are settled, so the editor records the finished opening state.
    rigaMostrata();
}

// Receives the row's num from the grid. Same sequence as a new row, except that the editor is told
// the row is stored and the focus goes to the confirm button.
void FinestraRighe::GrigliaRighe_Trovato(const QVariant& num) {
    if (!proseguoSenzaRiga())
        return;
    leggeTestata();
    if (const quendal::Esito e = modello_->modificaRiga(num.toInt())) {
        avvisa(e->messaggio);
        return;
    }
    caricaRiga();
    editor_->apre(false);
    findChild<QPushButton*>(QStringLiteral("ConfermaRiga"))->setFocus();
    rigaMostrata();
    avvisa(modello_->avvisoRiga());
}

void FinestraRighe::ConfermaRiga_Click() {
    if (!rigaAperta())
        return;
    leggePerConferma();
    // Taken while the row is still open in the model, so that the refilled grid can be put back on
    // the same row.
    const qint32 posi = modello_->valoriRigaAperta().value(QStringLiteral("Posi")).toInt();
    if (const quendal::Esito esito = modello_->confermaRiga()) {
        // On a refusal the editor stays open: only the fields named by the model change, and they
        // already show the restored values when the notice appears.
        ripristina(campiRiga_, esito->ripristinare);
        avvisa(esito->messaggio);
        return;
    }
    editor_->chiude();
    mostraRighe(posi);
    chiudeRiga();
}

void FinestraRighe::EliminaRiga_Click() {
    if (!rigaAperta())
        return;
    avvisa(modello_->avvisoRiga());
    // A No returns before the model is asked, leaving the row open as it was.
    if (!vuoleEliminare(rows::kDomandaEliminaRiga))
        return;
    if (const quendal::Esito esito = modello_->eliminaRiga()) {
        avvisa(esito->messaggio);
        eliminazioneRigaRifiutata(esito->messaggio);
        return;
    }
    editor_->chiude();
    mostraRighe();
    chiudeRiga();
}

// Writes to every field bound to a named column, including those only shown; names with no field
// are ignored. It does not set caricando_, so handlers these writes trigger still see the row or
// record as open.
void FinestraRighe::ripristina(const std::vector<Campo>& campi, const QVariantMap& valori) {
    for (auto it = valori.cbegin(); it != valori.cend(); ++it)
        for (const Campo& c : campi)
            if (c.colonna == it.key())
                shell::impostaValoreCampo(c.campo, it.value());
}

void FinestraRighe::tastiRiga() {
    // eventFilter touches frameRiga_ only when this flag is set, so the frame must exist before
    // this is called.
    tastiRiga_ = true;
    filtraTastiRiga(frameRiga_, this);
}

bool FinestraRighe::eventFilter(QObject* watched, QEvent* event) {
    // isWidgetType() makes the cast valid, and isAncestorOf() is false for the frame itself, so
    // only widgets inside it qualify. For those, the result of tastoRiga is final: the base's
    // filter is not consulted even when it is false.
    if (tastiRiga_ && event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        frameRiga_->isAncestorOf(static_cast<QWidget*>(watched)))
        return tastoRiga(static_cast<QWidget*>(watched), static_cast<const QKeyEvent*>(event));
    return FinestraScheda::eventFilter(watched, event);
}

bool FinestraRighe::tastoRiga(QWidget* campo, const QKeyEvent* tasto) {
    // The namespace is needed because this member hides the free function of the same name. The
    // intatta test is true for any stored row, edited or not, and for a new row not yet touched; a
    // new row with changes gives false.
    return windows::tastoRiga(frameRiga_, campo, tasto,
                              {.aperta = [this] { return rigaAperta(); },
                               .conferma = [this] { ConfermaRiga_Click(); },
                               .nuova = [this] { PNuovaRiga_Click(); },
                               .intatta = [this] { return !editor_->nuova() || !editor_->toccata(); },
                               .lascia =
                                   [this] {
                                       // Drops the row in the model without reading the fields
                                       // back, so edits to a stored row are discarded.
                                       modello_->chiudeRiga();
                                       editor_->chiude();
                                       findChild<QPushButton*>(QStringLiteral("PNuovaRiga"))->setFocus();
                                   },
                               .elimina = [this] { EliminaRiga_Click(); }});
}

// Called after the editor is closed and the grid refilled, leaving the focus on "Nuova Riga" ready
// for the next row.
void FinestraRighe::chiudeRiga() {
    if (campoNuovaRiga_ && svuotaCampoNuovaRiga_)
        shell::impostaValoreCampo(campoNuovaRiga_, QString());
    findChild<QPushButton*>(QStringLiteral("PNuovaRiga"))->setFocus();
}

// ---- save and deletion

void FinestraRighe::Conferma_Click() {
    registraScheda();
}

bool FinestraRighe::registraScheda() {
    // Also false when no record is open, so a click on Conferma then does nothing.
    if (!proseguoSenzaRiga())
        return false;
    leggeTestata();
    quendal::Esito esito;
    {
        // The inner block ends the wait cursor before any notice is shown.
        platform::WaitCursor attesa;
        esito = modello_->registra();
    }
    if (esito) {
        ripristina(campiTestata_, esito->ripristinare);
        avvisa(esito->messaggio);
        registrazioneRifiutata();
        return false;
    }
    // Read before ChiudeSchedaDati closes the record; the number is still needed afterwards to
    // fill Rt1.
    const qint32 numero = modello_->numeroSalvato();
    dopoRegistrazione();
    ChiudeSchedaDati();
    shell::impostaValoreCampo(Rt1(), numero);
    findChild<QPushButton*>(QStringLiteral("Nuovo"))->setFocus();
    return true;
}

void FinestraRighe::Elimina_Click() {
    if (avvisoEliminazionePrima_) {
        // The notice is taken from the model before proseguoSenzaRiga has had a chance to check
        // it, so this path needs its own test for an open record.
        if (!documentoAperto())
            return;
        avvisa(modello_->avvisoEliminazione());
    }
    if (!proseguoSenzaRiga())
        return;
    if (!avvisoEliminazionePrima_)
        avvisa(modello_->avvisoEliminazione());
    if (!vuoleEliminare(domandaElimina_))
        return;
    // Header fields are not read back first, as a deletion has no use for unsaved changes. A
    // refusal has been shown by eseguito and the record stays open.
    if (!eseguito([&] { return modello_->elimina(); }))
        return;
    dopoEliminazione();
    shell::impostaValoreCampo(Rt1(), QVariant());
    ChiudeSchedaDati();
    findChild<QPushButton*>(QStringLiteral("Nuovo"))->setFocus();
}

// ---- the dialog service

bool FinestraRighe::chiede(const QString& domanda, bool siPredefinito) {
    const FuocoRipreso ripreso(this);
    // The index picks the default button: 0 for Yes, 1 for No. Any answer other than Yes counts as
    // a refusal.
    return platform::dialogs().message(domanda, ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None,
                                       siPredefinito ? 0 : 1) == platform::Answer::Yes;
}

void FinestraRighe::avvisa(const QString& testo) {
    // Lets callers pass the model's notices directly, since an empty text means there is nothing
    // to say.
    if (testo.isEmpty())
        return;
    const FuocoRipreso ripreso(this);
    platform::dialogs().message(testo, ge_.captionPrincipale());
}

bool FinestraRighe::eseguito(const std::function<quendal::Esito()>& opera) {
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        esito = opera();
    }
    if (esito)
        avvisa(esito->messaggio);
    // Inverts the Esito: true means the operation went through.
    return !esito;
}

// ---- load and unload

void FinestraRighe::Form_Load() {
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    // Reaches only the look-ups that exist now, so one created after Form_Load must be given its
    // database by the window.
    for (Rt* r : findChildren<Rt*>())
        r->setDatabaseName(percorso);
    dbDitta_ = ge_.E().OpenDatabase(percorso, &ge_);
    // The scratch file's name depends on objectName(), which must therefore be set before loading.
    percorsoLocale_ = ge_.NomeDbLocale(1, objectName());
    // Without column definitions the table is created through the company database, by path,
    // before the scratch database is opened below. With definitions it is made afterwards, through
    // the open connection.
    if (!tabellaRighe_.isEmpty() && strutturaRighe_.isEmpty())
        dbDitta_->CreaRs(percorsoLocale_, tabellaRighe_, QStringLiteral("NumDoc"));
    dbLocale_ = ge_.E().OpenDatabase(percorsoLocale_, &ge_);
    if (!strutturaRighe_.isEmpty()) {
        // A table left from an earlier session may have other columns, so it is dropped instead of
        // reused.
        dbLocale_->Execute(QStringLiteral("DROP TABLE IF EXISTS ") + tabellaRighe_);
        dbLocale_->Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(tabellaRighe_, strutturaRighe_));
    }
    if (grigliaRighe_) {
        grigliaRighe_->setDatabaseName(percorsoLocale_);
        grigliaRighe_->setRecordSource(sqlRighe_);
    }
}

void FinestraRighe::Form_Unload() {
    // Comes first because emptying the rows table and refreshing the grid need the scratch
    // database open.
    if (modello_)
        rilasciaScheda();
    for (Grid* g : findChildren<Grid*>())
        g->ChiudeDb();
    // The grids have let go of their databases by now, and the model goes before the connections
    // it may have been built on are closed.
    modello_.reset();
    if (dbLocale_)
        dbLocale_->mClose();
    if (dbDitta_)
        dbDitta_->mClose();
}

void FinestraRighe::rilasciaScheda() {
    if (modello_)
        modello_->pulisci();
    // Skipped when there is no scratch database or no rows table, so the record can be released in
    // a window that has not loaded them. The refresh follows the delete so that the grid shows the
    // empty table.
    if (dbLocale_ && !tabellaRighe_.isEmpty()) {
        dbLocale_->Execute(QStringLiteral("DELETE FROM ") + tabellaRighe_);
        grigliaRighe_->Refresh(true);
    }
    frameRiga_->hide();
}

} // namespace windows
