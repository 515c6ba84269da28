/*
 * Links a picture and a document to an item, by file names picked from two configured folders.
 * CaricaCartelle reads the folder settings, fills both lists and remembers the picture folder for
 * the preview. MostraProdotto then works from the names already in the two fields: it previews the
 * picture and selects the document. Clicking a list entry changes the field, and the open buttons
 * hand the file to the desktop. A separate frame edits the folder settings and reloads the lists
 * after saving.
 */
#include "Contabilita/items/PannelloImmagini.h"

#include "Contabilita/company/OperazioniDitta.h"
#include "Contabilita/items/DocumentiProdotto.h"
#include "Contabilita/windows/FinestraArchivio.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/WaitCursor.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace items {

namespace {

QPushButton* pulsante(QWidget* padre, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QLatin1String(nome));
    // Inside a dialog Qt makes push buttons auto-default, and Enter in a field could then press
    // one of them.
    b->setAutoDefault(false);
    return b;
}

QListWidget* elenco(QWidget* padre, const char* nome) {
    auto* l = new QListWidget(padre);
    l->setObjectName(QLatin1String(nome));
    l->setMinimumHeight(120);
    return l;
}

QLabel* testo(QWidget* padre, const QString& t, const char* nome = nullptr) {
    auto* l = new QLabel(t, padre);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    l->setWordWrap(true);
    return l;
}

// Chooses the entry named exactly `nome`; the selection stays as it was when there is none.
void seleziona(QListWidget* lista, const QString& nome) {
    // The comparison is case-sensitive. Setting the row by code does not emit itemClicked, so the
    // click handlers do not run again from here.
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text() == nome)
            lista->setCurrentRow(i);
}

} // namespace

QStringList FileCartella(const QString& cartella) {
    QStringList nomi = platform::listFiles(cartella);
    // Ignoring case puts "alfa.jpg" before "Zeta.jpg"; a plain comparison would put the capital
    // letter first.
    nomi.sort(Qt::CaseInsensitive);
    return nomi;
}

QSize MisuraAnteprima(QSize naturale, QSize massima) {
    // A picture that already fits keeps its size and is never enlarged.
    if (naturale.height() <= massima.height() && naturale.width() <= massima.width())
        return naturale;
    // The side that exceeds its limit more sets the scale for both. With 1000x600 in a limit of
    // 400x300 the ratios are 2 for the height and 2.5 for the width; 2.5 wins and gives 400x240.
    // Both sides of the limit must be above zero, since they divide.
    const double rapporto =
        std::max(double(naturale.height()) / massima.height(), double(naturale.width()) / massima.width());
    return QSize(qRound(naturale.width() / rapporto), qRound(naturale.height() / rapporto));
}

