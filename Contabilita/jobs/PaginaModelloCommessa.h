#pragma once
// The job window's print-settings tab ("modello std/pers"): the standard layout with its letterhead image and
// offsets, or a personal layout of the customer-order type, and the heading kept with them. `mostra` reads the
// settings and lists the layouts, `conferma` writes them; the window goes back to its first tab on `chiudi`.

#include <QWidget>
#include <functional>

class Globale;
class IDati;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace jobs {

class PaginaModelloCommessa final : public QWidget {
    Q_OBJECT
public:
    PaginaModelloCommessa(Globale& ge, std::function<void(const QString&)> avvisa, QWidget* parent = nullptr);

    void mostra();
    void conferma(); // writes the settings, then `chiudi`

signals:
    void chiudi();

private:
    void CambiaTracciatoPersonal();

    Globale& ge_;
    std::function<void(const QString&)> avvisa_;
    QCheckBox* personale_;
    QGroupBox* frame5_;
    QGroupBox* frame6_;
    QLineEdit* logo_;
    IDati* xTar_;
    IDati* yTar_;
    QComboBox* comboMod_;
    QLineEdit* modulo_;
    QLineEdit* tipo_;
};

} // namespace jobs
