/*
 * A code field: a box for the code, a label for the description found with it, and buttons for the
 * look-up window and a free event. cerca looks the text up in the record source and sets stato_,
 * the description and the signal to match; accettaUscita then uses stato_ to decide whether the
 * focus may leave. The event filter on the box turns keys into look-up requests and focus changes
 * into GotFocus, LostFocus or a refused exit. Database, source expression and engine are made at
 * the first look-up and kept; cercato_ and haCercato_ tell whether the result still belongs to the
 * text shown.
 */
#include "OCX/Rt/Rt.h"

#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/SqlText.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/Rt/Interrogazione.h"
#include "OCX/common/Campi.h"
#include "OCX/common/Tipi.h"
#include "OCX/common/Uscita.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>

using namespace brelano;
using corvasto::quoteIdent;
using corvasto::unquote;

namespace {

const QString NonEsisteTesto = QStringLiteral("NON ESISTE");

// The table a record source reads, for the look-up window's caption.
QString tabellaDi(const QString& source) {
    if (!corvasto::isStatement(source))
        return unquote(source.trimmed());
    // Takes the first name that follows a FROM, whether quoted, bracketed or bare. A parenthesis
    // cannot start a name, so "SELECT * FROM (SELECT * FROM Codici)" gives Codici.
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+(\"[^\"]+\"|\\[[^\\]]+\\]|`[^`]+`|[^\\s,()]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(source);
    return m.hasMatch() ? unquote(m.captured(1)) : QString();
}

// Amounts get two decimals and dates the field's own date format. A null value gives an empty
// text, which richiesta relies on to tell that nothing was chosen.
QString comeTesto(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toItalian(2);
    if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
        return testoDaValore(tipo::Data, v);
    return v.toString();
}

// With an average character of 7 pixels, 10 characters give 78. Zero lifts both limits again,
// since setFixedWidth had set the minimum and the maximum.
void larghezza(QWidget* w, int caratteri) {
    if (caratteri > 0) {
        w->setFixedWidth(w->fontMetrics().averageCharWidth() * caratteri + 8);
    } else {
        w->setMinimumWidth(0);
        w->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

} // namespace

Rt::Rt(QWidget* parent, const QString& name)
    : QWidget(parent), caption_(new QLabel(this)), code_(new QLineEdit(this)), binocolo_(new QToolButton(this)),
      libero_(new QToolButton(this)), descr_(new QLabel(this)) {
    if (!name.isEmpty())
        setObjectName(name);
    caption_->setObjectName(QStringLiteral("Label1"));
    code_->setObjectName(QStringLiteral("Text1"));
    binocolo_->setObjectName(QStringLiteral("Binocolo"));
    libero_->setObjectName(QStringLiteral("Libero"));
    descr_->setObjectName(QStringLiteral("Descrizione"));
    binocolo_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    libero_->setText(QStringLiteral("..."));
    libero_->hide();
    // The buttons act on the field without taking its focus, so that pressing them is no exit.
    binocolo_->setFocusPolicy(Qt::NoFocus);
    libero_->setFocusPolicy(Qt::NoFocus);
    descr_->setTextFormat(Qt::PlainText);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(caption_);
    layout->addWidget(code_);
    layout->addWidget(binocolo_);
    layout->addWidget(libero_);
    layout->addWidget(descr_, 1);
    setFocusPolicy(Qt::StrongFocus); // its place in the window's tab order is the code box's
    setFocusProxy(code_);
    // Lets eventFilter see the box's keys and focus changes before the box does.
    code_->installEventFilter(this);

    // textEdited comes only from the user's editing, so the setText inside does not call this
    // again. That setText also sends the cursor to the end, hence the saved position: a letter
    // typed in the middle of a code would otherwise throw the cursor out of place.
    connect(code_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (maiuscolo_ && t != t.toUpper()) {
            const int pos = code_->cursorPosition();
            code_->setText(t.toUpper());
            code_->setCursorPosition(pos);
        }
    });
    // Unlike textEdited, this fires for setText as well, so with immediata_ a value loaded by
    // setValue is looked up too.
    connect(code_, &QLineEdit::textChanged, this, [this] {
        if (immediata_)
            cerca();
    });
    connect(binocolo_, &QToolButton::clicked, this, [this] { richiesta(false); });
    connect(libero_, &QToolButton::clicked, this, [this] { emit EventoLibero(Value(), eventoLibero_); });
}

Rt::~Rt() {
    chiudi();
}

void Rt::chiudiRs() {
    if (rs_) {
        rs_->mClose();
        rs_.reset();
    }
}

// da_ goes with the database because sorgente worked it out from that database's tables and
// queries. engine_ stays for the next opening.
void Rt::chiudi() {
    chiudiRs();
    da_.clear();
    if (db_) {
        db_->mClose();
        db_.reset();
    }
}

// A text type gives the box's content untouched, blanks included; the other types convert it, so
// callers that must tell a bad number from 0 ask leggibile first.
QVariant Rt::Value() const {
    if (isTesto(tipo_))
        return code_->text();
    return valoreDaTesto(tipo_, code_->text());
}

void Rt::setValue(const QVariant& v) {
    code_->setText(isTesto(tipo_) ? (v.isNull() ? QString() : v.toString()) : testoDaValore(tipo_, v));
}

void Rt::setDatabaseName(const QString& path) {
    // The same path again keeps the open database, and also a failure already noted in guasto_.
    if (path == databaseName_)
        return;
    chiudi();
    databaseName_ = path;
    guasto_ = false;
}

void Rt::setRecordSource(const QString& source, const QVariantList& parametri) {
    recordSource_ = source;
    parametri_ = parametri;
    // Only the derived expression is dropped; the database stays open and the next look-up works
    // the expression out again. Clearing guasto_ lets that look-up run after an earlier error.
    da_.clear();
    guasto_ = false;
}

QString Rt::Caption() const {
    return caption_->text();
}

void Rt::setCaption(const QString& c) {
    caption_->setText(c);
}

void Rt::setGeneraEventoLibero(const QString& s) {
    eventoLibero_ = s;
    libero_->setToolTip(s);
    libero_->setVisible(!s.isEmpty());
}

void Rt::setLunCod(int n) {
    lunCod_ = std::max(0, n);
    if (lunCod_ == 0) {
        larghezza(code_, 0);
        return;
    }
    // Room for as many digits as the code takes, inside the box's frame and margins: an average character is
    // narrower than a digit, so "20.040" in six of them showed cut.
    const QMargins m = code_->textMargins();
    // The frame is counted on both sides. For a length of 6 the text part is the width of
    // "000000".
    const int cornice = 2 * code_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, code_);
    code_->setFixedWidth(code_->fontMetrics().horizontalAdvance(QString(lunCod_, QLatin1Char('0'))) + m.left() +
                         m.right() + cornice + 8);
}

void Rt::setLunDescr(int n) {
    lunDescr_ = std::max(0, n);
    larghezza(descr_, lunDescr_);
}

void Rt::setLunLabel(int n) {
    lunLabel_ = std::max(0, n);
    larghezza(caption_, lunLabel_);
}

QString Rt::campo() const {
    return nomeCampo_.isEmpty() ? objectName() : nomeCampo_;
}

void Rt::Dato(mRecordSet& rs, const QString& databaseName) {
    if (nomeCampo_.isEmpty())
        nomeCampo_ = objectName();
    const QVariant v = rs.mFields().Item(nomeCampo_).Value();
    // A database name set on the field itself wins over the holder's. It has to be in place before
    // setValue, whose text change may start a look-up at once.
    if (databaseName_.isEmpty())
        setDatabaseName(databaseName);
    setValue(v);
}

// The copy is hidden and belongs to the same parent widget; it opens its own database when it
// first looks something up. The source is set here together with its bound values.
Rt* Rt::clona(const QString& name) const {
    auto* e = new Rt(parentWidget(), name);
    copiaProprieta(*this, *e);
    e->setRecordSource(recordSource_, parametri_);
    e->hide();
    return e;
}

void Rt::SetFocus() {
    code_->setFocus(Qt::OtherFocusReason);
}

// Needs rs_ open on the row found. Columns holding "Iva" and "22%" give "Iva 22%"; a name the row
// lacks is skipped, and the same name given twice is shown once.
QString Rt::descrizioneTrovata() {
    QStringList parti;
    auto& fields = rs_->mFields();
    QStringList nomi{descr1_};
    if (descr2_.compare(descr1_, Qt::CaseInsensitive) != 0)
        nomi << descr2_;
    for (const QString& nome : nomi)
        if (!nome.isEmpty() && fields.indexOf(nome) >= 0)
            parti << comeTesto(fields.Item(nome).Value());
    return parti.join(QLatin1Char(' '));
}

// Looks up the present text and leaves one of four states: Vuoto, NonCercato, Trovato or
// NonEsiste. The text is noted first so that leaving the field does not repeat the search; the
// paths that could not search clear haCercato_ again, so the next exit tries once more.
void Rt::cerca() {
    const QString testo = code_->text();
    cercato_ = testo;
    haCercato_ = true;
    chiudiRs();
    descr_->clear();
    if (testo.isEmpty()) {
        stato_ = Stato::Vuoto;
        return;
    }
    // An apostrophe is refused on leaving; till then the code is not looked up.
    if (guasto_ || databaseName_.isEmpty() || recordSource_.trimmed().isEmpty() || testo.contains(QLatin1Char('\''))) {
        stato_ = Stato::NonCercato;
        haCercato_ = false;
        return;
    }
    // A numeric code that is no number would read as 0 and find the row of code 0.
    if (!leggibile(tipo_, testo)) {
        stato_ = Stato::NonEsiste;
        descr_->setText(NonEsisteTesto);
        emit NonEsiste(Value());
        return;
    }
    // The source's own values go first because its placeholders stand in the subquery, ahead of
    // the code's. A source ending in "WHERE Anno = ?" with 2026, searched for code 22, binds 2026
    // and then 22.
    QVariantList params = parametri_;
    params << Value();
    try {
        if (!engine_)
            engine_ = std::make_unique<MEngine>();
        if (!db_)
            db_ = engine_->OpenDatabase(databaseName_);
        if (da_.isEmpty())
            da_ = sorgente();
        rs_ = db_->OpenRecordSet(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(da_, quoteIdent(campoRicerca_)),
                                 params, true);
    } catch (const corvasto::DbError&) {
        // The engine's triage has shown the error already; the code stays not looked up.
        guasto_ = true;
        // With guasto_ set, later look-ups stop early until another database or source is set;
        // otherwise an immediate search would show the same error at every key.
        stato_ = Stato::NonCercato;
        haCercato_ = false;
        return;
    }
    if (!rs_->Eof()) {
        stato_ = Stato::Trovato;
        descr_->setText(descrizioneTrovata());
        emit Trovato(Value());
    } else {
        stato_ = Stato::NonEsiste;
        descr_->setText(NonEsisteTesto);
        emit NonEsiste(Value());
    }
}

// Gives what can follow FROM in the look-up: a quoted name, or a statement in parentheses. Needs
// db_ open, as a bare name is checked against the database's catalogue.
QString Rt::sorgente() {
    QString s = recordSource_.trimmed();
    // A semicolon would end the statement inside the parentheses.
    while (s.endsWith(QLatin1Char(';')))
        s.chop(1);
    if (corvasto::isStatement(s))
        return QStringLiteral("(") + s + QStringLiteral(")");
    // A table or view is read directly; a stored query of the database's own list by its statement.
    const QString nome = unquote(s);
    // Both sides are lowered, so the name matches in any case of its ASCII letters.
    auto tabella = db_->OpenRecordSet(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type IN ('table', 'view') "
                                                     "AND lower(name) = lower(?)")
                                          .arg(quoteIdent(db_->schema())),
                                      {nome}, true);
    const bool diretta = !tabella->Eof();
    tabella->mClose();
    if (diretta)
        return quoteIdent(nome);
    return QStringLiteral("(") + db_->QueryDefsSql(nome) + QStringLiteral(")");
}

