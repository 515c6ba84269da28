#pragma once
// Spell check of a text document with Hunspell: each word is read once, in order; a word the dictionary does not
// know is offered with its suggestions to a chooser, and the word it gives back replaces it in place.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Hunspell;
class QTextDocument;

namespace sinopel {

class Dizionario {
public:
    ~Dizionario();
    Dizionario(const Dizionario&) = delete;
    Dizionario& operator=(const Dizionario&) = delete;

    // The dictionary `lingua` (e.g. "it_IT") of the folder, the system's Hunspell folder when empty; nothing, with
    // the reason in `errore`, when its files are missing.
    static std::unique_ptr<Dizionario> apri(const QString& lingua, QString* errore, const QString& cartella = {});

    bool corretta(const QString& parola) const;
    QStringList suggerimenti(const QString& parola) const;

private:
    Dizionario() = default;
    std::unique_ptr<Hunspell> h_;
};

// Given a word not in the dictionary and its suggestions, the word to write in its place; empty leaves it.
using SceltaParola = std::function<QString(const QString& parola, const QStringList& suggerimenti)>;

struct EsitoControllo {
    qint64 parole = 0;      // words examined
    qint64 sconosciute = 0; // words not in the dictionary
    qint64 sostituite = 0;  // words replaced
};

EsitoControllo controllaDocumento(QTextDocument& documento, const Dizionario& dizionario, const SceltaParola& scegli);

} // namespace sinopel
