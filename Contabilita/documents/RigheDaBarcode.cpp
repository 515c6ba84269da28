// Rows from the keyboard barcode reader and from a portable terminal's file, through the document model.
#include "Contabilita/documents/RigheDaBarcode.h"

#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/Lotti.h"
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/TextCodec.h"

#include <QLocale>
#include <algorithm>

namespace documents {

namespace {

// Reading and saving the settings both name this section, so a change made to it in one place only
// would lose the saved values.
const QString kConfig = QStringLiteral("config");

// Upper-cased here, so the comparisons in ScaricaPerLotti and CaricaPerLotti do not depend on how
// the document stores it.
QString cs(const Documento& doc) {
    return doc.campo(QStringLiteral("CS")).toString().toUpper();
}

void avvisa(const Documento& doc, const QString& testo) {
    if (doc.interlocutore().avvisa && !testo.isEmpty())
        doc.interlocutore().avvisa(testo);
}

// With no callback set the answer counts as no, so lottiRiga turns down a lot already loaded when
// there is nobody to ask.
bool chiede(const Documento& doc, const QString& domanda) {
    return doc.interlocutore().chiede && doc.interlocutore().chiede(domanda);
}

// The lots of a row read, in the order the keyboard reader takes them: the unload check, then the load's lot. False:
// the row is not to be written (the user was told or said no).
bool lottiRiga(Documento& doc, bool scarLotti, bool carLotti, const QString& lotto, const QString& parola) {
    // The row must already be open, with its product and quantity set, because the checks below
    // read both from it.
    RigaDocumento& r = doc.rigaAperta();
    if (scarLotti) {
        if (quendal::Esito e = ControllaLottoScarico(doc, r.CodiceRiga, lotto, r.Quantita, parola)) {
            avvisa(doc, e->messaggio);
            return false;
        }
    }
    // The lot goes onto the row before the question is asked. After a no it is still there, and
    // the caller has to close the row. An empty lot skips the search and raises no question.
    if (carLotti) {
        r.Lotto = lotto;
        if (!lotto.isEmpty() && LottoGiaCaricato(doc, r.CodiceRiga, lotto) &&
            !chiede(doc, QStringLiteral("prodotto ") + r.CodiceRiga + QStringLiteral("\r\nLotto ") + lotto +
                             QStringLiteral(" già caricato\nproseguo ugualmente")))
            return false;
    }
    return true;
}

} // namespace

// An empty CS means no unloading; any other value except kCarico counts as an unload.
bool ScaricaPerLotti(const Documento& doc) {
    const QString c = cs(doc);
    return !c.isEmpty() && c != ledger::kCarico;
}

// A load document of the opening stock type answers false here and in ScaricaPerLotti too, so its
// rows go through neither lot check.
bool CaricaPerLotti(const Documento& doc) {
    return cs(doc) == ledger::kCarico && doc.tipo().Cod.compare(ledger::kEsistenzeIniziali, Qt::CaseInsensitive) != 0;
}

ImpostazioniBarcode ImpostazioniBarcode::leggi(Globale& ge) {
    const auto leggi = [&ge](const char* chiave) { return ge.readinifile(kConfig, QLatin1String(chiave), ge.dbx); };
    ImpostazioniBarcode imp;
    // Only the exact text BARCODE selects the barcode column; anything else, an empty setting
    // included, searches by product code.
    imp.perBarcode = leggi("CampoBarcode") == u"BARCODE";
    imp.righeConLotti = paymentterms::NumeroIniziale(leggi("RigaDaBarcodeLotti")) != 0;
    imp.scaricoLotti = paymentterms::NumeroIniziale(leggi("ScaricoDaFileBarCodeLotti")) != 0;
    imp.cartella = leggi("FileBarCodeCartella");
    imp.separatore = leggi("FileBarCodeSeparatore");
    // With an empty separator CampoRiga would find a match at position 0 and return every field
    // empty.
    if (imp.separatore.isEmpty())
        imp.separatore = QStringLiteral(";");
    imp.file = leggi("FileBarcode");
    imp.parola = ParolaLotto(ge);
    return imp;
}

// Changes the caller's settings too: the folder gains a final slash, so "C:/dati" becomes
// "C:/dati/", while an empty folder or one already ending in either kind of slash stays as it is.
bool SalvaImpostazioniFile(Globale& ge, ImpostazioniBarcode& imp, bool proponiFile) {
    if (!imp.cartella.isEmpty() && !imp.cartella.endsWith(QLatin1Char('/')) &&
        !imp.cartella.endsWith(QLatin1Char('\\')))
        imp.cartella += QLatin1Char('/');
    const auto scrive = [&ge](const char* chiave, const QString& valore) {
        return ge.WritePrivateProfileStringx(kConfig, QLatin1String(chiave), valore, ge.dbx);
    };
    bool ok = scrive("FileBarCodeCartella", imp.cartella);
    // The write stands to the left of && so that it is still attempted after an earlier failure;
    // the result is true only if all the writes succeeded.
    ok = scrive("FileBarCodeSeparatore", imp.separatore) && ok;
    // When the file is not to be proposed again, an empty name overwrites the one stored before.
    ok = scrive("FileBarcode", proponiFile ? imp.file : QString()) && ok;
    ok = scrive("CampoBarcode", imp.perBarcode ? QStringLiteral("BARCODE") : QStringLiteral("COD")) && ok;
    ok = scrive("ScaricoDaFileBarCodeLotti", imp.scaricoLotti ? QStringLiteral("1") : QStringLiteral("0")) && ok;
    return ok;
}

// Returns the code as the archive spells it, or an empty string if nothing matches. If several
// products share a barcode, the one with the lowest rowid wins. Only the column name is put into
// the SQL text, chosen from two fixed words; the text read is bound as a parameter.
QString ProdottoLetto(Mdb& db, bool perBarcode, const QString& letto) {
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT Cod FROM CodiciRiga WHERE %1 = ? ORDER BY rowid LIMIT 1")
                                   .arg(perBarcode ? QStringLiteral("Barcode") : QStringLiteral("Cod")),
                               {letto}, true);
    const QString cod = rs->Eof() ? QString() : rs->value(QStringLiteral("Cod")).toString();
    rs->mClose();
    return cod;
}

