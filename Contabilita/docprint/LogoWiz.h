#pragma once
// The letterhead wizard: step 1 places the lines of text (typed in the editor, moved with the mouse on the preview or
// by their X and Y), step 2 chooses the document types and the orders that print the letterhead; "Fine" saves the
// picture into the company folder. A save that fails or is cancelled leaves the wizard open with its lines.

#include "Contabilita/docprint/Intestazione.h"
#include "Globale/FinestraFiglia.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;
class Mdb;

namespace docprint {

class LogoWiz final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit LogoWiz(Globale& ge, QWidget* parent = nullptr);
    ~LogoWiz() override;

    const ScritteLogo& scritte() const { return scritte_; }
    int selezionata() const { return sel_; }
    // The item under the preview point (preview pixels); -1 for none.
    int scrittaIn(const QPoint& anteprima) const;
    void seleziona(int indice);
    void sposta(int indice, int x, int y);

    Q_INVOKABLE void Aggiungi_Click();
    Q_INVOKABLE void OkScritta_Click();
    Q_INVOKABLE void Elimina_Click();
    Q_INVOKABLE void Stampa_Click();
    Q_INVOKABLE void Avanti_Click();
    Q_INVOKABLE void Indietro_Click();
    // Saves under `nome` (a .bmp of the company folder); true when everything was saved and the wizard closed. A
    // user who may not edit the document types sets no type's letterhead and writes over no type's picture.
    bool Fine(const QString& nome);
    Q_INVOKABLE void Conferma_Click();

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ridisegna();
    void aggiornaEditor();

    std::unique_ptr<Mdb> db_;
    ScritteLogo scritte_;
    int sel_ = -1;
    bool trascina_ = false;
    QTabWidget* passi_;
    QListWidget* lista_;
    QLabel* anteprima_;
    QLineEdit* testo_;
    QSpinBox *x_, *y_;
    QComboBox *font_, *dimensione_, *colore_;
    QCheckBox* bold_;
    QWidget* tipi_;
    std::vector<QCheckBox*> caselleTipi_;
    bool tipiModificabili_ = true;
    QCheckBox* ordini_;
};

} // namespace docprint
