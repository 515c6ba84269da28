/*
 * Moves a paid invoice from the suspended-VAT register to another register and prints how
 * registers 6 and 7 compare. A move reads the invoice from its archive, then under the journal
 * lock writes a reversal, a registration on the new register and, on request, a payment that also
 * closes the due date. The invoice is then marked with the number of its registration, which keeps
 * it from being moved twice. When the invoice is in another company's archive, a GiriIva row
 * committed with the move lets CompletaGiri supply a mark that was lost.
 */
#include "Contabilita/vatregisters/GiroSospIva.h"

#include "Contabilita/ledger/RegistroStampato.h"
#include "Contabilita/ledger/Scrittura.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/ValoreImporto.h"
#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/SelezioneArchivi.h"
#include "Mpu/Mpu.h"
#include "platform/CompanyArchives.h"
#include "platform/Letterale.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <utility>

namespace vatregisters {

namespace {

using ledger::ValoreImporto;
using quendal::Rifiuto;

using platform::s;

QVariant importo(Money m) {
    return QVariant::fromValue(m);
}

// A journal row as the invoice's archive holds it.
struct RigaFattura {
    qint32 Posi = 0;
    int TipoRiga = 0;
    QString Conto, CodIva, CFP, CFPControp, ContoControp;
    Money Imponibile, Iva, IvaInd, ImpoDare, ImpoAvere;
};

// The invoice as leggeFattura hands it over, with amounts still in the currency of its year. A
// negative NumDoc means the entry was found but lacks its VAT row or its customer row, so iva and
// cliente must not be used before that test.
struct Fattura {
    qint32 NumDoc = 0;
    QString Conto;
    qint32 NFat = 0;
    QDate DtFat;
    std::vector<RigaFattura> imponibili; // kind 3, in Posi order
    RigaFattura iva, cliente;            // the first of kind 4 and of kind 5
};

// Finds the suspended-register entry with this protocol number and gathers its rows of kind 3, 4
// and 5. The result is empty when no unmarked entry exists, which covers both a wrong number and
// an invoice already moved. Should several entries match, the one with the lowest NumDoc is taken.
std::optional<Fattura> leggeFattura(Mdb& origine, int anno, qint32 nprot) {
    // COALESCE lets a mark that is NULL count like 0, so entries that never had a value in
    // ArticoloGiroIva are still found.
    auto a = origine.OpenRecordSet(s("SELECT NumDoc, Conto, NFat, DtFat FROM Articoli WHERE Anno = ? AND Riva = ? AND "
                                     "NProt = ? AND COALESCE(ArticoloGiroIva, 0) = 0 ORDER BY NumDoc"),
                                   {anno, kRegistroSospeso, nprot}, true);
    if (a->Eof()) {
        a->mClose();
        return std::nullopt;
    }
    Fattura f;
    f.NumDoc = a->value(s("NumDoc")).toInt();
    f.Conto = a->value(s("Conto")).toString();
    f.NFat = a->value(s("NFat")).toInt();
    f.DtFat = a->value(s("DtFat")).toDate();
    a->mClose();
    bool iva = false, cliente = false;
    auto m = origine.OpenSnapshot(s("SELECT * FROM Movimenti WHERE Anno = ? AND NumDoc = ? AND TIPORIGA IN (3, 4, 5) "
                                    "ORDER BY Posi"),
                                  {anno, f.NumDoc});
    for (; !m->Eof(); m->MoveNext()) {
        RigaFattura r;
        r.Posi = m->value(s("Posi")).toInt();
        r.TipoRiga = m->value(s("TIPORIGA")).toInt();
        r.Conto = m->value(s("Conto")).toString();
        r.CodIva = m->value(s("CodIva")).toString();
        r.CFP = m->value(s("CFP")).toString();
        r.CFPControp = m->value(s("CFPControp")).toString();
        r.ContoControp = m->value(s("ContoControp")).toString();
        r.Imponibile = ValoreImporto(m->value(s("Imponibile")));
        r.Iva = ValoreImporto(m->value(s("Iva")));
        r.IvaInd = ValoreImporto(m->value(s("IvaInd")));
        r.ImpoDare = ValoreImporto(m->value(s("ImpoDare")));
        r.ImpoAvere = ValoreImporto(m->value(s("ImpoAvere")));
        if (r.TipoRiga == 3)
            f.imponibili.push_back(r);
        else if (r.TipoRiga == 4 && !iva)
            f.iva = r, iva = true;
        else if (r.TipoRiga == 5 && !cliente)
            f.cliente = r, cliente = true;
    }
    m->mClose();
    // Missing rows are signalled through the number rather than by an empty result, so that
    // EseguiGiro can tell an incomplete registration from an invoice that does not exist.
    if (!iva || !cliente)
        f.NumDoc = -1;
    return f;
}

// Writes the entries of one run through the journal's gate; amounts of a year before the euro are converted.
class Registra {
public:
    // Conversion depends on the year of the invoice, not on the year written to: an invoice of
    // 2001 registered in a later year is converted, one of 2002 is taken as it is.
    Registra(ledger::Scrittura& w, int anno, int annoFattura) : w_(w), anno_(anno), lire_(annoFattura < 2002) {}

    Money euro(Money m) const { return lire_ ? ledger::Creamov::LireInEuro(m, 2) : m; }
    qint32 nuovoNumero() { return w_.NuovoNumero(anno_); }

