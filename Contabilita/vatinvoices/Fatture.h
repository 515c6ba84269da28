#pragma once
// The VAT registration window: tab 0 chooses the register and starts a registration or opens one (by entry or
// protocol number) and renumbers protocols; tab 1 holds the registration: header, lines, the data of the
// reverse-charge, customs-bill and withholding entries. The registration lives in memory until it is confirmed;
// what is refused, what the lines hold and what a save writes come from RegoleFatture.

#include "Contabilita/vatinvoices/RegoleFatture.h"
#include "Contabilita/windows/FinestraScheda.h"

#include <memory>

class IDati;
class Mdb;
class mRecordSet;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QvTab;
class Rt;
namespace brelano {
class QvScanCtrl;
}
namespace windows {
struct AzioniRiga;
class EditorRiga;
} // namespace windows

namespace vatinvoices {

class Fatture final : public windows::FinestraScheda {
    Q_OBJECT
public:
    explicit Fatture(Globale& ge, QWidget* parent = nullptr);
    ~Fatture() override;

    // SchedaArchivio
    QWidget* Rt1() override;
    void Apri_Click() override;

    void Nuovo_Click();
    void Conferma_Click();
    void Elimina_Click();
    void PNuovaRiga_Click();
    void ConfermaRiga_Click();
    void EliminaRiga_Click();
    void Scorpora_Click();
    void Riprotocollo_Click();

    const RegistrazioneIva& registrazione() const { return reg_; }
    brelano::QvScanCtrl* QvScanCtrl1() const { return scan_; }

protected:
    bool schedaMemorizzata() const override { return !nuova_; }
    QVariantMap impronta() const override; // the fields and the lines
    void Form_Load() override;
    void Form_Unload() override;
    // Lets go of the opened registration's header and empties the lines.
    void rilasciaScheda() override;
    // The row editor's keys (windows::tastoRiga).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void creaApertura(QWidget* pagina);
    void creaTestata(QWidget* pagina);
    void creaRighe(QWidget* pagina);
    void creaAutomatiche(QWidget* intra, QWidget* bolla, QWidget* ritenuta);
    // The causal, account and amount (its rate of the taxable total) of the kind `cod` of table Ritenute.
    void ApplicaTipoRitenuta(const QVariant& cod, Rt* causale, Rt* conto, IDati* importo);

    void RivaX_Trovato();
    void MostraRegistrazione();
    void rilascia(); // lets go of the opened registration's header
    void ImpostaParte();
    void LeggeCampi();
    void RigheInGriglia();
    void TotaliRighe();
    void ApreRiga(int indice); // -1: a new line
    QVariantList valoriRiga() const;
    windows::AzioniRiga azioniRiga(QWidget* campo); // the row editor's actions for a key pressed in `campo`
    void ChiudeRiga();
    bool rigaAperta() const;
    void Contox_Trovato();
    void Dt_LostFocus();
    void DtFat_LostFocus();
    bool NFat_LostFocus(); // false when the number could not be read
    void descrizionePagamento(const QString& testo);
    void creaCollegamenti(QWidget* pagina, QLayout* layout);
    void Imponibile_LostFocus();
    void CodIva_LostFocus();
    void messaggio(const QString& testo);
    // After a new purchase on an account for depreciable assets: asks, then opens the asset window on a new asset.
    void proponeCespite(const assets::PropostaCespite& proposta);

    std::unique_ptr<Mdb> db_;
    std::unique_ptr<RegoleFatture> regole_;
    std::unique_ptr<mRecordSet> tainte_; // the opened registration's header, in edit while shown
    RegistroIva registro_;
    AspettoRegistro aspetto_;
    RegistrazioneIva reg_;
    bool nuova_ = false;
    int rigaCorrente_ = -1;
    QDate dataProposta_;
    QDate dtFatIngresso_;
    qint32 nFatIngresso_ = 0;

    // tab 0
    Rt* rivaX_;
    QPushButton *nuovo_, *apri_, *cmdRiprotocollo_;
    QCheckBox *ritAcc_, *bollaDog_;
    IDati *rt1_, *rt2_, *daNProt_, *aaNProt_;
    QLabel* label2_;
    QGroupBox* frameRiprotocollo_;
    QRadioButton *option1_, *option3_;
    // header
    IDati *anno_, *numDoc_, *nProt_, *dt_, *nFat_, *dtFat_, *ep_, *dtIncasso_, *nVarAnPrec_, *tipoOp_, *contr3000_,
        *totaleXVerifica_;
    Rt *contox_, *pagamento_;
    QLineEdit* descrizione_;
    QLabel *probabileNumDoc_, *probabileNProt_, *label3_, *causaleIva_;
    QGroupBox *framePagamento_, *frameNFat_, *frameEp_, *frameElenchi_;
    // lines
    QTableWidget* griglia_;
    QGroupBox* frameRiga_;
    std::unique_ptr<windows::EditorRiga> editor_; // the open line, made with its frame
    IDati *posi_, *imponibile_, *iva_, *ivaInd_, *totale_;
    Rt *conto_, *codIva_, *categoria_, *commessa_;
    QLineEdit* descrizioneRiga_;
    QLabel *totImponibile_, *totIva_, *totIvaInd_, *totFat_;
    // automatic entries
    Rt *rivaIntra_, *fornitoreIntra_, *causaleIntra_, *contoCostiIntra_, *pagamentoIntra_;
    QCheckBox* noIntraCosto_;
    Rt *fornitoreBollaDog_, *causaleBollaDog_, *pagamentoBollaDog_;
    Rt *tipoRitAcc1_, *causaleRitAcc1_, *contoRitAcc1_, *tipoRitAcc2_, *causaleRitAcc2_, *contoRitAcc2_;
    IDati *importoRitAcc1_, *importoRitAcc2_;
    brelano::QvScanCtrl* scan_;
    // The menu entries closed while the window is open: invoicing and the due-date functions.
    bool menuChiuso_ = false;
};

} // namespace vatinvoices