bool LottoGiaCaricato(const Documento& doc, const QString& prodotto, const QString& lotto) {
    const auto stesso = [](const QString& a, const QString& b) {
        return items::ChiaveCodice(a) == items::ChiaveCodice(b);
    };
    // The rows in memory come first, as they may not be stored yet; a match here saves the query.
    if (std::any_of(doc.righe().begin(), doc.righe().end(),
                    [&](const RigaDocumento& w) { return stesso(w.Lotto, lotto) && stesso(w.CodiceRiga, prodotto); }))
        return true;
    QString sql = QStringLiteral("SELECT 1 FROM FattureCli_r WHERE Lotto = ? AND CodiceRiga = ?");
    QVariantList p{lotto, prodotto};
    // A document already stored leaves its own stored rows out of the search, since its current
    // rows were examined above. Otherwise a lot removed from the document but not yet saved would
    // still count as loaded. Number 0 means there is nothing to leave out.
    if (doc.numeroMemorizzato() != 0) {
        sql += QStringLiteral(" AND NOT (TipoDoc = ? AND NumDoc = ? AND Anno = ?)");
        p << doc.tipo().Cod << doc.numeroMemorizzato() << doc.ge().Anno;
    }
    auto rs = doc.db().OpenRecordSet(sql + QStringLiteral(" LIMIT 1"), p, true);
    const bool c = !rs->Eof();
    rs->mClose();
    return c;
}

// ---- the keyboard reader

Lettura LeggeBarcode(Documento& doc, const ImpostazioniBarcode& imp, const QString& letto, Money quantita,
                     const QString& lotto) {
    Lettura l;
    l.letto = letto.trimmed().toUpper();
    if (l.letto.isEmpty())
        return l;
    const QString codice = ProdottoLetto(doc.db(), imp.perBarcode, l.letto);
    if (codice.isEmpty()) {
        l.esito = Lettura::NonEsiste;
        l.descrizione = l.letto + QStringLiteral("\r\nnon esiste");
        return l;
    }
    // Looked up with the product code found, not the text read, so a scanned barcode also shows
    // its product's description.
    l.descrizione = l.letto + QStringLiteral("\r\n") +
                    doc.ge()
                        .RicTabN(doc.db(), QStringLiteral("CodiciRiga"), QStringLiteral("Cod"), codice,
                                 QStringLiteral("Descrizione"))
                        .toString();
    doc.nuovaRiga(true);
    // A barcode has to be turned into its product code; in the other mode the text read is passed
    // on, trimmed and in capitals.
    doc.impostaProdotto(imp.perBarcode ? codice : l.letto);
    doc.rigaAperta().Quantita = quantita;
    // The lot setting governs both checks here, whereas ImportaRigheFile uses a different one, and
    // for unloads only.
    if (imp.righeConLotti && !lottiRiga(doc, ScaricaPerLotti(doc), CaricaPerLotti(doc), lotto, imp.parola)) {
        doc.chiudeRiga();
        l.esito = Lettura::Rifiutata;
        return l;
    }
    if (quendal::Esito e = doc.confermaRiga(true)) {
        avvisa(doc, e->messaggio);
        doc.chiudeRiga();
        l.esito = Lettura::RigaErrata;
        return l;
    }
    l.esito = Lettura::Scritta;
    return l;
}

