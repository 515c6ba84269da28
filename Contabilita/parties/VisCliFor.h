#pragma once
// The customer and supplier search windows (VisClienti, VisFornitori): one class with the party kind as its
// parameter. The simple tab lists every party; the advanced tab narrows the list by agent, payment code, price
// list, summary account and province (agent and price list for customers only). A pick hands the party's code back
// through Scelto; closing the window from its title bar gives nothing.

#include "Contabilita/shell/FATT.h"

#include <QVariantList>

class Globale;
class Grid;
class IDati;
class QLabel;
class QTabWidget;
class Rt;

namespace parties {

// The advanced list's SELECT and its bound values.
struct SorgenteRicerca {
    QString sql;
    QVariantList parametri;
};
struct FiltriCliFor {
    QString agente, pagamento, listino, conto, prov;
};
// `clienti` false: the suppliers' view, whose agent and price-list filters do not exist.
SorgenteRicerca SorgenteAvanzata(bool clienti, const FiltriCliFor& f);

class VisCliFor final : public shell::FATT::FinestraVis {
    Q_OBJECT
public:
    VisCliFor(Globale& ge, bool clienti, const shell::FATT::RichiestaVis& richiesta, QWidget* parent = nullptr);

    QVariant Scelto() const override { return scelto_; }

    void SettaRecordSourceGridNormale();
    void SettaRecordSourceGridAvanzata();
    void ElimFiltro_Click();

    QTabWidget* SSTab1() const { return sstab1_; }
    Grid* GridNormale() const { return gridNormale_; }
    Grid* GridAvanzata() const { return gridAvanzata_; }
    QWidget* filtro(const QString& nome) const;

    // Makes these windows the look-ups that customer and supplier code fields open.
    static void Registra(Globale& ge);

private:
    Rt* nuovoFiltro(QWidget* pagina, const char* nome, const QString& caption, const QString& sorgente,
                    const QString& descr);
    void scegli(const QVariant& valore);
    void SSTab1_Click(int tab);

    Globale& ge_;
    bool clienti_;
    QString percorso_;
    QTabWidget* sstab1_;
    Grid* gridNormale_;
    Grid* gridAvanzata_;
    IDati* soloProv_;
    QLabel* codice_;
    QVariant scelto_;
};

} // namespace parties
