#pragma once
// The designer's main window: the element lists, the rows area, the bulk move and the background picture on six
// tabs, the test print, the grid, saving and deleting the template, and the preview canvas below.

#include "Fostrig/Modello.h"
#include "Fostrig/Stato.h"
#include "Mpu/PrintHost.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace fostrig {

class Frm1;

class Form2 : public QWidget {
    Q_OBJECT
public:
    Form2(Stato& s, QWidget* parent = nullptr);
    ~Form2() override;
    // False when the template could not be read (the reason was shown): the window closes itself.
    bool caricato() const { return caricato_; }

    Modello& modello() { return m_; }
    Frm1* anteprima() const { return frm1_; }
    QComboBox* lista(Tipo k) const;
    QTabWidget* schede() const { return tab_; }

    void apriElemento(Tipo k, int n);
    void aggiungi(Tipo k);
    void salva();
    void stampaProva();
    void stampaGriglia();
    // The background picture chosen in the image browser.
    void sfondoScelto(const QString& file);
    // False when the user asked to save and the file could not be written (the reason was shown).
    bool SalvareVariazioni();

signals:
    void chiuso();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void riempiListe();
    void PPPP();
    void spostaTutti(Tipo k);
    void sfondo();
    // Asks the reduction of the background picture from its natural size; a cancel keeps the sizes, or gives a new
    // picture its natural size.
    void riduzioneSfondo(bool nuova);
    void sincronizzaTestata();
    QWidget* schedaElementi(Tipo k);
    QWidget* schedaRighe();
    QWidget* schedaSposta();
    QWidget* schedaSfondo();
    void mostraModello();

    class Host : public PrintHost {
    public:
        QString dir;
        bool inCorso = false;
        QString DirDitta() const override { return dir; }
        QString DirIni() const override { return dir; }
        QString GetDirDocumenti() const override;
        bool StampaInCorso() const override { return inCorso; }
        void setStampaInCorso(bool v) override { inCorso = v; }
    };

    Stato& s_;
    Modello m_;
    Host host_;
    bool caricato_ = false;
    bool chiusoGia_ = false;
    Frm1* frm1_ = nullptr;
    QTabWidget* tab_ = nullptr;
    QLineEdit* tipo_ = nullptr;
    QComboBox* liste_[3] = {};
    QStringList voci_[3];
    QLineEdit* yInizio_ = nullptr;
    QLineEdit* yFine_ = nullptr;
    QLineEdit* interlinea_ = nullptr;
    QLineEdit* interlineaDescr_ = nullptr;
    QLineEdit* seguePag_ = nullptr;
    QCheckBox* simuloRighe_ = nullptr;
    QRadioButton* dir_[4] = {};
    QLineEdit* spostamento_ = nullptr;
    QCheckBox* visualizzaSfondo_ = nullptr;
    QLineEdit* sfondoFile_ = nullptr;
    QLineEdit* sfondoX_ = nullptr;
    QLineEdit* sfondoY_ = nullptr;
    QLineEdit* sfondoXPos_ = nullptr;
    QLineEdit* sfondoYPos_ = nullptr;
};

} // namespace fostrig
