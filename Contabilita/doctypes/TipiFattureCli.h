#pragma once
// The document-type window: lists, creates, copies, changes and deletes the document types, on the master-window
// base. Its first tab also starts the print-layout designer and holds the company's document and stock settings.
// The rules are RegoleTipiDocumento; the cash-register program is this workstation's own setting (Misuratore).

#include "Contabilita/windows/FinestraArchivio.h"
#include "platform/Dialogs.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace doctypes {

class FrameImpostazioni;

class TipiFattureCli final : public windows::FinestraArchivio {
    Q_OBJECT
public:
    explicit TipiFattureCli(Globale& ge, QWidget* parent = nullptr);

    void NuovoDaSdoppiamento_Click();
    void Fostrig_Click();
    void SfogliaLogo_Click();
    void SfogliaTestoEmail_Click();
    void SfogliaProgramma_Click();
    void SfogliaCartella_Click();
    void ApriConEditor_Click();

    // The layout templates of a kind: the "*.mod" files of the Ini folder whose first value is the kind exactly.
    static QStringList Modelli(const QString& cartellaIni, const QString& tipoStampa, QStringList* errori = nullptr);

protected:
    std::unique_ptr<windows::RegoleCodici> creaRegole(Mdb& db) override;
    void dopoCaricamento(const QString& percorso) override;
    void mostraScheda() override;
    QString captionScheda() const override;
    bool confermaSalvataggio(const windows::Scheda& memorizzata, const windows::Scheda& digitata) override;
    void memorizzato(const windows::Scheda& prima, const windows::Scheda& salvata) override;
    void dopoChiusura() override;

private:
    void costruisceGenerale(QWidget* pagina);
    void costruisceStampa(QWidget* pagina);
    void costruisceMagazzino(QWidget* pagina);
    void costruisceMisuratore(QWidget* pagina);
    void CaricaModelli(const QString& tipoStampa);
    void SettaModelloStampa();
    void seguiCFP();
    void seguiCausale();
    void sfoglia(IDati* campo, const QString& filtro);
    // The file chosen, or nothing when the user cancelled or chose a path over 250 characters (he is told).
    std::optional<QString> sceltaFile(const platform::FileRequest& r);
    IDati* dati(const char* nome) const;
    Rt* ricerca(const char* nome) const;

    FrameImpostazioni* impostazioni_;
    QComboBox* tipoStampa_;
    QListWidget* modelli_;
    QRadioButton* optStandard_;
    QRadioButton* optPersonal_;
    QWidget* frameModello_;
    QWidget* frameLogo_;
    QLabel* direzione_;
    QLineEdit* mfProg_;
    QString copiaDi_; // the source's code while a copy is open
};

} // namespace doctypes
