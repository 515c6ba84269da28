#pragma once
// The customer window (Clienti, "Archivio Clienti") and the supplier window (Fornitori, "Archivio Fornitori"): one
// class with the party kind as its parameter, on the master-window base. Besides the record's pages it keeps a
// customer's delivery destinations (a list edited beside the record and saved with it, or one default destination,
// never both), the archived document of the party, the warnings of the VAT-number field, the proposed next code,
// the steps to the next and previous code and the e-mail button. The rules are RegoleCliFor.

#include "Contabilita/parties/RegoleCliFor.h"
#include "Contabilita/windows/FinestraArchivio.h"

#include <vector>

class QLabel;
class QRadioButton;
class QTableWidget;
class QVBoxLayout;

namespace brelano {
class QvScanCtrl;
}

namespace parties {

class CliFor final : public windows::FinestraArchivio {
    Q_OBJECT
public:
    CliFor(Globale& ge, bool clienti, QWidget* parent = nullptr);

    void piva_LostFocus();
    void Prezzi123_LostFocus();
    void Avanti_Click();
    void Indietro_Click();
    void InviaEmail_Click();
    void CommandMovimenti_Click();
    void FunzCor07_Click();

    // Delivery destinations (customers).
    void ControllaDestinazionePredefinita(IDati* campo);
    void PNuovaRiga_Click();
    void GrigliaRighe_Trovato(int riga);
    void ConfermaRiga_Click();
    void EliminaRiga_Click();
    const std::vector<Destinazione>& destinazioni() const { return righe_; }

    brelano::QvScanCtrl* QvScanCtrl1() const { return scan_; }
    const Parte& parte() const { return parte_; }

protected:
    std::unique_ptr<windows::RegoleCodici> creaRegole(Mdb& db) override;
    void dopoCaricamento(const QString& percorso) override;
    void mostraScheda() override;
    QString captionScheda() const override;
    bool puoProseguire() override;
    bool confermaSalvataggio(const windows::Scheda& memorizzata, const windows::Scheda& digitata) override;
    void memorizzato(const windows::Scheda& prima, const windows::Scheda& salvata) override;
    void eliminato(const windows::Scheda& prima) override;
    void dopoChiusura() override;

private:
    RegoleCliFor& regoleCliFor() const;
    void costruisceAnagrafici(QWidget* pagina);
    void costruisceIndirizzi(QWidget* pagina, QVBoxLayout* l);
    void costruisceFiscali(QWidget* pagina, QVBoxLayout* l);
    void costruiscePagamentoBanca(QWidget* pagina, QVBoxLayout* l);
    void costruisceConti(QWidget* pagina, QVBoxLayout* l);
    void costruisceSituazione(QWidget* pagina, QVBoxLayout* l);
    void costruisceDestinazioni(QWidget* pagina);
    QWidget* costruisceFunzioni();
    void scorre(bool avanti);
    void mostraRighe();
    void chiudeRiga();
    QString valore(const char* colonna) const;
    IDati* campoRiga(const char* nome) const;

    Parte parte_;
    bool scorrimento_ = false;
    brelano::QvScanCtrl* scan_ = nullptr;
    IDati* ultimoCodice_ = nullptr;
    QPushButton* avanti_ = nullptr;
    QPushButton* indietro_ = nullptr;
    QRadioButton* outlock_ = nullptr;
    QRadioButton* semplice_ = nullptr;
    QList<IDati*> destPredefinita_;
    QList<QWidget*> ritenuta_;

    // The destinations of the customer shown, as edited; stored only by the customer's save.
    std::vector<Destinazione> righe_;
    QTableWidget* grigliaRighe_ = nullptr;
    QWidget* frameRiga_ = nullptr;
    QLabel* statoRiga_ = nullptr;
    QPushButton* nuovaRiga_ = nullptr;
    int rigaAperta_ = -1; // index in righe_ of the row in the editor; -1 a new row
};

} // namespace parties
