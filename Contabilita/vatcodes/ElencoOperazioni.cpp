/*
 * Builds in memory the list of one side's registrations for a year, lets operations in it be
 * marked, and turns the same rows into a CSV file or a printed job. The build first loads taxable
 * rows, parties and descriptions into maps, then walks the registrations once, summing their rows,
 * applying the threshold and filter of the mode and flagging faults. Marking writes to the
 * database and updates the rows held by the caller, so export and print can follow without a
 * rebuild. No state is kept here between calls: what passes from one step to the next is the
 * ElencoOperazioni the caller holds.
 */
#include "Contabilita/vatcodes/ElencoOperazioni.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledgerprints/CorniceStampa.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "platform/Letterale.h"
#include "platform/RegularFile.h"
#include "platform/TextCodec.h"

#include <QSaveFile>

#include <algorithm>
#include <map>
#include <set>

namespace vatcodes {

namespace {

using platform::s;

// A value that QVariant cannot convert comes back as a default Money instead of failing.
Money importo(mRecordSet& rs, const char* campo) {
    return rs.value(s(campo)).value<Money>();
}

// Looked up once per build.
class Descrizioni {
public:
    // The query must give the code in its first column and the value in its second. Codes are held
    // in upper case and emplace keeps the first entry, so of two codes differing only in letter
    // case the first one read wins.
    Descrizioni(Mdb& db, const char* sql) {
        auto rs = db.OpenRecordSet(s(sql), {}, true);
        for (; !rs->Eof(); rs->MoveNext())
            valori_.emplace(rs->mFields().Item(0).Value().toString().toUpper(), rs->mFields().Item(1).Value());
        rs->mClose();
    }
    // An unknown code gives an invalid QVariant, which callers read as 0 or as empty text. A VAT
    // code missing from CodiciIva is therefore treated like one with list field 0.
    QVariant operator[](const QString& cod) const {
        const auto it = valori_.find(cod.toUpper());
        return it == valori_.end() ? QVariant() : it->second;
    }

private:
    std::map<QString, QVariant> valori_;
};

// One taxable row of an entry. Here iva is already the sum of the Iva and IvaInd columns, so later
// code must not add IvaInd again.
struct Riga {
    QString codIva, conto;
    Money imponibile, iva;
};

} // namespace

// Up to 2010 the result is 25000 by VAT number and nothing by fiscal code; from 2011 it is 3000
// and 3600. The fiscal code figure is compared with taxable plus VAT: 3000 with 600 of VAT reaches
// 3600 exactly.
std::optional<Money> sogliaElenco(int anno, bool perCodiceFiscale) {
    if (anno <= 2010)
        return perCodiceFiscale ? std::nullopt : std::optional<Money>(Money::fromUnits(25000));
    return Money::fromUnits(perCodiceFiscale ? 3600 : 3000);
}

// Mode Tutto keeps every registration of a listed party, even one with no amounts; the other modes
// drop rows at the filters further down. The result keeps the query's order, by party account and
// then protocol.
ElencoOperazioni costruisceElenco(Mdb& db, int anno, const QString& cfp, ModoElenco modo, bool silenzioso) {
    ElencoOperazioni out;
    // Anything other than C, in either letter case, selects the supplier side.
    const bool clienti = cfp.compare(s("C"), Qt::CaseInsensitive) == 0;
    const bool avvisa = !silenzioso && modo == ModoElenco::Tutto;

    // Registers of the side: sales for customers, purchases and intra-community purchases for suppliers.
    const QString tipiRegistro = clienti ? s("('01')") : s("('03', '05')");
    // Only one of the two literals above is joined into the text; the year stays a bound
    // parameter, the single one this query takes in every mode.
    QString sql = s("SELECT a.* FROM Articoli a WHERE a.Anno = ? AND a.Riva IN (SELECT Cod FROM RegistriIva WHERE "
                    "Tipo IN ") +
                  tipiRegistro + u')';
    if (modo == ModoElenco::Contrassegnate)
        sql += s(" AND IFNULL(a.TipoOp, 0) <> 0");
    sql += s(" ORDER BY a.Conto, a.NProt");

    // Taxable rows of the year by entry number, in one read.
    std::map<qint32, std::vector<Riga>> righe;
    {
        // The order by Posi has an effect beyond display: the first row counted gives the first
        // line of Contropartita, from which primaContropartita takes the account used to mark
        // similar operations.
        auto rs = db.OpenRecordSet(
            s("SELECT NumDoc, CodIva, Conto, Imponibile, Iva, IvaInd FROM Movimenti WHERE Anno = ? AND TipoRiga = 3 "
              "ORDER BY NumDoc, Posi"),
            {anno}, true);
        // The VAT of a row is Iva plus IvaInd, so 200 and 20 count as 220 in the totals, the
        // threshold and the checks.
        for (; !rs->Eof(); rs->MoveNext())
            righe[rs->value(s("NumDoc")).toInt()].push_back(
                {rs->value(s("CodIva")).toString(), rs->value(s("Conto")).toString(), importo(*rs, "Imponibile"),
                 importo(*rs, "Iva") + importo(*rs, "IvaInd")});
        rs->mClose();
    }
    struct Parte {
        QString ragSoc, piva, codFisc;
    };
    std::map<QString, Parte> parti;
    {
        // Only parties with Elenco set are loaded, and this map decides who can be listed at all.
        // The two identifiers are trimmed so that one made of blanks counts as missing in the
        // later isEmpty tests.
        auto rs = db.OpenRecordSet(s("SELECT Cod, RagSoc1, Piva, CodFisc FROM ") +
                                       (clienti ? s("Clienti") : s("Fornitori")) + s(" WHERE Elenco <> 0 ORDER BY Cod"),
                                   {}, true);
        for (; !rs->Eof(); rs->MoveNext())
            parti.emplace(rs->value(s("Cod")).toString().toUpper(),
                          Parte{rs->value(s("RagSoc1")).toString(), rs->value(s("Piva")).toString().trimmed(),
                                rs->value(s("CodFisc")).toString().trimmed()});
        rs->mClose();
    }
    const Descrizioni campiElenco(db, "SELECT Cod, CampoElenco FROM CodiciIva");
    const Descrizioni conti(db, "SELECT Cod, Descrizione FROM Conti");
    const Descrizioni tipi(db, "SELECT Cod, Descrizione FROM TipiOperazioni");

    // Registrations by party code, each party's by protocol.
    auto rs = db.OpenRecordSet(sql, {anno}, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString conto = rs->value(s("Conto")).toString();
        // A registration whose party is not in the map is skipped in every mode, Tutto included.
        const auto parte = parti.find(conto.toUpper());
        if (parte == parti.end())
            continue;
        const Parte& p = parte->second;
        Operazione o;
        o.art = rs->value(s("NumDoc")).toInt();
        o.riva = rs->value(s("Riva")).toString();
        o.NProt = rs->value(s("NProt")).toInt();
        o.NFat = rs->value(s("NFat")).toInt();
        // Written as C or F whatever the letter case of the argument; the print compares this
        // value to choose the table of names.
        o.ClFo = clienti ? s("C") : s("F");
        o.CliFor = conto;
        o.Dt = rs->value(s("Dt")).toDate();
        o.DtFat = rs->value(s("DtFat")).toDate();
        o.Contratto = rs->value(s("Contr3000")).toBool();
        o.T = rs->value(s("TipoOp")).toInt();
        o.TipoOperaz = tipi[QString::number(o.T)].toString();
        o.CreatoInAutomatico = rs->value(s("CreatoInAutomatico")).toInt();

        const QString contesto = s("\nn,articolo ") + QString::number(o.art) + s(" n.prot. ") +
                                 QString::number(o.NProt) + s(" n.fatt. ") + QString::number(o.NFat) + s("\n ") +
                                 conto + u' ' + p.ragSoc + s(" \n");
        QStringList avvisi;
        // Marks the row as wrong in every mode, while the text is added only when messages are
        // wanted. Calls from the row loop can repeat: two rows with wrong VAT codes give two
        // messages for one registration.
        const auto segnala = [&](const QString& testo) {
            o.err = true;
            if (avvisa)
                avvisi << s("ATTENZIONE") + contesto + testo;
        };
        Money imponibile, iva;
        bool campoZero = false;
        int precedente = 0;
        QStringList contropartite;
        // An entry without taxable rows is not found here and ends with zero totals, so only mode
        // Tutto still lists it.
        const auto trovate = righe.find(o.art);
        for (const Riga& r : trovate == righe.end() ? std::vector<Riga>{} : trovate->second) {
            const int campo = campiElenco[r.codIva].toInt();
            o.CampoIva = campo;
            // Fields 0 to 4 are accepted. A row with any other field is flagged but still summed,
            // since only field 0 is left out.
            if (campo > 4 || campo < 0)
                segnala(s("sul codice iva ") + r.codIva + s(" è inserito campo ") + QString::number(campo) +
                        s(" errato"));
            // A row with field 0 stays out of the totals, the counter-accounts and the comparison
            // between fields. With one row of 1000 in field 1 and one of 500 in field 0, the
            // taxable total is 1000 and the registration is flagged later.
            if (campo == 0) {
                campoZero = true;
                continue;
            }
            imponibile += r.imponibile;
            iva += r.iva;
            // The account comes first and a blank follows it: primaContropartita depends on this
            // layout. The text is cut to 30 characters for each row.
            contropartite << (r.conto + u' ' + conti[r.conto].toString()).left(30);
            if (!r.iva.isZero() && campo != 1)
                segnala(s("la fattura contiene un importo iva ma il campo del codice iva non è 1"));
            // Zero means that no row has been counted yet, which works because rows with field 0
            // never get this far. Each row is compared with the one counted before it, so fields
            // 1, 2, 2 give one message and 1, 2, 1 give two.
            if (precedente != 0 && precedente != campo)
                segnala(s("contiene codici iva con il campo elenco diverso"));
            precedente = campo;
        }
        o.Contropartita = contropartite.join(s("\r\n"));
        // Both sums must be zero for the registration to be dropped; rows of 100 and -100 without
        // VAT cancel out and count as zero.
        if (modo != ModoElenco::Tutto && imponibile.isZero() && iva.isZero())
            continue;

        // The fiscal code is used only when the VAT number is missing. A party with neither is
        // handled as PI with an empty identifier and is marked as wrong below.
        const bool perCodiceFiscale = p.piva.isEmpty() && !p.codFisc.isEmpty();
        o.Pi_cf = perCodiceFiscale ? s("CF") : s("PI");
        // The exact sum is compared, before rounding: a taxable of 2999.60 is listed as 3000 but
        // does not reach a threshold of 3000.
        const Money confrontato = perCodiceFiscale ? imponibile + iva : imponibile;
        const std::optional<Money> soglia = sogliaElenco(anno, perCodiceFiscale);
        const bool sopraSoglia = soglia && confrontato >= *soglia;
        // With no threshold for the year, a party known only by fiscal code is left out of every
        // filtered mode, even if the registration is marked as part of a contract.
        if (modo != ModoElenco::Tutto && !soglia)
            continue;
        if (modo == ModoElenco::Solo3000 && !sopraSoglia)
            continue;
        if (modo == ModoElenco::SoloContratto && !o.Contratto)
            continue;
        // The query has already kept only registrations with an operation kind, so this adds just
        // the second condition, threshold or contract.
        if (modo == ModoElenco::Contrassegnate && !sopraSoglia && !o.Contratto)
            continue;
        // Reported once per registration, outside the row loop, however many rows have field 0.
        if (campoZero)
            segnala(s("contiene anche imponibili con campo elenco = 0"));
        // A party without VAT number or fiscal code cannot be reported: its row is wrong as it stands.
        if (p.piva.isEmpty() && p.codFisc.isEmpty())
            o.err = true;
        // The sum is rounded, not its parts: for a fiscal code, 100.40 plus 22.40 gives 122.80 and
        // is kept as 123, where rounding each first would give 122.
        o.Imponibile = confrontato.rounded(0);
        // For a fiscal code the VAT is already inside Imponibile, so storing it here as well would
        // count it twice.
        o.Iva = perCodiceFiscale ? Money() : iva.rounded(0);
        o.Identificativo = perCodiceFiscale ? p.codFisc : p.piva;
        o.Ragsoc = p.ragSoc.left(25) + s("\r\n") + (perCodiceFiscale ? s("C.F. ") + p.codFisc : s("P.I. ") + p.piva);
        out.avvisi << avvisi;
        out.righe.push_back(std::move(o));
    }
    rs->mClose();
    return out;
}

// For example, "6001 Merci" gives "6001". The result is empty when no row was counted or when the
// first account is blank, and the caller then marks nothing by account.
QString primaContropartita(const Operazione& o) {
    const qsizetype fine = o.Contropartita.indexOf(u' ');
    return fine < 0 ? QString() : o.Contropartita.left(fine);
}

// The chosen registration gets both the kind and the contract mark; the others reached through the
// account get the kind alone and keep their own contract mark. A registration not in the list
// gives no write and no message.
QStringList marcaOperazione(Mdb& db, int anno, ElencoOperazioni& elenco, qint32 art, int tipo, bool contratto,
                            bool perContropartita) {
    const auto trovata =
        std::find_if(elenco.righe.begin(), elenco.righe.end(), [&](const Operazione& o) { return o.art == art; });
    if (trovata == elenco.righe.end())
        return {};
    // Read once, before the transaction, and copied to every row marked; a kind without a
    // description gives empty text.
    const QString descrizione =
        Descrizioni(db, "SELECT Cod, Descrizione FROM TipiOperazioni")[QString::number(tipo)].toString();
    const QString contropartita = primaContropartita(*trovata);
    QStringList messaggi;
    // fatte spares the chosen registration a second write when the loop by account meets it again.
    // mancanti gives one message per registration, since a chosen one without its document is
    // tried again in that loop.
    std::set<qint32> fatte, mancanti;
    // Writes one registration (and its document); false when its document is gone.
    const auto scrive = [&](const Operazione& o, bool conContratto) {
        // A registration with this mark has a sales document, which is looked up and updated
        // first. When it is missing the function leaves before touching Articoli, so the two
        // tables do not end up with different kinds.
        if (o.CreatoInAutomatico != 0) {
            // The document is found by year, register and invoice number; if several match, the
            // lowest ID is used.
            auto rs =
                db.OpenRecordSet(s("SELECT ID FROM FattureCli WHERE Anno = ? AND Riva = ? AND NumDoc = ? ORDER BY ID"),
                                 {anno, o.riva, o.NFat}, true);
            const QVariant id = rs->Eof() ? QVariant() : rs->value(s("ID"));
            rs->mClose();
            if (!id.isValid()) {
                if (mancanti.insert(o.art).second)
                    messaggi << s("impossibile trovare la fattura; si deve modificare dalla finestra di "
                                  "registrazione fatture");
                return false;
            }
            // The kind is bound as text for FattureCli and as a number for Articoli.
            if (conContratto)
                db.Execute(s("UPDATE FattureCli SET TipoOp = ?, Contr3000 = ? WHERE ID = ?"),
                           {QString::number(tipo), contratto, id});
            else
                db.Execute(s("UPDATE FattureCli SET TipoOp = ? WHERE ID = ?"), {QString::number(tipo), id});
        }
        // Two marks of the annual list on a posted registration, no amount, date, number or register: written
        // beside the journal's gate, whose closed-year question and printed-period refusal are about those.
        if (conContratto)
            db.Execute(s("UPDATE Articoli SET TipoOp = ?, Contr3000 = ? WHERE NumDoc = ? AND Anno = ?"),
                       {tipo, contratto, o.art, anno});
        else
            db.Execute(s("UPDATE Articoli SET TipoOp = ? WHERE NumDoc = ? AND Anno = ?"), {tipo, o.art, anno});
        return true;
    };

    // Opened before the first write, so that documents, registrations and all the rows reached by
    // account are committed together.
    corvasto::ScopedTransaction tx(*db.engine());
    // A missing document for the chosen registration does not stop the others with the same
    // account from being marked.
    if (scrive(*trovata, true)) {
        fatte.insert(art);
        for (Operazione& o : elenco.righe)
            if (o.art == art) {
                o.T = tipo;
                o.TipoOperaz = descrizione;
                o.Contratto = contratto;
            }
    }
    // Without an account code there is nothing the others could share.
    if (perContropartita && !contropartita.isEmpty())
        for (Operazione& o : elenco.righe) {
            if (!o.Contropartita.startsWith(contropartita))
                continue;
            // A registration that could not be written is skipped, so its row in memory keeps the
            // old kind, as the database does.
            if (!fatte.count(o.art) && !scrive(o, false))
                continue;
            o.T = tipo;
            o.TipoOperaz = descrizione;
        }
    tx.commit();
    return messaggi;
}

// Row 7, dated 5 March 2011, with taxable 3500, VAT 735, field 1 and kind 2, gives 7, the
// identifier, 05032011, 3500, 735, 1, 2 and 0. Amounts carry no decimals.
QString rigaCsv(int contatore, const Operazione& o) {
    const auto euro = [](const Money& m) { return m.rounded(0).toString(0); };
    return QStringList{QString::number(contatore),
                       o.Identificativo,
                       o.Dt.toString(s("ddMMyyyy")),
                       euro(o.Imponibile),
                       euro(o.Iva),
                       QString::number(o.CampoIva),
                       QString::number(o.T),
                       s("0")}
        .join(u';');
}

// Rows are numbered from 1 in list order and the whole text is assembled before the single write.
// An empty list writes an empty file.
QString scriveCsv(const QString& percorso, const ElencoOperazioni& elenco) {
    QByteArray testo;
    int contatore = 0;
    for (const Operazione& o : elenco.righe)
        testo += platform::toWindows1252(rigaCsv(++contatore, o)) + "\r\n";
    return platform::writeFile(percorso, testo);
}

// Values are set by number and then printed by MPUVP through a picture line, whose groups of $ and
// # take them in order. The values for a line must therefore be set before its MPUVP call.
void stampaElencoOperazioni(Globale& ge, Mdb& db, Mpu& mpu, const QString& lato, const ElencoOperazioni& elenco) {
    mpu.Apri(0, 0);
    mpu.setNumerazionePagine(true);
    mpu.LpFont(8, s("ARIAL"), false, false, false, 0);
    mpu.ValoreCampo(1, ge.DittaCorrente);
    mpu.ValoreCampo(2, ge.Anno);
    mpu.ValoreCampo(3, ledgerprints::dataBreve(QDate::currentDate()));
    mpu.MPUVP(s("    $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ Anno ####,     data stampa $$$$$$$$  "));
    mpu.MPUVP(QString());
    mpu.ValoreCampo(1, lato);
    mpu.MPUVP(s("Elenco per comunicazione operazioni di importo non inferiore a 3.000^ euro  $$$$$$$$$ "));
    mpu.MPUVP(QString());
    mpu.LpFont(17, {}, false, false, false, 0);
    mpu.MPUVP(QString());
    mpu.ValoreCampo(1, lato);
    mpu.MPUVP(s("Questa funzione prende in considerazion le operazioni relative a $$$$$$$$$ con la spunta su 'stampo "
                "in elenco'"));
    for (const char* riga :
         {"seleziona le operazioni di importo >= a 3000^ euro e quelle contrassegnate come riferite ad un medesimo "
          "contratto >= a 3000^ euro",
          "dove sia stato impostato il 'tipo operazione' e dove ci sia un codice iva con il 'campo elenco' "
          "opportunamente impostato",
          "", "^25000 per il 2010", "",
          "campi elenco:", "0 = non inserisce in elenco, 1= operazioni imponibili, 2= operazioni non imponibili,",
          "3 = operazioni esenti, 4 = Imponibile con IVA non esposta in fattura  CAMPO 1 = Operazioni imponibili", "",
          "tipo operazione:",
          " 1=Cessione di beni 2=Prestazione di servizi 3 = Acquisto di beni 4 = Acquisto di servizi", ""})
        mpu.MPUVP(s(riga));
    mpu.LpFont(17, {}, false, false, false, 0);
    mpu.MPUVP(s("N.   P.I. / COD.FISC.  DATA OP.    IMPORTO     IMPOSTA CAMPO TIPO N.PROT "));
    // Eight groups match the eight values set for each row; the last, 82 characters wide, holds
    // protocol number, party code and name.
    const QString figura = s("$$$$ $$$$$$$$$$$$$$$$$ $$$$$$$$ ##.###.###, ##.###.###,    #,  #, ") + QString(82, u'$');
    // The first row can decide for all because the build gives every row the same side. With an
    // empty list the choice has no effect, since no name is looked up.
    const QString tabella =
        elenco.righe.empty() || elenco.righe.front().ClFo == ledger::kLatoFornitore ? s("Fornitori") : s("Clienti");
    int contatore = 0;
    for (const Operazione& o : elenco.righe) {
        mpu.LpFont(17, {}, false, false, false, 0);
        mpu.ValoreCampo(1, QString::number(++contatore));
        mpu.ValoreCampo(2, o.Identificativo);
        mpu.ValoreCampo(3, ledgerprints::dataBreve(o.Dt));
        // The amount becomes an integer by way of its text without decimals, to suit the numeric
        // picture.
        mpu.ValoreCampo(4, o.Imponibile.rounded(0).toString(0).toLongLong());
        mpu.ValoreCampo(5, o.Iva.rounded(0).toString(0).toLongLong());
        mpu.ValoreCampo(6, o.CampoIva);
        mpu.ValoreCampo(7, o.T);
        // The name is read again from the party table, because Ragsoc holds a shortened name, a
        // line break and the identifier.
        mpu.ValoreCampo(8, QString::number(o.NProt) + u' ' + o.CliFor + u' ' +
                               ge.RicTabN(db, tabella, s("Cod"), o.CliFor, s("RagSoc1")).toString());
        mpu.MPUVP(figura);
        mpu.MPUVP(QString());
    }
    mpu.EndDoc();
}

} // namespace vatcodes
