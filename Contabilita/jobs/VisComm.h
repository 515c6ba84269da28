#pragma once
// The job look-up window ("Ricerca commesse"): the jobs with their customer, narrowed by state, by customer and, while
// "escludo commesse chiuse" is ticked, to the jobs not closed. A pick (double click or Enter on the list) hands the
// job number back through Scelto; closing the window from its title bar gives nothing. It is the look-up of every
// job field (shell::FATT::ApreVisComm), which may hand it a customer to list only that customer's jobs.

#include "Contabilita/shell/FATT.h"

#include <QVariantList>

class Globale;
class Grid;
class QCheckBox;
class QLabel;
class Rt;

namespace jobs {

// The list's SELECT and its bound values.
struct SorgenteCommesse {
    QString sql;
    QVariantList parametri;
};
SorgenteCommesse SorgenteRicerca(const QString& stato, const QString& cliente, bool escludoChiuse);

// A job-number field: the job looked up by number and shown by its internal reference and customer; its binoculars
// open this window on every job.
Rt* nuovaRicercaCommessa(Globale& ge, QWidget* parent, const QString& nome, const QString& caption);

class VisComm final : public shell::FATT::FinestraVis {
    Q_OBJECT
public:
    VisComm(Globale& ge, const shell::FATT::RichiestaVis& richiesta, QWidget* parent = nullptr);

    QVariant Scelto() const override { return scelto_; }

    void SettaRecordSource();

    Grid* Grid1() const { return grid1_; }
    Rt* SoloStato() const { return soloStato_; }
    Rt* SoloCliente() const { return soloCliente_; }
    QCheckBox* EscludoChiuse() const { return escludoChiuse_; }

    // Makes this window the look-up that job fields open.
    static void Registra(Globale& ge);

protected:
    void showEvent(QShowEvent* e) override;

private:
    Rt* filtro(const char* nome, const QString& caption, const QString& sorgente, const QString& campo,
               const QString& descr, int lunCod);

    QString percorso_;
    shell::FATT::RichiestaVis richiesta_;
    Rt* soloStato_;
    Rt* soloCliente_;
    QCheckBox* escludoChiuse_;
    QLabel* commessa_;
    Grid* grid1_;
    bool attivata_ = false;
    QVariant scelto_;
};

} // namespace jobs
