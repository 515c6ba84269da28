#pragma once
// The window of the new financial year (page 1) and of the bulk deletions (page 0); the menu entry that opens it
// selects the page and the page row is hidden. The runs are NuovoAnno's; the window asks, shows, and ends the
// program after a new year or the deletion of a year.

#include "Globale/Esito.h"
#include "Globale/FinestraFiglia.h"

#include <functional>

class IDati;
class Mdb;
class QCheckBox;
class QGroupBox;
class QTabWidget;

namespace yearend {

class NuovoEsercizio final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit NuovoEsercizio(Globale& ge, QWidget* parent = nullptr);

    QTabWidget* SSTab1() const { return pagine_; }

    void pConfermaNuovoAnno_Click();
    void pEliminaAnno_Click();
    void Command1_Click();
    void pEliminaArticoli_Click();

    // Ends the program after a new year or a deleted year; tests replace it.
    std::function<void()> fineProgramma;

protected:
    void Form_Load() override;

private:
    QWidget* paginaEliminazioni();
    QWidget* paginaNuovoAnno();
    void avvisa(const QString& testo);
    bool chiede(const QString& testo);
    bool annoDigitato(const QString& richiesta);
    bool mostraRifiuto(const quendal::Esito& e);
    // `controllo` on the company database.
    quendal::Esito controlla(const std::function<quendal::Esito(Mdb&)>& controllo);
    // `lavoro` on the company database with the hourglass; then its refusal, or what it did (`fatto`), is shown.
    // True when it was done.
    bool esegue(const std::function<quendal::Esito(Mdb&, QString& fatto)>& lavoro);

    QTabWidget* pagine_ = nullptr;
    IDati *AnnoNuovo_ = nullptr, *xEuro_ = nullptr, *DaArticolo_ = nullptr, *AaArticolo_ = nullptr;
    QCheckBox *EliminaArticoli_ = nullptr, *EliminaFattureCli_ = nullptr, *EliminaScadenze_ = nullptr,
              *EliminaOrdini_ = nullptr;
    QGroupBox *Frame2_ = nullptr, *Frame3_ = nullptr;
};

} // namespace yearend
