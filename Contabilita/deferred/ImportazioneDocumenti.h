#pragma once
// The window that imports a document type's documents from another company's archive: the archive's file, the
// type, and "Conferma", which asks the archive's own password and imports.

#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class Mdb;
class Rt;

namespace deferred {

class ImportazioneDocumenti final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit ImportazioneDocumenti(Globale& ge, QWidget* parent = nullptr);
    ~ImportazioneDocumenti() override;

    Q_INVOKABLE void sfoglia1_Click();
    Q_INVOKABLE void Stampa4_Click();

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    std::unique_ptr<Mdb> db_;
    IDati* nomeDbOrig_;
    Rt* xTipoDoc_;
};

} // namespace deferred
