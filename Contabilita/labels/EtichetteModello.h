#pragma once
// The product-label layouts (`Etichette` and its element rows `Etichette_r`), without any window.
//
// `ModelloEtichetta` is the layout open in the label window: a stored layout is held against every other
// workstation from opening until it is saved or dropped; its elements are a work copy, numbered 1..n, until the
// save replaces the stored ones. Save and deletion each run in one transaction under the "Etichette" table lock, so
// no layout is ever left with a header and no rows or the reverse. The element panel's work (adding, opening,
// confirming, removing one element) is here too, so that the canvas and the tests drive one set of rules.

#include "Globale/Esito.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Globale;
class Mdb;
class mRecordSet;

namespace labels {

// The canvas has one element control per number, 1 to this.
constexpr int kMaxCampi = 150;

// Kind codes of `Etichette_r.Campo` that are not data fields.
inline const char* const kTestoFisso = "00";
inline const char* const kImmagine = "IM";
inline const char* const kCornice = "CO";
// The free labels carry no data fields.
inline const char* const kTipoLibere = "90";

enum class TipoElemento { Testo = 0, Campo = 1, Immagine = 2, Cornice = 3 };

struct ElementoModello {
    qint32 NumCampo = 0; // 1..n, without gaps; element n is drawn by canvas control n
    qint32 Posi = 0;     // order of the list and of the print; gaps stay
    QString Campo;       // "00", "IM", "CO" or a field code of EtichetteCampi; empty for a field not chosen yet
    QString Scritta;
    QString FontName = QStringLiteral("Arial");
    double FontSize = 10;
    bool FontBold = false;
    double Left = 0, Top = 0, Width = 0, Height = 0; // mm inside one label
    double Sp = 0;                                   // frame thickness, mm
    int tipobarcode = 0;                             // 0 none, 1 EAN 8/13, 2 Code 39, 3 interleaved 2 of 5
    QString Maschera;
    QString FileImm;

    bool immagine() const;
    bool cornice() const;
    // A fixed text or a data field: its box is the extent of its text.
    bool testuale() const;
};

struct TestataModello {
    QString Cod;
    QString Descrizione;
    QString Tipo;
    int NumEtichetteVert = 1;
    int NumEtichetteOriz = 1;
    double PassoVert = 50;
    double PassoOriz = 100;
    double MargSup = 1;
    double MargLat = 1;
    bool StampoCornice = false;
};

// A data field a label type offers (`EtichetteCampi`).
struct CampoTipo {
    QString campo;
    QString nomecampo;
    int TIPOcampo = 12; // 12 a text, anything else a number formatted by the mask
    QString Maschera;
    bool testo() const { return TIPOcampo == 12; }
};
std::optional<CampoTipo> LeggiCampoTipo(Mdb& db, const QString& tipo, const QString& campo);

class ModelloEtichetta {
public:
    ModelloEtichetta(Globale& ge, Mdb& db);
    ~ModelloEtichetta();
    ModelloEtichetta(const ModelloEtichetta&) = delete;
    ModelloEtichetta& operator=(const ModelloEtichetta&) = delete;

    // ---- the layout
    // A new layout of `tipo`, with the type's description and the default sheet; refused for an unknown type.
    quendal::Esito nuova(const QString& tipo);
    // The stored layout `cod`, always under its own stored type. Refused with nothing to add when it does not exist
    // or another workstation holds it (the library has said so). avvisi() tells what the user must read.
    quendal::Esito apri(const QString& cod);
    // A new layout with the sheet and elements of `cod`, which stays untouched; its code starts as the source's.
    quendal::Esito sdoppia(const QString& cod);
    // Stores the layout: checks first, then rows and header in one transaction under the table lock. The layout
    // then stays open as a stored one, still held.
    quendal::Esito salva();
    // Deletes the stored layout with all its rows, in one transaction under the table lock; a new layout has
    // nothing to delete. The layout is closed on success.
    quendal::Esito elimina();
    // Drops the work copy and lets the stored layout go.
    void chiude();