void Rt::Binocolo() {
    richiesta(false);
}

// `filtra` is true for Return and false for the binoculars, F4 and Alt+Down.
void Rt::richiesta(bool filtra) {
    if (!isEnabled())
        return;
    // With eventoBinocolo_ set, whoever listens to BinocoloClick takes over, and neither the text
    // check nor the window below is reached.
    if (eventoBinocolo_) {
        emit BinocoloClick(filtra);
        return;
    }
    // A look-up for a number or a date opened on other text would only search that text in vain: the user is told
    // what the field takes, in its own name, and the text stays to be corrected.
    if (const QString testo = code_->text().trimmed();
        !testo.isEmpty() && !isTesto(tipo_) && !leggibile(tipo_, testo)) {
        const QString nome = Caption().trimmed().isEmpty() ? objectName() : Caption().trimmed();
        platform::dialogs().message(nome + QStringLiteral(": \"") + testo + QStringLiteral("\" non è ") +
                                    (isData(tipo_) ? QStringLiteral("una data valida") : QStringLiteral("un numero")));
        code_->setFocus(Qt::OtherFocusReason);
        code_->selectAll();
        return;
    }
    RichiestaRicerca r;
    // Named as the field the user is in: a table or view name ("ZOrdinicliInVita") is the program's, not the user's.
    QString nome = Caption().trimmed();
    // A label "Cliente:" gives the caption "Interrogazione Cliente".
    while (nome.endsWith(u':'))
        nome.chop(1);
    r.caption =
        QStringLiteral("Interrogazione ") + (nome.trimmed().isEmpty() ? tabellaDi(recordSource_) : nome.trimmed());
    r.DataOra = dataOra_;
    r.CampoRitorno = campoRicerca_;
    r.DatabaseName = databaseName_;
    r.RecordSource = recordSource_;
    r.parametri = parametri_;
    r.Formattazione = false;
    r.CampoIngresso = campoIngresso_;
    r.AdattaColonne = adattaColonne_;
    r.testo1 = code_->text();
    // Only Return on a code known not to exist asks for a filtered list.
    if (filtra && stato_ == Stato::NonEsiste)
        r.testo2 = code_->text();
    const std::optional<QVariant> risposta = apriFinestraRicerca(r, this);
    if (!risposta)
        return;
    const QVariant& scelto = *risposta;
    // A window closed without a choice leaves the typed code as it was.
    if (!scelto.isNull() && scelto.isValid() && !comeTesto(scelto).isEmpty())
        setValue(scelto);
    code_->setFocus(Qt::OtherFocusReason);
}

