#pragma once
// The VAT codes window ("Archivio Codici Iva (nuovo)"): rate, non-deductible share, ventilation and how amounts with
// the code enter the annual list of operations (CampoElenco). A code named by entries, documents, items, parties or
// registers keeps its code and is not deleted.

#include "Contabilita/windows/FinestraArchivio.h"
#include "Contabilita/windows/RegoleCodici.h"

namespace vatcodes {

// CampoElenco: 0 leaves the code out of the list, 1 to 4 name the kind of operation.
inline constexpr int kCampoElencoMax = 4;
bool CampoElencoValido(const QVariant& v);

class RegoleCodiciIva final : public windows::RegoleCodici {
public:
    RegoleCodiciIva(Globale& ge, Mdb& db);

protected:
    windows::Esito controllaCampi(const windows::Scheda& memorizzata, const windows::Scheda& digitata) override;
};

class CodiciIva final : public windows::FinestraArchivio {
    Q_OBJECT
public:
    explicit CodiciIva(Globale& ge, QWidget* parent = nullptr);

protected:
    std::unique_ptr<windows::RegoleCodici> creaRegole(Mdb& db) override;
};

} // namespace vatcodes
