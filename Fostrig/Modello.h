#pragma once
// The open template of the designer and every change the windows make to it. Records are numbered from 1 as the
// lists show them; a deleted record keeps its number with an empty name until the template is read again.

#include "Mpu/LayoutTemplate.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

namespace fostrig {

enum class Tipo { Campo, Cornice, Immagine };

// What the field, frame and image dialogs hand over on confirmation, as typed.
struct DatiCampo {
    QString Nome, Testo, Maschera, X, Y, NomeFont = {};
    int Dimensione = 10;
    bool Bold = false;
    QString MascheraDefault = {}, Descrizione = {};
};
struct DatiCornice {
    QString Nome, Testo, X, Y, NomeFont;
    int Dimensione = 10;
    bool Bold = false;
    QString Largh, Alt, Bordo, ColoreCornice, ColoreTesto;
    bool Etichetta = false;
    QSizeF misuraTesto = {}; // the writing's size in mm in its font, for a label
};
struct DatiImmagine {
    QString Nome, X, Y, Largh, Alt;
};

class Modello {
public:
    QString CartellaModelli; // ends with "/"
    QString NomeModello;
    tamrisk::LayoutTemplate t;
    bool ModelloModificato = false;

    QString percorso() const { return CartellaModelli + NomeModello; }

    // Reads the file; false after showing why.
    bool LeggeModello();
    // Writes the file; false after showing why, with the template in memory as it was.
    bool SalvaModello();

    int numero(Tipo k) const;
    QString nome(Tipo k, int n) const;
    bool eliminato(Tipo k, int n) const { return nome(k, n).isEmpty(); }

    // New records at (x, y) mm; 0 after the message when the kind is full.
    int aggiungiCampo(double x, double y);
    int aggiungiCornice(double x, double y);
    int aggiungiImmagine(double x, double y);
    void elimina(Tipo k, int n);

    // Dialog confirmations: an empty text when the record was written, else the refusal to show.
    QString confermaCampo(int n, const DatiCampo& d);
    QString confermaCornice(int n, const DatiCornice& d);
    QString confermaImmagine(int n, const DatiImmagine& d);
    void fontSuTuttiICampi(const QString& font, int dimensione, bool bold);
    QString fontSuTutteLeCornici(const QString& font, int dimensione, bool bold, const QString& coloreTesto);
    QString coloriSuTutteLeCornici(const QString& coloreTesto, const QString& coloreCornice);

    // Moves every record of a kind by (dx, dy) mm: fields and frames to whole millimetres, row fields stay on the
    // rows' start.
    void spostaTutti(Tipo k, double dx, double dy);
    // The rows area as confirmed on its tab; an empty text when taken.
    QString confermaRighe(const QString& yInizio, const QString& yFine, const QString& interlinea,
                          const QString& interlineaDescr, const QString& seguePag);

    // Top-left corner (mm) of a record, and a move by the mouse: fields and frames land on whole millimetres,
    // images keep thousandths; a row field keeps its Y until released.
    QPointF posizione(Tipo k, int n) const;
    void sposta(Tipo k, int n, QPointF mm);
    void rilascia(Tipo k, int n);
    QSizeF dimensione(Tipo k, int n) const;
    void ridimensiona(Tipo k, int n, QSizeF mm);

    static bool rigaDocumento(const QString& nomeCampo) { return nomeCampo.startsWith(QStringLiteral("R_")); }

private:
    QString nomeUnico(const QString& radice) const;
    // True, after saying so, when the kind holds its 100 records.
    bool pieno(Tipo k) const;
};

} // namespace fostrig
