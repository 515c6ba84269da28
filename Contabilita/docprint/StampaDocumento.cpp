/*
 * Prints one document, either in a job of its own or as the next part of a batch's shared job.
 * stampa() gathers type, header, template, rows and totals in a Stato before it touches a page, so
 * a refusal leaves nothing printed; then each copy gets its heading, rows and totals. The vertical
 * position y is handed along by reference, so rows, long descriptions and page breaks all move the
 * same value. Each new page needs intestazione() after NewPage(), which also counts the pages.
 * Code table values, template paths, masks and company data are kept on the object, and the
 * document types in the batch, to spare repeated reads.
 */
#include "Contabilita/docprint/StampaDocumento.h"

#include "Contabilita/duedates/TestoScadenze.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/ledger/Bas_Generico.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/shell/FileCartella.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/common/Tipi.h"
#include "platform/Letterale.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>

namespace docprint {

namespace {

using platform::s;
using shell::FileNellaCartella;

// A missing or invalid date prints as an empty text.
QString data(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Lines of a text at each line break; an empty rest after the last break gives no line.
QStringList righeTesto(const QString& testo) {
    static const QRegularExpression a_capo(QStringLiteral("\r\n|\n"));
    QStringList righe = testo.split(a_capo);
    // The size test keeps an empty text as one empty line, so a row without a description still
    // yields a line. "a\r\nb\n" gives "a" and "b".
    if (righe.size() > 1 && righe.back().isEmpty())
        righe.pop_back();
    return righe;
}

// How many VAT summary lines the template holds: its fields Z1_ to Zn_ with no gap.
int righeRiepilogoIva(const tamrisk::LayoutTemplate& m) {
    auto ha = [&](int n) {
        const QString nome = QLatin1Char('Z') + QString::number(n) + QStringLiteral("_Imponibile");
        for (const tamrisk::ModelloCampo& c : m.campi)
            if (c.Nome.compare(nome, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    int n = 0;
    // Counting stops at the first gap: a template with Z1_, Z2_ and Z4_ gives 2, so the summary
    // never goes to a line beyond the gap.
    while (ha(n + 1))
        ++n;
    return n;
}

} // namespace

Record::Record(const QVariantMap& m) {
    // Names are folded to lower case here and in leggeRecord(), so both ways of filling a record
    // store a field under the same key.
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        valori_.insert(it.key().toLower(), it.value());
}

Money Record::importo(const QString& nome) const {
    // A missing field or a value that is no amount counts as zero, which lets callers test
    // isZero() alone.
    return brelano::comeImporto((*this)[nome]).value_or(Money());
}

// One row read once: a snapshot learns no key list to move on.
Record leggeRecord(Mdb& db, const QString& sql, const QVariantList& parametri) {
    auto rs = db.OpenSnapshot(sql, parametri);
    Record r;
    // Only the first row is taken; no row leaves the record empty, which stampa() uses to tell
    // that the document does not exist.
    if (!rs->Eof()) {
        mFields& campi = rs->mFields();
        for (int i = 0; i < campi.Count(); ++i)
            r.valori_.insert(campi.Item(i).Name().toLower(), campi.Item(i).Value());
    }
    rs->mClose();
    return r;
}

// Number 42 gives "00042", or "42" when nonRiempio is set; 123456 stays whole. The three kinds
// tested below put the type in front unless nonStTipo is set: type "B" gives "B/00042".
QString TestoNumeroDocumento(qint32 numero, const QString& tipoDoc, const QString& tipoStampa, bool nonRiempio,
                             bool nonStTipo) {
    QString testo = QString::number(numero);
    if (!nonRiempio && testo.size() < 5)
        testo = testo.rightJustified(5, QLatin1Char('0'));
    if ((tipoStampa == documents::kScontrinoScarico || tipoStampa == documents::kBolla ||
         tipoStampa == documents::kMovimento) &&
        !nonStTipo)
        testo = tipoDoc + QLatin1Char('/') + testo;
    return testo;
}

QString DidascaliaCopia(int copia) {
    switch (copia) {
    case 1:
        return QStringLiteral("(copia per il mittente)");
    case 2:
        return QStringLiteral("(copia per il destinatario)");
    case 3:
        return QStringLiteral("(copia per il vettore)");
    default:
        // Copies after the third name nobody: they get brackets around 21 blanks.
        return QLatin1Char('(') + QString(21, QLatin1Char(' ')) + QLatin1Char(')');
    }
}

// The raw row carries the print settings, while tipo is the form calcolaTotali() takes. Both are
// read together, so a batch keeps one shared, constant pair per type.
struct TipoLetto {
    Record record;
    documents::TipoDocumento tipo;
};

// What one call of stampa() knows about its document, filled in stages: type and header, template,
// rows and totals, party, masks. The job is only borrowed, from the batch or from the call's own
// LavoroStampa.
struct StampaDocumento::Stato {
    Mpu* job = nullptr;
    Record tipo, testata, parte;
    QString tipoStampa, tabellaParte, logo;
    QString chi; // the document named in a refusal: type, number and date
    bool personale = false;
    int pagina = 0;
    documents::RigheDocumento righe;
    std::vector<documents::TotaleIva> riepilogo; // the VAT codes summarised, in the model's order
    Money imponibile, iva, totale;               // the document's, from the model's totals
    // Filled by leggeCorpo() for the rows' rate field.
    std::map<QString, Money> aliquote;           // by VAT code
    int posti = 0;                               // the template's VAT summary lines
    bool conIva = false, conRiepilogo = false, prezzi = false, clienti = false;
    QString mascheraQ, mascheraP;
};

StampaDocumento::StampaDocumento(Globale& ge, Mdb& db, rows::Interlocutore chi)
    : ge_(ge), db_(db), chi_(std::move(chi)) {}

// A field of a code table's row by its code. The code tables stay the same while this object prints: each value is
// read once.
QVariant StampaDocumento::voceTabella(const QString& tabella, const QString& codice, const QString& campo) {
    // The zero character between the parts keeps "AB" + "C" apart from "A" + "BC". The code is
    // folded to upper case, so its spellings share one entry.
    const QString chiave = tabella + QChar(0) + codice.toUpper() + QChar(0) + campo;
    auto it = voci_.find(chiave);
    if (it == voci_.end())
        it = voci_.emplace(chiave, ge_.RicTabN(db_, tabella, s("Cod"), codice, campo)).first;
    return it->second;
}

// The sums of a copy's rows that a custom template prints.
struct StampaDocumento::SommeRighe {
    // Made new for each copy, so a second copy does not add to the first. The xQ sums multiply row
    // by row: Campo1 2 with quantity 3 and Campo1 4 with quantity 5 give campo1xQ 26, not 6 times
    // 8.
    Money importo, quantita, campo1, campo2, campo1xQ, campo2xQ;
};

// Success returns nullopt. A refusal without text means that the document does not exist or the
// user cancelled; one with text names the document and the reason. The request is not constant
// because chiedeCopie() may raise its number of copies.
quendal::Esito StampaDocumento::stampa(RichiestaStampa& r, LavoroCondiviso* condiviso) {
    Stato st;
    const std::shared_ptr<const TipoLetto> tipo = tipoLetto(r.tipo, condiviso);
    st.tipo = tipo->record;
    // Upper case because the kind is compared with the constants throughout and also forms the
    // name of the standard template.
    st.tipoStampa = st.tipo.testo(s("TipoStampa")).toUpper();
    st.personale = st.tipo[s("TracciatoPersonal")].toBool();
    st.tabellaParte = st.tipo.testo(s("CFP")) == ledger::kLatoCliente ? s("Clienti") : s("Fornitori");
    st.testata = leggeRecord(db_, s("SELECT * FROM FattureCli WHERE NumDoc = ? AND Anno = ? AND TipoDoc = ?"),
                             {r.numero, r.anno, r.tipo});
    if (st.testata.vuoto())
        return quendal::Rifiuto{};
    // Built before the first step that can refuse with a text, since those messages name the
    // document by it.
    st.chi =
        r.tipo + QLatin1Char(' ') + QString::number(r.numero) + QStringLiteral(" del ") + data(st.testata[s("Dt")]);

    // The template first: a document that cannot be printed whole leaves no page behind and is reported by name.
    std::unique_ptr<windows::LavoroStampa> proprio;
    // The job must exist before the template can be loaded into it. An own job is held by proprio
    // and released on every way out, including the refusals below.
    st.job = condiviso ? &condiviso->job : &(proprio = std::make_unique<windows::LavoroStampa>(ge_))->job();
    if (quendal::Esito e = caricaModello(st, condiviso))
        return e;
    if (quendal::Esito e = leggeCorpo(st, r, tipo->tipo))
        return e;

    // The job.
    if (condiviso) {
        // The first document uses the page the open job already has; later ones start a new page.
        // The flag falls only after the template and body checks, so a refused first document does
        // not leave a blank page before the next.
        if (!condiviso->primoDocumento)
            st.job->NewPage();
        condiviso->primoDocumento = false;
        // Set after the page change, so the entry is made while this document's own page is
        // current.
        if (!condiviso->voceIndice.isEmpty())
            st.job->PdfIndice(condiviso->voceIndice);
    } else if (!proprio->conferma({.noVideo = true, .noStampante = r.noStampante})) {
        return quendal::Rifiuto{};
    }
    // The answers may change r.copie, so the questions come before the loop that reads it.
    if (!r.senzaDomande)
        chiedeCopie(st, r);
    leggeParte(st, r.tipo);
    apreLavoro(st, condiviso != nullptr);

    for (int copia = 1; copia <= r.copie; ++copia) {
        SommeRighe somme;
        // Each copy numbers its pages from 1, because intestazione() raises the counter before
        // printing it.
        st.pagina = 0;
        intestazione(st);
        double y = st.job->R_yInizio();
        for (const documents::RigaDocumento& riga : st.righe)
            stampaRiga(st, riga, y, somme);
        stampaTotali(st, somme, y, copia);
        // The page change comes only between copies: three copies give two changes and no blank
        // page at the end.
        if (copia < r.copie)
            st.job->NewPage();
    }

    // A shared job stays open for the batch's next document; whoever opened it ends it.
    if (proprio)
        proprio->job().EndDoc();
    return std::nullopt;
}

// The document type, read once per batch.
std::shared_ptr<const TipoLetto> StampaDocumento::tipoLetto(const QString& tipo, LavoroCondiviso* condiviso) {
    const auto leggeTipo = [&] {
        return std::make_shared<const TipoLetto>(
            TipoLetto{leggeRecord(db_, s("SELECT * FROM TipiFattureCli WHERE Cod = ?"), {tipo}),
                      documents::TipoDocumento::leggi(db_, tipo)});
    };
    if (!condiviso)
        return leggeTipo();
    // The key is in upper case, so "ft" and "FT" share one reading. A new key starts as a null
    // pointer and is filled through this reference.
    auto& letto = condiviso->tipi[tipo.toUpper()];
    if (!letto)
        letto = leggeTipo();
    return letto;
}

// The document's layout template loaded into its job, unless a batch's job holds it already.
quendal::Esito StampaDocumento::caricaModello(Stato& st, LavoroCondiviso* condiviso) {
    const QString cartellaIni = ge_.DirIni + QStringLiteral("/Ini");
    QString nomeModello;
    // A custom type names its own template in Modulo. The others derive the name from the print
    // kind, with "Ra" added when either withholding is not zero: kind "X" gives KjX.mod or
    // KjXRa.mod.
    if (st.personale) {
        nomeModello = st.tipo.testo(s("Modulo")).trimmed() + QStringLiteral(".mod");
    } else {
        const bool ritenute =
            !st.testata.importo(s("RaImporto")).isZero() || !st.testata.importo(s("RaImporto2")).isZero();
        nomeModello = QStringLiteral("Kj") + st.tipoStampa + (ritenute ? QStringLiteral("Ra") : QString()) +
                      QStringLiteral(".mod");
    }
    auto trovato = fileModelli_.find(nomeModello.toUpper());
    // A template that was not found is remembered too, as an empty path, so a batch does not
    // search the folder again for each document.
    if (trovato == fileModelli_.end())
        trovato = fileModelli_.emplace(nomeModello.toUpper(), FileNellaCartella(cartellaIni, nomeModello)).first;
    const QString fileModello = trovato->second;
    const bool giaCaricato = condiviso && !fileModello.isEmpty() && condiviso->modelloCaricato == fileModello;
    // Forgotten before the attempt, so that after a failed load the next document does not take
    // the job's template for a usable one. The name is written back only after success.
    if (condiviso && !giaCaricato)
        condiviso->modelloCaricato.clear();
    // The empty path is tested first, so the job is never asked to read a file that was not found.
    if (fileModello.isEmpty() || (!giaCaricato && !st.job->Modello_LeggeFileTxt(fileModello)))
        return quendal::Rifiuto{QStringLiteral("Documento ") + st.chi +
                                QStringLiteral(" non stampato: il modello di stampa ") + nomeModello +
                                QStringLiteral(" non si trova o non si legge nella cartella ") +
                                QDir::toNativeSeparators(cartellaIni)};
    if (condiviso)
        condiviso->modelloCaricato = fileModello;
    return std::nullopt;
}

// The rows and the totals of the document model; a refusal when the template cannot hold the VAT summary.
quendal::Esito StampaDocumento::leggeCorpo(Stato& st, const RichiestaStampa& r,
                                           const documents::TipoDocumento& tipoDoc) {
    // These three kinds ask the model for VAT; the other kinds leave the decision to
    // calcolaTotali().
    st.conIva = st.tipoStampa == documents::kFattura || st.tipoStampa == documents::kFattAcc ||
                st.tipoStampa == documents::kBolla;
    {
        // The rows are read in order of Posi, which is the order they are printed in. The values
        // in the list must follow the order of the question marks.
        auto rs = db_.OpenSnapshot(
            s("SELECT * FROM FattureCli_r WHERE NumDoc = ? AND Anno = ? AND TipoDoc = ? ORDER BY Posi"),
            QVariantList{r.numero, r.anno, r.tipo});
        for (; !rs->Eof(); rs->MoveNext()) {
            QVariantMap m;
            mFields& campi = rs->mFields();
            for (int i = 0; i < campi.Count(); ++i)
                m.insert(campi.Item(i).Name(), campi.Item(i).Value());
            st.righe.push_back(documents::RigaDocumento::daRecord(m));
        }
        rs->mClose();
    }
    QVariantMap testataModello;
    // Only these three header fields reach the model; a total that comes to depend on another one
    // needs it added here.
    testataModello.insert(s("ScontoCassa"), st.testata[s("ScontoCassa")]);
    testataModello.insert(s("Fatturo"), st.testata[s("Fatturo")]);
    testataModello.insert(s("CFP"), st.testata[s("CFP")]);
    // Invoices and delivery notes print their VAT whatever the party side and the note's mark.
    const documents::TotaliDocumento totali =
        documents::calcolaTotali(ge_, db_, tipoDoc, testataModello, st.righe, st.conIva);
    st.imponibile = totali.TotImponibile;
    st.iva = totali.TotIva;
    st.totale = totali.TotFat;
    for (const documents::TotaleIva& t : totali.perCodice) {
        // Rows without a VAT code take no summary line, yet their rate is still stored under the
        // empty code. A code without a percentage counts as zero.
        if (!t.CodIva.isEmpty())
            st.riepilogo.push_back(t);
        st.aliquote[t.CodIva] = t.Perc.value_or(Money());
    }
    // A delivery note has its VAT computed but not summarised, so a template without Z lines is no
    // reason to refuse it.
    st.conRiepilogo = st.conIva && st.tipoStampa != documents::kBolla;
    // Counted on the template now in the job, so caricaModello() must have run first.
    st.posti = righeRiepilogoIva(st.job->modello());
    // More codes than the template's summary lines go on a further page of the summary; a template without them
    // cannot print the summary at all.
    if (st.conRiepilogo && !st.riepilogo.empty() && st.posti == 0)
        return quendal::Rifiuto{QStringLiteral("Documento ") + st.chi + QStringLiteral(" non stampato: ha ") +
                                QString::number(st.riepilogo.size()) +
                                QStringLiteral(" codici iva e il modello di stampa ne riepiloga al massimo ") +
                                QString::number(st.posti)};
    return std::nullopt;
}

// Copies of a delivery note by the transport.
void StampaDocumento::chiedeCopie(Stato& st, RichiestaStampa& r) {
    // Only a standard delivery note is asked about, and only when the caller supplied a way to
    // ask.
    if (st.tipoStampa != documents::kBolla || st.personale || !chi_.chiede)
        return;
    const QVariant trasporto = st.testata[s("Trasporto")];
    const QString t = trasporto.toString().toUpper();
    if (trasporto.isNull())
        return;
    // One copy with carrier "V" and a yes becomes 3, matching the captions for sender, recipient
    // and carrier in DidascaliaCopia(). A request that already has enough copies raises no
    // question, and a no leaves the number as it was.
    if (t == QLatin1String("V") && r.copie < 3 &&
        chi_.chiede(QStringLiteral("è stato indicato il trasporto a mezzo vettore, stampo tre copie ?")))
        r.copie = 3;
    // Any code other than "V" and "Z" comes here, also an empty one that is not null.
    if (t != QLatin1String("V") && t != QLatin1String("Z") && r.copie < 2 &&
        chi_.chiede(
            QStringLiteral("è stato indicato il trasporto a mezzo mittente o destinatario, stampo due copie ?")))
        r.copie = 2;
}

// The party, the logo and the mail fields of the job.
void StampaDocumento::leggeParte(Stato& st, const QString& tipo) {
    // A table name cannot be a parameter, so it is joined into the text; it is one of the two
    // literals chosen in stampa(). The party code does go as a parameter.
    st.parte =
        leggeRecord(db_, s("SELECT * FROM ") + st.tabellaParte + s(" WHERE Cod = ?"), {st.testata.testo(s("CliFor"))});
    // The logo is read by name from the company folder only; one named otherwise is told, not silently left off.
    const QString nomeLogo = st.tipo.testo(s("logo")).trimmed();
    if (!st.personale && st.tipoStampa != documents::kMovimento && !nomeLogo.isEmpty()) {
        st.logo = FileNellaCartella(ge_.DirDitta, nomeLogo);
        // insert() reports true only the first time, so each logo name is told once per object. It
        // stands last in the test, so a name is marked only when the notice is really given.
        if (st.logo.isEmpty() && chi_.avvisa && logoAvvisati_.insert(nomeLogo.toUpper()).second)
            chi_.avvisa(QStringLiteral("Il logo ") + nomeLogo + QStringLiteral(" del tipo documento ") + tipo +
                        QStringLiteral(" non viene stampato: deve essere un file della cartella della ditta ") +
                        QDir::toNativeSeparators(ge_.DirDitta) +
                        QStringLiteral(", indicato col solo nome (con \"sfoglia\" nel tipo documento lo si copia "
                                       "nella cartella)"));
    }
    // Comes after the party is read, because the address is taken from its record.
    campiEmail(st);
}

// The job's page flow, the masks and what the rows print.
void StampaDocumento::apreLavoro(Stato& st, bool condiviso) {
    Mpu* job = st.job;
    // intestazione() prints the page number itself in the field Pag, counted per copy.
    job->setNumerazionePagine(false);
    job->setSaltoPagina(false); // the rows area decides where a page ends, never the engine's own room test
    // A shared job stays open across its documents: opening it again would restart its page count.
    if (!condiviso)
        job->Apri(st.personale ? 0 : st.tipo[s("xtar")].toDouble(), st.personale ? 0 : st.tipo[s("yTar")].toDouble());
    job->setMargineInferiore(0);

    // The masks are read from the settings once and serve all documents this object prints; custom
    // templates get empty ones instead.
    if (!maschere_) {
        const items::Maschere m = items::SettaMaschere(ge_);
        maschere_ = std::make_pair(m.Quantita, m.Prezzo);
    }
    st.mascheraQ = st.personale ? QString() : maschere_->first;
    st.mascheraP = st.personale ? QString() : maschere_->second;
    st.clienti = st.tabellaParte == QLatin1String("Clienti");
    const QString& k = st.tipoStampa;
    // A delivery note shows prices only on a custom template.
    st.prezzi = k == documents::kFattura || k == documents::kFattAcc || k == documents::kScontrinoScarico ||
                k == documents::kMovimento || (k == documents::kBolla && st.personale);
}

void StampaDocumento::stampaRiga(Stato& st, const documents::RigaDocumento& riga, double& y, SommeRighe& somme) {
    Mpu* job = st.job;
    const QString& k = st.tipoStampa;
    // The room is checked before anything of the row is printed, so its code and the first line of
    // its description stay on the same page.
    saltoPagina(st, y);
    job->Modello_StCampo(s("R_CodiceRiga"), riga.CodiceRiga, y);
    if (k != documents::kMovimento && st.clienti)
        job->Modello_StCampo(s("R_CodPrCli"), riga.CodPrCli, y);
    QString extra;
    if (k == documents::kMovimento) {
        const QString lotto = items::TestoLotto(riga.Lotto, riga.DtScad);
        if (riga.NL2 == 0 && !lotto.isEmpty())
            extra += QStringLiteral("\r\nLotto ") + lotto;
        if (riga.Ordine != 0)
            extra += QStringLiteral("scaricato ordine ") + QString::number(riga.Ordine) +
                     (riga.OrdineSaldato ? QStringLiteral(" (saldo)") : QStringLiteral(" (acconto)"));
        if (!extra.isEmpty())
            extra = QStringLiteral("\r\n") + extra;
    }
    // descrizione() moves y to its last line, perhaps on a new page, and the quantity and prices
    // below are printed there. With three lines of text the code stands beside the first and the
    // quantity beside the third.
    descrizione(st, riga.Descrizione + extra, y);
    // A row without a quantity is a plain text row: it prints no figures and stays out of the
    // sums, its amount included.
    if (!riga.Quantita.isZero()) {
        job->Modello_StCampo(s("R_UM"), riga.UM, y);
        job->Modello_StCampo(s("R_Quantita"), QVariant::fromValue(riga.Quantita), y, false, st.mascheraQ);
        if (st.personale && (k == documents::kFattura || k == documents::kFattAcc || k == documents::kBolla)) {
            if (!riga.Campo1.isZero())
                job->Modello_StCampo(s("R_Campo1"), QVariant::fromValue(riga.Campo1), y);
            if (!riga.Campo2.isZero())
                job->Modello_StCampo(s("R_Campo2"), QVariant::fromValue(riga.Campo2), y);
        }
        if (st.prezzi) {
            job->Modello_StCampo(s("R_Prezzo"), QVariant::fromValue(riga.Prezzo), y, false, st.mascheraP);
            job->Modello_StCampo(
                s("R_Sconti"),
                ledger::Bas_Generico::StingaSconti(riga.Sc1, riga.Sc2, riga.Sc3, QString(16, QLatin1Char('$')))
                    .trimmed(),
                y);
            job->Modello_StCampo(s("R_Importo"), QVariant::fromValue(riga.Importo), y);
            if (k != documents::kMovimento) {
                job->Modello_StCampo(s("R_CodIva"), riga.CodIva, y);
                // A code that the totals did not contain gives a zero rate, since the map's index
                // operator creates the entry.
                job->Modello_StCampo(s("R_Aliquota"), QVariant::fromValue(st.aliquote[riga.CodIva]), y);
            }
        }
        somme.importo += riga.Importo;
        somme.quantita += riga.Quantita;
        somme.campo1 += riga.Campo1;
        somme.campo2 += riga.Campo2;
        somme.campo1xQ += riga.Campo1.times(riga.Quantita);
        somme.campo2xQ += riga.Campo2.times(riga.Quantita);
    }
    // Only the step to the next row; whether that row still fits is decided when it starts.
    y += job->R_Interlinea();
}

// Under the rows of a copy: the sums, the VAT summary, the totals and withholdings, transport and due dates.
void StampaDocumento::stampaTotali(Stato& st, const SommeRighe& somme, double& y, int copia) {
    Mpu* job = st.job;
    const QString& k = st.tipoStampa;
    const Money imponibile = st.imponibile, iva = st.iva, totale = st.totale;
    // Prints without a y, unlike the row fields, which are given the current one.
    auto importo = [&](const char* campo, Money v) { job->Modello_StCampo(s(campo), QVariant::fromValue(v)); };
    if (st.conIva) {
        if (st.personale) {
            const std::pair<const char*, Money> tot[] = {{"TotQuantita", somme.quantita},
                                                         {"TotCampo1", somme.campo1},
                                                         {"TotCampo2", somme.campo2},
                                                         {"TotCampo1xQ", somme.campo1xQ},
                                                         {"TotCampo2xQ", somme.campo2xQ}};
            // A sum of zero leaves its field blank.
            for (const auto& [campo, v] : tot)
                if (!v.isZero())
                    importo(campo, v);
        }
        if (st.conRiepilogo)
            for (size_t i = 0; i < st.riepilogo.size(); ++i) {
                const int riga = int(i % size_t(st.posti));
                if (i > 0 && riga == 0) {
                    job->Modello_StCampo(s("R_Descrizione"), job->R_SeguePag(), y);
                    job->NewPage();
                    intestazione(st);
                    y = job->R_yInizio();
                }
                riepilogoIva(st, st.riepilogo[i], riga + 1);
            }
        // Printed after the loop over the codes, so the totals stand on the last page of the
        // summary.
        if (k == documents::kFattura || k == documents::kFattAcc) {
            importo("TotImponibile", imponibile);
            importo("TotIva", iva);
            importo("TotaleFattura", totale);
            // Each withholding that is not zero is printed and taken off: a total of 1220 with 200
            // in RaImporto and nothing in RaImporto2 leaves 1020 to pay.
            Money daPagare = totale;
            for (const char* n : {"", "2"}) {
                const Money ra = st.testata.importo(s("RaImporto") + s(n));
                if (ra.isZero())
                    continue;
                job->Modello_StCampo(s("RaDescrizione") + s(n), st.testata.testo(s("RaDescrizione") + s(n)));
                job->Modello_StCampo(s("Raimporto") + s(n), QVariant::fromValue(ra));
                daPagare -= ra;
            }
            importo("DaPagare", daPagare);
            job->Modello_StCampo(s("SCRITTA1"), st.tipo.testo(s("scritta1")));
            job->Modello_StCampo(s("SCRITTA2"), st.tipo.testo(s("scritta2")));
        }
    }
    if (k == documents::kScontrinoScarico) {
        job->Modello_StCampo(s("SCRITTA1"), st.tipo.testo(s("scritta1")));
        job->Modello_StCampo(s("SCRITTA2"), st.tipo.testo(s("scritta2")));
        // This kind has no VAT part, so its total is the sum of the rows that carry a quantity.
        importo("TotaleFattura", somme.importo);
    }
    if (k == documents::kBolla && st.personale) {
        importo("TotImponibile", imponibile);
        importo("TotaleFattura", totale);
    }
    if (k == documents::kBolla || k == documents::kFattAcc)
        trasporto(st, copia);
    const QString scadPag = st.testata.testo(s("ScadPag"));
    // An accompanying invoice prints the due dates block even when there are none; a plain invoice
    // prints it only when ScadPag has a text.
    if (k == documents::kFattAcc || (k == documents::kFattura && !scadPag.isEmpty())) {
        job->Modello_StCampo(s("scadpag"), s("scadenze pagamento:"));
        job->Modello_StCampo(s("descrscadpag1"), duedates::TestoScadenzeStampa(scadPag), 0, true,
                             QString(120, QLatin1Char('$')));
    }
}

void StampaDocumento::campiEmail(Stato& st) {
    Mpu& job = *st.job;
    emailIndirizzo_ = st.parte.testo(s("email"));
    job.setEmailIndirizzo(emailIndirizzo_);
    const QString oggetto = st.tipo.testo(s("oggettoemail"));
    // A type without a subject gets the general one, just as one without a text file gets the
    // fixed message below.
    job.setEmailOggetto(oggetto.isEmpty() ? s("Invio fattura") : oggetto);
    const QString nomeTesto = st.tipo.testo(s("filetestoemail")).trimmed();
    if (nomeTesto.isEmpty()) {
        job.setEmailMessaggio(QStringLiteral("Vi inviamo in allegato nostra/e fattura/e."));
        return;
    }
    // Only a file of the company folder is read and mailed out.
    const QString file = FileNellaCartella(ge_.DirDitta, nomeTesto);
    // A name not found in the folder is turned into a failed read, so both failures go through the
    // same notice.
    const platform::FileRead f =
        file.isEmpty() ? platform::FileRead{{}, QStringLiteral("file non trovato nella cartella della ditta"), true}
                       : platform::readFile(file, platform::cap::Text);
    if (!f.ok()) {
        if (chi_.avvisa)
            chi_.avvisa(QStringLiteral("Errore ") + f.error + QLatin1Char(' ') + f.error +
                        QStringLiteral("\nFile testo email ") + nomeTesto);
        return;
    }
    const QString riferimento =
        QString::number(st.testata[s("NumDoc")].toLongLong()) + QStringLiteral(" del ") + data(st.testata[s("Dt")]);
    QString corpo;
    QTextStream in(f.bytes);
    while (!in.atEnd()) {
        QString riga = in.readLine().left(1000);
        // Twenty dollar signs mark the place of the number and date of the document. Only the
        // first mark of a line is replaced, and p + 20 skips exactly its length, so the text on
        // both sides is kept.
        const qsizetype p = riga.indexOf(QString(20, QLatin1Char('$')));
        if (p >= 0)
            riga = riga.left(p) + riferimento + riga.mid(p + 20);
        corpo += QStringLiteral("\r\n") + riga;
    }
    job.setEmailMessaggio(corpo);
}

void StampaDocumento::saltoPagina(Stato& st, double& y) {
    Mpu& job = *st.job;
    // One row step must remain above the end of the area: with R_yFine 200 and R_Interlinea 5, y
    // 195 still prints and anything greater changes page. The continuation note then takes the
    // place the row would have had.
    if (y <= job.R_yFine() - job.R_Interlinea())
        return;
    job.Modello_StCampo(s("R_Descrizione"), job.R_SeguePag(), y);
    job.NewPage();
    intestazione(st);
    y = job.R_yInizio();
}

QStringList RigheLarghe(const QString& testo, qsizetype larghezza) {
    QStringList out;
    for (QString riga : righeTesto(testo)) {
        // With width 6, "ABCD EFGH IJ" gives "ABCD", "EFGH" and "IJ". The search starts at the
        // width itself, so a word of exactly 6 letters followed by a space stays whole. A width of
        // 0 turns the wrapping off.
        while (larghezza > 0 && riga.size() > larghezza) {
            qsizetype taglio = riga.lastIndexOf(u' ', larghezza);
            // No space, or only one at the very start, forces a cut at the full width, so each
            // pass shortens the rest and the loop ends: "ABCDEFG" at width 4 gives "ABCD" and
            // "EFG".
            if (taglio <= 0)
                taglio = larghezza;
            out << riga.left(taglio).trimmed();
            riga = riga.mid(taglio).trimmed();
        }
        out << riga;
    }
    return out;
}

// The width is the length of the field's mask. A template without the field gives 0, which
// RigheLarghe() takes as no limit.
qsizetype LarghezzaCampo(const tamrisk::LayoutTemplate& m, const QString& campo) {
    for (const tamrisk::ModelloCampo& c : m.campi)
        if (c.Nome.compare(campo, Qt::CaseInsensitive) == 0)
            return c.Maschera.size();
    return 0;
}

void StampaDocumento::descrizione(Stato& st, const QString& testo, double& y) {
    // A line longer than the description's column goes on on the next line rather than being cut at the unit.
    const QStringList righe = RigheLarghe(testo, LarghezzaCampo(st.job->modello(), s("R_Descrizione")));
    for (int i = 0; i < righe.size(); ++i) {
        // The first line needs no check, as stampaRiga() has just made one; each further line
        // moves down and may change page. On return y is at the last line printed.
        if (i > 0) {
            y += st.job->R_InterlineaDescr();
            saltoPagina(st, y);
        }
        st.job->Modello_StCampo(s("R_Descrizione"), righe[i], y);
    }
}

// Must be called once for each new page, after the party and logo have been read. It draws the
// background first, then the fields of the document, which depend on the print kind.
void StampaDocumento::intestazione(Stato& st) {
    Mpu& job = *st.job;
    const Record& t = st.testata;
    const Record& p = st.parte;
    const QString& k = st.tipoStampa;
    const bool movimento = k == documents::kMovimento;
    const bool trasporto = k == documents::kFattAcc || k == documents::kBolla;
    const bool fiscale = k == documents::kFattura || trasporto;
    if (st.personale) {
        job.Modello_StImmaginiCornici();
    } else {
        // A letterhead picture takes precedence over the company's data; a movement has neither
        // picture nor data here and names the company in DITTA instead.
        if (!st.logo.isEmpty())
            job.StampaImmagine(st.logo, 0, 0, 198, 45);
        else if (!movimento)
            datiDitta(job);
        job.Modello_StImmaginiCornici(true);
    }
    auto campo = [&](const char* nome, const QVariant& v) { job.Modello_StCampo(s(nome), v); };
    auto unisci = [](std::initializer_list<QString> parti) { return QStringList(parti).join(QLatin1Char(' ')); };

    campo("CLIENTE", t.testo(s("CliFor")));
    campo("ragsoc1", p.testo(s("ragsoc1")));
    campo("ragsoc2", p.testo(s("ragsoc2")));
    if (!movimento) {
        campo("indirizzo", p.testo(s("indirizzo")));
        campo("Localita", unisci({p.testo(s("cap")), p.testo(s("localita")), p.testo(s("prov"))}));
        campo("nazione", p.testo(s("nazione")));
        campo("telefono1", p.testo(s("telefono1")));
    }
    if (trasporto) {
        // Zero means that no stored destination was chosen. Otherwise its code is found by party
        // and position together, as the position alone does not identify it.
        if (t[s("Destinazione")].toLongLong() != 0)
            campo("CodDest", ge_.RicTabN(db_, s("Destinazioni_r"), s("Cod"), t.testo(s("CliFor")), s("CodDest"),
                                         s("Posi"), t[s("Destinazione")]));
        campo("RagSoc1Dest", t.testo(s("RagSoc1Dest")));
        campo("ragsoc2Dest", t.testo(s("ragsoc2Dest")));
        campo("indirizzodest", t.testo(s("indirizzodest")));
        campo("LocalitaDest", unisci({t.testo(s("capdest")), t.testo(s("localitadest")), t.testo(s("provdest"))}));
        campo("CausaleTrasporto", t.testo(s("CausaleTrasporto")));
    }
    campo("TipoDoc", t.testo(s("TipoDoc")));
    campo("TipoDocumento", st.tipo.testo(s("tipo")));
    if (k == documents::kFattura) {
        campo("ragsoc1SD", p.testo(s("ragsoc1SD")));
        campo("ragsoc2SD", p.testo(s("ragsoc2SD")));
        campo("indirizzoSD", p.testo(s("indirizzoSD")));
        campo("LocalitaSD", unisci({p.testo(s("capSD")), p.testo(s("localitaSD")), p.testo(s("provSD"))}));
    }
    campo("NumDoc", TestoNumeroDocumento(qint32(t[s("NumDoc")].toLongLong()), t.testo(s("TipoDoc")), k,
                                         st.tipo[s("NonRiempioDiZeri")].toBool(), st.tipo[s("NonStTipo")].toBool()));
    campo("Dt", data(t[s("Dt")]));
    if (fiscale) {
        campo("PartitaIva", p.testo(s("Piva")));
        campo("CodFisc", p.testo(s("CodFisc")));
        campo("Pagamento", voceTabella(s("Pagamento"), t.testo(s("Pagamento")), s("Descrizione")).toString());
        campo("Banca", p.testo(s("banca")));
        campo("Agenzia", p.testo(s("agenzia")));
        campo("CinInt", p.testo(s("cinint")));
        campo("Cin", p.testo(s("cin")));
        campo("Abi", p.testo(s("abi")));
        campo("Cab", p.testo(s("cab")));
        campo("ContoBanca", p.testo(s("ContoBanca")));
        if (!p.testo(s("BIC")).isEmpty())
            campo("BIC", s("BIC ") + p.testo(s("BIC")));
        campo("CodForn", p.testo(s("codforn")));
    }
    // The increment is the only page count, so an extra call on the same page would skip a number.
    campo("Pag", ++st.pagina); // a number: the field's picture is numeric
    const QString agente = t.testo(s("Agente"));
    if (!agente.isEmpty())
        campo("Agente",
              s("Agente ") + agente + QLatin1Char(' ') + voceTabella(s("Agenti"), agente, s("Nome")).toString());
    if (!movimento)
        for (const char* v : {"Varie1", "Varie2", "Varie3", "Varie4"})
            campo(v, t.testo(s(v)));
    if (movimento) {
        const QString causale =
            voceTabella(s("CausaliMag"), st.tipo.testo(s("CausaleMag")), s("Descrizione")).toString();
        campo("LABEL7", st.tipo.testo(s("Descrizione")) + s(" caus.mov.mag.") + causale);
        campo("DITTA", ge_.DittaCorrente);
        campo("ANNO", t.testo(s("Anno")));
        campo("DATASTAMPA", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        const QDate carico = t[s("DtDocCarico")].toDate();
        // 1 January 1980 counts as no date in this test, so such a document without a loading
        // number leaves both fields blank.
        if ((carico.isValid() && carico != QDate(1980, 1, 1)) || !t.testo(s("NumDocCarico")).isEmpty()) {
            campo("DTDOCCARICO", data(carico));
            campo("NUMDOCCARICO", t.testo(s("NumDocCarico")));
        }
    }
}

// Without a letterhead picture the seller is named by the company's own data, in the letterhead's place: read from
// the company's settings once for the documents this object prints.
void StampaDocumento::datiDitta(Mpu& job) {
    // The list is kept even when the name is empty, so a company without these settings is not
    // read again for every page. The first entry is always the name.
    if (!ditta_) {
        const auto leggi = [&](const char* chiave) {
            return ge_.readinifile(s("config"), QLatin1String(chiave), ge_.dbx).trimmed();
        };
        QStringList righe{leggi("RagSoc1")};
        if (!righe.front().isEmpty()) {
            // Missing entries are skipped, so the lines below the name close up without gaps.
            for (const char* chiave : {"RagSoc2", "Indirizzo", "Localita"})
                if (const QString r = leggi(chiave); !r.isEmpty())
                    righe << r;
            QStringList fiscali;
            const QString piva = leggi("Piva");
            if (!piva.isEmpty())
                fiscali << s("Partita IVA ") + piva;
            // A tax code equal to the VAT number is not repeated.
            if (const QString cf = leggi("CodFisc"); !cf.isEmpty() && cf != piva)
                fiscali << s("Codice fiscale ") + cf;
            if (!fiscali.isEmpty())
                righe << fiscali.join(s("   "));
        }
        ditta_ = righe;
    }
    const QString& nome = ditta_->front();
    // Without a company name nothing is printed, and the other settings were not read either.
    if (nome.isEmpty())
        return;
    const QStringList righe = ditta_->mid(1);
    job.LpFont(14, s("Arial"), true);
    job.PrintX(nome, 12, 10);
    job.LpFont(9, s("Arial"));
    // The lines stand 4.5 apart: 17, 21.5, 26 and, when all four are present, 30.5.
    double y = 17;
    for (const QString& r : righe) {
        job.PrintX(r, 12, y);
        y += 4.5;
    }
}

void StampaDocumento::riepilogoIva(Stato& st, const documents::TotaleIva& t, int indice) {
    Mpu& job = *st.job;
    // The index counts from 1: 2 gives the prefix "Z2_", the same names that righeRiepilogoIva()
    // counts.
    const QString z = QLatin1Char('Z') + QString::number(indice) + QLatin1Char('_');
    const Money scontoCassa = st.testata.importo(s("ScontoCassa"));
    if (!scontoCassa.isZero()) {
        // With inclusive prices the code's total is its taxable part.
        const bool ivati = st.tipo[s("PrezziIvati")].toBool();
        job.Modello_StCampo(z + s("Totale"), QVariant::fromValue(ivati ? t.Imponibile : t.Importo));
        job.Modello_StCampo(z + s("sccassa"), QVariant::fromValue(scontoCassa));
    }
    // A code with neither taxable amount nor tax leaves these fields blank, but its line stays
    // taken, because the caller numbers the lines by position.
    if (t.Imponibile.isZero() && t.Iva.isZero())
        return;
    job.Modello_StCampo(z + s("Imponibile"), QVariant::fromValue(t.Imponibile));
    job.Modello_StCampo(z + s("CodIva"), t.CodIva);
    // The field takes the description of the code rather than its percentage, while the rows print
    // the numeric rate.
    job.Modello_StCampo(z + s("Aliquota"), voceTabella(s("CodiciIva"), t.CodIva, s("Descrizione")).toString());
    job.Modello_StCampo(z + s("ImportoIva"), QVariant::fromValue(t.Iva));
}

void StampaDocumento::trasporto(Stato& st, int copia) {
    Mpu& job = *st.job;
    const Record& t = st.testata;
    auto campo = [&](const char* nome, const QVariant& v) { job.Modello_StCampo(s(nome), v); };
    const QString codice = t.testo(s("Trasporto")).toUpper();
    campo("Trasporto", voceTabella(s("Trasporto"), codice, s("Descrizione")).toString());
    const bool dataOra = t[s("StampoDataOra")].toBool();
    const QString quando = t[s("DataOra")].toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    // The date and time have two places in the template: one for codes "M" and "D", another for
    // the carrier "V" below. Both depend on the StampoDataOra mark, and other codes print neither.
    if ((codice == QLatin1String("M") || codice == QLatin1String("D")) && dataOra)
        campo("DataOraMD", quando);
    if (codice == QLatin1String("V")) {
        for (const char* v : {"Vettore1", "Vettore2", "Vettore3", "Vettore4"})
            campo(v, t.testo(s(v)));
        if (dataOra)
            campo("DataOraV", quando);
    }
    campo("Aspetto", t.testo(s("Aspetto")));
    if (t[s("Colli")].toLongLong() != 0)
        campo("Colli", t[s("Colli")].toLongLong()); // a number: the field's picture is numeric
    const Money peso = t.importo(s("Peso"));
    // Goes out as text in the default locale's number format; a zero weight leaves the field
    // blank.
    if (!peso.isZero())
        campo("Peso", QLocale().toString(peso.toDouble()));
    campo("Porto", voceTabella(s("Porto"), t.testo(s("Porto")), s("Descrizione")).toString());
    // The caption follows the copy being printed, so the second one reads "(copia per il
    // destinatario)".
    campo("CopiaMDV", DidascaliaCopia(copia));
}

} // namespace docprint
