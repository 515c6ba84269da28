#pragma once
// The bill-of-materials window. Page 0 opens or starts a bill, shows its tree and holds the bill print, the copy
// and the requirements print; page 1 edits the open bill (Distinta, held against other workstations until it is
// saved or dropped); page 2 the cost roll-up, page 3 the replacement of a component, page 4 where-used. Pages are
// switched by the window, not by headings.

#include "Contabilita/bom/Distinta.h"
#include "Globale/FinestraFiglia.h"

#include <functional>
#include <memory>

class Grid;
class IDati;
class Mdb;
class Mpu;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QvTab;
class Rt;

namespace bom {

struct EsitoStampa;

class DistintaBase final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit DistintaBase(Globale& ge, QWidget* parent = nullptr);
    ~DistintaBase() override;

    void Apri_Click();
    void Command6_Click();
    void Visualizza_Click();
    void PNuovaRigaDb_Click();
    void GrigliaRigheDB_Trovato(const QVariant& num);
    void ConfermaRigaDB_Click();
    void EliminaRigaDB_Click();
    void EliminoComponenti_Click();
    void Conferma_Click();
    void Chiudi_Click();
    void StampaDB_Click();
    void SdoppiamentoDB_Click();
    void StampaFabb_Click();
    void StampaCosti_Click();
    void Anteprima2_Click();
    void SostituzioneDB_Click();
    void Command9_Click();
    void GridImpl_Trovato(const QVariant& cod);
    void StampaImpl_Click();

    const Distinta& distinta() const { return *distinta_; }
    QvTab* SSTab1() const { return sstab1_; }
    QTreeWidget* TvDB() const { return tvDB_; }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* creaPagina0();
    QWidget* creaEditor();
    QWidget* paginaFunzione(const QString& titolo, const char* nome, bool riempie,
                            void (DistintaBase::*crea)(QGroupBox*));
    void creaValorizzazione(QGroupBox* frame3);
    void creaSostituzione(QGroupBox* frame4);
    void creaImplosione(QGroupBox* frame2);
    QPushButton* chiudePagina(QWidget* parent, const char* nome);
    Rt* prodottoInArchivio(QWidget* parent, const char* nome, const QString& caption, const QString& sorgente);
    void apreArchivioDa(Rt* campo);
    void SSTab1_Click(int precedente);
    void vaiPagina(int pagina);
    void apreDa(Rt* campo);
    void ApreDistinta();
    void MostraPaginaDistinta();
    void ApreRigaDistinta(const RigaLavoro& r, bool nuova);
    void ChiudeDistinta();
    void mostraRighe(const QVariant& posi = {});
    bool rigaAperta();
    QVariantList valoriRiga() const;
    void TuttiLivelli_Click();
    bool chiede(const QString& domanda);
    void mostra(const QString& testo);
    // Runs `passo` under the wait cursor and shows its refusal's text, if any, once the cursor is back; false when
    // refused.
    bool riesce(const std::function<quendal::Esito()>& passo);
    // The code of the bill to print, with a message when there is none.
    QString prodottoDaStampare();
    // Asks for the output, prints with `stampa` under the wait cursor, then says what the print's walk left out:
    // the levels not walked and the quantities out of range.
    void stampaConAvvisi(const std::function<EsitoStampa(Mpu&)>& stampa);
    QVariant datoProdotto(const QVariant& cod, const QString& campo);

    std::unique_ptr<Mdb> ditta_;
    std::unique_ptr<Mdb> locale_;
    QString percorsoLocale_;
    std::unique_ptr<Distinta> distinta_;
    bool rigaNuova_ = false;
    qint32 numAperta_ = 0;
    QVariantList rigaApertura_; // the open row's fields as it was opened
    int nodi_ = 0;

    QvTab* sstab1_;
    Rt* rt1_;
    Rt* rt2_;
    Rt* rt3_;
    QTreeWidget* tvDB_;
    QTabWidget* sstab3_;
    QCheckBox* tuttiLivelli2_;
    QCheckBox* stampoCosti_;
    QLabel* label1_;
    Rt* prodottoDest_;
    QCheckBox* check1_;
    IDati* q_;
    QCheckBox* tuttiLivelli1_;
    QRadioButton* tuttiIComponenti_;
    QRadioButton* soloMancanti_;
    QCheckBox* raggruppo_;

    QLabel* label7_;
    QWidget* sstab2_;
    Grid* grigliaRigheDB_;
    QPushButton* nuovaRiga_;
    QGroupBox* frameRigaDB_;
    IDati* posiDB_;
    Rt* codiceRigaDB_;
    IDati* quantitaDB_;
    IDati* noteDB_;
    QLabel* nuovaVecchia_;
    QPushButton* confermaRiga_;

    Rt* daCodiceRiga_;
    Rt* aaCodiceRiga_;
    Rt* soloCategoriaMag_;
    QRadioButton* optCostoUltimo_;
    QRadioButton* optCostoMedio_;
    QCheckBox* aggCosto_;

    Rt* daProdotto2_;
    Rt* aaProdotto2_;
    QCheckBox* check2_;
    Grid* grid2_;

    Rt* codiceRigaImpl_;
    Grid* gridImpl_;
    std::vector<Impiego> impieghi_;
    QString componenteImpl_;
};

} // namespace bom
