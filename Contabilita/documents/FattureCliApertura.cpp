// Tab 0 of the document window: the type, a new document, a stored one opened or reprinted, a duplication's source.
#include "Contabilita/documents/FattureCli.h"

#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/PannelloFatturazioneAutomatica.h"
#include "Contabilita/shell/Campi.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace documents {

using shell::nuovoPulsante;

// Builds the page top to bottom, then wires it. Rt1 and Rt2 start with no list to search:
// DescriveTipoDocumento gives Rt1 its list once a type is known, and yTipoDoc_Trovato gives Rt2
// its own.
void FattureCli::creaPagina0(QWidget* pagina) {
    // The automatic invoicing panel opens below the links: the page scrolls when the screen is too low for both.
    auto* tab0 = new QWidget;
    auto* fuori = new QVBoxLayout(pagina);
    fuori->setContentsMargins(0, 0, 0, 0);
    fuori->addWidget(shell::scorrevole(tab0));
    auto* layout = new QVBoxLayout(tab0);

    auto* frame8 = new QGroupBox(QStringLiteral("Selezione del tipo di documento"), tab0);
    frame8->setObjectName(QStringLiteral("Frame8"));
    xTipoDoc_ = shell::nuovaRicerca(frame8, QStringLiteral("xTipoDoc"), QStringLiteral("Tipo documento"),
                                    QStringLiteral("TipiFattureCli"), {.lunCod = 6});
    // The type's description shows once, whole, in Label27 beside the code.
    xTipoDoc_->Descrizione()->hide();
    xTipoDoc_->setMaiuscolo(true);
    xTipoDoc_->setObbligatorio(true);
    label27_ = new QLabel(frame8);
    label27_->setObjectName(QStringLiteral("Label27"));
    text1_ = new QPlainTextEdit(frame8);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->setTabChangesFocus(true);
    text1_->setMaximumHeight(110);
    auto* l8 = new QGridLayout(frame8);
    l8->addWidget(xTipoDoc_, 0, 0);
    l8->addWidget(label27_, 0, 1);
    l8->addWidget(text1_, 1, 0, 1, 2);
    layout->addWidget(frame8);

    auto* apertura = new QHBoxLayout;
    auto* nuovo = nuovoPulsante(tab0, "Nuovo", QStringLiteral("&Nuovo"));
    apertura->addWidget(nuovo);
    auto* frameApri = new QGroupBox(tab0);
    frameApri->setObjectName(QStringLiteral("FrameApri"));
    rt1_ = shell::nuovaRicerca(frameApri, QStringLiteral("Rt1"), QStringLiteral("N.documento"), QString(),
                               {.campoRicerca = QStringLiteral("NUMDOC"),
                                .campoIngresso = QStringLiteral("NUMDOC"),
                                .descr1 = QStringLiteral("RAGSOC")});
    rt1_->setTipo(10);
    auto* apri = nuovoPulsante(frameApri, "Apri", QStringLiteral("&Apri"));
    auto* ristampa = nuovoPulsante(frameApri, "Ristampa", QStringLiteral("&Ristampa"));
    auto* cerca = nuovoPulsante(frameApri, "CercaDocumenti", QStringLiteral("cerca nelle righe dei documenti"));
    connect(cerca, &QPushButton::clicked, this, &FattureCli::CercaDocumenti_Click);
    auto* la = new QHBoxLayout(frameApri);
    la->addWidget(rt1_, 1);
    la->addWidget(apri);
    la->addWidget(ristampa);
    la->addWidget(cerca);
    apertura->addWidget(frameApri, 1);
    layout->addLayout(apertura);

    // The duplication itself is the deferred invoicing's; here the source is chosen.
    auto* frame1 = new QGroupBox(QStringLiteral("duplicazione documento esistente"), tab0);
    frame1->setObjectName(QStringLiteral("Frame1"));
    yAnno_ = shell::nuovoCampo(frame1, QStringLiteral("yAnno"), QStringLiteral("anno"), 10);
    yTipoDoc_ = shell::nuovaRicerca(frame1, QStringLiteral("yTipoDoc"), QStringLiteral("tipo documento originale"),
                                    QStringLiteral("TipiFattureCli"), {.lunCod = 6});
    rt2_ = shell::nuovaRicerca(frame1, QStringLiteral("Rt2"), QStringLiteral("n.doc."), QString(),
                               {.campoRicerca = QStringLiteral("NUMDOC"),
                                .campoIngresso = QStringLiteral("NUMDOC"),
                                .descr1 = QStringLiteral("RAGSOC")});
    rt2_->setTipo(10);
    auto* sdoppia = nuovoPulsante(frame1, "Sdoppia", QStringLiteral("nuovo da sdoppiamento"));
    connect(sdoppia, &QPushButton::clicked, this, &FattureCli::Sdoppia_Click);
    auto* l1 = new QHBoxLayout(frame1);
    l1->addWidget(yAnno_);
    l1->addWidget(yTipoDoc_, 1);
    l1->addWidget(rt2_, 1);
    l1->addWidget(sdoppia);
    layout->addWidget(frame1);

    creaFunzioniCorrelate(tab0, layout);
    layout->addStretch(1);

    connect(nuovo, &QPushButton::clicked, this, &FattureCli::Nuovo_Click);
    connect(apri, &QPushButton::clicked, this, &FattureCli::Apri_Click);
    connect(ristampa, &QPushButton::clicked, this, &FattureCli::Ristampa_Click);
    // A number means something only together with its type, so entering the type field drops the
    // number and the old description. Code that fills both fields must therefore set the type
    // first and the number after it.
    connect(xTipoDoc_, &Rt::GotFocus, this, [this] {
        text1_->clear();
        rt1_->setValue(QVariant());
        label27_->clear();
    });
    connect(xTipoDoc_, &Rt::Trovato, this, [this] { DescriveTipoDocumento(); });
    // Covers a code that is in the field when the focus leaves, whether or not Trovato came. Only
    // a code present in tipifatturecli is described; an empty or unknown one leaves the
    // description blank, as GotFocus left it. dbDitta_ is null while the window is not loaded.
    connect(xTipoDoc_, &Rt::LostFocus, this, [this] {
        const QString tipo = xTipoDoc_->Value().toString();
        if (!tipo.isEmpty() && dbDitta_ &&
            ge_.Esiste(*dbDitta_, QStringLiteral("tipifatturecli"), QStringLiteral("cod"), tipo))
            DescriveTipoDocumento();
    });
    connect(yTipoDoc_, &Rt::GotFocus, this, [this] { rt2_->setValue(QVariant()); });
    connect(yTipoDoc_, &Rt::Trovato, this, [this] { yTipoDoc_Trovato(); });
    connect(yAnno_, &IDati::LostFocus, this, [this] {
        // Emptied first, the same type is a change: its list follows the year.
        const QVariant tipo = yTipoDoc_->Value();
        yTipoDoc_->setValue(QVariant());
        // The number belonged to the year just left. It is cleared before the type goes back in,
        // since that step gives Rt2 the new year's list.
        rt2_->setValue(QVariant());
        yTipoDoc_->setValue(tipo);
    });
}

