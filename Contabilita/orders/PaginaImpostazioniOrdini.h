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
