/*
 * Lays out four bill-of-materials reports as fixed-width lines on a print job. A shared helper
 * opens the job and sets the heading fields; from there each report sets numbered field values,
 * then sends a picture line whose columns take them from left to right, so values must be set
 * before their line. The bill print explodes and costs the bill itself, while the other three
 * print rows worked out beforehand and add at most the items' descriptions. A quantity or cost too
 * large to show is printed as words in a column of the same width, and the bill and requirements
 * prints also name it in the result they return.
 */
#include "Contabilita/bom/StampeDistinta.h"

#include "Contabilita/items/Magazzino.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/shell/EuroLire.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/TextPicture.h"
#include "platform/Letterale.h"

#include <QDateTime>
#include <stdexcept>

namespace bom {

namespace {

using platform::s;

// Keeps the amount as a Money inside the variant, so it reaches the picture without passing
// through a double or a string.
QVariant q(const Money& m) {
    return QVariant::fromValue(m);
}

// The picture character of the description columns, which can run over several lines. A picture
// holding it goes through MPUVPmemo instead of MPUVP, and its field is set with the third argument
// true.
QString memo(int n) {
    return QString(n, QChar(0x00A7));
}

// A text column n characters wide; adjoining columns need a literal between them, or they would
// read as one.
QString dollari(int n) {
    return QString(n, u'$');
}

// In Qt's format the capital MM is the month and the small mm the minutes.
QString adesso() {
    return QDateTime::currentDateTime().toString(s("dd/MM/yy hh:mm"));
}

// Opens the print in font `font`, its heading fields 1 and 2 the company and the time of printing.
void apreStampa(Mpu& mpu, Globale& ge, int font, bool pagineNumerate) {
    // Fields 1 and 2 are left waiting for the caller's first picture line, which must therefore
    // have the company and time columns (30 and 8 wide) and come before either field is set again.
    mpu.Apri(0, 0);
    mpu.LpFont(font, {}, false, false, false, 0);
    if (pagineNumerate)
        mpu.setNumerazionePagine(true);
    mpu.ValoreCampo(1, ge.DittaCorrente);
    mpu.ValoreCampo(2, adesso());
}

QString fuoriScala() {
    return s("fuori scala");
}

// The description, the row's note and the storage position, one to a line.
QString descrizioneConNote(const Prodotto& p, const QString& note) {
    // Empty parts add no blank line: "Vite", note "zincata" and position "A3" give three lines,
    // without the note two.
    QString t = p.Descrizione;
    if (!note.isEmpty())
        t += s("\r\n") + note;
    if (!p.PosMag.isEmpty())
        t += s("\r\n") + p.PosMag;
    return t;
}

} // namespace

// ---- bill

EsitoStampa StampaDistinta(Globale& ge, Mdb& db, Mpu& mpu, const items::Maschere& m, const OpzioniStampaDistinta& o) {
    EsitoStampa esito;
    // This one read serves both the explosion and the descriptions in the loop below, so the rows
    // need no query of their own.
    const Distinte d = Distinte::Leggi(db, o.Cod);
    const Esplosione e = Esplodi(d, o.Cod, o.TuttiLivelli);
    esito.troppiLivelli = e.troppiLivelli;

    apreStampa(mpu, ge, 17, false);
    mpu.MPUVP(QString(86, u' ') + dollari(30) + u' ' + dollari(8) + s("   "));
    mpu.MPUVP(QString(138, u'='));
    mpu.ValoreCampo(1, o.TuttiLivelli ? s("Distinta base tutti i livelli") : s("Distinta base "));
    mpu.ValoreCampo(2, o.Cod);
    mpu.ValoreCampo(3, d.prodotto(o.Cod).Descrizione, true);
    mpu.ValoreCampo(4, o.TuttiLivelli ? s("tutti i livelli") : s("solo livello 1"));
    mpu.MPUVPmemo(dollari(35) + s("  ") + dollari(18) + u' ' + memo(40) + s("  ") + dollari(21));
    if (o.TuttiLivelli && o.Costi)
        mpu.MPUVP(QString(43, u' ') +
                  s("La valorizzazione viene effettuata in base ai componenti dei livelli più bassi"));
    mpu.MPUVP(QString(138, u'-'));
    mpu.ValoreCampo(1, o.Costi ? s("       COSTO ") : QString());
    mpu.MPUVP(s("L. POSI  PRODOTTO           DESCRIZIONE/NOTE/PosMag                  U.M.  DB         Q.DB       "
                "Q.DBxQ.  ") +
              dollari(13) + QString(19, u' '));

    // Two pictures of equal length for a row. When the total quantity is out of range its number
    // mask gives way to a text column of the same size, so the cost after it keeps its place.
    const QString testa = s("$$ $$$$$ $$$$$$$$$$$$$$$$$$ ") + memo(40) + s(" $$$$$ $$ ") + m.Quantita + u' ';
    const QString coda = u' ' + dollari(13) + u' ' + dollari(26) + u' ' + dollari(12);
    const QString conQuantita = testa + m.Quantita + coda;
    const QString senzaQuantita = testa + dollari(m.Quantita.size()) + coda;
    // Filled only when costs are wanted; the loop tests it instead of the option.
    std::optional<items::CostiProdotto> costi;
    if (o.Costi)
        costi.emplace(db, ge.Anno);
    Money totale;
    for (const RigaEsplosa& r : e.righe) {
        const Prodotto p = d.prodotto(r.Riga.CodiceRiga);
        QString costo;
        // With all levels printed, a component that has its own bill gets no cost, because its
        // parts follow on their own rows and would be counted twice. If P takes 2 A and A takes 4
        // X at 0,50, the A row stays blank and X counts 8 x 0,50 = 4,00. With one level only, A is
        // valued at its own cost.
        if (costi && r.QuantitaTotale && !(o.TuttiLivelli && r.HaDistinta)) {
            Money unitario = costi->Calcola(r.Riga.CodiceRiga, true).CostoUltimo;
            // A last cost of zero counts as not known, and the cost typed in the item's data takes
            // its place.
            if (unitario.isZero())
                unitario = p.CostoDigitato;
            // An overflow in the product or in the running total ends in the handler: the cost
            // column shows words, the row is listed for the caller and the print goes on. A
            // product that overflows never reaches the total.
            try {
                const Money valore = unitario.times(*r.QuantitaTotale);
                totale += valore;
                // The cost is turned into text here because its column must also be able to stay
                // blank or hold words.
                tamrisk::FieldValues v;
                v.set(1, q(valore));
                costo = tamrisk::formatPicture(m.Prezzo, v);
            } catch (const std::overflow_error&) {
                costo = fuoriScala();
                esito.fuoriScala << r.Riga.CodiceRiga + s(" (") + r.Cod + u')';
            }
        }
        // Such a row never enters the cost branch above, so it is not listed twice. The entry
        // reads "X (A)": the component, then the item whose bill holds it.
        if (!r.QuantitaTotale)
            esito.fuoriScala << r.Riga.CodiceRiga + s(" (") + r.Cod + u')';
        mpu.ValoreCampo(1, QString::number(r.Livello));
        mpu.ValoreCampo(2, QString::number(r.Riga.Posi));
        mpu.ValoreCampo(3, r.Riga.CodiceRiga);
        mpu.ValoreCampo(4, descrizioneConNote(p, r.Riga.Note), true);
        mpu.ValoreCampo(5, p.UM);
        mpu.ValoreCampo(6, r.HaDistinta ? s("DB") : QString());
        mpu.ValoreCampo(7, q(r.Riga.Quantita));
        mpu.ValoreCampo(8, r.QuantitaTotale ? q(*r.QuantitaTotale) : QVariant(fuoriScala()));
        mpu.ValoreCampo(9, costo);
        mpu.MPUVPmemo(r.QuantitaTotale ? conQuantita : senzaQuantita);
    }
    // Meant for the total line printed when costs are wanted; the ruled line in between has no
    // columns to take it.
    mpu.ValoreCampo(1, q(totale));
    mpu.MPUVP(QString(138, u'='));
    if (o.Costi) {
        mpu.MPUVP(shell::EuroLire::FormatoEuroLire(ge, s("  TOT.COSTO ") + QString(17, QChar(0x00E7)) + u' '));
        mpu.MPUVP(QString(138, u'='));
    }
    mpu.EndDoc();
    return esito;
}

// ---- where-used

void StampaImplosione(Globale& ge, Mdb& db, Mpu& mpu, const items::Maschere& m, const QString& componente,
                      const std::vector<Impiego>& righe) {
    // Only the component's own description and unit are used from this read; the rows to print
    // come from the caller.
    const Prodotto p = Distinte::Leggi(db, componente).prodotto(componente);
    apreStampa(mpu, ge, 17, true);
    mpu.MPUVP(s("IMPLOSIONE DB") + QString(32, u' ') + dollari(30) + u' ' + dollari(8) + s("   "));
    mpu.MPUVP(QString(110, u'-'));
    mpu.ValoreCampo(1, componente);
    mpu.ValoreCampo(2, p.Descrizione, true);
    mpu.ValoreCampo(3, p.UM);
    mpu.MPUVPmemo(dollari(18) + u' ' + memo(40) + s("   ") + dollari(5));
    mpu.MPUVP(QString(110, u'-'));
    mpu.MPUVP(s("codice             descrizione                                     Quant. note                 "
                "          posi"));
    const QString figura = dollari(18) + u' ' + memo(40) + u' ' + m.Quantita + u' ' + dollari(30) + s(" ####,");
    for (const Impiego& r : righe) {
        mpu.ValoreCampo(1, r.Cod);
        mpu.ValoreCampo(2, r.Descrizione, true);
        mpu.ValoreCampo(3, q(r.Quantita));
        mpu.ValoreCampo(4, r.Note);
        mpu.ValoreCampo(5, r.Posi);
        mpu.MPUVPmemo(figura);
    }
    mpu.MPUVP(QString(110, u'-'));
    mpu.EndDoc();
}

// ---- requirements

EsitoStampa StampaFabbisogni(Globale& ge, Mdb& db, Mpu& mpu, const items::Maschere& m, const OpzioniFabbisogni& o,
                             const Fabbisogni& f) {
    EsitoStampa esito;
    // The walk was made before the print, so its warnings are passed on as they are.
    esito.troppiLivelli = f.troppiLivelli;
    esito.fuoriScala = f.fuoriScala;
    // The calculated rows carry codes and amounts only; this read supplies descriptions, units and
    // storage positions.
    const Distinte d = Distinte::Leggi(db, o.Cod);
    const Prodotto prodotto = d.prodotto(o.Cod);

    apreStampa(mpu, ge, 12, false);
    mpu.MPUVP(QString(50, u' ') + dollari(30) + u' ' + dollari(8) + s("   "));
    mpu.MPUVP(QString(92, u'='));
    mpu.ValoreCampo(1, o.TuttiLivelli ? s("con esplosione db a tutti i livelli")
                                      : s("con esplosione db al primo livello"));
    mpu.MPUVP(s("CALCOLO FABBISOGNI e MANCANTI   ") + dollari(51));
    mpu.ValoreCampo(1, o.Cod);
    mpu.ValoreCampo(2, prodotto.Descrizione, true);
    mpu.MPUVPmemo(dollari(18) + u' ' + memo(40) + u' ');
    mpu.ValoreCampo(1, prodotto.UM);
    mpu.ValoreCampo(2, q(o.Quantita));
    mpu.MPUVP(s("quantita da produrre $$$$$ ") + m.Quantita);
    mpu.MPUVP(QString());
    mpu.MPUVP(QString(92, u'-'));
    mpu.MPUVP(o.Raggruppo
                  ? s("   PRODOTTO           DESCRIZIONE/NOTE/PosMag                  UM                           ")
                  : s("L. PRODOTTO/POSI      DESCRIZIONE/NOTE/PosMag                  UM                           "));

    // The pictures of a component's block, all with 77 characters before the quantity so that the
    // figures stand in one column: g2 has 22 + 40 + 15, g3 22 + 40 + 7 + 8, g4 3 + 18 + 1 + 40 + 7
    // + 8. Changing one width means changing the others.
    const QString g2 = s("$$ $$$$$$$$$$$$$$$$$$ ") + memo(40) + s(" $$$$$ $$$$$$$$");
    const QString g3 = QString(22, u' ') + dollari(40) + QString(7, u' ') + dollari(8) + m.Quantita;
    const QString g3Testo =
        QString(22, u' ') + dollari(40) + QString(7, u' ') + dollari(8) + dollari(m.Quantita.size());
    const QString g4 = s("   ") + dollari(18) + u' ' + dollari(40) + QString(7, u' ') + dollari(8) + m.Quantita;
    const auto posMag = [](const Prodotto& p) { return p.PosMag.isEmpty() ? QString() : s("pos.mag. ") + p.PosMag; };
    // Prints requirement, stock, availability and shortage, one to a line. The amount is field 3
    // in g3 but field 4 in g4, which has the row's position as an extra column. The shortage is
    // passed apart from the component because a single row has its own: with 5 available and two
    // rows needing 4 each, the first lacks 0 and the second 3.
    const auto cifre = [&](const QString& nota, const std::optional<Money>& fabbisogno, const ComponenteFabbisogno& c,
                           const Prodotto& p, const QString& posi, const Money& mancante) {
        mpu.ValoreCampo(1, nota);
        mpu.ValoreCampo(2, s(" fabbis."));
        mpu.ValoreCampo(3, fabbisogno ? q(*fabbisogno) : QVariant(fuoriScala()));
        mpu.MPUVP(fabbisogno ? g3 : g3Testo);
        mpu.ValoreCampo(1, posi);
        mpu.ValoreCampo(2, posMag(p));
        mpu.ValoreCampo(3, s("  esist."));
        mpu.ValoreCampo(4, q(c.Esistenza));
        mpu.MPUVP(g4);
        mpu.ValoreCampo(1, QString());
        mpu.ValoreCampo(2, s(" dispon."));
        mpu.ValoreCampo(3, q(c.Disponibile));
        mpu.MPUVP(g3);
        mpu.ValoreCampo(1, c.HaDistinta ? s("(ha distinta base)") : QString());
        mpu.ValoreCampo(2, s("mancante"));
        mpu.ValoreCampo(3, q(mancante));
        mpu.MPUVP(g3);
    };

    if (!o.Raggruppo) {
        for (const RigaFabbisogno& r : f.righe) {
            // Judged row by row: a row covered by what earlier rows left is skipped even if a
            // later row of the same component is short.
            if (o.SoloMancanti && r.Mancante.isZero())
                continue;
            // Stock and availability are the whole component's and repeat on each of its rows;
            // requirement and shortage belong to the row.
            const ComponenteFabbisogno& c = f.componente(r.Riga.CodiceRiga);
            const Prodotto p = d.prodotto(r.Riga.CodiceRiga);
            mpu.MPUVP(QString(92, u'-'));
            mpu.ValoreCampo(1, QString::number(r.Livello));
            mpu.ValoreCampo(2, r.Riga.CodiceRiga);
            mpu.ValoreCampo(3, p.Descrizione, true);
            mpu.ValoreCampo(4, p.UM);
            mpu.ValoreCampo(5, s(" Q.unit."));
            mpu.ValoreCampo(6, q(r.Riga.Quantita));
            mpu.MPUVPmemo(g2 + m.Quantita);
            cifre(r.Riga.Note, r.Fabbisogno, c, p, QString::number(r.Riga.Posi), r.Mancante);
        }
    } else {
        const QString entraIn =
            s("        entra in ") + dollari(59) + s(" q.ta") + m.Quantita + s("  fabbis.") + m.Quantita;
        const QString entraInTesto = s("        entra in ") + dollari(59) + s(" q.ta") + m.Quantita + s("  fabbis.") +
                                     dollari(m.Quantita.size());
        for (const ComponenteFabbisogno& c : f.componenti) {
            if (o.SoloMancanti && c.Mancante.isZero())
                continue;
            const Prodotto p = d.prodotto(c.CodiceRiga);
            mpu.MPUVP(QString(92, u'-'));
            mpu.ValoreCampo(1, QString());
            mpu.ValoreCampo(2, c.CodiceRiga);
            mpu.ValoreCampo(3, p.Descrizione, true);
            mpu.ValoreCampo(4, p.UM);
            mpu.MPUVPmemo(g2);
            // A component stands for several rows: each row's note goes on its own "entra in" line.
            cifre(QString(), c.Fabbisogno, c, p, QString(), c.Mancante);
            // These are indexes into f.righe, so that list must not be filtered or reordered apart
            // from the components.
            for (int i : c.righe) {
                const RigaFabbisogno& r = f.righe[size_t(i)];
                // The "entra in" line has 91 characters before its two quantities are added,
                // against 92 for the ruled lines, hence the other font. It is set back to 12 after
                // each line, because the next component's block relies on it.
                mpu.LpFont(17, {}, false, false, false, 0);
                // The line has a single-line text column, so only the first line of the
                // description is used; trimming also removes the carriage return left by a "\r\n"
                // break.
                QString padre = r.Cod + u' ' + d.prodotto(r.Cod).Descrizione.section(u'\n', 0, 0).trimmed();
                if (!r.Riga.Note.isEmpty())
                    padre += s(" - ") + r.Riga.Note;
                mpu.ValoreCampo(1, padre);
                mpu.ValoreCampo(2, q(r.Riga.Quantita));
                mpu.ValoreCampo(3, r.Fabbisogno ? q(*r.Fabbisogno) : QVariant(fuoriScala()));
                mpu.MPUVP(r.Fabbisogno ? entraIn : entraInTesto);
                mpu.LpFont(12, {}, false, false, false, 0);
            }
        }
    }
    mpu.MPUVP(QString(92, u'='));
    mpu.EndDoc();
    return esito;
}

// ---- cost roll-up

void StampaValorizzazione(Globale& ge, Mpu& mpu, const items::Maschere& m, const OpzioniValorizzazione& o,
                          const QString& categoria, const std::vector<ValoreProdotto>& valori, bool aggiornati) {
    apreStampa(mpu, ge, 12, true);
    mpu.MPUVP(QString(44, u' ') + dollari(30) + u' ' + dollari(8) + s("  "));
    mpu.MPUVP(QString(96, u'-'));
    // Lands in the six-character gap in the middle of the sentence below.
    mpu.ValoreCampo(1, o.CostoMedio ? s("MEDIO") : s("ULTIMO"));
    mpu.MPUVP(s("Valorizzazione prodotti in base al costo $$$$$$ dei componenti al livello 1 "));
    if (!categoria.isEmpty())
        mpu.MPUVP(s("solo categoria ") + categoria);
    mpu.ValoreCampo(1, o.DaCod);
    mpu.ValoreCampo(2, o.ACod);
    mpu.MPUVP(s("da $$$$$$$$$$$$$$$$$$ a $$$$$$$$$$$$$$$$$$"));
    mpu.MPUVP(QString(96, u'-'));
    mpu.MPUVP(s("codice             descrizione                              u.m.        costo"));
    const QString figura = dollari(18) + u' ' + memo(40) + u' ' + dollari(5) + u' ' + m.Prezzo;
    for (const ValoreProdotto& v : valori) {
        mpu.ValoreCampo(1, v.Cod);
        mpu.ValoreCampo(2, v.Descrizione, true);
        mpu.ValoreCampo(3, v.UM);
        mpu.ValoreCampo(4, q(v.Valore));
        mpu.MPUVPmemo(figura);
    }
    // Nothing is written to the items here: the flag only adds the statement that costs were
    // updated, so the caller must have done the update already.
    if (aggiornati) {
        mpu.MPUVP(QString(96, u'-'));
        mpu.MPUVP(s("ESEGUITO RIAGGIORNAMENTO COSTI DA DB SU ARCHIVIO PRODOTTI"));
    }
    mpu.MPUVP(QString(96, u'-'));
    mpu.EndDoc();
}

} // namespace bom
