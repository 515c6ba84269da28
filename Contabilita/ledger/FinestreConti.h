#pragma once
// The ledger groups window (Mastri) and the chart of accounts window (Conti), on the master-window base. Their
// rules are RegoleMastri and RegoleConti; the account's balance box reads SaldoConto.

#include "Contabilita/windows/FinestraArchivio.h"

#include <functional>

class IDati;
class QFrame;
class QLabel;
class QRadioButton;

namespace ledger {

class Mastri final : public windows::FinestraArchivio {
    Q_OBJECT
public:
    explicit Mastri(Globale& ge, QWidget* parent = nullptr);

protected:
    std::unique_ptr<windows::RegoleCodici> creaRegole(Mdb& db) override;
    void mostraScheda() override;

private:
    IDati* patrEcon_;
    QRadioButton* optPatrimoniale_;
    QRadioButton* optEconomico_;
};

// What the account window opens from folders above this one; the window registry supplies both.
struct CorrelateConti {
    // The "operazioni automatiche di apertura e chiusura" link, closing `chiamante` first.
    std::function<void(Globale& ge, QWidget* chiamante)> apreChiusureAperture;
    // The movements of one account over the working year.
    std::function<void(Globale& ge, const QString& conto)> stampaMovimenti;
};

class Conti final : public windows::FinestraArchivio {
    Q_OBJECT
public:
    explicit Conti(Globale& ge, CorrelateConti correlate, QWidget* parent = nullptr);

    void CommandSaldo_Click();
    void Stampa1_Click();
    void Stampa2_Click();

protected:
    std::unique_ptr<windows::RegoleCodici> creaRegole(Mdb& db) override;
    void dopoCaricamento(const QString& percorso) override;
    void mostraScheda() override;
    QString captionScheda() const override;
    QWidget* primoCampo() const override;
    windows::Scheda digitata() const override;

private:
    void componeCodice() const;
    void seguiMastro();

    CorrelateConti correlate_;
    Rt* mastro_;
    IDati* contoX_;
    IDati* cod_;
    IDati* cfp_;
    IDati* patrEcon_;
    QRadioButton* optPatrimoniale_;
    QRadioButton* optEconomico_;
    QWidget* frame1_;
    QWidget* frame2_;
    QWidget* frameSaldo_;
    QLabel* labelTI_;
    QLabel* labelTD_;
    QLabel* labelTA_;
    QLabel* labelSA_;
};

} // namespace ledger
