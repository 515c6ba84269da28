/*
 * Runs a two-step wizard that lays out the letterhead lines and then assigns the picture to
 * document types and orders. The lines live in scritte_, and sel_ is the index of the selected one
 * both there and in the list widget, so the two must be kept in step. The editor fields are a copy
 * of the selected line: seleziona fills them, OkScritta_Click writes them back, and each change
 * ends in ridisegna. Form_Load must run before Fine, which needs the open database and the type
 * boxes it creates.
 */
#include "Contabilita/docprint/LogoWiz.h"

#include "Contabilita/shell/Campi.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace docprint {

namespace {

// The size of a line's text in mm, for the selection frame and the mouse hit test. The font is
// built with the same formula as in DisegnaIntestazione; if the two differ, frame and hit area no
// longer fit the drawn text.
QSizeF misuraMm(const ScrittaLogo& s) {
    QFont f(s.font);
    f.setPixelSize(std::max(1, int(s.dimensione * 25.4 / 72 * kPuntiPerMm + 0.5)));
    f.setBold(s.bold);
    const QFontMetricsF m(f);
    return {m.horizontalAdvance(s.testo) / kPuntiPerMm, m.height() / kPuntiPerMm};
}

// Whether a document type prints the picture of the company folder named `nome`, kept by its name alone or by a
// path with either separator.
bool logoDiUnTipo(Mdb& db, const QString& nome) {
    auto rs =
        db.OpenRecordSet(QStringLiteral("SELECT Logo FROM TipiFattureCli WHERE Logo <> ''"), QVariantList{}, true);
    bool trovato = false;
    // Stops at the first type that matches.
    for (; !rs->Eof() && !trovato; rs->MoveNext()) {
        // A stored "C:\Ditta\Logo1.bmp" becomes "C:/Ditta/Logo1.bmp", and its last section
        // "Logo1.bmp" matches "logo1.BMP" because case is ignored. A bare name has no separator
        // and is compared whole.
        const QString logo = QString(rs->value(QStringLiteral("Logo")).toString()).replace(u'\\', u'/').trimmed();
        trovato = logo.section(u'/', -1).compare(nome.trimmed(), Qt::CaseInsensitive) == 0;
    }
    rs->mClose();
    return trovato;
}

} // namespace

