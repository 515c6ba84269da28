#pragma once
// The batch print window: a type's documents of the working year by date and number range, optionally of one
// party, printed into one job; or mailed, one PDF and one mail per party, after the user has seen the recipients.

#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class Mdb;
class Rt;

namespace docprint {

struct SelezioneBlocco;

class StInBloccoDocumenti final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit StInBloccoDocumenti(Globale& ge, QWidget* parent = nullptr);
    ~StInBloccoDocumenti() override;

    // The type the document window hands over on opening.
    void impostaTipo(const QString& tipo);
    SelezioneBlocco selezione() const;
    Q_INVOKABLE void StampaFattGiaEmesse_Click();
    Q_INVOKABLE void InviaEmail_Click();

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    void tipoTrovato();

    std::unique_ptr<Mdb> db_;
    Rt *tipoDoc_, *soloCliFor_, *daNum_, *aaNum_;
    IDati *daDt_, *aaDt_, *nCopie_;
};

} // namespace docprint
