#pragma once
// The pickers the document window opens over its open row: the load to unload ("Selezione ddt da scaricare"), the
// party's recent products and the job. Each fills the row through the model (SelezioneCarico.h, ProdottiRecenti.h,
// SelezioneCommessa.h hold the rules) and closes accepted; closed any other way it has written nothing.

#include "Contabilita/documents/SceltaRecenti.h"
#include "Contabilita/documents/SelezioneCommessa.h"

#include <QDialog>

class Globale;
class Grid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QWidget;
class Rt;

namespace documents {

class Documento;

// A picker's confirmation: accepted it closes; refused it tells why (nothing when the refusal has no text) and stays.
void AccettaOAvvisa(QDialog& finestra, Globale& ge, const quendal::Esito& esito);

class SelezioneCarico final : public QDialog {
    Q_OBJECT
public:
    // Applies the company settings: the side and party listed come from them or from the document.
    SelezioneCarico(Globale& ge, Documento& doc, QWidget* parent = nullptr);

    Rt* CFP() const { return cfp_; }
    Rt* CliFor() const { return cliFor_; }
    Rt* XCodiceRiga() const { return codice_; }
    Grid* Griglia() const { return griglia_; }
    QGroupBox* FrameImpostazioni() const { return impostazioni_; }
    QCheckBox* PropongoCFScarico() const { return propongo_; }
    QCheckBox* CopioEstremiCarico() const { return copio_; }
    Rt* SoloCarichiCF() const { return soloCF_; }

    void Command1_Click();  // lists the loads still to unload, newest first
    void Griglia_Trovato(); // the load of the grid's current record
    void SalvaImpostazioni_Click();

private:
    void applicaImpostazioni();
    void impostazioni(bool mostra);

    Globale& ge_;
    Documento& doc_;
    Rt* cfp_;
    Rt* cliFor_;
    Rt* codice_;
    Grid* griglia_;
    QWidget* elenco_;
    QGroupBox* impostazioni_;
    QCheckBox* propongo_;
    QCheckBox* copio_;
    Rt* soloCF_;
};

class ProdottiRecenti final : public SceltaRecenti {
    Q_OBJECT
public:
    ProdottiRecenti(Globale& ge, Documento& doc, QWidget* parent = nullptr);

    QLabel* CFP() const { return lato_; }
    void GrigliaDettaglio_Trovato() override;

private:
    Query elenco() const override;
    Query dettaglio(const QString& codice) const override;
    void TipoDoc_Trovato();

    Documento& doc_;
};

class SelezioneCommessa final : public QDialog {
    Q_OBJECT
public:
    // `cliente`: the customer whose jobs the look-up lists, empty for all.
    SelezioneCommessa(Globale& ge, Documento& doc, ModoCommessa modo, const QString& cliente,
                      QWidget* parent = nullptr);

    Rt* Commessa() const { return commessa_; }
    Rt* CodiceRiga() const { return codice_; }
    QCheckBox* AncheChiuse() const { return ancheChiuse_; }
    QCheckBox* NuovoStato() const { return nuovoStato_; }

    void ElencoCommesse();
    void Conferma_Click();

private:
    Globale& ge_;
    Documento& doc_;
    ModoCommessa modo_;
    QString cliente_;
    Rt* commessa_;
    Rt* codice_;
    QCheckBox* ancheChiuse_;
    QCheckBox* nuovoStato_;
};

} // namespace documents