    // Writes one journal row from an invoice row. The caller passes dare and avere already through
    // euro(), while the taxable and VAT amounts are converted here, so converting those beforehand
    // would do it twice. With iva false the VAT code and amounts stay blank, which keeps reversal
    // and payment rows free of VAT data.
    void riga(qint32 numDoc, qint32 posi, const QString& causale, const QString& descrizione, const RigaFattura& r,
              Money dare, Money avere, int tipo = 0, bool iva = false) {
        ledger::Movimento m;
        m.Anno = anno_;
        m.NumDoc = numDoc;
        m.Posi = posi;
        m.Causale = causale;
        m.Descrizione = descrizione;
        m.CFP = r.CFP;
        m.Conto = r.Conto;
        m.ImpoDare = dare;
        m.ImpoAvere = avere;
        m.CFPControp = r.CFPControp;
        m.ContoControp = r.ContoControp;
        m.TIPORIGA = tipo;
        m.CodIva = iva ? r.CodIva : QString();
        m.Imponibile = iva ? euro(r.Imponibile) : Money();
        m.Iva = iva ? euro(r.Iva) : Money();
        m.IvaInd = iva ? euro(r.IvaInd) : Money();
        m.Categoria = s("");
        w_.Scrive(m);
    }

    // Writes the heading of an entry whose rows carry the same numDoc. The defaults describe an
    // entry on no VAT register: blank Riva, protocol 0 and the date of Dt010180 standing for no
    // invoice date. The registration passes all of them, because later searches recognise it by
    // register, invoice number and date.
    void testata(qint32 numDoc, const QDate& dt, const QString& conto, const QString& riva = {}, qint32 nprot = 0,
                 qint32 nFat = 0, const QDate& dtFat = Globale::Dt010180()) {
        ledger::Testata t;
        t.Anno = anno_;
        t.NumDoc = numDoc;
        t.Dt = dt;
        t.Causale = t.Descrizione = t.CfpA = t.ContoA = s("");
        t.Riva = riva;
        t.NProt = nprot;
        t.CFP = ledger::kLatoCliente.toString();
        t.Conto = conto;
        t.DtFat = dtFat;
        t.NFat = nFat;
        t.DtIncasso = Globale::Dt010180();
        t.CREATOINAUTOMATICO = 1;
        w_.Scrive(t);
    }

private:
    ledger::Scrittura& w_;
    int anno_;
    bool lire_;
};

// The invoice number as the descriptions carry it: a blank before a number that is not negative.
QString numeroFattura(qint32 n) {
    // The text is joined directly to what precedes it: 12 gives "FT 12" and -3 gives "FT-3".
    return (n >= 0 ? s(" ") : QString()) + QString::number(n);
}

} // namespace

// Resolves the accounting archive of a company from its ini file. Returns the canonical path, or a
// refusal whose text names what is missing, so a caller must test which of the two it got.
std::variant<Rifiuto, QString> ArchivioContabileDitta(Globale& ge, const QString& ditta) {
    const QString ini = quendal::FileDitta(ge, ditta);
    if (ini.isEmpty())
        return Rifiuto{s("ditta inesistente: ") + ditta};
    const QString dati = QFileInfo(ge.DirIni).path();
    const QString valore = ge.readinifile(s("archivi"), s("contabilita"), ini, {});
    if (valore.isEmpty())
        return Rifiuto{s("nel file ") + ini + s(" manca l'archivio della contabilità")};
    // Found as the company's opening finds it, and held to the opening's rule.
    const platform::CompanyArchives archivi =
        platform::companyArchives(ini, valore, {}, dati + u'/' + QFileInfo(ini).completeBaseName(), dati);
    // canonicalFilePath is empty for a file that does not exist, so this doubles as the existence
    // test. It also resolves links and "..", so the folder test below looks at the real location
    // and not at the spelling in the ini file.
    const QString canonico = QFileInfo(archivi.accounting).canonicalFilePath();
    if (canonico.isEmpty())
        return Rifiuto{s("archivio inesistente: ") + archivi.accounting};
    if (!archivi.ok() || !platform::isInside(canonico, QFileInfo(dati).canonicalFilePath()))
        return Rifiuto{s("l'archivio ") + canonico + s(" non è nella cartella dei dati")};
    return canonico;
}

// Lists this company's archive first, then those of companies with the same VAT number.
// archivioNoto counts on that order when it skips the first element. Companies whose archive
// cannot be resolved are left out without a message.
std::vector<ArchivioNoto> ArchiviNoti(Globale& ge) {
    std::vector<ArchivioNoto> out;
    const QString propria = QFileInfo(ge.Db(s("contabilita"))).canonicalFilePath();
    if (!propria.isEmpty())
        out.push_back({ge.DittaCorrente, propria});
    const QString piva = ge.readinifile(s("config"), s("piva"), ge.dbx, {}).trimmed();
    // With a blank VAT number the search stops here, since otherwise all companies with a blank
    // number would match one another.
    if (piva.isEmpty())
        return out;
    for (const QString& ditta : quendal::Ditte(ge)) {
        const QString ini = quendal::FileDitta(ge, ditta);
        if (QFileInfo(ini).canonicalFilePath() == QFileInfo(ge.dbx).canonicalFilePath() ||
            ge.readinifile(s("config"), s("piva"), ini, {}).trimmed() != piva)
            continue;
        const auto percorso = ArchivioContabileDitta(ge, ditta);
        // A company that shares this company's own archive is not listed, so the same file does
        // not appear a second time as if it were another archive.
        if (const QString* p = std::get_if<QString>(&percorso); p && *p != propria)
            out.push_back({ditta, *p});
    }
    return out;
}

// Checks the inputs before anything is read or locked. An empty result means the move may go on.
// EseguiGiro checks year and register again under the lock, because their state can change between
// the two moments.
quendal::Esito ControllaGiro(Globale& ge, Mdb& db, const DatiGiro& d) {
    // A refusal without text stops the move with nothing to show; a payment lacking its causal or
    // counter-account is treated the same way below.
    if (d.NProt == 0)
        return Rifiuto{};
    if (d.RegistrazionePagamento && (d.Causale.isEmpty() || d.Contropartita.isEmpty()))
        return Rifiuto{};
    // The suspended register itself is refused as a destination whatever the case of the letters,
    // and the chosen code must exist among the registers.
    if (d.Riva.compare(kRegistroSospeso, Qt::CaseInsensitive) == 0 ||
        !ge.Esiste(db, s("RegistriIva"), s("Cod"), d.Riva, false))
        return Rifiuto{s("impostare il registro iva delle fatture in sospensione iva pagate")};
    // Dt010180 stands for an unset date here, so that day and those before it are refused like an
    // invalid date.
    if (!d.Dt.isValid() || d.Dt <= Globale::Dt010180())
        return Rifiuto{s("impostare la data registrazione")};
    return ledger::ControllaDataRegistro(ge, db, d.Riva, d.Dt);
}

// Closes the open due dates of an invoice that correspond to the amount paid and tells whether it
// closed something. A single due date of exactly that amount is preferred; failing that, all the
// open ones together must equal it. Otherwise nothing is changed and the result is false.
bool AggiornaScadenzaPagata(Mdb& scadenzario, const QString& cfp, const QString& conto, qint32 nFat, const QDate& dtFat,
                            Money importo) {
    struct Aperta {
        qint64 numero;
        Money importo;
    };
    std::vector<Aperta> aperte;
    // Stato is compared as text, and closing sets it to '30', so a due date closed once is not
    // picked up again. date() on both sides ignores a time part stored with the invoice date.
    auto rs = scadenzario.OpenRecordSet(s("SELECT Numero, ImportoE FROM Scadenze WHERE Stato < '30' AND CFP = ? AND "
                                          "Conto = ? AND NFat = ? AND date(DtFat) = date(?) ORDER BY Numero"),
                                        {cfp, conto, nFat, dtFat.toString(Qt::ISODate)}, true);
    for (; !rs->Eof(); rs->MoveNext())
        aperte.push_back({rs->value(s("Numero")).toLongLong(), ValoreImporto(rs->value(s("ImportoE")))});
    // The rows are held in memory and the recordset is closed before the updates, which change the
    // very column the query filters on.
    rs->mClose();
    const auto chiude = [&](const Aperta& a) {
        scadenzario.Execute(s("UPDATE Scadenze SET Stato = '30', ImportoPagatoE = ? WHERE Numero = ?"),
                            {QVariant::fromValue(a.importo), a.numero});
    };
    for (const Aperta& a : aperte)
        if (a.importo == importo) {
            chiude(a);
            return true;
        }
    // An invoice paid in instalments: closed only when its open instalments make exactly the amount paid.
    Money totale;
    for (const Aperta& a : aperte)
        totale += a.importo;
    // With open instalments of 100 and 200, a payment of 300 closes both, one of 200 has already
    // closed the second alone, and one of 250 closes none. The size test also matters for an
    // amount of zero: without it, an empty list would total zero and be reported as an update.
    if (aperte.size() < 2 || totale != importo)
        return false;
    for (const Aperta& a : aperte)
        chiude(a);
    return true;
}

namespace {

EsitoGiro eseguiGiro(ledger::Scrittura& w, Mdb& db, Mdb& origine, Mdb& scadenzario, const DatiGiro& d,
                     const Fattura& f);

// Paths are compared in this form throughout, so two spellings of one file count as equal. The
// result is empty when the file does not exist.
QString canonico(const QString& percorso) {
    return QFileInfo(percorso).canonicalFilePath();
}

// The data folder, within which a move records the invoice's archive: a working folder moved elsewhere keeps it.
QString cartellaDati(Globale& ge) {
    return canonico(QFileInfo(ge.DirIni).path());
}

// A move from another company's archive, as this company's commit recorded it.
struct GiroRegistrato {
    int Anno = 0;
    qint32 NumDoc = 0; // the registration here
    QString Ditta, Archivio;
    int AnnoFattura = 0;
    qint32 NumDocFattura = 0;
    qint32 NFat = 0;
    QDate DtFat;
    QString Conto;
    bool Registrata = false; // the registration is still here, on a register, for that invoice
};

// Reads the moves whose mark is still to be confirmed. The subquery compares number, date and
// account of the invoice as well as the registration's own number, so a different entry now
// bearing that number does not pass for the move. Requiring a register leaves out reversals and
// payments, which have none.
std::vector<GiroRegistrato> giriDaMarcare(Mdb& db) {
    std::vector<GiroRegistrato> out;
    auto rs = db.OpenRecordSet(
        s("SELECT g.Anno AS Anno, g.NumDoc AS NumDoc, g.Ditta AS Ditta, g.Archivio AS Archivio, g.AnnoFattura AS "
          "AnnoFattura, g.NumDocFattura AS NumDocFattura, g.NFat AS NFat, g.DtFat AS DtFat, g.Conto AS Conto, "
          "(SELECT COUNT(*) FROM Articoli a WHERE a.Anno = g.Anno AND a.NumDoc = g.NumDoc AND a.NFat = g.NFat AND "
          "date(a.DtFat) = date(g.DtFat) AND a.Conto = g.Conto AND COALESCE(a.Riva, '') <> '') AS Registrata FROM "
          "GiriIva g WHERE g.Marcata = 0 ORDER BY g.Anno, g.NumDoc"),
        {}, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        GiroRegistrato g;
        g.Anno = rs->value(s("Anno")).toInt();
        g.NumDoc = rs->value(s("NumDoc")).toInt();
        g.Ditta = rs->value(s("Ditta")).toString();
        g.Archivio = rs->value(s("Archivio")).toString();
        g.AnnoFattura = rs->value(s("AnnoFattura")).toInt();
        g.NumDocFattura = rs->value(s("NumDocFattura")).toInt();
        g.NFat = rs->value(s("NFat")).toInt();
        g.DtFat = rs->value(s("DtFat")).toDate();
        g.Conto = rs->value(s("Conto")).toString();
        g.Registrata = rs->value(s("Registrata")).toInt() > 0;
        out.push_back(g);
    }
    rs->mClose();
    return out;
}

enum class Marca {
    NonLetta, // the archive's lock was not taken, or the write failed: the row waits for the next run
    Completata,
    GiaPresente, // committed with the move: only the note here was missing
    Diversa,     // the invoice marked by another registration
    Mancante,    // the entry is no longer the invoice
};

// The invoice's mark in its own archive, under that archive's journal lock, in a commit of its own: committed before
// the note here that it is there.
Marca marcaFattura(Globale& ge, Mdb& origine, const GiroRegistrato& g, qint32& altra) {
    // This value stands if the gate never runs the body below, so a lock that was not obtained
    // leaves the row waiting.
    Marca esito = Marca::NonLetta;
    // Looks up the invoice by all its identifying data and classifies its mark. NonLetta as a
    // result here means found and still unmarked, the one case in which the mark has to be
    // written. The number found is left in altra for the message about a conflicting registration.
    const auto legge = [&] {
        auto rs = origine.OpenRecordSet(
            s("SELECT ArticoloGiroIva FROM Articoli WHERE Anno = ? AND NumDoc = ? AND "
              "Riva = ? AND NFat = ? AND date(DtFat) = date(?) AND Conto = ?"),
            {g.AnnoFattura, g.NumDocFattura, kRegistroSospeso, g.NFat, g.DtFat.toString(Qt::ISODate), g.Conto}, true);
        const bool trovata = !rs->Eof();
        altra = trovata ? rs->value(s("ArticoloGiroIva")).toInt() : 0;
        rs->mClose();
        if (!trovata)
            return Marca::Mancante;
        if (altra == g.NumDoc)
            return Marca::GiaPresente;
        return altra != 0 ? Marca::Diversa : Marca::NonLetta;
    };
    // Most rows are of a move whose mark was committed after it: read without the lock.
    if (Marca m = legge(); m != Marca::NonLetta)
        return m;
    // No questions are wired to this run, which has no user dialogue of its own.
    rows::Interlocutore nessuno;
    ledger::Scrittura::Esegue(ge, origine, nessuno, [&](ledger::Scrittura& w) -> quendal::Esito {
        // Read again now that the lock is held: another workstation may have marked the invoice
        // since the first reading, and its mark must not be overwritten. The empty refusal leaves
        // the gate without writing, while esito carries the reason out.
        esito = legge();
        if (esito != Marca::NonLetta)
            return Rifiuto{};
        // The mark changes no balance of the invoice's year.
        w.AccettaAnno(g.AnnoFattura);
        w.Aggiorna(g.AnnoFattura, g.NumDocFattura, {{"ArticoloGiroIva", g.NumDoc}});
        esito = Marca::Completata;
        return {};
    });
    return esito;
}

QString fatturaDi(const GiroRegistrato& g) {
    return s("La fattura in sospensione iva n. ") + QString::number(g.NFat) + s(" del ") +
           g.DtFat.toString(s("dd/MM/yyyy")) + s(" della ditta ") + g.Ditta;
}

QString registrazioneDi(const GiroRegistrato& g) {
    return s("la registrazione n. ") + QString::number(g.NumDoc) + s(" del ") + QString::number(g.Anno);
}

// The archive a row names, when it is one of the installation's known archives of other companies: only those are
// written to, whatever a row says.
QString archivioNoto(Globale& ge, const QString& relativo) {
    // The row holds a path relative to the data folder. Resolving it first means that one
    // containing ".." is compared by where it really leads.
    const QString percorso = canonico(cartellaDati(ge) + u'/' + relativo);
    if (percorso.isEmpty())
        return {};
    const std::vector<ArchivioNoto> noti = ArchiviNoti(ge);
    for (size_t i = 1; i < noti.size(); ++i)
        if (noti[i].Percorso == percorso)
            return percorso;
    return {};
}

// The company of a known archive, by its path; the archive's folder name for one that is not.
QString dittaDi(Globale& ge, const QString& percorso) {
    for (const ArchivioNoto& a : ArchiviNoti(ge))
        if (a.Percorso == percorso)
            return a.Ditta;
    return QFileInfo(QFileInfo(percorso).path()).fileName();
}

// A move of this invoice recorded here, from whichever archive path: the registration still on its register.
quendal::Esito giroRegistrato(Mdb& db, int annoFattura, const Fattura& f) {
    auto rs = db.OpenRecordSet(s("SELECT a.Anno AS Anno, a.NumDoc AS NumDoc, a.Riva AS Riva, a.NProt AS NProt FROM "
                                 "GiriIva g JOIN Articoli a ON a.Anno = g.Anno AND a.NumDoc = g.NumDoc AND a.NFat = "
                                 "g.NFat AND date(a.DtFat) = date(g.DtFat) AND a.Conto = g.Conto AND COALESCE(a.Riva, "
                                 "'') <> '' WHERE g.AnnoFattura = ? AND g.NumDocFattura = ? AND g.NFat = ? AND "
                                 "date(g.DtFat) = date(?) AND g.Conto = ? ORDER BY a.Anno, a.NumDoc"),
                               {annoFattura, f.NumDoc, f.NFat, f.DtFat.toString(Qt::ISODate), f.Conto}, true);
    if (rs->Eof()) {
        rs->mClose();
        return {};
    }
    const QString testo = s("La fattura n. ") + QString::number(f.NFat) + s(" del ") +
                          f.DtFat.toString(s("dd/MM/yyyy")) + s(" è già stata girocontata sul registro iva ") +
                          rs->value(s("Riva")).toString() + s(" con la registrazione n. ") +
                          rs->value(s("NumDoc")).toString() + s(" del ") + rs->value(s("Anno")).toString() +
                          s(" (protocollo ") + rs->value(s("NProt")).toString() + s("): giro non eseguito.");
    rs->mClose();
    return Rifiuto{testo};
}

// The move recorded with this company's commit, its mark there still to be noted.
void registraGiro(Globale& ge, Mdb& db, const QString& archivio, int annoFattura, const Fattura& f,
                  qint32 registrazione) {
    // Runs inside the transaction of the move, so row and registration are committed together or
    // not at all. Marcata starts at 0, which makes giriDaMarcare return the row until the mark in
    // the other archive has been checked.
    db.Execute(s("INSERT INTO GiriIva (Anno, NumDoc, Ditta, Archivio, AnnoFattura, NumDocFattura, NFat, DtFat, "
                 "Conto, Marcata) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
               {ge.Anno, registrazione, dittaDi(ge, archivio), QDir(cartellaDati(ge)).relativeFilePath(archivio),
                annoFattura, f.NumDoc, f.NFat, f.DtFat, f.Conto});
}

} // namespace

// Brings the invoices' archives into line with the moves recorded here and returns the messages to
// show. Given origine, it handles only the rows of that archive through the connection received;
// without it, it opens each known archive as needed. It can be repeated at will, since a mark
// already present is merely noted.
QStringList CompletaGiri(Globale& ge, Mdb& db, Mdb* origine) {
    QStringList detti;
    const std::vector<GiroRegistrato> giri = giriDaMarcare(db);
    if (giri.empty())
        return detti;
    const QString propria = canonico(db.NomeDatabase());
    const QString data = origine ? canonico(origine->NomeDatabase()) : QString();
    std::map<QString, std::unique_ptr<Mdb>> aperti; // the company's opening opens each archive once
    for (const GiroRegistrato& g : giri) {
        if (!g.Registrata) {
            // The move was deleted here since: its invoice stays as it is there.
            db.Execute(s("DELETE FROM GiriIva WHERE Anno = ? AND NumDoc = ?"), {g.Anno, g.NumDoc});
            continue;
        }
        const QString percorso = archivioNoto(ge, g.Archivio);
        // Rows passed over here keep Marcata at 0 and are tried again at a later run: the archive
        // is unknown or not present, is this company's own, or is not the one the caller has open.
        if (percorso.isEmpty() || percorso == propria || (origine && percorso != data))
            continue;
        Mdb* x = origine;
        if (!x) {
            // A failed opening is stored as nullptr, so further rows of the same archive find the
            // key and do not try to open it again.
            if (!aperti.count(percorso))
                try {
                    aperti[percorso] = ge.E().OpenDatabase(percorso, &ge);
                } catch (const corvasto::DbError&) {
                    aperti[percorso] = nullptr; // the triage has said why, once: its rows wait for another opening
                }
            x = aperti[percorso].get();
            if (!x)
                continue;
        }
        qint32 altra = 0;
        const Marca m = marcaFattura(ge, *x, g, altra);
        if (m == Marca::NonLetta)
            continue;
        // Three outcomes produce a message. GiaPresente produces none, because it is what a move
        // that went through normally leaves behind.
        if (m == Marca::Completata)
            detti << fatturaDi(g) + s(" era stata girocontata con ") + registrazioneDi(g) +
                         s(", ma il programma si è chiuso prima di segnarla come girocontata nel suo archivio: ora è "
                           "segnata.");
        else if (m == Marca::Diversa)
            detti << fatturaDi(g) + s(", girocontata con ") + registrazioneDi(g) +
                         s(", risulta girocontata nel suo archivio con la registrazione n. ") + QString::number(altra) +
                         s(": controllare le due registrazioni.");
        else if (m == Marca::Mancante)
            detti << fatturaDi(g) + s(", girocontata con ") + registrazioneDi(g) +
                         s(", non si trova più nel suo archivio: controllare la registrazione.");
        // Comes after the mark's own commit. If the program stops between the two, the next run
        // finds the mark, gets GiaPresente and arrives here again; in the reverse order a lost
        // mark would never be looked for. Conflicting and missing invoices are noted too, so their
        // message is given once.
        db.Execute(s("UPDATE GiriIva SET Marcata = 1 WHERE Anno = ? AND NumDoc = ?"), {g.Anno, g.NumDoc});
    }
    // Closes just the archives opened in this function; origine stays open because it belongs to
    // the caller.
    for (auto& [_, aperto] : aperti)
        if (aperto)
            aperto->mClose();
    return detti;
}

// Performs the whole move and returns its numbers and messages, or a refusal. The order matters:
// inputs are checked, pending marks of the archive are completed, the invoice is read, and then
// everything is tested again and written inside the gate. Database errors are passed on, except
// where the move is known to be committed here.
std::variant<Rifiuto, EsitoGiro> EseguiGiro(Globale& ge, Mdb& db, Mdb& origine, Mdb& scadenzario, const DatiGiro& d,
                                            const std::function<void()>& primaDelCommit,
                                            const std::function<bool(const QString&)>& chiede) {
    if (quendal::Esito e = ControllaGiro(ge, db, d))
        return *e;
    const QString archivio = canonico(origine.NomeDatabase());
    // A row in GiriIva is needed just for an invoice kept elsewhere; within one archive, the mark
    // and the registration are part of the same file.
    const bool altrove = archivio != canonico(db.NomeDatabase());
    // A move of this archive cut off before its mark there is completed first: its invoice is then marked.
    QStringList detti = altrove ? CompletaGiri(ge, db, &origine) : QStringList();
    // Puts the messages about earlier moves before the refusal. Those moves were completed even
    // though this one is not, and the user would otherwise never read of it. Trimming removes the
    // blank lines left by a refusal without text.
    const auto rifiuto = [&](Rifiuto r) {
        if (!detti.isEmpty())
            r.messaggio = (detti + QStringList(r.messaggio)).join(s("\n\n")).trimmed();
        return r;
    };
    // Read before the lock, and again at each run after a question, when nothing was held.
    std::optional<Fattura> letta;
    // Tells the first run of the body from a repeated one: the first uses the invoice already
    // read, later ones read it again because it may have changed while a question was open.
    bool primo = true;
    const auto legge = [&]() -> quendal::Esito {
        letta = leggeFattura(origine, d.AnnoFattura, d.NProt);
        if (!letta)
            return Rifiuto{s("NON ESISTE L'ARTICOLO")};
        if (letta->NumDoc < 0)
            return Rifiuto{s("la registrazione della fattura non ha la riga dell'iva o quella del cliente: giro non "
                             "eseguito")};
        return {};
    };
    if (quendal::Esito e = legge())
        return rifiuto(*e);
    rows::Interlocutore chi;
    chi.chiede = chiede;
    std::optional<EsitoGiro> fatto;
    // fatto is filled before the commit, so by itself it does not prove that the move was saved.
    // Finding its row in GiriIva does, because that row belongs to the same transaction.
    const auto registrato = [&] {
        return fatto && ge.Esiste(db, s("GiriIva"), s("Anno"), ge.Anno, false, s("NumDoc"), fatto->Registrazione);
    };
    quendal::Esito esito;
    try {
        esito = ledger::Scrittura::Esegue(ge, db, chi, [&](ledger::Scrittura& w) -> quendal::Esito {
            if (!std::exchange(primo, false))
                if (quendal::Esito e = legge())
                    return e;
            const Fattura& f = *letta;
            // Another workstation may have moved it since it was read: the numbering lock orders the two runs.
            if (ge.UltimoValore(origine, s("Articoli"), s("ArticoloGiroIva"), s("Anno"), d.AnnoFattura, s("NumDoc"),
                                f.NumDoc)
                    .toInt() != 0)
                return Rifiuto{s("NON ESISTE L'ARTICOLO")};
            // Read under the lock that the closing runs and the final VAT prints hold: one run on another workstation
            // is either seen here or waits for this one.
            if (quendal::Esito e = w.ControllaAnno(ge.Anno))
                return e;
            if (quendal::Esito e = w.ControllaRegistro(d.Riva, d.Dt))
                return e;
            if (altrove)
                if (quendal::Esito e = giroRegistrato(db, d.AnnoFattura, f))
                    return e;
            // Assigned inside the body, so a repeated run replaces the outcome of the one before
            // and its numbers are not the ones reported.
            fatto = eseguiGiro(w, db, origine, scadenzario, d, f);
            if (altrove)
                registraGiro(ge, db, archivio, d.AnnoFattura, f, fatto->Registrazione);
            if (primaDelCommit)
                primaDelCommit();
            return {};
        });
    } catch (const corvasto::DbError&) {
        // This company's commit went through and the other archive's did not: the move is done, and its mark is
        // completed below from what was recorded.
        if (!altrove || !registrato())
            throw;
    }
    // After a tolerated commit error esito is still empty and fatto is filled, so control goes on
    // to complete the mark. A refusal, or a run that produced no outcome, ends here.
    if (esito || !fatto)
        return rifiuto(esito ? *esito : Rifiuto{});
    if (altrove) {
        // The mark is noted here once it is there; a mark the other archive's commit lost is completed now.
        try {
            detti << CompletaGiri(ge, db, &origine);
        } catch (const corvasto::DbError&) {
            // Shown by the triage: the move stands, and its record waits for the next run from that archive.
        }
        // Messages about earlier moves come first, followed by those of this one, such as a due
        // date that was not found.
        fatto->Avvisi = detti + fatto->Avvisi;
    }
    return *fatto;
}

namespace {

// The gate's transaction is the engine's: it also covers the invoice's archive and the due dates.
EsitoGiro eseguiGiro(ledger::Scrittura& w, Mdb& db, Mdb& origine, Mdb& scadenzario, const DatiGiro& d,
                     const Fattura& f) {
    Globale& ge = w.ge();
    // The entries go into the current year, while the invoice's year decides on conversion.
    Registra r(w, ge.Anno, d.AnnoFattura);
    EsitoGiro esito;
    const QString nFat = numeroFattura(f.NFat);
    // Pointers into f, in the order taxable rows, VAT, customer. The registration recognises the
    // VAT row by its address, so these must remain pointers to the originals and not copies.
    std::vector<const RigaFattura*> righe;
    for (const RigaFattura& x : f.imponibili)
        righe.push_back(&x);
    righe.push_back(&f.iva);
    righe.push_back(&f.cliente);

    // A: the invoice's rows reversed, each amount negative on its own side.
    esito.Storno = r.nuovoNumero();
    // Positions grow by 100 and the count is carried on into the payment: with two taxable rows
    // the reversal takes 100 to 400 and the payment 500 and 600.
    qint32 posi = 0;
    // A customer row with 122 in dare is reversed as -122 in dare, not as 122 in avere. This
    // lowers the totals of the side it was booked on instead of raising the other.
    const QString storno = s("storno FT") + nFat + s("(iva sosp.)");
    for (const RigaFattura* x : righe)
        r.riga(esito.Storno, posi += 100, s("ST"), storno, *x, -r.euro(x->ImpoDare), -r.euro(x->ImpoAvere));
    r.testata(esito.Storno, d.Dt, f.Conto);
    esito.Righe << s("Registraz.Storno : Articolo n. ") + QString::number(esito.Storno) + s(" EFFETTUATA");

    // B: the same invoice on the receiving register, its VAT on that register's account.
    esito.Registrazione = r.nuovoNumero();
    // The protocol continues the series of the receiving register in the current year: after 41
    // comes 42. Reading it under the journal lock keeps two runs from taking the same number.
    esito.NProt = ge.UltimoValore(db, s("Articoli"), s("NProt"), s("Riva"), d.Riva, s("Anno"), ge.Anno).toInt() + 1;
    const QString contoIva = ge.RicTabN(db, s("RegistriIva"), s("Cod"), d.Riva, s("Conto")).toString();
    const QString registrazione = s("FT") + nFat + u'/' + f.DtFat.toString(s("dd/MM/yyyy")) + s(" pagata");
    for (const RigaFattura* x : righe) {
        // A copy, because the VAT account is replaced for this entry while f must stay as read for
        // the steps that follow.
        RigaFattura b = *x;
        if (x == &f.iva)
            b.Conto = contoIva;
        // Row kinds 3, 4 and 5 become 1, 2 and 3 in front of the register code, so for register
        // "7" the causals are "17", "27" and "37".
        const QString causale = QString::number(x->TipoRiga - 2) + d.Riva;
        // Unlike the reversal, these rows keep their original position and kind and carry the VAT
        // data. The comparison print depends on that, since it adds up rows of kind 3 and takes
        // the description from kind 5.
        r.riga(esito.Registrazione, x->Posi, causale, registrazione, b, r.euro(x->ImpoDare), r.euro(x->ImpoAvere),
               x->TipoRiga, true);
    }
    r.testata(esito.Registrazione, d.Dt, f.Conto, d.Riva, esito.NProt, f.NFat, f.DtFat);
    // The mark changes no balance of the invoice's year: no closed-year question for it.
    w.AccettaAnno(d.AnnoFattura);
    // Stores the registration's number on the original entry. From then on leggeFattura no longer
    // finds the invoice, and the test at the start of the body refuses it.
    w.Aggiorna(origine, d.AnnoFattura, f.NumDoc, {{"ArticoloGiroIva", esito.Registrazione}});
    esito.Righe << s("Registraz.IVA : N.Prot.") + QString::number(esito.NProt) + s(" - Articolo ") +
                       QString::number(esito.Registrazione) + s(" EFFETTUATA");
    // C: the payment from the customer to the counter-account, then the invoice's due date closed.
    if (d.RegistrazionePagamento) {
        esito.Pagamento = r.nuovoNumero();
        const QString pagamento = s("pagam.FT") + nFat + s("(iva sosp.)");
        const RigaFattura& c = f.cliente;
        // The same amount goes to the counter-account in dare and to the customer in avere, so the
        // payment balances. It comes from the customer row's dare, already converted.
        const Money totale = r.euro(c.ImpoDare);
        RigaFattura contro;
        contro.CFP = ledger::kLatoConto.toString();
        contro.Conto = d.Contropartita;
        contro.CFPControp = c.CFP;
        contro.ContoControp = c.Conto;
        RigaFattura cliente;
        cliente.CFP = c.CFP;
        cliente.Conto = c.Conto;
        cliente.CFPControp = s("P");
        cliente.ContoControp = d.Contropartita;
        r.riga(esito.Pagamento, posi += 100, d.Causale, pagamento, contro, totale, Money());
        r.riga(esito.Pagamento, posi += 100, d.Causale, pagamento, cliente, Money(), totale);
        r.testata(esito.Pagamento, d.Dt, f.Conto);
        esito.Righe << s("Registraz.Pagamento : Articolo n. ") + QString::number(esito.Pagamento) + s(" EFFETTUATA");
        // Due dates hold the invoice's own number and date, and euro amounts.
        esito.ScadenzaAggiornata =
            AggiornaScadenzaPagata(scadenzario, c.CFP, c.Conto, f.NFat, f.DtFat, r.euro(c.ImpoDare + c.ImpoAvere));
        // A due date that cannot be matched gives a warning, not a refusal: the accounting entries
        // stand and the schedule is left as it was.
        if (!esito.ScadenzaAggiornata)
            esito.Avvisi << s("ATTENZIONE : non esiste la scadenza su scadenzario, potrebbe non essere stata creata "
                              "o essere stata variata o già pagata");
        esito.Righe << (esito.ScadenzaAggiornata ? s("Scadenzario : aggiornato") : s("Scadenzario : NON aggiornato"));
    }
    return esito;
}

} // namespace

namespace {

// The taxable amount of an entry, and the description of its party row.
Money imponibileArticolo(Mdb& db, int anno, qint32 numDoc, QString& descrizione,
                         const std::function<void(const QString&)>& avvisa) {
    descrizione.clear();
    Money totale;
    auto rs = db.OpenRecordSet(s("SELECT TIPORIGA, Imponibile, Descrizione FROM Movimenti WHERE Anno = ? AND "
                                 "NumDoc = ? ORDER BY Posi"),
                               {anno, numDoc}, true);
    if (rs->Eof())
        avvisa(s("manca movimento relativo all'articolo ") + QString::number(numDoc));
    for (; !rs->Eof(); rs->MoveNext()) {
        const int tipo = rs->value(s("TIPORIGA")).toInt();
        if (tipo == 5)
            descrizione = rs->value(s("Descrizione")).toString();
        else if (tipo == 3)
            totale += ValoreImporto(rs->value(s("Imponibile")));
    }
    rs->mClose();
    return totale;
}

// Dates up to Dt010180 count as unset and print as blank, as do invalid ones.
QString data(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() && d > Globale::Dt010180() ? d.toString(s("dd/MM/yy")) : QString();
}

} // namespace

// Prints two sections: the invoices of register 6 split by whether register 7 holds them in the
// same year, then those of register 7 split by invoice year. With dettaglio each invoice gets a
// line; without it just the totals are printed, along with any differences in taxable amount.
void StampaConfronto(Globale& ge, Mdb& db, Mpu& st, bool dettaglio, const std::function<void(const QString&)>& avvisa) {
    const int y = ge.Anno;
    const QString anno = QString::number(y);
    const QString intestazione = s("n.fatt. data fatt. imponibile  data pag. n.prot.registro 7");
    const QString figura = s("######, $$$$$$$$ #.###.###,### $$$$$$$$       ######, $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$");
    st.LpFont(17, QString(), false, false, false, 0);
    st.Apri(0, 0);
    st.MPUVP(s("----- fatture del registro iva 6 confrontate con registro iva 7 --------"));
    if (dettaglio)
        st.MPUVP(intestazione);

    struct Pagata {
        qint32 numDoc, nProt, nFat;
        QDate dtFat;
        QVariant dt;
    };
    // Loaded once and searched in memory for each invoice of register 6. It holds the current year
    // alone, so an invoice paid in a later year is counted among the unpaid ones of this print.
    std::vector<Pagata> registro7;
    auto r7 = db.OpenRecordSet(s("SELECT NumDoc, NProt, NFat, DtFat, Dt FROM Articoli WHERE Anno = ? AND Riva = ? "
                                 "ORDER BY NFat, NumDoc"),
                               {y, kRegistroPagate}, true);
    for (; !r7->Eof(); r7->MoveNext())
        registro7.push_back({r7->value(s("NumDoc")).toInt(), r7->value(s("NProt")).toInt(),
                             r7->value(s("NFat")).toInt(), r7->value(s("DtFat")).toDate(), r7->value(s("Dt"))});
    r7->mClose();

    Money t1, t2, t3, t4;
    QString descrizione;
    auto r6 = db.OpenRecordSet(s("SELECT NumDoc, NFat, DtFat FROM Articoli WHERE Anno = ? AND Riva = ? ORDER BY "
                                 "NumDoc"),
                               {y, kRegistroSospeso}, true);
    for (; !r6->Eof(); r6->MoveNext()) {
        const qint32 nFat = r6->value(s("NFat")).toInt();
        const QDate dtFat = r6->value(s("DtFat")).toDate();
        const Money i6 = imponibileArticolo(db, y, r6->value(s("NumDoc")).toInt(), descrizione, avvisa);
        // An invoice is recognised by number and date together, since numbers can recur from one
        // year to the next. If register 7 has it twice, the one with the lower NumDoc is used.
        const auto trovata = std::find_if(registro7.begin(), registro7.end(),
                                          [&](const Pagata& p) { return p.nFat == nFat && p.dtFat == dtFat; });
        const bool pagata = trovata != registro7.end();
        if (!pagata) {
            t1 += i6;
        } else {
            // This call overwrites descrizione, so a paid invoice is printed with the description
            // of its registration on register 7.
            const Money i7 = imponibileArticolo(db, y, trovata->numDoc, descrizione, avvisa);
            // A difference is both shown and printed, even without dettaglio, and does not stop
            // the run. The total takes the amount of register 6: with 100 there and 90 on register
            // 7, t2 grows by 100.
            if (i6 != i7) {
                avvisa(i6.toItalian() + u'\n' + i7.toItalian() + s("\nIMPONIBILE DIVERSO"));
                st.MPUVP(i6.toItalian() + u' ' + i7.toItalian() + s(" IMPONIBILE DIVERSO"));
            }
            t2 += i6;
        }
        // The totals are already updated at this point, so leaving out the detail lines does not
        // alter them.
        if (!dettaglio)
            continue;
        // Values are set by field number and then placed in the picture given to MPUVP, so the
        // numbers must follow the order of the fields in that picture.
        st.ValoreCampo(1, nFat);
        st.ValoreCampo(2, data(dtFat));
        st.ValoreCampo(3, importo(i6));
        if (pagata) {
            st.ValoreCampo(4, data(trovata->dt));
            st.ValoreCampo(5, trovata->nProt);
            st.ValoreCampo(6, descrizione);
            st.MPUVP(figura);
        } else {
            // Not paid yet: payment date and protocol left blank, which a number field would print as 0.
            st.ValoreCampo(4, QString());
            // The replacement below takes the protocol field out of the picture, which makes the
            // description field 5 instead of 6. Its search text needs ten dollar signs after the
            // comma, so it skips the invoice number at the start, which is followed by just eight.
            st.ValoreCampo(5, descrizione);
            st.MPUVP(QString(figura).replace(s("######, $$$$$$$$$$"), s("        $$$$$$$$$$")));
        }
    }
    r6->mClose();
    st.ValoreCampo(1, importo(t1));
    st.MPUVP(s("FATTURE IN SOSPENSIONE IVA EMESSE NELL'ANNO ") + anno +
             s(" MA CON IVA ESIGIBILE IN ANNI SUCCESSIVI ##.###.###,### "));
    st.ValoreCampo(1, importo(t2));
    st.MPUVP(s("FATTURE IN SOSPENSIONE IVA EMESSE ED INCASSATE NELL'ANNO ") + anno +
             s("                            ##.###.###,### "));
    if (dettaglio) {
        st.NewPage();
    } else {
        st.MPUVP(QString());
        st.MPUVP(QString());
    }
    st.MPUVP(s("================= fatture del registro iva 7 ================="));
    if (dettaglio)
        st.MPUVP(intestazione);
    // Read again rather than taken from registro7, because this section follows protocol order
    // while that list is sorted by invoice number.
    auto p7 = db.OpenRecordSet(s("SELECT NumDoc, NProt, NFat, DtFat, Dt FROM Articoli WHERE Anno = ? AND Riva = ? "
                                 "ORDER BY NProt"),
                               {y, kRegistroPagate}, true);
    for (; !p7->Eof(); p7->MoveNext()) {
        const Money i7 = imponibileArticolo(db, y, p7->value(s("NumDoc")).toInt(), descrizione, avvisa);
        // Compares the year of the invoice with the year printed: for 2024, an invoice dated 2023
        // goes to t3 and one dated 2024 to t4. An invalid date has year 0 and so falls among the
        // earlier years.
        const bool precedente = p7->value(s("DtFat")).toDate().year() < y;
        (precedente ? t3 : t4) += i7;
        st.ValoreCampo(1, p7->value(s("NFat")).toInt());
        st.ValoreCampo(2, data(p7->value(s("DtFat"))));
        st.ValoreCampo(3, importo(i7));
        st.ValoreCampo(4, data(p7->value(s("Dt"))));
        st.ValoreCampo(5, p7->value(s("NProt")).toInt());
        st.ValoreCampo(6, descrizione);
        if (dettaglio)
            st.MPUVP(figura + (precedente ? s(" anni precedenti") : s(" anno")));
    }
    p7->mClose();
    // Both totals reuse field 1, overwriting what the last invoice left there, so each value must
    // be set immediately before its own line is printed.
    st.ValoreCampo(1, importo(t3));
    st.MPUVP(s("FATTURE IN SOSPENSIONE EMESSE PRIMA DELL'ANNO ") + anno + s(" MA INCASSATE NEL ") + anno +
             s(" ###.###.###,### "));
    st.ValoreCampo(1, importo(t4));
    st.MPUVP(s("FATTURE IN SOSPENSIONE EMESSE ED INCASSATE NELL'ANNO ") + anno + s("                ###.###.###,### "));
    st.EndDoc();
}

} // namespace vatregisters
