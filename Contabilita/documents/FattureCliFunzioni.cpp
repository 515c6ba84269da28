// The "funzioni correlate" frame of tab 0: links to the windows that work on the same documents, the automatic
// invoicing of delivery notes (its panel opens below the links) and the un-invoicing of the notes an invoice took.
#include "Contabilita/documents/FattureCli.h"

#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/PannelloFatturazioneAutomatica.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/windows/FunzioniCorrelate.h"
#include "Globale/Globale.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace documents {

using shell::nuovoPulsante;

namespace {

using windows::Collegamento;

// Builds a frame of link buttons from this table and prepares the windows they open.
// creaFunzioniCorrelate hands the table to windows::funzioniCorrelate with a callback that knows a
// window by its name in the third column and fills in the document type or the customer side. Two
// more buttons follow the links: one opens pannelloFattAuto_, which takes turns with the frame on
// screen, the other runs FunzCor09_Click. The work on delivery notes is reached through functions
// held in fonti_, which are tested before use because they may be unset.
const Collegamento kCollegamenti[] = {
    {"FunzCor01", "stampa in blocco documenti dal... al...", "StInBloccoDocumenti", 0, 0},
    {"FunzCor02", "stampa elenco documenti", "StMovxTipo", 0, 99},
    {"FunzCor03", "statistiche vendita", "StStatistiche", 54, 99},
    {"FunzCor04", "situazione scadenze clienti", "STScadenzePerConto", 67, 99},
    {"FunzCor05", "movimenti contabili per cliente", "STMovimentiPerConto", 27, 99},
    {"FunzCor06", "agenti e stampa provvigioni e fatturato", "Agenti", 55, 99},
    {"FunzCor07", "crea l'intestazione dell'azienda", "LogoWiz", 0, 0},
    {"FunzCor08", "modifica impostazioni tipo documento:", "TipiFattureCli", 0, 99},
    {"FunzCor10", "creazione FilConad con dettaglio ddt fatturati", "CreaFilConad", 0, 0},
    {"ImportaDocumenti", "prova importaz.documenti", "ImportazioneDocumenti", 0, 99},
};

} // namespace

void FattureCli::creaFunzioniCorrelate(QWidget* tab0, QVBoxLayout* layout) {
    auto* funzioni = windows::funzioniCorrelate(
        ge_, tab0, QStringLiteral("FrameFunzioniCorrelate"), kCollegamenti,
        [this](const QString& finestra, QWidget* w) {
            // The names compared here must match the third column of kCollegamenti. A link with no
            // branch, such as Agenti, gets no values from this callback.
            if (finestra == QLatin1String("STScadenzePerConto") || finestra == QLatin1String("STMovimentiPerConto")) {
                if (QWidget* cfp = w->findChild<QWidget*>(QStringLiteral("CFP")))
                    shell::impostaValoreCampo(cfp, QStringLiteral("C"));
            } else if (finestra == QLatin1String("TipiFattureCli")) {
                // The callback receives a plain QWidget, so the cast checks that it is a record
                // window; anything else is left alone.
                if (auto* scheda = dynamic_cast<shell::SchedaArchivio*>(w)) {
                    scheda->SSTab1()->setCurrentIndex(0);
                    scheda->Rt1()->setFocus();
                    shell::impostaValoreCampo(scheda->Rt1(), xTipoDoc_->Value());
                }
            } else if (finestra == QLatin1String("StMovxTipo") || finestra == QLatin1String("StInBloccoDocumenti")) {
                // Both print windows take the current document type, but the field is called
                // yTipoDoc in one and TipoDoc in the other.
                const char* campo = finestra == QLatin1String("StMovxTipo") ? "yTipoDoc" : "TipoDoc";
                if (QWidget* tipo = w->findChild<QWidget*>(QLatin1String(campo)))
                    shell::impostaValoreCampo(tipo, xTipoDoc_->Value());
            }
        });
    auto* lf = static_cast<QGridLayout*>(funzioni->layout());
    // The two buttons carry on a two-column numbering after the links: with ten links they land in
    // row 5, columns 0 and 1. An eleventh link would move them to row 5, column 1 and row 6,
    // column 0.
    int n = static_cast<int>(std::size(kCollegamenti));
    // Automatic invoicing and un-invoicing of delivery notes come with the deferred invoicing.
    auto* fattAuto =
        nuovoPulsante(funzioni, "CommandFattAuto", QStringLiteral("Fatturazione automatica dei ddt emessi"));
    auto* sfattura =
        nuovoPulsante(funzioni, "FunzCor09", QStringLiteral("per sfatturare ddt già inseriti in fatture differite"));
    connect(sfattura, &QPushButton::clicked, this, &FattureCli::FunzCor09_Click);
    for (QPushButton* b : {fattAuto, sfattura}) {
        lf->addWidget(b, n / 2, n % 2);
        ++n;
    }
    layout->addWidget(funzioni);
    // The automatic invoicing of the notes: its panel opens below the links.
    if (!fonti_.pannelloFatturazione)
        return;
    // Set only past the check above, which is why GridBolleDaFat_Trovato tests the pointer before
    // it asks the panel anything.
    pannelloFattAuto_ = fonti_.pannelloFatturazione(ge_, tab0);
    layout->addWidget(pannelloFattAuto_);
    connect(fattAuto, &QPushButton::clicked, pannelloFattAuto_, &PannelloFatturazioneAutomatica::apri);
    connect(pannelloFattAuto_, &PannelloFatturazioneAutomatica::terminata, this, [this] { ChiudeSchedaDati(); });
    // The open panel takes the links' place, so that all of it is in sight on a laptop screen.
    connect(pannelloFattAuto_, &PannelloFatturazioneAutomatica::mostrato, funzioni, [funzioni, fattAuto](bool aperto) {
        // isHidden tells whether the frame itself was hidden, not whether the tab is in view. When
        // it already matches the panel's state nothing is done, so the focus moves to the button
        // only on a real closing.
        if (aperto == funzioni->isHidden())
            return;
        funzioni->setHidden(aperto);
        if (!aperto)
            fattAuto->setFocus();
    });
}

void FattureCli::FunzCor09_Click() {
    const auto numero =
        platform::dialogs().input(QStringLiteral("numero fattura da sfatturare"), ge_.captionPrincipale(), QString());
    // A cancelled dialog gives no number, and then nothing is changed.
    if (!numero || !fonti_.sfattura)
        return;
    const quendal::Esito esito = fonti_.sfattura(ge_, *dbDitta_, doc_->interlocutore(), xTipoDoc_->Value().toString(),
                                                 numero->trimmed().toInt());
    // An outcome without a message is not shown to the user.
    if (esito && !esito->messaggio.isEmpty())
        avvisa(esito->messaggio);
}
} // namespace documents
