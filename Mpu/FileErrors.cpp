/*
 * Turns the error numbers of the print engine into the Italian texts shown to users, and builds
 * the two messages for pictures that cannot be printed.
 */
#include "Mpu/FileErrors.h"

#include <QDir>

namespace tamrisk::errori {

QString testo(int numero) {
    switch (numero) {
    case TipoNonCorrispondente:
        return QStringLiteral("Tipo non corrispondente");
    case FileNonTrovato:
        return QStringLiteral("Impossibile trovare il file");
    case InputOltreFine:
        return QStringLiteral("Input oltre la fine del file");
    case ErroreAccesso:
        return QStringLiteral("Errore di accesso al percorso/file");
    case FileTroppoGrande:
        return QStringLiteral("Il file è più grande di quanto un modello possa essere");
    case ImmagineNonValida:
        return QStringLiteral("Immagine non valida");
    }
    // A number without a case still gives a text: 6 becomes "Errore 6".
    return QStringLiteral("Errore ") + QString::number(numero);
}

QString immagineNonCaricata(bool fileEsiste) {
    // A file that exists but did not load counts as an invalid picture, so true gives "481", a
    // line break and "Immagine non valida".
    const int numero = fileEsiste ? ImmagineNonValida : FileNonTrovato;
    return QString::number(numero) + QLatin1Char('\n') + testo(numero);
}

QString immagineFuoriCartella(const QString& nome, const QString& cartella) {
    return QStringLiteral("L'immagine ") + nome + QStringLiteral(" non è nella cartella dei modelli ") +
           QDir::toNativeSeparators(cartella) + QStringLiteral(": non viene stampata");
}

} // namespace tamrisk::errori
