#pragma once
// The item window's price-list panel: the lists that hold a row for the item (double click to change it) and the
// lists that do not (double click to add the item), with the frame that edits the row, and the button that opens
// the price-list window. Writes go straight to the company database (ListiniProdotto).

#include <QWidget>
#include <functional>

class Globale;
class Grid;
class Mdb;
class QGroupBox;
class QLabel;
class QListWidget;
class QvTab;

namespace items {

class PannelloListini final : public QWidget {
    Q_OBJECT
public:
    PannelloListini(Globale& ge, QWidget* parent = nullptr);

    void Carica(Mdb& ditta, const QString& percorso);
    void Chiude();
    // Reloads the panel for item `cod`; `nuovo`: an item not yet confirmed.
    void CaricaListiniProdotto(const QString& cod, bool nuovo);
    // Closes the row frame without writing.
    void ChiudeRiga();

    void GridListini_Trovato(const QVariant& listino);
    void ListNoListino_DblClick();
    void ConfermaAggListino_Click();
    void Command17_Click();

private:
    bool listiniAperti();
    bool chiede(const QString& domanda);
    void apreRiga(const QString& listino, bool modifica);

    Globale& ge_;
    Mdb* ditta_ = nullptr;
    QString cod_;
    bool nuovo_ = false;
    QvTab* sstab5_;
    Grid* gridListini_;
    QListWidget* listNoListino_;
    QGroupBox* frame_;
    QLabel* listino_;
    QLabel* modo_;
};

} // namespace items