// Builds the widgets and their connections only; lines, type boxes and rights come with Form_Load.
LogoWiz::LogoWiz(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 0, parent) {
    setObjectName(QStringLiteral("LogoWiz"));
    setWindowTitle(QStringLiteral("LogoWiz - crea l'intestazione (immagine logo) per stampa ddt, fatture, ordini ..."));
    auto* l = new QVBoxLayout(this);
    passi_ = new QTabWidget(this);
    passi_->setObjectName(QStringLiteral("SSTab1"));
    l->addWidget(passi_);

    auto* passo1 = new QWidget(passi_);
    auto* l1 = new QVBoxLayout(passo1);
    auto* guida = new QLabel(
        QStringLiteral(
            "Digita la tua ragione sociale nella casella 'scritta' e premi OK. Posizionala nell'anteprima con "
            "il mouse cliccando sul quadratino giallo, procedi allo stesso modo per le altre scritte. Clicca "
            "'Stampa di prova' poi premi AVANTI."),
        passo1);
    guida->setWordWrap(true);
    l1->addWidget(guida);
    anteprima_ = new QLabel(passo1);
    anteprima_->setObjectName(QStringLiteral("P2"));
    // Gives 792 x 180 pixels, four pixels for three mm on both axes. The mouse and frame code
    // derive their scale from this width, so the proportions have to stay those of the work area.
    anteprima_->setFixedSize(int(kLarghezzaIntestazioneMm * 4 / 3), int(kAltezzaIntestazioneMm * 4 / 3));
    anteprima_->setFrameShape(QFrame::Box);
    // The label has no mouse handling of its own here: clicks and drags on it are taken in
    // eventFilter.
    anteprima_->installEventFilter(this);
    l1->addWidget(anteprima_);
    auto* riga = new QHBoxLayout;
    lista_ = new QListWidget(passo1);
    lista_->setObjectName(QStringLiteral("List1"));
    riga->addWidget(lista_, 1);
    auto* editor = new QFormLayout;
    testo_ = new QLineEdit(passo1);
    testo_->setObjectName(QStringLiteral("Text1"));
    x_ = new QSpinBox(passo1);
    x_->setObjectName(QStringLiteral("X"));
    x_->setRange(0, int(kLarghezzaIntestazioneMm));
    y_ = new QSpinBox(passo1);
    y_->setObjectName(QStringLiteral("Y"));
    y_->setRange(0, int(kAltezzaIntestazioneMm));
    font_ = new QComboBox(passo1);
    font_->setObjectName(QStringLiteral("ComboFont"));
    font_->addItems(QFontDatabase::families());
    dimensione_ = new QComboBox(passo1);
    dimensione_->setObjectName(QStringLiteral("ComboSize"));
    // The range takes in the 36, 40 and 63 points that ScritteIniziali gives.
    for (int i = 15; i <= 200; ++i)
        dimensione_->addItem(QString::number(i));
    dimensione_->setCurrentText(QStringLiteral("55"));
    colore_ = new QComboBox(passo1);
    colore_->setObjectName(QStringLiteral("ComboColor"));
    colore_->addItems(ColoriLogo());
    bold_ = new QCheckBox(QStringLiteral("Bold"), passo1);
    bold_->setObjectName(QStringLiteral("Bold"));
    editor->addRow(QStringLiteral("&Scritta"), testo_);
    editor->addRow(QStringLiteral("&X mm"), x_);
    editor->addRow(QStringLiteral("&Y mm"), y_);
    editor->addRow(QStringLiteral("&Font"), font_);
    editor->addRow(QStringLiteral("&Dimensione"), dimensione_);
    editor->addRow(QStringLiteral("C&olore"), colore_);
    editor->addRow(bold_);
    riga->addLayout(editor, 2);
    l1->addLayout(riga);
    auto* pulsanti1 = new QHBoxLayout;
    auto* aggiungi = shell::nuovoPulsante(passo1, QStringLiteral("Command8"), QStringLiteral("&Aggiungi scritta"));
    auto* ok = shell::nuovoPulsante(passo1, QStringLiteral("Command3"), QStringLiteral("O&K scritta"));
    auto* elimina = shell::nuovoPulsante(passo1, QStringLiteral("Command1"), QStringLiteral("&Elimina scritta"));
    auto* prova = shell::nuovoPulsante(passo1, QStringLiteral("Stampa"), QStringLiteral("Stampa di &prova"));
    auto* avanti = shell::nuovoPulsante(passo1, QStringLiteral("Command2"), QStringLiteral("A&vanti ->"));
    for (QPushButton* b : {aggiungi, ok, elimina, prova, avanti})
        pulsanti1->addWidget(b);
    l1->addLayout(pulsanti1);
    auto* dove = new QLabel(passo1);
    dove->setObjectName(QStringLiteral("Label10"));
    dove->setText(QStringLiteral("l'intestazione viene salvata in ") + QDir::toNativeSeparators(ge_.DirDitta) +
                  QStringLiteral(" in formato bmp : \nla potrai ulteriormente personalizzare con programmi di "
                                 "elaborazione immagini"));
    l1->addWidget(dove);
    passi_->addTab(passo1, QStringLiteral("Passo 1: Disporre il testo"));

    // Kept as a member because Form_Load adds the type boxes to its layout.
    tipi_ = new QWidget(passi_);
    auto* l2 = new QVBoxLayout(tipi_);
    l2->addWidget(new QLabel(QStringLiteral("non spuntare i tipi documento dove non si desidera utilizzare questa "
                                            "intestazione"),
                             tipi_));
    l2->addWidget(new QLabel(QStringLiteral("se si spunta un tipo documento dove è già inserita l'intestazione questa "
                                            "verrà sostituita"),
                             tipi_));
    ordini_ = new QCheckBox(QStringLiteral("ORDINI, OFFERTE ed ESTRATTO CONTO"), tipi_);
    ordini_->setObjectName(QStringLiteral("CheckOrd"));
    auto* pulsanti2 = new QHBoxLayout;
    auto* indietro = shell::nuovoPulsante(tipi_, QStringLiteral("Indietro1"), QStringLiteral("<- &Indietro"));
    auto* fine = shell::nuovoPulsante(tipi_, QStringLiteral("Conferma"), QStringLiteral("&Fine"));
    pulsanti2->addWidget(indietro);
    pulsanti2->addWidget(fine);
    l2->addWidget(ordini_);
    l2->addLayout(pulsanti2);
    l2->addStretch(1);
    passi_->addTab(tipi_, QStringLiteral("Passo 2: Impostare l'intestazione sui tipi documento"));
    // The second page opens only through Avanti_Click, which first stores the pending edits.
    passi_->setTabEnabled(1, false);

    connect(aggiungi, &QPushButton::clicked, this, &LogoWiz::Aggiungi_Click);
    connect(ok, &QPushButton::clicked, this, &LogoWiz::OkScritta_Click);
    connect(elimina, &QPushButton::clicked, this, &LogoWiz::Elimina_Click);
    connect(prova, &QPushButton::clicked, this, &LogoWiz::Stampa_Click);
    connect(avanti, &QPushButton::clicked, this, &LogoWiz::Avanti_Click);
    connect(indietro, &QPushButton::clicked, this, &LogoWiz::Indietro_Click);
    connect(fine, &QPushButton::clicked, this, &LogoWiz::Conferma_Click);
    // seleziona sets sel_ before it moves the list's row, so the signal it causes arrives with r
    // equal to sel_ and is dropped here. A row chosen by the user differs from sel_ and goes
    // through.
    connect(lista_, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r != sel_)
            seleziona(r);
    });
    // activated and clicked fire for the user's action and not when aggiornaEditor sets the
    // values, so showing a line does not write it back. Text and coordinates have no such
    // connection: they wait for the OK button, or for one of these controls, which stores the
    // whole editor.
    for (QComboBox* c : {font_, dimensione_, colore_})
        connect(c, &QComboBox::activated, this, [this] { OkScritta_Click(); });
    connect(bold_, &QCheckBox::clicked, this, [this] { OkScritta_Click(); });
}