// A found state counts only for the text it was found with: any further typing makes this false
// until the next search. Surrounding blanks are ignored, and so is letter case when the field
// works in capitals.
bool Rt::CodiceTrovato() const {
    const QString testo = code_->text().trimmed();
    return stato_ == Stato::Trovato && haCercato_ &&
           cercato_.trimmed().compare(testo, maiuscolo_ ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

bool Rt::accettaUscita() {
    // Done before the comparison with cercato_, which is exact, so that the capitals are what gets
    // looked up.
    if (maiuscolo_ && code_->text() != code_->text().toUpper())
        code_->setText(code_->text().toUpper());
    const QString testo = code_->text();
    if (testo.contains(QLatin1Char('\''))) {
        platform::dialogs().message(QStringLiteral("Carattere non ammesso"));
        return false;
    }
    if (!haCercato_ || cercato_ != testo)
        cerca();
    // A box with only blanks counts as empty, whatever the search said.
    if (testo.trimmed().isEmpty())
        return !obbligatorio_;
    // An unknown code may pass only with esciAnche_ on and the field not mandatory.
    if (stato_ == Stato::NonEsiste)
        return esciAnche_ && !obbligatorio_;
    // Also reached when the look-up could not run, so a missing source or a database error does
    // not hold the user in the field.
    return true;
}

bool Rt::eventFilter(QObject* watched, QEvent* event) {
    if (watched != code_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Trimmed first, so that the request and its filter work on the bare code. Returning
            // true keeps the key from the box and the window.
            code_->setText(code_->text().trimmed());
            richiesta(true);
            return true;
        }
        if ((k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier)) || k->key() == Qt::Key_F4) {
            richiesta(false);
            return true;
        }
        break;
    }
    case QEvent::FocusIn: {
        auto* f = static_cast<QFocusEvent*>(event);
        // Coming back from another window or a popup is no entry into the field.
        const bool ritorno =
            inPausa_ && (f->reason() == Qt::ActiveWindowFocusReason || f->reason() == Qt::PopupFocusReason);
        inPausa_ = false;
        // The focus handed back after a refused exit is no new entry either, so GotFocus is not
        // emitted again.
        if (fuocoInRipresa() || ritorno)
            break;
        emit GotFocus();
        // The text may have been set by the program since the last search; the description is
        // brought up to date.
        if (haCercato_ && cercato_ != code_->text())
            cerca();
        break;
    }
    case QEvent::FocusOut: {
        auto* f = static_cast<QFocusEvent*>(event);
        // Remembered for the next FocusIn, which needs to know that the focus went to another
        // window or a popup.
        inPausa_ = f->reason() == Qt::ActiveWindowFocusReason || f->reason() == Qt::PopupFocusReason;
        if (!lasciato(code_, f))
            break;
        // LostFocus is emitted only for an accepted exit; a refused one takes the focus back
        // instead.
        if (!accettaUscita()) {
            riprendeFuoco(code_);
            break;
        }
        emit LostFocus();
        break;
    }
    default:
        break;
    }
    // The base class gets the focus events too, whatever was decided above, so the box still
    // handles its cursor and selection.
    return QWidget::eventFilter(watched, event);
}
