/*
 * Writes VAT and income declaration figures, control lists and settlement lists to a spreadsheet,
 * and edits and imports the links those figures are drawn from. The export functions fill the
 * caller's XlsCls one row at a time: Apri, then cells by column number, then FineRiga to close the
 * row. Rows are mostly read through perOgni, which hands each one to a lambda. CollegamentiConto
 * instead keeps one account's record open from Apre until Conferma or Rilascia. The VAT figures
 * export also stores its sums, and like the link import it writes within a single transaction.
 */
#include "Contabilita/vatcodes/Dichiarazioni.h"

#include "Contabilita/ledger/Bas_Generico.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/shell/HostStampa.h"
#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/SqlText.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/XlsCls.h"
#include "platform/Letterale.h"

#include <QDateTime>
#include <QLocale>
#include <set>
#include <vector>

namespace vatcodes {

using quendal::Rifiuto;

namespace {

using platform::s;

// A column value that does not convert to Money comes back as a default Money, so callers can add
// the result without testing it.
Money importo(mRecordSet& rs, const char* campo) {
    return rs.value(s(campo)).value<Money>();
}

// Reads every row of `sql` as a list of values by column name.
template <class F> void perOgni(Mdb& db, const QString& sql, const QVariantList& parametri, F&& f) {
    // The callback works on the current row of the open recordset. A return inside it skips that
    // row only and the loop goes on; there is no way to stop early. Callbacks may run further
    // queries meanwhile, as the detail lists do.
    auto rs = db.OpenRecordSet(sql, parametri, true);
    for (; !rs->Eof(); rs->MoveNext())
        f(*rs);
    rs->mClose();
}

// The table name is joined into the SQL because a name cannot be a bound parameter, so it must be
// a constant of the program, never typed text. An unknown code gives an empty string.
QString descrizione(Mdb& db, const char* tabella, const QString& cod) {
    QString out;
    perOgni(db, s("SELECT Descrizione FROM ") + s(tabella) + s(" WHERE Cod = ?"), {cod},
            [&](mRecordSet& rs) { out = rs.value(s("Descrizione")).toString(); });
    return out;
}

// An amount cell, left empty when zero.
void cellaImporto(XlsCls& xls, long colonna, const Money& m, bool bold = false) {
    if (!m.isZero())
        xls.ScriveCella(colonna, m.toDouble(), bold);
}

// The first cell of every sheet: company, year, date and the sheet's subtitle.
void intestazione(Globale& ge, XlsCls& xls, int anno, const QString& data, const QString& sottotitolo) {
    shell::HostStampa host(ge);
    xls.Apri(host);
    xls.ScriveCella(1,
                    s("ditta ") + ge.DittaCorrente + u'\n' + s("anno ") + QString::number(anno) + s(" data stampa ") +
                        data + u'\n' + sottotitolo,
                    false, true);
    xls.FineRiga();
}

QString dataBreve() {
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

// Running totals shared by both kinds of link. The VAT code functions fill the first three; dare
// and avere are summed for categories.
struct Somme {
    Money imponibile, iva, ivaInd, dare, avere;
};

// The registrations under a VAT register's annual total of one code.
void registrazioniDelCodice(Mdb& db, XlsCls& xls, int anno, const QString& riva, const QString& tipo,
                            const QString& codIva) {
    // Collected deferred VAT is picked by the year of the collection date instead of by register,
    // so its rows may come from entries in different registers.
    const bool incassata = tipo == ledger::kRegDifferitaIncassate;
    // In a ventilation register the movements are looked up under ZCOR and not under the code of
    // the total. The same entries are therefore listed under each code of that register, and the
    // ZCOR cell on the row tells the reader so.
    const QString cercato = tipo == ledger::kRegVentilazione ? s("ZCOR") : codIva;
    QString sql = s("SELECT a.NumDoc, a.Riva, a.NProt, a.Ep, m.Imponibile, m.Iva, m.IvaInd, m.ImpoDare, m.ImpoAvere "
                    "FROM Movimenti m INNER JOIN Articoli a ON a.NumDoc = m.NumDoc AND a.Anno = m.Anno "
                    "WHERE m.Anno = ? AND m.TipoRiga = 3 AND m.CodIva = ?");
    // The values must follow the order of the question marks: year, code, then either the
    // collection year or the register added below.
    QVariantList parametri{anno, cercato};
    if (incassata) {
        sql += s(" AND strftime('%Y', a.DtIncasso) = ?");
        // strftime returns text, and SQLite does not treat the text '2024' as equal to the number
        // 2024, so the year is bound as a string here.
        parametri << QString::number(anno);
    } else {
        sql += s(" AND a.Riva = ?");
        parametri << riva;
    }
    sql += s(" ORDER BY m.NumDoc, m.Posi");
    perOgni(db, sql, parametri, [&](mRecordSet& rs) {
        if (cercato == QLatin1String("ZCOR"))
            xls.ScriveCella(6, s("ZCOR"));
        QString estremi = s("Articolo ") + rs.value(s("NumDoc")).toString() + s(" Reg.iva ") +
                          rs.value(s("Riva")).toString() + s(" N.protocollo ") + rs.value(s("NProt")).toString();
        // A collected entry carries just the collection note. The others can carry two notes at
        // once, one from the kind of register and one from the entry's Ep flag.
        if (incassata) {
            estremi += s(" (sospensione iva incassata)");
        } else {
            if (tipo == ledger::kRegCorrispettivi || tipo == ledger::kRegVentilazione)
                estremi += s(" (incusa iva)");
            if (rs.value(s("Ep")).toBool())
                estremi += s(" (sospensione iva)");
        }
        xls.ScriveCella(8, estremi);
        // Columns 9 to 13, under the headings that esportaImportiIva writes. The column advances
        // even when a zero leaves its cell empty, so the later amounts stay in place.
        int c = 9;
        for (const char* campo : {"Imponibile", "Iva", "IvaInd", "ImpoDare", "ImpoAvere"})
            cellaImporto(xls, c++, importo(rs, campo));
        xls.FineRiga();
    });
}

struct Registro {
    QString cod, descrizione, tipo;
};

// The order by code is also the order in which the registers appear in the sheets.
std::vector<Registro> registri(Mdb& db) {
    std::vector<Registro> out;
    perOgni(db, s("SELECT Cod, Descrizione, Tipo FROM RegistriIva ORDER BY Cod"), {}, [&](mRecordSet& rs) {
        out.push_back(
            {rs.value(s("Cod")).toString(), rs.value(s("Descrizione")).toString(), rs.value(s("Tipo")).toString()});
    });
    return out;
}

// The annual totals of one VAT code over the registers of the line's side.
Somme importiCodiceIva(Mdb& db, XlsCls& xls, int anno, const std::vector<Registro>& tutti, const QString& lato,
                       const QString& codIva, bool dettaglio) {
    Somme somme;
    for (const Registro& r : tutti) {
        // A line of side V skips the purchase and reverse charge registers, and one of side A
        // skips all the others. Any other side, an empty one included, takes every register.
        const bool acquisti = r.tipo == ledger::kRegAcquisti || r.tipo == ledger::kRegReverseCharge;
        if ((lato == QLatin1String("V") && acquisti) || (lato == QLatin1String("A") && !acquisti))
            continue;
        // The figure is read from the annual row, marked 'Z', and not added up from the movements.
        // The registrations listed in the detail explain it but do not enter the sum.
        perOgni(db,
                s("SELECT Imponibile, Iva, IvaInd FROM TotaliIva WHERE Anno = ? AND Riva = ? AND MeseTrimestre = 'Z' "
                  "AND CodIva = ?"),
                {anno, r.cod, codIva}, [&](mRecordSet& rs) {
                    const Money imponibile = importo(rs, "Imponibile"), iva = importo(rs, "Iva"),
                                ivaInd = importo(rs, "IvaInd");
                    if (dettaglio) {
                        // The registrations come first and the register's total follows them in
                        // bold, so each total closes its own block.
                        registrazioniDelCodice(db, xls, anno, r.cod, r.tipo, codIva);
                        xls.ScriveCella(6, codIva, true);
                        xls.ScriveCella(7, descrizione(db, "CodiciIva", codIva) + s(" ."), true);
                        xls.ScriveCella(8, s("Reg.iva ") + r.cod + u' ' + r.descrizione, true);
                        cellaImporto(xls, 9, imponibile, true);
                        cellaImporto(xls, 10, iva, true);
                        cellaImporto(xls, 11, ivaInd, true);
                        xls.FineRiga();
                    }
                    somme.imponibile += imponibile;
                    somme.iva += iva;
                    somme.ivaInd += ivaInd;
                });
    }
    return somme;
}

// The journal lines of a category, summed field by field.
Somme importiCategoria(Mdb& db, XlsCls& xls, int anno, const QString& cod, bool dettaglio) {
    Somme somme;
    // Read once for the whole category, and not at all when no detail is wanted.
    const QString descr = dettaglio ? descrizione(db, "Categorie", cod) : QString();
    // Unlike the VAT code detail, this takes the category's movements of the year whatever their
    // row type or register.
    perOgni(db,
            s("SELECT a.NumDoc, a.Riva, a.NProt, m.Imponibile, m.Iva, m.IvaInd, m.ImpoDare, m.ImpoAvere "
              "FROM Movimenti m INNER JOIN Articoli a ON a.NumDoc = m.NumDoc AND a.Anno = m.Anno "
              "WHERE m.Anno = ? AND m.Categoria = ? ORDER BY m.NumDoc, m.Posi"),
            {anno, cod}, [&](mRecordSet& rs) {
                const Somme r{importo(rs, "Imponibile"), importo(rs, "Iva"), importo(rs, "IvaInd"),
                              importo(rs, "ImpoDare"), importo(rs, "ImpoAvere")};
                if (dettaglio) {
                    xls.ScriveCella(6, cod);
                    xls.ScriveCella(7, descr + s(" ."));
                    xls.ScriveCella(8, s("Articolo ") + rs.value(s("NumDoc")).toString() + s(" Reg.iva ") +
                                           rs.value(s("Riva")).toString() + s(" N.protocollo ") +
                                           rs.value(s("NProt")).toString());
                    int c = 9;
                    for (const Money& m : {r.imponibile, r.iva, r.ivaInd, r.dare, r.avere})
                        cellaImporto(xls, c++, m);
                    xls.FineRiga();
                }
                somme.imponibile += r.imponibile;
                somme.iva += r.iva;
                somme.ivaInd += r.ivaInd;
                somme.dare += r.dare;
                somme.avere += r.avere;
            });
    return somme;
}

} // namespace

// Puts a text of several lines on one line for a cell: "Rigo 1\r\nvendite" becomes "Rigo 1
// vendite". A break at the very start adds no space, an empty line in the middle leaves two, and a
// lone "\n" is not a break here and stays in the text.
QString unisceRighe(const QString& testo) {
    QString out;
    QString resto = testo;
    for (qsizetype i = resto.indexOf(s("\r\n")); i >= 0; i = resto.indexOf(s("\r\n"))) {
        if (!out.isEmpty())
            out += u' ';
        out += resto.left(i);
        resto = resto.mid(i + 2);
    }
    if (!out.isEmpty())
        out += u' ';
    return out + resto;
}

// ---- VAT declaration figures

void esportaImportiIva(Globale& ge, Mdb& db, XlsCls& xls, int anno, bool dettaglio) {
    // Read once here and passed down, because every linked VAT code goes through the same
    // registers.
    const std::vector<Registro> tutti = registri(db);
    intestazione(ge, xls, anno, QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat),
                 s("Importi dichiarazione e comunicazione iva ricavati da collegamenti con codici iva e categorie"));
    int c = 1;
    for (const char* t : {"RIGO", "Imponibile", "Iva", "Iva Ind."})
        xls.ScriveCella(c++, s(t), true);
    xls.FineRiga();

