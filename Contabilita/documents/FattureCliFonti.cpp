// The sources that write rows into the open document besides the user's typing (barcode readers, lots, loads, jobs,
// orders), and the pickers that fill the open row (recent products, the price choice).
#include "Contabilita/documents/FattureCli.h"

#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/FattureCliInterno.h"
#include "Contabilita/documents/FinestreBarcode.h"
#include "Contabilita/documents/FinestreSelezione.h"
#include "Contabilita/documents/ProdottiRecenti.h"
#include "Contabilita/documents/SelezioneLotto.h"
#include "Contabilita/documents/SelezionePrezzi.h"
#include "Contabilita/ledger/Codici.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"

#include <QGroupBox>
#include <QPushButton>

namespace documents {

using fatturecli::numerico;

bool FattureCli::parteImpostata() {
    leggeTestata();
    if (!doc_->campo(QStringLiteral("CliFor")).toString().isEmpty())
        return true;
    avvisa(QStringLiteral("impostare un cliente/fornitore nella schermata 'intestazione'"));
    return false;
}

void FattureCli::dopoFonteRighe() {
    doc_->calcolaTotali();
    mostraRighe();
}

void FattureCli::PBarCode_Click() {
    // The reader opens its own rows: a row left open in the editor is dropped without asking.
    if (!documentoAperto() || !parteImpostata())
        return;
    frameRiga_->hide();
    RigaDaBarcode w(ge_, *doc_, this);
    w.exec();
    dopoFonteRighe();
}

void FattureCli::PScaricoOrdine_Click() {
    if (!proseguoSenzaRiga() || !parteImpostata())
        return;
    if (ge_.FormAperta(QStringLiteral("OrdiniCli")) || ge_.FormAperta(QStringLiteral("OrdiniFor"))) {
        avvisa(QStringLiteral("Per scaricare ordini è necessario chiudere la finestra 'Archivio Ordini'"));
        return;
    }
    // Rows of an invoice, or of a document that draws on no lot, take none.
    const bool noLotti = !findChild<QPushButton*>(QStringLiteral("PNuovaRigaSelLotto"))->isEnabled() ||
                         doc_->tipo().TipoStampa == kFattura;
    if (fonti_.scaricaOrdini)
        fonti_.scaricaOrdini(ge_, *doc_, noLotti, this);
    // The order's payment and agent may have come with the rows.
    caricaTestata();
    dopoFonteRighe();
}

void FattureCli::PNuovaRigaSelLotto_Click() {
    if (!documentoAperto())
        return;
    leggeTestata();
    const QString mag = layout_.Mag ? doc_->campo(QStringLiteral("Mag")).toString() : QString();
    if (layout_.Mag && mag.isEmpty() &&
        numerico(ge_.readinifile(QStringLiteral("config"), QStringLiteral("MagObbligatorio"), ge_.dbx))) {
        avvisa(QStringLiteral("inserire il codice del ") + layout_.CaptionMag +
               QStringLiteral(" prima di selezionare i lotti da scaricare"));
        return;
    }
    // A row already open is dropped for the new one.
    frameRiga_->hide();
    doc_->nuovaRiga();
    SelezioneLotto w(ge_, *doc_, mag, this);
    w.exec();
    if (doc_->rigaAperta().NL2 == 0) {
        doc_->chiudeRiga();
        return;
    }
    caricaRiga();
    static_cast<Rt*>(campoRiga(QStringLiteral("CodiceRiga")))->setEnabled(false);
    frameRiga_->show();
    frameRigaTab_->setTab(0);
    findChild<QPushButton*>(QStringLiteral("ConfermaRiga"))->setFocus();
}

// A picker filled the new row: the editor shows it for the user to complete and confirm.
void FattureCli::mostraRigaScelta(bool codiceModificabile, const QString& fuoco) {
    caricaRiga();
    static_cast<Rt*>(campoRiga(QStringLiteral("CodiceRiga")))->setEnabled(codiceModificabile);
    frameRiga_->show();
    frameRigaTab_->setTab(0);
    if (QWidget* w = campoRiga(fuoco))
        w->setFocus();
    else
        findChild<QPushButton*>(QStringLiteral("ConfermaRiga"))->setFocus();
}

void FattureCli::PNuovaRigaSelCarico_Click() {
    if (!documentoAperto())
        return;
    leggeTestata();
    // A row already open is dropped for the new one.
    frameRiga_->hide();
    doc_->nuovaRiga();
    SelezioneCarico w(ge_, *doc_, this);
    w.exec();
    if (!DaCarico(doc_->rigaAperta())) {
        doc_->chiudeRiga();
        return;
    }
    mostraRigaScelta(true, QStringLiteral("Quantita"));
}

void FattureCli::PNuovaRigaSelCommessa_Click(bool fattura) {
    if (!documentoAperto())
        return;
    if (windows::schedaApertaIn(ge_, QStringLiteral("Commesse"))) {
        avvisa(QStringLiteral("è necessario chiudere la finestra 'Archivio Commesse'"));
        return;
    }
    leggeTestata();
    frameRiga_->hide();
    doc_->nuovaRiga();
    const QString cs = doc_->campo(QStringLiteral("CS")).toString().toUpper();
    const ModoCommessa modo = fattura                 ? ModoCommessa::Fatturare
                              : cs == ledger::kCarico ? ModoCommessa::Carico
                                                      : ModoCommessa::Scarico;
    const QString cliente = fattura && doc_->campo(QStringLiteral("CFP")).toString().toUpper() == ledger::kLatoCliente
                                ? doc_->campo(QStringLiteral("CliFor")).toString()
                                : QString();
    SelezioneCommessa w(ge_, *doc_, modo, cliente, this);
    w.exec();
    if (doc_->rigaAperta().Commessa == 0) {
        doc_->chiudeRiga();
        return;
    }
    // A movement stays on its job's item; an invoice row may take one.
    mostraRigaScelta(fattura, QStringLiteral("Quantita"));
}

void FattureCli::PScaricoCommesse_Click() {
    if (!documentoAperto() || !proseguoSenzaRiga())
        return;
    // The jobs window is in the way only while it holds a job, whose plan the pick-up reads: from its opening page,
    // whose link opens this window, the pick-up goes on.
    if (windows::schedaApertaIn(ge_, QStringLiteral("Commesse"))) {
        avvisa(QStringLiteral("è necessario chiudere la finestra 'Archivio Commesse'"));
        return;
    }
    leggeTestata();
    if (!fonti_.scaricaCommesse || !fonti_.scaricaCommesse(ge_, *dbDitta_, *doc_, this))
        return;
    doc_->calcolaTotali();
    mostraRighe();
}

void FattureCli::ProdottiCliFor_Click() {
    if (!rigaAperta() || !parteImpostata())
        return;
    leggeRiga();
    {
        ProdottiRecenti w(ge_, *doc_, this);
        w.TipoDoc()->setValue(doc_->tipo().Cod);
        w.CliFor()->setValue(doc_->campo(QStringLiteral("CliFor")));
        w.Command1_Click();
        w.exec();
    }
    // Copied or not, the row's data are now the user's choice from the list.
    doc_->setPrezzoDaDove(kPrezzoDaProdottiRecenti);
    caricaRiga();
}

void FattureCli::PrezzoDaDove_Click() {
    if (!rigaAperta())
        return;
    leggeRiga();
    if (const quendal::Esito e = doc_->controllaSceltaPrezzo()) {
        avvisa(e->messaggio);
        return;
    }
    RichiestaPrezzi richiesta;
    richiesta.Cliente = doc_->campo(QStringLiteral("CliFor")).toString();
    richiesta.CodiceRiga = doc_->rigaAperta().CodiceRiga;
    richiesta.DataDoc = doc_->campo(QStringLiteral("Dt")).toDate();
    SelezionePrezzi w(ge_, *dbDitta_, richiesta, this);
    if (w.exec() != QDialog::Accepted || !w.scelta())
        return;
    // The amount follows the row's own rule when a field is left or the row is confirmed.
    const PrezzoScelto& p = *w.scelta();
    doc_->applicaSceltaPrezzo({p.Prezzo, p.Sc1, p.Sc2, p.Sc3, p.Prov, p.Quantita, p.Scritta});
    caricaRiga();
}

void FattureCli::PdaFileBarcode_Click() {
    if (!proseguoSenzaRiga())
        return;
    if (!parteImpostata())
        return;
    DocumentoDaBarcode w(ge_, *doc_, this);
    w.exec();
    dopoFonteRighe();
}
} // namespace documents