PannelloImmagini::PannelloImmagini(Globale& ge, QWidget* parent) : QWidget(parent), ge_(ge) {
    setObjectName(QStringLiteral("PannelloImmagini"));
    auto* griglia = new QGridLayout(this);

    auto* frame9 = new QGroupBox(QStringLiteral("immagine del prodotto"), this);
    frame9->setObjectName(QStringLiteral("Frame9"));
    auto* l9 = new QVBoxLayout(frame9);
    label14_ = testo(frame9, {}, "Label14");
    l9->addWidget(label14_);
    file1_ = elenco(frame9, "File1");
    l9->addWidget(file1_);
    fileImmagine_ = windows::campoDati(frame9, "FileImmagine", QStringLiteral("selezione file :"));
    // The same limit is tested in File1_Click before a name is put here, so a chosen name is
    // refused rather than cut.
    fileImmagine_->setMaxLength(kLunNomeFile);
    l9->addWidget(fileImmagine_);
    auto* apriImmagine = pulsante(frame9, "ApriImmagine", QStringLiteral("Apri con programma predefinito"));
    l9->addWidget(apriImmagine);

    auto* frame10 = new QGroupBox(QStringLiteral("documento associato al prodotto"), this);
    frame10->setObjectName(QStringLiteral("frame10"));
    auto* l10 = new QVBoxLayout(frame10);
    label13_ = testo(frame10, {}, "Label13");
    l10->addWidget(label13_);
    file2_ = elenco(frame10, "File2");
    l10->addWidget(file2_);
    fileDescrizione_ = windows::campoDati(frame10, "FileDescrizione", QStringLiteral("selezione file :"));
    fileDescrizione_->setMaxLength(kLunNomeFile);
    l10->addWidget(fileDescrizione_);
    auto* apriDocumento = pulsante(frame10, "ApriDocumento", QStringLiteral("Apri con programma predefinito"));
    l10->addWidget(apriDocumento);

    auto* anteprima = new QVBoxLayout;
    anteprima->addWidget(testo(
        this,
        QStringLiteral("quì viene visualizzata un'anteprima dell'immagine (se si tratta di un tipo supportato)")));
    i1_ = new QLabel(this);
    i1_->setObjectName(QStringLiteral("I1"));
    // The label keeps the full preview size whatever the picture; a smaller one sits in the top
    // left corner.
    i1_->setFixedSize(kAnteprimaMassima);
    i1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    i1_->hide();
    anteprima->addWidget(i1_);
    anteprima->addStretch(1);

    griglia->addWidget(frame9, 0, 0);
    griglia->addLayout(anteprima, 0, 1);
    griglia->addWidget(frame10, 0, 2);
    griglia->addWidget(testo(this, QStringLiteral("i pulsanti 'apri con programma predefinito' permettono di "
                                                  "visualizzare/modificare/stampare i documenti (se nel pc è "
                                                  "installato il software adatto)")),
                       1, 0, 1, 3);
    griglia->addWidget(testo(this, QStringLiteral("si possono associare documenti con informazioni sul prodotto (p.es. "
                                                  "caratteristiche tecniche, depliants, ecc.) di qualsiasi tipo (doc, "
                                                  "pdf, jpg, bmp, ecc.)")),
                       2, 0, 1, 3);
    auto* command6 = pulsante(this, "Command6",
                              QStringLiteral("impostazione cartella immagini e documenti da associare ai prodotti"));
    griglia->addWidget(command6, 3, 0, 1, 3, Qt::AlignLeft);
    griglia->setRowStretch(4, 1);

    // The folder settings, shown in place of the window's tabs.
    auto* frame3 = new QGroupBox(QStringLiteral("cartella immagini e documenti associate ai prodotti"));
    frame3->setObjectName(QStringLiteral("Frame3"));
    // The frame is created without a parent, so it is neither laid out in this panel nor deleted
    // with it. It has to be placed in another widget, which then owns it; shown without one it
    // would be a window of its own.
    frame3_ = frame3;
    auto* l3 = new QVBoxLayout(frame3);
    cartellaImmagini_ = windows::campoDati(frame3, "CartellaImmagini", QStringLiteral("Immagini"), 12, false);
    cartellaImmagini_->setMaxLength(60);
    cartellaDocumenti_ = windows::campoDati(frame3, "CartellaDocumenti", QStringLiteral("Documenti"), 12, false);
    cartellaDocumenti_->setMaxLength(60);
    l3->addWidget(cartellaImmagini_);
    l3->addWidget(cartellaDocumenti_);
    l3->addWidget(testo(frame3, QStringLiteral("se si modifica il percorso quando sono già state impostate immagini "
                                               "sui prodotti bisogna spostare le immagini nella nuova cartella")));
    auto* pulsanti3 = new QHBoxLayout;
    auto* salva = pulsante(frame3, "Command4", QStringLiteral("Salva"));
    auto* chiudi = pulsante(frame3, "Command3", QStringLiteral("Chiudi"));
    pulsanti3->addWidget(salva);
    pulsanti3->addWidget(chiudi);
    pulsanti3->addStretch(1);
    l3->addLayout(pulsanti3);
    l3->addStretch(1);
    frame3->hide();

    // A file is chosen by a click or by Enter on the list.
    connect(file1_, &QListWidget::itemClicked, this, &PannelloImmagini::File1_Click);
    connect(file1_, &QListWidget::itemActivated, this, &PannelloImmagini::File1_Click);
    connect(file2_, &QListWidget::itemClicked, this, &PannelloImmagini::File2_Click);
    connect(file2_, &QListWidget::itemActivated, this, &PannelloImmagini::File2_Click);
    connect(apriImmagine, &QPushButton::clicked, this, &PannelloImmagini::ApriImmagine_Click);
    connect(apriDocumento, &QPushButton::clicked, this, &PannelloImmagini::ApriDocumento_Click);
    connect(command6, &QPushButton::clicked, this, &PannelloImmagini::Command6_Click);
    connect(salva, &QPushButton::clicked, this, &PannelloImmagini::Command4_Click);
    connect(chiudi, &QPushButton::clicked, this, &PannelloImmagini::Command3_Click);
}

