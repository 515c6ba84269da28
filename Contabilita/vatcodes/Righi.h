#pragma once
// The window of the VAT and income declarations ("Dichiarazioni Iva e Redditi"). Its first tab holds the functions
// on the links (the VAT and income figures, the control lists, the income links of the accounts, the import of the
// links from another company) and the choice of a declaration line; the second the open line with its linked VAT
// codes, held by the window while the line is open and stored with it by the save. What is written and refused
// comes from RegoleRighi and the functions of Dichiarazioni.h; the window asks the user and shows their answers.

#include "Contabilita/vatcodes/Dichiarazioni.h"
#include "Contabilita/vatcodes/RegoleRighi.h"
#include "Contabilita/windows/FinestraArchivio.h"

#include <memory>
#include <vector>

class Grid;
class IDati;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class Rt;

namespace vatcodes {

class Righi final : public windows::FinestraArchivio {
    Q_OBJECT
public:
    explicit Righi(Globale& ge, QWidget* parent = nullptr);
    ~Righi() override;

    // The line's rows.
    void PNuovaRiga_Click();
    void ConfermaRiga_Click();
    void EliminaRiga_Click();
    void GrigliaRighe_Trovato(const QVariant& num);
    const std::vector<RigaRigo>& righe() const { return righe_; }

    // The declaration functions.
    void Command3_Click();  // VAT figures
    void Command15_Click(); // VAT totals and settlements
    void Command11_Click(); // control list lines > VAT codes
    void Command2_Click();  // control list VAT codes > lines
    void Command5_Click();  // income figures
    void Command9_Click();  // control list accounts > income links
    void Opt();             // the regime options by kind of taxpayer
    CampiRedditi SettaNomiCampi() const;

    // The income links of the accounts.
    void Command7_Click();
    void GridConti_Trovato(const QVariant& cod);
    void Command8_Click();

    // The import of the links.
    void Command1_Click();
    void Command13_Click();
    void Command14_Click();
    QStringList erroriImportazione() const;

    template <class W> W* campo(const QString& nome) const { return findChild<W*>(nome); }

protected:
    std::unique_ptr<windows::RegoleCodici> creaRegole(Mdb& db) override;
    void dopoCaricamento(const QString& percorso) override;
    void mostraScheda() override;
    QString captionScheda() const override;
    bool puoProseguire() override;
    void dopoChiusura() override;
    void Form_Unload() override;

private:
    void creaInizio(QWidget* pagina);
    void creaDati(QWidget* pagina);
    void creaImportazione(QWidget* pagina);
    void creaCollegamentiConti(QWidget* pagina);
    void chiudeCollegamentiConti();
    void ApreRiga(qint32 num);
    void mostraRighe();
    bool chiede(const QString& domanda);
    // Runs one export on a spreadsheet of its own.
    template <class F> void esporta(F&& f);

    IDati* cod_;
    IDati* vendAcq_;
    Rt* collegamento_;
    QGroupBox* frameCodiciIva_;
    Grid* grigliaRighe_;
    QGroupBox* frameRiga_;
    Rt* codIva_;
    IDati* posi_;
    QCheckBox* dettReg_;
    QRadioButton *persFis_, *socPers_, *socCap_, *sempl_, *ord_;
    QGroupBox* frame7_;
    Grid* gridConti_;
    QGroupBox* frame8_;
    std::vector<IDati*> campiConto_;
    std::unique_ptr<CollegamentiConto> contoAperto_;
    QGroupBox* frame9_;
    QListWidget* file1_;
    QCheckBox *importaIva_, *importaRedditi_;
    QGroupBox* frame10_;
    QListWidget* list1_;

    RegoleRighi* regole_ = nullptr;
    std::unique_ptr<Mdb> dbLocale_;
    QString percorsoLocale_;
    std::vector<RigaRigo> righe_;
    bool rigaNuova_ = false;
    RigaRigo rigaAperta_;
};

} // namespace vatcodes
