#pragma once
// The dialog "Modifica scadenze generate automaticamente": a document window shows it after posting a document whose
// payment code keeps due dates. It lists the document's due dates and the party's open advances; a due date is
// changed, added or deleted, and a double click on one offers the open advances for deduction from it.
//
// The caller runs Init (false: the user may not change due dates, and the dialog is not shown), fills the context
// with Imposta, loads both lists (CercaScadenze_Click, GrigliaAnticipiRecordSource) and shows it modally. However it
// closes, a sales document's due-date text is reviewed first (ScegliTestoScadenzeFattura).

#include "platform/Money.h"

#include <QDate>
#include <QDialog>
#include <memory>
#include <vector>

class Globale;
class Grid;
class IDati;
class Mdb;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class Rt;

namespace duedates {

class CampiScadenza;
class ScadenzaTenuta;
struct Scadenza;

// What the document window tells the dialog: the document's due dates and the defaults of a new one.
struct ContestoScadenze {
    QString Label3; // notice over the list
    QString CFPx = QStringLiteral("C");
    QString CliFor;
    QString SoloTipoDoc;
    QString SoloRiva;
    qint32 SoloNprot = 0;
    qint32 SoloNfat = 0;
    QDate SoloDtFat;
    qint32 SoloArticolo = 0;
    int SoloAnno = 0;
    QString TipoX;
    QString PagamentoX;
    QString DescrizioneX;
    Money TotFat; // what the payment code splits: the document total less its withholdings
};

class ScadenzeModifica final : public QDialog {
    Q_OBJECT
public:
    explicit ScadenzeModifica(Globale& ge, QWidget* parent = nullptr);
    ~ScadenzeModifica() override;

    bool Init();
    void Imposta(const ContestoScadenze& c);
    void CercaScadenze_Click();
    void GrigliaAnticipiRecordSource();

    void Griglia_Trovato(const QVariant& numero);
    void GrigliaAnticipi_Trovato();
    void AggiungiScadenza_Click();
    void Conferma_Click();
    void Elimina_Click();
    // With "Stampo Scadenze Pagamento sulla fattura" ticked, on a sales document: when the text the invoice holds,
    // the payment code's and the due dates' differ, the user picks the one printed.
    void ScegliTestoScadenzeFattura();

    bool rigaAperta() const;
    template <class W> W* campo(const QString& nome) const { return findChild<W*>(nome); }

protected:
    // Enter in a field of the open due date confirms it; Escape leaves the open due date as it was, and only without
    // one closes the dialog.
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    void CFPx_Trovato();
    void apreRiga(const Scadenza& s);
    void chiudeRiga();
    void mostraStato();
    // The advances the user agrees to deduct, asked one by one until they cover what the due date has open.
    std::vector<qint32> anticipiScelti(const Scadenza& s);

    Globale& ge_;
    bool abilitato_ = false;
    QLabel* label3_;
    Rt* cfpx_;
    Rt* cliFor_;
    IDati* soloTipoDoc_;
    IDati* soloRiva_;
    IDati* soloNprot_;
    IDati* soloNfat_;
    IDati* soloDtFat_;
    IDati* soloArticolo_;
    IDati* soloAnno_;
    IDati* tipoX_;
    IDati* pagamentoX_;
    IDati* descrizioneX_;
    IDati* totFat_;
    QCheckBox* scadenzePagamento_;
    Grid* griglia_;
    Grid* grigliaAnticipi_;
    QWidget* elenco_; // the lists and the buttons over them, hidden while a due date is open
    QGroupBox* frameRiga_;
    CampiScadenza* campi_;
    QPushButton* aggiungi_;

    std::unique_ptr<Mdb> dbScadenzario_;
    std::unique_ptr<Mdb> dbContabilita_;
    std::unique_ptr<Scadenza> aperta_;       // the row open in the frame (Numero 0: a new one)
    std::unique_ptr<ScadenzaTenuta> tenuta_; // an existing row open in the frame, held in edit
};

} // namespace duedates