// ---- the terminal file

QString TestoCitato(const QString& testo, int massimo) {
    QString out;
    for (const QChar c : testo) {
        // The limit is tested on the output before each character, so an escape may run past it:
        // with a limit of 10 and 9 characters written, a tab brings the text to 11. Text that ends
        // exactly at the limit gets no ellipsis.
        if (out.size() >= massimo)
            return out + QChar(0x2026);
        const char16_t u = c.unicode();
        if (u == u'\t')
            out += QStringLiteral("\\t");
        else if (u == u'\r')
            out += QStringLiteral("\\r");
        else if (u == u'\n')
            out += QStringLiteral("\\n");
        else if (u < 0x20 || u == 0x7f || (c.category() == QChar::Other_Control))
            out += QStringLiteral("\\x") + QString::number(u, 16).rightJustified(2, u'0');
        else
            out += c;
    }
    return out;
}

// Fields count from 1, and a missing one gives an empty string. In "A1;5;L7" a final separator is
// added first, so field 3 is found like the others; field 2 runs from index 3 to 4 and gives "5",
// and field 4 gives an empty string.
QString CampoRiga(const QString& riga, const QString& separatore, int n) {
    const QString r = riga.endsWith(separatore) ? riga : riga + separatore;
    qsizetype inizio = 0;
    for (int i = 1;; ++i) {
        const qsizetype fine = r.indexOf(separatore, inizio);
        if (fine < 0)
            return QString();
        if (i == n)
            return r.mid(inizio, fine - inizio);
        inizio = fine + separatore.size();
    }
}

// All or nothing: the first bad line empties the rows already collected and sets the refusal, so a
// caller never gets part of a file.
FileBarcode LeggeFileBarcode(Mdb& db, const QByteArray& contenuto, const QString& separatore, bool perBarcode) {
    FileBarcode f;
    const QString testo = platform::fromWindows1252(contenuto);
    // Lines end with CR LF or CR; a final end of line opens no further line.
    QStringList righe;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo[i] != u'\r' && testo[i] != u'\n')
            continue;
        righe << testo.mid(inizio, i - inizio);
        // CR LF counts as one end of line. Taken as two, it would add an empty line each time and
        // throw off the line numbers shown to the user.
        if (testo[i] == u'\r' && i + 1 < testo.size() && testo[i + 1] == u'\n')
            ++i;
        inizio = i + 1;
    }
    if (inizio < testo.size())
        righe << testo.mid(inizio);

    // The count is told as it is, before any line is read: no line of such a file is at fault.
    if (righe.size() > kMaxRigheFile) {
        const QLocale it(QLocale::Italian, QLocale::Italy);
        f.rifiuto = quendal::Rifiuto{QStringLiteral("il file non è compatibile\r\ncontiene %1 righe: se ne possono "
                                                    "leggere al massimo %2")
                                         .arg(it.toString(righe.size()), it.toString(kMaxRigheFile))};
        return f;
    }
    QString campo;
    // The message takes the field name from campo by reference, so campo must be set before the
    // field is decoded.
    const auto incompatibile = [&](int n, const QString& riga, const QString& errore) {
        f.righe.clear();
        f.rifiuto = quendal::Rifiuto{QStringLiteral("il file non è compatibile\r\nriga ") + QString::number(n) +
                                     QStringLiteral(" '") + TestoCitato(riga) + QStringLiteral("'\r\ncampo ") + campo +
                                     QStringLiteral("\r\n") + errore};
        return f;
    };
    for (int i = 0; i < righe.size(); ++i) {
        const int n = i + 1;
        const QString& letta = righe[i];
        const QString riga = letta.endsWith(separatore) ? letta : letta + separatore;
        // Empty lines are skipped but still numbered, so the number in a message matches the line
        // in the file.
        if (letta.isEmpty())
            continue;
        RigaFile r;
        r.numero = n;
        r.riga = riga;
        campo = QStringLiteral("Codice a barre");
        const QString k = CampoRiga(riga, separatore, 1);
        campo = QStringLiteral("Quantità");
        // The quantity is decoded before the product is searched, so a line wrong in both is
        // refused for its quantity.
        const auto q = Money::parseItalian(CampoRiga(riga, separatore, 2));
        if (!q)
            return incompatibile(n, riga, QStringLiteral("13 Tipo non corrispondente"));
        r.quantita = *q;
        campo = QStringLiteral("Lotto");
        r.lotto = CampoRiga(riga, separatore, 3);
        const QString prefisso = QStringLiteral("riga ") + QString::number(n) + QStringLiteral(" '") +
                                 TestoCitato(riga) + QStringLiteral("'\r\n");
        if (perBarcode) {
            r.codice = ProdottoLetto(db, true, k);
            if (r.codice.isEmpty()) {
                f.righe.clear();
                f.rifiuto = quendal::Rifiuto{prefisso + QStringLiteral("il codice a barre ") + TestoCitato(k) +
                                             QStringLiteral("\r\nnon esiste nell'archivio prodotti")};
                return f;
            }
        } else {
            r.codice = k;
        }
        // When the file carries product codes this is their only check against the archive, and
        // the row keeps the code as the file spells it.
        if (ProdottoLetto(db, false, r.codice).isEmpty()) {
            f.righe.clear();
            f.rifiuto = quendal::Rifiuto{prefisso + QStringLiteral("il codice '") + TestoCitato(r.codice) +
                                         QStringLiteral("'\r\nnon esiste nell'archivio prodotti")};
            return f;
        }
        f.righe.push_back(r);
    }
    return f;
}

