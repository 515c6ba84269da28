#pragma once
// The address-label layout: six sheet values and up to 50 items, each a data field of the customer or supplier, or a
// fixed text, placed in millimetres on one label with its font. Kept in a text file (".eticf") of one value a line:
// the six sheet values, 20 reserved lines, then 25 lines an item (field name, text, Top, Left, font tag, 20 reserved).

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace labels {

inline constexpr int MaxCampiEtichetta = 50;
inline constexpr int RigheRiservate = 20;
// Twips a millimetre, as the label surface is drawn.
inline constexpr double TwipsPerMm = 56.7;

// The entry of the field list that marks a fixed text.
QString TestoFissoEtichetta();

struct CampoEtichetta {
    QString nomeCampo; // a column of the party's data, or the fixed-text entry
    QString testo;     // a fixed text's text; a data field's sample text
    float Top = 0;     // mm from the label's corner
    float Left = 0;
    QString tag; // "FONT<name>|DIM<size>|BOLD<0 or 1>|"

    bool testoFisso() const { return nomeCampo.toUpper().contains(QLatin1String("TESTO FISSO")); }
    QString font() const;
    int dimensione() const; // points, to the nearest whole one
    bool bold() const;
};

struct ImpostazioneEtichetta {
    double NumEtichetteVert = 6;
    double NumEtichetteOriz = 2;
    double PassoVert = 45;
    double PassoOriz = 130;
    double MargSup = 1;
    double MargLat = 1;
    std::vector<CampoEtichetta> campi;
};

// The tag of a font as the item panel's lists give it: the size text stands as listed (" 8" for 8).
QString TagFont(const QString& font, const QString& dimensione, bool bold);
// The text of `chiave` in the tag: from after the key (sought in capitals) to before the next "|"; empty when it
// cannot be cut out.
QString ValoreTag(const QString& tag, const QString& chiave);
// The leading number of a text in which only "." separates decimals and blanks do not count (" 8" is 8, "10,5" 10).
double ValoreNumerico(const QString& testo);

// A number line of a layout file: blanks dropped, the leading digits are the whole part, every later digit a decimal
// ("12,5" and "12.5" are both 12.5). Empty when the line does not begin with a digit.
std::optional<double> LeggeNumero(const QString& riga);
// A number as the file writes it: a blank before a number that is not negative, the locale's decimal separator, at
// most `cifreSignificative` significant digits and `decimali` decimals without trailing zeros, a blank after.
QString ScriveNumero(double valore, int decimali, int cifreSignificative = 15);

struct EsitoLettura {
    bool riuscita = false;
    // The messages to show, in order ("sull'etichetta ci sono più di 50 campi", then any failure).
    QStringList messaggi;
};
// Reads the file into `imp`: the items are emptied first, and what was read before a failure stays.
EsitoLettura LeggeFileEtichetta(const QString& percorso, ImpostazioneEtichetta& imp);
// The file's text, CR LF lines.
QByteArray TestoFileEtichetta(const ImpostazioneEtichetta& imp);
// Writes the layout to a temporary file beside `percorso` and renames it over the file only once it is whole, so a
// failed write leaves the former file as it was, and a link or a FIFO of that name is never written through. Empty
// when written, else why not.
QString ScriveFileEtichetta(const QString& percorso, const ImpostazioneEtichetta& imp);

// Width and height of an item on the label, in mm (its text measured in its font).
using EstensioneCampo = std::function<QSizeF(const CampoEtichetta&)>;
// The first item that sticks out of a label of the present pitches: "larghezza etichetta troppo piccola per i campi
// inseriti" or "altezza ..."; empty when every item fits.
QString ControllaDimensioni(const ImpostazioneEtichetta& imp, const EstensioneCampo& estensione);

// Longest path a layout is opened from or saved to.
inline constexpr int MaxLunghezzaPercorso = 250;
// A file name (not its folder) beginning with "KJ", in any case: the name of the default layout shipped with the
// program, which a save must not overwrite.
bool NomeFileRiservato(const QString& percorso);

} // namespace labels