LogoWiz::~LogoWiz() = default;

void LogoWiz::Form_Load() {
    db_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    scritte_ = LeggeScritteLogo(FileScritteLogo(ge_));
    // A missing or empty LogoWiz.txt leads to the six starting lines taken from the settings.
    if (scritte_.empty())
        scritte_ = ScritteIniziali(ge_);
    auto* l2 = static_cast<QVBoxLayout*>(tipi_->layout());
    auto rs = db_->OpenRecordSet(QStringLiteral("SELECT Cod, Descrizione FROM TipiFattureCli WHERE TipoStampa IN "
                                                "('BOLLA', 'FATTURA', 'FATTACC', 'SCONTRINOSCARICO') ORDER BY Cod"),
                                 QVariantList{}, true);
    // Positions 0 and 1 of the layout hold the two notes, so the boxes go in from 2 on, ahead of
    // the orders box and the buttons.
    int posto = 2;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString cod = rs->value(QStringLiteral("Cod")).toString();
        auto* c = new QCheckBox(cod + QLatin1Char(' ') + rs->value(QStringLiteral("Descrizione")).toString(), tipi_);
        // The caption joins code and description, so the bare code is kept as a property for Fine
        // to read.
        c->setProperty("cod", cod);
        l2->insertWidget(posto++, c);
        caselleTipi_.push_back(c);
    }
    rs->mClose();
    // A document type's letterhead is a setting of the document types: whoever may not edit them only looks.
    tipiModificabili_ = ge_.FinestraPermessa(QStringLiteral("TipiFattureCli"));
    // The boxes stay visible but cannot be ticked; Fine consults the same flag again before
    // saving.
    if (!tipiModificabili_) {
        for (QCheckBox* c : caselleTipi_)
            c->setEnabled(false);
        auto* nota = new QLabel(QStringLiteral("l'intestazione dei tipi documento la imposta solo chi ha i diritti "
                                               "della voce 'Tipi Documento per movimenti mag.,fatture e ddt'"),
                                tipi_);
        nota->setObjectName(QStringLiteral("NotaTipi"));
        // posto now stands just after the last type box, so the note closes their list.
        l2->insertWidget(posto, nota);
    }
    lista_->clear();
    // Row r of the list shows scritte_[r]; adding and deleting a line must change both.
    for (const ScrittaLogo& s : scritte_)
        lista_->addItem(s.testo);
    seleziona(scritte_.empty() ? -1 : 0);
}

