/*
 * Collects the data for carrying the stock into another year and leads the user through the run.
 * The target is picked as a company INI file; `scegliArchivio` turns it into a database path and
 * keeps both, the path in a read-only field and the INI name in a member. On confirmation the
 * fields go into a RichiestaEsistenze for EsistenzeIniziali, whose calls follow a fixed order:
 * check, open, look for an earlier document, write. The writing call comes only after the user has
 * accepted the question, and a second one when a document is to be replaced.
 */
#include "Contabilita/yearend/TrasportoEsistenze.h"

#include "Contabilita/shell/Campi.h"
#include "Contabilita/yearend/EsistenzeIniziali.h"
#include "Contabilita/yearend/TrasportoSaldi.h"
#include "Globale/Globale.h"
#include "Globale/Passi.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/RegularFile.h"
#include "platform/WaitCursor.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace yearend {

TrasportoEsistenze::TrasportoEsistenze(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(QStringLiteral("TrasportoEsistenze"));
    setWindowTitle(QStringLiteral("Trasporto esistenze magazzino"));
    auto* v = new QVBoxLayout(this);
    DtEsistenze_ =
        shell::nuovoCampo(this, QStringLiteral("DtEsistenze"), QStringLiteral("data trasporto esistenze"), 11);
    v->addWidget(DtEsistenze_);
    NuovoAnnoEsistenze_ =
        shell::nuovoCampo(this, QStringLiteral("NuovoAnnoEsistenze"),
                          QStringLiteral("le esistenze verranno trasportate sull'anno"), 13, {.lunghezza = 4});
    // The button text quotes the target year, so it is refreshed when the field is left.
    connect(NuovoAnnoEsistenze_, &IDati::LostFocus, this, &TrasportoEsistenze::aggiornaCaption);
    v->addWidget(NuovoAnnoEsistenze_);
    FornitoreEsistenze_ =
        shell::nuovaRicerca(this, QStringLiteral("FornitoreEsistenze"), QString(), QStringLiteral("zfornitori"),
                            {.campoIngresso = QStringLiteral("ragsoc1"), .descr1 = QStringLiteral("ragsoc1")});
    FornitoreEsistenze_->setMaiuscolo(true);
    auto* fornitore = new QHBoxLayout;
    fornitore->addWidget(FornitoreEsistenze_);
    fornitore->addWidget(new QLabel(QStringLiteral("codice fornitore generico per trasporto esistenze"), this));
    v->addLayout(fornitore);
    SoloMag_ =
        shell::nuovaRicerca(this, QStringLiteral("SoloMag"), QStringLiteral("Magazzino"), QStringLiteral("magazzini"));
    SoloMag_->setMaiuscolo(true);
    v->addWidget(SoloMag_);
    auto* label1 = new QLabel(QStringLiteral("se non si gesticono vari magazzini lasciare in bianco la casella, "
                                             "altrimenti effettuare il trasporto esistenze per ogni magazzino"),
                              this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    v->addWidget(label1);

    auto* valorizzo = new QGroupBox(QStringLiteral("Valorizzo le esitenze iniziali al Costo:"), this);
    auto* g = new QHBoxLayout(valorizzo);
    // Radio buttons with the same parent exclude one another in Qt, so no QButtonGroup is needed
    // to keep a single choice.
    const auto opzione = [&](const char* nome, const char* testo) {
        auto* r = new QRadioButton(QString::fromUtf8(testo), valorizzo);
        r->setObjectName(QLatin1String(nome));
        g->addWidget(r);
        return r;
    };
    OptNoCosto_ = opzione("OptNoCosto", "Non valorizzo");
    OptCostoUltimo_ = opzione("OptCostoUltimo", "Ultimo");
    OptCostoMedio_ = opzione("OptCostoMedio", "Medio");
    OptCostoMedio_->setChecked(true);
    v->addWidget(valorizzo);

    auto* pulsanti = new QHBoxLayout;
    // Without text for now: aggiornaCaption writes it from Form_Load, once the target year is set.
    pConfermaEsistenze_ = shell::nuovoPulsante(this, QStringLiteral("pConfermaEsistenze"), QString());
    connect(pConfermaEsistenze_, &QPushButton::clicked, this, &TrasportoEsistenze::pConfermaEsistenze_Click);
    // The advanced options show with the context-menu click or key.
    auto* opzioni =
        shell::nuovoPulsante(this, QStringLiteral("pOpzAvanzateEsistenze"), QStringLiteral("opzioni avanzate"));
    opzioni->setContextMenuPolicy(Qt::CustomContextMenu);
    // Qt sends this signal only under the CustomContextMenu policy set above. The frame is created
    // further down, which works because the lambda reads the member when the signal arrives.
    connect(opzioni, &QPushButton::customContextMenuRequested, this,
            [this] { FrameOpzAvanzateEsistenze_->setVisible(!FrameOpzAvanzateEsistenze_->isVisible()); });
    pulsanti->addWidget(pConfermaEsistenze_, 1);
    pulsanti->addWidget(opzioni);
    v->addLayout(pulsanti);

    FrameOpzAvanzateEsistenze_ = new QGroupBox(this);
    FrameOpzAvanzateEsistenze_->setObjectName(QStringLiteral("FrameOpzAvanzateEsistenze"));
    auto* a = new QVBoxLayout(FrameOpzAvanzateEsistenze_);
    File1Esistenze_ = new QListWidget(FrameOpzAvanzateEsistenze_);
    File1Esistenze_->setObjectName(QStringLiteral("File1Esistenze"));
    File1Esistenze_->setToolTip(QStringLiteral("doppio click per selezionare"));
    // The list holds bare file names, so the INI folder is put in front to get the full path.
    connect(File1Esistenze_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { scegliArchivio(ge_.DirIni + u'/' + item->text()); });
    a->addWidget(File1Esistenze_);
    // The target is only ever an archive named by a company INI file: its path is shown, not typed.
    NuovoNomeDbCont2Esistenze_ = new QLineEdit(FrameOpzAvanzateEsistenze_);
    NuovoNomeDbCont2Esistenze_->setObjectName(QStringLiteral("NuovoNomeDbCont2Esistenze"));
    NuovoNomeDbCont2Esistenze_->setReadOnly(true);
    a->addWidget(NuovoNomeDbCont2Esistenze_);
    // Hidden but in use: the target path is kept in this frame, and the confirmation reads it from
    // there even if the frame was never opened.
    FrameOpzAvanzateEsistenze_->hide();
    v->addWidget(FrameOpzAvanzateEsistenze_);
    v->addStretch(1);
}

void TrasportoEsistenze::Form_Load() {
    NuovoAnnoEsistenze_->setValue(ge_.Anno + 1);
    // Must follow the setValue above, because the caption takes the target year from the field.
    aggiornaCaption();
    const QString archivio = ge_.Db(QStringLiteral("contabilita"));
    File1Esistenze_->clear();
    File1Esistenze_->addItems(platform::listFiles(ge_.DirIni));
    // The company now open is preselected as the target. setCurrentRow does not emit
    // itemActivated, so `scegliArchivio` is called by hand. If no file name matches, no target is
    // chosen here.
    for (int i = 0; i < File1Esistenze_->count(); ++i)
        if (ge_.DirIni + u'/' + File1Esistenze_->item(i)->text() == ge_.dbx) {
            File1Esistenze_->setCurrentRow(i);
            scegliArchivio(ge_.dbx);
            break;
        }
    // Working year 2024 gives 1 January 2025. Changing the target year afterwards refreshes the
    // caption but not this date.
    DtEsistenze_->setValue(QDate(ge_.Anno + 1, 1, 1));
    SoloMag_->setDatabaseName(archivio);
    FornitoreEsistenze_->setDatabaseName(archivio);
}

void TrasportoEsistenze::aggiornaCaption() {
    pConfermaEsistenze_->setText(QStringLiteral("Conferma trasporto esistenze dall'anno ") + QString::number(ge_.Anno) +
                                 QStringLiteral(" sull'anno ") + QString::number(NuovoAnnoEsistenze_->Value().toInt()));
}

void TrasportoEsistenze::scegliArchivio(const QString& iniDitta) {
    // The result holds either the path or a refusal. After a refusal the path field is emptied, so
    // the archive chosen earlier does not remain as the target.
    const auto archivio = archivioDaIni(ge_, iniDitta);
    if (const auto* r = std::get_if<quendal::Rifiuto>(&archivio))
        avvisa(r->messaggio);
    iniEsistenze_ = iniDitta;
    NuovoNomeDbCont2Esistenze_->setText(std::holds_alternative<QString>(archivio) ? std::get<QString>(archivio)
                                                                                  : QString());
    // A supplier picked earlier is dropped, so it has to be chosen again after each change of
    // target.
    FornitoreEsistenze_->setValue(QVariant());
    FornitoreEsistenze_->setDatabaseName(ge_.Db(QStringLiteral("contabilita")));
}

void TrasportoEsistenze::avvisa(const QString& testo) {
    platform::dialogs().message(testo, windowTitle());
}

bool TrasportoEsistenze::chiede(const QString& testo) {
    return quendal::MostraPassi({{quendal::Passo::Domanda, testo}}, windowTitle(), this);
}

void TrasportoEsistenze::pConfermaEsistenze_Click() {
    // The fields are copied before any dialog opens, so the questions and the run work on the same
    // values.
    RichiestaEsistenze r;
    r.percorso = NuovoNomeDbCont2Esistenze_->text();
    r.anno = NuovoAnnoEsistenze_->Value().toInt();
    r.dt = DtEsistenze_->Value().toDate();
    r.fornitore = FornitoreEsistenze_->Value().toString().trimmed();
    r.mag = SoloMag_->Value().toString().trimmed();
    // Medio is the fallback when neither of the other two is checked, in line with the button
    // selected at the start.
    r.valorizzazione = OptNoCosto_->isChecked()       ? Valorizzazione::Nessuna
                       : OptCostoUltimo_->isChecked() ? Valorizzazione::Ultimo
                                                      : Valorizzazione::Medio;
    r.ini = iniEsistenze_;
    EsistenzeIniziali es(ge_, r);
    // The fields are checked before the target is opened; a refusal from either step ends in the
    // same place below.
    quendal::Esito e = es.controlla();
    if (!e)
        e = es.apre();
    if (e) {
        // A refusal without text is not shown. The window stays open in both cases, so the fields
        // can be corrected and confirmed again.
        if (!e->messaggio.isEmpty())
            avvisa(e->messaggio);
        return;
    }
    if (!chiede(es.domanda(ge_.Db(QStringLiteral("CONTABILITA")))))
        return;
    bool sostituisce = false;
    // Asked only after `apre`, since the answer comes from the target. Declining the replacement
    // leaves before anything is written; with no earlier document `sostituisce` stays false.
    if (const auto esistente = es.documentoEsistente()) {
        if (!chiede(es.domandaSostituzione(*esistente)))
            return;
        sostituisce = true;
    }
    qint32 numero = 0;
    {
        // The block ends the hourglass before a message appears. `numero` is filled by `esegue`
        // and read only after a success.
        platform::WaitCursor attesa;
        e = es.esegue(sostituisce, numero);
    }
    if (e) {
        if (!e->messaggio.isEmpty())
            avvisa(e->messaggio);
        return;
    }
    avvisa(es.messaggioFinale(numero));
    chiudeFinestra();
}

} // namespace yearend
