#pragma once
// The accounting causals window: code, description and whether a new journal line repeats the causal.

#include "Contabilita/windows/FinestraArchivio.h"

namespace journal {

class Causali final : public windows::FinestraArchivio {
    Q_OBJECT
public:
    explicit Causali(Globale& ge, QWidget* parent = nullptr);

protected:
    std::unique_ptr<windows::RegoleCodici> creaRegole(Mdb& db) override;
    void mostraScheda() override;
};

} // namespace journal
