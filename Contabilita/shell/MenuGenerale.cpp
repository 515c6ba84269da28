/*
 * Holds the main menu as data: a tree of headings and a flat table of entries, each entry naming
 * the heading it hangs from. Small builders fill one entry at a time, the voci... functions append
 * them by area, and costruisceVoci joins the areas into the table that voci() builds once and
 * voce() searches by name. Window entries carry a window name, a help number and a rights level;
 * the others carry an action. conTastiAlt works apart from the tables, on whatever captions it is
 * given, and marks their Alt keys.
 */
#include "Contabilita/shell/MenuGenerale.h"

#include "platform/Letterale.h"

#include <QSet>

namespace shell::MenuGenerale {

namespace {

using platform::s;

// The base of an entry that opens a window. `sotto` must be a name listed in intestazioni(), and
// `finestra` is given apart because it does not always follow from the entry's name:
// ApreCausaliTrasporto opens CodiciCausaliTrasporto. Fields not set here keep the defaults of Voce
// until pagina, sola or the caller fills them.
Voce apre(const char* sotto, const char* nome, const char* caption, const char* finestra, int help, int diritti,
          const char* scorciatoia = "") {
    Voce v;
    v.sotto = s(sotto);
    v.nome = s(nome);
    v.caption = s(caption);
    // Empty for entries without a shortcut. Those given must differ from one another, since Qt
    // treats a key sequence shared by two enabled actions as ambiguous and triggers neither.
    v.scorciatoia = s(scorciatoia);
    v.finestra = s(finestra);
    v.help = help;
    v.diritti = diritti;
    return v;
}

// Takes the entry by value and returns the changed copy, so it can wrap apre or sola inside a
// push_back. Pages count from 0: ApreStOrd0 asks for page 0 of SSTab4. It touches other fields
// than sola, so the two may be nested in either order.
Voce pagina(Voce v, const char* tab, int n) {
    v.tab = s(tab);
    v.pagina = n;
    return v;
}

// Marks an entry that wants the other windows closed; the text for the user is itself the mark, so
// there is no separate flag to keep in step with it.
Voce sola(Voce v, const char* messaggio) {
    v.soloFinestra = s(messaggio);
    return v;
}

// An entry with an action in place of a window. Window, help, rights level and shortcut stay at
// the defaults of Voce, so an entry that needs a rights level of its own has to set it after this
// call.
Voce azione(const char* sotto, const char* nome, const char* caption, Azione a) {
    Voce v;
    v.sotto = s(sotto);
    v.nome = s(nome);
    v.caption = s(caption);
    v.azione = a;
    return v;
}

// Two wordings of the same request, handed to sola; which one an entry uses changes the text
// stored and nothing else in the table.
const char* const kAltre = "chiudere le altre finestre";
const char* const kPrimaAltre = "chiudere prima le altre finestre";

// The archives.
void vociArchivi(std::vector<Voce>& v) {
    v.push_back(apre("XClienti", "ApreClienti", "Archivio", "Clienti", 8, 30, "Ctrl+F1"));
    v.push_back(apre("XClienti", "ApreStClienti", "Stampa anagrafica e contabile", "STClienti", 24, 99));
    v.push_back(apre("XClienti", "ApreEtichetteCli", "Stampa etichette e buste", "EtichetteCliFor", 24, 99));
    v.push_back(apre("XFornitori", "ApreFornitori", "Archivio", "Fornitori", 8, 0, "Ctrl+F2"));
    v.push_back(apre("XFornitori", "ApreStFornitori", "Stampa anagrafica e contabile", "STFornitori", 24, 99));
    // Customers and suppliers share the window EtichetteCliFor. The supplier entry is built as a
    // named variable because cfp has no builder; without the "F" the two entries would hand over
    // the same window with nothing to tell them apart.
    Voce etichetteFor = apre("XFornitori", "ApreEtichetteFor", "Stampa etichette e buste", "EtichetteCliFor", 24, 99);
    etichetteFor.cfp = QStringLiteral("F");
    v.push_back(etichetteFor);
    v.push_back(apre("XPianodeiConti", "ApreMastri", "Mastri", "Mastri", 11, 99, "Ctrl+F3"));
    v.push_back(apre("XPianodeiConti", "ApreConti", "Conti", "Conti", 11, 99, "Ctrl+F4"));
    v.push_back(
        apre("XPianodeiConti", "ApreTipiRiclassificazione", "Tipi Riclassificazione", "TipiRiclassificazione", 15, 99));
    v.push_back(
        apre("XPianodeiConti", "ApreRiclassificazione", "Codici Riclassificazione", "Riclassificazione", 15, 99));
    v.push_back(apre("ContabilitaArchivi", "ApreCausali", "Causali", "Causali", 12, 99, "Ctrl+F5"));
    v.push_back(apre("ContabilitaArchivi", "ApreCodiciIva", "Codici Iva", "CodiciIva", 14, 99, "Ctrl+F6"));
    v.push_back(apre("ContabilitaArchivi", "ApreRegistriIva", "Registri Iva", "RegistriIva", 13, 99));
    v.push_back(apre("ContabilitaArchivi", "ApreCategorie", "Categorie ripartiz. acq.", "Categorie", 16, 99));
    v.push_back(apre("ContabilitaArchivi", "ApreRitenute", "Tipi ritenuta per fatture emesse", "Ritenute", 0, 99));
    v.push_back(apre("MagazzinoArchivi", "ApreCodiciRiga", "Prodotti", "CodiciRiga", 47, 30));
    v.push_back(apre("MagazzinoArchivi", "ApreListini", "Listini", "Listini", 0, 50));
    v.push_back(apre("MagazzinoArchivi", "ApreDistintaBase", "Distinta Base", "DistintaBase", 56, 0));
    // Some names start with a small letter. voce() ignores case, so "ApreCategorieMag" finds this
    // entry too, and a new name must not differ from an existing one by case alone.
    v.push_back(apre("Categorie_e_Gruppi", "apreCategorieMag", "Categorie prodotti", "CategorieMag", 48, 30));
    v.push_back(apre("Categorie_e_Gruppi", "apreCategorieMag2", "Categorie 2  prodotti", "CategorieMag2", 48, 30));
    v.push_back(apre("Categorie_e_Gruppi", "ApreGruppiMag", "Gruppi prodotti", "GruppiMag", 48, 30));
    v.push_back(apre("Categorie_e_Gruppi", "ApreGruppiMag2", "Gruppi 2 prodotti", "GruppiMag2", 48, 30));
    // Back under MagazzinoArchivi after the categories: the heading comes from the first argument,
    // not from the position, so entries of one heading need not stand together.
    v.push_back(apre("MagazzinoArchivi", "ApreAgenti", "Agenti", "Agenti", 55, 99));
    v.push_back(apre("menu0", "ApreCodiciPagamento", "Codici Pagamento", "CodiciPagamento", 45, 99));
}

// Stock, invoices, delivery notes and orders, with their prints.
void vociMagazzino(std::vector<Voce>& v) {
    v.push_back(apre("menu1", "ApreFattureCli", "Emissione Fatture ddt e movimenti magazzino", "FattureCli", 50, 0));
    v.push_back(apre("menu1", "ApreOrdiniCli", "Ordini Clienti/Offerte/Preventivi ", "OrdiniCli", 59, 50));
    v.push_back(apre("menu1", "ApreOrdiniFor", "Ordini Fornitori e richieste offerta", "OrdiniFor", 61, 30));
    v.push_back(apre("menu1", "ApreCommesse", "Commesse,Cantieri,Impianti,Riparazioni", "Commesse", 188, 50));
    v.push_back(apre("menu1", "ApreScaricoDbLotti", "Carico Produzione e scarico componenti e Lotti", "ScaricoDbLotti",
                     176, 30));
    v.push_back(apre("xstampemagord", "ApreStProdotti", "Elenco prodotti, esistenze, lotti e funzioni varie",
                     "StProdotti", 0, 30));
    v.push_back(apre("xstampemagord", "ApreStMovxCliFor", "Movimenti e fatturato per cliente/fornitore", "StMovxCliFor",
                     0, 99));
    v.push_back(apre("xstampemagord", "ApreStMovxTipo", "Elenco documenti per tipo", "StMovxTipo", 0, 99));
    v.push_back(apre("xstampemagord", "ApreStStatistiche", "Statistiche Fatturato per cliente e prodotto",
                     "StStatistiche", 54, 99));
    v.push_back(apre("xstampemagord", "ApreStProvvigioniAgenti", "Calcolo provvigioni e fatturato agenti",
                     "StProvvigioniAgenti", 54, 99));
    v.push_back(apre("xstampemagord", "ApreCreaFilConad", "Creazione FilConad", "CreaFilConad", 0, 0));
    // Three entries open the one window StOrd on different pages, each with its own help and
    // level: page 2 has 212 and 30, page 0 has 60 and 50, page 1 has 62 and 30. A window name
    // therefore does not identify an entry; only the entry's name does.
    v.push_back(pagina(apre("xstampemagord", "ApreStOrd2", "Situazione commesse", "StOrd", 212, 30), "SSTab4", 2));
    v.push_back(pagina(apre("xstampemagord", "ApreStOrd0", "Situazione Ordini Clienti", "StOrd", 60, 50), "SSTab4", 0));
    v.push_back(
        pagina(apre("xstampemagord", "ApreStOrd1", "Situazione Ordini Fornitori", "StOrd", 62, 30), "SSTab4", 1));
    // Opens nothing: its name is outside the rights rule, so a window behind it would be open to every user. The
    // requirements are computed in the bill-of-materials window, under its own entry.
    v.push_back(azione("xstampemagord", "ApriStDistintaBase", "Calcolo fabbisogni da distinta base", Azione::Nessuna));
    v.push_back(
        apre("xstampemagord", "ApreStLotti", "Situazione Lotti e tracciabilità/rintracciabilità", "StLotti", 180, 30));
    v.push_back(apre("xstampemagord", "ApreEtichette", "Stampa ETICHETTE articoli di magazzino", "Etichette", 47, 30));
}

// Entries and ledger prints.
void vociContabilita(std::vector<Voce>& v) {
    v.push_back(
        apre("XRegistrazioni", "ApreMovimenti", "Movimenti Non Iva - Primanota", "Movimenti", 19, 99, "Ctrl+F8"));
    // VAT registration is accounting: level 99, as the journal entries.
    v.push_back(apre("XRegistrazioni", "ApreFatture", "Fatture e registrazioni IVA", "Fatture", 17, 99, "Ctrl+F9"));
    v.push_back(
        apre("XRegistrazioni", "ApreFattureSospIva", "Fatture in sospensione iva pagate", "FattureSospIva", 0, 0));
    v.push_back(azione("XRegistrazioni", "ApreRitenuteAcconto", "Ritenute Acconto", Azione::Nessuna));
    // STBilancioVerifica also serves three entries, on pages 0, 2 and 1 of SSTab1 in this order.
    // Reordering the pages of that window means changing the numbers here.
    v.push_back(pagina(apre("XStamope", "ApreSTBilancioVerifica", "Bilancio di Verifica", "STBilancioVerifica", 25, 99),
                       "SSTab1", 0));
    v.push_back(apre("XStamope", "ApreStArticoli", "Movimenti per articolo", "STArticoli", 26, 99));
    v.push_back(apre("XStamope", "ApreStMovimentiPerConto", "Movimenti per conto", "STMovimentiPerConto", 27, 99));
    v.push_back(pagina(apre("XStamope", "ApreConfrCostiRicavi", "Comparazione dei costi e ricavi per periodo",
                            "STBilancioVerifica", 186, 99),
                       "SSTab1", 2));
    v.push_back(pagina(apre("XStamope", "ApreSTPatrimoniale", "Stampa Patrimoniale e Utile/Perdita esercizio",
                            "STBilancioVerifica", 28, 99),
                       "SSTab1", 1));
    v.push_back(apre("XStamope", "ApreStElenchiCliFor", "Elenchi per comunicazione operazioni 3000€ ",
                     "StElenchiCliFor", 208, 99));
    v.push_back(apre("XStamope", "ApreStElenchiFatture", "Elenchi fatture", "StElenchiFatture", 30, 99));
    v.push_back(apre("XStamope", "apreRicercaMovimenti", "Ricerca movimenti", "RicercaMovimenti", 32, 99));
    v.push_back(apre("XStamope", "ApreSTBilancioRiclassificato", "Stampa Bilancio riclassificato",
                     "STBilancioRiclassificato", 29, 99));
    v.push_back(apre("XRegistriBollati", "ApreSTRegistroIvaUnico", "Registro iva unico", "STRegistroIvaUnico", 34, 99));
    Voce registri = apre("XRegistriBollati", "ApreStRegistriIva", "Registri Iva", "StRegistriIva", 34, 99);
    // Set on this entry alone. It shares help 34 and level 99 with the single-register entry
    // above, but opens a different window.
    registri.registroUnico = true;
    v.push_back(registri);
    v.push_back(apre("XRegistriBollati", "ApreStGiornale", "Giornale", "StGiornale", 39, 99));
    v.push_back(apre("xDichiarazioni", "ApreRighi", "Dichiarazioni Iva e Redditi", "Righi", 0, 99));
}

// Due dates.
void vociScadenzario(std::vector<Voce>& v) {
    // This area has no submenus: each entry hangs directly from menu3.
    v.push_back(apre("menu3", "ApreScadenze", "Archivio Scadenze", "Scadenze", 64, 99));
    v.push_back(
        apre("menu3", "AprePagamentiDaScadenzario", "Registrazione Pagamenti", "PagamentiDaScadenzario", 65, 99));
    v.push_back(apre("menu3", "AprePagamentiDaScadenzario1Cli", "Registr.pagamenti singolo cliente/fornitore",
                     "PagamentiDaScadenzario1Cli", 66, 99));
    v.push_back(apre("menu3", "ApreAccontiPrimaDiFattura", "Registr.anticipi su fatture da emettere/ricevere",
                     "AccontiPrimaDiFattura", 0, 99));
    v.push_back(
        apre("menu3", "ApreStScadenzePerConto", "Stampa scadenze per cliente/fornitore", "STScadenzePerConto", 67, 99));
    v.push_back(apre("menu3", "ApreSTScadenzePerData", "Stampa scadenze per data", "STScadenzePerData", 67, 99));
    v.push_back(apre("menu3", "ApreSTEstrattoConto", "Stampa Estratto Conto ", "STEstrattoConto", 166, 99));
    v.push_back(apre("menu3", "ApreBanche", "Archivio Banche", "Banche", 68, 99));
    v.push_back(apre("menu3", "ApreRibaRaggruppamento", "Raggruppamento Ri.Ba.", "RiBaRaggruppamento", 68, 99));
    v.push_back(apre("menu3", "ApreRiba", "Tuskelo - Creazione disposizioni di incasso Ri.Ba.", "RiBa", 68, 99));
    v.push_back(apre("menu3", "ApreInsolutiRiBa", "Registrazione Insoluti RiBa", "InsolutiRiba", 0, 99));
    v.push_back(
        apre("menu3", "ApreBonificiRaggruppamento", "Raggruppamento bonifici", "BonificiRaggruppamento", 68, 99));
    v.push_back(apre("menu3", "ApreBonifici", "Distinta telematica bonifici", "Bonifici", 68, 99));
}

// Assets, settings, year closing and opening.
void vociImpostazioni(std::vector<Voce>& v) {
    v.push_back(apre("menu4", "ApreCespiti", "Archivio Cespiti", "Cespiti", 184, 99));
    v.push_back(apre("menu4", "ApreCategorieCespiti", "Categorie cespiti", "CategorieCespiti", 184, 99));

    // Runs an action instead of opening a window, so it does not depend on a window class being
    // registered.
    v.push_back(azione("menu5", "apreselezioneanno", "Selezione Archivi", Azione::SelezioneArchivi));
    // First of four entries on the window Utility, pages 0 to 3 of SSTab1, spread over this
    // function. All four go through sola; page 2 alone uses the other wording.
    v.push_back(
        pagina(sola(apre("menu5", "ApreUtility0", "Creazione Nuova ditta", "Utility", 70, 99), kAltre), "SSTab1", 0));
    v.push_back(pagina(sola(apre("menu5", "ApreUtility1", "Ditta: modifica impostazioni, eliminazione, password, ecc. ",
                                 "Utility", 71, 99),
                            kAltre),
                       "SSTab1", 1));
    v.push_back(
        pagina(sola(apre("menu5", "ApreNuovoEsercizio1", "Apertura nuovo Anno", "NuovoEsercizio", 74, 99), kAltre),
               "SSTab1", 1));
    v.push_back(apre("xmagazzino", "ApreTipiFattureCli", "Tipi Documento per movimenti mag.,fatture e ddt",
                     "TipiFattureCli", 42, 99));
    v.push_back(apre("xmagazzino", "ApreCausaliMag", "Causali movimentazione magazzino", "CausaliMag", 46, 99));
    v.push_back(apre("xmagazzino", "ApreMagazzini", "Magazzini e depositi", "Magazzini", 0, 99));
    // The only entry under xmagazzino that goes through sola; the plain archives around it carry
    // no such request.
    v.push_back(sola(
        apre("xmagazzino", "ApreTrasportoEsistenze", "Trasporto Esistenze Magazzino", "TrasportoEsistenze", 78, 99),
        kAltre));
    v.push_back(apre("xmagazzino", "ApreCausaliTrasporto", "Causali trasporto  per emissione ddt",
                     "CodiciCausaliTrasporto", 0, 30));
    v.push_back(apre("xmagazzino", "ApreVettori", "Vettori per emissione ddt", "Vettori", 0, 50));
    v.push_back(apre("xmagazzino", "AprePorto", "Porto (franco, assegnato, ..., per ddt)", "CodiciPorto", 0, 30));
    v.push_back(
        apre("xmagazzino", "ApreAspetto", "Aspetto dei beni (scatole, a vista, ..., per ddt)", "CodiciAspetto", 0, 30));
    v.push_back(
        sola(apre("menu5", "ApreChiusureAperture", "Contabilità: chiusure e aperture ", "ChiusureAperture", 76, 99),
             kPrimaAltre));
    v.push_back(
        pagina(sola(apre("menu5", "ApreUtility2", "Compattamento database ed utilità", "Utility", 72, 99), kPrimaAltre),
               "SSTab1", 2));
    v.push_back(pagina(
        sola(apre("menu5", "ApreUtility3", "Intestazione pagine registri iva e giornale", "Utility", 71, 99), kAltre),
        "SSTab1", 3));
    v.push_back(
        pagina(sola(apre("menu5", "ApreNuovoEsercizio0", "Eliminazione Registrazioni o Anno", "NuovoEsercizio", 75, 99),
                    kPrimaAltre),
               "SSTab1", 0));
    v.push_back(azione("menu5", "apreabutenti", "Abilitazione password", Azione::AbUtenti));
    v.push_back(apre("menu5", "ApreUT", "Impostazione utenti e diritti", "Ut", 0, 0));
}

// The order of the calls is the order of the table. Each heading gets its entries from a single
// function, so swapping two calls leaves the order inside every heading unchanged.
std::vector<Voce> costruisceVoci() {
    std::vector<Voce> v;
    vociArchivi(v);
    vociMagazzino(v);
    vociContabilita(v);
    vociScadenzario(v);
    vociImpostazioni(v);
    return v;
}

} // namespace

// Each row gives name, caption and parent name; an empty parent makes a top-level menu. A parent
// stands before its children, so one pass from the top can attach each row to a menu already met:
// menu0, then ContabilitaArchivi, then XPianodeiConti inside it. Keep that order when adding rows.
const std::vector<Intestazione>& intestazioni() {
    static const std::vector<Intestazione> h = {
        {QStringLiteral("menu0"), QStringLiteral("Archivi"), {}},
        {QStringLiteral("XClienti"), QStringLiteral("Clienti"), QStringLiteral("menu0")},
        {QStringLiteral("XFornitori"), QStringLiteral("Fornitori"), QStringLiteral("menu0")},
        {QStringLiteral("ContabilitaArchivi"), s("Contabilità: conti/causali/registri..."), QStringLiteral("menu0")},
        {QStringLiteral("XPianodeiConti"), QStringLiteral("Piano dei Conti"), QStringLiteral("ContabilitaArchivi")},
        {QStringLiteral("MagazzinoArchivi"), QStringLiteral("Prodotti, listini, distinta base, ..."),
         QStringLiteral("menu0")},
        {QStringLiteral("Categorie_e_Gruppi"), QStringLiteral("Categorie e gruppi prodotti"),
         QStringLiteral("MagazzinoArchivi")},
        {QStringLiteral("menu1"), QStringLiteral("Magazzino/Fatture/DDT/Ordini"), {}},
        {QStringLiteral("xstampemagord"), QStringLiteral("STAMPE e interrogazioni (magazzino,ordini,distinta base)"),
         QStringLiteral("menu1")},
        {QStringLiteral("menu2"), QStringLiteral("Registrazioni e stampe contabili"), {}},
        {QStringLiteral("XRegistrazioni"), QStringLiteral("Registrazioni"), QStringLiteral("menu2")},
        {QStringLiteral("XStamope"), QStringLiteral("Stampe e interrogazioni"), QStringLiteral("menu2")},
        {QStringLiteral("XRegistriBollati"), QStringLiteral("Registri IVA e Giornale"), QStringLiteral("menu2")},
        {QStringLiteral("xDichiarazioni"), QStringLiteral("Dichiarazioni Iva e Redditi"), QStringLiteral("menu2")},
        {QStringLiteral("menu3"), QStringLiteral("Scadenzario (partite aperte)"), {}},
        {QStringLiteral("menu4"), QStringLiteral("Cespiti Ammortizz."), {}},
        {QStringLiteral("menu5"), QStringLiteral("Impostazioni/Chiusure/Aperture"), {}},
        {QStringLiteral("xmagazzino"), QStringLiteral("Magazzino: impostazioni fatt,ddt e movimenti"),
         QStringLiteral("menu5")},
    };
    return h;
}

// Built at the first call and never changed afterwards, so references and pointers to its entries
// stay valid until the program ends.
const std::vector<Voce>& voci() {
    static const std::vector<Voce> v = costruisceVoci();
    return v;
}

// Returns the captions in the same order with '&' before the letter chosen as Alt key. No key is
// given twice within one call, and earlier captions choose first, so the captions of one menu
// belong in one call. "Clienti", "Codici Iva", "Conti" become "&Clienti", "Codici &Iva", "C&onti".
QStringList conTastiAlt(const QStringList& captions) {
    QSet<QChar> presi;
    // Only plain ASCII letters and digits qualify, so an accented letter is never the key. Keys
    // are compared in capitals, because Alt+c and Alt+C are the same key.
    const auto libera = [&presi](QChar c) {
        return c.unicode() < 128 && c.isLetterOrNumber() && !presi.contains(c.toUpper());
    };
    QStringList out;
    for (const QString& caption : captions) {
        // -1 means nothing chosen yet; both searches below test it, so they stop at the first hit
        // and the second is skipped when the first succeeds.
        qsizetype scelta = -1;
        // First choice is the start of a word, meaning the first character or one that follows
        // neither a letter nor a digit.
        for (qsizetype i = 0; i < caption.size() && scelta < 0; ++i)
            if ((i == 0 || !caption[i - 1].isLetterOrNumber()) && libera(caption[i]))
                scelta = i;
        // With every word start taken, any free character inside the caption will do. If none is
        // left, the caption goes out without a key.
        for (qsizetype i = 0; i < caption.size() && scelta < 0; ++i)
            if (libera(caption[i]))
                scelta = i;
        QString testo;
        // A '&' already in the caption is doubled, as Qt would otherwise read it as a key mark: "A
        // & B" becomes "&A && B".
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (i == scelta)
                testo += QLatin1Char('&');
            testo += caption[i];
            if (caption[i] == QLatin1Char('&'))
                testo += QLatin1Char('&');
        }
        // Recorded only when a key was found; with -1 the index would fall outside the caption.
        if (scelta >= 0)
            presi.insert(caption[scelta].toUpper());
        out << testo;
    }
    return out;
}

// Searches in table order, ignoring case, and returns the first match or null for an unknown name,
// which the caller must test. The pointer refers to the static table and must not be deleted.
const Voce* voce(const QString& nome) {
    for (const Voce& v : voci())
        if (v.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

} // namespace shell::MenuGenerale
