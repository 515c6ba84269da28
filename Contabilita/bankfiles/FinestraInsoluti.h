#pragma once
// The unpaid Ri.Ba. window, "InsolutiRiba": the party chosen on the first page, the new due date and its entry on
// the second. The window binds its fields to RegoleInsoluti, which holds the rules and the confirmation.

#include "Contabilita/bankfiles/RegoleInsoluti.h"
#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class QCheckBox;
namespace duedates {
class CampiScadenza;
}
class QPushButton;
class QShortcut;
class QvTab;
class Rt;

namespace bankfiles {

class FinestraInsoluti final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit FinestraInsoluti(Globale& ge, QWidget* parent = nullptr);
    ~FinestraInsoluti() override;

    void CFPx_Trovato();
    void Nuovo_Click();
    void Conferma_Click();
    void SSTab1_Click(int tabPrecedente);

    RegoleInsoluti* regole() const { return regole_.get(); }
    template <class W> W* campo(const QString& nome) const { return findChild<W*>(nome); }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;

private:
    void leggeCampi();
    bool dataAccettata(const QDate& dt);
    void mostra(const QString& testo);
    void mostraRegole();
    void chiudeScadenza();
    void mostraDati();
    void nuovaDallaRegistrazione();
    void aggiornaLetteraNuovo();

    std::unique_ptr<RegoleInsoluti> regole_;
    duedates::Scadenza scadenza_;
    bool cambioPagina_ = false;
    QvTab* sstab1_;
    QvTab* sstab2_;
    Rt* cfpx_;
    Rt* cliFor_;
    duedates::CampiScadenza* campi_;
    QCheckBox* registrazioneContabile_;
    Rt* causale_;
    Rt* contropartita_;
    IDati* descrizioneCont_;
    QPushButton* nuovo_;
    // "Nuova Registrazione"'s Alt letter while its page is hidden, so that it acts instead of typing into a field.
    QShortcut* letteraNuovo_;
};

} // namespace bankfiles
