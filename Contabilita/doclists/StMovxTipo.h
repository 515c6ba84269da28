#pragma once
// The list of the documents of one type ("Stampa elenco documenti per tipo con importi"): the type, the ranges of
// dates and numbers, one party, destination or key, the notes still to invoice, then the print (with or without the
// rows) or the spreadsheet. ElencoDocumenti holds the rules.

#include "Contabilita/doclists/ElencoDocumenti.h"
#include "Globale/FinestraFiglia.h"

#include <memory>
#include <optional>

class IDati;
class Mdb;
class QCheckBox;
class QLabel;
class Rt;

namespace doclists {

class StMovxTipo final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit StMovxTipo(Globale& ge, QWidget* parent = nullptr);
    ~StMovxTipo() override;

    void Stampa5_Click(); // "Conferma"

    // The selection as the fields hold it; nothing while the type field holds no type found.
    std::optional<SelezioneElenco> selezione() const;
    ModoElenco modo() const;

    Rt* yTipoDoc() const { return tipo_; }
    Rt* yCliFor() const { return cliFor_; }
    Rt* Destinazione() const { return destinazione_; }
    Rt* SoloChiave() const { return chiave_; }
    Rt* DaNumDoc() const { return daNum_; }
    Rt* AaNumDoc() const { return aNum_; }
    IDati* DaDt5() const { return daDt_; }
    IDati* AaDt5() const { return aDt_; }
    QCheckBox* SoloDdtDaFat() const { return soloDaFatturare_; }
    QCheckBox* Dettaglio() const { return dettaglio_; }
    QCheckBox* XlsEsp() const { return xlsEsp_; }
    QLabel* yCFP() const { return cfp_; }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    void yTipoDoc_Trovato();
    void yCliFor_Trovato();

    std::unique_ptr<Mdb> db_;
    items::Maschere maschere_;
    std::optional<TipoElenco> tipoTrovato_;
    Rt *tipo_, *cliFor_, *destinazione_, *chiave_, *daNum_, *aNum_;
    IDati *daDt_, *aDt_;
    QCheckBox *soloDaFatturare_, *dettaglio_, *xlsEsp_;
    QLabel* cfp_;
};

} // namespace doclists