// Unlike the reading of the file, this is done row by row: a refused row is closed and skipped,
// those already confirmed stay, and the result counts only the confirmed ones.
int ImportaRigheFile(Documento& doc, const std::vector<RigaFile>& righe, const ImpostazioniBarcode& imp) {
    const bool scarLotti = imp.scaricoLotti && ScaricaPerLotti(doc);
    const bool carLotti = CaricaPerLotti(doc);
    int scritte = 0;
    for (const RigaFile& f : righe) {
        doc.nuovaRiga(true);
        doc.impostaProdotto(f.codice);
        doc.rigaAperta().Quantita = f.quantita;
        if (!lottiRiga(doc, scarLotti, carLotti, f.lotto, imp.parola)) {
            doc.chiudeRiga();
            continue;
        }
        if (quendal::Esito e = doc.confermaRiga(true)) {
            avvisa(doc, e->messaggio);
            doc.chiudeRiga();
            avvisa(doc, QStringLiteral("errore sulla prodotto ") + f.codice);
            continue;
        }
        ++scritte;
    }
    return scritte;
}

// Removes every row with this number; the totals are recalculated only if something was removed.
bool Documento::togliRiga(qint32 num) {
    const auto n = std::erase_if(righe_, [num](const RigaDocumento& r) { return r.Num == num; });
    if (n == 0)
        return false;
    calcolaTotali();
    return true;
}

void Documento::statoCommessaAllaRegistrazione(qint32 num, const QString& stato) {
    for (RigaDocumento& r : righe_)
        if (r.Num == num)
            r.statoCommessa = stato;
}

// Gives 0 for a document with no rows.
qint32 UltimaPosizione(const Documento& doc) {
    qint32 posi = 0;
    for (const RigaDocumento& r : doc.righe())
        posi = std::max(posi, r.Posi);
    return posi;
}

// The mark has to be taken before the import, as UltimaPosizione gives it: with a mark of 4, rows
// at positions 5 and 6 go and the one at 4 stays.
void EliminaRigheImportate(Documento& doc, qint32 segno) {
    // The numbers are gathered first because togliRiga erases from the same rows this loop walks
    // through, which would invalidate its iterator.
    QList<qint32> importate;
    for (const RigaDocumento& r : doc.righe())
        if (r.Posi > segno)
            importate << r.Num;
    for (qint32 num : importate)
        doc.togliRiga(num);
}

} // namespace documents
