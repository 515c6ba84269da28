#pragma once
// The payment codes window, on the shared master-data window: tab 0 starts a new code or opens one (typed, or chosen
// in the list); tab 1 shows the open code with its two codings. The instalments of the new coding are held by the
// window while the code is open, shown through a scratch table of this program only, and stored with the code by the
// save. What is refused, what a save writes, the descriptions and the test come from RegolePagamento and RegoleRate;
// the window reads its fields, asks them and shows their answers.

#include "Contabilita/paymentterms/RegoleRate.h"
#include "Contabilita/windows/FinestraArchivio.h"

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
class Rt;

namespace paymentterms {

class RegolePagamento;

class CodiciPagamento final : public windows::FinestraArchivio {
    Q_OBJECT
public:
    explicit CodiciPagamento(Globale& ge, QWidget* parent = nullptr);
    ~CodiciPagamento() override;

    void PNuovaRiga_Click();
    void ConfermaRiga_Click();
    void EliminaRiga_Click();
    void Command2_Click();
    void Command3_Click();

    // The instalments of the open code as the window holds them.
    const std::vector<RigaRata>& righe() const { return righe_; }
    // Test access: a field of the window by its name.
    template <class W> W* campo(const QString& nome) const { return findChild<W*>(nome); }

protected:
    std::unique_ptr<windows::RegoleCodici> creaRegole(Mdb& db) override;
    void dopoCaricamento(const QString& percorso) override;
    void mostraScheda() override;
    windows::Scheda digitata() const override;
    bool puoProseguire() override;
    bool confermaSalvataggio(const windows::Scheda& memorizzata, const windows::Scheda& digitata) override;
    void dopoChiusura() override;
    void Form_Unload() override;

private:
    void creaDati(QWidget* pagina);
    void creaRiga(QWidget* parent);
    void SettaCodifica();
    void ApreRiga(qint32 num);
    void VisualizzaTest();
    void Test();
    void AggiornaVecchia();
    void mostraRighe();
    windows::Scheda tipizzata() const;
    RigaRata rigaEditor() const;
    void mostraRiga(const RigaRata& r);
    QString descrizioneTipo(const QString& codice) const;

    Grid* gridPagam_;
    IDati* cod_;
    IDati* nuovaCodifica_;
    Rt* conto_;
    Rt* causale_;
    QvTab* sstab3_;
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

    RegolePagamento* regole_ = nullptr;
    std::unique_ptr<Mdb> dbLocale_;
    std::unique_ptr<duedates::Scadenzario> scadenzario_;
    QString percorsoLocale_;
    std::vector<RigaRata> righe_; // in instalment order
    bool rigaNuova_ = false;
    RigaRata rigaAperta_;
};

} // namespace paymentterms
