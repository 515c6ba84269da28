#pragma once
// The company's document and stock settings, section "config" of the company INI file: the price and quantity
// decimals (runs of '#' one longer than the decimals) and eleven options kept as the state of a check box, "0" or
// "1" ("2", a grey box, reads as set too). The frame "Impostazioni generali" of the document-type window edits them.

#include <QGroupBox>
#include <QString>
#include <array>

class Globale;
class IDati;
class QCheckBox;

namespace doctypes {

struct ImpostazioniDocumenti {
    struct Opzione {
        const char* chiave;
        const char* caption;
    };
    static const std::array<Opzione, 11> Opzioni;

    int decP = 4;
    int decQ = 3;
    std::array<int, 11> spunte{}; // by Opzioni: the box's state 0, 1 or 2

    static ImpostazioniDocumenti Carica(Globale& ge);
    // The keys in order; false when the file could not be written.
    bool Salva(Globale& ge) const;

    // The refusal of a decimals value out of range; empty when it is in range.
    static QString ControllaDecP(int v);
    static QString ControllaDecQ(int v);
};

class FrameImpostazioni final : public QGroupBox {
    Q_OBJECT
public:
    FrameImpostazioni(Globale& ge, QWidget* parent = nullptr);

    void Carica();
    void SalvaModifiche_Click();

private:
    Globale& ge_;
    IDati* decP_;
    IDati* decQ_;
    std::array<QCheckBox*, 11> spunte_{};
};

} // namespace doctypes
