#pragma once
// The payment codes window: tab 0 starts a new code or opens one (typed, or chosen in the list); tab 1 shows the open
// code with its two codings. The instalments of the new coding are edited in a scratch table of this program only
// and reach Pagamento_r when the code is saved. What is refused, what a save writes, the descriptions and the test
// come from RegolePagamento and RegoleRate; the window reads its fields, asks them and shows their answers.

#include "Contabilita/paymentterms/RegoleRate.h"
#include "Contabilita/shell/SchedaArchivio.h"
#include "Globale/FinestraFiglia.h"

#include <memory>

class Grid;
class IDati;
class Mdb;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QvTab;
class RsData;
class Rt;

namespace paymentterms {

class RegolePagamento;

class CodiciPagamento final : public quendal::FinestraFiglia, public SchedaArchivio {
    Q_OBJECT
public:
    explicit CodiciPagamento(Globale& ge, QWidget* parent = nullptr);
    ~CodiciPagamento() override;

    // SchedaArchivio
    QTabWidget* SSTab1() override;
    QWidget* SSTab2() override;
    QWidget* Rt1() override;
    void Apri_Click() override;

    void Nuovo_Click();
    void Conferma_Click();
    void Elimina_Click();
    void PNuovaRiga_Click();
    void ConfermaRiga_Click();
    void EliminaRiga_Click();
    void Command2_Click();
    void Command3_Click();

    // Test access: a field of the window by its name.
    template <class W> W* campo(const QString& nome) const { return findChild<W*>(nome); }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;

private:
    void creaDati(QWidget* pagina);
    void creaRiga(QWidget* parent);
    void SSTab1_Click(int tabPrecedente);
    void MostraDati();
    void CaricaCodice();
    void ChiudeCodice();
    void SettaCodifica();
    void ApreRiga(qint32 num);
    void VisualizzaTest();
    void Test();
    void AggiornaVecchia();
    void caricaRighe();
    RigaRata rigaEditor() const;
    void mostraRiga(const RigaRata& r);
    QVariantMap memorizzata() const;
    QString descrizioneTipo(const QString& codice) const;

    QvTab* sstab1_;
    QvTab* sstab2_;
    QvTab* sstab3_;
    Rt* rt1_;
    Grid* gridPagam_;
    QPushButton* nuovo_;
    QPushButton* apri_;
    QPushButton* conferma_;
    QPushButton* elimina_;
    RsData* tainte_;
    IDati* cod_;
    IDati* nuovaCodifica_;
    Rt* conto_;
    Rt* causale_;
    QLineEdit* descrizioneNuova_; // texts with '%', which the typed text fields refuse
    Grid* grigliaRighe_;
    QGroupBox* frameRiga_;
    QGroupBox* pictTest_;
    QLabel* label2_;
    QLineEdit* descrizione_;
    QListWidget* list1_;
    QLabel* dtScad_;
    QLabel* text1_;
    QPushButton* chiudi_;
    QComboBox* comboMesi_;
    QComboBox* comboMese_[4]; // DaMM, AaMM, DaMM2, AaMM2

    std::unique_ptr<Mdb> dbDitta_;
    std::unique_ptr<Mdb> dbLocale_;
    std::unique_ptr<RegolePagamento> regole_;
    std::unique_ptr<Scadenzario> scadenzario_;
    QString percorsoLocale_;
    std::vector<RigaRata> righe_; // the scratch rows, in instalment order
    QString codiceCorrente_;
    bool codiceNuovo_ = false;
    bool rigaNuova_ = false;
    RigaRata rigaAperta_;
    bool cambioPagina_ = false;
};

} // namespace paymentterms
