#pragma once
// Users of the company and the rights level of each (table UT). While UT is empty anybody may create the
// administrator; afterwards only the administrator works here. Passwords are kept as hashes and never shown: an
// existing user's password boxes start empty, and a change asks for the password again. The rules are
// RegoleUtenti's; the window reads its fields, asks them and shows their answer.

#include "Globale/FinestraFiglia.h"

#include <QVariantMap>
#include <memory>

class Mdb;
namespace shell {
class RegoleUtenti;
}
class mRecordSet;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace shell {

class Ut final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit Ut(Globale& ge, QWidget* parent = nullptr);
    ~Ut() override;

    // Every time the window becomes the active one.
    void Form_Activate() override;
    void Command1_Click();
    void List1_DblClick();
    void List1_GotFocus();
    void NuovaRiga_Click();
    void Conferma_Click();
    void Elimina_Click();

    QGroupBox* Frame1;
    QLineEdit* UtenteAmm;
    QLineEdit* PW1;
    QLineEdit* Pw2;
    QPushButton* Command1;
    QGroupBox* Frame2;
    QListWidget* List1;
    QPushButton* NuovaRiga;
    QGroupBox* FrameRiga;
    QLineEdit* UtenteX;
    QLineEdit* Pw1Ut;
    QLineEdit* Pw2Ut;
    QRadioButton* Opt30;
    QRadioButton* Opt50;
    QRadioButton* Opt99;
    QPushButton* Conferma;
    QPushButton* Elimina;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void Form_Unload() override;

private:
    void CaricaElencoUtenti();
    void chiude();
    void abbandonaRiga();
    bool rigaAmministratore();
    void mostra(const QString& messaggio);
    void scrive(const QVariantMap& valori);

    std::unique_ptr<Mdb> db_;
    std::unique_ptr<RegoleUtenti> regole_;
    std::unique_ptr<mRecordSet> rs_;
};

} // namespace shell
