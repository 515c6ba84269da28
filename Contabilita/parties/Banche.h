#pragma once
// The bank master file (Banche, "Archivio Banche (per RiBa)"): the company's own banks in the due-date database,
// on the master-window base. A bank through which due dates were presented keeps its code and is not deleted.

#include "Contabilita/windows/FinestraArchivio.h"
#include "Contabilita/windows/RegoleCodici.h"

class IDati;

namespace parties {

// A part of the bank coordinates (named as its field) takes its stored form when the field is left.
void FormaBancariaAllUscita(IDati* campo);

class RegoleBanche final : public windows::RegoleCodici {
public:
    RegoleBanche(Globale& ge, Mdb& db);

protected:
    quendal::Esito controllaCampi(const windows::Scheda& memorizzata, const windows::Scheda& digitata) override;
    quendal::Esito controllaTabella(const windows::Scheda& memorizzata, const windows::Scheda& digitata) override;
    quendal::Esito controllaEliminazione(const windows::Scheda& memorizzata) override;

private:
    bool usata(const QString& codice, QString* messaggio);
};

class Banche final : public windows::FinestraArchivio {
    Q_OBJECT
public:
    explicit Banche(Globale& ge, QWidget* parent = nullptr);

protected:
    std::unique_ptr<windows::RegoleCodici> creaRegole(Mdb& db) override;
};

} // namespace parties
