/*
 * Fills the grid of a label sheet with copies of one stored format, every copy drawn from the same
 * data record. LeggeFormatoEtichette checks the format and sets the starting corner;
 * StampaFoglioEtichette then loads the elements and their field definitions into memory, closes
 * those record sets and loops over the copies. For each element it takes a fixed text or a record
 * value and hands it to the text or barcode routine, while pictures go straight to the print job.
 * The shared state is `pos`, which moves one label after each copy, and the font and value held by
 * the caller's Mpu.
 */
#include "Contabilita/labels/StampaFoglioEtichette.h"

#include "Contabilita/labels/EtichetteModello.h"
#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Barcodes.h"
#include "Mpu/Mpu.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <cmath>

namespace labels {

namespace {

// Whole millimetres or points, a half to the even neighbour.
int intero(double v) {
    // nearbyint follows the current rounding mode, by default half to even: 10.5 gives 10 and 11.5
    // gives 12. std::round would give 11 for the first and shift the symbol by a millimetre.
    return static_cast<int>(std::nearbyint(v));
}

double numero(mRecordSet& rs, const char* campo) {
    return Globale::TestNull(rs.value(QString::fromLatin1(campo))).toDouble();
}

QString testo(mRecordSet& rs, const char* campo) {
    return Globale::TestNulls(rs.value(QString::fromLatin1(campo))).toString();
}

void avvisa(const QString& testo) {
    platform::dialogs().message(testo);
}

// Up to 15 significant digits without trailing zeros, so 297.0 reads 297 and the noise of repeated
// additions stays out of the message.
QString numeroSemplice(double v) {
    return QString::number(v, 'g', 15);
}

// A copy of the Etichette row in plain values, so that its record set can be closed before the
// printing starts.
struct Formato {
    QString cod, Tipo;
    int NumEtichetteVert = 0, NumEtichetteOriz = 0;
    double MargSup = 0, MargLat = 0, PassoVert = 0, PassoOriz = 0;
    bool StampoCornice = false;
};

Formato formatoDaRecord(mRecordSet& rs) {
    Formato f;
    f.cod = testo(rs, "cod");
    f.Tipo = testo(rs, "Tipo");
    f.NumEtichetteVert = static_cast<int>(numero(rs, "NumEtichetteVert"));
    f.NumEtichetteOriz = static_cast<int>(numero(rs, "NumEtichetteOriz"));
    f.MargSup = numero(rs, "MargSup");
    f.MargLat = numero(rs, "MargLat");
    f.PassoVert = numero(rs, "PassoVert");
    f.PassoOriz = numero(rs, "PassoOriz");
    f.StampoCornice = Globale::TestNull(rs.value(QStringLiteral("StampoCornice"))).toBool();
    return f;
}

// The picture of an image element: a bare name lies in the company folder, a path is taken from it. A picture of
// the shared database is opened on every workstation that prints, so only files inside the company folder are
// printed; empty for any other.
QString percorsoImmagine(const QString& dirDitta, const QString& fileImm) {
    // The name is brought to the platform's form first, because isAbsolutePath decides between
    // taking it as it is and joining it to the company folder.
    const QString nome = platform::nativePath(fileImm.trimmed());
    const QString cartella = platform::findPath(dirDitta);
    const QString percorso = platform::findPath(QDir::isAbsolutePath(nome) ? nome : cartella + QLatin1Char('/') + nome);
    // The test is on the full path and not on the name, so relative and absolute names pass
    // through the same rule. An empty name needs its own test, since joined it would give the
    // folder itself.
    if (nome.isEmpty() || !platform::isInside(percorso, cartella))
        return {};
    return percorso;
}

// What a data field prints: its value from the record, the lot of a movement row by its own rule.
QString valoreCampo(Globale& ge, const ElementoEtichetta& el, const QString& nomecampo, int TIPOcampo, mRecordSet& rs,
                    Mpu& stampa, Mdb& db) {
    // The lot is settled before TIPOcampo is looked at, so neither the type nor the mask of the
    // field has a say in it.
    if (nomecampo.compare(QLatin1String("Lotto"), Qt::CaseInsensitive) == 0) {
        if (Globale::TestNulls(rs.value(QStringLiteral("FattureCli.CS")))
                .toString()
                .compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
            return Globale::TestNulls(rs.value(QStringLiteral("Lotto"))).toString();
        // An unloading row prints the lot of the loading row it points to; one that points to none has no lot.
        const qint64 nl2 = Globale::TestNull(rs.value(QStringLiteral("NL2"))).toLongLong();
        if (nl2 == 0)
            return {};
        return Globale::TestNulls(
                   ge.RicTabN(db, QStringLiteral("fatturecli_r"), QStringLiteral("nl1"), nl2, QStringLiteral("LOTTO")))
            .toString();
    }
    // This type prints its text unchanged and ignores the element's mask.
    if (TIPOcampo == 12)
        return Globale::TestNulls(rs.value(nomecampo)).toString();
    // Formatta receives just the mask: the value it formats is the one left in the print job by
    // ValoreCampo, so the two calls must stay together and in this order.
    stampa.ValoreCampo(1, rs.value(nomecampo), false);
    return stampa.Formatta(el.Maschera).trimmed();
}

// What a print has to tell, each text once however many labels meet it.
class AvvisiStampa {
public:
    // The set remembers the exact text, so two different wrong codes give two messages while the
    // same one on 24 labels gives one. It lasts for one call of StampaFoglioEtichette.
    void avvisa(const QString& testo) {
        if (detti_.contains(testo))
            return;
        // The qualified name is needed: a plain avvisa here would find this member and call itself
        // without end.
        detti_.insert(testo);
        ::labels::avvisa(testo);
    }

private:
    QSet<QString> detti_;
};

void stampaBarcode(const QString& testo, const ElementoEtichetta& el, double x, double y, Mpu& stampa,
                   AvvisiStampa& avvisi) {
    // Corner and offset are added before rounding, so the error stays within half a millimetre:
    // 4.5 and 2.5 give 7, where rounding each first would give 6.
    const int h = intero(el.Height), w = intero(el.Width), px = intero(x + el.Left), py = intero(y + el.Top);
    switch (el.tipobarcode) {
    case 1:
        // The text is tried before drawing, so that a wrong code is told through `avvisi` once and
        // not for each copy.
        if (tamrisk::barcode::ean(testo).isEmpty()) {
            avvisi.avvisa(QStringLiteral("Il barcode EAN '") + testo +
                          QStringLiteral("' non è corretto e non verrà stampato"));
            break;
        }
        stampa.BarcodeEAN(testo, h, w, px, py);
        break;
    case 2:
        stampa.Barcode39N(testo, h, w, px, py);
        break;
    case 3:
        stampa.Barcode25N(testo, h, w, px, py);
        break;
    default:
        break;
    }
}

} // namespace

// Reads the current row without moving the record set. FontSize stays fractional here: the font
// takes it rounded, but the line spacing of a text uses it as stored.
ElementoEtichetta elementoDaRecord(mRecordSet& rs) {
    ElementoEtichetta el;
    el.Campo = testo(rs, "Campo");
    el.Scritta = testo(rs, "Scritta");
    el.FontName = testo(rs, "FontName");
    el.FontSize = numero(rs, "FontSize");
    el.FontBold = Globale::TestNull(rs.value(QStringLiteral("FontBold"))).toBool();
    el.Left = numero(rs, "Left");
    el.Top = numero(rs, "Top");
    el.Width = numero(rs, "Width");
    el.Height = numero(rs, "Height");
    el.Sp = numero(rs, "Sp");
    el.tipobarcode = static_cast<int>(numero(rs, "tipobarcode"));
    el.Maschera = testo(rs, "Maschera");
    el.FileImm = testo(rs, "FileImm");
    return el;
}

// On every refusal the record set is closed and `pos` and `formato` are left as they were; they
// are written once all checks have passed.
bool LeggeFormatoEtichette(const QString& codice, PosizioneEtichetta& pos, std::unique_ptr<mRecordSet>& formato,
                           Mdb& db, int primaRiga, int primaColonna) {
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT * FROM Etichette WHERE cod = ?"), QVariantList{codice});
    if (rs->Eof()) {
        rs->mClose();
        avvisa(QStringLiteral("Etichetta ") + codice + QStringLiteral(" non esistente"));
        return false;
    }
    const Formato f = formatoDaRecord(*rs);
    // A sheet without a label across or down, or with no room between labels, would print every label on a new page
    // or all of them in one place.
    QString rifiuto;
    // This also refuses a format whose count is 0, since even row 1 is then beyond it.
    if (primaRiga > f.NumEtichetteVert || primaRiga < 1)
        rifiuto = QStringLiteral("N.prima etichetta verticale superiore al numero etichette in verticale");
    else if (primaColonna > f.NumEtichetteOriz || primaColonna < 1)
        rifiuto = QStringLiteral("N.prima etichetta orizzontale superiore al numero etichette in orizzontale");
    else if (f.PassoVert <= 0)
        rifiuto =
            QStringLiteral("Etichetta ") + codice + QStringLiteral(": il passo verticale deve essere maggiore di 0");
    else if (f.PassoOriz <= 0)
        rifiuto =
            QStringLiteral("Etichetta ") + codice + QStringLiteral(": il passo orizzontale deve essere maggiore di 0");
    if (!rifiuto.isEmpty()) {
        rs->mClose();
        avvisa(rifiuto);
        return false;
    }
    pos.riga = primaRiga;
    pos.colonna = primaColonna;
    // With margins 4.5 and 5 and pitches 70 and 37, row 2 column 3 starts at x = 4.5 + 2 * 70 =
    // 144.5 and y = 5 + 37 = 42.
    pos.x = f.MargLat + (primaColonna - 1) * f.PassoOriz;
    pos.y = f.MargSup + (primaRiga - 1) * f.PassoVert;
    formato = std::move(rs);
    return true;
}

void StampaFoglioEtichette(Globale& ge, const QString& codice, PosizioneEtichetta& pos, int copie, mRecordSet& rs,
                           Mpu& stampa, Mdb& db, int primaRiga, int primaColonna) {
    std::unique_ptr<mRecordSet> rsFormato;
    if (!LeggeFormatoEtichette(codice, pos, rsFormato, db, primaRiga, primaColonna))
        return;
    const Formato f = formatoDaRecord(*rsFormato);
    rsFormato->mClose();

    // The elements and their fields are the same for every copy: read once.
    std::vector<ElementoEtichetta> elementi;
    {
        // The order of `posi` is the drawing order, so an element with a higher one is laid over
        // those before it.
        auto rsElementi = db.OpenRecordSet(
            QStringLiteral("SELECT * FROM Etichette_r WHERE COD = ? AND tipo = ? ORDER BY posi"), {f.cod, f.Tipo});
        for (; !rsElementi->Eof(); rsElementi->MoveNext())
            elementi.push_back(elementoDaRecord(*rsElementi));
        rsElementi->mClose();
    }
    struct CampoDati {
        bool esiste = false;
        QString nomecampo;
        int TIPOcampo = 0;
    };
    // Keyed by the upper-case code. A field that is not found is stored too, with `esiste` false,
    // so it is searched once and the print loop can still name it.
    QHash<QString, CampoDati> campi;
    for (const ElementoEtichetta& el : elementi) {
        if (el.Campo == QLatin1String(kTestoFisso) || el.Campo == QLatin1String(kCornice) ||
            el.Campo == QLatin1String(kImmagine) || campi.contains(el.Campo.toUpper()))
            continue;
        auto rsCampo = db.OpenRecordSet(QStringLiteral("SELECT * FROM EtichetteCampi WHERE tipo = ? AND campo = ?"),
                                        {f.Tipo, el.Campo});
        CampoDati c;
        if (!rsCampo->Eof()) {
            c.esiste = true;
            c.nomecampo = testo(*rsCampo, "nomecampo");
            c.TIPOcampo = static_cast<int>(numero(*rsCampo, "TIPOcampo"));
        }
        rsCampo->mClose();
        campi.insert(el.Campo.toUpper(), c);
    }

    AvvisiStampa avvisi;
    for (int k = 1; k <= copie; ++k) {
        if (f.StampoCornice)
            stampa.Cornice(pos.x, pos.y, f.PassoOriz, f.PassoVert, 0.1);
        for (const ElementoEtichetta& el : elementi) {
            // The font stays set in the print job and StampaCampoEtichetta does not choose one, so
            // it must be set for each element before its text is printed.
            stampa.LpFont(intero(el.FontSize), el.FontName, el.FontBold, false, false, 0);
            if (el.Campo == QLatin1String(kImmagine)) {
                const QString file = percorsoImmagine(ge.DirDitta, el.FileImm);
                if (file.isEmpty()) {
                    avvisi.avvisa(QStringLiteral("L'immagine ") + el.FileImm +
                                  QStringLiteral(" non è nella cartella della ditta e non verrà stampata"));
                    // Leaves out this element alone: the rest of the label prints and the copy
                    // still takes its place on the sheet.
                    continue;
                }
                stampa.StampaImmagine(file, intero(pos.x + el.Left), intero(pos.y + el.Top), intero(el.Width),
                                      intero(el.Height));
                continue;
            }
            QString t;
            if (el.Campo == QLatin1String(kTestoFisso) || el.Campo == QLatin1String(kCornice)) {
                t = el.Scritta;
            } else {
                const CampoDati c = campi.value(el.Campo.toUpper());
                if (!c.esiste) {
                    avvisi.avvisa(QStringLiteral("etichetta tipo") + f.Tipo + QStringLiteral(" campo ") + el.Campo +
                                  QStringLiteral(" non esistente sulla tabella etichettecampi"));
                    continue;
                }
                // A database error is met per element, so a definition naming a column the record
                // lacks costs that one text and not the whole sheet.
                try {
                    t = valoreCampo(ge, el, c.nomecampo, c.TIPOcampo, rs, stampa, db);
                } catch (const corvasto::DbError& e) {
                    avvisi.avvisa(QString::number(e.number()) + QLatin1Char(' ') + e.description() +
                                  QStringLiteral("\nmanca campo ") + c.nomecampo);
                    t.clear();
                }
            }
            if (el.tipobarcode == 0)
                StampaCampoEtichetta(t, el, pos.x, pos.y, stampa);
            else
                stampaBarcode(t, el, pos.x, pos.y, stampa, avvisi);
            // A frame element has two parts: its caption has been printed above from Scritta, and
            // the outline follows with Sp as its line.
            if (el.Campo == QLatin1String(kCornice))
                stampa.Cornice(pos.x + el.Left, pos.y + el.Top, el.Width, el.Height, el.Sp);
        }

        // Across first, then down, then a new sheet. On 8 rows by 3 columns the label after (1, 3)
        // is (2, 1), and after (8, 3) it is (1, 1) again.
        if (pos.colonna < f.NumEtichetteOriz) {
            ++pos.colonna;
            pos.x += f.PassoOriz;
        } else if (pos.riga < f.NumEtichetteVert) {
            ++pos.riga;
            pos.y += f.PassoVert;
            pos.colonna = 1;
            pos.x = f.MargLat;
        } else {
            // A page is opened only if another copy follows, which avoids a blank last sheet.
            // `pos` returns to the first label either way, so a caller going on from it has to
            // open the page.
            if (k < copie)
                stampa.NewPage();
            pos.riga = 1;
            pos.y = f.MargSup;
            pos.colonna = 1;
            pos.x = f.MargLat;
        }

        // `pos` has already moved, so this looks at where the next label would start. A print on
        // video is not asked about.
        if (!stampa.SuVideo() && pos.y > stampa.ScaleHeight()) {
            const platform::Answer a = platform::dialogs().message(
                QStringLiteral("è stata superata l'area stampabile ") + numeroSemplice(stampa.ScaleHeight()) +
                    QLatin1Char('x') + numeroSemplice(pos.y) + QStringLiteral("\n\nproseguo ugualmente?"),
                {}, platform::Buttons::YesNo, platform::Icon::Question, 1);
            if (a != platform::Answer::Yes)
                break;
        }
    }
}

void StampaCampoEtichetta(const QString& testo, const ElementoEtichetta& el, double x, double y, Mpu& stampa) {
    double px = x + el.Left;
    double py = y + el.Top;
    // The caption must clear the frame's own line: with Left 0.5 and Sp 0.3 it starts 0.5 + 0.2 +
    // 0.3 = 1 mm from the label's corner.
    if (el.Campo == QLatin1String(kCornice)) {
        px += 0.2 + el.Sp;
        py += 0.2 + el.Sp;
    }
    const QStringList righe = Mpu::RigheMultiText(testo);
    for (qsizetype i = 0; i < righe.size() && i < MaxRigheTesto; ++i) {
        // The step comes before each line but the first, so the first lies at Top; at size 12 the
        // following ones are 4 mm apart.
        if (i > 0)
            py += el.FontSize / 3;
        stampa.PrintX(righe.at(i), px, py);
    }
}

} // namespace labels