QString PannelloImmagini::caricaCartella(const char* chiave, QListWidget* lista, QLabel* etichetta,
                                         const QString& avviso) {
    // Emptied before any check, so that a folder missing or no longer set does not leave the old
    // names on display.
    lista->clear();
    etichetta->clear();
    const QString cartella = CartellaProdotti(ge_, QLatin1String(chiave));
    // No folder configured is a normal state and gives no message, unlike a configured folder that
    // cannot be found.
    if (cartella.isEmpty())
        return {};
    // This path serves only to check and list the folder. The label, the message and the returned
    // value keep the text of the setting.
    const QString percorso = platform::findPath(platform::nativePath(cartella));
    if (!QFileInfo(percorso).isDir()) {
        platform::dialogs().message(QStringLiteral("cartella non trovata") + avviso + cartella,
                                    ge_.captionPrincipale());
        return {};
    }
    lista->addItems(FileCartella(percorso));
    etichetta->setText(cartella);
    return cartella;
}

// Has to run before MostraProdotto, and again whenever the settings change. An empty result means
// the folder is unset or was not found.
void PannelloImmagini::CaricaCartelle() {
    dirImmagini_ = caricaCartella("DirectoryImm", file1_, label14_, QStringLiteral("\ncart.immagini "));
    dirDocumenti_ = caricaCartella("DirectoryDoc", file2_, label13_, QStringLiteral(" cart.documenti "));
}

// Works from the file names in the two fields, so they must be filled for the item before this
// call.
void PannelloImmagini::MostraProdotto() {
    // The old picture goes first, so an item without one does not show that of the item before it.
    i1_->hide();
    i1_->clear();
    // Without a usable folder or a name there is nothing to look for, and no message appears.
    if (!dirImmagini_.isEmpty() && !fileImmagine_->Value().toString().isEmpty())
        MostraImmagineProdotto();
    SelezionaDocumentoProdotto();
}

void PannelloImmagini::MostraImmagineProdotto() {
    const QString nome = fileImmagine_->Value().toString();
    seleziona(file1_, nome);
    platform::WaitCursor attesa;
    i1_->hide();
    i1_->clear();
    // `rifiuto` holds the reason when the name is not accepted; the file is then not read at all.
    const FileDaAprire f = FileProdotto(dirImmagini_, nome);
    platform::FileRead letto;
    if (f.rifiuto.isEmpty())
        letto = platform::readFile(f.percorso, platform::cap::Picture);
    // The buffer works directly on the bytes in `letto`, so those must outlive the reader. The
    // picture is decoded from memory, after a read bounded by the picture limit.
    QBuffer dati(&letto.bytes);
    QImageReader lettore(&dati);
    // Applies the orientation stored in the picture. The preview size below is taken from the
    // decoded image, so it already refers to the turned one.
    lettore.setAutoTransform(true);
    const QImage immagine = f.rifiuto.isEmpty() && letto.ok() ? lettore.read() : QImage();
    // A null image gathers three cases: name refused, file not read, content not decoded. The
    // first shows its own reason; the others name the file and add the read error or the
    // decoder's. The preview stays hidden in all three.
    if (immagine.isNull()) {
        const QString perche = letto.ok() ? lettore.errorString() : letto.error;
        platform::dialogs().message(f.rifiuto.isEmpty() ? QStringLiteral("immagine non visualizzabile: ") + nome +
                                                              QLatin1Char('\n') + perche
                                                        : f.rifiuto,
                                    ge_.captionPrincipale());
        return;
    }
    // The target size already keeps the proportions; KeepAspectRatio only absorbs the rounding to
    // whole pixels.
    i1_->setPixmap(QPixmap::fromImage(immagine).scaled(MisuraAnteprima(immagine.size(), kAnteprimaMassima),
                                                       Qt::KeepAspectRatio, Qt::SmoothTransformation));
    i1_->show();
}

