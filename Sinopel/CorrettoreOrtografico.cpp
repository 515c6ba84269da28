/*
 * Walks a document paragraph by paragraph, cuts each into words, looks them up through Hunspell
 * and writes the chooser's replacements in place. Word positions come from a copy of the
 * paragraph's text taken before any change, so controllaDocumento corrects them by a running
 * shift. Lookups and suggestions are kept for the length of one run.
 */
#include "CorrettoreOrtografico.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <hunspell.hxx>
#include <vector>

namespace sinopel {

namespace {

// A single digit rejects the whole piece, so "A4" is skipped; spaces and punctuation are rejected
// for having no letter.
bool haLettere(QStringView s) {
    bool lettere = false;
    for (const QChar c : s) {
        if (c.isDigit())
            return false; // codes and amounts are not words
        lettere = lettere || c.isLetter();
    }
    return lettere;
}

struct Tratto {
    qsizetype inizio;
    qsizetype lunghezza;
};

// The words of one paragraph, in order.
std::vector<Tratto> paroleDi(const QString& testo) {
    std::vector<Tratto> out;
    // The finder stops at both ends of a word, so the pieces between two stops include spaces and
    // punctuation; haLettere drops those.
    QTextBoundaryFinder f(QTextBoundaryFinder::Word, testo);
    qsizetype inizio = 0;
    for (qsizetype fine = f.toNextBoundary(); fine != -1; fine = f.toNextBoundary()) {
        if (haLettere(QStringView(testo).mid(inizio, fine - inizio)))
            out.push_back({inizio, fine - inizio});
        inizio = fine;
    }
    return out;
}

} // namespace

// Defined here, where Hunspell is a complete type, because the unique_ptr member could not destroy
// it from the header.
Dizionario::~Dizionario() = default;

std::unique_ptr<Dizionario> Dizionario::apri(const QString& lingua, QString* errore, const QString& cartella) {
    const QDir dir(cartella.isEmpty() ? QStringLiteral("/usr/share/hunspell") : cartella);
    const QString aff = dir.filePath(lingua + QStringLiteral(".aff"));
    const QString dic = dir.filePath(lingua + QStringLiteral(".dic"));
    // Both files are checked beforehand because Hunspell's constructor does not report a missing
    // one.
    for (const QString& f : {aff, dic})
        if (!QFileInfo(f).isReadable()) {
            if (errore)
                *errore = QStringLiteral("dizionario non trovato: %1").arg(QDir::toNativeSeparators(f));
            return nullptr;
        }
    std::unique_ptr<Dizionario> d(new Dizionario);
    d->h_ = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    return d;
}

bool Dizionario::corretta(const QString& parola) const {
    if (h_->spell(parola.toStdString()))
        return true;
    // An elided article or preposition ("dell'", "un'") and its word are each a word of the language.
    const qsizetype apostrofo = parola.indexOf(QRegularExpression(QStringLiteral("['\u2019]")));
    // "dell'arte" is split at 4 into "dell'" and "arte", and both must be known. The recursion
    // handles further apostrophes, and a typographic one is looked up as the plain sign. An
    // apostrophe at either end leaves nothing to split.
    if (apostrofo > 0 && apostrofo < parola.size() - 1) {
        const QString prima = parola.left(apostrofo) + u'\'';
        return h_->spell(prima.toStdString()) && corretta(parola.mid(apostrofo + 1));
    }
    return false;
}

QStringList Dizionario::suggerimenti(const QString& parola) const {
    QStringList out;
    for (const std::string& s : h_->suggest(parola.toStdString()))
        out << QString::fromStdString(s);
    return out;
}

EsitoControllo controllaDocumento(QTextDocument& documento, const Dizionario& dizionario,
                                  const SceltaParola& scegli) {
    EsitoControllo esito;
    // A text repeats its words: each is looked up, and its suggestions made, once.
    QHash<QString, bool> note;
    QHash<QString, QStringList> suggeriti;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        const QString testo = b.text();
        qsizetype spostamento = 0; // replacements of another length shift the later words of the paragraph
        for (const Tratto& t : paroleDi(testo)) {
            ++esito.parole;
            const QString parola = testo.mid(t.inizio, t.lunghezza);
            auto nota = note.find(parola);
            if (nota == note.end())
                nota = note.insert(parola, dizionario.corretta(parola));
            if (*nota)
                continue;
            ++esito.sconosciute;
            auto s = suggeriti.find(parola);
            if (s == suggeriti.end())
                s = suggeriti.insert(parola, dizionario.suggerimenti(parola));
            // The chooser is asked at every occurrence, even of a word seen before; only the
            // dictionary's answers are reused.
            const QString nuova = scegli(parola, *s).trimmed();
            if (nuova.isEmpty() || nuova == parola)
                continue;
            QTextCursor c(&documento);
            c.setPosition(b.position() + t.inizio + spostamento);
            c.setPosition(b.position() + t.inizio + spostamento + t.lunghezza, QTextCursor::KeepAnchor);
            c.insertText(nuova);
            // Replacing a word of 4 letters with one of 6 adds 2, so the next word, found at 10 in
            // `testo`, is edited at 12.
            spostamento += nuova.size() - t.lunghezza;
            ++esito.sostituite;
        }
    }
    return esito;
}

} // namespace sinopel