bool LogoWiz::Form_QueryUnload() {
    // May run without an open database. Once db_ is reset, Fine returns false without saving.
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

void LogoWiz::aggiornaEditor() {
    // An index of -1 means no selection: the fields are disabled and nothing is read from
    // scritte_.
    const bool c = sel_ >= 0 && sel_ < int(scritte_.size());
    for (QWidget* w : std::initializer_list<QWidget*>{testo_, x_, y_, font_, dimensione_, colore_, bold_})
        w->setEnabled(c);
    if (!c)
        return;
    const ScrittaLogo& s = scritte_[size_t(sel_)];
    testo_->setText(s.testo);
    x_->setValue(s.x);
    y_->setValue(s.y);
    if (const int i = font_->findText(s.font); i >= 0)
        font_->setCurrentIndex(i);
    if (const int i = dimensione_->findText(QString::number(s.dimensione)); i >= 0)
        dimensione_->setCurrentIndex(i);
    if (const int i = colore_->findText(s.colore); i >= 0)
        colore_->setCurrentIndex(i);
    bold_->setChecked(s.bold);
}

void LogoWiz::seleziona(int indice) {
    // sel_ changes before the list's row does, since the row's signal is compared with it.
    sel_ = indice;
    if (lista_->currentRow() != indice)
        lista_->setCurrentRow(indice);
    aggiornaEditor();
    ridisegna();
}

void LogoWiz::ridisegna() {
    // The preview uses the same drawing routine as the saved and the test picture, so all three
    // show the same layout. The scaled copy is a third of the size, 2376 x 540 to 792 x 180.
    QImage img = DisegnaIntestazione(scritte_);
    QPixmap pm = QPixmap::fromImage(img.scaled(anteprima_->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    if (sel_ >= 0 && sel_ < int(scritte_.size())) {
        // The frame of the selected line and its yellow handle.
        const ScrittaLogo& s = scritte_[size_t(sel_)];
        // Preview pixels per mm, 792 / 594 = 1.33: a line at X 10 is framed from pixel 13.3. Frame
        // and handle are painted on the scaled copy and so do not get into the saved picture.
        const double k = double(anteprima_->width()) / kLarghezzaIntestazioneMm;
        const QSizeF m = misuraMm(s);
        QPainter p(&pm);
        p.setPen(Qt::blue);
        p.drawRect(QRectF(s.x * k, s.y * k, m.width() * k, m.height() * k));
        p.fillRect(QRectF(s.x * k, s.y * k, 6, 6), Qt::yellow);
    }
    anteprima_->setPixmap(pm);
}

// The index of the line under a point of the preview, in pixels, or -1 on empty ground. Where
// lines overlap, the one that comes first in the list wins.
int LogoWiz::scrittaIn(const QPoint& punto) const {
    const double k = double(anteprima_->width()) / kLarghezzaIntestazioneMm;
    for (size_t i = 0; i < scritte_.size(); ++i) {
        const ScrittaLogo& s = scritte_[i];
        const QSizeF m = misuraMm(s);
        if (QRectF(s.x * k, s.y * k, m.width() * k, m.height() * k).contains(punto))
            return int(i);
    }
    return -1;
}

void LogoWiz::sposta(int indice, int x, int y) {
    if (indice < 0 || indice >= int(scritte_.size()))
        return;
    ScrittaLogo& s = scritte_[size_t(indice)];
    // A drag can go on outside the preview, with negative or too large coordinates. The corner is
    // held between 0 and 589 mm across and 0 and 130 mm down, so an X of 700 becomes 589 and at
    // least 5 mm remain inside the area.
    s.x = std::clamp(x, 0, int(kLarghezzaIntestazioneMm) - 5);
    s.y = std::clamp(y, 0, int(kAltezzaIntestazioneMm) - 5);
    // The editor has to follow the move: OkScritta_Click copies X and Y from it, and stale values
    // would put the line back.
    if (indice == sel_)
        aggiornaEditor();
    ridisegna();
}

bool LogoWiz::eventFilter(QObject* o, QEvent* e) {
    if (o != anteprima_)
        return FinestraFiglia::eventFilter(o, e);
    const double k = double(anteprima_->width()) / kLarghezzaIntestazioneMm;
    if (e->type() == QEvent::MouseButtonPress) {
        const int i = scrittaIn(static_cast<QMouseEvent*>(e)->position().toPoint());
        // A press on empty ground starts no drag and leaves the selection as it is.
        trascina_ = i >= 0;
        if (i >= 0)
            seleziona(i);
        return true;
    }
    // A move counts only after a press that hit a line; that press also selected it, so sel_ is
    // the line being dragged.
    if (e->type() == QEvent::MouseMove && trascina_) {
        const QPointF p = static_cast<QMouseEvent*>(e)->position();
        // The line's top left corner goes to the pointer itself, wherever in the text the press
        // was, which is the corner the yellow handle marks. Pixel (50, 90) gives 37.5 and 67.5 mm,
        // cut to 37 and 67.
        sposta(sel_, int(p.x() / k), int(p.y() / k));
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        trascina_ = false;
        return true;
    }
    return FinestraFiglia::eventFilter(o, e);
}

void LogoWiz::Aggiungi_Click() {
    ScrittaLogo s;
    // The number is the count before the addition: with six lines present the new one reads
    // "Imposta qui la scritta 6".
    s.testo = QStringLiteral("Imposta qui la scritta ") + QString::number(scritte_.size());
    s.font = QStringLiteral("Arial");
    // The new line takes the size now shown in the editor; position 0, 0, black and not bold come
    // from ScrittaLogo's defaults.
    s.dimensione = dimensione_->currentText().toInt();
    scritte_.push_back(s);
    lista_->addItem(s.testo);
    // Comes after both additions, because seleziona reads the new line from scritte_ and sets its
    // row in the list.
    seleziona(int(scritte_.size()) - 1);
    testo_->setFocus();
    // With the whole text selected, the user's typing replaces it.
    testo_->selectAll();
}

// Stores every field of the editor in the selected line, not just the one that changed, then
// refreshes its list row and the preview. Does nothing without a selection.
void LogoWiz::OkScritta_Click() {
    if (sel_ < 0 || sel_ >= int(scritte_.size()))
        return;
    ScrittaLogo& s = scritte_[size_t(sel_)];
    s.testo = testo_->text();
    s.x = x_->value();
    s.y = y_->value();
    s.font = font_->currentText();
    s.dimensione = dimensione_->currentText().toInt();
    s.colore = colore_->currentText();
    s.bold = bold_->isChecked();
    lista_->item(sel_)->setText(s.testo);
    ridisegna();
}

void LogoWiz::Elimina_Click() {
    if (sel_ < 0 || sel_ >= int(scritte_.size()))
        return;
    if (platform::dialogs().message(QStringLiteral("elimino la scritta\n\"") + scritte_[size_t(sel_)].testo +
                                        QLatin1Char('"'),
                                    {}, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    scritte_.erase(scritte_.begin() + sel_);
    // takeItem hands the item over to the caller, who has to delete it.
    delete lista_->takeItem(sel_);
    // The index is held within the shortened list; when the last remaining line goes, it becomes
    // -1 and the editor is disabled.
    seleziona(std::min(sel_, int(scritte_.size()) - 1));
}

void LogoWiz::Stampa_Click() {
    windows::LavoroStampa lavoro(ge_);
    Mpu& job = lavoro.job();
    // A print the user does not confirm ends here, before the job is opened.
    if (!lavoro.conferma({.noVideo = true}))
        return;
    job.Apri();
    // A private folder of its own: the test picture never lands where another user could swap it.
    QTemporaryDir cartella;
    const QString prova = cartella.filePath(QStringLiteral("prova.bmp"));
    // The work area is three times the printed size, 594 x 135 against 198 x 45 mm, so a line of
    // 63 points comes out at 21 on paper. If the picture cannot be saved, the image is skipped but
    // EndDoc still closes the opened job.
    if (DisegnaIntestazione(scritte_).save(prova, "BMP"))
        job.StampaImmagine(prova, 0, 0, 198, 45);
    job.EndDoc();
}

void LogoWiz::Avanti_Click() {
    // Takes in what was typed but not confirmed with OK; otherwise those edits would be missing
    // from the saved picture.
    OkScritta_Click();
    // The next page is enabled before it is shown and the old one disabled after the switch, so
    // just one step is reachable at a time.
    passi_->setTabEnabled(1, true);
    passi_->setCurrentIndex(1);
    passi_->setTabEnabled(0, false);
    if (!caselleTipi_.empty())
        caselleTipi_.front()->setFocus();
    else
        ordini_->setFocus();
}

// Returns to the first step with the same order of enabling and switching. Ticks already set on
// the second page are kept.
void LogoWiz::Indietro_Click() {
    passi_->setTabEnabled(0, true);
    passi_->setCurrentIndex(0);
    passi_->setTabEnabled(1, false);
    lista_->setFocus();
}

// Saves under a bare file name without asking for one. True means everything was saved and the
// window told to close; on false the wizard stays open with its lines.
bool LogoWiz::Fine(const QString& nome) {
    if (!db_)
        return false;
    SalvataggioLogo s;
    s.nomeFile = nome;
    for (QCheckBox* c : caselleTipi_)
        if (c->isChecked())
            s.tipi << c->property("cod").toString();
    s.ordini = ordini_->isChecked();
    if (!tipiModificabili_) {
        // Nor the picture a document type prints: writing over its file would change that type's letterhead.
        if (!s.tipi.isEmpty() || logoDiUnTipo(*db_, nome)) {
            ge_.mostraDirittiInsufficienti();
            return false;
        }
    }
    // A refusal can come after part of the work was saved; its text tells which part, and the user
    // can try again from the open wizard.
    if (const auto rifiuto = SalvaIntestazione(ge_, *db_, scritte_, s)) {
        platform::dialogs().message(rifiuto->messaggio);
        return false;
    }
    // The name is trimmed as in SalvaIntestazione, so the message gives the path really written.
    platform::dialogs().message(QStringLiteral("l'intestazione è stata salvata nel file\r\n") +
                                QDir(ge_.DirDitta).filePath(nome.trimmed()) +
                                QStringLiteral("\r\ncon un editor di immagini si potrà modificarlo ed inserire il logo "
                                               "aziendale"));
    chiudeFinestra();
    return true;
}

void LogoWiz::Conferma_Click() {
    // The suggested name is made of up to 20 characters of DittaCorrente and "1.bmp": "Rossi"
    // gives "Rossi1.bmp".
    const std::optional<QString> scelto = platform::dialogs().saveFile(
        {QStringLiteral("Salva intestazione fatture e ddt"), ge_.DirDitta,
         ge_.DittaCorrente.left(20) + QStringLiteral("1.bmp"), QStringLiteral("bmp (*.bmp)")});
    if (!scelto)
        return; // cancelled: the wizard stays open with its lines
    const QFileInfo fi(*scelto);
    // Canonical paths resolve links and "..", so another spelling of the company folder is
    // accepted. Other folders are turned down because Fine gets the file name alone and the
    // picture is written in DirDitta.
    if (QDir(fi.absolutePath()).canonicalPath() != QDir(ge_.DirDitta).canonicalPath()) {
        platform::dialogs().message(QStringLiteral("l'intestazione va salvata nella cartella della ditta ") +
                                    QDir::toNativeSeparators(ge_.DirDitta));
        return;
    }
    // The result is not needed here: on a refusal Fine has already told the user.
    Fine(fi.fileName());
}

} // namespace docprint
