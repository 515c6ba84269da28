/*
 * Prints address labels for chosen customers or suppliers on a grid of labels, one record per
 * label. The query gives codes and names to choose from; the chosen codes then go to the print
 * loop, which reads each record from the view, places it and moves to the next position. The loop
 * checks neither the first label's position nor the sheet width: RifiutoPrimaEtichetta and
 * AdattaAlFoglio do that and have to be called before it. AdattaAlFoglio may change the layout's
 * left margin, so the same object must be the one printed.
 */
#include "Contabilita/labels/StampaEtichetteCliFor.h"

#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/PrinterFonts.h"
#include "platform/Dialogs.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace labels {

namespace {

QString vista(bool clienti) {
    return clienti ? QStringLiteral("zClientiEtichette") : QStringLiteral("zFornitoriEtichette");
}

QString numeroSemplice(double v) {
    return QString::number(v, 'g', 15);
}

// Millimetres as the user reads them: a decimal comma, at most one decimal.
QString numeroMm(double v) {
    return QString::number(std::round(v * 10) / 10, 'g', 15).replace(u'.', u',');
}

} // namespace

parties::Interrogazione SqlPartiEtichette(bool clienti, const parties::SelezioneCliFor& sel) {
    parties::SelezioneCliFor s = sel;
    s.perDescrizione = false;
    parties::Interrogazione q = parties::SqlSelezione(parties::Parte{clienti}, vista(clienti), s);
    // Narrows the query to the two columns needed. It relies on the exact text "SELECT * ", blank
    // included; if that text changed, the full row would be selected.
    q.sql.replace(QStringLiteral("SELECT * "), QStringLiteral("SELECT COD, RAGSOC1 "));
    return q;
}

// Rows are checked before columns, and an empty text means accepted. A sheet of 6 by 2 takes rows
// 1 to 6 and columns 1 to 2.
QString RifiutoPrimaEtichetta(const ImpostazioneEtichetta& imp, int daRiga, int daColonna) {
    // A first label above or left of the sheet would print outside it.
    if (daRiga > imp.NumEtichetteVert || daRiga < 1)
        return QStringLiteral("N.prima etichetta verticale superiore al numero etichette in verticale");
    if (daColonna > imp.NumEtichetteOriz || daColonna < 1)
        return QStringLiteral("N.prima etichetta orizzontale superiore al numero etichette in orizzontale");
    return {};
}

// Returns an empty result when the row of labels fits, a notice when a smaller left margin makes
// it fit, and a refusal when even no margin would do. Widths come from each item's stored text, so
// for a data field the sample text is measured and not the record's value.
AdattamentoFoglio AdattaAlFoglio(ImpostazioneEtichetta& imp, bool cornice, double larghezza) {
    double etichetta = cornice ? imp.PassoOriz : 0; // from a label's left edge to the farthest it prints
    for (const CampoEtichetta& c : imp.campi) {
        QFont f(tamrisk::freeFamily(c.font()));
        // Qt needs a point size above zero, so an item without one is measured at 10.
        f.setPointSizeF(c.dimensione() > 0 ? c.dimensione() : 10);
        f.setBold(c.bold());
        // The advance is in pixels at the font's resolution; times 25.4 and divided by the dpi it
        // becomes millimetres.
        const QFontMetricsF fm(f);
        etichetta = std::max(etichetta, c.Left + fm.horizontalAdvance(c.testo) * 25.4 / fm.fontDpi());
    }
    const int colonne = std::max(1, static_cast<int>(imp.NumEtichetteOriz));
    // Only the last label counts by its content, the others by their pitch. Two framed labels of
    // 100 mm need 200 mm.
    const double senzaMargine = (colonne - 1) * imp.PassoOriz + etichetta;
    const double oltre = imp.MargLat + senzaMargine - larghezza;
    // Half of the tenth shown in the messages is tolerated, since a smaller excess would be shown
    // as 0 mm.
    if (oltre <= 0.05)
        return {};
    const QString misure =
        QString::number(colonne) + QStringLiteral(" etichette da ") + numeroMm(imp.PassoOriz) + QStringLiteral(" mm");
    if (senzaMargine - larghezza > 0.05)
        return {QStringLiteral("Le ") + misure + QStringLiteral(" escono di ") + numeroMm(senzaMargine - larghezza) +
                    QStringLiteral(" mm dalla larghezza stampabile del foglio (") + numeroMm(larghezza) +
                    QStringLiteral(" mm) anche senza margine sinistro: ridurre il passo orizzontale o il numero "
                                   "delle etichette in orizzontale. La stampa è annullata."),
                true};
    // Rounded down to a tenth so that the new margin cannot push the labels out again: 200 mm of
    // labels on 203 mm leave a margin of 3. The lower limit of 0 covers an excess within the
    // tolerance, which would give a negative margin.
    const double margine = std::max(0.0, std::floor((larghezza - senzaMargine) * 10) / 10);
    AdattamentoFoglio a{QStringLiteral("Le ") + misure + QStringLiteral(" con il margine sinistro di ") +
                            numeroMm(imp.MargLat) +
                            QStringLiteral(" mm escono dalla larghezza stampabile del foglio (") + numeroMm(larghezza) +
                            QStringLiteral(" mm): in questa stampa il margine sinistro è di ") + numeroMm(margine) +
                            QStringLiteral(" mm."),
                        false};
    // Set only now, because the message above quotes the former margin.
    imp.MargLat = margine;
    return a;
}

