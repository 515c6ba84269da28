#pragma once
// The payment windows: one registration pays open due dates of several customers or suppliers, or of one of them
// (the parameter). Page 0 chooses the side (and the party, or the accounting data); page 1 picks due dates from the
// list into payment rows and confirms the registration. The rules, the scratch rows and the posting are
// RegolePagamenti's; the window reads its fields, asks the questions before the posting and shows the answers.

#include "Globale/FinestraFiglia.h"

#include <memory>

class Grid;
class IDati;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QPushButton;
class QvTab;
class Rt;

namespace windows {
class EditorRiga;
}

namespace duedates {

class DuePagine;
class RegolePagamenti;
struct DatiPagamenti;
struct RigaPagamento;

class PagamentiDaScadenzario final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    PagamentiDaScadenzario(Globale& ge, bool unCliente, QWidget* parent = nullptr);
    ~PagamentiDaScadenzario() override;

    void Nuovo_Click();
    void CercaScadenzeAperte();
    void GrigliaScadenze_Trovato(const QVariant& numero);
    void GrigliaRighe_Trovato(const QVariant& num);
    void Arrotondamento_GotFocus();
    void ConfermaRiga_Click();
    void EliminaRiga_Click();
    void CreoDescrizioni_Click();
    void Conferma_Click();
    void AzzeraRegistrazione();

    RegolePagamenti& regole() const { return *regole_; }
    // Test access: a field of the window by its name.
    template <class W> W* campo(const QString& nome) const { return findChild<W*>(nome); }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;
    // Enter in a field of the open payment row confirms it, as "Conferma Riga"; the due dates' list then takes the
    // focus for the next pick.
    void keyPressEvent(QKeyEvent* e) override;

private:
    QWidget* creaPagina0(QWidget* tab0, QWidget* tab1);
    void creaPagina1(QWidget* tab1, QWidget* sel);
    void creaFrameRiga(QWidget* sel);
    void collegaCampi();
    QString chiave(const char* nome) const;
    void leggeini();
    void scriveini(const char* nome, const QString& valore);
    void apreRiga(const RigaPagamento& r);
    RigaPagamento rigaAperta() const;
    void calcolaTotali();
    DatiPagamenti datiPagamenti() const;

    bool unCliente_;
    QvTab* sstab1_;
    QvTab* sstab2_;
    Rt* cfp_;
    Rt* cliFor_;
    IDati* nFat_ = nullptr;
    IDati* dtFat_ = nullptr;
    IDati* dt_;
    Rt* causale_;
    Rt* contropartita_;
    Rt* contoArrotondamenti_;
    IDati* descrizione_ = nullptr;
    IDati* descrizioneCliFor_ = nullptr;
    IDati* descrizioneContropartita_ = nullptr;
    IDati* descrizioneContoArrotondamenti_ = nullptr;
    QCheckBox* registrazioneContabile_ = nullptr;
    QCheckBox* selezioneVeloce_;
    Grid* grigliaScadenze_;
    Grid* grigliaRighe_;
    QGroupBox* frameRiga_;
    QPushButton* confermaRiga_;
    IDati* numeroScadenza_;
    IDati* posi_;
    IDati* importoPagato_;
    IDati* saldata_;
    IDati* arrotondamento_;
    IDati* importo_;
    IDati* totPagato_;
    IDati* totArrotondamento_;
    QPushButton* conferma_;

    std::unique_ptr<DuePagine> pagine_;
    std::unique_ptr<RegolePagamenti> regole_;
    std::unique_ptr<RigaPagamento> riga_; // the row open in the frame
    std::unique_ptr<windows::EditorRiga> editor_;
};

} // namespace duedates
