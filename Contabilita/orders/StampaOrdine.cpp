/*
 * Prints customer and supplier orders and offers on a page layout, keeps their print settings in
 * an ini file, and produces an internal listing with costs and markups. The customer and supplier
 * prints share one path: stampaOrdine checks the window's right, reads the header, loads the
 * layout, then hands over to a lambda that opens the job and writes the rows copy by copy. A Stato
 * travels through these steps, filled bit by bit, so their order matters: the layout sets the job
 * pointer, and apreLavoro fetches the party and the logo that intestazione prints on each page.
 * The internal listing goes its own way, with character masks instead of a layout.
 */
#include "Contabilita/orders/StampaOrdine.h"

#include "Contabilita/docprint/StampaDocumento.h"
#include "Contabilita/duedates/EstrattoConto.h"
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/ledger/Bas_Generico.h"
#include "Contabilita/orders/Ordine.h"
#include "Contabilita/orders/OrdineFornitore.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Contabilita/shell/FileCartella.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "platform/IniFile.h"
#include "platform/Letterale.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <functional>
#include <optional>

namespace orders {

namespace {

using platform::s;

// First argument of each ini read and write here, so leggi and scrivi meet in the same place.
const QString kConfig = QStringLiteral("config");

// Blank for a null or invalid date and also for Globale::Dt010180(), which therefore never reaches
// the paper as a date.
QString data(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() && d != Globale::Dt010180() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Lines of a text at each line break; an empty rest after the last break gives no line.
QStringList righeTesto(const QString& testo) {
    // The first alternative takes the carriage return together with its line feed, so no stray one
    // is left at the end of a line. A lone carriage return does not break.
    static const QRegularExpression a_capo(QStringLiteral("\r\n|\n"));
    QStringList righe = testo.split(a_capo);
    // "a\r\nb\r\n" splits into "a", "b" and an empty rest, which is dropped. The size test keeps
    // an empty text as one empty line.
    if (righe.size() > 1 && righe.back().isEmpty())
        righe.pop_back();
    return righe;
}

// A date for a layout field: in full when the field's picture holds it, else with a two-digit year, never cut.
QString dataCampo(const Mpu& job, const QString& campo, const QVariant& v) {
    // A blank date has length 0, and no picture is shorter than that, so the two-digit form is
    // never tried on it. A picture of 8 characters turns 05/03/2024 into 05/03/24; a field not
    // found, or without a picture, gets the full date.
    const QString testo = data(v);
    for (const tamrisk::ModelloCampo& c : job.modello().campi)
        if (c.Nome.compare(campo, Qt::CaseInsensitive) == 0 && !c.Maschera.isEmpty() &&
            c.Maschera.size() < testo.size())
            return v.toDate().toString(QStringLiteral("dd/MM/yy"));
    return testo;
}

// What one print carries from step to step. leggeOrdine fills tipo, imp and testata, caricaModello
// sets job, and apreLavoro adds cliente and logo; intestazione needs them all. The job is not
// owned: it belongs to the LavoroStampa of the caller, which must outlive this state.
struct Stato {
    Mpu* job = nullptr;
    bool fornitore = false;
    docprint::Record testata, cliente; // the party: customer or supplier
    QString tipo;
    ImpostazioniStampa imp;
    QString logo;
    // Raised by intestazione and set back to 0 at the start of a copy, so the pages of a copy
    // count from 1.
    int pagina = 0;
};

// Prints the top of a page. It must run once for the first page of a copy and once after each
// NewPage within it, because it also advances the page number.
void intestazione(Globale& ge, Mdb& db, Stato& st) {
    Mpu& job = *st.job;
    const docprint::Record& t = st.testata;
    const docprint::Record& c = st.cliente;
    // A personal layout with pictures of its own prints them in place of the company's letterhead; one copied from
    // the standard layout has none and keeps the letterhead band.
    if (!st.logo.isEmpty() && (!st.imp.personale || job.modello().immagini.empty()))
        job.StampaImmagine(st.logo, 0, 0, 198, 45);
    job.Modello_StImmaginiCornici(!st.imp.personale);
    // Header fields pass 0 as their y, where row fields pass the running y; `righe` is set for the
    // notes, which can hold several lines.
    auto campo = [&](const char* nome, const QVariant& v, bool righe = false) {
        job.Modello_StCampo(s(nome), v, 0, righe);
    };
    // False just for a customer's offer, whose date is then labelled as a validity and whose
    // PREVISTA stays empty.
    const bool ordine = st.fornitore || st.tipo == kOrdine; // a request for offer also asks for a delivery date
    campo(st.fornitore ? "FORNITORE" : "CLIENTE", t.testo(s("CliFor")));
    campo("ragsoc1", c.testo(s("ragsoc1")));
    campo("ragsoc2", c.testo(s("ragsoc2")));
    campo("indirizzo", c.testo(s("indirizzo")));
    campo("Localita", QStringList{c.testo(s("cap")), c.testo(s("localita")), c.testo(s("prov"))}.join(u' '));
    campo("NAZIONE", c.testo(s("Nazione")));
    campo("ORDINEOFFERTA", st.imp.titolo.toUpper());
    campo("DATACONS", ordine ? QStringLiteral("data cons.") : QStringLiteral("  Validità"));
    campo("PREVISTA", ordine ? s("  prevista") : QString());
    campo("NumDoc", docprint::TestoNumeroDocumento(qint32(t[s("NumDoc")].toLongLong()), st.tipo, {}, false, true));
    campo("Dt", dataCampo(job, s("Dt"), t[s("Dt")]));
    campo("Pagamento", ge.RicTabN(db, s("Pagamento"), s("Cod"), t.testo(s("Pagamento")), s("Descrizione")).toString());
    for (const char* b : {"Banca", "Abi", "Agenzia", "Cab", "CinInt", "Cin", "ContoBanca"})
        campo(b, c.testo(s(b)));
    campo("Pag", ++st.pagina); // a number: the field's picture is numeric
    // A supplier's document has no agent here: the empty code leaves the field unwritten.
    const QString agente = st.fornitore ? QString() : t.testo(s("Agente"));
    if (!agente.isEmpty())
        campo("Agente",
              s("Agente ") + agente + u' ' + ge.RicTabN(db, s("Agenti"), s("Cod"), agente, s("Nome")).toString());
    campo("NoteIntestazione", t.testo(s("NoteIntestazione")), true);
    campo("RIFERIM", t.testo(s("Riferim")));
    campo("CHIAVE", t.testo(s("Chiave")));
    campo("ATTENZ", t.testo(s("Attenz")));
}

// To be called before writing at y. When the page is full it prints the continuation text at y,
// opens a page with its header and moves y to the start of the rows area, so the caller just goes
// on with the y it gets back.
void saltoPagina(Globale& ge, Mdb& db, Stato& st, double& y) {
    Mpu& job = *st.job;
    // One line is held back for the continuation text. With the area ending at 200 and a spacing
    // of 4, a row at 196 still prints; the next, at 200, finds no room and the continuation text
    // takes that place.
    if (y <= job.R_yFine() - job.R_Interlinea())
        return;
    job.Modello_StCampo(s("R_Descrizione"), job.R_SeguePag(), y);
    job.NewPage();
    intestazione(ge, db, st);
    y = job.R_yInizio();
}

// The lines of a row's description from y, wrapped to the width of the layout's description field and breaking the
// page between lines; y stays on the last line.
void descrizione(Globale& ge, Mdb& db, Stato& st, double& y, const QString& testo) {
    // At most 30 wrapped lines are printed for a row.
    const QStringList linee =
        docprint::RigheLarghe(testo, docprint::LarghezzaCampo(st.job->modello(), s("R_Descrizione"))).mid(0, 30);
    for (int i = 0; i < linee.size(); ++i) {
        // The caller has already made room for the first line; each later one moves down and may
        // itself break the page. Since y ends on the last line, the quantity and price that follow
        // print beside the end of the description, on the page where it ends.
        if (i > 0) {
            y += st.job->R_InterlineaDescr();
            saltoPagina(ge, db, st, y);
        }
        st.job->Modello_StCampo(s("R_Descrizione"), linee[i], y);
    }
}

// The stored header of the order to print, on the side `st.fornitore` names, with that side's print settings: how
// the refusals name the document ("O 12 del 05/03/2024"), or nothing when there is no such order.
std::optional<QString> leggeOrdine(Globale& ge, Mdb& db, Stato& st, qint32 numero, const QString& tipo) {
    // `st.fornitore` must be set before the call, as it picks both the settings and the table. The
    // upper-case type is kept in `st` and serves the rows' queries too.
    st.tipo = tipo.toUpper();
    st.imp = ImpostazioniStampa::leggi(ge, st.tipo, st.fornitore ? kLatoFornitore : kLatoCliente);
    st.testata = docprint::leggeRecord(db,
                                       (st.fornitore ? s("SELECT * FROM OrdiniFor") : s("SELECT * FROM OrdiniCli")) +
                                           s(" WHERE NumDoc = ? AND TipoDoc = ?"),
                                       {numero, st.tipo});
    if (st.testata.vuoto())
        return std::nullopt;
    return st.tipo + u' ' + QString::number(numero) + QStringLiteral(" del ") + data(st.testata[s("Dt")]);
}

// The layout of the print read into `job`, which `st` then prints on: the personal one of the kind or the side's
// standard one. Refused, naming the document and the file, when it is missing or unreadable.
quendal::Esito caricaModello(Globale& ge, Mpu& job, Stato& st, const QString& chiDoc) {
    const QString cartellaIni = ge.DirIni + QStringLiteral("/Ini");
    const QString standard = st.fornitore ? QStringLiteral("KjORDFOR") : QStringLiteral("KjORDCLI");
    // A personal layout is stored by name without extension, the form ModelliOrdini lists, so
    // ".mod" is added here for both kinds.
    const QString nomeModello = (st.imp.personale ? st.imp.modulo.trimmed() : standard) + QStringLiteral(".mod");
    const QString file = shell::FileNellaCartella(cartellaIni, nomeModello);
    if (file.isEmpty() || !job.Modello_LeggeFileTxt(file))
        return quendal::Rifiuto{QStringLiteral("Documento ") + chiDoc +
                                QStringLiteral(" non stampato: il modello di stampa ") + nomeModello +
                                QStringLiteral(" non si trova o non si legge nella cartella ") +
                                QDir::toNativeSeparators(cartellaIni)};
    // Set only after a successful read, so a refused layout never leaves a job to print on.
    st.job = &job;
    return std::nullopt;
}

// The output dialog, then the job opened for the party of the document (table `parti`: its mail address); false when
// the output was not confirmed.
bool apreLavoro(Globale& ge, Mdb& db, windows::LavoroStampa& lavoro, Stato& st, const QString& parti,
                bool noStampante) {
    Mpu& job = *st.job;
    // Nothing is read or opened until the dialog is confirmed, so giving up here has no effect to
    // undo.
    if (!lavoro.conferma({.noVideo = true, .noStampante = noStampante}))
        return false;
    // `parti` goes into the SQL as text and must stay a fixed table name, as the callers pass it;
    // the party's code is bound as a parameter.
    st.cliente =
        docprint::leggeRecord(db, s("SELECT * FROM ") + parti + s(" WHERE Cod = ?"), {st.testata.testo(s("CliFor"))});
    job.setEmailIndirizzo(st.cliente.testo(s("email")));
    job.setEmailOggetto(QStringLiteral("Invio ordine"));
    job.setEmailMessaggio(QStringLiteral("Vi inviamo in allegato ...."));
    // The layout has its own page field, filled from st.pagina, and its count restarts with each
    // copy.
    job.setNumerazionePagine(false);
    job.setSaltoPagina(false); // the rows area decides where a page ends
    // The xTar and yTar settings serve the standard layout; a personal one opens at 0, 0.
    job.Apri(st.imp.personale ? 0 : st.imp.xTar, st.imp.personale ? 0 : st.imp.yTar);
    job.setMargineInferiore(0);
    // Resolved once for all pages. It is empty when no logo is set or its file is not found, and
    // intestazione then prints no picture.
    st.logo = FileLogo(ge, st.imp.logo);
    return true;
}

// The masks of quantity and price: the company's on the standard layout and where a personal one keeps the picture
// its field was copied with; a picture changed in the designer is the layout's own.
std::pair<QString, QString> maschere(Globale& ge, const Stato& st) {
    // The pair is quantity first, price second, the order quantitaRiga reads it in. An empty mask
    // leaves the field to the layout's own picture.
    const items::Maschere m = items::SettaMaschere(ge);
    if (!st.imp.personale)
        return {m.Quantita, m.Prezzo};
    // The company's mask if the field's picture still equals its default; empty if it was changed
    // or the layout has no such field.
    auto azienda = [&st](const char* campo, const QString& maschera) {
        for (const tamrisk::ModelloCampo& c : st.job->modello().campi)
            if (c.Nome.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0)
                return c.Maschera == c.MascheraDefault ? maschera : QString();
        return QString();
    };
    return {azienda("R_Quantita", m.Quantita), azienda("R_Prezzo", m.Prezzo)};
}

// The unit, quantity, price and discounts of a row with a quantity, in the unit its party reads.
void quantitaRiga(Mpu& job, double y, const std::pair<QString, QString>& maschere, const QString& um, Money quantita,
                  Money prezzo, Money sc1, Money sc2, Money sc3) {
    // `y` is expected to be where descrizione left it. The customer and supplier prints pass
    // different units here: sale quantity and price for the one, purchase ones for the other.
    job.Modello_StCampo(s("R_UM"), um, y);
    job.Modello_StCampo(s("R_Quantita"), QVariant::fromValue(quantita), y, false, maschere.first);
    job.Modello_StCampo(s("R_Prezzo"), QVariant::fromValue(prezzo), y, false, maschere.second);
    job.Modello_StCampo(s("R_Sconti"),
                        ledger::Bas_Generico::StingaSconti(sc1, sc2, sc3, QString(16, QLatin1Char('$'))).trimmed(), y);
}

// The delivery and closing notes at the foot of copy `copia`; the next copy on a new page.
void chiudeCopia(const Stato& st, int copia, int copie) {
    // The notes pass through righeTesto so that their breaks come out uniform and a trailing one
    // adds no empty line.
    Mpu& job = *st.job;
    job.Modello_StCampo(s("Consegna"), righeTesto(st.testata.testo(s("Consegna"))).join(s("\r\n")), 0, true);
    job.Modello_StCampo(s("NoteFinali"), righeTesto(st.testata.testo(s("NoteFinali"))).join(s("\r\n")), 0, true);
    // The break goes between copies, so three copies get two of them and no blank page follows the
    // last. The new page gets its header from the caller's loop.
    if (copia < copie)
        job.NewPage();
}

// The ini key endings of one side, put after the document type: type "O" and "OrdCTipo" make
// "OOrdCTipo". `modello` is no key but the type a layout file must declare to be listed for that
// side.
struct Chiavi {
    const char *tracciato, *modulo, *xTar, *yTar, *tipo, *modello;
};
// Reading and writing both take their names from here; renaming a key would lose the values
// already saved under it. Any side other than kLatoFornitore counts as the customer's.
const Chiavi& chiavi(const QString& lato) {
    static const Chiavi cliente{"OrdCTracciatoPersonal", "OrdcModulo", "OrdCxtar", "OrdCytar", "OrdCTipo", "ORDCLI"};
    static const Chiavi fornitore{"OrdFTracciatoPersonal", "OrdFModulo", "OrdFxtar", "OrdFytar", "OrdFTipo", "ORDFOR"};
    return lato == kLatoFornitore ? fornitore : cliente;
}

// The order's header and layout, then `stampa` on them; a missing order or layout is refused before any output.
quendal::Esito stampaOrdine(
    Globale& ge, Mdb& db, bool fornitore, qint32 numero, const QString& tipo,
    const std::function<quendal::Esito(Stato& st, windows::LavoroStampa& lavoro, const QString& chiDoc)>& stampa) {
    // The rights of the orders window, whichever window asks for the print.
    if (!ge.FinestraConsentita(fornitore ? QStringLiteral("OrdiniFor") : QStringLiteral("OrdiniCli")))
        return quendal::Rifiuto{};
    Stato st;
    st.fornitore = fornitore;
    const std::optional<QString> chiDoc = leggeOrdine(ge, db, st, numero, tipo);
    // Refused without a text, unlike a missing layout, whose refusal names the document and the
    // file.
    if (!chiDoc)
        return quendal::Rifiuto{};
    // The layout first: a document that cannot be printed whole leaves no page behind and is reported.
    windows::LavoroStampa lavoro(ge);
    if (quendal::Esito e = caricaModello(ge, lavoro.job(), st, *chiDoc))
        return e;
    // `st` and `lavoro` live on this stack frame: the lambda must finish with them before it
    // returns.
    return stampa(st, lavoro, *chiDoc);
}

} // namespace

// An absolute path is kept if the file exists, a bare name is looked for in the company's folder.
// Either way an empty result means no logo.
QString FileLogo(Globale& ge, const QString& logo) {
    if (logo.trimmed().isEmpty())
        return {};
    if (QFileInfo(logo).isAbsolute())
        return QFileInfo::exists(logo) ? logo : QString();
    return shell::FileNellaCartella(ge.DirDitta, logo);
}

// ---- settings

QString ImpostazioniStampa::titoloPredefinito(const QString& tipo, const QString& lato) {
    // Any type other than kOrdine gets the offer's title.
    const bool ordine = tipo.toUpper() == kOrdine;
    if (lato == kLatoFornitore)
        return ordine ? QStringLiteral("Ordine fornitore N.") : QStringLiteral("Richiesta Offerta Numero");
    return ordine ? QStringLiteral("Ordine cliente N.") : QStringLiteral("Offerta Numero");
}

// The type is put in upper case as in scrivi, so "o" and "O" share the same settings.
ImpostazioniStampa ImpostazioniStampa::leggi(Globale& ge, const QString& tipo, const QString& lato) {
    const platform::IniFile ini(ge.dbx);
    const QString k = tipo.toUpper();
    const Chiavi& c = chiavi(lato);
    auto valore = [&](const char* chiave) { return ini.read(kConfig, k + QLatin1String(chiave)); };
    ImpostazioniStampa i;
    // Any number other than zero turns the personal layout on; scrivi stores 1 or 0.
    i.personale = paymentterms::NumeroIniziale(valore(c.tracciato)) != 0;
    i.modulo = valore(c.modulo);
    i.xTar = paymentterms::NumeroIniziale(valore(c.xTar));
    i.yTar = paymentterms::NumeroIniziale(valore(c.yTar));
    i.titolo = valore(c.tipo);
    // An empty title falls back to the default, so clearing it in the settings brings the standard
    // heading back.
    if (i.titolo.isEmpty())
        i.titolo = titoloPredefinito(k, lato);
    // This key carries neither type nor side: orders and offers of customers and suppliers share
    // one logo.
    i.logo = ini.read(kConfig, QStringLiteral("LogoOrdini"));
    return i;
}

// The write stands to the left of `&& ok`, so a failure does not skip the ones after it. The
// result is false if any failed, and the values that did get written stay.
bool ImpostazioniStampa::scrivi(Globale& ge, const QString& tipo, const QString& lato) const {
    platform::IniFile ini(ge.dbx);
    const QString k = tipo.toUpper();
    const Chiavi& c = chiavi(lato);
    bool ok = ini.write(kConfig, QStringLiteral("LogoOrdini"), logo);
    ok = ini.write(kConfig, k + QLatin1String(c.tipo), titolo) && ok;
    ok = ini.write(kConfig, k + QLatin1String(c.tracciato), personale ? s("1") : s("0")) && ok;
    ok = ini.write(kConfig, k + QLatin1String(c.xTar), QString::number(xTar)) && ok;
    ok = ini.write(kConfig, k + QLatin1String(c.yTar), QString::number(yTar)) && ok;
    return ini.write(kConfig, k + QLatin1String(c.modulo), modulo) && ok;
}

QStringList ModelliOrdini(const QString& cartellaIni, QStringList* errori, const QString& lato) {
    QStringList out;
    const QDir dir(cartellaIni);
    // Sorted without regard to case, so the list reads the same whatever the order of the folder.
    QStringList modelli = platform::listFiles(cartellaIni, {QStringLiteral("*.mod")});
    modelli.sort(Qt::CaseInsensitive);
    for (const QString& nome : modelli) {
        QString errore;
        const auto tipo = duedates::TipoModello(dir.filePath(nome), &errore);
        // A file whose type cannot be read is reported if the caller gave a list, and the scan
        // goes on with the others. One that belongs to another type is passed over without a
        // message.
        if (!tipo) {
            if (errori)
                *errori << errore;
            continue;
        }
        // Cuts the four characters of ".mod": "Mio.mod" is listed as "Mio".
        if (*tipo == QLatin1String(chiavi(lato).modello))
            out << nome.left(nome.size() - 4);
    }
    return out;
}

// ---- the customer's print

quendal::Esito StampaOrdineCliente(Globale& ge, Mdb& db, const rows::Interlocutore& chi, qint32 numero,
                                   const QString& tipo, int copie, bool noStampante) {
    return stampaOrdine(
        ge, db, false, numero, tipo, [&](Stato& st, windows::LavoroStampa& lavoro, const QString&) -> quendal::Esito {
            Mpu& job = *st.job;

            // Rows and totals are worked out once, before the dialog, and serve all the copies.
            const RigheOrdine righe = leggeRighe(db, numero, st.tipo);
            const documents::TotaliDocumento totali = totaliOrdine(ge, db, righe);
            // Amounts without a VAT code are left out. The totals at the foot are added up from
            // this list, so such amounts do not enter them either.
            std::vector<documents::TotaleIva> riepilogo;
            for (const documents::TotaleIva& t : totali.perCodice)
                if (!t.CodIva.isEmpty())
                    riepilogo.push_back(t);
            // Counts the summary slots by looking for Z1_Imponibile, Z2_Imponibile and so on, up
            // to the first gap: a layout with Z1, Z2 and Z4 has two.
            int posti = 0;
            for (int n = 1;; ++n) {
                const QString nome = QLatin1Char('Z') + QString::number(n) + QStringLiteral("_Imponibile");
                const auto& campi = job.modello().campi;
                if (std::none_of(campi.begin(), campi.end(), [&](const tamrisk::ModelloCampo& c) {
                        return c.Nome.compare(nome, Qt::CaseInsensitive) == 0;
                    }))
                    break;
                posti = n;
            }
            // A layout without summary slots prints the order without its summary, with its totals. More codes than
            // its slots are told and go on a further page of the summary, so the paper still adds up to its totals.
            if (riepilogo.empty() && st.tipo == kOrdine && chi.avvisa)
                chi.avvisa(QStringLiteral("non è stato impostato il codice iva: l'ordine verrà stampato senza totali"));

            // The warning about a missing VAT code comes before this dialog, so the user can still
            // give up the print.
            if (!apreLavoro(ge, db, lavoro, st, s("Clienti"), noStampante))
                return quendal::Rifiuto{};
            // One message for each code beyond the slots: with 4 slots and 6 codes it is given
            // twice. `avvisa` may be unset, hence the test.
            if (chi.avvisa && posti > 0)
                for (int n = posti + 1; n <= int(riepilogo.size()); ++n)
                    chi.avvisa(QStringLiteral("Superato il massimo di ") + QString::number(posti) +
                               QStringLiteral(" codici iva sull'ordine"));
            const auto maschereRiga = maschere(ge, st);
            // The rate shown on each row, by VAT code; a code without a rate, or not in the
            // totals, reads as zero.
            std::map<QString, Money> aliquote;
            for (const documents::TotaleIva& t : totali.perCodice)
                aliquote[t.CodIva] = t.Perc.value_or(Money());

            for (int copia = 1; copia <= copie; ++copia) {
                st.pagina = 0;
                intestazione(ge, db, st);
                double y = job.R_yInizio();
                for (const RigaOrdine& r : righe) {
                    saltoPagina(ge, db, st, y);
                    job.Modello_StCampo(s("R_CodiceRiga"), r.CodiceRiga, y);
                    job.Modello_StCampo(s("R_CodPrCli"), r.CodPrCli, y);
                    descrizione(ge, db, st, y, r.Descrizione);
                    // A row without quantity is text: its code and description print, with no
                    // unit, price or amount.
                    if (!r.Quantita.isZero()) {
                        quantitaRiga(job, y, maschereRiga, r.UM, r.Quantita, r.Prezzo, r.Sc1, r.Sc2, r.Sc3);
                        job.Modello_StCampo(s("R_Importo"), QVariant::fromValue(r.Importo), y);
                        job.Modello_StCampo(s("R_CodIva"), r.CodIva, y);
                        job.Modello_StCampo(s("R_Aliquota"), QVariant::fromValue(aliquote[r.CodIva]), y);
                        if (r.DtCons.isValid())
                            job.Modello_StCampo(s("R_DTCONS"), dataCampo(job, s("R_DTCONS"), r.DtCons), y);
                    }
                    // y stands on the last line of the description, so one spacing is enough to
                    // reach the next row.
                    y += job.R_Interlinea();
                }
                // Summed afresh for each copy; kept outside the loop over the copies, they would
                // double on the second.
                Money imponibile, iva;
                for (size_t i = 0; i < riepilogo.size(); ++i) {
                    const documents::TotaleIva& t = riepilogo[i];
                    // Added before the tests that skip an entry, so the totals stay whole when the
                    // layout has no slots or an entry is not printed.
                    imponibile += t.Imponibile;
                    iva += t.Iva;
                    // Also keeps the remainder below from dividing by zero.
                    if (posti == 0)
                        continue;
                    // With 4 slots, entries 0 to 3 take slots 1 to 4; entry 4 falls back to slot
                    // 1, which opens the further page. The test on `i` keeps the first entry on
                    // the current page.
                    const int slot = int(i % size_t(posti)) + 1;
                    if (i > 0 && slot == 1) {
                        job.Modello_StCampo(s("R_Descrizione"), job.R_SeguePag(), y);
                        job.NewPage();
                        intestazione(ge, db, st);
                        y = job.R_yInizio();
                    }
                    // An entry with no amounts prints nothing but still uses up its slot.
                    if (t.Imponibile.isZero() && t.Iva.isZero())
                        continue;
                    const QString z = QLatin1Char('Z') + QString::number(slot) + QLatin1Char('_');
                    job.Modello_StCampo(z + s("Imponibile"), QVariant::fromValue(t.Imponibile));
                    job.Modello_StCampo(z + s("CodIva"), t.CodIva);
                    // In the summary this field takes the description of the VAT code, while
                    // R_Aliquota on the rows takes the percentage.
                    job.Modello_StCampo(
                        z + s("Aliquota"),
                        ge.RicTabN(db, s("CodiciIva"), s("Cod"), t.CodIva, s("Descrizione")).toString());
                    job.Modello_StCampo(z + s("ImportoIva"), QVariant::fromValue(t.Iva));
                }
                job.Modello_StCampo(s("TotImponibile"), QVariant::fromValue(imponibile));
                job.Modello_StCampo(s("TotIva"), QVariant::fromValue(iva));
                // A total of zero leaves the field blank, as on an order whose rows have no VAT
                // code.
                if (!(imponibile + iva).isZero())
                    job.Modello_StCampo(s("TotaleFattura"), QVariant::fromValue(imponibile + iva));
                chiudeCopia(st, copia, copie);
            }
            job.EndDoc();
            return std::nullopt;
        });
}

// ---- the supplier's print

quendal::Esito StampaOrdineFornitore(Globale& ge, Mdb& db, qint32 numero, const QString& tipo, int copie,
                                     bool noStampante) {
    // Same course as the customer's print but without VAT: no summary and no warnings, and the
    // foot carries a single total.
    return stampaOrdine(
        ge, db, true, numero, tipo, [&](Stato& st, windows::LavoroStampa& lavoro, const QString&) -> quendal::Esito {
            Mpu& job = *st.job;
            if (!apreLavoro(ge, db, lavoro, st, s("Fornitori"), noStampante))
                return quendal::Rifiuto{};
            const auto maschereRiga = maschere(ge, st);
            const RigheOrdineFornitore righe = leggeRigheFornitore(db, numero, st.tipo);
            for (int copia = 1; copia <= copie; ++copia) {
                st.pagina = 0;
                intestazione(ge, db, st);
                double y = job.R_yInizio();
                // Starts from zero for each copy.
                Money totale;
                for (const RigaOrdineFornitore& r : righe) {
                    saltoPagina(ge, db, st, y);
                    job.Modello_StCampo(s("R_CodiceRiga"), r.CodiceRiga, y);
                    descrizione(ge, db, st, y, r.Descrizione);
                    // The supplier reads purchase units; the total is the rows' value.
                    if (!r.QuantitaA.isZero()) {
                        quantitaRiga(job, y, maschereRiga, r.UMA, r.QuantitaA, r.PrezzoA, r.Sc1, r.Sc2, r.Sc3);
                        if (r.DtCons.isValid())
                            job.Modello_StCampo(s("R_DTCONS"), dataCampo(job, s("R_DTCONS"), r.DtCons), y);
                        // Rows without a purchase quantity are text and add nothing to the total.
                        totale += valoreRiga(r);
                    }
                    y += job.R_Interlinea();
                }
                // Written even when zero, unlike the customer's total.
                job.Modello_StCampo(s("TotaleFattura"), QVariant::fromValue(totale));
                chiudeCopia(st, copia, copie);
            }
            job.EndDoc();
            return std::nullopt;
        });
}

// ---- the internal-use listing

Money PercRicarico(Money netto, Money costo) {
    // Markup on cost in percent: net 150 on cost 100 gives 50, net 80 gives -20. Without a cost no
    // ratio exists and the result is zero.
    if (costo.isZero())
        return {};
    return Money::fromDouble(netto.toDouble() / costo.toDouble() * 100 - 100);
}

// Here the dialog comes first and the order is read after it; `tipo` is used as given, without the
// change to upper case the other prints make.
quendal::Esito StampaUsoInterno(Globale& ge, Mdb& db, qint32 numero, const QString& tipo, int copie) {
    windows::LavoroStampa lavoro(ge);
    Mpu& job = lavoro.job();
    if (!lavoro.conferma())
        return quendal::Rifiuto{};
    const docprint::Record t =
        docprint::leggeRecord(db, s("SELECT * FROM OrdiniCli WHERE NumDoc = ? AND TipoDoc = ?"), {numero, tipo});
    if (t.vuoto())
        return quendal::Rifiuto{};
    const items::Maschere maschere = items::SettaMaschere(ge);
    job.setNumerazionePagine(false);
    job.Apri(0, 0);
    job.setMargineInferiore(0);
    job.LpFont(17, {}, false, false, false, 0);
    const QString doppia(136, QLatin1Char('='));
    const QString singola(136, QLatin1Char('-'));
    // The mask of a row's detail line. Its eight groups, from description to agent's percentage,
    // must keep the order of the values numbered 1 to 8 set in the rows loop, and match the column
    // heading printed above them.
    const QString dettaglio = QStringLiteral(" ") + QString(40, QChar(0x00A7)) + QStringLiteral(" $$$$$ ") +
                              maschere.Quantita + u' ' + maschere.Prezzo + QStringLiteral(" $$$$$$$$ ") + u' ' +
                              maschere.Prezzo + QStringLiteral(" ###,##") + QStringLiteral(" ##,");
    const QString cliente = t.testo(s("CliFor"));
    // Made once and used for the rows of all copies.
    items::CostiProdotto costi(db, ge.Anno);
    for (int copia = 1; copia <= copie; ++copia) {
        job.MPUVP(doppia);
        job.Bold(true);
        // Values are set by number first, then the MPUVP line places them in the groups of its
        // mask: five values here, five groups in the line below.
        job.ValoreCampo(1, t.testo(s("TipoDoc")).toUpper() == kOrdine ? s("ORDINE CLIENTE ") : s("OFFERTA"));
        job.ValoreCampo(2, t[s("NumDoc")]);
        job.ValoreCampo(3, t[s("Dt")].toDate().toString(QStringLiteral("dd/MM/yy")));
        job.ValoreCampo(4, cliente);
        job.ValoreCampo(5, ge.RicTabN(db, s("Clienti"), s("Cod"), cliente, s("RagSoc1")));
        job.MPUVP(QStringLiteral("$$$$$$$$$$$$$$$ N. #####, DEL $$$$$$$$ $$$$$$$$$$ "
                                 "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$"));
        job.Bold(false);
        job.ValoreCampo(1, t.testo(s("Attenz")));
        job.MPUVP(QStringLiteral("alla c.a. $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$"));
        job.ValoreCampo(1, t.testo(s("Riferim")));
        job.MPUVP(QStringLiteral("rif.cliente $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$"));
        job.ValoreCampo(1, t.testo(s("Pagamento")));
        job.ValoreCampo(2, ge.RicTabN(db, s("Pagamento"), s("Cod"), t.testo(s("Pagamento")), s("Descrizione")));
        job.ValoreCampo(3, t.testo(s("Agente")));
        job.MPUVP(QStringLiteral("pagamento $$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ agente $$$$$$"));
        job.ValoreCampo(1, t.testo(s("NoteIntestazione")), true);
        job.MPUVPmemo(QString(55, QChar(0x00A7)));
        job.MPUVP(singola);
        job.MPUVP(QStringLiteral("codice/descrizione                       um        quantità        prezzo    sc   "
                                 "     ult.costo  %ricarico %prov."));
        for (const RigaOrdine& r : leggeRighe(db, numero, tipo)) {
            job.MPUVP(singola);
            // A row without a code has no item to look up: its cost is zero, and PercRicarico then
            // gives a zero markup.
            const Money costo = r.CodiceRiga.isEmpty() ? Money() : costi.Calcola(r.CodiceRiga, true).CostoUltimo;
            // The markup is worked out on the price after the three discounts, not on the list
            // price.
            const Money netto = items::PrezzoScontato(r.Prezzo, r.Sc1, r.Sc2, r.Sc3);
            job.ValoreCampo(1, r.CodiceRiga);
            job.MPUVP(QString(18, QLatin1Char('$')));
            job.ValoreCampo(1, r.Descrizione, true);
            job.ValoreCampo(2, r.UM);
            job.ValoreCampo(3, QVariant::fromValue(r.Quantita));
            job.ValoreCampo(4, QVariant::fromValue(r.Prezzo));
            job.ValoreCampo(5, ledger::Bas_Generico::StingaSconti(r.Sc1, r.Sc2, r.Sc3, QStringLiteral("$$$$$$$$")));
            job.ValoreCampo(6, QVariant::fromValue(costo));
            job.ValoreCampo(7, QVariant::fromValue(PercRicarico(netto, costo)));
            job.ValoreCampo(8, QVariant::fromValue(r.Prov));
            job.MPUVPmemo(dettaglio);
            // A second line with the net price appears just when the discounts change the price.
            if (netto != r.Prezzo) {
                job.ValoreCampo(1, QVariant::fromValue(netto));
                job.MPUVP(QString(53, QLatin1Char(' ')) + QStringLiteral("pr.netto ") + maschere.Prezzo);
            }
        }
        job.MPUVP(singola);
        job.ValoreCampo(1, t.testo(s("Consegna")), true);
        job.MPUVPmemo(QString(45, QChar(0x00A7)));
        job.ValoreCampo(1, t.testo(s("NoteFinali")), true);
        job.MPUVPmemo(QString(55, QChar(0x00A7)));
        job.MPUVP(doppia);
        // A page break between copies only, as in chiudeCopia.
        if (copia < copie)
            job.NewPage();
    }
    job.EndDoc();
    return std::nullopt;
}

} // namespace orders
