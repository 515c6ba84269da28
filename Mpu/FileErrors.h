#pragma once
// The file and picture errors the print engine reports, by the numbers the users know, with their Italian texts.

#include <QString>

namespace tamrisk::errori {

inline constexpr int TipoNonCorrispondente = 13;
inline constexpr int FileNonTrovato = 53;
inline constexpr int InputOltreFine = 62;
inline constexpr int ErroreAccesso = 75;
inline constexpr int ImmagineNonValida = 481;
inline constexpr int FileTroppoGrande = 7;

// The text of one of the numbers above.
QString testo(int numero);

// An image that did not load: missing file or unreadable picture, as "<number>\n<text>".
QString immagineNonCaricata(bool fileEsiste);

// A layout's picture that names a file outside the layout's folder: it is not read, and not printed.
QString immagineFuoriCartella(const QString& nome, const QString& cartella);

} // namespace tamrisk::errori
