/*
 * Holds the template being designed and applies each edit to it: adding, deleting, moving,
 * resizing and the confirmations of typed values. Callers use numbers from 1, so the code indexes
 * the lists with n - 1. Confirmations parse and check their texts first and write afterwards, so a
 * refused value leaves no half-written record; the refusal goes back as text for the window to
 * show. Loading, saving and a full list show their messages directly. Changes set
 * ModelloModificato, which a successful load or save clears.
 */
#include "Fostrig/Modello.h"

#include "Fostrig/Regole.h"
#include "platform/Dialogs.h"

#include <cmath>

namespace fostrig {

namespace {

// The smallest frame or image the mouse can make: 150 twips.
constexpr double MinimoMm = 150 / 56.7;

// Cuts downwards instead of rounding: 12.3456 becomes 12.345, and a negative value moves away from
// zero.
double tagliaMillesimi(double v) {
    return std::floor(v * 1000) / 1000;
}

QString testoErrore(const QString& inizio, const QString& nome, const tamrisk::LoadError& e) {
    return inizio + nome + u'\n' + tamrisk::recordNumber(e.number) + u'\n' + e.description;
}

// Accepts whole numbers from 0 to 15, the same range legendaColori lists. "7" and "7,0" both give
// 7, while "7,5", "16" and an empty box give no colour.
std::optional<int> leggiColore(const QString& text) {
    const auto v = leggiNumero(text);
    if (!v || *v < 0 || *v > 15 || *v != std::floor(*v))
        return std::nullopt;
    return static_cast<int>(*v);
}

} // namespace

// Deleted records still occupy their place in the list, so they count towards the limit too.
bool Modello::pieno(Tipo k) const {
    if (numero(k) < tamrisk::MaxRecords)
        return false;
    const QString nomi = k == Tipo::Campo     ? QStringLiteral("campi")
                         : k == Tipo::Cornice ? QStringLiteral("cornici")
                                              : QStringLiteral("immagini");
    platform::dialogs().message(QStringLiteral("Non si possono inserire più di 100 ") + nomi);
    return true;
}

bool Modello::LeggeModello() {
    // Reading into a local template keeps the open one intact when the file cannot be loaded.
    tamrisk::LayoutTemplate letto;
    if (const auto e = tamrisk::loadTemplate(percorso(), letto, tamrisk::Lettura::Designer)) {
        platform::dialogs().message(testoErrore(QStringLiteral("impossibile leggere file "), NomeModello, *e));
        return false;
    }
    t = std::move(letto);
    ModelloModificato = false;
    return true;
}

bool Modello::SalvaModello() {
    if (const auto e = tamrisk::saveTemplate(percorso(), t)) {
        platform::dialogs().message(testoErrore(QStringLiteral("impossibile scrivere file "), NomeModello, *e),
                                    QString(), platform::Buttons::Ok, platform::Icon::Critical);
        return false;
    }
    // Reached after a successful write; a failed one leaves the flag alone, so unsaved changes are
    // still reported as such.
    ModelloModificato = false;
    return true;
}

// Counts deleted records as well, which makes it the highest valid number and not the count of
// visible records.
int Modello::numero(Tipo k) const {
    switch (k) {
    case Tipo::Campo:
        return int(t.campi.size());
    case Tipo::Cornice:
        return int(t.cornici.size());
    case Tipo::Immagine:
        return int(t.immagini.size());
    }
    return 0;
}

// A number out of range gives an empty name, so eliminato answers true for it just as for a
// deleted record.
QString Modello::nome(Tipo k, int n) const {
    if (n < 1 || n > numero(k))
        return {};
    switch (k) {
    case Tipo::Campo:
        return t.campi[n - 1].Nome;
    case Tipo::Cornice:
        return t.cornici[n - 1].Nome;
    case Tipo::Immagine:
        return t.immagini[n - 1].NomeFile;
    }
    return {};
}

int Modello::aggiungiCampo(double x, double y) {
    if (pieno(Tipo::Campo))
        return 0;
    const int n = numero(Tipo::Campo) + 1;
    tamrisk::ModelloCampo& c = t.campi.emplace_back();
    // The new record is already in the list, but its name is still being worked out, so the number
    // alone is not relied on: if "nuovocampo3" is taken, the field becomes "nuovocampo3_2".
    c.Nome = nomeUnico(QStringLiteral("nuovocampo") + QString::number(n));
    c.Testo = c.Nome;
    // The mask's length matters to confermaCampo, which refuses a sample text longer than it:
    // here, more than 30 characters.
    c.Maschera = QString(30, u'$');
    c.MascheraDefault = c.Maschera;
    c.X = x;
    c.Y = y;
    c.NomeFont = QStringLiteral("Arial");
    c.Dimensione = 11;
    c.Descrizione = QStringLiteral("nuovocampo") + QString::number(n);
    ModelloModificato = true;
    return n;
}

// Looks through fields and frames together, ignoring case, so a generated name does not clash with
// either kind. Images are left out, since their name is a file name.
QString Modello::nomeUnico(const QString& radice) const {
    auto usato = [this](const QString& s) {
        for (const auto& c : t.campi)
            if (c.Nome.compare(s, Qt::CaseInsensitive) == 0)
                return true;
        for (const auto& c : t.cornici)
            if (c.Nome.compare(s, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QString s = radice;
    // Suffixes start at 2 and grow until one is free; the lists are finite, so the loop ends.
    for (int k = 2; usato(s); ++k)
        s = radice + u'_' + QString::number(k);
    return s;
}

int Modello::aggiungiCornice(double x, double y) {
    if (pieno(Tipo::Cornice))
        return 0;
    const int n = numero(Tipo::Cornice) + 1;
    tamrisk::ModelloCornice& c = t.cornici.emplace_back();
    c.Nome = nomeUnico(QStringLiteral("Nuova") + QString::number(n));
    c.Testo = c.Nome;
    // A new frame starts with a border as well as a text, which satisfies the rule in
    // confermaCornice that one of the two must be present.
    c.Bordo = 1;
    c.X = x;
    c.Y = y;
    c.NomeFont = QStringLiteral("Arial");
    c.Dimensione = 11;
    c.Descrizione = QStringLiteral("nuovaCornice") + QString::number(n);
    c.Largh = 20;
    c.Alt = 10;
    ModelloModificato = true;
    return n;
}

// No file name is set here; confermaImmagine writes it when the user has chosen a picture.
int Modello::aggiungiImmagine(double x, double y) {
    if (pieno(Tipo::Immagine))
        return 0;
    const int n = numero(Tipo::Immagine) + 1;
    tamrisk::ModelloImmagine& m = t.immagini.emplace_back();
    m.Bordo = 1;
    m.X = x;
    m.Y = y;
    m.Descrizione = QStringLiteral("nuovaImmagine") + QString::number(n);
    m.Largh = 50;
    m.Alt = 10;
    ModelloModificato = true;
    return n;
}

// Clears the name instead of erasing the element: erasing would shift the numbers of the records
// after it, which windows may still hold. A number out of range changes nothing and does not mark
// the template as modified.
void Modello::elimina(Tipo k, int n) {
    if (n < 1 || n > numero(k))
        return;
    switch (k) {
    case Tipo::Campo:
        t.campi[n - 1].Nome.clear();
        break;
    case Tipo::Cornice:
        t.cornici[n - 1].Nome.clear();
        break;
    case Tipo::Immagine:
        t.immagini[n - 1].NomeFile.clear();
        break;
    }
    ModelloModificato = true;
}

QString Modello::confermaCampo(int n, const DatiCampo& d) {
    // The mask "NO", in any case, switches the length check off. With a mask of five characters, a
    // six-character sample text is refused.
    if (d.Maschera.toUpper() != QStringLiteral("NO") && d.Testo.size() > d.Maschera.size())
        return QStringLiteral("Testo di prova più lungo della maschera");
    if (d.Nome.trimmed().isEmpty())
        return QStringLiteral("Indicare il nome del campo");
    // The record itself is skipped so that it can keep its name. Deleted records cannot collide,
    // because their empty name never equals the non-empty one checked above.
    for (int i = 1; i <= numero(Tipo::Campo); ++i)
        if (i != n && t.campi[i - 1].Nome.compare(d.Nome, Qt::CaseInsensitive) == 0)
            return QStringLiteral("nome già esistente");
    const auto x = leggiMisura(d.X);
    if (!x)
        return messaggioMisura(QStringLiteral("X"));
    const auto y = leggiMisura(d.Y);
    if (!y)
        return messaggioMisura(QStringLiteral("Y"));
    tamrisk::ModelloCampo& c = t.campi.at(n - 1);
    c.Nome = d.Nome;
    c.Testo = d.Testo;
    c.X = Ar(*x);
    // A row field takes the start of the rows whatever Y was typed, though the typed Y must still
    // be a valid measure. The test uses the new name, assigned above, so renaming a field to
    // "R_..." moves it at once.
    c.Y = rigaDocumento(c.Nome) ? t.yInizio : Ar(*y);
    c.NomeFont = d.NomeFont;
    c.Bold = d.Bold;
    c.Dimensione = d.Dimensione;
    c.MascheraDefault = d.MascheraDefault;
    c.Maschera = d.Maschera;
    c.Descrizione = d.Descrizione;
    ModelloModificato = true;
    return {};
}

// Checks run in a fixed order and the first failure is the one reported. All of them come before
// the first write to the record.
QString Modello::confermaCornice(int n, const DatiCornice& d) {
    if (d.Nome.trimmed().isEmpty())
        return QStringLiteral("Indicare il nome della cornice");
    for (int i = 1; i <= numero(Tipo::Cornice); ++i)
        if (i != n && t.cornici[i - 1].Nome.compare(d.Nome, Qt::CaseInsensitive) == 0)
            return QStringLiteral("nome già esistente");
    const double bordo = tamrisk::readNumber(d.Bordo);
    if (bordo == 0 && d.Testo.isEmpty())
        return QStringLiteral("non si può impostare cornice senza bordo e senza etichetta");
    const auto largh = leggiMisura(d.Largh);
    // A width that cannot be read passes this test and is reported with the other measures below.
    // Zero gets its own message because leggiMisura accepts it.
    if (largh && *largh <= 0)
        return QStringLiteral("non si può LARGHEZZA cornice ZERO o minore di zero");
    const auto testo = leggiColore(d.ColoreTesto);
    if (!testo)
        return QStringLiteral("Colore errato");
    const auto cornice = leggiColore(d.ColoreCornice);
    if (!cornice)
        return QStringLiteral("Colore cornice errato");
    const auto x = leggiMisura(d.X);
    const auto y = leggiMisura(d.Y);
    const auto alt = leggiMisura(d.Alt);
    if (!x || !y || !largh || !alt)
        return messaggioMisura(!x       ? QStringLiteral("X")
                               : !y     ? QStringLiteral("Y")
                               : !largh ? QStringLiteral("Larghezza")
                                        : QStringLiteral("Altezza"));
    tamrisk::ModelloCornice& c = t.cornici.at(n - 1);
    c.Nome = d.Nome;
    c.Testo = d.Testo;
    c.Bordo = bordo;
    c.ColoreCornice = *cornice;
    c.ColoreTesto = *testo;
    c.X = Ar(*x);
    c.Y = Ar(*y);
    // A label ignores the typed size and takes that of its text plus 1 mm. The extra keeps
    // whole-millimetre rounding from cutting the text: 32.3 becomes 33.3 and is stored as 33, and
    // 32.6 is stored as 34.
    c.Largh = Ar(d.Etichetta ? d.misuraTesto.width() + 1 : *largh);
    c.Alt = Ar(d.Etichetta ? d.misuraTesto.height() + 1 : *alt);
    c.NomeFont = d.NomeFont;
    c.Bold = d.Bold;
    c.Dimensione = d.Dimensione;
    ModelloModificato = true;
    return {};
}

QString Modello::confermaImmagine(int n, const DatiImmagine& d) {
    // An empty name is not a plain refusal: the record is deleted as well, and
    // FrmImmagine::conferma relies on that to close.
    if (d.Nome.isEmpty()) {
        elimina(Tipo::Immagine, n);
        return QStringLiteral("non è stata selezionata un immagine");
    }
    for (int i = 1; i <= numero(Tipo::Immagine); ++i)
        if (i != n && t.immagini[i - 1].NomeFile.compare(d.Nome, Qt::CaseInsensitive) == 0)
            return QStringLiteral("immagine già esistente");
    const auto x = leggiMisura(d.X);
    const auto y = leggiMisura(d.Y);
    const auto largh = leggiMisura(d.Largh);
    const auto alt = leggiMisura(d.Alt);
    if (!x || !y || !largh || !alt)
        return messaggioMisura(!x       ? QStringLiteral("X")
                               : !y     ? QStringLiteral("Y")
                               : !largh ? QStringLiteral("Larghezza")
                                        : QStringLiteral("Altezza"));
    tamrisk::ModelloImmagine& m = t.immagini.at(n - 1);
    // Unlike fields and frames, images keep fractions of a millimetre, so no Ar here.
    m.NomeFile = d.Nome;
    m.X = *x;
    m.Y = *y;
    m.Largh = *largh;
    m.Alt = *alt;
    ModelloModificato = true;
    return {};
}

void Modello::fontSuTuttiICampi(const QString& font, int dimensione, bool bold) {
    for (tamrisk::ModelloCampo& c : t.campi) {
        c.NomeFont = font;
        c.Dimensione = dimensione;
        c.Bold = bold;
    }
    ModelloModificato = true;
}

QString Modello::fontSuTutteLeCornici(const QString& font, int dimensione, bool bold, const QString& coloreTesto) {
    const auto colore = leggiColore(coloreTesto);
    if (!colore)
        return QStringLiteral("Colore errato");
    // The colour has been checked before the loop, so a refusal leaves all frames unchanged.
    for (tamrisk::ModelloCornice& c : t.cornici) {
        c.NomeFont = font;
        c.Dimensione = dimensione;
        c.Bold = bold;
        c.ColoreTesto = *colore;
    }
    ModelloModificato = true;
    return {};
}

QString Modello::coloriSuTutteLeCornici(const QString& coloreTesto, const QString& coloreCornice) {
    const auto testo = leggiColore(coloreTesto);
    if (!testo)
        return QStringLiteral("Colore errato");
    // Both colours are read before either is written; one wrong box stops the whole change.
    const auto cornice = leggiColore(coloreCornice);
    if (!cornice)
        return QStringLiteral("Colore cornice errato");
    for (tamrisk::ModelloCornice& c : t.cornici) {
        c.ColoreTesto = *testo;
        c.ColoreCornice = *cornice;
    }
    ModelloModificato = true;
    return {};
}

// Uses the same two steps as a mouse move, so the same rounding applies: a field at X 10 shifted
// by 2.4 lands on 12, while one shifted by 0.4 stays at 10. Calling rilascia after sposta puts row
// fields back on the rows' start, so their X alone changes.
void Modello::spostaTutti(Tipo k, double dx, double dy) {
    for (int n = 1; n <= numero(k); ++n) {
        const QPointF p = posizione(k, n);
        sposta(k, n, p + QPointF(dx, dy));
        rilascia(k, n);
    }
}

QString Modello::confermaRighe(const QString& yInizio, const QString& yFine, const QString& interlinea,
                               const QString& interlineaDescr, const QString& seguePag) {
    const auto inizio = leggiMisura(yInizio);
    if (!inizio)
        return messaggioMisura(QStringLiteral("inizio righe"));
    const auto fine = leggiMisura(yFine);
    if (!fine)
        return messaggioMisura(QStringLiteral("fine righe"));
    const auto passo = leggiMisura(interlinea);
    // The row step must be above zero, since righeSimulate yields no rows otherwise; the step
    // inside descriptions may be zero.
    if (!passo || *passo <= 0)
        return QStringLiteral("L'interlinea tra le righe deve essere un numero di millimetri maggiore di zero");
    const auto passoDescr = leggiMisura(interlineaDescr);
    if (!passoDescr)
        return messaggioMisura(QStringLiteral("interlinea nelle descrizioni"));
    t.yInizio = *inizio;
    t.yFine = *fine;
    t.Interlinea = *passo;
    t.InterlineaDescr = *passoDescr;
    t.SeguePag = seguePag.left(40);
    // Row fields store their own copy of Y, so it has to follow the new start of the rows here.
    // The value is copied unrounded: a start of 100.5 gives fields at 100.5.
    for (tamrisk::ModelloCampo& c : t.campi)
        if (rigaDocumento(c.Nome))
            c.Y = t.yInizio;
    ModelloModificato = true;
    return {};
}

// The number must belong to an existing record; unlike nome, there is no range check first.
QPointF Modello::posizione(Tipo k, int n) const {
    switch (k) {
    case Tipo::Campo:
        return {t.campi.at(n - 1).X, t.campi.at(n - 1).Y};
    case Tipo::Cornice:
        return {t.cornici.at(n - 1).X, t.cornici.at(n - 1).Y};
    case Tipo::Immagine:
        return {t.immagini.at(n - 1).X, t.immagini.at(n - 1).Y};
    }
    return {};
}

// Stores Y even for a row field, so that it follows the pointer while dragged. A caller that ends
// a move must call rilascia afterwards, or the field stays off the rows' start.
void Modello::sposta(Tipo k, int n, QPointF mm) {
    switch (k) {
    case Tipo::Campo:
        t.campi.at(n - 1).X = Ar(mm.x());
        t.campi.at(n - 1).Y = Ar(mm.y());
        break;
    case Tipo::Cornice:
        t.cornici.at(n - 1).X = Ar(mm.x());
        t.cornici.at(n - 1).Y = Ar(mm.y());
        break;
    case Tipo::Immagine:
        t.immagini.at(n - 1).X = tagliaMillesimi(mm.x());
        t.immagini.at(n - 1).Y = tagliaMillesimi(mm.y());
        break;
    }
    ModelloModificato = true;
}

void Modello::rilascia(Tipo k, int n) {
    if (k == Tipo::Campo && rigaDocumento(t.campi.at(n - 1).Nome))
        t.campi.at(n - 1).Y = t.yInizio;
}

// Fields have no stored size, so they return an invalid QSizeF, for which isEmpty is true.
QSizeF Modello::dimensione(Tipo k, int n) const {
    if (k == Tipo::Cornice)
        return {t.cornici.at(n - 1).Largh, t.cornici.at(n - 1).Alt};
    if (k == Tipo::Immagine)
        return {t.immagini.at(n - 1).Largh, t.immagini.at(n - 1).Alt};
    return {};
}

void Modello::ridimensiona(Tipo k, int n, QSizeF mm) {
    // The minimum is about 2.646 mm. Frames then round it to 3, while images keep the fraction.
    const double w = std::max(mm.width(), MinimoMm);
    const double h = std::max(mm.height(), MinimoMm);
    if (k == Tipo::Cornice) {
        t.cornici.at(n - 1).Largh = Ar(w);
        t.cornici.at(n - 1).Alt = Ar(h);
    } else if (k == Tipo::Immagine) {
        t.immagini.at(n - 1).Largh = w;
        t.immagini.at(n - 1).Alt = h;
    } else {
        // Fields cannot be resized; leaving here avoids marking the template as modified.
        return;
    }
    ModelloModificato = true;
}

} // namespace fostrig
