#pragma once
// The print-settings tab of the order windows ("modello std/pers"), for one side (customer or supplier): the title
// printed on the document, the standard layout with letterhead image and offsets, or a personal layout of the side's
// type. `mostra` reads the settings of a kind, `conferma` writes them; the window moves between its tabs on `chiudi`.

#include <QString>
#include <QWidget>
#include <functional>

class Globale;
class IDati;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orders {

// The layout designer's guide from the installation folder, then the designer; true when the designer started.
bool ApreDesigner(Globale& ge, QWidget* finestra);
// The letterhead wizard; `chiuso` runs once it has closed. False when it could not open.
bool ApreLogoWiz(Globale& ge, QObject* contesto, std::function<void()> chiuso);
// The layouts of the side's type listed in `combo`, `scelto` chosen (without regard to case); with none stored the
// first is proposed through the combo's change. A layout that cannot be read goes to `avvisa`.
void MostraModelli(Globale& ge, QComboBox* combo, const QString& scelto, const QString& lato,
                   const std::function<void(const QString&)>& avvisa);

class PaginaImpostazioniOrdini final : public QWidget {
    Q_OBJECT
public:
    // `lato`: kLatoCliente or kLatoFornitore; it names the fields ("OrdCTipo", "OrdFTipo") and the layouts listed.
    PaginaImpostazioniOrdini(Globale& ge, const QString& lato, std::function<void(const QString&)> avvisa,
                             QWidget* parent = nullptr);

    // The settings of `tipo`, captioned with the kind's description; the layouts of the side listed afresh.
    void mostra(const QString& tipo, const QString& descrizione);
    void conferma(); // writes the settings of the kind shown, then `chiudi`
    void sfoglia();  // the image of the letterhead, chosen in a file dialog
    const QString& tipo() const { return tipo_; }

signals:
    void chiudi();        // back to the first tab
    void logoWizChiuso(); // the letterhead wizard closed: LogoOrdini reloaded

private:
    void CambiaTracciatoPersonal();

    Globale& ge_;
    QString lato_;
    std::function<void(const QString&)> avvisa_;
    QString tipo_;
    QLabel* label6_;
    IDati* tipoTitolo_;
    QRadioButton* optStandard_;
    QRadioButton* opPersonalizzato_;
    QGroupBox* frame5_;
    QGroupBox* frame6_;
    QLineEdit* logoOrdini_;
    IDati* xTar_;
    IDati* yTar_;
    QComboBox* comboMod_;
    IDati* modulo_;
};

} // namespace orders
