#pragma once
// The shape the recent-rows pickers share (the recent products of a document, the recent orders of an order): the
// type and party fields, the list of the party's products each with its latest row, and under it every row of the
// product picked; a row double-clicked there goes into the caller's open row.

#include "Contabilita/documents/SelezioneCarico.h"

#include <QDialog>

class Globale;
class Grid;
class QCheckBox;
class QLabel;
class QVBoxLayout;
class QWidget;
class Rt;

namespace documents {

// A picker's list over the company database, read only: `ritorno` is the column its double click hands back.
Grid* nuovaGrigliaScelta(QWidget* parent, const QString& nome, const QString& percorso, const QString& ritorno);

class SceltaRecenti : public QDialog {
    Q_OBJECT
public:
    Rt* TipoDoc() const { return tipoDoc_; }
    Rt* CliFor() const { return cliFor_; }
    QCheckBox* AncheNonCodificati() const { return ancheNonCodificati_; }
    Grid* GrigliaProdotti() const { return prodotti_; }
    Grid* GrigliaDettaglio() const { return dettaglio_; }
    QWidget* FrameProdotti() const { return frameProdotti_; }
    QWidget* FrameDettaglio() const { return frameDettaglio_; }

    void Command1_Click(); // "Aggiorna videata"
    void GrigliaProdotti_Trovato();
    virtual void GrigliaDettaglio_Trovato() = 0;

protected:
    struct Videata {
        QString frameProdotti, frameDettaglio; // the two lists' frames by name
        QString elenco, sceltaElenco;          // the headings of the products' list
        QString dettaglio, sceltaDettaglio;    // and of the rows' list
        QString ordineDettaglio;               // the rows' list sorted by the grid, when not by its query
        bool lato = false;                     // a "CFP" label after the party shows the type's side
    };
    SceltaRecenti(Globale& ge, QWidget* parent);
    // Lays out the rest of the picker after the type field `tipoDoc_`, which the picker has made first.
    void creaVideata(const Videata& v);
    virtual Query elenco() const = 0;
    virtual Query dettaglio(const QString& codice) const = 0;

    Globale& ge_;
    Rt* tipoDoc_ = nullptr;
    Rt* cliFor_ = nullptr;
    QLabel* lato_ = nullptr;

private:
    QCheckBox* ancheNonCodificati_ = nullptr;
    QWidget* frameProdotti_ = nullptr;
    QWidget* frameDettaglio_ = nullptr;
    Grid* prodotti_ = nullptr;
    Grid* dettaglio_ = nullptr;
    QString ordineDettaglio_;
};

} // namespace documents
