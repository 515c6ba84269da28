#pragma once
// The customers' account statement window: customer and date ranges, order, text or graphic print with its issue
// date, options and four texts, the two default texts, and the settings panel of the template and letterhead.
// What is printed and how is EstrattoConto's.

#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class Mdb;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class Rt;

namespace duedates {

struct OpzioniEstrattoConto;

class STEstrattoConto final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit STEstrattoConto(Globale& ge, QWidget* parent = nullptr);
    ~STEstrattoConto() override;

    Q_INVOKABLE void Stampa_Click();
    void Command1_Click(); // header text as default
    void Command3_Click(); // closing text as default
    void PersModelloStampa_Click();
    void ConfermaImpostazStampa_Click();
    void Sfoglia_Click();
    void Command5_Click();
    OpzioniEstrattoConto opzioni() const;
    template <class W> W* campo(const QString& nome) const { return findChild<W*>(nome); }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    void creaFrameTesti(QVBoxLayout* l);
    void creaImpostazioni(QVBoxLayout* l);
    void StGrafico_Click();
    void CambiaTracciatoPersonal();
    void LeggeTestiPredefinitiEC();
    void salvaTesto(IDati* campo, const QString& file);
    QString cartellaTesti() const;
    QString config(const QString& chiave) const;

    Rt* daConto_;
    Rt* aaConto_;
    IDati* daDt_;
    IDati* aaDt_;
    QRadioButton* perCodice_;
    QRadioButton* perDescrizione_;
    QCheckBox* stGrafico_;
    QGroupBox* frame1_;
    IDati* dtEmiss_;
    QCheckBox* stGGRitardo_;
    QCheckBox* stampoDescrizione_;
    IDati* varie_[4];
    QPushButton* persModello_;
    QGroupBox* frame2_;
    QRadioButton* optStandard_;
    QRadioButton* opPersonalizzato_;
    QGroupBox* frame5_;
    QGroupBox* frame6_;
    QLineEdit* logoOrdini_;
    IDati* xTar_;
    QComboBox* comboMod_;
    QLineEdit* ecModulo_;
    std::unique_ptr<Mdb> dbContabilita_;
    std::unique_ptr<Mdb> dbScadenzario_;
};

} // namespace duedates