// Reads the type's description once into tipoScelto_ and sets the rest of the page from it: the
// list of stored documents, the texts, the related functions on show and the types a duplication
// may start from.
void FattureCli::DescriveTipoDocumento() {
    if (!dbDitta_)
        return;
    const QString tipo = xTipoDoc_->Value().toString();
    tipoScelto_ = descriveTipo(ge_, *dbDitta_, tipo, ge_.Anno);
    // The list holds documents of the working year, unlike the duplication's, which follows yAnno.
    // With no view there is nothing to list from, and Rt1 keeps the source it had.
    if (!tipoScelto_.vista.isEmpty()) {
        const Sorgente s = sorgenteDocumenti(tipoScelto_.vista, ge_.Anno, tipo);
        rt1_->setRecordSource(s.first, s.second);
    }
    label27_->setText(tipoScelto_.Descrizione);
    text1_->setPlainText(tipoScelto_.Testo);
    // Looks the control up by object name among all descendants of the window, so renaming a
    // control breaks the link silently: a name that is not found is skipped.
    const auto mostra = [this](const char* nome, bool si) {
        if (auto* w = findChild<QWidget*>(QLatin1String(nome)))
            w->setVisible(si);
    };
    mostra("CommandFattAuto", tipoScelto_.fatturazioneAutomatica);
    // A panel left open was opened for the type chosen before; it is hidden even when the new type
    // allows automatic invoicing too. The pointer stays null until the panel is made.
    if (pannelloFattAuto_)
        pannelloFattAuto_->hide();
    mostra("FunzCor09", tipoScelto_.fatturazioneAutomatica);
    mostra("FunzCor10", tipoScelto_.fatturazioneAutomatica);
    mostra("FunzCor03", tipoScelto_.statistiche);
    for (const char* nome : {"FunzCor04", "FunzCor05", "FunzCor06"})
        mostra(nome, tipoScelto_.clienti);
    // The source goes in before the value, so that the type is set against the list it must belong
    // to. The type chosen above is the starting proposal for the original's type.
    const Sorgente tipi = sorgenteTipiDuplicazione(tipoScelto_.TipoStampa, tipoScelto_.CFP);
    yTipoDoc_->setRecordSource(tipi.first, tipi.second);
    yTipoDoc_->setValue(tipo);
    // The replacement works on a copy, because QString::replace changes the string it is called on
    // and tipoScelto_ must keep its text. A caption "A\r\nB" becomes "A\nB", two lines on the
    // button.
    if (auto* funzCor08 = findChild<QPushButton*>(QStringLiteral("FunzCor08")))
        funzCor08->setText(
            QString(tipoScelto_.captionImpostazioni).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Goes from the type to its TipoStampa, from that to the view holding such documents, and then
// lists those of the year in yAnno. An empty year is passed as 0.
void FattureCli::yTipoDoc_Trovato() {
    const QString tipo = yTipoDoc_->Value().toString();
    const QString vista = vistaDocumenti(ge_.RicTabN(*dbDitta_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"),
                                                     tipo, QStringLiteral("TipoStampa"))
                                             .toString());
    if (vista.isEmpty())
        return;
    const Sorgente s = sorgenteDocumenti(vista, yAnno_->Value().toInt(), tipo);
    rt2_->setRecordSource(s.first, s.second);
}

// The checks run from the user's rights to the type's own check, and all of them come before
// doc_->nuovo, so a refusal here leaves the model untouched.
void FattureCli::Nuovo_Click() {
    const QString tipo = xTipoDoc_->Value().toString();
    if (tipo.isEmpty())
        return;
    // The title printed on the document: a caption the user types, so its case does not count.
    const QString titolo =
        ge_.RicTabN(*dbDitta_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"), tipo, QStringLiteral("Tipo"))
            .toString();
    // The whole title is compared, not its beginning: with Diritti at 49 " Fattura " is refused,
    // while "Fattura accompagnatoria" passes. At 50 or more the title does not matter.
    if (ge_.Diritti < 50 && titolo.trimmed().compare(QLatin1String("FATTURA"), Qt::CaseInsensitive) == 0) {
        avvisa(QStringLiteral("non si hanno diritti per questo tipo documento"));
        return;
    }
    // The check is optional: when none was supplied, the type goes straight to the model. A result
    // that tests true is a refusal and carries the message to show.
    if (fonti_.controllaTipo)
        if (const quendal::Esito e = fonti_.controllaTipo(ge_, *dbDitta_, tipo)) {
            avvisa(e->messaggio);
            return;
        }
    if (!eseguito([&] { return doc_->nuovo(tipo); }))
        return;
    MostraDocumento();
}

// The common path of opening and duplicating. An empty or non-numeric field converts to 0, which
// counts as no number; doc_ is null while the window is not loaded.
void FattureCli::apreDaNumero(Rt* numero, const std::function<quendal::Esito(qint32)>& apertura) {
    const qint32 n = numero->Value().toInt();
    if (n == 0 || !doc_)
        return;
    // Both conditions are needed: an operation can end without a refusal and still leave no
    // document open, and then there is nothing to show.
    if (eseguito([&] { return apertura(n); }) && doc_->aperto())
        MostraDocumento();
}

// Type, year and number of the original come from the duplication's fields, while the new document
// takes the type in xTipoDoc, so the two types may differ. The copy is written into doc_, which
// apreDaNumero then shows.
void FattureCli::Sdoppia_Click() {
    if (!fonti_.sdoppia)
        return;
    apreDaNumero(rt2_, [this](qint32 n) {
        return fonti_.sdoppia(ge_, *dbDitta_, *doc_, xTipoDoc_->Value().toString(), yTipoDoc_->Value().toString(),
                              yAnno_->Value().toInt(), n);
    });
}

void FattureCli::Apri_Click() {
    // A number not among the type's documents of the year, or a document another workstation holds: nothing opens.
    apreDaNumero(rt1_, [this](qint32 n) { return doc_->apri(xTipoDoc_->Value().toString(), n); });
}

// Repeats what a user does by hand. The focus goes to the type before the number is written,
// because the type's GotFocus handler empties Rt1; with the number first, Apri_Click could find 0
// and do nothing.
void FattureCli::Apri(const QString& tipo, qint32 numero) {
    xTipoDoc_->setFocus();
    xTipoDoc_->setValue(tipo);
    rt1_->setFocus();
    rt1_->setValue(numero);
    Apri_Click();
}

void FattureCli::CercaDocumenti_Click() {
    if (!dbDitta_ || !fonti_.cercaDocumento)
        return;
    // An empty result means no document was chosen, and the fields stay as they were.
    const std::optional<DocumentoScelto> scelta =
        fonti_.cercaDocumento(ge_, *dbDitta_, xTipoDoc_->Value().toString(), this);
    if (!scelta)
        return;
    // The row's own type, also when every type was listed: the number alone would name another type's document.
    xTipoDoc_->setFocus();
    xTipoDoc_->setValue(scelta->tipo);
    rt1_->setFocus();
    rt1_->setValue(scelta->numero);
    // Nothing is opened here: the fields are filled and the focus waits on the button, so the user
    // can still choose between opening and reprinting.
    controllo(QStringLiteral("Apri"))->setFocus();
}
} // namespace documents