    struct Rigo {
        QString cod, collegamento, lato;
    };
    // The lines are collected before the loop because the loop updates Righi, and that should not
    // happen while a recordset is still reading the table.
    std::vector<Rigo> righi;
    perOgni(db, s("SELECT Cod, Collegamento, VendAcq FROM Righi ORDER BY Cod"), {}, [&](mRecordSet& rs) {
        // Upper case here lets the comparisons with the kCollegamento constants ignore how the
        // link kind was typed.
        righi.push_back({rs.value(s("Cod")).toString(), rs.value(s("Collegamento")).toString().toUpper(),
                         rs.value(s("VendAcq")).toString()});
    });
    // The detail takes columns 6 to 13, so that it never meets the summary in columns 1 to 4. Only
    // the first two headings differ between VAT codes and categories.
    const auto intestazioneDettaglio = [&](const char* primo, const char* secondo) {
        int col = 6;
        for (const char* t : {primo, secondo, "estremi registrazione", "imponibile", "iva", "ivaind", "dare", "avere"})
            xls.ScriveCella(col++, s(t));
        xls.FineRiga();
    };

    // All the figures stored below are committed together after the last line. An exception on the
    // way leaves before the commit, although rows already written to the sheet stay there.
    corvasto::ScopedTransaction tx(*db.engine());
    for (const Rigo& rigo : righi) {
        Somme totale;
        if (dettaglio)
            xls.FineRiga();
        if (rigo.collegamento == QLatin1String(kCollegamentoCodiciIva)) {
            if (dettaglio)
                intestazioneDettaglio("cod.iva", "descriz.");
            // The links are collected first for the same reason as the lines: each one is updated
            // inside the loop that follows.
            std::vector<std::pair<qint64, QString>> collegati;
            perOgni(db, s("SELECT num, CodIva FROM Righi_R WHERE Cod = ? ORDER BY Cod, Posi"), {rigo.cod},
                    [&](mRecordSet& rs) {
                        collegati.emplace_back(rs.value(s("num")).toLongLong(), rs.value(s("CodIva")).toString());
                    });
            for (const auto& [num, codIva] : collegati) {
                const Somme r = importiCodiceIva(db, xls, anno, tutti, rigo.lato, codIva, dettaglio);
                // Each link keeps its own amounts, found again by num. Debit and credit are set to
                // 0 because a VAT code link has none, and the line's total goes to the sheet
                // without being stored in Righi.
                db.Execute(s("UPDATE Righi_R SET Imponibile = ?, Iva = ?, IvaInd = ?, ImpoDare = 0, ImpoAvere = 0 "
                             "WHERE num = ?"),
                           {QVariant::fromValue(r.imponibile), QVariant::fromValue(r.iva),
                            QVariant::fromValue(r.ivaInd), num});
                totale.imponibile += r.imponibile;
                totale.iva += r.iva;
                totale.ivaInd += r.ivaInd;
            }
        } else if (rigo.collegamento == QLatin1String(kCollegamentoCategorie)) {
            if (dettaglio)
                intestazioneDettaglio("categoria", "");
            // For this kind of link the category's code is the line's own code, so Righi_R is not
            // consulted and the amounts are stored in Righi itself. VAT and non-deductible VAT are
            // stored too but do not enter totale, so columns 3 and 4 stay empty. With debit 100
            // and credit 30, column 2 shows 130.
            const Somme r = importiCategoria(db, xls, anno, rigo.cod, dettaglio);
            db.Execute(s("UPDATE Righi SET Imponibile = ?, Iva = ?, IvaInd = ?, ImpoDare = ?, ImpoAvere = ? "
                         "WHERE Cod = ?"),
                       {QVariant::fromValue(r.imponibile), QVariant::fromValue(r.iva), QVariant::fromValue(r.ivaInd),
                        QVariant::fromValue(r.dare), QVariant::fromValue(r.avere), rigo.cod});
            // The declaration's figure is the category's whole movement, debit and credit added, on either side.
            totale.imponibile = r.dare + r.avere;
        }
        if (dettaglio)
            xls.FineRiga();
        xls.ScriveCella(1, rigo.cod, true);
        // The line's code is written whatever its kind. Without a link to codes or categories it
        // carries a pointer to where the figure is found, or nothing if the kind is none of the
        // four.
        if (rigo.collegamento == QLatin1String(kCollegamentoCodiciIva) ||
            rigo.collegamento == QLatin1String(kCollegamentoCategorie)) {
            cellaImporto(xls, 2, totale.imponibile, true);
            cellaImporto(xls, 3, totale.iva, true);
            cellaImporto(xls, 4, totale.ivaInd, true);
        } else if (rigo.collegamento == QLatin1String(kCollegamentoLiq)) {
            xls.ScriveCella(6, s("Vedi liquidazioni iva"));
        } else if (rigo.collegamento == QLatin1String(kCollegamentoX)) {
            xls.ScriveCella(6, s("Vedi fatture emesse e corrispettivi"));
        }
        xls.FineRiga();
        if (dettaglio)
            xls.FineRiga();
    }
    tx.commit();
}

// ---- VAT totals and settlements

void esportaTotaliIva(Globale& ge, Mdb& db, XlsCls& xls, int anno) {
    shell::HostStampa host(ge);
    xls.Apri(host);
    xls.ScriveCella(1, s("TOTALI IVA ANNO ") + QString::number(anno) + s(" SUDDIVISI PER REGISTRO IVA"), true, true);
    xls.FineRiga();
    xls.FineRiga();
    for (const Registro& r : registri(db)) {
        Somme totale;
        const QString intestazioneRegistro = r.cod + s("  ") + r.descrizione;
        xls.ScriveCella(1, intestazioneRegistro, true);
        xls.ScriveCella(2, intestazioneRegistro, true);
        xls.FineRiga();
        // Rows without a VAT code are left out, so the totals written after them are the sum of
        // exactly the rows shown. Zeros are written as 0 here, not left empty as in the
        // declaration figures.
        perOgni(db,
                s("SELECT CodIva, Imponibile, Iva, IvaInd FROM TotaliIva WHERE Anno = ? AND Riva = ? AND "
                  "MeseTrimestre = 'Z' AND IFNULL(CodIva, '') <> '' ORDER BY CodIva"),
                {anno, r.cod}, [&](mRecordSet& rs) {
                    const QString codIva = rs.value(s("CodIva")).toString();
                    const Money imponibile = importo(rs, "Imponibile"), iva = importo(rs, "Iva"),
                                ivaInd = importo(rs, "IvaInd");
                    xls.ScriveCella(3, codIva);
                    xls.ScriveCella(4, descrizione(db, "CodiciIva", codIva) + s(" ."));
                    xls.ScriveCella(5, imponibile.toDouble());
                    xls.ScriveCella(6, iva.toDouble());
                    xls.ScriveCella(7, ivaInd.toDouble());
                    xls.FineRiga();
                    totale.imponibile += imponibile;
                    totale.iva += iva;
                    totale.ivaInd += ivaInd;
                });
        xls.ScriveCella(4, s("totali"));
        xls.ScriveCella(5, totale.imponibile.toDouble());
        xls.ScriveCella(6, totale.iva.toDouble());
        xls.ScriveCella(7, totale.ivaInd.toDouble());
        xls.FineRiga();
        xls.FineRiga();
    }

    xls.FineRiga();
    xls.FineRiga();
    xls.ScriveCella(1, s("ELENCO LIQUIDAZIONI IVA ") + QString::number(anno), true, true);
    xls.FineRiga();
    // The settlement page's lines where the settlement recorded them; a final settlement that recorded none still
    // shows, by its period and result.
    std::set<QString> conRighe;
    bool alcuna = false;
    perOgni(db,
            s("SELECT MeseTrimestre, R_Descrizione, R_Impo FROM ChiusIva WHERE ANNO = ? ORDER BY ANNO, "
              "MeseTrimestre, N"),
            {anno}, [&](mRecordSet& rs) {
                // Set before the test on the text, as is the period below. A settlement whose
                // recorded lines are all rulers still counts, and is not listed a second time by
                // the next query.
                alcuna = true;
                const QString periodo = rs.value(s("MeseTrimestre")).toString();
                conRighe.insert(periodo.toUpper());
                const QString testo = rs.value(s("R_Descrizione")).toString();
                // Lines that begin with ten dashes are rulers of the printed page and have no use
                // in a sheet.
                if (testo.startsWith(s("----------")))
                    return;
                xls.ScriveCella(1, testo);
                if (const Money m = importo(rs, "R_Impo"); !m.isZero()) {
                    xls.ScriveCella(2, m.toDouble(), true);
                    xls.ScriveCella(3, periodo);
                }
                xls.FineRiga();
            });
    perOgni(db, s("SELECT MeseTrimestre, Periodo, Importo FROM ChiusureIva WHERE ANNO = ? ORDER BY MeseTrimestre"),
            {anno}, [&](mRecordSet& rs) {
                const QString periodo = rs.value(s("MeseTrimestre")).toString();
                // A period already shown by its lines is skipped: if '03' is in both tables, it
                // appears once, with the detail from ChiusIva. The comparison ignores case because
                // both sides are put in upper case.
                if (conRighe.count(periodo.toUpper()))
                    return;
                alcuna = true;
                xls.ScriveCella(1, s("liquidazione ") + rs.value(s("Periodo")).toString());
                if (const Money m = importo(rs, "Importo"); !m.isZero()) {
                    xls.ScriveCella(2, m.toDouble(), true);
                    xls.ScriveCella(3, periodo);
                }
                xls.FineRiga();
            });
    if (!alcuna) {
        xls.ScriveCella(1, s("nessuna liquidazione stampata in definitiva"), false, true);
        xls.FineRiga();
    }
}

// ---- income declaration

const QStringList& tuttiCampiRedditi() {
    // The single list of link columns in Conti. Reading, saving and importing links all go through
    // it, so a new column must be added here to be handled at all, and campiRedditi must build
    // names that are in it.
    static const QStringList campi{
        s("PersFis_Irap_Sempl"),  s("PersFis_Irap_Ord"),  s("PersFis_StudiSet"),    s("PersFis_RG_Sempl"),
        s("PersFis_DatiBil_Ord"), s("PersFis_Parametri"), s("SocPers_Irap_Sempl"),  s("SocPers_Irap_Ord"),
        s("SocPers_StudiSet"),    s("SocPers_RG_Sempl"),  s("SocPers_DatiBil_Ord"), s("SocPers_Parametri"),
        s("SocCap_DatiBil"),      s("SocCap_Irap"),       s("SocCap_StudiSet"),     s("SocCap_Parametri")};
    return campi;
}

CollegamentiConto::CollegamentiConto(Mdb& db) : db_(db) {}

// An object destroyed in the middle of an edit gives the account back without saving.
CollegamentiConto::~CollegamentiConto() {
    Rilascia();
}

// Opens one account for editing and returns its links by column name. It gives up whatever account
// was held before, so one object holds at most one record. With nullopt nothing is held, because
// rs_ is set only at the end.
std::optional<std::map<QString, QString>> CollegamentiConto::Apre(const QString& cod) {
    Rilascia();
    // Read afresh: what another workstation confirmed meanwhile is what the user edits.
    auto rs = db_.OpenRecordSet(s("SELECT * FROM Conti WHERE Cod = ?"), {cod});
    if (rs->FindFirst(s("Cod = ?"), false, true, {cod})) {
        rs->mClose();
        return std::nullopt;
    }
    try {
        rs->Edit(); // taken elsewhere since the test: the library waits, and its "Annulla" gives up
    } catch (const corvasto::DbError&) {
        rs->mClose();
        return std::nullopt;
    }
    std::map<QString, QString> collegamenti;
    // Every column gets an entry, with an empty string where there is no link, so the caller can
    // rely on finding each key.
    for (const QString& c : tuttiCampiRedditi())
        collegamenti[c] = rs->value(c).toString();
    // Taken from the record and not from the argument, which keeps the spelling stored in the
    // table.
    cod_ = rs->value(s("Cod")).toString();
    rs_ = std::move(rs);
    return collegamenti;
}

void CollegamentiConto::Conferma(const std::map<QString, QString>& collegamenti) {
    // Without an open account there is nothing to save, and the call does nothing.
    if (!rs_)
        return;
    {
        // The inner block ends the transaction before the record is released. If the update
        // throws, Rilascia is not reached and the account remains held by this object.
        corvasto::ScopedTransaction tx(*db_.engine());
        for (const QString& c : tuttiCampiRedditi()) {
            const auto it = collegamenti.find(c);
            // A column absent from the map is saved as empty, so the caller must pass all the
            // links and not only the changed ones.
            rs_->setValue(c, it == collegamenti.end() ? QString() : it->second.trimmed());
        }
        rs_->Update();
        tx.commit();
    }
    Rilascia();
}

// Can be called repeatedly: the second call finds no record and returns. Apre, Conferma and the
// destructor rely on this.
void CollegamentiConto::Rilascia() {
    if (!rs_)
        return;
    rs_->mClose(); // drops the edit: the account is free for other workstations
    rs_.reset();
    cod_.clear();
}

// Chooses the link columns for a kind of taxpayer, each in a fixed slot; slots that do not apply
// stay empty and the exports skip them. For a natural person with ordinary accounts, slots 1, 2, 4
// and 5 hold PersFis_Irap_Ord, PersFis_StudiSet, PersFis_DatiBil_Ord and PersFis_Parametri. With
// simplified accounts, slots 0 and 3 replace 1 and 4.
CampiRedditi campiRedditi(Contribuente c, bool ordinaria) {
    CampiRedditi campi;
    // The kind of accounts makes no difference here: ordinaria is not looked at.
    if (c == Contribuente::SocietaDiCapitali) {
        campi[0] = s("SocCap_DatiBil");
        campi[1] = s("SocCap_Irap");
        campi[2] = s("SocCap_StudiSet");
        campi[3] = s("SocCap_Parametri");
        return campi;
    }
    const QString p = c == Contribuente::PersoneFisiche ? s("PersFis_") : s("SocPers_");
    campi[2] = p + s("StudiSet");
    campi[5] = p + s("Parametri");
    if (ordinaria) {
        campi[1] = p + s("Irap_Ord");
        campi[4] = p + s("DatiBil_Ord");
    } else {
        campi[0] = p + s("Irap_Sempl");
        campi[3] = p + s("RG_Sempl");
    }
    return campi;
}

// Returns the balance of each account for the year, keyed by the account code in upper case;
// sommePerCodice looks the balances up in the same form.
std::map<QString, Money> saldiConti(Globale& ge, Mdb& db, int anno) {
    std::map<QString, Money> out;
    ledger::Bas_Generico sommatorie(ge);
    // No date bound: the year alone says which entries count.
    const auto saldo = [&](const QString& conto, const QString& cfp) {
        Money apertura, dare, avere;
        sommatorie.LeggeSommatorie(db, true, false, conto, cfp, QString(), anno, QDate(), QDate(), apertura, dare,
                                   avere);
        // Debit counts as positive: an opening of 100, debit 50 and credit 80 give 70, and a
        // balance in credit comes out negative.
        return apertura + dare - avere;
    };
    struct Conto {
        QString cod, cfp;
    };
    // The accounts are gathered first, so the many queries of the next loop do not run inside an
    // open recordset on Conti.
    std::vector<Conto> conti;
    perOgni(db, s("SELECT Cod, CFP FROM Conti ORDER BY Cod"), {}, [&](mRecordSet& rs) {
        conti.push_back({rs.value(s("Cod")).toString(), rs.value(s("CFP")).toString().toUpper()});
    });
    for (const Conto& c : conti) {
        Money m;
        if (c.cfp == ledger::kLatoConto) {
            m = saldo(c.cod, c.cfp);
        } else if (c.cfp == ledger::kLatoCliente || c.cfp == ledger::kLatoFornitore) {
            // A customer or supplier account is worked out from its parties: the balances of those
            // assigned to it are added up. Parties that no movement names are not asked for.
            const QString parti = c.cfp == ledger::kLatoCliente ? s("Clienti") : s("Fornitori");
            QStringList codici;
            perOgni(db,
                    s("SELECT DISTINCT Cod FROM ") + parti +
                        s(" WHERE Conto = ? AND Cod IN (SELECT Conto FROM Movimenti) ORDER BY Cod"),
                    {c.cod}, [&](mRecordSet& rs) { codici << rs.value(s("Cod")).toString(); });
            for (const QString& p : codici)
                m += saldo(p, c.cfp);
        }
        // An account of any other kind is entered too, with the untouched amount m.
        out[c.cod.toUpper()] = m;
    }
    Money a, d, v;
    sommatorie.LeggeSommatorie(db, true, true, QString(), QString(), QString(), 0, QDate(), QDate(), a, d, v);
    return out;
}

namespace {
// Link codes of one field with the sum of their accounts' balances, in the code's text order (case ignored).
std::vector<std::pair<QString, Money>> sommePerCodice(Mdb& db, const QString& campo,
                                                      const std::map<QString, Money>& saldi) {
    // Grouping by the upper-case code joins links typed differently. If "rg5" on an account with
    // 100 is read before "RG5" on one with 20, the result is one entry "rg5" with 120.
    std::map<QString, std::pair<QString, Money>> perCodice;
    // The column name is quoted into the SQL because it cannot be bound, and the alias gives the
    // lambda a fixed name to read whatever the column.
    perOgni(db, s("SELECT Cod, ") + corvasto::quoteIdent(campo) + s(" AS Link FROM Conti"), {}, [&](mRecordSet& rs) {
        const QString link = rs.value(s("Link")).toString();
        if (link.isEmpty())
            return;
        auto& voce = perCodice[link.toUpper()];
        if (voce.first.isEmpty())
            voce.first = link;
        // An account without a balance in the map adds nothing, but its link code still appears in
        // the list.
        const auto saldo = saldi.find(rs.value(s("Cod")).toString().toUpper());
        if (saldo != saldi.end())
            voce.second += saldo->second;
    });
    std::vector<std::pair<QString, Money>> out;
    for (const auto& [chiave, voce] : perCodice)
        out.push_back(voce);
    return out;
}
} // namespace

void esportaRedditi(Globale& ge, Mdb& db, XlsCls& xls, int anno, const CampiRedditi& campi) {
    // The balances are worked out once and shared by all the columns, since each account may be
    // linked in several of them.
    const std::map<QString, Money> saldi = saldiConti(ge, db, anno);
    intestazione(ge, xls, anno, dataBreve(),
                 s("Importi dichiarazione redditi ricavati dai collegamenti con il piano dei conti"));
    for (const QString& campo : campi) {
        if (campo.isEmpty())
            continue;
        xls.FineRiga();
        xls.ScriveCella(1, s("---------------------------"));
        xls.FineRiga();
        xls.ScriveCella(1, campo, true);
        xls.ScriveCella(2, s("importo"));
        xls.FineRiga();
        // A code whose accounts cancel out, say 50 and -50, is still listed, with its amount cell
        // left empty.
        for (const auto& [codice, somma] : sommePerCodice(db, campo, saldi)) {
            xls.ScriveCella(1, codice);
            cellaImporto(xls, 2, somma);
            xls.FineRiga();
        }
    }
}

// ---- control lists

void esportaControlloRighi(Globale& ge, Mdb& db, XlsCls& xls, int anno) {
    intestazione(ge, xls, anno, dataBreve(), s("collegamenti righi dichiarazione iva > codici iva"));
    xls.FineRiga();
    struct Rigo {
        QString cod, descrizione, collegamento, lato;
    };
    std::vector<Rigo> righi;
    perOgni(db, s("SELECT Cod, Descrizione, Collegamento, VendAcq FROM Righi ORDER BY Cod"), {}, [&](mRecordSet& rs) {
        righi.push_back({rs.value(s("Cod")).toString(), rs.value(s("Descrizione")).toString(),
                         rs.value(s("Collegamento")).toString().toUpper(), rs.value(s("VendAcq")).toString()});
    });
    for (const Rigo& r : righi) {
        // Both tests are kept because the kind decides three things below: the heading, the
        // register note and the list that follows.
        const bool codiciIva = r.collegamento == QLatin1String(kCollegamentoCodiciIva);
        const bool categorie = r.collegamento == QLatin1String(kCollegamentoCategorie);
        xls.ScriveCella(1, r.cod, true, true);
        xls.FineRiga();
        xls.ScriveCella(1, unisceRighe(r.descrizione), true, true);
        xls.FineRiga();
        xls.ScriveCella(1,
                        codiciIva   ? s("collegato con Codici Iva")
                        : categorie ? s("collegato con Categorie")
                                    : QString(),
                        false, true);
        xls.FineRiga();
        // Stays empty for a category, or for a side other than V and A. The row is written all the
        // same, so each line's block keeps the same shape down to this point.
        QString registri;
        if (codiciIva && r.lato == QLatin1String("V"))
            registri = s(" proveniente dai registri iva VENDITE");
        else if (codiciIva && r.lato == QLatin1String("A"))
            registri = s(" proveniente dai registri iva ACQUISTI");
        xls.ScriveCella(1, registri, false, true);
        xls.FineRiga();
        if (codiciIva) {
            QStringList codici;
            perOgni(db, s("SELECT CodIva FROM Righi_R WHERE Cod = ? ORDER BY Cod, Posi"), {r.cod},
                    [&](mRecordSet& rs) { codici << rs.value(s("CodIva")).toString(); });
            // A line set to work by VAT codes but without any is reported explicitly, since its
            // figure would otherwise be silently empty.
            if (codici.isEmpty()) {
                xls.ScriveCella(1, s("nessun codice iva collegato"));
                xls.FineRiga();
            } else {
                xls.FineRiga();
                xls.ScriveCella(1, s("cod.iva"));
                xls.ScriveCella(2, s("descrizione"));
                xls.FineRiga();
                for (const QString& codIva : codici) {
                    xls.ScriveCella(1, codIva);
                    xls.ScriveCella(2, descrizione(db, "CodiciIva", codIva) + s(" ."));
                    xls.FineRiga();
                }
            }
        } else if (categorie) {
            // The category is looked up by the line's own code, as the figures export does, so an
            // empty description points to a category that is not in the archive.
            xls.ScriveCella(1, r.cod);
            xls.ScriveCella(2, descrizione(db, "Categorie", r.cod));
            xls.FineRiga();
        } else if (r.collegamento == QLatin1String(kCollegamentoLiq)) {
            xls.ScriveCella(2, s("*******************************"));
            xls.FineRiga();
        }
        xls.FineRiga();
        xls.FineRiga();
    }
}

void esportaControlloCodiciIva(Globale& ge, Mdb& db, XlsCls& xls, int anno) {
    intestazione(ge, xls, anno, dataBreve(), s("collegamenti collegamenti codici iva > Righi"));
    int c = 1;
    for (const char* t : {"cod.iva", "descrizione", "rigo"})
        xls.ScriveCella(c++, s(t));
    xls.FineRiga();
    std::vector<std::pair<QString, QString>> codici;
    perOgni(db, s("SELECT Cod, Descrizione FROM CodiciIva ORDER BY Cod"), {}, [&](mRecordSet& rs) {
        codici.emplace_back(rs.value(s("Cod")).toString(), rs.value(s("Descrizione")).toString());
    });
    // Starts from the codes and not from the links, so a VAT code that no line uses is still
    // listed, with nothing in the third column.
    for (const auto& [cod, descr] : codici) {
        xls.ScriveCella(1, cod, true);
        xls.ScriveCella(2, descr, true);
        xls.FineRiga();
        perOgni(db, s("SELECT Cod FROM Righi_R WHERE CodIva = ? ORDER BY Cod, Posi"), {cod}, [&](mRecordSet& rs) {
            xls.ScriveCella(3, rs.value(s("Cod")).toString());
            xls.FineRiga();
        });
        xls.FineRiga();
    }
}

void esportaControlloConti(Globale& ge, Mdb& db, XlsCls& xls, int anno, const CampiRedditi& campi) {
    // Only the slots in use become columns. The heading, the query and the rows all go through
    // this same list, which keeps each value under its own title.
    QStringList usati;
    for (const QString& c : campi)
        if (!c.isEmpty())
            usati << c;
    intestazione(ge, xls, anno, dataBreve(), s("collegamenti piano dei conti > redditi"));
    xls.FineRiga();
    xls.ScriveCella(1, s("Conto"));
    xls.ScriveCella(2, s("Descrizione conto"));
    for (int i = 0; i < usati.size(); ++i)
        xls.ScriveCella(3 + i, usati[i], true);
    xls.FineRiga();
    QStringList colonne{s("Cod"), s("Descrizione")};
    // Quoted for the SQL text only; the values are read back further down by the plain column
    // name.
    for (const QString& c : usati)
        colonne << corvasto::quoteIdent(c);
    perOgni(db, s("SELECT ") + colonne.join(s(", ")) + s(" FROM Conti ORDER BY Cod"), {}, [&](mRecordSet& rs) {
        bool collegato = false;
        // An account linked in none of the chosen columns is left out, even if it has links for
        // another kind of taxpayer.
        for (const QString& c : usati)
            collegato = collegato || !rs.value(c).toString().isEmpty();
        if (!collegato)
            return;
        xls.ScriveCella(1, rs.value(s("Cod")).toString());
        xls.ScriveCella(2, rs.value(s("Descrizione")).toString());
        for (int i = 0; i < usati.size(); ++i)
            xls.ScriveCella(3 + i, rs.value(usati[i]).toString());
        xls.FineRiga();
    });
}

// ---- import of the links

std::variant<Rifiuto, EsitoCollegamenti> importaCollegamenti(Mdb& db, Mdb& origine, bool iva, bool redditi) {
    // Replaces the links of db with those of origine, which is only read. What could not be
    // brought over is described in esito.errori, one text per line, and does not stop the import.
    EsitoCollegamenti esito;
    try {
        corvasto::ScopedTransaction tx(*db.engine());
        if (iva) {
            // The heading is added even when nothing goes wrong, so a list that is not empty does
            // not by itself mean an error.
            esito.errori << s("ERRORI DI IMPORTAZIONE COLLEGAM. CODICI IVA");
            // The existing lines go first: the import replaces them and does not merge. They are
            // deleted inside the transaction, so a failure later on does not leave the table
            // empty.
            db.Execute(s("DELETE FROM Righi"));
            db.Execute(s("DELETE FROM Righi_R"));
            // num is not among the columns copied, so the checks below use the numbers the rows
            // have in this database and not those of the source.
            const QStringList campiRigo{s("Cod"),          s("Descrizione"), s("Modello"), s("VendAcq"),
                                        s("Collegamento"), s("Imponibile"),  s("Iva"),     s("IvaInd"),
                                        s("ImpoDare"),     s("ImpoAvere")};
            const QStringList campiRiga{s("Cod"), s("Posi"),   s("CodIva"),   s("Imponibile"),
                                        s("Iva"), s("IvaInd"), s("ImpoDare"), s("ImpoAvere")};
            const auto copia = [&](const QString& tabella, const QStringList& campi, const QString& ordine) {
                // One question mark per column, so the statement always matches the list it is
                // built from. The table and column names come from the constants above.
                QStringList segni(campi.size(), s("?"));
                const QString inserisce = s("INSERT INTO ") + tabella + s(" (") + campi.join(s(", ")) +
                                          s(") VALUES (") + segni.join(s(", ")) + u')';
                // Codes of 50 characters or more are passed over without a message, and so are
                // rows whose Cod is null, since the length of null is null.
                perOgni(origine,
                        s("SELECT ") + campi.join(s(", ")) + s(" FROM ") + tabella +
                            s(" WHERE length(Cod) < 50 ORDER BY ") + ordine,
                        {}, [&](mRecordSet& rs) {
                            QVariantList valori;
                            for (const QString& c : campi)
                                valori << rs.value(c);
                            db.Execute(inserisce, valori);
                        });
            };
            copia(s("Righi"), campiRigo, s("Cod"));
            copia(s("Righi_R"), campiRiga, s("Cod, Posi"));
            std::vector<qint64> senzaCodice;
            // The copied rows are checked against this company's own VAT codes. IFNULL matters: a
            // null CodIva would make NOT IN null, and the row would slip past the check.
            perOgni(db,
                    s("SELECT num, Cod, CodIva FROM Righi_R WHERE IFNULL(CodIva, '') NOT IN (SELECT Cod FROM "
                      "CodiciIva) ORDER BY Cod, Posi"),
                    {}, [&](mRecordSet& rs) {
                        esito.errori << s("Rigo ") + rs.value(s("Cod")).toString() + s(" manca il codice iva ") +
                                            rs.value(s("CodIva")).toString() + s(" : collegamento non importato");
                        senzaCodice.push_back(rs.value(s("num")).toLongLong());
                    });
            // Deleted after the query has closed, not while it is still reading the same table.
            for (const qint64 num : senzaCodice)
                db.Execute(s("DELETE FROM Righi_R WHERE num = ?"), {num});
        }
        if (redditi) {
            esito.errori << QString() << s("ERRORI DI IMPORTAZIONE COLLEGAM. PIANO DEI CONTI");
            QStringList vuoti, assegna, colonne;
            // The three lists follow the order of tuttiCampiRedditi, and the values below are
            // gathered in that order too, so each question mark meets its own column.
            for (const QString& c : tuttiCampiRedditi()) {
                vuoti << corvasto::quoteIdent(c) + s(" = ''");
                assegna << corvasto::quoteIdent(c) + s(" = ?");
                colonne << corvasto::quoteIdent(c);
            }
            // Clears the links on every account, including those the source does not have; after
            // the import no old link remains beside the new ones.
            db.Execute(s("UPDATE Conti SET ") + vuoti.join(s(", ")));
            const QString aggiorna = s("UPDATE Conti SET ") + assegna.join(s(", ")) + s(" WHERE Cod = ?");
            perOgni(origine, s("SELECT Cod, ") + colonne.join(s(", ")) + s(" FROM Conti ORDER BY Cod"), {},
                    [&](mRecordSet& rs) {
                        QVariantList valori;
                        bool collegato = false;
                        for (const QString& c : tuttiCampiRedditi()) {
                            const QString v = rs.value(c).toString();
                            collegato = collegato || !v.isEmpty();
                            valori << v;
                        }
                        // Source accounts without links need no update, as the columns are already
                        // empty, and are not reported even if missing here.
                        if (!collegato)
                            return;
                        const QString cod = rs.value(s("Cod")).toString();
                        bool esiste = false;
                        // Checked beforehand because an UPDATE that matches no row is not an error
                        // in SQL, and the missing account would go unnoticed.
                        perOgni(db, s("SELECT 1 AS x FROM Conti WHERE Cod = ?"), {cod},
                                [&](mRecordSet&) { esiste = true; });
                        if (!esiste) {
                            esito.errori << s("Conto ") + cod + s(" non esistente : collegamenti non importati");
                            return;
                        }
                        // The code is appended last, to match the WHERE that closes the statement.
                        db.Execute(aggiorna, valori << cod);
                    });
        }
        // One commit for both parts: if the chart of accounts fails, the VAT links already copied
        // are given up as well.
        tx.commit();
    } catch (const corvasto::DbError& e) {
        // The transaction object has already been destroyed without a commit when this runs, which
        // is what the message relies on. The error texts gathered so far are dropped with it, and
        // exceptions of other types pass on to the caller.
        return Rifiuto{s("importazione non eseguita: nessun collegamento è stato cambiato\n") + e.description()};
    }
    return esito;
}

} // namespace vatcodes
