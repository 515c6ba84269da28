#include "InitScan.h"

#include "QvScanCtrl.h"
#include "QvScanFrm.h"

#include "Mpu/Mpu.h"
#include "OCX/QvHelp/QvHelp.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"
#include "platform/pdf/PdfDocument.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace brelano {

InitScan::InitScan(QvScanCtrl* Ctrl_, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Ctrl(Ctrl_) {
    setObjectName(QStringLiteral("InitScan"));
    setWindowTitle(QStringLiteral("Archiviazione documenti"));
    setModal(true);

    auto* help = new QvHelp(this);
    help->setObjectName(QStringLiteral("QvHelp1"));
    help->Tag = QStringLiteral("InitScan-QvHelp1");
    help->setTipo(QvHelp::Grande);
    Visto = new QLabel(QString(QChar(0x2714)), this);
    Visto->setStyleSheet(QStringLiteral("color: red; font-size: 36pt;"));
    auto* label3 = new QLabel(QStringLiteral("archiviazione ottica documenti"), this);
    label3->setStyleSheet(QStringLiteral("color: rgb(128, 64, 0); font-weight: bold;"));
    label3->setAlignment(Qt::AlignCenter);
    auto* label1 = new QLabel(
        QStringLiteral("per allegare i documenti originali alle registrazioni che effettui con Vorelta"), this);
    label1->setWordWrap(true);
    label1->setAlignment(Qt::AlignCenter);

    Visualizza = new QPushButton(QStringLiteral("&Apri il documento allegato"), this);
    AllegaDaScanner = new QPushButton(this);
    AllegaDaFile = new QPushButton(this);
    EliminaDocumento = new QPushButton(QStringLiteral("&Elimina il Documento"), this);
    InviaEmail = new QPushButton(QStringLiteral("&Invia email"), this);
    OutlockX = new QRadioButton(QStringLiteral("Outlock"), this);
    Semplice = new QRadioButton(QStringLiteral("Semplice"), this);
    OutlockX->setChecked(true);
    ListTitoli = new QListWidget(this);
    ListTitoli->setFont(QFont(QStringLiteral("Liberation Mono")));
    Frame3 = new QGroupBox(QStringLiteral("Modifica indice"), this);
    TitoloN = new QLineEdit(Frame3);
    TitoloN->setMaxLength(255);
    ModificaTitolo = new QPushButton(QStringLiteral("&Modifica indice della pagina"), Frame3);
    auto* l3 = new QVBoxLayout(Frame3);
    l3->addWidget(TitoloN);
    l3->addWidget(ModificaTitolo);
    Image1 = new QLabel(this);
    Image1->setMinimumSize(356, 504);
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    Image1->setToolTip(QStringLiteral("doppio click per aprire il documento"));
    Image1->installEventFilter(this);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setMinimum(1);
    Label4 = new QLabel(this);
    Label4->setAlignment(Qt::AlignCenter);
    Eliminapagina = new QPushButton(this);

    auto* sinistra = new QVBoxLayout;
    auto* testa = new QHBoxLayout;
    testa->addWidget(Visto);
    testa->addWidget(help);
    testa->addWidget(label3, 1);
    sinistra->addLayout(testa);
    sinistra->addWidget(label1);
    sinistra->addWidget(Visualizza);
    sinistra->addWidget(AllegaDaScanner);
    sinistra->addWidget(AllegaDaFile);
    sinistra->addWidget(EliminaDocumento);
    auto* posta = new QHBoxLayout;
    posta->addWidget(OutlockX);
    posta->addWidget(Semplice);
    posta->addWidget(InviaEmail, 1);
    sinistra->addLayout(posta);
    sinistra->addWidget(ListTitoli, 1);
    sinistra->addWidget(Frame3);
    auto* destra = new QVBoxLayout;
    destra->addWidget(Image1, 1);
    auto* piede = new QHBoxLayout;
    piede->addWidget(HScroll1, 1);
    piede->addWidget(Label4);
    piede->addWidget(Eliminapagina);
    destra->addLayout(piede);
    auto* tutto = new QHBoxLayout(this);
    tutto->addLayout(sinistra);
    tutto->addLayout(destra, 1);

    connect(HScroll1, &QScrollBar::valueChanged, this, &InitScan::mostraPagina);
    connect(ListTitoli, &QListWidget::itemClicked, this, &InitScan::ListTitoli_Click);
    connect(ModificaTitolo, &QPushButton::clicked, this, &InitScan::ModificaTitolo_Click);
    connect(AllegaDaScanner, &QPushButton::clicked, this, &InitScan::AllegaDaScanner_Click);
    connect(AllegaDaFile, &QPushButton::clicked, this, &InitScan::AllegaDaFile_Click);
    connect(Eliminapagina, &QPushButton::clicked, this, &InitScan::Eliminapagina_Click);
    connect(EliminaDocumento, &QPushButton::clicked, this, &InitScan::EliminaDocumento_Click);
    connect(Visualizza, &QPushButton::clicked, this, &InitScan::Visualizza_Click);
    connect(InviaEmail, &QPushButton::clicked, this, &InitScan::InviaEmail_Click);
}

DocumentoArchivio InitScan::documento() const {
    return DocumentoArchivio(Ctrl->NomeImmagineTmp);
}

void InitScan::Aggiorna() {
    const DocumentoArchivio doc = documento();
    Visualizza->setToolTip(Ctrl->ScannerNomeImmagine());
    const bool esiste = doc.esiste();
    for (QWidget* w : {static_cast<QWidget*>(Visualizza), static_cast<QWidget*>(Image1),
                       static_cast<QWidget*>(EliminaDocumento), static_cast<QWidget*>(Eliminapagina),
                       static_cast<QWidget*>(InviaEmail), static_cast<QWidget*>(OutlockX),
                       static_cast<QWidget*>(Semplice)})
        w->setEnabled(esiste);
    Frame3->setVisible(esiste);
    Visto->setVisible(esiste);
    AllegaDaScanner->setText(esiste ? QStringLiteral("Aggiungi da &scanner altre pagine")
                                    : QStringLiteral("Allega documento da &scanner"));
    AllegaDaFile->setText(esiste ? QStringLiteral("Aggiungi &file PDF") : QStringLiteral("Allega &file PDF"));
    const int n = doc.pagine();
    if (n < PagDaVisual || PagDaVisual <= 0)
        PagDaVisual = 1;
    voci_ = doc.indice();
    ListTitoli->clear();
    ListTitoli->addItem(intestazioneIndice());
    for (const VoceIndice& v : voci_)
        ListTitoli->addItem(rigaIndice(v));
    const QSignalBlocker blocco(HScroll1);
    HScroll1->setMaximum(n);
    HScroll1->setValue(PagDaVisual);
    mostraPagina(PagDaVisual);
}

void InitScan::mostraPagina(int v) {
    platform::WaitCursor attesa;
    const DocumentoArchivio doc = documento();
    Image1->setPixmap(doc.esiste() ? QPixmap::fromImage(doc.pagina(v)) : QPixmap());
    // The last entry at or before the page, else the header.
    int scelta = 0;
    for (int i = 0; i < voci_.size() && voci_[i].pagina <= v; ++i)
        scelta = i + 1;
    ListTitoli->setCurrentRow(scelta);
    TitoloN->setText(scelta == 0 ? QString() : voci_[scelta - 1].titolo);
    Frame3->setVisible(doc.esiste() && scelta != 0);
    Eliminapagina->setText(QStringLiteral("Elimina pagina %1").arg(v));
    Frame3->setTitle(QStringLiteral("indice pagina %1").arg(v));
    Label4->setText(QStringLiteral("pag.%1 di %2").arg(v).arg(HScroll1->maximum()));
}

void InitScan::ListTitoli_Click() {
    const int riga = ListTitoli->currentRow();
    if (riga <= 0) {
        Frame3->hide();
        return;
    }
    HScroll1->setValue(voci_[riga - 1].pagina);
}

void InitScan::ModificaTitolo_Click() {
    const int riga = ListTitoli->currentRow();
    if (riga <= 0) {
        platform::dialogs().message(QStringLiteral("selezionare prima la pagina"));
        return;
    }
    documento().modificaTitolo(voci_[riga - 1].id, TitoloN->text());
    PagDaVisual = HScroll1->value();
    Aggiorna();
}

void InitScan::AllegaDaScanner_Click() {
    DocumentoArchivio doc = documento();
    auto pdf = doc.preparaPagina();
    QvScanFrm scanner(pdf.get(), this);
    scanner.exec();
    if (scanner.scannato)
        PagDaVisual = doc.concludiPagina(*pdf, scanner.titolo);
    Aggiorna();
}

void InitScan::AllegaDaFile_Click() {
    const auto file = platform::dialogs().openFile(
        {QStringLiteral("Allega file PDF"), QDir::homePath(), {}, QStringLiteral("File supportati (pdf) (*.pdf)")});
    if (!file)
        return;
    const QString nome = QFileInfo(*file).fileName();
    const QString titolo = platform::dialogs()
                               .input(QStringLiteral("Indice"),
                                      QStringLiteral("Inserire l'indice per il documento allegato"), nome)
                               .value_or(QString());
    DocumentoArchivio doc = documento();
    DocumentoArchivio::EsitoAllega esito;
    {
        platform::WaitCursor attesa;
        esito = doc.allegaFile(*file, titolo);
    }
    platform::dialogs().message(esito.messaggio, QStringLiteral("Tesmora"));
    PagDaVisual = esito.primaPagina;
    Aggiorna();
}

void InitScan::Eliminapagina_Click() {
    const int v = HScroll1->value();
    const int prossima = documento().eliminaPagina(v);
    if (prossima == 0)
        Ctrl->ScannerEliminaImmagineTMP(); // the last page took the document with it
    PagDaVisual = qMax(1, prossima);
    Aggiorna();
}

void InitScan::EliminaDocumento_Click() {
    if (platform::dialogs().message(QStringLiteral("Si vuole eliminare il documento allegato ?"), {},
                                    platform::Buttons::YesNo, platform::Icon::Question, 1) != platform::Answer::Yes)
        return;
    Ctrl->ScannerEliminaImmagineTMP();
    Ctrl->VistoX(false);
    Aggiorna();
}

void InitScan::Visualizza_Click() {
    Ctrl->ge.OpenFileForModify(this, Ctrl->NomeImmagineTmp);
}

void InitScan::InviaEmail_Click() {
    Mpu job;
    QString oggetto, messaggio;
    if (OutlockX->isChecked())
        job.InviaMailMAPI(Ctrl->NomeImmagineTmp, oggetto, messaggio, {});
    else
        job.InviaMailSemplice(Ctrl->NomeImmagineTmp, {}, {}, {});
}

bool InitScan::eventFilter(QObject* o, QEvent* e) {
    if (o == Image1 && e->type() == QEvent::MouseButtonDblClick && Image1->isEnabled())
        Visualizza_Click();
    return QDialog::eventFilter(o, e);
}

} // namespace brelano
