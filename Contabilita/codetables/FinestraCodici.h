#pragma once
// The window of a code table, on the master-window base: the table, its fields and captions come from its
// TabellaCodici, what may be saved, opened or deleted from its rules; tab 0 also browses the table's codes.

#include "Contabilita/windows/FinestraArchivio.h"

namespace codetables {

struct TabellaCodici;

class FinestraCodici final : public windows::FinestraArchivio {
    Q_OBJECT
public:
    FinestraCodici(Globale& ge, const TabellaCodici& tabella, QWidget* parent = nullptr);
    ~FinestraCodici() override;

    const TabellaCodici& tabella() const { return tabella_; }

protected:
    std::unique_ptr<windows::RegoleCodici> creaRegole(Mdb& db) override;

private:
    void creaCampi(QWidget* pagina);

    const TabellaCodici& tabella_;
};

} // namespace codetables