    bool aperta() const { return aperta_; }
    bool nuovaEtichetta() const { return nuova_; }
    // The code the layout is stored under; empty for a new one.
    const QString& codiceMemorizzato() const { return codiceMemorizzato_; }
    TestataModello& testata() { return testata_; }
    const TestataModello& testata() const { return testata_; }
    const std::vector<ElementoModello>& elementi() const { return elementi_; }
    const ElementoModello* elemento(int numCampo) const;
    int numCampi() const { return static_cast<int>(elementi_.size()); }
    // Notices of the last apri/sdoppia, in order.
    QStringList avvisi() { return std::exchange(avvisi_, {}); }
    Mdb& db() const { return db_; }

    // ---- the element panel
    // Starts a new element of that kind at the end of the list, with its defaults; place it with `posiziona`.
    // Refused with 150 elements, while an element is open, and for a data field on free labels.
    quendal::Esito aggiungi(TipoElemento tipo);
    // Opens element `numCampo` for modification; "manca riga numcampo =" with the number when there is none.
    quendal::Esito apreCampo(int numCampo);
    bool campoAperto() const { return aperto_.has_value(); }
    bool inserimento() const { return inserimento_; }
    // The element in the panel, with every change not yet confirmed.
    ElementoModello& aperto() { return *aperto_; }
    const ElementoModello& aperto() const { return *aperto_; }
    // Stores the open element; the checks in order, each refusal with its text. `larghezza` and `altezza` are the
    // size of its box on the canvas (the extent of a text element's text), mm.
    quendal::Esito confermaCampo(double larghezza, double altezza);
    // Removes the open element (a new one is only dropped); the later elements move down by one.
    void eliminaCampo();
    // Closes the panel without storing: a new element disappears, an existing one stays as stored.
    void chiudiCampo();
    // A stored element changed outside the panel (a drag or resize with the panel closed).
    void aggiornaElemento(const ElementoModello& e);

    // ---- the panel's fields
    // The field chosen for a new data field; refused for the kind codes, which are not data fields.
    quendal::Esito impostaCampo(const QString& codice);
    // Every change of the text: the barcode's character filter applied. Gives back the filtered text the field
    // shows; the row keeps its previous text while an EAN is neither 8 nor 13 digits long.
    QString impostaScritta(const QString& testo);
    // The barcode type: a type's sample text, and a box of at least 5 x 5 mm for bars.
    void impostaTipoBarcode(int tipo);
    // The default mask of the open field ("########," when it has none).
    QString ripristinaMascheraDefault();
    // Numeric entry of the position, kept inside the label less 3 mm.
    double impostaX(double x);
    double impostaY(double y);

private:
    void rilascia();
    void leggiElementi(const QString& cod);
    void rinumera();
    qint32 ultimaPosi() const;

    Globale& ge_;
    Mdb& db_;
    bool aperta_ = false;
    bool nuova_ = false;
    QString codiceMemorizzato_;
    TestataModello testata_;
    std::vector<ElementoModello> elementi_;
    std::unique_ptr<mRecordSet> tenuta_; // the stored header, in edit while the layout is open
    QStringList avvisi_;

    std::optional<ElementoModello> aperto_;
    bool inserimento_ = false;
};

// Text filter of a barcode's text: EAN and 2 of 5 keep the digits; Code 39 upper-cases and keeps its character
// set; no barcode keeps everything.
QString FiltraScritta(const QString& testo, int tipobarcode);
// The sample text a barcode type puts in the element.
QString ScrittaBarcode(int tipobarcode);

// Where a new element goes: below the lowest visible element, inside the visible area and the label (all mm).
struct AreaVisibile {
    double sinistra = 0, alto = 0, larghezza = 0, altezza = 0;
};
struct Riquadro {
    double Left = 0, Top = 0, Width = 0, Height = 0;
};
void PosizionaNuovo(ElementoModello& e, const std::vector<Riquadro>& visibili, const AreaVisibile& area,
                    double passoOriz, double passoVert);

} // namespace labels
