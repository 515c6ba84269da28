/*
 * Builds and runs two dialogs that turn barcode reads into document rows. In RigaDaBarcode an
 * Enter in the code field passes code, quantity and lot to LeggeBarcode, and the outcome decides
 * which fields are cleared and where the focus goes. DocumentoDaBarcode parses a whole file, then
 * writes its rows straight into the document; confirming just keeps them, while reject() takes
 * them back. That undo rests on segno_, the last row position on opening. Both load their settings
 * into imp_ on opening and refresh it from the widgets before a read or an import.
 */
#include "Contabilita/documents/FinestreBarcode.h"

#include "Contabilita/documents/Documento.h"
#include "Contabilita/shell/Impostazioni.h"
#include "Globale/Globale.h"
#include "platform/Dialogs.h"
#include "platform/RegularFile.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

namespace documents {

namespace {

const QString kConfig = QStringLiteral("config");

QPushButton* pulsante(QWidget* p, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, p);
    b->setObjectName(QLatin1String(nome));
    // Qt makes push buttons in a dialog auto-default, so without this an Enter typed in a line
    // edit could press one of them, for example start an import while the path is still being
    // typed.
    b->setAutoDefault(false);
    return b;
}

bool invio(QEvent* e) {
    // The type is tested before the cast, because the event filter sees events of many kinds and
    // the cast is valid for key events only.
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

// ---- the keyboard reader

RigaDaBarcode::RigaDaBarcode(Globale& ge, Documento& doc, QWidget* parent)
    : QDialog(parent), ge_(ge), doc_(doc), imp_(ImpostazioniBarcode::leggi(ge)), scarLotti_(ScaricaPerLotti(doc)),
      carLotti_(CaricaPerLotti(doc)) {
    setObjectName(QStringLiteral("RigaDaBarcode"));
    setWindowTitle(QStringLiteral("Inserimento righe da lettore codici a barre in emulazione tastiera"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Impostazioni"), this);
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(new QLabel(QStringLiteral("il codice a barre è stato inserito nel campo dell'archivio prodotti:")));
    optCod_ = new QRadioButton(QStringLiteral("Codice prodotto"), frame);
    optCod_->setObjectName(QStringLiteral("OptCod"));
    optBarcode_ = new QRadioButton(QStringLiteral("Codice a barre"), frame);
    optBarcode_->setObjectName(QStringLiteral("OptBarcode"));
    lotti_ = new QCheckBox(QStringLiteral("scarico magazzino gestito a lotti"), frame);
    lotti_->setObjectName(QStringLiteral("RigaDaBarcodeLotti"));
    fl->addWidget(optCod_);
    fl->addWidget(optBarcode_);
    fl->addWidget(lotti_);
    layout->addWidget(frame);

    auto* campi = new QGridLayout;
    quantita_ = new QSpinBox(this);
    quantita_->setObjectName(QStringLiteral("BarCodeQuantita"));
    // Zero can be entered, but eventFilter turns it back into 1 when the focus enters the barcode
    // field.
    quantita_->setRange(0, 999999);
    lotto_ = new QLineEdit(this);
    lotto_->setObjectName(QStringLiteral("Lotto"));
    lotto_->setMaxLength(20);
    barcode_ = new QLineEdit(this);
    barcode_->setObjectName(QStringLiteral("BarcodeX"));
    descr_ = new QLabel(this);
    descr_->setObjectName(QStringLiteral("BarCodeDescr"));
    auto* lLotto = new QLabel(QStringLiteral("Lotto n."), this);
    campi->addWidget(new QLabel(QStringLiteral("Quantità"), this), 0, 0);
    campi->addWidget(quantita_, 0, 1);
    campi->addWidget(lLotto, 1, 0);
    campi->addWidget(lotto_, 1, 1);
    campi->addWidget(new QLabel(QStringLiteral("Barcode"), this), 2, 0);
    campi->addWidget(barcode_, 2, 1);
    campi->addWidget(descr_, 3, 0, 1, 2);
    layout->addLayout(campi);

    // Init
    (imp_.perBarcode ? optBarcode_ : optCod_)->setChecked(true);
    // setChecked does not emit clicked, so loading the saved choice never runs salvaLotti and
    // writes nothing back.
    lotti_->setChecked(imp_.righeConLotti);
    lotto_->setEnabled(imp_.righeConLotti);
    // The lot fields appear only when one of the two lot flags taken from the document is set. The
    // saved tick can still be on behind the hidden box, which is why conLotti() tests the flags
    // too.
    const bool lottiVisibili = scarLotti_ || carLotti_;
    lotto_->setVisible(lottiVisibili);
    lLotto->setVisible(lottiVisibili);
    lotti_->setVisible(lottiVisibili);
    quantita_->setValue(1);
    // Tab starts from the field that gets the focus below: with lots it runs lot, barcode,
    // quantity; without them barcode, quantity, lot.
    if (conLotti()) {
        setTabOrder(lotto_, barcode_);
        setTabOrder(barcode_, quantita_);
    } else {
        setTabOrder(barcode_, quantita_);
        setTabOrder(quantita_, lotto_);
    }

    for (QWidget* w : {static_cast<QWidget*>(barcode_), static_cast<QWidget*>(quantita_), static_cast<QWidget*>(lotto_),
                       static_cast<QWidget*>(optCod_), static_cast<QWidget*>(optBarcode_)})
        w->installEventFilter(this);
    connect(lotti_, &QCheckBox::clicked, this, [this] { salvaLotti(); });
    (conLotti() ? lotto_ : barcode_)->setFocus();
}

bool RigaDaBarcode::conLotti() const {
    // Uses the stored flags and not the visibility of the box, since the constructor calls this
    // before the dialog is shown, when isVisible() is still false.
    return lotti_->isChecked() && (scarLotti_ || carLotti_);
}

bool RigaDaBarcode::eventFilter(QObject* o, QEvent* e) {
    // Coming back to the code field starts a new read: a quantity of 0 becomes 1 and the last
    // description goes. After a written row without lots the focus is normally here already, so no
    // FocusIn follows and the description stays readable.
    if (o == barcode_ && e->type() == QEvent::FocusIn) {
        if (quantita_->value() == 0)
            quantita_->setValue(1);
        descr_->clear();
    }
    // Saved when either button loses the focus, so passing from one to the other already writes
    // the setting.
    if ((o == optCod_ || o == optBarcode_) && e->type() == QEvent::FocusOut)
        salvaCampo();
    // Enter moves between the fields and never reaches QDialog from them, because true stops the
    // key here. Only the barcode field triggers a read; the quantity leads to the lot when lots
    // are in use, otherwise to the barcode, and the lot leads to the barcode.
    if (invio(e)) {
        if (o == barcode_) {
            BarcodeX_Invio();
            return true;
        }
        if (o == quantita_) {
            (lotti_->isChecked() && lotto_->isVisible() ? static_cast<QWidget*>(lotto_) : barcode_)->setFocus();
            return true;
        }
        if (o == lotto_) {
            barcode_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// BarcodeX_Invio looks at the buttons again, so a read does not depend on this having run first.
void RigaDaBarcode::salvaCampo() {
    imp_.perBarcode = optBarcode_->isChecked();
    shell::ScriveImpostazione(ge_, kConfig, QStringLiteral("CampoBarcode"),
                              imp_.perBarcode ? QStringLiteral("BARCODE") : QStringLiteral("COD"));
}

void RigaDaBarcode::salvaLotti() {
    imp_.righeConLotti = lotti_->isChecked();
    shell::ScriveImpostazione(ge_, kConfig, QStringLiteral("RigaDaBarcodeLotti"),
                              imp_.righeConLotti ? QStringLiteral("1") : QStringLiteral("0"));
    lotto_->setEnabled(imp_.righeConLotti);
    // A disabled field would still hand its text to LeggeBarcode, so the lot is emptied when lots
    // are switched off.
    if (!imp_.righeConLotti)
        lotto_->clear();
}

void RigaDaBarcode::BarcodeX_Invio() {
    // The screen wins over the saved settings. righeConLotti takes conLotti() and not the bare
    // tick, so a tick saved earlier has no effect on a document without lots.
    imp_.perBarcode = optBarcode_->isChecked();
    imp_.righeConLotti = conLotti();
    Lettura l;
    {
        // The wait cursor lives only in this block, so it is gone before the fields are updated.
        platform::WaitCursor attesa;
        l = LeggeBarcode(doc_, imp_, barcode_->text(), Money::fromUnits(quantita_->value()), lotto_->text());
    }
    // The field now shows the text LeggeBarcode returned, not the raw input. On Vuota that is the
    // only change: description, quantity, lot and focus stay as they were.
    barcode_->setText(l.letto);
    if (l.esito == Lettura::Vuota)
        return;
    descr_->setText(l.descrizione);
    // A written row resets code, lot and quantity, so 5 pieces of one product do not carry over to
    // the next. RigaErrata leaves the input in place under its description. Any other outcome
    // clears code and lot but keeps the quantity: with 5 entered, the next code is read with 5
    // again.
    switch (l.esito) {
    case Lettura::Scritta:
        barcode_->clear();
        quantita_->setValue(1);
        lotto_->clear();
        (conLotti() ? lotto_ : barcode_)->setFocus();
        break;
    case Lettura::RigaErrata:
        break;
    default:
        lotto_->clear();
        barcode_->clear();
        break;
    }
}

// ---- the terminal file

DocumentoDaBarcode::DocumentoDaBarcode(Globale& ge, Documento& doc, QWidget* parent)
    : QDialog(parent), ge_(ge), doc_(doc), imp_(ImpostazioniBarcode::leggi(ge)), segno_(UltimaPosizione(doc)) {
    // segno_ is already set by the initialiser list, before this window can add rows. If the last
    // position is 5 on opening, rows with Posi above 5 count as imported.
    setObjectName(QStringLiteral("DocumentoDaBarcode"));
    setWindowTitle(QStringLiteral("Importazione dati da lettore portatile di codici a barre"));
    auto* layout = new QVBoxLayout(this);
    auto* frame =
        new QGroupBox(QStringLiteral("         selezionare il file > premere importa > premere conferma"), this);
    auto* fl = new QGridLayout(frame);
    file_ = new QLineEdit(frame);
    file_->setObjectName(QStringLiteral("FileBarcode"));
    fl->addWidget(new QLabel(QStringLiteral("file"), frame), 0, 0);
    fl->addWidget(file_, 0, 1);
    auto* sfoglia = pulsante(frame, "sfoglia1", QStringLiteral("Sfoglia"));
    auto* apri = pulsante(frame, "ApriBloccoNote", QStringLiteral("apri il file"));
    auto* importa = pulsante(frame, "ImportaFile", QStringLiteral("Importa file"));
    fl->addWidget(sfoglia, 0, 2);
    fl->addWidget(apri, 0, 3);
    fl->addWidget(importa, 1, 1);
    fl->addWidget(new QLabel(QStringLiteral("anteprima righe importate"), frame), 2, 0, 1, 2);
    righe_ = new QListWidget(frame);
    righe_->setObjectName(QStringLiteral("GrigliaRighe"));
    fl->addWidget(righe_, 3, 0, 1, 4);
    fl->addWidget(new QLabel(QStringLiteral("doppio click sulla griglia per eliminare singole righe importate"), frame),
                  4, 0, 1, 4);
    auto* elimina = pulsante(frame, "Command4", QStringLiteral("Elimina tutte le righe importate dal file"));
    conferma_ = pulsante(frame, "Conferma", QStringLiteral("Conferma"));
    fl->addWidget(elimina, 5, 0, 1, 2);
    fl->addWidget(conferma_, 5, 3);
    layout->addWidget(frame);

    auto* imp = new QGroupBox(QStringLiteral("impostazioni per la lettura del file"), this);
    auto* il = new QGridLayout(imp);
    cartella_ = new QLineEdit(imp_.cartella, imp);
    cartella_->setObjectName(QStringLiteral("FileBarCodeCartella"));
    separatore_ = new QLineEdit(imp_.separatore, imp);
    separatore_->setObjectName(QStringLiteral("FileBarCodeSeparatore"));
    optCod_ = new QRadioButton(QStringLiteral("Codice prodotto"), imp);
    optBarcode_ = new QRadioButton(QStringLiteral("Codice a barre"), imp);
    scaricoLotti_ = new QCheckBox(QStringLiteral("scarico magazzino gestito a lotti"), imp);
    scaricoLotti_->setObjectName(QStringLiteral("ScaricoDaFileBarCodeLotti"));
    proponi_ = new QCheckBox(imp);
    proponi_->setObjectName(QStringLiteral("Check1"));
    auto* cartella = pulsante(imp, "Command1", QStringLiteral("sfoglia"));
    auto* salva = pulsante(imp, "Command3", QStringLiteral("salva impostazioni"));
    il->addWidget(new QLabel(QStringLiteral("cartella dove reperire il file"), imp), 0, 0);
    il->addWidget(cartella_, 0, 1);
    il->addWidget(cartella, 0, 2);
    il->addWidget(new QLabel(QStringLiteral("separatore nel file"), imp), 1, 0);
    il->addWidget(separatore_, 1, 1);
    il->addWidget(
        new QLabel(QStringLiteral("il codice a barre è stato inserito nel campo dell'archivio prodotti:"), imp), 2, 0,
        1, 3);
    il->addWidget(optCod_, 3, 0);
    il->addWidget(optBarcode_, 3, 1);
    il->addWidget(scaricoLotti_, 4, 0, 1, 2);
    il->addWidget(proponi_, 5, 0, 1, 3);
    il->addWidget(salva, 6, 2);
    layout->addWidget(imp);

    connect(file_, &QLineEdit::textChanged, this,
            [this](const QString& t) { proponi_->setText(QStringLiteral("proponi sempre il file ") + t); });
    file_->setText(imp_.file);
    // Set by hand as well, because setText emits no textChanged when the text stays the same: with
    // no saved file the box would have no caption. Its tick is derived, on exactly when a file
    // name was saved.
    proponi_->setText(QStringLiteral("proponi sempre il file ") + imp_.file);
    proponi_->setChecked(!imp_.file.isEmpty());
    (imp_.perBarcode ? optBarcode_ : optCod_)->setChecked(true);
    scaricoLotti_->setChecked(imp_.scaricoLotti);
    mostraRighe();

    connect(importa, &QPushButton::clicked, this, [this] { ImportaFile_Click(); });
    connect(elimina, &QPushButton::clicked, this, [this] { EliminaRigheImportate_Click(); });
    connect(conferma_, &QPushButton::clicked, this, [this] { Conferma_Click(); });
    connect(salva, &QPushButton::clicked, this, [this] { SalvaImpostazioni_Click(); });
    connect(sfoglia, &QPushButton::clicked, this, [this] { sfogliaFile(); });
    connect(cartella, &QPushButton::clicked, this, [this] { sfogliaCartella(); });
    // The file opens in the desktop's own viewer: no command line is built from the path.
    connect(apri, &QPushButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(file_->text())); });
    // The list shows all rows of the document, but only those past segno_ can be removed: with
    // segno_ at 5, activating position 4 does nothing and position 7 is taken out.
    connect(righe_, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) {
        // The number is copied out first, because mostraRighe() deletes the item. The loop must
        // also end right after togliRiga, which changes the rows being walked.
        const qint32 num = i->data(Qt::UserRole).toInt();
        for (const RigaDocumento& r : doc_.righe())
            if (r.Num == num && r.Posi > segno_) {
                doc_.togliRiga(num);
                mostraRighe();
                return;
            }
    });
}

void DocumentoDaBarcode::avvisa(const QString& testo) {
    if (!testo.isEmpty())
        platform::dialogs().message(testo, ge_.captionPrincipale());
}

void DocumentoDaBarcode::mostraRighe() {
    righe_->clear();
    for (const RigaDocumento& r : doc_.righe()) {
        // The list owns the item through the parent argument, and clear() deletes it. The three
        // texts go in with one arg() call, which replaces its markers in a single pass, so a
        // description containing %3 is left alone. Line breaks become spaces and 40 characters are
        // kept, to hold the row on one line.
        auto* i = new QListWidgetItem(
            QStringLiteral("%1  %2  %3  %4")
                .arg(r.Posi)
                .arg(r.CodiceRiga,
                     r.Descrizione.left(40).replace(QLatin1Char('\r'), u' ').replace(QLatin1Char('\n'), u' '),
                     r.Quantita.toItalian(4)),
            righe_);
        i->setData(Qt::UserRole, r.Num);
    }
}

// Called first by both the import and the save, so an import uses what is on screen even when it
// was never saved.
void DocumentoDaBarcode::leggeSchermo() {
    imp_.perBarcode = optBarcode_->isChecked();
    imp_.scaricoLotti = scaricoLotti_->isChecked();
    imp_.separatore = separatore_->text();
    imp_.cartella = cartella_->text();
    imp_.file = file_->text();
}

void DocumentoDaBarcode::ImportaFile_Click() {
    // One import at a time: with segno_ at 5 and a last position of 8, imported rows are already
    // there and a second run would add more on top of them.
    if (UltimaPosizione(doc_) > segno_) {
        avvisa(QStringLiteral("un file è già stato importato: è necessario eliminare le righe già importate"));
        return;
    }
    leggeSchermo();
    const platform::FileRead f =
        imp_.file.isEmpty() ? platform::FileRead{{}, {}, true} : platform::readFile(imp_.file, platform::cap::Text);
    if (!f.ok() || imp_.file.isEmpty()) {
        avvisa(f.refused ? f.error : QStringLiteral("file ") + imp_.file + QStringLiteral(" non esistente"));
        return;
    }
    const QByteArray& contenuto = f.bytes;
    // A semicolon stands in for an empty separator, for this import only: imp_ gets it, the field
    // on screen stays empty.
    if (imp_.separatore.isEmpty())
        imp_.separatore = QStringLiteral(";");
    const documents::FileBarcode letto = LeggeFileBarcode(doc_.db(), contenuto, imp_.separatore, imp_.perBarcode);
    // The file is judged as a whole before any row is written, so a refusal leaves the document as
    // it was.
    if (letto.rifiuto) {
        avvisa(letto.rifiuto->messaggio);
        return;
    }
    {
        platform::WaitCursor attesa;
        ImportaRigheFile(doc_, letto.righe, imp_);
    }
    mostraRighe();
    conferma_->setFocus();
}

// Works from the same mark as the check in ImportaFile_Click, so once the rows are gone another
// file can be imported.
void DocumentoDaBarcode::EliminaRigheImportate_Click() {
    EliminaRigheImportate(doc_, segno_);
    mostraRighe();
}

// The rows have been in the document since the import. accept() does not pass through reject(), so
// they stay.
void DocumentoDaBarcode::Conferma_Click() {
    accept();
}

// QDialog comes here on Esc too. The rows go before the base call, so a caller waiting for the
// result finds them already removed.
void DocumentoDaBarcode::reject() {
    EliminaRigheImportate(doc_, segno_);
    QDialog::reject();
}

void DocumentoDaBarcode::SalvaImpostazioni_Click() {
    leggeSchermo();
    if (!SalvaImpostazioniFile(ge_, imp_, proponi_->isChecked()))
        avvisa(QStringLiteral("impossibile salvare le impostazioni"));
    // Runs after a failed save too, and shows the folder as imp_ holds it at that point.
    cartella_->setText(imp_.cartella);
}

void DocumentoDaBarcode::sfogliaFile() {
    platform::FileRequest r;
    r.title = windowTitle();
    const QString attuale = file_->text();
    // With a file already entered, the dialog opens on it: /dati/lettore/giugno.txt gives the
    // folder /dati/lettore and the name giugno.txt. Otherwise it starts in the configured folder
    // with no name.
    r.folder = attuale.isEmpty() ? cartella_->text() : QFileInfo(attuale).absolutePath();
    r.fileName = attuale.isEmpty() ? QString() : QFileInfo(attuale).fileName();
    r.filter = QStringLiteral("Files supportati (txt,csv) (*.txt *.csv)");
    if (const auto scelto = platform::dialogs().openFile(r)) {
        // A path of 250 characters is accepted; one of 251 brings the message and the field keeps
        // its old value.
        if (scelto->size() > 250)
            avvisa(QStringLiteral("il percorso è più lungo di 250 caratteri"));
        else
            file_->setText(*scelto);
    }
    // Found by the object name given in the constructor. The two must stay equal, as findChild
    // returns null for an unknown name.
    findChild<QPushButton*>(QStringLiteral("ImportaFile"))->setFocus();
}

void DocumentoDaBarcode::sfogliaCartella() {
    // An empty field starts the search from DirDitta. A cancelled or empty choice leaves the field
    // unchanged.
    const QString inizio = cartella_->text().isEmpty() ? ge_.DirDitta : cartella_->text();
    if (const auto scelta = platform::dialogs().chooseFolder(QStringLiteral("Seleziona una cartella:"), inizio);
        scelta && !scelta->isEmpty())
        cartella_->setText(*scelta);
}

} // namespace documents
