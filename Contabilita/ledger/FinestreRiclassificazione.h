#pragma once
// The reclassification schemes window (TipiRiclassificazione) and the reclassification codes window
// (Riclassificazione), on the master-window base. A code's account rows are edited beside it, in memory, and
// written with the code.

#include "Contabilita/windows/FinestraArchivio.h"

class IDati;
class QLabel;
class QTableWidget;

namespace ledger {

class RegoleRiclassificazione;

class TipiRiclassificazione final : public windows::FinestraArchivio {
    Q_OBJECT
public:
    explicit TipiRiclassificazione(Globale& ge, QWidget* parent = nullptr);

protected:
    std::unique_ptr<windows::RegoleCodici> creaRegole(Mdb& db) override;
};

class Riclassificazione final : public windows::FinestraArchivio {
    Q_OBJECT
public:
    explicit Riclassificazione(Globale& ge, QWidget* parent = nullptr);

    void PNuovaRiga_Click();
    void ConfermaRiga_Click();
    void EliminaRiga_Click();
    // A row of the grid chosen (from 0).
    void ScegliRiga(int riga);
    void Stampa1_Click();
    void Stampa2_Click();

    QTableWidget* GrigliaRighe() const { return griglia_; }

protected:
    std::unique_ptr<windows::RegoleCodici> creaRegole(Mdb& db) override;
    void dopoCaricamento(const QString& percorso) override;
    void mostraScheda() override;
    std::pair<QString, QVariantList> criterioApertura(const QString& codice) const override;
    bool puoProseguire() override;
    void dopoChiusura() override;

private:
    RegoleRiclassificazione& regoleR() const;
    void sceglieTipo();
    void caricaGriglia();
    void apreRiga();

    Rt* tipoRicla_;
    Rt* escludoCausale_;
    IDati* tipo_;
    QTableWidget* griglia_;
    QWidget* frameRiga_;
    IDati* posi_;
    Rt* conto_;
    IDati* da_;
    QLabel* nuovaVecchia_;
    int rigaAperta_ = -1; // index of the row in the editor; -1 a new row
    bool nuovaRiga_ = false;
};

} // namespace ledger
