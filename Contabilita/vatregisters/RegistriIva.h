#pragma once
// The VAT register archive window: a register's code, kind and VAT account, the protocol last printed, and for
// receipts the cash and revenue accounts, the causal of the VAT transfer and the default VAT code. Its rules are
// RegoleRegistriIva.

#include "Contabilita/windows/FinestraArchivio.h"

class QGroupBox;

namespace vatregisters {

class RegistriIva final : public windows::FinestraArchivio {
    Q_OBJECT
public:
    explicit RegistriIva(Globale& ge, QWidget* parent = nullptr);

protected:
    std::unique_ptr<windows::RegoleCodici> creaRegole(Mdb& db) override;
    void dopoCaricamento(const QString& percorso) override;
    void mostraScheda() override;
    windows::Scheda digitata() const override;
    void memorizzato(const windows::Scheda& prima, const windows::Scheda& salvata) override;

private:
    QString tipo() const;
    void visibilita(bool anchecodIva);

    Rt* tipo_;
    Rt* conto_;
    Rt* transitorio_;
    Rt* ricavi_;
    Rt* codIva_;
    QGroupBox* frame2_;
};

} // namespace vatregisters
