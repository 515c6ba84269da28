#pragma once
// The window that moves a paid suspended-VAT invoice of register "6" to another register, with its payment and due
// date ("Giro x versamento iva fatture in sospensione iva pagate"), and prints the comparison of registers "6" and
// "7" (frame "Calcolo "). The work is GiroSospIva's; the window holds the inputs and shows the outcome.

#include "Globale/FinestraFiglia.h"

#include <memory>

class Mdb;
class QComboBox;
class Rt;

namespace vatregisters {

class FattureSospIva final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit FattureSospIva(Globale& ge, QWidget* parent = nullptr);
    ~FattureSospIva() override;

    void Conferma_Click();
    void Command1_Click();

    // The field of that name (an IDati or an Rt); nullptr when there is none.
    QWidget* campo(const QString& nome) const;
    QComboBox* NomeDbOrig() const { return nomeDbOrig_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void archivioScelto();
    void impostaRicercaFattura();
    void controllaData();

    std::unique_ptr<Mdb> db_;
    QComboBox* nomeDbOrig_;
    Rt* rt1_;
};

} // namespace vatregisters
