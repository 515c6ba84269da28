#pragma once
// The advances window ("Registrazione pagamenti anticipati su fatture da emettere o ricevere"): tab 0 chooses the
// side and the party; tab 1 holds one new advance, a due date with a negative amount, and the data of its optional
// journal entry. Checks and the save are RegoleAnticipi's; the window reads its fields, asks the year question and
// shows the outcome. The due-date editor of a document deducts the advance later.

#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class QCheckBox;
class QPushButton;
class QvTab;
class Rt;

namespace duedates {

class CampiScadenza;
class DuePagine;
struct Anticipo;
struct Scadenza;

class AccontiPrimaDiFattura final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit AccontiPrimaDiFattura(Globale& ge, QWidget* parent = nullptr);
    ~AccontiPrimaDiFattura() override;

    void Nuovo_Click();
    void Conferma_Click();

    bool anticipoAperto() const;
    // Test access: a field of the window by its name.
    template <class W> W* campo(const QString& nome) const { return findChild<W*>(nome); }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;

private:
    void CFPx_Trovato();
    void ChiudeRegistrazione();
    QString chiave(const char* nome) const;
    void leggeini();
    void scriveini(const char* nome, const QString& valore);
    Anticipo digitato() const;

    QvTab* sstab1_;
    QvTab* sstab2_;
    Rt* cfpx_;
    Rt* cliFor_;
    CampiScadenza* campi_;
    QCheckBox* registrazioneContabile_;
    Rt* causale_;
    Rt* contropartita_;
    IDati* descrizioneCont_;

    std::unique_ptr<DuePagine> pagine_;
    std::unique_ptr<Scadenza> aperto_; // the advance being entered
};

} // namespace duedates
