#pragma once
// The item window, on the master-window base: the item's data, its stock situation and costs, and its picture
// and document. Its rules are RegoleProdotti (through CreaRegoleCodiciRiga); new items take the company's
// automatic code when it has one.

#include "Contabilita/shell/FinestraArchivio.h"

class IDati;
class QLabel;

namespace items {

class CodiciRiga final : public shell::FinestraArchivio {
    Q_OBJECT
public:
    explicit CodiciRiga(Globale& ge, QWidget* parent = nullptr);

    // "Nuovo Da sdoppiamento": a new item with the values of the item in Rt1.
    void Sdoppia_Click();
    void AggiornaSituazione_Click();
    void ApriImmagine_Click();
    void ApriDocumento_Click();

    QLabel* figura(const QString& nome) const;

protected:
    std::unique_ptr<codetables::RegoleCodici> creaRegole(Mdb& db) override;
    void dopoCaricamento(const QString& percorso) override;
    void mostraScheda() override;
    QWidget* primoCampo() const override;

private:
    void apreFile(const QString& chiave, const char* campo, const QString& titolo);

    IDati* cod_;
    Rt* mag_;
    bool sdoppiamento_ = false;
    codetables::Scheda modello_;
};

} // namespace items