void PannelloImmagini::SelezionaDocumentoProdotto() {
    seleziona(file2_, fileDescrizione_->Value().toString());
}

void PannelloImmagini::File1_Click() {
    const QListWidgetItem* voce = file1_->currentItem();
    if (!voce)
        return;
    if (voce->text().size() > kLunNomeFile) {
        platform::dialogs().message(QStringLiteral("nome file troppo lungo"), ge_.captionPrincipale());
        return;
    }
    // The field is set first because MostraImmagineProdotto takes the name from it, not from the
    // list.
    fileImmagine_->setValue(voce->text());
    MostraImmagineProdotto();
}

void PannelloImmagini::File2_Click() {
    const QListWidgetItem* voce = file2_->currentItem();
    if (!voce)
        return;
    // A name cut to the field would name no file: a longer one is refused, as for pictures.
    if (voce->text().size() > kLunNomeFile) {
        platform::dialogs().message(QStringLiteral("nome file troppo lungo"), ge_.captionPrincipale());
        return;
    }
    // Documents have no preview, so choosing one only fills the field.
    fileDescrizione_->setValue(voce->text());
}

// Shared by both open buttons. `titolo` only heads the message that explains a refusal, and a
// refused name never reaches the desktop.
void PannelloImmagini::apreFile(const QString& cartella, IDati* campo, const QString& titolo) {
    const FileDaAprire f = FileProdotto(cartella, campo->Value().toString());
    if (!f.rifiuto.isEmpty()) {
        platform::dialogs().message(titolo + QLatin1Char('\n') + f.rifiuto, ge_.captionPrincipale());
        return;
    }
    // Opened by the desktop's file association, never run.
    QDesktopServices::openUrl(QUrl::fromLocalFile(f.percorso));
}

void PannelloImmagini::ApriImmagine_Click() {
    // The folder is asked for again at each click instead of using the one remembered, so opening
    // a file does not depend on the list having been loaded.
    apreFile(CartellaProdotti(ge_, QStringLiteral("DirectoryImm")), fileImmagine_, QStringLiteral("ApriImmagine "));
}

void PannelloImmagini::ApriDocumento_Click() {
    apreFile(CartellaProdotti(ge_, QStringLiteral("DirectoryDoc")), fileDescrizione_, QStringLiteral("ApriDocumento "));
}

// The fields are filled from the settings at each opening, which discards edits left from a time
// the frame was closed without saving.
void PannelloImmagini::Command6_Click() {
    const auto leggi = [this](const char* chiave) {
        return ge_.readinifile(QStringLiteral("config"), QLatin1String(chiave), ge_.dbx);
    };
    cartellaImmagini_->setValue(leggi("DirectoryImm"));
    cartellaDocumenti_->setValue(leggi("DirectoryDoc"));
    frame3_->show();
    // Tells the window that the settings take the place of its tabs; Command3_Click sends false to
    // end that. The focus is set last, when the frame has been shown.
    emit impostazioniCartelle(true);
    cartellaImmagini_->SetFocus();
}

void PannelloImmagini::Command4_Click() {
    const QString immagini = company::conSeparatoreFinale(cartellaImmagini_->Value().toString().trimmed());
    const QString documenti = company::conSeparatoreFinale(cartellaDocumenti_->Value().toString().trimmed());
    // The adjusted paths go back into the fields, so the user sees the text that is written.
    cartellaImmagini_->setValue(immagini);
    cartellaDocumenti_->setValue(documenti);
    // Both writes must succeed. If the first fails the second is not tried, and the frame stays
    // open with the typed paths.
    const bool scritto =
        ge_.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("DirectoryImm"), immagini, ge_.dbx) &&
        ge_.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("DirectoryDoc"), documenti, ge_.dbx);
    if (!scritto) {
        platform::dialogs().message(QStringLiteral("cartelle non salvate: impossibile scrivere nel file ") + ge_.dbx,
                                    ge_.captionPrincipale());
        return;
    }
    // Comes after the writes because the folders are read back from the settings. The lists are
    // thus up to date before the frame closes.
    CaricaCartelle();
    Command3_Click();
}

// Closes without saving; the save button ends here too, once its own work is done.
void PannelloImmagini::Command3_Click() {
    frame3_->hide();
    emit impostazioniCartelle(false);
}

} // namespace items