// Prints one label with its top left corner at x, y in millimetres, from the record the set stands
// on.
void StampaEtichettaCliFor(mRecordSet& rs, const ImpostazioneEtichetta& imp, bool cornice, double x, double y,
                           Mpu& stampa) {
    if (cornice)
        stampa.Linea(x, y, x + imp.PassoOriz, y + imp.PassoVert, QString(), 0, 0.1, 1);
    for (const CampoEtichetta& c : imp.campi) {
        QString testo;
        if (c.testoFisso()) {
            testo = c.testo;
        } else {
            // A field that cannot be read is reported and printed as "err", and the rest of the
            // label still comes out.
            try {
                testo = Globale::TestNulls(rs.value(c.nomeCampo)).toString();
            } catch (const corvasto::DbError& e) {
                platform::dialogs().message(c.nomeCampo + QLatin1Char(' ') + e.description() + QLatin1Char(' ') +
                                            e.description());
                testo = QStringLiteral("err");
            }
        }
        stampa.LpFont(c.dimensione(), c.font(), c.bold(), false, false, 0);
        // Printed as it stands: a name holding "#" or "$" is not a picture to fill.
        stampa.PrintX(testo, x + c.Left, y + c.Top);
    }
}

void StampaEtichetteCliFor(Mdb& db, const ImpostazioneEtichetta& imp, const StampaIndirizzi& s, Mpu& stampa) {
    stampa.LpFont(12);
    stampa.setNumerazionePagine(false);
    stampa.Apri(0, 0);
    stampa.setMargineInferiore(0);
    stampa.Bold(true);
    if (s.codici.isEmpty()) {
        platform::dialogs().message(QStringLiteral("selezionare almeno un elemento"));
        return;
    }
    int riga = s.daRiga;
    int colonna = s.daColonna;
    // The corner of the first label: column 2 with a margin of 1 and a pitch of 130 starts at 131
    // mm.
    double x = imp.MargLat + (colonna - 1) * imp.PassoOriz;
    double y = imp.MargSup + (riga - 1) * imp.PassoVert;
    bool paginaPiena = false; // the new page waits for a further label: no blank sheet or envelope at the end
    QStringList mancanti;
    for (const QString& codice : s.codici) {
        auto rs =
            db.OpenRecordSet(QStringLiteral("SELECT * FROM ") + vista(s.clienti) + QStringLiteral(" WHERE COD = ?"),
                             QVariantList{codice}, true);
        // A code without a record leaves the position untouched, so no empty label appears on the
        // sheet; the code is kept for the message at the end.
        if (rs->Eof()) {
            rs->mClose();
            mancanti << codice;
            continue;
        }
        if (paginaPiena) {
            stampa.NewPage();
            paginaPiena = false;
        }
        StampaEtichettaCliFor(*rs, imp, s.cornice, x, y, stampa);
        rs->mClose();

        // Fills the row from left to right, then goes down. After the last label of the sheet the
        // position returns to row 1, column 1, whatever position the print began from.
        if (colonna < imp.NumEtichetteOriz) {
            ++colonna;
            x += imp.PassoOriz;
        } else if (riga < imp.NumEtichetteVert) {
            ++riga;
            y += imp.PassoVert;
            colonna = 1;
            x = imp.MargLat;
        } else {
            paginaPiena = true;
            riga = 1;
            y = imp.MargSup;
            colonna = 1;
            x = imp.MargLat;
        }
        // Here y already belongs to the next label. When that would start below the printable
        // height the loop ends and the remaining codes are not printed; a preview on screen has no
        // such limit.
        if (!stampa.SuVideo() && y > stampa.ScaleHeight()) {
            platform::dialogs().message(QStringLiteral("La stampa supera l'area stampabile") +
                                        numeroSemplice(stampa.ScaleHeight()) + QLatin1Char('-') + numeroSemplice(y));
            break;
        }
    }
    if (!mancanti.isEmpty())
        platform::dialogs().message(QStringLiteral("Etichette non stampate, codici non trovati: ") +
                                    mancanti.join(QStringLiteral(", ")));
}

} // namespace labels
