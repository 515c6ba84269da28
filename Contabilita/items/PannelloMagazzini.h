#pragma once
// The stock tab of the item window: quantities by warehouse and costs, and the inner tabs with the movement history,
// the document rows without stock movement (first page of SSTab4, whose other pages show orders, offers and jobs)
// and the delivery notes still to unload. Only reads the company database; the movement lists go through the
// scratch table tmpmovmag of the window's scratch database.

#include <QWidget>
#include <functional>
#include <memory>

class Globale;
class Grid;
class IDati;
class Mdb;
class QCheckBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class Rt;

namespace items {

class PannelloMagazzini final : public QWidget {
    Q_OBJECT
public:
    struct Prodotto {
        QString Cod, Descrizione, UM;
        bool Nuovo = false; // not saved yet: nothing is read
    };

    PannelloMagazzini(Globale& ge, std::function<Prodotto()> prodotto, QWidget* parent = nullptr);
    ~PannelloMagazzini() override;

    // After the window's load, on its company database; `nomeFinestra` names the scratch database.
    void Carica(Mdb& ditta, const QString& percorsoDitta, const QString& nomeFinestra);
    void Scarica();

    // Another item is shown: the inner tabs go back to their first page, the lists of the last item are emptied.
    void AzzeraProdotto();
    // The tab is shown for the current item: the history's dates become those of the item's first and last document
    // row of the year, then the history and the stock summary are rebuilt.
    void MostraProdotto();

    void RefreshEsistenza_Click();
    void SSTab3_Click(int tabPrecedente);
    void CaricaMovimentiProdotto(bool Limitato);
    void PRefreshMovimenti_Click();
    void GridTmpMovMag_Trovato(const QVariant& Valore, int Position);
    void Stampa1_Click();
    void RefreshNoMovMag_Click();
    void Stampa2_Click();
    void RefreshSituazioneDdt_Click();
    void CheckAncheDdtScaricati_Click();
    void GridDdt_Trovato(const QVariant& Valore, int Position);
    void Stampa8_Click();
    // Refreshes the page SSTab4 shows: its first page here, the others through refreshPaginaSSTab4.
    void SSTab4_Click();

    QTabWidget* SSTab3() const { return sstab3_; }
    QTabWidget* SSTab4() const { return sstab4_; }
    // The grid that every page of SSTab4 shows its list in.
    Grid* GrigliaVarie() const { return grigliaVarie_; }

signals:
    // A page of SSTab4 other than the first is to be refreshed.
    void refreshPaginaSSTab4(int pagina);

private:
    void stampaElenco(bool storico);
    void puntaGriglia(Grid* g, const QString& sorgente);

    Globale& ge_;
    std::function<Prodotto()> prodotto_;
    Mdb* ditta_ = nullptr;
    QString percorsoDitta_;
    QString percorsoLocale_;
    std::unique_ptr<Mdb> locale_;
    bool saltaClickSSTab3_ = false;

    QListWidget* list2_;
    QListWidget* list3_;
    QTabWidget* sstab3_;
    QTabWidget* sstab4_;
    Rt* soloMag_;
    Rt* tipoDoc_;
    IDati* daDt_;
    IDati* aaDt_;
    QCheckBox* anchePrezzi_;
    Grid* gridTmpMovMag_;
    Grid* grigliaVarie_;
    QPushButton* stampa2_;
    QCheckBox* ancheDdtScaricati_;
    Grid* gridDdt_;
    Grid* gridDettDdt_;
};

} // namespace items
